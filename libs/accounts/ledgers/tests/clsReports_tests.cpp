// The report object's binding and its check for the data of optional modules.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include "platform/loader/Loader.h"

#include <gtest/gtest.h>

namespace clsReports_tests {

// Checks that the loader makes the report object by its library and class name, that its binding
// object stays the same between calls, and how it recognises optional modules from the data. The
// module check takes a number: 1 is the contractors' diary, 2 the member ledger, 3 order
// processing. The answers depend on which tables exist and on their rows, so the tests build these
// up step by step and ask again.
TEST(clsReports, LoaderMakesItAndItsBindingObjectStays)
{
    vb::ObjectPtr made = loader::GetInstance(QStringLiteral("UlvAccounts.dll"), QStringLiteral("clsReports"));
    auto reports = std::dynamic_pointer_cast<clsReports>(made);
    ASSERT_TRUE(reports);
    EXPECT_EQ(reports->identifyClass(), reports->identifyClass());
    EXPECT_EQ(reports->dicDef().Count(), 0);
}

// A suite of its own, since GoogleTest does not allow TEST and TEST_F to share one suite name.
class clsReportsModules : public ledgertest::LedgerDataSet {};

TEST_F(clsReportsModules, MemberLedgerNeedsItsTableWithRows)
{
    // A missing table answers false and raises nothing; an empty one, below, does the same.
    EXPECT_FALSE(reports.DoContractorsLedgerOrderProcessingExist(2));
    run("CREATE TABLE LMInvoices (LMID LONG, LMSNAID LONG, LMMNAID LONG, LMInvDate DATETIME, LMDueDate DATETIME, "
        "LMRef TEXT(10), LMNet CURRENCY, LMVAT CURRENCY, LMQty SINGLE, LMSPaid LONG, LMStatus LONG)");
    EXPECT_FALSE(reports.DoContractorsLedgerOrderProcessingExist(2));
    run("INSERT INTO LMInvoices (LMID) VALUES (1)");
    EXPECT_TRUE(reports.DoContractorsLedgerOrderProcessingExist(2));
    // With the member ledger there is neither contractors' diary nor order processing.
    run("CREATE TABLE Orders (OrdID LONG, OrdDate DATETIME)");
    // This order has the marker date and would mean order processing, but the row in LMInvoices
    // outweighs it.
    run("INSERT INTO Orders VALUES (1, #01/02/1961#)");
    EXPECT_FALSE(reports.DoContractorsLedgerOrderProcessingExist(1));
    EXPECT_FALSE(reports.DoContractorsLedgerOrderProcessingExist(3));
}

TEST_F(clsReportsModules, OrdersOnTheMarkerDateAreOrderProcessing)
{
    struct Case {
        const char* orders;   // the order dates, month first; empty for no rows
        bool table, diary, processing;
    } cases[] = {
        {"", false, false, false},
        {"", true, false, false},
        {"05/10/2024", true, true, false},
        {"05/10/2024,01/02/1961", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders);
        // The cases share one data set, so the table of the round before has to go first.
        if (g->DBDll->TableExists(QStringLiteral("Orders"))) run("DROP TABLE Orders");
        if (c.table) {
            run("CREATE TABLE Orders (OrdID LONG, OrdDate DATETIME)");
            // Empty text gives no parts, hence a table without rows. One marker date among other
            // orders is enough to turn the answer from diary to processing.
            for (const QString& d : QString::fromLatin1(c.orders).split(',', Qt::SkipEmptyParts))
                run(QStringLiteral("INSERT INTO Orders VALUES (1, #%1#)").arg(d));
        }
        EXPECT_EQ(reports.DoContractorsLedgerOrderProcessingExist(1), c.diary);
        EXPECT_EQ(reports.DoContractorsLedgerOrderProcessingExist(3), c.processing);
        // Numbers outside 1 to 3 answer false, whatever the tables hold.
        for (int other : {0, 4, 5}) EXPECT_FALSE(reports.DoContractorsLedgerOrderProcessingExist(other));
    }
}

} // namespace clsReports_tests
