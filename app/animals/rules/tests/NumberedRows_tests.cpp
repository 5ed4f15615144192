// Values kept by record number: the same answers as a map of the numbers,
// whether the numbers follow each other, leave gaps, come before the first
// or lie far from it.
#include "app/animals/rules/NumberedRows.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using animalrules::NumberedRows;

void ExpectSame(const NumberedRows<int>& rows, const std::map<std::int32_t, int>& expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(rows.empty(), expected.empty());
    std::map<std::int32_t, int> seen;
    rows.forEach([&seen](std::int32_t id, int v) { EXPECT_TRUE(seen.emplace(id, v).second) << id; });
    EXPECT_EQ(seen, expected);
    for (const auto& [id, v] : expected) {
        ASSERT_NE(rows.find(id), nullptr) << id;
        EXPECT_EQ(*rows.find(id), v) << id;
    }
}

TEST(NumberedRows, StepsOfEveryKindAnswerAsAMap)
{
    // Numbers around a run that starts at 1000: in order, in gaps, before
    // it, far past it, negative, at the ends of the range.
    const std::vector<std::int32_t> pool{1000, 1001, 1002, 1003, 1010, 1063, 1064, 1070, 1200, 999, 5,
                                         -3, 0, 1'000'000, 2147483647, -2147483647 - 1, 1065, 1066};
    std::mt19937 random(7);
    NumberedRows<int> rows;
    std::map<std::int32_t, int> expected;
    for (int step = 0; step < 4000; ++step) {
        const std::int32_t id = step < 4 ? 1000 + step : pool[random() % pool.size()];
        switch (random() % 4) {
        case 0:
        case 1: {
            bool added = false;
            rows.at(id, &added) = step;
            EXPECT_EQ(added, expected.count(id) == 0) << id;
            expected[id] = step;
            break;
        }
        case 2:
            rows.erase(id);
            expected.erase(id);
            break;
        default:
            EXPECT_EQ(rows.contains(id), expected.count(id) > 0) << id;
            break;
        }
        if (step % 97 == 0) ExpectSame(rows, expected);
    }
    ExpectSame(rows, expected);
}

TEST(NumberedRows, ANewValueStartsAsItsTypesDefaultAgain)
{
    NumberedRows<int> rows;
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(rows.find(1), nullptr);
    rows.at(10) = 5;
    rows.at(12) = 6;          // a gap of one
    EXPECT_EQ(rows.find(11), nullptr);
    rows.erase(10);
    rows.erase(10);           // twice: nothing more goes
    EXPECT_EQ(rows.size(), 1u);
    bool added = false;
    EXPECT_EQ(rows.at(10, &added), 0);
    EXPECT_TRUE(added);
    EXPECT_EQ(rows.at(12, &added), 6);
    EXPECT_FALSE(added);
}

} // namespace
