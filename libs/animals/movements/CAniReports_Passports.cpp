// The births of cattle for passport applications to the cattle tracing
// service: still to apply for, sent and awaiting the passport, or (the
// notification form) the applications made within a window with their state.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include <QStringList>

namespace {
namespace passports {

// Builds one SELECT statement in Jet SQL and returns it as text; nothing is run here. Small
// helpers supply conditions over an animal's Usage rows, and PassportQuery drops them into its
// column list and its WHERE list. The text grows in stages, columns, joined tables, conditions and
// order, and these depend on one another: a column or condition may name an alias only if its join
// was added under the same switch. One flag picks the notification form, and the switches of the
// application form then have no effect.
const QString kClaimEvent = QStringLiteral(
    "(SELECT UsageBSPSTemp.UseID FROM Usage AS UsageBSPSTemp WHERE UsageBSPSTemp.UseLSID = Livestock.LSIDNo "
    "AND UsageBSPSTemp.UseType = 'S'");

// EXISTS over the animal's premium-claim events, of subtype "C" or any.
QString ClaimEvents(bool cpp12Only)
{
    // kClaimEvent opens a bracket and leaves it open, so both endings here have to close it, and
    // any further condition must go in before that bracket. The subquery names Livestock.LSIDNo of
    // the outer query, so it works only where Livestock is a source under its own name.
    return QStringLiteral("EXISTS ") + kClaimEvent +
           (cpp12Only ? QStringLiteral(" AND UsageBSPSTemp.UseSubType = 'C')") : QStringLiteral(")"));
}

QString HasPassportEvent()
{
    // An event with a Null subtype gives Null for this comparison and is not counted here,
    // although ClaimEvents(false) does count it.
    return QStringLiteral("EXISTS ") + kClaimEvent + QStringLiteral(" AND UsageBSPSTemp.UseSubType <> 'C')");
}

// The submission date in a transaction id: characters 7-8, 5-6 and 3-4 of
// its date prefix (yyyymmdd).
const QString kSubmissionText = QStringLiteral(
    "iif(Len(Nz(MoveRegTransactions.MRTTID, '')) >= 8, Mid(MoveRegTransactions.MRTTID, 7, 2) & '/' & "
    "Mid(MoveRegTransactions.MRTTID, 5, 2) & '/' & Mid(MoveRegTransactions.MRTTID, 3, 2), '')");

} // namespace passports
} // namespace

// blnForNotificationsReport is tested first and outranks blnIDOnlyIn. strWhereIn and strAniSelectQ
// are SQL text pasted in as they come, while the transaction and receipt ids go through Quoted. An
// empty id or a zero date leaves its condition out.
QString CAniReports::PassportQuery(const QString& strWhereIn, const vb::Variant& varDtmCleardownIn,
                                   bool blnFirstTimeCleardownIn, bool blnIDOnlyIn, bool blnIncOrderByIn,
                                   std::int32_t ctsStatusIn, const QString& strTxnId, bool blnIncCPP12In,
                                   bool blnCPP12OnlyIn, bool blnMarkCPP12In, bool blnForNotificationsReport,
                                   const vb::Variant& vntDtmNotificationFrom, const vb::Variant& vntDtmNotificationTo,
                                   std::int32_t lngStatus, const QString& strTransactionID,
                                   const QString& strReceiptID, const QString& strAniSelectQ)
{
    const QString source = QStringLiteral("CAniReports: PassportQuery");
    Declarations& g = movementsql::Globals(source);
    PublicFunctions& pf = movementsql::Helpers(source);
    const bool notification = blnForNotificationsReport;
    // The notification form filters by lngStatus instead, so ctsStatusIn is dropped for it.
    const std::int32_t cts = notification ? std::int32_t(CTS_NONE) : ctsStatusIn;
    const QString breed = QStringLiteral("Breed.") + pf.BreedShortCodeField();
    // Days left until the 27th day after birth, negative once that has passed. Born on 1 March, an
    // animal reaches it on 28 March, so on 10 March the column shows 18.
    const QString days = QStringLiteral("DateDiff('d', ") + movementsql::DateLiteral(vb::Variant(g.g_dtmToday)) +
                         QStringLiteral(", DateAdd('d', 27, Livestock.LSDOB)) AS Days");

    // 1. The columns.
    QStringList cols;
    if (notification) {
        // In the Status column the first matching iif wins. It tests the transaction id of the
        // joined row, while the WHERE list tests the id on the movement: a movement with status 0
        // whose id has no MoveRegTransactions row is selected as pending but shown as 'CPP12' or
        // 'Applied'. Dates are shown as text, so each has a numeric twin to sort by.
        cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSEarTag")
             << QStringLiteral("LSET.EarTagSort AS LSEarTagSort") << QStringLiteral("Livestock.LSMgtCode")
             << QStringLiteral("MgtCodeSort.MgtCodeSort AS LSMgtCodeSort")
             << QStringLiteral("Format(Livestock.LSDOB, 'dd/mm/yy') AS DoB") << QStringLiteral("CLng(Livestock.LSDOB) AS DoBSort")
             << days << QStringLiteral("iif(Livestock.LSSex = 'B', Livestock.LSSex, Sex.SexReal) AS SexCode")
             << breed + QStringLiteral(" AS BreedOfficial") << QStringLiteral("'' AS Colour")
             << QStringLiteral("BirthCustomer.NAMAFFHold AS Holding")
             << QStringLiteral("iif(UsageMove.MoveRegStatus <= 0 AND Nz(MoveRegTransactions.MRTTID, '') <> '', 'Pending', "
                               "iif(UsageMove.MoveRegStatus = 3, 'CPP12', iif(UsageMove.MoveRegStatus = 5, 'Emailed', "
                               "iif(UsageMove.MoveRegStatus = 2, 'Manual', iif(UsageMove.MoveRegStatus = 6, 'CTS', "
                               "iif(%1, 'CPP12', 'Applied')))))) AS Status")
                    .arg(passports::ClaimEvents(true))
             << QStringLiteral("MoveRegTransactions.MRTTID AS TransactionID")
             << QStringLiteral("MoveRegTransactions.MRTRID AS ReceiptID")
             << QStringLiteral("iif(%1, 'Yes', 'No') AS PassportReceived").arg(passports::HasPassportEvent())
             << QStringLiteral("iif(%1, 1, 0) AS PassportReceivedSort").arg(passports::HasPassportEvent())
             << passports::kSubmissionText + QStringLiteral(" AS SubmissionDate")
             << movementsql::SubmissionDaySql(QStringLiteral("MoveRegTransactions.MRTTID")) +
                    QStringLiteral(" AS SubmissionDateSort")
             << QStringLiteral("'' AS AcceptDateTime") << QStringLiteral("0 AS AcceptDateTimeSort");
    } else if (blnIDOnlyIn) {
        // Only the column list shrinks; the joins, conditions and order stay, so the ids are those
        // of the births the full list would show.
        cols << QStringLiteral("UsageMove.MoveID AS MoveId");
    } else {
        // The genetic dam is shown only where its id differs from that of the dam; otherwise the
        // tag is blank and the id 0.
        cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSEarTag")
             << QStringLiteral("Livestock.LSMgtCode") << QStringLiteral("Livestock.LSDoB") << days
             << QStringLiteral("Sex.SexReal") << breed << QStringLiteral("LivestockDam.LSEarTag AS DamEarTag")
             << QStringLiteral("Customers.NAID AS PNAID") << QStringLiteral("Customers.NAMAFFHold AS PLoc")
             << QStringLiteral("iif(Livestock.LSGenDamID <> Livestock.LSDamID, LivestockGenDam.LSEarTag, '') AS GenDamEarTag")
             << QStringLiteral("iif(Livestock.LSGenDamID <> Livestock.LSDamID, Livestock.LSGenDamID, 0) AS LSGenDamID")
             << QStringLiteral("LivestockSire.LSEarTag AS SireEarTag")
             << QStringLiteral("CustomersHome.XNAMaffHold AS HomeMAFFHold") << QStringLiteral("Livestock.LSEID")
             << QStringLiteral("BirthCustomer.NAID AS BNAID") << QStringLiteral("BirthCustomer.NAMAFFHold AS BLoc")
             << QStringLiteral("UsageMove.MoveRegRow AS RowNo") << QStringLiteral("UsageMove.MoveRegTID AS TxnId")
             << QStringLiteral("UsageMove.MoveRegStatus AS Status");
        // The test must match the one for the MoveRegTransactions join below. With CTS_NONE that
        // table is not joined and naming it would break the query.
        if (cts != CTS_NONE) cols << QStringLiteral("MoveRegTransactions.MRTRID AS ReceiptId");
        if (blnMarkCPP12In)
            cols << QStringLiteral("iif(%1, 'C', 'P') AS CPP12Marker").arg(passports::ClaimEvents(true));
        cols << QStringLiteral("UsageMove.MoveID AS MoveId");
    }

    // 2. The sources.
    QString from = strAniSelectQ.trimmed().isEmpty()
                       ? QStringLiteral("Livestock")
                       : movementsql::SelectionSource(strAniSelectQ, source) +
                             QStringLiteral(" AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo");
    // Jet wants each earlier join in brackets before the next is added. A bare Livestock takes its
    // first join without them, giving "Livestock LEFT JOIN a" and then "(Livestock LEFT JOIN a)
    // LEFT JOIN b". A selection already holds one join to TQ, so its brackets start at once. The
    // selection has to offer a column XLSIDNo.
    bool first = strAniSelectQ.trimmed().isEmpty();
    auto join = [&](const QString& what) {
        from = first ? from + QLatin1Char(' ') + what : QLatin1Char('(') + from + QStringLiteral(") ") + what;
        first = false;
    };
    join(QStringLiteral("LEFT JOIN Livestock AS LivestockDam ON Livestock.LSDamID = LivestockDam.LSIDNo"));
    // The breed code alone is not enough: the first letter of the animal's LSIDType must also
    // match the breed's live type.
    join(QStringLiteral("LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType, 1) = "
                        "Breed.BrdLiveType)"));
    join(QStringLiteral("LEFT JOIN Livestock AS LivestockGenDam ON Livestock.LSGenDamID = LivestockGenDam.LSIDNo"));
    join(QStringLiteral("LEFT JOIN Livestock AS LivestockSire ON Livestock.LSSireID = LivestockSire.LSIDNo"));
    // SexAT is the start of a pattern: a row fits when the animal's LSIDType begins with it and
    // the sex letter agrees.
    join(QStringLiteral("LEFT JOIN Sex ON (Livestock.LSIDType LIKE Sex.SexAT & '*' AND Livestock.LSSex = Sex.Sex)"));
    // The right-hand comparison is true for any animal with an id, so the term comes down to
    // MovePrevID = 0 while naming both tables. The WHERE list later asks for UsageMove.MoveType =
    // 'M', which drops animals that found no such movement.
    join(QStringLiteral("LEFT JOIN Movements AS UsageMove ON (UsageMove.MoveLSID = Livestock.LSIDNo AND "
                        "(UsageMove.MovePrevID = 0) = (Livestock.LSIDNo = Livestock.LSIDNo))"));
    join(QStringLiteral("LEFT JOIN Customers ON Customers.NAID = UsageMove.MoveDestination"));
    join(QStringLiteral("LEFT JOIN Invoice AS PurchInvoice ON PurchInvoice.InvId = UsageMove.MoveInvID"));
    // The birth holding is reached through the movement's invoice, so the PurchInvoice join has to
    // come first.
    join(QStringLiteral("LEFT JOIN Customers AS BirthCustomer ON BirthCustomer.NAID = PurchInvoice.InvSorDestID"));
    // MoveRegTransactions is joined here or in the notification block, never in both, since a
    // second join under the same name would be ambiguous.
    if (!notification && cts != CTS_NONE)
        join(QStringLiteral("LEFT JOIN MoveRegTransactions ON UsageMove.MoveRegTID = MoveRegTransactions.MRTTID"));
    // The LSET alias that both ORDER BY clauses use comes from this join, so it is added for each
    // form.
    join(pf.EarTagSortJoin());
    if (notification) {
        join(QStringLiteral("LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo"));
        join(QStringLiteral("LEFT JOIN MoveRegTransactions ON UsageMove.MoveRegTID = MoveRegTransactions.MRTTID"));
    }
    // No key links this subquery: each of its rows matches each movement that has a destination.
    // With two marked customers, every birth would be listed twice.
    join(QStringLiteral("LEFT JOIN (SELECT CustHome.NARecType AS XNARecType, CustHome.NAMaffHold AS XNAMaffHold FROM "
                        "Customers AS CustHome WHERE CustHome.NARecType LIKE '*[^]*') AS CustomersHome ON "
                        "((UsageMove.MoveDestination = UsageMove.MoveDestination) = (CustomersHome.XNARecType LIKE "
                        "'*[^]*'))"));
    // Finds movements whose MoveIDType starts with Y or Z, using the same always-true comparison
    // as above. The application form keeps an animal only if none was found.
    join(QStringLiteral("LEFT JOIN Movements AS MoveOff ON (MoveOff.MoveLSID = Livestock.LSIDNo AND "
                        "(MoveOff.MoveType = 'M' AND MoveOff.MoveIDType LIKE '[YZ]*') = "
                        "(Livestock.LSIDNo = Livestock.LSIDNo))"));

    // 3. The base conditions.
    QStringList where;
    // The parts are later joined with AND, so a caller's condition that contains OR must bring its
    // own brackets.
    if (!strWhereIn.trimmed().isEmpty()) where << strWhereIn;
    where << QStringLiteral("(isnull(Livestock.LSDeleteInd) OR Trim(Livestock.LSDeleteInd) = '')")
          << QStringLiteral("InStr(Livestock.LSIDType, 'B') > 0") << QStringLiteral("UsageMove.MoveType = 'M'");

    // 4. The conditions of the form.
    if (notification) {
        // Either end of the window may be left open. DateValue cuts off the time of day, so a
        // movement at 14:00 on the To date still counts.
        if (movementsql::NonZeroDate(vntDtmNotificationFrom))
            where << QStringLiteral("DateValue(UsageMove.MoveDate) >= ") + movementsql::DateLiteral(vntDtmNotificationFrom);
        if (movementsql::NonZeroDate(vntDtmNotificationTo))
            where << QStringLiteral("DateValue(UsageMove.MoveDate) <= ") + movementsql::DateLiteral(vntDtmNotificationTo);
        // Pending means a transaction id is present but no positive status yet. A movement with
        // status 0 and no id is not pending.
        const QString pending = QStringLiteral("(UsageMove.MoveRegStatus <= 0 AND Nz(UsageMove.MoveRegTID, '') <> '')");
        switch (lngStatus) {
        case MNS_NONE_SET:
            where << QStringLiteral("(") + pending + QStringLiteral(" OR UsageMove.MoveRegStatus IN (3, 5, 6, 2))");
            break;
        case MNS_PENDING: where << pending; break;
        case MNS_CPP12: where << QStringLiteral("UsageMove.MoveRegStatus = 3"); break;
        case MNS_MANUAL: where << QStringLiteral("UsageMove.MoveRegStatus = 2"); break;
        // The remaining choices mean emailed, CTS or manual, so status 2 is found here as well as
        // under MNS_MANUAL.
        default: where << QStringLiteral("UsageMove.MoveRegStatus IN (5, 6, 2)"); break;
        }
        where << QStringLiteral("(Nz(UsageMove.MoveRegTID, '') <> '' OR ") + passports::ClaimEvents(false) +
                     QLatin1Char(')');
        where << QStringLiteral("UsageMove.MoveIDType LIKE '*B*'");
        // The table is left-joined, but an equality on its column also removes births that have no
        // transaction row.
        if (!strTransactionID.trimmed().isEmpty())
            where << QStringLiteral("MoveRegTransactions.MRTTID = ") + movementsql::Quoted(strTransactionID.trimmed());
        if (!strReceiptID.trimmed().isEmpty())
            where << QStringLiteral("MoveRegTransactions.MRTRID = ") + movementsql::Quoted(strReceiptID.trimmed());
    } else {
        // The passport group.
        if (blnCPP12OnlyIn) {
            where << passports::ClaimEvents(true);
        } else {
            // Starts from animals without any 'S' event. The finished group is wrapped in brackets
            // so that its OR cannot reach into the rest of the AND list.
            QString group = QStringLiteral("NOT ") + passports::ClaimEvents(false);
            if (blnIncCPP12In) group += QStringLiteral(" OR ") + passports::ClaimEvents(true);
            if (cts != CTS_CONFIRMED) group += QStringLiteral(" AND (UsageMove.MoveRegStatus <= 0)");
            where << QStringLiteral("(") + group + QLatin1Char(')');
        }
        where << QStringLiteral("isnull(MoveOff.MoveID)");
        // A first cleardown leaves out its own date, later ones include it: for 1 June the last
        // birth taken is 31 May or 1 June.
        if (movementsql::NonZeroDate(varDtmCleardownIn))
            where << QStringLiteral("Livestock.LSDoB ") +
                         (blnFirstTimeCleardownIn ? QStringLiteral("<") : QStringLiteral("<=")) + QLatin1Char(' ') +
                         movementsql::DateLiteral(varDtmCleardownIn);
        // The states follow the application: no transaction id, an id without a receipt, an id
        // with a receipt, then a positive status. The two middle cases read MoveRegTransactions,
        // which is joined because cts is not CTS_NONE.
        switch (cts) {
        case CTS_UNSENT:
            where << QStringLiteral("UsageMove.MoveRegStatus <= 0 AND Nz(UsageMove.MoveRegTID, '') = ''");
            break;
        case CTS_UNCONFIRMED:
            where << QStringLiteral("UsageMove.MoveRegStatus <= 0 AND not isnull(MoveRegTransactions.MRTTID) AND "
                                    "Nz(MoveRegTransactions.MRTRID, '') = ''");
            break;
        case CTS_RECEIPT:
            where << QStringLiteral("UsageMove.MoveRegStatus <= 0 AND not isnull(MoveRegTransactions.MRTTID) AND "
                                    "Nz(MoveRegTransactions.MRTRID, '') <> ''");
            break;
        case CTS_CONFIRMED: where << QStringLiteral("UsageMove.MoveRegStatus > 0"); break;
        default: break;
        }
        // The id may stand in either of the movement's two transaction fields, and one of the two
        // statuses must be below zero; 0 is not enough.
        if (!strTxnId.isEmpty()) {
            const QString id = movementsql::Quoted(strTxnId);
            where << QStringLiteral("(UsageMove.MoveRegTID = %1 OR UsageMove.MoveRegTID2 = %1)").arg(id)
                  << QStringLiteral("(UsageMove.MoveRegStatus < 0 OR UsageMove.MoveRegStatus2 < 0)");
        }
    }

    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // 5. The order.
    if (notification)
        sql += QStringLiteral(" ORDER BY MoveRegTransactions.MRTTID, CLng(UsageMove.MoveDate), LSET.EarTagSort");
    else if (blnIncOrderByIn)
        sql += QStringLiteral(" ORDER BY CLng(UsageMove.MoveDate), LSET.EarTagSort");
    // With blnIncOrderByIn false the application form has no ORDER BY, so its rows come in no
    // fixed order.
    return sql;
}
