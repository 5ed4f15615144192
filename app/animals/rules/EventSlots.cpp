/*
 * Keeps a table of numbered slots in step with an animal's events, changing the caller's map in
 * place. RaiseSlotLevels moves the levels, SetSlotDates stamps or clears dtmSlot, and
 * SetSlotActiveFlags tests both against fixed ranges and the dates passed in. The first two leave
 * blnActive alone, so the flags must be worked out again after a level or date changes. No slot is
 * ever added: a number missing from the table is simply not handled.
 */
#include "app/animals/rules/EventSlots.h"

#include <optional>
#include <utility>

namespace Animal_Functions {

namespace {

// The event's order number: its position in "XBHSPD" (an empty letter is
// found at the first position), 0 for any other letter.
std::int32_t EventOrder(const QString& strLetter)
{
    // "S" gives 4 and "D" gives 6; "R" is not listed and gives 0, so RaiseSlotLevels needs a rule
    // of its own for it.
    return static_cast<std::int32_t>(QStringLiteral("XBHSPD").indexOf(strLetter)) + 1;
}

// The slot's letter in "BBHSTT  B  "; empty beyond slot 11.
QString SlotLetter(std::int32_t lngSlot)
{
    static const QString letters = QStringLiteral("BBHSTT  B  ");
    if (lngSlot < 1 || lngSlot > letters.size()) return {};
    return letters.mid(lngSlot - 1, 1);
}

// Level bounds of a slot, as one-character texts; no value for an unchecked bound.
struct Range {
    std::optional<QString> low, high;
};
std::optional<Range> SlotRange(std::int32_t lngSlot)
{
    switch (lngSlot) {
    case 1: return Range{QStringLiteral("0"), QStringLiteral("2")};
    case 2: return Range{QStringLiteral("0"), QStringLiteral("3")};
    case 3: return Range{QStringLiteral("3"), QStringLiteral("4")};
    case 4: return Range{QStringLiteral("4"), QStringLiteral("4")};
    case 5: return Range{QStringLiteral("4"), QStringLiteral("5")};
    case 6: return Range{QStringLiteral("4"), QStringLiteral("9")};
    case 8: return Range{std::nullopt, QStringLiteral("0")};
    case 9: return Range{QStringLiteral("0"), QStringLiteral("5")};
    default: return std::nullopt;
    }
}

bool IsSet(vb::Date d) { return d.serial != 0; }

bool LevelInRange(std::int32_t lngSlot, std::int32_t lngLevel)
{
    const std::optional<Range> r = SlotRange(lngSlot);
    if (!r) return true;
    // Comparing as text matches numeric order while levels have one digit; RaiseSlotLevels sets
    // none above 6.
    const QString level = QString::number(lngLevel);
    if (r->low && QString::compare(level, *r->low) < 0) return false;
    if (r->high && QString::compare(level, *r->high) > 0) return false;
    return true;
}

} // namespace

void RaiseSlotLevels(EventSlotTable& dicSlots, const QString& strEventLetter, const QString& strSubType)
{
    const bool negativePD = strEventLetter == QLatin1String("P") && strSubType == QLatin1String("-");
    const std::int32_t order = EventOrder(strEventLetter);
    for (auto& [slot, s] : dicSlots) {
        if (negativePD) {
            // Back at 3, slot 4 can be raised to 4 again by a later "S", the one level its range
            // accepts. A slot already at 6 keeps its level.
            if ((slot == 2 || slot == 3 || slot == 4 || slot == 5 || slot == 6 || slot == 9)
                && (s.lngLevel == 4 || s.lngLevel == 5))
                s.lngLevel = 3;
            continue;
        }
        // This step never lowers a level: an "H" (3) leaves a slot at 5 as it is.
        if (s.lngLevel < order) s.lngLevel = order;
        if (slot == 4 && strEventLetter == QLatin1String("R") && s.lngLevel < 4) s.lngLevel = 4;
    }
}

void SetSlotDates(EventSlotTable& dicSlots, const QString& strEventLetter, const vb::Variant& vntEventDate,
                  const vb::Variant&)
{
    const bool isDate = vb::IsDate(vntEventDate);
    const vb::Date a = isDate ? vb::CDate(vntEventDate) : vb::Date();
    for (auto& [slot, s] : dicSlots) {
        const QString letter = SlotLetter(slot);
        if (strEventLetter == letter) {
            // An event without a valid date clears the slot's date, except for "T", where the old
            // date stays.
            if (letter != QLatin1String("T") || isDate) s.dtmSlot = a;
        } else if (strEventLetter == QLatin1String("S")) {
            if (slot == 3) s.dtmSlot = a;
        } else if (strEventLetter == QLatin1String("R")) {
            if (slot == 4) s.dtmSlot = a;
        } else if (strEventLetter == QLatin1String("P")) {
            // A diagnosis dated on or before the slot's date leaves it standing; only a later one
            // clears it.
            if (slot == 4 && a > s.dtmSlot) s.dtmSlot = vb::Date();
        }
    }
}

void SetSlotActiveFlags(EventSlotTable& dicSlots, vb::Date dtmA, vb::Date dtmB, vb::Date dtmC, vb::Date dtmD,
                        vb::Date dtmE, bool blnF, std::int32_t lngG, std::int32_t lngH)
{
    for (auto& [slot, s] : dicSlots) {
        const vb::Date s1 = s.dtmFirst, s2 = s.dtmSecond, s3 = s.dtmSlot;
        bool active;
        if (slot == 7 || slot == 10 || slot == 11 || slot == 12 || slot == 13) {
            active = true;
        } else {
            // Slot 5 wants its first date on or after a slot date that is set. The others want the
            // slot date between first and second, where an unset second date leaves the end open.
            const bool datesAgree = slot == 5 ? (s1 >= s3 && IsSet(s3)) : (s3 >= s1 && (!IsSet(s2) || s2 >= s3));
            active = LevelInRange(slot, s.lngLevel) && datesAgree;
        }

        switch (slot) {
        case 2:
            active = active && !IsSet(dtmC);
            break;
        case 6:
            // A set dtmC overrules everything for slot 6. Without a first date dtmD alone decides,
            // even if the level or date test above failed.
            if (IsSet(dtmC))
                active = false;
            else if (!IsSet(s1) || (active && !IsSet(s2)))
                active = IsSet(dtmD);
            break;
        case 10:
            if (!blnF)
                active = false;
            else
                active = active && ((dtmE >= s1 && dtmE <= s2) || (!IsSet(s1) && !IsSet(s2)));
            break;
        case 12:
            active = lngG > 0;
            break;
        case 13:
            active = dtmB.serial > 0 && dtmA != dtmB && lngH > 0;
            break;
        default:
            break;
        }
        if (slot == 5 || slot == 9) active = active && dtmA != dtmB && IsSet(dtmB);
        s.blnActive = active;
    }
}

} // namespace Animal_Functions
