// The flock movement book on the plain report grid: the running total from
// the opening number, the totals and net lines under the movements, and what
// a sort does to them.
#include "libs/animals/reports/tests/MovementGridFixture.h"

#include "platform/forms/grid/FlexGridPainter.h"

#include <string>

#include <gtest/gtest.h>

namespace CReports_SheepMovementBookFlock_tests {

using ulvtest::GridRows;

// Binds movement rows to the plain grid under 33 field names, runs the formatter on them and reads
// the finished cells, widths and total strings back. Rows are built as maps keyed by field name,
// and results are read by column key or fixed position, so the order of this list matters: NoOn at
// 4 and NoOff at 6 are where the tabbed total lines put their numbers. FormatSDMovements lays out
// a newly bound grid, while FormatSDMovements2 works on a grid that already holds summary lines.
const std::vector<const char*> kFlockFields = {
    "LSIDNo",         "MovementDate",  "MovementDateSort", "MovementTypeDisplay", "NoOn",     "NoOnSort",
    "NoOff",          "NoOffSort",     "NetOn",            "LSIDType",            "LSEarTag", "SexDesc",
    "BrdDesc",        "IDMark",        "SourceDisplay",    "DestDisplay",         "Comment",  "DocNo",
    "Transport",      "RunningTotal",  "MovementType",     "NABusNameSource",     "NAMAFFHoldSource",
    "NABusNameDest",  "NAMAFFHoldDest", "UseType",         "UseSubType",          "UseID",    "MoveIDType",
    "MoveSource",     "MoveDest",      "LSSex",            "LSBreed"};

class FlockMovementBook : public ulvtest::MovementGridFixture {
protected:
    static std::map<QString, QString> Move(const char* date, const char* on, const char* off, const char* net)
    {
        // The net is passed in rather than worked out from on and off, so a case can hold numbers
        // that disagree, such as an off of "x" with a net of -1.
        return {{"MovementDate", date}, {"NoOn", on}, {"NoOff", off}, {"NetOn", net}};
    }
    std::string Column(const char* key) const { return column(grid, col(key)).join(QLatin1Char('|')).toStdString(); }
    static std::string S(const QString& s) { return s.toStdString(); }
};

TEST_F(FlockMovementBook, RunningTotalsAndSummaryLinesFollowTheMovements)
{
    struct FlockCase {
        const char* name;
        GridRows rows;
        std::string running, on, off, line1, line2;
    };
    // From the opening 100, nets of 20, -5 and 3 run to 120, 115 and 118, and on 23 less off 5
    // gives the net 18. In the last case the running total falls to 99 through the -1, yet the net
    // line reads 0: it follows the counted on and off numbers, and "x" counts for nothing. In the
    // expected columns the two summary rows carry the prefix [1].
    const std::vector<FlockCase> cases = {
        {"gains and a loss",
         {Move("01/03/24", "20", "", "20"), Move("02/03/24", "", "5", "-5"), Move("03/03/24", "3", "", "3")},
         "120|115|118|[1] |[1] ", "20||3|[1] 23|[1] 18", "|5||[1] 5|[1] ", "\t\t\t\t23\t\t5", "\t\t\tNet : \t18\t\t"},
        {"equal on and off", {Move("01/03/24", "4", "", "4"), Move("02/03/24", "", "4", "-4")},
         "104|100|[1] |[1] ", "4||[1] 4|[1] 0", "|4|[1] 4|[1] ", "\t\t\t\t4\t\t4", "\t\t\tNet : \t0\t\t"},
        // A row of net 0 moves nothing: its numbers stay out of the totals.
        {"an ageing of net 0", {Move("01/03/24", "6", "6", "0"), Move("02/03/24", "", "x", "-1")},
         "100|99|[1] |[1] ", "6||[1] 0|[1] 0", "6|x|[1] 0|[1] ", "\t\t\t\t0\t\t0", "\t\t\tNet : \t0\t\t"},
    };
    for (const FlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        bind(grid, kFlockFields, c.rows, 2);
        r.FormatSDMovements(100);
        EXPECT_EQ(Column("RunningTotal"), c.running);
        EXPECT_EQ(Column("NoOn"), c.on);
        EXPECT_EQ(Column("NoOff"), c.off);
        EXPECT_EQ(S(r.m_strTotalLine), c.line1);
        EXPECT_EQ(S(r.m_strTotalLine2), c.line2);
        // Its designed width, or what "Running" over "Total" needs in the
        // grid's font when that is more.
        const long running = grid.ColWidth(col("RunningTotal"));
        EXPECT_GE(running, 670);
        EXPECT_LE(forms::FlexCellTextWidth(grid, 0, col("RunningTotal")), forms::FlexTwipsToPixels(running));
        EXPECT_TRUE(grid.Redraw());
    }
    // The checks from here on see the grid as the last case left it, with the net line as its
    // bottom row.
    const long last = grid.Rows() - 1;
    EXPECT_EQ(grid.cellFormat(last, 3).foreColor, 16711680L);
    EXPECT_EQ(grid.cellFormat(last, 3).underline, 1);
    EXPECT_EQ(S(grid.TextMatrix(last, 3)), "Net : ");
    EXPECT_EQ(S(grid.TextMatrix(0, 4) + grid.TextMatrix(0, 5) + grid.TextMatrix(0, 6)), "MovedMovedMoved");
    // The width of the running total depends on the font, so it is read back from the grid instead
    // of being written as a number.
    EXPECT_EQ(S(shown(grid, 1).join(QLatin1Char('|'))),
              "Date=800|Type=1000|On=600|Off=600|Animal=1000|Breed=1200|ID Mark=1400|Source=1500|Destination=1500|"
              "or Comment=1600|Number=900|Transport=1370|Total=" +
                  std::to_string(grid.ColWidth(col("RunningTotal"))));
}

TEST_F(FlockMovementBook, ASortKeepsOneTotalsAndOneNetLineAtTheEndAndHidesTheRunningTotal)
{
    bind(grid, kFlockFields, {Move("01/03/24", "20", "", "20"), Move("02/03/24", "", "5", "-5")}, 2);
    r.FormatSDMovements(10);
    // A sort has put the summary lines first.
    for (int i = 0; i < 2; ++i) {
        // Taking the bottom row to row 2 twice turns movements, totals, net into totals, net,
        // movements. The cells are copied as text before the row is removed, and the row mark 1
        // has to be set again because the new row is made from text alone.
        const long last = grid.Rows() - 1;
        QStringList cells;
        for (long c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(last, c);
        grid.RemoveItem(last);
        grid.AddItem(cells.join(QLatin1Char('\t')), 2);
        grid.RowData(2, 1);
    }
    r.FormatSDMovements2(10, col("NoOn"));
    EXPECT_EQ(Column("NoOn"), "20||[1] 20|[1] 15");
    EXPECT_EQ(Column("RunningTotal"), "30|25|[1] |[1] ");
    EXPECT_EQ(grid.ColWidth(col("RunningTotal")), 0);
    // A second pass without a sort column must replace the summary lines, not add to them: two
    // fixed rows, two movements and two summary rows. The running total stays hidden here too.
    r.FormatSDMovements2(10);
    EXPECT_EQ(grid.Rows(), 2 + 2 + 2);
    EXPECT_EQ(grid.ColWidth(col("RunningTotal")), 0);
}

TEST_F(FlockMovementBook, NoMovementsOnlyLaysTheGridOutAndAnOverflowIsAnError)
{
    r.m_strTotalLine = QStringLiteral("earlier");
    bind(grid, kFlockFields, {}, 2);
    r.FormatSDMovements(50);
    // Without movements no summary rows are added and the earlier total string is left as it was,
    // though the headings are still written.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(S(r.m_strTotalLine), "earlier");
    EXPECT_EQ(S(grid.TextMatrix(1, col("NoOn"))), "On");

    bind(grid, kFlockFields, {Move("01/03/24", "1", "", "1")}, 2);
    // The opening number is the largest signed 32-bit value, so adding the net of 1 overflows,
    // which is error 6 in Visual Basic.
    EXPECT_EQ(xavtest::ErrorOf([&] { r.FormatSDMovements(2147483647); }), 6);
    EXPECT_TRUE(grid.Redraw()) << "drawing comes back after the error";
}

} // namespace CReports_SheepMovementBookFlock_tests
