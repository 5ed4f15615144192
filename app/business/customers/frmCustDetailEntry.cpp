#include "app/business/customers/frmCustDetailEntry.h"

#include "app/utilities/Public_Functions.h"

// The customer record editor is not in this build: the notice, nothing saved.
bool frmCustDetailShow(frmCustDetailArgs& /*args*/, forms::Form* showOver)
{
    Public_Functions::ShowNotYetAvailable(showOver);
    return false;
}
