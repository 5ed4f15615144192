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

// Small collections and large ones (past the few items searched one by one)
// keep the same order and keys through every kind of change: checked after
// each step against a plain list of keys.
TEST(EntityCollection, OrderAndKeysHoldAtEverySize)
{
    CMovements moves;
    std::vector<std::pair<QString, std::shared_ptr<CMovement>>> expected;
    const auto placeOf = [&expected](const QString& key) -> long {
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i].first.compare(key, Qt::CaseInsensitive) == 0) return long(i);
        return -1;
    };
    unsigned seed = 7;
    const auto next = [&seed](unsigned below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 400; ++step) {
        // Keys like a movement's: a day and a type, some given in small letters.
        const QString key = QString::number(40000 + next(60)) + (next(2) ? QStringLiteral("P") : QStringLiteral("p"));
        auto item = std::make_shared<CMovement>();
        const unsigned what = step < 60 ? next(3) : next(6);
        if (const long taken = placeOf(key); what < 3 && taken >= 0 && what != 0) {
            // Placed next to itself: refused, nothing changes.
            if (what == 1) {
                EXPECT_THROW(moves.Add(item, key, vb::Variant(key)), vb::Error);
                continue;
            }
        }
        if (what == 0 || expected.empty()) {
            moves.Add(item, key);
            if (const long taken = placeOf(key); taken >= 0) expected.erase(expected.begin() + taken);
            expected.emplace_back(key, item);
        } else if (what == 1 || what == 2) {
            const long anchor = long(next(unsigned(expected.size())));
            const QString anchorKey = expected[std::size_t(anchor)].first;
            if (anchorKey.compare(key, Qt::CaseInsensitive) == 0) continue;
            if (what == 1) moves.Add(item, key, vb::Variant(anchorKey.toLower()));
            else moves.Add(item, key, vb::Variant(), vb::Variant(std::int32_t(anchor + 1)));
            if (const long taken = placeOf(key); taken >= 0) expected.erase(expected.begin() + taken);
            const long at = placeOf(anchorKey) + (what == 1 ? 0 : 1);
            expected.insert(expected.begin() + at, {key, item});
        } else if (what == 3) {
            const long taken = placeOf(key);
            if (taken < 0) {
                EXPECT_THROW(moves.Remove(key.toUpper()), vb::Error);
                continue;
            }
            moves.Remove(key.toUpper());
            expected.erase(expected.begin() + taken);
        } else if (what == 4) {
            const long at = long(next(unsigned(expected.size())));
            moves.Remove(std::int32_t(at + 1));
            expected.erase(expected.begin() + at);
        } else {
            moves.Add(item, key);
            if (const long taken = placeOf(key); taken >= 0) expected.erase(expected.begin() + taken);
            expected.emplace_back(key, item);
        }
        ASSERT_EQ(moves.count(), long(expected.size())) << step;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(moves.Item(std::int32_t(i + 1)), expected[i].second) << step << " at " << i;
            ASSERT_EQ(moves.Item(expected[i].first.toLower()), expected[i].second) << step;
        }
        EXPECT_FALSE(moves.Exists(QStringLiteral("39999P")));
    }
    EXPECT_GT(expected.size(), 16u);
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
