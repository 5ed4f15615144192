// The event slot table: levels raised by events, dates set from them and the
// active flags worked out from both.
#include "app/animals/rules/EventSlots.h"

#include <gtest/gtest.h>

namespace EventSlots_tests {

namespace {

using namespace Animal_Functions;

vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

EventSlotTable SlotsAtLevel(std::int32_t level)
{
    EventSlotTable t;
    for (std::int32_t s = 1; s <= 13; ++s) t[s].lngLevel = level;
    return t;
}

TEST(EventSlots, LevelsRiseToTheEventsOrderAndANegativeDiagnosisLowersThem)
{
    // An event "D" raises every level below 6 to 6.
    EventSlotTable t = SlotsAtLevel(2);
    RaiseSlotLevels(t, QStringLiteral("D"), QString());
    for (const auto& [slot, s] : t) EXPECT_EQ(s.lngLevel, 6) << slot;

    // A level above the event's order is kept; an unknown letter raises nothing.
    t = SlotsAtLevel(4);
    RaiseSlotLevels(t, QStringLiteral("H"), QString());
    EXPECT_EQ(t[1].lngLevel, 4);
    RaiseSlotLevels(t, QStringLiteral("Q"), QString());
    EXPECT_EQ(t[1].lngLevel, 4);
    // An empty letter counts as the first order number.
    t = SlotsAtLevel(0);
    RaiseSlotLevels(t, QString(), QString());
    EXPECT_EQ(t[1].lngLevel, 1);

    // "R" raises slot 4 alone to 4.
    t = SlotsAtLevel(1);
    RaiseSlotLevels(t, QStringLiteral("R"), QString());
    EXPECT_EQ(t[4].lngLevel, 4);
    EXPECT_EQ(t[3].lngLevel, 1);

    // After a negative diagnosis slot 4 at level 5 drops to 3; slot 1 keeps its level.
    t = SlotsAtLevel(5);
    RaiseSlotLevels(t, QStringLiteral("P"), QStringLiteral("-"));
    EXPECT_EQ(t[4].lngLevel, 3);
    EXPECT_EQ(t[9].lngLevel, 3);
    EXPECT_EQ(t[1].lngLevel, 5);
    EXPECT_EQ(t[7].lngLevel, 5);
    // A positive one is an ordinary "P" event.
    t = SlotsAtLevel(1);
    RaiseSlotLevels(t, QStringLiteral("P"), QStringLiteral("+"));
    EXPECT_EQ(t[4].lngLevel, 5);
}

TEST(EventSlots, DatesFollowTheSlotLetters)
{
    EventSlotTable t = SlotsAtLevel(0);
    const vb::Date d1 = Day(2024, 3, 1), d2 = Day(2024, 4, 1);
    SetSlotDates(t, QStringLiteral("B"), vb::Variant(d1));
    EXPECT_EQ(t[1].dtmSlot, d1);
    EXPECT_EQ(t[2].dtmSlot, d1);
    EXPECT_EQ(t[9].dtmSlot, d1);
    EXPECT_EQ(t[3].dtmSlot, vb::Date());

    // "S" dates slot 3 besides its own slot 4; "R" dates slot 4.
    SetSlotDates(t, QStringLiteral("S"), vb::Variant(d1));
    EXPECT_EQ(t[3].dtmSlot, d1);
    EXPECT_EQ(t[4].dtmSlot, d1);
    SetSlotDates(t, QStringLiteral("R"), vb::Variant(d2));
    EXPECT_EQ(t[4].dtmSlot, d2);
    // "P" clears slot 4 only when later than its date.
    SetSlotDates(t, QStringLiteral("P"), vb::Variant(d1));
    EXPECT_EQ(t[4].dtmSlot, d2);
    SetSlotDates(t, QStringLiteral("P"), vb::Variant(Day(2024, 5, 1)));
    EXPECT_EQ(t[4].dtmSlot, vb::Date());

    // "T" takes only a date.
    SetSlotDates(t, QStringLiteral("T"), vb::Variant(QStringLiteral("none")));
    EXPECT_EQ(t[5].dtmSlot, vb::Date());
    SetSlotDates(t, QStringLiteral("T"), vb::Variant(d2));
    EXPECT_EQ(t[5].dtmSlot, d2);
    EXPECT_EQ(t[6].dtmSlot, d2);
}

TEST(EventSlots, ActiveFlagsFromLevelsDatesAndArguments)
{
    const vb::Date a = Day(2024, 1, 10), b = Day(2024, 2, 10), c = Day(2024, 3, 10);
    const vb::Date none;

    // Slot 4 at level 6 is outside its range; at level 4 with agreeing dates it is active.
    EventSlotTable t;
    t[4] = {6, Day(2024, 1, 1), none, Day(2024, 1, 5), false};
    SetSlotActiveFlags(t, a, b, none, none, none, false, 0, 0);
    EXPECT_FALSE(t[4].blnActive);
    t[4].lngLevel = 4;
    SetSlotActiveFlags(t, a, b, none, none, none, false, 0, 0);
    EXPECT_TRUE(t[4].blnActive);
    // The slot date before the first date disagrees.
    t[4].dtmSlot = Day(2023, 12, 1);
    SetSlotActiveFlags(t, a, b, none, none, none, false, 0, 0);
    EXPECT_FALSE(t[4].blnActive);

    // Slot 5 wants its first date on or after a set slot date, and A and B differing with B set.
    t.clear();
    t[5] = {4, Day(2024, 1, 6), none, Day(2024, 1, 5), false};
    SetSlotActiveFlags(t, a, b, none, none, none, false, 0, 0);
    EXPECT_TRUE(t[5].blnActive);
    SetSlotActiveFlags(t, a, a, none, none, none, false, 0, 0);
    EXPECT_FALSE(t[5].blnActive);
    SetSlotActiveFlags(t, a, none, none, none, none, false, 0, 0);
    EXPECT_FALSE(t[5].blnActive);

    // With C set, slot 6 is inactive whatever its dates; without, D decides an undated slot.
    t.clear();
    t[6] = {5, none, none, none, false};
    SetSlotActiveFlags(t, a, b, c, c, none, false, 0, 0);
    EXPECT_FALSE(t[6].blnActive);
    SetSlotActiveFlags(t, a, b, none, c, none, false, 0, 0);
    EXPECT_TRUE(t[6].blnActive);
    SetSlotActiveFlags(t, a, b, none, none, none, false, 0, 0);
    EXPECT_FALSE(t[6].blnActive);
    // Slot 2 is active only without C.
    t.clear();
    t[2] = {1, none, none, none, false};
    SetSlotActiveFlags(t, a, b, none, none, none, false, 0, 0);
    EXPECT_TRUE(t[2].blnActive);
    SetSlotActiveFlags(t, a, b, c, none, none, false, 0, 0);
    EXPECT_FALSE(t[2].blnActive);

    // Slot 10 needs F and E within its dates (or no dates at all).
    t.clear();
    t[10] = {9, Day(2024, 1, 1), Day(2024, 1, 31), none, false};
    SetSlotActiveFlags(t, a, b, none, none, Day(2024, 1, 15), false, 0, 0);
    EXPECT_FALSE(t[10].blnActive);
    SetSlotActiveFlags(t, a, b, none, none, Day(2024, 1, 15), true, 0, 0);
    EXPECT_TRUE(t[10].blnActive);
    SetSlotActiveFlags(t, a, b, none, none, Day(2024, 2, 15), true, 0, 0);
    EXPECT_FALSE(t[10].blnActive);

    // Slot 12 is active exactly when G is above 0; slot 13 needs B set, A <> B and H above 0.
    t.clear();
    t[12] = {9, Day(2025, 1, 1), none, none, false};
    t[13] = {9, none, none, none, false};
    SetSlotActiveFlags(t, a, b, none, none, none, false, 1, 1);
    EXPECT_TRUE(t[12].blnActive);
    EXPECT_TRUE(t[13].blnActive);
    SetSlotActiveFlags(t, a, a, none, none, none, false, 0, 1);
    EXPECT_FALSE(t[12].blnActive);
    EXPECT_FALSE(t[13].blnActive);
}

} // namespace

} // namespace EventSlots_tests
