// The grid wrappers on a real flex grid: sorting (links both ways, fixed and
// special sort columns, numbers, dates and texts, the arrow, the events), the
// remembered state, the row highlight, tagging and bar-code matching.
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using forms::FlexGrid;

namespace {

// A grid with one fixed row and column, filled from rows of cells (column 0
// is the fixed column and holds the row's name).
void fill(FlexGrid& g, const std::vector<QStringList>& rows)
{
    g.Rows(long(rows.size()) + 1);
    g.Cols(long(rows.front().size()));
    for (long r = 0; r < long(rows.size()); ++r)
        for (long c = 0; c < rows[size_t(r)].size(); ++c)
            g.TextMatrix(r + 1, c, rows[size_t(r)][c]);
}

QString column(const FlexGrid& g, long col)
{
    QStringList out;
    for (long r = g.FixedRows(); r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out.join(QLatin1Char(' '));
}

bool hasPicture(const FlexGrid& g, long row, long col) { return !g.cellFormat(row, col).picture.isNull(); }

struct GridFixture : ::testing::Test {
    FlexGrid grid;
    ulvGrid ulv;
    std::vector<std::pair<long, bool>> changes;
    int changing = 0;

    void SetUp() override
    {
        ulv.Client(&grid);
        ulv.AllowSort(true);
        ulv.SortChanging = [this] { ++changing; };
        ulv.SortChange = [this](long& col, bool& asc) { changes.emplace_back(col, asc); };
    }
};

} // namespace

TEST_F(GridFixture, SortsNumbersDatesAndTextsByWhatTheColumnHolds)
{
    struct Case {
        const char* name;
        QStringList cells;
        const char* sortText;
        const char* expected;
    };
    const Case cases[] = {
        {"numbers", {"10", "9", "100", "-2", ""}, "1", " -2 9 10 100"},
        {"whole numbers of any length beside a fraction", {"1234567890123456", "007", "999999999999999", "2.5", " 8"},
         "1", "2.5 007  8 999999999999999 1234567890123456"},
        {"decimals by value, equal ones left in their order", {"10.5", "9.75", "100.25", "0.125", "3.50", "3.5"}, "1",
         "0.125 3.50 3.5 9.75 10.5 100.25"},
        {"money", {"1,200.00", "£3.50", "250"}, "1", "£3.50 250 1,200.00"},
        {"dates", {"02/01/2020", "01/12/2019", "15/06/2020 10:30", "15/06/2020 09:00"}, "1",
         "01/12/2019 02/01/2020 15/06/2020 09:00 15/06/2020 10:30"},
        {"texts ignore case", {"b", "A", "c", "10"}, "1", "10 A b c"},
        {"descending", {"10", "9", "100"}, "1,DESC", "100 10 9"},
    };
    for (const Case& c : cases) {
        std::vector<QStringList> rows;
        for (const QString& cell : c.cells)
            rows.push_back({QStringLiteral("x"), cell});
        fill(grid, rows);
        ulv.SortColumn(QString::fromLatin1(c.sortText));
        EXPECT_EQ(column(grid, 1), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(GridFixture, HeadingClicksSortThroughLinksBothWaysAndReverseOnASecondClick)
{
    // Column 1 shows a name and column 2 holds its hidden sort key; column 3
    // sorts by column 4 and column 4 by column 3 (pairs work both ways).
    fill(grid, {{"a", "Zed", "1", "x", "3"},
                {"b", "Amy", "3", "y", "1"},
                {"c", "Bob", "2", "z", "2"}});
    ulv.SortLinks(QStringLiteral("1,2,4,3"));
    ulv.CellClicked(0, 1);
    EXPECT_EQ(column(grid, 0), QStringLiteral("a c b"));
    EXPECT_TRUE(hasPicture(grid, 0, 1));
    ulv.CellClicked(0, 1);
    EXPECT_EQ(column(grid, 0), QStringLiteral("b c a"));
    EXPECT_EQ(ulv.SortColumn(), QStringLiteral("1,DESC"));
    ulv.CellClicked(0, 3);   // by column 4, the arrow on 3
    EXPECT_EQ(column(grid, 0), QStringLiteral("b c a"));
    EXPECT_TRUE(hasPicture(grid, 0, 3));
    EXPECT_FALSE(hasPicture(grid, 0, 1));
    ulv.CellClicked(0, 4);   // by column 3
    EXPECT_EQ(column(grid, 0), QStringLiteral("a b c"));
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[1], std::make_pair(1L, false));
    EXPECT_EQ(changes[2], std::make_pair(3L, true));
    EXPECT_EQ(changing, 4);
    EXPECT_EQ(grid.Row(), 1);

    ulv.AllowSort(false);
    ulv.CellClicked(0, 1);
    EXPECT_EQ(column(grid, 0), QStringLiteral("a b c"));
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(GridFixture, AMouseClickOnTheSortRowSorts)
{
    fill(grid, {{"a", "2"}, {"b", "1"}});
    grid.Move(0, 0, 6000, 3000);
    grid.widget()->show();
    QCoreApplication::processEvents();
    const QPointF at = grid.cellRect(0, 1).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    QCoreApplication::sendEvent(grid.viewport(), &release);
    EXPECT_EQ(column(grid, 0), QStringLiteral("b a"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(1L, true));
}

TEST(ulvHGrid, TakesOnlyAHierarchicalGridAndGivesSortLinkPartners)
{
    ulvHGrid ulv;
    FlexGrid plain;
    try {
        ulv.Client(&plain);
        FAIL() << "a plain grid was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Client property must be of type MSHFlexGrid."));
    }
    forms::HFlexGrid h;
    int formHandler = 0;
    h.RowColChange = [&] { ++formHandler; };   // the form's own, set before
    ulv.Client(&h);
    h.Rows(3);
    h.Row(2);
    EXPECT_EQ(formHandler, 1);
    EXPECT_EQ(ulv.Client(), &h);
    EXPECT_EQ(h.FillStyle(), forms::flexFillRepeat);
    ulv.SortLinks(QStringLiteral("1,0,3,2,5,3"));
    const std::pair<long, long> partners[] = {{1, 0}, {0, 1}, {3, 2}, {2, 3}, {5, 3}, {7, 7}};
    for (auto [col, partner] : partners)
        EXPECT_EQ(ulv.GetSortLinkCol(col), partner) << col;
    EXPECT_TRUE(ulv.SortDirectionAscending());
}

TEST_F(GridFixture, FixedSortColumnsBreakTiesLeftToRight)
{
    // Columns 3 and 4 are the fixed sort columns: the sorted column is copied
    // into 3 and column 4 breaks ties, in the same direction.
    fill(grid, {{"a", "2", "", "", "1"},
                {"b", "1", "", "", "5"},
                {"c", "2", "", "", "9"},
                {"d", "1", "", "", "2"}});
    ulv.SetFixedSortColumns(3, 1);
    ulv.SortColumn(QStringLiteral("1"));
    EXPECT_EQ(column(grid, 0), QStringLiteral("d b a c"));
    EXPECT_EQ(column(grid, 3), QStringLiteral("1 1 2 2"));
    ulv.SortColumn(QStringLiteral("1,DESC"));
    EXPECT_EQ(column(grid, 0), QStringLiteral("c a b d"));
    ulv.SetFixedSortColumns(3, 0);   // off again
    ulv.SortColumn(QStringLiteral("4"));
    EXPECT_EQ(column(grid, 0), QStringLiteral("a d b c"));
}

TEST_F(GridFixture, SpecialSortTakesTheLastCharacterAscendingWhateverTheDirection)
{
    fill(grid, {{"a", "10B", "x"}, {"b", "10A", "y"}, {"c", "9C", "z"}, {"d", "10A", "a"}});
    ulv.SortSpecial(QStringLiteral("1"));
    ulv.SortSpecialSubCol(QStringLiteral("2"));
    ulv.SortColumn(QStringLiteral("1,DESC"));
    EXPECT_EQ(column(grid, 0), QStringLiteral("c d b a"));
}

TEST_F(GridFixture, SwapSortColumnMovesTheArrowKeepingItsDirection)
{
    fill(grid, {{"a", "1", "x"}, {"b", "2", "y"}});
    ulv.SortColumn(QStringLiteral("1,DESC"));
    const QImage down = grid.cellFormat(0, 1).picture;
    grid.Row(2);
    ulv.SwapSortColumn(2);
    EXPECT_FALSE(hasPicture(grid, 0, 1));
    EXPECT_EQ(grid.cellFormat(0, 2).picture, down);
    EXPECT_EQ(ulv.SortColumn(), QStringLiteral("2,DESC"));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(column(grid, 0), QStringLiteral("b a"));   // nothing sorted

    ulv.SortColumn_DataAlreadySorted(QStringLiteral("1"));
    EXPECT_TRUE(hasPicture(grid, 0, 1));
    EXPECT_FALSE(hasPicture(grid, 0, 2));
    EXPECT_EQ(column(grid, 0), QStringLiteral("b a"));
    ulv.ClearSortColArrow(-1);
    EXPECT_FALSE(hasPicture(grid, 0, 1));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(GridFixture, StoredStateRoundTripResortsAndFindsTheRowById)
{
    fill(grid, {{"a", "30", "id1"}, {"b", "10", "id2"}, {"c", "20", "id,3"}});
    ulv.SortColumn(QStringLiteral("1,DESC"));
    grid.Row(3);   // "b", id2
    ulv.StoreState(2);
    EXPECT_EQ(ulv.StoredSortColumn(), QStringLiteral("1,DESC"));
    const QString state = ulv.StoredState();

    // Another wrapper over the grid, refilled in another order, gets the state back.
    FlexGrid other;
    ulvGrid ulv2;
    ulv2.Client(&other);
    int sorts = 0;
    ulv2.SortChange = [&](long&, bool&) { ++sorts; };
    fill(other, {{"c", "20", "id,3"}, {"b", "10", "id2"}, {"a", "30", "id1"}});
    EXPECT_FALSE(ulv2.SetToStoredState(false, false));
    ulv2.StoredState(state);
    EXPECT_EQ(ulv2.StoredState(), state);
    EXPECT_TRUE(ulv2.SetToStoredState(false, false));
    EXPECT_EQ(column(other, 0), QStringLiteral("a c b"));
    EXPECT_EQ(other.TextMatrix(other.Row(), 0), QStringLiteral("b"));
    EXPECT_EQ(sorts, 1);

    // Find only: no sort, the row found by its id (one holding a comma).
    grid.Row(2);
    ulv.StoreState(2);
    ulv2.StoredState(ulv.StoredState());
    other.Row(1);
    EXPECT_TRUE(ulv2.SetToStoredState(true, false));
    EXPECT_EQ(other.TextMatrix(other.Row(), 2), QStringLiteral("id,3"));
    EXPECT_EQ(sorts, 1);

    // An id no longer there: a row beyond the last row gives the last row.
    ulv2.StoredState(QStringLiteral("9,1,1,1,2,,,gone"));
    EXPECT_TRUE(ulv2.SetToStoredSortRow(false));
    EXPECT_EQ(other.Row(), 3);
    EXPECT_EQ(ulv2.StoredSortColumn(), QString());

    // Nothing stored: nothing done, or the last row by default.
    ulv2.ResetStoredState();
    other.Row(1);
    EXPECT_FALSE(ulv2.SetToStoredState(false, false));
    EXPECT_EQ(other.Row(), 1);
    EXPECT_FALSE(ulv2.SetToStoredState(false, true));
    EXPECT_EQ(other.Row(), 3);
    EXPECT_EQ(sorts, 1);
    EXPECT_THROW(ulv2.StoredState(QStringLiteral("x,1")), vb::Error);
}

TEST_F(GridFixture, HighlightFollowsTheCurrentRowAndGivesBackItsColours)
{
    fill(grid, {{"a", "1", "x", "255"}, {"b", "2", "y", ""}, {"c", "3", "z", "65280"}});
    grid.Row(1);
    grid.Col(1);
    grid.CellBackColor(0x123456);   // a report's own colour on row 1
    ulv.HighlightAlways(true);
    const long hl = grid.cellFormat(1, 2).backColor;
    EXPECT_NE(hl, -1);
    EXPECT_EQ(grid.cellFormat(1, 1).backColor, hl);

    grid.Row(2);
    EXPECT_EQ(grid.cellFormat(1, 1).backColor, 0x123456);
    EXPECT_EQ(grid.cellFormat(1, 2).backColor, -1);
    EXPECT_EQ(grid.cellFormat(2, 1).backColor, hl);
    EXPECT_EQ(grid.cellFormat(2, 0).backColor, -1);   // the fixed column is left alone

    // Coloured lines: a row left takes its colour cell's number; no number, skipped.
    ulv.ColouredLines(true);
    ulv.LineColourCol(3);
    grid.Row(3);
    EXPECT_EQ(grid.cellFormat(2, 1).backColor, -1);
    grid.Row(1);
    EXPECT_EQ(grid.cellFormat(3, 2).backColor, 65280);

    // Partial amend: only the cells from the row data's column on.
    grid.RowData(2, 2);
    ulv.PartialAmend(true);
    grid.Row(2);
    EXPECT_EQ(grid.cellFormat(2, 1).backColor, -1);
    EXPECT_EQ(grid.cellFormat(2, 2).backColor, hl);

    ulv.NoHighlight(true);
    EXPECT_EQ(grid.cellFormat(2, 2).backColor, -1);
}

TEST_F(GridFixture, TaggingByClicksAndAllAtOnce)
{
    fill(grid, {{"a", "", "N"}, {"b", "", "N"}, {"c", "", "Y"}});
    std::vector<long> tagged, untagged;
    ulv.TagCell = [&](long r) { tagged.push_back(r); };
    ulv.UnTagCell = [&](long r) { untagged.push_back(r); };
    int updates = 0;
    ulv.TagsUpdated = [&] { ++updates; };
    ulv.TagGrid(true);
    ulv.TagCol(1);
    ulv.TagTextCol(2);
    ulv.UpdateTags();
    EXPECT_EQ(ulv.TagCount(), 1);
    EXPECT_TRUE(hasPicture(grid, 3, 1));
    EXPECT_EQ(updates, 1);

    ulv.CellClicked(1, 1);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Y"));
    EXPECT_TRUE(hasPicture(grid, 1, 1));
    EXPECT_EQ(ulv.TagCount(), 2);
    ulv.CellClicked(1, 1);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("N"));
    EXPECT_FALSE(hasPicture(grid, 1, 1));
    ulv.CellClicked(2, 0);   // not the tag column
    EXPECT_EQ(tagged, std::vector<long>{1});
    EXPECT_EQ(untagged, std::vector<long>{1});

    ulv.TagAll();
    EXPECT_EQ(column(grid, 2), QStringLiteral("Y Y Y"));
    EXPECT_EQ(ulv.TagCount(), 3);
    ulv.UnTagAll();
    EXPECT_EQ(column(grid, 2), QStringLiteral("N N N"));
    EXPECT_EQ(ulv.TagCount(), 0);
    EXPECT_FALSE(hasPicture(grid, 3, 1));

    // Tags go with their rows when the grid sorts.
    ulv.TagRow(3);
    ulv.SortColumn(QStringLiteral("0,DESC"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("c"));
    EXPECT_TRUE(hasPicture(grid, 1, 1));
}

TEST_F(GridFixture, TypedBarCodeSelectsAndTagsTheMatchingRow)
{
    fill(grid, {{"a", "UK 123456 100017", "N"}, {"b", "UK 123456 200024", "N"}});
    grid.widget()->show();
    ulv.AllowBarCodeMatch(true);
    ulv.BarCodeMatchCol(1);
    ulv.TagGrid(true);
    ulv.TagTextCol(2);
    auto type = [&](const QString& text) {
        for (QChar ch : text) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(grid.view(), &e);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(grid.view(), &enter);
    };
    type(QStringLiteral("uk123456200024"));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("Y"));
    EXPECT_FALSE(ulv.MatchBarCode(QStringLiteral("UK999")));
    EXPECT_EQ(grid.Row(), 2);
    // Space ticks and unticks the current row.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(grid.view(), &space);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("N"));
}

TEST_F(GridFixture, AFailedSortSaysSo)
{
    fill(grid, {{"a", "1"}, {"b", "2"}});
    ulv.SortChanging = [] { vb::Raise(7, QStringLiteral("test"), QStringLiteral("Out of memory")); };
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ulv.SortColumn(QStringLiteral("1,DESC"));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Sorry - the Grid sort has failed."));
    EXPECT_TRUE(grid.Redraw());
}

// A grid that goes before its wrapper (its widget shown and focused, so that
// it sends events as it goes): the wrapper lets go of it first and is left
// with no grid.
TEST(ulvGridLifetime, AGridThatGoesFirstIsLetGoOf)
{
    ulvGrid ulv;
    auto grid = std::make_unique<FlexGrid>();
    ulv.Client(grid.get());
    grid->view()->show();
    grid->view()->setFocus();
    QApplication::processEvents();
    grid.reset();
    EXPECT_EQ(ulv.Client(), nullptr);
}
