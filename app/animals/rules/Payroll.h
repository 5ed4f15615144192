#pragma once
// The payroll month-end payment of PAYE and NICs to the Revenue, posted as
// nominal transfers from the paying account to the liability accounts.
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QString>

namespace Temp_Shared_Stuff {

// Works out and posts the payment of one month (strMonths empty: the amounts
// given) or of the posted payroll months listed (comma-separated PRMID
// values, marked paid).  Without blnPost nothing is posted but the months
// are still marked; blnBalance also posts the balance between the two
// liabilities; blnIncentive posts the electronic filing incentive itself.
// Everything is written in one transaction: an error leaves nothing posted.
// Raises 434922 for months with the incentive flag, 334222 when the
// incentive is not used up, 5 for a list that is not numbers.
void PRPayMonthEnd(vb::Date dteDate, const QString& strRef, const QString& strUnused, const QString& strPayNom,
                   const QString& strMonths, vb::Currency curPAYE, vb::Currency curNICs, bool blnPost, bool blnBalance,
                   vb::Currency curIncentive, bool blnIncentive);

} // namespace Temp_Shared_Stuff
