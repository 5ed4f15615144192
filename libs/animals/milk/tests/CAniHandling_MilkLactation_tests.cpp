// One cow's lactation milk figures: the recording table laid out from her
// recordings and the herd's recording days, its gaps filled, and the window
// and 305-day results.
#include "libs/animals/milk/tests/MilkHerd.h"

#include "libs/animals/milk/MilkCommon.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <vector>

class CAniHandlingMilkLactation : public milk_test::MilkHerd {
protected:
    void SetUp() override
    {
        MilkHerd::SetUp();
        animal(1);
    }
    // The herd's recording days, ascending.
    static std::shared_ptr<jet::ado::Recordset> herdDays(const std::vector<vb::Date>& days)
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        for (const vb::Date d : days) {
            rs->AddNew();
            rs->Fields(QStringLiteral("MADate")) = vb::Variant(d);
            rs->Update();
        }
        if (!days.empty()) rs->MoveFirst();
        return rs;
    }
    static double cell(const CAniHandling& h, long row, int column) { return h.m_recordingTable.at(row).v[column]; }
    static bool official(const CAniHandling& h, long row) { return h.m_recordingTable.at(row).official; }
    static size_t room(const CAniHandling& h) { return h.m_recordingTable.size() - 1; }

    // The window figures of cow 1.
    struct Figures {
        std::int32_t kg = -1, value = -1, kg305 = -1, recordings305 = -1, averageCells = -1, threeTimes = -1,
                     tests = -1, tests305 = -1, threeTimes305 = -1;
        float kgDay = -1, lastRec = -1, fat = -1, protein = -1, fat305 = -1;
    };
    Figures figures(vb::Date start, vb::Date end, const std::vector<vb::Date>& days = {}, bool icar = false,
                    bool maintain = false, bool officialYieldOnly = false, CAniHandling* on = nullptr)
    {
        CAniHandling own;
        CAniHandling& h = on ? *on : own;
        Figures f;
        h.GetCowLactationMilkDetails(1, QStringLiteral("B1"), start, end, &f.kg, &f.value, &f.kgDay, &f.lastRec, &f.fat,
                                     &f.protein, nullptr, nullptr, &f.kg305, &f.fat305, nullptr, nullptr, nullptr,
                                     &f.recordings305, false, nullptr, false, &f.threeTimes, maintain, herdDays(days),
                                     nullptr, &f.tests, &f.tests305, &f.threeTimes305, &f.averageCells, nullptr,
                                     officialYieldOnly, icar);
        return f;
    }
    const vb::Date S = day(2022, 1, 1);
    vb::Date at(int offset) const { return S + double(offset); }
};

namespace {

using namespace milk;

TEST_F(CAniHandlingMilkLactation, SpansBetweenRecordingsGiveTheWindowFigures)
{
    rec(1, at(10), 20, 0, 0, 4.0);
    rec(1, at(40), 30, 0, 0, 3.5);
    const Figures f = figures(S, at(60));
    EXPECT_EQ(f.kg, 1700);
    EXPECT_FLOAT_EQ(f.kgDay, 28.333334f);
    EXPECT_FLOAT_EQ(f.fat, 3.5588236f);
    EXPECT_FLOAT_EQ(f.lastRec, 30.0f);
    EXPECT_EQ(f.kg305, 0);   // the window is shorter than 305 days
    EXPECT_EQ(f.recordings305, 0);
    // With the ICAR rules the first row stands for 25 days and the second for 15.
    EXPECT_EQ(figures(S, at(60), {}, true).kg, 1550);
    // A short window keeps its count of official rows (and the closing span's) on request.
    EXPECT_EQ(figures(S, at(60), {}, false, true).recordings305, 3);
}

TEST_F(CAniHandlingMilkLactation, TheRowOnDay305CarriesTheBoundary)
{
    rec(1, at(300), 20, 0, 0, 4.0);
    rec(1, at(310), 30, 0, 0, 4.0);
    const Figures f = figures(S, at(330));
    EXPECT_EQ(f.kg, 6900);
    EXPECT_EQ(f.kg305, 6150);
    EXPECT_FLOAT_EQ(f.fat305, 4.0f);
    EXPECT_EQ(f.recordings305, 2);
}

TEST_F(CAniHandlingMilkLactation, CellCountsAreAveragedByKilograms)
{
    rec(1, at(10), 20, 0, 0, 0, 0, 0, 100);
    rec(1, at(40), 30);
    const Figures f = figures(S, at(40));
    EXPECT_EQ(f.kg, 1100);
    EXPECT_EQ(f.averageCells, 18);
}

// Whole kilograms are rounded as Round rounds: halves (as the value's
// decimal text shows them) to the even number, the rest to the nearer one.
TEST(MilkRoundLong, RoundsAsRoundDoes)
{
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, -0.5, 0.49999, 0.50001, 2.345e3, 1234567.5,
                                  2.4999999999999996, 2.5000000000000004, 0.49999999999999994, -1234.5000001,
                                  999999999.5, 999999998.5, 1000000000.5, -1000000001.5, 12.9999999, 0.07};
    for (int i = -2000; i <= 2000; ++i) {
        values.push_back(i / 8.0);
        values.push_back(i * 0.1 + 0.05);
        values.push_back(i * 1234.5678 / 7.0);
    }
    for (const double v : values)
        EXPECT_EQ(RoundLong(v), static_cast<std::int32_t>(vb::Round(v))) << std::setprecision(17) << v;
    EXPECT_EQ(RoundLong(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(CAniHandlingMilkLactation, NoRowsGiveZeros)
{
    const Figures f = figures(S, at(60), {}, false, true);
    EXPECT_EQ(f.kg, 0);
    EXPECT_EQ(f.value, 0);
    EXPECT_EQ(f.kgDay, 0.0f);
    EXPECT_EQ(f.lastRec, 0.0f);
    EXPECT_EQ(f.recordings305, 0);
    EXPECT_EQ(f.averageCells, 0);
    EXPECT_EQ(f.threeTimes, 0);
}

TEST_F(CAniHandlingMilkLactation, ValueUsesTheMilkPriceOfEachRowsDay)
{
    run("INSERT INTO MilkPrice VALUES (#01/01/2020#, 0.25, 0, 0, 0, 0, 0)");
    rec(1, at(10), 20, 0, 0, 4.0);
    rec(1, at(40), 30, 0, 0, 3.5);
    EXPECT_EQ(figures(S, at(60)).value, 425);   // 1700 kg at 0.25
}

TEST_F(CAniHandlingMilkLactation, HerdDaysAreInterpolatedBetweenRecordings)
{
    rec(1, at(100), 15, 15, 0, 4.0, 3.0);
    rec(1, at(110), 10, 10, 0, 3.5, 3.0);
    CAniHandling h;
    std::vector<vb::Variant> daily;
    std::int32_t kg = 0;
    h.GetCowLactationMilkDetails(1, QStringLiteral("B1"), at(90), at(110), &kg, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false,
                                 nullptr, false, nullptr, false, herdDays({at(100), at(104)}), nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, false, false, false, vb::Date(), vb::Date(),
                                 vb::Date(), true, &daily);
    // The herd day shares no day with her: its own row, official, between hers.
    ASSERT_EQ(cell(h, 2, RecDateLong), DayNumber(at(104)));
    EXPECT_TRUE(official(h, 2));
    EXPECT_FLOAT_EQ(float(cell(h, 2, CurrentYield)), 26.0f);
    EXPECT_NEAR(cell(h, 2, CurrentFat), 3.846, 0.001);
    EXPECT_DOUBLE_EQ(cell(h, 2, LastQty(1)), 4.0);
    EXPECT_DOUBLE_EQ(cell(h, 2, NextQty(1)), 3.5);
    EXPECT_FLOAT_EQ(float(cell(h, 2, CurrentProtein)), 3.0f);
    // Day by day: 30 kg up to day 100, 26 kg for the herd day's span, 20 kg after.
    ASSERT_EQ(daily.size(), 22u);   // elements 1 to 21 (the window's 20 days + 1)
    EXPECT_DOUBLE_EQ(daily[10].ToDouble(), 30.0);
    EXPECT_DOUBLE_EQ(daily[11].ToDouble(), 26.0);
    EXPECT_DOUBLE_EQ(daily[20].ToDouble(), 20.0);
    EXPECT_DOUBLE_EQ(daily[21].ToDouble(), 0.0);
    EXPECT_EQ(kg, 300 + 4 * 26 + 6 * 20);
}

TEST_F(CAniHandlingMilkLactation, RowsOfTheTable)
{
    // A yield above 99 kg is held as 0 and filled; it is still a three-times milking.
    rec(1, at(20), 40, 35, 30, 4.0, 3.0);
    rec(1, at(10), 10, 10, 0, 4.0);
    rec(1, at(30), 0, 0, 0, 0, 0, 0, 150);             // cell count only: a test, not official
    rec(1, at(304), 10, 10, 5, 4.0);                   // day 305 of the window
    rec(1, at(305), 10, 10, 5, 4.0, 3.1);              // day 306
    rec(1, S, 50, 0, 0, 4.0);                          // on the start day: not in her own query
    CAniHandling h;
    const Figures f = figures(S, at(305), {at(20), at(50)}, false, false, false, &h);
    std::vector<long> days;
    for (long i = 1; i <= 6; ++i) days.push_back(long(cell(h, i, RecDateLong)));
    EXPECT_EQ(days, (std::vector<long>{DayNumber(at(10)), DayNumber(at(20)), DayNumber(at(30)), DayNumber(at(50)),
                                       DayNumber(at(304)), DayNumber(at(305))}));
    // Between 20 kg on day 10 and 25 kg on day 304 (the cell count alone and the herd day hold none).
    EXPECT_FLOAT_EQ(float(cell(h, 2, CurrentYield)), float((20.0 * 284 + 25.0 * 10) / 294));
    EXPECT_FALSE(official(h, 3));
    EXPECT_TRUE(official(h, 4));
    EXPECT_EQ(f.threeTimes, 3);
    EXPECT_EQ(f.threeTimes305, 2);
    EXPECT_EQ(f.tests, 5);
    EXPECT_EQ(f.tests305, 4);

    // Only official recordings: the cell-count-only day leaves no row at all.
    CAniHandling officialOnly;
    figures(S, at(40), {at(30)}, false, false, true, &officialOnly);
    EXPECT_EQ(cell(officialOnly, 3, RecDateLong), 0.0);   // never written: rows 1 and 2 only
    EXPECT_EQ(cell(officialOnly, 2, RecDateLong), DayNumber(at(20)));
}

TEST_F(CAniHandlingMilkLactation, PartOfALactationLooksBeforeAndAfterTheWindow)
{
    const vb::Date calved = day(2022, 1, 1), start = day(2022, 3, 1), end = day(2022, 3, 31);
    rec(1, day(2022, 2, 10), 20, 0, 0, 0, 3.2);        // protein only: found no more, fat was found first
    rec(1, day(2022, 2, 20), 24, 0, 0, 4.1, 0);
    rec(1, day(2022, 2, 28), 150, 0, 0);               // not official, still the latest yield
    rec(1, day(2022, 4, 5), 18, 0, 0, 3.9, 3.4);
    auto call = [&](CAniHandling& h, vb::Date lastCalved, vb::Date dry, std::int32_t& kg) {
        h.GetCowLactationMilkDetails(1, QStringLiteral("B1"), start, end, &kg, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     false, nullptr, false, nullptr, false, herdDays({}), nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, false, false, true, lastCalved, dry);
    };
    CAniHandling h;
    std::int32_t kg = -1;
    call(h, calved, day(2022, 6, 1), kg);
    // No recording and no herd day in the window: one row on its end.
    ASSERT_EQ(cell(h, 1, RecDateLong), DayNumber(end));
    EXPECT_TRUE(official(h, 1));
    EXPECT_EQ(cell(h, 1, LastDate(0)), DayNumber(day(2022, 2, 28)));
    EXPECT_EQ(cell(h, 1, LastQty(0)), 150.0);
    EXPECT_FLOAT_EQ(float(cell(h, 1, LastQty(1))), 4.1f);
    EXPECT_EQ(cell(h, 1, LastQty(2)), 0.0);
    EXPECT_FLOAT_EQ(float(cell(h, 1, NextQty(2))), 3.4f);
    EXPECT_EQ(cell(h, 1, NextQty(0)), 18.0);
    EXPECT_GT(kg, 0);

    // Dried off before the window's end: no look-ups and no end row.
    CAniHandling dried;
    kg = -1;
    call(dried, calved, day(2022, 3, 20), kg);
    EXPECT_EQ(kg, 0);
    // No calving date: nothing is set at all.
    kg = -1;
    call(dried, vb::Date(), vb::Date(), kg);
    EXPECT_EQ(kg, -1);
}

TEST_F(CAniHandlingMilkLactation, AHerdIsWalkedWithTheCallersCursors)
{
    animal(7);
    animal(9);
    rec(7, at(5), 20, 0, 0, 4.0);
    rec(7, at(20), 22, 0, 0, 4.0);
    rec(7, at(80), 25, 0, 0, 4.0);   // after the window
    rec(9, at(15), 30, 0, 0, 4.0);
    auto all = db->OpenRecordset(QStringLiteral("SELECT *, ") + QString::fromLatin1(kRecordingFlags) +
                                     QStringLiteral(" FROM MilkAn WHERE MALSID IN (7, 9) ORDER BY MALSID, MADate"),
                                 jet::dbOpenSnapshot);
    auto days = herdDays({at(-30), at(10), at(30), at(90)});
    days->MoveLast();   // as the previous cow's call left it
    CAniHandling h;
    std::int32_t kg7 = 0, kg9 = 0;
    auto call = [&](std::int32_t lsid, std::int32_t& kg) {
        h.GetCowLactationMilkDetails(lsid, QStringLiteral("B1"), S, at(60), &kg, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     false, nullptr, false, nullptr, false, days, all);
    };
    call(7, kg7);
    EXPECT_EQ(cell(h, 2, RecDateLong), DayNumber(at(10)));   // the herd day after the start
    EXPECT_EQ(vb::CDate(all->Fields(QStringLiteral("MADate")).Value()), at(80));
    all->MoveNext();
    call(9, kg9);
    // The herd day on day 10 is filled between 20 and 22 kg, the one on day 30 from 22 kg.
    EXPECT_EQ(kg7, 1303);
    EXPECT_EQ(kg9, 10 * 30 + 5 * 30 + 15 * 30 + 30 * 30);
    EXPECT_TRUE(all->EOF_());
    EXPECT_EQ(vb::CDate(days->Fields(QStringLiteral("MADate")).Value()), at(90));
}

// A caller's recordings read without the official flags: a row is official
// with two of the yield, fat, protein and lactose above nought (Null as
// nought, no cap on the yield), or, counting cell-count-only rows, with a
// cell count and none of fat, protein and lactose.
TEST_F(CAniHandlingMilkLactation, CallersRowsWithoutFlagsAreOfficialByTheirValues)
{
    struct Case {
        const char* values;   // MAQty1, MAQty2, MAFat, MAProtein, MALactose, MACellCount
        bool official, withCellCountOnly;
    } const cases[] = {
        {"20, 0, 4, 0, 0, 0", true, true},     {"20, 0, 0, 0, 0, 150", false, true},
        {"0, 0, 4, 3, 0, 0", true, true},      {"0, 0, 4, 0, 0, 0", false, false},
        {"Null, 0, 4, 0, 0, 0", false, false}, {"150, 0, 4, 0, 0, 0", true, true},
        {"0, 0, Null, 0, 0, 150", false, true}, {"10, Null, 0, 3, Null, 0", true, true},
    };
    const int n = static_cast<int>(std::size(cases));
    for (int i = 0; i < n; ++i)
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (1, %1, %2)")
                .arg(ulvshared::SqlDate(at(10 * (i + 1))), QString::fromLatin1(cases[i].values)));
    for (const bool cellCountOnly : {false, true}) {
        auto rows = db->OpenRecordset(QStringLiteral("SELECT MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, "
                                                     "MALactose, MACellCount FROM MilkAn ORDER BY MADate"),
                                      jet::dbOpenSnapshot);
        CAniHandling h;
        std::int32_t kg = -1;
        h.GetCowLactationMilkDetails(1, QStringLiteral("B1"), S, at(200), &kg, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     cellCountOnly, nullptr, false, nullptr, false, herdDays({}), rows, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, false, false, false, vb::Date(), vb::Date(),
                                     vb::Date(), false, nullptr, true);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(cell(h, i + 1, RecDateLong), DayNumber(at(10 * (i + 1))));
            EXPECT_EQ(official(h, i + 1), cellCountOnly ? cases[i].withCellCountOnly : cases[i].official)
                << "case " << i << (cellCountOnly ? " with cell-count-only rows" : "");
        }
    }
}

TEST_F(CAniHandlingMilkLactation, TheTableGrowsTwentyRowsAtATime)
{
    std::vector<vb::Date> days;
    for (int i = 1; i <= 41; ++i) days.push_back(at(i));
    CAniHandling h;
    figures(S, at(60), days, false, false, false, &h);
    EXPECT_EQ(room(h), 60u);
    days.clear();
    for (int i = 1; i <= 61; ++i) days.push_back(at(i));
    figures(S, at(70), days, false, false, false, &h);
    EXPECT_EQ(room(h), 80u);
}

TEST_F(CAniHandlingMilkLactation, AnErrorIsShownAndTheCallReturns)
{
    expectErrorBox = true;
    rec(1, at(10), 20);
    auto missingFlags = db->OpenRecordset(QStringLiteral("SELECT * FROM MilkAn"), jet::dbOpenSnapshot);
    CAniHandling h;
    std::int32_t kg = -1;
    h.GetCowLactationMilkDetails(1, QStringLiteral("B1"), S, at(60), &kg, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr,
                                 false, nullptr, false, herdDays({}), missingFlags);
    EXPECT_EQ(kg, -1);
    ASSERT_EQ(dialogs->Asked().size(), 1u);
    EXPECT_TRUE(dialogs->Asked()[0].prompt.startsWith(QStringLiteral("Error - ")));
}

} // namespace

