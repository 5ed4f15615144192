// The TB movement status of the animals under TB movement restrictions, and
// the column map of the kill-detail (carcass destination) report.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

// Turns an animal selection into the TB movement report with a single SELECT: restricted animals
// only, barred ones marked, the last tester's details joined from Customers, and the result handed
// back through rsADODataOut. The status text picks a side of dtmActionDate. The other method
// shares no state with it: it refills the caller's dictionary with kill-detail column names and
// their positions, and returns null because the result is the argument itself.
void CAniReports::TBMovementStatusReportData(const QString& strAniSelectQueryIn,
                                             std::shared_ptr<jet::ado::Recordset>& rsADODataOut,
                                             vb::Date dtmActionDate, const QString& strTBMovementStatus)
{
    const QString source = QStringLiteral("CAniReports: TBMovementStatusReportData");
    // Called for its check alone: without an open data set it raises 91 under this method's name
    // before any SQL is built.
    movementsql::DataSet(source);
    // The barred text carries a grave accent where an apostrophe would stand.
    QString sql = QStringLiteral(
        "SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSEarTagSort AS LSEarTagSort, "
        "TQ.XLSMgtCode AS LSMgtCode, TQ.XLSMgtCodeSort AS LSMgtCodeSort, "
        "iif(TQ.TBLastTestResult = '+' OR TQ.TBLastTestResult = 'I', 'Don`t Move', TQ.TBLatestMDDateDisp) AS TBLastMDDate, "
        "TQ.TBLatestMDDateLong AS TBLastMDDateSort, TQ.AgeInDays, TQ.AgeInMonths, TQ.XLSDOB AS LSDOB, "
        "TQ.XLSDOBSort AS LSDOBSort, TQ.TBLastTestDateDisp AS TBLastTestDate, TQ.TBLastTestDateLong AS TBLastTestDateSort, "
        "TQ.TBLastTestResult, iif(TQ.TBLastTestResult = '+', 1, iif(TQ.TBLastTestResult = 'I', 2, "
        "iif(TQ.TBLastTestResult = '-', 3, 4))) AS TBLastTestResultSort, "
        "TQ.TBLastTestResultOperatorName AS TBLastTestOperator, TQ.TBLastTestResultOperatorNAID AS TBLastTestOperatorNAID, "
        "Customers.NASeq AS TBLastTestOperatorNASeq FROM ") +
        movementsql::SelectionSource(strAniSelectQueryIn, source) +
        QStringLiteral(" AS TQ LEFT JOIN Customers ON TQ.TBLastTestResultOperatorNAID = Customers.NAID WHERE TQ.TBRestrict ");
    // Empty status sets no date limit. "M" keeps days on or after the action date, any other text
    // the earlier ones: against 45450, 45500 passes "M" while 0 and 45400 pass "X".
    if (!strTBMovementStatus.isEmpty())
        sql += QStringLiteral("AND CDate(TQ.TBLatestMDDateLong) ") +
               (strTBMovementStatus == QLatin1String("M") ? QStringLiteral(">= ") : QStringLiteral("< ")) +
               movementsql::DateLiteral(vb::Variant(dtmActionDate)) + QLatin1Char(' ');
    sql += QStringLiteral("ORDER BY TQ.TBLatestMDDateLong, TQ.XLSEarTagSort");
    movementsql::DaoAdo(source).OpenReportADORecordset(rsADODataOut, sql);
}

std::shared_ptr<vb::Dictionary> CAniReports::BuildMMCDDictionary(vb::Dictionary& dicIn)
{
    dicIn.RemoveAll();
    // Count is read before the key is added, so each value is a zero-based position: "eartag" gets
    // 0, "ageinmonts" 4, "XLSDoBSort" 18. A key inserted midway shifts all later ones.
    for (const char* key : {"eartag", "eartagsort", "LSIDTypeDisp", "realsex", "ageinmonts", "category", "killdatetime",
                            "killsort", "killno", "killnosort", "SampleID", "destNAID", "destination", "moveidtype",
                            "KillDateSort", "sourceNAID", "source", "onmovementdate", "XLSDoBSort"})
        dicIn.Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(static_cast<std::int32_t>(dicIn.Count())));
    return nullptr;
}
