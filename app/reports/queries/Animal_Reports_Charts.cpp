/*
 * Draws a stacked bar chart of cows and heifers calved and due from a table of rows. The drawing
 * routine first finds the tallest stack, has the scale routine turn it into an axis end and a
 * number of divisions, and passes both to the general chart set-up. Colours, legend place and
 * stacking are set after that set-up.
 */
#include "app/reports/queries/Animal_Reports.h"

#include "app/reports/queries/Report_Functions.h"
#include "platform/chart/MSChart.h"

#include <algorithm>
#include <cmath>

namespace Animal_Reports {

void CalvedDueScale(double dblLargestTotal, double& dblMaxOut, int& intMajorOut)
{
    // The extra 1 leaves room above the tallest bar: 13 gives 14, so an axis to 14 in 7 steps of
    // 2; 31 gives 32, so 35 in 7 steps of 5.
    const double m = dblLargestTotal + 1;
    if (m <= 10) {
        dblMaxOut = m;
        intMajorOut = int(m);
    } else if (m <= 20) {
        dblMaxOut = std::ceil(m / 2) * 2;
        intMajorOut = int(dblMaxOut / 2);
    } else if (m <= 50) {
        dblMaxOut = std::ceil(m / 5) * 5;
        intMajorOut = int(dblMaxOut / 5);
    } else {
        dblMaxOut = std::ceil(m / 10) * 10;
        // Here the count of divisions is fixed, not the step: 66 gives an axis to 70 in ten steps
        // of 7.
        intMajorOut = 10;
    }
}

void DrawCalvedDueChart(chart::MSChart& c, const std::vector<std::vector<vb::Variant>>& data)
{
    c.TabStop(false);
    c.Enabled(true);
    double largest = 0;
    for (std::size_t r = 1; r <= 18 && r < data.size(); ++r) {
        double total = 0;
        // The four series are stacked, so the axis must hold their sum. Row 0 and columns 0 and 1
        // are left out.
        for (std::size_t col = 2; col <= 5 && col < data[r].size(); ++col)
            if (vb::IsNumeric(data[r][col])) total += data[r][col].ToDouble();
        largest = std::max(largest, total);
    }
    double max = 0;
    int major = 0;
    CalvedDueScale(largest, max, major);

    Report_Functions::ChartSetUp s;
    s.ChartData = data;
    s.ChartType = chart::VtChChartType2dBar;
    s.YAxisTitle = QStringLiteral("Cows");
    s.ShowLegend = Report_Functions::vbTrue;
    s.LegendText1 = QStringLiteral("Cows Calved");
    s.LegendText2 = QStringLiteral("Cows Due");
    s.ValueScaleAuto = 0;
    s.ValueScaleMin = 0;
    s.ValueScaleMax = max;
    s.ValueScaleMinor = 0;
    s.ValueScaleMajor = major;
    s.XAxisOrientation = 0;
    s.YAxisOrientation = 2;
    s.LegendText3 = QStringLiteral("Heifers Calved");
    s.LegendText4 = QStringLiteral("M. Heifers Due");
    s.LegendLocation = chart::VtChLocationTypeTop;
    s.ShowY2Axis = 0;
    s.ValueScaleAutoY2 = Report_Functions::vbTrue;
    s.ValueScaleMaxY2 = 10;
    s.ValueScaleMajorY2 = 1;
    s.Y2AxisOrientation = 2;
    Report_Functions::SetUpChart(c, s);

    const int colours[4][3] = {{0, 78, 155}, {111, 183, 255}, {48, 191, 0}, {65, 254, 1}};
    auto& plot = c.Plot();
    // Series count from 1, the colour table from 0.
    for (int i = 0; i < 4 && i < plot.SeriesCollection().Count(); ++i)
        plot.SeriesCollection(i + 1).DataPoints(-1).Brush().FillColor().Set(colours[i][0], colours[i][1], colours[i][2]);
    c.Visible(true);
    c.Legend().Location().LocationType(chart::VtChLocationTypeRight);
    c.Stacking(true);
    for (int i = 1; i <= 4 && i <= plot.SeriesCollection().Count(); ++i) plot.SeriesCollection(i).SecondaryAxis(false);
}

} // namespace Animal_Reports
