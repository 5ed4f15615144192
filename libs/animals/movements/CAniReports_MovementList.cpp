// The holding register: movements on and off, births, purchases, sales,
// deaths, internal and external moves, re-tags and sheep ageing rows, for the
// herd register, one animal's movement history and the standstill rules.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QStringList>

namespace {
namespace movelist {

const char* const kSource = "CAniReports: MovementQuery8";

// The record type of a party marks one of the farm's own holdings ("^" the
// main address, "@" an associated holding); Null is neither own nor other.
QString OwnHolding(const QString& recType)
{
    // InStr on a Null type gives Null, and NOT of Null is Null as well, so a movement with no
    // known party passes neither this test nor its negation. The direction filters in
    // MovementQuery8 depend on that.
    return QStringLiteral("(InStr(%1, '^') > 0 OR InStr(%1, '@') > 0)").arg(recType);
}

// The day number of the movement (its time of day left out).
const QString kMoveDay = QStringLiteral("CLng(Int(Movements.MoveDate))");

// Finds, births and purchases first on a day, re-tags next, the rest last.
const QString kKindOrder = QStringLiteral(
    "iif(Movements.MoveIDType LIKE '[ABP]*', 1, iif(Movements.MoveType = 'R', 2, 3))");

QString SexText(const QString& code)
{
    // First() ensures a single value should several rows share the code, as a scalar sub-query
    // must give one. The code goes in unquoted because EventText passes column names, tying the
    // lookup to the outer row.
    return QStringLiteral("(SELECT First(SexAges.SexDesc) FROM Sex AS SexAges WHERE SexAges.SexAT = 'S' AND "
                          "SexAges.Sex = ") + code + QLatin1Char(')');
}

QString EventText()
{
    // The first match wins, so MoveType has to be tested before MoveIDType: a re-tag or ageing row
    // is named by its type whatever kind it carries. The letter Y differs between the two fields,
    // an ageing as MoveType but a sale as MoveIDType. A kind that meets no test, 'EE' for example,
    // reads 'External'.
    return QStringLiteral(
               "iif(Movements.MoveType = 'R', 'Re-Tag', iif(Movements.MoveType = 'Y', 'Ageing ' & %1 & ' -> ' & %2, "
               "iif(Movements.MoveIDType = 'A', 'Found with No Eartag', iif(Movements.MoveIDType = 'B', 'Birth', "
               "iif(Movements.MoveIDType LIKE 'PE', 'Purchase', iif(Movements.MoveIDType LIKE 'PI', 'Purch (Int)', "
               "iif(Movements.MoveIDType LIKE 'Y*', 'Sold', iif(Movements.MoveIDType LIKE 'Z*', 'Died', "
               "iif(Movements.MoveIDType LIKE 'I*', 'Internal', iif(Movements.MoveIDType = 'TE', 'Ext (Out)', "
               "iif(Movements.MoveIDType = 'RE', 'Ext (Return)', 'External')))))))))))")
        .arg(SexText(QStringLiteral("Movements.MoveDocNo")), SexText(QStringLiteral("Movements.MoveSubType")));
}

// A field of the party the animal came from: the invoice's other party for a
// purchase, else the destination of the previous movement; empty for a birth.
QString SourceField(const QString& field)
{
    return QStringLiteral("iif(Movements.MoveIDType = 'B', '', iif(Movements.MoveIDType LIKE 'P*', CustomersPurch.%1, "
                          "CustomersFrom.%1))")
        .arg(field);
}

// The holding number when there is one, else the business name.
QString HoldingOrName(const QString& table)
{
    // Trim of Null is Null and iif takes its last branch for it, so a missing holding number falls
    // back to the name just as a blank one does.
    return QStringLiteral("iif(Trim(%1.NAMAFFHold) <> '', %1.NAMAFFHold, %1.NABusName)").arg(table);
}

} // namespace movelist
} // namespace

// Filters on stored fields go into the saved inner statement; those on computed columns such as
// MoveIDType and MoveSource go into the outer one, where the aliases can be named. The result
// arrives in rsadoOut when blnADOQueryIn is set and in rsOut otherwise; the other one is left
// untouched.
void CAniReports::MovementQuery8(jet::RecordsetPtr& rsOut, bool blnForHerdBookIn, bool blnForMovementReportIn,
                                 std::int32_t lngLSIDNoIn, const QString& strTempQueryNameIn,
                                 const vb::Variant& varDtmMovementDateFromIn,
                                 const vb::Variant& varDtmMovementDateToIn, const QString& strMoveDirectionIn,
                                 const QString& strMoveIDTypeIn, std::int32_t lngSourceIn, std::int32_t lngDestIn,
                                 const QString& strDocNoIn, bool blnADOQueryIn,
                                 std::shared_ptr<jet::ado::Recordset>* rsadoOut, bool blnFormatIn,
                                 const QString& strExcludeMoveIDTypeIn, const QString& strLSTypeIn)
{
    using movementsql::Quoted;
    using ulvshared::SqlEscape;
    const QString source = QString::fromLatin1(movelist::kSource);
    jet::Database& db = movementsql::DataSet(source);
    Declarations& g = *ulvanimals::g;
    if (blnADOQueryIn && !rsadoOut) vb::Raise(5, source, QStringLiteral("Invalid procedure call or argument"));

    // 1. The filter of the main statement.
    QString filter;
    if (movementsql::DateGiven(varDtmMovementDateFromIn))
        filter += QStringLiteral("AND (Movements.MoveDate >= ") + movementsql::DateLiteral(varDtmMovementDateFromIn) +
                  QStringLiteral(") ");
    if (movementsql::DateGiven(varDtmMovementDateToIn))
        filter += QStringLiteral("AND (Movements.MoveDate <= ") + movementsql::DateLiteral(varDtmMovementDateToIn) +
                  QStringLiteral(") ");
    const QString direction = strMoveDirectionIn.trimmed();
    // ON keeps arrivals at an own holding that come from outside, plus finds, births and purchases
    // whatever the source; OFF mirrors it with sales and deaths. A movement of kind 'I' from an
    // '@' holding to the '^' address has own parties at both ends, so it fails both tests and is
    // reached through INT instead. The compare is case-sensitive, and other text adds no direction
    // filter.
    if (direction == QLatin1String("ON"))
        filter += QStringLiteral("AND ") + movelist::OwnHolding(QStringLiteral("CustomersTo.NARecType")) +
                  QStringLiteral(" AND (Movements.MoveIDType LIKE '[ABP]*' OR NOT ") +
                  movelist::OwnHolding(QStringLiteral("CustomersFrom.NARecType")) + QStringLiteral(") ");
    else if (direction == QLatin1String("OFF"))
        filter += QStringLiteral("AND ") + movelist::OwnHolding(QStringLiteral("CustomersFrom.NARecType")) +
                  QStringLiteral(" AND (Movements.MoveIDType LIKE '[YZ]*' OR NOT ") +
                  movelist::OwnHolding(QStringLiteral("CustomersTo.NARecType")) + QStringLiteral(") ");
    else if (direction == QLatin1String("INT"))
        filter += QStringLiteral("AND (Movements.MoveIDType LIKE '[I]') ");
    else if (direction == QLatin1String("IEXT"))
        filter += QStringLiteral("AND (Movements.MoveIDType LIKE 'EE') ");
    if (lngLSIDNoIn > 0) filter += QStringLiteral("AND (Livestock.LSIDNo = %1) ").arg(lngLSIDNoIn);
    if (!strLSTypeIn.isEmpty()) {
        // One letter stands for a whole group and matches as a prefix, so 'B' finds the types that
        // start with B; a longer text has to equal the type.
        if (strLSTypeIn.size() == 1)
            filter += QStringLiteral(" AND Livestock.LSIDType LIKE '") + SqlEscape(strLSTypeIn) + QStringLiteral("*' ");
        else
            filter += QStringLiteral(" AND Livestock.LSIDType = ") + Quoted(strLSTypeIn) + QLatin1Char(' ');
    }

    // 2. The main statement, saved for this computer.
    const QString saved = QStringLiteral("TEMP_MOVEMENTS") + g.g_strPCID;
    // CreateQueryDef fails when the name is in use, so the query left by the previous call is
    // deleted first. The PC id in the name keeps one computer from replacing another's query; two
    // calls on the same computer do share it.
    movementsql::DaoAdo(source).DBDeleteTempQuery(saved);
    db.CreateQueryDef(saved, MovementReportQueryString(blnForHerdBookIn, filter, blnForMovementReportIn,
                                                       strTempQueryNameIn, blnADOQueryIn, blnFormatIn));

    // 3. The outer statement, filtering on the result's columns.
    QString outer = QStringLiteral("SELECT * FROM [") + saved + QStringLiteral("] WHERE ");
    // The column tested is the computed MoveIDType, in which a re-tag reads 'R'. No wildcard is
    // added here, but the exclusion below adds one: 'P' as the wanted kind matches 'P' alone,
    // while 'P' as the excluded kind drops 'PE' and 'PI' too.
    if (!strMoveIDTypeIn.isEmpty())
        outer += QStringLiteral("(MoveIDType LIKE '") + SqlEscape(strMoveIDTypeIn.trimmed()) + QStringLiteral("') AND ");
    if (!strExcludeMoveIDTypeIn.isEmpty())
        outer += QStringLiteral("Not (MoveIDType LIKE '") + SqlEscape(strExcludeMoveIDTypeIn.trimmed()) +
                 QStringLiteral("*') AND ");
    if (lngSourceIn != 0) outer += QStringLiteral("(MoveSource = %1) AND ").arg(lngSourceIn);
    if (lngDestIn != 0) outer += QStringLiteral("(MoveDest = %1) AND ").arg(lngDestIn);
    if (!strDocNoIn.isEmpty())
        outer += QStringLiteral("(MoveDocNo LIKE '") + SqlEscape(strDocNoIn.trimmed()) + QStringLiteral("') AND ");
    // Each condition above ends in "AND ", so either that tail of four characters or, with no
    // condition, the unused "WHERE " of six is cut. A lone destination 7 leaves "WHERE (MoveDest =
    // 7) ".
    if (outer.endsWith(QLatin1String("WHERE ")))
        outer.chop(6);
    else if (outer.endsWith(QLatin1String("AND ")))
        outer.chop(4);

    // 4. Opened through ADO or as a snapshot.
    if (blnADOQueryIn) {
        DAO_ADO_Functions& dao = movementsql::DaoAdo(source);
        dao.OpenReportADORecordset(*rsadoOut, dao.SetSQLForADOQuery(outer));
        return;
    }
    rsOut = db.OpenRecordset(outer, jet::dbOpenSnapshot);
}

// Returns the text of the main statement, but in herd-book mode also replaces the saved
// first-dates query, which that text joins by name and which must still exist when it is opened.
// strFilterIn must be empty or start with AND, as it is appended to a WHERE that already has
// conditions.
QString CAniReports::MovementReportQueryString(bool blnForHerdBookIn, const QString& strFilterIn,
                                               bool blnForMovementReportIn, const QString& strTempQueryNameIn,
                                               bool blnADOQueryIn, bool blnFormatIn)
{
    (void)blnADOQueryIn;   // saved queries keep the engine's own dialect
    const QString source = QString::fromLatin1(movelist::kSource);
    jet::Database& db = movementsql::DataSet(source);
    Declarations& g = *ulvanimals::g;
    PublicFunctions& pf = movementsql::Helpers(source);
    const bool selection = !strTempQueryNameIn.trimmed().isEmpty();
    const QString tq = selection ? movementsql::SelectionSource(strTempQueryNameIn, source) : QString();
    const bool niRegister = blnForHerdBookIn && g.g_strHomeCountry == QLatin1String("I");

    // 1. The first date of each animal on the register (herd-book mode).
    const QString firstDates = QStringLiteral("TEMP_HERDBOOK_QUERY") + g.g_strPCID;
    if (blnForHerdBookIn) {
        movementsql::DaoAdo(source).DBDeleteTempQuery(firstDates);
        // An animal with no M or N movement gets no row here, as the test on MoveType undoes the
        // outer join; the main statement's own outer join then gives it a Null QSortDate instead
        // of dropping it.
        db.CreateQueryDef(firstDates,
                          QStringLiteral("SELECT Livestock.LSIDNo, Min(Movements.MoveDate) AS QSortDate FROM Livestock "
                                         "LEFT JOIN Movements ON Movements.MoveLSID = Livestock.LSIDNo "
                                         "WHERE (Trim(Livestock.LSDeleteInd) = '') AND Livestock.LSIDType LIKE '[BS]*' "
                                         "AND (Movements.MoveType LIKE '[MN]') GROUP BY Livestock.LSIDNo"));
    }

    // 2. The columns, in their binding order.
    QStringList cols;
    cols << QStringLiteral("Livestock.LSIDNo");
    // As dd/mm/yy text, 01/02/24 would sort before 31/01/24, so the day number stays beside it for
    // sorting.
    cols << (blnFormatIn ? QStringLiteral("Format(Movements.MoveDate, 'dd/mm/yy') AS MovementDate")
                         : QStringLiteral("Movements.MoveDate AS MovementDate"));
    cols << movelist::kMoveDay + QStringLiteral(" AS MovementDateSort");
    // Padded to five characters so that the text sorts as a number: 45 becomes three spaces and
    // 45, which sorts before two spaces and 120.
    cols << QStringLiteral("Right('     ' & DateDiff('d', Livestock.LSDoB, Movements.MoveDate), 5) AS AgeInDays");
    // DateDiff counts month boundaries crossed, not full months: born 31 January and moved 1
    // February gives 1.
    cols << QStringLiteral("Right('     ' & DateDiff('m', Livestock.LSDoB, Movements.MoveDate), 5) AS AgeInMonths");
    cols << QStringLiteral("Livestock.LSIDType") << QStringLiteral("Livestock.LSEarTag");
    // Present with a selection alone, so the position of the later columns depends on it.
    if (selection) cols << QStringLiteral("TQ.XLSEarTagSort AS LSEarTagSort");
    cols << QStringLiteral("Livestock.LSMgtCode");
    cols << (blnFormatIn ? QStringLiteral("Format(Livestock.LSDoB, 'dd/mm/yy') AS LSDoB")
                         : QStringLiteral("Livestock.LSDoB"));
    cols << QStringLiteral("CLng(Livestock.LSDoB) AS LSDoBSort") << QStringLiteral("Livestock.LSSex");
    if (selection)
        cols << QStringLiteral("TQ.BrdOfficial") << QStringLiteral("TQ.ClrCode");
    else
        cols << QStringLiteral("Livestock.LSBreed") << QStringLiteral("Livestock.LSColour");
    cols << QStringLiteral("LivestockDam.LSEarTag AS LSEarTagDam") << QStringLiteral("LSETD.EarTagSort AS LSEarTagDamSort");
    cols << movelist::EventText() + QStringLiteral(" AS MovementType");
    if (blnForMovementReportIn) {
        cols << movelist::SourceField(QStringLiteral("NABusName")) + QStringLiteral(" AS NABusNameSource");
        cols << movelist::SourceField(QStringLiteral("NAMAFFHold")) + QStringLiteral(" AS NAMAFFHoldSource");
        cols << QStringLiteral("CustomersTo.NABusName AS NABusNameDest");
        cols << QStringLiteral("CustomersTo.NAMAFFHold AS NAMAFFHoldDest");
    } else {
        cols << QStringLiteral("iif(Movements.MoveIDType = 'B', '', iif(Movements.MoveIDType LIKE 'P*', %1, %2)) "
                               "AS NAMAFFHoldSource")
                    .arg(movelist::HoldingOrName(QStringLiteral("CustomersPurch")),
                         movelist::HoldingOrName(QStringLiteral("CustomersFrom")));
        cols << movelist::HoldingOrName(QStringLiteral("CustomersTo")) + QStringLiteral(" AS NAMAFFHoldDest");
    }
    cols << QStringLiteral("LivestockSire.LSEarTag AS LSEarTagSire");
    for (const char* f : {"MoveDocNo", "MoveDesc", "MoveLSID", "MoveType", "MoveSubType", "MoveQty", "MoveID"})
        cols << QStringLiteral("Movements.") + QLatin1String(f);
    // Gives re-tags a kind of their own, which the outer statement of MovementQuery8 can filter
    // on.
    cols << QStringLiteral("iif(Movements.MoveType = 'R', 'R', Movements.MoveIDType) AS MoveIDType");
    cols << QStringLiteral("iif(Movements.MoveIDType LIKE '[BP]*', CustomersPurch.NAID, CustomersFrom.NAID) AS MoveSource");
    cols << QStringLiteral("CustomersTo.NAID AS MoveDest") << QStringLiteral("Movements.MoveIDMark")
         << QStringLiteral("Invoice.InvNet");
    if (niRegister) {
        if (selection) cols << QStringLiteral("TQ.SexDesc");
        for (const char* f : {"NABusName", "NAAdd1", "NAAdd2", "NAVillage", "NATown", "NACounty", "NAPostCode"})
            cols << QStringLiteral("CustomersPurch.%1 AS CP%1").arg(QLatin1String(f));
        for (const char* f : {"NABusName", "NAAdd1", "NAAdd2", "NAVillage", "NATown", "NACounty", "NAPostCode",
                              "NARecType"})
            cols << QStringLiteral("CustomersTo.%1 AS CT%1").arg(QLatin1String(f));
    }

    // 3. The sources, each joined on the result of the ones before.
    QString from = selection ? tq + QStringLiteral(" AS TQ LEFT JOIN Movements ON Movements.MoveLSID = TQ.XLSIDNo")
                             : QStringLiteral("Movements");
    bool first = !selection;
    // The engine wants nested joins in brackets, so what is built so far is wrapped before the
    // next is added: A LEFT JOIN B, then (A LEFT JOIN B) LEFT JOIN C. With a selection the text
    // already holds one join, hence first starts false.
    auto join = [&](const QString& what) {
        from = first ? from + QLatin1Char(' ') + what : QLatin1Char('(') + from + QStringLiteral(") ") + what;
        first = false;
    };
    join(QStringLiteral("LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo"));
    join(QStringLiteral("LEFT JOIN Customers AS CustomersTo ON Movements.MoveDestination = CustomersTo.NAID"));
    // A movement stores its destination but takes its origin from the one before: if movement 20
    // has MovePrevID 12 and 12 went to party 7, then 7 is CustomersFrom.
    join(QStringLiteral("LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = Movements.MovePrevID"));
    join(QStringLiteral("LEFT JOIN Customers AS CustomersFrom ON MoveFrom.MoveDestination = CustomersFrom.NAID"));
    join(QStringLiteral("LEFT JOIN Livestock AS LivestockDam ON Livestock.LSDamID = LivestockDam.LSIDNo"));
    join(QStringLiteral("LEFT JOIN Invoice ON Invoice.InvID = Movements.MoveInvID"));
    join(QStringLiteral("LEFT JOIN Customers AS CustomersPurch ON Invoice.InvSOrDestID = CustomersPurch.NAID"));
    join(QStringLiteral("LEFT JOIN Livestock AS LivestockSire ON Livestock.LSSireID = LivestockSire.LSIDNo"));
    if (blnForHerdBookIn)
        join(QStringLiteral("LEFT JOIN [%1] ON [%1].LSIDNo = Livestock.LSIDNo").arg(firstDates));
    join(pf.EarTagSortJoin());
    join(pf.EarTagSortJoin(QStringLiteral("LivestockDam"), QString(), false, QStringLiteral("LSETD")));

    // 4. The conditions, 5. the order.
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                  QStringLiteral(" WHERE (Trim(Livestock.LSDeleteInd) <> 'R') AND (Left(Livestock.LSIDType, 1) LIKE "
                                 "'[BS]') AND (Movements.MoveType LIKE '[MNRY]') ") +
                  strFilterIn;
    // Herd-book order puts animals in order of their first date and then lists the movements of
    // each by day; otherwise days come first and animals within them. An ageing row holds a sex
    // code in MoveSubType, so MoveID takes its place in the second order.
    if (blnForHerdBookIn)
        sql += QStringLiteral(" ORDER BY [%1].QSortDate, LSET.EarTagSort, %2, %3, Movements.MoveSubType")
                   .arg(firstDates, movelist::kMoveDay, movelist::kKindOrder);
    else
        sql += QStringLiteral(" ORDER BY %1, %2, iif(Movements.MoveType = 'Y', Movements.MoveID, Movements.MoveSubType), "
                              "LSET.EarTagSort")
                   .arg(movelist::kMoveDay, movelist::kKindOrder);
    return sql;
}
