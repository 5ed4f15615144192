// Days on the farm by report month, month of age and month of lactation,
// and the rebuild of the days-on-farm records from the data set.
#include "libs/animals/milk/tests/MilkHerd.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CAniHandlingMilkDaysOnFarm : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        MilkHerd::SetUp();
        // Report date 15 March 2023: month 0 runs from 1 March, month 1 is February.
        pf->CreateReportMonthEnds(g->g_dtmToday, g->cnstDaysOnFarmMonthsToReturn + 1);
    }
    std::vector<int> row(std::int32_t lsid, int r, int months)
    {
        std::vector<int> out;
        const vb::Variant* item = g->g_dicDaysOnFarm->Find(vb::Variant(lsid));
        if (!item) return out;
        const vb::VariantArray& cells = item->ArrayRef().at(size_t(r)).ArrayRef();
        for (int m = 0; m < months; ++m) out.push_back(vb::CLng(cells.at(size_t(m))));
        return out;
    }
};

TEST_F(CAniHandlingMilkDaysOnFarm, MonthsOfAPeriod)
{
    CAniHandling h;
    // A one-day stay counts one day in its report month and its month of age.
    h.ProcessDaysOnFarmInMonth(1, day(2023, 2, 10), day(2023, 2, 10), day(2023, 2, 10));
    EXPECT_EQ(row(1, 1, 3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(row(1, 2, 2), (std::vector<int>{1, 0}));
    // Born on 31 January: age months from the 31st, then the 29th of a leap February on.
    h.ProcessDaysOnFarmInMonth(2, day(2020, 1, 31), vb::Date(), day(2020, 1, 31));
    EXPECT_EQ(row(2, 2, 3), (std::vector<int>{29, 29, 31}));
    EXPECT_EQ(row(2, 1, 3), (std::vector<int>{15, 28, 31}));
    // Lactation months: the twelfth runs to the end; a short lactation stops at its end.
    h.ProcessDaysOnFarmInMonth(2, day(2020, 1, 31), vb::Date(), day(2020, 1, 31), day(2021, 1, 1), day(2022, 6, 30));
    EXPECT_EQ(row(2, 3, 12), (std::vector<int>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 212}));
    h.ProcessDaysOnFarmInMonth(2, day(2020, 1, 31), vb::Date(), day(2020, 1, 31), day(2022, 1, 1), day(2022, 2, 15),
                               false, false);
    EXPECT_EQ(row(2, 4, 3), (std::vector<int>{31, 15, 0}));
    // Adding a second stay to the same lactation keeps the first stay's days.
    h.ProcessDaysOnFarmInMonth(2, day(2022, 2, 10), vb::Date(), day(2020, 1, 31), day(2022, 1, 1), day(2022, 2, 15),
                               true, false);
    EXPECT_EQ(row(2, 4, 3), (std::vector<int>{31, 21, 0}));
}

TEST_F(CAniHandlingMilkDaysOnFarm, RebuildFromMovementsAndCalvings)
{
    run("INSERT INTO Deadstock VALUES ('ZZ', 11, 'B', 0)");
    animal(1, "B1", day(2020, 1, 1));
    animal(2, "B1", day(2020, 1, 1));   // never on the farm
    move(1, day(2020, 1, 1), "B1", "A", "BE");
    move(1, day(2021, 6, 30), "B1", "A", "YS");   // sold
    move(1, day(2022, 3, 1), "B1", "A", "PE");    // and bought back, not calved in between
    run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate) VALUES ('ZZ', 11, 'B1', 1, #01/01/2021#)");
    // Two calvings without a drying off: the first lactation ends the day before the second.
    animal(3, "B1", day(2019, 1, 1));
    move(3, day(2019, 1, 1), "B1", "A", "BE");
    run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate) VALUES ('ZZ', 11, 'B1', 3, #01/01/2021#)");
    run("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseDate) VALUES ('ZZ', 11, 'B1', 3, #01/01/2022#)");
    CAniHandling h;
    h.SetLivestockDaysAtRisk();
    EXPECT_EQ(g->g_dicDaysOnFarm->Count(), 2);
    EXPECT_EQ(row(1, 3, 12), (std::vector<int>{31, 28, 31, 30, 31, 30, 0, 0, 0, 0, 0, 380}));
    EXPECT_EQ(row(1, 1, 2), (std::vector<int>{15, 28}));
    EXPECT_EQ(row(3, 4, 12), (std::vector<int>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));
    EXPECT_EQ(row(3, 3, 12), (std::vector<int>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 105}));

    // One animal again: its record is rebuilt alone.
    run("DELETE FROM Movements WHERE MoveIDType = 'PE'");
    h.SetLivestockDaysAtRisk(QStringLiteral("B"), 1);
    EXPECT_EQ(row(1, 1, 2), (std::vector<int>{0, 0}));

    // The vet-practice flavour leaves the records alone.
    g->conXavora = 1;
    h.SetLivestockDaysAtRisk();
    EXPECT_EQ(g->g_dicDaysOnFarm->Count(), 2);
    // A single animal before any full build leaves the dictionary unset.
    g->conXavora = 0;
    g->g_dicDaysOnFarm = nullptr;
    h.SetLivestockDaysAtRisk(QStringLiteral("B"), 1);
    EXPECT_FALSE(g->g_dicDaysOnFarm.isSet());
}

} // namespace
