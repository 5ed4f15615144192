// Conversion steps of the stock items, types and groups, each run on a small
// data set holding just the tables the step touches.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace steps_accounts_stock_tests {

namespace {

using namespace Update_DataSet;

// Checks conversion steps for stock items, groups, usage rows and stock valuation on small tables
// and reads the outcome back with SQL. StockConv supplies the item, counter and group tables that
// several tests share, while tests on other tables create their own. The valuation steps also
// depend on state outside the data set, namely the year-end dates, the flag for an earlier step
// and the replaceable valuation service, so those tests set it before the call. The starting
// values, next stock number 200 and groups 101 and 102, come back in many expected results.
const char* kItemTable =
    "CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSStkFlag YESNO, DSQtyFlag YESNO, DSUserRef LONG, DSDesc TEXT(40), "
    "DSGroup LONG, DSFixed TEXT(1), DSLTypeUse TEXT(10), DSUseUoM LONG, DSPurchUoM LONG, DSUoMConv DOUBLE, DSActionDays LONG, "
    "DSMilkQDays LONG, DSMeatQDays LONG, DSCost DOUBLE, DSUseQty DOUBLE, DSYSDate DATETIME, DSYSStkQty DOUBLE, DSYSStkValue "
    "CURRENCY, DSAddInfo1 DOUBLE, DSAddInfo2 DOUBLE, DSAddInfo3 DOUBLE, DSFepaFlag LONG, DSASV CURRENCY, DSLerapsMaxDose DOUBLE, "
    "DSLerapsRating LONG, DSBNoFlag YESNO, DSTradNom TEXT(4)%1)";

// Adds builders for stock data to the scratch data set. Items has to be called before Item, which
// inserts into the table that Items creates.
class StockConv : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
    }

    // With later set, the item table also has the price, discount, cost centre and start date
    // columns that the later steps expect. Without it the older layout is built, which a step such
    // as 3.3.21 extends itself.
    void Items(bool later)
    {
        // The placeholder stands just before the closing bracket of the column list, so an empty
        // string gives the short layout and the extra columns must begin with a comma.
        Run(QString(kItemTable).arg(later ? ", DSRetailPrice CURRENCY, DSDiscount SINGLE, DSCC TEXT(4), DSAvPDate DATETIME" : ""));
        Run("CREATE TABLE Control (CFNextStockID LONG)");
        Run("INSERT INTO Control VALUES (200)");
        Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30), SLGDFalt YESNO)");
        Run("INSERT INTO StockLocGroup VALUES ('ZZ', 101, 'Livestock Actions', False)");
        Run("INSERT INTO StockLocGroup VALUES ('ZZ', 102, 'Livestock Observations', False)");
    }
    // Inserts an item with an empty fixed marker and use B; columns not named stay Null. The
    // description goes into the SQL text as it is, so it must not contain an apostrophe.
    void Item(long id, const QString& type, const QString& desc, bool stocked)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSFixed, DSLTypeUse) VALUES ('%1', %2, %3, "
                           "'%4', '', 'B')")
                .arg(type, QString::number(id), stocked ? "True" : "False", desc));
    }

};

// The new item takes the number the counter held, 200, and the counter moves on to 201. Joining
// DSFixed and DSLTypeUse checks two fields with one query: T is the marker and B the use.
TEST_F(StockConv, ReTagIsAddedWithTheNextStockNumber)
{
    Items(false);
    ConvertTo2p2p3(*db);
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), 201);
    EXPECT_EQ(Text("SELECT DSDesc FROM Deadstock WHERE DSIDNo = 200"), "Re-Tag");
    EXPECT_EQ(Long("SELECT DSGroup FROM Deadstock WHERE DSIDNo = 200"), 86);
    EXPECT_EQ(Text("SELECT DSFixed & DSLTypeUse FROM Deadstock WHERE DSIDNo = 200"), "TB");
    EXPECT_EQ(Long("SELECT DSCost FROM Deadstock WHERE DSIDNo = 200"), 0);
}

// Runs three steps in turn on groups of six types, of which only BD and SE are to get nominal R1.
// The Usage rows test a second rule: the asset nominal moves to UseNegAsset only for type U with
// subtype A. Row 2 differs in the subtype and row 3 in the type, so both keep theirs.
TEST_F(StockConv, GroupsGetTheirRevenueNominalByType)
{
    Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30))");
    Run("CREATE TABLE StockTypes (STType TEXT(2), STRevNom TEXT(4))");
    Run("INSERT INTO StockTypes (STType) VALUES ('ZM')");
    Run("CREATE TABLE Usage (UseID LONG, UseType TEXT(1), UseSubType TEXT(1), UseAssetNom TEXT(4), UseNegAsset TEXT(4))");
    Run("INSERT INTO Usage VALUES (1, 'U', 'A', 'A5', '')");
    Run("INSERT INTO Usage VALUES (2, 'U', '-', 'A5', '')");
    Run("INSERT INTO Usage VALUES (3, 'P', 'A', 'A5', '')");
    const char* types[] = {"BD", "ZM", "FA", "NX", "XA", "SE"};
    for (int i = 0; i < 6; ++i) Run(QStringLiteral("INSERT INTO StockLocGroup VALUES ('%1', %2, 'g')").arg(types[i]).arg(101 + i));
    ConvertTo2p3p6(*db);
    ConvertTo2p3p14(*db);
    // Puts a space where a nominal belongs. Only step 2.4.5 runs after this, so the R1 expected
    // for SE shows that the step treats a blank nominal like a missing one.
    Run("UPDATE StockLocGroup SET SLGRevNom = ' ' WHERE SLGType = 'SE'");
    ConvertTo2p4p5(*db);
    const char* expected[] = {"R1", "", "", "", "", "R1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Text(QStringLiteral("SELECT SLGRevNom FROM StockLocGroup WHERE SLGType = '%1'").arg(types[i])), expected[i])
            << types[i];
    EXPECT_EQ(Text("SELECT STRevNom FROM StockTypes"), "");
    // The slash between the two fields tells which side holds the value; without it /A5 and A5/
    // would look the same.
    EXPECT_EQ(Text("SELECT UseAssetNom & '/' & UseNegAsset FROM Usage WHERE UseID = 1"), "/A5");
    EXPECT_EQ(Text("SELECT UseAssetNom & '/' & UseNegAsset FROM Usage WHERE UseID = 2"), "A5/");
    EXPECT_EQ(Text("SELECT UseAssetNom & '/' & UseNegAsset FROM Usage WHERE UseID = 3"), "A5/");
}

// The price is the cost of one use unit times the units in a purchase unit: 1.234 x 10 = 12.34 for
// item 1. Item 2 has the same figures but is not of type ZR, so its price is 0.
TEST_F(StockConv, RetailPriceOfRevenueItemsIsCostOfAPurchaseUnit)
{
    Items(false);
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSCost, DSUoMConv, DSUseUoM, DSPurchUoM) VALUES ('ZR', 1, True, "
        "1.234, 10, 2, 3)");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSCost, DSUoMConv, DSUseUoM, DSPurchUoM) VALUES ('ZM', 2, True, "
        "1.234, 10, 2, 3)");
    // Not stocked, yet with a conversion of 10. The price must be 2.5 and not 25, so the
    // conversion has to be set to one before the price is worked out.
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSCost, DSUoMConv, DSUseUoM, DSPurchUoM) VALUES ('ZR', 3, False, "
        "2.5, 10, 2, 3)");
    ConvertTo3p3p21(*db);
    EXPECT_DOUBLE_EQ(Value("SELECT DSRetailPrice FROM Deadstock WHERE DSIDNo = 1").ToDouble(), 12.34);
    EXPECT_DOUBLE_EQ(Value("SELECT DSRetailPrice FROM Deadstock WHERE DSIDNo = 2").ToDouble(), 0);
    // Not stocked: the purchase unit becomes the use unit, one to one.
    EXPECT_DOUBLE_EQ(Value("SELECT DSRetailPrice FROM Deadstock WHERE DSIDNo = 3").ToDouble(), 2.5);
    EXPECT_EQ(Long("SELECT DSPurchUoM FROM Deadstock WHERE DSIDNo = 3"), 2);
    EXPECT_EQ(Long("SELECT DSPurchUoM FROM Deadstock WHERE DSIDNo = 1"), 3);
}

// A system item may take over an existing item of the same name only if that item is not stocked.
// Lame, number 57, is therefore changed in place to type ZZ and group 102. Mastitis, number 58, is
// stocked and stays, so a new item takes number 200.
TEST_F(StockConv, LameAndMastitisReplaceNonStockedItemsOrTakeNewNumbers)
{
    Items(true);
    Item(57, "ZM", "Lame", false);
    Item(58, "ZM", "Mastitis", true);
    ConvertTo3p8p59(*db);
    EXPECT_EQ(Long("SELECT Count(*) FROM Deadstock WHERE DSDesc = 'Lame'"), 1);
    EXPECT_EQ(Text("SELECT DSFixed & DSIDType FROM Deadstock WHERE DSIDNo = 57"), "LZZ");
    EXPECT_EQ(Long("SELECT DSGroup FROM Deadstock WHERE DSIDNo = 57"), 102);
    // The stocked Mastitis item stays; the system item is added beside it.
    EXPECT_EQ(Text("SELECT DSFixed FROM Deadstock WHERE DSIDNo = 58"), "");
    EXPECT_EQ(Text("SELECT DSFixed & DSLTypeUse FROM Deadstock WHERE DSIDNo = 200"), "ZBS");
    EXPECT_EQ(Long("SELECT DSCost FROM Deadstock WHERE DSIDNo = 200"), -1);
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), 201);
    EXPECT_EQ(Text("SELECT CFCIS FROM Control"), "");

    // Continues on the same data, so the counter left at 201 by the step before gives the number
    // of the next system item. It goes into group 101, the actions, where Lame went into 102, the
    // observations.
    ConvertTo4p2p1(*db);
    EXPECT_EQ(Text("SELECT CFCurrency FROM Control"), QStringLiteral("\u00a3,2"));
    EXPECT_EQ(Text("SELECT DSDesc & DSFixed & DSLTypeUse FROM Deadstock WHERE DSIDNo = 201"), "Milking StatusGBGS");
    EXPECT_EQ(Long("SELECT DSGroup FROM Deadstock WHERE DSIDNo = 201"), 101);
}

// The sheep letter S is added only where it is missing, at whichever place it stands: B becomes
// BS, while BS and SB stay as they are. Item 9 has use B too but another marker, so it must not
// change.
TEST_F(StockConv, ReTagItemsAreOpenedToSheep)
{
    Items(false);
    const char* uses[][2] = {{"B", "BS"}, {"BS", "BS"}, {"SB", "SB"}};
    for (int i = 0; i < 3; ++i)
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSFixed, DSLTypeUse) VALUES (%1, 'T', '%2')").arg(i).arg(uses[i][0]));
    Run("INSERT INTO Deadstock (DSIDNo, DSFixed, DSLTypeUse) VALUES (9, 'L', 'B')");
    ConvertTo4p7p3(*db);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(QStringLiteral("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = %1").arg(i)), uses[i][1]);
    EXPECT_EQ(Text("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 9"), "B");
}

// Only animal 1 is moved, into group 110, the one flagged as default for BD. Animal 2 has a delete
// mark, animal 3 already has a group, and type BB of animal 4 has no group at all, so these three
// keep what they have.
TEST_F(StockConv, UngroupedCattleJoinTheDefaultGroupOfTheirType)
{
    Run("CREATE TABLE Control (CFNextStockID LONG)");
    Run("INSERT INTO Control VALUES (1)");
    Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30), SLGDFalt YESNO)");
    Run("INSERT INTO StockLocGroup VALUES ('BD', 110, 'Herd', True)");
    Run("INSERT INTO StockLocGroup VALUES ('BD', 111, 'Dry', False)");
    Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSGroup LONG, LSDeleteInd TEXT(1))");
    Run("INSERT INTO Livestock VALUES (1, 'BD', 0, '')");
    Run("INSERT INTO Livestock VALUES (2, 'BD', 0, 'R')");
    Run("INSERT INTO Livestock VALUES (3, 'BD', 111, '')");
    Run("INSERT INTO Livestock VALUES (4, 'BB', 0, '')");
    ConvertTo5p9p62(*db);
    const long expected[] = {110, 0, 111, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Long(QStringLiteral("SELECT LSGroup FROM Livestock WHERE LSIDNo = %1").arg(i + 1)), expected[i]);
    EXPECT_EQ(Long("SELECT CFNextGroupUsageNo FROM Control"), 1);
}

// Number 5 is shared by two types from the start and must not raise a warning, whereas sharing 102
// must. The step only reports: the five rows are all still there afterwards.
TEST_F(StockConv, DuplicateGroupNumbersOnlyWarn)
{
    Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG)");
    Run("INSERT INTO StockLocGroup VALUES ('BD', 101)");
    Run("INSERT INTO StockLocGroup VALUES ('BD', 102)");
    Run("INSERT INTO StockLocGroup VALUES ('BD', 5)");
    Run("INSERT INTO StockLocGroup VALUES ('SE', 5)");
    forms::ScriptedDialogs dialogs;
    ConvertTo2p4p1(*db);
    EXPECT_TRUE(dialogs.Asked().empty());
    Run("INSERT INTO StockLocGroup VALUES ('SE', 102)");
    // The reply is queued before the step runs, because the step asks while it is running and the
    // test cannot step in then.
    dialogs.Answer(forms::vbOK);
    ConvertTo2p4p1(*db);
    // ASSERT ends the test here if no dialog came up, so the next line never reads the first entry
    // of an empty list.
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, "WARNING - Errors detected in Group File Structure - Please contact Ulvor!");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockLocGroup"), 5);
}

// A purchase with negative quantity is a return and gets a usage row of subtype P, with the
// invoice number in UseLSSize. Nominal E4 goes to UseTradNom and R1 to UseNegTrad, while an item
// of type ZR gets no row. Returns 11 and 12 thus make the two rows counted, and the ordinary
// purchase 20 adds none.
TEST_F(StockConv, PurchaseReturnsGetProfitRowsOnTheirTradingSide)
{
    Items(false);
    Run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate "
        "DATETIME, UseQtyPerDay SINGLE, UseDays LONG, UseBatchNo TEXT(15), UseNegTrad TEXT(4), UseNegAsset TEXT(4), "
        "UseTradNom TEXT(4), UseDSLoc LONG, UseLSSize LONG)");
    Run("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvStkID LONG, InvQty SINGLE, InvDate DATETIME, InvBatchNo "
        "TEXT(15), InvNom TEXT(4), InvLoc LONG)");
    const struct { long id; const char* type; const char* trad; } items[] = {{1, "ZM", "E4"}, {2, "ZM", "R1"}, {3, "ZR", "R1"}};
    for (const auto& i : items)
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSTradNom) VALUES ('%1', %2, '%3')").arg(i.type).arg(i.id).arg(i.trad));
    for (long i = 1; i <= 3; ++i)
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, 'P', %2, -5, #05/02/2004#, 'B7', 'A3', 2)").arg(10 + i).arg(i));
    Run("INSERT INTO Invoice VALUES (20, 'P', 1, 5, #05/02/2004#, '', 'A3', 1)");
    // Profit rows of sales of nothing go; of a real sale they stay.
    Run("INSERT INTO Invoice VALUES (21, 'S', 1, 0, #05/02/2004#, '', 'R1', 1)");
    Run("INSERT INTO Invoice VALUES (22, 'S', 1, 2, #05/02/2004#, '', 'R1', 1)");
    Run("INSERT INTO Usage (UseDSID, UseType, UseSubType, UseLSSize) VALUES (1, 'P', 'S', 21)");
    Run("INSERT INTO Usage (UseDSID, UseType, UseSubType, UseLSSize) VALUES (1, 'P', 'S', 22)");
    ConvertTo3p5p59(*db);
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseSubType = 'P'"), 2);
    // Joining the fields with bars checks the whole row at once. The empty place between E4 and A3
    // is UseNegTrad, which must stay blank when the other side is used; A3 and 2 are copied from
    // the invoice's nominal and location.
    EXPECT_EQ(Text("SELECT UseQtyPerDay & '|' & UseTradNom & '|' & UseNegTrad & '|' & UseNegAsset & '|' & UseDSLoc FROM "
                   "Usage WHERE UseLSSize = 11"), "-5|E4||A3|2");
    EXPECT_EQ(Text("SELECT UseTradNom & '|' & UseNegTrad FROM Usage WHERE UseLSSize = 12"), "|R1");
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSSize = 13"), 0);
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSSize = 21"), 0);
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSSize = 22"), 1);
}

// Usage rows that refer to the pregnancy item by the old number -2 must be given its real number.
// The first call runs without such an item and must throw before changing the reference; the
// second, with item 40 on file, does the work.
TEST_F(StockConv, PregnancyItemTakesOverOldReferencesAndUnvaluedStockTakesGo)
{
    Items(false);
    Run("CREATE TABLE Usage (UseID LONG, UseDSID LONG)");
    Run("INSERT INTO Usage VALUES (1, -2)");
    Run("INSERT INTO Usage VALUES (2, 5)");
    Run("CREATE TABLE StockTake (STKNo LONG, STKDSID LONG, STKAssetNom TEXT(4), STKNegCC TEXT(4), STKTradNom TEXT(4))");
    Item(5, "ZM", "Feed", true);
    Item(6, "ZM", "Spray", false);
    // Only take 1 is to go: its item is not stocked and it has no nominal. Take 2 is for the same
    // item but has an asset nominal, take 3 is for a stocked item, and the item of take 4 is not
    // on file. Lowest, highest and count are then 2, 4 and 3.
    const char* takes[] = {"1, 6, '', '', ''", "2, 6, 'A1', '', ''", "3, 5, '', '', ''", "4, 99, '', '', ''"};
    for (const char* t : takes) Run(QStringLiteral("INSERT INTO StockTake VALUES (%1)").arg(t));
    // No pregnancy-diagnosis item: the step fails and changes nothing.
    EXPECT_THROW(ConvertTo5p6p52(*db), vb::Error);
    EXPECT_EQ(Long("SELECT UseDSID FROM Usage WHERE UseID = 1"), -2);
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSFixed, DSLTypeUse) VALUES ('ZZ', 40, False, 'PD', 'P', 'SB')");
    ConvertTo5p6p52(*db);
    EXPECT_EQ(Long("SELECT UseDSID FROM Usage WHERE UseID = 1"), 40);
    EXPECT_EQ(Long("SELECT UseDSID FROM Usage WHERE UseID = 2"), 5);
    EXPECT_EQ(Text("SELECT Min(STKNo) & ',' & Max(STKNo) & ',' & Count(*) FROM StockTake"), "2,4,3");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKNo = 1"), 0);
}

// Two separate reasons must keep the valuation from running. First there is no suitable item, as
// one is of type ZR and the other is not stocked. Then a suitable item is added, but the flag says
// that the earlier revaluation has been done.
TEST_F(StockConv, OlderValuationIsSkippedAfterTheEarlierRevaluationOrWithoutItems)
{
    Items(false);
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag) VALUES ('ZR', 1, True)");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag) VALUES ('ZM', 2, False)");
    int calls = 0;
    // The replacement counts its calls through a reference to a local variable, so ResetServices
    // has to remove it before the test ends.
    Services().OldDoFIFOValWithThisYEBlockNonZR = [&](std::int32_t) { ++calls; };
    const vb::Date thisYE = xavora::g->g_dtmThisYE, lastYE = xavora::g->g_dtmLastYE;
    m_blnPassedStep2p2p15 = false;
    ConvertTo3p0p4(*db);
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag) VALUES ('ZM', 3, True)");
    m_blnPassedStep2p2p15 = true;
    ConvertTo3p0p4(*db);
    m_blnPassedStep2p2p15 = false;
    ResetServices();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(xavora::g->g_dtmThisYE, thisYE);
    EXPECT_EQ(xavora::g->g_dtmLastYE, lastYE);
}

// The step moves the global year-end dates back through past years and calls the valuation for
// each window. The replacement therefore notes the date in force at the moment of the call;
// afterwards both dates must be back at 2004 and 2003. Item 4 is of type ZR and must not appear in
// the list.
TEST_F(StockConv, OlderValuationWalksTheWindowsThatEndBeforeApril2003)
{
    Items(false);
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag) VALUES ('ZM', 3, True)");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag) VALUES ('ZR', 4, True)");
    const auto D = [](int y) { return vb::DateSerial(y, 3, 31); };
    xavora::pf->SetPreviousYEDates(D(2004), D(2003), QStringLiteral("31/03/2002,31/03/2001"));
    xavora::g->g_dtmThisYE = D(2004);
    xavora::g->g_dtmLastYE = D(2003);
    std::vector<std::pair<int, int>> seen;   // item, year the window ends
    Services().OldDoFIFOValWithThisYEBlockNonZR = [&](std::int32_t id) {
        // All year ends set here fall on 31 March, so the year alone identifies the window.
        seen.push_back({id, vb::Year(xavora::g->g_dtmThisYE)});
    };
    m_blnPassedStep2p2p15 = false;
    ConvertTo3p0p4(*db);
    ResetServices();
    // Years 0, -1, -2: the window before the oldest year (twice, as it ends
    // before April 2003), then the oldest year's own; the next ends in 2003.
    const std::vector<std::pair<int, int>> want = {{3, 2001}, {3, 2001}, {3, 2002}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(xavora::g->g_dtmThisYE, D(2004));
    EXPECT_EQ(xavora::g->g_dtmLastYE, D(2003));
}

TEST_F(StockConv, OlderValuationIsTheAccountsLibrarys)
{
    Items(false);
    Item(5, QStringLiteral("ZM"), QStringLiteral("Feed"), true);
    Run("CREATE TABLE Invoice (InvID LONG, InvStkID LONG, InvLoc LONG, InvBatchNo TEXT(15), InvDate DATETIME, "
        "InvOFDate DATETIME, InvType TEXT(1), InvQty SINGLE, InvNet CURRENCY)");
    Run("INSERT INTO Invoice VALUES (1, 5, 0, '', #06/01/2003#, #06/01/2003#, 'P', 4, 8)");
    Run("CREATE TABLE Usage (UseID LONG, UseDSID LONG, UseSubType TEXT(1), UseDSLoc LONG, UseBatchNo TEXT(15), "
        "UseAccDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, UseValue CURRENCY, UseDate DATETIME, UseDesc TEXT(30), "
        "UseType TEXT(1), UseLSSize LONG)");
    Run("INSERT INTO Usage VALUES (1, 5, '', 0, '', #07/01/2003#, 3, 1, 0, #07/01/2003#, '', 'U', 0)");
    Run("INSERT INTO Usage VALUES (2, 5, '', 0, '', #07/01/2004#, 1, 1, 0, #07/01/2004#, '', 'U', 0)");
    xavora::g->strCurFormat = QStringLiteral("#,##0.00");
    xavora::g->g_dtmThisYE = vb::DateSerial(2004, 3, 31);
    xavora::g->g_dtmLastYE = vb::DateSerial(2003, 3, 31);
    // Puts the standard services back, so that the call below does not reach a replacement set
    // elsewhere.
    ResetServices();
    DoOldFIFOValuation(5);
    // The value is multiplied by 100 before it is read as a whole number, so a difference of a few
    // pence would not be lost.
    EXPECT_EQ(Long("SELECT UseValue * 100 FROM Usage WHERE UseID = 1"), 600);   // 3 at 2.00
    EXPECT_EQ(Long("SELECT UseValue FROM Usage WHERE UseID = 2"), 0);          // after the year
}

} // namespace

} // namespace steps_accounts_stock_tests
