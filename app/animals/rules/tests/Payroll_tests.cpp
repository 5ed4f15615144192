// The month-end payment of PAYE and NICs posted as nominal transfers, on a
// copy of the reference data set with two liability accounts.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/animals/rules/Payroll.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Calls PRPayMonthEnd with chosen PAYE, NICs and incentive amounts and reads back the nominal
// transfers it posts. SetUp names two separate liability accounts, Pay supplies the fixed date,
// reference and bank account, and Transfers turns each posted pair of invoice lines into one
// string to compare. The reference PAYE04 ties Pay to Transfers, so it must be changed in both.
vb::Currency C(double d) { return vb::Currency::FromDouble(d); }

class Payroll : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        Liabilities("L1", "L2");
    }
    void Liabilities(const char* tax, const char* nics)
    {
        // There is no WHERE, so every row of the control table gets both accounts.
        Run(QStringLiteral("UPDATE PRControl SET PRCFLiabilityTax = '%1', PRCFLiability = '%2'").arg(tax, nics));
    }
    void Pay(double paye, double nics, double incentive, bool incentiveFlag = false, bool balance = false,
             const QString& months = {}, bool post = true)
    {
        // The order differs from Pay's own: post and balance come before the incentive, and its
        // flag is last.
        Temp_Shared_Stuff::PRPayMonthEnd(D(2021, 4, 19), QStringLiteral("PAYE04"), QString(), QStringLiteral("A74"),
                                         months, C(paye), C(nics), post, balance, C(incentive), incentiveFlag);
    }
    // "from>to amount description" of each transfer, by its "F" line.
    QStringList Transfers()
    {
        // A transfer is two lines with consecutive InvIDs, "F" first and then "T". The join relies
        // on that, so a pair numbered any other way would be missing from the list.
        return Column(QStringLiteral(
            "SELECT F.InvNom & '>' & T.InvNom & ' ' & Format(F.InvNet, '0.00') & ' ' & F.InvDesc FROM Invoice AS F "
            "INNER JOIN Invoice AS T ON T.InvID = F.InvID + 1 WHERE F.InvType = 'F' AND T.InvType = 'T' AND F.InvRef = 'PAYE04' ORDER BY F.InvID"));
    }
};

TEST_F(Payroll, OneMonthPaymentsLessTheIncentive)
{
    // The incentive comes off PAYE first: 300 - 100 = 200, and NICs stay at 200.
    Pay(300, 200, 100);
    EXPECT_EQ(Transfers(), (QStringList{"A74>L1 200.00 PAYE Payment to Inland Revenue",
                                        "A74>L2 200.00 NICS Payment to Inland Revenue"}));
}

TEST_F(Payroll, AnIncentiveAbovePayeLeavesNoPayePosting)
{
    // PAYE takes 50 of the incentive and NICs the other 50, leaving 200 - 50 = 150 to pay.
    Pay(50, 200, 100);
    EXPECT_EQ(Transfers(), QStringList{"A74>L2 150.00 NICS Payment to Inland Revenue"});
}

TEST_F(Payroll, AnIncentiveNotUsedUpPostsNothing)
{
    try {
        // The 600 exceeds the 500 due by 100, and with the flag set that remainder is refused.
        Pay(300, 200, 600, true);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 334222);
        EXPECT_EQ(e.Description(), "Incomplete Incentive Use!");
    }
    EXPECT_TRUE(Transfers().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("Payments")), 0);
}

TEST_F(Payroll, NegativePayeGoesToNicsWithTheBalance)
{
    // The payment is 200 - 50 = 150, all to L2; the balancing transfer then moves 50 from L2 to
    // L1.
    Pay(-50, 200, 0, false, true);
    EXPECT_EQ(Transfers(), (QStringList{"A74>L2 150.00 Month End Payment to I.R.",
                                        "L2>L1 50.00 Auto M/End PAYE/NICs Balance"}));
}

TEST_F(Payroll, OneLiabilityTakesOneCombinedPayment)
{
    Liabilities("L2", "L2");
    // With one account for both, a single line carries 300 + 200 - 100 = 400.
    Pay(300, 200, 100);
    EXPECT_EQ(Transfers(), QStringList{"A74>L2 400.00 NICS/PAYE Payment to I.R."});
}

TEST_F(Payroll, MonthsAreMarkedPaidAndTheirListChecked)
{
    Run("INSERT INTO PRUpdatedMonths (PRMPAYEAmnt, PRMNICsAmnt, PRMFreeUsed) VALUES (300, 200, 100)");
    Run("INSERT INTO PRUpdatedMonths (PRMPAYEAmnt, PRMNICsAmnt, PRMFreeUsed) VALUES (100, 50, 0)");
    const QString ids = Column("SELECT PRMID FROM PRUpdatedMonths ORDER BY PRMID").join(QLatin1Char(','));
    // With post off, the months are still marked paid but no transfer is written.
    Pay(0, 0, 0, false, false, ids, false);
    EXPECT_TRUE(Transfers().isEmpty());
    EXPECT_EQ(Long("SELECT COUNT(*) FROM PRUpdatedMonths WHERE PRMPaid = True"), 2);
    // Months already marked paid can be posted. The amounts passed are 0, so the totals come from
    // the rows: PAYE 300 + 100 - 100 = 300, NICs 200 + 50 = 250.
    Pay(0, 0, 0, false, false, ids);
    EXPECT_EQ(Transfers(), (QStringList{"A74>L1 300.00 PAYE Payment to Inland Revenue",
                                        "A74>L2 250.00 NICS Payment to Inland Revenue"}));
    for (const char* bad : {"1) OR (1=1", "1;2"}) {
        try {
            Pay(0, 0, 0, false, false, QString::fromLatin1(bad));
            // Records the failure without leaving the test, so the second list is still tried.
            ADD_FAILURE() << bad;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }
    try {
        // A list of months together with the incentive flag is refused, even with an incentive of
        // 0.
        Pay(0, 0, 0, true, false, ids);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 434922);
    }
}

} // namespace
