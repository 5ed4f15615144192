// The communications run with no service configured.
#include "app/comms/EmailPMain.h"

namespace EmailPMain {

bool EmailPTransmit(std::vector<TransferRequest>& requests, forms::Form* owner, forms::TextBox* progress)
{
    Q_UNUSED(owner);
    Q_UNUSED(progress);
    for (TransferRequest& r : requests) r.done = false;
    return false;
}

void EmailPAbort()
{
    // No session runs in this build.
}

} // namespace EmailPMain
