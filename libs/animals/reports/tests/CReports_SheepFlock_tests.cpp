// The flock reports on a plain grid over a scratch data set: the stock
// summary of each kind with its ageing lists, the lambing summary, the
// financial summary, the sales report's footer rows and the health events
// columns.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <utility>
#include <vector>

namespace CReports_SheepFlock_tests {

// Builds the tables that the flock's stock query reads and offers helpers that turn literal rows
// into recordsets. The tests put those into m_rsRptData and m_rsRptData2, call a formatter of r
// and read the grid back.
class SheepFlock : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        // Must come first: the grid, the database and g are all used in the lines that follow.
        ReportGridFixture::SetUp();
        // The blanks around the sign are there to be trimmed; the expected headings read "Sale £"
        // and "£/Kg".
        g->g_strCurSymbol = QStringLiteral(" £ ");
        g->strCurFormat = QStringLiteral("#,##0.00");
        grid.Cols(5);
        grid.Rows(1);
        grid.FixedRows(1);
        // The flock's records, for the numbers on the farm at a date.
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSDeleteInd TEXT(1), "
            "LSSex TEXT(1), LSBreed TEXT(5))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), "
            "MoveDate DATETIME, MoveQty SINGLE, MoveInvID LONG, MoveSource LONG, MoveDestination LONG, "
            "MoveIDMark TEXT(30), MoveDesc TEXT(30), MoveDocNo TEXT(15), MoveTrans TEXT(30))");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(40), NAMAFFHold TEXT(20), NARecType TEXT(10))");
        run("CREATE TABLE Invoice (InvID LONG, InvSOrDestID LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20), SexReal TEXT(1))");
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdDesc TEXT(30))");
        run("INSERT INTO StockTypes VALUES ('S1', False)");
        // Customer 1 is the farm itself and customer 2 the supplier. Each group from flockGroup
        // moves from 2 to 1 on invoice 7, which also belongs to customer 2.
        run("INSERT INTO Customers VALUES (1, 'Home Farm', '12/345/6789', '^B')");
        run("INSERT INTO Customers VALUES (2, 'Hill Farm', '22/222/2222', 'B')");
        run("INSERT INTO Invoice VALUES (7, 2)");
        // What the selection of individually recorded sheep reads.
        selectiontest::AddBaseQuerySources(*db);
        // Each entry is split at the dot into a table name and a column definition, giving for
        // example ALTER TABLE Sex ADD COLUMN SexOff TEXT(20).
        for (const char* column : {"Movements.MovePrevID LONG", "Sex.SexOff TEXT(20)"}) {
            const QString c = QString::fromLatin1(column);
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(c.section(u'.', 0, 0), c.section(u'.', 1)));
        }
    }

    // A group of sheep of one sex brought onto the farm on a date.
    void flockGroup(long id, const char* sex, long qty, const char* date)
    {
        // The date goes into the movement below as a literal between hash signs, which Jet reads
        // month first: "03/01/2010" is 1 March 2010.
        run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex, LSBreed) "
                           "VALUES (%1, 'S1', '', '', '%2', 'TEX')").arg(id).arg(QLatin1String(sex)));
        run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveQty, MoveInvID, "
                           "MoveSource, MoveDestination) VALUES (%1, 'M', '', #%2#, %3, 7, 2, 1)")
                .arg(id).arg(QLatin1String(date)).arg(qty));
    }

    // A recordset of the rows of a new table: columns "Name TYPE", rows of
    // SQL literals in that order.
    jet::RecordsetPtr records(const QString& name, const QStringList& columns, const std::vector<QStringList>& rows)
    {
        // The running number keeps table names apart, because the tables of earlier calls remain
        // in the database for the whole test.
        const QString table = name + QString::number(++m_tableCount);
        run(QStringLiteral("CREATE TABLE %1 (Seq LONG, %2)").arg(table, columns.join(QStringLiteral(", "))));
        // A table has no order of its own. The sequence number lets the query return the rows as
        // the test wrote them.
        long seq = 0;
        for (const QStringList& row : rows)
            run(QStringLiteral("INSERT INTO %1 VALUES (%2, %3)").arg(table).arg(++seq).arg(row.join(u',')));
        return g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY Seq").arg(table), jet::dbOpenSnapshot);
    }
    // A null pointer as the code becomes an SQL Null, for the case of a movement without a code.
    jet::RecordsetPtr moves(const std::vector<std::pair<const char*, long>>& rows)
    {
        std::vector<QStringList> literal;
        for (const auto& [code, net] : rows)
            literal.push_back({code ? QStringLiteral("'%1'").arg(QLatin1String(code)) : QStringLiteral("Null"),
                               QString::number(net)});
        return records(QStringLiteral("SummaryMoves"), {"MoveIDType TEXT(5)", "NetOn LONG"}, literal);
    }

    // Each body row as "label=number" of the detail (0, 1) or the total
    // (2, 3) columns, whichever holds text; "" for a blank row.
    QStringList summaryRows() const
    {
        // A summary row fills either the detail pair or the total pair of columns, so joining the
        // two gives whichever is there. A heading such as "Aged From :" has no number and comes
        // out without an equals sign.
        QStringList out;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            const QString a = grid.TextMatrix(r, 0) + grid.TextMatrix(r, 2);
            const QString b = grid.TextMatrix(r, 1) + grid.TextMatrix(r, 3);
            out << (a.isEmpty() && b.isEmpty() ? QString() : b.isEmpty() ? a : a + u'=' + b);
        }
        return out;
    }
    QStringList rowCells(long r) const
    {
        QStringList out;
        for (long c = 0; c < grid.Cols(); ++c) out << grid.TextMatrix(r, c);
        return out;
    }
    int m_tableCount = 0;
    bool blueUnderlined(long r, long c) const
    {
        return grid.cellFormat(r, c).foreColor == 16711680 && grid.cellFormat(r, c).underline == 1;
    }
};

TEST_F(SheepFlock, EweSummaryListsTheAgeingsInAndClosesWithTheGimmers)
{
    // These 40 gimmers are meant for the last lines only: the gimmer stock at the end date is read
    // from the flock's own records, not worked out from the movements.
    flockGroup(10, "G", 40, "03/01/2010");
    // Two-letter ageing codes name the old class and then the new one, so GE is a gimmer that
    // became a ewe. The sum is 200 in stock, plus 10 bought, 30 gimmers and 5 ewe lambs, less 4
    // died and 20 sold, which makes 221; the 40 gimmers bring the total to 261.
    r.m_rsRptData = moves({{"P", 10}, {"GE", 30}, {"LE", 5}, {"Z", -4}, {"Y", -20}});
    grid.Rows(6);   // an earlier report's lines go
    QString reportQuery = QStringLiteral("TEMP_REPORTPC7");
    // The opening line carries the day before the start date, hence 31/03/09 for a period from 1
    // April 2009.
    r.FormatSDMovementsSummary(vb::DateSerial(2009, 4, 1), vb::DateSerial(2010, 3, 31), 200, "E", "", "", "",
                               reportQuery);
    EXPECT_EQ(summaryRows(),
              QStringList({"", "Stock @ 31/03/09 : =200", "Bought In : =10", "", "Aged From :", "Unclassified : =0",
                           "Ewe Lamb : =5", "Store : =0", "Gimmer : =30", "Brought In : =45", "", "Died : =4",
                           "Sold : =20", "Taken Out : =24", "", "Ewe Stock @ 31/03/10 : =221",
                           "Gimmer Stock @ 31/03/10 : =40", "", "Total : =261", "", ""}));
    // The name is passed by reference and has to come back unchanged.
    EXPECT_EQ(reportQuery, QStringLiteral("TEMP_REPORTPC7"));
    // The rows follow the list above, counted from 1: the opening stock is row 2, "Brought In" row
    // 10, the ewe stock row 16 and the total row 19.
    EXPECT_TRUE(blueUnderlined(2, 3)) << "opening stock";
    EXPECT_TRUE(blueUnderlined(10, 3)) << "brought in";
    EXPECT_FALSE(blueUnderlined(16, 3)) << "the ewe stock line is plain";
    EXPECT_TRUE(blueUnderlined(19, 3));
    EXPECT_EQ(grid.cellFormat(5, 4).bold, 1) << "list headings bold across the row";
    EXPECT_EQ(grid.cellFormat(6, 1).alignment, 7) << "lines aligned like their headings";
    EXPECT_TRUE(grid.Redraw());
}

// The lines of each kind of summary for one set of records, opening stock 100.
TEST_F(SheepFlock, EachKindOfSummaryCountsItsOwnLinesAndAgeings)
{
    struct Case {
        const char* sex;
        std::vector<std::pair<const char*, long>> records;
        QStringList lines;   // after the blank and opening rows
    };
    // Codes that start with P, Y or Z count as bought, sold or died even with a second letter. In
    // the whole flock Y -3 and YE -2 give 5 sold and ZE gives 1 died, so 100 + 8 - 6 = 102. For
    // rams "Bought In" already contains the 2 born: 2 + 3 = 5, and the stock is 105. In the female
    // group LG stays inside and is ignored, so 100 + 2 - 1 = 101.
    const std::vector<Case> cases = {
        // Whole flock: ageings move nothing, the born line always shows.
        {"", {{"B", 6}, {"PI", 2}, {"LE", 10}, {"EG", -2}, {"Y", -3}, {"YE", -2}, {"ZE", -1}},
         {"Born : =6", "Bought In : =2", "Brought In : =8", "", "Died : =1", "Sold : =5", "Taken Out : =6", "",
          "Stock @ 31/03/21 : =102", ""}},
        // Rams: the born ones counted once in the brought-in total.
        {"R", {{"B", 2}, {"P", 3}},
         {"Born : =2", "Bought In : =5", "", "Aged From :", "Unclassified : =0", "Ram Lamb : =0", "Store : =0",
          "Brought In : =5", "", "Died : =0", "Sold : =0", "Taken Out : =0", "", "Stock @ 31/03/21 : =105", "", ""}},
        // Ewes: an unusual ageing out is listed under its own heading.
        {"E", {{"ER", -3}, {"ER", -1}, {"pi", 0}},
         {"Bought In : =0", "", "Aged From :", "Unclassified : =0", "Ewe Lamb : =0", "Store : =0", "Gimmer : =0",
          "Brought In : =0", "", "Aged To :", "'Unusual' Ageings :", "Ram : =4", "", "Died : =0", "Sold : =0",
          "Taken Out : =4", "", "Ewe Stock @ 31/03/21 : =96", "Gimmer Stock @ 31/03/21 : =0", "", "Total : =96", "",
          ""}},
        // The female group: ageings inside it count nowhere.
        {"?", {{"LG", 4}, {"GS", -1}, {"UE", 2}},
         {"Born : =0", "Bought In : =0", "", "Store/Unclassified -> Female : =2", "Brought In : =2", "",
          "Female -> Store/Unclassified : =1", "", "Died : =0", "Sold : =0", "Taken Out : =1", "",
          "Stock @ 31/03/21 : =101", ""}},
        // A record without a movement code counts nowhere.
        {"L", {{nullptr, 5}, {"B", 0}},
         {"Born : =0", "Bought In : =0", "", "Aged From :", "Unclassified : =0", "Brought In : =0", "", "Aged To :",
          "Unclassified : =0", "Store : =0", "Gimmer : =0", "Ewe : =0", "", "Died : =0", "Sold : =0", "Taken Out : =0",
          "", "Stock @ 31/03/21 : =100", "", ""}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        // Here records is the fixture's helper; the field of the same name is reached through c.
        // The lambda builds the rows in place, with Null for a missing code.
        r.m_rsRptData = records(QStringLiteral("Kind%1").arg(++n), {"MoveIDType TEXT(5)", "NetOn LONG"}, [&] {
            std::vector<QStringList> rows;
            for (const auto& [code, net] : c.records)
                rows.push_back({code ? QStringLiteral("'%1'").arg(QLatin1String(code)) : QStringLiteral("Null"),
                                QString::number(net)});
            return rows;
        }());
        QString query;
        r.FormatSDMovementsSummary(vb::DateSerial(2021, 1, 1), vb::DateSerial(2021, 3, 31), 100, c.sex, "", "", "",
                                   query);
        QStringList lines = summaryRows();
        // Has to hold before the second line is read, and the rest of the list is compared from
        // the third line on.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], QStringLiteral("Stock @ 31/12/20 : =100"));
        EXPECT_EQ(lines.mid(2), c.lines);
    }
}

TEST_F(SheepFlock, SummaryPastTheLongRangeFailsWithTheGridDrawingAgain)
{
    // The two births add up to 2,147,483,648, one more than a 32-bit whole number can hold.
    r.m_rsRptData = moves({{"B", 2147483647}, {"B", 1}});
    QString query;
    try {
        r.FormatSDMovementsSummary(vb::DateSerial(2021, 1, 1), vb::DateSerial(2021, 3, 31), 0, "", "", "", "", query);
        // Records the failure without leaving the test, so the check on the redraw still runs.
        ADD_FAILURE() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 6);
    }
    // The error must not leave the grid with drawing switched off, or the screen would stay frozen
    // after a failed report.
    EXPECT_TRUE(grid.Redraw());
}

class SheepFlockLambing : public SheepFlock {
protected:
    // The lambings go into the second recordset and the movement lines into the first.
    // FormatSDLambing needs both, so a test calls both helpers before it.
    void lambings(const std::vector<QStringList>& rows)
    {
        r.m_rsRptData2 = records(QStringLiteral("Lambings"), {"LSSex TEXT(1)", "UseDate DATETIME", "UseLSSize LONG"}, rows);
    }
    // MoveIDType, LSSex, NetOn, day, MoveSubType, MoveType, MovementTypeDisplay.
    void lines(const std::vector<QStringList>& rows)
    {
        r.m_rsRptData = records(QStringLiteral("FlockLines"),
                                {"MoveIDType TEXT(5)", "LSSex TEXT(1)", "NetOn LONG", "MovementDateSort DATETIME",
                                 "MoveSubType TEXT(1)", "MoveType TEXT(1)", "MovementTypeDisplay TEXT(5)"},
                                rows);
    }
};

TEST_F(SheepFlockLambing, FollowsTheFlockThroughItsFirstLambing)
{
    // The opening stock of each class: 100 ewes, 30 gimmers and 8 lambs, all on the farm since 1
    // June 2020.
    flockGroup(10, "E", 100, "06/01/2020");
    flockGroup(11, "G", 30, "06/01/2020");
    flockGroup(12, "L", 8, "06/01/2020");
    // The earliest lambing, 10 March, splits the year: lines before it fall in the upper block,
    // lines on or after it in the lower one. 60 + 20 + 4 = 84 dams lambed.
    lambings({{"'E'", "#03/10/2021#", "60"}, {"'G'", "#03/12/2021#", "20"}, {"'L'", "#03/20/2021#", "4"}});
    // Of the lines for rams and others that count nowhere, the last still matters: with 5 January
    // 2021 it is the earliest day, and the period starts with that day's year.
    lines({{"'Z'", "'E'", "-2", "#02/01/2021#", "''", "''", "''"},       // before the lambing
           {"'P'", "'G'", "5", "#03/10/2021#", "''", "''", "''"},        // on its day: from it on
           {"'B'", "'L'", "90", "#03/11/2021#", "''", "''", "''"},
           {"'B'", "'M'", "81", "#03/11/2021#", "''", "''", "''"},
           {"'ZE'", "'M'", "-3", "#03/15/2021#", "''", "''", "''"},
           {"'YE'", "'L'", "-40", "#06/15/2021#", "''", "''", "''"},
           {"'LG'", "'L'", "10", "#09/01/2021#", "'+'", "''", "''"},     // lambs kept as gimmers
           {"'LM'", "'L'", "3", "#09/01/2021#", "''", "'Y'", "'On'"},    // lamb to lamb: nothing
           {"'IM'", "'E'", "7", "#09/02/2021#", "''", "''", "''"},       // not an ageing
           {"'B'", "'R'", "1", "#01/05/2021#", "''", "''", "''"}});      // rams: only the earliest day
    QString query;
    // With false the given date of 1 June is not used for the opening stock; the line reads
    // 31/12/20, the day before the year of the earliest movement.
    r.FormatSDLambing(vb::DateSerial(2021, 6, 1), vb::Date(), false, "", "", "", query);
    EXPECT_EQ(grid.Cols(), 9);
    EXPECT_EQ(rowCells(0), QStringList({"", "Ewe", "Gimmer", "Ewe Lamb", "", "Lambs", "", "", ""}));
    EXPECT_EQ(grid.ColWidth(3), 1000);
    // Ewes: 100 less 2 died and 60 lambed leaves 38 not lambed, 98 in all. Gimmers: 20 lambed, 10
    // not lambed, and 5 bought plus 10 retained entering the flock make 45. Lambs: 171 born less 3
    // died is 168 alive, or 200 % of 84 dams; with the 8 in stock, less 10 retained and 40 sold,
    // 126 remain.
    const std::vector<QStringList> expected = {
        {"", "", "", "", "", "", "", "", ""},
        {"Stock @ 31/12/20 : ", "100", "30", "", "", "8", "", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"Died : ", "2", "0", "", "", "", "", "", ""},
        {"Sold : ", "0", "0", "", "Lambs Born Alive : ", "171", "", "", ""},
        {"Entered Flock : ", "0", "0", "", "Died : ", "3", "", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"Lambed (10/03/21+) : ", "60", "20", "4", "Live : ", "168", "200", "%", ""},
        {"Not Lambed : ", "38", "10", "", "", "", "", "", ""},
        {"Died : ", "0", "0", "", "Retained : ", "10", "", "", ""},
        {"Sold : ", "0", "0", "", "Sold : ", "40", "", "", ""},
        {"Entered Flock : ", "0", "15", "", "Bought In : ", "0", "", "", ""},
        {"", "", "", "", "", "", "", "", ""},
        {"", "98", "45", "", "", "126", "", "", ""},
        {"", "", "", "", "", "", "", "", ""}};
    // Stops the test if the number of rows is wrong, because the loop below reads the grid by row.
    ASSERT_EQ(grid.Rows(), 1 + long(expected.size()));
    for (long i = 0; i < long(expected.size()); ++i) EXPECT_EQ(rowCells(i + 1), expected[size_t(i)]) << "row " << i + 1;
    EXPECT_TRUE(blueUnderlined(8, 5));
    EXPECT_EQ(grid.cellFormat(8, 3).foreColor, 255) << "ewe lambs that lambed in red";
    for (long c = 1; c <= 5; ++c) EXPECT_TRUE(blueUnderlined(14, c)) << c;
    EXPECT_EQ(grid.cellFormat(8, 7).alignment, 4);
    EXPECT_EQ(grid.cellFormat(8, 0).alignment, 7);
    // A closed recordset refuses MoveFirst, which is how the test can tell that it was closed.
    EXPECT_ANY_THROW(r.m_rsRptData2->MoveFirst()) << "the lambing records are closed";
    EXPECT_TRUE(r.m_rsRptData->EOF_()) << "the lines stay open at their end";

    // Run again on the same grid: one summary.
    lambings({});
    // The lines were left at their end by the first run and have to be rewound, while the closed
    // lambings need a new recordset.
    r.m_rsRptData->MoveFirst();
    // With true the given start date is used, so the opening stock is that of 31/05/21, and the
    // column of the ewe lambs loses its heading and its width.
    r.FormatSDLambing(vb::DateSerial(2021, 6, 1), vb::Date(), true, "", "", "", query);
    EXPECT_EQ(grid.Rows(), 16);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Stock @ 31/05/21 : "));
    EXPECT_EQ(grid.TextMatrix(8, 0), QStringLiteral("Lambed (30/12/99+) : ")) << "no lambing: the zero date";
    // Without a lambing there are no dams to divide by, and the percentage is 0.
    EXPECT_EQ(grid.TextMatrix(8, 6), QStringLiteral("0"));
    EXPECT_EQ(grid.ColWidth(3), 0);
    EXPECT_EQ(grid.TextMatrix(0, 3), QString());
}

TEST_F(SheepFlockLambing, PercentageRoundsHalvesToEvenAndPeriodFallsBackToTheLambingYear)
{
    struct Case {
        long dams, born;
        const char* percentage;
    };
    // The percentage is live lambs per dam, and exact halves go to the even number: 5/8 is 62.5
    // and gives 62, 7/8 is 87.5 and gives 88, 1/200 is 0.5 and gives 0, and 3/200 is 1.5 and gives
    // 2. No dams gives 0 instead of a division by zero.
    const Case cases[] = {{8, 5, "62"}, {8, 7, "88"}, {0, 5, "0"}, {3, 1, "33"}, {200, 1, "0"}, {200, 3, "2"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        r.m_rsRptData2 = records(QStringLiteral("L%1").arg(++n), {"LSSex TEXT(1)", "UseDate DATETIME", "UseLSSize LONG"},
                                 {{"'E'", "#04/02/2019#", QString::number(c.dams)}});
        r.m_rsRptData = records(QStringLiteral("M%1_").arg(n),
                                {"MoveIDType TEXT(5)", "LSSex TEXT(1)", "NetOn LONG", "MovementDateSort DATETIME",
                                 "MoveSubType TEXT(1)", "MoveType TEXT(1)", "MovementTypeDisplay TEXT(5)"},
                                {{"'B'", "'U'", QString::number(c.born), "#04/03/2019#", "''", "''", "''"}});
        QString query;
        r.FormatSDLambing(vb::DateSerial(2021, 6, 1), vb::Date(), false, "", "", "", query);
        EXPECT_EQ(grid.TextMatrix(8, 6), QString::fromLatin1(c.percentage));
        // The only line is dated 3 April 2019, so the stock is taken on the last day of 2018.
        EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Stock @ 31/12/18 : "));
    }
    // No lines: the year of the first lambing.
    r.m_rsRptData2 = records(QStringLiteral("LX"), {"LSSex TEXT(1)", "UseDate DATETIME", "UseLSSize LONG"},
                             {{"'X'", "#04/02/2017#", "5"}});
    r.m_rsRptData = records(QStringLiteral("MX"), {"MoveIDType TEXT(5)", "LSSex TEXT(1)", "NetOn LONG",
                                                   "MovementDateSort DATETIME", "MoveSubType TEXT(1)",
                                                   "MoveType TEXT(1)", "MovementTypeDisplay TEXT(5)"},
                            {});
    QString query;
    r.FormatSDLambing(vb::DateSerial(2021, 6, 1), vb::Date(), false, "", "", "", query);
    // With no movement line the first lambing, 2 April 2017, supplies the year.
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Stock @ 31/12/16 : "));
    EXPECT_EQ(grid.TextMatrix(8, 0), QStringLiteral("Lambed (02/04/17+) : "));
}

class SheepFlockMoney : public SheepFlock {
protected:
    void SetUp() override
    {
        // Creates the tables that the inserts below fill.
        SheepFlock::SetUp();
        run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES ('S', 'E', 'Ewe', 'F')");
        run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES ('S', 'R', 'Ram', 'M')");
        // Animals 1 and 3 are ewes and 2 is a ram. Number 9, which the test lists too, has no
        // record here on purpose.
        run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex, LSBreed) VALUES (1, 'S1', 'UK1', '', 'E', 'TEX')");
        run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex, LSBreed) VALUES (2, 'S1', 'UK2', '', 'R', 'TEX')");
        run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex, LSBreed) VALUES (3, 'S1', 'UK3', '', 'E', 'TEX')");
    }
    void costRows(const std::vector<QStringList>& rows)
    {
        r.m_rsRptData = records(QStringLiteral("Costs"),
                                {"LSSex TEXT(1)", "PurchCost DOUBLE", "HealthEtcCost DOUBLE", "FeedCost DOUBLE",
                                 "LSCost DOUBLE", "SaleValue DOUBLE", "OtherSalesValue DOUBLE"},
                                rows);
    }
    // One row for each listed animal, duplicates included, since the feed is added once per row.
    void animals(const std::vector<long>& ids)
    {
        std::vector<QStringList> rows;
        for (long id : ids) rows.push_back({QString::number(id)});
        r.m_rsRptData2 = records(QStringLiteral("Animals"), {"XLSIDNo LONG"}, rows);
    }
    vb::DictionaryPtr feeds(const std::vector<std::pair<long, double>>& items)
    {
        auto d = std::make_shared<vb::Dictionary>();
        // The key is stored as a 32-bit whole number, the animal's number, and the value is its
        // feed cost.
        for (const auto& [id, amount] : items) d->Add(vb::Variant(std::int32_t(id)), vb::Variant(amount));
        return d;
    }
};

TEST_F(SheepFlockMoney, FinancialSummaryAddsCostsPerClassAndSharesOutTheFeed)
{
    // The columns are purchase, health, feed, other cost, sale and other sales. For the ewes that
    // gives 150 bought and 10 for health, and with the feed and the 2 of other cost a total of
    // 176.50.
    costRows({{"'E'", "100", "10", "5", "2", "300", "20"},
              {"'E'", "50", "0", "0", "0", "0", "0"},
              {"'R'", "400", "0", "0", "0", "0", "0"},
              {"'X'", "1", "0", "0", "0", "0", "0"}});   // no class of its own: unclassified
    animals({1, 2, 3, 3, 9});
    grid.Rows(4);
    // The feed shared out to the ewes is 7.50 for animal 1 and twice 1.00 for animal 3, which with
    // the 5.00 of the cost rows makes 14.50. The filter "F" leaves out the ram's 1000, and animal
    // 9 has neither a record nor a feed entry and adds nothing.
    r.FormatSDFinancialSummary(feeds({{1, 7.5}, {2, 1000}, {3, 1}}), "?", "F");
    EXPECT_EQ(rowCells(0), QStringList({"", "Store", "Ewe Lamb", "Ram Lamb", "Unclassified", "Ewe", "Gimmer", "Ram",
                                        "Total"}));
    // The four rows set before the call do not matter; the table always has the same 18 rows, as
    // the empty case below confirms.
    EXPECT_EQ(grid.Rows(), 18);
    EXPECT_EQ(rowCells(2), QStringList({"Costs : ", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rowCells(4), QStringList({"Animals Bought £ : ", "0.00", "0.00", "0.00", "1.00", "150.00", "0.00",
                                        "400.00", "551.00"}));
    EXPECT_EQ(rowCells(6), QStringList({"Feed Costs £ : ", "0.00", "0.00", "0.00", "0.00", "14.50", "0.00", "0.00",
                                        "14.50"}))
        << "the ram's feed is filtered out, the ewe listed twice counts twice";
    EXPECT_EQ(rowCells(8), QStringList({"Totals : ", "0.00", "0.00", "0.00", "1.00", "176.50", "0.00", "400.00",
                                        "577.50"}));
    EXPECT_EQ(rowCells(14), QStringList({"Totals : ", "0.00", "0.00", "0.00", "0.00", "320.00", "0.00", "0.00",
                                         "320.00"}));
    // Sales of 320.00 less costs of 577.50. A loss is shown with a minus sign.
    EXPECT_EQ(rowCells(16), QStringList({"", "", "", "", "", "", "", "Gross Margin:", "-257.50"}));
    EXPECT_EQ(grid.cellFormat(2, 0).bold, 1);
    EXPECT_EQ(grid.cellFormat(10, 0).bold, 1);
    EXPECT_TRUE(blueUnderlined(8, 1) && blueUnderlined(8, 8) && blueUnderlined(14, 4));
    EXPECT_FALSE(blueUnderlined(8, 0));
    EXPECT_TRUE(blueUnderlined(16, 8));
    EXPECT_FALSE(blueUnderlined(16, 7));
    EXPECT_EQ(grid.cellFormat(4, 0).alignment, 7);

    // Nothing at all: the whole table in zeros, one blank first body row.
    costRows({});
    animals({});
    r.FormatSDFinancialSummary(feeds({}), "", "");
    EXPECT_EQ(grid.Rows(), 18);
    EXPECT_EQ(rowCells(1), QStringList({"", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(grid.TextMatrix(16, 8), QStringLiteral("0.00"));
}

class SheepFlockSales : public SheepFlock {
protected:
    // Sale lines: quantity, weight, gross, commission, MLC, meat, luck.
    void saleLines(const std::vector<QStringList>& lines, long recordCount)
    {
        grid.Cols(22);
        grid.Rows(2 + long(lines.size()));
        grid.FixedRows(2);
        // Grid columns in the order of the literals; a change in the report's column layout has to
        // be repeated here.
        const long cols[] = {5, 9, 11, 14, 15, 16, 17};
        for (long i = 0; i < long(lines.size()); ++i)
            for (long k = 0; k < 7; ++k) grid.TextMatrix(2 + i, cols[k], lines[size_t(i)][k]);
        std::vector<QStringList> rows(size_t(recordCount), QStringList{"1"});
        r.m_rsRptData = records(QStringLiteral("Sales"), {"Rec LONG"}, rows);
    }
};

TEST_F(SheepFlockSales, FooterRowsCountAverageAndTotal)
{
    // The texts test the reading of cells: "1,234.50" contains a thousands separator, while "x"
    // and an empty cell count as zero. Costs are 20 + 5 + 3 + 2 from the first line and 10 from
    // the second, 40 in all.
    saleLines({{"10", "400", "1,234.50", "20", "5", "3", "2"}, {"5", "200", "600", "10", "x", "", "0"}}, 2);
    r.FormatSDSalesReport();
    EXPECT_EQ(r.m_dicDef->Count(), 22);
    EXPECT_EQ(col("AvNetPricePerKg"), 21);
    EXPECT_EQ(rowCells(1).mid(2, 4), QStringList({"Date", "", "Type", "Sold"}));
    EXPECT_EQ(grid.TextMatrix(1, 11), QStringLiteral("Sale £"));
    EXPECT_EQ(grid.TextMatrix(1, 13), QStringLiteral("£/Kg"));
    EXPECT_EQ(grid.TextMatrix(0, 20), QStringLiteral("Av. Net"));
    EXPECT_EQ(grid.ColWidth(18), 0);
    // Two heading rows, two sale lines and two footers.
    ASSERT_EQ(grid.Rows(), 6);
    // 15 animals, 600 kg, gross 1834.50, costs 40.
    EXPECT_EQ(rowCells(4), QStringList({"", "", "", "", "Total : ", "15", "", "", "Averages : ", "300.00", "40.00",
                                        "917.25", "122.30", "3.06", "15.00", "2.50", "1.50", "1.00", "", "20.00",
                                        "119.63", "2.99"}));
    // The footer is also kept as a tab-separated text with the same cells as the row.
    EXPECT_EQ(r.m_strTotalLine, rowCells(4).join(u'\t'));
    EXPECT_EQ(rowCells(5), QStringList({"", "", "", "", "", "", "", "", "Totals : ", "600.00", "", "1,834.50", "", "",
                                        "", "", "", "", "", "40.00", "", ""}));
    EXPECT_EQ(r.m_strTotalLine2, rowCells(5).join(u'\t'));
    // Both footers carry a mark in their row data that sets them apart from the sale lines.
    EXPECT_EQ(grid.RowData(4), 1);
    EXPECT_EQ(grid.RowData(5), 1);
    EXPECT_TRUE(blueUnderlined(4, 0) && blueUnderlined(4, 21));
    // The averages are underlined from the first column, the totals only from their caption in
    // column 8 on.
    EXPECT_FALSE(blueUnderlined(5, 7));
    EXPECT_TRUE(blueUnderlined(5, 8));
    EXPECT_EQ(grid.cellFormat(2, 4).alignment, 1);
    EXPECT_EQ(grid.cellFormat(2, 9).alignment, 7);
}

TEST_F(SheepFlockSales, ZeroesDivideByOneAndNoLinesKeepTheOldFooters)
{
    // No weight, no records: per kilo and per line divide by one.
    saleLines({{"", "", "100", "10", "", "", ""}}, 0);
    r.FormatSDSalesReport();
    const QStringList averages = rowCells(3);
    // The count itself is shown as 0. Only the divisors are replaced by one, so the gross of 100
    // reappears per record, per animal and per kilo, and the net is 100 less 10.
    EXPECT_EQ(averages[5], QStringLiteral("0"));
    EXPECT_EQ(averages[11], QStringLiteral("100.00"));
    EXPECT_EQ(averages[12], QStringLiteral("100.00"));
    EXPECT_EQ(averages[13], QStringLiteral("100.00"));
    EXPECT_EQ(averages[21], QStringLiteral("90.00"));

    // Without sale lines the report adds no footers and leaves these texts as it found them, while
    // the headings are still written, as the last check shows.
    r.m_strTotalLine = QStringLiteral("kept");
    r.m_strTotalLine2 = QStringLiteral("kept too");
    saleLines({}, 0);
    r.FormatSDSalesReport();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(r.m_strTotalLine, QStringLiteral("kept"));
    EXPECT_EQ(r.m_strTotalLine2, QStringLiteral("kept too"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Date"));
}

TEST_F(SheepFlock, HealthEventsColumnsHeadingsAndAlignments)
{
    // A definition left from another report must disappear, or its keys would point to columns
    // that do not exist in this one.
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    r.m_dicDef->Add(vb::Variant(QStringLiteral("OldKey")), vb::Variant(std::int32_t(3)));
    grid.Cols(14);
    grid.Rows(3);
    r.FormatSDHealthEventsReport();
    EXPECT_FALSE(r.m_dicDef->Exists(vb::Variant(QStringLiteral("OldKey"))));
    // Fourteen columns plus the entry ReportType, which holds a text and not a column number.
    EXPECT_EQ(r.m_dicDef->Count(), 15);
    EXPECT_EQ(vb::CStr(*r.m_dicDef->Find(vb::Variant(QStringLiteral("ReportType")))), QStringLiteral("Diary"));
    EXPECT_EQ(col("UseID"), 13);
    EXPECT_EQ(rowCells(0), QStringList({"", "", "Date", "", "Animal", "Breed", "Event", "", "", "Total £", "Operator",
                                        "Comment", "Batch No.", ""}));
    // Columns of width 0 are hidden. Column 7 is the exception among those without a heading: it
    // is shown, and wide, beside "Event".
    const long widths[] = {0, 0, 900, 0, 1000, 1400, 900, 2400, 0, 1000, 1400, 2500, 1400, 0};
    for (long c = 0; c < 14; ++c) EXPECT_EQ(grid.ColWidth(c), widths[c]) << c;
    EXPECT_EQ(grid.cellFormat(2, 2).alignment, 4);
    EXPECT_EQ(grid.cellFormat(2, 9).alignment, 7);
    EXPECT_EQ(grid.cellFormat(1, 11).alignment, 1);

    // Without a currency sign the heading keeps its trailing blank. The grid has only its heading
    // row here, so the alignments must cope with an empty body.
    g->g_strCurSymbol.clear();
    grid.Rows(1);
    r.FormatSDHealthEventsReport();
    EXPECT_EQ(grid.TextMatrix(0, 9), QStringLiteral("Total "));
}

} // namespace CReports_SheepFlock_tests

namespace CReports_SheepFlock_tests {

// Pedigrees to three generations; an animal not given parents gets two new
// founders, so every other ancestor is distinct.
class SheepGenetics : public SheepFlock {
protected:
    // Maps an animal to its sire and dam, in that order. A test sets the kinships it needs before
    // it builds any pedigree.
    std::map<long, std::pair<long, long>> parents;
    long founder = 1000;
    // An animal without an entry gets two unused numbers, from 1001 on, and the pair is stored. A
    // second request returns the same parents, so an animal in both lists has the same ancestors
    // in each.
    std::pair<long, long> parentsOf(long id)
    {
        auto it = parents.find(id);
        if (it == parents.end()) it = parents.emplace(id, std::make_pair(founder + 1, founder + 2)).first, founder += 2;
        return it->second;
    }
    QStringList pedigree(long id)
    {
        QStringList out{QString::number(id)};
        std::vector<long> generation{id};
        // Three rounds give 2, 4 and 8 ancestors, 15 numbers with the animal itself. The sire
        // comes before the dam in each pair, and the column names below follow the same order.
        for (int gen = 0; gen < 3; ++gen) {
            std::vector<long> next;
            for (long a : generation) {
                const auto [sire, dam] = parentsOf(a);
                next.push_back(sire);
                next.push_back(dam);
            }
            for (long a : next) out << QString::number(a);
            generation = next;
        }
        return out;
    }
    jet::RecordsetPtr pedigrees(const char* name, const std::vector<long>& ids)
    {
        std::vector<QStringList> rows;
        for (long id : ids) {
            QStringList row = pedigree(id);
            // The three texts follow the fifteen numbers, matching the order in which the columns
            // are declared.
            row << QStringLiteral("'UK%1'").arg(id) << QStringLiteral("'C%1'").arg(id) << QStringLiteral("'Ewe'");
            rows.push_back(row);
        }
        QStringList columns;
        for (const char* f : {"LSIDNo", "FLSIDNo", "MLSIDNo", "PFLSIDNo", "PMLSIDNo", "MFLSIDNo", "MMLSIDNo",
                              "PPFLSIDNo", "PPMLSIDNo", "PMFLSIDNo", "PMMLSIDNo", "MPFLSIDNo", "MPMLSIDNo",
                              "MMFLSIDNo", "MMMLSIDNo"})
            columns << QString::fromLatin1(f) + QStringLiteral(" LONG");
        columns << "LSEarTag TEXT(20)" << "LSMgtCode TEXT(10)" << "LSSex TEXT(20)";
        return records(QString::fromLatin1(name), columns, rows);
    }
};

TEST_F(SheepGenetics, PairingsShareTheCommonAncestryInColourBands)
{
    parents[2] = {1, 7};        // a daughter of ram 1
    parents[3] = {9, 10};       // paternal half-sibs 3 and 4 by sire 9
    parents[4] = {9, 11};
    // The order of the ewes gives rows 2 to 5, and that of the rams columns 3 and 4. Animal 1 is
    // in both lists to produce the comparison with itself.
    r.m_rsRptData = pedigrees("Ewes", {2, 1, 3, 12});
    r.m_rsRptData2 = pedigrees("Rams", {1, 4});
    r.FormatSIGeneticsSummary();
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(rowCells(0), QStringList({"Ewe", "Ewe", "Ewe", "Ram", "Ram"}));
    EXPECT_EQ(rowCells(1), QStringList({"EarTag", "Code", "Sex", "C1", "C4"}));
    // The figures match a sum over common ancestors of one half to the power of both generations
    // plus one. Ewe 2 against her sire: 1/4 for him, 2/16 for his parents and 4/64 for his
    // grandparents make 43.75 %. The half-sibs share 1/8, 2/32 and 4/128, or 21.875 %.
    EXPECT_EQ(rowCells(2), QStringList({"UK2", "C2", "Ewe", "43.8 %", "0 %"}));
    EXPECT_EQ(rowCells(3).mid(3), QStringList({"93.8 %", "0 %"})) << "an animal against itself";
    EXPECT_EQ(rowCells(4).mid(3), QStringList({"0 %", "21.9 %"})) << "paternal half-sibs";
    EXPECT_EQ(rowCells(5).mid(3), QStringList({"0 %", "0 %"}));
    EXPECT_EQ(grid.cellFormat(2, 3).foreColor, 16711680);
    // Three figures, three colours: 93.8 % gets 255, 43.8 % gets 16711680 and 21.9 % gets 32768.
    EXPECT_EQ(grid.cellFormat(3, 3).foreColor, 255);
    EXPECT_EQ(grid.cellFormat(4, 4).foreColor, 32768);
    EXPECT_EQ(grid.cellFormat(2, 4).foreColor, grid.cellFormat(5, 4).foreColor) << "no band, no colour";
    EXPECT_EQ(grid.cellFormat(2, 4).alignment, 4);
    EXPECT_EQ(grid.ColWidth(0), 1500);
    EXPECT_EQ(grid.ColWidth(4), 750);
    // Both lists have been read to their end, so they must be rewound before they are used again.
    EXPECT_TRUE(r.m_rsRptData->EOF_() && r.m_rsRptData2->EOF_());
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(SheepGenetics, AnEmptyListGivesItsOneCellMessage)
{
    const struct {
        std::vector<long> ewes, rams;
        const char* text;
    } cases[] = {{{}, {}, "No Female Sheep or Rams In Selected Flock(s)"},
                 {{}, {1}, "No Female Sheep In Selected Flock(s)"},
                 {{2}, {}, "No Rams/Semen Sources In Selected Flock(s)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty list still creates the table with its columns, so the formatter gets an open
        // recordset without rows.
        r.m_rsRptData = pedigrees("E", c.ewes);
        r.m_rsRptData2 = pedigrees("R", c.rams);
        r.FormatSIGeneticsSummary();
        // The grid shrinks to a single cell whatever the previous case left, with a column wide
        // enough for the sentence.
        EXPECT_EQ(grid.Cols(), 1);
        EXPECT_EQ(grid.Rows(), 1);
        EXPECT_EQ(grid.TextMatrix(0, 0), QString::fromLatin1(c.text));
        EXPECT_EQ(grid.ColWidth(0), 5000);
    }
}

} // namespace CReports_SheepFlock_tests
