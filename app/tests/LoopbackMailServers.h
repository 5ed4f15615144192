#pragma once
// Small mail and web servers on the loopback address for the tests and
// benchmarks of the communications run: an SMTP server that delivers into a
// mailbox, a POP3 server that serves the same mailbox, and an HTTP server
// that serves files from memory.  Each listens on a free port of 127.0.0.1
// (or of another address of this computer, OutsideAddress(), to stand for a
// server elsewhere) and serves one connection at a time on a thread of its
// own; a test starts the ones it needs and they stop when destroyed.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace xavtest {

// The messages the SMTP server received and the POP3 server serves.
class LoopbackMailbox {
public:
    struct Message {
        QString mailFrom;
        QStringList recipients;
        QByteArray raw;   // the message as received (dot-stuffing undone), CR LF lines
    };
    void Add(Message m)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.push_back(std::move(m));
    }
    std::vector<Message> Messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }
    size_t Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages.size();
    }
    // Removes the messages at the indexes (a POP3 session's deletions).
    void Remove(std::vector<size_t> indexes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::sort(indexes.begin(), indexes.end(), std::greater<size_t>());
        for (size_t i : indexes)
            if (i < m_messages.size()) m_messages.erase(m_messages.begin() + static_cast<std::ptrdiff_t>(i));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

// One accepted connection, read line by line.
class LoopbackConnection {
public:
    explicit LoopbackConnection(int fd) : m_fd(fd) {}
    ~LoopbackConnection() { Close(); }
    void Close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    // Closed at once with a reset, as a link that drops.
    void Reset()
    {
        if (m_fd >= 0) {
            linger l{1, 0};
            ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        Close();
    }
    bool Open() const { return m_fd >= 0; }
    bool Send(const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (m_fd >= 0 && sent < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += n;
        }
        return sent == bytes.size();
    }
    // A line without its CR LF; false when the peer closed or 30 s passed in silence.
    bool ReadLine(QByteArray* line)
    {
        for (;;) {
            const qsizetype nl = m_buffer.indexOf('\n', m_pos);
            if (nl >= 0) {
                qsizetype end = nl;
                if (end > m_pos && m_buffer[end - 1] == '\r') --end;
                *line = m_buffer.mid(m_pos, end - m_pos);
                m_pos = nl + 1;
                if (m_pos > (1 << 20)) {
                    m_buffer.remove(0, m_pos);
                    m_pos = 0;
                }
                return true;
            }
            if (m_fd < 0) return false;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 30000) <= 0) return false;
            char chunk[65536];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            m_buffer.append(chunk, n);
        }
    }

private:
    int m_fd;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};

// A server on 127.0.0.1 at a free port, serving one connection at a time.
class LoopbackServer {
public:
    LoopbackServer() = default;
    virtual ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // An IPv4 address of this computer that is not a loopback address (the
    // first interface that is up); empty when it has none.
    static QString OutsideAddress()
    {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) return {};
        QString found;
        for (ifaddrs* i = list; i && found.isEmpty(); i = i->ifa_next) {
            if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
            if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
            char text[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
            if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = QString::fromLatin1(text);
        }
        ::freeifaddrs(list);
        return found;
    }

    // Starts listening on the IPv4 address (empty: 127.0.0.1); false when no
    // socket could be had.
    bool Start(const QString& address = {})
    {
        m_host = address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0) return false;
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        if (::inet_pton(AF_INET, m_host.toLatin1().constData(), &a.sin_addr) != 1) return false;
        a.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0) return false;
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
        return true;
    }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listen >= 0) ::close(m_listen);
        m_listen = -1;
    }
    int Port() const { return m_port; }
    // "127.0.0.1:port" (or the address listened on), as the communications
    // settings hold a server.
    QString Address() const { return m_host + QLatin1Char(':') + QString::number(m_port); }
    // Every line a client sent, in order (the servers' own record).
    QStringList Commands() const
    {
        std::lock_guard<std::mutex> lock(m_commandsMutex);
        return m_commands;
    }

protected:
    virtual void Serve(LoopbackConnection& c) = 0;
    void Record(const QByteArray& line)
    {
        std::lock_guard<std::mutex> lock(m_commandsMutex);
        m_commands << QString::fromLatin1(line);
    }
    bool Stopping() const { return m_stop; }

private:
    void run()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) continue;
            LoopbackConnection c(fd);
            Serve(c);
        }
    }

    int m_listen = -1;
    int m_port = 0;
    QString m_host = QStringLiteral("127.0.0.1");
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_commandsMutex;
    QStringList m_commands;
};

// SMTP: EHLO, AUTH PLAIN or LOGIN (when a login is set), MAIL, RCPT, DATA,
// RSET, NOOP, QUIT.  No TLS is offered (but a TLS start that fails).
class LoopbackSmtpServer : public LoopbackServer {
public:
    explicit LoopbackSmtpServer(LoopbackMailbox& box) : m_box(box) {}
    ~LoopbackSmtpServer() override { Stop(); }
    // The login a client must give (empty: none asked).
    void RequireLogin(const QString& user, const QString& password)
    {
        m_user = user;
        m_password = password;
    }
    // The connection drops in the middle of the n-th message's data (1 first; 0 never).
    void DropDuringMessage(int n) { m_dropAt = n; }
    // Every recipient is refused ("550"), as a server refuses an address it
    // does not deliver to.
    void RefuseRecipients(bool refuse) { m_refuseRecipients = refuse; }
    // This address alone is refused ("550"), the others taken.
    void RefuseRecipient(const QString& address)
    {
        std::lock_guard<std::mutex> lock(m_refusedMutex);
        m_refused << address.toLower();
    }
    // This address is refused for now ("450"), until the refusals are cleared.
    void RefuseRecipientForNow(const QString& address)
    {
        std::lock_guard<std::mutex> lock(m_refusedMutex);
        m_busy << address.toLower();
    }
    // The sender of this address is refused ("553"), as a server refuses a
    // sender the login may not send as.
    void RefuseSender(const QString& address)
    {
        std::lock_guard<std::mutex> lock(m_refusedMutex);
        m_refusedSenders << address.toLower();
    }
    // The sender of this address is refused for now ("451"), as a server
    // that asks the sender to try later.
    void RefuseSenderForNow(const QString& address)
    {
        std::lock_guard<std::mutex> lock(m_refusedMutex);
        m_busySenders << address.toLower();
    }
    void ClearRefusals()
    {
        std::lock_guard<std::mutex> lock(m_refusedMutex);
        m_refused.clear();
        m_busy.clear();
        m_refusedSenders.clear();
        m_busySenders.clear();
    }
    // Every message's data is refused once it has come ("552"), as a server
    // whose storage or mailbox is full.
    void RefuseDataForRoom(bool refuse) { m_refuseDataForRoom = refuse; }
    // The connection closes right after the server's answer to EHLO.
    void CloseAfterEhlo(bool close) { m_closeAfterEhlo = close; }
    // STARTTLS is offered and taken, then the server answers the client's
    // handshake with plain text and drops the link: a TLS start that fails.
    void FailTlsStart(bool fail) { m_failTls = fail; }
    // Every refusal and failure above cleared, and no drop to come.
    void ClearFailures()
    {
        ClearRefusals();
        m_closeAfterEhlo = false;
        m_failTls = false;
        m_refuseDataForRoom = false;
        m_dropAt = 0;
        m_dropAfter = 0;
    }
    // The connection drops as the n-th message has been taken: the first
    // line of the server's "250" reply sent, the link reset (1 first, 0 never).
    void DropAfterTaking(int n) { m_dropAfter = n; }
    int MessagesStarted() const { return m_started; }

protected:
    void Serve(LoopbackConnection& c) override
    {
        c.Send("220 loopback ESMTP ready\r\n");
        bool authed = m_user.isEmpty();
        QString from;
        QStringList rcpts;
        QByteArray line;
        while (c.ReadLine(&line)) {
            Record(line);
            const QByteArray upper = line.toUpper();
            if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
                c.Send(upper.startsWith("EHLO") ? QByteArray("250-loopback\r\n") + (m_failTls ? "250-STARTTLS\r\n" : "") +
                                                      "250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n"
                                                : QByteArray("250 loopback\r\n"));
                if (m_closeAfterEhlo) {
                    c.Close();
                    return;
                }
            } else if (upper == "STARTTLS" && m_failTls) {
                c.Send("220 ready to start TLS\r\n");
                c.Send("this is no TLS handshake\r\n");
                c.Reset();
                return;
            } else if (upper.startsWith("AUTH PLAIN")) {
                QByteArray b64 = line.mid(10).trimmed();
                if (b64.isEmpty()) {
                    c.Send("334 \r\n");
                    if (!c.ReadLine(&b64)) return;
                }
                const QList<QByteArray> parts = QByteArray::fromBase64(b64).split('\0');
                authed = parts.size() == 3 && QString::fromUtf8(parts[1]) == m_user && QString::fromUtf8(parts[2]) == m_password;
                c.Send(authed ? "235 ok\r\n" : "535 authentication failed\r\n");
            } else if (upper.startsWith("AUTH LOGIN")) {
                QByteArray u, p;
                c.Send("334 VXNlcm5hbWU6\r\n");
                if (!c.ReadLine(&u)) return;
                c.Send("334 UGFzc3dvcmQ6\r\n");
                if (!c.ReadLine(&p)) return;
                authed = QString::fromUtf8(QByteArray::fromBase64(u)) == m_user &&
                         QString::fromUtf8(QByteArray::fromBase64(p)) == m_password;
                c.Send(authed ? "235 ok\r\n" : "535 authentication failed\r\n");
            } else if (upper.startsWith("MAIL FROM:")) {
                if (!authed) {
                    c.Send("530 authentication required\r\n");
                    continue;
                }
                from = angle(line.mid(10));
                rcpts.clear();
                bool refused = false, busy = false;
                {
                    std::lock_guard<std::mutex> lock(m_refusedMutex);
                    refused = m_refusedSenders.contains(from.toLower());
                    busy = m_busySenders.contains(from.toLower());
                }
                c.Send(refused ? "553 5.7.1 sender address not allowed for this login\r\n"
                       : busy  ? "451 4.3.0 try again later\r\n"
                               : "250 ok\r\n");
            } else if (upper.startsWith("RCPT TO:")) {
                bool refused = m_refuseRecipients, busy = false;
                {
                    std::lock_guard<std::mutex> lock(m_refusedMutex);
                    refused = refused || m_refused.contains(angle(line.mid(8)).toLower());
                    busy = m_busy.contains(angle(line.mid(8)).toLower());
                }
                if (busy) {
                    c.Send("450 mailbox busy, try again later\r\n");
                    continue;
                }
                if (refused) {
                    c.Send("550-mailbox unavailable\r\n550 no such user here\r\n");
                    continue;
                }
                rcpts << angle(line.mid(8));
                c.Send("250 ok\r\n");
            } else if (upper == "DATA") {
                c.Send("354 go ahead\r\n");
                ++m_started;
                QByteArray raw, l;
                qsizetype bytes = 0;
                bool ended = false;
                while (c.ReadLine(&l)) {
                    bytes += l.size() + 2;
                    if (m_dropAt > 0 && m_started == m_dropAt && bytes > 4096) {
                        c.Close();
                        return;
                    }
                    if (l == ".") {
                        ended = true;
                        break;
                    }
                    if (l.startsWith("..")) l.remove(0, 1);
                    raw += l;
                    raw += "\r\n";
                }
                if (!ended) return;
                if (m_refuseDataForRoom) {
                    c.Send("552 5.3.1 mail system full, message not stored\r\n");
                    continue;
                }
                m_box.Add({from, rcpts, raw});
                if (m_dropAfter > 0 && m_started == m_dropAfter) {
                    c.Send("250-queued as " + QByteArray::number(m_started.load()) + "\r\n");
                    c.Reset();
                    return;
                }
                c.Send("250 queued\r\n");
            } else if (upper == "RSET" || upper == "NOOP") {
                c.Send("250 ok\r\n");
            } else if (upper == "QUIT") {
                c.Send("221 bye\r\n");
                return;
            } else {
                c.Send("502 not implemented\r\n");
            }
        }
    }

private:
    static QString angle(const QByteArray& v)
    {
        QByteArray t = v.trimmed();
        const qsizetype a = t.indexOf('<'), b = t.indexOf('>');
        if (a >= 0 && b > a) t = t.mid(a + 1, b - a - 1);
        return QString::fromUtf8(t);
    }
    LoopbackMailbox& m_box;
    QString m_user, m_password;
    std::atomic<int> m_dropAt{0};
    std::atomic<int> m_started{0};
    std::atomic<int> m_dropAfter{0};
    std::atomic<bool> m_refuseRecipients{false};
    std::atomic<bool> m_closeAfterEhlo{false};
    std::atomic<bool> m_failTls{false};
    std::atomic<bool> m_refuseDataForRoom{false};
    std::mutex m_refusedMutex;
    QStringList m_refused, m_busy, m_refusedSenders, m_busySenders;
};

// The ways a send fails that the tests of each mail road go through: each
// sets the server up to fail so (the sender given is the message's).
struct SmtpFailure {
    const char* name;
    std::function<void(LoopbackSmtpServer&, const QString& sender)> setUp;
    const char* told;   // a piece of what the user is told
};
inline std::vector<SmtpFailure> SmtpFailures()
{
    return {
        {"try later on MAIL FROM", [](LoopbackSmtpServer& s, const QString& from) { s.RefuseSenderForNow(from); },
         "451 4.3.0 try again later"},
        {"closed after EHLO", [](LoopbackSmtpServer& s, const QString&) { s.CloseAfterEhlo(true); }, "Sending failed"},
        {"TLS start fails", [](LoopbackSmtpServer& s, const QString&) { s.FailTlsStart(true); }, "SSL"},
        {"sender refused", [](LoopbackSmtpServer& s, const QString& from) { s.RefuseSender(from); },
         "553 5.7.1 sender address not allowed"},
        {"link dropped in the data",
         [](LoopbackSmtpServer& s, const QString&) { s.DropDuringMessage(s.MessagesStarted() + 1); }, "Sending failed"},
        {"no room after the data", [](LoopbackSmtpServer& s, const QString&) { s.RefuseDataForRoom(true); },
         "552 5.3.1 mail system full"},
    };
}

// POP3: CAPA, USER, PASS, STAT, LIST, UIDL, TOP, RETR, DELE, NOOP, RSET,
// QUIT (deletions take effect at QUIT only).  No TLS is offered.
class LoopbackPop3Server : public LoopbackServer {
public:
    explicit LoopbackPop3Server(LoopbackMailbox& box) : m_box(box) {}
    ~LoopbackPop3Server() override { Stop(); }
    void RequireLogin(const QString& user, const QString& password)
    {
        m_user = user;
        m_password = password;
    }
    // The connection drops at the n-th RETR and every one after it, over all
    // connections (1 first; 0 never): a client's retry on a fresh connection
    // meets the same.
    void DropFromRetrieve(int n) { m_dropAt = n; }

protected:
    void Serve(LoopbackConnection& c) override
    {
        c.Send("+OK loopback POP3 ready\r\n");
        const std::vector<LoopbackMailbox::Message> messages = m_box.Messages();
        std::vector<size_t> deleted;
        QString user;
        bool authed = false;
        auto message = [&](const QByteArray& arg, size_t* index) {
            bool ok = false;
            const long n = arg.trimmed().toLong(&ok);
            if (!ok || n < 1 || static_cast<size_t>(n) > messages.size()) return false;
            *index = static_cast<size_t>(n - 1);
            return std::find(deleted.begin(), deleted.end(), *index) == deleted.end();
        };
        auto stuffed = [](const QByteArray& raw, long lines) {
            QByteArray out;
            bool inBody = false;
            long bodyLines = 0;
            for (QByteArray l : raw.split('\n')) {
                if (l.endsWith('\r')) l.chop(1);
                if (inBody && lines >= 0 && bodyLines++ >= lines) break;
                if (!inBody && l.isEmpty()) inBody = true;
                if (l.startsWith('.')) l.prepend('.');
                out += l + "\r\n";
            }
            return out + ".\r\n";
        };
        QByteArray line;
        while (c.ReadLine(&line)) {
            Record(line.toUpper().startsWith("PASS") ? QByteArray("PASS") : line);
            const QList<QByteArray> w = line.split(' ');
            const QByteArray cmd = w.value(0).toUpper();
            size_t i = 0;
            if (cmd == "CAPA") {
                c.Send("+OK\r\nUSER\r\nTOP\r\nUIDL\r\n.\r\n");
            } else if (cmd == "USER") {
                user = QString::fromUtf8(line.mid(5));
                c.Send("+OK\r\n");
            } else if (cmd == "PASS") {
                authed = m_user.isEmpty() || (user == m_user && QString::fromUtf8(line.mid(5)) == m_password);
                c.Send(authed ? "+OK logged in\r\n" : "-ERR wrong login\r\n");
            } else if (!authed && cmd != "QUIT") {
                c.Send("-ERR log in first\r\n");
            } else if (cmd == "STAT") {
                qsizetype total = 0;
                for (const auto& m : messages) total += m.raw.size();
                c.Send("+OK " + QByteArray::number(qulonglong(messages.size())) + " " + QByteArray::number(total) + "\r\n");
            } else if (cmd == "LIST" || cmd == "UIDL") {
                if (w.size() > 1) {
                    if (!message(w[1], &i)) {
                        c.Send("-ERR no such message\r\n");
                        continue;
                    }
                    c.Send("+OK " + w[1] + " " +
                           (cmd == "LIST" ? QByteArray::number(messages[i].raw.size()) : "m" + QByteArray::number(qulonglong(i))) +
                           "\r\n");
                    continue;
                }
                QByteArray out = "+OK\r\n";
                for (size_t k = 0; k < messages.size(); ++k) {
                    if (std::find(deleted.begin(), deleted.end(), k) != deleted.end()) continue;
                    out += QByteArray::number(qulonglong(k + 1)) + " " +
                           (cmd == "LIST" ? QByteArray::number(messages[k].raw.size()) : "m" + QByteArray::number(qulonglong(k))) +
                           "\r\n";
                }
                c.Send(out + ".\r\n");
            } else if (cmd == "TOP" && w.size() > 2 && message(w[1], &i)) {
                c.Send("+OK\r\n" + stuffed(messages[i].raw, w[2].toLong()));
            } else if (cmd == "RETR" && w.size() > 1 && message(w[1], &i)) {
                if (m_dropAt > 0 && ++m_retrieved >= m_dropAt) {
                    c.Send("+OK\r\n" + messages[i].raw.left(messages[i].raw.size() / 2));
                    c.Close();
                    return;
                }
                c.Send("+OK " + QByteArray::number(messages[i].raw.size()) + " octets\r\n" + stuffed(messages[i].raw, -1));
            } else if (cmd == "DELE" && w.size() > 1 && message(w[1], &i)) {
                deleted.push_back(i);
                c.Send("+OK deleted\r\n");
            } else if (cmd == "NOOP") {
                c.Send("+OK\r\n");
            } else if (cmd == "RSET") {
                deleted.clear();
                c.Send("+OK\r\n");
            } else if (cmd == "QUIT") {
                m_box.Remove(deleted);
                c.Send("+OK bye\r\n");
                return;
            } else {
                c.Send("-ERR\r\n");
            }
        }
        // A connection lost before QUIT deletes nothing.
    }

private:
    LoopbackMailbox& m_box;
    QString m_user, m_password;
    std::atomic<int> m_dropAt{0};
    std::atomic<int> m_retrieved{0};
};

// HTTP/1.1 GET of files held in memory by path; 404 for any other.
class LoopbackHttpServer : public LoopbackServer {
public:
    ~LoopbackHttpServer() override { Stop(); }
    void Put(const QString& path, const QByteArray& content)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[path] = content;
    }
    // The paths asked for, with their query.
    QStringList Requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // "http://127.0.0.1:port" + path.
    QString Url(const QString& path) const { return QStringLiteral("http://") + Address() + path; }

protected:
    void Serve(LoopbackConnection& c) override
    {
        QByteArray line;
        if (!c.ReadLine(&line)) return;
        Record(line);
        QByteArray header;
        while (c.ReadLine(&header) && !header.isEmpty()) {
        }
        const QList<QByteArray> w = line.split(' ');
        const QString target = QString::fromLatin1(w.value(1));
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        QByteArray body;
        bool found = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests << target;
            const auto it = m_files.find(path);
            if (it != m_files.end()) {
                body = it->second;
                found = true;
            }
        }
        if (!found) {
            c.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        c.Send("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
        c.Send(body);
    }

private:
    mutable std::mutex m_mutex;
    std::map<QString, QByteArray> m_files;
    QStringList m_requests;
};

} // namespace xavtest
