// The conception analysis's fertility performance chart: cumulative in-calf
// and first-service curves over days in milk 0 to 300, with their values at
// 100, 200 and 300 days written below the points.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/reports/CAniReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/grid/FlexGrid.h"

#include "platform/forms/Colors.h"

using reportcharts::control;

// Fills the chart in two stages. The data and general settings go into m_dicChartSettings and
// chGenGraph draws from them; after that, pens, labels and axis are set directly on the chart's
// own series. lngParameter1 is the number of calvings handed to the calculation.
void CReports::FormatConceptionPerformance(long lngParameter1)
{
    forms::Form* form = frmWorking;
    auto* chart = control<chart::MSChart>(form, QStringLiteral("graReport"));
    vb::Variant detail;
    std::int32_t calvings = static_cast<std::int32_t>(lngParameter1);
    CAniReports aniReports;
    aniReports.SetFertilityPerformanceData(detail, m_rsADORptData, calvings);

    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    // Days in milk 0 to 300 by label and four series.
    reportcharts::ChartArray data(301, 5);
    // The day counts from 0 but the chart rows from 1, so day 100 lands in row 101. Column 1 is
    // the label, and columns 2 to 5 are series 1 to 4.
    for (int d = 0; d <= 300; ++d)
        for (int c = 1; c <= 5; ++c) data.at(d + 1, c) = reportcharts::cellOf(detail, d, c);
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DLINE")));
    s.SetItem(QStringLiteral("CHARTXAXISTITLE"), QStringLiteral("DIM"));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QStringLiteral("%"));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QStringLiteral("Cumulative In Calf"));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QStringLiteral("Cumulative 1st Service"));
    s.SetItem(QStringLiteral("CHARTYAXISORIENTATION"), chEnum(ChartEnum::AxisOrientation, QStringLiteral("HORIZONTAL")));
    s.SetItem(QStringLiteral("CHARTNOSCRUBSERIES"), QStringLiteral("3,4"));
    chGenGraph();

    // The face colour of buttons, as a colour value with red in the low byte.
    const std::int32_t faceValue = static_cast<std::int32_t>(forms::FromQColor(forms::SystemColour(15)));
    std::int32_t red = 0, green = 0, blue = 0;
    // The button face colour is split into its parts because the pens and label backdrops of
    // series 3 and 4 take red, green and blue separately.
    GetRGBFromColour(faceValue, red, green, blue);

    auto& series = chart->Plot().SeriesCollection();
    series.Item(1).Pen().VtColor().Set(0, 0, 255);
    series.Item(2).Pen().VtColor().Set(255, 0, 0);
    series.Item(3).Pen().VtColor().Set(red, green, blue);
    series.Item(4).Pen().VtColor().Set(red, green, blue);
    // The two value series take positions 1 and 2 and the curves 3 and 4, so all four positions
    // are assigned exactly once.
    series.Item(3).Position().Order(1);
    series.Item(4).Position().Order(2);
    series.Item(1).Position().Order(3);
    series.Item(2).Position().Order(4);
    // Series 3 and 4 exist for their labels, the values written below the points. The index -1
    // addresses all data points of a series at once.
    for (int n : {3, 4}) {
        auto& label = series.Item(n).DataPoints(-1).DataPointLabel();
        label.LocationType(static_cast<int>(chEnum(ChartEnum::LabelLocation, QStringLiteral("BELOWPOINT"))));
        label.Backdrop().Fill().Style(static_cast<int>(chEnum(ChartEnum::FillStyle, QStringLiteral("BRUSH"))));
        label.Backdrop().Fill().Brush().FillColor().Set(red, green, blue);
        label.Backdrop().Frame().Style(static_cast<int>(chEnum(ChartEnum::FrameStyle, QStringLiteral("SINGLELINE"))));
    }
    // Without line and legend text the value series show nothing but their labels, and the legend
    // names just the two curves.
    for (int n : {3, 4}) series.Item(n).ShowLine(false);
    for (int n : {3, 4}) series.Item(n).LegendText(QString());

    auto& x = chart->Plot().Axis(static_cast<int>(chEnum(ChartEnum::AxisID, QStringLiteral("X"))));
    x.AxisGrid().MajorPen().Style(static_cast<int>(chEnum(ChartEnum::PenType, QStringLiteral("SOLID"))));
    // Automatic scaling must be off for the divisions to hold. With 301 rows and a step of 50, the
    // labels fall on days 0, 50, 100 and so on up to 300.
    x.CategoryScale().Auto(false);
    x.CategoryScale().DivisionsPerLabel(50);
    x.CategoryScale().DivisionsPerTick(50);
    x.CategoryScale().LabelTick(true);

    chart->Visible(true);
    // The screen ignores clicks on this chart: it has no drill-down.
    chart->Tag(QStringLiteral("DISABLED"));
    chart->Enabled(true);
    if (m_msgReport) m_msgReport->Visible(false);
}
