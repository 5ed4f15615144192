#include "libs/animals/reports/CAniReports.h"

#include "platform/vb/Error.h"

QString CAniReports::HealthQuery(bool, const vb::Variant&, const vb::Variant&, std::int32_t, const QString&, bool,
                                 const QString&, std::int32_t, std::int32_t, const QString&, const QString&,
                                 std::int32_t, bool, bool, bool, bool, vb::Dictionary*, bool, bool)
{
    vb::Raise(429, QStringLiteral("CAniReports.HealthQuery"));
}
