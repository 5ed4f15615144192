// The cattle-holdings object kept for the next web-service run.
#include "app/comms/EmailPBCMSWeb.h"

#include "app/utilities/ProgramLog.h"

namespace EmailPBCMSWeb {

namespace {
std::shared_ptr<clsCTS_CattleHoldings>& Stored()
{
    static std::shared_ptr<clsCTS_CattleHoldings> holdings;
    return holdings;
}
int g_intTimeOutCountdown = 0;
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
        g_intTimeOutCountdown = 25;
    } else if (intState == 4) {
        g_intTimeOutCountdown = 0;
        g_blnRequestComplete = true;
        ProgramLog::Write(QStringLiteral(": BCMS_WEB_State: Communication Complete"));
    }
}

int CommsTimeOutCountdown() { return g_intTimeOutCountdown; }

bool RequestComplete() { return g_blnRequestComplete; }

} // namespace EmailPBCMSWeb
