// The capital flow report over the rows the accounts form loads: assets,
// stocks and liabilities with their opening, movements and closing values.
#include "libs/accounts/nominal/tests/NominalDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsReports_CapitalFlow_tests {

class CapitalFlow : public nominaltest::NominalDataSet {
protected:
    void SetUp() override
    {
        NominalDataSet::SetUp();
        reports.m_rsRptData = adoOpen(QStringLiteral("SELECT * FROM Customers"));   // the form's rows exist
        grid().Move(0, 0, 12000, 6000);   // the account column takes the width left over
    }

    // The form's rows: seq, number, type, code, account, five amounts with type and rate.
    void load(bool compact, const QStringList& rows)
    {
        grid().Cols(12);
        grid().Rows(compact ? 1 : 2);
        grid().FixedRows(compact ? 1 : 2);
        for (const QString& r : rows) grid().AddItem(r);
    }
};

const QStringList kCapitalFlowRows = {
    "A\t1\tA\tA1\tA1 - Tractor\t1000\t200\t0\t100\tR\t20\t1100",
    "A\t2\tA\tA2\tA2 - Trailer\t500\t0\t0\t50\tS\t10\t450",
    "B\t1\tS\tS1\tS1 - Feed\t300\t0\t0\t0\t\t\t250",
    "C\t1\tL\tL1\tL1 - Loan\t0\t0\t0\t0\t\t\t0",
};

TEST_F(CapitalFlow, SubtotalAndSpacerBehindEachNominalType)
{
    load(false, kCapitalFlowRows);
    reports.FormatCapitalFlowReport(false);
    const QStringList expected = {
        "0:Nominal|Opening|Additions|Disposals|Depreciation|Depreciation|Depreciation|Closing",
        "0:|£|£|£|£|Type|Rate|£",
        "0:A1 - Tractor|1000|200|0|100|R|20|1100",
        "0:A2 - Trailer|500|0|0|50|S|10|450",
        "0:|1,500.00|200.00|0.00|150.00|||1,550.00",
        "0:|||||||",
        "0:S1 - Feed|300|0|0|0|||250",
        "0:|300.00|0.00|0.00|0.00|||250.00",
        "0:|||||||",
        "0:L1 - Loan|0|0|0|0|||0",
        "0:|0.00|0.00|0.00|0.00|||0.00",
    };
    EXPECT_EQ(ledgertest::gridLines(grid()).join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_GT(grid().ColWidth(4), 0);
    EXPECT_EQ(grid().cellFormat(4, 5).underline, 1);
}

TEST_F(CapitalFlow, HidingZerosRemovesZeroAccountsAndSubtotals)
{
    const struct {
        QStringList rows;
        QStringList expected;
    } cases[] = {
        {kCapitalFlowRows,
         {"0:A1 - Tractor|1000|200|0|100|R|20|1100", "0:A2 - Trailer|500|0|0|50|S|10|450",
          "0:|1,500.00|200.00|0.00|150.00|||1,550.00", "0:|||||||", "0:S1 - Feed|300|0|0|0|||250",
          "0:|300.00|0.00|0.00|0.00|||250.00", "0:|||||||"}},
        // The first type all zero: its lines and subtotal go, and the spacer then at the top.
        {{"C\t1\tL\tL1\tL1 - Loan\t0\t0\t0\t0\t\t\t0", "B\t1\tS\tS1\tS1 - Feed\t300\t0\t0\t0\t\t\t250"},
         {"0:S1 - Feed|300|0|0|0|||250", "0:|300.00|0.00|0.00|0.00|||250.00"}},
        // Every account zero: one line remains with the message.
        {{"C\t1\tL\tL1\tL1 - Loan\t0\t0\t0\t0\t\t\t0"},
         {"0:No Non-Zero Data to Display|No Non-Zero Data to Display|No Non-Zero Data to Display|No Non-Zero Data "
          "to Display|No Non-Zero Data to Display|No Non-Zero Data to Display|No Non-Zero Data to Display|No "
          "Non-Zero Data to Display"}},
    };
    form.chkHideZeros->Value(1);
    for (const auto& c : cases) {
        load(false, c.rows);
        reports.FormatCapitalFlowReport(false);
        EXPECT_EQ(ledgertest::gridLines(grid(), 2).join('\n').toStdString(), c.expected.join('\n').toStdString());
    }
}

TEST_F(CapitalFlow, CompactFormShowsTheAccountAndItsClosingValue)
{
    load(true, kCapitalFlowRows.mid(2, 1));
    reports.FormatCapitalFlowReport(true);
    EXPECT_EQ(ledgertest::gridLines(grid()), QStringList({"0:Nominal|£", "0:S1 - Feed|250", "0:|250.00"}));
    EXPECT_EQ(grid().ColWidth(4), 3000);
}

TEST_F(CapitalFlow, AnAmountThatIsNoNumberIsATypeMismatch)
{
    load(false, {"A\t1\tA\tA1\tA1 - Tractor\t\t200\t0\t100\tR\t20\t1100"});
    try {
        reports.FormatCapitalFlowReport(false);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 13);
    }
}

} // namespace clsReports_CapitalFlow_tests
