#pragma once
// Small rules of the animal records: the foster-dam chain of fostering
// events and the recount of group feed records after group moves change.
// They work on the open data set (xavora::g_dbDataSet) and pass database
// errors to the caller.
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Temp_Shared_Stuff {

// Rewrites the dams of the fostering events (Usage rows of the fixed item
// "F") of the animal (LSIDNo; 0: every animal): each event's UseDSLoc gets the
// dam the animal had before it (for the first the genetic dam LSGenDamID when
// above 0, else LSDamID; later the foster dam UseLSSize of the event before),
// and the animal's LSDamID becomes the foster dam of its last event.  Values
// are written only where they differ.
void RebuildFosterDams(std::int32_t lngLSIDNo);

// Recounts every group feed record that the group moves of the animal
// (LSIDNo), or with 0 of each animal whose LSIDNo is a key of dicLSIDs, touch.
void RecalcAnimalGroupFeeds(std::int32_t lngLSIDNo, const vb::Dictionary* dicLSIDs = nullptr);

// Adds to dicMarkers (keys, value 0) the markers of the group feed records
// that the animal's group moves touch: "DR" + season number for drop feed,
// "DA" + UseID for daily group feed.
void CollectGroupFeedMarkers(std::int32_t lngLSIDNo, vb::Dictionary& dicMarkers);

// Recounts group feed records.  Mode 0: lngNumber is a UseID (0: every group
// record) whose animal-days and quantity per day are recomputed; mode -1:
// lngNumber is a season whose group records get their animal-days only.
void RecalcGroupFeedUsage(std::int32_t lngNumber, std::int32_t intMode);

// The record layer's amendment of a usage row: writes the usage array
// (positions 1 to 37) into the row the recordset stands on and revalues the
// item.  Replaceable; the default is the record layer's
// Data_Handling::AmendSimpleUsageRecord.
using AmendUsageRecordFn = std::function<void(std::vector<vb::Variant>& vntUsage, const jet::RecordsetPtr& rsUsage)>;
AmendUsageRecordFn& AmendSimpleUsageRecord();
// Puts back the default amendment.
void ResetAmendSimpleUsageRecord();

} // namespace Temp_Shared_Stuff
