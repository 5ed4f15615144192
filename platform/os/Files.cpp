/*
 * Carries out file and folder operations on the program's paths and reports failures as vb::Error
 * with the numbers the program expects. A typical function turns the path into a native one with
 * nativePath, checks the preconditions one by one so that each has its own number, and then makes
 * the system call, whose errno goes through numberForErrno. Messages carry the path as the caller
 * gave it, not the native one. New content goes through vb::WorkingFile and reaches the target at
 * Commit, after all of it has been written.
 */
#include "platform/os/Files.h"

#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

QString baseText(long number)
{
    switch (number) {
    case 53: return QStringLiteral("File not found");
    case 58: return QStringLiteral("File already exists");
    case 70: return QStringLiteral("Permission denied");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 61: return QStringLiteral("Disk full");
    default: return QStringLiteral("Path/File access error");
    }
}

// Does not return, so callers need no else branch after it. fail(53, "readFile", "C:\A.TXT") gives
// the text "File not found: C:\A.TXT".
[[noreturn]] void fail(long number, const char* source, const QString& path)
{
    throw vb::Error(number, QString::fromLatin1(source), baseText(number) + QStringLiteral(": ") + path);
}

// The original's number for a failed system call on path.
long numberForErrno(int err)
{
    // ENOENT counts as a missing folder here. Callers for whom it means a missing file test for it
    // first and use 53.
    switch (err) {
    case ENOENT:
    case ENOTDIR: return 76;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case EEXIST: return 58;
    // A file that cannot grow past the process's size limit is a full disk
    // to the user, as one that finds no room.
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    // Not every system defines this code, hence the guard.
    case EDQUOT:
#endif
        return 61;
    default: return 75;
    }
}

vb::Date toDate(const QDateTime& dt)
{
    return vb::FromQDateTime(dt.toLocalTime());
}

// Accepts folders as well as files. The file information is returned so that the caller need not
// look it up again.
QFileInfo existing(const QString& native, const char* source, const QString& given)
{
    QFileInfo fi(native);
    if (!fi.exists())
        fail(53, source, given);
    return fi;
}

// One write bit of the three is enough: mode 0464 counts as writable, 0444 does not.
bool writableByAnyone(const QFileInfo& fi)
{
    // The mode bits alone: the read-only attribute holds for every user, also
    // for one (such as root) whom the system would let write anyway.
    return fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
}

void setModifiedNative(const QString& native, const QDateTime& when, const char* source, const QString& given)
{
    struct timespec times[2];
    // UTIME_OMIT leaves the access time as it is; the modification time alone is set.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    const qint64 ms = when.toMSecsSinceEpoch();
    times[1].tv_sec = static_cast<time_t>(ms / 1000);
    times[1].tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    // Times before 1970 give a negative remainder, which utimensat refuses. For -1500 ms the
    // division gives -1 s and -500000000 ns, and this turns it into -2 s and 500000000 ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000;
    }
    if (::utimensat(AT_FDCWD, QFile::encodeName(native).constData(), times, 0) != 0)
        fail(errno == ENOENT ? 53 : numberForErrno(errno), source, given);
}

// Copies the bytes of source into a temporary file beside target and renames it.
void copyContent(const QString& src, const QString& dst, const char* source, const QString& given)
{
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        fail(70, source, given);
    vb::WorkingFile out(dst);
    // The open fails alike for a missing folder and a refused one, so the folder is looked at to
    // choose between 76 and 70.
    if (!out.Open())
        fail(QFileInfo(QFileInfo(dst).absolutePath()).isDir() ? 70 : 76, source, dst);
    // Copying in blocks keeps memory use the same whatever the file size.
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            fail(75, source, given);
        if (n == 0)
            break;
        // A short write is a failure too. Leaving here skips Commit, so the target does not
        // receive a partial copy.
        if (out.Write(buffer, n) != n)
            fail(out.NoRoom() ? 61 : 75, source, dst);
    }
    if (!out.Commit())
        fail(out.NoRoom() ? 61 : 75, source, dst);
}

} // namespace

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(nativePath(path)).isFile();
}

bool folderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(nativePath(path)).isDir();
}

bool pathExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(nativePath(path));
}

// A folder has no size here and gives 53, just like a missing file.
qint64 fileSize(const QString& path)
{
    const QFileInfo fi(nativePath(path));
    if (!fi.isFile())
        fail(53, "fileSize", path);
    return fi.size();
}

vb::Date fileModified(const QString& path)
{
    return toDate(existing(nativePath(path), "fileModified", path).lastModified());
}

vb::Date fileAccessed(const QString& path)
{
    return toDate(existing(nativePath(path), "fileAccessed", path).lastRead());
}

vb::Date fileCreated(const QString& path)
{
    const QFileInfo fi = existing(nativePath(path), "fileCreated", path);
    // Some file systems record no creation time; the modification time then stands in for it.
    const QDateTime born = fi.birthTime();
    return toDate(born.isValid() ? born : fi.lastModified());
}

void setFileModified(const QString& path, vb::Date when)
{
    const QString native = nativePath(path);
    // Called for its check alone, so that a missing file gives 53 before anything is changed.
    existing(native, "setFileModified", path);
    setModifiedNative(native, vb::LocalQDateTime(when), "setFileModified", path);
}

// The order of the checks decides which number the caller sees: a read-only target gives 58
// without overwrite and 70 with it.
void copyFile(const QString& source, const QString& target, bool overwrite)
{
    const QString src = nativePath(source);
    const QString dst = nativePath(target);
    const QFileInfo si(src);
    if (!si.isFile())
        fail(53, "copyFile", source);
    const QFileInfo di(dst);
    if (!QFileInfo(di.absolutePath()).isDir())
        fail(76, "copyFile", target);
    if (di.exists()) {
        if (di.isDir())
            fail(75, "copyFile", target);
        if (!overwrite)
            fail(58, "copyFile", target);
        if (!writableByAnyone(di))
            fail(70, "copyFile", target);
        // Canonical paths also catch a file that is reached through a link or under another
        // spelling.
        if (si.canonicalFilePath() == di.canonicalFilePath())
            fail(75, "copyFile", target);
    }
    copyContent(src, dst, "copyFile", source);
    // Permissions follow the content, so a read-only source does not hinder the writing. The time
    // comes last, because writing would change it; setting it needs ownership of the file, not its
    // write bit.
    QFile::setPermissions(dst, si.permissions());
    setModifiedNative(dst, si.lastModified(), "copyFile", target);
}

void moveFile(const QString& source, const QString& target, bool overwrite)
{
    const QString src = nativePath(source);
    const QString dst = nativePath(target);
    const QFileInfo si(src);
    if (!si.exists())
        fail(53, "moveFile", source);
    const QFileInfo di(dst);
    if (!QFileInfo(di.absolutePath()).isDir())
        fail(76, "moveFile", target);
    // True when just the letter case changes, as from "farm.dat" to "FARM.DAT": both names resolve
    // to the one existing file. Without this the move would be refused with 58. The new name is
    // then built from the spelling asked for, since dst holds the old one.
    const bool sameFile = di.exists() && si.canonicalFilePath() == di.canonicalFilePath();
    if (di.exists() && !sameFile) {
        // An existing folder is not replaced, nor does a folder replace a file, even with
        // overwrite.
        if (si.isDir() || di.isDir() || !overwrite)
            fail(58, "moveFile", target);
        if (!writableByAnyone(di))
            fail(70, "moveFile", target);
    }
    // A rename that only changes the letter case keeps the spelling asked for.
    const QString renameTo =
        sameFile ? joinPath(folderPart(resolveCase(mapToNative(target))), fileName(mapToNative(target))) : dst;
    if (std::rename(QFile::encodeName(src).constData(), QFile::encodeName(renameTo).constData()) == 0)
        return;
    // EXDEV says that source and target lie on different file systems. Folders are not copied
    // across, so for them this is an error as well.
    if (errno != EXDEV || si.isDir())
        fail(numberForErrno(errno), "moveFile", source);
    // Another file system: copy, then remove the source.
    copyContent(src, dst, "moveFile", source);
    QFile::setPermissions(dst, si.permissions());
    setModifiedNative(dst, si.lastModified(), "moveFile", target);
    // The source goes last, so a failure in an earlier step leaves it in place. If the removal
    // itself fails, both files exist and the caller gets 70.
    if (!QFile::remove(src))
        fail(70, "moveFile", source);
}

void flushToDisk(const QString& path)
{
    const QString native = nativePath(path);
    if (!QFileInfo(native).isFile())
        fail(53, "flushToDisk", path);
    // A descriptor opened for reading is enough for fsync, and O_CLOEXEC keeps it from programs
    // started meanwhile.
    const int fd = ::open(QFile::encodeName(native).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(numberForErrno(errno), "flushToDisk", path);
    // The result is kept so that the descriptor is closed on success and on failure alike.
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed)
        fail(75, "flushToDisk", path);
}

void deleteFile(const QString& path, bool force)
{
    const QString native = nativePath(path);
    const QFileInfo fi(native);
    // exists() follows links and says no for one whose target is gone; the second test lets such a
    // link be deleted.
    if (!fi.exists() && !fi.isSymLink())
        fail(53, "deleteFile", path);
    if (fi.isDir())
        fail(75, "deleteFile", path);
    // unlink asks for write permission on the folder and ignores the file's own mode, so the
    // read-only rule has to be applied here. A link is exempt because the mode read would be its
    // target's.
    if (!force && !fi.isSymLink() && !writableByAnyone(fi))
        fail(75, "deleteFile", path);
    if (::unlink(QFile::encodeName(native).constData()) != 0)
        fail(errno == ENOENT ? 53 : numberForErrno(errno), "deleteFile", path);
}

int deleteMatching(const QString& pathPattern, bool force)
{
    const QString folder = folderPart(pathPattern);
    // The names are collected before the first deletion, and files starting with a dot are
    // included. No match gives 0 and no error.
    const QStringList names = listFolder(folder, fileName(pathPattern), Files | Hidden);
    // The first file that cannot be deleted ends the loop with an exception; those before it are
    // already gone.
    for (const QString& name : names)
        deleteFile(joinPath(nativePath(folder.isEmpty() ? QStringLiteral(".") : folder), name), force);
    return static_cast<int>(names.size());
}

void makeFolders(const QString& path, bool ownerOnly)
{
    const QString native = nativePath(path);
    const QFileInfo fi(native);
    // A folder that exists is left as it is, and ownerOnly does not change its permissions.
    if (fi.isDir())
        return;
    if (fi.exists())
        fail(75, "makeFolders", path);
    // Find the deepest existing ancestor to tell a blocking file from a refusal.
    QStringList missing;
    QString probe = fi.absoluteFilePath();
    // With "/a" present and "/a/b/c" asked for, missing becomes "/a/b", "/a/b/c". Prepending puts
    // parents first, as mkdir needs. The root is its own parent, and that case ends the loop.
    while (!probe.isEmpty() && !QFileInfo::exists(probe)) {
        missing.prepend(probe);
        probe = QFileInfo(probe).path() == probe ? QString() : QFileInfo(probe).path();
    }
    if (!probe.isEmpty() && !QFileInfo(probe).isDir())
        fail(75, "makeFolders", path);
    for (const QString& folder : missing) {
        // A failed mkdir is accepted when the folder is there after all, for instance because
        // another process has just made it.
        if (::mkdir(QFile::encodeName(folder).constData(), ownerOnly ? 0700 : 0777) != 0 && !QFileInfo(folder).isDir())
            fail(70, "makeFolders", path);
        // The umask can take bits away from the mode given to mkdir; this sets exactly 0700.
        if (ownerOnly)
            ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
}

void removeFolder(const QString& path)
{
    const QString native = nativePath(path);
    if (!QFileInfo(native).isDir())
        fail(76, "removeFolder", path);
    // Systems may report a folder that is not empty with either code. Through numberForErrno,
    // EEXIST would wrongly read as 58.
    if (::rmdir(QFile::encodeName(native).constData()) != 0)
        fail(errno == ENOTEMPTY || errno == EEXIST ? 75 : numberForErrno(errno), "removeFolder", path);
}

bool matchesWildcard(const QString& name, const QString& pattern)
{
    // "*.*" stands for every name, including those without a dot, which the loop below would not
    // accept.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    // Iterative glob with backtracking over the last "*".
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    const QString a = name.toCaseFolded();
    const QString b = pattern.toCaseFolded();
    while (n < a.size()) {
        if (p < b.size() && (b.at(p) == QLatin1Char('?') || b.at(p) == a.at(n))) {
            ++n;
            ++p;
        } else if (p < b.size() && b.at(p) == QLatin1Char('*')) {
            // Remembers the star and the position in the name, and first lets the star match
            // nothing.
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // On a mismatch the last star takes one more character. For "aab" and "*ab" the first
            // try fails at the second "a"; the star then takes the first "a" and the rest fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left in the pattern may match nothing.
    while (p < b.size() && b.at(p) == QLatin1Char('*'))
        ++p;
    // "Farm.*" also matches "Farm" as on the original platform.
    if (p == b.size() - 2 && b.mid(p) == QLatin1String(".*"))
        return true;
    return p == b.size();
}

QStringList listFolder(const QString& folder, const QString& pattern, int kinds)
{
    const QString native = folder.isEmpty() ? QStringLiteral(".") : nativePath(folder);
    QDir dir(native);
    // A missing folder gives an empty list, not an error.
    if (!dir.exists())
        return {};
    // Hidden names are always fetched, and the loop below drops those starting with a dot unless
    // the caller asked for them.
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::System | QDir::Hidden;
    if (kinds & Files)
        filters |= QDir::Files;
    if (kinds & Folders)
        filters |= QDir::Dirs;
    const QString pat = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    QStringList out;
    for (const QString& name : dir.entryList(filters, QDir::NoSort)) {
        if (!(kinds & Hidden) && name.startsWith(QLatin1Char('.')))
            continue;
        if (matchesWildcard(name, pat))
            out << name;
    }
    std::sort(out.begin(), out.end(), [](const QString& x, const QString& y) {
        // Names that differ in case alone are ordered by exact comparison, so the result does not
        // depend on the order of the directory.
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x < y;
    });
    return out;
}

// Wildcards work in the last part of the path; the folder part is taken literally.
QStringList listMatching(const QString& pathPattern, int kinds)
{
    return listFolder(folderPart(pathPattern), fileName(pathPattern), kinds);
}

qint64 freeDiskSpace(const QString& path)
{
    const QString native = nativePath(path);
    if (!QFileInfo::exists(native))
        fail(76, "freeDiskSpace", path);
    QStorageInfo info(native);
    if (!info.isValid())
        fail(75, "freeDiskSpace", path);
    // The space this user may fill, which can be less than the total free space.
    return info.bytesAvailable();
}

bool isReadOnly(const QString& path)
{
    return !writableByAnyone(existing(nativePath(path), "isReadOnly", path));
}

void setReadOnly(const QString& path, bool readOnly)
{
    const QString native = nativePath(path);
    const QFileInfo fi = existing(native, "setReadOnly", path);
    QFile::Permissions perms = fi.permissions();
    // All write bits go, because isReadOnly looks for any of them. Only the owner's comes back:
    // 0664 becomes 0444 and then 0644.
    if (readOnly)
        perms &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        perms |= QFile::WriteOwner;
    if (!QFile::setPermissions(native, perms))
        fail(70, "setReadOnly", path);
}

void replaceFile(const QString& path, const QByteArray& content)
{
    const QString native = nativePath(path);
    const QFileInfo fi(native);
    if (!QFileInfo(fi.absolutePath()).isDir())
        fail(76, "replaceFile", path);
    if (fi.isDir())
        fail(75, "replaceFile", path);
    // Replacing a file through a rename does not consult its own mode, so a read-only file has to
    // be refused here.
    if (fi.exists() && !writableByAnyone(fi))
        fail(70, "replaceFile", path);
    vb::WorkingFile out(native);
    if (!out.Open())
        fail(70, "replaceFile", path);
    // Commit runs only after a complete write, so a short one leaves the old content in place.
    if (out.Write(content) != content.size() || !out.Commit())
        fail(out.NoRoom() ? 61 : 75, "replaceFile", path);
}

QByteArray readFile(const QString& path)
{
    const QString native = nativePath(path);
    if (!QFileInfo(native).isFile())
        fail(53, "readFile", path);
    QFile f(native);
    if (!f.open(QIODevice::ReadOnly))
        fail(70, "readFile", path);
    return f.readAll();
}

} // namespace os
