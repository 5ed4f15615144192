// The cost, sales and margin grids: each animal's group-feed cost folded
// into its figures once, the averages or totals row (once, however often the
// grid is formatted), the headings, hidden cells and the days/months switch.
#include "libs/animals/reports/tests/BeefGridFixture.h"

#include <gtest/gtest.h>

namespace CReports_BeefPerformance_tests {

using beefgridtest::Cells;
using CostGrid = beefgridtest::BeefGridFixture;
using SalesGrid = beefgridtest::BeefGridFixture;
using MarginGrid = beefgridtest::BeefGridFixture;

// ---- Cost performance

TEST_F(CostGrid, FeedCostsAndAveragesOfThreeAnimals)
{
    // 1 has 25.00 of group feed; 2 is looked up alone and has none; 3 has no
    // current weight.
    feed(1, 25);
    rows(33, {{{0, "1"}, {12, "200.0"}, {14, "400.00"}, {15, "10.00"}, {16, "5.00"}, {17, "415.00"}, {19, "250.0"},
               {23, "300"}, {25, "9"}, {28, "60"}},
              {{0, "2"}, {12, "250.0"}, {14, "500.00"}, {15, "0.00"}, {16, "0.00"}, {17, "500.00"}, {19, "400.0"},
               {23, "400"}, {25, "13"}, {28, "90"}},
              {{0, "3"}, {12, "0.0"}, {14, "300.00"}, {15, ""}, {16, "0.00"}, {17, "300.00"}, {19, "0.0"}}});
    grid.TextMatrix(0, 24, QStringLiteral("AgeInDaysSort"));
    r.FormatCostPerfGrid(false, &feeds, 3);

    EXPECT_EQ(grid.Cols(), 31);
    EXPECT_EQ(at(0, 14), "Price £");
    EXPECT_EQ(at(0, 13), "£/Kg");
    EXPECT_EQ(at(1, 15), "35.00");
    EXPECT_EQ(at(1, 17), "440.00");
    EXPECT_EQ(at(1, 18), "1.76");
    EXPECT_EQ(at(2, 15), "0.00");
    EXPECT_EQ(at(2, 18), "1.25");
    EXPECT_EQ(at(3, 15), "0.00");
    EXPECT_EQ(at(3, 18), "0.00");  // no current weight
    EXPECT_FALSE(feeds->Exists(vb::Variant(std::int32_t(2))));

    ASSERT_EQ(grid.Rows(), 5);
    const long t = last();
    EXPECT_EQ(grid.RowData(t), 1);
    EXPECT_EQ(at(t, 3), "3 Animals");
    EXPECT_EQ(at(t, 12), "150.0");  // 450 kg over three rows, not two weighed animals
    EXPECT_EQ(at(t, 14), "400.00");
    EXPECT_EQ(at(t, 17), "413.33");
    EXPECT_EQ(at(t, 19), "216.7");
    EXPECT_EQ(at(t, 20), "1.33");   // (650 - 450) / 150 growth days
    EXPECT_EQ(at(t, 4), QString(20, 'Z'));
    EXPECT_EQ(r.m_strTotalLine.count('\t'), 26);
    for (long c : {0L, 3L, 30L}) {
        EXPECT_EQ(foreColour(t, c), beefgridtest::kBlue) << c;
        EXPECT_TRUE(underlined(t, c)) << c;
    }
    // Hidden cells are painted like the window, hidden ages are not.
    EXPECT_EQ(foreColour(1, 2), forms::vbWindowBackground);
    EXPECT_NE(foreColour(1, 24), forms::vbWindowBackground);
    EXPECT_EQ(grid.ColWidth(23), 0);
    EXPECT_EQ(grid.ColWidth(25), 600);

    // Formatting the same grid again neither adds the feed twice nor a
    // second averages row.
    r.FormatCostPerfGrid(false, &feeds, 3);
    EXPECT_EQ(at(1, 15), "35.00");
    EXPECT_EQ(at(1, 17), "440.00");
    EXPECT_EQ(totalsRows(), 1);
    EXPECT_EQ(grid.Rows(), 5);
}

TEST_F(CostGrid, SumsOfZeroAverageToZero)
{
    // No purchase weights, no current weights, no growth days: 0, not 1/n.
    rows(33, {{{0, "1"}, {14, "100.00"}, {17, "100.00"}}, {{0, "2"}, {14, "200.00"}, {17, "200.00"}}});
    feed(1, 0);
    feed(2, 0);
    r.FormatCostPerfGrid(false, &feeds, 0);
    const long t = last();
    EXPECT_EQ(at(t, 3), "0 Animals");
    EXPECT_EQ(at(t, 12), "0.0");
    EXPECT_EQ(at(t, 13), "0.00");
    EXPECT_EQ(at(t, 18), "0.00");
    EXPECT_EQ(at(t, 20), "0.00");
    EXPECT_EQ(at(t, 14), "150.00");
}

TEST_F(CostGrid, EmptySetUpOnlyAndDaysView)
{
    r.m_strTotalLine = QStringLiteral("kept");
    g->g_blnDaysView = true;
    rows(33, {});
    r.FormatCostPerfGrid(false, &feeds, 0);
    EXPECT_EQ(at(0, 3), "EarTag");
    EXPECT_EQ(r.m_strTotalLine, "kept");
    EXPECT_EQ(grid.ColWidth(25), 600);  // months whatever the view

    rows(33, {{{0, "1"}, {15, "10.00"}, {17, "20.00"}}});
    feed(1, 5);
    r.FormatCostPerfGrid(true, &feeds, 1);
    EXPECT_EQ(at(1, 15), "10.00");
    EXPECT_EQ(grid.Rows(), 2);

    r.FormatCostPerfGrid(false, &feeds, 1);
    EXPECT_EQ(grid.ColWidth(23), 600);
    EXPECT_EQ(grid.ColWidth(25), 0);
    g->g_blnDaysView = false;
    r.FormatCostPerfGrid3();
    EXPECT_EQ(grid.ColWidth(23), 0);
    EXPECT_EQ(grid.ColWidth(25), 600);
    EXPECT_EQ(at(1, 15), "15.00");
}

TEST_F(CostGrid, NoDictionaryIsAnUnsetObject)
{
    rows(33, {{{0, "1"}}});
    try {
        r.FormatCostPerfGrid(false, nullptr, 1);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 91);
    }
    EXPECT_EQ(at(0, 3), "EarTag");
}

// ---- Sales performance

TEST_F(SalesGrid, FeedCostTakenOffTheProfit)
{
    feed(1, 120.5);
    rows(33, {{{0, "1"}, {18, "30.00"}, {20, "530.00"}, {21, "70.00"}, {25, "505"}, {23, "101"}, {14, "600.00"}},
              {{0, "2"}, {18, ""}, {20, ""}, {21, ""}, {25, "0"}, {23, "0"}},
              {{0, "note"}, {21, "keep"}}});
    feed(2, 40);
    r.FormatSalesPerfGrid(false, &feeds, 2);
    EXPECT_EQ(at(1, 18), "150.50");
    EXPECT_EQ(at(1, 20), "650.50");
    EXPECT_EQ(at(1, 21), "-50.50");
    EXPECT_EQ(at(1, 22), "-0.10");
    EXPECT_EQ(at(1, 24), "-0.50");
    EXPECT_EQ(at(2, 20), "40.00");
    EXPECT_EQ(at(2, 21), "-40.00");
    EXPECT_EQ(at(2, 22), "0.00");
    EXPECT_EQ(at(2, 24), "0.00");
    EXPECT_EQ(at(3, 21), "keep");
    EXPECT_EQ(at(0, 20), "TCost £");
    EXPECT_EQ(at(0, 24), "£/D");
    EXPECT_EQ(grid.ColWidth(28), 0);  // months view
    EXPECT_EQ(grid.ColWidth(30), 600);

    r.FormatSalesPerfGrid(false, &feeds, 2);
    EXPECT_EQ(at(1, 21), "-50.50");
    EXPECT_EQ(totalsRows(), 1);
}

TEST_F(SalesGrid, TotalsRowAveragesAndRatios)
{
    for (std::int32_t id = 1; id <= 4; ++id) feed(id, 0);
    // Killing out 55, 57, none and 60; only the first animal was weighed live.
    rows(33, {{{0, "1"}, {13, "280.00"}, {14, "1,000.00"}, {16, "55"}, {20, "700.00"}, {21, "300.00"}, {25, "500"},
               {23, "100"}, {28, "400"}, {30, "13"}},
              {{0, "2"}, {13, "0"}, {14, "800.00"}, {16, "57"}, {20, "600.00"}, {21, "200.00"}, {25, "0"}, {23, "100"},
               {28, "500"}, {30, "16"}},
              {{0, "3"}, {16, ""}, {25, "0"}},
              {{0, "4"}, {16, "60"}, {25, "0"}}});
    r.FormatSalesPerfGrid(false, &feeds, 2);
    const long t = last();
    EXPECT_EQ(at(t, 3), "2 Animals");
    EXPECT_EQ(at(t, 13), "280.00");
    EXPECT_EQ(at(t, 14), "900.00");
    EXPECT_EQ(at(t, 15), "2.00");
    EXPECT_EQ(at(t, 16), "57");
    EXPECT_EQ(at(t, 20), "650.00");
    EXPECT_EQ(at(t, 21), "250.00");
    EXPECT_EQ(at(t, 22), "0.60");
    EXPECT_EQ(at(t, 24), "2.50");
    EXPECT_EQ(at(t, 29), QString(11, 'Z'));
    EXPECT_EQ(r.m_strTotalLine.count('\t'), 31);
    EXPECT_EQ(foreColour(t, 32), beefgridtest::kBlue);

    // A count of 0 gives averages of 0, not a division error.
    rows(33, {{{0, "1"}, {14, "1,000.00"}, {25, "500"}}});
    r.FormatSalesPerfGrid(false, &feeds, 0);
    EXPECT_EQ(at(last(), 14), "0.00");
    EXPECT_EQ(at(last(), 23), "0");
}

// ---- Buy and sell margin

TEST_F(MarginGrid, FeedCostAndTotals)
{
    feed(1, 120.5);
    feed(2, 0);
    rows(25, {{{0, "1"}, {9, "400.00"}, {11, "30.00"}, {15, "530.00"}, {17, "600.00"}, {19, "70.00"}, {21, "5.00"}},
              {{0, "2"}, {9, "500.00"}, {11, ""}, {15, ""}, {17, "450.00"}, {19, ""}, {21, "x"}}});
    r.FormatMarginGrid(&feeds, 5);
    EXPECT_EQ(at(1, 11), "150.50");
    EXPECT_EQ(at(1, 12), "A    150.50");
    EXPECT_EQ(at(1, 15), "650.50");
    EXPECT_EQ(at(1, 19), "-50.50");
    EXPECT_EQ(at(1, 20), "-50.50");
    EXPECT_EQ(at(2, 11), "0.00");
    EXPECT_EQ(at(2, 19), "0.00");
    EXPECT_EQ(at(0, 9), "Buy £");
    EXPECT_EQ(at(0, 21), "Claims");
    EXPECT_EQ(grid.ColWidth(21), 0);

    const long t = last();
    EXPECT_EQ(grid.RowData(t), 1);
    EXPECT_EQ(at(t, 3), "5 Animals ");
    EXPECT_EQ(at(t, 4), "AZZZZZZZZZZZZZ");
    EXPECT_EQ(at(t, 9), "900.00");
    EXPECT_EQ(at(t, 19), "-50.50");
    EXPECT_EQ(at(t, 21), "5.00");  // hidden, still added up; "x" counts 0
    EXPECT_EQ(at(t, 24), QString(10, 'Z'));
    EXPECT_EQ(foreColour(t, 1), beefgridtest::kBlue);
    EXPECT_NE(foreColour(t, 0), beefgridtest::kBlue);
    EXPECT_EQ(foreColour(1, 0), forms::vbWindowBackground);

    r.FormatMarginGrid(&feeds, 5);
    EXPECT_EQ(at(1, 11), "150.50");
    EXPECT_EQ(totalsRows(), 1);

    // No data rows: headings only, the line kept.
    rows(25, {});
    r.m_strTotalLine = QStringLiteral("kept");
    r.FormatMarginGrid(&feeds, 0);
    EXPECT_EQ(r.m_strTotalLine, "kept");
    EXPECT_EQ(grid.Rows(), 1);
}

} // namespace CReports_BeefPerformance_tests
