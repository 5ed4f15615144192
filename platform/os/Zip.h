#pragma once
// Zip archives, made and read in-process.  Archive and file paths may be given
// in either form (Path.h); an archive's name needs no ".zip" ("Farm.001",
// "Farm.000007.000004.000051" work the same).  Entry names are stored with "/"
// between folders and found without regard to case.
//
// Errors raise vb::Error: 53 "Zip file not found: <path>" (also for a missing
// file to add or entry to extract), 75 "Not a valid zip file: <path>",
// 75 "Unsafe entry name in zip file: <name>" (an entry that would land outside
// the target folder: "..", an absolute path or a drive), 75 "Symbolic link in
// zip file: <name>" (an entry stored as a link), 76 for a missing
// folder, 58 for an existing target when overwriting is not allowed, and
// kZipTooLarge "Entry too large in zip file: <name> ..." for an entry that
// would expand past kZipEntryLimit or the free space of the target's disk, and
// kZipTooLarge "Zip file too large: <archive> ..." for an archive whose entries
// together would expand past kZipArchiveLimit or that free space.
#include "platform/vb/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace os {

// The most one entry of an archive expands to when extracted: well above the
// largest data set a farm keeps (ten years of a 6,000-cow herd take about
// 200 MB), so that only a crafted archive reaches it.
constexpr qint64 kZipEntryLimit = qint64(1) << 30;   // 1 GiB

// The most the entries of one archive expand to together when extracted: a
// backup or transfer holds a data set or a few with their small files, and
// the program's update archive its own files, so that this too is reached
// only by a crafted archive (many entries each below kZipEntryLimit).
constexpr qint64 kZipArchiveLimit = qint64(1) << 31;  // 2 GiB

// The error of an entry too large to extract (past kZipEntryLimit or the free
// space), told apart from a damaged archive (75) by its number.
constexpr long kZipTooLarge = 61;

namespace detail {
// A smaller entry limit for as long as the object lives (for tests).
struct ZipEntryLimitForTests {
    explicit ZipEntryLimitForTests(qint64 bytes);
    ~ZipEntryLimitForTests();
    ZipEntryLimitForTests(const ZipEntryLimitForTests&) = delete;
    ZipEntryLimitForTests& operator=(const ZipEntryLimitForTests&) = delete;
};
// The same for the archive limit.
struct ZipArchiveLimitForTests {
    explicit ZipArchiveLimitForTests(qint64 bytes);
    ~ZipArchiveLimitForTests();
    ZipArchiveLimitForTests(const ZipArchiveLimitForTests&) = delete;
    ZipArchiveLimitForTests& operator=(const ZipArchiveLimitForTests&) = delete;
};
} // namespace detail

struct ZipEntry {
    QString name;               // as stored, "/" between folders
    qint64 size = 0;            // uncompressed bytes
    qint64 compressedSize = 0;
    vb::Date modified;          // local time
    quint32 crc32 = 0;
    bool isFolder = false;      // a name ending in "/"
};

enum class ZipAddMode {
    Add,      // add every file, replacing entries of the same name
    Update,   // add files not yet in the archive and replace older entries
    Freshen,  // only replace entries whose file is newer; add nothing new
};

struct ZipAddOptions {
    ZipAddMode mode = ZipAddMode::Add;
    // Empty: entries get the file name alone (paths junked).  Otherwise entries
    // keep their path relative to this folder ("Data/Farm.VDF"); a file outside
    // it keeps its path from the filesystem root.
    QString baseFolder;
    // Wildcard patterns (Files.h) of file names never added, e.g. "demo*.VDF".
    QStringList exclude;
};

// Adds files to an archive, creating it when missing (Freshen needs it to
// exist).  Each item of files is a path whose name part may hold wildcards
// ("C:\Xavora\*.ULV"); a named file that does not exist raises 53, and so does
// a list matching no file at all.  The archive is rewritten through a temporary
// file, so a failure leaves the old archive as it was.  Returns the number of
// entries added or replaced.
int zipAdd(const QString& archive, const QStringList& files, const ZipAddOptions& options = {});

// The entries of an archive in stored order.
QList<ZipEntry> zipList(const QString& archive);

// Extracts all entries (names empty) or the named ones into folder, making
// sub-folders as stored.  Every entry to extract is checked before anything is
// made: one unsafe name, one link entry, one file that another entry needs as
// a folder, or one destination that a link already in the folder would carry
// outside it, refuses the whole extraction.  Files are written under working
// names and put in place once every entry was read whole: an entry that
// cannot be read removes what this extraction made.  With overwrite false
// an existing file is left alone and skipped.  Files get the entries' modified
// times.  An entry whose stored size passes kZipEntryLimit, or files whose
// stored sizes together pass kZipArchiveLimit or the free space, refuse the
// extraction before anything is written (kZipTooLarge); the bytes are counted
// as they are written too, each entry's and all of them together (a stored
// size may lie), and one past any of the limits stops the extraction and
// removes what it made.  Returns the native paths written.
QStringList zipExtract(const QString& archive, const QString& folder, bool overwrite = true,
                       const QStringList& names = {});

// Writes the content of one entry to the file target (any name, any folder;
// an existing file is replaced), within the same limits as zipExtract.
void zipExtractEntry(const QString& archive, const QString& entryName, const QString& target);

// Reads every entry and checks its CRC-32.  True when the archive is sound;
// otherwise false with the reason in *problem.  Never raises.
bool zipTest(const QString& archive, QString* problem = nullptr);

// The CRC-32 (zip's polynomial) of a file's content, read in chunks.  53 when
// the file is missing.
quint32 fileCrc32(const QString& path);

} // namespace os
