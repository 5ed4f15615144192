// Grid, label and sort helpers.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// A grid of four rows and four columns with one heading row, together with a PublicFunctions that
// has been given no data set. The helpers tested here work on the grid, label or array passed to
// them.
struct GridSort : ::testing::Test {
    PublicFunctions pf;
    forms::FlexGridModel grid;
    void SetUp() override
    {
        grid.Cols(4);
        grid.Rows(4);
        grid.FixedRows(1);
        grid.FillStyle(1);   // formats reach the whole selection
    }
};

TEST_F(GridSort, CellAlignmentFollowsTheHeadingRow)
{
    for (long c = 0; c < 4; ++c) {
        // Row and Col choose the current cell, so both are set before CellAlignment writes to it.
        grid.Row(0);
        grid.Col(c);
        grid.CellAlignment(c == 2 ? 7 : 1);
    }
    // Without a range, each column takes the alignment of its heading: 7 in column 2 and 1 in the
    // others.
    pf.DoCellAlignment(grid);
    EXPECT_EQ(grid.cellFormat(3, 2).alignment, 7);
    EXPECT_EQ(grid.cellFormat(1, 0).alignment, 1);
    // The numbers are first row, first column, last row, last column and the alignment. Cell (2,
    // 1) lies inside the block and changes; (3, 1) is below it and keeps its value.
    pf.DoCellAlignment(grid, 1, 1, 2, 2, 4);
    EXPECT_EQ(grid.cellFormat(2, 1).alignment, 4);
    EXPECT_NE(grid.cellFormat(3, 1).alignment, 4);

    forms::FlexGridModel fixedOnly;
    fixedOnly.Cols(2);
    fixedOnly.Rows(1);
    fixedOnly.FixedRows(1);
    // The heading is the only row, so there is nothing below it to align, and the heading itself
    // is left at -1 although 3 was asked for.
    pf.DoCellAlignmentHGrid(fixedOnly, -1, -1, -1, -1, 3);
    for (long c = 0; c < 2; ++c) EXPECT_EQ(fixedOnly.cellFormat(0, c).alignment, -1);
}

TEST_F(GridSort, NoRecordsLineAndReset)
{
    grid.Rows(6);
    // Width 0 hides columns 0 and 1. The message goes into the visible columns, so the text in the
    // hidden column 0 survives.
    grid.ColWidth(0, 0);
    grid.ColWidth(1, 0);
    grid.TextMatrix(1, 0, QStringLiteral("keep"));
    // A message of blanks counts as none and gives the standard text. The six rows shrink to the
    // heading and one line.
    pf.SetNoRecordsGrid(grid, 255, true, QStringLiteral("   "));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("keep"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("No Records Found..."));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("No Records Found..."));
    // The same text stands in neighbouring cells, and merging the row shows it as one.
    EXPECT_TRUE(grid.MergeRow(1));
    EXPECT_EQ(grid.RowData(1), 8);
    EXPECT_EQ(grid.cellFormat(1, 3).foreColor, 255);
    EXPECT_TRUE(grid.Redraw());

    grid.MergeCol(2, true);
    // Takes back what SetNoRecordsGrid left on the row: its RowData, merging, text and colour. The
    // merged column was set just above so that its clearing can be seen too.
    pf.ResetFlexGridForData(grid, true, false, true);
    EXPECT_EQ(grid.RowData(1), 0);
    EXPECT_FALSE(grid.MergeRow(1));
    EXPECT_FALSE(grid.MergeCol(2));
    EXPECT_EQ(grid.TextMatrix(1, 3), QString());
    EXPECT_EQ(grid.cellFormat(1, 3).foreColor, forms::vbButtonText);
}

TEST_F(GridSort, LastColumnFillsTheControlAndColumnUnderX)
{
    forms::FlexGrid fg;
    fg.Cols(3);
    fg.Rows(2);
    for (long c = 0; c < 3; ++c) fg.ColWidth(c, 1000);
    fg.Width(5000);
    fg.Height(3000);
    pf.CalcFinalColWidth(fg, 2);
    // The last column gets what the two others of 1000 leave over: 2910.
    EXPECT_EQ(fg.ColWidth(2), 5000 - 15 - 2000 - 75);
    // At this width the sum would be 2000 - 15 - 2000 - 75 = -90, so the column keeps its 2910.
    fg.Width(2000);
    pf.CalcFinalColWidth(fg, 2);
    EXPECT_EQ(fg.ColWidth(2), 5000 - 15 - 2000 - 75);   // no room: unchanged

    forms::TextBox box;
    // FAIL leaves the test by returning, not by throwing, so the handler below sees only the error
    // of the call.
    try { pf.CalcFinalColWidth(box, 0); FAIL(); }
    catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 23245);
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid Control Type Supplied"));
    }

    const long left1 = fg.ColPos(1);
    // The left edge itself does not belong to the column; one unit further right does.
    EXPECT_EQ(pf.GetGridColumn(float(left1), fg), -1);
    EXPECT_EQ(pf.GetGridColumn(float(left1 + 1), fg), 1);
    // Right of the last column gives -1, while a grid without columns, below, gives 0.
    EXPECT_EQ(pf.GetGridColumn(float(fg.ColPos(2) + fg.ColWidth(2) + 10), fg), -1);
    forms::FlexGridModel empty;
    empty.Cols(0);
    EXPECT_EQ(pf.GetGridColumn(5.0f, empty), 0);
}

TEST_F(GridSort, LabelsShowWhatFits)
{
    forms::Label label;
    label.Caption(QStringLiteral("one two three four five six seven"));
    // AutoSize measures the sentence in the label's own font. The widths below are fractions of
    // that, so they hold whatever font is used.
    label.AutoSize(true);
    const double whole = label.Width();
    // Switched off again, or the label would follow its text and never be too narrow.
    label.AutoSize(false);

    label.Width(whole * 3);
    pf.fillLabelWithTruncate(label, QStringLiteral("one two"));
    EXPECT_EQ(label.Caption(), QStringLiteral("one two"));
    EXPECT_EQ(label.Width(), whole * 3);

    // Half the width: the end is cut, dots mark the cut, and the full text goes to the tooltip.
    label.Width(whole / 2);
    pf.fillLabelWithTruncate(label, QStringLiteral("one two three four five six seven"));
    EXPECT_TRUE(label.Caption().startsWith(QStringLiteral("one two"))) << label.Caption().toStdString();
    EXPECT_TRUE(label.Caption().endsWith(QStringLiteral("...")));
    EXPECT_EQ(label.ToolTipText(), QStringLiteral("one two three four five six seven"));
    // With true the beginning is cut instead, so the last words stay readable.
    pf.fillLabelWithTruncate(label, QStringLiteral("one two three four five six seven"), true);
    EXPECT_TRUE(label.Caption().startsWith(QStringLiteral("...")));
    EXPECT_TRUE(label.Caption().endsWith(QStringLiteral("six seven")));

    // A single word has no blank to cut at and is shown whole, however narrow the label.
    label.Width(whole / 20);
    pf.fillLabelWithTruncate(label, QStringLiteral("Supercalifragilistic"));
    EXPECT_EQ(label.Caption(), QStringLiteral("Supercalifragilistic"));
    // In a caption "&&" stands for one "&"; a tooltip has no such rule, so it gets the plain sign.
    pf.fillLabelWithTruncate(label, QStringLiteral("Fish && chips"));
    EXPECT_EQ(label.ToolTipText(), QStringLiteral("Fish & chips"));
}

TEST_F(GridSort, NamesAndPlurals)
{
    EXPECT_EQ(pf.ShortenNameWithInitials(QStringLiteral("John Paul Veduz"), 12), QStringLiteral("J P Veduz"));
    EXPECT_EQ(pf.ShortenNameWithInitials(QStringLiteral("John Paul Veduz"), 20), QStringLiteral("John Paul Veduz"));
    // One word has no first names to shorten. It keeps its last five letters behind three dots,
    // which makes the eight allowed.
    EXPECT_EQ(pf.ShortenNameWithInitials(QStringLiteral("Bartholomew"), 8), QStringLiteral("...lomew"));
    EXPECT_EQ(pf.ShortenNameWithInitials(QStringLiteral("Bart"), 8), QStringLiteral("Bart"));

    struct Case { int n; const char* text; bool simple; const char* out; };
    // The simple form adds an "s" unless the number is 1, the text already ends in one, or it is a
    // word like "Sheep" or "ha". In the pattern form the choices stand between percent signs,
    // divided by backslashes. The two differ at -1: "cows" in the simple form, but the singular
    // from a pattern. A third choice is not used for 2.
    const Case cases[] = {
        {1, "cow", true, "cow"},   {2, "cow", true, "cows"},   {2, "Sheep", true, "Sheep"}, {2, "Cows", true, "Cows"},
        {0, "ha", true, "ha"},     {0, "cow", true, "cows"},   {-1, "cow", true, "cows"},
        {1, "%cow\\cows% in calf", false, "cow in calf"},     {3, "%cow\\cows% in calf", false, "cows in calf"},
        {-1, "%cow\\cows% in calf", false, "cow in calf"},    {5, "no change", false, "no change"},
        {2, "%a\\b\\c%", false, "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf.DoPlural(c.n, QString::fromLatin1(c.text), c.simple), QString::fromLatin1(c.out)) << c.text << c.n;
}

TEST_F(GridSort, Sorting)
{
    vb::Variant arr(vb::VariantArray{vb::Variant(5), vb::Variant(3), vb::Variant(9), vb::Variant(1), vb::Variant(7),
                                     vb::Variant(2), vb::Variant(8), vb::Variant(0), vb::Variant(6), vb::Variant(4),
                                     vb::Variant(-1), vb::Variant(11), vb::Variant(10), vb::Variant(-5)});
    pf.ShellSortAny(arr);
    QStringList got;
    for (const vb::Variant& v : arr.ArrayRef()) got << v.ToString();
    // Compared as numbers: as text, 10 and 11 would come before 2.
    EXPECT_EQ(got.join(QLatin1Char(',')), QStringLiteral("-5,-1,0,1,2,3,4,5,6,7,8,9,10,11"));
    pf.ShellSortAny(arr, true);
    EXPECT_EQ(arr.ArrayRef().front().ToString(), QStringLiteral("11"));
    EXPECT_EQ(arr.ArrayRef().back().ToString(), QStringLiteral("-5"));
    vb::Variant notArray(42);
    // A value that is not an array is left as it is, without an error.
    pf.ShellSortAny(notArray);
    EXPECT_EQ(vb::CLng(notArray), 42);

    std::vector<QString> words{QStringLiteral("cherry"), QStringLiteral("apple"), QStringLiteral("Banana")};
    pf.BubbleSortStringArray(words);
    // Upper and lower case count as equal, or "Banana" would come first.
    EXPECT_EQ(words, (std::vector<QString>{"apple", "Banana", "cherry"}));
    std::vector<std::int32_t> longs{3, 1, 2, 5, 4};
    pf.BubbleSortLongArray(longs, {}, true);
    EXPECT_EQ(longs, (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    longs = {3, 1, 2, 5, 4};
    // The 2 is the last index to sort: 3, 1, 2 are put in order, and 5, 4 behind them stay.
    pf.BubbleSortLongArray(longs, vb::Variant(2));
    EXPECT_EQ(longs, (std::vector<std::int32_t>{1, 2, 3, 5, 4}));

    auto dic = std::make_shared<vb::Dictionary>();
    dic->Add(vb::Variant(9), QStringLiteral("nine"));
    dic->Add(vb::Variant(10), QStringLiteral("ten"));
    dic->Add(vb::Variant(2), QStringLiteral("two"));
    auto sorted = pf.SortDictionary(dic);
    QStringList keys;
    for (const vb::Variant& k : sorted->Keys()) keys << k.ToString();
    // Keys are compared as text, so "10" comes before "2", and each value moves with its key.
    EXPECT_EQ(keys, (QStringList{"10", "2", "9"}));
    EXPECT_EQ(sorted->Find(vb::Variant(2))->ToString(), QStringLiteral("two"));
    auto inOrder = std::make_shared<vb::Dictionary>();
    inOrder->Add(vb::Variant(QStringLiteral("a")), 1);
    // A dictionary already in order comes back as the same object, not as a copy.
    EXPECT_EQ(pf.SortDictionary(inOrder), inOrder);

    vb::DictionaryPtr top = dic;
    // Takes the first two entries in the order they were added, without sorting, and points top at
    // the new dictionary. dic itself keeps its three entries, as the last check shows.
    auto two = pf.DictionaryTopX(top, 2);
    EXPECT_EQ(two->Count(), 2);
    EXPECT_EQ(top, two);
    EXPECT_EQ(two->Keys().front().ToString(), QStringLiteral("9"));
    vb::DictionaryPtr all = dic;
    // Asking for more entries than there are gives those that exist.
    EXPECT_EQ(pf.DictionaryTopX(all, 10, false)->Count(), 3);
}

} // namespace
