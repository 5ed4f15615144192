#pragma once
// The flex grid on screen: a scroll area painting its model with frozen fixed
// rows and columns, hidden zero-width columns, merged blocks drawn once, the
// selection highlighted, mouse and key selection, user column/row resizing and
// the original's events.  The grid *is* its model, so the system's code reads
// grid.TextMatrix(r, c), grid.Row(3) ... on the control itself.
//
// Members follow the form layer's conventions: X() reads, X(v) writes; events
// are std::function members named as the original's events.
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/forms/grid/FlexGridPainter.h"

#include <QAbstractScrollArea>
#include <functional>

class QPainter;

namespace forms {

class FlexGrid : public QAbstractScrollArea, public FlexGridModel {
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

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

    // The cell under a point of the viewport in pixels; false outside the cells.
    bool cellAt(const QPoint& pos, long& row, long& col) const;
    // The rectangle of a cell in viewport pixels (empty when not shown).
    QRect cellRect(long row, long col) const;

    // Events.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> RowColChange;
    std::function<void()> SelChange;
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;
    std::function<void()> Scroll;
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyCode, int Shift)> KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> MouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> MouseMove;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    void currentCellChanging() override;
    void currentCellChanged() override;
    void selectionChanged() override;
    void scrolled() override;

private:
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
    bool m_syncingBars = false;
    bool m_selecting = false;
    int m_resizeIndex = -1;
    bool m_resizeColumn = true;
    int m_resizeOrigin = 0;
    int m_resizeStartSize = 0;
};

} // namespace forms
