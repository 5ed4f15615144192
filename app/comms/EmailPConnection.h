#pragma once
// One connection of a communications session to a mail or web server: the
// transfers of one kind run through it one after another over the same
// server connection, each waited out by the control loop, which gives
// control back to the message loop while it waits (so that the user's
// Cancel or Abandon reaches the session) and ends the transfer once the user
// has stopped the session.  The protocol trace goes into the communications
// log at its highest level, with every secret of the connection masked.
#include "app/comms/EmailPMain.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace EmailPMain {

// The session's control loop: waits out the transfers of a libcurl multi
// handle, giving control back to the message loop between its steps, until
// they end or `aborted` says the user stopped the session (True: they
// ended).  A dial-up session would wait out its hang-up delay here; dial-up
// is not done, so there is none.
bool ControlLoop(void* multi, const std::function<bool()>& aborted);

// True when the host of an address is this computer itself ("localhost",
// 127.x.x.x, ::1): the one place a login or a download may go in clear.
bool IsLoopbackHost(const QString& host);

class EmailPConnection {
public:
    explicit EmailPConnection(const TransmitSession& session);
    ~EmailPConnection();
    EmailPConnection(const EmailPConnection&) = delete;
    EmailPConnection& operator=(const EmailPConnection&) = delete;

    // The transfer handle, set up afresh for each transfer by the caller
    // after Prepare.
    void* handle() const { return m_easy; }
    // Puts the handle back to the connection's own settings (time-outs, TLS,
    // the login, the trace) for the next transfer; the server connection
    // itself stays open.  A transfer that sends a login goes over TLS only,
    // unless the server is this computer itself: a server that offers none
    // is refused before the login is sent.  Without a login TLS is used
    // whenever the server offers it.
    void Prepare(const QString& url, const QString& user = {}, const QString& password = {});

    // The body of the next transfer is sent from these bytes.
    void Upload(const QByteArray& bytes);
    // What the last transfer received.
    const QByteArray& Received() const { return m_received; }
    // Received bytes go to this writer instead (False from it ends the transfer).
    void ReceiveInto(std::function<bool(const char*, size_t)> writer) { m_writer = std::move(writer); }

    // Runs the transfer set up on the handle: the control loop.  False with
    // the reason in *why when it failed or the user stopped the session; a
    // mail server's refusal is told in its own words ("The mail server
    // refused the recipient ...: 550 ...").
    bool Perform(QString* why);
    // After a failed mail transfer: the code of the mail server's reply when
    // it refused this message (its sender, a recipient or its text), so that
    // the next message may still go (5xx: refused for good, 4xx: for now);
    // 0 when the transfer failed otherwise (the connection, the login).
    int MessageRefusal() const { return m_messageRefusal; }
    // After a failed mail transfer: true when the server refused its sender
    // (MAIL FROM), which is the sending account's and no message's fault.
    bool SenderRefused() const { return m_senderRefused; }
    // After a failed mail transfer: true when the server refused the
    // message's data (its reply to DATA or to the data sent).
    bool DataRefused() const { return m_dataRefused; }
    // A recipient the mail server refused while it took the others: the
    // address, the code of the reply (5xx: for good, 4xx: for now) and the
    // refusal told in the server's words.
    struct RecipientRefusal {
        QString address;
        int code = 0;
        QString told;
    };
    // The recipients of the last mail transfer the server refused; when it
    // refused them all, the transfer failed.
    const std::vector<RecipientRefusal>& RefusedRecipients() const { return m_refusedRecipients; }
    // True once the server has taken the last mail transfer's message (its
    // "250" reply to the data begun): the message was sent, whatever became
    // of the link after.
    bool MessageTaken() const { return m_messageTaken; }
    // True once the user stopped the session during a transfer.
    bool Aborted() const;

    // A text that never reaches the log as it stands (a password and its
    // encodings in the protocol).
    void AddSecret(const QString& secret);
    // The line with every secret masked.
    QString Masked(const QString& line) const;

    // Progress lines of the session.
    void Progress(const QString& line) const;

private:
    static size_t writeBody(char* data, size_t size, size_t count, void* self);
    static size_t readBody(char* data, size_t size, size_t count, void* self);
    static int trace(void*, int kind, char* data, size_t size, void* self);
    // The mail server's last reply as the reason of a failed transfer, when
    // it refused what was sent; empty otherwise.
    QString mailServerRefusal();

    const TransmitSession& m_session;
    void* m_easy = nullptr;    // the libcurl transfer
    void* m_multi = nullptr;   // its connection cache and the loop's wait
    QByteArray m_upload;
    qsizetype m_uploaded = 0;
    QByteArray m_received;
    std::function<bool(const char*, size_t)> m_writer;
    QStringList m_secrets;
    QString m_lastCommand;      // the last command sent, masked
    QStringList m_reply;        // the server's last reply, its lines
    bool m_replyEnded = false;  // its last line came: the next line begins another
    QString m_refusedCommand;   // the command the server last refused, and its reply
    QStringList m_refusal;
    int m_messageRefusal = 0;
    bool m_senderRefused = false;
    bool m_dataRefused = false;
    std::vector<RecipientRefusal> m_refusedRecipients;
    bool m_dataGoing = false;    // the server asked for the message's data
    bool m_messageTaken = false;
    QByteArray m_urlText, m_userText, m_passwordText;
    bool m_tlsRequired = false;   // the transfer sends a login to another computer
};

} // namespace EmailPMain
