#pragma once
// The holder of an animal's movements: owns one CMovements for its whole life
// and passes each MovementAdded of it on to its own listener (the animal).
#include "libs/animals/model/CMovements.h"

class CMovementsMain : public vb::Object, public ulvanimals::HasIdentify {
public:
    CMovementsMain();
    ~CMovementsMain() override;
    CMovementsMain(const CMovementsMain&) = delete;
    CMovementsMain& operator=(const CMovementsMain&) = delete;

    std::shared_ptr<CMovements> Movements() const { return m_movements; }

    // MovementAdded: one listener; an empty handler stops it.
    void SetMovementAddedListener(CMovements::MovementAddedHandler handler)
    {
        m_onAdded = std::move(handler);
    }

private:
    std::shared_ptr<CMovements> m_movements;
    CMovements::MovementAddedHandler m_onAdded;
};
