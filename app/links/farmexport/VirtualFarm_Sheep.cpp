// The farm export's sheep table (the individually recorded sheep with their
// events, one flat row per event) and the accounts transactions table.
#include "app/links/farmexport/VirtualFarm_Rows.h"

#include "app/Globals.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Error.h"

namespace VirtualFarm::detail {

namespace {

} // namespace

// Saves the animal list and its events as temporary queries and returns one row query that joins
// them. The rows hold 39 values in a fixed order, which must stay in step with InsertColumns,
// because the values are paired with the table's columns by that order.
std::vector<RowQuery> SheepRowQueries()
{
    auto sel = std::dynamic_pointer_cast<clsAniSelectSQL>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
    // The cast gives null when the object could not be made or is of another class. Raising error
    // 91 here stops the export before the selection is used.
    if (!sel) vb::Raise(91, QStringLiteral("VirtualFarm"), QStringLiteral("Object variable or With block variable not set"));
    // The selection's base query gets a temporary name of its own, so it does not collide with TQ
    // (0) or TQ1 (1), which are saved below.
    sel->SubQueryName = TempQueryName(2);
    sel->Selection->LSIDType = QStringLiteral("S");
    sel->Selection->IndividualOnly = true;
    clsAniSelectReturns& r = *sel->Returns;
    // The details switched on here and on the next lines go with the columns the select list reads
    // from TQ, such as XLSEID, DamEarTag and SaleInvID. A new TQ column in the list may need its
    // switch here as well.
    r.EarTag = r.MgtCode = r.DOBDetail = r.PedDetail = r.LSType = r.LSGroup = r.LSComment = r.EID = true;
    r.DamDetail = r.SireDetail = r.CurrentStatus = r.SourceData = r.DestinationData = r.PurchaseData = true;
    r.SaleData = true;
    // The list has to be saved before the events, because the events query reads it.
    SaveAnimalList(sel->sql());
    SaveEvents();

    // An item with DSStkFlag set is valued at UseAvValue and any other at UseValue, with 0 for
    // Null. The ZR tests in the select list then put this one amount under either TotalCost or
    // TotalRev and 0 under the other, so no event counts on both sides.
    const QString cost =
        QStringLiteral("IIf(Nz(Deadstock.DSStkFlag, False), Nz(Usage.UseAvValue, 0), Nz(Usage.UseValue, 0))");
    const QStringList cols = {
        As(QStringLiteral("TQ.XLSEarTag"), "AnimalEarTag"),
        As(QStringLiteral("TQ.XLSMgtCode"), "MgtCode"),
        As(QStringLiteral("TQ.XLSEID"), "EID"),
        As(DayAsDate(QStringLiteral("TQ.XLSDOBSort")), "DoB"),
        As(QStringLiteral("AnimalType.STName"), "CurrEnterprise"),
        As(QStringLiteral("AnimalGroup.SLGDesc"), "CurrGroup"),
        As(QStringLiteral("TQ.Sex"), "SexCode"),
        As(QStringLiteral("TQ.SexDesc"), "SexDesc"),
        As(QStringLiteral("TQ.BrdOfficial"), "BreedCode"),
        As(QStringLiteral("TQ.BrdDesc"), "BreedDesc"),
        As(QStringLiteral("Livestock.LSDepType"), "Index"),
        As(QStringLiteral("Livestock.LSHealthInd"), "HealthStatus"),
        As(QStringLiteral("TQ.XLSPedName"), "PedigreeName"),
        As(QStringLiteral("TQ.XLSPedNo"), "PedigreeNo"),
        As(QStringLiteral("TQ.CurrentStatus"), "CurrStatus"),
        As(DayAsDate(QStringLiteral("TQ.DateOnFarmSort"), true), "DateOnFarm"),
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
        As(DayAsDate(QStringLiteral("TQ1.UseDateSort")), "ActionDate"),
        As(QStringLiteral("ActionType.STName"), "ActionType"),
        As(QStringLiteral("ActionGroup.SLGDesc"), "ActionGroup"),
        As(QStringLiteral("IIf(Nz(TQ1.UseID, 0) <> 0, TQ1.ActionDesc, '')"), "ActionDesc"),
        As(QStringLiteral("TQ1.OPName"), "OperatorName"),
        As(NumberOr0(QStringLiteral("TQ1.UseDays")), "NoDays"),
        As(NumberOr0(QStringLiteral("TQ1.Qty")), "TotalQty"),
        As(QStringLiteral("TQ1.UOM"), "UoM"),
        As(QStringLiteral("TQ1.UseBatchNo"), "BatchNo"),
        As(QStringLiteral("IIf(Nz(TQ1.DSIDType, '') = 'ZR', 0, %1)").arg(cost), "TotalCost"),
        As(QStringLiteral("IIf(Nz(TQ1.DSIDType, '') = 'ZR', %1, 0)").arg(cost), "TotalRev"),
        As(QStringLiteral("TQ1.UseDesc"), "ActionComment"),
        As(NumberOr0(QStringLiteral("TQ1.AgeAtTreatmentInDays")), "DaysAgeAtAction"),
    };
    // Every join is a left join, so a sheep without events still gives one row, with 1 January
    // 1961 as its action date and 0 for its numbers. Group numbers are matched together with their
    // stock type, since matching the number alone could pair a sheep with another type's group.
    // The ORDER BY keeps a sheep's events together and in date order.
    return {{cols.join(QStringLiteral(", ")),
             QStringLiteral("(((((((([%1] AS TQ LEFT JOIN [%2] AS TQ1 ON TQ.XLSIDNo = TQ1.LSIDNo) "
                            "LEFT JOIN Livestock ON Livestock.LSIDNo = TQ.XLSIDNo) "
                            "LEFT JOIN Usage ON Usage.UseID = TQ1.UseID) "
                            "LEFT JOIN Deadstock ON Deadstock.DSIDNo = TQ1.UseDSID) "
                            "LEFT JOIN StockTypes AS AnimalType ON AnimalType.STType = TQ.XLSIDType) "
                            "LEFT JOIN StockLocGroup AS AnimalGroup ON (AnimalGroup.SLGType = TQ.XLSIDType AND "
                            "AnimalGroup.SLGNo = TQ.XLSGroup)) "
                            "LEFT JOIN StockTypes AS ActionType ON ActionType.STType = TQ1.DSIDType) "
                            "LEFT JOIN StockLocGroup AS ActionGroup ON (ActionGroup.SLGType = TQ1.DSIDType AND "
                            "ActionGroup.SLGNo = TQ1.DSGroup)) "
                            "LEFT JOIN Invoice AS SaleInv ON SaleInv.InvID = TQ.SaleInvID "
                            "ORDER BY TQ.XLSIDNo, TQ1.UseDateSort")
                 .arg(TempQueryName(0), TempQueryName(1))}};
}

// Saves the nominal transactions as a temporary query and returns a plain select over it. It takes
// the same name (n = 0) that the animal list uses, so the rows of one table must be read before
// the other's queries are saved.
std::vector<RowQuery> TransactionRowQueries()
{
    Declarations& g = *xavora::g;
    // The return value is not taken; the call comes first so that whatever it sets up is in place
    // when the transactions query is built below.
    xavora::pf->WhereCreator(true, {}, {}, {}, {}, {}, g.g_cnstValidNoms.ToString() + g.g_cnstValidPays.ToString());
    // Passed because the function wants a variable there; its value is not looked at afterwards.
    std::int16_t cash = 0;
    SaveTempQuery(TempQueryName(0), Report_Functions::NominalTransactionsQuery(-1, vb::Date(), {}, cash, false, true));
    const QStringList cols = {
        As(QStringLiteral("TQ.NomType"), "NomType"),       As(QStringLiteral("TQ.NomNo"), "NomNo"),
        As(QStringLiteral("TQ.NomDesc"), "NomDesc"),       As(QStringLiteral("TQ.CCType"), "CostCentreType"),
        As(QStringLiteral("TQ.CCNo"), "CostCentreNo"),     As(QStringLiteral("TQ.CCDesc"), "CostCentreDesc"),
        As(QStringLiteral("TQ.TransID"), "TransID"),       As(QStringLiteral("TQ.InvType"), "TransType"),
        As(QStringLiteral("TQ.InvDate"), "TransDate"),     As(QStringLiteral("TQ.InvRef"), "TransRef"),
        As(QStringLiteral("TQ.InvNetAdj"), "Net"),         As(QStringLiteral("TQ.InvVATAdj"), "VAT"),
        As(QStringLiteral("TQ.InvVATRate"), "VATRate"),    As(QStringLiteral("TQ.InvGrossAdj"), "Gross"),
        As(QStringLiteral("TQ.InvDesc"), "Description"),   As(QStringLiteral("TQ.CustName"), "Customer"),
    };
    // There is no ORDER BY, so the rows come as the saved query gives them. The select list has 16
    // items, while the table has DBID as a further first column.
    return {{cols.join(QStringLiteral(", ")), QStringLiteral("[%1] AS TQ").arg(TempQueryName(0))}};
}

} // namespace VirtualFarm::detail
