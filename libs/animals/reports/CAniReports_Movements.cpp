// The movement lines of the stock recorded in batches (flocks); the
// movements of individual animals are in libs/animals/movements.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// "Livestock.LSIDType LIKE 'B*' OR ..." for a comma-separated type list; empty for none.
QString TypesCondition(const QString& field, const QString& strLSTypes)
{
    QStringList parts;
    for (const QString& t : strLSTypes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString type = t.trimmed();
        if (!type.isEmpty())
            parts << field + QStringLiteral(" LIKE ") + ulvshared::SqlQuote(ulvshared::SqlEscape(type) + QStringLiteral("*"));
    }
    return parts.isEmpty() ? QString() : QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString JoinAnd(const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty()) kept << p;
    return kept.join(QStringLiteral(" AND "));
}

} // namespace

QString CAniReports::SDMovementDataQuery(const QString& strTempQuery, vb::Date dtmFrom, vb::Date dtmTo, const QString& strDirection,
                                         const QString&, std::int32_t lngSource, std::int32_t lngDestination,
                                         const QString& strDocNo, bool, bool blnIncludeOrder, bool,
                                         const QString&, bool blnExcludeAgeing, const QString& strLSTypes)
{
    // The movements of the animals of a saved query (the live animal lists).
    if (!strTempQuery.isEmpty()) return SDMovementDataForAnimals(strTempQuery, dtmFrom, dtmTo, strDirection);
    const QString d = strDirection.trimmed().toUpper();
    QString direction;
    // A batch comes on with a purchase line or an increase, goes off with a
    // sale, a death or a decrease; ageing pairs are increases and decreases
    // without an invoice line.
    if (d == QLatin1String("ON"))
        direction = blnExcludeAgeing ? QStringLiteral("(Movements.MoveSubType NOT IN ('Y', 'Z', '-', '+') AND Nz(Movements.MoveInvID, 0) > 0)")
                                     : QStringLiteral("(Movements.MoveSubType = '+' OR (Movements.MoveSubType NOT IN ('Y', 'Z', '-') AND Nz(Movements.MoveInvID, 0) > 0))");
    else if (d == QLatin1String("OFF"))
        direction = blnExcludeAgeing ? QStringLiteral("Movements.MoveSubType IN ('Y', 'Z')")
                                     : QStringLiteral("Movements.MoveSubType IN ('Y', 'Z', '-')");
    const QString where = JoinAnd(
        {QStringLiteral("Movements.MoveType = 'M'"), QStringLiteral("Livestock.LSIDType NOT LIKE 'B*'"),
         QStringLiteral("Nz(StockTypes.STBNoFlag, False) = False"),
         dtmFrom > vb::Date() ? QStringLiteral("Movements.MoveDate >= ") + ulvshared::SqlDate(dtmFrom) : QString(),
         dtmTo > vb::Date() ? QStringLiteral("Movements.MoveDate < ") + ulvshared::SqlDate(vb::DateOnly(dtmTo) + 1.0) : QString(),
         direction,
         lngSource > 0 ? QStringLiteral("Movements.MoveSource = %1").arg(lngSource) : QString(),
         lngDestination > 0 ? QStringLiteral("Movements.MoveDestination = %1").arg(lngDestination) : QString(),
         strDocNo.isEmpty() ? QString() : QStringLiteral("Movements.MoveDocNo = ") + ulvshared::SqlQuote(strDocNo),
         TypesCondition(QStringLiteral("Livestock.LSIDType"), strLSTypes)});
    return QStringLiteral(
               "SELECT Movements.MoveID, Movements.MoveDate AS MovementDate, Int(Movements.MoveDate) AS MovementDateSort, "
               "Livestock.LSIDType, Livestock.LSIDNo, Movements.MoveSubType, Movements.MoveQty, Movements.MoveIDType "
               "FROM (Movements INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
               "LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType WHERE ")
           + where + (blnIncludeOrder ? QStringLiteral(" ORDER BY Movements.MoveDate, Movements.MoveID") : QString());
}
