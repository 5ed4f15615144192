#pragma once
// Small routines about customers: the sort code made from a business name
// and the adding of a customer (with its customer-database row when given)
// from arrays of values.  The empty code list of the client record types is
// in ChoiceLists.h.
#include "app/records/ChoiceLists.h"

#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace Customer_Functions {

// Customers fields in the order of the values given to AddCustomerFromArrays
// (index 0 of the list is the first value).
const std::vector<QString>& CustomerArrayFields();
// UlvorDB fields in the order of the customer-database values.
const std::vector<QString>& CustomerDBArrayFields();

// Adds one Customers row numbered from the Control row's CFNextNA (raised by
// one) with vntCustomer's values, and, when vntCustomerDB is not empty, a
// UlvorDB row for it.  Opens and commits a transaction of its own unless
// blnTransOpen says the caller holds one.  Answers the new NAID, or 0 when
// adding failed (the message unless blnSilent; rolled back when the
// transaction was its own).
std::int32_t AddCustomerFromArrays(const std::vector<vb::Variant>& vntCustomer,
                                   const std::vector<vb::Variant>& vntCustomerDB = {}, bool blnSilent = false,
                                   bool blnTransOpen = false);

} // namespace Customer_Functions
