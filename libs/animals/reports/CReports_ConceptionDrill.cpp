// The conception analysis's drill-down: the animals behind a clicked point
// of the efficiency, in-calf rate or conception charts, listed in the plain
// grid with a total line.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <set>

using reportcharts::control;
using reportcharts::dayNumber;
using reportcharts::shortDate;

namespace {

// Fills the report grid with the animals behind one chart point and builds the tab-separated total
// line that goes with it. The columns come from the map in m_dicDef, which must be filled before
// the call. Depending on the code, the rows come from one of three recordsets, filtered by the
// number of the point or reached through stored bookmarks. They pass through one row writer, which
// adds the animal's details from dicReportData and gathers the animal numbers for the total. The
// sort by code and the switch from chart to grid come last, once the rows are in place.
constexpr long kDrillButtonText = 0x80000012;   // the system's button-text colour

// One visible column: its key in the column map, its width, the text of its heading and its
// alignment (1 left, 4 centre, 7 right). The key need not match the heading: LactNo is shown as
// "LC".
struct DrillHeading {
    const char* column;
    long width;
    const char* heading;
    long alignment;
};

} // namespace

// The code picks the source and the filter. E, S and P list the fertility records of a serve
// period, R and C the in-calf records bookmarked under lngParameter2 in dicReportData1, and other
// codes the conception records of a month, where + and - keep one result. sServesType matters for
// the conception records alone.
void CReports::FormatConceptionDrillDown(const QString& strParameter1, long lngParameter2,
                                         vb::DictionaryPtr& dicReportData, vb::DictionaryPtr& dicReportData1,
                                         const QString& sServesType)
{
    forms::Form* form = frmWorking;
    forms::FlexGrid& grid = *m_msgReport;
    const QString code = strParameter1;
    const bool fertility = code == QLatin1String("E") || code == QLatin1String("S") || code == QLatin1String("P");
    const bool inCalfData = code == QLatin1String("R") || code == QLatin1String("C");
    auto col = [this](const char* name) { return static_cast<long>(vb::CLng(m_dicDef->Item(QString::fromLatin1(name)))); };

    // 1. An empty grid of the map's columns, one clear data row.
    ulvanimals::pf->ResetFlexGridForData(grid, true, false, true);
    // A set, because an animal may have several rows but counts once in the total: three services
    // of one cow give three rows and one animal.
    std::set<long> listed;
    grid.Redraw(false);
    grid.ScrollBars(2);
    grid.Cols(m_dicDef->Count());
    // The one data row made here takes the first animal, so the row writer adds a row from the
    // second animal on. With no match it stays blank and the total reads 0.
    grid.Rows(grid.FixedRows() + 1);
    const long last = grid.Rows() - 1;
    grid.Row(last);
    for (long c = 0; c < grid.Cols(); ++c) {
        // Width 0 hides a column. The heading step widens the ones to show, while the sort
        // partners and LSID stay hidden but filled.
        grid.ColWidth(c, 0);
        grid.TextMatrix(last, c, QString());
        grid.Col(c);
        grid.CellForeColor(kDrillButtonText);
        grid.CellFontUnderline(false);
    }
    // The heading loop writes through the current cell, so the current row has to be the heading
    // row before it starts.
    grid.Row(0);

    // 2. Headings of the columns the code shows.
    std::vector<DrillHeading> shown{{"Name", 2500, "Name", 1}, {"Code", 800, "Code", 1}, {"Breed", 600, "Breed", 1},
                               {"Sex", 400, "Sex", 4}, {"LactNo", 400, "LC", 7}};
    // The fertility list shows the first service and the positive diagnosis side by side; the
    // other lists show one service date and the number of serves.
    if (fertility) {
        shown.push_back({"FirstServeDate", 900, "Srv Date", 4});
        shown.push_back({"PDPlusDate", 900, "PD+ Date", 4});
        shown.push_back({"DaysInMilk", 600, "DiM", 7});
    } else {
        shown.push_back({"ServeDate", 900, "Srv Date", 4});
        shown.push_back({"NoServes", 650, "Serves", 7});
        if (inCalfData) {
            shown.push_back({"CalvedDate", 900, "Calved", 4});
            shown.push_back({"DaysToServe", 900, "Days", 7});
        } else {
            shown.push_back({"PDResult", 400, "PD", 4});
        }
    }
    for (const DrillHeading& h : shown) {
        const long c = col(h.column);
        grid.Col(c);
        grid.ColWidth(c, h.width);
        grid.Text(QString::fromLatin1(h.heading));
        grid.CellAlignment(h.alignment);
    }

    // 3. Sorting: each shown column by its partner.
    const char* const links[] = {"Name", "NameSort", "Code", "CodeSort", "ServeDate", "ServeDateSort",
                                 "CalvedDate", "CalvedDateSort", "DaysToServe", "DaysToServeSort",
                                 "FirstServeDate", "FirstServeDateSort", "PDPlusDate", "PDPlusDateSort",
                                 "DaysInMilk", "DaysInMilkSort"};
    // Column numbers in pairs, a shown column and then the one it sorts by. The partner is needed
    // because the shown text sorts badly: as text, "9" days would come after "10".
    QStringList linkText;
    for (const char* l : links) linkText << QString::number(col(l));
    chSortLinks(linkText.join(QLatin1Char(',')));
    // The fertility list goes without fixed sort columns; its rows below write no SubSort values
    // either.
    if (!fertility) chSetFixedSortColumns(col("Sort"), 2);
    chClearSortColArrow(-1);

    // 4.-6. The records behind the point.
    long row = grid.FixedRows();
    // The total line is built by appending, so text from an earlier report has to go first.
    m_strTotalLine.clear();
    // Returns one detail of an animal. An animal without an entry in dicReportData raises error 9,
    // which ends the drill-down.
    auto detail = [&](long lsid, int k) {
        const vb::Variant* item = dicReportData ? dicReportData->Find(vb::Variant(static_cast<std::int32_t>(lsid))) : nullptr;
        if (!item || !item->IsArray())
            vb::Raise(9, QStringLiteral("CReports.FormatConception"), QStringLiteral("Subscript out of range"));
        const vb::VariantArray& a = item->ArrayRef();
        // The animal's details, numbered 1 to 6 (an array of six, or seven
        // with an unused first element).
        const size_t base = a.size() >= 7 ? 0 : 1;
        // With six elements, detail 1 is at index 0 and detail 6 at index 5; with seven they are
        // at 1 and 6. An index past the end of a shorter array gives an empty Variant, shown as
        // blank text.
        const size_t idx = static_cast<size_t>(k) - base;
        return idx < a.size() ? a.at(idx) : vb::Variant();
    };
    // Writes the columns shared by the three lists from the animal's details, then the cells the
    // caller passes by column key. It works on the row counter outside it, which moves on once the
    // row is complete.
    auto writeRow = [&](long lsid, const std::vector<std::pair<const char*, vb::Variant>>& cells) {
        if (row > grid.FixedRows()) grid.AddItem(QString());
        // The details first, so that a missing animal leaves no half row.
        const vb::Variant name = detail(lsid, 1), nameSort = detail(lsid, 2), code3 = detail(lsid, 3),
                          codeSort = detail(lsid, 4), sex = detail(lsid, 5), breed = detail(lsid, 6);
        listed.insert(lsid);
        grid.TextMatrix(row, col("LSID"), QString::number(lsid));
        grid.TextMatrix(row, col("Name"), vb::NzStr(name));
        grid.TextMatrix(row, col("NameSort"), vb::NzStr(nameSort));
        grid.TextMatrix(row, col("Code"), vb::NzStr(code3));
        grid.TextMatrix(row, col("CodeSort"), vb::NzStr(codeSort));
        grid.TextMatrix(row, col("Sex"), vb::NzStr(sex));
        grid.TextMatrix(row, col("Breed"), vb::NzStr(breed));
        for (const auto& [name2, value] : cells) grid.TextMatrix(row, col(name2), vb::NzStr(value));
        ++row;
    };
    // Takes a date as a date value or as text. Text that can't be read as a date is shown as it
    // stands, and blank text stays blank.
    auto textDate = [](const vb::Variant& v) {
        if (v.IsDateType()) return reportcharts::shortDate(dayNumber(v));
        const QString t = vb::NzStr(v).trimmed();
        if (t.isEmpty()) return QString();
        const vb::Variant d(t);
        return vb::IsDate(d) ? reportcharts::shortDate(dayNumber(vb::Variant(vb::CDate(d)))) : t;
    };

    if (fertility) {
        if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData3)) {
            auto& rs = *m_rsADORptData3;
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                // The points run against the periods: point 1 is period 19 and point 20 is period
                // 0.
                if (vb::CLng(rs.Fields("ServePeriod").Value()) != 20 - lngParameter2) continue;
                if (!vb::NzStr(rs.Fields("RecordType").Value()).contains(QLatin1Char('E'))) continue;
                const long firstServe = dayNumber(rs.Fields("FirstServeDateSort").Value());
                const long pdPlus = dayNumber(rs.Fields("PDPlusDateSort").Value());
                // E keeps the whole period, S just the animals with a first service and P just
                // those with a positive diagnosis date. A day number of 0 or less counts as no
                // date.
                if (code == QLatin1String("S") && firstServe <= 0) continue;
                if (code == QLatin1String("P") && pdPlus <= 0) continue;
                const long lastCalved = dayNumber(rs.Fields("LastCalvedLong").Value());
                const bool dim = firstServe > 0 && lastCalved > 0;
                // The calving day is day 1: calved on day 45000 and served on day 45060 gives 61.
                // If either date is missing, the shown cell is blank and its sort partner 0.
                const long d = firstServe - lastCalved + 1;
                writeRow(vb::CLng(rs.Fields("LSIDNo").Value()),
                         {{"FirstServeDate", textDate(rs.Fields("FirstServeDate").Value())},
                          {"FirstServeDateSort", static_cast<std::int32_t>(firstServe)},
                          {"DaysInMilk", dim ? QString::number(d) : QString()},
                          {"DaysInMilkSort", static_cast<std::int32_t>(dim ? d : 0)},
                          {"PDPlusDate", textDate(rs.Fields("PDPlusDate").Value())},
                          {"PDPlusDateSort", static_cast<std::int32_t>(pdPlus)},
                          {"LactNo", rs.Fields("LactNoAtDate").Value()}});
            }
        }
    } else if (inCalfData) {
        const vb::Variant* item =
            dicReportData1 ? dicReportData1->Find(vb::Variant(static_cast<std::int32_t>(lngParameter2))) : nullptr;
        // A point without an entry in the dictionary lists nothing, and the grid keeps its blank
        // row.
        if (item && item->IsArray() && m_rsADORptData1) {
            // The toggle button's caption tells which half of the animals code R lists. The
            // ampersand that marks the access key is removed before the comparison, so "&Empty"
            // matches too.
            const bool empty = control<forms::CommandButton>(form, QStringLiteral("cmdPMBToggle"))
                                   ->Caption()
                                   .remove(QLatin1Char('&'))
                                   .toUpper() == QLatin1String("EMPTY");
            const vb::VariantArray& pair = item->ArrayRef();
            // Bookmarks and flags are parallel arrays: flag i belongs to bookmark i, so there must
            // be at least as many flags as bookmarks.
            const vb::VariantArray& marks = pair.at(0).ArrayRef();
            const vb::VariantArray& flags = pair.at(1).ArrayRef();
            auto& rs = *m_rsADORptData1;
            for (size_t i = 0; i < marks.size(); ++i) {
                const bool yes = vb::NzStr(flags.at(i)) == QLatin1String("Y");
                // With the caption at EMPTY, R lists the animals flagged Y, otherwise the ones not
                // flagged Y. C ignores the flag and lists both.
                if (code == QLatin1String("R") && (empty ? !yes : yes)) continue;
                // Jumps straight to the record instead of scanning for it. A bookmark is valid
                // only in the recordset it was taken from, or a clone of it.
                rs.setBookmark(marks.at(i));
                const long calved = dayNumber(rs.Fields("CalvedDateLong").Value());
                const long pregnant = dayNumber(rs.Fields("PregnantLong").Value());
                const bool days = pregnant > 0 && calved > 0;
                const long t = pregnant - calved + 1;
                writeRow(vb::CLng(rs.Fields("LSIDNo").Value()),
                         {{"LactNo", rs.Fields("LactNo").Value()},
                          {"CalvedDate", shortDate(calved)},
                          {"CalvedDateSort", static_cast<std::int32_t>(calved)},
                          {"ServeDate", pregnant == 0 ? QString() : shortDate(pregnant)},
                          {"ServeDateSort", static_cast<std::int32_t>(pregnant)},
                          {"DaysToServe", days ? QString::number(t) : QString()},
                          {"DaysToServeSort", static_cast<std::int32_t>(days ? t : 0)},
                          {"NoServes", rs.Fields("NoServes").Value()},
                          {"SubSort1", static_cast<std::int32_t>(calved)},
                          {"SubSort2", rs.Fields("NoServes").Value()}});
            }
        }
    } else if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
        auto& rs = *m_rsADORptData;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            // The months are numbered backwards as well: point 1 is month 24 and point 24 is month
            // 1.
            if (vb::CLng(rs.Fields("EventMonth").Value()) != 25 - lngParameter2) continue;
            if (!vb::NzStr(rs.Fields("RecordType").Value()).contains(QLatin1Char('R'))) continue;
            const bool inCalf = vb::CBool(rs.Fields("InCalf").Value());
            if (code == QLatin1String("+") && !inCalf) continue;
            if (code == QLatin1String("-") && inCalf) continue;
            const long serves = vb::CLng(rs.Fields("NoServes").Value());
            // F keeps first services (serves equal to 1), another non-empty type keeps repeats (2
            // or more), and an empty type keeps both.
            if (sServesType == QLatin1String("F") ? serves != 1 : (!sServesType.isEmpty() && serves <= 1)) continue;
            writeRow(vb::CLng(rs.Fields("LSIDNo").Value()),
                     {{"LactNo", rs.Fields("LactNoAtCalving").Value()},
                      {"ServeDate", textDate(rs.Fields("EventDate").Value())},
                      {"ServeDateSort", rs.Fields("EventDateSort").Value()},
                      {"NoServes", static_cast<std::int32_t>(serves)},
                      {"PDResult", inCalf ? QStringLiteral("+") : QStringLiteral("-")},
                      {"SubSort1", rs.Fields("EventDateSort").Value()},
                      {"SubSort2", static_cast<std::int32_t>(serves)}});
        }
    }

    // 7. The total line, from the first shown column on.
    const long n = static_cast<long>(listed.size());
    const QString total = QStringLiteral("Total of ") + QString::number(n) + QLatin1Char(' ') +
                          ulvanimals::pf->DoPlural(static_cast<std::int32_t>(n), QStringLiteral("Animal"), true);
    // The line has one cell for each grid column, separated by tabs, so hidden leading columns
    // must still give their tab. With five columns and the first two hidden it is two tabs, then
    // the total three times with tabs between. This relies on the widths set with the headings.
    bool seen = false;
    for (long c = 0; c < grid.Cols(); ++c) {
        if (!seen && grid.ColWidth(c) > 0) seen = true;
        if (seen) m_strTotalLine += total;
        if (c < grid.Cols() - 1) m_strTotalLine += QLatin1Char('\t');
    }

    // 8. Aligned, sorted by code, shown.
    ulvanimals::pf->DoCellAlignment(grid);
    // Sorting waits until the rows are written, because the row writer addresses them by number.
    // Drawing is switched on after it, so the unsorted list isn't painted.
    chSortColumn(QString::number(col("Code")));
    grid.Redraw(true);
    chAllowSort(true);
    // While tabs are being simulated the grid is filled but the chart and the grid keep their
    // present visibility.
    if (!m_bTabSimulating) {
        grid.Visible(true);
        control<chart::MSChart>(form, QStringLiteral("graReport"))->Visible(false);
    }
}
