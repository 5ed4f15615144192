/*
 * Narrows a general control to the hierarchical flex grid before attaching it; a null pointer
 * fails the cast and raises error 5 too.
 */
#include "app/ui/ulvHGrid.h"

#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

void ulvHGrid::Client(forms::Control* grid)
{
    auto* flex = dynamic_cast<forms::FlexGrid*>(grid);
    // The type name is tested as well, because the cast alone accepts any FlexGrid.
    if (!flex || flex->TypeName() != QLatin1String("MSHFlexGrid"))
        vb::Raise(5, QStringLiteral("ulvHGrid.Client"), QStringLiteral("Client property must be of type MSHFlexGrid."));
    attach(flex);
}
