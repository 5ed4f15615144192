// The report SQL the calling forms run: selective report, standing orders,
// payments and receipts, bank reconciliation.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include <gtest/gtest.h>

namespace clsReports_ReportQueries_tests {

// Runs the SQL text that the reports object builds and compares chosen columns of the result. Each
// test stores its lines and payments, asks for a query, sometimes adds an ORDER BY to it, and
// passes it to rows(), which opens it and joins the named cells with "|". The expected texts thus
// fix the formatting, the sort keys and the choice of rows made inside the SQL. Dates are stored
// month first but shown, and passed to the report methods, day first.
class clsReports_ReportQueries : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        // This override replaces the base's own setup unless it calls it; the additions below come
        // on top of that data set.
        LedgerDataSet::SetUp();
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSUoMConv SINGLE)");
        run("CREATE TABLE Planner (PLNType TEXT(1), PLNIndex LONG, PLNJan SINGLE)");
        run("INSERT INTO NominalCodes VALUES ('B', 1, 'Bank', 0)");
        run("INSERT INTO NominalCodes VALUES ('B', 2, 'Savings', 0)");
    }
    // The rows of a query: the named columns joined by "|".
    QStringList rows(const QString& sql, const QStringList& columns)
    {
        QStringList out;
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // Cells are read by column name, so the SQL may order its columns freely but not
            // rename them. A Null becomes empty text.
            for (const QString& c : columns) cells << vb::NzStr((*rs)(c));
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(clsReports_ReportQueries, SelectiveReportWordsAndSortKeys)
{
    run("INSERT INTO Deadstock VALUES (7, 4)");
    line(1, 1, "04/10/2024", "S1", "S", 100, 20, 0, "P", "05/10/2024", "S12");
    // Stock item 7 converts at 4, so quantity 8 shows as 8 / 4 = 2.0 units, and net 100 as 100 / 2
    // = 50.00 for each.
    run("UPDATE Invoice SET InvStkID = 7, InvQty = 8, InvCC = 'A3', InvVATRate = 'S' WHERE InvID = 1");
    line(2, 2, "04/11/2024", "O1", "O", 0, 0, 0, "N", "01/01/1961", "P1", 0);
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, InvVAT, InvQty, "
        "InvDueDate, InvOFDate, InvPaidInd) VALUES (3, 0, #04/12/2024#, 'T1', 'B1', 'F', 'Move', 5, 0, 0, "
        "#01/01/1961#, #01/01/1961#, 'N')");
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, InvVAT, InvQty, "
        "InvDueDate, InvOFDate, InvPaidInd) VALUES (4, 0, #04/12/2024#, 'T1', 'B2', 'T', 'Move', 5, 0, 0, "
        "#01/01/1961#, #01/01/1961#, 'N')");
    // Id 5 is left out and T9 is used once, so this to line has no from line and its name ends
    // after "From : ".
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, InvVAT, InvQty, "
        "InvDueDate, InvOFDate, InvPaidInd) VALUES (6, 0, #04/12/2024#, 'T9', 'B2', 'T', 'Lone', 3, 0, 0, "
        "#01/01/1961#, #01/01/1961#, 'N')");
    const QStringList columns{"InvID", "InvIDSort", "NAName", "InvNomSort", "InvCCSort", "InvQtyPUoM", "InvPUoMNet",
                              "InvNet", "InvVAT", "InvGross", "InvPaid", "InvDueDate", "InvDueDateSort"};
    const QString sql = reports.SelReportQuery();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("WHERE (Invoice.InvType like '[QCRSODPT]')")));
    const QStringList got = rows(sql + QStringLiteral(" ORDER BY Invoice.InvID"), columns);
    // Sort keys make text and codes sort as numbers. S12 becomes 830012, the character code 83
    // times 10000 plus 12; the id is padded to ten digits, since as plain text 10 would sort
    // before 2. The due date 10/05/24 sorts by its day number 45422, while 01/01/1961 stands for
    // no date: blank, with key 0.
    EXPECT_EQ(got, (QStringList{"1|A0000000001|Hill Farm|830012|650003|2.0|50.00|100.00|20.00|120.00|Part Paid|10/05/24|45422",
                                "2|A0000000002|Feed Supplies Ltd|800001|0|0.0|0.00||P.Order||||0",
                                "4|A0000000004|From : B1|660002|0|0.0|0.00|5.00|0.00|5.00|||0",
                                "6|A0000000006|From : |660002|0|0.0|0.00|3.00|0.00|3.00|||0"}))
        << got.join('\n').toStdString();
    // An order shows a blank net and the words P.Order as its VAT, so InvNetSort gives 0 to sort
    // by.
    EXPECT_EQ(rows(reports.SelReportQuery(QStringLiteral("Invoice.InvType = 'O'")), {"InvID", "InvVAT", "InvNetSort"}),
              QStringList{"2|P.Order|0"});
}

TEST_F(clsReports_ReportQueries, StandingOrdersFrequencyAndNextDue)
{
    struct Case {
        int id;
        double code;
        const char* freq;
        const char* next;
    } cases[] = {{1, 1, "Monthly", "31/05/24"}, {2, 13, "Weekly", "07/06/24"}, {3, 14, "2 Weekly", "14/06/24"},
                 {4, 2, "Monthly", "30/06/24"}, {5, 12, "Yearly", "31/05/25"}, {6, 3, "Quarterly", "31/08/24"}};
    // Invoice id and Planner index are both ten times the case's id, which joins the two rows; the
    // code goes into PLNJan.
    for (const Case& c : cases) {
        line(c.id * 10, 1, "05/31/2024", "SO", "P", 10, 2);
        run(QStringLiteral("INSERT INTO Planner VALUES ('S', %1, %2)").arg(c.id * 10).arg(c.code));
    }
    // Index 10 now has two Planner rows, but shows once: rows of type B are not standing orders.
    run("INSERT INTO Planner VALUES ('B', 10, 5)");   // a budget row
    // A transfer standing order shows the to line.
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvVAT) VALUES "
        "(100, 0, #05/31/2024#, 'TR', 'B1', 'F', 40, 0)");
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvVAT) VALUES "
        "(101, 0, #05/31/2024#, 'TR', 'B2', 'T', 40, 0)");
    run("INSERT INTO Planner VALUES ('S', 100, 1)");
    const QStringList got = rows(reports.SOReportQuery() + QStringLiteral(" ORDER BY Planner.PLNIndex"),
                                 {"PLNIndex", "InvType", "NABusName", "Freq", "NEXTDueDate", "InvNom", "InvGross"});
    // Codes 1, 2, 3 and 12 add that many months to 31/05/24, and a shorter month ends the date
    // early: code 1 gives 30/06/24, code 2 gives 31/07/24. Codes 13 and 14 add 7 and 14 days. The
    // transfer keeps index 100, the from line's, though it shows the to line's type and nominal.
    EXPECT_EQ(got, (QStringList{"10|P|Hill Farm|Monthly|30/06/24|S1|12.00", "20|P|Hill Farm|Weekly|07/06/24|S1|12.00",
                                "30|P|Hill Farm|2 Weekly|14/06/24|S1|12.00", "40|P|Hill Farm|Monthly|31/07/24|S1|12.00",
                                "50|P|Hill Farm|Yearly|31/05/25|S1|12.00", "60|P|Hill Farm|Quarterly|31/08/24|S1|12.00",
                                "100|T|From : B1|Monthly|30/06/24|B2|40.00"}))
        << got.join('\n').toStdString();
}

TEST_F(clsReports_ReportQueries, PaymentsReportNetsOneReference)
{
    line(1, 2, "04/01/2024", "P1", "P", 100, 0);
    line(2, 1, "04/01/2024", "S1", "S", 30, 0);
    line(3, 1, "04/02/2024", "S2", "S", 10, 0);
    payment(1, 1, "04/10/2024", 100, "B1", 0, 0, "CHQ1");
    payment(2, 2, "04/10/2024", 30, "B1", 0, 0, "CHQ1");
    payment(3, 3, "04/11/2024", 10, "B1", 0, 0, "R1");
    payment(4, 3, "04/11/2024", 10, "B1", 0, 0, "R2");
    payment(5, 1, "04/11/2024", 10, "B1", 0, 0, "R2");   // nets to 0
    const QStringList columns{"PayDateFormat", "PayNom", "PayRef", "PayTot", "TotPayment", "TotReceipt", "NomDesc"};
    // Payments with one date, nominal and reference become one row, with purchases negative: CHQ1
    // is 30 - 100 = -70.00, shown as 70.00 in the payment column. A sum of 0 goes to the receipt
    // column.
    EXPECT_EQ(rows(reports.PayReportQuery(), columns),
              (QStringList{"10/04/24|B1|CHQ1|-70.00|70.00||Bank", "11/04/24|B1|R1|10.00||10.00|Bank",
                           "11/04/24|B1|R2|0.00||0.00|Bank"}));
    // This filter is passed with its WHERE word, unlike the bare condition for SelReportQuery. The
    // true adds the customer and line details to the row.
    EXPECT_EQ(rows(reports.PayReportQuery(QStringLiteral("WHERE Payments.PayRef = 'R1'"), true),
                   {"PayRef", "TmpNAID", "TmpBusName", "TmpInvType", "PayDesc"}),
              QStringList{"R1|1|Hill Farm|S|Line 3"});
}

TEST_F(clsReports_ReportQueries, BankReconciliationAtADate)
{
    line(1, 2, "03/01/2024", "P1", "P", 100, 0);
    line(2, 1, "03/01/2024", "S1", "S", 30, 0);
    line(3, 2, "03/01/2024", "P2", "P", 5, 0);
    payment(1, 1, "03/20/2024", 100, "B1", 0, 0, "C1");   // not cleared
    payment(2, 2, "03/21/2024", 30, "B1", 4, 0, "C2");    // cleared in 4, the first after the date
    payment(3, 3, "03/22/2024", 5, "B1", 6, 0, "C3");     // cleared in 6
    payment(4, 3, "03/22/2024", 1, "B1", 2, 0, "C4");     // cleared before the date
    payment(5, 2, "04/05/2024", 1, "B1", 4, 0, "C5");     // after the date
    payment(6, 2, "03/23/2024", 2, "C1", 0, 0, "C6");     // not a bank account
    payment(7, 3, "03/24/2024", 3, "B1", -1, 0, "C7");    // in the reconciliation under way
    const QStringList columns{"PayRef", "NABusName", "PayBRecDisplay", "TotPayment", "TotReceipt"};
    // The number after "Rec +" counts from the first reconciliation after the date, here 4: C2 is
    // 4 - 4 + 1 = 1 and C3 is 6 - 4 + 1 = 3. Uncleared payments come last.
    EXPECT_EQ(rows(reports.YEBankRecQuery(QStringLiteral("31/03/2024")), columns),
              (QStringList{"C2|Hill Farm|Rec + 1||30.00", "C3|Feed Supplies Ltd|Rec + 3|5.00|",
                           "C1|Feed Supplies Ltd|NoRec|100.00|"}));
    EXPECT_EQ(rows(reports.YEBankRecQuery(QStringLiteral("31/03/2024"), QStringLiteral("B2")), columns), QStringList{});

    // No reconciliation after the date: only what is not cleared.
    run("DELETE FROM Payments WHERE PayDate > #03/31/2024#");
    // Payments 2 and 3 now count as cleared, which leaves payment 1 as the one bank payment with
    // number 0.
    run("UPDATE Payments SET PayBRec = 1 WHERE PayID IN (2, 3)");
    EXPECT_EQ(rows(reports.YEBankRecQuery(QStringLiteral("31/03/2024")), columns),
              QStringList{"C1|Feed Supplies Ltd|NoRec|100.00|"});
}

} // namespace clsReports_ReportQueries_tests
