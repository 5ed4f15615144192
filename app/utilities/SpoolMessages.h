#pragma once
// The spool folder of the mail and the message files made in it, shared by
// the mail run and the report module that writes its messages.
#include "platform/os/LockFile.h"

#include <QByteArray>
#include <QString>

namespace EmailPMain {

// The spool folder under the program folder (native).
QString SpoolFolder();

// A message file of this session in the spool folder: made under a name no
// other message has ("TRANSFER.OUT", else "TRANSFER1.OUT", ...), created
// exclusively, and locked (a lock file beside it) for as long as the object
// holds it, so that a send of another session running meanwhile leaves it
// alone: it is this session's to send and to tell.  A message whose session
// ended without sending or removing it (a program stopped) is waiting mail,
// sent by the next send of any session.
struct SpoolMessageFile {
    QString path;        // native
    os::LockFile lock;
};
// Writes the text as a new message file of the spool folder (made when
// missing); error 75 when none can be made.
SpoolMessageFile NewSpoolMessage(const QByteArray& text);
// The lock file of a message file of the spool folder.
QString SpoolMessageLock(const QString& strMessageFile);

} // namespace EmailPMain
