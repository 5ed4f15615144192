#pragma once
// Command button: Caption with an & accelerator, Default (Enter presses it),
// Cancel (Escape presses it), Value = true presses it from code.
#include "platform/forms/Control.h"

class QPushButton;

namespace forms {

class CommandButton : public Control {
public:
    CommandButton();
    QString TypeName() const override { return QStringLiteral("CommandButton"); }

    QString Caption() const;
    void Caption(const QString& v);
    bool Default() const { return m_default; }
    void Default(bool v);
    bool Cancel() const { return m_cancel; }
    void Cancel(bool v) { m_cancel = v; }
    // The button the form gives for leaving without saving (its cancel
    // button, or one the form marks: an Abandon, an Exit): it leaves past
    // anything the form refuses, and drops what was typed.
    bool Leaves() const { return m_cancel || m_leaves; }
    void Leaves(bool v) { m_leaves = v; }
    bool Value() const { return false; }
    // True raises Click, as a press of the button does (one press, one click:
    // see press()).
    void Value(bool v);

    vb::Variant Property(const QString& name) const override;
    void Property(const QString& name, const vb::Variant& value) override;

protected:
    void copyFrom(const Control& src) override;
    bool typeCharacter(int keyAscii) override;

private:
    QPushButton* button() const;
    void press();
    bool m_clicking = false;
    bool m_unloadedItsForm = false;
    bool m_default = false;
    bool m_cancel = false;
    bool m_leaves = false;
};

} // namespace forms
