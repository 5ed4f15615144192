// The extract area: every restore unpacks into it, and what came out is put
// in place from there by kind of file.
#include "app/backup/BackupPMain.h"

#include "app/Globals.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/ui/modResize.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/FileCheck.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace BackupPMain {

namespace {

QString programFolder() { return os::appPath(); }

void writeLog(const QString& text)
{
    if (xavora::pf) xavora::pf->WriteLogFile(OVL_ALWAYS_LOG, text);
}

// How an error leaves the extract area's members: listing errors say the
// disk cannot be reached; a path or file access error is a refused permission.
[[noreturn]] void passOn(const vb::Error& e, const QString& proc, bool listing)
{
    vb::Error out = e;
    if (listing) {
        out.description = QStringLiteral("Disk is Inaccessible|") + e.Description();
    } else if (e.Number() == 75) {
        out.number = 70;
    }
    out.AddSource(proc);
    throw out;
}

// The kinds of file the extract area may hold, and where the placed ones go.
enum class Kind { ReportDefinition, Picture, DataSet, PlainText, Stays };

// Files that tell the program to do something (transfer commands, update
// messages, timer markers) are never put in place from an archive.
bool isMessageOrMarker(const QString& upper)
{
    static const QStringList names{QStringLiteral("DOTHING.TXT"), QStringLiteral("AUTOUPDATE.TXT"),
                                   QStringLiteral("ORVEX.TRANIN.MESSAGE"), QStringLiteral("ORVEX.TARN.MESSAGE"),
                                   QStringLiteral("NOAUTOUPDATE.ULV"), QStringLiteral("AUTOUPDATE.ACCELERATE"),
                                   QStringLiteral("QUICKSHUTDOWN.ULV"), QStringLiteral("COPYLIVEDATA.ULV")};
    return names.contains(upper) || upper.endsWith(QStringLiteral(".MESSAGE"));
}

Kind kindOf(const QString& name)
{
    const QString upper = name.toUpper();
    if (isMessageOrMarker(upper)) return Kind::Stays;
    if ((upper.startsWith(QStringLiteral("BMAR")) || upper.startsWith(QStringLiteral("SMAR"))) &&
        upper.endsWith(QStringLiteral(".ULV")))
        return Kind::ReportDefinition;
    for (const char* ext : {".BMP", ".JPG", ".JPEG"})
        if (upper.endsWith(QLatin1String(ext))) return Kind::Picture;
    if (upper.endsWith(QStringLiteral(".VDF"))) return Kind::DataSet;
    if (upper.endsWith(QStringLiteral(".TXT"))) return Kind::PlainText;
    return Kind::Stays;
}

// A name that would reach outside the folder it is written into.
bool holdsAFolder(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
           name.contains(QStringLiteral(".."));
}

QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(os::nativePath(folder));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Whether a folder is the one that holds the program's own binaries.
bool isBinariesFolder(const QString& folder)
{
    return canonicalFolder(folder) == canonicalFolder(QCoreApplication::applicationDirPath());
}

QString subFolder(Kind kind)
{
    switch (kind) {
    case Kind::ReportDefinition: return QStringLiteral("Advanced Reports");
    case Kind::Picture: return QStringLiteral("Graphics");
    default: return {};
    }
}

} // namespace

QString ExtractFolder() { return os::joinPath(programFolder(), QStringLiteral("Extract")); }

void PrepareExtractArea()
{
    QStringList names;
    try {
        xavora::fp->checkBackupDir(QStringLiteral("Extract"));
        if (!os::folderExists(ExtractFolder()))
            vb::Raise(76, QStringLiteral("PrepareExtractArea"), QStringLiteral("Path not found: ") + ExtractFolder());
        names = os::listFolder(ExtractFolder(), QStringLiteral("*"), os::Files | os::Hidden);
    } catch (const vb::Error& e) {
        passOn(e, QStringLiteral("PrepareExtractArea"), true);
    }
    try {
        for (const QString& name : names) os::deleteFile(os::joinPath(ExtractFolder(), name), true);
    } catch (const vb::Error& e) {
        passOn(e, QStringLiteral("PrepareExtractArea"), false);
    }
}

bool MoveFromExtractArea(const QString& strDestinationFolder, bool blnOwnBackup)
{
    const QString proc = QStringLiteral("MoveFromExtractArea");
    // Nothing received is ever written where the program's binaries are.  A
    // backup the program took itself (before a conversion) goes back where it
    // came from, wherever that is.
    const QString landing = strDestinationFolder.isEmpty() ? programFolder() : strDestinationFolder;
    if (!blnOwnBackup && isBinariesFolder(landing)) {
        writeLog(QStringLiteral("Extracted files not put in place: ") + landing +
                 QStringLiteral(" holds the program itself"));
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("The files received cannot be put in place: the folder") + QStringLiteral("\r\n\r\n") +
                os::toOriginal(canonicalFolder(landing)) + QStringLiteral("\r\n\r\n") +
                QStringLiteral("holds the program itself. Please keep your data in a folder of its own."),
            forms::vbExclamation);
        return false;
    }

    QStringList names;
    try {
        names = os::listFolder(ExtractFolder(), QStringLiteral("*"), os::Files | os::Hidden);
    } catch (const vb::Error& e) {
        passOn(e, proc, true);
    }

    try {
        bool madeFolder[2] = {false, false};
        for (QString name : names) {
            if (holdsAFolder(name)) {
                writeLog(QStringLiteral("Extracted file refused (its name holds a folder): ") + name);
                continue;
            }
            const Kind kind = kindOf(name);
            if (kind == Kind::Stays) {
                writeLog(QStringLiteral("Extracted file left in the Extract area: ") + name);
                continue;
            }

            QString folder = strDestinationFolder;
            if (folder.isEmpty()) {
                const QString sub = subFolder(kind);
                folder = sub.isEmpty() ? programFolder() : os::joinPath(programFolder(), sub);
                const int which = kind == Kind::ReportDefinition ? 0 : 1;
                if (!sub.isEmpty() && !madeFolder[which]) {
                    xavora::fp->checkBackupDir(sub);
                    madeFolder[which] = true;
                }
            }

            if (kind == Kind::DataSet) {
                const QString arriving = os::joinPath(ExtractFolder(), name);
                // A data set received is read whole before anything opens it:
                // a damaged one is refused and stays where it is.
                try {
                    jet::CheckFileFromOutside(arriving, ulvshared::DataSetPassword());
                } catch (const vb::Error& e) {
                    if (e.Number() == 3049) {
                        writeLog(QStringLiteral("Extracted file left in the Extract area (damaged): ") + name);
                        modResize::MsgBoxCenterOnForm(
                            QStringLiteral("The data set received") + QStringLiteral("\r\n\r\n") + name +
                                QStringLiteral("\r\n\r\n") +
                                QStringLiteral("is damaged and cannot be used. It has been left as it arrived."),
                            forms::vbExclamation);
                        continue;
                    }
                    // Not a data set of this program: the test below says so.
                }
                bool isDataSet = false;
                const QString registered = Xav_Functions::GetRegisteredDatasetFile(arriving, nullptr, &isDataSet);
                if (!isDataSet) {
                    writeLog(QStringLiteral("Extracted file left in the Extract area (not a data set): ") + name);
                    continue;
                }
                if (registered.isEmpty() || registered.toUpper() != name.toUpper()) {
                    // The same data set under its other name gives way to the
                    // arriving copy when that lands beside it.
                    if (!registered.isEmpty() &&
                        canonicalFolder(folder) == canonicalFolder(programFolder())) {
                        const QString other = os::joinPath(programFolder(), registered);
                        if (os::fileExists(other)) os::deleteFile(other, true);
                    }
                    // Never over a different data set: a free name in the
                    // folder the file lands in.
                    const QString free = xavora::fp->GetCopyNameNoOverwrite(name, os::toOriginal(os::nativePath(folder)));
                    if (free != name) {
                        os::moveFile(arriving, os::joinPath(ExtractFolder(), free), true);
                        name = free;
                    }
                }
            }

            const QString target = os::joinPath(os::nativePath(folder), name);
            if (kind == Kind::DataSet && os::fileExists(target)) {
                // A data set that a program has open is in use: replacing it
                // under that program would spoil what it sees.
                if (os::LockFile::isLocked(target))
                    vb::Raise(70, proc, QStringLiteral("Permission denied: ") + os::toOriginal(target) +
                                            QStringLiteral(" is in use"));
                // Side files of the replaced file belong to it, not to the arriving copy.
                for (const char* side : {"-wal", "-shm", "-journal"})
                    if (os::fileExists(target + QLatin1String(side))) os::deleteFile(target + QLatin1String(side), true);
            }
            if (os::fileExists(target)) os::deleteFile(target, true);
            os::copyFile(os::joinPath(ExtractFolder(), name), target, true);
            if (kind == Kind::DataSet)
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    } catch (const vb::Error& e) {
        passOn(e, proc, false);
    }
    return true;
}

} // namespace BackupPMain
