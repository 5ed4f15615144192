// Stand-in until the unit, breed and sex editor's own entry arrives.
#include "app/config/editors/frmUBSEntry.h"

#include "app/utilities/Public_Functions.h"

bool frmUBSShow(const QString&, bool, long, const QString&, const QString&, const QString&, forms::Form* showOver)
{
    Public_Functions::ShowNotYetAvailable(showOver);
    return false;
}
