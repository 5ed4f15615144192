/*
 * Writes, reads and checks zip archives through libzip, reporting failures as numbered vb::Error
 * exceptions. Adding works on a copy beside the archive and renames it over the original once
 * libzip has closed it. Extraction first turns the wanted entries into jobs and checks names,
 * links, clashes and sizes for all of them. It then writes working files and renames those into
 * place at the end. The size limits are shared by the extracting functions: stored sizes are
 * tested first, and the bytes really unpacked are counted again while writing, since a stored size
 * may be absent or untrue.
 */
#include "platform/os/Zip.h"

#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// Being noreturn, it lets callers test, fail and carry on without a return of their own. Handles
// and working files open at that point are left to destructors, but a raw zip_file_t must be
// closed before the call.
[[noreturn]] void zipFail(long number, const char* source, const QString& text)
{
    throw vb::Error(number, QString::fromLatin1(source), text);
}

// Discarding drops pending changes instead of writing them, so leaving a function by an exception
// cannot store a half-built archive. A handle that zip_close has already freed must be released
// first, or it would be freed twice.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

QString zipErrorText(int code)
{
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    // The text belongs to err, so it is copied into a QString before zip_error_fini frees it.
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&err));
    zip_error_fini(&err);
    return text;
}

// Opens an existing archive for reading.
ZipHandle openExisting(const QString& archive, const QString& native, const char* source, int flags = ZIP_RDONLY)
{
    // Tested apart from zip_open so that a missing file gives 53, while a file that is there but
    // cannot be opened as a zip gives 75.
    if (!QFileInfo(native).isFile())
        zipFail(53, source, QStringLiteral("Zip file not found: %1").arg(archive));
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(native).constData(), flags, &code);
    if (!z)
        zipFail(75, source, QStringLiteral("Not a valid zip file: %1 (%2)").arg(archive, zipErrorText(code)));
    return ZipHandle(z);
}

vb::Date fromTime(time_t t)
{
    return vb::FromQDateTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t)));
}

// The stored name made safe to join to a target folder, or empty when the name
// would leave it.
QString safeRelativeName(const QString& stored)
{
    QString name = stored;
    // Backslashes become slashes before the tests below, so "..\x" is caught by the same check as
    // "../x".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return {};
    // Refuses names with a drive letter, such as "C:/x" or "C:x".
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return {};
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // A ".." is refused wherever it stands, even in "a/../b", which would stay inside the folder.
    // Names such as "a..b" pass, because whole parts are compared.
    for (const QString& part : parts)
        if (part == QLatin1String("..") || part.contains(QLatin1Char('\0')))
            return {};
    // Joining the parts again drops doubled slashes, so "a//b/" becomes "a/b/". The final slash is
    // kept because the extracting code tells folder entries from files by it.
    return parts.join(QLatin1Char('/')) + (name.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
}

// Variables rather than the constants themselves, so that the ForTests objects below can change
// them; the checks read these two.
qint64 g_entryLimit = kZipEntryLimit;
qint64 g_archiveLimit = kZipArchiveLimit;

[[noreturn]] void tooLarge(const char* source, const QString& entryName, qint64 bytes, const QString& why)
{
    zipFail(kZipTooLarge, source,
            QStringLiteral("Entry too large in zip file: %1 (%2 bytes; %3)").arg(entryName).arg(bytes).arg(why));
}

[[noreturn]] void archiveTooLarge(const char* source, const QString& archive, qint64 bytes, const QString& why)
{
    zipFail(kZipTooLarge, source,
            QStringLiteral("Zip file too large: %1 (%2 bytes; %3)").arg(archive).arg(bytes).arg(why));
}

QString limitText(qint64 limit) { return QStringLiteral("at most %1 bytes are taken").arg(limit); }
QString freeSpaceText(const QString& folder) { return QStringLiteral("more than the free space of %1").arg(folder); }

// The bytes free to the program on the disk of a folder; -1 when not known.
qint64 freeSpace(const QString& folder)
{
    // The caller treats -1 as "do not test against free space", so an unknown disk does not block
    // extraction.
    const QStorageInfo disk(folder);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

// Refuses an entry whose stored size passes the entry limit, before anything
// is written.
void checkStoredSize(const zip_stat_t& st, const QString& entryName, const char* source)
{
    // An entry without a stored size passes here and is held by the count in writeEntry instead.
    // The size is unsigned 64-bit, so it is capped at INT64_MAX before being shown as a qint64.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(g_entryLimit))
        tooLarge(source, entryName, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX))), limitText(g_entryLimit));
}

// What an entry may write, and how it is refused once it writes more (given
// the bytes it has written).
struct Room {
    // The largest total that may be written; a total equal to it is still accepted.
    qint64 bytes;
    // Must throw: writeEntry has already closed the entry when it calls this and would go on using
    // it if the call returned.
    std::function<void(qint64)> refuse;
};

// Room for one entry of the named entry alone: the entry limit and the free
// space of the folder (free < 0: not known).
Room entryRoom(const char* source, const QString& entryName, const QString& folder, qint64 free)
{
    // The smaller bound wins and picks the message. With a limit of 1000 and 400 bytes free, the
    // room is 400 and the refusal names the free space; with 5000 free it is 1000 and names the
    // limit.
    if (free >= 0 && free < g_entryLimit)
        return {free, [=](qint64 n) { tooLarge(source, entryName, n, freeSpaceText(folder)); }};
    return {g_entryLimit, [=](qint64 n) { tooLarge(source, entryName, n, limitText(g_entryLimit)); }};
}

// Reads a whole entry into a file through a temporary name, stopping once it
// has written more than the room it has.
void writeEntry(zip_t* z, zip_uint64_t index, const QString& entryName, const QString& target, time_t mtime,
                const char* source, const Room& room)
{
    // The entry is opened before the output, so one that cannot be read fails before any file is
    // begun. From here on each failing path closes zf by hand, as it has no owner object.
    zip_file_t* zf = zip_fopen_index(z, index, 0);
    if (!zf)
        zipFail(75, source, QStringLiteral("Cannot read %1 from zip file: %2").arg(entryName, QString::fromLocal8Bit(zip_strerror(z))));
    vb::WorkingFile out(target);
    if (!out.Open()) {
        zip_fclose(zf);
        zipFail(70, source, QStringLiteral("Permission denied: %1").arg(target));
    }
    // Data passes through in blocks of 64 KB, so memory use does not grow with the size of the
    // entry.
    char buffer[65536];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer, sizeof buffer);
        // libzip also reports a checksum mismatch as a read error when it reaches the end of the
        // data, so damaged content ends here and is not committed.
        if (n < 0) {
            const QString why = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(zf)));
            zip_fclose(zf);
            zipFail(75, source, QStringLiteral("Cannot read %1 from zip file: %2").arg(entryName, why));
        }
        if (n == 0)
            break;
        total += n;
        // Tested before the block is written, so the block that passes the bound never reaches the
        // disk. With room for 100000 bytes, a first block of 65536 is written and a second full
        // one, making 131072, is refused.
        if (total > room.bytes) {
            zip_fclose(zf);
            room.refuse(total);
        }
        if (out.Write(buffer, n) != n) {
            zip_fclose(zf);
            // A full disk gets its own number, 61, apart from other write failures; the same split
            // is made after Commit, where the last data may fail to go out.
            if (out.NoRoom()) zipFail(61, source, QStringLiteral("Disk full: %1").arg(target));
            zipFail(75, source, QStringLiteral("Cannot write %1").arg(target));
        }
    }
    zip_fclose(zf);
    if (!out.Commit()) {
        if (out.NoRoom()) zipFail(61, source, QStringLiteral("Disk full: %1").arg(target));
        zipFail(75, source, QStringLiteral("Cannot write %1").arg(target));
    }
    // Set last, since writing the content would change the time again. When the target is a
    // working file, the later rename keeps this time.
    setFileModified(target, fromTime(mtime));
}

// A file on disk and the name it gets in the archive; entry stays empty until the file has passed
// the exclude patterns.
struct FileToAdd {
    QString native;
    QString entry;
};

QString entryNameFor(const QString& native, const QString& base)
{
    // Without a base folder the path is dropped, so "a/x.txt" and "b/x.txt" both become "x.txt".
    if (base.isEmpty())
        return QFileInfo(native).fileName();
    const QString abs = QFileInfo(native).absoluteFilePath();
    QString b = QFileInfo(base).absoluteFilePath();
    // The slash keeps a base of "/data/far" from matching "/data/farm/x.txt".
    if (!b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    if (abs.startsWith(b))
        return abs.mid(b.size());
    // A file outside the base keeps its full path without the leading slash: "/tmp/a.txt" is
    // stored as "tmp/a.txt". Entry names thus stay relative.
    return abs.mid(1);
}

} // namespace

// The changed limit lasts as long as the object lives. The destructor puts back the built-in
// constant, not the value found before, so such objects are not meant to be nested.
detail::ZipEntryLimitForTests::ZipEntryLimitForTests(qint64 bytes) { g_entryLimit = bytes; }

detail::ZipEntryLimitForTests::~ZipEntryLimitForTests() { g_entryLimit = kZipEntryLimit; }

detail::ZipArchiveLimitForTests::ZipArchiveLimitForTests(qint64 bytes) { g_archiveLimit = bytes; }

detail::ZipArchiveLimitForTests::~ZipArchiveLimitForTests() { g_archiveLimit = kZipArchiveLimit; }

// Returns how many files were added or replaced. The mode decides about entries already there: Add
// replaces them whatever their time, Freshen touches existing entries only, and the remaining mode
// adds missing ones and replaces older ones.
int zipAdd(const QString& archive, const QStringList& files, const ZipAddOptions& options)
{
    const char* source = "zipAdd";
    const QString native = nativePath(archive);
    if (!QFileInfo(QFileInfo(native).absolutePath()).isDir())
        zipFail(76, source, QStringLiteral("Path not found: %1").arg(archive));
    const QString base = options.baseFolder.isEmpty() ? QString() : nativePath(options.baseFolder);

    // Gather the files first so nothing is written when one is missing.
    QList<FileToAdd> toAdd;
    for (const QString& item : files) {
        const QString name = fileName(item);
        // Wildcards count in the last part of the path only. A pattern that finds nothing is
        // passed over, whereas a plain name that is missing raises 53.
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
            const QString folder = folderPart(item);
            const QString nativeFolder = folder.isEmpty() ? QStringLiteral(".") : nativePath(folder);
            for (const QString& found : listFolder(folder, name, Files))
                toAdd.push_back({joinPath(nativeFolder, found), {}});
        } else {
            const QString f = nativePath(item);
            if (!QFileInfo(f).isFile())
                zipFail(53, source, QStringLiteral("File not found: %1").arg(item));
            toAdd.push_back({f, {}});
        }
    }
    QList<FileToAdd> kept;
    for (FileToAdd& f : toAdd) {
        bool excluded = false;
        // Patterns are matched against the file name alone, without its folder.
        for (const QString& pattern : options.exclude)
            excluded = excluded || matchesWildcard(QFileInfo(f.native).fileName(), pattern);
        if (!excluded) {
            f.entry = entryNameFor(f.native, base);
            kept.push_back(f);
        }
    }
    if (kept.isEmpty())
        zipFail(53, source, QStringLiteral("No files to add to zip file: %1").arg(archive));

    const bool exists = QFileInfo(native).isFile();
    if (options.mode == ZipAddMode::Freshen && !exists)
        zipFail(53, source, QStringLiteral("Zip file not found: %1").arg(archive));
    // The archive is written under a working name beside it (the zip
    // library's own temporary beside that takes the working name's start)
    // and takes its place once whole: a failure leaves it as it was.
    const QString working = vb::WorkingNameBeside(native);
    // Declared before the zip handle, so it is destroyed after it: the handle is closed first,
    // then the working file removed. After a successful rename that name is gone and the removal
    // does nothing.
    struct RemoveWorking {
        QString path;
        ~RemoveWorking() { QFile::remove(path); }
    } removeWorking{working};
    // Starting from a copy keeps the entries that are not being replaced. When there is no archive
    // yet, nothing is copied and ZIP_CREATE below begins an empty one.
    if (exists)
        copyFile(native, working, false);
    int code = 0;
    zip_t* raw = zip_open(QFile::encodeName(working).constData(), ZIP_CREATE, &code);
    if (!raw)
        zipFail(75, source, QStringLiteral("Not a valid zip file: %1 (%2)").arg(archive, zipErrorText(code)));
    ZipHandle z(raw);

    int written = 0;
    for (const FileToAdd& f : kept) {
        const QFileInfo fi(f.native);
        const time_t mtime = static_cast<time_t>(fi.lastModified().toSecsSinceEpoch());
        const QByteArray entry = f.entry.toUtf8();
        // Case is ignored, so "Data.txt" replaces a stored "DATA.TXT", which keeps its stored
        // spelling. Entries added earlier in this loop are found too: in Add mode the later of two
        // files with one name takes the place of the first.
        const zip_int64_t existing = zip_name_locate(z.get(), entry.constData(), ZIP_FL_NOCASE);
        if (options.mode != ZipAddMode::Add) {
            if (existing < 0 && options.mode == ZipAddMode::Freshen)
                continue;
            if (existing >= 0) {
                // With a stored time of 100, a file of time 101 is skipped and one of 102 replaces
                // the entry. If the stored time is not known, the file replaces it.
                zip_stat_t st;
                // Zip keeps times to two seconds: only a clearly newer file replaces.
                if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(existing), 0, &st) == 0
                    && (st.valid & ZIP_STAT_MTIME) && mtime <= st.mtime + 1)
                    continue;
            }
        }
        // This only describes the file; libzip reads its content during zip_close, so a file that
        // becomes unreadable in between makes the close fail.
        zip_source_t* src = zip_source_file(z.get(), QFile::encodeName(f.native).constData(), 0, -1);
        if (!src)
            zipFail(75, source, QStringLiteral("Cannot read %1: %2").arg(f.native, QString::fromLocal8Bit(zip_strerror(z.get()))));
        zip_int64_t index;
        if (existing >= 0) {
            index = existing;
            if (zip_file_replace(z.get(), static_cast<zip_uint64_t>(existing), src, 0) < 0) {
                // libzip takes over the source when the replace or add succeeds. After a failure
                // it still belongs to this code and must be freed here.
                zip_source_free(src);
                zipFail(75, source, QStringLiteral("Cannot add %1 to zip file: %2").arg(f.native, QString::fromLocal8Bit(zip_strerror(z.get()))));
            }
        } else {
            index = zip_file_add(z.get(), entry.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(src);
                zipFail(75, source, QStringLiteral("Cannot add %1 to zip file: %2").arg(f.native, QString::fromLocal8Bit(zip_strerror(z.get()))));
            }
        }
        zip_file_set_mtime(z.get(), static_cast<zip_uint64_t>(index), mtime, 0);
        ++written;
    }
    // Here the working archive is really written. On failure libzip keeps the handle open, so it
    // stays owned by z and is discarded.
    if (zip_close(z.get()) < 0)
        zipFail(75, source, QStringLiteral("Cannot write zip file %1: %2").arg(archive, QString::fromLocal8Bit(zip_strerror(z.get()))));
    // A successful zip_close has freed the handle, so ownership is given up without running the
    // closer.
    z.release();
    // The working file lies in the same folder, so the rename replaces the archive in one step.
    // When nothing was written, the original stays and the working copy is removed.
    if (written > 0 && std::rename(QFile::encodeName(working).constData(), QFile::encodeName(native).constData()) != 0)
        zipFail(75, source, QStringLiteral("Cannot write zip file %1").arg(archive));
    // The archives hold a farm's data (backups, transfers): readable by their
    // owner alone.
    QFile::setPermissions(native, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return written;
}

QList<ZipEntry> zipList(const QString& archive)
{
    ZipHandle z = openExisting(archive, nativePath(archive), "zipList");
    QList<ZipEntry> out;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // An entry whose data cannot be had is left out, so the list may be shorter than the
        // archive's own count.
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            continue;
        ZipEntry e;
        // Names are given as stored, without the tests of safeRelativeName, so a caller must not
        // join them to a folder unchecked.
        e.name = QString::fromUtf8(st.name);
        e.size = static_cast<qint64>(st.size);
        e.compressedSize = static_cast<qint64>(st.comp_size);
        e.modified = fromTime(st.mtime);
        e.crc32 = st.crc;
        e.isFolder = e.name.endsWith(QLatin1Char('/'));
        out.push_back(e);
    }
    return out;
}

// Returns the destinations of the files put in place, without folders and without files skipped
// because they existed. Jobs are fully checked first, then written under working names, then
// renamed, so a bad entry found in the checks leaves the folder untouched.
QStringList zipExtract(const QString& archive, const QString& folder, bool overwrite, const QStringList& names)
{
    const char* source = "zipExtract";
    ZipHandle z = openExisting(archive, nativePath(archive), source);
    const QString target = nativePath(folder);
    if (!QFileInfo(target).isDir())
        zipFail(76, source, QStringLiteral("Path not found: %1").arg(folder));

    struct Job {
        zip_uint64_t index;
        QString stored;
        QString relative;
        time_t mtime;
        zip_uint64_t size;   // as stored; 0 when the archive does not say
    };
    QList<Job> jobs;
    // Turns one entry into a job or refuses the whole archive. It runs for all wanted entries
    // before anything is written.
    auto jobFor = [&](zip_uint64_t index) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), index, 0, &st) != 0)
            zipFail(75, source, QStringLiteral("Not a valid zip file: %1").arg(archive));
        const QString stored = QString::fromUtf8(st.name);
        const QString rel = safeRelativeName(stored);
        if (rel.isEmpty())
            zipFail(75, source, QStringLiteral("Unsafe entry name in zip file: %1").arg(stored));
        // A symbolic link is never made, nor written as a plain file.
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix, the upper 16 bits hold the file mode. Attributes of 0xA1FF0000
        // give mode 0120777, whose type bits 0120000 mean a symbolic link.
        if (zip_file_get_external_attributes(z.get(), index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX &&
            ((attributes >> 16) & S_IFMT) == S_IFLNK)
            zipFail(75, source, QStringLiteral("Symbolic link in zip file: %1").arg(stored));
        if (!rel.endsWith(QLatin1Char('/')))
            checkStoredSize(st, stored, source);
        jobs.push_back({index, stored, rel, st.mtime, (st.valid & ZIP_STAT_SIZE) ? st.size : 0});
    };
    if (names.isEmpty()) {
        const zip_int64_t count = zip_get_num_entries(z.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i)
            jobFor(static_cast<zip_uint64_t>(i));
    } else {
        for (const QString& name : names) {
            QString n = name;
            n.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // The name is looked up without regard to case and with either kind of slash, but it
            // must be the full stored path.
            const zip_int64_t i = zip_name_locate(z.get(), n.toUtf8().constData(), ZIP_FL_NOCASE);
            if (i < 0)
                zipFail(53, source, QStringLiteral("Entry not found in zip file: %1").arg(name));
            jobFor(static_cast<zip_uint64_t>(i));
        }
    }

    // Resolved through links once, because later destinations are compared in the same resolved
    // form.
    const QString root = QFileInfo(target).canonicalFilePath();
    const QString rootPrefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
    // The prefix ends in a slash, so "/out2/x" is not taken as inside "/out". An empty path, which
    // Qt gives for a link leading nowhere, counts as outside.
    auto inside = [&](const QString& canonical) {
        return !canonical.isEmpty() && (canonical == root || canonical.startsWith(rootPrefix));
    };
    // Every entry's destination is resolved before anything is made: a link
    // already in the target (to a folder, a file or nowhere) must not carry a
    // folder or file outside it, and one such entry refuses the archive.
    for (const Job& job : jobs) {
        QString path = root;
        const QStringList parts = job.relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            path = joinPath(path, part);
            const QFileInfo fi(path);
            // QFileInfo::exists follows links and is false for a dangling one, so isSymLink is
            // asked as well; otherwise such a link would pass as a free name.
            if (!fi.isSymLink() && !fi.exists())
                break;  // the rest is made afresh inside a checked folder
            if (!inside(fi.canonicalFilePath()))
                zipFail(75, source, QStringLiteral("Unsafe entry name in zip file: %1").arg(job.stored));
        }
        // A file entry is never written over a folder or through a link.
        const QFileInfo di(joinPath(root, job.relative));
        // Without overwrite this is not tested, as whatever stands there is skipped when writing.
        if (overwrite && !job.relative.endsWith(QLatin1Char('/')) && (di.isDir() || di.isSymLink()))
            zipFail(75, source, QStringLiteral("Path/File access error: %1").arg(di.filePath()));
    }
    // A file that another entry needs as a folder, or that stands where an
    // entry's folder goes, refuses the archive before anything is made too.
    QSet<QString> folders;
    // Collects the folders the entries need: "a/b/c.txt" gives "a" and "a/b", while "a/b/" gives
    // the same two. The next loop then refuses a file entry named "a" or "a/b", in whatever order
    // the entries come.
    for (const Job& job : jobs) {
        const QStringList parts = job.relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const qsizetype folderParts = job.relative.endsWith(QLatin1Char('/')) ? parts.size() : parts.size() - 1;
        QString rel;
        for (qsizetype i = 0; i < folderParts; ++i) {
            rel = rel.isEmpty() ? parts[i] : rel + QLatin1Char('/') + parts[i];
            folders.insert(rel);
            const QFileInfo fi(joinPath(root, rel));
            if (fi.exists() && !fi.isDir())
                zipFail(75, source, QStringLiteral("Path/File access error: %1").arg(fi.filePath()));
        }
    }
    for (const Job& job : jobs)
        if (!job.relative.endsWith(QLatin1Char('/')) && folders.contains(job.relative))
            zipFail(75, source, QStringLiteral("Path/File access error: %1").arg(joinPath(root, job.relative)));

    // The files must fit the archive limit and the free space together, before
    // any is written, and each is held to what is left of both as it is
    // written.
    const qint64 room = freeSpace(root);
    {
        // Entries without a stored size add 0 here, so this sum may be too low; roomFor catches
        // the rest during writing.
        zip_uint64_t wanted = 0;
        for (const Job& job : jobs)
            wanted += job.relative.endsWith(QLatin1Char('/')) ? 0 : job.size;
        const qint64 shown = qint64(std::min<zip_uint64_t>(wanted, zip_uint64_t(INT64_MAX)));
        if (wanted > zip_uint64_t(g_archiveLimit))
            archiveTooLarge(source, archive, shown, limitText(g_archiveLimit));
        if (room >= 0 && wanted > zip_uint64_t(room))
            archiveTooLarge(source, archive, shown, freeSpaceText(root));
    }
    qint64 done = 0;   // the bytes written so far
    auto roomFor = [&](const Job& job) {
        // The free space was measured once, before writing, so the bytes written since are taken
        // off it.
        Room r = entryRoom(source, job.stored, root, room >= 0 ? room - done : -1);
        // The archive limit applies when it leaves less than the entry's own room. With a limit of
        // 1000 and 700 written, 300 remain; an entry reaching 350 is refused with a total of 1050.
        if (g_archiveLimit - done < r.bytes) {
            const qint64 before = done;
            r = {g_archiveLimit - done,
                 [=](qint64 n) { archiveTooLarge(source, archive, before + n, limitText(g_archiveLimit)); }};
        }
        return r;
    };

    // Every file is written under a working name beside its place and put in
    // place once every entry has been read whole; a failure on the way
    // removes what this extraction made, folders included.
    struct Written {
        // Emptied once the file has been renamed; the clean-up tells by this whether to remove the
        // working file or the destination.
        QString working;
        QString dest;
        // Keeps the clean-up from deleting a destination that was there before the extraction.
        bool existed;
    };
    QList<Written> files;
    QStringList madeFolders;
    auto makeFolder = [&](const QString& rel) {
        QString path = root;
        for (const QString& part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path = joinPath(path, part);
            if (QFileInfo(path).isDir())
                continue;
            // Made one level at a time and recorded, so that a failure removes just the folders
            // made here and not those found.
            if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
                zipFail(70, source, QStringLiteral("Permission denied: %1").arg(path));
            madeFolders << path;
        }
    };
    QStringList written;
    bool placing = false;
    try {
        for (const Job& job : jobs) {
            const QString dest = joinPath(root, job.relative);
            if (job.relative.endsWith(QLatin1Char('/'))) {
                makeFolder(job.relative);
                continue;
            }
            makeFolder(QFileInfo(job.relative).path() == QLatin1String(".") ? QString() : QFileInfo(job.relative).path());
            const QFileInfo di(dest);
            // A symbolic link already in the target must not carry the file elsewhere.
            const QString parent = QFileInfo(di.absolutePath()).canonicalFilePath();
            // Checked again on the real parent, now that its folders exist, in case the target
            // changed after the first pass.
            if (!inside(parent))
                zipFail(75, source, QStringLiteral("Unsafe entry name in zip file: %1").arg(job.stored));
            const bool existed = di.exists() || di.isSymLink();
            if (existed) {
                if (!overwrite)
                    continue;
                if (di.isDir() || di.isSymLink())
                    zipFail(75, source, QStringLiteral("Path/File access error: %1").arg(dest));
            }
            const QString working = vb::WorkingNameBeside(dest);
            // Listed before writing starts, so a failure inside writeEntry still has its working
            // file removed.
            files.push_back({working, dest, existed});
            writeEntry(z.get(), job.index, job.stored, working, job.mtime, source, roomFor(job));
            // Uses the size on disk rather than the stored one, so the room left for later entries
            // follows what was really written.
            done += QFileInfo(working).size();
        }
        placing = true;
        for (Written& f : files) {
            if (std::rename(QFile::encodeName(f.working).constData(), QFile::encodeName(f.dest).constData()) != 0)
                zipFail(75, source, QStringLiteral("Cannot write %1").arg(f.dest));
            f.working.clear();
            // Two entries may share a destination; the later one ends up in place and the path is
            // returned once.
            if (!written.contains(f.dest))
                written << f.dest;
        }
    } catch (...) {
        for (const Written& f : files) {
            if (!f.working.isEmpty())
                QFile::remove(f.working);
            else if (placing && !f.existed)
                QFile::remove(f.dest);
        }
        // Newest first, so inner folders go before the ones holding them. rmdir removes empty
        // folders only, so anything else put there meanwhile survives.
        for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
            ::rmdir(QFile::encodeName(*it).constData());
        throw;
    }
    return written;
}

// Writes one entry to a path chosen by the caller. The stored name serves only to find the entry,
// and the target's folder must already exist.
void zipExtractEntry(const QString& archive, const QString& entryName, const QString& target)
{
    const char* source = "zipExtractEntry";
    ZipHandle z = openExisting(archive, nativePath(archive), source);
    QString n = entryName;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const zip_int64_t i = zip_name_locate(z.get(), n.toUtf8().constData(), ZIP_FL_NOCASE);
    if (i < 0)
        zipFail(53, source, QStringLiteral("Entry not found in zip file: %1").arg(entryName));
    const QString dest = nativePath(target);
    if (!QFileInfo(QFileInfo(dest).absolutePath()).isDir())
        zipFail(76, source, QStringLiteral("Path not found: %1").arg(target));
    if (QFileInfo(dest).isDir())
        zipFail(75, source, QStringLiteral("Path/File access error: %1").arg(target));
    zip_stat_t st;
    if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
        zipFail(75, source, QStringLiteral("Not a valid zip file: %1").arg(archive));
    checkStoredSize(st, entryName, source);
    const QString folder = QFileInfo(dest).absolutePath();
    const qint64 room = freeSpace(folder);
    // The size was already held to the entry limit above, so it fits a qint64 in the message.
    if (room >= 0 && (st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(room))
        tooLarge(source, entryName, qint64(st.size), freeSpaceText(folder));
    writeEntry(z.get(), static_cast<zip_uint64_t>(i), entryName, dest, st.mtime, source,
               entryRoom(source, entryName, folder, room));
}

bool zipTest(const QString& archive, QString* problem)
{
    // Returns false so that a failing check can store its text and leave in one statement; problem
    // may be null.
    auto report = [&](const QString& text) {
        if (problem)
            *problem = text;
        return false;
    };
    try {
        // ZIP_CHECKCONS makes libzip compare the archive's headers with each other on opening,
        // beyond what the other functions ask for.
        ZipHandle z = openExisting(archive, nativePath(archive), "zipTest", ZIP_RDONLY | ZIP_CHECKCONS);
        const zip_int64_t count = zip_get_num_entries(z.get(), 0);
        char buffer[65536];
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_file_t* zf = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0);
            const QString name = QString::fromUtf8(zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0));
            if (!zf)
                return report(QStringLiteral("Cannot read %1: %2").arg(name, QString::fromLocal8Bit(zip_strerror(z.get()))));
            zip_int64_t n;
            // The data is thrown away: reading to the end is what makes libzip unpack the entry
            // and compare its checksum.
            while ((n = zip_fread(zf, buffer, sizeof buffer)) > 0) {
            }
            if (n < 0) {
                const QString why = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(zf)));
                zip_fclose(zf);
                return report(QStringLiteral("Bad entry %1: %2").arg(name, why));
            }
            zip_fclose(zf);
        }
        if (problem)
            problem->clear();
        return true;
    } catch (const vb::Error& e) {
        // Failures to open arrive as exceptions and become an ordinary false here, so a missing
        // archive is reported like a damaged one.
        return report(e.Description());
    }
}

quint32 fileCrc32(const QString& path)
{
    const QString native = nativePath(path);
    if (!QFileInfo(native).isFile())
        zipFail(53, "fileCrc32", QStringLiteral("File not found: %1").arg(path));
    QFile f(native);
    if (!f.open(QIODevice::ReadOnly))
        zipFail(70, "fileCrc32", QStringLiteral("Permission denied: %1").arg(path));
    // Called with a null buffer, zlib returns its starting value, so an empty file gives 0. The
    // nine characters "123456789" give 0xCBF43926.
    uLong crc = crc32(0L, Z_NULL, 0);
    char buffer[8192];
    qint64 n;
    while ((n = f.read(buffer, sizeof buffer)) > 0)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
    // read gives 0 at the end and -1 on an error; without this test a file read in part would
    // return a checksum that looks valid.
    if (n < 0)
        zipFail(75, "fileCrc32", QStringLiteral("Path/File access error: %1").arg(path));
    return static_cast<quint32>(crc);
}

} // namespace os
