// The cattle-holdings object kept for the next web-service run, and the run.
#include "app/comms/EmailPBCMSWeb.h"

#include "app/utilities/ProgramLog.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cmath>

namespace EmailPBCMSWeb {

namespace {
std::shared_ptr<clsCTS_CattleHoldings>& Stored()
{
    static std::shared_ptr<clsCTS_CattleHoldings> holdings;
    return holdings;
}
// The time-out of the running request; forever while none runs.
QDeadlineTimer& bcmsTimeOut()
{
    static QDeadlineTimer deadline(QDeadlineTimer::Forever);
    return deadline;
}
bool g_blnRequestComplete = false;
} // namespace

void SetCattleHoldings(std::shared_ptr<clsCTS_CattleHoldings> holdings)
{
    Stored() = std::move(holdings);
    g_blnRequestComplete = false;
}

std::shared_ptr<clsCTS_CattleHoldings> CattleHoldings() { return Stored(); }

void BCMS_WEB_State(int intState, bool)
{
    if (intState == 3) {
        bcmsTimeOut().setRemainingTime(std::chrono::seconds(25));
    } else if (intState == 4) {
        bcmsTimeOut() = QDeadlineTimer(QDeadlineTimer::Forever);
        g_blnRequestComplete = true;
        ProgramLog::Write(QStringLiteral(": BCMS_WEB_State: Communication Complete"));
    }
}

int CommsTimeOutCountdown()
{
    const QDeadlineTimer& d = bcmsTimeOut();
    if (d.isForever()) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(d.remainingTime()) / 1000.0));
}

bool RequestComplete() { return g_blnRequestComplete; }

bool ServiceRequestsOnly(const std::vector<EmailPMain::TransferRequest>& requests)
{
    return !requests.empty() && std::all_of(requests.begin(), requests.end(), [](const EmailPMain::TransferRequest& r) {
        return r.kind == EmailPMain::CattleMovementService;
    });
}

bool RunServiceRequests(std::vector<EmailPMain::TransferRequest>& requests, const EmailPMain::TransmitSession& session)
{
    bool ok = true;
    for (EmailPMain::TransferRequest& r : requests) {
        if (r.kind != EmailPMain::CattleMovementService) continue;
        r.done = false;
        const std::shared_ptr<clsCTS_CattleHoldings> holdings = Stored();
        if (!holdings || holdings->strServiceName().isEmpty()) {
            EmailPMain::WriteEmailPLog(QStringLiteral("BCMS_WEB: no cattle-movement service request to run"));
            ok = false;
            continue;
        }
        g_blnRequestComplete = false;
        bcmsTimeOut().setRemainingTime(std::chrono::seconds(cnstServiceTimeOut));
        EmailPMain::WriteEmailPLog(QStringLiteral("BCMS_WEB: Cattle on Holding request to ") + holdings->strServiceName());
        cts::RequestProgress progress;
        progress.Status = [&session](const QString& line) {
            if (session.Progress) session.Progress(line);
        };
        progress.Stopped = [&session] {
            return (session.Aborted && session.Aborted()) || g_blnRequestComplete || bcmsTimeOut().hasExpired();
        };
        r.done = holdings->QueryCattleOnHolding(progress);
        if (!r.done && bcmsTimeOut().hasExpired())
            EmailPMain::WriteEmailPLog(QStringLiteral("BCMS_WEB: request timed out"));
        EmailPMain::WriteEmailPLog(r.done ? QStringLiteral("BCMS_WEB: reply held, ") +
                                                QString::number(holdings->CowCountFromCTS()) + QStringLiteral(" animals")
                                          : QStringLiteral("BCMS_WEB: no reply held"));
        bcmsTimeOut() = QDeadlineTimer(QDeadlineTimer::Forever);
        ok = ok && r.done;
    }
    return ok;
}

} // namespace EmailPBCMSWeb
