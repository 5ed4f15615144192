// The report designer's three field lists: "Choose" (the fields not printed,
// under their category headings), "To Print" (the columns in order) and
// "Sequence" (the sort keys), the operations that move entries between them,
// and the example grid rebuilt from the lists after every change.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/reports/designer/frmReportingModule_Helpers.h"
#include "app/ui/API_Calls.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/ListView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Strings.h"

#include <QFont>
#include <QTreeWidget>

namespace {

// Sub-item 1 of a row holds its category code: three characters for the category, and for a
// heading "000" after them. "012000" is thus the heading of "012", and "012005" one of its fields.
QString listCategoryOf(forms::ListItem* item) { return item ? item->SubItems(1).left(3) : QString(); }
bool isListHeading(forms::ListItem* item) { return item && item->SubItems(1).endsWith(QLatin1String("000")); }

long selectedIndex(forms::ListView& lv)
{
    forms::ListItem* item = lv.SelectedItem();
    return item ? item->Index() : 0;
}

// Called after a removal with the removed row's old index, this selects the row that slid into its
// place. If row 5 of 5 was removed, index 5 is clamped to 4.
void selectListAt(forms::ListView& lv, long index)
{
    const long n = lv.ListItems().Count();
    if (n == 0) return;
    if (index < 1) index = 1;
    if (index > n) index = n;
    lv.SelectedItem(lv.ListItems().Item(static_cast<int>(index)));
}

} // namespace

// Returns a one-based row, or 0 when the key is absent. FindCategoryHeading answers -1 instead,
// and RemoveFromPrint tests for that negative value, so the two results must not be mixed up.
long frmReportingModule::FindItemByKey(forms::ListView& lv, const QString& strKey)
{
    for (int i = 1; i <= lv.ListItems().Count(); ++i)
        if (lv.ListItems().Item(i)->Key() == strKey) return i;
    return 0;
}

long frmReportingModule::FindCategoryHeading(forms::ListView& lv, const QString& strCategory)
{
    const QString heading = strCategory + QStringLiteral("000");
    for (int i = 1; i <= lv.ListItems().Count(); ++i)
        if (lv.ListItems().Item(i)->SubItems(1) == heading) return i;
    return -1;
}

// Looks just at the row below the heading, so a category's fields have to follow their heading
// directly. A missing heading, or one on the last row, counts as empty.
bool frmReportingModule::IsCategoryEmpty(forms::ListView& lv, const QString& strCategory)
{
    const long heading = FindCategoryHeading(lv, strCategory);
    if (heading < 1) return true;
    if (heading >= lv.ListItems().Count()) return true;
    return listCategoryOf(lv.ListItems().Item(static_cast<int>(heading + 1))) != strCategory;
}

void frmReportingModule::CopyListItem(forms::ListView& lvSource, long lngSource, forms::ListView& lvTarget,
                                      long lngTarget)
{
    forms::ListItem* src = lvSource.ListItems().Item(static_cast<int>(lngSource));
    const QString key = src->Key(), text = src->Text(), category = src->SubItems(1);
    const long count = lvTarget.ListItems().Count();
    // An index past the last row goes to Add as 0, which appends: with 3 rows, target 3 inserts
    // before the present third row and target 4 adds a fourth.
    forms::ListItem* item = lvTarget.ListItems().Add(static_cast<int>(lngTarget > count ? 0 : lngTarget), key, text);
    item->SubItems(1, category);
}

void frmReportingModule::TransferListItem(forms::ListView& lvTarget, long lngTarget, forms::ListView& lvSource,
                                          long lngSource, bool blnRemove)
{
    // The copy comes first because it reads the source row. With blnRemove false the column stays
    // in To Print while it also becomes a sort key.
    CopyListItem(lvSource, lngSource, lvTarget, lngTarget);
    if (!blnRemove) return;
    lvSource.ListItems().Remove(static_cast<int>(lngSource));
    if (lvSource.ListItems().Count() > 0) selectListAt(lvSource, lngSource);
}

// lngTo is the position wanted after the move. The row is removed first, so the count is one
// lower: moving row 3 of 4 to 4 leaves 3 rows, 4 exceeds 3, and the row is appended as the fourth.
void frmReportingModule::MoveListItem(forms::ListView& lv, long lngFrom, long lngTo)
{
    forms::ListItem* src = lv.ListItems().Item(static_cast<int>(lngFrom));
    const QString key = src->Key(), text = src->Text(), category = src->SubItems(1);
    lv.ListItems().Remove(static_cast<int>(lngFrom));
    const long count = lv.ListItems().Count();
    forms::ListItem* item = lv.ListItems().Add(static_cast<int>(lngTo > count ? 0 : lngTo), key, text);
    item->SubItems(1, category);
    selectListAt(lv, lngFrom);
}

void frmReportingModule::RestoreCategoryHeading(forms::ListView& lv, const QString& strCategory)
{
    auto rs = m_cRepModule->GetAvailableFieldsRS();
    if (!xavora::DAO_ADO->AlignADORS(rs, strCategory + QStringLiteral("000"), QStringLiteral("Catagory"))) return;
    // The heading goes in as row 1 and pushes the others down, so row numbers taken before this
    // call no longer hold. The "A" fills the one-letter prefix that is stripped from keys
    // elsewhere.
    forms::ListItem* item = lv.ListItems().Add(
        1, QStringLiteral("A") + vb::NzStr(rs->Fields(QStringLiteral("Code")).Value()).trimmed(),
        vb::NzStr(rs->Fields(QStringLiteral("Description")).Value()).trimmed());
    item->SubItems(1, vb::NzStr(rs->Fields(QStringLiteral("Catagory")).Value()));
    RefreshListIcons();
}

void frmReportingModule::ApplyFieldChanges()
{
    // A sort key has to be a printed column, so the others are dropped before the refresh reads
    // the list. Going from the last row up keeps a removal from shifting rows not yet visited.
    for (int i = lvSort->ListItems().Count(); i >= 1; --i)
        if (FindItemByKey(*lvTo, lvSort->ListItems().Item(i)->Key()) == 0) lvSort->ListItems().Remove(i);
    RefreshExampleOutput();
}

void frmReportingModule::RefreshExampleOutput()
{
    if (lvTo->ListItems().Count() == 0) {
        MSG1->Cols(0);
    } else {
        API_Calls::LockedWindowGuard locked(this);
        m_cRepModule->ResetSelection();
        for (int i = 1; i <= lvTo->ListItems().Count(); ++i) {
            const QString key = lvTo->ListItems().Item(i)->Key();
            const std::int32_t field = static_cast<std::int32_t>(key.mid(1).toLong());
            m_cRepModule->SelectColumn(field);
            // The row in Sequence is the column's sort rank: a key found in row 2 is passed as 2.
            // Columns not in Sequence get no SetColumnDetails call.
            const long n = FindItemByKey(*lvSort, key);
            if (n > 0) {
                bool reformat = false;
                m_cRepModule->SetColumnDetails(field, QString(), -1, QString(), 1, static_cast<std::int32_t>(n),
                                               reformat);
            }
        }
        // These results are dropped after the call, while the report run keeps its own in members.
        // m_vntColFormat is the exception: both grids fill the same member.
        QString links, total, summary;
        bool allow = true, loadError = false;
        std::int32_t sortCol = -1;
        auto rs = m_cRepModule->GetReportDetail(m_vntColFormat, true, links, allow, sortCol, total, summary,
                                                loadError, false);
        BindGrid(*MSG1, rs);
        FormatReportGrid(*MSG1);
    }
    RefreshListIcons();
    SetExampleGridEnabled();
}

void frmReportingModule::SetExampleGridEnabled() { MSG1->Enabled(MSG1->Cols() >= 1); }

// ---- The user's operations -------------------------------------------------------------------

void frmReportingModule::AddToPrint()
{
    // 1.
    if (lvFrom->ListItems().Count() == 0 || !lvFrom->SelectedItem()) return;
    // 2.
    long p = 1;
    // A new column goes in before the selected one, or at the end if the last row or none is
    // selected. With 3 rows, selected row 2 gives 2, while row 3 or no selection gives 4.
    if (lvTo->ListItems().Count() > 0) {
        const long sel = selectedIndex(*lvTo);
        if (sel == 0)
            p = lvTo->ListItems().Count() + 1;
        else
            p = sel + (sel == lvTo->ListItems().Count() ? 1 : 0);
    }
    forms::ListItem* chosen = lvFrom->SelectedItem();
    long r = 0;
    QString category = listCategoryOf(chosen);
    QString lastText;
    if (!isListHeading(chosen)) {
        // 3.
        r = chosen->Index() - 1;
        lastText = chosen->Text();
        TransferListItem(*lvTo, p, *lvFrom, chosen->Index(), true);
    } else {
        // 4.
        r = chosen->Index();
        selectListAt(*lvFrom, r + 1);
        // TransferListItem selects the row that slides up, so the next field turns up in the same
        // place. With a heading in row 4 and fields in 5 and 6, row 5 is transferred twice. The
        // next heading then ends the loop, or, if no row follows, the clamp back to row 4 does.
        while (lvFrom->ListItems().Count() > 0 && lvFrom->SelectedItem() && !isListHeading(lvFrom->SelectedItem()) &&
               listCategoryOf(lvFrom->SelectedItem()) == category && lvFrom->SelectedItem()->Index() != r) {
            lastText = lvFrom->SelectedItem()->Text();
            TransferListItem(*lvTo, p, *lvFrom, lvFrom->SelectedItem()->Index(), true);
            ++p;
        }
    }
    // 5.
    for (int i = 1; i <= lvTo->ListItems().Count() && !lastText.isEmpty(); ++i)
        if (lvTo->ListItems().Item(i)->Text() == lastText) {
            lvTo->SelectedItem(lvTo->ListItems().Item(i));
            break;
        }
    // 6.
    if (r >= 1 && r <= lvFrom->ListItems().Count()) {
        // r is 0 if the chosen field stood in row 1, hence the range test. If the row above was
        // another field, nothing is removed; a heading goes once its last field has left.
        forms::ListItem* row = lvFrom->ListItems().Item(static_cast<int>(r));
        const QString rowCategory = listCategoryOf(row);
        if (isListHeading(row) && IsCategoryEmpty(*lvFrom, rowCategory)) {
            const bool wasSelected = lvFrom->SelectedItem() == row;
            lvFrom->ListItems().Remove(static_cast<int>(r));
            if (wasSelected && lvFrom->ListItems().Count() > 0) selectListAt(*lvFrom, r);
        }
    }
    // 7.
    ApplyFieldChanges();
}

void frmReportingModule::RemoveFromPrint()
{
    // 1.
    if (lvTo->ListItems().Count() == 0 || !lvTo->SelectedItem()) return;
    // 2.
    forms::ListItem* chosen = lvTo->SelectedItem();
    const QString category = listCategoryOf(chosen);
    const long target = lvFrom->SelectedItem() ? lvFrom->SelectedItem()->Index() : 1;
    const QString key = chosen->Key();
    TransferListItem(*lvFrom, target, *lvTo, chosen->Index(), true);
    // 3.
    if (FindCategoryHeading(*lvFrom, category) < 0) RestoreCategoryHeading(*lvFrom, category);
    // The field is looked up again by key because a restored heading goes in at row 1 and shifts
    // it: a field placed in row 1 is then in row 2.
    const long at = FindItemByKey(*lvFrom, key);
    if (at > 0) lvFrom->SelectedItem(lvFrom->ListItems().Item(static_cast<int>(at)));
    // 4.
    ApplyFieldChanges();
}

void frmReportingModule::AddToSequence()
{
    // 1.
    if (lvTo->ListItems().Count() == 0 || !lvTo->SelectedItem()) return;
    // 2.
    if (lvSort->ListItems().Count() > 7) {
        // Eight sort keys is the limit; the check for more than 7 refuses a ninth before anything
        // is changed.
        forms::Beep();
        return;
    }
    // 3.
    long q = 1;
    if (lvSort->ListItems().Count() > 0) {
        if (!lvSort->SelectedItem()) selectListAt(*lvSort, 1);
        const long sel = selectedIndex(*lvSort);
        q = sel + (sel == lvSort->ListItems().Count() ? 1 : 0);
    }
    // 4.
    const long toIndex = lvTo->SelectedItem()->Index();
    // A column can be a sort key once. If it is there already, nothing is copied, but the
    // selection in To Print still moves on, so repeated Insert presses walk down the columns.
    if (FindItemByKey(*lvSort, lvTo->SelectedItem()->Key()) == 0) {
        TransferListItem(*lvSort, q, *lvTo, toIndex, false);
        selectListAt(*lvSort, q);
    }
    // 5.
    ApplyFieldChanges();
    // 6.
    selectListAt(*lvTo, toIndex < lvTo->ListItems().Count() ? toIndex + 1 : toIndex);
}

void frmReportingModule::RemoveFromSequence()
{
    if (lvSort->ListItems().Count() == 0 || !lvSort->SelectedItem()) return;
    const long at = lvSort->SelectedItem()->Index();
    lvSort->ListItems().Remove(static_cast<int>(at));
    if (lvSort->ListItems().Count() > 0) selectListAt(*lvSort, at);
    ApplyFieldChanges();
}

namespace {

// Ctrl+Up / Ctrl+Down: the position to move to, 0 when the key does not act.
long moveTarget(forms::ListView& lv, int KeyCode)
{
    forms::ListItem* sel = lv.SelectedItem();
    if (!sel) return 0;
    const long i = sel->Index();
    if (KeyCode == forms::vbKeyUp && i >= 2) return i - 1;
    if (KeyCode == forms::vbKeyDown && i < lv.ListItems().Count()) return i + 1;
    return 0;
}

} // namespace

void frmReportingModule::lvFrom_KeyDown(int& KeyCode, int Shift)
{
    if (Shift != 0 || KeyCode != forms::vbKeyInsert) return;
    if (lvFrom->ListItems().Count() == 0 || !lvFrom->SelectedItem()) return;
    if (isListHeading(lvFrom->SelectedItem())) {
        // The selection goes to the category's first field.
        long i = lvFrom->SelectedItem()->Index() + 1;
        // Rows without a small icon are passed over, so this relies on the icons being set. If
        // none follows, i ends one past the last row and selectListAt clamps it.
        while (i <= lvFrom->ListItems().Count() && lvFrom->ListItems().Item(static_cast<int>(i))->SmallIcon().isEmpty())
            ++i;
        selectListAt(*lvFrom, i);
        return;
    }
    RunGuarded(QStringLiteral("lvFrom_KeyDown"), [this] { AddToPrint(); });
}

void frmReportingModule::lvTo_KeyDown(int& KeyCode, int Shift)
{
    if (Shift == forms::vbCtrlMask) {
        const long to = moveTarget(*lvTo, KeyCode);
        if (to == 0) return;
        // Zeroing KeyCode marks the key as used up, so the control does not also move the
        // selection itself.
        KeyCode = 0;
        MoveListItem(*lvTo, lvTo->SelectedItem()->Index(), to);
        RunGuarded(QStringLiteral("lvTo_KeyDown"), [this] { ApplyFieldChanges(); });
        return;
    }
    if (Shift != 0) return;
    if (KeyCode == forms::vbKeyDelete) RunGuarded(QStringLiteral("lvTo_KeyDown"), [this] { RemoveFromPrint(); });
    else if (KeyCode == forms::vbKeyInsert) RunGuarded(QStringLiteral("lvTo_KeyDown"), [this] { AddToSequence(); });
}

void frmReportingModule::lvSort_KeyDown(int& KeyCode, int Shift)
{
    if (Shift == forms::vbCtrlMask) {
        const long to = moveTarget(*lvSort, KeyCode);
        if (to == 0) return;
        KeyCode = 0;
        MoveListItem(*lvSort, lvSort->SelectedItem()->Index(), to);
        RunGuarded(QStringLiteral("lvSort_KeyDown"), [this] { ApplyFieldChanges(); });
        return;
    }
    if (Shift == 0 && KeyCode == forms::vbKeyDelete)
        RunGuarded(QStringLiteral("lvSort_KeyDown"), [this] { RemoveFromSequence(); });
}
