// The beef premium scheme: which claims each animal qualifies for on a
// reference date, and whether a thirty-months scheme claim is still open.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include "platform/vb/Date.h"

bool CAniReports::xTMSEligibleByDate(vb::Date dtmDOB, vb::Date dtmOff, vb::Date dtmLocalStart, vb::Date dtmCurrent,
                                     QString& strStatus)
{
    strStatus.clear();
    const QString m = QStringLiteral("m");
    if (!(dtmOff > vb::DateAdd(m, 8, dtmDOB))) return false;
    if (!(dtmOff > vb::DateAdd(m, 2, dtmLocalStart))) return false;
    if (dtmCurrent > vb::DateAdd(m, 6, dtmOff)) return false;
    strStatus = dtmOff <= vb::DateAdd(m, 30, dtmDOB) ? QStringLiteral("U") : QStringLiteral("O");
    return true;
}
