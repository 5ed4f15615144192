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

// Whether year-end stock-take records exist for the year ordinal, the item
// and the location (0 for each: any).
bool YEStocktakeRecordsExist(std::int32_t lngYearOrdinal, std::int32_t lngDSIDNo, std::int32_t lngLocation,
                             bool blnIgnoreYE);

} // namespace Stock_Valuation
