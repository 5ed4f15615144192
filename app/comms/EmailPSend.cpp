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

// A free name in the folder of those put aside for a message file's name:
// the name itself, else "1.name", "2.name" ...; empty when none is free.
QString unsentName(const QString& name)
{
    const QString folder = os::nativePath(UnsentFolder());
    if (!os::folderExists(folder)) QDir().mkpath(folder);
    for (int n = 0; n < 100000; ++n) {
        const QString target = os::joinPath(folder, n == 0 ? name : QString::number(n) + QLatin1Char('.') + name);
        if (!os::fileExists(target)) return target;
    }
    return {};
}

// Moves a waiting message that can never be sent into the folder of those
// put aside, under a name of its own there; false when it could not be moved.
bool putSpoolMessageAside(const QString& path) { return !PutMessageInUnsent(path).isEmpty(); }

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
        os::moveFile(path, target, false);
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
        if (!refusedRecipients.empty()) {
            QStringList forGood, forNow;
            for (const auto& r : refusedRecipients) (r.code >= 500 ? forGood : forNow) << r.address;
            const QString named = spoolMessageNamed(name, &msg);
            QString keptForGood = QStringLiteral("kept in SPOOL\\Unsent"), keptForNow;
            if (!forGood.isEmpty()) {
                const QString target = unsentName(name);
                try {
                    if (target.isEmpty()) vb::Raise(75, QStringLiteral("SendSpoolFiles"), UnsentFolder());
                    os::replaceFile(target, SpoolMessageText(spoolMessageFor(msg, forGood)));
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" kept for ") +
                                          forGood.join(QStringLiteral("; ")) + QStringLiteral(" in ") + target);
                } catch (const vb::Error& e) {
                    // Kept whole, then: the recipients that took it are named
                    // in the server's log and the user's box.
                    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" could not be kept for ") +
                                          forGood.join(QStringLiteral("; ")) + QStringLiteral(": ") + e.Description());
                    if (!putSpoolMessageAside(path)) keptForGood = QStringLiteral("it could not be kept");
                }
            }
            if (!forNow.isEmpty()) {
                try {
                    SpoolMessageFile later = NewSpoolMessage(spoolMessageFor(msg, forNow));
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
        if (os::fileExists(path)) os::deleteFile(path, true);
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
