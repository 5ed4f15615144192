// The actual money flows as paid and as invoiced, opened as the budget
// reports open them.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_ActualQueries_tests {

class clsBudgetReportsFlows : public budgettest::BudgetDataSet {
protected:
    const vb::Date from = vb::DateSerial(2024, 4, 1), to = vb::DateSerial(2025, 3, 31);
    // "NewNom kind value vat month" per row, sorted; values as numbers.
    QStringList flows(const QString& sql)
    {
        jet::RecordsetPtr rs = open(sql);
        QStringList out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const double value = rs->Fields("ToBUValue").Value().ToString().remove(QLatin1Char(',')).toDouble();
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs->Fields("NewNom").Value().ToString().trimmed(),
                            rs->Fields("BUInvType").Value().ToString().trimmed())
                       .arg(value)
                       .arg(rs->Fields("ToBUVATValue").Value().ToString().remove(QLatin1Char(',')).toDouble())
                       .arg(rs->Fields("PayMonth").Value().ToString());
        }
        out.sort();
        return out;
    }
};

TEST_F(clsBudgetReportsFlows, PaymentIsSpreadOverTheInvoiceLines)
{
    // A three-line purchase of 600 gross; half of it paid in May 2024 (month 760).
    line(1, 2, "04/10/2024", "P1", "P", "E12", 200, 40);
    line(2, 2, "04/10/2024", "P1", "P", "E13", 250, 50);
    line(3, 2, "04/10/2024", "P1", "P", "V0", 50, 10);
    payment(1, 2, "05/02/2024", 300);
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true)),
              (QStringList{"E12 P 100 20 760", "E13 P 125 25 760", "W0 P 25 5 760"}));
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, false)),
              (QStringList{"E12 P 120 0 760", "E13 P 150 0 760", "W0 P 30 0 760"}));
    // As invoiced: each line at its date and full value.
    EXPECT_EQ(flows(reports().BudgetActualInvoiceFlowQuery(from, to, false)),
              (QStringList{"E12 P 240 0 759", "E13 P 300 0 759", "W0 P 60 0 759"}));
    // VAT mode: the V line its net, the others their VAT.
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true, {}, {}, QStringLiteral("W0"))),
              (QStringList{"W0 P 20 20 760", "W0 P 25 25 760", "W0 P 25 5 760"}));
    // Outside the period, or another payment account: nothing.
    EXPECT_TRUE(flows(reports().BudgetActualQuery(vb::DateSerial(2024, 6, 1), to, true)).isEmpty());
    EXPECT_TRUE(flows(reports().BudgetActualQuery(from, to, true, {}, QStringLiteral("B2"))).isEmpty());
}

TEST_F(clsBudgetReportsFlows, ZeroInvoicesAndTradingStock)
{
    // An invoice adding up to 0 paid by 10: every line its whole value.
    line(1, 1, "04/10/2024", "Z1", "S", "R1", 100, 0);
    line(2, 1, "04/10/2024", "Z1", "S", "R2", -100, 0);
    payment(1, 1, "04/12/2024", 10);
    payment(2, 1, "04/13/2024", 0);
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true)),
              (QStringList{"R1 S 0 0 759", "R1 S 100 0 759", "R2 S -100 0 759", "R2 S 0 0 759"}));
    run("DELETE FROM Payments");

    // Stock items of Z types on a stock nominal go to their trading nominal.
    stockItem(7, "ZR", "R5", "Ewe lambs");
    stockItem(8, "ZF", "E7", "Fertiliser");
    line(10, 1, "05/01/2024", "S1", "S", "S1", 100, 0, 8);   // sale, not ZR: reversed
    line(11, 1, "05/01/2024", "S2", "S", "S1", 50, 0, 7);    // sale of ZR: kept
    line(12, 2, "05/01/2024", "P2", "P", "S1", 30, 0, 7);    // purchase of ZR: reversed
    line(13, 2, "05/01/2024", "P3", "P", "S1", 20, 0, 8);    // purchase, not ZR: kept
    line(14, 2, "05/01/2024", "P4", "P", "S2", 5, 0);        // no stock item
    line(15, 1, "05/01/2024", "S5", "S", "V0", 9, 0);        // a sale on V keeps its nominal
    EXPECT_EQ(flows(reports().BudgetActualInvoiceFlowQuery(from, to, true)),
              (QStringList{"E7 P 20 0 760", "E7 S -100 0 760", "R1 S 100 0 759", "R2 S -100 0 759",
                           "R5 P -30 0 760", "R5 S 50 0 760", "S2 P 5 0 760", "V0 S 9 0 760"}));
    // Stock-value mode keeps each stock line on its own nominal, with its item.
    jet::RecordsetPtr rs = open(reports().BudgetActualInvoiceFlowQuery(from, to, true, {}, {}, {}, true));
    EXPECT_EQ(rs->Fields(rs->Fields().Count() - 2).Name(), QStringLiteral("DSIDNo"));
    EXPECT_EQ(budgettest::budgetRows(*rs, {"NewNom", "DSIDNo", "DSDesc", "RevFactor"}),
              (QStringList{"S1|8|Fertiliser|-1", "S1|7|Ewe lambs|1", "S1|7|Ewe lambs|-1", "S1|8|Fertiliser|1",
                           "S2|0||1"}));
    // The kinds: purchases "A", sales "D".
    EXPECT_EQ(flows(reports().BudgetActualInvoiceFlowQuery(from, to, true, {}, QStringLiteral("R5"),
                                                           QStringLiteral("D"))),
              QStringList{"R5 S 50 0 760"});
}

TEST_F(clsBudgetReportsFlows, TransfersWithThePaymentAccounts)
{
    transfer(10, "06/01/2024", "B1", "L1", 500);    // from the bank to a loan
    transfer(20, "06/02/2024", "B1", "A2", 300);    // from the bank to an asset
    transfer(30, "06/03/2024", "L1", "B1", 200);    // a loan into the bank
    transfer(40, "06/04/2024", "R1", "B1", 100);    // other account into the bank
    transfer(50, "06/05/2024", "B1", "C1", 70);     // between payment accounts
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true)),
              (QStringList{"A2 T 300 0 761", "L1 F -500 0 761", "L1 T -200 0 761", "R1 F 100 0 761"}));
    // With the bank chosen the move to cash comes under "T0".
    QStringList withBank = flows(reports().BudgetActualQuery(from, to, true, {}, QStringLiteral("B1")));
    EXPECT_EQ(withBank.size(), 5);
    EXPECT_TRUE(withBank.contains(QStringLiteral("T0 F 70 0 761")));
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true, {}, QStringLiteral("C1"))),
              QStringList{"T0 T 70 0 761"});
    // A cost centre leaves out the transfers with other accounts only.
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true, QStringLiteral("M1"), QStringLiteral("B1"))),
              QStringList{"T0 F 70 0 761"});
    // As invoiced: each half on its own nominal.
    EXPECT_EQ(flows(reports().BudgetActualInvoiceFlowQuery(from, to, true, {}, QStringLiteral("L1"))),
              (QStringList{"L1 A -200 0 761", "L1 D -500 0 761"}));
    EXPECT_TRUE(flows(reports().BudgetActualInvoiceFlowQuery(from, to, true, QStringLiteral("M1"))).isEmpty());

    // Transfer amounts come as money text, a half rounded away from zero.
    transfer(60, "06/06/2024", "B1", "L2", 1234.565);
    jet::RecordsetPtr rs = open(reports().BudgetActualQuery(from, to, true, {}, {}, QStringLiteral("L2")));
    EXPECT_EQ(budgettest::budgetRows(*rs, {"ToBUValue"}), QStringList{"-1,234.57"});
}

TEST_F(clsBudgetReportsFlows, CostCentresAndTheDisplayForm)
{
    nominal("E", 12, "Feed", "", 0, "2");
    nominal("E", 13, "Straw", "", 0, "1");
    line(1, 2, "04/10/2024", "P1", "P", "E12", 200, 40, 0, "M1");
    line(2, 2, "04/10/2024", "P1", "P", "E13", 100, 20, 0, "M2");
    payment(1, 1, "05/02/2024", 360, "B1", "CHQ1");
    transfer(10, "06/01/2024", "B1", "C1", 70);
    run("INSERT INTO CostCentreGroupContents VALUES (3, 1, 0.25)");
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true, QStringLiteral("M2"))),
              QStringList{"E13 P 100 20 760"});
    EXPECT_EQ(flows(reports().BudgetActualQuery(from, to, true, QStringLiteral("G3"))),
              QStringList{"E12 P 50 10 760"});
    EXPECT_EQ(flows(reports().BudgetActualInvoiceFlowQuery(from, to, true, QStringLiteral("G3"))),
              QStringList{"E12 P 50 10 759"});
    // A cost centre text that is no number selects nothing and breaks nothing.
    EXPECT_TRUE(flows(reports().BudgetActualQuery(from, to, true, QStringLiteral("M' OR ''='"))).isEmpty());

    jet::RecordsetPtr rs = open(reports().BudgetActualQuery(from, to, true, QStringLiteral("G3"),
                                                            QStringLiteral("B1"), {}, {}, false, true));
    EXPECT_EQ(budgettest::budgetRows(*rs, {"InvDate", "NABusName", "Paid", "PayDate", "PayRef", "GCCAsig", "ToBUValue",
                                           "NewNomDesc"}),
              (QStringList{"01/06/24|Transfer|100%|01/06/24|||70.00|-",
                           "10/04/24|Feed Supplies Ltd|100%|02/05/24|CHQ1|25%|50.00|E12 - Feed"}));
    rs = open(reports().BudgetActualQuery(from, to, true, {}, {}, {}, {}, false, true));
    // Ordered by the nominals' sequence.
    EXPECT_EQ(budgettest::budgetRows(*rs, {"NewNom", "InvNet"}), (QStringList{"E13|100.00", "E12|200.00"}));
    rs = open(reports().BudgetActualInvoiceFlowQuery(from, to, false, {}, {}, {}, false, true));
    EXPECT_EQ(budgettest::budgetRows(*rs, {"InvDate", "NABusName", "InvNet", "ToBUValue", "Paid"}),
              (QStringList{"10/04/24|Feed Supplies Ltd|200.00|240.00|N", "10/04/24|Feed Supplies Ltd|100.00|120.00|N",
                           "01/06/24|Transfer|70.00|-70.00|F", "01/06/24|Transfer|70.00|70.00|F"}));
}

} // namespace clsBudgetReports_ActualQueries_tests
