// The monthly cow performance summary: every cow of the selection at a
// recording with her lactation to date, the recording's yield, fat, protein
// and cell count, her udder-health status and cases, her last lameness or
// pregnancy diagnosis, and her drying-off and calving dates.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_ReportData.h"

namespace modOZRI_Indices {

jet::RecordsetPtr OpenMCPSList(const QString& strAniSelectQuery, const QString& strLactNoRange,
                               const QString& strDiMRange, const QString& strCurrentINF)
{
    const QString conditions = ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);

    // A recording without fat, protein or a cell count carries no analysis.
    const QString noAnalysis = QStringLiteral(
        "(TT.CurrentFat = 0 AND TT.CurrentProtein = 0 AND (TT.CurrentCellCount = 0 OR TT.CurrentCellCount = 99999))");
    const QString sql =
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSMgtCode AS LSMgtCode, "
                       "IIf(Trim(Nz(TQ.XLSName, '')) <> '', TQ.XLSName, TQ.XLSEarTag) AS AnimalID, "
                       "IIf(Trim(Nz(TQ.XLSName, '')) <> '', TQ.XLSName, TQ.XLSEarTagSort) AS AnimalIDSort, "
                       "TT.LactationNo, IIf(TT.CalvedDate > 0, Format(CDate(TT.CalvedDate), 'dd/mm/yy'), '') AS CalvedDate, "
                       "IIf(TT.CalvedDate > 0, TT.CalvedDate, 0) AS CalvedDateSort, TT.DiM, "
                       "Format(TT.YieldToDate, '###0') AS YieldToDate, TT.YieldToDate AS YieldToDateSort, "
                       "Format(TT.FatToDate, '###0.00') AS FatToDate, TT.FatToDate AS FatToDateSort, "
                       "Format(TT.ProteinToDate, '###0.00') AS ProteinToDate, TT.ProteinToDate AS ProteinToDateSort, "
                       "Format(TT.YieldToDate * (TT.FatToDate / 100), '###0.00') AS FatKgToDate, "
                       "TT.YieldToDate * (TT.FatToDate / 100) AS FatKgToDateSort, "
                       "Format(TT.YieldToDate * (TT.ProteinToDate / 100), '###0.00') AS ProteinKgToDate, "
                       "TT.YieldToDate * (TT.ProteinToDate / 100) AS ProteinKgToDateSort, "
                       "Format(TT.CurrentYield, '###0.0') AS CurrentYield, TT.CurrentYield AS CurrentYieldSort, IIf(")
        + noAnalysis
        + QStringLiteral(", '', Format(TT.CurrentFat, '###0.00')) AS CurrentFat, TT.CurrentFat AS CurrentFatSort, IIf(")
        + noAnalysis
        + QStringLiteral(", '', Format(TT.CurrentProtein, '###0.00')) AS CurrentProtein, "
                         "TT.CurrentProtein AS CurrentProteinSort, "
                         "IIf((TT.CurrentCellCount = 99999 OR TT.CurrentCellCount = 0) AND Nz(TT.MastitisInSevenDays, 0) <> 0, "
                         "'Mastitis', IIf(TT.CurrentCellCount = 99999, 'Absent', IIf(TT.CurrentCellCount = 0, '', "
                         "Format(TT.CurrentCellCount, '###0')))) AS CurrentCellCount, "
                         "TT.CurrentCellCount AS CurrentCellCountSort, ")
        + modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CurrentStatus"))
        + QStringLiteral(" AS CurrentStatus, TT.CMCasesToDate AS CMCases, 0 AS MilkValue, 0 AS MilkValueSort, "
                         "0 AS YieldLoss, 0 AS YieldLossSort, "
                         "IIf(TT.LameDate > 0 AND TT.LameDate >= TT.PDDate, 'Lame: ' & Format(CDate(TT.LameDate), 'dd/mm/yy'), "
                         "IIf(TT.PDDate > 0 AND TT.PDDate >= TT.LameDate, 'PD' & IIf(TT.PDResult <> 0, '+', '-') & ': ' "
                         "& Format(CDate(TT.PDDate), 'dd/mm/yy'), '')) AS LastEvent, "
                         "IIf(TT.DryDate > 0, Format(CDate(TT.DryDate), 'dd/mm/yy'), '') AS EstDryDate, "
                         "TT.DryDate AS EstDryDateSort, IIf(TT.PDResult = 1, '+', '') AS PDResult, "
                         "IIf(IsDate(TQ.DueDate), Format(CDate(TQ.DueDate), 'dd/mm/yy'), '') AS DueDate, "
                         "IIf(IsDate(TQ.DueDate), CLng(CDate(TQ.DueDate)), 0) AS DueDateSort FROM ")
        + OZRIWorkingTableName() + QStringLiteral(" AS TT LEFT JOIN [") + detail::PlainObjectName(strAniSelectQuery)
        + QStringLiteral("] AS TQ ON TT.LSIDNo = TQ.XLSIDNo WHERE TT.Month = 0 ") + conditions
        + QStringLiteral(" ORDER BY TQ.XLSMgtCodeSort");
    return xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

void RunMCPSReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF)
{
    // Criteria that cannot be used stop the report before its run.
    ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    // The selection is worked out once, for the herd loop and the list.
    const detail::SelectionCopy cows(strAniSelectQuery,
                                     {QStringLiteral("XLSMgtCode"), QStringLiteral("XLSName"), QStringLiteral("XLSEarTag"),
                                      QStringLiteral("XLSEarTagSort"), QStringLiteral("DueDate"),
                                      QStringLiteral("XLSMgtCodeSort")});
    RunForList(QStringLiteral("MCPS"), dtmRecDate, strEnterprise, cows.Name(), strLactNoRange, strDiMRange,
               strCurrentINF);
    rsReport = OpenMCPSList(cows.Name(), strLactNoRange, strDiMRange, strCurrentINF);
}

} // namespace modOZRI_Indices
