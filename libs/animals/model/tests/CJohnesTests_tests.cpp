// Johne's results: one a day, replaced by date unless asked to keep, and the
// caller's bookmark kept as given.
#include "libs/animals/model/CJohnesMain.h"

#include <gtest/gtest.h>

namespace {

// Results sit in a collection owned by the holder and are found by their day number as text, so a
// result of 40179.0 is looked up as "40179". A second result for a day takes the place of the
// stored one, and a bookmark set on the old one goes with it. Init and the bookmark are then
// checked on a single result that is in no collection.
TEST(CJohnesTests, SecondResultOfADayReplacesTheFirstAndItsBookmark)
{
    CJohnesMain holder;
    const auto tests = holder.JohnesTests();
    EXPECT_EQ(holder.JohnesTests(), tests);
    tests->Create(vb::Date(40179.0), 12.5f, 1, 20.0f);
    tests->Item("40179")->ResultsRSBookmark = vb::Variant(4);
    tests->Create(vb::Date(40200.0), 3.0f);
    const auto second = tests->Create(vb::Date(40179.0), 30.0f, 2, 20.0f);
    EXPECT_EQ(tests->count(), 2);
    EXPECT_EQ(tests->Item("40179"), second);
    // The replacement goes to the end, so the result of 40200 is now first.
    EXPECT_EQ(tests->Item(2), second);
    EXPECT_TRUE(second->ResultsRSBookmark.IsEmpty());
    EXPECT_EQ(second->Result, 2);

    // With the last argument false the filled result is returned but not stored.
    const auto unstored = tests->Create(vb::Date(40179.0), 1.0f, 0, 0, 0, false);
    EXPECT_EQ(unstored->Value, 1.0f);
    EXPECT_EQ(tests->Item("40179"), second);
}

TEST(CJohnesTests, InitAndTheBookmarkCopy)
{
    CJohnes j;
    j.LSIDNo = 3;
    j.Init(vb::Date(40179.0));
    EXPECT_EQ(j.Value, 0.0f);
    EXPECT_EQ(j.Result, 0);
    EXPECT_EQ(j.Threshold, 0.0f);
    EXPECT_EQ(j.JAID, 0);
    EXPECT_EQ(j.LSIDNo, 3);

    j.Init(vb::Date(40179.0), 25.0f, 2, 20.0f, 41);
    EXPECT_EQ(j.Value, 25.0f);
    EXPECT_EQ(j.Result, 2);
    EXPECT_EQ(j.Threshold, 20.0f);
    EXPECT_EQ(j.JAID, 41);

    vb::VariantArray bytes{vb::Variant(std::uint8_t(1)), vb::Variant(std::uint8_t(2))};
    j.ResultsRSBookmark = vb::Variant(bytes);
    // A change to the caller's array must not reach the bookmark, which still reads 1 and 2.
    bytes[0] = vb::Variant(std::uint8_t(9));
    const vb::VariantArray& kept = j.ResultsRSBookmark.ArrayRef();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].ToLong(), 1);
    EXPECT_EQ(kept[1].ToLong(), 2);
}

} // namespace
