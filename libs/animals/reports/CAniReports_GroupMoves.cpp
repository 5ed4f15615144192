// Group entries of animals, the APHIS notifications waiting for
// confirmation, and the flocks' numbers on a date.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/EarTagSortSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

jet::Database& DataSetOf(const QString& source)
{
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    return *g->DBDll;
}

QString PlainName(const QString& name, const QString& source)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch()) vb::Raise(5, source, QStringLiteral("Invalid Query Name: ") + name);
    return name;
}

QString DateLiteral(const QString& text, const QString& source)
{
    const vb::Variant v(text.trimmed());
    if (!vb::IsDate(v)) vb::Raise(13, source, QStringLiteral("Type mismatch"));
    return ulvshared::SqlDate(vb::CDate(v));
}

} // namespace

jet::RecordsetPtr CAniReports::GetGroupMoveRecords(const QString& strDateFrom, const QString& strDateTo,
                                                   std::int32_t lngLSIDNo, const QString& strAniSelectQuery,
                                                   const QString& strGroupEnterprise, std::int32_t lngGroup)
{
    const QString source = QStringLiteral("CAniReports: GetGroupMoveRecords");
    jet::Database& db = DataSetOf(source);
    QString from = QStringLiteral("(GroupMove INNER JOIN Livestock ON GroupMove.GPMLSID = Livestock.LSIDNo) LEFT JOIN "
                                  "StockLocGroup ON GroupMove.GPMGroup = StockLocGroup.SLGNo");
    if (!strAniSelectQuery.trimmed().isEmpty()) {
        const QString q = PlainName(strAniSelectQuery.trimmed(), source);
        from = QStringLiteral("(") + from + QStringLiteral(") INNER JOIN ") + q + QStringLiteral(" ON ") + q +
               QStringLiteral(".XLSIDNo = GroupMove.GPMLSID");
    }
    QStringList where{QStringLiteral("GroupMove.GPMSysDel = False")};
    if (!strDateFrom.trimmed().isEmpty()) where << QStringLiteral("GroupMove.GPMDate >= ") + DateLiteral(strDateFrom, source);
    if (!strDateTo.trimmed().isEmpty())
        where << QStringLiteral("GroupMove.GPMDate < DateAdd('d', 1, ") + DateLiteral(strDateTo, source) + QLatin1Char(')');
    if (lngLSIDNo != 0) where << QStringLiteral("GroupMove.GPMLSID = %1").arg(lngLSIDNo);
    if (!strGroupEnterprise.trimmed().isEmpty())
        where << QStringLiteral("StockLocGroup.SLGType = ") + ulvshared::SqlQuote(strGroupEnterprise.trimmed());
    if (lngGroup != 0) where << QStringLiteral("GroupMove.GPMGroup = %1").arg(lngGroup);
    const QString sql =
        QStringLiteral("SELECT GroupMove.GPMID, GroupMove.GPMLSID, GroupMove.GPMPrimary, GroupMove.GPMGroup, "
                       "Format(GroupMove.GPMDate, 'dd/mm/yy') AS DateIn, CLng(DateValue(GroupMove.GPMDate)) AS DateInSort, "
                       "DateDiff('d', Livestock.LSDOB, GroupMove.GPMDate) AS AgeInDaysAtGroupMove, "
                       "DateDiff('m', Livestock.LSDOB, GroupMove.GPMDate) AS AgeInMonthsAtGroupMove, "
                       "StockLocGroup.SLGDesc FROM ") +
        from + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) +
        QStringLiteral(" ORDER BY GroupMove.GPMGroup, GroupMove.GPMDate, GroupMove.GPMID");
    return db.OpenRecordset(sql, jet::dbOpenSnapshot);
}

QString CAniReports::APHISDataQuery(const QString& strKind, vb::Date, bool, bool blnAcceptDetails, bool blnOrderBy,
                                    const QString& strConfirmationID, const QString&, bool, bool, bool blnIDsOnly,
                                    bool blnEmptyIDSelectsNothing)
{
    const QString source = QStringLiteral("CAniReports: APHISDataQuery");
    if (!blnAcceptDetails)
        vb::Raise(429, source, QStringLiteral("This APHIS notification list is not yet available"));
    const QString kind = strKind.trimmed().toUpper();
    QString from, where, recordID, tid, state;
    if (kind == QLatin1String("B") || kind == QLatin1String("D")) {
        const bool death = kind == QLatin1String("D");
        tid = death ? QStringLiteral("Movements.MoveRegTID2") : QStringLiteral("Movements.MoveRegTID");
        state = death ? QStringLiteral("Movements.MoveRegStatus2") : QStringLiteral("Movements.MoveRegStatus");
        from = QStringLiteral("(Movements INNER JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) INNER JOIN "
                              "MoveRegTransactions ON ") + tid + QStringLiteral(" = MoveRegTransactions.MRTTID");
        where = QStringLiteral("Movements.MoveType = 'M' AND ") +
                (death ? QStringLiteral("Movements.MoveSubType = 'Z'") : QStringLiteral("Movements.MoveIDType LIKE 'B*'"));
        recordID = QStringLiteral("Movements.MoveID");
    } else if (kind == QLatin1String("S")) {
        // Still-births: calvings whose dead calves were notified.
        state = QStringLiteral("Usage.UseAddInfo1");
        from = QStringLiteral("((Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo) INNER JOIN Livestock ON "
                              "Usage.UseLSID = Livestock.LSIDNo) INNER JOIN MoveRegTransactions ON Usage.UseBatchNo = "
                              "MoveRegTransactions.MRTTID");
        where = QStringLiteral("Deadstock.DSFixed = 'B' AND Usage.UseDSLoc > 0");
        recordID = QStringLiteral("Usage.UseID");
    } else {
        vb::Raise(5, source, QStringLiteral("Invalid Notification Type: ") + strKind);
    }
    from = QStringLiteral("(") + from +
           QStringLiteral(") LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND Livestock.LSSex = Sex.Sex)");
    where += QStringLiteral(" AND Livestock.LSIDType LIKE 'B*' AND Nz(Livestock.LSDeleteInd, '') <> 'E' AND Nz(") + state +
             QStringLiteral(", 0) <= 0 AND Trim(Nz(MoveRegTransactions.MRTRID, '')) <> ''");
    if (!strConfirmationID.trimmed().isEmpty())
        where += QStringLiteral(" AND MoveRegTransactions.MRTRID = ") + ulvshared::SqlQuote(strConfirmationID.trimmed());
    else if (blnEmptyIDSelectsNothing)
        where += QStringLiteral(" AND False");
    if (blnIDsOnly) return QStringLiteral("SELECT ") + recordID + QStringLiteral(" AS RecordID FROM ") + from +
                           QStringLiteral(" WHERE ") + where;
    QString sql = QStringLiteral("SELECT Livestock.LSIDNo, Livestock.LSEarTag, ") +
                  ulvshared::EarTagSortKeySql(QStringLiteral("Livestock.LSEarTag")) +
                  QStringLiteral(" AS LSEarTagSort, Livestock.LSMgtCode, Livestock.LSColour AS NIColour, "
                                 "Sex.SexOff AS SexCode, Livestock.LSBreed AS NIBreed, ") +
                  ulvshared::SqlQuote(kind) + QStringLiteral(" AS RecordType, ") + recordID +
                  QStringLiteral(" AS RecordID, MoveRegTransactions.MRTTID AS MoveRegTransactionID, "
                                 "MoveRegTransactions.MRTRID AS MoveRegReceiptID FROM ") +
                  from + QStringLiteral(" WHERE ") + where;
    if (blnOrderBy) sql += QStringLiteral(" ORDER BY MoveRegTransactions.MRTTID, 3");
    return sql;
}

jet::RecordsetPtr CAniReports::SDNumbersAt(vb::Date dtmAt, const QString& strGroupField, const QString& strLSTypes)
{
    const QString source = QStringLiteral("CAniReports: SDNumbersAt");
    jet::Database& db = DataSetOf(source);
    const QString field = strGroupField.trimmed();
    if (field != QLatin1String("LSSex") && field != QLatin1String("LSBreed") && field != QLatin1String("LSIDType"))
        vb::Raise(5, source, QStringLiteral("Invalid Group Field: ") + strGroupField);
    const QString lines = SDMovementDataQuery(QString(), vb::Date(), dtmAt, QString(), QString(), 0, 0, QString(), false,
                                              false, false, QString(), false, strLSTypes);
    // On with a birth, a purchase or an increase; off with a sale, a death or
    // a decrease.
    const QString net = QStringLiteral(
        "IIf(Left(Nz(M.MoveIDType, ''), 1) IN ('B', 'P'), Nz(M.MoveQty, 0), IIf(Left(Nz(M.MoveIDType, ''), 1) IN ('Y', "
        "'Z'), -Nz(M.MoveQty, 0), IIf(M.MoveSubType = '+', Nz(M.MoveQty, 0), IIf(M.MoveSubType = '-', "
        "-Nz(M.MoveQty, 0), 0))))");
    const QString sql = QStringLiteral("SELECT Livestock.%1 AS %1, Sum(%2) AS TotNo FROM (%3) AS M INNER JOIN Livestock "
                                       "ON M.LSIDNo = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'S*' GROUP BY "
                                       "Livestock.%1 ORDER BY Livestock.%1")
                            .arg(field, net, lines);
    return db.OpenRecordset(sql, jet::dbOpenSnapshot);
}
