#pragma once
// The set-up wizard: the essential details of the business that owns the open
// data set (name and address, holding number, herd prefix, main operator and
// the two year ends), stored in one step on the main-address row, the
// Control row, the operator's row and the newest year end, which marks the
// data set as set up (Control.CFSetup).
//
// An introduction page, then the details page saved by Commit.  The form also
// carries a three-page layout (address, data-set configuration with the
// choice of modules, program options; frmSetUp_Pages.cpp) and fields it never
// shows, among them a second data-set name box whose name the commit uses to
// rename the data set (frmSetUp_Hidden.cpp).
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvDataCombo.h"
#include "app/ui/UlvTextBox.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class Frame;
class Label;
class ListItem;
class ListView;
class MaskEdBox;
class OptionButton;
class RichTextBox;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class frmSetUp : public forms::Form {
public:
    frmSetUp();
    ~frmSetUp() override;

    // Prepares the wizard for the main-address customer lngNAID.  Arguments 2
    // to 4 are accepted and not used; blnInitialSetUp clears the country so
    // that the user must choose it.  An error while preparing is shown and
    // leaves the wizard unprepared (Prepared() false): it is not shown, and
    // the program goes on.
    void frmSetUpSetUpParams(long lngNAID, const QString& strUnused2 = {}, const vb::Variant& vntUnused3 = {},
                             const QString& strUnused4 = {}, bool blnInitialSetUp = false);

    // True once the details have been stored.
    bool Committed() const { return m_committed; }
    bool Prepared() const { return m_prepared; }

    // ---- Pages and buttons
    forms::Frame* fraIntro = nullptr;
    forms::RichTextBox* rtbMessage = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Frame* fraQMPopData = nullptr;
    forms::Label* lblQMPop1 = nullptr;
    forms::Label* lblQMPop2 = nullptr;
    forms::CommandButton* cmdFindFile = nullptr;
    forms::CommandButton* cmdContinue = nullptr;
    forms::Frame* fraMain = nullptr;
    forms::Frame* fraAddressDetail = nullptr;
    forms::Frame* fraProgOpts = nullptr;
    forms::Frame* fraDataSetOpts = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // ---- The details page
    forms::TextBox* txtNABusName = nullptr;
    forms::TextBox* txtNAName = nullptr;
    forms::TextBox* txtNAAdd1 = nullptr;
    forms::TextBox* txtNAAdd2 = nullptr;
    forms::TextBox* txtNAVillage = nullptr;
    forms::TextBox* txtNATown = nullptr;
    forms::TextBox* txtNACounty = nullptr;
    forms::TextBox* txtNAPostCode = nullptr;
    forms::ComboBox* datacboNACountryCode = nullptr;
    forms::MaskEdBox* mebNAMAFFHold = nullptr;
    forms::Label* lblComment = nullptr;
    forms::TextBox* txtNAComment = nullptr;
    forms::TextBox* txtOperator = nullptr;
    forms::DTPicker* dtpCFLastYE = nullptr;
    forms::DTPicker* dtpCFThisYE = nullptr;

    // ---- The data-set configuration page
    forms::Label* lblDSNT = nullptr;
    forms::TextBox* txtDSNT = nullptr;
    forms::Label* lblSetup3 = nullptr;
    forms::RichTextBox* rtbDataSetMsg = nullptr;
    forms::Frame* fraOptions = nullptr;
    forms::OptionButton* optNormal = nullptr;
    forms::OptionButton* optSpecial = nullptr;
    forms::ListView* lvOptions = nullptr;
    forms::ListView* lvFalseOptions = nullptr;

    // ---- Fields the wizard never shows
    forms::Label* lblHerdNo = nullptr;
    forms::TextBox* txtHerdNo = nullptr;
    forms::Label* lblAPHISHerdNo = nullptr;
    forms::TextBox* txtAPHISHerdNo = nullptr;
    std::array<forms::TextBox*, 3> txtQLit{};   // txtQLit2 .. txtQLit4
    std::array<forms::TextBox*, 3> txtQFat{};   // txtQFat2 .. txtQFat4
    forms::Frame* Frame1 = nullptr;
    std::array<forms::OptionButton*, 2> optQType{};   // 0 Block, 1 Individual
    forms::TextBox* txtDryDays = nullptr;
    forms::TextBox* txtCI = nullptr;
    forms::Label* lblDSNQMM = nullptr;
    forms::TextBox* txtDSNQMM = nullptr;
    forms::CheckBox* chkSTUseKeeps = nullptr;
    forms::TextBox* txtSTEIDPrefix = nullptr;
    forms::ComboBox* cboSTAnimalType = nullptr;
    forms::TextBox* txtDataSetDesc = nullptr;

    // ---- Handlers
    void cmdContinue_Click();
    void cmdCommit_Click();    // the left bottom button
    void cmdAbandon_Click();   // the middle bottom button
    void AbandonSetUp();       // closes writing nothing
    void CommitSetUp();
    // Tests the listed controls before ctl that are visible and enabled; the
    // first failing one gets the focus.  True when none fails.
    bool ValidatePreceding(forms::Control* ctl);
    bool IsControlValid(forms::Control* ctl);

    // ---- The three-page layout
    void FillModuleLists(bool blnMirror);
    bool IsModuleTicked(const QString& strKey) const;
    bool AnyModuleTicked() const;
    // The tick rule, after the tick of item has changed.
    void ModuleTickChanged(forms::ListItem* item);
    void optNormal_Click();
    void optSpecial_Click();
    void GoToProgramOptions();
    // Whether a module item is not available (ghosted).
    static bool ModuleGhosted(const forms::ListItem* item);

    // ---- The hidden fields and the rename
    bool IsDataSetNameValid(const QString& strName);
    void EnableCalvingIndex(int intIndex);
    static bool IsButterfatInRange(double dblValue);

private:
    void buildIntroPage();
    void buildDetailsPage();
    void buildDataSetPage();
    void buildHiddenFields();
    void wireEvents();
    void wireHiddenFieldEvents();
    void wirePageEvents();
    void Form_Load();
    void Form_Unload();
    void BuildValidationList();
    void LoadCustomerFields();
    void SaveCustomerFields();
    bool BusinessNameValid(bool blnQuiet);
    bool StockHasMoved();
    void RenameDataSetStep();
    void markModule(forms::ListItem* item, long level);
    void setGhosted(forms::ListItem* item, bool ghosted);
    forms::ListItem* addModule(forms::ListView& list, const QString& key, const QString& text);
    long moduleLevel(const QString& key) const;
    void showFrame(forms::Frame* frame, double left);
    void putAway(forms::Frame* frame);
    bool countryMatches();
    void fillCountryList();

    jet::RecordsetPtr m_rsMain;        // the main-address row, for editing
    jet::RecordsetPtr m_rsNames;       // the other customers' names
    std::shared_ptr<jet::ado::Recordset> m_rsCountries;
    long m_lngNAID = 0;
    // The holding number as stored and as the box first showed it: a box the
    // user left as it was keeps the stored number.
    QString m_holdingStored, m_holdingShown;
    bool m_validating = false;
    bool m_committed = false;
    bool m_prepared = false;
    bool m_skipNextClick = false;
    bool m_inTickRule = false;

    std::vector<std::unique_ptr<UlvTextBox>> m_wText;
    std::vector<std::unique_ptr<UlvCommand>> m_wCmd;
    std::unique_ptr<UlvDataCombo> m_wCountry;
    std::unique_ptr<UlvDTPicker> m_wLastYE, m_wThisYE;
    UlvTextBox* m_wComment = nullptr;
    UlvTextBox* m_wHerdNo = nullptr;
    UlvTextBox* m_wAPHISHerdNo = nullptr;
    UlvTextBox* m_wOperator = nullptr;
};
