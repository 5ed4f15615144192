#pragma once
// The small modal dialog in which the user sets the herd's status for one
// infectious disease and its last and next vaccination (or check) dates.  The
// block list fills its controls by name, shows it, and reads them and
// m_bsave back; the dialog itself reads and writes no data.
#include "libs/shared/blocks/BlockEditors.h"
#include "platform/forms/Form.h"

#include <memory>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class Label;
}
class ulvCheckBox;
class ulvCombo;
class UlvCommand;
class UlvDTPicker;

class frmGenericInput : public forms::Form, public ulvshared::BlockDiseaseEditor {
public:
    frmGenericInput();
    ~frmGenericInput() override;

    // True when the user saved or cleared, False when abandoned.
    bool m_bsave() const override { return m_blnSave; }

    forms::Label* lblStatus = nullptr;
    forms::ComboBox* cboParam1 = nullptr;
    forms::CheckBox* Check1 = nullptr;
    forms::DTPicker* dtpParamOne = nullptr;
    forms::CheckBox* Check2 = nullptr;
    forms::DTPicker* dtpParamTwo = nullptr;
    forms::CommandButton* cmdSave = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    void cmdSave_Click();
    void cmdAbandon_Click();
    void cmdDelete_Click();

private:
    void wrap();
    void unwrap();
    void tick(forms::CheckBox* box, UlvDTPicker& picker);

    bool m_blnSave = false;
    std::unique_ptr<UlvDTPicker> m_dtpOne, m_dtpTwo;
    std::unique_ptr<ulvCheckBox> m_chk1, m_chk2;
    std::unique_ptr<ulvCombo> m_cboStatus;
    std::unique_ptr<UlvCommand> m_cmd[4];
};
