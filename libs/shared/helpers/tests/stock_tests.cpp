// Stock items, locations, units and stock types, and stock quantities
// rebuilt from the opening count, flows and stock takes, on a small fixture
// data set made through the engine.
#include "libs/shared/state/Identify.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace stock_tests {

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

struct StockFixture : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        g->strQtyFormat = QStringLiteral("#,##0.000");
        pf->SetPreviousYEDates(D(2011, 3, 31), D(2010, 3, 31), QStringLiteral("31/03/2009"));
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
        run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays INTEGER, "
            "UseDesc TEXT(30), UseValue CURRENCY, UseNAID LONG, UseBatchNo TEXT(15), UseCCNo TEXT(4), "
            "UseAssetNom TEXT(4), UseTradNom TEXT(4), UseNegAsset TEXT(14), UseNegTrad TEXT(4), UseNegCC TEXT(4), "
            "UseDSLoc INTEGER, UseLSSize SINGLE, UseTrans LONG, UseIDMark TEXT(10), UseSeasonNo LONG, "
            "UseAddInfo1 LONG, UseAvValue CURRENCY, UseDateEst DATETIME, UseQtyPerDayEst SINGLE, UseDaysEst INTEGER, "
            "UseSizeEst SINGLE, UseStatus INTEGER, UseQuarterFL YESNO, UseQuarterFR YESNO, UseQuarterBL YESNO, "
            "UseQuarterBR YESNO, UseChecked YESNO)");
    }
    void item(int no, const char* type, const char* desc, bool stocked, const char* use, const char* fixed = "",
              int group = 0)
    {
        run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSLTypeUse, DSFixed, DSGroup, "
                           "DSUserRef, DSUseUoM, DSChkInterval) VALUES (%1, '%2', '%3', %4, '%5', '%6', %7, %1, 6, 0)")
                .arg(no).arg(QString::fromLatin1(type), QString::fromLatin1(desc),
                             stocked ? QStringLiteral("True") : QStringLiteral("False"), QString::fromLatin1(use),
                             QString::fromLatin1(fixed)).arg(group));
    }
    void slg(const char* type, int no, const char* desc, bool dflt = false)
    {
        run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('%1', %2, '%3', %4)")
                .arg(QString::fromLatin1(type)).arg(no)
                .arg(QString::fromLatin1(desc), dflt ? QStringLiteral("True") : QStringLiteral("False")));
    }
    void invoice(const char* type, int stk, double qty, const char* loc, const char* usDate)
    {
        run(QStringLiteral("INSERT INTO Invoice (InvType, InvStkID, InvQty, InvLoc, InvOFDate) VALUES ('%1', %2, %3, %4, #%5#)")
                .arg(QString::fromLatin1(type)).arg(stk).arg(qty)
                .arg(loc ? QStringLiteral("'%1'").arg(QString::fromLatin1(loc)) : QStringLiteral("Null"))
                .arg(QString::fromLatin1(usDate)));
    }
    void take(int stk, const char* usDate, int loc, double seen, double gain, bool ye = false, const char* type = "ZM")
    {
        run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, STKYERec) "
                           "VALUES (%1, '%2', #%3#, %4, %5, %6, %7)")
                .arg(stk).arg(QString::fromLatin1(type), QString::fromLatin1(usDate)).arg(loc).arg(seen).arg(gain)
                .arg(ye ? QStringLiteral("True") : QStringLiteral("False")));
    }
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
        for (const char* t : {"Q", "O", "C"}) invoice(t, 1, 100, "1", "04/10/2010");
        invoice("R", 1, 3, "2", "04/15/2010");
        invoice("D", 1, 1, "2", "04/15/2010");
        usage(1, "U", "-", "04/20/2010", 4, 1, 0);            // added back, location 0 is 1
        usage(1, "U", "", "04/20/2010", 2, 3, 1);             // -6
        usage(1, "U", "", "04/20/2010", 50, 1, 1, "F1", 1);   // field estimate: not counted
        usage(1, "U", "", "04/20/2010", 7, 1, 9);             // not a location of ZM
        usage(1, "X", "", "04/20/2010", 9, 1, 1);             // not a use
        run("INSERT INTO Orders (OrdDSID, OrdQty, OrdLoc, OrdActionDate, OrdStkControl) VALUES (1, 1, 0, #04/25/2010#, True)");
        run("INSERT INTO Orders (OrdDSID, OrdQty, OrdLoc, OrdActionDate, OrdStkControl) VALUES (1, 9, 1, #04/25/2010#, False)");
        take(1, "05/01/2010", 1, 12, -2);              // found 12 where 14 were expected
        invoice("P", 1, 1, "1", "05/01/2011");         // next accounting year
        invoice("P", 4, 2, "1", "04/02/2010");
    }
};

using Cells = std::vector<float>;

TEST_F(StockFixture, QuantitiesRebuiltFromOpeningCountFlowsAndTakes)
{
    stockYear();
    struct Case { const char* cutOff; bool excludeTakeOnDate; float total; Cells perLoc; };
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
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(0, nullptr, QStringLiteral("01/05/2010"), QString(), &perItem), 16.0f);
    ASSERT_EQ(perItem.Count(), 3);   // items 1, 2 and 4; not the unstocked item 3
    EXPECT_FLOAT_EQ(vb::CSng(perItem.Item(vb::Variant(1))), 14.0f);
    EXPECT_FLOAT_EQ(vb::CSng(perItem.Item(vb::Variant(2))), 0.0f);   // no records: an entry of 0
    EXPECT_FLOAT_EQ(vb::CSng(perItem.Item(vb::Variant(4))), 2.0f);

    struct Case { const char* selection; std::vector<int> items; };
    const Case cases[] = {{"FM", {4}}, {"AM", {1, 2}}, {"ZM", {1, 2}}, {"zm", {}}, {"ZF", {4}}};
    for (const Case& c : cases) {
        vb::Dictionary dic;
        pf->GetStockOfDeadStockItem(0, nullptr, QStringLiteral("01/05/2010"), QString::fromLatin1(c.selection), &dic);
        std::vector<int> keys;
        for (const vb::Variant& k : dic.Keys()) keys.push_back(k.ToLong());
        EXPECT_EQ(keys, c.items) << c.selection;
    }

    PublicFunctions::StockPerLocation grid;
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(0, &grid, QStringLiteral("01/05/2010"), QStringLiteral("ZM")), 14.0f);
    ASSERT_EQ(grid.dimensions, 2);
    ASSERT_EQ(grid.byItemLoc.size(), 3u);
    EXPECT_EQ(grid.byItemLoc[1], (Cells{0, 12, 2}));
    EXPECT_EQ(grid.byItemLoc[2], (Cells{0, 0, 0}));
}

TEST_F(StockFixture, OlderDataSetsWithoutUseStatusOrOrders)
{
    stockYear();
    run("DROP TABLE Orders");
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(1, nullptr, QStringLiteral("01/05/2010")), 15.0f);
    run("ALTER TABLE Usage DROP COLUMN UseStatus");
    EXPECT_FLOAT_EQ(pf->GetStockOfDeadStockItem(1, nullptr, QStringLiteral("01/05/2010")), -35.0f);  // field usage counts
}

TEST_F(StockFixture, YearEndStockTakeChecks)
{
    item(1, "ZR", "Barley", true, "F");
    item(2, "ZM", "Wormer", true, "B");
    EXPECT_FALSE(pf->DoAllStockedDeadstockHaveStockTake(-1));
    take(1, "03/31/2010", 1, 5, 0, false, "ZR");
    EXPECT_FALSE(pf->DoRevenueGoodsHaveStockTake(-1));   // no goods note yet
    invoice("R", 1, 5, "1", "01/02/2009");
    EXPECT_TRUE(pf->DoRevenueGoodsHaveStockTake(-1));
    EXPECT_FALSE(pf->DoRevenueGoodsHaveStockTake(-1, false));   // not marked as a year-end record
    EXPECT_FALSE(pf->DoRevenueGoodsHaveStockTake(0));
    take(2, "03/31/2010", 1, 5, 0, true);
    EXPECT_TRUE(pf->DoAllStockedDeadstockHaveStockTake(-1));
    EXPECT_FALSE(pf->DoAllStockedDeadstockHaveStockTake(-1, false));
    run("DELETE FROM Deadstock");
    EXPECT_TRUE(pf->DoAllStockedDeadstockHaveStockTake(0));
}

TEST_F(StockFixture, UsageFieldsAndTheUsageArray)
{
    usage(1, "U", "-", "04/20/2010", 4, 2, 1);
    forms::ScriptedDialogs script;
    EXPECT_EQ(pf->GetUseField(1, QStringLiteral("UseQtyPerDay")).ToDouble(), 4.0);
    const vb::Variant three = pf->GetUseField(1, QStringLiteral("UseLSID,UseDate,UseNAID"));
    ASSERT_TRUE(three.IsArray());
    ASSERT_EQ(three.ArrayRef().size(), 4u);
    EXPECT_EQ(three.ArrayRef()[1].ToLong(), 7);
    EXPECT_EQ(vb::CDate(three.ArrayRef()[2]), D(2010, 4, 20));
    EXPECT_EQ(three.ArrayRef()[3].ToLong(), 3);
    EXPECT_EQ(script.Asked().size(), 0u);

    script.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_TRUE(pf->GetUseField(99, QStringLiteral("UseDate")).IsEmpty());
    EXPECT_TRUE(script.Asked()[0].prompt.contains(QStringLiteral("35425")));
    EXPECT_TRUE(script.Asked()[0].prompt.contains(QStringLiteral("Multiple or No Records returned for UseID 99")));
    EXPECT_TRUE(pf->GetUseField(1, QStringLiteral("UseDate; DROP TABLE Usage")).IsEmpty());
    EXPECT_EQ(script.Pending(), 0);

    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Usage"), jet::dbOpenSnapshot);
    std::vector<vb::Variant> arr;
    pf->LoadUsageRecordToArray(rs, arr);
    ASSERT_EQ(arr.size(), 38u);
    EXPECT_EQ(arr[1].ToString(), QStringLiteral("ZM"));
    EXPECT_EQ(arr[5].ToString(), QStringLiteral("U"));
    EXPECT_EQ(arr[6].ToString(), QStringLiteral("-"));
    EXPECT_EQ(vb::CDate(arr[7]), D(2010, 4, 20));
    EXPECT_EQ(vb::CDate(arr[8]), D(2010, 4, 20));
    EXPECT_EQ(arr[10].ToLong(), 2);
    EXPECT_EQ(arr[21].ToLong(), 1);
    EXPECT_EQ(arr[32].ToLong(), 2);
    EXPECT_FALSE(rs->EOF_());
}

// Units, locations and groups: the lookups and their errors.
TEST_F(StockFixture, UnitsLocationsAndGroups)
{
    run("INSERT INTO UoM VALUES (6, 'Kgs')");
    EXPECT_EQ(pf->GetUoMNo(QStringLiteral("kgs")), 6);
    EXPECT_EQ(pf->GetUoMNo(QStringLiteral("Tons")), 1);
    EXPECT_EQ(pf->GetUoMNo(QStringLiteral("Tons"), 0), 0);
    EXPECT_EQ(pf->GetUoMCode(6), QStringLiteral("Kgs"));
    EXPECT_NE(xavtest::ErrorOf([&] { pf->GetUoMCode(99); }), 0);

    item(1, "ZM", "Wormer", true, "BS", "", 101);
    item(3, "ZM", "Old", false, "B");
    item(4, "ZF", "Nitram", true, "F");
    slg("ZM", 1, "Store");
    slg("ZM", 2, "Vet box", true);
    slg("ZM", 101, "Medicines");
    slg("ZM", 102, "Wormers");
    slg("ZZ", 80, "Actions");
    slg("ZF", 1, "Barn", true);
    slg("NR", 103, "Reminders", true);
    slg("NR", 104, "Second", true);

    forms::ScriptedDialogs script;
    struct Case { const char* type; const char* desc; bool silent, where, groups; int result; const char* box; };
    const Case cases[] = {
        {"ZM", "Medicines", false, false, false, 101, nullptr},
        {"ZM", "Med*", false, false, false, 101, nullptr},          // the engine's patterns act
        {"ZM", "", false, true, true, 101, nullptr},                // several groups, no default: the first
        {"ZM", "", false, true, false, 2, nullptr},                 // the default among them
        {"NR", "", false, true, false, 103, nullptr},               // several defaults: the first default
        {"ZZ", "", false, false, true, 80, nullptr},                // ZZ groups start at 80
        {"ZM", "Nothing", true, false, false, 0, nullptr},
        {"ZM", "Nothing", true, true, false, 0, nullptr},
        {"ZM", "O'Brien", true, false, false, 0, nullptr},
        {"ZM", "", false, false, false, 0, "Multiple Records returned."},
        {"ZM", "Nothing", false, false, false, 0, "No Record returned."},
        {"ZMX", "", false, false, false, 0, "ZMX - is an Invalid StockType"},
    };
    for (const Case& c : cases) {
        if (c.box) script.Answer(forms::vbOK);
        const size_t asked = script.Asked().size();
        EXPECT_EQ(pf->GetSLGID(QString::fromLatin1(c.type), QString::fromLatin1(c.desc), c.silent, c.where, c.groups),
                  c.result) << c.type << " " << c.desc;
        if (c.box) {
            ASSERT_EQ(script.Asked().size(), asked + 1) << c.desc;
            EXPECT_TRUE(script.LastAsked().prompt.contains(QString::fromLatin1(c.box))) << script.LastAsked().prompt.toStdString();
        } else {
            EXPECT_EQ(script.Asked().size(), asked) << c.desc;
        }
    }

    EXPECT_EQ(pf->GetSLGField(2, QStringLiteral("ZM"), QStringLiteral("SLGDesc")), QStringLiteral("Vet box"));
    EXPECT_EQ(pf->GetSLGField(102, QString(), QStringLiteral("SLGDesc"), false, true), QStringLiteral("Wormers"));
    slg("ZF", 101, "Fertiliser");
    EXPECT_EQ(pf->GetSLGField(101, QString(), QStringLiteral("SLGDesc"), true, true), QString());   // two rows, silent
    script.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_EQ(pf->GetSLGField(9, QStringLiteral("ZM"), QStringLiteral("SLGDesc")), QString());
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("No Record returned for SLGType ZM")));
    EXPECT_EQ(pf->GetSLGField(101, QString(), QStringLiteral("SLGDesc"), false, true), QString());
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("33416")));
    EXPECT_EQ(pf->GetSLGField(2, QStringLiteral("ZM"), QStringLiteral("SLGDesc FROM Deadstock --")), QString());
    EXPECT_EQ(script.Pending(), 0);

    QString desc = QStringLiteral("was");
    EXPECT_EQ(pf->GetDefaultStockLoc(QStringLiteral("ZM"), &desc), 2);
    EXPECT_EQ(desc, QStringLiteral("Vet box"));
    EXPECT_EQ(pf->GetDefaultStockLoc(QStringLiteral(" "), &desc), 2);
    EXPECT_EQ(pf->GetDefaultStockLoc(QStringLiteral("NR"), &desc), 0);   // no stocked item of that type
    EXPECT_EQ(desc, QString());
    EXPECT_EQ(pf->MaxDSItemLocations(), 2);
    EXPECT_EQ(pf->MaxDSItemLocations(0, QStringLiteral("ZF")), 1);
    EXPECT_EQ(pf->MaxDSItemLocations(3), 0);   // not stocked
    EXPECT_EQ(pf->NumberOfStockedItems(QStringLiteral("ZM")), 1);
}

TEST_F(StockFixture, StockItemLookupsAndLists)
{
    item(1, "ZM", "Wormer", true, "BS", "", 101);
    item(2, "ZR", "Barley", true, "F", "", 101);
    item(3, "ZZ", "Calving", true, "B", "B", 101);
    item(4, "ZM", "Old", false, "B", "M");
    item(5, "ZM", "Lower", true, "B", "b");
    item(6, "ZI", "Semen", true, "B", "T");
    run("UPDATE Deadstock SET DSFixed = Null WHERE DSIDNo = 6");
    run("INSERT INTO UoM VALUES (6, 'Kgs')");
    slg("ZM", 101, "Medicines");

    forms::ScriptedDialogs script;
    EXPECT_EQ(pf->GetDSField(1, QStringLiteral("DSDesc")).ToString(), QStringLiteral("Wormer"));
    bool notFound = false;
    EXPECT_TRUE(pf->GetDSField(99, QStringLiteral("DSDesc"), &notFound).IsEmpty());
    EXPECT_TRUE(notFound);
    EXPECT_EQ(script.Asked().size(), 0u);
    script.Answer(forms::vbOK);
    EXPECT_TRUE(pf->GetDSField(99, QStringLiteral("DSDesc")).IsEmpty());
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("No Records returned for DSIDNo 99")));

    EXPECT_EQ(pf->GetDSFixedNo(QStringLiteral("B")), 3);   // not the item marked b
    EXPECT_EQ(pf->GetDSFixedNo(QStringLiteral("b"), QStringLiteral("B")), 5);
    EXPECT_EQ(pf->GetDSFixedNo(QStringLiteral("B"), QStringLiteral("S"), true), 0);
    try { pf->GetDSFixedNo(QStringLiteral("X")); FAIL(); }
    catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 78250);
        EXPECT_EQ(e.Description(), QStringLiteral("Multiple or No Records Returned for X"));
    }
    EXPECT_EQ(pf->GetDSDescNo(QStringLiteral("Wormer")), 1);
    EXPECT_EQ(pf->GetDSDescNo(QStringLiteral("Wormer"), QStringLiteral("DSStkFlag = False")), 0);
    EXPECT_EQ(pf->GetDSDescNo(QStringLiteral("O'Neil")), 0);

    auto ids = [](const jet::RecordsetPtr& rs) {
        std::vector<int> out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out.push_back((*rs)(QStringLiteral("DSIDNo")).ToLong());
        return out;
    };
    jet::RecordsetPtr rs;
    pf->GetDSforLS(rs, QStringLiteral("B1"));
    EXPECT_EQ(ids(rs), (std::vector<int>{3, 6, 5, 4, 1}));   // ZZ first, then by type, group, description
    rs->MoveFirst();
    EXPECT_EQ((*rs)(QStringLiteral("UoUCode")).ToString(), QStringLiteral("Kgs"));
    pf->GetDSforLS(rs, QString(), {}, {}, QStringLiteral("MVT"));
    EXPECT_EQ(ids(rs), (std::vector<int>{3, 5, 1, 2}));      // empty codes kept, M dropped, no value dropped
    pf->GetDSforLS(rs, QStringLiteral("B"), {}, {}, {}, false, true, {}, 4);
    EXPECT_EQ(ids(rs), (std::vector<int>{3, 6, 5, 4, 1}));   // the unstocked item forced in
    pf->GetDSforLS(rs, QString(), QStringLiteral("101"), QStringLiteral("ZM"), {}, true);
    EXPECT_EQ(ids(rs), (std::vector<int>{1}));
    EXPECT_TRUE(rs->Fields().Contains(QStringLiteral("TagText")));
    pf->GetDSforLS(rs, QString(), {}, {}, {}, false, false, QStringLiteral("ZM,ZZ"), 0, QStringLiteral("T"));
    EXPECT_EQ(ids(rs), (std::vector<int>{}));
    EXPECT_NE(xavtest::ErrorOf([&] { pf->GetDSforLS(rs, QString(), QStringLiteral("1) OR (1=1")); }), 0);
}

TEST_F(StockFixture, StockTypeLists)
{
    run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2))");
    run("CREATE TABLE MilkAn (MAID LONG, MALSID LONG)");
    struct T { const char* type; bool bno; int locs; };
    for (const T& t : {T{"B1", false, 1}, T{"B2", true, 4}, T{"S1", false, 2}, T{"S2", true, 0}, T{"F1", true, 1},
                       T{"ZC", true, 0}, T{"ZS", true, 0}, T{"ZF", true, 0}, T{"ZG", true, 0}, T{"ZM", true, 0},
                       T{"ZI", true, 0}, T{"ZR", true, 0}})
        run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STBNoFlag, STNoLocs, STUseType) VALUES ('%1', '%1', %2, %3, 'BS')")
                .arg(QString::fromLatin1(t.type), t.bno ? QStringLiteral("True") : QStringLiteral("False")).arg(t.locs));
    run("INSERT INTO Livestock VALUES (1, 'B2')");
    run("INSERT INTO MilkAn VALUES (1, 1)");
    run("INSERT INTO Livestock VALUES (2, 'S1')");

    auto types = [](const jet::RecordsetPtr& rs) {
        QStringList out;
        if (!rs || rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << (*rs)(QStringLiteral("STType")).ToString();
        return out;
    };
    jet::RecordsetPtr rs;
    g->g_intBMLevel = 0;
    g->g_intSMLevel = 0;
    g->g_intFMLevel = 0;
    pf->LoadStockTypes(rs, QStringLiteral("STType"), {}, {}, {}, false, true);
    EXPECT_EQ(types(rs), (QStringList{"ZR"}));
    g->g_intBMLevel = 2;
    pf->LoadStockTypes(rs, QStringLiteral("STType"), {}, {}, {}, false, true);
    EXPECT_EQ(types(rs), (QStringList{"B1", "B2", "ZG", "ZI", "ZM", "ZR"}));
    pf->LoadStockTypes(rs, QStringLiteral("STType"), QStringLiteral("B,ZR"), QString());
    EXPECT_EQ(types(rs), (QStringList{"B1", "B2", "ZR"}));
    pf->LoadStockTypes(rs, QStringLiteral("STType DESC"), QStringLiteral("S,F"), QStringLiteral("S2"), {}, false, false, 0,
                       false, 2, false, true);
    EXPECT_EQ(types(rs), (QStringList{"S1", "F1"}));   // TB restricted: 1 to 3 locations
    pf->LoadStockTypes(rs, QStringLiteral("STType"), QStringLiteral("S"), {}, {}, false, false, 0, true);
    EXPECT_EQ(types(rs), (QStringList{"S2"}));         // diary types dropped
    pf->LoadStockTypes(rs, QStringLiteral("STType"), QStringLiteral("B"), {}, {}, false, false, 0, false, 0);
    EXPECT_EQ(types(rs), (QStringList{"B1"}));
    pf->LoadStockTypes(rs, QStringLiteral("STType"), {}, {}, {}, false, false, 0, false, 2, true);
    EXPECT_EQ(types(rs), (QStringList{"B2"}));         // only types with milk recordings
    auto before = rs;
    pf->LoadStockTypes(rs, QStringLiteral("STType; DELETE FROM StockTypes"));
    EXPECT_EQ(rs, before);                              // a bad order ends quietly
    pf->LoadStockTypes(rs, QStringLiteral("STName"), QStringLiteral("Z"), QString(), QStringLiteral("BS"), true);
    EXPECT_EQ(types(rs).size(), 7);
    EXPECT_EQ(pf->GetSTField(QStringLiteral("B2"), QStringLiteral("STNoLocs")).ToLong(), 4);
    forms::ScriptedDialogs script;
    script.Answer(forms::vbOK);
    EXPECT_TRUE(pf->GetSTField(QStringLiteral("Q9"), QStringLiteral("STName")).IsEmpty());
    EXPECT_TRUE(script.LastAsked().prompt.contains(QStringLiteral("No Record returned for STType Q9")));
}

} // namespace

} // namespace stock_tests
