// Dragging on the report designer's fields tab: entries go between the
// Choose, To Print and Sequence lists, the To Print and Sequence lists are
// reordered, Choose entries dropped on the example grid print at a chosen
// column, and the grid's columns are dragged to reorder them, to make them
// sort keys or to take them out of the report.
//
// The drag is the screen's own: a press on a list arms it, a move with the
// left button held starts it (a press on a row of the example grid starts it
// at once), and from then on the moves and the release, which the system
// gives to the control pressed, are read against the control under the
// pointer.  The drag icon is the mouse pointer's picture meanwhile; the
// To Print and Sequence lists show where a drop lands by an insertion line,
// the Choose list by its drop highlight.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/ui/ImageList.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

namespace {

QString categoryOf(forms::ListItem* item) { return item ? item->SubItems(1).left(3) : QString(); }
bool isHeading(forms::ListItem* item) { return item && item->SubItems(1).endsWith(QLatin1String("000")); }

void selectAt(forms::ListView& lv, long index)
{
    const long n = lv.ListItems().Count();
    if (n == 0) return;
    index = std::clamp(index, 1L, n);
    lv.SelectedItem(lv.ListItems().Item(static_cast<int>(index)));
}

bool nameIs(const forms::Control* c, std::initializer_list<const char*> names)
{
    if (!c) return false;
    for (const char* n : names)
        if (c->Name() == QLatin1String(n)) return true;
    return false;
}

QTreeWidgetItem* treeItem(forms::ListView& lv, forms::ListItem* item)
{
    return item && lv.tree() ? lv.tree()->topLevelItem(item->Index() - 1) : nullptr;
}

// A point in twips within a control's widget, in pixels of one of its parts.
QPoint inPart(const forms::Control& c, const QWidget* part, double x, double y)
{
    const QPoint px(forms::TwipsToPixels(x), forms::TwipsToPixels(y));
    return part && part != c.widget() ? part->mapFrom(c.widget(), px) : px;
}

// The list entry under a point (twips within the list), nullptr over empty space.
forms::ListItem* entryAt(forms::ListView& lv, double x, double y)
{
    QTreeWidget* tree = lv.tree();
    if (!tree) return nullptr;
    QTreeWidgetItem* item = tree->itemAt(inPart(lv, tree->viewport(), x, y));
    return item ? lv.itemOf(item) : nullptr;
}

// A point of the example grid (twips within the control) in twips of its cells.
void inCells(const forms::FlexGrid& grid, double& x, double& y)
{
    const QPoint p = inPart(grid, grid.viewport(), x, y);
    x = forms::PixelsToTwips(p.x());
    y = forms::PixelsToTwips(p.y());
}

// Whether a press at a point of the grid's cells (twips) takes a column's
// border for widening it.
bool onColumnBorder(const forms::FlexGrid& grid, double x, double y)
{
    if (!(grid.AllowUserResizing() & forms::flexResizeColumns) || grid.FixedRows() < 1) return false;
    if (y >= grid.RowPos(0) + grid.RowHeight(0) * grid.FixedRows()) return false;
    constexpr double kGrip = 3 * forms::kTwipsPerPixel;
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0 && std::abs(x - (grid.ColPos(c) + grid.ColWidth(c))) <= kGrip) return true;
    return false;
}

// Moves the Choose list's selected entry into the To Print list at position
// p: a field alone, a heading with every field of its category (at p, p + 1
// ... when blnAdvance, so in catalogue order; each at p otherwise, so in
// reverse order), then removes a heading left without fields.  The text of
// the last field moved ("" when none moved).
QString moveChosenToPrint(frmReportingModule& f, long p, bool blnAdvance)
{
    forms::ListView& from = *f.lvFrom;
    forms::ListView& to = *f.lvTo;
    forms::ListItem* chosen = from.SelectedItem();
    if (!chosen) return QString();
    const QString category = categoryOf(chosen);
    QString last;
    long r = 0;
    if (!isHeading(chosen)) {
        r = chosen->Index() - 1;
        last = chosen->Text();
        f.TransferListItem(to, p, from, chosen->Index(), true);
    } else {
        r = chosen->Index();
        selectAt(from, r + 1);
        for (forms::ListItem* sel = from.SelectedItem();
             sel && sel->Index() != r && !isHeading(sel) && categoryOf(sel) == category; sel = from.SelectedItem()) {
            last = sel->Text();
            f.TransferListItem(to, p, from, sel->Index(), true);
            if (blnAdvance) ++p;
            if (from.ListItems().Count() == 0) break;
        }
    }
    if (r >= 1 && r <= from.ListItems().Count()) {
        forms::ListItem* row = from.ListItems().Item(static_cast<int>(r));
        if (isHeading(row) && f.IsCategoryEmpty(from, categoryOf(row))) {
            const bool wasSelected = from.SelectedItem() == row;
            from.ListItems().Remove(static_cast<int>(r));
            if (wasSelected) selectAt(from, r);
        }
    }
    return last;
}

// Reorders a list by a drop: the dragged entry lands where the insertion
// line stood, in front of the hovered entry or, with none, at the end.
bool reorder(frmReportingModule& f, forms::ListView& lv, const QString& strKey, forms::ListItem* hovered)
{
    const long s = frmReportingModule::FindItemByKey(lv, strKey);
    if (s == 0) return false;
    if (!hovered) {
        f.MoveListItem(lv, s, lv.ListItems().Count());
        return true;
    }
    const long t = hovered->Index();
    if (t == s || t == s + 1) return false;
    f.MoveListItem(lv, s, t < s ? t : t - 1);
    return true;
}

QCursor dragCursor(const QString& icon, const QWidget& screen)
{
    QPixmap picture;
    if (icon == QLatin1String("Screen")) picture = screen.windowIcon().pixmap(32, 32);
    else picture = ProgramPicture(icon, 32, 32);
    return picture.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(picture);
}

// The mouse and focus events of the lists and the example grid, handed to
// the screen's drag steps.  Installed after the controls' own event bridge,
// it sees each event first and keeps a drag's moves and release from the
// control pressed, which would otherwise select rows under the pointer.
class DragEvents : public QObject {
public:
    DragEvents(frmReportingModule& form, QObject* parent) : QObject(parent), m_form(form) {}

    // A drag whose release the screen never saw (the window was left while
    // the button was held) ends as a drop on nothing when the window goes
    // to the background or at the next press.
    void WatchWindow(QWidget* window) { window->installEventFilter(this); }

    void Watch(forms::Control* control, QWidget* mouseArea, QWidget* focusArea)
    {
        m_mouse[mouseArea] = control;
        m_focus[focusArea] = control;
        mouseArea->installEventFilter(this);
        if (focusArea != mouseArea) focusArea->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            if (watched == &m_form && m_form.m_ctlDragSource) m_form.DragDrop(nullptr, 0, 0);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto it = m_mouse.find(watched);
            return it != m_mouse.end() && mouse(it->second, static_cast<QMouseEvent*>(event));
        }
        case QEvent::FocusOut: {
            const auto it = m_focus.find(watched);
            if (it == m_focus.end() || m_form.m_ctlDragSource) return false;
            if (auto* lv = dynamic_cast<forms::ListView*>(it->second)) m_form.DragListLostFocus(*lv);
            else m_form.MSG1_LostFocus();
            return false;
        }
        default:
            return false;
        }
    }

private:
    // The control under a point of the screen and the point in twips within it.
    forms::Control* controlAt(const QPointF& global, double& x, double& y) const
    {
        QWidget* hit = m_form.childAt(m_form.mapFromGlobal(global.toPoint()));
        for (QWidget* w = hit; w && w != &m_form; w = w->parentWidget()) {
            auto* c = static_cast<forms::Control*>(w->property("xavControl").value<void*>());
            if (!c || c->Parent() != &m_form) continue;
            const QPoint p = c->widget()->mapFromGlobal(global.toPoint());
            x = forms::PixelsToTwips(p.x());
            y = forms::PixelsToTwips(p.y());
            return c;
        }
        return nullptr;
    }

    bool mouse(forms::Control* control, QMouseEvent* e)
    {
        double x = 0, y = 0;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            if (m_form.m_ctlDragSource) m_form.DragDrop(nullptr, 0, 0);
            const QPoint p = control->widget()->mapFromGlobal(e->globalPosition().toPoint());
            const int button = e->buttons() == Qt::LeftButton ? 1 : (e->buttons() == Qt::RightButton ? 2 : 0);
            m_pressedAt = e->globalPosition().toPoint();
            m_form.DragMouseDown(control, button, forms::PixelsToTwips(p.x()), forms::PixelsToTwips(p.y()));
            return false;
        }
        case QEvent::MouseMove: {
            if (!m_form.m_ctlDragSource) {
                const QPoint moved = e->globalPosition().toPoint() - m_pressedAt;
                if (!(e->buttons() & Qt::LeftButton) || moved.manhattanLength() < QApplication::startDragDistance())
                    return false;
                if (!m_form.DragMouseMove(control, 1)) return false;
            }
            forms::Control* under = controlAt(e->globalPosition(), x, y);
            m_form.DragOver(under, x, y);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_form.m_ctlDragSource || e->button() != Qt::LeftButton) {
                // A release before the drag began: the press arms no more.
                if (e->button() == Qt::LeftButton) m_form.DragMouseMove(nullptr, 0);
                return false;
            }
            forms::Control* under = controlAt(e->globalPosition(), x, y);
            m_form.DragDrop(under, x, y);
            return true;
        }
        default:
            return false;
        }
    }

    frmReportingModule& m_form;
    std::map<QObject*, forms::Control*> m_mouse, m_focus;
    QPoint m_pressedAt;
};

} // namespace

// ---- Held entries ------------------------------------------------------------------------------

forms::ListItem* frmReportingModule::HeldEntry::In(forms::ListView& lv) const
{
    if (m_key.isEmpty()) return nullptr;
    const long at = FindItemByKey(lv, m_key);
    return at > 0 ? lv.ListItems().Item(static_cast<int>(at)) : nullptr;
}

void frmReportingModule::HeldEntry::Set(forms::ListItem* item) { m_key = item ? item->Key() : QString(); }

// ---- Set-up ------------------------------------------------------------------------------------

void frmReportingModule::WireDragAndDrop()
{
    auto* line = Add<forms::PictureBox>(QStringLiteral("picInsetLine"), fraRptFields);
    line->BorderStyle(0);
    line->BackColor(0x000000);
    line->Move(0, 0, 600, 45);
    line->Visible(false);
    line->TabStop(false);
    // The line only shows where a drop lands: the pointer goes through it.
    line->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    picInsetLine = line;

    auto* events = new DragEvents(*this, this);
    for (forms::ListView* lv : {lvFrom, lvTo, lvSort}) events->Watch(lv, lv->tree()->viewport(), lv->tree());
    events->Watch(MSG1, MSG1->viewport(), MSG1->view());
    events->WatchWindow(this);
}

// ---- Starting a drag -----------------------------------------------------------------------------

void frmReportingModule::DragMouseDown(forms::Control* ctlPressed, int Button, double x, double y)
{
    m_ctlDragArmed = nullptr;
    if (Button != 1) return;
    if (ctlPressed == lvFrom) {
        // The entry pressed is the one dragged.
        if (forms::ListItem* item = entryAt(*lvFrom, x, y)) {
            lvFrom->SelectedItem(item);
            m_ctlDragArmed = lvFrom;
        }
    } else if (ctlPressed == lvTo || ctlPressed == lvSort) {
        auto& lv = static_cast<forms::ListView&>(*ctlPressed);
        forms::ListItem* item = entryAt(lv, x, y);
        (ctlPressed == lvTo ? m_itmPrintHover : m_itmSortHover).Set(item);
        if (item) m_ctlDragArmed = ctlPressed;
    } else if (ctlPressed == MSG1) {
        // A grid's drag starts at the press, over any of its rows.
        inCells(*MSG1, x, y);
        if (Shared_Functions::GetGridRow(y, MSG1) == -1 || onColumnBorder(*MSG1, x, y)) return;
        m_lngGridDragCol = xavora::pf->GetGridColumn(static_cast<float>(x), *MSG1);
        BeginDrag(MSG1);
    }
}

bool frmReportingModule::DragMouseMove(forms::Control* ctlPressed, int Button)
{
    if (Button != 1 || !ctlPressed || ctlPressed != m_ctlDragArmed) {
        m_ctlDragArmed = nullptr;
        return false;
    }
    BeginDrag(ctlPressed);
    return true;
}

void frmReportingModule::BeginDrag(forms::Control* ctlDragged)
{
    m_ctlDragArmed = nullptr;
    m_ctlDragSource = ctlDragged;
    m_strDragKey.clear();
    QString icon = QStringLiteral("DragDrop");
    if (ctlDragged == lvFrom) {
        if (forms::ListItem* item = lvFrom->SelectedItem()) m_strDragKey = item->Key();
        // The grid takes a drop even while it has no columns.
        MSG1->Enabled(true);
    } else if (ctlDragged == lvTo || ctlDragged == lvSort) {
        auto& lv = static_cast<forms::ListView&>(*ctlDragged);
        HeldEntry& hover = ctlDragged == lvTo ? m_itmPrintHover : m_itmSortHover;
        forms::ListItem* item = hover.In(lv);
        m_strDragKey = item ? item->Key() : QString();
        if (ctlDragged == lvTo) icon = QStringLiteral("NoDrop");
        ShowListInsertLine(lv, item, item == nullptr);
    } else {
        icon = QStringLiteral("Screen");
    }
    m_strDragIcon = icon;
    QApplication::setOverrideCursor(dragCursor(icon, *this));
}

void frmReportingModule::SetDragIcon(forms::Control* ctlDragged, forms::Control* ctlUnder)
{
    bool takes = false;
    if (dynamic_cast<forms::FlexGrid*>(ctlDragged))
        takes = nameIs(ctlUnder, {"lvSort", "lvFrom", "MSG1"});
    else if (dynamic_cast<forms::ListView*>(ctlDragged))
        takes = nameIs(ctlUnder, {"lvSort", "lvFrom", "lvTo", "MSG1"});
    else
        return;
    const QString icon = takes ? QStringLiteral("DragDrop") : QStringLiteral("NoDrop");
    if (icon == m_strDragIcon) return;
    m_strDragIcon = icon;
    if (m_ctlDragSource) QApplication::changeOverrideCursor(dragCursor(icon, *this));
}

// ---- Showing where a drop lands ----------------------------------------------------------------

void frmReportingModule::ShowListInsertLine(forms::ListView& lv, forms::ListItem* item, bool blnAtEnd)
{
    if (!picInsetLine) return;
    constexpr double kGap = 35, kThickness = 45;
    QTreeWidget* tree = lv.tree();
    // An entry's place within the list, in twips.
    auto rectOf = [&](forms::ListItem* entry) {
        QRect r = tree->visualItemRect(treeItem(lv, entry));
        r.translate(tree->viewport()->mapTo(tree, QPoint(0, 0)));
        return r;
    };
    double top = lv.Top() + kGap;
    if (!blnAtEnd && item) {
        top = lv.Top() + forms::PixelsToTwips(rectOf(item).top()) + kGap;
    } else if (lv.ListItems().Count() > 0) {
        const QRect last = rectOf(lv.ListItems().Item(lv.ListItems().Count()));
        top = lv.Top() + forms::PixelsToTwips(last.top() + last.height()) + kGap;
    }
    // Under a last entry scrolled out of sight the line stays on the list.
    top = std::clamp(top, lv.Top(), lv.Top() + lv.Height() - kThickness);
    picInsetLine->Move(lv.Left() + 30, top, lv.Width() - 60, kThickness);
    picInsetLine->Visible(true);
    picInsetLine->ZOrder(0);
}

void frmReportingModule::HideInsertLine()
{
    if (picInsetLine) picInsetLine->Visible(false);
}

void frmReportingModule::ShowChooseDropHighlight(forms::ListItem* item)
{
    auto paint = [this](forms::ListItem* entry, bool on) {
        QTreeWidgetItem* row = treeItem(*lvFrom, entry);
        if (!row) return;
        QColor colour = lvFrom->tree()->palette().color(QPalette::Highlight);
        colour.setAlpha(90);
        for (int c = 0; c < row->columnCount(); ++c) row->setBackground(c, on ? QBrush(colour) : QBrush());
    };
    forms::ListItem* old = m_itmChooseDropHighlight.In(*lvFrom);
    if (old == item) return;
    paint(old, false);
    m_itmChooseDropHighlight.Set(item);
    paint(item, true);
}

// ---- Dragging over ---------------------------------------------------------------------------------

void frmReportingModule::DragOver(forms::Control* ctlUnder, double x, double y)
{
    if (!m_ctlDragSource || !ctlUnder) return;
    if (ctlUnder == lvFrom) {
        ShowChooseDropHighlight(entryAt(*lvFrom, x, y));
        SetDragIcon(m_ctlDragSource, ctlUnder);
    } else if (ctlUnder == lvTo || ctlUnder == lvSort) {
        auto& lv = static_cast<forms::ListView&>(*ctlUnder);
        forms::ListItem* item = entryAt(lv, x, y);
        (ctlUnder == lvTo ? m_itmPrintHover : m_itmSortHover).Set(item);
        SetDragIcon(m_ctlDragSource, ctlUnder);
        ShowListInsertLine(lv, item, item == nullptr);
    } else if (ctlUnder == MSG1) {
        SetDragIcon(m_ctlDragSource, ctlUnder);
        inCells(*MSG1, x, y);
        if (Shared_Functions::GetGridRow(y, MSG1) != -1)
            m_lngGridDropCol = xavora::pf->GetGridColumn(static_cast<float>(x), *MSG1);
    } else if (ctlUnder == fraRptFields) {
        HideInsertLine();
        SetDragIcon(m_ctlDragSource, ctlUnder);
    } else if (nameIs(ctlUnder, {"Frame1", "fraInstruct"})) {
        SetDragIcon(m_ctlDragSource, ctlUnder);
    }
}

// ---- Dropping ----------------------------------------------------------------------------------------

long frmReportingModule::PrintIndexOfGridColumn(std::int32_t lngCol)
{
    if (lngCol < 0 || lngCol >= static_cast<std::int32_t>(m_vntColFormat.size()) || !m_cRepModule) return 0;
    std::int32_t field = m_vntColFormat[static_cast<std::size_t>(lngCol)].FieldNo;
    return FindItemByKey(*lvTo, m_cRepModule->ReturnColumnKey(field));
}

bool frmReportingModule::DropOnPrintList(forms::Control* ctlSource)
{
    forms::ListItem* hovered = m_itmPrintHover.In(*lvTo);
    if (ctlSource == lvFrom) {
        if (!lvFrom->SelectedItem()) return false;
        const long p = hovered ? hovered->Index() : lvTo->ListItems().Count() + 1;
        const QString last = moveChosenToPrint(*this, p, true);
        if (last.isEmpty()) return false;
        // The last field added is selected, as the Add button leaves it.
        for (int i = 1; i <= lvTo->ListItems().Count(); ++i) {
            const QString text = lvTo->ListItems().Item(i)->Text();
            if (text == last || text.startsWith(last + QLatin1Char(' '))) {
                lvTo->SelectedItem(lvTo->ListItems().Item(i));
                lvTo->tree()->scrollToItem(lvTo->tree()->topLevelItem(i - 1));
                break;
            }
        }
        return true;
    }
    if (ctlSource == lvTo) return reorder(*this, *lvTo, m_strDragKey, hovered);
    if (ctlSource == lvSort) {
        // A sort key dropped on a printed field stops sorting.
        const long at = FindItemByKey(*lvSort, m_strDragKey);
        if (!hovered || at == 0) return false;
        lvSort->ListItems().Remove(static_cast<int>(at));
        return true;
    }
    return false;
}

bool frmReportingModule::DropOnSequenceList(forms::Control* ctlSource)
{
    forms::ListItem* hovered = m_itmSortHover.In(*lvSort);
    const long q = hovered ? hovered->Index() : lvSort->ListItems().Count() + 1;
    if (ctlSource == lvTo) {
        if (lvSort->ListItems().Count() > 7) {
            forms::Beep();
            return false;
        }
        const long at = FindItemByKey(*lvTo, m_strDragKey);
        if (at == 0 || FindItemByKey(*lvSort, m_strDragKey) > 0) return false;
        TransferListItem(*lvSort, q, *lvTo, at, false);
        return true;
    }
    if (ctlSource == lvSort) return reorder(*this, *lvSort, m_strDragKey, hovered);
    if (ctlSource == MSG1) {
        // A column dragged here sorts the report, whatever the number of sort keys.
        const long at = PrintIndexOfGridColumn(m_lngGridDragCol);
        if (at == 0 || FindItemByKey(*lvSort, lvTo->ListItems().Item(static_cast<int>(at))->Key()) > 0) return false;
        TransferListItem(*lvSort, q, *lvTo, at, false);
        return true;
    }
    return false;
}

bool frmReportingModule::DropOnChooseList(forms::Control* ctlSource)
{
    long at = 0;
    if (ctlSource == lvTo) at = FindItemByKey(*lvTo, m_strDragKey);
    else if (ctlSource == MSG1) at = PrintIndexOfGridColumn(m_lngGridDragCol);
    if (at == 0) return false;
    // Back to its catalogue place, as the Remove button does it.
    forms::ListItem* entry = lvTo->ListItems().Item(static_cast<int>(at));
    const QString category = categoryOf(entry), key = entry->Key();
    const long target = lvFrom->SelectedItem() ? lvFrom->SelectedItem()->Index() : 1;
    TransferListItem(*lvFrom, target, *lvTo, at, true);
    if (FindCategoryHeading(*lvFrom, category) < 0) RestoreCategoryHeading(*lvFrom, category);
    const long back = FindItemByKey(*lvFrom, key);
    if (back > 0) lvFrom->SelectedItem(lvFrom->ListItems().Item(static_cast<int>(back)));
    return true;
}

bool frmReportingModule::DropOnExampleGrid(forms::Control* ctlSource)
{
    if (ctlSource == lvFrom) {
        const long count = lvTo->ListItems().Count();
        long p = count + 1;
        if (count == 0) p = 1;
        else if (m_lngGridDropCol != -1) {
            const long at = PrintIndexOfGridColumn(m_lngGridDropCol);
            if (at > 0) p = at;
        }
        // A category's fields all go in front of the column, so that they
        // arrive in reverse catalogue order.
        return !moveChosenToPrint(*this, p, false).isEmpty();
    }
    if (ctlSource == MSG1) {
        if (m_lngGridDragCol == -1 || m_lngGridDropCol == -1) return false;
        const long from = PrintIndexOfGridColumn(m_lngGridDragCol), to = PrintIndexOfGridColumn(m_lngGridDropCol);
        if (from == 0 || to == 0) return false;
        MoveListItem(*lvTo, from, to);
        return true;
    }
    return false;
}

void frmReportingModule::DragDrop(forms::Control* ctlUnder, double x, double y)
{
    (void)x;
    (void)y;
    forms::Control* source = m_ctlDragSource;
    EndDrag();
    if (!source) return;
    RunGuarded(QStringLiteral("DragDrop"), [&] {
        bool changed = false;
        if (ctlUnder == lvTo) changed = DropOnPrintList(source);
        else if (ctlUnder == lvSort) changed = DropOnSequenceList(source);
        else if (ctlUnder == lvFrom) changed = DropOnChooseList(source);
        else if (ctlUnder == MSG1) changed = DropOnExampleGrid(source);
        if (changed) ApplyFieldChanges();
        if (ctlUnder == lvTo) m_itmPrintHover.Clear();
        if (ctlUnder == lvSort) m_itmSortHover.Clear();
    });
    // Whatever took the drop, nothing is left showing where it might have
    // landed, and the grid that a drag from the Choose list enabled is
    // disabled again when it has no columns.
    ShowChooseDropHighlight(nullptr);
    HideInsertLine();
    SetExampleGridEnabled();
}

void frmReportingModule::EndDrag()
{
    if (m_ctlDragSource) QApplication::restoreOverrideCursor();
    m_ctlDragSource = nullptr;
    m_ctlDragArmed = nullptr;
    m_strDragIcon.clear();
}

// ---- Losing the focus --------------------------------------------------------------------------

void frmReportingModule::DragListLostFocus(forms::ListView& lv)
{
    if (&lv == lvFrom) ShowChooseDropHighlight(nullptr);
    if (&lv == lvTo) m_itmPrintHover.Clear();
    if (&lv == lvSort) m_itmSortHover.Clear();
    HideInsertLine();
}

void frmReportingModule::MSG1_LostFocus() { HideInsertLine(); }
