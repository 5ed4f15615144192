#pragma once
// Group feeding: the usage rows of feed given to management groups as a
// whole (daily amounts per head, feed types 4 and 5, or a quantity fed over a
// season, type 6), written per feeding period, removed and replaced, and the
// markers by which their animal-days are recounted.  Works on the open data
// set; errors of the record layer and the database go to the caller.
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace forms { class Form; }

namespace Animal_Functions {

// Feed lines: vntLines[column][line], both from 1; columns 1 item number,
// 2 item type ("ZG"), 3 first day, 4 quantity (not numeric: 0), 5 days,
// 6 description, 7 feed type, 8 batch number, 9 stock location.
using FeedLines = std::vector<std::vector<vb::Variant>>;

// Records the feed lines for every group (the keys of dicGroups): per group,
// line and feeding period of the line's item one usage row (UseAddInfo1 the
// group, no animal).  Daily mode: the item's summed quantity is the amount
// per head per day (UseQtyPerDayEst), the last period type 4, earlier ones 5
// (unless blnKeepType: the lines' own types and end dates).  Season mode: one
// period per line, the item's quantity on its first row only, every row of
// season lngSeasonNo (0: the next from Control.CFNextGroupUsageNo, which then
// rises by one).  Recounts the new rows and revalues each item once.  Takes
// the Control lock "Add Group Feeds" unless blnLockHeld; refused, nothing is
// written.
void AddGroupFeeds(const vb::Dictionary& dicGroups, const FeedLines& vntLines, bool blnLockHeld,
                   std::int32_t lngSeasonNo, bool blnSeasonMode, bool blnKeepType);

// Deletes the daily group feed row lngNumber (types 4, 5), or with
// blnBySeason every season-quantity row (type 6) of season lngNumber, and
// revalues their items once each.
void DeleteGroupFeeds(std::int32_t lngNumber, bool blnBySeason);

// Deletes as DeleteGroupFeeds, then records the lines again as season
// lngNumber (season mode when blnBySeason), keeping the lines' feed types.
void ReplaceGroupFeeds(std::int32_t lngNumber, const vb::Dictionary& dicGroups, const FeedLines& vntLines,
                       bool blnLockHeld, bool blnBySeason);

} // namespace Animal_Functions

namespace Feed_Handling {

// Opens rsMarkers (when null) on the distinct group feed markers of cattle
// groups: "DR" and the season number for season quantities, "DA" and the
// UseID for daily rows, of usages touching strFrom to strTo (texts; a blank
// or non-date end is open).  Unless blnOpenOnly, recounts every marker;
// with blnShowProgress and a window, steps its prgInvoices and tells
// "Checking Group Usage....." and the overall percentage.
void LoadGroupFeedMarkersRS(const QString& strFrom, const QString& strTo, jet::RecordsetPtr& rsMarkers,
                            bool blnOpenOnly, forms::Form* frmProgress = nullptr, bool blnShowProgress = false);

} // namespace Feed_Handling
