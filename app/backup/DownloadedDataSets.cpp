// The check of data sets that arrived by mail: each attachment in the spool
// folder that carries a data set is put in place of the data set of the same
// name, after asking when it would overwrite one, and by way of a re-run at
// the next start when it is the data set now open.  It lives with the
// transfer-in restore it unpacks zipped data sets through.
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "app/backup/BackupPInternal.h"
#include "app/startup/VarSet.h"
#include "app/ui/modResize.h"
#include "app/utilities/ProgramLog.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

QStringList DownloadedFiles(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::NoSort);
}

// A plain name: no folder part and no way out of the folder.
bool DownloadedPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

// The data-set files a zipped attachment holds (plain names ending ".VDF").
QStringList DownloadedZipDataSets(const QString& zip)
{
    QStringList out;
    try {
        for (const os::ZipEntry& e : os::zipList(zip))
            if (!e.isFolder && DownloadedPlainName(e.name) && e.name.endsWith(VarSet::cnstDataSetExtension, Qt::CaseInsensitive))
                out << e.name;
    } catch (const vb::Error&) {
        out.clear();
    }
    return out;
}

} // namespace

namespace Data_Handling {

bool CheckDownloadedDataSets(bool blnReRun, forms::Form* frmOwner)
{
    auto& g = *xavora::g;
    const QString program = os::appPath();
    const QString scanned = os::joinPath(program, blnReRun ? QStringLiteral("ReRunSPOOL") : QStringLiteral("SPOOL"));
    const QStringList dataSets = DownloadedFiles(program, QStringLiteral("*") + VarSet::cnstDataSetExtension);
    const QString crlf = QStringLiteral("\r\n");
    bool result = false;
    bool refused = false;
    QString live;
    QSet<QString> leftInSpool;

    for (;;) {
        QString attachment;
        for (const QString& name : DownloadedFiles(scanned, QStringLiteral("*.at")))
            if (!leftInSpool.contains(name)) {
                attachment = name;
                break;
            }
        if (attachment.isEmpty()) break;
        const QString attachmentPath = os::joinPath(scanned, attachment);
        const QString targetName = attachment.left(attachment.size() - 3);
        const QString upper = targetName.toUpper();
        const bool zipped = upper.endsWith(QStringLiteral(".SDZ")) || upper.endsWith(QStringLiteral(".VDZ"));
        const QStringList held = zipped ? DownloadedZipDataSets(attachmentPath) : QStringList();
        // Only a data set, or a zip holding one, is put in place; anything
        // else stays in the spool folder.
        if (!DownloadedPlainName(targetName) || (!zipped && !upper.endsWith(VarSet::cnstDataSetExtension.toUpper())) ||
            (zipped && held.isEmpty())) {
            ProgramLog::Write(QStringLiteral("Downloaded file left in the spool folder, not a data set: ") + attachment);
            leftInSpool.insert(attachment);
            continue;
        }
        const QStringList parts = targetName.split(QLatin1Char('.'));
        bool putInPlace = true;
        bool inUse = false;
        for (const QString& dataSet : dataSets) {
            bool match = false;
            bool open = false;
            if (!zipped) {
                match = (parts.first() + QLatin1Char('.') + parts.last()).toLower() == dataSet.toLower();
                open = match && !blnReRun && parts.first().toLower() == g.g_strCurrentDataSet.toLower();
            } else {
                for (const QString& inZip : held)
                    if (inZip.toLower() == dataSet.toLower()) match = true;
                QString name = dataSet;
                name.remove(VarSet::cnstDataSetExtension, Qt::CaseInsensitive);
                open = match && !blnReRun && name == g.g_strCurrentDataSet;
            }
            if (!match) continue;
            // A data set that another program has open is never replaced
            // under it (nor moved aside): the download stays in the spool
            // folder.
            if (!open && os::LockFile::isLocked(os::joinPath(program, dataSet))) {
                inUse = true;
                break;
            }
            if (open) {
                live = attachmentPath + QStringLiteral(".live");
                QFile::remove(live);
                QFile::rename(attachmentPath, live);
                putInPlace = false;
                break;
            }
            if (blnReRun) continue;
            QString name = dataSet;
            name.remove(VarSet::cnstDataSetExtension, Qt::CaseInsensitive);
            const QString prompt =
                QStringLiteral("Auto update has downloaded an existing dataset! \"") + name + QLatin1Char('"') + crlf + crlf +
                QStringLiteral("If you are expecting this data: ") + crlf + crlf +
                QStringLiteral("Please click \"Yes\" to overwrite with the downloaded version.") + crlf +
                QStringLiteral("You will loose all changes you have made since sending your data to Ulvor") + crlf + crlf +
                QStringLiteral("If you are not expecting this data: ") + crlf + crlf +
                QStringLiteral("Please click \"No\" and contact Ulvor, you may continue to use ") + g.g_strProgName +
                QStringLiteral(" as normal.");
            if (modResize::MsgBoxCenterOnForm(prompt, forms::vbExclamation | forms::vbYesNo | forms::vbDefaultButton2,
                                              QStringLiteral("Update Warning"), frmOwner) != forms::vbYes) {
                QFile::remove(attachmentPath);
                putInPlace = false;
                break;
            }
        }
        if (inUse) {
            ProgramLog::Write(QStringLiteral("Downloaded file left in the spool folder (its data set is in use): ") +
                              attachment);
            modResize::MsgBoxCenterOnForm(QStringLiteral("The data set received") + crlf + crlf + targetName + crlf + crlf +
                                              QStringLiteral("would replace a data set that is open, and has not been "
                                                             "taken in. Nothing has been changed."),
                                          forms::vbExclamation, g.g_strProgName, frmOwner);
            leftInSpool.insert(attachment);
            refused = true;
            continue;
        }
        if (putInPlace) {
            // A plain data set goes through the same restore as a zipped one,
            // packed on its own under its target name.
            QString zip = attachmentPath;
            const QString packing = vb::WorkingFolderIn(os::nativePath(scanned), QStringLiteral("Packing"));
            if (!zipped) {
                QDir(packing).removeRecursively();
                os::makeFolders(packing, true);
                const QString copy = os::joinPath(packing, targetName);
                zip = os::joinPath(packing, QStringLiteral("DataSet.zip"));
                if (QFile::copy(attachmentPath, copy)) os::zipAdd(zip, {copy});
            }
            // Each data set takes the place of the one of its name by one
            // rename (the user has agreed to replace it): the data set in
            // place stays whole until then.
            bool restored = false;
            try {
                restored = os::fileExists(zip) && BackupPInternal::RestoreFromExternalZip(zip, QString(), false, true);
            } catch (const vb::Error&) {
                restored = false;
            }
            if (!zipped) QDir(packing).removeRecursively();
            if (!restored) {
                // Refused by the restore, which has told why: the download
                // goes, and the rest are still worked through.
                QFile::remove(attachmentPath);
                refused = true;
                continue;
            }
            if (os::fileExists(attachmentPath)) QFile::remove(attachmentPath);
        }
        result = true;
    }

    if (!live.isEmpty()) {
        QString shortName = g.g_strProgName;
        shortName = shortName.remove(QStringLiteral("Ulvor")).trimmed();
        const QString prompt = QStringLiteral("Auto update has downloaded your current dataset!") + crlf + crlf +
                               QStringLiteral("If you are expecting this data: ") + crlf + crlf +
                               QStringLiteral("Please click \"Yes\" and Closedown ") + shortName +
                               QStringLiteral(" to replace your data with the downloaded version.") + crlf +
                               QStringLiteral("You will lose all changes you have made since sending your data to Ulvor.") +
                               crlf + crlf + QStringLiteral("If you are not expecting this data: ") + crlf + crlf +
                               QStringLiteral("Please click \"No\" and contact Ulvor, you may continue to use ") + shortName +
                               QStringLiteral(" as normal.");
        if (modResize::MsgBoxCenterOnForm(prompt, forms::vbCritical | forms::vbYesNo | forms::vbDefaultButton2,
                                          QStringLiteral("Update Error"), frmOwner) == forms::vbYes) {
            QFile::rename(live, live.left(live.size() - 5));
            const QString rerun = os::joinPath(program, QStringLiteral("ReRunSPOOL"));
            if (os::folderExists(rerun)) QDir(rerun).removeRecursively();
            QDir(program).rename(QStringLiteral("SPOOL"), QStringLiteral("ReRunSPOOL"));
            QFile marker(os::joinPath(rerun, QStringLiteral("do.it")));
            if (marker.open(QIODevice::WriteOnly)) marker.close();
            if (frmOwner) forms::Unload(*frmOwner);
            return true;
        }
        QFile::remove(live);
    }
    const QString rerun = os::joinPath(program, QStringLiteral("ReRunSPOOL"));
    if (os::folderExists(rerun)) QDir(rerun).removeRecursively();
    return result && !refused;
}

} // namespace Data_Handling
