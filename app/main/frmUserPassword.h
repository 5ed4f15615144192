#pragma once
// The credentials of outside services: the cattle-movement service's user id
// and password ("CTS"), and the government gateway's sender id and password
// for VAT and PAYE returns ("VAT", "PAYE").  Kept in the data set's
// Parameters scrambled; a stored password never goes back into the box.
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "platform/forms/Form.h"

#include <QString>

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
}

class frmUserPassword : public forms::Form {
public:
    frmUserPassword();
    ~frmUserPassword() override;

    forms::Frame* fraIRPasswordDetail = nullptr;
    forms::Label* lblID0 = nullptr;   // lblID(0): the id's caption, by mode
    forms::TextBox* txtSenderID = nullptr;
    forms::Label* lblID1 = nullptr;   // lblID(1): "Password"
    forms::TextBox* txtPassWord = nullptr;
    forms::Label* lblID2 = nullptr;   // lblID(2): "Valid For:"
    forms::CheckBox* chkVAT = nullptr;
    forms::CheckBox* chkPAYE = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // Prepares the form: mode "CTS", "VAT" or "PAYE"; lngFocus1IsUser2IsPwdIn
    // 1 puts the focus in the id box, anything else in the password box when
    // an id is shown; bSpecial ("VAT", "PAYE") shows one service without the
    // check boxes.
    void frmUserPasswordSetUpParams(const QString& strModeIn, long lngFocus1IsUser2IsPwdIn, bool bSpecial = false);

    // Sizes the form: "M" or "S"; another code raises 221221.
    void SetLayout(const QString& strCode);

    // Whether the password box still shows the stored password (not typed over).
    bool PasswordKept() const;
    // The box the focus goes to when the form is first activated.
    forms::TextBox* FocusBox() const { return m_focus; }

    void cmdCommit_Click();
    void cmdAbandon_Click();

    // The names of the stored values.
    static const QString kCTSSenderID, kCTSPwd, kGGSenderIDVAT, kGGPwdVAT, kGGSenderIDPAYE, kGGPwdPAYE;
    // A stored value read back (unscrambled); empty when none.
    static QString StoredValue(const QString& strName);

private:
    void store(const QString& idName, const QString& pwdName, const QString& id);

    QString m_mode;
    QString m_title;
    forms::TextBox* m_focus = nullptr;
    bool m_focusDone = false;
    UlvTextBox m_wSenderID, m_wPassWord;
    ulvCheckBox m_wVAT, m_wPAYE;
    UlvCommand m_wCommit, m_wAbandon, m_wHelp;
};
