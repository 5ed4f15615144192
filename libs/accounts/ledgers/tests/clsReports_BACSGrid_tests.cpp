// A batch of bank payments checked in the grid before it is committed.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include <gtest/gtest.h>

namespace clsReports_BACSGrid_tests {

// Runs FormatBACSGrid on hand-filled grids and checks the totals, the bank details and whether the
// Commit button is enabled. SetUp ties the report object to a test form and gives it a recordset
// with records, while addLine supplies the rows that are totalled. The tests then read the result
// back from the grid through lines() or directly by cell. Rows of one payment, and payments of one
// batch, are added next to each other, and the totals are expected on the last row of each run.
class clsReports_BACSGrid : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        LedgerDataSet::SetUp();
        reports.frmWorking = &form;
        reports.m_flexReport = form.flexReport;
        form.flexReport->Width(20000);
        form.flexReport->Height(4000);
        run("UPDATE Customers SET NASortCode = '12-34-56', NAAccNo = '111', NAAccName = 'Hill', NAAutoRef = 'HILL' "
            "WHERE NAID = 1");
        run("UPDATE Customers SET NASortCode = '65-43-21', NAAccNo = '222' WHERE NAID = 2");
        // This supplier gets no sort code or account number, for the case where bank details are
        // missing.
        customer(3, "No Bank Ltd");
        // Any recordset with records: the lines themselves are in the grid.
        line(1, 1, "04/01/2024", "I1", "P", 1, 0);
        payment(1, 1, "04/10/2024", 1);
        reports.m_rsRptData = reports.GetPayments();
        form.flexReport->Rows(1);
        form.flexReport->Cols(35);
    }

    // One payment line: batch key, supplier, amount, side.
    void addLine(const char* batch, int naid, const char* amount, const char* side = "P", const char* name = "Name")
    {
        // All 35 columns are sent, most of them empty, because AddItem splits the text at tabs and
        // the position alone decides the column.
        QStringList cells(35);
        cells[3] = QString::number(naid);
        cells[5] = QString::fromLatin1(name);
        cells[10] = QString::fromLatin1(batch);
        cells[15] = QString::fromLatin1(amount);
        cells[17] = QString::fromLatin1(side);
        form.flexReport->AddItem(cells.join('\t'));
        form.flexReport->FixedRows(1);
    }
    // "name|amount|payment total|batch total" per row.
    QStringList lines()
    {
        QStringList out;
        const forms::FlexGrid& g = *form.flexReport;
        for (long r = 1; r < g.Rows(); ++r)
            out << QStringList{g.TextMatrix(r, 5), g.TextMatrix(r, 15), g.TextMatrix(r, 18), g.TextMatrix(r, 20)}.join('|');
        return out;
    }
    ledgertest::frmWorking form;
};

TEST_F(clsReports_BACSGrid, TotalsPerPaymentAndBatch)
{
    addLine("A1", 1, "10.00", "P", "Hill Farm");
    addLine("A1", 1, "5.00", "P", "Hill Farm");
    addLine("A1", 2, "7.00", "P", "Feed");
    addLine("A2", 1, "3.00", "P", "Hill Farm");
    addLine("A2", 2, "4.00", "S", "Feed");   // money in, in a payment batch: counted negated
    // Switched off beforehand, so the check further down shows that formatting did not switch it
    // on for this data.
    form.cmdCommit->Enabled(false);
    auto map = reports.FormatBACSGrid();
    EXPECT_EQ(map->Count(), 35);
    // Batch A1 has 10 + 5 = 15 for the first supplier and 7 for the second, so 22. Batch A2 has 3
    // - 4 = -1, and the last row holds 22 - 1 = 21. The name is blanked on the second row of the
    // same payment.
    EXPECT_EQ(lines(), (QStringList{"Hill Farm|10.00||", "|5.00|15.00|", "Feed|7.00|7.00|22.00", "Hill Farm|3.00|3.00|",
                                    "Feed|-4.00|-4.00|-1.00", "|||21.00"}));
    const forms::FlexGrid& g = *form.flexReport;
    // The text is the account name "Hill", not the business name "Hill Farm". Row 4 starts a new
    // payment in batch A2, so the details appear there again.
    EXPECT_EQ(g.TextMatrix(1, 28), QStringLiteral("Hill"));   // bank details on a payment's first row
    EXPECT_EQ(g.TextMatrix(2, 28), QString());
    EXPECT_EQ(g.TextMatrix(4, 31), QStringLiteral("12-34-56"));
    EXPECT_EQ(g.TextMatrix(0, 15), QString::fromUtf8("Amount £"));
    // Colour values hold red in the lowest byte: 255 is red and 16711680 is blue, used here for
    // the positive grand total.
    EXPECT_EQ(g.cellFormat(5, 18).foreColor, 255);   // negative payment and batch totals
    EXPECT_EQ(g.cellFormat(5, 20).foreColor, 255);
    EXPECT_EQ(g.cellFormat(6, 20).foreColor, 16711680);
    EXPECT_FALSE(form.cmdCommit->Enabled());
    EXPECT_GT(g.ColWidth(5), 2290);   // the supplier column takes the rest
}

TEST_F(clsReports_BACSGrid, CommitOnlyWhenEverythingIsRight)
{
    struct Case {
        const char* what;
        int naid;
        const char* amount;
        const char* rpt;
        const char* side;
        bool commit;
        bool redName;
    } cases[] = {
        {"one good line", 1, "10.00", "", "P", true, false},
        {"supplier without bank details", 3, "10.00", "", "P", false, true},
        {"supplier not on file", 99, "10.00", "", "P", false, true},
        {"supplier number that is no number", 0, "10.00", "", "P", false, true},
        {"grand total of nothing", 1, "0.00", "", "P", false, false},
        {"direct debit collected", 1, "10.00", "DD", "S", true, false},
        {"direct debit paid out", 1, "10.00", "DD", "P", false, false},
    };
    // The button is not reset between cases, so the method has to switch it both ways: the direct
    // debit collected must enable it after four cases that left it off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.flexReport->Rows(1);
        // A naid of 0 marks the case whose supplier cell holds text; addLine takes an int and
        // cannot write it.
        if (c.naid == 0) {
            QStringList cells(35);
            cells[3] = QStringLiteral("1 OR 1=1");
            cells[10] = QStringLiteral("A1");
            cells[15] = QString::fromLatin1(c.amount);
            cells[17] = QString::fromLatin1(c.side);
            form.flexReport->AddItem(cells.join('\t'));
            form.flexReport->FixedRows(1);
        } else {
            addLine("A1", c.naid, c.amount, c.side);
        }
        // Set before formatting because it changes the verdict: with "DD" a line on side S can be
        // committed and one on side P cannot, while without it a P line can.
        reports.m_strRpt = QString::fromLatin1(c.rpt);
        reports.FormatBACSGrid();
        EXPECT_EQ(form.cmdCommit->Enabled(), c.commit);
        EXPECT_EQ(form.flexReport->cellFormat(1, 5).foreColor == 255, c.redName);
        // Heading, payment line and grand total; the total row is there even when the amount is
        // zero.
        EXPECT_EQ(form.flexReport->Rows(), 3);
    }
}

TEST_F(clsReports_BACSGrid, NothingToPay)
{
    reports.m_rsRptData = reports.GetPayments(QStringLiteral("none"));
    // Enabled first, so the check below proves that the method itself disables it.
    form.cmdCommit->Enabled(true);
    reports.FormatBACSGrid();
    EXPECT_EQ(form.flexReport->TextMatrix(1, 5), QStringLiteral("No Records Found..."));
    EXPECT_FALSE(form.cmdCommit->Enabled());
    EXPECT_EQ(form.flexReport->TextMatrix(0, 5), QStringLiteral("Supplier"));

    // Records, but no line in the grid.
    reports.m_rsRptData = reports.GetPayments();
    form.flexReport->Rows(1);
    form.cmdCommit->Enabled(true);
    reports.FormatBACSGrid();
    // With records but no payment rows, only the heading remains: neither a message nor a grand
    // total is added.
    EXPECT_EQ(form.flexReport->Rows(), 1);
    EXPECT_FALSE(form.cmdCommit->Enabled());
}

} // namespace clsReports_BACSGrid_tests
