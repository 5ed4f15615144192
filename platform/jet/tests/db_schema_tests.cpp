// Schema changes on tables with rows: nothing is lost.
#include "JetFixture.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/TableUpdater.h"
#include "platform/jet/detail/Catalog.h"
#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

namespace db_schema_tests {

using namespace jet;
using jettest::ErrorOf;

class DbSchema : public jettest::JetFixture {
protected:
    QStringList Tags()
    {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal ORDER BY AnID"), dbOpenSnapshot);
        while (!rs->EOF_()) { out << rs->Fields("Tag").Value().ToString(); rs->MoveNext(); }
        return out;
    }
    const QStringList kTags{"UK100", "UK101", "UK200", "UK201"};
};

TEST_F(DbSchema, AddedFieldKeepsNullInOldRowsAndDefaultsNewOnes)
{
    auto td = db->TableDefs(QStringLiteral("Animal"));
    auto f = td->CreateField(QStringLiteral("Sex"), JetType::Text, 1);
    f->SetDefaultValue(QStringLiteral("\"F\""));
    f->SetRequired(true);
    td->Fields().Append(f);
    EXPECT_EQ(Tags(), kTags);
    auto rs = db->OpenRecordset(QStringLiteral("Animal"), dbOpenSnapshot);
    EXPECT_TRUE(rs->Fields("Sex").Value().IsNull());
    db->Execute(QStringLiteral("INSERT INTO Animal (Tag) VALUES ('UK300')"), dbFailOnError);
    auto added = db->OpenRecordset(QStringLiteral("SELECT Sex FROM Animal WHERE Tag = 'UK300'"), dbOpenSnapshot);
    EXPECT_EQ(added->Fields("Sex").Value().ToString(), QStringLiteral("F"));
    auto again = db->TableDefs(QStringLiteral("Animal"));
    EXPECT_TRUE(again->Fields("Sex").Required());
    EXPECT_EQ(again->Fields("Sex").DefaultValue(), QStringLiteral("\"F\""));
    EXPECT_EQ(again->Fields("Sex").OrdinalPosition(), 5);
    EXPECT_EQ(again->Fields("AnID").Attributes() & dbAutoIncrField, dbAutoIncrField);
}

TEST_F(DbSchema, EachChangeKeepsRowsIndexesAndRelations)
{
    db->Execute(QStringLiteral("CREATE INDEX TagIx ON Animal (Tag)"), dbFailOnError);
    auto rel = db->CreateRelation(QStringLiteral("HerdAnimal"), QStringLiteral("Herd"), QStringLiteral("Animal"),
                                  dbRelationDeleteCascade | dbRelationUpdateCascade);
    auto rf = rel->CreateField(QStringLiteral("HerdID"));
    rf->SetForeignName(QStringLiteral("HerdID"));
    rel->Fields().Append(rf);
    db->Relations().Append(rel);

    struct Change { const char* what; std::function<void()> run; };
    const Change changes[] = {
        {"add column", [&] { db->Execute(QStringLiteral("ALTER TABLE Animal ADD COLUMN Breed TEXT(10)"), dbFailOnError); }},
        {"add more columns", [&] {
             db->Execute(QStringLiteral("ALTER TABLE Animal ADD COLUMN Colour TEXT(10)"), dbFailOnError);
             db->Execute(QStringLiteral("ALTER TABLE Animal ADD COLUMN Coat TEXT(10)"), dbFailOnError);
         }},
        {"drop column", [&] { db->Execute(QStringLiteral("ALTER TABLE Animal DROP COLUMN Breed"), dbFailOnError); }},
        {"drop columns", [&] { db->Execute(QStringLiteral("ALTER TABLE Animal DROP COLUMN Colour, Coat"), dbFailOnError); }},
        {"retype", [&] { db->Execute(QStringLiteral("ALTER TABLE Animal ALTER COLUMN Milk CURRENCY"), dbFailOnError); }},
        {"rename field", [&] { db->TableDefs(QStringLiteral("Animal"))->Fields("DOB").SetName(QStringLiteral("BirthDate")); }},
        {"required", [&] { db->TableDefs(QStringLiteral("Animal"))->Fields("Tag").SetRequired(true); }},
        {"default", [&] { db->TableDefs(QStringLiteral("Animal"))->Fields("Milk").SetDefaultValue(QStringLiteral("0")); }},
        {"ordinal", [&] { db->TableDefs(QStringLiteral("Animal"))->Fields("Tag").SetOrdinalPosition(0); }},
        {"rename table", [&] { db->TableDefs(QStringLiteral("Herd"))->SetName(QStringLiteral("Herds")); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ErrorOf(c.run), 0);
        EXPECT_EQ(Tags(), kTags);
        auto td = db->TableDefs(QStringLiteral("Animal"));
        EXPECT_NO_THROW(td->Indexes(QStringLiteral("TagIx")));
        EXPECT_NO_THROW(td->Indexes(QStringLiteral("PrimaryKey")));
        EXPECT_EQ(db->Relations().Count(), 1);
    }
    auto td = db->TableDefs(QStringLiteral("Animal"));
    EXPECT_EQ(td->Fields(1L).Name(), QStringLiteral("Tag"));   // ties keep their order: after AnID
    EXPECT_EQ(td->Fields("Milk").Type(), JetType::Currency);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Milk, BirthDate FROM Animal WHERE Tag = 'UK200'"), dbOpenSnapshot);
    EXPECT_TRUE(rs->Fields("Milk").Value() == vb::Variant(vb::Currency::FromRaw(122500)));
    EXPECT_EQ(rs->Fields("Milk").Value().Type(), vb::VarType::Currency);
    EXPECT_TRUE(rs->Fields("BirthDate").Value() == vb::Variant(vb::DateSerial(2019, 7, 1)));

    // The relation survived the rebuilds and the table's new name: the
    // deletion cascades (the key, a counter, keeps its number).
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Herds SET HerdID = 7 WHERE HerdID = 2"), dbFailOnError); }), 3164);
    EXPECT_EQ(Count(QStringLiteral("Animal WHERE HerdID = 2")), 2);
    db->Execute(QStringLiteral("DELETE * FROM Herds WHERE HerdID = 2"), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("Animal")), 2);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag) VALUES (99, 'X')"), dbFailOnError); }), 3201);
    // A field in a relation or index cannot go; the table with relations neither.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("ALTER TABLE Animal DROP COLUMN HerdID"), dbFailOnError); }), 3303);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("ALTER TABLE Animal DROP COLUMN Tag"), dbFailOnError); }), 3280);
    // Several columns go together or not at all.
    db->Execute(QStringLiteral("ALTER TABLE Animal ADD COLUMN Colour TEXT(10)"), dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("ALTER TABLE Animal DROP COLUMN Colour, Tag"), dbFailOnError); }), 3280);
    EXPECT_NO_THROW(db->TableDefs(QStringLiteral("Animal"))->Fields("Colour"));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Delete(QStringLiteral("Herds")); }), 3303);
}

TEST_F(DbSchema, RelationWithoutCascadeRefusesDeletingParents)
{
    db->Execute(QStringLiteral("ALTER TABLE Animal ADD CONSTRAINT HerdFK FOREIGN KEY (HerdID) REFERENCES Herd (HerdID)"),
                dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE * FROM Herd WHERE HerdID = 1"), dbFailOnError); }), 3200);
    EXPECT_EQ(Count(QStringLiteral("Herd")), 2);
    db->Execute(QStringLiteral("ALTER TABLE Animal DROP CONSTRAINT HerdFK"), dbFailOnError);
    db->Execute(QStringLiteral("DELETE * FROM Herd WHERE HerdID = 1"), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("Animal")), 4);
}

TEST_F(DbSchema, DropPrimaryKeyAndIndexes)
{
    db->Execute(QStringLiteral("ALTER TABLE Animal DROP CONSTRAINT PrimaryKey"), dbFailOnError);
    EXPECT_EQ(Tags(), kTags);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("Animal"))->Indexes(QStringLiteral("PrimaryKey")); }), 3265);
    // The autonumber keeps counting without its key.
    db->Execute(QStringLiteral("INSERT INTO Animal (Tag) VALUES ('UK400')"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'UK400'"), dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields("AnID").Value()), 5);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("ALTER TABLE Animal DROP CONSTRAINT Nothing"), dbFailOnError); }), 3371);

    auto td = db->TableDefs(QStringLiteral("Animal"));
    auto ix = td->CreateIndex(QStringLiteral("PrimaryKey"));
    ix->Fields().Append(ix->CreateField(QStringLiteral("AnID")));
    ix->SetPrimary(true);
    td->Indexes().Append(ix);
    EXPECT_TRUE(db->TableDefs(QStringLiteral("Animal"))->Indexes(QStringLiteral("PrimaryKey"))->Primary());
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Animal (AnID, Tag) VALUES (1, 'dup')"), dbFailOnError); }), 3022);
    db->Execute(QStringLiteral("CREATE INDEX TagIx ON Animal (Tag)"), dbFailOnError);
    db->Execute(QStringLiteral("DROP INDEX TagIx ON Animal"), dbFailOnError);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Animal"))->Indexes().Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("Animal")), 5);
}

// A counter that is not the table's key takes the largest value plus one; the
// engine keeps an index of its own on it (never listed among the table's
// indexes) so that this is a look-up, not a reading of the table: made with
// the table, dropped while an index of the table leads with the counter, and
// made for an older file when it is opened for writing (never when read).
// A counter filled by its trigger never gives a number again that it gave a
// row deleted since, whichever way rows come (a statement, a recordset's new
// row, the inserter, a statement of many rows) and go (one row, the last of
// several, all of them), while the data set is open and after it is compacted
// and opened again; a table renamed keeps its seeds, one dropped and made
// again starts afresh.
// A data set written before the counters kept their seeds passes the check
// of files from outside, and once opened for writing gives no deleted number
// again either.
TEST_F(DbSchema, ACounterNeverGivesADeletedNumberAgain)
{
    db->Execute(QStringLiteral("CREATE TABLE Moves (Tag TEXT(12) CONSTRAINT PrimaryKey PRIMARY KEY, MoveID COUNTER)"),
                dbFailOnError);
    auto last = [&] {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Max(MoveID) FROM Moves"), dbOpenSnapshot);
        return rs->Fields(0L).Value().IsNull() ? 0L : vb::CLng(rs->Fields(0L).Value());
    };
    auto add = [&](int way, const QString& tag) {
        if (way == 0) {
            db->Execute(QStringLiteral("INSERT INTO Moves (Tag) VALUES ('%1')").arg(tag), dbFailOnError);
        } else if (way == 1) {
            auto rs = db->OpenRecordset(QStringLiteral("Moves"), dbOpenDynaset);
            rs->AddNew();
            rs->Fields("Tag") = vb::Variant(tag);
            rs->Update();
        } else if (way == 2) {
            TableInserter ins(db, QStringLiteral("Moves"), {QStringLiteral("Tag")});
            ins.Set(0, vb::Variant(tag));
            ins.Insert();
            ins.Commit();
        } else {
            db->Execute(QStringLiteral("INSERT INTO Moves (Tag) SELECT '%1' FROM Moves WHERE Tag = 'A'").arg(tag),
                        dbFailOnError);
        }
        auto rs = db->OpenRecordset(QStringLiteral("SELECT MoveID FROM Moves WHERE Tag = '%1'").arg(tag), dbOpenSnapshot);
        return vb::CLng(rs->Fields(0L).Value());
    };
    add(0, QStringLiteral("A"));
    long given = add(0, QStringLiteral("B"));
    int n = 0;
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        db->Execute(QStringLiteral("DELETE * FROM Moves WHERE MoveID = %1").arg(given), dbFailOnError);
        const long next = add(way, QStringLiteral("N%1").arg(++n));
        EXPECT_EQ(next, given + 1);
        given = next;
    }
    // The last of several rows removed together, then every row.
    add(0, QStringLiteral("N%1").arg(++n));
    given = add(0, QStringLiteral("N%1").arg(++n));
    db->Execute(QStringLiteral("DELETE * FROM Moves WHERE MoveID >= %1").arg(given - 1), dbFailOnError);
    EXPECT_EQ(add(1, QStringLiteral("N%1").arg(++n)), given + 1);
    given = last();
    db->Execute(QStringLiteral("DELETE * FROM Moves"), dbFailOnError);
    db->Close();
    Database::CompactDatabase(path, QString(), password);
    db = Database::Open(path, password);
    EXPECT_EQ(add(0, QStringLiteral("A")), given + 1);
    given = last();
    // A table renamed keeps its seeds; one dropped and made again starts afresh.
    db->Execute(QStringLiteral("DELETE * FROM Moves"), dbFailOnError);
    db->RenameTable(QStringLiteral("Moves"), QStringLiteral("Moved"));
    db->RenameTable(QStringLiteral("Moved"), QStringLiteral("Moves"));
    EXPECT_EQ(add(0, QStringLiteral("A")), given + 1);
    db->Execute(QStringLiteral("DROP TABLE Moves"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Moves (Tag TEXT(12) CONSTRAINT PrimaryKey PRIMARY KEY, MoveID COUNTER)"),
                dbFailOnError);
    EXPECT_EQ(add(0, QStringLiteral("A")), 1);
    db->Close();

    // A data set as it was written before: its counters' triggers without
    // seeds, and no table of them.
    {
        db = Database::Open(path, password);
        sqlite3* raw = db->handle();
        Catalog catalog;
        catalog.Load(raw);
        const TableInfo* info = catalog.Info(QStringLiteral("Moves"));
        ASSERT_NE(info, nullptr);
        const QStringList older = AutoNumberTriggerSqlWithoutSeeds(*info);
        ASSERT_EQ(older.size(), 1);
        for (const char* sql : {"DROP TRIGGER \"ja:Moves:MoveID\"", "DROP TRIGGER \"jd:Moves:MoveID\"", "DROP TABLE __jet_counters"})
            ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        ASSERT_EQ(sqlite3_exec(raw, older.first().toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        db->Close();
    }
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    db = Database::Open(path, password, true);
    EXPECT_EQ(last(), 1);
    db->Close();
    db = Database::Open(path, password);
    given = add(0, QStringLiteral("B"));
    EXPECT_EQ(given, 2);
    db->Execute(QStringLiteral("DELETE * FROM Moves WHERE MoveID = 2"), dbFailOnError);
    EXPECT_EQ(add(2, QStringLiteral("C")), 3);
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
}

// Through every schema change that rebuilds a table a counter goes on after
// the largest number it ever gave, its highest rows deleted just before the
// change: the key kept as the row's own number and a counter its trigger
// fills, each table empty at first and with rows after; the key dropped
// makes the key's counter one its trigger fills and a key added the other
// way round.  The file written so passes the check of files from outside.
TEST_F(DbSchema, ACounterGoesOnAfterTheLargestEverGivenThroughEverySchemaChange)
{
    db->Execute(QStringLiteral("CREATE TABLE Keyed (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(12), Note TEXT(10), "
                               "Spare LONG)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Loose (Tag TEXT(12) CONSTRAINT PrimaryKey PRIMARY KEY, MoveID COUNTER, "
                               "Note TEXT(10), Spare LONG)"), dbFailOnError);
    struct Counted {
        QString table, counter;
        long highest = 0;
    };
    Counted tables[] = {{QStringLiteral("Keyed"), QStringLiteral("ID")}, {QStringLiteral("Loose"), QStringLiteral("MoveID")}};
    int n = 0;
    auto add = [&](Counted& t) {
        const QString tag = QStringLiteral("T%1").arg(++n);
        db->Execute(QStringLiteral("INSERT INTO %1 (Tag) VALUES ('%2')").arg(t.table, tag), dbFailOnError);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE Tag = '%3'").arg(t.counter, t.table, tag),
                                    dbOpenSnapshot);
        const long given = vb::CLng(rs->Fields(0L).Value());
        t.highest = std::max(t.highest, given);
        return given;
    };
    auto setKey = [&](Counted& t, const QString& field) {
        auto td = db->TableDefs(t.table);
        auto ix = td->CreateIndex(QStringLiteral("PrimaryKey"));
        ix->Fields().Append(ix->CreateField(field));
        ix->SetPrimary(true);
        td->Indexes().Append(ix);
    };
    struct Change {
        const char* what;
        std::function<void(Counted&)> run;
    };
    const Change changes[] = {
        {"field added", [&](Counted& t) { db->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Extra TEXT(5)").arg(t.table), dbFailOnError); }},
        {"field dropped", [&](Counted& t) { db->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN Spare").arg(t.table), dbFailOnError); }},
        {"field retyped", [&](Counted& t) { db->Execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN Note TEXT(20)").arg(t.table), dbFailOnError); }},
        {"counter moved", [&](Counted& t) { db->TableDefs(t.table)->Fields(t.counter).SetOrdinalPosition(9); }},
        {"counter renamed", [&](Counted& t) {
             db->TableDefs(t.table)->Fields(t.counter).SetName(t.counter + QStringLiteral("No"));
             t.counter += QStringLiteral("No");
         }},
        {"table renamed and back", [&](Counted& t) {
             db->RenameTable(t.table, QStringLiteral("Elsewhere"));
             db->RenameTable(QStringLiteral("Elsewhere"), t.table);
         }},
        {"table's letter case changed", [&](Counted& t) {
             db->RenameTable(t.table, t.table.toUpper());
             t.table = t.table.toUpper();
         }},
        {"key dropped", [&](Counted& t) { db->Execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT PrimaryKey").arg(t.table), dbFailOnError); }},
        {"counter made the key", [&](Counted& t) { setKey(t, t.counter); }},
    };
    for (const Change& c : changes)
        for (Counted& t : tables) {
            SCOPED_TRACE(testing::Message() << c.what << " on " << t.table.toStdString());
            add(t);
            add(t);
            db->Execute(QStringLiteral("DELETE * FROM %1 WHERE %2 >= %3").arg(t.table, t.counter).arg(t.highest - 1), dbFailOnError);
            const long before = t.highest;
            ASSERT_EQ(ErrorOf([&] { c.run(t); }), 0);
            EXPECT_EQ(add(t), before + 1);
        }
    // And so after the data set is closed and opened again.
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    db = Database::Open(path, password);
    for (Counted& t : tables) {
        SCOPED_TRACE(t.table.toStdString());
        const long before = t.highest;
        EXPECT_EQ(add(t), before + 1);
    }
}

// A counter's first number and step are its own: COUNTER(seed, step) in a
// table's definition is refused as a syntax the engine does not take, but
// the first number and step a counter has anyway.
// A counter at a Long's largest number gives no next one: the row is refused
// with the engine's error naming the table and nothing of it is written, by
// every road of adding a row, for the key SQLite numbers and a counter its
// trigger fills, reached by a number typed or kept as a seed.  The data set
// so written passes the check of files from outside, and so does its
// compacted copy (as a backup writes it), where the counters stay at their
// end.
TEST_F(DbSchema, ACounterAtItsLastNumberRefusesTheNextRowAndTheFileStaysWhole)
{
    db->Execute(QStringLiteral("CREATE TABLE Keyed (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(12))"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Loose (Tag TEXT(12) CONSTRAINT PrimaryKey PRIMARY KEY, MoveID COUNTER)"),
                dbFailOnError);
    struct Counted {
        QString table, counter;
    };
    const Counted counted[] = {{QStringLiteral("Keyed"), QStringLiteral("ID")}, {QStringLiteral("Loose"), QStringLiteral("MoveID")}};
    const auto rows = [&](const QString& table) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + table, dbOpenSnapshot);
        return vb::CLng(rs->Fields(0L).Value());
    };
    const auto largest = [&](const Counted& c) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Max(%1) FROM %2").arg(c.counter, c.table), dbOpenSnapshot);
        return vb::CDbl(rs->Fields(0L).Value());
    };
    int n = 0;
    const auto add = [&](const QString& table, int way) {
        const QString tag = QStringLiteral("T%1").arg(++n);
        switch (way) {
        case 0:
            db->Execute(QStringLiteral("INSERT INTO %1 (Tag) VALUES ('%2')").arg(table, tag), dbFailOnError);
            break;
        case 1:
            db->Execute(QStringLiteral("INSERT INTO %1 (Tag) VALUES ('%2')").arg(table, tag));
            break;
        case 2: {
            auto rs = db->OpenRecordset(table, dbOpenDynaset);
            rs->AddNew();
            rs->Fields("Tag") = vb::Variant(tag);
            rs->Update();
            break;
        }
        case 3: {
            TableInserter ins(db, table, {QStringLiteral("Tag")});
            ins.Set(0, vb::Variant(tag));
            ins.Insert();
            ins.Commit();
            break;
        }
        default:
            db->Execute(QStringLiteral("INSERT INTO %1 (Tag) SELECT TOP 1 Tag & 'x' FROM %1").arg(table), dbFailOnError);
        }
    };
    const auto expectRefused = [&](const Counted& c) {
        const long before = rows(c.table);
        for (int way = 0; way < 5; ++way) {
            SCOPED_TRACE(testing::Message() << c.table.toStdString() << " way " << way);
            try {
                add(c.table, way);
                ADD_FAILURE() << "a row past the last number was taken";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.Number(), 3349);
                EXPECT_EQ(e.Description(), QStringLiteral("Numeric field overflow.  The counter of table '%1' has given its "
                                                          "last number.").arg(c.table));
            }
            EXPECT_EQ(rows(c.table), before);
            EXPECT_EQ(largest(c), 2147483647.0);
        }
    };
    // Reached by a number typed: the next row takes the last number, the one
    // after it is refused.
    for (const Counted& c : counted) {
        db->Execute(QStringLiteral("INSERT INTO %1 (%2, Tag) VALUES (2147483646, 'typed')").arg(c.table, c.counter), dbFailOnError);
        add(c.table, 0);
        EXPECT_EQ(largest(c), 2147483647.0);
        expectRefused(c);
    }
    // Reached by the seed: the row of the last number deleted, and one below it added.
    for (const Counted& c : counted) {
        db->Execute(QStringLiteral("DELETE * FROM %1 WHERE %2 = 2147483647").arg(c.table, c.counter), dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO %1 (%2, Tag) VALUES (2147483647, 'back')").arg(c.table, c.counter), dbFailOnError);
        db->Execute(QStringLiteral("DELETE * FROM %1 WHERE %2 = 2147483647").arg(c.table, c.counter), dbFailOnError);
        const long before = rows(c.table);
        EXPECT_NE(ErrorOf([&] { add(c.table, 2); }), 0) << c.table.toStdString();
        EXPECT_EQ(rows(c.table), before);
        db->Execute(QStringLiteral("INSERT INTO %1 (%2, Tag) VALUES (2147483647, 'last')").arg(c.table, c.counter), dbFailOnError);
    }
    // Other tables number as before.
    db->Execute(QStringLiteral("INSERT INTO Herd (HerdName) VALUES ('New Farm')"), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("Herd")), 3);
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    const QString copy = dir.filePath(QStringLiteral("copy.vdf"));
    Database::CompactDatabase(path, copy, password);
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(copy, password); }), 0);
    db = Database::Open(copy, password);
    for (const Counted& c : counted) {
        SCOPED_TRACE(c.table.toStdString());
        EXPECT_EQ(ErrorOf([&] { add(c.table, 0); }), 3349);
    }
    db->Close();

    // The copy as a release before wrote it: the trigger counter's trigger
    // without the refusal, none for the key.  It passes the check, and once
    // opened for writing refuses past the last number too.
    {
        db = Database::Open(copy, password);
        sqlite3* raw = db->handle();
        Catalog catalog;
        catalog.Load(raw);
        const QStringList older = AutoNumberTriggerSqlBeforeTheLastNumber(*catalog.Info(QStringLiteral("Loose")));
        ASSERT_EQ(older.size(), 1);
        for (const QString& sql : {QStringLiteral("DROP TRIGGER \"jk:Keyed:ID\""), QStringLiteral("DROP TRIGGER \"ja:Loose:MoveID\""),
                                   older.first()})
            ASSERT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
        db->Close();
    }
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(copy, password); }), 0);
    db = Database::Open(copy, password);
    for (const Counted& c : counted) {
        SCOPED_TRACE(c.table.toStdString());
        EXPECT_EQ(ErrorOf([&] { add(c.table, 2); }), 3349);
    }
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(copy, password); }), 0);
    db = Database::Open(path, password);
}

TEST_F(DbSchema, ACounterTakesNoSeedOrStepOfItsOwn)
{
    for (const char* sql : {"CREATE TABLE Lots (LotNo COUNTER(100, 5), Note TEXT(10))",
                            "CREATE TABLE Lots (LotNo AUTOINCREMENT(100, 1), Note TEXT(10))",
                            "CREATE TABLE Lots (LotNo COUNTER(1, 2), Note TEXT(10))",
                            "CREATE TABLE Lots (LotNo COUNTER(100), Note TEXT(10))",
                            "ALTER TABLE Animal ADD COLUMN Seq COUNTER(10, 10)"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(ErrorOf([&] { db->Execute(QString::fromLatin1(sql), dbFailOnError); }), 3292);
    }
    EXPECT_FALSE(db->TableExists(QStringLiteral("Lots")));
    EXPECT_FALSE(db->FieldExists(QStringLiteral("Animal"), QStringLiteral("Seq")));
    db->Execute(QStringLiteral("CREATE TABLE Lots (LotNo COUNTER(1, 1), Note TEXT(10), Weight DECIMAL(10, 2))"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Lots (Note) VALUES ('a')"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Lots (Note) VALUES ('b')"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Max(LotNo) FROM Lots"), dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 2);
}

// A counter given a default, in DDL or through a table definition, the key
// or a field the trigger fills, numbers each new row as any counter does and
// keeps no default; every road of adding a row numbers it.  A data set
// written when a counter kept its default (each new row took it) passes the
// check of files from outside, and once opened for writing numbers its new
// rows and keeps no default either.
TEST_F(DbSchema, ACounterGivenADefaultNumbersEveryRowAndKeepsNone)
{
    db->Execute(QStringLiteral("CREATE TABLE Soils (GTID COUNTER DEFAULT 0, GTDesc TEXT(30))"), dbFailOnError);
    {
        TableDefPtr td = db->CreateTableDef(QStringLiteral("Prices"));
        FieldPtr id = td->CreateField(QStringLiteral("MPID"), JetType::Long);
        id->SetAttributes(dbAutoIncrField);
        id->SetDefaultValue(QStringLiteral("0"));
        td->Fields().Append(id);
        FieldPtr price = td->CreateField(QStringLiteral("MPPrice"), JetType::Single);
        price->SetDefaultValue(QStringLiteral("0"));
        td->Fields().Append(price);
        IndexPtr key = td->CreateIndex(QStringLiteral("PrimaryKey"));
        key->SetPrimary(true);
        key->Fields().Append(key->CreateField(QStringLiteral("MPID")));
        td->Indexes().Append(key);
        db->TableDefs().Append(td);
    }
    const auto numbers = [&](const QString& table, const QString& counter) {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(counter, table), dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0L).Value().ToString();
        return out;
    };
    // A row by a statement, a recordset, the bulk inserter and a statement
    // that copies one.
    const auto addRows = [&](const QString& table, const QString& field, const QString& literal, const vb::Variant& value) {
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, field, literal), dbFailOnError);
        auto rs = db->OpenRecordset(table, dbOpenDynaset);
        rs->AddNew();
        rs->Fields(field) = value;
        rs->Update();
        rs->Close();
        TableInserter ins(db, table, {field});
        ins.Set(0, value);
        ins.Insert();
        ins.Commit();
        db->Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT TOP 1 %2 FROM %1").arg(table, field), dbFailOnError);
    };
    addRows(QStringLiteral("Soils"), QStringLiteral("GTDesc"), QStringLiteral("'Clay'"), vb::Variant(QStringLiteral("Clay")));
    addRows(QStringLiteral("Prices"), QStringLiteral("MPPrice"), QStringLiteral("21.5"), vb::Variant(21.5));
    const QStringList oneToFour{"1", "2", "3", "4"};
    EXPECT_EQ(numbers(QStringLiteral("Soils"), QStringLiteral("GTID")), oneToFour);
    EXPECT_EQ(numbers(QStringLiteral("Prices"), QStringLiteral("MPID")), oneToFour);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Soils"))->Fields("GTID").DefaultValue(), QString());
    EXPECT_EQ(db->TableDefs(QStringLiteral("Prices"))->Fields("MPID").DefaultValue(), QString());
    EXPECT_EQ(db->TableDefs(QStringLiteral("Prices"))->Fields("MPPrice").DefaultValue(), QStringLiteral("0"));
    // A default set on the counter of a table that exists is not kept either.
    db->TableDefs(QStringLiteral("Soils"))->Fields("GTID").SetDefaultValue(QStringLiteral("7"));
    EXPECT_EQ(db->TableDefs(QStringLiteral("Soils"))->Fields("GTID").DefaultValue(), QString());
    db->Execute(QStringLiteral("INSERT INTO Soils (GTDesc) VALUES ('Loam')"), dbFailOnError);
    EXPECT_EQ(numbers(QStringLiteral("Soils"), QStringLiteral("GTID")).last(), QStringLiteral("5"));
    db->Close();

    // The data set as a release before wrote it: the counter of Soils with
    // its default in the catalogue and in the table's statement.
    {
        db = Database::Open(path, password);
        sqlite3* raw = db->handle();
        QString table;
        QStringList others;
        {
            Statement st(raw, QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = 'Soils' AND sql IS NOT NULL"));
            while (st.Step()) {
                if (st.ColumnText(0) == QLatin1String("table")) table = st.ColumnText(1);
                else others << st.ColumnText(1);
            }
        }
        const QString older = QString(table).replace(QStringLiteral("\"GTID\" COUNTER INTEGER,"),
                                                     QStringLiteral("\"GTID\" COUNTER INTEGER DEFAULT (0),"));
        ASSERT_NE(older, table);
        QStringList steps{QStringLiteral("CREATE TABLE Kept AS SELECT * FROM Soils"), QStringLiteral("DROP TABLE Soils"), older,
                          QStringLiteral("INSERT INTO Soils SELECT * FROM Kept"), QStringLiteral("DROP TABLE Kept")};
        steps << others;
        steps << QStringLiteral("UPDATE __jet_columns SET defaultvalue = '0' WHERE tbl = 'Soils' AND name = 'GTID'");
        for (const QString& sql : steps)
            ASSERT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
        db->Close();
    }
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    db = Database::Open(path, password, true);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Soils"))->Fields("GTID").DefaultValue(), QString());
    db->Close();
    db = Database::Open(path, password);
    db->Execute(QStringLiteral("INSERT INTO Soils (GTDesc) VALUES ('Sand')"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Soils (GTDesc) VALUES ('Peat')"), dbFailOnError);
    EXPECT_EQ(numbers(QStringLiteral("Soils"), QStringLiteral("GTID")), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    {
        Statement st(db->handle(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Soils'"));
        ASSERT_TRUE(st.Step());
        EXPECT_FALSE(st.ColumnText(0).contains(QStringLiteral("DEFAULT"))) << st.ColumnText(0).toStdString();
    }
    {
        Statement st(db->handle(), QStringLiteral("SELECT count(*) FROM __jet_columns WHERE autoinc <> 0 AND defaultvalue <> ''"));
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.ColumnInt(0), 0);
    }
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
}

// A counter added to a table that holds rows numbers them, by a statement
// or a table definition's field, in the order they were written, and the
// next row goes on from the last.  No road changes a counter's number, the
// key's or one its trigger fills (3164): a statement, a recordset's edit
// and the bulk updater; the row is left as it was, and nothing else of the
// table is kept from changing.  The file so written passes the check of
// files from outside; one written before the refusal passes too and once
// opened for writing refuses as well.
TEST_F(DbSchema, ACounterAddedToRowsNumbersThemAndNoNumberChanges)
{
    db->Execute(QStringLiteral("CREATE TABLE Notes (Note TEXT(12) CONSTRAINT PrimaryKey PRIMARY KEY, Spare LONG)"), dbFailOnError);
    for (const char* n : {"walk", "feet", "cough"})
        db->Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES ('%1')").arg(QLatin1String(n)), dbFailOnError);
    const auto numbers = [&](const QString& sql) {
        QStringList out;
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        const auto text = [](const vb::Variant& v) { return v.IsNull() ? QStringLiteral("Null") : v.ToString(); };
        for (; !rs->EOF_(); rs->MoveNext()) out << text(rs->Fields(0L).Value()) + QLatin1Char('=') + text(rs->Fields(1L).Value());
        return out;
    };
    db->Execute(QStringLiteral("ALTER TABLE Animal ADD COLUMN Seq COUNTER"), dbFailOnError);
    {
        auto td = db->TableDefs(QStringLiteral("Notes"));
        FieldPtr f = td->CreateField(QStringLiteral("NoteNo"), JetType::Long);
        f->SetAttributes(dbAutoIncrField);
        td->Fields().Append(f);
    }
    EXPECT_EQ(numbers(QStringLiteral("SELECT Tag, Seq FROM Animal ORDER BY AnID")),
              (QStringList{"UK100=1", "UK101=2", "UK200=3", "UK201=4"}));
    EXPECT_EQ(numbers(QStringLiteral("SELECT Note, NoteNo FROM Notes ORDER BY NoteNo")),
              (QStringList{"walk=1", "feet=2", "cough=3"}));
    db->Execute(QStringLiteral("INSERT INTO Animal (Tag) VALUES ('UK300')"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES ('lame')"), dbFailOnError);
    EXPECT_EQ(numbers(QStringLiteral("SELECT Tag, Seq FROM Animal WHERE Tag = 'UK300'")), QStringList{"UK300=5"});
    EXPECT_EQ(numbers(QStringLiteral("SELECT Note, NoteNo FROM Notes WHERE Note = 'lame'")), QStringList{"lame=4"});

    struct Counted {
        const char* table;
        const char* counter;
        const char* where;
    };
    const Counted counted[] = {{"Animal", "AnID", "Tag = 'UK101'"}, {"Animal", "Seq", "Tag = 'UK101'"},
                               {"Notes", "NoteNo", "Note = 'feet'"}};
    const auto rowOf = [&](const Counted& c) {
        return numbers(QStringLiteral("SELECT %1, Spare FROM %2 WHERE %3").arg(QLatin1String(c.counter), QLatin1String(c.table),
                                                                                   QLatin1String(c.where)));
    };
    if (!db->FieldExists(QStringLiteral("Animal"), QStringLiteral("Spare")))
        db->Execute(QStringLiteral("ALTER TABLE Animal ADD COLUMN Spare LONG"), dbFailOnError);
    for (const Counted& c : counted) {
        SCOPED_TRACE(testing::Message() << c.table << "." << c.counter);
        const QString table = QLatin1String(c.table), counter = QLatin1String(c.counter), where = QLatin1String(c.where);
        const QStringList before = rowOf(c);
        ASSERT_EQ(before.size(), 1);
        const long number = before.first().section(QLatin1Char('='), 0, 0).toLong();
        const auto refused = [&](const char* road, const std::function<void()>& change) {
            SCOPED_TRACE(road);
            try {
                change();
                ADD_FAILURE() << "the counter's number was changed";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.Number(), 3164);
                EXPECT_EQ(e.Description(), QStringLiteral("Field cannot be updated."));
            }
            EXPECT_EQ(rowOf(c), before);
        };
        // To a number another row has (the first row's), and to one no row has.
        for (const long to : {1L, 99L}) {
            refused("statement", [&] {
                db->Execute(QStringLiteral("UPDATE %1 SET Spare = 7, %2 = %3 WHERE %4").arg(table, counter).arg(to).arg(where),
                            dbFailOnError);
            });
            refused("statement without the failure option",
                    [&] { db->Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(table, counter).arg(to).arg(where)); });
            refused("statement of a sum", [&] {
                db->Execute(QStringLiteral("UPDATE %1 SET %2 = %2 + %3 WHERE %4").arg(table, counter).arg(to).arg(where),
                            dbFailOnError);
            });
            refused("recordset", [&] {
                auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), dbOpenDynaset);
                rs->Edit();
                rs->Fields(QStringLiteral("Spare")) = vb::Variant(7);
                rs->Fields(counter) = vb::Variant(static_cast<std::int32_t>(to));
                rs->Update();
            });
            refused("bulk updater", [&] {
                TableUpdater upd(db, table, counter);
                upd.Set(upd.ColumnIndex(QStringLiteral("Spare")), vb::Variant(7));
                upd.Set(upd.ColumnIndex(counter), vb::Variant(static_cast<std::int32_t>(to)));
                upd.Update(vb::Variant(static_cast<std::int32_t>(number)));
            });
        }
        // Null takes no number away either (the key's is refused as a key's Null).
        if (counter == QLatin1String("AnID"))
            EXPECT_NE(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Animal SET AnID = Null WHERE ") + where, dbFailOnError); }), 0);
        else
            refused("statement to Null",
                    [&] { db->Execute(QStringLiteral("UPDATE %1 SET %2 = Null WHERE %3").arg(table, counter, where), dbFailOnError); });
        EXPECT_EQ(rowOf(c), before);
        // The row's other fields change, and so does a row written back as it is.
        db->Execute(QStringLiteral("UPDATE %1 SET Spare = 8, %2 = %2 WHERE %3").arg(table, counter, where), dbFailOnError);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), dbOpenDynaset);
        rs->Edit();
        rs->Fields(counter) = rs->Fields(counter).Value();
        rs->Fields(QStringLiteral("Spare")) = vb::Variant(9);
        rs->Update();
        rs->Close();
        EXPECT_EQ(rowOf(c), QStringList{QString::number(number) + QStringLiteral("=9")});
    }
    // No two rows share a number.
    EXPECT_EQ(numbers(QStringLiteral("SELECT Count(*), Count(*) FROM Animal GROUP BY Seq HAVING Count(*) > 1")), QStringList());
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);

    // A data set as it was written before: no counter's refusal.
    {
        db = Database::Open(path, password);
        QStringList names;
        {
            Statement st(db->handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, 3) = 'ju:'"));
            while (st.Step()) names << st.ColumnText(0);
        }
        EXPECT_EQ(names.size(), 4) << names.join(QLatin1Char(',')).toStdString();   // Herd's key, Animal's two, Notes'
        for (const QString& n : names)
            ASSERT_EQ(sqlite3_exec(db->handle(), ("DROP TRIGGER " + Quote(n)).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        db->Close();
    }
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    db = Database::Open(path, password);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Notes SET NoteNo = 1 WHERE Note = 'feet'"), dbFailOnError); }), 3164);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Herd SET HerdID = 5 WHERE HerdID = 2"), dbFailOnError); }), 3164);
    db->Close();
    EXPECT_EQ(ErrorOf([&] { CheckFileFromOutside(path, password); }), 0);
    db = Database::Open(path, password);
}

TEST_F(DbSchema, CounterOutsideTheKeyIsLookedUpThroughAnIndexOfItsOwn)
{
    db->Execute(QStringLiteral("CREATE TABLE Moves (Tag TEXT(12) CONSTRAINT PrimaryKey PRIMARY KEY, MoveID COUNTER)"),
                dbFailOnError);
    auto sqlRows = [&](const QString& sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db->handle(), sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, sqlite3_column_count(st) - 1)));
        sqlite3_finalize(st);
        return out;
    };
    auto ownIndexes = [&] {
        return sqlRows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Moves' "
                                      "AND substr(name, 1, 3) = 'ja:'"));
    };
    auto plan = [&] {
        return sqlRows(QStringLiteral("EXPLAIN QUERY PLAN SELECT IFNULL(MAX(MoveID), 0) + 1 FROM Moves")).join(';');
    };
    auto ids = [&] {
        QStringList out;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT MoveID FROM Moves ORDER BY Tag"), dbOpenSnapshot);
        while (!rs->EOF_()) { out << rs->Fields("MoveID").Value().ToString(); rs->MoveNext(); }
        return out.join(',');
    };
    EXPECT_EQ(ownIndexes(), QStringList{QStringLiteral("ja:Moves:MoveID")});
    EXPECT_TRUE(plan().contains(QStringLiteral("ja:Moves:MoveID"))) << plan().toStdString();
    EXPECT_EQ(db->TableDefs(QStringLiteral("Moves"))->Indexes().Count(), 1);

    // The values are those of the largest given plus one, a deleted last one
    // not given again.
    for (const char* t : {"A", "B", "C"})
        db->Execute(QStringLiteral("INSERT INTO Moves (Tag) VALUES ('%1')").arg(QLatin1String(t)), dbFailOnError);
    db->Execute(QStringLiteral("DELETE * FROM Moves WHERE Tag = 'C'"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Moves (Tag) VALUES ('D')"), dbFailOnError);
    db->Execute(QStringLiteral("DELETE * FROM Moves WHERE Tag = 'A'"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Moves (Tag) VALUES ('E')"), dbFailOnError);
    EXPECT_EQ(ids(), QStringLiteral("2,4,5"));

    // An index of the table that leads with the counter serves instead; a
    // change of the table's columns keeps the engine's own.
    db->Execute(QStringLiteral("CREATE INDEX ByMove ON Moves (MoveID, Tag)"), dbFailOnError);
    EXPECT_TRUE(ownIndexes().isEmpty());
    EXPECT_FALSE(plan().contains(QStringLiteral("SCAN"))) << plan().toStdString();
    db->Execute(QStringLiteral("DROP INDEX ByMove ON Moves"), dbFailOnError);
    EXPECT_EQ(ownIndexes().size(), 1);
    db->Execute(QStringLiteral("ALTER TABLE Moves ADD COLUMN Note TEXT(10)"), dbFailOnError);
    EXPECT_EQ(ownIndexes().size(), 1);
    db->Execute(QStringLiteral("INSERT INTO Moves (Tag) VALUES ('F')"), dbFailOnError);
    EXPECT_EQ(ids(), QStringLiteral("2,4,5,6"));

    // A file without it (made before the engine kept it): opening it to read
    // leaves it so, opening it to write makes it.
    ASSERT_EQ(sqlite3_exec(db->handle(), "DROP INDEX \"ja:Moves:MoveID\"", nullptr, nullptr, nullptr), SQLITE_OK);
    db->Close();
    db = Database::Open(path, password, true);
    EXPECT_TRUE(ownIndexes().isEmpty());
    db->Close();
    db = Database::Open(path, password);
    EXPECT_EQ(ownIndexes().size(), 1);
    EXPECT_EQ(db->TableDefs(QStringLiteral("Moves"))->Indexes().Count(), 1);
}

TEST_F(DbSchema, TableDefsCreateAndDelete)
{
    auto td = db->CreateTableDef(QStringLiteral("TEMP_X"));
    auto id = td->CreateField(QStringLiteral("ID"), JetType::Long);
    id->SetAttributes(dbFixedField | dbAutoIncrField);
    td->Fields().Append(id);
    td->Fields().Append(td->CreateField(QStringLiteral("Name"), JetType::Text, 30));
    auto pk = td->CreateIndex(QStringLiteral("PrimaryKey"));
    pk->SetPrimary(true);
    pk->Fields().Append(pk->CreateField(QStringLiteral("ID")));
    td->Indexes().Append(pk);
    db->TableDefs().Append(td);
    EXPECT_EQ(db->TableDefs().Count(), 3);   // catalogue tables stay hidden
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(db->CreateTableDef(QStringLiteral("temp_x"))); }), 3010);
    db->TableDefs().Delete(QStringLiteral("TEMP_X"));
    EXPECT_EQ(db->TableDefs().Count(), 2);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Delete(QStringLiteral("TEMP_X")); }), 3265);
}

TEST_F(DbSchema, SavedAndTemporaryQueries)
{
    db->CreateQueryDef(QStringLiteral("TEMP_Q"), QStringLiteral("SELECT HerdID, Max(DOB) AS Latest FROM Animal GROUP BY HerdID"));
    EXPECT_EQ(ErrorOf([&] { db->CreateQueryDef(QStringLiteral("TEMP_Q"), QStringLiteral("SELECT 1")); }), 3012);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT H.HerdName, Q.Latest FROM Herd AS H INNER JOIN TEMP_Q AS Q "
                                               "ON H.HerdID = Q.HerdID ORDER BY H.HerdName"), dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields("Latest").Value().Type(), vb::VarType::Date);
    EXPECT_TRUE(rs->Fields("Latest").Value() == vb::Variant(vb::DateSerial(2022, 12, 31)));
    EXPECT_EQ(db->QueryDefs(QStringLiteral("temp_q"))->SQL().left(13), QStringLiteral("SELECT HerdID"));

    auto temp = db->CreateQueryDef(QString(), QStringLiteral("SELECT * FROM TEMP_Q"));
    EXPECT_EQ(temp->OpenRecordset(dbOpenSnapshot)->RecordCount(), 2);
    EXPECT_EQ(db->QueryDefs().Count(), 1);
    db->QueryDefs().Delete(QStringLiteral("TEMP_Q"));
    EXPECT_EQ(db->QueryDefs().Count(), 0);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(QStringLiteral("SELECT * FROM TEMP_Q"), dbOpenSnapshot); }), 3078);
}

// A field taken from TableDefs(name) is used after the returned pointer is
// gone, while other definition objects of the table come and go: the
// rename-and-copy pattern of schema changes.
TEST_F(DbSchema, FieldOutlivesTheTableDefPointerItCameFrom)
{
    Field& tag = db->TableDefs(QStringLiteral("Animal"))->Fields("Tag");
    const int pos = tag.OrdinalPosition();
    tag.SetName(QStringLiteral("TagOld"));
    auto td = db->TableDefs(QStringLiteral("Animal"));
    auto f = td->CreateField(QStringLiteral("Tag"), JetType::Text, 30);
    f->SetOrdinalPosition(pos);
    td->Fields().Append(f);
    EXPECT_EQ(tag.Name(), QStringLiteral("TagOld"));
    EXPECT_EQ(tag.OrdinalPosition(), pos);
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = TagOld"), dbFailOnError);
    db->TableDefs(QStringLiteral("Animal"))->Fields().Delete(QStringLiteral("TagOld"));
    EXPECT_EQ(Tags(), kTags);
    // The column has gone: changing the old field is an error, not a crash.
    EXPECT_EQ(ErrorOf([&] { tag.SetName(QStringLiteral("Again")); }), 3265);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs(QStringLiteral("Animal"))->Fields("TagOld"); }), 3265);
}

// The same statement text, opened and run again after each kind of schema
// change (a field added, a saved query replaced, a change rolled back), sees
// the schema as it is now, never as it was when the text was first read.
TEST_F(DbSchema, RepeatedStatementTextFollowsSchemaChanges)
{
    const QString allHerds = QStringLiteral("SELECT * FROM Herd");
    const QString fromQuery = QStringLiteral("SELECT * FROM HERD_Q");
    const QString addHerd = QStringLiteral("INSERT INTO Herd SELECT * FROM HERD_Q");
    EXPECT_EQ(db->OpenRecordset(allHerds, dbOpenDynaset)->Fields().Count(), 3);

    db->Execute(QStringLiteral("ALTER TABLE Herd ADD COLUMN Notes TEXT(10)"), dbFailOnError);
    auto rs = db->OpenRecordset(allHerds, dbOpenDynaset);
    ASSERT_EQ(rs->Fields().Count(), 4);
    rs->Edit();
    rs->Fields(QStringLiteral("Notes")).SetValue(QStringLiteral("wet"));
    rs->Update();
    EXPECT_EQ(db->OpenRecordset(allHerds, dbOpenSnapshot)->Fields(QStringLiteral("Notes")).Value().ToString(),
              QStringLiteral("wet"));

    db->CreateQueryDef(QStringLiteral("HERD_Q"), QStringLiteral("SELECT HerdName FROM Herd"));
    EXPECT_EQ(db->OpenRecordset(fromQuery, dbOpenSnapshot)->Fields().Count(), 1);
    db->QueryDefs().Delete(QStringLiteral("HERD_Q"));
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(fromQuery, dbOpenSnapshot); }), 3078);
    db->CreateQueryDef(QStringLiteral("HERD_Q"), QStringLiteral("SELECT HerdID, HerdName FROM Herd WHERE HerdID = 1"));
    EXPECT_EQ(db->OpenRecordset(fromQuery, dbOpenSnapshot)->Fields().Count(), 2);

    db->BeginTrans();
    db->Execute(QStringLiteral("ALTER TABLE Herd DROP COLUMN Notes"), dbFailOnError);
    EXPECT_EQ(db->OpenRecordset(allHerds, dbOpenSnapshot)->Fields().Count(), 3);
    db->Rollback();
    EXPECT_EQ(db->OpenRecordset(allHerds, dbOpenSnapshot)->Fields().Count(), 4);

    // An action query over the saved query runs against its present text.
    db->Execute(QStringLiteral("DELETE FROM Herd WHERE HerdID = 2"), dbFailOnError);
    db->QueryDefs().Delete(QStringLiteral("HERD_Q"));
    db->CreateQueryDef(QStringLiteral("HERD_Q"), QStringLiteral("SELECT 5 AS HerdID, 'New' AS HerdName, 'East' AS Region, 'x' AS Notes FROM Herd WHERE HerdID = 1"));
    db->Execute(addHerd, dbFailOnError);
    db->QueryDefs().Delete(QStringLiteral("HERD_Q"));
    db->CreateQueryDef(QStringLiteral("HERD_Q"), QStringLiteral("SELECT 6 AS HerdID, 'Newer' AS HerdName, 'West' AS Region, 'y' AS Notes FROM Herd WHERE HerdID = 1"));
    db->Execute(addHerd, dbFailOnError);
    auto names = db->OpenRecordset(QStringLiteral("SELECT HerdName FROM Herd WHERE HerdID >= 5 ORDER BY HerdID"), dbOpenSnapshot);
    ASSERT_EQ(names->RecordCount(), 2);
    EXPECT_EQ(names->Fields(0).Value().ToString(), QStringLiteral("New"));
    names->MoveNext();
    EXPECT_EQ(names->Fields(0).Value().ToString(), QStringLiteral("Newer"));
}

} // namespace db_schema_tests
