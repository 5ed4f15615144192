#pragma once
// The stock list of stocked items over a period (every movement as one row
// with an in side and an out side) and the stock summaries that total it.
#include "platform/jet/Recordset.h"

#include <QString>

#include <cstdint>

namespace DeadStockTest {

// What the stock list covers; empty texts and 0 numbers: any.
struct StockListFilter {
    std::int32_t lngItem = 0;
    QString strType;
    std::int32_t lngGroup = 0;
    std::int32_t lngLocation = 0;
    QString strFrom, strTo;          // dates as texts
    QString strAssetNom, strTradNom;
    std::int32_t lngSection = 0;     // 0 all parts, 100 to 104 a group of parts, 1 to 11 one part
    bool blnNonZero = false;         // only rows with a quantity or a value
};

// The SELECT of one kind of movement (parts 1 to 11); empty for an opening part
// within a section whose from date is not the first day of a year.
QString StockListPartQuery(int intPart, const StockListFilter& filter, bool blnOrderSingle, bool blnSinglePart,
                           bool blnStockList);
// The parts of the filter's section joined with UNION ALL.
QString StockListUnionQuery(const StockListFilter& filter, bool blnOrdered, bool blnStockList);
// "STKLST" the stock list, "STKSUM" the stock summary per item, "STKPSUM" the
// period summary per item and kind of movement, any other code the plain
// union.  strSQL receives the text; with blnOpen the snapshot comes back.
jet::RecordsetPtr StockReportQuery(const QString& strCode, const StockListFilter& filter, QString& strSQL, bool blnOpen);

} // namespace DeadStockTest
