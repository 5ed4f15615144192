#pragma once
// The communications run's cattle-movement web-service side: the
// cattle-holdings object the next web-service run queries.
#include "app/comms/clsCTS_CattleHoldings.h"

#include <memory>

namespace EmailPBCMSWeb {

// Stores the object the next web-service run queries (nullptr: none).
void SetCattleHoldings(std::shared_ptr<clsCTS_CattleHoldings> holdings);
// The stored object.
std::shared_ptr<clsCTS_CattleHoldings> CattleHoldings();

} // namespace EmailPBCMSWeb
