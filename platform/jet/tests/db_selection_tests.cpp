// Queries shaped like the animal selection's: helper queries saved per
// computer and read as tables, derived tables, correlated subqueries and
// First/IIf/DateDiff/Format, on a small herd whose answers are worked out by hand.
// Also the write statements' rule handling: skipping bad rows or undoing all.
#include "platform/jet/tests/JetFixture.h"

#include <array>

namespace db_selection_tests {

using namespace jet;
using namespace jettest;

namespace {

// Each test starts from the same three tables and three saved queries, built afresh by SetUp.
// Tests may change Usage or add tables of their own, so an expected value in one test holds only
// for this starting herd plus what that test itself did before reading.
class DbSelection : public JetFixture {
protected:
    // The CREATE TABLE statements run before every test, and two tests each create a table called
    // Rules, so this depends on the base SetUp providing a database that holds none of these
    // tables yet.
    void SetUp() override
    {
        JetFixture::SetUp();
        // Order matters: tables come before their rows, and UseID is a counter the inserts leave
        // out, so it numbers the events in the order listed. The First and Last test depends on
        // that stored order. Dates between # signs are month first, so #05/01/2020# is 1 May 2020.
        // Animal 1 calves, is served, calves again and is served again; animal 2 calves and is
        // dried off; animals 3 and 5 are only served. That makes eight Usage rows.
        const char* sql[] = {
            "CREATE TABLE Livestock (LSIDNo LONG CONSTRAINT PrimaryKey PRIMARY KEY, LSIDType TEXT(2), "
            "LSEarTag TEXT(20), LSDOB DATETIME)",
            "CREATE TABLE Deadstock (DSIDNo LONG CONSTRAINT PrimaryKey PRIMARY KEY, DSFixed TEXT(1), DSIDType TEXT(2))",
            "CREATE TABLE Usage (UseID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, UseLSID LONG, UseDate DATETIME, "
            "UseType TEXT(1), UseDSID LONG, UseDSIDType TEXT(2))",
            "INSERT INTO Deadstock VALUES (1, 'B', 'XX')",   // calving
            "INSERT INTO Deadstock VALUES (2, 'U', 'ZI')",   // service
            "INSERT INTO Deadstock VALUES (3, 'D', 'XX')",   // drying off
            "INSERT INTO Livestock VALUES (1, 'BD', 'UK1', #01/01/2018#)",
            "INSERT INTO Livestock VALUES (2, 'BD', 'UK2', #06/15/2019#)",
            "INSERT INTO Livestock VALUES (3, 'BD', 'UK3', #03/01/2021#)",
            "INSERT INTO Livestock VALUES (4, 'BD', 'UK4', #03/01/2021#)",   // no events
            "INSERT INTO Livestock VALUES (5, 'SH', 'EW5', #03/01/2021#)",   // a sheep
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (1, #03/01/2020#, 'U', 1, 'XX')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (1, #05/01/2020#, 'U', 2, 'ZI')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (1, #04/10/2021#, 'U', 1, 'XX')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (1, #06/01/2021#, 'U', 2, 'ZI')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (2, #02/02/2021#, 'U', 1, 'XX')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (2, #12/01/2021#, 'U', 3, 'XX')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (3, #09/09/2022#, 'U', 2, 'ZI')",
            "INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) VALUES (5, #09/09/2022#, 'U', 2, 'ZI')",
        };
        // dbFailOnError turns a rejected row into an error here; without it the row would be
        // skipped and the later expected counts would be wrong for no visible reason.
        for (const char* s : sql) db->Execute(QString::fromLatin1(s), dbFailOnError);
        // Helper queries, saved under their names followed by the computer's identifier.
        db->CreateQueryDef(QStringLiteral("TEMP_LAST_CALVED_QPC1"), QStringLiteral(
            "    SELECT    First(L.LSIDNo) AS XLSID,    Max(U.UseDate) AS LastCalved,    Min(U.UseDate) AS FirstCalved, "
            "   Count(U.UseID) AS Lacts FROM    (   Livestock L    LEFT JOIN       Usage U ON L.LSIDNo = U.UseLSID) "
            "      LEFT JOIN          Deadstock D ON U.UseDSID = D.DSIDNo WHERE (L.LSIDType LIKE 'B*') AND "
            "   U.UseType = 'U' AND    D.DSFixed = 'B' GROUP BY    L.LSIDNo"));
        // Finds the second latest calving by reading the query above as a table and taking the
        // greatest date strictly before LastCalved. For animal 1, dates before 10 April 2021 leave
        // 1 March 2020. Animal 2 has the single calving of 2 February 2021, which is not earlier
        // than itself, so the animal gets no row at all rather than a Null date.
        db->CreateQueryDef(QStringLiteral("TEMP_PREV_CALVED_QPC1"), QStringLiteral(
            "    SELECT    First(L.LSIDNo) AS XLSID,    Max(U.UseDate) AS PrevCalved FROM    ((   TEMP_LAST_CALVED_QPC1 TQ "
            "   LEFT JOIN    Livestock L ON TQ.XLSID = L.LSIDNo)    LEFT JOIN       Usage U ON L.LSIDNo = U.UseLSID) "
            "      LEFT JOIN          Deadstock D ON U.UseDSID = D.DSIDNo WHERE    U.UseDate < TQ.LastCalved "
            "AND    U.UseType = 'U' AND    D.DSFixed = 'B' GROUP BY    L.LSIDNo"));
        // The left join keeps animals missing from the calving query, and the Isnull arm then lets
        // all their services through. For animal 1 the service of 1 May 2020 falls before the
        // calving of 10 April 2021 and is dropped, leaving 1 June 2021. There is no cattle
        // condition here, so sheep 5 appears too.
        db->CreateQueryDef(QStringLiteral("TEMP_LAST_SERVE_QPC1"), QStringLiteral(
            "    SELECT       First(Usage.UseLSID) AS XLSID,       Max(Usage.UseDate) AS LZIDate    FROM       Usage "
            "      LEFT JOIN TEMP_LAST_CALVED_QPC1 TQ ON Usage.UseLSID = TQ.XLSID    WHERE       (Usage.UseType = 'U' "
            "AND Usage.UseDSIDType = 'ZI') AND (Isnull(TQ.LastCalved) OR Usage.UseDate >= TQ.LastCalved)    GROUP BY "
            "      Usage.UseLSID "));
    }
};

// Compares value and type together, so a date returned as text fails even if it reads the same.
// The one allowance is a wanted Long, which accepts any other type except String, since a count or
// difference may come back as another numeric type.
bool Same(const vb::Variant& got, const vb::Variant& want)
{
    // Null is settled before the comparison below, so == is never asked about a Null: Null matches
    // Null and nothing else.
    if (want.IsNull()) return got.IsNull();
    if (got.IsNull()) return false;
    return got.Type() == want.Type() || (want.Type() == vb::VarType::Long && got.Type() != vb::VarType::String)
               ? got == want : false;
}

// Takes year, month, day, unlike the month-first literals in the SQL: #04/10/2021# is D(2021, 4,
// 10).
vb::Variant D(int y, int m, int d) { return vb::Variant(vb::DateSerial(y, m, d)); }
vb::Variant S(const char* s) { return vb::Variant(QString::fromLatin1(s)); }
vb::Variant N(int n) { return vb::Variant(n); }
const vb::Variant Nul = vb::Variant::Null();

} // namespace

TEST_F(DbSelection, HelperQueriesReadAsTables)
{
    // The checks below read the first row without searching for it, so the ORDER BY is what makes
    // that row animal 1.
    auto calved = db->OpenRecordset(QStringLiteral("SELECT * FROM TEMP_LAST_CALVED_QPC1 ORDER BY XLSID"), dbOpenSnapshot);
    ASSERT_EQ(calved->RecordCount(), 2);   // animal 3 never calved, 5 is not cattle
    EXPECT_TRUE(Same(calved->Fields("LastCalved").Value(), D(2021, 4, 10)));
    EXPECT_TRUE(Same(calved->Fields("FirstCalved").Value(), D(2020, 3, 1)));
    EXPECT_EQ(vb::CLng(calved->Fields("Lacts").Value()), 2);

    // Opened by its bare name instead of a SELECT. Reading it also runs the query it is built on,
    // so this covers one saved query nested in another.
    auto prev = db->OpenRecordset(QStringLiteral("TEMP_PREV_CALVED_QPC1"), dbOpenSnapshot);
    ASSERT_EQ(prev->RecordCount(), 1);     // one calving gives no previous one
    EXPECT_EQ(vb::CLng(prev->Fields("XLSID").Value()), 1);
    EXPECT_TRUE(Same(prev->Fields("PrevCalved").Value(), D(2020, 3, 1)));

    // Services since the latest calving, or all of them for an animal that never calved.
    auto serve = db->OpenRecordset(QStringLiteral("SELECT XLSID, LZIDate FROM TEMP_LAST_SERVE_QPC1 ORDER BY XLSID"), dbOpenSnapshot);
    // Animal 2 has no service and so no row. Stopping here on a wrong count keeps the loop from
    // reading fields past the last record.
    ASSERT_EQ(serve->RecordCount(), 3);
    const vb::Variant want[][2] = {{N(1), D(2021, 6, 1)}, {N(3), D(2022, 9, 9)}, {N(5), D(2022, 9, 9)}};
    for (const auto& w : want) {
        EXPECT_EQ(vb::CLng(serve->Fields("XLSID").Value()), vb::CLng(w[0]));
        EXPECT_TRUE(Same(serve->Fields("LZIDate").Value(), w[1]));
        serve->MoveNext();
    }
}

TEST_F(DbSelection, BaseQueryWithDerivedTablesAndCorrelatedSubqueries)
{
    // The left joins keep an animal whose helper queries have no row for it, giving Null in those
    // columns; the EXISTS is what removes animal 4, which has no events. TQ is used both in the
    // outer FROM and inside the LastDry derived table, and each use must resolve within its own
    // SELECT. Both subqueries over Usage refer to the outer Livestock row, so they are evaluated
    // for each animal.
    const QString base = QStringLiteral(
        "SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSEarTag, TQ.Lacts, PC.PrevCalved, LD.LastDry, LZI.LZIDate, "
        "IIf(IsNull(TQ.LastCalved), 'Heifer', 'Cow') AS Kind, "
        "DateDiff('d', TQ.LastCalved, LZI.LZIDate) AS CalvToServe, "
        "Format(Livestock.LSDOB, 'dd/mm/yyyy') AS DOBText, "
        "(SELECT Count(*) FROM Usage AS U2 WHERE U2.UseLSID = Livestock.LSIDNo) AS Events "
        "FROM (((Livestock LEFT JOIN TEMP_LAST_CALVED_QPC1 AS TQ ON Livestock.LSIDNo = TQ.XLSID) "
        "LEFT JOIN (SELECT TQP.XLSID, TQP.PrevCalved FROM TEMP_PREV_CALVED_QPC1 AS TQP) AS PC ON Livestock.LSIDNo = PC.XLSID) "
        "LEFT JOIN (SELECT TQ.XLSID, Max(U.UseDate) AS LastDry FROM TEMP_LAST_CALVED_QPC1 TQ INNER JOIN "
        "(Usage U INNER JOIN Deadstock D ON U.UseDSID = D.DSIDNo) ON TQ.XLSID = U.UseLSID "
        "WHERE D.DSFixed = 'D' AND U.UseDate >= TQ.LastCalved GROUP BY TQ.XLSID) AS LD ON Livestock.LSIDNo = LD.XLSID) "
        "LEFT JOIN TEMP_LAST_SERVE_QPC1 AS LZI ON Livestock.LSIDNo = LZI.XLSID "
        "WHERE Livestock.LSIDType LIKE 'B*' AND EXISTS (SELECT * FROM Usage AS U3 WHERE U3.UseLSID = Livestock.LSIDNo) "
        "ORDER BY Livestock.LSEarTag");
    // Saving it adds another layer: SelBasePC1 reads TEMP_PREV_CALVED_QPC1, which reads
    // TEMP_LAST_CALVED_QPC1, which reads the tables.
    db->CreateQueryDef(QStringLiteral("SelBasePC1"), base);
    // The caller's outer query over the saved base query.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT SelBasePC1.* FROM SelBasePC1 ORDER BY LSEarTag"), dbOpenSnapshot);
    // Matched by position with the values in each wanted row below, so a column added here needs a
    // value at the same place in every row.
    const char* names[] = {"XLSIDNo", "LSEarTag", "Lacts", "PrevCalved", "LastDry", "LZIDate", "Kind", "CalvToServe", "DOBText", "Events"};
    // CalvToServe for animal 1 runs from 10 April to 1 June 2021: 20 days to the end of April, 31
    // in May and 1 in June make 52. Animal 2 has no service and animal 3 no calving, so DateDiff
    // has a Null argument and gives Null. LastDry for animal 2 counts because 1 December 2021 is
    // after its calving.
    const std::vector<std::vector<vb::Variant>> want = {
        {N(1), S("UK1"), N(2), D(2020, 3, 1), Nul, D(2021, 6, 1), S("Cow"), N(52), S("01/01/2018"), N(4)},
        {N(2), S("UK2"), N(1), Nul, D(2021, 12, 1), Nul, S("Cow"), Nul, S("15/06/2019"), N(2)},
        {N(3), S("UK3"), Nul, Nul, Nul, D(2022, 9, 9), S("Heifer"), Nul, S("01/03/2021"), N(1)},
    };
    ASSERT_EQ(rs->RecordCount(), 3);
    for (const auto& row : want) {
        ASSERT_FALSE(rs->EOF_());
        for (size_t i = 0; i < row.size(); ++i) {
            SCOPED_TRACE(std::string(names[i]) + " of " + rs->Fields("LSEarTag").Value().ToString().toStdString());
            const vb::Variant got = rs->Fields(QString::fromLatin1(names[i])).Value();
            // Whole numbers are compared by value through CLng, whatever numeric type the engine
            // returns. Nulls, dates and text go to Same, which also checks the type.
            if (row[i].IsNull() || row[i].Type() != vb::VarType::Long) EXPECT_TRUE(Same(got, row[i])) << got.ToString().toStdString();
            else EXPECT_EQ(vb::CLng(got), vb::CLng(row[i]));
        }
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF_());
}

TEST_F(DbSelection, ExecuteSkipsRowsBreakingCheckRulesUnlessFailOnError)
{
    db->Execute(QStringLiteral("CREATE TABLE Rules (Code TEXT(4) NOT NULL, Name TEXT(10))"), dbFailOnError);
    // Set through the field definition after the table exists; this is the rule that makes the
    // empty Name in row 3 an error rather than a stored value.
    db->TableDefs(QStringLiteral("Rules"))->Fields("Name").SetAllowZeroLength(false);
    // Src has wider columns and no NOT NULL, so it can hold the values that Rules must refuse.
    db->Execute(QStringLiteral("CREATE TABLE Src (K LONG, Code TEXT(20), Name TEXT(20))"), dbFailOnError);
    struct Row { int k; const char* code; const char* name; long error; };
    // Code and name are pieces of SQL with their own quotes, which lets Null be written bare. An
    // error of 0 marks a row that Rules accepts.
    const Row rows[] = {
        {1, "'A'", "'ok'", 0},
        {2, "Null", "'x'", 3314},      // Required
        {3, "'B'", "''", 3315},        // zero length
        {4, "'TOOLONG'", "'y'", 3163}, // longer than the field
        {5, "'C'", "'fine'", 0},
    };
    for (const Row& r : rows)
        db->Execute(QStringLiteral("INSERT INTO Src VALUES (%1, %2, %3)").arg(r.k).arg(QString::fromLatin1(r.code), QString::fromLatin1(r.name)), dbFailOnError);
    for (const Row& r : rows) {
        if (!r.error) continue;
        SCOPED_TRACE(r.k);
        // Pairs the bad row with good row 1, so undoing the whole statement can be told apart from
        // merely refusing one row.
        const QString one = QStringLiteral("INSERT INTO Rules (Code, Name) SELECT Code, Name FROM Src WHERE K = %1 OR K = 1").arg(r.k);
        EXPECT_EQ(ErrorOf([&] { db->Execute(one, dbFailOnError); }), r.error);
        EXPECT_EQ(Count(QStringLiteral("Rules")), 0);   // the good row went back out too
    }
    // Without dbFailOnError the same data is filtered instead: rows 2, 3 and 4 are skipped, while
    // 1 and 5 go in.
    db->Execute(QStringLiteral("INSERT INTO Rules (Code, Name) SELECT Code, Name FROM Src ORDER BY K"));
    EXPECT_EQ(db->RecordsAffected(), 2);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Code FROM Rules ORDER BY Code"), dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), QStringLiteral("A"));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Code").Value().ToString(), QStringLiteral("C"));
    // An UPDATE skips the rows it cannot change and changes the others.
    db->Execute(QStringLiteral("UPDATE Rules SET Name = IIf(Code = 'A', '', 'changed')"));
    // The row with Code A would get an empty Name, which the zero-length rule refuses, so only C
    // is counted and A keeps its old name.
    EXPECT_EQ(db->RecordsAffected(), 1);
    auto a = db->OpenRecordset(QStringLiteral("SELECT Name FROM Rules WHERE Code = 'A'"), dbOpenSnapshot);
    EXPECT_EQ(a->Fields("Name").Value().ToString(), QStringLiteral("ok"));
}

TEST_F(DbSelection, ExecuteThroughASavedQuery)
{
    db->CreateQueryDef(QStringLiteral("DropOldServices"), QStringLiteral("DELETE * FROM Usage WHERE UseDSIDType = 'ZI' AND UseDate < #01/01/2022#"));
    db->QueryDefs(QStringLiteral("DropOldServices"))->Execute(dbFailOnError);
    // Of the eight events, the services of 1 May 2020 and 1 June 2021 are deleted; the two from
    // September 2022 are past the cut-off.
    EXPECT_EQ(Count(QStringLiteral("Usage")), 6);
    db->CreateQueryDef(QStringLiteral("MarkDry"), QStringLiteral("UPDATE Usage SET UseDSIDType = 'DR' WHERE UseDSID = 3"));
    // Here the saved query's name is passed where SQL text would go, the other way of running it
    // besides QueryDef's own Execute.
    db->Execute(QStringLiteral("MarkDry"), dbFailOnError);
    EXPECT_EQ(db->RecordsAffected(), 1);
    // Asking for a name that was never saved must raise DAO's item-not-found error.
    EXPECT_EQ(ErrorOf([&] { db->QueryDefs(QStringLiteral("Nothing")); }), 3265);
}

TEST_F(DbSelection, SelectIntoKeepsDateAndCurrency)
{
    db->Execute(QStringLiteral("CREATE TABLE Price (Item TEXT(10), Cost CURRENCY, Since DATETIME)"), dbFailOnError);
    // Both values are given as text, so the insert must convert them to the column types,
    // thousands separator included.
    db->Execute(QStringLiteral("INSERT INTO Price VALUES ('Straw', '1,234.56789', '31/12/2021')"), dbFailOnError);
    db->Execute(QStringLiteral("SELECT Item, Cost, Since, Cost * 2 AS Twice INTO PriceCopy FROM Price"), dbFailOnError);
    auto td = db->TableDefs(QStringLiteral("PriceCopy"));
    EXPECT_EQ(td->Fields("Cost").Type(), JetType::Currency);
    EXPECT_EQ(td->Fields("Since").Type(), JetType::Date);
    auto rs = db->OpenRecordset(QStringLiteral("PriceCopy"), dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("Cost").Value().Type(), vb::VarType::Currency);
    // Currency keeps four decimals, so 1234.56789 is rounded to 1234.5679 when stored.
    EXPECT_EQ(vb::CDbl(rs->Fields("Cost").Value()), 1234.5679);
    EXPECT_TRUE(Same(rs->Fields("Since").Value(), D(2021, 12, 31)));
}

TEST_F(DbSelection, FailedUpdateKeepsTheEditBufferAndReusedStatementsStayCorrect)
{
    db->Execute(QStringLiteral("CREATE TABLE Rules (Code TEXT(4) NOT NULL, Name TEXT(10))"), dbFailOnError);
    auto rs = db->OpenRecordset(QStringLiteral("Rules"), dbOpenDynaset);
    rs->AddNew();
    rs->Fields("Name") = vb::Variant("kept");
    // Code is still unset, so NOT NULL refuses the row. The record stays in its adding state,
    // which is why the next lines set Code and call Update without another AddNew.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), 3314);
    rs->Fields("Code") = vb::Variant("K1");
    rs->Update();   // the name set before the failure is still there
    // The same columns again, then a different set, then edits: each writes what it was given.
    rs->AddNew();
    rs->Fields("Code") = vb::Variant("K2");
    rs->Fields("Name") = vb::Variant("two");
    rs->Update();
    rs->AddNew();
    // Name is left unset on purpose: K3 must end up with Null, not the "two" written for K2.
    rs->Fields("Code") = vb::Variant("K3");
    rs->Update();
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("Name") = vb::Variant("first");
    rs->Update();
    auto check = db->OpenRecordset(QStringLiteral("SELECT Code, Name FROM Rules ORDER BY Code"), dbOpenSnapshot);
    const std::vector<std::pair<QString, vb::Variant>> want = {
        {QStringLiteral("K1"), S("first")}, {QStringLiteral("K2"), S("two")}, {QStringLiteral("K3"), Nul}};
    ASSERT_EQ(check->RecordCount(), 3);
    for (const auto& [code, name] : want) {
        EXPECT_EQ(check->Fields("Code").Value().ToString(), code);
        EXPECT_TRUE(Same(check->Fields("Name").Value(), name)) << code.toStdString();
        check->MoveNext();
    }
}

// First and Last take the row that comes first / last in the order the query
// states: its tables' stored order taken in FROM order (the outer table's row
// before the inner's), a derived table's ORDER BY; not the order SQLite's plan
// happens to visit the rows in.  Here SQLite scans Usage and looks Deadstock
// up by its key, the reverse of the FROM order, and a GROUP BY on a column
// without an index sorts the rows.
TEST_F(DbSelection, FirstAndLastFollowTheStatedOrderOfTheRows)
{
    // These two calvings are stored last but point to Deadstock row 1. For animal 3 that makes the
    // orders disagree: by Usage its service of 2022 comes first, by Deadstock its calving of 2023
    // does.
    db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) "
                               "VALUES (1, #01/01/2023#, 'U', 1, 'XX')"), dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDate, UseType, UseDSID, UseDSIDType) "
                               "VALUES (3, #02/02/2023#, 'U', 1, 'XX')"), dbFailOnError);
    struct Case {
        const char* sql;
        std::vector<std::array<vb::Variant, 3>> want;   // animal, First, Last
    };
    // Animal 3 shows the difference: with Deadstock first in FROM, First is 2 February 2023, but
    // from Usage alone it is 9 September 2022. In the last case animal 1 is sorted by UseDSID
    // downwards, then date, giving services of 1 May 2020 and 1 June 2021, then calvings ending 1
    // January 2023, so First and Last are the outer two.
    const Case cases[] = {
        {"SELECT Usage.UseLSID AS A, First(Usage.UseDate) AS F, Last(Usage.UseDate) AS L FROM Deadstock "
         "INNER JOIN Usage ON Usage.UseDSID = Deadstock.DSIDNo GROUP BY Usage.UseLSID ORDER BY Usage.UseLSID",
         {{N(1), D(2020, 3, 1), D(2021, 6, 1)}, {N(2), D(2021, 2, 2), D(2021, 12, 1)},
          {N(3), D(2023, 2, 2), D(2022, 9, 9)}, {N(5), D(2022, 9, 9), D(2022, 9, 9)}}},
        // the shape of the conversion's first lambing: left joins that a WHERE makes inner
        {"SELECT Usage.UseLSID AS A, First(Usage.UseDate) AS F, Last(Usage.UseDate) AS L FROM (Deadstock "
         "LEFT JOIN Usage ON Usage.UseDSID = Deadstock.DSIDNo) LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo "
         "WHERE Livestock.LSIDType LIKE 'B*' GROUP BY Usage.UseLSID ORDER BY Usage.UseLSID",
         {{N(1), D(2020, 3, 1), D(2021, 6, 1)}, {N(2), D(2021, 2, 2), D(2021, 12, 1)},
          {N(3), D(2023, 2, 2), D(2022, 9, 9)}}},
        {"SELECT UseLSID AS A, First(UseDate) AS F, Last(UseDate) AS L FROM Usage GROUP BY UseLSID",
         {{N(1), D(2020, 3, 1), D(2023, 1, 1)}, {N(2), D(2021, 2, 2), D(2021, 12, 1)},
          {N(3), D(2022, 9, 9), D(2023, 2, 2)}, {N(5), D(2022, 9, 9), D(2022, 9, 9)}}},
        {"SELECT T.UseLSID AS A, First(T.UseDate) AS F, Last(T.UseDate) AS L FROM "
         "(SELECT UseLSID, UseDate FROM Usage ORDER BY UseDate DESC) AS T GROUP BY T.UseLSID",
         {{N(1), D(2023, 1, 1), D(2020, 3, 1)}, {N(2), D(2021, 12, 1), D(2021, 2, 2)},
          {N(3), D(2023, 2, 2), D(2022, 9, 9)}, {N(5), D(2022, 9, 9), D(2022, 9, 9)}}},
        {"SELECT Livestock.LSIDNo AS A, First(T.UseDate) AS F, Last(T.UseDate) AS L FROM Livestock INNER JOIN "
         "(SELECT UseLSID, UseDate, UseDSID FROM Usage ORDER BY UseDSID DESC, UseDate) AS T "
         "ON T.UseLSID = Livestock.LSIDNo GROUP BY Livestock.LSIDNo",
         {{N(1), D(2020, 5, 1), D(2023, 1, 1)}, {N(2), D(2021, 12, 1), D(2021, 2, 2)},
          {N(3), D(2022, 9, 9), D(2023, 2, 2)}, {N(5), D(2022, 9, 9), D(2022, 9, 9)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenRecordset(QString::fromLatin1(c.sql), dbOpenSnapshot);
        // Rows are matched in sequence. The last three queries have no outer ORDER BY, so this
        // also expects their groups in rising animal number.
        for (const auto& w : c.want) {
            ASSERT_FALSE(rs->EOF_());
            EXPECT_EQ(vb::CLng(rs->Fields("A").Value()), vb::CLng(w[0]));
            EXPECT_TRUE(Same(rs->Fields("F").Value(), w[1])) << "First of " << vb::CLng(w[0]);
            EXPECT_TRUE(Same(rs->Fields("L").Value(), w[2])) << "Last of " << vb::CLng(w[0]);
            rs->MoveNext();
        }
        // The row count is not checked beforehand, so this is what catches an extra group, such as
        // sheep 5 slipping through the second query.
        EXPECT_TRUE(rs->EOF_());
    }
}

} // namespace db_selection_tests
