// The communications run, its busy flag and the user's abort.
#include "app/comms/EmailPMain.h"

#include "app/comms/EmailPBCMSWeb.h"

#include "platform/forms/TextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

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

// No service is configured: nothing is done.
bool emailPNoTransport(std::vector<TransferRequest>& requests, const TransmitSession&)
{
    for (TransferRequest& r : requests) r.done = false;
    return false;
}

} // namespace

void SetTransport(Transport transport) { emailPState().transport = std::move(transport); }

void SetStatusWindowFactory(StatusWindowFactory factory) { emailPState().statusFactory = std::move(factory); }

void WriteEmailPLog(const QString& line)
{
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
    session.Progress = [progress, &status](const QString& line) {
        if (progress) {
            progress->Text(progress->Text() + line + QStringLiteral("\r\n"));
        } else if (status) {
            status->AddProgress(line);
        }
        QCoreApplication::processEvents();
    };
    session.Aborted = [] { return emailPState().aborted; };
    for (TransferRequest& r : requests) r.done = false;
    // The cattle-movement web service's requests (kind 64) run on its own
    // client; a session of those alone starts no transport.
    const bool serviceOnly = EmailPBCMSWeb::ServiceRequestsOnly(requests);
    bool ok = serviceOnly || (s.transport ? s.transport(requests, session) : emailPNoTransport(requests, session));
    if (!EmailPBCMSWeb::RunServiceRequests(requests, session)) ok = false;
    if (s.aborted) {
        ok = false;
        s.result = QStringLiteral("You cancelled the transmission.");
    }
    for (const TransferRequest& r : requests) ok = ok && r.done;
    if (status) status->HideStatus();
    return ok;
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
