// The mail of the spool folder sent: see EmailPTransfers.h.
#include "app/comms/EmailPTransfers.h"

#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPConnection.h"
#include "app/comms/EmailPMessage.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QDir>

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

QString SpoolFolder() { return os::joinPath(os::appPath(), QStringLiteral("SPOOL")); }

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

bool SendSpoolFiles(const TransmitSession& session)
{
    const CEmailPUlv settings;
    const QString url = ServerUrl(settings.SessionValue(CEmailPUlv::SMTPHOST), QStringLiteral("smtp"));
    if (url.isEmpty()) {
        WriteEmailPLog(0, QStringLiteral("Send: no outgoing mail server is set up"));
        if (session.Progress) session.Progress(QStringLiteral("No outgoing mail server is set up."));
        return false;
    }
    const QString spool = SpoolFolder();
    QStringList files = os::folderExists(spool) ? os::listFolder(spool, QStringLiteral("*.OUT"), os::Files) : QStringList();
    files.sort(Qt::CaseInsensitive);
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

    bool all = true;
    for (const QString& name : files) {
        const QString path = os::joinPath(spool, name);
        SpoolMessage msg;
        try {
            msg = ReadSpoolMessage(os::readFile(path));
        } catch (...) {
            WriteEmailPLog(0, QStringLiteral("Send: message file not readable, left in the spool folder: ") + name);
            all = false;
            continue;
        }
        QStringList recipients = MailAddresses(msg.to) + MailAddresses(msg.cc);
        recipients.removeDuplicates();
        if (recipients.isEmpty()) {
            WriteEmailPLog(0, QStringLiteral("Send: message without a recipient, left in the spool folder: ") + name);
            connection.Progress(QStringLiteral("Not sent (no recipient): ") + name);
            all = false;
            continue;
        }
        QByteArray bytes;
        QString why;
        if (!ComposeMessage(msg, &bytes, &why)) {
            WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" left in the spool folder: ") + why);
            connection.Progress(QStringLiteral("Not sent (") + why + QStringLiteral("): ") + name);
            all = false;
            continue;
        }
        connection.Prepare(url, login, password);
        const QString from = MailAddresses(msg.from).value(0, login.contains(QLatin1Char('@')) ? login : QString());
        const QByteArray fromText = ("<" + from + ">").toUtf8();
        curl_easy_setopt(connection.handle(), CURLOPT_MAIL_FROM, fromText.constData());
        EmailPRecipients rcpt;
        for (const QString& a : recipients) rcpt.Add(a);
        curl_easy_setopt(connection.handle(), CURLOPT_MAIL_RCPT, rcpt.list);
        connection.Upload(bytes);
        connection.Progress(QStringLiteral("Sending message to ") + recipients.join(QStringLiteral("; ")));
        WriteEmailPLog(3, QStringLiteral("Send: ") + name + QStringLiteral(" to ") + recipients.join(QStringLiteral("; ")) +
                              QStringLiteral(" (") + QString::number(bytes.size()) + QStringLiteral(" bytes)"));
        if (!connection.Perform(&why)) {
            // The rest waits for the next run, each file as it was.
            WriteEmailPLog(0, QStringLiteral("Send: failed, ") + name + QStringLiteral(" and the messages after it left "
                                                                                         "in the spool folder: ") +
                                  why);
            connection.Progress(QStringLiteral("Sending failed: ") + why);
            return false;
        }
        os::deleteFile(path, true);
        WriteEmailPLog(3, QStringLiteral("Send: sent and removed ") + name);
    }
    connection.Progress(all ? QStringLiteral("Messages sent.") : QStringLiteral("Some messages could not be sent."));
    return all;
}

} // namespace EmailPMain
