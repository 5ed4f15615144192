// The bulk data entry screen's cell editor: the text box laid over the
// current cell of the grid, which cells may be edited, the keys each mode
// takes, and how Enter, Escape and the arrow of travel move through the grid.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "app/animals/dataentry/frmDataEntry_Guards.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/EditableColumns.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>

namespace {

constexpr int kEnter = 13, kEscape = 27;

long rgb(int r, int g, int b) { return long(r) + 256L * g + 65536L * b; }

// A cell's text trimmed, formatted when it is a number.
QString formatted(const QString& cell, const QString& pattern)
{
    const QString text = cell.trimmed();
    if (text.isEmpty() || !vb::IsNumeric(vb::Variant(text))) return text;
    return vb::Format(vb::Variant(vb::CDbl(vb::Variant(text))), pattern);
}

void letScreenCatchUp() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

bool frmDataEntry::CanEditCell()
{
    const long row = msgStock->Row(), col = msgStock->Col();
    const QString& mode = strMode;
    if (col < 0 || col >= msgStock->Cols() || row < msgStock->FixedRows() || row >= msgStock->Rows()) return false;
    if (msgStock->ColWidth(col) <= 0) {
        if (mode != QLatin1String("MCODE")) forms::Beep();
        return false;
    }
    const QString key = msgStock->TextMatrix(row, 0).trimmed();
    if (mode == QLatin1String("SEQ")) {
        if (key != QLatin1String("Cow Number") || msgStock->RowData(row) == 0) {
            forms::Beep();
            return false;
        }
    } else if (!vb::IsNumeric(vb::Variant(key))) {
        forms::Beep();
        return false;
    }
    if (mode == QLatin1String("VST")) {
        const long qtyCol = ColOf(QStringLiteral("Qty"));
        const double qty = qtyCol >= 0 ? vb::Val(msgStock->TextMatrix(row, qtyCol)) : 0;
        if (!(qty > 0 || (blnSpecialValuation && qty >= 0))) {
            forms::Beep();
            return false;
        }
    }
    if (mode == QLatin1String("AST") && msgStock->RowData(row) == 0) {
        forms::Beep();
        return false;
    }
    if (!forms::EditableColumnsOf(msgStock->RowData(row)).Holds(col)) {
        forms::Beep();
        return false;
    }
    return true;
}

bool frmDataEntry::PlaceGridEditor()
{
    // The box opens only over its cell in view: the grid scrolls to it first.
    if (!msgStock->ShowEditorCell()) return false;
    const long row = msgStock->Row(), col = msgStock->Col();
    txtGridAmend->Move(msgStock->CellLeft() + msgStock->Left() + fraStock->Left(),
                       msgStock->CellTop() + msgStock->Top() + fraStock->Top(), msgStock->ColWidth(col),
                       msgStock->RowHeight(row));
    // Every character is taken: the store refuses, with a message, a text
    // longer than its field holds, where a limit would drop the rest
    // unseen.
    txtGridAmend->MaxLength(0);
    return true;
}

bool frmDataEntry::OpenGridEditor()
{
    if (!PlaceGridEditor()) return false;
    lngEditRow = msgStock->Row();
    lngEditCol = msgStock->Col();
    blnEditorTyped = false;
    m_blnRefused = false;
    txtGridAmend->ZOrder(0);
    txtGridAmend->Visible(true);
    FocusOn(txtGridAmend);
    return true;
}

bool frmDataEntry::HoldRefusedCell()
{
    if (!m_blnRefused || !txtGridAmend->Visible()) return false;
    {
        // Put back without entering the cell again, which would open an
        // editor over another cell.
        const dataentry::QuietGrid quiet(msgStock);
        if (lngEditRow >= 0 && lngEditRow < msgStock->Rows() && msgStock->Row() != lngEditRow) msgStock->Row(lngEditRow);
        if (lngEditCol >= 0 && lngEditCol < msgStock->Cols() && msgStock->Col() != lngEditCol) msgStock->Col(lngEditCol);
    }
    FocusOn(txtGridAmend);
    return true;
}

// The row's animal has no feed results recorded yet.
bool frmDataEntry::WithoutFeedResult(long row) const
{
    const long col = ColOf(QStringLiteral("LSIDNo"));
    if (col < 0 || !dicFeedResults) return true;
    const QString animal = msgStock->TextMatrix(row, col).trimmed();
    if (!vb::IsNumeric(vb::Variant(animal))) return true;
    return !dicFeedResults->Exists(vb::Variant(vb::CLng(vb::Variant(animal))));
}

std::int32_t frmDataEntry::NextStockRow(bool blnFromCurrent)
{
    const long current = msgStock->Row();
    const long idCol = ColOf(QStringLiteral("DSIDNo")), qtyCol = ColOf(QStringLiteral("Qty"));
    if (idCol < 0 || qtyCol < 0) return current;
    for (long r = blnFromCurrent ? current : current + 1; r < msgStock->Rows(); ++r) {
        if (r < msgStock->FixedRows()) continue;
        if (!vb::IsNumeric(vb::Variant(msgStock->TextMatrix(r, idCol).trimmed()))) continue;
        if (blnSpecialValuation || vb::Val(msgStock->TextMatrix(r, qtyCol)) > 0) return r;
    }
    return current;
}

// ---- Keys and clicks on the grid --------------------------------------------------------

void frmDataEntry::msgStock_KeyPress(int& KeyAscii)
{
    if (KeyAscii == kEnter) {
        KeyAscii = 0;
        return;
    }
    const QString& mode = strMode;
    if (mode == QLatin1String("MCODE")) return;
    // A cell that cannot be edited beeps and takes nothing.
    if (!CanEditCell()) return;
    const int k = KeyAscii;
    const long row = msgStock->Row();
    // Any character but a blank opens the editor with itself, so that what is
    // typed is what the store checks: a sign or a comma is never dropped to
    // leave another number behind.
    bool opens = false;
    if (mode == QLatin1String("VST")) {
        const long qtyCol = ColOf(QStringLiteral("Qty"));
        const bool stocked = blnSpecialValuation || (qtyCol >= 0 && vb::Val(msgStock->TextMatrix(row, qtyCol)) > 0);
        opens = stocked && k > 32;
    } else if (mode == QLatin1String("SEQ")) {
        opens = k >= 32;
    } else {
        opens = k > 32;
    }
    if (!opens) return;
    KeyAscii = 0;
    if (!OpenGridEditor()) return;
    txtGridAmend->Text(QString(QChar(k)));
    txtGridAmend->SelStart(1);
    blnEditorTyped = true;
    OfferCommitForTyping();
}

void frmDataEntry::msgStock_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == kEnter) {
        KeyCode = 0;
        msgStock_DblClick();
    }
}

void frmDataEntry::msgStock_Click()
{
    if (strMode == QLatin1String("MCODE")) msgStock_DblClick();
}

void frmDataEntry::msgStock_DblClick()
{
    const QString& mode = strMode;
    if (HoldRefusedCell()) return;
    if (CanEditCell()) {
        if (!OpenGridEditor()) return;
    } else if (mode == QLatin1String("MCODE") && msgStock->Row() >= msgStock->FixedRows() &&
               vb::IsNumeric(vb::Variant(msgStock->TextMatrix(msgStock->Row(), 0).trimmed()))) {
        // A cow's cell that takes no typing (her ear tag, a calving kept):
        // the box opens on her own row, over the column it was last opened
        // on or else her first open one, never over a row out of sight.
        const forms::EditableColumns open = forms::EditableColumnsOf(msgStock->RowData(msgStock->Row()));
        long col = lngEditCol;
        if (col < 0 || col >= msgStock->Cols() || !open.Holds(col) || msgStock->ColWidth(col) <= 0) col = open.first;
        if (col < 0 || col >= msgStock->Cols()) return;
        {
            const dataentry::QuietGrid quiet(msgStock);
            msgStock->Col(col);
        }
        if (!CanEditCell() || !OpenGridEditor()) return;
    } else {
        return;
    }
    const long row = lngEditRow, col = lngEditCol;
    const QString cell = row < msgStock->Rows() && col < msgStock->Cols() ? msgStock->TextMatrix(row, col)
                                                                          : QString();
    const auto& g = *xavora::g;
    const auto colIs = [&](const char* key) { return col == ColOf(QString::fromLatin1(key)); };
    const auto between = [&](const char* from, const char* to) {
        const long a = ColOf(QString::fromLatin1(from)), b = ColOf(QString::fromLatin1(to));
        return a >= 0 && b >= 0 && col >= a && col <= b;
    };
    QString text;
    if (mode == QLatin1String("RPR")) {
        text = formatted(cell, colIs("Discount") ? QStringLiteral("###0.0") : g.strCurFormat);
    } else if (mode == QLatin1String("VST")) {
        text = formatted(cell, g.strCurFormat);
    } else if (mode == QLatin1String("FMLL")) {
        text = formatted(cell, QStringLiteral("##0"));
    } else if (mode == QLatin1String("MREC")) {
        if (colIs("MACellTBC")) text = formatted(cell, QStringLiteral("#0"));
        else if (between("MAQty1", "MAQty3")) text = formatted(cell, QStringLiteral("#0.0"));
        else if (between("MAFat", "MAProtein")) text = formatted(cell, QStringLiteral("#0.00"));
        else text = cell;
    } else if (mode == QLatin1String("MRO")) {
        const QString t = cell.trimmed();
        text = !t.isEmpty() && vb::IsNumeric(vb::Variant(t)) ? vb::Format(vb::Variant(vb::CDbl(vb::Variant(t))),
                                                                           QStringLiteral("0000"))
                                                             : QString();
    } else if (mode == QLatin1String("MCODE")) {
        text.clear();
    } else if (mode == QLatin1String("AST") || mode == QLatin1String("IPZG")) {
        text = formatted(cell, g.strQtyFormat);
    } else {
        text = cell;
    }
    txtGridAmend->Text(text);
    txtGridAmend->SelStart(0);
    txtGridAmend->SelLength(int(text.size()));
    blnEditorTyped = false;
}

void frmDataEntry::msgStock_EnterCell()
{
    if (blnPrinting) return;
    if (!blnLoadingGrid && HoldRefusedCell()) return;
    const QString& mode = strMode;
    const long row = msgStock->Row();
    // The sequence sheet's cow rows are where typing goes: nothing to skip.
    if (mode == QLatin1String("SEQ") && row % 2 == 0) return;
    if (mode == QLatin1String("MCODE") && row >= msgStock->FixedRows()) {
        msgStock_DblClick();
        if (txtMgtCode->Enabled() && txtMgtCode->Visible() && fraFullAniSummary->Enabled() &&
            fraFullAniSummary->Visible())
            FocusOn(txtMgtCode);
    }
    if (isVisible() && ActiveControl() != msgStock) return;
    if (mode == QLatin1String("MRO")) {
        const long col = ColOf(QStringLiteral("LSIDNo"));
        if (col < 0 || !vb::IsNumeric(vb::Variant(msgStock->TextMatrix(row, col).trimmed()))) return;
    }
    if (mode == QLatin1String("MCODE") || blnLoadingGrid) return;
    if (row >= msgStock->FixedRows() && !vb::IsNumeric(vb::Variant(msgStock->TextMatrix(row, 0).trimmed()))) {
        // A heading or separator row: move on in the direction of travel.
        long to = row > lngPrevRow ? row + 1 : row - 1;
        if (row == msgStock->FixedRows() && to < row) to = row + 1;
        if (to >= msgStock->FixedRows() && to < msgStock->Rows() && to != row) {
            lngPrevRow = row;
            msgStock->Row(to);
            return;
        }
    }
    lngPrevCol = msgStock->Col();
    lngPrevRow = row;
    letScreenCatchUp();
    if (!msgStock->RowIsVisible(row)) msgStock->TopRow(row);
}

void frmDataEntry::ulvmsgStock_SortChange(long& /*lngCol*/, bool& /*blnAscending*/)
{
    if ((strMode == QLatin1String("MRO") || strMode == QLatin1String("MCODE")) &&
        msgStock->FixedCols() < msgStock->Cols())
        msgStock->Col(msgStock->FixedCols());
}

void frmDataEntry::msgStock_GotFocus()
{
    if (!ValidateBefore(msgStock)) return;
    if (strMode == QLatin1String("FMLL") && msgStock->Rows() > msgStock->FixedRows() &&
        msgStock->Row() == msgStock->FixedRows() - 1)
        msgStock->Row(msgStock->FixedRows());
}

void frmDataEntry::mhgGrid2_GotFocus()
{
    if (!ValidateBefore(mhgGrid2)) return;
    if (strMode == QLatin1String("FMLL") && msgStock->Rows() > msgStock->FixedRows() &&
        msgStock->Row() == msgStock->FixedRows() - 1)
        msgStock->Row(msgStock->FixedRows());
}

void frmDataEntry::msgStock_LostFocus()
{
    if (strMode != QLatin1String("MCODE")) return;
    const long row = msgStock->Row();
    if (row - msgStock->TopRow() > 10) msgStock->TopRow(msgStock->TopRow() + 1);
    if (row >= msgStock->FixedRows() && row < msgStock->Rows()) {
        // The row is shown selected.  When the focus goes to the cell's own
        // editor the current cell stays the one clicked or typed: moved to
        // the row's first cell, the click that opened the editor would open
        // it again there.
        if (!txtGridAmend->Visible()) {
            const dataentry::QuietGrid quiet(msgStock);
            if (msgStock->FixedCols() < msgStock->Cols()) msgStock->Col(msgStock->FixedCols());
            msgStock->ColSel(msgStock->Cols() - 1);
        }
        for (long c = 0; c < msgStock->Cols(); ++c) msgStock->setCellBackColor(row, c, rgb(187, 221, 238));
    }
}

// ---- Keys in the box ---------------------------------------------------------------------

void frmDataEntry::txtGridAmend_GotFocus()
{
    txtGridAmend->BackColor(long(xavora::g->colHighlightBackColour));
}

void frmDataEntry::txtGridAmend_KeyPress(int& KeyAscii)
{
    const int k = KeyAscii;
    if (k == kEnter || k == kEscape) {
        KeyAscii = 0;
        return;
    }
    // Every character is taken: the store checks the whole text, and one it
    // cannot hold is refused with a message, never stored with a character
    // left out.
    blnEditorTyped = true;
    OfferCommitForTyping();
}

// A cell typed into is a change the commit stores (its click stores the cell
// first): the button that stores is offered at once, not only once the cell
// has been left.
void frmDataEntry::OfferCommitForTyping()
{
    if (strMode == QLatin1String("SEQ")) return;   // the sequence stage stores by its own button
    forms::CommandButton* stores = strMode == QLatin1String("MREC") && blnOZRI ? cmdDelete : cmdCommit;
    if (stores->Enabled()) return;
    stores->Enabled(true);
    m_blnCommitOfferedByTyping = true;
}

// Escape drops what was typed: a button offered for it alone goes grey again.
void frmDataEntry::WithdrawCommitForTyping()
{
    if (!m_blnCommitOfferedByTyping) return;
    m_blnCommitOfferedByTyping = false;
    if (blnDataChanged) return;
    (strMode == QLatin1String("MREC") && blnOZRI ? cmdDelete : cmdCommit)->Enabled(false);
}

void frmDataEntry::txtGridAmend_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == kEnter) {
        KeyCode = 0;
        MoveAfterEnter();
    } else if (KeyCode == kEscape) {
        KeyCode = 0;
        blnSkipStore = true;
        WithdrawCommitForTyping();
        txtGridAmend->Visible(false);
        FocusOn(msgStock);
        // Hidden before it lost the focus: the drop happens here.
        if (blnSkipStore) txtGridAmend_LostFocus();
    }
}

void frmDataEntry::txtGridAmend_KeyUp(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == kEnter || KeyCode == kEscape) KeyCode = 0;
}

// Enter in the box: the value is stored as the grid takes the focus, and the
// cursor moves on to the next cell the mode wants typed.
void frmDataEntry::MoveAfterEnter()
{
    msgStock->Redraw(false);
    const long editRow = lngEditRow, editCol = lngEditCol;
    const long leftCol = msgStock->LeftCol();
    const long stores = m_lngStoreRuns;
    FocusOn(msgStock);
    // Storing needs the box's loss of focus; when the platform has not given
    // it (the window is not the active one), it is stored here.
    if (m_lngStoreRuns == stores && txtGridAmend->Visible()) txtGridAmend_LostFocus();
    letScreenCatchUp();
    // A refused value stays in its editor: nothing moves on.
    if (HoldRefusedCell()) {
        msgStock->Redraw(true);
        return;
    }

    const QString& mode = strMode;
    const long rows = msgStock->Rows(), cols = msgStock->Cols();
    const long lastRow = rows - 1, lastGridCol = cols - 1;
    long firstCol = msgStock->FixedCols(), nextCol = editCol + 1, nextLeft = leftCol + 1;
    long lastCol = lastGridCol;
    const auto visible = [this](long c) { return msgStock->ColWidth(c) > 0; };
    const auto goTo = [this](long r, long c) {
        msgStock->Row(r);
        if (c >= 0 && c < msgStock->Cols()) {
            msgStock->Col(c);
            if (!msgStock->ColIsVisible(c) && c >= msgStock->FixedCols()) msgStock->LeftCol(c);
        }
    };
    const auto done = [this] { msgStock->Redraw(true); };

    if (mode == QLatin1String("AST")) {
        const forms::EditableColumns range = forms::EditableColumnsOf(msgStock->RowData(editRow));
        lastCol = range.Bounded() ? range.last : lastGridCol;
    } else if (mode == QLatin1String("RPR")) {
        lastCol = ColOf(QStringLiteral("Discount"));
    } else if (mode == QLatin1String("FMLL")) {
        lastCol = ColOf(QStringLiteral("FieldName"));
    } else if (mode == QLatin1String("MRO")) {
        lastCol = ColOf(QStringLiteral("MROLine"));
    } else if (mode == QLatin1String("MCODE")) {
        lastCol = ColOf(QStringLiteral("LSMgtCode"));
    } else if (mode == QLatin1String("VST")) {
        msgStock->Row(editRow);
        const long row = NextStockRow(false);
        goTo(row, editCol);
        msgStock->TopRow(row < msgStock->FixedRows() + 10 ? 1 : row - 10);
        done();
        return;
    } else if (mode == QLatin1String("SEQ")) {
        const forms::EditableColumns range = forms::EditableColumnsOf(msgStock->RowData(editRow));
        const long first = range.first;
        const long rowEnd = range.Bounded() ? range.last : lastGridCol;
        if (editCol < rowEnd && !(rowEnd == 9 && editCol >= 9)) {
            goTo(editRow, editCol + 1);
        } else if (editRow + 2 <= lastRow) {
            goTo(editRow + 2, first > 0 ? first : msgStock->FixedCols());
        } else {
            FocusOn(cmdDelete);
        }
        done();
        return;
    } else if (mode == QLatin1String("MREC")) {
        firstCol = -1;
        for (long c = msgStock->FixedCols(); c < cols; ++c)
            if (visible(c)) {
                firstCol = c;
                break;
            }
        for (long c = lastGridCol; c >= 0; --c)
            if (visible(c)) {
                lastCol = c;
                break;
            }
        nextCol = cols;
        for (long c = editCol + 1; c < cols; ++c)
            if (visible(c)) {
                nextCol = c;
                break;
            }
        nextLeft = leftCol + 1;
        for (long c = leftCol + 1; c < cols; ++c)
            if (visible(c)) {
                nextLeft = c;
                break;
            }
        // Later rows visit only the columns the row above filled.
        if (editCol == ColOf(QStringLiteral("MASampleID")) && blnGridHasData) {
            if (editRow < lastRow) goTo(editRow + 1, editCol);
            done();
            return;
        }
        if (editRow > msgStock->FixedRows() && editCol < lastCol) {
            for (long c = editCol + 1; c <= lastCol; ++c)
                if (visible(c) && !msgStock->TextMatrix(editRow - 1, c).trimmed().isEmpty()) {
                    goTo(editRow, c);
                    done();
                    return;
                }
            if (editRow < lastRow) goTo(editRow + 1, firstCol);
            done();
            return;
        }
    }

    if (editCol != lastGridCol) {
        if (editCol >= lastCol) {
            if (editRow < lastRow) goTo(editRow + 1, firstCol);
        } else {
            msgStock->Row(editRow);
            if (nextCol < cols) {
                msgStock->Col(nextCol);
                if (nextCol + 1 < cols && !msgStock->ColIsVisible(nextCol + 1) && nextLeft < cols)
                    msgStock->LeftCol(nextLeft);
            }
        }
    } else if (editRow < lastRow) {
        goTo(editRow + 1, firstCol);
    } else if (mode == QLatin1String("RPR")) {
        Public_Functions::DoSendKeys(QStringLiteral("{TAB}"));
    }
    done();
}
