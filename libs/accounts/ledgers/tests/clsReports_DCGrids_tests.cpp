// The debtors and creditors grids (detailed, aged and summary) laid out for
// the report form from the ordered invoice summary.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsReports_DCGrids_tests {

// The tests put invoices in the data set, take the debts at a date, hand that recordset to
// reports.m_rsRptData, call a Format method and read the result back from form.flexReport. RowData
// tells the kinds of grid line apart: 0 is an invoice or customer line, 1 a section or side total,
// 2 a customer total, 4 a blank line, 5 a customer heading and 6 a section heading.
class clsReports_DCGrids : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        LedgerDataSet::SetUp();
        // The form belongs to the fixture, and m_flexReport is that form's own grid, so what
        // reports writes is what the tests read through form.flexReport.
        reports.frmWorking = &form;
        reports.m_flexReport = form.flexReport;
    }

    // Loads the summary rows into the grid as the report form does: one line
    // per row in the summary's column order, then BACSInd and HeaderInd.
    void loadGrid(jet::ado::Recordset& rs)
    {
        forms::FlexGrid& grid = *form.flexReport;
        // Cutting the grid back to its heading row drops the lines of an earlier load.
        grid.Rows(1);
        // The two indicator columns take 40 and 41, which leaves 0 to 39 for the summary's fields.
        // The count has to agree with the 42 columns in the map that FormatDCGrid returns for the
        // detailed list.
        grid.Cols(42);
        // With no records the grid keeps its heading row alone, and neither the cursor nor
        // FixedRows is touched.
        if (rs.RecordCount() == 0) return;
        rs.MoveFirst();
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            // Each field adds exactly one cell, even when it is null, because a skipped cell would
            // shift the later columns away from their positions in the map.
            for (long f = 0; f < rs.Fields().Count(); ++f) cells << vb::NzStr(rs.Fields(int(f)).Value());
            cells << QString() << QString();
            grid.AddItem(cells.join('\t'));
        }
        grid.FixedRows(1);
        // The caller gives this same recordset to reports, so the cursor goes back from the end to
        // the first row.
        rs.MoveFirst();
    }

    // A customer line of the aged grid: name and the six counts.
    QString agedCounts(const QString& name)
    {
        const forms::FlexGrid& grid = *form.flexReport;
        // The aged grid has two heading rows, so customers start at row 2. The RowData test passes
        // over section headings and totals. The first match wins, so a customer listed under both
        // debtors and creditors would give only the counts of the upper section.
        for (long r = 2; r < grid.Rows(); ++r)
            if (grid.RowData(r) == 0 && grid.TextMatrix(r, 1) == name) {
                QStringList counts;
                // Counts stand in columns 3, 6, 9, 12, 15 and 18, each followed by its amount in
                // the next column; 18 and 19 are the total pair.
                for (long c = 3; c <= 18; c += 3) counts << grid.TextMatrix(r, c);
                return counts.join(' ');
            }
        // A word that no list of counts can equal makes a customer absent from the grid show up
        // plainly in the failed comparison.
        return QStringLiteral("missing");
    }

    ledgertest::frmWorking form;
};

// Puts one invoice on each side of every band boundary. A debt exactly so many months old stays in
// the younger band: at 15 June 2024 an invoice due on 15 March is three months old and counts
// under "> 1", while one due on 14 March counts under "> 3".
TEST_F(clsReports_DCGrids, AgedBandsCountFromTheDueDate)
{
    struct Case {
        const char* name;
        const char* usDue;
        const char* counts;   // > 12, > 6, > 3, > 1, <= 1, total
    } cases[] = {
        {"C15May24", "05/15/2024", "0 0 0 0 1 1"}, {"C14May24", "05/14/2024", "0 0 0 1 0 1"},
        {"C15Mar24", "03/15/2024", "0 0 0 1 0 1"}, {"C14Mar24", "03/14/2024", "0 0 1 0 0 1"},
        {"C15Dec23", "12/15/2023", "0 0 1 0 0 1"}, {"C14Dec23", "12/14/2023", "0 1 0 0 0 1"},
        {"C15Jun23", "06/15/2023", "0 1 0 0 0 1"}, {"C14Jun23", "06/14/2023", "1 0 0 0 0 1"},
        {"CFuture", "09/01/2024", "0 0 0 0 1 1"},
    };
    int id = 1;
    for (const Case& c : cases) {
        customer(100 + id, c.name);
        // The invoice date is the same for all and more than a year old, so ageing by it would put
        // every customer in the "> 12" band. Only the due date can give the expected spread.
        line(id, 100 + id, "01/01/2023", "I", "S", 10, 0, 0, "N", c.usDue);
        ++id;
    }
    // No due date recorded: aged by the invoice date.
    customer(200, "CNoDue");
    // A due date of 1 January 1961 stands for none. The invoice date, 10 January 2024, is then
    // used: it lies between three and six months before 15 June, hence the third band.
    line(50, 200, "01/10/2024", "I", "S", 10, 0, 0, "N", "01/01/1961");
    // debtsAt takes its date as day/month/year text, whereas the dates given to line and payment
    // are month first.
    reports.m_rsRptData = debtsAt(QStringLiteral("15/06/2024"));
    auto map = reports.FormatDCAgingGrid(vb::DateSerial(2024, 6, 15));
    // The returned map is the very object held in m_dicDef, not a copy, so a change made through
    // one shows in the other.
    EXPECT_EQ(map.get(), reports.m_dicDef.get());
    EXPECT_EQ(map->Count(), 21);
    for (const Case& c : cases) EXPECT_EQ(agedCounts(QLatin1String(c.name)), QLatin1String(c.counts)) << c.name;
    EXPECT_EQ(agedCounts(QStringLiteral("CNoDue")), QStringLiteral("0 0 1 0 0 1"));

    const QStringList lines = ledgertest::gridLines(*form.flexReport, 2);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("6:Debtors|")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("1:Total Debtors|")));
    // Nine cases and CNoDue at 10.00 each make 100.00 in the amount column of the total pair.
    EXPECT_EQ(form.flexReport->TextMatrix(form.flexReport->Rows() - 1, 19), QStringLiteral("100.00"));

    // A month end: the boundary is the last day of the shorter month.
    run("DELETE FROM Invoice");
    // Customers 101 and 102 are used again, so their names no longer describe the due dates. One
    // month before 31 March 2024 is 29 February: a debt due that day is still in the youngest
    // band, and one due on the 28th has passed into "> 1".
    line(1, 101, "01/01/2024", "I", "S", 10, 0, 0, "N", "02/29/2024");
    line(2, 102, "01/01/2024", "I", "S", 10, 0, 0, "N", "02/28/2024");
    reports.m_rsRptData = debtsAt(QStringLiteral("31/03/2024"));
    reports.FormatDCAgingGrid(vb::DateSerial(2024, 3, 31));
    EXPECT_EQ(agedCounts(QStringLiteral("C15May24")), QStringLiteral("0 0 0 0 1 1"));
    EXPECT_EQ(agedCounts(QStringLiteral("C14May24")), QStringLiteral("0 0 0 1 0 1"));
}

TEST_F(clsReports_DCGrids, AgedGridOfNothingKeepsItsPlaceholder)
{
    reports.m_rsRptData = debtsAt(QStringLiteral("15/06/2024"));
    reports.FormatDCAgingGrid(vb::DateSerial(2024, 6, 15));
    const forms::FlexGrid& grid = *form.flexReport;
    // Two heading rows and one line below them remain although no customer is listed.
    EXPECT_EQ(grid.Rows(), 3);
    // These are the amount columns of the five bands; the total amount in column 19 has a width of
    // its own.
    for (long c : {4, 7, 10, 13, 16}) EXPECT_EQ(grid.ColWidth(c), 550);
    EXPECT_EQ(grid.ColWidth(19), 1200);
    EXPECT_EQ(grid.TextMatrix(0, 4), QStringLiteral("> 12 months"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QString::fromUtf8("£ Due"));
}

// Checks that invoices are added up per customer within a section, and that one customer can
// appear in several sections. Hill Farm is a debtor for 10 + 20 + 30 = 60.00 and a creditor for
// 7.00, and the two are not set off against each other.
TEST_F(clsReports_DCGrids, SummaryGridOneLinePerCustomerAndSide)
{
    customer(3, "Abbey Farm");
    line(1, 1, "03/01/2024", "A1", "S", 10, 0);
    line(2, 1, "03/02/2024", "A2", "S", 20, 0);
    line(3, 1, "03/03/2024", "A3", "S", 30, 0);
    line(4, 3, "03/04/2024", "B1", "S", 5, 0);
    line(5, 1, "03/05/2024", "P1", "P", 7, 0);     // the same customer as a supplier
    // Dated after 31 March but part paid before it, so the section for pre-paid sales shows the
    // 15.00 received and not the 40.00 invoiced. It stays out of Total Debtors.
    line(6, 3, "04/05/2024", "PRE", "S", 40, 0);   // pre-paid
    payment(1, 6, "03/20/2024", 15);
    reports.m_rsRptData = debtsAt(QStringLiteral("31/03/2024"));
    // The blanks around the symbol must not reach the heading, which is expected to read "Due £".
    g->g_strCurSymbol = QStringLiteral("  £ ");
    reports.FormatDCSummaryGrid();
    EXPECT_EQ(ledgertest::gridLines(*form.flexReport),
              (QStringList{QString::fromUtf8("0:Business Name|No Inv.|Due £"),
                           "6:Creditors|Creditors|Creditors", "0:Hill Farm|1|7.00",
                           "1:Total Creditors|Total Creditors|7.00", "6:Debtors|Debtors|Debtors",
                           "0:Abbey Farm|1|5.00", "0:Hill Farm|3|60.00", "1:Total Debtors|Total Debtors|65.00",
                           "6:Pre-Paid Sales|Pre-Paid Sales|Pre-Paid Sales", "0:Abbey Farm|1|15.00",
                           "1:Total Pre-Paid Sales|Total Pre-Paid Sales|15.00"}));
    EXPECT_EQ(form.flexReport->CellForeColor(), 16711680);
}

// Ledger sections come from the member ledger: a hand-made recordset of
// summary rows stands for it.
TEST_F(clsReports_DCGrids, SummaryGridSubtotalsLedgerGroups)
{
    // Only the fields set up here are available to FormatDCSummaryGrid, so a further field read by
    // that method has to be added to this recordset too.
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const char* f : {"RecType", "Final InvType", "NAID", "Customer", "NABusNameSort"})
        rs->Fields().Append(QString::fromLatin1(f), jet::ado::adVarWChar, 50);
    rs->Fields().Append(QStringLiteral("PrePaid"), jet::ado::adBoolean);
    rs->Fields().Append(QString::fromUtf8("Due£Sort"), jet::ado::adCurrency);
    // ADO lets fields be appended only while the recordset is closed, so Open comes after the last
    // Append.
    rs->Open();
    auto add = [&](const char* rec, const char* type, int naid, const char* name, bool pre, double due) {
        // Names and values are paired by position, so both lists must keep the same order.
        rs->AddNew(QStringList{"RecType", "Final InvType", "NAID", "Customer", "NABusNameSort", "PrePaid",
                               QString::fromUtf8("Due£Sort")},
                   vb::VariantArray{QString::fromLatin1(rec), QString::fromLatin1(type), QString::number(naid),
                                    QString::fromLatin1(name), QString::fromLatin1(name), pre, due});
        rs->Update();
    };
    // The rows are added already grouped by side, pre-paid state and record type, and the sections
    // come out in that same order. RecType "A" leads to a Standard section and "L" to a Ledger
    // one.
    add("A", "S", 1, "Hill", false, 10);
    add("L", "S", 2, "Member", false, 20);
    add("A", "P", 3, "Feed", true, 5);
    add("L", "P", 4, "Supplier", false, 8);
    reports.m_rsRptData = rs;
    reports.m_blnIncludeLedger = true;
    reports.FormatDCSummaryGrid();
    // With ledger rows included column 1 is given a width, and the name and amount are read from
    // columns 2 and 5.
    EXPECT_EQ(form.flexReport->ColWidth(1), 300);
    QStringList names;
    for (long r = 1; r < form.flexReport->Rows(); ++r)
        names << form.flexReport->TextMatrix(r, 2) + QLatin1Char('=') + form.flexReport->TextMatrix(r, 5);
    // Each side is totalled over its standard and ledger sections: 10 + 20 = 30.00 for debtors.
    // The pre-paid 5.00 has only its own total, so Total Creditors is 8.00 and not 13.00. A
    // section without rows, here Standard Creditors, gets no heading.
    EXPECT_EQ(names, (QStringList{"Standard Debtors=Standard Debtors", "Hill=10.00",
                                  "Total Standard Debtors=10.00", "Ledger Debtors=Ledger Debtors", "Member=20.00",
                                  "Total Ledger Debtors=20.00", "Total Debtors=30.00",
                                  "Pre-Paid Purchases=Pre-Paid Purchases", "Feed=5.00",
                                  "Total Pre-Paid Purchases=5.00", "Ledger Creditors=Ledger Creditors",
                                  "Supplier=8.00", "Total Ledger Creditors=8.00", "Total Creditors=8.00"}));
}

// Follows the detailed list from the loaded lines to the finished blocks: section heading,
// customer heading, invoices, then totals.
TEST_F(clsReports_DCGrids, DetailedListGroupsCustomersInBlocks)
{
    customer(3, "Abbey Farm");
    line(1, 1, "03/01/2024", "A1", "S", 100, 0, 0, "N", "04/01/2024");
    line(2, 1, "03/02/2024", "A2", "S", 50, 0, 0, "N", "04/02/2024");
    line(3, 3, "03/03/2024", "B1", "S", 20, 0, 0, "N", "01/01/1961");   // no due date
    line(4, 2, "03/04/2024", "P1", "P", 1234.5, 0, 0, "N", "04/04/2024");
    auto rs = debtsAt(QStringLiteral("31/03/2024"));
    reports.m_rsRptData = rs;
    reports.m_strRpt = QStringLiteral("DC");
    // The lines must be in the grid before FormatDCGrid is called, in the summary's column order.
    loadGrid(*rs);
    auto map = reports.FormatDCGrid(vb::DateSerial(2024, 3, 31));
    EXPECT_EQ(map->Count(), 42);
    EXPECT_EQ(vb::CLng(map->Item(QStringLiteral("HeaderInd"))), 41);
    const forms::FlexGrid& grid = *form.flexReport;
    QStringList lines;
    // Column 2 holds the invoice number, 24 the due date and 30 the amount due.
    for (long r = 1; r < grid.Rows(); ++r)
        lines << QStringLiteral("%1:%2|%3|%4")
                     .arg(grid.RowData(r))
                     .arg(grid.TextMatrix(r, 2), grid.TextMatrix(r, 24), grid.TextMatrix(r, 30));
    // A customer total appears only where there are several invoices, as for Hill Farm with
    // 150.00. Abbey Farm has one, so a blank line of kind 4 parts it from the next customer. Feed
    // Supplies is the last of its section and the section total follows directly. The 1961 due
    // date of invoice 3 is shown as an empty cell.
    EXPECT_EQ(lines, (QStringList{"6:Creditors|Creditors|Creditors", "5:Feed Supplies Ltd|Feed Supplies Ltd|Feed Supplies Ltd",
                                  "0:4|04/04/24|1,234.50", "1:Total Creditors:|Total Creditors:|1,234.50",
                                  "6:Debtors|Debtors|Debtors", "5:Abbey Farm|Abbey Farm|Abbey Farm", "0:3||20.00",
                                  "4:||", "5:Hill Farm|Hill Farm|Hill Farm", "0:1|01/04/24|100.00",
                                  "0:2|02/04/24|50.00", "2:Total for Hill Farm: |Total for Hill Farm: |150.00",
                                  "1:Total Debtors:|Total Debtors:|170.00"}));
    // Row 5 is the Debtors heading, and "H" in HeaderInd marks it as such.
    EXPECT_EQ(grid.TextMatrix(5, 41), QStringLiteral("H"));
    // The only invoice of a customer has its amount marked.
    EXPECT_EQ(grid.cellFormat(7, 30).foreColor, 16711680);
    // Row 10 is the first of Hill Farm's two invoices, where the customer total carries the sum;
    // row 7 above is Abbey Farm's single one.
    EXPECT_EQ(grid.cellFormat(10, 30).foreColor == 16711680, false);
    EXPECT_TRUE(grid.Redraw());
    EXPECT_TRUE(form.chkHideZeros->Enabled());
}

// chkUseDate chooses the aged grid with 21 columns; without it chkHideZeros chooses the summary
// grid with 7, and with both clear the detailed list with 42 is laid out. The map's count
// therefore tells which grid was built.
TEST_F(clsReports_DCGrids, DispatchPicksTheGridAndItsDate)
{
    customer(3, "Abbey Farm");
    line(1, 3, "01/01/2023", "OLD", "S", 10, 0, 0, "N", "01/15/2023");
    reports.m_dtmThisYE = vb::DateSerial(2024, 3, 31);
    reports.m_dtmLastYE = vb::DateSerial(2023, 3, 31);
    struct Case {
        const char* rpt;
        // The invoice was due on 15 January 2023. "DC" ages it at the date passed in, 1 February
        // 2023, giving the youngest band. "DCYE" uses m_dtmThisYE, which is over a year later, and
        // "DCYS" uses m_dtmLastYE, between one and three months later.
        const char* band;   // the counts of Abbey Farm
    } cases[] = {{"DC", "0 0 0 0 1 1"}, {"DCYE", "1 0 0 0 0 1"}, {"DCYS", "0 0 0 1 0 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpt);
        form.chkUseDate->Value(1);
        // Cleared on every pass, because the aged grid ticks and disables this box; otherwise the
        // check below would pass on a value left from the pass before.
        form.chkHideZeros->Value(0);
        reports.m_strRpt = QString::fromLatin1(c.rpt);
        reports.m_rsRptData = debtsAt(QStringLiteral("31/03/2024"));
        auto map = reports.FormatDCGrid(vb::DateSerial(2023, 2, 1));
        EXPECT_EQ(map->Count(), 21);
        EXPECT_EQ(agedCounts(QStringLiteral("Abbey Farm")), QLatin1String(c.band));
        EXPECT_EQ(form.chkHideZeros->Value(), 1);
        EXPECT_FALSE(form.chkHideZeros->Enabled());
    }
    // m_strRpt still holds "DCYS" from the last pass, so from here on the two boxes alone change
    // the choice.
    form.chkUseDate->Value(0);
    form.chkHideZeros->Value(1);
    reports.m_rsRptData = debtsAt(QStringLiteral("31/03/2024"));
    EXPECT_EQ(reports.FormatDCGrid(vb::Date())->Count(), 7);
    EXPECT_TRUE(form.chkHideZeros->Enabled());

    // Set-up only: the layout, drawing left off.
    form.chkHideZeros->Value(0);
    form.flexReport->Rows(1);
    EXPECT_EQ(reports.FormatDCGrid(vb::Date(), true)->Count(), 42);
    // The call brings the grid from one row to two, although no data was loaded.
    EXPECT_EQ(form.flexReport->Rows(), 2);
    EXPECT_FALSE(form.flexReport->Redraw());
    EXPECT_FALSE(form.flexReport->MergeRow(0));
    EXPECT_EQ(form.flexReport->TextMatrix(0, 2), QStringLiteral("1st #No"));
    // Nothing to show: the grid is disabled and drawn again.
    run("DELETE FROM Invoice");
    reports.m_rsRptData = debtsAt(QStringLiteral("31/03/2024"));
    reports.FormatDCGrid(vb::Date());
    EXPECT_FALSE(form.flexReport->Enabled());
    EXPECT_TRUE(form.flexReport->Redraw());
}

} // namespace clsReports_DCGrids_tests

namespace clsReports_DCGrids_tests {

// Shows that a ledger invoice counts on both sides: the supplier is owed it under Ledger Creditors
// and the member owes it under Ledger Debtors.
TEST_F(clsReports_DCGrids, DetailedListSplitsStandardAndLedgerSections)
{
    g->conOrvex = 1;
    run("CREATE TABLE LMInvoices (LMID LONG, LMSNAID LONG, LMMNAID LONG, LMInvDate DATETIME, LMDueDate DATETIME, "
        "LMRef TEXT(10), LMNet CURRENCY, LMVAT CURRENCY, LMQty SINGLE, LMSPaid LONG, LMStatus LONG)");
    customer(5, "Member One", "F");
    customer(6, "Ledger Supplier", "S");
    run("INSERT INTO LMInvoices VALUES (1, 6, 5, #03/01/2024#, #03/30/2024#, 'L1', 100, 20, 1, -2, 20)");
    run("INSERT INTO LMInvoices VALUES (2, 6, 5, #03/02/2024#, #03/30/2024#, 'L2', 100, 20, 1, -2, -2)");
    // This payment clears L1 for the member only. The supplier is still owed 120 + 120 = 240.00,
    // while the member owes just the 120.00 of L2.
    payment(20, 0, "03/15/2024", 120, "B1", 0, 1, "DD1");   // the member paid the first
    line(1, 1, "03/02/2024", "S1", "S", 10, 0, 0, "N", "03/30/2024");
    std::shared_ptr<jet::ado::Recordset> rs;
    bool ledger = false;
    reports.GetInvoiceSummary(nullptr, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), false,
                              QStringLiteral("31/03/2024"), true, false, false, 0, {}, true, {}, {}, true, nullptr,
                              &ledger, false, {}, false, true, &rs, true);
    // The call reports through this flag whether ledger rows were included. Without them the
    // sections checked below could not exist, so the test stops here.
    ASSERT_TRUE(ledger);
    reports.m_rsRptData = rs;
    reports.m_blnIncludeLedger = true;
    reports.m_strRpt = QStringLiteral("DC");
    loadGrid(*rs);
    reports.FormatDCGrid(vb::DateSerial(2024, 3, 31));
    const forms::FlexGrid& grid = *form.flexReport;
    QStringList lines;
    // Column 1 holds the record type, "A" or "L", on invoice lines. Totals leave it empty and
    // carry their text from column 2 on.
    for (long r = 1; r < grid.Rows(); ++r)
        lines << QStringLiteral("%1:%2|%3|%4").arg(grid.RowData(r)).arg(grid.TextMatrix(r, 1), grid.TextMatrix(r, 2),
                                                                        grid.TextMatrix(r, 30));
    // Total Debtors joins both kinds, 10.00 + 120.00 = 130.00. On the creditor side there are only
    // ledger rows, so the section total and the side total are equal.
    EXPECT_EQ(lines, (QStringList{"6:Ledger Creditors|Ledger Creditors|Ledger Creditors",
                                  "5:Ledger Supplier|Ledger Supplier|Ledger Supplier", "0:L|1|120.00", "0:L|2|120.00",
                                  "2:|Total for Ledger Supplier: |240.00", "1:|Total Ledger Creditors:|240.00",
                                  "1:|Total Creditors:|240.00", "6:Standard Debtors|Standard Debtors|Standard Debtors",
                                  "5:Hill Farm|Hill Farm|Hill Farm", "0:A|1|10.00", "1:|Total Standard Debtors|10.00",
                                  "6:Ledger Debtors|Ledger Debtors|Ledger Debtors", "5:Member One|Member One|Member One",
                                  "0:L|2|120.00", "1:|Total Ledger Debtors|120.00", "1:|Total Debtors:|130.00"}))
        << lines.join('\n').toStdString();
    EXPECT_EQ(grid.ColWidth(1), 300);
}

} // namespace clsReports_DCGrids_tests
