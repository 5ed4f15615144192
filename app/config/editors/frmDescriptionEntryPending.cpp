// Stand-in until the description editor's own entry arrives.
#include "app/config/editors/frmDescriptionEntry.h"

#include "app/utilities/Public_Functions.h"

bool frmDescriptionShow(bool, long, const QString&, const QString&, forms::Form* showOver)
{
    Public_Functions::ShowNotYetAvailable(showOver);
    return false;
}
