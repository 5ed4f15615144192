/*
 * Shows a row of panels, each a Panel object paired with a QLabel in the bar's horizontal layout.
 * Panels adds and removes both halves together, so that a panel's place in m_panels and its
 * label's place in the layout agree. What a label shows is decided in Panel::show() by the style,
 * and a timer repeats that for time and date panels.
 */
#include "platform/forms/StatusBar.h"

#include "platform/vb/Error.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace forms {

namespace {
void checkPanelStyle(int v, const QString& source)
{
    if (v < sbrText || v > sbrDate)
        vb::Raise(380, source, QStringLiteral("Invalid property value"));
}
} // namespace

// Reads what is on show, not m_text: a sbrTime panel given "Ready" returns the time, and "Ready"
// appears once its style is sbrText.
QString Panel::Text() const { return m_label->text(); }

void Panel::Text(const QString& v)
{
    m_text = v;
    show();
}

void Panel::Width(double twips)
{
    if (twips < 0)
        vb::Raise(380, QStringLiteral("Width"), QStringLiteral("Invalid property value"));
    m_width = twips;
    m_label->setFixedWidth(TwipsToPixels(twips));
}

void Panel::Style(int v)
{
    checkPanelStyle(v, QStringLiteral("Style"));
    m_style = v;
    show();
}

int Panel::Index() const { return m_bar->m_panels.indexOf(this); }

QString Panel::ToolTipText() const { return m_label->toolTip(); }
void Panel::ToolTipText(const QString& v) { m_label->setToolTip(v); }

void Panel::show()
{
    const QDateTime now = QDateTime::currentDateTime();
    switch (m_style) {
    case sbrTime: m_label->setText(now.toString(QStringLiteral("HH:mm"))); break;
    case sbrDate: m_label->setText(now.toString(QStringLiteral("dd/MM/yyyy"))); break;
    case sbrCaps: m_label->setText(QStringLiteral("CAPS")); break;
    case sbrNum: m_label->setText(QStringLiteral("NUM")); break;
    case sbrIns: m_label->setText(QStringLiteral("INS")); break;
    case sbrScrl: m_label->setText(QStringLiteral("SCRL")); break;
    default: m_label->setText(m_text); break;
    }
}

Panel* Panels::Add(int index, const QString& key, const QString& text, int style)
{
    const int at = m_bar.m_panels.placeForAdd(index);
    // The style and key checks come before anything is made, so a refused style leaves the bar as
    // it was.
    checkPanelStyle(style, QStringLiteral("Panels.Add"));
    m_bar.m_panels.checkKeyFree(key);
    auto p = std::make_unique<Panel>();
    p->m_bar = &m_bar;
    p->m_key = key;
    p->m_text = text;
    p->m_style = style;
    p->m_label = new QLabel;
    p->m_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->m_label->setFixedWidth(TwipsToPixels(p->m_width));
    // Fills in the label's text, so the label, style and text must be set by now.
    p->show();
    static_cast<QHBoxLayout*>(m_bar.widget()->layout())->insertWidget(at, p->m_label);
    return m_bar.m_panels.insert(at, std::move(p));
}

int Panels::Count() const { return m_bar.m_panels.Count(); }
Panel* Panels::Item(int index) const { return m_bar.m_panels.Item(index); }
Panel* Panels::Item(const QString& key) const { return m_bar.m_panels.Item(key); }

void Panels::Remove(int index)
{
    Panel* p = Item(index);
    // Deleting the label also takes it out of the layout. It goes first because it is reached
    // through the panel that erase removes.
    delete p->m_label;
    m_bar.m_panels.erase(index);
}

void Panels::Clear()
{
    // Indexes count from 1, so Count() is the last panel; three panels go as 3, 2, 1.
    while (Count() > 0)
        Remove(Count());
}

StatusBar::StatusBar()
{
    auto* w = new QWidget;
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The stretch stays last and takes the spare width, which keeps the panels at the left.
    layout->addStretch(1);
    setWidget(w);
    m_clock = new QTimer(w);
    // Every 30 seconds, so a time panel showing minutes runs about half a minute late at most.
    m_clock->setInterval(30000);
    QObject::connect(m_clock, &QTimer::timeout, w, [this] { refreshClock(); });
    m_clock->start();
}

StatusBar::~StatusBar() = default;

void StatusBar::refreshClock()
{
    for (const auto& p : m_panels)
        if (p->m_style == sbrTime || p->m_style == sbrDate)
            p->show();
}

} // namespace forms
