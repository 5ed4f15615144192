// The births, deaths and still-births of cattle notified to the Northern
// Ireland animal health system: what is still to send, what was sent and
// awaits confirmation, what a confirmation accepted, and the notifications
// made within a window.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include <QStringList>

namespace {
namespace aphisquery {

// Names of the columns that differ by notification type, ready to paste into the SQL. FieldsOf
// fills them by position, so a new or moved member means changing its three lists too. In the
// query, state is the registration status, tid the transaction id kept on the row, and link the
// animal's id.
struct TypeFields {
    QString rows, date, state, tid, id, link;
};

// Births and deaths both read Movements but keep separate status and transaction columns, so
// registering one leaves the other's pair alone. Still-births come from Usage, with the status in
// UseAddInfo1 and the transaction id in UseBatchNo. The match is case-sensitive: "b" raises error
// 5 just as an unknown letter does.
TypeFields FieldsOf(const QString& type, const QString& source)
{
    if (type == QLatin1String("B"))
        return {QStringLiteral("Movements"), QStringLiteral("Movements.MoveDate"), QStringLiteral("Movements.MoveRegStatus"),
                QStringLiteral("Movements.MoveRegTID"), QStringLiteral("Movements.MoveID"),
                QStringLiteral("Movements.MoveLSID")};
    if (type == QLatin1String("D"))
        return {QStringLiteral("Movements"), QStringLiteral("Movements.MoveDate"), QStringLiteral("Movements.MoveRegStatus2"),
                QStringLiteral("Movements.MoveRegTID2"), QStringLiteral("Movements.MoveID"),
                QStringLiteral("Movements.MoveLSID")};
    if (type == QLatin1String("S"))
        return {QStringLiteral("Usage"), QStringLiteral("Usage.UseDate"), QStringLiteral("Usage.UseAddInfo1"),
                QStringLiteral("Usage.UseBatchNo"), QStringLiteral("Usage.UseID"), QStringLiteral("Usage.UseLSID")};
    // No value is returned after this call, so the function relies on it not coming back.
    vb::Raise(5, source, QStringLiteral("Invalid Notification Type: ") + type);
}

} // namespace aphisquery
} // namespace

// Builds the SQL text and returns it without running it. The notification form takes precedence
// over the ids-only form, and that over the working form. The window and lngStatus act in the
// notification form alone; the clear-down date, blnUnsentDataIn and blnToBeConfirmedIn act outside
// it.
QString CAniReports::APHISDataQuery(const QString& strTypeIn, const vb::Variant& vntDtmClearDown, bool blnADOQueryIn,
                                    bool blnAcceptDetailsIn, bool blnIncOrderByIn, const QString& strConfirmationIDIn,
                                    const QString& strFileIDIn, bool blnToBeConfirmedIn, bool blnFirstTimeCleardownIn,
                                    bool blnIDOnlyIn, bool blnBlankIsNoneIn, bool blnFullAcceptDetailIn,
                                    bool blnUnsentDataIn, bool blnIncludeFileIDDetails, const QString& strWhereIn,
                                    bool blnForNotificationsReport, const vb::Variant& vntDtmNotificationFrom,
                                    const vb::Variant& vntDtmNotificationTo, std::int32_t lngStatus,
                                    const QString& strAniSelectQ)
{
    const QString source = QStringLiteral("CAniReports: APHISDataQuery");
    PublicFunctions& pf = movementsql::Helpers(source);
    const QString type = strTypeIn;
    const aphisquery::TypeFields f = aphisquery::FieldsOf(type, source);
    const bool births = type == QLatin1String("B"), deaths = type == QLatin1String("D");
    const bool notification = blnForNotificationsReport;
    // DateValue drops the time of day and CLng gives a number that sorts by calendar. The dd/mm/yy
    // text would not: '02/03/24' sorts before '15/01/24' as text.
    const QString day = QStringLiteral("CLng(DateValue(%1))").arg(f.date);
    const QString dmy = QStringLiteral("Format(%1, 'dd/mm/yy')").arg(f.date);
    // Code 'B' is passed through as it stands; other codes are translated through the Sex table
    // joined below.
    const QString sexCode = QStringLiteral("iif(Livestock.LSSex = 'B', Livestock.LSSex, Sex.SexReal) AS SexCode");
    // A breed that is not found, or has no BrdIreEqu, shows as 'ERROR' in the row, so the animal
    // stays listed and the gap is visible. A blank colour is treated the same way.
    const QString niBreed =
        QStringLiteral("iif(IsNull(Breed.BrdCode) OR Nz(Breed.BrdIreEqu, '') = '', 'ERROR', Breed.BrdIreEqu) AS NIBreed");
    const QString niColour = QStringLiteral("iif(Nz(Livestock.LSColour, '') = '', 'ERROR', Livestock.LSColour) AS NIColour");
    // State 0 with a transaction id reads 'Pending', 2 reads 'Manual' and 4 reads 'Notified'.
    // State 0 without an id would also read 'Notified', but the status filter in step 6 keeps such
    // rows out.
    const QString status = QStringLiteral("iif(%1 <= 0 AND Nz(%2, '') <> '', 'Pending', iif(%1 = 2, 'Manual', 'Notified')) "
                                          "AS Status")
                               .arg(f.state, f.tid);

    // 1. The columns.
    QStringList cols;
    // Columns written as '' or 0 are constants: they give the result the expected field names and
    // carry no data from here. Text dates have a numeric Sort partner to order by.
    if (notification) {
        cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSEarTag")
             << QStringLiteral("LSET.EarTagSort AS LSEarTagSort") << QStringLiteral("Livestock.LSMgtCode")
             << QStringLiteral("MgtCodeSort.MgtCodeSort AS LSMgtCodeSort");
        if (births)
            cols << QStringLiteral("Format(Livestock.LSDOB, 'dd/mm/yy') AS DoB") << QStringLiteral("CLng(Livestock.LSDOB) AS DoBSort")
                 << sexCode << niBreed << niColour << QStringLiteral("'' AS Holding") << status;
        else if (deaths)
            cols << dmy + QStringLiteral(" AS DoD") << day + QStringLiteral(" AS DoDSort")
                 << QStringLiteral("Trim(Movements.MoveDesc) AS MannerOfDisposal")
                 << QStringLiteral("Trim(Destination.NABusName) AS PlaceOfDisposal") << QStringLiteral("'' AS Holding")
                 << QStringLiteral("'' AS Moved") << QStringLiteral("'' AS MoveDate") << QStringLiteral("0 AS MoveDateSort")
                 << status;
        else
            cols << dmy + QStringLiteral(" AS Calved") << day + QStringLiteral(" AS CalvedSort")
                 << QStringLiteral("Trim(Usage.UseTrans) AS Comment") << status;
        cols << QStringLiteral("MoveRegTransactions.MRTTID AS TransactionID")
             << QStringLiteral("MoveRegTransactions.MRTRID AS ReceiptID");
        if (births) cols << QStringLiteral("'' AS PassportReceived") << QStringLiteral("0 AS PassportReceivedSort");
        if (births || deaths)
            cols << QStringLiteral("'' AS SubmissionDate") << QStringLiteral("0 AS SubmissionDateSort")
                 << QStringLiteral("'' AS AcceptDateTime") << QStringLiteral("0 AS AcceptDateTimeSort");
    } else if (blnIDOnlyIn) {
        // The joins and conditions below still apply in full, so the ids match the rows the wider
        // column list would give.
        cols << f.id;
    } else {
        cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSEarTag")
             << QStringLiteral("LSET.EarTagSort AS LSEarTagSort") << QStringLiteral("Livestock.LSMgtCode") << niColour
             << sexCode << niBreed;
        // Here the three types share one shape: a still-birth gives RecordType 'S' with
        // Usage.UseID as RecordID, a death gives 'D' with Movements.MoveID. With
        // blnFullAcceptDetailIn the type's own columns are used instead, while step 9 still limits
        // the rows to accepted ones.
        if (blnAcceptDetailsIn && !blnFullAcceptDetailIn) {
            cols << movementsql::Quoted(type) + QStringLiteral(" AS RecordType") << f.id + QStringLiteral(" AS RecordID")
                 << QStringLiteral("MoveRegTransactions.MRTTID AS MoveRegTransactionID")
                 << QStringLiteral("MoveRegTransactions.MRTRID AS MoveRegReceiptID");
        } else if (births || deaths) {
            cols << QStringLiteral("Movements.MoveID") << dmy + QStringLiteral(" AS MoveDate")
                 << day + QStringLiteral(" AS MoveDateSort");
            if (births)
                cols << QStringLiteral("Dam.LSEarTag AS DamNo");
            else
                cols << QStringLiteral("Trim(Movements.MoveDesc) AS MannerOfDisposal")
                     << QStringLiteral("Destination.NAID AS PlaceNAID")
                     << QStringLiteral("Trim(Destination.NABusName) AS PlaceOfDisposal")
                     << QStringLiteral("'' AS APHISPlaceOfDisposal");
        } else {
            cols << QStringLiteral("Usage.UseID") << dmy + QStringLiteral(" AS UseDate") << day + QStringLiteral(" AS UseDateSort")
                 << QStringLiteral("Trim(Usage.UseTrans) AS Comment");
        }
    }
    if (blnIncludeFileIDDetails)
        cols << QStringLiteral("MoveRegTransactions.MRTTID AS FileID") << QStringLiteral("MoveRegTransactions.MRTRID AS ReceiptID");

    // 2. The sources.
    const bool selection = !strAniSelectQ.trimmed().isEmpty();
    // With a selection, its animals drive the query and the notification rows are joined to them.
    // An animal without such a row then comes out with a null id, which step 3 removes.
    QString from = selection ? movementsql::SelectionSource(strAniSelectQ, source) + QStringLiteral(" AS TQ LEFT JOIN ") +
                                   f.rows + QStringLiteral(" ON TQ.XLSIDNo = ") + f.link
                             : f.rows;
    // A selection has already put one join into the text, so the next one must be bracketed from
    // the start.
    bool first = !selection;
    // Jet wants nested brackets around successive joins. Without a selection the text grows from
    // "Movements LEFT JOIN Livestock ..." to "(Movements LEFT JOIN Livestock ...) LEFT JOIN Breed
    // ...". Order matters: Livestock goes first because the Breed, Sex and Dam conditions read its
    // columns.
    auto join = [&](const QString& what) {
        from = first ? from + QLatin1Char(' ') + what : QLatin1Char('(') + from + QStringLiteral(") ") + what;
        first = false;
    };
    join(QStringLiteral("LEFT JOIN Livestock ON ") + f.link + QStringLiteral(" = Livestock.LSIDNo"));
    // Matching on the animal type's first letter as well as the code keeps a breed code of another
    // kind of livestock from matching.
    join(QStringLiteral("LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType, 1) = "
                        "Breed.BrdLiveType)"));
    join(QStringLiteral("LEFT JOIN Sex ON (Left(Livestock.LSIDType, 1) = Sex.SexAT AND Livestock.LSSex = Sex.Sex)"));
    // A left join, because rows not yet sent have no transaction; they must survive with a null
    // MRTTID for step 9 to find them.
    join(QStringLiteral("LEFT JOIN MoveRegTransactions ON MoveRegTransactions.MRTTID = ") + f.tid);
    // Livestock is already in the query as the calf, so the dam needs a second copy under its own
    // name.
    if (births) join(QStringLiteral("LEFT JOIN Livestock AS Dam ON Livestock.LSDamID = Dam.LSIDNo"));
    if (deaths) join(QStringLiteral("LEFT JOIN Customers AS Destination ON Movements.MoveDestination = Destination.NAID"));
    join(pf.EarTagSortJoin());
    if (notification) join(QStringLiteral("LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo"));

    // 3. The conditions.
    QStringList where;
    // Conditions are joined with plain AND and no added brackets, so a passed condition containing
    // OR must bring its own: "a OR b AND c" is read as "a OR (b AND c)".
    if (!strWhereIn.isEmpty()) where << strWhereIn;
    if (selection) where << QStringLiteral("Not isnull(") + f.id + QLatin1Char(')');
    where << QStringLiteral("(isnull(Livestock.LSDeleteInd) OR Trim(Livestock.LSDeleteInd) = '')")
          << QStringLiteral("Livestock.LSIDType LIKE 'B*'");
    // 4. The ids.
    if (!strFileIDIn.trimmed().isEmpty())
        where << QStringLiteral("MoveRegTransactions.MRTTID = ") + movementsql::Quoted(strFileIDIn.trimmed());
    // The confirmation id is applied in the accepted and notification forms alone. Whenever it is
    // not applied, blnBlankIsNoneIn turns the query into one with no rows, even if a file id was
    // given.
    if (!strConfirmationIDIn.trimmed().isEmpty() && (blnAcceptDetailsIn || notification))
        where << QStringLiteral("MoveRegTransactions.MRTRID = ") + movementsql::Quoted(strConfirmationIDIn.trimmed());
    else if (blnBlankIsNoneIn)
        where << QStringLiteral("False");
    // 5. The type's rows.
    if (births || deaths)
        where << QStringLiteral("(Movements.MoveType = 'M')");
    else
        where << QStringLiteral("Usage.UseDSID = %1").arg(pf.GetDSFixedNo(QStringLiteral("B"), QStringLiteral("B")))
              << QStringLiteral("Usage.UseDSLoc > 0");
    if (notification) {
        // 6. The window and the status filter.
        if (movementsql::NonZeroDate(vntDtmNotificationFrom))
            where << QStringLiteral("DateValue(%1) >= ").arg(f.date) + movementsql::DateLiteral(vntDtmNotificationFrom);
        // Both ends of the window are inclusive, and DateValue lets an event at 14:30 on the last
        // day count. A bound that is not set leaves that side open.
        if (movementsql::NonZeroDate(vntDtmNotificationTo))
            where << QStringLiteral("DateValue(%1) <= ").arg(f.date) + movementsql::DateLiteral(vntDtmNotificationTo);
        // This is the same test that yields 'Pending' in the Status column; change the two
        // together. Any lngStatus other than the three named below falls to the last branch, which
        // takes states 4 and 2, so manual rows are included there.
        const QString pending = QStringLiteral("(%1 <= 0 AND Nz(%2, '') <> '')").arg(f.state, f.tid);
        if (lngStatus == MNS_NONE_SET)
            where << QStringLiteral("(%1 OR %2 IN (4, 2))").arg(pending, f.state);
        else if (lngStatus == MNS_PENDING)
            where << pending;
        else if (lngStatus == MNS_MANUAL)
            where << f.state + QStringLiteral(" = 2");
        else
            where << f.state + QStringLiteral(" IN (4, 2)");
    } else {
        // 7. Not registered yet; unsent; the clear-down.
        where << f.state + QStringLiteral(" <= 0");
        // This looks at the id on the row itself, whereas step 9 looks for the joined transaction.
        // A row whose id has no match in MoveRegTransactions passes step 9 as unsent but is
        // dropped here.
        if (blnUnsentDataIn) where << QStringLiteral("Nz(%1, '') = ''").arg(f.tid);
        // The first clear-down leaves out the day itself: with 01/04 it takes rows up to 31/03,
        // while later ones take 01/04 too.
        if (movementsql::NonZeroDate(vntDtmClearDown))
            where << QStringLiteral("DateValue(%1) ").arg(f.date) + (blnFirstTimeCleardownIn ? QStringLiteral("<") : QStringLiteral("<=")) +
                         QLatin1Char(' ') + movementsql::DateLiteral(vntDtmClearDown);
    }
    // 8. The type condition.
    if (births) where << QStringLiteral("Movements.MoveIDType LIKE 'B*'");
    // Births and deaths pass the same MoveType test in step 5, so this condition and the one above
    // are what separate them.
    if (deaths) where << QStringLiteral("Movements.MoveSubType = 'Z'");
    // 9. Sent or not (working form).
    if (!notification) {
        // With neither flag set, rows without a transaction are wanted. Otherwise a transaction
        // must exist, and the receipt id decides: filled for accepted, blank for awaiting
        // confirmation. If both flags are set, accepted wins.
        if (!blnAcceptDetailsIn && !blnToBeConfirmedIn)
            where << QStringLiteral("isnull(MoveRegTransactions.MRTTID)");
        else
            where << QStringLiteral("not isnull(MoveRegTransactions.MRTTID)")
                  << (blnAcceptDetailsIn ? QStringLiteral("Nz(MoveRegTransactions.MRTRID, '') <> ''")
                                         : QStringLiteral("Nz(MoveRegTransactions.MRTRID, '') = ''"));
    }

    // The list of conditions is never empty, since the deletion and cattle tests are added
    // unconditionally, so WHERE always has something after it.
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // 10. The order.
    if (notification || blnIncOrderByIn) {
        // Usage has no MoveSubType, so still-births sort without it. Listing the transaction id
        // first keeps the rows of one submission together.
        QStringList order;
        if (notification || blnAcceptDetailsIn) order << QStringLiteral("MoveRegTransactions.MRTTID");
        order << day << QStringLiteral("LSET.EarTagSort");
        if (births || deaths) order << QStringLiteral("Movements.MoveSubType");
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    // 11. The ADO form.
    if (blnADOQueryIn) sql = movementsql::DaoAdo(source).SetSQLForADOQuery(sql);
    // Conversion comes last because it needs the whole statement: the text above is in DAO style,
    // with * as the wildcard in LIKE, where ADO expects %.
    return sql;
}
