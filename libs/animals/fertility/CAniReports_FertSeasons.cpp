// Breeding seasons of the fertility events, the submission periods and the
// date a fertility list compares with its window.
#include "libs/animals/reports/CAniReports.h"

#include "platform/vb/Error.h"

QString CAniReports::FertilitySeasonsTempQuery(const QString&, bool)
{
    throw vb::Error(429, QStringLiteral("CAniReports.FertilitySeasonsTempQuery"));
}

void CAniReports::SetSubmissionPeriods(std::vector<vb::Date>&, std::int32_t, vb::Date, std::int32_t)
{
    throw vb::Error(429, QStringLiteral("CAniReports.SetSubmissionPeriods"));
}

vb::Date CAniReports::GetFertilitySlotDate(const QString&, std::int32_t, vb::Date, vb::Date)
{
    throw vb::Error(429, QStringLiteral("CAniReports.GetFertilitySlotDate"));
}
