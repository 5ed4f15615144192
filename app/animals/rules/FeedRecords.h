#pragma once
// Feed records of animals: cutting an animal's feed at a date and bringing
// running feed records up to a date.  The recount of group feed records is
// in FosterDamsAndGroupFeeds.h.  Works on the open data set.
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <cstdint>

namespace Temp_Shared_Stuff {

// Stops the animal's feed at dteDate: rows starting on or after it are
// deleted through the record layer, running or overlapping ones end the day
// before it (feed type 0 becomes 1).  With blnStartedByDate only rows that
// started by the date and are running, or ended type-1 rows still open on
// it, are touched.  dicUnused is not read.
void EndFeedRecordsAtDate(std::int32_t lngLSIDNo, vb::Date dteDate, bool blnStartedByDate,
                          const vb::Dictionary* dicUnused = nullptr);

// Ends the animal's running in-parlour (blnIP) and/or old drop (blnOldDrop)
// feed records at dteEnd in one statement; neither raises 88933.
void FeedTerminate(std::int32_t lngLSIDNo, vb::Date dteEnd, bool blnIP, bool blnOldDrop, bool blnStartedByDate);

// Brings every running in-parlour and daily group feed record of the current
// year up to the earlier of the two dates; with blnRecount recounts the group
// records and revalues the stocked feed items.
void ExtendOpenFeedRecords(vb::Date dteA, vb::Date dteB, bool blnRecount);

} // namespace Temp_Shared_Stuff
