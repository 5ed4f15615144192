#pragma once
// Sub-procedure of the usage and profit record conversion steps.
#include <cstdint>

#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

namespace forms { class Form; }

namespace Update_DataSet {

// Writes the profit of one animal or field sale of the current year into its
// profit row: purchase cost (share of the bought field for a split field)
// minus the sale amount, with the sale's date and quantity.  A sale without a
// purchase (a home-bred animal) is costed at 0.  Errors: 22423 when both line
// numbers are 0; 3021 when the sale line or its management record is missing.
void ULSProfit(jet::Database& db, std::int32_t lngSaleID, std::int32_t lngPurchID);

// The "VAT Tidy Up" question, shown modally over owner (the parameter
// dialog's set-up is with the dialog, in
// app/reports/chooser/frmGetParams_VatTidy.cpp): the answers of its two check
// boxes, Empty when it was abandoned.
void AskVatTidyUp(forms::Form* owner, vb::Variant& partial, vb::Variant& notRequired);

} // namespace Update_DataSet
