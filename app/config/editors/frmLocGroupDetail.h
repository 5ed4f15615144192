#pragma once
// The location and group editor: adds or amends one row of StockLocGroup (a
// group of animals, fields or stock items of one type, a stock location of a
// business address, a diary group) or one soil type of the fields with its
// RB209 class.
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class frmLocGroupDetail : public forms::Form {
public:
    frmLocGroupDetail();
    ~frmLocGroupDetail() override;

    // Prepares the editor for the group type (a stock type, "FGT" soil
    // types, "NR" diary groups), the row lngSLGNo (0 for a new one), as a
    // stock location with blnLocation, with strNewText for a new row.  False
    // when it must not be shown (action groups: the program ends).  A row
    // that is not there (41020) or a location of a type other than a stock
    // item type (41021) raises to the caller.
    bool frmLocGroupDetailSetUpParams(const QString& strGroupType, long lngSLGNo, bool blnLocation,
                                      const QString& strNewText = {});

    forms::Label* lblBelongsTo = nullptr;
    forms::ComboBox* cboBelongsTo = nullptr;
    forms::Label* lblDescription = nullptr;
    forms::TextBox* txtDescription = nullptr;
    forms::CheckBox* chkDefault = nullptr;
    forms::Label* lblCC = nullptr;
    forms::ComboBox* cboCC = nullptr;
    forms::Label* lblProfitNom = nullptr;
    forms::ComboBox* cboProfitNom = nullptr;
    forms::Label* lblLSWarn = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdDelete = nullptr;
    forms::CommandButton* cmdPrint = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    void BuildValidationList();
    bool ValidatePrecedingControls(forms::Control* ctl);
    bool ValidateControl(const QString& strName);
    void cmdCommit_Click();
    void cmdAbandon_Click();
    void cboBelongsTo_Change();

    // Whether a stock location shows its management account (this installation's switch).
    bool LocationCostCentres() const { return m_locationCC; }

private:
    void Form_Load();
    void Form_Unload();
    bool soilTypes() const { return m_type == QLatin1String("FGT"); }
    bool seedGroup() const { return m_type == QLatin1String("ZS") && m_group; }
    // The type's first letter is an animal class (not a stock, soil or diary type).
    bool animalClass() const;
    void showRow(forms::Label* label, forms::ComboBox* combo, const QString& caption, bool shown);
    void writeRow();

    QString m_type, m_title;
    long m_no = 0;
    bool m_location = false, m_group = false, m_new = false, m_locationCC = false, m_titled = false;
    bool m_validating = false;
    bool m_locationsFull = false;  // a new location refused: the type has all it may have
    jet::RecordsetPtr m_rsAddresses, m_rsStockTypes, m_rsRow, m_rsNominals, m_rsSoils, m_rsCrops;
    std::shared_ptr<jet::ado::Recordset> m_rsCostCentres;
    std::unique_ptr<ulvCombo> m_wBelongsTo, m_wCC, m_wProfitNom;
    std::unique_ptr<UlvTextBox> m_wDescription;
    std::unique_ptr<ulvCheckBox> m_wDefault;
    std::vector<std::unique_ptr<UlvCommand>> m_wCmd;
};
