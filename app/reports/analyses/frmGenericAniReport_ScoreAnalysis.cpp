// The condition-score ("MBCS") and mobility-score ("HLMOB") analyses of the
// report screen: the monthly, quarterly and lactation analyses by lactation
// stage, the score trend and the score plot, and the list of the scores
// behind a chart bar.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"

#include "app/Globals.h"
#include "app/reports/analyses/HerdAnalysisRules.h"
#include "app/ui/API_Calls.h"
#include "app/ui/Resizer.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

using namespace analyses;
using namespace screenlists;
using HerdAnalysisRules::Axis;

namespace {

// What the charts need to know of a lactation stage: block is the first of its nine score columns
// in the month table, and the other three are the reference percentages for high scores, low
// scores and mobility scores.
struct Stage {
    int block;
    double high, low, mobility;
};
// Stage codes 1 to 5: dry, calving, early, mid, late lactation.
const Stage kStages[] = {{0, 0, 0, 0}, {56, 5, 10, 7}, {20, 7, 5, 4}, {29, 8, 4, 5}, {38, 6, 12, 8}, {47, 4, 15, 10}};

// A code outside 1 to 5 is treated as stage 2, the same default the callers pass to CurrentCode.
// Entry 0 of the table is therefore not returned.
const Stage& StageOf(int code) { return kStages[code >= 1 && code <= 5 ? code : 2]; }

// How the scores of the current report are grouped and named. high and low hold zero-based
// positions in a block of score columns, not the scores themselves, and the legends follow the
// same order.
struct Scale {
    bool condition = true;
    long min = 1, max = 5;
    std::vector<int> high, low;
    QStringList highLegends, lowLegends;
    QString highRef, lowRef, highGroup, lowGroup;
    double upperThreshold = 4, lowerThreshold = 2;
};

Scale ScaleOf(const frmGenericAniReport& f)
{
    Scale s;
    s.condition = f.m_Reports->m_strRpt == QLatin1String("MBCS");
    s.min = f.m_lngScaleMin;
    s.max = f.m_lngScaleMax;
    // Condition scores have a high and a low group. The positions are the same for both scales: 6,
    // 7 and 8 are 4, 4.5 and 5 in half steps from 1, or 7, 8 and 9 in whole steps.
    if (s.condition) {
        s.high = {6, 7, 8};
        s.low = {0, 1, 2};
        // A maximum above 5 marks the nine-point scale; otherwise scores run from 1 to 5 in
        // halves.
        const bool nine = s.max > 5;
        s.highRef = nine ? QStringLiteral("MAR (>6)") : QStringLiteral("MAR (>3.5)");
        s.lowRef = nine ? QStringLiteral("MAR (<4)") : QStringLiteral("MAR (<2.5)");
        s.highLegends = nine ? QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}
                             : QStringList{QStringLiteral("4"), QStringLiteral("4.5"), QStringLiteral("5")};
        s.lowLegends = nine ? QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}
                            : QStringList{QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};
        s.highGroup = nine ? QStringLiteral("(7's, 8's & 9's)") : QStringLiteral("(4's, 4.5's & 5's)");
        s.lowGroup = nine ? QStringLiteral("(1's, 2's & 3's)") : QStringLiteral("(1's, 1.5's & 2's)");
        // The scores at which the drill-down list takes a record into the high or low group; they
        // match the inner edge of the legends.
        s.upperThreshold = nine ? 7 : 4;
        s.lowerThreshold = nine ? 3 : 2;
    } else {
        // Mobility scales start at 0 or at 1. The positions 2 and 3 are scores 2 and 3 when
        // counted from 0, and 3 and 4 are scores 4 and 5 when counted from 1. The low group stays
        // empty, as mobility has one chart.
        const bool fromZero = s.min == 0;
        s.high = fromZero ? std::vector<int>{2, 3} : std::vector<int>{3, 4};
        s.highRef = QStringLiteral("MAR (>1)");
        s.highLegends = fromZero ? QStringList{QStringLiteral("2"), QStringLiteral("3")}
                                 : QStringList{QStringLiteral("4"), QStringLiteral("5")};
        s.highGroup = QStringLiteral("(2's & 3's)");
        s.upperThreshold = s.lowerThreshold = fromZero ? 2 : 4;
    }
    return s;
}

// The reference percentage drawn as a line. Mobility has a single figure per stage, so lower makes
// no difference there.
double Reference(const Scale& s, int stage, bool lower)
{
    const Stage& st = StageOf(stage);
    if (!s.condition) return st.mobility;
    return lower ? st.low : st.high;
}

// The code of the record a choice list stands on, or the fallback when there is no list or it is
// before the first or past the last record.
long CurrentCode(const std::shared_ptr<jet::ado::Recordset>& rs, long fallback)
{
    if (!rs || rs->EOF_() || rs->BOF_()) return fallback;
    return vb::CLng(vb::NzDbl(rs->Fields(QStringLiteral("Code")).Value()));
}

// Reads the month table with rows and columns counted from 1. A position outside the table gives
// 0, so a chart reaching past the loaded months shows empty values instead of failing.
double Cell(const frmGenericAniReport& f, int row, int col)
{
    if (row < 1 || row >= static_cast<int>(f.m_arrMonthTable.size())) return 0;
    const auto& r = f.m_arrMonthTable[size_t(row)];
    // Rows are checked one by one, as they need not be equally long.
    return col >= 1 && col < static_cast<int>(r.size()) ? r[size_t(col)] : 0;
}

// Column 1 holds the month as a date number; a month without one gets an empty label.
QString MonthLabel(const frmGenericAniReport& f, int row)
{
    const double serial = Cell(f, row, 1);
    return serial > 0 ? vb::Format(vb::Variant(vb::Date(serial)), QStringLiteral("MMM-YY")) : QString();
}

// A rounded whole percentage, 0 for an empty base. 7 of 30 gives 23.
double Percent(double part, double whole) { return whole > 0 ? vb::Round(100 * part / whole) : 0; }

// The stage set of a drawing: the chosen stage, or with "ANY" every stage and 0.
std::set<long> StageSet(const frmGenericAniReport& f)
{
    // The wording that stands for every stage comes from the combo itself, so the comparison
    // follows whatever text the combo was given.
    const QString any = f.ulvcboPMBCriteria3 ? f.ulvcboPMBCriteria3->EXTRA_FIRST_ITEM() : QString();
    const QString text = f.cboPMBCriteria3 ? f.cboPMBCriteria3->Text().trimmed() : QString();
    // Without such a wording, or with another text showing, the set holds just the chosen stage.
    if (any.isEmpty() || text != any) return {CurrentCode(f.m_rsLactStages, 2)};
    // Stage 0 is included, so that records with no stage are also taken in when every stage is
    // wanted.
    std::set<long> all{0};
    auto& rs = f.m_rsLactStages;
    if (xavora::DAO_ADO->ADORecordsExistNew(rs)) {
        // The loop moves the list's own cursor, which CurrentCode reads elsewhere as the user's
        // choice, so the current code is remembered here and found again below.
        const vb::Variant here = rs->EOF_() || rs->BOF_() ? vb::Variant() : rs->Fields(QStringLiteral("Code")).Value();
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) all.insert(vb::CLng(vb::NzDbl(rs->Fields(QStringLiteral("Code")).Value())));
        rs->MoveFirst();
        if (!here.IsEmpty()) xavora::DAO_ADO->AlignADORS(rs, vb::NzStr(here), QStringLiteral("Code"));
    } else {
        // Without a list the five known stages are used.
        for (long c = 1; c <= 5; ++c) all.insert(c);
    }
    return all;
}

// Splits the area of the first chart between two. It halves the height the first chart has at the
// time, so that chart must be at full height beforehand. A height of 6200 gives two charts of
// 3000, the second 3100 below the top of the first.
void TwoCharts(frmGenericAniReport& f)
{
    chart::MSChart& a = *f.graReport;
    chart::MSChart& b = *f.graReport1;
    const double h = (a.Height() - 200) / 2;
    a.Height(h);
    b.Height(h);
    b.Top(a.Top() + h + 100);
    b.Left(a.Left());
    // The resizer is told of the split as well: each chart takes half of the height change, and
    // the second stays 100 below the first. DrawPlot registers the first chart with the full
    // height again.
    if (f.fobjResizer) {
        f.fobjResizer->setControlProperties(QStringLiteral("graReport1"), false, false, true, true, false, false, 1, 2,
                                            QString(), QStringLiteral("graReport"), 100);
        f.fobjResizer->setControlProperties(QStringLiteral("graReport"), false, false, true, true, false, false, 1, 2,
                                            QString(), QString(), 0);
    }
}

// A chart with a legend and both value axes fixed from 0 to the axis top.
AnalysisCharts::ChartSetUp FixedPercentAxes(const Axis& axis, int chartType, const QString& xTitle,
                                            const QString& yTitle, const QStringList& legends)
{
    // Both axes get the same top and divisions, so a series reads the same height whichever axis
    // it is tied to.
    AnalysisCharts::ChartSetUp c;
    c.chartType = chartType;
    c.xTitle = xTitle;
    c.yTitle = yTitle;
    c.legend = true;
    c.legends = legends;
    c.autoScale = false;
    c.yMax = axis.top;
    c.yMajor = axis.divisions;
    c.secondAxis = true;
    c.secondAuto = false;
    c.secondMax = axis.top;
    c.secondMajor = axis.divisions;
    return c;
}

// Draws one stage chart, with the reference as a line and the score classes as stacked bars. The
// data goes in first, because the series that are typed and coloured afterwards come from it.
void SetUpStageChart(chart::MSChart& g, const Report_Functions::ChartArray& data, const QString& xTitle,
                     const QStringList& legends, const Axis& axis, bool lower, bool condition)
{
    const AnalysisCharts::ChartSetUp c = FixedPercentAxes(axis, 1, xTitle, QStringLiteral("% of Cows"), legends);
    AnalysisCharts::SetUpChart(g, data, c);
    if (!lower)
        for (int s = 1; s <= 3; ++s) AnalysisCharts::SeriesType(g, s, chart::VtChSeriesType2dBar);
    // Blue shades mark the low scores and red shades the high ones; the reference line takes the
    // opposite colour to stand out.
    if (lower) {
        AnalysisCharts::FillSeries(g, 2, 0, 255, 255);
        AnalysisCharts::FillSeries(g, 3, 0, 211, 255);
        AnalysisCharts::FillSeries(g, 4, 0, 0, 255);
    } else {
        AnalysisCharts::FillSeries(g, 2, 255, 170, 213);
        // Mobility has two high classes and so ends at series 3; condition scores have a fourth
        // series to colour.
        if (condition) {
            AnalysisCharts::FillSeries(g, 3, 255, 66, 160);
            AnalysisCharts::FillSeries(g, 4, 128, 0, 64);
        } else {
            AnalysisCharts::FillSeries(g, 3, 128, 0, 64);
        }
    }
    g.Stacking(true);
    g.chartType(chart::VtChChartType2dCombination);
    // The score classes move to the second axis, and the reference stays alone on the first. The
    // axes have equal tops, so the line can still be compared with the bars.
    for (int s = 2; s <= g.Plot().SeriesCollection().Count(); ++s) AnalysisCharts::SecondAxis(g, s);
    if (lower) AnalysisCharts::LineSeries(g, 1, 255, 0, 0);
    else AnalysisCharts::LineSeries(g, 1, 0, 0, 255);
    g.Visible(true);
    g.Enabled(true);
}

// The offset counts steps of 12 months. At 4 the 24-month window covers table rows 49 to 72, the
// last ones, so going back stops there; at 0 there is nothing newer.
void GraphButtons(frmGenericAniReport& f, long offset)
{
    if (f.cmdGraphBack) {
        f.cmdGraphBack->Visible(true);
        f.cmdGraphBack->Enabled(offset < 4);
    }
    if (f.cmdGraphForward) {
        f.cmdGraphForward->Visible(true);
        f.cmdGraphForward->Enabled(offset > 0);
    }
}

// The monthly ("SCOREMONTHLY") and quarterly ("SCOREQUARTERLY") stage charts.
void DrawStageCharts(frmGenericAniReport& f, bool quarterly)
{
    // Works out one chart of high scores, and for condition scores a second one of low scores
    // below it. Monthly and quarterly differ in how the points are made up; both use the same fill
    // step and the same set-up.
    const Scale s = ScaleOf(f);
    const int stage = static_cast<int>(CurrentCode(f.m_rsLactStages, 2));
    const int block = StageOf(stage).block;
    const bool two = s.condition;
    if (two) TwoCharts(f);
    // Label, reference and one column per high class: three for condition scores, two for
    // mobility.
    const int upperCols = s.condition ? 5 : 4;
    // The largest value starts at the reference, so that the line fits on the axis even when the
    // bars are lower.
    double upperMax = s.condition ? std::max(10.0, Reference(s, stage, false)) : Reference(s, stage, false);
    double lowerMax = std::max(10.0, Reference(s, stage, true));
    Report_Functions::ChartArray upper, lower;

    // Fills one chart row with label, reference and the percentage of each class, and raises
    // largest to the height of the stacked bar. The bars add up rounded percentages, so the same
    // rounded figures are summed here.
    auto fill = [&](Report_Functions::ChartArray& data, int row, const QString& label, double animals,
                    const std::vector<double>& counts, bool isLower, double& largest) {
        data[size_t(row)][1] = vb::Variant(label);
        data[size_t(row)][2] = vb::Variant(Reference(s, stage, isLower));
        const std::vector<int>& classes = isLower ? s.low : s.high;
        double total = 0;
        for (size_t i = 0; i < classes.size(); ++i) {
            // A month without animals shows 0 instead of dividing by zero.
            const double pct = animals < 1 ? 0 : Percent(counts[size_t(classes[i])], animals);
            data[size_t(row)][3 + i] = vb::Variant(pct);
            total += pct;
        }
        largest = std::max(largest, total);
    };

    if (!quarterly) {
        // The offset for these charts is element 2, separate from element 1, which the score plot
        // uses.
        const long o = f.m_lngMonthStart[2];
        GraphButtons(f, o);
        upper = AnalysisCharts::NewArray(24, upperCols);
        lower = AnalysisCharts::NewArray(24, 5);
        // Table row 1 is the newest month, while the chart runs from oldest to newest. With offset
        // 1, v = 1 reads table row 13 into chart row 24, and v = 24 reads row 36 into chart row 1.
        for (int v = 1; v <= 24; ++v) {
            const int r = static_cast<int>(12 * o) + v;
            // Column 65, just after the last stage block (56 to 64), is the base of the
            // percentages for every stage.
            const double n = Cell(f, r, 65);
            std::vector<double> counts(9);
            for (int c = 0; c < 9; ++c) counts[size_t(c)] = Cell(f, r, block + c);
            fill(upper, 25 - v, MonthLabel(f, r), n, counts, false, upperMax);
            if (two) fill(lower, 25 - v, MonthLabel(f, r), n, counts, true, lowerMax);
        }
    } else {
        const long mode = CurrentCode(f.m_rsGraphModes, 1);
        // Sized 73 so that the month in table row r sits at index r; index 0 is unused.
        std::vector<vb::Date> ends(73);
        for (int r = 1; r <= 72; ++r) ends[size_t(r)] = vb::Date(Cell(f, r, 1));
        // The layout decides which table rows form a quarter, where its point stands and where
        // spacers separate the groups.
        const HerdAnalysisRules::QuarterLayout layout = HerdAnalysisRules::BuildQuarterLayout(ends, mode);
        upper = AnalysisCharts::NewArray(layout.points, upperCols);
        lower = AnalysisCharts::NewArray(layout.points, 5);
        // Points no longer follow from the month, so the table row behind each is noted here for
        // the drill-down list to look up.
        f.m_dicChartPoints = std::make_shared<vb::Dictionary>();
        for (int sp : layout.spacers) {
            for (auto* data : {&upper, &lower}) {
                // A spacer keeps the reference value, so the line runs on across the gap, and has
                // an empty or zero value for the classes.
                auto& row = (*data)[size_t(sp)];
                row[1] = vb::Variant(QStringLiteral(" "));
                row[2] = vb::Variant(Reference(s, stage, data == &lower));
                row[3] = vb::Variant(0.0);
                for (size_t c = 4; c < row.size(); ++c) row[c] = vb::Variant();
            }
        }
        for (const HerdAnalysisRules::QuarterSlot& q : layout.quarters) {
            // A quarter that falls outside the chart is left out rather than written past the
            // array.
            if (q.point < 1 || q.point > layout.points) continue;
            // Counts are added up before the percentage is taken, so larger months weigh more.
            // With 1 of 10, 0 of 20 and 2 of 20 the quarter shows 3 of 50 = 6%, not the mean of
            // the three monthly rates.
            double animals = 0;
            std::vector<double> counts(9);
            for (int r : q.rows) {
                animals += Cell(f, r, 65);
                for (int c = 0; c < 9; ++c) counts[size_t(c)] += Cell(f, r, block + c);
            }
            fill(upper, q.point, q.label, animals, counts, false, upperMax);
            if (two) fill(lower, q.point, q.label, animals, counts, true, lowerMax);
            // The list reads three table rows starting from the row stored here.
            f.m_dicChartPoints->SetItem(vb::Variant(q.point), vb::Variant(q.lastRow));
        }
    }
    const QString xTitle = quarterly ? QStringLiteral("Calving Quarter") : QStringLiteral("Month of Calving");
    QStringList upperLegends{s.highRef};
    // Mobility has one legend fewer, and the loop that follows fills the list up to four entries.
    upperLegends << s.highLegends;
    while (upperLegends.size() < 4) upperLegends << QString();
    SetUpStageChart(*f.graReport, upper, xTitle, upperLegends, HerdAnalysisRules::ScoreAxis(upperMax, false), false,
                    s.condition);
    if (two) {
        QStringList lowerLegends{s.lowRef};
        lowerLegends << s.lowLegends;
        SetUpStageChart(*f.graReport1, lower, xTitle, lowerLegends, HerdAnalysisRules::ScoreAxis(lowerMax, true), true,
                        true);
    }
    f.msgReport->Visible(false);
}

// Compares this lactation with the last by month since calving, 1 to 12. The bars stand side by
// side and the reference changes with the stage each month belongs to.
void DrawLactationCharts(frmGenericAniReport& f)
{
    const Scale s = ScaleOf(f);
    const bool two = s.condition;
    if (two) TwoCharts(f);
    // Builds the rows of one chart and raises largest as it goes, so it has to run before the axis
    // is worked out in setUp.
    auto build = [&](bool isLower, double& largest) {
        auto data = AnalysisCharts::NewArray(12, 4);
        const std::vector<int>& classes = isLower ? s.low : s.high;
        for (int k = 1; k <= 12; ++k) {
            auto& row = data[size_t(k)];
            // The last point gathers month 12 and later, hence the plus sign.
            row[1] = vb::Variant(QStringLiteral("\" %1%2\"").arg(k).arg(k == 12 ? QStringLiteral("+") : QString()));
            // Each month takes the reference of the stage it falls in, which makes the line
            // stepped instead of level.
            row[2] = vb::Variant(Reference(s, Xav_Functions_Vorlen::StageOfMonth(k), isLower));
            // Table rows run backwards in months: 12 to 1 hold this lactation and 24 to 13 the
            // last. Month 1 reads rows 12 and 24, month 12 reads rows 1 and 13. Chart column 4 is
            // this lactation, column 3 the last.
            for (const auto& [col, tableRow] : {std::pair{4, 13 - k}, std::pair{3, 25 - k}}) {
                // Column 68 is the number of animals for the lactation figures, whose score
                // columns start at 11.
                const double n = Cell(f, tableRow, 68);
                double count = 0;
                // The classes are summed into one bar here, unlike the stage charts, which stack
                // them.
                for (int c : classes) count += Cell(f, tableRow, 11 + c);
                const double pct = n != 0 ? Percent(count, n) : 0;
                row[size_t(col)] = vb::Variant(pct);
                largest = std::max(largest, pct);
            }
        }
        return data;
    };
    auto setUp = [&](chart::MSChart& g, const Report_Functions::ChartArray& data, bool isLower, double largest) {
        const Axis axis = HerdAnalysisRules::ScoreAxis(largest, isLower);
        const QString group = isLower ? s.lowGroup : s.highGroup;
        // The legends follow the data columns: reference, last lactation, this lactation.
        const AnalysisCharts::ChartSetUp c =
            FixedPercentAxes(axis, 9, QStringLiteral("Month since Calving"), QStringLiteral("% of Cows"),
                             QStringList{isLower ? s.lowRef : s.highRef, QStringLiteral("Last Lactation ") + group,
                                         QStringLiteral("This Lactation ") + group});
        AnalysisCharts::SetUpChart(g, data, c);
        if (isLower) AnalysisCharts::LineSeries(g, 1, 255, 0, 0);
        else AnalysisCharts::LineSeries(g, 1, 0, 0, 255);
        AnalysisCharts::SeriesType(g, 2, chart::VtChSeriesType2dBar);
        AnalysisCharts::SeriesType(g, 3, chart::VtChSeriesType2dBar);
        if (isLower) {
            AnalysisCharts::FillSeries(g, 2, 0, 211, 211);
            AnalysisCharts::FillSeries(g, 3, 0, 0, 255);
        } else {
            AnalysisCharts::FillSeries(g, 2, 250, 112, 139);
            AnalysisCharts::FillSeries(g, 3, 234, 0, 88);
        }
        // Stacking is switched off explicitly, since the stage charts switch it on for the same
        // chart controls.
        g.Stacking(false);
        g.Visible(true);
        g.Enabled(true);
    };
    // Starting values, so that the axis keeps a useful height when the rates are small.
    double upperMax = 10, lowerMax = 15;
    const auto upper = build(false, upperMax);
    setUp(*f.graReport, upper, false, upperMax);
    if (two) {
        const auto lower = build(true, lowerMax);
        setUp(*f.graReport1, lower, true, lowerMax);
    }
    f.msgReport->Visible(false);
}

} // namespace

// One score record of the loaded data, as the trend and the score list read it.
struct frmGenericAniReport::StageScores::Records {
    // A record copied out as plain values. Fields ending in Sort are the numeric form of the text
    // shown beside them; calculated is empty for a score that was actually taken.
    struct Score {
        std::int32_t lsid = 0;
        double score = 0, lastScore = 0, dateSort = 0, daysCalvedSort = 0, prevDaysCalvedSort = 0;
        long month = 0, period = 0, lactMonth = 0, lactNo = 0, lactLactNo = 0, ageDays = 0, ageMonths = 0;
        QString date, calculated, daysCalved, prevDaysCalved, comment;
    };
    // Held weakly, so the kept rows can tell whether they belong to the present recordset without
    // keeping an old one alive.
    std::weak_ptr<jet::ado::Recordset> source;   // the recordset they were read from
    std::vector<Score> rows;
};

namespace {

using ScoreRecord = frmGenericAniReport::StageScores::Records::Score;

// The score records of rs in its order, each field found once by name and
// then read by its position; rs is left at its first record.
std::vector<ScoreRecord> ReadScores(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<ScoreRecord> out;
    // Nothing is read or moved when there are no records.
    if (!xavora::DAO_ADO->ADORecordsExistNew(rs)) return out;
    const int count = static_cast<int>(rs->Fields().Count());
    // Names are matched without regard to case. A missing field is then asked for by name, so that
    // the recordset reports it itself; the return that follows completes the function for the
    // compiler.
    auto index = [&rs, count](const char* name) {
        for (int i = 0; i < count; ++i)
            if (rs->Fields(i).Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
        (void)rs->Fields(QLatin1String(name));   // raises the recordset's own error for a missing field
        return -1;
    };
    const int lsid = index("LSIDNo"), score = index("Score"), lastScore = index("LastScore"), date = index("ScoreDate"),
              dateSort = index("ScoreDateSort"), month = index("ScoreMonth"), period = index("LactationPeriod"),
              lactMonth = index("LactationMonth"), lactNo = index("LactationNumber"),
              lactLactNo = index("LactLactationNumber"), daysCalved = index("DaysCalved"),
              daysCalvedSort = index("DaysCalvedSort"), prevDaysCalved = index("PrevDaysCalved"),
              prevDaysCalvedSort = index("PrevDaysCalvedSort"), ageDays = index("AgeDays"), ageMonths = index("AgeMonths"),
              comment = index("Comment"), calculated = index("Calculated");
    const long n = rs->RecordCount();
    // The count is floored at 0, as a negative value turned into a size would ask for an enormous
    // reservation.
    out.reserve(size_t(std::max(0L, n)));
    for (long row = 0; row < n; ++row) {
        // Reads by row and field position, without stepping the cursor through the records.
        auto at = [&rs, row](int field) { return rs->ValueAt(row, field); };
        ScoreRecord s;
        s.lsid = static_cast<std::int32_t>(vb::CLng(at(lsid)));
        s.score = vb::NzDbl(at(score));
        s.lastScore = vb::NzDbl(at(lastScore));
        s.date = vb::NzStr(at(date));
        s.dateSort = vb::NzDbl(at(dateSort));
        s.month = vb::CLng(vb::NzDbl(at(month)));
        s.period = vb::CLng(vb::NzDbl(at(period)));
        s.lactMonth = vb::CLng(vb::NzDbl(at(lactMonth)));
        s.lactNo = vb::CLng(vb::NzDbl(at(lactNo)));
        s.lactLactNo = vb::CLng(vb::NzDbl(at(lactLactNo)));
        s.daysCalved = vb::NzStr(at(daysCalved));
        s.daysCalvedSort = vb::NzDbl(at(daysCalvedSort));
        s.prevDaysCalved = vb::NzStr(at(prevDaysCalved));
        s.prevDaysCalvedSort = vb::NzDbl(at(prevDaysCalvedSort));
        s.ageDays = vb::CLng(vb::NzDbl(at(ageDays)));
        s.ageMonths = vb::CLng(vb::NzDbl(at(ageMonths)));
        s.comment = vb::NzStr(at(comment));
        s.calculated = vb::NzStr(at(calculated));
        out.push_back(std::move(s));
    }
    rs->MoveFirst();
    return out;
}

// The score records of the loaded data: read once per load and kept with
// the stage scores; rs is left at its first record as a fresh read leaves it.
const std::vector<ScoreRecord>& LoadedScores(frmGenericAniReport& f)
{
    // The caller must have a report with loaded data. The returned reference belongs to the kept
    // rows and is good until the next load or recordset replaces them.
    const std::shared_ptr<jet::ado::Recordset>& rs = f.m_Reports->m_rsADORptData;
    if (!f.m_dicAnimalStageScores) f.m_dicAnimalStageScores = std::make_shared<frmGenericAniReport::StageScores>();
    auto& kept = f.m_dicAnimalStageScores->records;
    // An expired source locks to null, which differs from a present recordset, so rows of a
    // recordset that is gone are read again.
    if (!kept || kept->source.lock() != rs) {
        auto fresh = std::make_shared<frmGenericAniReport::StageScores::Records>();
        // The rows are read into a new object, which takes the old one's place only when complete;
        // a failed read leaves the old rows as they were.
        fresh->rows = ReadScores(rs);
        fresh->source = rs;
        kept = std::move(fresh);
    } else if (!kept->rows.empty()) {
        // Skipped when there are no rows, as an empty recordset has no first record to move to.
        rs->MoveFirst();
    }
    return kept->rows;
}

// Shows how many scores rose or fell against the animal's last score, by month and as a
// three-month rolling rate. The records are counted into month slots first, and the percentages
// are taken from the slots.
void DrawTrend(frmGenericAniReport& f, const std::set<long>& stages)
{
    const long o = f.m_lngMonthStart[2];
    GraphButtons(f, o);
    auto data = AnalysisCharts::NewArray(24, 5);
    // Slots 1 to 26: the 24 months shown and the two before them, which the rolling rate of the
    // oldest points needs. Each slot holds scores, rises and falls.
    std::vector<std::array<double, 3>> work(27, {0, 0, 0});
    // Chart row 24 is the newest month of the window: with offset 0 it reads table row 1, and
    // chart row 1 reads row 24.
    for (int r = 1; r <= 24; ++r) data[size_t(r)][1] = vb::Variant(MonthLabel(f, static_cast<int>(12 * o + 25 - r)));
    for (const ScoreRecord& s : LoadedScores(f)) {
        // Calculated scores are left out, as they are not observations of a change. The month
        // range matches the 26 slots, which keeps the index below inside work.
        if (!s.calculated.isEmpty() || s.month < 12 * o + 1 || s.month > 12 * o + 26 || !stages.count(s.period)) continue;
        // Months count back from the newest, slots count forward. With offset 0, month 1 goes to
        // slot 26 and month 26 to slot 1.
        auto& w = work[size_t(12 * o + 27 - s.month)];
        // An unchanged score counts in the base but in neither direction, so the two rates need
        // not add up to 100.
        w[0] += 1;
        if (s.score > s.lastScore) w[1] += 1;
        if (s.score < s.lastScore) w[2] += 1;
    }
    double largest = 0;
    for (int r = 1; r <= 24; ++r) {
        auto& row = data[size_t(r)];
        // The month of chart row r sits two slots further on, because slots 1 and 2 are the extra
        // months before the window.
        const auto& own = work[size_t(r + 2)];
        // A month without scores leaves its cells unset rather than showing a rate of 0.
        if (own[0] > 0) {
            row[4] = vb::Variant(Percent(own[1], own[0]));
            row[5] = vb::Variant(Percent(own[2], own[0]));
        }
        // The rolling base is the month itself and the two before it. Counts are summed first, so
        // with 10, 0 and 30 scores of which 2, 0 and 10 rose, the rate is 12 of 40 = 30%.
        const double t = work[size_t(r)][0] + work[size_t(r + 1)][0] + own[0];
        if (t > 0) {
            row[2] = vb::Variant(Percent(work[size_t(r)][1] + work[size_t(r + 1)][1] + own[1], t));
            row[3] = vb::Variant(Percent(work[size_t(r)][2] + work[size_t(r + 1)][2] + own[2], t));
        }
        // The four rates share one axis, so its top is taken over all of them; unset cells count
        // as 0.
        for (int c = 2; c <= 5; ++c) largest = std::max(largest, vb::NzDbl(row[size_t(c)]));
    }
    const Axis axis = HerdAnalysisRules::ScoreAxis(largest, false);
    const AnalysisCharts::ChartSetUp c =
        FixedPercentAxes(axis, 9, QStringLiteral("Month of Score"), QStringLiteral("% of Cows Scored"),
                         QStringList{QStringLiteral("3 Month Rolling Inc"), QStringLiteral("3 Month Rolling Dec"),
                                     QStringLiteral("Score Increase"), QStringLiteral("Score Decrease")});
    chart::MSChart& g = *f.graReport;
    AnalysisCharts::SetUpChart(g, data, c);
    // Red marks rises and green falls, strong for the rolling lines and pale for the monthly bars.
    AnalysisCharts::LineSeries(g, 1, 255, 0, 0);
    AnalysisCharts::LineSeries(g, 2, 0, 255, 0);
    AnalysisCharts::SeriesType(g, 3, chart::VtChSeriesType2dBar);
    AnalysisCharts::FillSeries(g, 3, 250, 150, 150);
    AnalysisCharts::SeriesType(g, 4, chart::VtChSeriesType2dBar);
    AnalysisCharts::FillSeries(g, 4, 150, 255, 150);
    g.Visible(true);
    g.Enabled(true);
    // Follows the choice of series types above, since the data is cleaned according to how the
    // series are drawn.
    Report_Functions::ScrubChartData(g);
    f.msgReport->Visible(false);
}

// Shows the distribution of scores per month as bars stacked to 100. Months without scores are
// passed over, so a point does not follow from the calendar and its table row is noted in
// m_dicChartPoints.
void DrawPlot(frmGenericAniReport& f)
{
    const Scale s = ScaleOf(f);
    // Gives the chart the full height of the area again, in case the stage or lactation charts had
    // registered it with half.
    if (f.fobjResizer)
        f.fobjResizer->setControlProperties(QStringLiteral("graReport"), false, false, true, true, false, false, 1, 1,
                                            QString(), QString(), 0);
    // This view moves by element 1 of the offsets, so its window and that of the monthly and trend
    // charts move independently.
    const long o = f.m_lngMonthStart[1];
    GraphButtons(f, o);
    f.m_dicChartPoints = std::make_shared<vb::Dictionary>();
    // Number of score classes. A mobility scale of 0 to 3 gives 3 + 1 = 4, one of 1 to 5 gives 5.
    const int n = static_cast<int>((s.condition ? 9 : f.m_lngScaleMax) + (f.m_lngScaleMin == 0 ? 1 : 0));
    struct Taken {
        int row;
        QString label;
        std::vector<double> pct;
    };
    std::vector<Taken> taken;
    // Starts at the offset and collects up to 24 months that have scores, going back as far as row
    // 72 to find them.
    for (int k = static_cast<int>(12 * o + 1); k <= 72 && taken.size() < 24; ++k) {
        double total = 0;
        // The score columns for all stages together start at column 2 of the month table.
        for (int c = 0; c < n; ++c) total += Cell(f, k, 2 + c);
        // Also keeps the division by total below from meeting a zero.
        if (total == 0) continue;
        // The number of scores stands behind the month, as the percentages alone do not show how
        // few there may be.
        Taken t{k, MonthLabel(f, k) + QStringLiteral(" (%1)").arg(total), {}};
        // The percentage is passed through a format with four decimals and read back, which fixes
        // its precision before it is plotted.
        for (int c = 0; c < n; ++c)
            t.pct.push_back(vb::CDbl(vb::Variant(vb::Format(vb::Variant(100 * Cell(f, k, 2 + c) / total), QStringLiteral("###0.0000")))));
        taken.push_back(t);
    }
    std::reverse(taken.begin(), taken.end());   // oldest left
    // The chart gets one row with a question-mark label when no month has scores.
    const int rows = taken.empty() ? 1 : static_cast<int>(taken.size());
    auto data = AnalysisCharts::NewArray(rows, n + 1);
    if (taken.empty()) data[1][1] = vb::Variant(QStringLiteral("????"));
    for (int i = 0; i < static_cast<int>(taken.size()); ++i) {
        data[size_t(i + 1)][1] = vb::Variant(taken[size_t(i)].label);
        for (int c = 0; c < n; ++c) data[size_t(i + 1)][size_t(c + 2)] = vb::Variant(taken[size_t(i)].pct[size_t(c)]);
        // Tells the drill-down which table row, and so which month, a clicked point belongs to.
        f.m_dicChartPoints->SetItem(vb::Variant(i + 1), vb::Variant(taken[size_t(i)].row));
    }
    QStringList legends;
    if (!s.condition)
        for (long v = f.m_lngScaleMin; v <= f.m_lngScaleMax; ++v) legends << QString::number(v);
    else if (s.max > 5)
        for (int v = 1; v <= 9; ++v) legends << QString::number(v);
    else
        legends = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("2.5"), QStringLiteral("3"),
                   QStringLiteral("3.5"), QStringLiteral("4"), QStringLiteral("4.5"), QStringLiteral("5")};
    // The axes are fixed at 100, as the classes of a month make up the whole. The first six
    // legends go through the set-up; the rest are added afterwards.
    const AnalysisCharts::ChartSetUp c = FixedPercentAxes(Axis{100, 20}, 1, QStringLiteral("Month of Score"),
                                                          QStringLiteral("% of Scores"), legends.mid(0, 6));
    chart::MSChart& g = *f.graReport;
    AnalysisCharts::SetUpChart(g, data, c);
    // Legends 7 to 9 are written to the series directly. The checks stop at the shorter of the
    // legend list and the series the chart really has.
    if (s.condition)
        for (int i = 7; i <= 9 && i <= legends.size() && i <= g.Plot().SeriesCollection().Count(); ++i)
            g.Plot().SeriesCollection(i).LegendText(legends[i - 1]);
    static const int kMobility[5][3] = {{235, 173, 197}, {232, 126, 166}, {255, 71, 125}, {211, 0, 68}, {175, 0, 56}};
    static const int kCondition[9][3] = {{125, 71, 255},  {145, 98, 243},  {166, 126, 232}, {200, 150, 214}, {235, 173, 197},
                                         {233, 150, 181}, {232, 126, 166}, {243, 98, 145},  {255, 71, 125}};
    for (int i = 0; i < n; ++i) {
        // Mobility has five colours, so a class beyond the fifth would reuse the last one.
        const int* rgb = s.condition ? kCondition[i] : kMobility[std::min(i, 4)];
        AnalysisCharts::FillSeries(g, i + 1, rgb[0], rgb[1], rgb[2]);
    }
    g.Stacking(true);
    g.Visible(true);
    g.Enabled(true);
    f.msgReport->Visible(false);
}

// Lists the scores behind a chart bar. The kind of chart and the point give the month or row, and
// the class or sign narrows it. Stage kinds read the per-animal table, the others the score
// records; both write rows through begin and writeRow. Without a known kind the list has headings
// but no rows.
void FormatScoreDetail(frmGenericAniReport& f, const std::set<long>& stages)
{
    CReports& r = *f.m_Reports;
    PublicFunctions& pf = *xavora::pf;
    forms::FlexGrid& grid = *f.msgReport;
    const Scale s = ScaleOf(f);
    // Must come before the headings, which set widths and texts on the cleared grid.
    ClearListGrid(f, 1);
    Heading(f, 0, "Name", 2500, QStringLiteral("Name"), 1);
    Heading(f, 0, "Code", 800, QStringLiteral("Code"), 1);
    Heading(f, 0, "Breed", 600, QStringLiteral("Breed"), 1);
    Heading(f, 0, "Sex", 400, QStringLiteral("Sex"), 4);
    Heading(f, 0, "ScoreDate", 900, QStringLiteral("Date"), 4);
    Heading(f, 0, "Score", 650, QStringLiteral("Score"), 7);
    Heading(f, 0, "Status", 1200, QStringLiteral("Status"), 1);
    Heading(f, 0, "LactNo", 600, QStringLiteral("LC No"), 7);
    Heading(f, 0, "DaysCalved", 800, QStringLiteral("Calved"), 7);
    Heading(f, 0, "AgeM", 700, QStringLiteral("Age (M)"), 7);
    Heading(f, 0, "AgeD", 700, QStringLiteral("Age (D)"), 7);
    Heading(f, 0, "Comment", 2500, QStringLiteral("Comment"), 1);
    QStringList links;
    // Pairs of a visible column and the column that decides its order.
    for (const char* n : {"Name", "NameSort", "Code", "CodeSort", "ScoreDate", "ScoreDateSort", "DaysCalved", "DaysCalvedSort"})
        links << QString::number(Col(f, n));
    f.ulvmsgReport->SortRow(0);
    f.ulvmsgReport->SortLinks(links.join(QLatin1Char(',')));
    // The Sort column and the two sub-sort columns after it are fixed sort keys; the rows below
    // put the date in SubSort1 and the score in SubSort2.
    f.ulvmsgReport->SetFixedSortColumns(Col(f, "Sort"), 2);
    f.ulvmsgReport->ClearSortColArrow(-1);

    const QString kind = f.m_strDrillDownKind;
    const long point = f.m_lngDrillDownPeriod;
    const double drillClass = f.m_sngParameter1;
    // Returns 0 when the point has no entry, such as a spacer between quarters.
    auto chartRow = [&f](long p) {
        const vb::Variant* v = f.m_dicChartPoints ? f.m_dicChartPoints->Find(vb::Variant(static_cast<std::int32_t>(p))) : nullptr;
        return v ? vb::CLng(*v) : 0L;
    };
    // The table row or month of the clicked point. Monthly and trend points are turned back by the
    // same rule that drew them: with offset 1, point 24 is 12 + 25 - 24 = 13. Quarter and plot
    // points are looked up. The lactation kinds use the point itself.
    long R = 0;
    if (kind == QLatin1String("MH") || kind == QLatin1String("ML") || kind == QLatin1String("ST"))
        R = 12 * f.m_lngMonthStart[2] + 25 - point;
    else if (kind.startsWith(QLatin1Char('Q')) || kind == QLatin1String("P"))
        R = chartRow(point);
    // Kinds ending in H come from the chart of high scores and take scores from the threshold up;
    // the low ones take scores from the threshold down.
    const bool upperKind = kind == QLatin1String("MH") || kind == QLatin1String("QH") || kind == QLatin1String("LH");
    const double threshold = upperKind ? s.upperThreshold : s.lowerThreshold;
    const QString scoreFormat = s.condition ? QStringLiteral("###0.0") : QStringLiteral("###0");
    // Scores are doubles, so a class is compared with a small tolerance instead of exactly.
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    // Scores and days repeat down the list: each value is formatted once,
    // remembered by its exact bits.
    std::unordered_map<std::uint64_t, QString> scoreTexts, dayTexts;
    auto remembered = [](std::unordered_map<std::uint64_t, QString>& memo, double v, const QString& picture,
                         bool day) -> const QString& {
        // The key is the bit pattern, so two values share a text only when they are identical.
        const auto key = std::bit_cast<std::uint64_t>(v);
        auto it = memo.find(key);
        if (it == memo.end())
            it = memo.emplace(key, vb::Format(day ? vb::Variant(vb::Date(v)) : vb::Variant(v), picture)).first;
        // References to the elements of an unordered_map stay good while it grows, so a caller may
        // hold one text and ask for another.
        return it->second;
    };
    const QString dayPicture = QStringLiteral("dd/mm/yy");

    r.m_strTotalLine.clear();
    QSet<std::int32_t> animals;
    // The first data row, right below the fixed headings.
    long next = grid.FixedRows();
    std::vector<QString> cells(size_t(grid.Cols()));
    // The grid's columns by name, looked up once for the whole list.
    std::unordered_map<const char*, long> columns;
    // The map is keyed by the address of the name, not its characters. Equal names at different
    // addresses only cost a second lookup and give the same column.
    auto column = [&](const char* name) {
        auto it = columns.find(name);
        if (it == columns.end()) it = columns.emplace(name, Col(f, name)).first;
        return size_t(it->second);
    };
    // Animal numbers, lactation numbers and ages repeat too: each written once.
    std::unordered_map<long, QString> countTexts;
    auto countText = [&countTexts](long v) -> const QString& {
        auto it = countTexts.find(v);
        if (it == countTexts.end()) it = countTexts.emplace(v, QString::number(v)).first;
        return it->second;
    };
    // Column names with their positions in the animal's line; position 7 is absent because it
    // holds the lactation number used in the filter further down.
    static const std::pair<const char*, int> items[] = {{"Name", 1}, {"NameSort", 2}, {"Code", 3}, {"CodeSort", 4},
                                                        {"Sex", 5},  {"Breed", 6},    {"Status", 8}};
    // The animal's items, read from its line once for the rows in a run of
    // the same animal (the records come animal by animal).
    std::array<QString, std::size(items)> itemTexts;
    std::array<size_t, std::size(items)> itemColumns;
    for (size_t k = 0; k < std::size(items); ++k) itemColumns[k] = column(items[k].first);
    const size_t idColumn = column("LSIDNo");
    // Empty until the first row, so the first animal is taken as a change and has its line read.
    std::optional<std::int32_t> itemsOf;
    // Starts a row: empties the cells, writes the animal number and fills in the animal's items.
    // It has to come before the row's own values, which it would otherwise wipe out.
    auto begin = [&](std::int32_t id) {
        std::fill(cells.begin(), cells.end(), QString());
        cells[idColumn] = countText(id);
        if (itemsOf != id) {
            // The animal's line found once for all its items.
            const vb::Variant* line = f.m_dicAnimalLines ? f.m_dicAnimalLines->Find(vb::Variant(id)) : nullptr;
            const vb::VariantArray* entries = line && line->IsArray() ? &line->ArrayRef() : nullptr;
            for (size_t k = 0; k < std::size(items); ++k) {
                const int i = items[k].second;
                // A missing animal or a short line gives empty texts, which also clears those of
                // the previous animal.
                itemTexts[k] =
                    entries && i < static_cast<int>(entries->size()) ? vb::NzStr((*entries)[size_t(i)]) : QString();
            }
            itemsOf = id;
            // Adding on a change of animal is enough, and the set ignores an animal that comes
            // back later in the list.
            animals.insert(id);
        }
        for (size_t k = 0; k < std::size(items); ++k) cells[itemColumns[k]] = itemTexts[k];
    };
    // A sort figure as QString::number(v, 'f', 0) writes it; a whole number
    // (the day counts) straight from its integer.
    auto wholeText = [](double v) {
        // Negative zero is kept out because the general form writes it as -0, while an integer has
        // no sign for zero. The bound of 1e15 keeps the conversion to an integer exact.
        if (v == std::floor(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v)))
            return QString::number(static_cast<qint64>(v));
        return QString::number(v, 'f', 0);
    };
    // The day figures repeat as well: each written once, by its exact bits.
    std::unordered_map<std::uint64_t, QString> wholeTexts;
    auto rememberedWhole = [&wholeTexts, &wholeText](double v) -> const QString& {
        const auto key = std::bit_cast<std::uint64_t>(v);
        auto it = wholeTexts.find(key);
        if (it == wholeTexts.end()) it = wholeTexts.emplace(key, wholeText(v)).first;
        return it->second;
    };
    auto set = [&](const char* name, const QString& v) { cells[column(name)] = v; };
    // The row's texts handed to the grid whole; cells gets the row's old
    // (empty) texts back for the next row.
    auto writeRow = [&] {
        // Grows the grid by a row when needed; where the rows were added beforehand this has no
        // effect.
        if (next >= grid.Rows()) grid.Rows(next + 1);
        cells = grid.ExchangeRowTexts(next++, std::move(cells));
    };

    if (kind == QLatin1String("MH") || kind == QLatin1String("ML") || kind == QLatin1String("QH") ||
        kind == QLatin1String("QL")) {
        const bool quarter = kind.startsWith(QLatin1Char('Q'));
        const bool high = kind.endsWith(QLatin1Char('H'));
        if (f.m_dicAnimalStageScores) {
            // With every stage chosen the set also holds 0, which has no place in the table, whose
            // keys cover stages 1 to 5.
            for (long stage : stages) {
                if (stage < 1 || stage > 5) continue;
                for (const auto& [id, scores] : f.m_dicAnimalStageScores->table) {
                    // A month is one table row, a quarter three rows in succession from R.
                    for (long row = R; row <= (quarter ? R + 2 : R); ++row) {
                        // Rows beyond the 72 months have no scores, and the check also drops a
                        // point whose row could not be found.
                        if (row < 1 || row > 72) continue;
                        // Month and stage are packed into one key, five per month: row 13 and
                        // stage 2 give 12 * 5 + 1 = 61. It has to match the way the table is
                        // filled.
                        const auto it = scores.find(static_cast<int>((row - 1) * 5 + stage - 1));
                        if (it == scores.end()) continue;
                        const Xav_Functions_Vorlen::StageScore& v = it->second;
                        // A class of -1 means the whole bar, so the threshold decides; otherwise
                        // only the score of the clicked segment is taken.
                        const bool ok = drillClass != -1 ? same(v.score, drillClass)
                                                         : (high ? v.score >= threshold : v.score <= threshold);
                        if (!ok) continue;
                        begin(id);
                        set("ScoreDate", v.date);
                        set("ScoreDateSort", QString::number(v.dateSort, 'f', 0));
                        set("SubSort1", QString::number(v.dateSort, 'f', 0));
                        const QString scoreText = remembered(scoreTexts, v.score, scoreFormat, false);
                        set("Score", scoreText);
                        set("SubSort2", scoreText);
                        set("LactNo", QString::number(v.lactNo));
                        set("DaysCalved", v.daysCalved);
                        set("DaysCalvedSort", QString::number(v.daysCalvedSort, 'f', 0));
                        set("AgeD", QString::number(v.ageDays));
                        set("AgeM", QString::number(v.ageMonths));
                        writeRow();
                    }
                }
            }
        }
    } else if (kind == QLatin1String("P") || kind == QLatin1String("LH") || kind == QLatin1String("LL") ||
               kind == QLatin1String("ST")) {
        // The records listed, found first so that the grid takes its rows at once.
        std::vector<const ScoreRecord*> listed;
        for (const ScoreRecord& rec : LoadedScores(f)) {
            // The score to the nearest half, worked out only where it is compared.
            auto half = [&rec] { return vb::Round(rec.score * 2) / 2; };
            bool ok = false;
            if (kind == QLatin1String("P")) {
                ok = rec.month == R && (drillClass == -1 || [&] {
                         const double sv = half();
                         // The end classes also take scores beyond the scale; the classes between
                         // need an equal rounded score.
                         return (same(drillClass, s.max) && sv >= s.max) || (same(drillClass, s.min) && sv <= s.min) ||
                                same(drillClass, sv);
                     }());
            } else if (kind == QLatin1String("ST")) {
                // The same conditions as in DrawTrend, so the list agrees with the bar. A positive
                // class lists the rises, a negative one the falls, and 0 every score of the month.
                ok = rec.month == R && rec.calculated.isEmpty() && stages.count(rec.period) &&
                     (drillClass == 0 || (drillClass > 0 && rec.score > rec.lastScore) ||
                      (drillClass < 0 && rec.score < rec.lastScore));
            } else {
                // Entry 7 of the animal's line is its present lactation number, which tells this
                // lactation from the last.
                const long current = vb::CLng(vb::Val(AnimalItem(f.m_dicAnimalLines, rec.lsid, 7)));
                // Class 1 stands for the series of the last lactation: for an animal now in
                // lactation 4 it lists the records of lactation 3, otherwise those of 4.
                ok = rec.lactMonth == point && rec.lactLactNo == current - (same(drillClass, 1) ? 1 : 0) &&
                     (kind == QLatin1String("LH") ? half() >= threshold : half() <= threshold);
            }
            if (ok) listed.push_back(&rec);
        }
        // The rows are added in one step, before the loop, instead of one at a time by writeRow.
        if (next + static_cast<long>(listed.size()) > grid.Rows()) grid.Rows(next + static_cast<long>(listed.size()));
        // The columns written, found once for the whole list.
        const size_t cDate = column("ScoreDate"), cDateSort = column("ScoreDateSort"), cSub1 = column("SubSort1"),
                     cScore = column("Score"), cSub2 = column("SubSort2"), cLact = column("LactNo"),
                     cDays = column("DaysCalved"), cDaysSort = column("DaysCalvedSort"), cAgeD = column("AgeD"),
                     cAgeM = column("AgeM"), cComment = column("Comment");
        const QString rolled = QStringLiteral("Rolled"), estimate = QStringLiteral("Estimate");
        for (const ScoreRecord* shown : listed) {
            const ScoreRecord& rec = *shown;
            begin(rec.lsid);
            // A score that was not taken on a day shows how it came about: L as rolled, M as an
            // estimate. The sort column below still gets its day, so it keeps its place by date.
            cells[cDate] = rec.calculated == QLatin1String("L")   ? rolled
                           : rec.calculated == QLatin1String("M") ? estimate
                                                                  : remembered(dayTexts, rec.dateSort, dayPicture, true);
            const QString& daySort = rememberedWhole(rec.dateSort);
            cells[cDateSort] = daySort;
            cells[cSub1] = daySort;
            const QString& scoreText = remembered(scoreTexts, rec.score, scoreFormat, false);
            cells[cScore] = scoreText;
            cells[cSub2] = scoreText;
            cells[cLact] = countText(rec.lactNo);
            // A negative day count means the record has no days for its own calving, so the
            // figures of the previous calving are shown. Text and sort value must be switched
            // together.
            const bool own = rec.daysCalvedSort >= 0;
            cells[cDays] = own ? rec.daysCalved : rec.prevDaysCalved;
            cells[cDaysSort] = rememberedWhole(own ? rec.daysCalvedSort : rec.prevDaysCalvedSort);
            cells[cAgeD] = countText(rec.ageDays);
            cells[cAgeM] = countText(rec.ageMonths);
            cells[cComment] = rec.comment;
            writeRow();
        }
    }
    // Counts animals, not scores, so one animal with several rows counts once.
    r.m_strTotalLine = TotalLine(f, animals.size());
    // Runs before the cell alignment and the sort, while the grid's columns are being settled.
    f.SetScoreDetailAgeColumns(false);
    pf.DoCellAlignment(grid);
    // The rows were written in record order; this puts the list into code order before it is
    // drawn.
    f.ulvmsgReport->SortColumn(QString::number(Col(f, "Code")));
    grid.Redraw(true);
    f.ulvmsgReport->AllowSort(true);
    ShowListGrid(f);
}

} // namespace

// Loads the data for both score reports and draws the first view. The month table, score records,
// animal lines and stage scores are built together and must be kept together, as the drill-down
// compares one with another.
void frmGenericAniReport::LoadScoreAnalysis(clsAniSelectSQL& clsAniSelect)
{
    CReports& r = *m_Reports;
    // Both offsets go back to the newest months: element 1 for the plot, element 2 for the monthly
    // and trend charts.
    m_lngMonthStart[1] = 0;
    m_lngMonthStart[2] = 0;
    const QString baseQuery = CreateBaseQuery(clsAniSelect);
    // The holder has to exist before the build, which is handed its table.
    if (!m_dicAnimalStageScores) m_dicAnimalStageScores = std::make_shared<StageScores>();
    // Drops the rows kept from the previous load, so that the next view reads the new records.
    m_dicAnimalStageScores->records.reset();
    // The report code decides how the scores are asked for, and the limits of the scale are handed
    // in alongside; ScaleOf reads those limits for every chart.
    Xav_Functions_Vorlen::BuildConditionScoreData(
        m_arrMonthTable, r.m_rsADORptData, m_dicAnimalLines, r.m_strLSType, xavora::g->g_dtmToday, baseQuery,
        r.m_strRpt == QLatin1String("MBCS") ? QStringLiteral("Q") : QStringLiteral("1"), m_lngScaleMin, m_lngScaleMax,
        m_dicAnimalStageScores->table);
    m_lngSeriesMin = m_lngScaleMin;
    // Forced, because the tab may be unchanged while the data is new.
    FormatScoreAnalysis(QString(), true, false);
}

// Draws the view for a tab key. It shows the choices the view needs, leaves if nothing has
// changed, and then resets the charts and calls the drawing function.
void frmGenericAniReport::FormatScoreAnalysis(const QString& strKey, bool blnForce, bool blnFromCombo)
{
    CReports& r = *m_Reports;
    const QString key = ResolveKey(*this, strKey);
    const bool monthly = key == QLatin1String("SCOREMONTHLY"), quarterly = key == QLatin1String("SCOREQUARTERLY"),
               trend = key == QLatin1String("SCORETREND"), plot = key == QLatin1String("SCOREPLOT");
    const bool staged = monthly || quarterly || trend;
    // The choices are made visible before the early returns, so that they appear even when the
    // chart itself need not be drawn again.
    if (staged) {
        if (forms::Label* l = FilterLabel(*this, 3)) l->Visible(true);
        if (cboPMBCriteria3) cboPMBCriteria3->Visible(true);
    }
    if (quarterly) {
        if (forms::Label* l = FilterLabel(*this, 4)) l->Visible(true);
        if (cboPMBCriteria4) cboPMBCriteria4->Visible(true);
    }
    if (plot || monthly || trend) {
        if (cmdGraphBack) cmdGraphBack->Visible(true);
        if (cmdGraphForward) cmdGraphForward->Visible(true);
    }
    const bool simulating = r.m_bTabSimulating;
    // The same tab is skipped unless forced. A simulation passes this check, and below it neither
    // resets the charts nor records the tab.
    if (!simulating && key == m_strLastScoreTab && !blnForce) return;
    const QString stageText = cboPMBCriteria3 ? cboPMBCriteria3->Text().trimmed() : QString();
    const QString modeText = cboPMBCriteria4 ? cboPMBCriteria4->Text().trimmed() : QString();
    // A combo can report a choice that is the same as before. The texts of the last drawing are
    // compared, and for the quarterly chart the second combo must be unchanged too.
    if (staged && blnFromCombo && stageText == m_strLastScoreStage && (!quarterly || modeText == m_strLastScoreMode))
        return;

    AnalysisCharts::BusyPointer busy;
    // Holds back painting until the method ends, whichever way it leaves, so the intermediate
    // states of the charts are not seen.
    API_Calls::LockedWindowGuard frozen(this);
    if (!simulating) {
        ResetCharts(*this);
        m_strLastScoreTab = key;
    }
    // Recorded before drawing, so that a combo event with the same text is recognised as a repeat.
    if (staged) m_strLastScoreStage = stageText;
    if (quarterly) m_strLastScoreMode = modeText;
    std::set<long> stages;
    // Worked out just for the views that read it. StageSet walks the stage list and returns it to
    // the chosen record, which DrawStageCharts then reads.
    if (staged || key == QLatin1String("SCOREDETAIL")) stages = StageSet(*this);
    // The column names must be in place before FormatScoreDetail looks up its columns. Sort,
    // SubSort1 and SubSort2 stay together in this order, as the fixed sort takes Sort and the two
    // after it.
    FillColumnMap(*this, {"LSIDNo", "Name", "NameSort", "Code", "CodeSort", "Breed", "Sex", "Status", "ScoreDate",
                          "ScoreDateSort", "Score", "LactNo", "DaysCalved", "DaysCalvedSort", "AgeM", "AgeD", "Comment",
                          "Sort", "SubSort1", "SubSort2"});
    if (monthly || quarterly) DrawStageCharts(*this, quarterly);
    else if (key == QLatin1String("SCORELACTATION")) DrawLactationCharts(*this);
    else if (trend) DrawTrend(*this, stages);
    else if (plot) DrawPlot(*this);
    else if (key == QLatin1String("SCOREDETAIL")) FormatScoreDetail(*this, stages);
}
