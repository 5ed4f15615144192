// The figures of the mobility analysis's charts: the window of occasions a
// chart shows with its period buttons, the shares of scored and missing
// cows, the single and rolling rates of the rate charts and their axes.
#include "app/reports/analyses/MobilityRates.h"

#include <gtest/gtest.h>

namespace MobilityRates_tests {

namespace {

using namespace mobilityrates;

// One record per letter, the statuses of an occasion: "S", "N", "L", "C",
// "U", or "M" for a missing record, "c" for a cure (a sound status).
void add(std::vector<OccasionRecord>& out, long period, const char* statuses)
{
    for (const char* p = statuses; *p; ++p) {
        OccasionRecord r;
        r.period = period;
        r.missing = *p == 'M';
        r.status = r.missing ? QLatin1Char('U') : *p == 'c' ? QLatin1Char('S') : QLatin1Char(*p);
        r.cured = *p == 'c';
        out.push_back(r);
    }
}

TEST(MobilityWindow, OccasionsShownAndPeriodButtons)
{
    struct Case {
        long offset, known;
        bool data;
        long first, last;
        bool back, forward;
    } cases[] = {
        {0, 30, true, 1, 24, true, false},    // 30 >= 13
        {1, 30, true, 13, 30, true, true},    // 30 >= 25
        {2, 30, true, 25, 30, false, true},   // 30 < 37
        {0, 10, true, 1, 10, false, false},
        {0, 0, false, 1, 24, false, false},
        {3, 30, false, 37, 60, false, true},  // beyond the known occasions
        {4, 72, true, 49, 72, false, true},   // the last offset
    };
    for (const Case& c : cases) {
        const Window w = OccasionWindow(c.offset, c.known);
        EXPECT_EQ(w.data, c.data) << c.offset << " " << c.known;
        EXPECT_EQ(w.first, c.first) << c.offset << " " << c.known;
        EXPECT_EQ(w.last, c.last) << c.offset << " " << c.known;
        EXPECT_EQ(CanGoBack(c.offset, c.known), c.back) << c.offset << " " << c.known;
        EXPECT_EQ(CanGoForward(c.offset), c.forward) << c.offset;
    }
}

TEST(MobilityIntegrity, SharesStackToAHundredOrNothing)
{
    std::vector<OccasionRecord> records;
    add(records, 1, "SSSM");   // 75 / 25
    add(records, 3, "M");      // 0 / 100
    add(records, 4, "S");      // outside the window
    const auto rows = IntegrityRows(records, OccasionWindow(0, 3));
    ASSERT_EQ(rows.size(), 3u);   // occasions 3, 2, 1
    EXPECT_DOUBLE_EQ(rows[0].scored, 0);
    EXPECT_DOUBLE_EQ(rows[0].missing, 100);
    EXPECT_DOUBLE_EQ(rows[1].scored + rows[1].missing, 0);   // no record at occasion 2
    EXPECT_DOUBLE_EQ(rows[2].scored, 75);
    EXPECT_DOUBLE_EQ(rows[2].missing, 25);
    // Nothing known: one position of zeros.
    EXPECT_EQ(IntegrityRows(records, OccasionWindow(0, 0)).size(), 1u);
}

TEST(MobilityRateCharts, RatesAgainstTheirOwnDivisors)
{
    // Four occasions, the oldest first: 4, 3, 2, 1.
    std::vector<OccasionRecord> records;
    add(records, 4, "SSSSL");     // 4 sound, 1 lame
    add(records, 3, "SNSSC");     // 1 new lame of 4 sound before; 1 chronic
    add(records, 2, "cSSSCM");    // 1 cured of 2 lame before; 1 missing
    add(records, 1, "SSNCCM");
    const Window w = OccasionWindow(0, 4);

    const auto newLame = RateRows(QStringLiteral("NEWLAME"), records, w);
    ASSERT_EQ(newLame.size(), 4u);
    EXPECT_DOUBLE_EQ(newLame[0].single, 0);    // the leftmost occasion has no rate
    EXPECT_DOUBLE_EQ(newLame[0].rolling, 0);
    EXPECT_DOUBLE_EQ(newLame[1].single, 25);   // 1 of the 4 sound at occasion 4
    EXPECT_DOUBLE_EQ(newLame[1].cows, 1);
    EXPECT_DOUBLE_EQ(newLame[2].single, 0);
    EXPECT_DOUBLE_EQ(newLame[3].single, 25);   // 1 of the 4 sound at occasion 2 (missing left out)
    // Occasions 1, 2, 3 over the sound at 2, 3, 4: (1 + 0 + 1) / (4 + 3 + 4).
    EXPECT_DOUBLE_EQ(newLame[3].rolling, 100.0 * 2 / 11);
    // Near the left edge the occasions before the window count as nothing.
    EXPECT_DOUBLE_EQ(newLame[1].rolling, 100.0 * 1 / 4);

    const auto lame = RateRows(QStringLiteral("LAMERATES"), records, w);
    EXPECT_DOUBLE_EQ(lame[0].single, 20);         // computed for the leftmost too
    EXPECT_DOUBLE_EQ(lame[2].single, 100.0 / 6);  // the missing cow counts as present
    EXPECT_DOUBLE_EQ(lame[3].rolling, 100.0 * (3 + 1 + 2) / (6 + 6 + 5));

    const auto cure = RateRows(QStringLiteral("CURERATES"), records, w);
    EXPECT_DOUBLE_EQ(cure[0].single, 0);
    EXPECT_DOUBLE_EQ(cure[2].single, 50);         // 1 cured of the 2 lame at occasion 3
    EXPECT_DOUBLE_EQ(cure[2].cows, 1);

    const auto chronic = RateRows(QStringLiteral("CHRONICRATES"), records, w);
    EXPECT_DOUBLE_EQ(chronic[3].single, 100.0 * 2 / 6);
    const auto sound = RateRows(QStringLiteral("SOUNDRATES"), records, w);
    EXPECT_DOUBLE_EQ(sound[2].single, 4 * 100.0 / 6);   // the cured cow is sound
}

TEST(MobilityRateCharts, NoCowSoundOrLameBeforeLeavesTheRateAtNought)
{
    std::vector<OccasionRecord> records;
    add(records, 2, "LL");
    add(records, 1, "NS");   // a new lame cow with nobody sound before
    const Window w = OccasionWindow(0, 2);
    EXPECT_DOUBLE_EQ(RateRows(QStringLiteral("NEWLAME"), records, w)[1].single, 0);
    records.clear();
    add(records, 2, "SS");
    add(records, 1, "cS");   // a cure with nobody lame before
    EXPECT_DOUBLE_EQ(RateRows(QStringLiteral("CURERATES"), records, w)[1].single, 0);
}

TEST(MobilityRateCharts, AxesOfTheLargestRateAndCount)
{
    struct Case {
        double largest;
        double top;
        long divisions;
    } rates[] = {{23.4, 25, 5}, {37.5, 40, 8}, {0, 1, 1}, {10, 10, 10}, {20, 20, 20}, {20.2, 25, 5}, {100, 100, 20}},
      counts[] = {{123, 130, 13}, {0, 1, 1}, {17, 17, 17}, {23, 25, 5}, {50, 50, 10}, {51, 60, 6},
                  {200, 200, 20}, {201, 250, 5}};
    for (const Case& c : rates) {
        const Axis a = RateAxis(c.largest);
        EXPECT_DOUBLE_EQ(a.top, c.top) << c.largest;
        EXPECT_EQ(a.divisions, c.divisions) << c.largest;
    }
    for (const Case& c : counts) {
        const Axis a = CountAxis(c.largest);
        EXPECT_DOUBLE_EQ(a.top, c.top) << c.largest;
        EXPECT_EQ(a.divisions, c.divisions) << c.largest;
    }
}

} // namespace

} // namespace MobilityRates_tests
