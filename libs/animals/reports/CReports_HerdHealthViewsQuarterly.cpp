// The herd health analysis by quarter ("QUARTERLY"): the 72 report months
// folded into calendar quarters or seasons, either in time order with a
// rolling three-quarter average or grouped so that the same quarter of each
// year stands side by side; every quarter row's label is handed back for the
// drill-down from a bar to its events.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/animals/reports/CReports_HerdHealthViews.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"

#include <cmath>

using reportcharts::control;
using namespace herdhealthviews;

namespace {

// The calendar's months, for the year of a month before another.
const QString kCalendarMonths = QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");

// The number (1 to 12) of a month label's month in an order of months.
int monthNumber(const QString& order, const QString& label)
{
    const int pos = order.indexOf(label.left(3).toUpper());
    return pos < 0 ? 1 : pos / 3 + 1;
}

// Rounded to two decimals, halves to the even number.
double round2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

// The two-digit year of the month n months before the month of a label.
QString yearBefore(const QString& label, int n)
{
    int year = label.right(2).toInt();
    if (monthNumber(kCalendarMonths, label) - n < 1) year = (year + 99) % 100;
    return QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'));
}

} // namespace

void CReports::FormatHerdHealthQuarterly(const vb::Variant& D, long lListOrder, float sngTarget,
                                         vb::DictionaryPtr& dicDrillDown)
{
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    const bool seasonal = lListOrder == 2 || lListOrder == 4;
    const bool grouped = lListOrder == 3 || lListOrder == 4;
    const bool target = sngTarget > 0;
    const QString order = seasonal ? ulvanimals::g->g_strSeasonalQuarter : ulvanimals::g->g_strCalendarQuarter;
    static const char* const kSeasons[] = {"Spr", "Sum", "Aut", "Win"};

    dicDrillDown = std::make_shared<vb::Dictionary>();
    // Where the oldest month stands: its quarter and its place in it.
    const int s = monthNumber(order, monthLabel(D, 71));
    const int q0 = (s + 2) / 3;
    const int p0 = (s + 2) % 3 + 1;
    int rows;
    if (!grouped) rows = p0 == 1 ? (q0 == 1 ? 29 : 30) : 31;
    else rows = p0 == 1 ? 27 : 28;
    const int cols = grouped ? (target ? 3 : 2) : (target ? 4 : 3);
    reportcharts::ChartArray data(rows, cols);
    auto spacer = [&](int row) {
        data.at(row, 1) = QStringLiteral(" ");
        data.at(row, 2) = std::int32_t(0);
        if (target) data.at(row, cols) = sngTarget;
    };
    if (grouped) {
        // One spacer between the blocks of two quarters; the quarter of the
        // oldest month has a seventh period when it starts in mid-quarter.
        int row = (p0 > 1 && q0 == 1) ? 8 : 7;
        for (int i = 1; row <= rows; ++i) {
            spacer(row);
            row += 7 + ((p0 > 1 && i == q0 - 1) ? 1 : 0);
        }
    }

    float sngMaxValue = 0;
    auto follow = [&](double v) {
        if (static_cast<float>(v) > sngMaxValue) sngMaxValue = static_cast<float>(v);
    };
    int q = q0, p = p0, c = 1, rowCounter = 0;
    double cases = 0, days = 0;
    double r0 = 0, r1 = 0, r2 = 0;
    QString year;
    for (long k = 71; k >= 0; --k) {
        if (p == 1 || k == 71) {
            r2 = r1;
            r1 = r0;
            r0 = 0;
            cases = 0;
            days = 0;
            ++rowCounter;
            year = (k == 71 && p > 1) ? yearBefore(monthLabel(D, k), p - 1) : monthLabel(D, k).right(2);
        }
        cases += monthValue(D, k, 2);
        days += monthValue(D, k, 3);
        if (p == 3 || k == 0) {
            const QString label = (seasonal ? QString::fromLatin1(kSeasons[q - 1]) : QStringLiteral("Q%1").arg(q)) +
                                  QStringLiteral("-") + year;
            const double rate = days < 1 ? 0.0 : round2(cases / (days / 365.0));
            r0 = rate;
            if (!grouped) {
                const int row = rowCounter;
                data.at(row, 1) = label;
                dicDrillDown->SetItem(vb::Variant(static_cast<std::int32_t>(row)), label.toUpper());
                data.at(row, 2) = rate;
                // A first quarter with only one or two of its months has no average.
                const double average = k >= 70 ? 0.0 : round2((r0 + r1 + r2) / 3.0);
                data.at(row, 3) = average;
                follow(rate);
                follow(average);
                if (target) data.at(row, 4) = sngTarget;
                if (q == 4 && k >= 1) {
                    ++rowCounter;
                    spacer(rowCounter);
                    data.at(rowCounter, 3) = data.at(row, 3);
                }
            } else {
                int row = (q - 1) * 7 + (6 - static_cast<int>(k / 12));
                if (p0 > 1 && ((c < 7 && q > q0) || (c == 7 && q >= q0))) ++row;
                data.at(row, 1) = label;
                dicDrillDown->SetItem(vb::Variant(static_cast<std::int32_t>(row)), label.toUpper());
                data.at(row, 2) = rate;
                follow(rate);
                if (target) data.at(row, 3) = sngTarget;
            }
            if (++q > 4) {
                q = 1;
                ++c;
            }
        }
        if (++p > 3) p = 1;
    }

    SetDefaultChartSettings();
    auto& st = *m_dicChartSettings;
    st.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    st.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    st.SetItem(QStringLiteral("CHARTXAXISTITLE"), QStringLiteral("Quarter"));
    st.SetItem(QStringLiteral("CHARTYAXISTITLE"), HerdHealthRateTitle());
    st.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    st.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("Rate"));
    const QString mar = target ? QStringLiteral("MAR") : QString();
    st.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), grouped ? mar : QStringLiteral("Rolling 3 Quarter"));
    st.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), grouped ? QString() : mar);
    SetHerdHealthScale(sngMaxValue, sngTarget, 2);
    chGenGraph();

    const int t = target ? 1 : 0;
    const std::int32_t bar = chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"));
    const std::int32_t line = chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"));
    if (!grouped) {
        styleSeries(chart, 2, 1 + t, line, false, 174, 174, 255);
        styleSeries(chart, 1, 2 + t, bar, true, 0, 0, 255);
        if (target) styleSeries(chart, 3, 1, line, false, 255, 0, 0);
    } else {
        styleSeries(chart, 1, 1 + t, bar, true, 0, 0, 255);
        if (target) styleSeries(chart, 2, 1, line, false, 255, 0, 0);
    }
    chart->Enabled(true);
}
