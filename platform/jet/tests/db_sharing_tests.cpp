// One data set shared by several programs on one computer: a writer and
// readers side by side, and a data set left behind by a program that stopped
// in the middle of a write.  The other programs are this test program run
// again with a helper test selected by XAVORA_JET_SHARE.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/detail/CipherPages.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace db_sharing_tests {

using namespace jet;

namespace {

const QString kPassword = QStringLiteral("share-pass");

long CountOf(Database& db, const QString& who)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Log WHERE Who = '") + who + u'\'',
                               dbOpenSnapshot);
    return vb::CLng(rs->Fields(0L).Value());
}

// Another program: XAVORA_JET_SHARE = "<mode>|<data set>|<who>|<milliseconds>".
QProcess* StartHelper(const QString& mode, const QString& path, const QString& who, int ms)
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_JET_SHARE"), QStringList{mode, path, who, QString::number(ms)}.join(u'|'));
    // The child runs the one test it is named, whichever shard of the run this is.
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DbSharingHelper.Run")});
    return p;
}

// The helper's last line of output: "rows <n> errors <n>".
std::pair<long, long> Outcome(QProcess* p)
{
    EXPECT_TRUE(p->waitForFinished(30000));
    const QString out = QString::fromUtf8(p->readAll());
    EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(QLatin1String("rows "))) {
            const QStringList w = line.split(u' ');
            return {w.value(1).toLong(), w.value(3).toLong()};
        }
    ADD_FAILURE() << "no outcome from the helper: " << out.toStdString();
    return {-1, -1};
}

// Opens, reads and writes one row a turn; read-only opens read only.
std::pair<long, long> OpenReadWrite(const QString& path, const QString& who, int ms, QStringList& errors)
{
    long rows = 0, failed = 0;
    QElapsedTimer t;
    t.start();
    for (int turn = 0; t.elapsed() < ms; ++turn) {
        try {
            if (turn % 3 == 2) {
                auto db = Database::Open(path, kPassword, true);
                CountOf(*db, QStringLiteral("W"));
                db->Close();
            } else {
                auto db = Database::Open(path, kPassword);
                CountOf(*db, QStringLiteral("W"));
                db->Execute(QStringLiteral("INSERT INTO Log (Who, N) VALUES ('%1', %2)").arg(who).arg(turn), dbFailOnError);
                ++rows;
                db->Close();
            }
        } catch (const vb::Error& e) {
            ++failed;
            if (errors.size() < 5) errors << QString::number(e.Number()) + u' ' + e.Description();
        }
    }
    return {rows, failed};
}

} // namespace

// Runs only as a helper program started by the tests below.
TEST(DbSharingHelper, Run)
{
    const QStringList args = qEnvironmentVariable("XAVORA_JET_SHARE").split(u'|');
    if (args.size() != 4) GTEST_SKIP() << "helper program of DbSharing";
    const QString mode = args[0], path = args[1], who = args[2];
    const int ms = args[3].toInt();
    long rows = 0, failed = 0;
    QStringList errors;
    if (mode == QLatin1String("writer")) {
        // Holds the data set open and writes in a loop, a few rows a transaction.
        try {
            auto db = Database::Open(path, kPassword);
            QFile(path + QStringLiteral(".writing")).open(QIODevice::WriteOnly);
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
                db->BeginTrans();
                for (int i = 0; i < 5; ++i)
                    db->Execute(QStringLiteral("INSERT INTO Log (Who, N) VALUES ('%1', %2)").arg(who).arg(rows + i), dbFailOnError);
                db->CommitTrans();
                rows += 5;
            }
            db->Close();
        } catch (const vb::Error& e) {
            ++failed;
            errors << QString::number(e.Number()) + u' ' + e.Description();
        }
    } else if (mode == QLatin1String("opener")) {
        std::tie(rows, failed) = OpenReadWrite(path, who, ms, errors);
    } else if (mode == QLatin1String("crash")) {
        // Writes with the journal named in place of the writer ("delete": the
        // rollback journal, "wal": the write-ahead log) and a small page
        // cache, so that changed pages leave memory, and stops dead midway.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(detail::KeyAndRead(raw, path, kPassword), SQLITE_OK);
        RegisterSqlFunctions(raw);   // the text columns' collation
        const QByteArray start = "PRAGMA journal_mode = " + who.toLatin1() +
                                 "; PRAGMA cache_size = 5; BEGIN; UPDATE Log SET Who = 'Z' WHERE Who = 'W'";
        ASSERT_EQ(sqlite3_exec(raw, start.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        for (int i = 0; i < 2000; ++i) {
            const QByteArray sql = QStringLiteral("INSERT INTO Log (Who, N) VALUES ('X', %1)").arg(i).toUtf8();
            ASSERT_EQ(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        QFile(path + QStringLiteral(".writing")).open(QIODevice::WriteOnly);
        QThread::sleep(30);   // killed long before
    }
    printf("rows %ld errors %ld\n", rows, failed);
    for (const QString& e : errors) printf("%s\n", qPrintable(e));
    fflush(stdout);
}

class DbSharing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Farm.000"));
        auto db = Database::Create(path, kPassword);
        db->Execute(QStringLiteral("CREATE TABLE Log (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Who TEXT(10), N LONG)"),
                    dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Log (Who, N) VALUES ('W', -1)"), dbFailOnError);
        db->Close();
    }
    bool WaitFor(const QString& file)
    {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(file) && t.elapsed() < 20000) QThread::msleep(5);
        return QFile::exists(file);
    }
    QStringList SideFiles() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("Farm.000-*")}, QDir::Files);
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(DbSharing, ReadersAndWritersOfOtherProgramsWaitTheirTurn)
{
    const int ms = 1500;
    std::unique_ptr<QProcess> writer(StartHelper(QStringLiteral("writer"), path, QStringLiteral("W"), ms));
    ASSERT_TRUE(WaitFor(path + QStringLiteral(".writing")));
    std::unique_ptr<QProcess> other(StartHelper(QStringLiteral("opener"), path, QStringLiteral("B"), ms - 300));
    QStringList errors;
    const auto [mine, myFailures] = OpenReadWrite(path, QStringLiteral("A"), ms - 300, errors);
    const auto [theirs, theirFailures] = Outcome(other.get());
    const auto [written, writerFailures] = Outcome(writer.get());

    EXPECT_EQ(myFailures, 0) << errors.join(u'\n').toStdString();
    EXPECT_EQ(theirFailures, 0);
    EXPECT_EQ(writerFailures, 0);
    EXPECT_GT(mine, 0);
    EXPECT_GT(written, 0);
    // Nothing lost: every row each program wrote is there.
    auto db = Database::Open(path, kPassword, true);
    EXPECT_EQ(CountOf(*db, QStringLiteral("W")), written + 1);
    EXPECT_EQ(CountOf(*db, QStringLiteral("A")), mine);
    EXPECT_EQ(CountOf(*db, QStringLiteral("B")), theirs);
    db->Close();
    // Closed by everyone, the file alone holds the data.
    EXPECT_EQ(SideFiles(), QStringList());
}

TEST_F(DbSharing, CloseAndCompactLeaveTheFileComplete)
{
    {
        auto db = Database::Open(path, kPassword);
        auto reader = Database::Open(path, kPassword, true);
        // On a local folder readers and a writer share the write-ahead log.
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
        sqlite3_finalize(st);
        db->Execute(QStringLiteral("INSERT INTO Log (Who, N) VALUES ('C', 1)"), dbFailOnError);
        // A copy taken by the engine while others hold the data set open has every row.
        const QString copy = dir.filePath(QStringLiteral("Copy.000"));
        Database::CompactDatabase(path, copy, kPassword);
        auto c = Database::Open(copy, kPassword, true);
        EXPECT_EQ(CountOf(*c, QStringLiteral("C")), 1);
        c->Close();
        db->Execute(QStringLiteral("INSERT INTO Log (Who, N) VALUES ('C', 2)"), dbFailOnError);
        reader->Close();
        db->Close();
    }
    EXPECT_EQ(SideFiles(), QStringList());
    // The file copied alone still holds every row.
    const QString alone = dir.filePath(QStringLiteral("Alone.000"));
    ASSERT_TRUE(QFile::copy(path, alone));
    auto a = Database::Open(alone, kPassword, true);
    EXPECT_EQ(CountOf(*a, QStringLiteral("C")), 2);
    a->Close();

    Database::CompactDatabase(path, QString(), kPassword);
    EXPECT_EQ(SideFiles(), QStringList());
    auto b = Database::Open(path, kPassword, true);
    EXPECT_EQ(CountOf(*b, QStringLiteral("C")), 2);
    b->Close();

    // Compacted in place only when no other program holds it.
    auto holder = Database::Open(path, kPassword);
    holder->Execute(QStringLiteral("INSERT INTO Log (Who, N) VALUES ('C', 3)"), dbFailOnError);
    try {
        Database::CompactDatabase(path, QString(), kPassword);
        ADD_FAILURE() << "compacted while in use";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3211);
    }
    EXPECT_EQ(CountOf(*holder, QStringLiteral("C")), 3);
    holder->Close();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Farm.000*")}, QDir::Files), QStringList{"Farm.000"});
}

TEST_F(DbSharing, WriteStoppedMidwayIsUndoneByTheNextOpening)
{
    // With the rollback journal (a data set on a network folder) and with the write-ahead log.
    for (const char* journal : {"delete", "wal"}) {
        SCOPED_TRACE(journal);
        QFile::remove(path + QStringLiteral(".writing"));
        std::unique_ptr<QProcess> crash(StartHelper(QStringLiteral("crash"), path, QString::fromLatin1(journal), 0));
        const bool started = WaitFor(path + QStringLiteral(".writing"));
        crash->waitForReadyRead(100);
        ASSERT_TRUE(started) << crash->readAll().toStdString();
        crash->kill();
        ASSERT_TRUE(crash->waitForFinished(10000));
        const QString side = path + (qstrcmp(journal, "wal") == 0 ? QStringLiteral("-wal") : QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::exists(side));

        // Opened only to be read, the data set is read as it was before the write.
        auto db = Database::Open(path, kPassword, true);
        EXPECT_EQ(CountOf(*db, QStringLiteral("W")), 1);
        EXPECT_EQ(CountOf(*db, QStringLiteral("X")), 0);
        EXPECT_EQ(CountOf(*db, QStringLiteral("Z")), 0);
        db->Close();
        EXPECT_EQ(SideFiles(), QStringList());
    }
}

} // namespace db_sharing_tests
