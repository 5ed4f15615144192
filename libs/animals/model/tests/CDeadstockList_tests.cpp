// The import's stock-item list: finding by key, description and number,
// Create keeping the first item of an identifier, and the load of the data
// set's items for a livestock type.
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/tests/StockItemsFixture.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace CDeadstockList_tests {

namespace {

using CDeadstockListTest = animaltest::StockItemsFixture;

QString S(const char* s) { return QString::fromLatin1(s); }

QStringList keysOf(const CDeadstockList& list)
{
    QStringList keys;
    for (const auto& [key, item] : list) keys << key;
    return keys;
}

TEST_F(CDeadstockListTest, CreateKeepsTheFirstItemOfAnIdentifier)
{
    CDeadstockMain main;
    auto list = main.DeadstockList();
    EXPECT_EQ(main.DeadstockList(), list);

    auto first = list->Create(S("Penicillin"), S("PEN"), 0, S("ZM"));
    auto again = list->Create(S("Other"), S("pen"), 0, S("ZZ"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->DSDesc(), S("Penicillin"));
    EXPECT_EQ(list->count(), 1);
    // The identifier that is a held item's upper-case description finds it.
    EXPECT_EQ(list->Create(S("x"), S("PENICILLIN")), first);
    EXPECT_EQ(list->Item(S("penicillin")), first);
    EXPECT_EQ(list->count(), 1);

    // A second item of the same description is kept; the lookup keeps the first.
    auto second = list->Create(S("Wormer"), S("W1"), 12);
    auto dup = list->Create(S("WORMER"), S("W2"), 13);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->Item(S("Wormer")), second);
    EXPECT_EQ(list->Item(S("W2")), dup);
    list->Remove(S("W2"));                              // leaves the first item's entry
    EXPECT_EQ(list->Item(S("wormer")), second);

    EXPECT_EQ(list->Item(1), first);                    // by position
    EXPECT_EQ(list->Item(3), nullptr);
    EXPECT_NE(list->Deadstock(), nullptr);
    EXPECT_EQ(list->count(), 2);
    list->Remove(S("Wormer"));                          // by description: the item and its entry
    EXPECT_FALSE(list->Exists(S("W1")));
    EXPECT_FALSE(list->Exists(S("WORMER")));
    EXPECT_EQ(list->count(), 1);
}

TEST_F(CDeadstockListTest, FindingByNumberOnlyWhenAskedAndOnlyForPlainNumbers)
{
    CDeadstockList list;
    auto byNumber = list.Create(S("Calving"), S("C"), 1);
    auto fixed1 = list.Create(S("Fixed one"), S("1"), 5);
    list.Create(S("Service"), S("S"), 2147483647);

    struct Case { const char* index; bool allow; std::shared_ptr<CDeadstock> expected; };
    const Case cases[] = {
        {"1", true, fixed1},           // the key wins over the number
        {"5", true, fixed1},
        {"5", false, nullptr},
        {"2147483647", true, list.Item(S("S"))},
        {"2147483648", true, nullptr},  // beyond the 32-bit range
        {"5.0", true, nullptr},
        {"5A", true, nullptr},
        {"-5", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases) {
        list.SetAllowMatchOnDSID(c.allow);
        EXPECT_EQ(list.Item(S(c.index)), c.expected) << c.index;
        EXPECT_EQ(list.Exists(S(c.index)), c.expected != nullptr) << c.index;
    }

    // Removing by number drops the number; removing by key leaves it without an item.
    list.SetAllowMatchOnDSID(true);
    list.Remove(S("5"));
    EXPECT_FALSE(list.Exists(S("5")));
    EXPECT_FALSE(list.Exists(S("FIXED ONE")));
    EXPECT_EQ(list.Item(S("1")), byNumber);
    list.Remove(S("C"));
    EXPECT_FALSE(list.Exists(S("1")));
    list.Remove(S("nothing"));                          // no failure
    EXPECT_EQ(list.count(), 1);
    list.Add(std::make_shared<CDeadstock>(), S("C"));   // the key is held again, so its number finds it
    EXPECT_TRUE(list.Exists(S("1")));

    // Add under a key that only a lookup finds fails and stores nothing.
    list.Add(std::make_shared<CDeadstock>(), S("X"));
    EXPECT_EQ(xavtest::ErrorOf([&] { list.Add(std::make_shared<CDeadstock>(), S("2147483647")); }), 5);
    EXPECT_EQ(list.count(), 3);
    auto replacement = std::make_shared<CDeadstock>();
    list.Add(replacement, S("x"), S("S"));              // replaces, placed before S
    EXPECT_EQ(keysOf(list), (QStringList{S("x"), S("S"), S("C")}));
    list.Clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.Exists(S("2147483647")));
}

// Keys compare without regard to case beyond plain letters too, and a key
// with a character outside the basic plane is still found; an item put in
// before others is found under its key, and so are the ones it moved along.
TEST_F(CDeadstockListTest, KeysAreFoundWithoutRegardToCaseWhereverTheyStand)
{
    CDeadstockList list;
    auto accented = list.Create(S("Accented"), QStringLiteral("\u00C9PI"), 3);
    auto wide = list.Create(S("Wide"), QStringLiteral("Tube\U0001F600"), 4);
    EXPECT_EQ(list.Item(QStringLiteral("\u00E9pi")), accented);
    EXPECT_EQ(list.Item(QStringLiteral("TUBE\U0001F600")), wide);
    EXPECT_FALSE(list.Exists(QStringLiteral("EPI")));
    auto first = std::make_shared<CDeadstock>();
    list.Add(first, S("Lead"), QStringLiteral("\u00C9PI"));
    EXPECT_EQ(keysOf(list), (QStringList{S("Lead"), QStringLiteral("\u00C9PI"), QStringLiteral("Tube\U0001F600")}));
    EXPECT_EQ(list.Item(S("LEAD")), first);
    EXPECT_EQ(list.Item(QStringLiteral("\u00E9PI")), accented);
    list.Remove(S("lead"));
    EXPECT_EQ(list.Item(QStringLiteral("\u00C9pi")), accented);
    EXPECT_EQ(list.Item(S("Wide")), wide);
}

// A text asked for again gets the answer of the items as they are now: a
// miss, a find and the place found all follow each change of the list.
TEST_F(CDeadstockListTest, ATextAskedForAgainFollowsTheListsChanges)
{
    CDeadstockList list;
    EXPECT_FALSE(list.Exists(S("new")));
    auto made = list.Create(S("New item"), S("NEW"), 5);
    EXPECT_EQ(list.Item(S("new")), made);
    EXPECT_EQ(list.Item(S("new")), made);
    auto other = list.Create(S("Other"), S("OTHER"), 6);
    EXPECT_EQ(list.Item(S("other")), other);
    auto lead = std::make_shared<CDeadstock>();
    list.Add(lead, S("Lead"), S("new"));
    EXPECT_EQ(keysOf(list), (QStringList{S("Lead"), S("NEW"), S("OTHER")}));
    EXPECT_EQ(list.Item(S("new")), made);
    EXPECT_EQ(list.Item(S("other")), other);
    auto replacing = std::make_shared<CDeadstock>();
    list.Add(replacing, S("new"));
    EXPECT_EQ(list.Item(S("new")), replacing);
    list.Remove(S("NEW"));
    EXPECT_FALSE(list.Exists(S("new")));
    EXPECT_EQ(list.Item(S("other")), other);
    list.Clear();
    EXPECT_FALSE(list.Exists(S("other")));
    EXPECT_EQ(list.Item(S("Lead")), nullptr);
}

TEST_F(CDeadstockListTest, LoadsTheItemsOfTheLivestockType)
{
    slg("ZZ", 80, "Livestock Actions");
    item(1, "ZZ", "Calving", "C", "DB");
    item(2, "ZM", "Penicillin", "", "D");
    item(3, "ZM", "Sheep dip", "", "S");
    item(4, "ZZ", "Dry Off", "Z", "");
    item(5, "ZZ", "Late", "L", nullptr);                // a Null use is for nobody
    item(6, "ZZ", "Lower", "c", "D");                   // the same key as C, sorted after it
    item(7, "ZM", "PENICILLIN", "", "B");               // a second item of one description
    item(8, "ZM", nullptr, "", "D");                    // a Null description
    item(9, nullptr, "No type", "L", "D", 0);
    run("UPDATE Deadstock SET DSUseUoM = Null, DSStkFlag = Null WHERE DSIDNo = 9");

    CDeadstockList list;
    list.LoadExistingDeadstock(S("D1"));
    EXPECT_EQ(keysOf(list), (QStringList{S("C"), S("L"), S("Z"), S(""), S("PENICILLIN")}));
    auto calving = list.Item(S("c"));
    ASSERT_NE(calving, nullptr);
    ASSERT_NE(list.Item(S("L")), nullptr);
    ASSERT_NE(list.Item(S("Dry off")), nullptr);
    ASSERT_NE(list.Item(S("Penicillin")), nullptr);
    EXPECT_EQ(calving->DSIDNo(), 1);
    EXPECT_EQ(calving->DSGroup(), 80);                  // group 0 gets the type's default
    EXPECT_EQ(calving->DSUseUoM(), 2);
    EXPECT_EQ(calving->DSPurchUoM(), 3);
    EXPECT_FALSE(calving->Stocked() || calving->Quantity() || calving->BatchNumber());
    EXPECT_EQ(list.Item(S("L"))->DSIDNo(), 9);
    EXPECT_EQ(list.Item(S("L"))->DSUseUoM(), 0);
    EXPECT_EQ(list.Item(S("Dry off"))->DSIDNo(), 4);
    EXPECT_EQ(list.Item(S("Penicillin"))->DSIDNo(), 2);
    list.SetAllowMatchOnDSID(true);
    EXPECT_EQ(list.Item(S("7")), nullptr);        // the row whose key was taken is not held

    CDeadstockList byDesc;
    byDesc.LoadExistingDeadstock(S("D"), true, S("LZ"));
    EXPECT_EQ(keysOf(byDesc), (QStringList{S("NO TYPE"), S("DRY OFF")}));

    CDeadstockList quoted;                               // outside text stays a literal
    quoted.LoadExistingDeadstock(S("'x"), false, S("L']Z"));
    EXPECT_EQ(keysOf(quoted), (QStringList{S("Z")}));
    CDeadstockList star;
    star.LoadExistingDeadstock(S("*"));
    EXPECT_EQ(keysOf(star), (QStringList{S("Z")}));
}

} // namespace

} // namespace CDeadstockList_tests
