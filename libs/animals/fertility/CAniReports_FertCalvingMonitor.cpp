// The calving monitor's data: the animals due to calve and the monthly counts
// of calvings and expected calvings.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

void CAniReports::GetCalvingMonitorReport(vb::Date, vb::Date, const QString&, jet::RecordsetPtr&, vb::Variant&,
                                          std::vector<vb::Date>&, const QString&,
                                          std::shared_ptr<jet::ado::Recordset>&)
{
    throw vb::Error(429, QStringLiteral("CAniReports.GetCalvingMonitorReport"));
}

void CAniReports::GetCowsHeifersCalvedDueData(vb::Variant&, std::vector<vb::Date>&, const QString&,
                                              std::shared_ptr<jet::ado::Recordset>*, const QString&)
{
    throw vb::Error(429, QStringLiteral("CAniReports.GetCowsHeifersCalvedDueData"));
}
