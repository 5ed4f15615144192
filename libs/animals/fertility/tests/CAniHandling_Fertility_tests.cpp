// The fertility data run on a small herd: which animals it visits, what it
// leaves on g's fertility lists and recordset, one-animal runs, and the
// clearing of animals a whole-herd run no longer selects.
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"

#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <set>

namespace CAniHandling_Fertility_tests {

namespace {

using namespace fertility_test;

class GatherFertility : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        // 1 a cow served and due, 2 a cow calved and open, 3 a sold cow,
        // 4 a bull with a vet action, 5 a reference cow, 6 a heifer never
        // moved on, 7 a beef cow due, 8 a ewe.
        animal(1, "C", day(2019, 1, 1));
        animal(2, "C", day(2019, 2, 1));
        animal(3, "C", day(2019, 3, 1));
        animal(4, "B", day(2020, 1, 1));
        animal(5, "C", day(2018, 1, 1), "B1", "R");
        animal(6, "H", day(2022, 1, 1));
        animal(7, "C", day(2019, 4, 1), "B2");
        animal(8, "E", day(2020, 4, 1), "S1");
        for (int id : {1, 2, 4, 5, 7}) move(id, 'B', day(2019, 5, 1), true);
        move(3, 'B', day(2019, 5, 1));
        move(3, 'Y', day(2022, 12, 1), true);
        move(8, 'P', day(2021, 1, 1), true, "S1");
        use(1, kCalving, day(2022, 6, 1));
        use(1, kService, day(2022, 9, 1));
        pd(1, day(2022, 10, 20), "+");
        use(2, kCalving, day(2022, 12, 15));
        use(3, kCalving, day(2022, 1, 10));
        use(4, kVetAction, day(2023, 2, 20), "Lame");
        use(5, kCalving, day(2022, 5, 1));
        use(7, kCalving, day(2022, 4, 1));
        use(7, kService, day(2022, 7, 1));
    }

    static std::set<int> keys(AutoNew<vb::Dictionary>& dic)
    {
        std::set<int> out;
        if (!dic.isSet()) return out;
        for (const vb::Variant& k : dic->Keys()) out.insert(vb::CLng(k));
        return out;
    }
    std::set<int> rowsOnFile()
    {
        std::set<int> out;
        auto& rs = *g->g_rsFertilityData;
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.insert(vb::CLng(rs.Fields("LSIDNo").Value()));
        return out;
    }
    CAniHandling h;
};

TEST_F(GatherFertility, NothingHappensWhileFertilityIsSwitchedOff)
{
    g->g_NoFertility = true;
    h.GatherFertilityData();
    EXPECT_FALSE(g->g_rsFertilityData);
    EXPECT_FALSE(g->g_dicDue.isSet());
    EXPECT_FALSE(g->g_dicFemaleBovines.isSet());
}

TEST_F(GatherFertility, WholeHerdVisitsTheCattleOnTheHolding)
{
    h.GatherFertilityData();
    ASSERT_TRUE(g->g_rsFertilityData);
    // The sold cow, the reference cow, the heifer never moved on and the ewe
    // are not selected; the bull gets his row too.
    EXPECT_EQ(rowsOnFile(), (std::set<int>{1, 2, 4, 7}));
    EXPECT_EQ(keys(g->g_dicFemaleBovines), (std::set<int>{1, 2, 7}));
    EXPECT_EQ(keys(g->g_dicCalved), (std::set<int>{1, 2, 7}));
    EXPECT_EQ(keys(g->g_dicDue), (std::set<int>{1, 7}));
    EXPECT_EQ(keys(g->g_dicVetActionRequired), std::set<int>{4});
    // The beef cow is on no dairy list.
    EXPECT_FALSE(keys(g->g_dicNotServed).count(7));

    // Sheep and one exact type.
    h.GatherFertilityData(vb::Variant(), 0, QStringLiteral("S"));
    EXPECT_TRUE(rowsOnFile().count(8));
    EXPECT_TRUE(rowsOnFile().count(1));   // a sheep run leaves the cattle alone
}

TEST_F(GatherFertility, SexAndTypeFiltersAndAnEmptyType)
{
    h.GatherFertilityData(vb::Variant(), 0, QStringLiteral("B"), 0, QStringLiteral("F"));
    EXPECT_EQ(rowsOnFile(), (std::set<int>{1, 2, 7}));
    g->g_rsFertilityData = nullptr;
    h.GatherFertilityData(vb::Variant(), 0, QStringLiteral("B1"), 0, QStringLiteral("B"));
    EXPECT_EQ(rowsOnFile(), std::set<int>{4});
    g->g_rsFertilityData = nullptr;
    h.GatherFertilityData(vb::Variant(), 0, QStringLiteral("B2"));
    EXPECT_EQ(rowsOnFile(), std::set<int>{7});
    g->g_rsFertilityData = nullptr;
    h.GatherFertilityData(vb::Variant(), 0, QString());
    EXPECT_TRUE(rowsOnFile().empty());
    // A type or sex text with a quote in it reaches SQL as a literal.
    EXPECT_NO_THROW(h.GatherFertilityData(vb::Variant(), 0, QStringLiteral("B'"), 0, QStringLiteral("'")));
}

TEST_F(GatherFertility, OneAnimalRunsReplaceOnlyThatAnimal)
{
    h.GatherFertilityData();
    ASSERT_TRUE(keys(g->g_dicDue).count(1));
    // A negative PD clears her due date; only her share of the picture changes.
    pd(1, day(2022, 11, 20), "-");
    h.GatherFertilityData(vb::Variant(), 1);
    EXPECT_FALSE(keys(g->g_dicDue).count(1));
    EXPECT_TRUE(keys(g->g_dicDue).count(7));
    EXPECT_EQ(rowsOnFile(), (std::set<int>{1, 2, 4, 7}));

    // The sold cow, asked for alone: processed, then taken off the lists with no row.
    g->g_dicNotServed->Add(vb::Variant(3), vb::Variant(0));
    h.GatherFertilityData(vb::Variant(), 3);
    EXPECT_FALSE(rowsOnFile().count(3));
    EXPECT_FALSE(keys(g->g_dicNotServed).count(3));
    EXPECT_TRUE(keys(g->g_dicFemaleBovines).count(3));

    // A reference animal or a male asked for alone is processed like any other.
    h.GatherFertilityData(vb::Variant(), 5);
    EXPECT_TRUE(rowsOnFile().count(5));
    // A number that does not exist changes nothing.
    const auto before = rowsOnFile();
    h.GatherFertilityData(vb::Variant(), 999);
    EXPECT_EQ(rowsOnFile(), before);
}

TEST_F(GatherFertility, WholeHerdRunClearsAnimalsItNoLongerSelects)
{
    h.GatherFertilityData();
    h.GatherFertilityData(vb::Variant(), 0, QStringLiteral("S"));
    // Left over from earlier runs: the sold cow, an animal no longer on file,
    // and the reference cow gathered alone.
    h.GatherFertilityData(vb::Variant(), 5);
    g->g_dicNotServed->Add(vb::Variant(3), vb::Variant(0));
    g->g_dicVetActionRequired->Add(vb::Variant(999), vb::Variant(0));
    g->g_dicEventAfterPDPlus->Add(vb::Variant(3), vb::Variant(0));
    ASSERT_TRUE(rowsOnFile().count(5));

    h.GatherFertilityData();
    EXPECT_EQ(rowsOnFile(), (std::set<int>{1, 2, 4, 7, 8}));   // the ewe is outside a cattle run
    EXPECT_FALSE(keys(g->g_dicNotServed).count(3));
    EXPECT_FALSE(keys(g->g_dicEventAfterPDPlus).count(3));
    EXPECT_FALSE(keys(g->g_dicVetActionRequired).count(999));
    EXPECT_FALSE(keys(g->g_dicFemaleBovines).count(5));
    EXPECT_TRUE(keys(g->g_dicFemaleBovines).count(8));
}

TEST_F(GatherFertility, TheDateOfTheRunDecidesTheState)
{
    // Cow 1, born 1 January 2019: her age in months is taken at the run's date.
    auto ageMonths = [&] { return vb::CLng(g->g_dicFemaleBovines->Item(vb::Variant(1)).ArrayRef()[5]); };
    h.GatherFertilityData(vb::Variant(day(2022, 8, 1)));
    EXPECT_EQ(ageMonths(), 43);
    h.GatherFertilityData(vb::Variant(vb::Date()));   // the empty date: the working date
    EXPECT_EQ(ageMonths(), 50);
    h.GatherFertilityData(vb::Variant(day(2024, 1, 1)));
    EXPECT_EQ(ageMonths(), 60);
}

} // namespace

} // namespace CAniHandling_Fertility_tests
