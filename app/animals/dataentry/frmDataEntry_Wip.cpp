/*
 * Defines grid, editor and validation members of the entry screen with bodies that do nothing or
 * return one constant, so calling them changes neither the form nor its data, and no order of
 * calls matters among them.
 */
#include "app/animals/dataentry/frmDataEntry.h"

void frmDataEntry::wireHandlers()
{
}

void frmDataEntry::BuildValidationList()
{
}

bool frmDataEntry::ValidateBefore(forms::Control*)
{
    // The control is not looked at, so the answer is the same for each one, null included.
    return true;
}

void frmDataEntry::HighlightFeedDates(bool)
{
}

void frmDataEntry::HighlightYieldFor(bool)
{
}

void frmDataEntry::HighlightOrderBy(bool)
{
}

// The key code comes by reference and is left as it was, so the caller sees the key unconsumed.
void frmDataEntry::Form_KeyDown(int&, int)
{
}

void frmDataEntry::optOZRIInput_Click(int)
{
}

void frmDataEntry::ClearEntries()
{
}

void frmDataEntry::LoadGrid(bool, bool)
{
}

void frmDataEntry::BindGrid(const jet::RecordsetPtr&)
{
}

bool frmDataEntry::GridHasFocus() const
{
    return false;
}

bool frmDataEntry::ValidateControl(const QString&)
{
    return true;
}

QString frmDataEntry::StockTakeDateRefusal(const vb::Date&) const
{
    return QString();
}

void frmDataEntry::ResetStockFrame()
{
}

void frmDataEntry::ShowAgeColumn(bool)
{
}

void frmDataEntry::ShowYieldColumns(int)
{
}

void frmDataEntry::FormatMapGrid()
{
}

long frmDataEntry::ColOf(const QString&) const
{
    // Column numbers start at 0, so -1 can't be mistaken for a real column; each key gets it.
    return -1;
}

void frmDataEntry::PlaceGridEditor()
{
}

bool frmDataEntry::CanEditCell()
{
    return false;
}

std::int32_t frmDataEntry::NextStockRow(bool)
{
    // Row 0 is a heading row in the grid, not a data row.
    return 0;
}

void frmDataEntry::OpenGridEditor()
{
}

void frmDataEntry::msgStock_KeyPress(int&)
{
}

void frmDataEntry::msgStock_KeyDown(int&, int)
{
}

void frmDataEntry::msgStock_Click()
{
}

void frmDataEntry::msgStock_DblClick()
{
}

void frmDataEntry::msgStock_EnterCell()
{
}

void frmDataEntry::msgStock_Scroll()
{
}

void frmDataEntry::msgStock_GotFocus()
{
}

void frmDataEntry::msgStock_LostFocus()
{
}

// Both reference arguments keep the values the caller passed in.
void frmDataEntry::ulvmsgStock_SortChange(long&, bool&)
{
}

void frmDataEntry::mhgGrid2_GotFocus()
{
}

void frmDataEntry::txtGridAmend_GotFocus()
{
}

void frmDataEntry::txtGridAmend_KeyPress(int&)
{
}

void frmDataEntry::txtGridAmend_KeyDown(int&, int)
{
}

void frmDataEntry::txtGridAmend_KeyUp(int&, int)
{
}

void frmDataEntry::MoveAfterEnter()
{
}

void frmDataEntry::txtGridAmend_LostFocus()
{
}

bool frmDataEntry::StoreGridValue()
{
    // Reports success without reading the editor or writing a cell.
    return true;
}

void frmDataEntry::RecalcRowYield(std::int32_t, bool)
{
}

void frmDataEntry::frmDataEntryStockTakeUpdateStockDiff(std::int32_t)
{
}

void frmDataEntry::frmDataEntryStockValueUpdateStockDiff(std::int32_t)
{
}
