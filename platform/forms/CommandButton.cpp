#include "platform/forms/CommandButton.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/Form.h"

#include <QPushButton>

namespace forms {

CommandButton::CommandButton()
{
    auto* b = new QPushButton;
    b->setAutoDefault(false);
    setWidget(b);
    QObject::connect(b, &QPushButton::clicked, [this] { Raise(Click); });
}

QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(widget()); }

QString CommandButton::Caption() const { return button()->text(); }
void CommandButton::Caption(const QString& v)
{
    button()->setText(v);
    ButtonAccessKeys(*button());
}

void CommandButton::Default(bool v)
{
    // Only one button of a form is the default one.
    if (v && Parent())
        for (Control* c : Parent()->controlList())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
                b->m_default = false;
    m_default = v;
}

void CommandButton::Value(bool v)
{
    if (v && Enabled())
        Raise(Click);
}

bool CommandButton::typeCharacter(int keyAscii)
{
    if (keyAscii == 13) {
        Value(true);
        return true;
    }
    return false;
}

void CommandButton::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const CommandButton&>(src);
    Caption(s.Caption());
}

vb::Variant CommandButton::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"caption") return Caption();
    if (n == u"default") return m_default;
    if (n == u"cancel") return m_cancel;
    if (n == u"value") return false;
    return Control::Property(name);
}

void CommandButton::Property(const QString& name, const vb::Variant& value)
{
    const QString n = name.toLower();
    if (n == u"caption") Caption(vb::CStr(value));
    else if (n == u"default") Default(vb::CBool(value));
    else if (n == u"cancel") Cancel(vb::CBool(value));
    else if (n == u"value") Value(vb::CBool(value));
    else Control::Property(name, value);
}

} // namespace forms
