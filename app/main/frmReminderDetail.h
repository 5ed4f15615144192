#pragma once
// One user note or reminder of the diary: added, or amended and deleted when
// the caller has opened it in xavora::g_rsScheduleRecord.  A small modal
// dialog with a date, a type (diary group), a description and a "Complete"
// tick.  A successful save or delete sets g_strLastAmendedItem to "Reminder".
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <memory>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class Frame;
class Label;
class TextBox;
} // namespace forms

class ulvCheckBox;
class ulvCombo;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;

class frmReminderDetail : public forms::Form {
public:
    frmReminderDetail();
    ~frmReminderDetail() override;

    // Prepares the loaded form: a new note, or the one open in
    // g_rsScheduleRecord (error 34244 when none, or not exactly one, is open);
    // in payroll or ledger mode only that group and the BIRTHDAYS group are offered.
    void frmReminderDetailSetUpParams(bool blnNew, bool blnPRMode, bool blnLMMode);
    void ClearForNew();

    // The buttons' work.
    void cmdCommit_Click();
    void cmdDelete_Click();

    // The type list's current group (0: none chosen).
    long ChosenGroup() const;

    forms::Frame* fraProperties = nullptr;
    forms::Label* lblDate = nullptr;
    forms::DTPicker* dtpScheduleDate = nullptr;
    forms::Label* lblType = nullptr;
    forms::ComboBox* cboSchGroup = nullptr;
    forms::Label* lblDescription = nullptr;
    forms::TextBox* txtScheduleDescription = nullptr;
    forms::Label* lblComplete = nullptr;
    forms::CheckBox* chkScheduleComplete = nullptr;
    forms::Label* lblDescHint = nullptr;
    forms::Label* lblDescHintText = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdPrintPreview = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_KeyDown(int& KeyCode, int Shift);
    // Moves the type list to the typed name; shows the group-treatment hints.
    bool findType();
    void cboSchGroup_Validate(bool& Cancel);
    void showError(const QString& description);

    bool m_blnNew = false;
    jet::RecordsetPtr m_rsTypes;
    std::unique_ptr<UlvDTPicker> m_dtp;
    std::unique_ptr<ulvCombo> m_cbo;
    std::unique_ptr<UlvTextBox> m_txt;
    std::unique_ptr<ulvCheckBox> m_chk;
    std::unique_ptr<UlvCommand> m_buttons[5];
};
