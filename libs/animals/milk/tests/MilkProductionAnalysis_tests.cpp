// The milk production analysis's arithmetic: who counts in each quality
// indicator, the axes, the scatter plot's points, neighbours and moving
// average, and the rolling yields.
#include "libs/animals/milk/MilkProductionAnalysis.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <numeric>

namespace MilkProductionAnalysis_tests {

namespace {

using namespace milkanalysis;

MilkRecord quality(long period, std::optional<double> dim, std::optional<double> fat, std::optional<double> protein,
                   std::optional<double> yield = 30, const char* type = "QR")
{
    MilkRecord m;
    m.recordType = QString::fromLatin1(type);
    m.period = vb::Variant(std::int32_t(period));
    m.dim = dim;
    m.fat = fat;
    m.protein = protein;
    m.yield = yield;
    return m;
}

std::vector<vb::Date> run(int n) { return std::vector<vb::Date>(size_t(n), vb::DateSerial(2024, 1, 5)); }

QString text(const vb::Variant& v) { return vb::CStr(v); }

TEST(MilkQuality, WhoIsEligibleAndWhoIsFlagged)
{
    // Per case: the code, one record, and (eligible, flagged) in row 1 as the
    // finished percentage: 100 flagged, 0 eligible but not flagged, "0"
    // numeric when nobody is eligible.
    struct Case {
        const char* code;
        std::optional<double> dim, fat, protein;
        const char* percent;
    };
    const Case cases[] = {
        {"FP", 40, 5.0, 3.0, "100"}, {"FP", 41, 5.0, 3.0, "0"},   {"FP", 40, 5.0, 0.0, "0"},
        {"FP", 40, 2.8, 2.0, "0"},   // exactly 1.4 is not flagged
        {"HF", 70, 6.0, 3.0, "100"}, {"HF", 71, 6.0, 3.0, "0"},   {"HF", 70, 5.5, 3.0, "0"},
        {"LF", 200, 2.4, 3.0, "100"}, {"LF", 200, 2.5, 3.0, "0"}, {"LF", std::nullopt, 2.0, 3.0, "100"},
        {"FP", std::nullopt, 5.0, 3.0, "0"},
    };
    for (const Case& c : cases) {
        const QualityTable t = BuildQualityTable(QString::fromLatin1(c.code), run(1),
                                                 {quality(1, c.dim, c.fat, c.protein)}, true);
        EXPECT_EQ(text(t.rows[0][3]), QString::fromLatin1(c.percent)) << c.code << " " << c.dim.value_or(-1);
    }
    // A lower-case "q" is not a quality record.
    const QualityTable lower = BuildQualityTable(QStringLiteral("LF"), run(1), {quality(1, 10, 2.0, 3.0, 30, "qR")}, true);
    EXPECT_TRUE(lower.rows[0][3].IsNumericType());
}

TEST(MilkQuality, PercentagesReferencesAndCountScaling)
{
    std::vector<MilkRecord> recs = {quality(1, 10, 6, 3), quality(1, 20, 4, 3), quality(1, 30, 4, 3),
                                    quality(2, 10, 6, 3), quality(2, 20, 6, 3), quality(2, 30, 4, 3)};
    const QualityTable t = BuildQualityTable(QStringLiteral("HF"), run(2), recs, true);
    EXPECT_EQ(text(t.rows[0][3]), "33");
    EXPECT_EQ(text(t.rows[1][3]), "67");
    EXPECT_EQ(vb::CDbl(t.rows[0][1]), 5);
    EXPECT_EQ(vb::CDbl(t.rows[0][2]), 10);
    EXPECT_EQ(text(t.rows[0][0]), "05-Jan-24");
    // The percentage axis grows past its start (67 gives 70 with 14); two
    // flagged cows at most give 2 on the count axis, the bars scaled to it.
    EXPECT_EQ(t.primary.top, 70);
    EXPECT_EQ(t.primary.divisions, 14);
    EXPECT_EQ(t.secondary.top, 2);
    EXPECT_DOUBLE_EQ(vb::CDbl(t.rows[1][4]), 2 * 70 / 2.0);
    // A record outside the run stops the report, or is left out.
    EXPECT_THROW(BuildQualityTable(QStringLiteral("LF"), run(1), {quality(2, 10, 2, 3)}, true), vb::Error);
    EXPECT_NO_THROW(BuildQualityTable(QStringLiteral("LF"), run(1), {quality(2, 10, 2, 3)}, false));
    // No records: start maxima, a count axis of 1.
    const QualityTable none = BuildQualityTable(QStringLiteral("FP"), run(3), {}, true);
    EXPECT_EQ(none.primary.top, 45);
    EXPECT_EQ(none.primary.divisions, 9);
    EXPECT_EQ(none.secondary.top, 1);
    EXPECT_EQ(none.secondary.divisions, 1);
    const QualityTable other = BuildQualityTable(QStringLiteral("ZZ"), run(1), {quality(1, 10, 2, 3)}, true);
    EXPECT_TRUE(other.rows[0][1].IsEmpty());
    EXPECT_EQ(other.primary.top, 1);
}

TEST(MilkQuality, ProteinKgAverageAndBands)
{
    // Protein weight = yield x protein / 100: 25 x 3.2 = 0.8, 30 x 3 = 0.9.
    std::vector<MilkRecord> recs = {quality(1, 50, 4, 3.2, 25), quality(1, 49, 4, 3.0, 30),
                                    quality(1, 85, 4, 3.0, 30), quality(1, 86, 4, 3.0, 40),
                                    quality(1, 60, 4, 3.0, 20)};
    const QualityTable t = BuildQualityTable(QStringLiteral("PK"), run(1), recs, true);
    // Average group: days 50 and 49, (0.8 + 0.9) / 2 = 0.85 shown "0.9".
    EXPECT_EQ(text(t.rows[0][1]), "0.9");
    // Distribution: days 50 (0.8), 85 (0.9) in the middle band, 60 (0.6) below.
    EXPECT_NEAR(vb::CDbl(t.rows[0][2]), 100.0 / 3, 1e-9);
    EXPECT_NEAR(vb::CDbl(t.rows[0][3]), 200.0 / 3, 1e-9);
    EXPECT_EQ(vb::CDbl(t.rows[0][4]), 0);
    EXPECT_EQ(t.primary.top, 100);
    EXPECT_EQ(t.primary.divisions, 20);
    EXPECT_DOUBLE_EQ(t.secondary.top, 0.9);
    EXPECT_EQ(t.secondary.divisions, 9);
    const QualityTable empty = BuildQualityTable(QStringLiteral("PK"), run(1), {}, true);
    EXPECT_TRUE(empty.rows[0][1].IsNumericType());
    EXPECT_EQ(empty.secondary.top, 1);
    EXPECT_EQ(empty.secondary.divisions, 10);
}

TEST(MilkQuality, AxisExamples)
{
    struct Case { double in; bool kg; bool second; double top; int divisions; };
    const Case cases[] = {{52, false, false, 55, 11}, {15, false, false, 15, 15}, {100, false, false, 100, 20},
                          {7, false, true, 7, 7},     {23, false, true, 25, 5},   {120, false, true, 120, 12},
                          {201, false, true, 250, 5}, {1.1, true, true, 1.1, 11}, {0, false, false, 1, 1}};
    for (const Case& c : cases) {
        const Axis a = c.second ? QualitySecondaryAxis(c.in, c.kg) : QualityPrimaryAxis(c.in);
        EXPECT_NEAR(a.top, c.top, 1e-9) << c.in;
        EXPECT_EQ(a.divisions, c.divisions) << c.in;
    }
}

MilkRecord recording(std::int32_t lsid, double day, double dim, std::optional<double> yield,
                     std::optional<double> fat = 4, std::optional<double> protein = 3, const char* type = "R")
{
    MilkRecord m;
    m.lsid = lsid;
    m.mgtCode = QString::number(lsid + 100);
    m.recordType = QString::fromLatin1(type);
    m.day = day;
    m.recordingDate = QStringLiteral("d%1").arg(day);
    m.dim = dim;
    m.dimText = vb::Variant(dim);
    m.lactNo = vb::Variant(std::int32_t(2));
    m.yield = yield;
    m.fat = fat;
    m.protein = protein;
    return m;
}

TEST(MilkScatter, MovingAverageOfTheWorkedExample)
{
    std::vector<double> ten(10);
    std::iota(ten.begin(), ten.end(), 1.0);
    const auto avg = MovingAverage(ten);
    EXPECT_DOUBLE_EQ(avg[0], 5);
    for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(avg[size_t(i)], 5.5);
    EXPECT_DOUBLE_EQ(avg[9], 6);
    for (double v : MovingAverage({2, 4, 9})) EXPECT_DOUBLE_EQ(v, 5);
}

TEST(MilkScatter, PointsNeighboursAndLists)
{
    const std::vector<MilkRecord> recs = {
        recording(1, 200, 30, 25),    recording(2, 200, 30, 27),        recording(1, 200, 30, 26),
        recording(1, 170, 1, 20),     recording(1, 170, 1, 21),         recording(2, 230, 60, 0),
        recording(3, 200, 10, 22, 4, 3, "Q"), recording(3, 200, 12, 0)};
    const ScatterPlot p = BuildScatterPlot(QStringLiteral("YL"), recs, 200, 170, 230);
    ASSERT_EQ(p.plotted, 3);   // cow 1 twice, cow 2; no zero yield, no "Q" row
    EXPECT_EQ(p.pointIndex->Count(), 3);
    EXPECT_EQ(vb::NzStr(*p.pointIndex->Find(vb::Variant(std::int32_t(1)))), "30|25");
    const QStringList lines = vb::NzStr(*p.pointLists->Find(vb::Variant(std::int32_t(30)))).split(QLatin1Char('|'));
    ASSERT_EQ(lines.size(), 3);
    // Cow 1's first row at the previous recording, no next one; cow 2 has
    // a zero yield next, still written.
    EXPECT_EQ(lines[0], "1,101,2,30,d170,20.0,d200,25.0,,");
    EXPECT_EQ(lines[1], "2,102,2,30,,,d200,27.0,d230,0.0");
    for (double v : p.average) EXPECT_DOUBLE_EQ(v, 26);

    // Fat to protein: a zero protein plots nothing and reads "0.00" beside.
    const std::vector<MilkRecord> fp = {recording(1, 200, 30, 25, 4, 0), recording(2, 200, 40, 25, 4.5, 3),
                                        recording(2, 170, 10, 25, 4, 0)};
    const ScatterPlot r = BuildScatterPlot(QStringLiteral("FP"), fp, 200, 170, 0);
    ASSERT_EQ(r.plotted, 1);
    EXPECT_EQ(vb::NzStr(*r.pointLists->Find(vb::Variant(std::int32_t(40)))), "2,102,2,40,d170,0.00,d200,1.50,,");

    const ScatterPlot none = BuildScatterPlot(QStringLiteral("XX"), recs, 200, 170, 230);
    EXPECT_EQ(none.plotted, 0);
    EXPECT_EQ(none.values.size(), 250u);
    EXPECT_EQ(none.pointLists->Count(), 0);
}

TEST(MilkYield, RollingYieldsAndWindows)
{
    // 30,000 litres over 1,000 cow days in every three months running.
    auto cell = [](long lactation, long interval) {
        return [lactation, interval](long r, long c) -> double {
            switch (c) {
            case 1: return 10000;
            case 3: return r % 3 == 0 ? 334 : 333;
            case 4: return double(interval);
            case 5: return double(lactation);
            default: return 0;
            }
        };
    };
    struct Case { long lactation, interval; const char* y305; const char* lact; const char* per365; };
    const Case cases[] = {{305, 0, "9150", "9150", "0"}, {335, 0, "9150", "9735", "0"}, {335, 400, "9150", "9735", "8883"}};
    for (const Case& c : cases) {
        const auto rows = BuildYieldSummary(vb::DateSerial(2022, 1, 1), 3, 26, cell(c.lactation, c.interval), true);
        EXPECT_EQ(vb::CStr(rows[0].yield305), c.y305);
        EXPECT_EQ(vb::CStr(rows[0].lactation), c.lact);
        EXPECT_EQ(vb::CStr(rows[0].perCow365), c.per365);
        EXPECT_EQ(rows[0].label, "Mar-22");
        EXPECT_EQ(rows[23].label, "Feb-24");
    }
    const auto none = BuildYieldSummary(vb::Date(), 3, 26, cell(305, 0), true);
    EXPECT_EQ(none[5].label, "????");
    // One month windows: rows past the table are zeros.
    const auto single = BuildYieldSummary(vb::DateSerial(2022, 1, 1), 1, 20, cell(305, 0), true);
    EXPECT_EQ(single[0].label, "Jan-22");
    EXPECT_NE(vb::CStr(single[19].yield305), "0");
    EXPECT_EQ(vb::CStr(single[20].yield305), "0");
    // A window passing the table's end: an error for the report object, a
    // zero row for the screen.
    EXPECT_THROW(BuildYieldSummary(vb::DateSerial(2022, 1, 1), 3, 20, cell(305, 0), true), vb::Error);
    const auto screen = BuildYieldSummary(vb::DateSerial(2022, 1, 1), 3, 20, cell(305, 0), false);
    EXPECT_EQ(vb::CStr(screen[17].yield305), "9150");
    EXPECT_EQ(vb::CStr(screen[18].yield305), "0");
}

} // namespace

} // namespace MilkProductionAnalysis_tests
