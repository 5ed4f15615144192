// The individual base query's columns of the animal itself: identity, age,
// sex, breed, colour and group, arrival and departure, purchase and sale,
// weights, scheme status, withdrawal periods and treatments.
#include "libs/animals/selection/clsAniSelectSQL.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"

namespace {

void add(QString& list, const QString& column)
{
    list += column;
    list += QStringLiteral(", ");
}

} // namespace

QString clsAniSelectSQL::IndividualMainColumns(const IndividualBuild& v)
{
    const clsAniSelectReturns& r = *Returns;
    const clsAniSelectSelections& s = *Selection;
    const bool trasco = ulvanimals::g && ulvanimals::g->conTrasco > 0;
    QString c;
    auto colText = [&](const QString& fragment) { add(c, v.fill(fragment)); };
    auto col = [&](const char* fragment) { colText(QString::fromUtf8(fragment)); };

    col("Livestock.LSIDNo AS XLSIDNo");
    if (r.EarTag) col("Livestock.LSEarTag AS XLSEarTag");
    col("First(LSET.EarTagSort) AS XLSEarTagSort");
    if (DiaryStyle) {
        // The short list of the diary style: no comma after the last column.
        c += v.fill(QStringLiteral("iif(isnull(first(Breed.{breed field})),'{q3}',first(Breed.{breed field})) AS BrdOfficial, "
                                   "'I' AS AnimalType"));
        return c;
    }
    col("Livestock.LSMgtCode AS XLSMgtCode");
    col("iif(isnull(first(MgtCodeSort)),'',first(MgtCodeSort)) AS XLSMgtCodeSort");
    col("first(datediff('d', Livestock.LSDoB, iif(not isnull(MoveOff.MoveDate), MoveOff.MoveDate, #{today}#))) AS AgeInDays");
    col("first(FIX(datediff('d', Livestock.LSDoB, iif(not isnull(MoveOff.MoveDate), MoveOff.MoveDate, #{today}#)) / "
        "{months factor})) AS AgeInMonths");
    col("first(Sex.SexDesc) AS SexDesc");
    col("first(Sex.Sex) AS Sex");
    col("first(Sex.SexReal) AS SexReal");
    col("iif(isnull(first(Breed.{breed field})),'{q3}',first(Breed.{breed field})) AS BrdOfficial");
    col("iif(isnull(first(Breed.BrdDesc)), '{q5}',first(Breed.BrdDesc)) AS BrdDesc");
    col("iif(isnull(first(Breed.BrdNMREqu)),'{q2}',first(Breed.BrdNMREqu)) AS BrdNMREqu");
    col("iif(isnull(Colour.ClrCode),'',Colour.ClrCode) AS ClrCode");
    col("iif(isnull(Colour.ClrCode),'',first(Colour.ClrDesc)) AS ClrDesc");
    col("iif(Livestock.LSName = '',Livestock.LSEarTag,Livestock.LSName) AS XLSName");
    col("iif(Livestock.LSName = '',First(LSET.EarTagSort),Livestock.LSName) AS XLSNameSort");
    col("first(StockLocGroup.SLGDesc) AS SLGDesc");

    if (r.LSGroup) col("first(Livestock.LSGroup) AS XLSGroup");
    if (r.SourceData) {
        col("first(MoveOn.MoveID) AS OnID");
        col("first(MoveOn.MoveDesc) AS OnDesc");
        col("first(MoveOn.MoveIDMark) AS OnIDMark");
        col("first(MoveOn.MoveDate) AS DateOnFarm");
        col("first(clng(DateValue(MoveOn.MoveDate))) AS DateOnFarmSort");
        if (trasco) col("'A' & first(format(cdbl(MoveOn.MoveDate) * 1000, '0000000000.000')) AS DateTimeOnFarmSort");
        col("first(MoveOn.MoveDocNo) AS OnDocNo");
        col("first(MoveOn.MoveTrans) AS OnTransport");
        // The calling program's formula over the output columns, naming the
        // arrival transport by its output name.
        if (trasco && !s.TR_CategoryDesc.isEmpty()) {
            QString category = s.TR_CategoryDesc;
            category.replace(QStringLiteral("OnTransport"), QStringLiteral("first(MoveOn.MoveTrans)"));
            add(c, category + QStringLiteral(" AS CategoryText"));
        }
        col("first(InvoicePurch.InvSorDestID) AS SourceNAID");
        col("first(iif (isnull(CustomersPurch.NABusName) AND Livestock.LSDeleteInd = 'N', 'No EarTag', "
            "CustomersPurch.NABusName)) AS SourceName");
    }
    if (r.AgeAtSource()) {
        col("First(datediff('d', Livestock.LSDoB, MoveOn.MoveDate)) AS AgeAtSourceDays");
        col("FIX(First(datediff('d', Livestock.LSDoB, MoveOn.MoveDate)) / {months factor}) AS AgeAtSourceMonths");
    }
    if (r.PurchaseData) {
        col("first(InvoicePurch.InvID) AS PurchInvID");
        col("first(InvoicePurch.InvNet) AS PurchNet");
        col("first(InvoicePurch.InvVAT) AS PurchVAT");
        col("first(InvoicePurch.InvNAID) AS PurchNAID");
    }
    if (r.DestinationData) {
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveID, ' ')) AS OffID");
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveDesc, ' ')) AS OffDesc");
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveIDMark, ' ')) AS OffIDMark");
        col("first(iif (not isnull(MoveOff.MoveDate), MoveOff.MoveDate, ' ')) AS DateOffFarm");
        col("first(iif (not isnull(MoveOff.MoveDate), clng(DateValue(MoveOff.MoveDate)), 0)) AS DateOffFarmSort");
        if (trasco)
            col("first(iif (not isnull(MoveOff.MoveDate), 'A' & format(cdbl(MoveOff.MoveDate) * 1000, '0000000000.000'), "
                "0)) AS DateTimeOffFarmSort");
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveDestination, '')) AS DestNAID");
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveDestination, 0)) AS DestNAIDNumeric");
        col("first(IIf (not isnull(CustomersOff.NABusName), CustomersOff.NABusName, ' ')) AS DestName");
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveDocNo, ' ')) AS OffDocNo");
        col("first(IIf (not isnull(MoveOff.MoveDate), MoveOff.MoveTrans, ' ')) AS OffTransport");
    }
    if (r.SaleData) col("first(MoveOff.MoveInvID) AS SaleInvID");
    if (r.DaysOnFarm())
        // (The arrival's day taken off once: the engine writes each name's
        // expression out again at each use.)
        col("iif(DateOffFarmSort = 0, {today number}, DateOffFarmSort) - DateOnFarmSort As DaysOnFarm");

    // Weights: a weighing is a use of the item "V"; a sub-type "D" is a dead weight.
    if (r.FirstLWeight) {
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.FirstLWDate AND UsageUsage.UseSubType <> 'D',"
            "UsageUsage.UseQtyPerDay,0)) AS FirstLWeight");
        col("First(iif(LW.FirstLWDate <> 1000000, LW.FirstLWDate, '')) AS FirstLWeightDate");
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.FirstLWDate AND UsageUsage.UseSubType <> 'D',"
            "UsageUsage.UseDesc,'')) AS FirstLWeightComment");
    }
    if (r.LastLWeight || !s.WeightRange().isEmpty()) {
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.LastLWDate AND UsageUsage.UseSubType <> 'D',"
            "UsageUsage.UseQtyPerDay,0)) AS LWeight");
        col("First(iif(LW.LastLWDate <> 0, LW.LastLWDate, '')) AS LWeightDate");
    }
    if (r.LastLWeight) {
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.LastLWDate AND UsageUsage.UseSubType <> 'D',"
            "UsageUsage.UseDesc,'')) AS LWeightComment");
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.LastLWDate AND UsageUsage.UseSubType <> 'D',"
            "UsageUsage.UseBatchNo,'')) AS LWeightGrade");
    }
    if (r.LastSLWeight) {
        // The last live weight when it lies within 30 days of the departure.
        // The weighing's day is read as it is (LWeightDate is that day where
        // it is not 0, a blank where it is), and both days go to DateDiff as
        // the day numbers they are (Cdate of either is the same day).
        const char* within = "iif(DateOffFarmSort <> 0 AND First(LW.LastLWDate) <> 0, "
                             "Iif(abs(DateDiff('d',First(LW.LastLWDate),DateOffFarmSort)) <=30,";
        add(c, QString::fromUtf8(within) + QStringLiteral("LWeight,0), 0) AS SLWeight"));
        add(c, QString::fromUtf8(within) + QStringLiteral("LWeightDate,''), 0) AS SLWeightDate"));
        add(c, QString::fromUtf8(within) + QStringLiteral("LWeightGrade,''), 0) AS SLWeightGrade"));
        add(c, QString::fromUtf8(within) + QStringLiteral("LWeightComment,''), 0) AS SLWeightComment"));
    }
    if (r.DLWG())
        // The weighings' days read as they are: each date column is its day
        // where there is one and a blank where not, so the tests for a
        // blank are the tests of the days themselves (Null alike), and the
        // days are numbers then.
        col("iif(First(LW.FirstLWDate) <> 1000000 AND First(LW.LastLWDate) <> 0 AND First(LW.FirstLWDate) <> "
            "First(LW.LastLWDate), Format((LWeight - FirstLWeight) / (First(LW.LastLWDate) - First(LW.FirstLWDate)),"
            "'#0.00'), '') AS DLWG");
    if (r.LastDWeight) {
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.LastDWDate AND UsageUsage.UseSubType = 'D',"
            "UsageUsage.UseQtyPerDay,0)) AS DWeight");
        col("First(iif(LW.LastDWDate <> 0, LW.LastDWDate, '')) AS DWeightDate");
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.LastDWDate AND UsageUsage.UseSubType = 'D',"
            "UsageUsage.UseDesc,'')) AS DWeightComment");
        col("Max(iif(Deadstock.DSFixed = 'V' AND UsageUsage.UseDate = LW.LastDWDate AND UsageUsage.UseSubType = 'D',"
            "UsageUsage.UseBatchNo,'')) AS DWeightGrade");
    }

    // Scheme status: the highest position in "P12BSC" of the animal's scheme events.
    if (r.BSPSStatus) {
        col("(mid(' P12BSC', max(iif(UsageUsage.UseType = 'S', instr('P12BSC', UsageUsage.UseSubType), 0)) + 1, 1)) AS BSPSStatus");
        // The status's name read by its position in "P12BSC" from names of
        // 13 characters each (none for no status), so that the position is
        // worked out once rather than once for each name it is compared with.
        col("Nz(Trim(Mid('             Passport     1st Claim    2nd Claim    Bull Claim   Suckler ClaimCPP12        ', "
            "max(iif(UsageUsage.UseType = 'S', instr('P12BSC', UsageUsage.UseSubType), 0)) * 13 + 1, 13)), '') AS BSPSDesc");
    }
    // The latest end of a claim's retention period not yet passed: 6 months
    // after a suckler claim, 2 after the others.
    // Each of these dates is shown as day/month/two-digit-year text; its
    // companion "...Sort" carries the date itself (a day number, 0 for none),
    // so that a report sorts by the date whatever the century.
    if (r.RetentionStatus) {
        const QString retainedUntil =
            QStringLiteral("max(iif(((UsageUsage.UseType = 'S') AND (UsageUsage.UseSubType like '[12BS]')), "
                           "(iif(((dateadd('m', iif(UsageUsage.UseSubType = 'S', 6, 2), UsageUsage.UseDate)) >= #{today}#), "
                           "clng(dateadd('m', iif(UsageUsage.UseSubType = 'S', 6, 2), UsageUsage.UseDate)), 0)), 0))");
        const QString retaining =
            QStringLiteral("(max(iif(((UsageUsage.UseType = 'S') AND (UsageUsage.UseSubType like '[12BS]')), "
                           "(iif(((dateadd('m', iif(UsageUsage.UseSubType = 'S', 6, 2), UsageUsage.UseDate)) >= #{today}#), 1, 0)), 0)))");
        colText(QStringLiteral("(iif(%1 = 0, '', format(cdate(%2), 'dd/mm/yy'))) AS BSPSRetained").arg(retaining, retainedUntil));
        colText(QStringLiteral("(iif(%1 = 0, 0, %2)) AS BSPSRetainedSort").arg(retaining, retainedUntil));
    }
    // Withdrawal periods in force: the latest last day of a meat or milk
    // withdrawal among the animal's treatments, when it is today or later.
    // A usage row that is no treatment counts 0 (the engine wants every IIf
    // with its false part).
    if (r.QuaranteenStatus) {
        const auto withdrawal = [&](const char* kind, const char* days, const char* extra) {
            const QString longest = QStringLiteral("iif(Deadstock.%1 > Deadstock.%2, Deadstock.%1, Deadstock.%2)")
                                        .arg(QLatin1String(days), QLatin1String(extra));
            const QString treated = QStringLiteral("(UsageUsage.UseType = 'U') AND (UsageUsage.UseDSID > 0)");
            const QString withPeriod = QStringLiteral("((Deadstock.%1 > 0 or Deadstock.%2 > 0) AND Mid(Deadstock.DSIDType, 2, 1) Like '[!RIZ]')")
                                           .arg(QLatin1String(days), QLatin1String(extra));
            const QString lastDay = QStringLiteral("dateadd('d', (%1 + UsageUsage.UseDays - 2), UsageUsage.UseDate)").arg(longest);
            const QString inForce = QStringLiteral("(max(iif(((%1) ), iif(%2, (iif(((%3) >= #{today}#), 1, 0)), 0), 0))) > 0")
                                        .arg(treated, withPeriod, lastDay);
            const QString latest = QStringLiteral("(max(iif(((%1)), iif(%2, clng(%3), 0), 0)))").arg(treated, withPeriod, lastDay);
            colText(QStringLiteral("(iif((%1), (format(%2, 'dd/mm/yy')), '')) AS %3Quarantine").arg(inForce, latest, QLatin1String(kind)));
            colText(QStringLiteral("(iif((%1), %2, 0)) AS %3QuarantineSort").arg(inForce, latest, QLatin1String(kind)));
        };
        withdrawal("Meat", "DSMeatQDays", "DSAddInfo2");
        withdrawal("Milk", "DSMilkQDays", "DSAddInfo1");
    }
    // A course of treatment (more than one day, not a diagnosis, reading or
    // feed) still running today, or covering the treatment date.  The days
    // are tested first: most rows are of one day, and the number is tested
    // quicker than the text of the usage type.
    if (r.TreatmentRequired)
        col("(iif(((max(iif(((UsageUsage.UseDays > 1) AND (UsageUsage.UseType = 'U') AND (not Deadstock.DSFixed LIKE '[PR]') "
            "AND (NOT Deadstock.DSIDType = 'ZG')), (iif(((dateadd('d', (UsageUsage.UseDays - 1), UsageUsage.UseDate)) >= "
            "#{today}#), 1, 0)), 0))) > 0), 1, 0)) AS TreatmentNeeded");
    if (r.TreatmentToday)
        col("(iif(((max(iif(((UsageUsage.UseDays > 1) AND (UsageUsage.UseType = 'U') AND (not Deadstock.DSFixed LIKE '[PR]') "
            "AND (NOT Deadstock.DSIDType = 'ZG')), (iif(((UsageUsage.UseDate <= #{treatment date}#) AND (#{treatment date}# <= "
            "dateadd('d', (UsageUsage.UseDays - 1), UsageUsage.UseDate))), 1, 0)), 0))) > 0), 1, 0)) AS TreatmentToday");
    return c;
}
