// The report queries of individually recorded sheep: the one entry point that
// picks a query by report code, and the movement-book and sales queries that
// the flock reports join to theirs.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"

#include <QStringList>

namespace {

// The sheep's sex as it was on the date dateExpr: the code before the first
// sex change on or after that date, else the current value (current.field).
QString SheepIndSexAt(const QString& dateExpr, const QString& current, const QString& field)
{
    // SexCode is three fields run together, and SIReportQueryString picks them apart again with
    // Mid at positions 1, 2 and 3. That works while each of Sex, SexReal and SexOff holds one
    // character; a blank one would shift those after it. LSSex is read from the Sex table's own
    // field Sex, as that table is what the alias stands for.
    const auto of = [&field](const QString& alias) {
        if (field == QLatin1String("SexCode"))
            return QStringLiteral("(") + alias + QStringLiteral(".Sex & ") + alias + QStringLiteral(".SexReal & ") + alias
                   + QStringLiteral(".SexOff)");
        return alias + QStringLiteral(".") + (field == QLatin1String("LSSex") ? QStringLiteral("Sex") : field);
    };
    const QString value = of(QStringLiteral("S"));
    const QString currentValue = of(current);
    // A sex change is a movement of type 'Y' that keeps the old code in MoveDocNo. With changes on
    // 10 March and 5 June, a date of 1 April finds the June one first, and its old code is the one
    // held in April; a date of 1 July finds none and takes the current value. On the day of a
    // change the old code is given. The order by date and then MoveID leaves one row from TOP 1
    // when two changes share a day. The outer query must supply Livestock and the table in
    // dateExpr.
    return QStringLiteral("iif((SELECT Count(*) FROM Movements AS MM WHERE MM.MoveType = 'Y' AND MM.MoveDate >= ") + dateExpr
           + QStringLiteral(" AND MM.MoveLSID = Livestock.LSIDNo) = 0, ") + currentValue
           + QStringLiteral(", (SELECT TOP 1 ") + value
           + QStringLiteral(" FROM Movements AS M LEFT JOIN Sex As S ON M.MoveDocNo = S.Sex WHERE M.MoveType = 'Y' AND M.MoveDate >= ")
           + dateExpr + QStringLiteral(" AND M.MoveLSID = Livestock.LSIDNo AND S.SexAT = 'S' ORDER BY clng(M.MoveDate), M.MoveID))");
}

QString SheepIndKeyColumn(const QString& animals, bool blnXLSID)
{
    // The caller has to say which key name its animals query carries, as nothing here looks at the
    // query's fields.
    return animals + (blnXLSID ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
}

// The kind shown for a move, from its ID type, tested in this order.
QString SheepIndKindExpr()
{
    // The re-tag test is on MoveType and comes first, so it wins over the ID type. PE and PI carry
    // no wildcard and match just those codes, while Y*, Z* and I* take a whole family. The stored
    // ID types are tested here, not the renamed ones of SheepIndIDTypeExpr, so ER, EE and EO fall
    // through to External.
    return QStringLiteral("iif(Movements.MoveType = 'R', 'Re-Tag', iif(Movements.MoveIDType = 'A', 'Found No-Tag', "
                          "iif(Movements.MoveIDType = 'B', 'Birth', iif(Movements.MoveIDType LIKE 'PE', 'Purchase', "
                          "iif(Movements.MoveIDType LIKE 'PI', 'Purch (Int)', iif(Movements.MoveIDType LIKE 'Y*', 'Sold', "
                          "iif(Movements.MoveIDType LIKE 'Z*', 'Died', iif(Movements.MoveIDType LIKE 'I*', 'Internal', "
                          "iif(Movements.MoveIDType = 'TE', 'Ext (Out)', iif(Movements.MoveIDType = 'RE', 'Ext (Return)', "
                          "'External'))))))))))");
}

QString SheepIndIDTypeExpr()
{
    // Gives ER, EE and EO codes that begin with F, so that one pattern, 'F*', can leave them all
    // out of the movement list. SIMovementsQueryString makes the same three changes to the code it
    // is asked for; the two must be kept in step or a search for these moves finds nothing.
    return QStringLiteral("iif(Movements.MoveType = 'R', 'R', iif(Movements.MoveIDType = 'ER', 'FR', iif(Movements.MoveIDType = "
                          "'EE', 'FF', iif(Movements.MoveIDType = 'EO', 'FO', Movements.MoveIDType))))");
}

QString SheepIndMainPart(const QString& animals, bool blnXLSID, std::int32_t lngLocation)
{
    const QString idType = SheepIndIDTypeExpr();
    // A move stores where it went but not where it came from. For births and purchases the source
    // is the party on the invoice; for the rest it is the destination of the previous movement,
    // reached through MovePrevID.
    const QString source = QStringLiteral("iif((Movements.MoveIDType LIKE '[BP]*'), CustomersPurch.NAID, CustomersFrom.NAID)");
    const QString dest = QStringLiteral("CustomersTo.NAID");
    const QString loc = QString::number(lngLocation);
    // With no location given, a move counts on unless it is A, Y or Z, and off unless it is A, B
    // or P. A purchase PE is therefore 1 on and 0 off, a sale 0 on and 1 off, and an internal move
    // 1 and 1, which nets to 0. With a location, a side counts when that end of the move is the
    // location: going from 12 to 15, asked for 12, gives 0 on and 1 off.
    const QString noOn = lngLocation != 0 ? QStringLiteral("iif(") + dest + QStringLiteral(" = ") + loc + QStringLiteral(" and ")
                                                + idType + QStringLiteral(" LIKE '[!AZ]*', 1, 0)")
                                          : QStringLiteral("iif(not(") + idType + QStringLiteral(" LIKE '[AYZ]*'), 1, 0)");
    const QString noOff = lngLocation != 0 ? QStringLiteral("iif(") + source + QStringLiteral(" = ") + loc
                                                 + QStringLiteral(" and ") + idType + QStringLiteral(" LIKE '[!B]*', 1, 0)")
                                           : QStringLiteral("iif(not(") + idType + QStringLiteral(" LIKE '[ABP]*'), 1, 0)");
    // For a re-tag this is a label, not a business: MoveDocNo is put in NABusNameDest on such
    // lines to follow it, and the DocNo column is left blank.
    const QString busSource = QStringLiteral("iif(Movements.MoveType = 'R', 'Old Tag: ', iif(Movements.MoveIDType = 'B', '', "
                                             "iif((Movements.MoveIDType LIKE 'P*'), CustomersPurch.NABusName, CustomersFrom.NABusName)))");
    const QString date = QStringLiteral("Movements.MoveDate");
    QStringList cols;
    // SheepIndSexChangePart lists the same columns in the same order, and the union pairs them by
    // position, not by name. A column added, dropped or moved here has to be changed there as
    // well, or the union fails or puts values under the wrong heading. The names the outer query
    // filters on come from this list, as it is the first part of the union.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("format(Movements.MoveDate, 'dd/mm/yy') AS MovementDate")
         << QStringLiteral("clng(Movements.MoveDate) AS MovementDateSort")
         << SheepIndKindExpr() + QStringLiteral(" AS MovementTypeDisplay") << noOn + QStringLiteral(" AS NoOn")
         << QStringLiteral("format(") + noOn + QStringLiteral(", '0000000000') AS NoOnSort") << noOff + QStringLiteral(" AS NoOff")
         << QStringLiteral("format(") + noOff + QStringLiteral(", '0000000000') AS NoOffSort")
         << QStringLiteral("(") + noOn + QStringLiteral(" - ") + noOff + QStringLiteral(") AS NetOn")
         << QStringLiteral("Livestock.LSIDType AS LSIDType") << QStringLiteral("Livestock.LSEarTag AS LSEarTag")
         << SheepIndSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexDesc")) + QStringLiteral(" AS SexDesc")
         << QStringLiteral("Breed.BrdDesc AS BrdDesc") << QStringLiteral("Livestock.LSEarTag AS IDMark")
         << QStringLiteral("iif(") + idType + QStringLiteral(" LIKE 'B*', '', ") + busSource + QStringLiteral(") AS SourceDisplay")
         << QStringLiteral("CustomersTo.NABusName AS DestDisplay") << QStringLiteral("Movements.MoveDesc AS Comment")
         << QStringLiteral("iif(Movements.MoveType = 'R', '', Movements.MoveDocNo) AS DocNo")
         << QStringLiteral("Movements.MoveTrans AS Transport") << QStringLiteral("'' AS RunningTotal")
         << SheepIndKindExpr() + QStringLiteral(" AS MovementType") << busSource + QStringLiteral(" AS NABusNameSource")
         << QStringLiteral("iif(Movements.MoveIDType = 'B', '', iif(Movements.MoveIDType LIKE 'P*', CustomersPurch.NAMAFFHold, "
                           "CustomersFrom.NAMAFFHold)) AS NAMAFFHoldSource")
         << QStringLiteral("iif(Movements.MoveType = 'R', Movements.MoveDocNo, CustomersTo.NABusName) AS NABusNameDest")
         << QStringLiteral("CustomersTo.NAMAFFHold AS NAMAFFHoldDest") << QStringLiteral("Movements.MoveType AS MoveType")
         << QStringLiteral("Movements.MoveSubType AS MoveSubType") << QStringLiteral("Movements.MoveID AS MoveID")
         << idType + QStringLiteral(" AS MoveIDType") << source + QStringLiteral(" AS MoveSource") << dest + QStringLiteral(" AS MoveDest")
         << SheepIndSexAt(date, QStringLiteral("Sex"), QStringLiteral("LSSex")) + QStringLiteral(" AS LSSex")
         << QStringLiteral("Livestock.LSBreed AS LSBreed")
         << SheepIndSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexCode")) + QStringLiteral(" AS SexCode")
         << QStringLiteral("Movements.MoveType AS MoveTypeSort") << QStringLiteral("Livestock.LSIDNo AS MoveLSIDSort")
         << QStringLiteral("Movements.MoveSubType AS MoveSubTypeSort") << QStringLiteral("0 AS MoveIDSort");
    // Movements is joined twice: once for the move itself and once, as MoveFrom, for the one
    // before it. Customers comes in three times, for the destination, the previous place and the
    // invoice party. Though the joins are outer, the WHERE drops animals that have no movement,
    // and also those whose LSDeleteInd is Null, since a comparison with Null is not true. Type 'Y'
    // is left to the sex change parts.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM (((((((((") + animals
           + QStringLiteral(" LEFT JOIN Movements ON Movements.MoveLSID = ") + SheepIndKeyColumn(animals, blnXLSID)
           + QStringLiteral(") LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
                            "LEFT JOIN Customers AS CustomersTo ON Movements.MoveDestination = CustomersTo.NAID) "
                            "LEFT JOIN Movements AS MoveFrom ON MoveFrom.MoveID = Movements.MovePrevID) "
                            "LEFT JOIN Customers AS CustomersFrom ON MoveFrom.MoveDestination  = CustomersFrom.NAID) "
                            "LEFT JOIN Invoice ON (Invoice.InvID = Movements.MoveInvID)) "
                            "LEFT JOIN Customers AS CustomersPurch ON (Invoice.InvSOrDestID = CustomersPurch.NAID)) "
                            "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) "
                            "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                            "WHERE (trim(Livestock.LSDeleteInd) <> 'R') AND (Movements.MoveType LIKE '[RMN]') AND "
                            "(not(Movements.MoveType = 'Y'))");
}

// One side of a sex change: "On" into the new class, "Off" out of the old.
QString SheepIndSexChangePart(const QString& animals, bool blnXLSID, bool blnOn)
{
    const QString side = blnOn ? QStringLiteral("NewSex") : QStringLiteral("OldSex");
    QStringList cols;
    // A change counts +1 in the new class and -1 in the old, so the pair moves a sheep between
    // classes while the total stays the same. MoveSource and MoveDest are plain 0 because the
    // animal goes nowhere. AAAA and ZZZZ order the two lines of one change: the same MoveID sorts
    // Off ahead of On.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("format(Movements.MoveDate, 'dd/mm/yy') AS MovementDate")
         << QStringLiteral("clng(Movements.MoveDate) AS MovementDateSort")
         << (blnOn ? QStringLiteral("'On'") : QStringLiteral("'Off'")) + QStringLiteral(" AS MovementTypeDisplay")
         << QString::number(blnOn ? 1 : 0) + QStringLiteral(" AS NoOn")
         << QStringLiteral("format(%1, '0000000000') AS NoOnSort").arg(blnOn ? 1 : 0)
         << QString::number(blnOn ? 0 : 1) + QStringLiteral(" AS NoOff")
         << QStringLiteral("format(%1, '0000000000') AS NoOffSort").arg(blnOn ? 0 : 1)
         << QStringLiteral("(%1) AS NetOn").arg(blnOn ? 1 : -1)
         << QStringLiteral("Livestock.LSIDType AS LSIDType") << QStringLiteral("Livestock.LSEarTag AS LSEarTag")
         << side + QStringLiteral(".SexDesc AS SexDesc") << QStringLiteral("Breed.BrdDesc AS BrdDesc")
         << QStringLiteral("Livestock.LSEarTag AS IDMark") << QStringLiteral("(OldSex.SexDesc & ' -> ') AS SourceDisplay")
         << QStringLiteral("NewSex.SexDesc AS DestDisplay") << QStringLiteral("Movements.MoveDesc AS Comment")
         << QStringLiteral("'' AS DocNo") << QStringLiteral("Movements.MoveTrans AS Transport") << QStringLiteral("'' AS RunningTotal")
         << (blnOn ? QStringLiteral("'On'") : QStringLiteral("'Off'")) + QStringLiteral(" AS MovementType")
         << QStringLiteral("'' AS NABusNameSource") << QStringLiteral("'' AS NAMAFFHoldSource")
         << QStringLiteral("'' AS NABusNameDest") << QStringLiteral("'' AS NAMAFFHoldDest")
         << QStringLiteral("Movements.MoveType AS MoveType") << QStringLiteral("Movements.MoveSubType AS MoveSubType")
         << QStringLiteral("Movements.MoveID AS MoveID") << QStringLiteral("Movements.MoveIDType AS MoveIDType")
         << QStringLiteral("0 AS MoveSource") << QStringLiteral("0 AS MoveDest") << QStringLiteral("Livestock.LSSex AS LSSex")
         << QStringLiteral("Livestock.LSBreed AS LSBreed")
         << QStringLiteral("(") + side + QStringLiteral(".Sex & ") + side + QStringLiteral(".SexReal & ") + side
                + QStringLiteral(".SexOff) AS SexCode")
         << QStringLiteral("Movements.MoveType AS MoveTypeSort") << QStringLiteral("Livestock.LSIDNo AS MoveLSIDSort")
         << (blnOn ? QStringLiteral("'ZZZZ'") : QStringLiteral("'AAAA'")) + QStringLiteral(" AS MoveSubTypeSort")
         << QStringLiteral("Movements.MoveID AS MoveIDSort");
    // For a sex change MoveDocNo holds the old code and MoveSubType the new one, so Sex is joined
    // once on each. The 'S' test is inside the joins: in the WHERE it would drop a change whose
    // code has no row in Sex.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ((((") + animals
           + QStringLiteral(" LEFT JOIN Movements ON Movements.MoveLSID = ") + SheepIndKeyColumn(animals, blnXLSID)
           + QStringLiteral(") LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
                            "LEFT JOIN Sex As OldSex ON (Movements.MoveDocNo = OldSex.Sex AND OldSex.SexAT = 'S')) "
                            "LEFT JOIN Sex AS NewSex ON (Movements.MoveSubType = NewSex.Sex AND NewSex.SexAT = 'S')) "
                            "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType) "
                            "WHERE (trim(Livestock.LSDeleteInd) <> 'R') AND (Movements.MoveType = 'Y')");
}

} // namespace

// Works in two layers. The full movement list is stored as a query, and the text returned selects
// from it with the caller's filters. Because of that the filters can use computed columns such as
// MoveIDType and MoveSource by name, which a WHERE inside the first query could not do.
QString CAniReports::SIMovementsQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                            const vb::Variant& varDtmDateToIn, const QString& strMoveDirectionIn,
                                            const QString& strMoveIDTypeIn, std::int32_t lngSourceIn, std::int32_t lngDestIn,
                                            const QString& strDocNoIn, std::int32_t lngCurLocationIn, bool blnIncludeOrder,
                                            bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    using ulvshared::SqlQuote;
    const QString source = QStringLiteral("SIMovementsQueryString");
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    QString tail;
    // Each condition brings its own AND, since the returned SELECT opens its WHERE with a test on
    // LSIDNo for them to follow.
    const auto add = [&tail](const QString& cond) { tail += QStringLiteral(" AND ") + cond; };
    // MovementDateSort is a whole day number, turned back to a date for the comparison. Both
    // limits are inclusive, so a range from 1 to 31 March keeps the moves recorded on either day.
    if (sh::SheepDateGiven(varDtmDateFromIn))
        add(QStringLiteral("(cdate(MovementDateSort) >= ") + ulvshared::SqlDate(vb::CDate(varDtmDateFromIn)) + QStringLiteral(") "));
    if (sh::SheepDateGiven(varDtmDateToIn))
        add(QStringLiteral("(cdate(MovementDateSort) <= ") + ulvshared::SqlDate(vb::CDate(varDtmDateToIn)) + QStringLiteral(") "));
    // An empty direction hides the renamed external codes, while ALL adds no condition and shows
    // them too. ON and OFF each take in one of those codes, FR and FO, and IEXT asks for FF alone.
    // The empty and ALL tests use the text untrimmed, so a direction made up of blanks ends in
    // error 5 like an unknown word.
    const QString direction = strMoveDirectionIn.trimmed();
    if (strMoveDirectionIn.isEmpty())
        add(QStringLiteral("(NOT (MoveIDType LIKE 'F*'))"));
    else if (strMoveDirectionIn == QLatin1String("ALL")) {
    } else if (direction == QLatin1String("ON"))
        add(QStringLiteral("((MoveIDType LIKE '[ABP]*') OR (MoveIDType = 'FR'))"));
    else if (direction == QLatin1String("OFF"))
        add(QStringLiteral("((MoveIDType LIKE '[YZ]*') OR (MoveIDType = 'FO'))"));
    else if (direction == QLatin1String("INT"))
        add(QStringLiteral("(MoveIDType LIKE '[I]')"));
    else if (direction == QLatin1String("IEXT"))
        add(QStringLiteral("(MoveIDType = 'FF')"));
    else
        vb::Raise(5, source, QStringLiteral("Invalid Movement Direction: ") + strMoveDirectionIn);
    // Brought to the codes that the stored query shows, so 'er' searches for FR. The star added
    // below makes it a prefix search: P finds both PE and PI.
    QString idType = strMoveIDTypeIn.trimmed().toUpper();
    idType.replace(QLatin1String("ER"), QLatin1String("FR"))
        .replace(QLatin1String("EE"), QLatin1String("FF"))
        .replace(QLatin1String("EO"), QLatin1String("FO"));
    if (!idType.isEmpty()) add(QStringLiteral("(MoveIDType LIKE ") + SqlQuote(idType + QStringLiteral("*")) + QStringLiteral(") "));
    // Limiting this to types M and N keeps re-tags out; they are in the stored list with a source
    // and destination of their own.
    if (lngSourceIn != 0) add(QStringLiteral("(MoveSource = %1)  AND (MoveType LIKE '[MN]') ").arg(lngSourceIn));
    if (lngDestIn != 0) add(QStringLiteral("(MoveDest = %1)  AND (MoveType LIKE '[MN]') ").arg(lngDestIn));
    // Compared with IDMark, which the stored query fills from the ear tag. No star is added, so
    // the whole tag must match unless the caller's text brings its own wildcard.
    if (!strDocNoIn.isEmpty()) add(QStringLiteral("(IDMark LIKE ") + SqlQuote(strDocNoIn.trimmed()) + QStringLiteral(") "));
    // Takes moves into the location and moves out of it. The letters left out are those with no
    // such end: sales and deaths do not arrive, births and purchases do not leave.
    if (lngCurLocationIn != 0)
        add(QStringLiteral("((MoveDest = %1 AND MoveIDType LIKE '[!ZY]*') OR (MoveSource = %1 AND MoveIDType LIKE '[!BP]*') )")
                .arg(lngCurLocationIn));

    // Sex change lines have 0 as source and destination, so a search by place could not match
    // them. They are left out of the union altogether when a source, destination, tag or location
    // is asked for.
    const bool sexChanges = lngSourceIn == 0 && lngDestIn == 0 && strDocNoIn.isEmpty() && lngCurLocationIn == 0;
    QString sql = SheepIndMainPart(animals, blnIncXLSIDPrefix, lngCurLocationIn);
    // mid(7) cuts off the seven characters of 'SELECT ', which the joining text already supplies,
    // so the sex change parts must begin with exactly that word and one space. UNION without ALL
    // drops repeated rows; MoveID is in each row, so two different movements are not merged.
    if (sexChanges)
        sql = QStringLiteral("(") + sql + QStringLiteral(") UNION (SELECT ")
              + SheepIndSexChangePart(animals, blnIncXLSIDPrefix, true).mid(7) + QStringLiteral(") UNION (SELECT ")
              + SheepIndSexChangePart(animals, blnIncXLSIDPrefix, false).mid(7) + QStringLiteral(") ");
    if (blnIncludeOrder)
        sql += sexChanges ? QStringLiteral(" ORDER BY MovementDateSort, MoveTypeSort, MoveLSIDSort, MoveIDSort, MoveSubTypeSort, "
                                           "SourceDisplay, DestDisplay, SexDesc, BrdDesc")
                          // Without the union the sort columns are named by their fields (the
                          // main lines' MoveIDSort is the same 0 throughout).
                          : QStringLiteral(" ORDER BY Movements.MoveDate, Movements.MoveType, Livestock.LSIDNo, "
                                           "Movements.MoveSubType, SexDesc, BrdDesc");
    jet::Database& db = sh::SheepDataSet(source);
    const QString name = sh::SheepTempName(QStringLiteral("TEMP_SIMOVEMENTDATA"));
    // An old query under this name has to go first, as CreateQueryDef will not overwrite one. The
    // text returned holds just the name, so it must be run while the stored query is still there.
    sh::SheepDropQuery(db, name);
    db.CreateQueryDef(name, sql);
    return QStringLiteral("SELECT    * FROM ") + name + QStringLiteral(" WHERE (") + name + QStringLiteral(".LSIDNo > 0) ") + tail;
}

// Returns the SELECT itself and stores nothing, unlike SIMovementsQueryString, so the filters go
// straight into its WHERE and have to name table fields.
QString CAniReports::SISalesQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                        const vb::Variant& varDtmDateToIn, std::int32_t lngDestIn, const QString& strDocNoIn,
                                        bool blnIncludeOrder, bool blnIncXLSIDPrefix, std::int32_t lngSireIn)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SISalesQueryString");
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    QString where = QStringLiteral("(Movements.MoveSubType = 'Y')");
    if (sh::SheepDateGiven(varDtmDateFromIn))
        where += QStringLiteral(" AND (Invoice.InvDate >= ") + ulvshared::SqlDateTime(vb::CDate(varDtmDateFromIn)) + QStringLiteral(") ");
    if (sh::SheepDateGiven(varDtmDateToIn))
        where += QStringLiteral(" AND (Invoice.InvDate <= ") + ulvshared::SqlDateTime(vb::CDate(varDtmDateToIn)) + QStringLiteral(") ");
    if (lngDestIn != 0) where += QStringLiteral(" AND (Invoice.InvNAID = %1) ").arg(lngDestIn);
    if (!strDocNoIn.isEmpty())
        where += QStringLiteral(" AND (Movements.MoveIDMark LIKE ") + ulvshared::SqlQuote(strDocNoIn.trimmed()) + QStringLiteral(") ");
    if (lngSireIn > 0) where += QStringLiteral(" AND (Livestock.LSSireID = %1) ").arg(lngSireIn);
    const QString money = ulvshared::SqlQuote(ulvanimals::g->strCurFormat);
    const auto fmt = [&money](const QString& e) { return QStringLiteral("format(") + e + QStringLiteral(", ") + money + QStringLiteral(")"); };
    const std::int32_t weighing = ulvanimals::pf->GetDSFixedNo(QStringLiteral("V"));
    // A weighing is a usage of the item whose number is looked up under 'V', with the weight in
    // UseQtyPerDay. The same FROM and WHERE text serves the count and the value, so they cannot
    // drift apart. The count comes first to give 0, not Null, for a sheep that has no weighing
    // above zero.
    const QString weighings = QStringLiteral(" FROM Usage WHERE UseLSID = Livestock.LSIDNo AND UseDSID = %1 AND UseQtyPerDay > 0)")
                                  .arg(weighing);
    const QString weight = QStringLiteral("iif((SELECT Count(*)") + weighings + QStringLiteral(" > 0, (SELECT Last(UseQtyPerDay)")
                           + weighings + QStringLiteral(", 0)");
    const QString date = QStringLiteral("MVT.MoveDate");
    QStringList cols;
    // Jet lets later columns use Weight and TotalCostCur by alias, so those names must stay in
    // step. For a net of 500, a quantity of 4 and a weight of 40, AvPrice is 125 and PoundsPerKg
    // 12.5; a quantity or weight of zero gives 0 without a division. TotalCostCur is a constant 0,
    // so the net prices equal the plain ones.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("Livestock.LSIDType AS LSIDType")
         << QStringLiteral("format(Invoice.InvDate, 'dd/mm/yy') AS InvDate")
         << QStringLiteral("format(clng(Invoice.InvDate), '000000000000') AS InvDateSort")
         << SheepIndSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexDesc")) + QStringLiteral(" AS SexDesc")
         << QStringLiteral("format(Invoice.InvQty, '0') AS InvQty") << QStringLiteral("Customers.NABusName AS NABusName")
         << QStringLiteral("Customers.NASeq AS NASeq") << QStringLiteral("Breed.BrdDesc AS BrdDesc")
         << fmt(weight) + QStringLiteral(" AS Weight") << fmt(QStringLiteral("Weight")) + QStringLiteral(" AS AvWeight")
         << fmt(QStringLiteral("Invoice.InvNet")) + QStringLiteral(" AS Price")
         << fmt(QStringLiteral("iif((Invoice.InvQty > 0), (Invoice.InvNet / Invoice.InvQty), 0)")) + QStringLiteral(" AS AvPrice")
         << fmt(QStringLiteral("iif((Weight > 0), (Invoice.InvNet / Weight), 0)")) + QStringLiteral(" AS PoundsPerKg")
         << fmt(QStringLiteral("0")) + QStringLiteral(" AS Commission") << fmt(QStringLiteral("0")) + QStringLiteral(" AS MLC")
         << fmt(QStringLiteral("0")) + QStringLiteral(" AS MeatInsp") << fmt(QStringLiteral("0")) + QStringLiteral(" AS Luck")
         << QStringLiteral("(0) AS TotalCostCur") << fmt(QStringLiteral("TotalCostCur")) + QStringLiteral(" AS TotalCost")
         << fmt(QStringLiteral("iif((Invoice.InvQty > 0), ((Invoice.InvNet - TotalCostCur) / Invoice.InvQty), 0)"))
                + QStringLiteral(" AS AvNetPrice")
         << fmt(QStringLiteral("iif((Weight > 0), ((Invoice.InvNet - TotalCostCur) / Weight), 0)")) + QStringLiteral(" AS AvNetPricePerKg")
         << SheepIndSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexCode")) + QStringLiteral(" AS SexCode")
         << QStringLiteral("MVT.MoveDate AS MoveDate");
    // The inner joins keep animals that have an invoice with a movement on it. Movements carries
    // the test on MoveSubType and the MoveIDMark filter, while MVT, joined on the same invoice,
    // supplies the date at which the sex is read.
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ((((((") + animals
                  + QStringLiteral(" LEFT JOIN Livestock ON ") + SheepIndKeyColumn(animals, blnIncXLSIDPrefix)
                  + QStringLiteral(" = Livestock.LSIDNo) INNER JOIN Invoice ON (Livestock.LSIDNo = Invoice.InvStkID)) "
                                   "LEFT JOIN Customers ON (Invoice.InvNAID = Customers.NAID)) "
                                   "INNER JOIN Movements ON Movements.MoveInvID = Invoice.InvID) "
                                   "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                                   "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) "
                                   "LEFT JOIN Movements AS MVT ON (Invoice.InvID = MVT.MoveInvID) WHERE ")
                  + where;
    if (blnIncludeOrder) sql += QStringLiteral(" ORDER BY InvDate");
    return sql;
}

// Checks the names, lets the report code choose a builder, and then either returns that SQL or
// stores it under the report name and returns a SELECT from it. Parameters without a name are
// accepted and not used. A code that matches no branch leaves the SQL empty, and with no report
// name that empty text is what the caller gets.
QString CAniReports::SIReportQueryString(
    const QString& strTempSIAnimalsQueryIn, const QString& strReportTypeIn, const QString& strTempSIReportQueryIn,
    const vb::Variant& varDtmDateFromIn, const vb::Variant& varDtmDateToIn, const QString&, std::int32_t lngCurLocationIn,
    const QString&, const QString& strSexCodeIn, const QString& strRealSexIn, const QString& strOffSexIn,
    const QString& strMoveDirectionIn, const QString& strMoveIDTypeIn, std::int32_t lngDestIn, std::int32_t lngSourceIn,
    const QString& strDocNoIn, const QString&, std::int32_t, std::int32_t, const QString&, const QString&, std::int32_t,
    const QString&, bool blnIncludeOrder, bool, bool blnFemaleSheep, const QString& strSheepStatusIn, bool blnFullLSTempQuery,
    const QString&, bool blnIncXLSIDPrefix, std::int32_t lngTupIn, std::int32_t lngSireIn, const QString&)
{
    namespace sh = ulvanimals::sheep;
    using ulvshared::SqlQuote;
    const QString source = QStringLiteral("SIReportQueryString");
    sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    const QString reportName = strTempSIReportQueryIn.trimmed();
    sh::SheepCheckedQueryName(reportName, source);
    // The caller's sex filters, as a condition on the stored query's SexCode.
    QString sexCond;
    const auto quoted = [](const QString& v) { return ulvshared::SqlEscape(v); };
    // The first sex filter uses like, so it can be a pattern such as a set of letters in square
    // brackets; the other two must equal their character. The quotes are written here by hand,
    // which is why the value is escaped and not passed through SqlQuote.
    if (!strSexCodeIn.trimmed().isEmpty())
        sexCond += QStringLiteral(" (Mid(SexCode,1,1) like '") + quoted(strSexCodeIn) + QStringLiteral("') ");
    if (!strRealSexIn.trimmed().isEmpty())
        sexCond += (sexCond.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral(" (Mid(SexCode,2,1) = '")
                   + quoted(strRealSexIn) + QStringLiteral("') ");
    if (!strOffSexIn.trimmed().isEmpty())
        sexCond += (sexCond.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral(" (Mid(SexCode,3,1) = '")
                   + quoted(strOffSexIn) + QStringLiteral("') ");
    static const QStringList kNotBuilt = {QStringLiteral("SASS"), QStringLiteral("SFIN"), QStringLiteral("SMED")};
    // Raised before a builder is called, so a query already stored under the report name is left
    // as it was.
    if (kNotBuilt.contains(strReportTypeIn))
        vb::Raise(5, source, QStringLiteral("The ") + strReportTypeIn
                                 + QStringLiteral(" report of individually recorded sheep is not available"));
    QString sql;
    // SIMovementsQueryString takes source before destination, the reverse of this method's own
    // parameters. Both are plain integers, so the compiler would not notice a swap. The lambing
    // reports share one builder and differ in its letter and flags: those with D pass lngTupIn,
    // those with L pass lngSireIn, and the one with S passes neither.
    if (strReportTypeIn == QLatin1String("SMVT"))
        sql = SIMovementsQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, strMoveDirectionIn,
                                     strMoveIDTypeIn, lngSourceIn, lngDestIn, strDocNoIn, lngCurLocationIn, blnIncludeOrder,
                                     blnIncXLSIDPrefix);
    else if (strReportTypeIn == QLatin1String("SSAL"))
        sql = SISalesQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, lngDestIn, strDocNoIn,
                                 blnIncludeOrder, blnIncXLSIDPrefix, lngSireIn);
    else if (strReportTypeIn == QLatin1String("SEHS"))
        sql = SILambingQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, strSexCodeIn, strRealSexIn,
                                   strOffSexIn, QStringLiteral("D"), false, true, true, blnFullLSTempQuery, lngTupIn, 0);
    else if (strReportTypeIn == QLatin1String("SLDT"))
        sql = SILambingQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, strSexCodeIn, strRealSexIn,
                                   strOffSexIn, QStringLiteral("D"), true, true, true, blnFullLSTempQuery, lngTupIn, 0);
    else if (strReportTypeIn == QLatin1String("SLDN"))
        sql = SILambingQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, strSexCodeIn, strRealSexIn,
                                   strOffSexIn, QStringLiteral("L"), true, true, true, blnFullLSTempQuery, 0, lngSireIn);
    else if (strReportTypeIn == QLatin1String("SLSW"))
        sql = SILambingQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, strSexCodeIn, strRealSexIn,
                                   strOffSexIn, QStringLiteral("L"), false, false, false, blnFullLSTempQuery, 0, lngSireIn);
    else if (strReportTypeIn == QLatin1String("SSVP"))
        sql = SILambingQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, strSexCodeIn, strRealSexIn,
                                   strOffSexIn, QStringLiteral("S"), true, false, false, blnFullLSTempQuery, 0, 0);
    else if (strReportTypeIn == QLatin1String("SLAM"))
        sql = SILambingEventsQueryString(strTempSIAnimalsQueryIn, varDtmDateFromIn, varDtmDateToIn, blnIncXLSIDPrefix);
    else if (strReportTypeIn == QLatin1String("SFGN"))
        sql = SIGeneticsQueryString(strTempSIAnimalsQueryIn, blnFemaleSheep, strSheepStatusIn);
    // Without a report name the caller gets the builder's SQL as it stands. The condition in
    // sexCond is not applied on this path, because it needs SexCode as a column of a stored query.
    if (reportName.isEmpty()) return sql;
    jet::Database& db = sh::SheepDataSet(source);
    // For SMVT this is a second layer: the query stored here selects from the one that
    // SIMovementsQueryString stored, so both must exist when the result is run.
    sh::SheepDropQuery(db, reportName);
    db.CreateQueryDef(reportName, sql);
    QString result = QStringLiteral("SELECT * FROM ") + reportName + QStringLiteral(" ");
    // The lambing, lambing-event and genetics queries have no SexCode column
    // (the lambing query applies the sex filters itself).
    static const QStringList kNoSexCode = {QStringLiteral("SEHS"), QStringLiteral("SLDN"), QStringLiteral("SLDT"),
                                           QStringLiteral("SLSW"), QStringLiteral("SSVP"), QStringLiteral("SLAM"),
                                           QStringLiteral("SFGN")};
    if (!sexCond.trimmed().isEmpty() && !kNoSexCode.contains(strReportTypeIn)) result += QStringLiteral("   WHERE ") + sexCond;
    return result;
}
