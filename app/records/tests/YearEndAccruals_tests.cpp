// Year-end accruals and prepayments of a stocked item, and the gains of its
// year-end stock take.
#include "app/records/Depreciation.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace YearEndAccruals_tests {

// Each test starts with stock item 42 of type ZC and two nominals to book it to: E5, whose stock
// type matches the item, and E6, whose stock type B1 does not. The tests write rows through the
// helpers, call the routine under test and compare what it left in the tables.
class YearEndAccruals : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        // The rows are deleted before they are inserted, so the fixed keys 42, E5 and E6 hold this
        // fixture's values whatever the base data set put there.
        Run("DELETE FROM Deadstock WHERE DSIDNo = 42");
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSASV, DSTradNom) VALUES (42, 'ZC', 'Wormer', 2, 'E5')");
        Run("DELETE FROM NominalCodes WHERE NomType = 'E' AND NomNo IN (5, 6)");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc, NomStkType) VALUES ('E', 'E', 5, 'Vet', 'ZC')");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc, NomStkType) VALUES ('E', 'E', 6, 'Cows', 'B1')");
        SetNextInv(300);
    }
    // Line() writes the purchase and the UPDATE then ties it to item 42. The invoice date and the
    // delivery date (InvOFDate) are set apart because the side of the year end each falls on
    // decides how the line is treated.
    void StockLine(long id, vb::Date date, vb::Date delivered, const char* nom, double net)
    {
        Line(id, 5, date, QStringLiteral("INV%1").arg(id), QStringLiteral("P"), QString::fromLatin1(nom), net);
        Run(QStringLiteral("UPDATE Invoice SET InvStkID = 42, InvOFDate = %1, InvQty = 10 WHERE InvID = %2")
                .arg(Lit(delivered))
                .arg(id));
    }
    // Flattens each generated line into one text, in InvID order, so a comparison also checks the
    // order in which the lines were numbered.
    QStringList Automatic()
    {
        return Column("SELECT Format(InvDate, 'dd/mm/yyyy') & ' ' & InvNet & ' ' & InvRef & ' ' & InvVatClaim & ' ' & "
                      "InvPRCreated & ' ' & InvNAID & ' ' & InvDesc FROM Invoice WHERE InvVatClaim = -4 ORDER BY InvID");
    }
};

TEST_F(YearEndAccruals, AccrualMovesTheCostOfALineInvoicedAfterTheYearEndIntoTheOldYear)
{
    // With the year ending 31/03/2021, goods delivered on 20 March but invoiced on 10 April belong
    // to the old year.
    StockLine(10, D(2021, 4, 10), D(2021, 3, 20), "E5", 500);   // accrual
    StockLine(11, D(2021, 3, 25), D(2021, 4, 2), "E5", 80);     // prepayment
    StockLine(12, D(2021, 4, 10), D(2021, 4, 12), "E5", 70);    // neither
    // Mode 1 writes accruals only, as a pair that cancels out: -500 on the first day of the new
    // year and 500 on the last day of the old.
    Data_Handling::YEAutoAccrualPrePays(42, D(2021, 3, 31), 1);
    EXPECT_EQ(Automatic(), QStringList({"01/04/2021 -500 YE Accrual -4 A 1 Auto YE Accrual #10 - Wormer",
                                        "31/03/2021 500 YE Accrual -4 A 1 Auto YE Accrual #10 - Wormer"}));
    // Mode 2 adds the prepayment pair with the signs the other way round, and the accrual pair
    // stays, which makes four lines.
    Data_Handling::YEAutoAccrualPrePays(42, D(2021, 3, 31), 2);
    const QStringList all = Automatic();
    // ASSERT stops the test here on a wrong count, since all[2] and all[3] would otherwise be read
    // past the end.
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[2], "01/04/2021 80 YE Pre-Pay -4 A 1 Auto YE Pre-Pay #11 - Wormer");
    EXPECT_EQ(all[3], "31/03/2021 -80 YE Pre-Pay -4 A 1 Auto YE Pre-Pay #11 - Wormer");
}

TEST_F(YearEndAccruals, ModesAndNominalsOutsideTheRulesAreRefused)
{
    try {
        Data_Handling::YEAutoAccrualPrePays(42, D(2021, 3, 31), 3);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 19847);
        EXPECT_EQ(e.Description(), "Mode Error");
    }
    // The dates are those of a true accrual, so the nominal's stock type is the only ground for
    // refusal.
    StockLine(10, D(2021, 4, 10), D(2021, 3, 20), "E6", 500);
    try {
        Data_Handling::YEAutoAccrualPrePays(42, D(2021, 3, 31), 1);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 19848);
        EXPECT_EQ(e.Description(), "Non Z* Nominal Type");
    }
    EXPECT_TRUE(Automatic().isEmpty());
}

TEST_F(YearEndAccruals, GainsGoOnTheYearEndStockTakeOrOnANewOne)
{
    // An empty table lets the queries below do without a WHERE clause while there is one row.
    Run("DELETE FROM StockTake");
    Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, "
                       "STKValueGain, STKAmended, STKYERec) VALUES (42, 'ZC', %1, 0, 5, 1, 4, 1, -1)")
            .arg(Lit(D(2022, 3, 31))));
    // The gains are added to what the row holds: 1 + 2 = 3 and 4 + 10 = 14. STKAmended is no
    // running total, as it goes from 1 to 3 and then to 2.
    DataBase_Update_Functions::Amend_YE_Quantity_Gain(42, 0, 0, 2, vb::Currency::FromDouble(10), true);
    EXPECT_EQ(Text("SELECT STKQtyGain & '|' & STKValueGain & '|' & STKAmended FROM StockTake"), "3|14|3");
    DataBase_Update_Functions::Amend_YE_Quantity_Gain(42, 0, 0, 1, vb::Currency::FromDouble(1), true);
    EXPECT_EQ(Text("SELECT STKAmended FROM StockTake"), "2");

    // Last year has none: one is made, carrying the gain; none for no quantity.
    DataBase_Update_Functions::Amend_YE_Quantity_Gain(42, 0, -1, 0, vb::Currency::FromDouble(3), true);
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake"), 1);
    DataBase_Update_Functions::Amend_YE_Quantity_Gain(42, 0, -1, 4, vb::Currency::FromDouble(8), true);
    EXPECT_EQ(Text(QStringLiteral("SELECT STKQtyGain & '|' & STKValueGain & '|' & STKYERec & '|' & STKTradNom FROM "
                                  "StockTake WHERE STKDate = %1")
                       .arg(Lit(D(2021, 3, 31)))),
              "4|8|-1|E5");

    // A second year-end row for the same item, date and location makes the row to amend ambiguous,
    // which must raise an error.
    Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKYERec) VALUES (42, 'ZC', %1, "
                       "0, -1)")
            .arg(Lit(D(2022, 3, 31))));
    try {
        DataBase_Update_Functions::Amend_YE_Quantity_Gain(42, 0, 0, 1, vb::Currency(), true);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), -2147220504);
        EXPECT_EQ(e.Description(), "Multiple Records Returned for YE STKDSID 42");
    }
}

} // namespace YearEndAccruals_tests
