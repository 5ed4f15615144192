// The report screen's total lines: what each code appends below its rows,
// how the rows are marked, that a sort takes exactly those rows off and puts
// them back last, and the codes neither table knows.
#include "app/reports/screen/tests/ReviewScreenFixture.h"

#include "app/ui/API_Calls.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "platform/vb/Error.h"

namespace frmGenericAniReport_Totals_tests {
namespace {

using xavtest::ReviewScreenFixture;
// Lays a small grid by hand, has the form append its total lines, and reads the row markers to see
// which rows count as totals. The report code, the data state, the grid and the total line must
// all be in place before AddTotals runs. A non-zero marker is what sets an appended row apart from
// an animal, and RemoveTotals and the sorts are checked against it. Row 0 holds the headings, so
// with three animals the first appended row is row 4.
class frmGenericAniReport_Totals : public ReviewScreenFixture {};

// Column positions matter to the tests: "LSID" is column 2 and "Value" column 3.
const QStringList kKeys = {"LSIDNo", "LSIDType", "LSID", "Value"};
// The rows start out of order, 3, 1, 2, so a sort visibly moves them; each value is ten times its
// number, so columns 0 and 3 sort alike.
const QList<QStringList> kRows = {{"3", "B1", "UK3", "30"}, {"1", "B1", "UK1", "10"}, {"2", "B1", "UK2", "20"}};

TEST_F(frmGenericAniReport_Totals, CostTotalIsOneBlueUnderlinedRowThatStaysLastThroughSorts)
{
    code("COST");
    data(true);
    // Nine columns: the first eight are left-aligned on the total, the ninth right.
    forms::FlexGrid& grid = lay(kKeys + QStringList{"E", "F", "G", "H", "I"}, kRows);
    // Each tab moves one column on: three put the first 60 in column 3, and five more put the
    // second in column 8.
    r().m_strTotalLine = QStringLiteral("Total\t\t\t60\t\t\t\t\t60");
    f().AddTotals();
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(markers(grid), (QList<long>{0, 0, 0, 1}));
    EXPECT_EQ(grid.TextMatrix(4, 3), QStringLiteral("60"));
    EXPECT_EQ(grid.cellFormat(4, 3).foreColor, 0xFF0000);
    EXPECT_EQ(grid.cellFormat(4, 3).underline, 1);
    EXPECT_EQ(grid.cellFormat(4, 8).alignment, forms::flexAlignRightCenter);
    EXPECT_EQ(grid.cellFormat(4, 7).alignment, forms::flexAlignLeftCenter);

    // The descending pass is the telling one: a total left in the sort would rise to row 1, as 60
    // is above 30, whereas ascending would leave it last anyway.
    for (const char* sort : {"3", "3,DESC", "0"}) {
        f().ulvmsgReport->SortColumn(QString::fromLatin1(sort));
        ASSERT_EQ(grid.Rows(), 5) << sort;
        EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("Total")) << sort;
        EXPECT_EQ(markers(grid), (QList<long>{0, 0, 0, 1})) << sort;
    }
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
}

TEST_F(frmGenericAniReport_Totals, HerdHealthTotalIsABlankRowAndAnAllRowAndBothComeOff)
{
    code("HHA");
    data(true);
    // The analysis has no "LSID" column: its "ALL" lands in column 0.
    forms::FlexGrid& grid = lay({"LSIDNo", "LSIDType", "Value"}, {{"1", "B1", "5"}, {"2", "B1", "6"}});
    // The line is repeated in columns 1 and 2 because a merging row joins neighbouring cells that
    // hold the same text.
    r().m_strTotalLine = QStringLiteral("2 cases");
    f().AddTotals();
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(markers(grid), (QList<long>{0, 0, 1, 1}));
    EXPECT_EQ(grid.TextMatrix(3, 0), QString());
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("ALL"));
    EXPECT_EQ(grid.TextMatrix(4, 1), QStringLiteral("2 cases"));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("2 cases"));
    EXPECT_TRUE(grid.MergeRow(4));
    // The blank row carries marker 1 too, so both rows go and the headings and two animals remain.
    f().RemoveTotals();
    EXPECT_EQ(grid.Rows(), 3);
}

TEST_F(frmGenericAniReport_Totals, CalvingMonitorTotalDependsOnTheTab)
{
    data(true);
    r().m_strTotalLine = QStringLiteral("3 due");
    struct Case {
        // The drill-down puts a blank row, marked 4, before its total, and the pattern tab gets no
        // total. Removal must bring all three back to four rows, so it has to recognise marker 4
        // as well as 1.
        const char* tab;
        QList<long> marks;
    } cases[] = {{"DUEDETAIL", {0, 0, 0, 1}}, {"CALMDRILLDOWN", {0, 0, 0, 4, 1}}, {"CALVPATTERN", {0, 0, 0}}};
    for (const Case& c : cases) {
        code("CALM", false, c.tab);
        forms::FlexGrid& grid = lay(kKeys, kRows);
        f().AddTotals();
        EXPECT_EQ(markers(grid), c.marks) << c.tab;
        if (QLatin1String(c.tab) == QLatin1String("DUEDETAIL")) EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("ALL"));
        f().RemoveTotals();
        EXPECT_EQ(grid.Rows(), 4) << c.tab;
    }
}

TEST_F(frmGenericAniReport_Totals, NothingIsAppendedWithoutDataOrWhenTheAnalysisSaysNoTotals)
{
    r().m_strTotalLine = QStringLiteral("Total");
    code("COST");
    data(false);
    forms::FlexGrid& grid = lay(kKeys, kRows);
    f().AddTotals();
    EXPECT_EQ(grid.Rows(), 4);
    // FTSH is excused from the data test.
    code("FTSH", false, "FTSHDRILLDOWN");
    f().AddTotals();
    EXPECT_EQ(markers(grid), (QList<long>{0, 0, 0, 4, 1}));
    // Laying the grid again clears the two rows just added, so a count of four shows that the flag
    // alone stopped the total.
    lay(kKeys, kRows);
    f().m_blnDontAddTotals = true;
    f().AddTotals();
    EXPECT_EQ(grid.Rows(), 4);
    // A blank line appends nothing, not even the blank row in front of it.
    f().m_blnDontAddTotals = false;
    // Spaces count as blank. The flag is cleared first so that the blank line is the only thing
    // left to stop the total.
    r().m_strTotalLine = QStringLiteral("   ");
    f().AddTotals();
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(frmGenericAniReport_Totals, TakeOffNeverRemovesTheOnlyRow)
{
    code("COST");
    forms::FlexGrid& grid = lay(kKeys, {{"Total"}});
    // The only row is marked as a total by hand; RemoveTotals must keep both the row and its
    // marker, leaving one row below the headings.
    grid.RowData(1, 1);
    f().RemoveTotals();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.RowData(1), 1);
}

TEST_F(frmGenericAniReport_Totals, ReconciliationAppendsAndRemovesFourRows)
{
    code("LREC", true);
    data(true);
    forms::FlexGrid& grid = lay(kKeys, kRows);
    r().m_strTotalLine = QStringLiteral("3 animals");
    // The second line is empty, yet four rows are still added: unlike a blank first line under
    // FTSH, it does not shorten the block. The grid goes from 4 rows to 8 and back.
    r().m_strTotalLine2 = QString();
    r().m_strTotalLine3 = QStringLiteral("0 missing");
    f().AddTotals();
    EXPECT_EQ(markers(grid), (QList<long>{0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(grid.cellFormat(5, 0).foreColor, 0xFF0000);
    f().RemoveTotals();
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(frmGenericAniReport_Totals, UnknownCodesRaiseTheirOwnNumbers)
{
    code("XXXX");
    data(true);
    lay(kKeys, kRows);
    // With data present and a line to show, neither the data test nor the blank-line test can
    // explain a missing total, which leaves the unknown code.
    r().m_strTotalLine = QStringLiteral("Total");
    try {
        f().AddTotals();
        ADD_FAILURE() << "AddTotals accepted an unknown code";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 8001);
        EXPECT_EQ(e.source, QStringLiteral("frmGenericAniReport AddTotals"));
        EXPECT_EQ(e.description, QStringLiteral("Unknown Report Type"));
    }
    try {
        f().RemoveTotals();
        ADD_FAILURE() << "RemoveTotals accepted an unknown code";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 88001);
        EXPECT_EQ(e.source, QStringLiteral("frmGenericAniReport RemoveTotals"));
    }
    // Neither failed call may leave a row added or taken away.
    EXPECT_EQ(f().msgReport->Rows(), 4);
}

// The unexpected-events list: its total is taken off before a sort and put
// back after it, so the sort never moves it in among the animals.
TEST_F(frmGenericAniReport_Totals, UnexpectedEventsTotalStaysLastThroughASort)
{
    code("FUEX");
    data(true);
    forms::FlexGrid& grid = lay(kKeys, kRows);
    // The text begins with 0, so if it took part in the sort on column 0 it would land ahead of
    // animal 1.
    r().m_strTotalLine = QStringLiteral("0 Total");
    f().AddTotals();
    f().ulvmsgReport->SortColumn(QStringLiteral("0"));
    EXPECT_EQ(grid.TextMatrix(4, 0), QStringLiteral("0 Total"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(markers(grid), (QList<long>{0, 0, 0, 1}));
}

TEST_F(frmGenericAniReport_Totals, SortingPprTakesItsTotalsOffForGood)
{
    code("PPR");
    data(true);
    forms::FlexGrid& grid = lay(kKeys, kRows);
    r().m_strTotalLine = QStringLiteral("Total");
    r().m_strTotalLine2 = QStringLiteral("Average");
    f().AddTotals();
    EXPECT_EQ(grid.Rows(), 6);
    // Unlike COST and FUEX, this code does not get its totals back after the sort: six rows become
    // four.
    f().ulvmsgReport->SortColumn(QStringLiteral("3"));
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(frmGenericAniReport_Totals, ASortOfAnUnknownCodeRaisesAndReleasesTheWindow)
{
    code("XXXX");
    lay(kKeys, kRows);
    long col = 3;
    bool asc = true;
    try {
        f().ulvmsgReport_SortChange(col, asc);
        ADD_FAILURE() << "an unknown code was sorted";
    } catch (const vb::Error& e) {
        // RemoveTotals raises the same number for an unknown code, so the source is what tells the
        // two apart.
        EXPECT_EQ(e.number, 88001);
        EXPECT_EQ(e.source, QStringLiteral("frmGenericAniReport SortChange"));
    }
    // The lock must be dropped on the error path too, since a window left locked would not
    // repaint.
    EXPECT_EQ(API_Calls::LockedWindow(), 0);
}

} // namespace

} // namespace frmGenericAniReport_Totals_tests
