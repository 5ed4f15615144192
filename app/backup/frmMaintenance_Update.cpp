// The maintenance screen's Updates page: an update downloaded, taken from an
// update pack on a drive, or a pack made for another computer.
#include "app/backup/frmMaintenance.h"

#include "app/Globals.h"
#include "app/backup/ProgramUpdate.h"
#include "app/comms/MakersSignature.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

namespace {

// A recordset not yet made counts as empty. Otherwise BOF and EOF are both true only when there
// are no rows; one of them alone just means that the position is past an end.
bool updatePageEmpty(const frmMaintenance::AdoRs& rs) { return !rs || (rs->BOF_() && rs->EOF_()); }

// Gives an empty string when there is no current row to read, so callers can trim or join the
// result without testing first.
QString updatePageField(const frmMaintenance::AdoRs& rs, const char* field)
{
    if (updatePageEmpty(rs) || rs->EOF_() || rs->BOF_()) return {};
    return rs->Fields(field).Value().ToString();
}

// On success the recordset is left on the matching row, and the updatePageField calls that follow
// rely on this to read that row's other columns. False also covers a list that is missing or
// empty.
bool updatePageAlign(const frmMaintenance::AdoRs& rs, const QString& text, const char* field)
{
    if (updatePageEmpty(rs) || !xavora::DAO_ADO) return false;
    return xavora::DAO_ADO->AlignADORS(rs, text, QString::fromLatin1(field));
}

} // namespace

// Loads the drives anew each time the page is set up, while the list of the three processes is
// built once and kept in m_rsUpdateProcesses. If no drive is found, the process box is switched
// off.
void frmMaintenance::SetUpUpdatePage()
{
    HelpContextID(24);
    Shared_Functions::LoadDriveList(m_rsUpdateDrives, true, false, false, false, false, false, false);
    Combo(QStringLiteral("cboUpdateSource"))->ADORecordset(m_rsUpdateDrives);
    if (!updatePageEmpty(m_rsUpdateDrives)) m_rsUpdateDrives->MoveFirst();
    Public_Functions::SetTextQuiet(cboUpdateSource, updatePageField(m_rsUpdateDrives, "FullDescription").trimmed());
    if (!updatePageEmpty(m_rsUpdateDrives)) {
        if (!m_rsUpdateProcesses) {
            m_rsUpdateProcesses = std::make_shared<jet::ado::Recordset>();
            m_rsUpdateProcesses->Fields().Append(QStringLiteral("FileType"), jet::ado::adVarChar, 3);
            m_rsUpdateProcesses->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 50);
            m_rsUpdateProcesses->setCursorLocation(jet::ado::adUseClient);
            m_rsUpdateProcesses->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
            // These texts serve as keys too: cboUpdateDrive_Change and CommitUpdate compare the
            // box's text with them in lower case. A new wording here needs the same change there,
            // or the process will no longer be recognised.
            for (const char* p : {"Download From Internet", "Download From USB Drive", "Create For Other PC"}) {
                m_rsUpdateProcesses->AddNew();
                m_rsUpdateProcesses->Fields("FileType") = vb::Variant(QString());
                m_rsUpdateProcesses->Fields("FullDescription") = vb::Variant(QString::fromLatin1(p));
                m_rsUpdateProcesses->Update();
            }
            m_rsUpdateProcesses->MoveFirst();
        }
        cboUpdateDrive->Enabled(true);
        Combo(QStringLiteral("cboUpdateDrive"))->ADORecordset(m_rsUpdateProcesses);
    } else {
        cboUpdateDrive->Enabled(false);
    }
    Public_Functions::SetTextQuiet(cboUpdateDrive, QStringLiteral("Download From Internet"));
    // Run by hand so that the source box, its label and the Commit button suit the text just set.
    cboUpdateDrive_Change();
}

// Decides whether a drive has to be named. A download needs none, so Commit is enabled at once;
// the other two processes show the source box and leave the button to cboUpdateSource_Change. Text
// that is not in the list hides the box and disables Commit.
void frmMaintenance::cboUpdateDrive_Change()
{
    const QString text = cboUpdateDrive->Text();
    if (updatePageAlign(m_rsUpdateProcesses, text, "FullDescription")) {
        const bool internet = text.toLower() == QLatin1String("download from internet");
        cboUpdateSource->Visible(!internet);
        lblUpdateSource->Visible(!internet);
        if (internet) cmdCommit->Enabled(true);
        else cboUpdateSource_Change();
    } else {
        cboUpdateSource->Visible(false);
        lblUpdateSource->Visible(false);
        cmdCommit->Enabled(false);
    }
}

void frmMaintenance::cboUpdateSource_Change()
{
    cmdCommit->Enabled(updatePageAlign(m_rsUpdateDrives, cboUpdateSource->Text(), "FullDescription"));
}

// Lets an empty box be left, but beeps and holds the focus on text that names no listed drive.
// Cancel is set only in that case.
void frmMaintenance::cboUpdateSource_Validate(bool& Cancel)
{
    const QString text = cboUpdateSource->Text().trimmed();
    if (!text.isEmpty() && !updatePageAlign(m_rsUpdateDrives, text, "FullDescription")) {
        forms::Beep();
        Cancel = true;
    }
}

// Acts on the text of the process box, so any text other than the three known ones does nothing.
void frmMaintenance::CommitUpdate()
{
    const QString process = cboUpdateDrive->Text().toLower();
    const QString name = xavora::g ? xavora::g->g_strProgName : QString();
    if (process == QLatin1String("download from internet")) {
        AttemptProgramUpdate(false);
    } else if (process == QLatin1String("download from usb drive")) {
        if (updatePageAlign(m_rsUpdateDrives, cboUpdateSource->Text(), "FullDescription")) {
            const QString letter = updatePageField(m_rsUpdateDrives, "DriveLetter").trimmed();
            // For drive letter "E" this is E:\OrvexUI.zip.
            const QString pack = letter + QStringLiteral(":\\OrvexUI.zip");
            if (os::fileExists(pack)) {
                const QString archive = ProgramUpdate::SpoolArchive();
                // Both files go before the copy. The pack's signature is copied only if it has
                // one, so without this step an earlier update's signature could stay beside the
                // new archive.
                for (const QString& f : {archive, MakersSignature::SignatureFileOf(archive)})
                    if (os::fileExists(f)) os::deleteFile(f, true);
                xavora::fp->checkBackupDir(QStringLiteral("SPOOL"));
                os::copyFile(pack, archive, true);
                // The makers' signature travels with the pack.
                if (os::fileExists(MakersSignature::SignatureFileOf(pack)))
                    os::copyFile(MakersSignature::SignatureFileOf(pack), MakersSignature::SignatureFileOf(archive), true);
            } else {
                modResize::MsgBoxCenterOnForm(QStringLiteral("No update file was found on drive ") + letter,
                                              forms::vbExclamation, name, this);
            }
            AttemptProgramUpdate(true);
        }
    } else if (process == QLatin1String("create for other pc")) {
        // The pack is the signed update this computer unpacked, with its
        // signature: the other computer checks it as it checks a download.
        if (ProgramUpdate::UpdateForOtherPCAvailable()) {
            if (updatePageAlign(m_rsUpdateDrives, cboUpdateSource->Text(), "FullDescription")) {
                lblAction->Caption(QStringLiteral("Creating Update File"));
                ShowProcessingPanel(QStringLiteral("Creating Update File"));
                ProgramUpdate::CreateUpdateForOtherPC(updatePageField(m_rsUpdateDrives, "DriveLetter").trimmed(), this);
                HideProcessingPanel();
            }
        } else if (modResize::MsgBoxCenterOnForm(
                       QStringLiteral("To create an update for another PC you must first download an update from the "
                                      "internet.\r\n\r\nDo you wish to download this update now?"),
                       forms::vbInformation | forms::vbYesNo, name, this) == forms::vbYes) {
            AttemptProgramUpdate(false);
        }
    }
}

// Wraps the update in the progress panel. False fetches the update from the internet; true works
// from the archive already in the spool, where CommitUpdate has copied the pack.
void frmMaintenance::AttemptProgramUpdate(bool blnUseExistingArchive)
{
    ShowProcessingPanel(QStringLiteral("PU"));
    try {
        ProgramUpdate::AttemptProgramUpdate(blnUseExistingArchive, this, txtTransProgress);
    } catch (...) {
        // The panel is hidden on this way out too, and the bare throw passes on the same error
        // with its type and details kept.
        HideProcessingPanel();
        throw;
    }
    HideProcessingPanel();
}
