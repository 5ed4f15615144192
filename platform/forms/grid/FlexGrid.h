#pragma once
// The flex grid control: a form control (Form::Add<FlexGrid>, geometry in
// twips, in the form's Controls) over a scroll area painting its model with
// frozen fixed rows and columns, hidden zero-width columns, merged blocks drawn
// once, the selection highlighted, mouse and key selection, user column/row
// resizing and the original's events.  The grid *is* its model, so the
// system's code reads grid.TextMatrix(r, c), grid.Row(3) ... on the control.
//
// Click, DblClick, the key and the mouse events are the Control's own members;
// the grid adds its cell events (RowColChange, SelChange, EnterCell ...).
#include "platform/forms/Control.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/forms/grid/FlexGridPainter.h"

#include <QAbstractScrollArea>
#include <functional>

class QPainter;
class QScrollBar;

namespace forms {

class FlexGridView;

class FlexGrid : public Control, public FlexGridModel {
public:
    FlexGrid();
    ~FlexGrid() override;

    QString TypeName() const override { return QStringLiteral("MSFlexGrid"); }

    // The grid's colours and font are the model's (they are what it paints with).
    long BackColor() const { return FlexGridModel::BackColor(); }
    void BackColor(long c) override { FlexGridModel::BackColor(c); }
    long ForeColor() const { return FlexGridModel::ForeColor(); }
    void ForeColor(long c) override { FlexGridModel::ForeColor(c); }
    using FlexGridModel::FontName;
    using FlexGridModel::FontSize;

    // The widget parts: the scroll area, the cell area and its scroll bars.
    QAbstractScrollArea* view() const;
    QWidget* viewport() const;
    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;

    // The current cell's place relative to the grid in twips, for an in-place editor.
    long CellLeft() const;
    long CellTop() const;
    using FlexGridModel::CellHeight;
    using FlexGridModel::CellWidth;

    // Scroll bars as the original numbers them: 0 none, 1 horizontal, 2 vertical, 3 both.
    long ScrollBars() const { return m_scrollBars; }
    void ScrollBars(long v);

    // Draws fixed rows and the rows firstRow..lastRow (as many as fit) into
    // `rect` of the painter, one pixel per 15 twips, columns from the first, no
    // selection.  Returns the last row drawn (firstRow - 1 when none fitted).
    long renderToPainter(QPainter& painter, const QRect& rect, long firstRow, long lastRow) const;

    // The text box a form lays over the current cell to edit it.  With one
    // bound, a press on a fixed cell of a data row makes that cell the
    // current one, so that what is typed next goes to the row pressed (or is
    // refused there), never to a cell out of sight.  A scroll while the box
    // is shown moves it with its cell; one that takes the cell out of view
    // first takes the focus to the grid, so that the box is left as a click
    // on the grid leaves it, and a box its form keeps (a refused value)
    // keeps the view it was laid over, its cell under it.
    void CellEditor(Control* box) { m_cellEditor = box; }
    Control* CellEditor() const { return m_cellEditor; }
    // Brings the current cell into view for the bound box to be laid over it
    // (CellLeft and CellTop are then inside the grid); false when the cell
    // cannot be shown (a hidden row or column), and no box may open there.
    bool ShowEditorCell();

    // The cell under a point of the viewport in pixels; false outside the cells.
    bool cellAt(const QPoint& pos, long& row, long& col) const;
    // The rectangle of a cell in viewport pixels (empty when not shown).
    QRect cellRect(long row, long col) const;

    // Events.
    std::function<void()> RowColChange;
    std::function<void()> SelChange;
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;
    std::function<void()> Scroll;

protected:
    void copyFrom(const Control& src) override;
    void currentCellChanging() override;
    void currentCellChanged() override;
    void selectionChanged() override;
    void scrolled() override;

private:
    friend class FlexGridView;
    // The view's events, handled here.
    void paint();
    void mousePress(QMouseEvent* e);
    void mouseMove(QMouseEvent* e);
    void mouseRelease(QMouseEvent* e);
    bool keyPress(QKeyEvent* e);   // false: a key the grid leaves to the scroll area
    void viewResized();
    // The bound box moved with its cell, when the cell is in view.
    bool followEditor();
    QPoint editorCellPlace(const QRect& cell) const;   // the cell's corner in its window

    struct Layout {
        std::vector<FlexGridLine> fixedRows, rows, fixedCols, cols;
        int fixedHeight = 0, fixedWidth = 0;
    };
    Layout layout(const QSize& area) const;
    void updateScrollBars();
    void onModelChange(Change kind);
    void selectByMouse(long row, long col, bool extend);
    void ensureVisible(long row, long col);
    long lastTopRow() const;
    long lastLeftCol() const;
    int resizeHandleAt(const QPoint& pos, bool& isColumn) const;

    long m_scrollBars = 3;
    Control* m_cellEditor = nullptr;
    long m_editorTopRow = -1, m_editorLeftCol = -1;   // the view the box was laid over
    long m_editorRow = -1, m_editorCol = -1;          // and its cell,
    QPoint m_editorCellAt;                            // at this point of the window
    bool m_leavingEditor = false;
    bool m_syncingBars = false;
    bool m_selecting = false;
    int m_resizeIndex = -1;
    bool m_resizeColumn = true;
    int m_resizeOrigin = 0;
    int m_resizeStartSize = 0;
};

// The hierarchical flex grid: the same grid under its own type name, so that
// code asking for that type can tell the two apart.
class HFlexGrid : public FlexGrid {
public:
    QString TypeName() const override { return QStringLiteral("MSHFlexGrid"); }
};

} // namespace forms
