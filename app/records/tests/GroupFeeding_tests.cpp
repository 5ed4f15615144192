// Group feed usages by feeding period, season quantities, their markers and
// their removal, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/GroupFeeding.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace GroupFeeding_tests {

// Runs the group feed functions on one item, 7002, for groups 201 and 202. Tests compare the
// usages written as a single string and the revaluations as a list, so an extra or missing row or
// call shows up as well as a wrong value.
class GroupFeeding : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        // Each item is revalued once per change.
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t item, const QString& mode, std::int32_t) {
            revalued << QStringLiteral("%1 %2").arg(item).arg(mode);
        };
        xavora::g->g_dtmThisYE = D(2021, 12, 31);
        xavora::g->g_dtmLastYE = D(2020, 12, 31);
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (7002, 'ZG', 'Silage', True)");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 202, 'Dry Cows')");
        // The column that holds the feed type can be set by a global. The query in Rows has to
        // read the same column as the code under test, with UseNAID when the global is empty.
        holder = xavora::g->g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID")
                                                             : xavora::g->g_cnstFeedTypeHolder.ToString();
    }
    // Builds a table with one feed line. The first index is the field and the second the line,
    // counted from 1, so slot 0 stays empty. The quantity is a Variant because tests pass numbers,
    // numeric text and plain words.
    Animal_Functions::FeedLines Line(const vb::Date& first, const vb::Variant& qty, int days, int type)
    {
        Animal_Functions::FeedLines l(10, std::vector<vb::Variant>(2));
        l[1][1] = 7002;
        l[2][1] = QStringLiteral("ZG");
        l[3][1] = first;
        l[4][1] = qty;
        l[5][1] = days;
        l[6][1] = QStringLiteral("Silage");
        l[7][1] = type;
        l[8][1] = QString();
        l[9][1] = 1;
        return l;
    }
    // Gives one row per usage as group|first day|days|quantity per day|estimated quantity|season
    // number|feed type, ordered by group and date and joined by semicolons. Expected strings
    // depend on this order.
    QString Rows()
    {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT UseAddInfo1, Format(UseDate, 'yyyy-mm-dd') AS D, UseDays, UseQtyPerDay, "
                           "UseQtyPerDayEst, UseSeasonNo, %1 AS T FROM Usage WHERE UseDSID = 7002 ORDER BY UseAddInfo1, "
                           "UseDate")
                .arg(holder),
            jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList f;
            // The count must match the seven columns selected above.
            for (long i = 0; i < 7; ++i) f << vb::NzStr(rs->Fields(i).Value());
            out << f.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }
    void TearDown() override
    {
        Update_DataSet::ResetServices();
        xavtest::TradeDataSetTest::TearDown();
    }
    QString holder;
    QStringList revalued;
};

TEST_F(GroupFeeding, DailyFeedIsCutAtAStockTake)
{
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate) VALUES (7002, 'ZG', #03/31/2021#)");
    vb::Dictionary groups;
    groups.Add(201, 201);
    // Type 4 ignores the 30 days given and runs on to the year end. The stock take on 31 March
    // closes a first row of 31 days, which becomes type 5, and the rest, 1 April to 31 December,
    // is 275 days of type 4. The 12.5 is stored as the estimate, and the actual quantity stays 0.
    Animal_Functions::AddGroupFeeds(groups, Line(D(2021, 3, 1), QStringLiteral("12.5"), 30, 4), false, 0, false, false);
    EXPECT_EQ(Rows(), "201|2021-03-01|31|0|12.5|0|5;201|2021-04-01|275|0|12.5|0|4");
    // No control lock may be left behind once the rows are written.
    EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
    EXPECT_EQ(revalued, QStringList({"7002 Usage"}));
    // Markers: one per daily row.
    jet::RecordsetPtr markers;
    Feed_Handling::LoadGroupFeedMarkersRS(QString(), QString(), markers, true);
    EXPECT_EQ(markers->RecordCount(), 2);
    EXPECT_TRUE(vb::NzStr(markers->Fields(0L).Value()).startsWith(QStringLiteral("DA")));
    // Deleting one daily row leaves the other.
    const long first = Long("SELECT Min(UseID) FROM Usage WHERE UseDSID = 7002");
    // With False the number is the UseID of a single row; with True, as in the season test, it is
    // a season number.
    Animal_Functions::DeleteGroupFeeds(first, false);
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseDSID = 7002"), 1);
}

TEST_F(GroupFeeding, DailyFeedOfTypeFiveEndsAfterItsDays)
{
    vb::Dictionary groups;
    groups.Add(201, 201);
    // Type 5 keeps its 10 days instead of running to the year end. A quantity that is not a number
    // is stored as an estimate of 0.
    Animal_Functions::AddGroupFeeds(groups, Line(D(2021, 3, 1), QStringLiteral("lots"), 10, 5), false, 0, false, false);
    EXPECT_EQ(Rows(), "201|2021-03-01|10|0|0|0|5");
}

TEST_F(GroupFeeding, SeasonQuantityGoesOnTheFirstGroupsRow)
{
    Run("UPDATE Control SET CFNextGroupUsageNo = 12");
    vb::Dictionary groups;
    groups.Add(201, 201);
    groups.Add(202, 202);
    // 900 over 30 days is 30 a day, all of it on group 201. Group 202 gets a row with 0, so adding
    // up the season's rows does not count the feed twice. Both rows carry season number 12 from
    // the counter, which moves on to 13.
    Animal_Functions::AddGroupFeeds(groups, Line(D(2021, 3, 1), 900, 30, 6), false, 0, true, false);
    EXPECT_EQ(Rows(), "201|2021-03-01|30|30|0|12|6;202|2021-03-01|30|0|0|12|6");
    EXPECT_EQ(Long("SELECT CFNextGroupUsageNo FROM Control"), 13);
    jet::RecordsetPtr markers;
    // These dates are text with the day first, so the range is the whole of March. A season has
    // one marker for both its rows, DR and its number, whereas daily feeds have one per row.
    Feed_Handling::LoadGroupFeedMarkersRS(QStringLiteral("01/03/2021"), QStringLiteral("31/03/2021"), markers, false);
    ASSERT_EQ(markers->RecordCount(), 1);
    markers->MoveFirst();
    EXPECT_EQ(vb::NzStr(markers->Fields(0L).Value()), "DR12");
    // Replacing the season keeps its number.
    Animal_Functions::ReplaceGroupFeeds(12, groups, Line(D(2021, 3, 1), 600, 30, 6), false, true);
    EXPECT_EQ(Rows(), "201|2021-03-01|30|20|0|12|6;202|2021-03-01|30|0|0|12|6");
    EXPECT_EQ(Long("SELECT CFNextGroupUsageNo FROM Control"), 13);
    // Deleting by season number removes the rows of both groups.
    Animal_Functions::DeleteGroupFeeds(12, true);
    EXPECT_EQ(Rows(), "");
}

} // namespace GroupFeeding_tests
