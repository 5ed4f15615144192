#pragma once
// The stock valuation object.  Its query builders give the SQL text (in the
// data set's dialect) of the stock records a valuation reads for an item and a
// location in an accounting year: stock takes, invoice lines, goods-out notes,
// contractors' order lines and usage records.  The caller opens the text.
//
// Year ordinal: 0 the current accounting year, -1 the last, -2 the one before.
// Dates left out (an Empty variant) come from the year ordinal; when both are
// given they are used and the ordinal is not.
#include "libs/accounts/Identify.h"
#include "platform/jet/Database.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>

class clsFIFOMap;

class CValuation : public vb::Object, public ulvaccounts::HasIdentify {
public:
    // Throws away and rebuilds NomTotsMonthly (current year, last year and all
    // earlier years together) in one transaction: True when the new totals
    // were committed; on a failure the old totals stay and the error passes on.
    bool UpdateNomTotsMonthlyTable(bool blnDoInvIn = true, bool blnDoPayIn = true, bool blnDoUseIn = true,
                                   bool blnDoOtherIn = true, const QString& strNomIn = QString(),
                                   const vb::Variant& vntDtmThisYEIn = vb::Variant(),
                                   const vb::Variant& vntDtmLastYEIn = vb::Variant(),
                                   const vb::Variant& vntDtmPreviousYEIn = vb::Variant(), std::int32_t lngMCodeIn = 0,
                                   std::int32_t lngGCodeIn = 0, std::int32_t lngDSIDNoIn = 0,
                                   bool blnIgnoreCYYEStockTakesIn = false);

    // Average-price valuation.  Modes: 1 cost, 2 selling price, 3 cost
    // without accounts.  Dates as "dd/mm/yyyy" texts; an empty end: no end.
    bool UpdateAverageVal(std::int32_t lngDSIDNoIn, const QString& strDateFromIn = QString(),
                          const QString& strDateToIn = QString(), bool blnNoDSUpdateIn = false,
                          bool blnUseSuppliedVal = false, vb::Currency curSuppliedVal = vb::Currency());
    bool CalcAverageValue(std::int32_t lngDSIDNoIn, std::int32_t lngMode1isCost2isSelling3isNoAccountsIn,
                          const QString& strDateFromIn, const QString& strDateToIn, vb::Currency& curValueOut);
    vb::Date GetAvPFromDate(const QString& strDSIDType, std::int32_t lngDSIDIn = 0);
    void UpdateDSAvPFromDate(vb::Date dtpDateIn, const QString& strDSIDTypeIn, std::int32_t lngDSIDIn = 0);
    vb::Variant DSAvPFromDate12MonthCheck(bool& blnCheckOnly);

    // The FIFO cost of a quantity of a stocked item used on a date; writes
    // nothing.  curValueOut is left alone for a missing or unstocked item.
    void GetFIFOValue(std::int32_t lngDSIDNoIn, float sngQtyToValueIn, vb::Date dtmDateQtyUsedIn,
                      vb::Currency& curValueOut, bool blnForceFullVal = false);

    // Values one stock item over one accounting year: a full run writes usage,
    // stock-take and year-end values back; a quantity run (blnQtyReturnOnly)
    // only gives the cost of sngQtyToValueIn used on dtmDateQtyUsedIn.
    // Stock type "ZR" is valued at one unit value a year.
    vb::Variant DoFIFOVal(std::int32_t lngDSIDNoIn, const QString& strDSIDTypeIn, vb::Currency curDSASVIn,
                          float sngQtyToValueIn, vb::Date dtmDateQtyUsedIn, vb::Currency& curValueOut,
                          std::int32_t lngYearOrdinalIn = 0, bool blnQtyReturnOnly = false,
                          bool blnStampYERecord = false, bool blnForceFIFO = false, bool blnForceFullVal = false);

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

    // The older valuation of data-set conversion: the usage of the year from
    // g.g_dtmLastYE to g.g_dtmThisYE of an item not of type "ZR".
    void OldDoFIFOValWithThisYEBlockNonZR(std::int32_t lngDSIDNoIn);

    // ---- Sources of the monthly nominal totals (SELECT texts and inserts
    // into the working table).
    QString strQueryNomTotsMonthlyInvoices(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                           const QString& strNomIn, std::int32_t lngMCodeIn, std::int32_t lngGCodeIn,
                                           std::int32_t lngDSIDNoIn);
    QString strQueryNomTotsMonthlyBToE(std::int32_t lngUseNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                                       vb::Date dtmPreviousYE, const QString& strNomIn, std::int32_t lngMCodeIn,
                                       std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn);
    QString strQueryNomTotsMonthlyFtoG(std::int32_t lngStkNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                                       vb::Date dtmPreviousYE, const QString& strNomIn, std::int32_t lngMCodeIn,
                                       std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn);
    QString strQueryNomTotsMonthlyStockClose(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                             const QString& strNomIn, std::int32_t lngMCodeIn,
                                             std::int32_t lngGCodeIn, std::int32_t lngDSIDNoIn,
                                             bool blnIgnoreCYYEStockTakesIn);
    QString strQueryNomTotsMonthlyClosing(const QString& strTableIn, vb::Date dtmThisYE);
    QString strQueryNomTotsMonthlyPayments(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                           const QString& strNomIn, std::int32_t lngModeIn);
    QString strQueryNomTotsMonthlyVAT(vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE,
                                      std::int32_t lngMCodeIn, std::int32_t lngGCodeIn);
    void AddNomTotsMonthlyRevaluation(std::int32_t lngYearIDIn, vb::Date dtmYEIn, const QString& strTableIn,
                                      const QString& strNomIn, std::int32_t lngMCodeIn, std::int32_t lngGCodeIn,
                                      std::int32_t lngDSIDNoIn);
    void AddNomTotsMonthlyProfitBF(std::int32_t lngYearIDIn, const vb::Variant& vntYearStartIn, vb::Date dtmYearEndIn,
                                   const QString& strTableIn);

    // The nominal's closing for the year ending dtmThisYE, after a rebuild
    // narrowed to it and the item.
    vb::Currency GetLastClosingNomValue(const QString& strNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                                        vb::Date dtmPreviousYE, std::int32_t lngDSIDNoIn);

    // Month id: whole months since January 1961.
    static std::int32_t MonthID(vb::Date d);

private:
    // DoFIFOVal's work, without the transaction of a full run around it.
    vb::Variant valueStockItem(std::int32_t lngDSIDNoIn, const QString& strDSIDTypeIn, vb::Currency curDSASVIn,
                               float sngQtyToValueIn, vb::Date dtmDateQtyUsedIn, vb::Currency& curValueOut,
                               std::int32_t lngYearOrdinalIn, bool blnQtyReturnOnly, bool blnStampYERecord,
                               bool blnForceFIFO, bool blnForceFullVal);
    // The unit-value branch of DoFIFOVal (stock type "ZR").
    void DoUnitValueVal(std::int32_t lngDSIDNoIn, vb::Currency curDSASVIn, float sngQtyToValueIn,
                        vb::Currency& curValueOut, std::int32_t lngYearOrdinalIn, bool blnQtyReturnOnly,
                        bool blnStampYERecord, vb::Date dtmThisYE, vb::Date dtmLastYE, vb::Date dtmPreviousYE);
    // The rebuild's statements, without the transaction around them.
    void rebuildNomTotsMonthly(bool blnDoInvIn, bool blnDoPayIn, bool blnDoUseIn, bool blnDoOtherIn,
                               const QString& strNomIn, vb::Date dtmThisYE, vb::Date dtmLastYE,
                               vb::Date dtmPreviousYE, std::int32_t lngMCodeIn, std::int32_t lngGCodeIn,
                               std::int32_t lngDSIDNoIn, bool blnIgnoreCYYEStockTakesIn);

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
