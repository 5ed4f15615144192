#include "libs/animals/model/CMovements.h"

#include "platform/loader/Loader.h"

QString CMovements::MovementKey(vb::Date dtmMoveDate, const QString& strMoveType)
{
    return ulvanimals::DayNumber(dtmMoveDate) + strMoveType;
}

std::shared_ptr<CMovement>
CMovements::Create(vb::Date dtmMoveDate, const QString& strMoveType, const QString& strMoveSorDest,
                   std::int32_t lngMoveSorDestNAID, vb::Currency curMoveValue, std::int32_t lngMoveID,
                   double dLiveWeight, double dDeadWeight, const QString& sMoveSorDestType,
                   vb::Currency cMoveVAT, const QString& sMoveFirstHolding,
                   std::int32_t lMoveFirstHoldingNAID, const QString& sMoveFirstHoldingType,
                   const QString& sMoveGrade)
{
    auto movement = std::make_shared<CMovement>();
    movement->Init(dtmMoveDate, strMoveType, strMoveSorDest, lngMoveSorDestNAID, curMoveValue,
                   lngMoveID, dLiveWeight, dDeadWeight, sMoveSorDestType, cMoveVAT,
                   sMoveFirstHolding, lMoveFirstHoldingNAID, sMoveFirstHoldingType, sMoveGrade);
    const QString key = MovementKey(dtmMoveDate, strMoveType);
    Store(movement, key);
    raiseMovementAdded(dtmMoveDate, key, strMoveType);
    return movement;
}

void CMovements::Add(const std::shared_ptr<CMovement>& newItem, const QString& key,
                     const vb::Variant& Before, const vb::Variant& After)
{
    Store(newItem, key, Before, After);
    raiseMovementAdded(newItem ? newItem->MoveDate : vb::Date(), key,
                       newItem ? newItem->MoveType : QString());
}

void CMovements::raiseMovementAdded(vb::Date date, const QString& key, const QString& type)
{
    if (m_onAdded) m_onAdded(date, key, type);
}

XAVORA_REGISTER_CLASS(UlvAnimals, CMovements, CMovements)
