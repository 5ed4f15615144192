// The walk over the selected animals, their fertility events and their
// movements that gathers the conception, service and heat data of the
// fertility performance, heat detection and service reports.
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

void CAniReports::GatherConceptionServiceHeatData(
    const QString&, std::shared_ptr<jet::ado::Recordset>&, std::shared_ptr<jet::ado::Recordset>&,
    std::shared_ptr<jet::ado::Recordset>&, std::int32_t&, std::shared_ptr<vb::Dictionary>&,
    std::shared_ptr<vb::Dictionary>&, std::shared_ptr<vb::Dictionary>&, const QString&, const QString&,
    const QString&, const QString&, const QString&, bool, bool, const QString&, std::shared_ptr<vb::Dictionary>*,
    std::shared_ptr<vb::Dictionary>*, vb::Variant*, jet::RecordsetPtr*, const QString&,
    std::shared_ptr<jet::ado::Recordset>*, const QString&, std::shared_ptr<jet::ado::Recordset>*, bool,
    std::shared_ptr<jet::ado::Recordset>*)
{
    vb::Raise(429, QStringLiteral("CAniReports.GatherConceptionServiceHeatData"));
}

void CAniReports::SetConceptionReportMonths(const QString&, std::vector<vb::Date>&, std::shared_ptr<vb::Dictionary>&,
                                            vb::Dictionary&, vb::Date&, vb::Date&, std::shared_ptr<vb::Dictionary>&,
                                            vb::Dictionary&, vb::Date&, vb::Date&, std::vector<vb::Date>&,
                                            const QString&, const QString&)
{
    vb::Raise(429, QStringLiteral("CAniReports.SetConceptionReportMonths"));
}

void CAniReports::CreateConceptionDetailRS(std::shared_ptr<jet::ado::Recordset>&,
                                           std::shared_ptr<jet::ado::Recordset>&,
                                           std::shared_ptr<jet::ado::Recordset>&,
                                           std::shared_ptr<jet::ado::Recordset>&,
                                           std::shared_ptr<jet::ado::Recordset>&,
                                           std::shared_ptr<jet::ado::Recordset>&)
{
    vb::Raise(429, QStringLiteral("CAniReports.CreateConceptionDetailRS"));
}
