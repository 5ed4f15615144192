#include "app/backup/BackupPInternal.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <algorithm>
#include <QStringList>

namespace BackupPInternal {

namespace {

QString programFolder() { return os::appPath(); }
QString backupFolder() { return os::joinPath(programFolder(), QStringLiteral("backup")); }

QString two(long n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString levelFile(const QString& stem, long level) { return os::joinPath(programFolder(), stem + two(level)); }

// The day as the log writes it: month, day and year, with hyphens.
QString logDate()
{
    const vb::Date d = vb::Today();
    return two(vb::Month(d)) + QLatin1Char('-') + two(vb::Day(d)) + QLatin1Char('-') + QString::number(vb::Year(d));
}

void writeLog(const QString& text)
{
    if (xavora::pf) xavora::pf->WriteLogFile(OVL_ALWAYS_LOG, text);
}

// The current folder noted on entry, set again on the way out (errors too).
class KeepCurrentFolder {
public:
    KeepCurrentFolder() : m_folder(QDir::currentPath()) {}
    ~KeepCurrentFolder() { QDir::setCurrent(m_folder); }
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

private:
    QString m_folder;
};

// Zips the list into backup\tmpi.zip and rotates it in as level 00.
bool backupAndRotate(const QString& zipList, const QString& stem)
{
    try {
        const QString archive = os::joinPath(backupFolder(), QStringLiteral("tmpi.zip"));
        if (!xavora::fp->zipfile(zipList, vb::Variant(os::toOriginal(archive)))) return false;
        BackupPMain::CloseDownMoment(QStringLiteral("Archived"));

        // Two-digit level numbers: at most 100 levels.
        long levels = xavora::g ? xavora::g->g_lngNoInternalBackups : 20;
        levels = std::clamp(levels, 1L, 100L);
        if (os::fileExists(levelFile(stem, levels - 1))) os::deleteFile(levelFile(stem, levels - 1), true);
        for (long i = levels - 2; i >= 0; --i) {
            if (os::fileExists(levelFile(stem, i))) os::moveFile(levelFile(stem, i), levelFile(stem, i + 1), true);
        }
        BackupPMain::CloseDownMoment(QStringLiteral("Rotated"));
        // The archive itself becomes level 00: no second copy is left in the backup folder.
        os::moveFile(archive, levelFile(stem, 0), true);
        return true;
    } catch (vb::Error& e) {
        e.AddSource(QStringLiteral("BackupInternal"));
        throw;
    }
}

// Nothing of a restore that failed stays in the extract area.
void emptyExtractArea()
{
    try {
        BackupPMain::PrepareExtractArea();
    } catch (const vb::Error& e) {
        writeLog(QStringLiteral("The Extract area could not be emptied: ") + e.Description());
    }
}

// What the archive's files take once unpacked; -1 when it cannot be listed
// (the extraction then tells what is wrong with it).
qint64 unpackedSize(const QString& archive)
{
    try {
        qint64 size = 0;
        for (const os::ZipEntry& entry : os::zipList(archive)) size += entry.size;
        return size;
    } catch (const vb::Error&) {
        return -1;
    }
}

} // namespace

QString GetLevelBaseName(const QString& strFileName)
{
    QStringList parts = strFileName.split(QLatin1Char('.'));
    if (parts.size() == 1) parts << QString();
    parts.last() = QStringLiteral("b");
    return parts.join(QLatin1Char('.'));
}

bool BackupInternal(const QString& strFile, const QString& /*strInsert*/)
{
    return backupAndRotate(strFile, GetLevelBaseName(os::fileName(strFile)));
}

bool BackupInternal(const QList<SupportingFile>& files, const QString& strInsert)
{
    if (files.isEmpty()) vb::Raise(5, QStringLiteral("BackupInternal"), QStringLiteral("No files to back up"));
    QStringList list;
    for (const SupportingFile& f : files) list << f.folder + strInsert + f.name;
    return backupAndRotate(list.join(QLatin1Char('|')), GetLevelBaseName(files.first().name));
}

bool RestoreInternal(const QString& strDataSetName, long lngLevel, bool blnCheckOnly, bool* pblnTold)
{
    if (pblnTold) *pblnTold = false;
    auto tell = [pblnTold](const QString& text) {
        modResize::MsgBoxCenterOnForm(text, forms::vbExclamation, xavora::g ? xavora::g->g_strProgName : QString());
        if (pblnTold) *pblnTold = true;
        return false;
    };
    KeepCurrentFolder keep;
    if (lngLevel >= 20 || lngLevel < 0)
        vb::Raise(2000, QStringLiteral(": restore depth out of range >") + QString::number(lngLevel),
                  QStringLiteral("Restore depth out of range"));
    // The stem of the data set's database file, as the backup made it (a
    // name holding a dot keeps it: "MY.FARM" has the stem "MY.FARM.b").
    const QString level = levelFile(GetLevelBaseName(strDataSetName + QStringLiteral(".VDF")), lngLevel);
    if (!os::fileExists(level)) return false;
    if (blnCheckOnly) return true;

    const QString unwritable = BackupPMain::ProgramFolderUnwritable(QStringLiteral("Nothing has been restored."));
    if (!unwritable.isEmpty()) return tell(unwritable);
    // The room it needs is there before anything is copied: the level's
    // working copy, the files unpacked and the copy beside the data set.
    const qint64 unpacked = unpackedSize(level);
    if (unpacked >= 0) {
        const QString noRoom = BackupPMain::NoRoomForRestore(unpacked, 3);
        if (!noRoom.isEmpty()) return tell(noRoom);
    }

    const BackupPMain::ExtractAreaInUse inUse;
    try {
        xavora::fp->checkBackupDir(QStringLiteral("backup"));
        const QString working = os::joinPath(backupFolder(), QStringLiteral("tmpo.zip"));
        const BackupPMain::RemovedAtEnd removeWorking(working);
        os::copyFile(level, working, true);
        BackupPMain::PrepareExtractArea();
        try {
            os::zipExtract(working, BackupPMain::ExtractFolder(), true);
        } catch (const vb::Error&) {
            emptyExtractArea();
            return false;
        }
        BackupPMain::CloseDownMoment(QStringLiteral("Extracted"));
        if (!os::fileExists(os::joinPath(BackupPMain::ExtractFolder(), strDataSetName + QStringLiteral(".VDF")))) {
            emptyExtractArea();
            return false;
        }
        // The level is the data set's own: it replaces the data set of its
        // name, whether or not the level carries the identity.
        if (!BackupPMain::MoveFromExtractArea(QString(), false, true)) return false;
        writeLog(QStringLiteral("DataSet ") + strDataSetName + QStringLiteral(" restored from Internal Level ") +
                 QString::number(lngLevel) + QStringLiteral(" On ") + logDate());
        return true;
    } catch (vb::Error& e) {
        // A disk that filled on the way is told; what is in place stays.
        if (BackupPMain::IsDiskFilled(e)) {
            emptyExtractArea();
            BackupPMain::TellDiskFilled(e, QStringLiteral("RestoreInternal"));
            if (pblnTold) *pblnTold = true;
            return false;
        }
        e.AddSource(QStringLiteral("RestoreInternal"));
        throw;
    }
}

bool RestoreFromExternalZip(const QString& strZipPath, const QString& strDestinationFolder, bool blnOwnBackup,
                            bool blnReplaceSameName, const QString& strShownName, BackupPMain::ArrivalOutcome* outcome)
{
    KeepCurrentFolder keep;
    const BackupPMain::ExtractAreaInUse inUse;
    // The archive as the user knows it: the file chosen, not a working copy.
    const QString shown = strShownName.isEmpty() ? os::fileName(strZipPath) : strShownName;
    auto refuse = [&](const QString& why) {
        QString text = why;
        for (const QString& form : {strZipPath, os::nativePath(strZipPath), os::toOriginal(os::nativePath(strZipPath))})
            if (!form.isEmpty()) text.replace(form, shown);
        writeLog(QStringLiteral("Restore of ") + shown + QStringLiteral(" failed: ") + text);
        emptyExtractArea();
        modResize::MsgBoxCenterOnForm(QStringLiteral("The archive received") + QStringLiteral("\r\n\r\n") + shown +
                                          QStringLiteral("\r\n\r\n") + QStringLiteral("cannot be unpacked: ") + text +
                                          QStringLiteral("\r\n\r\nNothing has been changed."),
                                      forms::vbExclamation, xavora::g ? xavora::g->g_strProgName : QString());
        return false;
    };
    {
        const QString unwritable = BackupPMain::ProgramFolderUnwritable(QStringLiteral("Nothing has been changed."));
        if (!unwritable.isEmpty()) {
            modResize::MsgBoxCenterOnForm(unwritable, forms::vbExclamation, xavora::g ? xavora::g->g_strProgName : QString());
            return false;
        }
    }
    try {
        // What a transfer in leaves to act on belongs to the last transfer only.
        for (const char* name : {"DoThing.txt", "Orvex.TranIn.message"}) {
            const QString path = os::joinPath(programFolder(), QString::fromLatin1(name));
            while (os::fileExists(path)) os::deleteFile(path);
        }
        // The room it needs is there before anything is unpacked.
        const qint64 unpacked = unpackedSize(strZipPath);
        if (unpacked >= 0) {
            const QString noRoom = BackupPMain::NoRoomForRestore(unpacked);
            if (!noRoom.isEmpty()) {
                modResize::MsgBoxCenterOnForm(noRoom, forms::vbExclamation, xavora::g ? xavora::g->g_strProgName : QString());
                return false;
            }
        }
        BackupPMain::PrepareExtractArea();
        try {
            os::zipExtract(strZipPath, BackupPMain::ExtractFolder(), true);
        } catch (const vb::Error& e) {
            if (BackupPMain::IsDiskFilled(e)) {
                emptyExtractArea();
                BackupPMain::TellDiskFilled(e, QStringLiteral("RestoreFromExternalZip"));
                return false;
            }
            // Refused for what it holds: too large, or damaged or crafted
            // (not a disk that could not be written).
            if (outcome && e.Number() == os::kZipTooLarge) outcome->refusal = QStringLiteral("too large");
            if (outcome && e.Number() == 75 && !e.Description().startsWith(QStringLiteral("Cannot write")) &&
                !e.Description().startsWith(QStringLiteral("Path/File access error")))
                outcome->refusal = QStringLiteral("damaged");
            return refuse(e.Description());
        }
        BackupPMain::CloseDownMoment(QStringLiteral("Extracted"));
        const QString twice = BackupPMain::TakeFilesOutOfFolders();
        if (!twice.isEmpty()) return refuse(QStringLiteral("it holds two files named ") + twice);
        // The log names what was put in place, once it is; a refused or
        // declined arrival is logged as such.
        const QStringList arrived = os::listFolder(BackupPMain::ExtractFolder(), QStringLiteral("*.*"), os::Files);
        const bool placed = BackupPMain::MoveFromExtractArea(strDestinationFolder, blnOwnBackup,
                                                             blnOwnBackup || blnReplaceSameName, outcome);
        if (!placed) {
            writeLog(QStringLiteral("Nothing of ") + shown + QStringLiteral(" restored from External Source On ") + logDate());
            return false;
        }
        for (const QString& name : arrived)
            if (!os::fileExists(os::joinPath(BackupPMain::ExtractFolder(), name)))
                writeLog(name + QStringLiteral(" restored from External Source On ") + logDate());
        return true;
    } catch (vb::Error& e) {
        // A disk that filled on the way is told; what is in place stays.
        if (BackupPMain::IsDiskFilled(e)) {
            emptyExtractArea();
            BackupPMain::TellDiskFilled(e, QStringLiteral("RestoreFromExternalZip"));
            return false;
        }
        e.AddSource(QStringLiteral("RestoreFromExternalZip"));
        throw;
    }
}

} // namespace BackupPInternal
