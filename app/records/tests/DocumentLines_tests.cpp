// The key fields of document lines, whether a document exists, and the
// standing-order marks with the orders that are due.
#include "app/records/Accounts_Functions.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace DocumentLines_tests {

// Tests how Accounts_Functions reads the key of a document line, finds out whether a document
// exists, and keeps standing orders. A standing order is an ordinary Invoice line plus a Planner
// row that points to it by number and holds its period. AddSO, UpdateSO and DeleteSO maintain that
// row and IsSO reads it back. The due list joins the two, so those tests write a line first and
// mark it afterwards.
class DocumentLines : public xavtest::AccountsRecordsTest {
protected:
    // Counts rather than looks up, so that a doubled mark shows as 2 and a deleted one as 0.
    long Planner(long index)
    {
        return Long(QStringLiteral("SELECT Count(*) FROM Planner WHERE PLNType = 'S' AND PLNIndex = %1").arg(index));
    }
};

TEST_F(DocumentLines, KeyOfALineGivesItsKind)
{
    Line(20, 0, D(1961, 1, 1), QStringLiteral("Profit"), QStringLiteral("F"), QStringLiteral("P0"), -5, 0,
         QStringLiteral("Y"), -2);
    Line(21, 0, D(2021, 5, 1), QStringLiteral("T1"), QStringLiteral("F"), QStringLiteral("B1"), -5);
    Line(22, 7, D(2021, 5, 1), QStringLiteral("D1"), QStringLiteral("D"), QStringLiteral("R1"), 5, 0,
         QStringLiteral("Y"), 0, QStringLiteral("P"));
    // X is a type that has no kind. The line is left out of the table below and kept for the error
    // case.
    Line(23, 7, D(2021, 5, 1), QStringLiteral("X1"), QStringLiteral("X"), QStringLiteral("R1"), 5);
    const struct { long id; long kind; } cases[] = {{20, Accounts_Functions::INV_TRANOPEN},
                                                    {21, Accounts_Functions::INV_TRANFROM},
                                                    {22, Accounts_Functions::INV_GOODS_D}};
    for (const auto& c : cases) {
        Accounts_Functions::TransactionKey key;
        EXPECT_TRUE(Accounts_Functions::GetHashProperties(c.id, key));
        EXPECT_EQ(key.lngKind, c.kind) << c.id;
        EXPECT_EQ(key.lngInvID, c.id);
    }
    Accounts_Functions::TransactionKey key;
    ASSERT_TRUE(Accounts_Functions::GetHashProperties(22, key));
    EXPECT_EQ(key.lngNAID, 7);
    EXPECT_EQ(key.strRef, "D1");
    EXPECT_EQ(key.strPRCreated, "P");
    EXPECT_EQ(key.dtmDate, D(2021, 5, 1));
    // A changed field shows that a failed lookup leaves the caller's key as it was.
    key.strRef = QStringLiteral("kept");
    EXPECT_FALSE(Accounts_Functions::GetHashProperties(999, key));
    EXPECT_EQ(key.strRef, "kept");
    try {
        Accounts_Functions::GetHashProperties(23, key);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 44290);
        EXPECT_EQ(e.Description(), "Unknown Invoice Type for #23");
    }
}

TEST_F(DocumentLines, ADocumentExistsAsAPurchaseOrSaleOrByItsOwnType)
{
    // The apostrophe in the reference has to get through the search without breaking its SQL.
    Line(30, 7, D(2021, 5, 1), QStringLiteral("O'Neill"), QStringLiteral("P"), QStringLiteral("E1"), 5);
    Line(31, 7, D(2021, 5, 2), QStringLiteral("DN1"), QStringLiteral("D"), QStringLiteral("E1"), 5);
    // The date is text with the day first, so this is 1 May. With no type given, purchases and
    // sales are searched.
    EXPECT_TRUE(Accounts_Functions::InvoiceExists(7, QStringLiteral("01/05/2021"), QStringLiteral("O'Neill")));
    EXPECT_TRUE(Accounts_Functions::InvoiceExists(7, QStringLiteral("01/05/2021"), QStringLiteral("O'Neill"),
                                                  QStringLiteral("S")));
    EXPECT_FALSE(Accounts_Functions::InvoiceExists(7, QStringLiteral("01/05/2021"), QStringLiteral("O'Neill"),
                                                   QStringLiteral("D")));
    EXPECT_TRUE(Accounts_Functions::InvoiceExists(7, QStringLiteral("02/05/2021"), QStringLiteral("DN1"),
                                                  QStringLiteral("D")));
    // A document of type D is not found by the default search; its type has to be asked for.
    EXPECT_FALSE(Accounts_Functions::InvoiceExists(7, QStringLiteral("02/05/2021"), QStringLiteral("DN1")));
}

TEST_F(DocumentLines, StandingOrderMarksAreOnePerLine)
{
    EXPECT_TRUE(Accounts_Functions::AddSO(40, 1));
    std::int32_t period = 0;
    EXPECT_TRUE(Accounts_Functions::IsSO(40, period));
    EXPECT_EQ(period, 1);
    EXPECT_EQ(Text("SELECT PLNName & '|' & PLNKey FROM Planner WHERE PLNIndex = 40"), "SO|SO");

    // A second mark is refused in the error box.
    Accounts_Functions::AddSO(40, 3);
    // The error box adds one to ends, and that is how the refusal is noticed here, as the return
    // value is not looked at.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Planner(40), 1);

    // A new number keeps the period; a new period keeps the number.
    Accounts_Functions::UpdateSO(40, 41, 0);
    // The mark has moved from 40 to 41 and was not copied. The 0 passed as period left the 1 in
    // place.
    EXPECT_FALSE(Accounts_Functions::IsSO(40, period));
    EXPECT_TRUE(Accounts_Functions::IsSO(41, period));
    EXPECT_EQ(period, 1);
    Accounts_Functions::UpdateSO(41, 0, 13);
    EXPECT_TRUE(Accounts_Functions::IsSO(41, period));
    EXPECT_EQ(period, 13);

    // Written by SQL because AddSO refuses a second mark. IsSO then raises an error instead of
    // choosing between the two periods, and DeleteSO removes both rows.
    Run("INSERT INTO Planner (PLNType, PLNName, PLNIndex, PLNKey, PLNJan) VALUES ('S', 'SO', 41, 'SO', 2)");
    EXPECT_THROW(Accounts_Functions::IsSO(41, period), vb::Error);
    Accounts_Functions::DeleteSO(41);
    EXPECT_EQ(Planner(41), 0);
}

TEST_F(DocumentLines, NextDatesOfStandingOrders)
{
    // Codes 1 to 12 are months, 13 is one week and 14 two weeks. A day the next month lacks falls
    // back to its last day: 31 January gives 28 February, or 29 in 2024. From 28 February the next
    // date is 28 March, so the 31st does not come back.
    const struct { vb::Date from; long code; vb::Date next; } cases[] = {
        {D(2021, 1, 31), 1, D(2021, 2, 28)}, {D(2024, 1, 31), 1, D(2024, 2, 29)},
        {D(2021, 2, 28), 1, D(2021, 3, 28)}, {D(2021, 3, 1), 13, D(2021, 3, 8)},
        {D(2021, 3, 1), 14, D(2021, 3, 15)}, {D(2021, 3, 1), 12, D(2022, 3, 1)},
    };
    long id = 50;
    for (const auto& c : cases) {
        EXPECT_EQ(Accounts_Functions::NextStandingOrderDate(c.from, c.code), c.next) << c.code;
        // The due list reckons the same date.
        Run("DELETE FROM Planner");
        Line(id, 7, c.from, QStringLiteral("SO"), QStringLiteral("P"), QStringLiteral("E1"), 5);
        Accounts_Functions::AddSO(id, c.code);
        jet::RecordsetPtr due;
        // The limits on both sides: nothing is due the day before the next date, and the order is
        // due on the date itself.
        EXPECT_EQ(Accounts_Functions::GetDueStandingOrders(due, c.next - 1.0), 0) << c.code;
        ASSERT_EQ(Accounts_Functions::GetDueStandingOrders(due, c.next), 1) << c.code;
        EXPECT_EQ(vb::CDate((*due)(QStringLiteral("NEXTSODate"))), c.next) << c.code;
        // These are the interval codes of DateAdd, "ww" for weeks and "m" for months.
        EXPECT_EQ(vb::NzStr((*due)(QStringLiteral("Frequency"))), c.code > 12 ? "ww" : "m");
        // Clearing Planner leaves the Invoice lines in place, so the next case needs a number of
        // its own.
        ++id;
    }
}

TEST_F(DocumentLines, CountingDueOccurrencesCountsEveryMissedPeriod)
{
    Line(60, 7, D(2021, 1, 15), QStringLiteral("SO"), QStringLiteral("P"), QStringLiteral("E1"), 5);
    Accounts_Functions::AddSO(60, 1);
    // A mark whose line is gone is never due.
    Accounts_Functions::AddSO(61, 1);
    jet::RecordsetPtr due;
    EXPECT_EQ(Accounts_Functions::GetDueStandingOrders(due, D(2021, 4, 20)), 1);
    // The list holds one order, but the count takes its missed dates one by one: 15 February, 15
    // March and 15 April fall before 20 April, so 3.
    EXPECT_EQ(Accounts_Functions::CountDueStandingOrders(due, D(2021, 4, 20)), 3);
}

} // namespace DocumentLines_tests
