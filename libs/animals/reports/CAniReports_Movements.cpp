// Movement, passport and movement-service queries of the animal library.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// The condition on a registration set's state for a cattle-tracing state.
QString RegStateCondition(const QString& status, const QString& tid, std::int32_t lngCTSState)
{
    switch (lngCTSState) {
    case CTS_CONFIRMED:
        return status + QStringLiteral(" >= 1");
    case CTS_RECEIPT:
    case CTS_UNCONFIRMED:
        return QStringLiteral("(") + status + QStringLiteral(" < 1 AND Nz(") + tid + QStringLiteral(", '') <> '')");
    case CTS_UNSENT:
        return QStringLiteral("(") + status + QStringLiteral(" = 0 AND Nz(") + tid + QStringLiteral(", '') = '')");
    default:
        return {};
    }
}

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

// Leaves out the reporting kinds whose first letter is listed.
QString ExcludeCondition(const QString& strExcludeIDTypes)
{
    QStringList parts;
    for (const QChar c : strExcludeIDTypes)
        if (c.isLetter())
            parts << QStringLiteral("Nz(Movements.MoveIDType, '') NOT LIKE ") + ulvshared::SqlQuote(QString(c).toUpper() + QStringLiteral("*"));
    return parts.join(QStringLiteral(" AND "));
}

QString DirectionCondition(const QString& strDirection)
{
    const QString d = strDirection.trimmed().toUpper();
    if (d == QLatin1String("ON"))
        return QStringLiteral("(Nz(Movements.MoveIDType, '') LIKE 'P*' OR Nz(Movements.MoveIDType, '') LIKE 'B*' "
                              "OR Movements.MoveIDType = 'A' OR Movements.MoveIDType = 'RE')");
    if (d == QLatin1String("OFF"))
        return QStringLiteral("(Nz(Movements.MoveIDType, '') LIKE 'Y*' OR Nz(Movements.MoveIDType, '') LIKE 'Z*' "
                              "OR Movements.MoveIDType = 'TE')");
    return {};
}

QString JoinAnd(const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty()) kept << p;
    return kept.join(QStringLiteral(" AND "));
}

} // namespace

QString CAniReports::EMailMovementQuery(const QString& strCriteria, vb::Date, bool, bool blnIDsOnly, bool blnOrderBy,
                                        std::int32_t lngCTSState, QString*, bool, bool, bool blnHasRegTransaction,
                                        bool blnArrivalSideOnly, bool blnDepartureSideOnly, bool blnBirthCheck)
{
    const QString first = RegStateCondition(QStringLiteral("Movements.MoveRegStatus"), QStringLiteral("Movements.MoveRegTID"), lngCTSState);
    const QString second = RegStateCondition(QStringLiteral("Movements.MoveRegStatus2"), QStringLiteral("Movements.MoveRegTID2"), lngCTSState);
    QString state;
    if (!first.isEmpty()) {
        if (blnArrivalSideOnly)
            state = first;
        else if (blnDepartureSideOnly)
            state = second;
        else
            state = QStringLiteral("(") + first + QStringLiteral(" OR ") + second + QStringLiteral(")");
    }
    QString regTrans;
    if (blnHasRegTransaction) {
        regTrans = blnDepartureSideOnly ? QStringLiteral("Nz(Movements.MoveRegTID2, '') <> ''")
                   : blnArrivalSideOnly ? QStringLiteral("Nz(Movements.MoveRegTID, '') <> ''")
                                        : QStringLiteral("(Nz(Movements.MoveRegTID, '') <> '' OR Nz(Movements.MoveRegTID2, '') <> '')");
    }
    const QString where = JoinAnd({QStringLiteral("Movements.MoveType = 'M'"), QStringLiteral("Movements.MoveLSIDType LIKE 'B*'"),
                                   blnBirthCheck ? QStringLiteral("Nz(Movements.MoveIDType, '') NOT LIKE 'B*'") : QString(),
                                   strCriteria.trimmed().isEmpty() ? QString() : QStringLiteral("(") + strCriteria + QStringLiteral(")"),
                                   state, regTrans});
    const QString cols = blnIDsOnly ? QStringLiteral("Movements.MoveID")
                                    : QStringLiteral("Movements.*, Livestock.LSEarTag, Livestock.LSDOB, Livestock.LSSex");
    return QStringLiteral("SELECT ") + cols
           + QStringLiteral(" FROM Movements INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo WHERE ") + where
           + (blnOrderBy ? QStringLiteral(" ORDER BY Movements.MoveDate, Movements.MoveID") : QString());
}

QString CAniReports::PassportQuery(const QString& strCriteria, vb::Date, bool, bool blnIDsOnly, bool blnOrderBy,
                                   std::int32_t lngCTSState)
{
    const QString where = JoinAnd({QStringLiteral("Movements.MoveType = 'M'"), QStringLiteral("Nz(Movements.MoveIDType, '') LIKE 'B*'"),
                                   QStringLiteral("Livestock.LSIDType LIKE 'B*'"),
                                   strCriteria.trimmed().isEmpty() ? QString() : QStringLiteral("(") + strCriteria + QStringLiteral(")"),
                                   RegStateCondition(QStringLiteral("Movements.MoveRegStatus"), QStringLiteral("Movements.MoveRegTID"), lngCTSState)});
    const QString cols = blnIDsOnly ? QStringLiteral("Livestock.LSIDNo")
                                    : QStringLiteral("Livestock.LSIDNo, Livestock.LSDOB, Livestock.LSEarTag, Movements.MoveID");
    return QStringLiteral("SELECT ") + cols
           + QStringLiteral(" FROM Livestock INNER JOIN Movements ON Livestock.LSIDNo = Movements.MoveLSID WHERE ") + where
           + (blnOrderBy ? QStringLiteral(" ORDER BY Livestock.LSDOB, Livestock.LSIDNo") : QString());
}

bool CAniReports::xTMSEligibleByDate(vb::Date dtmDOB, vb::Date dtmOff, vb::Date dtmLocalStart, vb::Date dtmCurrent,
                                     QString& strStatus)
{
    strStatus.clear();
    const QString m = QStringLiteral("m");
    if (!(dtmOff > vb::DateAdd(m, 8, dtmDOB))) return false;
    if (!(dtmOff > vb::DateAdd(m, 2, dtmLocalStart))) return false;
    if (dtmCurrent > vb::DateAdd(m, 6, dtmOff)) return false;
    strStatus = dtmOff <= vb::DateAdd(m, 30, dtmDOB) ? QStringLiteral("U") : QStringLiteral("O");
    return true;
}

void CAniReports::MovementQuery8(jet::RecordsetPtr& rsOut, bool, bool, std::int32_t lngLSIDNo, const QString&,
                                 vb::Date dtmFrom, vb::Date dtmTo, const QString& strDirection, const QString& strIDType,
                                 std::int32_t lngSource, std::int32_t lngDestination, const QString& strDocNo,
                                 const QString& strExcludeIDTypes, const QString& strLSTypes)
{
    const QString where = JoinAnd(
        {QStringLiteral("Movements.MoveType = 'M'"),
         QStringLiteral("(Livestock.LSIDType LIKE 'B*' OR StockTypes.STBNoFlag = True)"),
         lngLSIDNo > 0 ? QStringLiteral("Livestock.LSIDNo = %1").arg(lngLSIDNo) : QString(),
         dtmFrom > vb::Date() ? QStringLiteral("Movements.MoveDate >= ") + ulvshared::SqlDate(dtmFrom) : QString(),
         dtmTo > vb::Date() ? QStringLiteral("Movements.MoveDate < ") + ulvshared::SqlDate(vb::DateOnly(dtmTo) + 1.0) : QString(),
         DirectionCondition(strDirection),
         strIDType.isEmpty() ? QString() : QStringLiteral("Movements.MoveIDType LIKE ") + ulvshared::SqlQuote(ulvshared::SqlEscape(strIDType) + QStringLiteral("*")),
         lngSource > 0 ? QStringLiteral("Movements.MoveSource = %1").arg(lngSource) : QString(),
         lngDestination > 0 ? QStringLiteral("Movements.MoveDestination = %1").arg(lngDestination) : QString(),
         strDocNo.isEmpty() ? QString() : QStringLiteral("Movements.MoveDocNo = ") + ulvshared::SqlQuote(strDocNo),
         ExcludeCondition(strExcludeIDTypes), TypesCondition(QStringLiteral("Livestock.LSIDType"), strLSTypes)});
    const QString sql = QStringLiteral(
        "SELECT Movements.MoveID, Movements.MoveDate AS MovementDate, Int(Movements.MoveDate) AS MovementDateSort, "
        "Livestock.LSIDType, Livestock.LSIDNo, Livestock.LSEarTag, Movements.MoveIDType, Movements.MoveSubType, "
        "Movements.MoveDestination FROM (Movements INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
        "LEFT JOIN StockTypes ON Livestock.LSIDType = StockTypes.STType WHERE ") + where
        + QStringLiteral(" ORDER BY Movements.MoveDate, Movements.MoveID");
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll)
        vb::Raise(91, QStringLiteral("CAniReports: MovementQuery8"), QStringLiteral("No data set is open"));
    rsOut = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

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
