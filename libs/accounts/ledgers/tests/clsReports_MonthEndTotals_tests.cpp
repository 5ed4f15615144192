// Debtors and creditors at a year end written into a table of monthly totals.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsReports_MonthEndTotals_tests {

// Creates an empty totals table for each test, lets the report code write debtors and creditors
// into it and compares the rows as text.
class clsReports_MonthEndTotals : public ledgertest::LedgerDataSet {
protected:
    void SetUp() override
    {
        LedgerDataSet::SetUp();
        run("CREATE TABLE NomTotsA1B2C3D4E5F6 (InvNom TEXT(4), InvType TEXT(1), InvMonth LONG, InvYearID LONG, "
            "InvVal CURRENCY)");
    }

    // "code type month year value" per row, in code order.
    QStringList totals()
    {
        QStringList out;
        // Rows are sorted by code because a query without an order promises none, and the tests
        // compare whole lists.
        jet::RecordsetPtr rs = g->DBDll->OpenRecordset(
            QStringLiteral("SELECT * FROM NomTotsA1B2C3D4E5F6 ORDER BY InvNom"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg((*rs)("InvNom").ToString(), (*rs)("InvType").ToString(), (*rs)("InvMonth").ToString(),
                            (*rs)("InvYearID").ToString(), (*rs)("InvVal").ToString());
        return out;
    }
    const QString table = QStringLiteral("NomTotsA1B2C3D4E5F6");
};

TEST_F(clsReports_MonthEndTotals, DebtorsCreditorsAndPrePaidAtTheDate)
{
    line(1, 1, "03/01/2020", "S1", "S", 100, 0);
    payment(1, 1, "03/20/2020", 30);
    line(2, 1, "03/02/2020", "S2", "S", 50, 0);
    line(3, 2, "03/03/2020", "P1", "P", 80, 0);
    line(4, 1, "04/05/2020", "S3", "S", 90, 0);     // dated after the date, paid 40 before it
    payment(2, 4, "03/25/2020", 40);
    line(5, 1, "03/04/2020", "S4", "S", 10, 0);     // paid in full
    payment(3, 5, "03/05/2020", 10);

    reports.UpdateNomTotsMonthlyDCs(0, vb::DateSerial(2020, 3, 31), table);
    EXPECT_TRUE(totals().isEmpty());   // year number 0 writes nothing

    reports.UpdateNomTotsMonthlyDCs(2, vb::DateSerial(2020, 3, 31), table);
    // X1 holds debtors, 100 - 30 + 50 = 120; X2 pre-paid sales, the 40 received on S3; Y1
    // creditors, 80. S4 is settled and adds nothing. Month 710 is March 2020: 59 years of 12
    // months make 708, plus 2.
    EXPECT_EQ(totals(), (QStringList{"X1 C 710 2 120", "X2 C 710 2 40", "Y1 C 710 2 80"}));
    // The stored queries are gone once the totals are written.
    EXPECT_FALSE(storedQuery(QStringLiteral("TempMainInvoiceSummaryA1B2C3D4E5F6")));
    EXPECT_FALSE(storedQuery(QStringLiteral("TempSumPaymentsA1B2C3D4E5F6")));
}

TEST_F(clsReports_MonthEndTotals, NothingDueWritesNothing)
{
    line(1, 1, "03/01/2020", "S1", "S", 100, 0);
    payment(1, 1, "03/02/2020", 100);
    reports.UpdateNomTotsMonthlyDCs(1, vb::DateSerial(2020, 3, 31), table);
    // A side with nothing due gets no row at all, not a row of zero.
    EXPECT_TRUE(totals().isEmpty());
}

TEST_F(clsReports_MonthEndTotals, MonthNumberCountsFromJanuary1961)
{
    line(1, 1, "01/01/1961", "S1", "S", 5, 0);
    // Writes through GetInvoiceSummary directly, with year number 3 and the table name, and no
    // recordset wanted.
    reports.GetInvoiceSummary(nullptr, 0, {}, {}, {}, QStringLiteral("PS"), false, vb::Date(), false,
                              QStringLiteral("01/01/1961"), true, false, false, 3, table);
    // January 1961 is month 0. The invoice is dated on the status date itself and still counts.
    EXPECT_EQ(totals(), QStringList{"X1 C 0 3 5"});
}

TEST_F(clsReports_MonthEndTotals, FailedInsertRaisesAndWritesNothing)
{
    line(1, 1, "03/01/2020", "S1", "S", 100, 0);
    // The target table does not exist, so the error must reach the caller as a vb::Error and not
    // be swallowed.
    EXPECT_THROW(reports.UpdateNomTotsMonthlyDCs(1, vb::DateSerial(2020, 3, 31), QStringLiteral("NoSuchTable")),
                 vb::Error);
    EXPECT_TRUE(totals().isEmpty());
}

} // namespace clsReports_MonthEndTotals_tests
