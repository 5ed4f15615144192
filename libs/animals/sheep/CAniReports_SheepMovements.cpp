// The movement lines of flock (group-recorded) stock: one stored query of
// every line of the wanted group records, classified by direction, and the
// filtered SELECT over it.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"

#include <QStringList>

namespace {

// In a Jet LIKE pattern this matches a text holding '@' or '^' anywhere. Negation in Jet brackets
// is '!', so '^' stands for itself here.
const QString kSheepMoveOwn = QStringLiteral("*[@^]*");

// The acquisition test: an invoice line behind it and not a sale or death.
QString SheepMoveBoughtCond()
{
    // Sales and deaths may carry an invoice too, hence the second test. A null MoveInvID makes the
    // whole test null, which iif treats as false.
    return QStringLiteral("(Movements.MoveInvID > 0 And not (Movements.MoveSubType like '[YZ]'))");
}

// The alias must be one of the Customers joins made in SheepMoveMainPart. If that join found no
// customer, NARecType is null and the line counts as not own.
QString SheepMoveOwn(const QString& alias)
{
    return QStringLiteral("(") + alias + QStringLiteral(".NARecType like '") + kSheepMoveOwn + QStringLiteral("')");
}

// The ID type of a main line, the rules in their order.
QString SheepMoveIDTypeExpr()
{
    // The first rule that holds wins. A bought line is B when the invoice's customer is own and P
    // otherwise; then subtypes Y and Z stand for themselves. What remains is judged by its two
    // ends: both own gives I, only the source own gives FO, only the destination own gives FR, and
    // neither gives FF.
    return QStringLiteral("iif(") + SheepMoveBoughtCond() + QStringLiteral(", iif(") + SheepMoveOwn(QStringLiteral("CustomersPurch"))
           + QStringLiteral(", 'B', 'P'), iif(Movements.MoveSubType = 'Y', 'Y', iif(Movements.MoveSubType = 'Z', 'Z', iif(")
           + SheepMoveOwn(QStringLiteral("CustomersFrom")) + QStringLiteral(" and ") + SheepMoveOwn(QStringLiteral("CustomersTo"))
           + QStringLiteral(", 'I', iif(") + SheepMoveOwn(QStringLiteral("CustomersFrom")) + QStringLiteral(", 'FO', iif(")
           + SheepMoveOwn(QStringLiteral("CustomersTo")) + QStringLiteral(", 'FR', 'FF'))))))");
}

// These are the same tests in the same order as in SheepMoveIDTypeExpr, with words for the codes:
// B is Birth, P Purchase, Y Sold, Z Died, I Internal, FO Ext (Out), FR Ext (Return) and FF
// External. Change both together, or the type shown will disagree with the MoveIDType the filters
// test.
QString SheepMoveTypeExpr()
{
    return QStringLiteral("iif(") + SheepMoveBoughtCond() + QStringLiteral(", iif(") + SheepMoveOwn(QStringLiteral("CustomersPurch"))
           + QStringLiteral(", 'Birth', 'Purchase'), iif(Movements.MoveSubType = 'Y', 'Sold', iif(Movements.MoveSubType = 'Z', "
                            "'Died', iif(")
           + SheepMoveOwn(QStringLiteral("CustomersFrom")) + QStringLiteral(" and ") + SheepMoveOwn(QStringLiteral("CustomersTo"))
           + QStringLiteral(", 'Internal', iif(") + SheepMoveOwn(QStringLiteral("CustomersFrom"))
           + QStringLiteral(", 'Ext (Out)', iif(") + SheepMoveOwn(QStringLiteral("CustomersTo"))
           + QStringLiteral(", 'Ext (Return)', 'External'))))))");
}

// A field of the source customer of a main line.
QString SheepMoveSourceField(const QString& field)
{
    // A bought line takes its source from the invoice's customer, any other line from
    // Movements.MoveSource. The field name is pasted behind both aliases, so it has to be a column
    // of Customers.
    return QStringLiteral("iif(") + SheepMoveBoughtCond() + QStringLiteral(", CustomersPurch.") + field
           + QStringLiteral(", CustomersFrom.") + field + QStringLiteral(")");
}

// The FROM head: the animal query joined to the lines, or the lines alone.
QString SheepMoveFromHead(const QString& animals, bool blnXLSID)
{
    // The animal query may name its key XLSIDNo instead of LSIDNo, which is what the flag selects.
    // An animal without movements yields a row of nulls here, and the MoveType test in the WHERE
    // of both parts drops it.
    if (animals.isEmpty()) return QStringLiteral("Movements");
    return animals + QStringLiteral(" LEFT JOIN Movements ON Movements.MoveLSID = ") + animals
           + (blnXLSID ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
}

// Builds the SELECT for all lines except the '+' and '-' ones, which SheepMoveAgeingPart handles.
// A location of 0 means that quantities are counted for the whole holding rather than for one
// place.
QString SheepMoveMainPart(const QString& animals, bool blnXLSID, std::int32_t lngLocation, const QString& period)
{
    const QString idType = SheepMoveIDTypeExpr();
    const QString source = SheepMoveSourceField(QStringLiteral("NAID"));
    const QString loc = QString::number(lngLocation);
    // Take 10 head moved internally from place 5 to place 8. Seen from 8 they are 10 on and 0 off,
    // net 10; seen from 5 they are 0 on and 10 off, net -10. With no location they count as 10 on
    // and 10 off, so an internal move nets to 0.
    const QString noOn = lngLocation != 0
                             ? QStringLiteral("iif(CustomersTo.NAID = ") + loc + QStringLiteral(" and ") + idType
                                   + QStringLiteral(" LIKE '[!Z]*', Movements.MoveQty, 0)")
                             : QStringLiteral("iif(not(") + idType + QStringLiteral(" in ('Y', 'Z')), Movements.MoveQty, 0)");
    // With a location, a birth never counts as leaving its source. Without one, both births and
    // purchases are kept out of the off count.
    const QString noOff = lngLocation != 0
                              ? QStringLiteral("iif(") + source + QStringLiteral(" = ") + loc + QStringLiteral(" and ") + idType
                                    + QStringLiteral(" LIKE '[!B]*', Movements.MoveQty, 0)")
                              : QStringLiteral("iif(not(") + idType + QStringLiteral(" in ('B', 'P')), Movements.MoveQty, 0)");
    const QString busSource = SheepMoveSourceField(QStringLiteral("NABusName"));
    QStringList cols;
    // UNION pairs columns by position, so this list and the one in SheepMoveAgeingPart must keep
    // the same number and order. The names of the first SELECT become those of the result. The
    // ten-digit forms make text sort like numbers: 0000000007 comes before 0000000012.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("format(Movements.MoveDate, 'dd/mm/yy') AS MovementDate")
         << QStringLiteral("clng(Movements.MoveDate) AS MovementDateSort")
         << SheepMoveTypeExpr() + QStringLiteral(" AS MovementTypeDisplay") << noOn + QStringLiteral(" AS NoOn")
         << QStringLiteral("format(") + noOn + QStringLiteral(", '0000000000') AS NoOnSort") << noOff + QStringLiteral(" AS NoOff")
         << QStringLiteral("format(") + noOff + QStringLiteral(", '0000000000') AS NoOffSort")
         << QStringLiteral("(") + noOn + QStringLiteral(" - ") + noOff + QStringLiteral(") AS NetOn")
         << QStringLiteral("Livestock.LSIDType AS LSIDType") << QStringLiteral("Livestock.LSEarTag AS LSEarTag")
         << QStringLiteral("Sex.SexDesc AS SexDesc") << QStringLiteral("Breed.BrdDesc AS BrdDesc")
         << QStringLiteral("Movements.MoveIDMark AS IDMark")
         << QStringLiteral("iif(") + idType + QStringLiteral(" LIKE 'B*', '', ") + busSource + QStringLiteral(") AS SourceDisplay")
         << QStringLiteral("CustomersTo.NABusName AS DestDisplay") << QStringLiteral("Movements.MoveDesc AS Comment")
         << QStringLiteral("Movements.MoveDocNo AS DocNo") << QStringLiteral("Movements.MoveTrans AS Transport")
         << QStringLiteral("'' AS RunningTotal") << SheepMoveTypeExpr() + QStringLiteral(" AS MovementType")
         << busSource + QStringLiteral(" AS NABusNameSource")
         << SheepMoveSourceField(QStringLiteral("NAMAFFHold")) + QStringLiteral(" AS NAMAFFHoldSource")
         << QStringLiteral("CustomersTo.NABusName AS NABusNameDest") << QStringLiteral("CustomersTo.NAMAFFHold AS NAMAFFHoldDest")
         << QStringLiteral("Movements.MoveType AS MoveType") << QStringLiteral("Movements.MoveSubType AS MoveSubType")
         << QStringLiteral("Movements.MoveID AS MoveID") << idType + QStringLiteral(" AS MoveIDType")
         << source + QStringLiteral(" AS MoveSource") << QStringLiteral("CustomersTo.NAID AS MoveDest")
         << QStringLiteral("Livestock.LSSex AS LSSex") << QStringLiteral("Livestock.LSBreed AS LSBreed")
         << QStringLiteral("'' AS SexCode") << QStringLiteral("Movements.MoveType AS MoveTypeSort")
         << QStringLiteral("Livestock.LSIDNo AS MoveLSIDSort") << QStringLiteral("Movements.MoveSubType AS MoveSubTypeSort")
         << QStringLiteral("0 AS MoveIDSort");
    // Jet wants chained joins nested in parentheses, so a further join needs one more opening
    // bracket here and its closing one below. Sex and Breed are looked up by the code together
    // with the first letter of LSIDType. The test on LSDeleteInd also drops movements whose animal
    // record was not found.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM (((((((")
           + SheepMoveFromHead(animals, blnXLSID)
           + QStringLiteral(") LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
                            "LEFT JOIN Customers AS CustomersTo ON Movements.MoveDestination = CustomersTo.NAID) "
                            "LEFT JOIN Customers AS CustomersFrom ON Movements.MoveSource  = CustomersFrom.NAID) "
                            "LEFT JOIN Invoice ON (Invoice.InvID = Movements.MoveInvID)) "
                            "LEFT JOIN Customers AS CustomersPurch ON (Invoice.InvSOrDestID = CustomersPurch.NAID)) "
                            "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) "
                            "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType) "
                            "WHERE (trim(Livestock.LSDeleteInd) = '') AND (Movements.MoveType = 'M') AND "
                            "(not(Movements.MoveSubType like '[+-]'))")
           + period;
}

// A change within the flock is stored as two movements with neighbouring numbers, '-' first and
// '+' next. The line with '-' at MoveID 100 finds its partner at 101, and the '+' line at 101
// finds 100. Both lines describe the change in the same direction, from the '-' side to the '+'
// side.
QString SheepMoveAgeingPart(const QString& animals, bool blnXLSID, const QString& period)
{
    const QString plus = QStringLiteral("(Movements.MoveSubType = '+')");
    QStringList cols;
    // MoveIDType joins the two sex codes in the order of the change, so sex L turning into E gives
    // LE on both lines, a form the INT direction looks for. The sort columns put these lines after
    // the day's ordinary ones ('Y' after 'M') and the off lines before the on lines ('AAAA' before
    // 'ZZZZ').
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("format(Movements.MoveDate, 'dd/mm/yy') AS MovementDate")
         << QStringLiteral("clng(Movements.MoveDate) AS MovementDateSort")
         << QStringLiteral("iif(") + plus + QStringLiteral(", 'On', 'Off') AS MovementTypeDisplay")
         << QStringLiteral("iif(") + plus + QStringLiteral(", Movements.MoveQty, 0) AS NoOn")
         << QStringLiteral("format(iif(") + plus + QStringLiteral(", Movements.MoveQty, 0), '0000000000') AS NoOnSort")
         << QStringLiteral("iif(") + plus + QStringLiteral(", 0, Movements.MoveQty) AS NoOff")
         << QStringLiteral("format(iif(") + plus + QStringLiteral(", 0, Movements.MoveQty), '0000000000') AS NoOffSort")
         << QStringLiteral("(iif(") + plus + QStringLiteral(", Movements.MoveQty, 0) - iif(") + plus
                + QStringLiteral(", 0, Movements.MoveQty)) AS NetOn")
         << QStringLiteral("Livestock.LSIDType AS LSIDType") << QStringLiteral("Livestock.LSEarTag AS LSEarTag")
         << QStringLiteral("Sex.SexDesc AS SexDesc") << QStringLiteral("Breed.BrdDesc AS BrdDesc")
         << QStringLiteral("Movements.MoveIDMark AS IDMark")
         << QStringLiteral("iif(") + plus + QStringLiteral(", SexOtherSide.SexDesc & ' -> ', Sex.SexDesc & ' -> ') AS SourceDisplay")
         << QStringLiteral("iif(") + plus + QStringLiteral(", Sex.SexDesc, SexOtherSide.SexDesc) AS DestDisplay")
         << QStringLiteral("Movements.MoveDesc AS Comment") << QStringLiteral("Movements.MoveDocNo AS DocNo")
         << QStringLiteral("Movements.MoveTrans AS Transport") << QStringLiteral("'' AS RunningTotal")
         << QStringLiteral("iif(") + plus + QStringLiteral(", 'On', 'Off') AS MovementType")
         << QStringLiteral("'' AS NABusNameSource") << QStringLiteral("'' AS NAMAFFHoldSource")
         << QStringLiteral("'' AS NABusNameDest") << QStringLiteral("'' AS NAMAFFHoldDest")
         << QStringLiteral("Movements.MoveType AS MoveType") << QStringLiteral("Movements.MoveSubType AS MoveSubType")
         << QStringLiteral("Movements.MoveID AS MoveID")
         << QStringLiteral("iif(") + plus
                + QStringLiteral(", (LivestockOtherSide.LSSex & Livestock.LSSex), (Livestock.LSSex & LivestockOtherSide.LSSex)) "
                                 "AS MoveIDType")
         << QStringLiteral("0 AS MoveSource") << QStringLiteral("0 AS MoveDest") << QStringLiteral("Livestock.LSSex AS LSSex")
         << QStringLiteral("Livestock.LSBreed AS LSBreed") << QStringLiteral("'' AS SexCode") << QStringLiteral("'Y' AS MoveTypeSort")
         << QStringLiteral("0 AS MoveLSIDSort")
         << QStringLiteral("iif(") + plus + QStringLiteral(", 'ZZZZ', 'AAAA') AS MoveSubTypeSort") << QStringLiteral("0 AS MoveIDSort");
    // The partner is reached by number alone, through UsageOtherSide to its animal and then to its
    // sex. As these are LEFT JOINs, a line without a partner stays, with that side of the
    // description blank.
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ((((((")
           + SheepMoveFromHead(animals, blnXLSID)
           + QStringLiteral(") LEFT JOIN Livestock ON Movements.MoveLSID = Livestock.LSIDNo) "
                            "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) "
                            "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                            "LEFT JOIN Movements AS UsageOtherSide ON UsageOtherSide.MoveID = iif((Movements.MoveSubType = '-'), "
                            "(Movements.MoveID + 1), (Movements.MoveID - 1))) "
                            "LEFT JOIN Livestock AS LivestockOtherSide ON (UsageOtherSide.MoveLSID = LivestockOtherSide.LSIDNo)) "
                            "LEFT JOIN Sex AS SexOtherSide ON (LivestockOtherSide.LSSex = SexOtherSide.Sex AND "
                            "Left(LivestockOtherSide.LSIDType,1) = SexOtherSide.SexAT) "
                            "WHERE (trim(Livestock.LSDeleteInd) = '') AND (Movements.MoveType = 'M') AND "
                            "(Movements.MoveSubType like '[+-]')")
           + period;
}

// A bound on the lines' own dates, a day wider than the period on each side,
// so that a period's lines are picked before the joins; the exact test on
// MovementDateSort (the date rounded to its day) stays in the condition tail.
QString SheepMovePeriod(const vb::Variant& varFrom, const vb::Variant& varTo)
{
    namespace sh = ulvanimals::sheep;
    // For a period from 10 to 12 March this keeps dates from 9 March up to, but not including, 13
    // March. A line of 9 March at 18:00 rounds to 10 March and so belongs to the period; a bound
    // at the 10th itself would lose it. A date not given adds no bound.
    QString out;
    if (sh::SheepDateGiven(varFrom))
        out += QStringLiteral(" AND (Movements.MoveDate >= ") + ulvshared::SqlDate(vb::CDate(varFrom) - 1.0) + QStringLiteral(")");
    if (sh::SheepDateGiven(varTo))
        out += QStringLiteral(" AND (Movements.MoveDate < ") + ulvshared::SqlDate(vb::CDate(varTo) + 1.0) + QStringLiteral(")");
    return out;
}

} // namespace

// Stores the classified lines as a query and returns the text of a SELECT that filters it. Two
// steps are needed because the filters use computed columns such as MoveIDType and MoveSource,
// which Jet does not let a WHERE refer to by alias in the SELECT that defines them. The caller has
// to run the returned text while the stored query still exists.
QString CAniReports::SDMovementDataQuery(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                         const vb::Variant& varDtmMovementDateToIn, const QString& strMoveDirectionIn,
                                         const QString& strMoveIDTypeIn, std::int32_t lngSourceIn, std::int32_t lngDestIn,
                                         const QString& strDocNoIn, std::int32_t lngCurLocationIn, bool blnIncludeOrder,
                                         bool blnIncXLSIDPrefix, const QString& strExcludeMoveIDTypeIn,
                                         bool blnForceExcludeAgeingIn, const QString& strLSTypeIn)
{
    namespace sh = ulvanimals::sheep;
    using ulvshared::SqlQuote;
    const QString source = QStringLiteral("SDMovementDataQuery");
    const QString animals = sh::SheepCheckedQueryName(strTempQueryNameIn, source);
    // The condition tail, built (and checked) before anything is stored.
    QString tail;
    // Each condition brings its own leading AND, since the tail follows a test that is always
    // present in the returned SELECT.
    const auto add = [&tail](const QString& cond) { tail += QStringLiteral(" AND ") + cond; };
    // MovementDateSort is a whole day number, which cdate turns back into a date. Both ends of the
    // period are included.
    if (sh::SheepDateGiven(varDtmMovementDateFromIn))
        add(QStringLiteral("(cdate(MovementDateSort) >= ") + ulvshared::SqlDate(vb::CDate(varDtmMovementDateFromIn))
            + QStringLiteral(") "));
    if (sh::SheepDateGiven(varDtmMovementDateToIn))
        add(QStringLiteral("(cdate(MovementDateSort) <= ") + ulvshared::SqlDate(vb::CDate(varDtmMovementDateToIn))
            + QStringLiteral(") "));
    const QString direction = strMoveDirectionIn.trimmed();
    if (strMoveDirectionIn.isEmpty())
        add(QStringLiteral("(NOT (MoveIDType LIKE 'F*'))"));
    else if (strMoveDirectionIn == QLatin1String("ALL")) {
    } else if (direction == QLatin1String("ON"))
        add(QStringLiteral("((MoveIDType LIKE '[BP]') OR (MoveIDType = 'FR'))"));
    else if (direction == QLatin1String("OFF"))
        add(QStringLiteral("((MoveIDType LIKE '[YZ]') OR (MoveIDType = 'FO'))"));
    else if (direction == QLatin1String("INT"))
        add(QStringLiteral("((MoveIDType LIKE '[I]') OR (MoveIDType LIKE '[ERLMGSU][ERLMGSU]'))"));
    else if (direction == QLatin1String("IEXT"))
        add(QStringLiteral("(MoveIDType = 'FF')"));
    else
        vb::Raise(5, source, QStringLiteral("Invalid Movement Direction: ") + strMoveDirectionIn);
    // ER, EE and EO are accepted as other spellings of FR, FF and FO, the codes
    // SheepMoveIDTypeExpr writes. After trimming and upper-casing, " eo " therefore asks for FO.
    QString idType = strMoveIDTypeIn.trimmed().toUpper();
    idType.replace(QLatin1String("ER"), QLatin1String("FR"))
        .replace(QLatin1String("EE"), QLatin1String("FF"))
        .replace(QLatin1String("EO"), QLatin1String("FO"));
    if (!idType.isEmpty()) add(QStringLiteral("(MoveIDType = ") + SqlQuote(idType) + QStringLiteral(") "));
    // Unlike the wanted type, which must be equal, the excluded type is a LIKE pattern: F* leaves
    // out every type beginning with F.
    if (!strExcludeMoveIDTypeIn.isEmpty())
        add(QStringLiteral("Not (MoveIDType Like ") + SqlQuote(strExcludeMoveIDTypeIn.trimmed()) + QStringLiteral(") "));
    // MoveSource is the computed source, so for a bought line this compares the customer on the
    // invoice.
    if (lngSourceIn != 0)
        add(QStringLiteral("(MoveSource = %1)  AND (MoveType LIKE '[MN]') ").arg(lngSourceIn));
    if (lngDestIn != 0) add(QStringLiteral("(MoveDest = %1)  AND (MoveType LIKE '[MN]') ").arg(lngDestIn));
    // The column tested is IDMark, filled from Movements.MoveIDMark, and LIKE lets the caller pass
    // wildcards.
    if (!strDocNoIn.isEmpty()) add(QStringLiteral("(IDMark LIKE ") + SqlQuote(strDocNoIn.trimmed()) + QStringLiteral(") "));
    // Keeps the lines that arrive at the place or leave it. A sale or death does not count as
    // arriving, nor a birth or purchase as leaving. Both uses of %1 are filled by the one arg
    // call.
    if (lngCurLocationIn != 0)
        add(QStringLiteral("((MoveDest = %1 AND MoveIDType LIKE '[!ZY]*') OR (MoveSource = %1 AND MoveIDType LIKE '[!BP]*') )")
                .arg(lngCurLocationIn));
    // A one-letter type: every type beginning with it; a longer one: that
    // type.  The standstill check passes a comma list of such types.
    QStringList types;
    // The list "S, GE" gives two tests: LSIDType LIKE S* and LSIDType equal to GE. Blank pieces
    // are skipped, so a list of commas alone sets no condition.
    for (const QString& t : strLSTypeIn.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString type = t.trimmed();
        if (type.isEmpty()) continue;
        types << (type.size() == 1 ? QStringLiteral("LSIDType LIKE ") + SqlQuote(type + QStringLiteral("*")) + QStringLiteral(" ")
                                   : QStringLiteral("LSIDType = ") + SqlQuote(type) + QStringLiteral(" "));
    }
    if (types.size() == 1) add(types.first());
    // The brackets are needed because AND binds tighter than OR; without them the second type
    // would escape all the other conditions.
    if (types.size() > 1) add(QStringLiteral("(") + types.join(QStringLiteral(" OR ")) + QStringLiteral(")"));

    // Sex changes have 0 as source and destination, so a filter on a place could not match them,
    // and the second half is left out. It is also left out when a document number is given or the
    // caller asks for that.
    const bool ageing = !blnForceExcludeAgeingIn && lngSourceIn == 0 && lngDestIn == 0 && strDocNoIn.isEmpty()
                        && lngCurLocationIn == 0;
    const QString period = SheepMovePeriod(varDtmMovementDateFromIn, varDtmMovementDateToIn);
    QString sql = SheepMoveMainPart(animals, blnIncXLSIDPrefix, lngCurLocationIn, period);
    // UNION drops identical rows, but MoveID is among the columns, so two different movements with
    // equal details both remain. The period is applied inside each half, ahead of the union.
    if (ageing)
        sql = QStringLiteral("(") + sql + QStringLiteral(") UNION ( ") + SheepMoveAgeingPart(animals, blnIncXLSIDPrefix, period)
              + QStringLiteral(")");
    // A union can be sorted only by its output columns, which is why both halves carry the sort
    // columns. The single SELECT sorts by the table fields themselves.
    if (blnIncludeOrder)
        sql += ageing ? QStringLiteral(" ORDER BY MovementDateSort, MoveTypeSort, MoveLSIDSort, MoveIDSort, MoveSubTypeSort, "
                                       "SourceDisplay, DestDisplay, SexDesc, BrdDesc, MoveSubType")
                      : QStringLiteral(" ORDER BY Movements.MoveDate, Movements.MoveType, Livestock.LSIDNo, Movements.MoveSubType, "
                                       "SexDesc, BrdDesc");
    jet::Database& db = sh::SheepDataSet(source);
    const QString name = sh::SheepTempName(QStringLiteral("TEMP_SDMOVEMENTDATA"));
    // CreateQueryDef fails if the name is already taken, so a query left under it is removed
    // first. Text returned earlier for the same name will then read the new query.
    sh::SheepDropQuery(db, name);
    db.CreateQueryDef(name, sql);
    // The bare column names in the tail resolve against the stored query's columns, so renaming an
    // alias in SheepMoveMainPart means changing the tail as well.
    return QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE (") + name + QStringLiteral(".LSIDNo > 0) ") + tail;
}
