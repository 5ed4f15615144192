// The data-entry form's stock take, stock valuation, retail price and field
// map grids and their commits, on a copy of the blank data set with a few
// stock items.
#include "app/animals/dataentry/frmDataEntry_StockGrids.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/DataSetSettings.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using DataEntryStock::ColumnMap;

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Fixture for the grid and commit tests. SetUp opens a blank data set, adds four stock items and
// replaces the revaluation service with a fake. A test adds counts, fills a grid model, types into
// its cells as a user would, then passes the commit to RunStockCommit and compares the stored
// rows. Counts and RowOf turn the data set and the grid into something easy to compare.
class StockGrids : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base class goes first, and the data set must be open before the settings and inserts
        // below, which all work on it. If opening fails, the assertion leaves SetUp at once.
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        // Headings and cells are compared as text, so the symbol and both formats are fixed here:
        // money has two decimals and quantities three, as in "80.00" and "2.000".
        g.g_strCurSymbol = QStringLiteral("\u00a3");
        g.strCurFormat = QStringLiteral("#,##0.00");
        g.strQtyFormat = QStringLiteral("#,##0.000");
        // With this flag set RunStockCommit refuses to run the commit, so each test starts with it
        // off.
        g.g_blnRPT = false;
        DataSetSettings::LoadYearEnds(*db);
        // Feed has two locations, medicines one, seed none.
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZF', 2, 'Silo')");
        // Removes the seed locations, so that Ryegrass has no column to count in. Group 101 is
        // added afterwards, is above the limit of 80, and serves only as the item's group.
        Run("DELETE FROM StockLocGroup WHERE SLGType = 'ZS' AND SLGNo < 80");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZS', 101, 'Grass Seed')");
        Item("ZF", 501, "Dairy Nuts", 1, 3, 2, 12);   // kg bought by the tonne... conv 12
        Item("ZF", 502, "Barley", 1, 2, 2, 4);
        Item("ZM", 503, "Wormer", 1, 6, 6, 1);
        Item("ZS", 504, "Ryegrass", 101, 2, 2, 1);
        revalued.clear();
        // The fake notes each revaluation as "id mode" instead of calculating one. It raises
        // before it notes anything, so a failed call leaves no entry in the list. It captures this
        // fixture, which is why TearDown has to put the real services back.
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t) {
            if (failRevalue) vb::Raise(429, QStringLiteral("SV_UpdateStockVal"), QStringLiteral("No stock valuation"));
            revalued << QStringLiteral("%1 %2").arg(id).arg(mode);
        };
    }
    void TearDown() override
    {
        // Must happen before the fixture goes away, since the fake holds a pointer to it and a
        // later test calling the service would use a dead object.
        Update_DataSet::ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Adds an item flagged as stock. The conversion is the number of use units in one purchase
    // unit: at 12, a count of 24 use units shows as 2. The texts go into the SQL as they are, so
    // they must not contain an apostrophe.
    void Item(const char* type, int id, const char* desc, int group, int purch, int use, double conv,
              const char* use_codes = "", double price = 0, double cost = 0)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSPurchUoM, DSUseUoM, DSUoMConv, "
                           "DSStkFlag, DSLTypeUse, DSRetailPrice, DSCost) VALUES ('%1', %2, '%3', %4, %5, %6, %7, True, "
                           "'%8', %9, %10)")
                .arg(QString::fromLatin1(type)).arg(id).arg(QString::fromLatin1(desc)).arg(group).arg(purch).arg(use)
                .arg(conv).arg(QString::fromLatin1(use_codes)).arg(price).arg(cost));
    }
    // Stores a count directly, in use units, whereas the grids show and accept purchase units. Jet
    // reads a date between # signs month first, hence the US date string.
    void Count(int id, const char* type, vb::Date date, int loc, double qty, double value = 0)
    {
        Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) "
                           "VALUES (%1, '%2', #%3#, %4, %5, %6)")
                .arg(id).arg(QString::fromLatin1(type)).arg(xavora::pf->DateToUSstr(date)).arg(loc).arg(qty).arg(value));
    }
    // Every StockTake row as "item loc qty value fifo".
    QStringList Counts()
    {
        // The sort by item, date and location fixes the order, so a whole list can be compared
        // with one expected list. The date itself is not part of the text.
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT STKDSID, STKDSLoc, STKQtySeen, STKValueSeen, STKFIFOValueSeen FROM StockTake "
                           "ORDER BY STKDSID, STKDate, STKDSLoc"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(vb::NzStr(rs->Fields(0L).Value()), vb::NzStr(rs->Fields(1L).Value()),
                            vb::NzStr(rs->Fields(2L).Value()), vb::NzStr(rs->Fields(3L).Value()),
                            vb::NzStr(rs->Fields(4L).Value()));
        rs->Close();
        return out;
    }
    // Finds an item by the number held as text in column 0. The search starts below the header row
    // and gives -1 when the item is not listed, so a test that expects a row checks the result
    // before using it.
    long RowOf(const forms::FlexGridModel& g, int id)
    {
        for (long r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == QString::number(id)) return r;
        return -1;
    }
    // A lock dictionary that was never created counts as free, as does an empty one. The isSet
    // test comes first so that Count is asked only of an existing dictionary.
    bool LockFree()
    {
        auto& g = *xavora::g;
        return !g.g_dicControlLocked.isSet() || g.g_dicControlLocked->Count() == 0;
    }

    // Calls in the order they were made, so both the items revalued and the number of revaluations
    // can be checked.
    QStringList revalued;
    bool failRevalue = false;
};

TEST_F(StockGrids, StockTakeGridGroupsItemsUnderTheirTypeWithALocationColumnEach)
{
    const vb::Date day = D(2024, 3, 31);
    Count(501, "ZF", day, 2, 24);   // 24 use units at conversion 12: 2 bought units
    forms::FlexGridModel g;
    // The result is the number of location columns, at least 2 because feed has two. They sit
    // after the 7 fixed columns and three more follow them, which gives n + 10 in all.
    const long n = DataEntryStock::FillStockTakeGrid(g, QStringLiteral("ALL"), day);
    ASSERT_GE(n, 2);
    EXPECT_EQ(g.Cols(), n + 10);
    EXPECT_EQ(g.FixedCols(), 7);
    EXPECT_EQ(g.TextMatrix(0, 6), QStringLiteral("Stock Item"));
    EXPECT_EQ(g.TextMatrix(0, 7), QStringLiteral("Loc 1"));

    // A heading row has an empty column 0, so walking up from the item until that cell is empty
    // finds its type heading, however many items lie between.
    const long nuts = RowOf(g, 501);
    ASSERT_GT(nuts, 1);
    // The feed heading sits above its first item with its locations, then the gain.
    long heading = nuts - 1;
    while (heading > 0 && g.TextMatrix(heading, 0).size()) --heading;
    EXPECT_EQ(g.TextMatrix(heading, 6), QStringLiteral("Feed"));
    EXPECT_EQ(g.TextMatrix(heading, 7), QStringLiteral("Main Store"));
    EXPECT_EQ(g.TextMatrix(heading, 8), QStringLiteral("Silo"));
    EXPECT_EQ(g.TextMatrix(heading, 9), QStringLiteral("Qty Gain"));
    // RowData holds the first and last editable column written one after the other, and 0 means
    // that nothing in the row can be edited, as on a heading.
    EXPECT_EQ(g.RowData(heading), 0);
    EXPECT_TRUE(g.cellFormat(heading, 6).bold == 1);

    EXPECT_EQ(g.TextMatrix(nuts, 6), QStringLiteral("      Dairy Nuts (tonne)"));
    EXPECT_EQ(g.TextMatrix(nuts, 7), QString());            // not counted: empty, not 0
    EXPECT_EQ(g.TextMatrix(nuts, 8), QStringLiteral("2.000"));
    EXPECT_EQ(g.RowData(nuts), 78);                          // columns 7 to 8
    // The gain column follows the type's own last location, so it is column 9 for feed with two
    // locations and column 7 for seed with none. It is grey because it is not for typing.
    EXPECT_EQ(g.cellFormat(nuts, 9).backColor, forms::kSysColorButtonFace);

    // A type without locations: "Qty Gain" at once and nothing editable.
    const long seed = RowOf(g, 504);
    ASSERT_GT(seed, 1);
    EXPECT_EQ(g.TextMatrix(seed - 1, 7), QStringLiteral("Qty Gain"));
    EXPECT_EQ(g.RowData(seed), 0);
    EXPECT_EQ(g.cellFormat(seed, 7).backColor, forms::kSysColorButtonFace);

    // One type only; none at all leaves the headings.
    DataEntryStock::FillStockTakeGrid(g, QStringLiteral("ZM"), day);
    // Header, medicine heading and Wormer make three rows. Once the stock flag is cleared the item
    // drops out and its heading goes with it, leaving the header alone.
    EXPECT_EQ(g.Rows(), 3);
    Run("UPDATE Deadstock SET DSStkFlag = False WHERE DSIDType = 'ZM'");
    DataEntryStock::FillStockTakeGrid(g, QStringLiteral("ZM"), day);
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(StockGrids, StockTakeCommitStoresOneRowPerItemAndLocationAndRevalues)
{
    const vb::Date day = D(2024, 3, 31);
    Count(501, "ZF", day, 2, 24);
    forms::FlexGridModel g;
    DataEntryStock::FillStockTakeGrid(g, QStringLiteral("ALL"), day);
    // The typed figures are purchase units and the commit multiplies by the conversion: 1.5 x 12 =
    // 18 and 3 x 12 = 36. Location 2 already has a row, which must be updated rather than added a
    // second time.
    g.TextMatrix(RowOf(g, 501), 7, QStringLiteral("1.5"));   // 18 use units, new row
    g.TextMatrix(RowOf(g, 501), 8, QStringLiteral("3"));     // counted again: 36
    g.TextMatrix(RowOf(g, 503), 7, QStringLiteral("0"));     // a count of nothing is a count

    ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("StockTake"),
                                               [&] { DataEntryStock::CommitStockTake(g, day); }));
    // Barley was left blank and so gets no row, while the typed 0 for Wormer does get one. Blank
    // and zero must stay distinct.
    EXPECT_EQ(Counts(), (QStringList{QStringLiteral("501 1 18 0 0"), QStringLiteral("501 2 36 0 0"),
                                     QStringLiteral("503 1 0 0 0")}));
    // Dairy Nuts changed at two locations but is revalued once: the commit revalues per item, not
    // per cell.
    EXPECT_EQ(revalued, (QStringList{QStringLiteral("501 STOCKVALUATION"), QStringLiteral("503 STOCKVALUATION")}));
    EXPECT_TRUE(LockFree());
}

TEST_F(StockGrids, AFailedCommitLeavesTheDataSetAsItWasAndTheLockFree)
{
    const vb::Date day = D(2024, 3, 31);
    Count(501, "ZF", day, 1, 12, 50);
    Count(502, "ZF", day, 1, 8, 30);
    const QStringList before = Counts();

    forms::FlexGridModel take;
    DataEntryStock::FillStockTakeGrid(take, QStringLiteral("ALL"), day);
    // One edit changes an existing row and the other would add a new one, so the comparison below
    // would show either kind of leftover.
    take.TextMatrix(RowOf(take, 501), 7, QStringLiteral("4"));
    take.TextMatrix(RowOf(take, 502), 8, QStringLiteral("2"));
    failRevalue = true;   // the valuation service fails on the first item
    // The error must come out of RunStockCommit to the caller, with the counts undone and the lock
    // released on the way.
    EXPECT_NE(xavtest::ErrorOf([&] {
                  DataEntryStock::RunStockCommit(QStringLiteral("StockTake"),
                                                 [&] { DataEntryStock::CommitStockTake(take, day); });
              }),
              0);
    EXPECT_EQ(Counts(), before);
    EXPECT_TRUE(LockFree());

    ColumnMap cols;
    // The same check for the valuation commit, with the service still failing. Typing 99 over the
    // stored value of 50 gives the commit something to write before it fails.
    forms::FlexGridModel val;
    DataEntryStock::FillValuationGrid(val, cols, day, false, false);
    val.TextMatrix(RowOf(val, 501), cols.value(QStringLiteral("Value")), QStringLiteral("99"));
    EXPECT_NE(xavtest::ErrorOf([&] {
                  DataEntryStock::RunStockCommit(QStringLiteral("Update Stock Values"), [&] {
                      DataEntryStock::CommitStockValuation(val, cols, day, false);
                  });
              }),
              0);
    EXPECT_EQ(Counts(), before);
    EXPECT_TRUE(LockFree());
}

TEST_F(StockGrids, AReportingOnlyUserChangesNothing)
{
    const vb::Date day = D(2024, 3, 31);
    forms::FlexGridModel g;
    DataEntryStock::FillStockTakeGrid(g, QStringLiteral("ALL"), day);
    g.TextMatrix(RowOf(g, 501), 7, QStringLiteral("1"));
    xavora::g->g_blnRPT = true;
    forms::ScriptedDialogs dialogs;
    // The refusal is shown as a message, so its answer is queued before the commit is tried.
    dialogs.Answer(forms::vbOK);
    bool ran = false;
    EXPECT_FALSE(DataEntryStock::RunStockCommit(QStringLiteral("StockTake"), [&] {
        ran = true;
        DataEntryStock::CommitStockTake(g, day);
    }));
    // The commit body must not even be entered. An empty StockTake table alone would not show
    // that, as a body that ran and was undone would look the same.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Reporting Only")));
    EXPECT_TRUE(Counts().isEmpty());
    EXPECT_TRUE(LockFree());
}

TEST_F(StockGrids, ValuationGridShowsTotalsInPurchaseUnitsAndWhatMayBeEdited)
{
    const vb::Date day = D(2024, 3, 31);
    Count(502, "ZF", day, 1, 3, 30);   // conversion 4: 8 use units are 2 bought units
    Count(502, "ZF", day, 2, 5, 50);
    Count(503, "ZM", day, 1, 0, 0);
    ColumnMap c;
    forms::FlexGridModel g;
    DataEntryStock::FillValuationGrid(g, c, day, false, false);
    // Filling the grid also fills the column map, from names to column numbers. The commits take
    // the same map, so grid and map must come from the same fill.
    ASSERT_EQ(c.value(QStringLiteral("UoMConv")), 11);
    const long barley = RowOf(g, 502);
    // Both locations are added up before converting: 3 + 5 = 8 use units, divided by 4, is 2
    // purchase units. The value is 30 + 50 = 80, and 80 / 2 gives 40 per unit.
    EXPECT_EQ(g.TextMatrix(barley, c.value(QStringLiteral("Qty"))), QStringLiteral("2.000"));
    EXPECT_EQ(g.TextMatrix(barley, c.value(QStringLiteral("Value"))), QStringLiteral("80.00"));
    EXPECT_EQ(g.TextMatrix(barley, c.value(QStringLiteral("UnitValue"))), QStringLiteral("40.00"));
    // Columns 8 to 9 can be edited, the unit value and the value. The quantity in column 7 is only
    // shown.
    EXPECT_EQ(g.RowData(barley), 89);
    EXPECT_EQ(g.Row(), barley);   // the first row with a quantity
    EXPECT_EQ(g.TextMatrix(0, 8), QStringLiteral("Unit Value (\u00a3)"));
    EXPECT_EQ(g.ColWidth(10), 1200);
    EXPECT_EQ(g.FixedCols(), 8);
    // Counted as 0 on an ordinary date: not editable; on a special date it is.
    EXPECT_EQ(g.RowData(RowOf(g, 503)), 0);
    // The first flag marks a special date and the second a special valuation. A special date opens
    // the value of an item counted as 0, but an item with no count at all stays closed.
    DataEntryStock::FillValuationGrid(g, c, day, true, false);
    EXPECT_EQ(g.RowData(RowOf(g, 503)), 89);
    EXPECT_EQ(g.RowData(RowOf(g, 501)), 0);   // never counted
    // A special valuation: the quantity is editable everywhere, no gain column.
    DataEntryStock::FillValuationGrid(g, c, day, true, true);
    // Columns 7 to 9, so the quantity is now open too, even for an item never counted. The fixed
    // columns drop from 8 to 7 to let the quantity column be entered.
    EXPECT_EQ(g.RowData(RowOf(g, 501)), 79);
    EXPECT_EQ(g.ColWidth(10), 0);
    EXPECT_EQ(g.FixedCols(), 7);
}

TEST_F(StockGrids, SpecialValuationSpreadsTheTypedQuantityOverTheLocations)
{
    const vb::Date day = D(2024, 3, 31);
    struct Case { const char* typed; const char* value; QStringList after; };
    // Each case starts from 6 at location 1 and 4 at location 2. A cut is taken from location 1
    // first: 7 removes 3 and leaves 3 and 4, while 2 removes 8, emptying location 1 and leaving 2
    // at the second. An increase goes to location 1, so 12 gives 8 and 4. Zero keeps both rows. A
    // value is shared by quantity: 100 over 10 gives 60 and 40.
    const Case cases[] = {
        {"7", "0", {QStringLiteral("503 1 3 0 0"), QStringLiteral("503 2 4 0 0")}},
        {"2", "0", {QStringLiteral("503 1 0 0 0"), QStringLiteral("503 2 2 0 0")}},
        {"12", "0", {QStringLiteral("503 1 8 0 0"), QStringLiteral("503 2 4 0 0")}},
        {"0", "0", {QStringLiteral("503 1 0 0 0"), QStringLiteral("503 2 0 0 0")}},
        {"10", "100", {QStringLiteral("503 1 6 60 0"), QStringLiteral("503 2 4 40 0")}},
    };
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 2, 'Vet Fridge')");
    for (const Case& k : cases) {
        // The previous case's commit changed the counts, so they are laid down afresh.
        Run("DELETE FROM StockTake");
        Count(503, "ZM", day, 1, 6);
        Count(503, "ZM", day, 2, 4);
        ColumnMap c;
        forms::FlexGridModel g;
        DataEntryStock::FillValuationGrid(g, c, day, true, true);
        const long r = RowOf(g, 503);
        g.TextMatrix(r, c.value(QStringLiteral("Qty")), QString::fromLatin1(k.typed));
        g.TextMatrix(r, c.value(QStringLiteral("Value")), QString::fromLatin1(k.value));
        ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("Update Stock Values"), [&] {
            DataEntryStock::CommitStockValuation(g, c, day, true);
        }));
        EXPECT_EQ(Counts(), k.after) << k.typed;
    }
    // An item without a count gets one at location 1.
    Run("DELETE FROM StockTake");
    ColumnMap c;
    forms::FlexGridModel g;
    DataEntryStock::FillValuationGrid(g, c, day, true, true);
    // Barley has conversion 4, so the 5 typed is stored as 20 use units.
    g.TextMatrix(RowOf(g, 502), c.value(QStringLiteral("Qty")), QStringLiteral("5"));
    // The commits in the loop have filled the list, and only the next one is to be checked.
    revalued.clear();
    ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("Update Stock Values"), [&] {
        DataEntryStock::CommitStockValuation(g, c, day, true);
    }));
    EXPECT_EQ(Counts(), QStringList{QStringLiteral("502 1 20 0 0")});
    EXPECT_EQ(revalued, QStringList{QStringLiteral("502 STOCKVALUATION")});
    EXPECT_TRUE(LockFree());
}

TEST_F(StockGrids, ValuationSplitsTheValueSoTheLocationsAddUpAndSetsTheRetailFIFOValue)
{
    const vb::Date day = D(2024, 3, 31);
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZR', 2, 'Shop')");
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZR', 3, 'Yard')");
    // Logs and Drench have the same conversion, counts and value and differ only in type, so any
    // difference in the result comes from the type.
    Item("ZR", 505, "Logs", 1, 1, 1, 1);
    Item("ZM", 506, "Drench", 1, 1, 1, 1);
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 2, 'B')");
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 3, 'C')");
    for (int loc = 1; loc <= 3; ++loc) {
        Count(505, "ZR", day, loc, 1);
        Count(506, "ZM", day, loc, 1);
    }
    ColumnMap c;
    forms::FlexGridModel g;
    DataEntryStock::FillValuationGrid(g, c, day, false, false);
    g.TextMatrix(RowOf(g, 505), c.value(QStringLiteral("Value")), QStringLiteral("100.00"));
    g.TextMatrix(RowOf(g, 506), c.value(QStringLiteral("Value")), QStringLiteral("100.00"));
    ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("Update Stock Values"), [&] {
        DataEntryStock::CommitStockValuation(g, c, day, false);
    }));
    // 100 over three equal counts rounds to 33.33 each, which adds up to 99.99, so the last
    // location takes the rest as 33.34. The FIFO value in the last place is set for the ZR item
    // alone and stays 33.33 at every location, without that correction.
    EXPECT_EQ(Counts(), (QStringList{QStringLiteral("505 1 1 33.33 33.33"), QStringLiteral("505 2 1 33.33 33.33"),
                                     QStringLiteral("505 3 1 33.34 33.33"), QStringLiteral("506 1 1 33.33 0"),
                                     QStringLiteral("506 2 1 33.33 0"), QStringLiteral("506 3 1 33.34 0")}));
}

TEST_F(StockGrids, RetailPricesAreListedByGroupAndOnlyChangedItemsWritten)
{
    // The stock items from SetUp have no use codes and do not appear in this grid. The three here
    // all have an R among theirs, Hay together with an F.
    Item("ZR", 510, "Logs, seasoned", 108, 10, 2, 12.5, "R", 12.5, 3);
    Item("ZR", 511, "Kindling", 108, 1, 2, 1000, "R", 2, 1);
    Item("ZR", 512, "Hay", 107, 10, 10, 1, "RF", 4, 2);
    Run("UPDATE Deadstock SET DSDiscount = 5, DSTradNom = 'R1' WHERE DSIDNo = 511");
    ColumnMap c;
    forms::FlexGridModel g;
    DataEntryStock::FillRetailPriceGrid(g, c, 0);
    // Contracting above Retail, each under its heading.
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("Contracting"));
    EXPECT_EQ(g.TextMatrix(2, 7), QStringLiteral("      Hay (bale)"));
    EXPECT_EQ(g.TextMatrix(3, 7), QStringLiteral("Retail"));
    // The second bracket gives the conversion in use units. Hay is bought and used in the same
    // unit at conversion 1, so it has none.
    EXPECT_EQ(g.TextMatrix(4, 7), QStringLiteral("      Kindling (Each) (1,000.0 kg)"));
    EXPECT_EQ(g.TextMatrix(5, 7), QStringLiteral("      Logs (bale) (12.5 kg)"));   // the text after a comma is lost
    EXPECT_EQ(g.TextMatrix(4, 10), QStringLiteral("5.0"));
    EXPECT_EQ(g.TextMatrix(5, 9), QStringLiteral("12.50"));
    // Columns 9 to 10, the price and the discount.
    EXPECT_EQ(g.RowData(5), 910);
    EXPECT_EQ(g.RowData(3), 0);
    EXPECT_EQ(g.FixedCols(), 9);

    // A group number limits the list to that group, here its heading and Hay below the header. 0
    // lists all groups.
    DataEntryStock::FillRetailPriceGrid(g, c, 107);
    EXPECT_EQ(g.Rows(), 3);

    // The grid was cut down to one group, so it is filled again before rows 2 and 4 are used as
    // Hay and Kindling.
    DataEntryStock::FillRetailPriceGrid(g, c, 0);
    // The stored price is 4, so typing "4" is no change even though the text differs from the
    // two-decimal form the grid shows.
    g.TextMatrix(2, 9, QStringLiteral("4"));       // as stored: nothing written
    g.TextMatrix(2, 10, QStringLiteral("0"));
    g.TextMatrix(4, 9, QStringLiteral("2.75"));    // price changed, discount kept
    // Changed behind the filled grid, which still holds the old description. The commit must not
    // put that old text back.
    Run("UPDATE Deadstock SET DSDesc = 'Hay bales' WHERE DSIDNo = 512");
    ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("Update Retail Prices"),
                                               [&] { DataEntryStock::CommitRetailPrices(g, c); }));
    EXPECT_EQ(Column("SELECT DSRetailPrice & '/' & DSDiscount FROM Deadstock WHERE DSIDNo >= 510 ORDER BY DSIDNo"),
              (QStringList{QStringLiteral("12.5/0"), QStringLiteral("2.75/5"), QStringLiteral("4/0")}));
    EXPECT_EQ(Text("SELECT DSDesc FROM Deadstock WHERE DSIDNo = 512"), QStringLiteral("Hay bales"));
    EXPECT_TRUE(LockFree());
}

TEST_F(StockGrids, FieldMapsAreNamedFromTheSettingsAndLinksStoredAllOrNone)
{
    // The setting is a list of pairs, a label and then a path. The map's name is the file name
    // without folder or extension, and may contain a space.
    Run("UPDATE Control SET CFMapFiles = 'a,C:\\Maps\\North.shp,b,C:\\Maps\\South Farm.shp,c,D:\\Hill.map'");
    EXPECT_EQ(DataEntryStock::LoadFieldMapList(),
              (QStringList{QStringLiteral("North"), QStringLiteral("South Farm"), QStringLiteral("Hill")}));
    // An empty setting must give an empty list, not a list with one blank name.
    Run("UPDATE Control SET CFMapFiles = ''");
    EXPECT_TRUE(DataEntryStock::LoadFieldMapList().isEmpty());

    // Three fields and one animal of type BD. "ANY" means any field type, so the animal is left
    // out and the grid has the header and three rows.
    for (const char* row : {"'F1', 90001, 'Long Acre', 0, 2, 'T1'", "'F1', 90002, 'Top Field', 0, 0, 'T2'",
                            "'F2', 90003, 'Copse', 0, 0, 'T3'", "'BD', 90004, 'Daisy', 0, 0, 'T4'"})
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSName, LSGroup, LSAddInfo1, LSEarTag) "
                           "VALUES (%1)")
                .arg(QString::fromLatin1(row)));
    ColumnMap c;
    forms::FlexGridModel g;
    DataEntryStock::FillFieldMapGrid(g, c, QStringLiteral("ANY"), 0);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedCols(), 3);
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Map #"));
    DataEntryStock::FillFieldMapGrid(g, c, QStringLiteral("F2"), 0);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("Copse"));

    DataEntryStock::FillFieldMapGrid(g, c, QStringLiteral("ANY"), 0);
    // The last argument is the number of known maps. Long Acre is linked to map 2, which is fine
    // with two maps but unknown with one. The fields with link 0 are not reported, since they have
    // no map.
    EXPECT_EQ(DataEntryStock::FirstRowWithUnknownMap(g, c, 2), -1);
    EXPECT_EQ(DataEntryStock::FirstRowWithUnknownMap(g, c, 1), 1);   // map 2 of one

    const long mapCol = c.value(QStringLiteral("MapNo"));
    g.TextMatrix(1, mapCol, QStringLiteral("0"));
    // Above 32,767, so the number must be handled as more than a 16-bit integer from the cell to
    // the table.
    g.TextMatrix(2, mapCol, QStringLiteral("40000"));   // past 16 bits
    g.TextMatrix(3, mapCol, QString());                  // unlinked: left alone
    // Gives Copse a link that the grid does not know of. If the commit wrote blank cells as 0, the
    // 7 would be lost.
    Run("UPDATE Livestock SET LSAddInfo1 = 7 WHERE LSIDNo = 90003");
    ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("Field Map"),
                                               [&] { DataEntryStock::CommitFieldMap(g, c); }));
    // A typed 0 is stored and removes Long Acre's link to map 2, unlike the blank cell, which is
    // skipped. The last value belongs to the animal, which was never in the grid.
    EXPECT_EQ(Column("SELECT LSAddInfo1 FROM Livestock WHERE LSIDNo > 90000 ORDER BY LSIDNo"),
              (QStringList{QStringLiteral("0"), QStringLiteral("40000"), QStringLiteral("7"), QStringLiteral("0")}));

    // A map text that is no number (the cell refuses one typed) leaves the
    // field's link as it was, and the other links are stored.
    g.TextMatrix(1, mapCol, QStringLiteral("3"));
    g.TextMatrix(2, mapCol, QStringLiteral("x"));
    ASSERT_TRUE(DataEntryStock::RunStockCommit(QStringLiteral("Field Map"),
                                               [&] { DataEntryStock::CommitFieldMap(g, c); }));
    EXPECT_EQ(Column("SELECT LSAddInfo1 FROM Livestock WHERE LSIDNo > 90000 ORDER BY LSIDNo"),
              (QStringList{QStringLiteral("3"), QStringLiteral("40000"), QStringLiteral("7"), QStringLiteral("0")}));

    // A row that cannot be saved stores none of them.
    Run("UPDATE Livestock SET LSAddInfo1 = 0 WHERE LSIDNo = 90001");
    // The map number has to be valid here, as a row with an unreadable one would just be skipped.
    // The item number "x" is then what makes the save fail.
    g.TextMatrix(2, mapCol, QStringLiteral("4"));
    g.TextMatrix(2, c.value(QStringLiteral("LSIDNo")), QStringLiteral("x"));
    const vb::Error failure = xavtest::ErrorRaised(
        [&] { DataEntryStock::RunStockCommit(QStringLiteral("Field Map"), [&] { DataEntryStock::CommitFieldMap(g, c); }); });
    // The caller gets the form's own message about map links, so the description is compared and
    // not just the presence of an error.
    EXPECT_EQ(failure.Description(), QStringLiteral("frmDataEntry - Error unable to save map links"));
    EXPECT_EQ(Long("SELECT LSAddInfo1 FROM Livestock WHERE LSIDNo = 90001"), 0);
    EXPECT_TRUE(LockFree());
}

} // namespace
