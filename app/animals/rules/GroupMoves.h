#pragma once
// An animal's stays in management groups (GroupMove rows): reading, adding,
// amending and deleting a group move with the rules that keep the stays in
// order.  Works on the open data set (xavora::g_dbDataSet); database errors
// pass to the caller.
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>

namespace Temp_Shared_Stuff {

// The group-move array, element 0 unused: 1 GPMLSID, 2 GPMDate, 3 GPMLDate,
// 4 GPMPrimary, 5 GPMSysDel, 6 GPMGroup, 7 GPMOperator, 8 GPMDesc.
constexpr int kGroupMoveElements = 8;
// The leave date of a stay still open.
vb::Date OpenGroupStayDate();
// A new move's array: open, not primary, not set aside.
vb::VariantArray NewGroupMoveArray(std::int32_t lngLSID, vb::Date dteDate, std::int32_t lngGroup,
                                   std::int32_t lngOperator, const QString& strDesc = QString());

// Opens the row read-only into rs and fills vntArray from it (True); with no
// such row the array holds 0, two empty dates, False, False, 0, 0, "" (False).
bool LoadGroupMove(std::int32_t lngGPMID, jet::RecordsetPtr& rs, vb::VariantArray& vntArray);

// Editable, fully populated: the GroupMove rows dated on or before dteDate of
// the animals in strLSIDList (comma-separated; empty: all), leaving out
// lngExcludeGPMID when above 0, ordered by GPMLSID, GPMDate, GPMID.  A list
// that is not numbers separated by commas raises 5.
jet::RecordsetPtr OpenGroupMovesRS(const QString& strLSIDList, vb::Date dteDate, std::int32_t lngExcludeGPMID = 0);

// The group (and leave date) of the animal's stay in force before dteDate in
// an ordered recordset from OpenGroupMovesRS; moves dated on dteDate are
// deleted when blnDeleteSameDate, and blnDeleted then comes back True.
void GetGroupAtDate(const jet::RecordsetPtr& rs, std::int32_t lngLSID, vb::Date dteDate, std::int32_t& lngGroup,
                    vb::Date& dteLeave, bool& blnDeleted, bool blnDeleteSameDate);

// When the animal's next move after dteDate (not set aside) is not primary,
// to lngGroup and starts the day after dteLeave, deletes it and gives its
// leave date in dteNewLeave (True); otherwise dteNewLeave is 0 (False).
bool MergeNextGroupMove(std::int32_t lngLSID, vb::Date dteDate, std::int32_t lngGroup, vb::Date dteLeave,
                        vb::Date& dteNewLeave);

// Adds a group move from the array; rs may be null.  False with strMessage
// "Already In Group <group> at this date - no record added." when the animal
// already stays in that group; True only when a row was added.
bool AddGroupMove(const vb::VariantArray& vntArray, jet::RecordsetPtr rs, bool blnRebuild, QString& strMessage);
// AddGroupMove (no recordset, no rebuild) for an animal whose record was just
// made under a new number: while a GroupMoveBatch lives, the animal's moves
// are not searched when no move on file was of that number or a higher one
// when the batch first asked (read once a batch).
bool AddNewAnimalsGroupMove(const vb::VariantArray& vntArray, QString& strMessage);

// While one lives, AddGroupMove adds its rows through one recordset kept open
// for the open data set instead of opening one for each row.  A caller adding
// moves for many animals in a row (an import) holds one around the calls;
// the rows written are the same.
class GroupMoveBatch {
public:
    GroupMoveBatch();
    ~GroupMoveBatch();
    GroupMoveBatch(const GroupMoveBatch&) = delete;
    GroupMoveBatch& operator=(const GroupMoveBatch&) = delete;
};

// Rewrites (or removes, when it continues the stay in force) the move.
void AmendGroupMove(std::int32_t lngGPMID, const vb::VariantArray& vntArray, bool blnRebuild, bool blnSetAside);

// Deletes the move (none on file: nothing changes).
void DeleteGroupMove(std::int32_t lngGPMID, bool blnRebuild);

} // namespace Temp_Shared_Stuff
