#pragma once
// Feed processing: a delivered quantity of a feed item spread over the open
// feed records (feed types 2 and 3) of the cattle on it up to a date, the
// check that every open record has reached a date, the two feed parameters
// of the Control row and the feed status pick list.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Feed_Handling {

// The days to add to the open feed record rsUsage stands on to bring it to
// dtmDate: a record of a fixed number of days (type 3) no further than its
// planned last day.  0 or more.
std::int32_t GetExtraFeedDays(const jet::RecordsetPtr& rsUsage, vb::Date dtmDate);

// Spreads dblQuantity of the item over the feeding days its open records
// (of one animal type, or of the listed animals, of one group when above 0)
// gain up to dtmDate, after the user's OK; each added day gets the same
// ration.  True when processed; False when cancelled or there was nothing
// to feed ("Feed cannot be processed!").
bool ProcessFeed(vb::Date dtmDate, std::int32_t lngDSIDNo, double dblQuantity, const QString& strLSIDType = QString(),
                 std::int32_t lngGroup = 0, const QString& strLSIDList = QString());

// True when no open cattle feed record is behind the date.
bool FeedRecordsUpToDate(vb::Date dtmDate);

// The first two values of Control.CFFeedParams (0 and 0 when blank).
void GetFeedParams(double& dblFirst, std::int32_t& lngSecond);
// Writes them back, keeping any further values.
void SetFeedParams(double dblFirst, std::int32_t lngSecond);

// A new feed status list (Code, FullDescription): "A" Active, "I" Inactive,
// "N" Incomplete.
void LoadFeedStatusRS(std::shared_ptr<jet::ado::Recordset>& rsOut);

} // namespace Feed_Handling
