// A cow's feed over a lactation window: the days of each feeding inside the
// window, A and B feed, value and rounding.
#include "libs/animals/milk/tests/MilkHerd.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Runs GetCowLactationFeedDetails for cow 1 against Usage rows priced through Deadstock, and
// checks kilograms, value and the A and B shares. One test loops over a table of feedings in a
// March 2022 window; the other has a feeding whose item gets no Deadstock row and expects a
// vb::Error.
class CAniHandlingMilkFeed : public milk_test::MilkHerd {};

TEST_F(CAniHandlingMilkFeed, FeedingsInsideTheWindow)
{
    // At a cost of 2.0 each expected value is twice the unrounded kilograms: 2.5 kg gives 5,
    // although kg itself rounds to 2.
    run("INSERT INTO Deadstock VALUES ('ZG', 1, '', 2.0)");
    const vb::Date start = day(2022, 3, 1), end = day(2022, 3, 31);
    struct Case {
        const char* what;
        vb::Date from;
        int days;
        double qty;
        int feedType;   // -1: none
        std::int32_t kg, value;
        float a, b;
    };
    // Ten days from 19 February still count one day (5 kg); starting a day earlier counts none.
    // From 29 March only three days fall inside, 3 * 4 = 12 kg. Types 0 and 1 go to A, 2 and Null
    // to B. Halves round to even: 2.5 to 2, 3.5 to 4.
    const Case cases[] = {
        {"no feed", {}, 0, 0, 0, 0, 0, 0, 0},
        {"ended the day before the window", start - 10.0, 10, 5, 1, 5, 10, 5, 0},
        {"ended two days before", start - 11.0, 10, 5, 1, 0, 0, 0, 0},
        {"no days", start + 5.0, 0, 5, 1, 0, 0, 0, 0},
        {"past the window's end", end - 2.0, 10, 4, 2, 12, 24, 0, 12},
        {"after the window", end + 1.0, 10, 4, 0, 0, 0, 0, 0},
        {"no feed type", start + 1.0, 2, 3, -1, 6, 12, 0, 6},
        {"2.5 kg in all", start + 1.0, 1, 2.5, 0, 2, 5, 2.5f, 0},
        {"3.5 kg in all", start + 1.0, 1, 3.5, 0, 4, 7, 3.5f, 0},
    };
    for (const Case& c : cases) {
        // The cases share one database, so the previous feeding must go first.
        run("DELETE FROM Usage");
        // A default date has serial 0 and marks the case without a feeding.
        if (c.from.serial != 0.0)
            run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, "
                               "UseQtyPerDay, UseNAID) VALUES ('ZG', 1, 'B1', 1, %1, %2, %3, %4)")
                    .arg(ulvshared::SqlDate(c.from)).arg(c.days).arg(c.qty)
                    .arg(c.feedType < 0 ? QStringLiteral("Null") : QString::number(c.feedType)));
        // Rows of other cows and other stock types are not hers.
        run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, UseQtyPerDay, UseNAID) "
            "VALUES ('ZG', 1, 'B1', 2, #03/10/2022#, 5, 9, 1)");
        // Counting this row would add 5 * 9 = 45 kg.
        run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, UseQtyPerDay, UseNAID) "
            "VALUES ('ZM', 1, 'B1', 1, #03/10/2022#, 5, 9, 1)");
        // Starting at -1 shows that an expected 0 was really written.
        std::int32_t kg = -1, value = -1;
        float a = -1, b = -1;
        CAniHandling h;
        h.GetCowLactationFeedDetails(1, start, end, kg, value, a, b);
        EXPECT_EQ(kg, c.kg) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_FLOAT_EQ(a, c.a) << c.what;
        EXPECT_FLOAT_EQ(b, c.b) << c.what;
    }
}

TEST_F(CAniHandlingMilkFeed, AFeedWithoutACostStopsTheSum)
{
    run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate, UseDays, UseQtyPerDay, UseNAID) "
        "VALUES ('ZG', 99, 'B1', 1, #03/10/2022#, 5, 9, 1)");
    std::int32_t kg = -1, value = -1;
    float a = -1, b = -1;
    CAniHandling h;
    EXPECT_THROW(h.GetCowLactationFeedDetails(1, day(2022, 3, 1), day(2022, 3, 31), kg, value, a, b), vb::Error);
    // The error comes before kg is assigned, so the caller's -1 survives.
    EXPECT_EQ(kg, -1);
}

} // namespace
