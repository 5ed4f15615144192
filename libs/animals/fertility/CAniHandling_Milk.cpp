#include "libs/animals/fertility/CAniHandling.h"

#include "platform/vb/Error.h"

void CAniHandling::GetRecordingDatesRS1(const QString&, std::shared_ptr<jet::ado::Recordset>&,
                                        std::shared_ptr<jet::ado::Recordset>&, bool, bool, std::int32_t,
                                        const QString&, const QString&, bool, bool, bool)
{
    vb::Raise(429, QStringLiteral("CAniHandling: GetRecordingDatesRS1"), QStringLiteral("Not built yet"));
}

std::shared_ptr<jet::ado::Recordset> CAniHandling::GetMilkRecordingDatesRS(bool)
{
    vb::Raise(429, QStringLiteral("CAniHandling: GetMilkRecordingDatesRS"), QStringLiteral("Not built yet"));
}

void CAniHandling::GetCowLactationMilkDetails(std::int32_t, const QString&, const vb::Date&, const vb::Date&, double&,
                                              double&, double&, vb::Date&, double&, double&, double&, double&)
{
    vb::Raise(429, QStringLiteral("CAniHandling: GetCowLactationMilkDetails"), QStringLiteral("Not built yet"));
}
