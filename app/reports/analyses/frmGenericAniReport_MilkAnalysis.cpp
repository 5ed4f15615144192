// The milk production analysis of the report screen ("MMP"): the quality
// analysis over the recordings of the quality window, the herd yield
// summary and the yield per cow over the production window, the scatter
// plot of one recording's cows against days in milk, and the list of the
// cows behind a quality or scatter point.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "app/reports/screen/frmGenericAniReport_Lists.h"

#include "app/Globals.h"
#include "app/reports/analyses/HerdAnalysisRules.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvCombo.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/milk/MilkProductionAnalysis.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <map>

using namespace analyses;
using namespace screenlists;
using HerdAnalysisRules::Axis;

namespace {

// Builds a small in-memory list: no connection or query is given, so its columns are appended
// before Open, and the rows are then added one by one and stored by Update. The list is left on
// its first row, which makes that row the current choice until something moves it.
// LoadMilkAnalysis also calls this with no items, to get an empty list with the same two columns
// that it fills itself.
std::shared_ptr<jet::ado::Recordset> CodeList(std::initializer_list<std::pair<const char*, const char*>> items)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adVarChar, 10);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 40);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    for (const auto& [code, text] : items) {
        rs->AddNew();
        rs->Fields(QStringLiteral("Code")).setValue(vb::Variant(QString::fromLatin1(code)));
        rs->Fields(QStringLiteral("FullDescription")).setValue(vb::Variant(QString::fromLatin1(text)));
        rs->Update();
    }
    rs->MoveFirst();
    return rs;
}

// Reads the choice from the list's current row, so whatever moves the list also changes the
// choice. No list, an empty list or a position past either end gives an empty string, as a null
// code does; DrawQuality then falls back to "FP" and IndicatorOf to "YL".
QString CurrentCode(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    return rs && !rs->EOF_() && !rs->BOF_() ? vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed() : QString();
}

// One recording of one animal, copied out of the report recordset. An animal with several
// recordings has several of these, so lsid alone does not identify a row; day is the recording
// date as a date serial, which the list formats for display and also writes as its sort value.
struct MilkRow {
    std::int32_t lsid = 0;
    QString code, date, type;
    long period = 0, dim = 0, lactNo = 0;
    double day = 0, yield = 0, fat = 0, protein = 0, scc = 0;
};

// Copies the whole recordset into memory, so the caller can loop over it without depending on the
// cursor. No records gives an empty vector. Null or missing numbers become 0, so a 0 yield or cell
// count here can also mean that nothing was recorded.
std::vector<MilkRow> ReadMilkRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    std::vector<MilkRow> out;
    if (!xavora::DAO_ADO->ADORecordsExistNew(rs)) return out;
    // Made once outside the loop: it looks a field up at the first row and afterwards reads that
    // same field object at whatever row the cursor has reached.
    RowFields f(rs);
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        MilkRow m;
        m.lsid = static_cast<std::int32_t>(vb::CLng(f("LSIDNo")));
        m.code = vb::NzStr(f("LSMgtCode")).trimmed();
        m.period = vb::CLng(vb::NzDbl(f("RecordingPeriod")));
        m.date = vb::NzStr(f("RecordingDate"));
        m.day = vb::NzDbl(f("RecordingDateSort"));
        m.dim = vb::CLng(vb::NzDbl(f("DiM")));
        m.lactNo = vb::CLng(vb::NzDbl(f("LactNoAtDate")));
        m.yield = vb::NzDbl(f("Yield"));
        m.fat = vb::NzDbl(f("Fat"));
        m.protein = vb::NzDbl(f("Protein"));
        m.scc = vb::NzDbl(f("sCC"));
        m.type = vb::NzStr(f("RecordType"));
        out.push_back(m);
    }
    // The recordset is shared with the chart drawing through the report object, so it goes back to
    // its first row instead of staying at the end.
    rs->MoveFirst();
    return out;
}

// The scatter plot's indicator of the screen's list (the daily yield when
// none is chosen).
const milkanalysis::ScatterIndicator& IndicatorOf(const QString& code)
{
    // A code that is not in the table gives a null pointer. The fallback is dereferenced as it
    // stands, so "YL" has to remain in the indicator table.
    const milkanalysis::ScatterIndicator* ind = milkanalysis::FindScatterIndicator(code);
    return ind ? *ind : *milkanalysis::FindScatterIndicator(QStringLiteral("YL"));
}

// Gives the chart a number for every cell: an empty or null result is plotted as 0 rather than
// left as a gap.
double ChartNumber(const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? 0 : vb::CDbl(v); }

// The neighbours of the current row of the recording dates (newest first):
// the older one (the next row) and the newer one (the row before); the list
// stays on its row.
void Neighbours(const std::shared_ptr<jet::ado::Recordset>& rs, double& chosen, double& older, double& newer,
                QString& chosenText, QString& olderText, QString& newerText)
{
    // 0 stands for "no such recording" in all three numbers, and callers test for it with > 0. The
    // texts are not cleared here, so callers pass in empty strings.
    chosen = older = newer = 0;
    if (!rs || rs->EOF_() || rs->BOF_()) return;
    auto code = [&rs] { return vb::NzDbl(rs->Fields(QStringLiteral("Code")).Value()); };
    auto text = [&rs] { return vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value()).trimmed(); };
    chosen = code();
    chosenText = text();
    // Walks one row down and back, then one row up and back. With the rows 45300, 45270, 45240 and
    // the middle one current, older becomes 45240 and newer 45300. On the first row newer stays 0,
    // on the last row older does.
    rs->MoveNext();
    if (!rs->EOF_()) {
        older = code();
        olderText = text();
    }
    // Returns from the row below to the chosen one. This step is needed even when the move down
    // ran past the end, as the next MovePrevious must start from the chosen row to reach the newer
    // one.
    rs->MovePrevious();
    if (rs->EOF_()) rs->MoveLast();
    rs->MovePrevious();
    if (!rs->BOF_()) {
        newer = code();
        newerText = text();
        // Steps back down to the chosen row. In the other branch the chosen row was the first, so
        // MoveFirst brings the list back from before its beginning.
        rs->MoveNext();
    } else {
        rs->MoveFirst();
    }
}

// Puts the chart in front of the list grid for the two yield views. The mark is carried by the tag
// alone; the control itself stays enabled.
void ShowDisabledChart(frmGenericAniReport& f)
{
    f.graReport->Visible(true);
    f.graReport->Tag(QStringLiteral("DISABLED"));
    f.graReport->Enabled(true);
    f.msgReport->Visible(false);
}

// Draws 24 rows of the yield window as one blue line over two sets of bars. It reads
// m_arrProductionTable as it stands, so LoadMilkAnalysis must have built the table for the current
// window start first.
void DrawYieldSummary(frmGenericAniReport& f)
{
    const vb::Date start = vb::CDate(f.m_dtmYieldWindowStart.IsEmpty() ? vb::Variant(vb::Date(0)) : f.m_dtmYieldWindowStart);
    const auto& t = f.m_arrProductionTable;
    // The highest row index of the table. The size is cast before 1 is taken off, so an empty
    // table gives -1 instead of wrapping round to a huge number.
    const long rows = static_cast<long>(t.size()) - 1;
    const auto yields = milkanalysis::BuildYieldSummary(
        start, 3, rows, [&t](long r, long c) { return t[size_t(r)][size_t(c)]; }, false);
    auto data = AnalysisCharts::NewArray(24, 4);
    for (int i = 1; i <= 24; ++i) {
        // The chart array is addressed from 1 and the summary from 0, hence the shift: chart row 1
        // takes yields[0] and row 24 takes yields[23].
        const milkanalysis::YieldRow& y = yields[size_t(i - 1)];
        auto& row = data[size_t(i)];
        row[1] = vb::Variant(y.label);
        // Without a window start the row keeps its label and none of the three yields is written.
        if (start.serial == 0) continue;
        row[2] = vb::Variant(ChartNumber(y.perCow365));
        row[3] = vb::Variant(ChartNumber(y.yield305));
        row[4] = vb::Variant(ChartNumber(y.lactation));
    }
    AnalysisCharts::ChartSetUp c;
    c.chartType = 9;
    c.yTitle = QStringLiteral("Litres");
    c.legend = true;
    c.legends = {QStringLiteral("Yield/Cow/365 Days"), QStringLiteral("Rolling 3 Month 305 Day Yield"),
                 QStringLiteral("Rolling 3 Month Lactation Yield")};
    chart::MSChart& g = *f.graReport;
    AnalysisCharts::SetUpChart(g, data, c);
    AnalysisCharts::LineSeries(g, 1, 0, 0, 255);
    AnalysisCharts::SeriesType(g, 2, chart::VtChSeriesType2dBar);
    AnalysisCharts::FillSeries(g, 2, 255, 255, 0);
    AnalysisCharts::SeriesType(g, 3, chart::VtChSeriesType2dBar);
    AnalysisCharts::FillSeries(g, 3, 0, 255, 0);
}

// Draws one quality report over the recordings that follow the chosen start date. The start comes
// from cboADOEvent1, the report from the current row of m_rsQualityReports, and the figures from
// the records loaded into the report object.
void DrawQuality(frmGenericAniReport& f)
{
    const QString report = CurrentCode(f.m_rsQualityReports);
    // Taken from the code as chosen, before the fallback below. An unknown code therefore gets the
    // texts of "FP" together with the unstacked layout, which belong together.
    const bool pk = report == QLatin1String("PK");
    const milkanalysis::QualityIndicator* q = milkanalysis::FindQualityIndicator(report);
    if (!q) q = milkanalysis::FindQualityIndicator(QStringLiteral("FP"));

    // Up to 24 recordings from the start recording on, oldest first.
    std::vector<double> recordings;
    const auto& dates = f.m_rsQualityDates;
    // Stays 0 unless the text of the start box is found in its list. Time of day is cut off here
    // and in the dates below, so that the exact comparison in the search can match on the day.
    double start = 0;
    if (f.m_rsADOEvent1 && f.cboADOEvent1 &&
        xavora::DAO_ADO->AlignADORS(f.m_rsADOEvent1, f.cboADOEvent1->Text().trimmed(), QStringLiteral("FullDescription")))
        start = std::floor(vb::CDate(f.m_rsADOEvent1->Fields(QStringLiteral("Code")).Value()).serial);
    std::vector<double> all;
    if (xavora::DAO_ADO->ADORecordsExistNew(dates)) {
        for (dates->MoveFirst(); !dates->EOF_(); dates->MoveNext())
            all.push_back(std::floor(vb::CDate(dates->Fields(QStringLiteral("MADate")).Value()).serial));
        dates->MoveFirst();
    }
    const auto at = std::find(all.begin(), all.end(), start);
    if (start > 0 && at != all.end()) {
        // The dates run newest first, so going towards the beginning goes forward in time. With
        // 45300, 45270, 45240 and a start of 45270, recordings becomes 45270, 45300. The test
        // comes after the push and before the step back, so the start itself is included and the
        // iterator does not pass begin.
        for (auto it = at;; --it) {
            recordings.push_back(*it);
            if (recordings.size() == 24 || it == all.begin()) break;
        }
    } else {
        // With no usable start date the chart still gets its 24 positions, each with a zero date.
        recordings.assign(24, 0);
    }
    // Between 1 and 24: the search branch pushes at least the start recording, and the other
    // branch fills in 24.
    const int k = static_cast<int>(recordings.size());
    std::vector<vb::Date> runDates;
    for (double d : recordings) runDates.emplace_back(d);
    const milkanalysis::QualityTable table = milkanalysis::BuildQualityTable(
        QString::fromLatin1(q->code), runDates, milkanalysis::ReadMilkRecords(f.m_Reports->m_rsADORptData), false);
    // Rewound after ReadMilkRecords has been given the recordset. The count is tested first
    // because an empty recordset has no first row to move to.
    if (f.m_Reports->m_rsADORptData && f.m_Reports->m_rsADORptData->RecordCount() > 0)
        f.m_Reports->m_rsADORptData->MoveFirst();
    const Axis primary = table.primary;
    const Axis second = table.secondary;
    auto data = AnalysisCharts::NewArray(k, 5);
    for (int i = 1; i <= k; ++i) {
        const auto& cells = table.rows[size_t(i - 1)];
        data[size_t(i)][1] = cells[0];
        // Cell 0 of a table row is the label in chart column 1; cells 1 to 4 become the four
        // series in columns 2 to 5.
        for (int c = 2; c <= 5; ++c) data[size_t(i)][size_t(c)] = vb::Variant(ChartNumber(cells[size_t(c - 1)]));
    }
    AnalysisCharts::ChartSetUp c;
    c.chartType = pk ? 1 : 9;
    c.xTitle = QStringLiteral("Date of Recording");
    c.yTitle = QString::fromLatin1(q->texts[0]);
    c.legend = true;
    c.legends = {QString::fromLatin1(q->texts[1]), QString::fromLatin1(q->texts[2]), QString::fromLatin1(q->texts[3]),
                 QString::fromLatin1(q->texts[4])};
    // Both axes take their top and number of divisions from the quality table, which keeps the
    // scale in step with the figures it was worked out from.
    c.autoScale = false;
    c.yMax = primary.top;
    c.yMajor = primary.divisions;
    c.secondAxis = true;
    c.secondTitle = QString::fromLatin1(q->texts[5]);
    c.secondAuto = false;
    c.secondMax = second.top;
    c.secondMajor = second.divisions;
    chart::MSChart& g = *f.graReport;
    AnalysisCharts::SetUpChart(g, data, c);
    // The "PK" report stacks series 2 to 4 as bars and lays series 1 over them as a line on the
    // second axis. The other reports draw three lines, with series 4 as bars.
    if (pk) {
        AnalysisCharts::FillSeries(g, 2, 255, 0, 0);
        AnalysisCharts::FillSeries(g, 3, 255, 128, 0);
        AnalysisCharts::FillSeries(g, 4, 0, 255, 0);
        g.Stacking(true);
        g.chartType(chart::VtChChartType2dCombination);
        AnalysisCharts::SecondAxis(g, 1);
        AnalysisCharts::LineSeries(g, 1, 0, 0, 255);
    } else {
        AnalysisCharts::LineSeries(g, 1, 0, 255, 0);
        AnalysisCharts::LineSeries(g, 2, 255, 0, 0);
        AnalysisCharts::LineSeries(g, 3, 0, 0, 255);
        AnalysisCharts::SeriesType(g, 4, chart::VtChSeriesType2dBar);
        AnalysisCharts::FillSeries(g, 4, 255, 128, 0);
    }
    g.Enabled(true);
    Report_Functions::ScrubChartData(g);
    g.Visible(true);
    f.msgReport->Visible(false);
}

// Plots the cows of the chosen recording against days in milk, with a moving average through them.
// The recording before and the one after are handed over too, since the list behind a point shows
// their values beside the chosen one.
void DrawScatter(frmGenericAniReport& f)
{
    double chosen = 0, older = 0, newer = 0;
    QString chosenText, olderText, newerText;
    Neighbours(f.m_rsRecordingDates, chosen, older, newer, chosenText, olderText, newerText);
    const milkanalysis::ScatterIndicator& ind = IndicatorOf(CurrentCode(f.m_rsScatterIndicators));
    const milkanalysis::ScatterPlot plot = milkanalysis::BuildScatterPlot(
        QString::fromLatin1(ind.code), milkanalysis::ReadMilkRecords(f.m_Reports->m_rsADORptData), chosen, older, newer);
    if (f.m_Reports->m_rsADORptData && f.m_Reports->m_rsADORptData->RecordCount() > 0)
        f.m_Reports->m_rsADORptData->MoveFirst();
    // These two maps describe the points of this very plot, so they are replaced together with it.
    // Keeping older maps would tie a point on the chart to the cows of another recording or
    // indicator.
    f.m_dicScatterByDiM = plot.pointLists;
    f.m_dicScatterPoints = plot.pointIndex;
    const int k = static_cast<int>(plot.values.size());

    AnalysisCharts::ChartSetUp c;
    c.chartType = 16;
    c.xTitle = QStringLiteral("DIM");
    c.yTitle = QString::fromLatin1(ind.yTitle);
    c.legend = true;
    c.keepData = true;
    chart::MSChart& g = *f.graReport;
    // An XY chart takes its columns in pairs of x and y. Columns 1 and 2 hold days in milk and the
    // value, columns 3 and 4 the same days and the moving average; column 0 is the row label and
    // row 0 the headings. Five cows give a grid of 6 rows by 5 columns.
    chart::ChartGrid grid(size_t(k + 1), std::vector<vb::Variant>(5, vb::Variant(0.0)));
    grid[0] = {vb::Variant(), vb::Variant(QString::fromLatin1(ind.legend)), vb::Variant(QString()),
               vb::Variant(QStringLiteral("Moving Average")), vb::Variant(QString())};
    for (int i = 1; i <= k; ++i) {
        grid[size_t(i)][0] = vb::Variant(QString());
        grid[size_t(i)][1] = vb::Variant(plot.dims[size_t(i - 1)]);
        grid[size_t(i)][2] = vb::Variant(plot.values[size_t(i - 1)]);
        grid[size_t(i)][3] = vb::Variant(plot.dims[size_t(i - 1)]);
        grid[size_t(i)][4] = vb::Variant(plot.average[size_t(i - 1)]);
    }
    g.chartType(chart::VtChChartType2dXY);
    g.ChartData(grid);
    // The data has already been handed over by ChartData, so the set-up gets an empty array and is
    // told through keepData to leave the chart's own data in place.
    AnalysisCharts::SetUpChart(g, {}, c);
    g.Plot().SeriesCollection(1).LegendText(QString::fromLatin1(ind.legend));
    // Series are numbered by column here, so the second x and y pair is series 3. The count is
    // checked because the chart may hold fewer.
    if (g.Plot().SeriesCollection().Count() >= 3) g.Plot().SeriesCollection(3).LegendText(QStringLiteral("Moving Average"));
    // The first pair loses its joining line, leaving loose points for the cows, while the second
    // pair keeps a solid line for the average.
    for (int sn = 1; sn <= std::min(4, g.Plot().SeriesCollection().Count()); ++sn)
        g.Plot().SeriesCollection(sn).Pen().Style(sn <= 2 ? chart::VtPenStyleNull : chart::VtPenStyleSolid);
    if (g.Plot().SeriesCollection().Count() >= 3) {
        g.Plot().SeriesCollection(3).Pen().Width(30);
        g.Plot().SeriesCollection(3).Pen().VtColor().Set(ind.line[0], ind.line[1], ind.line[2]);
    }
    // Index -1 addresses all points of the series at once, so the marker settings below hold for
    // each cow. Automatic markers are switched off so that these settings are used.
    chart::ChartMarker& marker = g.Plot().SeriesCollection(1).DataPoints(-1).Marker();
    g.Plot().SeriesCollection(1).SeriesMarker().Auto(false);
    marker.Visible(true);
    marker.Size(80);
    marker.Style(chart::VtMarkerStyleFilledCircle);
    marker.Pen().VtColor().Set(ind.marker[0], ind.marker[1], ind.marker[2]);
    marker.FillColorBrush().FillColor().Set(ind.marker[0], ind.marker[1], ind.marker[2]);
    g.Plot().Axis(chart::VtChAxisIdX).AxisScale().Type(chart::VtChScaleTypeLinear);
    // The indicator decides the scale of the value axis; days in milk stay linear.
    g.Plot().Axis(chart::VtChAxisIdY).AxisScale().Type(ind.logarithmic
                                                           ? chart::VtChScaleTypeLogarithmic
                                                           : chart::VtChScaleTypeLinear);
    g.Enabled(true);
    g.Visible(true);
    f.msgReport->Visible(false);
}

// Fills the grid with the cows behind a clicked point. Kind "S" lists the animals in
// m_dicDrillAnimals with up to three recordings side by side; any other kind lists the loaded
// recordings of one period. The column map must already be filled for the same kind, as
// FormatMilkAnalysis does before calling, because the columns looked up differ between the two.
void FormatMilkDrillDown(frmGenericAniReport& f)
{
    CReports& r = *f.m_Reports;
    PublicFunctions& pf = *xavora::pf;
    forms::FlexGrid& grid = *f.msgReport;
    const bool scatter = f.m_strDrillDownKind == QLatin1String("S");
    // The scatter list has two heading rows, a group title in row 0 and the column names in row 1;
    // the other list has the names in row 0.
    ClearListGrid(f, scatter ? 2 : 1);
    const long head = scatter ? 1 : 0;
    if (scatter) {
        const QString word = QString::fromLatin1(IndicatorOf(CurrentCode(f.m_rsScatterIndicators)).heading);
        for (long c = 0; c < grid.Cols(); ++c) {
            // The indicator's word is repeated over the columns from LastValue to NextValueSort,
            // and the grid merges neighbouring cells of equal text into one wide title. This
            // relies on those columns standing side by side in the column map.
            const bool value = c >= Col(f, "LastValue") && c <= Col(f, "NextValueSort");
            grid.TextMatrix(0, c, value ? word : QStringLiteral(" "));
            grid.Row(0);
            grid.Col(c);
            grid.CellAlignment(4);
        }
        grid.MergeCells(2);
        grid.MergeRow(0, true);
    }
    Heading(f, head, "Name", 2500, QStringLiteral("Name"), 1);
    Heading(f, head, "Code", 800, QStringLiteral("Code"), 1);
    Heading(f, head, "Breed", 600, QStringLiteral("Breed"), 1);
    Heading(f, head, "Sex", 400, QStringLiteral("Sex"), 4);
    Heading(f, head, "LactNo", 400, QStringLiteral("LC"), 7);
    Heading(f, head, "DiM", 650, QStringLiteral("DiM"), 7);
    QString links;
    if (!scatter) {
        Heading(f, head, "RecordingDate", 900, QStringLiteral("Rec Date"), 4);
        Heading(f, head, "Yield", 1000, QStringLiteral("Yield"), 7);
        Heading(f, head, "Fat", 650, QStringLiteral("Fat %"), 7);
        Heading(f, head, "Protein", 650, QStringLiteral("Prot %"), 7);
        Heading(f, head, "SCC", 650, QStringLiteral("SCC"), 7);
        // Column numbers in pairs, the shown column followed by the one holding its sort value.
        // They are looked up by name, so the pairs stay right if the column map is reordered.
        links = QStringList{QString::number(Col(f, "Name")), QString::number(Col(f, "NameSort")),
                            QString::number(Col(f, "Code")), QString::number(Col(f, "CodeSort")),
                            QString::number(Col(f, "RecordingDate")), QString::number(Col(f, "RecordingDateSort"))}
                    .join(QLatin1Char(','));
    } else {
        double chosen = 0, older = 0, newer = 0;
        QString chosenText, olderText, newerText;
        Neighbours(f.m_rsRecordingDates, chosen, older, newer, chosenText, olderText, newerText);
        // Width 0 hides the column when the chosen recording has no older neighbour; the newer one
        // is treated the same way below.
        Heading(f, head, "LastValue", older > 0 ? 1000 : 0, olderText, 7);
        Heading(f, head, "CurrValue", 1000, chosenText, 7);
        Heading(f, head, "NextValue", newer > 0 ? 1000 : 0, newerText, 7);
        QStringList l;
        for (const char* n : {"Name", "NameSort", "Code", "CodeSort", "LastValue", "LastValueSort", "CurrValue",
                              "CurrValueSort", "NextValue", "NextValueSort"})
            l << QString::number(Col(f, n));
        links = l.join(QLatin1Char(','));
    }
    // Sorting belongs to the row with the column names, which is row 1 under the scatter list's
    // group title.
    f.ulvmsgReport->SortRow(scatter ? 1 : 0);
    f.ulvmsgReport->SortLinks(links);
    f.ulvmsgReport->ClearSortColArrow(-1);

    r.m_strTotalLine.clear();
    // A set, because the total counts animals and not rows: a cow with two matching recordings
    // takes two rows and counts once.
    QSet<std::int32_t> animals;
    long next = grid.FixedRows();
    std::vector<QString> cells(size_t(grid.Cols()));
    // One buffer serves all rows, so it is emptied before the animal's details go in; otherwise a
    // value of the previous cow could remain. It must therefore run before the other cells of the
    // row are set.
    auto details = [&](std::int32_t id) {
        std::fill(cells.begin(), cells.end(), QString());
        cells[size_t(Col(f, "LSID"))] = QString::number(id);
        // The order has to match the items of an animal line, which are numbered from 1: Name is
        // item 1 and Breed item 6.
        const char* names[] = {"Name", "NameSort", "Code", "CodeSort", "Sex", "Breed"};
        for (int i = 0; i < 6; ++i) cells[size_t(Col(f, names[i]))] = AnimalItem(f.m_dicAnimalLines, id, i + 1);
    };
    if (!scatter) {
        for (const MilkRow& m : ReadMilkRows(r.m_rsADORptData)) {
            // Keeps a recording when its period is the clicked one and its type contains the first
            // letter of the drill-down kind.
            if (m.period != f.m_lngDrillDownPeriod || !m.type.contains(f.m_strDrillDownKind.left(1))) continue;
            details(m.lsid);
            cells[size_t(Col(f, "RecordingDate"))] = vb::Format(vb::Variant(vb::Date(m.day)), QStringLiteral("dd/mm/yy"));
            // The date serial is kept beside the shown text because dd/mm/yy does not sort in time
            // order: as text, 02/03/24 comes before 15/01/24.
            cells[size_t(Col(f, "RecordingDateSort"))] = QString::number(m.day, 'f', 0);
            cells[size_t(Col(f, "DiM"))] = QString::number(m.dim);
            cells[size_t(Col(f, "Yield"))] = vb::Format(vb::Variant(m.yield), QStringLiteral("###0.0"));
            cells[size_t(Col(f, "Fat"))] = vb::Format(vb::Variant(m.fat), QStringLiteral("###0.0"));
            cells[size_t(Col(f, "Protein"))] = vb::Format(vb::Variant(m.protein), QStringLiteral("###0.0"));
            cells[size_t(Col(f, "SCC"))] = vb::Format(vb::Variant(m.scc), QStringLiteral("###0"));
            cells[size_t(Col(f, "LactNo"))] = vb::Format(vb::Variant(double(m.lactNo)), QStringLiteral("###0"));
            WriteRow(f, next, cells);
            animals.insert(m.lsid);
        }
    } else if (f.m_dicDrillAnimals) {
        for (const vb::Variant& key : f.m_dicDrillAnimals->Keys()) {
            const std::int32_t id = static_cast<std::int32_t>(vb::CLng(key));
            const vb::Variant* item = f.m_dicDrillAnimals->Find(key);
            // An entry can be an array or one comma-separated text; both become a list of strings.
            // It is padded to ten parts, so the highest index used below, 9, exists even for a
            // short or missing entry.
            QStringList parts;
            if (item && item->IsArray())
                for (const vb::Variant& p : item->ArrayRef()) parts << vb::NzStr(p);
            else if (item)
                parts = vb::NzStr(*item).split(QLatin1Char(','));
            while (parts.size() < 10) parts << QString();
            details(id);
            cells[size_t(Col(f, "DiM"))] = parts[3];
            cells[size_t(Col(f, "LactNo"))] = parts[2];
            const char* shown[] = {"LastValue", "CurrValue", "NextValue"};
            const char* sorts[] = {"LastValueSort", "CurrValueSort", "NextValueSort"};
            for (int i = 0; i < 3; ++i) {
                // The three recordings lie in pairs from part 4 on: parts 4 and 5 for the older, 6
                // and 7 for the chosen, 8 and 9 for the newer. An empty first part means the cow
                // has no such recording, so the cell stays blank and sorts as 0.
                const bool dated = !parts[4 + 2 * i].isEmpty();
                cells[size_t(Col(f, shown[i]))] = dated ? parts[5 + 2 * i] : QString();
                cells[size_t(Col(f, sorts[i]))] = dated ? parts[5 + 2 * i] : QStringLiteral("0");
            }
            WriteRow(f, next, cells);
            animals.insert(id);
        }
    }
    // Worked out after the headings, since the line starts at the first visible column and the
    // heading widths decide which columns are visible.
    r.m_strTotalLine = TotalLine(f, animals.size());
    pf.DoCellAlignment(grid);
    f.ulvmsgReport->SortColumn(QString::number(Col(f, "Code")));
    grid.Redraw(true);
    f.ulvmsgReport->AllowSort(true);
    ShowListGrid(f);
}

} // namespace

// Prepares the data of all the milk views and then draws the selected one. The choice lists are
// made on the first load and kept, so a later load leaves the user's choices alone. With
// blnYieldWindowOnly the recordings are not read again and just the yield table may change.
void frmGenericAniReport::LoadMilkAnalysis(clsAniSelectSQL& clsAniSelect, bool blnYieldWindowOnly)
{
    CReports& r = *m_Reports;
    // The quality reports start on the fat to protein ratio, the scatter
    // plot on the daily yield.
    auto indicators = [this](std::shared_ptr<jet::ado::Recordset>& rs, bool chart, ulvCombo* wrapper,
                             forms::ComboBox* box, const char* first) {
        // The list is filled and bound before it is moved to its starting row, and the box text is
        // then read from that row, so list and box agree from the start.
        AddMilkIndicatorOptions(rs, chart);
        BindADO(wrapper, rs, QStringLiteral("FullDescription"), QString());
        xavora::DAO_ADO->AlignADORS(rs, QString::fromLatin1(first), QStringLiteral("Code"));
        SetText(box, FieldText(rs, "FullDescription").trimmed());
    };
    if (!m_rsQualityReports) indicators(m_rsQualityReports, false, ulvcboPMBCriteria1.get(), cboPMBCriteria1, "FP");
    if (!m_rsScatterIndicators) indicators(m_rsScatterIndicators, true, ulvcboPMBCriteria3.get(), cboPMBCriteria3, "YL");
    // The date list is a copy of m_rsQualityDates in the Code and FullDescription shape that the
    // box and Neighbours expect.
    if (!m_rsRecordingDates) {
        m_rsQualityDates = Xav_Functions_Vorlen::HerdRecordingDates();
        m_rsRecordingDates = CodeList({});
        if (xavora::DAO_ADO->ADORecordsExistNew(m_rsQualityDates)) {
            for (m_rsQualityDates->MoveFirst(); !m_rsQualityDates->EOF_(); m_rsQualityDates->MoveNext()) {
                const vb::Date d = vb::CDate(m_rsQualityDates->Fields(QStringLiteral("MADate")).Value());
                m_rsRecordingDates->AddNew();
                // The code is the whole day number as plain digits: noon on 1 January 2024, serial
                // 45292.5, is stored as "45292" with the text 01/01/2024.
                m_rsRecordingDates->Fields(QStringLiteral("Code")).setValue(vb::Variant(QString::number(std::floor(d.serial), 'f', 0)));
                m_rsRecordingDates->Fields(QStringLiteral("FullDescription"))
                    .setValue(vb::Variant(vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy"))));
                m_rsRecordingDates->Update();
            }
            // Both lists end on their first row. For the recording dates that row is the one shown
            // in the box next.
            m_rsQualityDates->MoveFirst();
            m_rsRecordingDates->MoveFirst();
        }
        BindADO(ulvcboPMBCriteria2.get(), m_rsRecordingDates, QStringLiteral("FullDescription"), QString());
        // A herd with no recordings has no date to choose.
        const bool dates = xavora::DAO_ADO->ADORecordsExistNew(m_rsRecordingDates);
        SetText(cboPMBCriteria2, dates ? FieldText(m_rsRecordingDates, "FullDescription").trimmed() : QString());
        if (cboPMBCriteria2) cboPMBCriteria2->Enabled(dates);
    }
    if (m_blnHerdRecordingDates && !blnYieldWindowOnly) {
        const QString baseQuery = CreateBaseQuery(clsAniSelect);
        vb::Date start;
        if (m_rsADOEvent1 && cboADOEvent1 &&
            xavora::DAO_ADO->AlignADORS(m_rsADOEvent1, cboADOEvent1->Text().trimmed(), QStringLiteral("FullDescription")))
            start = vb::CDate(m_rsADOEvent1->Fields(QStringLiteral("Code")).Value());
        QString lact = cboADOEvent2 ? cboADOEvent2->Text().trimmed() : QString();
        // The box's extra first item is not a lactation, so it is passed on as an empty text.
        if (ulvcboADOEvent2 && lact == ulvcboADOEvent2->EXTRA_FIRST_ITEM()) lact.clear();
        Xav_Functions_Vorlen::BuildRecordingData(baseQuery, r.m_rsADORptData, m_dicAnimalLines, start, m_rsQualityDates,
                                                 lact);
    }
    const vb::Variant startV = m_dtmYieldWindowStart;
    const vb::Date start = startV.IsEmpty() || startV.IsNull() ? vb::Date() : vb::CDate(startV);
    // m_varAnalysisCells remembers the day for which the production table was built, or "EMPTY"
    // when there is none. The word is tested first, so it is not converted to a number.
    const bool empty = vb::NzStr(m_varAnalysisCells) == QLatin1String("EMPTY");
    // Rebuilds the table when the window start has moved to another day. With 45292 remembered, a
    // start of 45292.5 leaves the table as it is and one of 45323 rebuilds it.
    if (start.serial > 0 && (empty || std::floor(vb::NzDbl(m_varAnalysisCells)) != std::floor(start.serial))) {
        // The period ends the day before the start plus 26 months: a start of 01/01/2024 gives
        // 28/02/2026.
        Xav_Functions_Vorlen::BuildLactationYieldData(m_arrProductionTable, start,
                                                      vb::DateAdd(QStringLiteral("m"), 26, start) - 1,
                                                      QStringLiteral("B"), 3);
        m_varAnalysisCells = vb::Variant(std::floor(start.serial));
    }
    // Forced, because the selected tab is usually the one last drawn and would otherwise be
    // skipped although its data has just changed.
    FormatMilkAnalysis(QString(), true, false);
}

// Lays out the controls of one view, fills the column map and draws the view. The map and the
// chart reset come before the drawing, which builds on both.
void frmGenericAniReport::FormatMilkAnalysis(const QString& strKey, bool blnForce, bool blnComboChange)
{
    CReports& r = *m_Reports;
    const QString key = ResolveKey(*this, strKey);
    // A repeated call for the same tab does nothing unless forced, so a caller reacting to a
    // changed box on that tab has to force the redraw.
    if (key == m_strLastMilkTab && !blnForce) return;
    const bool simulating = r.m_bTabSimulating;
    auto trimmed = [](const forms::ComboBox* c) { return c ? c->Text().trimmed() : QString(); };
    if (key == QLatin1String("QUALITY")) {
        // A box event that leaves the text as it was is ignored, even when the call is forced.
        if (blnComboChange && trimmed(cboPMBCriteria1) == m_strLastQualityReport) return;
        // While the tabs are being visited by code, the remembered choices stay as the user's own
        // last view left them.
        if (!simulating) m_strLastQualityReport = trimmed(cboPMBCriteria1);
    } else if (key == QLatin1String("SCATTERPLOT")) {
        if (blnComboChange && trimmed(cboPMBCriteria2) == m_strLastScatterDate &&
            trimmed(cboPMBCriteria3) == m_strLastScatterReport)
            return;
        if (!simulating) {
            m_strLastScatterDate = trimmed(cboPMBCriteria2);
            m_strLastScatterReport = trimmed(cboPMBCriteria3);
        }
    }
    // Decided while the list is built but acted on after the block below, when the busy pointer
    // and the frozen window have been put back.
    bool singleCow = false;
    {
        AnalysisCharts::BusyPointer busy;
        API_Calls::LockedWindowGuard frozen(this);

        // The controls of the view.
        const bool yieldViews = key == QLatin1String("YIELDSUM") || key == QLatin1String("COWYIELD");
        const double start = m_dtmYieldWindowStart.IsEmpty() ? 0 : vb::CDate(m_dtmYieldWindowStart).serial;
        const double latest = m_dtmYieldWindowLatest.IsEmpty() ? 0 : vb::CDate(m_dtmYieldWindowLatest).serial;
        for (forms::CommandButton* b : {cmdDateBack, cmdDateForward}) {
            if (!b) continue;
            b->Visible(yieldViews || key == QLatin1String("QUALITY"));
            b->Top(320);
            // Back needs a window start at all, and forward needs room before the latest start:
            // with both at 45292 forward is disabled.
            if (yieldViews) b->Enabled(b == cmdDateBack ? start > 0 : start < latest);
            else b->Enabled(key == QLatin1String("QUALITY"));
        }
        // Everything in the filter panel's first four places is hidden first and each view then
        // shows its own, so nothing of the previous view remains.
        for (int n = 1; n <= 4; ++n)
            if (forms::Label* l = FilterLabel(*this, n)) l->Visible(false);
        for (forms::ComboBox* c : {cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3, cboPMBCriteria4})
            if (c) c->Visible(false);
        forms::Label* l1 = FilterLabel(*this, 1);
        if (key == QLatin1String("QUALITY") && l1) {
            l1->Width(1000);
            l1->AutoSize(false);
            l1->FontBold(false);
            l1->Caption(QStringLiteral("Report"));
            l1->Visible(true);
            if (cboPMBCriteria1) {
                cboPMBCriteria1->Left(l1->Left() + 800);
                cboPMBCriteria1->Width(2250);
                cboPMBCriteria1->Visible(true);
                EndLabelBefore(l1, cboPMBCriteria1);
            }
            // Overrides the top of 320 set above, placing the buttons below the report row.
            for (forms::CommandButton* b : {cmdDateBack, cmdDateForward})
                if (b) b->Top(l1->Top() + 390);
        } else if (key == QLatin1String("SCATTERPLOT") && l1) {
            forms::Label* l2 = FilterLabel(*this, 2);
            forms::Label* l3 = FilterLabel(*this, 3);
            l1->Width(1200);
            l1->AutoSize(false);
            l1->FontBold(false);
            l1->Caption(QStringLiteral("Recording Date"));
            l1->Visible(true);
            if (cboPMBCriteria2) {
                cboPMBCriteria2->Left(l1->Left() + 1800);
                cboPMBCriteria2->Width(2250);
                cboPMBCriteria2->Visible(true);
                if (l2) {
                    // Positions follow from one another: with the first label at 150, the date box
                    // stands at 1950, this label at 4350 and its box at 4950.
                    l2->Left(cboPMBCriteria2->Left() + cboPMBCriteria2->Width() + 150);
                    l2->Width(1000);
                    l2->Caption(QStringLiteral("Report"));
                    l2->Visible(true);
                    if (cboPMBCriteria3) {
                        cboPMBCriteria3->Left(l2->Left() + 600);
                        cboPMBCriteria3->Width(2250);
                        cboPMBCriteria3->Visible(true);
                    }
                }
            }
            if (l3) {
                l3->Top(750);
                l3->Left(150);
                l3->Width(2250);
                l3->Caption(QStringLiteral("Lact. No @ Recording"));
                l3->Visible(true);
                if (cboPMBCriteria4) {
                    cboPMBCriteria4->Top(690);
                    cboPMBCriteria4->Left(l3->Left() + 1800);
                    cboPMBCriteria4->Width(2250);
                    cboPMBCriteria4->Visible(true);
                }
            }
        }
        // The group filter follows the tab that is really selected, which can differ from key when
        // the caller names a view itself.
        const QString selected = SelectedTabKey(*this);
        const bool groups = selected != QLatin1String("YIELDSUM") && selected != QLatin1String("COWYIELD");
        if (lblPMBCriteriaGrp) lblPMBCriteriaGrp->Visible(groups);
        if (lvPMBCriteriaGrp) lvPMBCriteriaGrp->Visible(groups);
        // A simulated visit neither resets the charts nor counts as the last view, so the user's
        // next real call for that tab is not skipped.
        if (!simulating) {
            ResetCharts(*this);
            m_strLastMilkTab = key;
        }
        // The drill-down looks its columns up by name in this map, so the map must match the kind:
        // the value columns of three recordings for "S", yield and contents of one recording
        // otherwise.
        if (m_strDrillDownKind == QLatin1String("S"))
            FillColumnMap(*this, {"LSID", "Name", "NameSort", "Code", "CodeSort", "Breed", "Sex", "RecordingDate",
                                  "RecordingDateSort", "LactNo", "DiM", "LastValue", "LastValueSort", "CurrValue",
                                  "CurrValueSort", "NextValue", "NextValueSort"});
        else
            FillColumnMap(*this, {"LSID", "Name", "NameSort", "Code", "CodeSort", "Breed", "Sex", "RecordingDate",
                                  "RecordingDateSort", "LactNo", "DiM", "Yield", "Fat", "Protein", "SCC"});

        if (key == QLatin1String("MMPDRILLDOWN")) {
            FormatMilkDrillDown(*this);
            // Needs an existing dictionary with exactly one animal; several cows behind a point
            // stay as a list to choose from.
            singleCow = m_strDrillDownKind == QLatin1String("S") && m_dicDrillAnimals && m_dicDrillAnimals->Count() == 1;
        } else if (key == QLatin1String("QUALITY")) {
            DrawQuality(*this);
        } else if (key == QLatin1String("SCATTERPLOT")) {
            DrawScatter(*this);
        } else if (key == QLatin1String("YIELDSUM")) {
            DrawYieldSummary(*this);
            // Comes after the drawing and sets the chart visible, enabled and tagged, whatever the
            // drawing left behind.
            ShowDisabledChart(*this);
        } else if (key == QLatin1String("COWYIELD")) {
            const vb::Date first = start > 0 ? vb::Date(start) : vb::Date();
            Xav_Functions_Vorlen::DrawYieldPerCowChart(*graReport, m_arrProductionTable, first);
            ShowDisabledChart(*this);
        }
    }
    if (singleCow) {
        // One cow behind the point: her record opens at once.
        QCoreApplication::processEvents();
        try {
            msgReport->SetFocus();
        } catch (const vb::Error&) {
            // A grid that cannot take the focus (the screen not shown yet) still opens the record.
        }
        // The first row below the headings, row 2 in the scatter list. It is made current because
        // the double-click handler is called directly, with no mouse position to choose a row.
        msgReport->Row(msgReport->FixedRows());
        msgReport_DblClick();
    }
}
