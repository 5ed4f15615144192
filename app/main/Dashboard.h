#pragma once
// The main screen's dashboard: its graphs and gauges, drawn on the main
// screen's receptor controls (found by name on the form), and their
// drill-downs.
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <vector>

namespace forms { class Form; class Label; }
class clsSimpleGraphs;

namespace xavora {

// Draws every dashboard graph and gauge of the open data set on frmIntro.
void LoadDashboard(forms::Form& frmIntro);
// A double-click on one of the dashboard's receptors (by control name).
void DashboardDblClick(forms::Form& frmIntro, const QString& strReceptorName);

// The build: false draws all ten graphs (or writes them as benchmark fields
// during a benchmarking run) and rebuilds g_dicDashboardGraphs; true redraws
// only the lactation profile, switching it between mean and median.
void BuildDashboardGraphs(forms::Form& frmIntro, bool blnProfileOnly);

// Whether the next lactation-profile drawing uses the mean (false at start).
bool& LactationProfileMean();
// The lactation profile the main screen shows, by its number in
// g_dicDashboardGraphs: 10 the median, 11 the mean.
int DashboardLactationProfileShown();

// The graph object drawing a slot (1..10) on the form last built; null when
// the slot has not been drawn.
clsSimpleGraphs* DashboardGraph(int slot);
// Whether the slot's graph is a gauge drawn without data; its current-answer label.
bool DashboardGaugeHasNoData(int slot);
forms::Label* DashboardCurrentAnswerLabel(int slot);

// The report behind each dashboard slot.
struct DashboardDrillDown {
    int slot = 0;
    QString strReportCode;
    QString strReportTitle;
    QString strReportGroup;     // empty: the last report is not recorded (slot 1)
    vb::Variant vntActionDate;  // 1 ticked, false not ticked, Empty not given
    QString strFixedItem;       // criterion 2: the description of this fixed stock item
    QString strHeading;
    QString strTab;
};
const std::vector<DashboardDrillDown>& DashboardDrillDowns();

// Opens the report behind a slot (1..10), as a double-click on its graph does.
void DashboardSlotDrillDown(forms::Form& frmIntro, int slot);

// Where a benchmarking run's figures go (section, field code, value): the
// herd summary run hands them to the benchmarking store.
using BenchmarkFieldSink = std::function<void(const QString&, const QString&, const vb::Variant&)>;
void SetBenchmarkFieldSink(BenchmarkFieldSink sink);

} // namespace xavora
