// The arithmetic of the service, milk and score analyses: axis rules, the
// monthly rate table, the first-service timing table, the interval bands,
// the scatter plot's moving average and the quarterly layout.
#include "app/reports/analyses/HerdAnalysisRules.h"

#include "platform/vb/Date.h"

#include <gtest/gtest.h>

#include <numeric>

namespace HerdAnalysisRules_tests {

namespace {

using namespace HerdAnalysisRules;

TEST(HerdAnalysisRules, AxisRulesGiveTopAndDivisions)
{
    struct Case {
        const char* rule;
        double value;
        bool lower;
        double top;
        int divisions;
    };
    const Case cases[] = {
        {"score", 10, false, 12, 6},   {"score", 23.4, false, 25, 5}, {"score", 57, false, 60, 6},
        {"score", 57, true, 60, 3},    {"score", 140, false, 100, 10}, {"score", 140, true, 100, 5},
        {"score", 19, false, 20, 4},   {"score", 18.9, false, 20, 10}, {"score", 49.5, false, 50, 5},
        {"score", 49.5, true, 60, 3},  {"score", 0, false, 2, 1},
        {"rate", 23.4, false, 25, 5},  {"rate", 0, false, 1, 1},      {"rate", 7.2, false, 8, 8},
        {"count", 57, false, 60, 6},   {"count", 201, false, 250, 5}, {"count", 17, false, 17, 17},
        {"count", 0, false, 1, 1},     {"count", 21, false, 25, 5},
        {"quality", 45, false, 45, 9}, {"quality", 101, false, 110, 11}, {"quality", 12.5, false, 13, 13},
    };
    for (const Case& c : cases) {
        const std::string rule = c.rule;
        const Axis a = rule == "score" ? ScoreAxis(c.value, c.lower)
                       : rule == "rate" ? RateAxis(c.value)
                       : rule == "count" ? CountAxis(c.value)
                                         : QualityPrimaryAxis(c.value);
        EXPECT_EQ(a.top, c.top) << c.rule << " " << c.value;
        EXPECT_EQ(a.divisions, c.divisions) << c.rule << " " << c.value;
    }
    // The protein-kg axis works in tenths and is raised by what its nearest
    // whole number lacks of a multiple of 5: 2.34 kg gives 2.54 with 5 divisions.
    const Axis kg = QualitySecondaryAxis(2.34, true);
    EXPECT_DOUBLE_EQ(kg.top, 2.54);
    EXPECT_EQ(kg.divisions, 5);
    EXPECT_EQ(QualitySecondaryAxis(57, false).top, 60);
}

TEST(HerdAnalysisRules, IntervalBandsCoverEveryDayCount)
{
    const std::pair<double, int> cases[] = {{0, 1}, {17, 1}, {18, 2}, {24, 2}, {25, 3}, {35, 3},
                                            {36, 4}, {48, 4}, {49, 5}, {400, 5}, {-3, 5}};
    for (const auto& [days, band] : cases) EXPECT_EQ(IntervalBand(days), band) << days;
}

// Month dictionary dates as the fertility data gives them: month 1 the end
// date itself, month k the first day of the month k - 1 months before.
std::vector<vb::Date> MonthDates(vb::Date end, int months)
{
    std::vector<vb::Date> d(80);
    d[1] = end;
    for (int k = 2; k <= months; ++k) d[size_t(k)] = vb::DateSerial(vb::Year(end), vb::Month(end) - (k - 1), 1);
    return d;
}

TEST(HerdAnalysisRules, RateTableWindowAndRollingRates)
{
    const vb::Date end = vb::DateSerial(2021, 3, 20);
    const auto months = MonthDates(end, 72);
    auto day = [](int y, int m, int d) { return vb::DateSerial(y, m, d).serial; };
    // Two months before the window (Feb and Mar 2019) and its first month
    // (Apr 2019) feed the first row's rolling rate; a row after the end
    // date is not counted.
    const std::vector<RateRow> rows = {{day(2019, 2, 10), true},  {day(2019, 3, 10), false}, {day(2019, 4, 10), true},
                                       {day(2019, 4, 11), false}, {day(2021, 3, 20), true},  {day(2021, 3, 21), true}};
    const RateTable t = BuildRateTable(months, 0, rows);
    EXPECT_EQ(t.labels[1], QStringLiteral("Apr 19"));
    EXPECT_EQ(t.labels[24], QStringLiteral("Mar 21"));
    EXPECT_EQ(t.end, day(2021, 3, 20));
    EXPECT_DOUBLE_EQ(t.monthly[1], 50);
    EXPECT_DOUBLE_EQ(t.due[1], 2);
    EXPECT_DOUBLE_EQ(t.rolling[1], 50);   // 2 of 4 over Feb, Mar and Apr 2019
    EXPECT_DOUBLE_EQ(t.due[24], 1);
    EXPECT_DOUBLE_EQ(t.monthly[24], 100);

    // Offset 1 ends on the last day of the month 12 months back.
    const RateTable back = BuildRateTable(months, 1, rows);
    EXPECT_EQ(back.end, day(2020, 3, 31));
    EXPECT_EQ(back.labels[24], QStringLiteral("Mar 20"));

    // At offset 4 the dictionary has no month beyond: rows 1 and 2 repeat row 3.
    std::vector<RateRow> old;
    for (int m = 0; m < 3; ++m) old.push_back({day(2015, 4 + m, 5), m == 2});
    const RateTable last = BuildRateTable(months, 4, old);
    EXPECT_EQ(last.labels[1], QStringLiteral("Apr 15"));
    EXPECT_NEAR(last.rolling[3], 100.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(last.rolling[1], last.rolling[3]);
    EXPECT_DOUBLE_EQ(last.rolling[2], last.rolling[3]);
}

TEST(HerdAnalysisRules, TimingTableForHeifersAndCows)
{
    const std::vector<TimingRow> heifers = {{350, QLatin1Char('S')}, {360, QLatin1Char('F')}, {360, QLatin1Char('X')},
                                           {520, QLatin1Char('U')}};
    const TimingTable page0 = BuildTimingTable(heifers, 0, true, 45);
    EXPECT_EQ(page0.startDay, 340);
    EXPECT_EQ(page0.labels[0], QStringLiteral("\" 340\""));
    EXPECT_EQ(page0.bars[10][0], 1);
    EXPECT_EQ(page0.bars[20][2], 1);   // the unknown outcome adds no bar ...
    EXPECT_EQ(page0.scaleMax, 2);      // ... but counts on the scale
    EXPECT_EQ(page0.bars[89][3], 0);
    EXPECT_EQ(page0.bars[90][3], 1);   // day 430
    EXPECT_EQ(page0.bars[120][3], 1);  // day 460
    EXPECT_EQ(page0.bars[121][3], 0);
    const TimingTable page1 = BuildTimingTable(heifers, 1, true, 45);
    EXPECT_EQ(page1.labels[0], QStringLiteral("\" 490\""));
    EXPECT_EQ(page1.bars[30][1], 1);
    EXPECT_EQ(page1.scaleMax, page0.scaleMax);

    const TimingTable cows = BuildTimingTable({{60, QLatin1Char('S')}}, 0, false, 45);
    EXPECT_EQ(cows.startDay, 0);
    EXPECT_EQ(cows.bars[44][3], 0);
    EXPECT_EQ(cows.bars[45][3], 1);
    EXPECT_EQ(cows.bars[68][3], 1);
    EXPECT_EQ(cows.bars[69][3], 0);
    EXPECT_EQ(BuildTimingTable({}, 0, true, 45).scaleMax, 0);
}

TEST(HerdAnalysisRules, MovingAverageWindow)
{
    const std::vector<double> five = {10, 20, 30, 40, 50};
    for (double v : MovingAverage(five)) EXPECT_DOUBLE_EQ(v, 30);

    std::vector<double> twenty(20);
    std::iota(twenty.begin(), twenty.end(), 1.0);
    const auto avg = MovingAverage(twenty);
    EXPECT_DOUBLE_EQ(avg[0], 5);          // both windows are the first nine points
    EXPECT_DOUBLE_EQ(avg[10], (7 + 15) / 2.0);   // trailing 3..11, leading 11..19
    EXPECT_DOUBLE_EQ(avg[19], 16);        // the last nine points
    EXPECT_TRUE(MovingAverage({}).empty());
}

std::vector<vb::Date> MonthEnds(int newestYear, int newestMonth)
{
    std::vector<vb::Date> ends(73);
    for (int r = 1; r <= 72; ++r) ends[size_t(r)] = vb::DateSerial(newestYear, newestMonth - r + 2, 0);
    return ends;
}

TEST(HerdAnalysisRules, QuarterLayouts)
{
    // The oldest month opens a calendar first quarter: 24 quarters, 5 spacers.
    const QuarterLayout linear = BuildQuarterLayout(MonthEnds(2020, 12), 1);
    EXPECT_EQ(linear.points, 29);
    EXPECT_EQ(linear.quarters.size(), 24u);
    EXPECT_EQ(linear.spacers, (std::vector<int>{5, 10, 15, 20, 25}));
    EXPECT_EQ(linear.quarters.front().label, QStringLiteral("Q1-15"));
    EXPECT_EQ(linear.quarters.back().point, 29);
    EXPECT_EQ(linear.quarters.back().lastRow, 1);

    // Seasonal from January: the window opens with the winter of the December before.
    const QuarterLayout seasonal = BuildQuarterLayout(MonthEnds(2020, 12), 2);
    EXPECT_EQ(seasonal.quarters.front().label, QStringLiteral("Win-14"));
    EXPECT_EQ(seasonal.quarters.front().rows, (std::vector<int>{72, 71}));

    // A window starting in a quarter's second month, grouped by quarter:
    // 28 points, the first quarter's group holding seven quarters.
    const QuarterLayout grouped = BuildQuarterLayout(MonthEnds(2021, 1), 3);
    EXPECT_EQ(grouped.points, 28);
    EXPECT_EQ(grouped.spacers, (std::vector<int>{8, 15, 22}));
    int q1 = 0;
    std::vector<int> used;
    for (const QuarterSlot& q : grouped.quarters) {
        if (q.label.startsWith(QStringLiteral("Q1-"))) ++q1;
        used.push_back(q.point);
    }
    EXPECT_EQ(q1, 7);
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::adjacent_find(used.begin(), used.end()), used.end()) << "two quarters on one point";
    // The newest quarter ends at row 1 with the months it has.
    EXPECT_EQ(grouped.quarters.back().lastRow, 1);
    EXPECT_EQ(grouped.quarters.back().rows, (std::vector<int>{1}));
}

} // namespace

} // namespace HerdAnalysisRules_tests
