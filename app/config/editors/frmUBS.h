#pragma once
// The unit, breed and sex editor: one unit of measure ("U"), one breed of a
// livestock type ("B") or the description of a sex of a livestock type ("S").
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace forms {
class CommandButton;
class Frame;
class Label;
class TextBox;
} // namespace forms

class frmUBS : public forms::Form {
public:
    frmUBS();
    ~frmUBS() override;

    // Prepares the editor for the mode, a new entry or the entry of the unit
    // number (mode "U") or the code (modes "B" and "S") of the livestock
    // type; strText is a new breed's code (under 6 characters) or
    // description.  False when the entry may not be edited (said why).
    bool frmUBSSetUpParams(const QString& strMode, bool blnNew, long lngUoMNo, const QString& strCode,
                           const QString& strLSType, const QString& strText);

    forms::Frame* fraActionProps = nullptr;
    forms::Label* lblCode = nullptr;
    forms::TextBox* txtCode = nullptr;
    forms::Label* lblDesc = nullptr;
    forms::TextBox* txtDesc = nullptr;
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
    bool commitUnit();
    bool commitBreed();
    bool breedStands();
    bool commitSex();
    bool otherRowHas(const QString& field, const QString& value);

    QString m_mode, m_lsType, m_title, m_oldCode;
    bool m_new = false;
    long m_uomNo = 0;
    jet::RecordsetPtr m_rsEntry;    // the row being edited
    jet::RecordsetPtr m_rsOthers;   // the other rows of the table
    std::unique_ptr<UlvTextBox> m_wCode, m_wDesc;
    std::vector<std::unique_ptr<UlvCommand>> m_wCmd;
};
