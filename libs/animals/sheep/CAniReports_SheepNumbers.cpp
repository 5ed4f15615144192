// The flock movement book of a period and the number of sheep on the farm at
// a date, from the flock movement lines.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"

#include <QStringList>

namespace {

// The columns of the movement lines: the only grouping columns taken.
void SheepNosCheckGroupBy(const QString& strGroupByIn, const QString& source)
{
    // The name goes into the GROUP BY clause as an identifier, so it can't be quoted like a value
    // and has to match one of these names instead. The comparison minds case: LSSex passes, lssex
    // raises error 5. An empty name passes and means no grouping. A further column has to be
    // listed here before a caller can group by it.
    static const QStringList columns = {
        QStringLiteral("LSIDNo"), QStringLiteral("MovementDate"), QStringLiteral("MovementDateSort"),
        QStringLiteral("MovementTypeDisplay"), QStringLiteral("NoOn"), QStringLiteral("NoOnSort"), QStringLiteral("NoOff"),
        QStringLiteral("NoOffSort"), QStringLiteral("NetOn"), QStringLiteral("LSIDType"), QStringLiteral("LSEarTag"),
        QStringLiteral("SexDesc"), QStringLiteral("BrdDesc"), QStringLiteral("IDMark"), QStringLiteral("SourceDisplay"),
        QStringLiteral("DestDisplay"), QStringLiteral("Comment"), QStringLiteral("DocNo"), QStringLiteral("Transport"),
        QStringLiteral("RunningTotal"), QStringLiteral("MovementType"), QStringLiteral("NABusNameSource"),
        QStringLiteral("NAMAFFHoldSource"), QStringLiteral("NABusNameDest"), QStringLiteral("NAMAFFHoldDest"),
        QStringLiteral("MoveType"), QStringLiteral("MoveSubType"), QStringLiteral("MoveID"), QStringLiteral("MoveIDType"),
        QStringLiteral("MoveSource"), QStringLiteral("MoveDest"), QStringLiteral("LSSex"), QStringLiteral("LSBreed"),
        QStringLiteral("SexCode"), QStringLiteral("MoveTypeSort"), QStringLiteral("MoveLSIDSort"),
        QStringLiteral("MoveSubTypeSort"), QStringLiteral("MoveIDSort")};
    if (!strGroupByIn.isEmpty() && !columns.contains(strGroupByIn))
        vb::Raise(5, source, QStringLiteral("Invalid Group By Column: ") + strGroupByIn);
}

// The flock lines and the individually recorded sheep's lines as one list.
QString SheepNosUnion(const QString& flock, const QString& individual, const QString& order)
{
    // The order clause stands behind the last parenthesis, so it sorts the combined list and not
    // the second half alone. UNION ALL keeps identical lines, which the head counts need: two
    // equal movements both count. The halves are matched column by column by position, so their
    // column lists have to stay in step.
    return QStringLiteral("(") + flock + QStringLiteral(") UNION ALL (") + individual + QStringLiteral(") ") + order;
}

// Reads from the current record to the end and leaves closing to the caller. A Null TotNo adds
// nothing, so the sum over no lines comes out as 0. Rows of 12, Null and -3 give 9. The cast at
// the end cuts a fraction towards zero.
std::int32_t SheepNosSum(jet::RecordsetPtr& rs)
{
    double total = 0;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant v = (*rs)(QStringLiteral("TotNo"));
        if (!v.IsNull() && !v.IsEmpty()) total += vb::NzDbl(v);
    }
    return static_cast<std::int32_t>(total);
}

} // namespace

// Serves the unions of SDMovementData and SDNumbersAtUsingTempQuery. The names carry no table
// prefix because they refer to the columns of the union's result, so the lines have to supply all
// of them, the Sort columns included. The date leads; the rest settles the order within one day.
QString CAniReports::GetMovementsOrderByClause()
{
    return QStringLiteral("ORDER BY MovementDateSort, MoveTypeSort, MoveLSIDSort, MoveIDSort, MoveSubTypeSort, SourceDisplay, "
                          "DestDisplay, SexDesc, BrdDesc ");
}

// The flock lines form the base and the individually recorded ones are joined on when
// blnIncludeIndividual is set. The three sex arguments and the two SI query names reach that
// second half alone. Without it they don't affect the result, though the names are still checked.
jet::RecordsetPtr CAniReports::SDMovementData(const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn,
                                              const vb::Variant& varDtmMovementDateToIn, const QString& strMoveDirectionIn,
                                              const QString& strMoveIDTypeIn, std::int32_t lngSourceIn, std::int32_t lngDestIn,
                                              const QString& strDocNoIn, std::int32_t lngCurLocationIn, bool blnIncludeIndividual,
                                              const QString& strTempSIQueryNameIn, const QString& strTempSIReportQueryIn,
                                              const QString& strSexCodeIn, const QString& strRealSexIn,
                                              const QString& strOffSexIn, bool blnIncXLSIDPrefix)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDMovementData");
    sh::SheepCheckedQueryName(strTempQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIReportQueryIn, source);
    jet::Database& db = sh::SheepDataSet(source);
    QString sql = SDMovementDataQuery(strTempQueryNameIn, varDtmMovementDateFromIn, varDtmMovementDateToIn, strMoveDirectionIn,
                                      strMoveIDTypeIn, lngSourceIn, lngDestIn, strDocNoIn, lngCurLocationIn, !blnIncludeIndividual,
                                      blnIncXLSIDPrefix);
    // The two builders take source and destination in opposite order: SDMovementDataQuery gets the
    // source first, SIReportQueryString the destination. Both are plain 32-bit numbers, so the
    // compiler won't notice a swap. The flock half is told through !blnIncludeIndividual that it
    // is part of a union, and the order clause is added once for both halves.
    if (blnIncludeIndividual)
        sql = SheepNosUnion(sql, SIReportQueryString(strTempSIQueryNameIn, QStringLiteral("SMVT"), strTempSIReportQueryIn,
                                                     varDtmMovementDateFromIn, varDtmMovementDateToIn, {}, lngCurLocationIn, {},
                                                     strSexCodeIn, strRealSexIn, strOffSexIn, strMoveDirectionIn,
                                                     strMoveIDTypeIn, lngDestIn, lngSourceIn, strDocNoIn, {}, 0, 0, {}, {}, 0,
                                                     {}, false, false, true, QStringLiteral("ANY"), false, {},
                                                     blnIncXLSIDPrefix),
                            GetMovementsOrderByClause());
    return sh::SheepSnapshot(db, sql);
}

// Gets the number at a date by adding up NetOn over the movement lines up to that date, with no
// start date. Lines with NetOn 50 and -8 give a TotNo of 42. The lines are stored as a temporary
// query first, and a second statement sums over it, per group if a column is given.
jet::RecordsetPtr CAniReports::SDNumbersAtUsingTempQuery(const QString& strTempQueryNameIn,
                                                         const vb::Variant& varDtmMovementDateToIn, const QString& strGroupByIn,
                                                         bool blnIncludeIndividual, const QString& strTempSIQueryNameIn,
                                                         const QString& strTempSIReportQueryIn, const QString& strSexCodeIn,
                                                         const QString& strRealSexIn, const QString& strOffSexIn,
                                                         bool blnIncXLSIDPrefix, bool blnIncXLSIDPrefixIndOnly)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDNumbersAtUsingTempQuery");
    sh::SheepCheckedQueryName(strTempQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIReportQueryIn, source);
    SheepNosCheckGroupBy(strGroupByIn, source);
    jet::Database& db = sh::SheepDataSet(source);
    const QString n = sh::SheepTempName(QStringLiteral("TEMP_SD_NOS_QUERY"));
    // Frees the name in case an earlier run left a query under it, as CreateQueryDef below needs
    // the name unused.
    sh::SheepDropQuery(db, n);
    jet::RecordsetPtr rs;
    try {
        // The empty start date is essential: a later start would leave out the opening movements
        // and give the change over a period, not the number present. Direction, type, source,
        // destination, document and location are left open for the same reason.
        QString lines = SDMovementDataQuery(strTempQueryNameIn, vb::Variant(), varDtmMovementDateToIn, QString(), QString(), 0, 0,
                                            QString(), 0, !blnIncludeIndividual, blnIncXLSIDPrefix);
        // A blank individual query name leaves the flock lines on their own even if the flag is
        // set. The key flag for this half is the OR of both prefix flags, so
        // blnIncXLSIDPrefixIndOnly can switch the individual half to the other key column while
        // the flock half keeps its own.
        if (blnIncludeIndividual && !strTempSIQueryNameIn.trimmed().isEmpty())
            lines = SheepNosUnion(lines, SIReportQueryString(strTempSIQueryNameIn, QStringLiteral("SMVT"), strTempSIReportQueryIn,
                                                             vb::Variant(), varDtmMovementDateToIn, {}, 0, {}, strSexCodeIn,
                                                             strRealSexIn, strOffSexIn, {}, {}, 0, 0, {}, {}, 0, 0, {}, {}, 0,
                                                             {}, false, false, true, QStringLiteral("ANY"), false, {},
                                                             blnIncXLSIDPrefix || blnIncXLSIDPrefixIndOnly),
                                  GetMovementsOrderByClause());
        db.CreateQueryDef(n, lines);
        // Sex and breed go through first() because a column that is not grouped on has to be
        // aggregated. Grouped by LSSex, the sex is that of the whole group; otherwise both values
        // come from just one of the lines. Without grouping there is one row even when there are
        // no lines, and its TotNo is then Null.
        QString sql = QStringLiteral("SELECT sum(") + n + QStringLiteral(".NetOn) AS TotNo, first(") + n
                      + QStringLiteral(".LSSex) AS LSSex, first(") + n + QStringLiteral(".LSBreed) AS LSBreed FROM ") + n;
        if (!strGroupByIn.isEmpty())
            sql += QStringLiteral(" GROUP BY ") + n + QStringLiteral(".") + strGroupByIn + QStringLiteral(" ORDER BY ") + n
                   + QStringLiteral(".LSSex ");
        rs = sh::SheepSnapshot(db, sql);
    } catch (const vb::Error&) {
        // The stored query is dropped before the same error goes on to the caller, so a failed run
        // doesn't leave it behind.
        sh::SheepDropQuery(db, n);
        throw;
    }
    // The drop has to wait until the recordset is open, since the statement reads the stored query
    // by name.
    sh::SheepDropQuery(db, n);
    return rs;
}

std::int32_t CAniReports::SDGetNumbersAtUsingTempQuery(const QString& strTempQueryNameIn,
                                                       const vb::Variant& varDtmMovementDateToIn, bool blnIncludeIndividual,
                                                       const QString& strTempSIQueryNameIn,
                                                       const QString& strTempSIReportQueryIn, const QString& strSexCodeIn,
                                                       const QString& strRealSexIn, const QString& strOffSexIn,
                                                       bool blnIncXLSIDPrefix)
{
    // With an empty group column the recordset has a single row, so SheepNosSum merely turns its
    // TotNo into a number, with Null as 0.
    jet::RecordsetPtr rs = SDNumbersAtUsingTempQuery(strTempQueryNameIn, varDtmMovementDateToIn, QString(), blnIncludeIndividual,
                                                     strTempSIQueryNameIn, strTempSIReportQueryIn, strSexCodeIn, strRealSexIn,
                                                     strOffSexIn, blnIncXLSIDPrefix, false);
    const std::int32_t total = SheepNosSum(rs);
    rs->Close();
    return total;
}

// Stores one query of the flock records that match the filters and, if asked, one of the
// individually recorded sheep, then lets SDNumbersAtUsingTempQuery count over both. strSexIn
// narrows the flock half alone; the individual half gets its sexes through strSexCodeIn,
// strRealSexIn and strOffSexIn.
jet::RecordsetPtr CAniReports::SDNumbersAt(const vb::Variant& varDtmMovementDateToIn, const QString& strGroupByIn,
                                           const QString& strSexIn, const QString& strBreedIn, const QString& strLSIDTypeIn,
                                           bool blnIncludeIndividual, const QString&, const QString& strTempSIReportQueryIn,
                                           const QString& strSexCodeIn, const QString& strRealSexIn, const QString& strOffSexIn)
{
    namespace sh = ulvanimals::sheep;
    using ulvshared::SqlQuote;
    const QString source = QStringLiteral("SDNumbersAt");
    SheepNosCheckGroupBy(strGroupByIn, source);
    sh::SheepCheckedQueryName(strTempSIReportQueryIn, source);
    jet::Database& db = sh::SheepDataSet(source);
    const QString flock = sh::SheepTempName(QStringLiteral("TEMP_SD_NOS_LIVESTOCK"));
    const QString single = sh::SheepTempName(QStringLiteral("TEMP_SI_NOS_LIVESTOCK"));
    const QString base = sh::SheepTempName(QStringLiteral("TEMP_SI_NOS_BASE"));
    // Run on success and on error alike. Without individual sheep two of the three queries were
    // never created, so SheepDropQuery has to put up with a name that doesn't exist.
    const auto dropAll = [&] {
        sh::SheepDropQuery(db, flock);
        sh::SheepDropQuery(db, single);
        sh::SheepDropQuery(db, base);
    };
    sh::SheepDropQuery(db, flock);
    sh::SheepDropQuery(db, single);
    // The test on STBNoFlag also removes animals whose type has no StockTypes row: the left join
    // gives them a Null flag, and Null is not equal to false.
    QString s = QStringLiteral("SELECT Livestock.* FROM Livestock LEFT JOIN StockTypes ON (Livestock.LSIDType = StockTypes.STType) "
                               "WHERE (Livestock.LSIDType like 'S*') AND (StockTypes.STBNoFlag = false) ");
    if (!strLSIDTypeIn.isEmpty()) s += QStringLiteral("AND (Livestock.LSIDType = ") + SqlQuote(strLSIDTypeIn) + QStringLiteral(") ");
    // Sex is compared with like, so a pattern can take in several codes, while type and breed have
    // to be equal.
    if (!strSexIn.isEmpty()) s += QStringLiteral("AND (Livestock.LSSex like ") + SqlQuote(strSexIn) + QStringLiteral(") ");
    if (!strBreedIn.isEmpty()) s += QStringLiteral("AND (Livestock.LSBreed = ") + SqlQuote(strBreedIn) + QStringLiteral(") ");
    jet::RecordsetPtr rs;
    try {
        db.CreateQueryDef(flock, s);
        bool blnIndividualKey = false;
        if (blnIncludeIndividual) {
            // The individually recorded sheep of the type and breed, through
            // the animal selection; its key column is XLSIDNo unless the type
            // is one recorded as groups.
            const QString type = strLSIDTypeIn.startsWith(QLatin1Char('S')) ? strLSIDTypeIn : QStringLiteral("S");
            clsAniSelectSQL selection;
            selection.SubQueryName = base;
            selection.Selection->LSIDType = type;
            selection.Selection->BreedCode = strBreedIn;
            selection.Selection->IndividualOnly = true;
            db.CreateQueryDef(single, selection.sql());
            // True also when pf is not set, so XLSIDNo is the default key. It is passed on as the
            // flag for the individual half; the flock half gets false.
            blnIndividualKey = !(ulvanimals::pf && ulvanimals::pf->IsAniTypeDiary(type));
        }
        // This call stores a further query that reads flock and single by name, so both have to
        // exist until it returns.
        rs = SDNumbersAtUsingTempQuery(flock, varDtmMovementDateToIn, strGroupByIn, blnIncludeIndividual, single,
                                       strTempSIReportQueryIn, strSexCodeIn, strRealSexIn, strOffSexIn, false, blnIndividualKey);
    } catch (const vb::Error&) {
        dropAll();
        throw;
    }
    dropAll();
    return rs;
}

std::int32_t CAniReports::SDGetNumbersAt(const vb::Variant& varDtmMovementDateToIn, const QString& strSexIn,
                                         const QString& strBreedIn, const QString& strLSIDTypeIn, bool blnIncludeIndividual,
                                         const QString& strTempSIQueryNameIn, const QString& strTempSIReportQueryIn,
                                         const QString& strSexCodeIn, const QString& strRealSexIn, const QString& strOffSexIn)
{
    // Grouping by LSSex doesn't change the result, because the groups are added up again: groups
    // of 30 and 2 give 32.
    jet::RecordsetPtr rs = SDNumbersAt(varDtmMovementDateToIn, QStringLiteral("LSSex"), strSexIn, strBreedIn, strLSIDTypeIn,
                                       blnIncludeIndividual, strTempSIQueryNameIn, strTempSIReportQueryIn, strSexCodeIn,
                                       strRealSexIn, strOffSexIn);
    const std::int32_t total = SheepNosSum(rs);
    rs->Close();
    return total;
}
