// The fertility list table: its source rows, its table and the driver that
// walks the animals and writes the listed ones.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/vb/Error.h"

jet::RecordsetPtr CAniReports::GetFertilityReportData(const QString&, vb::Date, vb::Date,
                                                      std::shared_ptr<clsAniSelectSQL>&, QString&, QString&,
                                                      const QString&, vb::Date, std::int32_t, std::int32_t,
                                                      std::int32_t, vb::Date, std::int32_t, std::int32_t, vb::Date,
                                                      vb::Date, vb::Date, vb::Date, QString*, QString*, QString*,
                                                      std::int32_t, QString*, vb::Date, vb::Date, QString*)
{
    throw vb::Error(429, QStringLiteral("CAniReports.GetFertilityReportData"));
}
