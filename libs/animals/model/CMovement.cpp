/*
 * Fills a movement record in one call, storing the arguments as given. Nothing checks that the
 * type, date, weights and money agree, so the caller must.
 */
#include "libs/animals/model/CMovement.h"

#include "platform/loader/Loader.h"

void CMovement::Init(vb::Date dtmMoveDate, const QString& strMoveType, const QString& strMoveSorDest,
                     std::int32_t lngMoveSorDestNAID, vb::Currency curMoveValue, std::int32_t lngMoveID,
                     double dLiveWeight, double dDeadWeight, const QString& sMoveSorDestType,
                     vb::Currency cMoveVAT, const QString& sMoveFirstHolding,
                     std::int32_t lMoveFirstHoldingNAID, const QString& sMoveFirstHoldingType,
                     const QString& sMoveGrade)
{
    // Value and VAT share one type, as do the two weights, so arguments passed in the wrong order
    // would still compile; check the order at each call when changing the list.
    MoveDate = dtmMoveDate;
    MoveType = strMoveType;
    MoveSorDest = strMoveSorDest;
    MoveSorDestNAID = lngMoveSorDestNAID;
    MoveValue = curMoveValue;
    MoveID = lngMoveID;
    MoveLiveWeight = dLiveWeight;
    MoveDeadWeight = dDeadWeight;
    MoveSorDestType = sMoveSorDestType;
    MoveVAT = cMoveVAT;
    MoveFirstHolding = sMoveFirstHolding;
    MoveFirstHoldingNAID = lMoveFirstHoldingNAID;
    MoveFirstHoldingType = sMoveFirstHoldingType;
    MoveGrade = sMoveGrade;
}

XAVORA_REGISTER_CLASS(UlvAnimals, CMovement, CMovement)
