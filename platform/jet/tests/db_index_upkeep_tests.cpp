// Indexes left as they are while a transaction adds many rows and built again
// when it commits: what the transaction's statements read meanwhile, what
// the data set holds afterwards, and a transaction undone half-way.
#include "JetFixture.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/detail/CoreIndexUpkeep.h"
#include "platform/jet/detail/Storage.h"
#include "platform/jet/detail/sql/SqlFunctions.h"

#include <sqlite3.h>

#include <QFile>

#include <algorithm>
#include <vector>

namespace db_index_upkeep_tests {

using namespace jet;
using jettest::ErrorOf;

class DbIndexUpkeep : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        db->Execute(QStringLiteral("CREATE INDEX ByTag ON Animal (Tag)"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX ByHerd ON Animal (HerdID)"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE UNIQUE INDEX ByDOB ON Animal (DOB)"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE TABLE Copy (AnID LONG, HerdID LONG, Tag TEXT(12), DOB DATETIME, Milk DOUBLE)"),
                    dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX ByTag ON Copy (Tag)"), dbFailOnError);
        schema = Texts(QStringLiteral("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master ORDER BY rowid"));
    }
    // The data set's name of the index of a table made as "name".
    QString IndexName(const QString& table, const QString& name)
    {
        const QStringList names = Texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1'")
                                            .arg(table));
        for (const QString& n : names)
            if (n.endsWith(QLatin1Char(':') + name)) return n;
        ADD_FAILURE() << "no index " << qPrintable(name) << " of " << qPrintable(table);
        return {};
    }
    // The first column of each row of a statement of the core, as texts.
    QStringList Texts(const QString& sqliteSql)
    {
        Statement st(db->handle(), sqliteSql);
        QStringList out;
        while (st.Step()) out << st.ColumnText(0);
        return out;
    }
    QString Plan(const QString& sqliteSql)
    {
        Statement st(db->handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteSql);
        QString out;
        while (st.Step()) out += st.ColumnText(3) + QLatin1Char('\n');
        return out;
    }
    // Each row's number, tag and herd, by number; and the rows as the core's
    // integrity check finds the indexes ("ok" when every entry is right).
    QStringList Rows() { return Texts(QStringLiteral("SELECT AnID || '|' || Tag || '|' || HerdID FROM Animal ORDER BY AnID")); }
    QStringList Check() { return Texts(QStringLiteral("PRAGMA integrity_check")); }
    void AddAnimals(int from, int to)
    {
        for (int i = from; i < to; ++i)
            db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, DOB) VALUES (%1, 'T%2', #1/1/2000# + %3)")
                            .arg(i % 3 + 1)
                            .arg(i % 7)
                            .arg(i),
                        dbFailOnError);
    }
    QStringList schema;
};

// Inside the transaction the indexes named are left alone: inserts, updates
// and deletes of the rows they cover, a REPLACE, a copy of the table into
// another, and the statements that would read them (a search, an IN list, a
// count, a copy) give the rows as without them; a unique index and a name
// the data set has no index of are not left out, and the unique index still
// refuses a duplicate.  At the commit each is built again: the integrity
// check passes, the searches go through it, the schema's texts are as they
// were.
TEST_F(DbIndexUpkeep, IndexesLeftOutAreReadByNothingAndBuiltAtTheCommit)
{
    const QString byTag = IndexName(QStringLiteral("Animal"), QStringLiteral("ByTag"));
    const QString byHerd = IndexName(QStringLiteral("Animal"), QStringLiteral("ByHerd"));
    const QString byDob = IndexName(QStringLiteral("Animal"), QStringLiteral("ByDOB"));
    const QString copyByTag = IndexName(QStringLiteral("Copy"), QStringLiteral("ByTag"));
    EXPECT_EQ(ErrorOf([&] { db->DeferIndexUpkeep({byTag}); }), 3034);
    // A statement part-way through its rows: nothing is left out.
    db->BeginTrans();
    {
        sqlite3_stmt* reading = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT AnID FROM Animal", -1, &reading, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
        db->DeferIndexUpkeep({byTag});
        EXPECT_TRUE(db->DeferredIndexes().isEmpty());
        sqlite3_finalize(reading);
    }
    db->CommitTrans();

    db->BeginTrans();
    db->DeferIndexUpkeep({byTag, byDob, QStringLiteral("ix:Animal:NoSuch")});
    db->DeferIndexUpkeep({copyByTag.toUpper(), byHerd});   // more, in another case
    QStringList deferred = db->DeferredIndexes();
    deferred.sort();
    EXPECT_EQ(deferred, (QStringList{byHerd, byTag, copyByTag}));
    AddAnimals(0, 300);
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = 'T9', HerdID = 9 WHERE AnID Mod 10 = 0"), dbFailOnError);
    db->Execute(QStringLiteral("DELETE FROM Animal WHERE AnID Mod 10 = 5"), dbFailOnError);
    ExecSql(db->handle(), QStringLiteral("REPLACE INTO Animal (AnID, HerdID, Tag, DOB) VALUES (3, 7, 'T8', 100)"));
    EXPECT_EQ(ErrorOf([&] {
                  db->Execute(QStringLiteral("INSERT INTO Animal (HerdID, Tag, DOB) VALUES (1, 'T1', #1/2/2000#)"), dbFailOnError);
              }),
              3022);
    ExecSql(db->handle(), QStringLiteral("INSERT INTO Copy SELECT * FROM Animal"));
    const QString search = QStringLiteral("SELECT AnID FROM Animal WHERE Tag = 'T9' ORDER BY AnID");
    EXPECT_FALSE(Plan(search).contains(byTag)) << qPrintable(Plan(search));
    const QStringList t9 = Texts(search);
    EXPECT_EQ(t9.size(), 30);   // the amended rows
    const QStringList counts = Texts(
        QStringLiteral("SELECT (SELECT Count(*) FROM Animal) || ' ' || (SELECT Count(*) FROM Animal WHERE HerdID = 9) || ' ' || "
                       "(SELECT Count(*) FROM Copy WHERE Tag IN (SELECT Tag FROM Animal WHERE HerdID = 7)) || ' ' || "
                       "(SELECT Count(*) FROM Animal WHERE Tag IN ('T8', 'T9'))"));
    EXPECT_EQ(counts, QStringList{QStringLiteral("274 30 1 31")});
    const QStringList rows = Rows();

    db->CommitTrans();
    EXPECT_TRUE(db->DeferredIndexes().isEmpty());
    EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(Plan(search).contains(byTag)) << qPrintable(Plan(search));
    EXPECT_EQ(Texts(search), t9);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Texts(QStringLiteral("SELECT Count(*) FROM Copy WHERE Tag = 'T9'")), QStringList{QStringLiteral("30")});
    EXPECT_EQ(Texts(QStringLiteral("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master ORDER BY rowid")), schema);
    // The next transaction keeps every index as it goes.
    db->BeginTrans();
    AddAnimals(300, 310);
    db->CommitTrans();
    EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});
}

// A transaction undone after rows went in leaves the rows and indexes as
// they were, and nothing left out; so does one whose inner transaction is
// undone and whose outer one commits.
TEST_F(DbIndexUpkeep, AnUndoneTransactionLeavesTheIndexesAsTheyWere)
{
    const QString byTag = IndexName(QStringLiteral("Animal"), QStringLiteral("ByTag"));
    AddAnimals(0, 20);
    const QStringList before = Rows();
    db->BeginTrans();
    db->DeferIndexUpkeep({byTag});
    AddAnimals(20, 200);
    db->Execute(QStringLiteral("UPDATE Animal SET Tag = 'X' WHERE AnID < 10"), dbFailOnError);
    EXPECT_EQ(ErrorOf([&] { AddAnimals(0, 1); }), 3022);   // a refusal half-way, then the undo
    db->Rollback();
    EXPECT_TRUE(db->DeferredIndexes().isEmpty());
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});

    db->BeginTrans();
    db->DeferIndexUpkeep({byTag});
    AddAnimals(20, 40);
    db->BeginTrans();
    AddAnimals(40, 60);
    db->Rollback();
    EXPECT_EQ(db->DeferredIndexes(), QStringList{byTag});
    db->CommitTrans();
    EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Texts(QStringLiteral("SELECT Count(*) FROM Animal WHERE Tag = 'T3'")), QStringList{QStringLiteral("6")});
}

// The rebuild's sort and an ORDER BY compare texts in the engine's text order
// straight from the sorted records, and a list of records already in order
// is not sorted again: an index built at the commit holds its entries in the
// order of one kept entry by entry, and both orders, up and down, are the
// text order's (case, accents, digits, punctuation, blanks, long texts, the
// same text many times), ties in the rows' order; for texts written in no
// order, in order (equal texts among them), in order but for the last two,
// and every text the same but for its case and trailing blanks.
TEST_F(DbIndexUpkeep, TextsSortInTheEngineTextOrder)
{
    const QString longStart = QString(150, QLatin1Char('x'));
    const QStringList tricky = {
        QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a "), QStringLiteral("a  "),
        QStringLiteral("ab"), QStringLiteral("aB"), QStringLiteral("Ab"), QStringLiteral("AB "), QStringLiteral("abc"),
        QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("e"), QStringLiteral("E"), QString::fromUtf8("\xc3\xa9"),
        QString::fromUtf8("\xc3\x89"), QString::fromUtf8("\xc3\xa9t\xc3\xa9"), QString::fromUtf8("Et\xc3\xa9"),
        QString::fromUtf8("Stra\xc3\x9f" "e"), QStringLiteral("STRASSE"), QString::fromUtf8("Z\xc3\xbcrich"),
        QStringLiteral("zurich"), QString::fromUtf8("\xc3\x86" "ble"), QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"),
        QString::fromUtf8("\xf0\x9f\x90\x84"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("1"),
        QStringLiteral("09"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("-1"), QStringLiteral("+1"),
        QStringLiteral("_"), QStringLiteral("["), QStringLiteral("~"), QStringLiteral("a-b"), QStringLiteral("a_b"),
        QStringLiteral("a\tb"), QStringLiteral("ab  x"), QStringLiteral("UK 100"), QStringLiteral("uk100"),
        longStart, longStart + QLatin1Char('a'), longStart + QLatin1Char('B'), longStart + QStringLiteral("b "),
        QString(255, QLatin1Char('Z'))};
    auto textOrder = [](const QString& a, const QString& b) {
        const QByteArray x = a.toUtf8(), y = b.toUtf8();
        return CompareJetText(x.constData(), int(x.size()), y.constData(), int(y.size()));
    };
    QStringList shuffled;   // each text three times, far apart
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < tricky.size(); ++i) shuffled << tricky[(i * 7 + round * 5) % tricky.size()];
    QStringList inOrder = shuffled;
    std::stable_sort(inOrder.begin(), inOrder.end(), [&](const QString& a, const QString& b) { return textOrder(a, b) < 0; });
    QStringList lastTwoSwapped = inOrder;
    lastTwoSwapped.swapItemsAt(lastTwoSwapped.size() - 1, lastTwoSwapped.size() - 2);
    QStringList same;
    for (int i = 0; i < 60; ++i) same << QStringList{QStringLiteral("ab"), QStringLiteral("AB "), QStringLiteral("aB"), QStringLiteral("Ab  ")}[i % 4];

    int made = 0;
    for (const QStringList& words : {shuffled, inOrder, lastTwoSwapped, same}) {
        const QString words_ = QStringLiteral("Words%1").arg(made), kept = QStringLiteral("Kept%1").arg(made);
        ++made;
        for (const QString& t : {words_, kept}) {
            db->Execute(QStringLiteral("CREATE TABLE %1 (ID LONG, W TEXT(255))").arg(t), dbFailOnError);
            db->Execute(QStringLiteral("CREATE INDEX ByWord ON %1 (W)").arg(t), dbFailOnError);
        }
        db->BeginTrans();
        db->DeferIndexUpkeep({IndexName(words_, QStringLiteral("ByWord"))});
        for (const QString& t : {words_, kept}) {
            TableInserter ins(db, t, {QStringLiteral("ID"), QStringLiteral("W")});
            for (int i = 0; i < words.size(); ++i) {
                ins.Set(0, vb::Variant(std::int32_t(i)));
                ins.Set(1, vb::Variant(words[i]));
                ins.Insert();
            }
            ins.Commit();
        }
        db->CommitTrans();
        EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});

        // The order by definition: the text order, then the row's.
        std::vector<int> up(static_cast<std::size_t>(words.size()));
        for (std::size_t i = 0; i < up.size(); ++i) up[i] = static_cast<int>(i);
        std::stable_sort(up.begin(), up.end(), [&](int a, int b) { return textOrder(words[a], words[b]) < 0; });
        std::vector<int> down(up);
        std::stable_sort(down.begin(), down.end(), [&](int a, int b) { return textOrder(words[a], words[b]) > 0; });
        auto ids = [](const std::vector<int>& order) {
            QStringList out;
            for (int i : order) out << QString::number(i);
            return out;
        };
        auto index = [&](const QString& table) {
            return Texts(QStringLiteral("SELECT ID FROM %1 INDEXED BY \"%2\" WHERE W IS NOT NULL ORDER BY W")
                             .arg(table, IndexName(table, QStringLiteral("ByWord"))));
        };
        EXPECT_EQ(index(words_), ids(up)) << made;
        EXPECT_EQ(index(kept), ids(up)) << made;
        EXPECT_EQ(Texts(QStringLiteral("SELECT ID FROM %1 NOT INDEXED ORDER BY W, ID").arg(kept)), ids(up)) << made;
        EXPECT_EQ(Texts(QStringLiteral("SELECT ID FROM %1 NOT INDEXED ORDER BY W").arg(kept)), ids(up)) << made;
        EXPECT_EQ(Texts(QStringLiteral("SELECT ID FROM %1 NOT INDEXED ORDER BY W DESC, ID").arg(kept)), ids(down)) << made;
    }
}

// A table with more indexes left out than are built from one reading of its
// rows: every one of them is built at the commit.
TEST_F(DbIndexUpkeep, EveryIndexLeftOutIsBuiltHoweverMany)
{
    QStringList columns, indexes;
    for (int c = 0; c < 34; ++c) columns << QStringLiteral("C%1 LONG").arg(c);
    db->Execute(QStringLiteral("CREATE TABLE Wide (%1)").arg(columns.join(QStringLiteral(", "))), dbFailOnError);
    for (int c = 0; c < 34; ++c) {
        db->Execute(QStringLiteral("CREATE INDEX ByC%1 ON Wide (C%1)").arg(c), dbFailOnError);
        indexes << IndexName(QStringLiteral("Wide"), QStringLiteral("ByC%1").arg(c));
    }
    db->BeginTrans();
    db->DeferIndexUpkeep(indexes);
    EXPECT_EQ(db->DeferredIndexes().size(), 34);
    for (int r = 0; r < 40; ++r) {
        QStringList values;
        for (int c = 0; c < 34; ++c) values << QString::number((r * (c + 1)) % 7);
        ExecSql(db->handle(), QStringLiteral("INSERT INTO Wide VALUES (%1)").arg(values.join(QLatin1Char(','))));
    }
    db->CommitTrans();
    EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Texts(QStringLiteral("SELECT Count(*) FROM Wide INDEXED BY \"%1\" WHERE C33 = 0").arg(indexes.last())),
              QStringList{QStringLiteral("6")});
}

// The build of a table's deferred indexes makes each row's keys straight
// from its stored record.  Over every kind of value a record holds (whole
// numbers of each width, 0 and 1, whole and fractional numbers of a REAL
// column, texts under two collations, blobs, Nulls), rows spilling onto
// overflow pages, rows older than a column added with a default, a key too
// long for the direct way, and indexes of one and of two columns, the file
// is byte for byte the one the column-by-column way writes.
TEST_F(DbIndexUpkeep, KeysMadeFromTheStoredRecordAreTheKeysTheColumnReadsMake)
{
    auto build = [&](const QString& file, bool direct) {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        auto exec = [&](const char* sql) { EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(raw); };
        exec("PRAGMA journal_mode = delete; PRAGMA page_size = 1024;"
             "CREATE TABLE Kinds (K INTEGER PRIMARY KEY, I INTEGER, R REAL, T TEXT, B BLOB, M TEXT, N NUMERIC);"
             "CREATE INDEX ByI ON Kinds (I); CREATE INDEX ByR ON Kinds (R); CREATE INDEX ByT ON Kinds (T COLLATE NOCASE);"
             "CREATE INDEX ByB ON Kinds (B); CREATE INDEX ByIT ON Kinds (I, T); CREATE INDEX ByN ON Kinds (N);"
             "CREATE INDEX ByM ON Kinds (M)");
        const char* values[] = {"0", "1", "-1", "2", "127", "128", "-128", "-129", "32767", "32768", "-32769", "8388607",
                                "8388608", "2147483647", "2147483648", "-2147483649", "140737488355327",
                                "140737488355328", "-140737488355328", "-140737488355329", "-4294967296", "9223372036854775807", "-9223372036854775808", "NULL", "2.5",
                                "-0.25", "1e300", "'7'", "'abc'", "'ABC'", "'abc '", "''", "x'00ff'", "x''"};
        exec("BEGIN");
        const int was = xav_index_keys_direct(direct ? 1 : 0);
        EXPECT_EQ(xav_defer_index_upkeep(raw, "ByI\nByR\nByT\nByB\nByIT\nByN\nByM"), SQLITE_OK);
        int r = 0;
        for (const char* a : values)
            for (const char* b : {"NULL", "3", "'x'", "4.0"}) {
                const QByteArray memo = (++r % 9 == 0) ? "'" + QByteArray(3000, 'm') + "'" : QByteArray("'m'");
                const QByteArray sql = QByteArray("INSERT INTO Kinds (I, R, T, B, M, N) VALUES (") + a + ", " + a + ", " +
                                       b + ", " + a + ", " + (r % 13 == 0 ? QByteArray("'") + QByteArray(5000, 'k') + "'" : memo) +
                                       ", " + a + ")";
                exec(sql.constData());
            }
        const sqlite3_int64 before = xav_index_keys_rows();
        exec("REINDEX main.Kinds");
        // Rows older than a column and its index.
        exec("ALTER TABLE Kinds ADD COLUMN A INTEGER DEFAULT 7; CREATE INDEX ByA ON Kinds (A, I)");
        EXPECT_EQ(xav_defer_index_upkeep(raw, "ByI\nByR\nByT\nByB\nByIT\nByN\nByM\nByA"), SQLITE_OK);
        exec("INSERT INTO Kinds (I, T, A) VALUES (5, 'new', 300), (6, 'new', NULL)");
        exec("REINDEX main.Kinds");
        const sqlite3_int64 taken = xav_index_keys_rows() - before;
        EXPECT_EQ(xav_defer_index_upkeep(raw, nullptr), SQLITE_OK);
        xav_index_keys_direct(was);
        exec("COMMIT");
        sqlite3_stmt* check = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(raw);
        return taken;
    };
    const QString direct = dir.filePath(QStringLiteral("direct.db")), steps = dir.filePath(QStringLiteral("steps.db"));
    const sqlite3_int64 taken = build(direct, true);
    EXPECT_EQ(build(steps, false), 0);
    // Rows went the direct way, but not those with a spilling record, nor,
    // at the second build, those older than the column A.
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, 136 + 2);
    QFile a(direct), b(steps);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

// The build of a table's indexes sorts the next indexes' keys on worker
// threads while it builds one: with none (as on one processor), one (as on
// two) or three, each index holds the same entries in the same order, and
// the integrity check passes.
TEST_F(DbIndexUpkeep, IndexesBuiltWithTheirSortsOnWorkerThreadsAreTheSameAsOnOne)
{
    db->Execute(QStringLiteral("CREATE TABLE Big (Tag TEXT(12), Herd LONG, Milk DOUBLE, Code TEXT(4))"), dbFailOnError);
    const QStringList made = {QStringLiteral("ByTag"), QStringLiteral("ByHerd"), QStringLiteral("ByMilk"),
                              QStringLiteral("ByCodeHerd"), QStringLiteral("ByCode"), QStringLiteral("ByHerdTag")};
    const QStringList columns = {QStringLiteral("Tag"), QStringLiteral("Herd"), QStringLiteral("Milk"),
                                 QStringLiteral("Code, Herd"), QStringLiteral("Code"), QStringLiteral("Herd, Tag")};
    for (int i = 0; i < made.size(); ++i)
        db->Execute(QStringLiteral("CREATE INDEX %1 ON Big (%2)").arg(made[i], columns[i]), dbFailOnError);
    QStringList indexes;
    for (const QString& m : made) indexes << IndexName(QStringLiteral("Big"), m);
    const QStringList codes = {QStringLiteral("U"), QStringLiteral("b1"), QStringLiteral("B1 "), QStringLiteral("zg"),
                               QStringLiteral("ZG"), QStringLiteral("\u00e9t"), QStringLiteral("Et"), QString()};
    QStringList first;
    for (const int threads : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << threads << " workers");
        const int was = xav_sort_threads(threads);
        ExecSql(db->handle(), QStringLiteral("DELETE FROM Big"));
        db->BeginTrans();
        db->DeferIndexUpkeep(indexes);
        ASSERT_EQ(db->DeferredIndexes().size(), indexes.size());
        {
            TableInserter ins(db, QStringLiteral("Big"), {QStringLiteral("Tag"), QStringLiteral("Herd"),
                                                          QStringLiteral("Milk"), QStringLiteral("Code")});
            for (int r = 0; r < 30000; ++r) {
                ins.Set(0, QStringLiteral("UK%1").arg(r * 7919 % 30011));
                ins.Set(1, r % 17);
                ins.Set(2, (r * 31 % 1000) * 0.5);
                ins.Set(3, codes[r % codes.size()]);
                ins.Insert();
            }
            ins.Commit();
        }
        db->CommitTrans();
        xav_sort_threads(was);
        EXPECT_EQ(Check(), QStringList{QStringLiteral("ok")});
        // Each index read in its own order, the row numbers as it holds them.
        QStringList orders;
        for (int i = 0; i < indexes.size(); ++i) {
            const QString lead = columns[i].section(QLatin1Char(','), 0, 0);
            orders << Texts(QStringLiteral("SELECT group_concat(rowid, ',') FROM (SELECT rowid FROM Big INDEXED BY \"%1\" "
                                           "WHERE %2 IS NOT NULL OR %2 IS NULL)")
                                .arg(indexes[i], lead))
                          .join(QString());
        }
        if (first.isEmpty()) first = orders;
        EXPECT_EQ(orders, first);
    }
}

} // namespace db_index_upkeep_tests
