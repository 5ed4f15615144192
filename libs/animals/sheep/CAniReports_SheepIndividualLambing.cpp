// The lambing-side report queries of individually recorded sheep: lamb by
// lamb with weighings and sales beside dam and sire, the ewes' lambing
// events, and the three-generation pedigree.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"

#include <QStringList>

namespace {

// The sire or dam block of a lamb row: its columns and its four joins, the
// first linking it to the lamb unless it is the chosen animal itself.
QStringList SheepLambParentColumns(const QString& p)
{
    const auto col = [&p](const QString& expr, const QString& alias) {
        return expr.arg(p) + QStringLiteral(" AS ") + p + alias;
    };
    return {col(QStringLiteral("iif(isnull(%1.LSIDNo),0,%1.LSIDNo)"), QStringLiteral("LSIDNo")),
            col(QStringLiteral("iif(isnull(%1.LSEarTag),'',%1.LSEarTag)"), QStringLiteral("EarTag")),
            col(QStringLiteral("iif(isnull(%1.LSMgtCode),'',%1.LSMgtCode)"), QStringLiteral("MgtCode")),
            col(QStringLiteral("iif(isnull(%1.LSName),'',%1.LSName)"), QStringLiteral("Name")),
            col(QStringLiteral("iif(isnull(%1Breed.BrdDesc),'',%1Breed.BrdDesc)"), QStringLiteral("Breed")),
            col(QStringLiteral("iif(isnull(%1SLG.SLGDesc),'',%1SLG.SLGDesc)"), QStringLiteral("Group")),
            col(QStringLiteral("iif(isnull(%1.LSDOB),'',format(%1.LSDOB,'dd/mm/yy'))"), QStringLiteral("DOB")),
            col(QStringLiteral("iif(isnull(%1.LSDOB),0,clng(%1.LSDOB))"), QStringLiteral("DOBSort")),
            col(QStringLiteral("iif(isnull(%1Sex.SexDesc),'',%1Sex.SexDesc)"), QStringLiteral("Sex"))};
}

QString SheepLambParentJoins(const QString& p, const QString& link)
{
    return QStringLiteral("LEFT JOIN Livestock AS %1 ON %2) "
                          "LEFT JOIN Sex AS %1Sex ON (%1.LSSex = %1Sex.Sex AND Left(%1.LSIDType,1) = %1Sex.SexAT)) "
                          "LEFT JOIN StockLocGroup AS %1SLG ON %1.LSGroup = %1SLG.SLGNo  AND %1.LSIDType = %1SLG.SLGType) "
                          "LEFT JOIN Breed AS %1Breed ON (%1.LSBreed = %1Breed.BrdCode AND Left(%1.LSIDType,1) = %1Breed.BrdLiveType)) ")
        .arg(p, link);
}

QStringList SheepLambColumns(bool blnSalesPart)
{
    QStringList cols = {QStringLiteral("Livestock.LSIDNo AS LSIDNo"), QStringLiteral("Livestock.LSEarTag AS LSEarTag"),
                        QStringLiteral("Livestock.LSMgtCode AS LSMgtCode"), QStringLiteral("Livestock.LSName AS LSName"),
                        QStringLiteral("Livestock.LSComment AS LSComment"), QStringLiteral("Breed.BrdDesc AS BrdDesc"),
                        QStringLiteral("StockLocGroup.SLGDesc AS LambGroup"),
                        QStringLiteral("format(Livestock.LSDOB,'dd/mm/yy') AS LSDOB"),
                        QStringLiteral("clng(Livestock.LSDOB) AS LSDOBSort"), QStringLiteral("Sex.SexDesc AS SexDesc")};
    if (blnSalesPart)
        cols << QStringLiteral("format(Invoice.InvDate,'dd/mm/yy') AS EventDate")
             << QStringLiteral("clng(Invoice.InvDate) AS EventDateSort") << QStringLiteral("0 AS Weight")
             << QStringLiteral("'SD' AS EventType") << QStringLiteral("Invoice.InvNet AS LambValue")
             << QStringLiteral("Customers.NABusName AS LambDestination")
             << QStringLiteral("Invoice.InvBatchNo AS LambSaleComment");
    else
        cols << QStringLiteral("iif(isnull(UseID),'',format(Usage.UseDate,'dd/mm/yy')) AS EventDate")
             << QStringLiteral("iif(isnull(UseID),0,clng(Usage.UseDate)) AS EventDateSort")
             << QStringLiteral("iif(isnull(UseID),0,Usage.UseQtyPerDay) AS Weight")
             << QStringLiteral("iif(isnull(UseID),'',Usage.UseSubType) AS EventType") << QStringLiteral("0 AS LambValue")
             << QStringLiteral("'' AS LambDestination") << QStringLiteral("'' AS LambSaleComment");
    return cols;
}

// The lamb's own joins after the one that reaches it (link): its sex, its
// weighings or its sale, its group and its breed.
QString SheepLambJoins(const QString& link, bool blnSalesPart, std::int32_t lngWeighingItem)
{
    QString sql = link + QStringLiteral(") LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) ");
    if (blnSalesPart)
        sql += QStringLiteral("LEFT JOIN Invoice ON (Livestock.LSIDNo = Invoice.InvStkID)) "
                              "LEFT JOIN Customers ON (Invoice.InvNAID = Customers.NAID)) "
                              "LEFT JOIN Movements ON Movements.MoveInvID = Invoice.InvID) ");
    else
        // The always-true term keeps the test on the item inside the outer
        // join, so a lamb without weighings keeps its row.
        sql += QStringLiteral("LEFT JOIN Usage ON Livestock.LSIDNo = Usage.UseLSID AND (Usage.UseDSID = %1"
                              " = (Livestock.LSIDNo = Livestock.LSIDNo)) ) ")
                   .arg(lngWeighingItem);
    sql += QStringLiteral("LEFT JOIN StockLocGroup ON Livestock.LSGroup = StockLocGroup.SLGNo  AND Livestock.LSIDType = "
                          "StockLocGroup.SLGType) "
                          "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) ");
    return sql;
}

struct SheepLambSettings {
    QString animals;
    vb::Variant from, to;
    QString sexCode, realSex, offSex;
    QChar focus;
    bool sireColumns = false, damColumns = false, withSales = false, fullQuery = false;
    std::int32_t tup = 0, sire = 0;
};

// The ram a dam was served by, from a service or insemination in the season
// before the period.
QString SheepLambTupCondition(const SheepLambSettings& s)
{
    // The service's own usage and item are aliased apart from the weighings
    // of the outer query.  (The engine reads a sub-select only at the start
    // of a comparison, not inside further brackets.)
    QString sql = QStringLiteral("(SELECT Count(TupUse.UseID) FROM (Usage AS TupUse INNER JOIN Deadstock AS TupItem ON TupUse.UseDSID = TupItem.DSIDNo) "
                                 "LEFT JOIN Deadstock AS RunWith ON TupUse.UseDSLoc = RunWith.DSIDNo "
                                 "WHERE (TupUse.UseLSID = Livestock.LSDamID) "
                                 "AND (TupItem.DSIDType = 'ZI' OR TupItem.DSFixed LIKE '[UR]') "
                                 "AND (iif(TupItem.DSIDType = 'ZI', TupItem.DSAddInfo1, RunWith.DSAddInfo1) = %1) ")
                      .arg(s.tup);
    namespace sh = ulvanimals::sheep;
    if (sh::SheepDateGiven(s.from)) {
        const vb::Variant gest = ulvanimals::g->g_dicGest->Item(vb::Variant(QStringLiteral("S")));
        const double back = vb::CDbl(gest) + 20;
        sql += QStringLiteral("AND (TupUse.UseDate >= DateAdd('d', -(") + QString::number(back, 'g', 15) + QStringLiteral("), ")
               + ulvshared::SqlDateTime(vb::CDate(s.from)) + QStringLiteral(")) ");
    }
    if (sh::SheepDateGiven(s.to))
        sql += QStringLiteral("AND (TupUse.UseDate <= ") + ulvshared::SqlDateTime(vb::CDate(s.to)) + QStringLiteral(") ");
    return sql + QStringLiteral(") > 0 ");
}

// The sex codes of the breeding sheep, as a list of text literals: for the
// dams the ewe and the gimmer (a ewe yet to lamb), for the sires the ram,
// for the lambs both.
QString SheepLambParentSexes(QChar focus)
{
    const QString sheep = QStringLiteral("S");
    QStringList codes;
    if (focus != QLatin1Char('S')) codes << ulvanimals::pf->GetDamSex(sheep) << ulvanimals::pf->GetLact0Sex(sheep);
    if (focus != QLatin1Char('D')) codes << ulvanimals::pf->GetSireSex(sheep);
    QStringList quoted;
    for (const QString& c : codes) quoted << ulvshared::SqlQuote(c);
    return quoted.join(QStringLiteral(", "));
}

QString SheepLambPart(const SheepLambSettings& s, bool blnSalesPart, std::int32_t lngWeighingItem)
{
    namespace sh = ulvanimals::sheep;
    using ulvshared::SqlEscape;
    QString conds;
    const auto add = [&conds](const QString& c) { conds += QStringLiteral(" AND ") + c; };
    if (blnSalesPart) add(QStringLiteral("(Movements.MoveSubType = 'Y')"));
    if (sh::SheepDateGiven(s.from))
        add(QStringLiteral("(Livestock.LSDOB >= ") + ulvshared::SqlDateTime(vb::CDate(s.from)) + QStringLiteral(") "));
    if (sh::SheepDateGiven(s.to))
        add(QStringLiteral("(Livestock.LSDOB <= ") + ulvshared::SqlDateTime(vb::CDate(s.to)) + QStringLiteral(") "));
    // The sex filters apply to the chosen animal.
    const QString animal = s.focus == QLatin1Char('D') ? QStringLiteral("Dam")
                           : s.focus == QLatin1Char('S') ? QStringLiteral("Sire")
                                                         : QStringLiteral("Livestock");
    const QString sexTable = s.focus == QLatin1Char('L') ? QStringLiteral("Sex") : animal + QStringLiteral("Sex");
    if (!s.sexCode.trimmed().isEmpty())
        add(QStringLiteral("(") + animal + QStringLiteral(".LSSex like '") + SqlEscape(s.sexCode) + QStringLiteral("') "));
    if (!s.realSex.trimmed().isEmpty())
        add(QStringLiteral("(") + sexTable + QStringLiteral(".SexReal = '") + SqlEscape(s.realSex) + QStringLiteral("') "));
    if (!s.offSex.trimmed().isEmpty())
        add(QStringLiteral("(") + sexTable + QStringLiteral(".SexOff = '") + SqlEscape(s.offSex) + QStringLiteral("') "));
    // The chosen sheep of the report's kind.  A dam or sire without lambs of
    // her or his own is one only when she is a ewe or he is a ram: the lambs,
    // wethers and stores among the chosen sheep are no parents.  A lamb is
    // born to a dam of the data set or is, or was before a sex change, of no
    // breeding sex (a lamb, a store, a wether): a ewe or ram bought in as
    // one is none, a lamb bought in and kept for breeding stays one.
    const QString sexes = SheepLambParentSexes(s.focus);
    const QString breeding = animal + QStringLiteral(".LSSex IN (") + sexes + QStringLiteral(")");
    if (s.focus == QLatin1Char('L'))
        add(QStringLiteral("(Livestock.LSGenDamID > 0 OR Not (") + breeding
            + QStringLiteral(") OR (SELECT Count(SexWas.MoveID) FROM Movements AS SexWas WHERE SexWas.MoveType = 'Y' "
                             "AND SexWas.MoveLSID = Livestock.LSIDNo AND Not (SexWas.MoveDocNo IN (")
            + sexes + QStringLiteral("))) > 0) "));
    else
        add(QStringLiteral("(Not IsNull(Livestock.LSIDNo) OR ") + breeding + QStringLiteral(") "));
    if (s.sire > 0) add(QStringLiteral("(Livestock.LSSireID = %1) ").arg(s.sire));
    if (s.tup > 0) add(SheepLambTupCondition(s));

    const QString key = s.animals + (s.fullQuery ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
    const QString lambCols = SheepLambColumns(blnSalesPart).join(QStringLiteral(", "));
    const QString sireCols = SheepLambParentColumns(QStringLiteral("Sire")).join(QStringLiteral(", "));
    const QString damCols = SheepLambParentColumns(QStringLiteral("Dam")).join(QStringLiteral(", "));
    const QString sireJoins = SheepLambParentJoins(QStringLiteral("Sire"), QStringLiteral("Livestock.LSSireID = Sire.LSIDNo"));
    const QString damJoins = SheepLambParentJoins(QStringLiteral("Dam"), QStringLiteral("Livestock.LSGenDamID = Dam.LSIDNo"));
    QStringList cols;
    QString joins;
    if (s.focus == QLatin1Char('D')) {
        cols << damCols << lambCols;
        if (s.sireColumns) cols << sireCols;
        joins = QStringLiteral("INNER JOIN Livestock AS Dam ON ") + key
                + QStringLiteral(" = Dam.LSIDNo) "
                                 "LEFT JOIN Sex AS DamSex ON (Dam.LSSex = DamSex.Sex AND Left(Dam.LSIDType,1) = DamSex.SexAT)) "
                                 "LEFT JOIN StockLocGroup AS DamSLG ON Dam.LSGroup = DamSLG.SLGNo  AND Dam.LSIDType = DamSLG.SLGType) "
                                 "LEFT JOIN Breed AS DamBreed ON (Dam.LSBreed = DamBreed.BrdCode AND Left(Dam.LSIDType,1) = "
                                 "DamBreed.BrdLiveType)) ")
                + SheepLambJoins(QStringLiteral("LEFT JOIN Livestock ON Dam.LSIDNo = Livestock.LSGenDamID"), blnSalesPart,
                                 lngWeighingItem);
        if (s.sireColumns) joins += sireJoins;
    } else if (s.focus == QLatin1Char('S')) {
        cols << sireCols << lambCols;
        if (s.damColumns) cols << damCols;
        joins = QStringLiteral("INNER JOIN Livestock AS Sire ON ") + key
                + QStringLiteral(" = Sire.LSIDNo) "
                                 "LEFT JOIN Sex AS SireSex ON (Sire.LSSex = SireSex.Sex AND Left(Sire.LSIDType,1) = SireSex.SexAT)) "
                                 "LEFT JOIN StockLocGroup AS SireSLG ON Sire.LSGroup = SireSLG.SLGNo  AND Sire.LSIDType = "
                                 "SireSLG.SLGType) "
                                 "LEFT JOIN Breed AS SireBreed ON (Sire.LSBreed = SireBreed.BrdCode AND Left(Sire.LSIDType,1) = "
                                 "SireBreed.BrdLiveType)) ")
                + SheepLambJoins(QStringLiteral("LEFT JOIN Livestock ON Sire.LSIDNo = Livestock.LSSireID"), blnSalesPart,
                                 lngWeighingItem);
        if (s.damColumns) joins += damJoins;
    } else {
        cols << lambCols;
        if (s.sireColumns) cols << sireCols;
        if (s.damColumns) cols << damCols;
        joins = SheepLambJoins(QStringLiteral("INNER JOIN Livestock ON ") + key + QStringLiteral(" = Livestock.LSIDNo"),
                               blnSalesPart, lngWeighingItem);
        if (s.sireColumns) joins += sireJoins;
        if (s.damColumns) joins += damJoins;
    }
    const int opening = 5 + (s.sireColumns ? 4 : 0) + (s.damColumns ? 4 : 0) + (blnSalesPart ? 2 : 0);
    QString sql = QStringLiteral("   SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral("   FROM ")
                  + QString(opening, QLatin1Char('(')) + s.animals + QLatin1Char(' ') + joins;
    const QString trimmed = conds.trimmed();
    if (!trimmed.isEmpty()) sql += QStringLiteral("   WHERE ") + trimmed.mid(3);
    return sql;
}

} // namespace

QString CAniReports::SILambingQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                          const vb::Variant& varDtmDateToIn, const QString& strSexCodeIn,
                                          const QString& strRealSexIn, const QString& strOffSexIn, const QString& strFocusIn,
                                          bool blnSireColumns, bool blnDamColumns, bool blnWithSales,
                                          bool blnFullLSTempQuery, std::int32_t lngTupIn, std::int32_t lngSireIn)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SILambingQueryString");
    SheepLambSettings s;
    s.animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    if (strFocusIn.size() != 1 || !QStringLiteral("LDS").contains(strFocusIn))
        vb::Raise(5, source, QStringLiteral("Invalid Lambing Query Focus: ") + strFocusIn);
    if (!ulvanimals::g || !ulvanimals::pf) vb::Raise(91, source, QStringLiteral("No data set is open"));
    s.from = varDtmDateFromIn;
    s.to = varDtmDateToIn;
    s.sexCode = strSexCodeIn;
    s.realSex = strRealSexIn;
    s.offSex = strOffSexIn;
    s.focus = strFocusIn.at(0);
    s.sireColumns = blnSireColumns;
    s.damColumns = blnDamColumns;
    s.withSales = blnWithSales;
    s.fullQuery = blnFullLSTempQuery;
    s.tup = lngTupIn;
    s.sire = lngSireIn;
    const std::int32_t weighing = ulvanimals::pf->GetDSFixedNo(QStringLiteral("V"));
    // The sales part is the same query over the lambs' sale lines, joined by
    // UNION (equal rows of the two parts are one).
    QString sql = SheepLambPart(s, false, weighing);
    if (s.withSales) sql = QStringLiteral("(") + sql + QStringLiteral(") UNION (") + SheepLambPart(s, true, weighing) + QStringLiteral(")");
    QStringList order;
    if (s.focus == QLatin1Char('D')) order << (s.withSales ? QStringLiteral("DamEarTag") : QStringLiteral("Dam.LSEarTag"));
    if (s.focus == QLatin1Char('S')) order << (s.withSales ? QStringLiteral("SireEarTag") : QStringLiteral("Sire.LSEarTag"));
    order << (s.withSales ? QStringLiteral("LSEarTag") : QStringLiteral("Livestock.LSEarTag"))
          << (s.withSales ? QStringLiteral("EventDateSort") : QStringLiteral("iif(isnull(UseID),0,clng(Usage.UseDate))"));
    return sql + QStringLiteral("   ORDER BY ") + order.join(QStringLiteral(", "));
}

QString CAniReports::SILambingEventsQueryString(const QString& strTempSIAnimalsQueryIn, const vb::Variant& varDtmDateFromIn,
                                                const vb::Variant& varDtmDateToIn, bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SILambingEventsQueryString");
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    const QString key = animals + (blnIncXLSIDPrefix ? QStringLiteral(".XLSIDNo") : QStringLiteral(".LSIDNo"));
    // The ewe's sex at the lambing: the code before the first sex change on
    // or after that day, else her present one.
    const QString sexAt = QStringLiteral(
        "iif((SELECT Count(*) FROM Movements AS MM WHERE MM.MoveType = 'Y' AND MM.MoveDate >= Usage.UseDate AND MM.MoveLSID = "
        "Livestock.LSIDNo) = 0, Livestock.LSSex, (SELECT TOP 1 S.Sex FROM Movements AS M LEFT JOIN Sex As S ON M.MoveDocNo = "
        "S.Sex WHERE M.MoveType = 'Y' AND M.MoveDate >= Usage.UseDate AND M.MoveLSID = Livestock.LSIDNo AND S.SexAT = 'S' "
        "ORDER BY clng(M.MoveDate), M.MoveID))");
    // A lambing of a ewe recorded on her own stands for one dam lambed,
    // whatever the birth event holds in its size (the flock's group records
    // give the number of ewes there; the birth routine keeps the count of
    // young elsewhere).
    QString sql = QStringLiteral("SELECT ") + sexAt
                  + QStringLiteral(" AS LSSex, Usage.UseDate AS UseDate, 1 AS UseLSSize FROM ((") + animals
                  + QStringLiteral(" LEFT JOIN Livestock ON (Livestock.LSIDNo = ") + key
                  + QStringLiteral(")) LEFT JOIN Usage ON Usage.UseLSID = ") + key
                  + QStringLiteral(") LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo) WHERE (Deadstock.DSFixed = 'B')");
    if (sh::SheepDateGiven(varDtmDateFromIn))
        sql += QStringLiteral(" AND     (Usage.UseDate >= ") + ulvshared::SqlDateTime(vb::CDate(varDtmDateFromIn)) + QStringLiteral(")");
    if (sh::SheepDateGiven(varDtmDateToIn))
        sql += QStringLiteral(" AND (Usage.UseDate <= ") + ulvshared::SqlDateTime(vb::CDate(varDtmDateToIn)) + QStringLiteral(")");
    return sql;
}

QString CAniReports::SIGeneticsQueryString(const QString& strTempSIAnimalsQueryIn, bool blnFemaleSheep,
                                           const QString& strSheepStatusIn)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SIGeneticsQueryString");
    const QString animals = sh::SheepCheckedQueryName(strTempSIAnimalsQueryIn, source, false);
    const bool anyStatus = strSheepStatusIn == QLatin1String("ANY");
    const bool semenSires = strSheepStatusIn == QLatin1String("S") || (anyStatus && !blnFemaleSheep);
    // Each ancestor and the animal whose sire (F) or genetic dam (M) it is.
    static const char* const kAncestors[][2] = {{"F", "A"},   {"M", "A"},   {"PF", "F"},  {"PM", "F"},  {"MF", "M"},
                                                {"MM", "M"},  {"PPF", "PF"}, {"PPM", "PF"}, {"PMF", "PM"}, {"PMM", "PM"},
                                                {"MPF", "MF"}, {"MPM", "MF"}, {"MMF", "MM"}, {"MMM", "MM"}};
    QStringList cols = {QStringLiteral("A.LSIDNo AS LSIDNo"), QStringLiteral("A.LSEarTag AS LSEarTag"),
                        QStringLiteral("iif(len(trim(A.LSMgtCode)) > 0,A.LSMgtCode, A.LSEarTag) AS LSMgtCode"),
                        QStringLiteral("Sex.SexDesc AS LSSex")};
    QString joins = QStringLiteral(" INNER JOIN Livestock As A ON ") + animals
                    + QStringLiteral(".XLSIDNo = A.LSIDNo) LEFT JOIN Sex ON (A.LSSex = Sex.Sex AND Left(A.LSIDType,1) = Sex.SexAT)) ");
    for (const auto& a : kAncestors) {
        const QString alias = QString::fromLatin1(a[0]), of = QString::fromLatin1(a[1]);
        cols << alias + QStringLiteral(".LSIDNo AS ") + alias + QStringLiteral("LSIDNo");
        const bool sire = alias.endsWith(QLatin1Char('F'));
        joins += QStringLiteral("LEFT JOIN Livestock AS ") + alias + QStringLiteral(" ON ") + of
                 + (sire ? QStringLiteral(".LSSireID = ") : QStringLiteral(".LSGenDamID = ")) + alias + QStringLiteral(".LSIDNo) ");
    }
    if (semenSires) cols << QStringLiteral("Deadstock.DSIDNo AS DSIDNo");
    cols << QStringLiteral("Movements.MoveIDType AS MoveIDType");
    // The animal's latest movement, kept inside the outer join by the
    // always-true term.
    joins += QStringLiteral("LEFT JOIN Movements ON A.LSIDNo = Movements.MoveLSID AND (A.LSIDNo = A.LSIDNo) = "
                            "(Movements.MoveLastType LIKE '*M*')) ");
    if (semenSires) joins += QStringLiteral("LEFT JOIN Deadstock ON (A.LSIDNo = Deadstock.DSAddInfo1 AND Deadstock.DSIDType = 'ZI')) ");
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                  + QString(semenSires ? 18 : 17, QLatin1Char('(')) + animals + joins;
    bool where = false;
    if (strSheepStatusIn != QLatin1String("S") || blnFemaleSheep) {
        sql += QStringLiteral("      WHERE (Not (Movements.MoveIDType LIKE '*Y*') AND Not (Movements.MoveIDType LIKE '*Z*'))");
        where = true;
        if (!anyStatus && strSheepStatusIn != QLatin1String("M") && !blnFemaleSheep) {
            const QString status = ulvshared::SqlQuote(strSheepStatusIn);
            sql += QStringLiteral(" AND ((A.LSEarTag = ") + status + QStringLiteral(") OR (A.LSMgtCode = ") + status
                   + QStringLiteral("))");
        }
    }
    // Rams of insemination items; with the on-farm test already in place
    // (female sheep asked for with the status "S") either one admits a sheep.
    if (semenSires)
        sql += (where ? QStringLiteral("      OR ") : QStringLiteral("      WHERE "))
               + QStringLiteral("(Deadstock.DSIDType = 'ZI' AND not isnull(DSIDNo))");
    return sql + QStringLiteral("   ORDER BY A.LSEarTag");
}
