// Stock items, locations, units and stock types, and stock quantities
// rebuilt from the opening count, flows and stock takes, on a small fixture
// data set made through the engine.
#include "libs/shared/Identify.h"
#include "libs/shared/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "tests/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Each test runs on a fresh StockFixture, so its tables start empty and counter columns start at
// 1. The members are destroyed in reverse order, so g and pf go before dir removes the folder with
// the data set in it.
struct StockFixture : ::testing::Test {
    QTemporaryDir dir;
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    jet::Database* db = nullptr;

    void SetUp() override
    {
        g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("Farm.VDF")), QStringLiteral("key"));
        // The format shows up in the flow table, where a quantity of 5 is looked up as the text
        // '5.000'.
        g->strQtyFormat = QStringLiteral("#,##0.000");
        ulvshared::g = g;
        pf->Setg(g);
        // Three year ends, newest first, the last given as day/month/year text. The opening count
        // in stockYear falls on the middle one, so moving these dates changes nearly every
        // expected quantity.
        pf->SetPreviousYEDates(D(2011, 3, 31), D(2010, 3, 31), QStringLiteral("31/03/2009"));
        // The run helpers go through db, so it has to be set before the first CREATE TABLE.
        db = g->DBDll.get();
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(30), DSUserRef LONG, DSGroup LONG, "
            "DSStkFlag YESNO, DSQtyFlag YESNO, DSFixed TEXT(1), DSLTypeUse TEXT(10), DSUseUoM LONG, "
            "DSActionDays INTEGER, DSMilkQDays INTEGER, DSMeatQDays INTEGER, DSCost CURRENCY, DSUseQty SINGLE, "
            "DSFepaFlag YESNO, DSLerapsMaxDose SINGLE, DSLerapsRating TEXT(5), DSBNoFlag YESNO, DSChkInterval LONG, "
            "DSAddInfo1 LONG, DSAddInfo2 LONG, DSAddInfo3 LONG)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo INTEGER, SLGDesc TEXT(25), SLGDFalt YESNO, "
            "SLGNAID LONG, SLGCC TEXT(4), SLGRevNom TEXT(4))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(25), STUseType TEXT(10), STBNoFlag YESNO, "
            "STNoLocs INTEGER, STDFBreed TEXT(5))");
        run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))");
        run("CREATE TABLE Invoice (InvID COUNTER, InvType TEXT(1), InvStkID LONG, InvQty SINGLE, InvLoc TEXT(1), "
            "InvOFDate DATETIME)");
        run("CREATE TABLE Orders (OrdID COUNTER, OrdDSID LONG, OrdQty SINGLE, OrdLoc LONG, OrdActionDate DATETIME, "
            "OrdStkControl YESNO)");
        run("CREATE TABLE StockTake (STKNo COUNTER, STKDSID LONG, STKDSIDType TEXT(2), STKDate DATETIME, "
            "STKDSLoc LONG, STKQtySeen SINGLE, STKQtyGain SINGLE, STKYERec YESNO)");
        // The column order matters to UsageFieldsAndTheUsageArray, which checks array elements by
        // position. There are 37 columns, and a new one changes the expected size and possibly the
        // indexes.
        run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays INTEGER, "
            "UseDesc TEXT(30), UseValue CURRENCY, UseNAID LONG, UseBatchNo TEXT(15), UseCCNo TEXT(4), "
            "UseAssetNom TEXT(4), UseTradNom TEXT(4), UseNegAsset TEXT(14), UseNegTrad TEXT(4), UseNegCC TEXT(4), "
            "UseDSLoc INTEGER, UseLSSize SINGLE, UseTrans LONG, UseIDMark TEXT(10), UseSeasonNo LONG, "
            "UseAddInfo1 LONG, UseAvValue CURRENCY, UseDateEst DATETIME, UseQtyPerDayEst SINGLE, UseDaysEst INTEGER, "
            "UseSizeEst SINGLE, UseStatus INTEGER, UseQuarterFL YESNO, UseQuarterFR YESNO, UseQuarterBL YESNO, "
            "UseQuarterBR YESNO, UseChecked YESNO)");
    }
    // The data set is closed while g still holds it, before its folder is removed. Resetting the
    // library's global then keeps this test's Declarations from living on into the next one.
    void TearDown() override
    {
        g->DBDll->Close();
        ulvshared::g.reset();
    }
    // Without dbFailOnError a statement that fails on some rows could pass unnoticed, and a later
    // quantity would be wrong for no visible reason.
    void run(const char* sql) { db->Execute(QString::fromUtf8(sql), jet::dbFailOnError); }
    void run(const QString& sql) { db->Execute(sql, jet::dbFailOnError); }
    // The item number is also stored as DSUserRef, because %1 stands twice in the statement. The
    // group is the number of a StockLocGroup row of the same type, such as 101 for "Medicines"; 0
    // leaves the item without one.
    void item(int no, const char* type, const char* desc, bool stocked, const char* use, const char* fixed = "",
              int group = 0)
    {
        run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSLTypeUse, DSFixed, DSGroup, "
                           "DSUserRef, DSUseUoM, DSChkInterval) VALUES (%1, '%2', '%3', %4, '%5', '%6', %7, %1, 6, 0)")
                .arg(no).arg(QString::fromLatin1(type), QString::fromLatin1(desc),
                             stocked ? QStringLiteral("True") : QStringLiteral("False"), QString::fromLatin1(use),
                             QString::fromLatin1(fixed)).arg(group));
    }
    // Locations and groups share this table and differ here only by number: for ZM, 1 and 2 act as
    // locations and 101 as a group. The per-location results end at index 2, so 101 gets no cell.
    void slg(const char* type, int no, const char* desc, bool dflt = false)
    {
        run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('%1', %2, '%3', %4)")
                .arg(QString::fromLatin1(type)).arg(no)
                .arg(QString::fromLatin1(desc), dflt ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // usDate is month/day/year, as Jet reads a #...# literal, while the cut-off dates passed to pf
    // are day/month/year. A null loc is written as an unquoted Null, not as empty text.
    void invoice(const char* type, int stk, double qty, const char* loc, const char* usDate)
    {
        run(QStringLiteral("INSERT INTO Invoice (InvType, InvStkID, InvQty, InvLoc, InvOFDate) VALUES ('%1', %2, %3, %4, #%5#)")
                .arg(QString::fromLatin1(type)).arg(stk).arg(qty)
                .arg(loc ? QStringLiteral("'%1'").arg(QString::fromLatin1(loc)) : QStringLiteral("Null"))
                .arg(QString::fromLatin1(usDate)));
    }
    // seen is the quantity found and gain the difference from what was expected. The opening count
    // works through seen (12), a later take through gain (-2).
    void take(int stk, const char* usDate, int loc, double seen, double gain, bool ye = false, const char* type = "ZM")
    {
        run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, STKYERec) "
                           "VALUES (%1, '%2', #%3#, %4, %5, %6, %7)")
                .arg(stk).arg(QString::fromLatin1(type), QString::fromLatin1(usDate)).arg(loc).arg(seen).arg(gain)
                .arg(ye ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // The quantity used is perDay times days, so 2 a day for 3 days takes 6. The item type is
    // fixed as ZM, and UseLSID 7 and UseNAID 3 are the values UsageFieldsAndTheUsageArray reads
    // back.
    void usage(int stk, const char* type, const char* sub, const char* usDate, double perDay, int days, int loc,
               const char* lsType = "B1", int status = 2)
    {
        run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDSLoc, UseStatus, UseNAID) VALUES ('ZM', %1, '%2', 7, '%3', '%4', #%5#, %6, %7, %8, %9, 3)")
                .arg(stk).arg(QString::fromLatin1(lsType), QString::fromLatin1(type), QString::fromLatin1(sub),
                              QString::fromLatin1(usDate)).arg(perDay).arg(days).arg(loc).arg(status));
    }

    // Item 1 (type ZM, locations 1 and 2) with a year of flows; item 2 stocked
    // with no records; item 3 not stocked; item 4 a field item of type ZF.
    void stockYear()
    {
        // By 1 May 2010 item 1 holds 12 + 5 + 4 - 6 - 1 - 2 = 12 at location 1 and 3 - 1 = 2 at
        // location 2, 14 in all. The rows that must not count carry quantities that would visibly
        // upset these sums.
        item(1, "ZM", "Wormer", true, "BS", "", 101);
        item(2, "ZM", "Drench", true, "S", "", 101);
        item(3, "ZM", "Old", false, "B");
        item(4, "ZF", "Nitram", true, "F");
        slg("ZM", 1, "Store");
        slg("ZM", 2, "Vet box");
        slg("ZM", 101, "Medicines");
        slg("ZF", 1, "Barn");
        take(1, "03/31/2010", 1, 12, 0);               // opening count
        invoice("P", 1, 10, "1", "03/31/2010");        // on the opening year end: not counted
        invoice("P", 1, 5, nullptr, "04/01/2010");     // empty location: location 1
        // None of these three invoice types moves stock; one counted by mistake would put the
        // result out by 100.
        for (const char* t : {"Q", "O", "C"}) invoice(t, 1, 100, "1", "04/10/2010");
        invoice("R", 1, 3, "2", "04/15/2010");
        invoice("D", 1, 1, "2", "04/15/2010");
        usage(1, "U", "-", "04/20/2010", 4, 1, 0);            // added back, location 0 is 1
        usage(1, "U", "", "04/20/2010", 2, 3, 1);             // -6
        usage(1, "U", "", "04/20/2010", 50, 1, 1, "F1", 1);   // field estimate: not counted
        usage(1, "U", "", "04/20/2010", 7, 1, 9);             // not a location of ZM
        usage(1, "X", "", "04/20/2010", 9, 1, 1);             // not a use
        // Location 0 is taken as location 1 here too, so this line lowers location 1 by 1. The
        // next order, for 9, is not stock-controlled and changes nothing.
        run("INSERT INTO Orders (OrdDSID, OrdQty, OrdLoc, OrdActionDate, OrdStkControl) VALUES (1, 1, 0, #04/25/2010#, True)");
        run("INSERT INTO Orders (OrdDSID, OrdQty, OrdLoc, OrdActionDate, OrdStkControl) VALUES (1, 9, 1, #04/25/2010#, False)");
        take(1, "05/01/2010", 1, 12, -2);              // found 12 where 14 were expected
        invoice("P", 1, 1, "1", "05/01/2011");         // next accounting year
        // Gives item 4 a stock of 2, which only the calls covering several items see.
        invoice("P", 4, 2, "1", "04/02/2010");
    }
};

using Cells = std::vector<float>;

TEST_F(StockFixture, QuantitiesRebuiltFromOpeningCountFlowsAndTakes)
{
    stockYear();
    // perLoc is indexed by location number, so element 0 stays 0 and the total is the sum of the
    // others.
    struct Case { const char* cutOff; bool excludeTakeOnDate; float total; Cells perLoc; };
    // The cut-off day itself is included: the purchase of 1 April already counts at "01/04/2010".
    // In the first case the count of 12 is not the opening one and its gain is 0, so only the
    // purchase of 10 remains.
    const Case cases[] = {
        {"31/03/2010", false, 10, {0, 10, 0}},   // last year: from the year end before, the purchase counts
        {"01/04/2010", false, 17, {0, 17, 0}},   // count of 12 plus purchase of 5
        {"15/04/2010", false, 19, {0, 17, 2}},   // goods received add, despatched take away
        {"20/04/2010", false, 17, {0, 15, 2}},   // usage: +4 back, -6 used
        {"25/04/2010", false, 16, {0, 14, 2}},   // stock-controlled order line
        {"01/05/2010", false, 14, {0, 12, 2}},   // stock take gain -2 on the day counts
        {"01/05/2010", true, 16, {0, 14, 2}},    // ... unless takes on the date are left out
        {"", false, 15, {0, 13, 2}},             // no cut-off: every flow since the last year end
        {"01/05/2011", false, 15, {0, 13, 2}},   // a date in the next year uses the current opening count
    };
    for (const Case& c : cases) {
        PublicFunctions::StockPerLocation perLoc;
        const float total = pf->GetStockOfDeadStockItem(1, &perLoc, QString::fromLatin1(c.cutOff), QString(), nullptr,
                                                        c.excludeTakeOnDate);
        EXPECT_FLOAT_EQ(total, c.total) << c.cutOff << " " << c.excludeTakeOnDate;
        EXPECT_EQ(perLoc.dimensions, 1);
        // Exact comparison of floats works because the quantities are small whole numbers, which a
        // float holds exactly.
        EXPECT_EQ(perLoc.byLoc, c.perLoc) << c.cutOff;
    }
    // The flow table is left filled: the purchase row carries the group's description.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM TEMP_STOCK_QTY WHERE TSQSLGDesc = 'Medicines' AND Tot = '5.000'"),
                                jet::dbOpenSnapshot);
    EXPECT_FALSE(rs->EOF_());
}

TEST_F(StockFixture, ItemSelectionsDictionaryAndTwoDimensionalArray)
{
    stockYear();
    vb::Dictionary perItem;
    // Item number 0 covers all stocked items: 14 for item 1, 0 for item 2 and 2 for item 4 make
    // 16.
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(0, nullptr, QStringLiteral("01/05/2010"), QString(), &perItem), 16.0f);
    ASSERT_EQ(perItem.Count(), 3);   // items 1, 2 and 4; not the unstocked item 3
    EXPECT_FLOAT_EQ(vb::CSng(perItem.Item(vb::Variant(1))), 14.0f);
    EXPECT_FLOAT_EQ(vb::CSng(perItem.Item(vb::Variant(2))), 0.0f);   // no records: an entry of 0
    EXPECT_FLOAT_EQ(vb::CSng(perItem.Item(vb::Variant(4))), 2.0f);

    struct Case { const char* selection; std::vector<int> items; };
    // ZM and ZF select by item type and are case-sensitive, so "zm" leaves the dictionary empty.
    // FM and AM are not types of any item here, yet FM yields the ZF item and AM the two stocked
    // ZM items.
    const Case cases[] = {{"FM", {4}}, {"AM", {1, 2}}, {"ZM", {1, 2}}, {"zm", {}}, {"ZF", {4}}};
    for (const Case& c : cases) {
        vb::Dictionary dic;
        pf->GetStockOfDeadStockItem(0, nullptr, QStringLiteral("01/05/2010"), QString::fromLatin1(c.selection), &dic);
        std::vector<int> keys;
        for (const vb::Variant& k : dic.Keys()) keys.push_back(k.ToLong());
        // The vectors are compared in order, so the items must also have been added in ascending
        // number.
        EXPECT_EQ(keys, c.items) << c.selection;
    }

    PublicFunctions::StockPerLocation grid;
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(0, &grid, QStringLiteral("01/05/2010"), QStringLiteral("ZM")), 14.0f);
    ASSERT_EQ(grid.dimensions, 2);
    // Rows are indexed by item number and columns by location. Three rows reach up to item 2, the
    // highest stocked ZM item; the unstocked item 3 gets no row.
    ASSERT_EQ(grid.byItemLoc.size(), 3u);
    EXPECT_EQ(grid.byItemLoc[1], (Cells{0, 12, 2}));
    EXPECT_EQ(grid.byItemLoc[2], (Cells{0, 0, 0}));
}

TEST_F(StockFixture, OlderDataSetsWithoutUseStatusOrOrders)
{
    stockYear();
    // Without the table the order line's 1 is no longer taken off, so 14 becomes 15.
    run("DROP TABLE Orders");
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(1, nullptr, QStringLiteral("01/05/2010")), 15.0f);
    // The changes add up, so the order of these steps matters. With no status to mark it as an
    // estimate, the field usage of 50 now counts: 15 - 50 = -35.
    run("ALTER TABLE Usage DROP COLUMN UseStatus");
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(1, nullptr, QStringLiteral("01/05/2010")), -35.0f);  // field usage counts
}

TEST_F(StockFixture, YearEndStockTakeChecks)
{
    item(1, "ZR", "Barley", true, "F");
    item(2, "ZM", "Wormer", true, "B");
    // Both items are stocked and neither has a take yet.
    EXPECT_FALSE(pf->DoAllStockedDeadstockHaveStockTake(-1));
    // -1 accepts a take dated 31 March 2010, the middle year end set in SetUp; the same take does
    // not satisfy 0.
    take(1, "03/31/2010", 1, 5, 0, false, "ZR");
    EXPECT_FALSE(pf->DoRevenueGoodsHaveStockTake(-1));   // no goods note yet
    invoice("R", 1, 5, "1", "01/02/2009");
    // Item 2 still has no take, so this check looks only at the ZR item, while the check on all
    // stocked items needs both.
    EXPECT_TRUE(pf->DoRevenueGoodsHaveStockTake(-1));
    EXPECT_FALSE(pf->DoRevenueGoodsHaveStockTake(-1, false));   // not marked as a year-end record
    EXPECT_FALSE(pf->DoRevenueGoodsHaveStockTake(0));
    take(2, "03/31/2010", 1, 5, 0, true);
    EXPECT_TRUE(pf->DoAllStockedDeadstockHaveStockTake(-1));
    // Passing false accepts only takes marked as year-end records. Item 2's take is marked but
    // item 1's is not, so the whole check fails.
    EXPECT_FALSE(pf->DoAllStockedDeadstockHaveStockTake(-1, false));
    run("DELETE FROM Deadstock");
    // With no items left there is nothing lacking a take, so the answer is true even for the year
    // end without takes.
    EXPECT_TRUE(pf->DoAllStockedDeadstockHaveStockTake(0));
}

TEST_F(StockFixture, UsageFieldsAndTheUsageArray)
{
    usage(1, "U", "-", "04/20/2010", 4, 2, 1);
    forms::ScriptedDialogs script;
    EXPECT_EQ(pf->GetUseField(1, QStringLiteral("UseQtyPerDay")).ToDouble(), 4.0);
    // One field name returns a plain value, several return an array. Its values start at index 1
    // in the order asked, so three fields give size 4.
    const vb::Variant three = pf->GetUseField(1, QStringLiteral("UseLSID,UseDate,UseNAID"));
    ASSERT_TRUE(three.IsArray());
    ASSERT_EQ(three.ArrayRef().size(), 4u);
    EXPECT_EQ(three.ArrayRef()[1].ToLong(), 7);
    EXPECT_EQ(vb::CDate(three.ArrayRef()[2]), D(2010, 4, 20));
    EXPECT_EQ(three.ArrayRef()[3].ToLong(), 3);
    EXPECT_EQ(script.Asked().size(), 0u);

    // One answer for each of the two failing calls below, queued before they show their messages.
    // Pending() being 0 at the end proves that both messages appeared.
    script.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_TRUE(pf->GetUseField(99, QStringLiteral("UseDate")).IsEmpty());
    EXPECT_TRUE(script.Asked()[0].prompt.contains(QStringLiteral("35425")));
    EXPECT_TRUE(script.Asked()[0].prompt.contains(QStringLiteral("Multiple or No Records returned for UseID 99")));
    // Text that is more than a list of field names returns empty after a message. The Usage table
    // must still exist, since the recordset below is opened on it.
    EXPECT_TRUE(pf->GetUseField(1, QStringLiteral("UseDate; DROP TABLE Usage")).IsEmpty());
    EXPECT_EQ(script.Pending(), 0);

    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Usage"), jet::dbOpenSnapshot);
    std::vector<vb::Variant> arr;
    pf->LoadUsageRecordToArray(rs, arr);
    // The 37 columns plus one extra element at index 8, which here repeats the use date. Up to
    // index 7 the elements match the column positions; after it they sit one higher, so UseDays,
    // column 9, is element 10 and UseStatus, column 31, is element 32.
    ASSERT_EQ(arr.size(), 38u);
    EXPECT_EQ(arr[1].ToString(), QStringLiteral("ZM"));
    EXPECT_EQ(arr[5].ToString(), QStringLiteral("U"));
    EXPECT_EQ(arr[6].ToString(), QStringLiteral("-"));
    EXPECT_EQ(vb::CDate(arr[7]), D(2010, 4, 20));
    EXPECT_EQ(vb::CDate(arr[8]), D(2010, 4, 20));
    EXPECT_EQ(arr[10].ToLong(), 2);
    EXPECT_EQ(arr[21].ToLong(), 1);
    EXPECT_EQ(arr[32].ToLong(), 2);
    // The table has a single row, so a move to the next record would have reached the end. The
    // load must leave the recordset on the record it read.
    EXPECT_FALSE(rs->EOF_());
}

} // namespace
