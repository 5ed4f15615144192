// The mail for a recipient collected: see EmailPTransfers.h.
#include "app/comms/EmailPTransfers.h"

#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPConnection.h"
#include "app/comms/EmailPMessage.h"
#include "app/utilities/DataSetFileName.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QSet>

#include <curl/curl.h>

namespace EmailPMain {

namespace {

// Stores an attachment under its spool name whole or not at all.
bool emailPStoreAttachment(const QString& target, const QByteArray& data)
{
    const QString working = target + QStringLiteral(".part");
    QFile f(working);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = f.write(data) == data.size() && f.flush();
    f.close();
    if (!written) {
        QFile::remove(working);
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(working, target)) {
        QFile::remove(working);
        return false;
    }
    return true;
}

// The longest attachment name stored as it stands (in bytes of the file
// system's encoding): with ".at" and the working ".part" it stays well within
// what a file name can be.
constexpr qsizetype kLongestStoredName = 200;

// Whether an attachment is a data set or a data set's archive, by its name.
bool emailPIsDataSet(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.endsWith(QStringLiteral(".VDF")) || upper.endsWith(QStringLiteral(".VDZ"));
}

// The name an attachment is stored under: its own, or for a name too long to
// be a file name a short one: a data set's (or its archive's) set right to
// the rule of data sets' names, as every other road that brings one sets it
// right, unless another attachment of the message is stored under that name
// (`taken`, by the program's key of names); any other a name of its own making: the name's
// start, "~", eight hexadecimal digits of a hash of the whole name (two long
// names stay apart) and its extension when that is short.
QString emailPStoredName(const QString& name, const QSet<QString>& taken, bool* setRightOut)
{
    *setRightOut = false;
    if (QFile::encodeName(name).size() <= kLongestStoredName) return name;
    if (emailPIsDataSet(name)) {
        const QString extension = name.right(int(qstrlen(".VDF")));
        QString setRight;
        Temp_Shared_Stuff::ListableDataSetName(name.left(name.size() - extension.size()), &setRight);
        if (!setRight.isEmpty() && !taken.contains(Temp_Shared_Stuff::DataSetNameKey(setRight + extension))) {
            *setRightOut = true;
            return setRight + extension;
        }
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && name.size() - dot <= 9 ? name.mid(dot) : QString();
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    return name.left(32).trimmed() + QLatin1Char('~') + QString::fromLatin1(hash) + extension;
}

} // namespace

bool StoreAttachments(const ReceivedMessage& msg, QStringList* refused, QList<std::pair<QString, QString>>* setRight)
{
    bool stored = true;
    QSet<QString> taken;   // the names stored so far, as the program tells names apart
    for (const MailAttachment& a : msg.attachments)
        if (IsPlainAttachmentName(a.fileName) && QFile::encodeName(a.fileName).size() <= kLongestStoredName)
            taken.insert(Temp_Shared_Stuff::DataSetNameKey(a.fileName));
    for (const MailAttachment& a : msg.attachments) {
        if (!IsPlainAttachmentName(a.fileName)) {
            WriteEmailPLog(0, QStringLiteral("Collect: attachment refused (its name is not a plain file name): ") +
                                  a.fileName);
            if (refused) *refused << a.fileName;
            continue;
        }
        bool namedByTheRule = false;
        const QString name = emailPStoredName(a.fileName, taken, &namedByTheRule);
        taken.insert(Temp_Shared_Stuff::DataSetNameKey(name));
        if (name != a.fileName) {
            WriteEmailPLog(0, QStringLiteral("Collect: attachment stored under a shorter name, ") + name +
                                  QStringLiteral(".at (its name is ") + QString::number(a.fileName.size()) +
                                  QStringLiteral(" characters long): ") + a.fileName);
            if (setRight && namedByTheRule && a.fileName.toUpper().endsWith(QStringLiteral(".VDF")))
                setRight->append({a.fileName, name});
        }
        const QString target = os::joinPath(SpoolFolder(), name + QStringLiteral(".at"));
        if (!emailPStoreAttachment(target, a.data)) {
            WriteEmailPLog(0, QStringLiteral("Collect: attachment not stored: ") + name);
            stored = false;
            continue;
        }
        WriteEmailPLog(3, QStringLiteral("Collect: stored ") + name + QStringLiteral(".at (") +
                              QString::number(a.data.size()) + QStringLiteral(" bytes)"));
    }
    return stored;
}

bool CollectMail(TransferRequest& request, const TransmitSession& session)
{
    const CEmailPUlv settings;
    const QString url = ServerUrl(settings.SessionValue(CEmailPUlv::POP3HOST), QStringLiteral("pop3"));
    if (url.isEmpty()) {
        WriteEmailPLog(0, QStringLiteral("Collect: no incoming mail server is set up"));
        if (session.Progress) session.Progress(QStringLiteral("No incoming mail server is set up."));
        return false;
    }
    QString login = settings.GetEmailPValue(CEmailPUlv::POP3LOGIN);
    QString password = settings.GetEmailPValue(CEmailPUlv::OBSPOP3PWD);
    if (login.isEmpty()) login = settings.SessionValue(CEmailPUlv::SMTPLOGIN);
    if (password.isEmpty()) password = settings.SessionValue(CEmailPUlv::OBSSMTPPWD);
    // The messages for the recipient at the login's own domain.
    const qsizetype at = login.indexOf(QLatin1Char('@'));
    const QString address = request.recipient + (at >= 0 ? login.mid(at) : QString());
    const QString base = url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');

    EmailPConnection connection(session);
    connection.AddSecret(password);
    connection.Progress(QStringLiteral("Connecting to the mail server"));
    WriteEmailPLog(4, QStringLiteral("Collect: connecting to ") + url + QStringLiteral(" for ") + address);
    QString why;
    connection.Prepare(base, login, password);
    if (!connection.Perform(&why)) {
        WriteEmailPLog(0, QStringLiteral("Collect: failed: ") + why);
        connection.Progress(QStringLiteral("Collecting mail failed: ") + why);
        return false;
    }
    // The listing: each message's number and its size.
    QList<long> numbers;
    QMap<long, qint64> sizes;
    for (const QByteArray& line : connection.Received().split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        bool ok = false;
        const long n = w.value(0).toLong(&ok);
        if (!ok || n <= 0) continue;
        numbers << n;
        sizes[n] = w.value(1).toLongLong();
    }
    WriteEmailPLog(4, QStringLiteral("Collect: ") + QString::number(numbers.size()) + QStringLiteral(" messages on the server"));
    os::makeFolders(SpoolFolder(), true);

    int collected = 0;
    for (long n : numbers) {
        const QString number = QString::number(n);
        connection.Prepare(base, login, password);
        const QByteArray top = "TOP " + number.toLatin1() + " 0";
        curl_easy_setopt(connection.handle(), CURLOPT_CUSTOMREQUEST, top.constData());
        if (!connection.Perform(&why)) {
            WriteEmailPLog(0, QStringLiteral("Collect: failed: ") + why);
            connection.Progress(QStringLiteral("Collecting mail failed: ") + why);
            return false;
        }
        if (!AddressedTo(ParseHeaders(connection.Received()), address)) continue;

        connection.Progress(QStringLiteral("Receiving message ") + number);
        connection.Prepare(base + number, login, password);
        if (!connection.Perform(&why)) {
            WriteEmailPLog(0, QStringLiteral("Collect: failed: ") + why);
            connection.Progress(QStringLiteral("Collecting mail failed: ") + why);
            return false;
        }
        const ReceivedMessage msg = ParseMessage(connection.Received());
        WriteEmailPLog(5, QStringLiteral("Collect: message ") + number + QStringLiteral(" received, ") +
                              QString::number(connection.Received().size()) + QStringLiteral(" bytes of ") +
                              QString::number(sizes.value(n)));
        // A message cut short by a lost connection is neither stored nor deleted.
        if (!msg.complete || connection.Received().size() < sizes.value(n) - 2) {
            WriteEmailPLog(0, QStringLiteral("Collect: message ") + number + QStringLiteral(" arrived incomplete"));
            connection.Progress(QStringLiteral("Collecting mail failed: a message arrived incomplete"));
            return false;
        }
        WriteEmailPLog(3, QStringLiteral("Collect: message ") + number + QStringLiteral(" from ") +
                              msg.Header(QStringLiteral("from")) + QStringLiteral(", ") +
                              QString::number(msg.attachments.size()) + QStringLiteral(" attachments"));
        if (!StoreAttachments(msg, &request.refused, &request.setRight)) {
            connection.Progress(QStringLiteral("Collecting mail failed: an attachment could not be stored"));
            return false;
        }
        ++collected;
        if (!request.deleteOnServer) continue;
        connection.Prepare(base + number, login, password);
        curl_easy_setopt(connection.handle(), CURLOPT_CUSTOMREQUEST, "DELE");
        curl_easy_setopt(connection.handle(), CURLOPT_NOBODY, 1L);
        if (!connection.Perform(&why)) {
            WriteEmailPLog(0, QStringLiteral("Collect: failed to delete message ") + number + QStringLiteral(": ") + why);
            connection.Progress(QStringLiteral("Collecting mail failed: ") + why);
            return false;
        }
        WriteEmailPLog(4, QStringLiteral("Collect: message ") + number + QStringLiteral(" deleted on the server"));
    }
    connection.Progress(QString::number(collected) + (collected == 1 ? QStringLiteral(" message") : QStringLiteral(" messages")) +
                        QStringLiteral(" received."));
    return true;
}

} // namespace EmailPMain
