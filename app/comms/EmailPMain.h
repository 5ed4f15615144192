#pragma once
// The communications run: sends, fetches and downloads what its requests ask
// and runs the cattle-movement web service.  The work of a session goes
// through a replaceable transport; the program's own sends the spool
// folder's mail over SMTP, collects mail over POP3 and downloads the program
// update over HTTPS (EmailPTransfers.h).  Dial-up is not done: every session
// runs as on broadband, whatever the dial settings hold.
#include "app/utilities/SpoolMessages.h"
#include "platform/os/LockFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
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
    QStringList refused;        // CheckMail, set by the run: the attachments refused for their names
    // CheckMail, set by the run: the data sets (".VDF") whose names were too
    // long to store, each the name it came with and the one it is stored
    // under, set right to the rule of data sets' names.
    QList<std::pair<QString, QString>> setRight;
    // SendSpool: the message file this send is for (its path), sent first;
    // the request is done when it went, whatever becomes of the mail waiting
    // from before that goes with it.  Empty: every waiting message, done
    // when none failed to go.
    QString message;
    // SendSpool, set by the run: the waiting messages that can never be sent
    // (no recipient, an attachment gone, a file that cannot be read), each
    // named with the reason; they are put aside in the spool folder's
    // "Unsent" folder and never tried again.
    QStringList putAside;
    // SendSpool, set by the run: the recipients the mail server refused of
    // a message it took for the others, each named with its message, the
    // server's words and where the message is kept for it (SPOOL\Unsent when
    // refused for good, the spool folder, to go with the next send, when
    // refused for now).
    QStringList partlyRefused;
    // SendSpool with a message of its own, set by the run when that message
    // did not go: where it is kept (in SPOOL\Unsent, where no send takes it,
    // so that the failure told stays true); empty when it went, or when it
    // could not be moved there and waits in the spool folder.
    QString keptUnsent;
};

// What a transport is given for one session.
struct TransmitSession {
    forms::Form* owner = nullptr;
    // Writes a progress line where the session shows them.
    std::function<void(const QString&)> Progress;
    // True once the user has stopped the session.
    std::function<bool()> Aborted;
};

// Does the work of one session: sets each request's done flag and answers
// whether they all succeeded.
using Transport = std::function<bool(std::vector<TransferRequest>& requests, const TransmitSession& session)>;
// Replaces the transport; an empty one gives back the program's own.
void SetTransport(Transport transport);

// The status window a session shows while it runs, as the screens give it.
class StatusWindow {
public:
    virtual ~StatusWindow() = default;
    virtual void ShowStatus() = 0;
    virtual void HideStatus() = 0;
    virtual void AddProgress(const QString& line) = 0;
};
using StatusWindowFactory = std::function<std::unique_ptr<StatusWindow>()>;
// The screen layer registers how the status window is made.
void SetStatusWindowFactory(StatusWindowFactory factory);

// Runs one communications session for the requests; True when every request
// was done.  Progress goes to the text box given, or else to the status
// window, shown while the session runs.
bool EmailPTransmit(std::vector<TransferRequest>& requests, forms::Form* owner, forms::TextBox* progress = nullptr);


// Sends a message file the caller has just made (NewSpoolMessage), with the
// mail already waiting there: one session of one send request, this message
// first.  The answer is this message's: True when it went.  A message that
// did not go does not wait for a later send, so that a failure the user is
// told stays true, and is not lost: it is put in SPOOL\Unsent, and the
// failure told says so (the mail waiting from before stays, to go once).
// The message's lock is let go at the end.
bool SendSpooledMessage(SpoolMessageFile& message, forms::Form* owner, forms::TextBox* progress = nullptr);

// The user's abort of the running session: logged, and the session ends with
// "You cancelled the transmission.".
void EmailPAbort();
// True while a session runs.
bool IsEmailPActive();
// The result text of the last session: empty when it ended normally,
// "You cancelled the transmission." after the user's abort, else the
// session's last progress line (what failed); when the message of the
// user's own send did not go, followed by an empty line and where it is kept.
QString EmailPResultText();

// Appends a line to the communications log "emailp.log" in the program folder.
void WriteEmailPLog(const QString& line);
// The same at a level: 0 failures and the user's abort, 1 the session's start
// and end, 2 each request, 3 each message or file, 4 the servers' steps,
// 5 the amounts moved, 6 the protocol itself (passwords masked).  A line is
// written when its level is at most the installation's log level.
void WriteEmailPLog(int intLevel, const QString& line);
// The installation's log level (setting "Xavora", "Comms", "LogLevel"; 4
// when unset), 0 to 6.
int EmailPLogLevel();
void SetEmailPLogLevel(int intLevel);

} // namespace EmailPMain
