#pragma once
// Order lines (the Orders table of order processing, which a data set may
// not have): written from the order-line array, deleted, repriced when a
// standard price changes, and listed; and the accounting-year check of the
// dates of stock transactions.  Works on the open data set
// (xavora::g_dbDataSet).
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace DataBase_Update_Functions {

// Writes positions 2 to 16 of the order-line array (1 and 12 unused) into the
// Orders row numbered lngOrdID of rsOrders (opened here when blnOpen, and
// closed again).  Status 4 marks the line as moving stock, 1, 2, 3 and 5 as
// not; a stocked job's date must stay in its accounting year.  Failures are
// told to the user ("Error Commiting to Database" and why); then False.
bool UpdateOrderLine(const vb::VariantArray& vntLine, std::int32_t lngOrdID, jet::RecordsetPtr& rsOrders,
                     bool blnOpen);

// Deletes the one order line numbered lngOrdID (or, when none is, the first
// made into the invoice line lngInvID).  True; without an Orders table
// nothing to do.  An error rolls back the workspace's transaction and comes
// back with its source "DOL (<source>)".
bool DeleteOrderLine(std::int32_t lngOrdID, std::int32_t lngInvID);

// Moves the standard orders (the order week's lines) of the item from the old
// price to the new one.  Raises 389831 "Unable to update Standard Order
// Prices" on any error.
void UpdateSOStandardOrders(std::int32_t lngDSIDNo, vb::Currency curOldPrice, vb::Currency curNewPrice);

} // namespace DataBase_Update_Functions

namespace Data_Handling {

// The text from FROM to the end of the WHERE clause of the order lines of a
// customer (0: all), of statuses intStatusFrom to intStatusTo, with an
// action-date range when blnUseDates, of one reference (empty, "ANY" or
// "ALL": any).  blnOrdersOnly: the Orders table alone.  A reversed status
// range is told to the user and gives an empty text.
QString GetOrdersSQLFromWhere(std::int32_t lngNAID, std::int32_t intStatusFrom, std::int32_t intStatusTo,
                              const vb::Variant& dtmFrom, const vb::Variant& dtmTo, bool blnUseDates,
                              bool blnOrdersOnly, const QString& strRef);

// Read-only: the order lines as GetOrdersSQLFromWhere selects them, with
// their customer's name and their item's description, stock flag, nominal,
// conversion, purchase unit and VAT rate; strSQL gets the statement.
jet::RecordsetPtr LoadOrderLinesRS(std::int32_t lngNAID, std::int32_t intStatusFrom, std::int32_t intStatusTo,
                                   const vb::Variant& dtmFrom, const vb::Variant& dtmTo, bool blnUseDates,
                                   const QString& strRef, QString& strSQL);

// True when no goods note of a stock item, and no stock-controlled order
// line, is dated on or before the date.
bool NoStockGoodsNotesToDate(vb::Date dtmDate);

// Whether a stock transaction of the item (type "D", "R" goods notes, "S",
// "P" invoices, "CD" stocked diary jobs; "Q", "O", "C" always pass) may take
// the transaction and on/off dates given (an amend: moving from the old
// ones) without moving into another accounting year or a closed one.  False
// with strRefusal the reason.
bool CheckOnOffDateYears(std::int32_t lngDSIDNo, const QString& strType, vb::Date dtmNewDate, vb::Date dtmNewOnOff,
                         QString& strRefusal, bool blnAmend = false, vb::Date dtmOldDate = vb::Date(),
                         vb::Date dtmOldOnOff = vb::Date());

} // namespace Data_Handling
