// Stock-take rows, the stock of an item by batch and location, and the split
// of running feed records, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/FeedPeriods.h"
#include "app/records/StockItemRecords.h"
#include "app/records/StockTakes.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace StockTakes_tests {

class StockTakes : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (7001, 'ZM', 'Wormer', True)");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 61, 'Vet Store')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 62, 'Barn')");
    }
    void Invoice(int id, const char* type, int loc, const vb::Date& date, const char* batch, double qty)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvStkID, InvLoc, InvDate, InvBatchNo, InvQty) "
                           "VALUES (%1, '%2', 7001, %3, #%4#, '%5', %6)")
                .arg(id)
                .arg(QLatin1String(type))
                .arg(loc)
                .arg(xavora::pf->DateToUSstr(date), QLatin1String(batch))
                .arg(qty));
    }
    struct Batch { QString no; long loc; double qty; long first; };
    std::vector<Batch> Batches(bool excludeNoBatch = false)
    {
        auto rs = Data_Handling::LoadStockBatchesRS(7001, 0, excludeNoBatch);
        std::vector<Batch> out;
        for (; !rs->EOF_(); rs->MoveNext())
            out.push_back({vb::NzStr(rs->Fields("BatchNo").Value()), vb::NzLng(rs->Fields("LocID").Value()),
                           vb::NzDbl(rs->Fields("StockQty").Value()), vb::NzLng(rs->Fields("FirstDate").Value())});
        return out;
    }
    static long Day(const vb::Date& d) { return static_cast<long>(d.serial); }
};

TEST_F(StockTakes, StockTakeRowsTakeDefaultsForNullsAndAreRewritten)
{
    vb::VariantArray a(16);
    a[1] = 7001;
    a[2] = QStringLiteral("ZM");
    a[3] = D(2021, 3, 31);
    a[4] = 61;
    a[5] = 12.5;
    a[13] = vb::Variant::Null();
    ASSERT_TRUE(Database_Update_Orvex_Only::AddStockTakeRecord(a));
    EXPECT_EQ(Text("SELECT '[' & STKAssetNom & ']' & STKQtySeen FROM StockTake WHERE STKDSID = 7001"), "[]12.5");
    jet::RecordsetPtr rs =
        db->OpenRecordset(QStringLiteral("SELECT * FROM StockTake WHERE STKDSID = 7001"), jet::dbOpenDynaset);
    a[5] = 10;
    a[13] = QStringLiteral("S2");
    ASSERT_TRUE(Database_Update_Orvex_Only::AmendStockTakeRecord(rs, a));
    rs->Close();
    EXPECT_EQ(Text("SELECT STKAssetNom & STKQtySeen FROM StockTake WHERE STKDSID = 7001"), "S210");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKDSID = 7001"), 1);
}

TEST_F(StockTakes, BatchesInStockComeOldestFirst)
{
    // Bought 10 and sold 4 of one batch; a later batch; a batch all gone; stock
    // without a batch number; a use of the later batch.
    Invoice(8001, "P", 61, D(2021, 2, 1), "B-OLD", 10);
    Invoice(8002, "S", 61, D(2021, 3, 1), "B-OLD", 4);
    Invoice(8003, "P", 61, D(2021, 1, 15), "B-NEW", 5);
    Invoice(8004, "P", 62, D(2021, 1, 1), "B-GONE", 3);
    Invoice(8005, "D", 62, D(2021, 1, 2), "B-GONE", 3);
    Invoice(8006, "R", 62, D(2021, 4, 1), "", 2);
    Run("INSERT INTO Usage (UseDSID, UseDSIDType, UseType, UseLSIDType, UseDSLoc, UseDate, UseBatchNo, UseQtyPerDay, "
        "UseDays, UseSubType) VALUES (7001, 'ZM', 'U', 'B1', 61, #01/20/2021#, 'B-NEW', 1, 2, '')");
    std::vector<Batch> all = Batches();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].no, "B-NEW");
    EXPECT_DOUBLE_EQ(all[0].qty, 3);
    EXPECT_EQ(all[0].first, Day(D(2021, 1, 15)));
    EXPECT_EQ(all[1].no, "B-OLD");
    EXPECT_DOUBLE_EQ(all[1].qty, 6);
    EXPECT_EQ(all[1].first, Day(D(2021, 2, 1)));
    EXPECT_EQ(all[2].no, "");
    EXPECT_EQ(all[2].loc, 62);
    EXPECT_EQ(Batches(true).size(), 2u);
}

TEST_F(StockTakes, NoStockGivesTheNoneFoundRow)
{
    std::vector<Batch> none = Batches();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].no, "None Found");
    EXPECT_DOUBLE_EQ(none[0].qty, 1);
    EXPECT_EQ(none[0].first, Day(D(2099, 12, 31)));
    // Without an Orders table there is no order part; with one, stocked lines count.
    EXPECT_FALSE(Data_Handling::GetStockByBatchSQL(7001, 0).contains(QStringLiteral("Orders")));
    Run("CREATE TABLE Orders (OrdID LONG, OrdDSID LONG, OrdLoc LONG, OrdActionDate DATETIME, OrdBatchNo TEXT(15), "
        "OrdQty SINGLE, OrdStkControl YESNO)");
    Invoice(8001, "P", 61, D(2021, 2, 1), "B1", 10);
    Run("INSERT INTO Orders VALUES (1, 7001, 61, #03/01/2021#, 'B1', 4, True)");
    Run("INSERT INTO Orders VALUES (2, 7001, 61, #03/01/2021#, 'B1', 5, False)");
    std::vector<Batch> one = Batches();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].qty, 6);
}

// A 30-day group feed from the 1st split at the 10th: 10 days stay, ended;
// 20 go on in a new record from the 11th; a record that ended before the
// split still gets one, of 0 days.
TEST_F(StockTakes, FeedRecordsSplitAtADate)
{
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (7002, 'ZG', 'Silage', True)");
    const QString holder = xavora::g->g_cnstFeedTypeHolder.IsEmpty() ? QStringLiteral("UseNAID")
                                                                       : xavora::g->g_cnstFeedTypeHolder.ToString();
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseLSIDType, UseLSID, UseAddInfo1, "
                       "UseDate, UseDays, %1) VALUES (9501, 7002, 'ZG', 'U', 'B1', 201, 201, #03/01/2021#, 30, 4)")
            .arg(holder));
    Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseLSIDType, UseLSID, UseAddInfo1, "
                       "UseDate, UseDays, %1) VALUES (9502, 7002, 'ZG', 'U', 'B1', 201, 201, #02/01/2021#, 5, 4)")
            .arg(holder));
    Database_Update_Orvex_Only::SplitFeedRecordsAtDate(D(2021, 3, 10), 7002);
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDays & '|' & %1 FROM Usage WHERE UseID = 9501").arg(holder)), "10|5");
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(UseDate, 'yyyy-mm-dd') & '|' & UseDays & '|' & %1 FROM Usage "
                                  "WHERE UseDSID = 7002 AND UseID > 9502 AND UseDays > 0")
                       .arg(holder)),
              "2021-03-11|20|4");
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseDSID = 7002"), 4);
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseDSID = 7002 AND UseDays = 0 AND UseDate = #03/11/2021#"), 1);
    EXPECT_EQ(Long("SELECT Sum(UseDays) FROM Usage WHERE UseDSID = 7002 AND UseDate = #03/11/2021#"), 20);
}

} // namespace StockTakes_tests
