#pragma once
// The stock-take and revaluation routines of the conversion to data version
// 3.5.71.  They work on the data set they are given with the year ends held by the
// shared helper object and on g (g_dtmThisYE, g_dtmLastYE), and leave every
// error to the calling step.
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QString>
#include <cstdint>

#include "platform/jet/Database.h"

namespace Update_DataSet {

// Splits the open group-feed rows of herds (not individually recorded "B"
// types) at g_dtmLastYE: each open row is closed at the year end and a copy
// opens the day after.
void SplitGroupFeedAtYearEnd(jet::Database& db);

// Turns the old stock-take rows (use rows without an animal) of the year of
// the ordinal into StockTake rows, one per counted location; ordinal 0 and
// above takes every later row.  The old rows are deleted.
void ConvertOldStockTakes(jet::Database& db, long lngYearOrdinal);

// Writes a year-end stock take at the year end of the ordinal for every
// stocked item and every location holding stock (at least location 1),
// valued first in, first out ("ZR" items at their first use price).
void CreateYearEndStockTakes(jet::Database& db, long lngYearOrdinal);

// The start date of average-price valuation of a stock type: the latest start
// date among the type's items, else the type's own default date.  When neither
// gives a date (no item and no type, or only unset dates) the valuation starts
// on the no-date value, 1 January 1961.
vb::Date AveragePriceStartDate(jet::Database& db, const QString& strDSIDType);

// The unit price of the item's first valued use (or sale profit) row in the
// dates, else its DSASV; curValueOut gets price x quantity.  Both are rounded
// to the money format.
vb::Currency GetFirstUsageUnitPrice(jet::Database& db, std::int32_t lngDSIDNo, float sngQty, vb::Date dtmFrom, vb::Date dtmTo,
                                    vb::Currency& curValueOut);

} // namespace Update_DataSet
