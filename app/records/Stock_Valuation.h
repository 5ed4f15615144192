#pragma once
// The stock valuation front end: whatever changes the quantities or values of
// a stocked item ends with one revaluation of that item here.  For the year in
// question the item's movements are replayed location by location so that
// every stock take carries its quantity gain (and, in a closed year, every
// location left with book stock and no count gets a zero year-end count);
// then the accounts library's valuation puts first-in-first-out values on the
// year's use records and stock takes and refreshes the average values.
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Stock_Valuation {

// ---- The record layer's calls.  They go through the valuation route in use
// (the conversion's valuation services, which default to the valuation below;
// tests put their own in); with no route set, straight to the valuation.

// Revalues one stocked Deadstock item after its usage changed (strMode
// "Usage"); blnResult comes back True when the revaluation ran.
void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode = QStringLiteral("Usage"));
// The same for the accounting year of the ordinal (0 current, -1 last ...).
void SV_UpdateStockVal(bool& blnResult, std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal);
// The first-in-first-out value of a quantity (in base units) of the item used
// at a date; blnForceFullValue values the whole quantity even past the stock
// held.
void GetFIFOStockValue(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                       bool blnForceFullValue);

struct ValuationRoute {
    std::function<void(std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal)> SV_UpdateStockVal;
    std::function<void(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                       bool blnForceFullValue)>
        GetFIFOStockValue;
};
// Set once by the layer that owns the valuation services.
void SetValuationRoute(ValuationRoute route);

// ---- The valuation itself.

// Revalues the item for the accounting year of the ordinal (above 0 taken as
// 0) in the mode given (compared without regard to case): "YEAREND" stamps
// the year-end records, "ASV" refreshes no average values afterwards,
// "STOCKVALUATION" of a past year values the year after it as well.  An item
// that is missing or not stocked is left alone; duplicate Deadstock rows of
// the number raise 4839.
void SV_UpdateStockVal(std::int32_t lngDSIDNo, const QString& strMode, std::int32_t lngYearOrdinal = 0,
                       bool blnForceFIFO = false);

// Replays the item's movements of the year (both dates given: they replace the
// ordinal's window) location by location: with blnUpdateGains every stock take
// of the year gets STKQtyGain, counted minus book quantity; in a closed year
// (negative ordinal) every location holding book stock and counted no time in
// the year gets a zero year-end count.  dblBookQtyOut, when given, receives the
// closing book quantity of locations 1 to n (index 0 unused).
void RebuildStockTakeGains(std::int32_t lngDSIDNo, std::int32_t lngYearOrdinal,
                           std::vector<double>* dblBookQtyOut = nullptr,
                           const vb::Variant& vntThisYE = vb::Variant(), const vb::Variant& vntLastYE = vb::Variant(),
                           bool blnUpdateGains = true);

// The SQL text of the item's movements in the year window (location 0: all):
// Sorter "A" opening stock takes, "B" invoice lines, "C" stock-controlled
// order lines, "D" use records, "E" stock takes of the year, with the columns
// Sorter, IDField, QtyDate, Qty, Loc, Type, ordered by QtyDate, Sorter, Loc.
// The dates come last year end first.
QString StockMovementsQuery(std::int32_t lngDSIDNo, std::int32_t lngLocation, std::int32_t lngYearOrdinal,
                            const vb::Variant& vntLastYE = vb::Variant(), const vb::Variant& vntThisYE = vb::Variant());

// Revalues every stocked item in mode "CHECKRESET", then says "Done!".
void RevalueAllStockedItems(std::int32_t lngYearOrdinal, bool blnForceFIFO);

// The accounts library's FIFO value of a quantity used on a date (what the
// record layer's GetFIFOStockValue comes to by default).
void LibraryFIFOStockValue(std::int32_t lngDSIDNo, float sngQty, vb::Date dtmDate, vb::Currency& curValue,
                           bool blnForceFullValue);
// The start date of the item's average-price valuation (of the type for 0).
vb::Date GetAveragePriceFromDate(const QString& strDSIDType, std::int32_t lngDSIDNo = 0);
// Refreshes the item's average values from a date to a date (short date
// texts; empty: the valuation's own window).
void UpdateAverageValue(std::int32_t lngDSIDNo, const QString& strDateFrom = QString(),
                        const QString& strDateTo = QString(), bool blnNoDSUpdate = false,
                        bool blnUseSuppliedValue = false, vb::Currency curSuppliedValue = vb::Currency());

// Whether year-end stock takes exist for the accounting year of the ordinal
// (0 current), of an item and a location (0 for all); with blnIgnoreYEFlag any
// stock take on the year-end date counts.
bool YEStocktakeRecordsExist(std::int32_t lngYearOrdinal, std::int32_t lngDSIDNo, std::int32_t lngLocation,
                             bool blnIgnoreYEFlag);


} // namespace Stock_Valuation
