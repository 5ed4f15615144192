// Recordsets: navigation, counts, bookmarks, Find*, Filter/Sort, dynasets over joins.
#include "JetFixture.h"
#include "platform/jet/TableInserter.h"
#include "platform/jet/detail/Storage.h"

#include <sqlite3.h>

#include <cstring>

namespace db_recordset_tests {

using namespace jet;
using jettest::ErrorOf;

class DbRecordset : public jettest::JetFixture {};

TEST_F(DbRecordset, NavigationCountsAndPositions)
{
    auto snap = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal ORDER BY Tag"), dbOpenSnapshot);
    EXPECT_EQ(snap->RecordCount(), 4);
    auto dyn = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal ORDER BY Tag"), dbOpenDynaset);
    EXPECT_EQ(dyn->RecordCount(), 1);          // rows visited so far
    dyn->MoveNext();
    EXPECT_EQ(dyn->RecordCount(), 2);
    EXPECT_EQ(dyn->AbsolutePosition(), 1);
    dyn->MoveLast();
    EXPECT_EQ(dyn->RecordCount(), 4);
    EXPECT_EQ(dyn->Fields(0L).Value().ToString(), QStringLiteral("UK201"));
    dyn->MoveNext();
    EXPECT_TRUE(dyn->EOF_());
    EXPECT_EQ(ErrorOf([&] { dyn->MoveNext(); }), 3021);
    EXPECT_EQ(ErrorOf([&] { dyn->Fields(0L).Value(); }), 3021);
    dyn->MoveFirst();
    dyn->MovePrevious();
    EXPECT_TRUE(dyn->BOF_());
    dyn->MoveFirst();
    dyn->Move(2);
    EXPECT_EQ(dyn->Fields("Tag").Value().ToString(), QStringLiteral("UK200"));
    EXPECT_EQ(dyn->AbsolutePosition(), 2);

    auto empty = db->OpenRecordset(QStringLiteral("SELECT * FROM Animal WHERE Tag = 'none'"), dbOpenSnapshot);
    EXPECT_TRUE(empty->EOF_() && empty->BOF_());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(ErrorOf([&] { empty->MoveFirst(); }), 3021);
}

TEST_F(DbRecordset, FindBookmarksFilterAndSort)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT AnID, HerdID, Tag, Milk FROM Animal ORDER BY AnID"), dbOpenDynaset);
    rs->FindFirst(QStringLiteral("HerdID = 2"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK200"));
    const vb::Variant mark = rs->Bookmark();
    rs->FindNext(QStringLiteral("HerdID = 2"));
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK201"));
    rs->FindNext(QStringLiteral("HerdID = 2"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK201"));   // stays where it was
    rs->FindLast(QStringLiteral("Tag Like 'uk1*'"));
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK101"));
    rs->FindPrevious(QStringLiteral("Milk > 10"));
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK100"));
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK200"));
    EXPECT_EQ(ErrorOf([&] { rs->SetBookmark(vb::Variant(99)); }), 3159);

    rs->SetFilter(QStringLiteral("HerdID = 1"));
    rs->SetSort(QStringLiteral("Tag DESC"));
    auto filtered = rs->OpenRecordset();
    EXPECT_EQ(filtered->Fields("Tag").Value().ToString(), QStringLiteral("UK101"));
    filtered->MoveLast();
    EXPECT_EQ(filtered->RecordCount(), 2);

    auto clone = rs->Clone();
    clone->SetBookmark(mark);
    EXPECT_EQ(clone->Fields("Tag").Value().ToString(), QStringLiteral("UK200"));
}

// A sorted copy: keys of numbers and dates alone, and keys with a Null or a
// text among them, in the same order; rows alike in every key keep theirs.
TEST_F(DbRecordset, SortedCopiesOrderNumbersDatesNullsAndTiesAlike)
{
    const struct {
        const char* sort;
        const char* tags;
    } cases[] = {
        {"HerdID", "UK100 UK101 UK200 UK201"},
        {"HerdID DESC", "UK200 UK201 UK100 UK101"},
        {"HerdID, DOB DESC", "UK101 UK100 UK201 UK200"},
        {"DOB", "UK200 UK100 UK101 UK201"},
        {"Milk", "UK201 UK101 UK100 UK200"},
        {"HerdID DESC, Milk DESC", "UK200 UK201 UK100 UK101"},
        {"Region, DOB", "UK100 UK101 UK200 UK201"},
    };
    for (const auto& c : cases) {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT Animal.*, Herd.Region FROM Animal INNER JOIN Herd ON Animal.HerdID = Herd.HerdID "
                           "ORDER BY AnID"),
            dbOpenSnapshot);
        rs->SetSort(QString::fromLatin1(c.sort));
        auto sorted = rs->OpenRecordset(dbOpenSnapshot);
        QStringList tags;
        for (; !sorted->EOF_(); sorted->MoveNext()) tags << sorted->Fields("Tag").Value().ToString();
        EXPECT_EQ(tags.join(QLatin1Char(' ')), QLatin1String(c.tags)) << c.sort;
    }
}

// Sorted copies on many rows of whole numbers (negative ones, large ones,
// days, with many ties) and of fractions come in the order a stable sort on
// the values gives, ascending and descending.
TEST_F(DbRecordset, SortedCopiesOfManyRowsKeepTheStableOrder)
{
    db->Execute(QStringLiteral("CREATE TABLE Many (ID LONG, A LONG, B DOUBLE, W DATETIME, F DOUBLE)"), dbFailOnError);
    db->BeginTrans();
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t m) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % m;
    };
    for (int i = 0; i < 600; ++i)
        db->Execute(QStringLiteral("INSERT INTO Many VALUES (%1, %2, %3, %4, %5)")
                        .arg(i)
                        .arg(static_cast<int>(next(41)) - 20)
                        .arg(QString::number(static_cast<double>(next(5)) * 1e12 - 2e12, 'f', 0))
                        .arg(40000 + static_cast<int>(next(30)))
                        .arg(static_cast<double>(next(7)) / 4.0),
                    dbFailOnError);
    db->CommitTrans();
    for (const char* sort : {"A", "A DESC, W", "B, A DESC", "W DESC, B, A", "A, F", "F DESC"}) {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Many ORDER BY ID"), dbOpenSnapshot);
        std::vector<std::pair<QString, bool>> keys;
        for (QString part : QString::fromLatin1(sort).split(QLatin1Char(','))) {
            part = part.trimmed();
            const bool desc = part.endsWith(QLatin1String(" DESC"));
            keys.emplace_back(desc ? part.chopped(5) : part, desc);
        }
        std::vector<std::pair<std::vector<double>, long>> rows;
        for (; !rs->EOF_(); rs->MoveNext()) {
            std::vector<double> values;
            for (const auto& k : keys) values.push_back(vb::CDbl(rs->Fields(k.first).Value()));
            rows.emplace_back(values, vb::CLng(rs->Fields("ID").Value()));
        }
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& x, const auto& y) {
            for (std::size_t k = 0; k < keys.size(); ++k)
                if (x.first[k] != y.first[k]) return keys[k].second ? x.first[k] > y.first[k] : x.first[k] < y.first[k];
            return false;
        });
        rs->SetSort(QString::fromLatin1(sort));
        auto sorted = rs->OpenRecordset(dbOpenSnapshot);
        std::vector<long> got, expected;
        for (; !sorted->EOF_(); sorted->MoveNext()) got.push_back(vb::CLng(sorted->Fields("ID").Value()));
        for (const auto& r : rows) expected.push_back(r.second);
        EXPECT_EQ(got, expected) << sort;
    }
}

// A field's number read without a Variant is the Double its Value() gives,
// for every numeric and date type, whole and fractional, stored as SQLite
// keeps it (small and large whole numbers, reals, floats); Null, texts,
// yes/no, currency and a row being edited are left to Value().
TEST_F(DbRecordset, NumberValueIsTheDoubleOfValueOrNothing)
{
    db->Execute(QStringLiteral("CREATE TABLE Nums (ID LONG, Y BYTE, I SHORT, L LONG, S SINGLE, D DOUBLE, W DATETIME, "
                               "B YESNO, C CURRENCY, T TEXT(9))"),
                dbFailOnError);
    for (const char* values : {"1, 200, -300, 70000, 1.1, -0.1, #2023-05-12 18:00#, True, 12.3456, '7'",
                               "2, 0, 5, -2147483648, 3, 1E+300, #2023-05-12#, False, 1, 'x'",
                               "3, 255, 32767, 2147483647, 0.5, 0.1, #1899-12-30#, True, 0, ''",
                               "4, Null, Null, Null, Null, Null, Null, Null, Null, Null"})
        db->Execute(QStringLiteral("INSERT INTO Nums VALUES (") + QLatin1String(values) + QStringLiteral(")"),
                    dbFailOnError);
    const QStringList numeric = {QStringLiteral("Y"), QStringLiteral("I"), QStringLiteral("L"), QStringLiteral("S"),
                                 QStringLiteral("D"), QStringLiteral("W")};
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Nums ORDER BY ID"), dbOpenDynaset);
    int read = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        for (long i = 0; i < rs->Fields().Count(); ++i) {
            Field& f = rs->Fields(i);
            const vb::Variant v = f.Value();
            double n = -12345;
            const bool got = f.NumberValue(n);
            if (v.IsNull() || !numeric.contains(f.Name())) {
                EXPECT_FALSE(got && f.Name() != QLatin1String("ID")) << f.Name().toStdString();
                if (!got) EXPECT_EQ(n, -12345);
                continue;
            }
            ASSERT_TRUE(got) << f.Name().toStdString();
            EXPECT_EQ(n, v.ToDouble()) << f.Name().toStdString();
            ++read;
        }
    }
    EXPECT_EQ(read, 18);
    // A row being edited is read through Value().
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("L") = vb::Variant(5);
    double n = 0;
    EXPECT_FALSE(rs->Fields("L").NumberValue(n));
    rs->CancelUpdate();
    EXPECT_TRUE(rs->Fields("L").NumberValue(n));
    EXPECT_EQ(n, 70000);
    rs->Close();
    EXPECT_FALSE(rs->Fields("L").NumberValue(n));
}

TEST_F(DbRecordset, EditAddDeleteAndRequery)
{
    auto rs = db->OpenRecordset(QStringLiteral("Animal"), dbOpenTable);
    rs->FindFirst(QStringLiteral("Tag = 'UK101'"));
    rs->Edit();
    rs->Fields("Milk") = vb::Variant(9.5);
    rs->Update();
    EXPECT_DOUBLE_EQ(vb::CDbl(rs->Fields("Milk").Value()), 9.5);
    rs->AddNew();
    rs->Fields("Tag") = vb::Variant("UK102");
    rs->Fields("HerdID") = vb::Variant(1);
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(vb::CLng(rs->Fields("AnID").Value()), 5);
    rs->Delete();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("Tag").Value(); }), 3167);
    rs->MoveFirst();
    rs->Delete();
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), QStringLiteral("UK101"));
    rs->Requery();
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->Close();
    EXPECT_EQ(ErrorOf([&] { rs->MoveFirst(); }), 3420);
}

// Positions and the count skip deleted rows, before and after a delete, and
// in a copy opened from a recordset with deleted rows.
TEST_F(DbRecordset, PositionsAndCountSkipDeletedRows)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Tag FROM Animal ORDER BY Tag"), dbOpenDynaset);
    rs->MoveLast();
    const long all = rs->RecordCount();
    ASSERT_GE(all, 3);
    rs->SetAbsolutePosition(1);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    const QString second = rs->Fields("Tag").Value().ToString();
    rs->SetAbsolutePosition(0);
    const QString first = rs->Fields("Tag").Value().ToString();
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), all - 1);
    rs->SetAbsolutePosition(0);
    EXPECT_EQ(rs->Fields("Tag").Value().ToString(), second);
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    EXPECT_EQ(ErrorOf([&] { rs->SetAbsolutePosition(all - 1); }), 3001);
    auto copy = rs->OpenRecordset();
    copy->MoveLast();
    EXPECT_EQ(copy->RecordCount(), all - 1);
    copy->SetAbsolutePosition(0);
    EXPECT_EQ(copy->Fields("Tag").Value().ToString(), second);
    EXPECT_NE(copy->Fields("Tag").Value().ToString(), first);
    EXPECT_EQ(ErrorOf([&] { copy->SetAbsolutePosition(-1); }), 3001);
}

TEST_F(DbRecordset, DynasetOverAJoinWritesEachFieldToItsTable)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Animal.AnID, Animal.HerdID, Animal.Tag, Herd.HerdName "
                                               "FROM Herd INNER JOIN Animal ON Herd.HerdID = Animal.HerdID "
                                               "ORDER BY Animal.Tag"), dbOpenDynaset);
    ASSERT_TRUE(rs->Updatable());
    rs->Edit();
    rs->Fields("HerdName") = vb::Variant("Home Farm Ltd");
    rs->Fields("Tag") = vb::Variant("UK100A");
    rs->Update();
    auto herd = db->OpenRecordset(QStringLiteral("SELECT HerdName FROM Herd WHERE HerdID = 1"), dbOpenSnapshot);
    EXPECT_EQ(herd->Fields(0L).Value().ToString(), QStringLiteral("Home Farm Ltd"));
    EXPECT_EQ(Count(QStringLiteral("Animal WHERE Tag = 'UK100A'")), 1);

    rs->AddNew();
    rs->Fields("Tag") = vb::Variant("UK202");
    rs->Fields("HerdID") = vb::Variant(2);
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(vb::CLng(rs->Fields("AnID").Value()), 5);
    EXPECT_EQ(Count(QStringLiteral("Animal")), 5);
    EXPECT_EQ(Count(QStringLiteral("Herd")), 2);
}

TEST_F(DbRecordset, FieldsCarryTheirBaseColumnsRulesAndDefaults)
{
    db->Execute(QStringLiteral("CREATE TABLE Dflt (ID COUNTER, Loc LONG DEFAULT 1, Note TEXT(20) DEFAULT \"none\" NOT NULL, "
                               "Sold DATETIME DEFAULT #1/1/1961#)"));
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Loc, Note, Sold, Loc + 1 AS Calc FROM Dflt"), dbOpenDynaset);
    EXPECT_EQ(rs->Fields("Loc").DefaultValue(), QStringLiteral("1"));
    EXPECT_EQ(rs->Fields("Note").DefaultValue(), QStringLiteral("\"none\""));
    EXPECT_TRUE(rs->Fields("Note").Required());
    EXPECT_EQ(rs->Fields("Sold").DefaultValue(), QStringLiteral("#1/1/1961#"));
    EXPECT_TRUE(rs->Fields("Calc").DefaultValue().isEmpty());   // an expression has no base column
}

// A recordset keeps rows compactly and makes each value a Variant when it is
// read: every storage SQLite may hold in a column (a number in a text column,
// a text in a number column, whole and fractional reals, -0, 64-bit integers,
// blobs, long texts) reads back as the statement itself would give it.
TEST_F(DbRecordset, ValuesReadBackAsTheStatementGivesThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Odd (N LONG, D DOUBLE, T TEXT(255), C CURRENCY, B YESNO, W DATETIME, "
                               "S SINGLE, M MEMO)"), dbFailOnError);
    const QString text300 = QString(300, QLatin1Char('x')) + QStringLiteral("é");
    ExecSql(db->handle(), QStringLiteral(
        "INSERT INTO Odd VALUES (1, 1.5, 'a', 1.25, -1, 45000, 0.1, 'short');"
        "INSERT INTO Odd VALUES (3000000000, -0.0, 12, 2, 0, 45000.75, 3, X'414243');"
        "INSERT INTO Odd VALUES ('abc', '2.5', 1.5, 'zz', 2, '12/05/2024', -1e300, '%1');"
        "INSERT INTO Odd VALUES (NULL, 1e300, NULL, -922337203685477.5807, NULL, -3.14159265358979, 16777217, 7);"
        "INSERT INTO Odd VALUES (-129, 40000.25, 'Ärger', 70000, 1, 2147483648, 1.0e-45, 1.5)").arg(text300));
    // Short texts met again and again in a field: more kinds than a field
    // remembers, texts that share a start, at and past the remembered length,
    // beyond ASCII, empty and Null, the same text in two fields.
    db->Execute(QStringLiteral("CREATE TABLE Kinds (K TEXT(50), L TEXT(50))"), dbFailOnError);
    const QStringList kinds = {QStringLiteral("SERV"), QStringLiteral("HEAT"), QStringLiteral("PD"), QString(),
                               QStringLiteral("SERV "), QStringLiteral("SE"), QStringLiteral("DRY"),
                               QString(24, QLatin1Char('x')), QString(25, QLatin1Char('x')),
                               QString(12, QChar(0xe4)), QStringLiteral("NULL")};
    for (int round = 0; round < 3; ++round)
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const auto quoted = [](const QString& k) {
                return k == QLatin1String("NULL") ? k : QLatin1Char('\'') + k + QLatin1Char('\'');
            };
            ExecSql(db->handle(), QStringLiteral("INSERT INTO Kinds VALUES (%1, %2)")
                                      .arg(quoted(kinds[i]), quoted(kinds[(i * 3 + round) % kinds.size()])));
        }
    // Texts seldom met again in one field (tags: ASCII, beyond it, behind a
    // byte-order mark, empty, at and past the remembered length), then met
    // again; beside them a field of a few kinds met again and again.
    db->Execute(QStringLiteral("CREATE TABLE Tags (U TEXT(50), V TEXT(50))"), dbFailOnError);
    const auto tag = [](int i) {
        const QString n = QString::number(i * 7919);
        switch (i % 6) {
        case 0: return QStringLiteral("UK") + n;
        case 1: return QStringLiteral("\u00c4") + n;
        case 2: return QStringLiteral("\ufeff") + n;
        case 3: return QString(i % 4 == 3 ? 0 : 24, QLatin1Char('t'));
        case 4: return QString(25, QLatin1Char('u')) + n;
        default: return n + QStringLiteral(" \u00e9");
        }
    };
    for (int i = 0; i < 300; ++i) {
        const QString u = tag(i < 200 ? i : i % 20);
        ExecSql(db->handle(), QStringLiteral("INSERT INTO Tags VALUES ('%1', '%2')").arg(u, kinds[i % 3]));
    }
    // A table, and a union whose columns take the first part's types.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Odd"), QStringLiteral("SELECT N, D, T, C, B, W, S, M FROM Odd")},
        {QStringLiteral("Kinds"), QStringLiteral("SELECT K, L FROM Kinds")},
        {QStringLiteral("Tags"), QStringLiteral("SELECT U, V FROM Tags")},
        {QStringLiteral("SELECT T AS X, B, C, S FROM Odd UNION ALL SELECT N, D, W, M FROM Odd"),
         QStringLiteral("SELECT T, B, C, S FROM Odd UNION ALL SELECT N, D, W, M FROM Odd")},
    };
    for (const auto& [jetSql, sqliteSql] : cases) {
        SCOPED_TRACE(jetSql.toStdString());
        auto rs = db->OpenRecordset(jetSql, dbOpenSnapshot);
        Statement st(db->handle(), sqliteSql);
        const int fields = st.ColumnCount();
        ASSERT_EQ(rs->Fields().Count(), fields);
        int rows = 0;
        while (st.Step()) {
            ASSERT_FALSE(rs->EOF_());
            for (int j = 0; j < fields; ++j) {
                const int i = rows % 2 ? fields - 1 - j : j;   // every other row read from its last field
                const vb::Variant want = st.ColumnValue(i, rs->columns()[static_cast<size_t>(i)].type);
                const vb::Variant got = rs->Fields(static_cast<long>(i)).Value();
                EXPECT_TRUE(got.storage() == want.storage()) << "row " << rows << " field " << i << ": "
                    << got.ToString().toStdString() << " / " << want.ToString().toStdString();
            }
            rs->MoveNext();
            ++rows;
        }
        EXPECT_GE(rows, 5);
        EXPECT_TRUE(rs->EOF_());
        // The rows of a query taken whole, as the statement gives them too.
        const ResultSet all = db->Query(jetSql);
        Statement again(db->handle(), sqliteSql);
        std::size_t r = 0;
        for (; again.Step(); ++r) {
            ASSERT_LT(r, all.rows.size());
            ASSERT_EQ(all.rows[r].size(), static_cast<std::size_t>(fields));
            for (int i = 0; i < fields; ++i)
                EXPECT_TRUE(all.rows[r][static_cast<std::size_t>(i)].storage()
                            == again.ColumnValue(i, all.columns[static_cast<std::size_t>(i)].type).storage())
                    << "row " << r << " field " << i;
        }
        EXPECT_EQ(r, all.rows.size());
    }

    // Names are found without regard to case, also beyond ASCII.
    auto named = db->OpenRecordset(QStringLiteral("SELECT T AS Größe, N AS Ärger FROM Odd WHERE N = -129"), dbOpenSnapshot);
    EXPECT_EQ(named->Fields(QStringLiteral("äRGER")).Value().ToLong(), -129);
    EXPECT_EQ(named->Fields(QStringLiteral("GRÖßE")).Value().ToString(), QStringLiteral("Ärger"));
    EXPECT_TRUE(named->Fields().Contains(QStringLiteral("größe")));
    EXPECT_FALSE(named->Fields().Contains(QStringLiteral("Grosse")));
    EXPECT_EQ(ErrorOf([&] { named->Fields(QStringLiteral("Anger")); }), 3265);
}

// Rows added one after another through one recordset: what the recordset shows
// after each Update (defaults, constant or worked out per row, autonumbers kept
// by the engine or as the table's rowid, fields written) is what the table holds.
// Values written as the column's own kind are kept as they are, those of
// another kind converted, a text one longer than the column refused; fields
// are found by their names in any case, beyond ASCII too.
TEST_F(DbRecordset, WrittenValuesOfTheirColumnsKindAndNamesInAnyCase)
{
    db->Execute(QStringLiteral("CREATE TABLE Kinds (ID COUNTER PRIMARY KEY, Flag YESNO, Small SHORT, Num LONG, "
                               "Amount DOUBLE, Paid CURRENCY, Day DATETIME, Code TEXT(4), [Gr\u00f6\u00dfe] MEMO)"),
               dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("Kinds"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields("FLAG") = vb::Variant(true);
    rs->Fields("small") = vb::Variant(static_cast<std::int16_t>(-7));
    rs->Fields("Num") = vb::Variant(70000);
    rs->Fields("aMOUNT") = vb::Variant(2.5);
    rs->Fields("Paid") = vb::Variant(vb::Currency::FromDouble(1.25));
    rs->Fields("Day") = vb::Variant(vb::Date(45000.5));
    rs->Fields("code") = vb::Variant(QStringLiteral("ABCD"));
    rs->Fields(QStringLiteral("GR\u00d6\u00dfE")) = vb::Variant(QStringLiteral("long text"));
    EXPECT_EQ(jettest::ErrorOf([&] { rs->Fields("Code") = vb::Variant(QStringLiteral("ABCDE")); }), 3163);
    EXPECT_EQ(jettest::ErrorOf([&] { rs->Fields("Cod") = vb::Variant(1); }), 3265);
    rs->Update();
    rs->AddNew();
    rs->Fields("Flag") = vb::Variant(0);
    rs->Fields("Small") = vb::Variant(12.6);
    rs->Fields("Num") = vb::Variant(QStringLiteral("42"));
    rs->Fields("Amount") = vb::Variant(3);
    rs->Fields("Paid") = vb::Variant(2);
    rs->Fields("Day") = vb::Variant(QStringLiteral("05/03/2024"));
    rs->Fields("Code") = vb::Variant(12);
    rs->Update();
    auto snap = db->OpenRecordset(QStringLiteral("SELECT * FROM Kinds ORDER BY ID"), dbOpenSnapshot);
    const char* expected[][8] = {{"True", "-7", "70000", "2.5", "1.25", "45000.5", "ABCD", "long text"},
                                 {"False", "13", "42", "3", "2", "45356", "12", ""}};
    const char* names[] = {"Flag", "Small", "Num", "Amount", "Paid", "Day", "Code", "Gr\u00f6\u00dfe"};
    const vb::VarType kinds[] = {vb::VarType::Boolean, vb::VarType::Integer, vb::VarType::Long, vb::VarType::Double,
                                 vb::VarType::Currency, vb::VarType::Date, vb::VarType::String};
    for (const auto& row : expected) {
        ASSERT_FALSE(snap->EOF_());
        for (int f = 0; f < 8; ++f) {
            const vb::Variant v = snap->Fields(QString::fromUtf8(names[f])).Value();
            if (f == 7 && !*row[f]) { EXPECT_TRUE(v.IsNull()); continue; }
            if (f == 5) EXPECT_EQ(QString::number(v.ToDouble(), 'g', 17), QString::fromUtf8(row[f])) << names[f];
            else EXPECT_EQ(v.ToString(), QString::fromUtf8(row[f])) << names[f];
            if (f < 7) EXPECT_EQ(v.Type(), kinds[f]) << names[f];
        }
        snap->MoveNext();
    }
}

// A counter that is not the key numbers the rows a recordset adds as the
// rows a statement adds: the largest there plus one, after a number given by
// hand too; one left Null is numbered, one a relation joins on as well; a
// recordset kept open over a change of the table goes on numbering.
TEST_F(DbRecordset, CountersOfAddedRowsAreTheLargestPlusOne)
{
    db->Execute(QStringLiteral("CREATE TABLE Visits (VID COUNTER, Note TEXT(20), Seq COUNTER)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Calls (CID COUNTER, Visit LONG, Note TEXT(20))"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Items (IID COUNTER, Note TEXT(20))"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX ItemKey ON Items (IID)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE ItemUse (UID COUNTER, Item LONG)"), dbFailOnError);
    auto rel = db->CreateRelation(QStringLiteral("ItemsUsed"), QStringLiteral("Items"), QStringLiteral("ItemUse"));
    rel->Fields().Append(rel->CreateField(QStringLiteral("IID")));
    rel->Fields()(QStringLiteral("IID")).SetForeignName(QStringLiteral("Item"));
    db->Relations().Append(rel);
    db->Execute(QStringLiteral("INSERT INTO Visits (Note) VALUES ('by statement')"), dbFailOnError);
    auto add = [&](const RecordsetPtr& rs, const char* note, const char* field = nullptr, vb::Variant value = {}) {
        rs->AddNew();
        rs->Fields("Note") = vb::Variant(QString::fromLatin1(note));
        if (field) rs->Fields(QString::fromLatin1(field)) = value;
        rs->Update();
    };
    auto visits = db->OpenRecordset(QStringLiteral("Visits"), dbOpenDynaset);
    add(visits, "first");
    add(visits, "by hand", "VID", vb::Variant(10));
    add(visits, "after it");
    add(visits, "left Null", "VID", vb::Variant::Null());
    db->Execute(QStringLiteral("INSERT INTO Visits (Note) VALUES ('by statement again')"), dbFailOnError);
    add(visits, "last");
    db->Execute(QStringLiteral("ALTER TABLE Visits ADD COLUMN Extra LONG"), dbFailOnError);
    add(visits, "after the change");
    auto items = db->OpenRecordset(QStringLiteral("Items"), dbOpenDynaset);
    add(items, "one");
    add(items, "two");
    auto calls = db->OpenRecordset(QStringLiteral("SELECT * FROM Calls"), dbOpenDynaset);
    add(calls, "call");
    auto read = [&](const QString& sql) {
        QStringList out;
        for (auto rs = db->OpenRecordset(sql, dbOpenSnapshot); !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long f = 0; f < rs->Fields().Count(); ++f) row << rs->Fields(f).Value().ToString();
            out << row.join(u'/');
        }
        return out.join(u',');
    };
    EXPECT_EQ(read(QStringLiteral("SELECT VID, Seq, Note FROM Visits ORDER BY Seq")),
              QStringLiteral("1/1/by statement,2/2/first,10/3/by hand,11/4/after it,12/5/left Null,"
                             "13/6/by statement again,14/7/last,15/8/after the change"));
    EXPECT_EQ(read(QStringLiteral("SELECT IID, Note FROM Items ORDER BY IID")), QStringLiteral("1/one,2/two"));
    EXPECT_EQ(read(QStringLiteral("SELECT CID, Note FROM Calls")), QStringLiteral("1/call"));
    // The recordset shows the numbers the rows were given.
    visits->MoveLast();
    EXPECT_EQ(visits->Fields("VID").Value().ToString(), QStringLiteral("15"));
    EXPECT_EQ(visits->Fields("Seq").Value().ToString(), QStringLiteral("8"));
}

// Among many fields, each is found by its name in any case, names alike but
// for their length or a letter are told apart, and a missing one is refused.
TEST_F(DbRecordset, ManyFieldsFoundByName)
{
    QStringList columns, values;
    for (int i = 0; i < 300; ++i) {
        columns << QStringLiteral("%1 AS F%2x").arg(i).arg(i);
        values << QString::number(i);
    }
    columns << QStringLiteral("-1 AS F1") << QStringLiteral("-2 AS F1xx") << QStringLiteral("-3 AS \u00c4F");
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Herd"),
                                dbOpenSnapshot);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(rs->Fields(QStringLiteral("F%1x").arg(i)).Value().ToString(), values[i]);
        EXPECT_EQ(rs->Fields(QStringLiteral("f%1X").arg(i)).Value().ToString(), values[i]);
    }
    EXPECT_EQ(rs->Fields(QStringLiteral("F1")).Value().ToString(), QStringLiteral("-1"));
    EXPECT_EQ(rs->Fields(QStringLiteral("f1XX")).Value().ToString(), QStringLiteral("-2"));
    EXPECT_EQ(rs->Fields(QStringLiteral("\u00e4f")).Value().ToString(), QStringLiteral("-3"));
    for (const char* missing : {"F300x", "F1xxx", "F", "Fx1", "\u00c4", ""})
        EXPECT_EQ(ErrorOf([&] { rs->Fields(QString::fromUtf8(missing)); }), 3265) << missing;
}

// Statements taking turns, reopened with other values, some naming the same
// columns in another order or under each other's names: each recordset finds
// its own fields by the same names asked again and again, in any case, and a
// name changed since it was asked is looked up as the name it now is.
TEST_F(DbRecordset, FieldsFoundByTheSameNamesInStatementsTakingTurns)
{
    const QString statements[] = {
        QStringLiteral("SELECT Tag, AnID FROM Animal WHERE AnID = %1"),
        QStringLiteral("SELECT AnID, Tag FROM Animal WHERE AnID = %1"),
        QStringLiteral("SELECT AnID AS Tag, Tag AS AnID FROM Animal WHERE AnID = %1"),
        QStringLiteral("SELECT Tag FROM Animal WHERE AnID = %1"),
    };
    const QString tags[] = {QStringLiteral("UK100"), QStringLiteral("UK101"), QStringLiteral("UK200"), QStringLiteral("UK201")};
    QString asked = QStringLiteral("Tag");
    for (int turn = 0; turn < 3; ++turn) {
        for (int k = 0; k < 4; ++k) {
            const int id = (turn + k) % 4 + 1;
            auto rs = db->OpenRecordset(statements[k].arg(id), turn == 1 ? dbOpenSnapshot : dbOpenDynaset);
            ASSERT_FALSE(rs->EOF_()) << k;
            const QString tag = tags[id - 1];
            const QString number = QString::number(id);
            const bool swapped = k == 2;
            EXPECT_EQ(rs->Fields(QStringLiteral("Tag")).Value().ToString(), swapped ? number : tag) << k;
            EXPECT_EQ(rs->Fields(QStringLiteral("TAG")).Value().ToString(), swapped ? number : tag) << k;
            EXPECT_EQ(rs->Fields(asked).Value().ToString(), swapped ? number : tag) << k;
            if (k == 3) {
                EXPECT_EQ(ErrorOf([&] { rs->Fields(QStringLiteral("AnID")); }), 3265);
            } else {
                EXPECT_EQ(rs->Fields(QStringLiteral("anid")).Value().ToString(), swapped ? tag : number) << k;
            }
            EXPECT_EQ(ErrorOf([&] { rs->Fields(QStringLiteral("Tags")); }), 3265) << k;
        }
        // The same text, changed where it stands, asks for another name.
        asked[0] = u'X';
        EXPECT_EQ(ErrorOf([&] { db->OpenRecordset(statements[0].arg(1), dbOpenSnapshot)->Fields(asked); }), 3265);
        asked[0] = u'T';
    }
}

TEST_F(DbRecordset, AddedRowsShowWhatTheTableHolds)
{
    db->Execute(QStringLiteral("CREATE TABLE Keyed (ID COUNTER PRIMARY KEY, Loc LONG DEFAULT 1, Note TEXT(20) DEFAULT \"none\", "
                               "Stamp DATETIME DEFAULT Now(), Tag TEXT(20))"));
    db->Execute(QStringLiteral("CREATE TABLE Loose (ID COUNTER, Loc LONG DEFAULT 7, Tag TEXT(20))"));
    db->Execute(QStringLiteral("CREATE TABLE Every (ID COUNTER, Tag TEXT(20), B YESNO, Y BYTE, I SHORT, L LONG, S SINGLE, "
                               "D DOUBLE, C CURRENCY, W DATETIME, M MEMO)"));
    {
        auto rs = db->OpenRecordset(QStringLiteral("Every"), dbOpenDynaset);
        for (int n = 0; n < 3; ++n) {
            rs->AddNew();
            rs->Fields("Tag") = vb::Variant(QStringLiteral("T%1").arg(n));
            rs->Fields("B") = vb::Variant(n != 1);
            rs->Fields("Y") = vb::Variant(200 + n);
            rs->Fields("I") = vb::Variant(-300 - n);
            rs->Fields("L") = vb::Variant(70000 + n);
            rs->Fields("S") = vb::Variant(1.1 + n);
            rs->Fields("D") = vb::Variant(-0.1 - n);
            rs->Fields("C") = vb::Variant(12.3456 + n);
            rs->Fields("W") = vb::Variant(vb::Date(40000.75 + n));
            rs->Fields("M") = vb::Variant(QString(300 + n, QLatin1Char('m')));
            rs->Update();
        }
    }
    for (const QString& table : {QStringLiteral("Keyed"), QStringLiteral("Loose"), QStringLiteral("Every")}) {
        SCOPED_TRACE(table.toStdString());
        auto rs = db->OpenRecordset(table, dbOpenDynaset);
        const bool every = table == QStringLiteral("Every");   // (its first rows were added above)
        for (int n = every ? 3 : 0; n < 4; ++n) {
            rs->AddNew();
            rs->Fields("Tag") = vb::Variant(QStringLiteral("T%1").arg(n));
            if (n == 2 && !every) rs->Fields("Loc") = vb::Variant::Null();
            rs->Update();
            rs->SetBookmark(rs->LastModified());
            auto stored = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE Tag = 'T%2'").arg(table).arg(n), dbOpenSnapshot);
            ASSERT_FALSE(stored->EOF_());
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                const vb::Variant shown = rs->Fields(f).Value(), held = stored->Fields(rs->Fields(f).Name()).Value();
                EXPECT_EQ(shown.IsNull(), held.IsNull()) << rs->Fields(f).Name().toStdString();
                if (!held.IsNull()) {
                    EXPECT_EQ(shown, held) << rs->Fields(f).Name().toStdString();
                }
            }
            EXPECT_EQ(rs->Fields("ID").Value().ToString(), QString::number(n + 1));
        }
        // Rows added before, and rows edited, show what the table holds too.
        rs->MoveFirst();
        rs->Edit();
        rs->Fields("Tag") = vb::Variant(QStringLiteral("E0"));
        rs->Update();
        auto all = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table), dbOpenSnapshot);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext(), all->MoveNext())
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                const vb::Variant shown = rs->Fields(f).Value(), held = all->Fields(rs->Fields(f).Name()).Value();
                EXPECT_EQ(shown.IsNull(), held.IsNull()) << rs->Fields(f).Name().toStdString();
                if (!held.IsNull()) {
                    EXPECT_EQ(shown, held) << rs->Fields(f).Name().toStdString();
                    EXPECT_EQ(shown.storage().index(), held.storage().index()) << rs->Fields(f).Name().toStdString();
                }
            }
    }
}

// Recordsets opened one after another on a table, in several shapes, write
// and show their rows as the first of them did; a default changed in between
// is what the next recordset's new rows (and its field's DefaultValue) show.
TEST_F(DbRecordset, FreshRecordsetsWriteAndShowRowsAsTheFirst)
{
    db->Execute(QStringLiteral("CREATE TABLE Kept (ID COUNTER PRIMARY KEY, Loc LONG DEFAULT 1, Note TEXT(20) DEFAULT \"none\", "
                               "Stamp DATETIME DEFAULT Now(), Tag TEXT(20), Qty DOUBLE)"));
    const QStringList shapes{QStringLiteral("Kept"), QStringLiteral("SELECT Tag, Note, Loc, ID FROM Kept"),
                             QStringLiteral("SELECT Qty, Tag FROM Kept WHERE ID = 0"), QStringLiteral("SELECT * FROM Kept")};
    int n = 0;
    auto addAndCompare = [&](const QString& shape, const QString& expectedLoc) {
        SCOPED_TRACE(shape.toStdString());
        for (int round = 0; round < 2; ++round) {
            auto rs = db->OpenRecordset(shape, dbOpenDynaset);
            rs->AddNew();
            rs->Fields("Tag") = vb::Variant(QStringLiteral("T%1").arg(++n));
            if (rs->Fields().Contains(QStringLiteral("Qty"))) rs->Fields("Qty") = vb::Variant(n + 0.5);
            rs->Update();
            rs->SetBookmark(rs->LastModified());
            auto stored = db->OpenRecordset(QStringLiteral("SELECT * FROM Kept WHERE Tag = 'T%1'").arg(n), dbOpenSnapshot);
            ASSERT_FALSE(stored->EOF_());
            for (long f = 0; f < rs->Fields().Count(); ++f) {
                const QString name = rs->Fields(f).Name();
                const vb::Variant shown = rs->Fields(f).Value(), held = stored->Fields(name).Value();
                EXPECT_EQ(shown.IsNull(), held.IsNull()) << name.toStdString();
                if (!held.IsNull()) {
                    EXPECT_EQ(shown, held) << name.toStdString();
                    EXPECT_EQ(shown.storage().index(), held.storage().index()) << name.toStdString();
                }
            }
            EXPECT_EQ(stored->Fields("Loc").Value().ToString(), expectedLoc);
            if (rs->Fields().Contains(QStringLiteral("Loc"))) {
                EXPECT_EQ(rs->Fields("Loc").DefaultValue(), expectedLoc);
            }
        }
    };
    for (const QString& shape : shapes) addAndCompare(shape, QStringLiteral("1"));
    db->TableDefs(QStringLiteral("Kept"))->Fields()(QStringLiteral("Loc")).SetDefaultValue(QStringLiteral("5"));
    for (const QString& shape : shapes) addAndCompare(shape, QStringLiteral("5"));
}

// Find answers each criterion as a query's WHERE would, forwards and backwards,
// over stored rows, rows added through the recordset, Nulls, texts differing in
// case and trailing blanks, and values of another kind than their field's.
TEST_F(DbRecordset, FindAgreesWithWhere)
{
    db->Execute(QStringLiteral("CREATE TABLE F (ID COUNTER, T TEXT(20), L LONG, D DOUBLE, B YESNO, W DATETIME, M MEMO)"));
    const char* rows[] = {
        "('abc', 1, 0.5, True, #1/2/2009#, 'memo')", "('ABC  ', 2, 1.5, False, #1/3/2009#, 'Memo ')",
        "('Abd', 3, 2.5, True, Null, Null)", "(Null, Null, Null, Null, #1/1/2009#, 'x')",
        "('b', 4, -1, False, #6/1/2010#, 'memo')", "('a[b', 5, 3, True, #1/2/2009#, '')",
        "('', 6, 1.5, False, #1/2/2009#, 'abc')"};
    for (const char* r : rows)
        db->Execute(QStringLiteral("INSERT INTO F (T, L, D, B, W, M) VALUES ") + QLatin1String(r), dbFailOnError);
    ExecSql(db->handle(), QStringLiteral("INSERT INTO F (ID, T, L) VALUES (8, 42, 'seven')"));   // kinds the fields do not have
    {
        auto add = db->OpenRecordset(QStringLiteral("F"), dbOpenDynaset);
        add->AddNew();
        add->Fields("ID") = vb::Variant(9);
        add->Fields("T") = vb::Variant(QStringLiteral("abc "));
        add->Fields("L") = vb::Variant(2);
        add->Fields("D") = vb::Variant(0.5);
        add->Update();
    }
    const char* criteria[] = {
        "T = 'abc'", "T <> 'ABC'", "T < 'abd'", "T >= 'B'", "'b' > T", "T = ''", "T Like 'a*'", "T Not Like '*C'",
        "T Like 'a[[]b'", "T Is Null", "T Is Not Null", "Not (T = 'abc')", "L > 2 And T Like '?b*'",
        "L = 3 Or D < 1", "B = True", "B <> False", "W < #1/2/2009#", "W >= 40000", "5 < L", "D = 1.5",
        "M = 'memo'", "M Like '*'", "Not (L Is Null) And Not (T = 'b')", "T = 'abc' Or L = 42", "T = 42",
        "L = 'seven'", "T & '' = 'abc'", "W = #1/2/2009#", "#6/1/2010# <= W", "L < #1/5/1900#"};
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM F ORDER BY ID"), dbOpenSnapshot);
    for (const char* c : criteria) {
        const QString crit = QString::fromLatin1(c);
        SCOPED_TRACE(c);
        QStringList expected, forwards, backwards;
        auto where = db->OpenRecordset(QStringLiteral("SELECT ID FROM F WHERE ") + crit + QStringLiteral(" ORDER BY ID"), dbOpenSnapshot);
        for (; !where->EOF_(); where->MoveNext()) expected << where->Fields(0L).Value().ToString();
        for (rs->FindFirst(crit); !rs->NoMatch(); rs->FindNext(crit)) forwards << rs->Fields("ID").Value().ToString();
        for (rs->FindLast(crit); !rs->NoMatch(); rs->FindPrevious(crit)) backwards.prepend(rs->Fields("ID").Value().ToString());
        EXPECT_EQ(forwards, expected);
        EXPECT_EQ(backwards, expected);
    }
    rs->MoveFirst();
    rs->FindNext(QStringLiteral("T = 'nothing'"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
}

// Inside a transaction a recordset's write refused by a rule changes nothing
// and the transaction goes on: a Null in a required field, a key met twice,
// on adding and on editing, in a table whose counter is not its key; and a
// key change carried on into another table that refuses it leaves both
// tables as they were.
// An edited row shows what the table holds once written, whatever else
// wrote to it after the recordset read it: another statement, another
// recordset, a transaction undone, or nothing at all (the recordset's own
// earlier edits of the row and of others); all inside a transaction, as an
// import writes.
TEST_F(DbRecordset, EditedRowsShowWhatTheTableHoldsAfterOtherWrites)
{
    db->Execute(QStringLiteral("CREATE TABLE Held (ID COUNTER PRIMARY KEY, A LONG, B TEXT(20), C DOUBLE)"), dbFailOnError);
    for (int i = 1; i <= 6; ++i)
        db->Execute(QStringLiteral("INSERT INTO Held (A, B, C) VALUES (%1, 'b%1', %1.5)").arg(i), dbFailOnError);
    db->BeginTrans();
    auto shows = [&](const RecordsetPtr& rs) {
        auto stored = db->OpenRecordset(
            QStringLiteral("SELECT ID, A, B, C FROM Held WHERE ID = %1").arg(rs->Fields("ID").Value().ToString()),
            dbOpenSnapshot);
        for (const char* f : {"ID", "A", "B", "C"}) EXPECT_EQ(rs->Fields(f).Value(), stored->Fields(f).Value()) << f;
    };
    auto edit = [&](const RecordsetPtr& rs, long id, const char* field, const vb::Variant& v) {
        rs->FindFirst(QStringLiteral("ID = %1").arg(id));
        ASSERT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->Fields(field) = v;
        rs->Update();
        shows(rs);
    };
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, A, B, C FROM Held ORDER BY ID"), dbOpenDynaset);
    // Its own edits alone, one row twice.
    edit(rs, 1, "A", vb::Variant(10));
    edit(rs, 2, "B", vb::Variant(QStringLiteral("two")));
    edit(rs, 1, "C", vb::Variant(0.25));
    EXPECT_EQ(rs->Fields("A").Value(), vb::Variant(10));
    // Another statement, on the row and on one beside it; rows added.
    db->Execute(QStringLiteral("UPDATE Held SET C = 9.5 WHERE ID = 3"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Held (A, B, C) VALUES (7, 'b7', 7.5)"), dbFailOnError);
    edit(rs, 3, "A", vb::Variant(30));
    EXPECT_EQ(rs->Fields("C").Value(), vb::Variant(9.5));
    edit(rs, 4, "A", vb::Variant(40));
    // Another recordset's edit of a row this one edited before.
    auto other = db->OpenRecordset(QStringLiteral("Held"), dbOpenDynaset);
    edit(other, 1, "B", vb::Variant(QStringLiteral("one")));
    edit(rs, 1, "A", vb::Variant(11));
    EXPECT_EQ(rs->Fields("B").Value(), vb::Variant(QStringLiteral("one")));
    // Rows read inside a transaction that is then undone.
    db->BeginTrans();
    db->Execute(QStringLiteral("UPDATE Held SET B = 'gone' WHERE ID = 5"), dbFailOnError);
    auto inside = db->OpenRecordset(QStringLiteral("SELECT ID, A, B, C FROM Held ORDER BY ID"), dbOpenDynaset);
    db->Rollback();
    edit(inside, 5, "A", vb::Variant(50));
    EXPECT_EQ(inside->Fields("B").Value(), vb::Variant(QStringLiteral("b5")));
    // Rows of a table emptied and filled again under the same numbers.
    auto before = db->OpenRecordset(QStringLiteral("SELECT ID, A, B, C FROM Held ORDER BY ID"), dbOpenDynaset);
    db->Execute(QStringLiteral("SELECT * INTO HeldCopy FROM Held"), dbFailOnError);
    db->Execute(QStringLiteral("UPDATE HeldCopy SET B = 'again'"), dbFailOnError);
    db->Execute(QStringLiteral("DELETE FROM Held"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Held (ID, A, B, C) SELECT ID, A, B, C FROM HeldCopy"), dbFailOnError);
    edit(before, 6, "A", vb::Variant(60));
    EXPECT_EQ(before->Fields("B").Value(), vb::Variant(QStringLiteral("again")));
    db->CommitTrans();
}

// Past the connection's own commits (an edit in a transaction of its own,
// or written at once) a row the recordset holds as stored is written without
// its other fields read back; a row another statement changed, or another
// connection (its commit seen from then on), and rows read before a
// rollback are read back and show what the table holds.
TEST_F(DbRecordset, EditedRowsStayHeldPastTheConnectionsOwnCommits)
{
    db->Execute(QStringLiteral("CREATE TABLE Held (ID COUNTER PRIMARY KEY, A LONG, B TEXT(20))"), dbFailOnError);
    for (int i = 1; i <= 8; ++i)
        db->Execute(QStringLiteral("INSERT INTO Held (A, B) VALUES (%1, 'b%1')").arg(i), dbFailOnError);
    // The reads of one row of Held by its rowid: the engine's read-back.
    int readBacks = 0;
    auto trace = [](unsigned type, void* ctx, void* stmt, void*) -> int {
        const char* sql = type == SQLITE_TRACE_STMT ? sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)) : nullptr;
        if (sql && std::strstr(sql, "FROM \"Held\" WHERE rowid = ?")) ++*static_cast<int*>(ctx);
        return 0;
    };
    sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, trace, &readBacks);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, A, B FROM Held ORDER BY ID"), dbOpenDynaset);
    // The number of read-backs of an edit of A, and whether the row shows what the table holds.
    auto edit = [&](long id, int a) {
        rs->FindFirst(QStringLiteral("ID = %1").arg(id));
        EXPECT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->Fields("A") = vb::Variant(a);
        const int before = readBacks;
        rs->Update();
        const int read = readBacks - before;
        auto stored = db->OpenRecordset(QStringLiteral("SELECT ID, A, B FROM Held WHERE ID = %1").arg(id), dbOpenSnapshot);
        for (const char* f : {"ID", "A", "B"}) EXPECT_EQ(rs->Fields(f).Value(), stored->Fields(f).Value()) << id << f;
        return read;
    };
    EXPECT_EQ(edit(1, 10), 1);   // the first write of A reads the row back whole
    EXPECT_EQ(edit(2, 20), 0);
    db->BeginTrans();
    EXPECT_EQ(edit(3, 30), 0);
    db->CommitTrans();
    EXPECT_EQ(edit(1, 11), 0);
    EXPECT_EQ(edit(4, 40), 0);
    // Another statement's change of a row, committed.
    db->Execute(QStringLiteral("UPDATE Held SET B = 'five' WHERE ID = 5"), dbFailOnError);
    EXPECT_EQ(edit(5, 50), 1);
    EXPECT_EQ(rs->Fields("B").Value(), vb::Variant(QStringLiteral("five")));
    // Another connection's: seen as this one's next write starts, and from then on.
    {
        DatabasePtr other = Database::Open(path, password);
        other->Execute(QStringLiteral("UPDATE Held SET B = 'six' WHERE ID = 6"), dbFailOnError);
        other->Close();
    }
    EXPECT_EQ(edit(6, 60), 1);
    EXPECT_EQ(rs->Fields("B").Value(), vb::Variant(QStringLiteral("six")));
    EXPECT_EQ(edit(7, 70), 1);
    // Rows read before a transaction that is undone.
    rs->Requery();
    EXPECT_EQ(edit(7, 71), 0);
    db->BeginTrans();
    db->Execute(QStringLiteral("UPDATE Held SET B = 'gone' WHERE ID = 8"), dbFailOnError);
    db->Rollback();
    EXPECT_EQ(edit(8, 80), 1);
    EXPECT_EQ(rs->Fields("B").Value(), vb::Variant(QStringLiteral("b8")));
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
}

// A row being edited shows its stored values until fields are given values,
// the given ones after; a refused Update leaves them so, CancelUpdate the row
// as it was.  Rows written again and again keep the values they were not
// given: a long memo, a currency and a Null among them.
TEST_F(DbRecordset, FieldsOfAnEditedRowShowTheRowAndTheValuesGiven)
{
    db->Execute(QStringLiteral("CREATE TABLE Kept (ID COUNTER PRIMARY KEY, A LONG, B TEXT(20), P CURRENCY, M MEMO, "
                               "D DATETIME)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX KeptB ON Kept (B)"), dbFailOnError);
    const QString memo = QString(300, QLatin1Char('m')) + QStringLiteral(" \u00e9t\u00e9");
    db->Execute(QStringLiteral("INSERT INTO Kept (A, B, P, M, D) VALUES (1, 'one', 1.25, '%1', #03/05/2020#)").arg(memo),
                dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Kept (A, B, P, M, D) VALUES (2, 'two', Null, 'short', Null)"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, A, B, P, M, D FROM Kept ORDER BY ID"), dbOpenDynaset);
    const char* names[] = {"ID", "A", "B", "P", "M", "D"};
    // Each value with its type, for a readable difference.
    auto text = [](const vb::Variant& v) {
        return v.IsNull() ? std::string("Null") : std::to_string(static_cast<int>(v.Type())) + ":" + v.ToString().toStdString();
    };
    auto stored = [&](long id) {
        std::vector<std::string> out;
        auto st = db->OpenRecordset(QStringLiteral("SELECT ID, A, B, P, M, D FROM Kept WHERE ID = %1").arg(id), dbOpenSnapshot);
        for (const char* f : names) out.push_back(text(st->Fields(f).Value()));
        return out;
    };
    auto shown = [&] {
        std::vector<std::string> out;
        for (const char* f : names) out.push_back(text(rs->Fields(f).Value()));
        return out;
    };
    const std::vector<std::string> first = stored(1);
    ASSERT_EQ(first[4], text(vb::Variant(memo)));
    rs->Edit();
    EXPECT_EQ(shown(), first);
    rs->Fields("B") = vb::Variant(QStringLiteral("two"));
    std::vector<std::string> given = first;
    given[2] = text(vb::Variant(QStringLiteral("two")));
    EXPECT_EQ(shown(), given);
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 3022);
    EXPECT_EQ(rs->EditMode(), 1);
    EXPECT_EQ(shown(), given);
    rs->CancelUpdate();
    EXPECT_EQ(shown(), first);
    // Each field in turn given a value and written, the others kept.
    struct Step { const char* field; vb::Variant value; };
    const Step steps[] = {
        {"P", vb::Variant(vb::Currency::FromDouble(7.5))},
        {"A", vb::Variant(10)},
        {"M", vb::Variant(memo + QStringLiteral("!"))},
        {"D", vb::Variant::Null()},
        {"B", vb::Variant(QStringLiteral("uno"))},
        {"A", vb::Variant(11)},
    };
    for (const Step& s : steps) {
        for (long id : {1L, 2L}) {
            rs->FindFirst(QStringLiteral("ID = %1").arg(id));
            rs->Edit();
            rs->Fields(s.field) = id == 2 && std::string(s.field) == "B" ? vb::Variant(QStringLiteral("dos")) : s.value;
            rs->Update();
            EXPECT_EQ(shown(), stored(id)) << s.field << " " << id;
            rs->Edit();
            EXPECT_EQ(shown(), stored(id)) << s.field << " " << id;
            rs->CancelUpdate();
        }
    }
    EXPECT_EQ(stored(1)[3], text(vb::Variant(vb::Currency::FromDouble(7.5))));
    EXPECT_EQ(stored(2)[2], text(vb::Variant(QStringLiteral("dos"))));
}

TEST_F(DbRecordset, RefusedWritesInsideATransactionLeaveTheRowsAsTheyWere)
{
    db->Execute(QStringLiteral("CREATE TABLE Reading (RID LONG CONSTRAINT PrimaryKey PRIMARY KEY, Seq COUNTER, Cow TEXT(5))"),
                dbFailOnError);
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX CowIx ON Reading (Cow)"), dbFailOnError);
    db->TableDefs(QStringLiteral("Reading"))->Fields("Cow").SetRequired(true);
    db->Execute(QStringLiteral("CREATE TABLE Pen (PenCode TEXT(10) CONSTRAINT PrimaryKey PRIMARY KEY)"), dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE Stall (SID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, PenCode TEXT(3))"),
                dbFailOnError);
    auto rel = db->CreateRelation(QStringLiteral("PenStall"), QStringLiteral("Pen"), QStringLiteral("Stall"),
                                  dbRelationUpdateCascade);
    auto rf = rel->CreateField(QStringLiteral("PenCode"));
    rf->SetForeignName(QStringLiteral("PenCode"));
    rel->Fields().Append(rf);
    db->Relations().Append(rel);
    db->Execute(QStringLiteral("INSERT INTO Pen (PenCode) VALUES ('P1')"), dbFailOnError);
    for (int i = 0; i < 2; ++i) db->Execute(QStringLiteral("INSERT INTO Stall (PenCode) VALUES ('P1')"), dbFailOnError);

    db->BeginTrans();
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Reading"), dbOpenDynaset);
    auto add = [&](long rid, const vb::Variant& cow) {
        return ErrorOf([&] {
            rs->AddNew();
            rs->Fields("RID") = vb::Variant(rid);
            rs->Fields("Cow") = cow;
            try {
                rs->Update();
            } catch (...) {
                rs->CancelUpdate();
                throw;
            }
        });
    };
    EXPECT_EQ(add(1, vb::Variant(QStringLiteral("A"))), 0);
    EXPECT_EQ(add(2, vb::Variant::Null()), 3314);
    EXPECT_EQ(add(3, vb::Variant(QStringLiteral("A"))), 3022);
    EXPECT_EQ(add(1, vb::Variant(QStringLiteral("C"))), 3022);
    EXPECT_EQ(add(4, vb::Variant(QStringLiteral("B"))), 0);
    rs->SetBookmark(rs->LastModified());
    for (const vb::Variant& cow : {vb::Variant(QStringLiteral("A")), vb::Variant::Null()}) {
        EXPECT_NE(ErrorOf([&] {
            rs->Edit();
            rs->Fields("Cow") = cow;
            try {
                rs->Update();
            } catch (...) {
                rs->CancelUpdate();
                throw;
            }
        }), 0);
    }
    auto pens = db->OpenRecordset(QStringLiteral("SELECT * FROM Pen"), dbOpenDynaset);
    EXPECT_NE(ErrorOf([&] {
        pens->Edit();
        pens->Fields("PenCode") = vb::Variant(QStringLiteral("P1LONG"));
        try {
            pens->Update();
        } catch (...) {
            pens->CancelUpdate();
            throw;
        }
    }), 0);
    EXPECT_EQ(add(5, vb::Variant(QStringLiteral("C"))), 0);
    db->CommitTrans();

    auto rows = db->OpenRecordset(QStringLiteral("SELECT RID, Seq, Cow FROM Reading ORDER BY RID"), dbOpenSnapshot);
    QStringList seen;
    for (; !rows->EOF_(); rows->MoveNext())
        seen << QStringLiteral("%1 %2 %3").arg(vb::CLng(rows->Fields("RID").Value())).arg(vb::CLng(rows->Fields("Seq").Value()))
                    .arg(rows->Fields("Cow").Value().ToString());
    EXPECT_EQ(seen, QStringList({QStringLiteral("1 1 A"), QStringLiteral("4 2 B"), QStringLiteral("5 3 C")}));
    EXPECT_EQ(Count(QStringLiteral("Pen WHERE PenCode = 'P1'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Stall WHERE PenCode = 'P1'")), 2);
}

// A table's rows in the order of a clause, the engine sorting only their
// numbers: the same rows and order as the sorted SELECT, rows of equal keys
// as stored, whatever the keys (texts compared as Jet compares them, Nulls,
// worked-out keys) and with rows deleted between the stored ones.
TEST_F(DbRecordset, ATableInTheOrderOfAClauseMatchesTheSortedSelect)
{
    db->Execute(QStringLiteral("CREATE TABLE Ev (Line TEXT(6), Animal LONG, Day DATETIME, Kind LONG, Note MEMO)"),
                jet::dbFailOnError);
    const char* lines[] = {"10", "9", "ab", "AB", "", "0010", "b"};
    int n = 0;
    for (int i = 0; i < 120; ++i) {
        const QString line = i % 11 == 0 ? QStringLiteral("Null") : QStringLiteral("'%1'").arg(QLatin1String(lines[i % 7]));
        const QString day = i % 13 == 0 ? QStringLiteral("Null") : QStringLiteral("#%1/%2/2021 %3:00#").arg(1 + i % 3).arg(1 + i % 5).arg(i % 2 ? 6 : 18);
        db->Execute(QStringLiteral("INSERT INTO Ev (Line, Animal, Day, Kind, Note) VALUES (%1, %2, %3, %4, 'row %5')")
                        .arg(line).arg(i % 4).arg(day).arg(i % 3 ? 43 : 11).arg(++n),
                    jet::dbFailOnError);
    }
    db->Execute(QStringLiteral("DELETE FROM Ev WHERE Note LIKE 'row 3*'"), jet::dbFailOnError);
    db->CreateQueryDef(QStringLiteral("EvQuery"), QStringLiteral("SELECT * FROM Ev"));
    auto rowsOf = [](jet::Recordset& rs) {
        QStringList out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList row;
            for (long f = 0; f < rs.Fields().Count(); ++f) {
                const vb::Variant v = rs.Fields(f).Value();
                row << (v.IsNull() ? QStringLiteral("<null>") : v.ToString());
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    const QString clauses[] = {
        QStringLiteral("Right$('0000000000' & Line, 10), Animal, Int(Day), iif(Kind = 43, 0, 1)"),
        QStringLiteral("Line DESC, Day"),
        QStringLiteral("Kind"),
    };
    for (const QString& clause : clauses) {
        SCOPED_TRACE(clause.toStdString());
        auto sorted = db->OpenRecordset(QStringLiteral("SELECT * FROM Ev ORDER BY ") + clause, dbOpenSnapshot);
        const QStringList expected = rowsOf(*sorted);
        ASSERT_EQ(expected.size(), 109);
        for (const QString& source : {QStringLiteral("Ev"), QStringLiteral("EvQuery")}) {
            auto inOrder = db->OpenTableSnapshotInOrder(source, clause);
            EXPECT_EQ(inOrder->Type(), dbOpenSnapshot);
            EXPECT_EQ(inOrder->RecordCount(), 109);
            EXPECT_EQ(rowsOf(*inOrder), expected);
            inOrder->Requery();
            EXPECT_EQ(rowsOf(*inOrder), expected);
        }
    }
    // A table with an index is read the ordinary way, to the same rows.
    EXPECT_EQ(rowsOf(*db->OpenTableSnapshotInOrder(QStringLiteral("Animal"), QStringLiteral("HerdID DESC"))),
              rowsOf(*db->OpenRecordset(QStringLiteral("SELECT * FROM Animal ORDER BY HerdID DESC"), dbOpenSnapshot)));
    // Rows of equal keys keep the order they were stored in.
    auto byKind = db->OpenTableSnapshotInOrder(QStringLiteral("Ev"), QStringLiteral("Kind"));
    EXPECT_EQ(byKind->Fields("Note").Value().ToString(), QStringLiteral("row 1"));
    EXPECT_NE(ErrorOf([&] { db->OpenTableSnapshotInOrder(QStringLiteral("Ev"), QStringLiteral("NoSuchField")); }), 0);
}

// Rows handed to the engine read as the same rows written to a table of
// those fields and read back: each value converted as the field converts it
// (its type and kind of value the same), Empty and missing values Null, in
// the order given; a value no field could hold raises what the table's
// field raises; a Requery keeps the rows.
TEST_F(DbRecordset, RowsGivenReadAsATableOfTheirFieldsHoldsThem)
{
    db->Execute(QStringLiteral("CREATE TABLE Given (Tag TEXT(8), Head LONG, Day DATETIME, Weight DOUBLE, Note MEMO)"),
                jet::dbFailOnError);
    const std::vector<ColumnDef> fields{{QStringLiteral("Tag"), JetType::Text, 8},
                                        {QStringLiteral("Head"), JetType::Long},
                                        {QStringLiteral("Day"), JetType::Date},
                                        {QStringLiteral("Weight"), JetType::Double},
                                        {QStringLiteral("Note"), JetType::Memo}};
    using V = vb::Variant;
    const std::vector<std::vector<V>> rows{
        {V(QStringLiteral("UK 12")), V(std::int32_t(3)), V(vb::DateSerial(2025, 3, 1)), V(412.5), V(QStringLiteral("first"))},
        {V(QString()), V(7.0), V(45000.25), V(std::int32_t(380)), V()},
        {V::Null(), V(QStringLiteral("12")), V(QStringLiteral("02/01/2024")), V(QStringLiteral("1.5")), V(std::int32_t(9))},
        {V(std::int32_t(41)), V(true), V(vb::Date(45100)), V(-0.0), V(QStringLiteral(""))},
        {V(QStringLiteral("last"))},
    };
    {
        TableInserter ins(db, QStringLiteral("Given"),
                          {QStringLiteral("Tag"), QStringLiteral("Head"), QStringLiteral("Day"), QStringLiteral("Weight"),
                           QStringLiteral("Note")});
        for (const auto& row : rows) {
            for (int i = 0; i < 5; ++i) {
                if (std::size_t(i) >= row.size() || row[std::size_t(i)].IsNull() || row[std::size_t(i)].IsEmpty()) ins.SetNull(i);
                else ins.Set(i, row[std::size_t(i)]);
            }
            ins.Insert();
        }
        ins.Commit();
    }
    auto cells = [](jet::Recordset& rs) {
        QStringList out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            for (long f = 0; f < rs.Fields().Count(); ++f) {
                const vb::Variant v = rs.Fields(f).Value();
                out << QStringLiteral("%1 %2:%3").arg(rs.Fields(f).Name()).arg(int(v.Type()))
                           .arg(v.IsNull() ? QStringLiteral("<null>")
                                           : v.Type() == vb::VarType::Double || v.Type() == vb::VarType::Date
                                               ? QString::number(vb::CDbl(v), 'g', 17) + (std::signbit(vb::CDbl(v)) ? "-" : "")
                                               : v.ToString());
            }
        return out.join(QLatin1Char('\n')).toStdString();
    };
    auto table = db->OpenRecordset(QStringLiteral("SELECT * FROM Given"), dbOpenSnapshot);
    auto given = db->OpenSnapshotOfRows(QStringLiteral("Given rows"), fields, rows);
    EXPECT_EQ(given->Type(), dbOpenSnapshot);
    EXPECT_EQ(given->Name(), QStringLiteral("Given rows"));
    EXPECT_FALSE(given->Updatable());
    EXPECT_EQ(given->RecordCount(), 5);
    EXPECT_EQ(cells(*given), cells(*table));
    for (long f = 0; f < 5; ++f) {
        EXPECT_EQ(given->Fields(f).Type(), table->Fields(f).Type());
        EXPECT_EQ(given->Fields(f).Size(), table->Fields(f).Size());
    }
    given->MoveLast();
    given->Requery();
    EXPECT_EQ(given->Fields("Tag").Value().ToString(), QStringLiteral("UK 12"));
    EXPECT_EQ(cells(*given), cells(*table));

    // What the field refuses, the rows given refuse alike.
    const std::vector<std::vector<V>> tooLong{{V(QStringLiteral("123456789"))}};
    const std::vector<std::vector<V>> notANumber{{V(QStringLiteral("x")), V(QStringLiteral("many"))}};
    EXPECT_EQ(ErrorOf([&] { db->OpenSnapshotOfRows(QStringLiteral("Given rows"), fields, tooLong); }), 3163);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Given (Tag) VALUES ('123456789')"), dbFailOnError); }), 3163);
    EXPECT_EQ(ErrorOf([&] { db->OpenSnapshotOfRows(QStringLiteral("Given rows"), fields, notANumber); }),
              ErrorOf([&] {
                  TableInserter ins(db, QStringLiteral("Given"), {QStringLiteral("Head")});
                  ins.Set(0, V(QStringLiteral("many")));
              }));
    EXPECT_EQ(db->OpenSnapshotOfRows(QStringLiteral("Given rows"), fields, {})->RecordCount(), 0);
}

// Rows handed to the engine with an order come as ORDER BY over the same
// rows in a table puts them: texts in either case alike and their trailing
// blanks left out, accented letters among the plain ones, Null first, whole
// and broken numbers by value, texts of digits as texts, DESC the other way
// round, and rows of equal keys as given.  ("UK_1" and "uka1" part where
// letters are matched in small or in capital letters.)
TEST_F(DbRecordset, RowsGivenInAnOrderComeAsATableOfThemIsOrdered)
{
    db->Execute(QStringLiteral("CREATE TABLE Ordered (Tag TEXT(12), Kind TEXT(1), Head LONG, Weight DOUBLE, Seq LONG)"),
                jet::dbFailOnError);
    const std::vector<ColumnDef> fields{{QStringLiteral("Tag"), JetType::Text, 12},
                                        {QStringLiteral("Kind"), JetType::Text, 1},
                                        {QStringLiteral("Head"), JetType::Long},
                                        {QStringLiteral("Weight"), JetType::Double},
                                        {QStringLiteral("Seq"), JetType::Long}};
    using V = vb::Variant;
    const QStringList tags{QStringLiteral("uk 12"), QStringLiteral("UK 12 "), QStringLiteral("UK 2"), QStringLiteral("Éire 7"),
                           QStringLiteral("eire 8"), QString(), QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("UK 12"),
                           QStringLiteral("UK_1"), QStringLiteral("uka1")};
    std::vector<std::vector<V>> rows;
    for (int i = 0; i < 36; ++i) {
        const QString& tag = tags[i % tags.size()];
        rows.push_back({i % 7 == 3 ? V::Null() : V(tag), V(QString(QLatin1Char("SDsd"[i % 4]))),
                        i % 5 == 0 ? V::Null() : V(std::int32_t((i * 7) % 5 - 2)),
                        V(i % 3 == 0 ? -0.5 * i : 2.25 * (i % 4)), V(std::int32_t(i))});
    }
    {
        TableInserter ins(db, QStringLiteral("Ordered"),
                          {QStringLiteral("Tag"), QStringLiteral("Kind"), QStringLiteral("Head"), QStringLiteral("Weight"),
                           QStringLiteral("Seq")});
        for (const auto& row : rows) {
            for (int i = 0; i < 5; ++i) {
                if (row[std::size_t(i)].IsNull()) ins.SetNull(i);
                else ins.Set(i, row[std::size_t(i)]);
            }
            ins.Insert();
        }
        ins.Commit();
    }
    auto seqs = [](jet::Recordset& rs) {
        std::vector<long> out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(vb::NzLng(rs.Fields("Seq").Value()));
        return out;
    };
    const struct {
        const char* clause;
        std::vector<RowOrder> order;
    } cases[] = {
        {"Tag", {{0, false}}},
        {"Tag DESC", {{0, true}}},
        {"Tag, Head, Kind DESC", {{0, false}, {2, false}, {1, true}}},
        {"Kind, Weight DESC", {{1, false}, {3, true}}},
        {"Head DESC, Tag", {{2, true}, {0, false}}},
        {"Weight", {{3, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clause);
        const auto given = db->OpenSnapshotOfRows(QStringLiteral("Given rows"), fields, rows, c.order);
        const auto table = db->OpenRecordset(QStringLiteral("SELECT * FROM Ordered ORDER BY ") + QLatin1String(c.clause) +
                                                 QStringLiteral(", Seq"),
                                             dbOpenSnapshot);
        EXPECT_EQ(seqs(*given), seqs(*table));
        EXPECT_EQ(given->RecordCount(), 36);
    }
    EXPECT_EQ(ErrorOf([&] { db->OpenSnapshotOfRows(QStringLiteral("Given rows"), fields, rows, {{5, false}}); }), 3265);
}

} // namespace db_recordset_tests
