#pragma once
// The spool folder of the mail and the message files made in it, shared by
// the mail run and the report module that writes its messages.
#include "platform/os/LockFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace EmailPMain {

// A spool message file: the header lines "To: ", "From: ", "Cc:", an
// optional "Subject:", one "X-ulvor-attachment: " line per file, an empty
// line, then the body lines.  The program writes it in UTF-8, marked by the
// last header line "X-ulvor-charset: UTF-8"; a file without that line
// (written before) is read in the Windows code page (1252), which reads the
// Latin-1 files written before as they were meant too.
struct SpoolMessage {
    QString to, from, cc, subject;
    QStringList attachments;   // full paths as written
    QString body;              // lines joined by CR LF
};
// The file's text of a message: every character kept; a header value on
// one line (a line break in it becomes a blank); the body's lines end at
// each CR (a lone LF is dropped) and are written with CR LF.
QByteArray SpoolMessageText(const SpoolMessage& msg);
SpoolMessage ReadSpoolMessage(const QByteArray& file);

// The spool folder under the program folder (native).
QString SpoolFolder();

// A message file of this session in the spool folder: made under a name no
// other message has ("TRANSFER.OUT", else "TRANSFER1.OUT", ...), created
// exclusively, and locked (a lock file beside it) for as long as the object
// holds it, so that a send of another session running meanwhile leaves it
// alone: it is this session's to send and to tell.  A message whose session
// ended without sending or removing it (a program stopped) is waiting mail,
// sent by the next send of any session.
// The lock file goes with the lock, however the holder ends.
struct SpoolMessageFile {
    QString path;        // native
    os::LockFile lock;
    SpoolMessageFile() = default;
    SpoolMessageFile(SpoolMessageFile&&) = default;
    SpoolMessageFile& operator=(SpoolMessageFile&&) = default;
    ~SpoolMessageFile() { lock.release(true); }
};
// Writes the text as a new message file of the spool folder (made when
// missing); error 75 when none can be made.
SpoolMessageFile NewSpoolMessage(const QByteArray& text);
SpoolMessageFile NewSpoolMessage(const SpoolMessage& msg);
// The lock file of a message file of the spool folder.
QString SpoolMessageLock(const QString& strMessageFile);

} // namespace EmailPMain
