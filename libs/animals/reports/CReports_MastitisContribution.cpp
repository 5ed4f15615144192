// The mastitis contribution analysis on the report screen: which tab is
// drawn when, the month table, the three share charts and the case lines
// behind a chosen bar, with their age column in days or months.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"
#include "libs/animals/reports/CReports_Mastitis.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <set>

using reportcharts::control;
using reportcharts::viewTabKey;
using namespace mastitis;

namespace {

constexpr long kButtonText = 0x80000012;   // the system's button-text colour

// The position of a name here is its grid column: the dispatcher numbers each name with the map's
// count so far, so LSID is column 0, Name 1, Code 3 and SubSort2 19. Moving or adding a name
// shifts the columns after it. A repeated name would add no entry, so the next name would get the
// number just given.
constexpr const char* kCaseColumns[] = {"LSID",    "Name",       "NameSort",       "Code",     "CodeSort",
                                        "Breed",   "Sex",        "CaseDate",       "CaseDateSort",
                                        "CaseLevel", "SCC",      "LactNo",         "DaysCalved",
                                        "DaysCalvedSort", "AgeM", "AgeD",          "Comment",  "Sort",
                                        "SubSort1", "SubSort2"};

// Looks the two-letter level up by exact, case-sensitive match. A level that is not listed gives
// an empty string, so the case line still appears, with a blank Type cell.
QString caseLevelText(const QString& level)
{
    static const std::pair<const char*, const char*> kTexts[] = {
        {"D1", "1st case Dry"},   {"DR", "Recurrent case Dry"}, {"L1", "1st case Lactation"},
        {"LR", "Recurrent case Lactation"}, {"DO", "Dry Origin"}, {"LO", "Lactation Origin"},
        {"LL", "Last Lactation"}, {"CL", "Current Lactation"}};
    for (const auto& [code, text] : kTexts)
        if (level == QLatin1String(code)) return QString::fromLatin1(text);
    return QString();
}

} // namespace

// ---- Dispatch ------------------------------------------------------------------------------------

void CReports::FormatMastitisContribution(long& lngParameter1, long& lngParameter2, QString& strParameter1,
                                          vb::DictionaryPtr& dicReportData, vb::Variant& vntRptData,
                                          const QString& strTabTypeIn, bool blnForce)
{
    // Both enum tables are needed further down: the chart routine looks up 2DBAR once as a chart
    // type and once as a series type.
    chRefreshEnums({ChartEnum::ChartType, ChartEnum::SeriesType});

    const QString key = viewTabKey(frmWorking, strTabTypeIn);

    // A simulated run skips this block: it always goes on to format, and it neither resets the
    // chart nor changes the remembered tab. Otherwise a repeated request for the same tab ends
    // here unless blnForce is set.
    if (!m_bTabSimulating) {
        if (key == m_strCurrentTabContribution && !blnForce) return;
        chResetChart();
        m_strCurrentTabContribution = key;
    }

    // The case-line map has to exist before the drill-down runs, because that routine takes its
    // column count and column numbers from it. The month table replaces m_dicDef with a map of its
    // own, so it is left out here.
    if (key != QLatin1String("MACONDETAIL")) {
        m_dicDef = std::make_shared<vb::Dictionary>();
        for (const char* name : kCaseColumns)
            m_dicDef->SetItem(QString::fromLatin1(name), static_cast<std::int32_t>(m_dicDef->Count()));
    }

    // The table and the case lines fall through to the common ending, which puts the grid in front
    // of the chart. The share charts return at once because their routine sets the visibility
    // itself, the other way round.
    if (key == QLatin1String("MACONDETAIL")) {
        FormatContributionDetail(vntRptData);
    } else if (key == QLatin1String("MACONDRILLDOWN")) {
        FormatContributionDrillDown(lngParameter1, lngParameter2, strParameter1, dicReportData);
    } else if (key == QLatin1String("CLINICAL") || key == QLatin1String("SUBCLINICAL") ||
               key == QLatin1String("SCC")) {
        FormatContributionChart(key, vntRptData);
        return;
    } else {
        // An unknown key draws nothing and leaves the visibility of grid and chart as it was.
        return;
    }
    if (!m_bTabSimulating) {
        m_msgReport->Visible(true);
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
    }
}

// ---- The month table ("MACONDETAIL") -------------------------------------------------------------

void CReports::FormatContributionDetail(const vb::Variant& D)
{
    // Lays out 20 fixed rows in three blocks headed by rows 1, 9 and 15, with captions in column 0
    // and 18 months in columns 1 to 18. The first index into D is the month. The second picks the
    // figure: 1 is the clinical month caption, 2 to 5 the clinical counts, 6 the recording month,
    // 7 and 8 the origins, 9 and 10 the lactations.
    forms::FlexGrid& grid = *m_msgReport;
    m_dicDef = std::make_shared<vb::Dictionary>();
    m_dicDef->SetItem(QStringLiteral("Description"), 0);
    for (int c = 1; c <= 18; ++c) m_dicDef->SetItem(QStringLiteral("Month") + QString::number(c), c);
    const long cols = 19, rows = 20;

    grid.ScrollBars(1);
    grid.Cols(cols);
    grid.Rows(rows);
    // Mode 2 merges neighbouring cells of equal text within a row, and just in rows where MergeRow
    // is on.
    grid.MergeCells(2);
    grid.ColWidth(0, 1660);
    for (long c = 1; c < cols; ++c) grid.ColWidth(c, 840);

    static const char* const kFirst[rows] = {" ", "Mastitis Contribution", "", "", "", "", "", "", "",
                                             "Sub-clinical Contribution", "", "", "", "", "",
                                             "SCC Legacy", "", "", "", ""};
    for (long r = 0; r < rows; ++r) {
        grid.MergeRow(r, false);
        grid.RowData(r, 0);
        const QString text = QString::fromLatin1(kFirst[r]);
        // The row's text goes into all its columns on purpose: equal text is what lets the three
        // title rows merge into one wide heading. In the other rows the same loop wipes what an
        // earlier view left behind.
        for (long c = 0; c < cols; ++c) grid.TextMatrix(r, c, text);
        formatRange(grid, r, 0, cols - 1, [](forms::FlexGrid& g) {
            g.CellFontBold(false);
            g.CellFontUnderline(false);
            g.CellForeColor(kButtonText);
        });
        if (r == 1 || r == 9 || r == 15) {
            formatRange(grid, r, 0, cols - 1, [](forms::FlexGrid& g) { g.CellAlignment(1); });
            grid.MergeRow(r, true);
            grid.RowData(r, 5);
        }
    }

    // Captions and month values; the sub-clinical and legacy figures only
    // for months with a recording.
    auto put = [&](long r, const char* caption, const std::function<QString(int)>& value) {
        grid.TextMatrix(r, 0, QString::fromLatin1(caption));
        for (int c = 1; c <= 18; ++c) grid.TextMatrix(r, c, value(c));
    };
    // An empty item 6 means the month had no recording. The lower two blocks then show blanks, so
    // that a missing recording cannot be read as a count of zero.
    auto recorded = [&](int c) { return !cellText(D, c, 6).isEmpty(); };
    // Gives back a function for put to call once per month. k and needsRecording are captured by
    // value because they are parameters of this lambda and are gone when the returned function
    // runs; D and recorded live as long as the method.
    auto figure = [&](int k, bool needsRecording) {
        return [&, k, needsRecording](int c) {
            return needsRecording && !recorded(c) ? QString() : numberText(cellNumber(D, c, k));
        };
    };
    // Adds several items of one month, so 3, 1, 4 and 2 in items 2 to 5 give a clinical total of
    // 10. The item numbers are copied into a vector because an initializer_list does not own its
    // elements.
    auto sum = [&](std::initializer_list<int> ks, bool needsRecording) {
        std::vector<int> list(ks);
        return [&, list, needsRecording](int c) {
            if (needsRecording && !recorded(c)) return QString();
            double t = 0;
            for (int k : list) t += cellNumber(D, c, k);
            return numberText(t);
        };
    };
    put(2, "Month", [&](int c) { return cellText(D, c, 1); });
    put(3, "Dry First", figure(2, false));
    put(4, "Dry Recurrent", figure(3, false));
    put(5, "Lactation First", figure(4, false));
    put(6, "Lactation Recurrent", figure(5, false));
    put(7, "Total", sum({2, 3, 4, 5}, false));
    // The second and third blocks take their month caption from item 6, not item 1, so a month
    // without a recording has an empty caption as well as empty figures.
    put(10, "Month", [&](int c) { return cellText(D, c, 6); });
    put(11, "Dry Origin", figure(7, true));
    put(12, "Lactation Origin", figure(8, true));
    put(13, "Total", sum({7, 8}, true));
    put(16, "Month", [&](int c) { return cellText(D, c, 6); });
    put(17, "Last Lactation", figure(9, true));
    put(18, "Current Lactation", figure(10, true));
    put(19, "Total", sum({9, 10}, true));
    for (long r : {8L, 14L})
        for (long c = 1; c < cols; ++c) grid.TextMatrix(r, c, QString());

    // Starts below the fixed rows and tags each row by its role: 6 for a title, 2 for a total, 4
    // for a spacer, while plain figure rows keep 0. Totals are underlined in blue, since 0xFF0000
    // is blue in the BGR order of these colours. Alignment 1 is left and 7 is right.
    for (long r = grid.FixedRows(); r < rows; ++r) {
        if (r == 1 || r == 9 || r == 15) {
            formatRange(grid, r, 0, cols - 1, [](forms::FlexGrid& g) {
                g.CellFontBold(true);
                g.CellAlignment(1);
                g.CellForeColor(kButtonText);
            });
            grid.RowData(r, 6);
        } else if (r == 7 || r == 13 || r == 19) {
            formatRange(grid, r, 0, 0, [](forms::FlexGrid& g) { g.CellAlignment(1); });
            formatRange(grid, r, 1, cols - 1, [](forms::FlexGrid& g) {
                g.CellFontUnderline(true);
                g.CellForeColor(0xFF0000);
                g.CellAlignment(7);
            });
            grid.RowData(r, 2);
        } else if (r == 8 || r == 14) {
            grid.RowData(r, 4);
        } else {
            formatRange(grid, r, 0, 0, [](forms::FlexGrid& g) { g.CellAlignment(1); });
            formatRange(grid, r, 1, cols - 1, [](forms::FlexGrid& g) { g.CellAlignment(7); });
        }
    }
    // The widths above are a minimum: a caption the grid's font draws wider
    // (the bold section titles of the first column) widens its column.
    forms::FlexWidenColumnsToTexts(grid);
    grid.Row(0);
    grid.Col(0);
    // Rows have their meaning by position here, and sorting would tear captions, figures and
    // totals apart. The drill-down switches sorting on again for its own list.
    chAllowSort(false);
    chClearSortColArrow(-1);
}

// ---- The share charts ("CLINICAL", "SUBCLINICAL", "SCC") -----------------------------------------

void CReports::FormatContributionChart(const QString& strTab, const vb::Variant& D)
{
    // One routine serves all three tabs. A Look holds what differs between them, the data becomes
    // percentages, the settings go to chGenGraph, and the finished series are then coloured.
    auto* chart = control<chart::MSChart>(frmWorking, QStringLiteral("graReport"));
    // first and second are item numbers in D for the two parts that are compared. c1 and c2 are
    // their red, green and blue values, and seriesTypes tells whether each series is also set to
    // the bar type by itself.
    struct Look {
        int first, second;
        const char* axis;
        const char* legend1;
        const char* legend2;
        bool seriesTypes;
        int c1[3], c2[3];
    };
    // Items 2 and 4 are the first cases of the dry period and of lactation. The recurrent cases in
    // items 3 and 5 do not enter these percentages.
    static const Look kClinical{2, 4, "Cases %", "1st Case Dry", "1st Case Lact", false, {0, 0, 255}, {0, 255, 0}};
    static const Look kSubClinical{7, 8, "%", "Dry Origin", "Lactation Origin", true, {0, 0, 255}, {0, 255, 0}};
    static const Look kLegacy{9, 10, "%", "Last Lactation", "Current Lactation", true, {128, 0, 64}, {255, 255, 128}};
    const bool clinical = strTab == QLatin1String("CLINICAL");
    const Look& look = clinical ? kClinical : strTab == QLatin1String("SUBCLINICAL") ? kSubClinical : kLegacy;

    // One row per month, with the label in column 1 and the two shares in columns 2 and 3.
    reportcharts::ChartArray data(18, 3);
    for (int i = 1; i <= 18; ++i) {
        QString label = cellText(D, i, clinical ? 1 : 6);
        // Keeps a visible placeholder on the axis for a month without a recording, so the 18 bars
        // stay in step with the table's month columns.
        if (!clinical && label.isEmpty()) label = QStringLiteral("????");
        data.at(i, 1) = label;
        const double a = cellNumber(D, i, look.first), b = cellNumber(D, i, look.second);
        // The total is rounded to a whole number, and a total below 1 gives two zero shares, which
        // also avoids a division by zero. With a = 3 and b = 1 the total is 4 and the shares are
        // 75 and 25.
        const std::int32_t t = vb::CLng(vb::Variant(a + b));
        if (t < 1) {
            data.at(i, 2) = std::int32_t(0);
            data.at(i, 3) = std::int32_t(0);
        } else {
            data.at(i, 2) = vb::Format(vb::Variant(a / t * 100), QStringLiteral("###0"));
            data.at(i, 3) = vb::Format(vb::Variant(b / t * 100), QStringLiteral("###0"));
        }
    }
    // The defaults must come first, because the entries below overwrite some of them, and all
    // settings must be in place before chGenGraph draws from them.
    SetDefaultChartSettings();
    auto& s = *m_dicChartSettings;
    s.SetItem(QStringLiteral("CHARTDATA"), data.toVariant());
    s.SetItem(QStringLiteral("CHARTTYPE"), chEnum(ChartEnum::ChartType, QStringLiteral("2DBAR")));
    s.SetItem(QStringLiteral("CHARTYAXISTITLE"), QString::fromLatin1(look.axis));
    s.SetItem(QStringLiteral("CHARTSHOWLEGEND"), true);
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT1"), QString::fromLatin1(look.legend1));
    s.SetItem(QStringLiteral("CHARTLEGENDTEXT2"), QString::fromLatin1(look.legend2));
    // The values are percentages, so both value axes are fixed at a maximum of 100 with a major
    // step of 20. Automatic scaling could give the two axes different ranges.
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTO"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAX"), 100);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJOR"), 20);
    s.SetItem(QStringLiteral("CHARTSHOWY2AXIS"), true);
    s.SetItem(QStringLiteral("CHARTVALUESCALEAUTOY2"), false);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAXY2"), 100);
    s.SetItem(QStringLiteral("CHARTVALUESCALEMAJORY2"), 20);
    chGenGraph();

    // The series are touched after chGenGraph has built the chart, and the check against Count
    // keeps the loop off a series that was not created.
    auto& all = chart->Plot().SeriesCollection();
    const std::int32_t bar = chEnum(ChartEnum::SeriesType, QStringLiteral("2DBAR"));
    for (int series = 1; series <= 2 && series <= all.Count(); ++series) {
        if (look.seriesTypes) all.Item(series).SeriesType(bar);
        const int* c = series == 1 ? look.c1 : look.c2;
        // Index -1 addresses the data points of the series as a whole, so one call colours all its
        // bars.
        all.Item(series).DataPoints(-1).Brush().FillColor().Set(c[0], c[1], c[2]);
    }
    // Stacking sets the two shares of a month on top of each other, so that one bar shows how the
    // whole is divided.
    chart->Stacking(true);
    chart->Enabled(true);
    chart->Visible(true);
    m_msgReport->Visible(false);
}

// ---- The case lines behind a bar ("MACONDRILLDOWN") ----------------------------------------------

void CReports::FormatContributionDrillDown(long lngParameter1, long lngParameter2, const QString& strParameter1,
                                           vb::DictionaryPtr& dicReportData)
{
    forms::FlexGrid& grid = *m_msgReport;
    auto col = [this](const char* key) { return DefCol(QString::fromLatin1(key)); };
    // The parameter packs two things into one string: the first letter is the case type and the
    // rest is the level. "CD1" asks for type C and level D1.
    const QString type = strParameter1.left(1);
    const QString levels = strParameter1.mid(1);
    const bool clinical = type == QLatin1String("C");

    grid.Redraw(false);
    grid.ScrollBars(2);
    const long cols = m_dicDef->Count();
    grid.Cols(cols);
    // One empty data row is made in advance. The first matching case fills it, later ones add
    // their own, and if nothing matches it stays as a blank line.
    grid.Rows(grid.FixedRows() + 1);
    const long first = grid.FixedRows();
    grid.Row(grid.Rows() - 1);
    // Sets all columns to width 0 and clears the first data row. Columns that get no heading
    // below, such as LSID and the sort keys, stay in the grid as hidden data.
    for (long c = 0; c < cols; ++c) {
        grid.ColWidth(c, 0);
        grid.TextMatrix(first, c, QString());
        grid.Row(first);
        grid.Col(c);
        grid.CellFontBold(false);
        grid.CellFontUnderline(false);
        grid.CellForeColor(kButtonText);
    }

    struct Heading {
        const char* key;
        const char* text;
        long width;
        long alignment;
    };
    // Clinical cases show a comment and no SCC, the other types the reverse. A width of 0 hides
    // the column but keeps its cells filled.
    const Heading shown[] = {{"Name", "Name", 2500, 1},
                             {"Code", "Code", 800, 1},
                             {"Breed", "Breed", 600, 1},
                             {"Sex", "Sex", 400, 4},
                             {"CaseDate", "Date", 900, 4},
                             {"CaseLevel", "Type", clinical ? 2000L : 1500L, 1},
                             {"SCC", "SCC", clinical ? 0L : 650L, 7},
                             {"LactNo", "LC No", 600, 7},
                             {"DaysCalved", "Calved", 800, 7},
                             {"AgeM", "Age (M)", 700, 7},
                             {"AgeD", "Age (D)", 700, 7},
                             {"Comment", "Comment", clinical ? 2500L : 0L, 1}};
    grid.Row(0);
    for (const Heading& h : shown) {
        const long c = col(h.key);
        grid.Col(c);
        grid.ColWidth(c, h.width);
        grid.Text(QString::fromLatin1(h.text));
        grid.CellAlignment(h.alignment);
    }

    // Pairs each shown column with the hidden one that holds its sort key: 1,2,3,4,7,8,12,13 with
    // the column order above. Dates need this because dd/mm/yy text would sort by day before month
    // and year.
    chSortLinks(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                    .arg(col("Name")).arg(col("NameSort")).arg(col("Code")).arg(col("CodeSort"))
                    .arg(col("CaseDate")).arg(col("CaseDateSort")).arg(col("DaysCalved"))
                    .arg(col("DaysCalvedSort")));
    chSetFixedSortColumns(col("Sort"), 2);
    chClearSortColArrow(-1);

    m_strTotalLine.clear();
    // Collects the distinct animals for the total line, since one animal can have several cases in
    // the list.
    std::set<long> animals;
    long row = first;
    if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        auto& rs = *m_rsADORptData;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            // Case months count backwards from the bars: bar 1 is CaseMonth 18 and bar 18 is
            // CaseMonth 1. A record without a month becomes 0, which no bar from 1 to 18 asks for.
            if (vb::CLng(vb::Nz(rs.Fields("CaseMonth").Value(), 0)) != 19 - lngParameter2) continue;
            if (vb::NzStr(rs.Fields("CaseType").Value()) != type) continue;
            const QString level = vb::NzStr(rs.Fields("CaseLevel").Value());
            // An lngParameter1 of -1 takes all levels of the type, as a total needs; otherwise the
            // level must match exactly.
            if (lngParameter1 != -1 && level != levels) continue;
            const long lsid = vb::CLng(rs.Fields("LSIDNo").Value());
            bool found = false;
            // Called just for the found flag. It is tested before anything is counted or added, so
            // a skipped animal leaves neither an empty row nor a place in the total.
            detail(dicReportData, lsid, 1, found);
            // A line of an animal the details do not know is passed over.
            if (!found) continue;
            animals.insert(lsid);
            // The prepared row is used for the first case, so AddItem starts with the second.
            if (row > first) grid.AddItem(QString());
            auto put = [&](const char* key, const QString& value) { grid.TextMatrix(row, col(key), value); };
            auto info = [&](int item) { return vb::NzStr(detail(dicReportData, lsid, item, found)); };
            auto field = [&](const char* name) { return vb::NzStr(rs.Fields(name).Value()); };
            const vb::Variant caseDate = rs.Fields("CaseDate").Value();
            put("LSID", QString::number(lsid));
            put("Name", info(1));
            put("NameSort", info(2));
            put("Code", info(3));
            put("CodeSort", info(4));
            put("Breed", info(6));
            put("Sex", info(5));
            // A true date is formatted for display; a value of another type is shown as the text
            // it holds.
            put("CaseDate", caseDate.IsDateType() ? vb::Format(caseDate, QStringLiteral("dd/mm/yy"))
                                                  : vb::NzStr(caseDate));
            put("CaseDateSort", field("CaseDateSort"));
            put("CaseLevel", caseLevelText(level));
            put("SCC", field("SCC"));
            put("LactNo", field("LactationNumber"));
            put("DaysCalved", field("DaysCalved"));
            put("DaysCalvedSort", field("DaysCalvedSort"));
            put("AgeM", field("AgeMonths"));
            put("AgeD", field("AgeDays"));
            put("Comment", field("Comment"));
            put("Sort", QString());
            put("SubSort1", field("CaseDateSort"));
            // The last sort key puts first cases and their counterparts, DO and LL, at 1 and the
            // remaining levels at 2.
            const bool firstLevel = level == QLatin1String("D1") || level == QLatin1String("L1") ||
                                    level == QLatin1String("DO") || level == QLatin1String("LL");
            put("SubSort2", firstLevel ? QStringLiteral("1") : QStringLiteral("2"));
            ++row;
        }
    }

    const long count = static_cast<long>(animals.size());
    m_strTotalLine = totalLine(grid, QStringLiteral("Total of ") + QString::number(count) + QLatin1Char(' ') +
                                         ulvanimals::pf->DoPlural(static_cast<std::int32_t>(count),
                                                                  QStringLiteral("Animal"), true));
    // Must follow the headings, which gave both age columns 700, as this call hides one of them.
    // It gets false because drawing is already off and has to stay off until the list is sorted.
    FormatMastitisContribution2(false);
    ulvanimals::pf->DoCellAlignment(grid);
    chAllowSort(true);
    chSortColumn(QString::number(col("Code")));
    grid.Redraw(true);
}

// Shows the age in either days or months by swapping two column widths, without rebuilding the
// list. With blnRedraw true it stops and restarts the drawing itself; a caller that has already
// stopped it passes false.
void CReports::FormatMastitisContribution2(bool blnRedraw)
{
    auto* tabs = control<forms::TabStrip>(frmWorking, QStringLiteral("tabRptView"));
    const forms::Tab* t = tabs->SelectedItem();
    // The month table's column map has no AgeM or AgeD, so the widths may be changed just while
    // the drill-down tab is selected.
    if (!t || t->Key() != QLatin1String("MACONDRILLDOWN")) return;
    forms::FlexGrid& grid = *m_msgReport;
    if (blnRedraw) grid.Redraw(false);
    // Exactly one of the two columns ends up visible: in the days view AgeM gets 0 and AgeD 700,
    // otherwise the reverse.
    const bool days = ulvanimals::g->g_blnDaysView;
    grid.ColWidth(DefCol(QStringLiteral("AgeM")), days ? 0 : 700);
    grid.ColWidth(DefCol(QStringLiteral("AgeD")), days ? 700 : 0);
    if (blnRedraw) grid.Redraw(true);
}
