// The calving monitor ("CALM"): its data, the due-to-calve list, the
// 18-month calving pattern chart, the same figures as a monthly table, and
// the events behind one point of the chart.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <set>

using reportcharts::control;
using reportcharts::viewTabKey;
using reportcharts::dayNumber;

namespace {

// Fetches calving figures for a span of days around today and draws one of four views of them.
// GetCalvingMonitorData fills two recordsets and an array; FormatCalvingMonitor then picks the
// view from the tab key. The due list reads m_rsRptData, the chart and the monthly table read the
// array, and the drill-down reads m_rsADORptData. The views share one grid and one chart, and each
// grid view replaces m_dicDef with its own column positions, so a position from one view means
// nothing in another.
constexpr long kButtonText = 0x80000012;   // the system's button-text colour


// A shown column of a list: its key in the column map, width, alignment and
// heading.
struct Heading {
    // Looked up through the caller's col function, so it must be a key which that caller has
    // already put in m_dicDef.
    const char* column;
    long width;
    long alignment;
    const char* heading;
};

// Sizes, aligns and heads the shown columns on the heading row.
template <typename ColumnOf, std::size_t N>
void layHeadings(forms::FlexGrid& grid, long row, const ColumnOf& col, const Heading (&shown)[N])
{
    // The cell settings below act on the current cell, so the row is set once and the loop moves
    // the column. It is row 1 in the due list, beneath the group headings, and row 0 in the
    // drill-down.
    grid.Row(row);
    for (const Heading& h : shown) {
        const long c = col(h.column);
        grid.Col(c);
        grid.ColWidth(c, h.width);
        grid.CellAlignment(h.alignment);
        grid.Text(QString::fromLatin1(h.heading));
    }
}

// An event's date as the drill-down shows it: the monitor's data leaves it
// as its "dd/mm/yy" text; a date value is written so.
QString shownEventDate(const vb::Variant& v)
{
    return v.IsDateType() ? reportcharts::shortDate(dayNumber(v)) : vb::NzStr(v);
}

} // namespace

// Works in three steps that must keep their order: the fertility data yields a table name, the
// selection is stored as a query, and the monitor report reads both.
void CReports::GetCalvingMonitorData(long lDaysFrom, long lDaysTo, std::shared_ptr<clsAniSelectSQL>& clsAniSelect,
                                     const QString& sAnimalQuery, vb::Variant& vntRptData,
                                     std::vector<vb::Date>& dtmGraphDates)
{
    auto g = ulvanimals::g;
    if (!g) vb::Raise(91, QStringLiteral("CReports.GetCalvingMonitorData"));
    // Both day counts are given as positive numbers: 30 and 90 span from 30 days before today to
    // 90 days after. The time of day is dropped first so that the bounds are whole days.
    const vb::Date from = vb::DateOnly(g->g_dtmToday) - double(lDaysFrom);
    const vb::Date to = vb::DateOnly(g->g_dtmToday) + double(lDaysTo);
    CAniReports aniReports;
    // Handed to GetFertilityReportData by address as its last argument, then passed on to
    // GetCalvingMonitorReport, which is why that call comes second.
    QString table;
    // The data service releases the reference it is given; the caller's stays.
    std::shared_ptr<clsAniSelectSQL> selection = clsAniSelect;
    aniReports.GetFertilityReportData(QStringLiteral("FTDC"), from, to, selection, m_strTotalLine,
                                      m_strTotalLine2, QStringLiteral("B"), vb::Date(), 60, 42, 21, vb::Date(), 100,
                                      305, vb::Date(), vb::Date(), vb::Date(), vb::Date(), nullptr, nullptr, nullptr,
                                      0, &table);
    // The selection's animals, stored under the caller's name.
    try {
        // The name must be free before CreateQueryDef can use it, and finding nothing to delete is
        // normal on a first run.
        g->DBDll->QueryDefs().Delete(sAnimalQuery);
    } catch (const vb::Error&) {
        // there was none of that name
    }
    // Uses the caller's pointer, because the local copy may have been released by the call above.
    // Without a selection the query is stored with empty text.
    g->DBDll->CreateQueryDef(sAnimalQuery, clsAniSelect ? clsAniSelect->sql() : QString());
    // Supplies all the views at once: m_rsRptData for the due list, vntRptData for the chart and
    // the monthly table, and m_rsADORptData for the drill-down.
    aniReports.GetCalvingMonitorReport(from, to, table, m_rsRptData, vntRptData, dtmGraphDates, sAnimalQuery,
                                       m_rsADORptData);
}

// Chooses the view from the tab key and readies the shared grid and chart for it. The two number
// parameters and the text parameter matter only to the drill-down.
void CReports::FormatCalvingMonitor(const vb::Variant& vntRptData, const std::vector<vb::Date>&,
                                    long& lngParameter1, long& lngParameter2, QString& strParameter1,
                                    const QString& strTabTypeIn, bool blnForce)
{
    forms::Form* form = frmWorking;
    const QString key = viewTabKey(form, strTabTypeIn);
    // A repeated call for the tab already shown does nothing. After new data is fetched the key is
    // still the same, so the caller must pass blnForce to get a redraw.
    if (key == m_strCurrentTabCalving && !blnForce) return;
    // A simulated tab leaves the chart and the remembered key alone, so the next real visit to a
    // tab is not taken for a repeat.
    if (!m_bTabSimulating) {
        chResetChart();
        auto* holder = control<forms::Frame>(form, QStringLiteral("fraRptGridHolder"));
        control<chart::MSChart>(form, QStringLiteral("graReport"))->Height(holder->Height() - 320);
        m_strCurrentTabCalving = key;
    }
    // Leaves before the clearing below, as the due list sets up its own rows with two heading
    // rows.
    if (key == QLatin1String("DUEDETAIL")) {
        FormatCalvingDueList();
        return;
    }
    if (key != QLatin1String("CALMDRILLDOWN") && key != QLatin1String("CALMDETAIL") &&
        key != QLatin1String("CALVPATTERN"))
        return;
    // The other views take the list off the grid.
    m_msgReport->Clear();
    // One heading row and one empty data row, since a grid cannot consist of fixed rows alone. The
    // drill-down writes its first event into that empty row, and the monthly table removes it.
    m_msgReport->Rows(2);
    m_msgReport->FixedRows(1);
    if (key == QLatin1String("CALVPATTERN")) FormatCalvingPattern(vntRptData);
    else if (key == QLatin1String("CALMDETAIL")) FormatCalvingMonthTable(vntRptData);
    else FormatCalvingDrillDown(lngParameter1, lngParameter2, strParameter1);
}

// Fills the grid from m_rsRptData, hides the sort keys, adds group headings in row 0 and column
// headings in row 1, and counts the cows for the total line.
void CReports::FormatCalvingDueList()
{
    forms::Form* form = frmWorking;
    forms::FlexGrid& grid = *m_msgReport;
    chLockWindow();
    // Releases the window lock on leaving the method, also when an error is raised partway.
    struct Unlock {
        CReports* self;
        ~Unlock() { self->chUnLockWindow(); }
    } unlock{this};
    // Cells are filled by position, not by name, so this order must match the field order of
    // m_rsRptData. The group headings and the literal sort links below depend on it too.
    static const char* const kColumns[] = {"LSID", "LSMgtCode", "LSMgtCodeSort", "AnimalID", "AnimalIDSort",
                                           "NumberServes", "ServiceDate", "ServiceDateSort", "SireName",
                                           "SireBreed", "PDDate", "PDDateSort", "PDStatus", "DueDate",
                                           "DueDateSort"};
    m_dicDef = std::make_shared<vb::Dictionary>();
    std::int32_t n = 0;
    for (const char* c : kColumns) m_dicDef->SetItem(QString::fromLatin1(c), n++);
    auto col = [this](const char* name) { return static_cast<long>(vb::CLng(m_dicDef->Item(QString::fromLatin1(name)))); };

    grid.Redraw(false);
    // The monthly table fixes one column on this same grid, and that is undone here.
    grid.FixedCols(0);
    grid.Clear();
    // The third row has to exist before two rows can be fixed.
    grid.Rows(3);
    grid.FixedRows(2);
    grid.Cols(15);
    // The grid shows the calving list, one row per record, one column per field.
    long rows = 0;
    // Both ends being true at once means an empty recordset, on which MoveFirst would fail.
    if (m_rsRptData && !(m_rsRptData->EOF_() && m_rsRptData->BOF_())) {
        auto& rs = *m_rsRptData;
        rs.MoveFirst();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long r = grid.FixedRows() + rows;
            // The first record lands in row 2, which already exists; the second needs row 3, so
            // the grid grows to four rows, and so on.
            if (r >= grid.Rows()) grid.Rows(r + 1);
            for (long c = 0; c < 15 && c < rs.Fields().Count(); ++c)
                grid.TextMatrix(r, c, vb::NzStr(rs.Fields(static_cast<int>(c)).Value()));
            ++rows;
        }
    }
    grid.ScrollBars(2);
    grid.MergeCells(2);
    chSortRow(1);
    for (long c = 0; c < 15; ++c) grid.ColWidth(c, 0);
    // Group headings over their columns.
    for (long c = 0; c < 15; ++c) {
        // Neighbouring cells merge when their text is equal, so the hidden sort columns inside a
        // group take its title as well. LSMgtCodeSort in column 2 would otherwise split "Animal
        // ID" between columns 1 and 3.
        QString group;
        if (c >= col("LSMgtCode") && c <= col("AnimalID")) group = QStringLiteral("Animal ID");
        else if (c >= col("SireName") && c <= col("SireBreed")) group = QStringLiteral("Sire");
        else if (c >= col("PDDate") && c <= col("PDStatus")) group = QStringLiteral("PD");
        grid.TextMatrix(0, c, group);
        grid.Row(0);
        grid.Col(c);
        grid.CellAlignment(4);
    }
    grid.MergeRow(0, true);
    static const Heading kShown[] = {{"LSMgtCode", 800, 1, "Code"},      {"AnimalID", 2000, 1, "Name"},
                                     {"ServiceDate", 950, 4, "Service"}, {"SireName", 2000, 1, "Name"},
                                     {"SireBreed", 600, 1, "Breed"},     {"PDDate", 950, 4, "Date"},
                                     {"PDStatus", 600, 4, "Status"},     {"DueDate", 950, 4, "Due"}};
    layHeadings(grid, 1, col, kShown);
    // The text is built by appending, and an empty list skips the block below, so an earlier
    // view's totals must be cleared here.
    m_strTotalLine.clear();
    if (rows > 0) {
        ulvanimals::pf->DoCellAlignment(grid);
        // Follows the general alignment so that these two name columns keep their own setting.
        for (const char* right : {"AnimalID", "SireName"})
            ulvanimals::pf->DoCellAlignment(grid, col(right), col(right), -1, -1, 7);
        long count = 0;
        bool numeric = false;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            // Only rows whose LSID reads as a number are counted; a blank cell does not.
            grid.TextMatrix(r, col("LSID")).toDouble(&numeric);
            if (numeric) ++count;
        }
        const QString text = QString::number(count) + QLatin1Char(' ') +
                             ulvanimals::pf->DoPlural(static_cast<std::int32_t>(count), QStringLiteral("Cow"), true) +
                             QStringLiteral(" Listed");
        // Builds one tab-separated cell per column. Hidden columns before the first shown one stay
        // blank, and every later column repeats the text: widths 0, 800, 0 give blank, text, text.
        // The widths must therefore be set already.
        long firstShown = -1;
        for (long c = 0; c < grid.Cols(); ++c) {
            if (firstShown < 0 && grid.ColWidth(c) > 0) firstShown = c;
            if (firstShown >= 0) m_strTotalLine += text;
            if (c < grid.Cols() - 1) m_strTotalLine += QLatin1Char('\t');
        }
    }
    chAddTotals();
    chAllowSort(true);
    // Pairs of shown column and sort key, by position: 1 with 2 is the code, 3 with 4 the name, 6
    // with 7 the service date, 10 with 11 the PD date and 13 with 14 the due date. Moving a column
    // means changing these numbers.
    chSortLinks(QStringLiteral("1,2,3,4,6,7,10,11,13,14"));
    chSortColumnAlreadySorted(QString::number(col("LSMgtCode")));
    grid.Redraw(true);
    grid.Visible(true);
    control<chart::MSChart>(form, QStringLiteral("graReport"))->Visible(false);
}

// Draws the array as a chart and swaps it for the grid; sorting is turned off because no list is
// shown.
void CReports::FormatCalvingPattern(const vb::Variant& vntRptData)
{
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    chCalvedDueGraph(chart, vntRptData);
    chart->Visible(true);
    chAllowSort(false);
    m_msgReport->Visible(false);
}

// Turns the array into a table with months across and four kinds of animal down. In each month,
// item 1 is the heading and items 2 to 5 are the figures.
void CReports::FormatCalvingMonthTable(const vb::Variant& vntRptData)
{
    forms::FlexGrid& grid = *m_msgReport;
    m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->SetItem(QStringLiteral("Item"), 0);
    // The names count down while the columns count up: Month18 is column 1 and Month1 is column
    // 18.
    for (int i = 18; i >= 1; --i)
        m_dicDef->SetItem(QStringLiteral("Month") + QString::number(i), static_cast<std::int32_t>(19 - i));
    grid.Redraw(false);
    grid.ScrollBars(1);
    grid.Cols(19);
    for (long c = 0; c < 19; ++c) grid.ColWidth(c, 0);
    grid.FixedCols(1);
    grid.Row(0);
    grid.Col(0);
    grid.ColWidth(0, 1500);
    grid.Text(QString());
    grid.CellAlignment(1);
    for (int month = 1; month <= 18; ++month) {
        grid.Col(month);
        grid.ColWidth(month, 800);
        grid.CellAlignment(7);
        grid.Text(vb::NzStr(reportcharts::cellOf(vntRptData, month, 1)));
    }
    static const char* const kRows[] = {"Cows Calved", "Cows Due", "Heifers Calved", "M. Heifers Due"};
    for (int item = 2; item <= 5; ++item) {
        // Items start at 2 and labels at 0, so item 2 takes "Cows Calved" and item 5 "M. Heifers
        // Due".
        QString line = QString::fromLatin1(kRows[item - 2]);
        for (int month = 1; month <= 18; ++month)
            line += QLatin1Char('\t') + vb::NzStr(reportcharts::cellOf(vntRptData, month, item));
        // Lines are appended after the empty row 1, so they land in rows 2 to 5 and move up to 1
        // to 4 once that row is removed.
        grid.AddItem(line);
    }
    // The empty data row left at the bottom goes.
    grid.RemoveItem(grid.FixedRows());
    ulvanimals::pf->DoCellAlignment(grid);
    grid.Redraw(true);
    grid.Visible(true);
    chAllowSort(false);
    control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
}

// Lists the events of month lngParameter2. When lngParameter1 is -1 every event of that month is
// shown; otherwise strParameter1 narrows them, its first character being the sex and the rest the
// event type.
void CReports::FormatCalvingDrillDown(long lngParameter1, long lngParameter2, const QString& strParameter1)
{
    forms::FlexGrid& grid = *m_msgReport;
    // Apart from LSID, which is read from the field LSIDNo, these are also the recordset's field
    // names, because each cell is fetched by name.
    static const char* const kColumns[] = {"LSID", "Code", "CodeSort", "Name", "NameSort", "Sex", "LactNo",
                                           "EventMonth", "EventDate", "EventDateSort", "EventType",
                                           "EventDescription"};
    m_dicDef = std::make_shared<vb::Dictionary>();
    std::int32_t n = 0;
    for (const char* c : kColumns) m_dicDef->SetItem(QString::fromLatin1(c), n++);
    auto col = [this](const char* name) { return static_cast<long>(vb::CLng(m_dicDef->Item(QString::fromLatin1(name)))); };

    grid.Redraw(false);
    grid.ScrollBars(2);
    grid.Cols(12);
    // Cuts the grid back to a single data row, which the loop below resets before it is used.
    grid.Rows(grid.FixedRows() + 1);
    const long first = grid.FixedRows();
    grid.Row(first);
    for (long c = 0; c < 12; ++c) {
        grid.TextMatrix(first, c, QString());
        grid.Col(c);
        grid.CellForeColor(kButtonText);
        grid.CellFontBold(false);
        grid.CellFontUnderline(false);
        grid.ColWidth(c, 0);
    }
    static const Heading kShown[] = {{"Code", 1000, 1, "Code"}, {"Name", 2000, 1, "Name"},
                                     {"Sex", 500, 4, "Sex"},    {"LactNo", 400, 7, "LC"},
                                     {"EventDate", 900, 4, "Date"}, {"EventDescription", 1200, 1, "Event"}};
    layHeadings(grid, 0, col, kShown);
    chSortLinks(QStringLiteral("%1,%2,%3,%4,%5,%6")
                    .arg(col("Code")).arg(col("CodeSort")).arg(col("Name")).arg(col("NameSort"))
                    .arg(col("EventDate")).arg(col("EventDateSort")));
    chClearSortColArrow(-1);
    chSortRow(0);

    m_strTotalLine.clear();
    // A set, because an animal with two events in the month gets two rows but counts once in the
    // total.
    std::set<long> animals;
    long row = first;
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        auto& rs = *m_rsADORptData;
        const QString sex = strParameter1.left(1);
        const QString type = strParameter1.mid(1);
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            if (vb::CLng(rs.Fields("EventMonth").Value()) != lngParameter2) continue;
            if (lngParameter1 != -1 && (vb::NzStr(rs.Fields("EventType").Value()) != type ||
                                        vb::NzStr(rs.Fields("Sex").Value()) != sex))
                continue;
            // The first match uses the row already there; each later one appends its own, so no
            // blank row is left at the end.
            if (row > first) grid.AddItem(QString());
            const long lsid = vb::CLng(rs.Fields("LSIDNo").Value());
            for (long c = 0; c < 12; ++c) {
                const QString name = QString::fromLatin1(kColumns[c]);
                QString text;
                if (c == col("LSID")) text = QString::number(lsid);
                else if (c == col("EventDate")) text = shownEventDate(rs.Fields("EventDate").Value());
                else text = vb::NzStr(rs.Fields(name).Value());
                grid.TextMatrix(row, c, text);
            }
            animals.insert(lsid);
            ++row;
        }
    }
    const long count = static_cast<long>(animals.size());
    const QString text = QStringLiteral("Total of ") + QString::number(count) + QLatin1Char(' ') +
                         ulvanimals::pf->DoPlural(static_cast<std::int32_t>(count), QStringLiteral("Animal"), true);
    long firstShown = -1;
    for (long c = 0; c < grid.Cols(); ++c) {
        if (firstShown < 0 && grid.ColWidth(c) > 0) firstShown = c;
        if (firstShown >= 0) m_strTotalLine += text;
        if (c < grid.Cols() - 1) m_strTotalLine += QLatin1Char('\t');
    }
    ulvanimals::pf->DoCellAlignment(grid);
    // The total line has to be complete by now, since the sort started below leads to its being
    // added.
    chAllowSort(true);
    // The sort's finishing event has the screen add the total line.
    chSortColumn(QString::number(col("EventDate")));
    grid.Redraw(true);
    // While a tab is only simulated, the grid is filled but what is on show stays as it was.
    if (!m_bTabSimulating) {
        grid.Visible(true);
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
    }
}
