// The print of the analysis views in front: a chart (or two) through the
// chart designer, the service CuSum through the CuSum designer, the mobility
// herd overview through its own designer.  What the dispatcher changes on the
// designer's charts beyond the copy of the screen's chart is made before the
// report runs, so that the pages show it.
#include "app/reports/output/frmGenericAniReport_PrintState.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptAniCuSum.h"
#include "app/reports/output/designers/rptGraph.h"
#include "app/reports/output/designers/rptMobilityOverview.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "app/utilities/CodeLists.h"

#include <initializer_list>

namespace {

using xavora::isOneOf;

// A chart's data table kept as a variant: rows of a label and one value per
// series.  A table that counts from 1 (element 0 of the table and of each row
// left empty) is given from its element 1 on.
chart::ChartGrid gridOf(const vb::Variant& table)
{
    // A value that is not an array gives an empty grid. Rows that are not arrays are passed over,
    // which also drops the empty element 0 of a table that counts from 1.
    chart::ChartGrid out;
    if (!table.IsArray()) return out;
    for (const vb::Variant& row : table.ArrayRef()) {
        if (!row.IsArray()) continue;
        const vb::VariantArray& cells = row.ArrayRef();
        auto from = cells.begin();
        // A row {Empty, "Jan", 5} becomes {"Jan", 5}, while {"Jan", 5} is taken whole. A row that
        // counts from 0 must therefore have a label, because an empty first cell is dropped as
        // padding.
        if (cells.size() > 1 && cells.front().IsEmpty()) ++from;
        out.emplace_back(from, cells.end());
    }
    return out;
}

// A combination chart: series 1 a line, the others against the second axis.
void makeCombination(chart::ChartModel& c)
{
    // Series count from 1 here. With three series, 2 and 3 go to the second axis and 1 becomes the
    // line; without any series only the chart type changes.
    c.chartType(chart::VtChChartType2dCombination);
    auto& series = c.Plot().SeriesCollection();
    for (int i = 2; i <= series.Count(); ++i) series.Item(i).SecondaryAxis(true);
    if (series.Count() >= 1) series.Item(1).SeriesType(chart::VtChSeriesType2dLine);
}

} // namespace

// The report code picks the family of views first, then the tab's key or the view key picks the
// print within it. Each family ends with its own return, and a code or view that matches nothing
// prints nothing, without a message.
void frmGenericAniReport::PrintAnalysisView(QStringList& HeaderLines)
{
    PrintState& st = Printing();
    const QString code = m_Reports->m_strRpt;
    // Without a selected tab the key and caption stay empty, so branches that need a known key
    // print nothing, while the others go on with an empty title.
    forms::Tab* tab = tabRptView ? tabRptView->SelectedItem() : nullptr;
    const QString key = tab ? tab->Key() : QString();
    const QString caption = tab ? tab->Caption() : QString();
    // The caption without its access key mark: "&Timing" becomes "Timing".
    const QString plain = Shared_Functions::ReplaceText(caption, QStringLiteral("&"), QString());
    const QString view = PrintAnalysisViewKey();

    // A chart designer with the screen's first chart copied in; `before`
    // changes the copy before the report runs.
    const auto chartPrint = [&](const QString* title, bool setLegend, bool legend,
                                const std::function<void(rptGraph&)>& before, bool hides) {
        // A null title leaves the designer's own title alone, and with setLegend false the legend
        // argument is ignored.
        auto d = std::make_shared<rptGraph>();
        if (title) d->title(*title);
        d->FormToReturnTo(this);
        d->HeaderLines(HeaderLines);
        if (setLegend) d->ShowLegend1(legend);
        // This has to come ahead of `before`, whose callbacks change the copy through graOne().
        d->Graph1(*graReport);
        if (before) before(*d);
        forms::Load(*d);
        if (hides) ReportDesigner::ShowInPlaceOf(*this, [&d] { d->Show(); });
        else d->Show();
        // The list shares ownership, so the designer lives on after this function has returned and
        // its local pointer is gone.
        st.designers.push_back(d);
    };
    const auto cusumPrint = [&] {
        auto d = std::make_shared<rptAniCuSum>();
        // Landscape only when the box exists and is ticked; a missing box gives portrait.
        if (chkPMBCriteria && chkPMBCriteria->Value() == 1)
            d->OrientationLandscape();
        else
            d->OrientationPortrait();
        d->HeaderLines(HeaderLines);
        // The CuSum designer is handed the screen's grid, where chartPrint hands over a chart.
        d->Grid(flexReport);
        forms::Load(*d);
        d->Show();
        st.designers.push_back(d);
    };

    if (code == QLatin1String("STM")) {
        // The other tabs of this report have no print here.
        if (!isOneOf(key, {"STM_SNOS", "STM_GNOS"})) return;
        const QString title = caption.trimmed();
        // The title is the caption as it stands apart from the outer blanks, so an "&" in it is
        // kept. The legend is set, and set to off.
        chartPrint(&title, true, false, nullptr, false);
        return;
    }

    if (isOneOf(code, {"SVPF", "FTSH"})) {
        if (isOneOf(view, {"INTERVALS", "TIMING", "SUBRATE", "FAILED", "HEAT"})) {
            // The legend is off for INTERVALS and on for the other four views.
            chartPrint(&plain, true, view != QLatin1String("INTERVALS"),
                       [&view](rptGraph& d) {
                           if (view != QLatin1String("TIMING")) return;
                           auto& scale = d.graOne().Plot().Axis(chart::VtChAxisIdX).CategoryScale();
                           // Automatic scaling goes off first so that the fixed spacing below
                           // holds: one label and one tick for every 10 categories, so 30
                           // categories carry about three labels instead of 30.
                           scale.Auto(false);
                           scale.DivisionsPerLabel(10);
                           scale.DivisionsPerTick(10);
                           scale.LabelTick(true);
                       },
                       false);
        } else if (isOneOf(view, {"SRVINT", "SRVCOW"})) {
            const QString title = QStringLiteral("Service Performance");
            // Both views print the same page with two charts, so the title is fixed and not taken
            // from the tab.
            chartPrint(&title, false, false,
                       [this](rptGraph& d) {
                           // The second chart starts from the screen's chart too. Both are then
                           // filled from the kept tables, so the page shows intervals and serves
                           // per cow whichever of the two views is in front.
                           d.Graph2(*graReport);
                           d.rptGraphGenGraphOne(ServiceIntervalTable(), chart::VtChChartType2dBar,
                                                 QStringLiteral("Service Intervals"),
                                                 QStringLiteral("Days from Previous"), QStringLiteral("%"), 0, 0);
                           d.rptGraphGenGraphTwo(gridOf(m_varAnalysisCells3), chart::VtChChartType2dBar,
                                                 QStringLiteral("No. Serves per Cow"), QStringLiteral("Services"),
                                                 QStringLiteral("%"), 0, 0);
                       },
                       false);
        } else if (view == QLatin1String("CUSUM")) {
            cusumPrint();
        }
        // A view of these codes outside the lists above ends here without a print.
        return;
    }

    if (code == QLatin1String("LCSR")) {
        // No title is passed, so the designer keeps its own.
        chartPrint(nullptr, true, true, nullptr, true);
        return;
    }
    if (code == QLatin1String("HHA")) {
        // The legend is left out for INCIDENTS only. The caption goes in unchanged, with any "&"
        // it has.
        chartPrint(&caption, true, key != QLatin1String("INCIDENTS"), nullptr, true);
        return;
    }

    if (isOneOf(code, {"HPSCC", "HPMA", "CALM", "MACON", "HLMOB", "MBCS", "MOLA"})) {
        if (key == QLatin1String("MOBOVERVIEW")) {
            // The herd overview is a grid and not a chart, so it bypasses chartPrint and repeats
            // its steps: fill the designer, load it, show it, keep it. Its return form is given by
            // name, not by pointer.
            auto d = std::make_shared<rptMobilityOverview>();
            d->FormToReturnTo(QStringLiteral("frmGenericAniReport"));
            d->HeaderLines(HeaderLines);
            d->hgrid(msgReport);
            forms::Load(*d);
            ReportDesigner::ShowInPlaceOf(*this, [&d] { d->Show(); });
            st.designers.push_back(d);
            return;
        }
        // These three tabs print as a line against a second axis. SCORELACTATION is in neither
        // stacking list below, so it is combined but not stacked.
        const bool scoreTab = isOneOf(key, {"SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION"});
        chartPrint(&plain, true, true,
                   [&](rptGraph& d) {
                       // Stacking is set for both charts whether or not a second one follows; the
                       // key alone decides it.
                       d.Graph1_Stacking(isOneOf(key, {"CMAQ", "CMAC", "MAS", "SUBCLINICAL", "SCC", "CLINICAL",
                                                       "SCOREMONTHLY", "SCOREQUARTERLY", "SCOREPLOT",
                                                       "CALVPATTERN", "DATAINTEGRITY"}));
                       if (scoreTab) makeCombination(d.graOne());
                       d.Graph2_Stacking(isOneOf(key, {"MAS", "SUBCLINICAL", "SCOREMONTHLY", "SCOREQUARTERLY"}));
                       // A second chart is added in two cases only: the MAS tab, and a score tab
                       // of MBCS. A score tab of another code, such as HLMOB, prints one chart.
                       if (key == QLatin1String("MAS")) {
                           d.Graph2(*graReport1);
                       } else if (scoreTab && code == QLatin1String("MBCS")) {
                           d.Graph2(*graReport1);
                           // This must follow Graph2, since it works on the series which that call
                           // brings in.
                           makeCombination(d.graTwo());
                       }
                   },
                   true);
        return;
    }

    if (isOneOf(code, {"FTCO", "FTSU", "MMP", "FTPR"})) {
        if (isOneOf(view, {"PERFORM", "PREGNANCY"})) {
            // PERFORM prints with a legend, PREGNANCY without.
            chartPrint(&plain, true, view == QLatin1String("PERFORM"),
                       [this](rptGraph& d) {
                           const auto& from = graReport->Plot().Axis(chart::VtChAxisIdX).CategoryScale();
                           auto& to = d.graOne().Plot().Axis(chart::VtChAxisIdX).CategoryScale();
                           to.Auto(from.Auto());
                           to.DivisionsPerLabel(from.DivisionsPerLabel());
                           to.DivisionsPerTick(from.DivisionsPerTick());
                           to.LabelTick(from.LabelTick());
                           // Auto is written a second time so that the copy ends with the screen's
                           // setting, whatever writing the divisions has done to it.
                           to.Auto(from.Auto());
                       },
                       false);
        } else if (isOneOf(view, {"CONCEPTION", "RATESUMMARY", "EFFICIENCY", "QUALITY", "YIELDSUM", "COWYIELD", "100D",
                                  "REPRO"})) {
            // The quality list is read only for the QUALITY view, and the row it stands on decides
            // the chart's form.
            const bool pk = view == QLatin1String("QUALITY") && QualityReportCode() == QLatin1String("PK");
            chartPrint(&plain, true, true,
                       [pk](rptGraph& d) {
                           if (!pk) return;
                           // The reverse of makeCombination: here series 1 is both the line and
                           // the one on the second axis, and the others stay on the first.
                           d.graOne().chartType(chart::VtChChartType2dCombination);
                           auto& series = d.graOne().Plot().SeriesCollection();
                           if (series.Count() >= 1) {
                               series.Item(1).SecondaryAxis(true);
                               series.Item(1).SeriesType(chart::VtChSeriesType2dLine);
                           }
                       },
                       false);
        } else if (view == QLatin1String("SCATTERPLOT")) {
            chartPrint(&plain, true, true,
                       [this](rptGraph& d) {
                           // The points plotted as X-Y pairs, with the screen's
                           // series look and axis scales.
                           chart::ChartModel& one = d.graOne();
                           one.chartType(chart::VtChChartType2dXY);
                           // At most four series are formatted, and the loop also stops at the
                           // copy's own count. With 6 on the screen and 3 in the copy, n is 4 but
                           // only 1 to 3 are done.
                           const int n = std::min(4, graReport->Plot().SeriesCollection().Count());
                           for (int i = 1; i <= n && i <= one.Plot().SeriesCollection().Count(); ++i)
                               rptGraph::CopySeriesFormat(
                                   one, *graReport, i, graReport->Plot().SeriesCollection().Item(i).SeriesType());
                           rptGraph::CopyAxisFormat(one, *graReport);
                       },
                       false);
        } else if (view == QLatin1String("SHCUSUM")) {
            cusumPrint();
        }
        return;
    }
}

chart::ChartGrid frmGenericAniReport::ServiceIntervalTable() const
{
    return gridOf(m_arrIntervalBands);
}

QString frmGenericAniReport::QualityReportCode() const
{
    const auto& rs = m_rsQualityReports;
    // A missing list, or one that stands before its first or after its last row, has no current
    // row to read and gives an empty code, which matches no report.
    if (!rs || rs->EOF_() || rs->BOF_()) return {};
    // Trimmed so that a code stored with padding, such as "PK ", still equals "PK".
    return vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed();
}
