// The layouts and small rules of the other lists of the amend screen: the
// 'official' events ("VAB"), standing orders ("APS"), produce store weekly
// checks ("PSWC"), milk prices ("MPM") and the block amendment of usage
// records ("BAU").
#include "app/config/editors/frmGenericAmendScreen.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "app/ui/API_Calls.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "app/ui/UlvTextBox.h"
#include "app/ui/ulvGrid.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>

namespace {

// Freezes the window for a switch of the unit view unless a window is frozen already.
struct ViewsFreeze {
    // Set when this object took the window lock itself. The destructor releases the lock only
    // then, so a lock held by an outer caller stays in force until that caller ends it.
    bool froze = false;
    explicit ViewsFreeze(forms::Form& form)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Zero means that no window is locked. With a lock already in place this object takes none
        // and only adds its wait cursor.
        if (xavora::g->g_lngLockedWindow == 0) {
            API_Calls::SetLockedWindow(API_Calls::WindowHandle(&form));
            froze = true;
        }
    }
    ~ViewsFreeze()
    {
        // The lock goes first, then the cursor. The constructor pushes the cursor whether or not
        // it locked, so restoring it has no condition either.
        if (froze) API_Calls::SetLockedWindow(0);
        QApplication::restoreOverrideCursor();
    }
};

// Aligns the data cells of one column one by one, starting below the fixed rows so that headings
// keep their own alignment. It moves the grid's current cell and leaves it on the last row, so
// callers that need the old cell must save and restore it.
void viewsAlignColumn(forms::FlexGrid& grid, long col, long alignment)
{
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        grid.Row(r);
        grid.Col(col);
        grid.CellAlignment(alignment);
    }
}

} // namespace

// Switches between two sets of twin columns by changing widths; no cell text is rewritten. Columns
// 1, 4, 7, 10, 13, 16, 19 and 22 each have a twin one to the right. A sort column above 24 shows
// the left ones, any other the right ones. Sorting by 25, for example, gives column 4 a width of
// 1430 and hides 5. In the second layout a sort on a left column, say 4, is moved to its twin 5.
void frmGenericAmendScreen::ArrangeOfficialEventsColumns(long lngSortCol, bool blnAscending)
{
    (void)blnAscending;
    forms::FlexGrid& grid = *msgReport;
    // The layout addresses fixed column numbers, so a grid with fewer than 31 columns is left
    // untouched.
    if (grid.Cols() < 31) return;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    // viewsAlignColumn moves the current cell, so the position is kept here and put back at the
    // end.
    const long row = grid.Row(), col = grid.Col();
    const bool days = xavora::g->g_blnDaysView;
    if (lngSortCol > 24) {
        // The rows of one animal may lie apart: every row shows its animal.
        const long widths[][2] = {{1, 500}, {2, 0}, {4, 1430}, {5, 0}, {7, 730}, {8, 0}, {10, 900}, {11, 0},
                                  {14, 0},  {17, 0}, {19, 700}, {20, 0}, {22, 700}, {23, 0}};
        for (const auto& w : widths) grid.ColWidth(w[0], w[1]);
        // Columns 13 and 16 hold the two units of the same layout. Exactly one of them has a
        // width, chosen by g_blnDaysView; their twins 14 and 17 are hidden by the table above.
        grid.ColWidth(13, days ? 800 : 0);
        grid.ColWidth(16, days ? 0 : 800);
        viewsAlignColumn(grid, 11, forms::flexAlignRightCenter);
        viewsAlignColumn(grid, 20, forms::flexAlignRightCenter);
        viewsAlignColumn(grid, 10, forms::flexAlignCenterCenter);
        viewsAlignColumn(grid, 19, forms::flexAlignCenterCenter);
    } else {
        // The rows of one animal stay together: the animal shows on its first row.
        for (long perRow : {1, 4, 7, 10, 13, 16, 19, 22})
            if (lngSortCol == perRow) m_ulvmsgReport->SwapSortColumn(perRow + 1);
        const long widths[][2] = {{1, 0},  {2, 500}, {4, 0},  {5, 1430}, {7, 0},  {8, 730}, {10, 0}, {11, 900},
                                  {13, 0}, {16, 0},  {19, 0}, {20, 700}, {22, 0}, {23, 700}};
        for (const auto& w : widths) grid.ColWidth(w[0], w[1]);
        // The same unit choice as in the other layout, made between the twins 14 and 17.
        grid.ColWidth(14, days ? 800 : 0);
        grid.ColWidth(17, days ? 0 : 800);
        viewsAlignColumn(grid, 10, forms::flexAlignRightCenter);
        viewsAlignColumn(grid, 19, forms::flexAlignRightCenter);
        viewsAlignColumn(grid, 11, forms::flexAlignCenterCenter);
        viewsAlignColumn(grid, 20, forms::flexAlignCenterCenter);
    }
    // The saved position is capped at the last row and column, so it still names an existing cell
    // if the grid has become smaller.
    grid.Row(std::min(row, grid.Rows() - 1));
    grid.Col(std::min(col, grid.Cols() - 1));
    grid.Redraw(redraw);
}

// Flips the unit flag that belongs to the current list and lays the columns out again. "VAB"
// switches the days view, "BAU" the acres view, and that only for enterprise "F"; for other lists
// nothing happens. The flags live in xavora::g and not in the form.
void frmGenericAmendScreen::ToggleUnitsView()
{
    auto& g = *xavora::g;
    if (m_strRptType == QLatin1String("VAB")) {
        // The guard lasts to the end of this branch, so the flag and the column widths change
        // while the window is frozen.
        ViewsFreeze freeze(*this);
        g.g_blnDaysView = !g.g_blnDaysView;
        const QString sort = m_ulvmsgReport->SortColumn();
        // The sort text starts with the column number, followed by a comma: "25,ASC" gives 25 and
        // true. Text without a leading number converts to 0, which selects the layout for sort
        // columns up to 24.
        ArrangeOfficialEventsColumns(sort.section(QLatin1Char(','), 0, 0).toLong(), sort.contains(QLatin1String("ASC")));
    } else if (m_strRptType == QLatin1String("BAU") && m_strEnterprise == QLatin1String("F")) {
        ViewsFreeze freeze(*this);
        g.g_blnAcresView = !g.g_blnAcresView;
        SetSizeColumns();
    }
}

// Sets headings, widths and heading alignment for 13 columns, then adds up net and VAT over the
// rows and builds the total line from them. With no records it stops after the headings, and
// m_strTotalLine stays empty.
void frmGenericAmendScreen::FormatStandingOrdersGrid()
{
    forms::FlexGrid& grid = *msgReport;
    const QString sym = xavora::g->g_strCurSymbol.trimmed();
    // 1.
    m_dicCols.clear();
    m_dicCols.insert(QStringLiteral("InvID"), 0);
    grid.Cols(13);
    const struct {
        const char* heading;
        long width;
        long align;
    } cols[] = {{"# No.", 700, forms::flexAlignRightCenter}, {"Type", 620, forms::flexAlignLeftCenter},
                {"Name", 0, forms::flexAlignLeftCenter},     {"Freq.", 900, forms::flexAlignLeftCenter},
                {"", 0, forms::flexAlignLeftCenter},         {"Due", 800, forms::flexAlignCenterCenter},
                {"", 0, forms::flexAlignLeftCenter},         {"Ref", 1000, forms::flexAlignLeftCenter},
                {"Nom", 600, forms::flexAlignLeftCenter},    {"Cost", 600, forms::flexAlignLeftCenter},
                {"Net ", 1100, forms::flexAlignRightCenter}, {"VAT ", 1100, forms::flexAlignRightCenter},
                {"Gross ", 1100, forms::flexAlignRightCenter}};
    for (long c = 0; c < 13; ++c) {
        QString heading = QString::fromLatin1(cols[c].heading);
        // Columns 10 to 12 are the money columns. Their headings end in a space, so the symbol
        // follows directly, as in "Net " plus "€".
        if (c >= 10) heading += sym;
        grid.TextMatrix(0, c, heading);
        grid.ColWidth(c, cols[c].width);
        grid.ColAlignmentFixed(c, cols[c].align);
    }
    // Cleared before the test for records, so an empty list can't keep the total of an earlier
    // one.
    m_strTotalLine.clear();
    // 2.
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (!rows) return;
    grid.MergeCells(2);
    grid.MergeRow(0, true);
    vb::Currency net, vat;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // Rows whose RowData is 1 are left out, so they add nothing to either sum.
        if (grid.RowData(r) == 1) continue;
        for (long c : {10L, 11L}) {
            const vb::Variant cell(grid.TextMatrix(r, c));
            // Blank or textual cells are passed over before CCur has to convert them. Column 10
            // feeds net, column 11 VAT.
            if (vb::IsNumeric(cell)) (c == 10 ? net : vat) += vb::CCur(cell);
        }
    }
    // One entry for each grid column, so an index in this list is a column number.
    QStringList line;
    for (long c = 0; c < 13; ++c) line << QString();
    const QString format = xavora::g->strCurFormat.isEmpty() ? QStringLiteral("0.00") : xavora::g->strCurFormat;
    line[2] = QStringLiteral("Arithmetic Totals : ");
    line[10] = vb::Format(vb::Variant(net), format);
    line[11] = vb::Format(vb::Variant(vat), format);
    // Gross comes from the two sums and not from column 12: net 100.00 and VAT 20.00 show 120.00
    // whatever that column holds.
    line[12] = vb::Format(vb::Variant(net + vat), format);
    // Tabs separate the entries, so the joined line keeps one field for each column, empty ones
    // included.
    m_strTotalLine = line.join(QLatin1Char('\t'));
    AddTotalLine();
    for (long c = 0; c < 13; ++c)
        viewsAlignColumn(grid, c, c == 1 ? forms::flexAlignCenterCenter : grid.ColAlignmentFixed(c));
    // Aligning the cells left the current cell at the bottom right; this returns it to the first
    // data row.
    grid.Row(grid.FixedRows());
    grid.Col(0);
    xavora::pf->CalcFinalColWidth(*msgReport, 2);
}

// Turns a period code into a date. Codes up to 12 are months, higher ones are weeks counted from
// 12: code 3 adds three months, 12 a full year, 13 one week and 14 two weeks. Adding months
// follows DateAdd, so 31 January plus one month ends on the last day of February.
vb::Date frmGenericAmendScreen::NextDueDate(vb::Date dtmInvDate, long lngPeriodCode)
{
    if (lngPeriodCode > 12) return vb::DateAdd(QStringLiteral("ww"), lngPeriodCode - 12, dtmInvDate);
    return vb::DateAdd(QStringLiteral("m"), lngPeriodCode, dtmInvDate);
}

// Attaches a text box wrapper to each of the eight checks that is marked "N". m_psWCDef is a flat
// list with three entries for each check: caption, kind and a suffix. Check 2 therefore uses
// entries 6, 7 and 8. An entry past the end of the list reads as empty and matches nothing.
void frmGenericAmendScreen::LoadWeeklyCheckDefaults()
{
    // The defaults are fetched once and kept. FormatWeeklyChecksGrid reads the same list for its
    // captions.
    if (m_psWCDef.isEmpty()) m_psWCDef = VarSet::GetPSWCDefaults();
    for (int i = 0; i < 8; ++i) {
        if (m_psWCDef.value(3 * i + 1).trimmed() != QLatin1String("N")) continue;
        // A reference into the array of wrappers: the wrapper is created on the first call and
        // reused on later ones.
        auto& box = m_ulvtxtTemp[static_cast<size_t>(i)];
        if (!box) {
            box = std::make_unique<UlvTextBox>();
            box->Client(txtTemp[static_cast<size_t>(i)]);
        }
        // The mode is "Q" followed by the check's third entry, so an entry of "2" gives "Q2".
        box->Use(QStringLiteral("Q") + m_psWCDef.value(3 * i + 2).trimmed());
    }
}

// Lays out the fixed columns and places the eight configurable checks in columns 7 to 14. Their
// captions come from m_psWCDef, so LoadWeeklyCheckDefaults has to run first; with an empty list
// those eight columns are hidden.
void frmGenericAmendScreen::FormatWeeklyChecksGrid()
{
    forms::FlexGrid& grid = *msgReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    // 1.
    m_dicCols.clear();
    m_dicCols.insert(QStringLiteral("ID"), 0);
    m_dicCols.insert(QStringLiteral("Date"), 1);
    m_dicCols.insert(QStringLiteral("Operator"), 4);
    m_dicCols.insert(QStringLiteral("Desc"), 15);
    // The grid is only widened. Columns it already has beyond the sixteenth are hidden further
    // down instead of being removed.
    if (grid.Cols() < 16) grid.Cols(16);
    const struct {
        long col;
        const char* heading;
        long width;
    } fixedCols[] = {{0, "", 0}, {1, "Date", 820}, {2, "", 0}, {3, "Store", 1850}, {4, "Operator", 1500},
                     {5, "Birds", 820}, {6, "Rodents", 820}, {15, "Follow-Up Action", 6000}};
    for (const auto& f : fixedCols) {
        grid.TextMatrix(0, f.col, QString::fromLatin1(f.heading));
        grid.ColWidth(f.col, f.width);
    }
    grid.ColAlignmentFixed(1, forms::flexAlignCenterCenter);
    grid.ColAlignmentFixed(5, forms::flexAlignLeftCenter);
    grid.ColAlignmentFixed(15, forms::flexAlignLeftCenter);
    for (long c = 16; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // 3.
    for (int i = 0; i < 8; ++i) {
        const QString caption = m_psWCDef.value(3 * i).trimmed();
        // Check 0 goes to column 7 and check 7 to column 14, directly before the follow-up column
        // 15. A check without a caption gets width 0.
        grid.TextMatrix(0, 7 + i, caption);
        grid.ColWidth(7 + i, caption.isEmpty() ? 0 : 820);
    }
    // 2.
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    msgReport->Enabled(rows);
    // 4.
    if (rows) {
        for (long c = 7; c <= 14; ++c) {
            grid.ColAlignment(c, forms::flexAlignRightCenter);
            viewsAlignColumn(grid, c, forms::flexAlignRightCenter);
        }
    } else if (Visible() && ActiveControl() == msgReport && cmdAbandon->Visible() && cmdAbandon->Enabled()) {
        cmdAbandon->SetFocus();
    }
    // 5.
    QStringList line;
    // Prepares the line for a new entry. Columns 1 to 5 share one text and the others stay empty,
    // with as many fields as the grid has columns. It is only stored in m_strTotalLine here, not
    // added to the grid.
    for (long c = 0; c < grid.Cols(); ++c) line << ((c >= 1 && c <= 5) ? QStringLiteral("***Add New Entry***") : QString());
    m_strTotalLine = line.join(QLatin1Char('\t'));
    grid.Redraw(redraw);
}

// Lays out nine columns, of which 0 and 2 stay hidden, and prepares the same kind of new entry
// line as the weekly checks.
void frmGenericAmendScreen::FormatMilkPriceGrid()
{
    forms::FlexGrid& grid = *msgReport;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    const QString sym = xavora::g->g_strCurSymbol.trimmed();
    // Emptied first, so that column names registered for another list can't point into this one.
    m_dicCols.clear();
    m_dicCols.insert(QStringLiteral("ID"), 0);
    m_dicCols.insert(QStringLiteral("Date"), 1);
    if (grid.Cols() < 9) grid.Cols(9);
    // Every column is hidden before the nine known ones get their widths, so anything the query
    // returns beyond them stays out of sight.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    const QString headings[] = {QString(),
                                QStringLiteral("Date"),
                                QString(),
                                QStringLiteral("Price ") + sym + QStringLiteral("/l"),
                                QStringLiteral("Fat ") + sym + QStringLiteral("/%"),
                                QStringLiteral("Protein ") + sym + QStringLiteral("/%"),
                                QStringLiteral("Transport ") + sym + QStringLiteral("/l"),
                                QStringLiteral("Seasonality ") + sym + QStringLiteral("/l"),
                                QStringLiteral("BSCAN ") + sym + QStringLiteral("/l")};
    const long widths[] = {0, 900, 0, 1300, 1300, 1300, 1300, 1300, 1300};
    for (long c = 0; c < 9; ++c) {
        grid.TextMatrix(0, c, headings[c]);
        grid.ColWidth(c, widths[c]);
    }
    grid.ColAlignmentFixed(1, forms::flexAlignCenterCenter);
    grid.ColAlignmentFixed(5, forms::flexAlignLeftCenter);
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (rows) {
        for (long c = 3; c <= 8; ++c) viewsAlignColumn(grid, c, forms::flexAlignRightCenter);
    } else if (Visible() && ActiveControl() == msgReport && cmdAbandon->Visible() && cmdAbandon->Enabled()) {
        // Focus leaves an empty grid only if the grid held it, and only for a button that can take
        // it.
        cmdAbandon->SetFocus();
    }
    QStringList line;
    for (long c = 0; c < grid.Cols(); ++c) line << ((c >= 1 && c <= 5) ? QStringLiteral("***Add New Entry***") : QString());
    m_strTotalLine = line.join(QLatin1Char('\t'));
    grid.Redraw(redraw);
}

// Switches between one price and separate component prices. The first label serves both modes,
// reading "Price" when ticked and "Fat" otherwise. The other boxes are merely hidden, so values
// typed there are still present when they reappear.
void frmGenericAmendScreen::chkMPSimple_Click()
{
    const QString sym = xavora::g->g_strCurSymbol.trimmed();
    const bool simple = chkMPSimple->Value() == 1;
    lblMPPriceFat->Caption(simple ? QStringLiteral("Price ") + sym + QStringLiteral("/l")
                                  : QStringLiteral("Fat ") + sym + QStringLiteral("/%"));
    for (forms::Label* l : lblMPComplex) l->Visible(!simple);
    for (forms::TextBox* t : {txtMPProtein, txtMPTBC, txtMPSeason, txtMPTrans}) t->Visible(!simple);
}

// Shows the size in hectares or in acres. Both figures already have a column of their own, so
// nothing is converted and only the widths swap between 0 and 700.
void frmGenericAmendScreen::SetSizeColumns()
{
    forms::FlexGrid& grid = *msgReport;
    const long ha = ColOf(QStringLiteral("UseSizeHa")), ac = ColOf(QStringLiteral("UseSizeAc"));
    // A list without both columns, or a grid too narrow to contain them, is left as it is.
    if (ha < 0 || ac < 0 || ha >= grid.Cols() || ac >= grid.Cols()) return;
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    const bool acres = xavora::g->g_blnAcresView;
    grid.ColWidth(ha, acres ? 0 : 700);
    grid.ColWidth(ac, acres ? 700 : 0);
    grid.Redraw(redraw);
}

// Finds pairs of usage records that cancel each other and collects both ids in m_cancelledUsages.
// A record joins one pair at most: with quantities 5, -5 and 5 on otherwise equal records, the
// first two pair up and the third remains.
void frmGenericAmendScreen::FindCancelledUsages()
{
    // 1.
    m_cancelledUsages.clear();
    // The set has been cleared by now, so without records it is simply empty.
    if (!m_rsEdit || (m_rsEdit->BOF_() && m_rsEdit->EOF_())) return;
    const vb::Date lastYE = xavora::g->g_dtmLastYE;
    auto field = [](jet::Recordset& rs, const char* name) { return rs.Fields(QString::fromLatin1(name)).Value(); };
    // 2. A counter-record is another record of the same animal, date and
    // number of days whose quantity per day is the record's negated.
    struct UsageRow {
        QString id;
        vb::Variant lsid, qty, days;
        vb::Date date;
    };
    std::vector<UsageRow> rows;
    // The records are copied to memory first, because the pairing compares each one with the
    // others and would otherwise have to move the recordset constantly.
    for (m_rsEdit->MoveFirst(); !m_rsEdit->EOF_(); m_rsEdit->MoveNext())
        rows.push_back({vb::CStr(field(*m_rsEdit, "UseID")), field(*m_rsEdit, "UseLSID"), field(*m_rsEdit, "UseQtyPerDay"),
                        field(*m_rsEdit, "UseDays"), vb::CDate(field(*m_rsEdit, "UseDate"))});
    // The loop ended past the last record; the set goes back to its first one for whoever reads it
    // next.
    m_rsEdit->MoveFirst();
    for (size_t i = 0; i < rows.size(); ++i) {
        const UsageRow& u = rows[i];
        // Skips records that already have a partner and those dated before the last year end. A
        // record on that very date still counts.
        if (m_cancelledUsages.contains(u.id) || u.date < lastYE) continue;
        for (size_t j = 0; j < rows.size(); ++j) {
            const UsageRow& v = rows[j];
            // A record must not pair with itself: a quantity of 0 equals its own negative and
            // would match.
            if (j == i || m_cancelledUsages.contains(v.id)) continue;
            if (vb::NzDbl(v.lsid) == vb::NzDbl(u.lsid) && v.date == u.date && vb::NzDbl(v.days) == vb::NzDbl(u.days) &&
                vb::NzDbl(v.qty) == -vb::NzDbl(u.qty)) {
                m_cancelledUsages.insert(v.id);
                m_cancelledUsages.insert(u.id);
                // One partner is enough; going on would also mark a second record with the same
                // negated quantity.
                break;
            }
        }
    }
}

// ---- 'Official' events: the event filter and the block set ---------------------------

void frmGenericAmendScreen::cboSelEvent_Change()
{
    // The block set is offered only for one particular event. The text has to match a list entry,
    // ignoring case and outer spaces, and must not be "ALL".
    if (m_strRptType != QLatin1String("VAB")) return;
    const QString text = cboSelEvent->Text().trimmed();
    bool listed = false;
    for (int i = 0; i < cboSelEvent->ListCount(); ++i)
        if (cboSelEvent->List(i).trimmed().compare(text, Qt::CaseInsensitive) == 0) listed = true;
    if (listed && text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0) {
        chkBlockSet->Enabled(true);
    } else {
        // Unticked before it is disabled, so the box can't stay ticked while it can no longer be
        // clicked.
        if (chkBlockSet->Value() != 0) chkBlockSet->Value(0);
        chkBlockSet->Enabled(false);
    }
}

// Ticking the box fills the detail fields for all listed rows as one block: date and sub type come
// from the first row, the premium is the sum of their values. Unticking it returns to choosing
// single rows.
void frmGenericAmendScreen::chkBlockSet_Click()
{
    if (m_strRptType != QLatin1String("VAB")) return;
    auto& g = *xavora::g;
    if (chkBlockSet->Value() != 1) {
        m_blnAmending = false;
        SetSelectionMode(true);
        if (msgReport->Visible() && msgReport->Enabled() && Visible()) msgReport->SetFocus();
        SetDetailFields(false);
        cmdAbandon->Caption(QStringLiteral("&Exit"));
        return;
    }
    const bool rows = m_rsGrid && !(m_rsGrid->BOF_() && m_rsGrid->EOF_());
    if (!rows) {
        // There is nothing to amend as a block in an empty list, so the tick is taken back and the
        // mode stays unchanged.
        chkBlockSet->Value(0);
        return;
    }
    m_blnAmending = true;
    // 1. - 2.
    SetSelectionMode(false);
    SetDetailFields(true, true);
    // 3.
    m_rsGrid->MoveFirst();
    const vb::Variant firstDate = m_rsGrid->Fields(QStringLiteral("UseDate")).Value();
    // The sub type is looked up through the first row's UseID instead of being read from the
    // list's own records.
    const QString subType = vb::NzStr(
        xavora::pf->GetUseField(vb::NzLng(m_rsGrid->Fields(QStringLiteral("UseID")).Value()), QStringLiteral("UseSubType")));
    vb::Currency total;
    for (; !m_rsGrid->EOF_(); m_rsGrid->MoveNext()) total += vb::CCur(vb::Variant(vb::NzDbl(m_rsGrid->Fields(QStringLiteral("UseValue")).Value())));
    // Adding up ran to the end of the set, so it is returned to the first record.
    m_rsGrid->MoveFirst();
    // 4.
    AdoRecordsetPtr claims;
    VarSet::LoadClaimTypes(claims);
    // Shows the full description for the sub type's code. If no claim type has that code, the
    // event box keeps its text.
    for (claims->MoveFirst(); !claims->EOF_(); claims->MoveNext())
        if (vb::NzStr(claims->Fields(QStringLiteral("Code")).Value()) == subType)
            cboEvent->Text(vb::NzStr(claims->Fields(QStringLiteral("FullDescription")).Value()));
    if (!firstDate.IsNull() && !firstDate.IsEmpty()) dtpActionDate->Value(firstDate);
    // 5.
    const bool premium = subType.size() == 1 && QStringLiteral("12BSDE").contains(subType);
    // True for a sub type of exactly one character out of 1, 2, B, S, D and E. The length is
    // tested as well because contains would also accept an empty text or "12".
    if (premium) {
        txtPremium->Text(vb::Format(vb::Variant(total), g.strCurFormat.isEmpty() ? QStringLiteral("0.00") : g.strCurFormat));
        picPremiumType->Visible(true);
        picPremiumType->Enabled(true);
    } else {
        txtPremium->Enabled(false);
    }
    // 6.
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdCommit->Enabled(true);
    cmdDelete->Enabled(true);
    // The fields are ready by now; focus is set only on a visible form.
    if (!Visible()) return;
    if (cboEvent->Enabled()) cboEvent->SetFocus();
    else if (txtPremium->Enabled()) txtPremium->SetFocus();
    else cmdCommit->SetFocus();
}

// ---- Standing orders and payments -----------------------------------------------------

void frmGenericAmendScreen::cboSOFrequency_Change()
{
    // Recalculates the due date when the frequency changes. The text is looked up among the period
    // descriptions and the period's code goes to NextDueDate, counted from InvDate. With code 3,
    // an invoice of 10 March is due on 10 June. Text that matches no period leaves the date alone.
    if (m_strRptType != QLatin1String("APS") || !m_rsEdit || m_rsEdit->EOF_()) return;
    AdoRecordsetPtr periods;
    VarSet::LoadPeriodTypes(periods);
    const QString text = cboSOFrequency->Text().trimmed();
    for (periods->MoveFirst(); !periods->EOF_(); periods->MoveNext())
        if (vb::NzStr(periods->Fields(QStringLiteral("FullDescription")).Value()).compare(text, Qt::CaseInsensitive) == 0) {
            const vb::Date inv = vb::CDate(m_rsEdit->Fields(QStringLiteral("InvDate")).Value());
            dtpSODue->Value(vb::Variant(NextDueDate(inv, vb::NzLng(periods->Fields(QStringLiteral("Code")).Value()))));
            return;
        }
}

void frmGenericAmendScreen::dtpPayDate_Change()
{
    if (m_strRptType != QLatin1String("AP")) return;
    const vb::Variant value = dtpPayDate->Value();
    // An empty date leaves the warning and its timer as they were.
    if (value.IsNull() || value.IsEmpty()) return;
    QString label;
    if (VarSet::GetYearLabel(vb::CDate(value), label)) {
        lblPayDateWarn->Visible(false);
        tmrPayDateWarn->Enabled(false);
        return;
    }
    // GetYearLabel returned false, so the text it left in label becomes the warning and the timer
    // starts. A later date that it accepts hides the label and stops the timer.
    Shared_Functions::SetStatusLabel(lblPayDateWarn, true, label);
    tmrPayDateWarn->Enabled(true);
}

// ---- Block amendment: the event list --------------------------------------------------

void frmGenericAmendScreen::SetBlockEventTypes(const AdoRecordsetPtr& rs) { m_rsBlockEventTypes = rs; }

// Reloads the events once the text is "ANY" or names a known type, so half-typed text has no
// effect. AlignADORS also moves m_rsBlockEventTypes to the matching record, and LoadBlockEvents
// reads the type and group from that position.
void frmGenericAmendScreen::cboBlockSelEventType_Change()
{
    if (m_strRptType != QLatin1String("BAU")) return;
    const QString text = cboBlockSelEventType->Text().trimmed();
    if (text.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0 ||
        (m_rsBlockEventTypes && xavora::DAO_ADO->AlignADORS(m_rsBlockEventTypes, text, QStringLiteral("FullDescription"))))
        LoadBlockEvents(false);
}

// Fills the event list for the chosen type and group. The last choice is remembered, and an
// unchanged one is not loaded again unless blnForce is set. "ANY" stands for an empty type and
// group 0.
void frmGenericAmendScreen::LoadBlockEvents(bool blnForce)
{
    // 1.
    QString type;
    long group = 0;
    if (cboBlockSelEventType->Text().trimmed().compare(QLatin1String("ANY"), Qt::CaseInsensitive) != 0 && m_rsBlockEventTypes &&
        !m_rsBlockEventTypes->EOF_() && !m_rsBlockEventTypes->BOF_()) {
        type = vb::NzStr(m_rsBlockEventTypes->Fields(QStringLiteral("STType")).Value());
        group = vb::NzLng(m_rsBlockEventTypes->Fields(QStringLiteral("SLGNo")).Value());
    }
    // 2.
    if (!blnForce && m_blnBlockTypeStored && type == m_strBlockType && group == m_lngBlockGroup) return;
    // 3.
    m_strBlockType = type;
    m_lngBlockGroup = group;
    // Needed because an empty type with group 0 is itself a valid choice. Without the flag, a
    // first load for "ANY" would look like a repeat and be skipped.
    m_blnBlockTypeStored = true;
    QString exclude = QStringLiteral("@MVXSYT");
    if (m_blnDiary) exclude += QStringLiteral("CDWPRH");
    // Group 0 is passed as an empty text, not as "0".
    xavora::pf->GetDSforLS(m_rsBlockEvents, m_strEnterprise, group ? QString::number(group) : QString(), type, exclude,
                           false, false, QStringLiteral("ZG"));
    // 4.
    cboBlockSelEvent->Clear();
    QString first;
    if (m_rsBlockEvents && !(m_rsBlockEvents->BOF_() && m_rsBlockEvents->EOF_())) {
        for (m_rsBlockEvents->MoveFirst(); !m_rsBlockEvents->EOF_(); m_rsBlockEvents->MoveNext()) {
            const QString desc = vb::NzStr(m_rsBlockEvents->Fields(QStringLiteral("DSDesc")).Value());
            // Keeps the first description that isn't empty, to be shown in the box once the list
            // is filled.
            if (first.isEmpty()) first = desc;
            cboBlockSelEvent->AddItem(desc);
        }
        m_rsBlockEvents->MoveFirst();
    }
    cboBlockSelEvent->Text(first.isEmpty() ? QStringLiteral("No Eligable Events") : first);
}
