#include "platform/forms/Label.h"

#include "platform/forms/Colors.h"
#include "platform/forms/DialogViews.h"
#include "platform/vb/Error.h"

#include <QFontMetrics>
#include <QLabel>

namespace forms {

Label::Label()
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(l);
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
    if (!m_useMnemonic)
        return {};
    for (int i = 0; i + 1 < m_caption.size(); ++i) {
        if (m_caption.at(i) != u'&')
            continue;
        if (m_caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return m_caption.at(i + 1).toUpper();
    }
    return {};
}

void Label::refresh()
{
    QLabel* l = label();
    l->setText(ShownLines(DisplayText(m_caption, m_useMnemonic)));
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
            const int h = l->heightForWidth(w);
            Height(PixelsToTwips(std::max(h, fm.height()) + frame));
        } else {
            const QStringList lines = l->text().split(u'\n');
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
