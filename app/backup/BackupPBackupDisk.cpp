// The backup media's files: see BackupPBackupDisk.h.
#include "app/backup/BackupPBackupDisk.h"

#include "app/Globals.h"
#include "app/backup/BackupPBackupSet.h"
#include "app/backup/BackupPMain.h"
#include "app/ui/modResize.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Splits a backup archive into numbered slices, each with a control file beside it, and joins the
// slices again for a restore. Backup runs from go through goProcess to WriteFileChunk, which calls
// go on a new object while any of the archive is left; restore runs from goRestore through
// BackupDiskRead to goProcessRestore in the same nested way. The steps share the set's disk
// number, raised once per disk, and the read or write position of one open archive. Failures
// travel as vb::Error, and callers choose between retry, message and passing on by its number.
const QString kBackupDiskSource = QStringLiteral("<3>BackupPBackupDisk");
const QString kBackupDiskCrLf = QStringLiteral("\r\n");
// The size of one read and write, 32 KB; slices of any length are copied through a buffer this
// big.
constexpr std::int64_t kBackupDiskBuffer = 32768;
// The most bytes one slice may hold, kept below the signed 32-bit limit of 2,147,483,647.
// GetDiskSpace also gives this figure for larger free space, so a value at or above it means "room
// for at least a full slice", not an exact amount.
constexpr std::int64_t kBackupDiskSliceMax = 2000000000;

// Keeps the replacement for the disk space query in a function-local static. While it is empty,
// the real drive is asked.
BackupPBackupDisk::DiskSpaceFunction& backupDiskSpaceHook()
{
    static BackupPBackupDisk::DiskSpaceFunction hook;
    return hook;
}

int backupDiskMsg(const QString& text, int buttons)
{
    // The program's name is the title where the globals exist; the fixed text serves when a
    // message is needed without them.
    return modResize::MsgBoxCenterOnForm(text, buttons, xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora"));
}

// Pads a disk number to three digits for the file extension: 7 becomes "007" and 12 becomes "012".
QString backupDiskThree(long n) { return (QStringLiteral("00") + QString::number(n)).right(3); }

// Builds the slice's full path, so disk 2 of a set ends in ".002". OldFiles searches by the same
// prefixes, so a change here has to be made there too.
QString backupDiskDataName(const BackupPBackupSet& set, long disk)
{
    return set.RootPath() + (g_blnLegacyBackupNames ? QStringLiteral("SBACK") : QStringLiteral("XavSBACK")) +
           set.BackupSetNo() + QLatin1Char('.') + backupDiskThree(disk);
}

// The control file differs from its slice only in the prefix, which is how a restore gets from one
// to the other.
QString backupDiskControlName(const BackupPBackupSet& set, long disk)
{
    return set.RootPath() + (g_blnLegacyBackupNames ? QStringLiteral("SCONT") : QStringLiteral("XavSCONT")) +
           set.BackupSetNo() + QLatin1Char('.') + backupDiskThree(disk);
}

// These two forms use the set's current disk number, so their result changes as soon as the next
// disk is begun. Code that needs a name for longer must keep a copy of it.
QString backupDiskDataName(const BackupPBackupSet& set) { return backupDiskDataName(set, set.DiskNo()); }
QString backupDiskControlName(const BackupPBackupSet& set) { return backupDiskControlName(set, set.DiskNo()); }

// Where no disk is changed, a backup is written beside the one already there
// under working names, and takes its own names only once it is whole: a
// backup that fails midway leaves the older one as it was.  The working
// names still match the backup files' patterns, so that one a stopped
// program left goes with the older backup files at the next backup.
QString backupDiskWorkingName(const QString& path) { return path + QStringLiteral(".new"); }

// The system calls below take bytes, so the path is brought to its native form and encoded as the
// file system expects.
QByteArray backupDiskNative(const QString& path) { return QFile::encodeName(os::nativePath(path)); }

// Passes an error on with the procedure's name added to its source.
[[noreturn]] void backupDiskPassOn(vb::Error e, const char* proc)
{
    e.AddSource(QString::fromLatin1(proc));
    throw e;
}

// A file opened by a system call, closed when the holder goes.
class BackupDiskFile {
public:
    BackupDiskFile() = default;
    ~BackupDiskFile() { close(); }
    // Not copyable: two holders of one descriptor would close it twice, and the second close could
    // hit an unrelated file that had been given the same number.
    BackupDiskFile(const BackupDiskFile&) = delete;
    BackupDiskFile& operator=(const BackupDiskFile&) = delete;

    // Expects a holder with no file in it, as the descriptor is simply overwritten. It is closed
    // on exec, so a program started meanwhile does not inherit it.
    void openRead(const QString& path)
    {
        m_fd = ::open(backupDiskNative(path).constData(), O_RDONLY | O_CLOEXEC);
        BackupPMain::RaiseDllCallError(m_fd < 0);
    }
    // Creates the file or empties an existing one of that name. Like openRead, it expects a holder
    // with no file in it.
    void create(const QString& path, bool ownerOnly)
    {
        m_fd = ::open(backupDiskNative(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                      ownerOnly ? 0600 : 0644);
        BackupPMain::RaiseDllCallError(m_fd < 0);
        // The mode given to open counts only for a newly made file. One that was already there
        // keeps its old permissions, so they are narrowed here.
        if (ownerOnly) BackupPMain::RaiseDllCallError(::fchmod(m_fd, 0600) != 0);
    }
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Puts what was written on the disk before the file is closed.
    void flushAndClose()
    {
        if (m_fd < 0) return;
        // EINVAL means that this kind of file cannot be synced, which is no loss of data and is
        // let through. Other failures are raised, so a full or faulty disk is not taken for a
        // finished backup.
        BackupPMain::RaiseDllCallError(::fdatasync(m_fd) != 0 && errno != EINVAL);
        // The member is cleared before the close, so that if the close fails and raises, the
        // destructor does not close the same number again.
        const int fd = m_fd;
        m_fd = -1;
        BackupPMain::RaiseDllCallError(::close(fd) != 0);
    }
    // Used for cleaning up: the result of the close is ignored, so that it cannot hide the error
    // being handled. It may be called repeatedly.
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// Reads on until the wanted count is reached or the file ends, as one system read may give less. A
// result below the wanted count therefore means the end of the file, and the copying loops rely on
// that.
std::int64_t backupDiskRead(int fd, char* buffer, std::int64_t wanted)
{
    std::int64_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, buffer + got, size_t(wanted - got));
        // A read interrupted by a signal has transferred nothing and is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        BackupPMain::RaiseDllCallError(n < 0);
        if (n == 0) break;
        got += n;
    }
    return got;
}

// Writes on until all bytes are out, since one system write may take only part of them. A count of
// zero writes nothing and is no error.
void backupDiskWrite(int fd, const char* buffer, std::int64_t count)
{
    std::int64_t written = 0;
    while (written < count) {
        const ssize_t n = ::write(fd, buffer + written, size_t(count - written));
        if (n < 0 && errno == EINTR) continue;
        BackupPMain::RaiseDllCallError(n < 0);
        // A write that takes nothing without an error ends the loop instead of spinning; the
        // shortfall is then raised below.
        if (n == 0) break;
        written += n;
    }
    if (written < count)
        vb::Raise(8, kBackupDiskSource + QStringLiteral(": WriteFileChunk - No disk error but not all bytes written"), QString());
}

// Compares the position with the file's size and moves nothing. It lets a file of exactly 65,536
// bytes end after its second full buffer, where the read count alone would not show the end.
bool backupDiskAtEnd(int fd)
{
    struct stat st {};
    BackupPMain::RaiseDllCallError(::fstat(fd, &st) != 0);
    const off_t pos = ::lseek(fd, 0, SEEK_CUR);
    BackupPMain::RaiseDllCallError(pos < 0);
    return pos >= st.st_size;
}

// Looks the root up by its first letter among the present drives; a letter that is not listed
// counts as not removable.
bool backupDiskIsRemovable(const QString& root)
{
    const QString letter = root.left(1).toUpper();
    for (const os::Drive& d : os::drives())
        if (d.letter.toUpper() == letter) return d.kind == os::DriveKind::Removable;
    return false;
}

// A backup that goes into a folder, or onto the root of a fixed or network
// drive, has no disk to change: it is written whole there or not at all.
bool backupDiskIsOneDisk(const BackupPBackupSet& set)
{
    if (set.MyDocumentsSet()) return true;
    const QString letter = set.RootPath().left(1).toUpper();
    for (const os::Drive& d : os::drives())
        if (d.letter.toUpper() == letter) return d.kind == os::DriveKind::Fixed || d.kind == os::DriveKind::Remote;
    // Removable drives and letters that are not listed go through the disk-changing loop in
    // goProcess.
    return false;
}

// A number of bytes as the user reads it ("12.4 MB", "530 KB").
QString backupDiskBytesText(std::int64_t bytes)
{
    // FreeBytes gives -1 for a folder it cannot measure, which is shown as "0 KB".
    if (bytes < 0) bytes = 0;
    if (bytes >= 1024LL * 1024 * 1024) return QString::number(double(bytes) / (1024.0 * 1024 * 1024), 'f', 1) + QStringLiteral(" GB");
    if (bytes >= 1024LL * 1024) return QString::number(double(bytes) / (1024.0 * 1024), 'f', 1) + QStringLiteral(" MB");
    // Kilobytes are rounded up, so a single byte reads "1 KB" and not "0 KB". The larger units are
    // rounded to one decimal: 13,000,000 bytes read "12.4 MB".
    return QString::number((bytes + 1023) / 1024) + QStringLiteral(" KB");
}

// The first line of a control file holds the identity of its backup, which OldFiles compares. Both
// CRLF and plain LF endings are cut off, and an empty file gives an empty text.
QString backupDiskFirstLine(const QString& path)
{
    QString text = vb::FromCp1252(os::readFile(path));
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end >= 0) text.truncate(end);
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

} // namespace

// Passing an empty function brings the real disk figures back.
void BackupPBackupDisk::SetDiskSpaceForTests(DiskSpaceFunction fn) { backupDiskSpaceHook() = std::move(fn); }

// Gives the full figure, without the cap that GetDiskSpace applies, or -1 if the folder's drive
// cannot be read.
std::int64_t BackupPBackupDisk::FreeBytes(const QString& folder)
{
    if (backupDiskSpaceHook()) {
        std::int64_t cluster = 0, free = 0;
        backupDiskSpaceHook()(folder, cluster, free);
        return free;
    }
    const QStorageInfo info(os::nativePath(folder));
    return info.isValid() ? info.bytesAvailable() : -1;
}

QString BackupPBackupDisk::BytesText(std::int64_t bytes) { return backupDiskBytesText(bytes); }

// Begins the next disk of the set. Disk 1 must come with the archive's file name, and later disks
// with the descriptor already open, whose position marks where the last slice stopped. Any other
// pairing raises 1001.
void BackupPBackupDisk::go(BackupPBackupSet& BackupSet, const vb::Variant& infile)
{
    try {
        BackupSet.DiskNoIncrement();
        if (infile.IsString()) {
            if (BackupSet.DiskNo() > 1)
                vb::Raise(1001, kBackupDiskSource + QStringLiteral(": go: Must be given a file handle for Disk ") +
                                    QString::number(BackupSet.DiskNo()),
                          QString());
            // This holder stays alive until goProcess returns, and the later slices are written
            // inside that call, so the one descriptor serves the whole backup.
            BackupDiskFile archive;
            archive.openRead(vb::CStr(infile));
            goProcess(BackupSet, archive.fd());
        } else if (infile.Type() == vb::VarType::Long || infile.Type() == vb::VarType::Integer) {
            if (BackupSet.DiskNo() == 1)
                vb::Raise(1001, kBackupDiskSource + QStringLiteral(": go: Must be given a file name for Disk 1"), QString());
            goProcess(BackupSet, int(vb::CLng(infile)));
        } else {
            vb::Raise(1001, kBackupDiskSource + QStringLiteral(": go: Wrong type for inFile: ") + infile.TypeName(), QString());
        }
    } catch (const vb::Error& e) {
        backupDiskPassOn(e, "go");
    }
}

// Writes the rest of the archive to a folder or drive where no disk is changed. It comes back here
// once per slice when the archive is larger than a slice may be; only the call for disk 1 deals
// with the older backup and gives the new files their final names.
void BackupPBackupDisk::goOneDisk(BackupPBackupSet& BackupSet, int archive)
{
    const QString root = BackupSet.RootPath();
    // What is left of the archive, with its control file in whole clusters,
    // against the room there.
    std::int64_t needed = 0, controlRoom = 0, free = 0;
    // Refreshes needed, controlRoom and free together and returns the cluster size. With clusters
    // of 4,096 bytes, a control file of 5,000 takes 8,192, so an archive of 10,000,000 needs
    // 10,008,192.
    auto measure = [&] {
        struct stat st {};
        BackupPMain::RaiseDllCallError(::fstat(archive, &st) != 0);
        const off_t pos = ::lseek(archive, 0, SEEK_CUR);
        BackupPMain::RaiseDllCallError(pos < 0);
        std::int64_t cluster = 0;
        GetDiskSpace(root, cluster, free);
        // The cluster size is divided by below, so a reported zero is treated as one byte.
        if (cluster <= 0) cluster = 1;
        controlRoom = (BackupSet.ControlFileLen() + cluster - 1) / cluster * cluster;
        needed = std::int64_t(st.st_size) - pos + controlRoom;
        return cluster;
    };
    // Worded from the figures of the latest measure call, so measuring again before calling this
    // brings the message up to date.
    auto noRoom = [&] {
        return QStringLiteral("There is not enough room on ") + root + QStringLiteral(" for this backup.") + kBackupDiskCrLf +
               QStringLiteral("It needs ") + backupDiskBytesText(needed) + QStringLiteral(" and ") + backupDiskBytesText(free) +
               QStringLiteral(" is free there.") + kBackupDiskCrLf + kBackupDiskCrLf + QStringLiteral("No backup has been written.");
    };
    // A drive's root is asked for once, as every drive's is.
    if (!BackupSet.MyDocumentsSet() && BackupSet.DiskNo() == 1) BackupSet.NextDiskPlease();
    QString message;
    try {
        // A folder's backup replaces the older backup files there, which
        // stay until the new one is whole: the new one needs its full room
        // beside them.
        const bool first = BackupSet.DiskNo() == 1;
        QStringList old;
        // A folder's older backup is replaced, whichever backup it was.
        if (BackupSet.MyDocumentsSet() && first) old = OldFiles(BackupSet, false);
        const std::int64_t cluster = measure();
        // Where the new backup has room only once the older one is gone,
        // the user decides whether the older one goes first.
        std::int64_t oldRoom = 0;
        // The older files are also counted in whole clusters, as that is the room their removal
        // sets free.
        for (const QString& path : old)
            if (os::fileExists(path)) oldRoom += (os::fileSize(path) + cluster - 1) / cluster * cluster;
        // The question is put only where removing the older backup makes the difference: the new
        // one does not fit beside it, but would fit in its place. A free figure at the cap is not
        // trusted as exact and skips the question.
        if (free < needed && free < kBackupDiskSliceMax && !old.isEmpty() && free + oldRoom >= needed) {
            const QString question =
                QStringLiteral("There is not enough room on ") + root +
                QStringLiteral(" for this backup beside the older backup there.") + kBackupDiskCrLf +
                QStringLiteral("It needs ") + backupDiskBytesText(needed) + QStringLiteral(" and ") + backupDiskBytesText(free) +
                QStringLiteral(" is free there.") + kBackupDiskCrLf + kBackupDiskCrLf +
                QStringLiteral("Do you wish to replace the older backup? It is removed first: if this backup then fails, "
                               "there will be no backup there.");
            // No is the default button, as Yes gives up the older backup before the new one
            // exists. Error 18 falls to the default case below and is passed on, so the user who
            // declined gets no further message.
            if (backupDiskMsg(question, forms::vbQuestion | forms::vbYesNo | forms::vbDefaultButton2) != forms::vbYes)
                vb::Raise(18, kBackupDiskSource + QStringLiteral(": goProcess: the older backup kept"), QString());
            DeleteFiles(old);
            // The files are gone, so PutInPlace must not be given them again, and the free room
            // has to be measured anew.
            old.clear();
            measure();
        }
        // A figure at the cap stands for more room than one slice takes.
        if (free < needed && free < kBackupDiskSliceMax) {
            message = noRoom();
        } else {
            // The room check means this budget covers the whole rest of the archive, unless free
            // stands at the cap. An archive of 5,000,000,000 bytes on a roomy drive is written in
            // three slices of at most 2,000,000,000.
            WriteFileChunk(archive, BackupSet, free - controlRoom);
            // By now the nested calls have written every slice, so the names can be changed for
            // the complete set at once.
            if (first) PutInPlace(BackupSet, old);
            return;
        }
    } catch (const vb::Error& e) {
        switch (e.Number()) {
        case 61:
            // The disk filled while the backup was written: the writer has
            // removed what it wrote; what is free now is told.
            try {
                measure();
            } catch (const vb::Error&) {
            }
            message = noRoom();
            break;
        case 57:
        case 71: message = QStringLiteral("There is a fault on ") + root; break;
        case 70: message = QStringLiteral("The Disk is Write Protected"); break;
        case 1001: message = QStringLiteral("This disk has already been used for this backup."); break;
        case 1002:
            message = QStringLiteral("This disk was used for your last backup.") + kBackupDiskCrLf +
                      QStringLiteral("Please replace it with another one.");
            break;
        default: backupDiskPassOn(e, "goProcess");
        }
    }
    // Reached only with a message to show. The 18 raised next tells the outer calls that the user
    // already knows: for an outer slice it ends in the default case, so no second message appears.
    backupDiskMsg(message, forms::vbOKOnly | forms::vbExclamation);
    vb::Raise(18, kBackupDiskSource + QStringLiteral(": goProcess: ") + message, QString());
}

// Sends a backup without disk changes to goOneDisk; otherwise it asks for disks until one takes
// the slice. The loop ends when the slice and all that follow it are written, or with an error
// that is not in the list below.
void BackupPBackupDisk::goProcess(BackupPBackupSet& BackupSet, int archive)
{
    if (backupDiskIsOneDisk(BackupSet)) {
        goOneDisk(BackupSet, archive);
        return;
    }
    QString message;
    for (;;) {
        try {
            // The message from the last failed attempt goes into the prompt, so the user sees why
            // another disk is wanted. It is empty the first time.
            BackupSet.NextDiskPlease(message);
            if (backupDiskIsRemovable(BackupSet.RootPath())) DeleteOldFiles(BackupSet);
            std::int64_t cluster = 0, free = 0;
            GetDiskSpace(BackupSet.RootPath(), cluster, free);
            // The control file gets whole clusters.
            for (std::int64_t left = BackupSet.ControlFileLen(); left > 0 && cluster > 0; left -= cluster) free -= cluster;
            // Caught just below like a disk that fills during writing, so both lead to the same
            // prompt for another disk.
            if (free <= 0) vb::Raise(61, kBackupDiskSource + QStringLiteral(": go: No Space On Disk"), QString());
            // On failure the archive is put back to where this slice began, so the next pass
            // writes the same bytes to the new disk and nothing is skipped.
            WriteFileChunk(archive, BackupSet, free);
            return;
        } catch (const vb::Error& e) {
            const QString root = BackupSet.RootPath();
            switch (e.Number()) {
            case 57:
            case 71: message = QStringLiteral("There is a fault on ") + root + kBackupDiskCrLf + QStringLiteral("Please replace the disk."); break;
            case 61: message = QStringLiteral("There is no free space on ") + root + kBackupDiskCrLf + QStringLiteral("Please replace the disk."); break;
            case 70: message = QStringLiteral("The Disk is Write Protected"); break;
            case 1001:
                message = QStringLiteral("This disk has already been used for this backup.") + kBackupDiskCrLf +
                          QStringLiteral("Please replace it with the next one.");
                break;
            case 1002:
                message = QStringLiteral("This disk was used for your last backup.") + kBackupDiskCrLf +
                          QStringLiteral("Please replace it with another one.");
                break;
            default: backupDiskPassOn(e, "goProcess");
            }
        }
    }
}

// Writes one slice of at most budget bytes from the archive's position, then its control file, and
// hands what remains to the next disk. It returns when the last slice is written; if anything
// fails, the archive's position is restored before the error goes on.
void BackupPBackupDisk::WriteFileChunk(int archive, BackupPBackupSet& BackupSet, std::int64_t budget)
{
    if (budget > kBackupDiskSliceMax) budget = kBackupDiskSliceMax;
    const off_t start = ::lseek(archive, 0, SEEK_CUR);
    BackupPMain::RaiseDllCallError(start < 0);
    // Declared outside the try block so that the handler can close them before it removes the
    // files.
    BackupDiskFile slice, control;
    const bool oneDisk = backupDiskIsOneDisk(BackupSet);
    // The names are fixed here because the nested go raises the set's disk number. Worked out
    // later, in the handler, they would point at another slice.
    const QString sliceName = oneDisk ? backupDiskWorkingName(backupDiskDataName(BackupSet)) : backupDiskDataName(BackupSet);
    const QString controlName =
        oneDisk ? backupDiskWorkingName(backupDiskControlName(BackupSet)) : backupDiskControlName(BackupSet);
    try {
        slice.create(sliceName, m_blnOwnerOnly);
        std::vector<char> buffer(static_cast<size_t>(kBackupDiskBuffer));
        bool ended = false;
        while (budget > 0) {
            const std::int64_t wanted = std::min(budget, kBackupDiskBuffer);
            const std::int64_t got = backupDiskRead(archive, buffer.data(), wanted);
            backupDiskWrite(slice.fd(), buffer.data(), got);
            // The second test sees the end when the last bytes exactly fill the buffer or the
            // budget, so no further disk is asked for just to hold an empty slice.
            ended = got < wanted || backupDiskAtEnd(archive);
            budget -= got;
            if (ended) break;
        }
        // Also answers for a budget of zero or less, where the loop never ran. The slice is then
        // empty and the archive goes on to the next one unless it is already at its end.
        if (!ended) ended = backupDiskAtEnd(archive);
        slice.flushAndClose();

        // Written after the slice, because whether this is the last disk is known only now. The
        // slice is flushed first, so a control file does not reach the disk ahead of the data it
        // describes.
        const QByteArray text = vb::ToCp1252(BackupSet.ControlFile(ended));
        control.create(controlName, m_blnOwnerOnly);
        backupDiskWrite(control.fd(), text.constData(), text.size());
        control.flushAndClose();

        if (!ended) {
            // A new object carries on with the next disk and must be given the owner-only setting,
            // or the later slices would be readable by others.
            BackupPBackupDisk next;
            next.OwnerOnly(m_blnOwnerOnly);
            next.go(BackupSet, vb::Variant(long(archive)));
        }
    } catch (const vb::Error& e) {
        // Closing here ignores further errors, so the one that caused the failure is the one
        // reported.
        slice.close();
        control.close();
        ::lseek(archive, start, SEEK_SET);
        // Where no disk is changed, a backup that did not end leaves none
        // of its files behind (the slices after this one went the same way).
        if (oneDisk) {
            for (const QString& path : {sliceName, controlName})
                if (os::fileExists(path)) QFile::remove(os::nativePath(path));
        }
        backupDiskPassOn(e, "WriteFileChunk");
    }
}

// Gives a complete backup its final names, then removes what is left of the older one. It must run
// after the last slice, as the set's disk number is taken as the number of slices.
void BackupPBackupDisk::PutInPlace(BackupPBackupSet& BackupSet, const QStringList& old)
{
    const long last = BackupSet.DiskNo();
    // The first disk's control file, by which a restore finds the backup,
    // takes its name last.
    QStringList finals;
    // For three disks the order is data 1, 2, 3 and then control 3, 2, 1. Until the last rename,
    // the control file a restore starts from is not the new one.
    for (long disk = 1; disk <= last; ++disk) finals << backupDiskDataName(BackupSet, disk);
    for (long disk = last; disk >= 1; --disk) finals << backupDiskControlName(BackupSet, disk);
    try {
        for (const QString& path : finals) {
            const QByteArray from = backupDiskNative(backupDiskWorkingName(path));
            // A rename replaces an older file of the same name in one step, so that name is never
            // missing in between.
            BackupPMain::RaiseDllCallError(::rename(from.constData(), backupDiskNative(path).constData()) != 0);
        }
    } catch (const vb::Error&) {
        // Removes the working files that were not yet renamed; those already in place stay.
        for (const QString& path : finals)
            if (os::fileExists(backupDiskWorkingName(path))) QFile::remove(os::nativePath(backupDiskWorkingName(path)));
        throw;
    }
    QStringList gone;
    // Names the new backup has taken over must not be deleted. If a one-slice backup replaces a
    // three-slice one of the same set number, only the files ending in .002 and .003 go. Case is
    // ignored, as the listed names may be spelled differently.
    for (const QString& path : old)
        if (!finals.contains(path, Qt::CaseInsensitive)) gone << path;
    DeleteFiles(gone);
}

// The whole list is made before the first deletion, so a disk refused by OldFiles keeps all its
// files.
void BackupPBackupDisk::DeleteOldFiles(BackupPBackupSet& BackupSet) { DeleteFiles(OldFiles(BackupSet)); }

// Lists the backup files in the set's root without deleting any. When used disks are to be
// refused, a control file from this same backup raises 1001 and one from the last backup raises
// 1002, which goProcess turns into a prompt for another disk.
QStringList BackupPBackupDisk::OldFiles(BackupPBackupSet& BackupSet, bool refuseUsedDisk)
{
    const QString root = BackupSet.RootPath();
    QStringList doomed;
    try {
        const QString lastId =
            RegistryAccess::RegGetData(QStringLiteral("BackupLastID"), RegistryAccess::HKEY_LOCAL_MACHINE);
        // Both naming schemes are searched whichever one is in use now, so backups made under the
        // other names are found too.
        const std::pair<const char*, const char*> prefixes[] = {{"XavSCONT", "XavSBACK"}, {"SCONT", "SBACK"}};
        for (const auto& [controlPrefix, dataPrefix] : prefixes) {
            for (const QString& name : os::listMatching(root + QString::fromLatin1(controlPrefix) + QStringLiteral("*.*"))) {
                doomed << root + name;
                if (!refuseUsedDisk) continue;
                const QString first = backupDiskFirstLine(root + name);
                if (first == BackupSet.GUID())
                    vb::Raise(1001, kBackupDiskSource + QStringLiteral(": DeleteOldFiles: disk already used"), QString());
                // Without the test for an empty ID, a control file with a blank first line would
                // pass for the last backup when none has been recorded.
                if (!lastId.isEmpty() && first == lastId)
                    vb::Raise(1002, kBackupDiskSource + QStringLiteral(": DeleteOldFiles: disk already used"), QString());
            }
            for (const QString& name : os::listMatching(root + QString::fromLatin1(dataPrefix) + QStringLiteral("*.*")))
                doomed << root + name;
        }
    } catch (const vb::Error& e) {
        vb::Error out = e;
        // Only the description is changed. The number stays, as goProcess picks its message by it,
        // also for the 1001 and 1002 raised above.
        out.description = QStringLiteral("Disk is Inaccessible|") + e.Description();
        backupDiskPassOn(out, "DeleteOldFiles");
    }
    return doomed;
}

void BackupPBackupDisk::DeleteFiles(const QStringList& doomed)
{
    try {
        // A listed file may be gone by now: a leftover working file, for one, can have been
        // overwritten and renamed by the new backup.
        for (const QString& path : doomed)
            if (os::fileExists(path)) os::deleteFile(path, true);
    } catch (const vb::Error& e) {
        vb::Error out = e;
        // A failed deletion with 75 becomes 70, the number the callers report as a write-protected
        // disk.
        if (out.number == 75) out.number = 70;
        backupDiskPassOn(out, "DeleteOldFiles");
    }
}

// Gives the cluster size and free room of a root, from the test hook if one is set. A root that
// cannot be read raises an error, unlike FreeBytes, which returns -1.
void BackupPBackupDisk::GetDiskSpace(const QString& root, std::int64_t& clusterSize, std::int64_t& freeBytes)
{
    if (backupDiskSpaceHook()) {
        backupDiskSpaceHook()(root, clusterSize, freeBytes);
        return;
    }
    const QStorageInfo info(os::nativePath(root));
    if (!info.isValid()) BackupPMain::RaiseDllCallError(true, ENOENT);
    // Some file systems report no block size; 4,096 keeps the cluster sums of the callers working.
    clusterSize = info.blockSize() > 0 ? info.blockSize() : 4096;
    freeBytes = info.bytesAvailable();
    // Counted as the original did, in a signed 32-bit number.
    if (freeBytes > 2147483647LL) freeBytes = kBackupDiskSliceMax;
}

// Begins the next disk of a restore. Disk 1 makes the archive that all slices are joined into and
// ignores infhandle; later disks get that archive's descriptor through it and append to it.
void BackupPBackupDisk::goRestore(BackupPBackupSet& BackupSet, const vb::Variant& infhandle)
{
    BackupSet.DiskNoIncrement();
    if (BackupSet.DiskNo() == 1) {
        BackupDiskFile archive;
        try {
            xavora::fp->checkBackupDir(QStringLiteral("backup"));
            const QString path = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("backup")), QStringLiteral("tmp.zip"));
            if (os::fileExists(path)) os::deleteFile(path, true);
            // The joined archive holds the whole backup, so only its owner may read it.
            archive.create(path, true);
            BackupDiskRead(BackupSet, backupDiskControlName(BackupSet), archive.fd());
            // The call above returns once all later disks are read as well, so the flush covers
            // the complete archive.
            archive.flushAndClose();
        } catch (const vb::Error& e) {
            backupDiskPassOn(e, "goRestore");
        }
        return;
    }
    try {
        BackupDiskRead(BackupSet, backupDiskControlName(BackupSet), int(vb::CLng(infhandle)));
    } catch (const vb::Error& e) {
        backupDiskPassOn(e, "goRestore");
    }
}

// Asks for the disk until its control file is accepted, then appends its slice and goes on to the
// next disk unless this was the last. If the right file is there at once, nothing is asked.
void BackupPBackupDisk::BackupDiskRead(BackupPBackupSet& BackupSet, const QString& controlFile, int archive)
{
    bool last = false;
    for (;;) {
        // Made afresh on each pass, so the note about a wrong set is not added twice.
        QString prompt = QStringLiteral("Please insert disk ") + QString::number(BackupSet.DiskNo()) +
                         QStringLiteral(" in Drive ") + BackupSet.RootPath();
        bool accepted = false;
        try {
            if (os::fileExists(controlFile)) {
                QString text = vb::FromCp1252(os::readFile(controlFile));
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                const QStringList lines = text.split(QLatin1Char('\n'));
                const QString id = lines.value(0);
                // An empty identity in the set accepts whatever backup is found first and takes
                // over its ID; from then on the other disks must carry the same one.
                if (!BackupSet.GUID().isEmpty() && id != BackupSet.GUID()) {
                    prompt += kBackupDiskCrLf + QStringLiteral("Disk is from wrong backup set.");
                } else {
                    BackupSet.GUID(id);
                    BackupSet.FileList(BackupPBackupSet::FileListOf(lines));
                    // The fifth line marks the last disk. A shorter control file gives an empty
                    // text here and so counts as not the last.
                    last = lines.value(4) == QLatin1String("END OF BACKUP SET");
                    accepted = true;
                }
            }
        } catch (const vb::Error& e) {
            // 68 and 52 stand for a drive that is not ready or cannot be addressed, which is
            // treated like a missing disk and leads to the prompt. Other errors end the restore.
            if (e.Number() != 68 && e.Number() != 52) backupDiskPassOn(e, "BackupDiskRead");
        }
        if (accepted) break;
        if (backupDiskMsg(prompt, forms::vbRetryCancel | forms::vbInformation) != forms::vbRetry)
            vb::Raise(1001, kBackupDiskSource + QStringLiteral(": BackupDiskRead: User cancelled"), QString());
    }
    // A control file without its slice stops the restore at once, with no prompt for another disk.
    if (!os::fileExists(backupDiskDataName(BackupSet)))
        vb::Raise(53, kBackupDiskSource + QStringLiteral(" BackupDiskRead: BACK file missing"), QString());
    goProcessRestore(BackupSet, archive);
    if (!last) {
        BackupPBackupDisk next;
        next.goRestore(BackupSet, vb::Variant(long(archive)));
    }
}

// Appends the current disk's slice to the archive at its present position, so the disks have to be
// read in order.
void BackupPBackupDisk::goProcessRestore(BackupPBackupSet& BackupSet, int archive)
{
    try {
        BackupDiskFile slice;
        slice.openRead(backupDiskDataName(BackupSet));
        std::vector<char> buffer(static_cast<size_t>(kBackupDiskBuffer));
        for (;;) {
            const std::int64_t got = backupDiskRead(slice.fd(), buffer.data(), kBackupDiskBuffer);
            backupDiskWrite(archive, buffer.data(), got);
            // The second test saves an empty read when the slice is an exact multiple of the
            // buffer. An empty slice ends on the first pass with nothing written.
            if (got < kBackupDiskBuffer || backupDiskAtEnd(slice.fd())) break;
        }
        slice.close();
    } catch (const vb::Error& e) {
        if (e.Number() == 71 || e.Number() == 57) {
            backupDiskMsg(QStringLiteral("There is a fault on ") + BackupSet.RootPath() + kBackupDiskCrLf +
                              QStringLiteral("The file cannot be restored"),
                          forms::vbCritical | forms::vbOKOnly);
            vb::Error out = e;
            // The user has just been told of the fault, so it goes on as 1001, the number a
            // cancelled restore also carries.
            out.number = 1001;
            backupDiskPassOn(out, "goProcessRestore");
        }
        backupDiskPassOn(e, "goProcessRestore");
    }
}

// Copies one file whole and returns true once the copy is on the disk. A full or write-protected
// disk is reported to the user and gives false; other errors are raised, so a caller has to expect
// both.
bool BackupPBackupDisk::WriteWholeFile(const QString& strInFilePathIn, const QString& strOutFilePathIn)
{
    BackupDiskFile source, target;
    try {
        source.openRead(strInFilePathIn);
        target.create(strOutFilePathIn, false);
        // The copy keeps the source's permissions: an owner-only file stays so.
        struct stat st {};
        if (::fstat(source.fd(), &st) == 0) ::fchmod(target.fd(), st.st_mode & 0777);
        std::vector<char> buffer(static_cast<size_t>(kBackupDiskBuffer));
        for (;;) {
            const std::int64_t got = backupDiskRead(source.fd(), buffer.data(), kBackupDiskBuffer);
            backupDiskWrite(target.fd(), buffer.data(), got);
            if (got < kBackupDiskBuffer || backupDiskAtEnd(source.fd())) break;
        }
        // The flush comes before the return, so an error that shows up only when the data reaches
        // the disk still counts as a failed copy.
        target.flushAndClose();
        source.close();
        return true;
    } catch (const vb::Error& e) {
        source.close();
        target.close();
        try {
            if (os::fileExists(strOutFilePathIn)) os::deleteFile(strOutFilePathIn, true);
        } catch (const vb::Error&) {
            // The failure reported below is the one that matters.
        }
        if (e.Number() == 61) {
            backupDiskMsg(QStringLiteral("Disk Is Full - It May Contain Other Files Already"), forms::vbCritical);
            return false;
        }
        if (e.Number() == 70) {
            backupDiskMsg(QStringLiteral("Disk Is Write Protected - Now Cover Hole in Bottom") + kBackupDiskCrLf +
                              QStringLiteral(" Left-Hand Corner."),
                          forms::vbCritical);
            return false;
        }
        backupDiskPassOn(e, "WriteWholeFile");
    }
}
