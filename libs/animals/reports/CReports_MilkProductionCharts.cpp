// The charts of the milk production analysis: the quality indicators per
// official recording, the scatter plot of one recording against days in
// milk, the herd yield summary and the yield per cow.  The figures come from
// the milk library's analysis; here they are handed to the screen's chart.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/animals/milk/MilkProductionAnalysis.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/chart/MSChart.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace {

using reportcharts::control;

// The chart settings' keys the milk charts set, with their values.
void milkSetting(vb::DictionaryPtr& dic, const char* key, const vb::Variant& v)
{
    dic->SetItem(QString::fromLatin1(key), v);
}

// A cell of the monthly yield table handed in (rows and columns from 1, kept
// as an array of row arrays with element 0 unused); a missing row raises 9.
double milkYieldCell(const vb::Variant& table, long row, long col)
{
    // Element 0 is unused, so a table of 12 rows has size 13: row 12 passes and row 13 raises. The
    // array test comes first because ArrayRef() is evaluated only once the table is known to be an
    // array. The column is not tested here.
    if (!table.IsArray() || row < 1 || row >= static_cast<long>(table.ArrayRef().size()))
        vb::Raise(9, QStringLiteral("FormatMilkProduction"), QStringLiteral("Subscript out of range"));
    const vb::Variant v = reportcharts::cellOf(table, static_cast<int>(row), static_cast<int>(col));
    // A blank cell counts as a yield of 0, so a gap in the table does not stop the summary.
    return v.IsEmpty() || v.IsNull() ? 0 : vb::CDbl(v);
}

long milkYieldRows(const vb::Variant& table)
{
    // The unused element 0 is taken off, so an array of 13 elements gives 12 rows. A value that is
    // not an array gives 0, which tells the summary that there is nothing to read, so no cell has
    // to be fetched.
    return table.IsArray() ? static_cast<long>(table.ArrayRef().size()) - 1 : 0;
}

} // namespace

// ---- Quality indicators ("QUALITY") ------------------------------------------------------------

void CReports::FormatMilkQuality(const vb::Date& dtmRecordingDate, const QString& sReportType,
                                 std::shared_ptr<jet::ado::Recordset>& rsADOOfficialRecordings)
{
    // The run of dates: from the chosen recording towards the newer ones.
    std::vector<vb::Date> dates;
    // AlignADORS puts the recordset on the chosen date, and the walk starts there, so the chosen
    // recording becomes dates[0]. The recordset belongs to the caller and is not put back
    // afterwards: it is left past the last date taken, or at BOF.
    if (ulvanimals::DAO_ADO->AlignADORS(rsADOOfficialRecordings, vb::CStr(vb::Variant(dtmRecordingDate)),
                                        QStringLiteral("MADate"))) {
        // At most 24 dates are taken. With 30 recordings from the chosen one onwards the loop
        // stops after the 24th; with 5 it stops at BOF and dates holds 5.
        while (!rsADOOfficialRecordings->BOF_() && dates.size() < 24) {
            dates.push_back(vb::CDate(rsADOOfficialRecordings->Fields(QStringLiteral("MADate")).Value()));
            rsADOOfficialRecordings->MovePrevious();
        }
    }
    // When the date is not found, 24 default dates stand in, so the table is still built from a
    // run of dates and the method goes on to draw a chart.
    if (dates.empty()) dates.assign(24, vb::Date());

    std::vector<milkanalysis::MilkRecord> records;
    // Without report records the list stays empty and the table is built from the dates alone.
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) records = milkanalysis::ReadMilkRecords(m_rsADORptData);
    const milkanalysis::QualityTable table = milkanalysis::BuildQualityTable(sReportType, dates, records, true);
    // The indicator may be null for an unknown report type. The text lambda below is the one place
    // that uses it, and it tests for that.
    const milkanalysis::QualityIndicator* ind = milkanalysis::FindQualityIndicator(sReportType);
    const bool pk = sReportType == QLatin1String("PK");

    // The chart array counts from 1 and the table's vectors from 0, hence the r - 1 and c - 1.
    // Five columns are copied for four series, whose legends are set below.
    reportcharts::ChartArray data(static_cast<int>(table.rows.size()), 5);
    for (int r = 1; r <= data.rows(); ++r)
        for (int c = 1; c <= 5; ++c) data.at(r, c) = table.rows[size_t(r - 1)][size_t(c - 1)];
    // i counts from 1 over the indicator's texts: 1 is the left axis title, 2 to 5 are the legends
    // of series 1 to 4, and 6 is the title of the second axis. Without an indicator they all come
    // out empty.
    auto text = [ind](int i) { return ind ? QString::fromLatin1(ind->texts[i - 1]) : QString(); };

    // The defaults go in first, so that the settings below override them; called later, it could
    // undo them.
    SetDefaultChartSettings();
    milkSetting(m_dicChartSettings, "CHARTDATA", data.toVariant());
    // PK starts as a plain bar chart and is switched to a combination further down, once its bars
    // are coloured and stacked. The other types are combinations from the start.
    milkSetting(m_dicChartSettings, "CHARTTYPE",
                chEnum(ChartEnum::ChartType, pk ? QStringLiteral("2DBAR") : QStringLiteral("2DCOMBINATION")));
    milkSetting(m_dicChartSettings, "CHARTXAXISTITLE", QStringLiteral("Date of Recording"));
    milkSetting(m_dicChartSettings, "CHARTYAXISTITLE", text(1));
    milkSetting(m_dicChartSettings, "CHARTSHOWLEGEND", true);
    for (int i = 1; i <= 4; ++i)
        m_dicChartSettings->SetItem(QStringLiteral("CHARTLEGENDTEXT%1").arg(i), vb::Variant(text(i + 1)));
    // Automatic scaling is turned off for both axes so that the tops and divisions worked out with
    // the table are the ones used. A change to the scale therefore belongs in BuildQualityTable,
    // not here.
    milkSetting(m_dicChartSettings, "CHARTVALUESCALEAUTO", false);
    milkSetting(m_dicChartSettings, "CHARTVALUESCALEMAX", table.primary.top);
    milkSetting(m_dicChartSettings, "CHARTVALUESCALEMAJOR", std::int32_t(table.primary.divisions));
    milkSetting(m_dicChartSettings, "CHARTVALUESCALEAUTOY2", false);
    milkSetting(m_dicChartSettings, "CHARTSHOWY2AXIS", true);
    milkSetting(m_dicChartSettings, "CHARTY2AXISTITLE", text(6));
    milkSetting(m_dicChartSettings, "CHARTVALUESCALEMAXY2", table.secondary.top);
    milkSetting(m_dicChartSettings, "CHARTVALUESCALEMAJORY2", std::int32_t(table.secondary.divisions));
    chGenGraph();

    auto* g = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    auto& series = g->Plot().SeriesCollection();
    const int line = static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE")));
    const int bar = static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR")));
    // Index -1 addresses all the data points of the series at once, so one call colours the whole
    // set of bars.
    auto fill = [&](int n, int r, int gr, int b) {
        series.Item(n).SeriesType(bar);
        series.Item(n).DataPoints(-1).Brush().FillColor().Set(r, gr, b);
    };
    auto pen = [&](int n, int r, int gr, int b) {
        series.Item(n).SeriesType(line);
        series.Item(n).Pen().VtColor().Set(r, gr, b);
    };
    // PK stacks series 2 to 4 as bars and lays series 1 over them as a blue line on the second
    // axis, so the line is not added into the stack or measured on the bars' scale. The other
    // types draw series 1 to 3 as lines and series 4 as bars.
    if (pk) {
        fill(2, 255, 0, 0);
        fill(3, 255, 128, 0);
        fill(4, 0, 255, 0);
        g->Stacking(true);
        g->chartType(static_cast<int>(chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION"))));
        series.Item(1).SecondaryAxis(true);
        pen(1, 0, 0, 255);
    } else {
        pen(1, 0, 255, 0);
        pen(2, 255, 0, 0);
        pen(3, 0, 0, 255);
        fill(4, 255, 128, 0);
    }
    g->Enabled(true);
    chScrubGraph(1);
}

// ---- Scatter plot ("SCATTERPLOT") --------------------------------------------------------------

void CReports::FormatMilkScatter(vb::DictionaryPtr& dicReportData1, vb::DictionaryPtr& dicReportData2,
                                 vb::DictionaryPtr& dicReportData3, vb::DictionaryPtr& dicReportData4,
                                 const QString& sReportTypeScatter,
                                 std::shared_ptr<jet::ado::Recordset>& rsRecordingDates)
{
    // May be null for an unknown scatter type. The titles, the colours and the axis type below
    // each test for it, so the points are still plotted.
    const milkanalysis::ScatterIndicator* ind = milkanalysis::FindScatterIndicator(sReportTypeScatter);
    dicReportData1 = std::make_shared<vb::Dictionary>();
    dicReportData2 = std::make_shared<vb::Dictionary>();
    dicReportData3 = std::make_shared<vb::Dictionary>();
    dicReportData4 = std::make_shared<vb::Dictionary>();

    milkanalysis::ScatterPlot plot;
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        // The chosen recording and those either side of it (newest first).
        auto code = [&rsRecordingDates] { return vb::NzDbl(rsRecordingDates->Fields(QStringLiteral("Code")).Value()); };
        // rsRecordingDates must stand on the chosen recording on entry, and its code has to be
        // read before the cursor moves.
        const double chosen = std::round(code());
        double previous = 0, next = 0;
        // With codes 30, 20, 10 and the cursor on 20, the step back gives next = 30, the two steps
        // forward give previous = 10, and the last step back returns to 20. On 30 the first step
        // reaches BOF, so next stays 0, and the two steps forward still land on 20. The caller
        // finds its cursor where it left it.
        rsRecordingDates->MovePrevious();
        if (!rsRecordingDates->BOF_()) next = code();
        rsRecordingDates->MoveNext();
        rsRecordingDates->MoveNext();
        if (!rsRecordingDates->EOF_()) previous = code();
        rsRecordingDates->MovePrevious();
        // The sort must be set before ReadMilkRecords runs, so that the records arrive by
        // recording and then by days in milk.
        m_rsADORptData->setSort(QStringLiteral("RecordingDateSort, DiM"));
        plot = milkanalysis::BuildScatterPlot(sReportTypeScatter, milkanalysis::ReadMilkRecords(m_rsADORptData),
                                              chosen, previous, next);
        // The recordset is a member shared with the rest of the report, so it is not left in the
        // plot's order.
        m_rsADORptData->setSort(QStringLiteral("LSIDNo, RecordingDateSort"));
    } else {
        // An empty plot takes the same path as a full one: n becomes 0 and the loops over the
        // points do nothing.
        plot = milkanalysis::BuildScatterPlot(sReportTypeScatter, {}, 0, 0, 0);
    }
    // The caller receives the plot's own point lists and index in the first two dictionaries.
    dicReportData1 = plot.pointLists;
    dicReportData2 = plot.pointIndex;
    const int n = static_cast<int>(plot.values.size());

    reportcharts::ChartArray data(n, 4);
    for (int r = 1; r <= n; ++r) {
        data.at(r, 1) = vb::Variant(plot.dims[size_t(r - 1)]);
        data.at(r, 2) = vb::Variant(plot.values[size_t(r - 1)]);
        data.at(r, 3) = vb::Variant(plot.average[size_t(r - 1)]);
        data.at(r, 4) = vb::Variant(std::int32_t(0));
    }
    // The third and fourth dictionaries go back as null pointers, so a caller must test them
    // before use.
    dicReportData3.reset();
    dicReportData4.reset();
    SetDefaultChartSettings();
    milkSetting(m_dicChartSettings, "CHARTDATA", data.toVariant());
    milkSetting(m_dicChartSettings, "CHARTTYPE", chEnum(ChartEnum::ChartType, QStringLiteral("2DXY")));
    milkSetting(m_dicChartSettings, "CHARTXAXISTITLE", QStringLiteral("DIM"));
    milkSetting(m_dicChartSettings, "CHARTYAXISTITLE", ind ? QString::fromLatin1(ind->yTitle) : QString());
    milkSetting(m_dicChartSettings, "CHARTSHOWLEGEND", true);
    milkSetting(m_dicChartSettings, "CHARTLEGENDTEXT1", ind ? QString::fromLatin1(ind->legend) : QString());
    milkSetting(m_dicChartSettings, "CHARTLEGENDTEXT3", QStringLiteral("Moving Average"));
    milkSetting(m_dicChartSettings, "CHARTSHOWY2AXIS", true);
    chGenGraph();

    auto* g = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    // The grid is sized again and refilled because an XY chart reads its columns in pairs. Columns
    // 1 and 2 are the X and Y of the points, columns 3 and 4 the X and Y of the average, which is
    // why the days in milk appear twice.
    g->ColumnCount(4);
    g->RowCount(n);
    for (int r = 1; r <= n; ++r) {
        const double cells[] = {plot.dims[size_t(r - 1)], plot.values[size_t(r - 1)], plot.dims[size_t(r - 1)],
                                plot.average[size_t(r - 1)]};
        for (int c = 1; c <= 4; ++c) {
            try {
                g->DataGrid().SetData(r, c, cells[c - 1], false);
            } catch (const vb::Error&) {
                // A cell the chart refuses keeps what it held; the next follows.
            }
        }
    }
    auto& series = g->Plot().SeriesCollection();
    const int none = static_cast<int>(chEnum(ChartEnum::PenType, QStringLiteral("NULL")));
    const int solid = static_cast<int>(chEnum(ChartEnum::PenType, QStringLiteral("SOLID")));
    // Series 1 and 2 lose their pen, so the recordings show as separate points; series 3 and 4
    // keep a solid one, which draws the moving average as a line.
    for (int s = 1; s <= 4; ++s) series.Item(s).Pen().Style(s <= 2 ? none : solid);
    series.Item(3).Pen().Width(30);
    // Automatic markers must be off, or the chart would choose its own in place of the circle set
    // below.
    series.Item(1).SeriesMarker().Auto(false);
    chart::ChartMarker& marker = series.Item(1).DataPoints(-1).Marker();
    marker.Visible(true);
    marker.Size(80);
    marker.Style(static_cast<int>(chEnum(ChartEnum::SeriesMarkerStyle, QStringLiteral("FILLEDCIRCLE"))));
    if (ind) {
        marker.Pen().VtColor().Red(ind->marker[0]);
        marker.Pen().VtColor().Green(ind->marker[1]);
        marker.Pen().VtColor().Blue(ind->marker[2]);
        series.Item(3).Pen().VtColor().Set(ind->line[0], ind->line[1], ind->line[2]);
    }
    const int linear = static_cast<int>(chEnum(ChartEnum::AxisScaleType, QStringLiteral("LINEAR")));
    const int logarithmic = static_cast<int>(chEnum(ChartEnum::AxisScaleType, QStringLiteral("LOGARITHMIC")));
    g->Plot().Axis(static_cast<int>(chEnum(ChartEnum::AxisID, QStringLiteral("X")))).AxisScale().Type(linear);
    // The X axis is linear whatever the indicator; the Y axis is logarithmic only if the indicator
    // asks for it, and linear when there is none.
    g->Plot()
        .Axis(static_cast<int>(chEnum(ChartEnum::AxisID, QStringLiteral("Y"))))
        .AxisScale()
        .Type(ind && ind->logarithmic ? logarithmic : linear);
    // Days in milk and the plotted figure have different ranges, so the axes must not share one
    // unit length; a value of 4 would be flattened beside 300 days.
    g->Plot().UniformAxis(false);
    g->Enabled(true);
}

// ---- Yield views ("YIELDSUM", "COWYIELD") ------------------------------------------------------

void CReports::FormatMilkYieldSummary(const vb::Date& dtmParameter1, long lRollingMonthsMilk,
                                      const vb::Variant& vntRptData)
{
    // The library gets the row count and a function that reads one cell, so the layout of the
    // table handed in stays known to the two helpers at the top.
    const std::vector<milkanalysis::YieldRow> rows = milkanalysis::BuildYieldSummary(
        dtmParameter1, lRollingMonthsMilk, milkYieldRows(vntRptData),
        [&vntRptData](long r, long c) { return milkYieldCell(vntRptData, r, c); }, true);
    reportcharts::ChartArray data(24, 4);
    // The chart has a fixed 24 rows, and the index is not checked, so BuildYieldSummary has to
    // return at least 24.
    for (int r = 1; r <= 24; ++r) {
        const milkanalysis::YieldRow& y = rows[size_t(r - 1)];
        data.at(r, 1) = vb::Variant(y.label);
        data.at(r, 2) = y.perCow365;
        data.at(r, 3) = y.yield305;
        data.at(r, 4) = y.lactation;
    }
    // Goes into two legends; 12 gives "Rolling 12 Month 305 Day Yield".
    const QString months = QString::number(lRollingMonthsMilk);
    SetDefaultChartSettings();
    milkSetting(m_dicChartSettings, "CHARTDATA", data.toVariant());
    milkSetting(m_dicChartSettings, "CHARTTYPE", chEnum(ChartEnum::ChartType, QStringLiteral("2DCOMBINATION")));
    milkSetting(m_dicChartSettings, "CHARTYAXISTITLE", QStringLiteral("Litres"));
    milkSetting(m_dicChartSettings, "CHARTSHOWLEGEND", true);
    milkSetting(m_dicChartSettings, "CHARTLEGENDTEXT1", QStringLiteral("Yield/Cow/365 Days"));
    milkSetting(m_dicChartSettings, "CHARTLEGENDTEXT2", QStringLiteral("Rolling ") + months + QStringLiteral(" Month 305 Day Yield"));
    milkSetting(m_dicChartSettings, "CHARTLEGENDTEXT3", QStringLiteral("Rolling ") + months + QStringLiteral(" Month Lactation Yield"));
    chGenGraph();

    auto* g = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    auto& series = g->Plot().SeriesCollection();
    series.Item(1).SeriesType(static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DLINE"))));
    series.Item(1).Pen().VtColor().Set(0, 0, 255);
    const int bar = static_cast<int>(chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR")));
    series.Item(2).SeriesType(bar);
    series.Item(2).DataPoints(-1).Brush().FillColor().Set(255, 255, 0);
    series.Item(3).SeriesType(bar);
    series.Item(3).DataPoints(-1).Brush().FillColor().Set(0, 255, 0);
    // Unlike the quality and scatter charts, this one does not respond to the mouse or keyboard.
    g->Enabled(false);
}

void CReports::FormatMilkCowYield(vb::Date& dtmParameter1, vb::Variant& vntRptData)
{
    // The screen draws the yield per cow on the chart named first.
    vb::Variant chartName(QStringLiteral("graReport"));
    // The helper takes its arguments as variants, so the date is wrapped first. Without a helper
    // nothing is drawn and no error is raised.
    vb::Variant first(dtmParameter1);
    if (m_helper) m_helper->Helper_GenerateHerdYieldSummaryGraph(chartName, vntRptData, first);
}
