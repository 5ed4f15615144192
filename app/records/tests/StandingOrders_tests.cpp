// Bringing due standing orders up to date: copies on the next date with
// their payments, the marks moved on, failures listed.
#include "app/records/Accounts_Functions.h"
#include "app/records/StandingOrders.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace StandingOrders_tests {

// Runs due standing orders through selection and processing and checks the invoice lines, payments
// and planner marks that result. The fixture sets up two banks and a supplier; each test then adds
// lines, marks one as an order with AddSO and calls Process with a run date. A successful copy
// becomes the line the planner points to, so the next due date counts from it. A failed order
// keeps its mark where it was.
class StandingOrders : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        // The data set's own banks go first, so that B1 and B2 are the only payment accounts a
        // test can meet.
        Run("DELETE FROM NominalCodes WHERE NomType = 'B'");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('B', 'B', 1, 'Bank')");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('B', 'B', 2, 'Savings')");
        Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (5, 'B', 'Supplier')");
        SetNextInv(500);
    }
    struct Run_ {
        DataBase_Update_Functions::StandingOrderCreated created;
        DataBase_Update_Functions::StandingOrderFailures failed;
        std::int32_t count = 0;
    };
    // Selects the orders due at the date, then hands that recordset on to be processed. With
    // countOnly set, the count is the result of interest and no line is written.
    Run_ Process(vb::Date date, const QString& nominal = QString(), bool countOnly = false)
    {
        Run_ r;
        jet::RecordsetPtr due;
        Accounts_Functions::GetDueStandingOrders(due, date);
        DataBase_Update_Functions::ProcessStandingOrders(due, date, r.created, r.failed, nominal, countOnly, r.count);
        return r;
    }
    // Reads the invoice number of the order's current line. It suits tests with a single order, as
    // the query does not choose between several.
    long Index() { return Long("SELECT PLNIndex FROM Planner WHERE PLNType = 'S'"); }
};

TEST_F(StandingOrders, AMonthlyPurchaseIsCopiedToTheEndOfTheShorterMonthWithItsPayment)
{
    Line(70, 5, D(2021, 1, 31), QStringLiteral("DD1"), QStringLiteral("P"), QStringLiteral("E1"), 100, 20);
    Payment(1, 70, QStringLiteral("B2"), D(2021, 1, 31), 120);
    // Interval 1 moves the order on by a month: 31 January gives 28 February, as 2021 has no later
    // day in that month.
    Accounts_Functions::AddSO(70, 1);

    Run_ r = Process(D(2021, 3, 1));
    // The result arrays are used from index 1 and end with a spare empty element, so one copy
    // makes three elements: unused, the copy, empty.
    ASSERT_EQ(r.created.size(), 3u);
    const long copy = r.created[1].ToLong();
    EXPECT_TRUE(r.created[2].IsEmpty());
    // Two elements mean no failure, since only the unused and the spare one are there.
    EXPECT_EQ(r.failed[1].size(), 2u);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(Index(), copy);
    EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT InvDate FROM Invoice WHERE InvID = %1").arg(copy))),
              D(2021, 2, 28));
    EXPECT_EQ(Text(QStringLiteral("SELECT InvRef & '|' & InvNom & '|' & InvNet & '|' & InvVatClaim FROM Invoice "
                                  "WHERE InvID = %1")
                       .arg(copy)),
              "DD1|E1|100|0");
    // The copied payment keeps bank and amount, here 100 net plus 20 VAT, but its reference
    // becomes "SO".
    EXPECT_EQ(Text(QStringLiteral("SELECT PayNom & '|' & PayRef & '|' & PayAmnt FROM Payments WHERE PayInvID = %1")
                       .arg(copy)),
              "B2|SO|120");

    // The next copy follows from the one just made: 28 March.
    jet::RecordsetPtr due;
    // An order falls due on its day, not before: nothing on the 27th, one on the 28th. The
    // original 31st is no longer remembered.
    EXPECT_EQ(Accounts_Functions::GetDueStandingOrders(due, D(2021, 3, 27)), 0);
    EXPECT_EQ(Accounts_Functions::GetDueStandingOrders(due, D(2021, 3, 28)), 1);
    // The dictionary of locks may not have been created yet, so isSet is asked before Count.
    EXPECT_FALSE(xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0);
}

// A weekly order of an unpaid document is copied a week on; its payment
// goes to the first bank (written by the line writer as the document's paid
// state allows).
TEST_F(StandingOrders, AWeeklyUnpaidDocumentIsCopiedAWeekOn)
{
    Line(70, 5, D(2021, 1, 10), QStringLiteral("U1"), QStringLiteral("P"), QStringLiteral("E1"), 50, 0,
         QStringLiteral("N"));
    // Interval 13 moves the order on by a week. From 10 January that gives the 17th; the 24th lies
    // past the run date, so one copy is made.
    Accounts_Functions::AddSO(70, 13);
    Run_ r = Process(D(2021, 1, 20));
    ASSERT_EQ(r.created.size(), 3u);
    EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT InvDate FROM Invoice WHERE InvID = %1").arg(r.created[1].ToLong()))),
              D(2021, 1, 17));
    // No bank account at all: the order fails and stays due.
    Run("DELETE FROM NominalCodes WHERE NomType = 'B'");
    Run("UPDATE Invoice SET InvPaidInd = 'N'");
    const long copy = r.created[1].ToLong();
    // The copy of 17 January is due again on the 24th, so a run on the 30th picks it up and
    // reaches the missing bank.
    r = Process(D(2021, 1, 30));
    ASSERT_EQ(r.failed[1].size(), 3u);
    EXPECT_EQ(r.failed[2][1].ToString(), "Failed to find a Payment Account for Standing Order");
    // The mark still points at the first copy, which keeps the order due for a later run.
    EXPECT_EQ(Index(), copy);
}

TEST_F(StandingOrders, TransfersAreCopiedAsPairsAndTheirSecondLinesFail)
{
    // A transfer is two lines with consecutive numbers, F taking 300 out of B1 and T putting it
    // into B2. The order is marked on the F line.
    Line(80, 0, D(2021, 4, 1), QStringLiteral("Save"), QStringLiteral("F"), QStringLiteral("B1"), -300);
    Line(81, 0, D(2021, 4, 1), QStringLiteral("Save"), QStringLiteral("T"), QStringLiteral("B2"), 300);
    // A T line marked as an order in its own right, which processing must refuse.
    Line(90, 0, D(2021, 4, 1), QStringLiteral("Odd"), QStringLiteral("T"), QStringLiteral("B2"), 10);
    Accounts_Functions::AddSO(80, 1);
    Accounts_Functions::AddSO(90, 1);

    // Count only, filtered on the second bank: nothing written.
    const long lines = Long("SELECT Count(*) FROM Invoice");
    Run_ counted = Process(D(2021, 5, 1), QStringLiteral("B2"), true);
    // Order 80 has its marked line on B1, so the filter on B2 leaves just order 90.
    EXPECT_EQ(counted.count, 1);
    EXPECT_EQ(Long("SELECT Count(*) FROM Invoice"), lines);

    Run_ r = Process(D(2021, 5, 1));
    ASSERT_EQ(r.failed[1].size(), 3u);
    // Failures are held by column: the first index picks the number (1) or the message (2), the
    // second the failure itself.
    EXPECT_EQ(r.failed[1][1].ToLong(), 90);
    EXPECT_EQ(r.failed[2][1].ToString(), "Cannot process Transfer To Record");
    EXPECT_EQ(Long("SELECT PLNIndex FROM Planner WHERE PLNIndex = 90"), 90);
    ASSERT_EQ(r.created.size(), 3u);
    const long copy = r.created[1].ToLong();
    // The expected date goes through vb::Format because the query joins InvDate as text.
    EXPECT_EQ(Text(QStringLiteral("SELECT InvType & InvNom & '|' & InvRef & '|' & InvDate FROM Invoice WHERE InvID = %1")
                       .arg(copy)),
              "FB1|Save|" + vb::Format(vb::Variant(D(2021, 5, 1))));
    // The second half of the pair takes the number straight after the first, which is how the test
    // finds it.
    EXPECT_EQ(Text(QStringLiteral("SELECT InvType & InvNom & '|' & InvNet FROM Invoice WHERE InvID = %1").arg(copy + 1)),
              "TB2|300");
    EXPECT_EQ(Column(QStringLiteral("SELECT PayRef FROM Payments WHERE PayInvID IN (%1, %2)").arg(copy).arg(copy + 1)),
              QStringList({"SO", "SO"}));
}

// A run that fails part-way writes nothing and leaves the Control lock free.
TEST_F(StandingOrders, ARunThatFailsPartWayLeavesTheDataSetAsItWas)
{
    Line(70, 5, D(2021, 1, 10), QStringLiteral("A1"), QStringLiteral("P"), QStringLiteral("E1"), 50);
    Payment(1, 70, QStringLiteral("B1"), D(2021, 1, 10), 50);
    Accounts_Functions::AddSO(70, 1);
    // Takes a picture of both tables in number order, so the comparison after the error shows an
    // added, removed or changed row.
    auto rows = [this] {
        return Column("SELECT InvID & '|' & InvDate & '|' & InvNet FROM Invoice ORDER BY InvID")
               + Column("SELECT PayID & '|' & PayInvID & '|' & PayAmnt FROM Payments ORDER BY PayID");
    };
    const QStringList before = rows();
    jet::RecordsetPtr due;
    // The orders are selected while the planner column still exists. Dropping it afterwards lets
    // the run start and fail later.
    ASSERT_EQ(Accounts_Functions::GetDueStandingOrders(due, D(2021, 3, 1)), 1);
    // The mark can no longer be moved on to the copy.
    Run("ALTER TABLE Planner DROP COLUMN PLNIndex");
    DataBase_Update_Functions::StandingOrderCreated created;
    DataBase_Update_Functions::StandingOrderFailures failed;
    std::int32_t count = 0;
    EXPECT_THROW(DataBase_Update_Functions::ProcessStandingOrders(due, D(2021, 3, 1), created, failed, QString(), false,
                                                                  count),
                 vb::Error);
    // Equal rows mean that lines or payments written before the error were taken back.
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0);
}

} // namespace StandingOrders_tests
