#pragma once
// The kinds of work a communications session does, each over libcurl: the
// mail of the spool folder sent (SMTP), the mail for a recipient collected
// (POP3) and the program update downloaded (HTTPS).  Each answers whether
// its request was done; progress goes to the session's lines, what happened
// to the communications log.
#include "app/comms/EmailPMain.h"

#include <QString>

namespace EmailPMain {

// Kind 1: every "*.OUT" message file of the spool folder sent with its
// attachments, the request's own message first; a file is removed only once
// it has been sent.  A message another session holds (its lock taken) is
// left to that session.  A lost connection ends the run and leaves every
// unsent file where it is.  A waiting message that can never be sent is put
// aside in the folder "Unsent" of the spool folder and named in the
// request's list; the request's own message is not put aside here but fails
// (the session then keeps it in "Unsent" and says so: EmailPMain.h).  A
// message the server refuses (every recipient, its text) fails alone, told in
// the server's words, and the messages after it still go: a waiting one
// refused for good (5xx) is put aside, one refused for now waits.  A message
// refused for some of its recipients goes to the others and is kept for the
// refused ones, each named in the request's list with the server's words: in
// "Unsent" for those refused for good, as a new waiting message for those
// refused for now.  A sender refused for good is the sending account's
// setting: the run fails there and every message not sent waits.  A message
// whose data the server refuses for want of room (552) is set aside alone
// (the own one fails), and the run ends there: the messages after it wait
// for a server with room.  A message kept (in "Unsent", or waiting for
// recipients refused for now) keeps its own copy of each attachment, in the
// folder beside it named after it with ".files", so that it sends what it
// held when kept; a message sent takes its own copies with it.  A message
// the server has taken (its reply to the data begun with 250) was sent,
// whatever becomes of the connection after.  The lock file of each message
// goes with its lock on every road out of the run.
bool SendSpoolFiles(TransferRequest& request, const TransmitSession& session);

// The folder of the messages put aside: "Unsent" in the spool folder.
QString UnsentFolder();
// Moves a message file of the spool folder into the folder of those put
// aside, under a free name there (its own, else "1." and its own, ...), where
// no send takes it, with its own copy of each attachment (where one cannot be
// made it names the file where it is, logged); gives its path there, empty
// when it could not be moved.
QString PutMessageInUnsent(const QString& path);

// Kind 2: the messages addressed to the request's recipient at the domain of
// the incoming-mail login fetched; their attachments stored as "SPOOL\" +
// the attachment's name + ".at" (a name with a folder or ".." is refused);
// a message deleted on the server, when the request asks it, only after its
// attachments are stored.  The names refused go into the request's list.
bool CollectMail(TransferRequest& request, const TransmitSession& session);

// The attachments of a fetched message stored in the spool folder, each as
// its name + ".at", whole or not at all; a name with a folder or ".." is
// refused, logged and added to `refused` when given; a name too long for a
// file name is stored under a short one of its own (logged): a data set's
// (".VDF") or its archive's (".VDZ") under its name set right to the rule of
// data sets' names (a data set's added to `setRight` when given: the name
// given, the name stored), the others under a name of their own making.  False when one
// could not be stored.
struct ReceivedMessage;
bool StoreAttachments(const ReceivedMessage& msg, QStringList* refused = nullptr,
                      QList<std::pair<QString, QString>>* setRight = nullptr);

// Kind 4: the update archive downloaded over HTTPS into
// "SPOOL\Orvex.zip.at", with its signature (the address + ".sig") beside it,
// both replacing older files only once whole.
bool DownloadUpdateArchive(const TransmitSession& session);

// The address of the update download (setting "Xavora", "Updates",
// "UpdateAddress"); empty when none is set up.
QString UpdateAddress();
void SetUpdateAddress(const QString& address);

// The server's address for libcurl: "host" or "host:port" as the settings
// hold it, with the scheme of the protocol; a setting that names a scheme of
// its own keeps it when it is the protocol's or its TLS form.  Empty when the
// setting names another scheme.
QString ServerUrl(const QString& setting, const QString& scheme);

} // namespace EmailPMain
