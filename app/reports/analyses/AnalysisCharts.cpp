/*
 * Lays chart settings onto an MSChart by way of the Report_Functions chart routines. SetUpChart
 * copies a caller's settings into the structure those routines take, while DrawFromSettings builds
 * the same structure from a keyed dictionary, and both end in Report_Functions::SetUpChart.
 * ResetChart restores the plain look and belongs before a set-up, since it drops the legend and
 * the scales. The series helpers adjust one series at a time and need the chart to have its series
 * already, because they check the number against the chart's count.
 */
#include "app/reports/analyses/AnalysisCharts.h"

#include "platform/chart/MSChart.h"

#include <QApplication>

namespace AnalysisCharts {

void SetUpChart(chart::MSChart& c, const Report_Functions::ChartArray& data, const ChartSetUp& s)
{
    Report_Functions::ChartSetUp r;
    r.ChartData = data;
    r.ChartType = s.chartType;
    r.Title = s.title;
    r.XAxisTitle = s.xTitle;
    r.YAxisTitle = s.yTitle;
    r.ShowLegend = s.legend ? Report_Functions::vbTrue : 0;
    // Pointers to the six separate legend fields let the loop below fill them by index.
    QString* texts[6] = {&r.LegendText1, &r.LegendText2, &r.LegendText3, &r.LegendText4, &r.LegendText5, &r.LegendText6};
    // A legend text is laid on its series only when the chart has it.
    const int series = s.keepData ? c.Plot().SeriesCollection().Count()
                                  : (data.size() > 1 ? static_cast<int>(data[1].size()) - 2 : 0);
    // A data row has two cells that are not series, the unused cell 0 and the label in cell 1. A
    // row of 5 cells therefore has 3 series, and a fourth legend text would be dropped.
    for (int i = 0; i < 6 && i < s.legends.size() && i < series; ++i) *texts[i] = s.legends[i];
    r.ValueScaleAuto = s.autoScale ? Report_Functions::vbTrue : 0;
    r.ValueScaleMin = s.yMin;
    r.ValueScaleMax = s.yMax;
    r.ValueScaleMinor = s.yMinor;
    r.ValueScaleMajor = s.yMajor;
    r.XAxisOrientation = s.xOrientation;
    r.YAxisOrientation = s.yOrientation;
    r.LegendLocation = s.legendLocation;
    r.ShowY2Axis = s.secondAxis ? Report_Functions::vbTrue : 0;
    r.Y2AxisTitle = s.secondTitle;
    r.ValueScaleAutoY2 = s.secondAuto ? Report_Functions::vbTrue : 0;
    r.ValueScaleMinY2 = s.secondMin;
    r.ValueScaleMaxY2 = s.secondMax;
    r.ValueScaleMinorY2 = s.secondMinor;
    r.ValueScaleMajorY2 = s.secondMajor;
    r.Y2AxisOrientation = s.secondOrientation;
    r.DontSetGraphData = s.keepData ? Report_Functions::vbTrue : 0;
    Report_Functions::SetUpChart(c, r);
}

void ResetChart(chart::MSChart& c, bool blnEnabled, bool blnVisible, double dblWidth, double dblHeight)
{
    // The width travels as text, where an empty text means no change; the height is set directly
    // further down.
    Report_Functions::ResetChart(c, false, blnEnabled, blnVisible, false, QString(),
                                 dblWidth > 0 ? QString::number(dblWidth) : QString(), QString());
    c.ShowLegend(false);
    if (dblHeight > 0) c.Height(dblHeight);
    // A scale a chart hid (the cow score chart's) shows again.
    c.Plot().Axis(chart::VtChAxisIdY).AxisScale().Hide(false);
    c.Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide(true);
    // Going back to automatic keeps a fixed second scale from carrying over into the next view.
    c.Plot().Axis(chart::VtChAxisIdY2).ValueScale().Auto(true);
    c.Plot().Axis(chart::VtChAxisIdY).AxisScale().Type(chart::VtChScaleTypeLinear);
    c.Plot().Axis(chart::VtChAxisIdX).CategoryScale().Auto(true);
}

void DrawFromSettings(chart::MSChart& c, const vb::Dictionary& settings)
{
    Report_Functions::ChartSetUp s = Report_Functions::ChartSetUpFromDictionary(settings);
    // The set-up counts rows and columns from 1: the label row gets an
    // unused first cell, and an unused row goes in front.
    Report_Functions::ChartArray data{{}};
    for (auto& row : s.ChartData) {
        // A row {label, 5, 7} becomes {unused, label, 5, 7}, so the first label ends up at
        // data[1][1].
        row.insert(row.begin(), vb::Variant());
        data.push_back(std::move(row));
    }
    s.ChartData = std::move(data);
    Report_Functions::SetUpChart(c, s);
}

void ChartSettings::draw(chart::MSChart& c) const { DrawFromSettings(c, *m_dic); }

// A series number outside 1 to the chart's count is ignored, so a caller may name a series its
// data did not produce. Data point -1 addresses the series as a whole.
void FillSeries(chart::MSChart& c, int series, int r, int g, int b)
{
    if (series < 1 || series > c.Plot().SeriesCollection().Count()) return;
    c.Plot().SeriesCollection(series).DataPoints(-1).Brush().FillColor().Set(r, g, b);
}

void LineSeries(chart::MSChart& c, int series, int r, int g, int b)
{
    if (series < 1 || series > c.Plot().SeriesCollection().Count()) return;
    chart::ChartSeries& s = c.Plot().SeriesCollection(series);
    s.SeriesType(chart::VtChSeriesType2dLine);
    s.Pen().VtColor().Set(r, g, b);
}

void SeriesType(chart::MSChart& c, int series, int type)
{
    if (series < 1 || series > c.Plot().SeriesCollection().Count()) return;
    c.Plot().SeriesCollection(series).SeriesType(type);
}

void SecondAxis(chart::MSChart& c, int series, bool on)
{
    if (series < 1 || series > c.Plot().SeriesCollection().Count()) return;
    c.Plot().SeriesCollection(series).SecondaryAxis(on);
}

// One extra row and column make the 1-based indexes valid: NewArray(24, 3) has 25 rows of 4 cells.
// Cells the caller does not fill stay 0.
Report_Functions::ChartArray NewArray(int rows, int columns)
{
    return Report_Functions::ChartArray(size_t(rows + 1), std::vector<vb::Variant>(size_t(columns + 1), vb::Variant(0.0)));
}

BusyPointer::BusyPointer()
{
    // Qt keeps override cursors on a stack, so this push needs exactly one pop, which the
    // destructor makes. Without a QApplication there is no pointer to change and both do nothing.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
}

} // namespace AnalysisCharts
