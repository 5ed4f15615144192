#pragma once
// Small rules of the animal records: the foster-dam chain of fostering
// events and the recount of group feed records after group moves change.
// They work on the open data set (xavora::g_dbDataSet) and pass database
// errors to the caller.
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Temp_Shared_Stuff {

// A batch table of animal rows: indexed [element][row], both from 1 (index 0
// unused); the elements of a row are those of the livestock field array.
using BatchTable = std::vector<std::vector<vb::Variant>>;

// Finds the group record of the row's stock type (element 1), sex (14) and
// breed (15), creating it from elements 1 to 22 with blnCreate; true and its
// LSIDNo when one was found or made.  Several raise 33221.
bool CheckDiaryAniExists(const BatchTable& vntRows, int intRow, std::int32_t& lngLSIDNo, bool blnCreate);

// True when a group move to lngNewGroup on dtmNew starts a new stay after
// the current stay in lngCurrentGroup (left on dtmLeft; 01/01/1961 while
// open).  With blnNextDayContinues a move the day after leaving continues
// the stay.
bool IsNewGroupStay(std::int32_t lngCurrentGroup, std::int32_t lngNewGroup, vb::Date dtmLeft, vb::Date dtmNew,
                    bool blnNextDayContinues);

// The cattle stock types with STNoLocs 1 to 3, joined with "|"; true when
// there is at least one.
bool GetBovineTypesForDailyStats(QString& strTypes);

// True for a stock type of sheep ("S") or goats ("G").
bool IsSheepOrGoatType(const QString& strStockType);

// The crop season of a field at a date (day zero: the working date): the
// start (the latest season marker on or before the date, day zero when
// none) with the marker's UseNAID and quarters FL, FR, BL, and the end (the
// day before the next marker, day zero when none).  Always true.
struct CropSeason {
    vb::Date dtmStart;
    vb::Date dtmEnd;
    std::int32_t lngNAID = 0;
    std::int32_t lngQuarterFL = 0;
    std::int32_t lngQuarterFR = 0;
    std::int32_t lngQuarterBL = 0;
};
bool GetCropSeasonAtDate(std::int32_t lngFieldLSIDNo, vb::Date dtmDate, CropSeason& season);

// True when the second date is no later than 28 days after the first.
bool IsWithin28Days(vb::Date dtmFirst, vb::Date dtmSecond);

// The text of a node or attribute of an XML file: always empty.
QString GetXMLNodeText(const QString& strFile, const QString& strPath, const QString& strNode,
                       const QString& strAttribute);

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

// While one lives, the groups that have group feed records are read once for
// the open data set, and an animal none of whose groups has any is known to
// touch none without a query of its own.  The holder adds no group feed
// record and moves none to another group meanwhile (an import writing its
// animals and their first group moves holds one).
class GroupFeedBatch {
public:
    GroupFeedBatch();
    ~GroupFeedBatch();
    GroupFeedBatch(const GroupFeedBatch&) = delete;
    GroupFeedBatch& operator=(const GroupFeedBatch&) = delete;
};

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
