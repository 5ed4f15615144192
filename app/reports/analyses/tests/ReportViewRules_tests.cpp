// The report screen's view rules without a window: tab sets, list tabs,
// chart point selection, period steps, the days/months re-layout and the
// fertility cautions.
#include "app/reports/analyses/ReportViewRules.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ReportViewRules_tests {

namespace {

using namespace reportviews;

QStringList keysOf(const QString& code, const QString& animalType = QStringLiteral("B"),
                   const QString& lsType = QStringLiteral("B"))
{
    std::vector<TabDef> tabs;
    QStringList keys;
    if (!TabsForCode(code, animalType, lsType, tabs)) return {QStringLiteral("<none>")};
    for (const auto& t : tabs) keys << t.key;
    return keys;
}

TEST(ReportViewTabs, TabSetsByCode)
{
    // Sheep and goat tabs come in pairs, sheep first.
    EXPECT_EQ(keysOf("STM", "S"), (QStringList{"STM_SREG", "STM_SMOV", "STM_SNOS"}));
    EXPECT_EQ(keysOf("STM", "G"), (QStringList{"STM_GREG", "STM_GMOV", "STM_GNOS"}));
    EXPECT_EQ(keysOf("STM", "B"),
              (QStringList{"STM_SREG", "STM_GREG", "STM_SMOV", "STM_GMOV", "STM_SNOS", "STM_GNOS"}));
    // The service performance report ends on its criteria.
    EXPECT_EQ(keysOf("SVPF"), (QStringList{"BULLPRF", "CUSUM", "SRVINT", "SRVCOW", "CRITERIA"}));
    EXPECT_EQ(keysOf("MOLA").size(), 8);
    EXPECT_EQ(keysOf("FTVA"), (QStringList{"CRITERIA", "REPORT"}));
    // Dairy margins open on the cow view; the month view beside it.
    EXPECT_EQ(keysOf("DCPR"), (QStringList{"PERF", "BRINK", "CRITERIA"}));
    // A code without a set keeps the strip's tabs.
    EXPECT_EQ(keysOf("FTNB"), (QStringList{"<none>"}));

    std::vector<TabDef> tabs;
    ASSERT_TRUE(TabsForCode(QStringLiteral("MHPS"), QStringLiteral("B"), QStringLiteral("B"), tabs));
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].key, "DETAIL");
    EXPECT_EQ(tabs[0].caption, "&Report");
    ASSERT_TRUE(TabsForCode(QStringLiteral("HHA"), QStringLiteral("B"), QStringLiteral("S"), tabs));
    EXPECT_EQ(tabs[4].caption, "Season Analysis");
    ASSERT_TRUE(TabsForCode(QStringLiteral("HHA"), QStringLiteral("B"), QStringLiteral("B"), tabs));
    EXPECT_EQ(tabs[4].caption, "Lactation Analysis");
}

TEST(ReportViewTabs, ListTabsAndGroups)
{
    for (const char* key : {"REPORT", "DETAIL", "MACONDRILLDOWN", "SCCDRILLDOWN", "WLIFE"})
        EXPECT_FALSE(IsAnalysisViewKey(QString::fromLatin1(key))) << key;
    for (const char* key : {"CRITERIA", "STM_GNOS", "FTCODRILLDOWN", "MOLADRILLDOWN", "CURERATES", "PREGNANCY"})
        EXPECT_TRUE(IsAnalysisViewKey(QString::fromLatin1(key))) << key;

    struct Case {
        const char* key;
        ViewGroup group;
    } cases[] = {
        {"CRITERIA", ViewGroup::Criteria},       {"PERF", ViewGroup::List},
        {"DETAILS", ViewGroup::HerdHealth},      {"SCCDRILLDOWN", ViewGroup::CellCount},
        {"MADRILLDOWN", ViewGroup::Mastitis},    {"CALMDRILLDOWN", ViewGroup::CalvingMonitor},
        {"SCC", ViewGroup::MastitisContribution}, {"SCOREDETAIL", ViewGroup::Score},
        {"HEAT", ViewGroup::Service},            {"PREGNANCY", ViewGroup::Conception},
        {"SHCUSUM", ViewGroup::PregnancyRate},   {"SCATTERPLOT", ViewGroup::Milk},
        {"MOLADRILLDOWN", ViewGroup::Mobility},  {"STM_SREG", ViewGroup::MovementBook},
        // The service performance keys are drawn by the service analysis.
        {"BULLPRF", ViewGroup::Service},         {"CUSUM", ViewGroup::Service},
        {"SRVINT", ViewGroup::Service},          {"SRVCOW", ViewGroup::Service},
        {"SVPFDRILLDOWN", ViewGroup::Service},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupOfKey(QString::fromLatin1(c.key)), c.group) << c.key;

    EXPECT_EQ(DrillDownTabKey(QStringLiteral("STM")), "DETAILS");
    EXPECT_EQ(DrillDownTabKey(QStringLiteral("HLMOB")), "SCOREDETAIL");
    EXPECT_EQ(DrillDownTabKey(QStringLiteral("CALM")), "CALMDRILLDOWN");
    EXPECT_EQ(DrillDownTabKey(QStringLiteral("FTVA")), "");
}

TEST(ChartPointSelection, MainChartTable)
{
    struct Case {
        const char* code;
        const char* tab;
        long series, point;
        bool shift;
        long listOrder5, monthStart1, monthStart2;
        bool drill, beep;
        const char* p1;
        long p1Series, p2;   // -99: left as it was
    } cases[] = {
        // Monthly herd health by year: only series 1, month counted back.
        {"HHA", "24MONTH", 1, 3, false, 2, 1, 0, true, false, "M", 1, 1 * 12 - 3 + 24},
        {"HHA", "24MONTH", 2, 3, false, 2, 1, 0, false, false, "", -99, -99},
        {"HHA", "24MONTH", 2, 3, false, 1, 1, 0, true, false, "M", 2, 12 - 3 + 12 * 2},
        {"STM", "30MONTH", 1, 4, false, 0, 0, 2, true, false, "B", 1, 2 * 12 + 4 - 1},
        {"LCSR", "CLLACT", 1, 4, false, 0, 0, 0, true, false, "TL", 1, 3},
        {"HHA", "CLLACT", 3, 1, false, 0, 0, 0, true, false, "PL", 3, 0},
        {"HHA", "REPORT", 1, 1, false, 0, 0, 0, false, false, "", -99, -99},
        // Mastitis: Shift takes every series; the seventh bar never drills.
        {"HPMA", "CMAC", 2, 5, true, 0, 0, 0, true, false, "C", -1, 5},
        {"HPMA", "CMAC", 2, 5, false, 0, 0, 0, true, false, "CDR", 2, 5},
        {"HPMA", "MAS", 1, 7, false, 0, 0, 0, false, false, "", -99, -99},
        {"HPMA", "OOCM", 1, 2, false, 0, 0, 0, true, false, "LL1D1", -99, 2},
        {"HPMA", "OOCM", 2, 2, false, 0, 0, 0, false, false, "", -99, -99},
        // Cell counts: level letters by series.
        {"HPSCC", "DPNIR", 3, 6, false, 0, 0, 0, true, false, "NN2", 3, 6},
        {"HPSCC", "LNIR", 2, 6, false, 0, 0, 0, false, false, "", -99, -99},
        // Contribution: an unknown view beeps.
        {"MACON", "MACONDETAIL", 1, 1, false, 0, 0, 0, false, true, "", -99, -99},
        {"MACON", "SCC", 2, 4, false, 0, 0, 0, true, false, "LCL", 2, 4},
        // Service: timing counts points from 0.
        {"FTSH", "TIMING", 2, 3, false, 0, 0, 0, true, false, "SU", 2, 2},
        {"SVPF", "SRVINT", 1, 3, true, 0, 0, 0, true, false, "I", -1, 3},
        {"FTSH", "HEAT", 1, 3, false, 0, 0, 0, false, false, "", -99, -99},
        // Conception: series 3 is quiet, series 4 beeps.
        {"FTPR", "CONCEPTION", 3, 2, false, 0, 0, 0, false, false, "", -99, -99},
        {"FTPR", "CONCEPTION", 4, 2, false, 0, 0, 0, false, true, "", -99, -99},
        {"FTCO", "100D", 3, 2, false, 0, 0, 0, true, false, "C", 3, 2},
        {"FTCO", "EFFICIENCY", 5, 2, false, 0, 0, 0, false, false, "", -99, -99},
        {"CALM", "CALVPATTERN", 3, 2, true, 0, 0, 0, true, false, "ALL", -1, 2},
        // Mobility: only the rates' third series.
        {"MOLA", "CHRONICRATES", 3, 2, false, 0, 0, 0, true, false, "CH", 3, 2},
        {"MOLA", "NEWLAME", 2, 2, false, 0, 0, 0, false, false, "", -99, -99},
        // Scores: the trend's first two series are ignored; other views beep.
        {"MBCS", "SCORETREND", 2, 2, false, 0, 0, 0, false, false, "", -99, -99},
        {"MBCS", "SCOREDETAIL", 2, 2, false, 0, 0, 0, false, true, "", -99, -99},
        // Point 0 is never drilled.
        {"HPMA", "CMAC", 1, 0, false, 0, 0, 0, false, false, "", -99, -99},
    };
    for (const Case& c : cases) {
        DrillContext ctx;
        ctx.listOrder5 = c.listOrder5;
        ctx.lMonthStart1 = c.monthStart1;
        ctx.lMonthStart2 = c.monthStart2;
        const DrillValues v = SelectChartPoint(QString::fromLatin1(c.code), QString::fromLatin1(c.tab), false, c.series,
                                               c.point, c.shift, ctx);
        const std::string what = std::string(c.code) + " " + c.tab + " s" + std::to_string(c.series);
        EXPECT_EQ(v.drill, c.drill) << what;
        EXPECT_EQ(v.beep, c.beep) << what;
        if (!c.drill) continue;
        EXPECT_EQ(v.strParameter1, c.p1) << what;
        EXPECT_EQ(v.lngParameter1.value_or(-99), c.p1Series) << what;
        EXPECT_EQ(v.lngParameter2.value_or(-99), c.p2) << what;
    }
}

TEST(ChartPointSelection, BandsAndSecondChart)
{
    DrillContext ctx;
    ctx.lngNumberOfSeries = 5;
    ctx.analysedFixed = QStringLiteral("Q");
    // Herd health graph of a half-point score: series 4 is score 2.5.
    DrillValues v = SelectChartPoint(QStringLiteral("LCSR"), QStringLiteral("GRAPH"), false, 4, 1, false, ctx);
    EXPECT_FLOAT_EQ(*v.sngParameter1, 2.5f);
    ctx.analysedFixed = QStringLiteral("L");
    ctx.lngSeriesMin = 2;
    v = SelectChartPoint(QStringLiteral("LCSR"), QStringLiteral("GRAPH"), false, 4, 1, false, ctx);
    EXPECT_FLOAT_EQ(*v.sngParameter1, 5.0f);
    // Condition scores on a 5 point scale, monthly: series 2 to 4 are 4.0 to 5.0.
    ctx.scoreScaleMax = 5;
    v = SelectChartPoint(QStringLiteral("MBCS"), QStringLiteral("SCOREMONTHLY"), false, 3, 1, false, ctx);
    EXPECT_EQ(v.strParameter1, "MH");
    EXPECT_FLOAT_EQ(*v.sngParameter1, 4.5f);
    // On a 9 point scale the band is counted down from the top.
    ctx.scoreScaleMax = 9;
    ctx.chartSeriesCount = 4;
    v = SelectChartPoint(QStringLiteral("MBCS"), QStringLiteral("SCOREMONTHLY"), false, 3, 1, false, ctx);
    EXPECT_FLOAT_EQ(*v.sngParameter1, 8.0f);
    v = SelectChartPoint(QStringLiteral("MBCS"), QStringLiteral("SCORETREND"), false, 4, 1, false, ctx);
    EXPECT_FLOAT_EQ(*v.sngParameter1, -1.0f);

    // The second chart: low bands of the score and the mastitis origins.
    v = SelectChartPoint(QStringLiteral("MBCS"), QStringLiteral("SCOREQUARTERLY"), true, 4, 2, false, ctx);
    EXPECT_EQ(v.strParameter1, "QL");
    EXPECT_FLOAT_EQ(*v.sngParameter1, 2.0f);
    v = SelectChartPoint(QStringLiteral("MBCS"), QStringLiteral("SCOREPLOT"), true, 4, 2, false, ctx);
    EXPECT_TRUE(v.beep);
    v = SelectChartPoint(QStringLiteral("HPMA"), QStringLiteral("MAS"), true, 3, 7, false, ctx);
    EXPECT_FALSE(v.drill);
    v = SelectChartPoint(QStringLiteral("HPMA"), QStringLiteral("MAS"), true, 3, 6, false, ctx);
    EXPECT_EQ(v.strParameter1, "VL1");
    v = SelectChartPoint(QStringLiteral("HPSCC"), QStringLiteral("LNIR"), true, 1, 6, false, ctx);
    EXPECT_FALSE(v.drill);
}

TEST(ChartPeriods, StepsAndLimits)
{
    long m1 = 0, m2 = 0;
    // Four steps back reach the limit; a fifth changes and redraws nothing.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StepChartPeriod(QStringLiteral("24MONTH"), true, m1, m2, 0).redraw, PeriodRedraw::HerdHealth);
    PeriodStep s = StepChartPeriod(QStringLiteral("24MONTH"), true, m1, m2, 0);
    EXPECT_EQ(m1, 4);
    EXPECT_EQ(s.redraw, PeriodRedraw::None);
    EXPECT_FALSE(s.backEnabled);
    EXPECT_TRUE(s.forwardEnabled);

    // From birth runs the other way: "&<<" lowers and stops at 0.
    s = StepChartPeriod(QStringLiteral("30MONTH"), true, m1, m2, 0);
    EXPECT_EQ(m2, 0);
    EXPECT_FALSE(s.backEnabled);
    s = StepChartPeriod(QStringLiteral("30MONTH"), false, m1, m2, 0);
    EXPECT_EQ(m2, 1);
    EXPECT_TRUE(s.backEnabled);

    // Timing has two positions.
    m1 = 0;
    s = StepChartPeriod(QStringLiteral("TIMING"), false, m1, m2, 0);
    EXPECT_EQ(m1, 1);
    EXPECT_FALSE(s.forwardEnabled);
    EXPECT_TRUE(s.backEnabled);
    s = StepChartPeriod(QStringLiteral("TIMING"), false, m1, m2, 0);
    EXPECT_EQ(s.redraw, PeriodRedraw::None);
    StepChartPeriod(QStringLiteral("TIMING"), true, m1, m2, 0);
    EXPECT_EQ(m1, 0);

    // The pregnancy chart allows five steps back.
    m1 = 4;
    s = StepChartPeriod(QStringLiteral("PREGNANCY"), true, m1, m2, 0);
    EXPECT_EQ(m1, 5);
    EXPECT_FALSE(s.backEnabled);
    EXPECT_EQ(s.redraw, PeriodRedraw::Conception);

    // Mobility: "&<<" stops once the scoring occasions run out.
    m1 = 0;
    s = StepChartPeriod(QStringLiteral("LAMERATES"), true, m1, m2, 24);
    EXPECT_EQ(m1, 1);
    EXPECT_FALSE(s.backEnabled);   // 24 < 1 * 12 + 13
    s = StepChartPeriod(QStringLiteral("LAMERATES"), false, m1, m2, 25);
    EXPECT_EQ(m1, 0);
    EXPECT_TRUE(s.backEnabled);

    // A drill-down list has no period buttons.
    EXPECT_FALSE(StepChartPeriod(QStringLiteral("MOLADRILLDOWN"), true, m1, m2, 99).handled);
}

TEST(DaysAndMonths, RelayoutByCode)
{
    EXPECT_EQ(RelayoutForDays(QStringLiteral("FTVA")), DaysRelayout::VetsActionList);
    EXPECT_EQ(RelayoutForDays(QStringLiteral("EMED")), DaysRelayout::EventList);
    EXPECT_EQ(RelayoutForDays(QStringLiteral("SVPF")), DaysRelayout::ServiceDrillDown);
    EXPECT_EQ(RelayoutForDays(QStringLiteral("FDSE8")), DaysRelayout::Nothing);
    EXPECT_EQ(RelayoutForDays(QStringLiteral("FDCS6")), DaysRelayout::Unknown);
    // Codes the table does not name: the screen keeps them as they are.
    for (const char* code : {"STM", "DCON"}) EXPECT_EQ(RelayoutForDays(QString::fromLatin1(code)), DaysRelayout::Unknown);
    // The beef performance grids show their age columns again.
    for (const char* code : {"COST", "SALE", "PPR", "WEIG"})
        EXPECT_EQ(RelayoutForDays(QString::fromLatin1(code)), DaysRelayout::BeefPerformance);
    EXPECT_EQ(RelayoutForDays(QStringLiteral("MARG")), DaysRelayout::Nothing);
}

TEST(GraphCautions, EitherOrderDateFirst)
{
    const QString d = QString::fromLatin1(kDateCaution), p = QString::fromLatin1(kPregnancyCaution);
    const QString both = d + QStringLiteral("\r\n\r\n") + p;
    EXPECT_EQ(CautionText(CautionText(QString(), true, "D"), true, "D"), d);   // one copy
    EXPECT_EQ(CautionText(CautionText(QString(), true, "D"), true, "P"), both);
    EXPECT_EQ(CautionText(CautionText(QString(), true, "P"), true, "D"), both);
    EXPECT_EQ(CautionText(both, false, "P"), d);
    EXPECT_EQ(CautionText(both, false, "D"), p);
    EXPECT_EQ(CautionText(QString(), false, "P"), QString());
}

} // namespace

} // namespace ReportViewRules_tests
