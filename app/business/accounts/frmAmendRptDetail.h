#pragma once
// The accounts report-group editor: adds, amends or deletes a group of the
// profit-and-loss report ("P"), of the balance sheet ("B"), or a management
// account group ("G") with the shares of its management accounts.
#include "libs/shared/helpers/FieldNumber.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace forms {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class ulvCombo;
class ulvGrid;
class UlvCommand;
class UlvTextBox;

class frmAmendRptDetail : public forms::Form {
public:
    frmAmendRptDetail();
    ~frmAmendRptDetail() override;

    // Prepares the editor for the group lngDetailIDIn (-1: a new P or B
    // group) of the report type strRptTypeIn; strDesc starts a new group's
    // description.  Another type leaves the form as it is.
    void frmAmendRptDetailSetUpParams(std::int32_t lngDetailIDIn, const QString& strRptTypeIn, const QString& strDesc);

    forms::Frame* fraDefinition = nullptr;
    forms::Label* lblDescription = nullptr;
    forms::TextBox* txtDescription = nullptr;
    forms::Label* lblHeading = nullptr;
    forms::ComboBox* cboHeading = nullptr;
    forms::Label* lblNomTypes = nullptr;
    forms::ComboBox* cboNomTypes = nullptr;
    forms::Label* lblSeq = nullptr;
    forms::TextBox* txtSeq = nullptr;
    forms::Label* lblCostUnit = nullptr;
    forms::ComboBox* cboCostUnit = nullptr;
    forms::Label* lblCostUnitWarn = nullptr;
    forms::Label* lblNoOfUnits = nullptr;
    forms::TextBox* txtNoOfUnits = nullptr;
    forms::Frame* fraNomsInc = nullptr;
    forms::FlexGrid* msgNomsInc = nullptr;
    forms::TextBox* txtGridAmend = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    void cmdCommit_Click();
    void cmdDelete_Click();
    void cmdAbandon_Click();
    // The heading chosen: the nominal types it allows.
    void cboHeading_Change();
    // True when every visible, enabled control before ctl passes its check;
    // the focus ends on the earliest that fails.
    bool ValidateUpToControl(forms::Control* ctl);
    bool ValidateControl(const QString& strControl);

    // The shares grid: an edit opened on the current cell with its first
    // text, stored when the box gives up the focus, or dropped.
    void OpenShareEdit(const QString& strStart, bool blnSelectAll);
    // Stores the share typed; false (told in words, the text kept in the
    // box) for one that is not a whole per cent from 0 to 100.
    bool StoreShareEdit();
    // The number of units box read as the Long it is kept in (none below 0).
    ulvshared::FieldNumber NumberOfUnits() const;
    void DropShareEdit();

    bool IsNew() const { return m_new; }
    bool IsLocked() const { return m_locked; }
    QString ReportType() const { return m_type; }

private:
    void Form_Load();
    void Form_Unload();
    void setUpPB();
    void setUpG();
    void showUnitCaption();
    void gridKeyPress(int& KeyAscii);
    void gridDblClick();
    void editKeyPress(int& KeyAscii);
    bool commitPB();
    void commitG();
    bool nomTypesChosen() const;
    long shareColumn() const { return 4; }

    QString m_type, m_newText;
    bool m_new = false;
    bool m_locked = false;
    bool m_editCancelled = false;
    bool m_storingShare = false;
    // The share text last refused (and told): a commit with it still typed stops.
    QString m_refusedShare;
    std::int32_t m_id = 0;
    long m_editRow = 0, m_editCol = 0;
    QStringList m_rejectedShares;  // the management accounts whose shares the data set refused
    jet::RecordsetPtr m_rsHeadings, m_rsGroup, m_rsIncluded, m_rsUnits;
    std::shared_ptr<jet::ado::Recordset> m_rsNomTypes;
    std::unique_ptr<ulvCombo> m_wHeading, m_wNomTypes, m_wCostUnit;
    std::unique_ptr<UlvTextBox> m_wDescription, m_wSeq, m_wNoOfUnits;
    std::unique_ptr<ulvGrid> m_wGrid;
    std::vector<std::unique_ptr<UlvCommand>> m_wCmd;
};
