// The SQLite core under the engine: the version cmake/sqlite-core.txt pins,
// built to read a double-quoted text as a name only, which the engine's SQL
// never relies on (Jet's double-quoted texts are written as strings).
#include "JetFixture.h"
#include "platform/jet/detail/CoreRow.h"
#include "platform/jet/detail/sql/SqlFunctions.h"

#include <sqlite3.h>
#include <utility>
#include <vector>
#include <algorithm>

#include <QFile>
#include <QRegularExpression>

using namespace jet;

namespace {

class EngineCore : public jettest::JetFixture {};

TEST_F(EngineCore, RunsOnThePinnedVersion)
{
    QFile pins(QStringLiteral(XAVORA_SOURCE_DIR "/cmake/sqlite-core.txt"));
    ASSERT_TRUE(pins.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^SQLITE_CORE_SQLITE_VERSION=(\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(pins.readAll()));
    ASSERT_TRUE(m.hasMatch());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT sqlite_version()", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), m.captured(1));
    sqlite3_finalize(st);
    EXPECT_EQ(QString::fromLatin1(sqlite3_libversion()), m.captured(1));
}

TEST_F(EngineCore, DoubleQuotedTextsAreStringsInJetAndNamesInTheCore)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal WHERE Tag = \"UK101\" OR Tag Like \"UK2*\" "
                                               "ORDER BY Tag"),
                                dbOpenSnapshot);
    QStringList tags;
    for (; !rs->EOF_(); rs->MoveNext()) tags << rs->Fields(0L).Value().ToString();
    EXPECT_EQ(tags, QStringList({QStringLiteral("UK101"), QStringLiteral("UK200"), QStringLiteral("UK201")}));
    db->Execute(QStringLiteral("UPDATE Herd SET Region = \"West\" WHERE HerdName = \"Hill Farm\""), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("Herd WHERE Region = 'West'")), 1);
    // The core itself takes no string in double quotes.
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT \"no such column\"", -1, &st, nullptr), SQLITE_ERROR);
    sqlite3_finalize(st);
}

// The row read the recordsets use gives each value, type and number as the
// calls for each value do, and nothing without a row or beyond its columns.
TEST_F(EngineCore, RowValuesAreTheColumnValues)
{
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT 7, -2.5, 'text', NULL, x'0102', 9007199254740993 UNION ALL "
                                              "SELECT 0, 1e300, '', 'a', NULL, -1",
                                 -1, &st, nullptr),
              SQLITE_OK);
    xav_cell cells[7] = {};
    EXPECT_EQ(xav_row_values(st, 6, cells), 0);   // no row yet
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        EXPECT_EQ(xav_row_values(st, 7, cells), 0);   // more columns than the statement has
        ASSERT_NE(xav_row_values(st, 6, cells), 0);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            sqlite3_value* v = sqlite3_column_value(st, i);
            EXPECT_EQ(cells[i].value, v);
            EXPECT_EQ(cells[i].type, sqlite3_value_type(v));
            if (cells[i].type == SQLITE_INTEGER) EXPECT_EQ(cells[i].integer, sqlite3_value_int64(v));
            if (cells[i].type == SQLITE_FLOAT) EXPECT_EQ(cells[i].real, sqlite3_value_double(v));
        }
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(xav_row_values(st, 6, cells), 0);   // done
    sqlite3_finalize(st);
    EXPECT_EQ(xav_row_values(nullptr, 1, cells), 0);
}

// The in-memory journal of a savepoint, cut back by each statement's release
// and by each statement and savepoint undone (the build's core finds the cut
// from the last one's place): statements refused half-way by a trigger, inner
// savepoints undone and kept, all through one long transaction, leave exactly
// the rows of the statements that stood.
TEST_F(EngineCore, StatementsAndSavepointsUndoneInALongTransactionLeaveTheRowsThatStood)
{
    sqlite3* h = db->handle();
    const auto exec = [&](const QString& sql) { return sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr); };
    ASSERT_EQ(exec(QStringLiteral("CREATE TABLE j (n INTEGER, pad TEXT); CREATE INDEX jn ON j (n, pad);"
                                  "CREATE TRIGGER jr BEFORE INSERT ON j WHEN new.n < 0 BEGIN SELECT RAISE(ABORT, 'refused'); END;")),
              SQLITE_OK);
    ASSERT_EQ(exec(QStringLiteral("BEGIN; SAVEPOINT outer_sp")), SQLITE_OK);
    std::int64_t expected = 0;
    for (int i = 1; i <= 600; ++i) {
        const QString pad = QString(200 + i % 700, QLatin1Char('a' + i % 26));
        if (i % 50 == 0) {
            ASSERT_EQ(exec(QStringLiteral("SAVEPOINT inner_sp")), SQLITE_OK);
            for (int k = 0; k < 20; ++k)
                ASSERT_EQ(exec(QStringLiteral("INSERT INTO j VALUES (%1, '%2')").arg(100000 + k).arg(pad)), SQLITE_OK);
            const bool undo = i % 100 == 0;
            ASSERT_EQ(exec(undo ? QStringLiteral("ROLLBACK TO inner_sp; RELEASE inner_sp") : QStringLiteral("RELEASE inner_sp")),
                      SQLITE_OK);
            if (!undo) expected += 20 * 100000 + 190;
        }
        // Rows of many pages with one refused at the end: the whole statement goes.
        const bool refused = i % 7 == 0;
        const QString rows = QStringLiteral("WITH RECURSIVE s(value) AS (SELECT 0 UNION ALL SELECT value + 1 FROM s WHERE value < %3) "
                                            "INSERT INTO j SELECT iif(%4 AND value = %3, -1, %1 + value), '%2' || value FROM s")
                                 .arg(i)
                                 .arg(pad)
                                 .arg(i % 5 + 1)
                                 .arg(refused ? 1 : 0);
        ASSERT_EQ(exec(rows), refused ? SQLITE_CONSTRAINT : SQLITE_OK) << i;
        if (!refused)
            for (int v = 0; v <= i % 5 + 1; ++v) expected += i + v;
        if (i % 3 == 0) ASSERT_EQ(exec(QStringLiteral("UPDATE j SET pad = pad || 'x' WHERE n = %1").arg(i - 1)), SQLITE_OK);
    }
    ASSERT_EQ(exec(QStringLiteral("RELEASE outer_sp; COMMIT")), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT (SELECT total(n) FROM j), (SELECT Count(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok')",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(st, 0), expected);
    EXPECT_EQ(sqlite3_column_int(st, 1), 0);
    sqlite3_finalize(st);
}

// One-row inserts refused by a trigger, by a unique index or by a rule, in a
// long transaction with savepoints: a table whose only insert trigger reads
// before the row (the core keeps no statement journal for it) leaves the rows
// that stood; a trigger that writes before it refuses, or one that refuses
// after the row, still has everything of its statement undone.
TEST_F(EngineCore, OneRowInsertsRefusedByTriggersLeaveTheRowsThatStood)
{
    sqlite3* h = db->handle();
    const auto exec = [&](const QString& sql) { return sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr); };
    ASSERT_EQ(exec(QStringLiteral(
                  "CREATE TABLE p (id INTEGER PRIMARY KEY); INSERT INTO p VALUES (1), (2), (3);"
                  "CREATE TABLE c (k INTEGER, pid INTEGER, pad TEXT, CHECK (k <> 13)); CREATE UNIQUE INDEX ck ON c (k);"
                  "CREATE INDEX cp ON c (pid, pad);"
                  "CREATE TRIGGER cr BEFORE INSERT ON c WHEN NOT EXISTS (SELECT 1 FROM p WHERE id = new.pid) "
                  "BEGIN SELECT RAISE(ABORT, 'no parent'); END;"
                  "CREATE TABLE w (k INTEGER, pad TEXT); CREATE UNIQUE INDEX wk ON w (k); CREATE TABLE wlog (k INTEGER);"
                  "CREATE TRIGGER wr BEFORE INSERT ON w BEGIN INSERT INTO wlog VALUES (new.k); "
                  "SELECT RAISE(ABORT, 'refused') WHERE new.k < 0; END;"
                  "CREATE TABLE a (k INTEGER, pad TEXT);"
                  "CREATE TRIGGER ar AFTER INSERT ON a WHEN new.k < 0 BEGIN SELECT RAISE(ABORT, 'refused after'); END;")),
              SQLITE_OK);
    ASSERT_EQ(exec(QStringLiteral("INSERT INTO c VALUES (1, 1, 'one'), (2, 2, 'two'), (3, 3, 'three')")), SQLITE_OK);
    ASSERT_EQ(exec(QStringLiteral("BEGIN; SAVEPOINT outer_sp")), SQLITE_OK);
    struct Expected {
        std::int64_t c = 6, w = 0, wlog = 0, a = 0;
    } expected;
    for (int i = 1; i <= 400; ++i) {
        const QString pad = QStringLiteral("'%1'").arg(QString(300 + i % 500, QLatin1Char('a' + i % 26)));
        const bool inner = i % 40 == 0;
        if (inner) ASSERT_EQ(exec(QStringLiteral("SAVEPOINT inner_sp")), SQLITE_OK);
        Expected before = expected;
        // Into c: a missing parent, a key met twice (FAIL and ABORT), a CHECK.
        const int kind = i % 6;
        const QString verb = i % 2 ? QStringLiteral("INSERT") : QStringLiteral("INSERT OR FAIL");
        const int k = kind == 2 ? 1 + i % 3 : kind == 3 ? 13 : 1000 + i;
        const int pid = kind == 1 ? 7 : 1 + i % 3;
        const bool refused = kind == 1 || kind == 2 || kind == 3;
        ASSERT_EQ(exec(QStringLiteral("%1 INTO c VALUES (%2, %3, %4)").arg(verb).arg(k).arg(pid).arg(pad)),
                  refused ? SQLITE_CONSTRAINT : SQLITE_OK) << i;
        if (!refused) expected.c += k;
        // Into w: its trigger writes a row of the log first, then may refuse.
        const int wk = i % 5 == 0 ? -i : i;
        ASSERT_EQ(exec(QStringLiteral("INSERT INTO w VALUES (%1, %2)").arg(wk).arg(pad)), wk < 0 ? SQLITE_CONSTRAINT : SQLITE_OK);
        if (wk > 0) {
            expected.w += wk;
            expected.wlog += wk;
        }
        // Into a: refused after the row is written.
        ASSERT_EQ(exec(QStringLiteral("INSERT INTO a VALUES (%1, %2)").arg(wk).arg(pad)), wk < 0 ? SQLITE_CONSTRAINT : SQLITE_OK);
        if (wk > 0) expected.a += wk;
        if (inner) {
            const bool undo = i % 80 == 0;
            ASSERT_EQ(exec(undo ? QStringLiteral("ROLLBACK TO inner_sp; RELEASE inner_sp") : QStringLiteral("RELEASE inner_sp")),
                      SQLITE_OK);
            if (undo) expected = before;
        }
    }
    ASSERT_EQ(exec(QStringLiteral("RELEASE outer_sp; COMMIT")), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT (SELECT total(k) FROM c), (SELECT total(k) FROM w), (SELECT total(k) FROM wlog), "
                                    "(SELECT total(k) FROM a), (SELECT Count(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok')",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(st, 0), expected.c);
    EXPECT_EQ(sqlite3_column_int64(st, 1), expected.w);
    EXPECT_EQ(sqlite3_column_int64(st, 2), expected.wlog);
    EXPECT_EQ(sqlite3_column_int64(st, 3), expected.a);
    EXPECT_EQ(sqlite3_column_int(st, 4), 0);
    sqlite3_finalize(st);
}

// Savepoints opened as a transaction grows the file, each at a larger size:
// pages that came after the outer one's start but before an inner one's,
// changed after both began, are put back by a rollback to either (a page
// write passes by the savepoints only past every one's start).
TEST_F(EngineCore, SavepointsOpenedAsTheFileGrowsPutBackEveryPageTheyCover)
{
    sqlite3* h = db->handle();
    const auto exec = [&](const QString& sql) { return sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr); };
    const auto rows = [&] {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h, "SELECT group_concat(n || ':' || pad, ',') FROM (SELECT n, pad FROM s ORDER BY n)", -1, &st, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        const QString out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    const auto add = [&](int from, int count) {
        return exec(QStringLiteral("WITH RECURSIVE r(k) AS (SELECT %1 UNION ALL SELECT k + 1 FROM r WHERE k < %2) "
                                   "INSERT INTO s SELECT k, printf('%.*c', 300 + k % 200, char(97 + k % 26)) FROM r")
                        .arg(from)
                        .arg(from + count - 1));
    };
    ASSERT_EQ(exec(QStringLiteral("CREATE TABLE s (n INTEGER PRIMARY KEY, pad TEXT); BEGIN")), SQLITE_OK);
    ASSERT_EQ(add(1, 300), SQLITE_OK);
    ASSERT_EQ(exec(QStringLiteral("SAVEPOINT a")), SQLITE_OK);
    const QString atA = rows();
    ASSERT_EQ(add(301, 300), SQLITE_OK);
    ASSERT_EQ(exec(QStringLiteral("SAVEPOINT b")), SQLITE_OK);
    const QString atB = rows();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(exec(QStringLiteral("SAVEPOINT c; UPDATE s SET pad = upper(pad) WHERE n % 3 = 0; RELEASE c")), SQLITE_OK);
        ASSERT_EQ(add(601 + round * 300, 300), SQLITE_OK);
        ASSERT_EQ(exec(QStringLiteral("UPDATE s SET pad = 'x' || pad; DELETE FROM s WHERE n % 5 = 0")), SQLITE_OK);
        ASSERT_EQ(exec(QStringLiteral("ROLLBACK TO b")), SQLITE_OK);
        EXPECT_EQ(rows(), atB);
    }
    ASSERT_EQ(exec(QStringLiteral("UPDATE s SET pad = 'y' || pad WHERE n < 450")), SQLITE_OK);
    ASSERT_EQ(exec(QStringLiteral("ROLLBACK TO a")), SQLITE_OK);
    EXPECT_EQ(rows(), atA);
    ASSERT_EQ(exec(QStringLiteral("RELEASE a; COMMIT")), SQLITE_OK);
    EXPECT_EQ(rows(), atA);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
}

// A table's write count tells a reader inside a transaction whether
// anything may have changed its rows since: every row this connection adds,
// changes or removes there, and anything the count cannot see row by row.
// Sorts kept in memory take their records from blocks of the sorter's own:
// rows over many blocks, a record larger than any block, texts sorted under
// the engine's order, and a sorter opened again for each row of an outer
// query (its blocks freed each time) give the rows a sort by definition gives.
TEST_F(EngineCore, SortsInMemoryGiveEveryRowInOrderHoweverLargeTheRecords)
{
    sqlite3* h = db->handle();
    auto exec = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << sqlite3_errmsg(h); };
    exec("CREATE TABLE SortRows (ID INTEGER PRIMARY KEY, K TEXT, G INTEGER, V BLOB)");
    exec("BEGIN");
    const int rows = 30000;
    {
        sqlite3_stmt* ins = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT INTO SortRows (ID, K, G, V) VALUES (?, ?, ?, ?)", -1, &ins, nullptr), SQLITE_OK);
        for (int i = 1; i <= rows; ++i) {
            const int k = (i * 7919) % rows;
            // Codes in either case and with trailing blanks, as the data sets hold them.
            const QByteArray text = (k % 3 == 0 ? QByteArray("Code ") : QByteArray("cODE ")) + QByteArray::number(k % 997) +
                                    (k % 5 == 0 ? QByteArray("  ") : QByteArray());
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(ins, 3, i % 40);
            if (i % 10000 == 0) sqlite3_bind_zeroblob(ins, 4, 3 << 20);   // three records of 3 MB
            else sqlite3_bind_null(ins, 4);
            ASSERT_EQ(sqlite3_step(ins), SQLITE_DONE);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
    }
    exec("COMMIT");
    // The order by definition: the engine's text order of K, then the row's number.
    std::vector<std::pair<QByteArray, int>> expected;
    {
        sqlite3_stmt* all = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT K, ID FROM SortRows ORDER BY ID", -1, &all, nullptr), SQLITE_OK);
        while (sqlite3_step(all) == SQLITE_ROW)
            expected.emplace_back(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)), sqlite3_column_bytes(all, 0)),
                                  sqlite3_column_int(all, 1));
        sqlite3_finalize(all);
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return CompareJetText(a.first.constData(), int(a.first.size()), b.first.constData(), int(b.first.size())) < 0;
    });
    sqlite3_stmt* sorted = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT ID, length(V) FROM (SELECT ID, K, V FROM SortRows ORDER BY K COLLATE JETTEXT, ID)", -1,
                                 &sorted, nullptr), SQLITE_OK);
    std::size_t at = 0;
    int big = 0;
    while (sqlite3_step(sorted) == SQLITE_ROW) {
        ASSERT_LT(at, expected.size());
        ASSERT_EQ(sqlite3_column_int(sorted, 0), expected[at].second) << at;
        if (sqlite3_column_type(sorted, 1) != SQLITE_NULL) {
            EXPECT_EQ(sqlite3_column_int(sorted, 1), 3 << 20);
            ++big;
        }
        ++at;
    }
    sqlite3_finalize(sorted);
    EXPECT_EQ(at, expected.size());
    EXPECT_EQ(big, 3);

    // A sort run again for each of the outer query's rows.
    sqlite3_stmt* each = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT G, (SELECT group_concat(ID) FROM (SELECT ID FROM SortRows AS R WHERE R.G = Gs.G "
                                    "ORDER BY K COLLATE JETTEXT DESC, ID DESC)) FROM (SELECT DISTINCT G FROM SortRows) AS Gs ORDER BY G",
                                 -1, &each, nullptr), SQLITE_OK);
    int groups = 0;
    while (sqlite3_step(each) == SQLITE_ROW) {
        const int g = sqlite3_column_int(each, 0);
        QByteArray want;
        for (auto it = expected.rbegin(); it != expected.rend(); ++it)
            if (it->second % 40 == g) want += (want.isEmpty() ? QByteArray() : QByteArray(",")) + QByteArray::number(it->second);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(each, 1))), want) << g;
        ++groups;
    }
    sqlite3_finalize(each);
    EXPECT_EQ(groups, 40);
}

// Rows written into many tables in turn (more than the connection keeps in
// mind at once), a table first asked about after rows of it were written,
// and a table dropped while another of another name is made in its place:
// each table's count moves by its own rows alone.
TEST_F(EngineCore, WriteCountsOfManyTablesInTurnMoveByTheirOwnRows)
{
    const auto write = [this](const QString& sql) { db->Execute(sql, dbFailOnError); };
    for (int t = 0; t < 11; ++t) write(QStringLiteral("CREATE TABLE Turn%1 (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, N LONG)").arg(t));
    db->BeginTrans();
    std::vector<Database::TableWriteCount> start;
    for (int t = 0; t < 10; ++t) start.push_back(db->TableWrites(QStringLiteral("turn%1").arg(t)));
    for (int round = 0; round < 3; ++round)
        for (int t = 0; t < 11; ++t)
            for (int r = 0; r <= t % 3; ++r) write(QStringLiteral("INSERT INTO Turn%1 (N) VALUES (%2)").arg(t).arg(r));
    for (int t = 0; t < 10; ++t) {
        const Database::TableWriteCount now = db->TableWrites(QStringLiteral("Turn%1").arg(t));
        ASSERT_TRUE(now.SameApartFromRows(start[std::size_t(t)])) << t;
        EXPECT_EQ(now.rows - start[std::size_t(t)].rows, 3 * (t % 3 + 1)) << t;
    }
    // Asked about after its rows: counted from then on.
    const Database::TableWriteCount late = db->TableWrites(QStringLiteral("Turn10"));
    write(QStringLiteral("UPDATE Turn10 SET N = 5"));
    EXPECT_EQ(db->TableWrites(QStringLiteral("Turn10")).rows - late.rows, 6);
    db->CommitTrans();
    write(QStringLiteral("DROP TABLE Turn3"));
    write(QStringLiteral("CREATE TABLE Other3 (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, N LONG)"));
    db->BeginTrans();
    const Database::TableWriteCount other = db->TableWrites(QStringLiteral("Other3"));
    const Database::TableWriteCount four = db->TableWrites(QStringLiteral("Turn4"));
    write(QStringLiteral("INSERT INTO Other3 (N) VALUES (1)"));
    write(QStringLiteral("INSERT INTO Turn4 (N) VALUES (1)"));
    write(QStringLiteral("INSERT INTO Other3 (N) VALUES (2)"));
    EXPECT_EQ(db->TableWrites(QStringLiteral("Other3")).rows - other.rows, 2);
    EXPECT_EQ(db->TableWrites(QStringLiteral("Turn4")).rows - four.rows, 1);
    db->CommitTrans();
}

TEST_F(EngineCore, ATablesWriteCountMovesWithEachChangeOfItsRows)
{
    const auto animals = [this] { return db->TableWrites(QStringLiteral("animal")); };
    const auto write = [this](const char* sql) { db->Execute(QString::fromLatin1(sql), dbFailOnError); };
    // Outside a transaction nothing is known.
    EXPECT_LT(animals().rows, 0);
    EXPECT_FALSE(animals().Same(animals()));

    db->BeginTrans();
    const Database::TableWriteCount start = animals();
    ASSERT_GE(start.rows, 0);
    EXPECT_TRUE(start.Same(animals()));
    // Reads and other tables' rows leave it, and so does a savepoint kept.
    Count(QStringLiteral("Animal WHERE Tag = 'UK100'"));
    write("INSERT INTO Herd (HerdName, Region) VALUES ('Low Farm', 'East')");
    db->BeginTrans();
    write("UPDATE Herd SET Region = 'West'");
    db->CommitTrans();
    EXPECT_TRUE(start.Same(animals()));

    const struct { const char* what; const char* sql; long rows; } changes[] = {
        {"a row added", "INSERT INTO Animal (HerdID, Tag) VALUES (1, 'UK300')", 1},
        {"rows changed", "UPDATE Animal SET Milk = 1 WHERE HerdID = 1", 3},
        {"a change to the same values", "UPDATE Animal SET Milk = 1 WHERE HerdID = 1", 3},
        {"a row removed", "DELETE FROM Animal WHERE Tag = 'UK300'", 1},
    };
    for (const auto& c : changes) {
        const Database::TableWriteCount before = animals();
        write(c.sql);
        const Database::TableWriteCount after = animals();
        EXPECT_FALSE(before.Same(after)) << c.what;
        EXPECT_TRUE(before.SameApartFromRows(after)) << c.what;
        EXPECT_EQ(after.rows - before.rows, c.rows) << c.what;
    }

    // A savepoint undone (even of another table's rows), the whole table
    // emptied at once and a change of the catalogue all move it, whatever
    // the rows counted.
    Database::TableWriteCount before = animals();
    db->BeginTrans();
    write("UPDATE Herd SET Region = 'North'");
    db->Rollback();
    EXPECT_FALSE(before.SameApartFromRows(animals())) << "undone";
    before = animals();
    write("DELETE * FROM Animal");
    EXPECT_FALSE(before.Same(animals())) << "emptied";
    db->CommitTrans();
    db->BeginTrans();
    EXPECT_FALSE(before.SameApartFromRows(animals())) << "another transaction";
    before = animals();
    write("ALTER TABLE Animal ADD COLUMN Note TEXT(10)");
    EXPECT_FALSE(before.Same(animals())) << "catalogue";
    db->CommitTrans();

    // A connection that only reads knows nothing.
    const DatabasePtr reader = Database::Open(path, password, true);
    reader->BeginTrans();
    EXPECT_LT(reader->TableWrites(QStringLiteral("Animal")).rows, 0);
    reader->CommitTrans();
    reader->Close();
}

} // namespace
