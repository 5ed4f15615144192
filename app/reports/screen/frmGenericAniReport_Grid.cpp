// The report screen's grids after a report is laid out: sorting with the
// totals kept last, opening the animal of a row, the report-group menu on a
// right click, and the finish of a run (size, merging, stored position, the
// no-data row, the busy display cleared).
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/Globals.h"
#include "app/animals/frmAniRecordEntry.h"
#include "app/main/ReportGroups.h"
#include "app/main/frmReminderDetailEntry.h"
#include "app/main/frmScheduleEntry.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvGrid.h"
#include "app/ui/ulvHGrid.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "app/utilities/CodeLists.h"

#include <QApplication>
#include <QCoreApplication>

#include <initializer_list>
#include <memory>

namespace {

using xavora::isOneOf;

// These codes share one treatment in three handlers: both SortChange handlers rebuild their groups
// through FormatFertilityGrid2, and a double click opens the record of the row's animal. FTVA,
// FTSU, FTCO and FTPR are not in the list and have branches of their own.
bool isFertilityList(const QString& code)
{
    return isOneOf(code, {"FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "SFPD", "SFDL", "SFNS",
                          "SFFL", "SFET", "FAPD", "FNIC", "FVAR"});
}

bool isNumeric(const QString& s) { return vb::IsNumeric(vb::Variant(s)); }

// The animal number of a cell: a number above 0.
bool positiveNumber(const QString& s, long& n)
{
    // The numeric test comes first because CDbl raises an error on text that is no number. n is
    // written only on success, so a caller must test the result before using it.
    if (!isNumeric(s)) return false;
    const double v = vb::CDbl(vb::Variant(s));
    if (v <= 0) return false;
    // A fraction is cut, not rounded: "12.7" gives 12.
    n = long(v);
    return true;
}

bool daoHasRecords(const jet::RecordsetPtr& rs)
{
    // An empty recordset stands at BOF and EOF at once, while one that has merely been read to its
    // end shows EOF alone and still counts as having records.
    if (!xavora::DAO_ADO->RSExistsNew(rs)) return false;
    return !(rs->BOF_() && rs->EOF_());
}

// Leaves the grid with one row below its fixed rows reading the message
// across its whole width; foreColour >= 0 also colours the first cell.
void writeMessageRow(forms::FlexGrid& grid, const QString& message, long foreColour)
{
    // The added row guarantees that a row exists below the fixed ones, even in an empty grid. If
    // rows are left from before, the first of them takes the message instead.
    grid.AddItem(QString());
    const long row = grid.FixedRows();
    // A FlexGrid merges neighbouring cells only where their text is equal, so each column gets the
    // same message.
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(row, c, message);
    if (grid.Cols() > 0) {
        // CellAlignment and CellForeColor act on the current cell, so the row and column have to
        // be set first.
        grid.Row(row);
        grid.Col(0);
        grid.CellAlignment(forms::flexAlignLeftCenter);
        if (foreColour >= 0) grid.CellForeColor(foreColour);
    }
    grid.RowData(row, 0);
    grid.MergeRow(row, true);
    // Cuts whatever lies below the message. With 1 fixed row and 3 old rows, AddItem makes 5 rows,
    // row 1 is overwritten and the grid ends with 2.
    grid.Rows(grid.FixedRows() + 1);
}

// The hourglass for the scope's life.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // supplies it on early returns too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Drawing of the form frozen for the scope's life, released on every path.
class FrozenWindow {
public:
    explicit FrozenWindow(QWidget* w) { API_Calls::SetLockedWindow(API_Calls::WindowHandle(w)); }
    ~FrozenWindow() { API_Calls::SetLockedWindow(0); }
};

} // namespace

// ---- Sorting ------------------------------------------------------------------------------

void frmGenericAniReport::ulvmsgReport_SortChanging() { RemoveTotals(); }

// Runs before the sort, so that total lines are not sorted in among the data rows.
// ulvflexReport_SortChange is its counterpart after the sort, and both have to treat a report code
// alike.
void frmGenericAniReport::ulvflexReport_SortChanging()
{
    // The movement book's total lines stay below its lines, whatever the order.
    if (m_Reports->m_strRpt == QLatin1String("STM")) {
        // Returns before RemoveTotals because the movement book has its own pair of steps: this
        // one before the sort and MovementBookSorted after it.
        MovementBookSortChanging();
        return;
    }
    RemoveTotals();
}

// Runs after the sort and restores what depends on row order. A report falls into one of three
// kinds: nothing to restore, a total line put back by AddTotals, or groups and running figures
// worked out again by a Format call. The code decides, and for some reports the selected tab as
// well.
void frmGenericAniReport::ulvmsgReport_SortChange(long& lngSortCol, bool&)
{
    WaitCursor wait;
    FrozenWindow frozen(this);
    const QString code = m_Reports->m_strRpt;
    // Without a tab strip or a selected tab the key is empty. The drill-down tests below then
    // fail, while DCPR, which only excludes BRINK, still gets its totals.
    const QString tab = tabRptView && tabRptView->SelectedItem() ? tabRptView->SelectedItem()->Key() : QString();
    if (isOneOf(code, {"MED", "DCON", "MOVE", "HRDB", "ANIR", "SREL", "PPR", "NOAHH", "MMCD", "GPM", "FEED", "FDCD",
                       "FDCL", "FDLC"}) ||
        code.startsWith(QLatin1String("FDSE")) || code.startsWith(QLatin1String("FDSS")) ||
        code.startsWith(QLatin1String("FDCS")) || code.startsWith(QLatin1String("FDCN"))) {
        // Nothing to put back.
    } else if (isOneOf(code, {"COST", "SALE", "MARG", "WEIG", "SSAL", "HHA", "LCSR", "STM", "MMUS", "MCPS", "DOLD",
                              "DOLC", "FUEX"})) {
        // FUEX: its total was taken off before the sort and goes back last.
        AddTotals();
    } else if (isFertilityList(code)) {
        // Only the value 1 counts as ticked; any other state of the box passes false.
        m_Reports->FormatFertilityGrid2(chkUseDate->Value() == 1, chkUseDate1->Value() == 1,
                                        chkUseDate2->Value() == 1);
        // This second pass needs the rows as FormatFertilityGrid2 left them. The flexReport
        // handler runs only the first pass.
        m_Reports->FormatFertilityGrid3(txtEvent1->Text());
    } else if (code == QLatin1String("ISCC")) {
        // The count bands again for the new order; the layout puts the total back.
        m_Reports->FormatISCCReport2(lngSortCol);
    } else if (code == QLatin1String("SCCAL")) {
        // The status groups again for the new order; the layout puts the total back.
        m_Reports->FormatUdderHealthActionListReport2(lngSortCol);
    } else if (code == QLatin1String("SMVT")) {
        // The running total in the new order and the summary lines last.
        m_Reports->FormatSDMovements2(m_lngSheepOpeningNumbers, static_cast<std::int32_t>(lngSortCol));
    } else if (code == QLatin1String("SMED")) {
        // The recorded sheep's list: its view for the new sort column, then
        // its total line (the flock's events have none).
        ReshowHealthReport(lngSortCol);
        AddTotals();
    } else if (code == QLatin1String("DCPR")) {
        if (tab != QLatin1String("BRINK")) AddTotals();
    } else if (code == QLatin1String("CALM")) {
        if (tab == QLatin1String("DUEDETAIL") || tab == QLatin1String("CALMDRILLDOWN")) AddTotals();
    } else if (code == QLatin1String("HPSCC")) {
        if (tab == QLatin1String("SCCDRILLDOWN")) AddTotals();
    } else if (code == QLatin1String("HPMA")) {
        if (tab == QLatin1String("MADRILLDOWN")) AddTotals();
    } else if (code == QLatin1String("HLMOB") || code == QLatin1String("MBCS")) {
        if (tab == QLatin1String("SCOREDETAIL")) AddTotals();
    } else if (isOneOf(code, {"MMP", "FTSU", "FTCO", "FTSH", "MACON", "MOLA", "FTPR"})) {
        // The tab key is built from the code: MMP gets its totals back on "MMPDRILLDOWN" and on no
        // other tab.
        if (tab == code + QStringLiteral("DRILLDOWN")) AddTotals();
    } else {
        // A code that no branch knows ends in an error rather than a grid without its totals, so a
        // new report that can be sorted in this grid needs a place in one of the branches above.
        vb::Raise(88001, QStringLiteral("frmGenericAniReport SortChange"), QStringLiteral("Unknown Report Type"));
    }
}

// Does the same work as the msgReport handler, but the two lists differ and cannot be merged as
// they stand: MMCD gets totals here and none there, while FUEX gets them there and none here.
void frmGenericAniReport::ulvflexReport_SortChange(long& lngSortCol, bool& blnAscending)
{
    // Created before the STM branch, so the movement book is also redrawn with the window frozen.
    FrozenWindow frozen(this);
    const QString code = m_Reports->m_strRpt;
    // The movement book's running numbers show only in date order.
    if (code == QLatin1String("STM")) {
        MovementBookSorted(lngSortCol, blnAscending);
        return;
    }
    const QString tab = tabRptView && tabRptView->SelectedItem() ? tabRptView->SelectedItem()->Key() : QString();
    if (isOneOf(code, {"MOVE", "HRDB", "BCMS", "NIHL", "ANIR", "SREL", "PPR", "FUEX", "NOAHH", "SLSW", "SSVP",
                       "SLDT", "SLDN", "SEHS", "FIND", "EPRO", "PPN", "SBN", "MMN", "STM"})) {
        // Nothing to put back.
    } else if (isOneOf(code, {"DYPR", "DMPR", "MMCD", "MMUS", "LREC", "COST", "SALE", "MARG", "WEIG", "SSAL", "CAF",
                              "EMED", "EREC", "TBMS", "JFTD", "JRBY", "JHSF"})) {
        AddTotals();
    } else if (code == QLatin1String("FTVA")) {
        // The sex groups again for the new order, then its total last.
        m_Reports->FormatVetsActionList3(lngSortCol);
        // The total goes on after the regrouping, so that it ends up below the last group.
        AddTotals();
    } else if (isFertilityList(code)) {
        m_Reports->FormatFertilityGrid2(chkUseDate->Value() == 1, chkUseDate1->Value() == 1,
                                        chkUseDate2->Value() == 1);
    } else if (code == QLatin1String("DCPR")) {
        if (tab != QLatin1String("BRINK")) AddTotals();
    } else if (code == QLatin1String("DLLS") || code == QLatin1String("DLHS")) {
        // The lactation summaries: the columns' alignments over the rows in
        // their new order, then the total line taken off for the sort.
        m_Reports->FormatLastLactationSummary2();
        AddTotals();
    } else if (code == QLatin1String("HLAL")) {
        // The status groups again for the new order; the layout puts the total back.
        m_Reports->FormatLamenessActionList2(lngSortCol);
    } else if (code == QLatin1String("MED") || code == QLatin1String("FEED")) {
        // The grouped or plain view for the new sort column, then the total
        // lines taken off for the sort.
        ReshowHealthReport(lngSortCol);
        // MED and FEED get totals only in this grid; in msgReport the same codes have nothing put
        // back.
        AddTotals();
    } else {
        vb::Raise(88001, QStringLiteral("frmGenericAniReport SortChange"), QStringLiteral("Unknown Report Type"));
    }
}

// Recolours a whole row, fixed columns included, one cell at a time, because CellForeColor reaches
// only the current cell. The current cell is left in the last column of that row.
void frmGenericAniReport::ulvflexReport_TagCell(long lngRow)
{
    if (!isOneOf(m_Reports->m_strRpt, {"LREC", "BCMS", "NIHL"})) return;
    forms::FlexGrid& grid = *flexReport;
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.Row(lngRow);
        grid.Col(c);
        grid.CellForeColor(0x80000011L);
    }
}

// Undoes ulvflexReport_TagCell by setting colour 0. The report codes have to match the ones there,
// or a tagged row would keep its colour.
void frmGenericAniReport::ulvflexReport_UnTagCell(long lngRow)
{
    if (!isOneOf(m_Reports->m_strRpt, {"LREC", "BCMS", "NIHL"})) return;
    forms::FlexGrid& grid = *flexReport;
    for (long c = 0; c < grid.Cols(); ++c) {
        grid.Row(lngRow);
        grid.Col(c);
        grid.CellForeColor(0);
    }
}

// ---- Drill-down and row actions -------------------------------------------------------------

frmGenericAniReport::AnimalRecordOpenerFn& frmGenericAniReport::AnimalRecordOpener()
{
    // One opener serves all instances of the form. It is returned by reference so that a caller
    // can assign it; while it is empty, openAnimalRecord shows the normal record form.
    static AnimalRecordOpenerFn opener;
    return opener;
}

namespace {

// Loads the animal record for the animal and shows it modally over the screen.
void openAnimalRecord(frmGenericAniReport& form, long lngLSIDNo, const QString& strTab, const QString& strFlag,
                      const vb::Variant& dtmGridDate, const std::function<void()>& beforeShow = {})
{
    // An opener that has been set replaces the record form entirely: beforeShow still runs first,
    // but there is no hourglass and no error message.
    if (frmGenericAniReport::AnimalRecordOpener()) {
        if (beforeShow) beforeShow();
        frmGenericAniReport::AnimalRecordOpener()(form, lngLSIDNo, strTab, strFlag, dtmGridDate);
        return;
    }
    // Held by pointer so that the callback can end the hourglass as soon as loading is over. A
    // plain local would keep it until frmAniRecordShow returns. The callback captures this
    // function's locals by reference, so it may run only during that call.
    auto wait = std::make_unique<WaitCursor>();
    frmAniRecordShow({lngLSIDNo, &form, strTab, strFlag, dtmGridDate, [&](const vb::Error* e) {
                          if (e) forms::MsgBox(e->Description(), forms::vbExclamation, xavora::g->g_strProgName);
                          wait.reset();
                          // Runs only after a successful load; on an error the user sees the
                          // message and the caller's step is skipped.
                          if (!e && beforeShow) beforeShow();
                      }});
}

} // namespace

// Also reached from the Enter key. The branches go from special to general, each handled report
// returns from its own branch, and whatever is left over beeps.
void frmGenericAniReport::msgReport_DblClick()
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *msgReport;
    const QString code = m_Reports->m_strRpt;
    const QString tab = tabRptView && tabRptView->SelectedItem() ? tabRptView->SelectedItem()->Key() : QString();
    const long row = grid.Row();
    auto cell = [&](const char* key) { return grid.TextMatrix(row, ColOf(QLatin1String(key))); };
    long n = 0;

    // Opens the record of the row's "LSID" animal.
    auto openRowRecord = [&]() {
        long id = 0;
        if (!positiveNumber(cell("LSID"), id)) {
            forms::Beep();
            return;
        }
        // Stays an empty Variant except for the MMP drill-down, which passes a date on to the
        // record.
        vb::Variant gridDate;
        if (code == QLatin1String("MMP") && tab == QLatin1String("MMPDRILLDOWN")) {
            if (m_strDrillDownKind != QLatin1String("S")) {
                long serial = 0;
                const QString text = cell("RecordingDateSort");
                // The text is converted a second time because serial has lost its fraction, which
                // in a VB date is the time of day. "36526.5" leaves 36526 in serial, but CDate
                // gives noon on 1 January 2000.
                if (positiveNumber(text, serial)) gridDate = vb::CDate(vb::Variant(vb::CDbl(vb::Variant(text))));
            } else if (m_rsList4 && !m_rsList4->EOF_() && !m_rsList4->BOF_()) {
                gridDate = m_rsList4->Fields(QStringLiteral("Code")).Value();
            }
        }
        const QString recTab = isOneOf(code, {"MBCS", "MMP", "MCPS"}) ? QStringLiteral("RECORD") : QStringLiteral("HOME");
        const QString flag = code == QLatin1String("FTVA") ? cell("VetActionFlag") : QString();
        openAnimalRecord(*this, id, recTab, flag, gridDate);
        // The mark is dropped without reloading the grid, unlike the MOLA overview below, which
        // calls LoadData when it is set.
        if (!g.g_strLastAmendedItem.isEmpty()) g.g_strLastAmendedItem.clear();
    };

    // With g_blnRPT set, these codes pass this block, match none of the later ones and end at the
    // final beep.
    if (!g.g_blnRPT && isOneOf(code, {"MOVE", "SMVT", "SMED", "HHA", "STM", "LCSR"})) {
        if (!isNumeric(cell("UseID"))) {
            forms::Beep();
            return;
        }
        if (code == QLatin1String("SMVT")) {
            // Moves the current cell to the first column that is not hidden by a zero width. The
            // row stays the same, so the animal read from column 0 below is not affected.
            for (long c = 0; c < grid.Cols(); ++c)
                if (grid.ColWidth(c) != 0) {
                    grid.Col(c);
                    break;
                }
        }
        // UseID only decides whether the row may be opened; the animal number itself is taken from
        // column 0.
        if (positiveNumber(grid.TextMatrix(row, 0), n)) {
            openAnimalRecord(*this, n, QStringLiteral("HOME"), QString(), vb::Variant());
            g.g_strLastAmendedItem.clear();
        } else {
            forms::Beep();
        }
        return;
    }

    // These reports ignore a double click without a beep. SVPF on its BULLPRF tab is not caught
    // here and beeps at the end.
    if (isOneOf(code, {"MMUS", "GPM", "FDCD", "FDCL", "FDLC"}) || code.startsWith(QLatin1String("FDSE")) ||
        code.startsWith(QLatin1String("FDSS")) || code.startsWith(QLatin1String("FDCS")) ||
        code.startsWith(QLatin1String("FDCN")) ||
        (code == QLatin1String("SVPF") && tab != QLatin1String("BULLPRF"))) {
        return;
    }
    if (code == QLatin1String("CALM") || code == QLatin1String("FTCO") || code == QLatin1String("FTPR") ||
        code == QLatin1String("MMP")) {
        // CALM has two tabs whose rows are animals. The others have one, named after the code,
        // such as "FTCODRILLDOWN" for FTCO.
        const bool allowed = code == QLatin1String("CALM")
                                 ? (tab == QLatin1String("CALMDRILLDOWN") || tab == QLatin1String("DUEDETAIL"))
                                 : tab == code + QStringLiteral("DRILLDOWN");
        if (allowed) openRowRecord();
        else forms::Beep();
        return;
    }
    if (code == QLatin1String("MOLA")) {
        if (tab == QLatin1String("MOBOVERVIEW")) {
            // In the overview the animal number sits in the cell to the left of the one clicked: a
            // click in column 5 reads column 4. Column 0 has no such neighbour and beeps.
            const long col = grid.Col() - 1;
            if (col >= 0 && positiveNumber(grid.TextMatrix(row, col), n)) {
                // The button was noted by msgReport_MouseUp after the first click of the pair. The
                // right button shows the chart, anything else opens the record.
                if (m_intLastButton == 2) {
                    ShowCowScoreChart(n, 24, 0, true);
                } else {
                    openAnimalRecord(*this, n, QStringLiteral("HOME"), QString(), vb::Variant());
                    // The grid is loaded again only if the record form left an amended item
                    // behind. The mark is cleared first, so it does not outlast this reload.
                    if (!g.g_strLastAmendedItem.isEmpty()) {
                        g.g_strLastAmendedItem.clear();
                        LoadData(true, true, false);
                    }
                }
            } else {
                forms::Beep();
            }
        } else if (tab == QLatin1String("MOLADRILLDOWN")) {
            // In the drill-down the column decides: the Score column shows the animal's chart for
            // the drilled period, any other column opens its record.
            if (grid.Col() == ColOf(QStringLiteral("Score"))) {
                if (positiveNumber(cell("LSID"), n)) ShowCowScoreChart(n, m_lngDrillDownPeriod, -1, false);
                else forms::Beep();
            } else {
                openRowRecord();
            }
        } else {
            forms::Beep();
        }
        return;
    }
    if (isFertilityList(code) || isOneOf(code, {"ISCC", "MCPS", "SCCAL", "FTSU", "FUEX"})) {
        openRowRecord();
        return;
    }
    if (isOneOf(code, {"MACON", "FTSH", "MBCS", "HLMOB"})) {
        // MACON keeps the animal number under "LSID", the other three under "LSIDNo".
        const QString text = code == QLatin1String("MACON") ? cell("LSID") : cell("LSIDNo");
        if (!positiveNumber(text, n)) {
            forms::Beep();
            return;
        }
        openAnimalRecord(*this, n, code == QLatin1String("MBCS") ? QStringLiteral("RECORD") : QStringLiteral("HOME"),
                         QString(), vb::Variant());
        g.g_strLastAmendedItem.clear();
        return;
    }
    forms::Beep();
}

void frmGenericAniReport::msgReport_KeyDown(int& KeyCode, int)
{
    // Any key forgets the last mouse button. Otherwise Enter after a right click would show the
    // MOLA chart instead of the record.
    m_intLastButton = 0;
    if (KeyCode == forms::vbKeyReturn) {
        // KeyCode is passed by reference, and setting it to 0 marks the key as used up.
        KeyCode = 0;
        msgReport_DblClick();
    }
}

// Shared by the double click, Enter and, in the EMED diary, F2 and F3. As in msgReport_DblClick,
// each handled report returns from its own branch and the rest beep.
void frmGenericAniReport::OpenFlexReportRow()
{
    auto& g = *xavora::g;
    forms::FlexGrid& grid = *flexReport;
    const QString code = m_Reports->m_strRpt;
    const long row = grid.Row();
    auto cell = [&](const char* key) { return grid.TextMatrix(row, ColOf(QLatin1String(key))); };
    long n = 0;

    if (isOneOf(code, {"MOVE", "SMVT", "NOAHH"})) {
        if (g.g_blnRPT) return;
        const QString useId = cell("UseID");
        if (!isNumeric(useId) && code == QLatin1String("NOAHH")) {
            // The only UseID that opens something here is a two-part text such as "NR|125", which
            // leads to schedule record 125. A text with no bar or with two bars does not give two
            // parts and beeps.
            const QStringList parts = useId.split(QLatin1Char('|'));
            if (parts.size() != 2) {
                forms::Beep();
                return;
            }
            if (parts[0] == QLatin1String("NR")) {
                const long schId = long(vb::Val(parts[1]));
                // The record has to be open before the dialog is shown, since the dialog's
                // arguments carry no schedule number. If it cannot be opened, the message is
                // followed by the beep below.
                if (xavora::OpenScheduleRecord(schId)) {
                    frmReminderDetailShow({false, false, false, this, {}, {}});
                    return;
                }
                forms::MsgBox(QStringLiteral("Unable to open this Note / Reminder for editing"), forms::vbInformation,
                              g.g_strProgName);
            }
        }
        forms::Beep();
        return;
    }
    if (code == QLatin1String("MMCD") || code == QLatin1String("FTVA")) return;
    if (isOneOf(code, {"SVPF", "JFTD", "JCSR", "JRBY", "JHSF"})) {
        forms::Beep();
        return;
    }
    if (isOneOf(code, {"FTSH", "HLAL", "FTPR"})) {
        if (!positiveNumber(cell("LSIDNo"), n)) {
            forms::Beep();
            return;
        }
        openAnimalRecord(*this, n, QStringLiteral("HOME"), QString(), vb::Variant());
        if (!g.g_strLastAmendedItem.isEmpty()) {
            // Stored before LoadData, while the grid still holds the rows the user was looking at,
            // and keyed on the animal number column. ShowReportResult hands a stored state back to
            // the grid for the reports it does not exclude.
            if (ulvflexReport) ulvflexReport->StoreState(ColOf(QStringLiteral("LSIDNo")));
            g.g_strLastAmendedItem.clear();
            LoadData(true, true, false);
        }
        return;
    }
    if (code == QLatin1String("EMED")) {
        const QString recId = cell("RecID");
        // Both numbers are required: LSIDNo names the animal to open and RecID is the column by
        // which the grid's position is stored.
        if (!isNumeric(cell("LSIDNo")) || !isNumeric(recId)) {
            forms::Beep();
            return;
        }
        n = long(vb::CDbl(vb::Variant(cell("LSIDNo"))));
        const long recCol = ColOf(QStringLiteral("RecID"));
        // Runs once the record has loaded and before it is shown, so the busy display is gone and
        // the position is saved by then. If loading fails, neither happens.
        openAnimalRecord(*this, n, QStringLiteral("HOME"), QString(), vb::Variant(), [this, recCol] {
            HideCalculating();
            if (ulvflexReport) ulvflexReport->StoreState(recCol);
        });
        g.strLastForm = Name() + QStringLiteral("-EMED");
        return;
    }
    forms::Beep();
}

void frmGenericAniReport::flexReport_DblClick() { OpenFlexReportRow(); }

void frmGenericAniReport::flexReport_KeyDown(int& KeyCode, int)
{
    if (KeyCode == forms::vbKeyReturn) flexReport_DblClick();
    if (m_Reports->m_strRpt == QLatin1String("EMED") && (KeyCode == forms::vbKeyF2 || KeyCode == forms::vbKeyF3)) {
        // A user who may only report cannot amend from the diary.
        if (!xavora::g->g_blnRPT) OpenFlexReportRow();
    }
}

namespace {

// Makes the cell under the point (twips within the grid) current.
void selectCellAt(forms::FlexGrid& grid, double X, double Y)
{
    // Mouse positions arrive in twips and cellAt wants pixels. At 15 twips to the pixel, X = 300
    // becomes pixel 20.
    long row = -1, col = -1;
    const QPoint px(int(X / forms::FlexGridModel::kTwipsPerPixel), int(Y / forms::FlexGridModel::kTwipsPerPixel));
    // A point on a fixed row or outside the cells leaves the current cell as it was.
    if (grid.cellAt(px, row, col) && row >= grid.FixedRows()) {
        grid.Row(row);
        grid.Col(col);
    }
    // Lets waiting events, such as the repaint of the newly selected cell, be handled before the
    // caller puts up its menu.
    QCoreApplication::processEvents();
}

} // namespace

// The report-group menu for the animal, block or grid under a right click.
static void showGroupMenu(frmGenericAniReport& form, forms::FlexGrid& grid)
{
    const long row = grid.Row();
    // Without a data row under the current cell, as in a grid holding only its headings, there is
    // no menu.
    if (row < grid.FixedRows() || row >= grid.Rows()) return;
    const QString cell = grid.TextMatrix(row, form.ColOf(QStringLiteral("LSIDNo")));
    // The count tells the menu builder what was clicked: 1 for a single animal, -1 for a block or
    // the whole grid, whose size is not counted here.
    long count = 0;
    auto dic = std::make_shared<vb::Dictionary>();
    const vb::Dictionary* def = form.m_Reports->m_dicDef.get();
    if (isNumeric(cell)) {
        const QString key = cell.trimmed();
        dic->Add(vb::Variant(key), vb::Variant(key));
        count = 1;
    } else if (cell == QLatin1String("ALL")) {
        Xav_Functions::Xav_rptGrpGetGridAnimals(grid, *dic, def, QStringLiteral("ALL"), 0);
        count = -1;
    } else if (cell == QLatin1String("SU") || cell == QLatin1String("SD")) {
        // The row is passed along because these markers stand for a block within the grid; "ALL"
        // needs no position and passes 0.
        Xav_Functions::Xav_rptGrpGetGridAnimals(grid, *dic, def, cell, row);
        count = -1;
    } else {
        return;
    }
    // Kept on the form so that the animals outlive this call. Each menu click builds a new
    // dictionary, and a cell that is neither a number nor a marker returns earlier and leaves the
    // previous one in place.
    form.m_dicGroupAnimals = dic;
    if (forms::Menu* menu = Xav_Functions::Xav_rptGrpSetMenu(count, &form, form.m_rsAnimals)) form.PopupMenu(menu);
}

void frmGenericAniReport::msgReport_MouseUp(int Button, int, double X, double Y)
{
    if (Button == 2) {
        selectCellAt(*msgReport, X, Y);
        showGroupMenu(*this, *msgReport);
    }
    // Noted for msgReport_DblClick, where the MOLA overview treats the two buttons differently.
    m_intLastButton = Button;
}

void frmGenericAniReport::flexReport_MouseUp(int Button, int, double X, double Y)
{
    // The button is not remembered here because OpenFlexReportRow never asks for it.
    if (Button != 2) return;
    selectCellAt(*flexReport, X, Y);
    // The animal is read from the grid clicked, the one shown.
    showGroupMenu(*this, *flexReport);
}

// ---- Result display --------------------------------------------------------------------------

void frmGenericAniReport::ShowReportResult(forms::FlexGrid* grid)
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    if (fobjResizer) fobjResizer->ControlSize_Restore(grid->Name(), true);
    // The reports listed here skip the merging, the stored position and the no-data row, and get
    // only the closing steps at the end.
    if (!isOneOf(code, {"HPSCC", "HPMA", "CALM", "MACON", "HLMOB", "MBCS", "FTSH", "FTCO", "FTSU", "MMP", "SVPF",
                        "MOLA", "FTPR", "FUEX", "STM", "JHSG", "FTAT"})) {
        bool hasData = false;
        // HHA and LCSR have their data in the ADO recordset even when ADO mode is off. SFGN counts
        // as filled only if both of its DAO recordsets have records.
        if (r.m_blnADOMode) hasData = xavora::DAO_ADO->ADORecordsExistNew(r.m_rsADORptData);
        else if (code == QLatin1String("HHA") || code == QLatin1String("LCSR"))
            hasData = xavora::DAO_ADO->ADORecordsExistNew(r.m_rsADORptData);
        else
            hasData = daoHasRecords(r.m_rsRptData) && (code != QLatin1String("SFGN") || daoHasRecords(r.m_rsRptData2));

        // SPRM is shown as laid out even without records, so it never gets the "No Animals Found"
        // row.
        if (hasData || code == QLatin1String("SPRM")) {
            if (isOneOf(code, {"SMVT", "FTNB", "FTNS", "FTRL", "FTPD", "FDDD", "FDDC", "FTDC", "FTHL", "FTVA", "SVPF",
                               "DCPR", "NOAHH", "SFPD", "SFDL", "SFNS", "SFFL", "SFET", "DLLS", "DLHS", "LREC", "BCMS",
                               "NIHL", "FEED", "HHA", "STM", "ISCC", "MCPS", "SCCAL", "DOLC", "DOLD", "EMED", "TBMS",
                               "DYPR", "LCSR", "GPM", "FAPD", "FNIC", "FVAR", "HLAL", "JFTD", "JCSR", "JHSG", "JRBY",
                               "JHSF"})) {
                grid->MergeCells(forms::flexMergeRestrictRows);
            } else if (isOneOf(code, {"SSVP", "SLDT", "SLDN", "SFGN", "SLSW", "SEHS"})) {
                grid->MergeCells(forms::flexMergeRestrictRows);
                // Keeps the first row below the headings unmerged even if it was set to merge
                // before; the test avoids addressing a row that does not exist.
                if (grid->Rows() > grid->FixedRows()) grid->MergeRow(grid->FixedRows(), false);
            } else if (code == QLatin1String("EREC") || code == QLatin1String("DMPR") ||
                       (code == QLatin1String("HRDB") && xavora::g->g_strHomeCountry == QLatin1String("I"))) {
                grid->MergeCells(forms::flexMergeRestrictRows);
            } else {
                grid->MergeCells(forms::flexMergeNever);
            }
            if (!isOneOf(code, {"LCSR", "JFTD", "JCSR", "JHSG", "JRBY", "JHSF", "FTVA", "LREC", "BCMS", "NIHL"})) {
                // The ADO mode picks the wrapper, not the grid passed in. The casts are needed
                // because the two wrappers have different types and the conditional needs a common
                // one.
                GridWrapper* wrapper = r.m_blnADOMode ? static_cast<GridWrapper*>(ulvflexReport.get())
                                                      : static_cast<GridWrapper*>(ulvmsgReport.get());
                if (wrapper && !wrapper->StoredState().isEmpty())
                    wrapper->SetToStoredState(isOneOf(code, {"MOVE", "SMVT", "GPM"}), false);
            }
            grid->Enabled(true);
        } else if (code == QLatin1String("FTVA")) {
            // The list has written its own "No Vet Actions Required" row.
        } else {
            QString message = QStringLiteral("No Animals Found");
            if (code == QLatin1String("BCMS") || code == QLatin1String("NIHL")) {
                // For these two an empty result can mean two things: if the herd list file had
                // records, nothing differed; if it had none, there was nothing to compare.
                message = xavora::DAO_ADO->ADORecordsExistNew(m_rsHerdListFile) ? QStringLiteral("No Differences Found!")
                                                                                 : QStringLiteral("No Data Found in File!");
            } else if (code == QLatin1String("EPRO")) {
                message = QStringLiteral("No Records Found!");
            }
            // Drops the old position, which belongs to rows that are no longer there, so that a
            // later run does not try to return to it.
            if (grid == msgReport && ulvmsgReport) ulvmsgReport->ResetStoredState();
            writeMessageRow(*grid, message, -1);
        }
    }
    // Redrawing is switched on only now, so the user sees the finished grid and not the single
    // steps. From here on the steps apply to every report.
    grid->Redraw(true);
    SetPrintButtonState();
    ShowFindResult();
    HideCalculating();
    unsetCursor();
    // In Qt a child widget's own cursor wins over its parent's, so the grid's view has to be reset
    // separately from the form.
    if (grid->view()) grid->view()->unsetCursor();
}

void frmGenericAniReport::ShowFindResult()
{
    // ShowReportResult calls this for each report, but only FIND has this second grid, filled from
    // its own recordset m_rsADORptData1.
    if (m_Reports->m_strRpt != QLatin1String("FIND") || !flexReport1) return;
    LayFertilityIndicesGrids();
    forms::FlexGrid& grid = *flexReport1;
    grid.Redraw(false);
    if (!xavora::DAO_ADO->ADORecordsExistNew(m_Reports->m_rsADORptData1)) {
        // Row merging has to be on for the message to run across the columns. Colour 0 is a real
        // colour here, whereas -1 would leave the cell's colour alone.
        grid.MergeCells(forms::flexMergeRestrictRows);
        writeMessageRow(grid, QStringLiteral("No Animals Found"), 0);
    } else {
        grid.MergeCells(forms::flexMergeNever);
    }
    grid.Redraw(true);
}

void frmGenericAniReport::HideCalculating()
{
    // Reached at the end of every run and also before an EMED record is shown, so it may find the
    // display already hidden; repeating the steps changes nothing.
    if (!fraCalculating) return;
    fraCalculating->Left(-20000000);
    fraCalculating->Enabled(false);
    fraCalculating->Visible(false);
    if (aniPie) aniPie->Close();
}
