#pragma once
// An outgoing mail server on this computer for a test that sends mail: a
// mailbox, the SMTP server that delivers into it, and the installation's mail
// settings pointing at it once started.
#include "app/comms/CEmailPUlv.h"
#include "app/tests/LoopbackMailServers.h"

namespace xavtest {

struct LoopbackOutgoingMail {
    LoopbackMailbox box;
    LoopbackSmtpServer smtp{box};

    // Starts the server and makes it the outgoing server of the settings.
    bool Start()
    {
        if (!smtp.Start()) return false;
        CEmailPUlv e;
        e.SetEmailPValue(CEmailPUlv::SMTPHOST, smtp.Address());
        e.WriteEmailP();
        return true;
    }
};

}  // namespace xavtest
