/*
 * Turns mail messages into files of the spool folder and reads such files back. The writer and the
 * reader share one layout: header lines, an empty line, then the body, with a marker header that
 * tells the reader which code page to decode with. A new message takes its name by lock first and
 * then by exclusive creation, and the caller receives path and lock together in one object. Any
 * change to the layout has to be made on both sides, and files already waiting must stay readable.
 */
#include "app/utilities/SpoolMessages.h"

#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace EmailPMain {

QString SpoolFolder() { return os::joinPath(os::appPath(), QStringLiteral("SPOOL")); }

QString SpoolMessageLock(const QString& strMessageFile) { return strMessageFile + QStringLiteral(".lck"); }

namespace {

// The reader looks for this same text, ignoring case and outer blanks. If it changed, UTF-8
// messages already in the folder would be read as code page 1252.
const QByteArray kSpoolCharsetLine = "X-ulvor-charset: UTF-8";

QString spoolHeaderValue(QString value)
{
    // The pair goes first so that it gives one blank, not two. A break left in a value would start
    // a new header line, or end the headers early.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// The lines of a message's text: a line ends at each CR, and a lone LF
// inside a line is dropped, as the messages have always been written.
QStringList spoolLines(const QString& text)
{
    // For example, "a", CR LF, "b", LF, "c" gives the two lines "a" and "bc".
    QStringList lines;
    for (QString piece : text.split(QLatin1Char('\r'))) lines << piece.remove(QLatin1Char('\n'));
    return lines;
}

} // namespace

QByteArray SpoolMessageText(const SpoolMessage& msg)
{
    QString text;
    const QString crlf = QStringLiteral("\r\n");
    text += QStringLiteral("To: ") + spoolHeaderValue(msg.to) + crlf;
    text += QStringLiteral("From: ") + spoolHeaderValue(msg.from) + crlf;
    text += QStringLiteral("Cc:") + spoolHeaderValue(msg.cc) + crlf;
    if (!msg.subject.isEmpty()) text += QStringLiteral("Subject:") + spoolHeaderValue(msg.subject) + crlf;
    for (const QString& a : msg.attachments) text += QStringLiteral("X-ulvor-attachment: ") + spoolHeaderValue(a) + crlf;
    text += QString::fromLatin1(kSpoolCharsetLine) + crlf;
    text += crlf;
    // An empty body still gives one empty line, because splitting empty text yields one empty
    // piece; the reader takes such lines off again.
    for (const QString& line : spoolLines(msg.body)) text += line + crlf;
    return text.toUtf8();
}

SpoolMessage ReadSpoolMessage(const QByteArray& file)
{
    // The code page is told by the marker among the header lines (plain
    // ASCII in either code page).
    bool utf8 = false;
    // This pass works on the raw bytes, since the text cannot be decoded until the code page is
    // known. It stops at the first empty line, so the marker's text inside a body has no effect.
    for (qsizetype pos = 0; pos < file.size();) {
        qsizetype end = file.indexOf('\n', pos);
        if (end < 0) end = file.size();
        QByteArray line = file.mid(pos, end - pos);
        if (line.endsWith('\r')) line.chop(1);
        pos = end + 1;
        if (line.isEmpty()) break;
        if (line.trimmed().compare(kSpoolCharsetLine, Qt::CaseInsensitive) == 0) utf8 = true;
    }
    SpoolMessage msg;
    const QString text = utf8 ? QString::fromUtf8(file) : vb::FromCp1252(file);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    qsizetype i = 0;
    for (; i < lines.size(); ++i) {
        const QString& l = lines[i];
        // Stepping past the empty line leaves i at the first body line. Without an empty line the
        // loop runs to the end and the body stays empty.
        if (l.isEmpty()) {
            ++i;
            break;
        }
        const qsizetype colon = l.indexOf(QLatin1Char(':'));
        // Lines without a name before a colon are skipped. Only the first colon separates, so
        // "Subject:Re: Cows" gives the value "Re: Cows". A repeated header replaces the earlier
        // value, while attachments add up.
        if (colon <= 0) continue;
        const QString name = l.left(colon).trimmed().toLower();
        const QString value = l.mid(colon + 1).trimmed();
        if (name == QLatin1String("to")) msg.to = value;
        else if (name == QLatin1String("from")) msg.from = value;
        else if (name == QLatin1String("cc")) msg.cc = value;
        else if (name == QLatin1String("subject")) msg.subject = value;
        else if (name == QLatin1String("x-ulvor-attachment") && !value.isEmpty()) msg.attachments << value;
    }
    // The line end that closes the file leaves an empty last piece after the split. It is removed
    // together with any empty lines that ended the body itself.
    QStringList body = lines.mid(i);
    while (!body.isEmpty() && body.last().isEmpty()) body.removeLast();
    msg.body = body.join(QStringLiteral("\r\n"));
    return msg;
}

SpoolMessageFile NewSpoolMessage(const SpoolMessage& msg) { return NewSpoolMessage(SpoolMessageText(msg)); }

SpoolMessageFile NewSpoolMessage(const QByteArray& text)
{
    const QString folder = os::nativePath(SpoolFolder());
    if (!os::folderExists(folder)) QDir().mkpath(folder);
    for (int n = 0; n < 100000; ++n) {
        SpoolMessageFile out;
        out.path = os::joinPath(folder, n == 0 ? QStringLiteral("TRANSFER.OUT") : QStringLiteral("TRANSFER%1.OUT").arg(n));
        // The name is taken by its lock first: a session holding it is making
        // or sending a message of that name.
        if (!out.lock.tryAcquire(SpoolMessageLock(out.path))) continue;
        const QByteArray native = QFile::encodeName(out.path);
        // O_EXCL makes the creation fail when the file exists, so a waiting message is never
        // overwritten. Mode 0600 gives access to the file's owner alone.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A message of that name waits from before: it is left as it is,
            // and the lock file taken for it goes.
            const bool taken = errno == EEXIST;
            // errno is read before this release, whose own system calls could change it. Only a
            // taken name is worth another try; after any other failure the loop ends and error 75
            // is raised.
            out.lock.release(true);
            if (taken) continue;
            break;
        }
        bool written = true;
        // One write may take fewer bytes than asked, so the loop goes on from where it stopped
        // until all are written.
        for (qsizetype done = 0; written && done < text.size();) {
            const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
            written = n > 0;
            if (written) done += n;
        }
        ::close(fd);
        // A part-written file must not stay, or it would be taken for waiting mail.
        if (!written) {
            ::unlink(native.constData());
            out.lock.release(true);
            break;
        }
        return out;
    }
    // Reached after a failure above, or when all 100000 names are in use.
    vb::Raise(75, QStringLiteral("NewSpoolMessage"), QStringLiteral("Path/File access error: ") + folder);
}

} // namespace EmailPMain
