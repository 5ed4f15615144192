#pragma once
// Opening the password dialog (frmPassword) from outside its own files.
#include <QString>

namespace forms { class Form; }

struct frmPasswordArgs {
    QString strMode;                // "PWD" a user's password, "OPR" the operator's choice
    forms::Form* owner = nullptr;   // shown modally over it
};

enum class frmPasswordResult {
    Accepted,
    Refused,
    NoOperator,   // "OPR" with no operator to choose: the dialog was not shown
};

// Sets the dialog up for the mode, shows it and unloads it.
frmPasswordResult frmPasswordShow(const frmPasswordArgs& args);

// The program password, typed into the dialog in its program-password mode
// ("RTN") over owner; false when the user left it.
bool frmPasswordAskProgramPassword(forms::Form* owner, QString& typed);
