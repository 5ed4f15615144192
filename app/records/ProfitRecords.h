#pragma once
// Profit records (Usage rows of type "P") of stocked items, animals and
// fields that leave the farm through an invoice line, and the check of the
// records linked to a stock, animal or field line before it is deleted.
// Adding, amending and removing a profit record is AAPRofitRec
// (DataBase_Update_Functions.h).  None opens a transaction or handles its
// errors: numbered errors and database errors reach the caller.
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>

namespace forms { class Form; }

namespace DataBase_Update_Functions {

// Works out the value of the profit record of an animal or field sale: the
// purchase cost (times the sold field's share of the field it was split
// from) minus the sale's net.  Given the purchase line instead, values the
// first later sale again.  Raises 22423 when both numbers are 0, 22424 when
// a sold field has no purchase.  An animal with no purchase (bred on the
// farm) costs nothing.
void ULSProfit(std::int32_t lngSaleID, std::int32_t lngPurchID, bool blnForce);

} // namespace DataBase_Update_Functions

namespace Data_Handling {

// Whether the invoice line lngInvID of rsLines (moved onto it) may be
// deleted as far as its stock item, animal or field is concerned.  Each
// reason against it is appended to strReasons, the warning of a purchased
// batch already used to strWarnings, comma-separated.  Raises 89991 or
// 89992 when the line cannot be found.  rsPayments is not read.
bool DSIL(jet::RecordsetPtr& rsLines, jet::RecordsetPtr& rsPayments, std::int32_t lngInvID, QString& strWarnings,
          QString& strReasons, forms::Form* frmOwner = nullptr, bool blnCheck = true, bool blnConfirm = false);

} // namespace Data_Handling
