// Rows written through the table inserter: stored as a recordset's added rows
// are, written together or not at all.
#include "JetFixture.h"
#include "platform/jet/TableInserter.h"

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

} // namespace db_inserter_tests
