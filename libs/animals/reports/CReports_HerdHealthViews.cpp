// The herd health analysis on the report screen: which view is wanted, the
// target line, the option controls and the column map of the event list, the
// value axis of the rate charts, and the monthly, from-birth, lactation,
// incidence and score charts.  The quarterly chart has its own file, the
// event lists theirs.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/animals/reports/CReports_HerdHealthViews.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

using reportcharts::control;
using reportcharts::viewTabKey;

namespace herdhealthviews {

// An empty or null cell counts as zero, so the chart loops can add and divide without testing
// cells themselves. Any other content goes through vb::CDbl, so the cell must hold something that
// converts to a number.
double monthValue(const vb::Variant& D, long row, int col)
{
    const vb::Variant v = reportcharts::cellOf(D, static_cast<int>(row), col);
    if (v.IsEmpty() || v.IsNull()) return 0;
    return vb::CDbl(v);
}

// Column 10 of the monthly table holds the month's text. The paired chart cuts it to three
// characters for the axis, while the 24-month run and the legend use it whole.
QString monthLabel(const vb::Variant& D, long row)
{
    return vb::NzStr(reportcharts::cellOf(D, static_cast<int>(row), 10));
}

// Cases per animal and year: the days at risk are turned into animal years first. With 3 cases in
// 1825 days, 1825 / 365 is 5 years and 3 / 5 gives the text "0.60". The result is formatted text,
// not a number, so callers convert it before comparing or adding. Zero days would divide by zero
// and give the number 0 instead.
vb::Variant rate(double cases, double days)
{
    if (days == 0) return vb::Variant(std::int32_t(0));
    return vb::Variant(vb::Format(vb::Variant(cases / (days / 365.0)), QStringLiteral("###0.00")));
}

// The quote marks and the space after the first one are part of the returned text: 12 with plus
// gives " 12+" including its quotes. The plus marks a last row that gathers everything from that
// number up.
QString quotedNumber(long n, bool plus)
{
    return QStringLiteral("\" ") + QString::number(n) + (plus ? QStringLiteral("+") : QString()) +
           QStringLiteral("\"");
}

// Call it after chGenGraph, because it changes series that the drawn chart must already hold. An
// order of 0 or less leaves the series where it is. Bars take their colour from the fill brush and
// lines from the pen, so a wrong bar flag colours the part that does not show.
void styleSeries(chart::MSChart* chart, int series, int order, std::int32_t seriesType, bool bar, int red,
                 int green, int blue)
{
    auto& all = chart->Plot().SeriesCollection();
    // A chart drawn with fewer series than the view styles keeps the rest.
    if (series < 1 || series > all.Count()) return;
    // Item counts from 1, as the guard above does. The index -1 passed to DataPoints below
    // addresses the series as a whole, so one call colours every bar in it.
    auto& s = all.Item(series);
    if (order > 0) s.Position().Order(order);
    s.SeriesType(static_cast<int>(seriesType));
    if (bar) s.DataPoints(-1).Brush().FillColor().Set(red, green, blue);
    else s.Pen().VtColor().Set(red, green, blue);
}

} // namespace herdhealthviews

using namespace herdhealthviews;

namespace {

// The column map of the event list, in the order of the event query.
constexpr std::array<const char*, 38> kEventColumns{
    "LSIDNo", "LSIDType", "XLSName", "XLSNameSort", "XLSMgtCode", "XLSMgtCodeSort", "Breed", "Sex",
    "LSDOB", "LSDOBSort", "EventDate", "EventDateSort", "Score", "DayOfWeek", "DayOfWeekSort", "Operator",
    "QuarterText", "Quarter", "MastitisSeverity", "LameLesion", "LactNo", "LCDate", "DaysFromLastCalve",
    "DaysFromLastCalveSort", "AgeInDays", "AgeInMonths", "Cost", "CostSort", "Comment", "LastCalved",
    "PrevCalved", "UseID", "UseDSID", "UseDSLoc", "SpecialString", "Sort", "SubSort1", "SubSort2"};

// The option label and list the screen offers for a layout choice; either
// may be missing on a screen that offers no such choice.
struct OptionControls {
    // Both pointers are borrowed from the form, which owns the controls; this struct must not
    // outlive it or delete them.
    forms::Control* label = nullptr;
    forms::ComboBox* combo = nullptr;
    // Without a list the text is empty, so the comparison with the last drawn option still works
    // on a screen that lacks it.
    QString text() const { return combo ? combo->Text().trimmed() : QString(); }
    void show() const
    {
        if (label) label->Visible(true);
        if (combo) combo->Visible(true);
    }
};

// The vet program's lists (cboDUZCriteria4 quarterly, cboDUZCriteria5
// monthly, labelled lblDUZCriteria(4)), else, and on a screen without them,
// the report screen's own (cboParameter, cboParameter1, lblParameter).
OptionControls optionControls(forms::Form* form, bool bFromXavora, const char* vetList, const char* ownList)
{
    // No form yields an empty pair, which show() and text() accept. The vet list decides the pair:
    // if it is found, its label is used even when that label is null, and the report screen's
    // controls are not mixed in.
    if (!form) return {};
    if (bFromXavora)
        if (auto* combo = form->Find<forms::ComboBox>(QString::fromLatin1(vetList)))
            return {form->Find<forms::Control>(QStringLiteral("lblDUZCriteria"), 4), combo};
    return {form->Find<forms::Control>(QStringLiteral("lblParameter")),
            form->Find<forms::ComboBox>(QString::fromLatin1(ownList))};
}

// A typed target: a number, or none (0).
float targetOf(const QString& text)
{
    // Text that is not numeric, such as "abc", becomes 0 instead of raising a type mismatch. The
    // chart methods draw the target line only above 0, so such text simply means no line.
    const vb::Variant v(text);
    return vb::IsNumeric(v) ? vb::CSng(v) : 0.0f;
}

} // namespace

// ---- Dispatch ------------------------------------------------------------------------------------

void CReports::FormatHerdHealthAnalysis(bool bFromOrvex, bool bFromXavora, bool bFromPemble, const QString& sEvent,
                                        long lListOrder, QString& strParameter1, QString& strParameter2,
                                        long& lngParameter2, float& sngParameter1, vb::Variant& vntRptData,
                                        vb::Variant& vntRptData5, long& lngNumberOfSeries, long& lngSeriesMin,
                                        vb::DictionaryPtr& dicReportData, bool& blnDontAddTotals,
                                        vb::DictionaryPtr& dicDrillDown, long& lMonthStart1, long& lMonthStart2,
                                        const QString& sBreedReplace, const QString& strTabTypeIn, bool blnForce,
                                        bool blnFromValidate)
{
    // The steps depend on their order: the enumerations are read before a chart method asks chEnum
    // for a value, the target and option lists are settled before the check for an unchanged view,
    // and the column map is built before the event lists run. An early return in step 5 therefore
    // still leaves the buttons, option lists and remembered target up to date.
    forms::Form* form = frmWorking;
    // 1. The chart enumerations, fresh from the screen.
    chRefreshEnums({ChartEnum::ChartType, ChartEnum::AxisOrientation, ChartEnum::LegendLocation,
                    ChartEnum::SeriesType});

    // 2. The view.
    QString strView = viewTabKey(form, strTabTypeIn);

    // 3. The target line.
    float sngTarget = 0;
    // Other reports keep a target of 0, so their charts get no target line and strLastTarget is
    // left alone. For the events "L" and "Z" the target comes from the header label instead of the
    // text box.
    if (m_strRpt == QLatin1String("HHA")) {
        if (sEvent != QLatin1String("L") && sEvent != QLatin1String("Z"))
            sngTarget = targetOf(control<forms::TextBox>(form, QStringLiteral("txtHHATarget"))->Text());
        else
            // The header's caption is the screen's own: one that is not a
            // number is a type mismatch (error 13) for the screen.
            sngTarget = vb::CSng(vb::Variant(control<forms::Label>(form, QStringLiteral("lblHHAHeader"), 3)->Caption()));
        // The number is compared as text with at most six significant digits, which hides float
        // noise: 0.35 held as a float still reads "0.35". Going from 0.35 to 0.4 forces a redraw
        // although the view is the same, because the target line and the axis top depend on it.
        const QString strTarget = QString::number(static_cast<double>(sngTarget));
        if (!blnForce) {
            const QString compare = sngTarget == 0 ? QString() : strTarget;
            if (compare != strLastTarget) blnForce = true;
        }
        strLastTarget = strTarget;
    }

    // 4. The view's option controls.
    const OptionControls quarterly = optionControls(form, bFromXavora, "cboDUZCriteria4", "cboParameter");
    // Both pairs are looked up whatever the view is, since step 5 reads their texts again to
    // decide whether to draw and what to remember.
    const OptionControls monthly = optionControls(form, bFromXavora, "cboDUZCriteria5", "cboParameter1");
    if (strView == QLatin1String("QUARTERLY")) {
        quarterly.show();
    } else if (strView == QLatin1String("24MONTH") || strView == QLatin1String("30MONTH")) {
        // The two views page in opposite directions. In the monthly data row 0 is the newest
        // month, so going back in time raises lMonthStart1; by age, row 0 is birth, so going back
        // lowers lMonthStart2. Both offsets count steps of 12 months from 0 to 4, and a button is
        // disabled at the end it would run past.
        auto* back = control<forms::CommandButton>(form, QStringLiteral("cmdGraphBack"));
        auto* forward = control<forms::CommandButton>(form, QStringLiteral("cmdGraphForward"));
        back->Visible(true);
        forward->Visible(true);
        if (strView == QLatin1String("24MONTH")) {
            back->Enabled(lMonthStart1 < 4);
            forward->Enabled(lMonthStart1 >= 1);
            monthly.show();
        } else {
            back->Enabled(lMonthStart2 >= 1);
            forward->Enabled(lMonthStart2 < 4);
        }
    }

    // 5. Nothing to do when the same view would be drawn again.
    if (!m_bTabSimulating) {
        // While tabs are being simulated this whole block is skipped: nothing returns early, the
        // chart is not reset and the remembered view and options stay as they were.
        if (strView == strLastView && !blnForce) return;
        // A validation that leaves the option text as last drawn returns here without looking at
        // blnForce. The same holds for the monthly list below.
        if (blnFromValidate && strView == QLatin1String("QUARTERLY") && quarterly.text() == strLastQuarterOption)
            return;
        if (blnFromValidate && strView == QLatin1String("24MONTH") && monthly.text() == strLastMonthOption) return;
        // The reset and the new height come before the drawing in step 8. The view and its option
        // are stored only past the returns above, so they describe what is about to be drawn and
        // not what was merely asked for.
        chResetChart();
        auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
        chart->Height(control<forms::Frame>(form, QStringLiteral("fraRptGridHolder"))->Height() - 320);
        strLastView = strView;
        if (strView == QLatin1String("QUARTERLY")) strLastQuarterOption = quarterly.text();
        if (strView == QLatin1String("24MONTH")) strLastMonthOption = monthly.text();
    }

    // 6. The grid's drawing state, for the event lists to restore.
    const bool blnRedrawWas = m_msgReport ? m_msgReport->Redraw() : true;

    // 7. The column map of the event list.
    m_dicDef = std::make_shared<vb::Dictionary>();
    // Each name gets the number of entries already present, so "LSIDNo" is 0 and "SubSort2" is 37.
    // This relies on the names being unique: a repeated name would overwrite its entry and leave
    // Count() unchanged, and the columns after it would no longer match the query.
    for (const char* name : kEventColumns)
        m_dicDef->SetItem(QString::fromLatin1(name), static_cast<std::int32_t>(m_dicDef->Count()));
    if (m_msgReport) m_msgReport->Cols(m_dicDef->Count());

    // 8. The view.
    if (strView != QLatin1String("DETAILS") && strView != QLatin1String("LCSRDRILLDOWN")) {
        // Stays true for the views handled below and turns false for a view key that none of them
        // knows; the grid then keeps its visibility instead of giving way to a chart that was not
        // drawn.
        bool drawn = true;
        if (strView == QLatin1String("24MONTH")) {
            FormatHerdHealthMonthly(vntRptData5, lListOrder, lMonthStart1, sngTarget);
        } else if (strView == QLatin1String("30MONTH")) {
            FormatHerdHealthFromBirth(vntRptData5, lMonthStart2, sngTarget);
        } else if (strView != QLatin1String("CLLACT")) {
            if (strView == QLatin1String("INCIDENTS")) {
                FormatHerdHealthIncidents(vntRptData5);
            } else if (strView == QLatin1String("QUARTERLY")) {
                FormatHerdHealthQuarterly(vntRptData5, lListOrder, sngTarget, dicDrillDown);
                control<chart::MSChart>(form, QStringLiteral("graReport"))->Visible(true);
            } else if (strView == QLatin1String("GRAPH")) {
                FormatHerdHealthScoreGraph(sEvent, vntRptData, lngNumberOfSeries, lngSeriesMin);
                // FormatHerdHealthScoreGraph enables the chart but does not show it, so this line
                // has to. The monthly, from-birth, lactation and incidence methods show it
                // themselves.
                control<chart::MSChart>(form, QStringLiteral("graReport"))->Visible(true);
            } else {
                drawn = false;
            }
        } else {
            FormatHerdHealthLactation(vntRptData5, sngTarget);
        }
        if (drawn && m_msgReport) m_msgReport->Visible(false);
    } else {
        // The two list views fill the grid, so it is not hidden here. The redraw state read in
        // step 6 goes along as the last argument.
        FormatHerdHealthDetails(strView, bFromOrvex, bFromXavora, bFromPemble, sEvent, lListOrder, strParameter1,
                                strParameter2, lngParameter2, sngParameter1, vntRptData, lngNumberOfSeries,
                                lngSeriesMin, dicReportData, blnDontAddTotals, sBreedReplace, blnRedrawWas);
    }

    // 9. Tail.
    chScrubGraph(1);
}

// ---- Shared by the charts -------------------------------------------------------------------------

vb::Variant CReports::HerdHealthTableRows(const HerdHealthTable& table)
{
    // Turns the table into an array of row arrays that keeps the table's own indexes. If the rows
    // and columns run from 1 to 2, row 0 is still added with empty cells and column 0 stays empty,
    // so cell (1, 1) is found at [1][1]. A table never sized gives an empty variant, and an upper
    // bound below -1 is raised to -1 so that the sizes cannot go negative.
    if (!table.IsSized()) return vb::Variant();
    const int lastRow = std::max(table.RowUBound(), -1);
    const int lastCol = std::max(table.ColUBound(), -1);
    vb::VariantArray rows;
    rows.reserve(static_cast<size_t>(lastRow + 1));
    for (int r = 0; r <= lastRow; ++r) {
        vb::VariantArray cells(static_cast<size_t>(lastCol + 1));
        if (r >= table.RowLBound())
            for (int c = std::max(table.ColLBound(), 0); c <= lastCol; ++c) cells[static_cast<size_t>(c)] = table(r, c);
        rows.emplace_back(std::move(cells));
    }
    return vb::Variant(std::move(rows));
}

void CReports::RoundChartScale(float sngMaxValue, float sngTarget, float sngThreshold, double& dblAxisMax,
                               long& lngMajorDivisions)
{
    float m = sngMaxValue;
    // The target counts towards the maximum, so its line stays inside the chart when it lies above
    // the highest rate. With neither rates nor target the top falls back to 1, as an axis from 0
    // to 0 has no height.
    if (m < sngTarget) m = sngTarget;
    if (m == 0) m = 1;
    if (m < sngThreshold) {
        float v = m * 10.0f;
        if (v != std::floor(v)) v = std::floor(v) + 1;
        lngMajorDivisions = static_cast<long>(v);
        dblAxisMax = static_cast<double>(static_cast<long>(v)) / 10.0;
        return;
    }
    double v = m;
    if (v != std::floor(v)) v = std::floor(v) + 1;
    // Reached with a threshold of 1 and a maximum of exactly 1. A single division would leave the
    // axis bare, so it gets ten steps of 0.1.
    if (v == 1) {
        lngMajorDivisions = 10;
    } else if (v > 1 && v < 10) {
        lngMajorDivisions = static_cast<long>(v);
    } else {
        // Large tops get five divisions and are raised to the next multiple of 5 so that the steps
        // are whole: 12 becomes floor(17 / 5) * 5 = 15 in steps of 3. A value already on a
        // multiple, such as 10, stays and has steps of 2.
        lngMajorDivisions = 5;
        if (static_cast<long>(v) % 5 != 0) v = std::floor((v + 5) / 5) * 5;
    }
    dblAxisMax = v;
}

// Belongs between SetDefaultChartSettings and chGenGraph: it writes into the settings the chart is
// generated from, and automatic scaling must be off for the two values to count.
void CReports::SetHerdHealthScale(float sngMaxValue, float sngTarget, float sngThreshold)
{
    double axisMax = 0;
    long major = 0;
    RoundChartScale(sngMaxValue, sngTarget, sngThreshold, axisMax, major);
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), axisMax);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), static_cast<std::int32_t>(major));
}

// The test looks at the first character of the type only; whatever does not start with S is titled
// as cow.
QString CReports::HerdHealthRateTitle() const
{
    return QStringLiteral("Rate/") +
           (m_strLSType.startsWith(QLatin1Char('S')) ? QStringLiteral("Sheep") : QStringLiteral("Cow")) +
           QStringLiteral("/Year");
}

// ---- Monthly rates ("24MONTH") -----------------------------------------------------------------------

void CReports::FormatHerdHealthMonthly(const vb::Variant& D, long lListOrder, long lMonthStart1, float sngTarget)
{
    // Draws the monthly rates in one of two layouts. List order 2 gives 24 months in one run; any
    // other value sets 12 months beside the 12 before them. Column 2 of the data holds the cases
    // and column 3 the days. Rows run backwards in time, and lMonthStart1 moves the window by 12
    // rows.
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    const bool linear = lListOrder == 2;
    const bool target = sngTarget > 0;
    const long Y = lMonthStart1;
    float sngMaxValue = 0;
    auto days = [&](long m) { return monthValue(D, m, 3); };
    auto rateOf = [&](long m) { return rate(monthValue(D, m, 2), days(m)); };
    // The rate as the number its two-decimal text shows.
    auto shown = [&](long m) { return vb::CDbl(rateOf(m)); };
    // Keeps the highest bar for the axis. Only the monthly rates are passed in; the target is
    // added later by the scale method.
    auto follow = [&](const vb::Variant& v) {
        const float f = vb::CSng(v);
        if (f > sngMaxValue) sngMaxValue = f;
    };
    // The rolling 3-month average ending at month m (always over three).
    auto rolling = [&](long m) {
        // Averages month m with the two older months after it in the table, using the rounded
        // rates. With 0.60, 0.30 and a month without days, the result is (0.60 + 0.30) / 3, or
        // "0.30".
        double sum = shown(m);
        if (days(m + 1) > 0) sum += shown(m + 1);
        if (days(m + 2) > 0) sum += shown(m + 2);
        return vb::Format(vb::Variant(sum / 3.0), QStringLiteral("###0.00"));
    };
    const QString none = QStringLiteral("0.00");

    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    if (linear) {
        reportcharts::ChartArray data(24, target ? 4 : 3);
        for (long k = 0; k <= 23; ++k) {
            // The newest month must end up at the right edge, so the row falls as k rises: for an
            // offset of 1, k = 0 reads data row 12 into chart row 24, and k = 23 reads row 35 into
            // chart row 1.
            const long m = k + 12 * Y;
            const int row = static_cast<int>(24 - k);
            data.at(row, 1) = monthLabel(D, m);
            data.at(row, 2) = rateOf(m);
            follow(data.at(row, 2));
            // The average needs rows m to m + 2, and the data is used up to row 71. At offset 4, k
            // = 21 reads rows 69 to 71 and still fits; k = 22 would need row 72, so zero text is
            // put in.
            data.at(row, 3) = (Y > 4 || (Y == 4 && k >= 22)) ? none : rolling(m);
            if (target) data.at(row, 4) = sngTarget;
        }
        s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    } else {
        reportcharts::ChartArray data(12, target ? 6 : 5);
        for (long k = 0; k <= 11; ++k) {
            const long m = k + 12 * Y;
            const int row = static_cast<int>(12 - k);
            // The label is cut to three characters because the row stands for the same month in
            // two years; column 3 reads it 12 rows further back.
            data.at(row, 1) = monthLabel(D, m).left(3);
            data.at(row, 2) = rateOf(m);
            data.at(row, 3) = rateOf(m + 12);
            follow(data.at(row, 2));
            follow(data.at(row, 3));
            data.at(row, 4) = rolling(m);
            // The earlier year reaches the end of the data sooner: at offset 4, k = 10 is row 70
            // here and would need row 72.
            data.at(row, 5) = (Y > 4 || (Y == 4 && k >= 10)) ? none : rolling(m + 12);
            if (target) data.at(row, 6) = sngTarget;
        }
        s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    }
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"), linear ? QString() : QStringLiteral("Month"));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), HerdHealthRateTitle());
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    // Both layouts write all five legend texts, blank where a series is absent, so a target of 0
    // leaves no name for a line that is not drawn.
    const QString mar = target ? QStringLiteral("MAR") : QString();
    if (linear) {
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("Rate"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("Rolling 3 Month"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), mar);
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT4"), QString());
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT5"), QString());
    } else {
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"),
                  QStringLiteral("Last 12 Months (to ") + monthLabel(D, 12 * Y) + QStringLiteral(")"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("Previous 12 Months"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), QStringLiteral("Last Rolling 3 Month"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT4"), QStringLiteral("Previous Rolling 3 Month"));
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT5"), mar);
    }
    // The loops above must have finished, since sngMaxValue is complete only then. A threshold of
    // 2 keeps steps of a tenth for monthly rates up to 2; the age and lactation charts switch to
    // whole numbers at 1.
    SetHerdHealthScale(sngMaxValue, sngTarget, 2);
    chGenGraph();

    // A target line takes order 1 and pushes the other series back by one. In the paired layout
    // the orders of series 1 to 4 are 4, 3, 2, 1 without a target and 5, 4, 3, 2 with one.
    const int t = target ? 1 : 0;
    const std::int32_t bar = chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"));
    const std::int32_t line = chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"));
    if (linear) {
        styleSeries(chart, 1, 2 + t, bar, true, 0, 0, 255);
        styleSeries(chart, 2, 1 + t, line, false, 174, 174, 255);
        if (target) styleSeries(chart, 3, 1, line, false, 255, 0, 0);
    } else {
        styleSeries(chart, 2, 3 + t, bar, true, 0, 255, 0);
        styleSeries(chart, 1, 4 + t, bar, true, 0, 0, 255);
        styleSeries(chart, 4, 1 + t, line, false, 100, 220, 100);
        styleSeries(chart, 3, 2 + t, line, false, 174, 174, 255);
        if (target) styleSeries(chart, 5, 1, line, false, 255, 0, 0);
    }
    chart->Enabled(true);
    chart->Visible(true);
}

// ---- Rates by month of age ("30MONTH") -----------------------------------------------------------

void CReports::FormatHerdHealthFromBirth(const vb::Variant& D, long lMonthStart2, float sngTarget)
{
    // Charts the rate for each month of age, from column 4 (cases) and column 5 (days), where the
    // row number is the age itself. The first bar is therefore labelled 0 when the offset is 0.
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    const bool target = sngTarget > 0;
    const long first = 12 * lMonthStart2;
    // A window is 30 months wide but stops at row 71. Offset 0 shows ages 0 to 29, offset 4 shows
    // 48 to 71 and so 24 rows. A start beyond 71 gives zero rows and the loop does not run.
    const long last = std::min(first + 29, 71L);
    const int rows = static_cast<int>(std::max(0L, last - first + 1));
    float sngMaxValue = 0;
    reportcharts::ChartArray data(rows, target ? 3 : 2);
    for (long a = first; a <= last; ++a) {
        const int row = static_cast<int>(a - first + 1);
        data.at(row, 1) = quotedNumber(a, false);
        data.at(row, 2) = rate(monthValue(D, a, 4), monthValue(D, a, 5));
        const float f = vb::CSng(data.at(row, 2));
        if (f > sngMaxValue) sngMaxValue = f;
        if (target) data.at(row, 3) = sngTarget;
    }
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"), QStringLiteral("Month since Birth"));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), HerdHealthRateTitle());
    // With rates alone there is a single series, so the legend appears only when the target has to
    // be told apart from it.
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), target);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), target ? QStringLiteral("Rate") : QString());
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), target ? QStringLiteral("MAR") : QString());
    SetHerdHealthScale(sngMaxValue, sngTarget, 1);
    chGenGraph();
    styleSeries(chart, 1, target ? 2 : 1, chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR")), true, 0, 0, 255);
    if (target)
        styleSeries(chart, 2, 1, chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE")), false, 255, 0, 0);
    chart->Enabled(true);
    chart->Visible(true);
}

// ---- Rates by month of lactation ("CLLACT") --------------------------------------------------------

void CReports::FormatHerdHealthLactation(const vb::Variant& D, float sngTarget)
{
    // Sets two lactations side by side for each month since calving or lambing. Columns 6 and 8
    // are cases and days of the current one, 7 and 9 those of the one before; the pairs must not
    // be mixed, as each rate needs its own days.
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    const bool target = sngTarget > 0;
    const bool sheep = m_strLSType.startsWith(QLatin1Char('S'));
    float sngMaxValue = 0;
    reportcharts::ChartArray data(12, target ? 4 : 3);
    for (long m = 0; m <= 11; ++m) {
        const int row = static_cast<int>(m + 1);
        // Data rows start at 0 and labels at 1, so row 0 is month 1. The last label reads 12+.
        data.at(row, 1) = quotedNumber(row, row == 12);
        data.at(row, 2) = rate(monthValue(D, m, 6), monthValue(D, m, 8));
        data.at(row, 3) = rate(monthValue(D, m, 7), monthValue(D, m, 9));
        // Both bars feed the maximum, otherwise a higher rate in the previous lactation could run
        // past the axis top.
        for (int c : {2, 3}) {
            const float f = vb::CSng(data.at(row, c));
            if (f > sngMaxValue) sngMaxValue = f;
        }
        if (target) data.at(row, 4) = sngTarget;
    }
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"),
              QStringLiteral("Month since ") + (sheep ? QStringLiteral("Lambing") : QStringLiteral("Calving")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), HerdHealthRateTitle());
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    const QString season = sheep ? QStringLiteral("Season") : QStringLiteral("Lactation");
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"),
              QStringLiteral("This ") + season + QStringLiteral(" (as at ") +
                  vb::Format(vb::Variant(ulvanimals::g->GetReportMonthEnd(0)), QStringLiteral("dd/mm/yy")) +
                  QStringLiteral(")"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("Last ") + season);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT3"), target ? QStringLiteral("MAR") : QString());
    SetHerdHealthScale(sngMaxValue, sngTarget, 1);
    chGenGraph();
    const std::int32_t bar = chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"));
    // The target takes order 1 when present, then the previous lactation, then the current one.
    // Series numbers follow the data columns, which is why series 2 has the lower order.
    styleSeries(chart, 2, target ? 2 : 1, bar, true, 0, 255, 0);
    styleSeries(chart, 1, target ? 3 : 2, bar, true, 0, 0, 255);
    if (target)
        styleSeries(chart, 3, 1, chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE")), false, 255, 0, 0);
    chart->Enabled(true);
    chart->Visible(true);
}

// ---- New incidences per animal ("INCIDENTS") ---------------------------------------------------------

void CReports::FormatHerdHealthIncidents(const vb::Variant& D)
{
    // Draws ten bars, one per number of incidences, from column 1 of the data, and rounds the axis
    // to tens. The last bar is labelled 10+.
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    reportcharts::ChartArray data(10, 2);
    double M = 0;
    for (long k = 0; k <= 9; ++k) {
        const int row = static_cast<int>(k + 1);
        data.at(row, 1) = quotedNumber(k + 1, row == 10);
        const vb::Variant v = reportcharts::cellOf(D, static_cast<int>(k), 1);
        // A blank cell is charted as 0, while a filled one is passed on unchanged. monthValue
        // treats blanks the same way for the maximum below.
        data.at(row, 2) = v.IsEmpty() || v.IsNull() ? vb::Variant(std::int32_t(0)) : v;
        M = std::max(M, monthValue(D, k, 1));
    }
    // A maximum of 37.2 rounds to 37, which is no multiple of 10, so it becomes floor(47.2 / 10) *
    // 10 = 40, and the 4 divisions that follow are 10 percent each.
    if (reportcharts::roundEven(M) % 10 != 0) M = std::floor((M + 10) / 10) * 10;
    const long divisions = reportcharts::roundEven(M / 10);

    const vb::Date today = ulvanimals::g->g_dtmToday;
    // The title is a dynamic property looked up on the form by name. A form without it returns an
    // invalid QVariant, whose toString is empty, so the chart is then left untitled.
    const QVariant title = frmWorking ? frmWorking->property("m_strGraphTitle3") : QVariant();
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DBAR")));
    s.SetItem(QStringLiteral("CHARTTITLE"), title.toString());
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"),
              QStringLiteral("No. Incidence (") +
                  vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), -2, today)), QStringLiteral("dd/mm/yy")) +
                  QStringLiteral(" - ") + vb::Format(vb::Variant(today), QStringLiteral("dd/mm/yy")) +
                  QStringLiteral(")"));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("%"));
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), M);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), static_cast<std::int32_t>(divisions));
    s.SetItem(QStringLiteral("CHARTYAXISORIENTATION"),
              chEnum(ChartEnum::AxisOrientation, QStringLiteral("HORIZONTAL")));
    chGenGraph();
    chart->Enabled(true);
    chart->Visible(true);
}

// ---- Score distribution ("GRAPH") ----------------------------------------------------------------------

void CReports::FormatHerdHealthScoreGraph(const QString& sEvent, const vb::Variant& vntRptData,
                                          long lngNumberOfSeries, long lngSeriesMin)
{
    // Draws the stacked share of each score. The labels are prepared first, then the table is
    // copied and the chart generated, and colours and the later legend texts are applied to the
    // finished series.
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    std::array<QString, 10> legend; // 1 to 9
    // Event "Q" with five whole scores is charted in half steps, which makes nine series from 1 to
    // 5; the general numbering below would label them wrongly.
    if (sEvent == QLatin1String("Q") && lngNumberOfSeries == 5) {
        static const char* const halves[] = {"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"};
        for (int k = 1; k <= 9; ++k) legend[static_cast<size_t>(k)] = QString::fromLatin1(halves[k - 1]);
    } else {
        // Labels start at 0 or 1 depending on the lowest score. Five series with a minimum of 0
        // read 0 to 4, otherwise 1 to 5; the entries after them stay blank. Slot 0 of the array is
        // unused so that the index matches the series number.
        for (int k = 1; k <= 9; ++k)
            legend[static_cast<size_t>(k)] =
                k > lngNumberOfSeries ? QString() : QString::number(lngSeriesMin == 0 ? k - 1 : k);
    }
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    const std::int32_t horizontal = chEnum(ChartEnum::AxisOrientation, QStringLiteral("HORIZONTAL"));
    // The score table's rows and columns from 1, as the chart takes them.
    int rows = 0, cols = 0;
    // Row 0 and column 0 are left out, so the sizes are one less than the arrays: 11 rows give 10.
    // The width is that of the longest row. Data that is no array gives a chart table of 0 by 0.
    if (vntRptData.IsArray()) {
        rows = std::max(0, static_cast<int>(vntRptData.ArrayRef().size()) - 1);
        for (int r = 1; r <= rows; ++r) {
            const vb::Variant& row = vntRptData.ArrayRef().at(static_cast<size_t>(r));
            if (row.IsArray()) cols = std::max(cols, static_cast<int>(row.ArrayRef().size()) - 1);
        }
    }
    reportcharts::ChartArray data(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) data.at(r, c) = reportcharts::cellOf(vntRptData, r, c);
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DBAR")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("%"));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    // The settings carry six legend texts. Series 7 to 9 get theirs straight on the drawn chart
    // further down, so a change to the labels has to reach both places.
    for (int k = 1; k <= 6; ++k)
        s.SetItem(QStringLiteral("CHARTLEGENDTEXT%1").arg(k), legend[static_cast<size_t>(k)]);
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), std::int32_t(100));
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), std::int32_t(10));
    s.SetItem(QStringLiteral("CHARTYAXISORIENTATION"), horizontal);
    // The second axis repeats the scale of the first, 0 to 100 in ten steps. Change the two
    // together, or the same bar would read differently at each side.
    s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    s.SetItem(QStringLiteral("CHARTY2AXISTITLE"), QStringLiteral("%"));
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTOY2"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAXY2"), std::int32_t(100));
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJORY2"), std::int32_t(10));
    s.SetItem(QStringLiteral("CHARTAXISORIENTATIONY2"), horizontal);
    chGenGraph();

    // Only the series the chart was drawn with are styled.
    auto& all = chart->Plot().SeriesCollection();
    // The count is checked for every series, as the tables below list more colours than a chart
    // with few scores has series.
    auto fill = [&](int n, int red, int green, int blue) {
        if (n <= all.Count()) all.Item(n).DataPoints(-1).Brush().FillColor().Set(red, green, blue);
    };
    if (sEvent != QLatin1String("1")) {
        for (int n = 7; n <= 9; ++n)
            if (n <= all.Count()) all.Item(n).LegendText(legend[static_cast<size_t>(n)]);
        static const int kFills[9][3] = {{125, 71, 255},  {145, 98, 243},  {166, 126, 232},
                                         {200, 150, 214}, {235, 173, 197}, {233, 150, 181},
                                         {232, 126, 166}, {243, 98, 145},  {255, 71, 125}};
        for (int n = 1; n <= 9; ++n) fill(n, kFills[n - 1][0], kFills[n - 1][1], kFills[n - 1][2]);
    } else {
        // Event "1" has its own four colours, and a fifth is applied from five series on.
        static const int kFills[4][3] = {{235, 173, 197}, {232, 126, 166}, {255, 71, 125}, {211, 0, 68}};
        for (int n = 1; n <= 4; ++n) fill(n, kFills[n - 1][0], kFills[n - 1][1], kFills[n - 1][2]);
        if (lngNumberOfSeries >= 5) fill(5, 175, 0, 56);
    }
    chart->Stacking(true);
    chart->Enabled(true);
}
