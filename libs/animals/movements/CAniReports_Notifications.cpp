// The notification reports: passport applications, still-births and
// movements notified to the government movement services, each with its
// state, submission date, transaction and receipt.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"

#include <QStringList>

namespace {
namespace notifications {

// A side's status filter on its state and transaction fields.
QString StatusFilter(std::int32_t status, const QString& state, const QString& tid)
{
    // A side is pending when its state is 0 or less but it has a transaction id; Nz makes a Null
    // id count as empty. Without an id such a side belongs to neither group, so a movement not yet
    // put in a transaction stays off the report.
    const QString pending = QStringLiteral("(%1 <= 0 AND Nz(%2, '') <> '')").arg(state, tid);
    const QString notified = QStringLiteral("%1 IN (5, 6, 7, 2, 9)").arg(state);
    // MNS_MANUAL takes 2 and 7, the states that EMailMovementNotificationQuery prints as 'Manual'
    // and 'Post'. An unknown status falls to the notified group, not to an empty filter.
    switch (status) {
    case MNS_NONE_SET: return QStringLiteral("(%1 OR %2)").arg(pending, notified);
    case MNS_PENDING: return pending;
    case MNS_MANUAL: return QStringLiteral("%1 IN (2, 7)").arg(state);
    default: return notified;
    }
}

// One side's sub-query: "ON" the arrival (first registration fields, one
// character subtypes other than Y and Z), "OFF" the departure.
QString Side(bool on, std::int32_t status, const QString& strTransactionID, const QString& strReceiptID)
{
    // The alias and the name prefix keep the two sides apart when both are joined to the same
    // movement. The departure reads the registration fields ending in 2.
    const QString alias = on ? QStringLiteral("ONMOVE") : QStringLiteral("OFFMOVE");
    const QString p = on ? QStringLiteral("ON") : QStringLiteral("OFF");
    const QString state = alias + (on ? QStringLiteral(".MoveRegStatus") : QStringLiteral(".MoveRegStatus2"));
    const QString tid = alias + (on ? QStringLiteral(".MoveRegTID") : QStringLiteral(".MoveRegTID2"));
    const QString row = alias + (on ? QStringLiteral(".MoveRegRow") : QStringLiteral(".MoveRegRow2"));
    const QString holding = on ? QStringLiteral("CustomersTo") : QStringLiteral("CustomersFrom");
    // A day number, used for sorting and for the date range; the text column made from it is empty
    // unless it is above 0.
    const QString day = movementsql::SubmissionDaySql(QStringLiteral("MoveRegTransactions.MRTTID"));
    // These filters sit inside the sub-query, so a side that fails them yields no row and the
    // outer statement sees its XMoveID as Null. One side of a movement can thus be listed without
    // the other. Record types are not tested here, unlike in EMailMovementQuery.
    QStringList where;
    if (on) where << QStringLiteral("ONMOVE.MoveSubType LIKE '[!YZ]'");
    where << StatusFilter(status, state, tid);
    // The transaction id is matched on the movement, the receipt on the joined transaction, so a
    // receipt filter also demands that the transaction is stored.
    if (!strTransactionID.trimmed().isEmpty()) where << tid + QStringLiteral(" = ") + movementsql::Quoted(strTransactionID.trimmed());
    if (!strReceiptID.trimmed().isEmpty())
        where << QStringLiteral("MoveRegTransactions.MRTRID = ") + movementsql::Quoted(strReceiptID.trimmed());
    // The nine values go in with one arg call, which fills them in a single pass, so a percent
    // sign in a caller's id is not taken for a place marker.
    return QStringLiteral(
               "(SELECT %1.MoveID AS XMoveID, %2.NAID AS %3NAID, %2.NAMAFFHold AS %3HoldingNo, %4 AS %3MoveRegStatus, "
               "%5 AS %3MoveRegTID, %6 AS %3MoveRegRow, MoveRegTransactions.MRTTID AS %3MRTTID, "
               "MoveRegTransactions.MRTRID AS %3MRTRID, %7 AS %3SubmissionDateSort, iif(%7 > 0, Format(CDate(%7), 'dd/mm/yy'), '') "
               "AS %3SubmissionDate, %1.MoveDate AS %3MOVEDATE "
               "FROM ((((Movements AS %1 LEFT JOIN Livestock AS SideAnimal ON %1.MoveLSID = SideAnimal.LSIDNo) "
               "LEFT JOIN Customers AS CustomersTo ON %1.MoveDestination = CustomersTo.NAID) "
               "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = %1.MovePrevID) "
               "LEFT JOIN Customers AS CustomersFrom ON MoveFrom.MoveDestination = CustomersFrom.NAID) "
               "LEFT JOIN MoveRegTransactions ON %5 = MoveRegTransactions.MRTTID WHERE %8) AS %9")
        .arg(alias, holding, p, state, tid, row, day, where.join(QStringLiteral(" AND ")),
             on ? QStringLiteral("MoveOn") : QStringLiteral("MoveOff"));
}

} // namespace notifications
} // namespace

QString CAniReports::EMailMovementNotificationQuery(const QString& strWhereIn, const vb::Variant& vntDtmNotificationFrom,
                                                    const vb::Variant& vntDtmNotificationTo, std::int32_t lngStatus,
                                                    const QString& strTransactionID, const QString& strReceiptID,
                                                    const QString& strAniSelectQ)
{
    const QString source = QStringLiteral("CAniReports: EMailMovementNotificationQuery");
    PublicFunctions& pf = movementsql::Helpers(source);
    // As in EMailMovementQuery, the join to Sex gives a 'B' and an 'S' copy of the movement, read
    // as arrival and departure.
    const QString onRow = QStringLiteral("(Sex.Sex = 'B')");
    // The arguments are SQL expressions put in as they stand, so fixed text needs its own quotes,
    // as in 'On'.
    auto side = [&](const char* on, const char* off) {
        return QStringLiteral("iif(%1, %2, %3)").arg(onRow, QLatin1String(on), QLatin1String(off));
    };
    // Pending comes first because it depends on the transaction as well as the state; from there
    // on the number decides, so 6 reads 'CTS' and 7 'Post'.
    auto stateText = [](const QString& p) {
        const QString st = QStringLiteral("MoveOn.") + p + QStringLiteral("MoveRegStatus");
        const QString tt = QStringLiteral("MoveOn.") + p + QStringLiteral("MRTTID");
        return QStringLiteral("iif(%1 <= 0 AND Nz(%2, '') <> '', 'Pending', iif(%1 = 5, 'Emailed', iif(%1 = 6, 'CTS', "
                              "iif(%1 = 9, 'Licence', iif(%1 = 2, 'Manual', iif(%1 = 7, 'Post', 'Notified'))))))")
            .arg(st, tt);
    };
    QString offText = stateText(QStringLiteral("OFF"));
    // stateText writes the MoveOn alias, and the OFF columns exist in MoveOff alone.
    offText.replace(QStringLiteral("MoveOn."), QStringLiteral("MoveOff."));

    QStringList cols;
    // Columns with no value for a movement, such as DoD and AcceptDateTime, are filled with '' or
    // 0 so that their names still exist in the result. Dates shown as dd/mm/yy text have a numeric
    // twin for sorting.
    cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSEarTag")
         << QStringLiteral("LSET.EarTagSort AS LSEarTagSort") << QStringLiteral("Livestock.LSMgtCode")
         << QStringLiteral("MgtCodeSort.MgtCodeSort AS LSMgtCodeSort") << QStringLiteral("'' AS DoD")
         << QStringLiteral("0 AS DoDSort") << QStringLiteral("'' AS MannerOfDisposal") << QStringLiteral("'' AS PlaceOfDisposal")
         << side("MoveOn.OnHoldingNo", "MoveOff.OffHoldingNo") + QStringLiteral(" AS Holding")
         << side("'On'", "'Off'") + QStringLiteral(" AS Moved")
         << QStringLiteral("Format(Movements.MoveDate, 'dd/mm/yy') AS MoveDate")
         << QStringLiteral("CLng(Int(Movements.MoveDate)) AS MoveDateSort")
         << QStringLiteral("iif(%1, %2, %3) AS Status").arg(onRow, stateText(QStringLiteral("ON")), offText)
         << side("MoveOn.ONSubmissionDate", "MoveOff.OFFSubmissionDate") + QStringLiteral(" AS SubmissionDate")
         << side("MoveOn.ONSubmissionDateSort", "MoveOff.OFFSubmissionDateSort") + QStringLiteral(" AS SubmissionDateSort")
         << side("MoveOn.ONMRTTID", "MoveOff.OFFMRTTID") + QStringLiteral(" AS TransactionID")
         << side("MoveOn.ONMRTRID", "MoveOff.OFFMRTRID") + QStringLiteral(" AS ReceiptID")
         << QStringLiteral("'' AS AcceptDateTime") << QStringLiteral("0 AS AcceptDateTimeSort");

    const bool selection = !strAniSelectQ.trimmed().isEmpty();
    // The selection leads the join, so an animal without movements still gives a row of Nulls,
    // which a condition below removes.
    QString from = selection ? movementsql::SelectionSource(strAniSelectQ, source) +
                                   QStringLiteral(" AS TQ LEFT JOIN Movements ON TQ.XLSIDNo = Movements.MoveLSID")
                             : QStringLiteral("Movements");
    bool first = !selection;
    // Brackets the text so far before adding to it, as the engine needs for nested joins, so a
    // join may refer to tables added earlier but not later.
    auto join = [&](const QString& what) {
        from = first ? from + QLatin1Char(' ') + what : QLatin1Char('(') + from + QStringLiteral(") ") + what;
        first = false;
    };
    join(QStringLiteral("LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo"));
    join(pf.EarTagSortJoin(QStringLiteral("Livestock"), QStringLiteral("B")));
    join(QStringLiteral("LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND Sex.Sex LIKE '[BS]')"));
    join(QStringLiteral("LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo"));
    join(QStringLiteral("LEFT JOIN ") + notifications::Side(true, lngStatus, strTransactionID, strReceiptID) +
         QStringLiteral(" ON Movements.MoveID = MoveOn.XMoveID"));
    join(QStringLiteral("LEFT JOIN ") + notifications::Side(false, lngStatus, strTransactionID, strReceiptID) +
         QStringLiteral(" ON Movements.MoveID = MoveOff.XMoveID"));

    QStringList where;
    // A movement with the same holding number on both sides is dropped, as is one dated on the day
    // of birth. The last condition of the group keeps a copy only when its own side came through
    // the filters of Side.
    if (!strWhereIn.trimmed().isEmpty()) where << strWhereIn;
    where << QStringLiteral("(isnull(Livestock.LSDeleteInd) OR Trim(Livestock.LSDeleteInd) = '')")
          << QStringLiteral("Livestock.LSIDType LIKE 'B*'") << QStringLiteral("(Movements.MoveType = 'M')")
          << QStringLiteral("(isnull(MoveOff.XMoveID) OR isnull(MoveOn.OnHoldingNo) OR "
                            "MoveOn.OnHoldingNo <> MoveOff.OffHoldingNo)")
          << QStringLiteral("(Livestock.LSDoB <> DateValue(Movements.MoveDate))")
          << QStringLiteral("((%1 AND not isnull(MoveOn.XMoveID)) OR ((Sex.Sex = 'S') AND not isnull(MoveOff.XMoveID)))")
                 .arg(onRow);
    if (selection) where << QStringLiteral("Not isnull(Movements.MoveID)");
    // A submitted side is dated by its submission, another by the movement.
    const QString rowDay = QStringLiteral(
        "iif(%1, iif(MoveOn.ONSubmissionDateSort > 0, MoveOn.ONSubmissionDateSort, CLng(Int(Movements.MoveDate))), "
        "iif(MoveOff.OFFSubmissionDateSort > 0, MoveOff.OFFSubmissionDateSort, CLng(Int(Movements.MoveDate))))")
                               .arg(onRow);
    // Cuts the time of day, so 45000.75 becomes 45000 and both ends of the range take in their
    // whole day.
    auto dayOf = [](const vb::Variant& v) { return QString::number(static_cast<long>(vb::Int(vb::CDate(v).serial))); };
    if (movementsql::NonZeroDate(vntDtmNotificationFrom)) where << rowDay + QStringLiteral(" >= ") + dayOf(vntDtmNotificationFrom);
    if (movementsql::NonZeroDate(vntDtmNotificationTo)) where << rowDay + QStringLiteral(" <= ") + dayOf(vntDtmNotificationTo);

    // Submitted rows follow their submission day and transaction, and get 0 in place of the
    // movement day so that ear tags decide inside a transaction; rows without a submission day are
    // put in order of movement day.
    const QString subDay = side("MoveOn.ONSubmissionDateSort", "MoveOff.OFFSubmissionDateSort");
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
           QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + subDay +
           QStringLiteral(", ") + side("MoveOn.ONMRTTID", "MoveOff.OFFMRTTID") +
           QStringLiteral(", iif(%1 > 0, 0, CLng(Int(Movements.MoveDate))), LSET.EarTagSort, Movements.MoveSubType").arg(subDay);
}

void CAniReports::GetNotificationReportData(std::shared_ptr<jet::ado::Recordset>& rsDataOut, const QString& strReport,
                                            const vb::Variant& vntDateFrom, const vb::Variant& vntDateTo,
                                            std::int32_t lngStatus, const QString& strTransactionID,
                                            const QString& strReceiptID, const QString& strAniSelectQ)
{
    const QString source = QStringLiteral("CAniReports: GetNotificationReportData");
    Declarations& g = movementsql::Globals(source);
    const bool ni = g.g_strHomeCountry == QLatin1String("I");
    // APHISDataQuery takes the receipt before the transaction, EMailMovementNotificationQuery the
    // other way round. Both are strings, so a swap would compile and filter on the wrong field.
    auto aphis = [&](const char* type) {
        return APHISDataQuery(QString::fromLatin1(type), vb::Variant(0), false, false, true, strReceiptID,
                              strTransactionID, false, false, false, false, false, false, false, QString(), true,
                              vntDateFrom, vntDateTo, lngStatus, strAniSelectQ);
    };
    // strReport must be PPN, SBN or MMN, as no other code fills sql. SBN uses the APHIS query in
    // any country; the other two do so when the home country is "I".
    QString sql;
    if (strReport == QLatin1String("PPN"))
        sql = ni ? aphis("B")
                 : PassportQuery(QString(), vb::Variant(0), false, false, true, CTS_NONE, QString(), false, false, false,
                                 true, vntDateFrom, vntDateTo, lngStatus, strTransactionID, strReceiptID, strAniSelectQ);
    else if (strReport == QLatin1String("SBN"))
        sql = aphis("S");
    else if (strReport == QLatin1String("MMN"))
        sql = ni ? aphis("D")
                 : EMailMovementNotificationQuery(QString(), vntDateFrom, vntDateTo, lngStatus, strTransactionID,
                                                  strReceiptID, strAniSelectQ);
    DAO_ADO_Functions& dao = movementsql::DaoAdo(source);
    dao.OpenReportADORecordset(rsDataOut, dao.SetSQLForADOQuery(sql));
}
