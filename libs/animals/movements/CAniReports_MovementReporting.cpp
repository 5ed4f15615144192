// The cattle movements to report to the cattle tracing service: each side of
// a movement onto or off one of the farm's own (or hired) holdings as a row
// of its own, with the state of that side's report.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include <QStringList>

namespace {
namespace movereporting {

// The arrival side: movements onto an own or hired holding.
QString OnSide()
{
    // The arrival's registration state, transaction and row come from the first set of fields; the
    // departure uses the set ending in 2, so a movement between two own holdings carries two
    // separate report states. The origin of a birth or purchase is the invoice's party, otherwise
    // the previous destination. '[!YZ]' matches exactly one character, so an empty subtype is left
    // out along with Y and Z.
    return QStringLiteral(
        "(SELECT ONMOVE.MoveID AS XMoveID, CustomersTo.NAID AS ONNAID, CustomersTo.NAMAFFHold AS ONHoldingNo, "
        "CustomersTo.NARecType AS ONTONARecType, iif(ONMOVE.MoveIDType LIKE '[BP]*', CustomersPurch.NARecType, "
        "CustomersFrom.NARecType) AS ONFROMNARecType, ONMOVE.MoveRegStatus AS ONMoveRegStatus, "
        "ONMOVE.MoveRegTID AS ONMoveRegTID, ONMOVE.MoveRegRow AS ONMoveRegRow, MoveRegTransactions.MRTTID AS ONMRTTID, "
        "MoveRegTransactions.MRTRID AS ONMRTRID "
        "FROM (((((Movements AS ONMOVE LEFT JOIN Customers AS CustomersTo ON ONMOVE.MoveDestination = CustomersTo.NAID) "
        "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = ONMOVE.MovePrevID) "
        "LEFT JOIN Customers AS CustomersFrom ON MoveFrom.MoveDestination = CustomersFrom.NAID) "
        "LEFT JOIN MoveRegTransactions ON ONMOVE.MoveRegTID = MoveRegTransactions.MRTTID) "
        "LEFT JOIN Invoice ON Invoice.InvID = ONMOVE.MoveInvID) "
        "LEFT JOIN Customers AS CustomersPurch ON Invoice.InvSOrDestID = CustomersPurch.NAID "
        "WHERE (ONMOVE.MoveSubType LIKE '[!YZ]') AND (CustomersTo.NARecType LIKE '*[H@^]*')) AS MoveOn");
}

// The departure side: movements off an own or hired holding.
QString OffSide()
{
    // No invoice is needed, as the origin tested is the previous movement's destination. Subtype
    // is not tested, so Y and Z rows, which OnSide leaves out, can appear here; EMailMovementQuery
    // shows Z as 'Death'.
    return QStringLiteral(
        "(SELECT OFFMOVE.MoveID AS XMoveID, CustomersFrom.NAID AS OffNAID, CustomersFrom.NAMAFFHold AS OffHoldingNo, "
        "CustomersFrom.NARecType AS OFFFROMNARecType, CustomersTo.NARecType AS OFFTONARecType, "
        "OFFMOVE.MoveRegStatus2 AS OFFMoveRegStatus, OFFMOVE.MoveRegTID2 AS OFFMoveRegTID, "
        "OFFMOVE.MoveRegRow2 AS OFFMoveRegRow, MoveRegTransactions.MRTTID AS OFFMRTTID, "
        "MoveRegTransactions.MRTRID AS OFFMRTRID "
        "FROM (((Movements AS OFFMOVE LEFT JOIN Customers AS CustomersTo ON OFFMOVE.MoveDestination = CustomersTo.NAID) "
        "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = OFFMOVE.MovePrevID) "
        "LEFT JOIN Customers AS CustomersFrom ON MoveFrom.MoveDestination = CustomersFrom.NAID) "
        "LEFT JOIN MoveRegTransactions ON OFFMOVE.MoveRegTID2 = MoveRegTransactions.MRTTID "
        "WHERE (CustomersFrom.NARecType LIKE '*[H@^]*')) AS MoveOff");
}

// A side's state filter for a CTS_STATUS; empty for none.
QString StateFilter(std::int32_t cts, const QString& side, bool withTransaction)
{
    // The names are written for the MoveOn alias even when side is OFF; EMailMovementQuery swaps
    // the alias afterwards.
    const QString status = QStringLiteral("MoveOn.%1MoveRegStatus").arg(side);
    const QString tid = QStringLiteral("MoveOn.%1MoveRegTID").arg(side);
    const QString mrttid = QStringLiteral("MoveOn.%1MRTTID").arg(side);
    const QString mrtrid = QStringLiteral("MoveOn.%1MRTRID").arg(side);
    QString s;
    // An unfinished report has a status of 0 or less, and its transaction tells how far it got: no
    // transaction id is unsent, a stored transaction with an empty receipt is unconfirmed, one
    // with a receipt is at the receipt stage. CTS_NONE takes any of these. The isnull test looks
    // at the joined MoveRegTransactions row, so an id without a stored transaction does not count
    // as unconfirmed.
    switch (cts) {
    case CTS_NONE: s = status + QStringLiteral(" <= 0"); break;
    case CTS_UNSENT: s = status + QStringLiteral(" <= 0 AND ") + tid + QStringLiteral(" = ''"); break;
    case CTS_UNCONFIRMED:
        s = status + QStringLiteral(" <= 0 AND not isnull(") + mrttid + QStringLiteral(") AND ") + mrtrid +
            QStringLiteral(" = ''");
        break;
    case CTS_RECEIPT:
        s = status + QStringLiteral(" <= 0 AND not isnull(") + mrttid + QStringLiteral(") AND ") + mrtrid +
            QStringLiteral(" <> ''");
        break;
    case CTS_CONFIRMED:
        // A status above 0 is enough unless withTransaction also asks for a stored transaction and
        // its receipt, which leaves out sides confirmed without one.
        s = status + QStringLiteral(" > 0");
        if (withTransaction)
            s += QStringLiteral(" AND not isnull(") + mrttid + QStringLiteral(") AND ") + mrtrid + QStringLiteral(" <> ''");
        break;
    default: return {};
    }
    return s;
}

} // namespace movereporting
} // namespace

QString CAniReports::EMailMovementQuery(const QString& strWhereIn, const vb::Variant& varDtmCleardownIn,
                                        bool blnFirstTimeCleardownIn, bool blnIDOnlyIn, bool blnIncOrderByIn,
                                        std::int32_t ctsStatusIn, const QString& strTxnId, bool blnIgnoreCTSCheckIn,
                                        bool blnIncMoveRegDetailIn, bool blnHasMoveRegTransactionIn,
                                        bool blnONSideOnlyIn, bool blnOFFSideOnlyIn, bool blnBirthMovementCheckIn)
{
    const QString source = QStringLiteral("CAniReports: EMailMovementQuery");
    PublicFunctions& pf = movementsql::Helpers(source);
    const bool receipt = ctsStatusIn != CTS_NONE;
    // The join to Sex serves to double the movement: for a cattle animal the Sex rows 'B' and 'S'
    // yield two copies, the 'B' copy standing for the arrival and the 'S' copy for the departure.
    // The two-sided columns are chosen by this test. The scheme needs one 'B' and one 'S' row for
    // the type; a repeated one would repeat the movement.
    const QString onRow = QStringLiteral("(Sex.Sex = 'B')");

    // 1. The columns.
    QStringList cols;
    // A movement with two reportable sides gives its id twice.
    if (blnIDOnlyIn) {
        cols << QStringLiteral("Movements.MoveID AS MoveId");
    } else {
        cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSEarTag")
             << QStringLiteral("Livestock.LSMgtCode") << QStringLiteral("(Left(Trim(Livestock.LSEID), 15)) AS LSEID15")
             << QStringLiteral("iif(%1, MoveOn.ONNAID, MoveOff.OffNAID) AS HoldingNAID").arg(onRow)
             << QStringLiteral("iif(%1, MoveOn.ONHoldingNo, MoveOff.OffHoldingNo) AS HoldingID").arg(onRow)
             << QStringLiteral("iif(%1, 'On', iif(Movements.MoveSubType = 'Z', 'Death', 'Off')) AS MoveType").arg(onRow)
             << QStringLiteral("DateValue(Movements.MoveDate) AS MoveDate")
             << QStringLiteral("'DoB:' & Format(Livestock.LSDoB, 'ddmmyy') AS Reference");
        // Tells the caller which set of registration fields Status, RegRow and RegTID were read
        // from.
        if (blnIncMoveRegDetailIn) cols << QStringLiteral("((Sex.Sex = 'B')) AS StatusON");
        cols << QStringLiteral("iif(%1, MoveOn.ONMoveRegStatus, MoveOff.OFFMoveRegStatus) AS Status").arg(onRow);
        if (blnIncMoveRegDetailIn)
            cols << QStringLiteral("iif(%1, MoveOn.ONMoveRegRow, MoveOff.OFFMoveRegRow) AS RegRow").arg(onRow)
                 << QStringLiteral("iif(%1, MoveOn.ONMoveRegTID, MoveOff.OFFMoveRegTID) AS RegTID").arg(onRow);
        cols << QStringLiteral("Movements.MoveID AS MoveId");
    }
    if (receipt) cols << QStringLiteral("iif(%1, MoveOn.ONMRTRID, MoveOff.OFFMRTRID) AS ReceiptId").arg(onRow);

    // 2. The sources.
    const QString from = QStringLiteral("((((Movements LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) ") +
                         pf.EarTagSortJoin(QStringLiteral("Livestock"), QStringLiteral("B")) +
                         QStringLiteral(") LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND Sex.Sex LIKE "
                                        "'[BS]')) LEFT JOIN ") +
                         movereporting::OnSide() + QStringLiteral(" ON Movements.MoveID = MoveOn.XMoveID) LEFT JOIN ") +
                         movereporting::OffSide() + QStringLiteral(" ON Movements.MoveID = MoveOff.XMoveID");

    // 3. The conditions.
    QStringList where;
    // The caller's text is joined by AND without brackets, so an OR at its top level must arrive
    // bracketed. The fixed conditions drop a movement whose two sides have the same holding
    // number, and judge the party types by side: N at either end excludes the row, as does '<' in
    // the destination of an arrival or '>' in the origin of a departure.
    if (!strWhereIn.trimmed().isEmpty()) where << strWhereIn;
    where << QStringLiteral("(isnull(Livestock.LSDeleteInd) OR (Trim(Livestock.LSDeleteInd) = ''))")
          << QStringLiteral("Livestock.LSIDType LIKE 'B*'") << QStringLiteral("(Movements.MoveType = 'M')")
          << QStringLiteral("((isnull(MoveOff.XMoveID)) OR (iif(isnull(MoveOn.OnHoldingNo), True, "
                            "MoveOn.OnHoldingNo <> MoveOff.OffHoldingNo)))")
          << QStringLiteral("iif(%1, not (MoveOn.ONFROMNARecType LIKE '*[N]*' OR MoveOn.ONTONARecType LIKE '*[N<]*'), "
                            "not (MoveOff.OFFTONARecType LIKE '*[N]*' OR MoveOff.OFFFROMNARecType LIKE '*[N>]*'))")
                 .arg(onRow);
    // Movements dated on the day of birth and the rest are kept apart, so one call returns one
    // group or the other. DateValue drops the time of day, which would otherwise break the match
    // with LSDoB.
    if (blnBirthMovementCheckIn)
        where << QStringLiteral("(Livestock.LSDoB = DateValue(Movements.MoveDate))")
              << QStringLiteral("Movements.MoveIDType LIKE 'B*'");
    else
        where << QStringLiteral("(Livestock.LSDoB <> DateValue(Movements.MoveDate))");
    // The first clear-down stops short of the given day: with 10 March it takes movements up to 9
    // March, while later ones include the 10th.
    if (movementsql::NonZeroDate(varDtmCleardownIn))
        where << QStringLiteral("(DateValue(Movements.MoveDate) ") +
                     (blnFirstTimeCleardownIn ? QStringLiteral("<") : QStringLiteral("<=")) + QLatin1Char(' ') +
                     movementsql::DateLiteral(varDtmCleardownIn) + QStringLiteral(") ");
    // Removes the half of the doubled row that has no side. A purchase from an outside party
    // matches MoveOn but not MoveOff, so the 'B' copy stays and the 'S' copy goes.
    QString onSide = QStringLiteral("not isnull(MoveOn.XMoveID) AND (Sex.Sex = 'B')");
    QString offSide = QStringLiteral("not isnull(MoveOff.XMoveID) AND (Sex.Sex = 'S')");
    if (!blnIgnoreCTSCheckIn) {
        const QString on = movereporting::StateFilter(ctsStatusIn, QStringLiteral("ON"), blnHasMoveRegTransactionIn);
        QString off = movereporting::StateFilter(ctsStatusIn, QStringLiteral("OFF"), blnHasMoveRegTransactionIn);
        off.replace(QStringLiteral("MoveOn."), QStringLiteral("MoveOff."));
        if (!on.isEmpty()) onSide += QStringLiteral(" AND ") + on;
        if (!off.isEmpty()) offSide += QStringLiteral(" AND ") + off;
    }
    where << QStringLiteral("((") + onSide + QStringLiteral(") OR (") + offSide + QStringLiteral("))");
    // Asks for a status below 0 on at least one side, which is stricter than the 0 or less of
    // StateFilter.
    if (!strTxnId.isEmpty()) {
        const QString id = movementsql::Quoted(strTxnId);
        where << QStringLiteral("( MoveOn.ONMoveRegTID = %1 OR MoveOff.OFFMoveRegTID = %1) ").arg(id)
              << QStringLiteral("( MoveOn.ONMoveRegStatus < 0 OR MoveOff.OFFMoveRegStatus < 0) ");
    }
    // With both flags set the arrival side wins.
    if (blnONSideOnlyIn)
        where << QStringLiteral("(Sex.Sex = 'B')");
    else if (blnOFFSideOnlyIn)
        where << QStringLiteral("(Sex.Sex = 'S')");

    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // 4. The order.
    if (blnIncOrderByIn)
        sql += QStringLiteral(" ORDER BY CLng(DateValue(Movements.MoveDate)), LSET.EarTagSort, Movements.MoveSubType");
    return sql;
}
