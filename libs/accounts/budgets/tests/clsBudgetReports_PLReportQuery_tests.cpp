// The profit and loss detail lines of a period, opened as the budget
// allocation grid opens them.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_PLReportQuery_tests {

// Fixture with one example of each source the query combines: invoices, transfers, stock usage,
// livestock credits and stock takes. Some rows are there to be left out.
class clsBudgetReportsPLDetail : public budgettest::BudgetDataSet {
protected:
    void SetUp() override
    {
        BudgetDataSet::SetUp();
        // The nominal types accepted for the report. Bank, type B, is set up below but is not
        // among these letters.
        g->g_cnstValidNoms = vb::Variant(QStringLiteral("SERALVW"));
        // The Usage and StockTake tables are created here, before the inserts below fill them.
        run("CREATE TABLE Usage (UseDSID LONG, UseDate DATETIME, UseType TEXT(1), UseSubType TEXT(1), "
            "UseQtyPerDay DOUBLE, UseLSSize LONG, UseValue CURRENCY, UseTradNom TEXT(4), UseNegTrad TEXT(4), "
            "UseCCNo TEXT(4), UseNegCC TEXT(4))");
        run("CREATE TABLE StockTake (STKDate DATETIME, STKDSIDType TEXT(2), STKValueGain CURRENCY, STKQtyGain DOUBLE, "
            "STKRevalue CURRENCY, STKYERec BIT, STKTradNom TEXT(4), STKAssetNom TEXT(4), STKNegCC TEXT(4))");
        // The first element is spelled out as a pair so that the compiler can deduce the type of
        // the braced ones after it. E99 is left out on purpose.
        for (auto [type, no] : {std::pair{"E", 12}, {"E", 13}, {"S", 1}, {"R", 1}, {"W", 1}, {"B", 1}}) nominal(type, no, "N");
        line(1, 2, "04/10/2024", "P1", "P", "E12", 200, 40, 0, "M1");
        line(2, 1, "04/11/2024", "S1", "S", "R1", 500, 0, 0, "M2");
        // The two sides of one transfer. The F side is reported as -30 on S1 and the T side as 30
        // on E13, so together they change nothing.
        line(3, 0, "04/12/2024", "TR", "F", "S1", 30, 0);
        line(4, 0, "04/12/2024", "TR", "T", "E13", 30, 0);
        line(5, 2, "04/12/2024", "P9", "P", "E99", 5, 0);   // no such nominal
        // Two stock uses of March on E12, one of April; a livestock sale credit.
        run("INSERT INTO Usage VALUES (7, #03/10/2024#, 'U', '', 1, 0, 10, 'E12', 'S1', 'M1', '')");
        run("INSERT INTO Usage VALUES (8, #03/20/2024#, 'U', '', 1, 0, 15, 'E12', 'E13', 'M1', '')");
        // An April use is dated 20 April in the result, the last day of the period, while the
        // March uses are dated at their month's end.
        run("INSERT INTO Usage VALUES (7, #04/05/2024#, 'U', '', 1, 0, 4, 'E12', 'S1', 'M1', '')");
        // The 123 reappears as the line's number and in its text. The 60 is credited to R1 and
        // taken from S1.
        run("INSERT INTO Usage VALUES (0, #04/07/2024#, 'P', 'S', -1, 123, 60, 'R1', 'S1', '', '')");
        // A gain of 12 with a quantity of -2 is reported as a stock take loss of -12.
        run("INSERT INTO StockTake VALUES (#03/31/2024#, 'ZF', 12, -2, 0, False, 'S1', '', 'M1')");
        run("INSERT INTO StockTake VALUES (#03/31/2024#, 'ZF', 0, 0, 25, True, '', 'S1', 'M1')");
        run("INSERT INTO StockTake VALUES (#03/31/2024#, 'ZF', 0, 0, 99, False, '', 'S1', 'M1')");   // not year end
        // Gives group 3 a half share of cost centre 1, which turns the 200 of M1 into 100 in the
        // group test.
        run("INSERT INTO CostCentreGroupContents VALUES (3, 1, 0.5)");
    }
    // Runs the query from 1 March to 20 April 2024 with optional cost centre, nominal and
    // transaction filters, and returns one string per row.
    QStringList lines(const QString& cc = {}, const QString& nom = {}, const QString& tran = {})
    {
        jet::RecordsetPtr rs = open(reports().PLReportQuery(vb::DateSerial(2024, 3, 1), vb::DateSerial(2024, 4, 20),
                                                            cc, nom, tran));
        QStringList out = budgettest::budgetRows(*rs, {"InvID", "InvDate", "NABusName", "InvType", "InvNom", "InvNet",
                                                       "ToBUValue", "Type"});
        // Sorting makes the comparison independent of the query's row order. Rows without a number
        // begin with the bar and so come after the numbered ones.
        out.sort();
        return out;
    }
};

TEST_F(clsBudgetReportsPLDetail, EveryKindOfLineOnItsNominals)
{
    // The March uses on E12 are added together, 10 + 15 = 25, while their credits stay apart on S1
    // and E13. The invoice on E99 and the revaluation of 99 not marked as year end are absent.
    EXPECT_EQ(lines(), (QStringList{
                           "123|07/04/24|Profit on Sale Credit #123|SP|R1|60.00|60.00|U",
                           "123|07/04/24|Profit on Sale Credit #123|SP|S1|-60.00|-60.00|U",
                           "1|10/04/24|Feed Supplies Ltd|P|E12|200.00|200.00|I",
                           "2|11/04/24|Hill Farm|S|R1|500.00|500.00|I",
                           "3|12/04/24||F|S1|-30.00|-30.00|I",
                           "4|12/04/24||T|E13|30.00|30.00|I",
                           "|20/04/24|Usage for Month|U|E12|4.00|4.00|U",
                           "|20/04/24|Usage for Month|U|S1|-4.00|-4.00|U",
                           "|31/03/24|Deadstock Revaluation|SR|W1|25.00|25.00|S",
                           "|31/03/24|Stock Take Loss|ST|S1|-12.00|-12.00|S",
                           "|31/03/24|Usage for Month|U|E12|25.00|25.00|U",
                           "|31/03/24|Usage for Month|U|E13|-15.00|-15.00|U",
                           "|31/03/24|Usage for Month|U|S1|-10.00|-10.00|U",
                       }));
    // Purchases only: the sale and transfer lines go, the others stay.
    const QStringList purchases = lines({}, {}, QStringLiteral("A"));
    // Of the 13 lines, the sale and both sides of the transfer drop out, which leaves 10.
    EXPECT_EQ(purchases.size(), 10);
    EXPECT_FALSE(purchases.join('\n').contains(QStringLiteral("Hill Farm")));
    // One nominal: W1 holds only the revaluation.
    EXPECT_EQ(lines({}, QStringLiteral("W1")), QStringList{"|31/03/24|Deadstock Revaluation|SR|W1|25.00|25.00|S"});
}

// A cost centre is chosen by its own code, and a group by "G" and its number. A group weights each
// line by its share.
TEST_F(clsBudgetReportsPLDetail, CostCentresAndGroups)
{
    EXPECT_EQ(lines(QStringLiteral("M2")), QStringList{"2|11/04/24|Hill Farm|S|R1|500.00|500.00|I"});
    jet::RecordsetPtr rs = open(reports().PLReportQuery(vb::DateSerial(2024, 3, 1), vb::DateSerial(2024, 4, 20),
                                                        QStringLiteral("G3")));
    // A group query returns one field more than the plain query, which has 17; GCCAsig carries the
    // share as text.
    EXPECT_EQ(rs->Fields().Count(), 18);
    QStringList rows = budgettest::budgetRows(*rs, {"InvNom", "InvNet", "GCCAsig", "ToBUValue"});
    rows.sort();
    // InvNet keeps the full amount and ToBUValue holds the share, so the loss of -12 becomes -6.
    // The usage credits are included although their own cost centre field is blank.
    EXPECT_EQ(rows, (QStringList{"E12|200.00|50%|100.00", "E12|25.00|50%|12.50", "E12|4.00|50%|2.00",
                                 "E13|-15.00|50%|-7.50", "S1|-10.00|50%|-5.00", "S1|-12.00|50%|-6.00",
                                 "S1|-4.00|50%|-2.00", "W1|25.00|50%|12.50"}));
    EXPECT_EQ(open(reports().PLReportQuery(vb::DateSerial(2024, 3, 1), vb::DateSerial(2024, 4, 20)))->Fields().Count(), 17);
    // A cost centre text is a value only.
    EXPECT_TRUE(lines(QStringLiteral("M1' OR 'a'='a")).isEmpty());
}

} // namespace clsBudgetReports_PLReportQuery_tests
