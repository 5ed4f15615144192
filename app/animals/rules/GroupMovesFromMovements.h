#pragma once
// Rebuild of an animal's movement chain and of its group moves: the fields of
// Movements and GroupMove that depend on the order of events, and the
// animal's current group.  Works on the open data set (xavora::g_dbDataSet).
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <vector>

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
// The animals listed (LSIDNo), each left as its own rebuild would leave it,
// walked a few hundred at a time in one pass and one transaction each.
void RebuildGroupMovesOfAnimals(const std::vector<std::int32_t>& animals);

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

// While a ChainRebuildQueue lives, the rebuild that follows an animal's new
// movement (RebuildNewMovementChain) waits, in a data set whose groups have
// no group feed records, and the animals waiting are rebuilt together (each
// as its own rebuild would leave it) by Write, or as soon as one of them is
// asked for (SettleChainOf), or before waiting registration fields are
// stored.  Without a queue, or with group feed records, the animal is
// rebuilt at once.
// blnTakenOn: the new movement takes the animal on to the records (type N),
// the one kind whose chain field (MoveIDType) the status walk reads.
// written: the movement's row as it was just inserted (the fields the
// rebuild reads and writes), by an insert of the movements that are all the
// animal has (allOfTheAnimals) or not; nullptr when it was written another
// way.  A queue keeps them: an animal whose every movement it holds, with
// no other write to Movements since, is checked on what it holds (and the
// animal's row, group moves and invoice lines read again) instead of being
// walked, and is left alone when its rebuild would write nothing.
struct WrittenMovement {
    std::int32_t moveID = 0;
    bool allOfTheAnimals = false;
    int earlier = 0;         // then: how many of hers the insert wrote before this one
    bool chainSet = false;   // the three chain fields were set (else their defaults)
    QString lsidType, type, subType;
    vb::Date date;
    std::int32_t destination = 0, invID = 0;
    std::int32_t prevID = 0;
    QString idType, lastType;
};
void RebuildNewMovementChain(std::int32_t lngLSIDNo, bool blnTakenOn = false,
                             const WrittenMovement* written = nullptr);
// Whether the data set has the fields a chain rebuild reads and writes (the
// rebuild does nothing without them).
bool ChainTablesThere();
void SettleChainOf(std::int32_t lngLSIDNo);
// Stores what waits when the animal has a taking-on movement waiting: what a
// status walk of the animal's movements needs of their chains (it reads the
// other movements' kinds from their invoices, not from their chain fields).
void SettleTakenOnChainOf(std::int32_t lngLSIDNo);
void WriteWaitingChains();

class ChainRebuildQueue {
public:
    ChainRebuildQueue();
    // What is left waiting is dropped: a queue left by an error leaves the
    // caller's transaction to be undone.
    ~ChainRebuildQueue();
    ChainRebuildQueue(const ChainRebuildQueue&) = delete;
    ChainRebuildQueue& operator=(const ChainRebuildQueue&) = delete;
    void Write();
};

} // namespace ToolKit
