#pragma once
// The communications run's cattle-movement web-service side: the
// cattle-holdings object the next web-service run queries, the running
// request's time-out and its close.
#include "app/comms/EmailPMain.h"
#include "app/comms/clsCTS_CattleHoldings.h"

#include <memory>
#include <vector>

namespace EmailPBCMSWeb {

// Stores the object the next web-service run queries (nullptr: none).
void SetCattleHoldings(std::shared_ptr<clsCTS_CattleHoldings> holdings);
// The stored object.
std::shared_ptr<clsCTS_CattleHoldings> CattleHoldings();

// Moves the running service request on: state 3 sets the communications
// time-out countdown to 25; state 4 closes the request as complete.
void BCMS_WEB_State(int intState, bool blnMissing = false);
// The communications time-out countdown in seconds (0 while none is running).
int CommsTimeOutCountdown();
// True once the running request has been closed as complete; reset by
// SetCattleHoldings, which starts a new request.
bool RequestComplete();

// The seconds a web-service request may wait for its reply before it gives up.
constexpr int cnstServiceTimeOut = 120;

// Runs the session's web-service requests (kind 64): each queries the stored
// cattle-holdings object's service and is done when a reply is held.  The
// request stops when the user stops the session, the time-out runs out or
// the request is closed.  True when every such request was done (also when
// there were none).
bool RunServiceRequests(std::vector<EmailPMain::TransferRequest>& requests, const EmailPMain::TransmitSession& session);
// True when the session holds web-service requests alone.
bool ServiceRequestsOnly(const std::vector<EmailPMain::TransferRequest>& requests);

} // namespace EmailPBCMSWeb
