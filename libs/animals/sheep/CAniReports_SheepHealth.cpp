// The usages of flock records for the flock events report and the flock
// health assurance record, with the recorded sheep added on request.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/SheepHealthSql.h"
#include "libs/animals/sheep/SheepSql.h"
#include "libs/shared/db/SqlLiterals.h"

#include <QStringList>

namespace {

// From the flock query, by its own name, to the unit of the item used.
QString SheepFlockHealthJoins(const QString& flock)
{
    // Jet wants nested joins in brackets, so the seven opening ones match the seven joins; adding
    // a join means adding one at the front too. Sex and breed are matched on the code together
    // with the first letter of LSIDType, so the same code under another animal type does not
    // double a line. The joins are outer, but the callers' test on Usage.UseType drops sheep with
    // no usage, as Null passes no test. A usage without customer, item or unit still comes through
    // with those fields Null.
    return QStringLiteral(" FROM (((((((") + flock + QStringLiteral(" LEFT JOIN Livestock ON (") + flock
           + QStringLiteral(".LSIDNo = Livestock.LSIDNo)) "
                            "LEFT JOIN Sex ON (Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType,1) = Sex.SexAT)) "
                            "LEFT JOIN Breed ON (Livestock.LSBreed = Breed.BrdCode AND Left(Livestock.LSIDType,1) = Breed.BrdLiveType)) "
                            "LEFT JOIN Usage ON (Livestock.LSIDNo = Usage.UseLSID)) "
                            "LEFT JOIN Customers ON (Usage.UseNAID = Customers.NAID)) "
                            "LEFT JOIN Deadstock ON (Usage.UseDSID = Deadstock.DSIDNo)) "
                            "LEFT JOIN UoM ON (Deadstock.DSUseUoM = UoM.UoMNo)) ");
}

} // namespace

// Builds one SELECT over the usage lines of the flock query, hands its text back in strSQLOut and
// returns the opened snapshot. The WHERE starts with a fixed test on UseType and the filters are
// strung on behind it, so each further condition has to bring its own leading AND.
jet::RecordsetPtr CAniReports::SDHealthEventsData(
    const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn, const vb::Variant& varDtmMovementDateToIn,
    const QString& strDSTypeIn, std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn, const QString& strBatchNoIn,
    const QString& strCommentIn, std::int32_t lngOperatorIn, bool blnIncludeIndividual, const QString& strTempSIQueryNameIn,
    const QString& strTempSIReportQueryIn, const QString& strSexCodeIn, const QString& strRealSexIn,
    const QString& strOffSexIn, QString& strSQLOut, bool blnIncludePocketFields, const QString& sSpecialSearch)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDHealthEventsData");
    // Query names go into the SQL as bare names, where quoting as a value is no help, so they are
    // checked before the database is touched. The next two calls are made for the check alone and
    // their results are dropped.
    const QString flock = sh::SheepCheckedQueryName(strTempQueryNameIn, source, false);
    sh::SheepCheckedQueryName(strTempSIQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIReportQueryIn.trimmed(), source);
    jet::Database& db = sh::SheepDataSet(source);
    const QString special = sh::SheepEventSpecialString(*this, false);
    QString filter = ulvanimals::sheep::SheepHealthEventFilters(varDtmMovementDateFromIn, varDtmMovementDateToIn, strDSTypeIn, lngDSGroupIn,
                                            lngDSIDNoIn, strBatchNoIn, strCommentIn, lngOperatorIn);
    // The search is made on the expression itself, not on the SpecialString column, because Jet
    // does not accept a column's alias in the WHERE of the same SELECT. The same text in special
    // serves both places, so what is searched is what is shown.
    if (!sSpecialSearch.trimmed().isEmpty()) {
        const QString cond = SetSpecialSearch(special, sSpecialSearch);
        if (!cond.isEmpty()) filter += QStringLiteral("AND ") + cond + QLatin1Char(' ');
    }
    const QString money = ulvshared::SqlQuote(ulvanimals::g->strCurFormat);
    QStringList cols;
    // EventType takes the first test that fits: an item with DSFixed 'B' used as 'ZM' reads
    // Lambed, not Health. For a stock item given at 2 a day for 3 days to 40 head, DSDesc gets '
    // (40 / 6.0 ' and the unit code; other items get ' (40)'. UseDateSort pads the day number to
    // twelve digits, 45292 becoming 000000045292, so that text order is date order.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("Livestock.LSIDType AS LSIDType")
         << QStringLiteral("format(Usage.UseDate, 'dd/mm/yy') AS UseDate")
         << QStringLiteral("format(Usage.UseDate, '000000000000') AS UseDateSort") << QStringLiteral("Sex.SexDesc AS SexDesc")
         << QStringLiteral("Breed.BrdDesc AS BrdDesc")
         << QStringLiteral("iif(Usage.UseDSIDType = 'ZR', 'Sale', iif(Usage.UseDSIDType = 'ZG', 'Feed', "
                           "iif(Deadstock.DSFixed = 'B', 'Lambed', iif(Usage.UseDSIDType = 'ZM', 'Health', "
                           "iif((Deadstock.DSFixed like '[RHD]'), 'Fertility', 'Other'))))) AS EventType")
         << QStringLiteral("iif(Deadstock.DSFixed = 'B', (format(Usage.UseLSSize, '0') & ' Lambed'), "
                           "Deadstock.DSDesc & ' (' & format(Usage.UseLSSize, '0') & iif(DSStkFlag,' / ' & "
                           "format(UseQtyPerDay * UseDays, '0.0') & ' ' & UoMCode & ')',')')) AS DSDesc")
         << QStringLiteral("iif(Deadstock.DSStkFlag, Usage.UseAvValue, Usage.UseValue) AS TotalCostUnformatted")
         << QStringLiteral("format(TotalCostUnformatted, ") + money + QStringLiteral(") AS TotalCost")
         << QStringLiteral("Customers.NABusName AS NABusName") << QStringLiteral("Usage.UseDesc AS UseDesc")
         << QStringLiteral("Usage.UseBatchNo AS UseBatchNo") << QStringLiteral("Usage.UseID AS UseID")
         << QStringLiteral("'' AS SexCode");
    // Both the unit and the quantity hang on DSQtyFlag and are blank without it. Items with
    // DSFixed 'U' show the word Eggs in place of their unit code.
    if (blnIncludePocketFields)
        cols << QStringLiteral("Usage.UseDSID AS UseDSID")
             << QStringLiteral("iif(Deadstock.DSQtyFlag = True,iif(Deadstock.DSFixed = 'U','Eggs',UoM.UoMCode),'') AS UoM")
             << QStringLiteral("iif(Deadstock.DSQtyFlag, (Usage.UseQtyPerDay * Usage.UseDays),'') AS [Qty]")
             << QStringLiteral("Usage.UseLSSize AS UseLSSize") << QStringLiteral("Usage.UseDSLoc AS UseDSLoc");
    cols << special + QStringLiteral(" AS SpecialString");
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + SheepFlockHealthJoins(flock)
                  + QStringLiteral("WHERE (Usage.UseType = 'U') ") + filter + QLatin1Char(' ');
    if (blnIncludeIndividual) {
        const QString individual = SIReportQueryString(
            strTempSIQueryNameIn, QStringLiteral("SMED"), strTempSIReportQueryIn, varDtmMovementDateFromIn,
            varDtmMovementDateToIn, {}, 0, {}, strSexCodeIn, strRealSexIn, strOffSexIn, {}, {}, 0, 0, {}, strDSTypeIn,
            lngDSGroupIn, lngDSIDNoIn, strBatchNoIn, strCommentIn, lngOperatorIn, {}, false, false, true,
            QStringLiteral("ANY"), false, {}, false, 0, 0, sSpecialSearch);
        // The union is ordered on its day numbers: its UseDate is day-first text.
        sql = QStringLiteral("(") + sql + QStringLiteral(") UNION ALL (") + individual
              + QStringLiteral(") ORDER BY UseDateSort, SexDesc, BrdDesc");
    } else {
        // The table name in front matters: the output column UseDate is day-first text, in which
        // 02/01/24 would come before 15/12/23.
        sql += QStringLiteral("ORDER BY Usage.UseDate, Sex.SexDesc, Breed.BrdDesc");
    }
    // Set before the query is opened, so the caller has the text even when opening it fails.
    strSQLOut = sql;
    return db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
}

jet::RecordsetPtr CAniReports::SDHealthAssuranceData(
    const QString& strTempQueryNameIn, const vb::Variant& varDtmMovementDateFromIn, const vb::Variant& varDtmMovementDateToIn,
    const QString& strDSTypeIn, std::int32_t lngDSGroupIn, std::int32_t lngDSIDNoIn, const QString& strBatchNoIn,
    const QString& strCommentIn, std::int32_t lngOperatorIn, bool blnIncludeIndividual, const QString& strTempSIQueryNameIn,
    const QString& strTempSIReportQueryIn, const QString& strSexCodeIn, const QString& strRealSexIn, const QString& strOffSexIn)
{
    namespace sh = ulvanimals::sheep;
    const QString source = QStringLiteral("SDHealthAssuranceData");
    const QString flock = sh::SheepCheckedQueryName(strTempQueryNameIn, source, false);
    sh::SheepCheckedQueryName(strTempSIQueryNameIn, source);
    sh::SheepCheckedQueryName(strTempSIReportQueryIn.trimmed(), source);
    jet::Database& db = sh::SheepDataSet(source);
    const QString qtyFormat = ulvshared::SqlQuote(ulvanimals::g->strQtyFormat);
    // The end date counts the last day of treatment as the first withdrawal day. A 3 day course
    // from 1 March with 10 meat days adds 10 + 3 - 2 = 11 days and gives 12 March, the tenth day
    // from 3 March. %1 is the date format and %2 the text for a line without withdrawal days.
    const QString withdrawal = QStringLiteral("iif(((Usage.UseType = 'U') AND (Usage.UseDSID > 0)), iif((Deadstock.DSMeatQDays > 0), "
                                              "format((clng(dateadd('d', (DSMeatQDays + Usage.UseDays - 2), Usage.UseDate))), "
                                              "'%1'), '%2'), '%2')");
    QStringList cols;
    // The withdrawal date is built twice, once to show and once to sort. A line without one shows
    // blank and sorts as twelve zeros, ahead of the real dates.
    cols << QStringLiteral("Livestock.LSIDNo AS LSIDNo") << QStringLiteral("Livestock.LSIDType AS LSIDType")
         << QStringLiteral("Deadstock.DSDesc AS DSDesc") << QStringLiteral("Usage.UseIDMark AS UseIDMark")
         << QStringLiteral("format(Usage.UseLSSize, '0') AS UseLSSize")
         << QStringLiteral("format(Usage.UseDate, 'dd/mm/yy') AS UseDate")
         << QStringLiteral("format(Usage.UseDate, '000000000000') AS UseDateSort")
         << withdrawal.arg(QStringLiteral("dd/mm/yy"), QString()) + QStringLiteral(" AS QuarEndDate")
         << withdrawal.arg(QStringLiteral("000000000000"), QStringLiteral("000000000000")) + QStringLiteral(" AS QuarEndDateSort")
         << QStringLiteral("format((Usage.UseQtyPerDay * Usage.UseDays), ") + qtyFormat + QStringLiteral(") AS Quantity")
         << QStringLiteral("UoM.UoMCode AS UoMCode") << QStringLiteral("Customers.NABusName AS NABusName")
         << QStringLiteral("Usage.UseDesc AS UseDesc") << QStringLiteral("Usage.UseBatchNo AS UseBatchNo")
         << QStringLiteral("Usage.UseID AS UseID") << QStringLiteral("'' AS SexCode");
    // Narrower than the events query: usages of type 'ZM' alone are taken, whatever strDSTypeIn
    // asks for, because the filters are added to this test and cannot widen it.
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + SheepFlockHealthJoins(flock)
                  + QStringLiteral("WHERE (Usage.UseType = 'U') AND (Usage.UseDSIDType = 'ZM') ")
                  + ulvanimals::sheep::SheepHealthEventFilters(varDtmMovementDateFromIn, varDtmMovementDateToIn, strDSTypeIn, lngDSGroupIn,
                                           lngDSIDNoIn, strBatchNoIn, strCommentIn, lngOperatorIn)
                  + QLatin1Char(' ');
    if (blnIncludeIndividual) {
        const QString individual = SIReportQueryString(
            strTempSIQueryNameIn, QStringLiteral("SASS"), strTempSIReportQueryIn, varDtmMovementDateFromIn,
            varDtmMovementDateToIn, {}, 0, {}, strSexCodeIn, strRealSexIn, strOffSexIn, {}, {}, 0, 0, {}, strDSTypeIn,
            lngDSGroupIn, lngDSIDNoIn, strBatchNoIn, strCommentIn, lngOperatorIn, {}, false, false, true,
            QStringLiteral("ANY"), false, {}, false, 0, 0, {});
        sql = QStringLiteral("(") + sql + QStringLiteral(") UNION ALL (") + individual + QStringLiteral(") ORDER BY UseDateSort");
    } else {
        sql += QStringLiteral("ORDER BY Usage.UseDate, Sex.SexDesc, Breed.BrdDesc");
    }
    return db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
}
