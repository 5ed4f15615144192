// Stand-ins until the stock valuation front end lands (see Stock_Valuation.h).
#include "app/records/Stock_Valuation.h"

#include "libs/accounts/valuation/CValuation.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <memory>

namespace Stock_Valuation {

// Passes each call to a CValuation object asked of the loader; without one the average update is
// silently skipped, while the date question raises error 429.
void UpdateAverageValue(std::int32_t lngDSIDNo)
{
    if (auto v = std::dynamic_pointer_cast<CValuation>(loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation"))))
        v->UpdateAverageVal(lngDSIDNo);
}

vb::Date GetAveragePriceFromDate(const QString& strDSIDType, std::int32_t lngDSIDNo)
{
    if (auto v = std::dynamic_pointer_cast<CValuation>(loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation"))))
        return v->GetAvPFromDate(strDSIDType, lngDSIDNo);
    // Reached only when the cast gave null, so a caller gets either the library's date or this
    // error.
    vb::Raise(429, QStringLiteral("GetAveragePriceFromDate"));
}

} // namespace Stock_Valuation
