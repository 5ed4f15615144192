#pragma once
// The flex grid's wrapper: sorting by heading clicks, the remembered state, the
// row highlight, tagging and bar-code matching (see GridWrapper).
#include "app/ui/GridWrapper.h"

namespace forms { class FlexGrid; }

class ulvGrid : public GridWrapper {
public:
    // Attaches the grid; cell formats set over a selected block then apply to
    // every cell of the block.
    void Client(forms::FlexGrid* grid) { attach(grid); }
    forms::FlexGrid* Client() const { return grid(); }
};
