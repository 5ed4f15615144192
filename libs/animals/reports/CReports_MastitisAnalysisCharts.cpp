// The charts of the herd mastitis analysis: monthly cases by origin, the
// rolling twelve-month severity and origin bars side by side, and the origin
// rates with the cows at risk.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/animals/reports/CReports_Mastitis.h"

#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"

#include <cmath>

using reportcharts::control;
using namespace mastitis;

namespace {

// Draws the mastitis charts on graReport, and for the rolling tab on graReport1 as well. Each
// method copies its array into chart data, sets the defaults in m_dicChartSettings, adds its own
// entries and calls chGenGraph. Colours, series types and stacking are set on the chart control
// after that call, since they apply to the series it has drawn. The settings dictionary is shared,
// so the defaults must be set before each chart and not after its entries. Each method ends by
// hiding the grid.
struct Rgb {
    int r, g, b;
};

// A copy of rows 1..rows, columns 1..cols of an array as chart data; columns
// from 2 on as numbers when asked.
reportcharts::ChartArray chartCopy(const vb::Variant& D, int rows, int cols, bool numbers)
{
    reportcharts::ChartArray data(rows, cols);
    for (int r = 1; r <= rows; ++r) {
        // Column 1 holds the labels and stays text even when numbers are asked for. In the other
        // columns a blank then becomes 0, so the chart and the sums over the copy meet numbers
        // only.
        data.at(r, 1) = vb::Variant(cellText(D, r, 1));
        for (int c = 2; c <= cols; ++c)
            data.at(r, c) = numbers ? vb::Variant(cellNumber(D, r, c)) : reportcharts::cellOf(D, r, c);
    }
    return data;
}

// Series count from 1. A number outside the chart is passed over, so callers can run through their
// whole colour list even if the chart holds fewer series. Index -1 means all points of the series.
void fillSeries(chart::MSChart* chart, int series, const Rgb& c)
{
    auto& all = chart->Plot().SeriesCollection();
    if (series < 1 || series > all.Count()) return;
    all.Item(series).DataPoints(-1).Brush().FillColor().Set(c.r, c.g, c.b);
}

// The caller chooses the label place, and it is applied to every series of the chart. Both callers
// pass the value for NONE.
void noLabels(chart::MSChart* chart, int location)
{
    auto& all = chart->Plot().SeriesCollection();
    for (int s = 1; s <= all.Count(); ++s) all.Item(s).DataPoints(-1).DataPointLabel().LocationType(location);
}

} // namespace

// ---- Monthly cases by origin ("CMAQ", "CMAC") ----------------------------------------------------

void CReports::FormatMastitisMonthly(const QString& strTab, const vb::Variant& D)
{
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    // The two tabs differ in their array and in one word of the axis title; the layout and colours
    // are the same.
    const bool quarters = strTab == QLatin1String("CMAQ");
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    // Eighteen months, with the label in column 1 and the four origins in columns 2 to 5. The
    // legend texts and kOrigins follow that column order, so a change to one has to be made in all
    // three.
    s.SetItem(QStringLiteral("CHARTDATA"), chartCopy(D, 18, 5, true).toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DBAR")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("Number of ") +
                                                     (quarters ? QStringLiteral("Quarter") : QStringLiteral("Cow")) +
                                                     QStringLiteral(" Cases"));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("Dry Period Origin (1st)"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("Dry Period Origin (Recurrent)"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), QStringLiteral("Lactation Period Origin (1st)"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT4"), QStringLiteral("Lactation Period Origin (Recurrent)"));
    s.SetItem(QStringLiteral("CHARTYAXISORIENTATION"), chEnum(ChartEnum::AxisOrientation, QStringLiteral("UP")));
    s.SetItem(QStringLiteral("CHARTLEGENDLOCATION"), chEnum(ChartEnum::LegendLocation, QStringLiteral("TOP")));
    chGenGraph();

    static const Rgb kOrigins[] = {{0, 102, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}};
    for (int series = 1; series <= 4; ++series) fillSeries(chart, series, kOrigins[series - 1]);
    // Stacked, the four origins of a month add up in one bar: 2, 1, 3 and 0 cases reach a height
    // of 6.
    chart->Stacking(true);
    noLabels(chart, chEnum(ChartEnum::LabelLocation, QStringLiteral("NONE")));
    chart->Enabled(true);
    chart->Visible(true);
    m_msgReport->Visible(false);
}

// ---- Rolling twelve months by severity and by origin ("MAS") --------------------------------------

void CReports::FormatMastitisRolling(const vb::Variant& D2, const vb::Variant& D7)
{
    auto* first = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    auto* second = control<chart::MSChart>(frmWorking, QStringLiteral("graReport1"));
    auto* holder = control<forms::Frame>(frmWorking, QStringLiteral("fraRptGridHolder"));
    if (m_helper) m_helper->Helper_SetResizerControlProperties();

    // Fills in one of the two charts but doesn't set the defaults, so SetDefaultChartSettings must
    // run before each call. The legend texts are numbered from 1 in the order given, which must be
    // the order of the data columns from 2 on.
    auto settings = [&](const vb::Variant& D, int cols, const char* title, const char* axis,
                        std::initializer_list<const char*> legends) {
        auto& s = *m_dicChartSettings;
        // Seven rows, because eighteen months hold seven periods of twelve (18 - 12 + 1). The
        // drill-down turns points 1 to 7 back into the same periods.
        s.SetItem(QStringLiteral("CHARTDATA"), chartCopy(D, 7, cols, true).toVariant());
        s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DBAR")));
        s.SetItem(QStringLiteral("CHARTTITLE"), QString::fromLatin1(title));
        s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QString::fromLatin1(axis));
        s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
        int n = 0;
        for (const char* text : legends)
            s.SetItem(QStringLiteral("CHARTLEGENDTEXT%1").arg(++n), QString::fromLatin1(text));
        s.SetItem(QStringLiteral("CHARTLEGENDLOCATION"), chEnum(ChartEnum::LegendLocation, QStringLiteral("TOP")));
        s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    };
    // Half the holder less 180 for each chart. A holder of 12000 gives 5820, so two charts and the
    // gap of 120 take 11760 and leave 240 free.
    const double width = holder->Width() / 2 - 120 - 60;

    SetDefaultChartSettings();
    settings(D2, 6, "Rolling 12-Month Severity Analysis (Qtr Case)", "No. Qtr Cases",
             {"Mild", "Moderate", "Severe", "Toxic", "Unknown"});
    chGenGraph();
    first->Width(width);
    static const Rgb kSeverities[] = {{0, 255, 0}, {255, 255, 0}, {255, 153, 0}, {255, 0, 0}, {221, 221, 221}};
    for (int series = 1; series <= 5; ++series) fillSeries(first, series, kSeverities[series - 1]);
    first->Stacking(true);
    first->Enabled(true);
    first->Visible(true);

    // The dictionary still holds the entries of the severity chart, among them a fifth legend
    // text, and this chart has four series. The defaults are therefore set again before its own
    // entries.
    SetDefaultChartSettings();
    // Names the control to draw on and has to follow the defaults. The first chart gives no such
    // entry.
    m_dicChartSettings->SetItem(QStringLiteral("CHART"), QStringLiteral("graReport1"));
    settings(D7, 5, "Rolling 12-Month Origin Analysis (Cow Case)", "No. Cow Cases",
             {"DP Origin (1st)", "DP Origin (Rec)", "Lct Origin (1st)", "Lct Origin (Rec)"});
    chGenGraph();
    second->Width(width);
    // Uses the left edge and the width of the first chart, which must both be final by now.
    second->Left(first->Left() + first->Width() + 120);
    static const Rgb kOrigins[] = {{0, 102, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}};
    for (int series = 1; series <= 4; ++series) fillSeries(second, series, kOrigins[series - 1]);
    second->Stacking(true);
    second->Enabled(true);
    second->Visible(true);
    m_msgReport->Visible(false);
}

// ---- Origin rates with the cows at risk ("DOCM", "LOCM", "OOCM") ---------------------------------

void CReports::FormatMastitisRates(const QString& strTab, const vb::Variant& D)
{
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    const bool dry = strTab == QLatin1String("DOCM");
    const bool lact = strTab == QLatin1String("LOCM");
    const int n = 18;
    // Works on a copy because the risk column is rescaled further down. Column 2 is the rate, 3
    // the cows at risk and 4 the MAR line.
    reportcharts::ChartArray data = chartCopy(D, n, 4, true);
    // Reads the copy and not D, so after the rescaling it would return scaled risks. The means and
    // maxima have to be taken before that.
    auto value = [&](int r, int c) { return vb::CDbl(data.at(r, c)); };

    // Indexed by data column, so elements 0 and 1 are not used. Blank months count as 0 and are
    // still part of the division by 18.
    double mean[5] = {};
    for (int c : {2, 3, 4}) {
        for (int r = 1; r <= n; ++r) mean[c] += value(r, c);
        mean[c] /= n;
    }
    const float spike = static_cast<float>(m_cnstOZRISpikeLevel);
    float riskMax = 0, rateMax = 0;
    // A value above the maximum raises it, unless it is a spike: then the
    // maximum grows by a tenth only.
    auto follow = [&](float& max, double v, double columnMean) {
        const float f = static_cast<float>(v);
        if (f <= max) return;
        if (f < spike * columnMean) max = f;
        else max += max / 10;
    };
    for (int r = 1; r <= n; ++r) {
        follow(riskMax, value(r, 3), mean[3]);
        follow(rateMax, value(r, 2), mean[2]);
        // The MAR figures help to set the rate scale on the DOCM tab alone; on the other two the
        // scale follows column 2.
        if (dry) follow(rateMax, value(r, 4), mean[4]);
    }
    if (!dry) {
        if (riskMax == 0) riskMax = 1;
        if (rateMax == 0) rateMax = 1;
    }
    auto roundUp = [](float v) {
        // Rounds up to a whole number: 4.2 becomes 5, and 4 stays 4.
        return static_cast<std::int32_t>(v != std::floor(v) ? std::floor(v) + 1 : v);
    };
    std::int32_t rateTop = roundUp(rateMax), rateDivisions = 0, riskTop = roundUp(riskMax), riskDivisions = 0;
    SetGraphScale(rateTop, rateDivisions, riskTop, riskDivisions);
    // The risk bars are plotted against the rate axis, so they are shrunk or stretched to fit it.
    // With a rate top of 10 and a risk top of 200, 150 cows become 7.5, level with 150 on the
    // second axis. A risk top of 0 would divide by zero and is skipped.
    if (riskTop != 0)
        for (int r = 1; r <= n; ++r) data.at(r, 3) = value(r, 3) * (double(rateTop) / double(riskTop));

    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("CM Rate"));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    s.SetItem(QStringLiteral("CHARTLEGENDLOCATION"), chEnum(ChartEnum::LegendLocation, QStringLiteral("TOP")));
    // Both axes use the tops worked out above. If either scaled itself, the rescaled bars would no
    // longer agree with the figures on the second axis.
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), rateTop);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), rateDivisions);
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTOY2"), false);
    s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    s.SetItem(QStringLiteral("CHARTY2AXISTITLE"), QStringLiteral("Cows @ Risk"));
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAXY2"), riskTop);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJORY2"), riskDivisions);
    if (dry) {
        s.SetItem(QStringLiteral("CHARTTITLE"), QStringLiteral("Dry Period Origin CM Rates"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("Dry Period Rate"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("Dry Period Risk"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), QStringLiteral("Dry Rate MAR"));
    } else {
        const QString word = lact ? QStringLiteral("Lact.") : QStringLiteral("Overall");
        s.SetItem(QStringLiteral("CHARTTITLE"),
                  (lact ? QStringLiteral("Lactation Origin") : QStringLiteral("Overall")) + QStringLiteral(" CM Rates"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), word + QStringLiteral(" Rate"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), word + QStringLiteral(" Risk"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), word + QStringLiteral(" MAR"));
    }
    chGenGraph();

    const std::int32_t line = chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"));
    const std::int32_t bar = chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"));
    // The tab picks the colours: blue shades for dry, green for lactation, red for overall. The
    // risk bars take a paler shade than the rate line.
    const Rgb rate = dry ? Rgb{0, 102, 255} : lact ? Rgb{0, 255, 0} : Rgb{128, 0, 0};
    const Rgb risk = dry ? Rgb{145, 190, 255} : lact ? Rgb{145, 255, 145} : Rgb{255, 157, 157};
    const Rgb mar = dry || lact ? Rgb{255, 128, 0} : Rgb{0, 0, 0};
    auto& all = chart->Plot().SeriesCollection();
    // Each series is checked for before it is touched, as the chart may hold fewer than three. The
    // combination chart needs a type for each one: rate and MAR are lines and take their colour
    // from the pen, the risk is a bar and takes it from the fill.
    if (all.Count() >= 1) {
        all.Item(1).SeriesType(line);
        all.Item(1).Position().Order(1);
        all.Item(1).Pen().VtColor().Set(rate.r, rate.g, rate.b);
    }
    if (all.Count() >= 2) {
        all.Item(2).SeriesType(bar);
        all.Item(2).Position().Order(3);
        all.Item(2).DataPoints(-1).Brush().FillColor().Set(risk.r, risk.g, risk.b);
    }
    if (all.Count() >= 3) {
        all.Item(3).SeriesType(line);
        all.Item(3).Position().Order(2);
        all.Item(3).Pen().VtColor().Set(mar.r, mar.g, mar.b);
    }
    noLabels(chart, chEnum(ChartEnum::LabelLocation, QStringLiteral("NONE")));
    chart->Enabled(true);
    chart->Visible(true);
    m_msgReport->Visible(false);
}
