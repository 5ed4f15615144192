// The rolling fertility chart (three-week periods: cows eligible, first
// served and made pregnant, with the rolling served and PD+ rates) and the
// yield-per-cow chart (litres per cow per day over rolling three months).
// In a national benchmarking run neither is drawn: their figures go to the
// benchmark data set instead.
#include "app/reports/summaries/HerdCharts.h"

#include "app/main/UnattendedRuns.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <optional>
#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

// A figure for the benchmark data set of the data set being run: section
// ("FE", "PP" ...), field number and value.
void AddBenchmarkFigure(const QString& strSection, int intField, const vb::Variant& value)
{
    // The benchmark object is shared by the whole program and made on first use, so later figures
    // add to the same one.
    if (!xavora::g_clsBenchmarkMain) xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    xavora::g_clsBenchmarkMain->BenchmarkDataSets().AddBenchmarkingField(xavora::g_strBenchmarkUserRef, strSection,
                                                                        QString::number(intField), value);
}

double num(const vb::Variant& v) { return vb::NzDbl(v); }

// The value comes in as a double so that the division keeps its fraction for the ceiling to act
// on: 23 by 5 gives 4.6, then 5, then 25. An exact multiple stays as it is.
long nextMultiple(double m, long step) { return static_cast<long>(std::ceil(m / step) * step); }

} // namespace

// Rounds the largest value up to a top that its divisions share out in whole units, with wide
// scaling using fewer and larger steps. For 33 the top is 40 in 4 divisions when wide, otherwise
// 35 in 7.
AxisScale ScaleAxis(double dblMax, bool bWideScaling)
{
    long m = static_cast<long>(std::ceil(dblMax));
    // A chart with no figures still gets a top of 1, which matters because
    // DrawRollingFertilityChart divides by the top of the rate axis.
    if (m <= 0) m = 1;
    AxisScale a;
    if (m <= 10) {
        a.top = m;
        a.divisions = m;
    } else if (m <= 20) {
        // From 11 to 20 the wide axis steps in twos, so 13 becomes 14 in 7 divisions; the other
        // one keeps 13 and steps in ones.
        a.top = bWideScaling ? nextMultiple(m, 2) : m;
        a.divisions = bWideScaling ? a.top / 2 : m;
    } else if (m <= 100) {
        const long step = bWideScaling ? 10 : 5;
        a.top = nextMultiple(m, step);
        a.divisions = a.top / step;
    } else if (m <= 200) {
        const long step = bWideScaling ? 20 : 10;
        a.top = nextMultiple(m, step);
        a.divisions = a.top / step;
    } else {
        // Above 200 the wide flag makes no difference: 230 gives 250 in 5 divisions.
        a.top = nextMultiple(m, 50);
        a.divisions = a.top / 50;
    }
    return a;
}

// Counts the records into 19 periods, then works out each rate over a period and the two before
// it. Both maxima are overwritten, whatever the caller passed in. With no open recordset or no
// records, the labels are still filled and every figure is 0.
Report_Functions::ChartArray RollingFertilityData(vb::Date dtmReportDate,
                                                  const std::shared_ptr<jet::ado::Recordset>& rs, bool bLimitedSpace,
                                                  double& dblCountMax, double& dblRateMax)
{
    // Row 0 and cell 0 are spare, so that rows and cells can be numbered from 1.
    Report_Functions::ChartArray data(20, std::vector<vb::Variant>(7, vb::Variant(0.0)));
    const double report = std::floor(dtmReportDate.serial);
    // Row 19 ends on the report day and each earlier row 21 days before the next, so row 1 ends
    // 378 days before the report.
    for (int i = 1; i <= 19; ++i)
        data[size_t(i)][1] = vb::Variant(vb::Format(vb::Variant(vb::Date(report - 21.0 * (19 - i))),
                                                    bLimitedSpace ? QStringLiteral("dd MMM") : QStringLiteral("dd/MM/YY")));
    std::vector<double> eligible(20, 0), served(20, 0), pd(20, 0);
    if (rs && rs->State() == jet::ado::adStateOpen && rs->RecordCount() > 0) {
        // The recordset belongs to the caller, so its position is kept and put back after the
        // walk. When it stood on no record, it is left on the first.
        const vb::Variant at = rs->EOF_() || rs->BOF_() ? vb::Variant() : rs->Bookmark();
        // Each field found by its name once, when first read, not again for
        // every record.
        std::optional<jet::ado::Field> type, period, served1, pdPlus;
        auto field = [&](std::optional<jet::ado::Field>& f, const char* name) -> const jet::ado::Field& {
            if (!f) f.emplace(rs->Fields(QString::fromLatin1(name)));
            return *f;
        };
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            // Only record types containing an E count at all, so a served or PD+ cow is also one
            // of the eligible.
            if (!vb::NzStr(field(type, "RecordType").Value()).contains(QLatin1Char('E'))) continue;
            const long p = static_cast<long>(num(field(period, "ServePeriod").Value()));
            if (p < 1 || p > 19) continue;
            // Periods are numbered back from the latest, rows forward from the oldest: period 1
            // goes to row 19 and period 19 to row 1.
            const size_t i = size_t(20 - p);
            eligible[i] += 1;
            if (num(field(served1, "FirstServeDateSort").Value()) > 0) served[i] += 1;
            if (num(field(pdPlus, "PDPlusDateSort").Value()) > 0) pd[i] += 1;
        }
        if (!at.IsEmpty()) rs->setBookmark(at);
        else rs->MoveFirst();
    }
    dblCountMax = 0;
    dblRateMax = 0;
    for (size_t i = 1; i <= 19; ++i) {
        data[i][2] = vb::Variant(eligible[i]);
        data[i][3] = vb::Variant(served[i]);
        data[i][4] = vb::Variant(pd[i]);
        dblCountMax = std::max({dblCountMax, eligible[i], served[i], pd[i]});
    }
    for (size_t i = 3; i <= 19; ++i) {
        // Testing this period's own count also keeps the three-period divisor above nought. A
        // period with no eligible cows keeps rates of 0, even when the two before it had some.
        if (eligible[i] >= 1) {
            const double e = eligible[i - 2] + eligible[i - 1] + eligible[i];
            const double s = served[i - 2] + served[i - 1] + served[i];
            const double p = pd[i - 2] + pd[i - 1] + pd[i];
            // The rate comes from the summed counts, not from an average of three rates: 2, 3 and
            // 4 served out of 4, 5 and 6 eligible is 9 / 15, so 60. Formatting and reading back
            // rounds it to a whole per cent.
            data[i][5] = vb::Variant(vb::Format(vb::Variant(s / e * 100.0), QStringLiteral("###0")).toDouble());
            data[i][6] = vb::Variant(vb::Format(vb::Variant(p / e * 100.0), QStringLiteral("###0")).toDouble());
        }
        // The first two rows lack two earlier periods, so they take row 3's rates and the lines
        // start level. Row 3 must be worked out first, and the maximum below need not look at rows
        // 1 and 2.
        if (i == 3) {
            for (size_t k : {size_t(1), size_t(2)}) {
                data[k][5] = data[3][5];
                data[k][6] = data[3][6];
            }
        }
        dblRateMax = std::max({dblRateMax, num(data[i][5]), num(data[i][6])});
    }
    return data;
}

void DrawRollingFertilityChart(vb::Date dtmReportDate, const std::shared_ptr<jet::ado::Recordset>& rsFertility,
                               chart::MSChart& c, bool bWideScaling, bool bLimitedSpace)
{
    double countMax = 0, rateMax = 0;
    Report_Functions::ChartArray data = RollingFertilityData(dtmReportDate, rsFertility, bLimitedSpace, countMax, rateMax);
    // This branch must come before the rates are multiplied for drawing, so that the data set
    // receives true percentages. The chart is left untouched.
    if (xavora::g_blnBenchmarkRun) {
        for (int i = 1; i <= 19; ++i) {
            const auto& row = data[size_t(i)];
            // Each series has its own block of field numbers, in a different order from the cells:
            // served rate 1 to 19, PD+ rate 31 to 49, eligible 61 to 79, served 91 to 109, PD+ 121
            // to 139.
            AddBenchmarkFigure(QStringLiteral("FE"), i, row[5]);
            AddBenchmarkFigure(QStringLiteral("FE"), 30 + i, row[6]);
            AddBenchmarkFigure(QStringLiteral("FE"), 60 + i, row[2]);
            AddBenchmarkFigure(QStringLiteral("FE"), 90 + i, row[3]);
            AddBenchmarkFigure(QStringLiteral("FE"), 120 + i, row[4]);
        }
        return;
    }
    const AxisScale counts = ScaleAxis(countMax, bWideScaling);
    // Every rate over 100 is scaled as one of 101 to 200.
    const AxisScale rates = rateMax > 100 ? ScaleAxis(std::max(rateMax, 101.0), false) : ScaleAxis(rateMax, bWideScaling);
    // The rate lines are plotted against the count axis, so they are stretched to agree with the %
    // axis on the right. With tops of 40 cows and 80 %, the factor is 0.5 and a rate of 60 is
    // drawn at height 30, level with 60 on the right.
    const double factor = static_cast<double>(counts.top) / static_cast<double>(rates.top);
    for (int i = 1; i <= 19; ++i)
        for (int k : {5, 6}) data[size_t(i)][size_t(k)] = vb::Variant(num(data[size_t(i)][size_t(k)]) * factor);

    Report_Functions::ChartSetUp s;
    // Taken after the scaling above, since the chart needs the multiplied rates. The axis tops set
    // below must be the same two that gave the factor.
    s.ChartData = data;
    s.ChartType = chart::VtChChartType2dCombination;
    s.XAxisTitle = bLimitedSpace ? QString() : QStringLiteral("3-week periods ending");
    s.YAxisTitle = QStringLiteral("No.Cows");
    s.ShowLegend = Report_Functions::vbTrue;
    s.LegendLocation = bLimitedSpace ? 4 : 2;
    s.LegendText1 = QStringLiteral("No. Eligible");
    s.LegendText2 = QStringLiteral("No. Served");
    s.LegendText3 = QStringLiteral("No. PD+");
    s.LegendText4 = QStringLiteral("% Rolling Served");
    s.LegendText5 = QStringLiteral("% Rolling PD+");
    s.ValueScaleAuto = 0;
    s.ValueScaleMin = 0;
    s.ValueScaleMax = static_cast<double>(counts.top);
    s.ValueScaleMinor = 0;
    s.ValueScaleMajor = static_cast<int>(counts.divisions);
    s.YAxisOrientation = 2;
    s.XAxisOrientation = 0;
    s.ShowY2Axis = Report_Functions::vbTrue;
    s.Y2AxisTitle = QStringLiteral("%");
    s.ValueScaleAutoY2 = 0;
    s.ValueScaleMinY2 = 0;
    s.ValueScaleMaxY2 = static_cast<double>(rates.top);
    s.ValueScaleMinorY2 = 0;
    s.ValueScaleMajorY2 = static_cast<int>(rates.divisions);
    s.Y2AxisOrientation = 1;
    Report_Functions::SetUpChart(c, s);
    const struct {
        int r, g, b, order;
    } bars[3] = {{244, 219, 142, 3}, {0, 0, 255, 4}, {0, 255, 0, 5}};
    // Series 1 to 3 are the counts in cells 2 to 4, and series 4 and 5 the rates in cells 5 and 6.
    // Each rate line has the colour of its count's bars: blue for served, green for PD+.
    for (int k = 0; k < 3; ++k) {
        auto& series = c.Plot().SeriesCollection(k + 1);
        series.SeriesType(chart::VtChSeriesType2dBar);
        series.DataPoints(-1).Brush().FillColor().Set(bars[k].r, bars[k].g, bars[k].b);
        series.Position().Order(bars[k].order);
    }
    const struct {
        int r, g, b, order;
    } lines[2] = {{0, 0, 255, 1}, {0, 255, 0, 2}};
    for (int k = 0; k < 2; ++k) {
        auto& series = c.Plot().SeriesCollection(k + 4);
        series.SeriesType(chart::VtChSeriesType2dLine);
        series.Pen().VtColor().Set(lines[k].r, lines[k].g, lines[k].b);
        series.Position().Order(lines[k].order);
    }
    c.Enabled(true);
}

// Each table row is a month, from row 1, with litres in cell 1 and the divisors for the actual and
// weighted yields in cells 2 and 3. Chart row i covers months i to i + 2, so 24 full rows need 26
// months.
Report_Functions::ChartArray YieldPerCowData(const std::vector<std::vector<double>>& t, vb::Date dtmStart)
{
    Report_Functions::ChartArray data(25, std::vector<vb::Variant>(5, vb::Variant(0.0)));
    // An empty table gives -1 here, which the bounds test in cell and the skip in the loop both
    // handle.
    const long months = static_cast<long>(t.size()) - 1;
    auto cell = [&t, months](long m, int k) {
        // A missing month or a short row reads as 0, so a window running past the end of the table
        // sums just the months it has.
        if (m < 1 || m > months || t[size_t(m)].size() <= size_t(k)) return 0.0;
        return t[size_t(m)][size_t(k)];
    };
    auto fmt = [](double v) { return vb::Variant(vb::Format(vb::Variant(v), QStringLiteral("###0.0")).toDouble()); };
    for (long i = 1; i <= 24; ++i) {
        auto& row = data[size_t(i)];
        if (dtmStart.serial == 0) {
            row[1] = vb::Variant(QStringLiteral("????"));
            continue;
        }
        // The label names the last month of the window: with a January start, row 1 covers January
        // to March and reads March.
        row[1] = vb::Variant(vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), double(i + 1), dtmStart)),
                                        QStringLiteral("MMM-YY")));
        if (months < i) continue;
        double L = 0, C = 0, W = 0;
        for (long m = i; m <= i + 2; ++m) {
            L += cell(m, 1);
            C += cell(m, 2);
            W += cell(m, 3);
        }
        // Litres and divisors are summed before dividing, so bigger months weigh more: 3000, 1000
        // and 2000 litres over 100, 50 and 90 give 6000 / 240 = 25.0. A divisor of nought gives 0.
        row[2] = fmt(W > 0 ? L / W : 0.0);
        row[3] = fmt(C > 0 ? L / C : 0.0);
        // The single month's figure uses the window's last month, the one the label names.
        const double cowDays = cell(i + 2, 2);
        row[4] = fmt(cowDays > 0 ? cell(i + 2, 1) / cowDays : 0.0);
    }
    return data;
}

void DrawYieldPerCowChart(chart::MSChart& c, const std::vector<std::vector<double>>& table, vb::Date dtmStart)
{
    Report_Functions::ChartArray data = YieldPerCowData(table, dtmStart);
    if (xavora::g_blnBenchmarkRun) {
        for (int i = 1; i <= 24; ++i) {
            // The three series take fields 121 to 144, 151 to 174 and 191 to 214, which do not
            // overlap.
            AddBenchmarkFigure(QStringLiteral("PP"), i + 120, data[size_t(i)][2]);
            AddBenchmarkFigure(QStringLiteral("PP"), i + 150, data[size_t(i)][3]);
            AddBenchmarkFigure(QStringLiteral("PP"), i + 190, data[size_t(i)][4]);
        }
        return;
    }
    Report_Functions::ChartSetUp s;
    s.ChartData = data;
    s.ChartType = chart::VtChChartType2dCombination;
    s.YAxisTitle = QStringLiteral("Litres");
    s.ShowLegend = Report_Functions::vbTrue;
    s.LegendLocation = chart::VtChLocationTypeTopRight;
    // The 3 in these legends is separate from the window in YieldPerCowData, so the two must be
    // changed together.
    s.LegendText1 = QStringLiteral("Rolling ") + QString::number(3) + QStringLiteral(" Month 'Weighted' Yield/Cow/Day");
    s.LegendText2 = QStringLiteral("Rolling ") + QString::number(3) + QStringLiteral(" Month Actual Yield/Cow/Day");
    s.LegendText3 = QStringLiteral("Actual Litres Cow/Day");
    s.ValueScaleAuto = Report_Functions::vbTrue;
    s.ValueScaleMin = 0;
    s.ValueScaleMax = 10;
    s.ValueScaleMinor = 0;
    s.ValueScaleMajor = 1;
    s.XAxisOrientation = 0;
    s.YAxisOrientation = 2;
    s.ShowY2Axis = 0;
    Report_Functions::SetUpChart(c, s);
    auto& weighted = c.Plot().SeriesCollection(1);
    weighted.SeriesType(chart::VtChSeriesType2dLine);
    weighted.Pen().VtColor().Set(255, 0, 0);
    auto& actual = c.Plot().SeriesCollection(2);
    actual.SeriesType(chart::VtChSeriesType2dBar);
    actual.DataPoints(-1).Brush().FillColor().Set(255, 255, 0);
    auto& month = c.Plot().SeriesCollection(3);
    month.SeriesType(chart::VtChSeriesType2dBar);
    month.DataPoints(-1).Brush().FillColor().Set(255, 128, 128);
    c.Enabled(false);
}

} // namespace Xav_Functions_Vorlen
