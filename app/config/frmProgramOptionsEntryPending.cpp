// Stand-in until the options editor's own entry arrives.
#include "app/config/frmProgramOptionsEntry.h"

#include "app/utilities/Public_Functions.h"

bool frmProgramOptionsShow(const QString&, bool, forms::Form* showOver)
{
    Public_Functions::ShowNotYetAvailable(showOver);
    return false;
}
