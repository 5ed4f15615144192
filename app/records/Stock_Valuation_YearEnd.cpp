// The year-end stock-take question of the stock valuation front end, asked
// of the accounts library's valuation object.
#include "app/records/Stock_Valuation.h"

#include "libs/accounts/valuation/CValuation.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <memory>

namespace Stock_Valuation {

bool YEStocktakeRecordsExist(std::int32_t lngYearOrdinal, std::int32_t lngDSIDNo, std::int32_t lngLocation,
                             bool blnIgnoreYEFlag)
{
    const auto valuation = std::dynamic_pointer_cast<CValuation>(
        loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("CValuation")));
    if (!valuation)
        vb::Raise(429, QStringLiteral("YEStocktakeRecordsExist"),
                  QStringLiteral("COULD NOT LOAD DLL CLASS UlvAccounts.dll CValuation"));
    return valuation->DoYEStocktakeRecordsExist(lngYearOrdinal, lngDSIDNo, lngLocation, blnIgnoreYEFlag);
}

} // namespace Stock_Valuation
