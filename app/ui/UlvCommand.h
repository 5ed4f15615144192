#pragma once
// The command-button wrapper.  Use "HELP" (or "MENUHELP"): a click sends the
// help key to the form, which opens the help topic of its help context;
// "MENU": a plain menu button.
#include "app/ui/ControlWrapper.h"

#include <QString>

namespace forms { class CommandButton; }

class UlvCommand : public ControlWrapper {
public:
    UlvCommand() = default;

    forms::CommandButton* Client() const { return m_button; }
    void Client(forms::CommandButton* button);

    // Kept in capitals; a text holding neither "MENU" nor "HELP" raises
    // "Error Setting Use of " and the button's name.
    QString Use() const { return m_use; }
    void Use(const QString& code);

    bool Enabled() const;
    void Enabled(bool v);

    // Sends the help key to the button's form: F15, what the program's key
    // hook makes of F1, so the form's key handling opens its help topic.
    static void SendHelpKey(forms::CommandButton& from);

private:
    forms::CommandButton* m_button = nullptr;
    QString m_use;
};
