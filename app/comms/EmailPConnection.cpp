// A connection of the communications session: see EmailPConnection.h.
#include "app/comms/EmailPConnection.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <cstring>

#include <curl/curl.h>

#include <mutex>

namespace EmailPMain {

namespace {

// Safe to call for each connection made: call_once lets the first caller run curl_global_init and
// holds any other thread back until it is done, so no handle is created before the library is
// ready.
void emailPCurlInitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The words a session sends that carry no secret; any other line the client
// sends (an answer to the server's login prompt) is masked whole.
bool emailPPlainCommand(const QString& line)
{
    static const QStringList known{QStringLiteral("EHLO"), QStringLiteral("HELO"), QStringLiteral("MAIL"),
                                   QStringLiteral("RCPT"), QStringLiteral("DATA"), QStringLiteral("QUIT"),
                                   QStringLiteral("RSET"), QStringLiteral("NOOP"), QStringLiteral("STARTTLS"),
                                   QStringLiteral("USER"), QStringLiteral("STAT"), QStringLiteral("LIST"),
                                   QStringLiteral("RETR"), QStringLiteral("TOP"), QStringLiteral("DELE"),
                                   QStringLiteral("CAPA"), QStringLiteral("STLS"), QStringLiteral("UIDL"),
                                   QStringLiteral("GET"), QStringLiteral("HEAD"), QStringLiteral("HOST:"),
                                   QStringLiteral("ACCEPT:"), QStringLiteral("USER-AGENT:")};
    const QString word = line.section(QLatin1Char(' '), 0, 0).toUpper();
    return known.contains(word);
}

// A server's reply of one or more lines as one line, the code once
// ("550-first" "550 last": "550 first last").
QString emailPReplyLine(const QStringList& lines)
{
    if (lines.isEmpty()) return {};
    QString reply = lines.first();
    for (qsizetype i = 1; i < lines.size(); ++i) reply += QLatin1Char(' ') + lines[i].mid(4);
    // The dash goes last, since it only marked the first line as having more to follow; the length
    // test keeps the access to position 3 within the text.
    if (reply.size() > 4 && reply.at(3) == QLatin1Char('-')) reply[3] = QLatin1Char(' ');
    return reply;
}

// The address a mail command names ("RCPT TO:<a@b>": a@b).
QString emailPCommandAddress(const QString& command)
{
    // Parameters after the bracket are left out, so "MAIL FROM:<a@b> SIZE=90" gives a@b, and the
    // empty sender "<>" gives an empty text. Without brackets all that follows the first colon is
    // taken.
    const qsizetype a = command.indexOf(QLatin1Char('<')), b = command.lastIndexOf(QLatin1Char('>'));
    return a >= 0 && b > a ? command.mid(a + 1, b - a - 1) : command.section(QLatin1Char(':'), 1).trimmed();
}

} // namespace

bool IsLoopbackHost(const QString& hostText)
{
    QString host = hostText.trimmed().toLower();
    // An IPv6 host may come in its URL brackets, so "[::1]" is compared as "::1".
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    if (host == QLatin1String("localhost") || host == QLatin1String("::1")) return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.first() != QLatin1String("127")) return false;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || v < 0 || v > 255) return false;
    }
    return true;
}

// True does not mean success: it is also returned when libcurl's multi interface reports an error.
// Perform tells the two apart by whether a completion message is waiting. After False the transfer
// is still attached to the multi handle and the caller must remove it.
bool ControlLoop(void* multi, const std::function<bool()>& aborted)
{
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (!running) break;
        // Waits for network activity, but at most 50 ms, so that events are handled and the user's
        // stop is noticed even while the server is silent.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        QCoreApplication::processEvents();
        if (aborted && aborted()) return false;
    }
    return true;
}

// The session is kept by reference, so it must outlive the connection.
EmailPConnection::EmailPConnection(const TransmitSession& session) : m_session(session)
{
    emailPCurlInitOnce();
    m_easy = curl_easy_init();
    m_multi = curl_multi_init();
}

EmailPConnection::~EmailPConnection()
{
    // libcurl wants a transfer detached from its multi handle before either is freed; detaching
    // one that Perform already removed does no harm.
    if (m_multi && m_easy) curl_multi_remove_handle(m_multi, m_easy);
    if (m_easy) curl_easy_cleanup(m_easy);
    if (m_multi) curl_multi_cleanup(m_multi);
}

// Must come first for each transfer: it wipes every option set on the handle, the upload, the
// received bytes and the writer, so Upload, ReceiveInto and the caller's own options belong after
// it. Texts given to AddSecret stay, and so does the open server connection, which the multi
// handle holds.
void EmailPConnection::Prepare(const QString& url, const QString& user, const QString& password)
{
    CURL* h = m_easy;
    curl_easy_reset(h);
    m_urlText = url.toUtf8();
    m_userText = user.toUtf8();
    m_passwordText = password.toUtf8();
    m_upload.clear();
    m_uploaded = 0;
    m_received.clear();
    m_writer = {};
    curl_easy_setopt(h, CURLOPT_URL, m_urlText.constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    // A connection that passes nothing for a minute is lost.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    // The certificate is checked whenever TLS is used.  A login never goes
    // out in clear but to this computer itself.
    const bool login = !user.isEmpty() || !password.isEmpty();
    m_tlsRequired = login && !IsLoopbackHost(QUrl(url).host());
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(m_tlsRequired ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!user.isEmpty()) curl_easy_setopt(h, CURLOPT_USERNAME, m_userText.constData());
    if (!password.isEmpty()) curl_easy_setopt(h, CURLOPT_PASSWORD, m_passwordText.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &EmailPConnection::writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &EmailPConnection::readBody);
    curl_easy_setopt(h, CURLOPT_READDATA, this);
    // The protocol is always followed, for the server's own words when it
    // refuses something; it reaches the log at the highest level only.
    m_lastCommand.clear();
    m_reply.clear();
    m_replyEnded = false;
    m_refusedCommand.clear();
    m_refusal.clear();
    m_messageRefusal = 0;
    m_senderRefused = false;
    m_refusedRecipients.clear();
    m_dataGoing = false;
    m_messageTaken = false;
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &EmailPConnection::trace);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    // libcurl calls the trace function only in verbose mode, so without this the refusals, the
    // refused recipients and MessageTaken would stay empty, whatever the log level.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
}

void EmailPConnection::Upload(const QByteArray& bytes)
{
    m_upload = bytes;
    m_uploaded = 0;
    curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
}

size_t EmailPConnection::writeBody(char* data, size_t size, size_t count, void* self)
{
    auto* c = static_cast<EmailPConnection*>(self);
    const size_t n = size * count;
    // Any count other than n makes libcurl end the transfer with a write error, which is how a
    // writer's False stops it.
    if (c->m_writer) return c->m_writer(data, n) ? n : 0;
    c->m_received.append(data, static_cast<qsizetype>(n));
    return n;
}

size_t EmailPConnection::readBody(char* data, size_t size, size_t count, void* self)
{
    auto* c = static_cast<EmailPConnection*>(self);
    // libcurl calls again until it is given 0, which means the end of the body: 10 bytes through a
    // buffer of 4 go as 4, 4, 2 and then 0.
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), c->m_upload.size() - c->m_uploaded);
    if (n <= 0) return 0;
    memcpy(data, c->m_upload.constData() + c->m_uploaded, static_cast<size_t>(n));
    c->m_uploaded += n;
    return static_cast<size_t>(n);
}

// Called by libcurl during Perform with pieces of the protocol; besides logging, it builds the
// record of commands and replies from which mailServerRefusal and the result getters draw.
int EmailPConnection::trace(void*, int kind, char* data, size_t size, void* self)
{
    auto* c = static_cast<EmailPConnection*>(self);
    const auto type = static_cast<curl_infotype>(kind);
    // Message bodies and raw TLS data stop here, so they neither reach the log nor disturb the
    // last command.
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
    // Latin-1 gives one character per byte, so the reply code and the mark after it stay at their
    // fixed positions.
    const QString text = QString::fromLatin1(data, static_cast<qsizetype>(size));
    const char* arrow = type == CURLINFO_HEADER_IN ? "< " : type == CURLINFO_HEADER_OUT ? "> " : "* ";
    const bool logged = EmailPLogLevel() >= 6;
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty()) continue;
        if (type == CURLINFO_HEADER_OUT && !emailPPlainCommand(line)) {
            const QString word = line.section(QLatin1Char(' '), 0, 0).toUpper();
            // The word that names the step is kept for the log: "AUTH PLAIN abc" becomes "AUTH
            // PLAIN ****" and "PASS abc" becomes "PASS ****".
            line = word == QLatin1String("AUTH") || word == QLatin1String("PASS") ||
                           word == QLatin1String("AUTHORIZATION:")
                       ? line.section(QLatin1Char(' '), 0, word == QLatin1String("AUTH") ? 1 : 0) + QStringLiteral(" ****")
                       : QStringLiteral("****");
        }
        // Masking comes before the line is stored as well as logged, so a refusal later shown to
        // the user carries no secret either.
        line = c->Masked(line);
        if (type == CURLINFO_HEADER_OUT) {
            c->m_lastCommand = line;
            // Sending a command closes the reply before it, even one that seemed to have more
            // lines, so the next line received starts afresh.
            c->m_replyEnded = true;
        } else if (type == CURLINFO_HEADER_IN) {
            // A reply's lines but its last carry a dash after the code.
            if (c->m_replyEnded) c->m_reply.clear();
            c->m_reply << line;
            c->m_replyEnded = line.size() < 4 || line.at(3) != QLatin1Char('-');
            // The data of a message goes after a 354 to DATA; the server's
            // 250 after it, from its first line, says the message is taken.
            const bool afterData = c->m_lastCommand.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive);
            // The message's data is not traced as a command, so DATA is still the last command
            // when the final reply comes: "354 go" sets m_dataGoing, and "250 queued", a new reply
            // with one line, then sets m_messageTaken.
            if (afterData && c->m_reply.size() == 1) {
                if (line.startsWith(QLatin1String("354"))) c->m_dataGoing = true;
                else if (c->m_dataGoing && line.startsWith(QLatin1String("250"))) c->m_messageTaken = true;
            }
            // Each recipient refused, with the server's words, as the
            // others may still be taken.
            if (c->m_replyEnded && c->m_lastCommand.startsWith(QLatin1String("RCPT"), Qt::CaseInsensitive)) {
                bool ok = false;
                const int code = line.left(3).toInt(&ok);
                if (ok && code >= 400 && code <= 599) {
                    const QString address = emailPCommandAddress(c->m_lastCommand);
                    // The list grows until the next Prepare and outlasts the reset below: with one
                    // recipient answered 550 and the next 250, the refusal is cleared but the
                    // first recipient stays listed.
                    c->m_refusedRecipients.push_back({address, code,
                                                      QStringLiteral("The mail server refused the recipient ") + address +
                                                          QStringLiteral(": ") + emailPReplyLine(c->m_reply)});
                }
            }
            // The last refusal is kept past the farewell that may follow it;
            // a later answer that takes a command ends it.
            if (c->m_replyEnded && !c->m_lastCommand.startsWith(QLatin1String("QUIT"), Qt::CaseInsensitive)) {
                bool ok = false;
                const int code = line.left(3).toInt(&ok);
                if (ok && code >= 400 && code <= 599) {
                    c->m_refusedCommand = c->m_lastCommand;
                    c->m_refusal = c->m_reply;
                } else {
                    c->m_refusedCommand.clear();
                    c->m_refusal.clear();
                }
            }
        }
        if (logged) WriteEmailPLog(6, QString::fromLatin1(arrow) + line);
    }
    return 0;
}

bool EmailPConnection::Aborted() const { return m_session.Aborted && m_session.Aborted(); }

void EmailPConnection::Progress(const QString& line) const
{
    if (m_session.Progress) m_session.Progress(line);
}

void EmailPConnection::AddSecret(const QString& secret)
{
    // An empty text would match between all characters, and Masked would then fill each line with
    // asterisks.
    if (secret.isEmpty()) return;
    // Some login steps send the password encoded by itself, so both forms are kept: for "abc" also
    // "YWJj".
    m_secrets << secret << QString::fromLatin1(secret.toUtf8().toBase64());
}

QString EmailPConnection::Masked(const QString& line) const
{
    QString out = line;
    for (const QString& s : m_secrets) out.replace(s, QStringLiteral("****"));
    return out;
}

// Besides the text it sets the codes and flags that MessageRefusal, SenderRefused and DataRefused
// return, so Perform calls it even when the caller wants no reason. It relies on the trace of the
// transfer just ended.
QString EmailPConnection::mailServerRefusal()
{
    if (m_refusal.isEmpty()) return {};
    const QString reply = emailPReplyLine(m_refusal);
    const int code = reply.left(3).toInt();
    const QString verb = m_refusedCommand.section(QLatin1Char(' '), 0, 0).toUpper();
    QString what;
    if (verb == QLatin1String("RCPT") && !m_refusedRecipients.empty()) {
        // Every recipient refused: each told, and the message refused for
        // good only when each was.
        QStringList told;
        // The lowest code wins, so one recipient refused for now keeps the message open to another
        // try: 550 and 450 give 450, while 550 and 553 give 550.
        int lowest = 599;
        for (const RecipientRefusal& r : m_refusedRecipients) {
            told << r.told;
            lowest = std::min(lowest, r.code);
        }
        m_messageRefusal = lowest;
        return told.join(QStringLiteral("; "));
    }
    if (verb == QLatin1String("RCPT")) {
        what = QStringLiteral("the recipient ") + emailPCommandAddress(m_refusedCommand);
    } else if (verb == QLatin1String("MAIL")) {
        what = QStringLiteral("the sender ") + emailPCommandAddress(m_refusedCommand);
        m_senderRefused = true;
    } else if (verb == QLatin1String("DATA")) {
        what = QStringLiteral("the message");
        m_dataRefused = true;
    }
    // For any other command, such as AUTH, the text stays empty and m_messageRefusal stays 0,
    // which tells the caller that the fault is not this message's.
    if (!what.isEmpty()) {
        m_messageRefusal = code;
        return QStringLiteral("The mail server refused ") + what + QStringLiteral(": ") + reply;
    }
    if (verb == QLatin1String("AUTH")) return QStringLiteral("The mail server refused the login: ") + reply;
    return QStringLiteral("The mail server answered: ") + reply;
}

// Attaches the transfer, waits it out, collects its result and detaches it on every path, then
// looks for causes in order: the user's stop, no result, no TLS for a login, a libcurl error and
// last an HTTP error status.
bool EmailPConnection::Perform(QString* why)
{
    if (!m_easy || !m_multi) {
        if (why) *why = QStringLiteral("the connection could not be made");
        return false;
    }
    m_messageRefusal = 0;
    m_senderRefused = false;
    m_dataRefused = false;
    if (Aborted()) {
        if (why) *why = QStringLiteral("You cancelled the transmission.");
        return false;
    }
    curl_multi_add_handle(m_multi, m_easy);
    const bool stopped = !ControlLoop(m_multi, [this] { return Aborted(); });
    CURLcode result = CURLE_OK;
    bool finished = false;
    int left = 0;
    // The result is known only from the completion message; if there is none, result still reads
    // CURLE_OK, so finished must be tested as well.
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == m_easy) {
            result = msg->data.result;
            finished = true;
        }
    }
    // Detaching lets the handle be prepared and added again, while the server connection stays in
    // the multi handle's cache for the next transfer.
    curl_multi_remove_handle(m_multi, m_easy);
    if (stopped) {
        if (why) *why = QStringLiteral("You cancelled the transmission.");
        return false;
    }
    if (!finished) {
        if (why) *why = QStringLiteral("the transfer did not finish");
        return false;
    }
    if (result == CURLE_USE_SSL_FAILED && m_tlsRequired) {
        if (why)
            *why = QStringLiteral("the mail server offers no secure connection (TLS), and the login is not sent "
                                  "without one");
        return false;
    }
    const QByteArray scheme = m_urlText.left(m_urlText.indexOf(':')).toLower();
    if (result != CURLE_OK) {
        QString told = Masked(QString::fromUtf8(curl_easy_strerror(result)));
        if (scheme == "smtp" || scheme == "smtps") {
            const QString refusal = mailServerRefusal();
            if (!refusal.isEmpty()) told = refusal;
        }
        if (why) *why = told;
        return false;
    }
    long code = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
    // libcurl counts a 404 page as a successful transfer unless CURLOPT_FAILONERROR is set, so the
    // status is tested here for callers that do not set it.
    if ((scheme == "http" || scheme == "https") && code >= 400) {
        if (why) *why = QStringLiteral("the server answered ") + QString::number(code);
        return false;
    }
    return true;
}

} // namespace EmailPMain
