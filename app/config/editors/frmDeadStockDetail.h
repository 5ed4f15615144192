#pragma once
// The stock-item editor: adds or amends one row of Deadstock (a medicine, a
// feed, a fertiliser, a chemical, a seed, a revenue product, a semen source
// or a general item).  One form that turns into a different editor for each
// item type: its frames, rows, captions and defaults follow the type and the
// list of types the item applies to.  Fields are checked in a fixed order as
// the focus moves; Commit writes the item under the Control row lock.
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class FlexGrid;
class Frame;
class Label;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }

class ulvCheckBox;
class ulvCombo;
class ulvGrid;
class UlvCommand;
class UlvDTPicker;
class UlvTextBox;

class frmDeadStockDetail : public forms::Form {
public:
    frmDeadStockDetail();
    ~frmDeadStockDetail() override;

    // Prepares the loaded form for the item lngDSIDNo (0: a new item of the
    // type strType, in the group lngGroup, described strDesc, applying to
    // strDefaultTypes); lngGroup comes back as the item's group.  True when
    // the form may be shown.
    bool frmDeadStockDetailSetUpParams(std::int32_t lngDSIDNo, const QString& strType, std::int32_t& lngGroup,
                                       const QString& strDesc = QString(), const QString& strDefaultTypes = QString(),
                                       bool blnFromLedger = false);
    // Keeps the analysis values of a new fertiliser, written to FertAn at
    // commit; gives back an empty value.
    vb::Variant frmDeadStockDetailReturnFertArrayForNew(const vb::Variant& vntFertArray);

    // The buttons' work.
    void cmdCommit_Click();
    // True when the commit wrote the item.
    bool Saved() const { return m_saved; }
    // The number of the item written (0 before).
    std::int32_t SavedItem() const { return m_lngDSIDNo; }
    bool ManualConversionMode() const { return m_blnManualConversion; }

    // Checks one control (its name); on failure beeps, may report, puts the
    // focus on it and answers False.  A control it does not know passes.
    bool ValidateControl(const QString& strControl);
    // True when every enabled, visible control before ctl in the validation
    // order passes; the focus ends on the earliest that fails.
    bool ValidatePrecedingControls(forms::Control* ctl);
    void BuildValidationList();

    // ---- Definition
    forms::Frame* fraDefinition = nullptr;
    forms::Label* lblDescription = nullptr;
    forms::TextBox* txtDescription = nullptr;
    forms::ComboBox* cboHUKIBull = nullptr;
    forms::Label* lblUserRef = nullptr;
    forms::TextBox* txtUserRef = nullptr;
    forms::Label* lblGroup = nullptr;
    forms::ComboBox* cboGroup = nullptr;
    forms::Label* lblApplicableTo = nullptr;
    forms::TextBox* txtApplicableTo = nullptr;
    forms::CommandButton* cmdDropTypeList = nullptr;
    forms::CheckBox* chkKeepStock = nullptr;
    forms::CheckBox* chkBatchNos = nullptr;
    forms::CheckBox* chkActive = nullptr;
    forms::Label* lblTradNom = nullptr;
    forms::ComboBox* cboTradNom = nullptr;
    forms::FlexGrid* msgTypeList = nullptr;

    // ---- Bull details
    forms::Frame* fraBullDetails = nullptr;
    forms::Label* lblEarTag = nullptr;
    forms::TextBox* txtEarTag = nullptr;
    forms::Label* lblInvalidEarTag = nullptr;
    forms::Label* lblBreed = nullptr;
    forms::ComboBox* cboBreed = nullptr;
    forms::Label* lblPedName = nullptr;
    forms::TextBox* txtPedName = nullptr;
    forms::Label* lblPedNo = nullptr;
    forms::TextBox* txtPedNo = nullptr;
    forms::Label* lblGestMod = nullptr;
    forms::TextBox* txtGestMod = nullptr;
    forms::Label* lblGestModDays = nullptr;

    // ---- Quantity and price detail
    forms::Frame* fraDetail = nullptr;
    forms::Label* lblUoU = nullptr;
    forms::ComboBox* cboUoU = nullptr;
    forms::Label* lblUoPS = nullptr;
    forms::ComboBox* cboUoPS = nullptr;
    forms::CheckBox* chkQuantity = nullptr;
    forms::Label* lblConvFactor = nullptr;
    forms::TextBox* txtConvFactor = nullptr;
    forms::Label* lblConvExplain = nullptr;
    forms::Label* lblAvCost = nullptr;
    forms::TextBox* txtAvCost = nullptr;
    forms::Label* lblAvCostUnit = nullptr;
    forms::Label* lblRetailPrice = nullptr;
    forms::TextBox* txtRetailPrice = nullptr;
    forms::Label* lblRetailPriceUnit = nullptr;
    forms::Label* lblVATRate = nullptr;
    forms::ComboBox* cboVATRate = nullptr;
    forms::CheckBox* chkFEPAPhysical = nullptr;
    forms::Label* lblLERAPSMax = nullptr;
    forms::TextBox* txtLERAPSMax = nullptr;
    forms::Label* lblLERAPSMaxUnit = nullptr;
    forms::Label* lblLerapsRating = nullptr;
    forms::ComboBox* cboLerapsRating = nullptr;
    forms::Label* lblFarmFollowUp = nullptr;
    forms::TextBox* txtFarmFollowUp = nullptr;
    forms::Label* lblVetFollowUp = nullptr;
    forms::TextBox* txtVetFollowUp = nullptr;

    // ---- Stock levels and pricing
    forms::Frame* fraStock = nullptr;
    forms::FlexGrid* msgStockLevel = nullptr;
    forms::Label* lblAvFrom = nullptr;
    forms::DTPicker* dtpAvFrom = nullptr;
    forms::Label* lblAvStkValue = nullptr;
    forms::TextBox* txtAvStkValue = nullptr;
    forms::Label* lblASVUnit = nullptr;
    forms::Label* lblStkAvCost = nullptr;
    forms::TextBox* txtStkAvCost = nullptr;
    forms::Label* lblStkAvCostUnit = nullptr;
    forms::Label* lblStkRetailPrice = nullptr;
    forms::TextBox* txtStkRetailPrice = nullptr;
    forms::Label* lblStkRetailPriceUnit = nullptr;

    // ---- Treatment and quarantine
    forms::Frame* fraQuarantineDetail = nullptr;
    forms::Label* lblStdTreatmentTime = nullptr;
    forms::TextBox* txtStdTreatmentTime = nullptr;
    forms::Label* lblStdTreatmentTimeDays = nullptr;
    forms::Label* lblStdTreatmentQty = nullptr;
    forms::TextBox* txtStdTreatmentQty = nullptr;
    forms::Label* lblStdTreatmentQtyUnit = nullptr;
    forms::Label* lblMilkQ = nullptr;
    forms::TextBox* txtMilkQ = nullptr;
    forms::Label* lblMilkQDays = nullptr;
    forms::Label* lblMeatQ = nullptr;
    forms::TextBox* txtMeatQ = nullptr;
    forms::Label* lblMeatQDays = nullptr;
    forms::Label* lblOrgMilkQ = nullptr;
    forms::TextBox* txtOrgMilkQ = nullptr;
    forms::Label* lblOrgMilkQDays = nullptr;
    forms::Label* lblOrgMeatQ = nullptr;
    forms::TextBox* txtOrgMeatQ = nullptr;
    forms::Label* lblOrgMeatQDays = nullptr;

    // ---- Analysis panels
    forms::Frame* fraAnalysisStandard = nullptr;
    forms::CheckBox* chkFEPA = nullptr;
    forms::CommandButton* cmdCOSHH = nullptr;
    forms::CommandButton* cmdFert = nullptr;
    forms::Frame* fraAnalysisStarter = nullptr;
    forms::CheckBox* chkStarterFEPA = nullptr;
    forms::CheckBox* chkStarterCOSHH = nullptr;
    forms::CheckBox* chkStarterFert = nullptr;

    // ---- Buttons
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // The form's state, for its callers and tests.
    QString ItemType() const { return m_strType; }
    bool IsNewItem() const { return m_blnNew; }
    bool KeepStockLocked() const { return m_blnKeepStockLock; }
    bool FollowUpFlags() const { return m_blnFollowUp1 && m_blnFollowUp2; }
    bool BullOnHolding() const { return m_blnBullOnHolding; }
    std::int32_t BullLSIDNo() const { return m_lngBullLSID; }

    // ---- Layouts (the item types' rows and frames)
    void LayoutAnimalItem();
    void LayoutFieldItem();
    void LayoutGeneralItem();
    void LayoutSemenSource();
    void LayoutRevenueItem();
    void HideFollowUpRows();
    void RefreshFieldVisibility();
    // The stock-level grid: a row per location of the item type.
    void FillStockLevels();
    // An amended stocked item's average cost boxes, closed when the valuation
    // works the average out.
    void LockComputedAverageCost();
    void SetNewItemDefaults();
    void ShowLerapsRating(std::int32_t lngLevel, bool blnEnabled);

    // ---- Units and prices
    void RefreshUnitCaptions();
    void SuggestConversionFactor();

    // ---- Semen sources
    bool LookUpSemenSourceAnimal(const QString& strEarTag);

    // ---- Applicable-to list
    void FillTypeList();
    void ApplyTypeListTags();
    void ShowTypeList(bool blnShow);

private:
    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int& KeyCode, int Shift);
    void bindWrappers();
    void loadLists();
    void loadItem();
    void chooseLayout();
    bool appliesToFields() const;
    bool stockTypeFlag(const char* field) const;
    bool showUnitLike(bool blnUseUnit, const QString& strPattern);
    void applyNewItemUnits();
    QString itemCaption();
    bool appliesToRetail() const;
    bool retailRowOffered() const;
    QString retailRowDescription() const;
    bool ledgerProducts() const;
    void setVisible(std::initializer_list<forms::Control*> controls, bool visible);
    void setEnabled(std::initializer_list<forms::Control*> controls, bool enabled);
    void moveOff(forms::Control* c);
    void placeButtons(double top, double formHeight);
    void stackItemFrames();
    void keepStockClick();
    void quantityClick();
    void unitChange(bool blnUseUnit);
    void unitListRefreshed(bool blnFromPurchaseUnit);
    void retailPriceGotFocus();
    void numberKeyPress(forms::TextBox* box, int& KeyAscii);
    void convFactorKeyDown(int& KeyCode, int Shift);
    void earTagValidate(bool& Cancel);
    void bullNameValidate(bool& Cancel);
    void applicableToGotFocus();
    void typeListLostFocus();
    void typeListKeyDown(int& KeyCode, int Shift);
    void descriptionChange();
    // The commit's outcome under the lock: written; stopped with the form
    // open; or given up, the form closing.
    enum class CommitOutcome { Written, Failed, Stopped, Abandoned };
    CommitOutcome commitItem(std::int32_t lngSire, bool blnSireDiary, bool blnConvertSire);
    std::int32_t writeSire(std::int32_t lngSire, bool blnDiary, bool blnConvert);
    bool askAboutSire(bool& blnConvert);
    bool fertiliserUnitsFit();
    std::int32_t ratingLevel() const;
    void commitStopped(forms::Control* focusOn = nullptr);
    int commitAsk(const QString& prompt, int buttons);
    QString unitText(bool blnUseUnit) const;
    std::int32_t unitNumber(bool blnUseUnit) const;
    std::int32_t groupNumber() const;
    void focusIfShown(forms::Control* c);

    QString m_strType;
    QString m_strTaskGroupName;  // a task's group, which names its kind
    bool m_blnNew = true;
    bool m_blnFromLedger = false;
    std::int32_t m_lngDSIDNo = 0;
    std::int32_t m_lngGroup = 0;
    bool m_blnKeepStockLock = false;
    bool m_blnFollowUp1 = false, m_blnFollowUp2 = false;
    bool m_blnOrganicShown = false;
    bool m_blnFieldLayout = false;
    bool lerapsRecording() const;
    bool m_blnManualConversion = false;
    bool m_blnBullOnHolding = false;
    std::int32_t m_lngBullLSID = 0;
    bool m_saved = false;
    bool m_validating = false;
    bool m_blnExchanging = false;
    bool m_blnListEscaped = false;
    bool m_blnLoading = false;
    QString m_strUseCodes;          // the codes the applicable-to list offers
    QString m_strStoredTypeUse;     // DSLTypeUse as stored (existing items)
    std::int32_t m_lngStoredUseUoM = 0;
    std::int32_t m_lngStoredPurchUoM = 0;
    double m_dblStoredConv = 1;
    std::int32_t m_lngStoredGest = 0;
    QString m_strSavedDescription, m_strConversionNote;
    bool m_blnRevalueAfterAmend = false;
    std::int32_t m_lngAddInfo1 = 0, m_lngAddInfo2 = 0;
    QString m_strRememberedUoU, m_strRememberedUoPS;
    bool m_blnHadRetail = false;
    vb::Variant m_vntFertArray;
    double m_dblDesignHeight = 7380;

    jet::RecordsetPtr m_rsUoU, m_rsUoPS, m_rsGroups, m_rsTypes, m_rsStockType, m_rsItem, m_rsLocations, m_rsBreeds,
        m_rsNominals;
    std::shared_ptr<jet::ado::Recordset> m_rsRatings, m_rsSemenList, m_rsVAT;

    std::unique_ptr<ulvCombo> ulvcboUoU, ulvcboUoPS, ulvcboGroup, ulvcboTradNom, ulvcboVATRate, ulvcboLerapsRating,
        ulvcboBreed, ulvcboHUKIBull;
    std::unique_ptr<UlvTextBox> m_txtWrappers[18];
    std::unique_ptr<ulvCheckBox> m_chkWrappers[5];
    std::unique_ptr<ulvGrid> ulvTypeList;
    std::unique_ptr<UlvDTPicker> m_dtpAvFrom;
    std::unique_ptr<UlvCommand> m_cmdWrappers[3];
};
