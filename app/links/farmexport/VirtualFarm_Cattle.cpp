// The farm export's cattle tables: the animals of the first cattle stock
// type (BOVINES), their events and scheme claims (BOVINE_ACTIONS) and the
// milk recordings of the females (BOVINE_MILKANALYSIS).
#include "app/links/farmexport/VirtualFarm_Rows.h"

#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

namespace VirtualFarm::detail {

namespace {

const QString kAnimals = QStringLiteral("UlvAnimals.dll");

std::shared_ptr<clsAniSelectSQL> NewSelection()
{
    auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(kAnimals, QStringLiteral("clsAniSelectSQL")));
    if (!sel) vb::Raise(91, QStringLiteral("VirtualFarm"), QStringLiteral("Object variable or With block variable not set"));
    sel->SubQueryName = TempQueryName(2);
    return sel;
}

QString HerdType()
{
    return xavora::g_strFirstBovineType.isEmpty() ? QStringLiteral("B10") : xavora::g_strFirstBovineType;
}

// The animal list of the cattle tables, saved as TQ.
void SaveCattleList()
{
    auto sel = NewSelection();
    sel->Selection->LSIDType = HerdType();
    clsAniSelectReturns& r = *sel->Returns;
    r.EarTag = r.MgtCode = r.DOBDetail = r.PedDetail = r.LSType = r.LSGroup = r.LSComment = r.EID = true;
    r.DamDetail = r.SireDetail = r.CurrentStatus = r.SourceData = r.DestinationData = r.PurchaseData = true;
    r.SaleData = true;
    r.MROID = MRO_WITH_MCODE;
    // The columns the cattle row queries and the claims read.
    SaveAnimalList(sel->sql(),
                   {QStringLiteral("XLSIDNo"), QStringLiteral("XLSEarTag"), QStringLiteral("XLSMgtCode"),
                    QStringLiteral("XLSMROID"), QStringLiteral("XLSEID"), QStringLiteral("XLSDOBSort"),
                    QStringLiteral("XLSIDType"), QStringLiteral("XLSGroup"), QStringLiteral("Sex"),
                    QStringLiteral("SexDesc"), QStringLiteral("BrdOfficial"), QStringLiteral("BrdDesc"),
                    QStringLiteral("ClrDesc"), QStringLiteral("XLSPedName"), QStringLiteral("XLSPedNo"),
                    QStringLiteral("CurrentStatus"), QStringLiteral("DateOnFarmSort"), QStringLiteral("SourceName"),
                    QStringLiteral("PurchNet"), QStringLiteral("DateOffFarmSort"), QStringLiteral("DestName"),
                    QStringLiteral("SaleInvID"), QStringLiteral("DamEarTag"), QStringLiteral("DamPedName"),
                    QStringLiteral("SireEarTag"), QStringLiteral("SirePedName"), QStringLiteral("XLSComment")});
}

std::shared_ptr<CAniReports> NewReports()
{
    auto reports = std::dynamic_pointer_cast<CAniReports>(
        modDLLCore::CreateDLLObject(kAnimals, QStringLiteral("CAniReports")));
    if (!reports) vb::Raise(91, QStringLiteral("VirtualFarm"), QStringLiteral("Object variable or With block variable not set"));
    return reports;
}

} // namespace

// The events of the animal list TQ (weighings and feeds too), saved as TQ1.
void SaveEvents()
{
    const QString sql = NewReports()->HealthQuery(true, {}, {}, 0, TempQueryName(0), true, {}, 0, 0, {}, {}, 0, false,
                                                  false, true);
    SaveTempQuery(TempQueryName(1), sql);
}

namespace {

// The animal's date of birth as a date (the selection gives its day number).
QString BirthDate() { return DayAsDate(QStringLiteral("TQ.XLSDOBSort")); }

// The trimmed join of an event's particulars: a CMT's quarter readings, a
// service's straw, the test's result, the sub-clinical mark and the
// mastitis severity or lameness lesion; cut to the column's 30 characters.
QString AdditionalInfo()
{
    QString severityCodes, lesionCodes;
    auto reports = NewReports();
    QString severity = reports->GetSeveritySQL(severityCodes);
    QString lesion = reports->GetLesionSQL(QStringLiteral("ALL"), lesionCodes);
    const QString severityLesion = QStringLiteral("(%1 & ' ' & %2)")
                                       .arg(severity.isEmpty() ? QStringLiteral("''") : severity,
                                            lesion.isEmpty() ? QStringLiteral("''") : lesion);
    QString quarters;
    for (const char* q : {"FL", "FR", "BL", "BR"}) {
        const QString f = QStringLiteral("Nz(Usage.UseQuarter%1, 0)").arg(QLatin1String(q));
        quarters += QStringLiteral("IIf(%1 > 0, '%2 (' & %1 & ') ', '') & ").arg(f, QLatin1String(q));
    }
    const QString result =
        QStringLiteral("IIf(Deadstock.DSFixed = 'P' OR Deadstock.DSFixed = 'N', IIf(Usage.UseSubType = '+', 'Positive', "
                       "IIf(Usage.UseSubType = '-', 'Negative', 'Inconclusive')), '')");
    const QString subClinical =
        QStringLiteral("IIf(Deadstock.DSFixed = 'Z' AND Nz(Usage.UseAddInfo1, 0) <> 0, 'Sub-Clinical', '')");
    // Only these kinds of event have particulars: the others skip the work.
    return QStringLiteral("IIf(Deadstock.DSFixed IN ('X', 'P', 'N', 'Z', 'L') OR Usage.UseDSIDType = 'ZI', "
                          "Left(Trim(IIf(Deadstock.DSFixed = 'X', %1'', '') & ' ' & IIf(Usage.UseDSIDType = 'ZI', "
                          "Nz(Deadstock.DSDesc, ''), '') & ' ' & %2 & '  ' & %3 & ' ' & %4), 30), '')")
        .arg(quarters, result, subClinical, severityLesion);
}

QString QuarterFlag(const char* q)
{
    return QStringLiteral("IIf(Nz(Usage.UseQuarter%1, 0) <> 0, True, False)").arg(QLatin1String(q));
}

RowQuery Bovines()
{
    const QStringList cols = {
        As(QStringLiteral("TQ.XLSIDNo"), "AnimalID"),
        As(QStringLiteral("TQ.XLSEarTag"), "AnimalEarTag"),
        As(QStringLiteral("TQ.XLSMgtCode"), "MgtCode"),
        As(QStringLiteral("TQ.XLSMROID"), "LineNo"),
        As(QStringLiteral("TQ.XLSEID"), "EID"),
        As(BirthDate(), "DoB"),
        As(QStringLiteral("AnimalType.STName"), "CurrEnterprise"),
        As(QStringLiteral("AnimalGroup.SLGDesc"), "CurrGroup"),
        As(QStringLiteral("TQ.Sex"), "SexCode"),
        As(QStringLiteral("TQ.SexDesc"), "SexDesc"),
        As(QStringLiteral("TQ.BrdOfficial"), "BreedCode"),
        As(QStringLiteral("TQ.BrdDesc"), "BreedDesc"),
        As(QStringLiteral("TQ.ClrDesc"), "Colour"),
        As(QStringLiteral("TQ.XLSPedName"), "PedigreeName"),
        As(QStringLiteral("TQ.XLSPedNo"), "PedigreeNo"),
        As(QStringLiteral("TQ.CurrentStatus"), "CurrStatus"),
        As(DayAsDate(QStringLiteral("TQ.DateOnFarmSort")), "DateOnFarm"),
        As(QStringLiteral("TQ.SourceName"), "Source"),
        As(MoneyOr0(QStringLiteral("TQ.PurchNet")), "PurchaseCost"),
        As(DayAsDate(QStringLiteral("TQ.DateOffFarmSort"), true), "DateOffFarm"),
        As(QStringLiteral("TQ.DestName"), "Destination"),
        As(MoneyOr0(QStringLiteral("SaleInv.InvNet")), "SaleRevenue"),
        As(QStringLiteral("TQ.DamEarTag"), "DamEarTag"),
        As(QStringLiteral("TQ.DamPedName"), "DamName"),
        As(QStringLiteral("TQ.SireEarTag"), "SireEarTag"),
        As(QStringLiteral("TQ.SirePedName"), "SireName"),
        As(QStringLiteral("TQ.XLSComment"), "AnimalComment"),
    };
    return {cols.join(QStringLiteral(", ")),
            QStringLiteral("(([%1] AS TQ LEFT JOIN StockTypes AS AnimalType ON AnimalType.STType = TQ.XLSIDType) "
                           "LEFT JOIN StockLocGroup AS AnimalGroup ON (AnimalGroup.SLGType = TQ.XLSIDType AND "
                           "AnimalGroup.SLGNo = TQ.XLSGroup)) "
                           "LEFT JOIN Invoice AS SaleInv ON SaleInv.InvID = TQ.SaleInvID "
                           "ORDER BY TQ.XLSIDNo")
                .arg(TempQueryName(0))};
}

// A value of the animal's event, Null on the one row of an animal without
// events (as the outer join of the events list gives it).
QString OfEvent(const QString& expr) { return QStringLiteral("IIf(IsNull(Usage.UseID), Null, %1)").arg(expr); }

// The events of the animal list are those of the health events list with
// weighings and feeds (every usage row whose item is known), joined here
// straight to the list so that the rows come out as they are read, with no
// copy of the whole list built and sorted first.
RowQuery ActionUsages()
{
    // Stocked items are costed at their average value, as the events give it.
    const QString cost =
        QStringLiteral("IIf(Nz(Deadstock.DSStkFlag, False), Nz(Usage.UseAvValue, 0), Nz(Usage.UseValue, 0))");
    const QString feed = QStringLiteral("Usage.UseDSIDType = 'ZG'");
    const QString days = OfEvent(QStringLiteral("CLng(Usage.UseDate)"));
    const QString age = QStringLiteral("DateDiff('d', Livestock.LSDOB, Usage.UseDate)");
    const QStringList cols = {
        As(QStringLiteral("TQ.XLSIDNo"), "AnimalID"),
        As(QStringLiteral("Nz(Usage.UseID, 0)"), "ActionID"),
        As(DayAsDate(days), "ActionDate"),
        As(QStringLiteral("ActionType.STName"), "ActionType"),
        As(QStringLiteral("ActionGroup.SLGDesc"), "ActionGroup"),
        As(QStringLiteral("IIf(Usage.UseDSIDType = 'ZI', 'Served', Deadstock.DSDesc)"), "ActionDesc"),
        As(OfEvent(QStringLiteral("IIf(%1, '', IIf(IsNull(Customers.NAID), 'Unknown', Customers.NABusName))").arg(feed)),
           "OperatorName"),
        As(NumberOr0(QStringLiteral("Usage.UseDays")), "NoDays"),
        As(NumberOr0(QStringLiteral("IIf(Nz(Usage.UseDays,0) > 1 AND NOT (%1), Usage.UseQtyPerDay * Usage.UseDays, "
                                    "Usage.UseQtyPerDay)")
                         .arg(feed)),
           "TotalQty"),
        As(OfEvent(QStringLiteral("Nz(UoM.UoMCode,'')")), "UoM"),
        As(OfEvent(QStringLiteral("Nz(Usage.UseBatchNo,'')")), "BatchNo"),
        As(QStringLiteral("IIf(Nz(Deadstock.DSIDType, '') = 'ZR', 0, %1)").arg(cost), "TotalCost"),
        As(QStringLiteral("IIf(Nz(Deadstock.DSIDType, '') = 'ZR', %1, 0)").arg(cost), "TotalRev"),
        As(OfEvent(QStringLiteral("Nz(Usage.UseDesc,'')")), "ActionComment"),
        // DateDiff gives a number or Null, so Nz answers as IsNumeric would.
        As(QStringLiteral("Nz(%1, 0)").arg(OfEvent(age)), "DaysAgeAtAction"),
        As(QuarterFlag("FL"), "FRLeft"),
        As(QuarterFlag("FR"), "FRRight"),
        As(QuarterFlag("BL"), "BKLeft"),
        As(QuarterFlag("BR"), "BKRight"),
        As(AdditionalInfo(), "ActionAddInfo"),
    };
    // An animal's events by day; those of one day by the animal's age at the
    // event in days, then by the event's days, then by entry, as the export
    // has always written them.
    return {cols.join(QStringLiteral(", ")),
            QStringLiteral("((((((([%1] AS TQ LEFT JOIN Livestock ON Livestock.LSIDNo = TQ.XLSIDNo) "
                           "LEFT JOIN Usage ON (Usage.UseLSID = Livestock.LSIDNo AND Usage.UseType = 'U' AND "
                           "Usage.UseDSID IN (SELECT DSIDNo FROM Deadstock))) "
                           "LEFT JOIN Deadstock ON Deadstock.DSIDNo = Usage.UseDSID) "
                           "LEFT JOIN Customers ON Customers.NAID = Usage.UseNAID) "
                           "LEFT JOIN UoM ON UoM.UoMNo = Deadstock.DSUseUoM) "
                           "LEFT JOIN StockTypes AS ActionType ON ActionType.STType = Deadstock.DSIDType) "
                           "LEFT JOIN StockLocGroup AS ActionGroup ON (ActionGroup.SLGType = Deadstock.DSIDType AND "
                           "ActionGroup.SLGNo = Deadstock.DSGroup)) "
                           "ORDER BY TQ.XLSIDNo, %2, %3, Usage.UseDays, Usage.UseID")
                .arg(TempQueryName(0), days, age)};
}

RowQuery ActionClaims()
{
    const QString claimDay = QStringLiteral("Val(Mid(TQ3.UseDateSort, 2))");
    const QStringList cols = {
        As(QStringLiteral("TQ.XLSIDNo"), "AnimalID"),
        As(QStringLiteral("TQ3.UseID"), "ActionID"),
        As(QStringLiteral("IIf(IsNull(TQ3.UseDateSort), %1, CDate(%2))")
               .arg(ulvshared::SqlDate(vb::DateSerial(1961, 1, 1)), claimDay),
           "ActionDate"),
        As(QStringLiteral("'Premium'"), "ActionType"),
        As(QStringLiteral("''"), "ActionGroup"),
        As(QStringLiteral("TQ3.ClaimType"), "ActionDesc"),
        As(QStringLiteral("''"), "OperatorName"),
        As(QStringLiteral("0"), "NoDays"),
        As(QStringLiteral("0"), "TotalQty"),
        As(QStringLiteral("''"), "UoM"),
        As(QStringLiteral("''"), "BatchNo"),
        As(QStringLiteral("0"), "TotalCost"),
        As(QStringLiteral("IIf(Nz(TQ3.Premium, '') = '', 0, Nz(TQ3.UseValue, 0))"), "TotalRev"),
        As(QStringLiteral("TQ3.UseDesc"), "ActionComment"),
        As(QStringLiteral("IIf(IsNull(TQ.XLSDOBSort) OR IsNull(TQ3.UseDateSort), 0, %1 - TQ.XLSDOBSort)").arg(claimDay),
           "DaysAgeAtAction"),
        As(QStringLiteral("False"), "FRLeft"),
        As(QStringLiteral("False"), "FRRight"),
        As(QStringLiteral("False"), "BKLeft"),
        As(QStringLiteral("False"), "BKRight"),
        As(QStringLiteral("''"), "ActionAddInfo"),
    };
    return {cols.join(QStringLiteral(", ")),
            QStringLiteral("[%1] AS TQ INNER JOIN [%2] AS TQ3 ON TQ.XLSIDNo = TQ3.XLSIDNo "
                           "ORDER BY TQ.XLSIDNo, TQ3.UseDateSort")
                .arg(TempQueryName(0), TempQueryName(3))};
}

RowQuery MilkAnalysis()
{
    const QStringList cols = {
        As(QStringLiteral("TQ.XLSIDNo"), "AnimalID"),
        As(QStringLiteral("MilkAn.MAID"), "MilkAnalysisID"),
        As(DateOr1961(QStringLiteral("MilkAn.MADate")), "Date"),
        As(NumberOr0(QStringLiteral("MilkAn.MAQty1")), "Qty1"),
        As(NumberOr0(QStringLiteral("MilkAn.MAQty2")), "Qty2"),
        As(NumberOr0(QStringLiteral("MilkAn.MAQty3")), "Qty3"),
        As(NumberOr0(QStringLiteral("MilkAn.MAFat")), "Fat"),
        As(NumberOr0(QStringLiteral("MilkAn.MAProtein")), "Protein"),
        As(NumberOr0(QStringLiteral("MilkAn.MACellCount")), "CellCount"),
    };
    // The cows are read through the list by ear tag and each one's recordings
    // through her own index, put in day order tag by tag rather than all
    // sorted at once.  A tag is one animal's and a cow has one recording a
    // day; should two rows still tie, they keep the order of their numbers
    // (the table's own row order), as the sort of all of them left them.
    return {cols.join(QStringLiteral(", ")),
            QStringLiteral("[%1] AS TQ INNER JOIN MilkAn ON TQ.XLSIDNo = MilkAn.MALSID "
                           "ORDER BY TQ.XLSEarTag, MilkAn.MADate, MilkAn.MAID")
                .arg(TempQueryName(0))};
}

} // namespace

std::vector<RowQuery> CattleRowQueries(const QString& strTable)
{
    if (strTable == QLatin1String("BOVINE_MILKANALYSIS")) {
        auto sel = NewSelection();
        sel->Selection->LSIDType = HerdType();
        sel->Selection->RealSex = QStringLiteral("F");
        sel->Returns->EarTag = true;
        SaveAnimalList(sel->sql(), {QStringLiteral("XLSIDNo"), QStringLiteral("XLSEarTag")}, QStringLiteral("XLSEarTag"));
        return {MilkAnalysis()};
    }
    SaveCattleList();
    if (strTable == QLatin1String("BOVINES")) return {Bovines()};
    QString claims;
    jet::RecordsetPtr rs = Animal_Reports::GetDisplayBSPSRecs(TempQueryName(0), 0, {}, {}, {}, claims);
    if (rs) rs->Close();
    SaveTempQuery(TempQueryName(3), claims);
    return {ActionUsages(), ActionClaims()};
}

} // namespace VirtualFarm::detail
