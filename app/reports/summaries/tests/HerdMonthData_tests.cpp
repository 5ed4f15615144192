// The herd-month build on small scenario herds: the month slots and their
// days, statuses, lactations, dry and milking days, condition scores,
// services, due dates, recording flags and bulk-tank months; the fertility
// action lists of the whole-herd run it starts.
#include "app/reports/summaries/HerdMonthData.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/DashboardData.h"

#include "app/tests/ScratchDataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/VarSet.h"
#include "app/tests/ScenarioHerd.h"
#include "libs/shared/helpers/EarTagSortSql.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <array>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Xav_Functions_Vorlen::BuildDaysOnFarmData;

// Three cows bought in: one calves and stays, one is sold, one dies.
const char* const kStaysOfThreeCows = "2023-01-10 purchase UK700001 sex=C dob=2021-03-01 mgt=1\n"
                                      "2023-01-10 purchase UK700002 sex=C dob=2021-03-02 mgt=2\n"
                                      "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                      "2024-02-20 purchase UK700003 sex=C dob=2021-03-03 mgt=3\n"
                                      "2024-04-15 sale UK700002\n"
                                      "2024-05-31 death UK700003\n";

class HerdMonths : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 7, 31));
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
    void TearDown() override
    {
        xavora::g_dicMonthlyAnimalRecords.clear();
        xavora::g_dicAnimalServices.clear();
        xavora::g_dicDueDates.clear();
        ScratchDataSetTest::TearDown();
    }
    void herd(const char* scenario)
    {
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            scenario,
            xavora::g->g_dtmToday));
        xavora::g->g_NoFertility = false;
        VarSet::LoadFertilityDefaultDays();
        VarSet::LoadGestationDays();
    }
    std::int32_t id(const char* tag)
    {
        return static_cast<std::int32_t>(
            vb::NzLng(Value(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)))));
    }
    const xavora::MonthlyAnimalRecords* recs(const char* tag)
    {
        const auto it = xavora::g_dicMonthlyAnimalRecords.find(id(tag));
        return it == xavora::g_dicMonthlyAnimalRecords.end() ? nullptr : &it->second;
    }
    // A piece of a slot's record (1 animal, 2 fertility, 3 milk), 1-based columns.
    QString col(const char* tag, int slot, int record, int start, int len)
    {
        const auto* r = recs(tag);
        if (!r) return QStringLiteral("<none>");
        return (*r)[size_t(slot)][size_t(record - 1)].mid(start - 1, len);
    }
    // The slots 9 down to 0 of one piece, joined by "|".
    QString bySlot(const char* tag, int record, int start, int len)
    {
        QStringList out;
        for (int m = 9; m >= 0; --m) out << col(tag, m, record, start, len);
        return out.join(QLatin1Char('|'));
    }
};

// Working date 31/07/2024: slot 0 is July, slot 9 October 2023.
TEST_F(HerdMonths, SlotsCarryStatusDaysLactationAndAge)
{
    ASSERT_NO_FATAL_FAILURE(herd(kStaysOfThreeCows));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    // On the farm throughout: every slot, a full month's days each, the
    // lactation from the calving's slot (January, slot 6).
    EXPECT_EQ(bySlot("UK700001", 1, 149, 5), QStringLiteral("ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE"));
    EXPECT_EQ(bySlot("UK700001", 1, 174, 2), QStringLiteral("31|30|31|31|29|31|30|31|30|31"));
    EXPECT_EQ(bySlot("UK700001", 1, 147, 2), QStringLiteral(" 0| 0| 0| 1| 1| 1| 1| 1| 1| 1"));
    EXPECT_EQ(col("UK700001", 0, 1, 1, 19), QStringLiteral("UK700001           "));
    EXPECT_EQ(col("UK700001", 0, 1, 137, 10), QStringLiteral("01/03/2021"));
    // Age at the window's end: 01/03/2021 to 31/07/2024 is 1248 days, 41 months.
    EXPECT_EQ(col("UK700001", 0, 1, 154, 10), QStringLiteral(" 1248   41"));
    // Sold in April (slot 3): "SOLD " with the days to the sale, nothing after.
    EXPECT_EQ(bySlot("UK700002", 1, 149, 5), QStringLiteral("ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|SOLD |||"));
    EXPECT_EQ(col("UK700002", 3, 1, 174, 2), QStringLiteral("15"));
    // Bought in February, dead at the end of May: from the purchase on.
    EXPECT_EQ(bySlot("UK700003", 1, 149, 5), QStringLiteral("||||ALIVE|ALIVE|ALIVE|DEAD ||"));
    EXPECT_EQ(col("UK700003", 5, 1, 174, 2), QStringLiteral("10"));
    // A calf born on the farm counts from its birth slot.
    EXPECT_EQ(bySlot("UK800001", 1, 174, 2), QStringLiteral("|||31|29|31|30|31|30|31"));
}

// The date of birth as day/month/year: leap days (of a century's year too),
// a year's last day and a month's first.
TEST_F(HerdMonths, DatesOfBirthShownAsDayMonthYear)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700011 sex=C dob=2020-02-29 mgt=11\n"
                                 "2023-01-10 purchase UK700012 sex=C dob=2000-02-29 mgt=12\n"
                                 "2023-01-10 purchase UK700013 sex=C dob=1999-12-31 mgt=13\n"
                                 "2023-01-10 purchase UK700014 sex=C dob=2021-03-01 mgt=14\n"));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    EXPECT_EQ(col("UK700011", 0, 1, 137, 10), QStringLiteral("29/02/2020"));
    EXPECT_EQ(col("UK700012", 0, 1, 137, 10), QStringLiteral("29/02/2000"));
    EXPECT_EQ(col("UK700013", 0, 1, 137, 10), QStringLiteral("31/12/1999"));
    EXPECT_EQ(col("UK700014", 0, 1, 137, 10), QStringLiteral("01/03/2021"));
}

TEST_F(HerdMonths, ATenthOfTheMonthWorkingDateKeepsThePreviousMonthInSlotZero)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2021-03-01 mgt=1\n"));
    for (const auto& [day, slot0Days, slot1Days] : {std::tuple{10, 40, 31}, std::tuple{11, 11, 30}}) {
        SCOPED_TRACE(day);
        xavora::g->g_dtmToday = vb::DateSerial(2024, 7, day);
        BuildDaysOnFarmData(QStringLiteral("B1"));
        EXPECT_EQ(col("UK700001", 0, 1, 174, 2).trimmed().toInt(), slot0Days);
        EXPECT_EQ(col("UK700001", 1, 1, 174, 2).trimmed().toInt(), slot1Days);
    }
}

// Dry on the 1st, calved on the 10th of April (30 days): 8 dry days (2nd to
// 9th) and 22 milking days (1st, 10th to 30th).
TEST_F(HerdMonths, DryAndMilkingDaysOfASlot)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-04-10 calving UK700001 calf=UK800001 sex=B\n"
                                 "2023-07-01 service UK700001\n"
                                 "2023-08-15 pd UK700001 result=+\n"
                                 "2024-04-01 dryoff UK700001\n"
                                 "2024-04-10 calving UK700001 calf=UK800002 sex=B\n"));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    EXPECT_EQ(col("UK700001", 3, 1, 176, 4), QStringLiteral(" 822"));
    // March: in milk throughout; May: in milk throughout.
    EXPECT_EQ(col("UK700001", 4, 1, 176, 4), QStringLiteral(" 031"));
    EXPECT_EQ(col("UK700001", 2, 1, 176, 4), QStringLiteral(" 031"));
    EXPECT_EQ(bySlot("UK700001", 1, 147, 2), QStringLiteral(" 1| 1| 1| 1| 1| 1| 2| 2| 2| 2"));
}

// Condition scores show only in slots ending 40 to 100 days after calving.
TEST_F(HerdMonths, ConditionScoresInTheirWindowAfterCalving)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=B\n"
                                 "2024-01-02 score UK700001 value=3\n"
                                 "2024-02-15 score UK700001 value=2\n"));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    // Jan 31 is day 31, Feb 29 day 60, Mar 31 day 91, Apr 30 day 121.
    EXPECT_EQ(col("UK700001", 6, 2, 15, 1), QStringLiteral("0"));
    EXPECT_EQ(col("UK700001", 5, 2, 15, 1), QStringLiteral("1"));
    EXPECT_EQ(col("UK700001", 4, 2, 15, 1), QStringLiteral("1"));
    EXPECT_EQ(col("UK700001", 3, 2, 15, 1), QStringLiteral("0"));
    // The latest score.
    EXPECT_EQ(col("UK700001", 5, 2, 13, 2), QStringLiteral(" 2"));
}

// Events after the working date are left out: the score in force at the
// month's end is the last one up to the working date, and a later service
// is neither listed nor counted.
TEST_F(HerdMonths, EventsAfterTheWorkingDateAreLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2024-06-01 calving UK700001 calf=UK800001 sex=B\n"
                                 "2024-06-20 score UK700001 value=3\n"
                                 "2024-08-05 score UK700001 value=4\n"
                                 "2024-08-06 service UK700001\n"));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    // Jul 31 is day 61 of the lactation.
    EXPECT_EQ(col("UK700001", 0, 2, 13, 3), QStringLiteral(" 31"));
    EXPECT_EQ(xavora::g_dicAnimalServices.count(id("UK700001")), 0u);
    EXPECT_EQ(xavora::g_dicDueDates.count(id("UK700001")), 0u);
}

// Services after calvings: each with the event before it and its slot; one
// in slot 9 is not listed.  The expected calving goes to the due dates, and
// the whole-herd run fills the fertility lists.
TEST_F(HerdMonths, ServicesDueDatesAndTheFertilityLists)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-01 mgt=2\n"
                                 "2023-09-01 calving UK700001 calf=UK800001 sex=B\n"
                                 "2023-10-20 service UK700001\n"
                                 "2023-11-10 service UK700001\n"
                                 "2024-01-10 pd UK700001 result=+\n"
                                 "2024-03-01 calving UK700002 calf=UK800002 sex=B\n"));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    const auto& s = xavora::g_dicAnimalServices[id("UK700001")];
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(vb::CDate(s[0].dtmService), vb::DateSerial(2023, 11, 10));
    EXPECT_EQ(vb::CDate(s[0].dtmPrevious), vb::DateSerial(2023, 10, 20));
    EXPECT_EQ(s[0].intMonth, 8);
    ASSERT_EQ(xavora::g_dicDueDates.count(id("UK700001")), 1u);
    EXPECT_GT(xavora::g_dicDueDates[id("UK700001")], vb::DateSerial(2024, 7, 31));
    EXPECT_EQ(xavora::g_dicDueDates.count(id("UK700002")), 0u);
    // Her expected calving in the fertility record.
    EXPECT_EQ(col("UK700001", 0, 2, 16, 10),
              vb::Format(vb::Variant(xavora::g_dicDueDates[id("UK700001")]), QStringLiteral("dd/mm/yyyy")));
    // The fresh cow waits for service on the lists of the working date.
    EXPECT_GT(xavora::g->g_dicCalved->Count(), 0);
    EXPECT_TRUE(xavora::g->g_dicDue->Exists(vb::Variant(id("UK700001"))));
}

// Animals of another stock type sit between the cows by number: each build
// gives every animal of its own type her own services and due date only.
TEST_F(HerdMonths, AnotherStockTypeBetweenTheCowsKeepsItsEvents)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700011 sex=C dob=2020-03-01 mgt=11\n"
                                 "2023-01-10 purchase UK700012 sex=C dob=2020-03-01 mgt=12\n"
                                 "2023-01-10 purchase UK700013 sex=C dob=2020-03-01 mgt=13\n"
                                 "2023-09-01 calving UK700011 calf=UK800011 sex=B\n"
                                 "2023-09-05 calving UK700012 calf=UK800012 sex=B\n"
                                 "2023-09-10 calving UK700013 calf=UK800013 sex=B\n"
                                 "2023-11-02 service UK700011\n"
                                 "2023-11-12 service UK700012\n"
                                 "2024-01-12 pd UK700012 result=+\n"
                                 "2023-12-20 service UK700013\n"));
    Run(QStringLiteral("UPDATE Livestock SET LSIDType = 'B2' WHERE LSEarTag = 'UK700012'"));
    const std::int32_t a = id("UK700011"), b = id("UK700012"), c = id("UK700013");
    ASSERT_TRUE(a < b && b < c);
    struct Case {
        const char* type;
        std::vector<std::pair<std::int32_t, vb::Date>> services;   // animal, date
        std::vector<std::int32_t> withoutRecords;
    };
    const Case cases[] = {
        {"B1", {{a, vb::DateSerial(2023, 11, 2)}, {c, vb::DateSerial(2023, 12, 20)}}, {b}},
        {"B2", {{b, vb::DateSerial(2023, 11, 12)}}, {a, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        Xav_Functions_Vorlen::BuildHerdMonthData(QString::fromLatin1(k.type));
        ASSERT_EQ(xavora::g_dicAnimalServices.size(), k.services.size());
        for (const auto& [animal, date] : k.services) {
            const auto& s = xavora::g_dicAnimalServices[animal];
            ASSERT_EQ(s.size(), 1u) << animal;
            EXPECT_EQ(vb::CDate(s[0].dtmService), date) << animal;
            EXPECT_EQ(xavora::g_dicMonthlyAnimalRecords.count(animal), 1u) << animal;
        }
        for (std::int32_t animal : k.withoutRecords) {
            EXPECT_EQ(xavora::g_dicMonthlyAnimalRecords.count(animal), 0u) << animal;
            EXPECT_EQ(xavora::g_dicDueDates.count(animal), 0u) << animal;
        }
        // Every served cow of the type has her expected calving after her own service.
        ASSERT_EQ(xavora::g_dicDueDates.size(), k.services.size());
        for (const auto& [animal, date] : k.services) {
            const double gestation = xavora::g_dicDueDates[animal].serial - date.serial;
            EXPECT_TRUE(gestation > 270 && gestation < 295) << animal << " " << gestation;
        }
    }
}

// Each animal's stay comes from her own movements alone, with an animal of
// another stock type and a removed one between the cows.
TEST_F(HerdMonths, StaysComeFromEachCowsOwnMovements)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700021 sex=C dob=2020-03-01 mgt=21\n"
                                 "2023-01-10 purchase UK700022 sex=C dob=2020-03-01 mgt=22\n"
                                 "2023-01-10 purchase UK700023 sex=C dob=2020-03-01 mgt=23\n"
                                 "2023-01-10 purchase UK700024 sex=C dob=2020-03-01 mgt=24\n"
                                 "2024-02-20 sale UK700022\n"
                                 "2024-03-15 sale UK700023\n"
                                 "2024-04-15 sale UK700024\n"));
    Run(QStringLiteral("UPDATE Livestock SET LSIDType = 'B2' WHERE LSEarTag = 'UK700022'"));
    Run(QStringLiteral("UPDATE Livestock SET LSDeleteInd = 'R' WHERE LSEarTag = 'UK700023'"));
    Xav_Functions_Vorlen::BuildHerdMonthData(QStringLiteral("B1"));
    EXPECT_EQ(bySlot("UK700021", 1, 149, 5), QStringLiteral("ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE"));
    EXPECT_EQ(bySlot("UK700024", 1, 149, 5), QStringLiteral("ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|ALIVE|SOLD |||"));
    EXPECT_EQ(col("UK700024", 3, 1, 174, 2), QStringLiteral("15"));
    EXPECT_EQ(recs("UK700022"), nullptr);
    EXPECT_EQ(recs("UK700023"), nullptr);
}

// Without individual recordings, slot k of the bulk-tank months holds the
// litres of slots k to k + 3, and cows get expected-yield weights.
// The management-code sort key of each animal's record is the saved query
// MgtCodeSort's, whether the code is digits alone or not.
TEST_F(HerdMonths, ManagementCodeSortKeysAreTheSavedQuerys)
{
    const char* const codes[] = {"7", "000123", "123456", "12A", "A12", "1 2", "", "AB"};
    QString scenario;
    for (int i = 0; i < static_cast<int>(std::size(codes)); ++i)
        scenario += QStringLiteral("2023-01-10 purchase UK70000%1 sex=C dob=2021-03-01 mgt=%1\n").arg(i + 1);
    ASSERT_NO_FATAL_FAILURE(herd(scenario.toLatin1().constData()));
    for (int i = 0; i < static_cast<int>(std::size(codes)); ++i)
        Run(QStringLiteral("UPDATE Livestock SET LSMgtCode = '%1' WHERE LSEarTag = 'UK70000%2'")
                .arg(QString::fromLatin1(codes[i]))
                .arg(i + 1));
    Run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (%1, 12)").arg(id("UK700002")));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    for (int i = 0; i < static_cast<int>(std::size(codes)); ++i) {
        const QByteArray tag = QStringLiteral("UK70000%1").arg(i + 1).toLatin1();
        const QString saved =
            Text(QStringLiteral("SELECT MgtCodeSort FROM MgtCodeSort WHERE LSIDNo = %1").arg(id(tag.constData())));
        EXPECT_EQ(col(tag.constData(), 0, 1, 45, 8), saved.leftJustified(8, QLatin1Char(' '), true)) << codes[i];
    }
    EXPECT_EQ(col("UK700001", 0, 1, 45, 8), QStringLiteral("000007@@"));
    EXPECT_EQ(col("UK700003", 0, 1, 45, 8), QStringLiteral("123456@@"));
}

TEST_F(HerdMonths, BulkTankMonthsAddFourSlots)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=B\n"));
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex) VALUES ('M1', 9000, 'TANK', '', 'F')"));
    // A collection every 10 days of 1000 litres: 100 litres a day.
    for (vb::Date d = vb::DateSerial(2023, 8, 1); d <= vb::DateSerial(2024, 8, 20); d = d + 10.0)
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (9000, #%1#, 1000, 0, 0)")
                .arg(vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"))));
    BuildDaysOnFarmData(QStringLiteral("B1"));
    std::array<double, 10> slot{};
    const int daysIn[10] = {31, 30, 31, 30, 31, 29, 31, 31, 30, 31};
    for (int k = 0; k <= 9; ++k) slot[size_t(k)] = 100.0 * daysIn[k];
    for (int k = 0; k <= 6; ++k)
        EXPECT_NEAR(xavora::g_sngBulkTankMilk4Month[size_t(k)],
                    slot[size_t(k)] + slot[size_t(k + 1)] + slot[size_t(k + 2)] + slot[size_t(k + 3)], 150.0)
            << k;
    // Weights of a first lactation in milk (columns 14-18) from her calving on.
    EXPECT_EQ(col("UK700001", 7, 3, 14, 5).trimmed(), QStringLiteral("0"));
    EXPECT_GT(col("UK700001", 0, 3, 14, 5).trimmed().toInt(), 20000);
    EXPECT_EQ(col("UK700001", 0, 3, 9, 5).trimmed(), QString());
}

// A national benchmarking run's head counts: rows 0 to 12 month by month to
// the working date; a calved cow counts on the farm from the first row on or
// after her calving and, when she leaves, in the row of her departure.
TEST_F(HerdMonths, BenchmarkingHeadCountsOfCalvedCows)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-01-10 purchase UK700002 sex=H dob=2022-03-01 mgt=2\n"
                                 "2023-09-01 calving UK700001 calf=UK800001 sex=B\n"
                                 "2024-03-15 sale UK700001\n"));
    xavora::g_blnBenchmarkRun = true;
    BuildDaysOnFarmData(QStringLiteral("B1"));
    xavora::g_blnBenchmarkRun = false;
    const auto& rows = xavora::g_lngBenchHerdMonths;
    EXPECT_EQ(rows[12][1], static_cast<long>(vb::DateSerial(2024, 7, 31).serial));
    EXPECT_EQ(rows[0][1], static_cast<long>(vb::DateSerial(2023, 7, 31).serial));
    QString onFarm, left;
    for (int r = 0; r <= 12; ++r) {
        onFarm += QString::number(rows[size_t(r)][2]);
        left += QString::number(rows[size_t(r)][3]);
    }
    EXPECT_EQ(onFarm, QStringLiteral("0011111110000"));
    EXPECT_EQ(left, QStringLiteral("0000000010000"));
}

// The herd-month data built afresh, each animal's month records a line.
QString BuiltMonthRecords()
{
    Xav_Functions_Vorlen::BuildHerdMonthData(QStringLiteral("B1"));
    QString out;
    for (const auto& [animal, months] : xavora::g_dicMonthlyAnimalRecords)
        for (size_t m = 0; m < months.size(); ++m)
            out += QStringLiteral("%1|%2|%3|%4|%5\n").arg(animal).arg(m).arg(months[m][0], months[m][1], months[m][2]);
    return out;
}

// The milk rows taken from the recordings read for the herd's recording days
// (the first build after the days were dropped) are the ones the build's own
// query reads (a build that finds the days already made): the same records,
// with 305-day yields, for cows recorded among a cow of another stock type
// and a removed one, with recordings before the window and after the
// working date, and one entered after the rest dated among a cow's earlier ones.
TEST_F(HerdMonths, MilkRowsFromTheRecordingDaysReadAreTheQuerys)
{
    QString scenario = QStringLiteral("2021-01-10 purchase UK700031 sex=C dob=2019-03-01 mgt=31\n"
                                      "2021-01-10 purchase UK700032 sex=C dob=2019-03-01 mgt=32\n"
                                      "2021-01-10 purchase UK700033 sex=C dob=2019-03-01 mgt=33\n"
                                      "2021-01-10 purchase UK700034 sex=C dob=2019-03-01 mgt=34\n"
                                      "2021-01-10 purchase UK700035 sex=C dob=2019-03-01 mgt=35\n"
                                      "2022-03-01 calving UK700031 calf=UK800031 sex=B\n"
                                      "2022-04-10 calving UK700032 calf=UK800032 sex=B\n"
                                      "2023-05-01 calving UK700031 calf=UK800131 sex=B\n"
                                      "2023-06-15 calving UK700033 calf=UK800033 sex=B\n");
    int k = 0;
    for (vb::Date d = vb::DateSerial(2020, 6, 3); d <= vb::DateSerial(2024, 8, 20); d = d + 30.0, ++k) {
        const QString day = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"));
        for (int cow = 1; cow <= 5; ++cow) {
            if (d < vb::DateSerial(2021, 1, 11) || (cow == 3 && k % 7 == 0)) continue;
            scenario += QStringLiteral("%1 milk UK70003%2 yield=%3 fat=%4 protein=%5 cells=%6\n")
                            .arg(day)
                            .arg(cow)
                            .arg(20.5 + (k * 7 + cow * 3) % 17)
                            .arg(k % 5 == 0 ? 0.0 : 3.5 + (k % 4) * 0.2)
                            .arg(k % 6 == 0 ? 0.0 : 3.1 + (cow % 3) * 0.1)
                            .arg(k % 3 == 0 ? 0 : 80 + (k * cow) % 300);
        }
    }
    ASSERT_NO_FATAL_FAILURE(herd(scenario.toLatin1().constData()));
    Run(QStringLiteral("UPDATE Livestock SET LSIDType = 'B2' WHERE LSEarTag = 'UK700034'"));
    Run(QStringLiteral("UPDATE Livestock SET LSDeleteInd = 'R' WHERE LSEarTag = 'UK700035'"));
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSSex) VALUES ('M1', 9000, 'TANK', '', 'F')"));
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (9000, #2024-01-05#, 1000, 0, 0)"));
    // Entered after the rest, dated among a cow's earlier recordings.
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount) "
                       "VALUES (%1, #2023-11-14#, 41.5, 0, 0, 4.4, 3.4, 950)").arg(id("UK700031")));
    auto built = [&] {
        QString out = BuiltMonthRecords();
        for (const auto& [animal, due] : xavora::g_dicDueDates) out += QStringLiteral("D%1|%2\n").arg(animal).arg(due.serial);
        for (float litres : xavora::g_sngBulkTankMilk4Month) out += QStringLiteral("B%1\n").arg(double(litres));
        return out + QString::number(xavora::g_dtmLastMilkRecording.serial);
    };
    xavora::g->g_rsRecordingsByEnterprise = nullptr;
    const QString fromDaysRead = built();
    ASSERT_TRUE(xavora::g->g_rsRecordingsByEnterprise);
    const QString fromQuery = built();
    EXPECT_EQ(fromDaysRead.toStdString(), fromQuery.toStdString());
    // The cows' 305-day yields are written (milk record columns 1-5) where their lactations reach them.
    EXPECT_NE(col("UK700032", 0, 3, 1, 5).trimmed(), QString());
    EXPECT_EQ(recs("UK700034"), nullptr);
    EXPECT_EQ(recs("UK700035"), nullptr);
}

// The walked cows' movements taken from the recording days' read are the
// query's: kinds and stock types in other cases, a kind after a blank, a
// stock type of another species and a movement after the working date.
TEST_F(HerdMonths, MovementsFromTheRecordingDaysReadAreTheQuerys)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700041 sex=C dob=2020-03-01 mgt=41\n"
                                 "2023-01-10 purchase UK700042 sex=C dob=2020-03-01 mgt=42\n"
                                 "2023-01-10 purchase UK700043 sex=C dob=2020-03-01 mgt=43\n"
                                 "2023-01-10 purchase UK700044 sex=C dob=2020-03-01 mgt=44\n"
                                 "2023-01-10 purchase UK700045 sex=C dob=2020-03-01 mgt=45\n"
                                 "2024-02-20 sale UK700042\n"
                                 "2024-03-15 sale UK700043\n"
                                 "2024-04-15 sale UK700044\n"
                                 "2024-05-15 sale UK700045\n"
                                 "2024-05-01 milk UK700041 yield=20 fat=4 protein=3.2 cells=90\n"));
    Run(QStringLiteral("UPDATE Movements SET MoveIDType = 'pe' WHERE MoveType = 'M' AND MoveIDType LIKE 'P*' AND "
                       "MoveLSID = %1").arg(id("UK700041")));
    Run(QStringLiteral("UPDATE Movements SET MoveLSIDType = 'b1' WHERE MoveType = 'M' AND MoveLSID = %1").arg(id("UK700042")));
    Run(QStringLiteral("UPDATE Movements SET MoveIDType = ' Y' WHERE MoveType = 'M' AND MoveIDType LIKE 'Y*' AND "
                       "MoveLSID = %1").arg(id("UK700043")));
    Run(QStringLiteral("UPDATE Movements SET MoveDate = #2024-08-15# WHERE MoveType = 'M' AND MoveIDType LIKE 'Y*' AND "
                       "MoveLSID = %1").arg(id("UK700044")));
    Run(QStringLiteral("UPDATE Movements SET MoveLSIDType = 'S1' WHERE MoveType = 'M' AND MoveIDType LIKE 'Y*' AND "
                       "MoveLSID = %1").arg(id("UK700045")));
    auto built = [&] { return BuiltMonthRecords(); };
    xavora::g->g_rsRecordingsByEnterprise = nullptr;
    const QString fromDaysRead = built();
    ASSERT_TRUE(xavora::g->g_rsRecordingsByEnterprise);
    const QString fromQuery = built();
    EXPECT_EQ(fromDaysRead.toStdString(), fromQuery.toStdString());
    EXPECT_EQ(bySlot("UK700042", 1, 149, 5), QStringLiteral("ALIVE|ALIVE|ALIVE|ALIVE|SOLD |||||"));
    for (const char* stays : {"UK700043", "UK700044", "UK700045"})
        EXPECT_EQ(col(stays, 0, 1, 149, 5), QStringLiteral("ALIVE")) << stays;
}

// The ear tag's sort key worked out from the tag read is the engine's
// (blank, short, long, accented and blank-ended tags), and the real sex
// looked up in the sexes read is the join's: a sex and a stock type in small
// letters, a sex of the data set's own with its real sex in small letters,
// and one no sex row has.  Two sexes alike (of a letter no animal
// has) send the animals' read to the join, which builds the same records.
TEST_F(HerdMonths, EarTagSortKeysAndRealSexesAreTheEnginesOwn)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700061 sex=C dob=2020-03-01 mgt=61\n"
                                 "2023-01-10 purchase UK700062 sex=C dob=2020-03-01 mgt=62\n"
                                 "2023-01-10 purchase UK700063 sex=C dob=2020-03-01 mgt=63\n"
                                 "2023-01-10 purchase UK700064 sex=C dob=2020-03-01 mgt=64\n"
                                 "2023-01-10 purchase UK700065 sex=C dob=2020-03-01 mgt=65\n"
                                 "2023-01-10 purchase UK700066 sex=B dob=2020-03-01 mgt=66\n"
                                 "2023-11-05 service UK700062\n"
                                 "2023-11-05 service UK700063\n"
                                 "2023-11-05 service UK700064\n"
                                 "2023-11-05 service UK700065\n"));
    const std::int32_t ids[] = {id("UK700061"), id("UK700062"), id("UK700063"), id("UK700064"), id("UK700065"),
                                id("UK700066")};
    const char* const tags[] = {"", "A", "123456789012345678", "\u00c9t\u00e9 12", "UK 1 ", "UK700066"};
    for (int i = 0; i < 6; ++i)
        Run(QStringLiteral("UPDATE Livestock SET LSEarTag = '%1' WHERE LSIDNo = %2").arg(QString::fromUtf8(tags[i])).arg(ids[i]));
    Run(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('b', 'q', 'Odd', 'f', 'F')"));
    const char* const sexes[] = {"C", "c", "C", "Q", "X", "B"};
    for (int i = 0; i < 6; ++i)
        Run(QStringLiteral("UPDATE Livestock SET LSSex = '%1' WHERE LSIDNo = %2").arg(QLatin1String(sexes[i])).arg(ids[i]));
    Run(QStringLiteral("UPDATE Livestock SET LSIDType = 'b1' WHERE LSIDNo = %1").arg(ids[2]));
    const QString lookedUp = BuiltMonthRecords();
    for (int i = 0; i < 6; ++i) {
        const QString key = Text(QStringLiteral("SELECT ") + ulvshared::EarTagSortKeySql(QStringLiteral("LSEarTag"))
                                 + QStringLiteral(" FROM Livestock WHERE LSIDNo = %1").arg(ids[i]));
        const auto it = xavora::g_dicMonthlyAnimalRecords.find(ids[i]);
        ASSERT_NE(it, xavora::g_dicMonthlyAnimalRecords.end()) << i;
        EXPECT_EQ(it->second[0][0].mid(19, 19), key.leftJustified(19, QLatin1Char(' '), true)) << i;
    }
    // The real sex (animal record column 74) as the sex rows give it.
    QString real;
    for (int i = 0; i < 6; ++i) real += xavora::g_dicMonthlyAnimalRecords[ids[i]][0][0].mid(73, 1);
    EXPECT_EQ(real, QStringLiteral("FFFf M"));
    Run(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('G', 'u', 'Other', 'M', 'M')"));
    EXPECT_EQ(BuiltMonthRecords().toStdString(), lookedUp.toStdString());
}

// The dashboard's condition-score and service-interval gauges from the
// month records of six scored and served cows.  The score at calving is the
// one in force as the calving is met: on the calving day the calving comes
// first, so a score of that day is already her next one.  The scores are
// held as whole numbers, so two that round alike make no change ("No
// Data").  Services in the months shown give the Warren rate its data.
TEST_F(HerdMonths, TheDashboardsScoreAndServiceGaugesFromTheMonthRecords)
{
    struct Case {
        const char* name;
        const char* scoredOn;   // the first score: a day of May before the calving, or the calving day
        const char* first;
        const char* inWindow;   // the score at fifty days
        QString change;         // slot 8, the current month's value as text
        bool scoreData;
    };
    const Case cases[] = {
        {"3 before calving, 2 at fifty days", "2024-04-20", "3", "2", QStringLiteral("-1"), true},
        {"3 on the calving day, 3 at fifty days", "", "3", "3", QStringLiteral("3"), true},
        {"2.75 before calving, 3 at fifty days", "2024-04-20", "2.75", "3", QStringLiteral("0"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            // A fresh copy of the reference data set for each herd.
            xavora::ClearOpenDataSet();
            db.reset();
            ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Blank.000"))));
            ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
            HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 7, 31));
            xavora::g->g_strPCID = QStringLiteral("PC1");
        }
        QByteArray text;
        for (int cow = 1; cow <= 6; ++cow) {
            const QByteArray tag = "UK70000" + QByteArray::number(cow);
            text += "2023-01-10 purchase " + tag + " sex=C dob=2020-03-01 mgt=" + QByteArray::number(cow) + "\n";
            const QByteArray calved = "2024-05-0" + QByteArray::number(cow);
            const QByteArray scored = *c.scoredOn ? QByteArray(c.scoredOn) : calved;
            if (scored < calved) text += scored + " score " + tag + " value=" + c.first + "\n";
            text += calved + " calving " + tag + " calf=UK80000" + QByteArray::number(cow) + " sex=B\n";
            if (scored == calved) text += scored + " score " + tag + " value=" + c.first + "\n";
            text += "2024-06-20 score " + tag + " value=" + c.inWindow + "\n";
            text += "2024-06-25 service " + tag + "\n";
            text += "2024-07-16 service " + tag + "\n";
        }
        ASSERT_NO_FATAL_FAILURE(herd(text.constData()));
        BuildDaysOnFarmData(QStringLiteral("B1"));
        const xavora::dashboard::Figures f = xavora::dashboard::GatherFigures(false);
        std::map<int, vb::VariantArray> gauges;
        for (const auto& s : xavora::dashboard::BuildSlotGraphs(f))
            if (s.gauge.IsArray()) gauges[s.slot] = s.gauge.ArrayRef();
        ASSERT_EQ(gauges.count(8), 1u);
        ASSERT_EQ(gauges.count(4), 1u);
        // Six cows 40 to 100 days from calving at the month's end.
        EXPECT_EQ(f.bcsCows[0], 6);
        const vb::VariantArray score = gauges[8];
        EXPECT_EQ(vb::CStr(score[3].ArrayRef()[0]), c.change);
        EXPECT_EQ(!score[1].IsEmpty(), c.scoreData) << "the good band of slot 8";
        // The second services, 21 days after the first, are in band 2 of month 0.
        EXPECT_EQ(f.serviceBands[2][0], 6);
        const vb::VariantArray warren = gauges[4];
        EXPECT_FALSE(warren[1].IsEmpty()) << "the service interval gauge has data";
        xavora::g_dicMonthlyAnimalRecords.clear();
        xavora::g_dicAnimalServices.clear();
        xavora::g_dicDueDates.clear();
    }
}

// Each build starts from the table the one before left: whatever that held
// (other animals, other slots, longer texts, more slots) gives way to what
// this herd makes, and a copy of an old text someone kept is left as it was.
TEST_F(HerdMonths, ABuildOverThePreviousTableGivesTheFreshTable)
{
    ASSERT_NO_FATAL_FAILURE(herd(kStaysOfThreeCows));
    using Table = std::map<std::int32_t, std::vector<std::array<QString, 3>>>;
    // The texts copied out character by character: sharing nothing with the table.
    const auto copied = [] {
        Table t;
        for (const auto& [animal, months] : xavora::g_dicMonthlyAnimalRecords)
            for (const auto& texts : months) {
                auto& to = t[animal].emplace_back();
                for (size_t k = 0; k < 3; ++k)
                    if (!texts[k].isNull()) to[k] = QString(texts[k].constData(), texts[k].size());
            }
        return t;
    };
    const auto nullSlots = [] {
        std::vector<std::pair<std::int32_t, size_t>> out;
        for (const auto& [animal, months] : xavora::g_dicMonthlyAnimalRecords)
            for (size_t m = 0; m < months.size(); ++m)
                if (months[m][0].isNull() && months[m][1].isNull() && months[m][2].isNull()) out.emplace_back(animal, m);
        return out;
    };
    BuildDaysOnFarmData(QStringLiteral("B1"));
    const Table fresh = copied();
    const auto freshNull = nullSlots();
    ASSERT_EQ(fresh.size(), 4u);
    ASSERT_FALSE(freshNull.empty());

    for (const auto& cas : {"as left", "scribbled over"}) {
        SCOPED_TRACE(cas);
        QString kept;
        if (QLatin1String(cas) == QLatin1String("scribbled over")) {
            const QString scribble(200, QLatin1Char('#'));
            for (auto& [animal, months] : xavora::g_dicMonthlyAnimalRecords)
                for (auto& texts : months)
                    for (QString& text : texts) text = QString(scribble.constData(), scribble.size());
            xavora::g_dicMonthlyAnimalRecords[1].assign(13, {scribble, scribble, scribble});
            xavora::g_dicMonthlyAnimalRecords[999999].assign(10, {scribble, scribble, scribble});
            kept = xavora::g_dicMonthlyAnimalRecords.begin()->second[0][0];
        }
        BuildDaysOnFarmData(QStringLiteral("B1"));
        EXPECT_TRUE(copied() == fresh);
        EXPECT_EQ(nullSlots(), freshNull);
        if (!kept.isNull()) EXPECT_EQ(kept, QString(200, QLatin1Char('#')));
    }
}

TEST_F(HerdMonths, WithoutADataSetEverythingIsEmpty)
{
    xavora::g_dicMonthlyAnimalRecords[7] = xavora::MonthlyAnimalRecords(10);
    xavora::g_dicDueDates[7] = vb::DateSerial(2024, 1, 1);
    xavora::ClearOpenDataSet();
    BuildDaysOnFarmData();
    EXPECT_TRUE(xavora::g_dicMonthlyAnimalRecords.empty());
    EXPECT_TRUE(xavora::g_dicDueDates.empty());
}

} // namespace
