// Stock-take conversion and revaluation steps (3.5.71, 3.7.56), run on a
// small data set with the stock tables at that version; the valuation and
// accrual services are replaced by recorders.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/Steps_Accounts_Valuation.h"
#include "app/startup/frmLogin.h"
#include "app/ui/LoginScreen.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace steps_accounts_valuation_tests {

namespace {

using namespace Update_DataSet;

// Takes day, month, year, while the SQL date literals in these tests are month first: D(1, 7,
// 2002) and #07/01/2002# are the same day.
vb::Date D(int d, int m, int y) { return vb::DateSerial(y, m, d); }

// Fixture for the tests below. SetUp creates empty stock tables for each test, the helpers add
// rows to them, and Record() swaps the valuation and accrual services for recorders that write to
// calls. A test that doesn't call Record() runs with the default services.
class Valuation : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the tables below are created in the data set it
        // provides.
        xavtest::ScratchDataSetTest::SetUp();
        Run("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSStkFlag YESNO, DSQtyFlag YESNO, DSUserRef LONG, "
            "DSDesc TEXT(40), DSGroup LONG, DSFixed TEXT(1), DSLTypeUse TEXT(10), DSUseUoM LONG, DSPurchUoM LONG, "
            "DSActionDays LONG, DSMilkQDays LONG, DSMeatQDays LONG, DSCost DOUBLE, DSUseQty DOUBLE, DSFepaFlag LONG, "
            "DSASV CURRENCY, DSLerapsMaxDose DOUBLE, DSLerapsRating LONG, DSBNoFlag YESNO, DSTradNom TEXT(4), DSCC TEXT(4), "
            "DSAvPDate DATETIME)");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STUseType TEXT(10), STAssetNom TEXT(4), STCC TEXT(4), "
            "STBNoFlag YESNO, STDFAvPDate DATETIME)");
        Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30))");
        Run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(6))");
        Run("CREATE TABLE StockTake (STKNo COUNTER, STKDSID LONG, STKDSIDType TEXT(2), STKDate DATETIME, STKDSLoc LONG, "
            "STKQtySeen SINGLE, STKValueSeen CURRENCY, STKFIFOValueSeen CURRENCY, STKRevalue CURRENCY, STKQtyGain SINGLE, "
            "STKValueGain CURRENCY, STKAmended YESNO, STKYERec YESNO, STKAssetNom TEXT(4), STKNegCC TEXT(4), "
            "STKTradNom TEXT(4))");
        // UseID is a counter, so rows are numbered in the order a test inserts them. The group
        // feed test relies on this to find its rows again as 1 to 6.
        Run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, UseDesc TEXT(50), "
            "UseValue CURRENCY, UseNAID LONG, UseBatchNo TEXT(15), UseCCNo TEXT(4), UseAssetNom TEXT(4), UseTradNom TEXT(4), "
            "UseNegAsset TEXT(4), UseNegTrad TEXT(4), UseNegCC TEXT(4), UseDSLoc LONG, UseLSSize LONG, UseTrans LONG, "
            "UseIDMark TEXT(10))");
        Run("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvStkID LONG, InvQty SINGLE, InvNet CURRENCY, InvNom TEXT(4), "
            "InvDate DATETIME, InvOFDate DATETIME, InvBatchNo TEXT(15), InvLoc LONG)");
        Run("CREATE TABLE Control (CFUserLock TEXT(20), CFProcessLock TEXT(30))");
        // One row with both locks blank. A test later reads CFProcessLock back and expects it to
        // be blank again after the step.
        Run("INSERT INTO Control VALUES ('', '')");
        Run("INSERT INTO UoM VALUES (1, 'kg')");
        for (const char* t : {"ZM", "ZR", "ZG", "ZX"}) {
            // Nominal and cost centre are built from the type, giving 'AZM' and 'CZM' for ZM, so
            // an expected value shows at once that it came from the type and not from the item.
            // The 1999 start date matches none of the dates a step sets, so a row left alone
            // stands out.
            Run(QStringLiteral("INSERT INTO StockTypes VALUES ('%1', 'Type %1', '', 'A%1', 'C%1', False, #01/01/1999#)").arg(t));
            for (int loc = 1; loc <= 3; ++loc)
                Run(QStringLiteral("INSERT INTO StockLocGroup VALUES ('%1', %2, 'Store %2')").arg(t).arg(loc));
        }
        // Group 101 is the DSGroup that Item() gives its rows. It shares the table with the store
        // locations 1 to 3.
        Run("INSERT INTO StockLocGroup VALUES ('ZM', 101, 'Feeds')");
        // Year ends: this 31/03/2004, last 31/03/2003, previous 2002 and 2001.
        YearEnds(QStringLiteral("31/03/2002,31/03/2001"));
    }
    void TearDown() override
    {
        // The recorders capture this fixture, so they must be taken out before it is destroyed.
        // Otherwise a later test could call into an object that no longer exists.
        ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }

    // Sets the accounting years in both places that hold them, the profile object and the globals,
    // so the two agree. The list of earlier year ends runs newest first; an empty string means
    // there are no previous years.
    void YearEnds(const QString& previous)
    {
        xavora::pf->SetPreviousYEDates(D(31, 3, 2004), D(31, 3, 2003), previous);
        xavora::g->g_dtmThisYE = D(31, 3, 2004);
        xavora::g->g_dtmLastYE = D(31, 3, 2003);
    }

    // Adds a stock item. The type decides how it is valued, trad becomes its trading nominal and
    // asv its DSASV. DSCC 'X' and the 1999 average-price date are there to be overwritten by the
    // 3.5.71 step, and a test checks that both have gone.
    void Item(long id, const QString& type, bool stocked = true, const QString& trad = "E1", double asv = 0)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, "
                           "DSLTypeUse, DSFixed, DSASV, DSTradNom, DSCC, DSAvPDate) VALUES ('%1', %2, %3, 'Item %2', 101, 1, 1, "
                           "'B', '', %4, '%5', 'X', #01/01/1999#)")
                .arg(type, QString::number(id), stocked ? "True" : "False", QString::number(asv), trad));
    }
    // Adds a type 'P' invoice that brings qty into stock at loc. The one date fills both InvDate
    // and InvOFDate, so it makes no difference to a test which of them a step reads.
    void Purchase(long inv, long item, double qty, const QString& usDate, long loc, double net = 0)
    {
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, 'P', %2, %3, %4, 'A1', #%5#, #%5#, '', %6)")
                .arg(inv).arg(item).arg(qty).arg(net).arg(usDate).arg(loc));
    }
    // An old stock take: a use row without an animal.
    void OldTake(long item, const QString& type, const QString& usDate, long loc, double qty, double value,
                 const QString& asset = "", const QString& negAsset = "")
    {
        // UseLSID 0 marks the row as a stock take, and the tests count such rows to see what is
        // still unconverted. The quantity is stock used: a positive one is a shortfall and a
        // negative one a gain, the opposite sign to STKQtyGain.
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseValue, UseNAID, UseCCNo, UseAssetNom, UseNegAsset, UseTradNom, UseNegTrad, "
                           "UseDSLoc, UseLSSize) VALUES ('%1', %2, '', 0, 'U', 'A', #%3#, %4, 1, %5, 0, 'CC', '%6', '%7', '', "
                           "'T9', %8, 0)")
                .arg(type, QString::number(item), usDate, QString::number(qty), QString::number(value), asset, negAsset,
                     QString::number(loc)));
    }
    // Reads one stock-take row as text. There is no date in the filter, so use it where the item
    // has a single row at that location.
    QString Take(long item, long loc, const QString& fields)
    {
        return Text(QStringLiteral("SELECT %1 FROM StockTake WHERE STKDSID = %2 AND STKDSLoc = %3").arg(fields).arg(item).arg(loc));
    }

    // Recorders of the accounts library's services.
    void Record()
    {
        // Notes the item, the mode and the year offset, where 0 is the current year and -1 the one
        // before.
        Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t n) {
            calls << QStringLiteral("SV %1 %2 %3").arg(id).arg(mode).arg(n);
        };
        Services().GetFIFOStockValue = [this](std::int32_t id, float qty, vb::Date at, vb::Currency& out, bool full) {
            // A flat 3 per unit, so a value that came from this service is easy to recognise: 4 in
            // stock gives 12.
            out = vb::Currency::FromDouble(3.0 * qty);
            calls << QStringLiteral("FIFO %1 %2 %3 %4").arg(id).arg(qty).arg(vb::Format(vb::Variant(at), "dd/mm/yyyy")).arg(full);
        };
        // An empty end date is written as '-', which keeps the fields of the line in place. Flags
        // appear as 0 or 1, so 'AV 2 01/07/2003 - 0 0 0' is item 2 from 1 July 2003 with no end
        // date and no supplied value.
        Services().UpdateAverageValue = [this](std::int32_t id, const QString& from, const QString& to, bool noItem, bool useSupplied,
                                               vb::Currency supplied) {
            calls << QStringLiteral("AV %1 %2 %3 %4 %5 %6").arg(id).arg(from, to.isEmpty() ? "-" : to).arg(noItem).arg(useSupplied)
                         .arg(supplied.ToDouble());
        };
        Services().YEAutoAccrualPrePays = [this](std::int32_t id, vb::Date ye, std::int32_t mode) {
            calls << QStringLiteral("YE %1 %2 %3").arg(id).arg(vb::Format(vb::Variant(ye), "dd/mm/yyyy")).arg(mode);
        };
    }
    // The prefix is anchored at the start and must be followed by a space. 'FIFO 4' therefore
    // finds calls for item 4, but not 'FIFO 2 4 ...', where 4 is the quantity, nor calls for an
    // item 40.
    QStringList Calls(const QString& prefix) const { return calls.filter(QRegularExpression("^" + prefix + " ")); }

    // Calls from the different services share one list, so their order relative to each other is
    // kept. Nothing empties it during a test.
    QStringList calls;
};

// Each item's old stock take of one day holds these quantities at locations
// 1..3; every location holds 10 bought earlier in the year.  The counted
// shortfalls are taken from the next locations holding stock.
TEST_F(Valuation, OldStockTakesBecomeGainsWithShortfallsTakenFromLaterLocations)
{
    // qty is the quantity in the old use row and gain the expected STKQtyGain, with the sign
    // turned. Moving shortfalls between locations must not change an item's total: in the first
    // case 2 - 7 + 1 = -4 used, and 0 + 5 - 1 = 4 gained.
    const struct {
        double qty[3];
        double gain[3];
    } cases[] = {
        {{2, -7, 1}, {0, 5, -1}},   // location 1's shortfall of 2 comes from location 2; location 3 stays
        {{-3, 0, 0}, {3, 0, 0}},    // a gain at location 1 only
        {{5, 2, 0}, {-7, 0, 0}},    // nothing to take from: all falls on location 1
        {{4, -1, 0}, {-3, 0, 0}},   // location 2's gain is used up, the rest falls on location 1
    };
    long id = 10;
    for (const auto& c : cases) {
        Item(id, "ZM");
        for (int loc = 1; loc <= 3; ++loc) {
            Purchase(id * 10 + loc, id, 10, "05/01/2003", loc);
            // A quantity of 0 writes no row, which makes it a location that was not counted. The
            // value is 10 per unit, so the converted values can be checked against the quantities.
            if (c.qty[loc - 1] != 0) OldTake(id, "ZM", "06/15/2003", loc, c.qty[loc - 1], 10 * c.qty[loc - 1], "", "N1");
        }
        ++id;
    }
    // Offset 0 converts the current year, 1 April 2003 to 31 March 2004. The items go through in
    // one call, so this also shows that one item's shortfall is not taken from another's stock.
    ConvertOldStockTakes(*db, 0);
    id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(id);
        for (int loc = 1; loc <= 3; ++loc) {
            // Moving a shortfall changes the gains but not the counts. Item 10 at location 2
            // gained 7 and gave 2 of them to location 1, so its gain is 5, while its count is
            // still 10 + 7 = 17.
            EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT STKQtyGain FROM StockTake WHERE STKDSID = %1 AND STKDSLoc = %2").arg(id).arg(loc)),
                             c.gain[loc - 1]) << "location " << loc;
            // The count is the book stock at the date, the old adjustment included.
            EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT STKQtySeen FROM StockTake WHERE STKDSID = %1 AND STKDSLoc = %2").arg(id).arg(loc)),
                             10 - c.qty[loc - 1]);
        }
        ++id;
    }
    // Values move with the quantities; nominals come from the row or, for a
    // location not counted, from the item and its type.
    EXPECT_EQ(Take(10, 1, "STKValueGain & '|' & STKValueSeen & '|' & STKYERec & '|' & STKAssetNom & STKNegCC & STKTradNom"),
              "0|0|0|N1CCT9");
    // 5 units remain of the gain of 7, at 10 each. The stock take keeps the date of the old row.
    EXPECT_EQ(Take(10, 2, "STKValueGain & '|' & Format(STKDate, 'dd/mm/yyyy')"), "50|15/06/2003");
    EXPECT_EQ(Take(10, 3, "STKValueGain"), "-10");
    // Item 11 had no old row at location 2, so nominal and cost centre come from type ZM and the
    // trading nominal E1 from the item.
    EXPECT_EQ(Take(11, 2, "STKAssetNom & STKNegCC & STKTradNom"), "AZMCZME1");
    // Converted rows are removed from Usage, so running the conversion again would not count them
    // twice.
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSID = 0"), 0);
}

TEST_F(Valuation, OldStockTakesOfAPastYearStayInTheirWindowAndRowsWithoutStockAreLeftOut)
{
    Item(1, "ZM");
    // 4 bought and 1 used leaves 3 as the count at location 1.
    Purchase(1, 1, 4, "05/01/2002", 1);
    OldTake(1, "ZM", "06/15/2002", 1, 1, 5);
    Purchase(2, 1, 3, "05/01/2002", 2);
    OldTake(1, "ZM", "06/15/2002", 2, 3, 15);    // no stock left at location 2: no row
    OldTake(1, "ZM", "06/15/2003", 1, 1, 5);     // the current year's
    // Offset -1 covers the year ended 31 March 2003, so the two rows of June 2002 are converted
    // and the one of June 2003 is not.
    ConvertOldStockTakes(*db, -1);
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake"), 1);
    // Location 2's shortfall finds no stock at location 3 and falls on location 1.
    EXPECT_EQ(Take(1, 1, "STKQtySeen & '|' & STKQtyGain"), "3|-4");
    // The row still there must be the one of 2003; the next check reads its year, because the
    // count alone would not tell which row was left.
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSID = 0"), 1);
    EXPECT_EQ(Text("SELECT Format(UseDate, 'yyyy') FROM Usage WHERE UseLSID = 0"), "2003");
}

TEST_F(Valuation, YearEndStockTakesPerLocationHoldingStock)
{
    Record();
    Item(1, "ZM", true, "E5");   // nothing anywhere
    Item(2, "ZM");               // 4 at location 2 only
    Purchase(1, 2, 4, "05/01/2002", 2);
    Item(3, "ZM");               // nothing, but counted at location 1 on the year end
    // This row already stands on the year-end date with STKYERec False. The step is expected to
    // mark it as the year-end record instead of adding a second one for the same item, location
    // and day.
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, STKYERec) VALUES "
        "(3, 'ZM', #03/31/2003#, 1, 0, 0, False)");
    Item(4, "ZR", true, "R1", 2.5);   // revenue item without a use: valued at its DSASV
    Purchase(2, 4, 4, "05/01/2002", 1);
    Item(5, "ZM", false);        // not stocked
    // Offset -1 makes the stock takes at the end of last year, 31 March 2003.
    CreateYearEndStockTakes(*db, -1);

    // An item without stock still gets one row with zero quantities, at location 1, so that the
    // year end is on record for it.
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKDSID = 1"), 1);
    EXPECT_EQ(Take(1, 1, "STKQtySeen & '|' & STKValueSeen & '|' & STKFIFOValueSeen & '|' & STKYERec & '|' & "
                         "Format(STKDate, 'dd/mm/yyyy') & '|' & STKAssetNom & STKNegCC & STKTradNom & '|' & STKDSIDType"),
              "0|0|0|-1|31/03/2003|AZMCZME5|ZM");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKDSID = 2"), 1);
    // Location 2 is the one place with stock, so the row is made there. Both values are 4 units at
    // the recorder's 3 each.
    EXPECT_EQ(Take(2, 2, "STKQtySeen & '|' & STKValueSeen & '|' & STKFIFOValueSeen & '|' & STKQtyGain"), "4|12|12|0");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKDSID = 3"), 1);
    EXPECT_EQ(Take(3, 1, "STKYERec"), "True");
    // The quantity times the item's DSASV: 4 x 2.5 = 10.
    EXPECT_EQ(Take(4, 1, "STKQtySeen & '|' & STKValueSeen & '|' & STKFIFOValueSeen"), "4|10|2.5");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKDSID = 5"), 0);
    EXPECT_TRUE(calls.contains("FIFO 2 4 31/03/2003 1"));
    // The revenue item must get its value without the FIFO service being asked.
    EXPECT_TRUE(Calls("FIFO 4").isEmpty());
}

TEST_F(Valuation, FirstUsageUnitPriceTakesAUseRowBeforeASaleProfit)
{
    Item(1, "ZR", true, "R1", 2.5);
    // inv goes into UseLSSize, which is where these rows keep the number of the invoice they
    // belong to. UseDays is 1, so the quantity per day is the whole quantity.
    const auto use = [&](const QString& type, const QString& usDate, double qty, double value, long inv) {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSID, UseType, UseDate, UseQtyPerDay, UseDays, "
                           "UseValue, UseLSSize) VALUES ('ZR', 1, 0, '%1', #%2#, %3, 1, %4, %5)")
                .arg(type, usDate, QString::number(qty), QString::number(value), QString::number(inv)));
    };
    Run("INSERT INTO Invoice (InvID, InvType, InvStkID, InvNet) VALUES (50, 'S', 1, 10)");
    // Its net of 99 must not appear in any price; it shows that the invoice type is looked at and
    // not just the number.
    Run("INSERT INTO Invoice (InvID, InvType, InvStkID, InvNet) VALUES (51, 'P', 1, 99)");
    use("P", "06/01/2002", 4, 2, 50);       // sale profit: (2 + 10) / 4
    use("P", "06/02/2002", 1, 50, 51);      // tied to a purchase: never taken
    use("U", "06/03/2002", 0, 40, 0);       // no quantity
    // 4938 / 4 = 1234.5 a unit, and 2469 for the 2 units asked for.
    use("U", "07/01/2002", 4, 4938, 0);     // a use row, taken first
    // The value is worked out from the rounded price: 2 x 3.33 = 6.66, where the unrounded price
    // would have given 6.67.
    use("U", "06/05/2002", 3, 10, 0);       // 3.333... rounds to the money format
    const struct {
        vb::Date from, to;
        long item;
        double price, value;
    } cases[] = {
        {D(1, 7, 2002), D(1, 7, 2002), 1, 1234.5, 2469},
        {D(5, 6, 2002), D(5, 6, 2002), 1, 3.33, 6.66},
        {D(1, 6, 2002), D(2, 6, 2002), 1, 3, 6},
        {D(2, 6, 2002), D(3, 6, 2002), 1, 2.5, 5},
        {D(1, 1, 2002), D(1, 1, 2002), 99, 0, 0},
    };
    // The third case covers 1 and 2 June and must use the sale, passing over the purchase row. The
    // fourth covers 2 and 3 June, where neither row can give a price, so the item's DSASV of 2.5
    // is used. Item 99 does not exist and gives 0 for both price and value.
    for (const auto& c : cases) {
        vb::Currency value;
        const vb::Currency price = GetFirstUsageUnitPrice(*db, static_cast<std::int32_t>(c.item), 2, c.from, c.to, value);
        EXPECT_DOUBLE_EQ(price.ToDouble(), c.price) << vb::Format(vb::Variant(c.from), "dd/mm/yyyy").toStdString();
        EXPECT_DOUBLE_EQ(value.ToDouble(), c.value);
    }
}

TEST_F(Valuation, GroupFeedOfHerdsIsSplitAtTheLastYearEnd)
{
    // STBNoFlag is the one difference between the two animal types here, so it is what decides
    // that BB rows are split and BD rows are left alone.
    Run("INSERT INTO StockTypes (STType, STBNoFlag) VALUES ('BB', False)");
    Run("INSERT INTO StockTypes (STType, STBNoFlag) VALUES ('BD', True)");
    // feedType is stored in UseNAID and days in UseDays, where 0 days means the feeding is still
    // open. The other columns are given distinct values so that the copy can be compared column by
    // column.
    const auto feed = [&](const QString& dsType, const QString& lsType, const QString& usDate, long feedType, long days) {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDesc, UseValue, UseNAID, UseBatchNo, UseCCNo, UseAssetNom, UseTradNom, "
                           "UseNegAsset, UseNegTrad, UseNegCC, UseDSLoc, UseLSSize, UseTrans, UseIDMark) VALUES ('%1', 7, '%2', "
                           "120, 'U', 'G', #%3#, 2.5, %4, 'Silage', 12, %5, 'B1', 'C1', 'A1', 'T1', 'NA', 'NT', 'NC', 2, 40, 3, "
                           "'M')")
                .arg(dsType, lsType, usDate, QString::number(days), QString::number(feedType)));
    };
    feed("ZG", "BB", "02/01/2003", 0, 0);   // 1: open: closed at the year end, carried on by a copy
    feed("ZG", "BD", "02/01/2003", 0, 0);   // 2: individually recorded cattle
    feed("ZG", "BB", "02/01/2003", 2, 0);   // 3: becomes type 3
    feed("ZG", "BB", "02/01/2003", 2, 5);   // 4: has days
    feed("ZG", "BB", "04/02/2003", 0, 0);   // 5: after the year end
    feed("ZM", "BB", "02/01/2003", 0, 0);   // 6: not group feed
    SplitGroupFeedAtYearEnd(*db);
    // 1 February to 31 March 2003, both days included, is 28 + 31 = 59 days. The herd size of 40
    // stays on the closed row.
    EXPECT_EQ(Text("SELECT UseNAID & '|' & UseDays & '|' & UseLSSize FROM Usage WHERE UseID = 1"), "1|59|40");
    // A type 2 row is changed in place to type 3, with its herd size set to 0. It gets no days and
    // no copy.
    EXPECT_EQ(Text("SELECT UseNAID & '|' & UseDays & '|' & UseLSSize FROM Usage WHERE UseID = 3"), "3|0|0");
    // Feed type and days are packed into one number: row 4 keeps type 2 and 5 days, so 2 x 100 + 5
    // = 205. The other three have 0 for both.
    for (long unchanged : {2, 4, 5, 6})
        EXPECT_EQ(Long(QStringLiteral("SELECT UseNAID * 100 + UseDays FROM Usage WHERE UseID = %1").arg(unchanged)),
                  unchanged == 4 ? 205 : 0)
            << unchanged;
    // Six rows went in and just the first was split, so exactly one copy is added.
    ASSERT_EQ(Long("SELECT Count(*) FROM Usage"), 7);
    // The copy starts on 1 April 2003, the day after the closed row ends, so no day is fed twice
    // or missed. It is open again with 0 days and a herd size of 0; the remaining columns are
    // carried over unchanged.
    EXPECT_EQ(Text("SELECT Format(UseDate, 'dd/mm/yyyy') & '|' & UseNAID & '|' & UseDays & '|' & UseLSSize & '|' & UseDSIDType & "
                   "UseDSID & UseLSIDType & UseLSID & UseType & UseSubType & UseQtyPerDay & UseDesc & UseValue & UseBatchNo & "
                   "UseCCNo & UseAssetNom & UseTradNom & UseNegAsset & UseNegTrad & UseNegCC & UseDSLoc & UseTrans & UseIDMark "
                   "FROM Usage WHERE UseID > 6"),
              "01/04/2003|0|0|0|ZG7BB120UG2.5Silage12B1C1A1T1NANTNC23M");
}

TEST_F(Valuation, WithoutPreviousYearsOnlyTheCurrentYearIsCheckedAccruedAndRevalued)
{
    // Replaces the list of earlier year ends that SetUp made. This must happen before the step
    // runs, as the step takes its years from there.
    YearEnds(QString());
    Record();
    Item(1, "ZR");
    Item(2, "ZM");
    Item(3, "ZX");
    Item(4, "ZM", false);
    OldTake(2, "ZM", "06/15/2003", 1, 1, 5);
    ConvertTo3p5p71(*db);

    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake"), 0);
    // Even this take of the current year stays a use row: with no previous years the step converts
    // no old stock takes.
    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSID = 0"), 1);
    // Each stocked item is accrued at the last year end with mode 1 and then mode 2. Item 4 is not
    // stocked and must not appear in any of the lists.
    EXPECT_EQ(Calls("YE"), QStringList({"YE 1 31/03/2003 1", "YE 1 31/03/2003 2", "YE 2 31/03/2003 1", "YE 2 31/03/2003 2",
                                        "YE 3 31/03/2003 1", "YE 3 31/03/2003 2"}));
    EXPECT_EQ(Calls("SV"), QStringList({"SV 1 CHECKRESET 0", "SV 2 CHECKRESET 0", "SV 3 CHECKRESET 0"}));
    // A type without a start date of its own starts from the empty date.
    QStringList averages = Calls("AV");
    // Sorted because the order in which items get their average price is not part of what is
    // checked here.
    averages.sort();
    EXPECT_EQ(averages, QStringList({"AV 1 01/07/2003 - 0 0 0", "AV 2 01/01/2004 - 0 0 0", "AV 3 01/01/1961 - 0 0 0"}));
    // FIFO values are asked for when year-end stock takes are made, and none are made in this
    // case.
    EXPECT_TRUE(Calls("FIFO").isEmpty());
    // The lock was given back.
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), "");

    // Average-price start dates by type, on the items and their types.
    const struct { const char* type; const char* date; } starts[] = {
        {"ZR", "01/07/2003"}, {"ZM", "01/01/2004"}, {"ZG", "01/01/2004"}, {"ZX", "01/01/1961"}};
    for (const auto& s : starts) {
        EXPECT_EQ(Text(QStringLiteral("SELECT Format(STDFAvPDate, 'dd/mm/yyyy') FROM StockTypes WHERE STType = '%1'").arg(s.type)),
                  s.date);
        // For ZG the type's own date can still be checked, but with no items Min() would have no
        // value to compare.
        if (QString(s.type) == "ZG") continue;   // no item of the type
        // Min() also shows that no item was missed: one left at its 1999 date would be the
        // smallest, except for ZX, whose new date is earlier still. ZM has a stocked and an
        // unstocked item, so both must have moved.
        EXPECT_EQ(Text(QStringLiteral("SELECT Format(Min(DSAvPDate), 'dd/mm/yyyy') FROM Deadstock WHERE DSIDType = '%1'")
                           .arg(s.type)),
                  s.date);
    }
    // The 'X' from Item() is cleared on stocked and unstocked items alike: smallest and largest
    // are both empty, so nothing lies between them.
    EXPECT_EQ(Text("SELECT Min(DSCC) & Max(DSCC) FROM Deadstock"), "");
}

TEST_F(Valuation, NegativeCountsOfTheCurrentYearAreTakenAsNothing)
{
    YearEnds(QString());
    Record();
    // No Deadstock rows are added in this test, so what changes comes from the stock-take rows
    // themselves. The value gain starts at 1 each time, which makes a change to it visible.
    const auto take = [&](long item, const QString& usDate, long loc, double seen, double gain, double value) {
        Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, STKValueSeen, "
                           "STKValueGain) VALUES (%1, #%2#, %3, %4, %5, %6, 1)")
                .arg(item).arg(usDate).arg(loc).arg(seen).arg(gain).arg(value));
    };
    // The counts of one item on one day are added over its locations: -5 + 2 = -3 is below zero,
    // so both locations are set to nothing.
    take(1, "06/15/2003", 1, -5, 1, -10);   // adds up to -3: both rows change
    take(1, "06/15/2003", 2, 2, -1, 4);
    take(2, "06/15/2003", 1, -2, 0, -4);    // adds up to 0: unchanged
    take(2, "06/15/2003", 2, 2, 0, 4);
    take(3, "06/15/2002", 1, -2, 0, -4);    // before the year
    take(3, "04/01/2004", 1, -2, 0, -4);    // the day after the year end counts
    ConvertTo3p5p71(*db);
    const char* fields = "STKQtySeen & '|' & STKQtyGain & '|' & STKValueSeen & '|' & STKValueGain";
    // What is taken off the count goes to the gain, so the stock carried forward before the count
    // still adds up. The quantity goes from -5 to 0 and the gain from 1 to 1 + 5 = 6; the value
    // from -10 to 0 and its gain from 1 to 11.
    EXPECT_EQ(Take(1, 1, fields), "0|6|0|11");
    // The positive count is cleared as well, with the sign the other way: gain -1 - 2 = -3, value
    // gain 1 - 4 = -3.
    EXPECT_EQ(Take(1, 2, fields), "0|-3|0|-3");
    EXPECT_EQ(Take(2, 1, fields), "-2|0|-4|1");
    EXPECT_EQ(Take(2, 2, fields), "2|0|4|1");
    // Text() gets the oldest row first here, which is the 2002 one that must not change.
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM StockTake WHERE STKDSID = 3 ORDER BY STKDate").arg(fields)), "-2|0|-4|1");
    EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM StockTake WHERE STKDSID = 3 AND STKDate > #01/01/2004#").arg(fields)),
              "0|2|0|5");
}

TEST_F(Valuation, PreviousYearsAreConvertedOldestFirstThenEveryItemRevaluedYearByYear)
{
    Record();
    Item(1, "ZM");
    Item(2, "ZR");
    // The invoice date decides how far back the average price of item 2 is worked out below.
    Run("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty, InvOFDate) VALUES (9, 'S', 2, 1, #05/15/2002#)");
    OldTake(1, "ZM", "06/15/2002", 1, 1, 5);
    OldTake(1, "ZM", "06/15/2003", 1, 1, 5);
    // With SetUp's list there are two earlier periods to convert, ending on 31 March 2002 and 31
    // March 2003, before the current year.
    ConvertTo3p5p71(*db);

    EXPECT_EQ(Long("SELECT Count(*) FROM Usage WHERE UseLSID = 0"), 0);
    EXPECT_EQ(Text("SELECT Format(STKDate, 'yyyy') & '|' & STKYERec FROM StockTake WHERE STKDSID = 1 AND STKYERec = False "
                   "ORDER BY STKDate"),
              "2002|0");
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKDSID = 1 AND STKYERec = False"), 2);
    // Year-end stock takes at the ends of the two previous years, for both items.
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKYERec = True AND STKDate = #03/31/2002#"), 2);
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake WHERE STKYERec = True AND STKDate = #03/31/2003#"), 2);
    // Each item is taken through its years oldest first before the next item starts, since a
    // year's stock value builds on the one before it.
    EXPECT_EQ(Calls("SV"), QStringList({"SV 1 CHECKRESET -2", "SV 1 CHECKRESET -1", "SV 1 CHECKRESET 0",
                                        "SV 2 CHECKRESET -2", "SV 2 CHECKRESET -1", "SV 2 CHECKRESET 0"}));
    // The second year end values the shortfall the converted stock take left.
    EXPECT_EQ(Calls("FIFO"), QStringList({"FIFO 1 0 31/03/2002 1", "FIFO 1 -1 31/03/2003 1"}));
    // The revenue item's average price from 1 July 2003, then back a year at a
    // time while its first invoice falls in or before the period.
    EXPECT_EQ(Calls("AV 2"), QStringList({"AV 2 01/07/2003 - 0 0 0", "AV 2 01/07/2002 30/06/2003 1 0 0",
                                          "AV 2 01/07/2001 30/06/2002 1 0 0"}));
    // An item that is not a revenue item gets a single open-ended call and is not taken back
    // through earlier years.
    EXPECT_EQ(Calls("AV 1"), QStringList({"AV 1 01/01/2004 - 0 0 0"}));
}

// The login's processing panel as the conversion drives it: the captions
// shown and the captions of the bars shown, in order, each once in a row.
class RecordedPanel : public xavora::ProcessingPanel {
public:
    // When blnConvert is False the caption is ignored and '(loading)' noted, so a call in the
    // wrong mode would show up in the list.
    void SetProcessingFrame(bool blnConvert, bool, const QString& strCaption, bool) override
    {
        note(QStringLiteral("caption: ") + (blnConvert ? strCaption : QStringLiteral("(loading)")));
    }
    void InitialiseOverallProgress(long) override {}
    void InitialiseItemProgress(long) override {}
    void SetUpProgress(bool blnShowItem, const QString& strItemCaption, bool blnShowOverall,
                       const QString& strOverallCaption) override
    {
        // A hidden bar is written as '-', so its caption is not mistaken for one on the screen.
        note(QStringLiteral("bars: ") + (blnShowItem ? strItemCaption : QStringLiteral("-")) + QStringLiteral(" / ") +
             (blnShowOverall ? strOverallCaption : QStringLiteral("-")));
    }
    // Progress is only counted, because the number of updates depends on the amount of data.
    void UpdateProgress(long, long) override { ++ticks; }
    // Drops a line equal to the one just before it, so a step may set the same caption for several
    // items. The same line is kept when something else came between, which is how repeated years
    // remain visible.
    void note(const QString& line)
    {
        if (shown.isEmpty() || shown.last() != line) shown << line;
    }
    QStringList shown;
    int ticks = 0;
};

// Lets the registered callback reach the panel: it is a lambda without captures and cannot see the
// test's local variable. Null outside the test that uses it.
RecordedPanel* g_recordedPanel = nullptr;

// Converting a data set the program shows each part of the stock-take step
// on the login's panel, as the other steps do; without the panel shown the
// step runs all the same.
TEST_F(Valuation, TheStockTakeStepsShowTheirCaptionsOnTheLoginsPanel)
{
    RecordedPanel panel;
    g_recordedPanel = &panel;
    xavora::RegisterLoginScreen([]() -> forms::Form* { return nullptr; },
                                []() -> xavora::ProcessingPanel* { return g_recordedPanel; });
    // The flag is global to the conversion, so its value is kept and put back for the tests that
    // follow.
    const bool showing = m_blnShowConvertProgress;
    m_blnShowConvertProgress = true;
    Record();
    Item(1, "ZM");
    Item(2, "ZR");
    OldTake(1, "ZM", "06/15/2002", 1, 1, 5);
    OldTake(1, "ZM", "06/15/2003", 1, 1, 5);
    ConvertTo3p5p71(*db);
    // Copied before the list is cleared, so that each step's captions can be compared separately.
    const QStringList step71 = panel.shown;
    panel.shown.clear();
    ConvertTo3p7p56(*db);
    const QStringList step756 = panel.shown;
    // The same step runs again with the flag off while the panel is still registered. The cleared
    // list and the saved tick count then show whether anything reached it.
    m_blnShowConvertProgress = false;
    panel.shown.clear();
    const int ticks = panel.ticks;
    ConvertTo3p7p56(*db);
    m_blnShowConvertProgress = showing;
    // The real login form is registered again before the checks and before panel goes out of
    // scope, so no later call can reach a destroyed object.
    xavora::RegisterLoginScreen([]() -> forms::Form* { return xavora::LoginForm(); },
                                []() -> xavora::ProcessingPanel* { return xavora::LoginForm(); });
    g_recordedPanel = nullptr;

    // The old stock takes appear three times, for the two previous years and the current one.
    // Year-end stock takes follow the first two passes but not the third, as the current year has
    // not ended.
    EXPECT_EQ(step71, QStringList({"caption: Converting Stock Take Records", "caption: Creating Year End Stock Takes",
                                   "bars: - / Old Stock Takes", "bars: Deadstock / Previous Accounts Years",
                                   "bars: - / Old Stock Takes", "bars: Deadstock / Previous Accounts Years",
                                   "bars: - / Old Stock Takes", "bars: - / Checking Stock Quantities",
                                   "bars: - / Checking Last Year End", "caption: Re-valuing Deadstock",
                                   "bars: Accounting Year / Deadstock", "caption: Recalculating Average Prices",
                                   "bars: - / Deadstock"}));
    EXPECT_EQ(step756, QStringList({"caption: Re-valuing Dead/Sales Stock", "bars: - / Deadstock Items"}));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(panel.shown.isEmpty()) << "no panel while the conversion shows no progress";
    EXPECT_EQ(panel.ticks, ticks);
}

TEST_F(Valuation, CurrentYearRevaluationOfStockedItemsGoesThroughTheStockValuation)
{
    // Both steps must be registered under their version, or the conversion would have no work to
    // run for them.
    ASSERT_NE(FindStepWork("3.5.71"), nullptr);
    ASSERT_NE(FindStepWork("3.7.56"), nullptr);
    Item(1, "ZM");
    // By default the stock valuation itself: the count after a purchase
    // carries its gain.  (The average values the valuation refreshes came in
    // at 3.5.51.)
    Run("ALTER TABLE Usage ADD COLUMN UseAvValue CURRENCY");
    Purchase(1, 1, 10, "05/01/2003", 1);
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, STKYERec) "
        "VALUES (1, 'ZM', #06/01/2003#, 1, 7, 0, False)");
    // Record() has not been called yet, so this goes through the real valuation: 10 bought in May
    // and 7 counted in June give a gain of -3.
    ASSERT_NO_THROW(ConvertTo3p7p56(*db));
    EXPECT_EQ(Take(1, 1, "STKQtyGain"), "-3");
    Item(2, "ZM", false);
    Item(3, "ZR");
    // From here on the services are recorded, so calls holds just the second run.
    Record();
    ConvertTo3p7p56(*db);
    // The unstocked item 2 is passed over, while the revenue item 3 is treated like item 1. As the
    // whole list is compared, it also shows that this step asks for no FIFO values, average prices
    // or accruals.
    EXPECT_EQ(calls, QStringList({"SV 1 CHECKRESET 0", "SV 3 CHECKRESET 0"}));
}

} // namespace

} // namespace steps_accounts_valuation_tests
