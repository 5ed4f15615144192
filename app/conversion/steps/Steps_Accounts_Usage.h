#pragma once
// Sub-procedure of the usage and profit record conversion steps.
#include <cstdint>

#include "platform/jet/Database.h"

namespace Update_DataSet {

// Writes the profit of one animal or field sale of the current year into its
// profit row: purchase cost (share of the bought field for a split field)
// minus the sale amount, with the sale's date and quantity.  A sale without a
// purchase (a home-bred animal) is costed at 0.  Errors: 22423 when both line
// numbers are 0; 3021 when the sale line or its management record is missing.
void ULSProfit(jet::Database& db, std::int32_t lngSaleID, std::int32_t lngPurchID);

} // namespace Update_DataSet
