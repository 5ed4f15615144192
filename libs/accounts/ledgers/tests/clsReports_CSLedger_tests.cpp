// The ledger of one customer or supplier, and its totals line taken off and
// put back.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include <gtest/gtest.h>

namespace clsReports_CSLedger_tests {

// Checks the ledger grid of one customer or supplier from stored lines to formatted rows. A test
// writes invoice lines and payments, show() loads them through GetCSLedgerRecords into the grid,
// and FormatCSLedgerGrid then adds the balances and totals that lines() reads back. Loading must
// come before formatting, and again after a change of period, since the grid holds a copy of the
// records. A second, smaller fixture checks the customers report layout on a bare grid.
class clsReports_CSLedger : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        LedgerDataSet::SetUp();
        reports.frmWorking = &form;
        reports.m_flexReport = form.flexReport;
        // The oldest date here is 31 March 2022; the sale of 1 January 2022 in the first test
        // falls before it and must not be listed.
        pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31), QStringLiteral("31/03/2022"));
        g->g_dtmThisYE = vb::DateSerial(2024, 3, 31);
        // The period filter is off unless a test turns it on.
        form.chkUseDate->Value(0);
    }

    // Loads the ledger as the calling form shows it: record column n in grid column n.
    void show(std::int32_t naid)
    {
        reports.m_rsRptData = reports.GetCSLedgerRecords(naid);
        forms::FlexGrid& grid = *form.flexReport;
        grid.Rows(1);
        grid.Cols(18);
        jet::ado::Recordset& rs = *reports.m_rsRptData;
        // Without records the grid keeps just its heading row, and FormatCSLedgerGrid has to deal
        // with that.
        if (rs.RecordCount() == 0) return;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (int f = 0; f < 18; ++f) cells << vb::NzStr(rs.Fields(f).Value());
            grid.AddItem(cells.join('\t'));
        }
        grid.FixedRows(1);
    }
    // "date|transaction|reference|net|debit|credit|balance" per row.
    QStringList lines()
    {
        QStringList out;
        const forms::FlexGrid& g = *form.flexReport;
        for (long r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (long c : {3, 5, 6, 7, 10, 12, 13}) cells << g.TextMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    ledgertest::frmWorking form;
};

TEST_F(clsReports_CSLedger, CustomerLedgerWithRunningBalance)
{
    line(1, 1, "04/10/2023", "S1", "S", 100, 20);
    line(2, 1, "04/10/2023", "S1", "S", 50, 10);   // one invoice of two lines
    line(3, 1, "04/10/2023", "C1", "S", -30, -6);
    line(4, 1, "05/01/2023", "S2", "S", 10, 0);
    line(5, 1, "01/01/2022", "OLD", "S", 10, 0);   // before the earliest year held
    payment(1, 1, "04/20/2023", 100, "B1", 0, 0, "R1");
    // Paid against the other line of invoice S1, but with the same date and reference as the first
    // payment, so the two show as one receipt of 150.00.
    payment(2, 2, "04/20/2023", 50, "B1", 0, 0, "R1");
    reports.m_strRpt = QStringLiteral("CL");
    show(1);
    reports.FormatCSLedgerGrid(vb::Currency::FromDouble(100), -1);
    // Opening 100 with -1 gives -100.00. The credit takes 36 and the sale adds 120 + 60 = 180,
    // giving 44.00; the receipt of 150 gives -106.00 and the last sale -96.00. Within one day the
    // date stands on the first row and the balance on the last.
    EXPECT_EQ(lines(), (QStringList{"|||||Balance B/F|-100.00", "10/04/23|Sale Credit|C1|30.00||36.00|",
                                    "|Sale|S1|150.00|180.00||44.00", "20/04/23|Receipt|R1|150.00||150.00|-106.00",
                                    "01/05/23|Sale|S2|10.00|10.00||-96.00", "||||190.00|186.00|-96.00"}))
        << lines().join('\n').toStdString();
    const forms::FlexGrid& g = *form.flexReport;
    EXPECT_EQ(g.TextMatrix(1, 12), QStringLiteral("Balance B/F"));
    EXPECT_EQ(form.fraSelect1->Caption(), QStringLiteral("Customer Ledger"));
    EXPECT_EQ(g.cellFormat(g.Rows() - 1, 10).foreColor, 16711680);
    EXPECT_TRUE(g.Enabled());

    // Formatting the same grid again makes the inserted lines afresh.
    const QStringList once = lines();
    // A second run must replace the brought forward and totals lines, not add another set.
    reports.FormatCSLedgerGrid(vb::Currency::FromDouble(100), -1);
    EXPECT_EQ(lines(), once);

    // The totals line off and back on.
    reports.RemoveTotals();
    EXPECT_EQ(lines().size(), once.size() - 1);
    form.flexReport->Row(2);
    reports.AddTotals();
    // AddTotals does not look for an existing totals line, so two calls add two: 5 lines become 7,
    // and one RemoveTotals brings back the original 6. The selected row must survive this.
    reports.AddTotals();
    EXPECT_EQ(lines().size(), once.size() + 1);
    EXPECT_EQ(form.flexReport->Row(), 2);
    reports.RemoveTotals();
    EXPECT_EQ(lines(), once);
}

TEST_F(clsReports_CSLedger, PeriodEndingOnThisYearEndCarriesForward)
{
    line(1, 2, "03/01/2024", "P1", "P", 100, 0);
    line(2, 2, "04/05/2024", "P2", "P", 40, 0);
    form.chkUseDate->Value(1);
    form.dtpSelDFrom->Value(vb::Variant(vb::DateSerial(2023, 4, 1)));
    form.dtpSelDTo->Value(vb::Variant(vb::DateSerial(2024, 3, 31)));
    show(2);
    reports.FormatCSLedgerGrid(vb::Currency(), 1);
    // The end date equals g_dtmThisYE, so the purchase of 5 April is still listed, after a carried
    // forward line of 100.00. It raises the balance to 140.00.
    EXPECT_EQ(lines(), (QStringList{"|||||Balance B/F|0.00", "01/03/24|Purchase|P1|100.00|100.00||100.00", "|||||Balance C/F|100.00",
                                    "05/04/24|Purchase|P2|40.00|40.00||140.00", "||||140.00|0.00|140.00"}))
        << lines().join('\n').toStdString();
    EXPECT_EQ(form.flexReport->TextMatrix(3, 12), QStringLiteral("Balance C/F"));
    EXPECT_EQ(form.fraSelect1->Caption(), QStringLiteral("Supplier Ledger"));

    // Any other end date lists nothing after it.
    form.dtpSelDTo->Value(vb::Variant(vb::DateSerial(2024, 3, 30)));
    show(2);
    reports.FormatCSLedgerGrid(vb::Currency(), 1);
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(clsReports_CSLedger, NothingToShow)
{
    show(1);
    // A known caption, to show that the empty case returns without writing a ledger title.
    form.fraSelect1->Caption(QStringLiteral("Unchanged"));
    reports.FormatCSLedgerGrid(vb::Currency(), -1);
    EXPECT_EQ(form.flexReport->TextMatrix(1, 2), QStringLiteral("No Records Found..."));
    EXPECT_FALSE(form.flexReport->Enabled());
    EXPECT_EQ(form.fraSelect1->Caption(), QStringLiteral("Unchanged"));
    reports.AddTotals();   // no ledger filled yet: nothing added
    EXPECT_EQ(form.flexReport->Rows(), 2);
}

// Needs no form, since FormatCustomersReport is given a grid alone.
class clsReports_GridTotals : public ledgertest::LedgerDataSet {};

TEST_F(clsReports_GridTotals, CustomersReportLayout)
{
    forms::FlexGrid grid;
    grid.Width(9000);
    grid.Height(3000);
    grid.Cols(9);
    grid.Rows(3);
    // The report object keeps the address of a local grid, so it may be used only inside this test
    // body.
    reports.m_flexReport = &grid;
    reports.FormatCustomersReport();
    EXPECT_EQ(grid.Cols(), 6);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Business Name"));
    EXPECT_EQ(grid.TextMatrix(0, 5), QStringLiteral("Postcode"));
    const long widths[] = {1200, 1200, 1200, 1200, 1000};
    for (long c = 1; c <= 5; ++c) EXPECT_EQ(grid.ColWidth(c), widths[c - 1]);
    // The first column takes what is left: the others add up to 4 x 1200 + 1000 = 5800, which
    // leaves 3110.
    EXPECT_EQ(grid.ColWidth(0), 9000 - 15 - 5800 - 75);   // less the border allowance
    EXPECT_EQ(grid.Row(), 1);
    // The dictionary maps a field name to its grid column, here the last of the six.
    EXPECT_EQ(vb::CLng(reports.m_dicDef->Item(QStringLiteral("NAPostcode"))), 5);
}

} // namespace clsReports_CSLedger_tests
