// The translator checked by running its SQL on an in-memory SQLite with the
// Jet functions registered, against Jet's own answers.
#include "platform/jet/detail/sql/JetTranslator.h"
#include "platform/jet/detail/sql/Parser.h"
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace sql_translate_tests {

using namespace jet;

namespace {

// Builds a column definition for the catalog. The size is left at 0 for types given no length
// here, and whatever else ColumnDef holds keeps its default, so no column made this way is marked
// required or auto-numbered by this helper.
ColumnDef Col(const char* n, JetType t, int size = 0)
{
    ColumnDef c;
    c.name = QString::fromUtf8(n);
    c.type = t;
    c.size = size;
    return c;
}

// The schema as the translator sees it, kept apart from what SQLite holds. Nothing ties the two
// together: AddTable writes both, but a test that creates a view must also describe it in queries,
// and an index added here need not exist in the database.
class FixtureCatalog : public CatalogView {
public:
    std::map<QString, TableDef> tables;
    std::map<QString, std::vector<ColumnDef>> queries;
    // Names are matched in any case, so the map's own case-sensitive lookup cannot be used and the
    // entries are scanned. The pointer given out is into the map; it stays good while other tables
    // are added, because std::map does not move its nodes.
    const TableDef* Table(const QString& n) const override
    {
        // The binding has to be a reference: with a copy, the address returned would be that of a
        // loop variable already gone.
        for (const auto& [k, t] : tables) if (k.compare(n, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }
    // An unknown query answers nullopt, which is not the same as a query known to have no columns.
    // The columns are handed back as a copy, unlike the pointer Table gives.
    std::optional<std::vector<ColumnDef>> QueryColumns(const QString& n) const override
    {
        for (const auto& [k, c] : queries) if (k.compare(n, Qt::CaseInsensitive) == 0) return c;
        return std::nullopt;
    }
};

class SqlTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each starts from a new in-memory
    // database and a new catalog, and rows changed by one test are not seen by the next.
    sqlite3* db = nullptr;
    FixtureCatalog cat;

    // The functions are registered before the tables are made, because AddTable names the JETTEXT
    // collation in its CREATE TABLE and SQLite refuses a collation it does not know. The rows are
    // chosen for their gaps: expected answers all through the tests count on them, so a changed
    // row or value means working those answers out again.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(RegisterSqlFunctions(db), SQLITE_OK);
        // The status texts written below cover trailing blanks ('ab  '), a zero-length text, Null
        // and a plain value. Animal 4 has the sex 'C', which has no row in Sex, so outer joins
        // have something unmatched to show.
        AddTable("Livestock", {Col("LSIDNo", JetType::Long), Col("LSEarTag", JetType::Text, 20),
                               Col("LSSex", JetType::Text, 1), Col("LSDoB", JetType::Date),
                               Col("LSPrice", JetType::Currency), Col("LSDead", JetType::Boolean),
                               Col("LSStatus", JetType::Text, 10)});
        AddTable("Usage", {Col("UseID", JetType::Long), Col("UseLSID", JetType::Long), Col("UseDate", JetType::Date),
                           Col("UseType", JetType::Text, 1), Col("UseQty", JetType::Text, 20)});
        AddTable("Sex", {Col("Sex", JetType::Text, 1), Col("SexDesc", JetType::Text, 20)});
        AddTable("Stock Items £", {Col("Item Name", JetType::Text, 20), Col("LSIDNo", JetType::Long)});
        // 1 Jan 2020 = 43831; 5 Mar 2021 = 44260
        Exec("INSERT INTO Livestock VALUES (1,'UK100','F',43831,1.5,0,'ab  '),(2,'uk200','M',44260,2.25,-1,''),"
             "(3,'BX300','F',NULL,NULL,0,NULL),(4,'DX400','C',43900,10,0,'X')");
        // Use 13 names animal 9, which is not in Livestock, and animals 3 and 4 have no use at
        // all, so a join leaves rows over on either side. UseQty is a text column, and '1,234.56'
        // keeps its comma to test the reading of texts as numbers.
        Exec("INSERT INTO Usage VALUES (10,1,43900,'U','1,234.56'),(11,1,44000,'U','0.44'),(12,2,44100,'V','2'),"
             "(13,9,44200,'U','5')");
        Exec("INSERT INTO Sex VALUES ('F','Female'),('M','Male')");
        Exec("INSERT INTO \"Stock Items £\" VALUES ('Feed',1),('Hay',2)");
    }
    void TearDown() override { sqlite3_close(db); }

    // Makes the table in SQLite and records the same definition in the catalog, so that translated
    // SQL finds what the translator was told. The catalog key is the name as written here; code
    // that indexes the map directly must use the same letters and case.
    void AddTable(const char* name, std::vector<ColumnDef> cols)
    {
        TableDef t;
        t.name = QString::fromUtf8(name);
        t.columns = std::move(cols);
        QStringList defs;
        // Text and Memo columns carry the collation that makes comparisons and sorting ignore case
        // and trailing blanks. The others get NUMERIC affinity, so dates, money and Yes/No values
        // are stored as plain numbers: 5 Mar 2021 is 44260 and True is -1.
        for (const auto& c : t.columns)
            defs << QuoteIdentifier(c.name) +
                        ((c.type == JetType::Text || c.type == JetType::Memo) ? " TEXT COLLATE JETTEXT" : " NUMERIC");
        Exec(("CREATE TABLE " + QuoteIdentifier(t.name) + " (" + defs.join(", ") + ")").toStdString());
        cat.tables[t.name] = t;
    }
    // Takes SQL in SQLite's own dialect and does not translate it. A failed ASSERT returns from
    // this function alone, so the caller carries on after the failure is recorded.
    void Exec(const std::string& sql)
    {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        ASSERT_EQ(rc, SQLITE_OK) << (err ? err : "") << "\n" << sql;
    }
    // Runs a translation; the rows as text ("NULL" for Null), cells joined by "|".
    QStringList Rows(const Translation& t)
    {
        QStringList out;
        // The statements run in order, since a later one may rest on what an earlier one did. Each
        // is stepped to its end, but rows are kept just from the last.
        for (int i = 0; i < t.statements.size(); ++i) {
            sqlite3_stmt* st = nullptr;
            QByteArray sql = t.statements[i].toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db) << "\n" << sql.constData();
            // A statement that failed to prepare leaves no handle to step or finalize. Leaving the
            // loop, not the function, still lets the cleanup statements run.
            if (!st) break;
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (i != t.statements.size() - 1) continue;
                QStringList cells;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    // The type is asked before the text is read, because sqlite3_column_text may
                    // convert the cell and the type is undefined after that. Reals are printed
                    // with up to 15 significant digits and no needless decimals, so 2E+5 comes out
                    // as "200000" and 4.5 as "4.5".
                    if (sqlite3_column_type(st, c) == SQLITE_NULL) cells << "NULL";
                    else if (sqlite3_column_type(st, c) == SQLITE_FLOAT) cells << QString::number(sqlite3_column_double(st, c), 'g', 15);
                    else cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                }
                out << cells.join("|");
            }
            EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db) << "\n" << sql.constData();
            sqlite3_finalize(st);
        }
        // Cleanup comes after the last statement is finalized, when the rows have been read and no
        // statement of this translation is still open.
        for (const auto& c : t.cleanup) Exec(c.toStdString());
        return out;
    }
    // The catalog is read at the moment of the call, so tables, queries and indexes a statement
    // needs must be in it beforehand.
    QStringList Run(const QString& jet, TranslateOptions o = {}) { return Rows(Translate(jet, cat, o)); }
    QString One(const QString& expr) { QStringList r = Run("SELECT " + expr); return r.isEmpty() ? "<none>" : r[0]; }
};

TEST_F(SqlTest, OperatorsGiveJetAnswers)
{
    // Some answers worth tracing: #03/05/2021# is month first, so 5 March, 44260. A month after 31
    // January 2020 (43861) is cut back to 29 February, 43890. InStr(3, 'abcabc', 'b') starts at
    // the third character but counts from the first, giving 5. Asc('A') is 65 and Sgn(-4) is -1,
    // making 64. 'ab  ' equals 'ab' but is not Like 'ab': trailing blanks are ignored by the
    // comparison and not by the pattern.
    struct Case { const char* expr; const char* want; } cases[] = {
        {"5/2", "2.5"}, {"7\\2", "3"}, {"7 Mod 3", "1"}, {"'a' & Null", "a"}, {"Null & Null", "NULL"},
        {"'a' & 5", "a5"}, {"'a' + Null", "NULL"}, {"'a' + 'b'", "ab"}, {"'2' + 3", "5"},
        {"True", "-1"}, {"False", "0"}, {"Not 0", "-1"}, {"Not -1", "0"}, {"Not (1 = 2)", "-1"},
        {"(1 = 1)", "-1"}, {"(1 > 2)", "0"}, {"IIf('abc' = 'ABC', 1, 0)", "1"}, {"IIf('ab  ' = 'ab', 1, 0)", "1"},
        {"IIf('0.00' <> 0, 1, 0)", "0"}, {"IIf(Null, 1, 0)", "0"}, {"#03/05/2021#", "44260"},
        {"#03/05/2021 12:00:00#", "44260.5"}, {"IIf('ab  ' Like 'ab', 1, 0)", "0"},
        {"IIf('Bcd' Like '[ABD]*', 1, 0)", "1"}, {"IIf('Ccd' Like '[ABD]*', 1, 0)", "0"},
        {"IIf('x9' Like '?#', 1, 0)", "1"}, {"IIf('q' Like '[!x]', 1, 0)", "1"}, {"IIf('^' Like '[^@]', 1, 0)", "1"},
        {"Left('abcdef', 2) & Right$('abcdef', 2)", "abef"}, {"Mid('abcdef', 2, 3)", "bcd"},
        {"InStr('LMGERU', 'g')", "3"}, {"InStr(3, 'abcabc', 'b')", "5"}, {"UCase$('ab') & Trim('  x  ')", "ABx"},
        {"Len('abc')", "3"}, {"Format(#03/05/2021#, 'dd/mm/yyyy')", "05/03/2021"},
        {"CLng('1,234.56')", "1235"}, {"Year(#03/05/2021#)", "2021"}, {"DateDiff('d', #01/01/2020#, #01/31/2020#)", "30"},
        {"DateAdd('m', 1, #01/31/2020#)", "43890"}, {"Nz(Null, 'z')", "z"}, {"IsNull(Null)", "-1"},
        {"Asc('A') + Sgn(-4)", "64"}, {"Int(-2.5) & '/' & Fix(-2.5)", "-3/-2"}, {"IIf(5 Between 1 And 9, 1, 0)", "1"},
        {"IIf('b' In ('A', 'B'), 1, 0)", "1"}, {"DateSerial(2021, 3, 5)", "44260"}, {"CStr(#03/05/2021#)", "05/03/2021"},
    };
    for (const auto& c : cases) EXPECT_EQ(One(c.expr), QString(c.want)) << c.expr;
}

TEST_F(SqlTest, TextComparisonAndSortingIgnoreCaseAndTrailingBlanks)
{
    EXPECT_EQ(Run("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK200'"), QStringList{"2"});
    EXPECT_EQ(Run("SELECT LSIDNo FROM Livestock WHERE LSStatus = 'AB'"), QStringList{"1"});
    // The result of a function has no column collation in SQLite, so this comparison would be by
    // bytes unless the translation sees to it that 'AB  ' still equals 'ab'.
    EXPECT_EQ(Run("SELECT LSIDNo FROM Livestock WHERE UCase(LSStatus) = 'ab'"), QStringList{"1"});
    EXPECT_EQ(Run("SELECT LSEarTag FROM Livestock ORDER BY LSEarTag"), (QStringList{"BX300", "DX400", "UK100", "uk200"}));
    EXPECT_EQ(Run("SELECT LSIDNo FROM Livestock WHERE LSEarTag LIKE 'u*' ORDER BY 1"), (QStringList{"1", "2"}));
    // Animal 2 is left out because its status is zero-length, animal 3 because comparing Null
    // gives Null, which WHERE does not accept.
    EXPECT_EQ(Run("SELECT LSIDNo FROM Livestock WHERE LSStatus <> '' ORDER BY LSIDNo"), (QStringList{"1", "4"}));
}

TEST_F(SqlTest, TextsHoldingPercentSignsAndDigitsComeThroughWhole)
{
    // %1 and %2 are the place markers of QString::arg. SQL put together by chained arg calls would
    // have such marks inside a literal replaced by a later argument.
    EXPECT_EQ(One("CStr('a%1b%2')"), "a%1b%2");
    Run("INSERT INTO Livestock (LSIDNo, LSEarTag) VALUES (5, '10%1 of 20%2')");
    EXPECT_EQ(Run("SELECT LSEarTag FROM Livestock WHERE LSIDNo = 5"), QStringList{"10%1 of 20%2"});
}

TEST_F(SqlTest, TextReadAsNumberWhereANumberMeetsIt)
{
    // 1234.56 and 0.44 make 1235. SQLite's own conversion stops at the comma and would read the
    // first text as 1, for a sum of 1.44.
    EXPECT_EQ(Run("SELECT Sum(UseQty) FROM Usage WHERE UseLSID = 1"), QStringList{"1235"});
    // Compared as texts, '5' and '2' would both come after '100' and '1,234.56' before it, so the
    // answer shows that the column was read as a number.
    EXPECT_EQ(Run("SELECT UseID FROM Usage WHERE UseQty > 100"), QStringList{"10"});
}

TEST_F(SqlTest, ResultColumnsAreNamedAndTypedAsJetDoes)
{
    // An aggregate of a plain column is named after both, as in MaxOfLSDoB, and a column or alias
    // keeps its own name without the table. The remaining expressions are numbered from Expr1000,
    // and the number moves on just for those: Count(*) takes 1000 and IIf, though sixth in the
    // list, takes 1001.
    Translation t = Translate("SELECT Max(LSDoB), Sum(LSPrice), Count(*), L.LSIDNo, U.UseLSID AS X, "
                              "IIf(LSSex = 'F', 'Cow', 'Bull'), CDate('01/02/2020'), Format(LSDoB), LSDoB + 1, "
                              "First(LSEarTag) FROM Livestock AS L INNER JOIN Usage AS U ON L.LSIDNo = U.UseLSID "
                              "GROUP BY L.LSIDNo, U.UseLSID, LSSex, LSDoB", cat);
    std::vector<std::pair<QString, JetType>> want = {
        {"MaxOfLSDoB", JetType::Date}, {"SumOfLSPrice", JetType::Currency}, {"Expr1000", JetType::Long},
        {"LSIDNo", JetType::Long}, {"X", JetType::Long}, {"Expr1001", JetType::Text}, {"Expr1002", JetType::Date},
        {"Expr1003", JetType::Text}, {"Expr1004", JetType::Date}, {"FirstOfLSEarTag", JetType::Text}};
    // An assertion that stops the test, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(t.columns.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(t.columns[i].name, want[i].first) << i;
        EXPECT_EQ(t.columns[i].type, want[i].second) << i;
    }
    // Uses 10 and 11 fall into the one group of animal 1, use 12 makes that of animal 2, and use
    // 13 has no animal to join, which leaves two rows.
    EXPECT_EQ(Rows(t).size(), 2);

    // LSIDNo comes from both tables, so each of the two gets its table's name in front. Item Name
    // occurs once and stays bare, while baseTable still tells where it comes from.
    Translation two = Translate("SELECT Livestock.LSIDNo, [Stock Items £].LSIDNo, [Item Name] FROM Livestock "
                                "INNER JOIN [Stock Items £] ON Livestock.LSIDNo = [Stock Items £].LSIDNo", cat);
    EXPECT_EQ(two.columns[0].name, "Livestock.LSIDNo");
    EXPECT_EQ(two.columns[1].name, "Stock Items £.LSIDNo");
    EXPECT_EQ(two.columns[2].name, "Item Name");
    EXPECT_EQ(two.columns[2].baseTable, "Stock Items £");
    EXPECT_EQ(Rows(two), (QStringList{"1|1|Feed", "2|2|Hay"}));
}

// A name may begin with digits where no number reads on (a field's alias
// "200DMilk"), as a column, an alias, an order key and through a derived
// table; numbers with a fraction or an exponent stay numbers.
TEST_F(SqlTest, NamesBeginningWithDigitsAreNamesAndNumbersStayNumbers)
{
    // "2E+5" has digits after its exponent sign and is a number; "1e" has none and is a name. For
    // animals 2 and 1, in that descending order, the rows are 2|4|200000 and 1|2|200000.
    Translation t = Translate("SELECT LSIDNo AS 200DMilk, LSIDNo * 2 AS 400DGrowth, 2E+5 AS 1e FROM Livestock "
                              "WHERE LSIDNo < 3 ORDER BY 200DMilk DESC", cat);
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].name, "200DMilk");
    EXPECT_EQ(t.columns[1].name, "400DGrowth");
    EXPECT_EQ(t.columns[2].name, "1e");
    EXPECT_EQ(Rows(t), (QStringList{"2|4|200000", "1|2|200000"}));
    EXPECT_EQ(Run("SELECT Q.200DGrowth, 200D_x FROM (SELECT LSIDNo AS 200DGrowth, 3 AS 200D_x FROM Livestock "
                  "WHERE LSIDNo = 4) AS Q"),
              QStringList{"4|3"});
    struct Case { const char* expr; const char* want; } numbers[] = {
        {"200", "200"}, {"2.5", "2.5"}, {"1e3", "1000"}, {"2E+5", "200000"}, {"1E-3", "0.001"}, {".5", "0.5"},
        {"200+1", "201"}, {"2.5e1", "25"}, {"3 Mod 2", "1"},
    };
    for (const Case& c : numbers) EXPECT_EQ(One(c.expr), QString(c.want)) << c.expr;
}

// An alias has to be usable in WHERE and later in the same list. In the first query Twice is 2, 4,
// 6 and 8 for the four animals; those above 4 are 6 and 8, and More adds one to each.
TEST_F(SqlTest, SelectShapes)
{
    // alias reused later in the same SELECT and in WHERE
    EXPECT_EQ(Run("SELECT LSIDNo * 2 AS Twice, Twice + 1 AS More FROM Livestock WHERE Twice > 4 ORDER BY Twice"),
              (QStringList{"6|7", "8|9"}));
    // RIGHT JOIN keeps the select-list order
    EXPECT_EQ(Run("SELECT Sex.SexDesc, Livestock.LSIDNo FROM Sex RIGHT JOIN Livestock ON Sex.Sex = Livestock.LSSex "
                  "ORDER BY Livestock.LSIDNo"),
              (QStringList{"Female|1", "Male|2", "Female|3", "NULL|4"}));
    // TOP, DISTINCTROW, derived table, correlated subquery, EXISTS, IN subquery
    EXPECT_EQ(Run("SELECT TOP 2 DISTINCTROW LSIDNo FROM Livestock ORDER BY LSIDNo DESC"), (QStringList{"4", "3"}));
    EXPECT_EQ(Run("SELECT D.N FROM (SELECT Count(*) AS N FROM Usage) AS D"), QStringList{"4"});
    EXPECT_EQ(Run("SELECT L.LSIDNo, (SELECT Max(U.UseDate) FROM Usage AS U WHERE U.UseLSID = L.LSIDNo) FROM Livestock AS L "
                  "WHERE EXISTS (SELECT * FROM Usage WHERE Usage.UseLSID = L.LSIDNo) AND L.LSIDNo IN (SELECT UseLSID FROM Usage)"),
              (QStringList{"1|44000", "2|44100"}));
    // the greatest of dates and zero-length texts is a date, as Jet compares them as texts
    EXPECT_EQ(Run("SELECT UseLSID, Max(iif(UseType = 'U', UseDate, '')), Max(iif(UseID = 99, UseDate, '')) FROM Usage "
                  "GROUP BY UseLSID"),
              (QStringList{"1|44000|", "2||", "9|44200|"}));
    // UNION with a member's own ORDER BY / TOP, and a union ORDER BY by name
    EXPECT_EQ(Run("(SELECT TOP 1 LSIDNo AS N FROM Livestock ORDER BY LSIDNo DESC) UNION ALL "
                  "(SELECT UseID FROM Usage WHERE UseID = 12) ORDER BY N"),
              (QStringList{"4", "12"}));
    // UNION without ALL merges equal values, so the F and M found in both tables, and the second F
    // in Livestock, come once each.
    EXPECT_EQ(Run("SELECT LSSex FROM Livestock UNION SELECT Sex FROM Sex ORDER BY 1"), (QStringList{"C", "F", "M"}));
    // saved queries are read as tables
    Exec("CREATE VIEW \"Females\" AS SELECT LSIDNo, LSEarTag FROM Livestock WHERE LSSex = 'F'");
    // The view made above exists for SQLite only. The translator learns its columns from this
    // entry, and needs them to expand F.*.
    cat.queries["Females"] = {Col("LSIDNo", JetType::Long), Col("LSEarTag", JetType::Text, 20)};
    EXPECT_EQ(Run("SELECT F.* FROM Females F ORDER BY 1"), (QStringList{"1|UK100", "3|BX300"}));
    // a parenthesised join whose first member is a derived table, and one whose both members are
    EXPECT_EQ(Run("SELECT A.LSIDNo, S.SexDesc, U.UseID FROM ((SELECT LSIDNo, LSSex FROM Livestock WHERE LSIDNo < 3) AS A "
                  "INNER JOIN Sex AS S ON A.LSSex = S.Sex) INNER JOIN Usage AS U ON U.UseLSID = A.LSIDNo ORDER BY U.UseID"),
              (QStringList{"1|Female|10", "1|Female|11", "2|Male|12"}));
    // and such a join inside further parentheses, as a chain of joins opens them all at its start
    EXPECT_EQ(Run("SELECT A.LSIDNo, S.SexDesc, U.UseID FROM ((((SELECT LSIDNo, LSSex FROM Livestock WHERE LSIDNo < 3) AS A "
                  "INNER JOIN Sex AS S ON A.LSSex = S.Sex))) INNER JOIN Usage AS U ON U.UseLSID = A.LSIDNo ORDER BY U.UseID"),
              (QStringList{"1|Female|10", "1|Female|11", "2|Male|12"}));
    // There are 4 uses, and the two 7s read from Sex are merged by the UNION. N is never 0, so the
    // LEFT JOIN matches nothing and each value passes through once.
    EXPECT_EQ(Run("SELECT N FROM (((SELECT Count(*) AS N FROM Usage) UNION (SELECT 7 FROM Sex)) AS A "
                  "LEFT JOIN Sex ON A.N = 0) ORDER BY N"), (QStringList{"4", "7"}));
    // The left side keeps animals 1, 3 and 4, neither male nor dead; the right side keeps 1 and 2
    // by their ear tags. Animal 1 alone is in both. The two sides share all their column names, so
    // the result names them with the alias in front.
    Translation pairs = Translate("select * from ( (select * from Livestock WHERE LSSex LIKE '[!M]' and LSDead = False) AS DES "
                                  "Inner Join (select * from Livestock Where LSEarTag like 'U*') as DZR on "
                                  "(Ucase(DZR.LSSex) = ucase(DES.LSSex) AND DZR.LSIDNo = DES.LSIDNo) )", cat);
    EXPECT_EQ(pairs.columns.at(1).name.toStdString(), "DES.LSEarTag");
    EXPECT_EQ(Rows(pairs).size(), 1);
    // a comparison used as a value on both sides of a join condition
    EXPECT_EQ(Run("SELECT Count(*) FROM Livestock LEFT JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo "
                  "AND (Usage.UseType LIKE '*U*') = (Usage.UseLSID = Usage.UseLSID)"), QStringList{"5"});
}

TEST_F(SqlTest, DeeplyNestedJoinsAreWrittenFlat)
{
    QString from = "Livestock AS T0";
    // Each round puts parentheses round all the joins so far, and arg fills both %1 marks of the
    // newly added piece alone. Sixty rounds make 61 tables, still under the 64 SQLite allows in
    // one join.
    for (int i = 1; i <= 60; ++i)
        from = "(" + from + QString(" LEFT JOIN Sex AS T%1 ON T0.LSSex = T%1.Sex)").arg(i);
    // Reading from T60 makes the answer depend on the last join of the chain. A sex has one row in
    // the table Sex, so sixty joins do not multiply the row of animal 2.
    QStringList rows = Run("SELECT T0.LSIDNo, T60.SexDesc FROM " + from + " WHERE T0.LSIDNo = 2");
    EXPECT_EQ(rows, QStringList{"2|Male"});
}

TEST_F(SqlTest, InsertConvertsValuesToTheColumnTypes)
{
    // Each value is of another type than its column: '1,234.56' rounds to 1235 in the Long column
    // but stays 1234.56 as money, 42 becomes a text, and True is stored as -1. A date given as
    // text is read day first, so '05/03/2021' is 5 March, the same day as the literal
    // #03/05/2021#.
    Run("INSERT INTO Livestock (LSIDNo, LSEarTag, LSDoB, LSPrice, LSDead) VALUES ('1,234.56', 42, '05/03/2021', '1,234.56', True)");
    EXPECT_EQ(Run("SELECT LSEarTag, LSDoB, LSPrice, LSDead FROM Livestock WHERE LSIDNo = 1235"),
              QStringList{"42|44260|1234.56|-1"});
    // SELECT INTO: a typed table plus the INSERT
    Translation t = Translate("SELECT LSIDNo, LSDoB, LSPrice, LSEarTag & '' AS Tag INTO NewT FROM Livestock", cat);
    ASSERT_TRUE(t.createdTable.has_value());
    EXPECT_EQ(t.kind, StatementKind::SelectInto);
    EXPECT_EQ(t.createdTable->columns[1].type, JetType::Date);
    EXPECT_EQ(t.createdTable->columns[2].type, JetType::Currency);
    EXPECT_EQ(t.createdTable->columns[3].type, JetType::Text);
    // The translation describes the new table but does not create it. The table has to be there
    // before Rows runs the statement that fills it.
    Exec("CREATE TABLE NewT (LSIDNo, LSDoB, LSPrice, Tag TEXT COLLATE JETTEXT)");
    Rows(t);
    EXPECT_EQ(Run("SELECT Count(*) FROM Livestock").first(), "5");
    // a value that cannot be converted: Null without the fail option, error 3421 with it
    Translation bad = Translate("INSERT INTO Livestock (LSIDNo, LSDoB) VALUES (7, 'not a date')", cat, {true, false});
    // Stepped by hand, because Rows would count the expected error as a failure of the test. The
    // statement prepares without trouble: the conversion is tried, and raises, while it runs.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, bad.statements[0].toUtf8().constData(), -1, &st, nullptr);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ERROR);
    long number = 0;
    // The Jet error number travels inside SQLite's message text and is read out of it here, before
    // any further call on the connection can replace that message.
    EXPECT_TRUE(ParseSqlFunctionError(QString::fromUtf8(sqlite3_errmsg(db)), &number, nullptr));
    EXPECT_EQ(number, 3421);
    sqlite3_finalize(st);
}

TEST_F(SqlTest, UpdateAndDeleteWithJoins)
{
    // The steps of this test build on one another, so their order matters. Animals 1 and 3 are the
    // females and take 'Female'; the others keep what they had.
    Run("UPDATE Livestock INNER JOIN Sex ON Livestock.LSSex = Sex.Sex SET Livestock.LSStatus = Sex.SexDesc WHERE Sex.Sex = 'F'");
    EXPECT_EQ(Run("SELECT LSIDNo, LSStatus FROM Livestock ORDER BY LSIDNo"),
              (QStringList{"1|Female", "2|", "3|Female", "4|X"}));
    // A LEFT JOIN kept where the other side is Null picks the animals with no use, 3 and 4.
    // LSStatus is written without its table and has to be found among the joined ones.
    Run("UPDATE Livestock LEFT JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID SET LSStatus = 'none' WHERE Usage.UseID IS NULL");
    EXPECT_EQ(Run("SELECT LSIDNo FROM Livestock WHERE LSStatus = 'NONE' ORDER BY 1"), (QStringList{"3", "4"}));
    Run("UPDATE Livestock SET LSPrice = LSPrice * 2 WHERE LSIDNo = 2");
    EXPECT_EQ(Run("SELECT LSPrice FROM Livestock WHERE LSIDNo = 2"), QStringList{"4.5"});
    // Use 13, whose animal 9 does not exist, is the one deleted, leaving 3. Livestock is part of
    // the join but must lose nothing.
    Run("DELETE Usage.* FROM Usage LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo WHERE Livestock.LSIDNo IS NULL");
    EXPECT_EQ(Run("SELECT Count(*) FROM Usage"), QStringList{"3"});
    // The stored type is 'V', matched in either case. That removes use 12 and leaves 10 and 11,
    // both of animal 1, which the last update below turns to 'F'.
    Run("DELETE * FROM Usage WHERE UseType = 'v'");
    EXPECT_EQ(Run("SELECT Count(*) FROM Usage"), QStringList{"2"});
    // Tables listed with commas: WHERE pairs the rows, alone or beside a join.
    Run("UPDATE Livestock, Sex SET Livestock.LSStatus = Sex.SexDesc & '!' WHERE Livestock.LSSex = Sex.Sex");
    // Animal 4 has no partner in Sex, so the pairing in WHERE passes it by and it keeps the 'none'
    // written earlier.
    EXPECT_EQ(Run("SELECT LSStatus FROM Livestock ORDER BY LSIDNo"),
              (QStringList{"Female!", "Male!", "Female!", "none"}));
    Run("UPDATE Usage, Livestock INNER JOIN Sex ON Livestock.LSSex = Sex.Sex SET Usage.UseType = Sex.Sex "
        "WHERE Usage.UseLSID = Livestock.LSIDNo");
    EXPECT_EQ(Run("SELECT UseID, UseType FROM Usage ORDER BY UseID"), (QStringList{"10|F", "11|F"}));
}

TEST_F(SqlTest, CrosstabOneColumnPerPivotValue)
{
    const QString q = "TRANSFORM Count(UseID) AS N SELECT UseLSID FROM Usage GROUP BY UseLSID PIVOT UseType";
    // A crosstab takes two passes, as its columns depend on the data: the first translation gives
    // the SQL that lists the pivot values, and TranslatePivot then writes the statement with a
    // column for each value found.
    Translation first = Translate(q, cat);
    EXPECT_EQ(first.kind, StatementKind::Transform);
    // An otherwise empty translation, there to let Rows run the pivot query.
    Translation values;
    values.statements << first.pivotValuesSql;
    QStringList pivot = Rows(values);
    EXPECT_EQ(pivot, (QStringList{"U", "V"}));
    Translation t = TranslatePivot(q, pivot, cat);
    EXPECT_EQ(t.columns[1].name, "U");
    // Animal 1 has two uses of type U, animal 2 one of type V and animal 9 one of type U. A
    // pairing with no rows counts 0, not Null.
    EXPECT_EQ(Rows(t), (QStringList{"1|2|0", "2|0|1", "9|1|0"}));
}

TEST_F(SqlTest, DdlIsParsedForTheSchemaRoutines)
{
    // These translations are examined and not run, so they may name constraints and indexes that
    // neither the catalog nor the database has.
    Translation t = Translate("CREATE TABLE [New £] (ID COUNTER CONSTRAINT PK PRIMARY KEY, Name TEXT(30) NOT NULL, "
                              "Amt CURRENCY, CONSTRAINT FK FOREIGN KEY (ID) REFERENCES Livestock (LSIDNo) ON DELETE CASCADE)", cat);
    ASSERT_TRUE(t.ddl);
    EXPECT_EQ(t.ddl->tableDef.name, "New £");
    ASSERT_EQ(t.ddl->tableDef.columns.size(), 3u);
    EXPECT_TRUE(t.ddl->tableDef.columns[0].autoIncrement);
    EXPECT_EQ(t.ddl->tableDef.columns[1].size, 30);
    EXPECT_TRUE(t.ddl->tableDef.columns[1].required);
    // The primary key is written as a constraint on the ID column and is reported as an index of
    // the table; the foreign key comes out separately, as a relation.
    EXPECT_TRUE(t.ddl->tableDef.indexes.at(0).primary);
    ASSERT_TRUE(t.ddl->relation);
    EXPECT_TRUE(t.ddl->relation->cascadeDelete);
    Translation idx = Translate("CREATE UNIQUE INDEX ix ON Livestock (LSEarTag DESC, LSSex) WITH IGNORE NULL", cat);
    // A descending field is marked by a minus sign in front of its name, so code that reads these
    // fields has to take the sign off before looking up the column.
    EXPECT_EQ(idx.ddl->index.fields, (QStringList{"-LSEarTag", "LSSex"}));
    EXPECT_TRUE(idx.ddl->index.ignoreNulls);
    // 255 characters and 510 bytes are the greatest sizes accepted; the error cases below show 256
    // and 511 refused.
    EXPECT_EQ(Translate("CREATE TABLE T (F TEXT(255), G BINARY(510), H LONG(4))", cat).ddl->tableDef.columns[0].size, 255);
    Translation alt = Translate("ALTER TABLE Livestock ALTER COLUMN LSEarTag TEXT(50)", cat);
    EXPECT_EQ(alt.ddl->action, DdlStatement::Action::AlterColumn);
    EXPECT_EQ(alt.ddl->column.size, 50);
    EXPECT_EQ(Translate("ALTER TABLE Livestock DROP CONSTRAINT PK", cat).ddl->action, DdlStatement::Action::DropConstraint);
    EXPECT_EQ(Translate("DROP INDEX ix ON Livestock", cat).ddl->name, "ix");
    // The first column named goes to name and the rest, in order, to moreNames. The word COLUMN
    // may be left out, or repeated before each name.
    struct DropCase { const char* sql; const char* first; QStringList more; } drops[] = {
        {"ALTER TABLE Livestock DROP COLUMN LSSex", "LSSex", {}},
        {"ALTER TABLE Livestock DROP LSSex, LSDoB", "LSSex", {"LSDoB"}},
        {"ALTER TABLE Livestock DROP COLUMN LSSex, COLUMN LSDoB, [LSPrice]", "LSSex", {"LSDoB", "LSPrice"}},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.sql);
        Translation dt = Translate(d.sql, cat);
        EXPECT_EQ(dt.ddl->action, DdlStatement::Action::DropColumn);
        EXPECT_EQ(dt.ddl->name, d.first);
        EXPECT_EQ(dt.ddl->moreNames, d.more);
    }
}

TEST_F(SqlTest, ErrorsCarryJetNumbersAndName)
{
    // The text is a part of the message, not the whole. An unknown column is taken for a parameter
    // with no value, hence 3061 and not a message about columns. A size such as 3000000000 is past
    // 32 bits and has to be refused, not wrapped round to something that looks valid.
    struct Case { const char* sql; long number; const char* text; } cases[] = {
        {"SELECT * FROM Nowhere", 3078, "cannot find the input table or query 'Nowhere'"},
        {"SELECT LSIDNo FROM Livestock WHERE (LSIDNo = ", 3075, "Syntax error (missing operator)"},
        {"SELECT * FROM Livestock LEFT JOIN Sex", 3131, "Syntax error in FROM clause."},
        {"INSERT INTO Livestock (LSIDNo VALUES (1)", 3134, "INSERT INTO"},
        {"UPDATE Livestock LSIDNo = 1", 3144, "UPDATE"},
        {"SELEC * FROM Livestock", 3129, "Invalid SQL statement"},
        {"SELECT Nothing FROM Livestock", 3061, "Too few parameters"},
        {"SELECT LSIDNo FROM Livestock, Usage AS Livestock", 3011, "used for two tables"},
        {"INSERT INTO Livestock (LSIDNo) VALUES (1, 2)", 3346, "Number of query values"},
        // a text field holds 1 to 255 characters, a binary one 1 to 510 bytes
        {"CREATE TABLE T (F TEXT(3000000000))", 3292, "field definition"},
        {"CREATE TABLE T (F TEXT(300))", 3292, "field definition"},
        {"CREATE TABLE T (F TEXT(256))", 3292, "field definition"},
        {"CREATE TABLE T (F TEXT(0))", 3292, "field definition"},
        {"CREATE TABLE T (F TEXT(2.5))", 3292, "field definition"},
        {"CREATE TABLE T (F BINARY(511))", 3292, "field definition"},
        {"ALTER TABLE Livestock ALTER COLUMN LSEarTag TEXT(1e300)", 3292, "field definition"},
    };
    for (const auto& c : cases) {
        // Coming back without an exception is itself a failure. Anything thrown that is not a
        // vb::Error is not caught here and fails the test too.
        try {
            Translate(c.sql, cat);
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number) << c.sql << " " << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(c.text)) << e.Description().toStdString();
        }
    }
}

// Nesting far deeper than any statement written by hand or by the system is
// refused as Jet refuses it, in every shape that nests, before the parser's
// stack runs out; a hundred levels still read.
TEST_F(SqlTest, NestingTooDeepIsQueryTooComplex)
{
    // Writes the opening text depth times, then the core, then the closing text as often: depth 2
    // with parentheses gives ((LSIDNo = 2)). Prefix operators pass an empty closing text.
    const auto nested = [](int depth, const QString& open, const QString& inner, const QString& close) {
        QString s;
        for (int i = 0; i < depth; ++i) s += open;
        s += inner;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    const auto shapes = [&](int depth) {
        return QStringList{
            "SELECT LSIDNo FROM Livestock WHERE " + nested(depth, "(", "LSIDNo = 2", ")"),
            "SELECT LSIDNo FROM Livestock WHERE LSIDNo IN " +
                nested(depth, "(SELECT LSIDNo FROM Livestock WHERE LSIDNo IN ", "(2)", ")"),
            "SELECT LSIDNo FROM Livestock WHERE " + nested(depth, "NOT ", "LSIDNo = 2", "") + (depth % 2 ? " OR True" : ""),
            "SELECT " + nested(depth, "-", "LSIDNo", "") + " FROM Livestock",
            "SELECT * FROM " + nested(depth, "(", "Livestock", ")"),
        };
    };
    for (const QString& sql : shapes(100)) {
        SCOPED_TRACE(sql.left(80).toStdString());
        EXPECT_NO_THROW(Translate(sql, cat));
    }
    // The refusal has to come from counting levels: running out of stack would end the process,
    // and no catch could report it.
    for (const QString& sql : shapes(100000)) {
        // The trace is cut to 80 characters because these statements run to hundreds of thousands.
        SCOPED_TRACE(sql.left(80).toStdString());
        try {
            Translate(sql, cat);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 3360);
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Query is too complex."))) << e.Description().toStdString();
        }
    }
}

TEST_F(SqlTest, CriteriaBindColumnsAsParameters)
{
    // Columns become parameters numbered by their place in the list of names, so Ear Tag is :c0
    // and Born is :c1. The caller has to bind the values in that same order. The date literal is
    // already turned into its day number, 43831.
    QString sql = TranslateCriteria("[Ear Tag] Like 'uk*' And Born >= #01/01/2020#", {"Ear Tag", "Born"},
                                    {JetType::Text, JetType::Date});
    EXPECT_EQ(sql, "(jet_like(:c0, 'uk*') AND (:c1 >= 43831))");
    EXPECT_THROW(TranslateCriteria("Born >", {"Born"}, {JetType::Date}), vb::Error);
}


// A date written m/d/yyyy reads as the general reading reads it (the same text
// with blanks about it takes that way): month first, day first where the
// month cannot be, no such day refused.
TEST(SqlDateLiterals, PlainDatesReadAsTheGeneralReadingReadsThem)
{
    // 13/01/2024 cannot have 13 as its month, so it is 13 January, 45304. 02/30/2024 fails both
    // ways round. A year of two digits is moved into a century, 24 to 2024, but 0024 is kept as
    // the year 24, which gives the large negative number.
    const struct { const char* text; bool ok; double serial; } cases[] = {
        {"01/05/2024", true, 45296}, {"1/5/2024", true, 45296},   {"13/01/2024", true, 45304},
        {"12/30/1899", true, 0},     {"01/01/1800", true, -36522}, {"12/31/9999", true, 2958465},
        {"02/30/2024", false, 0},    {"00/05/2024", false, 0},    {"13/13/2024", false, 0},
        {"1/5/24", true, 45296},     {"001/5/2024", true, 45296}, {"1//2024", false, 0},
        {"1/5/2024/", false, 0},     {"2024/01/05", true, 45296}, {"1/5/0024", true, -685189},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        double plain = -1, general = -1;
        const bool plainOk = sql::ParseDateLiteral(text, plain);
        const bool generalOk = sql::ParseDateLiteral(QStringLiteral(" %1 ").arg(text), general);
        EXPECT_EQ(plainOk, c.ok) << c.text;
        EXPECT_EQ(generalOk, plainOk) << c.text;
        // A refused text promises nothing about the number it leaves behind, so values are
        // compared for accepted dates alone.
        if (c.ok && plainOk) {
            EXPECT_EQ(plain, c.serial) << c.text;
            EXPECT_EQ(general, plain) << c.text;
        }
    }
}

} // namespace

// First and Last are given the order keys of the sources up to the last one
// their value reads, less those joined on a unique index by values of the
// sources before them (their row follows), and none for a numeric column of
// the GROUP BY (also grouped on as "x + 0").  Each answer is also run.
TEST_F(SqlTest, FirstAndLastTakeTheOrderKeysTheirValueNeeds)
{
    // The index is added to the catalog and not to SQLite, since it is the translator that must
    // know LSIDNo is unique. The name in brackets has to be exactly the one AddTable stored: with
    // any other, the map would make a new, empty table.
    IndexDef pk;
    pk.name = "PrimaryKey";
    pk.fields = QStringList{"LSIDNo"};
    pk.primary = pk.unique = true;
    cat.tables["Livestock"].indexes.push_back(pk);
    // With Usage first, the row of Livestock follows from UseLSID through the primary key. The
    // order key is therefore the rowid of Usage alone, even when the value read is an ear tag.
    const QString usageFirst = "FROM Usage LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo GROUP BY Usage.UseLSID";
    const QString livestockFirst = "FROM Livestock INNER JOIN Usage ON Usage.UseLSID = Livestock.LSIDNo GROUP BY Livestock.LSIDNo";
    const struct {
        QString jet, call;
        QStringList rows;
    } cases[] = {
        {"SELECT Last(Usage.UseDate) " + usageFirst, "jet_last(\"Usage\".\"UseDate\", 'a', \"Usage\".rowid)",
         {"44000", "44100", "44200"}},
        {"SELECT First(Livestock.LSEarTag) " + usageFirst, "jet_first(\"Livestock\".\"LSEarTag\", 'a', \"Usage\".rowid)",
         {"UK100", "uk200", "NULL"}},
        {"SELECT First(Usage.UseLSID) " + usageFirst, "jet_first(\"Usage\".\"UseLSID\")", {"1", "2", "9"}},
        // "x + 0" groups a number column as x itself does.
        {"SELECT First(Usage.UseLSID) " + usageFirst + " + 0", "jet_first(\"Usage\".\"UseLSID\")", {"1", "2", "9"}},
        {"SELECT Last(Usage.UseDate) " + livestockFirst + " + 0", "jet_last(\"Usage\".\"UseDate\", 'a', \"Usage\".rowid)",
         {"44000", "44100"}},
        // Livestock is grouped on its whole primary key: one row in a group.
        {"SELECT Last(Usage.UseDate) " + livestockFirst, "jet_last(\"Usage\".\"UseDate\", 'a', \"Usage\".rowid)",
         {"44000", "44100"}},
        {"SELECT First(T.UseDate) FROM (SELECT UseLSID, UseDate FROM Usage ORDER BY UseDate DESC) AS T",
         "jet_first(\"T\".\"UseDate\", 'da', \"T\".\"__k0\", \"T\".\"__k1\")", {"44200"}},
    };
    for (const auto& c : cases) {
        const Translation t = Translate(c.jet, cat, {});
        // The text of the call is checked as well as its answer, because on so few rows a call
        // with missing or needless keys could still give the right rows.
        EXPECT_TRUE(t.statements.last().contains(c.call)) << t.statements.last().toStdString();
        EXPECT_EQ(Rows(t), c.rows) << c.jet.toStdString();
    }
    // A grouped derived table states no order of its rows: the tables inside
    // it are given no keys for the outer First.
    const Translation grouped = Translate(
        "SELECT First(G.D) FROM (SELECT T.UseLSID, Max(T.UseDate) AS D FROM (SELECT UseLSID, UseDate FROM Usage) AS T "
        "GROUP BY T.UseLSID) AS G",
        cat, {});
    // The groups come with the latest dates 44000, 44100 and 44200 for animals 1, 2 and 9, and the
    // outer First takes that of animal 1.
    EXPECT_FALSE(grouped.statements.last().contains("__k")) << grouped.statements.last().toStdString();
    EXPECT_EQ(Rows(grouped), QStringList{"44000"});
}

} // namespace sql_translate_tests
