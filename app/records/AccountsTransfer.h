#pragma once
// The one place the accounts' automatic entries write a transfer pair.
#include "platform/vb/Variant.h"

#include <QString>

namespace DataBase_Update_Functions {

// Writes the transfer array (index 0 unused; 1 gets the From line's InvID)
// as an opening balance (InvVatClaim -2), an automatic depreciation entry
// (-5) or a plain transfer, with the created-by mark given.  With blnSilent
// a failure answers False; otherwise it is raised.
bool WriteAccountsTransfer(vb::VariantArray& vntTransfer, bool blnOpeningBalance, bool blnSilent,
                           const QString& strOrigin, bool blnAutoDepreciation);

} // namespace DataBase_Update_Functions
