// The invoice summary over a few invoices of a customer and a supplier.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/vb/Error.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace clsReports_InvoiceSummary_tests {

// Runs the summary over a small set of invoices and compares its rows by reference. Tests must use
// a different reference for each invoice, since a second row with the same one would replace the
// first in the map.
class clsReports_InvoiceSummary : public ledgertest::LedgerDataSet {
protected:
    // The summary rows keyed by reference.
    struct SummaryRow {
        QString finalType, type, vatClaimed, net, due;
        double netSort = 0, vatSort = 0, grossSort = 0, netP = 0, initInvNet = 0, payP = 0, payTot = 0, dueSort = 0;
        int lines = 0, pLines = 0;
        bool prePaid = false;
    };
    // Reads from the current row to the end and leaves the recordset there. The payment columns
    // and PrePaid are read only on request, because a summary run without them need not contain
    // those fields; the members then keep their zero or false.
    std::map<QString, SummaryRow> readRows(const jet::RecordsetPtr& rs, bool payments, bool prePaid = false)
    {
        std::map<QString, SummaryRow> rows;
        while (!rs->EOF_()) {
            SummaryRow r;
            r.finalType = (*rs)("Final InvType").ToString();
            r.type = (*rs)("Type").ToString();
            r.vatClaimed = (*rs)("Vat Claimed").ToString();
            r.net = (*rs)("Net £").ToString();
            r.netSort = (*rs)("NetSort").ToDouble();
            r.vatSort = (*rs)("VATSort").ToDouble();
            r.grossSort = (*rs)("GrossSort").ToDouble();
            r.netP = (*rs)("NetP").ToDouble();
            r.initInvNet = (*rs)("InitInvNet").ToDouble();
            r.lines = (*rs)("No Lines").ToLong();
            r.pLines = (*rs)("No P Lines").ToLong();
            if (payments) {
                r.payP = (*rs)("PayP").ToDouble();
                r.payTot = (*rs)("PayTot").ToDouble();
                r.dueSort = (*rs)("Due£Sort").ToDouble();
                r.due = (*rs)("Due £").ToString();
            }
            if (prePaid) r.prePaid = (*rs)("PrePaid").ToBool();
            rows[(*rs)("Ref").ToString()] = r;
            rs->MoveNext();
        }
        return rows;
    }

    // Runs the summary without date limits or a customer. An empty flag leaves the invoice types
    // unrestricted.
    std::map<QString, SummaryRow> summary(const QString& flag = {}, bool payments = false,
                                          const QString& ref = {})
    {
        jet::RecordsetPtr rs;
        reports.GetInvoiceSummary(&rs, 0, {}, {}, ref, flag, false, vb::Date(), payments);
        return readRows(rs, payments);
    }
};

// NetSort follows the sign of the invoice's final type, while NetP counts purchases as positive
// and sales as negative. INV1 therefore has 120 in one and -120 in the other, and the credit CR1
// has -50 and 50.
TEST_F(clsReports_InvoiceSummary, TypesAndAmountsFollowTheLines)
{
    line(1, 1, "04/10/2024", "INV1", "S", 100, 20);
    line(2, 1, "04/10/2024", "INV1", "S", 20, 4);
    line(3, 1, "04/11/2024", "CR1", "S", -50, 0);
    // MIX1 and MIX2 hold the same two lines in opposite order. Both end as purchases of 30 - 10 =
    // 20, but InitInvNet takes the side of the first line: -20 when the sale comes first and 20
    // when the purchase does.
    line(4, 2, "04/12/2024", "MIX1", "S", 10, 0);
    line(5, 2, "04/12/2024", "MIX1", "P", 30, 0);
    line(6, 2, "04/13/2024", "MIX2", "P", 30, 0);
    line(7, 2, "04/13/2024", "MIX2", "S", 10, 0);
    line(8, 2, "04/14/2024", "PCR", "P", -12, 0);

    const auto rows = summary();
    struct Expected {
        const char* ref;
        const char* finalType;
        const char* type;
        double netSort, vatSort, grossSort, netP, initInvNet;
        int lines, pLines;
    } cases[] = {
        {"INV1", "S", "Sale", 120, 24, 144, -120, 120, 2, 0},
        {"CR1", "S", "Sale (Credit)", -50, 0, -50, 50, -50, 1, 0},
        {"MIX1", "P", "Purchase", 20, 0, 20, 20, -20, 2, 1},
        {"MIX2", "P", "Purchase", 20, 0, 20, 20, 20, 2, 1},
        {"PCR", "P", "Purchase (Credit)", -12, 0, -12, -12, -12, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ref);
        ASSERT_EQ(rows.count(QLatin1String(c.ref)), 1u);
        const SummaryRow& r = rows.at(QLatin1String(c.ref));
        EXPECT_EQ(r.finalType, QLatin1String(c.finalType));
        EXPECT_EQ(r.type, QLatin1String(c.type));
        EXPECT_DOUBLE_EQ(r.netSort, c.netSort);
        EXPECT_DOUBLE_EQ(r.vatSort, c.vatSort);
        EXPECT_DOUBLE_EQ(r.grossSort, c.grossSort);
        EXPECT_DOUBLE_EQ(r.netP, c.netP);
        EXPECT_DOUBLE_EQ(r.initInvNet, c.initInvNet);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.pLines, c.pLines);
    }
    EXPECT_EQ(rows.at("INV1").net, QStringLiteral("120.00"));

    // The credit flag keeps only the credits.
    const auto credits = summary(QStringLiteral("Z"));
    EXPECT_EQ(credits.count("CR1"), 1u);
    EXPECT_EQ(credits.count("PCR"), 1u);
    EXPECT_EQ(credits.count("INV1"), 0u);
    // Exactly "S" or "P" narrows to one side; "PS" and "SP" give both.
    EXPECT_EQ(summary(QStringLiteral("S")).size(), 2u);
    EXPECT_EQ(summary(QStringLiteral("P")).size(), 3u);
    EXPECT_EQ(summary(QStringLiteral("PS")).size(), 5u);
    EXPECT_EQ(summary(QStringLiteral("SP")).size(), 5u);
}

TEST_F(clsReports_InvoiceSummary, VatClaimedReadsTheLowestAndHighestClaim)
{
    // A claim is stored per line as 0 or -1. Where the lowest and highest differ, as here, the
    // invoice is partly claimed; where they agree it is "N" or "Y".
    line(1, 1, "04/10/2024", "PART", "S", 10, 2, 0);
    line(2, 1, "04/10/2024", "PART", "S", 10, 2, -1);
    line(3, 1, "04/10/2024", "NONE", "S", 10, 2, 0);
    line(4, 1, "04/10/2024", "ALL", "S", 10, 2, -1);
    line(5, 1, "04/10/2024", "ALL", "S", 10, 2, -1);
    const auto rows = summary();
    EXPECT_EQ(rows.at("PART").vatClaimed, QStringLiteral("P"));
    EXPECT_EQ(rows.at("NONE").vatClaimed, QStringLiteral("N"));
    EXPECT_EQ(rows.at("ALL").vatClaimed, QStringLiteral("Y"));
}

// A payment belongs to a single line but reduces the whole invoice: INV1 is 120 + 24 = 144 gross,
// less 44 paid on its first line, which leaves 100 due.
TEST_F(clsReports_InvoiceSummary, PaymentsReduceWhatIsDue)
{
    line(1, 1, "04/10/2024", "INV1", "S", 100, 20);
    line(2, 1, "04/10/2024", "INV1", "S", 20, 4);
    line(3, 2, "04/11/2024", "BILL", "P", 80, 0);
    payment(1, 1, "04/20/2024", 44);
    payment(2, 3, "04/20/2024", 30);
    payment(3, 3, "04/21/2024", 10);
    const auto rows = summary({}, true);
    // PayP has the sign rule of NetP, negative for a sale and positive for a purchase, while
    // PayTot gives the sale's payments as a positive sum.
    EXPECT_DOUBLE_EQ(rows.at("INV1").payP, -44);
    EXPECT_DOUBLE_EQ(rows.at("INV1").payTot, 44);
    EXPECT_DOUBLE_EQ(rows.at("INV1").dueSort, 100);
    EXPECT_EQ(rows.at("INV1").due, QStringLiteral("100.00"));
    EXPECT_DOUBLE_EQ(rows.at("BILL").payP, 40);
    EXPECT_DOUBLE_EQ(rows.at("BILL").dueSort, 40);
    // The payments summary counts the payments of each line.
    jet::RecordsetPtr pay = g->DBDll->OpenRecordset(reports.GetPaymentsSummary(0, {}, {}, {}, QStringLiteral("PS")).ToString(),
                                                    jet::dbOpenSnapshot);
    std::map<int, std::pair<double, int>> perLine;
    for (; !pay->EOF_(); pay->MoveNext())
        perLine[(*pay)("InvID").ToLong()] = {(*pay)("TotPay").ToDouble(), (*pay)("NoPayments").ToLong()};
    EXPECT_EQ(perLine.at(3), std::make_pair(40.0, 2));
    EXPECT_EQ(perLine.at(1), std::make_pair(44.0, 1));
}

// At the status date of 31 March only two kinds of invoice remain: those dated by then with
// something still owed, and later ones already paid for. Each of the four invoices covers one
// outcome.
TEST_F(clsReports_InvoiceSummary, StatusDateShowsDebtsAndPrePaidInvoices)
{
    line(1, 1, "04/02/2024", "PRE", "S", 100, 0);      // dated after the status date, paid before it
    payment(1, 1, "03/30/2024", 100);
    line(2, 1, "04/02/2024", "LATER", "S", 50, 0);     // dated after, not paid
    line(3, 1, "03/01/2024", "PAID", "S", 60, 0);      // paid in full by the status date
    payment(2, 3, "03/15/2024", 60);
    line(4, 1, "03/01/2024", "OWED", "S", 70, 0);      // paid in part, the rest after the status date
    payment(3, 4, "03/10/2024", 20);
    payment(4, 4, "04/10/2024", 50);

    jet::RecordsetPtr rs;
    // An end date after the status date is brought back to it.
    reports.GetInvoiceSummary(&rs, 0, {}, QStringLiteral("30/04/2024"), {}, QStringLiteral("PS"), false, vb::Date(),
                              false, QStringLiteral("31/03/2024"), true);
    // The last argument asks for PrePaid, which this call's result contains.
    const auto rows = readRows(rs, true, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows.at("PRE").prePaid);
    // For a pre-paid invoice the due amount is what has been received, not the balance, which
    // would be zero here.
    EXPECT_DOUBLE_EQ(rows.at("PRE").dueSort, rows.at("PRE").payTot);
    EXPECT_DOUBLE_EQ(rows.at("PRE").dueSort, 100);
    EXPECT_FALSE(rows.at("OWED").prePaid);
    // Only the payment of 10 March counts: 70 - 20 = 50. The one of 10 April lies after the status
    // date.
    EXPECT_DOUBLE_EQ(rows.at("OWED").dueSort, 50);
}

TEST_F(clsReports_InvoiceSummary, ReferenceMatchesExactly)
{
    line(1, 1, "04/10/2024", "A*", "S", 10, 0);
    line(2, 1, "04/10/2024", "AB", "S", 20, 0);
    line(3, 1, "04/10/2024", "O'Neil", "S", 30, 0);
    line(4, 1, "04/10/2024", "O'Neils", "S", 40, 0);
    // In Jet an asterisk is a wildcard, so a pattern match on "A*" would also find AB. The
    // apostrophe would end the text literal early if it were not doubled in the query.
    for (const char* ref : {"A*", "O'Neil"}) {
        SCOPED_TRACE(ref);
        const auto rows = summary({}, true, QString::fromLatin1(ref));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.begin()->first, QLatin1String(ref));
    }
    // The query text on its own reads the reference as a pattern, quotes doubled.
    const QString sql = reports.InvoiceSummaryQuery(0, {}, {}, QStringLiteral("O'Neil*"), QStringLiteral("S"));
    jet::RecordsetPtr rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    // Read as a pattern, the reference finds both O'Neil and O'Neils.
    EXPECT_EQ(readRows(rs, false).size(), 2u);
}

// The summary works through stored queries with fixed names. Without a list for the names the call
// deletes them itself; with one it leaves them stored, and removing them falls to the caller.
TEST_F(clsReports_InvoiceSummary, StoredQueriesAreDeletedOrHandedBack)
{
    line(1, 1, "04/10/2024", "INV1", "S", 10, 0);
    const QString mainName = QStringLiteral("TempMainInvoiceSummaryA1B2C3D4E5F6");
    const QString payName = QStringLiteral("TempSumPaymentsA1B2C3D4E5F6");
    jet::RecordsetPtr rs;
    reports.GetInvoiceSummary(&rs, 0, {}, {}, {}, {}, false, vb::Date(), true);
    EXPECT_FALSE(storedQuery(mainName));
    EXPECT_FALSE(storedQuery(payName));

    QStringList names;
    reports.GetInvoiceSummary(&rs, 0, {}, {}, {}, {}, false, vb::Date(), true, {}, false, false, false, 0, {}, false,
                              {}, {}, false, &names);
    // The main query comes first and the payments query second.
    EXPECT_EQ(names, (QStringList{mainName, payName}));
    EXPECT_TRUE(storedQuery(mainName));
    EXPECT_TRUE(storedQuery(payName));
    reports.GetInvoiceSummary(&rs, 0, {}, {}, {}, {}, false, vb::Date(), false, {}, false, false, false, 0, {}, false,
                              {}, {}, false, &names);
    // The list is filled anew and not added to, and without payments only the main query is named.
    // The main query still stored from the call before does not hinder this one.
    EXPECT_EQ(names, QStringList{mainName});
}

// Covers the ordered ADO result and the copy of it kept in a table, both requested in one call.
TEST_F(clsReports_InvoiceSummary, OrderedAdoResultAndTableCopy)
{
    customer(3, "Abbey Farm");
    line(1, 1, "03/10/2024", "B", "S", 10, 0);
    line(2, 3, "03/12/2024", "A", "S", 10, 0);
    line(3, 2, "03/11/2024", "P", "P", 10, 0);
    std::shared_ptr<jet::ado::Recordset> ado;
    const QString table = QStringLiteral("TempDCsA1B2C3D4E5F6");
    for (int pass = 0; pass < 2; ++pass) {   // the second run replaces the table
        // The DAO result is not wanted, so its pointer is null and the rows come back through the
        // ADO pointer near the end of the list.
        reports.GetInvoiceSummary(nullptr, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), false,
                                  QStringLiteral("31/03/2024"), true, false, false, 0, {}, false, {}, {}, true,
                                  nullptr, nullptr, false, table, false, true, &ado, true);
    }
    ASSERT_TRUE(ado);
    QStringList refs;
    for (; !ado->EOF_(); ado->MoveNext()) refs << ado->Fields("Ref").Value().ToString();
    // Neither entry order nor date order would give this: Abbey Farm's A was entered after B and
    // is two days younger.
    EXPECT_EQ(refs, (QStringList{"P", "A", "B"}));   // purchases first, then sales by name
    jet::RecordsetPtr copy = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM ") + table, jet::dbOpenSnapshot);
    // A DAO snapshot counts only the records visited so far, so the cursor must reach the end
    // before RecordCount is the full number.
    copy->MoveLast();
    // Three rows and not six after two runs.
    EXPECT_EQ(copy->RecordCount(), 3);

    // A copy table must be a working table of this computer.
    try {
        // The name given is that of the real invoice table. The call must refuse it with error 5
        // before replacing anything, which the checks after the catch confirm.
        reports.GetInvoiceSummary(nullptr, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), false, {}, false,
                                  false, false, 0, {}, false, {}, {}, true, nullptr, nullptr, false,
                                  QStringLiteral("Invoice"));
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_TRUE(g->DBDll->TableExists(QStringLiteral("Invoice")));
    // The refused call must leave no stored query behind either.
    EXPECT_FALSE(storedQuery(QStringLiteral("TempMainInvoiceSummaryA1B2C3D4E5F6")));
}

// With a year number and a totals table the call writes monthly totals instead of returning rows,
// so the recordset pointer stays empty.
TEST_F(clsReports_InvoiceSummary, YearNumberReturnsNoRecordsetAndLedgerNeedsData)
{
    line(1, 1, "03/10/2024", "A", "S", 10, 0);
    run("CREATE TABLE Totals (InvNom TEXT(4), InvType TEXT(1), InvMonth LONG, InvYearID LONG, InvVal CURRENCY)");
    jet::RecordsetPtr rs;
    // Starts as true so that the false checked below must have been written by the call. This test
    // creates no LMInvoices table, so there is nothing for the ledger to add.
    bool ledger = true;
    reports.GetInvoiceSummary(&rs, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), false,
                              QStringLiteral("31/03/2024"), true, false, false, 1, QStringLiteral("Totals"), false,
                              {}, {}, true, nullptr, &ledger);
    EXPECT_FALSE(rs);
    EXPECT_FALSE(ledger);
}

} // namespace clsReports_InvoiceSummary_tests
