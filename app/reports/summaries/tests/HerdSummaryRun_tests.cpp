// A benchmarking run's collecting on one data set: its rules one by one,
// then the whole run called directly on a data set without records.
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdSummaryRun.h"
#include "app/reports/summaries/SummaryDesignerMakers.h"

#include <gtest/gtest.h>

namespace HerdSummaryRun_tests {

namespace {

using namespace Xav_Functions_Vorlen;

// Works through the rules of a benchmarking run with hand-made dates and counts, then calls the
// whole run on a data set without records. The rule tests pass plain values in and compare the
// formatted text that would be reported. The run tests steer RunHerdSummaries through globals (the
// run and abandon flags, the user reference, the benchmark object) and read the results back from
// that object's data sets. Those globals and the two summary makers are put back after each run
// test.
vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
double day(int y, int m, int d) { return D(y, m, d).serial; }

TEST(HerdSummaryRunRules, PeriodsEndBackFromTheLastAction)
{
    const auto p = BenchmarkPeriods(D(2013, 6, 10));
    struct Case {
        int period;
        vb::Date start, end;
    };
    // Both ends belong to a period, so a year runs from 11 June to 10 June. Period 2 ends 50 days
    // before the last action (10 June back to 21 April) and period 3 three months before it.
    // Period 7 ends three years back, and period 0 spans all four years, from the start of period
    // 7 to the end of period 1.
    const Case cases[] = {
        {1, D(2012, 6, 11), D(2013, 6, 10)}, {2, D(2012, 4, 22), D(2013, 4, 21)}, {3, D(2012, 3, 11), D(2013, 3, 10)},
        {7, D(2009, 6, 11), D(2010, 6, 10)}, {0, D(2009, 6, 11), D(2013, 6, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p[size_t(c.period)].start, c.start) << c.period;
        EXPECT_EQ(p[size_t(c.period)].end, c.end) << c.period;
    }
    EXPECT_TRUE(p[1].Holds(day(2012, 6, 11)));
    EXPECT_FALSE(p[1].Holds(day(2012, 6, 10)));
}

TEST(HerdSummaryRunRules, HeiferMeasuresAndWastage)
{
    xavora::CreateGlobalObjects();
    HeiferMeasure none;
    // With nothing added there is no mean or median to work out, and each figure must read 0.
    for (const vb::Variant& v : none.Fields()) EXPECT_EQ(vb::CStr(v), QStringLiteral("0"));
    HeiferMeasure m;
    for (long v : {420L, 400L, 455L}) m.Add(v);
    const auto f = m.Fields();
    // The order is lowest, highest, mean, median. The values go in unsorted: 1275 / 3 gives the
    // mean of 425, and the middle one once sorted is 420, not the 400 that was added second.
    EXPECT_EQ(vb::CStr(f[0]), QStringLiteral("400"));
    EXPECT_EQ(vb::CStr(f[1]), QStringLiteral("455"));
    EXPECT_EQ(vb::CStr(f[2]), QStringLiteral("425"));
    EXPECT_EQ(vb::CStr(f[3]), QStringLiteral("420"));

    // Born on 01/02/2012 the heifer is in the cohorts of periods 4 (6 months)
    // and 5 (12 months), which overlap; sold with a cull date at 8 months she
    // is past the 6-month limit and counts in the 12-month cohort only.  A
    // calf born in no period counts nowhere.
    const auto periods = BenchmarkPeriods(D(2013, 6, 10));
    ASSERT_TRUE(periods[4].Holds(day(2012, 2, 1)) && periods[5].Holds(day(2012, 2, 1)));
    // The second animal leaves after one month without a cull date, so it counts as a death inside
    // both age limits.
    const std::vector<WastageRow> rows = {
        {1, day(2012, 2, 1), day(2012, 10, 1), day(2012, 9, 20), QStringLiteral("Y")},
        {2, day(2012, 2, 1), day(2012, 3, 1), 0, QStringLiteral("Z")},
        {3, day(2005, 1, 1), day(2005, 2, 1), 0, QStringLiteral("Z")},
    };
    const Wastage w = HeiferWastage(rows, periods);
    EXPECT_EQ(w.born[1], 2);   // cohort 2: period 4
    EXPECT_EQ(w.born[2], 2);   // cohort 3: period 5
    EXPECT_EQ(w.culled[1], 0);
    EXPECT_EQ(w.died[1], 1);
    EXPECT_EQ(w.culled[2], 1);
    EXPECT_EQ(w.sold[2], 1);
    // WastageFields takes the cohort number from 1, while the arrays in Wastage count from 0, so
    // cohort 3 is index 2. Two were born there, and one of two gives 50.0 for each field.
    const auto cohort3 = WastageFields(w, 3);
    EXPECT_EQ(vb::CStr(cohort3[0]), QStringLiteral("50.0"));
    EXPECT_EQ(vb::CStr(cohort3[1]), QStringLiteral("50.0"));
    EXPECT_EQ(vb::CStr(cohort3[2]), QStringLiteral("50.0"));
    // Cohort 1 has no births, so its fields fall back to a plain 0 instead of dividing by zero.
    for (const vb::Variant& v : WastageFields(w, 1)) EXPECT_EQ(vb::CStr(v), QStringLiteral("0"));
}

TEST(HerdSummaryRunRules, CullingRateScoreSharesAndScoringDays)
{
    xavora::CreateGlobalObjects();
    std::array<std::array<long, 4>, 13> months{};
    EXPECT_EQ(vb::CStr(CullingRate(months)), QStringLiteral("0.00"));
    // The same 100 in each row keeps the divisor at 100 however the months are averaged. The 3 and
    // 2 in the later rows then make 5.00; letting in the oldest row would make it 55.00.
    for (auto& r : months) r[2] = 100;
    months[0][3] = 50;   // the oldest row does not count
    months[5][3] = 3;
    months[9][3] = 2;
    EXPECT_EQ(vb::CStr(CullingRate(months)), QStringLiteral("5.00"));

    struct Case {
        std::vector<long> counts;
        QStringList shares;
    };
    // The shares must add up to 100.0, and the first one absorbs the rounding difference. Three
    // equal counts round to 33.3 each, 99.9 in all, so the first becomes 33.4; six round to 16.7
    // each, 100.2 in all, so the first drops to 16.5. When all counts are zero nothing is
    // adjusted.
    const Case cases[] = {
        {{1, 1, 1}, {"33.4", "33.3", "33.3"}},
        {{0, 2, 1}, {"0.0", "66.7", "33.3"}},
        {{0, 0, 0, 0}, {"0.0", "0.0", "0.0", "0.0"}},
        {{1, 1, 1, 1, 1, 1}, {"16.5", "16.7", "16.7", "16.7", "16.7", "16.7"}},
    };
    for (const Case& c : cases) {
        const QStringList shares = ScorePercentages(c.counts);
        EXPECT_EQ(shares, c.shares) << shares.join(QLatin1Char(' ')).toStdString();
    }

    // The latest day first, then the earlier ones newest first; only those
    // in the year to the benchmark date are counted.
    std::vector<std::int32_t> sessions;
    for (int i = 0; i < 20; ++i) sessions.push_back(std::int32_t(day(2013, 5, 1)) - 30 * i);
    const ScoringDays s = CollectScoringDays(std::int32_t(day(2013, 5, 1)), sessions, D(2013, 6, 15));
    // The latest day is also the first of the sessions, yet it is listed once: 20 days, not 21.
    // Ten steps of 30 days reach 5 July 2012, inside the year; the eleventh reaches 5 June 2012
    // and is listed but not counted.
    ASSERT_EQ(s.days.size(), 20u);
    EXPECT_EQ(s.days[0], std::int32_t(day(2013, 5, 1)));
    EXPECT_EQ(s.days[1], std::int32_t(day(2013, 5, 1)) - 30);
    EXPECT_EQ(s.lngCount, 11);   // the latest and ten more back to 15/06/2012
}

class HerdSummaryRunDataSet : public xavtest::MainScreenFixture {
protected:
    // A flag or a null maker left behind would change the next test that runs a summary, so all
    // are reset before the base class closes down.
    void TearDown() override
    {
        xavora::g_blnBenchmarkRun = false;
        xavora::g_blnAbandonRun = false;
        xavora::g_strBenchmarkUserRef.clear();
        xavora::g_clsBenchmarkMain.reset();
        FertilitySummaryMaker() = m_fertility;
        ProductionSummaryMaker() = m_production;
        MainScreenFixture::TearDown();
    }
    // These copies are taken while the fixture is constructed, before a test body sets the makers
    // to null.
    SummaryMaker m_fertility = FertilitySummaryMaker(), m_production = ProductionSummaryMaker();
};

TEST_F(HerdSummaryRunDataSet, ADataSetWithoutRecordsGivesTheEmptyFigures)
{
    // The fertility and production summaries have tests of their own.
    FertilitySummaryMaker() = nullptr;
    ProductionSummaryMaker() = nullptr;
    xavora::g->g_strPCID = QStringLiteral("TESTPC");
    xavora::g_blnBenchmarkRun = true;
    xavora::g_dtmBenchmarkDate = D(2025, 6, 30);
    xavora::g_dtmLastActionDate = D(2025, 6, 20);
    xavora::g_strBenchmarkUserRef = QStringLiteral("REF1");
    xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    xavora::g_lngBenchHerdMonths = {};
    RunHerdSummaries(D(2025, 6, 20), vb::Date());
    const CBenchmarkingPtr set = xavora::g_clsBenchmarkMain->BenchmarkDataSets().Item(vb::Variant(QStringLiteral("REF1")));
    ASSERT_TRUE(set);
    struct Case {
        const char* key;
        const char* value;
    };
    // Without records the figures are not all zero: some fields are sent blank, FP250 is 100.0 and
    // HP171 is 50. Values are trimmed before comparing, so padding is not part of the check.
    const Case cases[] = {
        {"FP248", "0.0"}, {"FP249", "0.0"}, {"FP250", "100.0"}, {"FP242", "0.0"}, {"FP244", "0.0"},
        {"HD40", "0.00"}, {"YS1", "0"},     {"YS12", "0"},      {"YS21", "0"},    {"YS45", "0"},
        {"HP170", ""},    {"HP171", "50"},  {"HP172", "0"},     {"HP178", "0"},   {"HP179", ""},
        {"HP185", "0"},   {"HP186", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set->GetBenchmarkingValue(QString::fromLatin1(c.key)).trimmed(), QString::fromLatin1(c.value)) << c.key;
}

TEST_F(HerdSummaryRunDataSet, AnAbandonedRunSkipsEveryStep)
{
    FertilitySummaryMaker() = nullptr;
    ProductionSummaryMaker() = nullptr;
    xavora::g_blnBenchmarkRun = true;
    xavora::g_blnAbandonRun = true;
    xavora::g_strBenchmarkUserRef = QStringLiteral("REF1");
    xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    RunHerdSummaries(D(2025, 6, 20), vb::Date());
    // The flag was set before the run began, so not even an entry for REF1 may have been made.
    EXPECT_EQ(xavora::g_clsBenchmarkMain->BenchmarkDataSets().count(), 0);
}

} // namespace

} // namespace HerdSummaryRun_tests
