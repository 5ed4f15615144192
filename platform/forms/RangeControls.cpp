#include "platform/forms/RangeControls.h"

#include "platform/vb/Error.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace forms {

namespace {
[[noreturn]] void invalidProperty(const char* prop)
{
    vb::Raise(380, QString::fromLatin1(prop), QStringLiteral("Invalid property value"));
}

// Left and Right on a horizontal bar: Qt's scroll bar, whose wheel and
// page keys run the right way, runs these two the other way round.
class HorizontalArrows : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* bar = static_cast<QScrollBar*>(o);
        if (e->type() != QEvent::KeyPress || bar->orientation() != Qt::Horizontal) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
        const bool towardsMax = (key == Qt::Key_Right) != bar->isRightToLeft();
        bar->triggerAction(towardsMax ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        e->accept();
        return true;
    }
};
} // namespace

// ------------------------------------------------------------- progress

ProgressBar::ProgressBar()
{
    auto* p = new QProgressBar;
    p->setTextVisible(false);
    setWidget(p);
    apply();
}

void ProgressBar::apply()
{
    auto* p = static_cast<QProgressBar*>(widget());
    p->setRange(0, 10000);
    const double span = m_max - m_min;
    p->setValue(span > 0 ? static_cast<int>(std::lround((m_value - m_min) / span * 10000)) : 0);
}

void ProgressBar::Min(double v)
{
    if (v >= m_max)
        invalidProperty("Min");
    m_min = v;
    m_value = std::max(m_value, v);
    apply();
}

void ProgressBar::Max(double v)
{
    if (v <= m_min)
        invalidProperty("Max");
    m_max = v;
    m_value = std::min(m_value, v);
    apply();
}

void ProgressBar::Value(double v)
{
    if (v < m_min || v > m_max)
        invalidProperty("Value");
    m_value = v;
    apply();
}

// ----------------------------------------------------------- scroll bar

ScrollBar::ScrollBar(Qt::Orientation o)
{
    auto* b = new QScrollBar(o);
    setWidget(b);
    QObject::connect(b, &QScrollBar::valueChanged, [this](int qv) {
        if (m_inCode)
            return;
        m_value = m_min <= m_max ? qv : m_min - (qv - m_max);
        Raise(bar()->isSliderDown() ? Scroll : Change);
    });
    QObject::connect(b, &QScrollBar::sliderReleased, [this] { Raise(Change); });
    b->installEventFilter(new HorizontalArrows(b));
    apply();
}

QScrollBar* ScrollBar::bar() const { return static_cast<QScrollBar*>(widget()); }

void ScrollBar::apply()
{
    m_inCode = true;
    // The bar runs from Min at its top (left) to Max at its bottom (right),
    // Min above Max too: its position counts from Min, and the bar keeps
    // Qt's own look and controls (the wheel turned down, Down and Page Down
    // towards Max).
    const bool reversed = m_min > m_max;
    bar()->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
    bar()->setValue(reversed ? m_max + (m_min - m_value) : m_value);
    bar()->setSingleStep(m_small);
    bar()->setPageStep(m_large);
    m_inCode = false;
}

void ScrollBar::Min(int v)
{
    m_min = v;
    if ((m_value < std::min(m_min, m_max)) || (m_value > std::max(m_min, m_max)))
        m_value = m_min;
    apply();
}

void ScrollBar::Max(int v)
{
    m_max = v;
    if ((m_value < std::min(m_min, m_max)) || (m_value > std::max(m_min, m_max)))
        m_value = m_min;
    apply();
}

void ScrollBar::Value(int v)
{
    if (v < std::min(m_min, m_max) || v > std::max(m_min, m_max))
        invalidProperty("Value");
    if (v == m_value)
        return;
    m_value = v;
    apply();
    Raise(Change);
}

void ScrollBar::SmallChange(int v)
{
    if (v < 1) invalidProperty("SmallChange");
    m_small = v;
    apply();
}

void ScrollBar::LargeChange(int v)
{
    if (v < 1) invalidProperty("LargeChange");
    m_large = v;
    apply();
}

void ScrollBar::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const ScrollBar&>(src);
    m_min = s.m_min; m_max = s.m_max; m_value = s.m_value; m_small = s.m_small; m_large = s.m_large;
    apply();
    Change = s.Change;
    Scroll = s.Scroll;
}

// -------------------------------------------------------------- up-down

UpDown::UpDown()
{
    // A click on an arrow takes the focus to the up-down, as a click on any
    // other control would: the control the focus leaves is asked first, and
    // an arrow whose focus was refused does not step.  Tab passes it by.
    auto* w = new QWidget;
    w->setFocusPolicy(Qt::ClickFocus);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* up = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(w);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        lay->addWidget(b);
    }
    QObject::connect(up, &QToolButton::clicked, [this] { StepUp(); });
    QObject::connect(down, &QToolButton::clicked, [this] { StepDown(); });
    setWidget(w);
    TabStop(false);
}

void UpDown::Value(int v)
{
    if (v < std::min(m_min, m_max) || v > std::max(m_min, m_max))
        invalidProperty("Value");
    if (v == m_value)
        return;
    m_value = v;
    if (m_buddy)
        m_buddy->Property(QStringLiteral("Text"), vb::Variant(v));
    Raise(Change);
}

void UpDown::step(int direction)
{
    const int lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    const int sign = m_min <= m_max ? 1 : -1;
    int v = m_value + direction * sign * m_increment;
    if (v > hi) v = m_wrap ? lo : hi;
    if (v < lo) v = m_wrap ? hi : lo;
    Value(v);
}

void UpDown::StepUp() { step(1); Raise(UpClick); }
void UpDown::StepDown() { step(-1); Raise(DownClick); }

} // namespace forms
