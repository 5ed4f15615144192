// The grid search: type-ahead, find next and previous, animal identities,
// hidden columns.
#include "libs/shared/forms/cGridSearch.h"

#include "platform/forms/grid/FlexGridModel.h"

#include <gtest/gtest.h>

namespace {

// The headings go into the one fixed row, so data row r stands in grid row r + 1 and the rows the
// tests expect count from 1. No column is fixed, so a search without a match reports column 0.
std::shared_ptr<forms::FlexGridModel> makeGrid(const QStringList& headings, const std::vector<QStringList>& rows)
{
    auto grid = std::make_shared<forms::FlexGridModel>();
    grid->Cols(long(headings.size()));
    grid->FixedCols(0);
    grid->FixedRows(1);
    grid->Rows(long(rows.size()) + 1);
    for (int c = 0; c < headings.size(); ++c) grid->TextMatrix(0, c, headings[c]);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) grid->TextMatrix(long(r) + 1, c, rows[r][c]);
    return grid;
}

// "amb" occurs in Ambrose, in Bramble and, in the second column, in amber, so three searches in a
// row pass through one column and on into the next.
TEST(GridSearch, TypeAheadAndFindNext)
{
    auto grid = makeGrid({"Name", "Other"}, {{"Ambrose", "x"}, {"Bramble", "y"}, {"Carl", "amber"}});
    cGridSearch search;
    search.SearchGrid(grid);
    std::int32_t row = -1, col = -1;
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("bra"), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("amb"), row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("amb"), row, col, false, true));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    // After the last match of the first column, the next column, without wrapping the first.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("amb"), row, col, false, true));
    EXPECT_EQ(col, 1);
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("zzz"), row, col));
    // A search without a match still writes the outputs: the first data cell, row 1 and column 0.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);

    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("C?rl"), row, col)) << "wildcards in the contains test";
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("ar"), row, col, true)) << "exact match needs the whole cell";
    // The exact test trims both texts and ignores case, so " carl " equals "Carl".
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral(" carl "), row, col, true));

    search.SearchByRow = false;
    EXPECT_FALSE(search.SearchByRow);
}

// A text that is no pattern (an unclosed "[") is sought as written.
TEST(GridSearch, ATextThatIsNoPatternIsSoughtAsWritten)
{
    auto grid = makeGrid({"Name"}, {{"Pen [3"}, {"Pen 3"}, {"Pen 4"}});
    cGridSearch search;
    search.SearchGrid(grid);
    std::int32_t row = -1, col = -1;
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("n [3"), row, col));
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("pen [4]"), row, col)) << "a list is still a list";
    EXPECT_EQ(row, 3);
    // No cell fits this text, and the search must answer false rather than raise an error.
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("[9-1]"), row, col));
}

TEST(GridSearch, FindPrevious)
{
    auto grid = makeGrid({"Name"}, {{"Ann"}, {"Anna"}, {"Bob"}, {"Annie"}});
    cGridSearch search;
    search.SearchGrid(grid);
    std::int32_t row = 0, col = 0;
    // The three forward searches stop at rows 1, 2 and 4. Going back from row 4, Bob in row 3 is
    // passed over and Anna in row 2 is next.
    ASSERT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col));
    ASSERT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col, false, true));
    ASSERT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col, false, true));
    EXPECT_EQ(row, 4);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("ann"), row, col, false, false, true));
    EXPECT_EQ(row, 2);
}

// "12" is also part of 120 and of the ear tags, and stands alone in the Name column, so the
// results show both the order of the passes and the choice of columns.
TEST(GridSearch, AnimalIdentityMode)
{
    auto grid = makeGrid({"Line No", "Ear Tag", "Name"},
                         {{"120", "UK 123456 700012", "12"}, {"7", "UK 123456 700034", "Daisy"}, {"12", "X", "Y"}});
    cGridSearch search;
    search.AnimalIDSearch = true;
    search.SearchGrid(grid);
    std::int32_t row = 0, col = 0;
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("12"), row, col));
    EXPECT_EQ(row, 3) << "the whole number first";
    EXPECT_EQ(col, 0);
    // No line number fits, so the search goes on to the ear tags. A whole tag is not a number,
    // hence it is the text pass that finds these digits.
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("700034"), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("Daisy"), row, col)) << "the Name column is not searched";

    // Without the 12 in row 3, the number pass finds nothing in the first column and its text pass
    // takes over, before the ear tags are looked at.
    grid->TextMatrix(3, 0, QStringLiteral("5"));
    cGridSearch second;
    second.AnimalIDSearch = true;
    second.SearchGrid(grid);
    EXPECT_TRUE(second.DoGridSearch(QStringLiteral("12"), row, col));
    EXPECT_EQ(row, 1) << "then the contains test finds 120";
    EXPECT_EQ(col, 0);
}

TEST(GridSearch, HiddenColumnsAndEmptyText)
{
    auto grid = makeGrid({"A", "B"}, {{"x", "y"}});
    grid->ColWidth(0, 0);
    grid->ColWidth(1, 0);
    cGridSearch search;
    search.SearchGrid(grid);
    // Values that no search here could return, so they show that the outputs were not written.
    std::int32_t row = 77, col = 88;
    EXPECT_FALSE(search.DoGridSearch(QStringLiteral("x"), row, col));
    EXPECT_FALSE(search.DoGridSearch(QString(), row, col));
    EXPECT_EQ(row, 77);
    EXPECT_EQ(col, 88);
    // The searches before found no visible column and so left the list unbuilt; this one builds it
    // and finds column 1.
    grid->ColWidth(1, 900);
    EXPECT_TRUE(search.DoGridSearch(QStringLiteral("y"), row, col));
    EXPECT_EQ(col, 1);
}

} // namespace
