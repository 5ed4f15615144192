#pragma once
// One movement of one animal (birth, purchase, sale, death or another move on
// or off the holding), held in memory before the import writes it.
#include "libs/animals/Identify.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/Object.h"

#include <QString>
#include <cstdint>

class CMovement : public vb::Object, public ulvanimals::HasIdentify {
public:
    double MoveLiveWeight = 0;
    double MoveDeadWeight = 0;
    vb::Currency MoveValue;
    std::int32_t MoveSorDestNAID = 0;
    vb::Date MoveDate;
    QString MoveType;
    QString MoveSorDest;
    QString MoveSorDestType;
    QString MoveDesc;                // never set by Init
    std::int32_t MoveID = 0;         // record number once written, else 0
    std::int32_t MoveFirstHoldingNAID = 0;
    QString MoveFirstHolding;
    QString MoveFirstHoldingType;
    vb::Currency MoveVAT;
    QString MoveGrade;

    // Sets every property but MoveDesc from the arguments.
    void Init(vb::Date dtmMoveDate, const QString& strMoveType, const QString& strMoveSorDest,
              std::int32_t lngMoveSorDestNAID = 0, vb::Currency curMoveValue = {},
              std::int32_t lngMoveID = 0, double dLiveWeight = 0, double dDeadWeight = 0,
              const QString& sMoveSorDestType = QStringLiteral("B"), vb::Currency cMoveVAT = {},
              const QString& sMoveFirstHolding = {}, std::int32_t lMoveFirstHoldingNAID = 0,
              const QString& sMoveFirstHoldingType = QStringLiteral("B"),
              const QString& sMoveGrade = {});
};
