/*
 * Builds a movement's key from its day number and type, files the movement under it and tells the
 * one listener afterwards. Create makes both the movement and the key itself, while Add takes the
 * caller's key as it stands, without checking it against the movement's date and type. Both call
 * Store before raiseMovementAdded, so the listener runs after the store has returned.
 */
#include "libs/animals/model/CMovements.h"

#include <algorithm>

#include "platform/loader/Loader.h"

QString CMovements::MovementKey(vb::Date dtmMoveDate, const QString& strMoveType)
{
    // The day number and the type written into one text.
    const long long day = ulvanimals::DayValue(dtmMoveDate);
    char16_t text[24];
    int at = 24;
    // Negated as unsigned, so that even the lowest long long has a magnitude; -day would overflow
    // there.
    unsigned long long n = day < 0 ? 0ULL - static_cast<unsigned long long>(day) : static_cast<unsigned long long>(day);
    // The digits fill the buffer from its end, lowest first; the loop runs at least once, so day 0
    // gives "0".
    do {
        text[--at] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (day < 0) text[--at] = u'-';
    const int digits = 24 - at;
    // A type of a few letters (every movement's) goes behind the digits.
    if (strMoveType.size() <= 24) {
        // At most 24 characters of day and 24 of type, so 48 hold both.
        char16_t key[48];
        std::copy(text + at, text + 24, key);
        std::copy(strMoveType.utf16(), strMoveType.utf16() + strMoveType.size(), key + digits);
        return QString(reinterpret_cast<const QChar*>(key), digits + strMoveType.size());
    }
    return QString(reinterpret_cast<const QChar*>(text + at), digits) + strMoveType;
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
    // A null item is still announced, with a default date and an empty type.
    raiseMovementAdded(newItem ? newItem->MoveDate : vb::Date(), key,
                       newItem ? newItem->MoveType : QString());
}

void CMovements::raiseMovementAdded(vb::Date date, const QString& key, const QString& type)
{
    if (m_onAdded) m_onAdded(date, key, type);
}

XAVORA_REGISTER_CLASS(UlvAnimals, CMovements, CMovements)
