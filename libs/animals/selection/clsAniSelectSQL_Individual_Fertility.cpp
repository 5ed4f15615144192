// The individual base query's columns of lactations, fertility events and
// milk: lactation numbers, calving dates, milking status, the last service,
// heat, diagnosis and cell count, the fertility status, in calf and due date,
// the last milk recording and the drying-off dates.
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"

namespace {

void addFertility(QString& list, const QString& column)
{
    list += column;
    list += QStringLiteral(", ");
}

// Milking suspended: a blank off the farm, for a male or sex "U"; else "Y"
// or "N" by the latest suspension on or before the status date and on or
// after the latest calving on or before it (the least mark of that day's
// suspensions above 0), a blank without one.  The dates and the mark are the
// animal's row of the milking-state table (MST).
const char* const kSuspended =
    "IIf (First({off-farm test} OR Sex.SexReal = 'M' Or Sex.Sex = 'U'), ' ', iif (First(MST.SuspendedOn) > 0, "
    "iif (First(MST.SuspendedMark) > 0, 'Y', 'N'), ' '))";

// A usage row of the current lactation: on or after the last calving.
const char* const kInLactation = "UsageUsage.UseDate >= iif(isnull(Calvings.LastCalved), 0, Calvings.LastCalved)";

} // namespace

QString clsAniSelectSQL::IndividualLactationColumns(const IndividualBuild& v)
{
    const clsAniSelectReturns& r = *Returns;
    const clsAniSelectSelections& s = *Selection;
    const bool pemble = ulvanimals::g && ulvanimals::g->conPemble > 0;
    QString c;
    auto col = [&](QString fragment) {
        fragment.replace(QStringLiteral("{suspended}"), QString::fromUtf8(kSuspended));
        fragment.replace(QStringLiteral("{in lactation}"), QString::fromUtf8(kInLactation));
        fragment.replace(QStringLiteral("{fertility event}"),
                         QStringLiteral("(Deadstock.DSFixed LIKE '[ABDHPU]' or Deadstock.DSIDType = 'ZI')"));
        fragment.replace(QStringLiteral("{off-farm test}"),
                         v.statusDateValid ? QStringLiteral("MoveStatusAtDate.XMoveStatus LIKE '[YZ]'")
                                           : QStringLiteral("not isnull(MoveOff.MoveDate)"));
        addFertility(c, v.fill(fragment));
    };
    auto colc = [&](const char* fragment) { col(QString::fromUtf8(fragment)); };

    if (r.LactNo || r.DueDate || !s.LactRange().isEmpty())
        colc("(iif(isnull(first(Calvings.Lacts)),0,first(Calvings.Lacts))) AS LactNo");
    // With the calvings joined, their pass counts those to the date too.
    if (r.LactNoToDate && v.calvingsJoin)
        colc("(iif(isnull(first(Calvings.LactsToDate)),0,first(Calvings.LactsToDate))) AS LactNoToDate");
    else if (r.LactNoToDate)
        colc("(iif(isnull(first(CalvingsToDate.Lacts)),0,first(CalvingsToDate.Lacts))) AS LactNoToDate");
    if (r.LactNoAtOnFarm)
        colc("(iif(isnull(first(LactNoToOnFarm.Lacts)),0,first(LactNoToOnFarm.Lacts))) AS LactNoAtOnFarm");
    if (r.InCalf || r.LastCalved || r.LastWeaned || r.DueDate) {
        colc("(first(Calvings.LastCalved)) AS LastCalvedDate");
        colc("(iif(IsDate(LastCalvedDate),clng(LastCalvedDate),0)) AS LastCalvedDateSort");
    }
    if (r.LastCalved) {
        colc("Max(iif(Deadstock.DSFixed = 'B' AND UsageUsage.UseDate = Calvings.LastCalved,UsageUsage.UseDesc,'')) "
             "AS LastCalvedComment");
        colc("iif(isdate(first(Calvings.LastCalved)), datediff('d', first(Calvings.LastCalved), #{today}#), '') "
             "AS DaysFromLastCalve");
    }
    if (r.FirstCalved || !s.FirstCalvedFrom.isEmpty() || !s.FirstCalvedBy.isEmpty()) {
        colc("(first(Calvings.FirstCalved)) AS FirstCalvedDate");
        colc("Max(iif(Deadstock.DSFixed = 'B' AND UsageUsage.UseDate = Calvings.FirstCalved,UsageUsage.UseDesc,'')) "
             "AS FirstCalvedComment");
    }
    if (r.PrevCalved) {
        colc("(first(LDC.PrevCalved)) AS PrevCalvedDate");
        colc("Max(iif(Deadstock.DSFixed = 'B' AND UsageUsage.UseDate = LDC.PrevCalved,UsageUsage.UseDesc,'')) "
             "AS PrevCalvedComment");
    }
    if (r.MRecPrevCalvedDate) {
        colc("(first(MPC.MRecLastCalvedDate)) AS MRecPrevCalvedDate");
        colc("(iif(IsDate(MRecPrevCalvedDate),clng(MRecPrevCalvedDate),0)) AS MRecPrevCalvedDateSort");
    }
    // In milk or dry on the status date: dried off after the latest calving
    // or milking suspended gives "D", otherwise "M"; never calved a blank.
    if (r.MilkStatus)
        colc("(IIf (First({off-farm test} OR Sex.SexReal = 'M' Or Sex.Sex = 'U'), ' ', (iif(First(MST.LastCalvedAt) > 0, "
             "iif(First(MST.LastDriedAt) > First(MST.LastCalvedAt) OR {suspended} = 'Y', 'D', 'M'), ' ')))) AS MilkStatus");
    if (r.MilkingSuspended) colc("({suspended}) AS MilkingSuspended");

    // The last events of the current lactation.
    if (r.LastServeOrHeat)
        colc("Max(iif({in lactation} AND (Deadstock.DSFixed LIKE '[H]' or Deadstock.DSIDType = 'ZI'), UsageUsage.UseDate, "
             "'')) AS LastServeOrHeatDate");
    if (r.LastServe)
        colc("Max(iif(UsageUsage.UseID = LE.LZIUseID, iif({in lactation} AND (Deadstock.DSIDType = 'ZI'), "
             "UsageUsage.UseDate, ''), '')) AS LastServeDate");
    // The last heat's and diagnosis's dates come from the last-events pass
    // itself: its row is always one of a heat's (a diagnosis's) items, of
    // the current lactation by the latest calving (the pass's own latest
    // calving is the same), so that only a row dated before the day 0 of an
    // animal that never calved is left out, as the lactation's test leaves
    // it out; the usage rows are not read again for them.
    if (r.LastHeat)
        colc("iif(isnull(First(LE.LHTUseID)) OR First(LE.LHTDate) < iif(isnull(First(Calvings.LastCalved)), 0, "
             "First(Calvings.LastCalved)), '', First(LE.LHTDate)) AS LastHeatDate");
    if (r.LastPD)
        colc("iif(isnull(First(LE.LPDUseID)) OR First(LE.LPDDate) < iif(isnull(First(Calvings.LastCalved)), 0, "
             "First(Calvings.LastCalved)), '', First(LE.LPDDate)) AS LastPDDate");
    if (r.LastPDResult)
        colc("Max(iif(UsageUsage.UseID = LE.LPDUseID, iif({in lactation} AND (Deadstock.DSFixed LIKE '[P]'), "
             "UsageUsage.UseSubType, ''), '')) AS LastPDResult");
    if (r.LastSCCRec) {
        colc("Max(iif(SCCMilkAn.MAID = LSCC.LSCCMAID, iif(SCCMilkAn.MADate >= Calvings.LastCalved, SCCMilkAn.MADate, ''), "
             "'')) AS LastSCCDate");
        colc("Max(iif(SCCMilkAn.MAID = LSCC.LSCCMAID, iif(SCCMilkAn.MADate >= Calvings.LastCalved, SCCMilkAn.MACellCount, "
             "''), '')) AS LastSCCCellCount");
    }

    // The last fertility event with its description.
    if (r.LastFertilityDate) {
        colc("First(iif(isnull(LE.LFDate), 0, LE.LFDate)) AS LastFertDate");
        colc("clng(LastFertDate) AS LastFertDateSort");
        colc("iif(LastFertDate = 0,'',LastFertDate) AS LastFertDateDiplay");
        const QString negative =
            pemble ? QStringLiteral("' (Neg' & IIf(instr(UsageUsage.UseDesc, 'Abort'), ' - ' & UsageUsage.UseDesc, '') & ')'")
                   : QStringLiteral("' (Neg)'");
        const QString abortion =
            pemble ? QStringLiteral(" & IIf(Deadstock.DSFixed = 'B' AND instr(UsageUsage.UseDesc, 'Abort'), ' (' & "
                                    "UsageUsage.UseDesc & ')', '')")
                   : QString();
        // The last event's row is always one of a fertility event's items:
        // the test says so, so that only those items' rows are read.
        col(QStringLiteral("Max(iif(UsageUsage.UseID = LE.LFUseID AND {fertility event}, IIf(Deadstock.DSIDType = 'ZI', 'Inseminate - ','') & "
                           "Deadstock.DSDesc & IIf(Deadstock.DSFixed = 'P', iif(UsageUsage.UseSubType = '+', '+ ' & "
                           "iif(UsageUsage.UseDays > 1, '(' & UsageUsage.UseDays\\7 & ' weeks)', ''), ")
            + negative + QStringLiteral("), '')") + abortion + QStringLiteral(", '')) AS LastFertAction"));
        colc("Max(iif(UsageUsage.UseID = LE.LFUseID AND {fertility event}, UsageUsage.UseDesc, '')) AS LastFertComment");
    }

    // The fertility status: the highest day number x 10 + event code of the
    // lactation while the animal is on the farm.
    if (r.FertilityStatus || r.DueDate) {
        colc("Right(Max(iif(isnull(MoveOff.MoveID) AND {in lactation} AND (Deadstock.DSFixed LIKE '[ABDHPU]' or "
             "Deadstock.DSIDType = 'ZI'), (clng(UsageUsage.UseDate) * 10) + iif(Deadstock.DSIDType = 'ZI', 3, "
             "iif(Deadstock.DSFixed = 'P' AND UsageUsage.UseSubType = '+', 5, instr('BHXUXPAD',Deadstock.DSFixed))), 0)),1) "
             "AS FertLevel");
        colc("Sum(iif(isnull(MoveOff.MoveID) AND {in lactation} AND (Deadstock.DSFixed = 'U' or Deadstock.DSIDType = 'ZI'), "
             "1, 0)) AS NoServes");
        colc("iif(FertLevel = 0, '', iif(FertLevel = 3 OR FertLevel = 4, 'S' & iif(NoServes >= 4,'4+',NoServes), "
             "iif(left(Livestock.LSIDType,1) = 'S', Mid('LambHeatS   S   SC+ SC- AbrtDry ',((FertLevel -1) * 4) + 1,4), "
             "Mid('CalfHeatS   S   PD+ PD- AbrtDry ',((FertLevel -1) * 4) + 1,4)))) As FertilityStatus");
    }
    if (r.InCalf || r.DueDate) {
        colc("Max(iif(isnull(MoveOff.MoveID) AND {in lactation} AND (Deadstock.DSFixed = 'P' and UsageUsage.UseSubType = "
             "'+'), UsageUsage.UseDate, 0)) AS NewLastPDPLUSDate");
        colc("Max(iif(isnull(MoveOff.MoveID) AND {in lactation} AND (Deadstock.DSIDType = 'ZI' OR Deadstock.DSFixed = 'U'), "
             "UsageUsage.UseDate, 0)) AS NewLastInseminateDate");
        colc("iif(NewLastPDPLUSDate > NewLastInseminateDate, NewLastPDPLUSDate, NewLastInseminateDate) AS NewLastInFertDate");
        colc("Max(iif({in lactation} AND ((Deadstock.DSFixed = 'P' and UsageUsage.UseSubType = '-') OR Deadstock.DSFixed = "
             "'A'), UsageUsage.UseDate, 0)) AS NewLastOutFertDate");
        colc("(NewLastInFertDate > NewLastOutFertDate AND NewLastInFertDate > iif(isnull(first(Calvings.LastCalved)), 0, "
             "LastCalvedDate)) As InCalf");
    }
    if (r.DueDate) {
        // With no days to wait for a prediction every due date is predicted
        // (the test is true whatever the dates), so that the due date's
        // columns, which each work it out again, need not test it.
        const bool alwaysPredicted = v.predictDays.trimmed() == QLatin1String("0");
        if (alwaysPredicted)
            colc("(0 = 0) AS PredictDueDate");
        else
            colc("(NewLastPDPLUSDate > NewLastOutFertDate OR ({predict days} = 0) OR (dateadd('d', {predict days}, "
                 "NewLastInseminateDate) <= #{today}#)) AS PredictDueDate");
        // Only a service or an implant gives a date (the test beside the
        // lactation's says so, so that only their rows are read).
        col(QStringLiteral("iif(") + (alwaysPredicted ? QStringLiteral("InCalf") : QStringLiteral("InCalf AND PredictDueDate"))
            + QStringLiteral(", Max(iif({in lactation} AND (Deadstock.DSIDType = 'ZI' OR Deadstock.DSFixed = 'U'), "
                             "iif(Deadstock.DSIDType = 'ZI', UsageUsage.UseDate + "
                             "Deadstock.DSMilkQDays + {gestation days}, iif(Deadstock.DSFixed = 'U', UsageUsage.UseDate + "
                             "ImplantSire.DSMilkQDays + {gestation days}, 0)), 0)), 0) AS DueDateCalc"));
        colc("iif(DueDateCalc = 0,'',DueDateCalc) as DueDate");
        colc("clng(DueDateCalc) as DueDateSort");
        colc("iif(DueDateSort > 0, DueDateSort - iif(LactNo = 0, clng(Livestock.LSDoB), LastCalvedDateSort), 0) "
             "AS CalvingIndex");
        colc("iif(CalvingIndex = 0,'',CalvingIndex) AS CalvingIndexDisp");
    }
    if (r.LastMilkRecording()) {
        colc("('') AS LastKnownMilkRec");
        colc("('') AS LastCurLacMilkRec");
    }
    return c;
}

QString clsAniSelectSQL::IndividualMilkDryColumns(const IndividualBuild& v)
{
    const clsAniSelectReturns& r = *Returns;
    QString c;
    auto col = [&](const char* fragment) { addFertility(c, v.fill(QString::fromUtf8(fragment))); };
    if (r.MilkDetail) {
        col("iif(isdate(First(LREC.LRecDate)), format(First(LREC.LRecDate),'dd/mm/yy'),'') AS LastRecordingDate");
        // The date itself, for sorting whatever the century.
        col("iif(isdate(First(LREC.LRecDate)), clng(First(LREC.LRecDate)), 0) AS LastRecordingDateSort");
        col("iif(isdate(First(LREC.LRecDate)), format(First(LREC.LRecYield),'###0.00'), '') AS LastRecordingYield");
        col("iif(isdate(First(LREC.LRecDate)), format(First(LREC.LRecFat),'###0.00'), '') AS LastRecordingFat");
        col("iif(isdate(First(LREC.LRecDate)), format(First(LREC.LRecProtein),'###0.00'), '') AS LastRecordingProtein");
        col("iif(isdate(First(LREC.LRecDate)), format(First(LREC.LRecCellCount),'###0'), '') AS LastRecordingCellCount");
    }
    if (r.LastDry) col("iif(not isnull(First(LDC.LastDry)), First(LDC.LastDry), '') AS LastDryDate");
    // The last drying off between the two latest calvings: read from the
    // animal's usage rows in the usage table when there is one.
    if (r.PrevDry && v.usageJoin)
        col("iif(not isnull(Max(iif(UsageUsage.UseType = 'U' AND Deadstock.DSFixed = 'D' AND UsageUsage.UseDate >= "
            "LDC.PrevCalved AND UsageUsage.UseDate < LDC.LastCalved, UsageUsage.UseDate, Null))), Max(iif(UsageUsage.UseType "
            "= 'U' AND Deadstock.DSFixed = 'D' AND UsageUsage.UseDate >= LDC.PrevCalved AND UsageUsage.UseDate < "
            "LDC.LastCalved, UsageUsage.UseDate, Null)), '') AS PrevDryDate");
    else if (r.PrevDry)
        col("iif(not isnull(first(LDC.PrevDry)), first(LDC.PrevDry), '') AS PrevDryDate");
    return c;
}
