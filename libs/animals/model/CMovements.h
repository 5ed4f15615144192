#pragma once
// An animal's movements, in order, each under the day number of its date
// followed by its type ("40179P": a purchase on 1 January 2010).  A second
// movement of the same day and type replaces the first.  Its listener hears of
// every movement stored.
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/EntityCollection.h"

#include <functional>

class CMovements : public ulvanimals::EntityCollection<CMovement> {
public:
    // Move date, key and move type of a movement just stored.
    using MovementAddedHandler =
        std::function<void(vb::Date dtmMoveDate, const QString& sKey, const QString& sMoveType)>;

    // The key Create gives a movement of that date and type.
    static QString MovementKey(vb::Date dtmMoveDate, const QString& strMoveType);

    // Makes a movement (arguments as CMovement::Init), stores it under its
    // key in place of any movement there, tells the listener and returns it.
    std::shared_ptr<CMovement>
    Create(vb::Date dtmMoveDate, const QString& strMoveType, const QString& strMoveSorDest,
           std::int32_t lngMoveSorDestNAID = 0, vb::Currency curMoveValue = {},
           std::int32_t lngMoveID = 0, double dLiveWeight = 0, double dDeadWeight = 0,
           const QString& sMoveSorDestType = QStringLiteral("B"), vb::Currency cMoveVAT = {},
           const QString& sMoveFirstHolding = {}, std::int32_t lMoveFirstHoldingNAID = 0,
           const QString& sMoveFirstHoldingType = QStringLiteral("B"),
           const QString& sMoveGrade = {});
    // Stores newItem under key (replacing), then tells the listener.
    void Add(const std::shared_ptr<CMovement>& newItem, const QString& key,
             const vb::Variant& Before = {}, const vb::Variant& After = {});

    // MovementAdded: one listener (the holder); an empty handler stops it.
    void SetMovementAddedListener(MovementAddedHandler handler) { m_onAdded = std::move(handler); }

private:
    void raiseMovementAdded(vb::Date date, const QString& key, const QString& type);

    MovementAddedHandler m_onAdded;
};
