#include "platform/forms/Label.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DialogViews.h"
#include "platform/forms/Form.h"
#include "platform/vb/Error.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace forms {

namespace {

// A label's widget.  A caption with access keys is held with its "&" marks
// and drawn with its keys underlined, as the plain label draws its text.
class CaptionLabel : public QLabel {
public:
    bool showKeys = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!showKeys) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        int indentation = indent();
        if (indentation < 0 && frameWidth())
            indentation = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
        if (indentation > 0) {
            if (align & Qt::AlignLeft) r.setLeft(r.left() + indentation);
            if (align & Qt::AlignRight) r.setRight(r.right() - indentation);
            if (align & Qt::AlignTop) r.setTop(r.top() + indentation);
            if (align & Qt::AlignBottom) r.setBottom(r.bottom() - indentation);
        }
        QStyleOption opt;
        opt.initFrom(this);
        int flags = int(align) | Qt::TextShowMnemonic | (wordWrap() ? Qt::TextWordWrap : 0);
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&painter, r, flags, opt.palette, isEnabled(), text(), foregroundRole());
    }
};

// The caption with only its access keys marked: a "&" before any other
// character goes, as it does from the text shown.
QString KeyedText(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != u'&') {
            out += c;
            continue;
        }
        if (i + 1 >= caption.size())
            continue;
        const QChar next = caption.at(i + 1);
        if (next == u'&' || !AccessKeysOf(QStringLiteral("&") + next).isEmpty())
            out += c;
        out += next;
        ++i;
    }
    return out;
}

// An access key of a label moves the focus to the control after it in the
// tab order that can take it.
void FocusAfter(const Label& label)
{
    Form* form = label.Parent();
    if (!form)
        return;
    std::vector<Control*> order;
    for (Control* c : form->controlList())
        if (c->TabIndex() >= 0)
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    const auto at = std::find(order.begin(), order.end(), &label);
    if (at == order.end())
        return;
    const std::size_t from = static_cast<std::size_t>(at - order.begin());
    for (std::size_t n = 1; n < order.size(); ++n) {
        Control* c = order[(from + n) % order.size()];
        QWidget* w = c->widget();
        if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
            continue;
        try {
            c->SetFocus();
            return;
        } catch (const vb::Error&) {
        }
    }
}

} // namespace

Label::Label()
{
    auto* l = new CaptionLabel;
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(l);
    auto* keys = new AccessKeyGrab(*l, [this](QChar, bool) { FocusAfter(*this); });
    keys->TakeEveryShortcut(true);
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }

QString Label::DisplayText(const QString& caption, bool useMnemonic)
{
    if (!useMnemonic)
        return caption;
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

QChar Label::Accelerator() const
{
    const QString keys = m_useMnemonic ? AccessKeysOf(m_caption) : QString();
    return keys.isEmpty() ? QChar() : keys.at(0);
}

void Label::refresh()
{
    auto* l = static_cast<CaptionLabel*>(label());
    const QString shown = ShownLines(DisplayText(m_caption, m_useMnemonic));
    const QString keys = m_useMnemonic ? AccessKeysOf(m_caption) : QString();
    l->showKeys = !keys.isEmpty();
    l->setText(l->showKeys ? ShownLines(KeyedText(m_caption)) : shown);
    if (AccessKeyGrab* grab = AccessKeyGrab::Of(*l))
        grab->Keys(keys);
    l->setWordWrap(m_wordWrap);
    const Qt::Alignment h = m_alignment == 1 ? Qt::AlignRight : m_alignment == 2 ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
    l->setAlignment(h | Qt::AlignTop);
    l->setFrameShape(m_borderStyle ? QFrame::Box : QFrame::NoFrame);
    if (m_autoSize) {
        const QFontMetrics fm(l->font());
        const int frame = m_borderStyle ? 2 * l->frameWidth() : 0;
        if (m_wordWrap) {
            const int w = TwipsToPixels(Width());
            const int h = l->showKeys
                              ? fm.boundingRect(QRect(0, 0, std::max(1, w - frame), 1 << 20), Qt::TextWordWrap, shown).height()
                              : l->heightForWidth(w);
            Height(PixelsToTwips(std::max(h, fm.height()) + frame));
        } else {
            const QStringList lines = shown.split(u'\n');
            int w = 0;
            for (const QString& line : lines)
                w = std::max(w, fm.horizontalAdvance(line));
            Width(PixelsToTwips(w + frame));
            Height(PixelsToTwips(fm.height() * static_cast<int>(lines.size()) + frame));
        }
    }
}

void Label::Caption(const QString& v)
{
    const bool changed = v != m_caption;
    m_caption = v;
    refresh();
    if (changed)
        Raise(Change);
}

void Label::AutoSize(bool v) { m_autoSize = v; refresh(); }
void Label::WordWrap(bool v) { m_wordWrap = v; refresh(); }
void Label::UseMnemonic(bool v) { m_useMnemonic = v; refresh(); }

void Label::Alignment(int v)
{
    if (v < 0 || v > 2)
        vb::Raise(380, QStringLiteral("Alignment"), QStringLiteral("Invalid property value"));
    m_alignment = v;
    refresh();
}

void Label::BackStyle(int v)
{
    m_backStyle = v ? 1 : 0;
    applyColours();
}

void Label::BorderStyle(int v)
{
    m_borderStyle = v ? 1 : 0;
    refresh();
}

void Label::applyColours()
{
    Control::applyColours();
    if (widget())
        widget()->setAutoFillBackground(m_backStyle == 1);
}

void Label::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Label&>(src);
    m_autoSize = s.m_autoSize;
    m_wordWrap = s.m_wordWrap;
    m_alignment = s.m_alignment;
    m_backStyle = s.m_backStyle;
    m_borderStyle = s.m_borderStyle;
    m_useMnemonic = s.m_useMnemonic;
    m_caption = s.m_caption;
    Change = s.Change;
    applyColours();
    refresh();
}

vb::Variant Label::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"caption") return m_caption;
    if (n == u"autosize") return m_autoSize;
    if (n == u"wordwrap") return m_wordWrap;
    if (n == u"alignment") return m_alignment;
    if (n == u"backstyle") return m_backStyle;
    if (n == u"borderstyle") return m_borderStyle;
    return Control::Property(name);
}

void Label::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"caption") Caption(vb::CStr(value));
    else if (n == u"autosize") AutoSize(vb::CBool(value));
    else if (n == u"wordwrap") WordWrap(vb::CBool(value));
    else if (n == u"alignment") Alignment(vb::CLng(value));
    else if (n == u"backstyle") BackStyle(vb::CLng(value));
    else if (n == u"borderstyle") BorderStyle(vb::CLng(value));
    else Control::Property(name, value);
}

} // namespace forms
