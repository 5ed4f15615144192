#include "app/business/accounts/frmAmendRptDetailEntry.h"

#include "app/utilities/Public_Functions.h"

// The report-group editor is not in this build: the notice, nothing saved.
bool frmAmendRptDetailShow(long& /*lngDetailNo*/, QString& /*strRptType*/, QString& /*strDescription*/,
                           forms::Form* showOver)
{
    Public_Functions::ShowNotYetAvailable(showOver);
    return false;
}
