#include "platform/forms/CommandButton.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/Form.h"

#include <QPointer>
#include <QPushButton>

namespace forms {

CommandButton::CommandButton()
{
    auto* b = new QPushButton;
    b->setAutoDefault(false);
    setWidget(b);
    QObject::connect(b, &QPushButton::clicked, [this] { press(); });
}

// One press, one click: a press while an access key's press is under way is
// that one; a press while the button's click is still running (a message it
// shows, events it lets run) is no second click; nor is one on a button whose
// click unloaded its form, until the form is loaded again.
void CommandButton::press()
{
    if (m_clicking || KeyPressUnderWayOn(*button()))
        return;
    Form* form = Parent();
    if (form && form->Loaded())
        m_unloadedItsForm = false;
    else if (m_unloadedItsForm)
        return;
    const bool loaded = form && form->Loaded();
    QPointer<QPushButton> alive(button());
    m_clicking = true;
    struct Done {
        CommandButton& b;
        QPointer<QPushButton>& alive;
        ~Done() { if (alive) b.m_clicking = false; }
    } done{*this, alive};
    Raise(Click);
    if (alive && loaded && !form->Loaded())
        m_unloadedItsForm = true;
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
        press();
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
