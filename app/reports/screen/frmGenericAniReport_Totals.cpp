// The report screen's total lines: the report object leaves up to three lines
// of text; the screen appends them below the rows of the grid in use, gives
// them their look and marks them in the rows' data so that a sort can take
// them off and put them back.
#include "app/reports/screen/frmGenericAniReport.h"
#include "platform/forms/Colors.h"

#include "app/Globals.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "app/utilities/CodeLists.h"

#include <initializer_list>

namespace {


using xavora::isOneOf;

// A line of spaces alone counts as blank here, whereas the plain isEmpty() tests in AddTotals
// still append a row for it.
bool nonBlank(const QString& s) { return !s.trimmed().isEmpty(); }

// The fertility lists, whose layout appends its own total lines.
bool isTotalsFertilityList(const QString& code)
{
    // AddTotals appends nothing for these codes, yet RemoveTotals takes up to two marked rows off
    // their grid, and FVAR has a branch of its own there.
    return isOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD", "SFDL", "SFNS",
                          "SFFL", "SFET", "FAPD", "FNIC", "FVAR"});
}

// The herd-file detail lists, numbered 1 to n after their stem.
bool isNumberedDetailList(const QString& code)
{
    // The size is checked before the fifth character is read. A character that is no digit gives
    // -1 and fails the range, and so does a number past the stem's last: "FDCS5" is accepted,
    // "FDCS6" is not.
    auto numbered = [&code](const char* stem, int last) {
        if (!code.startsWith(QLatin1String(stem)) || code.size() != 5) return false;
        const int n = code.at(4).digitValue();
        return n >= 1 && n <= last;
    };
    return isOneOf(code, {"FDCD", "FDCL", "FDLC"}) || numbered("FDSE", 8) || numbered("FDSS", 8) ||
           numbered("FDCS", 5) || numbered("FDCN", 5);
}

// The tabbed analyses whose drill-down list has a total of its own.
bool isTabbedAnalysis(const QString& code)
{
    return isOneOf(code, {"CALM", "HPSCC", "HPMA", "MBCS", "HLMOB", "MACON", "FTSH", "FTCO", "FTSU", "MMP", "SVPF",
                          "MOLA", "FTPR"});
}

// The key is compared with the selected tab's key. Most codes build it from their own name, so
// CALM gives "CALMDRILLDOWN"; the exceptions are named one by one, and MBCS and HLMOB share a key.
QString drillDownTab(const QString& code)
{
    if (code == QLatin1String("HPSCC")) return QStringLiteral("SCCDRILLDOWN");
    if (code == QLatin1String("HPMA")) return QStringLiteral("MADRILLDOWN");
    if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) return QStringLiteral("SCOREDETAIL");
    return code + QStringLiteral("DRILLDOWN");
}

// Existence is tested first because the next line dereferences the pointer. A recordset that
// stands at BOF and EOF at once holds no records.
bool totalsHasRecords(const jet::RecordsetPtr& rs)
{
    if (!xavora::DAO_ADO->RSExistsNew(rs)) return false;
    return !(rs->BOF_() && rs->EOF_());
}

// Appends a row to the grid and marks it; the new row's index.
long appendRow(forms::FlexGrid& grid, const QString& text, long marker)
{
    // The new row goes to the end, so its index is the last one. The marker is what RemoveTotals
    // later looks for: 1 for a total (and some blank rows above one), 4 for other blank spacer
    // rows, 8 for the extra lines. Rows carrying 0 count as records.
    grid.AddItem(text);
    const long row = grid.Rows() - 1;
    grid.RowData(row, marker);
    return row;
}

// Formats the cells c1..c2 of a row (clipped to the grid): alignment, and
// optionally the totals' blue and underline.
void formatCells(forms::FlexGrid& grid, long row, long c1, long c2, long alignment, bool totalsLook)
{
    // Without this return the clipping below would turn both ends into column 0, which a grid
    // without columns does not have.
    if (grid.Cols() <= 0) return;
    // Callers may ask for more columns than there are: 0 to 30 on a grid of 12 columns becomes 0
    // to 11, and a negative position becomes 0.
    c1 = std::max(0L, std::min(c1, grid.Cols() - 1));
    c2 = std::max(0L, std::min(c2, grid.Cols() - 1));
    // Some callers look both ends up by column name, so the range may arrive in either order.
    if (c2 < c1) std::swap(c1, c2);
    for (long c = c1; c <= c2; ++c) {
        // The look is set on the current cell, so this loop moves the grid's current row and
        // column. AddTotals saves the row beforehand and restores it at its end for this reason.
        grid.Row(row);
        grid.Col(c);
        grid.CellAlignment(alignment);
        if (totalsLook) {
            grid.CellForeColor(forms::vbBlue);
            grid.CellFontUnderline(true);
        }
    }
}

void totalsRow(forms::FlexGrid& grid, long row, long alignment)
{
    formatCells(grid, row, 0, grid.Cols() - 1, alignment, true);
}

// Called after totalsRow: it replaces the alignment of part of the row and leaves the blue and the
// underline as they are. In the other order totalsRow would overwrite the left alignment.
void alignLeft(forms::FlexGrid& grid, long row, long c1, long c2)
{
    formatCells(grid, row, c1, c2, forms::flexAlignLeftCenter, false);
}

// Reached when no branch names the report code. A new report therefore has to be listed in
// AddTotals and in RemoveTotals, under the grid it uses, even if it has no totals.
void raiseUnknown(int number, const char* procedure)
{
    vb::Raise(number, QStringLiteral("frmGenericAniReport ") + QLatin1String(procedure),
              QStringLiteral("Unknown Report Type"));
}

// Takes the last row off when it carries the marker and is not the only row
// below the fixed rows.
void takeOff(forms::FlexGrid& grid, long marker)
{
    // Only the last row is looked at, so totals come off from the bottom up, and a call that finds
    // another marker there changes nothing. With 2 fixed rows and 3 rows in all, the single row
    // below the headings stays even if it is marked.
    const long last = grid.Rows() - 1;
    if (grid.Rows() - grid.FixedRows() <= 1 || grid.RowData(last) != marker) return;
    grid.RowData(last, 0);
    grid.RemoveItem(last);
}

void forceOff(forms::FlexGrid& grid)
{
    // Unlike takeOff this ignores the marker, so the caller must know exactly how many rows it may
    // remove.
    if (grid.Rows() - grid.FixedRows() <= 1) return;
    grid.RemoveItem(grid.Rows() - 1);
}

// Removes the rows the test picks, from the first row below the fixed rows
// on; the only remaining row stays, whatever it holds.
template <class Pick> void sweep(forms::FlexGrid& grid, Pick pick)
{
    // After a removal the next row slides into position r, so r advances only when a row stays. If
    // rows 2 and 3 are both picked, removing row 2 brings the old row 3 to position 2, where it is
    // tested next. The row count is read afresh on each pass because it shrinks.
    long r = grid.FixedRows();
    while (r < grid.Rows()) {
        if (pick(r) && grid.Rows() - grid.FixedRows() > 1) {
            grid.RemoveItem(r);
        } else {
            ++r;
        }
    }
}

} // namespace

// Picks the grid by m_blnADOMode and the branch by report code, and sometimes by tab. How many
// rows a branch appends, and with which markers, must agree with what RemoveTotals takes off for
// the same code and tab; change the two together.
void frmGenericAniReport::AddTotals()
{
    if (m_blnDontAddTotals) return;
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    // With no tab strip or no selected tab the key is empty. It then matches no named tab, but it
    // passes tests of the form "not this tab", such as the one for BRINK below.
    const QString tab = tabRptView && tabRptView->SelectedItem() ? tabRptView->SelectedItem()->Key() : QString();
    const QString l1 = r.m_strTotalLine, l2 = r.m_strTotalLine2, l3 = r.m_strTotalLine3;

    if (!r.m_blnADOMode) {
        forms::FlexGrid& grid = *msgReport;
        // The codes listed here go on without any check for records. For the others an empty
        // result ends the method before a total is appended.
        if (!isOneOf(code, {"MACON", "HLMOB", "MBCS", "HPMA", "HPSCC", "FTSH", "FTCO", "FTSU", "MMP", "MOLA", "FTPR",
                            "FUEX"})) {
            // On their drill-down tab CALM and SVPF skip the check of the main recordset; on their
            // other tabs it must hold records.
            if (code == QLatin1String("CALM") || code == QLatin1String("SVPF")) {
                if (tab != drillDownTab(code) && !totalsHasRecords(r.m_rsRptData)) return;
            } else if (isOneOf(code, {"HHA", "LCSR", "STM"})) {
                // These three are shown in the plain grid, but their records are looked for in the
                // ADO recordset.
                if (!xavora::DAO_ADO->ADORecordsExistNew(r.m_rsADORptData)) return;
            } else if (!totalsHasRecords(r.m_rsRptData)) {
                return;
            }
        }
        const long keepRow = grid.Row();
        const long lastCol = grid.Cols() - 1;
        if (code == QLatin1String("SMED") || code == QLatin1String("WEIG")) {
            if (nonBlank(l1)) {
                const long row = appendRow(grid, l1, 1);
                totalsRow(grid, row, forms::flexAlignRightCenter);
                // Column 30 is only an upper bound, which formatCells clips to the grid's last
                // column.
                alignLeft(grid, row, 0, code == QLatin1String("SMED") ? 30 : ColOf(QStringLiteral("LSSex")));
            }
        } else if (isOneOf(code, {"COST", "SALE", "MARG"})) {
            if (code == QLatin1String("MARG") ? nonBlank(l1) : !l1.isEmpty()) {
                const long row = appendRow(grid, l1, 1);
                totalsRow(grid, row, forms::flexAlignRightCenter);
                alignLeft(grid, row, 0, 7);
            }
        } else if (code == QLatin1String("PPR")) {
            if (!l1.isEmpty()) totalsRow(grid, appendRow(grid, l1, 1), forms::flexAlignLeftCenter);
            if (!l2.isEmpty()) totalsRow(grid, appendRow(grid, l2, 1), forms::flexAlignLeftCenter);
        } else if ((code == QLatin1String("SSAL") || code == QLatin1String("DCPR")) && tab != QLatin1String("BRINK")) {
            // The first line decides for both: once it has text, the second row is appended too,
            // even if its text is empty. That keeps the pair at the two rows RemoveTotals looks
            // for.
            if (nonBlank(l1)) {
                totalsRow(grid, appendRow(grid, l1, 1), forms::flexAlignRightCenter);
                totalsRow(grid, appendRow(grid, l2, 1), forms::flexAlignRightCenter);
            }
        } else if (code == QLatin1String("HHA") || code == QLatin1String("LCSR")) {
            if (nonBlank(l1)) {
                // The blank row carries the total's marker 1, so that RemoveTotals removes both
                // rows with its two takeOff calls.
                appendRow(grid, QString(), 1);
                const long row = appendRow(grid, QString(), 1);
                // The same text is put in each column from LSIDType on, because a merged row joins
                // neighbouring cells of equal text. "ALL" is written after the loop so that the
                // loop cannot overwrite it.
                for (long c = ColOf(QStringLiteral("LSIDType")); c <= lastCol; ++c) grid.TextMatrix(row, c, l1);
                grid.TextMatrix(row, ColOf(QStringLiteral("LSID")), QStringLiteral("ALL"));
                totalsRow(grid, row, forms::flexAlignLeftCenter);
                grid.MergeRow(row, true);
            }
        } else if (isOneOf(code, {"MMUS", "MCPS", "DOLC", "DOLD", "ISCC", "SCCAL"}) ||
                   (code == QLatin1String("CALM") && tab == QLatin1String("DUEDETAIL"))) {
            if (nonBlank(l1)) {
                const long row = appendRow(grid, l1, 1);
                grid.MergeRow(row, true);
                totalsRow(grid, row, forms::flexAlignLeftCenter);
                grid.TextMatrix(row, ColOf(QStringLiteral("LSID")), QStringLiteral("ALL"));
            }
        } else if (isTabbedAnalysis(code) && tab == drillDownTab(code)) {
            if (nonBlank(l1)) {
                // The spacer gets marker 4 and the total below it marker 1; RemoveTotals asks for
                // them in the reverse order.
                appendRow(grid, QString(), 4);
                const long row = appendRow(grid, l1, 1);
                grid.MergeRow(row, true);
                totalsRow(grid, row, forms::flexAlignLeftCenter);
            }
        } else if (code == QLatin1String("FUEX")) {
            if (!l1.isEmpty()) {
                const long row = appendRow(grid, l1, 1);
                totalsRow(grid, row, forms::flexAlignLeftCenter);
                grid.MergeRow(row, true);
            }
        } else if (isOneOf(code, {"MOVE", "HRDB", "ANIR", "SREL", "SSAL", "DCPR"}) || isTotalsFertilityList(code) ||
                   isNumberedDetailList(code) || isTabbedAnalysis(code)) {
            // Nothing to append: the layout writes these totals itself, or there are none.
        } else {
            raiseUnknown(8001, "AddTotals");
        }
        if (keepRow < grid.Rows()) grid.Row(keepRow);
        return;
    }

    forms::FlexGrid& grid = *flexReport;
    // Without records the method ends here, before the report code is looked at, so an unknown
    // code raises an error only when there are records.
    if (!xavora::DAO_ADO->ADORecordsExistNew(r.m_rsADORptData)) return;
    const long keepRow = grid.Row();
    const long lastCol = grid.Cols() - 1;
    if (isOneOf(code, {"TBMS", "JFTD", "JRBY", "JHSF", "FTVA"})) {
        if (nonBlank(l1)) {
            const long row = appendRow(grid, l1, 1);
            grid.MergeRow(row, true);
            totalsRow(grid, row, forms::flexAlignLeftCenter);
        }
    } else if (isOneOf(code, {"DMPR", "EREC", "DYPR"})) {
        // Both lines must have text, or neither is appended, and the extra lines are then left out
        // as well.
        if (nonBlank(l1) && nonBlank(l2)) {
            for (const QString& line : {l1, l2}) {
                const long row = appendRow(grid, line, 1);
                grid.MergeRow(row, true);
                totalsRow(grid, row, forms::flexAlignRightCenter);
            }
            if (!m_varExtraTotalLines.empty()) {
                // The extra lines stand below the two totals behind a spacer of their own. They
                // get right alignment from LactNo on but not the blue and underlined look.
                appendRow(grid, QString(), 4);
                for (const QString& line : m_varExtraTotalLines) {
                    const long row = appendRow(grid, line, 8);
                    formatCells(grid, row, ColOf(QStringLiteral("LactNo")), lastCol, forms::flexAlignRightCenter,
                                false);
                }
            }
        }
    } else if (code == QLatin1String("MED") || code == QLatin1String("DCON")) {
        if (nonBlank(l1)) {
            const long row = appendRow(grid, l1, 1);
            totalsRow(grid, row, forms::flexAlignRightCenter);
            alignLeft(grid, row, 0, 30);
        }
    } else if (code == QLatin1String("DLLS") || code == QLatin1String("DLHS")) {
        if (!l1.isEmpty()) {
            const long row = appendRow(grid, l1, 1);
            grid.MergeRow(row, true);
            totalsRow(grid, row, forms::flexAlignLeftCenter);
        }
    } else if (code == QLatin1String("CAF")) {
        if (!l1.isEmpty()) {
            appendRow(grid, QString(), 1);
            totalsRow(grid, appendRow(grid, l1, 1), forms::flexAlignRightCenter);
        }
    } else if (code == QLatin1String("LREC")) {
        if (!l1.isEmpty()) {
            // The first line decides for all three, so the report gains four rows, this blank one
            // included, all with marker 1. RemoveTotals counts on up to four.
            appendRow(grid, QString(), 1);
            for (const QString& line : {l1, l2, l3}) {
                const long row = appendRow(grid, line, 1);
                totalsRow(grid, row, forms::flexAlignLeftCenter);
                grid.MergeRow(row, true);
            }
        }
    } else if (code == QLatin1String("FEED")) {
        const long earTag = ColOf(QStringLiteral("LSEarTag")), sex = ColOf(QStringLiteral("LSSex"));
        const long uom = ColOf(QStringLiteral("UoM")), start = ColOf(QStringLiteral("FeedStartDate"));
        if (!l1.isEmpty()) {
            const long row = appendRow(grid, l1, 1);
            totalsRow(grid, row, forms::flexAlignRightCenter);
            const long daysLeft = ColOf(QStringLiteral("FeedDaysLeft"));
            // The cell is read back from the row just appended. IsNumeric is asked first because
            // CDbl fails on text that is no number. The red has to come after totalsRow, which
            // paints the whole row blue.
            const vb::Variant days(grid.TextMatrix(row, daysLeft));
            if (vb::IsNumeric(days) && vb::CDbl(days) != 0) {
                grid.Row(row);
                grid.Col(daysLeft);
                grid.CellForeColor(forms::vbRed);
            }
            alignLeft(grid, row, earTag, sex);
            alignLeft(grid, row, uom, start);
            grid.MergeRow(row, true);
        }
        // Tested apart from the first line, so the report may end with no, one or two total rows.
        if (!l2.isEmpty()) {
            const long row = appendRow(grid, l2, 1);
            totalsRow(grid, row, forms::flexAlignRightCenter);
            alignLeft(grid, row, earTag, sex);
            alignLeft(grid, row, uom, start);
            const long comment = ColOf(QStringLiteral("FeedComment"));
            alignLeft(grid, row, comment, comment);
            grid.MergeRow(row, true);
        }
    } else if (code == QLatin1String("MMCD")) {
        if (nonBlank(l1)) totalsRow(grid, appendRow(grid, l1, 1), forms::flexAlignLeftCenter);
    } else if (code == QLatin1String("EMED")) {
        if (nonBlank(l1)) {
            const long row = appendRow(grid, l1, 1);
            totalsRow(grid, row, forms::flexAlignLeftCenter);
            grid.TextMatrix(row, ColOf(QStringLiteral("LSID")), QStringLiteral("ALL"));
            grid.MergeCells(forms::flexMergeRestrictRows);
            grid.MergeRow(row, true);
        }
    } else if (code == QLatin1String("HLAL")) {
        if (nonBlank(l1)) {
            const long row = appendRow(grid, l1, 1);
            grid.MergeRow(row, true);
            totalsRow(grid, row, forms::flexAlignLeftCenter);
            grid.TextMatrix(row, ColOf(QStringLiteral("LSIDNo")), QStringLiteral("ALL"));
        }
    } else if (isOneOf(code, {"MOVE", "EPRO", "BCMS", "NIHL"})) {
        // No totals (the herd-file reconciliations count their groups in
        // their own rows).
    } else {
        raiseUnknown(8001, "AddTotals");
    }
    if (keepRow < grid.Rows()) grid.Row(keepRow);
}

// Undoes AddTotals by the markers in the row data, without consulting the total lines or the
// recordsets. The report code, the mode and the tab must still be those under which the totals
// were added, since they choose the grid and the number of rows.
void frmGenericAniReport::RemoveTotals()
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    const QString tab = tabRptView && tabRptView->SelectedItem() ? tabRptView->SelectedItem()->Key() : QString();
    // The count is an upper limit: once the last row has another marker, the remaining calls do
    // nothing.
    auto times = [](forms::FlexGrid& grid, long marker, int n) {
        for (int i = 0; i < n; ++i) takeOff(grid, marker);
    };

    if (!r.m_blnADOMode) {
        forms::FlexGrid& grid = *msgReport;
        const bool sheepFlag = m_blnAllStockTypes || m_blnDiaryStockType;
        if (isOneOf(code, {"COST", "SALE", "MARG", "WEIG", "MMUS", "MCPS", "DOLC", "DOLD"}) ||
            (code == QLatin1String("CALM") && tab == QLatin1String("DUEDETAIL")) ||
            (code == QLatin1String("SMED") && !sheepFlag) || code == QLatin1String("FUEX")) {
            // FUEX: its total is taken off like the others, so that a sort
            // never sorts it in among the animals (it is put back after).
            times(grid, 1, 1);
        } else if (isOneOf(code, {"PPR", "HHA", "LCSR", "SSAL", "SMVT"}) ||
                   (code == QLatin1String("DCPR") && tab == QLatin1String("PERF")) ||
                   (isTotalsFertilityList(code) && code != QLatin1String("FVAR"))) {
            times(grid, 1, 2);
        } else if (code == QLatin1String("FVAR")) {
            times(grid, 1, 2);
            const long dueCol = ColOf(QStringLiteral("DueDateSort"));
            // Rows with marker 4 go in any case, those with marker 3 only if their DueDateSort
            // cell reads "EV"; other rows with marker 3 stay.
            sweep(grid, [&grid, dueCol](long row) {
                const long marker = grid.RowData(row);
                return marker == 4 || (marker == 3 && grid.TextMatrix(row, dueCol) == QLatin1String("EV"));
            });
        } else if (code == QLatin1String("MVT")) {
            times(grid, 1, 3);
        } else if (code == QLatin1String("SVPF") && tab == QLatin1String("BULLPRF")) {
            times(grid, 1, 5);
        } else if (isTabbedAnalysis(code) && tab == drillDownTab(code)) {
            // The total is the last row and its spacer stands above it, so marker 1 has to be
            // asked for before marker 4.
            takeOff(grid, 1);
            takeOff(grid, 4);
        } else if (code == QLatin1String("ISCC") || code == QLatin1String("SCCAL")) {
            takeOff(grid, 1);
            // Takes out each row with a non-zero marker wherever it stands, so the rows that are
            // to stay must carry 0.
            sweep(grid, [&grid](long row) { return grid.RowData(row) != 0; });
        } else if (isOneOf(code, {"MMCD", "MOVE", "HRDB", "SPRM", "SLAM", "NOAHH", "SLSW", "SSVP", "SEHS", "SLDT",
                                  "SLDN", "GPM", "SMED"}) ||
                   isNumberedDetailList(code) || isTabbedAnalysis(code) || code == QLatin1String("DCPR")) {
            // Nothing appended by the screen, or nothing on this tab.
        } else {
            raiseUnknown(88001, "RemoveTotals");
        }
        return;
    }

    forms::FlexGrid& grid = *flexReport;
    if (isOneOf(code, {"MED", "DCON", "FTVA", "DLLS", "DLHS", "MMCD", "MMUS", "EMED", "TBMS", "JFTD", "JRBY",
                       "JHSF"})) {
        times(grid, 1, 1);
    } else if (code == QLatin1String("CAF") || code == QLatin1String("FEED")) {
        times(grid, 1, 2);
    } else if (code == QLatin1String("LREC")) {
        times(grid, 1, 4);
    } else if (code == QLatin1String("HLAL")) {
        takeOff(grid, 1);
        sweep(grid, [&grid](long row) { return grid.RowData(row) != 0; });
    } else if (code == QLatin1String("DMPR") || code == QLatin1String("EREC") ||
               (code == QLatin1String("DYPR") && tab == QLatin1String("PERF"))) {
        // One pass more than there are extra lines, for the blank row above them: two lines mean
        // three removals. As forceOff checks no marker, m_varExtraTotalLines must still hold as
        // many lines as when they were appended. Only then are the two totals the last rows, where
        // the next step looks for them.
        if (!m_varExtraTotalLines.empty())
            for (std::size_t i = 0; i <= m_varExtraTotalLines.size(); ++i) forceOff(grid);
        times(grid, 1, 2);
    } else if (isOneOf(code, {"PPR", "STM", "SMED", "SSAL", "SMVT", "MVT", "HRDB", "SPRM", "SLAM", "NOAHH", "SLSW",
                              "SSVP", "SEHS", "SLDT", "SLDN", "SLWT", "MOVE", "NIHL", "BCMS", "SVPF", "DCPR", "DMQ",
                              "FIND", "EPRO", "PPN", "SBN", "MMN", "DYPR"}) ||
               isTotalsFertilityList(code)) {
        // Nothing.
    } else {
        raiseUnknown(88001, "RemoveTotals");
    }
}
