#pragma once
// The communications run: sends, fetches and downloads what its requests ask
// and runs the cattle-movement web service.  In this build no service is
// configured: a run does nothing and reports that nothing was done.
#include <QString>

#include <vector>

namespace forms { class Form; class TextBox; }

namespace EmailPMain {

// What a request asks.
enum TransferKind { SendSpool = 1, CheckMail = 2, DownloadUpdate = 4, CattleMovementService = 64 };

struct TransferRequest {
    int kind = 0;
    QString recipient;          // CheckMail: the recipient whose messages are fetched
    bool deleteOnServer = false;
    bool done = false;          // set by the run
};

// Runs one communications session for the requests; True when every request
// was done.  No service is configured here, so nothing is done: False.
bool EmailPTransmit(std::vector<TransferRequest>& requests, forms::Form* owner, forms::TextBox* progress = nullptr);

// Asks the session running to stop; nothing when none runs.
void EmailPAbort();

} // namespace EmailPMain
