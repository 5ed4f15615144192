// Stock item queries: the item list, the in-use test, rescaling after a unit
// change and the cattle event types, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/StockItemRecords.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace StockItemQueries_tests {

// Checks the queries and the rescaling that surround a stock item, using two items placed among
// the reference data. Wormer (7001) and Drench (7002) differ in group, use letters and conversion,
// so each filter can be seen to keep one and drop the other. The in-use and rescaling tests add
// their own invoice, usage and stock take rows, and the order of their steps matters because each
// check builds on the rows before it.
class StockItemQueries : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSGroup, DSLTypeUse, DSUoMConv) "
            "VALUES (7001, 'ZM', 'Wormer', True, 61, 'BS', 10)");
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSGroup, DSLTypeUse) "
            "VALUES (7002, 'ZM', 'Drench', True, 62, 'S')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 61, 'Vet Store')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 62, 'Barn')");
    }
    // Keeps only the two test items, since the reference data has others, and preserves the
    // query's order so that sorting is tested too.
    QStringList Items(jet::RecordsetPtr rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            const long id = vb::NzLng(rs->Fields(QStringLiteral("DSIDNo")).Value());
            if (id == 7001 || id == 7002) out << vb::NzStr(rs->Fields(QStringLiteral("DSDesc")).Value());
        }
        return out;
    }
};

TEST_F(StockItemQueries, ItemListByTypeLetterAndGroup)
{
    // Starts at a value no group has, which shows that the call fills it in.
    std::int32_t highest = -1;
    EXPECT_EQ(Items(DeadStockTest::LoadDSItemsRS(QStringLiteral("ZM"), highest)), QStringList({"Drench", "Wormer"}));
    // Compared with at least 62, because the reference data may hold higher group numbers.
    EXPECT_GE(highest, 62);
    // The letter is looked for inside DSLTypeUse: B occurs in 'BS' but not in 'S', so Drench drops
    // out.
    EXPECT_EQ(Items(DeadStockTest::LoadDSItemsRS(QStringLiteral("ALL"), highest, false, {}, QStringLiteral("B"))),
              QStringList({"Wormer"}));
    EXPECT_EQ(Items(DeadStockTest::LoadDSItemsRS(QStringLiteral("ALL"), highest, false, {}, QString(), 62)),
              QStringList({"Drench"}));
    DeadStockTest::DSItemColumns cols;
    cols.blnCost = cols.blnConversion = cols.blnNominals = cols.blnVAT = cols.blnUserRef = true;
    // Each flag brings its own extra columns into the SELECT; a caller reading a column without
    // its flag would not find it.
    jet::RecordsetPtr rs = DeadStockTest::LoadDSItemsRS(QStringLiteral("ZM"), highest, true, cols);
    for (const char* f : {"DSCost", "DSASV", "DSUoMConv", "DSTradNom", "STAssetNom", "STCC", "NomDFVAT", "DSUserRef"})
        EXPECT_TRUE(rs->Fields().Contains(QString::fromLatin1(f))) << f;
    // This type sets the highest group to 0 instead of leaving what an earlier call stored.
    DeadStockTest::LoadDSItemsRS(QStringLiteral("MIXZG"), highest);
    EXPECT_EQ(highest, 0);
}

TEST_F(StockItemQueries, InUseAlsoAsTheLocationOfAFixedItemsUse)
{
    EXPECT_FALSE(DeadStockTest::DSItemInUse(7002));
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSFixed) VALUES (7009, 'ZZ', 'Retail Use', 'R')");
    // The usage belongs to item 7009; 7002 appears only in UseDSLoc. Looking at UseDSID alone
    // would miss it and report the item as free.
    Run("INSERT INTO Usage (UseDSID, UseDSIDType, UseType, UseDSLoc, UseDate) VALUES (7009, 'ZZ', 'U', 7002, "
        "#03/01/2021#)");
    EXPECT_TRUE(DeadStockTest::DSItemInUse(7002));
    EXPECT_FALSE(DeadStockTest::DSItemInUse(7001));
    // A stock take by itself is enough to count as use.
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate) VALUES (7001, 'ZM', #03/01/2021#)");
    EXPECT_TRUE(DeadStockTest::DSItemInUse(7001));
}

TEST_F(StockItemQueries, RescalingHalvesOnlyTheChosenRecords)
{
    Run("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty) VALUES (8001, 'P', 7001, 20)");
    Run("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseQtyPerDay, UseDate) VALUES (9001, 7001, 'ZM', 'U', "
        "8, #03/01/2021#)");
    // Same item and quantity as 9001 but usage type P, so it shows whether the mode picks records
    // by type.
    Run("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseQtyPerDay, UseDate) VALUES (9002, 7001, 'ZM', 'P', "
        "8, #03/01/2021#)");
    // Going from 10 to 5 scales by 5 / 10, so 8 becomes 4. Mode 2 reaches the U usage and leaves
    // the P usage and the invoice alone.
    DeadStockTest::RescaleDSQuantities(7001, 10, 5, 2);
    EXPECT_EQ(Text("SELECT UseQtyPerDay FROM Usage WHERE UseID = 9001"), "4");
    EXPECT_EQ(Text("SELECT UseQtyPerDay FROM Usage WHERE UseID = 9002"), "8");
    EXPECT_EQ(Text("SELECT InvQty FROM Invoice WHERE InvID = 8001"), "20");
    // Mode 1 reaches the invoice lines: 20 becomes 10.
    DeadStockTest::RescaleDSQuantities(7001, 10, 5, 1);
    EXPECT_EQ(Text("SELECT InvQty FROM Invoice WHERE InvID = 8001"), "10");
    // An item used nowhere is left alone; an unknown mode does nothing.
    DeadStockTest::RescaleDSQuantities(7002, 10, 5, 4);
    DeadStockTest::RescaleDSQuantities(7001, 10, 5, 9);
    EXPECT_EQ(Text("SELECT InvQty FROM Invoice WHERE InvID = 8001"), "10");
}

TEST_F(StockItemQueries, EventTypesSortByLetterClassAndDescription)
{
    // The last argument leaves out Movement On.
    auto rs = DeadStockTest::LoadEventTypesRS(0, false, true);
    QStringList sorts, descs;
    for (; !rs->EOF_(); rs->MoveNext()) {
        sorts << vb::NzStr(rs->Fields("Sort").Value());
        descs << vb::NzStr(rs->Fields("DSDesc").Value());
    }
    EXPECT_FALSE(descs.contains(QStringLiteral("Movement On")));
    // The sort key is letter, class and description run together, as in M, C and "Movement Off".
    EXPECT_TRUE(sorts.contains(QStringLiteral("MCMovement Off")));
    EXPECT_TRUE(sorts.contains(QStringLiteral("TATreat")));
    // Sorting a copy and comparing proves the query's order without listing the event types of the
    // reference data.
    QStringList sorted = sorts;
    sorted.sort();
    EXPECT_EQ(sorts, sorted);
    // Without the exclusion there is exactly one row more, so nothing but Movement On was dropped.
    EXPECT_TRUE(DeadStockTest::LoadEventTypesRS(0, false, false)->RecordCount() == rs->RecordCount() + 1);
}

} // namespace StockItemQueries_tests
