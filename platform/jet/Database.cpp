// The data set's core: opening and closing the file, transactions, statements,
// saved queries, named locks, and the workspace.  The schema routines are in
// Database_Schema.cpp, linked tables in Database_Links.cpp.
#include "platform/jet/Database.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/CoreDataVersion.h"
#include "platform/jet/detail/CoreHeldRows.h"
#include "platform/jet/detail/CoreIndexUpkeep.h"
#include "platform/jet/detail/DatabaseShared.h"
#include "platform/jet/detail/SqliteMemory.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/Ast.h"
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

#ifdef __linux__
#include <sys/vfs.h>
#endif

namespace jet {

namespace {
// Runs a translated action's statements, keeping the rows the last one
// changed; its clean-up statements run whether they succeed or not.
void RunTranslated(sqlite3* db, const Translation& t, long& recordsAffected)
{
    try {
        for (const QString& s : t.statements) {
            RunPooled(db, s, t.numbers, t.texts);
            recordsAffected = sqlite3_changes(db);
        }
    } catch (...) {
        for (const QString& s : t.cleanup) sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        throw;
    }
    for (const QString& s : t.cleanup) ExecSql(db, s);
}

// Rows written by one connection after which closing it brings the planner's
// figures up to date.
constexpr int kRowsWorthAnAnalysis = 20000;

// Rows a connection wrote into per-computer working tables ("TEMP_" names,
// dropped and made afresh by each run that uses them), into the temporary
// schema and into other files attached for a while (an export's).  Their
// figures are of no use to a later connection of the data set, so they do not
// count towards an analysis at close.  Counted by an update hook whose
// argument is the counter; rows SQLite does not report to the hook (a whole
// table emptied at once) still count, as before.
struct RowCounts {
    sqlite3_int64 working = 0;       // rows of working tables, as above
    sqlite3_int64 atRefresh = 0;     // other rows written when the figures were last looked at
    // Every row change reported, numbered in turn; of each table, the rows
    // changed or removed (not those added: a row a recordset holds comes
    // back only after its removal) with the number of their last change.
    // Kept past the connection's commits, which change no row, so that a
    // recordset that goes on writing its rows transaction after transaction
    // still knows them; past kRowsKept rows, and at a commit past
    // kRowsKeptPastCommit, the list starts again, and what came before is
    // taken as changed (forgotten).
    sqlite3_int64 seq = 0;
    sqlite3_int64 forgotten = 0;
    sqlite3_int64 undone = 0;        // transactions and savepoints rolled back
    struct Table {
        QByteArray name;
        std::unordered_map<sqlite3_int64, sqlite3_int64> rows;
    };
    std::vector<Table> tables;
    // The tables asked about by Database::TableWrites, each with the rows
    // added, changed or removed there since (names compared without regard
    // to case).
    struct Watched {
        QByteArray name;
        sqlite3_int64 writes = 0;
    };
    std::vector<Watched> watched;
    std::size_t last = 0;            // the table of the last change
    std::size_t rowsKept = 0;
    static constexpr std::size_t kRowsKept = std::size_t(1) << 20;
    static constexpr std::size_t kRowsKeptPastCommit = std::size_t(1) << 16;

    // Every change so far is taken as made now.
    void forget()
    {
        if (rowsKept > 0)
            for (Table& t : tables) t.rows = {};
        rowsKept = 0;
        forgotten = seq;
    }
    // The watched table of the name, or -1.
    std::ptrdiff_t watchedOf(const char* table) const
    {
        for (std::size_t i = 0; i < watched.size(); ++i) {
            const Watched& w = watched[i];
            // (Letters of either case differ in the one bit: a first byte
            // that differs otherwise is of another name.)
            if ((static_cast<unsigned char>(w.name[0]) | 0x20) != (static_cast<unsigned char>(table[0]) | 0x20)) continue;
            if (qstricmp(w.name.constData(), table) != 0) continue;
            return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    // What the tables of the last changes were taken for: rows come a few
    // tables in turn, and the core passes each table's own name and its
    // database's (the same bytes at the same place while the table lasts;
    // compared again, since another table may come to take its place).
    struct Recent {
        const char* table = nullptr;
        const char* database = nullptr;
        QByteArray name, databaseName;
        bool working = false;
        std::ptrdiff_t watched = -1;
        std::size_t watchedSeen = 0;   // the tables watched when it was looked up
    };
    std::array<Recent, 8> recent;
    std::size_t recentNext = 0;
    const Recent& recentFor(const char* database, const char* table)
    {
        for (Recent& r : recent)
            if (table == r.table && database == r.database && std::strcmp(table, r.name.constData()) == 0
                && std::strcmp(database, r.databaseName.constData()) == 0) {
                if (r.watchedSeen != watched.size()) {
                    r.watched = watchedOf(table);
                    r.watchedSeen = watched.size();
                }
                return r;
            }
        Recent& r = recent[recentNext];
        recentNext = (recentNext + 1) % recent.size();
        r.table = table;
        r.database = database;
        r.name = table;
        r.databaseName = database;
        r.working = qstrnicmp(table, "TEMP_", 5) == 0 || qstricmp(database, "main") != 0;
        r.watched = watchedOf(table);
        r.watchedSeen = watched.size();
        return r;
    }
    void noteChanged(const char* table, sqlite3_int64 rowid)
    {
        if (last >= tables.size() || std::strcmp(tables[last].name.constData(), table) != 0) {
            last = 0;
            while (last < tables.size() && std::strcmp(tables[last].name.constData(), table) != 0) ++last;
            if (last == tables.size()) tables.push_back({QByteArray(table), {}});
        }
        if (rowsKept >= kRowsKept) forget();
        auto [at, added] = tables[last].rows.try_emplace(rowid, seq);
        if (added) ++rowsKept;
        else at->second = seq;
    }
};

void CountWorkingRow(void* p, int op, const char* database, const char* table, sqlite3_int64 rowid)
{
    auto* counts = static_cast<RowCounts*>(p);
    const RowCounts::Recent& r = counts->recentFor(database, table);
    if (r.working) ++counts->working;
    ++counts->seq;
    if (r.watched >= 0) ++counts->watched[static_cast<std::size_t>(r.watched)].writes;
    if (op != SQLITE_INSERT) counts->noteChanged(table, rowid);
}

void CountRollback(void* p)
{
    ++static_cast<RowCounts*>(p)->undone;
}

// A commit changes no row: the rows changed before it are kept for the
// recordsets that read them, as far as a small list holds them.
int ForgetAtCommit(void* p)
{
    auto* counts = static_cast<RowCounts*>(p);
    if (counts->rowsKept > RowCounts::kRowsKeptPastCommit) counts->forget();
    return 0;
}

// The counts of a connection that writes; null for one that only reads.
RowCounts* CountsOf(sqlite3* db)
{
    auto* counts = static_cast<RowCounts*>(sqlite3_update_hook(db, CountWorkingRow, nullptr));
    sqlite3_update_hook(db, counts ? CountWorkingRow : nullptr, counts);
    return counts;
}

void StartCountingWorkingRows(sqlite3* db)
{
    auto* counts = new RowCounts;
    delete static_cast<RowCounts*>(sqlite3_update_hook(db, CountWorkingRow, counts));
    sqlite3_rollback_hook(db, CountRollback, counts);
    sqlite3_commit_hook(db, ForgetAtCommit, counts);
}

// Rows written in one transaction after which the planner's figures of the
// tables that grew far past them are worked out again.
constexpr int kRowsWorthARefresh = 5000;

// Whether more than a few thousand rows outside the working tables were
// written since the last time this was asked yes; the count goes on.
bool ManyRowsSinceLastRefresh(sqlite3* db)
{
    auto* counts = CountsOf(db);
    if (!counts) return false;
    const sqlite3_int64 written = sqlite3_total_changes(db) - counts->working;
    if (written - counts->atRefresh < kRowsWorthARefresh) return false;
    counts->atRefresh = written;
    return true;
}

// The rows written so far into tables other than working ones; stops the count.
sqlite3_int64 RowsChangedOutsideWorkingTables(sqlite3* db)
{
    auto* counts = static_cast<RowCounts*>(sqlite3_update_hook(db, nullptr, nullptr));
    sqlite3_rollback_hook(db, nullptr, nullptr);
    sqlite3_commit_hook(db, nullptr, nullptr);
    const sqlite3_int64 working = counts ? counts->working : 0;
    delete counts;
    return sqlite3_total_changes(db) - working;
}

// Whether a quote stands after IN and nothing but spaces (in either case):
// a statement without one cannot name another file, and is spared the
// pattern's search.
bool MayNameOtherFile(const QString& sql)
{
    const qsizetype n = sql.size();
    for (qsizetype i = sql.indexOf(u'\''); i >= 0 && i < n; i = sql.indexOf(u'\'', i + 1)) {
        qsizetype k = i;
        while (k > 0 && sql[k - 1].isSpace()) --k;
        if (k >= 2 && (sql[k - 2] == u'I' || sql[k - 2] == u'i') && (sql[k - 1] == u'N' || sql[k - 1] == u'n'))
            return true;
    }
    return false;
}
} // namespace

namespace {

// Jet's text comparison: letter case and trailing blanks ignored.  Used only
// when the SQL functions have not registered their own collation.
int FallbackTextCompare(void*, int n1, const void* s1, int n2, const void* s2)
{
    QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    while (a.endsWith(QLatin1Char(' '))) a.chop(1);
    while (b.endsWith(QLatin1Char(' '))) b.chop(1);
    return a.compare(b, Qt::CaseInsensitive);
}

void CollationNeeded(void*, sqlite3* db, int, const char* name)
{
    if (qstricmp(name, kTextCollation) == 0)
        sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, FallbackTextCompare);
}

// How long a statement waits for another program's write to finish.
constexpr int kBusyWaitMs = 10000;

// Whether the folder of a file is on a network file system, where the
// write-ahead log's shared memory cannot be shared between computers.
bool OnNetworkFileSystem(const QString& path)
{
#ifdef __linux__
    struct statfs info {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (statfs(folder.constData(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:       // NFS
    case 0x517BUL:       // SMB
    case 0xFF534D42UL:   // CIFS
    case 0xFE534D42UL:   // SMB2 / SMB3
    case 0x564CUL:       // NCP
    case 0x73757245UL:   // Coda
    case 0x5346414FUL:   // AFS
    case 0x6B414653UL:   // kernel AFS
    case 0x01021997UL:   // 9P
    case 0x00C36400UL:   // Ceph
    case 0x0BD00BD0UL:   // Lustre
    case 0x47504653UL:   // GPFS
    case 0x7461636FUL:   // OCFS2
    case 0x01161970UL:   // GFS2
    case 0x65735546UL:   // FUSE (sshfs and the like; the journal is safe on the others too)
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A short-lived connection of its own that writes: the first reading rolls
// back a write left unfinished (a hot rollback journal) or replays the
// write-ahead log; a checkpoint then moves the log into the file, and closing
// the last connection removes the log.  Quietly does nothing it cannot do.
void TidyFile(const QString& path, const QString& password)
{
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyWaitMs);
        detail::HardenConnection(db);
        if (detail::KeyAndRead(db, path, password) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 0);
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close(db);
}

} // namespace

namespace detail {

namespace {
// The page size recorded in the header of a rollback journal or write-ahead
// log left beside the file (their headers are not encrypted), or 0.
int SideFilePageSize(const QString& path)
{
    const auto bigEndian = [](const QByteArray& b, int at) {
        return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
               (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
    };
    QFile journal(path + QStringLiteral("-journal"));
    if (journal.open(QIODevice::ReadOnly)) {
        static const char magic[] = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
        const QByteArray head = journal.read(28);
        if (head.size() == 28 && head.startsWith(QByteArray(magic, 8))) return int(bigEndian(head, 24));
    }
    QFile log(path + QStringLiteral("-wal"));
    if (log.open(QIODevice::ReadOnly)) {
        const QByteArray head = log.read(12);
        if (head.size() == 12 && (bigEndian(head, 0) | 1u) == 0x377f0683u) return int(bigEndian(head, 8));
    }
    return 0;
}
} // namespace

std::vector<int> CipherPageSizesFor(const QString& path)
{
    // A write stopped midway is rolled back on the first read, before the
    // first page is decrypted, and the library cannot roll back pages of
    // another size than the reading's: the size its journal records is the
    // only one tried.
    const int recorded = SideFilePageSize(path);
    if (recorded == kCipherPageSize || recorded == kOldCipherPageSize) return {recorded};
    const qint64 length = QFileInfo(path).size();
    if (length % kCipherPageSize != 0) return {kOldCipherPageSize, kCipherPageSize};
    return {kCipherPageSize, kOldCipherPageSize};
}

void HardenConnection(sqlite3* db)
{
    // A data set is a file that may come from anywhere: its schema cannot
    // change the engine's own settings or reach the file's raw pages, the
    // functions its views and triggers call are only those marked harmless,
    // and a page whose cells do not fit it is reported, not read past.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
}

namespace {
// The cipher of the next key given to the connection reads and writes pages
// of this size (the core forgets the setting once a key has used it).
void NextKeyPageSize(sqlite3* db, int pageSize)
{
    sqlite3mc_config_cipher(db, "sqlcipher", "legacy_page_size", pageSize);
}
} // namespace

int KeyAndRead(sqlite3* db, const QString& path, const QString& password, int* pageSize)
{
    static const char* const probe = "SELECT count(*) FROM sqlite_master";
    if (pageSize) *pageSize = 0;
    if (password.isEmpty()) return sqlite3_exec(db, probe, nullptr, nullptr, nullptr);
    const QByteArray key = password.toUtf8();
    int rc = SQLITE_NOTADB;
    for (const int size : CipherPageSizesFor(path)) {
        // A first page that does not decrypt (the wrong page size or the wrong
        // password) reads as "not a data set"; nothing else is touched, and
        // the connection is keyed afresh for the next try.
        NextKeyPageSize(db, size);
        rc = sqlite3_key(db, key.constData(), key.size());
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, probe, nullptr, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_NOTADB) {
            if (rc == SQLITE_OK && pageSize) *pageSize = size;
            break;
        }
    }
    return rc;
}

void AttachKeyed(sqlite3* db, const QString& file, const QString& alias, const QString& key, int pageSize)
{
    // The page size is the connection's setting for its next key, which the
    // attachment's key takes; without a key the file is attached as plain.
    if (!key.isEmpty()) NextKeyPageSize(db, pageSize);
    Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(Quote(alias)));
    attach.BindText(1, file);
    attach.BindText(2, key);
    attach.Step();
}

} // namespace detail

// ---------------------------------------------------------------- opening

namespace {
// Why no new file can be written beside the data set, as the system tells it
// (0 when one can): the folder gives no permission to write, or the disk has
// no room (a file is made there and given as much as the log's shared index
// takes first, then removed).
int WhyNothingCanBeWrittenBeside(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray probe = QFile::encodeName(path + QStringLiteral("-room"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? 0 : errno;
    static const char block[32768] = {};
    int error = 0;
    errno = 0;
    if (::write(fd, block, sizeof block) != static_cast<ssize_t>(sizeof block)) error = errno ? errno : ENOSPC;
    ::close(fd);
    ::unlink(probe.constData());
    return error;
#else
    Q_UNUSED(path);
    return 0;
#endif
}

// The error for a data set the core could not open or read: a folder where
// nothing can be written (no permission: for a connection that writes; no
// room: for any, as the log's index cannot be made) is told as that, not as a
// damaged file.
vb::Error NotOpened(const QString& path, bool readOnly)
{
    const int why = WhyNothingCanBeWrittenBeside(path);
    if (NoRoomToWrite(why)) return JetError(3026);
    if (!readOnly && (why == EACCES || why == EPERM || why == EROFS)) return JetError(3051, path);
    return JetError(3049, path);
}

// Whether some program holds a lock on a file (a connection's shared index).
bool HeldBySomeProgram(const QString& file)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    bool held = false;
    for (const int probe : {F_OFD_GETLK, F_GETLK}) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        held = held || (::fcntl(fd, probe, &fl) == 0 && fl.l_type != F_UNLCK);
    }
    ::close(fd);
    return held;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// The log and its shared index a failed opening made beside the data set,
// that were not there before it: an empty log, and the index whatever its
// size (on a full disk the core gives it its first bytes without taking room,
// and the data is all in the file and the log) unless some program holds it.
struct SideFilesOfAnOpening {
    QString path;
    bool hadLog, hadIndex;
    explicit SideFilesOfAnOpening(const QString& file)
        : path(file), hadLog(QFileInfo::exists(file + QStringLiteral("-wal"))),
          hadIndex(QFileInfo::exists(file + QStringLiteral("-shm")))
    {
    }
    void RemoveMadeEmpty() const
    {
        const QString log = path + QStringLiteral("-wal");
        if (!hadLog && QFileInfo(log).exists() && QFileInfo(log).size() == 0) QFile::remove(log);
        const QString index = path + QStringLiteral("-shm");
        if (!hadIndex && QFileInfo(index).isFile() && !QFileInfo(index).isSymLink() && !HeldBySomeProgram(index))
            QFile::remove(index);
    }
};
} // namespace

Database::Database() : m_catalog(std::make_unique<Catalog>()) {}

Database::~Database() { Close(); }

DatabasePtr Database::Create(const QString& path, const QString& password)
{
    DatabasePtr db(new Database());
    db->openFile(path, password, true, false);
    return db;
}

DatabasePtr Database::Open(const QString& path, const QString& password, bool readOnly)
{
    DatabasePtr db(new Database());
    db->openFile(path, password, false, readOnly);
    return db;
}

void Database::openFile(const QString& path, const QString& password, bool create, bool readOnly)
{
    // The engine keeps no count of its memory in use (nothing reads it), so
    // that its allocations take no lock of their own, and gives it the
    // engine's allocator of small blocks; set before its first connection.
    static const bool configured = [] {
        detail::UseSqliteMemory();
        return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    }();
    Q_UNUSED(configured);
    const bool exists = QFileInfo::exists(path);
    if (create && exists) throw JetError(3204);
    if (!create && !exists) throw JetError(3024, path);
    // A write stopped midway (the program ended or the computer stopped)
    // leaves its rollback journal beside the file, which only a connection
    // that may write can roll back: that is done first, then the data set is
    // opened as asked.
    if (readOnly && QFileInfo::exists(path + QStringLiteral("-journal"))) TidyFile(path, password);
    // A connection is used by one thread only, so it is opened without a
    // lock of its own: SQLite would otherwise take and give back one on each
    // value read and each step.
    const int flags = SQLITE_OPEN_NOMUTEX | (readOnly ? SQLITE_OPEN_READONLY
                                                      : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)));
    const QByteArray file = QFile::encodeName(path);
    const SideFilesOfAnOpening sideFiles(path);
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        ReleasePooledStatements(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        sideFiles.RemoveMadeEmpty();
        throw NotOpened(path, readOnly);
    }
    // Another program's write in progress is waited for, from the first read on.
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    detail::HardenConnection(m_db);
    // A wrong or missing password shows on the first read of the file.  A new
    // file takes the first page size tried, the present one.
    rc = detail::KeyAndRead(m_db, path, password);
    if (readOnly && ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_READONLY)) {
        // A data set kept with the write-ahead log, in a folder where its
        // side files cannot be made (read-only media, or a folder without
        // permission to write, where the core finds it read-only): the file
        // alone holds the data once closed, and is read as it is.
        ReleasePooledStatements(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        rc = sqlite3_open_v2(uri.constData(), &m_db, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            detail::HardenConnection(m_db);
            rc = detail::KeyAndRead(m_db, path, password);
        }
    }
    if (rc != SQLITE_OK) {
        const int code = rc;
        ReleasePooledStatements(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        sideFiles.RemoveMadeEmpty();
        if ((code & 0xff) == SQLITE_NOTADB) throw JetError(3031);
        if ((code & 0xff) == SQLITE_BUSY) throw MapSqliteError(code, {});
        throw NotOpened(path, readOnly);
    }
    if (!readOnly) {
        // Readers and a writer work side by side with the write-ahead log; it
        // needs memory shared through the file system, which a network file
        // system does not give between computers, so there the rollback
        // journal is kept.  A mode that cannot be changed now (another
        // program holds the file) is left as it is.
        const char* wanted = OnNetworkFileSystem(path) ? "delete" : "wal";
        QByteArray current;
        {
            Statement mode(m_db, QStringLiteral("PRAGMA journal_mode"));
            if (mode.Step()) current = mode.ColumnText(0).toLatin1().toLower();
        }
        if (current != wanted)
            sqlite3_exec(m_db, (QByteArray("PRAGMA journal_mode = ") + wanted).constData(), nullptr, nullptr, nullptr);
    }
    // A page cache large enough that a long write transaction does not spill
    // pages to the file and read them back (each one encrypted and decrypted),
    // and that holds a large herd's data set whole (ten years of 3,000 cows
    // take about 100 MB, of 6,000 about 200 MB, and an import into a new data
    // set keeps every page it writes until its commit): a report reading the
    // herd's records several times over then decrypts each page once.  Memory
    // is taken only as pages are read, so a small herd's data set takes no
    // more than it did.
    sqlite3_exec(m_db, "PRAGMA cache_size = -524288", nullptr, nullptr, nullptr);
    sqlite3_collation_needed(m_db, nullptr, CollationNeeded);
    RegisterSqlFunctions(m_db);
    m_path = path;
    m_password = password;
    m_readOnly = readOnly;
    try {
        if (!readOnly) {
            Statement st(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '__jet_tables'"));
            st.Step();
            if (st.ColumnInt(0) == 0) Catalog::CreateStorage(m_db);
        }
        m_catalog->Load(m_db);
        attachLinks();
        if (!readOnly) StartCountingWorkingRows(m_db);
    } catch (...) {
        ReleasePooledStatements(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        sideFiles.RemoveMadeEmpty();
        throw;
    }
    if (!readOnly) {
        // What a data set made by a release before lacks it gets now, each
        // in a step of its own; one that cannot be made now (another program
        // is writing) is tried again at the next opening.
        const auto bringUpToDate = [&](void (*step)(sqlite3*, const std::vector<const TableInfo*>&)) {
            try {
                runInSavepoint([&] { step(m_db, m_catalog->Tables()); });
            } catch (...) {
            }
        };
        // Counters that a release before gave a default (each new row took
        // it, every row the same number) number their new rows again: a
        // table written with one is written again without it, its rows as
        // they are, and the catalogue keeps the default no more.
        try {
            const QHash<QString, QHash<QString, QString>> kept = CounterDefaultsKept(m_db);
            if (!kept.isEmpty())
                runInSavepoint([&] {
                    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
                        const TableInfo* info = m_catalog->Info(it.key());
                        if (!info || info->isLink()) continue;
                        QString written;
                        {
                            Statement st(m_db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1"));
                            st.BindText(1, info->def.name);
                            if (st.Step()) written = st.ColumnText(0);
                        }
                        if (written == CreateTableSql(info->def.name, *info)) continue;
                        std::vector<QString> same;
                        for (const ColumnDef& c : info->def.columns) same.push_back(Quote(c.name));
                        rebuildTable(info->def.name, *info, same);
                    }
                    ExecSql(m_db, QStringLiteral("UPDATE main.__jet_columns SET defaultvalue = '' WHERE autoinc <> 0 AND defaultvalue <> ''"));
                });
        } catch (...) {
        }
        // An index on each counter that no index leads with: they only make
        // new rows quicker.
        bringUpToDate(SyncCounterIndexes);
        // The triggers of counters that keep their seeds; until then its
        // counters give the largest number there plus one, as they did.
        bringUpToDate(SyncCounterTriggers);
        // The triggers of its fields' validation rules.
        bringUpToDate(SyncValidationTriggers);
        // Seeds that belong to no counter (a file's from outside, or left by
        // a release before after a counter's field was renamed or dropped)
        // go, so that no counter made later takes one.
        bringUpToDate(ForgetSeedsOfNoCounter);
    }
}

void Database::Close()
{
    if (!m_db) return;
    while (m_transLevel > 0) {
        // An open transaction is undone, as the workspace does on close.
        try { Rollback(); } catch (...) { m_transLevel = 0; }
    }
    endIndexDeferral();
    // The log is moved into the file, so that the file alone holds the data
    // once closed; when other programs are busy with it the last one to close
    // does this.  A connection that only reads cannot, so it leaves it to a
    // short-lived one of its own.
    if (!m_readOnly) {
        // A connection that wrote many rows (an import, a new herd) leaves the
        // planner's figures up to date for the next one.
        if (RowsChangedOutsideWorkingTables(m_db) >= kRowsWorthAnAnalysis) {
            try { ExecSql(m_db, QStringLiteral("ANALYZE")); } catch (...) {}
        }
        sqlite3_busy_timeout(m_db, 0);
        sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    ReleasePooledStatements(m_db);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (m_readOnly && QFileInfo::exists(m_path + QStringLiteral("-wal"))) TidyFile(m_path, m_password);
}

sqlite3* Database::checkedHandle() const
{
    if (!m_db) throw JetError(3420);
    return m_db;
}

namespace detail {
// Copies the whole main file of the connection into the empty file attached
// as `into`: its tables with their rows, indexes, views and triggers, the
// counters of its self-numbering tables and the planner's figures.  The rows
// of each table are copied before its triggers are made, as the file holds
// them.
void CopyInto(sqlite3* db, const QString& into)
{
    const QString to = Quote(into) + QLatin1Char('.');
    struct Object {
        QString type, name, sql;
    };
    std::vector<Object> objects;
    {
        Statement st(db, QStringLiteral("SELECT type, name, sql FROM main.sqlite_master"
                                        " WHERE sql IS NOT NULL ORDER BY rowid"));
        while (st.Step()) objects.push_back({st.ColumnText(0), st.ColumnText(1), st.ColumnText(2)});
    }
    const auto isInternal = [](const QString& name) { return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); };
    // The file keeps each statement with its leading words in capitals.
    const auto intoSchema = [&](const Object& o, const QString& lead) {
        if (!o.sql.startsWith(lead)) throw JetError(3049, o.name);
        return lead + to + o.sql.mid(lead.size());
    };
    bool sequences = false;
    bool figures = false;
    for (const Object& o : objects) {
        if (o.type != QLatin1String("table")) continue;
        if (isInternal(o.name)) {
            sequences = sequences || o.name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0;
            figures = figures || o.name.compare(QLatin1String("sqlite_stat1"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (o.sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE "))) throw JetError(3049, o.name);
        ExecSql(db, intoSchema(o, QStringLiteral("CREATE TABLE ")));
    }
    for (const Object& o : objects) {
        if (o.type != QLatin1String("index")) continue;
        ExecSql(db, intoSchema(o, o.sql.startsWith(QLatin1String("CREATE UNIQUE INDEX ")) ? QStringLiteral("CREATE UNIQUE INDEX ")
                                                                                           : QStringLiteral("CREATE INDEX ")));
    }
    for (const Object& o : objects) {
        if (o.type != QLatin1String("table") || isInternal(o.name)) continue;
        ExecSql(db, QStringLiteral("INSERT INTO %1%2 SELECT * FROM main.%2").arg(to, Quote(o.name)));
    }
    if (sequences) {
        ExecSql(db, QStringLiteral("DELETE FROM %1sqlite_sequence").arg(to));
        ExecSql(db, QStringLiteral("INSERT INTO %1sqlite_sequence SELECT * FROM main.sqlite_sequence").arg(to));
    }
    if (figures) {
        // Analysing the schema table makes the figures' table and adds no row.
        ExecSql(db, QStringLiteral("ANALYZE %1sqlite_master").arg(to));
        ExecSql(db, QStringLiteral("INSERT INTO %1sqlite_stat1 SELECT tbl, idx, stat FROM main.sqlite_stat1").arg(to));
    }
    // Views and triggers are copied as the file holds them, as text: a saved
    // query over a table deleted since stays as it was.  Writing the schema
    // table takes the connection's defensive setting off for the statement.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    const auto defensiveAgain = [&] {
        sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    };
    try {
        ExecSql(db, QStringLiteral("PRAGMA writable_schema = ON"));
        ExecSql(db, QStringLiteral("INSERT INTO %1sqlite_master (type, name, tbl_name, rootpage, sql)"
                                   " SELECT type, name, tbl_name, rootpage, sql FROM main.sqlite_master"
                                   " WHERE type = 'view' OR type = 'trigger' OR (type = 'table' AND rootpage = 0)"
                                   " ORDER BY rowid").arg(to));
    } catch (...) {
        defensiveAgain();
        throw;
    }
    defensiveAgain();
}
} // namespace detail

void Database::CompactDatabase(const QString& source, const QString& destination, const QString& password)
{
    const bool swap = destination.isEmpty();
    const QString target = swap ? vb::WorkingNameBeside(source) : destination;
    if (QFileInfo::exists(target)) {
        if (!swap) throw JetError(3204);
        QFile::remove(target);
    }
    {
        // An empty file for the copy: the source connection may not create
        // files.  It is readable by its owner alone, as the data set is; the
        // engine's side files beside it take the same permissions.
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly)) throw JetError(3049, target);
        empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    try {
        // The copy is written with the present page size, whatever the
        // source's: compacting is how an older data set moves to it.
        DatabasePtr db = Open(source, password);
        detail::AttachKeyed(db->handle(), target, QStringLiteral("compacted"), password, detail::kCipherPageSize);
        // The copy is written in one transaction, not one for each table.
        ExecSql(db->handle(), QStringLiteral("BEGIN"));
        try {
            detail::CopyInto(db->handle(), QStringLiteral("compacted"));
            ExecSql(db->handle(), QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(db->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        ExecSql(db->handle(), QStringLiteral("DETACH DATABASE compacted"));
        db->Close();
    } catch (...) {
        // A copy that failed is not kept: the data set stays as it was.
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        throw;
    }
    if (swap) {
        // The file is renamed only once no program holds it: its log would
        // otherwise be left beside the new file.
        if (QFileInfo::exists(source + QStringLiteral("-wal"))) TidyFile(source, password);
        if (QFileInfo::exists(source + QStringLiteral("-wal"))) {
            QFile::remove(target);
            throw MapSqliteError(SQLITE_BUSY, {});
        }
        const QString old = vb::WorkingNameBeside(source);
        if (!QFile::rename(source, old) || !QFile::rename(target, source)) {
            if (!QFileInfo::exists(source)) QFile::rename(old, source);
            throw JetError(3049, source);
        }
        QFile::remove(old);
    }
}

// ---------------------------------------------------------------- transactions

void Database::BeginTrans()
{
    // Savepoints are named by their depth, so their statements come again
    // and are prepared once, through the pool.
    RunPooled(checkedHandle(), QStringLiteral("SAVEPOINT jt%1").arg(m_transLevel));
    if (m_transLevel++ == 0) ++m_transactions;
}

void Database::CommitTrans()
{
    if (m_transLevel == 0) throw JetError(3034);
    // The indexes left for later are built before the outermost commit: a
    // build that fails leaves the transaction open, to be rolled back.
    if (m_transLevel == 1 && !m_deferredIndexes.isEmpty()) rebuildDeferredIndexes();
    RunPooled(checkedHandle(), QStringLiteral("RELEASE jt%1").arg(m_transLevel - 1));
    --m_transLevel;
    if (m_transLevel == 0 && !m_readOnly) {
        // After a batch of writes (an import, a conversion step) the tables
        // that grew far beyond their figures are analysed again (the core
        // decides which, and reads only a sample of each).
        if (ManyRowsSinceLastRefresh(m_db)) {
            try { ExecSql(m_db, QStringLiteral("PRAGMA optimize")); } catch (...) {}
        }
    }
}

void Database::Rollback()
{
    if (m_transLevel == 0) throw JetError(3034);
    const int level = m_transLevel - 1;
    noteUndone();
    ExecSql(checkedHandle(), QStringLiteral("ROLLBACK TO jt%1; RELEASE jt%1").arg(level));
    --m_transLevel;
    // The outermost rollback put every index back as it was when the
    // transaction began, when nothing was left for later.
    if (m_transLevel == 0) endIndexDeferral();
    m_catalog->Load(m_db);   // table changes inside the transaction are gone too
}

void Database::DeferIndexUpkeep(const QStringList& indexes, std::int64_t fewerRowsThan)
{
    sqlite3* db = checkedHandle();
    if (m_transLevel == 0) throw JetError(3034);
    // A statement part-way through its rows runs the program it was made
    // with, which may read an index about to be left out: then nothing is.
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        if (sqlite3_stmt_busy(st)) return;
    QStringList names = m_deferredIndexes;
    // Of the names given, the data set's non-unique indexes, as it spells them.
    QStringList tables, smallTables, bigTables;
    {
        Statement st(db, QStringLiteral("SELECT name, sql, tbl_name FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (st.Step()) {
            const QString name = st.ColumnText(0);
            if (names.contains(name, Qt::CaseInsensitive)) continue;
            if (!indexes.contains(name, Qt::CaseInsensitive)) continue;
            if (st.ColumnText(1).startsWith(QStringLiteral("CREATE UNIQUE"), Qt::CaseInsensitive)) continue;
            if (name.contains(QLatin1Char('\n'))) continue;
            names << name;
            tables << st.ColumnText(2);
        }
    }
    if (fewerRowsThan >= 0) {
        QStringList kept = m_deferredIndexes;
        for (qsizetype i = m_deferredIndexes.size(); i < names.size(); ++i) {
            const QString& table = tables[i - m_deferredIndexes.size()];
            if (bigTables.contains(table)) continue;
            if (!smallTables.contains(table)) {
                Statement count(db, QStringLiteral("SELECT Count(*) FROM main.") + Quote(table));
                if (!count.Step() || count.ColumnInt(0) >= fewerRowsThan) {
                    bigTables << table;
                    continue;
                }
                smallTables << table;
            }
            kept << names[i];
        }
        names = kept;
    }
    if (names == m_deferredIndexes) return;
    if (xav_defer_index_upkeep(db, names.join(QLatin1Char('\n')).toUtf8().constData()) != SQLITE_OK)
        throw MapSqliteError(SQLITE_NOMEM, QStringLiteral("out of memory"), QString());
    m_deferredIndexes = names;
}

void Database::rebuildDeferredIndexes()
{
    sqlite3* db = checkedHandle();
    // Each index is emptied and filled again from the rows in a sorted pass,
    // in the same place and with the same definition: a table's indexes left
    // out all from one reading of its rows (REINDEX of the table while they
    // are left out builds those alone).  A build that fails leaves them all
    // out, for the rollback or the next commit.
    QStringList tables;
    {
        Statement st(db, QStringLiteral("SELECT name, tbl_name FROM main.sqlite_master WHERE type = 'index'"));
        while (st.Step())
            if (m_deferredIndexes.contains(st.ColumnText(0), Qt::CaseInsensitive) &&
                !tables.contains(st.ColumnText(1), Qt::CaseInsensitive))
                tables << st.ColumnText(1);
    }
    for (const QString& table : tables) ExecSql(db, QStringLiteral("REINDEX main.") + Quote(table));
    endIndexDeferral();
}

void Database::endIndexDeferral() noexcept
{
    if (m_deferredIndexes.isEmpty()) return;
    if (m_db) xav_defer_index_upkeep(m_db, nullptr);
    m_deferredIndexes.clear();
}

Database::WriteMark Database::writeMark() const
{
    WriteMark mark;
    if (!m_db) return mark;
    const RowCounts* counts = CountsOf(m_db);
    if (!counts) return mark;
    mark.seq = counts->seq;
    mark.unnumbered = sqlite3_total_changes64(m_db) - counts->seq;
    mark.undone = counts->undone;
    // Moved by another connection's commits, not by this one's: those are
    // followed row by row.
    unsigned int version = 0;
    if (xav_data_version(m_db, &version) != SQLITE_OK) return WriteMark{};
    mark.dataVersion = version;
    mark.generation = m_catalog->Generation();
    return mark;
}

namespace {
// Whether a table's name as the core reports it (its UTF-8 bytes) is the name
// asked about, without regard to case.  A name of ASCII letters is compared
// as it stands, capitals as small letters, without its UTF-8 made first.
bool SameReportedName(const QByteArray& stored, const QString& table)
{
    bool ascii = true;
    for (const QChar c : table) ascii = ascii && c.unicode() < 0x80;
    if (!ascii) return qstricmp(stored.constData(), table.toUtf8().constData()) == 0;
    if (stored.size() != table.size()) return false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        char a = stored[i], b = static_cast<char>(table[i].unicode());
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}
} // namespace

bool Database::rowChangedSince(const QString& table, std::int64_t rowid, std::int64_t since) const
{
    const RowCounts* counts = m_db ? CountsOf(m_db) : nullptr;
    if (!counts || counts->forgotten > since) return true;
    for (const RowCounts::Table& t : counts->tables) {
        if (!SameReportedName(t.name, table)) continue;
        const auto at = t.rows.find(rowid);
        if (at != t.rows.end() && at->second > since) return true;
    }
    return false;
}

std::int64_t Database::NextCounterValue(const QString& table, const QString& column)
{
    sqlite3* db = checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    const QString real = info ? info->def.name : table;
    // A data set whose counters keep no seeds yet numbers from the rows alone.
    Statement st(db, HasCounterSeeds(db) ? QStringLiteral("SELECT ") + NextCounterSql(real, column)
                                         : QStringLiteral("SELECT IFNULL(MAX(%1), 0) + 1 FROM %2").arg(Quote(column), Quote(real)));
    if (!st.Step()) return 1;
    return st.ColumnInt(0);
}

Database::TableWriteCount Database::TableWrites(const QString& table) const
{
    // Rows an inserter holds of the table count once written.
    if (const char* held = m_db ? xav_held_rows_table(m_db) : nullptr)
        if (table.compare(QString::fromUtf8(held), Qt::CaseInsensitive) == 0) xav_write_held_rows(m_db);
    TableWriteCount count;
    // Outside a transaction another connection may write between two reads
    // unseen until the next.
    if (m_transLevel == 0) return count;
    const WriteMark mark = writeMark();
    if (mark.seq < 0) return count;
    count.transaction = m_transactions;
    std::vector<RowCounts::Watched>& watched = CountsOf(m_db)->watched;
    auto it = std::find_if(watched.begin(), watched.end(),
                           [&](const RowCounts::Watched& w) { return SameReportedName(w.name, table); });
    // Counted from the first time the table is asked about.
    if (it == watched.end()) it = watched.insert(watched.end(), {table.toUtf8(), 0});
    count.rows = it->writes;
    count.unnumbered = mark.unnumbered;
    count.undone = mark.undone;
    count.dataVersion = mark.dataVersion;
    count.generation = mark.generation;
    return count;
}

void Database::noteUndone()
{
    if (RowCounts* counts = m_db ? CountsOf(m_db) : nullptr) ++counts->undone;
}

void Database::SetSyncEachCommit(bool on)
{
    sqlite3* db = checkedHandle();
    if (!on && m_syncEachCommit < 0) {
        // The setting the file was opened with, to go back to.
        Statement st(db, QStringLiteral("PRAGMA synchronous"));
        m_syncEachCommit = st.Step() ? st.ColumnInt(0) : 2;
        ExecSql(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    } else if (on && m_syncEachCommit >= 0) {
        ExecSql(db, QStringLiteral("PRAGMA synchronous = %1").arg(m_syncEachCommit));
        m_syncEachCommit = -1;
    }
}

void Database::Analyze()
{
    // Figures are worked out from the indexes: those left for later first.
    if (!m_deferredIndexes.isEmpty()) rebuildDeferredIndexes();
    ExecSql(checkedHandle(), QStringLiteral("ANALYZE"));
}

void Database::Analyze(const QString& table)
{
    sqlite3* db = checkedHandle();
    const TableInfo* info = m_catalog->Info(table);
    if (!info || info->isLink()) throw JetError(3078, table);
    if (!m_deferredIndexes.isEmpty()) rebuildDeferredIndexes();
    ExecSql(db, QStringLiteral("ANALYZE main.") + Quote(info->def.name));
}

void Database::runInSavepoint(const std::function<void()>& work)
{
    sqlite3* db = checkedHandle();
    // Named by its depth (m_savepointSeq counts the savepoints open), never
    // the same as one still open: the two statements are prepared once.
    const QString sp = QStringLiteral("jx%1").arg(m_savepointSeq + 1);
    RunPooled(db, QStringLiteral("SAVEPOINT ") + sp);
    ++m_savepointSeq;
    try {
        work();
        RunPooled(db, QStringLiteral("RELEASE ") + sp);
    } catch (...) {
        --m_savepointSeq;
        noteUndone();
        sqlite3_exec(db, QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(sp).toUtf8().constData(), nullptr, nullptr, nullptr);
        try { m_catalog->Load(db); } catch (...) {}
        throw;
    }
    --m_savepointSeq;
}

// ---------------------------------------------------------------- statements

void Database::Execute(const QString& jetSql, int options)
{
    sqlite3* db = checkedHandle();
    // A statement that writes into another data set's file names it with
    // "IN 'file'" after its target.
    static const QRegularExpression namesOtherFile(QStringLiteral("\\bIN\\s*'"),
                                                   QRegularExpression::CaseInsensitiveOption);
    if (MayNameOtherFile(jetSql) && jetSql.contains(namesOtherFile)) {
        const sql::Statement st = sql::ParseStatement(jetSql);
        QString file, name;
        const bool makesTable = st.kind == StatementKind::SelectInto && st.query && st.query->sel;
        if (st.kind == StatementKind::Insert && st.insert) {
            file = st.insert->inDatabase;
            name = st.insert->table;
        } else if (makesTable) {
            file = st.query->sel->intoDatabase;
            name = st.query->sel->into;
        }
        if (!file.isEmpty()) {
            // The file is attached (it must exist) for this statement only,
            // unless a linked table keeps it attached: it may be replaced
            // between statements.  Its own catalogue gives the target's columns.
            const QString connect = QStringLiteral(";DATABASE=") + file;
            const QString alias = Catalog::LinkAlias(ParseConnect(connect).file);
            const bool keptAttached = detail::IsAttachedAlias(db, alias);
            attachLinkFile(connect);
            struct Detach {
                sqlite3* db;
                QString alias;
                bool keep;
                ~Detach()
                {
                    if (!keep) detail::DetachAlias(db, alias);
                }
            } detach{db, alias, keptAttached};
            const std::optional<TableDef> existing = detail::AttachedTableDef(db, alias, name);
            if (makesTable && existing) throw JetError(3010, name);
            if (!makesTable && !existing) throw JetError(3078, name);
            TranslateOptions to;
            to.failOnError = (options & dbFailOnError) != 0;
            to.otherSchema = alias;
            if (existing) to.otherTable = &*existing;
            const Translation t = Translate(jetSql, *m_catalog, to);
            if (makesTable && t.createdTable) {
                // A made table is created by the file's own catalogue, the file
                // opened on its own with the key the attachment took (this data
                // set's password, else none).
                DatabasePtr other;
                try {
                    other = Open(ParseConnect(connect).file, m_password);
                } catch (const vb::Error& e) {
                    if (e.Number() != 3031 || m_password.isEmpty()) throw;
                    other = Open(ParseConnect(connect).file, QString());
                }
                other->CreateTable(*t.createdTable);
                other->Close();
            }
            m_recordsAffected = 0;
            runInSavepoint([&] { RunTranslated(db, t, m_recordsAffected); });
            return;
        }
    }
    TranslateOptions to;
    to.failOnError = (options & dbFailOnError) != 0;
    // The name of a saved action query runs its text.
    const QueryInfo* saved = m_catalog->Query(jetSql.trimmed());
    Translation t = m_catalog->TranslateRemembered(saved ? saved->sql : jetSql, to);
    m_recordsAffected = 0;
    switch (t.kind) {
    case StatementKind::Select:
    case StatementKind::Transform:
        throw JetError(3065);
    case StatementKind::CreateTable: case StatementKind::AlterTable: case StatementKind::DropTable:
    case StatementKind::CreateIndex: case StatementKind::DropIndex:
        if (!t.ddl) throw JetError(3219);
        applyDdl(*t.ddl);
        return;
    default:
        break;
    }
    runInSavepoint([&] {
        if (t.kind == StatementKind::SelectInto && t.createdTable) {
            if (m_catalog->Info(t.createdTable->name) || m_catalog->Query(t.createdTable->name))
                throw JetError(3010, t.createdTable->name);
            CreateTable(*t.createdTable);
        }
        RunTranslated(db, t, m_recordsAffected);
    });
}

std::vector<RecordsetPtr> Database::Recordsets() const
{
    std::vector<RecordsetPtr> open;
    for (const std::weak_ptr<Recordset>& w : m_recordsets)
        if (RecordsetPtr rs = w.lock(); rs && !rs->m_closed) open.push_back(std::move(rs));
    return open;
}

void Database::noteRecordset(const RecordsetPtr& rs)
{
    if (m_recordsets.size() >= m_recordsetsPruneAt) {
        // Forget the released ones; the list stays about twice the open ones.
        std::erase_if(m_recordsets, [](const std::weak_ptr<Recordset>& w) { return w.expired(); });
        m_recordsetsPruneAt = std::max<std::size_t>(64, 2 * m_recordsets.size());
    }
    m_recordsets.push_back(rs);
}

RecordsetPtr Database::OpenRecordset(const QString& source, int type, int options)
{
    checkedHandle();
    return Recordset::Open(shared_from_this(), source, type, options);
}

RecordsetPtr Database::OpenTableSnapshotInOrder(const QString& table, const QString& orderBy)
{
    checkedHandle();
    return Recordset::OpenTableInOrder(shared_from_this(), table, orderBy);
}

RecordsetPtr Database::OpenSnapshotOfRows(const QString& name, const std::vector<ColumnDef>& columns,
                                          const std::vector<std::vector<vb::Variant>>& rows,
                                          const std::vector<RowOrder>& order)
{
    checkedHandle();
    return Recordset::OpenRows(shared_from_this(), name, columns, rows, order);
}

ResultSet Database::Query(const QString& jetSql)
{
    RecordsetPtr rs = OpenRecordset(jetSql, dbOpenSnapshot);
    ResultSet out;
    out.columns = rs->m_columns;
    out.rows = rs->takeValues();
    rs->Close();
    return out;
}

// ---------------------------------------------------------------- saved queries

QueryDefPtr Database::CreateQueryDef(const QString& name, const QString& sql)
{
    checkedHandle();
    auto q = std::make_shared<QueryDef>();
    q->m_db = shared_from_this();
    q->m_name = name;
    q->m_sql = sql;
    if (name.isEmpty()) return q;   // a temporary query, never saved
    if (m_catalog->Query(name) || m_catalog->Info(name)) throw JetError(3012, name);
    runInSavepoint([&] { createView(name, sql); });
    return q;
}

void Database::createView(const QString& name, const QString& jetSql)
{
    QueryInfo info;
    info.name = name;
    info.sql = jetSql;
    if (!jetSql.trimmed().isEmpty()) {
        // A query over a table the file does not hold is saved as its text
        // alone, as Jet saves it: reading it raises the missing table then.
        Translation t;
        try {
            t = Translate(jetSql, *m_catalog, {});
        } catch (const vb::Error& e) {
            if (e.Number() != 3078) throw;
            m_catalog->PutQuery(m_db, info);
            return;
        }
        if (t.kind == StatementKind::Select && t.statements.size() == 1) {
            QStringList names;
            for (const ResultColumn& c : t.columns) {
                if (c.name.startsWith(QLatin1String("__rowid"))) continue;
                names << Quote(c.name);
                ColumnDef cd;
                cd.name = c.name;
                cd.type = c.type;
                cd.size = c.size;
                info.columns.push_back(cd);
            }
            ExecSql(m_db, QStringLiteral("CREATE VIEW %1 (%2) AS %3")
                              .arg(Quote(name), names.join(QStringLiteral(", ")), t.statements.first()));
            info.isView = true;
        }
    }
    m_catalog->PutQuery(m_db, info);
}

// ---------------------------------------------------------------- locks

namespace {

// The holder of a lock is recorded with its computer's name, its process
// number and when that process started, so that a lock whose program has
// ended (stopped dead, killed) is known for one nobody holds.
QString ThisHost() { return QSysInfo::machineHostName(); }

// When the process started, as the system counts it (its clock ticks since
// the computer started); empty where the system does not tell.
QString ProcessStart(qint64 pid)
{
#ifdef __linux__
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray stat = f.readAll();
    // The fields after the program's name, which is in brackets and may hold anything.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return {};
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // The start time is field 22 of the line, the 20th after the name.
    return fields.size() > 19 ? QString::fromLatin1(fields.at(19)) : QString();
#else
    Q_UNUSED(pid);
    return {};
#endif
}

// Whether the process that took a lock on this computer still runs.
bool ProcessRuns(qint64 pid, const QString& started)
{
#ifdef Q_OS_UNIX
    if (pid <= 0) return true;   // not known: the lock stands
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    // The number may have been given to a later process.
    if (!started.isEmpty()) {
        const QString now = ProcessStart(pid);
        if (!now.isEmpty() && now != started) return false;
    }
    return true;
#else
    Q_UNUSED(pid);
    Q_UNUSED(started);
    return true;
#endif
}

// Data sets made before the holder's process was recorded get its columns;
// a program of that time reads and writes the table by its first columns'
// names and so still understands it.
void AddLockHolderColumns(sqlite3* db)
{
    QStringList have;
    {
        Statement st(db, QStringLiteral("PRAGMA table_info(__jet_locks)"));
        while (st.Step()) have << st.ColumnText(1).toLower();
    }
    for (const char* column : {"host TEXT", "pid INTEGER", "started TEXT"}) {
        const QString def = QString::fromLatin1(column);
        if (!have.contains(def.section(u' ', 0, 0))) ExecSql(db, QStringLiteral("ALTER TABLE __jet_locks ADD COLUMN ") + def);
    }
}

// Whether the lock row named was taken by a program of this computer that
// has since ended.
bool HeldByAnEndedProgram(sqlite3* db, const QString& name)
{
    Statement st(db, QStringLiteral("SELECT host, pid, started FROM __jet_locks WHERE name = ?"));
    st.BindText(1, name);
    if (!st.Step()) return false;
    const QString host = st.ColumnText(0);
    if (host.isEmpty() || host.compare(ThisHost(), Qt::CaseInsensitive) != 0) return false;
    const qint64 pid = st.ColumnText(1).toLongLong();
    if (pid == QCoreApplication::applicationPid()) return false;
    return !ProcessRuns(pid, st.ColumnText(2));
}

} // namespace

bool Database::TryLock(const QString& name, const QString& computerId, const QString& user, const QString& what)
{
    bool got = false;
    runInSavepoint([&] {
        AddLockHolderColumns(m_db);
        const qint64 pid = QCoreApplication::applicationPid();
        const double now = vb::Now().serial;
        if (HeldByAnEndedProgram(m_db, name)) {
            Statement del(m_db, QStringLiteral("DELETE FROM __jet_locks WHERE name = ?"));
            del.BindText(1, name);
            del.Step();
        }
        Statement st(m_db, QStringLiteral("SELECT computer, user FROM __jet_locks WHERE name = ?"));
        st.BindText(1, name);
        if (st.Step()) {
            if (st.ColumnText(0) == computerId && st.ColumnText(1).compare(user, Qt::CaseInsensitive) == 0) {
                Statement up(m_db, QStringLiteral("UPDATE __jet_locks SET locktime = ?, what = ? WHERE name = ?"));
                up.Bind(1, vb::Variant(now));
                up.BindText(2, what);
                up.BindText(3, name);
                up.Step();
                got = true;
            }
            return;
        }
        Statement ins(m_db, QStringLiteral("INSERT OR IGNORE INTO __jet_locks (name, computer, user, locktime, what, host, "
                                           "pid, started) VALUES (?,?,?,?,?,?,?,?)"));
        ins.BindText(1, name);
        ins.BindText(2, computerId);
        ins.BindText(3, user);
        ins.Bind(4, vb::Variant(now));
        ins.BindText(5, what);
        ins.BindText(6, ThisHost());
        ins.BindText(7, QString::number(pid));
        ins.BindText(8, ProcessStart(pid));
        ins.Step();
        got = sqlite3_changes(m_db) == 1;
    });
    return got;
}

void Database::Lock(const QString& name, const QString& computerId, const QString& user, const QString& what)
{
    if (TryLock(name, computerId, user, what)) return;
    const auto holder = LockedBy(name);
    throw vb::Error(3260, QStringLiteral("DAO.Database"),
                    QStringLiteral("Couldn't update; currently locked by user '%1' on machine '%2'.")
                        .arg(holder ? holder->user : QString(), holder ? holder->computerId : QString()));
}

void Database::Unlock(const QString& name, const QString& computerId)
{
    Statement st(checkedHandle(), QStringLiteral("DELETE FROM __jet_locks WHERE name = ? AND computer = ?"));
    st.BindText(1, name);
    st.BindText(2, computerId);
    st.Step();
}

std::optional<LockHolder> Database::LockedBy(const QString& name)
{
    sqlite3* db = checkedHandle();
    bool newColumns = false;
    {
        Statement cols(db, QStringLiteral("PRAGMA table_info(__jet_locks)"));
        while (cols.Step()) newColumns = newColumns || cols.ColumnText(1).compare(QLatin1String("pid"), Qt::CaseInsensitive) == 0;
    }
    if (newColumns && HeldByAnEndedProgram(db, name)) return std::nullopt;
    Statement st(db, QStringLiteral("SELECT name, computer, user, locktime, what FROM __jet_locks WHERE name = ?"));
    st.BindText(1, name);
    if (!st.Step()) return std::nullopt;
    LockHolder h;
    h.name = st.ColumnText(0);
    h.computerId = st.ColumnText(1);
    h.user = st.ColumnText(2);
    h.time = vb::Date(st.ColumnValue(3, JetType::Double).ToDouble());
    h.what = st.ColumnText(4);
    return h;
}

// ---------------------------------------------------------------- factories

TableDefPtr Database::CreateTableDef(const QString& name)
{
    return std::make_shared<DaoTableDef>(name);
}

RelationPtr Database::CreateRelation(const QString& name, const QString& table, const QString& foreignTable, long attributes)
{
    auto r = std::make_shared<Relation>(name);
    r->SetTable(table);
    r->SetForeignTable(foreignTable);
    r->SetAttributes(attributes);
    return r;
}

// ---------------------------------------------------------------- workspace

DatabasePtr Workspace::OpenDatabase(const QString& path, const QString& password, bool readOnly)
{
    DatabasePtr db = Database::Open(path, password, readOnly);
    m_databases.push_back(db);
    return db;
}

DatabasePtr Workspace::CreateDatabase(const QString& path, const QString& password)
{
    DatabasePtr db = Database::Create(path, password);
    m_databases.push_back(db);
    return db;
}

void Workspace::BeginTrans()
{
    for (auto& w : m_databases) if (auto db = w.lock(); db && db->IsOpen()) db->BeginTrans();
}

void Workspace::CommitTrans()
{
    for (auto& w : m_databases) if (auto db = w.lock(); db && db->IsOpen()) db->CommitTrans();
}

void Workspace::Rollback()
{
    for (auto& w : m_databases) if (auto db = w.lock(); db && db->IsOpen()) db->Rollback();
}

void Workspace::Close()
{
    for (auto& w : m_databases) if (auto db = w.lock()) db->Close();
    m_databases.clear();
}

} // namespace jet
