// The parts of the herd health event query: the special text of an event
// (quarters, mastitis severity, lameness lesion) and the search over it, the
// range of recorded scores and the repeat periods of the lameness lesions.
#include "libs/animals/reports/CAniReports.h"

#include "platform/vb/Collections.h"

QString CAniReports::SetSpecialStringSQL(bool, bool, bool, QString& sSeverity, QString& sLesion)
{
    sSeverity.clear();
    sLesion.clear();
    return QStringLiteral("''");
}

QString CAniReports::SetSpecialSearch(const QString&, const QString&) { return {}; }

QString CAniReports::GetSeveritySQL(QString& sSeverity, bool, bool)
{
    sSeverity.clear();
    return {};
}

QString CAniReports::GetLesionSQL(const QString&, QString& sLesion, bool, bool)
{
    sLesion.clear();
    return {};
}

void CAniReports::GetMinMaxUseQtyPerDay(std::int32_t, float& sngMinOut, float& sngMaxOut, std::int32_t& lngMinOut,
                                        std::int32_t& lngMaxOut)
{
    sngMinOut = sngMaxOut = 0;
    lngMinOut = lngMaxOut = 0;
}

void CAniReports::GetLameLagPeriods(const QString&, std::shared_ptr<vb::Dictionary>& dicLag,
                                    std::shared_ptr<vb::Dictionary>& dicLastDate)
{
    dicLag = std::make_shared<vb::Dictionary>();
    dicLastDate = std::make_shared<vb::Dictionary>();
}
