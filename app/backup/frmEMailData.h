#pragma once
// "Email Data Details": the addresses, subject and text of an e-mail before
// the program sends a file, a data set ("DS") or a report as a PDF file
// ("PDF").  The caller prepares the loaded form, shows it modally and reads
// what the user entered once it is hidden; it builds and spools the mail.
// In report mode the recipient is chosen from the customers with an e-mail
// address, or typed.
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <array>
#include <exception>
#include <functional>
#include <memory>

namespace forms {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class RichTextBox;
class TextBox;
} // namespace forms
class UlvCommand;
class UlvTextBox;
class ulvCombo;

class frmEMailData : public forms::Form {
public:
    frmEMailData();
    ~frmEMailData() override;

    // strModeIn "PDF": report mode (recipient from the customers, the
    // customer lngNAIDToIn chosen when there is one); any other: data set.
    void frmEMailDataSetUpParams(const QString& strToIn, long lngNAIDToIn, const QString& strFromIn,
                                 const QString& strSubjectIn, const QString& strModeIn);

    // True when the user left without sending; the typed text once sent.
    bool pm_blnAbandoned = false;
    QString pm_strBodyText;
    // When set, Send runs it once the fields pass their checks, with the form
    // still up and pm_strBodyText holding the typed text: True closes the
    // form; False keeps it open with everything typed (the send has told the
    // user why).  An error it raises closes the form and is raised again by
    // the entry that showed it.
    std::function<bool()> pm_send;
    std::exception_ptr pm_sendError;

    // The first entry of the recipient list.
    static QString SupportEntry();
    // The address the support entry sends to: the installation's setting
    // "TechnicalVetSupportEmail" (section "Settings"), by default
    // "vetsupport@xavora.co.uk".
    static QString SupportAddress();

    // Checks the fields before ctl in the form's field order (the recipient,
    // the addresses, the subject, the text); the first that fails gets the
    // focus, with a beep, and the answer is False.
    bool ValidateUpTo(forms::Control* ctl);

    forms::Frame* fraMain = nullptr;
    forms::Label *lblTo = nullptr, *lblFrom = nullptr, *lblSubject = nullptr, *lblMessage = nullptr;
    forms::TextBox *txtTo = nullptr, *txtFrom = nullptr, *txtSubject = nullptr;
    forms::ComboBox* cboTo = nullptr;
    forms::RichTextBox *rtbBodyText = nullptr, *rtbDataExplain = nullptr;
    forms::CommandButton *cmdCommit = nullptr, *cmdAbandon = nullptr, *cmdHelp = nullptr;

private:
    void Form_Load();
    void cmdCommit_Click();
    void cmdAbandon_Click();
    void cboTo_Change();
    bool IsControlValid(forms::Control* c);
    void BuildValidationList();
    void LoadCustomerEmails();
    void Form_Unload();
    QString supportSender() const;

    QString m_strFromGiven;
    forms::Control* m_firstFocus = nullptr;
    bool m_reportMode = false;
    jet::RecordsetPtr m_rsCustomers;
    std::unique_ptr<UlvTextBox> m_txt[3];
    std::unique_ptr<UlvCommand> m_cmd[3];
    std::unique_ptr<ulvCombo> m_cboTo;
    bool m_validating = false;
    bool m_sending = false;   // while pm_send runs
};
