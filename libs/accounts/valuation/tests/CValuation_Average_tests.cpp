// Average-price valuation of an item's uses and the average-price start dates.
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/tests/ValuationDataSet.h"

#include "platform/vb/Error.h"

namespace CValuation_Average_tests {

using valuationtest::dmy;
using valuationtest::money;

// Two uses count, 4 worth 10.00 and 1 worth 2.50, which makes the average 12.50 / 5 = 2.50. The
// others carry a value of 99 so that letting one in would show: with use 3 the average would be
// 111.50 / 10 = 11.15.
class AveragePrice : public valuationtest::ValuationDataSet {
protected:
    void SetUp() override
    {
        ValuationDataSet::SetUp();
        run("ALTER TABLE Usage ADD COLUMN UseStatus INTEGER");
        item(1, "AA");
        run("UPDATE Deadstock SET DSCost = 1.5, DSAvPDate = #04/01/2023#");
        usage(1, 1, "U", dmy(1, 5, 2023), 2, 2);   // 4 used
        usage(2, 1, "U", dmy(1, 6, 2023), 1);      // 1 used
        usage(3, 1, "U", dmy(1, 3, 2023), 5);      // before the period
        usage(4, 1, "U", dmy(1, 7, 2023), 3);      // an estimated use on a field
        run("UPDATE Usage SET UseValue = 10 WHERE UseID = 1");
        run("UPDATE Usage SET UseValue = 2.5 WHERE UseID = 2");
        run("UPDATE Usage SET UseValue = 99 WHERE UseID = 3");
        run("UPDATE Usage SET UseValue = 99, UseLSIDType = 'F1', UseStatus = 1 WHERE UseID = 4");
        invoiceLine(10, 1, "S", dmy(1, 5, 2023), 2, 9, "R1");
        invoiceLine(11, 1, "D", dmy(1, 6, 2023), 1, 6, "R1");
        // Quantity 0 with a net of 5: counted in, it would lift the selling average from 15.00 / 3
        // = 5.00 to 20.00 / 3 = 6.67.
        invoiceLine(12, 1, "S", dmy(1, 6, 2023), 0, 5, "R1", "A");   // an automatic accrual line
    }
};

TEST_F(AveragePrice, CostAndSellingAverages)
{
    CValuation v;
    vb::Currency price;
    EXPECT_TRUE(v.CalcAverageValue(1, 1, QStringLiteral("01/04/2023"), QString(), price));
    EXPECT_EQ(price, money(2.5));   // 12.50 over 5
    EXPECT_TRUE(v.CalcAverageValue(1, 3, QStringLiteral("01/04/2023"), QString(), price));
    EXPECT_EQ(price, money(2.5));
    // No use falls in this period. The variable still holds 2.50 from the call before, so 0 shows
    // that the call clears it as well as returning false.
    EXPECT_FALSE(v.CalcAverageValue(1, 1, QStringLiteral("01/01/2024"), QString(), price));
    EXPECT_EQ(price, money(0));
    EXPECT_TRUE(v.CalcAverageValue(1, 2, QStringLiteral("01/04/2023"), QString(), price));
    EXPECT_EQ(price, money(5));     // 15.00 over 3, with accounts
    // This setting leaves just the "D" line in the average, 6.00 / 1, where both lines gave 5.00.
    g->g_strOptionsDataMax = QStringLiteral("0000");
    EXPECT_TRUE(v.CalcAverageValue(1, 2, QStringLiteral("01/04/2023"), QString(), price));
    EXPECT_EQ(price, money(6));     // goods despatched only
    try {
        v.CalcAverageValue(1, 4, QStringLiteral("01/04/2023"), QString(), price);
        FAIL() << "mode 4 was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 33432);
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid Mode Setting"));
    }
}

TEST_F(AveragePrice, UsesAreValuedAtTheAverageAndTheCostStored)
{
    CValuation v;
    v.UpdateAverageVal(1);
    // Each use that counts gets its quantity times the average: 4 at 2.50 and 1 at 2.50. Uses 3
    // and 4 stay Null, not 0, as nothing is written to them.
    EXPECT_EQ(vb::CCur(value("Usage", "UseAvValue", QStringLiteral("UseID = 1"))), money(10));
    EXPECT_EQ(vb::CCur(value("Usage", "UseAvValue", QStringLiteral("UseID = 2"))), money(2.5));
    EXPECT_TRUE(value("Usage", "UseAvValue", QStringLiteral("UseID = 3")).IsNull());
    EXPECT_TRUE(value("Usage", "UseAvValue", QStringLiteral("UseID = 4")).IsNull());
    EXPECT_EQ(vb::CCur(value("Deadstock", "DSCost", QStringLiteral("DSIDNo = 1"))), money(2.5));

    // No average in the period: the item's cost; with blnNoDSUpdateIn the cost stays.
    run("UPDATE Deadstock SET DSCost = 1.234");
    v.UpdateAverageVal(1, QStringLiteral("01/01/2024"), QString(), true);
    // The price passed in wins over the period's own average of 10.00 / 4: use 1 becomes 4 x 0.333
    // = 1.332, stored as 1.33, while DSCost takes the unrounded 0.333.
    v.UpdateAverageVal(1, QStringLiteral("01/05/2023"), QStringLiteral("31/05/2023"), false, true, money(0.333));
    EXPECT_EQ(vb::CCur(value("Usage", "UseAvValue", QStringLiteral("UseID = 1"))), money(1.33));
    EXPECT_EQ(vb::CCur(value("Deadstock", "DSCost", QStringLiteral("DSIDNo = 1"))), money(0.333));

    // An item not kept in stock is left alone; otherwise the cost of 7 would become the average of
    // 2.50.
    run("UPDATE Deadstock SET DSStkFlag = False, DSCost = 7");
    v.UpdateAverageVal(1, QStringLiteral("01/04/2023"));
    EXPECT_EQ(vb::CCur(value("Deadstock", "DSCost", QStringLiteral("DSIDNo = 1"))), money(7));
}

TEST_F(AveragePrice, StartDatesAreReadSetAndRolled)
{
    CValuation v;
    item(2, "AA");
    item(3, "ZZ");
    run("INSERT INTO StockTypes (STType, STDFAvPDate) VALUES ('AA', #01/01/2025#)");
    run("INSERT INTO StockTypes (STType, STDFAvPDate) VALUES ('ZM', #03/01/2023#)");
    run("INSERT INTO StockTypes (STType, STDFAvPDate) VALUES ('ZZ', #01/01/2020#)");
    run("UPDATE Deadstock SET DSAvPDate = #06/01/2022# WHERE DSIDNo = 2");
    run("UPDATE Deadstock SET DSAvPDate = #01/01/2020# WHERE DSIDNo = 3");
    EXPECT_EQ(v.GetAvPFromDate(QStringLiteral("AA")), dmy(1, 4, 2023));   // the latest item's, not the type's
    EXPECT_EQ(v.GetAvPFromDate(QStringLiteral("AA"), 2), dmy(1, 6, 2022));
    EXPECT_EQ(v.GetAvPFromDate(QStringLiteral("ZM")), dmy(1, 3, 2023));

    bool checkOnly = true;
    EXPECT_TRUE(vb::CBool(v.DSAvPFromDate12MonthCheck(checkOnly)));   // item 2 and type ZM are due
    checkOnly = false;
    // Dates that are due move on by twelve months: item 2 from 01/06/2022 to 01/06/2023 and type
    // ZM from 01/03/2023 to 01/03/2024. Item 1 at 01/04/2023 is not due yet.
    v.DSAvPFromDate12MonthCheck(checkOnly);
    EXPECT_EQ(vb::CDate(value("Deadstock", "DSAvPDate", QStringLiteral("DSIDNo = 2"))), dmy(1, 6, 2023));
    // Item 3 has the oldest date of the items but keeps it, so it takes no part in the roll; the
    // last check below returns false with that date still in place.
    EXPECT_EQ(vb::CDate(value("Deadstock", "DSAvPDate", QStringLiteral("DSIDNo = 3"))), dmy(1, 1, 2020));
    EXPECT_EQ(vb::CDate(value("StockTypes", "STDFAvPDate", QStringLiteral("STType = 'ZM'"))), dmy(1, 3, 2024));
    EXPECT_EQ(vb::CDate(value("StockTypes", "STDFAvPDate", QStringLiteral("STType = 'AA'"))), dmy(1, 1, 2025));
    checkOnly = true;
    EXPECT_FALSE(vb::CBool(v.DSAvPFromDate12MonthCheck(checkOnly)));

    // Naming item 2 limits the change to that item, so item 1 keeps its date, yet the default of
    // type AA is changed as well.
    v.UpdateDSAvPFromDate(dmy(1, 2, 2024), QStringLiteral("AA"), 2);
    EXPECT_EQ(vb::CDate(value("Deadstock", "DSAvPDate", QStringLiteral("DSIDNo = 2"))), dmy(1, 2, 2024));
    EXPECT_EQ(vb::CDate(value("Deadstock", "DSAvPDate", QStringLiteral("DSIDNo = 1"))), dmy(1, 4, 2023));
    EXPECT_EQ(vb::CDate(value("StockTypes", "STDFAvPDate", QStringLiteral("STType = 'AA'"))), dmy(1, 2, 2024));
}

} // namespace CValuation_Average_tests
