// The made-up calving and dry-off history of a quota cow.
#include "libs/animals/model/CQuotaCow.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Format.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace CQuotaCow_tests {

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
QString S(const char* s) { return QString::fromLatin1(s); }
// Format 2 is the short date, so the expected text comes from the same formatter instead of being
// spelled out.
QString T(vb::Date d) { return vb::FormatDateTime(vb::Variant(d), 2); }

struct CQuotaCowTest : ::testing::Test {
    // The cow takes its settings from the global state, so each test gets a fresh one and TearDown
    // drops it again.
    void SetUp() override
    {
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::g->g_dtmLastRecordingDate = D(2011, 3, 15);
    }
    void TearDown() override { ulvanimals::g.reset(); }
    void plan(int dryDays, int calvingIndex)
    {
        ulvanimals::g->g_lngDryDays = dryDays;
        ulvanimals::g->g_lngCalvingIndex = calvingIndex;
    }
};

TEST_F(CQuotaCowTest, ACowsHistoryGoesBackFromHerLastCalving)
{
    plan(60, 0);
    CQuotaCow cow;
    cow.SetQuotaCowDetails(true, S("Last Calved"), S("Last Served"), S("Dry Date"), D(2010, 3, 1), D(2010, 6, 1),
                           D(2010, 12, 1), S(" 123 "), 3, false);
    EXPECT_EQ(cow.Code(), S("123"));
    EXPECT_EQ(cow.LastCalved(), T(D(2010, 3, 1)));
    EXPECT_EQ(cow.LastServed(), T(D(2010, 6, 1)));
    EXPECT_EQ(cow.DryDate(), T(D(2010, 12, 1)));
    ASSERT_EQ(cow.GetNumberOfCalvings(), 3);
    EXPECT_EQ(cow.GetNumberOfDryDates(), 3);
    EXPECT_EQ(cow.GetCalvingDate(3), D(2010, 3, 1));
    // Counting back, calvings lie 410 days apart: 1 March 2010 less 410 days is 15 January 2009,
    // and 410 days before that is 2 December 2007.
    EXPECT_EQ(cow.GetCalvingDate(2), D(2009, 1, 15));
    EXPECT_EQ(cow.GetCalvingDate(1), D(2007, 12, 2));
    // A dry date falls 60 days before the calving of the same number, so 1 March 2010 gives 31
    // December 2009. The first calving has no dry period before it and reads as the zero date.
    EXPECT_EQ(cow.GetDryDate(3), D(2009, 12, 31));
    EXPECT_EQ(cow.GetDryDate(2), D(2008, 11, 16));
    EXPECT_EQ(cow.GetDryDate(1), vb::Date());
    EXPECT_EQ(cow.GetCalvingDate(0), vb::Date());
    // Birth is put two years before the first calving.
    EXPECT_EQ(cow.DOB(), D(2005, 12, 2));
    EXPECT_EQ(cow.DOF(), D(2005, 12, 2));
    EXPECT_EQ(cow.Sex(), S("C"));
    EXPECT_FALSE(cow.NoCalvings());
    EXPECT_EQ(cow.Breed(), S("HF"));
    EXPECT_EQ(cow.Comment(), S("Quota Cow"));
    // Index 0 exists and holds the zero date, but one past the last calving is out of range.
    EXPECT_EQ(xavtest::ErrorOf([&] { cow.GetCalvingDate(4); }), 9);
}

TEST_F(CQuotaCowTest, TheDryPeriodAndTheBaseDate)
{
    struct Case { int dryDays, calvingIndex; const char* type1; int dryPeriod; vb::Date last; };
    // 300 dry days against an index of 365 give 365 - 300 = 65, while 120 against the same index
    // is used as it stands. The type text is trimmed but must match in case; otherwise the history
    // counts back from the last recording date.
    const Case cases[] = {
        {300, 365, "Last Calved", 65, D(2010, 3, 1)},
        {120, 365, "Last Calved", 120, D(2010, 3, 1)},
        {60, 0, " Last Calved ", 60, D(2010, 3, 1)},
        {60, 0, "last calved", 60, D(2011, 3, 15)},     // case counts: from the last recording
        {60, 0, "Last Served", 60, D(2011, 3, 15)},
    };
    for (const Case& c : cases) {
        plan(c.dryDays, c.calvingIndex);
        CQuotaCow cow;
        cow.SetQuotaCowDetails(true, S(c.type1), S(""), S(""), D(2010, 3, 1), {}, {}, S("1"), 2, false);
        EXPECT_EQ(cow.GetCalvingDate(2), c.last) << c.type1 << c.dryDays;
        EXPECT_EQ(cow.GetDryDate(2), c.last - c.dryPeriod) << c.type1 << c.dryDays;
        EXPECT_EQ(cow.GetCalvingDate(1), c.last - 410);
    }
}

TEST_F(CQuotaCowTest, HeifersRecordsNotNewAndCulls)
{
    CQuotaCow heifer;
    // Before the details are set there is no history to index, which raises 13 and not the 9 of a
    // wrong index.
    EXPECT_EQ(xavtest::ErrorOf([&] { heifer.GetCalvingDate(0); }), 13);
    heifer.SetQuotaCowDetails(true, S(""), S(""), S(""), {}, {}, {}, S("H1"), 0, true, D(2011, 6, 30));
    EXPECT_EQ(heifer.DOB(), D(2009, 3, 15));
    EXPECT_EQ(heifer.Sex(), S("H"));
    EXPECT_TRUE(heifer.NoCalvings());
    EXPECT_EQ(heifer.GetNumberOfCalvings(), 0);
    EXPECT_TRUE(heifer.Cull());
    EXPECT_EQ(heifer.CullDate(), T(D(2011, 6, 30)));
    heifer.SetQuotaCowDetails(false, S(""), S(""), S(""), {}, {}, {}, S("H1"), 0, false);
    EXPECT_FALSE(heifer.Cull());
    // The second call clears the cull flag but leaves the earlier cull date standing.
    EXPECT_EQ(heifer.CullDate(), T(D(2011, 6, 30)));

    CQuotaCow old;
    old.SetQuotaCowDetails(false, S("Last Calved"), S(""), S(""), D(2010, 3, 1), {}, {}, S("7"), 2, false);
    // With the first argument false no history is made up, although a last calving and two
    // lactations are given.
    EXPECT_TRUE(old.Sex().isEmpty());
    EXPECT_EQ(old.DOB(), vb::Date());
    EXPECT_EQ(old.GetNumberOfCalvings(), 0);

    CQuotaCow leap;
    ulvanimals::g->g_dtmLastRecordingDate = D(2012, 2, 29);
    leap.SetQuotaCowDetails(true, S(""), S(""), S(""), {}, {}, {}, S("L"), 0, false);
    // 2010 has no 29 February, so two years back lands on the 28th.
    EXPECT_EQ(leap.DOB(), D(2010, 2, 28));

    CQuotaCow negative;
    EXPECT_EQ(xavtest::ErrorOf([&] {
        negative.SetQuotaCowDetails(true, S(""), S(""), S(""), {}, {}, {}, S("N"), -1, false);
    }), 9);
    // The lactation number is stored before the error is raised, so the failed call leaves it
    // changed.
    EXPECT_EQ(negative.LactNo(), -1);
}

} // namespace

} // namespace CQuotaCow_tests
