// The cash-flow grid laid out on an accounts form's grid loaded with the
// budget-against-actual rows, as the form loads them.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Collections.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_CashFlowGrid_tests {

// The cash-flow form: its grid, and how it loads a report's rows beneath
// the heading rows.
class frmCashFlow : public forms::Form {
public:
    frmCashFlow() : forms::Form(QStringLiteral("frmCashFlow"))
    {
        flexReport = Add<forms::FlexGrid>(QStringLiteral("flexReport"));
        // Fill style 1 makes a FlexGrid apply a text or format set on the current cell to the
        // whole selection, so a block of cells can be formatted in one step.
        flexReport->FillStyle(1);
    }
    // Sizes the grid to the set and copies each record into one row, leaving the first headingRows
    // rows for the layout call to fill. It must therefore run before FormatCashFlowGrid.
    void load(jet::ado::Recordset& rs, long headingRows)
    {
        const long cols = rs.Fields().Count();
        // A grid that was formatted before still has fixed rows and columns. They are cleared
        // first, so that the new size cannot clash with the old fixed area.
        flexReport->FixedRows(0);
        flexReport->FixedCols(0);
        flexReport->Cols(cols);
        flexReport->Rows(headingRows + rs.RecordCount());
        long r = headingRows;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext(), ++r)
            for (long c = 0; c < cols; ++c) {
                const vb::Variant v = rs.Fields(static_cast<int>(c)).Value();
                // Null and Empty are written as empty text, so spacer rows look blank.
                flexReport->TextMatrix(r, c, v.IsNull() || v.IsEmpty() ? QString() : v.ToString());
            }
    }
    // Set once in the constructor. The tests format the grid and read it back through this
    // pointer.
    forms::FlexGrid* flexReport;
};

// Joins the report data with a form whose grid receives it. The year is April 2024 to March 2025,
// and the three dates below are shared by the report and the layout call, which must agree on
// where the columns lie.
class clsBudgetReportsCashFlowGrid : public budgettest::BudgetDataSet {
protected:
    void SetUp() override
    {
        BudgetDataSet::SetUp();
        g->g_dtmLastYE = vb::DateSerial(2024, 3, 31);
        g->g_dtmThisYE = vb::DateSerial(2025, 3, 31);
        g->g_dtmToday = vb::DateSerial(2024, 11, 15);
        nominal("R", 1, "Milk");
        nominal("V", 0, "VAT");
        nominal("S", 3, "Feed stock");
    }
    // The start is in mid-month on purpose: it separates the first month's range, which begins on
    // the 1st, from the year to date, which begins on the 15th.
    const vb::Date from = vb::DateSerial(2024, 4, 15), cash = vb::DateSerial(2024, 10, 31),
                   to = vb::DateSerial(2025, 3, 31);
    frmCashFlow form;
};

TEST_F(clsBudgetReportsCashFlowGrid, HeadingsYearToDateAndTotalLines)
{
    auto rs = reports().BudgetActual(0, from, to, cash, cash);
    // Two rows are kept free: row 0 for the bands (Actuals, Budget, Forecast) and row 1 for the
    // month headings.
    form.load(*rs, 2);
    forms::FlexGrid& grid = *form.flexReport;
    std::shared_ptr<vb::Dictionary> def, columnDates;
    std::int32_t ytdCol = -1;
    // ytdCol, def and columnDates are filled by the call. The flags used here give two heading
    // rows, three fixed columns and a hidden column 3; the second call below, with other flags,
    // gives one heading row and shows that column.
    reports().FormatCashFlowGrid(grid, false, true, false, from, cash, to, def, ytdCol, &columnDates);

    EXPECT_EQ(def->Item(vb::Variant(QStringLiteral("FirstMonth"))).ToLong(), 4);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.FixedCols(), 3);
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_EQ(grid.ColWidth(3), 0);
    // April to October are actuals, then the year to date, then the budget.
    EXPECT_EQ(ytdCol, 4 + 7);
    QStringList headings, bands;
    // The lists start at column 4, behind code, type, description and the extra column, so index 5
    // is column 9, September, and index 7 is the year to date in column 11.
    for (long c = 4; c < grid.Cols(); ++c) {
        headings << grid.TextMatrix(1, c);
        bands << grid.TextMatrix(0, c);
    }
    EXPECT_EQ(headings.mid(5, 5).join(','), QStringLiteral("Sep '24,Oct '24,Y-t-Date,Nov '24,Dec '24"));
    EXPECT_EQ(headings.last(), QStringLiteral("Total"));
    // These are columns 10 to 12: October and the year to date stand under Actuals, and November
    // is the first under Budget.
    EXPECT_EQ(bands.mid(6, 3).join(','), QStringLiteral("Actuals,Actuals,Budget"));
    EXPECT_EQ(bands.last(), QStringLiteral("Forecast"));
    EXPECT_EQ(grid.TextMatrix(1, 4 + 7), QStringLiteral("Y-t-Date"));
    // The first month covers the whole month; the year to date starts on the report's first day.
    EXPECT_EQ(columnDates->Item(vb::Variant(std::int32_t(4))).ToString(), QStringLiteral("01/04/2024|30/04/2024"));
    // Each entry holds the first and last day of its column, day first, joined by a bar.
    EXPECT_EQ(columnDates->Item(vb::Variant(std::int32_t(11))).ToString(), QStringLiteral("15/04/2024|31/10/2024"));
    EXPECT_EQ(grid.cellFormat(5, 11).backColor, 0xF0F0F0);
    EXPECT_EQ(grid.cellFormat(1, 12).foreColor, 0x000000);

    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        SCOPED_TRACE(grid.TextMatrix(r, 2).toStdString());
        // Lines whose code starts with TOT are blue and underlined in the figures, but their
        // description keeps another colour. The colour value has blue in its high byte.
        if (grid.TextMatrix(r, 0).startsWith(QLatin1String("TOT"))) {
            EXPECT_EQ(grid.cellFormat(r, 5).foreColor, 0xFF0000);
            EXPECT_EQ(grid.cellFormat(r, 5).underline, 1);
            EXPECT_NE(grid.cellFormat(r, 2).foreColor, 0xFF0000);
        }
        if (grid.TextMatrix(r, 1) == QLatin1String("A")) {
            EXPECT_EQ(grid.TextMatrix(r, 2), QStringLiteral("S3 Additions"));
            // Alignment 7 is right and centred in a FlexGrid. Additions are set to the right
            // beneath their section heading, which does not have this alignment.
            EXPECT_EQ(grid.cellFormat(r, 2).alignment, 7);
        }
        if (grid.TextMatrix(r, 1) == QLatin1String("H")) {
            EXPECT_NE(grid.cellFormat(r, 2).alignment, 7);
        }
    }

    // A cash date before the report: no year-to-date column, the caller's value kept.
    auto again = reports().BudgetActual(0, from, to, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 1, 1));
    form.load(*again, 1);
    // The first call left 11 here. Going back to -1 lets the check below prove that a layout
    // without a year to date does not write to it.
    ytdCol = -1;
    std::shared_ptr<vb::Dictionary> secondDates;
    reports().FormatCashFlowGrid(grid, true, false, false, from, vb::DateSerial(2024, 1, 1), to, def, ytdCol,
                                 &secondDates);
    EXPECT_EQ(ytdCol, -1);
    // The second call produces a dictionary of its own and does not reuse the one handed out
    // earlier.
    EXPECT_NE(secondDates, columnDates);
    EXPECT_EQ(grid.ColWidth(3), 750);
    EXPECT_EQ(grid.FixedCols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 4), QStringLiteral("Apr '24"));
}

// The grid is filled by hand with three code kinds instead of a loaded report, so that the layout
// of FormatPLDetailed is checked alone.
TEST_F(clsBudgetReportsCashFlowGrid, DetailedProfitAndLossLayout)
{
    // April to March with actuals to June: months at 4 to 6, the year to
    // date at 7 and 8, July to March at 9 to 17, the closing pair at 18 and 19.
    forms::FlexGrid& grid = *form.flexReport;
    grid.Cols(20);
    // Three heading rows and three lines, which start at row 3.
    grid.Rows(6);
    // The last code and the "Actual" texts carry trailing spaces, as padded fields would. The line
    // must still be recognised, and column 3 must come back trimmed.
    const QStringList codes{"TOTM", "TOT1", "HSUB  "};
    for (int i = 0; i < codes.size(); ++i) {
        grid.TextMatrix(3 + i, 0, codes[i]);
        grid.TextMatrix(3 + i, 2, QStringLiteral("Line %1").arg(i));
        grid.TextMatrix(3 + i, 3, QStringLiteral("Actual    "));
    }
    std::shared_ptr<vb::Dictionary> def, columnDates;
    // The 7 is passed in as the column where the year to date begins, whereas FormatCashFlowGrid
    // reports that column back.
    reports().FormatPLDetailed(grid, false, true, false, vb::DateSerial(2024, 4, 1), vb::DateSerial(2024, 6, 30),
                               vb::DateSerial(2025, 3, 31), def, 7, &columnDates);
    EXPECT_EQ(grid.FixedRows(), 3);
    EXPECT_EQ(grid.FixedCols(), 4);
    QStringList band, group, sub;
    for (long c = 4; c < 20; ++c) {
        band << grid.TextMatrix(0, c);
        group << grid.TextMatrix(1, c);
        sub << grid.TextMatrix(2, c);
    }
    // Five columns of actuals (April to June and the year-to-date pair), nine budget months and
    // the closing pair make up the 16 columns.
    EXPECT_EQ(band.join(','), QStringLiteral("Actuals,Actuals,Actuals,Actuals,Actuals,Budget,Budget,Budget,Budget,Budget,"
                                             "Budget,Budget,Budget,Budget,Forecast,Forecast"));
    // Index 2 is column 6, so the slice covers June, both year-to-date columns and July. Month
    // columns have a single space in this row.
    EXPECT_EQ(group.mid(2, 4).join(','), QStringLiteral(" ,Y-t-Date,Y-t-Date, "));
    EXPECT_EQ(sub.mid(2, 4).join(','), QStringLiteral("Jun '24,Balance,Total,Jul '24"));
    EXPECT_EQ(sub.mid(13).join(','), QStringLiteral("Mar '25,Balance,Total"));
    EXPECT_EQ(columnDates->Item(vb::Variant(std::int32_t(7))).ToString(), QStringLiteral("01/04/2024|30/06/2024"));
    EXPECT_EQ(columnDates->Item(vb::Variant(std::int32_t(9))).ToString(), QStringLiteral("01/07/2024|31/07/2024"));
    EXPECT_EQ(columnDates->Item(vb::Variant(std::int32_t(18))).ToString(), QStringLiteral("01/04/2024|31/03/2025"));
    // A Balance and Total pair has its dates under the first column only, here 7, so column 8 has
    // no entry.
    EXPECT_FALSE(columnDates->Exists(vb::Variant(std::int32_t(8))));
    EXPECT_EQ(grid.cellFormat(3, 18).backColor, 0xF0F0F0);
    // TOTM: blue from the months and bold; TOT1: blue from the description; HSUB: bold.
    EXPECT_EQ(grid.cellFormat(3, 2).foreColor, -1);
    EXPECT_EQ(grid.cellFormat(3, 2).bold, 1);
    EXPECT_EQ(grid.cellFormat(3, 4).foreColor, 0xFF0000);
    EXPECT_EQ(grid.cellFormat(3, 4).underline, 1);
    EXPECT_EQ(grid.cellFormat(4, 2).foreColor, 0xFF0000);
    EXPECT_NE(grid.cellFormat(4, 2).bold, 1);
    EXPECT_EQ(grid.cellFormat(5, 2).bold, 1);
    EXPECT_EQ(grid.TextMatrix(5, 3), QStringLiteral("Actual"));
    EXPECT_EQ(grid.ColWidth(3), 0);
}

} // namespace clsBudgetReports_CashFlowGrid_tests
