// Feed processing over open feed records, the open-record check, the feed
// parameters and the feed status list, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/FeedPeriods.h"
#include "app/records/FeedProcessing.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace FeedProcessing_tests {

// Gives each test one stocked item, 7002, and two animals, 61 and 62, with 2021 as the open year.
// The stock valuation is replaced by a function that only notes which items it was asked to
// revalue, so tests can check both that it was called and how often.
class FeedProcessing : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t item, const QString&, std::int32_t) {
            revalued << item;
        };
        // Set after the base class has prepared its data. The last year end decides which feed
        // records are closed, and this year's end is where an open-ended feeding stops.
        xavora::g->g_dtmThisYE = D(2021, 12, 31);
        xavora::g->g_dtmLastYE = D(2020, 12, 31);
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (7002, 'ZG', 'Nuts', True)");
        // A cattle stock type of the reference data set.
        cattle = Text("SELECT TOP 1 STType FROM StockTypes WHERE STType LIKE 'B*' ORDER BY STType");
        // A fatal failure here makes gtest skip the test body, so no test runs with animals of a
        // blank type.
        ASSERT_FALSE(cattle.isEmpty());
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('%1', 61, 'COW61')").arg(cattle));
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('%1', 62, 'COW62')").arg(cattle));
    }
    void TearDown() override
    {
        // The replaced service holds a pointer to this fixture, so it is taken out before the rest
        // is torn down.
        Update_DataSet::ResetServices();
        xavtest::TradeDataSetTest::TearDown();
    }
    // Writes one feed usage of item 7002. The feed type goes into UseNAID and the planned length
    // into UseLSSize, where a fixed-length record keeps its limit.
    void Record(int id, int animal, const vb::Date& start, int days, int type, int planned = 0, double qty = 1,
                const vb::Date& onFile = vb::Date())
    {
        (void)onFile;
        // Each arg call fills the lowest marker still left, so the animal type, given last, lands
        // in %8 although that marker stands early in the text. A new value needs the next higher
        // marker and its arg call at the end.
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseLSIDType, UseLSID, UseDate, "
                           "UseDays, UseNAID, UseLSSize, UseQtyPerDay) VALUES (%1, 7002, 'ZG', 'U', '%8', %2, #%3#, %4, "
                           "%5, %6, %7)")
                .arg(id)
                .arg(animal)
                .arg(xavora::pf->DateToUSstr(start))
                .arg(days)
                .arg(type)
                .arg(planned)
                .arg(qty)
                .arg(cattle));
    }
    QList<long> revalued;
    QString cattle;
};

TEST_F(FeedProcessing, QuantityIsSpreadOverTheAddedFeedingDays)
{
    // Feeding up to 10 June adds 10 days to the first record and 5 to the second, 15 in all, so
    // 150 comes to 10 a day. The first then holds its old 31 x 2 = 62 plus 100 over 41 days, the
    // second 62 plus 50.
    Record(9001, 61, D(2021, 5, 1), 31, 2, 0, 2);   // to 31 May
    Record(9002, 62, D(2021, 5, 6), 31, 2, 0, 2);   // to 5 June
    Record(9003, 62, D(2020, 12, 1), 10, 2);       // before the year end: left alone
    EXPECT_FALSE(Feed_Handling::FeedRecordsUpToDate(D(2021, 6, 10)));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(Feed_Handling::ProcessFeed(D(2021, 6, 10), 7002, 150));
    const QString prompt = dialogs.LastAsked().prompt;
    // The comparison stops just before the ration's figure, so the way that number is formatted is
    // not tested here.
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Feed Calculation Results for Nuts:\r\rNo of Animals to be Fed: 2\r"
                                                 "Total Number of Feeding Days: 15\rDaily Feed Ration: ")))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("\r\rDo you wish to proceed with feed processing?")));
    EXPECT_EQ(Long("SELECT UseDays FROM Usage WHERE UseID = 9001"), 41);
    EXPECT_NEAR(Value("SELECT UseQtyPerDay * UseDays FROM Usage WHERE UseID = 9001").ToDouble(), 62 + 100, 1e-6);
    EXPECT_NEAR(Value("SELECT UseQtyPerDay * UseDays FROM Usage WHERE UseID = 9002").ToDouble(), 62 + 50, 1e-6);
    EXPECT_EQ(Long("SELECT UseDays FROM Usage WHERE UseID = 9003"), 10);
    // Two records changed, but their item is revalued once.
    EXPECT_EQ(revalued, QList<long>({7002}));
    // The old record is still behind; without it every record is up to date.
    EXPECT_FALSE(Feed_Handling::FeedRecordsUpToDate(D(2021, 6, 10)));
    Run("DELETE FROM Usage WHERE UseID = 9003");
    EXPECT_TRUE(Feed_Handling::FeedRecordsUpToDate(D(2021, 6, 10)));
    // Nothing left to feed: told so, nothing changes.
    forms::ScriptedDialogs again;
    // With no days to add there is no question to confirm, just a message to close.
    again.Answer(forms::vbOK);
    EXPECT_FALSE(Feed_Handling::ProcessFeed(D(2021, 6, 10), 7002, 150));
    EXPECT_TRUE(again.LastAsked().prompt.endsWith(QStringLiteral("Feed cannot be processed!")));
}

TEST_F(FeedProcessing, FixedLengthRecordStopsAtItsPlannedDays)
{
    // Twenty days from 1 May end on 20 May. Feeding to 15 June would make 46 days, but type 3
    // stops at its planned 30.
    Record(9001, 61, D(2021, 5, 1), 20, 3, 30);
    forms::ScriptedDialogs dialogs;
    // The answers are used in turn: the first run is cancelled and must leave the 20 days as they
    // were, the second goes through.
    dialogs.Answer(forms::vbCancel).Answer(forms::vbOK);
    EXPECT_FALSE(Feed_Handling::ProcessFeed(D(2021, 6, 15), 7002, 100));
    EXPECT_EQ(Long("SELECT UseDays FROM Usage WHERE UseID = 9001"), 20);
    EXPECT_TRUE(Feed_Handling::ProcessFeed(D(2021, 6, 15), 7002, 100));
    EXPECT_EQ(Long("SELECT UseDays FROM Usage WHERE UseID = 9001"), 30);
    // The record ends on 30 May, before the date asked about, yet counts as up to date because its
    // planned days are used up.
    EXPECT_TRUE(Feed_Handling::FeedRecordsUpToDate(D(2021, 6, 15)));
}

TEST_F(FeedProcessing, FeedParametersKeepFurtherParts)
{
    Run("UPDATE Control SET CFFeedParams = ''");
    // Both start at -1 so that the zeros below show the call really wrote them.
    double first = -1;
    std::int32_t second = -1;
    Feed_Handling::GetFeedParams(first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    Feed_Handling::SetFeedParams(0.5, 2);
    EXPECT_EQ(Text("SELECT CFFeedParams FROM Control"), "0.5,2");
    // Only the first two parts belong to these functions. A third one must survive the write:
    // "1.5,3,keep" becomes "0.25,7,keep".
    Run("UPDATE Control SET CFFeedParams = '1.5,3,keep'");
    Feed_Handling::GetFeedParams(first, second);
    EXPECT_EQ(first, 1.5);
    EXPECT_EQ(second, 3);
    Feed_Handling::SetFeedParams(0.25, 7);
    EXPECT_EQ(Text("SELECT CFFeedParams FROM Control"), "0.25,7,keep");
    std::shared_ptr<jet::ado::Recordset> status;
    Feed_Handling::LoadFeedStatusRS(status);
    EXPECT_EQ(status->RecordCount(), 3);
}

// A feeding from the day after a year end, cut at the item's stock take two
// months on; with the stock-take date as end only the first period.
TEST_F(FeedProcessing, FeedingPeriodsAreCutAtStockTakes)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate) VALUES (7002, 'ZG', #02/28/2021#)");
    // Starts as the opposite of the expected result, so the check shows that the call sets it.
    bool moved = true;
    // With no end date the feeding runs to this year's end. The day of the stock take belongs to
    // the earlier period, and the next one starts the day after, on 1 March.
    DeadStockTest::FeedPeriods p = DeadStockTest::GetFeedPeriodEnd(7002, D(2021, 1, 1), std::nullopt, false, 0, moved);
    EXPECT_FALSE(moved);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (DeadStockTest::FeedPeriod{D(2021, 1, 1), D(2021, 2, 28)}));
    EXPECT_EQ(p[1], (DeadStockTest::FeedPeriod{D(2021, 3, 1), D(2021, 12, 31)}));
    p = DeadStockTest::GetFeedPeriodEnd(7002, D(2021, 1, 1), D(2021, 2, 28), false, 0, moved);
    ASSERT_EQ(p.size(), 1u);
    // An animal sold during the feeding ends it the day before the sale.
    Run("INSERT INTO Movements (MoveType, MoveIDType, MoveLSID, MoveDate) VALUES ('M', 'Y1', 61, #04/10/2021#)");
    // Date literals in the SQL are month first, so the sale is on 10 April. The feeding starts
    // after the stock take, which therefore does not cut it, and the flag reports that the sale
    // did.
    p = DeadStockTest::GetFeedPeriodEnd(7002, D(2021, 3, 1), std::nullopt, false, 61, moved);
    EXPECT_TRUE(moved);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].dtmEnd, D(2021, 4, 9));
}

} // namespace FeedProcessing_tests
