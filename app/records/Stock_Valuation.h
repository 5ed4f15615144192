#pragma once
// The stock valuation front end the record layer revalues items through.
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>

namespace Stock_Valuation {

// Revalues one stocked Deadstock item after its usage changed (strMode
// "Usage"), through the valuation service in use; blnResult comes back True
// when the service ran.
void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode = QStringLiteral("Usage"));
// The same for the accounting year of the ordinal (0 current, -1 last ...).
void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal);
// The first-in-first-out value of a quantity (in base units) of the item used
// at a date, through the valuation service in use; blnForceFullValue values
// the whole quantity even past the stock held.
void GetFIFOStockValue(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                       bool blnForceFullValue);

// Whether year-end stock takes exist for the accounting year of the ordinal
// (0 current), of an item and a location (0 for all); with blnIgnoreYEFlag any
// stock take on the year-end date counts.  Asks the accounts library's
// valuation object.
bool YEStocktakeRecordsExist(std::int32_t lngYearOrdinal, std::int32_t lngDSIDNo, std::int32_t lngLocation,
                             bool blnIgnoreYEFlag);

// ---- Stock item records (StockItemRecords*.cpp)
// Built with the stock valuation front end; until then the stand-ins of
// StockValuationPending.cpp ask the accounts library's valuation object.
// Recalculates the item's average value from its average-price start date.
void UpdateAverageValue(std::int32_t lngDSIDNo);
// The start date of average-price valuation of a stock type (item 0) or item.
vb::Date GetAveragePriceFromDate(const QString& strDSIDType, std::int32_t lngDSIDNo = 0);
// ---- end of Stock item records

} // namespace Stock_Valuation
