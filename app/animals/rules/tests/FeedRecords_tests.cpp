// Cutting an animal's feed records at a date and ending them in one
// statement, on a copy of the reference data set with a feed item.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/animals/rules/FeedRecords.h"
#include "app/tests/StatementPlans.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// The tests write feed rows for animal 7 through Feed, call the rule under test and read the
// outcome back through Row. Ending a record shows as a change of UseNAID, from 0 to 1 or from 2 to
// 3.
class FeedRecords : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the insert below needs its data set.
        xavtest::TradeDataSetTest::SetUp();
        Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc) VALUES ('ZG', 500, False, 'Cake')");
    }
    // A feed row of animal 7; gives its UseID.
    long Feed(vb::Date start, long days, long type)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                           "UseQtyPerDay, UseDays, UseNAID, UseDesc) VALUES ('ZG', 500, 'B1', 7, 'U', %1, 2, %2, %3, "
                           "'Cake')")
                .arg(ulvshared::SqlDate(start))
                .arg(days)
                .arg(type));
        // The highest UseID is the new row only as long as ids rise with each insert.
        return Long("SELECT MAX(UseID) FROM Usage");
    }
    // Kind and length are joined so that one comparison checks both: "1/9" is kind 1 lasting 9
    // days.
    QString Row(long id) { return Text(QStringLiteral("SELECT UseNAID & '/' & UseDays FROM Usage WHERE UseID = %1").arg(id)); }
};

TEST_F(FeedRecords, SaleEndsRunningFeedTheDayBeforeAndDeletesLaterFeed)
{
    // A start on 1 March cut at 10 March leaves 1 to 9 March, 9 days. The later row starts on the
    // cutting date itself and goes, while the third ran out in January and keeps its 10 days.
    const long running = Feed(D(2021, 3, 1), 0, 0);
    const long later = Feed(D(2021, 3, 10), 5, 1);
    const long ended = Feed(D(2021, 1, 1), 10, 1);
    Temp_Shared_Stuff::EndFeedRecordsAtDate(7, D(2021, 3, 10), false);
    EXPECT_EQ(Row(running), "1/9");
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseID = %1").arg(later)), 0);
    EXPECT_EQ(Row(ended), "1/10");
}

TEST_F(FeedRecords, StartedByDateOnlyLeavesEndedAndLaterRecordsAlone)
{
    // Five days from 1 February are over by the cut, whereas 20 days from 1 March span it and
    // shrink to 9. With the last argument true, the row starting on 15 March survives.
    const long endedBefore = Feed(D(2021, 2, 1), 5, 1);
    const long openOnDate = Feed(D(2021, 3, 1), 20, 1);
    const long later = Feed(D(2021, 3, 15), 0, 0);
    Temp_Shared_Stuff::EndFeedRecordsAtDate(7, D(2021, 3, 10), true);
    EXPECT_EQ(Row(endedBefore), "1/5");
    EXPECT_EQ(Row(openOnDate), "1/9");
    EXPECT_EQ(Row(later), "0/0");
}

TEST_F(FeedRecords, TerminateEndsTheChosenKindsAndNeedsOne)
{
    const long ip = Feed(D(2021, 3, 1), 0, 0);
    const long drop = Feed(D(2021, 3, 1), 4, 2);
    Temp_Shared_Stuff::FeedTerminate(7, D(2021, 3, 10), true, false, true);
    EXPECT_EQ(Row(ip), "1/9");
    EXPECT_EQ(Row(drop), "2/4");
    Temp_Shared_Stuff::FeedTerminate(7, D(2021, 3, 10), false, true, true);
    // Kind 2 becomes 3 but keeps its 4 days; the 9 days from 1 to 9 March go into UseLSSize
    // instead.
    EXPECT_EQ(Row(drop), "3/4");
    EXPECT_EQ(Long(QStringLiteral("SELECT UseLSSize FROM Usage WHERE UseID = %1").arg(drop)), 9);
    try {
        Temp_Shared_Stuff::FeedTerminate(7, D(2021, 3, 10), false, false, true);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 88933);
        EXPECT_EQ(e.Description(), "No Feed Types specified");
    }
}

} // namespace

namespace {

// In a data set never analysed (no planner figures) one animal's feed
// records are still reached through the animal's index, not the kind of use.
TEST_F(FeedRecords, OneAnimalsFeedIsFoundByTheAnimalsIndexWithoutPlannerFigures)
{
    xavtest::ForgetPlannerFigures(*db);
    const long running = Feed(D(2021, 3, 1), 0, 0);
    const auto ran = xavtest::StatementsRunBy(*db, [] {
        Temp_Shared_Stuff::EndFeedRecordsAtDate(7, D(2021, 3, 10), false);
        Temp_Shared_Stuff::FeedTerminate(7, D(2021, 3, 20), true, true, true);
    });
    // The second call, at 20 March, must not stretch the record already ended at 9 days.
    EXPECT_EQ(Row(running), "1/9");
    // Without this check an empty statement list would pass the index check below.
    EXPECT_GE(ran.size(), 2u);
    EXPECT_EQ(xavtest::SearchesOffTheAnimalsIndex(ran).toStdString(), "");
}

TEST_F(FeedRecords, RunningFeedIsBroughtUpToTheEarlierDate)
{
    xavora::g->g_dtmLastYE = D(2020, 12, 31);
    Run("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc) VALUES ('L', 'B', 'Cattle')");
    const long running = Feed(D(2021, 3, 1), 0, 0);
    const long future = Feed(D(2021, 4, 1), 0, 0);
    Temp_Shared_Stuff::ExtendOpenFeedRecords(D(2021, 3, 20), D(2021, 3, 10), false);
    // Extending counts the earlier date itself, so 1 to 10 March gives 10 days, and kind 0 shows
    // the record is still running.
    EXPECT_EQ(Row(running), "0/10");
    EXPECT_EQ(Row(future), "0/0");
}

} // namespace
