// FIFO and unit-value valuation of a stock item over the year 01/04/2023 -
// 31/03/2024, and the older year-block valuation of data-set conversion.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/tests/ValuationDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

namespace CValuation_FIFO_tests {

using valuationtest::dmy;
using valuationtest::money;

// Item 1 (type "AA", asset nominal S1): opening 10 at 20.00, a purchase of
// 10 at 30.00, uses of 5 and 8, and a year-end count of 7.  A purchase of
// 21.00 on S1 long before keeps the ledger at 21.00, so that the count needs
// no move to agree with it.
class FIFOValuation : public valuationtest::ValuationDataSet {
protected:
    void SetUp() override
    {
        ValuationDataSet::SetUp();
        run("INSERT INTO StockTypes (STType, STAssetNom) VALUES ('AA', 'S1')");
        run("INSERT INTO StockTypes (STType, STAssetNom) VALUES ('ZR', 'S2')");
        run("INSERT INTO NominalCodes (NomType, NomNo, NomStkType) VALUES ('S', 1, 'AA')");
        item(1, "AA");
        stockTake(1, 1, dmy(31, 3, 2023), 10, 20, 0, true);
        invoiceLine(10, 1, "P", dmy(1, 6, 2023), 10, 30);
        invoiceLine(11, 1, "P", dmy(1, 6, 2020), 0, 21, "S1");
        usage(20, 1, "U", dmy(1, 7, 2023), 5);
        usage(21, 1, "U", dmy(1, 8, 2023), 8);
        stockTake(2, 1, dmy(31, 3, 2024), 7, 50, 0, false);
    }

    vb::Currency quantityRun(float qty, vb::Date d, bool full = false)
    {
        vb::Currency out = money(-1);
        CValuation().GetFIFOValue(1, qty, d, out, full);
        return out;
    }
};

TEST_F(FIFOValuation, AFullRunWritesTheUsesAndTheYearEndCount)
{
    vb::Currency out = money(5);
    CValuation().DoFIFOVal(1, QStringLiteral("AA"), vb::Currency(), 0, vb::Date(), out);
    EXPECT_EQ(out, vb::Currency());
    EXPECT_EQ(useValue(20), money(10));
    EXPECT_EQ(useValue(21), money(19));   // 5 at 2.00 + 3 at 3.00
    EXPECT_EQ(takeField(2, "STKFIFOValueSeen"), money(21));
    EXPECT_EQ(takeField(2, "STKValueSeen"), money(21));
    EXPECT_EQ(takeField(2, "STKRevalue"), money(0));
    EXPECT_FALSE(vb::CBool(value("StockTake", "STKYERec", QStringLiteral("STKNo = 2"))));
    // The ledger agreement leaves the totals of the asset nominal for the item.
    EXPECT_EQ(vb::CCur(value("NomTotsMonthly", "NomTotVal",
                             QStringLiteral("NomTotNom = 'S1' AND NomTotType = 'C' AND NomTotYearID = 2"))),
              money(21));

    // Stamping marks the count final; a later run shows the difference in STKRevalue.
    CValuation().DoFIFOVal(1, QStringLiteral("AA"), vb::Currency(), 0, vb::Date(), out, 0, false, true);
    EXPECT_TRUE(vb::CBool(value("StockTake", "STKYERec", QStringLiteral("STKNo = 2"))));
    run("UPDATE Invoice SET InvNet = 33 WHERE InvID = 10");
    CValuation().DoFIFOVal(1, QStringLiteral("AA"), vb::Currency(), 0, vb::Date(), out, 0, false, true);
    EXPECT_EQ(takeField(2, "STKValueSeen"), money(21));
    EXPECT_EQ(takeField(2, "STKFIFOValueSeen"), money(23.10));
    EXPECT_EQ(takeField(2, "STKRevalue"), money(2.10));
}

TEST_F(FIFOValuation, ARevaluationFailingPartWayWritesNothing)
{
    // A revaluation the year-end count's field cannot hold fails after the
    // uses have been valued.
    run("DROP TABLE StockTake");
    run("CREATE TABLE StockTake (STKNo LONG, STKDSID LONG, STKDSIDType TEXT(2), STKDate DATETIME, STKDSLoc LONG, "
        "STKQtySeen SINGLE, STKValueSeen CURRENCY, STKFIFOValueSeen CURRENCY, STKRevalue BYTE, STKQtyGain SINGLE, "
        "STKValueGain CURRENCY, STKYERec BIT, STKAssetNom TEXT(4), STKTradNom TEXT(4), STKNegCC TEXT(4))");
    stockTake(1, 1, dmy(31, 3, 2023), 10, 20, 0, true);
    stockTake(2, 1, dmy(31, 3, 2024), 7, 50, 0, true);
    vb::Currency out;
    EXPECT_THROW(CValuation().DoFIFOVal(1, QStringLiteral("AA"), vb::Currency(), 0, vb::Date(), out), vb::Error);
    EXPECT_EQ(useValue(20), money(0));
    EXPECT_EQ(useValue(21), money(0));
    EXPECT_EQ(takeField(2, "STKFIFOValueSeen"), money(0));
}

TEST_F(FIFOValuation, AQuantityRunValuesWhatIsLeftOnTheDate)
{
    struct Case {
        const char* name;
        float qty;
        vb::Date date;
        bool full;
        double expected;
    };
    const Case cases[] = {
        {"after both uses", 3, dmy(1, 9, 2023), false, 9.00},
        {"before the uses", 12, dmy(15, 6, 2023), false, 26.00},
        {"a negative quantity", -1, dmy(1, 9, 2023), false, 0},
        {"on the year end: the counts' recorded value", 2, dmy(31, 3, 2024), false, 50.00},
        {"on the year end, nothing to value", 0, dmy(31, 3, 2024), false, 0},
        {"on the year end in full: drawn after the count", 2, dmy(31, 3, 2024), true, 0},
        {"a later year: the last unit cost", 2, dmy(15, 5, 2024), false, 4.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quantityRun(c.qty, c.date, c.full), money(c.expected));
    }
    // A quantity run writes nothing.
    EXPECT_EQ(useValue(20), money(0));
    EXPECT_EQ(takeField(2, "STKFIFOValueSeen"), money(0));
}

TEST_F(FIFOValuation, MissingAndUnstockedItemsLeaveTheValueAlone)
{
    item(2, "AA", false);
    vb::Currency out = money(7);
    CValuation().GetFIFOValue(2, 1, dmy(1, 9, 2023), out);
    EXPECT_EQ(out, money(7));
    CValuation().GetFIFOValue(99, 1, dmy(1, 9, 2023), out);
    EXPECT_EQ(out, money(7));
    item(3, "AA");
    item(3, "AA");
    try {
        CValuation().GetFIFOValue(3, 1, dmy(1, 9, 2023), out);
        FAIL() << "two rows of one item were taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 4839);
        EXPECT_EQ(e.Description(), QStringLiteral("DSIDNo: 3 has 2 records in table2"));
    }
}

TEST_F(FIFOValuation, StockRunsOutGainsComeFirstAndSalesAreNetted)
{
    run("DELETE FROM StockTake");
    run("DELETE FROM Usage");
    run("DELETE FROM Invoice WHERE InvID = 11");
    // Receipts of 10 at 30.00 in all; a gain of 2 (drawn first), uses of 9 and 6, a
    // sale of 1 with a profit record, and a use next year.
    stockTake(3, 1, dmy(1, 12, 2023), 0, 0, 2, false);
    usage(30, 1, "U", dmy(1, 7, 2023), 9);
    usage(31, 1, "U", dmy(1, 8, 2023), 6);
    invoiceLine(40, 1, "S", dmy(1, 9, 2023), 1, 10, "R1");
    usage(32, 1, "P", dmy(1, 9, 2023), 1, 1, 40);
    usage(33, 1, "U", dmy(1, 5, 2024), 2);
    vb::Currency out;
    CValuation().DoFIFOVal(1, QStringLiteral("AA"), vb::Currency(), 0, vb::Date(), out);
    EXPECT_EQ(takeField(3, "STKValueGain"), money(0));
    EXPECT_EQ(useValue(30), money(21));   // 7 (9 less the gain of 2) at 3.00 each
    EXPECT_EQ(useValue(31), money(9));     // the 3 left
    EXPECT_EQ(useValue(32), money(-10.00));   // nothing left: 0 less the sale's 10.00
    EXPECT_EQ(useValue(33), money(0));        // next year, at the last unit cost (0 once the stock ran out)
}

class UnitValuation : public FIFOValuation {
protected:
    void SetUp() override
    {
        FIFOValuation::SetUp();
        run("INSERT INTO NominalCodes (NomType, NomNo, NomStkType) VALUES ('S', 2, 'ZR')");
        item(5, "ZR", true, 4);
    }
};

TEST_F(UnitValuation, RevenueItemsAreValuedAtOneUnitValue)
{
    vb::Currency out;
    CValuation v;
    v.DoFIFOVal(5, QStringLiteral("ZR"), money(4), -3, dmy(1, 9, 2023), out, 0, true);
    EXPECT_EQ(out, money(-12));

    stockTake(50, 5, dmy(31, 3, 2023), 8, 30, 0, true, "ZR");   // opening 8 at 30.00 in all
    run("UPDATE StockTake SET STKAssetNom = 'S2' WHERE STKNo = 50");
    stockTake(51, 5, dmy(1, 10, 2023), 0, 0, -2, false, "ZR");  // a loss of 2
    stockTake(52, 5, dmy(31, 3, 2024), 5, 0, 0, false, "ZR");
    usage(55, 5, "U", dmy(1, 8, 2023), 3);
    usage(56, 5, "U", dmy(1, 6, 2024), 1);                      // next year
    v.DoFIFOVal(5, QStringLiteral("ZR"), money(4), 0, vb::Date(), out);
    EXPECT_EQ(takeField(51, "STKValueGain"), money(-8));
    EXPECT_EQ(useValue(55), money(12));
    EXPECT_EQ(useValue(56), money(4));
    EXPECT_EQ(takeField(52, "STKFIFOValueSeen"), money(4));
    EXPECT_EQ(takeField(52, "STKValueSeen"), money(20));
    // Opening 30.00 less 8 at 4.00 is -2.00; the S2 ledger (closing 30.00 from
    // the opening stock take, nothing else) moves it by 30.00 - 20.00.
    EXPECT_EQ(takeField(52, "STKRevalue"), money(8));

    // Marked counts of 10 at 50.00 and 5 at 20.00 set the unit value to 70/15.
    run("DELETE FROM StockTake WHERE STKNo = 52");
    stockTake(53, 5, dmy(31, 3, 2024), 10, 50, 0, true, "ZR");
    stockTake(54, 5, dmy(31, 3, 2024), 5, 20, 0, true, "ZR");
    v.DoFIFOVal(5, QStringLiteral("ZR"), money(4), 1, dmy(1, 9, 2023), out, 0, true);
    EXPECT_EQ(out, money(4.67));
}

class OldYearBlock : public valuationtest::ValuationDataSet {
protected:
    void SetUp() override
    {
        ValuationDataSet::SetUp();
        item(1, "AA");
        invoiceLine(10, 1, "P", dmy(1, 6, 2021), 4, 8);
        invoiceLine(11, 1, "P", dmy(1, 6, 2023), 6, 18);
        invoiceLine(12, 1, "S", dmy(1, 9, 2023), 1, 10, "R1");
        usage(20, 1, "U", dmy(1, 1, 2022), 3);    // an earlier year: consumed, not written
        usage(21, 1, "U", dmy(1, 7, 2023), 2);
        usage(22, 1, "P", dmy(1, 9, 2023), 1, 1, 12);
        usage(23, 1, "U", dmy(1, 8, 2023), -1);   // a return: cost 0
        usage(24, 1, "U", dmy(1, 5, 2024), 1);    // after the year
        run("UPDATE Usage SET UseValue = 99 WHERE UseID = 20 OR UseID = 24");
    }
};

TEST_F(OldYearBlock, ValuesTheYearsUsageAfterReplayingEarlierUsage)
{
    CValuation().OldDoFIFOValWithThisYEBlockNonZR(1);
    EXPECT_EQ(useValue(20), money(99));
    // Returns are walked first: the return of 1 lowers the use of 2 to 1 at 2.00.
    EXPECT_EQ(useValue(23), money(0));
    EXPECT_EQ(useValue(21), money(2));
    EXPECT_EQ(useValue(22), money(-7));   // 1 at 3.00 less the sale's 10.00
    EXPECT_EQ(useValue(24), money(99));
}

TEST_F(OldYearBlock, RevenueItemsAreRefusedAndOthersLeftAlone)
{
    item(2, "ZR");
    try {
        CValuation().OldDoFIFOValWithThisYEBlockNonZR(2);
        FAIL() << "a revenue item was valued";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 23424);
        EXPECT_EQ(e.Source(), QStringLiteral("OldDoFIFOVal"));
        EXPECT_EQ(e.Description(), QStringLiteral("Don't won't to process Revenues!!!"));
    }
    item(3, "AA", false);
    usage(30, 3, "U", dmy(1, 7, 2023), 2);
    CValuation().OldDoFIFOValWithThisYEBlockNonZR(3);
    CValuation().OldDoFIFOValWithThisYEBlockNonZR(77);
    EXPECT_EQ(useValue(30), money(0));
}

} // namespace CValuation_FIFO_tests
