#pragma once
// The recording load screen: brings one outside file into the open data set
// with progress shown while it runs.  A recording disk (a CDL export program
// on a cattle enterprise's medium) or a sheep flock disk is found on a
// removable drive or chosen with Find File and placed in the spool folder;
// the other modes hand the import engine its file kind at once.
#include "platform/forms/Form.h"

#include <QString>

#include <memory>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class ProgressBar;
class RichTextBox;
} // namespace forms
namespace jet::ado { class Recordset; }
class CImportFile;
class CProgressBar;
class CShowProgress;
class UlvCommand;
class ulvCheckBox;
class ulvCombo;

class frmNMRLoad : public forms::Form {
public:
    // The load modes, chosen by the set-up.
    enum class Mode {
        None, SheepFlockDisk, CTSDirect, BCMS, NIHerdList, Orvex, Interherd, Westfalia, GenericFile, CDL, EDIDAP,
        RecordingsFile, Lely, BreedPlan, GenericAnimal, UsageCsvMerge, RecordingDisk
    };

    frmNMRLoad();
    ~frmNMRLoad() override;

    // Chooses the load mode; called before the screen is shown.
    // blnAddNMRRecordings and blnExcludeBCMSCalvings are kept for callers and
    // change nothing here.
    void frmNMRLoadSetUpParams(const QString& strEnterprise, bool blnLoadPrevLacts, bool blnAddNMRRecordings,
                               bool blnBCMSLoad, bool blnNIHerdLoad, bool blnOrvexLoad, bool blnInterherdLoad,
                               bool blnInterherdOZRILoad, bool blnExcludeBCMSCalvings, bool blnWestfaliaLoad,
                               bool blnGenericFileImport, bool blnCDLFile, bool blnEDIDAPFile, bool blnRecordingsFile,
                               bool blnFromCTSDirect, bool blnLimitedLoad, bool blnLelyLoad, bool blnBreedPlanLoad,
                               bool blnGenericAnimalLoad, bool blnUsageCSVMergeLoad);

    Mode LoadMode() const { return m_mode; }
    bool StartsAtOnce() const { return m_startAtOnce; }
    // The import engine of the screen (for the run's options).
    CImportFile* ImportEngine() const { return m_CImport.get(); }

    // The buttons' work, as a click runs it.
    void Proceed();
    void FindFile();
    void Abandon();

    forms::CommandButton *cmdProceed = nullptr, *cmdFindFile = nullptr, *cmdAbandon = nullptr;
    forms::CommonDialog* CD = nullptr;
    forms::Frame* fraNMR = nullptr;
    forms::RichTextBox* rtbNMR = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::ProgressBar* ProgressBar1 = nullptr;
    forms::Frame* fraRecordings = nullptr;
    forms::Label* lblRecordingFile = nullptr;
    forms::ComboBox* cboRecordingFile = nullptr;
    forms::CheckBox *chkPrevLacts = nullptr, *chkBulkTank = nullptr;
    forms::Label* lblBulkTank = nullptr;

private:
    void showBusy(const QString& strText);
    void showLoading();
    void enableButtons(bool v);
    void alignRecordingFile();
    void checkBoxesClicked(bool prevLactsClicked);
    void wireImportEvents();
    void startRun();
    void endRun(bool keepOpen);
    // One dispatch of Proceed on the current mode; True keeps the screen open.
    bool dispatch();
    bool recordingDisk(int intSearchMode, bool blnReport, bool& placedCdl);
    void setRecordingOptions();
    void progressStart(long lngMax, const QString& strText);
    void progressUpdate(long lngValue, const QString& strText);

    std::unique_ptr<UlvCommand> m_cmdProceed, m_cmdFindFile, m_cmdAbandon;
    std::unique_ptr<ulvCheckBox> m_chkPrevLacts, m_chkBulkTank;
    std::unique_ptr<ulvCombo> m_cboRecordingFile;
    std::unique_ptr<CImportFile> m_CImport;
    std::unique_ptr<CShowProgress> clsShowProg;
    std::unique_ptr<CProgressBar> m_progress;
    std::shared_ptr<jet::ado::Recordset> m_rsRecordingFiles;

    QString m_strEnterprise;
    Mode m_mode = Mode::None;
    bool m_blnRecordingsFile = false;   // the recordings file mode was chosen
    bool m_blnLoadPrevLacts = false;
    bool m_blnLimitedLoad = false;
    bool m_blnOZRI = false;
    bool m_startAtOnce = false;
    QString m_strImportPath;
    QString m_strSavedLoadSourceName;
};
