// Numbers read from outside files converted only where they fit: the edges
// of a whole number and of a single, and what is not a finite number.
#include "app/imports/driver/OutsideNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace OutsideNumbers_tests {

namespace {

TEST(OutsideNumbers, WholeNumbersWithinTheirRangeOnly)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        std::optional<std::int32_t> whole;
    } const cases[] = {
        {2.9, 2}, {-2.9, -2}, {2147483647.0, 2147483647}, {2147483647.9, 2147483647}, {2147483648.0, std::nullopt},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()}, {-2147483649.0, std::nullopt}, {1e10, std::nullopt},
        {inf, std::nullopt}, {-inf, std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(importnumber::Whole<std::int32_t>(c.v), c.whole) << c.v;
    // A range of the caller's: the weeks whose days (seven to the week) are a whole number.
    EXPECT_EQ(importnumber::Whole<std::int32_t>(306783378.0, 0, 306783378), 306783378);
    EXPECT_EQ(importnumber::Whole<std::int32_t>(306783379.0, 0, 306783378), std::nullopt);
    EXPECT_EQ(importnumber::Whole<std::int32_t>(-1.0, 0, 306783378), std::nullopt);
    // The widest types: 2^63 itself is past them.
    EXPECT_EQ(importnumber::Whole<std::int64_t>(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(importnumber::Whole<std::uint8_t>(255.5), 255);
    EXPECT_EQ(importnumber::Whole<std::uint8_t>(-0.5), 0);
    EXPECT_EQ(importnumber::Whole<std::uint8_t>(-1.0), std::nullopt);
}

TEST(OutsideNumbers, SinglesWithinTheirRangeOnly)
{
    const double max = std::numeric_limits<float>::max();
    EXPECT_EQ(importnumber::Single(65.5), 65.5f);
    EXPECT_EQ(importnumber::Single(max), std::numeric_limits<float>::max());
    EXPECT_EQ(importnumber::Single(-max), -std::numeric_limits<float>::max());
    EXPECT_EQ(importnumber::Single(1e300), std::nullopt);
    EXPECT_EQ(importnumber::Single(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(importnumber::Single(std::nan("")), std::nullopt);
    try {
        importnumber::SingleOrOverflow(1e300, QStringLiteral("Reader"));
        ADD_FAILURE() << "converted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 6);
        EXPECT_EQ(e.Description(), QStringLiteral("Overflow"));
    }
}

} // namespace

} // namespace OutsideNumbers_tests
