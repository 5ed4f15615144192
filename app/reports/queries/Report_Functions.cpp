#include "app/reports/queries/Report_Functions.h"

#include "platform/chart/MSChart.h"

#include <cmath>

namespace Report_Functions {

void ResetChart(chart::MSChart& c)
{
    c.chartType(chart::VtChChartType2dBar);
    c.ChartData(chart::ChartGrid{{vb::Variant(), vb::Variant(QString())}, {vb::Variant(QString()), vb::Variant(0.0)}});
    c.TitleText(QString());
    c.FootnoteText(QString());
    c.ShowLegend(false);
    for (int axis : {chart::VtChAxisIdX, chart::VtChAxisIdY}) {
        c.Plot().Axis(axis).ValueScale().Auto(true);
        c.Plot().Axis(axis).AxisTitle().Text(QString());
    }
}

void ScrubChartData(chart::MSChart& c, int intSeriesToLeave)
{
    const int rows = c.RowCount();
    const int cols = c.ColumnCount();
    for (int s = 1; s <= cols; ++s) {
        if (s == intSeriesToLeave) continue;
        const int type = c.Plot().SeriesCollection(s).SeriesType();
        const bool line = type == chart::VtChSeriesType2dLine || type == chart::VtChSeriesType3dLine;
        for (int r = 1; r <= rows; ++r) {
            const bool blank = c.cellIsBlank(r, s);
            if (!line && blank) c.DataGrid().SetData(r, s, 0, false);
            else if (line && !blank && c.cell(r, s) == 0) c.DataGrid().SetData(r, s, 0, true);
        }
    }
}

bool SetUpChart(chart::MSChart& c, const ChartArray& data, int intChartType, const QString& strTitle,
                const QString& strXTitle, const QString& strYTitle, bool, bool blnLegend,
                const QStringList& legendTexts, bool blnAutoScale, double dblMin, double dblMax,
                int intMinorDivisions, int intMajorDivisions)
{
    if (data.size() < 2) return false;
    const std::size_t cols = data[1].size();
    chart::ChartGrid grid;
    std::vector<vb::Variant> head{vb::Variant()};
    for (std::size_t col = 2; col < cols; ++col) {
        const int n = static_cast<int>(col) - 2;
        head.push_back(vb::Variant(n < legendTexts.size() ? legendTexts[n] : QString::number(n + 1)));
    }
    grid.push_back(head);
    for (std::size_t r = 1; r < data.size(); ++r) {
        std::vector<vb::Variant> row{vb::Variant(vb::NzStr(data[r].size() > 1 ? data[r][1] : vb::Variant()))};
        for (std::size_t col = 2; col < cols; ++col) row.push_back(col < data[r].size() ? data[r][col] : vb::Variant());
        grid.push_back(row);
    }
    c.chartType(intChartType);
    c.ChartData(grid);
    c.TitleText(strTitle);
    c.ShowLegend(blnLegend);
    c.Plot().Axis(chart::VtChAxisIdX).AxisTitle().Text(strXTitle);
    c.Plot().Axis(chart::VtChAxisIdY).AxisTitle().Text(strYTitle);
    auto& scale = c.Plot().Axis(chart::VtChAxisIdY).ValueScale();
    if (blnAutoScale) {
        scale.Auto(true);
    } else {
        scale.Minimum(dblMin);
        scale.Maximum(dblMax);
        if (intMajorDivisions > 0) scale.MajorDivision(intMajorDivisions);
        if (intMinorDivisions > 0) scale.MinorDivision(intMinorDivisions);
    }
    return true;
}

} // namespace Report_Functions
