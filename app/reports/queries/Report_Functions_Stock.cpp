// The stock side's queries and lists: quantities of stocked items by
// location or in total, which items a livestock type may use, and the stock
// flow line types.
#include "app/reports/queries/Report_Functions.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QStringList>

namespace Report_Functions {

namespace {

// The key that groups and orders the items of a stock type.
const QString kGroupKey = QStringLiteral(
    "IIf(InStr('ZA', StockTypes.STType) > 0, '', IIf(InStr('ZWZZ', StockTypes.STType) > 0, StockTypes.STType, "
    "IIf(InStr(Nz(StockTypes.STUseType, ''), 'F') > 0, IIf(StockTypes.STType = 'ZR', 'ZY', '1'), StockTypes.STName)))");

QString ItemsFrom()
{
    // Temp_Stock_Qty must be filled before the query runs. Items without quantities stay through
    // the LEFT JOIN, but an item whose type is missing from StockTypes drops out. An item repeats
    // for each of its quantity rows, so the queries have to group.
    return QStringLiteral("(((Deadstock INNER JOIN StockTypes ON StockTypes.STType = Deadstock.DSIDType) LEFT JOIN "
                          "StockLocGroup ON StockLocGroup.SLGNo = Deadstock.DSGroup) LEFT JOIN UoM ON UoM.UoMNo = "
                          "Deadstock.DSUseUoM) LEFT JOIN Temp_Stock_Qty ON Temp_Stock_Qty.TSQDSIDNo = Deadstock.DSIDNo");
}

// Both quantity queries share these conditions, so they list the same items. When empty items are
// left out, 5 at one location and -5 at another count as 10 and the item stays, while an item
// without quantity rows goes.
QString ItemsWhere(const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem, int intLeaveOutEmpty,
                   int intRUse)
{
    QStringList where{QStringLiteral("Deadstock.DSStkFlag = True")};
    const QString type = strStockType.trimmed();
    // 'FM' and 'AM' are not compared with the item's own type. They pick items by the letters in
    // DSLTypeUse, so one choice can span several stock types.
    if (type == QLatin1String("FM")) {
        where << QStringLiteral("InStr(Nz(Deadstock.DSLTypeUse, ''), 'F') > 0");
    } else if (type == QLatin1String("AM")) {
        // One matching letter is enough: a list of "B,S" gives a test for 'B' OR a test for 'S'.
        // The brackets added below keep the ORs from breaking the AND chain, and an empty list
        // adds no condition.
        QStringList any;
        for (const QChar c : xavora::g->g_cnstValidAniLSTypes.ToString().remove(QLatin1Char(',')))
            if (!c.isSpace())
                any << QStringLiteral("InStr(Nz(Deadstock.DSLTypeUse, ''), ") + ulvshared::SqlQuote(QString(c)) +
                           QStringLiteral(") > 0");
        if (!any.isEmpty()) where << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    } else if (!type.isEmpty()) {
        where << QStringLiteral("Deadstock.DSIDType = ") + ulvshared::SqlQuote(type);
    }
    // Zero means no restriction for both the group and the item.
    if (lngGroup != 0) where << QStringLiteral("StockLocGroup.SLGNo = %1").arg(lngGroup);
    if (lngItem != 0) where << QStringLiteral("Deadstock.DSIDNo = %1").arg(lngItem);
    if (intRUse == -1) where << QStringLiteral("InStr(Nz(Deadstock.DSLTypeUse, ''), 'R') > 0");
    // Items whose totals per location, taken absolute and added up, are 0.
    if (intLeaveOutEmpty != 0)
        where << QStringLiteral("Deadstock.DSIDNo IN (SELECT ByLoc.TSQDSIDNo FROM (SELECT TSQDSIDNo, Loc, "
                                "Sum(CDbl(Nz(Tot, '0'))) AS LocTot FROM Temp_Stock_Qty GROUP BY TSQDSIDNo, Loc) AS ByLoc "
                                "GROUP BY ByLoc.TSQDSIDNo HAVING Sum(Abs(ByLoc.LocTot)) <> 0)");
    return where.join(QStringLiteral(" AND "));
}

QString ItemsGroupOrder()
{
    // The key is repeated in full because Jet sorts a grouped query only on grouped expressions.
    // Type 'ZA' has an empty key and comes first, types used for 'F' get '1' or, for 'ZR', 'ZY',
    // types 'ZW' and 'ZZ' use their own code, and the others sort by name.
    return QStringLiteral(" GROUP BY Deadstock.DSIDNo, ") + kGroupKey +
           QStringLiteral(", StockTypes.STName, UoM.UoMCode, StockLocGroup.SLGDesc, Deadstock.DSDesc, Deadstock.DSIDType "
                          "ORDER BY ") +
           kGroupKey + QStringLiteral(", StockTypes.STName, StockLocGroup.SLGDesc, Deadstock.DSDesc");
}

QString QtyFormat()
{
    const QString f = xavora::g->strQtyFormat;
    return ulvshared::SqlQuote(f.isEmpty() ? QStringLiteral("0.00") : f);
}

} // namespace

// The columns depend on the data, so a caller has to find the locations by field name. The two int
// references are only read.
jet::RecordsetPtr StockQtyByLocationQuery(const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem,
                                          QString* strSQLOut, int& intLeaveOutEmpty, int& intRUse)
{
    // One column per stock location holding quantities (a crosstab written
    // out, so that a location adding up to nothing shows empty and the
    // quantities carry the quantity format).
    jet::Database& db = *xavora::g_dbDataSet;
    QStringList pivot;
    jet::RecordsetPtr locs = db.OpenRecordset(
        QStringLiteral("SELECT DISTINCT Loc FROM Temp_Stock_Qty WHERE NOT IsNull(Loc) ORDER BY Loc"), jet::dbOpenSnapshot);
    for (; !locs->EOF_(); locs->MoveNext()) {
        const long loc = vb::NzLng((*locs)(QStringLiteral("Loc")));
        // Tot is converted from text, with Null taken as '0' first because CDbl fails on Null.
        // Rows of other locations add 0, so one pass over the rows serves all columns.
        const QString qty = QStringLiteral("Sum(IIf(Temp_Stock_Qty.Loc = %1, CDbl(Nz(Temp_Stock_Qty.Tot, '0')), 0))").arg(loc);
        // Location 3 becomes a column named [3]. Quantities of 2 and -2 there add up to 0 and show
        // as Null.
        pivot << QStringLiteral("IIf(%1 = 0, Null, Format(%1, %2)) AS [%3]").arg(qty, QtyFormat()).arg(loc);
    }
    locs->Close();
    const QString sql =
        QStringLiteral("SELECT First(Deadstock.DSIDNo) AS DSIDNo, First(StockTypes.STType) AS STType, "
                       "First(StockTypes.STName) AS STName, First(UoM.UoMCode) AS UoMCode, First(StockLocGroup.SLGDesc) "
                       "AS SLGDesc, First(Deadstock.DSDesc) AS DSDesc") +
        (pivot.isEmpty() ? QString() : QStringLiteral(", ") + pivot.join(QStringLiteral(", "))) + QStringLiteral(" FROM ") +
        ItemsFrom() + QStringLiteral(" WHERE ") + ItemsWhere(strStockType, lngGroup, lngItem, intLeaveOutEmpty, intRUse) +
        ItemsGroupOrder();
    // The text is handed over before the query is opened, so a caller has it even if opening
    // fails. A null pointer means it is not wanted.
    if (strSQLOut) *strSQLOut = sql;
    return db.OpenRecordset(sql, jet::dbOpenSnapshot);
}

jet::RecordsetPtr StockQtyTotalQuery(const QString& strStockType, std::int32_t lngGroup, std::int32_t lngItem,
                                     QString* strSQLOut, int& intLeaveOutEmpty, int& intRUse)
{
    // Count skips Nulls, so an item without any quantity gives Null, while one whose quantities
    // cancel out gives a formatted zero. The query by location shows both as empty.
    const QString sql =
        QStringLiteral("SELECT First(Deadstock.DSIDNo) AS XDSIDNo, First(StockTypes.STType) AS XSTType, "
                       "First(StockTypes.STName) AS XSTName, First(UoM.UoMCode) AS XUoMCode, First(StockLocGroup.SLGDesc) "
                       "AS XSLGDesc, First(Deadstock.DSDesc) AS XDSDesc, IIf(Count(Temp_Stock_Qty.Tot) = 0, Null, "
                       "Format(Sum(CDbl(Nz(Temp_Stock_Qty.Tot, '0'))), ") +
        QtyFormat() +
        QStringLiteral(")) AS TotQty, First(Deadstock.DSIDType) AS xDSIDType, First(UoM.UoMCode) AS UoPCode FROM ") +
        ItemsFrom() + QStringLiteral(" WHERE ") + ItemsWhere(strStockType, lngGroup, lngItem, intLeaveOutEmpty, intRUse) +
        ItemsGroupOrder();
    if (strSQLOut) *strSQLOut = sql;
    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
}

// The first letter of the livestock type decides the family and the stock type picks the rule.
// Only 'ZZ' items go on to the fixed code.
bool IsItemUsableForLSType(const QString& strStockType, const QString& strFixed, const QString& strLSType,
                           bool blnIndividual, bool blnPurchaseEvents, bool blnGroup)
{
    const QChar h = strLSType.isEmpty() ? QChar() : strLSType.at(0);
    bool individual = blnIndividual;
    bool dairy = true;
    // A one-letter type relies on the caller's blnIndividual and counts as dairy. A longer type is
    // looked up instead, and the caller's flag is then ignored.
    if (strLSType.size() != 1) {
        individual = xavora::pf->IsAniTypeDiary(strLSType);
        dairy = h == QLatin1Char('B') && xavora::pf->IsBovTypeDairy(strLSType);
    }
    const bool B = h == QLatin1Char('B'), S = h == QLatin1Char('S'), F = h == QLatin1Char('F');
    const QString& t = strStockType;
    if (t == QLatin1String("ZI")) return B || (S && !individual);
    if (t == QLatin1String("ZG")) return !blnGroup && (B || S);
    if (t == QLatin1String("ZM") || t == QLatin1String("ZR")) return B || F || S;
    // The named types are dealt with above, so this line settles all the rest except 'ZZ'.
    if (t != QLatin1String("ZZ")) return B || F;
    // An empty code is refused explicitly, because contains finds an empty string in any list and
    // would accept it.
    if (blnPurchaseEvents && (strFixed.isEmpty() || !xavora::g->g_cnstValidLSPurchEvents.ToString().contains(strFixed)))
        return false;
    const QString& c = strFixed;
    if (c.isEmpty()) return B || F || S;
    if (c.size() != 1) return false;
    // Upper and lower case are different codes: 'M' allows every B or S type, while 'm' allows an
    // S type only when it is not individual. 'C' does not look at the family at all. Unknown codes
    // are refused.
    switch (c.at(0).toLatin1()) {
    case 'B': case 'M': case 'H': return B || S;
    case 'C': return !individual;
    case 'D': case 'G': return B && dairy;
    case 'E': case 'S': case 'J': return F;
    case 'V': case 'U': case 'P': case 'R': return B || (S && individual);
    case 'm': case 'F': case 'T': return B || (S && !individual);
    case 'Y': return S;
    case 'W': return true;
    case '2': case 'N': case 'Z': case 'A': case 'Q': case 'O': case 'X': case '1': return B;
    case 'L': return (B || S) && !individual;
    default: return false;
    }
}

std::shared_ptr<jet::ado::Recordset> GetStockFlowTypesRS()
{
    // The list is built in memory, so no table is read. TypeDesc holds up to 40 characters, which
    // a longer description would exceed.
    auto rs = VarSet::NewInMemoryList({{"TypeID", jet::ado::adBigInt, 0}, {"TypeDesc", jet::ado::adChar, 40}});
    const std::pair<int, const char*> types[] = {{1, "Opening Stock"},      {100, "Purchase/Sale (inc. Credits)"},
                                                 {101, "Usage/Harvest"},    {102, "Stocktake Gain/Loss"},
                                                 {103, "Goods-In/Out"},     {104, "Profit/Loss"}};
    for (const auto& [id, desc] : types)
        VarSet::AddListRow(*rs, {vb::Variant(std::int32_t(id)), vb::Variant(QString::fromLatin1(desc))});
    // The order comes from the number, not from the order of adding, so a new type can be added
    // anywhere in the table above. The list is then set to its first row, ready for the caller to
    // read.
    rs->setSort(QStringLiteral("TypeID ASC"));
    VarSet::ToFirstRow(*rs);
    return rs;
}

} // namespace Report_Functions
