#pragma once
// Month-end stock transfers: a retail item whose book stock has gone negative
// by a month end is topped up from the stocked item of the same name and use
// unit, by a purchase line into it per short location and one sale line out
// of the source, against the farm's own home address.
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>

namespace DeadStockTest {

// One line of a product transfer.
struct ProductTransferLine {
    QString strMode;             // "T" into, "F" out of, "B" balance
    std::int32_t lngNAID = 0;
    QString strDSIDType;
    vb::Date dtmDate;
    QString strRef;
    QString strOutNom, strIntoNom, strBalanceNom;
    QString strDesc;
    vb::Currency curASV, curCost;
    bool blnUseGivenValue = false;
    vb::Currency curGivenValue;
    vb::Currency curVAT;
    QString strVATRate;
    std::int32_t lngDSIDNo = 0;
    std::int32_t lngLoc = 0;
    vb::Date dtmStockDate;
    std::int32_t lngVATClaim = 0;
    float sngQty = 0;
    QString strPRCreated;
};

// Writes one line (mode "F" nothing unless the quantity is above 0) through
// the invoice-line writer; an "F" line adds its value to curRunningTotal.
// Without blnLockHeld it takes the Control lock "Product Transfer" (nothing
// when refused) and its own transaction.  A failure is shown ("Product
// Transfer commit error"), the open transaction rolled back and the lock this
// call took freed: False.
bool ProductTransfer(const ProductTransferLine& line, vb::Currency& curRunningTotal, const jet::RecordsetPtr& rsInvoice,
                     const jet::RecordsetPtr& rsPayments, bool blnLockHeld);

// The pairs of a stocked source item (DES) and a retail item (DZR) of equal
// description (in capitals) and use unit, as a dynaset.
jet::RecordsetPtr OpenRetailPairsRS();

// "MEST" + the source item + " " + the first counter from lngCounter up for
// which the customer has no line of that date, reference and type.
QString NextMESTReference(std::int32_t lngDSIDNo, std::int32_t& lngCounter, std::int32_t lngNAID, vb::Date dtmDate,
                          const QString& strType);

// Tops up every retail item short of stock at the month end, one transaction
// per item, under the Control lock "Month End Stock Transfers".
void MonthEndStockTransfers(vb::Date dtmMonthEnd);

} // namespace DeadStockTest
