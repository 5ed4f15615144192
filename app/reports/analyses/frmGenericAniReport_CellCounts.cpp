// The cell-count analysis ("HPSCC") of the report screen: five chart views
// of the month tables of the last run (lactation new infection, high cell
// count cows, and the three dry-period families) with their axes kept clear
// of monthly spikes, a detail view laying all five tables into the grid, and
// the animals behind a chart point.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/TabStrip.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Month rows run oldest first: table row r holds month 19 - r, so row 18 is month 1, the latest.
// The detail grid's columns and the drill-down's month sum both rest on this.
constexpr int kMonths = 18;

// A cell of a month table (rows and columns counted from 1).
vb::Variant tableCell(const vb::Variant& rows, int row, int col)
{
    // Rows and cells are read at their own index, so element 0 of the table and of each row is
    // filler. A table that is not an array yet, or an index outside it, gives an Empty variant,
    // which lets callers ask for a cell before a run has filled the tables.
    if (!rows.IsArray()) return vb::Variant();
    const vb::VariantArray& r = rows.ArrayRef();
    if (row < 0 || row >= static_cast<int>(r.size()) || !r.at(static_cast<size_t>(row)).IsArray()) return vb::Variant();
    const vb::VariantArray& cells = r.at(static_cast<size_t>(row)).ArrayRef();
    return col >= 0 && col < static_cast<int>(cells.size()) ? cells.at(static_cast<size_t>(col)) : vb::Variant();
}

// An empty label marks a month that is not shown; the chart start, the detail columns and the
// detail cells all test for it.
QString labelOf(const vb::Variant& table, int row) { return vb::NzStr(tableCell(table, row, 1)); }

// Text, blanks and absent cells count as 0, so they plot at the foot of the chart and pull down
// the mean behind the spike limits.
double numberOf(const vb::Variant& table, int row, int col)
{
    const vb::Variant v = tableCell(table, row, col);
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

// The kind decides how a column meets the axes. Percent sets the height of the left axis, Count
// sets the right axis and is rescaled before plotting, and Mar is plotted on the percent scale
// without having a say in its height.
enum class Kind { Percent, Count, Mar };

// How one table column is drawn: line picks a line over bars, r, g and b colour the pen or the
// fill, and order is the place handed to the chart. Within each view the orders are distinct and
// the two lines hold 1 and 2.
struct Series {
    int column;
    Kind kind;
    bool line;
    int r, g, b;
    int order;
};

// Legends run parallel to series: entry i names series i, because chart data and legend keys are
// both written in that order. A new series needs its legend at the same place.
struct ChartView {
    const char* key;
    int table;               // 1 to 5: the screen's m_varAnalysisCells .. m_varAnalysisCells5
    const char* axisTitle;   // of the count axis
    std::vector<Series> series;
    std::vector<const char*> legends;
};

// Tables 3, 4 and 5 share one column layout, so the three dry-period views use these same series
// and differ in key, table and legends.
const std::vector<Series>& dryPeriodSeries()
{
    static const std::vector<Series> s{{2, Kind::Count, false, 255, 255, 129, 4},
                                       {3, Kind::Percent, false, 0, 102, 255, 3},
                                       {4, Kind::Count, false, 149, 255, 149, 5},
                                       {5, Kind::Percent, true, 255, 0, 0, 1},
                                       {6, Kind::Mar, true, 255, 128, 0, 2}};
    return s;
}

const ChartView* chartView(const QString& key)
{
    // Built on the first call and kept, so a pointer handed out stays valid for the rest of the
    // run.
    static const ChartView views[] = {
        {"LNIR",
         1,
         "No. New Infections",
         {{2, Kind::Percent, false, 255, 255, 0, 3},
          {3, Kind::Percent, true, 0, 255, 0, 1},
          {4, Kind::Count, false, 189, 216, 255, 4},
          {5, Kind::Mar, true, 255, 128, 0, 2}},
         {"% LIMI", "% Rolling LIMI (3 Mth)", "New Infections", "% LIMI MAR"}},
        {"HSCC",
         2,
         "No. Cows > 200K",
         {{2, Kind::Percent, false, 255, 0, 0, 3},
          {3, Kind::Percent, false, 255, 255, 0, 4},
          {4, Kind::Count, false, 189, 216, 255, 5},
          {5, Kind::Percent, true, 0, 102, 255, 1},
          {6, Kind::Percent, true, 0, 255, 0, 2}},
         {"% Chronic", "% > 200K", "Cows > 200K", "% Rolling Chronic (3 Mth)", "% Rolling > 200K (3 Mth)"}},
        {"DPIR",
         3,
         "No. Cows",
         dryPeriodSeries(),
         {"First Rec.", "% Dry Infected", "No. Infected", "% Rolling Dry Inf. (3 Mth)", "% Dry Infected MAR"}},
        {"DPNIR",
         4,
         "No. Cows",
         dryPeriodSeries(),
         {"First Rec.", "% Dry New", "No. Infected", "% Rolling Dry New (3 Mth)", "% Dry New MAR"}},
        {"DPCR",
         5,
         "No. Cows",
         dryPeriodSeries(),
         {"First Rec.", "% Dry Cure", "No. Cured", "% Rolling Dry Cure (3 Mth)", "% Dry Cure MAR"}},
    };
    for (const ChartView& v : views)
        if (key == QLatin1String(v.key)) return &v;
    // Null means the key is no chart. FormatSCCAnalysis tests for it, which is what allows
    // FormatSCCChart to dereference the result straight away.
    return nullptr;
}

// The drill-down list's columns, in order.
const char* const kDrillColumns[] = {"LSIDNo", "Name",  "NameSort", "Code",       "CodeSort",  "Breed",         "Sex",
                                     "RecordingDate", "RecordingDateSort", "Level", "LactNo", "DaysInMilk",
                                     "DaysInMilkSort"};
// Must equal the number of names above: it bounds the loop that numbers them and sets the grid's
// column count and the size of each row's cells.
constexpr long kDrillColumnCount = 13;

QString levelText(const QString& level)
{
    static const std::pair<const char*, const char*> kTexts[] = {
        {"L1", "Lactation New Infected"}, {"H1", "Chronic Infection"}, {"H2", "High SCC"},
        {"F1", "First Recorded"},         {"F2", "Dry Infected"},      {"N1", "First Recorded"},
        {"N2", "Dry New Infected"},       {"C1", "First Recorded"},    {"C2", "Dry Cured"}};
    for (const auto& [code, text] : kTexts)
        if (level == QLatin1String(code)) return QString::fromLatin1(text);
    // A code outside the table leaves the list's "Type" cell blank.
    return QString();
}

// Alignment and bold act on the grid's current cell, so Row and Col are moved first and stay moved
// afterwards. Bold is switched on when asked for but not switched off.
void setCell(forms::FlexGrid& grid, long row, long col, long alignment, bool bold = false)
{
    grid.Row(row);
    grid.Col(col);
    grid.CellAlignment(alignment);
    if (bold) grid.CellFontBold(true);
}

// The month table of a family (1 to 5).
const vb::Variant& sccTable(const frmGenericAniReport& f, int table)
{
    switch (table) {
    case 1: return f.m_varAnalysisCells;
    case 2: return f.m_varAnalysisCells2;
    case 3: return f.m_varAnalysisCells3;
    case 4: return f.m_varAnalysisCells4;
    // Numbers other than 1 to 4 land on the fifth table, so callers have to check the family
    // first, as the drill-down does.
    default: return f.m_varAnalysisCells5;
    }
}

// The first month row a chart shows: row 1 when it is labelled, else the
// first labelled row (19 when none is).
int firstShownRow(const vb::Variant& table)
{
    if (!labelOf(table, 1).isEmpty()) return 1;
    for (int row = 1; row <= kMonths; ++row)
        if (!labelOf(table, row).isEmpty()) return row;
    // With 19 the callers' count of shown months, 19 - first, comes to 0 and their loops up to row
    // 18 do not run.
    return kMonths + 1;
}

} // namespace

// Entry point for the views: it resolves the key, skips a view that is already up, rebuilds the
// column dictionary and hands over to the chart, detail or drill-down method. The dictionary has
// to be filled before the drill-down runs, which looks its columns up by name.
void frmGenericAniReport::FormatSCCAnalysis(const QString& strKey, bool blnForce)
{
    if (!m_Reports) return;
    CReports& r = *m_Reports;
    QString key = analyses::ResolveKey(*this, strKey);
    // Run from the criteria page, the analysis opens on its first chart.
    if (key.isEmpty() || key == QLatin1String("CRITERIA")) key = QStringLiteral("LNIR");
    // While tabs are simulated the screen's own state is left alone: the last tab is not recorded,
    // the chart is not reset, and the check for an unchanged tab is passed over so the view is
    // built regardless.
    if (!r.m_bTabSimulating) {
        // Coming back to the same tab keeps what is on screen; blnForce is needed to redraw it
        // from new data.
        if (key == m_strLastSCCTab && !blnForce) return;
        if (fobjResizer) fobjResizer->setControlProperties(QStringLiteral("graReport"), false, false, true, true);
        analyses::ResetAnalysisChart(*this, *graReport);
        m_strLastSCCTab = key;
    }
    r.m_dicDef = std::make_shared<vb::Dictionary>();
    if (key == QLatin1String("SCCDETAIL")) {
        r.m_dicDef->SetItem(QStringLiteral("Item"), std::int32_t(0));
        // Month 18 goes to column 1 and month 1 to column 18, so the detail grid reads from the
        // oldest month to the latest.
        for (int month = kMonths; month >= 1; --month)
            r.m_dicDef->SetItem(QStringLiteral("Month%1").arg(month), std::int32_t(kMonths + 1 - month));
        FormatSCCDetail();
        return;
    }
    for (long c = 0; c < kDrillColumnCount; ++c)
        r.m_dicDef->SetItem(QString::fromLatin1(kDrillColumns[c]), static_cast<std::int32_t>(c));
    if (key == QLatin1String("SCCDRILLDOWN")) FormatSCCDrillDown();
    else if (chartView(key)) FormatSCCChart(key);
}

// Works in three steps: find axis heights that a single spike cannot stretch, put counts on the
// percent scale so that one plot serves both axes, then draw and style each series. The key must
// name a chart view.
void frmGenericAniReport::FormatSCCChart(const QString& strKey)
{
    frmGenericAniReport& f = *this;
    CReports& r = *f.m_Reports;
    const ChartView& view = *chartView(strKey);
    const vb::Variant& table = sccTable(f, view.table);
    const int first = firstShownRow(table);
    // If row 5 is the first with a label, rows 5 to 18 are drawn and shown is 14.
    const int shown = kMonths + 1 - first;

    // Spike limits: a value at or above the spike level times its column's
    // mean does not set the axis, it only raises it by a tenth.
    std::vector<double> limit(8, 0.0);
    // Limits are stored under the table column number, so the eight slots have to stay above the
    // highest column used, now 6. With no months shown the limits stay 0, which also avoids
    // dividing by zero.
    for (const Series& s : view.series) {
        if (s.kind == Kind::Mar || shown <= 0) continue;
        double sum = 0;
        for (int row = first; row <= kMonths; ++row) sum += numberOf(table, row, s.column);
        // With a mean of 10 and a spike level of 3, say, values from 30 upwards count as spikes.
        limit[size_t(s.column)] = sum / shown * r.m_cnstOZRISpikeLevel;
    }
    std::int32_t countMax = 0;
    float percentMax = 0;
    for (int row = first; row <= kMonths; ++row) {
        // Mar is missing from these kinds on purpose of the scale: a high value there leaves the
        // percent axis as it is.
        for (const Kind kind : {Kind::Count, Kind::Percent})
            for (const Series& s : view.series) {
                if (s.kind != kind) continue;
                const double v = numberOf(table, row, s.column);
                if (kind == Kind::Count) {
                    // Only a value above the height reached so far can change it, so the result
                    // depends on the order of the months: a spike lifts the height found up to
                    // then, and a later ordinary value may still overtake it.
                    if (v <= countMax) continue;
                    if (v < limit[size_t(s.column)]) countMax = static_cast<std::int32_t>(v);
                    else countMax = static_cast<std::int32_t>(std::nearbyint(countMax + countMax / 10.0));
                } else {
                    if (v <= percentMax) continue;
                    if (v < limit[size_t(s.column)]) percentMax = static_cast<float>(v);
                    else percentMax += percentMax / 10;
                }
            }
    }
    std::int32_t percentTop = static_cast<std::int32_t>(std::ceil(percentMax)), percentDivisions = 0;
    std::int32_t countTop = countMax, countDivisions = 0;
    // This call has to come before the scaling and the axis settings, which read the same four
    // variables after it.
    r.SetGraphScale(percentTop, percentDivisions, countTop, countDivisions);
    // With tops of 40 % and 80 cows the factor is 0.5: a count of 60 is plotted at 30, level with
    // 60 on the right axis. A count top of 0 falls back to 1 to avoid the division.
    const double countScale = countTop != 0 ? double(percentTop) / double(countTop) : 1.0;

    vb::VariantArray data;
    for (int row = first; row <= kMonths; ++row) {
        // Each row is the month label followed by one value per series in view order, so series i
        // of the chart is view.series[i].
        vb::VariantArray cells{vb::Variant(labelOf(table, row))};
        for (const Series& s : view.series) {
            const double v = numberOf(table, row, s.column);
            cells.emplace_back(s.kind == Kind::Count ? v * countScale : v);
        }
        data.emplace_back(std::move(cells));
    }
    auto settings = std::make_shared<vb::Dictionary>();
    auto set = [&settings](const char* k, const vb::Variant& v) { settings->SetItem(QString::fromLatin1(k), v); };
    set("CHARTDATA", vb::Variant(std::move(data)));
    set("CHARTTYPE", std::int32_t(chart::VtChChartType2dCombination));
    set("CHARTYAXISTITLE", QStringLiteral("%"));
    set("CHARTYAXISORIENTATION", std::int32_t(0));
    set("CHARTVALUESCALEAUTO", false);
    set("CHARTVALUESCALEMIN", std::int32_t(0));
    set("CHARTVALUESCALEMAX", percentTop);
    set("CHARTVALUESCALEMINOR", std::int32_t(0));
    set("CHARTVALUESCALEMAJOR", percentDivisions);
    set("CHARTSHOWLEGEND", true);
    set("CHARTLEGENDLOCATION", std::int32_t(chart::VtChLocationTypeTop));
    // Legend keys count from 1: legends[0] goes under CHARTLEGENDTEXT1.
    for (size_t i = 0; i < view.legends.size(); ++i)
        settings->SetItem(QStringLiteral("CHARTLEGENDTEXT%1").arg(i + 1), QString::fromLatin1(view.legends[i]));
    set("CHARTSHOWY2AXIS", true);
    set("CHARTY2AXISTITLE", QString::fromLatin1(view.axisTitle));
    set("CHARTAXISORIENTATIONY2", std::int32_t(2));
    set("CHARTVALUESCALEAUTOY2", false);
    set("CHARTVALUESCALEMINY2", std::int32_t(0));
    set("CHARTVALUESCALEMAXY2", countTop);
    set("CHARTVALUESCALEMINORY2", std::int32_t(0));
    set("CHARTVALUESCALEMAJORY2", countDivisions);
    AnalysisCharts::DrawFromSettings(*graReport, *settings);

    chart::MSChart& c = *f.graReport;
    auto& all = c.Plot().SeriesCollection();
    // Styling has to follow the drawing, as it works on the series the chart now holds. The loop
    // stops at the shorter of the two lists, and chart items count from 1.
    for (size_t i = 0; i < view.series.size() && int(i) < all.Count(); ++i) {
        const Series& s = view.series[i];
        auto& series = all.Item(int(i) + 1);
        series.SeriesType(s.line ? chart::VtChSeriesType2dLine : chart::VtChSeriesType2dBar);
        // A line takes its colour from the pen and bars from the fill; DataPoints(-1) addresses
        // the points of the series as a whole.
        if (s.line) series.Pen().VtColor().Set(s.r, s.g, s.b);
        else series.DataPoints(-1).Brush().FillColor().Set(s.r, s.g, s.b);
        series.Position().Order(s.order);
    }
    c.Enabled(true);
    c.Visible(true);
    if (f.graReport1) f.graReport1->Visible(false);
    f.msgReport->Visible(false);
}

// Turns the month tables on their side: table row n becomes grid column n, and each listed table
// column becomes a grid row under its section heading. The MAR columns of the charts are not
// listed.
void frmGenericAniReport::FormatSCCDetail()
{
    frmGenericAniReport& f = *this;
    CReports& r = *f.m_Reports;
    forms::FlexGrid& grid = *f.msgReport;
    const vb::Variant& fresh = sccTable(f, 3);
    const vb::Variant& high = sccTable(f, 2);

    grid.Redraw(false);
    grid.ScrollBars(3);   // both
    grid.Cols(kMonths + 1);
    grid.FixedCols(1);
    grid.Rows(grid.FixedRows() + 1);
    // Columns start at width 0 and only labelled months are widened below, so the others stay
    // hidden while the column numbers remain fixed.
    for (long c = 0; c <= kMonths; ++c) grid.ColWidth(c, 0);
    grid.ColWidth(0, 3000);
    grid.TextMatrix(0, 0, QStringLiteral("Indice Value"));
    setCell(grid, 0, 0, forms::flexAlignLeftCenter);
    for (int row = 1; row <= kMonths; ++row) {
        // Table 3 decides which months are visible, while the heading text comes from table 2,
        // shown as a date if it parses as one and as it stands otherwise.
        if (labelOf(fresh, row).isEmpty()) continue;
        grid.ColWidth(row, 800);
        vb::Date d;
        const QString label = labelOf(high, row).trimmed();
        grid.TextMatrix(0, row, vb::TryParseDate(label, d) ? vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")) : label);
        setCell(grid, 0, row, forms::flexAlignRightCenter);
    }

    struct Section {
        const char* heading;
        int table;
        std::vector<std::pair<int, const char*>> rows;
    };
    static const Section kSections[] = {
        {"Lactation New Infection Rates (%)",
         1,
         {{2, "Lactation New Infection Rate (LIMI)"}, {3, "3 Month Rolling LIMI"}, {4, "Actual No. New Infections"}}},
        {"High SCC Cows (%)",
         2,
         {{2, "% Herd Chronically Infected"},
          {3, "% Herd > 200K"},
          {4, "Number Cows > 200K"},
          {5, "3 Month Rolling Chronic"},
          {6, "3 Month Rolling > 200K"}}},
        {"Fresh Calf Infection Rate (%)",
         3,
         {{2, "No. Animals First Recorded"},
          {3, "Fresh Calf Infection Rate"},
          {4, "No. Infected Cows"},
          {5, "3 Month Rolling Infection Rate"}}},
        {"Dry Period New Infection Rate (%)",
         4,
         {{2, "No. Animals First Recorded"},
          {3, "Dry Period New Infection Rate"},
          {4, "No. Infected Cows"},
          {5, "3 Month Rolling New Infection Rate"}}},
        {"Dry Period Cure Rate (%)",
         5,
         {{2, "No. Animals First Recorded"},
          {3, "Dry Period Cure Rate"},
          {4, "No. Cured Cows"},
          {5, "3 Month Rolling Cure Rate"}}},
    };
    for (const Section& section : kSections) {
        grid.AddItem(QString::fromLatin1(section.heading));
        const long heading = grid.Rows() - 1;
        // The value 5 marks a heading row; the alignment pass at the end reads it to leave
        // headings on the left.
        grid.RowData(heading, 5);
        for (long c = 0; c < grid.Cols(); ++c) setCell(grid, heading, c, forms::flexAlignLeftCenter, true);
        const vb::Variant& table = sccTable(f, section.table);
        for (const auto& [column, caption] : section.rows) {
            // AddItem takes the cells as one tab-separated line: the caption for column 0, then 18
            // months. Blank months still need their empty entry or later values would slip to the
            // left.
            QStringList cells{QString::fromLatin1(caption)};
            for (int row = 1; row <= kMonths; ++row)
                cells << (labelOf(table, row).isEmpty() ? QString() : vb::NzStr(tableCell(table, row, column)));
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        grid.AddItem(QString());
    }
    // Removed only after the sections are appended, so that the grid holds a row below its fixed
    // ones throughout.
    grid.RemoveItem(grid.FixedRows());   // the spare row made at the start
    for (long c = 1; c < grid.Cols(); ++c)
        for (long row = grid.FixedRows(); row < grid.Rows(); ++row)
            if (grid.RowData(row) != 5) setCell(grid, row, c, forms::flexAlignRightCenter);
    grid.Redraw(true);
    f.ulvmsgReport->ClearSortColArrow(-1);
    // Sorting would mix the headings with the rows of other sections.
    f.ulvmsgReport->AllowSort(false);
    if (r.m_bTabSimulating) return;
    grid.Visible(true);
    f.graReport->Visible(false);
    if (f.graReport1) f.graReport1->Visible(false);
}

void frmGenericAniReport::FormatSCCDrillDown()
{
    frmGenericAniReport& f = *this;
    CReports& r = *f.m_Reports;
    forms::FlexGrid& grid = *f.msgReport;
    // Dereferences the lookup, so each name used here must be among the columns FormatSCCAnalysis
    // has just numbered.
    auto col = [&r](const char* key) { return static_cast<long>(vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key)))); };

    grid.Redraw(false);
    grid.ScrollBars(2);   // vertical
    grid.Cols(kDrillColumnCount);
    grid.FixedCols(0);
    grid.Rows(grid.FixedRows() + 1);
    const long first = grid.FixedRows();
    for (long c = 0; c < kDrillColumnCount; ++c) {
        grid.TextMatrix(first, c, QString());
        grid.TextMatrix(0, c, QString());
        grid.ColWidth(c, 0);
    }
    // Clears the mark that an earlier empty list may have left on this row.
    grid.RowData(first, 0);
    static const analyses::ListHeading kHeadings[] = {
        {"Name", 2500, "Name", forms::flexAlignLeftCenter},
        {"Code", 800, "Code", forms::flexAlignLeftCenter},
        {"Breed", 600, "Breed", forms::flexAlignLeftCenter},
        {"Sex", 400, "Sex", forms::flexAlignCenterCenter},
        {"RecordingDate", 0, "R.Date", forms::flexAlignRightCenter},
        {"Level", 2435, "Type", forms::flexAlignLeftCenter},
        {"LactNo", 400, "LC", forms::flexAlignRightCenter},
        {"DaysInMilk", 600, "DiM", forms::flexAlignRightCenter}};
    analyses::Headings(f, kHeadings);
    // Each visible column is followed by the column holding its sort value, which gives
    // "1,2,3,4,7,8,11,12".
    QStringList links;
    for (const char* key : {"Name", "NameSort", "Code", "CodeSort", "RecordingDate", "RecordingDateSort", "DaysInMilk",
                            "DaysInMilkSort"})
        links << QString::number(col(key));
    f.ulvmsgReport->SortLinks(links.join(QLatin1Char(',')));
    f.ulvmsgReport->ClearSortColArrow(-1);

    // The point counts from the oldest month shown; month 1 is the latest.
    const QString drill = f.m_strDrillDownKind;
    long month = 0;
    // The first letter of the drill kind picks the family: L is 1, H is 2, F is 3, N is 4 and C is
    // 5. An unknown letter gives 0 and no list; an empty kind would match at position 0, hence the
    // separate test for it.
    const int table = QStringLiteral("LHFNC").indexOf(drill.left(1)) + 1;
    if (!drill.isEmpty() && table >= 1) {
        const int shown = kMonths + 1 - firstShownRow(sccTable(f, table));
        // With 14 months shown, point 1 is month 14 and point 14 is month 1.
        month = shown + 1 - f.m_lngDrillDownPeriod;
    }

    r.m_strTotalLine.clear();
    // A set, so an animal with two matching records has two rows but counts once in the total.
    QSet<long> animals;
    bool firstRow = true;
    auto& lines = r.m_rsADORptData;
    if (month > 0 && xavora::DAO_ADO->ADORecordsExistNew(lines)) {
        for (lines->MoveFirst(); !lines->EOF_(); lines->MoveNext()) {
            auto field = [&lines](const char* name) { return lines->Fields(QString::fromLatin1(name)).Value(); };
            // The kind's first letter must match the record's Type and the remainder its Level, on
            // top of the month.
            if (vb::CLng(field("Month")) != month || vb::NzStr(field("Type")) != drill.left(1) ||
                vb::NzStr(field("Level")) != drill.mid(1))
                continue;
            const long id = vb::CLng(field("LSIDNo"));
            animals.insert(id);
            std::vector<QString> cells(kDrillColumnCount);
            cells[size_t(col("LSIDNo"))] = QString::number(id);
            const vb::Variant* details = f.m_dicReportData ? f.m_dicReportData->Find(static_cast<std::int32_t>(id)) : nullptr;
            // Gives an empty text when the animal has no details or the entry is too short, so the
            // row is still listed from its record.
            auto detail = [details](int i) {
                if (!details || !details->IsArray() || i >= static_cast<int>(details->ArrayRef().size())) return QString();
                return vb::NzStr(details->ArrayRef()[size_t(i)]);
            };
            cells[size_t(col("Name"))] = detail(1);
            cells[size_t(col("NameSort"))] = detail(2);
            cells[size_t(col("Code"))] = detail(3);
            cells[size_t(col("CodeSort"))] = detail(4);
            cells[size_t(col("Sex"))] = detail(5);
            cells[size_t(col("Breed"))] = detail(6);
            cells[size_t(col("LactNo"))] = vb::NzStr(field("LactationNumber"));
            cells[size_t(col("RecordingDate"))] = vb::NzStr(field("RecordingDate"));
            cells[size_t(col("RecordingDateSort"))] = vb::NzStr(field("RecordingDateSort"));
            cells[size_t(col("Level"))] = levelText(vb::NzStr(field("Level")));
            const double recorded = vb::NzDbl(field("RecordingDateSort")), calved = vb::NzDbl(field("CalvedDateLong"));
            if (recorded > 0 && calved > 0) {
                // The calving day counts as day 1: calved on day 45000 and recorded on 45010 gives
                // 11. If either date is missing both cells stay blank.
                const QString days = QString::number(long(recorded - calved + 1));
                cells[size_t(col("DaysInMilk"))] = days;
                cells[size_t(col("DaysInMilkSort"))] = days;
            }
            analyses::AddListRow(grid, first, firstRow, cells);
        }
    }
    if (!animals.isEmpty()) {
        r.m_strTotalLine = analyses::TotalLine(f, animals.size());
        for (const analyses::ListHeading& h : kHeadings)
            for (long row = first; row < grid.Rows(); ++row) setCell(grid, row, col(h.key), h.alignment);
        // Sorting waits until the rows are in place and aligned.
        f.ulvmsgReport->SortColumn(QString::number(col("Code")));
        f.ulvmsgReport->AllowSort(true);
    } else {
        // The same text goes into each column from Name onwards so that the merged row reads as
        // one message.
        for (long c = col("Name"); c < kDrillColumnCount; ++c)
            grid.TextMatrix(first, c, QStringLiteral("No Drilldown Data Available"));
        grid.MergeRow(first, true);
        grid.RowData(first, 5);
        for (long c = 0; c < kDrillColumnCount; ++c) {
            setCell(grid, first, c, forms::flexAlignLeftCenter);
            grid.CellForeColor(255);
        }
        f.ulvmsgReport->AllowSort(false);
    }
    grid.Redraw(true);
    // During simulation the grid is filled, but what the user sees is not switched.
    if (r.m_bTabSimulating) return;
    grid.Visible(true);
    f.graReport->Visible(false);
    if (f.graReport1) f.graReport1->Visible(false);
}
