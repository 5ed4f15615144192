// The herd fertility summary's figures worked out by hand on a small event
// stream: the dates and windows, the herd composition and lameness, the
// fertility snapshots, the service windows, the recording columns, the
// 305-day yields, the cull rule, the Fertex costs and the benchmark fields.
#include "app/reports/summaries/FertilitySummaryData.h"

#include "app/Globals.h"
#include "platform/vb/Date.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace FertilitySummary_tests {

namespace {

using namespace summarydata;

std::int32_t D(int y, int m, int d) { return DayOf(vb::DateSerial(y, m, d)); }

SummaryEvent ev(std::int32_t lsid, std::int32_t day, char type, std::int32_t lact, std::int32_t dim = 0)
{
    SummaryEvent e;
    e.lsid = lsid;
    e.day = day;
    e.type = QLatin1Char(type);
    e.lactNo = lact;
    e.daysInMilk = dim;
    return e;
}

SummaryEvent serve(std::int32_t lsid, std::int32_t day, std::int32_t lact, std::int32_t dim, int no, bool pregnant,
                   std::int32_t due = 0)
{
    SummaryEvent e = ev(lsid, day, 'S', lact, dim);
    e.serveNo = no;
    e.servePregnant = pregnant;
    e.serveDue = due;
    return e;
}

SummaryEvent recording(std::int32_t lsid, std::int32_t day, std::int32_t lact, std::int32_t dim, double y, double fat,
                       double prot, double scc)
{
    SummaryEvent e = ev(lsid, day, 'R', lact, dim);
    e.yield = y;
    e.fat = fat;
    e.protein = prot;
    e.scc = scc;
    return e;
}

class FertilitySummaryFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!xavora::pf) xavora::CreateGlobalObjects();
    }

    // Report date 15 Jun 2024; recordings of which the oldest counted lies
    // more than 380 days before the newest.
    FertilityDates dates() const
    {
        return MakeFertilityDates(vb::DateSerial(2024, 6, 15), 50, 50, 45,
                                  {D(2024, 7, 1), D(2024, 6, 10), D(2024, 5, 10), D(2024, 4, 10), D(2024, 3, 10),
                                   D(2023, 5, 1), D(2022, 5, 1)});
    }

    // Cow 1: calved 1 Sep 2023 (her second calving), served on day 50 (not
    // in calf) and day 71 (in calf, due 18 Aug 2024), lame on days 30 and
    // 150, recorded twice.  Cow 3: calved 1 Dec 2023, lame on day 20,
    // served once, late, on the last day of the "Last Qtr" window.
    std::vector<SummaryEvent> herd() const
    {
        std::vector<SummaryEvent> e;
        e.push_back(ev(1, D(2020, 1, 1), 'A', 0));
        e.push_back(ev(1, D(2023, 9, 1), 'B', 2, 1));
        e.push_back(ev(1, D(2023, 9, 30), 'L', 2, 30));
        e.push_back(serve(1, D(2023, 10, 20), 2, 50, 1, false));
        e.push_back(serve(1, D(2023, 11, 10), 2, 71, 2, true, D(2024, 8, 18)));
        e.push_back(ev(1, D(2024, 1, 28), 'L', 2, 150));
        e.push_back(recording(1, D(2024, 5, 10), 2, 253, 30, 4.0, 3.2, 100));
        e.push_back(recording(1, D(2024, 6, 10), 2, 284, 28, 4.2, 3.3, 150));

        e.push_back(ev(3, D(2021, 1, 1), 'A', 0));
        e.push_back(ev(3, D(2023, 12, 1), 'B', 2, 1));
        e.push_back(ev(3, D(2023, 12, 20), 'L', 2, 20));
        e.push_back(serve(3, D(2024, 2, 29), 2, 91, 1, false));
        return e;
    }

    // Cow 2: calved as cow 1 did, and her cull date falls on her service.
    static std::vector<SummaryEvent> culledCow()
    {
        std::vector<SummaryEvent> e;
        e.push_back(ev(2, D(2020, 1, 1), 'A', 0));
        e.push_back(ev(2, D(2023, 9, 1), 'B', 3, 1));
        SummaryEvent culled = serve(2, D(2023, 11, 10), 3, 71, 1, true, D(2024, 8, 18));
        culled.cullDay = D(2023, 11, 10);
        e.push_back(culled);
        return e;
    }

    static AnimalYields yields(bool holdCow3)
    {
        AnimalYields y;
        y.Lactation305 = [holdCow3](std::int32_t lsid, vb::Date, double& kg, std::int32_t& lact) {
            if (lsid == 3 && !holdCow3) return false;
            kg = lsid == 1 ? 9000.4 : 7000;
            lact = 2;
            return true;
        };
        return y;
    }
};

TEST_F(FertilitySummaryFigures, DatesAndWindowsFollowTheReportDate)
{
    // The worked example: report date 12 Dec 2006.
    const FertilityDates x = MakeFertilityDates(vb::DateSerial(2006, 12, 12), 50, 50, 45, {});
    EXPECT_EQ(x.WStart[1], D(2006, 9, 1));
    EXPECT_EQ(x.WEnd[1], D(2006, 12, 12));
    EXPECT_EQ(x.WStart[2], D(2006, 6, 1));
    EXPECT_EQ(x.WEnd[2], D(2006, 8, 31));
    EXPECT_EQ(x.WStart[3], D(2005, 12, 13));
    EXPECT_EQ(x.WStart[4], D(2005, 6, 1));
    EXPECT_EQ(x.WEnd[4], D(2005, 11, 30));
    EXPECT_EQ(x.F[1], D(2006, 10, 23));
    EXPECT_EQ(x.F[4], D(2005, 12, 11));
    // A date lies in the first window of W1, W2, W4, W3 that holds it.
    EXPECT_EQ(x.WindowOf(D(2006, 8, 31)), 2);
    EXPECT_EQ(x.WindowOf(D(2006, 10, 1)), 1);
    EXPECT_EQ(x.WindowOf(D(2006, 1, 1)), 3);
    EXPECT_EQ(x.WindowOf(D(2005, 7, 1)), 4);
    EXPECT_EQ(x.WindowOf(D(2005, 12, 1)), 0);
    EXPECT_EQ(x.N, 0);

    // Recordings: later than the report date left out, the fourth date's
    // next day starts the three-recording window, counting stops after the
    // first date over 380 days older than the newest.
    const FertilityDates d = dates();
    EXPECT_EQ(d.L1, D(2024, 6, 10));
    EXPECT_EQ(d.L2, D(2024, 5, 10));
    EXPECT_EQ(d.ThreeStart, D(2024, 3, 11));
    EXPECT_EQ(d.E, D(2023, 5, 1));
    EXPECT_EQ(d.N, 5);

    // One recording: L2 empty, the three-recording window is L1 alone.
    const FertilityDates one = MakeFertilityDates(vb::DateSerial(2024, 6, 15), 50, 50, 45, {D(2024, 6, 10)});
    EXPECT_EQ(one.L2, 0);
    EXPECT_EQ(one.ThreeStart, D(2024, 6, 10));
    EXPECT_EQ(one.N, 1);
}

TEST_F(FertilitySummaryFigures, PageFiguresOfASmallHerd)
{
    const FertilityDates d = dates();
    const FertilityTallies t = WalkFertilityEvents(herd(), d, yields(true));
    const FertilityPage p = FertilityPageFigures(d, t, FertexSettings{});
    const struct {
        const char* label;
        const char* text;
    } expected[] = {
        // Composition at the report date: two cows in milk.
        {"lblThisCiM", "2"}, {"lblThisHiM", "0"}, {"lblThisTotalHerd", "2"}, {"lblLastCiM", "0"},
        // Lameness: two cases within 100 days in milk over 200 cow-days, three
        // in all over 289 + 198 cow-days.
        {"lblCurrLame100D", "365"}, {"lblCurrLameOverall", "225"},
        // Calving index and services to conception of cow 1.
        {"lbl50DCI", "352"}, {"lbl50DCIM", "352"}, {"lbl50DCIH", "352"}, {"lbl50DSPC", "2.0"},
        // At F1 (26 Apr 2024) cow 1 is 238 days calved and in calf on day 71;
        // cow 3 is 147 days calved and not in calf.
        {"lbl50D100d", "0.50"}, {"lbl50D200d", "1.00"}, {"lbl50D300d", ""},
        // No cow calved fewer than 72 days before F1.
        {"lbl50DYTC", ""},
        // The "Last 12 months" window: cow 1's first service (day 50) and
        // conception (day 71), submitted within 24 days, returned in 21.
        {"lbl12MthCt1S", "50"}, {"lbl12MthCtC", "71"}, {"lbl12Mth24d", "100.0"}, {"lbl12MthRtS", "100.0"},
        {"lbl12MthASCR", "0.50"},
        // Cow 3's service on the last day of "Last Qtr" counts there only:
        // due for submission but served too late.
        {"lblLastCt1S", "91"}, {"lblLast24d", "0.0"}, {"lblLastASCR", "1.00"},
        // Cow 3's return due in "This Qtr" never came.
        {"lblThisRtS", "0.0"}, {"lblThisASCR", "N/A"}, {"lblthisCt1S", ""},
        // Recordings of cow 1 on L1 and L2.
        {"lblThisYCD", "28.0"}, {"lblLastYCD", "30.0"}, {"lbl3MthYCD", "29.0"}, {"lbl3MthBFat", "4.10"},
        {"lbl3MthSCC", "124"}, {"lblThisDiM", "284"},
        // 305-day yields: cows 1 and 3 (7000 kg) at every counted date.
        {"lblThis305Cow", "8000"}, {"lbl12Mth305Cow", "8000"}, {"lblThis305Heif", ""},
        {"lblFert50Day", "26 Apr '24"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(p.labels.value(QString::fromLatin1(e.label)), QString::fromLatin1(e.text)) << e.label;
    EXPECT_EQ(t.AnimalsNotHeld, 0);
}

TEST_F(FertilitySummaryFigures, LamenessRatesPerHundredCowsAYear)
{
    // Cow 1 alone: one case in her first 100 days in milk, two in all, over
    // 289 days in milk to the report date.
    std::vector<SummaryEvent> cow1;
    for (const SummaryEvent& e : herd())
        if (e.lsid == 1) cow1.push_back(e);
    const FertilityDates d = dates();
    const FertilityPage p = FertilityPageFigures(d, WalkFertilityEvents(cow1, d, {}), FertexSettings{});
    EXPECT_EQ(p.labels.value(QStringLiteral("lblCurrLame100D")), QStringLiteral("365"));
    EXPECT_EQ(p.labels.value(QStringLiteral("lblCurrLameOverall")), QStringLiteral("253"));
    EXPECT_EQ(p.labels.value(QStringLiteral("lblPrevLameOverall")), QString());
}

TEST_F(FertilitySummaryFigures, ACullDateOnOrAfterTheEventTakesTheCowOutOfTheSnapshots)
{
    const FertilityDates d = dates();
    std::vector<SummaryEvent> withCulled = culledCow();
    for (const SummaryEvent& e : herd()) withCulled.push_back(e);
    std::stable_sort(withCulled.begin(), withCulled.end(),
                     [](const SummaryEvent& a, const SummaryEvent& b) { return a.lsid < b.lsid; });
    const FertilityPage without = FertilityPageFigures(d, WalkFertilityEvents(herd(), d, {}), FertexSettings{});
    const FertilityPage with = FertilityPageFigures(d, WalkFertilityEvents(withCulled, d, {}), FertexSettings{});
    for (const char* label : {"lbl50DCI", "lbl50DCIH", "lbl50DSPC", "lbl50D100d", "lbl50D200d", "lbl3MthCI",
                              "lbl12MthCI"})
        EXPECT_EQ(with.labels.value(QString::fromLatin1(label)), without.labels.value(QString::fromLatin1(label)))
            << label;
    // She still counts in the herd.
    EXPECT_EQ(with.labels.value(QStringLiteral("lblThisCiM")), QStringLiteral("3"));
    // A cull date of zero never fires: the same cow without it counts.
    std::vector<SummaryEvent> notCulled = withCulled;
    for (SummaryEvent& e : notCulled) e.cullDay = 0;
    const FertilityTallies t = WalkFertilityEvents(notCulled, d, {});
    EXPECT_EQ(t.Snapshot[1][2], 2);
}

TEST_F(FertilitySummaryFigures, AnAnimalTheCollectionDoesNotHoldIsLeftOut)
{
    const FertilityDates d = dates();
    const FertilityTallies t = WalkFertilityEvents(herd(), d, yields(false));
    EXPECT_EQ(t.AnimalsNotHeld, 1);
    const FertilityPage p = FertilityPageFigures(d, t, FertexSettings{});
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThis305Cow")), QStringLiteral("9000"));
}

TEST_F(FertilitySummaryFigures, AnEmptyStreamGivesEmptyFigures)
{
    const FertilityDates d = MakeFertilityDates(vb::DateSerial(2024, 6, 15), 50, 50, 45, {});
    const FertilityTallies t = WalkFertilityEvents({}, d, {});
    EXPECT_EQ(t.Yield305.size(), 20u);
    const FertilityPage p = FertilityPageFigures(d, t, FertexSettings{});
    for (const char* label : {"lbl50DCI", "lbl50DCIM", "lblThisYCD", "lbl12Mth305Cow", "lblCurrLame100D",
                              "lblThisFtxCI", "lblThisFtxFtC", "lblThisYear"})
        EXPECT_EQ(p.labels.value(QString::fromLatin1(label)), QString()) << label;
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThisASCR")), QStringLiteral("N/A"));
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThisCiM")), QStringLiteral("0"));
}

TEST_F(FertilitySummaryFigures, FertexCosts)
{
    EXPECT_EQ(WholeOf(QStringLiteral("2.5")), 2);
    EXPECT_EQ(WholeOf(QStringLiteral("3.5")), 4);
    const FertilityDates d = dates();
    FertilityTallies t;
    t.Yield305.assign(20, {});
    t.Snapshot[1][1] = 400;   // calving index 400 at F1
    t.Snapshot[1][2] = 1;
    t.Snapshot[1][5] = 5;     // 2.5 services per conception
    t.Snapshot[1][6] = 2;
    t.Snapshot[1][14] = 10;   // ten cows 300 days calved: 8 served, 5 in calf
    t.Snapshot[1][15] = 8;
    t.Snapshot[1][13] = 5;
    const FertilityPage p = FertilityPageFigures(d, t, FertexSettings{});
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThisFtxCI")), QStringLiteral("\u00A3-6600.00"));
    // 100 x 20 x (2.2 - 2)
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThisFtxStC")), QStringLiteral("\u00A3400.00"));
    // 1000 x (10 - (80.0 - 50.0))
    EXPECT_EQ(p.labels.value(QStringLiteral("lblThisFtxFtC")), QStringLiteral("\u00A3-20000.00"));
    EXPECT_EQ(p.labels.value(QStringLiteral("lblLastFtxFtC")), QString());
    EXPECT_DOUBLE_EQ(p.fertexChart[1], -6600);
    EXPECT_DOUBLE_EQ(p.fertexChart[3], -20000);
}

TEST_F(FertilitySummaryFigures, BenchmarkFieldsInTheirOrder)
{
    const FertilityDates d = dates();
    const FertilityTallies t = WalkFertilityEvents(herd(), d, yields(true));
    const std::vector<BenchmarkValue> v = FertilityBenchmarkValues(d, t, FertexSettings{});
    auto find = [&](const char* section, const char* field) -> const BenchmarkValue* {
        for (const BenchmarkValue& b : v)
            if (b.section == QLatin1String(section) && b.field == QLatin1String(field)) return &b;
        return nullptr;
    };
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[0].section + v[0].field, QStringLiteral("HP94"));
    EXPECT_EQ(v[3].section + v[3].field, QStringLiteral("HP97"));
    EXPECT_EQ(v[4].section + v[4].field, QStringLiteral("FP1"));
    const struct {
        const char* section;
        const char* field;
        const char* text;
    } expected[] = {{"HP", "94", "365"}, {"FP", "1", "352"},   {"FP", "9", "2.0"},   {"FP", "87", "N/A"},
                    {"FP", "107", "0.50"}, {"FP", "108", "100.0"}, {"PP", "103", "29.0"}, {"FP", "131", "\u00A39240.00"},
                    {"FP", "133", ""},    {"FP", "61", ""}};
    for (const auto& e : expected) {
        const BenchmarkValue* b = find(e.section, e.field);
        ASSERT_NE(b, nullptr) << e.section << e.field;
        EXPECT_EQ(b->text, QString::fromUtf8(e.text)) << e.section << e.field;
    }
    // Every field is sent, empty or not: 4 + 4 x 17 + 5 + 6.
    EXPECT_EQ(v.size(), 83u);
    // The recording figures at k = 4 come before its fertility fields.
    const auto pos = [&](const char* s, const char* f) {
        return std::find_if(v.begin(), v.end(), [&](const BenchmarkValue& b) {
                   return b.section == QLatin1String(s) && b.field == QLatin1String(f);
               }) - v.begin();
    };
    EXPECT_LT(pos("PP", "103"), pos("FP", "61"));
    EXPECT_GT(pos("PP", "103"), pos("FP", "108"));
}

} // namespace

} // namespace FertilitySummary_tests
