#pragma once
// The feeding periods of a feed item: every usage row of a feed lies inside
// one valuation period of its item, an accounting year cut again at each
// stock take of the item.  For one animal the feeding also starts at its
// arrival and ends the day before its departure.  Works on the open data
// set (xavora::g_dbDataSet) and passes database errors to the caller.
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace DeadStockTest {

// One feeding period, both days counted.
struct FeedPeriod {
    vb::Date dtmStart;
    vb::Date dtmEnd;
    bool operator==(const FeedPeriod&) const = default;
};
using FeedPeriods = std::vector<FeedPeriod>;

// Read-only, in date order: PeriodEnd, the past year ends and the item's
// stock-take dates before the later of today and the current year end, on or
// after dtmStart and on or before dtmEnd when those are given.
jet::RecordsetPtr LoadFeedPeriodEndsRS(std::int32_t lngDSIDNo, std::optional<vb::Date> dtmStart,
                                       std::optional<vb::Date> dtmEnd);

// The periods of feeding lngDSIDNo from dtmStart: cut at each period end, the
// last ending at dtmEnd when given, else at the later of today and the
// current year end; only the first with blnFirstOnly.  With an animal
// (lngLSIDNo not 0) a purchase or birth after the start moves the start to
// it, and a sale or death ends the feeding the day before it and sets
// blnMovedOff.
FeedPeriods GetFeedPeriodEnd(std::int32_t lngDSIDNo, vb::Date dtmStart, std::optional<vb::Date> dtmEnd,
                             bool blnFirstOnly, std::int32_t lngLSIDNo, bool& blnMovedOff);

} // namespace DeadStockTest

namespace Database_Update_Orvex_Only {

// Splits the running feed records (usage of "ZG" items; all items for 0) at
// dtmSplit: the days up to it stay in the old record, marked as ended, the
// rest go to a new record from the next day carrying the old feed type.
// Group feeds split are recounted.  Errors go to the caller.
void SplitFeedRecordsAtDate(vb::Date dtmSplit, std::int32_t lngDSIDNo = 0);

} // namespace Database_Update_Orvex_Only
