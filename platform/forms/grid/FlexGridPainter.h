#pragma once
// Draws the cells of a flex grid model with a QPainter: backgrounds, texts with
// their fonts and alignment, cell pictures, grid lines, merged blocks drawn
// once, and the selection.  Shared by the grid view and the print rendering.
#include "platform/forms/grid/FlexGridModel.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <algorithm>
#include <functional>
#include <vector>

class QPainter;

namespace forms {

// One shown row or column: its index and its place in pixels.
struct FlexGridLine {
    long index;
    int pos;
    int size;
};

struct FlexGridSelectionLook {
    bool highlight = false;   // draw the selected cells highlighted
    bool focusRect = false;   // draw the focus frame round the current cell
    bool heavyFocus = false;
};

// Paints the cells where the given rows and columns cross, clipped to `clip`.
// Columns and rows of zero size must not be in the lists.
void PaintFlexGridCells(const FlexGridModel& grid, QPainter& painter, const std::vector<FlexGridLine>& rows,
                        const std::vector<FlexGridLine>& cols, const QRect& clip,
                        const FlexGridSelectionLook& look);

// The font a cell's text is drawn in: the grid's, changed by the cell's own.
QFont FlexCellFont(const FlexGridModel& grid, long row, long col);

// The pixels a cell's text needs across to be drawn whole on one line each:
// the widest line in the cell's font, the picture and the margins (0 for a
// cell without text).
int FlexCellTextWidth(const FlexGridModel& grid, long row, long col);

// Widens every shown column (width above 0) but `except` to the widest text
// of its cells, headings included; no column is narrowed.  Merged blocks
// over several columns, hidden rows and word-wrapped grids are left out.
void FlexWidenColumnsToTexts(FlexGridModel& grid, long except = -1);

// Pixels of a twips length (15 twips to the pixel), a shown line never thinner than 1.
inline int FlexTwipsToPixels(long twips)
{
    return twips <= 0 ? 0 : std::max(1, int((twips + FlexGridModel::kTwipsPerPixel / 2) / FlexGridModel::kTwipsPerPixel));
}

} // namespace forms
