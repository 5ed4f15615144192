#pragma once
// Bringing the due standing orders up to date.
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace DataBase_Update_Functions {

// The InvIDs written, numbered from 1; the last entry is always an empty
// spare (index 0 unused).
using StandingOrderCreated = std::vector<vb::Variant>;
// Two rows (index 1 the failed order's InvID, 2 the message) of columns
// numbered from 1; the last column is an empty spare.
using StandingOrderFailures = std::vector<std::vector<vb::Variant>>;

// Writes the next occurrence of every standing order of the due list (from
// Accounts_Functions::GetDueStandingOrders) dated on its NEXTSODate, with its
// payment, and moves the order on to the copy, all in one transaction under
// the Control lock "Process Standing Orders".  With a nominal only the
// orders touching it count; with blnCountOnly nothing is written.
// lngCount rises by one for every order that counts.
void ProcessStandingOrders(const jet::RecordsetPtr& rsDue, vb::Date dtmDate, StandingOrderCreated& vntCreated,
                           StandingOrderFailures& vntFailed, const QString& strNominal, bool blnCountOnly,
                           std::int32_t& lngCount);

} // namespace DataBase_Update_Functions
