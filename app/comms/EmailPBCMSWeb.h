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

// Moves the running service request on: state 3 sets the communications
// time-out countdown to 25; state 4 closes the request as complete.
void BCMS_WEB_State(int intState, bool blnMissing = false);
// The communications time-out countdown (0 while none is running).
int CommsTimeOutCountdown();
// True once the running request has been closed as complete; reset by
// SetCattleHoldings, which starts a new request.
bool RequestComplete();

} // namespace EmailPBCMSWeb
