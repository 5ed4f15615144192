#pragma once
// The stock valuation object.  Its query builders give the SQL text (in the
// data set's dialect) of the stock records a valuation reads for an item and a
// location in an accounting year: stock takes, invoice lines, goods-out notes,
// contractors' order lines and usage records.  The caller opens the text.
//
// Year ordinal: 0 the current accounting year, -1 the last, -2 the one before.
// Dates left out (an Empty variant) come from the year ordinal; when both are
// given they are used and the ordinal is not.
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>

class CValuation : public vb::Object {
public:
    // Whether year-end stock takes dated on the year's end exist (any item or
    // location for 0); with blnIgnoreYEFlag any stock take on that date counts.
    bool DoYEStocktakeRecordsExist(std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn = 0,
                                   std::int32_t lngLocationIn = 0, bool blnIgnoreYEFlag = false);

    // lngYearEndRecord: 0 the stock takes of the year; 1 those dated on this
    // year end; any other value those dated on last year end (the opening stock).
    QString StockTakeRecordsQuery(std::int32_t lngYearOrdinalIn = 0, std::int32_t lngDSIDNoIn = 0,
                                  std::int32_t lngLocationIn = 0,
                                  const vb::Variant& vntDtmLastYEIn = vb::Variant(),
                                  const vb::Variant& vntDtmThisYEIn = vb::Variant(),
                                  std::int32_t lngYearEndRecord = 0, bool blnFutureYear = false,
                                  bool blnIgnoreYEFlag = false);

    // The valuation's own: purchase and sale lines of an item whose goods date
    // and invoice date both fall in the year ("P" purchases and goods received,
    // "S" sales and goods despatched).
    QString StockInvoiceLinesQuery(std::int32_t lngDSIDNoIn, std::int32_t lngYearOrdinalIn,
                                   const vb::Variant& vntDtmLastYEIn, const vb::Variant& vntDtmThisYEIn,
                                   bool blnFutureYear);

    QString StockGoodsOutRecordsQuery(std::int32_t lngYearOrdinalIn = 0, std::int32_t lngDSIDNoIn = 0,
                                      std::int32_t lngLocationIn = 0,
                                      const vb::Variant& vntDtmLastYEIn = vb::Variant(),
                                      const vb::Variant& vntDtmThisYEIn = vb::Variant(),
                                      bool blnFutureYear = false);

    QString StockContractorsRecordsQuery(std::int32_t lngYearOrdinalIn = 0, std::int32_t lngDSIDNoIn = 0,
                                         std::int32_t lngLocationIn = 0,
                                         const vb::Variant& vntDtmLastYEIn = vb::Variant(),
                                         const vb::Variant& vntDtmThisYEIn = vb::Variant(),
                                         bool blnFutureYear = false);

    // strUseType: a comma list of usage types ("U,P"); lngUsageSign below 0
    // the returns, above 0 the uses (profit records either way), 0 both.
    QString StockUsageRecordsQuery(std::int32_t lngYearOrdinalIn = 0, std::int32_t lngDSIDNoIn = 0,
                                   std::int32_t lngLocationIn = 0,
                                   const vb::Variant& vntDtmLastYEIn = vb::Variant(),
                                   const vb::Variant& vntDtmThisYEIn = vb::Variant(),
                                   const QString& strUseType = QString(), bool blnFutureYear = false,
                                   std::int32_t lngUsageSign = 0);

private:
    // Last and this year end for the ordinal, or the two dates given.
    static void yearEnds(std::int32_t lngYearOrdinalIn, const vb::Variant& vntDtmLastYEIn,
                         const vb::Variant& vntDtmThisYEIn, vb::Date& dtmLastYE, vb::Date& dtmThisYE);
    // After last year end and up to the end of this year end's day (no upper
    // bound for a future year).
    static QString yearWindow(const QString& expr, vb::Date dtmLastYE, vb::Date dtmThisYE, bool blnFutureYear);
    // A table of stock movements: its item, date and location columns, the
    // condition its stock rows meet, and their order.
    struct MovementTable {
        QString table, item, date, location, condition, orderBy;
    };
    // The table's rows in the year window, for one item and location when given.
    static QString movementsQuery(const MovementTable& t, std::int32_t lngYearOrdinalIn, std::int32_t lngDSIDNoIn,
                                  std::int32_t lngLocationIn, const vb::Variant& vntDtmLastYEIn,
                                  const vb::Variant& vntDtmThisYEIn, bool blnFutureYear);
};
