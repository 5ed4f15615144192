#include "libs/animals/reports/CReports.h"

#include "platform/vb/Error.h"

void CReports::FormatCuSum(std::shared_ptr<jet::ado::Recordset>&, bool, const vb::Variant&, const vb::Variant&,
                           const QString&, bool)
{
    vb::Raise(429, QStringLiteral("CReports.FormatCuSum"));
}
