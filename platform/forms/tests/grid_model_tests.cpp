// The flex grid model without a screen: filling, formatting over a selection,
// merging by content, sorting, clipboard text, rows added and removed.
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include "tests/TestSupport.h"

namespace grid_model_tests {

using namespace forms;

namespace {

// A grid with one fixed row and column and the given data rows (tab-separated,
// the first cell going into the fixed column).
void fill(FlexGridModel& g, const QStringList& rows, long cols)
{
    // The column count comes before the rows because AddItem drops cells beyond the last column.
    g.Cols(cols);
    // A new grid starts with one blank data row; cutting it to the fixed row makes the first added
    // item land in row 1 instead of after that blank.
    g.Rows(1);
    for (const auto& r : rows)
        g.AddItem(r);
}

// Reads from the first row below the fixed ones, so a grid of four rows with one fixed gives three
// strings and headings never appear in the expected lists.
QStringList column(const FlexGridModel& g, long col)
{
    QStringList out;
    for (long r = g.FixedRows(); r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

} // namespace

TEST(GridModel, DefaultsAndStructure)
{
    FlexGridModel g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.ColWidth(0), FlexGridModel::kDefaultColWidth);

    g.Rows(5);
    g.Cols(4);
    g.TextMatrix(4, 3, "x");
    g.Cols(3);
    g.Cols(4);
    EXPECT_EQ(g.TextMatrix(4, 3), "") << "a dropped column comes back empty";
    // The flat index is row * Cols + col, so with four columns 4 * 4 + 2 = 18 means row 4, column
    // 2. The same number names another cell once the column count changes.
    EXPECT_EQ(g.TextArray(4 * 4 + 2), "");
    g.TextArray(4 * 4 + 2, "ta");
    EXPECT_EQ(g.TextMatrix(4, 2), "ta");

    // Writing a fixed row by code is allowed and keeps the row when columns change.
    g.Row(0);
    g.Cols(6);
    EXPECT_EQ(g.Row(), 0);

    g.ColWidth(2, 0);
    EXPECT_EQ(g.ColWidth(2), 0);
    // A width of 0 hides the column, while -1 drops the set width and brings the default back.
    // Other negatives are refused, as -7 is in the error test.
    g.ColWidth(2, -1);
    EXPECT_EQ(g.ColWidth(2), FlexGridModel::kDefaultColWidth);
}

TEST(GridModel, ErrorsForBadIndexes)
{
    FlexGridModel g;
    struct Case { const char* what; std::function<void()> fn; long number; };
    // The cases share one default grid of two rows and two columns, so 2 is the first row index
    // out of range and row 1 is the only data row. Each expected number relies on the refused
    // calls before it having changed nothing.
    const std::vector<Case> cases = {
        {"TextMatrix row", [&] { (void)g.TextMatrix(2, 0); }, 381},
        {"TextMatrix col", [&] { g.TextMatrix(0, -1, "a"); }, 381},
        {"Row", [&] { g.Row(2); }, 30009},
        {"ColSel", [&] { g.ColSel(5); }, 30010},
        {"ColWidth", [&] { g.ColWidth(0, -7); }, 380},
        {"CellAlignment", [&] { g.CellAlignment(10); }, 380},
        {"Sort", [&] { g.Sort(12); }, 380},
        {"MergeCells", [&] { g.MergeCells(9); }, 380},
        {"AddItem index", [&] { g.AddItem("a", 5); }, 381},
        {"RemoveItem last data row", [&] { g.RemoveItem(1); }, 30015},
        {"RemoveItem fixed row", [&] { g.RemoveItem(0); }, 381},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xavtest::ErrorOf(c.fn), c.number) << c.what;
    EXPECT_EQ(g.Rows(), 2) << "a refused change leaves the grid as it was";
}

TEST(GridModel, FillStyleRepeatFormatsTheWholeSelection)
{
    FlexGridModel g;
    g.Rows(6);
    g.Cols(5);
    g.FillStyle(flexFillRepeat);
    // The starting cell is set before the far corner, since setting Col brings ColSel along and
    // would undo a ColSel set earlier.
    g.Row(2);
    g.Col(1);
    g.RowSel(4);
    g.ColSel(3);
    g.CellBackColor(0x0000FF);
    g.CellFontBold(true);
    g.CellAlignment(flexAlignCenterCenter);
    g.Text("T");
    for (long r = 0; r < 6; ++r)
        for (long c = 0; c < 5; ++c) {
            const bool in = r >= 2 && r <= 4 && c >= 1 && c <= 3;
            // Rows 2 to 4 by columns 1 to 3 make nine cells. Outside them -1 means the attribute
            // was never set, which is different from a colour of 0 or bold switched off.
            EXPECT_EQ(g.cellFormat(r, c).backColor, in ? 0x0000FF : -1) << r << "," << c;
            EXPECT_EQ(g.cellFormat(r, c).bold, in ? 1 : -1);
            EXPECT_EQ(g.TextMatrix(r, c), in ? "T" : "");
        }

    // A selection made backwards (RowSel above Row) covers the same block.
    g.Row(5);
    g.Col(4);
    g.RowSel(4);
    g.ColSel(3);
    g.CellForeColor(0x00FF00);
    // The block runs from (5,4) back to (4,3); checking both corners shows that the ends are put
    // in order before filling.
    EXPECT_EQ(g.cellFormat(4, 3).foreColor, 0x00FF00);
    EXPECT_EQ(g.cellFormat(5, 4).foreColor, 0x00FF00);

    // Single fill style: only the current cell.
    g.FillStyle(flexFillSingle);
    g.Row(3);
    g.Col(1);
    g.ColSel(3);
    g.CellFontItalic(true);
    EXPECT_TRUE(g.cellFormat(3, 1).italic == 1);
    EXPECT_TRUE(g.cellFormat(3, 2).italic == -1);

    // Reading back: the current cell's own format, else the grid's defaults.
    g.Row(2);
    g.Col(2);
    EXPECT_EQ(g.CellBackColor(), 0x0000FF);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), flexAlignCenterCenter);
    g.Row(1);
    g.Col(1);
    // Cell (1,1) was in neither block, so its stored colour is still -1; the property turns that
    // into the grid's default, whereas cellFormat hands out the raw value.
    EXPECT_EQ(g.CellBackColor(), kSysColorWindow);
    EXPECT_EQ(g.CellAlignment(), flexAlignGeneral);

    // Clear removes formats as well as text: (3,2) had a colour, bold, an alignment and "T" from
    // the repeated fill.
    g.Clear();
    EXPECT_TRUE(g.cellFormat(3, 2).isDefault());
    EXPECT_EQ(g.TextMatrix(3, 2), "");
}

TEST(GridModel, GeneralAlignmentPutsNumbersRight)
{
    FlexGridModel g;
    g.TextMatrix(1, 1, "1,234.50");
    // The alignment is worked out from the text when the cell has none set: a thousands separator
    // still counts as a number, but the trailing letter in the next text makes it plain text,
    // placed left.
    EXPECT_EQ(g.effectiveAlignment(1, 1), flexAlignRightCenter);
    g.TextMatrix(1, 1, "12/03/2024x");
    EXPECT_EQ(g.effectiveAlignment(1, 1), flexAlignLeftCenter);
    // An alignment set on the column wins over the one derived from the content.
    g.ColAlignment(1, flexAlignCenterCenter);
    EXPECT_EQ(g.effectiveAlignment(1, 1), flexAlignCenterCenter);
}

TEST(GridModel, MergeFreeJoinsEqualNeighboursInMarkedRowsAndColumns)
{
    FlexGridModel g;
    g.Cols(5);
    g.Rows(5);
    // With no fixed column, column 0 lies in the same area as columns 1 and 2, so the band can
    // begin there.
    g.FixedCols(0);
    // Row 0: a band "A A A" then "B B".
    for (long c = 0; c < 5; ++c)
        g.TextMatrix(0, c, c < 3 ? "A" : "B");
    // Column 0 of the data rows: "x x y y".
    const QStringList col0 = {"x", "x", "y", "y"};
    for (long r = 1; r < 5; ++r)
        g.TextMatrix(r, 0, col0[r - 1]);

    // mergedRange takes row then column, but the rectangle is left column, top row, column count,
    // row count. QRect(1, 0, 1, 1) is therefore row 0, column 1 standing alone.
    EXPECT_EQ(g.mergedRange(0, 1), QRect(1, 0, 1, 1)) << "MergeCells 0 never merges";
    g.MergeCells(flexMergeFree);
    EXPECT_EQ(g.mergedRange(0, 1), QRect(1, 0, 1, 1)) << "row 0 not marked";
    g.MergeRow(0, true);
    EXPECT_EQ(g.mergedRange(0, 1), QRect(0, 0, 3, 1));
    // A cell anywhere in a group reports the whole group: asked at column 4, the range reaches
    // back to column 3.
    EXPECT_EQ(g.mergedRange(0, 4), QRect(3, 0, 2, 1));
    EXPECT_EQ(g.mergedRange(2, 0), QRect(0, 2, 1, 1)) << "column 0 not marked";
    g.MergeCol(0, true);
    EXPECT_EQ(g.mergedRange(2, 0), QRect(0, 1, 1, 2));
    EXPECT_EQ(g.mergedRange(4, 0), QRect(0, 3, 1, 2));
    // The fixed row never merges with a data row below it.
    g.TextMatrix(1, 0, "A");
    EXPECT_EQ(g.mergedRange(1, 0), QRect(0, 1, 1, 1));

    // Fixed-only merging leaves the data rows apart.
    g.TextMatrix(1, 0, "x");
    g.MergeCells(flexMergeFixedOnly);
    EXPECT_EQ(g.mergedRange(0, 1), QRect(0, 0, 3, 1));
    // The "x" was put back in row 1 first, so rows 1 and 2 hold equal text in a marked column, and
    // only the merge mode can be what keeps them apart.
    EXPECT_EQ(g.mergedRange(2, 0), QRect(0, 2, 1, 1));
}

TEST(GridModel, MergeRestrictedFollowsTheCellsBeforeIt)
{
    // Two columns of group labels:   N  a
    //                                N  a
    //                                S  a   <- "a" must not join across the N/S change
    FlexGridModel g;
    g.Cols(2);
    g.Rows(3);
    g.FixedRows(0);
    g.FixedCols(0);
    const char* cells[3][2] = {{"N", "a"}, {"N", "a"}, {"S", "a"}};
    for (long r = 0; r < 3; ++r)
        for (long c = 0; c < 2; ++c)
            g.TextMatrix(r, c, cells[r][c]);
    g.MergeCol(0, true);
    g.MergeCol(1, true);

    g.MergeCells(flexMergeFree);
    // Free merging looks at the column alone, so all three "a" cells join.
    EXPECT_EQ(g.mergedRange(1, 1), QRect(1, 0, 1, 3));
    g.MergeCells(flexMergeRestrictRows);
    // Rows 0 and 1 both have "N" to their left and join; row 2 has "S" there, so its "a" stands
    // alone. Column 0 has nothing before it and merges by its own text.
    EXPECT_EQ(g.mergedRange(1, 1), QRect(1, 0, 1, 2));
    EXPECT_EQ(g.mergedRange(2, 1), QRect(1, 2, 1, 1));
    EXPECT_EQ(g.mergedRange(0, 0), QRect(0, 0, 1, 2));

    // The restricted-rows mode as report screens use it: row merging in marked rows.
    FlexGridModel h;
    h.Cols(4);
    h.Rows(3);
    for (long c = 0; c < 4; ++c)
        h.TextMatrix(0, c, c == 0 ? " " : "Fertility");
    h.MergeCells(flexMergeRestrictRows);
    h.MergeRow(0, true);
    EXPECT_EQ(h.mergedRange(0, 2), QRect(1, 0, 3, 1));
    EXPECT_EQ(h.mergedRange(0, 0), QRect(0, 0, 1, 1)) << "fixed and scrolling columns stay apart";
}

TEST(GridModel, SortVariantsOnTheSelectedColumns)
{
    // The leading tab leaves the fixed column empty, so the values go into columns 1 and 2.
    const QStringList rows = {"\t10\tb", "\t9\tA", "\t100\ta", "\tx\tB"};
    struct Case { long order; long col; QStringList expected; };
    // Generic order puts text after numbers, numeric order places "x" below 9, and string order
    // compares characters, giving "10", "100", "9". Rows with equal keys keep their starting order
    // in descending sorts too, so "b", "B", "A", "a" is not the ascending result reversed.
    const std::vector<Case> cases = {
        {flexSortGenericAscending, 1, {"9", "10", "100", "x"}},
        {flexSortGenericDescending, 1, {"x", "100", "10", "9"}},
        {flexSortNumericAscending, 1, {"x", "9", "10", "100"}},
        {flexSortNumericDescending, 1, {"100", "10", "9", "x"}},
        {flexSortStringAscending, 1, {"10", "100", "9", "x"}},
        {flexSortStringNoCaseAscending, 2, {"A", "a", "b", "B"}}, // equal keys keep their order
        {flexSortStringNoCaseDescending, 2, {"b", "B", "A", "a"}},
        {flexSortStringAscending, 2, {"A", "B", "a", "b"}},
        {flexSortStringDescending, 2, {"b", "a", "B", "A"}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh grid, because the order of equal keys depends on the order
        // before the sort.
        FlexGridModel g;
        fill(g, rows, 3);
        // Setting Col also moves ColSel, leaving one key column. If ColSel stayed at 1, the column
        // 2 cases would sort by column 1 first.
        g.Col(c.col);
        g.Sort(c.order);
        EXPECT_EQ(column(g, c.col), c.expected) << "order " << c.order;
        EXPECT_EQ(g.TextMatrix(0, 1), "") << "the fixed row stays";
    }
}

TEST(GridModel, SortOnHiddenColumnMovesRowDataAndFormats)
{
    // The shown date column sorts through a hidden column holding day numbers.
    FlexGridModel g;
    // Sorting the shown dates as text would give Feb, Jan, Dec; the day numbers 45275, 45294,
    // 45323 give the true order Dec, Jan, Feb.
    fill(g, {"\t01/02/2024\t45323\tFeb", "\t15/12/2023\t45275\tDec", "\t03/01/2024\t45294\tJan"}, 4);
    g.ColWidth(2, 0);
    for (long r = 1; r <= 3; ++r)
        g.RowData(r, r * 10);
    g.FillStyle(flexFillRepeat);
    g.Row(1); // the February row in bold across the row
    g.Col(0);
    g.ColSel(3);
    g.CellFontBold(true);
    g.MergeRow(1, true);

    // This also shrinks the selection from columns 0 to 3 down to the single key column.
    g.Col(2);
    g.Sort(flexSortNumericAscending);
    EXPECT_EQ(column(g, 3), (QStringList{"Dec", "Jan", "Feb"}));
    // Row data was 10, 20, 30 for Feb, Dec, Jan, so December's 20 is now first and February's 10
    // last.
    EXPECT_EQ(g.RowData(1), 20);
    EXPECT_EQ(g.RowData(3), 10);
    EXPECT_EQ(g.cellFormat(3, 1).bold, 1) << "formats travel with their row";
    EXPECT_EQ(g.cellFormat(1, 1).bold, -1);
    EXPECT_TRUE(g.MergeRow(3));
    EXPECT_EQ(g.ColWidth(2), 0);

    // Two key columns: ties on the first are broken by the second.
    FlexGridModel t;
    fill(t, {"\t2\tb", "\t2\ta", "\t1\tc"}, 3);
    t.Col(2);
    t.ColSel(1); // Col..ColSel in either direction: keys left to right
    t.Sort(flexSortGenericAscending);
    // Column 1 is the leading key although the selection was started at column 2; with column 2
    // leading the result would be a, b, c.
    EXPECT_EQ(column(t, 2), (QStringList{"c", "a", "b"}));
}

TEST(GridModel, ClipRoundTrip)
{
    FlexGridModel g;
    g.Rows(5);
    g.Cols(4);
    g.Row(1);
    g.Col(1);
    g.RowSel(2);
    g.ColSel(3);
    // Tabs part the columns and a carriage return parts the rows; the two tabs together keep an
    // empty middle cell in the second row.
    g.Clip("a\tb\tc\rd\t\tf");
    EXPECT_EQ(g.TextMatrix(2, 1), "d");
    EXPECT_EQ(g.TextMatrix(2, 3), "f");
    EXPECT_EQ(g.Clip(), "a\tb\tc\rd\t\tf");

    // Extra text beyond the selection is left out; CR LF and a final break are accepted.
    g.Row(3);
    g.Col(2);
    g.RowSel(3);
    g.ColSel(3);
    g.Clip("p\tq\tr\r\ns\tt\r\n");
    // The selection is row 3, columns 2 and 3, so "r" has no column and the line "s", "t" has no
    // row; row 4 stays empty.
    EXPECT_EQ(g.Clip(), "p\tq");
    EXPECT_EQ(g.TextMatrix(4, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 1), "");
}

TEST(GridModel, AddItemAndRemoveItem)
{
    FlexGridModel g;
    g.Cols(3);
    g.Rows(1);
    g.AddItem("a\tb\tc\textra");
    // The index is the row the new item takes, so "z" becomes row 1 and "a" moves down to row 2.
    g.AddItem("z", 1);
    // Empty text still adds a row, with all its cells empty.
    g.AddItem("");
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(column(g, 0), (QStringList{"z", "a", ""}));
    EXPECT_EQ(g.TextMatrix(2, 2), "c");
    g.RowData(2, 7);
    g.RemoveItem(1);
    // The 7 was stored on the row of "a", which moved up from 2 to 1 when "z" was removed.
    EXPECT_EQ(g.RowData(1), 7);
    EXPECT_EQ(column(g, 0), (QStringList{"a", ""}));
    g.RemoveItem(2);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1) << "the current row stays inside the grid";
}

TEST(GridModel, FormatStringSetsHeadingsAlignmentAndRowHeadings)
{
    FlexGridModel g;
    // Before the semicolon come the column headings, with <, ^ and > for left, centre and right.
    // After it come the row headings for column 0; the empty first entry stands for row 0, which
    // keeps "Name", so three names make four rows.
    g.FormatString("<Name|^Date|>Amount;|Cow|Heifer|Bull");
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 0), "Name");
    EXPECT_EQ(g.TextMatrix(0, 2), "Amount");
    EXPECT_EQ(g.ColAlignment(0), flexAlignLeftCenter);
    EXPECT_EQ(g.ColAlignment(1), flexAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(2), flexAlignRightCenter);
    EXPECT_EQ(column(g, 0), (QStringList{"Cow", "Heifer", "Bull"}));
    // For whole-number widths this means at least as wide as the "Date" column.
    EXPECT_GT(g.ColWidth(2), g.ColWidth(1) - 1);
    EXPECT_EQ(g.FormatString(), "<Name|^Date|>Amount;|Cow|Heifer|Bull");
}

TEST(GridModel, PositionsFollowScrollingAndHiddenColumns)
{
    FlexGridModel g;
    g.Cols(5);
    g.Rows(10);
    for (long c = 0; c < 5; ++c)
        g.ColWidth(c, 1000);
    g.ColWidth(2, 0);
    // Columns 0 and 1 take 1000 each and the hidden column 2 nothing, so column 3 starts at 2000.
    EXPECT_EQ(g.ColPos(3), 2000);
    g.LeftCol(3);
    // The fixed column 0 does not scroll, so the first scrolled column starts right after its
    // 1000.
    EXPECT_EQ(g.ColPos(3), 1000);
    EXPECT_EQ(g.ColPos(1), 0) << "the hidden column 2 takes no room";
    EXPECT_FALSE(g.ColIsVisible(1));
    EXPECT_FALSE(g.ColIsVisible(2));
    EXPECT_TRUE(g.ColIsVisible(4));

    g.RowHeight(3, 500);
    g.TopRow(3);
    // The fixed row's 240 plus the 500 of row 3, now the top row.
    EXPECT_EQ(g.RowPos(4), 240 + 500);
    g.Row(4);
    g.Col(4);
    EXPECT_EQ(g.CellLeft(), 2000);
    EXPECT_EQ(g.CellTop(), 740);
    EXPECT_EQ(g.CellWidth(), 1000);
    EXPECT_EQ(g.CellHeight(), 240);
    // Column 4 starts at 2000, just past a client width of 1900.
    g.setClientSize(1900, 1000);
    EXPECT_FALSE(g.ColIsVisible(4)) << "starts beyond the client area";
}

TEST(GridModel, ReorderRowsMovesDataRowsWithTheirFormatsAndRefusesABadOrder)
{
    FlexGridModel g;
    fill(g, {"a\t1", "b\t2", "c\t3"}, 2);
    g.setCellBackColor(1, 1, 0xFF);
    // Entries are old data rows counted from 0, listed in their new order: {2, 0, 1} puts "c"
    // first, then "a" and "b". The coloured cell of "a" goes from row 1 to row 2.
    g.reorderRows({2, 0, 1});
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("c"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("a"));
    EXPECT_EQ(g.cellFormat(2, 1).backColor, 0xFF);
    EXPECT_EQ(g.Row(), 1);   // the current cell stays where it was
    // The order must name each data row exactly once; a repeated or a missing entry throws before
    // any row moves.
    EXPECT_THROW(g.reorderRows({0, 0, 1}), vb::Error);
    EXPECT_THROW(g.reorderRows({0, 1}), vb::Error);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("c"));
}

TEST(GridModel, ExchangeRowTextsFillsARowAtOnceAndRefusesAWrongCount)
{
    FlexGridModel g;
    fill(g, {"a\t1\tx", "b\t2\ty"}, 3);
    // The call returns the texts the row held before, and a null string empties its cell.
    std::vector<QString> back = g.ExchangeRowTexts(2, {QStringLiteral("c"), QStringLiteral("3"), QString()});
    EXPECT_EQ(back, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("y")}));
    EXPECT_EQ(column(g, 0), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    // A row of the wrong width or a row that is not there: an error, the grid as it was.
    EXPECT_THROW(g.ExchangeRowTexts(1, {QStringLiteral("z")}), vb::Error);
    // Three texts match the column count, so the row number alone is at fault: the grid ends at
    // row 2.
    EXPECT_THROW(g.ExchangeRowTexts(3, std::vector<QString>(3)), vb::Error);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("a"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("x"));
}

TEST(GridModel, CellPictureIsKeptUntilANullOneReplacesIt)
{
    FlexGridModel g;
    fill(g, {"a\t1", "b\t2"}, 2);
    QImage tick(4, 3, QImage::Format_RGB32);
    // QImage does not initialise its pixels, so they are filled to give the later comparisons
    // defined content.
    tick.fill(Qt::red);
    g.setCellPicture(1, 1, tick);
    g.Row(2);
    g.Col(1);
    g.CellAlignment(flexAlignRightCenter);   // other formats leave the row's pictures alone
    EXPECT_FALSE(g.cellFormat(1, 1).picture.isNull());
    EXPECT_EQ(g.cellFormat(1, 1).picture, tick);
    EXPECT_EQ(g.cellFormat(1, 1).picture.size(), QSize(4, 3));
    EXPECT_TRUE(g.cellFormat(1, 0).picture.isNull());
    EXPECT_TRUE(g.cellFormat(2, 1).picture.isNull());
    // The swap carries the picture to row 2 and the right alignment set on row 2 up to row 1.
    g.reorderRows({1, 0});
    EXPECT_EQ(g.cellFormat(2, 1).picture, tick);
    g.setCellPicture(2, 1, QImage());
    EXPECT_TRUE(g.cellFormat(2, 1).picture.isNull());
    // Nothing else is left on this cell, because its alignment went to row 1 with the swap; a null
    // picture counts as no format at all.
    EXPECT_TRUE(g.cellFormat(2, 1).isDefault());
}

} // namespace grid_model_tests
