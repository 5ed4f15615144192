// Ear-tag and management-code keys computed by the database engine agree with
// the keys computed one at a time; a field's name among the farm's fields.
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include "platform/jet/DaoConstants.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Holds a Livestock table with thirteen ear tags of differing shape, so that keys computed in SQL
// can be set against keys computed in code for the same tags. The SQL comes from pf as text,
// keys() runs it, and the tests compare the result tag by tag.
struct EarTagSql : ulvtest::ScratchDataSet {
    // The tag at index i becomes animal i + 1. One test reads animal 2 by number and expects "UK
    // 123456 700012", so new tags belong at the end.
    const QStringList tags{
        "UK 9 012345 67 8", "UK 123456 700012", "UK 123456 700013", "UK123456700012", "123 4567", "AB123456",
        "UK", "UK 9", "UK 123456-70001 2", "A 1", "12 34 5", "UK 9 1234 5 A", "X",
    };
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        // Livestock also holds the farm's fields, as rows with a type such as F1 and their name in
        // LSName.
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), "
            "LSName TEXT(40), LSAddInfo2 LONG)");
        run("CREATE TABLE GroundTypes (GTID LONG, GTDesc TEXT(30))");
        run("CREATE TABLE JohnesAN (JACode TEXT(10))");
        for (int i = 0; i < tags.size(); ++i)
            run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag) VALUES (%1, 'B1', '%2')")
                    .arg(i + 1).arg(tags[i]));
    }
    // Runs a query and maps the id column to the key column. A newly opened recordset already
    // stands on its first row, so no MoveFirst is needed. If an id comes twice, the later row
    // wins.
    QMap<int, QString> keys(const QString& sql, const QString& idField, const QString& keyField)
    {
        QMap<int, QString> out;
        auto rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out[vb::CLng(rs->Fields(idField).Value())] = vb::NzStr(rs->Fields(keyField).Value());
        return out;
    }
};

TEST_F(EarTagSql, EngineKeysMatchTheTagKeys)
{
    g->g_strHomeCountry = QStringLiteral("I");
    // Without a table name and with true at the end, the text is a complete SELECT that can be
    // opened as it is, with the id under the name XLSIDNo. The 0 asks for every animal; a number
    // there asks for one.
    const QMap<int, QString> got = keys(pf->EarTagSortJoin({}, {}, false, QStringLiteral("LSET"), 0, true),
                                        QStringLiteral("XLSIDNo"), QStringLiteral("EarTagSort"));
    // Checked before the loop, because a missing id would read as an empty key and hide the real
    // cause.
    ASSERT_EQ(got.size(), tags.size());
    for (int i = 0; i < tags.size(); ++i)
        EXPECT_EQ(got[i + 1], pf->AnimalTagSort(tags[i], true)) << tags[i].toStdString();

    // A dash does not stay in the second part, unlike the key of one tag.
    run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag) VALUES (99, 'B1', '123-45')");
    const QString one = pf->EarTagSortJoin({}, {}, false, QStringLiteral("LSET"), 99, true);
    EXPECT_TRUE(one.trimmed().startsWith(QStringLiteral("SELECT")));
    const QMap<int, QString> dash = keys(one, QStringLiteral("XLSIDNo"), QStringLiteral("EarTagSort"));
    // Only animal 99 comes back, although the thirteen tags of SetUp are still in the table.
    EXPECT_EQ(dash.keys(), QList<int>{99});
    EXPECT_EQ(dash[99], QStringLiteral("1200030045"));
}

TEST_F(EarTagSql, FourteenCharacterFormOutsideNorthernIrelandAndForOtherKinds)
{
    // The expected key: the tag is filled with blanks on the left or cut to its last 14
    // characters, then the ninth of these is dropped. "UK 123456 700012" becomes " 123456 700012"
    // and then " 123456 00012", always 13 characters.
    auto fourteen = [](const QString& tag) {
        const QString r = (QString(14, QLatin1Char(' ')) + tag).right(14);
        return r.left(8) + r.right(5);
    };
    // Another home country, another kind of animal and the diary flag each lead to the fourteen
    // character form on their own. The rows are all of type B1, so the "S1" given here chooses the
    // form of the key and filters no row.
    for (const auto& [country, type, diary] : {std::tuple<const char*, const char*, bool>{"E", "", false},
                                               {"I", "S1", false}, {"I", "", true}}) {
        g->g_strHomeCountry = QString::fromLatin1(country);
        // Given a table name, the function returns a join to put after that table in the FROM
        // clause; its alias is LSET unless another is passed.
        const QString join = pf->EarTagSortJoin(QStringLiteral("Livestock"), QString::fromLatin1(type), diary);
        const QMap<int, QString> got =
            keys(QStringLiteral("SELECT Livestock.LSIDNo, LSET.EarTagSort FROM Livestock ") + join,
                 QStringLiteral("LSIDNo"), QStringLiteral("EarTagSort"));
        ASSERT_EQ(got.size(), tags.size());
        for (int i = 0; i < tags.size(); ++i) EXPECT_EQ(got[i + 1], fourteen(tags[i])) << country << type;
    }
    // The alias becomes part of the SQL, so a text that is not a plain name raises an error
    // instead of being built in.
    EXPECT_THROW(pf->EarTagSortJoin(QStringLiteral("Livestock"), {}, false, QStringLiteral("L ON 1=1; --")), vb::Error);
}

TEST_F(EarTagSql, ManagementCodeKeysOfACodeColumn)
{
    const QStringList codes{"123", "12 34", "A", "123A", "12AB", "B12", "AB7", "ABC", "1ABC", "1A2B3", "A 1 2", "", "B123456"};
    for (const QString& c : codes)
        g->DBDll->Execute(QStringLiteral("INSERT INTO JohnesAN (JACode) VALUES ('%1')").arg(c), jet::dbFailOnError);
    const QString sub = pf->JohnesANCDBMgtCodeSortSelectQuery();
    // The text is a bracketed subquery with a blank at its end, so that "AS Q" can follow
    // directly.
    EXPECT_TRUE(sub.endsWith(QStringLiteral(") ")));
    auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT JACode, MgtCodeSort, MgtCodeStripped FROM ") + sub
                                          + QStringLiteral("AS Q"),
                                      jet::dbOpenSnapshot);
    // Counted because the comparisons in the loop would also pass if no row came back.
    int n = 0;
    for (; !rs->EOF_(); rs->MoveNext(), ++n) {
        const QString code = vb::NzStr(rs->Fields(0).Value());
        // With false, AnimalTagSort gives the key of a management code; the tests of ear tags pass
        // true.
        EXPECT_EQ(vb::NzStr(rs->Fields(1).Value()), pf->AnimalTagSort(code, false)) << code.toStdString();
    }
    EXPECT_EQ(n, codes.size());
    EXPECT_THROW(pf->JohnesANCDBMgtCodeSortSelectQuery(QStringLiteral("JohnesAN; DELETE FROM Livestock")), vb::Error);
}

TEST_F(EarTagSql, FieldNameTakenAmongTheFarmsFields)
{
    run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSName, LSAddInfo2) VALUES (500, 'F1', '', 'Long Meadow', 1)");
    // The doubled quotes store O'Brien's. This field has no LSAddInfo2 and must be found all the
    // same.
    run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSName) VALUES (501, 'F2', '', 'O''Brien''s')");
    run("INSERT INTO GroundTypes VALUES (1, 'Clay')");
    std::int32_t id = 0;
    // "F" covers types that begin with it, here F1, while "F2" further down does not find the F1
    // field of the same name.
    EXPECT_TRUE(pf->CheckFieldNameExists(QStringLiteral("Long Meadow"), QStringLiteral("F"), id));
    EXPECT_EQ(id, 500);
    EXPECT_TRUE(pf->CheckFieldNameExists(QStringLiteral("O'Brien's"), QStringLiteral("F2"), id));
    EXPECT_EQ(id, 501);
    // Set back so that the last line can show that neither the failed searches nor a match in the
    // grid writes an id.
    id = 0;
    EXPECT_FALSE(pf->CheckFieldNameExists(QStringLiteral("Long Meadow"), QStringLiteral("F2"), id));
    EXPECT_FALSE(pf->CheckFieldNameExists(QStringLiteral("Top Field"), QStringLiteral("F"), id));

    // The first index is the column and the second the row; names are looked for in column 7.
    std::vector<std::vector<vb::Variant>> grid(8, std::vector<vb::Variant>(3));
    grid[7][1] = QStringLiteral("Top Field");
    grid[7][2] = QStringLiteral("Bottom Field");
    // The row number is that of the line being edited, which is passed over. Seen from row 2 the
    // name in row 1 is taken; seen from row 1 it is the line's own name.
    EXPECT_TRUE(pf->CheckFieldNameExists(QStringLiteral("Top Field"), QStringLiteral("F"), id, 2, &grid));
    EXPECT_FALSE(pf->CheckFieldNameExists(QStringLiteral("Top Field"), QStringLiteral("F"), id, 1, &grid));
    EXPECT_EQ(id, 0);
}

} // namespace

namespace {

// Joined into a larger query, the Northern Ireland key once outgrew the
// engine's parser stack.
TEST_F(EarTagSql, NorthernIrelandKeysJoinedIntoAQuery)
{
    g->g_strHomeCountry = QStringLiteral("I");
    // The join ends in a blank as well, since a WHERE is put straight after it below.
    const QString join = pf->EarTagSortJoin(QStringLiteral("Livestock"), {}, false);
    const QMap<int, QString> got = keys(QStringLiteral("SELECT Livestock.LSIDNo, LSET.EarTagSort FROM Livestock ") + join,
                                        QStringLiteral("LSIDNo"), QStringLiteral("EarTagSort"));
    ASSERT_EQ(got.size(), tags.size());
    for (int i = 0; i < tags.size(); ++i)
        EXPECT_EQ(got[i + 1], pf->AnimalTagSort(tags[i], true)) << tags[i].toStdString();
    const QMap<int, QString> parts =
        keys(QStringLiteral("SELECT Livestock.LSIDNo, LSET.TagPartOne & '|' & LSET.TagPartTwo AS P FROM Livestock ") + join
                 + QStringLiteral("WHERE Livestock.LSIDNo = 2"),
             QStringLiteral("LSIDNo"), QStringLiteral("P"));
    // Animal 2 is "UK 123456 700012": the letters are gone from the first part, and the last digit
    // is not in the second.
    EXPECT_EQ(parts.value(2), QStringLiteral("123456|70001"));
}

} // namespace
