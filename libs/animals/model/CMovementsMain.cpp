/*
 * Ties the collection's single listener to this holder for as long as the holder lives.
 */
#include "libs/animals/model/CMovementsMain.h"

#include "platform/loader/Loader.h"

CMovementsMain::CMovementsMain()
    : m_movements(std::make_shared<CMovements>())
{
    // The lambda holds a bare this, so it must be taken off before the holder is gone.
    m_movements->SetMovementAddedListener(
        [this](vb::Date dtmMoveDate, const QString& sKey, const QString& sMoveType) {
            if (m_onAdded) m_onAdded(dtmMoveDate, sKey, sMoveType);
        });
}

CMovementsMain::~CMovementsMain()
{
    // The collection may outlive its holder in a caller's hands.
    m_movements->SetMovementAddedListener({});
}

XAVORA_REGISTER_CLASS(UlvAnimals, CMovementsMain, CMovementsMain)
