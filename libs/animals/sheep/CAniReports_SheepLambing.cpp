// The lambing data of individually recorded sheep: a ewe's season number at
// the birth of a lamb.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"

std::int32_t CAniReports::GetSeasonNo(std::int32_t lngLSIDNoIn, std::int32_t lngLambDOB, const QString& strLSTypeIn)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("GetSeasonNo");
    jet::Database& db = sh::SheepDataSet(source);
    if (!ulvanimals::pf) vb::Raise(91, source, QStringLiteral("No data set is open"));
    const std::int32_t item = ulvanimals::pf->GetDSFixedNo(QStringLiteral("B"), strLSTypeIn);
    QString sql = QStringLiteral("SELECT Usage.UseID FROM Usage LEFT JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                 "WHERE Usage.UseLSID = %1")
                      .arg(lngLSIDNoIn);
    if (lngLambDOB > 0)
        sql += QStringLiteral(" AND Usage.UseDate <= ") + ulvshared::SqlDate(vb::Date(static_cast<double>(lngLambDOB)));
    sql += QStringLiteral(" AND Deadstock.DSIDNo = %1").arg(item);
    jet::RecordsetPtr rs = sh::SheepSnapshot(db, sql);
    const long count = rs->EOF_() ? 0 : rs->RecordCount();
    rs->Close();
    return count > 0 ? static_cast<std::int32_t>(count - 1) : 0;
}
