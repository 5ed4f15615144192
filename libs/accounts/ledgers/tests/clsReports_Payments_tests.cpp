// Payment search over invoice payments and the member ledger.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsReports_Payments_tests {

// Runs the payment search, the opening of one payment and the counts by reference against a small
// data set. The tests store invoice lines and payments, call the reports object and compare its
// recordsets as text, so the order of the rows counts as well as their content. The data set
// starts without the member ledger table; ledgerTables() adds it half-way through the first test,
// and the same search gives other results before and after that call. Statements within a test
// therefore can't be moved freely.
class clsReports_Payments : public ledgertest::LedgerDataSet {
protected:
    // "PayID RecType DispInvID name" per row; the name is column 6, read by position.
    QStringList rows(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        // A null or empty recordset gives an empty list, and MoveFirst is not reached without a
        // row to move to.
        if (!rs || rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs->Fields("PayID").Value().ToString(), rs->Fields("RecType").Value().ToString(),
                            vb::NzStr(rs->Fields("DispInvID").Value()), vb::NzStr(rs->Fields(5).Value()),
                            rs->Fields("IsTransfer").Value().ToString());
        return out;
    }
    void ledgerTables()
    {
        run("CREATE TABLE LMInvoices (LMID LONG, LMSNAID LONG, LMMNAID LONG, LMInvDate DATETIME, LMDueDate DATETIME, "
            "LMRef TEXT(10), LMNet CURRENCY, LMVAT CURRENCY, LMQty SINGLE, LMSPaid LONG, LMStatus LONG)");
        customer(5, "Member One", "F");
        customer(6, "Ledger Supplier", "S");
        // One ledger line ties two payments together: LMSPaid 21 is the payment to supplier 6,
        // LMStatus 20 the receipt from member 5. Both are for 12, the net 10 plus VAT 2.
        run("INSERT INTO LMInvoices VALUES (1, 6, 5, #04/01/2024#, #04/30/2024#, 'L1', 10, 2, 1, 21, 20)");
        payment(20, 0, "04/15/2024", 12, "B1", 0, 1, "DD1");   // the member's receipt
        payment(21, 0, "04/16/2024", 12, "B1", 0, 1, "BACS1"); // the payment to the supplier
    }
};

TEST_F(clsReports_Payments, SearchesInvoiceAndLedgerPayments)
{
    customer(3, "Abbey Farm");
    line(1, 1, "04/01/2024", "S1", "S", 10, 0);
    line(2, 3, "04/01/2024", "S2", "S", 20, 0);
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvVAT) VALUES "
        "(3, 0, #04/02/2024#, 'T1', 'B1', 'F', 5, 0)");
    run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvVAT) VALUES "
        "(4, 0, #04/02/2024#, 'T1', 'B2', 'T', 5, 0)");
    payment(1, 1, "04/10/2024", 10, "B1", 0, 0, " O'Brien ");
    payment(2, 2, "04/11/2024", 20, "B1", 3, 0, "REF2");
    payment(3, 4, "04/12/2024", 5, "B2", 0, 0, "TR");
    // Starts as true so that the check below proves the search wrote false to it.
    bool ledger = true;
    QString sql;
    auto rs = reports.GetPayments({}, {}, {}, {}, false, false, 0, &sql, 0, false, {}, false, &ledger);
    EXPECT_FALSE(ledger);
    EXPECT_EQ(rows(rs), (QStringList{"3 A 3 TRANSFER Y", "2 A 2 Abbey Farm N", "1 A 1 Hill Farm N"}));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("ORDER BY Customers.NABusName; ")));
    // rows() left the recordset at its end. The first row is payment 3, whose reconciliation
    // number 0 reads as blank.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Rec'ed").Value().ToString(), QString());
    // The stored reference is " O'Brien ": case and outer spaces don't matter, and the apostrophe
    // must not end the SQL text.
    EXPECT_EQ(rows(reports.GetPayments(QStringLiteral("o'brien"))), QStringList{"1 A 1 Hill Farm N"});
    EXPECT_EQ(rows(reports.GetPayments({}, QStringLiteral("B2"))), QStringList{"3 A 3 TRANSFER Y"});
    // The limits may be day-first text or a date value, and both days are included: 11 April finds
    // payment 2, but not those of 10 and 12 April.
    EXPECT_EQ(rows(reports.GetPayments({}, {}, QStringLiteral("11/04/2024"), vb::Variant(vb::DateSerial(2024, 4, 11)))),
              QStringList{"2 A 2 Abbey Farm N"});
    EXPECT_EQ(rows(reports.GetPayments({}, {}, {}, {}, false, false, 2)), QStringList{"2 A 2 Abbey Farm N"});

    ledgerTables();
    rs = reports.GetPayments({}, {}, {}, {}, false, false, 0, nullptr, 0, false, {}, false, &ledger);
    EXPECT_TRUE(ledger);
    // Three invoice payments and the two of the ledger.
    EXPECT_EQ(rows(rs).size(), 5);
    // Ledger rows have no invoice id to show, hence the two spaces after L.
    EXPECT_EQ(rows(reports.GetPayments({}, {}, {}, {}, false, false, 0, nullptr, 1)),
              (QStringList{"21 L  Ledger Supplier N", "20 L  Member One N"}));
    // A BACS batch pays suppliers; a direct-debit batch collects from members.
    EXPECT_EQ(rows(reports.GetPayments({}, {}, {}, {}, true, false, 0, nullptr, 1)), QStringList{"21 L  Ledger Supplier N"});
    EXPECT_EQ(rows(reports.GetPayments({}, {}, {}, {}, false, true, 0, nullptr, 1)), QStringList{"20 L  Member One N"});
    // Ledger payments only, narrowed to customer type F, which is Member One and not the supplier
    // of type S.
    EXPECT_EQ(rows(reports.GetPayments({}, {}, {}, {}, false, false, 0, nullptr, 0, true, QStringLiteral("F"))),
              QStringList{"20 L  Member One N"});
}

TEST_F(clsReports_Payments, RefusedQueryRaises)
{
    // Ledger payments only, on a data set without the member ledger.
    EXPECT_THROW(reports.GetPayments({}, {}, {}, {}, false, false, 0, nullptr, 0, true), vb::Error);
    // Text that is no date raises an error; it is not taken as "no limit" the way an empty
    // argument is.
    EXPECT_THROW(reports.GetPayments({}, {}, QStringLiteral("not a date")), vb::Error);
}

TEST_F(clsReports_Payments, OnePaymentForEditingAndCountsByReference)
{
    line(1, 1, "04/01/2024", "S1", "S", 10, 0);
    line(2, 2, "04/01/2024", "P1", "P", 20, 0);
    payment(1, 1, "04/10/2024", 10, "B1", 0, 0, "DD-A");
    payment(2, 1, "04/10/2024", 3, "B1", 0, 0, "DD-A");   // same date and reference: counted once
    payment(3, 1, "05/10/2024", 4, "B1", 0, 0, "DD-A");
    payment(4, 2, "04/10/2024", 20, "B1", 0, 0, "DD-B");

    jet::RecordsetPtr rs;
    // The id is the payment's own, not the invoice's: invoice 1 has three payments, yet one record
    // comes back, and it can be edited.
    reports.GetPaymentRS(rs, QStringLiteral("2"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->Edit();
    rs->Fields(QStringLiteral("PayRef")).SetValue(vb::Variant(QStringLiteral("EDITED")));
    rs->Update();
    rs->Close();
    try {
        reports.GetPaymentRS(rs, QStringLiteral("99"));
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        // Number and source text are compared exactly, so a change to either in GetPaymentRS must
        // be made here too.
        EXPECT_EQ(e.Number(), 234433);
        EXPECT_EQ(e.Source(), QStringLiteral("GetPayemntRS"));
    }
    EXPECT_TRUE(rs);
    EXPECT_THROW(reports.GetPaymentRS(rs, QStringLiteral("1) OR (1=1")), vb::Error);   // ids are numbers

    run("CREATE TABLE LMInvoices (LMID LONG, LMSNAID LONG, LMMNAID LONG, LMSPaid LONG, LMStatus LONG)");
    auto counts = [&](const char* ref, int naid) {
        QStringList out;
        for (jet::RecordsetPtr c = reports.GetPaidByRefRS(QString::fromLatin1(ref), naid); !c->EOF_(); c->MoveNext())
            out << QStringLiteral("%1:%2").arg((*c)("CNAID").ToString(), (*c)("CountDDPays").ToString());
        return out;
    };
    // Payment 2 reads EDITED by now, so DD-A stands on payments 1 and 3, with two dates: 2. The -1
    // means any customer.
    EXPECT_EQ(counts("DD-A", -1), QStringList{"1:2"});
    EXPECT_EQ(counts("DD*", -1), (QStringList{"1:2", "2:1"}));
    EXPECT_EQ(counts("DD*", 2), QStringList{"2:1"});
    // Without the * the whole reference must match, and no payment is called just DD.
    EXPECT_EQ(counts("DD", -1), QStringList{});
}

} // namespace clsReports_Payments_tests
