#pragma once
// The standard-description editor: adds, amends or deletes one reusable
// text (payment terms, haulier names, movement declarations, weather words
// ...) filed under an area of use.
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDataCombo.h"
#include "app/ui/UlvTextBox.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace forms {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class frmDescription : public forms::Form {
public:
    frmDescription();
    ~frmDescription() override;

    // Prepares the editor: a new description (the text proposed and the
    // area's code preselected) or the description lngDesID.  False when it
    // must not be shown (a fixed description).
    bool frmDescriptionSetUpParams(bool blnNew, long lngDesID, const QString& strText, const QString& strUse);

    // The longest text of an area of use; -1 for a code the rule does not know.
    static int MaxLengthOfArea(const QString& strCode);

    forms::Frame* fraActionProps = nullptr;
    forms::Label* lblDescription = nullptr;
    forms::TextBox* txtDescription = nullptr;
    forms::Label* lblDescUse = nullptr;
    forms::ComboBox* datacboDescUse = nullptr;
    forms::Label* lblDescSeq = nullptr;
    forms::TextBox* txtDescSeq = nullptr;
    forms::Frame* fraDataControls = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdPrint = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    void cmdCommit_Click();
    void cmdDelete_Click();
    void cmdAbandon_Click();

private:
    void Form_Load();
    void Form_Unload();
    void ApplyLengthRule();
    bool alignArea(const QString& strText, const QString& strField);

    bool m_new = false;
    QString m_title;
    jet::RecordsetPtr m_rsDesc;
    std::shared_ptr<jet::ado::Recordset> m_rsUses;
    std::unique_ptr<UlvDataCombo> m_wUse;
    std::unique_ptr<UlvTextBox> m_wText, m_wSeq;
    std::vector<std::unique_ptr<UlvCommand>> m_wCmd;
};
