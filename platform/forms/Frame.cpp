#include "platform/forms/Frame.h"

#include "platform/forms/AccessKeys.h"

#include <QGroupBox>

namespace forms {

Frame::Frame()
{
    auto* g = new QGroupBox;
    g->setFocusPolicy(Qt::NoFocus);
    setWidget(g);
}

QString Frame::Caption() const { return static_cast<QGroupBox*>(widget())->title(); }
void Frame::Caption(const QString& v)
{
    auto* g = static_cast<QGroupBox*>(widget());
    g->setTitle(v);
    FrameAccessKeys(*g);
}

void Frame::BorderStyle(int v)
{
    m_borderStyle = v ? 1 : 0;
    widget()->setStyleSheet(m_borderStyle ? QString() : QStringLiteral("QGroupBox { border: 0px; }"));
}

void Frame::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Frame&>(src);
    Caption(s.Caption());
    BorderStyle(s.m_borderStyle);
}

vb::Variant Frame::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"caption") return Caption();
    if (n == u"borderstyle") return m_borderStyle;
    return Control::Property(name);
}

void Frame::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"caption") Caption(vb::CStr(value));
    else if (n == u"borderstyle") BorderStyle(vb::CLng(value));
    else Control::Property(name, value);
}

} // namespace forms
