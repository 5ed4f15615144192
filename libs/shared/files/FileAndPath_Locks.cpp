// The cross-computer lock on a data set (lock files) and the repair of data
// files left with the backup prefix by an interrupted backup.
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// The prefix marks a data file set aside during a backup: "A_BAK_FARM.VDF" belongs to "FARM.VDF",
// guarded by "FARM.lck". It has to stay in capitals, because CheckDataFileName compares it with
// the upper-cased start of the name it is given.
const QString kBackupPrefix = QStringLiteral("A_BAK_");

// Either separator counts as an ending, and an empty string becomes a lone backslash, so the
// result is never empty.
QString withSeparator(const QString& s)
{
    if (s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'))) return s;
    return s + QLatin1Char('\\');
}

// The waiting loop holds this thread, so the label is only redrawn because pending events are run
// here. Other event handlers may therefore run in the middle of CheckDataFileName. Without a label
// nothing happens, not even the event run.
void showProgress(forms::Label* label, const QString& text)
{
    if (!label) return;
    label->Caption(text);
    QCoreApplication::processEvents();
}

} // namespace

namespace ulvshared {

bool OpensAsDataSet(const QString& path, QString* identity)
{
    // Cleared before the first test, so that a False answer never leaves an identity from an
    // earlier call.
    if (identity) identity->clear();
    if (!QFileInfo(os::nativePath(path)).isFile()) return false;
    jet::DatabasePtr db;
    try {
        db = jet::Database::Open(os::nativePath(path), DataSetPassword(), true);
    } catch (const vb::Error&) {
        return false;
    }
    bool isDataSet = false;
    try {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenSnapshot);
        // Set as soon as the Control table has opened. An error while the identity is read
        // afterwards leaves the answer True with an empty identity, which IsSetAsideDataSet does
        // not accept as a match.
        isDataSet = true;
        if (identity && !rs->EOF_() && rs->Fields().Contains(QStringLiteral("CFXavUID")))
            *identity = vb::NzStr(rs->Fields(QStringLiteral("CFXavUID")).Value()).trimmed();
        rs->Close();
    } catch (const vb::Error&) {
    }
    // The answer is already settled here, so a failing close does not change it.
    try {
        db->Close();
    } catch (const vb::Error&) {
    }
    return isDataSet;
}

bool IsSetAsideDataSet(const QString& asidePath, const QString& ownPath)
{
    // A link leads to a file of the user's, wherever it is: never taken.
    if (QFileInfo(os::nativePath(asidePath)).isSymLink()) return false;
    QString asideIdentity, ownIdentity;
    if (!OpensAsDataSet(asidePath, &asideIdentity)) return false;
    // With nothing under the data set's own name there is no second identity to compare, and
    // opening as a data set is enough. The link test is needed beside fileExists because a link
    // whose target is gone may not count as an existing file, yet still occupies the name.
    if (!os::fileExists(ownPath) && !QFileInfo(os::nativePath(ownPath)).isSymLink()) return true;
    // Data sets without an identity (a conversion leaves some so) are not
    // known to be one data set.
    return !asideIdentity.isEmpty() && OpensAsDataSet(ownPath, &ownIdentity) &&
           asideIdentity.compare(ownIdentity, Qt::CaseInsensitive) == 0;
}

void ClearLeftDataSetLocks(const QString& folder)
{
    const QDir dir(os::nativePath(folder));
    const QFileInfoList locks =
        dir.entryInfoList({QStringLiteral("*.lck")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    // A single permission bit for the group or for others is enough to rule a file out as the
    // program's own lock.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QFileInfo& f : locks) {
        // The name as the program writes it (the filter takes any case).
        if (f.isSymLink() || !f.isFile() || f.size() != 0 || (f.permissions() & others) ||
            !f.fileName().endsWith(QLatin1String(".lck")))
            continue;
        // Dropping the four characters of ".lck" turns "FARM.lck" into "FARM"; the lock then
        // qualifies only if "FARM.VDF" or "A_BAK_FARM.VDF" lies beside it.
        const QString stem = f.fileName().chopped(4);
        if (!QFileInfo::exists(dir.filePath(stem + QStringLiteral(".VDF"))) &&
            !QFileInfo::exists(dir.filePath(kBackupPrefix + stem + QStringLiteral(".VDF"))))
            continue;
        // Taken first, so that a holder that comes meanwhile is never robbed
        // of its lock; released with the file removed, as a holder lets go.
        os::LockFile lock;
        if (!lock.tryAcquire(f.absoluteFilePath())) continue;
        lock.release(true);
        LogLine(QStringLiteral("Lock left by an unfinished close-down removed: ") + f.absoluteFilePath());
    }
}

void LogLine(const QString& text)
{
    try {
        if (pf) pf->WriteLogFile(OVL_ALWAYS_LOG, text);
    } catch (const vb::Error&) {
    }
}

} // namespace ulvshared

// The name is joined directly to the folder, so a folder passed in must already end in a
// separator. An error gives 0 just as a lock held elsewhere does, and callers cannot tell the two
// apart: CheckDataFileName goes on waiting in both cases.
std::int32_t FileAndPath::LockFileOpen(const QString& sName, QString* spath)
{
    try {
        QString folder = spath ? *spath : QString();
        if (folder.isEmpty()) folder = os::toOriginal(ulvshared::AppPath()) + QLatin1Char('\\');
        // Written back before the attempt, so the caller learns the folder even when the lock is
        // not obtained.
        if (spath) *spath = folder;
        auto lock = std::make_unique<os::LockFile>();
        if (!lock->tryAcquire(folder + sName)) return 0;
        // Handles are never reused while the object lives.
        const std::int32_t handle = ++m_nextLock;
        // The map owns the lock from here on; it stays held until LockFileClose finds it by its
        // handle or this object is destroyed.
        m_locks[handle] = std::move(lock);
        return handle;
    } catch (const vb::Error&) {
        return 0;
    }
}

// A handle that is not in the map, including one already closed, comes back unchanged. For a known
// handle an error in the release is swallowed, the entry is dropped and 0 is returned all the
// same.
std::int32_t FileAndPath::LockFileClose(std::int32_t lHandle)
{
    const auto it = m_locks.find(lHandle);
    if (it == m_locks.end()) return lHandle;
    try {
        it->second->release(true);
    } catch (const vb::Error&) {
    }
    m_locks.erase(it);
    return 0;
}

// A name without the prefix comes back as it is, with True. Otherwise the call waits for the data
// set's lock, repairs the names and returns True with the real name. False leaves the name empty;
// bRestart is then True if the set-aside file had gone by the time the lock was obtained.
bool FileAndPath::CheckDataFileName(const QString& spath, QString& sNameInOut, bool& bRestart,
                                    forms::Label* lblProgress)
{
    const QString given = sNameInOut;
    sNameInOut.clear();
    bRestart = false;
    const QString folder = withSeparator(spath);
    if (!given.toUpper().startsWith(kBackupPrefix)) {
        sNameInOut = given;
        return true;
    }

    // Declared outside the try block so that the release at the end also happens after an error in
    // the middle of a repair.
    std::int32_t handle = 0;
    bool result = false;
    try {
        const QString real = given.mid(kBackupPrefix.size());
        // The last dot counts, so "FARM.OLD.VDF" waits on "FARM.OLD.lck". A name without a dot
        // raises an error that is caught below and ends in False.
        const int dot = real.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            vb::Raise(5, QStringLiteral("CheckDataFileName"),
                      QStringLiteral("The data file name has no extension: ") + real);
        const QString lockName = real.left(dot) + QStringLiteral(".lck");

        QElapsedTimer clock;
        long counter = 0;
        for (;;) {
            QString lockFolder = folder;
            handle = LockFileOpen(lockName, &lockFolder);
            // The files are examined only once the lock is held; tested earlier, a backup still at
            // work could rename them between the test and the repair.
            if (handle != 0) {
                if (os::fileExists(folder + given) && !ulvshared::IsSetAsideDataSet(folder + given, folder + real)) {
                    // A file of that name that is not this data set's
                    // set-aside copy is the user's: it stays as it is.
                    ulvshared::LogLine(QStringLiteral("Not a data set set aside by an interrupted close-down, left as it is: ") +
                                       os::nativePath(folder + given));
                    result = false;
                } else if (os::fileExists(folder + given)) {
                    // The backup was interrupted: put the data files back.
                    QList<SupportingFile> files;
                    GetSupportingFilesList(folder, real, files);
                    for (const SupportingFile& f : files) {
                        const QString plain = f.folder + f.name;
                        const QString prefixed = f.folder + kBackupPrefix + f.name;
                        if (QFileInfo(os::nativePath(prefixed)).isSymLink()) {
                            ulvshared::LogLine(QStringLiteral("Not a data set set aside by an interrupted close-down, left as it is: ") +
                                               os::nativePath(prefixed));
                        } else if ((os::fileExists(plain) || QFileInfo(os::nativePath(plain)).isSymLink()) &&
                                   os::fileExists(prefixed)) {
                            os::deleteFile(prefixed, true);
                            ulvshared::LogLine(QStringLiteral("Copy set aside by an interrupted close-down removed beside its data set: ") +
                                               os::nativePath(prefixed));
                            bRestart = true;
                        } else if (os::fileExists(prefixed)) {
                            os::moveFile(prefixed, plain);
                            ulvshared::LogLine(QStringLiteral("Data set set aside by an interrupted close-down given its name back: ") +
                                               os::nativePath(plain));
                        }
                        // A compacted working copy is a separate leftover, looked for whether or
                        // not the prefixed file was found.
                        const QString compacting = f.folder + QStringLiteral("Backup\\Compacting\\") + f.name;
                        if (os::fileExists(compacting) && !QFileInfo(os::nativePath(compacting)).isSymLink()) {
                            os::deleteFile(compacting, true);
                            ulvshared::LogLine(QStringLiteral("Working file left by an interrupted close-down removed: ") +
                                               os::nativePath(compacting));
                        }
                    }
                    // Handed out only after the whole list has been worked through, so an error on
                    // the way leaves the name empty and the result False.
                    sNameInOut = real;
                    result = true;
                } else {
                    // The backup ended meanwhile and put the names back.
                    bRestart = true;
                    result = false;
                }
                break;
            }
            // The clock is started by the first failed attempt, so a lock obtained at once shows
            // no waiting text.
            if (!clock.isValid()) {
                clock.start();
                showProgress(lblProgress, QStringLiteral("Waiting for backup of '") + real + QStringLiteral("' to end"));
            } else if (clock.elapsed() >= 60000) {
                const int answer = forms::MsgBox(
                    QStringLiteral("The backup lock is currently active.\r\n\r\nPlease check all other users have "
                                   "logged off the system then click 'OK'"),
                    forms::vbExclamation | forms::vbOKCancel, ulvshared::g ? ulvshared::g->g_strProgName : QString());
                if (answer == forms::vbCancel) {
                    result = false;
                    break;
                }
            } else if (clock.elapsed() / 1000 > counter + 1) {
                ++counter;
                showProgress(lblProgress, QStringLiteral("Waiting for backup of '") + real +
                                              QStringLiteral("' to end (") + QString::number(counter) +
                                              QStringLiteral("s)...."));
            }
            // A short pause between attempts spares the processor.
            QThread::msleep(20);
        }
    } catch (const vb::Error&) {
        // Kept without showing it; the result so far stands and the name stays empty.
        if (!result) sNameInOut.clear();
    }
    if (handle != 0) LockFileClose(handle);
    return result;
}
