// The animal: its fields after Init, its lactation and on-farm tables kept
// from calvings, dry-offs and movements, and its milk yields.
#include "libs/animals/model/CLivestock.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace CLivestock_tests {

namespace {

// Builds animals, feeds them events through the collections they own, and compares the tables and
// yields they derive with figures worked out by hand. Calvings, dry-offs and movements update the
// lactation and on-farm tables as they are created, while yields are worked out on request from
// those tables and the milk recordings, then cached. The order of events therefore matters: a
// dry-off needs an earlier calving to end, and recordings are used in the order they were added.
// The small helpers below create one event each, so that a test reads as the animal's history.
vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
// Lactation entries are compared as whole day numbers, hence the rounding here; on-farm periods
// are compared by their serial as it stands.
double day(int y, int m, int d) { return vb::Round(D(y, m, d).serial); }
vb::Date plus(vb::Date d, int days) { return vb::Date{d.serial + days}; }

// The flag must be on before the first calving is created, because a calving entered while it is
// off leaves the lactation table empty.
std::shared_ptr<CLivestock> cow(bool lactations = true)
{
    auto a = std::make_shared<CLivestock>();
    a->Init(QStringLiteral("UK123456100099"), QString(), QStringLiteral("123456100099"), 7);
    a->SetLactations = lactations;
    return a;
}

void calve(CLivestock& a, vb::Date d) { a.Calvings()->Usages()->Create(d, 11); }
void dryOff(CLivestock& a, vb::Date d) { a.Usages()->Usages()->Create(d, 12, QStringLiteral("D")); }
void move(CLivestock& a, vb::Date d, const char* type)
{
    a.Movements()->Movements()->Create(d, QString::fromLatin1(type), QStringLiteral("Neighbour"));
}
// The kg are for one day and are split evenly over the two quantities, so a recording is worth kg
// times days: 20 kg over 30 days gives 600. The days are set on the stored recording after Create,
// so the animal has to work from the recording's present state and not from what it held when
// added.
void record(CLivestock& a, vb::Date d, int days, float kg)
{
    auto r = a.MilkRecordings()->Recordings()->Create(d, kg / 2, kg / 2);
    r->RecordedDays = days;
}

} // namespace

TEST(CLivestock, InitSetsDefaultsParentsAndContainers)
{
    auto a = std::make_shared<CLivestock>();
    a->Sex = QStringLiteral("F");
    a->LSIDType = QStringLiteral("DY");
    a->Init(QStringLiteral("UK1"), QStringLiteral("E1"), QStringLiteral("K1"), 5);
    EXPECT_EQ(a->DOB.serial, D(1985, 1, 1).serial);
    EXPECT_TRUE(a->PedigreeRegistered);
    // Init clears the sex set above but leaves LSIDType alone, so a caller that sets the sex first
    // loses it.
    EXPECT_EQ(a->Sex, QString());
    EXPECT_EQ(a->LSIDType, QStringLiteral("DY"));  // kept
    EXPECT_EQ(a->EarTag, QStringLiteral("UK1"));
    EXPECT_EQ(a->EID, QStringLiteral("E1"));
    EXPECT_EQ(a->Identifier, QStringLiteral("K1"));
    EXPECT_EQ(a->LSIDNo, 5);
    ASSERT_TRUE(a->Sire() && a->GeneticDam() && a->SurrogateDam());
    EXPECT_FALSE(a->Sire()->Calvings());  // parents are not initialised themselves
    EXPECT_TRUE(a->Calvings() && a->Usages() && a->Movements() && a->MilkRecordings()
                && a->JohnesResults());

    // A parent gets no parents of its own; a re-initialised one keeps those it had.
    auto parent = std::make_shared<CLivestock>();
    // The last argument true stops Init from making parents. Below, the same argument on an animal
    // that already has them leaves the existing sire object in place.
    parent->Init(QStringLiteral("UK2"), QString(), QStringLiteral("K2"), 0, true);
    EXPECT_FALSE(parent->Sire());
    const auto sire = a->Sire();
    a->Init(QStringLiteral("UK1"), QString(), QStringLiteral("K1"), 5, true);
    EXPECT_EQ(a->Sire(), sire);

    // A container kept after its animal has gone no longer reaches it.
    std::shared_ptr<CUsagesMain> calvings;
    {
        auto gone = cow();
        calvings = gone->Calvings();
    }
    calvings->Usages()->Create(D(2009, 1, 1), 11);
    EXPECT_EQ(calvings->Usages()->count(), 1);
}

TEST(CLivestock, BreedReadingAsNumberIsStoredWhole)
{
    struct Case { const char* given; const char* stored; int nmr; };
    for (const Case& c : std::vector<Case>{{"07", "7", 7}, {"HO", "HO", 3}, {"12.6", "13", 13}, {"0", "0", 0}, {"00", "0", 0},
                                                {"000000007", "7", 7}, {"123456789", "123456789", 123456789},
                                                {"1234567890", "1234567890", 1234567890}, {" 7", "7", 7},
                                                {"7 ", "7", 7}, {"1a", "1a", 3}}) {
        CLivestock a;
        // Preset to 3 so that a code that is no number, such as HO or 1a, can be seen to leave the
        // breed number untouched.
        a.BreedNMR = 3;
        a.SetBreed(QString::fromLatin1(c.given));
        EXPECT_EQ(a.Breed(), QString::fromLatin1(c.stored)) << c.given;
        EXPECT_EQ(a.BreedNMR, c.nmr) << c.given;
    }
    // A number no breed code can hold raises Overflow and leaves the breed as it was.
    for (const char* given : {"1E+20", "-2147483649", "2147483647.5"}) {
        // The limits are those of a 32-bit integer, tested after rounding: 2147483647.5 rounds up
        // to 2147483648, one too many, and -2147483649 is one below the lowest value.
        CLivestock a;
        a.SetBreed(QStringLiteral("HO"));
        try {
            a.SetBreed(QString::fromLatin1(given));
            ADD_FAILURE() << given << ": no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 6) << given;
        }
        EXPECT_EQ(a.Breed(), QStringLiteral("HO")) << given;
    }
}

TEST(CLivestock, CalvingsAndDryOffsKeepTheLactationTable)
{
    auto a = cow();
    calve(*a, D(2008, 3, 1));
    dryOff(*a, D(2009, 1, 20));
    calve(*a, D(2009, 4, 10));
    ASSERT_EQ(a->Lactations().size(), 10u);
    EXPECT_EQ(a->Lactations()[0].calvingDay, day(2008, 3, 1));
    EXPECT_EQ(a->Lactations()[0].endDay, day(2009, 1, 20));  // the dry-off end stays
    EXPECT_EQ(a->Lactations()[1].lactNo, 2);
    EXPECT_EQ(a->Lactations()[1].calvingDay, day(2009, 4, 10));
    EXPECT_EQ(a->Lactations()[1].endDay, 0);
    EXPECT_EQ(a->LactNo, 2);

    auto b = cow();
    dryOff(*b, D(2008, 1, 1));  // before any calving: nothing
    calve(*b, D(2008, 3, 1));
    calve(*b, D(2009, 4, 10));
    // No dry-off came between the two calvings, so the second one, on 10 April, ends the first
    // lactation on the day before.
    EXPECT_EQ(b->Lactations()[0].endDay, day(2009, 4, 9));
    for (int i = 3; i <= 11; ++i) calve(*b, D(2009 + i, 1, 1));
    // The table is longer than the number of calvings: ten entries after two calvings above,
    // fifteen after eleven here. LactNo tells how many are in use, so code that walks the table
    // must not rely on its size.
    ASSERT_EQ(b->Lactations().size(), 15u);
    EXPECT_EQ(b->Lactations()[0].calvingDay, day(2008, 3, 1));
    EXPECT_EQ(b->Lactations()[10].calvingDay, day(2020, 1, 1));
    EXPECT_EQ(b->LactNo, 11);

    // The same first calving again re-creates the table, losing the dry-off end.
    auto c = cow();
    calve(*c, D(2008, 3, 1));
    dryOff(*c, D(2009, 1, 20));
    calve(*c, D(2008, 3, 1));
    EXPECT_EQ(c->Lactations()[0].endDay, 0);
    EXPECT_EQ(c->LactNo, 1);

    auto off = cow(false);
    // Set by hand to show that with the table switched off a calving does not change the lactation
    // number either.
    off->LactNo = 4;
    calve(*off, D(2008, 3, 1));
    move(*off, D(2008, 3, 2), "P");
    EXPECT_TRUE(off->Lactations().empty());
    EXPECT_EQ(off->OnFarm().size(), 1u);
    EXPECT_EQ(off->LactNo, 4);
}

TEST(CLivestock, MovementsKeepTheOnFarmPeriods)
{
    struct Move { vb::Date date; const char* type; };
    struct Case {
        std::vector<Move> moves;
        std::vector<std::pair<double, double>> periods;  // on, off
    };
    // An arrival while a period is still open closes it on the day before, so a second P on 1 June
    // 2009 ends the first period on 31 May. A departure closes the period on its own day, as Y
    // does on 3 March 2010. A departure with no open period records nothing and leaves one blank
    // period with both dates zero.
    const std::vector<Case> cases = {
        {{{D(2008, 5, 5), "P"}, {D(2009, 6, 1), "P"}},
         {{D(2008, 5, 5).serial, D(2009, 5, 31).serial}, {D(2009, 6, 1).serial, 0}}},
        {{{D(2005, 2, 2), "B"}, {D(2010, 3, 3), "Y"}, {D(2011, 4, 4), "P"}},
         {{D(2005, 2, 2).serial, D(2010, 3, 3).serial}, {D(2011, 4, 4).serial, 0}}},
        {{{D(2010, 3, 3), "Y"}, {D(2010, 3, 4), "M"}}, {{0, 0}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto a = cow();
        for (const Move& m : cases[i].moves) move(*a, m.date, m.type);
        ASSERT_EQ(a->OnFarm().size(), cases[i].periods.size()) << i;
        for (std::size_t p = 0; p < cases[i].periods.size(); ++p) {
            EXPECT_EQ(a->OnFarm()[p].on.serial, cases[i].periods[p].first) << i;
            EXPECT_EQ(a->OnFarm()[p].off.serial, cases[i].periods[p].second) << i;
        }
    }
}

// A cow on the holding since birth, calving on 1 January 2009, recorded every
// 30 days at 20 kg a day.
class CLivestockYields : public ::testing::Test {
protected:
    void SetUp() override
    {
        calve(*a, calving);
        // Twelve recordings of 30 days at 20 kg give 12 x 30 x 20 = 7200 kg for the lactation. The
        // 305-day figure takes ten of them whole and 5 days of the eleventh: 6000 + 100 = 6100 kg.
        for (int k = 1; k <= 12; ++k) record(*a, plus(calving, 30 * k), 30, 20);
    }
    vb::Date calving = D(2009, 1, 1);
    std::shared_ptr<CLivestock> a = cow();
};

TEST_F(CLivestockYields, LactationAndThreeHundredFiveDayYields)
{
    struct Case {
        int daysAfter; bool full; int lact; int lact305; double kg; double kg305;
    };
    // With full set, only finished spans count: at day 200 neither is finished, and at day 310
    // only the 305 days are, so the open lactation gives 0. Without full, the open lactation
    // counts, and with all its recordings: day 200 still gives 7200 kg, not just the milk up to
    // that day.
    const std::vector<Case> cases = {
        {-1, false, 1, 1, 7200, 6100},  // no date: lactation 1 as given
        {200, true, 0, 0, 0, 0},
        {200, false, 1, 0, 7200, 0},
        {310, true, 0, 1, 0, 6100},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the amounts are written even when the answer is zero.
        double kg = -1, kg305 = -1;
        std::int32_t lact = 1, lact305 = 0;
        a->GetLactationAmounts(kg, kg305, c.daysAfter < 0 ? vb::Date() : plus(calving, c.daysAfter),
                               &lact, &lact305, c.full);
        EXPECT_EQ(lact, c.lact) << c.daysAfter << c.full;
        EXPECT_EQ(lact305, c.lact305) << c.daysAfter << c.full;
        EXPECT_DOUBLE_EQ(kg, c.kg) << c.daysAfter << c.full;
        EXPECT_DOUBLE_EQ(kg305, c.kg305) << c.daysAfter << c.full;
    }
    double kg = -1, kg305 = -1;
    std::int32_t lact = 2;
    a->GetLactationAmounts(kg, kg305, vb::Date(), &lact);  // above the calvings
    EXPECT_EQ(kg, 0);
    EXPECT_EQ(kg305, 0);
}

TEST_F(CLivestockYields, SecondCalvingEndsTheFirstLactation)
{
    calve(*a, D(2010, 1, 1));
    double kg = 0, kg305 = 0;
    std::int32_t lact = 0, lact305 = 0;
    // The two amounts can belong to different lactations. On 1 March 2010 the current one is the
    // second, but it is only 59 days old, so the 305-day figure still comes from the first.
    a->GetLactationAmounts(kg, kg305, D(2010, 3, 1), &lact, &lact305, false);
    EXPECT_EQ(lact, 2);
    EXPECT_EQ(lact305, 1);
    EXPECT_DOUBLE_EQ(kg305, 6100);
    EXPECT_DOUBLE_EQ(kg, 0);  // nothing recorded in lactation 2
    vb::Date start, end;
    a->GetLactationDetail(1, start, end);
    EXPECT_EQ(start.serial, calving.serial);
    EXPECT_EQ(end.serial, D(2009, 12, 31).serial);
    a->GetLactationDetail(2, start, end);
    EXPECT_EQ(end.serial, 0);
    // Numbers below 1 or above the last calving give two zero dates and raise no error.
    for (int n : {0, 3}) {
        a->GetLactationDetail(n, start, end);
        EXPECT_EQ(start.serial, 0) << n;
        EXPECT_EQ(end.serial, 0) << n;
    }
}

TEST(CLivestock, RecordingAfterSaleAddsNoKgButAdvancesTheDays)
{
    auto b = cow();
    const vb::Date calving = D(2009, 1, 1);
    move(*b, D(2008, 1, 1), "B");
    calve(*b, calving);
    move(*b, plus(calving, 15), "Y");
    record(*b, plus(calving, 30), 300, 20);  // after the sale: 300 days, no kg
    record(*b, plus(calving, 10), 30, 20);   // on the holding
    double kg = 0, kg305 = 0;
    std::int32_t lact = 1;
    b->GetLactationAmounts(kg, kg305, vb::Date(), &lact);
    EXPECT_DOUBLE_EQ(kg, 600);
    // The recordings are taken in the order they were added, not by date. The one made after the
    // sale uses up 300 of the 305 days without adding milk, which leaves 5 days of the other: 5 x
    // 20 = 100 kg. The whole lactation has no such limit and gets 30 x 20 = 600 kg.
    EXPECT_DOUBLE_EQ(kg305, 100);
}

TEST(CLivestock, LactationBegunBeforePurchaseCountsOnlyWithEarlyRecording)
{
    struct Case { int firstRecording; double kg; };
    // The cow arrives 30 days after calving. A first recording at day 40 is early enough and both
    // recordings count, 2 x 30 x 10 = 600 kg; one at day 70 is too late, and the whole lactation
    // then yields nothing, not just the part before the purchase.
    for (const Case& c : std::vector<Case>{{40, 600}, {70, 0}}) {
        auto a = cow();
        const vb::Date calving = D(2009, 1, 1);
        calve(*a, calving);
        move(*a, plus(calving, 30), "P");
        record(*a, plus(calving, c.firstRecording), 30, 10);
        record(*a, plus(calving, c.firstRecording + 30), 30, 10);
        double kg = 0, kg305 = 0;
        std::int32_t lact = 1;
        a->GetLactationAmounts(kg, kg305, vb::Date(), &lact);
        EXPECT_DOUBLE_EQ(kg, c.kg) << c.firstRecording;
        EXPECT_DOUBLE_EQ(kg305, c.kg) << c.firstRecording;
    }
}

TEST(CLivestock, NoYieldsWithoutLactations)
{
    auto a = cow(false);
    calve(*a, D(2009, 1, 1));
    record(*a, D(2009, 2, 1), 30, 20);
    double kg = -1, kg305 = -1, y = -1;
    std::int32_t days = -1, lact = -1;
    a->GetLactationAmounts(kg, kg305);
    a->Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true, &lact);
    EXPECT_EQ(kg + kg305 + y, 0);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(lact, 0);
}

TEST(CLivestock, YearYieldCountsTheRecordedDaysInTheWindow)
{
    auto a = cow();
    calve(*a, D(2008, 12, 1));
    // A recording covers the days up to and including its own date. This one reaches back into
    // December and has 10 days in 2009; the next covers 7 December to 5 January and has 25, so 35
    // x 20 = 700 kg.
    record(*a, D(2009, 1, 10), 30, 20);  // 10 days in 2009
    record(*a, D(2010, 1, 5), 30, 20);   // 25 days in 2009
    double y = 0;
    std::int32_t days = 0, lact = 0;
    a->Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true, &lact);
    EXPECT_DOUBLE_EQ(y, 700);
    EXPECT_EQ(days, 35);
    EXPECT_EQ(lact, 1);
}

TEST(CLivestock, YearWindowStart)
{
    struct Case { vb::Date end; bool calendar; vb::Date start; };
    const std::vector<Case> cases = {
        {D(2009, 9, 30), false, D(2008, 10, 1)},
        {D(2012, 2, 29), true, D(2011, 3, 1)},
        {D(2009, 12, 31), true, D(2009, 1, 1)},
    };
    for (const Case& c : cases) {
        auto a = cow();
        calve(*a, D(2005, 1, 1));
        // One-day recordings on either side of the boundary pin the start exactly: a window
        // opening a day early would give 30 kg, one opening a day late 0. The case ending on 29
        // February 2012 spans 366 days, as a calendar year back from there includes the leap day.
        record(*a, plus(c.start, -1), 1, 10);  // the day before the window
        record(*a, c.start, 1, 20);            // its first day
        double y = 0;
        std::int32_t days = 0;
        a->Get365Yield(c.end, y, &days, vb::Date(), c.calendar);
        EXPECT_DOUBLE_EQ(y, 20) << vb::Year(c.end);
        EXPECT_EQ(days, 1) << vb::Year(c.end);
    }
}

TEST(CLivestock, ArrivalInTheYearWithoutEarlierRecordingYieldsNothing)
{
    auto a = cow();
    calve(*a, D(2008, 3, 1));
    move(*a, D(2009, 6, 1), "P");
    record(*a, D(2009, 7, 1), 30, 20);
    record(*a, D(2009, 7, 31), 30, 20);
    double y = -1;
    std::int32_t days = 0;
    a->Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true);
    EXPECT_EQ(y, 0);
    // The days are still counted when the yield is withheld, so a zero yield does not mean zero
    // days.
    EXPECT_EQ(days, 60);
}

// A new recording clears the cached figures: a later request sees it.
TEST_F(CLivestockYields, NewRecordingClearsTheCachedYields)
{
    double y = 0, kg = 0, kg305 = 0;
    std::int32_t days = 0, lact = 1;
    a->Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true);
    a->GetLactationAmounts(kg, kg305, vb::Date(), &lact);
    EXPECT_DOUBLE_EQ(y, 7200);
    EXPECT_DOUBLE_EQ(kg, 7200);
    a->Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true);  // from the cache
    EXPECT_DOUBLE_EQ(y, 7200);

    // Two days at 50 kg add 100 kg and 2 days to the year and to the lactation. They fall after
    // day 305, so the 305-day figure stays at 6100.
    record(*a, D(2009, 12, 30), 2, 50);
    a->Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true);
    a->GetLactationAmounts(kg, kg305, vb::Date(), &lact);
    EXPECT_DOUBLE_EQ(y, 7300);
    EXPECT_EQ(days, 362);
    EXPECT_DOUBLE_EQ(kg, 7300);
    EXPECT_DOUBLE_EQ(kg305, 6100);
}

// A recording changed where it is kept, or one put in another's place (the
// count of recordings the same), clears the cached figures too: they are
// those of a cow given the changed recordings from the start.
TEST_F(CLivestockYields, RecordingChangedInPlaceClearsTheCachedYields)
{
    const struct {
        const char* what;
        std::function<void(CLivestock&)> change;
    } cases[] = {
        {"yield", [](CLivestock& c) { c.MilkRecordings()->Recordings()->NewEnum().back()->Qty1 += 5; }},
        {"days", [](CLivestock& c) { c.MilkRecordings()->Recordings()->NewEnum().back()->RecordedDays = 40; }},
        {"moved",
         [this](CLivestock& c) {
             // One recording goes and another comes, so a cache that watched only the count would
             // miss the change.
             c.MilkRecordings()->Recordings()->Remove(vb::Variant(1));
             record(c, plus(calving, 200), 30, 35);
         }},
    };
    auto figures = [](CLivestock& c) {
        double kg = 0, kg305 = 0, y = 0;
        std::int32_t lact = 1, days = 0;
        c.GetLactationAmounts(kg, kg305, vb::Date(), &lact);
        c.Get365Yield(D(2009, 12, 31), y, &days, vb::Date(), true);
        return std::vector<double>{kg, kg305, y, double(days)};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This first request also fills the cache that the change must then clear.
        const std::vector<double> before = figures(*a);
        const long count = a->MilkRecordings()->Recordings()->count();
        c.change(*a);
        ASSERT_EQ(a->MilkRecordings()->Recordings()->count(), count);
        auto fresh = cow();
        calve(*fresh, calving);
        // Copied in collection order, since the order affects the 305-day figure and the results
        // are compared for exact equality.
        for (const auto& r : a->MilkRecordings()->Recordings()->NewEnum())
            fresh->MilkRecordings()->Recordings()->Create(r->RecordingDate, r->Qty1, r->Qty2)->RecordedDays = r->RecordedDays;
        const std::vector<double> after = figures(*a);
        // Without this check, a change that had no effect on any figure would let the comparison
        // with the fresh cow pass and prove nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, figures(*fresh));
    }
}

} // namespace CLivestock_tests
