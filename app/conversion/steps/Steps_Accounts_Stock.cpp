// Conversion steps of the stock items, stock types and stock groups: revenue
// nominals of groups, retail price and discount of items, the system items
// (Re-Tag, Lame, Mastitis, Milking Status, TB Test), currency and group-usage
// numbering in Control, and removal of obsolete help files.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFile>

namespace Update_DataSet {

using namespace schema;

namespace {

// Groups of stock types whose first letter is not one of these sell through
// the default revenue nominal.
const QString kRevenueGroupTypes = QStringLiteral("Left(SLGType, 1) NOT IN ('Z', 'F', 'N', 'X')");

// Fields of a system item common to every version from 2.2.3 on.
const QString kItemColumns = QStringLiteral(
    "DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSUserRef, DSDesc, DSGroup, DSFixed, DSLTypeUse, DSUseUoM, DSPurchUoM, "
    "DSUoMConv, DSActionDays, DSMilkQDays, DSMeatQDays, DSCost, DSUseQty, DSYSDate, DSYSStkQty, DSYSStkValue, DSAddInfo1, "
    "DSAddInfo2, DSAddInfo3, DSFepaFlag, DSASV, DSLerapsMaxDose, DSLerapsRating, DSBNoFlag, DSTradNom");
// Added to the item table by 3.3.21, 3.3.26 and 3.5.59.
const QString kLaterItemColumns = QStringLiteral(", DSRetailPrice, DSDiscount, DSCC, DSAvPDate");

// Values that differ between system items; InsertItem fills in the rest. The members marked
// literal go into the SQL as written, so the caller supplies the quotes or date marks itself,
// while desc, fixed and use pass through SqlQuote.
struct SystemItem {
    QString desc;
    QString fixed;
    QString use;
    QString userRef;   // literal
    QString cost;      // literal
    QString ysDate;    // literal
    // Has to be false for a step below 3.5.59: DSRetailPrice comes with 3.3.21, DSDiscount with
    // 3.3.26, DSCC and DSAvPDate with 3.5.59, and an INSERT naming a column that does not exist
    // yet fails.
    bool later;        // the fields of 3.3.21 onwards exist
};

// Builds one INSERT from a column list and a value list that match by position only, so a column
// added to one needs its value at the same place in the other. The row is written as type 'ZZ',
// not stocked, with a unit conversion of 1. The caller chooses the number and is responsible for
// advancing CFNextStockID.
void InsertItem(jet::Database& db, const SystemItem& s, long id, long group)
{
    QString cols = kItemColumns;
    // All eight arguments go in through a single arg call, which replaces the markers in one pass,
    // so a percent sign followed by a digit inside a description is not taken for a marker.
    QString vals =
        QStringLiteral("'ZZ', %1, False, False, %2, %3, %4, %5, %6, 1, 1, 1, 1, 0, 0, %7, 1, %8, 0, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0, ''")
            .arg(QString::number(id), s.userRef, SqlQuote(s.desc), QString::number(group), SqlQuote(s.fixed),
                 SqlQuote(s.use), s.cost, s.ysDate);
    if (s.later) {
        cols += kLaterItemColumns;
        vals += QStringLiteral(", 0, 0, '', #01/01/1961#");
    }
    ExecFail(db, QStringLiteral("INSERT INTO Deadstock (%1) VALUES (%2)").arg(cols, vals));
}

// Gives 0 when no 'ZZ' group has this description, and RedefineSystemItem then stores the item
// with group 0 instead of stopping.
long GroupNo(jet::Database& db, const QString& desc)
{
    const vb::Variant v =
        Lookup(db, QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZZ' AND SLGDesc = %1").arg(SqlQuote(desc)));
    return v.IsEmpty() || v.IsNull() ? 0 : v.ToLong();
}

// Replaces the first non-stocked item carrying the system item's description
// (keeping its number) or adds the system item with the next stock number.
void RedefineSystemItem(jet::Database& db, const SystemItem& s, const QString& groupDesc)
{
    const long group = GroupNo(db, groupDesc);
    // Stocked items with the same description are passed over, so a farm's own stock line is never
    // replaced. The query has no ORDER BY; with several matches Jet decides which one comes first,
    // and the others stay in the table.
    const vb::Variant old =
        Lookup(db, QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSDesc = %1 AND DSStkFlag = False").arg(SqlQuote(s.desc)));
    if (!old.IsEmpty() && !old.IsNull()) {
        const long id = old.ToLong();
        // The old row goes before the new one is inserted because both carry the same number.
        // Repeating the description and the stock flag in the condition spares any other row that
        // shares the number.
        ExecFail(db, QStringLiteral("DELETE FROM Deadstock WHERE DSIDNo = %1 AND DSDesc = %2 AND DSStkFlag = False")
                     .arg(QString::number(id), SqlQuote(s.desc)));
        InsertItem(db, s, id, group);
    } else {
        // CFNextStockID holds the next free number, not the last one used. If it is 500, the item
        // becomes 500 and Control is set to 501. The branch above leaves the counter alone because
        // it uses up no new number.
        const long next = LookupLong(db, "SELECT CFNextStockID FROM Control");
        InsertItem(db, s, next, group);
        ExecFail(db, QStringLiteral("UPDATE Control SET CFNextStockID = %1").arg(next + 1));
    }
}

// Shared defaults for system items added from 3.8.59 on: user reference 0, cost -1 and all later
// columns present. Jet reads a date between # marks month first, so the date is 1 April 1999.
SystemItem Observation(const QString& desc, const QString& fixed, const QString& use)
{
    return {desc, fixed, use, QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("#04/01/1999#"), true};
}

// Removal is best effort: the result of QFile::remove is not looked at, so a help file that is
// missing or in use does not stop the conversion.
void RemoveProgramFiles(const QStringList& names)
{
    const QString folder = ulvshared::AppPath();
    for (const QString& name : names) {
        try {
            QFile::remove(folder + QLatin1Char('/') + name);
        } catch (...) {
        }
    }
}

} // namespace

// 2.2.3: adds rows to Deadstock; updates Control
void ConvertTo2p2p3(jet::Database& db)
{
    // The number is read first, used for the insert and advanced last, so an insert that throws
    // leaves Control unchanged. Unlike the later system items, Re-Tag is added without looking for
    // an existing item of that description, and its group is a fixed number instead of a lookup by
    // name.
    const long next = LookupLong(db, "SELECT CFNextStockID FROM Control");
    InsertItem(db, {QStringLiteral("Re-Tag"), QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("#04/01/2000#"), false}, next, 86);
    ExecFail(db, QStringLiteral("UPDATE Control SET CFNextStockID = %1").arg(next + 1));
}

// 2.3.6: adds StockLocGroup.SLGRevNom; updates StockLocGroup, Usage
void ConvertTo2p3p6(jet::Database& db)
{
    AddField(db, "StockLocGroup", TextField("SLGRevNom", 4));
    // Groups whose type starts with Z, F, N or X get no nominal here. Step 2.3.14 turns any Null
    // left in the column into an empty string.
    Exec(db, "UPDATE StockLocGroup SET SLGRevNom = 'R1' WHERE " + kRevenueGroupTypes);
    // Moves the nominal from UseAssetNom to UseNegAsset for the selected usage rows. Rows with an
    // empty UseAssetNom are left out, so whatever UseNegAsset already holds there is not
    // overwritten with a blank.
    ExecFail(db, "UPDATE Usage SET UseNegAsset = UseAssetNom, UseAssetNom = '' WHERE UseType = 'U' AND UseSubType <> '-' AND "
             "UseAssetNom <> ''");
}

// 2.3.14: updates StockTypes, StockLocGroup
void ConvertTo2p3p14(jet::Database& db)
{
    Exec(db, "UPDATE StockTypes SET STRevNom = '' WHERE STRevNom IS NULL");
    // Step 2.4.5 relies on this: its test Trim(SLGRevNom) = '' is never true for Null, so a group
    // left at Null would miss the default nominal.
    Exec(db, "UPDATE StockLocGroup SET SLGRevNom = '' WHERE SLGRevNom IS NULL");
}

// 2.4.1: changes nothing in the data set; warns when stock groups above 100 share a number
void ConvertTo2p4p1(jet::Database& db)
{
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT SLGNo FROM StockLocGroup WHERE SLGNo > 100 GROUP BY SLGNo HAVING Count(*) > 1", jet::dbOpenSnapshot);
    // The query returns a row only for a number used more than once, so an empty result means
    // there is nothing to report. The recordset is closed before the message box opens, so it is
    // not held while the user reads the warning.
    const bool duplicates = !rs->EOF_();
    rs->Close();
    if (duplicates)
        forms::MsgBoxCenterOnForm(
            nullptr, QStringLiteral("WARNING - Errors detected in Group File Structure - Please contact Ulvor!"),
            forms::vbCritical | forms::vbOKOnly, xavora::g->g_strProgName);
}

// 2.4.5: updates StockLocGroup
void ConvertTo2p4p5(jet::Database& db)
{
    // Fills only blank nominals, so a nominal already entered for a group survives. The group
    // types are the same as in step 2.3.6.
    Exec(db, "UPDATE StockLocGroup SET SLGRevNom = 'R1' WHERE " + kRevenueGroupTypes + " AND Trim(SLGRevNom) = ''");
}

// 3.3.21: adds Deadstock.DSRetailPrice; updates Deadstock
void ConvertTo3p3p21(jet::Database& db)
{
    AddField(db, "Deadstock", CurrencyField("DSRetailPrice"));
    // Has to run before the prices are worked out below, since they use DSUoMConv. A non-stocked
    // ZR item then has a conversion of 1, and its price equals its cost.
    Exec(db, "UPDATE Deadstock SET DSPurchUoM = DSUseUoM, DSUoMConv = 1 WHERE DSStkFlag = False");
    // The IS NULL test is needed because a Null type compared with <> gives Null, and the row
    // would be skipped.
    Exec(db, "UPDATE Deadstock SET DSRetailPrice = 0 WHERE DSIDType <> 'ZR' OR DSIDType IS NULL");
    // Revenue items: the price of one purchase unit, to two decimals.
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT DSIDNo, DSCost, DSUoMConv FROM Deadstock WHERE DSIDType = 'ZR'",
                                              jet::dbOpenSnapshot);
    // Prices are gathered first and written after the recordset is closed, so no update runs while
    // the table is being read.
    std::vector<std::pair<long, QString>> prices;
    while (!rs->EOF_()) {
        const vb::Variant cost = rs->Fields("DSCost").Value();
        const vb::Variant conv = rs->Fields("DSUoMConv").Value();
        // A Null cost or conversion counts as 0 and gives a price of 0.00. With a cost of 0.125
        // and a conversion of 1000 the price is 125.00.
        const double value = (cost.IsNull() ? 0.0 : cost.ToDouble()) * (conv.IsNull() ? 0.0 : conv.ToDouble());
        prices.push_back({rs->Fields("DSIDNo").Value().ToLong(), vb::Format(vb::Variant(value), "0.00")});
        rs->MoveNext();
    }
    rs->Close();
    // The type is tested again beside the number, so an item of another type with the same number
    // keeps the 0 set above.
    for (const auto& [id, price] : prices)
        ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSRetailPrice = %1 WHERE DSIDNo = %2 AND DSIDType = 'ZR'")
                     .arg(price, QString::number(id)));
    db.TableDefs().Refresh();
    RemoveProgramFiles({QStringLiteral("Orvex Quota.hlp"), QStringLiteral("Orvex Quota.cnt"), QStringLiteral("Orvex Quota.GID")});
}

// 3.3.26: adds Deadstock.DSDiscount; updates Deadstock
void ConvertTo3p3p26(jet::Database& db)
{
    AddField(db, "Deadstock", SingleField("DSDiscount"));
    // Gives the items already in the table the same discount of 0 that InsertItem writes for
    // system items added later.
    Exec(db, "UPDATE Deadstock SET DSDiscount = 0");
    db.TableDefs().Refresh();
}

// 3.4.51: updates Deadstock
void ConvertTo3p4p51(jet::Database& db)
{
    // Clears DSAddInfo1 for ZR and ZF items that FertAn does not refer to. The subquery must leave
    // out Null: a single Null in the list would keep NOT IN from ever being true, and no item
    // would be updated.
    Exec(db, "UPDATE Deadstock SET DSAddInfo1 = 0 WHERE DSIDType IN ('ZR', 'ZF') AND DSIDNo NOT IN (SELECT FADSID FROM FertAn "
         "WHERE FADSID IS NOT NULL)");
}

// 3.8.59: adds Control.CFCIS; adds rows to Deadstock; updates Control; deletes rows of Deadstock
void ConvertTo3p8p59(jet::Database& db)
{
    // The calls run one after the other, and each writes the advanced number back before the next
    // reads it. If both items are new and the counter stands at 500, Lame becomes 500, Mastitis
    // 501 and Control ends at 502.
    RedefineSystemItem(db, Observation(QStringLiteral("Lame"), QStringLiteral("L"), QStringLiteral("BDGPSV")),
                       QStringLiteral("Livestock Observations"));
    RedefineSystemItem(db, Observation(QStringLiteral("Mastitis"), QStringLiteral("Z"), QStringLiteral("BS")),
                       QStringLiteral("Livestock Observations"));
    AddField(db, "Control", MemoField("CFCIS"));
    Exec(db, "UPDATE Control SET CFCIS = ''");
    db.TableDefs().Refresh();
}

// 4.2.1: adds Control.CFCurrency; adds rows to Deadstock; updates Control; deletes rows of Deadstock
void ConvertTo4p2p1(jet::Database& db)
{
    AddField(db, "Control", TextField("CFCurrency", 4));
    db.TableDefs().Refresh();
    // The stored value is a pound sign, a comma and the digit 2, three characters in a field of
    // four. The escape keeps the sign independent of the encoding of the source file.
    Exec(db, QStringLiteral("UPDATE Control SET CFCurrency = %1").arg(SqlQuote(QStringLiteral("\u00a3,2"))));
    RedefineSystemItem(db, Observation(QStringLiteral("Milking Status"), QStringLiteral("G"), QStringLiteral("BGS")),
                       QStringLiteral("Livestock Actions"));
}

// 4.2.62: updates Deadstock; deletes rows of Usage
void ConvertTo4p2p62(jet::Database& db)
{
    Exec(db, "UPDATE Deadstock SET DSCost = -1 WHERE DSFixed = 'F'");
    // Removes 'ZZ' usage rows of type 'U' whose animal no longer exists. A Null UseLSID needs its
    // own test because NOT IN gives Null for it, and the subquery drops Null numbers so that NOT
    // IN can be true at all.
    Exec(db, "DELETE FROM Usage WHERE UseType = 'U' AND UseDSIDType = 'ZZ' AND (UseLSID IS NULL OR UseLSID NOT IN (SELECT LSIDNo "
         "FROM Livestock WHERE LSIDNo IS NOT NULL))");
}

// 4.7.3: updates Deadstock
void ConvertTo4p7p3(jet::Database& db)
{
    // Appends the letter to what is there, so the Re-Tag item of step 2.2.3 goes from 'B' to 'BS'.
    // The NOT LIKE test, with * as the Jet wildcard, keeps a second run from adding another S.
    Exec(db, "UPDATE Deadstock SET DSLTypeUse = DSLTypeUse & 'S' WHERE DSFixed = 'T' AND DSLTypeUse NOT LIKE '*S*'");
}

// 5.5.50: adds rows to Deadstock; updates Deadstock, StockTypes
void ConvertTo5p5p50(jet::Database& db)
{
    // The lock covers the reading and advancing of CFNextStockID below. When it is not granted,
    // the step returns before it has changed anything.
    if (!xavora::pf->LockControl(QStringLiteral("Conv TB Test"), QString(), false, true)) return;
    jet::RecordsetPtr rs = db.OpenRecordset("SELECT DSIDNo FROM Deadstock WHERE DSDesc IN ('TB Test', 'TB Testing')",
                                              jet::dbOpenSnapshot);
    std::vector<long> found;
    while (!rs->EOF_()) {
        found.push_back(rs->Fields("DSIDNo").Value().ToLong());
        rs->MoveNext();
    }
    rs->Close();
    // Earlier items are renamed, not replaced as in RedefineSystemItem, so they keep their numbers
    // and the description becomes free for the new item. A single match becomes 'TB Test Old'
    // whichever of the two names it had. Several matches each get ' Old' added, so 'TB Testing'
    // becomes 'TB Testing Old' and the two names stay distinct.
    if (found.size() == 1)
        ExecFail(db, QStringLiteral("UPDATE Deadstock SET DSDesc = 'TB Test Old' WHERE DSIDNo = %1").arg(found.front()));
    else if (found.size() > 1)
        ExecFail(db, "UPDATE Deadstock SET DSDesc = DSDesc & ' Old' WHERE DSDesc IN ('TB Test', 'TB Testing')");

    // The number comes from the Control row held by the lock, so the release
    // writes back the advanced number.
    jet::RecordsetPtr control = xavora::g->g_rsControl;
    const long next = control->Fields("CFNextStockID").Value().ToLong();
    const long group = xavora::pf->GetSLGID(QStringLiteral("ZZ"), QStringLiteral("Livestock Actions"), true);
    // Written out instead of using Observation because the user reference here is an empty text,
    // not 0. Cost and date are the same as there.
    InsertItem(db,
               {QStringLiteral("TB Test"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("''"),
                QStringLiteral("-1"), QStringLiteral("#04/01/1999#"), true},
               next, group);
    // The counter moves on only after the insert has succeeded. It is changed through the shared
    // recordset, not by an UPDATE as in the other steps, so that the recordset itself holds the
    // new number when UnlockControl runs.
    control->Edit();
    control->Fields("CFNextStockID").SetValue(vb::Variant(static_cast<std::int32_t>(next + 1)));
    control->Update();
    ExecFail(db, "UPDATE StockTypes SET STNoLocs = 0 WHERE STType LIKE 'B*'");
    xavora::pf->UnlockControl();
}

// 5.9.62: adds Control.CFNextGroupUsageNo; updates Control, Livestock
void ConvertTo5p9p62(jet::Database& db)
{
    AddField(db, "Control", LongField("CFNextGroupUsageNo", "1"));
    // Sets the number on the existing Control row explicitly, so that it starts at 1 whatever the
    // new column holds there.
    Exec(db, "UPDATE Control SET CFNextGroupUsageNo = 1");
    // Ungrouped cattle go into the default group of their type.
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT SLGType, SLGNo FROM StockLocGroup WHERE SLGType LIKE 'B*' AND SLGDFalt = True", jet::dbOpenSnapshot);
    std::vector<std::pair<QString, long>> defaults;
    while (!rs->EOF_()) {
        defaults.push_back({rs->Fields("SLGType").Value().ToString(), rs->Fields("SLGNo").Value().ToLong()});
        rs->MoveNext();
    }
    rs->Close();
    // Only animals with LSGroup 0 are touched, so an existing group is kept. If a type has two
    // default groups, the first one read takes the animals and the second finds none left. Animals
    // marked 'R' are left out, and the IS NULL test brings in those with no mark, which <> alone
    // would miss.
    for (const auto& [type, no] : defaults)
        ExecFail(db, QStringLiteral("UPDATE Livestock SET LSGroup = %1 WHERE LSIDType = %2 AND LSGroup = 0 AND (LSDeleteInd IS "
                                "NULL OR LSDeleteInd <> 'R')")
                     .arg(QString::number(no), SqlQuote(type)));
    db.TableDefs().Refresh();
}

// 3.0.4: revalues the stocked items (not ZR) with the older FIFO valuation for each year ending before April 2003
void ConvertTo3p0p4(jet::Database& db)
{
    if (m_blnPassedStep2p2p15) return;
    jet::RecordsetPtr rs = db.OpenRecordset(
        "SELECT DSIDNo FROM Deadstock WHERE DSStkFlag = True AND DSIDType <> 'ZR'", jet::dbOpenSnapshot);
    std::vector<std::int32_t> items;
    while (!rs->EOF_()) {
        items.push_back(rs->Fields("DSIDNo").Value().ToLong());
        rs->MoveNext();
    }
    rs->Close();
    if (items.empty()) return;

    // Year codes from the oldest year to the current one (0).
    std::vector<std::int32_t> codes;
    auto years = xavora::pf->LoadACCYearsList();
    // MoveFirst on an empty DAO recordset raises an error, hence the count test.
    if (years->RecordCount() > 0) years->MoveFirst();
    while (!years->EOF_()) {
        // Inserting at the front reverses the list, so the oldest-first order depends on
        // LoadACCYearsList delivering the newest year first.
        codes.insert(codes.begin(), static_cast<std::int32_t>(years->Fields(QStringLiteral("Code")).Value().ToLong()));
        years->MoveNext();
    }
    if (codes.empty()) return;

    Declarations& g = *xavora::g;
    // The year ends are shared by the whole program. They are kept here and put back on both ways
    // out, after the loop and in the catch block, which then rethrows.
    const vb::Date keptThis = g.g_dtmThisYE, keptLast = g.g_dtmLastYE;
    const vb::Date fifoEnd = vb::DateSerial(2003, 3, 31);
    // Loads the dates for code - 1 and puts two of them into the globals. DoOldFIFOValuation
    // receives only the item number, so the window has to be set before each round of calls.
    auto window = [&](std::int32_t code) {
        vb::Date thisYE, lastYE, previousYE;
        xavora::pf->GetYEDates(code - 1, thisYE, lastYE, previousYE);
        g.g_dtmThisYE = thisYE;
        g.g_dtmLastYE = lastYE;
    };
    try {
        // The older valuation runs for each window that ends before the
        // average-price scheme began; the global year ends carry the window.
        window(codes.front());
        bool stop = false;
        std::size_t row = 0;
        bool first = true;
        for (;;) {
            if (!stop)
                for (std::int32_t id : items) DoOldFIFOValuation(id);
            if (!first) ++row;
            first = false;
            if (row >= codes.size()) break;
            window(codes[row]);
            // The test follows the window change, so it decides whether the next pass values the
            // items. An end of exactly 31 March 2003 already stops it, as does code 0. The flag is
            // never cleared: later codes still load their window but value nothing.
            if (g.g_dtmThisYE >= fifoEnd || codes[row] == 0) stop = true;
        }
    } catch (...) {
        g.g_dtmThisYE = keptThis;
        g.g_dtmLastYE = keptLast;
        throw;
    }
    g.g_dtmThisYE = keptThis;
    g.g_dtmLastYE = keptLast;
}

// 3.5.59: adds Deadstock.DSCC, Deadstock.DSAvPDate; adds rows to Usage; deletes rows of Usage
void ConvertTo3p5p59(jet::Database& db)
{
    AddField(db, "Deadstock", TextField("DSCC", 4));
    AddField(db, "Deadstock", DateField("DSAvPDate"));
    db.TableDefs().Refresh();
    // Returns to the supplier get a profit row of their own.
    ExecFail(db, "INSERT INTO Usage (UseDSIDType, UseDSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseBatchNo, "
             "UseNegTrad, UseNegAsset, UseTradNom, UseDSLoc, UseLSSize) SELECT Deadstock.DSIDType, Deadstock.DSIDNo, 'P', 'P', "
             "Invoice.InvDate, Invoice.InvQty, 1, Invoice.InvBatchNo, IIf(Left(Deadstock.DSTradNom, 1) = 'E', '', "
             "Deadstock.DSTradNom & ''), Invoice.InvNom, IIf(Left(Deadstock.DSTradNom, 1) = 'E', Deadstock.DSTradNom, ''), "
             "Invoice.InvLoc, Invoice.InvID FROM Invoice INNER JOIN Deadstock ON Invoice.InvStkID = Deadstock.DSIDNo WHERE "
             "Invoice.InvType = 'P' AND Invoice.InvStkID <> 0 AND Invoice.InvQty < 0 AND Deadstock.DSIDType <> 'ZR'");
    // UseLSSize serves as the link to the invoice here too. Only 'P','S' rows of sales with a
    // quantity of 0 or less are removed, so the 'P','P' rows just inserted are not affected.
    ExecFail(db, "DELETE FROM Usage WHERE UseType = 'P' AND UseSubType = 'S' AND UseDSID <> 0 AND UseLSSize IN (SELECT "
             "Invoice.InvID FROM Invoice INNER JOIN Deadstock ON Invoice.InvStkID = Deadstock.DSIDNo WHERE Invoice.InvType = "
             "'S' AND Invoice.InvQty <= 0 AND Deadstock.DSIDType <> 'ZR')");
}

// 5.6.52: updates Usage; deletes rows of StockTake
void ConvertTo5p6p52(jet::Database& db)
{
    const long pd = xavora::pf->GetDSFixedNo(QStringLiteral("P"), QStringLiteral("B"));
    // Rows that carry -2 instead of an item number are pointed at the item GetDSFixedNo returns.
    ExecFail(db, QStringLiteral("UPDATE Usage SET UseDSID = %1 WHERE UseDSID = -2").arg(pd));
    // Drops stock-take rows of non-stocked items, but only when all three codes are blank. Joining
    // '' makes Null compare like an empty text; without it a row with one Null code would be kept.
    ExecFail(db, "DELETE FROM StockTake WHERE STKDSID IN (SELECT DSIDNo FROM Deadstock WHERE DSStkFlag = False) AND "
             "(STKAssetNom & '') = '' AND (STKNegCC & '') = '' AND (STKTradNom & '') = ''");
    // The 13 stems give 26 names, and the four added after the loop make 30.
    QStringList files;
    for (const char* stem : {"Actions", "Animal", "Configuration", "Contractors", "External", "Field", "Howdoi", "Invoice",
                             "Notes", "Payroll", "Pocket", "Reports", "Orvex"})
        files << QString::fromLatin1(stem) + QStringLiteral(".hlp") << QString::fromLatin1(stem) + QStringLiteral(".cnt");
    files << QStringLiteral("Ledger.hlp") << QStringLiteral("Ledger.cnt") << QStringLiteral("Orvex.GID")
          << QStringLiteral("Orvex.FTG");
    RemoveProgramFiles(files);
}

// Ties each version to its function; the lambdas ignore the bool they are given. The entries are
// not in version order: 3.0.4, 3.5.59 and 5.6.52 come after 5.9.62.
XAV_CONVERSION_STEP("2.2.3", [](jet::Database& db, bool) { ConvertTo2p2p3(db); })
XAV_CONVERSION_STEP("2.3.6", [](jet::Database& db, bool) { ConvertTo2p3p6(db); })
XAV_CONVERSION_STEP("2.3.14", [](jet::Database& db, bool) { ConvertTo2p3p14(db); })
XAV_CONVERSION_STEP("2.4.1", [](jet::Database& db, bool) { ConvertTo2p4p1(db); })
XAV_CONVERSION_STEP("2.4.5", [](jet::Database& db, bool) { ConvertTo2p4p5(db); })
XAV_CONVERSION_STEP("3.3.21", [](jet::Database& db, bool) { ConvertTo3p3p21(db); })
XAV_CONVERSION_STEP("3.3.26", [](jet::Database& db, bool) { ConvertTo3p3p26(db); })
XAV_CONVERSION_STEP("3.4.51", [](jet::Database& db, bool) { ConvertTo3p4p51(db); })
XAV_CONVERSION_STEP("3.8.59", [](jet::Database& db, bool) { ConvertTo3p8p59(db); })
XAV_CONVERSION_STEP("4.2.1", [](jet::Database& db, bool) { ConvertTo4p2p1(db); })
XAV_CONVERSION_STEP("4.2.62", [](jet::Database& db, bool) { ConvertTo4p2p62(db); })
XAV_CONVERSION_STEP("4.7.3", [](jet::Database& db, bool) { ConvertTo4p7p3(db); })
XAV_CONVERSION_STEP("5.5.50", [](jet::Database& db, bool) { ConvertTo5p5p50(db); })
XAV_CONVERSION_STEP("5.9.62", [](jet::Database& db, bool) { ConvertTo5p9p62(db); })
XAV_CONVERSION_STEP("3.0.4", [](jet::Database& db, bool) { ConvertTo3p0p4(db); })
XAV_CONVERSION_STEP("3.5.59", [](jet::Database& db, bool) { ConvertTo3p5p59(db); })
XAV_CONVERSION_STEP("5.6.52", [](jet::Database& db, bool) { ConvertTo5p6p52(db); })

} // namespace Update_DataSet
