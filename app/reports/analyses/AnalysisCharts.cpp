#include "app/reports/analyses/AnalysisCharts.h"

#include "platform/chart/MSChart.h"

#include <QApplication>

namespace AnalysisCharts {

void SetUpChart(chart::MSChart& c, const Report_Functions::ChartArray& data, const ChartSetUp& s)
{
    if (c.Tag().isEmpty()) c.Tag(QStringLiteral("1"));
    if (s.keepData) {
        c.chartType(s.chartType);
        c.TitleText(s.title);
        c.Plot().Axis(chart::VtChAxisIdX).AxisTitle().Text(s.xTitle);
        c.Plot().Axis(chart::VtChAxisIdY).AxisTitle().Text(s.yTitle);
        auto& scale = c.Plot().Axis(chart::VtChAxisIdY).ValueScale();
        if (s.autoScale) {
            scale.Auto(true);
        } else {
            scale.Minimum(s.yMin);
            scale.Maximum(s.yMax);
            scale.MinorDivision(s.yMinor);
            scale.MajorDivision(s.yMajor);
        }
    } else {
        Report_Functions::SetUpChart(c, data, s.chartType, s.title, s.xTitle, s.yTitle, false, s.legend, s.legends,
                                     s.autoScale, s.yMin, s.yMax, s.yMinor, s.yMajor);
        if (!s.autoScale) {
            // Divisions of 0 are meant: no minor divisions.
            auto& scale = c.Plot().Axis(chart::VtChAxisIdY).ValueScale();
            scale.MinorDivision(s.yMinor);
            scale.MajorDivision(s.yMajor);
        }
    }
    c.Plot().Axis(chart::VtChAxisIdX).AxisTitle().TextLayout().Orientation(s.xOrientation);
    c.Plot().Axis(chart::VtChAxisIdY).AxisTitle().TextLayout().Orientation(s.yOrientation);
    chart::ChartAxis& y2 = c.Plot().Axis(chart::VtChAxisIdY2);
    if (s.secondAxis) {
        y2.AxisScale().Hide(false);
        y2.AxisTitle().Text(s.secondTitle);
        y2.AxisTitle().TextLayout().Orientation(s.secondOrientation);
        if (s.secondAuto) {
            y2.ValueScale().Auto(true);
        } else {
            y2.ValueScale().Minimum(s.secondMin);
            y2.ValueScale().Maximum(s.secondMax);
            y2.ValueScale().MinorDivision(s.secondMinor);
            y2.ValueScale().MajorDivision(s.secondMajor);
        }
    } else {
        y2.AxisScale().Hide(true);
        y2.AxisTitle().Text(QString());
    }
    c.ShowLegend(s.legend);
    if (s.legend) {
        c.Legend().Location().LocationType(s.legendLocation);
        const int count = c.Plot().SeriesCollection().Count();
        for (int i = 0; i < s.legends.size() && i < count; ++i)
            if (!s.legends[i].isEmpty()) c.Plot().SeriesCollection(i + 1).LegendText(s.legends[i]);
    }
    Report_Functions::ScrubChartData(c, 0);
}

void ResetChart(chart::MSChart& c, bool blnEnabled, bool blnVisible, double dblWidth, double dblHeight)
{
    Report_Functions::ResetChart(c);
    c.Stacking(false);
    c.ShowLegend(false);
    c.Enabled(blnEnabled);
    c.Visible(blnVisible);
    if (dblWidth > 0) c.Width(dblWidth);
    if (dblHeight > 0) c.Height(dblHeight);
    c.Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide(true);
    c.Plot().Axis(chart::VtChAxisIdY2).ValueScale().Auto(true);
    c.Plot().Axis(chart::VtChAxisIdY).AxisScale().Type(chart::VtChScaleTypeLinear);
    c.Plot().Axis(chart::VtChAxisIdX).CategoryScale().Auto(true);
}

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

Report_Functions::ChartArray NewArray(int rows, int columns)
{
    return Report_Functions::ChartArray(size_t(rows + 1), std::vector<vb::Variant>(size_t(columns + 1), vb::Variant(0.0)));
}

BusyPointer::BusyPointer()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
}

} // namespace AnalysisCharts
