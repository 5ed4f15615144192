// The feed report of a day with its head counts and groups, the in-parlour
// feed rows of a day, milk prices, previous recording dates and the estimate
// of a missing recording.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/tests/AnimalQueryData.h"

#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace {

class FeedReport : public xavtest::AnimalQueryData {
protected:
    void SetUp() override
    {
        AnimalQueryData::SetUp();
        xavora::g->strQtyFormat = QStringLiteral("0.0");
        group(5, "B1", "Milkers");
        group(6, "B2", "Dry Cows");
        item(9001, "ZG", "Blend");
        Run(QStringLiteral("INSERT INTO UoM (UoMNo, UoMCode) VALUES (77, 'bag')"));
        item(9002, "ZG", "Hay");
        Run(QStringLiteral("UPDATE Deadstock SET DSUseUoM = 77 WHERE DSIDNo = 9002"));
        for (long a : {1, 2, 3}) animal(a, "B1", "C", day(2020, 1, 1));
        stay(1, 1, 5, day(2026, 1, 1));
        stay(2, 2, 6, day(2026, 1, 1), day(2026, 6, 15));   // leaves on the report day: still counted
        stay(3, 3, 5, day(2026, 6, 16));                    // joins the day after: not counted
    }
    void feed(long id, long animal, long item, long method, const QString& date, double perDay, long days = 0,
              const QString& extra = {})
    {
        use(id, animal, item, date,
            QStringLiteral("UseNAID = %1, UseQtyPerDay = %2, UseDays = %3").arg(method).arg(perDay).arg(days) +
                (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra));
    }
    QStringList report(long group = 0, const QString& enterprise = {})
    {
        std::shared_ptr<jet::ado::Recordset> rs;
        Animal_Reports::GetGroupFeedReportRS(rs, vb::DateSerial(2026, 6, 15), group, enterprise);
        return rows(rs, {"FeedName", "AnimalEnterprise", "AnimalGroupDesc", "FeedMethod", "FeedStartDate", "FeedEndDate",
                         "FeedQty", "FeedNoHead"});
    }
};

TEST_F(FeedReport, FeedsRunningOnTheDayMergePerItemMethodAndGroup)
{
    EXPECT_EQ(Animal_Reports::CountAnimalsInGroupAt(vb::DateSerial(2026, 6, 15), 5), 1);
    EXPECT_EQ(Animal_Reports::CountAnimalsInGroupAt(vb::DateSerial(2026, 6, 15), 6), 1);
    EXPECT_EQ(Animal_Reports::GetAnimalGroupAt(vb::DateSerial(2026, 6, 15), 2), 6);
    EXPECT_EQ(Animal_Reports::GetAnimalGroupAt(vb::DateSerial(2026, 6, 15), 3), 0);

    feed(1, 1, 9001, 0, day(2025, 1, 1), 4);              // open-ended, long ago: listed
    feed(2, 2, 9001, 0, day(2026, 3, 1), 4);              // the same feed in another group
    feed(3, 3, 9001, 1, day(2026, 6, 1), 3, 14);          // ended the day before: left out
    feed(4, 3, 9001, 1, day(2026, 6, 10), 3, 10);         // no open stay: group 0
    // A drop feed of the Milkers recorded in two units.
    feed(5, 0, 9001, 6, day(2026, 6, 14), 20, 3, QStringLiteral("UseSeasonNo = 8, UseAddInfo1 = 5, UseDesc = 'Top up'"));
    feed(6, 0, 9002, 6, day(2026, 6, 14), 1, 3, QStringLiteral("UseSeasonNo = 8, UseAddInfo1 = 5, UseDesc = 'Top up'"));
    const QString kg = Text(QStringLiteral("SELECT UoMCode FROM UoM WHERE UoMNo = 1"));
    EXPECT_EQ(report(), QStringList({
                            "Blend|B2|Dry Cows|In-Parlour (A)|01/03/26||4.0 " + kg + "|1",
                            "Blend|B1|Milkers|In-Parlour (A)|01/01/25||4.0 " + kg + "|1",
                            "Top up|B1|Milkers|Drop Feed|14/06/26|16/06/26|Mixed Units|1",
                            "Blend|??|UNKNOWN|In-Parlour|10/06/26|19/06/26|3.0 " + kg + "|1",
                        }));
    // An enterprise filter drops group 0; a group filter keeps its group only.
    EXPECT_EQ(report(0, QStringLiteral("B")).size(), 3);
    EXPECT_EQ(report(6).size(), 1);

    jet::RecordsetPtr parlour;
    Animal_Reports::GetGroupFeedUsageRS(9001, vb::DateSerial(2026, 3, 1), QString(), parlour);
    EXPECT_EQ(vb::NzLng(parlour->Fields(QStringLiteral("UseID")).Value()), 2);
    EXPECT_THROW(Animal_Reports::GetGroupFeedUsageRS(9001, vb::DateSerial(2026, 3, 1), QStringLiteral("1) OR (1=1"),
                                                     parlour),
                 vb::Error);
}

class MilkLookups : public xavtest::AnimalQueryData {};

TEST_F(MilkLookups, PreviousRecordingDatesPricesAndEstimates)
{
    xavora::g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
    bool none = false;
    EXPECT_EQ(Animal_Reports::GetPrevRecordingDate(QStringLiteral("B"), none).serial, vb::DateSerial(1961, 1, 1).serial);
    EXPECT_TRUE(none);
    EXPECT_EQ(Animal_Reports::GetPrevRecordingDate(QStringLiteral("B"), none, vb::DateSerial(2026, 1, 1)).serial,
              vb::DateSerial(2026, 1, 1).serial);

    animal(1, "B1", "C", day(2020, 1, 1));
    animal(2, "B2", "C", day(2020, 1, 1));
    item(9001, "ZZ", "Calved", "B");
    use(1, 1, 9001, day(2026, 1, 1));
    for (const char* values : {"1, 1, #3/1/2026#, 10, 10, 0, 4, 3.2, 4.5", "2, 1, #5/1/2026#, 0, 0, 0, 0, 0, 0",
                               "3, 2, #4/1/2026#, 12, 0, 0, 4, 3, 4"})
        Run(QStringLiteral("INSERT INTO MilkAn (MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, "
                           "MALactose) VALUES (%1)").arg(QLatin1String(values)));
    EXPECT_EQ(Animal_Reports::GetPrevRecordingDate(QStringLiteral("B"), none).serial, vb::DateSerial(2026, 5, 1).serial);
    EXPECT_FALSE(none);
    // Type letters: the first letter and one of them.
    EXPECT_EQ(Animal_Reports::GetPrevRecordingDate(QStringLiteral("B"), none, {}, QStringLiteral("2")).serial,
              vb::DateSerial(2026, 4, 1).serial);
    EXPECT_EQ(Animal_Reports::GetAniPrevRecordingDate(1, vb::DateSerial(2026, 5, 1), none).serial,
              vb::DateSerial(2026, 3, 1).serial);

    // Only a last recording in the lactation: its values unchanged.
    double yield = 0, fat = 0, protein = 0, lactose = 0;
    Animal_Reports::EstimateMissingRecording(1, vb::DateSerial(2026, 5, 1), yield, fat, protein, lactose);
    EXPECT_DOUBLE_EQ(yield, 20);
    EXPECT_NEAR(fat, 4, 1e-6);
    EXPECT_NEAR(protein, 3.2, 1e-6);
    // Before the first calving there is no recording of the lactation.
    double y2 = 0, f2 = 0, p2 = 0, l2 = 0;
    Animal_Reports::EstimateMissingRecording(1, vb::DateSerial(2025, 12, 1), y2, f2, p2, l2);
    EXPECT_EQ(y2 + f2 + p2 + l2, 0);

    // The smoothed yield of the empty recording of 1 May lies between its
    // neighbours; with only a last one it takes that.
    Run(QStringLiteral("INSERT INTO MilkAn (MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (4, 1, #5/31/2026#, 30, 0, 0)"));
    const QString smoothed = QStringLiteral("SELECT TQ.MADate, ") + Animal_Reports::SmoothedMeasureSQL(QStringLiteral("Yield"), 1) +
                             QStringLiteral(" FROM (SELECT MADate, CLng(MADate) AS DateLong, MAQty1 + MAQty2 + MAQty3 AS MAQty "
                                            "FROM MilkAn WHERE MALSID = 1) AS TQ ORDER BY TQ.MADate");
    // 20 on 1 March, 30 on 31 May: 61 and 30 days either side of 1 May.
    {
        auto rs = db->OpenRecordset(smoothed, jet::dbOpenSnapshot);
        rs->MoveNext();
        EXPECT_NEAR(vb::NzDbl(rs->Fields(QStringLiteral("SmoothedYield")).Value()), (20.0 * 30 + 30.0 * 61) / 91, 1e-6);
        EXPECT_NEAR(vb::NzDbl(rs->Fields(QStringLiteral("LastYield")).Value()), 20, 1e-6);
        rs->MoveNext();
        EXPECT_NEAR(vb::NzDbl(rs->Fields(QStringLiteral("SmoothedYield")).Value()), 30, 1e-6);
        rs->Close();
    }
    EXPECT_THROW(Animal_Reports::SmoothedMeasureSQL(QStringLiteral("Fat) FROM x --"), 1), vb::Error);

    jet::RecordsetPtr prices;
    Animal_Reports::GetMilkPriceRS(prices, QStringLiteral("0"), true, false);
    EXPECT_TRUE(prices->EOF_());
    try {
        Animal_Reports::GetMilkPriceRS(prices, QStringLiteral("0"), false, false);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 234433);
        EXPECT_EQ(e.Description(), QStringLiteral("Unable to locate Milk Price Records"));
    }
    EXPECT_THROW(Animal_Reports::GetMilkPriceRS(prices, QStringLiteral("0) OR (1=1"), true, false), vb::Error);
}

} // namespace
