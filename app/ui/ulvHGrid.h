#pragma once
// The hierarchical flex grid's wrapper: the same members as ulvGrid, taking
// only a hierarchical grid as its client.
#include "app/ui/GridWrapper.h"

namespace forms { class Control; class FlexGrid; }

class ulvHGrid : public GridWrapper {
public:
    // Raises "Client property must be of type MSHFlexGrid." for any other control.
    void Client(forms::Control* grid);
    forms::FlexGrid* Client() const { return grid(); }
};
