#pragma once
// Holds back a grid's cell events while a layout moves its current cell, and
// gives them back when it goes.
#include "platform/forms/grid/FlexGrid.h"

#include <functional>
#include <utility>

namespace dataentry {

struct QuietGrid {
    forms::FlexGrid* grid;
    std::function<void()> enter, rowCol, sel;
    explicit QuietGrid(forms::FlexGrid* g)
        : grid(g), enter(std::exchange(g->EnterCell, nullptr)), rowCol(std::exchange(g->RowColChange, nullptr)),
          sel(std::exchange(g->SelChange, nullptr))
    {
    }
    QuietGrid(const QuietGrid&) = delete;
    QuietGrid& operator=(const QuietGrid&) = delete;
    ~QuietGrid()
    {
        grid->EnterCell = enter;
        grid->RowColChange = rowCol;
        grid->SelChange = sel;
    }
};

} // namespace dataentry
