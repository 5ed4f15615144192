#pragma once
// The installation's maintenance screen, opened from the login screen before
// any data set is open: a start page of large entries (data tools, program
// update, configuration and settings, server and block reporting) and one
// tab strip holding the pages of the entry chosen.  One row of buttons
// (Proceed/Save, Exit/Back/Abandon, Launch DOS, Help) serves every page.
//
// The class is split by topic: frmMaintenance.cpp (controls, opening, tabs,
// navigation, field checks), frmMaintenance_Commit.cpp (Proceed, Exit and the
// processing panel, Put Data On Server), frmMaintenance_Backup.cpp (backup
// and restore pages), frmMaintenance_Settings.cpp (report parameters, Fertex,
// general settings, Launch DOS), frmMaintenance_Comms.cpp (communications and
// synchronisation), frmMaintenance_InfDiseases.cpp, and the transfer and
// update pages in frmMaintenance_Transfer*.cpp and frmMaintenance_Update.cpp.
#include "app/backup/frmMaintenanceEntry.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class CommonDialog;
class FlexGrid;
class Frame;
class Image;
class Label;
class OptionButton;
class PictureBox;
class TabStrip;
class TextBox;
} // namespace forms
namespace jet::ado { class Recordset; }
class ulvCombo;
class ulvCheckBox;
class ulvHGrid;
class UlvTextBox;
class UlvCommand;
class CEmailPUlv;

class frmMaintenance : public forms::Form {
public:
    using AdoRs = std::shared_ptr<jet::ado::Recordset>;

    frmMaintenance();
    ~frmMaintenance() override;

    // ---- Frame -------------------------------------------------------------------
    forms::TabStrip* tabMaintainOption = nullptr;
    forms::Frame* fraInitialOptions = nullptr;
    // picInit(0) is the entry panel; picInit(1..6) the entries with their
    // pictures imginit(i) and captions lblinit(i).  Index 5 is not used.
    std::array<forms::PictureBox*, 7> picInit{};
    std::array<forms::Image*, 7> imginit{};
    std::array<forms::Label*, 7> lblinit{};
    forms::CommandButton *cmdHelp = nullptr, *cmdDOS = nullptr, *cmdAbandon = nullptr, *cmdCommit = nullptr;
    // The processing panel.
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;
    forms::Frame* fraTransStatus = nullptr;
    // While the processing panel stands, it goes for every box told or asked
    // over the page, and comes back for the work that follows.
    std::unique_ptr<forms::WhileEachBox> m_panelGoesForBoxes;
    forms::TextBox* txtTransProgress = nullptr;
    forms::CommonDialog* CD = nullptr;

    // ---- Backup ------------------------------------------------------------------
    forms::Frame* fraBackup = nullptr;
    forms::Label* lblBackUpDrives = nullptr;
    forms::ComboBox* cboBackUpDrives = nullptr;
    forms::CheckBox* chkBackupCycle = nullptr;

    // ---- Restore -----------------------------------------------------------------
    forms::Frame* fraRestore = nullptr;
    forms::Frame* fraRestoreType = nullptr;
    forms::OptionButton *optRestoreExternal = nullptr, *optRestoreInternal = nullptr;
    forms::Frame* fraRestoreInternal = nullptr;
    forms::Label *lblIntResDataSets = nullptr, *lblIntResLevel = nullptr;
    forms::ComboBox *cboIntResDataSets = nullptr, *cboIntResLevel = nullptr;
    forms::Frame* fraRestoreExternal = nullptr;
    forms::Label *lblExtResDrives = nullptr, *lblExtResLevel = nullptr, *lblExtResDataSets = nullptr;
    forms::ComboBox *cboExtResDrives = nullptr, *cboExtResLevel = nullptr, *cboExtResDataSets = nullptr;

    // ---- Transfer In / Out -------------------------------------------------------
    forms::Frame* FraTransfer = nullptr;
    forms::Frame* fraTransferType = nullptr;
    std::array<forms::OptionButton*, 2> optTransfer{};   // 0 "In", 1 "Out"
    forms::Frame* fraTransferOut = nullptr;
    forms::Label *lblTranOutDatasets = nullptr, *lblTranOutDrives = nullptr;
    forms::ComboBox *cboTranOutDatasets = nullptr, *cboTranOutDrives = nullptr;
    forms::CheckBox* chkAddOtherFiles = nullptr;
    forms::Frame* fraTransferIn = nullptr;
    forms::Label *lblTranInDrives = nullptr, *lblTranInDatasets = nullptr;
    forms::ComboBox *cboTranInDrives = nullptr, *cboTranInDatasets = nullptr;
    forms::CommandButton* cmdFind = nullptr;

    // ---- Updates -----------------------------------------------------------------
    forms::Frame* fraUpdate = nullptr;
    forms::Label *lblUpdateSource = nullptr, *lblUpdateDrive = nullptr;
    forms::ComboBox *cboUpdateSource = nullptr, *cboUpdateDrive = nullptr;

    // ---- Synchronisation / Server Location ---------------------------------------
    forms::Frame* fraSync = nullptr;
    forms::Label* lblSyncServerLoc = nullptr;
    forms::TextBox* txtSyncServerLoc = nullptr;
    forms::CommandButton* cmdSyncBrowse = nullptr;

    // ---- Comms -------------------------------------------------------------------
    forms::Frame* fraCommsOuter = nullptr;
    forms::TabStrip* TabComms = nullptr;
    forms::Frame *fraDialUp = nullptr, *fraServers = nullptr;
    forms::CheckBox *chkNoDial = nullptr, *chkOwnDialing = nullptr;
    forms::Label *lblDialPrefix = nullptr, *lblTelNo = nullptr, *lblHangupDelay = nullptr, *lblHangupMins = nullptr,
                 *lblUserName = nullptr, *lblPwd = nullptr, *lblPwdC = nullptr, *lblIncMail = nullptr,
                 *lblOutMail = nullptr, *lblServerAcc = nullptr, *lblServerPwd = nullptr, *lblServerPwdC = nullptr;
    forms::TextBox *txtDialPrefix = nullptr, *txtTelNo = nullptr, *txtHangupDelay = nullptr, *txtUserName = nullptr,
                   *txtPwd = nullptr, *txtPwdC = nullptr, *txtIncMail = nullptr, *txtOutMail = nullptr,
                   *txtServerAcc = nullptr, *txtServerPwd = nullptr, *txtServerPwdC = nullptr;
    forms::CommandButton* cmdComsReset = nullptr;

    // ---- Report Parameters -------------------------------------------------------
    forms::Frame* fraBMParams = nullptr;
    forms::Frame *fraBMGeneral = nullptr, *fraBMRanges = nullptr, *fraBMDryCow = nullptr;
    forms::Label* lblConsultVet = nullptr;
    forms::TextBox *txtVWP = nullptr, *txtServe2PD = nullptr, *txtPredictDue = nullptr, *txtDryPeriod = nullptr;
    // The seven ranges: txtRFrom(1..7), txtRTo(1..7); element 0 unused.
    std::array<forms::TextBox*, 8> txtRFrom{};
    std::array<forms::TextBox*, 8> txtRTo{};
    forms::TextBox *txtCureTherapy = nullptr, *txtPreventionTherapy = nullptr;
    std::vector<forms::Label*> lblBMParams;   // the page's fixed wording

    // ---- General (password, practice e-mail, logos) --------------------------------
    forms::Frame* fraSysPassword = nullptr;
    forms::Frame *fraPassword = nullptr, *fraPracticeEmail = nullptr, *fraPracticeLogo = nullptr,
                 *fraGroupLogo = nullptr;
    forms::Label *lblSysPassword = nullptr, *lblSysPasswordConfirm = nullptr, *lblPracticeEmailAddress = nullptr;
    forms::TextBox *txtSysPassword = nullptr, *txtSysPasswordConfirm = nullptr, *txtPracticeEmailAddress = nullptr;
    forms::PictureBox *picPracticeLogo = nullptr, *PicGroupLogo = nullptr;
    forms::CommandButton *cmdPracticeLogoBrowse = nullptr, *cmdPracticeLogoClear = nullptr,
                         *cmdGroupBrowse = nullptr, *cmdGroupClear = nullptr;

    // ---- Infectious Diseases -----------------------------------------------------
    forms::Frame* FraInfDie = nullptr;
    forms::FlexGrid* msgInfDie = nullptr;
    forms::PictureBox* PicInfDieEditFrame = nullptr;
    forms::Label *lblInfDieOrder = nullptr, *lblInfDieCode = nullptr, *lblinfDieProcess = nullptr,
                 *lblInfDieDescription = nullptr;
    forms::ComboBox* cboInfDieOrder = nullptr;
    forms::TextBox *txtInfDieCode = nullptr, *txtinfDieProcess = nullptr, *txtInfDieDescription = nullptr;
    forms::CommandButton *cmdInfDieSave = nullptr, *cmdInfDieCancel = nullptr, *cmdInfDieRemove = nullptr;

    // ---- Fertex Parameters -------------------------------------------------------
    forms::Frame* fraFertex = nullptr;
    std::vector<forms::Label*> lblFertex;
    forms::TextBox *txtFTexCItarget = nullptr, *txtFTexSCtarget = nullptr, *txtFTexFCCtarget = nullptr,
                   *txtFTexCIcost = nullptr, *txtFTexSCcost = nullptr, *txtFTexFCccost = nullptr;

    // ---- Put Data On Server ------------------------------------------------------
    forms::Frame* fraSrvPutToServer = nullptr;
    forms::Label* lblSrvPutInstruction = nullptr;
    // chkData(0) is the hidden template; 1 and up are loaded at run time.
    std::vector<forms::CheckBox*> chkData;

    // ---- Form state --------------------------------------------------------------
    frmMaintenanceLogin m_login;   // the login screen it was opened from (may be empty)
    QString m_strCurTabKey;
    bool m_blnShowStartPage = false;

    // ---- Navigation (frmMaintenance.cpp) ------------------------------------------
    void showtabs(int intIndex);
    void tabMaintainOption_Click();
    void picInit_Click(int Index);
    void BuildValidationList();
    bool ValidateUpTo(forms::Control* ctlUpTo);
    bool IsControlValid(const QString& strControlName);
    void StretchPages(double dx, double dy);
    // Selects the tab of that key (its page shows through the tab-click handler).
    void SelectTab(const QString& strKey);
    // Shows the start page.
    void ShowStartPage();
    // The benchmarking (5) or block-reporting (6) run screen over the login.
    void openRunScreen(int intMode);

    // ---- Commit, abandon, processing (frmMaintenance_Commit.cpp) -------------------
    void cmdCommit_Click();
    void cmdAbandon_Click();
    void ShowProcessingPanel(const QString& strAction);
    void HideProcessingPanel();
    void SetUpServerPutPage();
    void CommitServerPut();
    void chkData_Click(int Index);

    // ---- Backup and restore (frmMaintenance_Backup.cpp) ----------------------------
    void SetUpBackupPage();
    void SetUpRestorePage();
    void cboBackUpDrives_Change();
    void ShowRestoreSource();
    void optRestore_KeyDown(forms::OptionButton* opt, int& KeyCode);
    void cboIntResDataSets_Change();
    void cboExtResDrives_Validate(bool& Cancel);
    void cboExtResLevel_Change();
    void cboExtResLevel_GotFocus();
    void cboExtResLevel_LostFocus();
    void cboExtResDataSets_Change();
    void cboExtResDataSets_GotFocus();
    void LoadInternalLevels(const QString& strDataSetName, AdoRs& rsLevelsOut);
    void LoadExternalBackups();
    void LoadExternalBackupDataSets();
    void CommitBackup();
    void CommitInternalRestore();
    void CommitExternalRestore();
    // The folder or drive root a drive-list row stands for (ends in "\" for a folder).
    QString DestinationRoot(const AdoRs& rsDrives) const;

    // ---- Transfer out (frmMaintenance_TransferOut.cpp) -----------------------------
    void SetUpTransferPage();
    void optTransfer_Click(int Index);
    void cboTranOutDatasets_Click();
    void cboTranOutDrives_Change();
    void AttemptTransferOut();
    // Lists the data-set files matching strPattern in the program folder
    // (strDriveLetter empty) or on a drive: "Code" and "FullDescription".
    void ListDataSetFiles(AdoRs& rsOut, const QString& strDriveLetter, const QString& strPattern,
                          bool blnLongDescriptions);
    // The file-open dialog: false (both empty) when the user cancelled.
    bool PickFile(const QString& strTitle, const QString& strFilter, QString& strFileNameOut,
                  QString& strFullPathOut);

    // ---- Transfer in (frmMaintenance_TransferIn.cpp) -------------------------------
    void cboTranInDrives_Change();
    void cboTranInDrives_Validate(bool& Cancel);
    void cboTranInDatasets_GotFocus();
    void cboTranInDatasets_Change();
    void cmdFind_Click();
    void AttemptTransferIn(const QString& strFileName, const QString& strFullPath);
    void RefreshLoginDataSets();

    // ---- Transfer mail and messages (frmMaintenance_TransferMail.cpp) --------------
    bool EmailTransfer(const QString& strDataSetName, long lngDestination, const QString& strAttachment,
                       const QString& strAttachment2);
    bool EmailTransferIn();
    void RunTranInMessage();

    // ---- Updates (frmMaintenance_Update.cpp) ---------------------------------------
    void SetUpUpdatePage();
    void CommitUpdate();
    void cboUpdateDrive_Change();
    void cboUpdateSource_Change();
    void cboUpdateSource_Validate(bool& Cancel);
    void AttemptProgramUpdate(bool blnUseExistingArchive);

    // ---- Report parameters, Fertex, general, Launch DOS (frmMaintenance_Settings.cpp)
    void SetUpBMParamsPage();
    void SaveBMParams();
    // The days refused in words when their parameters cannot take them.
    void wireBMParamChecks();
    bool BMParamRefused(forms::TextBox* box, const QString& strParameter);
    bool BMParamsTakeTheirValues();
    void SetUpFertexPage();
    void SaveFertex();
    void SetUpGeneralPage();
    void SaveGeneral();
    void HandleLogo(int intLogo, bool blnClear, bool blnSaving);
    void cmdDOS_Click();
    bool IsSettingsControlValid(const QString& strControlName);

    // ---- Comms and synchronisation (frmMaintenance_Comms.cpp) ----------------------
    void SetUpCommsPage();
    void SaveComms();
    void chkNoDial_Click();
    void chkOwnDialing_Click();
    void cmdComsReset_Click();
    void SetUpSyncPage();
    void SaveSync();
    void cmdSyncBrowse_Click();
    bool IsCommsControlValid(const QString& strControlName, bool& blnKnown);
    QString CommsPlaceholder() const;

    // ---- Infectious diseases (frmMaintenance_InfDiseases.cpp) ----------------------
    void SetUpInfDiseasePage();
    long LoadInfDiseaseGrid();
    void OpenInfDiseaseEdit();
    void cboInfDieOrder_Change();
    void cmdInfDieSave_Click();
    void cmdInfDieRemove_Click();
    void cmdInfDieCancel_Click();

    // ---- Lists and objects the pages keep --------------------------------------------
    AdoRs m_rsBackupDrives;
    AdoRs m_rsRestoreDrives;
    AdoRs m_rsIntResDataSets;
    AdoRs m_rsIntResLevels;
    AdoRs m_rsExtResBackups;
    AdoRs m_rsExtResDataSets;
    AdoRs m_rsTranOutDataSets;
    AdoRs m_rsTranOutDrives;
    AdoRs m_rsTranInDrives;
    AdoRs m_rsTranInDataSets;
    AdoRs m_rsUpdateDrives;
    AdoRs m_rsUpdateProcesses;
    vb::DictionaryPtr m_dicOtherFiles;   // other files of a transfer mail, by full path
    std::unique_ptr<CEmailPUlv> m_clsEmailP;

    // Wrappers (created at load, released at unload), by control name.
    ulvCombo* Combo(const QString& strName) const;
    UlvTextBox* TextWrapper(const QString& strName) const;
    ulvCheckBox* CheckWrapper(const QString& strName) const;
    std::vector<std::pair<QString, std::unique_ptr<ulvCombo>>> m_combos;
    std::vector<std::pair<QString, std::unique_ptr<UlvTextBox>>> m_texts;
    std::vector<std::pair<QString, std::unique_ptr<UlvCommand>>> m_commands;
    std::vector<std::pair<QString, std::unique_ptr<ulvCheckBox>>> m_checks;
    std::unique_ptr<ulvHGrid> m_gridInfDie;

    // Logos of the General page: changed / cleared since the page opened.
    std::array<bool, 2> m_blnLogoChanged{};
    std::array<bool, 2> m_blnLogoCleared{};

private:
    void buildControls();
    void buildStartPage();
    void buildBackupRestorePages();
    void buildTransferUpdatePages();
    void buildSettingsPages();
    void buildCommsPages();
    void buildInfDiseasePage();
    void wrapControls();
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_KeyDown(int& KeyCode, int Shift);
    void ReleaseAll();
};
