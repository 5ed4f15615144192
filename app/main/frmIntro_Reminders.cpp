// The main screen's reminders grid: filled from the due diary entries,
// formatted, ticked done and running system entries.
#include "app/main/frmIntro.h"

#include "app/Globals.h"
#include "app/animals/rules/SystemReminders.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet_Reminders.h"
#include "platform/forms/Animation.h"
#include "app/ui/ImageList.h"
#include "app/ui/Resizer.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/modResize.h"
#include "app/ui/ulvGrid.h"
#include "app/utilities/ProgramLog.h"
#include "app/utilities/Public_Functions.h"
#include "app/utilities/Shared_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

// The order must match the recordset's first eleven fields, because fillReminderGrid reads them by
// position while the other methods find columns by these names through m_colMap.
const char* const kColumns[] = {"SchID",    "TagText", "Tag",    "SchDate", "GroupDesc", "Complete",
                                "SchDesc",  "SchSys",  "SchDone", "SchDateLng", "SchSysType"};
constexpr long kColCount = 11;

// Null and Empty become an empty string, and Booleans are spelt out as "True" or "False", the text
// that readsTrue later looks for.
QString cellText(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return QString();
    if (v.Type() == vb::VarType::Boolean) return v.ToBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.ToString();
}

bool readsTrue(const QString& s) { return s.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0; }

// Falls back to the program's own picture when the menu form has none under that name.
QImage tickPicture()
{
    QPixmap pix = frmMenusGeneralPicture(QStringLiteral("Tick"));
    if (pix.isNull()) pix = ProgramPicture(QStringLiteral("Tick"));
    return pix.toImage();
}

} // namespace

// The grid takes the reminder recordset's columns and rows.
void frmIntro::fillReminderGrid()
{
    auto& g = *xavora::g;
    msgSchedule->Redraw(false);
    msgSchedule->Clear();
    msgSchedule->FixedCols(0);
    msgSchedule->Cols(kColCount);
    msgSchedule->Rows(1);
    msgSchedule->FixedRows(1);
    // The raw field names are written first; FormatIntroScheduleGrid then replaces the headings of
    // the columns it shows.
    for (long c = 0; c < kColCount; ++c) msgSchedule->TextMatrix(0, c, QString::fromLatin1(kColumns[c]));
    if (g.g_rsSchedule) {
        jet::Recordset& rs = *g.g_rsSchedule;
        // BOF and EOF are both true only on an empty recordset, where DAO's MoveFirst would raise
        // an error.
        if (!rs.BOF_() || !rs.EOF_()) rs.MoveFirst();
        long row = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++row) {
            // Row 0 holds the headings, so the first record lands in row 1 and the grid grows by
            // one row per record.
            msgSchedule->Rows(row + 1);
            for (long c = 0; c < kColCount; ++c) {
                const vb::Variant v = rs.Fields(c).Value();
                msgSchedule->TextMatrix(row, c, cellText(v));
            }
        }
    }
    msgSchedule->Redraw(true);
}

// Works on a grid already filled by fillReminderGrid: it hides all columns, widens the ones to be
// shown, then colours and ticks row by row from the hidden flag columns. It also builds m_colMap,
// which the click and key handlers need to find their columns.
void frmIntro::FormatIntroScheduleGrid()
{
    auto& g = *xavora::g;
    m_colMap.clear();
    for (long c = 0; c < kColCount; ++c) m_colMap.insert(QString::fromLatin1(kColumns[c]), c);
    // The widths below are meant for the unresized grid, so the control goes back to its default
    // size first and is scaled again at the end.
    const bool resized = fobjResizer && fobjResizer->ControlSize_ResetToDefault(msgSchedule->Name(), false);
    msgSchedule->Cols(m_colMap.size());
    // Zero width hides a column but keeps its text readable, which is how SchID and the flags stay
    // available to the handlers.
    for (long c = 0; c < msgSchedule->Cols(); ++c) msgSchedule->ColWidth(c, 0);
    const long colDate = m_colMap.value(QStringLiteral("SchDate"));
    const long colType = m_colMap.value(QStringLiteral("GroupDesc"));
    const long colDone = m_colMap.value(QStringLiteral("Complete"));
    const long colDesc = m_colMap.value(QStringLiteral("SchDesc"));
    const long colSys = m_colMap.value(QStringLiteral("SchSys"));
    const long colDoneFlag = m_colMap.value(QStringLiteral("SchDone"));
    const long colDay = m_colMap.value(QStringLiteral("SchDateLng"));
    const long colSysType = m_colMap.value(QStringLiteral("SchSysType"));
    msgSchedule->ColWidth(colDate, 825);
    msgSchedule->TextMatrix(0, colDate, QStringLiteral("Date"));
    msgSchedule->ColWidth(colType, 1000);
    msgSchedule->TextMatrix(0, colType, QStringLiteral("Type"));
    msgSchedule->ColWidth(colDone, 500);
    msgSchedule->TextMatrix(0, colDone, QStringLiteral("Done"));
    msgSchedule->TextMatrix(0, colDesc, QStringLiteral("Description"));
    // Comes after the fixed widths are set, since the description column is sized last.
    xavora::pf->CalcFinalColWidth(*msgSchedule, colDesc);
    const long lastRow = msgSchedule->Rows() - 1;
    if (lastRow >= 1) {
        // Fill style 1 spreads a cell format over the whole selection. It is put back to 0 so that
        // later formats, such as the tick's alignment, touch one cell only.
        msgSchedule->FillStyle(1);
        msgSchedule->select(1, colType, lastRow, colType);
        msgSchedule->CellAlignment(1);   // left, centre
        msgSchedule->FillStyle(0);
    }
    // Only the whole day counts, so an entry dated today is already due whatever the time.
    const long today = static_cast<long>(vb::DateOnly(g.g_dtmToday).serial);
    QImage tick;
    for (long r = 1; r <= lastRow; ++r) {
        if (readsTrue(msgSchedule->TextMatrix(r, colDoneFlag))) {
            // The picture is fetched at the first ticked row and reused for the rest.
            if (tick.isNull()) tick = tickPicture();
            msgSchedule->setCellPicture(r, colDone, tick);
            msgSchedule->Row(r);
            msgSchedule->Col(colDone);
            msgSchedule->CellAlignment(3);   // centre, top
        }
        // -1 means that the row keeps the grid's normal colour.
        long colour = -1;
        bool boldFromType = false;
        // System entries are tested first, so they stay blue even when overdue or done. Red is
        // left for ordinary entries that are not done and whose day is today or earlier: with
        // today 45292, day 45291 turns red and 45293 does not.
        if (readsTrue(msgSchedule->TextMatrix(r, colSys))) {
            colour = 0xFF0000;   // blue
            boldFromType = msgSchedule->TextMatrix(r, colSysType) == QStringLiteral("UPD");
        } else if (!readsTrue(msgSchedule->TextMatrix(r, colDoneFlag)) &&
                   msgSchedule->TextMatrix(r, colDay).toLong() <= today) {
            colour = 0x0000FF;   // red
        }
        if (colour >= 0) {
            msgSchedule->FillStyle(1);
            msgSchedule->select(r, 0, r, msgSchedule->Cols() - 1);
            msgSchedule->CellForeColor(colour);
            if (boldFromType) {
                // The bold type starts at the type column, so the date and the columns before the
                // type keep their weight according to their place in the grid.
                msgSchedule->select(r, colType, r, msgSchedule->Cols() - 1);
                msgSchedule->CellFontBold(true);
            }
            msgSchedule->FillStyle(0);
        }
        // The visible date is rebuilt from the serial day number, not from the SchDate text: 45292
        // shows as 01/01/24.
        const long day = msgSchedule->TextMatrix(r, colDay).toLong();
        msgSchedule->TextMatrix(r, colDate, vb::ToQDate(vb::Date(static_cast<double>(day))).toString(QStringLiteral("dd/MM/yy")));
    }
    // The selections above moved the current row, so it is set back to the first entry.
    if (lastRow >= 1) msgSchedule->Row(1);
    if (resized) fobjResizer->ControlSize_Restore(msgSchedule->Name(), false);
}

// Closes the shared recordset, loads a new one, then fills and formats in that order, as the
// formatting reads the cells.
void frmIntro::ReloadReminders()
{
    auto& g = *xavora::g;
    if (g.g_rsSchedule) g.g_rsSchedule->Close();
    msgSchedule->Redraw(false);
    // fillReminderGrid switches redrawing on again when it ends, so hiding the grid is what keeps
    // the unformatted rows from showing.
    msgSchedule->Visible(false);
    g.g_rsSchedule = VarSet::LoadReminders(true);
    fillReminderGrid();
    FormatIntroScheduleGrid();
    msgSchedule->Visible(true);
    msgSchedule->Redraw(true);
}

bool frmIntro::gridHasRows() const { return msgSchedule->Rows() > 1; }

// A current row in the headings counts as not system. The answer depends on m_colMap, so the grid
// must have been formatted once.
bool frmIntro::currentRowIsSystem() const
{
    const long row = msgSchedule->Row();
    return row >= 1 && readsTrue(msgSchedule->TextMatrix(row, m_colMap.value(QStringLiteral("SchSys"))));
}

void frmIntro::cmdUpdateSchedule_Click()
{
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString caption = lblMainText->Caption();
    // The grid sits inside two nested containers, so their offsets are added up to place the
    // overlay.
    showOverlayOver(fraSummaries->Top() + fraReminders->Top() + msgSchedule->Top(),
                    fraSummaries->Left() + fraReminders->Left() + msgSchedule->Left(), msgSchedule->Width(),
                    msgSchedule->Height(), QString());
    // The refresh takes its flag by reference and therefore needs a variable, not a literal.
    bool regenerate = true;
    Data_Handling::RefreshIntroReminders(regenerate);
    g.g_blnSchUp = false;
    RefreshTimerTick();
    hideOverlay(caption);
    QApplication::restoreOverrideCursor();
}

void frmIntro::msgSchedule_DblClick()
{
    if (xavora::g->g_blnRPT) {
        forms::Beep();
        return;
    }
    if (!gridHasRows()) return;
    if (currentRowIsSystem()) runSystemEntry();
}

// Enter, plus and minus all run a system entry. On an ordinary row plus and minus both toggle the
// done state, and Enter is left unhandled.
void frmIntro::msgSchedule_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13 && KeyAscii != '+' && KeyAscii != '-') return;
    if (!gridHasRows()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (currentRowIsSystem()) {
        // Zeroing the key marks it as used, so nothing else acts on it.
        KeyAscii = 0;
        runSystemEntry();
    } else if (KeyAscii != 13) {
        KeyAscii = 0;
        ToggleReminderDone();
    }
    QApplication::restoreOverrideCursor();
}

void frmIntro::msgSchedule_MouseDown(int Button, int /*Shift*/, double X, double Y)
{
    if (Button != 1 || !gridHasRows()) return;
    const long col = xavora::pf->GetGridColumn(static_cast<float>(X), *msgSchedule);
    if (col != m_colMap.value(QStringLiteral("Complete"))) return;
    // The press comes before the grid moves to the row under the pointer:
    // the tick belongs to that row, so that one click ticks it.
    const long row = Shared_Functions::GetGridRow(Y, msgSchedule);
    // A press on the heading row is ignored.
    if (row < msgSchedule->FixedRows()) return;
    msgSchedule->Row(row);
    if (currentRowIsSystem()) forms::Beep();
    else ToggleReminderDone();
}

// Reopens the diary record by the SchID of the current row, because the grid holds only text. Each
// way out restores the wait cursor, and on failure this happens before the message box opens.
void frmIntro::runSystemEntry()
{
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    jet::RecordsetPtr rs;
    const long id = msgSchedule->TextMatrix(msgSchedule->Row(), m_colMap.value(QStringLiteral("SchID"))).toLong();
    if (Data_Handling::OpenScheduleRecord(id, rs)) {
        g.g_strSysEntryRunFrom = QStringLiteral("frmIntro");
        bool reshow = false;
        try {
            Public_Functions::RunSystemEntry(rs, this, false, reshow);
        } catch (const vb::Error& e) {
            QApplication::restoreOverrideCursor();
            modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, g.g_strProgName);
            return;
        }
    } else {
        QApplication::restoreOverrideCursor();
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to Run this System Entry"), forms::vbInformation,
                                      g.g_strProgName);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Flips SchDone in the diary record under the control lock, then reloads the grid and returns to
// the same entry.
void frmIntro::ToggleReminderDone()
{
    auto& g = *xavora::g;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every return below, including the early ones.
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    const long colId = m_colMap.value(QStringLiteral("SchID"));
    const long id = msgSchedule->TextMatrix(msgSchedule->Row(), colId).toLong();
    jet::RecordsetPtr rs;
    if (!Data_Handling::OpenScheduleRecord(id, rs)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to open this Note / Reminder for editing"),
                                      forms::vbInformation, g.g_strProgName);
        return;
    }
    // Without the lock nothing is written; the record was already opened and has to be closed
    // here.
    if (!xavora::pf->LockControl(QStringLiteral("Update Reminder Complete"), QString())) {
        rs->Close();
        return;
    }
    try {
        rs->Edit();
        // The new value comes from the record itself and not from the grid, which may be older.
        rs->Fields(QStringLiteral("SchDone")).SetValue(vb::Variant(!rs->Fields(QStringLiteral("SchDone")).Value().ToBool()));
        rs->Update();
        rs->Close();
    } catch (const vb::Error& e) {
        // The lock is released before the message box, so it is not held while the user reads.
        xavora::pf->UnlockControl();
        modResize::MsgBoxCenterOnForm(e.Description(), forms::vbExclamation, g.g_strProgName);
        return;
    }
    msgSchedule->Redraw(false);
    msgSchedule->Visible(false);
    xavora::pf->UnlockControl();
    // The grid state is stored by the SchID column before the rows are replaced, and applied after
    // refilling, since row numbers can change on reload.
    m_grid->StoreState(colId);
    if (g.g_rsSchedule) g.g_rsSchedule->Close();
    g.g_rsSchedule = VarSet::LoadReminders(true);
    fillReminderGrid();
    FormatIntroScheduleGrid();
    msgSchedule->Col(0);
    m_grid->SetToStoredState(true, false);
    msgSchedule->Visible(true);
    msgSchedule->Redraw(true);
    if (Visible()) msgSchedule->SetFocus();
}

// The record layer's refresh of the main screen's reminders, kept with the
// screen it reloads.
namespace Data_Handling {

void RefreshIntroReminders(bool& blnRegenerate)
{
    auto& g = *xavora::g;
    if (g.g_rsSchedule) g.g_rsSchedule->Close();
    if (blnRegenerate) {
        // The diary's system entries are written afresh for the working date.
        // A failure is logged and the list is still reloaded, showing the rows
        // written before it.
        try {
            ScheduleSystemUpdateTest::ScheduleSystemUpdate(g.g_dtmToday);
        } catch (const vb::Error& e) {
            ProgramLog::Write(QStringLiteral("System reminders not updated: ") + QString::number(e.Number()) +
                              QStringLiteral(": ") + e.Description() + QStringLiteral(" (") + e.Source() +
                              QLatin1Char(')'));
        }
    }
    // With a main screen open, ReloadReminders loads the recordset and redraws the grid; without
    // one, only the shared recordset is renewed.
    if (frmIntro* f = xavora::MainScreen()) {
        f->ReloadReminders();
        return;
    }
    g.g_rsSchedule = VarSet::LoadReminders(true);
}

} // namespace Data_Handling
