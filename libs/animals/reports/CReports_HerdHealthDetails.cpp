// The event lists of the herd health analysis and the score report: the
// detail grid's layout, the rows behind a clicked chart point with their
// total line, and the treatments given on an event's date under its rows.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_ChartSupport.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QStringList>

#include <cmath>
#include <set>

using reportcharts::control;
using reportcharts::dayNumber;

namespace {

// Detail n (hhani::*) of an animal's entry.
vb::Variant animalDetail(const vb::Variant& entry, int n)
{
    // An entry that isn't an array raises error 13, and an index beyond its end raises error 9. A
    // negative n turns into a huge unsigned number in the cast, so it ends in error 9 as well.
    if (!entry.IsArray()) vb::Raise(13, QStringLiteral("CReports"), QStringLiteral("Type mismatch"));
    const vb::VariantArray& a = entry.ArrayRef();
    if (static_cast<size_t>(n) >= a.size()) vb::Raise(9, QStringLiteral("CReports"), QStringLiteral("Subscript out of range"));
    return a.at(static_cast<size_t>(n));
}

// Tells whether a code selects event rows. "G" counts only when withScores is true:
// FormatHerdHealthDetails passes true to build the list and false to sort it, so a "G" list is
// filled and totalled but gets no initial sort there.
bool isDrillCode(const QString& code, bool withScores)
{
    static const QStringList codes{QStringLiteral("I"), QStringLiteral("TL"), QStringLiteral("PL"),
                                   QStringLiteral("M"), QStringLiteral("B"),  QStringLiteral("Q"),
                                   QStringLiteral("D")};
    return codes.contains(code) || (withScores && code == QLatin1String("G"));
}

} // namespace

// Rebuilds the grid in a fixed order: headings, matching event rows with the total line, sort,
// treatment rows, and last the switch from chart to grid. Column positions come from m_dicDef by
// name, so a name used here must be a key of that map. strParameter1 is the drill code, and the
// meaning of lngParameter2 depends on it: a count or month number for most codes, a row of
// vntRptData for "G".
void CReports::FormatHerdHealthDetails(const QString& strView, bool bFromOrvex, bool bFromXavora, bool bFromPemble,
                                       const QString& sEvent, long lListOrder, QString& strParameter1,
                                       QString& strParameter2, long& lngParameter2, float& sngParameter1,
                                       vb::Variant& vntRptData, long& lngNumberOfSeries, long& lngSeriesMin,
                                       vb::DictionaryPtr& dicReportData, bool& blnDontAddTotals,
                                       const QString& sBreedReplace, bool blnRedrawWas)
{
    forms::FlexGrid& grid = *m_msgReport;
    auto g = ulvanimals::g;
    auto col = [this](const char* name) { return static_cast<long>(vb::CLng(m_dicDef->Item(QString::fromLatin1(name)))); };
    const bool hha = m_strRpt == QLatin1String("HHA");
    const bool lcsr = m_strRpt == QLatin1String("LCSR");
    const bool lameOrMastitis = sEvent == QLatin1String("L") || sEvent == QLatin1String("Z");
    const bool sheep = m_strLSType.left(1) == QLatin1String("S");
    const bool details = strView == QLatin1String("DETAILS");

    // The totals come off before the grid is emptied and go back on as the very last step, once
    // the final rows and widths are in place.
    if (m_helper) m_helper->Helper_RemoveTotals();
    // An empty code in the DETAILS view means the full list. It travels as "D" through the filter
    // and the sort, and is cleared again after them because strParameter1 is a reference the
    // caller gets back.
    if (details && strParameter1.isEmpty()) strParameter1 = QStringLiteral("D");

    // Reset: the map's columns, all hidden, one empty data row.
    grid.Cols(m_dicDef->Count());
    grid.Rows(2);
    // Width 0 hides a column but keeps its text, so the sort keys and ids written later stay
    // readable by the sort and by AddHerdHealthEventRows. A column shows only if a later step
    // gives it a width.
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.ColWidth(c, 0);
        grid.TextMatrix(1, c, QString());
    }
    // CellAlignment acts on the current cell, so the heading row must be current before heading()
    // selects a column and aligns it.
    grid.Row(0);

    // Headings of the shown columns (alignment -1 keeps the heading's own).
    auto heading = [&](const char* name, long width, const QString& text, long alignment = -1) {
        const long c = col(name);
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.TextMatrix(0, c, text);
        if (alignment >= 0) grid.CellAlignment(alignment);
    };
    // The type column keeps its heading but has width 0 in an LCSR report, unless bFromOrvex is
    // set.
    heading("LSIDType", lcsr && !bFromOrvex ? 0 : 400, QStringLiteral("T"));
    const long nameWidth = g->g_lngETagLength > 14 ? 1800 : (lameOrMastitis ? 1600 : 1400);
    heading("XLSName", nameWidth, QStringLiteral("Name"));
    heading("XLSMgtCode", 800, QStringLiteral("Code"));
    heading("Breed", 600, bFromPemble && !sBreedReplace.isEmpty() ? sBreedReplace : QStringLiteral("Breed"));
    heading("Sex", 400, QStringLiteral("Sex"));
    heading("EventDate", 900, QStringLiteral("Date"), 4);
    if (lcsr) heading("Score", 700, QStringLiteral("Score"), 7);
    if (hha) {
        heading("DayOfWeek", 1050, QStringLiteral("Day Of Wk"));
        heading("Operator", 1340, QStringLiteral("Operator"));
        heading("Quarter", lameOrMastitis ? 1200 : 0, QStringLiteral("Quarters"));
        // Severity and lesion share one source field, SeverityLesion. Both columns are filled for
        // "Z" and "L" alike, and the width set here decides which one is seen.
        if (sEvent == QLatin1String("Z")) heading("MastitisSeverity", 450, QStringLiteral("Sev."), 1);
        if (sEvent == QLatin1String("L")) heading("LameLesion", 450, QStringLiteral("Les."), 1);
    }
    heading("LactNo", 400, QStringLiteral("LC"), 7);
    heading("DaysFromLastCalve", sheep ? 1050 : 1000,
            QStringLiteral("Days ") + (sheep ? QStringLiteral("Lambed") : QStringLiteral("Calved")), 7);
    // Exactly one of the two age columns is visible: with g_blnDaysView set, days get 700 and
    // months 0, otherwise the reverse. Both are filled, so the view can change by widths alone.
    heading("AgeInDays", g->g_blnDaysView ? 700 : 0, QStringLiteral("Age (D)"), 7);
    heading("AgeInMonths", g->g_blnDaysView ? 0 : 700, QStringLiteral("Age (M)"), 7);
    if (hha && !bFromXavora)
        heading("Cost", 900, QStringLiteral("Cost (") + g->g_strCurSymbol.trimmed() + QLatin1Char(')'), 7);
    heading("Comment", lameOrMastitis ? 1600 : 1200, QStringLiteral("Comment"));

    if (isDrillCode(strParameter1, true)) {
        // The events the code selects, one row each, with their counts.
        std::set<long> listedAnimals;
        long lngListedRows = 0, lngNewIncidences = 0;
        // Without records the block is skipped: the grid keeps its single empty row and the total
        // line is still built, from zero counts.
        if (ulvanimals::DAO_ADO->ADORecordsExistNew(m_rsADORptData)) {
            auto& rs = *m_rsADORptData;
            const QString code = strParameter1;
            // For "G", lngParameter2 is the row of the chart data whose column 1 holds the clicked
            // date. It becomes a day number so it can be compared with EventDateSort. Other codes
            // never read scoreDay.
            const long scoreDay =
                code == QLatin1String("G")
                    ? dayNumber(vb::Variant(
                          vb::CDate(reportcharts::cellOf(vntRptData, static_cast<int>(lngParameter2), 1))))
                    : 0;
            // Highest band of the chart: with a lowest band of 1 and 5 series, top is 1 + 5 - 1 =
            // 5.
            const long top = lngSeriesMin + lngNumberOfSeries - 1;
            // Decides whether the current record belongs to the clicked point. Each code compares
            // its own field with lngParameter2, except "Q", which compares text with
            // strParameter2, and "G", which goes on to the date and score tests at the end.
            auto selected = [&]() -> bool {
                auto field = [&](const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
                if (code == QLatin1String("D")) return true;
                if (code == QLatin1String("I")) return vb::CLng(field("Incidences")) == lngParameter2;
                if (code == QLatin1String("TL")) return vb::CLng(field("ThisLactMonth")) == lngParameter2;
                if (code == QLatin1String("PL")) return vb::CLng(field("LastLactMonth")) == lngParameter2;
                if (code == QLatin1String("M")) return vb::CLng(field("EventMonth")) == lngParameter2;
                if (code == QLatin1String("B")) return vb::CLng(field("BirthMonth")) == lngParameter2;
                if (code == QLatin1String("Q")) {
                    // The list order tells whether the clicked label was a quarter (1 or 3) or a
                    // season (2 or 4). Any other order selects nothing.
                    if (lListOrder == 1 || lListOrder == 3) return vb::NzStr(field("Quarter")) == strParameter2;
                    if (lListOrder == 2 || lListOrder == 4) return vb::NzStr(field("Season")) == strParameter2;
                    return false;
                }
                // "G": the chosen date, and the band's scores.
                if (vb::CLng(field("EventDateSort")) != scoreDay) return false;
                // A band of exactly -1 stands for the whole date, so the score isn't looked at.
                if (sngParameter1 == -1.0f) return true;
                const double score = vb::NzDbl(field("Score"));
                // For event "Q" with five series, scores go to the nearest half: 2.3 doubles to
                // 4.6, rounds to 5 and gives 2.5. Exact ties go to the even number under the
                // default rounding mode, so 2.25 gives 2.0. All other scores lose their fraction:
                // 3.9 becomes 3.
                const double rounded = sEvent == QLatin1String("Q") && lngNumberOfSeries == 5
                                           ? std::nearbyint(score * 2.0) / 2.0
                                           : std::trunc(score);
                // The outer bands are open-ended. With bands 1 to 5, a click on 1 also takes
                // scores rounded below 1, and a click on 5 takes those above 5; a band between
                // them needs an exact match.
                if (sngParameter1 <= lngSeriesMin) return rounded <= sngParameter1;
                if (sngParameter1 >= top) return rounded >= sngParameter1;
                return rounded == static_cast<double>(sngParameter1);
            };

            long lngGridRow = grid.FixedRows();
            grid.Rows(grid.FixedRows() + 1);
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                if (!selected()) continue;
                const vb::Variant animal = rs.Fields(QStringLiteral("LSIDNo")).Value();
                const long lsid = vb::CLng(animal);
                // Each selected event needs its animal in dicReportData, keyed by a 32-bit
                // integer. A missing dictionary or animal raises error 5 and ends the listing
                // instead of leaving a row half filled.
                if (!dicReportData || !dicReportData->Exists(vb::Variant(static_cast<std::int32_t>(lsid))))
                    vb::Raise(5, QStringLiteral("CReports"), QStringLiteral("Invalid procedure call or argument"));
                const vb::Variant entry = dicReportData->Item(vb::Variant(static_cast<std::int32_t>(lsid)));
                // The set counts an animal once however many events it has, while lngListedRows
                // counts the events themselves.
                listedAnimals.insert(lsid);
                ++lngListedRows;
                if (vb::CBool(rs.Fields(QStringLiteral("NewIncidence")).Value())) ++lngNewIncidences;
                // The first match fills the data row that is already there; a row is added only
                // from the second match on. This avoids a blank row above the list, and one empty
                // row remains if nothing matches.
                if (lngGridRow > grid.FixedRows()) grid.AddItem(QString());
                auto put = [&](const char* name, const QString& text) { grid.TextMatrix(lngGridRow, col(name), text); };
                auto copy = [&](const char* name, const char* field) {
                    put(name, vb::NzStr(rs.Fields(QString::fromLatin1(field)).Value()));
                };
                put("LSIDNo", vb::NzStr(animal));
                put("LSIDType", vb::NzStr(animalDetail(entry, hhani::LSIDType)));
                put("XLSName", vb::NzStr(animalDetail(entry, hhani::XLSName)));
                put("XLSNameSort", vb::NzStr(animalDetail(entry, hhani::XLSNameSort)));
                put("XLSMgtCode", vb::NzStr(animalDetail(entry, hhani::XLSMgtCode)));
                put("XLSMgtCodeSort", vb::NzStr(animalDetail(entry, hhani::XLSMgtCodeSort)));
                put("Breed", vb::NzStr(animalDetail(entry, hhani::Breed)));
                put("Sex", vb::NzStr(animalDetail(entry, hhani::Sex)));
                put("LSDOB", vb::NzStr(animalDetail(entry, hhani::LSDOB)));
                put("LSDOBSort", vb::NzStr(animalDetail(entry, hhani::LSDOBSort)));
                // Text in dd/mm/yy doesn't sort by time: "02/01/24" would come before "15/12/23".
                // The hidden EventDateSort column, copied below, gives the true order.
                put("EventDate", vb::Format(rs.Fields(QStringLiteral("EventDate")).Value(), QStringLiteral("dd/mm/yy")));
                for (const char* same : {"EventDateSort", "Score", "DayOfWeek", "DayOfWeekSort", "Operator",
                                         "QuarterText", "LactNo", "LCDate", "Cost", "CostSort", "Comment",
                                         "LastCalved", "PrevCalved", "UseID", "UseDSID", "UseDSLoc"})
                    copy(same, same);
                copy("Quarter", "Quarters");
                put("MastitisSeverity", sEvent == QLatin1String("Z") || sEvent == QLatin1String("L")
                                            ? vb::NzStr(rs.Fields(QStringLiteral("SeverityLesion")).Value())
                                            : QString());
                put("LameLesion", sEvent == QLatin1String("Z") || sEvent == QLatin1String("L")
                                      ? vb::NzStr(rs.Fields(QStringLiteral("SeverityLesion")).Value())
                                      : QString());
                copy("DaysFromLastCalve", "DaysCalved");
                copy("DaysFromLastCalveSort", "DaysCalvedSort");
                copy("AgeInDays", "AgeDays");
                copy("AgeInMonths", "AgeMonths");
                put("SpecialString", QString());
                put("Sort", QString());
                // The sub-sort keys are the animal's name key, then the event's day.
                put("SubSort1", vb::NzStr(animalDetail(entry, hhani::XLSNameSort)));
                copy("SubSort2", "EventDateSort");
                ++lngGridRow;
            }
        }
        // The total line, with zeros too.
        auto& pf = *ulvanimals::pf;
        // For HHA the line gives distinct animals, new incidences and rows. Three events of two
        // animals, one of them flagged NewIncidence, give the numbers 2, 1 and 3. LCSR shows just
        // the first two, and other reports leave m_strTotalLine as it was.
        const auto n = static_cast<std::int32_t>(listedAnimals.size());
        const auto x = static_cast<std::int32_t>(lngNewIncidences);
        const auto rows = static_cast<std::int32_t>(lngListedRows);
        if (hha)
            m_strTotalLine = QStringLiteral("Total of %1 %2 with %3 %4 (%5 %6)")
                                 .arg(n).arg(pf.DoPlural(n, QStringLiteral("animal"), true))
                                 .arg(x).arg(pf.DoPlural(x, QStringLiteral("incidence"), true))
                                 .arg(rows).arg(pf.DoPlural(rows, QStringLiteral("occurance"), true));
        else if (lcsr)
            m_strTotalLine = QStringLiteral("Total of %1 %2 with %3 %4")
                                 .arg(n).arg(pf.DoPlural(n, QStringLiteral("Animal"), true))
                                 .arg(x).arg(pf.DoPlural(x, QStringLiteral("Score"), true));
    }

    // Sorting: each shown date, age, cost and name column by its hidden key.
    chSortLinks(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14")
                    .arg(col("XLSName")).arg(col("XLSNameSort")).arg(col("XLSMgtCode")).arg(col("XLSMgtCodeSort"))
                    .arg(col("EventDate")).arg(col("EventDateSort")).arg(col("AgeInMonths")).arg(col("AgeInDays"))
                    .arg(col("Cost")).arg(col("CostSort")).arg(col("DaysFromLastCalve"))
                    .arg(col("DaysFromLastCalveSort")).arg(col("DayOfWeek")).arg(col("DayOfWeekSort")));
    chSetFixedSortColumns(col("Sort"), 2);
    ulvanimals::pf->DoCellAlignment(grid);
    ulvanimals::pf->DoCellAlignment(grid, col("XLSName"), col("XLSName"), -1, -1, 7);

    if (isDrillCode(strParameter1, false)) {
        // The flag is a reference shared with the caller and is true only while the initial sort
        // runs.
        blnDontAddTotals = true;
        chClearSortColArrow(0);
        CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvmsgReport"));
        // A stored sort order is restored only for the full list. Without one the full list sorts
        // by event date, and a list drilled from the chart sorts by management code.
        if (details && strParameter1 == QLatin1String("D") && !wrapper.StoredSortColumn().isEmpty()) {
            wrapper.SetToStoredState(false, false);
        } else {
            chSortColumn(QString::number(col(details && strParameter1 == QLatin1String("D") ? "EventDate" : "XLSMgtCode")));
        }
        blnDontAddTotals = false;
    }
    // This has to wait until the sort above has tested for "D".
    if (details && strParameter1 == QLatin1String("D")) strParameter1.clear();

    // Passing true leaves Redraw alone, since this method restores the caller's state itself
    // further down.
    FormatHerdHealthAnalysis2(true);
    const bool treatments =
        hha && vb::CLng(control<forms::CheckBox>(frmWorking, QStringLiteral("chkEvent1"))->Value()) == 1;
    // Treatments go in after the sort because they are placed by walking neighbouring rows.
    // Inserted earlier, they would be sorted along with the events and lose their place beneath
    // them.
    if (hha && grid.Rows() > grid.FixedRows() && treatments) AddHerdHealthEventRows(sEvent);
    if (bFromPemble) {
        if (hha) {
            grid.ColWidth(col("LSIDType"), 0);
            grid.ColWidth(col("Operator"), 0);
            grid.ColWidth(col("Cost"), 0);
            grid.ColWidth(col("XLSName"), 1800);
            ulvanimals::pf->CalcFinalColWidth(grid, static_cast<std::int32_t>(col("Comment")));
            grid.ScrollBars(2);
        } else if (lcsr) {
            grid.ColWidth(col("Comment"), 2500);
        }
    }
    grid.Redraw(blnRedrawWas);
    // With treatment rows in the grid, sorting is switched off, as a new order could part them
    // from their events.
    if (hha) chAllowSort(!treatments);
    else if (lcsr) chAllowSort(true);
    // While tabs are being simulated the chart stays in view and is only enabled; otherwise the
    // grid takes its place.
    if (m_bTabSimulating) {
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Enabled(true);
    } else {
        grid.Visible(true);
        control<chart::MSChart>(frmWorking, QStringLiteral("graReport"))->Visible(false);
    }
    if (m_helper) m_helper->Helper_AddTotals();
}

// Switches the age columns between days and months by width. With blnLoadRpt true the caller
// controls drawing; with false the method suspends drawing itself and always leaves it on
// afterwards.
void CReports::FormatHerdHealthAnalysis2(bool blnLoadRpt)
{
    forms::FlexGrid& grid = *m_msgReport;
    const bool days = ulvanimals::g->g_blnDaysView;
    if (!blnLoadRpt) grid.Redraw(false);
    grid.ColWidth(vb::CLng(m_dicDef->Item(QStringLiteral("AgeInDays"))), days ? 700 : 0);
    grid.ColWidth(vb::CLng(m_dicDef->Item(QStringLiteral("AgeInMonths"))), days ? 0 : 700);
    if (!blnLoadRpt) grid.Redraw(true);
}

// Walks the rows and, where the animal or day changes, inserts the treatments of the group just
// ended. Rows of one animal and day must be adjacent: if the pair turns up again further down, its
// treatments are inserted again there. Zero in a or d means no group is open yet.
void CReports::AddHerdHealthEventRows(const QString& sEvent)
{
    forms::FlexGrid& grid = *m_msgReport;
    const long colAnimal = vb::CLng(m_dicDef->Item(QStringLiteral("LSIDNo")));
    const long colDay = vb::CLng(m_dicDef->Item(QStringLiteral("EventDateSort")));
    long a = 0, d = 0;
    // InsertHerdHealthTreatments moves r by reference. If the change is found at row 3 and two
    // treatments go in, they take rows 3 and 4 and r becomes 5, which is the same event row again.
    // The row count is read afresh on each pass, so the grown grid is walked to its end.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const QString animal = grid.TextMatrix(r, colAnimal);
        // Skips rows without an animal number, such as the empty row left when no event matched.
        if (!vb::IsNumeric(vb::Variant(animal))) continue;
        if (vb::CLng(vb::Variant(animal)) != a) {
            if (a != 0 && d != 0) InsertHerdHealthTreatments(a, d, r, sEvent);
            a = vb::CLng(vb::Variant(animal));
            // Clearing the day stops the check below from inserting treatments for the new animal
            // under the old animal's day.
            d = 0;
        }
        const long day = vb::CLng(vb::Variant(grid.TextMatrix(r, colDay)));
        if (day != d) {
            if (d != 0) InsertHerdHealthTreatments(a, d, r, sEvent);
            d = day;
        }
    }
    // No change of row follows the last group, so it is closed here, with its treatments appended
    // after the final row.
    if (a != 0 && d != 0) {
        long end = grid.Rows();
        InsertHerdHealthTreatments(a, d, end, sEvent);
    }
}

// Inserts the treatments of animal lngAnimal on day lngDay at lngRow, which
// moves on past them.
void CReports::InsertHerdHealthTreatments(long lngAnimal, long lngDay, long& lngRow, const QString& sEvent)
{
    // The treatments recordset must be open before this call; without it error 91 is raised.
    if (!m_rsRptData2) vb::Raise(91, QStringLiteral("CReports"), QStringLiteral("Object variable or With block variable not set"));
    forms::FlexGrid& grid = *m_msgReport;
    auto col = [this](const char* name) { return static_cast<long>(vb::CLng(m_dicDef->Item(QString::fromLatin1(name)))); };
    auto& rs = *m_rsRptData2;
    const bool lameOrMastitis = sEvent == QLatin1String("L") || sEvent == QLatin1String("Z");
    // The date is compared as a whole day number, the form in which the caller read it from
    // EventDateSort.
    const QString criteria = QStringLiteral("LSIDNo = %1 AND clng(EventDate) = %2").arg(lngAnimal).arg(lngDay);
    for (rs.FindFirst(criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
        auto field = [&](const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
        QStringList cells;
        for (long c = 0; c < grid.Cols(); ++c) cells << QString();
        // The description is repeated across the columns from Breed to EventDate so that MergeRow
        // below can show the equal neighbouring cells as one wide cell.
        for (long c = col("Breed"); c <= col("EventDate"); ++c) cells[c] = vb::NzStr(field("DSDesc"));
        const long useDays = vb::CLng(vb::NzDbl(field("UseDays")));
        // Only a treatment of more than one day gets an extended date, placed in the day-of-week
        // column; otherwise that cell stays blank.
        if (useDays > 1) {
            std::int32_t extendType = 0;
            cells[col("DayOfWeek")] = ulvanimals::pf->CreateExtendedDate(
                vb::CDate(field("EventDate")), static_cast<std::int32_t>(useDays), extendType);
        }
        cells[col("Operator")] = vb::NzStr(field("Operator"));
        const QString quantity = vb::NzStr(field("Qty")) + QLatin1Char(' ') + vb::NzStr(field("UOM"));
        // The quantity goes where it can be seen: the Quarter column has a width only for "L" and
        // "Z", so other events use the days column.
        cells[col(lameOrMastitis ? "Quarter" : "DaysFromLastCalve")] = quantity;
        cells[col("Cost")] = vb::Format(field("Cost"), ulvanimals::g->strCurFormat);
        cells[col("Comment")] = vb::NzStr(field("Comment"));
        // AddItem splits the text at tabs into columns, which is why cells holds one entry per
        // grid column, blanks included. Inserting at lngRow pushes the rows from there on down by
        // one.
        grid.AddItem(cells.join(QLatin1Char('\t')), lngRow);
        grid.MergeRow(lngRow, true);
        grid.RowData(lngRow, 8);
        // The cost cell must be made current before its alignment can be set.
        grid.Row(lngRow);
        grid.Col(col("Cost"));
        grid.CellAlignment(7);
        // Moving on keeps the treatments in the order they were found and leaves lngRow on the row
        // that was pushed down.
        ++lngRow;
    }
}
