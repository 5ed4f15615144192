#pragma once
// Rebuild of an animal's movement chain and of its group moves: the fields of
// Movements and GroupMove that depend on the order of events, and the
// animal's current group.  Works on the open data set (xavora::g_dbDataSet).
#include <cstdint>

namespace ToolKit {

// Walks the movements and group moves of the animal (LSIDNo; 0 or less: every
// individually recorded animal) together in date order and rewrites on each
// movement MovePrevID, MoveIDType, MoveLSIDType and MoveLastType (type Y
// records also MoveSubType and MoveDocNo), on each group move GPMPrimary,
// GPMSysDel and GPMLDate, and Livestock.LSGroup.  Group feed records of
// animals whose group stays changed are recounted.  No error handling: a type
// N movement of an unknown subtype raises 2134223 ("Update Movements"), rows
// already saved stay saved.  Without the table GroupMove only the movements
// are rebuilt.
void RebuildGroupMovesFromMovements(std::int32_t lngLSIDNo);

// While one lives, the rebuilds read the stock types of the nominal codes
// once (for the open data set) instead of once a rebuild.  A caller that
// rebuilds one animal after another and changes no nominal code meanwhile
// (an import) holds one around the calls; the rows written are the same.
class ChainRebuildBatch {
public:
    ChainRebuildBatch();
    ~ChainRebuildBatch();
    ChainRebuildBatch(const ChainRebuildBatch&) = delete;
    ChainRebuildBatch& operator=(const ChainRebuildBatch&) = delete;
};

} // namespace ToolKit
