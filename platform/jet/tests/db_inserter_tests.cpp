// Rows written through the table inserter: stored as a recordset's added rows
// are, written together or not at all.
#include "JetFixture.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/detail/Storage.h"

namespace db_inserter_tests {

using namespace jet;
using jettest::ErrorOf;

class DbInserter : public jettest::JetFixture {
protected:
    // Every row of a table by ID, each value as read.
    std::vector<std::vector<vb::Variant>> Rows(const QString& table)
    {
        std::vector<std::vector<vb::Variant>> rows;
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table), dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            std::vector<vb::Variant> row;
            for (long f = 0; f < rs->Fields().Count(); ++f) row.push_back(rs->Fields(f).Value());
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // The same, each value written with its type.
    QStringList Shown(const QString& table)
    {
        QStringList out;
        for (const auto& row : Rows(table)) {
            QStringList line;
            for (const vb::Variant& v : row) line << v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : v.ToString());
            out << line.join(QLatin1Char('|'));
        }
        return out;
    }
};

// The same values written into a table of every type through a recordset's
// added row and through the inserter read back alike, value and type: values
// of another kind converted as the field converts them, Null, a listed
// column left unset (Null) and a column left out of the list (its default).
TEST_F(DbInserter, RowsAreStoredAsARecordsetAddsThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Every (ID LONG, Tag TEXT(6), B YESNO, Y BYTE, I SHORT, L LONG, S SINGLE, "
                               "D DOUBLE, C CURRENCY, W DATETIME, M MEMO, Loc LONG DEFAULT 7, Note TEXT(9) DEFAULT \"none\")"),
                dbFailOnError);
    const QStringList fields = {QStringLiteral("Tag"), QStringLiteral("B"), QStringLiteral("Y"), QStringLiteral("I"),
                                QStringLiteral("L"),   QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("C"),
                                QStringLiteral("W"),   QStringLiteral("M")};
    using V = vb::Variant;
    const vb::Variant null = V::Null();
    // One row per case: Tag, B, Y, I, L, S, D, C, W, M (Empty: left unset).
    const std::vector<std::vector<V>> cases = {
        {V(QStringLiteral("plain")), V(true), V(200), V(-300), V(70000), V(1.1), V(-0.1), V(12.3456),
         V(vb::Date(40000.75)), V(QString(300, QLatin1Char('m')))},
        // Other kinds: numbers as texts, a fraction into whole-number fields,
        // a number into a text, a text date, a number into a yes/no field.
        {V(42), V(5), V(QStringLiteral("7")), V(2.5), V(QStringLiteral("1234.6")), V(QStringLiteral("0.1")), V(3),
         V(QStringLiteral("1.23456")), V(QStringLiteral("2024-05-12")), V(12.5)},
        // Null, empty texts, blanks kept, and fields left unset.
        {V(QStringLiteral(" ab ")), null, V(), null, V(0), V(), null, V(), null, V(QString())},
        // The values of two rows before, again after Null and unset fields
        // (the inserter binds only what changes from row to row), -0, and a
        // whole number held as a fraction.
        {V(QStringLiteral(" ab ")), V(5), V(QStringLiteral("7")), V(2.5), V(-70001.0), V(1.1), V(-0.0), V(12.3456),
         V(vb::Date(40000.75)), V(QString(300, QLatin1Char('m')))},
    };
    long id = 0;
    for (const auto& values : cases) {
        ++id;
        auto rs = db->OpenRecordset(QStringLiteral("Every"), dbOpenDynaset, dbAppendOnly);
        rs->AddNew();
        rs->Fields("ID") = V(id);
        for (qsizetype f = 0; f < fields.size(); ++f)
            if (!values[std::size_t(f)].IsEmpty()) rs->Fields(fields[f]) = values[std::size_t(f)];
        rs->Update();
    }
    {
        TableInserter ins(db, QStringLiteral("Every"), QStringList{QStringLiteral("id")} + fields);
        EXPECT_EQ(ins.ColumnIndex(QStringLiteral("tag")), 1);
        EXPECT_EQ(ins.ColumnIndex(QStringLiteral("Loc")), -1);
        for (const auto& values : cases) {
            ins.Set(0, V(++id));
            for (qsizetype f = 0; f < fields.size(); ++f)
                if (!values[std::size_t(f)].IsEmpty()) ins.Set(int(f) + 1, values[std::size_t(f)]);
            ins.Insert();
        }
        EXPECT_EQ(ins.Count(), long(cases.size()));
        ins.Commit();
    }
    const auto rows = Rows(QStringLiteral("Every"));
    ASSERT_EQ(rows.size(), 2 * cases.size());
    for (std::size_t r = 0; r < cases.size(); ++r)
        for (std::size_t f = 1; f < rows[r].size(); ++f) {
            const vb::Variant &added = rows[r][f], &inserted = rows[r + cases.size()][f];
            EXPECT_TRUE(added.storage() == inserted.storage())
                << "case " << r << " field " << f << ": " << added.ToString().toStdString() << " / "
                << inserted.ToString().toStdString();
        }
    // The cases show what they mean to: conversions, Null and the defaults.
    const std::vector<vb::Variant>&second = rows[cases.size() + 1], &third = rows[cases.size() + 2];
    EXPECT_EQ(second[5].ToLong(), 1235);
    EXPECT_EQ(second[1].ToString(), QStringLiteral("42"));
    EXPECT_TRUE(third[2].IsNull());
    EXPECT_TRUE(third[3].IsNull());
    EXPECT_EQ(third[1].ToString(), QStringLiteral(" ab "));
    EXPECT_EQ(third[11].ToLong(), 7);
    EXPECT_EQ(third[12].ToString(), QStringLiteral("none"));
}

// A column set in each row to the value it took the row before, in another
// copy, of another kind, Empty or Null, is stored as a recordset stores the
// same values set the same way (the inserter binds again only what changes).
TEST_F(DbInserter, ValuesSetAgainAreStoredAsARecordsetStoresThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Again (ID LONG, Tag TEXT(6), L LONG, D DOUBLE, W DATETIME, B YESNO)"),
                dbFailOnError);
    using V = vb::Variant;
    const V null = V::Null(), empty;
    const QString ab = QStringLiteral("ab");
    QString abAgain = QStringLiteral("a");
    abAgain += QLatin1Char('b');   // the same text in a copy of its own
    // Tag, L, D, W, B: every one set in every row.
    const std::vector<std::vector<V>> rows = {
        {V(ab), V(5), V(-0.0), V(vb::Date(1.5)), V(true)},
        {V(abAgain), V(5), V(-0.0), V(vb::Date(1.5)), V(true)},
        {empty, empty, empty, empty, empty},
        {empty, empty, empty, empty, empty},
        {null, null, null, null, null},
        {empty, empty, empty, empty, empty},
        {V(ab), V(5.0), V(0.0), V(1.5), V(-1)},
        {V(abAgain), V(std::int16_t(5)), V(-0.0), V(vb::Date(1.5)), V(true)},
        {V(QStringLiteral("ab ")), V(6), V(0.0), V(vb::Date(1.5)), V(false)},
    };
    long id = 0;
    for (const auto& values : rows) {
        auto rs = db->OpenRecordset(QStringLiteral("Again"), dbOpenDynaset, dbAppendOnly);
        rs->AddNew();
        rs->Fields("ID") = V(++id);
        for (std::size_t f = 0; f < values.size(); ++f) rs->Fields(static_cast<long>(f) + 1) = values[f];
        rs->Update();
    }
    {
        TableInserter ins(db, QStringLiteral("Again"),
                          {QStringLiteral("ID"), QStringLiteral("Tag"), QStringLiteral("L"), QStringLiteral("D"),
                           QStringLiteral("W"), QStringLiteral("B")});
        for (const auto& values : rows) {
            ins.Set(0, V(++id));
            for (std::size_t f = 0; f < values.size(); ++f) ins.Set(static_cast<int>(f) + 1, values[f]);
            ins.Insert();
        }
        ins.Commit();
    }
    const auto stored = Rows(QStringLiteral("Again"));
    ASSERT_EQ(stored.size(), 2 * rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t f = 1; f < stored[r].size(); ++f)
            EXPECT_TRUE(stored[r][f].storage() == stored[r + rows.size()][f].storage())
                << "row " << r << " field " << f << ": " << stored[r][f].ToString().toStdString() << " / "
                << stored[r + rows.size()][f].ToString().toStdString();
    EXPECT_TRUE(stored[rows.size() + 2][1].IsNull());
    EXPECT_EQ(stored[rows.size() + 8][1].ToString(), QStringLiteral("ab "));
}

// A kept column writes the value the row before wrote, whether set, converted,
// left unset (Null) or kept already; before the first row it is Null.
TEST_F(DbInserter, AKeptColumnWritesTheValueOfTheRowBefore)
{
    db->Execute(QStringLiteral("CREATE TABLE Kept (ID LONG, Tag TEXT(6), L LONG)"), dbFailOnError);
    using V = vb::Variant;
    {
        TableInserter ins(db, QStringLiteral("Kept"), {QStringLiteral("ID"), QStringLiteral("Tag"), QStringLiteral("L")});
        // Per row: Tag, L; "keep" keeps the column, Empty leaves it unset.
        const V keep(QStringLiteral("keep"));
        const std::vector<std::pair<V, V>> rows = {
            {keep, keep}, {V(QStringLiteral("ab")), V(QStringLiteral("12"))}, {keep, keep},
            {V(), V(7)}, {keep, keep}, {V(QStringLiteral("cd")), keep}, {keep, V()}, {keep, keep}};
        long id = 0;
        for (const auto& [tag, l] : rows) {
            ins.Set(0, V(++id));
            const auto put = [&](int column, const V& v) {
                if (v.IsString() && v.StringRef() == QLatin1String("keep"))
                    ins.Keep(column);
                else if (!v.IsEmpty())
                    ins.Set(column, v);
            };
            put(1, tag);
            put(2, l);
            ins.Insert();
        }
        EXPECT_EQ(ErrorOf([&] { ins.Keep(3); }), 3265);
        ins.Commit();
    }
    EXPECT_EQ(Shown(QStringLiteral("Kept")),
              (QStringList{QStringLiteral("Long:1|Null:|Null:"), QStringLiteral("Long:2|String:ab|Long:12"),
                           QStringLiteral("Long:3|String:ab|Long:12"), QStringLiteral("Long:4|Null:|Long:7"),
                           QStringLiteral("Long:5|Null:|Long:7"), QStringLiteral("Long:6|String:cd|Long:7"),
                           QStringLiteral("Long:7|String:cd|Null:"), QStringLiteral("Long:8|String:cd|Null:")}));
}

// A value the field refuses raises the field's error and writes nothing; a
// row the table refuses undoes every row of the inserter, leaves the table as
// it was and finishes the inserter.  Rows not committed are undone when the
// inserter goes; a missing table or column is refused at once.
TEST_F(DbInserter, RefusedRowsUndoEverythingWritten)
{
    db->Execute(QStringLiteral("CREATE TABLE Keyed (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(4) NOT NULL, "
                               "N LONG)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Keyed (ID, Tag, N) VALUES (1, 'one', 10)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Keyed (ID, Tag, N) VALUES (2, 'two', Null)"), dbFailOnError);
    const QStringList before = Shown(QStringLiteral("Keyed"));
    const QStringList cols = {QStringLiteral("ID"), QStringLiteral("Tag"), QStringLiteral("N")};

    EXPECT_EQ(ErrorOf([&] { TableInserter(db, QStringLiteral("Missing"), cols); }), 3078);
    EXPECT_EQ(ErrorOf([&] { TableInserter(db, QStringLiteral("Keyed"), {QStringLiteral("Nope")}); }), 3265);
    EXPECT_EQ(db->TransactionLevel(), 0);

    struct Case {
        const char* what;
        long id;
        vb::Variant tag;
        long error;
    };
    const Case refused[] = {
        {"a key met twice", 2, vb::Variant(QStringLiteral("dup")), 3022},
        {"a required field left Null", 5, vb::Variant::Null(), 3314},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        TableInserter ins(db, QStringLiteral("Keyed"), cols);
        // Values the field refuses: nothing written, the inserter goes on.
        EXPECT_EQ(ErrorOf([&] { ins.Set(1, vb::Variant(QStringLiteral("toolong"))); }), 3163);
        EXPECT_EQ(ErrorOf([&] { ins.Set(2, vb::Variant(QStringLiteral("many"))); }), 3421);
        for (long id = 3; id <= 4; ++id) {
            ins.Set(0, vb::Variant(id));
            ins.Set(1, vb::Variant(QStringLiteral("new")));
            ins.Insert();
        }
        EXPECT_EQ(Count(QStringLiteral("Keyed")), 4);
        ins.Set(0, vb::Variant(c.id));
        ins.Set(1, c.tag);
        EXPECT_EQ(ErrorOf([&] { ins.Insert(); }), c.error);
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(Shown(QStringLiteral("Keyed")), before);
        EXPECT_EQ(ErrorOf([&] { ins.Insert(); }), 3420);
        EXPECT_EQ(ErrorOf([&] { ins.Commit(); }), 3420);
    }

    // Not committed: undone when the inserter goes, and by Rollback.
    {
        TableInserter ins(db, QStringLiteral("Keyed"), cols);
        ins.Set(0, vb::Variant(9));
        ins.Set(1, vb::Variant(QStringLiteral("gone")));
        ins.Insert();
        EXPECT_EQ(db->TransactionLevel(), 1);
    }
    EXPECT_EQ(Shown(QStringLiteral("Keyed")), before);
    {
        TableInserter ins(db, QStringLiteral("Keyed"), cols);
        ins.Set(0, vb::Variant(9));
        ins.Set(1, vb::Variant(QStringLiteral("gone")));
        ins.Insert();
        ins.Rollback();
    }
    EXPECT_EQ(Shown(QStringLiteral("Keyed")), before);

    // Inside a transaction of the caller's, committed rows go with it.
    db->BeginTrans();
    {
        TableInserter ins(db, QStringLiteral("Keyed"), cols);
        ins.Set(0, vb::Variant(9));
        ins.Set(1, vb::Variant(QStringLiteral("kept")));
        ins.Insert();
        ins.Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("Keyed")), 3);
    db->Rollback();
    EXPECT_EQ(Shown(QStringLiteral("Keyed")), before);
}

// Made in the caller's transaction, the inserter takes none of its own: a
// refused row (a key met twice, a required field left Null) raises as it
// does otherwise and is left out, the rows before it stay and the next row
// is written; the rows are the caller's transaction's to keep or undo, and
// without one each row stays as written.
TEST_F(DbInserter, InTheCallersTransactionARefusedRowAloneIsLeftOut)
{
    db->Execute(QStringLiteral("CREATE TABLE Keyed (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(4) NOT NULL, "
                               "N LONG)"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Keyed (ID, Tag, N) VALUES (1, 'one', 10)"), dbFailOnError);
    const QStringList before = Shown(QStringLiteral("Keyed"));
    const QStringList cols = {QStringLiteral("ID"), QStringLiteral("Tag"), QStringLiteral("N")};
    auto row = [](TableInserter& ins, long id, const vb::Variant& tag) {
        ins.Set(0, vb::Variant(id));
        ins.Set(1, tag);
        ins.Insert();
    };
    db->BeginTrans();
    {
        TableInserter ins(db, QStringLiteral("Keyed"), cols, TableInserter::InCallersTransaction);
        EXPECT_EQ(db->TransactionLevel(), 1);
        row(ins, 2, vb::Variant(QStringLiteral("two")));
        EXPECT_EQ(ErrorOf([&] { row(ins, 1, vb::Variant(QStringLiteral("dup"))); }), 3022);
        EXPECT_EQ(ErrorOf([&] { row(ins, 5, vb::Variant::Null()); }), 3314);
        // The refused row's values are not carried into the next row.
        ins.Set(0, vb::Variant(3));
        ins.Set(1, vb::Variant(QStringLiteral("thr")));
        ins.Insert();
        EXPECT_EQ(Count(QStringLiteral("Keyed")), 3);
        ins.Commit();
        EXPECT_EQ(db->TransactionLevel(), 1);
    }
    db->Rollback();
    EXPECT_EQ(Shown(QStringLiteral("Keyed")), before);
    {
        TableInserter ins(db, QStringLiteral("Keyed"), cols, TableInserter::InCallersTransaction);
        row(ins, 2, vb::Variant(QStringLiteral("two")));
        EXPECT_EQ(ErrorOf([&] { row(ins, 2, vb::Variant(QStringLiteral("dup"))); }), 3022);
        EXPECT_EQ(db->TransactionLevel(), 0);
    }
    EXPECT_EQ(Shown(QStringLiteral("Keyed")),
              before + QStringList{QStringLiteral("Long:2|String:two|Null:")});

    // A table of many rules, whose rows the inserter tests itself: a row it
    // refuses is left out alike.
    db->Execute(QStringLiteral("CREATE TABLE Ruled (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, Code TEXT(4) NOT NULL, "
                               "Name TEXT(6), M MEMO, Tag TEXT(3), N LONG NOT NULL, Note TEXT(5) DEFAULT \"\")"),
                dbFailOnError);
    db->TableDefs(QStringLiteral("Ruled"))->Fields("Name").SetAllowZeroLength(false);
    db->TableDefs(QStringLiteral("Ruled"))->Fields("M").SetAllowZeroLength(false);
    db->BeginTrans();
    {
        TableInserter ins(db, QStringLiteral("Ruled"),
                          {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("N")},
                          TableInserter::InCallersTransaction);
        auto ruled = [&](long id, const vb::Variant& code, const vb::Variant& name) {
            ins.Set(0, vb::Variant(id));
            ins.Set(1, code);
            ins.Set(2, name);
            ins.Set(3, vb::Variant(1));
            ins.Insert();
        };
        ruled(1, vb::Variant(QStringLiteral("AB")), vb::Variant(QStringLiteral("name")));
        EXPECT_NE(ErrorOf([&] { ruled(2, vb::Variant::Null(), vb::Variant(QStringLiteral("name"))); }), 0);
        EXPECT_NE(ErrorOf([&] { ruled(3, vb::Variant(QStringLiteral("CD")), vb::Variant(QString())); }), 0);
        ruled(4, vb::Variant(QStringLiteral("EF")), vb::Variant(QStringLiteral("n")));
        ins.Commit();
    }
    db->CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("Ruled")), 2);
}

// The inserter tests each row against the table's rules itself and leaves the
// table's own checks out where the test shows they hold: every row it is given
// is written or refused as the table's checked insert writes or refuses it,
// with the same error and the same message.  Cases: each rule broken, texts the
// test cannot vouch for (a zero character, characters beyond the first plane,
// a text held in a memo) that the table still takes or refuses,
// a required field or one without zero-length texts left to its default, and
// a rebuilt table (the rules written again from its definition).
TEST_F(DbInserter, RowsAreRefusedAsTheTableRefusesThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Ruled (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, Code TEXT(4) NOT NULL, "
                               "Name TEXT(6), M MEMO, Tag TEXT(3), N LONG NOT NULL, Note TEXT(5) DEFAULT \"\")"),
                dbFailOnError);
    db->TableDefs(QStringLiteral("Ruled"))->Fields("Name").SetAllowZeroLength(false);
    db->TableDefs(QStringLiteral("Ruled"))->Fields("M").SetAllowZeroLength(false);
    using V = vb::Variant;
    const V null = V::Null();
    const QString nulFirst = QString(QChar(0)) + QStringLiteral("ab"), nulInside = QStringLiteral("ab") + QChar(0) + QStringLiteral("c");
    const QString astral = QString::fromUtf8("\xF0\x9F\x90\x84\xF0\x9F\x90\x84");   // two characters, four UTF-16 units
    struct Case {
        const char* what;
        std::vector<V> row;   // ID, Code, Name, M, Tag, N
    };
    const std::vector<Case> cases = {
        {"every rule kept", {V(1), V(QStringLiteral("AB")), V(QStringLiteral("name")), V(QStringLiteral("m")), V(QStringLiteral("t")), V(1)}},
        {"a required text Null", {V(2), null, V(QStringLiteral("n")), V(QStringLiteral("m")), null, V(1)}},
        {"a required number Null", {V(3), V(QStringLiteral("AB")), V(QStringLiteral("n")), V(QStringLiteral("m")), null, null}},
        {"a zero-length text", {V(4), V(QStringLiteral("AB")), V(QString()), V(QStringLiteral("m")), null, V(1)}},
        {"a zero-length memo", {V(5), V(QStringLiteral("AB")), V(QStringLiteral("n")), V(QString()), null, V(1)}},
        {"a zero character first", {V(6), V(QStringLiteral("AB")), V(nulFirst), V(QStringLiteral("m")), null, V(1)}},
        {"a zero character inside", {V(7), V(QStringLiteral("AB")), V(nulInside), V(QStringLiteral("m")), null, V(1)}},
        {"characters beyond the first plane", {V(8), V(QStringLiteral("AB")), V(astral), V(astral), null, V(1)}},
        {"Null where Null is allowed", {V(9), V(QStringLiteral("")), null, null, null, V(0)}},
        {"a key met twice", {V(1), V(QStringLiteral("CD")), V(QStringLiteral("n")), V(QStringLiteral("m")), null, V(2)}},
        {"two rules broken", {V(10), null, V(QString()), V(QString()), null, null}},
    };
    const QStringList cols = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name"),
                              QStringLiteral("M"), QStringLiteral("Tag"), QStringLiteral("N")};
    // What the table's checked insert does with a row: 0, or the error and its message.
    auto byTheTable = [&](const QStringList& names, const std::vector<V>& row) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        std::pair<long, QString> out{0, {}};
        db->BeginTrans();
        try {
            Statement st(db->checkedHandle(), QStringLiteral("INSERT OR FAIL INTO \"Ruled\" (%1) VALUES (%2)")
                                                  .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            for (std::size_t i = 0; i < row.size(); ++i) st.Bind(static_cast<int>(i) + 1, row[i]);
            st.Step();
        } catch (const vb::Error& e) {
            out = {e.Number(), e.Description()};
        }
        db->Rollback();
        return out;
    };
    auto byTheInserter = [&](TableInserter& ins, const std::vector<V>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) ins.Set(static_cast<int>(i), row[i]);
        try {
            ins.Insert();
        } catch (const vb::Error& e) {
            return std::pair<long, QString>{e.Number(), e.Description()};
        }
        return std::pair<long, QString>{0, {}};
    };
    // Each case after the rows that pass (the values bound before it differ
    // from case to case), in one inserter while it takes them.
    long refusals = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        const auto expected = byTheTable(cols, cases[k].row);
        if (expected.first != 0) ++refusals;
        TableInserter ins(db, QStringLiteral("Ruled"), cols);
        for (std::size_t j = 0; j < k; ++j)
            if (byTheTable(cols, cases[j].row).first == 0 && cases[j].row[0] != cases[k].row[0]) {
                std::vector<V> row = cases[j].row;
                row[0] = V(static_cast<std::int32_t>(100 + j));
                EXPECT_EQ(byTheInserter(ins, row).first, 0);
            }
        EXPECT_EQ(byTheInserter(ins, cases[k].row), expected);
        if (expected.first == 0) ins.Commit();
    }
    EXPECT_EQ(refusals, 7);
    EXPECT_EQ(Count(QStringLiteral("Ruled")), 4);
    EXPECT_EQ(Shown(QStringLiteral("Ruled")).size(), 4);

    // Fields left to their defaults: a required one without a default
    // refuses every row, one whose default is a zero-length text where none
    // is allowed too; with the default allowed, rows go in.
    const QStringList without = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("M")};
    const std::vector<V> row = {V(20), V(QStringLiteral("AB")), V(QStringLiteral("n")), V(QStringLiteral("m"))};
    {
        const auto expected = byTheTable(without, row);
        EXPECT_EQ(expected.first, 3314);
        TableInserter ins(db, QStringLiteral("Ruled"), without);
        EXPECT_EQ(byTheInserter(ins, row), expected);
    }
    db->TableDefs(QStringLiteral("Ruled"))->Fields("Note").SetAllowZeroLength(false);
    const QStringList withN = without + QStringList{QStringLiteral("N")};
    std::vector<V> rowN = row;
    rowN.push_back(V(5));
    {
        const auto expected = byTheTable(withN, rowN);
        EXPECT_EQ(expected.first, 3315);
        TableInserter ins(db, QStringLiteral("Ruled"), withN);
        EXPECT_EQ(byTheInserter(ins, rowN), expected);
    }
    db->TableDefs(QStringLiteral("Ruled"))->Fields("Note").SetAllowZeroLength(true);
    {
        TableInserter ins(db, QStringLiteral("Ruled"), withN);
        EXPECT_EQ(byTheInserter(ins, rowN).first, 0);
        ins.Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("Ruled")), 5);
}

// Counter numbers go on as the data set's record of each table's highest
// number says, whatever has changed that record between two rows of one
// inserter: two tables' inserters in turn, the last rows deleted (the next
// number still above them), a table's record removed (numbers from the rows
// left), the records written again in another order, and a nested
// transaction undone after it made a table's first record.
TEST_F(DbInserter, CounterNumbersFollowTheRecordOfTheHighestNumber)
{
    auto seq = [&](const QString& table) {
        Statement st(db->handle(), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(table));
        return st.Step() ? st.ColumnInt(0) : std::int64_t(-1);
    };
    auto raw = [&](const QString& sql) { ExecSql(db->handle(), sql); };
    db->BeginTrans();
    TableInserter herds(db, QStringLiteral("Herd"), {QStringLiteral("HerdName")});
    TableInserter animals(db, QStringLiteral("Animal"), {QStringLiteral("Tag")});
    std::vector<std::int64_t> ids;
    auto add = [&](TableInserter& ins, int n) {
        for (int i = 0; i < n; ++i) {
            ins.Set(0, vb::Variant(QStringLiteral("X%1").arg(i)));
            ins.Insert();
            ids.push_back(ins.LastRowId());
        }
    };
    add(herds, 2);     // 3, 4 (the fixture's herds are 1 and 2)
    add(animals, 2);   // 5, 6
    add(herds, 1);     // 5
    raw(QStringLiteral("DELETE FROM Animal WHERE AnID >= 5"));
    add(animals, 1);   // 7: above the rows deleted
    raw(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Animal'"));
    add(animals, 1);   // 8: from the rows left, the record made again
    EXPECT_EQ(seq(QStringLiteral("Animal")), 8);
    // The records written again, each table's row now where the other's was.
    raw(QStringLiteral("CREATE TEMP TABLE KeptSeq AS SELECT name, seq FROM sqlite_sequence"));
    raw(QStringLiteral("DELETE FROM sqlite_sequence"));
    raw(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT name, seq + 10 FROM KeptSeq ORDER BY name"));
    add(herds, 1);     // 16
    add(animals, 1);   // 19
    herds.Commit();
    animals.Commit();
    db->CommitTrans();
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 4, 5, 6, 5, 7, 8, 16, 19}));
    EXPECT_EQ(seq(QStringLiteral("Herd")), 16);
    EXPECT_EQ(seq(QStringLiteral("Animal")), 19);

    // A table's first record made inside a transaction undone.
    db->Execute(QStringLiteral("CREATE TABLE Tally (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, N LONG)"), dbFailOnError);
    db->BeginTrans();
    {
        TableInserter tally(db, QStringLiteral("Tally"), {QStringLiteral("N")});
        tally.Set(0, vb::Variant(std::int32_t(1)));
        tally.Insert();
        tally.Rollback();
    }
    EXPECT_EQ(seq(QStringLiteral("Tally")), -1);
    TableInserter tally(db, QStringLiteral("Tally"), {QStringLiteral("N")});
    for (int i = 0; i < 3; ++i) {
        tally.Set(0, vb::Variant(std::int32_t(i)));
        tally.Insert();
    }
    EXPECT_EQ(tally.LastRowId(), 3);
    tally.Commit();
    db->CommitTrans();
    EXPECT_EQ(seq(QStringLiteral("Tally")), 3);
    EXPECT_EQ(seq(QStringLiteral("Herd")), 16);
}

// Rows held and written several to a statement are stored as rows written
// one by one are: the same values, numbers and counter, the last rows
// written at the commit.  A read of the table sees them all (the engine
// writes them first), and a refused row (one the inserter vouches for and the
// table's index refuses, one it does not vouch for, written alone after the
// rows before it) raises what it raises written alone, leaves the table as it
// was and finishes the inserter.
TEST_F(DbInserter, RowsHeldAreStoredAsRowsWrittenOneByOne)
{
    db->Execute(QStringLiteral("CREATE TABLE Held (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Code TEXT(4) NOT NULL, "
                               "Name TEXT(6) NOT NULL, N LONG NOT NULL, F SINGLE NOT NULL, W DATETIME NOT NULL, "
                               "Tag TEXT(3), Note TEXT(5) DEFAULT \"-\")"),
                dbFailOnError);
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX ByCode ON Held (Code)"), dbFailOnError);
    db->TableDefs(QStringLiteral("Held"))->Fields("Name").SetAllowZeroLength(false);
    using V = vb::Variant;
    const QStringList cols = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("N"),
                              QStringLiteral("F"),    QStringLiteral("W"),    QStringLiteral("Tag")};
    // Rows of values that repeat and change, another kind converted, Null
    // where allowed, a column left unset.
    std::vector<std::vector<V>> rows;
    for (int i = 0; i < 11; ++i) {
        std::vector<V> row = {V(QStringLiteral("C%1").arg(i)), V(QStringLiteral("name")), V(std::int32_t(i / 3)),
                              V(float(i) / 4.0f), V(vb::Date(45000.0 + i / 2)), V(QStringLiteral("t"))};
        if (i == 2) row[2] = V(QStringLiteral("12"));
        if (i == 4) row[5] = V::Null();
        if (i == 5) row[5] = V();
        rows.push_back(std::move(row));
    }
    const auto write = [&](TableInserter& ins, const std::vector<V>& row) {
        for (std::size_t c = 0; c < row.size(); ++c)
            if (!row[c].IsEmpty()) ins.Set(static_cast<int>(c), row[c]);
        ins.Insert();
    };
    const auto restart = [&] {
        db->Execute(QStringLiteral("DELETE FROM Held"), dbFailOnError);
        ExecSql(db->handle(), QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Held'"));
        ExecSql(db->handle(), QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Held', 40)"));
    };
    restart();
    {
        TableInserter ins(db, QStringLiteral("Held"), cols);
        for (const auto& row : rows) write(ins, row);
        ins.Commit();
    }
    const QStringList oneByOne = Shown(QStringLiteral("Held"));
    ASSERT_EQ(oneByOne.size(), 11);
    for (int together : {2, 4, 11, 16}) {
        SCOPED_TRACE(together);
        restart();
        TableInserter ins(db, QStringLiteral("Held"), cols);
        ins.HoldRows(together);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            write(ins, rows[r]);
            // A read sees the rows given so far.
            if (r == 0 || r == 6) EXPECT_EQ(Count(QStringLiteral("Held")), long(r) + 1);
        }
        EXPECT_EQ(ins.Count(), 11);
        ins.Commit();
        EXPECT_EQ(Shown(QStringLiteral("Held")), oneByOne);
    }
    // Flush writes the rows held.
    restart();
    {
        TableInserter ins(db, QStringLiteral("Held"), cols);
        ins.HoldRows(8);
        for (std::size_t r = 0; r < 3; ++r) write(ins, rows[r]);
        ins.Flush();
        EXPECT_EQ(ins.LastRowId(), 43);
        EXPECT_EQ(Count(QStringLiteral("Held")), 3);
        for (std::size_t r = 3; r < rows.size(); ++r) write(ins, rows[r]);
        ins.Commit();
    }
    EXPECT_EQ(Shown(QStringLiteral("Held")), oneByOne);

    // A refused row among rows held: the error of the row written alone,
    // raised where it is written (a filled statement, the commit, or the row
    // itself when written alone).
    restart();
    std::vector<V> again = rows[1];
    const auto refusal = [&](int together, std::size_t rowsGiven) {
        TableInserter ins(db, QStringLiteral("Held"), cols);
        ins.HoldRows(together);
        std::pair<long, QString> out{0, {}};
        try {
            write(ins, rows[0]);
            write(ins, again);
            for (std::size_t r = 2; r < rowsGiven; ++r) write(ins, rows[r]);
            ins.Commit();
        } catch (const vb::Error& e) {
            out = {e.Number(), e.Description()};
        }
        EXPECT_EQ(Count(QStringLiteral("Held")), 0);
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(ErrorOf([&] { ins.Insert(); }), 3420);
        return out;
    };
    struct Refused {
        const char* what;
        int field;
        V value;
        long error;
    };
    const Refused refused[] = {
        {"a key met twice", 0, V(QStringLiteral("C0")), 3022},
        {"a zero character first", 1, V(QString(QChar(0)) + QStringLiteral("ab")), 3315},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        again = rows[1];
        again[std::size_t(c.field)] = c.value;
        const auto alone = refusal(1, 2);
        EXPECT_EQ(alone.first, c.error);
        EXPECT_EQ(refusal(4, 3), alone);   // at the commit
        EXPECT_EQ(refusal(4, 6), alone);   // when four fill the statement
    }
}

// Rows held are written by the engine before any statement that needs them:
// a read of the table, of its counter or of its write count, another
// statement writing it, a trigger's insert into it, a savepoint; not before
// a statement on other tables alone.  The statement about to run keeps the
// connection's last row number and count of changes.  A row refused so fails
// the statement about to run with the error the row raises written alone,
// undoes the inserter's rows and is raised again by its next call.  A second
// inserter of the table writes each row as given, after the rows held.
TEST_F(DbInserter, RowsHeldAreWrittenBeforeAnythingNeedsThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Held (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Code TEXT(4) NOT NULL, "
                               "A LONG NOT NULL, B LONG NOT NULL, C LONG NOT NULL, D LONG NOT NULL, E LONG NOT NULL, "
                               "F LONG NOT NULL, G LONG NOT NULL)"),
                dbFailOnError);
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX ByCode ON Held (Code)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Other (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(4))"),
                dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Fed (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(4))"),
                dbFailOnError);
    ExecSql(db->handle(), QStringLiteral("CREATE TRIGGER FedHeld AFTER INSERT ON Fed BEGIN "
                                         "INSERT INTO Held (Code, A, B, C, D, E, F, G) VALUES (NEW.Tag, 0, 0, 0, 0, 0, 0, 0); END"));
    const QStringList cols = {QStringLiteral("Code"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                              QStringLiteral("D"),    QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};
    int next = 0;
    const auto write = [&](TableInserter& ins, const QString& code) {
        ins.Set(0, vb::Variant(code));
        for (int c = 1; c < cols.size(); ++c) ins.Set(c, vb::Variant(std::int32_t(next)));
        ++next;
        ins.Insert();
    };
    sqlite3* h = db->handle();
    const auto changes = [&] { return sqlite3_total_changes64(h); };
    const auto seq = [&] {
        Statement st(h, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Held'"));
        return st.Step() ? st.ColumnInt(0) : std::int64_t(-1);
    };
    const auto code = [](int i) { return QStringLiteral("K%1").arg(i); };
    db->BeginTrans();
    {
        TableInserter ins(db, QStringLiteral("Held"), cols);
        ins.HoldRows(8);
        const Database::TableWriteCount before = db->TableWrites(QStringLiteral("Held"));
        write(ins, code(0));
        write(ins, code(1));
        // Statements on other tables alone leave the rows held.
        const auto held = changes();
        ExecSql(h, QStringLiteral("INSERT INTO Other (Tag) VALUES ('o')"));
        const std::int64_t otherId = sqlite3_last_insert_rowid(h);
        EXPECT_EQ(Count(QStringLiteral("Other")), 1);
        EXPECT_EQ(changes(), held + 1);
        // A read of the table: written first, the last row number and count
        // of changes left as the insert before left them.
        EXPECT_EQ(Count(QStringLiteral("Held")), 2);
        EXPECT_EQ(changes(), held + 3);
        EXPECT_EQ(sqlite3_last_insert_rowid(h), otherId);
        EXPECT_EQ(sqlite3_changes64(h), 1);
        // Its counter, its write count.
        write(ins, code(2));
        EXPECT_EQ(seq(), 3);
        write(ins, code(3));
        EXPECT_FALSE(db->TableWrites(QStringLiteral("Held")).Same(before));
        EXPECT_EQ(Count(QStringLiteral("Other")), 1);
        EXPECT_EQ(changes(), held + 5);
        // Another statement writing it, a trigger's insert into it.
        write(ins, code(4));
        db->Execute(QStringLiteral("INSERT INTO Held (Code, A, B, C, D, E, F, G) VALUES ('X', 1, 1, 1, 1, 1, 1, 1)"),
                    dbFailOnError);
        write(ins, code(5));
        db->Execute(QStringLiteral("INSERT INTO Fed (Tag) VALUES ('Y')"), dbFailOnError);
        // A savepoint, and a second inserter of the table.
        write(ins, code(6));
        db->BeginTrans();
        EXPECT_EQ(Count(QStringLiteral("Held")), 9);
        db->CommitTrans();
        write(ins, code(7));
        {
            TableInserter second(db, QStringLiteral("Held"), cols);
            second.HoldRows(8);
            write(second, code(8));
            write(second, code(9));
            second.Commit();
        }
        write(ins, code(10));
        ins.Commit();
    }
    db->CommitTrans();
    QStringList order;
    for (const auto& row : Rows(QStringLiteral("Held"))) order << row[0].ToString() + QLatin1Char(':') + row[1].ToString();
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("1:K0 2:K1 3:K2 4:K3 5:K4 6:X 7:K5 8:Y 9:K6 10:K7 11:K8 12:K9 13:K10"));
    EXPECT_EQ(seq(), 13);

    // A key met twice among the rows held, written before a read.
    std::pair<long, QString> alone{0, {}};
    try {
        TableInserter one(db, QStringLiteral("Held"), cols);
        write(one, code(0));
    } catch (const vb::Error& e) {
        alone = {e.Number(), e.Description()};
    }
    EXPECT_EQ(alone.first, 3022);
    {
        TableInserter ins(db, QStringLiteral("Held"), cols);
        ins.HoldRows(8);
        write(ins, QStringLiteral("N1"));
        write(ins, code(3));
        std::pair<long, QString> read{0, {}};
        try {
            Count(QStringLiteral("Held"));
        } catch (const vb::Error& e) {
            read = {e.Number(), e.Description()};
        }
        EXPECT_EQ(read.first, alone.first);
        EXPECT_EQ(read.second, alone.second);
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(Count(QStringLiteral("Held")), 13);
        EXPECT_EQ(ErrorOf([&] { write(ins, code(20)); }), 3022);
    }
}

// Numbers written into fields of every numeric kind, whole or not, -0, past
// the whole numbers' range, and into a text field, one by one and held, are
// stored as a recordset's added rows store them: the same value and the
// same storage kind in the file.
TEST_F(DbInserter, NumbersAreStoredOfTheKindARecordsetStoresThem)
{
    const QString fields = QStringLiteral(
        "(ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, D DOUBLE NOT NULL, S SINGLE NOT NULL, W DATETIME NOT NULL, "
        "C CURRENCY NOT NULL, L LONG NOT NULL, T TEXT(30) NOT NULL, A LONG NOT NULL, B LONG NOT NULL, E LONG NOT NULL)");
    for (const char* t : {"ByRecordset", "ByInserter", "ByHeld"})
        db->Execute(QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(t), fields), dbFailOnError);
    const QStringList cols = {QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("W"), QStringLiteral("C"),
                              QStringLiteral("L"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("E")};
    using V = vb::Variant;
    const double values[] = {3.0, -0.0, 2.5, -7.0, 4294967296.0, 1e300, 9.3e18, -9.3e18, 45123.0, 45123.75};
    std::vector<std::vector<V>> rows;
    for (double d : values)
        rows.push_back({V(d), V(float(d < 1e30 && d > -1e30 ? d : 1.0)), V(vb::Date(d > 0 && d < 2e6 ? d : 1.0)),
                        V(vb::Currency::FromDouble(d > -1e14 && d < 1e14 ? d : 0.5)), V(std::int32_t(7)), V(d),
                        V(std::int32_t(1)), V(std::int32_t(2)), V(std::int32_t(3))});
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ByRecordset"), dbOpenDynaset);
        for (const auto& row : rows) {
            rs->AddNew();
            for (int c = 0; c < cols.size(); ++c) rs->Fields(cols[c]).SetValue(row[std::size_t(c)]);
            rs->Update();
        }
    }
    for (const char* t : {"ByInserter", "ByHeld"}) {
        TableInserter ins(db, QLatin1String(t), cols);
        if (QLatin1String(t) == QLatin1String("ByHeld")) ins.HoldRows(4);
        for (const auto& row : rows) {
            for (int c = 0; c < cols.size(); ++c) ins.Set(c, row[std::size_t(c)]);
            ins.Insert();
        }
        ins.Commit();
    }
    const auto stored = [&](const char* table) {
        QStringList out;
        Statement st(db->handle(), QStringLiteral("SELECT typeof(D) || quote(D), typeof(S) || quote(S), typeof(W) || quote(W), "
                                                  "typeof(C) || quote(C), typeof(T) || quote(T) FROM %1 ORDER BY ID")
                                       .arg(QLatin1String(table)));
        while (st.Step())
            for (int c = 0; c < 5; ++c) out << st.ColumnText(c);
        return out;
    };
    const QStringList expected = stored("ByRecordset");
    ASSERT_EQ(expected.size(), 50);
    EXPECT_EQ(stored("ByInserter"), expected);
    EXPECT_EQ(stored("ByHeld"), expected);
    EXPECT_EQ(Shown(QStringLiteral("ByInserter")), Shown(QStringLiteral("ByRecordset")));
}

// Inside a transaction the connection keeps a table's counter after each
// insert and writes it into sqlite_sequence before anything can see the row:
// every read of the record, every savepoint, commit and rollback finds the
// value the inserts would have written each time.  A savepoint undone takes
// its numbers back, a refused row takes none, a recordset's row between two
// inserter rows takes the next, another connection sees the committed value
// only, and the file reopened goes on from it.
TEST_F(DbInserter, KeptCountersAreWrittenBeforeAnythingReadsThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Tally (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, Tag TEXT(4) NOT NULL)"),
                dbFailOnError);
    auto seqOf = [](const DatabasePtr& on, const QString& table) {
        Statement st(on->handle(), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(table));
        return st.Step() ? st.ColumnInt(0) : std::int64_t(-1);
    };
    auto seq = [&](const QString& table) { return seqOf(db, table); };
    std::vector<std::int64_t> ids;
    auto add = [&](TableInserter& ins, const vb::Variant& tag) {
        ins.Set(0, tag);
        ins.Insert();
        ids.push_back(ins.LastRowId());
    };
    const vb::Variant tag(QStringLiteral("t"));
    db->BeginTrans();
    {
        TableInserter tally(db, QStringLiteral("Tally"), {QStringLiteral("Tag")}, TableInserter::InCallersTransaction);
        TableInserter herds(db, QStringLiteral("Herd"), {QStringLiteral("HerdName")}, TableInserter::InCallersTransaction);
        add(tally, tag);   // 1: the table's first record written by the row itself
        add(tally, tag);   // 2
        add(herds, tag);   // 3
        EXPECT_EQ(seq(QStringLiteral("Tally")), 2);
        add(tally, tag);   // 3
        // Refused rows take no number.
        EXPECT_EQ(ErrorOf([&] { add(tally, vb::Variant::Null()); }), 3314);
        add(tally, tag);   // 4
        // A savepoint undone: its numbers are taken again.
        db->BeginTrans();
        add(tally, tag);   // 5
        add(herds, tag);   // 4
        db->Rollback();
        EXPECT_EQ(seq(QStringLiteral("Tally")), 4);
        EXPECT_EQ(seq(QStringLiteral("Herd")), 3);
        add(tally, tag);   // 5
        // A savepoint kept, and a recordset's row between two of the inserter's.
        db->BeginTrans();
        add(tally, tag);   // 6
        db->CommitTrans();
        auto rs = db->OpenRecordset(QStringLiteral("Tally"), dbOpenDynaset, dbAppendOnly);
        rs->AddNew();
        rs->Fields("Tag") = tag;
        rs->Update();      // 7
        rs->Close();
        add(tally, tag);   // 8
        // Another connection sees what was committed before the transaction.
        {
            DatabasePtr other = Database::Open(path, password, true);
            EXPECT_EQ(seqOf(other, QStringLiteral("Tally")), -1);
            EXPECT_EQ(seqOf(other, QStringLiteral("Herd")), 2);
            other->Close();
        }
        tally.Commit();
        herds.Commit();
    }
    db->CommitTrans();
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 3, 4, 5, 4, 5, 6, 8}));
    {
        DatabasePtr other = Database::Open(path, password, true);
        EXPECT_EQ(seqOf(other, QStringLiteral("Tally")), 8);
        EXPECT_EQ(seqOf(other, QStringLiteral("Herd")), 3);
        other->Close();
    }
    // A whole transaction undone leaves the committed values.
    db->BeginTrans();
    {
        TableInserter tally(db, QStringLiteral("Tally"), {QStringLiteral("Tag")}, TableInserter::InCallersTransaction);
        add(tally, tag);   // 9, undone
        tally.Commit();
    }
    db->Rollback();
    EXPECT_EQ(seq(QStringLiteral("Tally")), 8);
    // And one a plain ROLLBACK ends.
    ExecSql(db->handle(), QStringLiteral("BEGIN"));
    {
        TableInserter tally(db, QStringLiteral("Tally"), {QStringLiteral("Tag")}, TableInserter::InCallersTransaction);
        add(tally, tag);   // 9, undone
        tally.Commit();
    }
    ExecSql(db->handle(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(seq(QStringLiteral("Tally")), 8);
    // The file reopened goes on from what it holds.
    db->Close();
    db = Database::Open(path, password);
    EXPECT_EQ(seq(QStringLiteral("Tally")), 8);
    {
        TableInserter tally(db, QStringLiteral("Tally"), {QStringLiteral("Tag")});
        add(tally, tag);   // 9
        tally.Commit();
    }
    EXPECT_EQ(ids.back(), 9);
    EXPECT_EQ(seq(QStringLiteral("Tally")), 9);
}

// A table whose counter is numbered by the engine's trigger (it is not the
// table's key) takes the inserter's rows as the checked insert does: a row
// giving its counter written as given (nothing fires, so the rules are the
// inserter's test), a row leaving it Null numbered by the trigger, and each
// refusal with the table's error and message, the rows around it kept.
TEST_F(DbInserter, ACounterNumberedByItsTriggerIsWrittenOrNumberedAsTheTableDoes)
{
    db->Execute(QStringLiteral("CREATE TABLE Moves (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, GID COUNTER, A LONG NOT NULL, "
                               "B LONG NOT NULL, C LONG NOT NULL, D LONG NOT NULL, E LONG NOT NULL, F LONG NOT NULL, "
                               "G LONG NOT NULL, Note TEXT(5) NOT NULL)"),
                dbFailOnError);
    using V = vb::Variant;
    const QStringList cols = {QStringLiteral("ID"), QStringLiteral("GID"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("C"),   QStringLiteral("D"),   QStringLiteral("E"), QStringLiteral("F"),
                              QStringLiteral("G"),   QStringLiteral("Note")};
    auto row = [](int mid, const V& gid, const V& a, const V& note) {
        return std::vector<V>{V(mid), gid, a, V(2), V(3), V(4), V(5), V(6), V(7), note};
    };
    const V null = V::Null(), note(QStringLiteral("ok"));
    struct Case {
        const char* what;
        std::vector<V> row;
        long error;
    };
    const std::vector<Case> cases = {
        {"the counter given", row(1, V(40), V(1), note), 0},
        {"the counter given again", row(2, V(41), V(1), note), 0},
        {"the counter left Null", row(3, null, V(1), note), 0},
        {"a required field Null", row(4, V(50), null, note), 3314},
        {"a key met twice", row(1, V(52), V(1), note), 3022},
        {"the counter given after a refusal", row(6, V(60), V(1), note), 0},
    };
    // What the table's own insert makes of each case, one by one.
    std::vector<std::pair<long, QString>> expected;
    QStringList expectedRows;
    db->BeginTrans();
    for (const Case& c : cases) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        try {
            Statement st(db->checkedHandle(), QStringLiteral("INSERT OR FAIL INTO \"Moves\" (%1) VALUES (%2)")
                                                  .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            for (std::size_t i = 0; i < c.row.size(); ++i) st.Bind(static_cast<int>(i) + 1, c.row[i]);
            st.Step();
            expected.emplace_back(0, QString());
        } catch (const vb::Error& e) {
            expected.emplace_back(e.Number(), e.Description());
        }
    }
    expectedRows = Shown(QStringLiteral("Moves"));
    db->Rollback();
    std::vector<std::pair<long, QString>> got;
    {
        TableInserter ins(db, QStringLiteral("Moves"), cols, TableInserter::InCallersTransaction);
        for (const Case& c : cases) {
            try {
                for (std::size_t i = 0; i < c.row.size(); ++i) ins.Set(static_cast<int>(i), c.row[i]);
                ins.Insert();
                got.emplace_back(0, QString());
            } catch (const vb::Error& e) {
                got.emplace_back(e.Number(), e.Description());
            }
        }
        ins.Commit();
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Shown(QStringLiteral("Moves")), expectedRows);
    EXPECT_EQ(expectedRows.size(), 4);
}

// A table that is a relation's child, of many rules: each row is written or
// refused as the table's own insert does it, a parent not there (the
// relation's check) included, with the same error and message; in the
// caller's transaction the refused row alone is left out, in the inserter's
// own every row goes with it.
TEST_F(DbInserter, AChildsRowsAreRefusedAsTheTableRefusesThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Extra (ID LONG CONSTRAINT PrimaryKey PRIMARY KEY, HerdID LONG NOT NULL, "
                               "A LONG NOT NULL, B LONG NOT NULL, C LONG NOT NULL, D LONG NOT NULL, E LONG NOT NULL, "
                               "F LONG NOT NULL, Note TEXT(5) NOT NULL)"),
                dbFailOnError);
    auto rel = db->CreateRelation(QStringLiteral("HerdExtra"), QStringLiteral("Herd"), QStringLiteral("Extra"),
                                  dbRelationDeleteCascade);
    auto rf = rel->CreateField(QStringLiteral("HerdID"));
    rf->SetForeignName(QStringLiteral("HerdID"));
    rel->Fields().Append(rf);
    db->Relations().Append(rel);
    using V = vb::Variant;
    const QStringList cols = {QStringLiteral("ID"), QStringLiteral("HerdID"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("C"),  QStringLiteral("D"),      QStringLiteral("E"), QStringLiteral("F"),
                              QStringLiteral("Note")};
    auto row = [](int id, const V& herd, const V& a, const V& note) {
        return std::vector<V>{V(id), herd, a, V(2), V(3), V(4), V(5), V(6), note};
    };
    const V null = V::Null(), note(QStringLiteral("ok"));
    struct Case {
        const char* what;
        std::vector<V> row;
        long error;
    };
    const std::vector<Case> cases = {
        {"a parent there", row(1, V(1), V(1), note), 0},
        {"another parent", row(2, V(2), V(1), note), 0},
        {"no such parent", row(3, V(9), V(1), note), 3201},
        {"a required field Null", row(4, V(1), null, note), 3314},
        {"no parent and a field Null", row(5, V(9), null, note), 3201},
        {"the parent Null", row(6, null, V(1), note), 3314},
        {"a key met twice", row(1, V(2), V(1), note), 3022},
        {"a text too long for the table", row(7, V(1), V(1), V(QStringLiteral("toolong"))), 3163},
        {"a parent after the refusals", row(8, V(1), V(1), note), 0},
    };
    // What the table's own insert makes of each case, one by one.
    std::vector<std::pair<long, QString>> expected;
    QStringList expectedRows;
    db->BeginTrans();
    for (const Case& c : cases) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        try {
            auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Extra WHERE False"), dbOpenDynaset);
            rs->AddNew();
            for (std::size_t i = 0; i < c.row.size(); ++i) rs->Fields(cols[static_cast<int>(i)]).SetValue(c.row[i]);
            rs->Update();
            expected.emplace_back(0, QString());
        } catch (const vb::Error& e) {
            expected.emplace_back(e.Number(), e.Description());
        }
    }
    expectedRows = Shown(QStringLiteral("Extra"));
    db->Rollback();
    ASSERT_EQ(expectedRows.size(), 3);
    for (std::size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(expected[k].first, cases[k].error) << cases[k].what;

    auto give = [&](TableInserter& ins, const Case& c) {
        try {
            for (std::size_t i = 0; i < c.row.size(); ++i) ins.Set(static_cast<int>(i), c.row[i]);
            ins.Insert();
            return std::pair<long, QString>{0, QString()};
        } catch (const vb::Error& e) {
            return std::pair<long, QString>{e.Number(), e.Description()};
        }
    };
    std::vector<std::pair<long, QString>> got;
    db->BeginTrans();
    {
        TableInserter ins(db, QStringLiteral("Extra"), cols, TableInserter::InCallersTransaction);
        for (const Case& c : cases) got.push_back(give(ins, c));
        ins.Commit();
    }
    db->CommitTrans();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Shown(QStringLiteral("Extra")), expectedRows);

    // The inserter's own transaction: a refusal undoes the rows before it.
    db->Execute(QStringLiteral("DELETE * FROM Extra"), dbFailOnError);
    for (std::size_t k = 2; k < cases.size(); ++k) {
        if (cases[k].error == 0 || cases[k].error == 3163) continue;   // a value refused by its field alone
        SCOPED_TRACE(cases[k].what);
        TableInserter ins(db, QStringLiteral("Extra"), cols);
        ins.HoldRows(8);
        EXPECT_EQ(give(ins, cases[0]).first, 0);
        EXPECT_EQ(give(ins, cases[1]).first, 0);
        EXPECT_EQ(give(ins, cases[k]), expected[k]);
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(Count(QStringLiteral("Extra")), 0);
    }
    // Rows written go with their parent.
    {
        TableInserter ins(db, QStringLiteral("Extra"), cols);
        EXPECT_EQ(give(ins, cases[0]).first, 0);
        EXPECT_EQ(give(ins, cases[1]).first, 0);
        ins.Commit();
    }
    db->Execute(QStringLiteral("DELETE * FROM Herd WHERE HerdID = 1"), dbFailOnError);
    EXPECT_EQ(Count(QStringLiteral("Extra")), 1);
}

} // namespace db_inserter_tests
