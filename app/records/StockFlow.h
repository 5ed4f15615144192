#pragma once
// The stock flow of stocked items, their use by stock nominal, book stock
// takes and a year's average price.
#include "platform/jet/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>

namespace DeadStockTest {

// What the stock flow lists.
struct StockFlowRequest {
    QString strType;              // "FM" field items, "AM" animal items, else letters the type holds; blank: all
    QString strFrom, strTo;       // dates (texts); blank: open
    std::int32_t lngGroup = 0;    // 0: all
    std::int32_t lngItem = 0;     // 0: all
    QString strBatch;             // blank: any
    bool blnInvoiceLines = true;  // the invoice lines
    bool blnUsage = true;         // one usage total per item (summary form only)
    bool blnStockDate = false;    // filter and show InvOFDate (else InvDate)
    bool blnDetail = false;
    bool blnSalesView = false;
    std::int32_t lngCustomer = 0;  // 0: all
    std::int32_t lngLocation = 0;  // invoice location, 0: all
};

// Every invoice line (purchases, sales, goods received, goods despatched) of
// the stocked items and, in the summary form (neither detail nor sales view),
// one usage total per item.  strSQL receives the text; with blnOpen the
// snapshot comes back (else null).
jet::RecordsetPtr GetStock(const StockFlowRequest& request, QString& strSQL, bool blnOpen);

// The use records carrying stock nominals with what each was used on, for
// the values given (blank or 0: any).
jet::RecordsetPtr StockUsageByNominalQuery(const QString& strFrom, const QString& strTo, const QString& strStockNom,
                                           const QString& strTradNom, const QString& strCostCentre,
                                           const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem,
                                           QString& strSQL, bool blnOpen);

// Stock takes at dtmStockTake for every stocked item from its book stock since
// dtmOpening; counts already there are kept (negative ones set to 0).
void CreateBookStockTakes(vb::Date dtmStockTake, vb::Date dtmOpening);

// The item's average price over the accounting year of the ordinal: opening
// stock take and the year's invoice lines, value over quantity (0 for none).
vb::Currency GetYearAveragePrice(std::int32_t lngDSIDNo, std::int32_t lngYearOrdinal);

} // namespace DeadStockTest
