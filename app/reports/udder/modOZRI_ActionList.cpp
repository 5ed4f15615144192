// The udder-health action list: the cows of a recording that need attention
// for udder health (chronic, newly infected in milk or over the dry period,
// not cured, uncertain, or over 200), with their recent cell counts and their
// share of the herd's cell-count load.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_ReportData.h"

namespace modOZRI_Indices {

namespace {

// The cell-count text of an earlier month's row (alias m), empty when the cow has no row then.
QString EarlierCellCount(const QString& m)
{
    // The order of the tests decides the word. A missing joined row is caught first, since its
    // other fields are Null too, then a row without a recording. Mastitis must stand before the
    // tests for 99999 and 0, or they would hide it. A count of 99999 gives 'Mastitis' when
    // MastInSeven is set and 'Absent' when it is not; 0 without it gives 'No Test', and 250 gives
    // '250'.
    return QStringLiteral("IIf(IsNull(%1.XLSID), '', IIf(Nz(%1.CREC, 0) = 0, '', "
                          "IIf((%1.SCC = 99999 OR %1.SCC = 0) AND Nz(%1.MastInSeven, 0) <> 0, 'Mastitis', "
                          "IIf(%1.SCC = 99999, 'Absent', IIf(%1.SCC = 0, 'No Test', %1.SCC & '')))))")
        .arg(m);
}

// The row of one earlier month per cow.
QString EarlierMonth(int month, const QString& alias, const QString& inner)
{
    // The month is filtered inside this subselect, not in the outer WHERE, so that the LEFT JOIN
    // keeps a cow without a row for that month. EarlierCellCount and EarlierMonthFields read the
    // short names given here (XLSID, RecDate, SCC, CREC, MastInSeven) through the alias, so the
    // three must change together.
    return QStringLiteral("(SELECT %1.LSIDNo AS XLSID, %1.DateLong AS RecDate, %1.CurrentCellCount AS SCC, "
                          "%1.CurrentRecording AS CREC, %1.MastitisInSevenDays AS MastInSeven FROM ")
               .arg(inner)
        + OZRIWorkingTableName() + QStringLiteral(" AS %1 WHERE %1.Month = %2) AS %3").arg(inner).arg(month).arg(alias);
}

// Gives three columns for one earlier month: the text under the name itself, then the name with
// Sort and with Date added. The alias m must be one that the statement joins through EarlierMonth.
QString EarlierMonthFields(const QString& m, const QString& name)
{
    // The arg call belongs to the second literal alone, as EarlierCellCount has already filled in
    // its own alias. The sort column carries the count as a number, 0 for a missing row, because
    // as text '1000' would come before '250'.
    return EarlierCellCount(m) + QStringLiteral(" AS %2, IIf(IsNull(%1.XLSID), 0, %1.SCC) AS %2Sort, "
                                                "IIf(IsNull(%1.XLSID), '', Format(CDate(%1.RecDate), 'dd/mm/yy')) AS %2Date")
                                     .arg(m, name);
}

} // namespace

// Reads the month 0 rows of the working table, so the run that fills it has to come first, as in
// RunUHALReport. It takes two queries: the first gets the herd's load, and that figure is then
// written into the text of the second.
jet::RecordsetPtr OpenUHALList(const QString& strAniSelectQuery, const QString& strLactNoRange,
                               const QString& strDiMRange, const QString& strCurrentINF)
{
    auto& g = *xavora::g;
    // This text goes straight after a finished WHERE test in both statements, so it must be empty
    // or carry on with its own AND, and name its columns through alias TT. Using it in both means
    // that a share is measured against the cows within the criteria, whether or not they are
    // listed.
    const QString conditions = ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    const QString table = OZRIWorkingTableName();

    // The herd's cell-count load: yield times cell count over the report month.
    double H = 0;
    {
        jet::RecordsetPtr rs = g.DBDll->OpenRecordset(
            QStringLiteral("SELECT Sum(TT.CurrentYield * TT.CurrentCellCount) AS HerdSCCCalc FROM ") + table
                + QStringLiteral(" AS TT WHERE TT.Month = 0 ") + conditions,
            jet::dbOpenSnapshot);
        // A Sum over no rows still returns one row, holding Null, so the end-of-file test does not
        // catch an empty month; the value goes through NzDbl for that case.
        if (!rs->EOF_()) H = vb::NzDbl(rs->Fields(0L).Value());
        rs->Close();
    }

    // The cow's share of the load, left out for a cow with no recording or absent.
    QString contribution, contributionSort;
    // With no load there is nothing to divide by. Both columns are still given, as constants, so
    // the recordset has the same fields either way.
    if (H == 0) {
        contribution = QStringLiteral("''");
        contributionSort = QStringLiteral("0");
    } else {
        // The load goes into the text as a plain decimal number, whatever the user's locale.
        const QString share = QStringLiteral("((TT.CurrentCellCount * TT.CurrentYield / %1) * 100)").arg(H, 0, 'g', 17);
        // A count of 0 is not excluded here, so an untested cow with a yield shows a share of 0.0,
        // not a blank.
        const QString none = QStringLiteral("Nz(TT.CurrentRecording, 0) = 0 OR TT.CurrentCellCount = 99999");
        contribution = QStringLiteral("IIf(%1, '', Format(%2, '###0.0'))").arg(none, share);
        // Sorting keeps three decimals against one for display, so shares of 2.41 and 2.44 both
        // read 2.4 but still sort apart.
        contributionSort = QStringLiteral("IIf(%1, 0, Val(Format(%2, '#0.000')))").arg(none, share);
    }

    // The working table is on the left of the joins, so a cow without a selection row or an
    // earlier month still appears. Over200Count reads '3 (+1)' for three counts over 200 and one
    // absence. Rows are ordered by status rank, then highest count first: a COLIMI cow at 150
    // (rank 2) comes before a COUNCERT cow at 900 (rank 4). The TQ columns named here must be
    // among those RunUHALReport has copied.
    const QString sql =
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSMgtCode AS LSMgtCode, "
                       "IIf(Trim(Nz(TQ.XLSName, '')) <> '', TQ.XLSName, TQ.XLSEarTag) AS AnimalID, "
                       "IIf(Trim(Nz(TQ.XLSName, '')) <> '', TQ.XLSName, TQ.XLSEarTagSort) AS AnimalIDSort, "
                       "TT.LactationNo, TT.DiM, TT.CMCasesToDate AS CMCases, TT.CMQuartersAffected AS CMQuarters, "
                       "0 AS CMTLF, 0 AS CMTLH, 0 AS CMTRF, 0 AS CMTRH, ")
        + modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.PreviousINF")) + QStringLiteral(" AS PreviousStatus, ")
        + modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CalvingINF")) + QStringLiteral(" AS CalvingStatus, ")
        + QStringLiteral("IIf(TT.AbsentCountLact > 0, TT.SCCOver200CountLact & ' (+' & TT.AbsentCountLact & ')', "
                         "TT.SCCOver200CountLact & '') AS Over200Count, TT.SCCOver200CountLact AS Over200CountSort, ")
        + EarlierMonthFields(QStringLiteral("MinusThree"), QStringLiteral("SCCMinus3")) + QStringLiteral(", ")
        + EarlierMonthFields(QStringLiteral("MinusTwo"), QStringLiteral("SCCMinus2")) + QStringLiteral(", ")
        + EarlierMonthFields(QStringLiteral("MinusOne"), QStringLiteral("SCCMinus1")) + QStringLiteral(", ")
        + QStringLiteral("IIf(Nz(TT.CurrentRecording, 0) = 0, '', IIf((TT.CurrentCellCount = 99999 OR TT.CurrentCellCount = 0) "
                         "AND Nz(TT.MastitisInSevenDays, 0) <> 0, 'Mastitis', IIf(TT.CurrentCellCount = 99999, 'Absent', "
                         "IIf(TT.CurrentCellCount = 0, 'No Test', TT.CurrentCellCount & '')))) AS SCCCurrent, "
                         "TT.CurrentCellCount AS SCCCurrentSort, Format(TT.CurrentYield, '###0.0') AS CurrentYield, "
                         "TT.CurrentYield AS CurrentYieldSort, ")
        + contribution + QStringLiteral(" AS ContribnToHerd, ") + contributionSort + QStringLiteral(" AS ContribnToHerdSort, ")
        + modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CurrentStatus")) + QStringLiteral(" AS CurrentStatus, ")
        + QStringLiteral("IIf(TT.CurrentStatus = 'COCHRON', 1, IIf(TT.CurrentStatus = 'COLIMI', 2, "
                         "IIf(TT.CurrentStatus = 'CODPNEW' OR TT.CurrentStatus = 'CODPNOCU', 3, "
                         "IIf(TT.CurrentStatus = 'COUNCERT', 4, IIf(TT.CurrentCellCount > 200, 5, 6))))) AS CurrentStatusSort, "
                         "'' AS Bacteriology, IIf(TT.LameDate > 0, Format(CDate(TT.LameDate), 'dd/mm/yy'), '') AS LastLame, "
                         "TT.LameDate AS LastLameSort, IIf(TT.PDResult = 1, '+', '') AS PDStatus, "
                         "IIf(TT.EstDryDate > 0, Format(CDate(TT.EstDryDate), 'dd/mm/yy'), '') AS DryDate, "
                         "TT.EstDryDate AS DryDateSort, '' AS Sort, TT.CurrentCellCount AS SubSort1 FROM ((( ")
        + table + QStringLiteral(" AS TT LEFT JOIN [") + detail::PlainObjectName(strAniSelectQuery)
        + QStringLiteral("] AS TQ ON TT.LSIDNo = TQ.XLSIDNo) LEFT JOIN ")
        + EarlierMonth(1, QStringLiteral("MinusOne"), QStringLiteral("M1"))
        + QStringLiteral(" ON TT.LSIDNo = MinusOne.XLSID) LEFT JOIN ")
        + EarlierMonth(2, QStringLiteral("MinusTwo"), QStringLiteral("M2"))
        + QStringLiteral(" ON TT.LSIDNo = MinusTwo.XLSID) LEFT JOIN ")
        + EarlierMonth(3, QStringLiteral("MinusThree"), QStringLiteral("M3"))
        + QStringLiteral(" ON TT.LSIDNo = MinusThree.XLSID WHERE TT.Month = 0 AND (TT.CurrentStatus = 'COCHRON' "
                         "OR TT.CurrentStatus = 'COLIMI' OR TT.CurrentStatus = 'CODPNEW' OR TT.CurrentStatus = 'CODPNOCU' "
                         "OR TT.CurrentStatus = 'COUNCERT' OR TT.CurrentCellCount > 200) ")
        + conditions
        + QStringLiteral(" ORDER BY IIf(TT.CurrentStatus = 'COCHRON', 1, IIf(TT.CurrentStatus = 'COLIMI', 2, "
                         "IIf(TT.CurrentStatus = 'CODPNEW' OR TT.CurrentStatus = 'CODPNOCU', 3, "
                         "IIf(TT.CurrentStatus = 'COUNCERT', 4, 5)))), TT.CurrentCellCount DESC");
    return g.DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

// rsReport is assigned last, so an error in an earlier step leaves the caller's pointer as it was.
void RunUHALReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF)
{
    // Criteria that cannot be used stop the report before its run.
    ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    // The selection is worked out once, for the herd loop (its lactation
    // numbers) and the list, and only the columns they read.
    const detail::SelectionCopy cows(strAniSelectQuery,
                                     {QStringLiteral("LactNo"), QStringLiteral("XLSMgtCode"), QStringLiteral("XLSName"),
                                      QStringLiteral("XLSEarTag"), QStringLiteral("XLSEarTagSort")},
                                     true);
    // The run has to finish before the list is opened, because the list reads the working table.
    RunForList(QStringLiteral("UHAL"), dtmRecDate, strEnterprise, cows.Name(), strLactNoRange, strDiMRange,
               strCurrentINF);
    // The list must be opened while cows is in scope, since its destructor drops the table this
    // statement joins.
    rsReport = OpenUHALList(cows.Name(), strLactNoRange, strDiMRange, strCurrentINF);
}

} // namespace modOZRI_Indices
