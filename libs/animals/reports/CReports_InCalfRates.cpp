// The conception analysis's 100, 200 and 300-day in-calf (or empty) rates:
// 24 months, by herd at each month's end or by calving month, with the target
// line, the cows behind each month, and the lactations behind each bar kept
// for the drill-down.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>

using reportcharts::control;
using reportcharts::dayNumber;

// Each lactation is tested against 24 months and counted in those where it qualifies; the counts
// then give the rates, the axis tops and the scaled cow bars. The caller's dictionary is replaced
// by a new one keyed 1 to 24, matching the chart rows.
void CReports::FormatConceptionInCalfRates(vb::DictionaryPtr& dicReportData1, const QString& sInCalfRate,
                                           const QString& sHerdOrMonth)
{
    forms::Form* form = frmWorking;
    auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
    // Any value other than "1" or "2" gives 300 days.
    const long days = sInCalfRate == QLatin1String("1") ? 100 : (sInCalfRate == QLatin1String("2") ? 200 : 300);
    const bool byCalvingMonth = sHerdOrMonth.trimmed() == QLatin1String("C");
    const QString toggle = control<forms::CommandButton>(form, QStringLiteral("cmdPMBToggle"))
                               ->Caption()
                               .remove(QLatin1Char('&'))
                               .toUpper();
    // The caption names the view the button would switch to, so "&Empty", read as "EMPTY", means
    // that the in-calf rate is the one on show.
    const bool inCalfMode = toggle == QLatin1String("EMPTY");
    // Target and lowest axis top by day limit and mode.
    double target = 0, axisMin = 0;
    // The two modes mirror each other, so their targets add up to 100, as 35 and 65 do. The lowest
    // axis top is 5 above the target, which leaves room over the target line when the rates are
    // low.
    switch (days) {
    case 100: target = inCalfMode ? 35 : 65; axisMin = inCalfMode ? 40 : 70; break;
    case 200: target = inCalfMode ? 85 : 15; axisMin = inCalfMode ? 90 : 20; break;
    default: target = inCalfMode ? 90 : 10; axisMin = inCalfMode ? 95 : 15; break;
    }
    reportcharts::ChartArray data(24, 4);
    // The months: herd summary ends with the month before the working date's,
    // calving months with the month before the last whole one that had time
    // to reach the day limit.
    const vb::Date today = vb::DateOnly(ulvanimals::g->g_dtmToday);
    vb::Date ref = today;
    if (byCalvingMonth) {
        // The 100-day limit goes back 150 days and the 300-day limit 350; the day of the month is
        // tested on that earlier date, not on the working date.
        ref = today - double(days + 50);
        if (vb::Day(ref) <= ulvanimals::pf->cnstLastMonthFullFromDay) ref = vb::DateAdd(QStringLiteral("m"), -1, ref);
    }
    // The window ends before the month of ref: a ref in March makes month 1 the March two years
    // earlier and month 24 February.
    const vb::Date first = vb::DateAdd(QStringLiteral("m"), -24, vb::DateSerial(vb::Year(ref), vb::Month(ref), 1));
    // Slot 0 is unused, so that one index serves the months, the chart rows and the dictionary
    // keys.
    std::array<long, 25> monthFirst{}, monthLast{};
    std::array<long, 25> inCalf{}, cows{};
    for (int i = 1; i <= 24; ++i) {
        const vb::Date f = vb::DateAdd(QStringLiteral("m"), i - 1, first);
        const vb::Date e = vb::DateAdd(QStringLiteral("m"), 1, f) - 1.0;
        monthFirst[static_cast<size_t>(i)] = dayNumber(vb::Variant(f));
        monthLast[static_cast<size_t>(i)] = dayNumber(vb::Variant(e));
        data.at(i, 1) = vb::Format(vb::Variant(e), QStringLiteral("MMM-YY"));
        data.at(i, 2) = target;
        data.at(i, 3) = 0.0;
        data.at(i, 4) = 0.0;
    }
    dicReportData1 = std::make_shared<vb::Dictionary>();
    // Per month: the bookmarks of its lactations and whether each counted in calf.
    std::array<std::vector<std::pair<vb::Variant, bool>>, 25> behind;
    // Without records the counts stay 0 and the chart is still drawn, with its target line.
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData1)) {
        auto& rs = *m_rsADORptData1;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const long calved = dayNumber(rs.Fields("CalvedDateLong").Value());
            const long lactEnd = dayNumber(rs.Fields("LactationEndLong").Value());
            const long onFarm = dayNumber(rs.Fields("OnFarmLong").Value());
            const long offFarm = dayNumber(rs.Fields("OffFarmLong").Value());
            const long pregnant = dayNumber(rs.Fields("PregnantLong").Value());
            for (size_t i = 1; i <= 24; ++i) {
                // Month bounds only rise, so a lactation that ended before this month can match no
                // later one and the search stops. An end of 0 counts as no end.
                if (lactEnd > 0 && lactEnd < monthFirst[i]) break;
                // A cow must still be there on the last day: one that left on the 20th drops out
                // from that month on.
                if (offFarm > 0 && offFarm < monthLast[i]) break;
                // This moves on instead of stopping, because a cow that arrived during the month
                // may qualify in later ones.
                if (onFarm > monthFirst[i]) continue;
                bool counts = false;
                if (!byCalvingMonth) {
                    // At the 100-day limit, a cow calved 99 days before the month's end is left
                    // out and one calved 100 days before is in. The same lactation can count in
                    // several months.
                    if (!(calved <= monthLast[i] && monthLast[i] - calved >= days)) continue;
                    // The calving day is day 1, so at 100 days a pregnancy 99 days after calving
                    // counts and one 100 days after does not. It must also have begun by the
                    // month's end.
                    counts = pregnant > 0 && pregnant <= monthLast[i] && pregnant - calved + 1 <= days;
                } else {
                    // Here a lactation belongs only to the month it calved in, and its pregnancy
                    // may fall after that month.
                    if (calved < monthFirst[i] || calved > monthLast[i]) continue;
                    counts = pregnant > 0 && pregnant - calved + 1 <= days;
                }
                // The bookmarks point into m_rsADORptData1, so the drill-down needs that same
                // recordset still open.
                behind[i].emplace_back(rs.Bookmark(), counts);
                if (counts) ++inCalf[i];
                ++cows[i];
            }
        }
    }
    double m = axisMin, m2 = 0;
    for (int i = 1; i <= 24; ++i) {
        const auto& list = behind[static_cast<size_t>(i)];
        if (!list.empty()) {
            // Row 1 the bookmarks, row 2 "Y" or "N".
            vb::VariantArray marks, flags;
            for (const auto& [mark, counted] : list) {
                marks.push_back(mark);
                flags.emplace_back(counted ? QStringLiteral("Y") : QStringLiteral("N"));
            }
            // Months without lactations get no entry, so a reader must expect missing keys.
            dicReportData1->SetItem(vb::Variant(static_cast<std::int32_t>(i)),
                                    vb::Variant(vb::VariantArray{vb::Variant(marks), vb::Variant(flags)}));
        }
        const long c = cows[static_cast<size_t>(i)];
        if (c > 0) {
            const long in = inCalf[static_cast<size_t>(i)];
            // With 40 cows, 26 of them counted, the in-calf rate is 65 and the empty rate 35.
            // Months without cows skip the division and keep a rate of 0.
            const double rate = 100.0 * double(inCalfMode ? in : c - in) / double(c);
            data.at(i, 3) = vb::Format(vb::Variant(rate), QStringLiteral("###0.00000000"));
            m = std::max(m, rate);
            m2 = std::max(m2, double(c));
        }
        data.at(i, 4) = double(c);
    }
    long divisions = 0, divisions2 = 0;
    RoundConceptionAxis(m, divisions);
    RoundCowAxis(m2, divisions2);
    // Cow counts are plotted on the rate's scale, so both tops must be settled first. With tops of
    // 80 and 200, 50 cows are drawn at 20, level with 50 on the second axis.
    for (int i = 1; i <= 24; ++i) data.at(i, 4) = vb::CDbl(data.at(i, 4)) * m / m2;

    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"),
              byCalvingMonth ? QStringLiteral("Calved Month") : QStringLiteral("At Month Ending"));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"),
              (inCalfMode ? QStringLiteral("In Calf") : QStringLiteral("Empty")) + QStringLiteral(" Rate"));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("MAR"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QString::number(days) + QStringLiteral("d Rate"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), QStringLiteral("No. Cows"));
    // Automatic scaling is off on both axes because the cow bars match the second axis only while
    // the tops are exactly m and m2.
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), m);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), static_cast<std::int32_t>(divisions));
    s.SetItem(QStringLiteral("CHARTYAXISORIENTATION"), chEnum(ChartEnum::AxisOrientation, QStringLiteral("UP")));
    s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    s.SetItem(QStringLiteral("CHARTY2AXISTITLE"), QStringLiteral("Cows"));
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTOY2"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAXY2"), m2);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJORY2"), static_cast<std::int32_t>(divisions2));
    chGenGraph();
    auto& series = chart->Plot().SeriesCollection();
    series.Item(1).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"))));
    series.Item(1).Pen().VtColor().Set(255, 0, 0);
    series.Item(2).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"))));
    // Index -1 addresses all points of the series at once.
    series.Item(2).DataPoints(-1).Brush().FillColor().Set(0, 255, 0);
    series.Item(3).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"))));
    series.Item(3).DataPoints(-1).Brush().FillColor().Set(0, 0, 255);
    chart->Visible(true);
    chart->Enabled(true);
    if (m_msgReport) m_msgReport->Visible(false);
}
