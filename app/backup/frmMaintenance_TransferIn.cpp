// The maintenance screen's transfer page, its "In" half: a data set brought
// in from a drive, from a transfer file anywhere, or by mail from the makers'
// support office, through the extract area into the program folder.
#include "app/backup/frmMaintenance.h"
#include "app/backup/frmMaintenance_Lists.h"

#include "app/Globals.h"
#include "app/backup/BackupPBackupDisk.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/TranInMessage.h"
#include "app/comms/EmailPMain.h"
#include "app/startup/VarSet.h"
#include "app/ui/modAPITimers.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QApplication>

void frmMaintenance::cboTranInDrives_Change()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!maintenance_lists::Align(m_rsTranInDrives, cboTranInDrives->Text().trimmed(), "FullDescription")) {
        cmdCommit->Enabled(false);
        return;
    }
    const QString code = maintenance_lists::Field(m_rsTranInDrives, "DriveLetter").trimmed();
    if (code == QLatin1String("@0")) {
        Public_Functions::SetTextQuiet(cboTranInDatasets, QString());
        cboTranInDatasets->Enabled(false);
        cmdCommit->Enabled(true);
        if (cmdCommit->Visible()) cmdCommit->SetFocus();
        return;
    }
    ListDataSetFiles(m_rsTranInDataSets, code, QStringLiteral("*.VDZ"), true);
    if (m_rsTranInDataSets->RecordCount() == 1 &&
        maintenance_lists::Field(m_rsTranInDataSets, "Code").trimmed() == QLatin1String("None Found!"))
        ListDataSetFiles(m_rsTranInDataSets, code, QStringLiteral("*.VDF"), true);
    Combo(QStringLiteral("cboTranInDatasets"))->ADORecordset(m_rsTranInDataSets);
    cboTranInDatasets->Enabled(true);
    if (!maintenance_lists::Empty(m_rsTranInDataSets)) m_rsTranInDataSets->MoveFirst();
    Public_Functions::SetTextQuiet(cboTranInDatasets, maintenance_lists::Field(m_rsTranInDataSets, "FullDescription").trimmed());
    cboTranInDatasets_Change();
}

void frmMaintenance::cboTranInDrives_Validate(bool& Cancel)
{
    const QString text = cboTranInDrives->Text().trimmed();
    if (!text.isEmpty() && !maintenance_lists::Align(m_rsTranInDrives, text, "FullDescription")) {
        forms::Beep();
        Cancel = true;
    }
}

void frmMaintenance::cboTranInDatasets_GotFocus()
{
    if (!maintenance_lists::Align(m_rsTranInDrives, cboTranInDrives->Text().trimmed(), "FullDescription")) {
        forms::Beep();
        cboTranInDrives->SetFocus();
    }
}

void frmMaintenance::cboTranInDatasets_Change()
{
    cmdCommit->Enabled(cboTranInDatasets->Text().trimmed() != QLatin1String("None Found!") &&
                       !cboTranInDatasets->Text().trimmed().isEmpty());
}

void frmMaintenance::cmdFind_Click()
{
    CD->CancelError = true;
    CD->DialogTitle = QStringLiteral("Find Dataset To Transfer In");
    CD->Filter = QStringLiteral("Datasets|*.VDZ");
    CD->Flags = 4096;
    // The dialog opens where the transfer files are kept (a transfer out
    // leaves its zip in the folder "backup"), in this system's own paths.
    const QString kept = os::joinPath(os::appPath(), QStringLiteral("backup"));
    CD->InitDir = os::folderExists(kept) ? os::nativePath(kept) : os::appPath();
    CD->FileName.clear();
    try {
        CD->ShowOpen();
    } catch (const vb::Error& e) {
        if (e.Number() == 32755) return;
        throw;
    }
    AttemptTransferIn(CD->FileTitle.isEmpty() ? os::fileName(CD->FileName) : CD->FileTitle, CD->FileName);
}

void frmMaintenance::AttemptTransferIn(const QString& strFileName, const QString& strFullPath)
{
    const QString prog = maintenance_lists::ProgName();
    const QString app = os::toOriginal(os::appPath());
    Declarations& g = *xavora::g;
    const bool named = !strFullPath.isEmpty();
    auto finish = [&] {
        if (named) {
            if (cmdFind->Visible() && cmdFind->Enabled()) cmdFind->SetFocus();
        } else if (cboTranInDrives->Visible() && cboTranInDrives->Enabled()) {
            cboTranInDrives->SetFocus();
        }
        HideProcessingPanel();
    };
    auto refuse = [&](const QString& text) {
        HideProcessingPanel();
        modResize::MsgBoxCenterOnForm(text, forms::vbCritical, prog + QStringLiteral(" - Transfer In"), this);
        finish();
    };

    ShowProcessingPanel(QStringLiteral("TI"));
    QString code;
    if (named) {
        if (!os::fileExists(strFullPath)) return refuse(QStringLiteral("File selected does not exist."));
        code = strFullPath.left(1);
    } else {
        if (!maintenance_lists::Align(m_rsTranInDrives, cboTranInDrives->Text().trimmed(), "FullDescription"))
            return refuse(QStringLiteral("Unable to resolve Drive Letter"));
        code = maintenance_lists::Field(m_rsTranInDrives, "DriveLetter").trimmed();
    }

    QString shownName, dataSet;
    const bool fromMakers = code == QLatin1String("@0");
    if (!fromMakers) {
        if (named) {
            shownName = strFileName;
            const int dot = strFileName.lastIndexOf(QLatin1Char('.'));
            dataSet = dot < 0 ? strFileName : strFileName.left(dot);
        } else {
            if (!maintenance_lists::Align(m_rsTranInDataSets, cboTranInDatasets->Text().trimmed(), "FullDescription"))
                return refuse(QStringLiteral("Unable to resolve DataSet Name"));
            shownName = dataSet = maintenance_lists::Field(m_rsTranInDataSets, "Code").trimmed();
        }
        if (g.g_intXavLevel == 1) {
            bool listed = false;
            for (const auto& e : VarSet::GetDataSetList())
                if (e.name.compare(dataSet, Qt::CaseInsensitive) == 0) listed = true;
            if (!listed) {
                modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to transfer in data not already set up\r\nPlease "
                                                             "ask your server administrator to add the data and then "
                                                             "synchronise"),
                                              forms::vbOKOnly, prog, this);
                finish();
                return;
            }
        }
        const QString place = named ? strFullPath.left(strFullPath.indexOf(strFileName))
                                    : QStringLiteral("Drive ") + code + QLatin1Char(':');
        if (modResize::MsgBoxCenterOnForm(QStringLiteral("About to transfer ") + shownName +
                                              QStringLiteral(" DataSet from ") + place +
                                              QStringLiteral("\r\rDo you wish to proceed?"),
                                          forms::vbQuestion | forms::vbOKCancel,
                                          prog + QStringLiteral(" - Transfer From"), this) != forms::vbOK) {
            finish();
            return;
        }
    }

    // Nothing is begun where nothing can be put.
    const QString unwritable = BackupPMain::ProgramFolderUnwritable(QStringLiteral("Nothing has been transferred in."));
    if (!unwritable.isEmpty()) {
        modResize::MsgBoxCenterOnForm(unwritable, forms::vbExclamation, prog + QStringLiteral(" - Transfer In"), this);
        finish();
        return;
    }

    bool result = false;
    BackupPMain::ArrivalOutcome arrival;
    arrival.dataSetWanted = true;
    QString notTakenIn;   // why a transfer that unpacked is no success
    try {
        xavora::fp->checkBackupDir();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Nothing unpacked outlives the transfer.
        const BackupPMain::ExtractAreaInUse inUse;
        if (!fromMakers) {
            QString source;
            bool zipped = true;
            if (named) {
                source = strFullPath;
                const QString afterSlash = strFullPath.mid(strFullPath.lastIndexOf(QLatin1Char('\\')) + 1);
                const QString afterNative = os::fileName(afterSlash);
                const int dot = afterNative.lastIndexOf(QLatin1Char('.'));
                dataSet = dot < 0 ? afterNative : afterNative.left(dot);
            } else {
                source = code + QStringLiteral(":\\") + dataSet + QStringLiteral(".VDZ");
                if (!os::fileExists(source)) {
                    source = code + QStringLiteral(":\\") + dataSet + QStringLiteral(".VDF");
                    zipped = false;
                }
            }
            QString target;
            if (zipped) {
                target = app + QStringLiteral("\\backup\\tmpti.zip");
            } else {
                BackupPMain::PrepareExtractArea();
                target = app + QStringLiteral("\\Extract\\") + dataSet + QStringLiteral(".VDF");
            }
            if (os::fileExists(target)) os::deleteFile(target, true);
            // A full or write-protected disk is reported by the copy itself.
            BackupPBackupDisk disk;
            const bool copied = disk.WriteWholeFile(source, target);
            // Every data set received is read whole before anything is put
            // in place (BackupPMain::MoveFromExtractArea): one that cannot be
            // used refuses the transfer, the user is told why, and the data
            // set in the program folder stays as it was.
            if (copied && zipped) {
                const BackupPMain::RemovedAtEnd removeCopy(target);
                // Its messages name the file chosen, not the working copy.
                const QString chosen = os::fileName(source);
                result = BackupPInternal::RestoreFromExternalZip(target, QString(), false, false, chosen, &arrival);
                if (result) TranInMessage::TakeFromExtractArea();
                // Only a data set put in place is a transfer done; one that
                // brought only the support office's message carries it out.
                const bool message =
                    os::fileExists(os::joinPath(os::appPath(), QStringLiteral("Orvex.TranIn.message"))) ||
                    os::fileExists(os::joinPath(os::appPath(), QStringLiteral("dothing.txt")));
                if (arrival.noDataSet || (result && arrival.placedDataSets.isEmpty() && !message)) {
                    result = false;
                    notTakenIn = QStringLiteral("The transfer file ") + chosen +
                                 QStringLiteral(" holds no data set: no data set has been taken in.");
                }
            } else if (copied) {
                result = BackupPMain::MoveFromExtractArea(QString(), false, false, &arrival);
            }
        } else {
            result = EmailTransferIn();
        }
    } catch (const vb::Error& e) {
        QApplication::restoreOverrideCursor();
        finish();
        vb::Error error = e;
        throw error.AddSource(QStringLiteral("frmMaintenance.AttemptTransferIn"));
    }

    // The outcome is told over the page, the busy panel gone.
    HideProcessingPanel();
    if (!result && arrival.declined) {
        // The user kept the data set in place: nothing failed.
        modResize::MsgBoxCenterOnForm(QStringLiteral("Nothing has been taken in: the data set ") + arrival.kept +
                                          QStringLiteral(" stays as it was."),
                                      forms::vbInformation, prog, this);
    } else if (!result) {
        // A collection from the support office that failed says why, in the
        // mail session's own last words (no incoming server, say).
        QString text = QStringLiteral("Transfer Failed");
        const QString why = fromMakers ? EmailPMain::EmailPResultText().trimmed() : notTakenIn;
        if (!why.isEmpty()) text += QStringLiteral("\r\n\r\n") + why;
        modResize::MsgBoxCenterOnForm(text, forms::vbCritical, prog, this);
    } else {
        // The login screen shows next the data set as it was put in place
        // (under a free name, or the name of the data set it replaced).
        QString shown = dataSet;
        if (!arrival.placedDataSets.isEmpty() && !arrival.placedDataSets.contains(dataSet, Qt::CaseInsensitive))
            shown = arrival.placedDataSets.first();
        if (!fromMakers && m_login.pm_strDataToShow) *m_login.pm_strDataToShow = shown;
        if (!os::fileExists(os::joinPath(os::appPath(), QStringLiteral("Orvex.TranIn.message"))) &&
            !xavora::g_blnAutoUpdateShowing)
            modResize::MsgBoxCenterOnForm(QStringLiteral("File Transferred Successfully"), forms::vbInformation, prog,
                                          this);
        RefreshLoginDataSets();
        RunTranInMessage();
    }
    QApplication::restoreOverrideCursor();
    finish();
}
