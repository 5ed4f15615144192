#pragma once
// The options editor of the open data set: one page of the Control row's
// settings and named parameters at a time, chosen by the three-letter set-up
// type at the head of the option text; the rest of the text names the option
// that takes the focus.
//
// The class is split by topic: frmProgramOptions.cpp (controls, opening,
// window size, title and first focus, busy panel, keys, unload),
// frmProgramOptions_Pages.cpp (the loading of every page),
// frmProgramOptions_Validation.cpp (the focus-order checks and the eight
// produce-store check rows), frmProgramOptions_Commit.cpp (Commit: the
// data-set pages, the module pages, the nominal-account counts),
// frmProgramOptions_Rules.cpp (single-field rules, controls that follow
// each other, the count boxes' arrows) and frmProgramOptions_Payroll.cpp
// (the payroll, market and abattoir, and milk-recording pages).
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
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
class OptionButton;
class RichTextBox;
class TextBox;
class UpDown;
} // namespace forms
namespace jet::ado { class Recordset; }
class CAniHandling;

class frmProgramOptions : public forms::Form {
public:
    using AdoRs = std::shared_ptr<jet::ado::Recordset>;

    frmProgramOptions();
    ~frmProgramOptions() override;

    // ---- Opening: the set-up type in the first three characters, then the
    // focus key.  blnPRSetUp is not read.  An unknown type raises 88001.
    bool frmProgramOptionsSetUpParams(const QString& strOptSet, bool blnPRSetUp = false);
    // The window size of a page: "L", "M", "S" or "XL" and an extra height in
    // twips; another code raises 43255.
    void SizeForm(const QString& strSize, double dblExtra);
    void ShowBusyPanel(const QString& strMessage, bool blnShowContinue);
    void HideBusyPanel();

    QString SetUpType() const { return m_setUpType; }
    QString FocusKey() const { return m_focusKey; }
    QString PageTitle() const { return m_pageTitle; }
    // True when the nominal-count page could not take the Control lock and
    // the form unloaded itself during the opening.
    bool UnloadedItself() const { return m_unloadedItself; }

    // The fertility page's day boxes with the parameters they set, for the
    // page shown (cattle or sheep).
    std::vector<std::pair<forms::TextBox*, QString>> FertilityBoxes() const;
    // The name a number box's refusals give it.
    QString NumberBoxName(forms::TextBox* box) const;

    // ---- Focus-order checks (frmProgramOptions_Validation.cpp)
    bool ValidatePrecedingControls(forms::Control* ctl);
    void BuildValidationList();
    bool ValidateControl(const QString& strName);
    // On show (its page is the page in use) and enabled, up to the form.
    bool OnShow(forms::Control* c) const;

    // ---- Produce-store check rows
    void RefreshCheckRows(bool blnKeepTypes, bool blnClear, bool blnForce);
    QString BuildPSWCDef();
    const QStringList& CheckArray() const { return m_checks; }

    // ---- Buttons
    void cmdCommit_Click();
    void cmdAbandon_Click();
    void cmdContinue_Click();

    // ---- Pages and their controls ------------------------------------------
    forms::CommandButton *cmdCommit = nullptr, *cmdAbandon = nullptr, *cmdHelp = nullptr, *cmdPrint = nullptr,
                         *cmdDelete = nullptr;

    // Data-set detail (DAD)
    forms::Frame* fraDataSetDetail = nullptr;
    forms::TextBox *txtDSN = nullptr, *txtCFFullName = nullptr, *txtCFBusinessName = nullptr;
    forms::DTPicker* dtpSignOn = nullptr;
    forms::CheckBox *chkCFArchive = nullptr, *chkTempArchive = nullptr;
    forms::Label* lblInfo52 = nullptr;   // lblInfo(52) "Archive Data"

    // Data-set parameters (DAP)
    forms::Frame* fraGenParams = nullptr;
    forms::TextBox *txtCurSymbol = nullptr, *txtDP = nullptr;
    forms::CheckBox *chkMain = nullptr, *chkEmpBirthday = nullptr, *chkAutoDep = nullptr, *chkStats = nullptr,
                    *chkVAT = nullptr, *chkDCs = nullptr, *chkAniMAFF = nullptr, *chkHectares = nullptr,
                    *chkMonths = nullptr, *chkJobView = nullptr;
    forms::ComboBox* cboLoginMethod = nullptr;

    // Field parameters (FMP)
    forms::Frame* fraFMParams = nullptr;
    forms::CheckBox *chkRB209 = nullptr, *chkLERAPS = nullptr;

    // Cattle and sheep parameters (BMP, SMP)
    forms::Frame *fraBMParams = nullptr, *fraDryCowTherapy = nullptr, *fraFertGeneral = nullptr,
                 *fraFertReportDefaults = nullptr;
    forms::TextBox *txtCureTherapy = nullptr, *txtPreventionTherapy = nullptr, *txtVWP = nullptr,
                   *txtServe2PD = nullptr, *txtPredictDue = nullptr, *txtDryPeriod = nullptr;
    forms::Label *lblServe2PD = nullptr, *lblDryPeriod = nullptr, *lblDryPeriodDays = nullptr;
    // Rows 1..7 of the report defaults (element 0 unused).
    std::array<forms::TextBox*, 8> txtRFrom{}, txtRTo{};
    std::array<forms::Label*, 8> lblRTitle{}, lblREvent{}, lblRMiddle{}, lblRClosing{};

    // Accounts parameters (ACP)
    forms::Frame* fraACCParams = nullptr;
    forms::ComboBox *cboDepNom = nullptr, *dbcboDefPay = nullptr;
    forms::CheckBox *chkCalcMonthly = nullptr, *chkVatSplit = nullptr, *chkVATOnLine = nullptr, *chkClockInv = nullptr,
                    *chkClockChq = nullptr;
    forms::DTPicker *dtpCFLastYE = nullptr, *dtpCFThisYE = nullptr;
    forms::OptionButton *optVatMonthly = nullptr, *optVATQuarterly = nullptr, *optVATOnInvoice = nullptr,
                        *optVATonPayment = nullptr;
    forms::TextBox *txtNextSalesNo = nullptr, *txtNextGoodsNo = nullptr, *txtNextOrderNo = nullptr,
                   *txtNextQuoteNo = nullptr, *txtCreditPrefix = nullptr, *txtNextCreditNo = nullptr,
                   *txtDefPayPeriod = nullptr;
    forms::UpDown* updDefPayPeriod = nullptr;
    forms::Frame* fraDataControls = nullptr;

    // Nominal-account counts (ACN), by key 1..9 (element 0 unused)
    forms::Frame *fraNoNominals = nullptr, *fraMainNominals = nullptr, *fraManAccounts = nullptr,
                 *fraPayAccounts = nullptr;
    std::array<forms::TextBox*, 10> txtCount{};
    std::array<forms::UpDown*, 10> updCount{};
    forms::TextBox *txtStocks = nullptr, *txtExpenses = nullptr, *txtRevenues = nullptr, *txtAssets = nullptr,
                   *txtBanks = nullptr, *txtCash = nullptr, *txtLiabilities = nullptr, *txtCentres = nullptr,
                   *txtGroups = nullptr;

    // Produce-store weekly checks (PSC), rows 1..8 (element 0 unused)
    forms::Frame* fraPSWCParams = nullptr;
    std::array<forms::TextBox*, 9> txtCheckName{};
    std::array<forms::ComboBox*, 9> cboType{}, cboDP{};

    // Contractor (CDP)
    forms::Frame* fraCDParams = nullptr;
    forms::CheckBox *chkCDJobView = nullptr, *chkCDSortJobLinesAlpha = nullptr;
    forms::ComboBox* cboCDPayNom = nullptr;
    forms::RichTextBox* rtbNotes = nullptr;

    // Order processing (SOP)
    forms::Frame* fraSOPParams = nullptr;
    forms::TextBox *txtSOPName = nullptr, *txtSoPDelNoteQ = nullptr;
    forms::ComboBox* cboSOPRunDay = nullptr;
    forms::CheckBox *chkSOPAnyDay = nullptr, *chkSoPRounds = nullptr, *chkSOPBatchNo = nullptr;

    // Parlour links (BPL)
    forms::Frame* fraParlourLinksParams = nullptr;
    forms::CheckBox *chkParlourSame = nullptr, *chkSendYoungstock = nullptr, *chkOrvexMaster = nullptr;

    // Busy panel
    forms::Frame* fraIntro = nullptr;
    forms::RichTextBox* rtbMessage = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::CommandButton* cmdContinue = nullptr;

    // Payroll (shown by no set-up type)
    forms::Frame* fraPRParams = nullptr;
    forms::ComboBox *cboPRAccLinkMode = nullptr, *cboPRLNICSNom = nullptr, *cboPRLPAYENom = nullptr,
                    *cboPRENom = nullptr, *cboPRMNom = nullptr, *cboPRPNom = nullptr,
                    *cboPRPensionDeductPoint = nullptr, *cboPRHighNote = nullptr, *cboIncentiveNom = nullptr;
    forms::DTPicker* dtpPRLastYE = nullptr;
    forms::Label* lblPRLYEDay = nullptr;
    forms::TextBox *txtPRECON = nullptr, *txtPRSCON = nullptr, *txtPRNoCopies = nullptr, *txtPRPAYERef = nullptr;
    forms::CheckBox *chkPRSmall = nullptr, *chkPRSVR = nullptr, *chkPRPrnTSheet = nullptr,
                    *chkPRIncentiveRcd = nullptr;

    // Market and abattoir (shown by no set-up type)
    forms::Frame *fraMMGenParams = nullptr, *fraMMDataSettings = nullptr;
    forms::CheckBox *chkMMSysMovements = nullptr, *chkMMMonths = nullptr, *chkArrivalTime = nullptr,
                    *chkKillTime = nullptr;
    forms::OptionButton *optMMBusTypeM = nullptr, *optMMBusTypeA = nullptr, *optMMVInText = nullptr,
                        *optMMVInCombo = nullptr;
    forms::Label *lbl_for_optMMBusTypeM = nullptr, *lbl_for_optMMBusTypeA = nullptr,
                 *lbl_for_optMMVInText = nullptr, *lbl_for_optMMVInCombo = nullptr;
    forms::TextBox *txtNoCopies = nullptr, *txtMKillDays = nullptr, *txtCutOffAge = nullptr,
                   *txtCutOffLabel = nullptr, *txtSampleAge = nullptr, *txtSSampleAgeAfter = nullptr,
                   *txtDecRqdAgeBelow = nullptr;
    forms::DTPicker* dtpOldestAnimal = nullptr;

    // Milk-recording defaults (shown by no set-up type)
    forms::Frame* fraMRecDefault = nullptr;
    forms::ComboBox* cboNoRecs = nullptr;
    forms::CheckBox *chkFatProtein = nullptr, *chkLactose = nullptr, *chkCellCounts = nullptr,
                    *chkSampleID = nullptr;

    // Every page frame, in the order the opening hides them.
    std::vector<forms::Frame*> PageFrames() const;

    // ---- Lists behind the combos (read by the tests)
    AdoRs m_rsLoginMethods, m_rsBankNominals, m_rsCDBankNominals, m_rsWeekdays, m_rsNoRecs, m_rsPRLinkModes,
        m_rsPRHighNotes, m_rsPRDeductPoints;
    jet::RecordsetPtr m_rsDepNominals;
    std::array<jet::RecordsetPtr, 6> m_rsPRNominals{};   // NICs, PAYE, expense, cost, pay, incentive

    // ---- Nominal-count state
    std::array<int, 10> m_countAtOpening{};
    std::array<int, 10> m_countMax{};
    bool m_nominalCommitted = false;

private:
    friend struct frmProgramOptionsBuilder;
    // Pages (frmProgramOptions_Pages.cpp)
    void LoadDataSetDetail();
    void LoadDataSetParameters();
    void LoadFieldParameters();
    void LoadFertilityParameters(bool blnSheep);
    void LoadAccountsParameters();
    bool LoadNominalCounts();
    void LoadStoreChecks();
    void LoadContractorParameters();
    void LoadOrderProcessing();
    void LoadParlourLinks();
    void PlacePage(forms::Frame* page);
    void SetFirstFocus();
    forms::Control* ControlOfFocusKey(const QString& key) const;

    // Commit (frmProgramOptions_Commit.cpp)
    void CommitTransactional();
    void CommitLockOnly();
    void CommitNominalCounts();
    bool WriteDataSetDetail(bool& blnWorkingDateChanged, bool& blnBusinessNameFailed, bool& blnEnded);
    void WriteDataSetParameters();
    void WriteAccountsParameters(bool& blnDepreciationChanged);
    void WriteContractor();
    void WriteOrderProcessing();
    void WriteParlourLinks();
    void WriteFieldParameters();
    void WriteMilkRecordingDefaults();
    QString ViewModesText() const;
    void ReleaseAll();

    // Field rules and dependants (frmProgramOptions_Rules.cpp)
    void WireRules();
    bool FieldRuleRefuses(forms::Control* c);
    bool CheckDataSetCode();
    // What stops a data-set code: empty when it may be used.
    QString DataSetCodeProblem(const QString& code) const;
    void chkMain_Click();
    void CountBox_Change(int key);
    void CountUpDown_Change(int key);
    void CountBox_Validate(int key, bool& Cancel);
    void PayPeriodStep(bool up);
    // A fertility day box's check, told in words; false for any other box.
    bool FertilityBoxRefuses(forms::TextBox* box);
    // Every number box of the page checked before a commit: the first that
    // refuses takes the focus (its words said) and the commit stops.
    bool NumberBoxesTakeTheirValues();

    // Payroll, market and milk-recording pages (frmProgramOptions_Payroll.cpp)
    void WireOtherPages();
    void PRAccLinkMode_Changed();
    void MMBusinessType(bool abattoir);

    void WireFocusPass(forms::Control* c);

    QString m_setUpType, m_focusKey, m_pageTitle;
    QString m_loadedDataSetCode, m_loadedBusinessName, m_loadedLoginMethod, m_loadedDepNom;
    QStringList m_checks;   // 24 texts
    std::array<QString, 9> m_rememberedName, m_rememberedType, m_rememberedDP;
    bool m_unloadedItself = false;
    bool m_lockHeldForCounts = false;
    bool m_typedCount = false;
    std::array<bool, 10> m_atMax{}, m_atMin{};
    std::array<bool, 10> m_countChangedThisStep{};
    // A count typed outside its range: the bound its arrows take instead (-1 none).
    std::array<int, 10> m_pendingCountBound{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool m_refillRunning = false;
    std::vector<forms::Frame*> m_pagesUnderBusyPanel;
    bool m_focusPassRunning = false;
    forms::Control* m_refusedField = nullptr;
    std::shared_ptr<CAniHandling> m_aniHandling;

    // Wrappers
    UlvCommand m_wCommit, m_wAbandon, m_wHelp, m_wPrint, m_wDelete, m_wContinue;
    std::map<forms::Control*, std::unique_ptr<UlvTextBox>> m_wText;
    std::map<forms::Control*, std::unique_ptr<ulvCheckBox>> m_wCheck;
    std::map<forms::Control*, std::unique_ptr<ulvCombo>> m_wCombo;
    std::map<forms::Control*, std::unique_ptr<UlvDTPicker>> m_wDate;
    UlvTextBox& wrapText(forms::TextBox* box, const QString& use = QString());
    ulvCheckBox& wrapCheck(forms::CheckBox* box);
    ulvCombo& wrapCombo(forms::ComboBox* box);
    UlvDTPicker& wrapDate(forms::DTPicker* picker);
};
