// The fertility indices from a small fertility table: submission rates by
// period and in total, the conception table, the nine statistics, an empty
// table; the two grids' colours and headings, the animal list behind a
// figure and the service performance footer.
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/forms/Colors.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace CReports_FertilityIndices_tests {

namespace {

using Rs = std::shared_ptr<jet::ado::Recordset>;
// Colours follow the VB order blue, green, red from the high byte down, so 0xFF0000 is blue, not
// red.
constexpr long kBlue = 0xFF0000;

// The override keeps the last string handed to SortLinks and does not call the base class, so a
// test can read which column is linked to which sort column.
struct LinksSpy : CReportsGridWrapper {
    QString links;
    void SortLinks(const QString& s) override { links = s; }
};
// Answers for one grid name and gives nullptr for others. The pointer refers to the member
// `plain`, so it stays valid as long as the spy does.
struct ScreenSpy : CReportsEvents {
    LinksSpy plain;
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvmsgReport") ? &plain : nullptr;
    }
};

class CReports_FertilityIndices : public ulvtest::ReportGridFixture {
protected:
    // The base fixture has to be set up first: the scratch table, `grid` and `r` used below come
    // from it.
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        // The column order matters, because cow() inserts by position: seven values, six zeros for
        // the third to fifth services, then seven more, twenty in all.
        run("CREATE TABLE TEMP_FERTILITYPC7 (LSID LONG, PeriodEligible LONG, PeriodServed LONG, Serve1 LONG, "
            "NonReturn1 LONG, Serve2 LONG, NonReturn2 LONG, Serve3 LONG, NonReturn3 LONG, Serve4 LONG, "
            "NonReturn4 LONG, Serve5 LONG, NonReturn5 LONG, InCalf100D LONG, InCalf100DFlag LONG, "
            "ExcludeByCalvingDate LONG, DaysFirstServe LONG, ValidFirstServe LONG, NoServes LONG, ServesToPD LONG)");
        // With the repeat style a format set on a selection reaches all its cells; with the single
        // style it would stay in the current cell and the checks along a row would fail.
        flex.FillStyle(forms::flexFillRepeat);
        grid.FillStyle(forms::flexFillRepeat);
        r.HelperClass(screen);
    }
    // {eligible, served, S1, NR1, S2, NR2, in calf, flag, excluded, days to 1st, valid, services, to PD}
    void cow(std::initializer_list<int> v)
    {
        // The counter is static and runs on from test to test in one process, so the numbers are
        // unique but a test can't rely on a particular LSID.
        static int id = 0;
        // The list must hold all thirteen values in the order above, since f[0] to f[12] are read
        // below without a look at the size.
        std::vector<int> f(v);
        run(QStringLiteral("INSERT INTO TEMP_FERTILITYPC7 VALUES (%1, %2, %3, %4, %5, %6, %7, 0, 0, 0, 0, 0, 0, "
                           "%8, %9, %10, %11, %12, %13, %14)")
                .arg(++id).arg(f[0]).arg(f[1]).arg(f[2]).arg(f[3]).arg(f[4]).arg(f[5]).arg(f[6]).arg(f[7])
                .arg(f[8]).arg(f[9]).arg(f[10]).arg(f[11]).arg(f[12]));
    }
    // Cows 1 to 3 fall in period 1 with one of them served, cows 4 and 5 in period 2 with both
    // served. Cow 5 is also the excluded one and carries three services. The expected figures in
    // the tests below are worked out from these five rows, so a changed value here shifts several
    // of them.
    void fiveCows()
    {
        cow({1, 1, 1, 1, 0, 0, 1, 0, 0, 50, 1, 1, 1});
        cow({1, 0, 1, 0, 1, 0, 0, 0, 0, 70, 1, 2, 0});
        cow({1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
        cow({2, 2, 1, 1, 0, 0, 1, 0, 0, 45, 1, 1, 1});
        cow({2, 2, 0, 0, 0, 0, 0, 2, 1, 0, 0, 3, 3});
    }
    static QStringList rows(const Rs& rs)
    {
        QStringList out;
        // The loop leaves the recordset at its end. Both readers, this one and fill(), begin with
        // MoveFirst, so the same recordset can be read again.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < rs->Fields().Count(); ++f) cells << vb::NzStr(rs->Fields(int(f)).Value());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The recordset's rows laid into the grid below one heading row.
    static void fill(forms::FlexGrid& g, const Rs& rs)
    {
        g.Cols(rs->Fields().Count());
        // Cutting back to one row drops what an earlier fill left. The heading is row 0, so
        // recordset row n lands in grid row n and the total, the ninth row, in grid row 9.
        g.Rows(1);
        g.FixedRows(1);
        g.FixedCols(0);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < rs->Fields().Count(); ++f) cells << vb::NzStr(rs->Fields(int(f)).Value());
            g.AddItem(cells.join(QLatin1Char('\t')));
        }
    }
    // A cell whose colour was not set gives -1, which differs from a cell explicitly given the
    // button text colour. The tests below rely on that difference.
    long fore(const forms::FlexGrid& g, long row, long col) const { return g.cellFormat(row, col).foreColor; }

    Rs sub, con;
    std::vector<double> stats;
    forms::FlexGrid flex;
    std::shared_ptr<ScreenSpy> screen = std::make_shared<ScreenSpy>();
};

TEST_F(CReports_FertilityIndices, SubmissionConceptionAndStatistics)
{
    fiveCows();
    // The 42 days and the date shape the first two columns of the submission table. Row 1 begins
    // at 20/08/25, 42 days before 1 October, and ends at 21/10/25, the 21st day counted from it.
    // Row 2 has both dates 21 days later.
    r.MakeFertilityIndicesRS(sub, con, stats, 42, vb::DateSerial(2025, 10, 1), 60);
    const QStringList s = rows(sub);
    // Eight period rows and the row marked T. The assertion stops the test here, as the lines
    // below index up to s[8].
    ASSERT_EQ(s.size(), 9);
    // One of three, two of two, no cows; the total from the added-up counts.
    EXPECT_EQ(s[0], "1|20/08/25|21/10/25|3|1|     33.33");
    EXPECT_EQ(s[1], "2|10/09/25|11/11/25|2|2|    100.00");
    // A period without cows keeps its row, and its rate is 0.00 rather than a division by zero.
    EXPECT_EQ(s[2].section('|', 3), "0|0|      0.00");
    // Averaging the two rates above would give 66.67; 3 served of 5 eligible gives 60.00. The
    // dates are eight blanks, as wide as a printed date.
    EXPECT_EQ(s[8], "T|        |        |5|3|     60.00");

    const QStringList c = rows(con);
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].section('|', 0, 0).trimmed(), "No. Services up to 60 Days ago");
    // First services are those of cows 1, 2 and 4, the second service is that of cow 2, and the
    // last column adds them up to 4.
    EXPECT_EQ(c[0].section('|', 1), "         3|         1|         0|         0|         0|         4");
    EXPECT_EQ(c[1].section('|', 0, 0).trimmed(), "No. Non-Returns");
    EXPECT_EQ(c[1].section('|', 1), "         2|         0|         0|         0|         0|         2");
    // Each rate is the non-returns over the services of its own column: 2 / 3 = 66.67, and 2 / 4 =
    // 50.00 under the total.
    EXPECT_EQ(c[2].section('|', 1), "     66.67|      0.00|      0.00|      0.00|      0.00|     50.00");

    ASSERT_EQ(stats.size(), 10u);
    // Entry 0 is a filler, as the statistics count from 1. Entry 3 is (50 + 70 + 45) / 3 = 55.
    // Entry 8 fits 7 services over the four cows that have some, 1.75, and entry 9 fits 5 services
    // to PD over three cows. The values are compared unrounded.
    const double want[] = {0, 5, 200.0 / 3, 55, 3, 1, 1, 1, 1.75, 5.0 / 3};
    for (int i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(stats[i], want[i]) << "entry " << i;
}

TEST_F(CReports_FertilityIndices, EmptyTableAndZeroCounts)
{
    r.MakeFertilityIndicesRS(sub, con, stats, 42, vb::DateSerial(2025, 10, 1), 60);
    // The state is checked before the counts: even without cows the caller gets an open recordset
    // with no rows, and a full set of statistics at 0.
    EXPECT_EQ(sub->State(), jet::ado::adStateOpen);
    EXPECT_EQ(sub->RecordCount(), 0);
    EXPECT_EQ(con->RecordCount(), 0);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(stats[i], 0) << i;

    // A cow without services: the averages that divide by nothing stay 0.
    cow({0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0});
    r.MakeFertilityIndicesRS(sub, con, stats, 42, vb::DateSerial(2025, 10, 1), 60);
    EXPECT_EQ(stats[1], 1);
    for (int i : {2, 3, 4, 8, 9}) EXPECT_EQ(stats[i], 0) << i;
    // The excluded cow still counts here, as cow 5 does in the test above.
    EXPECT_EQ(stats[5], 1);
    // Eligible period 0 belongs to none of the periods, so the cow adds nothing to the total
    // although entry 1 counts her.
    EXPECT_EQ(rows(sub).last(), "T|        |        |0|0|      0.00");
}

TEST_F(CReports_FertilityIndices, GridsColourCountsAboveNothing)
{
    fiveCows();
    r.MakeFertilityIndicesRS(sub, con, stats, 42, vb::DateSerial(2025, 10, 1), 60);
    fill(flex, sub);
    r.FormatSubmissionRate(flex);
    EXPECT_EQ(flex.RowHeight(0), 450);
    EXPECT_EQ(flex.TextMatrix(0, 3), "No. Eligible for Serving");
    EXPECT_EQ(flex.ColWidth(5), 1200);
    // The formatting also rewrites text: the recordset's "T" becomes "Total" in the grid.
    EXPECT_EQ(flex.TextMatrix(9, 0), "Total");
    // The total row is blue and bold right across, its rate included, unlike the rate cells of the
    // period rows checked below.
    for (long c = 0; c < 6; ++c) {
        EXPECT_EQ(fore(flex, 9, c), kBlue) << c;
        EXPECT_EQ(flex.cellFormat(9, c).bold, 1) << c;
    }
    EXPECT_EQ(fore(flex, 1, 3), kBlue);           // three eligible
    EXPECT_EQ(fore(flex, 3, 3), forms::vbButtonText);   // none in period 3
    EXPECT_EQ(fore(flex, 1, 5), -1);              // the rate is never coloured
    // Alignments are the FlexGrid numbers: 1 is left, 4 centred and 7 right, each centred
    // vertically.
    EXPECT_EQ(flex.cellFormat(1, 1).alignment, 4);
    EXPECT_EQ(flex.cellFormat(1, 4).alignment, 7);

    // A grid of its own, so no format of the submission grid can satisfy these checks. SetUp does
    // not know it, hence its own fill style.
    forms::FlexGrid conception;
    conception.FillStyle(forms::flexFillRepeat);
    fill(conception, con);
    r.FormatConceptionRate(conception);
    EXPECT_EQ(conception.TextMatrix(0, 5), "5+ Serves");
    EXPECT_EQ(conception.ColWidth(0), 3000);
    EXPECT_EQ(fore(conception, 1, 1), kBlue);
    EXPECT_EQ(fore(conception, 1, 3), forms::vbButtonText);
    EXPECT_EQ(fore(conception, 1, 6), -1);        // Total column
    EXPECT_EQ(fore(conception, 3, 1), -1);        // rate row
    EXPECT_EQ(conception.cellFormat(2, 0).alignment, 1);
    EXPECT_EQ(conception.cellFormat(2, 2).alignment, 7);
}

TEST_F(CReports_FertilityIndices, DrillDownMapAndSortLinks)
{
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    // The leftover entry shows that the map is built afresh: if it were kept, the count below
    // would be 10 instead of 9.
    r.m_dicDef->Add(QStringLiteral("Stale"), 0);
    // Three columns are fewer than the list needs, so the method has to widen the grid to nine
    // itself.
    grid.Cols(3);
    grid.Rows(2);
    grid.FixedRows(1);
    r.FormatFertilityIndicesDrillDown();
    EXPECT_EQ(r.m_dicDef->Count(), 9);
    EXPECT_EQ(col("LastCalvedSort"), 8);
    EXPECT_EQ(grid.Cols(), 9);
    EXPECT_EQ(grid.TextMatrix(0, 5), "D-o-B");
    for (long c : {0, 2, 4, 6, 8}) EXPECT_EQ(grid.ColWidth(c), 0) << c;
    EXPECT_EQ(grid.ColWidth(1), 3000);
    EXPECT_EQ(alignmentAt(1, 7), 4);
    // The links are pairs of a column and the column it sorts by: 1 by 2, 3 by 4, 5 by 6 and 7 by
    // 8. The second of each pair is hidden above.
    EXPECT_EQ(screen->plain.links, "1,2,3,4,5,6,7,8");
}

TEST_F(CReports_FertilityIndices, ServicePerformanceFooter)
{
    for (bool fifth : {false, true}) {
        SCOPED_TRACE(fifth);
        // The same grid serves both passes; setting three rows again removes the footer of the
        // first pass.
        grid.Cols(6);
        grid.Rows(3);
        grid.FixedRows(1);
        r.m_strTotalLine = "Total\t\t\t1\t2\t3";
        // The empty second line still takes a row, the blank row 4, while an empty fifth line adds
        // none. That makes four added rows or five.
        r.m_strTotalLine2 = "";
        r.m_strTotalLine3 = "a\tb";
        r.m_strTotalLine4 = "c\td";
        r.m_strTotalLine5 = fifth ? "e\tf" : "";
        r.FormatSrvPerfGrid2();
        const long added = fifth ? 5 : 4;
        ASSERT_EQ(grid.Rows(), 3 + added);
        for (long row = 3; row < grid.Rows(); ++row) {
            EXPECT_EQ(grid.RowData(row), 1) << row;
            EXPECT_TRUE(grid.MergeRow(row)) << row;
            EXPECT_EQ(fore(grid, row, 0), kBlue) << row;
            EXPECT_EQ(grid.cellFormat(row, 5).underline, 1) << row;
        }
        EXPECT_EQ(alignmentAt(3, 3), 7);
        EXPECT_NE(alignmentAt(3, 1), 7);
        // The right alignment of column 1 goes by the distance from the end. The third row from
        // the end is row 4 without the fifth line and row 5 with it, so row 4 is aligned in the
        // first pass but not in the second.
        EXPECT_EQ(alignmentAt(grid.Rows() - 3, 1), 7);
        EXPECT_EQ(alignmentAt(grid.Rows() - 1, 1), 7);
        if (fifth) EXPECT_NE(alignmentAt(4, 1), 7);
        // The work on the footer moves the current cell, so the method has to put it back on the
        // first data row.
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.TextMatrix(4, 0), "");
    }
}

} // namespace

} // namespace CReports_FertilityIndices_tests
