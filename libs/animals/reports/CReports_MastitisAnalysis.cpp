// The herd mastitis analysis on the report screen: which tab is drawn when,
// the month table of every figure, and the case lines behind a chosen chart
// point.  The charts have their own file.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/animals/reports/CReports_Mastitis.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <set>

using reportcharts::control;
using reportcharts::viewTabKey;

namespace mastitis {

// Draws one tab of the mastitis analysis into the shared grid m_msgReport or hands it to a chart
// method. FormatMastitisAnalysis picks the tab by its key and, except for the month table, first
// fills m_dicDef with the drill-down column numbers. The month table puts its own columns in
// m_dicDef and adds line after line from the producers' arrays. The drill-down reads the case
// recordset, keeps the lines that belong to the chosen chart point and takes names and codes from
// the details dictionary. Both tables switch redraw off while they build and back on at the end.
QString cellText(const vb::Variant& rows, int row, int col) { return vb::NzStr(reportcharts::cellOf(rows, row, col)); }

// Empty, Null and blank text are settled before CDbl is called, so a month without a figure can be
// added up like any other. Text such as "2.5" goes on to CDbl, while "  " ends as 0.
double cellNumber(const vb::Variant& rows, int row, int col)
{
    const vb::Variant v = reportcharts::cellOf(rows, row, col);
    if (v.IsEmpty() || v.IsNull()) return 0;
    if (v.IsString() && v.StringRef().trimmed().isEmpty()) return 0;
    return vb::CDbl(v);
}

// The number goes through a Variant and CStr, so totals worked out here take the form of the VB
// string conversion and not that of Qt.
QString numberText(double v) { return vb::CStr(vb::Variant(v)); }

// Both ends are included, and a range with colTo below colFrom does nothing. The current cell is
// left on the last cell formatted, so callers that care must set Row and Col again afterwards.
void formatRange(forms::FlexGrid& grid, long row, long colFrom, long colTo,
                 const std::function<void(forms::FlexGrid&)>& fn)
{
    for (long c = colFrom; c <= colTo; ++c) {
        grid.Row(row);
        grid.Col(c);
        fn(grid);
    }
}

// Reads the column widths as they are now, so the widths must be set before the call. With widths
// 0, 100, 0, 100 and the text T, the fields are empty, T, T, T: a hidden column after the first
// shown one gets the text too. If no column is shown, only the tabs come back.
QString totalLine(const forms::FlexGrid& grid, const QString& text)
{
    QString line;
    bool shown = false;
    for (long c = 0; c < grid.Cols(); ++c) {
        if (!shown && grid.ColWidth(c) > 0) shown = true;
        if (shown) line += text;
        // A tab goes between fields and not after the last one, which keeps the number of fields
        // equal to the number of columns.
        if (c < grid.Cols() - 1) line += QLatin1Char('\t');
    }
    return line;
}

// Tells an unknown animal from a missing item. Without a dictionary or an entry, found is false.
// With an entry that is no array, or an item outside it, found is true and the value is Empty.
// Items count from 0.
vb::Variant detail(const vb::DictionaryPtr& dic, long lsid, int item, bool& found)
{
    found = false;
    if (!dic) return vb::Variant();
    const vb::Variant* entry = dic->Find(vb::Variant(static_cast<std::int32_t>(lsid)));
    if (!entry) return vb::Variant();
    found = true;
    if (!entry->IsArray()) return vb::Variant();
    const vb::VariantArray& a = entry->ArrayRef();
    return item >= 0 && item < static_cast<int>(a.size()) ? a.at(static_cast<size_t>(item)) : vb::Variant();
}

} // namespace mastitis

using namespace mastitis;

namespace {

// The drill-down columns of the analysis, in column order.
constexpr const char* kDrillColumns[] = {"LSIDNo",        "Name",  "NameSort",          "Code",  "CodeSort",
                                         "Breed",         "Sex",   "RecordingDate",     "RecordingDateSort",
                                         "Level",         "Cases", "LactNo",            "DaysInMilk",
                                         "DaysInMilkSort"};

// Compares the whole code, case included. "DR" gives "Dry Period Origin (Recurrent)", while a code
// outside the table gives an empty string, which the drill-down tests for.
QString levelText(const QString& level)
{
    static const std::pair<const char*, const char*> kTexts[] = {
        {"D1", "Dry Period Origin (1st)"},       {"DR", "Dry Period Origin (Recurrent)"},
        {"L1", "Lactation Period Origin (1st)"}, {"LR", "Lactation Period Origin (Recurrent)"},
        {"MI", "Mild"}, {"MO", "Moderate"}, {"SE", "Severe"}, {"TO", "Toxic"}, {"UN", "Unknown"}};
    for (const auto& [code, text] : kTexts)
        if (level == QLatin1String(code)) return QString::fromLatin1(text);
    return QString();
}

} // namespace

// Turns a column name into its grid column by way of m_dicDef, so the answer depends on which tab
// filled the dictionary last. A missing dictionary or name raises error 5 instead of giving a
// column number, so a misspelt name can't write into column 0 unnoticed.
long CReports::DefCol(const QString& key) const
{
    const vb::Variant* v = m_dicDef ? m_dicDef->Find(key) : nullptr;
    if (!v) vb::Raise(5, QStringLiteral("CReports"), QStringLiteral("No column ") + key);
    return vb::CLng(*v);
}

// ---- Dispatch ------------------------------------------------------------------------------------

void CReports::FormatMastitisAnalysis(bool& blnParameter1, long& lngParameter1, long& lngParameter2,
                                      QString& strParameter1, vb::DictionaryPtr& dicReportData,
                                      vb::Variant& vntRptData, vb::Variant& vntRptData2, vb::Variant& vntRptData3,
                                      vb::Variant& vntRptData4, vb::Variant& vntRptData5, vb::Variant& vntRptData6,
                                      vb::Variant& vntRptData7, vb::Variant& vntRptData8,
                                      const QString& strTabTypeIn, bool blnForce)
{
    // Done ahead of the dispatch because the chart methods look up their chart types, legend
    // places and label places by name through chEnum.
    chRefreshEnums({ChartEnum::ChartType, ChartEnum::AxisOrientation, ChartEnum::LegendLocation,
                    ChartEnum::SeriesType, ChartEnum::LabelLocation});

    const QString key = viewTabKey(frmWorking, strTabTypeIn);

    // A tab that is already drawn is left alone unless the caller forces it, and that early return
    // also skips the column setup and chScrubGraph. While tabs are being simulated the remembered
    // key stays as it was, so it still names the tab last drawn for real.
    if (!m_bTabSimulating) {
        if (key == m_strCurrentTabMastitis && !blnForce) return;
        chResetChart();
        m_strCurrentTabMastitis = key;
    }

    // Count() is read before the name is added, so each name gets the next free number: LSIDNo 0,
    // Name 1, NameSort 2, up to DaysInMilkSort 13. The order of kDrillColumns is therefore the
    // column order of the grid. MADETAIL is left out because it builds its own dictionary.
    if (key != QLatin1String("MADETAIL")) {
        m_dicDef = std::make_shared<vb::Dictionary>();
        for (const char* name : kDrillColumns)
            m_dicDef->SetItem(QString::fromLatin1(name), static_cast<std::int32_t>(m_dicDef->Count()));
    }

    // Each tab has its own array or arrays, and their numbers don't follow the tab order: CMAC
    // reads the sixth, CMAQ the first. The arrays of the three rate tabs are also handed to the
    // month table, which prints their figures as rows. A key that matches nothing draws nothing
    // and goes straight to chScrubGraph.
    if (key == QLatin1String("CMAC")) FormatMastitisMonthly(key, vntRptData6);
    else if (key == QLatin1String("CMAQ")) FormatMastitisMonthly(key, vntRptData);
    else if (key == QLatin1String("MAS")) FormatMastitisRolling(vntRptData2, vntRptData7);
    else if (key == QLatin1String("DOCM")) FormatMastitisRates(key, vntRptData5);
    else if (key == QLatin1String("LOCM")) FormatMastitisRates(key, vntRptData4);
    else if (key == QLatin1String("OOCM")) FormatMastitisRates(key, vntRptData8);
    else if (key == QLatin1String("CCCM")) {
        // This tab uses neither the chart nor the grid, so both are hidden.
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
        m_msgReport->Visible(false);
    } else if (key == QLatin1String("MADETAIL"))
        FormatMastitisDetail(blnParameter1, vntRptData3, vntRptData4, vntRptData5, vntRptData8);
    else if (key == QLatin1String("MADRILLDOWN"))
        FormatMastitisDrillDown(lngParameter1, lngParameter2, strParameter1, dicReportData);

    chScrubGraph(0);
}

// ---- The month table ("MADETAIL") ----------------------------------------------------------------

void CReports::FormatMastitisDetail(bool blnNoRecordings, const vb::Variant& D3, const vb::Variant& D4,
                                    const vb::Variant& D5, const vb::Variant& D8)
{
    forms::FlexGrid& grid = *m_msgReport;
    // Month18 gets column 1 and Month1 column 18. Row i of the arrays is written to column i, so
    // it stands for month 19 - i, the same count that the drill-down uses to turn a chart point
    // into a month.
    m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->SetItem(QStringLiteral("Item"), 0);
    for (int n = 18; n >= 1; --n)
        m_dicDef->SetItem(QStringLiteral("Month") + QString::number(n), static_cast<std::int32_t>(19 - n));
    const long cols = 19;

    grid.ScrollBars(3);
    grid.Redraw(false);
    grid.Cols(cols);
    // All columns start hidden and only those with a label are widened below. Figures are still
    // written to hidden columns, which keeps the field positions the same in every row.
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.FixedCols(1);
    // Leaves one row below the fixed rows as a placeholder. New lines are inserted at its index
    // and push it down.
    grid.Rows(grid.FixedRows() + 1);
    grid.Row(0);

    // Headings: the months that have a label, oldest on the left.
    grid.Col(0);
    grid.ColWidth(0, 3185);
    grid.Text(QString());
    grid.CellAlignment(1);
    bool anyLabel = false;
    for (int i = 1; i <= 18; ++i) {
        const QString label = cellText(D3, i, 1);
        if (label.isEmpty()) continue;
        anyLabel = true;
        // Only the column moves here: the current row is still 0 from above, so the label lands in
        // the heading row.
        grid.Col(i);
        grid.ColWidth(i, 800);
        grid.Text(label);
        grid.CellAlignment(7);
    }
    // With no label at all, each month column would stay at width 0. Column 1 is opened under a
    // neutral heading so that the table still has a column for figures.
    if (!anyLabel) {
        grid.Col(1);
        grid.ColWidth(1, 800);
        grid.Text(QStringLiteral("Data"));
        grid.CellAlignment(7);
    }

    // Each row goes in above the placeholder row, which is removed at the end.
    auto addRow = [&](const QString& line) {
        // The index of the placeholder becomes the index of the new line. It stays valid for the
        // caller, since later lines go in below it. With one fixed row the first line gets row 1
        // and the next row 2.
        const long at = grid.Rows() - 1;
        grid.AddItem(line, at);
        return at;
    };
    auto heading = [&](const char* caption) {
        const long r = addRow(QString::fromLatin1(caption));
        grid.RowData(r, 5);
        formatRange(grid, r, 0, cols - 1, [](forms::FlexGrid& g) { g.CellFontBold(true); });
        return r;
    };
    auto labelled = [&](int i) { return !cellText(D3, i, 1).isEmpty(); };
    // A row of one array column over the array rows 1..lastRow.
    auto figures = [&](const char* caption, const vb::Variant& D, int col, int lastRow, bool onlyLabelled) {
        QString line = QString::fromLatin1(caption);
        // A tab is written for each of the 18 months even when its figure is held back, otherwise
        // later figures would slide to the left. With lastRow 16, columns 17 and 18, the two
        // newest months, stay blank.
        for (int i = 1; i <= 18; ++i) {
            line += QLatin1Char('\t');
            if (i <= lastRow && (!onlyLabelled || labelled(i))) line += cellText(D, i, col);
        }
        addRow(line);
    };
    auto group = [&](const char* total, std::initializer_list<std::pair<const char*, int>> rows) {
        // The index is the grid column, so element 0 is not used. The parts show the cell text as
        // it is, while the total counts a blank as 0: Mild 3, Moderate 2 and the rest blank give
        // 5, and a month with no cases shows 0.
        double sums[19] = {};
        for (const auto& [caption, col] : rows) {
            figures(caption, D3, col, 18, false);
            for (int i = 1; i <= 18; ++i) sums[i] += cellNumber(D3, i, col);
        }
        QString line = QString::fromLatin1(total);
        for (int i = 1; i <= 18; ++i) line += QLatin1Char('\t') + numberText(sums[i]);
        const long r = addRow(line);
        formatRange(grid, r, 0, cols - 1, [](forms::FlexGrid& g) {
            g.CellForeColor(0xFF0000);
            g.CellFontUnderline(true);
        });
    };

    heading("Clinical Mastitis Analysis");
    figures("Number of Affected Cows", D3, 2, 18, true);
    figures("Number of Cows Calved", D3, 3, 18, true);
    figures("Number of Cows in Milk", D3, 4, 18, true);
    figures("Number of Cows in Herd", D3, 5, 18, true);
    addRow(QString());
    heading("Mastitis Severity (Qrt Case)");
    group("Total Qtr Cases", {{"Mild", 19}, {"Moderate", 20}, {"Severe", 21}, {"Toxic", 22}, {"Unknown", 23}});
    addRow(QString());
    heading("Mastitis Origin (Cow Case)");
    group("Total Cow Cases", {{"Dry Origin (1st)", 24},
                              {"Dry Origin (Recurrent)", 25},
                              {"Lact. Origin (1st)", 26},
                              {"Lact. Origin (Recurrent)", 27}});
    addRow(QString());
    heading("Rolling 12 Month Mastitis Indices");
    figures("Quarter Case Rate (cases / 100 cows)", D3, 6, 17, false);
    figures("Cow Case Rate (cases / 100 cows)", D3, 7, 17, false);
    figures("1st Qrt Case Rate (cases / 100 cows)", D3, 8, 17, false);
    figures("1st Cow Case Rate (cases / 100 cows)", D3, 9, 17, false);
    addRow(QString());
    // The row number is kept because the notice is written into this heading row and aligned again
    // after the table is finished.
    const long cureHeading = heading("Mastitis Apparent Cure Rates");
    const QString notice = QStringLiteral("*** No Cure Rates Available as No Official Recordings on File ***");
    if (blnNoRecordings) {
        // The same text goes into each month cell so that MergeRow can show the neighbouring cells
        // as one. Column 0 is left out and keeps the caption of the heading.
        for (long c = 1; c < cols; ++c) grid.TextMatrix(cureHeading, c, notice);
        formatRange(grid, cureHeading, 1, cols - 1, [](forms::FlexGrid& g) { g.CellForeColor(255); });
        grid.MergeRow(cureHeading, true);
    } else {
        figures("All Mastitis Cures", D3, 11, 16, false);
        figures("All Mastitis Cure Rate (12m Roll.%)", D3, 12, 16, false);
        figures("Clinical 1st Case Cures", D3, 13, 16, false);
        figures("Clinical 1st Case Cure Rate (12m Roll.%)", D3, 14, 16, false);
        figures("Sub-Clinical Mastitis Cures", D3, 15, 16, false);
        figures("Sub-Clinical Mastitis Cure Rate (12m Roll.%)", D3, 16, 16, false);
        figures("Dry Period Cures", D3, 17, 16, false);
        figures("Dry Period Cure Rate (12m Roll.%)", D3, 18, 16, false);
    }
    addRow(QString());
    heading("Clinical Mastitis Origin");
    figures("Dry Period Origin Rate", D5, 2, 18, false);
    figures("Dry Period Origin Risk", D5, 3, 18, false);
    addRow(QString());
    figures("Lact. Period Origin Rate", D4, 2, 18, false);
    figures("Lact. Period Origin Risk", D4, 3, 18, false);
    addRow(QString());
    figures("Overall Period Origin Rate", D8, 2, 18, false);
    figures("Overall Period Origin Risk", D8, 3, 18, false);
    addRow(QString());

    // The placeholder is still the last row here, below the blank line just added. Taking it away
    // doesn't move cureHeading, which lies above it.
    grid.RemoveItem(grid.Rows() - 1);
    ulvanimals::pf->DoCellAlignment(grid);
    // Comes after DoCellAlignment so that the alignment of the notice is the last one applied to
    // these cells.
    if (blnNoRecordings)
        formatRange(grid, cureHeading, 1, cols - 1, [](forms::FlexGrid& g) { g.CellAlignment(4); });

    // The current cell back on the heading, so no row of the table shows selected.
    grid.Row(0);
    grid.Col(0);
    grid.Redraw(true);
    chClearSortColArrow(-1);
    // The order of the rows carries meaning: captions stand above their figures and totals below
    // their parts. Sorting by a column would tear these groups apart.
    chAllowSort(false);
    // In a simulated run the table is filled, but what the screen shows is left unchanged.
    if (!m_bTabSimulating) {
        grid.Visible(true);
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
    }
}

// ---- The case lines behind a chart point ("MADRILLDOWN") ------------------------------------------

void CReports::FormatMastitisDrillDown(long lngParameter1, long lngParameter2, QString& strParameter1,
                                       vb::DictionaryPtr& dicReportData)
{
    forms::FlexGrid& grid = *m_msgReport;
    // The string carries the chart letter and then up to two level codes of two characters.
    // "CD1DR" means letter C with the levels D1 and DR.
    const QString received = strParameter1;
    const QString letter = received.left(1);
    auto col = [this](const char* key) { return DefCol(QString::fromLatin1(key)); };
    constexpr long kButtonText = 0x80000012;

    std::set<long> animals;
    // Cleared at the start, so a point without lines doesn't keep the total of the one before.
    m_strTotalLine.clear();

    grid.Redraw(false);
    grid.ScrollBars(2);
    const long cols = m_dicDef->Count();
    grid.Cols(cols);
    // Keeps one row below the fixed rows, which takes either the first case line or the notice
    // that there is no data.
    grid.Rows(grid.FixedRows() + 1);
    const long first = grid.FixedRows();
    // The grid is shared with the month table and with earlier drill-downs, so the colour,
    // underline and bold of the remaining row are put back. Width 0 hides each column until the
    // headings below open the ones to be seen; LSIDNo and the sort columns stay hidden.
    for (long c = 0; c < cols; ++c) {
        grid.ColWidth(c, 0);
        grid.TextMatrix(first, c, QString());
        grid.Row(first);
        grid.Col(c);
        grid.CellForeColor(kButtonText);
        grid.CellFontUnderline(false);
        grid.CellFontBold(false);
    }
    grid.RowData(first, 0);
    grid.Row(0);

    struct Heading {
        const char* key;
        long width;
        const char* text;
        long alignment;
    };
    // Letter C alone hides the recording date. D, L and O also stand for one month but keep the
    // date column.
    const bool oneMonth = letter == QLatin1String("C");
    const Heading shown[] = {{"Name", 2500, "Name", 1},
                             {"Code", 800, "Code", 1},
                             {"Breed", 600, "Breed", 1},
                             {"Sex", 400, "Sex", 4},
                             {"RecordingDate", oneMonth ? 0L : 900L, "R.Date", oneMonth ? 7L : 4L},
                             {"Level", letter == QLatin1String("S") ? 935L : 2735L, "Type", 1},
                             {"Cases", 600, "Cases", 7},
                             {"LactNo", 400, "LC", 7},
                             {"DaysInMilk", 600, "DiM", 7}};
    // The current row is 0 at this point, so the text and the alignment go to the heading cell of
    // each column.
    for (const Heading& h : shown) {
        const long c = col(h.key);
        grid.Col(c);
        grid.ColWidth(c, h.width);
        grid.Text(QString::fromLatin1(h.text));
        grid.CellAlignment(h.alignment);
    }

    // The columns go in pairs, the shown one and then the hidden one with its sort value:
    // "1,2,3,4,7,8,12,13". A date held as display text would not sort by time, while
    // RecordingDateSort holds a number.
    chSortLinks(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                    .arg(col("Name")).arg(col("NameSort")).arg(col("Code")).arg(col("CodeSort"))
                    .arg(col("RecordingDate")).arg(col("RecordingDateSort")).arg(col("DaysInMilk"))
                    .arg(col("DaysInMilkSort")));
    chClearSortColArrow(-1);

    // The months of the point: one month, or the twelve of a rolling period.
    long lowest = 0, highest = -1;
    QString type = letter;
    if (letter == QLatin1String("C") || letter == QLatin1String("D") || letter == QLatin1String("L") ||
        letter == QLatin1String("O")) {
        // Point 18 is month 1 and point 1 is month 18. The four letters all read the lines of type
        // C.
        lowest = highest = 19 - lngParameter2;
        type = QStringLiteral("C");
    } else if (letter == QLatin1String("S") || letter == QLatin1String("V")) {
        // Twelve months with both ends included: point 1 covers months 7 to 18 and point 7 covers
        // 1 to 12. S reads its own type of line, V the lines of type C.
        lowest = 8 - lngParameter2;
        highest = 19 - lngParameter2;
        if (letter == QLatin1String("V")) type = QStringLiteral("C");
    }
    const QString level1 = received.mid(1, 2);
    const QString level2 = received.mid(3, 2);

    long lines = 0;
    long row = first;
    QString lastLevelText;
    if (highest >= lowest && ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        auto& rs = *m_rsADORptData;
        // MoveFirst is needed because an earlier drill-down may have left the recordset at its
        // end.
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            const long month = vb::CLng(vb::Nz(rs.Fields("Month").Value(), 0));
            if (month < lowest || month > highest) continue;
            if (vb::NzStr(rs.Fields("Type").Value()) != type) continue;
            const QString level = vb::NzStr(rs.Fields("Level").Value());
            // A first parameter of -1 takes every level. Otherwise the line must carry one of the
            // two codes cut from the string.
            if (lngParameter1 != -1 && level != level1 && level != level2) continue;
            const long lsid = vb::CLng(rs.Fields("LSIDNo").Value());
            bool found = false;
            // The value is dropped here; the call is made for found alone.
            detail(dicReportData, lsid, 1, found);
            // A line of an animal the details do not know is passed over.
            if (!found) continue;
            ++lines;
            // The set keeps each animal once, while lines counts the cases. Three lines of two
            // animals give 2 and 3 in the total.
            animals.insert(lsid);
            // The first line uses the row that is already there, and only later ones add a row.
            if (row > first) grid.AddItem(QString());
            const QString text = levelText(level);
            if (!text.isEmpty()) lastLevelText = text;
            grid.MergeRow(row, false);
            grid.RowData(row, 0);
            const long recordingSort = vb::CLng(vb::Nz(rs.Fields("RecordingDateSort").Value(), 0));
            const long calved = vb::CLng(vb::Nz(rs.Fields("CalvedDateLong").Value(), 0));
            // The calving day counts as day 1: a recording at 45010 after a calving at 45001 gives
            // 10. If either date is missing the field stays blank.
            const QString dim =
                recordingSort > 0 && calved > 0 ? QString::number(recordingSort - calved + 1) : QString();
            auto put = [&](const char* key, const QString& value) { grid.TextMatrix(row, col(key), value); };
            auto info = [&](int item) { return vb::NzStr(detail(dicReportData, lsid, item, found)); };
            put("LSIDNo", QString::number(lsid));
            put("Name", info(1));
            put("NameSort", info(2));
            put("Code", info(3));
            put("CodeSort", info(4));
            // Breed is item 6 and sex item 5 of the details, the reverse of their column order.
            put("Breed", info(6));
            put("Sex", info(5));
            put("RecordingDate", vb::NzStr(rs.Fields("RecordingDate").Value()));
            put("RecordingDateSort", QString::number(recordingSort));
            put("Level", lastLevelText);
            put("Cases", vb::NzStr(rs.Fields("Cases").Value()));
            put("LactNo", vb::NzStr(rs.Fields("LactationNumber").Value()));
            put("DaysInMilk", dim);
            put("DaysInMilkSort", dim);
            ++row;
        }
    }

    if (lines > 0) {
        const long count = static_cast<long>(animals.size());
        // Needs the final widths. LSIDNo is hidden, so the text starts at the Name column.
        m_strTotalLine = totalLine(
            grid, QStringLiteral("Total of ") + QString::number(count) + QLatin1Char(' ') +
                      ulvanimals::pf->DoPlural(static_cast<std::int32_t>(count), QStringLiteral("Animal"), true) +
                      QStringLiteral(" (") + QString::number(lines) + QLatin1Char(' ') +
                      ulvanimals::pf->DoPlural(static_cast<std::int32_t>(lines), QStringLiteral("Case"), true) +
                      QLatin1Char(')'));
        ulvanimals::pf->DoCellAlignment(grid);
        chSortColumn(QString::number(col("Code")));
    } else {
        const QString none = QStringLiteral("No Drilldown Data Available");
        // Starts at Name because the column before it is hidden. The equal texts let MergeRow show
        // the notice across the row.
        for (long c = col("Name"); c < cols; ++c) grid.TextMatrix(first, c, none);
        grid.MergeRow(first, true);
        grid.RowData(first, 5);
        formatRange(grid, first, 0, cols - 1, [](forms::FlexGrid& g) {
            g.CellAlignment(1);
            g.CellForeColor(255);
        });
        // formatRange left the current cell on the last column of the notice, so it is moved back
        // to the heading.
        grid.Row(0);
        grid.Col(0);
    }

    grid.Redraw(true);
    // With only the notice in the grid there is nothing to sort.
    chAllowSort(lines > 0);
    if (!m_bTabSimulating) {
        grid.Visible(true);
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
    }
}
