/*
 * Runs one import from start to finish behind a small fixed dialog. The caller picks the kind of
 * load through frmNMRLoadSetUpParams, which turns its flags into a single m_mode; the run then
 * starts from Activate, or waits for Proceed or Find File when the user must first choose a file
 * type or insert a disk. Proceed brackets dispatch between startRun and endRun, and dispatch
 * prepares the CImportFile object for the mode and lets it do the import, while its events feed
 * the progress bar and text. The helpers' bool result means "keep the form open for another try";
 * false closes it. The import object and the control wrappers live from Load to Unload, the
 * progress objects for one run.
 */
#include "app/imports/dialogs/frmNMRLoad.h"

#include "app/Globals.h"
#include "app/animals/rules/HerdNumbers.h"
#include "app/imports/driver/CImportFile.h"
#include "app/imports/loaders/SheepFlockLoad.h"
#include "app/links/milkrecording/RecordingDisk.h"
#include "app/records/Data_Handling.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/CProgressBar.h"
#include "app/ui/CShowProgress.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

const QString kInsertMedia =
    QStringLiteral("Please insert/attach recording data media to PC and click 'Proceed' or select 'Find File'.");

QString programFolder() { return os::toOriginal(ulvshared::AppPath()); }

// The full name in the spool folder of what the unpacking placed (a bare
// name, or already a full name).
QString spoolFullName(const QString& strPlaced)
{
    // The colon test takes a drive-letter name such as "D:\X.DAT" as full whatever isAbsolutePath
    // makes of it; the size test keeps at(1) off an empty or one-letter name. A bare "X.DAT" falls
    // through and becomes the program folder plus "\SPOOL\X.DAT".
    if (os::isAbsolutePath(strPlaced) || (strPlaced.size() > 1 && strPlaced.at(1) == QLatin1Char(':')))
        return strPlaced;
    return programFolder() + QStringLiteral("\\SPOOL\\") + strPlaced;
}

} // namespace

// Builds the controls and hooks up the handlers; nothing here depends on the kind of load. The
// wrappers and the import object are made later, in the Load handler, so the click handlers that
// use them need a loaded form.
frmNMRLoad::frmNMRLoad() : forms::Form(QStringLiteral("frmNMRLoad"))
{
    BorderStyle(forms::vbFixedDialog);
    ScaleWidth(6240);
    ScaleHeight(3180);
    StartUpPosition(forms::vbStartUpOwner);
    KeyPreview(true);

    CD = Add<forms::CommonDialog>(QStringLiteral("CD"));

    fraNMR = Add<forms::Frame>(QStringLiteral("fraNMR"));
    fraNMR->Move(120, 60, 6000, 2400);
    rtbNMR = Add<forms::RichTextBox>(QStringLiteral("rtbNMR"), fraNMR);
    rtbNMR->Move(120, 240, 4920, 1320);
    rtbNMR->Locked(true);
    aniPie = Add<forms::Animation>(QStringLiteral("aniPie"), fraNMR);
    aniPie->Move(5220, 480, 600, 600);
    ProgressBar1 = Add<forms::ProgressBar>(QStringLiteral("ProgressBar1"), fraNMR);
    ProgressBar1->Move(120, 1800, 5760, 330);
    // Stays hidden until showLoading, so the screen that waits for a disk has no empty bar on it.
    ProgressBar1->Visible(false);

    fraRecordings = Add<forms::Frame>(QStringLiteral("fraRecordings"));
    // Takes exactly the place of fraNMR: the two frames are alternatives, and whoever shows one
    // hides the other.
    fraRecordings->Move(120, 60, 6000, 2400);
    fraRecordings->Visible(false);
    lblRecordingFile = Add<forms::Label>(QStringLiteral("lblRecordingFile"), fraRecordings);
    lblRecordingFile->Caption(QStringLiteral("Recording File Type"));
    lblRecordingFile->Move(240, 420, 1920, 255);
    cboRecordingFile = Add<forms::ComboBox>(QStringLiteral("cboRecordingFile"), fraRecordings);
    cboRecordingFile->Move(2280, 360, 2520, 315);
    chkPrevLacts = Add<forms::CheckBox>(QStringLiteral("chkPrevLacts"), fraRecordings);
    chkPrevLacts->Caption(QStringLiteral("Load All Previous Recordings"));
    chkPrevLacts->Move(240, 900, 4560, 255);
    chkBulkTank = Add<forms::CheckBox>(QStringLiteral("chkBulkTank"), fraRecordings);
    chkBulkTank->Caption(QStringLiteral("Load Bulk Tank Recording(s)"));
    chkBulkTank->Move(240, 1260, 4560, 255);
    lblBulkTank = Add<forms::Label>(QStringLiteral("lblBulkTank"), fraRecordings);
    lblBulkTank->Caption(QStringLiteral("Recording will be on the date of the last animal recording..."));
    lblBulkTank->ForeColor(forms::vbRed);
    lblBulkTank->Move(240, 1680, 5520, 255);
    lblBulkTank->Visible(false);

    cmdProceed = Add<forms::CommandButton>(QStringLiteral("cmdProceed"));
    cmdProceed->Caption(QStringLiteral("&Proceed"));
    cmdProceed->Move(2400, 2640, 1140, 405);
    cmdFindFile = Add<forms::CommandButton>(QStringLiteral("cmdFindFile"));
    cmdFindFile->Caption(QStringLiteral("&Find File"));
    cmdFindFile->Move(3690, 2640, 1140, 405);
    cmdAbandon = Add<forms::CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Leaves(true);   // leaves without saving, past anything refused
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(4980, 2640, 1140, 405);

    cmdProceed->Click = [this] { Proceed(); };
    cmdFindFile->Click = [this] { FindFile(); };
    cmdAbandon->Click = [this] { Abandon(); };
    cboRecordingFile->Change = [this] { alignRecordingFile(); };
    cboRecordingFile->Click = [this] { alignRecordingFile(); };
    // Refuses to let the user leave the box with text that matches no row of the list. Without a
    // list the test fails as well, so the entry is refused then too.
    cboRecordingFile->Validate = [this](bool& Cancel) {
        if (m_rsRecordingFiles &&
            xavora::DAO_ADO->AlignADORS(m_rsRecordingFiles, cboRecordingFile->Text(), QStringLiteral("FullDescription")))
            return;
        Cancel = true;
        forms::Beep();
    };
    chkPrevLacts->Click = [this] { checkBoxesClicked(true); };
    chkBulkTank->Click = [this] { checkBoxesClicked(false); };

    // Everything made here is released in the Unload handler, so the two must be kept in step. The
    // import object has to exist before wireImportEvents, which dereferences it.
    Load = [this] {
        m_cmdAbandon = std::make_unique<UlvCommand>();
        m_cmdAbandon->Client(cmdAbandon);
        m_cmdFindFile = std::make_unique<UlvCommand>();
        m_cmdFindFile->Client(cmdFindFile);
        m_cmdProceed = std::make_unique<UlvCommand>();
        m_cmdProceed->Client(cmdProceed);
        m_CImport = std::make_unique<CImportFile>();
        m_CImport->Owner(this);
        wireImportEvents();
        m_chkPrevLacts = std::make_unique<ulvCheckBox>();
        m_chkPrevLacts->Client(chkPrevLacts);
        m_chkBulkTank = std::make_unique<ulvCheckBox>();
        m_chkBulkTank->Client(chkBulkTank);
        m_cboRecordingFile = std::make_unique<ulvCombo>();
        m_cboRecordingFile->Client(cboRecordingFile);
    };
    Activate = [this] {
        xavora::g->strLastForm = Name();
        // The flag is cleared before Proceed runs, not after: a second activation while the import
        // is still going would otherwise start it again. In the modes that wait for the user the
        // flag is false and activation does no more than note the form's name.
        if (!m_startAtOnce) return;
        m_startAtOnce = false;
        Proceed();
    };
    KeyDown = [this](int& KeyCode, int /*Shift*/) {
        // Escape closes the form only while the file type choice is showing. Proceed hides that
        // frame before it starts the run, so the key cannot unload the form, and with it the
        // import object, in the middle of an import.
        if (fraRecordings->Visible() && xavora::pf->DoEscapeOrNot(static_cast<std::int16_t>(KeyCode), ActiveControl()))
            forms::Unload(*this);
    };
    QueryUnload = [](int& Cancel, int UnloadMode) {
        // The close box is no way out: the screen closes itself or is abandoned.
        if (UnloadMode == forms::vbFormControlMenu) Cancel = 1;
    };
    Unload = [this](int& /*Cancel*/) {
        // Only the sheep disk load saves the earlier source name, so for the other loads this is
        // empty and the name set for them stays in the global after the form has gone.
        if (!m_strSavedLoadSourceName.isEmpty()) xavora::g_strLoadSourceName = m_strSavedLoadSourceName;
        m_CImport.reset();
        m_cmdAbandon.reset();
        m_cmdFindFile.reset();
        m_cmdProceed.reset();
        m_chkPrevLacts.reset();
        m_chkBulkTank.reset();
        m_cboRecordingFile.reset();
        if (xavora::DAO_ADO && xavora::DAO_ADO->RSADOExistsNew(m_rsRecordingFiles)) m_rsRecordingFiles->Close();
        m_rsRecordingFiles.reset();
    };
}

// Defined here, where the headers of the owned classes are included, because unique_ptr needs the
// complete type to delete what it holds.
frmNMRLoad::~frmNMRLoad() = default;

// Turns the flags into one mode. The tests run in order and the first that holds wins, so if a
// caller sets two flags the earlier branch decides; with none set the load is a recording disk.
// The mode then settles the source name, whether Find File is offered, and whether the run starts
// by itself.
void frmNMRLoad::frmNMRLoadSetUpParams(const QString& strEnterprise, bool blnLoadPrevLacts, bool /*blnAddNMRRecordings*/,
                                       bool blnBCMSLoad, bool blnNIHerdLoad, bool blnOrvexLoad, bool blnInterherdLoad,
                                       bool blnInterherdOZRILoad, bool /*blnExcludeBCMSCalvings*/,
                                       bool blnWestfaliaLoad, bool blnGenericFileImport, bool blnCDLFile,
                                       bool blnEDIDAPFile, bool blnRecordingsFile, bool blnFromCTSDirect,
                                       bool blnLimitedLoad, bool blnLelyLoad, bool blnBreedPlanLoad,
                                       bool blnGenericAnimalLoad, bool blnUsageCSVMergeLoad)
{
    // The wrappers used further down, such as m_cmdFindFile, are created by the Load handler, so
    // the form must be loaded before anything else is set.
    if (!Loaded()) forms::Load(*this);
    m_mode = Mode::None;
    m_blnRecordingsFile = false;
    m_blnOZRI = false;
    m_startAtOnce = false;
    QString name;
    bool findFile = false;
    // An enterprise starting with S is sheep and is settled by the first two branches, whatever
    // the other flags say, unless the usage merge flag is set; then it goes through the same chain
    // as cattle.
    const bool sheep = strEnterprise.startsWith(QLatin1Char('S'));
    if (sheep && !blnUsageCSVMergeLoad && blnGenericFileImport) {
        m_mode = Mode::GenericFile;
        name = QStringLiteral("Generic File Import");
    } else if (sheep && !blnUsageCSVMergeLoad) {
        m_mode = Mode::SheepFlockDisk;
        // Kept so that Unload can put the global name back; it has to be read before the new name
        // is written to it below.
        m_strSavedLoadSourceName = xavora::g_strLoadSourceName;
        name = QStringLiteral("Sheep Flock Disk");
        findFile = true;
    } else if (blnBCMSLoad && blnFromCTSDirect) {
        // The direct flag counts only together with blnBCMSLoad, and this test must stay ahead of
        // the plain one, which would otherwise take both cases.
        m_mode = Mode::CTSDirect;
        name = QStringLiteral("CTS Direct");
    } else if (blnBCMSLoad) {
        m_mode = Mode::BCMS;
        name = QStringLiteral("BCMS File");
    } else if (blnNIHerdLoad) {
        m_mode = Mode::NIHerdList;
        name = QStringLiteral("NI Herd List File");
    } else if (blnOrvexLoad) {
        m_mode = Mode::Orvex;
        name = QStringLiteral("Orvex File");
    } else if (blnInterherdLoad) {
        m_mode = Mode::Interherd;
        m_blnOZRI = blnInterherdOZRILoad;
        name = QStringLiteral("Interherd File");
    } else if (blnWestfaliaLoad) {
        m_mode = Mode::Westfalia;
        name = QStringLiteral("Westfalia File");
    } else if (blnGenericFileImport) {
        m_mode = Mode::GenericFile;
        name = QStringLiteral("Generic File Import");
    } else if (blnCDLFile) {
        m_mode = Mode::CDL;
        name = QStringLiteral("CDL File");
    } else if (blnEDIDAPFile) {
        m_mode = Mode::EDIDAP;
        name = QStringLiteral("EDI-DAP File");
    } else if (blnRecordingsFile) {
        m_mode = Mode::RecordingsFile;
        m_blnRecordingsFile = true;
        name = QStringLiteral("Recordings File");
    } else if (blnLelyLoad) {
        m_mode = Mode::Lely;
        name = QStringLiteral("Lely File");
    } else if (blnBreedPlanLoad) {
        m_mode = Mode::BreedPlan;
        name = QStringLiteral("Breed Plan File");
    } else if (blnGenericAnimalLoad) {
        m_mode = Mode::GenericAnimal;
        name = QStringLiteral("Generic Animal File");
    } else if (blnUsageCSVMergeLoad) {
        m_mode = Mode::UsageCsvMerge;
        name = QStringLiteral("Usage Merge CSV File");
    } else {
        m_mode = Mode::RecordingDisk;
        name = QStringLiteral("Recording Disk");
        findFile = true;
    }
    // The name is shared with the rest of the program and is read again for the window title, the
    // busy text and the "Reading ..." messages. "Generic File Import", for one, gives the title
    // text "Generic File Import Load".
    xavora::g_strLoadSourceName = name;
    m_cmdFindFile->Enabled(findFile);
    m_blnLimitedLoad = blnLimitedLoad;
    Caption(xavora::pf->SetTitle(xavora::g_strLoadSourceName + QStringLiteral(" Load")));
    m_strEnterprise = strEnterprise;
    m_blnLoadPrevLacts = blnLoadPrevLacts;

    // Three ways on from here: the file type choice is shown, the user is asked for a disk, or the
    // import is left to start on activation.
    if (m_mode == Mode::RecordingsFile) {
        // The one-letter codes are what alignRecordingFile and Proceed test; the descriptions are
        // what the combo shows and what its text is matched against. A new row needs a code that
        // Proceed maps to a mode.
        m_rsRecordingFiles = VarSet::NewInMemoryList(
            {{"Code", jet::ado::adVarChar, 1}, {"FullDescription", jet::ado::adVarChar, 11}});
        const char* rows[][2] = {{"C", "CDL"}, {"E", "EDI-DAP"}, {"I", "Interherd"}, {"T", "Lely"}};
        for (const auto& r : rows)
            VarSet::AddListRow(*m_rsRecordingFiles, {QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});
        m_cboRecordingFile->ListField(QStringLiteral("FullDescription"));
        m_cboRecordingFile->ADORecordset(m_rsRecordingFiles);
        m_cboRecordingFile->Enabled(m_rsRecordingFiles->RecordCount() != 1);
        cboRecordingFile->Text(m_rsRecordingFiles->Fields(QStringLiteral("FullDescription")).Value().ToString().trimmed());
        chkPrevLacts->Value(0);
        // Called directly so that the bulk tank caption and the red note agree with the boxes just
        // cleared: the caption becomes "Load Last Bulk Tank Recording" and the note is hidden.
        checkBoxesClicked(true);
        chkBulkTank->Value(0);
        checkBoxesClicked(false);
        // Comes after the text is set, because it is that text which decides whether the boxes and
        // Proceed are enabled.
        alignRecordingFile();
        fraNMR->Visible(false);
        fraRecordings->Visible(true);
    } else if (m_mode == Mode::RecordingDisk || m_mode == Mode::SheepFlockDisk) {
        showBusy(kInsertMedia);
    } else {
        // The import is not run from here: Activate starts it, once the caller has finished
        // setting up and the form comes up.
        m_startAtOnce = true;
    }
}

void frmNMRLoad::showBusy(const QString& strText)
{
    Data_Handling::ShowBusyAnimation(fraNMR, rtbNMR, aniPie, strText);
}

void frmNMRLoad::showLoading()
{
    showBusy(xavora::g_strLoadSourceName + QStringLiteral(" Load"));
    ProgressBar1->Visible(true);
}

// The wrappers are null before Load and after Unload, hence the tests.
void frmNMRLoad::enableButtons(bool v)
{
    if (m_cmdProceed) m_cmdProceed->Enabled(v);
    if (m_cmdFindFile) m_cmdFindFile->Enabled(v);
    if (m_cmdAbandon) m_cmdAbandon->Enabled(v);
}

// Brings the options into line with the file type in the combo. The row found by AlignADORS
// becomes the current one, and its Code is read here and again by Proceed. Text that matches
// nothing clears and disables both boxes and Proceed, so no run can start from an unknown type.
void frmNMRLoad::alignRecordingFile()
{
    const bool found = m_rsRecordingFiles && xavora::DAO_ADO->AlignADORS(m_rsRecordingFiles, cboRecordingFile->Text(),
                                                                         QStringLiteral("FullDescription"));
    if (found) {
        m_chkPrevLacts->Enabled(true);
        // Bulk tank recordings are offered for code C alone. For the other types the box is
        // cleared as well as disabled, since setRecordingOptions reads its value and not whether
        // it is enabled.
        if (m_rsRecordingFiles->Fields(QStringLiteral("Code")).Value().ToString() == QLatin1String("C")) {
            m_chkBulkTank->Enabled(true);
        } else {
            chkBulkTank->Value(0);
            m_chkBulkTank->Enabled(false);
        }
        m_cmdProceed->Enabled(true);
    } else {
        chkPrevLacts->Value(0);
        m_chkPrevLacts->Enabled(false);
        chkBulkTank->Value(0);
        m_chkBulkTank->Enabled(false);
        m_cmdProceed->Enabled(false);
    }
}

// The red note shows only when bulk tank is ticked and previous recordings are not. The caption
// depends on the previous recordings box alone, so it is rewritten only when that box was the one
// clicked.
void frmNMRLoad::checkBoxesClicked(bool prevLactsClicked)
{
    lblBulkTank->Visible(chkBulkTank->Value() == 1 && chkPrevLacts->Value() != 1);
    if (prevLactsClicked)
        chkBulkTank->Caption(chkPrevLacts->Value() == 1 ? QStringLiteral("Load All Bulk Tank Recordings")
                                                        : QStringLiteral("Load Last Bulk Tank Recording"));
}

// Begins a new stage of the import: the bar goes back to 0 with the stage's own total. The
// import's events stay wired for as long as the form is loaded, but m_progress exists only during
// a run, which is why it is tested.
void frmNMRLoad::progressStart(long lngMax, const QString& strText)
{
    if (m_progress) {
        m_progress->lngMin(0);
        m_progress->lngMax(lngMax);
        m_progress->lngUpdate(0);
    }
    showBusy(strText);
}

void frmNMRLoad::progressUpdate(long lngValue, const QString& strText)
{
    if (m_progress) m_progress->lngUpdate(lngValue);
    rtbNMR->Text(strText);
    // The import runs on the user interface thread, so the bar and text are repainted only if
    // waiting events are handled here. Clicks are handled too, and startRun disables the buttons
    // for that reason.
    QCoreApplication::processEvents();
}

void frmNMRLoad::wireImportEvents()
{
    CImportFile& e = *m_CImport;
    // Falls back to the source name when the reader gives no text. The global is read when the
    // event fires, not now, because this wiring is done in Load, before the set-up has chosen the
    // name.
    auto reading = [](const QString& s) {
        return s.isEmpty() ? QStringLiteral("Reading ") + xavora::g_strLoadSourceName : s;
    };
    e.ReadingFile = [this, reading](long lngTot, const QString& s) { progressStart(lngTot, reading(s)); };
    e.ReadingFileUpdated = [this, reading](long n, const QString& s, float) { progressUpdate(n, reading(s)); };
    const QString animals = QStringLiteral("Creating Livestock Records");
    const QString genealogy = QStringLiteral("Updating Livestock Genealogy");
    const QString events = QStringLiteral("Creating Events");
    const QString recordings = QStringLiteral("Creating Recordings");
    e.AnimalsStarted = [this, animals](long n) { progressStart(n, animals); };
    e.AnimalsUpdated = [this, animals](long n, float) { progressUpdate(n, animals); };
    e.GenealogyStarted = [this, genealogy](long n) { progressStart(n, genealogy); };
    e.GenealogyUpdated = [this, genealogy](long n, float) { progressUpdate(n, genealogy); };
    e.EventsStarted = [this, events](long n) { progressStart(n, events); };
    e.EventsUpdated = [this, events](long n, float) { progressUpdate(n, events); };
    e.RecordingsStarted = [this, recordings](long n) { progressStart(n, recordings); };
    e.RecordingsUpdated = [this, recordings](long n, float) { progressUpdate(n, recordings); };
}

// Opens a run and must be paired with one restoreOverrideCursor, in endRun or in FindFile's own
// ending, as Qt stacks override cursors and a missed one leaves the wait cursor on. clsShowProg is
// for the flock loader, which is handed it; the CImportFile events drive the same bar through
// progressStart and progressUpdate.
void frmNMRLoad::startRun()
{
    clsShowProg = std::make_unique<CShowProgress>();
    m_progress = std::make_unique<CProgressBar>();
    m_progress->prgProgressBar(ProgressBar1);
    clsShowProg->StartProgress = [this](const QString& strDesc, long lngMin, long lngMax) {
        if (m_progress) {
            m_progress->lngMin(lngMin);
            m_progress->lngMax(lngMax);
            m_progress->lngUpdate(lngMin);
        }
        showBusy(strDesc);
    };
    clsShowProg->UpdateProgress = [this](long lngPBValue, const QString& strDesc) {
        if (m_progress) m_progress->lngUpdate(lngPBValue);
        // An empty description leaves the last text standing, so a loader can move the bar alone.
        if (!strDesc.isEmpty()) rtbNMR->Text(strDesc);
        QCoreApplication::processEvents();
    };
    clsShowProg->EndProgress = [this](const QString& strDesc) {
        showBusy(strDesc);
        if (m_progress) m_progress->lngUpdate(m_progress->lngMin());
        ProgressBar1->Value(0);
    };
    // Abandon is disabled along with the others: closing the form would destroy the import object
    // while dispatch is still using it.
    enableButtons(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Closes a run. With keepOpen the form returns to its "insert media" state for another try;
// otherwise it is unloaded, which releases m_CImport and the wrappers, so callers do nothing
// further after this call.
void frmNMRLoad::endRun(bool keepOpen)
{
    clsShowProg.reset();
    m_progress.reset();
    QApplication::restoreOverrideCursor();
    if (keepOpen) {
        showBusy(kInsertMedia);
        enableButtons(true);
        return;
    }
    Abandon();
}

// Tests m_blnRecordingsFile rather than m_mode, because Proceed has by then replaced
// RecordingsFile with the mode of the chosen type. A load that did not come through the file type
// choice keeps the importer's own settings.
void frmNMRLoad::setRecordingOptions()
{
    if (!m_blnRecordingsFile) return;
    m_CImport->RecordingsLoad(true);
    m_CImport->LoadPreviousLactations(chkPrevLacts->Value() == 1);
    m_CImport->LoadBulkTank(chkBulkTank->Value() == 1);
}

void frmNMRLoad::Proceed()
{
    if (m_mode == Mode::RecordingsFile) {
        // Reads the row that alignRecordingFile left current. Code E, for example, turns the mode
        // into EDIDAP, and dispatch then treats the load like a direct one of that kind, with the
        // tick boxes added by setRecordingOptions.
        const QString code = m_rsRecordingFiles ? m_rsRecordingFiles->Fields(QStringLiteral("Code")).Value().ToString()
                                                : QString();
        if (code == QLatin1String("C")) m_mode = Mode::CDL;
        else if (code == QLatin1String("E")) m_mode = Mode::EDIDAP;
        else if (code == QLatin1String("I")) m_mode = Mode::Interherd;
        else if (code == QLatin1String("T")) m_mode = Mode::Lely;
        fraNMR->Visible(true);
        fraRecordings->Visible(false);
    }
    startRun();
    // Stays false if dispatch throws, so after the error message the form closes instead of
    // offering a retry.
    bool keepOpen = false;
    try {
        keepOpen = dispatch();
    } catch (const vb::Error& e) {
        // What the engine or a loader raised instead of reporting it.
        modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, xavora::g->g_strProgName, this);
    }
    endRun(keepOpen);
}

// Looks for a recording disk and unpacks it. Cattle and sheep part here: a cattle file is only
// noted in m_strImportPath, with placed set and the mode moved to CDL, for the caller to import; a
// flock file is loaded on the spot. The result is true only when a failure came with a message,
// which is shown, so that the user can insert another disk or use Find File.
bool frmNMRLoad::recordingDisk(int intSearchMode, bool blnReport, bool& placed)
{
    placed = false;
    int code = 0;
    QString reference, message;
    bool error = false;
    const bool cattle = m_strEnterprise.startsWith(QLatin1Char('B'));
    const bool sheep = m_strEnterprise.startsWith(QLatin1Char('S'));
    if (!cattle && !sheep) return false;
    bool ok = false;
    if (cattle) {
        ok = NMR_Handling::UnpackNMRDisk(
            m_blnLoadPrevLacts ? NMR_Handling::kLoadPreviousLactations : NMR_Handling::kLoadRecordings, code,
            reference, Animal_Functions::GetMROHerdNumber(m_strEnterprise, false), false, false, error, message, this,
            intSearchMode, blnReport, 0, QString(), true, true);
        if (ok) {
            m_mode = Mode::CDL;
            m_strImportPath = reference;
            placed = true;
            return false;
        }
    } else {
        ok = NMR_Handling::UnpackNMRDisk(NMR_Handling::kLoadFlock, code, reference, QString(), false, false, error,
                                         message, this, intSearchMode, blnReport, 0, QString(), false, false);
        if (ok) {
            showLoading();
            // The unpacking may give a bare name, while the loader is passed a full one, hence
            // spoolFullName.
            Animal_Functions::LoadSheepFlockFile(code, spoolFullName(reference), m_strEnterprise, true, clsShowProg.get());
            return false;
        }
    }
    if (message.isEmpty()) return false;
    modResize::MsgBoxCenterOnForm(message, forms::vbExclamation, xavora::g->g_strProgName, this);
    return true;
}

// Prepares the importer for the mode and runs it. The branches that import share one order: Init
// with the file kind, then the file, the enterprise and any options, and ImportFileData last,
// since it works from what was set before it.
bool frmNMRLoad::dispatch()
{
    CImportFile& imp = *m_CImport;
    switch (m_mode) {
    case Mode::CTSDirect:
    case Mode::BCMS:
    case Mode::NIHerdList:
    case Mode::Orvex:
    case Mode::None:
        return false;
    case Mode::Interherd:
        showLoading();
        imp.Init(CImportFile::kInterherd);
        imp.GetImportFile(*CD);
        imp.Enterprise(m_strEnterprise);
        setRecordingOptions();
        imp.ImportFileData(m_blnOZRI);
        return false;
    case Mode::Westfalia: {
        showLoading();
        imp.Init(CImportFile::kWestfalia);
        // The limited load narrows the import by date, sex and event. With today at 31 December
        // 2025 the off-farm cut-off is 30 December 2019 (six years back, less a day) and milk
        // recordings count from 31 December 2021.
        if (m_blnLimitedLoad) {
            const vb::Date today = xavora::g->g_dtmToday;
            imp.IncludeSexOnly(QStringLiteral("CH"));
            imp.ExcludeOffFarmTo(vb::DateAdd(QStringLiteral("yyyy"), -6, today) - 1);
            imp.MilkRecordingsFrom(vb::DateAdd(QStringLiteral("yyyy"), -4, today));
            imp.IncludeEventOnly(QStringLiteral("D,P,Z||ZI"));
            imp.IncludeLastTwoLactationEventOnly(QStringLiteral("||ZI"));
        }
        imp.GetImportFile(*CD);
        imp.Enterprise(m_strEnterprise);
        imp.ImportFileData(false);
        return false;
    }
    case Mode::GenericFile:
    case Mode::BreedPlan:
    case Mode::GenericAnimal:
        showLoading();
        imp.Init(m_mode == Mode::GenericFile ? CImportFile::kBrisant
                 : m_mode == Mode::BreedPlan ? CImportFile::kBreedPlan
                                             : CImportFile::kGenericAnimal);
        imp.GetImportFile(*CD);
        imp.Enterprise(m_strEnterprise);
        imp.ImportFileData(false);
        return false;
    case Mode::EDIDAP:
    case Mode::Lely:
        showLoading();
        imp.Init(m_mode == Mode::EDIDAP ? CImportFile::kEDIDAP : CImportFile::kLely);
        imp.GetImportFile(*CD);
        imp.Enterprise(m_strEnterprise);
        setRecordingOptions();
        imp.ImportFileData(false);
        return false;
    case Mode::CDL: {
        showLoading();
        imp.Init(CImportFile::kCDLMilkRecording);
        // A path is already there when recordingDisk has unpacked a disk; the user is then not
        // asked for a file.
        if (!m_strImportPath.isEmpty()) {
            imp.ImportFile(m_strImportPath);
        } else {
            imp.GetImportFile(*CD);
            const QString path = imp.ImportFile();
            // A chosen file ending in .EXE, in capitals or not, is treated as an archive: it is
            // unpacked into the SPOOL folder and the importer is pointed at CDL.DAT there instead
            // of at the archive itself.
            if (path.endsWith(QStringLiteral(".EXE"), Qt::CaseInsensitive)) {
                FileAndPath().checkBackupDir(QStringLiteral("SPOOL"));
                const QString spool = programFolder() + QStringLiteral("\\SPOOL");
                if (!NMR_Handling::ExtractArchive(path, spool)) {
                    modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to Extract the CDL Data file."),
                                                  forms::vbExclamation, xavora::g->g_strProgName, this);
                    // Takes down the bar and animation that showLoading put up, as no import
                    // follows; returning false then closes the form.
                    ProgressBar1->Visible(false);
                    Data_Handling::HideBusyAnimation(fraNMR, aniPie);
                    return false;
                }
                imp.ImportFile(spool + QStringLiteral("\\CDL.DAT"));
            }
        }
        imp.Enterprise(m_strEnterprise);
        setRecordingOptions();
        imp.ImportFileData(false);
        return false;
    }
    case Mode::UsageCsvMerge:
        showLoading();
        imp.Init(CImportFile::kUsageCsv);
        imp.GetImportFile(*CD);
        imp.Enterprise(m_strEnterprise);
        imp.AdvancedAnimalMatching(true);
        imp.ImportFileData(false);
        return false;
    case Mode::RecordingsFile:
    case Mode::RecordingDisk:
    case Mode::SheepFlockDisk: {
        showBusy(QStringLiteral("Finding File ... "));
        bool placedCdl = false;
        const bool keepOpen = recordingDisk(NMR_Handling::kSearchDrivesOnly, true, placedCdl);
        // recordingDisk has changed m_mode to CDL, so this second call lands in that branch and
        // cannot come back here: the recursion is one level deep.
        if (placedCdl) return dispatch();   // the CDL branch, on the placed file
        return keepOpen;
    }
    }
    return false;
}

// Works like Proceed on a disk, but searches through a dialog instead of the drives. A cattle file
// found this way is handed to Proceed, which runs its own startRun and endRun.
void frmNMRLoad::FindFile()
{
    startRun();
    bool keepOpen = false;
    bool placedCdl = false;
    try {
        showBusy(QStringLiteral("Finding File ... "));
        keepOpen = recordingDisk(NMR_Handling::kSearchDialogOnly, false, placedCdl);
    } catch (const vb::Error& e) {
        modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, xavora::g->g_strProgName, this);
    }
    if (placedCdl) {
        // Proceed loads the placed file and ends the run.
        clsShowProg.reset();
        m_progress.reset();
        // Undoes this run's cursor before Proceed sets its own. endRun is not used here because it
        // would either close the form or show the insert-media text before the placed file had
        // been loaded.
        QApplication::restoreOverrideCursor();
        Proceed();
        return;
    }
    endRun(keepOpen);
}

void frmNMRLoad::Abandon()
{
    // The test makes a call on a form that is already unloaded do nothing.
    if (Loaded()) forms::Unload(*this);
}
