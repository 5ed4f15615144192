// The communications run, its busy flag and the user's abort.
#include "app/comms/EmailPMain.h"

#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPBCMSWeb.h"
#include "app/comms/EmailPTransfers.h"
#include "app/ui/modAPITimers.h"
#include "app/ui/modResize.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <algorithm>

namespace EmailPMain {

namespace {

struct EmailPState {
    Transport transport;
    StatusWindowFactory statusFactory;
    bool active = false;
    bool aborted = false;
    QString result;
};

EmailPState& emailPState()
{
    static EmailPState s;
    return s;
}

QString emailPKindName(int kind)
{
    switch (kind) {
    case SendSpool: return QStringLiteral("send mail");
    case CheckMail: return QStringLiteral("check mail");
    case DownloadUpdate: return QStringLiteral("download update");
    case CattleMovementService: return QStringLiteral("cattle-movement service");
    default: return QStringLiteral("kind ") + QString::number(kind);
    }
}

// What the user is told a failed session did not do, by its first request
// not done.
QString emailPFailureHeading(const std::vector<TransferRequest>& requests)
{
    for (const TransferRequest& r : requests) {
        if (r.done) continue;
        switch (r.kind) {
        case SendSpool: return QStringLiteral("The e-mail could not be sent:");
        case CheckMail: return QStringLiteral("The mail could not be collected:");
        case DownloadUpdate: return QStringLiteral("The update could not be downloaded:");
        default: break;
        }
    }
    return QStringLiteral("The communications session failed:");
}

// Keeps the message of a send request that did not go in SPOOL\Unsent, where
// no send takes it (r.keptUnsent set); gives what the user is told of it,
// empty when the message is no longer in the spool folder.
QString emailPKeepUnsent(TransferRequest& r)
{
    const QString path = os::nativePath(r.message);
    if (!os::fileExists(path)) return {};
    const QString name = os::fileName(path);
    r.keptUnsent = PutMessageInUnsent(path);
    if (r.keptUnsent.isEmpty()) {
        WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" was not sent and could not be put in ") +
                              UnsentFolder() + QStringLiteral(": it waits in the spool folder"));
        return QStringLiteral("Your message could not be put in the folder SPOOL\\Unsent: it waits in the folder "
                              "SPOOL and goes with the next send.");
    }
    WriteEmailPLog(0, QStringLiteral("Send: ") + name + QStringLiteral(" was not sent and is kept as ") + r.keptUnsent +
                          QStringLiteral(": it does not go with a later send"));
    return QStringLiteral("Your message is kept in the folder SPOOL\\Unsent as ") + os::fileName(r.keptUnsent) +
           QStringLiteral(". It is not sent later by itself.");
}

// The program's own transport: each request by its kind, in order, until
// the user stops the session.
bool emailPOwnTransport(std::vector<TransferRequest>& requests, const TransmitSession& session)
{
    // Dial-up is not done here: the session runs on the connection there is.
    if (!CEmailPUlv().IsBroadband())
        WriteEmailPLog(2, QStringLiteral("Dial-up is not available: the session uses the broadband connection"));
    bool ok = true;
    for (TransferRequest& r : requests) {
        if (session.Aborted()) break;
        WriteEmailPLog(2, QStringLiteral("Request: ") + emailPKindName(r.kind) +
                              (r.recipient.isEmpty() ? QString() : QStringLiteral(" for ") + r.recipient));
        switch (r.kind) {
        case SendSpool: r.done = SendSpoolFiles(r, session); break;
        case CheckMail: r.done = CollectMail(r, session); break;
        case DownloadUpdate: r.done = DownloadUpdateArchive(session); break;
        case CattleMovementService: continue;   // the service's own client runs it after the transport
        default:
            WriteEmailPLog(0, QStringLiteral("Request not handled: ") + emailPKindName(r.kind));
            r.done = false;
            break;
        }
        WriteEmailPLog(2, QStringLiteral("Request ") + emailPKindName(r.kind) +
                              (r.done ? QStringLiteral(": done") : QStringLiteral(": not done")));
        ok = ok && r.done;
    }
    return ok;
}

// The log level as last read, and the settings file it was read from.
int g_intEmailPLogLevelRead = -1;
QString g_strEmailPLogLevelFile;

} // namespace

void SetTransport(Transport transport) { emailPState().transport = std::move(transport); }

void SetStatusWindowFactory(StatusWindowFactory factory) { emailPState().statusFactory = std::move(factory); }

int EmailPLogLevel()
{
    if (g_intEmailPLogLevelRead < 0 || g_strEmailPLogLevelFile != os::settingsFile()) {
        g_strEmailPLogLevelFile = os::settingsFile();
        bool ok = false;
        const int v = os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Comms"), QStringLiteral("LogLevel"))
                          .trimmed()
                          .toInt(&ok);
        g_intEmailPLogLevelRead = ok ? std::clamp(v, 0, 6) : 4;
    }
    return g_intEmailPLogLevelRead;
}

void SetEmailPLogLevel(int intLevel)
{
    g_intEmailPLogLevelRead = std::clamp(intLevel, 0, 6);
    g_strEmailPLogLevelFile = os::settingsFile();
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Comms"), QStringLiteral("LogLevel"),
                    QString::number(g_intEmailPLogLevelRead));
}

void WriteEmailPLog(const QString& line) { WriteEmailPLog(0, line); }

void WriteEmailPLog(int intLevel, const QString& text)
{
    if (intLevel > EmailPLogLevel()) return;
    const QString line = QString::number(std::clamp(intLevel, 0, 6)) + QLatin1Char(' ') + text;
    QFile f(os::nativePath(os::joinPath(os::appPath(), QStringLiteral("emailp.log"))));
    const bool fresh = !f.exists();
    if (!f.open(QIODevice::Append)) return;
    if (fresh) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(vb::ToCp1252(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) + line +
                         QStringLiteral("\r\n")));
}

bool EmailPTransmit(std::vector<TransferRequest>& requests, forms::Form* owner, forms::TextBox* progress)
{
    EmailPState& s = emailPState();
    if (s.active) return false;   // one session at a time
    s.active = true;
    s.aborted = false;
    s.result.clear();
    struct EndSession {
        ~EndSession() { emailPState().active = false; }
    } end;

    std::unique_ptr<StatusWindow> status;
    if (!progress && s.statusFactory) {
        status = s.statusFactory();
        if (status) status->ShowStatus();
    }
    TransmitSession session;
    session.owner = owner;
    QString lastLine;
    session.Progress = [progress, &status, &lastLine](const QString& line) {
        lastLine = line;
        if (progress) {
            progress->Text(progress->Text() + line + QStringLiteral("\r\n"));
        } else if (status) {
            status->AddProgress(line);
        }
        QCoreApplication::processEvents();
    };
    session.Aborted = [] { return emailPState().aborted; };
    for (TransferRequest& r : requests) {
        r.done = false;
        r.refused.clear();
        r.putAside.clear();
        r.partlyRefused.clear();
    }
    WriteEmailPLog(1, QStringLiteral("Session started: ") + QString::number(requests.size()) +
                          (requests.size() == 1 ? QStringLiteral(" request") : QStringLiteral(" requests")));
    // The cattle-movement web service's requests (kind 64) run on its own
    // client; a session of those alone starts no transport.
    const bool serviceOnly = EmailPBCMSWeb::ServiceRequestsOnly(requests);
    bool ok = serviceOnly || (s.transport ? s.transport(requests, session) : emailPOwnTransport(requests, session));
    if (!EmailPBCMSWeb::RunServiceRequests(requests, session)) ok = false;
    if (s.aborted) {
        ok = false;
        s.result = QStringLiteral("You cancelled the transmission.");
        session.Progress(s.result);
    }
    for (const TransferRequest& r : requests) ok = ok && r.done;
    // A failed session keeps its last word for the caller.
    if (!ok && s.result.isEmpty()) s.result = lastLine;
    // The user's own message that did not go is kept where no send takes it,
    // and the failure told says where.
    QStringList kept;
    for (TransferRequest& r : requests) {
        if (r.kind != SendSpool || r.done || r.message.isEmpty()) continue;
        const QString told = emailPKeepUnsent(r);
        if (!told.isEmpty()) kept << told;
    }
    if (!kept.isEmpty())
        s.result += (s.result.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + kept.join(QStringLiteral("\r\n"));
    WriteEmailPLog(ok ? 1 : 0, ok ? QStringLiteral("Session ended: done") : QStringLiteral("Session ended: failed"));
    if (status) {
        // The status window's lines go with it: a failure is told before it
        // closes (the automatic update window's sessions show no boxes; a
        // caller's own progress box keeps the lines in sight).
        if (!ok && (!s.aborted || !kept.isEmpty()) && !xavora::g_blnAutoUpdateShowing)
            modResize::MsgBoxCenterOnForm(emailPFailureHeading(requests) + QStringLiteral("\r\n\r\n") + s.result,
                                          forms::vbExclamation,
                                          xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora"), owner);
        status->HideStatus();
    }
    // Waiting mail that can never be sent is told once, as it is put aside,
    // and so are the recipients refused of a message that went to others.
    QStringList putAside, partlyRefused;
    for (const TransferRequest& r : requests) {
        putAside += r.putAside;
        partlyRefused += r.partlyRefused;
    }
    QStringList told;
    if (!putAside.isEmpty())
        told << QStringLiteral("Mail waiting to be sent from before can never be sent and has been put aside in the folder "
                               "SPOOL\\Unsent:\r\n\r\n") +
                    putAside.join(QStringLiteral("\r\n"));
    if (!partlyRefused.isEmpty())
        told << QStringLiteral("Mail was sent to the recipients the mail server took. It refused those below, and the "
                               "message is kept for them:\r\n\r\n") +
                    partlyRefused.join(QStringLiteral("\r\n"));
    if (!told.isEmpty() && !xavora::g_blnAutoUpdateShowing)
        modResize::MsgBoxCenterOnForm(told.join(QStringLiteral("\r\n\r\n")), forms::vbExclamation,
                                      xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora"), owner);
    return ok;
}

bool SendSpooledMessage(SpoolMessageFile& message, forms::Form* owner, forms::TextBox* progress)
{
    std::vector<TransferRequest> requests(1);
    requests[0].kind = SendSpool;
    requests[0].message = message.path;
    // However the session ends (an error on the way, another session
    // running), a message that did not go is kept where no send takes it, and
    // its lock file goes with the lock.
    struct EndSend {
        SpoolMessageFile& message;
        bool sent = false;
        ~EndSend()
        {
            try {
                if (!sent && os::fileExists(message.path)) {
                    TransferRequest r;
                    r.message = message.path;
                    emailPKeepUnsent(r);
                }
            } catch (...) {
            }
            message.lock.release(true);
        }
    } end{message};
    end.sent = EmailPTransmit(requests, owner, progress);
    return end.sent;
}

void EmailPAbort()
{
    WriteEmailPLog(QStringLiteral("EmailPAbort: User terminates connection"));
    EmailPState& s = emailPState();
    s.aborted = true;
    s.result = QStringLiteral("You cancelled the transmission.");
}

bool IsEmailPActive() { return emailPState().active; }

QString EmailPResultText() { return emailPState().result; }

} // namespace EmailPMain
