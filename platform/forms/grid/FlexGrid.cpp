/*
 * Puts the flex grid model on screen: a scroll area passes its paint, mouse, key and resize events
 * to the grid, which changes the model, and the model's change listener then brings the scroll
 * bars up to date and repaints. Painting and hit testing both work from one pixel layout, computed
 * afresh each time from the top row, left column and line sizes. Scroll bar values are row and
 * column indexes, not pixels. Two flags stop the grid from answering its own changes:
 * m_syncingBars while the bars are set from the model, and m_leavingEditor while the grid scrolls
 * on behalf of the box that edits a cell.
 */
#include "platform/forms/grid/FlexGrid.h"

#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/forms/KeyCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace forms {

namespace {

constexpr int kResizeGrip = 3; // pixels either side of a border that start a resize

int shiftMask(Qt::KeyboardModifiers m)
{
    return ShiftFromQt(static_cast<int>(m));
}

} // namespace

// The scroll area on screen: passes its events to the grid.
class FlexGridView : public QAbstractScrollArea {
public:
    explicit FlexGridView(FlexGrid* grid) : m_grid(grid) {}
    // Cleared by the grid's destructor before the view is deleted, which is why the handlers that
    // use it test it first.
    FlexGrid* m_grid;

protected:
    void paintEvent(QPaintEvent*) override { if (m_grid) m_grid->paint(); }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        if (m_grid)
            m_grid->viewResized();
    }
    void mousePressEvent(QMouseEvent* e) override { if (m_grid) m_grid->mousePress(e); }
    void mouseMoveEvent(QMouseEvent* e) override { if (m_grid) m_grid->mouseMove(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { if (m_grid) m_grid->mouseRelease(e); }
    // The second press of a double click stops here, so the grid gets one mousePress but two
    // mouseRelease calls for it.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_grid || !m_grid->keyPress(e))
            QAbstractScrollArea::keyPressEvent(e);
    }
    // The cells are laid out again from the top row and left column, so the view is repainted
    // whole instead of having its pixels shifted.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void focusInEvent(QFocusEvent* e) override
    {
        QAbstractScrollArea::focusInEvent(e);
        // The selection highlight and the focus rectangle can depend on the focus, so gaining or
        // losing it needs a repaint.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QAbstractScrollArea::focusOutEvent(e);
        viewport()->update();
    }
};

FlexGrid::FlexGrid()
{
    auto* v = new FlexGridView(this);
    v->setFocusPolicy(Qt::StrongFocus);
    v->viewport()->setMouseTracking(true);
    setWidget(v);
    // Set after the widget, because the listener reaches the viewport and scroll bars through it.
    setChangeListener([this](Change kind) { onModelChange(kind); });
    QObject::connect(v->verticalScrollBar(), &QScrollBar::valueChanged, v, [this](int value) {
        // The flag tells a move by the user from one made by updateScrollBars, which would
        // otherwise be fed back into the model.
        if (!m_syncingBars && value >= 0 && value < Rows())
            TopRow(value);
    });
    QObject::connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, v, [this](int value) {
        if (!m_syncingBars && value >= 0 && value < Cols())
            LeftCol(value);
    });
    updateScrollBars();
}

FlexGrid::~FlexGrid()
{
    // Dropped first so that no model change can reach a view that is going away.
    setChangeListener({});
    // The widget goes first, while the grid it calls into is whole.  Those
    // that watch its events are told first (the property's change passes
    // through their event filters), so that they let go of the grid before
    // its widget sends its last events.
    if (auto* v = static_cast<FlexGridView*>(widget())) {
        v->setProperty("xavGridClosing", true);
        v->m_grid = nullptr;
        delete v;
    }
}

QAbstractScrollArea* FlexGrid::view() const { return static_cast<QAbstractScrollArea*>(widget()); }
QWidget* FlexGrid::viewport() const { return view()->viewport(); }
QScrollBar* FlexGrid::verticalScrollBar() const { return view()->verticalScrollBar(); }
QScrollBar* FlexGrid::horizontalScrollBar() const { return view()->horizontalScrollBar(); }

void FlexGrid::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    // Only the event handlers are taken over here, and only from another grid; a source of another
    // kind gives just what Control copies.
    if (auto* g = dynamic_cast<const FlexGrid*>(&src)) {
        RowColChange = g->RowColChange;
        SelChange = g->SelChange;
        EnterCell = g->EnterCell;
        LeaveCell = g->LeaveCell;
        Scroll = g->Scroll;
    }
}

void FlexGrid::ScrollBars(long v)
{
    m_scrollBars = v;
    // Bit 1 allows the horizontal bar and bit 2 the vertical one: 0 shows neither, 2 the vertical
    // alone, 3 both. An allowed bar still appears only when there is something to scroll.
    view()->setHorizontalScrollBarPolicy(v & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view()->setVerticalScrollBarPolicy(v & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

long FlexGrid::CellLeft() const
{
    // The model measures from the viewport's corner; adding the viewport's offset inside the
    // scroll area makes the result relative to the control itself.
    return FlexGridModel::CellLeft() + viewport()->x() * FlexGridModel::kTwipsPerPixel;
}

long FlexGrid::CellTop() const
{
    return FlexGridModel::CellTop() + viewport()->y() * FlexGridModel::kTwipsPerPixel;
}

// ---------------------------------------------------------------- layout

FlexGrid::Layout FlexGrid::layout(const QSize& area) const
{
    // Positions are pixels from the viewport's corner. Lines of no size are left out of the lists,
    // so hidden rows and columns are neither painted nor hit.
    Layout l;
    int y = 0;
    for (long r = 0; r < FixedRows() && r < Rows(); ++r) {
        const int h = FlexTwipsToPixels(RowHeight(r));
        if (h > 0)
            l.fixedRows.push_back({r, y, h});
        y += h;
    }
    l.fixedHeight = y;
    // The scrolling rows start right under the fixed ones whatever their index: with one fixed row
    // 20 pixels high and TopRow 5, row 5 lies at y 20. The last row listed may run past the bottom
    // edge.
    for (long r = std::max(TopRow(), FixedRows()); r < Rows() && y < area.height(); ++r) {
        const int h = FlexTwipsToPixels(RowHeight(r));
        if (h > 0)
            l.rows.push_back({r, y, h});
        y += h;
    }
    int x = 0;
    for (long c = 0; c < FixedCols() && c < Cols(); ++c) {
        const int w = FlexTwipsToPixels(ColWidth(c));
        if (w > 0)
            l.fixedCols.push_back({c, x, w});
        x += w;
    }
    l.fixedWidth = x;
    for (long c = std::max(LeftCol(), FixedCols()); c < Cols() && x < area.width(); ++c) {
        const int w = FlexTwipsToPixels(ColWidth(c));
        if (w > 0)
            l.cols.push_back({c, x, w});
        x += w;
    }
    return l;
}

// The highest top row that still leaves the last row in view.
long FlexGrid::lastTopRow() const
{
    // Walks up from the last row while whole rows still fit under the fixed ones. With 10 rows of
    // 250 twips, one of them fixed, and a view of 1000, the room is 750: rows 9, 8 and 7 fit, the
    // walk stops at 6, and the step below brings the result to 7.
    long fixedH = 0;
    for (long r = 0; r < FixedRows() && r < Rows(); ++r)
        fixedH += RowHeight(r);
    const long room = long(viewport()->height()) * kTwipsPerPixel - fixedH;
    long r = Rows() - 1, used = 0;
    while (r > FixedRows() && used + RowHeight(r) <= room) {
        used += RowHeight(r);
        --r;
    }
    // The walk stops either at a row that does not fit, which is stepped over here, or at the
    // first scrolling row, which stays when it fits. A last row taller than the room remains the
    // answer, as there is none after it.
    if (used + (r >= 0 ? RowHeight(r) : 0) > room && r < Rows() - 1)
        ++r;
    return std::max(std::min(FixedRows(), Rows() - 1), r);
}

long FlexGrid::lastLeftCol() const
{
    // The same walk as lastTopRow, over column widths.
    long fixedW = 0;
    for (long c = 0; c < FixedCols() && c < Cols(); ++c)
        fixedW += ColWidth(c);
    const long room = long(viewport()->width()) * kTwipsPerPixel - fixedW;
    long c = Cols() - 1, used = 0;
    while (c > FixedCols() && used + ColWidth(c) <= room) {
        used += ColWidth(c);
        --c;
    }
    if (used + (c >= 0 ? ColWidth(c) : 0) > room && c < Cols() - 1)
        ++c;
    return std::max(std::min(FixedCols(), Cols() - 1), c);
}

void FlexGrid::updateScrollBars()
{
    // setRange and setValue send valueChanged at once, and the handlers from the constructor would
    // take those values as scrolling by the user.
    m_syncingBars = true;
    // Tells the model the view's size in twips; ensureVisible and the page keys later rely on it
    // through ClientHeight and ClientWidth.
    setClientSize(long(viewport()->width()) * kTwipsPerPixel, long(viewport()->height()) * kTwipsPerPixel);
    const long top = Rows() > FixedRows() ? lastTopRow() : 0;
    // As the scroll bar, the top row goes no further than the last page:
    // a grid asked to scroll to its last row shows the rows above it too.
    if (Rows() > FixedRows() && TopRow() > top && viewport()->height() > 0) {
        // Released before the early return, which skips the line at the end that normally does it.
        m_syncingBars = false;
        TopRow(top);   // comes back here through the scroll change
        return;
    }
    // The smaller value is taken as the minimum because top is 0 when there are no rows to scroll,
    // which may lie below FixedRows.
    verticalScrollBar()->setRange(int(std::min(FixedRows(), top)), int(top));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / std::max(1, FlexTwipsToPixels(kDefaultRowHeight))));
    verticalScrollBar()->setValue(int(TopRow()));
    const long left = Cols() > FixedCols() ? lastLeftCol() : 0;
    horizontalScrollBar()->setRange(int(std::min(FixedCols(), left)), int(left));
    horizontalScrollBar()->setPageStep(1);
    // A left column past the last page is not pulled back as the top row is: the bar stops at its
    // maximum while LeftCol keeps its value.
    horizontalScrollBar()->setValue(int(LeftCol()));
    m_syncingBars = false;
}

void FlexGrid::onModelChange(Change kind)
{
    // Other kinds of change leave sizes and scroll position alone, so a repaint is enough for
    // them.
    if (kind == Change::Layout || kind == Change::Scroll)
        updateScrollBars();
    viewport()->update();
}

// ---------------------------------------------------------------- painting

void FlexGrid::paint()
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    // Fills the whole view first, so the area beyond the last row and column shows the background
    // colour.
    p.fillRect(area, ToQColor(BackColorBkg()));
    if (Rows() == 0 || Cols() == 0)
        return;
    const Layout l = layout(area.size());
    FlexGridSelectionLook look;
    // The focus is asked of the scroll area, since that is the widget given the focus policy and
    // the one that mousePress focuses.
    look.highlight = HighLight() == flexHighlightAlways || (HighLight() == flexHighlightWithFocus && view()->hasFocus());
    look.focusRect = FocusRect() != flexFocusNone && view()->hasFocus();
    look.heavyFocus = FocusRect() == flexFocusHeavy;
    // The view is split into four panes meeting at (fw, fh): the fixed corner, the fixed rows over
    // the scrolling columns, the fixed columns beside the scrolling rows, and the scrolling cells.
    const int fw = l.fixedWidth, fh = l.fixedHeight;
    PaintFlexGridCells(*this, p, l.fixedRows, l.fixedCols, QRect(0, 0, fw, fh), look);
    PaintFlexGridCells(*this, p, l.fixedRows, l.cols, QRect(fw, 0, area.width() - fw, fh), look);
    PaintFlexGridCells(*this, p, l.rows, l.fixedCols, QRect(0, fh, fw, area.height() - fh), look);
    PaintFlexGridCells(*this, p, l.rows, l.cols, QRect(fw, fh, area.width() - fw, area.height() - fh), look);
}

long FlexGrid::renderToPainter(QPainter& painter, const QRect& rect, long firstRow, long lastRow) const
{
    // Returns the last row dealt with, so a caller printing page by page goes on from the result
    // plus 1; firstRow - 1 means no row was done.
    if (Rows() == 0 || Cols() == 0)
        return firstRow - 1;
    lastRow = std::min(lastRow, Rows() - 1);
    std::vector<FlexGridLine> fixedRows, rows, cols;
    int y = rect.top();
    // The fixed rows are placed at the top of each rectangle, so they repeat on every page.
    for (long r = 0; r < FixedRows(); ++r) {
        const int h = FlexTwipsToPixels(RowHeight(r));
        if (h > 0)
            fixedRows.push_back({r, y, h});
        y += h;
    }
    long last = firstRow - 1;
    for (long r = std::max(firstRow, FixedRows()); r <= lastRow; ++r) {
        const int h = FlexTwipsToPixels(RowHeight(r));
        // A row that would be cut off is left for the next call, unless it is the first one, so a
        // row taller than the page cannot stall the caller. QRect's bottom() is the last pixel
        // inside, hence the + 1. With 100 pixels, a fixed row of 20 and rows of 30 from row 1,
        // rows 1 and 2 are drawn and 2 is returned.
        if (y + h > rect.bottom() + 1 && !rows.empty())
            break;
        if (h > 0)
            rows.push_back({r, y, h});
        y += h;
        // Hidden rows count as done too, so the next page does not start on them again.
        last = r;
    }
    int x = rect.left();
    // Columns run from 0 whatever LeftCol is, as the output does not depend on how the screen is
    // scrolled. Those starting beyond the right edge are dropped.
    for (long c = 0; c < Cols() && x <= rect.right(); ++c) {
        const int w = FlexTwipsToPixels(ColWidth(c));
        if (w > 0)
            cols.push_back({c, x, w});
        x += w;
    }
    const FlexGridSelectionLook none;
    PaintFlexGridCells(*this, painter, fixedRows, cols, rect, none);
    PaintFlexGridCells(*this, painter, rows, cols, rect, none);
    return last;
}

// ---------------------------------------------------------------- hit testing

bool FlexGrid::cellAt(const QPoint& pos, long& row, long& col) const
{
    const Layout l = layout(viewport()->size());
    auto find = [](const std::vector<FlexGridLine>& a, const std::vector<FlexGridLine>& b, int v, long& out) {
        for (const auto* list : {&a, &b})
            for (const auto& line : *list)
                if (v >= line.pos && v < line.pos + line.size) {
                    out = line.index;
                    return true;
                }
        return false;
    };
    // The row is written before the column is looked up, so on a false result row may already have
    // changed; both count only when the result is true.
    return find(l.fixedRows, l.rows, pos.y(), row) && find(l.fixedCols, l.cols, pos.x(), col);
}

QRect FlexGrid::cellRect(long row, long col) const
{
    const Layout l = layout(viewport()->size());
    auto find = [](const std::vector<FlexGridLine>& a, const std::vector<FlexGridLine>& b, long index) -> const FlexGridLine* {
        for (const auto* list : {&a, &b})
            for (const auto& line : *list)
                if (line.index == index)
                    return &line;
        return nullptr;
    };
    const FlexGridLine* r = find(l.fixedRows, l.rows, row);
    const FlexGridLine* c = find(l.fixedCols, l.cols, col);
    // An empty rectangle means that the cell is hidden or scrolled out of view. A cell at the far
    // edge gives its full rectangle, even the part outside the viewport.
    if (!r || !c)
        return {};
    return QRect(c->pos, r->pos, c->size, r->size);
}

// A border of a fixed cell under the pointer that the user may drag: returns
// the row or column whose size it sets, -1 when none.
int FlexGrid::resizeHandleAt(const QPoint& pos, bool& isColumn) const
{
    const long mode = AllowUserResizing();
    if (mode == flexResizeNone)
        return -1;
    const Layout l = layout(viewport()->size());
    // Column borders can be caught only within the fixed rows, and row borders further down only
    // within the fixed columns, so a press among the data cells always selects.
    if ((mode & flexResizeColumns) && pos.y() < l.fixedHeight) {
        // The border that counts is the right one of the column it sizes: a column at x 50, 80
        // wide, is caught from 127 to 133. Where two grips overlap, the first column in the list
        // wins.
        for (const auto* list : {&l.fixedCols, &l.cols})
            for (const auto& c : *list)
                if (std::abs(pos.x() - (c.pos + c.size)) <= kResizeGrip) {
                    isColumn = true;
                    return int(c.index);
                }
    }
    if ((mode & flexResizeRows) && pos.x() < l.fixedWidth) {
        for (const auto* list : {&l.fixedRows, &l.rows})
            for (const auto& r : *list)
                if (std::abs(pos.y() - (r.pos + r.size)) <= kResizeGrip) {
                    isColumn = false;
                    return int(r.index);
                }
    }
    return -1;
}

// ---------------------------------------------------------------- mouse

void FlexGrid::selectByMouse(long row, long col, bool extend)
{
    if (row < FixedRows() || col < FixedCols())
        return; // clicks on fixed cells leave the current cell alone
    // Extending keeps the row or column where the selection began. By row, from row 3 to a pointer
    // on row 6, it covers rows 3 to 6 over all the scrolling columns; without extend, row 6 alone.
    switch (SelectionMode()) {
    case flexSelectionByRow:
        select(extend ? Row() : row, FixedCols(), row, Cols() - 1);
        break;
    case flexSelectionByColumn:
        select(FixedRows(), extend ? Col() : col, Rows() - 1, col);
        break;
    default:
        if (extend)
            select(Row(), Col(), row, col);
        else
            select(row, col, row, col);
    }
}

void FlexGrid::mousePress(QMouseEvent* e)
{
    // Taking the focus first makes an open editor lose it, so its handlers run before the press
    // changes the current cell.
    view()->setFocus(Qt::MouseFocusReason);
    // The bound editor has been left (or kept by its form) by now.
    const bool editorKept = m_cellEditor && m_cellEditor->Visible();
    const QPoint pos = e->position().toPoint();
    long row = -1, col = -1;
    const bool onCell = cellAt(pos, row, col);
    // Done before the button is tested, so the mouse cell is up to date for the other buttons too.
    if (onCell)
        setMouseCell(row, col);
    if (e->button() != Qt::LeftButton)
        return;
    bool isColumn = true;
    // Tested before selecting, because the grips lie over cells and the press would otherwise
    // count as a click on one of them.
    const int handle = resizeHandleAt(pos, isColumn);
    if (handle >= 0) {
        m_resizeIndex = handle;
        m_resizeColumn = isColumn;
        m_resizeOrigin = isColumn ? pos.x() : pos.y();
        m_resizeStartSize = FlexTwipsToPixels(isColumn ? ColWidth(handle) : RowHeight(handle));
        return;
    }
    // With an editor bound, a press on a fixed column of a data row makes that cell current, which
    // selectByMouse would refuse. When the editor stayed open the current cell must not move away
    // from it. Either way no drag selection starts.
    if (onCell && m_cellEditor && row >= FixedRows() && col < FixedCols()) {
        if (!editorKept)
            select(row, col, row, col);
        return;
    }
    if (onCell) {
        selectByMouse(row, col, e->modifiers() & Qt::ShiftModifier);
        m_selecting = true;
    }
}

void FlexGrid::mouseMove(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    long row = -1, col = -1;
    const bool onCell = cellAt(pos, row, col);
    if (onCell)
        setMouseCell(row, col);
    if (m_resizeIndex >= 0) {
        // Worked out from the size and pointer position at the press, not from the last move, so
        // rounding does not build up: 64 pixels caught at x 100 and dragged to 130 give 94. A drag
        // past the line's start stops at 0, which hides it.
        const int size = std::max(0, m_resizeStartSize + (m_resizeColumn ? pos.x() : pos.y()) - m_resizeOrigin);
        if (m_resizeColumn)
            ColWidth(m_resizeIndex, long(size) * kTwipsPerPixel);
        else
            RowHeight(m_resizeIndex, long(size) * kTwipsPerPixel);
        return;
    }
    bool isColumn = true;
    if (resizeHandleAt(pos, isColumn) >= 0)
        viewport()->setCursor(isColumn ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        viewport()->unsetCursor();
    if (m_selecting && (e->buttons() & Qt::LeftButton) && onCell)
        selectByMouse(row, col, true);
}

void FlexGrid::mouseRelease(QMouseEvent* e)
{
    // Read before the reset below, so that letting go of a dragged border does not raise Click.
    const bool wasResizing = m_resizeIndex >= 0;
    m_resizeIndex = -1;
    m_selecting = false;
    if (e->button() == Qt::LeftButton && !wasResizing)
        Control::Raise(Click);
}

// ---------------------------------------------------------------- keys

void FlexGrid::ensureVisible(long row, long col)
{
    // Fixed rows do not scroll and need nothing. A row taller than the view ends up as the top
    // row, because the loop stops once TopRow reaches it.
    if (row >= FixedRows()) {
        if (row < TopRow())
            TopRow(row);
        else {
            // Scroll down until the row's bottom is inside the viewport.
            while (TopRow() < row && RowPos(row) + RowHeight(row) > ClientHeight())
                TopRow(TopRow() + 1);
        }
    }
    if (col >= FixedCols()) {
        if (col < LeftCol())
            LeftCol(col);
        else {
            while (LeftCol() < col && ColPos(col) + ColWidth(col) > ClientWidth())
                LeftCol(LeftCol() + 1);
        }
    }
}

// KeyDown and KeyPress have been raised by the control's event bridge (which
// swallows a key a handler cancelled); what is left here is moving the cell.
bool FlexGrid::keyPress(QKeyEvent* e)
{
    const int code = KeyCodeOf(*e);
    const int shift = shiftMask(e->modifiers());
    // Escape is not the grid's: it goes on to the form, whose keys (or its
    // Cancel button) leave it.
    if (KeyAsciiOf(*e) == 27)
        return false;
    // True means the key is used up and false passes it to the scroll area. Character keys end
    // here, since they move nothing.
    if (code == 0 || KeyAsciiOf(*e) != 0)
        return true;
    if (Rows() <= FixedRows() || Cols() <= FixedCols())
        return true;
    // With bit 1 of shift set, the far end of the selection moves while Row() and Col() stay as
    // its anchor.
    long row = (shift & 1) ? RowSel() : Row(), col = (shift & 1) ? ColSel() : Col();
    // At least one row, so that the page keys still move in a very low view.
    const long pageRows = std::max(1L, ClientHeight() / kDefaultRowHeight - FixedRows());
    switch (code) {
    // Steps over columns of no width. The bound is tested before the width is read, and a step
    // past the edge is brought back by the clamp below.
    case 37: do --col; while (col >= FixedCols() && ColWidth(col) == 0); break;
    case 39: do ++col; while (col < Cols() && ColWidth(col) == 0); break;
    case 38: --row; break;
    case 40: ++row; break;
    case 33: row -= pageRows; break;
    case 34: row += pageRows; break;
    // The condition covers the row only; the column is set in either case. The same goes for the
    // next line.
    case 36: if (shift & 2) row = FixedRows(); col = FixedCols(); break;
    case 35: if (shift & 2) row = Rows() - 1; col = Cols() - 1; break;
    default: return false;
    }
    // std::clamp needs its lower bound not above the upper one, which the test for scrolling rows
    // and columns above ensures.
    row = std::clamp(row, FixedRows(), Rows() - 1);
    col = std::clamp(col, FixedCols(), Cols() - 1);
    // An extended move selects a plain block of cells, while a simple one goes through
    // selectByMouse so that the selection mode applies.
    if (shift & 1)
        select(Row(), Col(), row, col);
    else
        selectByMouse(row, col, false);
    ensureVisible(row, col);
    return true;
}

// ---------------------------------------------------------------- scrolling and events

bool FlexGrid::ShowEditorCell()
{
    const long row = Row(), col = Col();
    // The current cell may not exist or may be hidden; the caller then gets false, and the place
    // remembered for the editor stays as it was.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || RowHeight(row) <= 0 || ColWidth(col) <= 0)
        return false;
    // A grid not on the screen has no view to scroll.
    if (view()->isVisible() && viewport()->height() > 0 && viewport()->width() > 0) {
        m_leavingEditor = true;   // scrolling to the cell is not a scroll away from the box
        ensureVisible(row, col);
        m_leavingEditor = false;
        if (!RowIsVisible(row) || !ColIsVisible(col))
            return false;
    }
    // Recorded after the scrolling, as the starting point from which followEditor measures
    // movement and to which scrolled() can return.
    m_editorTopRow = TopRow();
    m_editorLeftCol = LeftCol();
    m_editorRow = row;
    m_editorCol = col;
    m_editorCellAt = editorCellPlace(cellRect(row, col));
    return true;
}

QPoint FlexGrid::editorCellPlace(const QRect& cell) const
{
    // Measured in the top-level window, so a grid moved within its window counts as movement just
    // as a scrolled cell does.
    return viewport()->mapTo(viewport()->window(), cell.topLeft());
}

void FlexGrid::viewResized()
{
    updateScrollBars();
    // The box being typed in stays over its cell: a view made smaller
    // scrolls the cell back into it (the box following), one moved takes the
    // box with it.
    if (m_leavingEditor || !m_cellEditor || !m_cellEditor->Visible() || m_editorRow < 0 || m_editorRow >= Rows() ||
        m_editorCol < 0 || m_editorCol >= Cols() || viewport()->height() <= 0 || viewport()->width() <= 0)
        return;
    const QRect cell = cellRect(m_editorRow, m_editorCol);
    // The cell is out of view or cut off below or to the right. bottom() and right() are the last
    // pixels inside, so a value equal to the height or width is already one too far.
    if (cell.isEmpty() || cell.bottom() >= viewport()->height() || cell.right() >= viewport()->width()) {
        m_leavingEditor = true;   // scrolling to the cell is not a scroll away from the box
        ensureVisible(m_editorRow, m_editorCol);
        m_leavingEditor = false;
    }
    followEditor();
}

bool FlexGrid::followEditor()
{
    // False when the cell no longer exists or is out of the layout. The editor itself is not
    // tested here, so callers must make sure there is one.
    const QRect cell = m_editorRow >= 0 && m_editorRow < Rows() && m_editorCol >= 0 && m_editorCol < Cols()
                           ? cellRect(m_editorRow, m_editorCol)
                           : QRect();
    if (cell.isEmpty())
        return false;
    const QPoint at = editorCellPlace(cell);
    // The box is moved by the cell's movement, not placed on the cell, which keeps any offset
    // between them: a cell 20 pixels higher lifts the box by 20 pixels' worth of twips.
    const QPoint by = at - m_editorCellAt;
    m_editorCellAt = at;
    m_editorTopRow = TopRow();
    m_editorLeftCol = LeftCol();
    if (!by.isNull())
        m_cellEditor->Move(m_cellEditor->Left() + by.x() * kTwipsPerPixel, m_cellEditor->Top() + by.y() * kTwipsPerPixel,
                           m_cellEditor->Width(), m_cellEditor->Height());
    return true;
}

void FlexGrid::currentCellChanging()
{
    if (LeaveCell)
        LeaveCell();
}

void FlexGrid::currentCellChanged()
{
    // The handlers run in a fixed order: EnterCell, then RowColChange, with LeaveCell raised
    // separately by currentCellChanging.
    if (EnterCell)
        EnterCell();
    if (RowColChange)
        RowColChange();
}

void FlexGrid::selectionChanged()
{
    if (SelChange)
        SelChange();
}

void FlexGrid::scrolled()
{
    // Scrolling done by the grid for the editor's sake comes back here; it must neither close the
    // box nor raise Scroll.
    if (m_leavingEditor)
        return;
    if (m_cellEditor && m_cellEditor->Visible()) {
        // Its cell still in view (the program keeping the current row off
        // the bottom, a turn of the wheel): the box goes with it, the focus
        // where it is.
        if (followEditor()) {
            Control::Raise(Scroll);
            return;
        }
        // Moving the focus gives the box the chance to close. If it is still visible afterwards,
        // the old scroll position is put back. The flag covers both steps, since setting TopRow or
        // LeftCol would call this method again.
        m_leavingEditor = true;
        view()->setFocus(Qt::OtherFocusReason);
        const bool kept = m_cellEditor->Visible();
        if (kept) {
            // Its cell back under the box.
            if (m_editorTopRow >= 0 && m_editorTopRow < Rows())
                TopRow(m_editorTopRow);
            if (m_editorLeftCol >= 0 && m_editorLeftCol < Cols())
                LeftCol(m_editorLeftCol);
        }
        m_leavingEditor = false;
        // The scroll has been undone, so no Scroll event is raised for it.
        if (kept)
            return;
    }
    Control::Raise(Scroll);
}

} // namespace forms
