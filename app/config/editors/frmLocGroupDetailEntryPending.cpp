// Stand-in until the location and group editor's own entry arrives.
#include "app/config/editors/frmLocGroupDetailEntry.h"

#include "app/utilities/Public_Functions.h"

bool frmLocGroupDetailShow(const QString&, long, bool, const QString&, forms::Form* showOver)
{
    Public_Functions::ShowNotYetAvailable(showOver);
    return false;
}
