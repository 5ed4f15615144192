#pragma once
// Registration of movements with the government cattle-movement services:
// the two registration sets of a movement (first: the arrival side, second:
// the departure side), the results a service sends back and whether a
// record has already gone to a service.  Works on the open data set.
#include "libs/shared/state/SharedEnums.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Temp_Shared_Stuff {

// The values to store in a registration set: for each field a flag saying
// whether to set it and the value.
struct MoveRegValues {
    bool blnSetRow = false;
    std::int32_t lngRow = 0;
    bool blnSetTID = false;
    QString strTID;
    bool blnSetStatus = false;
    std::int32_t lngStatus = 0;
    // All three fields set.
    static MoveRegValues All(std::int32_t lngRow, const QString& strTID, std::int32_t lngStatus)
    {
        return {true, lngRow, true, strTID, true, lngStatus};
    }
};

// Stores registration fields on the movement lngMoveID (1 or more), or, when
// lngMoveID is 0 and not blnAll, on those listed in TEMP_MoveRegMoveIDs,
// within strCriteria when not blank.  Without values the state alone is set:
// MRS_READY with blnReady, else MRS_CONFIRMED_CLEARDOWN_OR_USER.  The first
// set changes only on a movement that needs an "on" report, the second only
// on one that needs an "off" report; blnFirstReg instead sets the first set
// of cattle's first movements with no departure and no claim event.  With a
// state limit other than MRS_NONE_SET only rows whose state is at most the
// limit change.  Database errors pass to the caller.
void UpdateMoveRegStatus(std::int32_t lngMoveID, bool blnAll, bool blnFirstReg, bool blnReady,
                         const std::optional<MoveRegValues>& regValues, const QString& strCriteria,
                         std::int32_t lngStateLimit, bool blnSkipSecondSet, bool blnSkipFirstSet);

// While a MoveRegStatusBatch lives, the registration fields that each new
// movement of an animal takes (UpdateMoveRegStatus of that one movement, no
// criteria, no state limit) wait, and are stored together, one statement for
// many movements, by Write or as soon as a status walk or a further movement
// of one of the waiting animals asks for them (SettleMoveRegStatusOf).  The
// values are checked when the movement is given, as they would be at once.
// Without a batch the fields are stored at once.
void UpdateNewMoveRegStatus(std::int32_t lngLSIDNo, std::int32_t lngMoveID, const std::optional<MoveRegValues>& regValues,
                            bool blnSkipSecondSet, bool blnSkipFirstSet);
// While a MoveRegStatusBatch lives, a new movement about to be inserted may
// take its registration fields at its insert: FoldNewMoveRegStatus works out
// by the rules of both sets, from what the caller is about to write (the
// animal's kind, the movement's letter and destination, and the destination
// of the movement its MovePrevID names, -1 when it names none), what each
// set would then hold once stored; false when it cannot tell (no batch,
// values not all given, an identifier that would be refused) and the
// fields wait as before.  Once the row is written, NoteFoldedMoveReg keeps
// what it assumed: a folded movement whose MovePrevID changes afterwards
// (FoldedMoveRegInputChanged), or any of them when businesses or sex codes
// were changed meanwhile, is chosen again by the rules, and set right,
// when the batch stores what waits.
struct FoldedMoveReg {
    bool first = false, second = false;   // the set takes the values
    std::int32_t lngRow = 0, lngStatus = 0;
    QString strTID, strTID2;   // as stored, when the set takes them
};
bool FoldNewMoveRegStatus(const QString& strLSIDType, const QString& strSubType, std::int32_t lngDestination,
                          std::int32_t lngPrevDestination, const std::optional<MoveRegValues>& regValues,
                          FoldedMoveReg& folded);
void NoteFoldedMoveReg(std::int32_t lngLSIDNo, std::int32_t lngMoveID, const FoldedMoveReg& folded);
void FoldedMoveRegInputChanged(std::int32_t lngMoveID);
// Every folded movement of the animal is checked again.
void FoldedMoveRegInputsOfAnimalChanged(std::int32_t lngLSIDNo);
// Stores what waits when the animal has movements waiting.
void SettleMoveRegStatusOf(std::int32_t lngLSIDNo);
// Whether a new movement's registration fields wait (a MoveRegStatusBatch
// lives): they are then stored after the waiting chains.
bool NewMoveRegStatusWaits();
// Stores everything waiting (the chains waiting in a ToolKit::ChainRebuildQueue
// first, as on every store of what waits).
void WriteWaitingMoveRegStatus();

class MoveRegStatusBatch {
public:
    MoveRegStatusBatch();
    // What is left waiting is dropped: a batch left by an error leaves the
    // caller's transaction to be undone.
    ~MoveRegStatusBatch();
    MoveRegStatusBatch(const MoveRegStatusBatch&) = delete;
    MoveRegStatusBatch& operator=(const MoveRegStatusBatch&) = delete;
    // Stores everything waiting.
    void Write();
};

// Whether the service has finished with the movement (or, with blnEvents,
// the event) or comma-separated list of them: False while a report is
// unfinished (code "U"); True with code "C" when it was confirmed, True with
// empty code and message when nothing was sent.  The identifiers must be
// numbers (error 5 otherwise).
bool CheckMovementReported(const QString& strIDs, QString& strCode, QString& strMessage, bool blnEvents,
                           bool blnBirthCheck);

// The state of the Northern Ireland notification of a birth ("B"), death
// ("D") or still-birth ("S") chosen by strCriteria (a condition written by
// the program): True when none is unfinished.
bool GetAPHISNotificationState(const QString& strKind, const QString& strCriteria, QString& strCode,
                               QString& strMessage);

} // namespace Temp_Shared_Stuff

namespace Animal_Functions {

// Records a service's result (state and transaction identifier) on the
// listed movements (or events with blnEvents) dated on or before the date
// limit when it is a date: a death's second set, a birth's first set, an
// event's UseAddInfo1 and UseBatchNo; other movements are left alone.  The
// list must hold numbers only (error 5 otherwise).
void SetRegResultForRecords(std::int32_t lngState, const QString& strTID, const QString& strIDs, bool blnEvents,
                            const QString& strDateLimit);

} // namespace Animal_Functions

namespace Vorlen {

// Creates the table TEMP_MoveRegMoveIDs (MRMID, indexes "MRMPrimary" and
// "MRMID"); the caller deletes an old one first.
void CreateMoveRegMoveIDsTable();

} // namespace Vorlen
