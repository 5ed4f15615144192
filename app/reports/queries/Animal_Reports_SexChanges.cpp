// The query of recorded sex changes.
#include "app/reports/queries/Animal_Reports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

namespace Animal_Reports {

QString SexChangeQuery(const QString& strHolding, const QString& strDateTo, const QString& strDateFrom,
                       bool blnSexChangesOnly, std::int32_t lngLSIDNo)
{
    if (!strHolding.trimmed().isEmpty())
        vb::Raise(429, QStringLiteral("SexChangeQuery"),
                  QStringLiteral("Sex changes by holding are not yet available"));
    const QString factor =
        blnSexChangesOnly
            ? QStringLiteral("1")
            : QStringLiteral("IIf(Left(Movements.MoveIDType, 1) IN ('B', 'R', 'T') OR Movements.MoveIDType = 'PE' OR "
                             "Movements.MoveType = 'Y', 1, IIf(Left(Movements.MoveIDType, 1) IN ('Y', 'Z'), -1, 0))");
    QString sql =
        QStringLiteral("SELECT Movements.MoveDate, Movements.MoveType, Movements.MoveIDType, Movements.MoveSubType AS "
                       "NewSex, Movements.MoveDocNo AS OldSex, Livestock.LSIDNo, Livestock.LSEarTag, "
                       "Livestock.LSMgtCode, Livestock.LSSex, Sex.SexOff, Sex.SexDesc, Livestock.LSDOB, %1 AS Factor, "
                       "StockTypes.STBNoFlag AS NonDiaryFlock FROM ((Movements LEFT JOIN Livestock ON "
                       "Movements.MoveLSID = Livestock.LSIDNo) LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = "
                       "Sex.SexAT AND Livestock.LSSex = Sex.Sex)) LEFT JOIN StockTypes ON Livestock.LSIDType = "
                       "StockTypes.STType WHERE Movements.MoveLSIDType LIKE 'S*' AND StockTypes.STBNoFlag = True")
            .arg(factor);
    sql += blnSexChangesOnly ? QStringLiteral(" AND Movements.MoveType = 'Y'")
                             : QStringLiteral(" AND Movements.MoveType IN ('M', 'Y')");
    if (!strDateTo.trimmed().isEmpty())
        sql += QStringLiteral(" AND Movements.MoveDate <= ") + ulvshared::SqlDate(vb::CDate(vb::Variant(strDateTo)));
    if (!strDateFrom.trimmed().isEmpty())
        sql += QStringLiteral(" AND Movements.MoveDate >= ") + ulvshared::SqlDate(vb::CDate(vb::Variant(strDateFrom)));
    if (lngLSIDNo > 0) sql += QStringLiteral(" AND Livestock.LSIDNo = %1").arg(lngLSIDNo);
    sql += QStringLiteral(" ORDER BY Livestock.LSIDNo, Movements.MoveDate, Movements.MoveType, "
                          "IIf(Movements.MoveType = 'Y', Movements.MoveID, 0), "
                          "IIf(Movements.MoveType = 'Y', '', Movements.MoveSubType)");
    return sql;
}

} // namespace Animal_Reports
