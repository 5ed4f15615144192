// Opening, passwords, storage types, errors on write and Execute's two modes.
#include "JetFixture.h"
#include "platform/jet/detail/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <sqlite3.h>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace db_storage_tests {

using namespace jet;
using jettest::ErrorOf;

class DbStorage : public jettest::JetFixture {};

TEST_F(DbStorage, DataSetIsUnreadableWithoutItsPassword)
{
    db->Close();
    EXPECT_EQ(ErrorOf([&] { Database::Open(path, QStringLiteral("wrong")); }), 3031);
    EXPECT_EQ(ErrorOf([&] { Database::Open(path, QString()); }), 3031);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Home Farm"));
    auto again = Database::Open(path, password);
    EXPECT_EQ(again->TableDefs().Count(), 2);
    auto rs = again->OpenRecordset(QStringLiteral("Herd"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("HerdName").Value().ToString(), QStringLiteral("Home Farm"));
    EXPECT_EQ(ErrorOf([&] { Database::Open(dir.filePath("missing.vdf"), password); }), 3024);
}

TEST_F(DbStorage, ValuesComeBackAsTheirColumnTypes)
{
    auto td = db->CreateTableDef(QStringLiteral("Types"));
    struct Col { const char* name; JetType type; int size; };
    const Col cols[] = {{"B", JetType::Boolean, 0}, {"Y", JetType::Byte, 0}, {"I", JetType::Integer, 0},
                        {"L", JetType::Long, 0}, {"S", JetType::Single, 0}, {"D", JetType::Double, 0},
                        {"C", JetType::Currency, 0}, {"T", JetType::Date, 0}, {"X", JetType::Text, 5},
                        {"M", JetType::Memo, 0}};
    for (const Col& c : cols) td->Fields().Append(td->CreateField(QString::fromLatin1(c.name), c.type, c.size));
    db->TableDefs().Append(td);

    auto rs = db->OpenRecordset(QStringLiteral("Types"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields("B") = vb::Variant(true);
    rs->Fields("Y") = vb::Variant(200);
    rs->Fields("I") = vb::Variant(QStringLiteral("1,234"));
    rs->Fields("L") = vb::Variant(70000.4);
    rs->Fields("S") = vb::Variant(1.1);
    rs->Fields("D") = vb::Variant(QStringLiteral("1,234.56"));
    rs->Fields("C") = vb::Variant(2.123456);
    rs->Fields("T") = vb::Variant(QStringLiteral("05/03/2024"));
    rs->Fields("X") = vb::Variant(QStringLiteral("abcde"));
    rs->Fields("M") = vb::Variant(QString(1000, QLatin1Char('m')));
    rs->Update();

    auto snap = db->OpenRecordset(QStringLiteral("SELECT * FROM Types"), dbOpenSnapshot);
    struct Expect { const char* name; vb::VarType kind; vb::Variant value; };
    const Expect expect[] = {
        {"B", vb::VarType::Boolean, vb::Variant(true)},
        {"Y", vb::VarType::Byte, vb::Variant(static_cast<std::uint8_t>(200))},
        {"I", vb::VarType::Integer, vb::Variant(static_cast<std::int16_t>(1234))},
        {"L", vb::VarType::Long, vb::Variant(70000)},
        {"S", vb::VarType::Single, vb::Variant(1.1f)},
        {"D", vb::VarType::Double, vb::Variant(1234.56)},
        {"C", vb::VarType::Currency, vb::Variant(vb::Currency::FromRaw(21235))},
        {"T", vb::VarType::Date, vb::Variant(vb::DateSerial(2024, 3, 5))},
        {"X", vb::VarType::String, vb::Variant("abcde")},
    };
    for (const Expect& e : expect) {
        SCOPED_TRACE(e.name);
        const vb::Variant v = snap->Fields(QString::fromLatin1(e.name)).Value();
        EXPECT_EQ(v.Type(), e.kind);
        EXPECT_TRUE(v == e.value) << v.ToString().toStdString();
    }
    EXPECT_EQ(snap->Fields("M").Value().ToString().size(), 1000);
    EXPECT_EQ(snap->Fields("X").Size(), 5);
    EXPECT_EQ(snap->Fields("T").Type(), JetType::Date);

    // Stored as Jet keeps them: Yes/No -1, dates as day counts.
    auto raw = db->OpenRecordset(QStringLiteral("SELECT CLng(B) AS RB, CDbl(T) AS RT FROM Types"), dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(raw->Fields("RB").Value()), -1);
    EXPECT_DOUBLE_EQ(vb::CDbl(raw->Fields("RT").Value()), vb::DateSerial(2024, 3, 5).serial);

    // A truth value computed in a query is the number -1 or 0, not a Yes/No;
    // a Yes/No field read as it is stays one.
    auto truth = db->OpenRecordset(QStringLiteral("SELECT (L > 3) AS Gt, (L < 3) AS Lt, (X LIKE 'a*') AS Lk, "
                                                  "(M IS NULL) AS Nu, (L > 3 AND Y > 3) AS Bo, Not (L > 3) AS Nt, "
                                                  "B FROM Types"), dbOpenSnapshot);
    for (const char* name : {"Gt", "Lt", "Lk", "Nu", "Bo", "Nt"}) {
        SCOPED_TRACE(name);
        const vb::Variant v = truth->Fields(QString::fromLatin1(name)).Value();
        EXPECT_EQ(v.Type(), vb::VarType::Long);
        EXPECT_EQ(truth->Fields(QString::fromLatin1(name)).Type(), JetType::Long);
        EXPECT_EQ(vb::CLng(v), (std::string(name) == "Gt" || std::string(name) == "Lk" || std::string(name) == "Bo") ? -1 : 0);
    }
    EXPECT_EQ(truth->Fields("B").Value().Type(), vb::VarType::Boolean);
    db->Execute(QStringLiteral("SELECT (L > 3) AS Gt INTO TruthCopy FROM Types"), dbFailOnError);
    EXPECT_EQ(db->TableDefs(QStringLiteral("TruthCopy"))->Fields("Gt").Type(), JetType::Long);

    // Wrong values are refused when they are written into the field.
    rs->AddNew();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("X") = vb::Variant(QStringLiteral("abcdef")); }), 3163);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("L") = vb::Variant(QStringLiteral("many")); }), 3421);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("T") = vb::Variant(QStringLiteral("not a date")); }), 3421);
    rs->CancelUpdate();
}

TEST_F(DbStorage, MaxOfADateIsADateAndTextCompareIgnoresCase)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Max(DOB) AS Latest FROM Animal"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("Latest").Value().Type(), vb::VarType::Date);
    EXPECT_TRUE(rs->Fields("Latest").Value() == vb::Variant(vb::DateSerial(2022, 12, 31)));
    auto byName = db->OpenRecordset(QStringLiteral("SELECT HerdID FROM Herd WHERE HerdName = 'HOME FARM  '"), dbOpenSnapshot);
    EXPECT_EQ(byName->RecordCount(), 1);
}

// Texts put into the same fields row after row (a long one before a short or
// an empty one, one beyond ASCII among them) read back as written, from the
// recordset's own rows and from the table.
TEST_F(DbStorage, TextsWrittenRowAfterRowReadBackAsWritten)
{
    db->Execute(QStringLiteral("CREATE TABLE Notes (ID COUNTER PRIMARY KEY, Note TEXT(255), Body MEMO)"), dbFailOnError);
    const QString texts[] = {QStringLiteral("a much longer text than the one after it"), QStringLiteral("short"), QString(),
                             QString(239, QLatin1Char('x')), QString(240, QLatin1Char('y')),
                             QStringLiteral("Gr\u00fcne Wiese"), QStringLiteral("ab"), QStringLiteral("Zo\u00eb"),
                             QString(255, QLatin1Char('z')), QStringLiteral("end")};
    auto rs = db->OpenRecordset(QStringLiteral("Notes"), dbOpenDynaset);
    for (const QString& t : texts) {
        rs->AddNew();
        rs->Fields("Note") = vb::Variant(t);
        rs->Fields("Body") = vb::Variant(t + QLatin1Char('|') + t);
        rs->Update();
    }
    auto table = db->OpenRecordset(QStringLiteral("SELECT Note, Body FROM Notes ORDER BY ID"), dbOpenSnapshot);
    rs->MoveFirst();
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        ASSERT_FALSE(rs->EOF_());
        ASSERT_FALSE(table->EOF_());
        for (const auto& r : {rs, table}) {
            const vb::Variant note = r->Fields("Note").Value(), body = r->Fields("Body").Value();
            EXPECT_FALSE(note.IsNull());
            EXPECT_EQ(note.Type(), vb::VarType::String);
            EXPECT_EQ(note.ToString(), t);
            EXPECT_EQ(body.ToString(), t + QLatin1Char('|') + t);
        }
        rs->MoveNext();
        table->MoveNext();
    }
    EXPECT_TRUE(table->EOF_());
}

// Jet's text order past a long start two texts share: case and trailing
// blanks ignored, a letter beyond ASCII compared as a letter.
TEST_F(DbStorage, TextOrderPastALongSharedStart)
{
    db->Execute(QStringLiteral("CREATE TABLE Words (ID COUNTER PRIMARY KEY, W TEXT(50))"), dbFailOnError);
    const QString words[] = {QStringLiteral("abcdefghijkLMN"), QStringLiteral("ABCDEFGHIJKlmm"),
                             QStringLiteral("abcdefghijklmn  "), QStringLiteral("abcdefghijklmnop"),
                             QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh\u00c9clair"),
                             QStringLiteral("ABCDEFGH\u00e9clair"), QStringLiteral("abcdefghijklmnoq")};
    auto rs = db->OpenRecordset(QStringLiteral("Words"), dbOpenDynaset);
    for (const QString& w : words) {
        rs->AddNew();
        rs->Fields("W") = vb::Variant(w);
        rs->Update();
    }
    auto sorted = db->OpenRecordset(QStringLiteral("SELECT ID FROM Words ORDER BY W, ID"), dbOpenSnapshot);
    QStringList order;
    for (; !sorted->EOF_(); sorted->MoveNext()) order << sorted->Fields("ID").Value().ToString();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("5,2,1,3,4,8,6,7"));
    auto same = db->OpenRecordset(QStringLiteral("SELECT ID FROM Words WHERE W = 'ABCDEFGHIJKLMN' ORDER BY ID"), dbOpenSnapshot);
    order.clear();
    for (; !same->EOF_(); same->MoveNext()) order << same->Fields("ID").Value().ToString();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("1,3"));
}

// A statement taken again from its connection's pool, or reset, holds none
// of the values bound before; a remembered shape's parameters are bound by
// their names wherever and however often they stand.
TEST_F(DbStorage, StatementsBindAfreshAfterThePoolAndAReset)
{
    const QString sql = QStringLiteral("SELECT :jn2, :jt1, :jn1, :jn2 IS NULL, :jt1 || :jn1");
    auto row = [](Statement& st) {
        if (!st.Step()) return QStringLiteral("no row");
        QStringList values;
        for (int i = 0; i < st.ColumnCount(); ++i) values << (st.ColumnIsNull(i) ? QStringLiteral("Null") : st.ColumnText(i));
        return values.join(u',');
    };
    {
        Statement st(db->handle(), sql);
        st.BindNumbers({10, 20}, {QStringLiteral("a longer text")});
        EXPECT_EQ(row(st), QStringLiteral("20,a longer text,10,0,a longer text10"));
        st.Reset();
        EXPECT_EQ(row(st), QStringLiteral("Null,Null,Null,1,Null"));
        st.Reset();
        st.Reset();
        st.BindNumbers({3, 4}, {QStringLiteral("t\u00e9")});
        EXPECT_EQ(row(st), QStringLiteral("4,t\u00e9,3,0,t\u00e93"));
        st.Reset();
        st.BindNumbers({5, 6}, {QStringLiteral("ab")});
        EXPECT_EQ(row(st), QStringLiteral("6,ab,5,0,ab5"));
    }
    {
        Statement again(db->handle(), sql);   // the one above, from the pool
        EXPECT_EQ(row(again), QStringLiteral("Null,Null,Null,1,Null"));
        sqlite3_bind_int64(again.handle(), 1, 7);
    }
    Statement third(db->handle(), sql);
    EXPECT_EQ(row(third), QStringLiteral("Null,Null,Null,1,Null"));
    EXPECT_EQ(ErrorOf([&] { third.BindNumbers({1, 2, 3}); }), 3000);
}

TEST_F(DbStorage, SelectIntoKeepsTypes)
{
    db->Execute(QStringLiteral("SELECT Tag, DOB, Milk INTO AnimalCopy FROM Animal"), dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 4);
    auto td = db->TableDefs(QStringLiteral("AnimalCopy"));
    EXPECT_EQ(td->Fields("DOB").Type(), JetType::Date);
    auto rs = db->OpenRecordset(QStringLiteral("AnimalCopy"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("DOB").Value().Type(), vb::VarType::Date);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("SELECT Tag INTO AnimalCopy FROM Animal"), dbFailOnError); }), 3010);
}

TEST_F(DbStorage, JetErrorNumbers)
{
    db->Execute(QStringLiteral("CREATE TABLE Rules (Code TEXT(4) NOT NULL, Name TEXT(10))"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX CodeIx ON Rules (Code)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Rules (Code, Name) VALUES ('A', 'x')"), dbFailOnError);
    auto noZero = db->TableDefs(QStringLiteral("Rules"));
    noZero->Fields("Name").SetAllowZeroLength(false);

    struct Case { const char* what; long number; std::function<void()> run; };
    const Case cases[] = {
        {"duplicate in a unique index", 3022, [&] { db->Execute(QStringLiteral("INSERT INTO Rules (Code) VALUES ('a')"), dbFailOnError); }},
        {"required field", 3314, [&] { db->Execute(QStringLiteral("INSERT INTO Rules (Name) VALUES ('y')"), dbFailOnError); }},
        {"zero length", 3315, [&] { db->Execute(QStringLiteral("INSERT INTO Rules (Code, Name) VALUES ('B', '')"), dbFailOnError); }},
        {"too long", 3163, [&] { db->Execute(QStringLiteral("INSERT INTO Rules (Code) VALUES ('ABCDE')"), dbFailOnError); }},
        {"no such table", 3078, [&] { db->OpenRecordset(QStringLiteral("SELECT * FROM Nowhere"), dbOpenSnapshot); }},
        {"table exists", 3010, [&] { db->Execute(QStringLiteral("CREATE TABLE Herd (X LONG)"), dbFailOnError); }},
        {"missing field", 3265, [&] { db->OpenRecordset(QStringLiteral("Herd"))->Fields("Nope").Value(); }},
        {"missing table def", 3265, [&] { db->TableDefs(QStringLiteral("Nope")); }},
        {"select executed", 3065, [&] { db->Execute(QStringLiteral("SELECT * FROM Herd")); }},
        {"commit without begin", 3034, [&] { db->CommitTrans(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.run), c.number);
    }
    EXPECT_EQ(Count(QStringLiteral("Rules")), 1);

    auto rs = db->OpenRecordset(QStringLiteral("Rules"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields("Name") = vb::Variant("z");
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 3314);
    rs->CancelUpdate();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Name") = vb::Variant("q"); }), 3020);
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 3020);
    auto snap = db->OpenRecordset(QStringLiteral("Rules"), dbOpenSnapshot);
    EXPECT_EQ(ErrorOf([&] { snap->Edit(); }), 3027);
}

// An error a function raises inside a statement (a Like pattern with an open
// list, a text that is no number) reaches the caller with its number and the
// runtime's own text, read or written, whatever the road.
TEST_F(DbStorage, AFunctionsErrorInAStatementCarriesItsOwnText)
{
    const auto failure = [&](const std::function<void()>& run) {
        try {
            run();
        } catch (const vb::Error& e) {
            return std::pair{e.Number(), e.Description()};
        }
        return std::pair{0L, QString()};
    };
    const auto readAll = [&](const QString& sql) {
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        while (!rs->EOF_()) rs->MoveNext();
    };
    struct Case { const char* what; long number; std::function<void()> run; };
    const Case cases[] = {
        {"open list in a criterion", 93, [&] { readAll(QStringLiteral("SELECT Tag FROM Animal WHERE Tag Like '*UK[*'")); }},
        {"open list in a column", 93, [&] { readAll(QStringLiteral("SELECT Tag Like 'UK[1' AS M FROM Animal")); }},
        {"open list in an update", 93, [&] {
             db->Execute(QStringLiteral("UPDATE Animal SET Milk = 1 WHERE Tag Like '*[*'"), dbFailOnError);
         }},
        {"a text that is no number", 13, [&] { readAll(QStringLiteral("SELECT CLng(Tag) AS N FROM Animal")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [number, text] = failure(c.run);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(text, vb::ErrorDescription(c.number));
    }
    EXPECT_EQ(vb::ErrorDescription(93), QStringLiteral("Invalid pattern string"));
}

namespace {
// Runs work in a child process and gives back what it wrote.
QString InAChild(const std::function<QString()>& work)
{
    int ends[2];
    if (pipe(ends) != 0) return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        QString said;
        try {
            said = work();
        } catch (const vb::Error& e) {
            said = QStringLiteral("%1 %2").arg(e.Number()).arg(e.Description());
        } catch (...) {
            said = QStringLiteral("another exception");
        }
        const QByteArray bytes = said.toUtf8();
        [[maybe_unused]] const ssize_t n = write(ends[1], bytes.constData(), static_cast<std::size_t>(bytes.size()));
        _exit(0);   // as it is, without the fixture's clean-up
    }
    close(ends[1]);
    QByteArray got;
    char buffer[512];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return QString::fromUtf8(got);
}

// What the child wrote, as gtest shows it.
std::string Said(const std::function<QString()>& work) { return InAChild(work).toStdString(); }

// The error a call raised, as "<number> <text>"; "done" when none.
QString Told(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vb::Error& e) {
        return QStringLiteral("%1 %2").arg(e.Number()).arg(e.Description());
    }
    return QStringLiteral("done");
}

// Keeps every file of the process within the size it gives (as a disk
// filled to that room: a write past it fails).
void NoRoomPast(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}
} // namespace

// A data set that cannot be opened for want of room, or of permission to
// write in its folder, is told as that and not as a damaged file, and the
// failed opening leaves no side files; a write that finds no room is told as
// no room.  Each runs in a child process: one whose files cannot grow (as on
// a full disk), one running as a user without permission to write in the
// folder (the tests run as root, whom permissions do not stop).
TEST_F(DbStorage, NoRoomOrNoPermissionToWriteIsToldAsSuchAndAFailedOpeningLeavesNoSideFiles)
{
    const QString noRoom = QStringLiteral("3026 Not enough space on disk.");
    const auto sideFiles = [&](const QString& file) {
        QStringList there;
        for (const char* suffix : {"-wal", "-shm", "-room"})
            if (QFile::exists(file + QLatin1String(suffix))) there << QLatin1String(suffix);
        return there.join(QLatin1Char(' '));
    };
    // A write past the room: a transaction of many rows, and one statement.
    EXPECT_EQ(Said([&] {
                  auto writer = Database::Open(path, password);
                  NoRoomPast(QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() + 64 * 1024);
                  QString said = Told([&] {
                      writer->BeginTrans();
                      for (int i = 0; i < 3000; ++i)
                          writer->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk) VALUES (1, 'GB%1', 9.5)").arg(i),
                                          dbFailOnError);
                      writer->CommitTrans();
                  });
                  if (writer->TransactionLevel() > 0) writer->Rollback();
                  said += QLatin1Char('|') + Told([&] {
                      writer->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk) SELECT A.HerdID, "
                                                     "A.Tag, A.Milk FROM Animal AS A, "
                                                     "Animal AS B, Animal AS C, Animal AS D, Animal AS E, Animal AS F"),
                                      dbFailOnError);
                  });
                  return said;
              }),
              (noRoom + QLatin1Char('|') + noRoom).toStdString());
    EXPECT_EQ(Count(QStringLiteral("Animal")), 4);
    db->Close();
    ASSERT_EQ(sideFiles(path), QString());

    // An opening where nothing can be written: no room, for writing or reading.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read only" : "for writing");
        EXPECT_EQ(Said([&] {
                      NoRoomPast(0);
                      const QString told = Told([&] { Database::Open(path, password, readOnly); });
                      return told + QLatin1Char('|') + sideFiles(path);
                  }),
                  (noRoom + QLatin1Char('|')).toStdString());
    }

    // A disk filled to within a few pages (a small file system of the
    // child's own): the core makes its index and finds no room for the rest,
    // and the failed opening leaves the index no more than the log.
    QTemporaryDir small(QStringLiteral("/tmp/XavJet_tests-full-XXXXXX"));
    ASSERT_TRUE(small.isValid());
    for (const int freeBytes : {4096, 40960, 140000}) {
        SCOPED_TRACE(freeBytes);
        const std::string full = Said([&] {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("no file system of its own");
            const QByteArray options = "size=" + QByteArray::number(QFileInfo(path).size() + 512 * 1024);
            if (mount("tmpfs", QFile::encodeName(small.path()).constData(), "tmpfs", 0, options.constData()) != 0)
                return QStringLiteral("no file system of its own");
            const QString there = small.filePath(QStringLiteral("FARM.VDF"));
            if (!QFile::copy(path, there)) return QStringLiteral("not copied");
            QFile filler(small.filePath(QStringLiteral("filler")));
            if (!filler.open(QIODevice::WriteOnly)) return QStringLiteral("no filler");
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            QFile last(small.filePath(QStringLiteral("filler")));
            last.open(QIODevice::Append);
            while (last.write("y", 1) == 1 && last.flush()) {
            }
            last.resize(last.size() - freeBytes);
            last.close();
            const QString told = Told([&] { Database::Open(there, password); });
            return told + QLatin1Char('|') + sideFiles(there);
        });
        if (full != "no file system of its own") EXPECT_EQ(full, (noRoom + QLatin1Char('|')).toStdString());
    }

    // No permission to write in the folder: told when opened for writing;
    // opened to read, the data set reads as it is.
    // In a folder the other user can reach: the test program's own home,
    // where its temporary folder lies, is its owner's alone.
    QTemporaryDir reach(QStringLiteral("/tmp/XavJet_tests-shut-XXXXXX"));
    ASSERT_TRUE(reach.isValid());
    QDir(reach.path()).mkdir(QStringLiteral("shut"));
    const QString shut = reach.filePath(QStringLiteral("shut/test.vdf"));
    ASSERT_TRUE(QFile::copy(path, shut));
    QFile::setPermissions(shut, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    const auto readAndEnter = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                              QFileDevice::ReadOther | QFileDevice::ExeOther;
    QFile::setPermissions(reach.path(), readAndEnter | QFileDevice::WriteOwner);
    QFile::setPermissions(reach.filePath(QStringLiteral("shut")), readAndEnter);
    EXPECT_EQ(Said([&] {
                  if (setgid(65534) != 0 || setuid(65534) != 0) return QStringLiteral("no other user");
                  QString said = Told([&] { Database::Open(shut, password); });
                  said += QLatin1Char('|') + sideFiles(shut);
                  said += QLatin1Char('|') + Told([&] {
                      auto reader = Database::Open(shut, password, true);
                      auto rs = reader->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Animal"), dbOpenSnapshot);
                      if (rs->Fields(0L).Value().ToLong() != 4) throw vb::Error(5, {}, QStringLiteral("rows lost"));
                  });
                  return said;
              }),
              QStringLiteral("3051 The database engine cannot open the file '%1'.  It is already opened exclusively by another "
                             "user, or you need permission to view its data.||done").arg(shut).toStdString());
    QFile::setPermissions(reach.filePath(QStringLiteral("shut")), readAndEnter | QFileDevice::WriteOwner);
    db = Database::Open(path, password);
}

// A write to a data set that can only be read is told as read-only, and
// writes nothing: through the engine's own read-only opening, and to a file
// its user may not write (in a child running as a user whom its permissions
// stop), by a statement and by a recordset.
TEST_F(DbStorage, AWriteToADataSetThatCanOnlyBeReadIsToldReadOnly)
{
    const QString readOnly = QStringLiteral("3027 Cannot update.  Database or object is read-only.");
    const auto writes = [&](const QString& file, bool openReadOnly) {
        auto writer = Database::Open(file, password, openReadOnly);
        QString said = Told([&] {
            writer->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, Milk) VALUES (1, 'GB9', 9.5)"), dbFailOnError);
        });
        said += QLatin1Char('|') + Told([&] {
            writer->Execute(QStringLiteral("UPDATE Animal SET Milk = 1"), dbFailOnError);
        });
        said += QLatin1Char('|') + Told([&] {
            auto rs = writer->OpenRecordset(QStringLiteral("Animal"), dbOpenDynaset);
            rs->Edit();
            rs->Fields("Milk") = vb::Variant(2.0);
            rs->Update();
        });
        auto rs = writer->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Animal WHERE Milk < 3 OR Tag = 'GB9'"), dbOpenSnapshot);
        return said + QLatin1Char('|') + QString::number(rs->Fields(0L).Value().ToLong());
    };
    const QString expected = readOnly + QLatin1Char('|') + readOnly + QLatin1Char('|') + readOnly + QStringLiteral("|0");
    db->Close();
    EXPECT_EQ(writes(path, true).toStdString(), expected.toStdString());

    QTemporaryDir reach(QStringLiteral("/tmp/XavJet_tests-readonly-XXXXXX"));
    ASSERT_TRUE(reach.isValid());
    const QString file = reach.filePath(QStringLiteral("test.vdf"));
    ASSERT_TRUE(QFile::copy(path, file));
    const auto readAll = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(file, readAll);
    QFile::setPermissions(reach.path(), readAll | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::WriteOther | QFileDevice::ExeOther);
    EXPECT_EQ(Said([&] {
                  if (setgid(65534) != 0 || setuid(65534) != 0) return QStringLiteral("no other user");
                  return writes(file, false);
              }),
              expected.toStdString());
    db = Database::Open(path, password);
}

TEST_F(DbStorage, ExecuteWithoutOptionsSkipsBadRowsWithItUndoesAll)
{
    db->Execute(QStringLiteral("CREATE TABLE Tags (Tag TEXT(5) CONSTRAINT PrimaryKey PRIMARY KEY)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Tags (Tag) VALUES ('UK101')"), dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Tags (Tag) SELECT Tag FROM Animal"), dbFailOnError); }), 3022);
    EXPECT_EQ(Count(QStringLiteral("Tags")), 1);
    db->Execute(QStringLiteral("INSERT INTO Tags (Tag) SELECT Tag FROM Animal"));
    EXPECT_EQ(db->RecordsAffected(), 3);
    EXPECT_EQ(Count(QStringLiteral("Tags")), 4);
}

TEST_F(DbStorage, TransactionsNestAndRollBack)
{
    db->BeginTrans();
    db->Execute(QStringLiteral("DELETE * FROM Animal WHERE HerdID = 2"), dbFailOnError);
    db->BeginTrans();
    db->Execute(QStringLiteral("DELETE * FROM Animal"), dbFailOnError);
    db->Rollback();
    EXPECT_EQ(Count(QStringLiteral("Animal")), 2);
    db->Rollback();
    EXPECT_EQ(Count(QStringLiteral("Animal")), 4);
    Workspace ws;
    auto other = ws.OpenDatabase(path, password);
    ws.BeginTrans();
    other->Execute(QStringLiteral("DELETE * FROM Animal WHERE HerdID = 1"));
    ws.CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("Animal")), 2);
}

// A statement that fails undoes its own changes and no others, each time the
// savepoints of the same depths come again.
TEST_F(DbStorage, FailedStatementsInsideTransactionsUndoOnlyThemselves)
{
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX TagIx ON Animal (Tag)"), dbFailOnError);
    for (int round = 0; round < 3; ++round) {
        db->BeginTrans();
        db->Execute(QStringLiteral("UPDATE Animal SET Milk = Milk + 1 WHERE HerdID = 1"), dbFailOnError);
        // The first animal of herd 2 takes the tag X, the second fails on it.
        EXPECT_EQ(ErrorOf([&] {
                      db->Execute(QStringLiteral("UPDATE Animal SET Milk = 99, Tag = 'X' WHERE HerdID = 2"), dbFailOnError);
                  }),
                  3022);
        db->BeginTrans();
        db->Execute(QStringLiteral("DELETE * FROM Animal WHERE HerdID = 1"), dbFailOnError);
        db->Rollback();
        db->CommitTrans();
    }
    db->Execute(QStringLiteral("UPDATE Animal SET Milk = 0 WHERE Milk Is Null"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT AnID, Tag, Milk FROM Animal ORDER BY AnID"), dbOpenSnapshot);
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows << QStringLiteral("%1 %2 %3").arg(vb::CStr(rs->Fields(0L).Value()), vb::CStr(rs->Fields(1L).Value()),
                                              vb::CStr(rs->Fields(2L).Value()));
    EXPECT_EQ(rows.join(QStringLiteral("; ")), QStringLiteral("1 UK100 13.5; 2 UK101 11; 3 UK200 12.25; 4 UK201 0"));
    db->Close();
    auto again = Database::Open(path, password);
    EXPECT_EQ(vb::CStr(again->OpenRecordset(QStringLiteral("SELECT Sum(Milk) AS S FROM Animal"), dbOpenSnapshot)
                           ->Fields(0L).Value()),
              QStringLiteral("36.75"));
}

TEST_F(DbStorage, LocksHeldByAnotherProgram)
{
    auto other = Database::Open(path, password);
    EXPECT_TRUE(db->TryLock(QStringLiteral("Control"), QStringLiteral("PC1"), QStringLiteral("Anne"), QStringLiteral("Stock")));
    EXPECT_TRUE(db->TryLock(QStringLiteral("Control"), QStringLiteral("PC1"), QStringLiteral("Anne")));
    EXPECT_FALSE(other->TryLock(QStringLiteral("Control"), QStringLiteral("PC2"), QStringLiteral("Bob")));
    try {
        other->Lock(QStringLiteral("Control"), QStringLiteral("PC2"), QStringLiteral("Bob"));
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3260);
        EXPECT_EQ(e.Description(), QStringLiteral("Couldn't update; currently locked by user 'Anne' on machine 'PC1'."));
    }
    ASSERT_TRUE(other->LockedBy(QStringLiteral("Control")).has_value());
    other->Unlock(QStringLiteral("Control"), QStringLiteral("PC2"));   // not its lock: nothing happens
    EXPECT_TRUE(other->LockedBy(QStringLiteral("Control")).has_value());
    db->Unlock(QStringLiteral("Control"), QStringLiteral("PC1"));
    EXPECT_TRUE(other->TryLock(QStringLiteral("Control"), QStringLiteral("PC2"), QStringLiteral("Bob")));
}

// A lock row of a program of this computer that has ended is nobody's; a lock
// of a program of another computer, or of an older program that did not say
// which it was, stands.  A lock table of the older layout gains the columns
// that say who holds a lock, and keeps its rows.
TEST_F(DbStorage, LocksOfEndedProgramsOnThisComputerAreFree)
{
    auto raw = [&](const QString& sql) {
        ASSERT_EQ(sqlite3_exec(db->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
    };
    raw(QStringLiteral("DROP TABLE __jet_locks; CREATE TABLE __jet_locks (name TEXT PRIMARY KEY COLLATE NOCASE, "
                       "computer TEXT, user TEXT, locktime REAL, what TEXT)"));
    raw(QStringLiteral("INSERT INTO __jet_locks VALUES ('Old', 'PC0', 'Ann', 0, 'Stock')"));
    EXPECT_FALSE(db->TryLock(QStringLiteral("Old"), QStringLiteral("PC2"), QStringLiteral("Bob")));

    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString host = QSysInfo::machineHostName();
    raw(QStringLiteral("INSERT INTO __jet_locks VALUES ('Control', 'PC1', 'Ann', 0, 'Import', '%1', %2, '')").arg(host).arg(pid));
    raw(QStringLiteral("INSERT INTO __jet_locks VALUES ('Away', 'PC3', 'Cy', 0, 'Import', 'another-%1', %2, '')").arg(host).arg(pid));

    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
    EXPECT_TRUE(db->TryLock(QStringLiteral("Control"), QStringLiteral("PC2"), QStringLiteral("Bob")));
    EXPECT_EQ(db->LockedBy(QStringLiteral("Control"))->user, QStringLiteral("Bob"));
    EXPECT_FALSE(db->TryLock(QStringLiteral("Away"), QStringLiteral("PC2"), QStringLiteral("Bob")));
    EXPECT_FALSE(db->TryLock(QStringLiteral("Old"), QStringLiteral("PC2"), QStringLiteral("Bob")));
    // This program's own lock stands for any other caller while it runs.
    auto other = Database::Open(path, password);
    EXPECT_FALSE(other->TryLock(QStringLiteral("Control"), QStringLiteral("PC4"), QStringLiteral("Di")));
    other->Close();
}

TEST_F(DbStorage, CompactKeepsDataAndPassword)
{
    db->Close();
    Database::CompactDatabase(path, QString(), password);
    EXPECT_EQ(ErrorOf([&] { Database::Open(path, QString()); }), 3031);
    db = Database::Open(path, password);
    EXPECT_EQ(Count(QStringLiteral("Animal")), 4);
    db->Execute(QStringLiteral("INSERT INTO Herd (HerdName) VALUES ('New')"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Max(HerdID) AS M FROM Herd"), dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields("M").Value()), 3);
}

} // namespace db_storage_tests
