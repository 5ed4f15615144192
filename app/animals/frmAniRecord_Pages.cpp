// The animal record's history pages: loading the history data, switching
// pages, the formats of the health, movements, feed and weights, calves and
// recordings grids, and what a double-click on a line does.
#include "app/animals/frmAniRecord.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "app/animals/frmAniRecord_Impl.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/ui/API_Calls.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QCursor>

using namespace frmAniRecordDetail;

namespace {

// Left position that takes a frame out of sight. The pages' own frames and the progress box are
// parked there and moved back when they are needed.
constexpr double kPagesOffForm = -20000000;

// A recordset is empty when it stands at its beginning and its end at once. One that has merely
// been read to its end still counts as having records, and a null pointer counts as having none.
bool hasRecords(const frmAniRecord::AdoRecordsetPtr& rs)
{
    return rs && !(rs->EOF_() && rs->BOF_());
}

bool like(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

// The whole line in one colour (fore colour), or bold / underlined.
void lineColour(forms::FlexGrid* grid, long row, long colour)
{
    // The grid colours its current cell, so row and column must be selected before the colour is
    // set. The current cell is left on the last column of the line, and callers that care must set
    // it again.
    for (long c = 0; c < grid->Cols(); ++c) {
        grid->Row(row);
        grid->Col(c);
        grid->CellForeColor(colour);
    }
}
void lineUnderline(forms::FlexGrid* grid, long row)
{
    for (long c = 0; c < grid->Cols(); ++c) {
        grid->Row(row);
        grid->Col(c);
        grid->CellFontUnderline(true);
    }
}

// Shows the wait cursor for as long as the object lives. The destructor takes it away on every way
// out, early returns and exceptions included, and Qt stacks these cursors, so nested use is fine.
struct HourGlass {
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---------------------------------------------------------------------------
// Binding

void frmAniRecord::BindGrid(forms::FlexGrid* grid, const AdoRecordsetPtr& rs)
{
    // Copies the recordset below the heading rows, field by position, and leaves the headings to
    // the Format methods. A null recordset changes nothing in the grid.
    const long fixed = grid->FixedRows();
    if (!rs) return;
    const long fields = rs->Fields().Count();
    // The copying loop goes by EOF and does not check the number of rows, so RecordCount must be
    // the true number of records.
    const long records = hasRecords(rs) ? rs->RecordCount() : 0;
    grid->Cols(std::max(1L, fields));
    // At least one line stays below the headings, as the grid needs a row that is not fixed. With
    // two fixed rows, three records make five rows and no records make three.
    grid->Rows(fixed + std::max(1L, records));
    for (long r = fixed; r < grid->Rows(); ++r)
        for (long c = 0; c < fields; ++c) grid->TextMatrix(r, c, QString());
    if (records == 0) return;
    rs->MoveFirst();
    for (long r = fixed; !rs->EOF_(); rs->MoveNext(), ++r) {
        for (long c = 0; c < fields; ++c) {
            const vb::Variant v = rs->Fields(static_cast<int>(c)).Value();
            grid->TextMatrix(r, c, v.IsNull() || v.IsEmpty() ? QString() : v.ToString());
        }
    }
    // The recordset is left on its first record, not past the end, for whoever reads it next.
    rs->MoveFirst();
}

// ---------------------------------------------------------------------------
// Loading the history data

void frmAniRecord::LoadHistoryData(const QString& strTabKey)
{
    // showProcessing lets waiting events run in the middle of the loading, so a click could start
    // it a second time. The flag turns such a call away.
    if (m_blnLoadingHistory) return;
    m_blnLoadingHistory = true;
    // Clears the flag on every way out. Without it, an error in one of the queries would block all
    // later loading.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_blnLoadingHistory};
    auto& g = *xavora::g;
    // The sex shown decides the real sex ("M" when it is not in the list).
    QString sexCode;
    if (dbcboSex->Text() == QLatin1String("Error!")) {
        m_strRealSex = QStringLiteral("M");
    } else {
        ListHolds(d->rsSex, QStringLiteral("SexDesc"), dbcboSex->Text(), &sexCode, QStringLiteral("Sex"));
    }
    // No code was found, either because the box shows "Error!" or because its text is not in the
    // list, so the code on the record itself is used.
    if (sexCode.isEmpty()) sexCode = VStr(m_vntRow[14]);
    const QString strType = VStr(m_vntRow[1]);
    // This call is handed both the health and the feed recordset, which the HOME and FEED pages
    // show.
    Animal_Reports::GetAniHealth(m_rsHealth, m_lngLSIDNo, sexCode, strType, m_vntRow[13], m_strHistoryKind,
                                 m_intDateWidthLevel, true, m_rsFeed);
    Animal_Reports::GetAniMovements(m_rsMoves, m_lngLSIDNo, m_vntRow[13]);
    // Emptied first, so that an animal without progeny does not show the calves of the one before.
    // BindGrid accepts the null pointer.
    m_rsCalves = nullptr;
    if (m_strRealSex == QLatin1String("F")) {
        CAniReports reports;
        reports.GetProgenySummary(m_rsCalves, m_lngLSIDNo, strType, dtpDOB->Value(), true);
    }
    m_rsMilk = nullptr;
    // Milk recordings are loaded for sex code "C" in kind "D" alone. For other animals the
    // recordset stays null, and the page has no lines.
    if (sexCode == QLatin1String("C") && m_chrKind == QLatin1Char('D')) {
        showProcessing(QStringLiteral("Loading Milk Recordings"));
        Animal_Reports::GetMilkSummary(m_rsMilk, m_lngLSIDNo, strType, m_vntRow[13], m_dtmOffDate);
    }
    hideProcessing();
    (void)g;
    if (!strTabKey.isEmpty()) {
        // tabRecords_Click does nothing for the page that is already current. Clearing the key
        // makes it build the page again from the new data.
        m_strCurrentTab.clear();
        SelectTab(strTabKey);
    }
}

void frmAniRecord::showProcessing(const QString& strText)
{
    fraProcessing->Left(250);
    fraProcessing->Enabled(true);
    // Brought to the front, since it lies over the page's other frames.
    fraProcessing->ZOrder(0);
    fraProcessing->Visible(true);
    aniPie->Left((fraProcessing->Width() - aniPie->Width()) / 2);
    // The & is doubled so that the label shows it instead of taking it as an access key mark.
    lblAction->Caption(QString(strText).replace(QLatin1Char('&'), QStringLiteral("&&")));
    lblAction->Left((fraProcessing->Width() - lblAction->Width()) / 2);
    // Lets the box be painted before the caller starts a long query. Other waiting events run here
    // too, which is why LoadHistoryData guards itself against a second entry.
    QApplication::processEvents();
}

void frmAniRecord::hideProcessing()
{
    fraProcessing->Enabled(false);
    fraProcessing->Visible(false);
    fraProcessing->Left(kPagesOffForm);
}

// ---------------------------------------------------------------------------
// Showing a page

void frmAniRecord::tabRecords_Click()
{
    // Builds the page of the selected tab. Everything is first put back to a common state, then
    // the branch for the key changes what it needs. Five of the pages share flexHealth; the
    // genealogy, breeding-value and Johne's pages push fraRecords aside and show their own frame.
    forms::Tab* tab = tabRecords->SelectedItem();
    if (!tab) return;
    const QString key = tab->Key().toUpper();
    if (key == m_strCurrentTab) return;
    // A disabled tab sends the selection back to the page on show. If that causes another click,
    // it ends at the test above because the key is the current one.
    if (tab->Tag == QLatin1String("Disabled")) {
        SelectTab(m_strCurrentTab);
        return;
    }
    HourGlass wait;
    API_Calls::LockedWindowGuard frozen(this);
    // 2 gives the vertical bar alone. The HIST and RECORD pages change it to 3, both bars, because
    // their columns are widened to the texts and may not fit.
    flexHealth->ScrollBars(2);
    for (forms::Frame* f : {fraPedigree, fraEBV, fraGraphs}) {
        f->Enabled(false);
        f->Left(kPagesOffForm);
    }
    fraRecords->Enabled(true);
    fraRecords->Move(tabRecords->Left() + 25, forms::Control::kKeep, tabRecords->Width() - 75);
    flexHealth->Width(fraRecords->Width() - 120);
    fraMoveFigures->Enabled(false);
    fraMoveFigures->Visible(false);
    cmdDelete->Enabled(false);
    cmdDelete->Caption(QStringLiteral("&Delete"));
    cmdPrint->Enabled(true);
    flexHealth->Clear();
    flexHealth->FixedCols(0);
    // The rows are set before the fixed rows, as the grid does not accept as many fixed rows as it
    // has rows. The pages with two heading rows ask for three rows for the same reason.
    flexHealth->Rows(2);
    flexHealth->FixedRows(1);
    // The map gives the columns that hold a page's keys. An entry left from another page would
    // make flexHealth_DblClick read the wrong column.
    m_keyMap.clear();
    // Handed on as blnForPrint. False therefore means the screen form, in which the Format methods
    // also enter their key columns in m_keyMap.
    bool notForPrint = false;
    if (key == QLatin1String("HOME") || key == QLatin1String("FEED")) {
        HelpContextID(key == QLatin1String("HOME") ? 604 : 610);
        fraRecords->Caption(key == QLatin1String("HOME") ? QStringLiteral("Health / Fertility / Observations")
                                                         : QStringLiteral("Feed && Weights"));
        flexHealth->Rows(3);
        flexHealth->FixedRows(2);
        const AdoRecordsetPtr& rs = key == QLatin1String("HOME") ? m_rsHealth : m_rsFeed;
        // Without records the grid takes the number of columns alone and keeps its single blank
        // line.
        if (hasRecords(rs)) BindGrid(flexHealth, rs);
        else if (rs) flexHealth->Cols(rs->Fields().Count());
        if (key == QLatin1String("HOME")) FormatHealth(flexHealth, false);
        else FormatFeed(flexHealth, notForPrint);
    } else if (key == QLatin1String("MAFF")) {
        HelpContextID(606);
        fraRecords->Caption(QStringLiteral("CIDs && Movements"));
        flexHealth->Rows(3);
        flexHealth->FixedRows(2);
        BindGrid(flexHealth, m_rsMoves);
        // The grid is made narrower so that it ends before the figures frame at its right.
        flexHealth->Width(fraMoveFigures->Left() - fraRecords->Left() - 180);
        fraMoveFigures->Enabled(true);
        fraMoveFigures->Visible(true);
        FormatMovements(flexHealth, notForPrint);
    } else if (key == QLatin1String("HIST")) {
        HelpContextID(m_blnSheep ? 615 : 612);
        fraRecords->Caption(QStringLiteral("History"));
        flexHealth->ScrollBars(3);
        BindGrid(flexHealth, m_rsCalves);
        FormatCalves(flexHealth, notForPrint);
        // Comes after the format, which sets the headings and the basic widths that this starts
        // from.
        forms::FlexWidenColumnsToTexts(*flexHealth);
    } else if (key == QLatin1String("RECORD")) {
        HelpContextID(614);
        fraRecords->Caption(QStringLiteral("Milk Recordings"));
        flexHealth->ScrollBars(3);
        BindGrid(flexHealth, m_rsMilk);
        FormatRecordings(flexHealth);
        // A lactation's six-figure yield and its neighbours show whole.
        forms::FlexWidenColumnsToTexts(*flexHealth);
        selectRecordingLine();
    } else if (key == QLatin1String("GENE")) {
        showGenealogyPage();
    } else if (key == QLatin1String("EBV")) {
        showEBVPage();
    } else if (key == QLatin1String("GRAPH")) {
        showJohnesPage();
    }
    // Set last, so that a page that failed with an error does not count as current and can be
    // clicked again.
    m_strCurrentTab = key;
}

// Selects the recording of the day in m_dtmGridDate, or the last line when no day is given or none
// matches, and scrolls to it.
void frmAniRecord::selectRecordingLine()
{
    const long fixed = flexHealth->FixedRows();
    if (!hasRecords(m_rsMilk)) return;
    long row = flexHealth->Rows() - 1;
    if (!m_dtmGridDate.IsEmpty() && !m_dtmGridDate.IsNull() && vb::NzDbl(m_dtmGridDate) != 0) {
        const long day = static_cast<long>(vb::CDate(m_dtmGridDate).serial);
        for (long r = fixed; r < flexHealth->Rows(); ++r) {
            const QString cell = flexHealth->TextMatrix(r, 3);
            // Column 3 holds the date as a serial number. Both sides are cut to whole days, so a
            // cell of 45000.25 matches day 45000.
            if (vb::IsNumeric(vb::Variant(cell)) && static_cast<long>(cell.toDouble()) == day) {
                row = r;
                break;
            }
        }
        // The wanted day is used once. The next visit to the page goes to the last line again.
        m_dtmGridDate = vb::Variant(0);
    }
    flexHealth->Row(row);
    flexHealth->TopRow(row);
}

void frmAniRecord::swapAgeColumns()
{
    // The age in days and the age in months are both in the grid, and one of them has no width.
    // Changing the view is therefore a matter of two widths and needs no new data.
    const bool days = xavora::g->g_blnDaysView;
    flexHealth->ColWidth(0, days ? 570 : 0);
    flexHealth->ColWidth(1, days ? 0 : 570);
}

// ---------------------------------------------------------------------------
// Formats

void frmAniRecord::FormatHealth(forms::FlexGrid* grid, bool blnForPrint)
{
    const bool days = xavora::g->g_blnDaysView;
    const bool kindW = m_strHistoryKind == QLatin1String("W");
    const long cols = m_rsHealth ? m_rsHealth->Fields().Count() : 14;
    // The fourteen headings below and the hidden columns 12 and 13 need this many columns, even
    // when the recordset is missing.
    grid->Cols(std::max(cols, 14L));
    if (grid->FixedRows() < 2) {
        if (grid->Rows() < 3) grid->Rows(3);
        grid->FixedRows(2);
    }
    // All columns start hidden, and those to be seen get a width afterwards. The others still hold
    // their texts: column 12 the key of the line and column 13 the code that decides its look.
    for (long c = 0; c < grid->Cols(); ++c) grid->ColWidth(c, 0);
    for (long c = 0; c <= 8; ++c) grid->TextMatrix(0, c, QStringLiteral(" "));
    // The same text in three neighbouring cells is joined into one heading by the merging set
    // further down.
    for (long c = 9; c <= 11; ++c) grid->TextMatrix(0, c, QStringLiteral("Days From:"));
    const QString heads[] = {QStringLiteral("Age D"), QStringLiteral("Age M"), QString(), QStringLiteral("Date"),
                             QStringLiteral("Type"),  QStringLiteral("Event"), QStringLiteral("Comment"),
                             QStringLiteral("Op."),   QString(),               QStringLiteral("Calving"),
                             kindW ? QStringLiteral("Last Weigh") : QStringLiteral("Last Fert."),
                             QStringLiteral("Today"), QString(),               QString()};
    for (long c = 0; c < 14; ++c) grid->TextMatrix(1, c, heads[c]);
    grid->ColWidth(0, days ? 570 : 0);
    grid->ColWidth(1, days ? 0 : 570);
    const long dateWidths[] = {840, 1095, 1335};
    // A level outside the three widths is drawn to the nearest one: 5 counts as 2 and gives 1335.
    grid->ColWidth(3, dateWidths[std::clamp(m_intDateWidthLevel, 0, 2)]);
    grid->ColWidth(4, 1140);
    grid->ColWidth(5, kindW ? 2750 : 2660);
    grid->ColWidth(7, 700);
    grid->ColWidth(9, kindW ? 0 : 750);
    grid->ColWidth(10, kindW ? 915 : 750);
    grid->ColWidth(11, kindW ? 915 : 750);
    if (m_blnSheep) {
        for (long c = 9; c <= 11; ++c) {
            grid->ColWidth(c, 0);
            grid->TextMatrix(1, c, QString());
        }
    }
    for (long c = 9; c <= 11; ++c) grid->ColAlignmentFixed(c, 4);
    // Mode 2 joins neighbouring cells with equal text, here in the rows marked with MergeRow.
    grid->MergeCells(2);
    grid->MergeRow(0, true);
    grid->MergeRow(1, true);

    if (hasRecords(m_rsHealth)) {
        grid->ColAlignment(4, 0);
        grid->ColAlignment(8, 7);
        long lact = 0;
        // Rows() is asked on every turn because the loop inserts lines as it goes.
        for (long r = grid->FixedRows(); r < grid->Rows(); ++r) {
            const QString type = grid->TextMatrix(r, 4).trimmed();
            const QString dsType = grid->TextMatrix(r, 13);
            // A line numbering the lactation or season is put under each calving or lambing,
            // counted from 1 in grid order. For a calving in row 5 the new line is row 6; the
            // extra step of r passes over it, and the loop goes on with row 7.
            if (type == QLatin1String("Calved") || type == QLatin1String("Lambed")) {
                grid->AddItem(QString(), r + 1);
                const long n = r + 1;
                grid->TextMatrix(n, 2, grid->TextMatrix(r, 2));
                const QString text = (m_blnSheep ? QStringLiteral("Season ") : QStringLiteral("Lactation ")) +
                                     QString::number(++lact);
                grid->TextMatrix(n, 3, text);
                // The same text goes into columns 3 and 4, so that the merged row shows it once
                // across both.
                grid->TextMatrix(n, 4, text);
                grid->MergeRow(n, true);
                for (long c : {3L, 4L}) {
                    grid->Row(n);
                    grid->Col(c);
                    grid->CellFontBold(true);
                }
                if (blnForPrint) grid->RowData(n, 1);
                ++r;
                continue;
            }
            if (dsType == QLatin1String("ZR")) {
                lineColour(grid, r, forms::vbBlue);
                // The cost is shown with its sign turned: 12.5 becomes -12.5. A blank cost stays
                // blank and does not become a zero.
                const QString cost = grid->TextMatrix(r, 8);
                if (!cost.trimmed().isEmpty())
                    grid->TextMatrix(r, 8, vb::Format(vb::Variant(-cost.toDouble()), xavora::g->strCurFormat));
            } else if (dsType == QLatin1String("DU")) {
                for (long c : {4L, 9L}) {
                    grid->Row(r);
                    grid->Col(c);
                    grid->CellFontBold(true);
                }
            }
        }
    }
    if (grid == flexHealth) {
        // Each column as wide as its texts need on the screen, the comment
        // column taking what is left.
        forms::FlexWidenColumnsToTexts(*grid, 6);
        // This comes after the lactation lines are in, so their texts count too. If the last
        // fitting fails, the error is dropped and the grid keeps the widths it has by then. A grid
        // other than flexHealth keeps the fixed widths set above.
        try {
            xavora::pf->CalcFinalColWidth(*grid, 6);
        } catch (const vb::Error&) {
        }
    }
    // The page opens at the end of the list.
    if (hasRecords(m_rsHealth)) grid->TopRow(grid->Rows() - 1);
    if (!blnForPrint) m_keyMap.insert(QStringLiteral("UseID"), 12);
}

void frmAniRecord::FormatMovements(forms::FlexGrid* grid, bool& blnForPrint)
{
    const bool days = xavora::g->g_blnDaysView;
    // The keys entered at the end reach up to column 13, so there must be at least fourteen
    // columns.
    grid->Cols(std::max(14L, grid->Cols()));
    if (grid->FixedRows() < 2) {
        if (grid->Rows() < 3) grid->Rows(3);
        grid->FixedRows(2);
    }
    for (long c = 0; c < grid->Cols(); ++c) {
        grid->ColWidth(c, 0);
        grid->TextMatrix(0, c, QStringLiteral(" "));
    }
    const QString heads[] = {QStringLiteral("Age D"), QStringLiteral("Age M"), QString(), QStringLiteral("Date"),
                             QStringLiteral("Type"), QStringLiteral("Event"), QStringLiteral("Last Move"),
                             QStringLiteral("Today"),
                             QStringLiteral("Value ") + xavora::g->g_strCurSymbol.trimmed()};
    for (long c = 0; c < 9; ++c) grid->TextMatrix(1, c, heads[c]);
    grid->TextMatrix(0, 6, QStringLiteral("Days From:"));
    grid->TextMatrix(0, 7, QStringLiteral("Days From:"));
    grid->ColWidth(0, days ? 570 : 0);
    grid->ColWidth(1, days ? 0 : 570);
    grid->ColWidth(3, 840);
    grid->ColWidth(4, 1140);
    grid->ColWidth(5, 2160);
    grid->ColWidth(6, 855);
    grid->ColWidth(7, 855);
    grid->ColAlignmentFixed(6, 4);
    grid->ColAlignmentFixed(7, 4);
    if (grid == flexHealth) {
        // Column 5, the event, takes the room that is left. A failure here costs the fitting but
        // not the page.
        try {
            xavora::pf->CalcFinalColWidth(*grid, 5);
        } catch (const vb::Error&) {
        }
    }
    grid->MergeCells(2);
    grid->MergeRow(0, true);
    grid->MergeRow(1, true);
    if (hasRecords(m_rsMoves)) {
        grid->ColAlignment(4, 0);
        grid->ColAlignment(8, 7);
    }
    // The five key columns have no width and serve flexHealth_DblClick, which reads them by these
    // names.
    if (!blnForPrint) {
        m_keyMap.insert(QStringLiteral("UseBatchNo"), 9);
        m_keyMap.insert(QStringLiteral("UseType"), 10);
        m_keyMap.insert(QStringLiteral("MoveIDType"), 11);
        m_keyMap.insert(QStringLiteral("MoveSource"), 12);
        m_keyMap.insert(QStringLiteral("UseID"), 13);
        // Puts the current row on the first data line, since a double-click counts a row among the
        // headings as no line at all.
        if (grid->Rows() > grid->FixedRows()) grid->Row(grid->FixedRows());
    }
}

void frmAniRecord::FormatFeed(forms::FlexGrid* grid, bool& blnForPrint)
{
    const bool days = xavora::g->g_blnDaysView;
    QHash<QString, long> col;
    // BindGrid fills the columns by position, so this list must name the fields in the order of
    // the recordset. The rest of the method finds its columns by name through it.
    const QStringList fields{QStringLiteral("AgeDays"),    QStringLiteral("AgeMonths"), QStringLiteral("DateFromSort"),
                             QStringLiteral("DateFrom"),   QStringLiteral("DateToSort"), QStringLiteral("DateTo"),
                             QStringLiteral("Type"),       QStringLiteral("Event"),     QStringLiteral("Quantity"),
                             QStringLiteral("EventType"),  QStringLiteral("DaysFromPrev"), QStringLiteral("WeightGain"),
                             QStringLiteral("DLWG"),       QStringLiteral("Grade"),     QStringLiteral("Cost"),
                             QStringLiteral("Comment"),    QStringLiteral("UseID")};
    for (int i = 0; i < fields.size(); ++i) col.insert(fields[i], i);
    grid->Cols(std::max<long>(fields.size(), grid->Cols()));
    if (grid->FixedRows() < 2) {
        if (grid->Rows() < 3) grid->Rows(3);
        grid->FixedRows(2);
    }
    for (long c = 0; c < grid->Cols(); ++c) {
        grid->ColWidth(c, 0);
        grid->TextMatrix(0, c, QStringLiteral(" "));
        grid->TextMatrix(1, c, QString());
    }
    // The columns from EventType to Grade get one text, which merging turns into a single heading
    // over the weights.
    for (long c = col[QStringLiteral("EventType")]; c <= col[QStringLiteral("Grade")]; ++c)
        grid->TextMatrix(0, c, QStringLiteral("Weights (Kg)"));
    // The heading joins over its columns whether or not a dead weight's line
    // sets the grid to merge (rows only) below.
    grid->MergeCells(2);
    grid->MergeRow(0, true);
    struct Head { const char* field; const char* head; long width; int align; };
    const Head heads[] = {{"AgeDays", "Age D", days ? 525 : 0, -1}, {"AgeMonths", "Age M", days ? 0 : 525, -1},
                          {"DateFrom", "Start", 850, -1},         {"DateTo", "End", 850, -1},
                          {"Type", "Type", 950, -1},              {"Event", "Event", 2000, -1},
                          {"DaysFromPrev", "Days", 580, 7},       {"WeightGain", "Gain", 680, 7},
                          {"DLWG", "DLWG", 680, 7},               {"Grade", "Grade", 900, -1},
                          {"Comment", "Comment", 2260, -1},       {"Cost", "Cost ", 0, 7}};
    for (const Head& h : heads) {
        const long c = col[QString::fromLatin1(h.field)];
        QString text = QString::fromLatin1(h.head);
        // The heading with the trailing space is the one that gets the currency symbol added.
        if (text == QLatin1String("Cost ")) text += xavora::g->g_strCurSymbol.trimmed();
        grid->TextMatrix(1, c, text);
        grid->ColWidth(c, h.width);
    }
    if (grid == flexHealth) {
        forms::FlexWidenColumnsToTexts(*grid, col[QStringLiteral("Comment")]);
        try {
            xavora::pf->CalcFinalColWidth(*grid, col[QStringLiteral("Comment")]);
        } catch (const vb::Error&) {
        }
    }
    if (hasRecords(m_rsFeed)) {
        for (const char* f : {"Quantity", "DaysFromPrev", "WeightGain", "DLWG", "Cost"})
            grid->ColAlignment(col[QString::fromLatin1(f)], 7);
        // Becomes true once a live weight from a day other than the birth date has been passed. A
        // birth weight alone does not allow a killing-out figure, and the order of the lines
        // matters, since the live weight must stand above the dead one.
        bool weighedAlive = false;
        const QString dobSort = m_vntRow[13].IsNull() || VStr(m_vntRow[13]).isEmpty()
                                    ? QString()
                                    : QString::number(static_cast<long>(vb::CDate(m_vntRow[13]).serial));
        for (long r = grid->FixedRows(); r < grid->Rows(); ++r) {
            const QString type = grid->TextMatrix(r, col[QStringLiteral("EventType")]);
            if (type == QLatin1String("D")) {
                lineColour(grid, r, forms::vbBlue);
                const double qty = grid->TextMatrix(r, col[QStringLiteral("Quantity")]).toDouble();
                // The dead weight as a percentage of the last live weight: 330 over 600 gives
                // 55.0. Without a live weight, a quantity above zero or a last weight other than
                // zero it says N/A, which also keeps the division from being done with zero.
                const QString ko = weighedAlive && qty > 0 && m_dblLastWeight != 0
                                       ? QStringLiteral("KO % = ") +
                                             vb::Format(vb::Variant(qty / m_dblLastWeight * 100), QStringLiteral("#0.0"))
                                       : QStringLiteral("KO %   N/A");
                // The three neighbouring columns get the same text, and the merged row shows it
                // once across them.
                for (const char* f : {"DaysFromPrev", "WeightGain", "DLWG"}) {
                    const long c = col[QString::fromLatin1(f)];
                    grid->TextMatrix(r, c, ko);
                    grid->Row(r);
                    grid->Col(c);
                    if (QLatin1String(f) == QLatin1String("DaysFromPrev") || blnForPrint) grid->CellAlignment(1);
                }
                grid->MergeCells(2);
                grid->MergeRow(r, true);
                if (blnForPrint) grid->RowData(r, 2);
            } else if (type == QLatin1String("L")) {
                const QString sort = grid->TextMatrix(r, col[QStringLiteral("DateFromSort")]);
                // Compared as whole days. When no birth date is known, dobSort is empty and every
                // live weight counts.
                if (QString::number(static_cast<long>(sort.toDouble())) != dobSort) weighedAlive = true;
            } else if (type == QLatin1String("A")) {
                lineColour(grid, r, forms::vbBlue);
            } else if (type == QLatin1String("I")) {
                lineColour(grid, r, forms::vbRed);
            }
        }
        grid->TopRow(grid->Rows() - 1);
    }
    // The key is the last of the named fields, column 16.
    if (!blnForPrint) m_keyMap.insert(QStringLiteral("UseID"), col[QStringLiteral("UseID")]);
}

void frmAniRecord::FormatCalves(forms::FlexGrid* grid, bool& blnForPrint)
{
    const bool s = m_blnSheep;
    struct Col { const char* head; const char* sheepHead; long width; long sheepWidth; int align; };
    // One entry for each column, in the order of the recordset, with the heading and width for
    // cattle and for sheep. A width of 0 hides a column whose text is still read below, such as 0
    // and 21. An alignment of -1 leaves the grid's own.
    const Col cols[] = {
        {"", "", 0, 0, -1},
        {"LC", "SN", 315, 315, 4},
        {"Calved", "Lambed", 840, 840, 4},
        {"", "", 0, 0, -1},
        {"C.I.", "L.I.", 420, 420, 7},
        {"Sex", "Sex", 555, 1000, 1},
        {"Calf EarTag", "Lamb EarTag", 1440, 1440, -1},
        {"B Kg", "B Kg", 450, 450, 7},
        {"100", "LW Date", 390, 875, 7},
        {"200", "LWKg", 390, 610, 7},
        {"300", "LW Grade", 390, 875, 7},
        {"400", "", 390, 0, 7},
        {"500", "", 390, 0, 7},
        {"L Kg", "L Kg", 450, 0, 7},
        {"DLWG", "DLWG", 600, 600, 7},
        {"Grade", "Grade", 630, 840, 1},
        {"KO%", "KO%", 465, 565, 7},
        {"Sire", "Sire", 1335, 1500, 1},
        {"DS", "DS", 465, 0, 7},
        {"NS", "NS", 405, 0, 7},
        {"DW", "DW", 405, 405, 7},
        {"", "", 0, 0, -1},
        {"Pedigree Name", "Pedigree Name", 1365, 1365, 1},
        {"Calving Comment", "Lambing Comment", 1425, 1425, 1},
    };
    grid->Cols(std::max(24L, grid->Cols()));
    for (long c = 0; c < grid->Cols(); ++c) grid->ColWidth(c, 0);
    for (long c = 0; c < 24; ++c) {
        const Col& d0 = cols[c];
        grid->TextMatrix(0, c, QString::fromLatin1(s ? d0.sheepHead : d0.head));
        grid->ColWidth(c, s ? d0.sheepWidth : d0.width);
        // For sheep, column 8 holds a date instead of a weight, so it is centred and not set to
        // the right.
        if (c == 8 && s) grid->ColAlignmentFixed(c, 4);
    }
    grid->MergeCells(0);
    if (!hasRecords(m_rsCalves)) return;
    for (long c = 0; c < 24; ++c)
        if (cols[c].align >= 0) grid->ColAlignment(c, s && c == 8 ? 4 : cols[c].align);
    // Starting values that match no ordinary number, so the first line is not taken for a repeat.
    QString prevNo = QStringLiteral("-1"), prevInterval = QStringLiteral("-1");
    QString prevDate;
    const long last = grid->Rows() - 1;
    for (long r = grid->FixedRows(); r <= last; ++r) {
        // The three texts are read before any cell is blanked. The comparison with the next line
        // therefore works on the full values, even for a third lamb of one ewe.
        const QString date = grid->TextMatrix(r, 2);
        const QString no = grid->TextMatrix(r, 1);
        const QString interval = grid->TextMatrix(r, 4);
        // A stillbirth is told by the sex column for sheep and by the ear tag column for cattle.
        const bool still = like(grid->TextMatrix(r, s ? 5 : 6), QStringLiteral("Still"));
        if (like(date, QStringLiteral("SN"))) {
            if (s) {
                grid->TextMatrix(r, 4, QString());
                lineColour(grid, r, forms::vbBlue);
                lineUnderline(grid, r);
            }
        } else if (like(date, QStringLiteral("Av"))) {
        } else if (still) {
            if (s) {
                if (no == prevNo) grid->TextMatrix(r, 1, QString());
                if (date == prevDate) grid->TextMatrix(r, 2, QString());
            }
            grid->TextMatrix(r, 4, QString());
            prevNo = no;
            prevDate = date;
        } else if (grid->TextMatrix(r, 0) != QLatin1String("-1")) {
            if (s) {
                // For sheep, what repeats the line above is blanked. Two lambs with season 3 and
                // the same date show both on the first line alone, and a line with season 4 starts
                // afresh. The date and the interval are looked at only within the same season.
                if (no == prevNo) {
                    grid->TextMatrix(r, 1, QString());
                    if (date == prevDate) grid->TextMatrix(r, 2, QString());
                    if (interval == prevInterval) grid->TextMatrix(r, 4, QString());
                }
            }
            const QString foster = grid->TextMatrix(r, 21);
            if (foster == QLatin1String("ON")) lineColour(grid, r, forms::RGB(0, 192, 0));
            else if (foster == QLatin1String("OFF")) lineColour(grid, r, forms::vbRed);
            prevNo = no;
            prevDate = date;
            prevInterval = interval;
        } else if (s) {
            grid->TextMatrix(r, 4, QString());
        }
    }
    // The last line is set off from the others whatever it holds.
    lineColour(grid, last, forms::vbBlue);
    lineUnderline(grid, last);
    // The line helpers leave the current cell on the last column, so the column is set again.
    grid->Col(3);
    (void)blnForPrint;
}

void frmAniRecord::FormatRecordings(forms::FlexGrid* grid)
{
    struct Col { const char* head; long width; int align; };
    // One entry for each column by position. Columns without a width are hidden, among them 3, the
    // date as a number, and 14, the key.
    const Col cols[] = {{"", 0, -1},       {"LC", 400, 4},   {"Date", 900, 4},   {"", 0, -1},
                        {"Yield", 750, 7}, {"DiM", 750, 7},  {"Kg/D", 750, 7},   {"KgM", 0, 7},
                        {"Fat%", 750, 7},  {"Pro%", 750, 7}, {"Lact%", 750, 7},  {"CCount", 750, 7},
                        {"", 0, -1},       {"", 0, -1},      {"", 0, -1}};
    grid->Cols(std::max(15L, grid->Cols()));
    for (long c = 0; c < grid->Cols(); ++c) grid->ColWidth(c, 0);
    for (long c = 0; c < 15; ++c) {
        QString head = QString::fromLatin1(cols[c].head);
        // The currency symbol is put in front of this one heading.
        if (head == QLatin1String("KgM")) head = xavora::g->g_strCurSymbol.trimmed() + head;
        grid->TextMatrix(0, c, head);
        grid->ColWidth(c, cols[c].width);
    }
    grid->MergeCells(0);
    if (hasRecords(m_rsMilk)) {
        for (long c = 0; c < 15; ++c)
            if (cols[c].align >= 0) grid->ColAlignment(c, cols[c].align);
        for (long r = grid->Rows() - 1; r >= grid->FixedRows(); --r) {
            // Lines with a number above zero in the first heading column are set off in blue and
            // underlined. Blank or other text converts to 0 and leaves the line plain.
            if (grid->TextMatrix(r, 1).toDouble() > 0) {
                lineColour(grid, r, forms::vbBlue);
                lineUnderline(grid, r);
            }
        }
    }
    m_keyMap.insert(QStringLiteral("UseID"), 14);
    // The same column that selectRecordingLine searches for the wanted day.
    m_keyMap.insert(QStringLiteral("DateSort"), 3);
    grid->Col(3);
}

// ---------------------------------------------------------------------------
// Double-click or Enter on a line

void frmAniRecord::flexHealth_DblClick()
{
    auto& g = *xavora::g;
    if (g.g_blnRPT) {
        forms::Beep();
        return;
    }
    HourGlass wait;
    const long row = flexHealth->Row();
    // A click on the headings gives a row above the data. It is treated like a line without a key
    // and ends in a beep.
    const bool dataLines = row >= flexHealth->FixedRows();
    const QString key = m_strCurrentTab;
    if (key == QLatin1String("HIST")) {
        // The calves page has no UseID column: its lines are keyed by the calf's number.
        const QString date = dataLines ? flexHealth->TextMatrix(row, 2) : QString();
        // The season and average lines belong to no single calf, so there is no record to open.
        // They are told by the text in the date column, as in FormatCalves.
        if (!hasRecords(m_rsCalves) || !dataLines || like(date, QStringLiteral("SN")) || like(date, QStringLiteral("Av"))) {
            forms::Beep();
            return;
        }
        const long calf = flexHealth->TextMatrix(row, 0).toLong();
        const bool still = like(flexHealth->TextMatrix(row, m_blnSheep ? 5 : 6), QStringLiteral("Still"));
        // Opens the calf's own record. A calf without a number, with the -1 that some lines carry,
        // or stillborn has none to open.
        if (calf > 0 && !still) MoveToAnimal(calf, false);
        else forms::Beep();
        return;
    }
    // The column comes from the map that the page's Format method filled. A page that entered no
    // key gives an empty text.
    const QString useID = dataLines && m_keyMap.contains(QStringLiteral("UseID"))
                              ? flexHealth->TextMatrix(row, m_keyMap.value(QStringLiteral("UseID")))
                              : QString();
    // The lactation lines that FormatHealth inserts also end here, because their key column was
    // never filled.
    if (useID.trimmed().isEmpty()) {
        forms::Beep();
        return;
    }
    if (key == QLatin1String("MAFF")) {
        const QString useType = flexHealth->TextMatrix(row, m_keyMap.value(QStringLiteral("UseType")));
        const QString kind = flexHealth->TextMatrix(row, m_keyMap.value(QStringLiteral("MoveIDType"))).trimmed();
        if (useType == QLatin1String("M") && kind.startsWith(QLatin1Char('B'))) {
            if (!VStr(m_vntRow[1]).startsWith(QLatin1Char('B')) || g.g_strHomeCountry == QLatin1String("O") ||
                g.g_strHomeCountry == QLatin1String("I"))
                forms::Beep();
        } else if (useType == QLatin1String("S")) {
            forms::Beep();
        }
    }
}
