#pragma once
// The messages of the mail run: a spool message file ("SPOOL\*.OUT") read
// and made into an Internet message with its attachments, and a message
// fetched from the server taken apart into its headers and attachments.
#include "app/utilities/SpoolMessages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace EmailPMain {

// The spool message file (SpoolMessage, ReadSpoolMessage) is in
// app/utilities/SpoolMessages.h.

// The addresses of a header value ("a@x; Jo <b@y>, \"Smith, Al\" <c@z>"),
// split at commas and semicolons outside quotes and angle brackets.
QStringList MailAddresses(const QString& value);
// The entries of a header value (display name and address, as written)
// whose address is among those given, joined by "; ".
QString MailAddressEntriesFor(const QString& value, const QStringList& addresses);

// The Internet message of a spool message: its headers, the body as text and
// each attachment as a MIME part under its plain file name.  False with the
// reason in *why when an attachment cannot be read.
bool ComposeMessage(const SpoolMessage& msg, QByteArray* out, QString* why);

struct MailAttachment {
    QString fileName;   // as the message names it
    QByteArray data;    // decoded
};
// A fetched message: its headers (names in lower case, unfolded) and the
// attachments of every part.
struct ReceivedMessage {
    std::vector<std::pair<QString, QString>> headers;
    std::vector<MailAttachment> attachments;
    // False when a multipart body ends before its closing delimiter (a
    // message cut short).
    bool complete = true;
    QString Header(const QString& name) const;
};
ReceivedMessage ParseMessage(const QByteArray& raw);
// Only the headers of a message (what TOP returns).
ReceivedMessage ParseHeaders(const QByteArray& raw);

// True when the message is addressed to the address (its To or Cc); an
// address without "@" matches the name before the "@" of any domain.
bool AddressedTo(const ReceivedMessage& msg, const QString& address);

// An attachment's name that may be stored in the spool folder: a plain
// name, with no folder separator, no ".." and no drive.
bool IsPlainAttachmentName(const QString& name);

} // namespace EmailPMain
