// The dashboard's gauges worked out from gathered figures: values,
// thresholds and tool tips of the worked examples.
#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/main/DashboardData.h"
#include "app/reports/summaries/HerdSummaryData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using xavora::dashboard::Figures;
using xavora::dashboard::SlotGraph;

// Rebuilds the graphs on each call. A missing slot is recorded as a failure and an empty graph
// comes back, so the caller still runs its own checks.
SlotGraph SlotOf(const Figures& f, int slot)
{
    for (const SlotGraph& s : xavora::dashboard::BuildSlotGraphs(f))
        if (s.slot == slot) return s;
    ADD_FAILURE() << "no slot " << slot;
    return {};
}

struct GaugeCase {
    const char* name;
    int slot;
    std::function<void(Figures&)> figures;
    QString value0;     // the current value as text
    QString good, bad;  // thresholds as text ("" when no data)
    QString tip0;
};

TEST(DashboardData, GaugesOfTheWorkedExamples)
{
    xavora::CreateGlobalObjects();
    // The incidence rates are cases per cow-day times 365: 6 / 8190 x 365 = 0.27 and 3 / 300 x 365
    // = 3.65. The score change is (6 - 7) / 2 cows = -0.5. The in-calf case fills month 1 only, so
    // the current value is 0 although 45 of 100 are counted.
    const std::vector<GaugeCase> cases = {
        {"six mastitis cases in 8190 cow-days", 5,
         [](Figures& f) { f.mastitis = {2, 2, 2}; f.cowDays = {2730, 2730, 2730}; },
         "0.27", "0.24", "0.51", "The Mastitis Incidence rate over the last 3 months = 0.27 (6 Incidences)"},
        {"no case at all", 5, [](Figures& f) { f.cowDays = {2730, 2730, 2730}; }, "0", "", "", ""},
        {"lameness", 7, [](Figures& f) { f.lameness = {0, 0, 3}; f.cowDays = {100, 100, 100}; },
         "3.65", "0.24", "0.51", "The Lameness Incidence rate over the last 3 months = 3.65 (3 Incidences)"},
        {"12 of 80 recorded cows above 200", 6, [](Figures& f) { f.sccHigh[0] = 12; f.sccRecorded[0] = 80; },
         "0.15", "0.10|0.20", "0.04|0.31",
         "The current month's % of Cows + Heifers where SCC>200 = 0.15 (12 occurances)"},
        {"45 of 100 cows in calf", 3, [](Figures& f) { f.inCalf[1] = 45; f.inCalfCounted[1] = 100; },
         "0", "0.52", "0.32", "The current 100 day In-Calf rate = 0%"},
        {"condition scores falling by half a point", 8,
         [](Figures& f) { f.bcsCows[0] = 2; f.bcsCalving[0] = 7; f.bcsLatest[0] = 6; },
         "-0.5", "-0.4|0.4", "-0.76|0.76",
         "Current month condition score change for cows + heifers in early lactation = -0.5 (2 animals)"},
        {"condition scores that did not change", 8, [](Figures& f) { f.bcsCows[0] = 2; f.bcsCalving[0] = 7; f.bcsLatest[0] = 7; },
         "0", "", "", ""},
        {"yields falling from 7200 to 7000", 9,
         [](Figures& f) {
             // Index 0 is the current month, index 5 five months ago. 7000 lies between 98 % of
             // the old 7200 (7056, the good limit) and 96 % of it (6912, the bad limit).
             const double y[6] = {7000, 7050, 7100, 7150, 7180, 7200};
             for (size_t i = 0; i < 6; ++i) { f.yieldCows[i] = 1; f.yieldSum[i] = y[i]; }
         },
         "7000", "7056", "6912", "The current 305 day milk yield = 7000"},
        {"yields within 2 % of five months ago", 9,
         [](Figures& f) {
             // 7100 against 7000 is a change of about 1.4 %, inside the 2 % band, so both limits
             // take the current value.
             const double y[6] = {7100, 7050, 7000, 7020, 7080, 7000};
             for (size_t i = 0; i < 6; ++i) { f.yieldCows[i] = 1; f.yieldSum[i] = y[i]; }
         },
         "7100", "7100", "7100", ""},
        {"yields rising from 0", 9,
         [](Figures& f) { f.yieldCows[0] = 1; f.yieldSum[0] = 6000; },
         "6000", "6000", "0", ""},
        {"no yields", 9, [](Figures&) {}, "0", "0", "0", ""},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f;
        c.figures(f);
        const SlotGraph s = SlotOf(f, c.slot);
        const vb::VariantArray& g = s.gauge.ArrayRef();
        // Good limit at 1, bad limit at 2, monthly values at 3, tool tips at 4. A wrong size ends
        // the test before these are indexed.
        ASSERT_EQ(g.size(), 5u);
        EXPECT_EQ(vb::CStr(g[3].ArrayRef()[0]), c.value0);
        EXPECT_EQ(vb::CStr(g[1]), c.good);
        EXPECT_EQ(vb::CStr(g[2]), c.bad);
        // An empty tip0 means the tip goes unchecked, not that it must be empty.
        if (!c.tip0.isEmpty()) {
            EXPECT_EQ(vb::CStr(g[4].ArrayRef()[0]), c.tip0);
        }
    }
}

TEST(DashboardData, IntervalMeansAndMedians)
{
    Figures f;
    f.intervalCount = {2, 3, 0, 1};
    f.intervalSum = {45, 90, 0, -10};
    // The second list is out of order: sorted, its median is 40, while its middle entry as given
    // is 10. The third is empty and must give 0 rather than divide by 0.
    f.intervalList = {std::vector<std::int32_t>{25, 20}, {40, 10, 40}, {}, {-10}};
    const auto means = xavora::dashboard::IntervalMeans(f);
    const auto medians = xavora::dashboard::IntervalMedians(f);
    EXPECT_EQ(means[0], QStringLiteral("22"));   // 22.5 to even
    EXPECT_EQ(medians[0], QStringLiteral("23")); // 22.5 away from zero
    EXPECT_EQ(means[1], QStringLiteral("30"));
    EXPECT_EQ(medians[1], QStringLiteral("40"));
    EXPECT_EQ(means[2], QStringLiteral("0"));
    EXPECT_EQ(medians[2], QStringLiteral("0"));
    EXPECT_EQ(means[3], QStringLiteral("0"));    // below 0 shown as 0
    EXPECT_EQ(medians[3], QStringLiteral("0"));
}

TEST(DashboardData, ServicesToConceptionToolTips)
{
    Figures f;
    // Four conceptions in all, so one is 25 % and two are 50 %. The counts 1 and 2 also bring out
    // the singular and the plural wording.
    f.services = {1, 2, 1, 0, 0, 0};
    const vb::VariantArray secs = SlotOf(f, 2).sections.ArrayRef();
    EXPECT_EQ(vb::CStr(secs[0].ArrayRef()[4]), QStringLiteral("1 Cow or Heifer held to 1st Service (25%)"));
    EXPECT_EQ(vb::CStr(secs[1].ArrayRef()[4]), QStringLiteral("2 Cows + Heifers held to 2nd Service (50%)"));
    EXPECT_EQ(vb::CStr(secs[1].ArrayRef()[1]), QStringLiteral("2nd = %%"));
}

// The index is A / (B + factor x C): with A = 860, B = 100 and C = 1000 at 0.86 that is 860 / 960,
// about 0.896.
TEST(DashboardData, WarrenIndex)
{
    // A, B and C given: the rows play no part.
    EXPECT_NEAR(Vorlen::CalcWarrenIndex(nullptr, 9, 12, 0.86f, 860, 100, 1000), 860.0 / (100 + 860.0), 1e-5);
    EXPECT_EQ(Vorlen::CalcWarrenIndex(nullptr, 9, 12, 0.86f, 500, 0, 0), 0.0);
    // A negative: the columns 1 to 3 added up over the rows.
    const std::vector<std::vector<std::int32_t>> counts = {{0, 9, 9, 9}, {0, 10, 20, 50}, {0, 5, 30, 50}};
    // Rows 1 and 2 only: A = 10 + 5, B = 20 + 30, C = 50 + 50, giving 15 / (50 + 0.5 x 100) =
    // 0.15.
    EXPECT_NEAR(Vorlen::CalcWarrenIndex(&counts, 1, 2, 0.5f, -1, 0, 0), 15.0 / (50 + 50.0), 1e-9);
    // Rows 5 and 6 lie past the three given, so they add nothing and the index is 0.
    EXPECT_EQ(Vorlen::CalcWarrenIndex(&counts, 5, 6, 0.5f, -1, 0, 0), 0.0);
}

TEST(DashboardData, ControlsLeadToTheirSlots)
{
    using xavora::dashboard::SlotOfControl;
    // The bracketed index counts from 0 and the slot from 1; without brackets the number is the
    // slot itself. Index 10 would be slot 11, past the ten slots, so it leads to 0.
    EXPECT_EQ(SlotOfControl(QStringLiteral("picGraph(0)")), 1);
    EXPECT_EQ(SlotOfControl(QStringLiteral("picGraph(5)")), 6);
    EXPECT_EQ(SlotOfControl(QStringLiteral("lblsgHlt1")), 7);
    EXPECT_EQ(SlotOfControl(QStringLiteral("picGraph10")), 10);
    EXPECT_EQ(SlotOfControl(QStringLiteral("picGraph(10)")), 0);
    EXPECT_EQ(SlotOfControl(QStringLiteral("lblClient_ref")), 0);
}

TEST(DashboardData, BulkTankMilkGivesAYieldWithoutIndividualRecordings)
{
    xavora::CreateGlobalObjects();
    // One mature cow, 30 curve-weighted days in each of months 0 to 3, and
    // 3600 litres of bulk-tank milk over those four months.
    QString r1(179, QLatin1Char(' ')), r3(18, QLatin1Char(' '));
    // Offsets count from 0, so 73 is column 74 of a record. Each piece replaces as many characters
    // as it brings, which keeps later columns in place.
    r1.replace(73, 1, QStringLiteral("F")).replace(146, 2, QStringLiteral(" 2")).replace(148, 5, QStringLiteral("ALIVE"));
    // The weighted days are in thousandths: 30000 is 30 days, and four such months make the 120 of
    // the divisor.
    r3.replace(8, 5, QStringLiteral("30000"));
    xavora::MonthlyAnimalRecords recs(10);
    for (int m = 0; m <= 3; ++m) recs[static_cast<size_t>(m)] = {r1, QString(), r3};
    xavora::g_dicMonthlyAnimalRecords = {{1, recs}};
    xavora::g_dicAnimalServices.clear();
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);
    xavora::g_sngBulkTankMilk4Month[0] = 3600.0f;
    const Figures f = xavora::dashboard::GatherFigures(false);
    EXPECT_TRUE(f.bulkTank);
    EXPECT_DOUBLE_EQ(f.yieldFactor[0], 30.0);   // 3600 / (120 + 0.86 x 0)
    EXPECT_EQ(f.yieldFactor[1], 0.0);           // no milk in that window
    const SlotGraph s = SlotOf(f, 9);
    EXPECT_EQ(vb::CStr(s.gauge.ArrayRef()[3].ArrayRef()[0]), QStringLiteral("9150"));   // 305 x 30
    // The figures are gathered from global tables, so what this test put there must go before
    // another test gathers.
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);
}

TEST(DashboardData, ACowNoLongerOnTheFarmCountsOnlyHerCowDaysAndCases)
{
    xavora::CreateGlobalObjects();
    QString r1(179, QLatin1Char(' ')), r2(49, QLatin1Char(' ')), r3(18, QLatin1Char(' '));
    r1.replace(73, 1, QStringLiteral("F")).replace(146, 2, QStringLiteral(" 3")).replace(148, 5, QStringLiteral("SOLD "));
    r1.replace(173, 2, QStringLiteral("20"));
    r2.replace(2, 2, QStringLiteral("11")).replace(4, 3, QStringLiteral("  2")).replace(14, 1, QStringLiteral("1"));
    r3.replace(6, 2, QStringLiteral("11"));
    xavora::MonthlyAnimalRecords recs(10);
    recs[0] = {r1, r2, r3};
    recs[1] = {r1, r2, r3};
    xavora::g_dicMonthlyAnimalRecords = {{1, recs}};
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);
    const Figures f = xavora::dashboard::GatherFigures(false);
    EXPECT_EQ(f.cowDays[1], 20.0);
    EXPECT_EQ(f.mastitis[1], 2.0);
    EXPECT_EQ(f.sccRecorded[1], 0);
    EXPECT_EQ(f.inCalfCounted[1], 0);
    EXPECT_EQ(f.bcsCows[1], 0);
    // Place 4 counts lactation 3, where she would stand were she still on the farm.
    EXPECT_EQ(f.profile[4], 0);
    xavora::g_dicMonthlyAnimalRecords.clear();
}

} // namespace
