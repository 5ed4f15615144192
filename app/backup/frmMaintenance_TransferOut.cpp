// The maintenance screen's transfer page, its "Out" half: a data set of the
// program folder zipped into one file (name + ".VDZ") and put on a drive or
// sent as a transfer mail.
#include "app/backup/frmMaintenance.h"
#include "app/backup/frmMaintenance_Lists.h"

#include "app/Globals.h"
#include "app/backup/BackupPBackupDisk.h"
#include "app/backup/Xav_Functions.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A transfer archive holds a whole data set: it is readable by its owner alone.
void tranOutOwnerOnly(const QString& path)
{
    // Callers pass the program's own form of a path, with backslashes, so it is turned into a
    // native one first. setPermissions replaces the whole set of permissions: what the file gave
    // to the group or to others is gone afterwards, not just left unextended.
    QFile::setPermissions(os::nativePath(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

// Opens the tab on the "In" half when that option is already selected; otherwise no click is run
// and both pages stay as they were. The frame's Left has to be set before the click, because
// optTransfer_Click places the page from it: 180 here puts the page at 240.
void frmMaintenance::SetUpTransferPage()
{
    FraTransfer->Left(180);
    optTransfer[1]->Value(false);
    if (optTransfer[0]->Value()) optTransfer_Click(0);
    cmdCommit->Enabled(false);
}

// Index 0 shows the "In" page, any other index the "Out" page. Both are first switched off and
// pushed far to the left, then the chosen one is enabled, brought to the front and moved back by
// fitInside, so the page not chosen stays out of sight without its Visible being touched.
void frmMaintenance::optTransfer_Click(int Index)
{
    for (forms::Frame* f : {fraTransferIn, fraTransferOut}) {
        f->Enabled(false);
        f->Left(-20000000);
    }
    chkAddOtherFiles->Visible(false);
    chkAddOtherFiles->Enabled(false);
    // The page lies inside the tab's frame whatever size the form has: its
    // boxes share what is left beside their captions.
    auto fitInside = [this](forms::Frame* page) {
        // Leaves 60 on either side. With the tab's frame 6000 wide the page becomes 5880 and right
        // is 5760, so a box whose Left is 1500 gets a width of 4260.
        page->Move(FraTransfer->Left() + 60, page->Top(), FraTransfer->Width() - 120, page->Height());
        const double right = page->Width() - 120;
        if (page == fraTransferIn) {
            // "Find File" under the boxes, so that a transfer file's name and
            // time show whole.
            cmdFind->Move(right - cmdFind->Width(), cboTranInDatasets->Top() + cboTranInDatasets->Height() + 75);
            // The page grows only if the moved button would not fit. The button's place is worked
            // out from the box above it and not from the page's height, so clicking the option
            // again does not make the page taller each time.
            page->Height(std::max(page->Height(), cmdFind->Top() + cmdFind->Height() + 120));
            for (forms::ComboBox* c : {cboTranInDrives, cboTranInDatasets}) c->Width(right - c->Left());
        } else {
            for (forms::ComboBox* c : {cboTranOutDatasets, cboTranOutDrives}) c->Width(right - c->Left());
        }
    };
    if (Index == 0) {
        HelpContextID(20);
        fraTransferIn->Enabled(true);
        fraTransferIn->ZOrder(0);
        fitInside(fraTransferIn);
        // The drives, CD and DVD drives too, and the makers' support office.
        Shared_Functions::LoadDriveList(m_rsTranInDrives, true, true, false, false, false, false, false);
        Combo(QStringLiteral("cboTranInDrives"))->ADORecordset(m_rsTranInDrives);
        if (!maintenance_lists::Empty(m_rsTranInDrives)) {
            m_rsTranInDrives->MoveFirst();
            cboTranInDrives->Enabled(true);
        } else {
            cboTranInDrives->Enabled(false);
            cboTranInDrives->Text(QStringLiteral("NONE Available"));
            cboTranInDatasets->Enabled(false);
        }
        Public_Functions::SetTextQuiet(cboTranInDatasets, QString());
        // The data set box has just been emptied, so there is nothing to commit yet on this page.
        cmdCommit->Enabled(false);
        return;
    }
    HelpContextID(18);
    fraTransferOut->Enabled(true);
    fraTransferOut->ZOrder(0);
    fitInside(fraTransferOut);
    // Taken from the page's Left, so it has to follow fitInside: before that call the page still
    // lies at the far left and the check box would go there with it.
    chkAddOtherFiles->Left(fraTransferOut->Left() + 2100);
    ListDataSetFiles(m_rsTranOutDataSets, QString(), QStringLiteral("*.VDF"), false);
    Combo(QStringLiteral("cboTranOutDatasets"))->ADORecordset(m_rsTranOutDataSets);
    // Offers the data set last chosen if its file is still in the folder, else the first row.
    // Either way the recordset stands on the row whose Code is put in the box below.
    if (!maintenance_lists::Align(m_rsTranOutDataSets, xavora::g->strLastDataSet.trimmed(), "Code") && !maintenance_lists::Empty(m_rsTranOutDataSets))
        m_rsTranOutDataSets->MoveFirst();
    Public_Functions::SetTextQuiet(cboTranOutDatasets, maintenance_lists::Field(m_rsTranOutDataSets, "Code").trimmed());
    // Level 1 turns one of the list's switches off and another on. cboTranOutDatasets_Click loads
    // the same list with the same arguments; change both together, or the drives offered will
    // differ once a data set is picked.
    const bool vetOnly = xavora::g->g_intXavLevel == 1;
    Shared_Functions::LoadDriveList(m_rsTranOutDrives, false, true, !vetOnly, false, false, vetOnly, true);
    Combo(QStringLiteral("cboTranOutDrives"))->ADORecordset(m_rsTranOutDrives);
    if (maintenance_lists::Empty(m_rsTranOutDrives)) {
        cboTranOutDrives->Enabled(false);
        cboTranOutDrives->Text(QStringLiteral("NONE Available"));
        return;
    }
    cboTranOutDrives->Enabled(true);
    m_rsTranOutDrives->MoveFirst();
    cboTranOutDrives->Text(maintenance_lists::Field(m_rsTranOutDrives, "FullDescription").trimmed());
    // Run by hand so that the check box for other files suits the drive just shown, whether or not
    // setting Text has raised the event.
    cboTranOutDrives_Change();
    cmdCommit->Enabled(true);
}

// Remembers the choice in strLastDataSet, from which optTransfer_Click preselects the data set
// next time. The drive list is loaded anew and goes back to its first row, so a drive picked
// before the data set has to be picked again. With no drives it returns early and leaves the drive
// box as it is.
void frmMaintenance::cboTranOutDatasets_Click()
{
    xavora::g->strLastDataSet = cboTranOutDatasets->Text();
    const bool vetOnly = xavora::g->g_intXavLevel == 1;
    Shared_Functions::LoadDriveList(m_rsTranOutDrives, false, true, !vetOnly, false, false, vetOnly, true);
    Combo(QStringLiteral("cboTranOutDrives"))->ADORecordset(m_rsTranOutDrives);
    if (maintenance_lists::Empty(m_rsTranOutDrives)) return;
    m_rsTranOutDrives->MoveFirst();
    cboTranOutDrives->Text(maintenance_lists::Field(m_rsTranOutDrives, "FullDescription").trimmed());
    cboTranOutDrives_Change();
}

// Shows the check box for other files only when the chosen entry is a mail address, which the list
// marks with a DriveLetter starting with "@". It is hidden first, so text that matches no row
// leaves it hidden.
void frmMaintenance::cboTranOutDrives_Change()
{
    // Under the page's boxes, on the tab's frame.
    chkAddOtherFiles->Top(fraTransferOut->Top() + fraTransferOut->Height() + 60);
    chkAddOtherFiles->ZOrder(0);
    chkAddOtherFiles->TabIndex(5);
    chkAddOtherFiles->Visible(false);
    chkAddOtherFiles->Enabled(false);
    // The order of the two tests matters: Align moves the recordset to the row with this
    // description, and Field then reads the DriveLetter of that row.
    if (maintenance_lists::Align(m_rsTranOutDrives, cboTranOutDrives->Text().trimmed(), "FullDescription") &&
        maintenance_lists::Field(m_rsTranOutDrives, "DriveLetter").trimmed().startsWith(QLatin1Char('@'))) {
        chkAddOtherFiles->Visible(true);
        chkAddOtherFiles->Enabled(true);
    }
}

// Fills rsOut with a new recordset held in memory, one row for each file matching strPattern, in
// the program folder or, if a letter is given, in that drive's root. Both ways out leave at least
// one row, "None Found!" when there is nothing to list, so callers can bind it and read from it.
// The pattern must end in a dot and three letters, because four characters are cut off each name.
void frmMaintenance::ListDataSetFiles(AdoRs& rsOut, const QString& strDriveLetter, const QString& strPattern,
                                     bool blnLongDescriptions)
{
    // Qt keeps override cursors on a stack, so each return below has to take this one off again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A transfer file's line names it and when it was written.
    auto transferNote = [](const QDateTime& written) {
        return QStringLiteral(" (Transfer - ") + written.toString(QStringLiteral("dd/MM/yyyy 'at' HH:mm:ss")) +
               QLatin1Char(')');
    };
    // Each column holds the longest name a data set may have.
    const int nameWidth = Temp_Shared_Stuff::kDataSetNameMaxLength;
    // Measured on a sample, since each part of the date and time has a fixed number of digits: "
    // (Transfer - 01/01/2000 at 00:00:00)" is 36 characters. A change to the note's wording widens
    // the column by itself.
    const int noteWidth = int(transferNote(QDateTime(QDate(2000, 1, 1), QTime(0, 0))).size());
    rsOut = std::make_shared<jet::ado::Recordset>();
    rsOut->Fields().Append(QStringLiteral("Code"), jet::ado::adVarChar, nameWidth);
    rsOut->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar,
                           blnLongDescriptions ? nameWidth + noteWidth : nameWidth);
    rsOut->setCursorLocation(jet::ado::adUseClient);
    rsOut->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    auto addRow = [&rsOut](const QString& code, const QString& description) {
        rsOut->AddNew();
        rsOut->Fields(QStringLiteral("Code")) = vb::Variant(code);
        rsOut->Fields(QStringLiteral("FullDescription")) = vb::Variant(description);
        rsOut->Update();
    };
    QString folder = os::appPath();
    if (!strDriveLetter.isEmpty()) {
        // The drive is probed first: one not ready may be retried.
        for (;;) {
            // Stays false when the letter is not among the drives at all, so a missing drive is
            // treated like one that is not ready. The drives are read again on each round, so that
            // Retry sees a disk put in meanwhile.
            bool ready = false;
            for (const os::Drive& d : os::drives())
                if (d.letter.toUpper() == strDriveLetter.toUpper()) ready = d.ready;
            if (ready) break;
            if (modResize::MsgBoxCenterOnForm(QStringLiteral("Error Reading Drive ") + strDriveLetter + QLatin1Char(':'),
                                              forms::vbInformation | forms::vbRetryCancel, maintenance_lists::ProgName(),
                                              this) != forms::vbRetry) {
                addRow(QStringLiteral("None Found!"), QString());
                QApplication::restoreOverrideCursor();
                return;
            }
        }
        folder = os::nativePath(strDriveLetter + QStringLiteral(":\\"));
    }
    const QStringList names = os::listFolder(folder, strPattern, os::Files);
    int listed = 0;
    for (const QString& found : names) {
        const QString name = found.trimmed();
        // Takes off the extension with its dot: "FARM.VDF" gives "FARM".
        const QString code = name.left(name.size() - 4);
        // A file named longer than any data set may be is none of the
        // program's: it is left out of the list, which stays open to the rest.
        if (code.size() > nameWidth) {
            if (xavora::pf)
                xavora::pf->WriteLogFile(OVL_ALWAYS_LOG, QStringLiteral("Not listed (its name is longer than a data "
                                                                        "set's may be): ") +
                                                             QDir(folder).filePath(found));
            continue;
        }
        QString description = code;
        // The path is built from the name as found, not the trimmed one, because a file whose name
        // begins or ends with a space exists only under its full name.
        if (blnLongDescriptions) description += transferNote(QFileInfo(QDir(folder).filePath(found)).lastModified());
        addRow(code, description);
        ++listed;
    }
    // Counts rows added rather than names found: a folder holding nothing but names that are too
    // long still gets this row, and MoveFirst below has a row to go to.
    if (listed == 0) addRow(QStringLiteral("None Found!"), QStringLiteral("None Found!"));
    rsOut->setSort(QStringLiteral("FullDescription"));
    rsOut->MoveFirst();
    QApplication::restoreOverrideCursor();
}

// Returns true only with a path chosen. Both results are emptied first, so after a cancel the
// caller does not see the file of an earlier pick.
bool frmMaintenance::PickFile(const QString& strTitle, const QString& strFilter, QString& strFileNameOut,
                              QString& strFullPathOut)
{
    strFileNameOut.clear();
    strFullPathOut.clear();
    // Makes the dialog's Cancel arrive as an error. The one number caught below is turned into
    // false; any other error goes on to the caller.
    CD->CancelError = true;
    CD->DialogTitle = strTitle;
    CD->Filter = strFilter;
    CD->Flags = 4096;
    CD->InitDir = os::toOriginal(os::appPath());
    // The same dialog object serves each pick in turn, so the name left by the last one is
    // cleared.
    CD->FileName.clear();
    try {
        CD->ShowOpen();
    } catch (const vb::Error& e) {
        if (e.Number() == 32755) return false;
        throw;
    }
    strFileNameOut = CD->FileTitle.isEmpty() ? os::fileName(CD->FileName) : CD->FileTitle;
    strFullPathOut = CD->FileName;
    return !strFullPathOut.isEmpty();
}

// Settles everything that can stop the transfer first: the names, the other files, the disk
// prompt, the user number. Only then is the data set zipped into the backup folder, and that
// archive copied to the drive or handed to EmailTransfer. From the other-files step on, each way
// out runs finish, which drops the list of files and hides the panel.
void frmMaintenance::AttemptTransferOut()
{
    const QString prog = maintenance_lists::ProgName();
    const QString app = os::toOriginal(os::appPath());
    // A name no longer in its list: the user is told and nothing is done.
    if (!maintenance_lists::Align(m_rsTranOutDataSets, cboTranOutDatasets->Text().trimmed(), "Code")) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to resolve DataSet Name"), forms::vbCritical,
                                      prog + QStringLiteral(" - Transfer Out"), this);
        return;
    }
    // Reads the row on which the Align above has left the recordset; the drive's code below is
    // read in the same way.
    const QString name = maintenance_lists::Field(m_rsTranOutDataSets, "Code").trimmed();
    if (!maintenance_lists::Align(m_rsTranOutDrives, cboTranOutDrives->Text().trimmed(), "FullDescription")) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to resolve Drive Letter"), forms::vbCritical,
                                      prog + QStringLiteral(" - Transfer Out"), this);
        return;
    }
    const QString code = maintenance_lists::Field(m_rsTranOutDrives, "DriveLetter").trimmed();
    const bool mail = code.startsWith(QLatin1Char('@'));
    auto finish = [this] {
        m_dicOtherFiles.reset();
        HideProcessingPanel();
    };

    // Other files go along with a mail.
    if (mail && chkAddOtherFiles->Visible() && chkAddOtherFiles->Value() == forms::vbChecked) {
        // Made before the first pick, so it may stay empty if the user cancels; that is why its
        // Count is tested before anything is zipped.
        m_dicOtherFiles = std::make_shared<vb::Dictionary>();
        QString file, path;
        bool more = PickFile(QStringLiteral("Add Other File"), QStringLiteral("*.*"), file, path);
        while (more) {
            // Keyed by the full path: the same file picked twice goes once, while files of the
            // same name from two folders are both kept.
            if (!m_dicOtherFiles->Exists(vb::Variant(path))) m_dicOtherFiles->Add(vb::Variant(path), vb::Variant(file));
            if (modResize::MsgBoxCenterOnForm(QStringLiteral("Add Another file to send?"),
                                              forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2, prog,
                                              this) != forms::vbYes)
                break;
            more = PickFile(QStringLiteral("Add Other File"), QStringLiteral("*.*"), file, path);
        }
    }

    const double userNo = xavora::g->MY_USER_NO.toDouble();
    if (!mail) {
        ShowProcessingPanel(QStringLiteral("TO"));
        if (modResize::MsgBoxCenterOnForm(QStringLiteral("Place a fresh disk in drive ") + code.toUpper() +
                                              QStringLiteral("\r\rPress OK to continue"),
                                          forms::vbInformation | forms::vbOKCancel,
                                          prog + QStringLiteral(" - Transfer To"), this) != forms::vbOK) {
            finish();
            return;
        }
    } else if (code == QLatin1String("@0") && userNo <= 1) {
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("You cannot send Data to Ulvor without a valid User Number!\r\rPlease contact Ulvor if "
                           "you need to send your data."),
            forms::vbCritical, prog, this);
        finish();
        return;
    } else if (code == QLatin1String("@-1") && userNo <= 1) {
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("You cannot send Data to OZRI without a valid User Number!\r\rPlease contact OZRI or "
                           "Ulvor if you need to send your data."),
            forms::vbCritical, prog, this);
        finish();
        return;
    }

    // The data set keeps one identity wherever it travels.
    Xav_Functions::EnsureDataSetIdentity(name);
    bool result = false;
    const QString zip = app + QStringLiteral("\\backup\\") + name + QStringLiteral(".VDZ");
    try {
        xavora::fp->checkBackupDir();
        // An archive left by an earlier transfer of this data set is removed, so the new one
        // starts from nothing.
        if (os::fileExists(zip)) os::deleteFile(zip, true);
        result = xavora::fp->zipfile(app + QLatin1Char('\\') + name + QStringLiteral(".VDF"), vb::Variant(zip));
        if (result) tranOutOwnerOnly(zip);
        if (result && !mail) {
            // For root "E" and data set "FARM" this is E:\FARM.VDZ.
            const QString target = DestinationRoot(m_rsTranOutDrives) + QStringLiteral(":\\") + name +
                                   QStringLiteral(".VDZ");
            bool go = true;
            if (os::fileExists(target))
                go = modResize::MsgBoxCenterOnForm(QStringLiteral("A Copy of the File is Already on the Disk\r\nAre "
                                                                  "You Sure You Want to Overwrite it ?"),
                                                   forms::vbQuestion | forms::vbOKCancel, prog, this) == forms::vbOK;
            if (!go) {
                // Declining the overwrite counts as a transfer not done, so it ends in the
                // "Transfer Failed" message below.
                result = false;
            } else {
                // A full or write-protected disk is reported by the copy itself.
                BackupPBackupDisk disk;
                result = disk.WriteWholeFile(zip, target);
                // The copy is a file of its own, so its permissions are set as well as those of
                // the archive in the backup folder.
                if (result) tranOutOwnerOnly(target);
            }
        } else if (result) {
            QString other;
            if (m_dicOtherFiles && m_dicOtherFiles->Count() > 0) {
                other = app + QStringLiteral("\\backup\\OtherFiles.zip");
                // The loop puts each file into this one archive, so an old one must go first or
                // its contents could travel with this mail.
                if (os::fileExists(other)) os::deleteFile(other, true);
                for (const vb::Variant& key : m_dicOtherFiles->Keys())
                    xavora::fp->zipfile(key.ToString(), vb::Variant(other), QString(), true);
            }
            // What follows the "@" is the addressee's number: "@0" gives 0 and "@-1" gives -1. The
            // path of the other files is empty when none were picked.
            result = EmailTransfer(name, code.mid(1).toLong(), other, QString());
        }
    } catch (const vb::Error& e) {
        // The panel and the list of files are cleared away before the error leaves, with this
        // method's name added to its source.
        finish();
        vb::Error error = e;
        throw error.AddSource(QStringLiteral("frmMaintenance.AttemptTransferOut"));
    }
    if (!mail && !result)
        modResize::MsgBoxCenterOnForm(QStringLiteral("Transfer Failed"), forms::vbCritical, prog, this);
    else if (result)
        modResize::MsgBoxCenterOnForm(QStringLiteral("File Transferred Successfully"), forms::vbInformation, prog, this);
    if (cboTranOutDrives->Enabled() && cboTranOutDrives->Visible()) cboTranOutDrives->SetFocus();
    finish();
}
