// The stock list and stock summaries (see the header).
#include "app/records/StockList.h"

#include "app/Globals.h"
#include "app/utilities/Shared_Functions.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

// Builds Jet SQL for stock movements, as a list or summed per item. StockListPartOf describes
// eleven kinds of movement, StockListPartQuery turns one into a SELECT, StockListUnionQuery joins
// those of a section with UNION ALL, and StockReportQuery picks the report and opens it. The
// SELECTs must give the same columns in the same order, so a movement fills either its StockIn or
// its StockOut columns and leaves the others as empty text. The summaries read the union through a
// stored temporary query and count that empty text as 0.
QString StockListDate(const QString& text)
{
    return QLatin1Char('#') + xavora::pf->DateToUSstr(vb::CDate(vb::Variant(text))) + QLatin1Char('#');
}

// For a date already converted. Jet reads a literal between # signs month first whatever the
// regional settings, hence the US form.
QString StockListDate(vb::Date d) { return QLatin1Char('#') + xavora::pf->DateToUSstr(d) + QLatin1Char('#'); }

// The table a movement is read from. It decides the field names, the joins and which filters
// apply.
enum class StockListTable { Take, Invoice, Usage };

// One kind of movement as fragments of SQL. The pointers refer to literals or to static buffers,
// so a part can be copied and returned freely.
struct StockListPart {
    StockListTable table;
    // True fills the StockIn columns, false the StockOut columns.
    bool in;
    // A letter of its own for each part, by which the sectioned summary picks its rows.
    const char* sorter;
    const char* listSorter;  // the sorter in the stock list
    // An SQL expression, not plain text, which is why fixed labels carry their own quotes.
    const char* label;
    // Also an expression, with the sign turned where needed so that the movement normally shows as
    // a positive figure on its side.
    const char* qty;
    const char* value;
};

// This and the next condition split the "P" and "S" sub types between them by the sign of the
// quantity. Sub type "S" with -4 per day is a profit, and with 4 a loss.
const QString kStockListProfit = QStringLiteral(
    "((Usage.UseSubType = 'P' AND Usage.UseQtyPerDay >= 0) OR (Usage.UseSubType = 'S' AND Usage.UseQtyPerDay < 0))");
const QString kStockListLoss = QStringLiteral(
    "((Usage.UseSubType = 'P' AND Usage.UseQtyPerDay < 0) OR (Usage.UseSubType = 'S' AND Usage.UseQtyPerDay >= 0))");

// Each case belongs with the conditions for the same number in StockListPartQuery, so change the
// two together. A number outside 1 to 10 gives part 11.
StockListPart StockListPartOf(int part)
{
    // Static because the returned part points into these buffers after the call has ended.
    static const QByteArray profitLabel =
        ("iif(((" + kStockListProfit + " AND Usage.UseValue >= 0) OR (" + kStockListLoss +
         " AND Usage.UseValue < 0)),'Profit','Loss')").toLatin1();
    static const QByteArray lossLabel =
        ("iif(((" + kStockListLoss + " AND Usage.UseValue >= 0) OR (" + kStockListProfit +
         " AND Usage.UseValue < 0)),'Loss','Profit')").toLatin1();
    // A negative loss is listed as a profit with its sign turned: a loss row of -20 appears as a
    // profit of 20. The loss value below mirrors this.
    static const QByteArray profitValue = ("iif(" + kStockListLoss + " AND Usage.UseValue < 0, -1 , 1) * Usage.UseValue").toLatin1();
    static const QByteArray lossValue = ("iif(" + kStockListProfit + " AND Usage.UseValue < 0, -1 , 1) * Usage.UseValue").toLatin1();
    // Rows of use type "P" carry no stock quantity and give empty text; the others give quantity
    // per day times days.
    const char* useQty = "iif(Usage.UseType = 'P','',1 * (Usage.UseQtyPerDay * UseDays))";
    switch (part) {
    case 1: return {StockListTable::Take, true, "A", "A", "'Opening Stock'", "StockTake.STKQtySeen", "StockTake.STKValueSeen"};
    // A credited sale brings stock back in: type "S" with quantity -5 becomes 5 with the label
    // 'Sale Credit', while a purchase of 5 stays 5.
    case 2: return {StockListTable::Invoice, true, "B", "B", "iif(Invoice.InvQty < 0,'Sale Credit','Purchase')",
                    "Invoice.InvQty * iif(Invoice.InvType = 'S', -1, 1)", "Invoice.InvNet * iif(Invoice.InvType = 'S', -1, 1)"};
    // The mirror of part 2: a purchase with a negative quantity leaves stock and is shown as a
    // positive 'Purchase Credit'.
    case 3: return {StockListTable::Invoice, false, "C", "B", "iif(Invoice.InvQty < 0,'Purchase Credit','Sale')",
                    "Invoice.InvQty * iif(Invoice.InvType = 'P', -1, 1)", "Invoice.InvNet * iif(Invoice.InvType = 'P', -1, 1)"};
    case 4: return {StockListTable::Invoice, true, "H", "H", "'Goods In'", "Invoice.InvQty", "Invoice.InvNet"};
    case 5: return {StockListTable::Invoice, false, "I", "I", "'Goods Out'", "Invoice.InvQty", "Invoice.InvNet"};
    case 6: return {StockListTable::Take, true, "J", "J", "'Stocktake Gain'", "StockTake.STKQtyGain", "StockTake.STKValueGain"};
    // The gain is negative for this part, so a gain of -3 is shown as 3 going out.
    case 7: return {StockListTable::Take, false, "K", "K", "'Stocktake Loss'", "StockTake.STKQtyGain * -1",
                    "StockTake.STKValueGain * -1"};
    // For items other than "ZR" a negative usage puts stock back: -2 a day over 3 days shows as 6
    // in. A harvest keeps its sign.
    case 8: return {StockListTable::Usage, true, "D", "D", "iif(Usage.UseDSIDType <> 'ZR', 'Negative Usage', 'Harvest')",
                    "iif(Usage.UseType = 'P','', iif(Usage.UseDSIDType <> 'ZR', -1, 1) * (Usage.UseQtyPerDay * UseDays))",
                    "1 * Usage.UseValue"};
    case 9: return {StockListTable::Usage, false, "F", "F", "'Usage'", useQty, "1 * Usage.UseValue"};
    case 10: return {StockListTable::Usage, true, "E", "B", profitLabel.constData(), useQty, profitValue.constData()};
    default: return {StockListTable::Usage, false, "G", "B", lossLabel.constData(), useQty, lossValue.constData()};
    }
}

} // namespace

namespace DeadStockTest {

// Builds the SELECT of one part from column, join and condition lists. The result is empty when
// opening stock does not fit the filter's start date, and a caller joining parts has to leave it
// out. With blnSinglePart opening stock is picked by the date range instead.
QString StockListPartQuery(int intPart, const StockListFilter& f, bool blnOrderSingle, bool blnSinglePart, bool blnStockList)
{
    auto& g = *xavora::g;
    const StockListPart p = StockListPartOf(intPart);
    const bool take = p.table == StockListTable::Take;
    const bool inv = p.table == StockListTable::Invoice;
    const bool profitLoss = intPart == 10 || intPart == 11;
    const QString table = take ? QStringLiteral("StockTake") : inv ? QStringLiteral("Invoice") : QStringLiteral("Usage");
    const QString item = take ? QStringLiteral("StockTake.STKDSID") : inv ? QStringLiteral("Invoice.InvStkID")
                                                                          : QStringLiteral("Usage.UseDSID");
    const QString dateField = take ? QStringLiteral("StockTake.STKDate") : inv ? QStringLiteral("Invoice.InvDate")
                                                                               : QStringLiteral("Usage.UseDate");
    const QString locField = take ? QStringLiteral("StockTake.STKDSLoc") : inv ? QStringLiteral("Invoice.InvLoc")
                                                                               : QStringLiteral("Usage.UseDSLoc");
    // The invoice joins do not include the location table, so the name comes from a subquery;
    // First keeps that to a single value.
    const QString locDesc =
        inv ? QStringLiteral("(SELECT First(L.SLGDesc) FROM StockLocGroup AS L WHERE L.SLGType = Deadstock.DSIDType AND "
                             "L.SLGNo = Invoice.InvLoc)")
            : QStringLiteral("StockLocGroup.SLGDesc");
    // What the stock was used on: nothing without an animal or field, the name for "F" types, and
    // the ear tag for "B" types or those flagged in StockTypes. Other groups are described by
    // size, breed and sex, with an "s" unless the size is 1.
    const QString usedOn = QStringLiteral(
        "iif(Usage.UseLSID = 0, '', iif(Usage.UseLSIDType LIKE 'F*', Livestock.LSName, iif(Left(Usage.UseLSIDType, 1) <> 'B' "
        "AND NOT StockTypes.STBNoFlag, Usage.UseLSSize & ' ' & Livestock.LSBreed & ' ' & Sex.SexDesc & "
        "iif(Usage.UseLSSize <> 1,'s',''), Livestock.LSEarTag)))");
    const QString from = take ? QStringLiteral("'Stocktake'") : inv ? QStringLiteral("Customers.NABusName") : usedOn;
    // A usage row without its own asset nominal falls back to its negative-usage one; the trading
    // nominal below does the same.
    const QString assetNom = take ? QStringLiteral("StockTake.STKAssetNom") : inv ? QStringLiteral("Invoice.InvNom")
                                   : QStringLiteral("iif(Usage.UseAssetNom = '',Usage.UseNegAsset,Usage.UseAssetNom)");
    // For an invoice this still yields the usage expression, whose table is not in the invoice
    // joins. The account code and the trading nominal filter therefore both leave it out for
    // invoices.
    const QString tradNom = take ? QStringLiteral("StockTake.STKTradNom")
                                 : QStringLiteral("iif(Usage.UseTradNom = '',Usage.UseNegTrad,Usage.UseTradNom)");
    const QString accCode = take ? QStringLiteral("StockTake.STKAssetNom & '/' & StockTake.STKTradNom")
                                 : inv ? QStringLiteral("Invoice.InvNom") : assetNom + QStringLiteral(" & '/' & ") + tradNom;
    const QString qty = QString::fromLatin1(p.qty);
    const QString value = QString::fromLatin1(p.value);
    // Only usage rows store an average value of their own; for the other tables the plain value is
    // repeated.
    const QString avValue = p.table == StockListTable::Usage ? QStringLiteral("Usage.UseAvValue") : value;
    // A stock take of 31 March opens the following year, so it is shown as 1 April. StockDateSort
    // keeps the real date, which puts it ahead of that day's movements.
    const QString shownDate = intPart == 1 ? QStringLiteral("dateadd('d',1,StockTake.STKDate)") : dateField;

    // The order has to match sideNames below, since the two are paired by index. Quantity and
    // value come twice, once in the user's format and once in a fixed one for sorting.
    QStringList filled{QString::fromLatin1(p.label),
                       QStringLiteral("format(%1,'%2')").arg(qty, g.strQtyFormat),
                       QStringLiteral("format(%1,'###0.000')").arg(qty),
                       locField,
                       locDesc,
                       QStringLiteral("format(%1,'%2')").arg(value, g.strCurFormat),
                       QStringLiteral("format(%1,'###0.00')").arg(value),
                       QStringLiteral("format(%1,'%2')").arg(avValue, g.strCurFormat),
                       QStringLiteral("format(%1,'###0.00')").arg(avValue)};
    // Nine names for the nine expressions above. The loop that joins them counts to 9, so a new
    // column needs a change in all three places.
    static const char* const sideNames[] = {"Type", "Qty", "QtySort", "DSLoc", "Location", "Value", "ValueSort", "AvValue",
                                            "AvValueSort"};
    // Column order matters, because UNION ALL matches columns by position. StockAccCode is built
    // from the nominals on the movement, while StockAssetNom comes from the item's type. The
    // numeric sort drops the nominal's first character, so the rest must be digits or empty.
    QStringList cols{item + QStringLiteral(" AS StockID"),
                     QStringLiteral("Deadstock.DSIDType AS StockDSType"),
                     QStringLiteral("StockTypes.STName AS StockMainGroup"),
                     QStringLiteral("Deadstock.DSGroup AS StockDSGroup"),
                     QStringLiteral("StockSub.SLGDesc AS StockSubGroup"),
                     QStringLiteral("Deadstock.DSDesc AS StockDesc"),
                     QStringLiteral("UoM.UoMCode AS StockUoM"),
                     accCode + QStringLiteral(" AS StockAccCode"),
                     QStringLiteral("StockTypes.STAssetNom AS StockAssetNom"),
                     // A type without an asset nominal sorts as 0.
                     QStringLiteral("Clng(iif(Mid(StockTypes.STAssetNom,2) = '', 0, Mid(StockTypes.STAssetNom,2))) AS "
                                    "StockAssetNomSort"),
                     QStringLiteral("format(%1,'dd/mm/yy') AS StockDate").arg(shownDate),
                     QStringLiteral("clng(%1) AS StockDateSort").arg(dateField),
                     from + QStringLiteral(" AS StockFrom")};
    for (int side = 0; side < 2; ++side) {
        // True on side 0 for a part coming in and on side 1 for one going out, so exactly one of
        // the two sides is filled.
        const bool filledSide = (side == 0) == p.in;
        const QString prefix = side == 0 ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
        for (int i = 0; i < 9; ++i)
            cols << (filledSide ? filled[i] : QStringLiteral("''")) + QStringLiteral(" AS ") + prefix +
                        QLatin1String(sideNames[i]);
        if (side == 0) cols << QStringLiteral("'' AS Spacer");
    }
    // Profit and loss rows hold an invoice number in UseLSSize. In the stock list, where both
    // share sorter B, a sale on invoice 57 sorts as B, 57, A and its profit as B, 57, B, directly
    // behind it.
    cols << QStringLiteral("'%1' AS Sorter").arg(QLatin1String(blnStockList ? p.listSorter : p.sorter))
         << (take ? QStringLiteral("'S'") : inv ? QStringLiteral("'I'") : QStringLiteral("(Usage.UseType)")) +
                QStringLiteral(" AS StockIDType")
         << (take ? QStringLiteral("StockTake.STKNo") : inv ? QStringLiteral("Invoice.InvID") : QStringLiteral("Usage.UseID")) +
                QStringLiteral(" AS StockTypeID")
         << ((intPart == 2 || intPart == 3) ? QStringLiteral("Invoice.InvID")
             : profitLoss                   ? QStringLiteral("Usage.UseLSSize")
                                            : QStringLiteral("0")) +
                QStringLiteral(" AS Sorter1")
         << (profitLoss ? QStringLiteral("'B'") : QStringLiteral("'A'")) + QStringLiteral(" AS Sorter2");

    // Each item's own group: numbers are per type.
    QString joins = QStringLiteral("((((%1 LEFT JOIN Deadstock ON %2 = Deadstock.DSIDNo) LEFT JOIN StockTypes ON "
                                   "Deadstock.DSIDType = StockTypes.STType) LEFT JOIN StockLocGroup AS StockSub ON "
                                   "(StockSub.SLGNo = Deadstock.DSGroup AND StockSub.SLGType = Deadstock.DSIDType)) LEFT JOIN "
                                   "UoM ON UoM.UoMNo = Deadstock.DSUseUoM)")
                        .arg(table, item);
    // Jet wants several joins nested in brackets, so each added join wraps all the text built so
    // far.
    if (inv) {
        joins = QLatin1Char('(') + joins + QStringLiteral(" LEFT JOIN Customers ON Invoice.InvNAID = Customers.NAID)");
    } else {
        // The location is looked up under the type stored on the movement itself, as location
        // numbers repeat between types.
        const QString typeField = take ? QStringLiteral("StockTake.STKDSIDType") : QStringLiteral("Usage.UseDSIDType");
        joins = QLatin1Char('(') + joins +
                QStringLiteral(" LEFT JOIN StockLocGroup ON (StockLocGroup.SLGType = %1 AND StockLocGroup.SLGNo = %2))")
                    .arg(typeField, locField);
    }
    // Sex codes are also kept per kind of animal, so the join needs the first letter of the
    // livestock type as well as the code.
    if (p.table == StockListTable::Usage)
        joins = QStringLiteral("((") + joins +
                QStringLiteral(" LEFT JOIN Livestock ON Usage.UseLSID = Livestock.LSIDNo) LEFT JOIN Sex ON (Livestock.LSSex = "
                               "Sex.Sex AND left(Livestock.LSIDType,1) = Sex.SexAT))");
    // Brings in the invoice behind a profit or loss row, for the InvPRCreated test in the
    // conditions below.
    if (profitLoss) joins = QLatin1Char('(') + joins + QStringLiteral(" LEFT JOIN Invoice AS I ON (Usage.UseLSSize = I.InvID))");

    QStringList where;
    const bool hasFrom = !f.strFrom.trimmed().isEmpty();
    const bool hasTo = !f.strTo.trimmed().isEmpty();
    // In a joined list opening stock makes sense only when the list starts on the first day of a
    // year. Without a start date no date condition is set and all year-end takes come through.
    if (intPart == 1 && !blnSinglePart) {
        if (hasFrom) {
            const vb::Date fromDate = vb::CDate(vb::Variant(f.strFrom));
            vb::Date thisYE, lastYE, previous;
            xavora::pf->GetYEDates(xavora::pf->YearDateOrdinal(fromDate), thisYE, lastYE, previous);
            // Times are cut off before comparing. With a year end of 31 March, a list from 1 April
            // gets its opening stock and one from 2 April gets none.
            if (std::floor(fromDate.serial) != std::floor(lastYE.serial) + 1) return QString();
            where << QStringLiteral("StockTake.STKDate = ") + StockListDate(lastYE);
        }
    } else if (intPart == 1) {
        // Takes in the stock take of the day before as well, since it is shown under the start
        // date: from 1 April, one of 31 March is included.
        if (hasFrom)
            where << QStringLiteral("(dateadd('d',1,StockTake.STKDate) = %1 OR StockTake.STKDate >= %1)").arg(StockListDate(f.strFrom));
        if (hasTo) where << QStringLiteral("StockTake.STKDate <= ") + StockListDate(f.strTo);
    } else {
        if (hasFrom) where << dateField + QStringLiteral(" >= ") + StockListDate(f.strFrom);
        if (hasTo) where << dateField + QStringLiteral(" <= ") + StockListDate(f.strTo);
    }
    // The conditions keep related parts apart, so that a movement is not listed twice when several
    // parts are joined.
    switch (intPart) {
    case 1: where << QStringLiteral("StockTake.STKYERec"); break;
    // Parts 2 and 3 divide types "P" and "S" by sign: a positive purchase or negative sale comes
    // in, the reverse goes out.
    case 2:
        where << QStringLiteral("((Invoice.InvType = 'P' AND Invoice.InvQty >= 0) OR (Invoice.InvType = 'S' AND Invoice.InvQty < 0))");
        break;
    case 3:
        where << QStringLiteral("((Invoice.InvType = 'S' AND Invoice.InvQty >= 0) OR (Invoice.InvType = 'P' AND Invoice.InvQty < 0))");
        break;
    case 4: where << QStringLiteral("((Invoice.InvType = 'R'))"); break;
    case 5: where << QStringLiteral("((Invoice.InvType = 'D'))"); break;
    // A stock take with no gain or loss belongs to neither this part nor the next.
    case 6: where << QStringLiteral("StockTake.STKQtyGain > 0"); break;
    case 7: where << QStringLiteral("StockTake.STKQtyGain < 0"); break;
    // Parts 8 and 9 divide the "U" rows: "ZR" items of either sign and negative usage of others
    // here, the remaining usage in part 9.
    case 8:
        where << QStringLiteral("((Usage.UseDSIDType = 'ZR') OR (Usage.UseDSIDType <> 'ZR' AND Usage.UseQtyPerDay < 0))")
              << QStringLiteral("Usage.UseType = 'U'");
        break;
    case 9:
        where << QStringLiteral("Usage.UseDSIDType <> 'ZR'") << QStringLiteral("Usage.UseQtyPerDay >= 0")
              << QStringLiteral("Usage.UseType = 'U'");
        break;
    // This and the default case use opposite tests on sub type and value sign. A row whose invoice
    // is not found has Null in InvPRCreated, which fails the comparison, so it is dropped despite
    // the LEFT JOIN.
    case 10:
        where << QStringLiteral("Usage.UseType = 'P'")
              << QStringLiteral("((%1 AND Usage.UseValue >= 0) OR (%2 AND Usage.UseValue < 0))").arg(kStockListProfit, kStockListLoss)
              << QStringLiteral("(I.InvPRCreated <> 'A')");
        break;
    default:
        where << QStringLiteral("Usage.UseType = 'P'")
              << QStringLiteral("((%1 AND Usage.UseValue >= 0) OR (%2 AND Usage.UseValue < 0))").arg(kStockListLoss, kStockListProfit)
              << QStringLiteral("(I.InvPRCreated <> 'A')");
        break;
    }
    if (inv) where << QStringLiteral("(Invoice.InvPRCreated <> 'A')");
    // Usage on fields counts only from status 2 upwards; rows for other livestock types pass
    // whatever their status.
    if (p.table == StockListTable::Usage)
        where << QStringLiteral("iif(UseLSIDType LIKE 'F*' AND UseType = 'U', UseStatus >= 2, True)");
    where << QStringLiteral("Deadstock.DSStkFlag") << QStringLiteral("Not isnull(Deadstock.DSIDNo)");
    // In these filters a zero number or blank text means no restriction.
    if (f.lngItem != 0) where << QStringLiteral("%1 = %2").arg(item).arg(f.lngItem);
    if (!f.strType.trimmed().isEmpty()) where << QStringLiteral("Deadstock.DSIDType = ") + ulvshared::SqlQuote(f.strType);
    if (f.lngLocation != 0) where << QStringLiteral("%1 = %2").arg(locField).arg(f.lngLocation);
    if (f.lngGroup != 0) where << QStringLiteral("Deadstock.DSGroup = %1").arg(f.lngGroup);
    // Filters on the nominal of the movement itself, with its fallback, not on the nominal of the
    // item's type.
    if (!f.strAssetNom.trimmed().isEmpty()) where << assetNom + QStringLiteral(" = ") + ulvshared::SqlQuote(f.strAssetNom);
    if (!inv && !f.strTradNom.trimmed().isEmpty()) where << tradNom + QStringLiteral(" = ") + ulvshared::SqlQuote(f.strTradNom);
    if (f.blnNonZero) {
        // The usage quantity is empty text for "P" rows and cannot be compared with a number, so 0
        // stands in for it and such a row is kept on its value alone.
        const QString q = p.table == StockListTable::Usage ? QStringLiteral("iif(Usage.UseType = 'P', 0, %1)").arg(qty) : qty;
        where << QStringLiteral("(%1 <> 0 OR %2 <> 0)").arg(value, q);
    }
    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + joins +
                  QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // A lone SELECT can be sorted by its source fields. A union has to be sorted by its output
    // columns, which StockListUnionQuery does.
    if (blnOrderSingle && blnStockList)
        sql += QStringLiteral(" ORDER BY StockTypes.STName, StockSub.SLGDesc, Deadstock.DSDesc, clng(%1), %2").arg(dateField, from);
    return sql;
}

// Section 0 joins all eleven parts, 100 to 104 join related ones, and 1 to 11 give that part
// alone. Any other number gives part 1. blnOrdered affects only joined sections; a single part is
// sorted when it is for the stock list.
QString StockListUnionQuery(const StockListFilter& f, bool blnOrdered, bool blnStockList)
{
    std::vector<int> parts;
    switch (f.lngSection) {
    case 0: parts = {1, 2, 3, 8, 10, 9, 11, 4, 5, 6, 7}; break;
    case 100: parts = {2, 3, 10, 11}; break;
    case 101: parts = {8, 9}; break;
    case 102: parts = {6, 7}; break;
    case 103: parts = {4, 5}; break;
    case 104: parts = {10, 11}; break;
    default:
        return StockListPartQuery(f.lngSection >= 1 && f.lngSection <= 11 ? int(f.lngSection) : 1, f, true, true, blnStockList);
    }
    QStringList texts;
    for (int part : parts) {
        const QString text = StockListPartQuery(part, f, false, false, blnStockList);
        // Opening stock may come back empty, and an empty pair of brackets would break the union.
        if (!text.isEmpty()) texts << QLatin1Char('(') + text + QLatin1Char(')');
    }
    QString sql = texts.join(QStringLiteral(" UNION ALL "));
    if (blnOrdered)
        sql += QStringLiteral(" ORDER BY StockAssetNomSort, StockSubGroup, StockDesc, StockDateSort, Sorter, Sorter1, Sorter2, "
                              "StockFrom, StockInLocation, StockOutLocation");
    return sql;
}

// Returns null unless blnOpen is set, with the SQL in strSQL either way. The summaries do their
// groundwork even when nothing is opened, storing the temporary query and, for "STKPSUM", filling
// the work table, because their final SQL reads from these. An unknown code gives the plain,
// unsorted union.
jet::RecordsetPtr StockReportQuery(const QString& strCode, const StockListFilter& f, QString& strSQL, bool blnOpen)
{
    auto& g = *xavora::g;
    jet::Database& db = *xavora::g_dbDataSet;
    const QString code = strCode.toUpper();
    // The PC's identifier in the name keeps the stored query of one PC apart from another's on a
    // shared data set.
    const QString tempQuery = QStringLiteral("TEMP_STOCK_QUERY") + g.g_strPCID;
    const auto store = [&](const QString& sql) {
        // The query of an earlier run is removed first, as a stored query's name can exist only
        // once.
        xavora::DAO_ADO->DBDeleteTempQuery(tempQuery);
        xavora::DAO_ADO->CreateQueryDefX(tempQuery, sql);
    };
    // Writes two columns for one sum, a display form and a sort form, naming StockInQty as InQty
    // and InQtySort. Empty text on the unfilled side is summed as 0.
    const auto sums = [&](const QString& t, const QString& field, bool quantity) {
        const QString sum = QStringLiteral("Sum(iif(%1.%2 = '',0,%1.%2))").arg(t, field);
        return QStringLiteral("format(%1,'%2') As %3, format(%1,'%4') As %3Sort")
            .arg(sum, quantity ? g.strQtyFormat : g.strCurFormat, field.mid(field.startsWith(QLatin1String("Stock")) ? 5 : 0),
                 quantity ? QStringLiteral("###0.000") : QStringLiteral("###0.00"));
    };
    QString sql;
    bool temporary = false;
    if (code == QLatin1String("STKLST")) {
        sql = StockListUnionQuery(f, true, true);
    } else if (code == QLatin1String("STKSUM")) {
        store(Shared_Functions::ReplaceText(StockListUnionQuery(f, false, false), QStringLiteral("Usage"), QStringLiteral("[Usage]")));
        const QString q = QLatin1Char('[') + tempQuery + QLatin1Char(']');
        QStringList cols;
        // The query groups by item, so descriptive columns outside the grouping have to be wrapped
        // in First.
        for (const auto& [field, alias] : {std::pair{"StockID", "ID"}, {"StockDSType", "DSType"}, {"StockMainGroup", "MainGroup"},
                                           {"StockDSGroup", "DSGroup"}, {"StockSubGroup", "SubGroup"}, {"StockDesc", "Item"},
                                           {"StockUoM", "UoM"}, {"StockAssetNom", "AssetNom"}, {"StockAssetNomSort", "AssetNomSort"}})
            cols << QStringLiteral("first(%1.%2) AS %3").arg(q, QLatin1String(field), QLatin1String(alias));
        cols << sums(q, QStringLiteral("StockInQty"), true) << sums(q, QStringLiteral("StockInValue"), false)
             << sums(q, QStringLiteral("StockInAvValue"), false) << sums(q, QStringLiteral("StockOutQty"), true)
             << sums(q, QStringLiteral("StockOutValue"), false) << sums(q, QStringLiteral("StockOutAvValue"), false)
             << QStringLiteral("first(%1.Sorter) As StockSorter").arg(q);
        sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + q +
              QStringLiteral(" GROUP BY %1.StockAssetNomSort, %1.StockSubGroup, %1.StockDesc, %1.StockID").arg(q);
    } else if (code == QLatin1String("STKPSUM")) {
        store(StockListUnionQuery(f, false, false));
        // The stored query is needed only to fill the work table, so it can go after the report
        // opens. The "STKSUM" statement reads its stored query directly, so that one is left in
        // place.
        temporary = true;
        const QString q = QLatin1Char('[') + tempQuery + QLatin1Char(']');
        // One line of the sectioned summary: the section number that asks for it, the part letters
        // it gathers, the captions of its two sides and the letter it sorts under.
        struct Section { int number; const char *sorters, *in, *out, *letter; };
        const Section sections[] = {{0, "A", "Opening Stock", "", "A"},         {100, "BC", "Purchase", "Sale", "B"},
                                    {101, "DF", "Harvest", "Usage", "C"},       {103, "HI", "Goods-In", "Goods-Out", "D"},
                                    {102, "JK", "Stocktake Gain", "Stocktake Loss", "E"}, {104, "EG", "Profit", "Loss", "F"}};
        bool exists = Shared_Functions::TempTableExists(QStringLiteral("TEMP_STOCK_SUM_TBL"));
        // An existing work table is emptied and reused; otherwise the first section run creates
        // it.
        if (exists) db.Execute(QStringLiteral("DELETE * FROM TEMP_STOCK_SUM_TBL "), jet::dbFailOnError);
        for (const Section& s : sections) {
            // Section 0 runs all six entries and 100 to 104 run their own. A section outside that
            // range runs the opening stock entry.
            const bool run = f.lngSection == 0 || f.lngSection == s.number ||
                             (s.number == 0 && (f.lngSection < 100 || f.lngSection > 104));
            if (!run) continue;
            const QString select =
                QStringLiteral("SELECT %1.StockID AS ID, %1.StockDSType AS DSType, %1.StockMainGroup AS MainGroup, "
                               "%1.StockDSGroup AS DSGroup, %1.StockSubGroup AS SubGroup, %1.StockDesc AS Item, %1.StockUoM AS "
                               "UoM, %1.StockAssetNom AS AssetNom, %1.StockAssetNomSort AS AssetNomSort, '%2' AS InType, "
                               "%1.StockInQty As InQty, %1.StockInValue As InValue, %1.StockInAvValue As InAvValue, '%3' AS "
                               "OutType, %1.StockOutQty As OutQty, %1.StockOutValue As OutValue, %1.StockOutAvValue As "
                               "OutAvValue, '%4' AS NewSorter")
                    .arg(q, QLatin1String(s.in), QLatin1String(s.out), QLatin1String(s.letter));
            // Jet's LIKE with '[BC]' matches a single letter out of the set, so purchases and
            // sales go into one section.
            const QString tail = QStringLiteral(" FROM %1 WHERE %1.Sorter LIKE '[%2]'").arg(q, QLatin1String(s.sorters));
            if (exists) {
                db.Execute(QStringLiteral("INSERT INTO TEMP_STOCK_SUM_TBL ") + select + tail, jet::dbFailOnError);
            } else {
                // SELECT INTO creates the table along with its first rows; the flag makes the
                // sections that follow insert into it.
                db.Execute(select + QStringLiteral(" INTO TEMP_STOCK_SUM_TBL") + tail, jet::dbFailOnError);
                exists = true;
            }
            // The table list held in memory does not notice a table made by SQL until it is
            // refreshed.
            db.TableDefs().Refresh();
        }
        const QString t = QStringLiteral("TEMP_STOCK_SUM_TBL");
        QStringList cols;
        for (const char* field : {"ID", "DSType", "MainGroup", "DSGroup", "SubGroup", "Item", "UoM", "AssetNom", "AssetNomSort"})
            cols << QStringLiteral("first(%1.%2) AS %2").arg(t, QLatin1String(field));
        cols << QStringLiteral("'' AS PadCol") << QStringLiteral("first(%1.InType) AS InType").arg(t)
             << sums(t, QStringLiteral("InQty"), true) << sums(t, QStringLiteral("InValue"), false)
             << sums(t, QStringLiteral("InAvValue"), false) << QStringLiteral("'' AS InOutSpacer")
             << QStringLiteral("first(%1.OutType) AS OutType").arg(t);
        // Opening stock, letter A, has no outgoing side, so it gets empty text and a sort value of
        // 0 rather than a formatted zero. That is why these columns do not use the sums helper.
        for (const auto& [field, quantity] : {std::pair{"OutQty", true}, {"OutValue", false}, {"OutAvValue", false}}) {
            const QString sum = QStringLiteral("sum(iif(%1.%2 = '',0,%1.%2))").arg(t, QLatin1String(field));
            cols << QStringLiteral("iif(%1.NewSorter = 'A','',format(%2,'%3')) As %4")
                        .arg(t, sum, quantity ? g.strQtyFormat : g.strCurFormat, QLatin1String(field))
                 << QStringLiteral("iif(%1.NewSorter = 'A',0,format(%2,'%3')) As %4Sort")
                        .arg(t, sum, quantity ? QStringLiteral("###0.000") : QStringLiteral("###0.00"), QLatin1String(field));
        }
        cols << QStringLiteral("first(%1.NewSorter) AS Sorter").arg(t);
        // Grouping by section letter as well as item gives one line per item and section, with
        // incoming and outgoing totals side by side.
        sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t +
              QStringLiteral(" GROUP BY %1.AssetNomSort, %1.Item, %1.ID, %1.NewSorter").arg(t);
    } else {
        sql = StockListUnionQuery(f, false, false);
        temporary = false;
    }
    // Handed over before the open, so the caller has the statement even when opening it fails.
    strSQL = sql;
    if (!blnOpen) return nullptr;
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    if (temporary) xavora::DAO_ADO->DBDeleteTempQuery(tempQuery);
    return rs;
}

} // namespace DeadStockTest
