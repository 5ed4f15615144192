#pragma once
// The login dialog: a user name and password ("PWD"), the choice of an
// operator ("OPR"), or the program password alone ("RTN").  The caller sets
// it up, shows it modally, reads blnFlag (and in "RTN" mode the typed text)
// and unloads it.
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>

namespace forms {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}

class frmPassword : public forms::Form {
public:
    frmPassword();
    ~frmPassword() override;

    forms::Label* lblLogin = nullptr;
    forms::ComboBox* cboLogin = nullptr;
    forms::Label* lblPassword = nullptr;
    forms::TextBox* txtPassword = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // Prepares the dialog for "PWD", "OPR" or "RTN".  A database error while
    // the user list is read goes to the caller.
    void frmPasswordSetUpParams(const QString& strModeIn);

    // True when the dialog accepted: a listed user with a matching password
    // ("PWD"), a listed operator ("OPR"), Proceed pressed ("RTN").
    bool blnFlag() const { return m_flag; }
    QString Mode() const { return m_mode; }
    // The users listed (none in "RTN" mode).
    jet::RecordsetPtr UserList() const { return m_rsUsers; }

private:
    void proceed();
    void leave();
    // Validates the controls before position `upTo` (1 combo, 2 password
    // box, 3 Proceed), nearest first; False after a beep with the focus back
    // on the one that failed.
    bool validateBefore(int upTo);

    QString m_mode;
    bool m_flag = false;
    jet::RecordsetPtr m_rsUsers;
    long m_userCount = 0;
    UlvCommand m_wCommit, m_wAbandon, m_wHelp;
    UlvTextBox m_wPassword;
    ulvCombo m_wLogin;
};
