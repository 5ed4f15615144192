// The health events, health assurance and cost queries of individually
// recorded sheep, which the flock health, assurance and cost data join to
// theirs.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepHealthSql.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"

#include <QStringList>

namespace {

// The sheep's sex on the date dateExpr: the code given up at the first sex
// change on or after that date, else the current value of the sheep's own
// Sex row (currentAlias).  What is "SexCode" (the three letters), "Sex" or
// "SexDesc".
QString SheepHealthSexAt(const QString& dateExpr, const QString& currentAlias, const QString& what, bool blnDistinctRow)
{
    // The column text for one alias of the Sex table. "SexCode" joins its three columns into one
    // text, so the alias S gives (S.Sex & S.SexReal & S.SexOff). Any other value of what goes into
    // the SQL unchanged and must be a column of Sex.
    const auto of = [&what](const QString& alias) {
        if (what == QLatin1String("SexCode"))
            return QStringLiteral("(") + alias + QStringLiteral(".Sex & ") + alias + QStringLiteral(".SexReal & ") + alias
                   + QStringLiteral(".SexOff)");
        return alias + QStringLiteral(".") + what;
    };
    // With sex changes on 1 March and 1 June, a date of 1 April finds only the June row, whose
    // MoveDocNo holds the code the sheep bore until then; after 1 June the count is 0 and the
    // present row serves. MoveID splits changes of the same day, so that TOP 1 yields a single
    // row, as a sub-select used as a value must. Both sub-selects refer to the outer query's
    // Livestock, so the caller has to join that table under its own name.
    return QStringLiteral("iif((SELECT Count(*) FROM Movements AS MM WHERE MM.MoveType = 'Y' AND MM.MoveDate >= ") + dateExpr
           + QStringLiteral(" AND MM.MoveLSID = Livestock.LSIDNo) = 0, ") + of(currentAlias)
           + (blnDistinctRow ? QStringLiteral(", (SELECT DISTINCTROW TOP 1 ") : QStringLiteral(", (SELECT TOP 1 "))
           + of(QStringLiteral("S"))
           + QStringLiteral(" FROM Movements AS M LEFT JOIN Sex As S ON M.MoveDocNo = S.Sex WHERE M.MoveType = 'Y' AND M.MoveDate >= ")
           + dateExpr + QStringLiteral(" AND M.MoveLSID = Livestock.LSIDNo AND S.SexAT = 'S' ORDER BY clng(M.MoveDate), M.MoveID))");
}

// From the chosen sheep (joined on their LSIDNo) to the unit of the item
// used; with the sheep's group when blnGroup.
QString SheepHealthUsageJoins(const QString& animals, bool blnGroup)
{
    // The engine wants chained joins nested in brackets, and each join below closes one of those
    // opened here: seven, or eight with StockLocGroup. Whoever adds or drops a join must change
    // the count too. Sex and Breed are also matched on the first letter of LSIDType, because a
    // code shared by several animal types would otherwise double the lines.
    return QStringLiteral("FROM ") + QString(blnGroup ? 8 : 7, QLatin1Char('(')) + animals
           + QStringLiteral(" LEFT JOIN Livestock ON ") + animals
           + QStringLiteral(".LSIDNo = Livestock.LSIDNo) "
                            "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) "
                            "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                            "LEFT JOIN Usage ON (Livestock.LSIDNo = Usage.UseLSID)) "
                            "LEFT JOIN Customers ON (Usage.UseNAID = Customers.NAID)) "
                            "LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo)) "
                            "LEFT JOIN UoM ON (Deadstock.DSUseUoM = UoM.UoMNo)) ")
           + (blnGroup ? QStringLiteral("LEFT JOIN StockLocGroup ON (Livestock.LSGroup = StockLocGroup.SLGNo)) ") : QString());
}

} // namespace

// Builds the SQL text for one line per usage of type 'U'. With blnIndividualOnly each line also
// carries the sheep's tag, group, birth date and the quantity used, and the use date moves behind
// the description; without it the date comes straight after the sheep's type. The formats are read
// from ulvanimals::g, so that must be set before the call.
QString CAniReports::SIHealthEventsQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                               const vb::Variant& varDtmDateToIn, const QString& strDSTypeIn,
                                               std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn,
                                               const QString& strBatchNoIn, const QString& strCommentIn,
                                               std::int32_t lngOperatorIn, bool blnIncludeOrder, bool blnIndividualOnly,
                                               const QString& sSpecialSearch)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SIHealthEventsQueryString");
    // The name is written into the SQL bare, as a table and as a column prefix, not as a quoted
    // literal, so it passes through the name check before anything is built from it.
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    // The same expression serves as the SpecialString column and as the text the special search
    // tests, so that a search matches what the line shows.
    const QString special = sh::SheepEventSpecialString(*this, true);
    const QString money = ulvshared::SqlQuote(ulvanimals::g->strCurFormat);
    const QString qtyFormat = ulvshared::SqlQuote(ulvanimals::g->strQtyFormat);
    const QString date = QStringLiteral("Usage.UseDate");
    const QString quantity = QStringLiteral("Usage.UseQtyPerDay * Usage.UseDays");
    // Shared by Qty and QtySort, so that the two agree on which lines have a quantity: where the
    // test fails, the first is blank and the second all zeros.
    const QString hasQty = QStringLiteral("((Usage.UseDSIDType = 'ZM') OR (Usage.UseDSIDType = 'ZI') OR (Deadstock.DSFixed = 'V'))");
    QStringList cols;
    // Text in the form dd/mm/yy would sort by day first, so each shown date has a Sort column with
    // its serial number padded to twelve digits: 1 January 2024 becomes 000000045292.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("Livestock.LSIDType AS LSIDType");
    if (blnIndividualOnly)
        cols << QStringLiteral("Livestock.LSEarTag AS LSEarTag") << QStringLiteral("Livestock.LSMgtCode AS LSMgtCode")
             << QStringLiteral("StockLocGroup.SLGDesc AS SLGDesc") << QStringLiteral("format(Livestock.LSDOB, 'dd/mm/yy') AS LSDOB")
             << QStringLiteral("format(Livestock.LSDOB, '000000000000') AS LSDOBSort");
    else
        cols << QStringLiteral("format(Usage.UseDate, 'dd/mm/yy') AS UseDate")
             << QStringLiteral("format(Usage.UseDate, '000000000000') AS UseDateSort");
    // The order of the EventType tests matters, as the first match wins: a 'ZM' usage of an item
    // with DSFixed 'B' is 'Lambed', but one with DSFixed 'R' is 'Health', because the fertility
    // test comes later. DSDesc adds the total used for items with DSStkFlag: 2 a day for 3 days in
    // a unit coded ml appends " (6.0 ml)".
    cols << SheepHealthSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexDesc"), true) + QStringLiteral(" AS SexDesc")
         << QStringLiteral("Breed.BrdDesc AS BrdDesc")
         << QStringLiteral("iif(Usage.UseDSIDType = 'ZR', 'Sale', iif(Usage.UseDSIDType = 'ZG', 'Feed', "
                           "iif((Deadstock.DSFixed = 'B'), 'Lambed', iif((Usage.UseDSIDType = 'ZM'), 'Health', "
                           "iif((Deadstock.DSFixed like '[RHD]'), 'Fertility', 'Other'))))) AS EventType")
         << QStringLiteral("iif((Deadstock.DSFixed = 'B'), '', Deadstock.DSDesc & iif(DSStkFlag,' (' & "
                           "format(UseQtyPerDay * UseDays, '0.0') & ' ' & UoMCode & ')','')) AS DSDesc");
    // QtySort is padded to ten digits so that it sorts as text in numeric order: 25 becomes
    // 0000000025 and stands after 0000000003. The format has no decimals, so fractions are
    // rounded.
    if (blnIndividualOnly)
        cols << QStringLiteral("format(Usage.UseDate, 'dd/mm/yy') AS UseDate")
             << QStringLiteral("format(Usage.UseDate, '000000000000') AS UseDateSort")
             << QStringLiteral("iif(") + hasQty + QStringLiteral(", format(") + quantity
                    + QStringLiteral(", iif(Deadstock.DSFixed = 'V','###0.0',") + qtyFormat
                    + QStringLiteral(")) & ' ' & UoM.UoMCode, '') AS Qty")
             << QStringLiteral("Format(iif(") + hasQty + QStringLiteral(", ") + quantity
                    + QStringLiteral(", 0), '0000000000') AS QtySort");
    // TotalCost formats the column before it through its alias, which the engine allows within one
    // select list; renaming TotalCostUnformatted means changing both places.
    cols << QStringLiteral("iif(Deadstock.DSStkFlag, Usage.UseAvValue, Usage.UseValue) AS TotalCostUnformatted")
         << QStringLiteral("format(TotalCostUnformatted, ") + money + QStringLiteral(") AS TotalCost")
         << QStringLiteral("Customers.NABusName AS NABusName") << QStringLiteral("Usage.UseDesc AS UseDesc")
         << QStringLiteral("Usage.UseBatchNo AS UseBatchNo") << QStringLiteral("Usage.UseID AS UseID")
         << SheepHealthSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexCode"), true) + QStringLiteral(" AS SexCode")
         << special + QStringLiteral(" AS SpecialString");
    // The flag that selects SLGDesc also brings in the join to StockLocGroup; the two must stay in
    // step. The joins are outer, but the WHERE terms test Usage and Deadstock, and a comparison
    // with Null never holds, so sheep without a usage and usages without an item drop out. The
    // filters are appended directly and must bring their own AND.
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QLatin1Char(' ')
                  + SheepHealthUsageJoins(animals, blnIndividualOnly)
                  + QStringLiteral("WHERE (Usage.UseType = 'U') AND (Deadstock.DSFixed <> 'V') ")
                  + ulvanimals::sheep::SheepHealthEventFilters(varDtmDateFromIn, varDtmDateToIn, strDSTypeIn, lngDSGroupIn, lngDSIDNoIn,
                                            strBatchNoIn, strCommentIn, lngOperatorIn);
    if (!sSpecialSearch.trimmed().isEmpty()) {
        const QString cond = SetSpecialSearch(special, sSpecialSearch);
        // An empty condition is passed over, since a lone AND would break the statement.
        if (!cond.isEmpty()) sql += QStringLiteral("AND ") + cond + QLatin1Char(' ');
    }
    // For individual sheep the ear tag leads, which keeps the events of one sheep together.
    if (blnIncludeOrder)
        sql += QStringLiteral("ORDER BY ") + (blnIndividualOnly ? QStringLiteral("Livestock.LSEarTag, ") : QString())
               + QStringLiteral("UseDate, SexDesc, BrdDesc");
    return sql;
}

// Works like the health events query but takes only 'ZM' usages and adds the day on which the
// item's DSMeatQDays run out. Here blnIndividualOnly merely chooses the fifth column, LSMgtCode or
// UseLSSize; the rows and joins are the same either way.
QString CAniReports::SIAssuranceQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                            const vb::Variant& varDtmDateToIn, const QString& strDSTypeIn,
                                            std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn, const QString& strBatchNoIn,
                                            const QString& strCommentIn, std::int32_t lngOperatorIn, bool blnIncludeOrder,
                                            bool blnIndividualOnly)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SIAssuranceQueryString");
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    const QString qtyFormat = ulvshared::SqlQuote(ulvanimals::g->strQtyFormat);
    // A use begun on 1 March for 3 days, with DSMeatQDays of 10, adds 10 + 3 - 2 = 11 days and
    // gives 12 March. That is the tenth day when the last day of use, 3 March, is counted as the
    // first.
    const QString withdrawn = QStringLiteral("(clng(dateadd('d', (DSMeatQDays + Usage.UseDays - 2), Usage.UseDate)))");
    // A template filled in twice, once for the shown date and once for its sort value, so that
    // both follow the same rule. %1 is the date format and %2 the result when there is no end
    // date: no item number, or DSMeatQDays not above zero. Such lines get zeros as their sort
    // value and so come before the dated ones.
    const QString withdrawal = QStringLiteral("iif(((Usage.UseType = 'U') AND (Usage.UseDSID > 0)), iif((Deadstock.DSMeatQDays > 0), "
                                              "format(") + withdrawn + QStringLiteral(", '%1'), '%2'), '%2')");
    QStringList cols;
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("Livestock.LSIDType AS LSIDType")
         << QStringLiteral("Deadstock.DSDesc AS DSDesc") << QStringLiteral("Livestock.LSEarTag AS LSEarTag")
         << (blnIndividualOnly ? QStringLiteral("Livestock.LSMgtCode AS LSMgtCode")
                               : QStringLiteral("format(Usage.UseLSSize, '0') AS UseLSSize"))
         << QStringLiteral("format(Usage.UseDate, 'dd/mm/yy') AS UseDate")
         << QStringLiteral("format(Usage.UseDate, '000000000000') AS UseDateSort")
         << withdrawal.arg(QStringLiteral("dd/mm/yy"), QString()) + QStringLiteral(" AS QuarEndDate")
         << withdrawal.arg(QStringLiteral("000000000000"), QStringLiteral("000000000000")) + QStringLiteral(" AS QuarEndDateSort")
         << QStringLiteral("format((Usage.UseQtyPerDay * Usage.UseDays), ") + qtyFormat + QStringLiteral(") AS Quantity")
         << QStringLiteral("UoM.UoMCode AS UoMCode") << QStringLiteral("Customers.NABusName AS NABusName")
         << QStringLiteral("Usage.UseDesc AS UseDesc") << QStringLiteral("Usage.UseBatchNo AS UseBatchNo")
         << QStringLiteral("Usage.UseID AS UseID")
         << SheepHealthSexAt(QStringLiteral("Usage.UseDate"), QStringLiteral("Sex"), QStringLiteral("SexCode"), false)
                + QStringLiteral(" AS SexCode");
    // No column here reads StockLocGroup, so the shorter chain of joins is enough.
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QLatin1Char(' ')
                  + SheepHealthUsageJoins(animals, false)
                  + QStringLiteral("WHERE (Usage.UseType = 'U') AND (Usage.UseDSIDType = 'ZM') ")
                  + ulvanimals::sheep::SheepHealthEventFilters(varDtmDateFromIn, varDtmDateToIn, strDSTypeIn, lngDSGroupIn, lngDSIDNoIn,
                                            strBatchNoIn, strCommentIn, lngOperatorIn);
    // Sorts on the true date and on the sheep's present Sex row, whereas the SexCode column gives
    // the sex on the day of use.
    if (blnIncludeOrder) sql += QStringLiteral("ORDER BY Usage.UseDate, Sex.SexDesc, Breed.BrdDesc");
    return sql;
}

// Puts together three selects: usages with their cost, invoice lines with their net amount, and a
// second, costless line for each sale line. Each gives MoveDate, LSSex, CostType, Cost, SexCode
// and LSIDNo in that order, because UNION matches columns by position; a column added to one must
// be added to all three.
QString CAniReports::SIFinancialQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                            const vb::Variant& varDtmDateToIn, bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SIFinancialQueryString");
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    // The column of the chosen query that holds the sheep's number: XLSIDNo when the caller says
    // its query uses that prefix, else LSIDNo.
    const QString key = animals + (blnIncXLSIDPrefix ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
    // The date limits for one field, both ends included. Each limit starts with its own AND, so
    // the result can only follow an existing WHERE term; a date not given leaves that side open,
    // and with neither the text is empty.
    const auto period = [&](const QString& field) {
        QString p;
        if (sh::SheepDateGiven(varDtmDateFromIn))
            p += QStringLiteral(" AND (") + field + QStringLiteral(" >= ") + ulvshared::SqlDateTime(vb::CDate(varDtmDateFromIn))
                 + QStringLiteral(") ");
        if (sh::SheepDateGiven(varDtmDateToIn))
            p += QStringLiteral(" AND (") + field + QStringLiteral(" <= ") + ulvshared::SqlDateTime(vb::CDate(varDtmDateToIn))
                 + QStringLiteral(") ");
        return p;
    };
    // The sheep's own Sex row is that of its animal type: a code that other
    // types use too must not give the sheep a second line.
    const QString sexJoin = QStringLiteral("LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) ");
    // LSSex holds the bare code, while SexCode from tailCols holds the three joined letters. Both
    // take the date as an expression, since usages are judged on their own date and invoices on
    // that of their movement.
    const auto sexCols = [](const QString& date) {
        return SheepHealthSexAt(date, QStringLiteral("Sex"), QStringLiteral("Sex"), false) + QStringLiteral(" AS LSSex, ");
    };
    const auto tailCols = [](const QString& date) {
        return SheepHealthSexAt(date, QStringLiteral("Sex"), QStringLiteral("SexCode"), false)
               + QStringLiteral(" AS SexCode, Livestock.LSIDNo AS LSIDNo ");
    };
    // Closes one bracket, as do the joins that follow it. Both users open four: this one, sexJoin
    // and two of their own.
    const QString from = QStringLiteral(" LEFT JOIN Livestock ON (Livestock.LSIDNo = ") + key + QStringLiteral(")) ");
    // A usage has no movement, so a constant fills the MoveDate column. The WHERE terms on
    // Livestock and Usage also remove the rows that the outer joins leave without a match.
    const QString usages = QStringLiteral("SELECT '' AS MoveDate, ") + sexCols(QStringLiteral("Usage.UseDate"))
                           + QStringLiteral("Usage.UseDSIDType AS CostType, "
                                            "iif(Deadstock.DSStkFlag, Usage.UseAvValue, Usage.UseValue) AS Cost, ")
                           + tailCols(QStringLiteral("Usage.UseDate")) + QStringLiteral("FROM ((((") + animals + from
                           + QStringLiteral("LEFT JOIN Usage ON (Usage.UseLSID = ") + key
                           + QStringLiteral(")) LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo)) ") + sexJoin
                           + QStringLiteral("WHERE (Livestock.LSDeleteInd = '') AND (Usage.UseType = 'U') ")
                           + period(QStringLiteral("Usage.UseDate"));
    // Shared by the invoice lines and the sale heads. An invoice without a movement keeps its row
    // with a Null MoveDate; no sex change then compares as on or after it, the count is 0, and the
    // sheep's present sex is shown.
    const QString invoiceFrom = QStringLiteral("FROM ((((") + animals + from
                                + QStringLiteral("LEFT JOIN Invoice ON (Invoice.InvStkID = Livestock.LSIDNo)) ") + sexJoin
                                + QStringLiteral("LEFT JOIN Movements AS MVT ON (Invoice.InvID = MVT.MoveInvID)) ");
    // The pattern accepts an InvType of exactly one of the letters P, S, R or D. The period is
    // tested on the invoice date, though the sex is taken on the movement date.
    const QString lines = QStringLiteral("SELECT MVT.MoveDate AS MoveDate, ") + sexCols(QStringLiteral("MVT.MoveDate"))
                          + QStringLiteral("Invoice.InvType AS CostType, Invoice.InvNet AS Cost, ")
                          + tailCols(QStringLiteral("MVT.MoveDate")) + invoiceFrom
                          + QStringLiteral("WHERE (Invoice.InvType like '[PSRD]') ") + period(QStringLiteral("Invoice.InvDate"));
    // Repeats the 'S' lines under the type 'LS' at no cost: a sale of 80 net gives one line of
    // type 'S' with 80 and one of type 'LS' with 0, so a total over Cost stays at 80.
    const QString heads = QStringLiteral("SELECT MVT.MoveDate AS MoveDate, ") + sexCols(QStringLiteral("MVT.MoveDate"))
                          + QStringLiteral("'LS' AS CostType, 0 AS Cost, ") + tailCols(QStringLiteral("MVT.MoveDate"))
                          + invoiceFrom + QStringLiteral("WHERE (Invoice.InvType like '[S]') ")
                          + period(QStringLiteral("Invoice.InvDate"));
    return QStringLiteral("(") + usages + QStringLiteral(") UNION (") + lines + QStringLiteral(") UNION (") + heads
           + QStringLiteral(")");
}
