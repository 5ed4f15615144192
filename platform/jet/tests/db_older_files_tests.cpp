// Data sets written by the engine's previous SQLite core (tests/data/compat):
// each opens, reads as it was written, takes writes, compacts, refuses a
// wrong password, and is reached through a link.
#include "platform/jet/tests/CipherPagesHelpers.h"
#include "JetFixture.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/jet/detail/CipherPages.h"

#include <QDir>
#include <QFile>

using namespace jet;
using jettest::ErrorOf;

namespace {

// One password opens the old fixtures and also keys the new database made in the link test, so the
// linking file and the linked one share it.
const QString kPassword = QStringLiteral("herd-pass");

// The stored original is only named here. Tests go through Copy, because they write to the files
// and compact them.
QString Fixture(const char* name) { return QStringLiteral(XAVORA_TEST_DATA "/compat/") + QString::fromLatin1(name); }

class OlderFiles : public ::testing::Test {
protected:
    // A writable copy of a fixture.
    QString Copy(const char* name)
    {
        // The copy keeps the fixture's name inside the temporary directory, so copying the same
        // name twice within a test replaces the earlier copy.
        const QString to = dir.filePath(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so an existing target would make the copy fail.
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(Fixture(name), to));
        // QFile::copy carries the source's permissions along; a read-only fixture would otherwise
        // give a copy that refuses the inserts.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return to;
    }

    // Flattens each record to one text with a bar between fields, so a whole result compares in
    // one step. Null becomes an empty part: the animal without a milk figure reads
    // "UK201|31/12/2022|". Null and an empty string therefore look alike here.
    static QStringList Rows(const DatabasePtr& db, const QString& sql)
    {
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const vb::Variant v = rs->Fields(i).Value();
                row << (v.IsNull() ? QString() : v.ToString());
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    // What every fixture of the farm holds, read through the engine.
    static void ExpectTheFarm(const DatabasePtr& db)
    {
        // These figures hold only for the unchanged data, so a test that adds rows has to remove
        // them before calling this again.
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT HerdName, Region FROM Herd ORDER BY HerdID")),
                  QStringList({QStringLiteral("Home Farm|North"), QStringLiteral("Hill Farm|South")}));
        // The sum passes over nulls: the first four animals give 10.5 + 8 + 12.25 = 30.75, and the
        // other 400 bring the remaining 7800.
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT Count(*), Sum(Milk) FROM Animal")),
                  QStringList{QStringLiteral("404|7830.75")});
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT Tag, Format(DOB, 'dd/mm/yyyy'), Milk FROM Animal WHERE AnID <= 4 ORDER BY AnID")),
                  QStringList({QStringLiteral("UK100|05/03/2020|10.5"), QStringLiteral("UK101|15/01/2021|8"),
                               QStringLiteral("UK200|01/07/2019|12.25"), QStringLiteral("UK201|31/12/2022|")}));
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Kinds"), dbOpenSnapshot);
        EXPECT_EQ(rs->Fields(QStringLiteral("B")).Value().ToString(), QStringLiteral("True"));
        EXPECT_EQ(rs->Fields(QStringLiteral("Y")).Value().ToString(), QStringLiteral("200"));
        EXPECT_EQ(rs->Fields(QStringLiteral("I")).Value().ToString(), QStringLiteral("-300"));
        EXPECT_EQ(rs->Fields(QStringLiteral("L")).Value().ToString(), QStringLiteral("70000"));
        EXPECT_EQ(rs->Fields(QStringLiteral("C")).Value().ToString(), QStringLiteral("12.3456"));
        EXPECT_EQ(rs->Fields(QStringLiteral("S")).Value().ToString(), QStringLiteral("1.5"));
        EXPECT_EQ(rs->Fields(QStringLiteral("T")).Value().ToString(), QStringLiteral("29/02/2024 13:45:00"));
        EXPECT_EQ(rs->Fields(QStringLiteral("X")).Value().ToString(), QStringLiteral("Caf\u00e9 'quoted'"));
        EXPECT_EQ(rs->Fields(QStringLiteral("M")).Value().ToString(), QStringLiteral("A long note"));
        rs->Close();
        // The saved query, and the index the planner may use.
        const QStringList home = Rows(db, QStringLiteral("SELECT * FROM HomeAnimals"));
        // Stops here on a wrong size, since first() and last() must not be called on an empty
        // list.
        ASSERT_EQ(home.size(), 202);
        EXPECT_EQ(home.first(), QStringLiteral("GB1000|Home Farm"));
        EXPECT_EQ(home.last(), QStringLiteral("UK101|Home Farm"));
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'GB1399'")), QStringList{QStringLiteral("404")});
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own directory,
    // which is removed with its files afterwards.
    QTemporaryDir dir;
};

TEST_F(OlderFiles, EachPageSizeOpensReadsTakesWritesAndCompacts)
{
    for (const auto& [name, size] : {std::pair{"page4k.vdf", 4096}, std::pair{"page1k.vdf", 1024}}) {
        SCOPED_TRACE(name);
        const QString path = Copy(name);
        // Confirms the starting page size; without it the page size check after compacting would
        // say nothing about a change from 1024.
        ASSERT_EQ(jettest::CipherPageSizeOf(path, kPassword), size);
        // What the engine wrote then is its own as a file from outside too.
        EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, kPassword); }), 0);
        // ErrorOf gives the number of the error raised, or 0 when there is none. The wrong
        // password must give the same number in both ways of opening.
        EXPECT_EQ(ErrorOf([&] { Database::Open(path, QStringLiteral("wrong")); }), 3031);
        EXPECT_EQ(ErrorOf([&] { Database::Open(path, QStringLiteral("wrong"), true); }), 3031);
        {
            // The block lets go of this reader before the same file is opened for writing.
            auto reader = Database::Open(path, kPassword, true);
            ExpectTheFarm(reader);
        }
        {
            auto db = Database::Open(path, kPassword);
            ExpectTheFarm(db);
            db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, DOB, Milk) VALUES (2, 'NEW1', #06/01/2025#, 1)"),
                        dbFailOnError);
            // The relation written by the old core still holds.
            EXPECT_NE(ErrorOf([&] {
                          // The data holds just two herds, so herd 9 has no parent row and the
                          // insert must raise an error.
                          db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag) VALUES (9, 'ORPHAN')"), dbFailOnError);
                      }),
                      0);
            // Puts the contents back to 404 animals and a sum of 7830.75, which ExpectTheFarm
            // looks for again after compacting.
            db->Execute(QStringLiteral("DELETE FROM Animal WHERE Tag = 'NEW1'"), dbFailOnError);
            db->Close();
        }
        EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, kPassword); }), 0);
        // With an empty destination the file is compacted in place, so the checks below use the
        // same path.
        Database::CompactDatabase(path, QString(), kPassword);
        EXPECT_EQ(jettest::CipherPageSizeOf(path, kPassword), detail::kCipherPageSize);
        EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, kPassword); }), 0);
        EXPECT_EQ(ErrorOf([&] { Database::Open(path, QStringLiteral("wrong")); }), 3031);
        auto db = Database::Open(path, kPassword);
        ExpectTheFarm(db);
        // A table made after the counter rows went in numbers on from them.
        db->Execute(QStringLiteral("INSERT INTO Herd (HerdName, Region) VALUES ('New Farm', 'East')"), dbFailOnError);
        // Two herds are there already, so the next number is 3; a counter lost in compacting would
        // show here.
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT HerdID FROM Herd WHERE HerdName = 'New Farm'")), QStringList{QStringLiteral("3")});
    }
}

TEST_F(OlderFiles, TheCompactedCopyKeepsThePlannersFigures)
{
    const QString path = Copy("page4k.vdf");
    const QString copy = dir.filePath(QStringLiteral("copy.vdf"));
    Database::CompactDatabase(path, copy, kPassword);
    // The source is checked as well, which shows that the figures were there before compacting and
    // were not first made in the copy.
    for (const QString& file : {path, copy}) {
        // Plain SQLite reads sqlite_stat1 directly, without the engine in between.
        sqlite3* raw = jettest::OpenKeyed(file, kPassword, 4096, SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = nullptr;
        // The inner SELECT orders the rows, and group_concat joins them into one text. An
        // aggregate returns a row even over an empty table, so missing figures surface in the last
        // check, not at the step.
        ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT group_concat(tbl || ':' || idx || ':' || stat, ';') FROM"
                                          " (SELECT * FROM sqlite_stat1 ORDER BY tbl, idx)", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // The text belongs to the statement, so it is copied before the finalize.
        const QString figures = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        // In sqlite_stat1 the first number is the rows in the index and the second the average
        // rows per value: 404 animals, about one for each tag.
        EXPECT_TRUE(figures.contains(QStringLiteral("Animal:AnimalTag:404 1"))) << qPrintable(figures);
    }
}

TEST_F(OlderFiles, ALinkedFileOfTheOldCoreIsRead)
{
    const QString linked = Copy("linked.vdf");
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(linked, kPassword); }), 0);
    const QString path = dir.filePath(QStringLiteral("new.vdf"));
    auto db = Database::Create(path, kPassword);
    auto td = db->CreateTableDef(QStringLiteral("LinkedPrices"));
    // The connect string names only the file and carries no password.
    td->SetConnect(QStringLiteral(";DATABASE=") + linked);
    td->SetSourceTableName(QStringLiteral("Prices"));
    db->TableDefs().Append(td);
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT Item, Price FROM LinkedPrices ORDER BY PID")),
              QStringList({QStringLiteral("Milk|0.3125"), QStringLiteral("Feed|245.5")}));
    // The new database is closed while the linked file is changed, and opened again below, so the
    // link is read back from disk.
    db->Close();
    // The linked file itself takes writes from the new core.
    {
        auto src = Database::Open(linked, kPassword);
        src->Execute(QStringLiteral("INSERT INTO Prices (Item, Price) VALUES ('Straw', 80)"), dbFailOnError);
    }
    db = Database::Open(path, kPassword);
    // The two old prices and the added one make 3, seen through the link.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT Count(*) FROM LinkedPrices")), QStringList{QStringLiteral("3")});
}

} // namespace
