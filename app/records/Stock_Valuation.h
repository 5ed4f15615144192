#pragma once
// The stock valuation front end the record layer revalues items through.
#include <QString>

#include <cstdint>

namespace Stock_Valuation {

// Revalues one stocked Deadstock item after its usage changed (strMode
// "Usage"), through the valuation service in use; blnResult comes back True
// when the service ran.
void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode = QStringLiteral("Usage"));
// The same for the accounting year of the ordinal (0 current, -1 last ...).
void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal);

} // namespace Stock_Valuation
