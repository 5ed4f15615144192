// The day number the model's keys are built on, the collections' common
// contract (shown on the movements), and the making of model objects by name.
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/EntityCollection.h"
#include "platform/loader/Loader.h"

#include <gtest/gtest.h>

namespace {

TEST(EntityCollection, DayNumberRoundsHalfToEven)
{
    const struct {
        double serial;
        const char* expected;
    } cases[] = {
        {40179.0, "40179"},      // 1 January 2010
        {40179.25, "40179"},     // morning
        {40179.5417, "40180"},   // 13:00 is the next day
        {40179.5, "40180"},      // noon exactly: the even neighbour
        {40180.5, "40180"},
        {0.0, "0"},
        {-1.0, "-1"},            // before 30 December 1899
    };
    for (const auto& c : cases)
        EXPECT_EQ(ulvanimals::DayNumber(vb::Date(c.serial)), QString::fromLatin1(c.expected)) << c.serial;
}

TEST(EntityCollection, KeysIgnoreCaseAndPositionsCountFromOne)
{
    CMovements moves;
    EXPECT_EQ(moves.Item("40179P"), nullptr);
    EXPECT_FALSE(moves.Exists("40179P"));
    try {
        moves.Remove("40179P");
        FAIL() << "Remove of a missing key";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 5);
    }

    auto second = std::make_shared<CMovement>();
    auto first = std::make_shared<CMovement>();
    moves.Add(second, "2");
    moves.Add(first, "1", vb::Variant("2"));   // before the key "2"
    auto third = std::make_shared<CMovement>();
    moves.Add(third, "3", vb::Variant(), vb::Variant(2)); // after position 2
    ASSERT_EQ(moves.count(), 3);
    EXPECT_EQ(moves.Item(1), first);
    EXPECT_EQ(moves.Item(2), second);
    EXPECT_EQ(moves.Item(3), third);
    EXPECT_EQ(moves.Item(4), nullptr);
    EXPECT_EQ(moves.Item(0), nullptr);

    moves.Add(std::make_shared<CMovement>(), "40179P");
    EXPECT_TRUE(moves.Exists("40179p"));
    moves.Remove("40179p");
    EXPECT_FALSE(moves.Exists("40179P"));

    moves.Remove(1);                             // closes the gap
    EXPECT_EQ(moves.Item(1), second);
    EXPECT_EQ(moves.Item("3"), third);
    const auto items = moves.NewEnum();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], third);

    // a taken key given a place: the old item goes, the new one stands there
    auto moved = std::make_shared<CMovement>();
    moves.Add(moved, "3", vb::Variant(1));
    ASSERT_EQ(moves.count(), 2);
    EXPECT_EQ(moves.Item(1), moved);
    EXPECT_EQ(moves.Item(2), second);
    EXPECT_EQ(moves.Item("3"), moved);

    moves.Clear();
    EXPECT_EQ(moves.count(), 0);
    EXPECT_FALSE(moves.Exists("2"));
}

// The folded key the collections compare is the text's case folding, for
// plain ASCII keys (folded in place) and any other.
TEST(EntityCollection, KeysFoldAsTheirCaseFolding)
{
    for (const QString& key :
         {QString(), QStringLiteral(""), QStringLiteral("40179|0000000123"), QStringLiteral("40179|AAAAB|2"),
          QStringLiteral("abc"), QStringLiteral("aBc@[`{Z"), QStringLiteral("ID123456100099"),
          QStringLiteral("STRA\u00dfE"), QStringLiteral("\u00c4rger"), QStringLiteral("ab\u01c5"),
          QStringLiteral("A\u212a"), QStringLiteral("\U0001041c")}) {
        EXPECT_EQ(ulvanimals::FoldedKey(key), key.toCaseFolded()) << key.toStdString();
    }
    CMovements moves;
    auto upper = std::make_shared<CMovement>();
    moves.Add(upper, QStringLiteral("\u00c4RGER"));
    EXPECT_EQ(moves.Item(QStringLiteral("\u00e4rger")), upper);
    moves.Add(std::make_shared<CMovement>(), QStringLiteral("40179P"));
    EXPECT_EQ(moves.count(), 2);
    moves.Add(std::make_shared<CMovement>(), QStringLiteral("40179p"));   // the same key: replaced
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(moves.Item(2), moves.Item(QStringLiteral("40179P")));
}

TEST(EntityCollection, ModelClassesAreMadeByNameWithTheirBindingObject)
{
    for (const char* name : {"CMovement", "CMovements", "CMovementsMain", "CUsage", "CUsages",
                             "CUsagesMain", "CRecording", "CRecordings", "CRecordingsMain",
                             "CJohnes", "CJohnesTests", "CJohnesMain"}) {
        const vb::ObjectPtr made = loader::GetInstance(QStringLiteral("UlvAnimals"), QString::fromLatin1(name));
        ASSERT_NE(made, nullptr) << name;
        auto holder = std::dynamic_pointer_cast<loader::BindingHolder>(made);
        ASSERT_NE(holder, nullptr) << name;
        EXPECT_NE(holder->bindingObject(), nullptr) << name;
    }
}

} // namespace
