// The mail of the spool folder sent: see EmailPTransfers.h.
#include "app/comms/EmailPTransfers.h"

#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPConnection.h"
#include "app/comms/EmailPMessage.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <curl/curl.h>

namespace EmailPMain {

namespace {

// The list of recipients as libcurl takes it, freed with the object.
struct EmailPRecipients {
    curl_slist* list = nullptr;
    ~EmailPRecipients() { curl_slist_free_all(list); }
    void Add(const QString& address) { list = curl_slist_append(list, ("<" + address + ">").toUtf8().constData()); }
};

} // namespace


QString ServerUrl(const QString& setting, const QString& scheme)
{
    const QString s = setting.trimmed();
    if (s.isEmpty()) return {};
    const qsizetype sep = s.indexOf(QStringLiteral("://"));
    if (sep < 0) return scheme + QStringLiteral("://") + s;
    const QString own = s.left(sep).toLower();
    if (own == scheme || own == scheme + QLatin1Char('s')) return s;
    return {};
}

QString UnsentFolder() { return os::joinPath(SpoolFolder(), QStringLiteral("Unsent")); }


namespace {

// A waiting message as the user knows it: its file, subject, recipient and
// attachments.
QString spoolMessageNamed(const QString& name, const SpoolMessage* msg)
{
    if (!msg) return name;
    QStringList parts;
    if (!msg->subject.trimmed().isEmpty()) parts << QLatin1Char('"') + msg->subject.trimmed() + QLatin1Char('"');
    parts << (msg->to.trimmed().isEmpty() ? QStringLiteral("to no one") : QStringLiteral("to ") + msg->to.trimmed());
    QStringList files;
    for (const QString& a : msg->attachments) files << os::fileName(os::nativePath(a));
    if (!files.isEmpty()) parts << QStringLiteral("with ") + files.join(QStringLiteral(", "));
    return name + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The folder of a kept message's own copies of its attachments: beside the
// message, under its name and ".files".
QString keptCopiesSuffix() { return QStringLiteral(".files"); }
QString keptCopiesFolder(const QString& messagePath) { return os::nativePath(messagePath) + keptCopiesSuffix(); }

// A free name in the folder of those put aside for a message file's name:
// the name itself, else "1.name", "2.name" ...; empty when none is free.
QString unsentName(const QString& name)
{
    const QString folder = os::nativePath(UnsentFolder());
    if (!os::folderExists(folder)) QDir().mkpath(folder);
    for (int n = 0; n < 100000; ++n) {
        const QString target = os::joinPath(folder, n == 0 ? name : QString::number(n) + QLatin1Char('.') + name);
        // Free with its copies folder: a kept message's copies are its own.
        if (!os::fileExists(target) && !QFileInfo::exists(keptCopiesFolder(target))) return target;
    }
    return {};
}

// Moves a waiting message that can never be sent into the folder of those
// put aside, under a name of its own there; false when it could not be moved.
bool putSpoolMessageAside(const QString& path) { return !PutMessageInUnsent(path).isEmpty(); }

// True when the attachment is a kept message's own copy: a plain file in a
// copies folder of the spool folder or of SPOOL\Unsent.
bool isKeptCopy(const QString& attachment)
{
    const QFileInfo file(os::nativePath(attachment));
    if (file.isSymLink() || !file.isFile()) return false;
    QFileInfo folder(file.absolutePath());
    // The second of two attachments of one name is in a numbered folder inside.
    bool numbered = false;
    folder.fileName().toInt(&numbered);
    if (numbered && !folder.isSymLink()) folder = QFileInfo(folder.absolutePath());
    if (folder.isSymLink() || !folder.fileName().endsWith(QStringLiteral(".OUT") + keptCopiesSuffix(), Qt::CaseInsensitive))
        return false;
    const QString above = QFileInfo(folder.absolutePath()).canonicalFilePath();
    if (above.isEmpty()) return false;
    for (const QString& own : {SpoolFolder(), UnsentFolder()})
        if (QFileInfo(os::nativePath(own)).canonicalFilePath() == above) return true;
    return false;
}

// Removes the kept copies a message names (those alone, never a file it
// names elsewhere, nor a copy another message kept from it still names in
// `stillNamed`), and each copies folder they leave empty.
void removeKeptCopies(const SpoolMessage& msg, const QStringList& stillNamed = {})
{
    for (const QString& a : msg.attachments) {
        if (!isKeptCopy(a) || stillNamed.contains(a)) continue;
        const QString native = os::nativePath(a);
        if (!QFile::remove(native)) {
            WriteEmailPLog(0, QStringLiteral("Send: the kept copy ") + native + QStringLiteral(" could not be removed"));
            continue;
        }
        const QString inside = QFileInfo(native).absolutePath();
        if (QDir().rmdir(inside) && !inside.endsWith(keptCopiesSuffix(), Qt::CaseInsensitive))
            QDir().rmdir(QFileInfo(inside).absolutePath());
    }
}

// A message to be kept at the path given, with its own copy of each
// attachment that is not one already (made in the copies folder beside that
// path; all given again with `fresh`), so that what it sends later is what
// it held when it was kept.  Gives the message naming its copies; an
// attachment missing is named as it was (it cannot go either way).  Error
// 75 when a copy cannot be made; the copies made go with the failure.
SpoolMessage withKeptCopies(const SpoolMessage& msg, const QString& keptAs, bool fresh)
{
    SpoolMessage out = msg;
    const QString folder = keptCopiesFolder(keptAs);
    QStringList made;
    try {
        for (QString& a : out.attachments) {
            const QString native = os::nativePath(a);
            if (!os::fileExists(native) || (!fresh && isKeptCopy(a))) continue;
            if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
                vb::Raise(75, QStringLiteral("SendSpoolFiles"), QStringLiteral("Path/File access error: ") + folder);
            // Two attachments of one name each keep theirs: the second in a
            // numbered folder of its own inside.
            QString copy = os::joinPath(folder, os::fileName(native));
            for (int n = 1; QFileInfo::exists(copy); ++n) {
                const QString sub = os::joinPath(folder, QString::number(n));
                QDir().mkpath(sub);
                copy = os::joinPath(sub, os::fileName(native));
            }
            os::copyFile(native, copy, false);
            made << copy;
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            a = os::toOriginal(copy);
        }
    } catch (const vb::Error&) {
        for (const QString& copy : made) {
            QFile::remove(copy);
            QDir().rmdir(QFileInfo(copy).absolutePath());
        }
        QDir().rmdir(folder);
        throw;
    }
    return out;
}

// A message file just made to wait in the spool folder given its own copies
// of its attachments (written again naming them); where they cannot be made
// it waits naming the files where they are, logged.  Gives the attachments
// it names as it waits.
QStringList keepOwnCopies(const QString& path, const QStringList& named)
{
    SpoolMessage kept;
    try {
        const SpoolMessage waiting = ReadSpoolMessage(os::readFile(path));
        kept = withKeptCopies(waiting, path, true);
        if (kept.attachments != waiting.attachments) os::replaceFile(path, SpoolMessageText(kept));
        return kept.attachments;
    } catch (const vb::Error& e) {
        removeKeptCopies(kept);
        WriteEmailPLog(0, QStringLiteral("Send: ") + os::fileName(path) +
                              QStringLiteral(" waits naming its attachments where they are, as its own copies could "
                                             "not be made: ") +
                              e.Description());
        return named;
    }
}

// The message as it is kept for some of its recipients: its To and Cc
// holding only those.
SpoolMessage spoolMessageFor(const SpoolMessage& msg, const QStringList& addresses)
{
    SpoolMessage out = msg;
    out.to = MailAddressEntriesFor(msg.to, addresses);
    out.cc = MailAddressEntriesFor(msg.cc, addresses);
    return out;
}

} // namespace

QString PutMessageInUnsent(const QString& path)
{
    const QString target = unsentName(os::fileName(path));
    if (target.isEmpty()) return {};
    try {
        // A message that names attachments keeps its own copy of each, so
        // that a later transfer that writes the same file again does not
        // change what the kept message holds.
        SpoolMessage msg;
        bool copies = false;
        try {
            msg = ReadSpoolMessage(os::readFile(path));
            for (const QString& a : msg.attachments) copies = copies || (os::fileExists(os::nativePath(a)) && !isKeptCopy(a));
        } catch (const vb::Error&) {
            copies = false;
        }
        SpoolMessage kept;
        if (copies) {
            try {
                kept = withKeptCopies(msg, target, false);
            } catch (const vb::Error& e) {
                WriteEmailPLog(0, QStringLiteral("Send: ") + os::fileName(path) +
                                      QStringLiteral(" is kept naming its attachments where they are, as its own copies "
                                                     "could not be made: ") +
                                      e.Description());
                copies = false;
            }
        }
        if (!copies) {
            os::moveFile(path, target, false);
            return target;
        }
        // The copies made for it alone go when it is not kept after all.
        SpoolMessage made = kept;
        made.attachments.clear();
        for (qsizetype i = 0; i < kept.attachments.size(); ++i)
            if (kept.attachments[i] != msg.attachments.value(i)) made.attachments << kept.attachments[i];
        try {
            os::replaceFile(target, SpoolMessageText(kept));
        } catch (const vb::Error&) {
            removeKeptCopies(made);
            return {};
        }
        try {
            os::deleteFile(path, true);
        } catch (const vb::Error&) {
            if (os::fileExists(path)) {
                QFile::remove(target);
                removeKeptCopies(made);
                return {};
            }
        }
        return target;
    } catch (const vb::Error&) {
        return {};
    }
}

bool SendSpoolFiles(TransferRequest& request, const TransmitSession& session)
{
    const CEmailPUlv settings;
    const QString url = ServerUrl(settings.SessionValue(CEmailPUlv::SMTPHOST), QStringLiteral("smtp"));
    if (url.isEmpty()) {
        WriteEmailPLog(0, QStringLiteral("Send: no outgoing mail server is set up"));
        if (session.Progress) session.Progress(QStringLiteral("No outgoing mail server is set up."));
        return false;
    }
    const QString spool = os::nativePath(SpoolFolder());
    QStringList files = os::folderExists(spool) ? os::listFolder(spool, QStringLiteral("*.OUT"), os::Files) : QStringList();
    files.sort(Qt::CaseInsensitive);
    // The request's own message goes first.
    const QString own = request.message.isEmpty() ? QString() : os::fileName(os::nativePath(request.message));
    if (!own.isEmpty()) {
        files.removeAll(own);
        if (!os::fileExists(os::joinPath(spool, own))) {
            WriteEmailPLog(0, QStringLiteral("Send: the message to send is missing: ") + own);
            if (session.Progress) session.Progress(QStringLiteral("The message to send is missing: ") + own);
            return false;
        }
        files.prepend(own);
    }
    if (files.isEmpty()) {
        WriteEmailPLog(2, QStringLiteral("Send: no messages waiting"));
        if (session.Progress) session.Progress(QStringLiteral("No messages to send."));
        return true;
    }
    const QString login = settings.SessionValue(CEmailPUlv::SMTPLOGIN);
    const QString password = settings.SessionValue(CEmailPUlv::OBSSMTPPWD);
    EmailPConnection connection(session);
    connection.AddSecret(password);
    connection.Progress(QStringLiteral("Connecting to the mail server"));
    WriteEmailPLog(4, QStringLiteral("Send: connecting to ") + url);

    bool ownSent = false;
    QString ownFailure;   // why the own message did not go
    bool othersFailed = false;
    for (const QString& name : files) {
        const bool isOwn = !own.isEmpty() && name == own;
        const QString path = os::joinPath(spool, name);
        // A waiting message is sent under its lock: one that another session
        // holds is that session's, and one gone meanwhile was sent by it.  The
        // lock file goes with the lock, on every road out.
        struct HeldLock : os::LockFile {
            ~HeldLock() { release(true); }
        } lock;
        if (!isOwn) {
            if (!lock.tryAcquire(SpoolMessageLock(path))) {
                WriteEmailPLog(3, QStringLiteral("Send: ") + name + QStringLiteral(" is another session's, left to it"));
                continue;
            }
            if (!os::fileExists(path)) {
                lock.release(true);
                continue;
            }
        }
        // Not sent, and not to be: the own message fails the request; a
        // waiting one is put aside, named, and never tried again.
        auto cannotBeSent = [&](const QString& why, const SpoolMessage* msg) {
            if (isOwn) {
                WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" not sent: ") + why);
                ownFailure = QStringLiteral("Not sent (") + why + QStringLiteral("): ") + name;
                connection.Progress(ownFailure);
                return;
            }
            const QString named = spoolMessageNamed(name, msg);
            if (putSpoolMessageAside(path)) {
                WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" can never be sent (") + why +
                                      QStringLiteral("), put aside in ") + UnsentFolder());
                request.putAside << named + QStringLiteral(": ") + why;
                connection.Progress(QStringLiteral("Put aside, it can never be sent (") + why + QStringLiteral("): ") + name);
            } else {
                WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" left in the spool folder: ") + why);
                connection.Progress(QStringLiteral("Not sent (") + why + QStringLiteral("): ") + name);
                othersFailed = true;
            }
            lock.release(true);
        };
        SpoolMessage msg;
        try {
            msg = ReadSpoolMessage(os::readFile(path));
        } catch (...) {
            cannotBeSent(QStringLiteral("the message file cannot be read"), nullptr);
            continue;
        }
        QStringList recipients = MailAddresses(msg.to) + MailAddresses(msg.cc);
        recipients.removeDuplicates();
        if (recipients.isEmpty()) {
            cannotBeSent(QStringLiteral("no recipient"), &msg);
            continue;
        }
        QByteArray bytes;
        QString why;
        if (!ComposeMessage(msg, &bytes, &why)) {
            cannotBeSent(why, &msg);
            continue;
        }
        connection.Prepare(url, login, password);
        const QString from = MailAddresses(msg.from).value(0, login.contains(QLatin1Char('@')) ? login : QString());
        const QByteArray fromText = ("<" + from + ">").toUtf8();
        curl_easy_setopt(connection.handle(), CURLOPT_MAIL_FROM, fromText.constData());
        EmailPRecipients rcpt;
        for (const QString& a : recipients) rcpt.Add(a);
        curl_easy_setopt(connection.handle(), CURLOPT_MAIL_RCPT, rcpt.list);
        // A recipient refused does not stop the message going to the others.
        curl_easy_setopt(connection.handle(), CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
        connection.Upload(bytes);
        connection.Progress(QStringLiteral("Sending message to ") + recipients.join(QStringLiteral("; ")));
        WriteEmailPLog(3, QStringLiteral("Send: ") + name + QStringLiteral(" to ") + recipients.join(QStringLiteral("; ")) +
                              QStringLiteral(" (") + QString::number(bytes.size()) + QStringLiteral(" bytes)"));
        bool sent = connection.Perform(&why);
        if (!sent && connection.MessageTaken()) {
            // The server took it: it was sent, and goes no second time.
            WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" was taken by the mail server, then the "
                                                                                 "connection failed: ") +
                                  why);
            sent = true;
        }
        if (!sent) {
            // A message the server refused is that message's failure alone,
            // told in the server's words; the next ones still go.
            const int refusal = connection.MessageRefusal();
            if (refusal >= 500 && connection.SenderRefused()) {
                // The sender is the sending account's setting, no fault of
                // the message: the run ends and every message waits.
                WriteEmailPLog(0, QStringLiteral("Send: failed, ") + name +
                                      QStringLiteral(" and the messages after it left in the spool folder: ") + why);
                connection.Progress(why);
                if (isOwn) return false;
                lock.release(true);
                return own.isEmpty() ? false : ownSent;
            }
            if (refusal == 552 && connection.DataRefused()) {
                // No room on the server for the message: it alone is set
                // aside (the own one as every own failure); the run ends and
                // the messages after it wait for a server with room.
                if (isOwn) {
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" not sent: ") + why);
                    ownFailure = why;
                } else {
                    cannotBeSent(why, &msg);
                }
                WriteEmailPLog(0, QStringLiteral("Send: the messages after ") + name +
                                      QStringLiteral(" left in the spool folder: ") + why);
                connection.Progress(why);
                if (isOwn) return false;
                lock.release(true);
                return own.isEmpty() ? false : ownSent;
            }
            if (refusal && isOwn) {
                WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" not sent: ") + why);
                ownFailure = why;
                connection.Progress(why);
                continue;
            }
            if (refusal >= 500) {
                // Refused for good (a recipient the server does not deliver to).
                cannotBeSent(why, &msg);
                continue;
            }
            if (refusal) {
                // Refused for now: it waits for the next run.
                WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" left in the spool folder: ") + why);
                connection.Progress(QStringLiteral("Not sent (") + why + QStringLiteral("): ") + name);
                othersFailed = true;
                lock.release(true);
                continue;
            }
            // The rest waits for the next run, each file as it was.
            WriteEmailPLog(0, QStringLiteral("Send: failed, ") + name + QStringLiteral(" and the messages after it left "
                                                                                         "in the spool folder: ") +
                                  why);
            connection.Progress(QStringLiteral("Sending failed: ") + why);
            if (isOwn) return false;
            lock.release(true);
            return own.isEmpty() ? false : ownSent;
        }
        // The recipients refused of a message that went to the others: told,
        // and the message kept for them.
        const std::vector<EmailPConnection::RecipientRefusal> refusedRecipients = connection.RefusedRecipients();
        QStringList stillNamed;   // the attachments a message kept from this one names
        if (!refusedRecipients.empty()) {
            QStringList forGood, forNow;
            for (const auto& r : refusedRecipients) (r.code >= 500 ? forGood : forNow) << r.address;
            const QString named = spoolMessageNamed(name, &msg);
            QString keptForGood = QStringLiteral("kept in SPOOL\\Unsent"), keptForNow;
            if (!forGood.isEmpty()) {
                const QString target = unsentName(name);
                SpoolMessage keptMsg;
                try {
                    if (target.isEmpty()) vb::Raise(75, QStringLiteral("SendSpoolFiles"), UnsentFolder());
                    keptMsg = withKeptCopies(spoolMessageFor(msg, forGood), target, true);
                    os::replaceFile(target, SpoolMessageText(keptMsg));
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" kept for ") +
                                          forGood.join(QStringLiteral("; ")) + QStringLiteral(" in ") + target);
                } catch (const vb::Error& e) {
                    // Kept whole, then: the recipients that took it are named
                    // in the server's log and the user's box.
                    if (!os::fileExists(target)) removeKeptCopies(keptMsg);
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" could not be kept for ") +
                                          forGood.join(QStringLiteral("; ")) + QStringLiteral(": ") + e.Description());
                    if (!putSpoolMessageAside(path)) keptForGood = QStringLiteral("it could not be kept");
                }
            }
            if (!forNow.isEmpty()) {
                try {
                    SpoolMessageFile later = NewSpoolMessage(spoolMessageFor(msg, forNow));
                    stillNamed = keepOwnCopies(later.path, msg.attachments);
                    keptForNow = QStringLiteral("kept as ") + os::fileName(later.path) +
                                 QStringLiteral(", to go with the next send");
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" kept for ") +
                                          forNow.join(QStringLiteral("; ")) + QStringLiteral(" as ") + later.path);
                } catch (const vb::Error& e) {
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" could not be kept for ") +
                                          forNow.join(QStringLiteral("; ")) + QStringLiteral(": ") + e.Description());
                    keptForNow = QStringLiteral("it could not be kept");
                }
            }
            for (const auto& r : refusedRecipients) {
                WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" not sent to ") + r.address +
                                      QStringLiteral(": ") + r.told);
                connection.Progress(QStringLiteral("Not sent to ") + r.address + QStringLiteral(" (") + r.told +
                                    QStringLiteral(")"));
                request.partlyRefused << named + QStringLiteral(": ") + r.told + QStringLiteral(" - ") +
                                             (r.code >= 500 ? keptForGood : keptForNow);
            }
        }
        // Sent: the message goes, and with it its own copies of what it
        // sent (a message put aside whole keeps them, and so does one kept
        // from it that still names them).
        if (os::fileExists(path)) {
            os::deleteFile(path, true);
            removeKeptCopies(msg, stillNamed);
        }
        if (lock.isHeld()) lock.release(true);
        WriteEmailPLog(3, QStringLiteral("Send: sent and removed ") + name);
        if (isOwn) ownSent = true;
    }
    if (!own.isEmpty() && !ownSent) {
        // The failure of the message the user sent is the session's last word.
        connection.Progress(ownFailure);
        return false;
    }
    connection.Progress(othersFailed ? QStringLiteral("Some messages could not be sent.") : QStringLiteral("Messages sent."));
    return own.isEmpty() ? !othersFailed : true;
}

} // namespace EmailPMain
