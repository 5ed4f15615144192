// The profit performance grid (source and destination lines, the averages
// at source and at destination handed to the screen) and the weight gain
// grid (headings, sort links, totals row, ages in days or months).
#include "libs/animals/reports/tests/BeefGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_BeefProfitAndWeights_tests {

using beefgridtest::Cells;

// Adds a recording screen to the shared grid fixture. The report object gets it through
// HelperClass, and its calls counter shows whether a formatting handed over the two averages
// lines: one call for a grid with rows, none for an empty one.
class ProfitGrid : public beefgridtest::BeefGridFixture {
protected:
    void SetUp() override
    {
        BeefGridFixture::SetUp();
        screen = std::make_shared<beefgridtest::TotalsScreen>(r);
        r.HelperClass(screen);
    }
    // An animal's source and destination lines (the profit records' columns).
    static Cells source(const char* id, const char* cost)
    {
        // Cost goes into column 17, the one the group feed is added to, so "100.00" with 25 of
        // feed becomes 125.00. Columns not named here are left out of the map.
        return {{0, id}, {1, "S"}, {2, "B1"}, {3, "UK1"}, {5, "12"}, {6, "AA"}, {7, "S"}, {14, "300.0"},
                {15, "600.00"}, {16, "2.00"}, {17, cost}, {18, "DLWG = "}, {19, "1.20"}};
    }
    // The destination line has no entry in column 17, so after formatting that cell holds the
    // group feed alone. The numbers come as text because an empty or non-numeric cell is a case of
    // its own: an empty profit counts as 0, and an empty or "x" ko as no value.
    static Cells dest(const char* id, const char* profit, const char* days, const char* dead, const char* ko)
    {
        return {{0, id},        {1, "D"},     {2, "B1"},    {3, "UK1"},   {13, days}, {14, "600.0"}, {15, "1,200.00"},
                {16, "2.00"},   {18, ko},     {20, profit}, {23, "700"},  {25, "23"}, {26, dead}};
    }
    std::shared_ptr<beefgridtest::TotalsScreen> screen;
};

TEST_F(ProfitGrid, GroupFeedFoldedIntoCostsAndProfit)
{
    // The 25.00 of animal 1 must appear in three places: added to the source cost (100 + 25),
    // alone in the destination cost, and taken off the profit (500 - 25 = 475). Animal 2 has an
    // entry of 0, so its figures stay at zero.
    feed(1, 25);
    feed(2, 0);
    // Animal 2 has a destination line and no source line. That line is therefore the first one for
    // its animal and keeps its tag, while the second line of animal 1 loses its tag and batch
    // texts.
    rows(27, {source("1", "100.00"), dest("1", "500.00", "200", "330.0", "55"), dest("2", "", "1", "0", "")});
    r.FormatProfitPerformance(feeds);

    EXPECT_EQ(r.m_dicDef->Count(), 27);
    EXPECT_EQ(at(0, 15), "Price £");
    EXPECT_EQ(at(0, 20), "Profit £");
    EXPECT_EQ(at(1, 17), "125.00");
    EXPECT_EQ(at(2, 17), "25.00");
    EXPECT_EQ(at(2, 20), "475.00");
    EXPECT_EQ(at(2, 21), "1.44");   // 475 / 330 dead kg
    EXPECT_EQ(at(2, 22), "2.38");   // 475 / 200 days
    EXPECT_EQ(at(2, 3), "");        // the animal's second line shows its figures only
    EXPECT_EQ(at(2, 2), "");
    EXPECT_EQ(at(3, 3), "UK1");
    EXPECT_EQ(at(3, 20), "0.00");   // no profit, no group feed
    EXPECT_EQ(at(3, 21), "0.00");   // no dead weight
    EXPECT_EQ(at(3, 22), "0.00");   // one day: the whole profit

    // Two animals: the source sums are divided by both.
    const QString one = r.m_strTotalLine, two = r.m_strTotalLine2;
    // The number of tabs fixes the last column filled: 17 tabs end the source line at the cost
    // column, 17.
    EXPECT_EQ(one.count('\t'), 17);
    EXPECT_EQ(cellOf(one, 3), "2 Animals");
    EXPECT_EQ(cellOf(one, 8), "Averages At Source");
    EXPECT_EQ(cellOf(one, 14), "150.00");
    EXPECT_EQ(cellOf(one, 17), "62.50");
    EXPECT_EQ(two.count('\t'), 25);  // months view
    EXPECT_EQ(cellOf(two, 8), "Averages At Destination");
    // The days average (200 + 1) / 2 = 100.5 and are shown as 101, so the half goes up here;
    // rounding halves to even would give 100.
    EXPECT_EQ(cellOf(two, 13), "101");
    // An empty killing-out value is left out of the divisor as well as the sum: 55 over one
    // animal, not 27.5 over two. The profit below is divided by both animals, 475 / 2 = 237.50.
    EXPECT_EQ(cellOf(two, 18), "55");
    EXPECT_EQ(cellOf(two, 20), "237.50");
    // In the months view the days age in column 23 stays empty and the line runs on to the months
    // age in column 25. In the days view it stops at column 23 instead, which is why that line has
    // 23 tabs.
    EXPECT_EQ(cellOf(two, 23), "");
    EXPECT_EQ(cellOf(two, 25), "23");
    EXPECT_EQ(screen->calls, 1);
    // One heading row, three animal lines and the two averages lines, which stand in rows 4 and 5.
    ASSERT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.cellFormat(4, 14).alignment, beefgridtest::kRight);

    // A second formatting: the feed is in already and the lines come once.
    r.FormatProfitPerformance(feeds);
    EXPECT_EQ(at(1, 17), "125.00");
    EXPECT_EQ(at(2, 20), "475.00");
    EXPECT_EQ(totalsRows(), 2);
    EXPECT_EQ(cellOf(r.m_strTotalLine2, 20), "237.50");
}

TEST_F(ProfitGrid, DaysViewAndNoRows)
{
    // The view must be chosen before formatting, because it decides the shape of the destination
    // line as well as which age column is visible.
    g->g_blnDaysView = true;
    feed(1, 0);
    rows(27, {dest("1", "100.00", "0", "200", "x")});
    r.FormatProfitPerformance(feeds);
    const QString two = r.m_strTotalLine2;
    EXPECT_EQ(two.count('\t'), 23);
    EXPECT_EQ(cellOf(two, 23), "700");
    EXPECT_EQ(cellOf(two, 18), "0");  // no killing-out value
    EXPECT_EQ(at(1, 22), "0.00");     // no days on the farm
    EXPECT_EQ(grid.ColWidth(23), 650);
    EXPECT_EQ(grid.ColWidth(25), 0);
    // After the flag changes, FormatProfitPerformance2 is enough to swap the widths of columns 23
    // and 25; no dictionary of feed costs is needed for it.
    g->g_blnDaysView = false;
    r.FormatProfitPerformance2();
    EXPECT_EQ(grid.ColWidth(23), 0);
    EXPECT_EQ(grid.ColWidth(25), 650);

    // Both lines still hold the averages of the run above, so this shows that formatting an empty
    // grid clears them. The counter is set back for the same reason: the earlier formatting may
    // have raised it.
    rows(27, {});
    screen->calls = 0;
    r.FormatProfitPerformance(feeds);
    EXPECT_TRUE(r.m_strTotalLine.isEmpty());
    EXPECT_TRUE(r.m_strTotalLine2.isEmpty());
    EXPECT_EQ(screen->calls, 0);
    EXPECT_EQ(at(0, 8), "Source/Destination");
}

// ---- Weight gain

using WeightGrid = beefgridtest::BeefGridFixture;

// Keeps the last list of sort links it was given; a later call overwrites the earlier one.
struct RecordingWrapper : CReportsGridWrapper {
    void SortLinks(const QString& s) override { links = s; }
    QString links;
};

struct WrapperScreen : CReportsEvents {
    // Answers to one grid name and gives null for others, so the links arrive only if the report
    // asks for "ulvmsgReport". The pointer leads to a member and is valid as long as the screen
    // lives.
    CReportsGridWrapper* Helper_GridWrapper(const QString& name) override
    {
        return name == QLatin1String("ulvmsgReport") ? &wrapper : nullptr;
    }
    RecordingWrapper wrapper;
};

TEST_F(WeightGrid, HeadingsLinksAndTotalsRow)
{
    auto screen = std::make_shared<WrapperScreen>();
    r.HelperClass(screen);
    // Pairs an electronic tag length with the width expected of column 3: a tag of 18 characters
    // needs 1690, one of 14 needs 1450.
    struct Case {
        std::int32_t tagLength;
        long width;
    } cases[] = {{18, 1690}, {14, 1450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagLength);
        g->g_lngETagLength = c.tagLength;
        // The second row is a totals row that comes with the data, under id 0. FormatWeightGain
        // marks it by setting its RowData to 1 and paints it blue and underlined. The rows are
        // filled again on each turn, so the second width is not read from an already formatted
        // grid.
        rows(29, {{{0, "1"}, {3, "UK1"}, {12, "100"}, {14, "3"}}, {{0, "0"}, {3, "1 Animals"}, {4, "ZZ"}}});
        r.FormatWeightGain();
        EXPECT_EQ(grid.ColWidth(3), c.width);
    }
    // Columns 11, 16 to 19, 22, 27 and 28 have no link. The text comes from the last turn of the
    // loop.
    EXPECT_EQ(screen->wrapper.links, "1,2,3,4,5,6,7,8,9,10,12,13,14,15,20,21,23,24,25,26");
    EXPECT_EQ(r.m_dicDef->Count(), 29);
    EXPECT_EQ(at(0, 16), "Feed");
    EXPECT_EQ(grid.ColWidth(16), 0);
    EXPECT_EQ(foreColour(1, 16), forms::vbWindowBackground);
    // Column 12 has no width in the months view, yet its text is not painted in the background
    // colour as in column 16: the days view brings it back, and it must be readable then.
    EXPECT_NE(foreColour(1, 12), forms::vbWindowBackground);
    EXPECT_EQ(grid.RowData(2), 1);
    EXPECT_EQ(foreColour(2, 0), beefgridtest::kBlue);
    EXPECT_TRUE(underlined(2, 28));
    EXPECT_EQ(grid.ColWidth(12), 0);
    EXPECT_EQ(grid.ColWidth(14), 500);
    g->g_blnDaysView = true;
    // Switches two pairs of columns at once: 12 and 23 belong to the days view, 14 and 25 to the
    // months view.
    r.FormatWeightGain2();
    for (long col : {12L, 23L}) EXPECT_EQ(grid.ColWidth(col), 500);
    for (long col : {14L, 25L}) EXPECT_EQ(grid.ColWidth(col), 0);
}

} // namespace CReports_BeefProfitAndWeights_tests
