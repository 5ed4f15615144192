// Cipher page sizes: new data sets and compacted copies have 4 KB pages, data
// sets written with 1 KB pages still open, read and write until compacting
// moves them over; linked files of either size are reached.
#include "platform/jet/tests/CipherPagesHelpers.h"
#include "JetFixture.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/WriteAheadLog.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/CoreFrameCipher.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace db_cipher_pages_tests {

using namespace jet;
using jettest::CipherPageSizeOf;
using jettest::ErrorOf;
using jettest::RewriteWithOldPages;

namespace {

class DbCipherPages : public jettest::JetFixture {
protected:
    QStringList Tags(const DatabasePtr& d)
    {
        auto rs = d->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal ORDER BY AnID"), dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0L).Value().ToString();
        return out;
    }
};

TEST_F(DbCipherPages, ANewDataSetHasFourKilobytePages)
{
    db->Close();
    EXPECT_EQ(CipherPageSizeOf(path, password), detail::kCipherPageSize);
    EXPECT_EQ(QFileInfo(path).size() % 4096, 0);
    db = Database::Open(path, password);
    EXPECT_EQ(Count(QStringLiteral("Animal")), 4);
}

TEST_F(DbCipherPages, DataSetsOfEitherPageSizeOpenReadWriteAndCompactToFourKilobytes)
{
    const QStringList tags = Tags(db);
    db->Close();
    const QString copy = dir.filePath(QStringLiteral("copy.vdf"));
    // 1 KB pages with either page size tried first, and 4 KB pages.
    const struct { int size; bool whole; } cases[] = {{1024, false}, {1024, true}, {4096, true}};
    for (const auto& [size, whole] : cases) {
        SCOPED_TRACE(testing::Message() << size << (whole ? " whole" : ""));
        if (size == 1024) {
            ASSERT_NO_FATAL_FAILURE(RewriteWithOldPages(path, password));
            ASSERT_NO_FATAL_FAILURE(jettest::PadToFourKilobytes(path, whole));
        }
        ASSERT_EQ(CipherPageSizeOf(path, password), size);

        EXPECT_EQ(ErrorOf([&] { Database::Open(path, QStringLiteral("wrong")); }), 3031);
        EXPECT_EQ(ErrorOf([&] { Database::Open(path, QString()); }), 3031);
        EXPECT_EQ(ErrorOf([&] { Database::Open(path, QStringLiteral("wrong"), true); }), 3031);
        {
            auto reader = Database::Open(path, password, true);
            EXPECT_EQ(Tags(reader), tags);
        }
        db = Database::Open(path, password);
        EXPECT_EQ(Tags(db), tags);
        db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag) VALUES (1, 'NEW')"), dbFailOnError);
        EXPECT_EQ(Count(QStringLiteral("Animal")), tags.size() + 1);
        db->Execute(QStringLiteral("DELETE FROM Animal WHERE Tag = 'NEW'"), dbFailOnError);
        db->Close();
        // The file is still of its own page size until compacted.
        EXPECT_EQ(CipherPageSizeOf(path, password), size);

        // Compacted in place and into another file: 4 KB pages, the same rows,
        // the owner alone may read it.
        QFile::remove(copy);
        Database::CompactDatabase(path, copy, password);
        Database::CompactDatabase(path, QString(), password);
        for (const QString& file : {path, copy}) {
            EXPECT_EQ(CipherPageSizeOf(file, password), detail::kCipherPageSize) << qPrintable(file);
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u) << qPrintable(file);
            auto d = Database::Open(file, password, true);
            EXPECT_EQ(Tags(d), tags);
        }
    }
    db = Database::Open(path, password);
}

TEST_F(DbCipherPages, AWriteStoppedMidwayInADataSetWithOldPagesIsUndoneByAReadOnlyOpening)
{
    const QStringList tags = Tags(db);
    db->Close();
    ASSERT_NO_FATAL_FAILURE(RewriteWithOldPages(path, password));
    // A writer with the rollback journal and a small page cache, so that
    // changed pages reach the file; a copy of the file and its journal taken
    // midway is what a stopped program leaves.  Its length is either not a
    // whole number of 4 KB pages or made one (as a write that grew the file
    // may leave it), so that both page sizes are tried first.
    sqlite3* writer = jettest::OpenKeyed(path, password, 1024, SQLITE_OPEN_READWRITE);
    RegisterSqlFunctions(writer);
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA journal_mode = delete; PRAGMA cache_size = 5; BEGIN;"
                                   " UPDATE Animal SET Tag = 'CHANGED'", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 0; i < 400; ++i) {
        const QByteArray sql = QStringLiteral("INSERT INTO Animal (HerdID, Tag) VALUES (1, 'X%1')").arg(i).toUtf8();
        ASSERT_EQ(sqlite3_exec(writer, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        const QString stopped = dir.filePath(QStringLiteral("stopped%1.vdf").arg(whole));
        ASSERT_TRUE(QFile::copy(path, stopped));
        ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), stopped + QStringLiteral("-journal")));
        ASSERT_NO_FATAL_FAILURE(jettest::PadToFourKilobytes(stopped, whole));

        auto reader = Database::Open(stopped, password, true);
        EXPECT_EQ(Tags(reader), tags);
        reader->Close();
        EXPECT_FALSE(QFile::exists(stopped + QStringLiteral("-journal")));
        EXPECT_EQ(CipherPageSizeOf(stopped, password), 1024);
    }
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    db = Database::Open(path, password);
}

TEST_F(DbCipherPages, LinkedDataSetsOfEitherPageSizeAreReached)
{
    for (const int size : {1024, 4096}) {
        SCOPED_TRACE(size);
        const QString source = dir.filePath(QStringLiteral("source%1.vdf").arg(size));
        auto src = Database::Create(source, password);
        src->Execute(QStringLiteral("CREATE TABLE Drug (DrugID LONG, DrugName TEXT(30))"), dbFailOnError);
        src->Execute(QStringLiteral("INSERT INTO Drug VALUES (1, 'Penicillin')"), dbFailOnError);
        src->Close();
        if (size == 1024) {
            // Its length a whole number of 4 KB pages: 4 KB pages are tried first.
            ASSERT_NO_FATAL_FAILURE(RewriteWithOldPages(source, password));
            ASSERT_NO_FATAL_FAILURE(jettest::PadToFourKilobytes(source, true));
        }
        {
            auto td = db->CreateTableDef(QStringLiteral("WrongKey%1").arg(size));
            td->SetConnect(QStringLiteral(";DATABASE=") + source + QStringLiteral(";pwd=wrong"));
            td->SetSourceTableName(QStringLiteral("Drug"));
            EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(td); }), 3031);
        }
        // With the password in the connect string, and with the data set's own.
        const QStringList connects = {QStringLiteral(";DATABASE=") + source + QStringLiteral(";pwd=") + password,
                                      QStringLiteral(";DATABASE=") + source};
        for (int i = 0; i < connects.size(); ++i) {
            const QString& connect = connects[i];
            SCOPED_TRACE(qPrintable(connect));
            const QString name = QStringLiteral("Linked%1_%2").arg(size).arg(i);
            auto td = db->CreateTableDef(name);
            td->SetConnect(connect);
            td->SetSourceTableName(QStringLiteral("Drug"));
            db->TableDefs().Append(td);
            auto rs = db->OpenRecordset(QStringLiteral("SELECT DrugName FROM ") + name, dbOpenSnapshot);
            EXPECT_EQ(rs->Fields(0L).Value().ToString(), QStringLiteral("Penicillin"));
        }
    }
    // Both are attached again when the data set is opened afresh.
    db->Close();
    db = Database::Open(path, password);
    for (const char* name : {"Linked1024_0", "Linked1024_1", "Linked4096_0", "Linked4096_1"})
        EXPECT_EQ(Count(QString::fromLatin1(name)), 1) << name;
}


// A checkpoint copies the pages of the write-ahead log into the file: the
// file alone then reads back every row, its pages whole and signed, whether
// kept with 4 KB or 1 KB cipher pages or without a password (the pages then
// copied as they are).
TEST_F(DbCipherPages, PagesMovedFromTheLogIntoTheFileReadBackFromTheFileAlone)
{
    db->Close();
    const struct { int size; bool keyed; } cases[] = {{4096, true}, {1024, true}, {4096, false}};
    for (const auto& [size, keyed] : cases) {
        SCOPED_TRACE(testing::Message() << size << (keyed ? " keyed" : " plain"));
        const QString file = dir.filePath(QStringLiteral("logged%1%2.vdf").arg(size).arg(keyed));
        const QString pass = keyed ? password : QString();
        {
            auto d = Database::Create(file, pass);
            d->Execute(QStringLiteral("CREATE TABLE Animal (AnID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                      "Tag TEXT(12), Milk DOUBLE)"), dbFailOnError);
            d->Execute(QStringLiteral("CREATE INDEX ByTag ON Animal (Tag)"), dbFailOnError);
            d->Close();
        }
        if (size == 1024) ASSERT_NO_FATAL_FAILURE(RewriteWithOldPages(file, pass));
        auto d = Database::Open(file, pass);
        {
            Statement mode(d->handle(), QStringLiteral("PRAGMA journal_mode"));
            ASSERT_TRUE(mode.Step());
            ASSERT_EQ(mode.ColumnText(0).toLower(), QStringLiteral("wal"));
        }
        // Two transactions, the second changing pages the first wrote: the
        // log holds some pages twice, and the checkpoint takes the later.
        d->BeginTrans();
        {
            TableInserter ins(d, QStringLiteral("Animal"), {QStringLiteral("Tag"), QStringLiteral("Milk")});
            for (int i = 0; i < 6000; ++i) {
                ins.Set(0, QStringLiteral("UK%1").arg(i * 7919 % 100000));
                ins.Set(1, i * 0.5);
                ins.Insert();
            }
            ins.Commit();
        }
        d->CommitTrans();
        d->Execute(QStringLiteral("UPDATE Animal SET Milk = Milk + 1, Tag = 'X' & Tag WHERE AnID Mod 3 = 0"), dbFailOnError);
        MoveLogIntoFile(*d);
        int logged = -1, moved = -1;
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(d->handle(), "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &moved), SQLITE_OK);
        ASSERT_GT(logged, 20);
        ASSERT_EQ(moved, logged);
        auto sums = [](const DatabasePtr& x) {
            auto rs = x->OpenRecordset(QStringLiteral("SELECT Count(*), Sum(Milk), Sum(Len(Tag)), Min(Tag), Max(Tag), "
                                                      "Sum(IIf(Left(Tag, 1) = 'X', 1, 0)) FROM Animal"), dbOpenSnapshot);
            QStringList out;
            for (long i = 0; i < rs->Fields().Count(); ++i) out << rs->Fields(i).Value().ToString();
            return out.join(QLatin1Char('|'));
        };
        const QString expected = sums(d);
        EXPECT_TRUE(expected.startsWith(QStringLiteral("6000|9000500|")) && expected.endsWith(QStringLiteral("|2000")))
            << qPrintable(expected);
        // The file copied alone, its log left behind.
        const QString alone = file + QStringLiteral(".alone");
        ASSERT_TRUE(QFile::copy(file, alone));
        {
            auto reader = Database::Open(alone, pass, true);
            Statement check(reader->handle(), QStringLiteral("PRAGMA integrity_check"));
            ASSERT_TRUE(check.Step());
            EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
            EXPECT_EQ(sums(reader), expected);
        }
        d->Close();
        d = Database::Open(file, pass, true);
        EXPECT_EQ(sums(d), expected);
    }
    db = Database::Open(path, password);
}

} // namespace

// A key changed on an open connection, after pages were read and written with
// the old one, has every page signed and encrypted with the new key: the file
// then opens with the new password alone, and reads whole.
TEST(DbCipherKeys, AKeyChangedOnAnOpenConnectionSignsEveryPageWithTheNewKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rekeyed.db"));
    auto run = [](sqlite3* raw, const char* sql) { return sqlite3_exec(raw, sql, nullptr, nullptr, nullptr); };
    const char* const total = "SELECT sum(length(v)) FROM t";
    sqlite3* raw = jettest::OpenKeyed(file, QStringLiteral("first"), 4096, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_EQ(run(raw, "CREATE TABLE t(v); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 2000) INSERT INTO t SELECT randomblob(100) FROM n"),
              SQLITE_OK);
    ASSERT_EQ(run(raw, total), SQLITE_OK);
    sqlite3mc_config_cipher(raw, "sqlcipher", "legacy_page_size", 4096);   // as the key was set
    ASSERT_EQ(sqlite3_rekey(raw, "second", 6), SQLITE_OK) << sqlite3_errmsg(raw);
    ASSERT_EQ(run(raw, total), SQLITE_OK);
    sqlite3_close(raw);

    for (const auto& [password, wanted] : {std::pair{"second", SQLITE_OK}, std::pair{"first", SQLITE_NOTADB}}) {
        SCOPED_TRACE(password);
        raw = jettest::OpenKeyed(file, QString::fromLatin1(password), 4096, SQLITE_OPEN_READONLY);
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        if (wanted == SQLITE_OK) {
            ASSERT_EQ(rc, SQLITE_ROW) << sqlite3_errmsg(raw);
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
            sqlite3_finalize(check);
            EXPECT_EQ(run(raw, total), SQLITE_OK);
        } else {
            EXPECT_EQ(rc & 0xff, wanted) << sqlite3_errmsg(raw);
            sqlite3_finalize(check);
        }
        sqlite3_close(raw);
    }
}

// A commit of many pages has them encrypted on worker threads ahead of the
// log's writes: whatever the number of workers (none, as on one processor;
// one, as on two; three), the data set reopened with its password reads back
// every row of every commit, and its pages are whole and signed.
namespace {
QString FrameSums(const DatabasePtr& x)
{
    auto rs = x->OpenRecordset(QStringLiteral("SELECT Count(*), Sum(Milk), Sum(Len(Tag)), Min(Tag), Max(Tag) FROM Animal"),
                               dbOpenSnapshot);
    QStringList out;
    for (long i = 0; i < rs->Fields().Count(); ++i) out << rs->Fields(i).Value().ToString();
    return out.join(QLatin1Char('|'));
}

QString Integrity(const DatabasePtr& x)
{
    Statement check(x->handle(), QStringLiteral("PRAGMA integrity_check"));
    return check.Step() ? check.ColumnText(0) : QStringLiteral("no row");
}

// n rows of long tags in one transaction: several hundred pages of a commit.
void AddAnimals(const DatabasePtr& d, int from, int n)
{
    d->BeginTrans();
    TableInserter ins(d, QStringLiteral("Animal"), {QStringLiteral("HerdID"), QStringLiteral("Tag"), QStringLiteral("Milk")});
    for (int i = from; i < from + n; ++i) {
        ins.Set(0, i % 3 + 1);
        ins.Set(1, QStringLiteral("UK%1").arg(i * 7919 % 1000003, 10, 10, QLatin1Char('0')));
        ins.Set(2, i * 0.25);
        ins.Insert();
    }
    ins.Commit();
    d->CommitTrans();
}

struct FrameThreads {
    explicit FrameThreads(int n) : was(xav_frame_cipher_threads(n)) {}
    ~FrameThreads() { xav_frame_cipher_threads(was); }
    int was;
};
} // namespace

TEST_F(DbCipherPages, ACommitsFramesEncryptedOnWorkersReadBackWhole)
{
    db->Execute(QStringLiteral("CREATE INDEX ByTag ON Animal (Tag)"), dbFailOnError);
    db->Close();
    QString expected;
    for (const int threads : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << threads << " workers");
        FrameThreads setting(threads);
        const QString file = dir.filePath(QStringLiteral("frames%1.vdf").arg(threads));
        ASSERT_TRUE(QFile::copy(path, file));
        {
            auto d = Database::Open(file, password);
            const sqlite3_int64 before = xav_frame_cipher_pages();
            AddAnimals(d, 0, 20000);
            // The second commit changes pages the first wrote, and the
            // indexes' pages come between the table's.
            AddAnimals(d, 20000, 5000);
            d->Execute(QStringLiteral("UPDATE Animal SET Milk = Milk + 1 WHERE AnID Mod 5 = 0"), dbFailOnError);
            EXPECT_GT(xav_frame_cipher_pages() - before, 300);
            const QString sums = FrameSums(d);
            if (expected.isEmpty()) expected = sums;
            EXPECT_EQ(sums, expected);
            d->Close();
        }
        ASSERT_EQ(CipherPageSizeOf(file, password), detail::kCipherPageSize);
        EXPECT_EQ(ErrorOf([&] { Database::Open(file, QStringLiteral("wrong")); }), 3031);
        auto d = Database::Open(file, password, true);
        EXPECT_EQ(Integrity(d), QStringLiteral("ok"));
        EXPECT_EQ(FrameSums(d), expected);
    }
    EXPECT_TRUE(expected.startsWith(QStringLiteral("25004|")));
    db = Database::Open(path, password);
}

// A commit whose log cannot grow (the file size limit reached part-way
// through its frames) fails and leaves the data set as it was, as does a
// process killed part-way through its commits: each commit is there whole
// or not at all.  Each runs in a child process, as a crash would end it.
TEST_F(DbCipherPages, AFailedOrKilledCommitOfManyFramesLeavesTheDataSetAsItWas)
{
    db->Close();
    {
        auto d = Database::Open(path, password);
        AddAnimals(d, 0, 1000);
        d->Close();
    }
    const QString before = [&] { auto d = Database::Open(path, password); return FrameSums(d); }();
    for (const int threads : {0, 3}) {
        SCOPED_TRACE(testing::Message() << threads << " workers");
        FrameThreads setting(threads);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 0;
            const sqlite3_int64 coded = xav_frame_cipher_pages();
            try {
                auto d = Database::Open(path, password);
                std::signal(SIGXFSZ, SIG_IGN);
                struct stat st {};
                const QByteArray log = QFile::encodeName(path + QStringLiteral("-wal"));
                const off_t logSize = ::stat(log.constData(), &st) == 0 ? st.st_size : 0;
                const off_t fileSize = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_size : 0;
                struct rlimit limit {};
                limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(std::max(logSize, fileSize) + 300 * 1024);
                setrlimit(RLIMIT_FSIZE, &limit);
                code = 2;
                AddAnimals(d, 1000, 20000);   // throws: the log is full
            } catch (...) {
                // Some pages were encrypted ahead of the write that failed.
                code = xav_frame_cipher_pages() > coded ? 0 : 3;
            }
            _exit(code);   // without closing, as a crash
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the commit past the limit was reported as done; 3: no page encrypted ahead";
        auto d = Database::Open(path, password);
        EXPECT_EQ(Integrity(d), QStringLiteral("ok"));
        EXPECT_EQ(FrameSums(d), before);
        d->Close();
    }
    // Killed while committing batches of 3,000 rows.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            auto d = Database::Open(path, password);
            for (int i = 0; i < 200; ++i) AddAnimals(d, 1000 + i * 3000, 3000);
        } catch (...) {
        }
        _exit(0);
    }
    usleep(700 * 1000);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    auto d = Database::Open(path, password);
    EXPECT_EQ(Integrity(d), QStringLiteral("ok"));
    const long rows = FrameSums(d).section(QLatin1Char('|'), 0, 0).toLong();
    EXPECT_EQ((rows - 1004) % 3000, 0) << rows;
    d->Close();
    db = Database::Open(path, password);
}

} // namespace db_cipher_pages_tests
