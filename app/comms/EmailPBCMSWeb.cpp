// The cattle-holdings object kept for the next web-service run.
#include "app/comms/EmailPBCMSWeb.h"

namespace EmailPBCMSWeb {

namespace {
std::shared_ptr<clsCTS_CattleHoldings>& Stored()
{
    static std::shared_ptr<clsCTS_CattleHoldings> holdings;
    return holdings;
}
} // namespace

void SetCattleHoldings(std::shared_ptr<clsCTS_CattleHoldings> holdings) { Stored() = std::move(holdings); }

std::shared_ptr<clsCTS_CattleHoldings> CattleHoldings() { return Stored(); }

} // namespace EmailPBCMSWeb
