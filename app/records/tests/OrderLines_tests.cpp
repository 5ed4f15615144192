// Order lines and the accounting-year check of stock transaction dates, on a
// copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/OrderLines.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace OrderLines_tests {

// Checks order lines from the WHERE clause that selects them to their writing, repricing and
// deletion, and the rule that keeps stock dates in their accounting year. SetUp fixes the year
// ends and adds one item held in stock and one that is not, since the year rule depends on both.
// The Orders table is made only by the tests that need it, which lets one of them begin without
// it. Refusals come back as text or through a scripted dialog.
class OrderLines : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        // Current year 2021, last year 2020 (closed), earlier 2019.
        xavora::pf->SetPreviousYEDates(D(2021, 12, 31), D(2020, 12, 31), QStringLiteral("31/12/2019"));
        // Only DSStkFlag matters between these two: 7001 falls under the year rule and 7003 does
        // not.
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (7001, 'ZM', 'Wormer', True)");
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) VALUES (7003, 'ZM', 'Gloves', False)");
    }
    void MakeOrders()
    {
        Run("CREATE TABLE Orders (OrdID LONG, OrdActionDate DATETIME, OrdDate DATETIME, OrdRef TEXT(15), OrdNAID LONG, "
            "OrdDSID LONG, OrdDiscount DOUBLE, OrdPrice CURRENCY, OrdQty SINGLE, OrdStatus INTEGER, OrdInvID LONG, "
            "OrdStkControl YESNO, OrdLoc LONG, OrdVATRate TEXT(2), OrdComment TEXT(50), OrdBatchNo TEXT(15))");
        Run("INSERT INTO Orders (OrdID, OrdActionDate, OrdDSID, OrdStatus, OrdInvID, OrdStkControl, OrdPrice) "
            "VALUES (5, #06/01/2021#, 7001, 1, 0, True, 3)");
        Run("INSERT INTO Orders (OrdID, OrdActionDate, OrdDSID, OrdStatus, OrdInvID, OrdStkControl, OrdPrice) "
            "VALUES (6, #06/01/2021#, 7001, 1, 5, False, 3)");
    }
    vb::VariantArray Line(int status, const vb::Date& date)
    {
        // Seventeen elements, read by position: 4 is the reference, 6 the item, 9 the quantity and
        // 10 the status. Elements not set here stay empty.
        vb::VariantArray l(17);
        l[2] = date;
        l[3] = date;
        l[4] = QStringLiteral("R1");
        l[5] = 5;
        l[6] = 7001;
        l[9] = 2;
        l[10] = status;
        return l;
    }
};

TEST_F(OrderLines, StockDatesStayInTheirAccountingYear)
{
    // When amend is false there is no earlier line, so the old dates are left as default values.
    struct Case {
        const char* what;
        std::int32_t item;
        const char* type;
        vb::Date date, onOff;
        bool amend;
        vb::Date oldDate, oldOnOff;
        const char* refusal;   // nullptr: allowed
    };
    // Given the year ends of SetUp, these fall in the open year, the year after it and the closed
    // year.
    const vb::Date cur = D(2021, 5, 1), next = D(2022, 2, 1), last = D(2020, 5, 1);
    // A goods note may move forward but not back into a closed year. An invoice may change year
    // only if both its dates go together, because a split would leave the two sides in different
    // years. Item 7003 and type Q have no stock effect, so even closed-year dates pass.
    const Case cases[] = {
        {"goods note into the next year", 7001, "R", next, next, true, cur, cur, nullptr},
        {"goods note into the last year", 7001, "R", last, last, true, cur, cur,
         "You cannot move a Deadstock Goods Note into an old accounting year."},
        {"invoice of last year moved whole to this", 7001, "S", cur, cur, true, last, last, nullptr},
        {"invoice on/off date moved a year", 7001, "P", cur, last, true, cur, cur,
         "You cannot change a Deadstock Invoice On/Off date to a different Accounting year as it will Un-Balance your "
         "balance sheet!"},
        {"invoice with its on/off date last year", 7001, "P", cur, last, false, {}, {},
         "You cannot enter a Deadstock Invoice whose date belongs in a different accounting year to the On/Off date."},
        {"goods note with its on/off date last year", 7001, "D", cur, last, false, {}, {},
         "You cannot enter a Deadstock Goods Note into an old accounting year."},
        {"item not held in stock", 7003, "R", last, last, true, cur, cur, nullptr},
        {"no stock effect", 7001, "Q", last, cur, false, {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        QString refusal;
        const bool ok = Data_Handling::CheckOnOffDateYears(c.item, QString::fromLatin1(c.type), c.date, c.onOff,
                                                           refusal, c.amend, c.oldDate, c.oldOnOff);
        EXPECT_EQ(ok, c.refusal == nullptr) << c.what;
        if (c.refusal) EXPECT_EQ(refusal, QString::fromLatin1(c.refusal)) << c.what;
    }
}

TEST_F(OrderLines, OrdersClauseByStatusCustomerDatesAndReference)
{
    // Customer 0, blank dates and the reference "any" each drop their condition, which leaves only
    // the status. The texts are compared exactly, double spaces included.
    EXPECT_EQ(Data_Handling::GetOrdersSQLFromWhere(0, 2, 2, {}, {}, false, true, QStringLiteral("any")),
              "From Orders WHERE (Orders.OrdStatus = 2)  ");
    // Statuses 1 to 3 become three tests joined by OR, the dates are written month first, and the
    // apostrophe in the reference is doubled.
    EXPECT_EQ(Data_Handling::GetOrdersSQLFromWhere(5, 1, 3, D(2021, 1, 2), D(2021, 1, 9), true, true,
                                                   QStringLiteral("O'Neill")),
              "From Orders WHERE ((Orders.OrdStatus = 1) OR (Orders.OrdStatus = 2) OR (Orders.OrdStatus = 3)) "
              "AND (Orders.OrdNAID = 5)  AND (((Orders.OrdActionDate) >= #01/02/2021#) AND (Orders.OrdActionDate) <= "
              "#01/09/2021 00:00:00#) AND Orders.OrdRef = 'O''Neill' ");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // A range running from 3 down to 1 gives a message and an empty clause.
    EXPECT_EQ(Data_Handling::GetOrdersSQLFromWhere(0, 3, 1, {}, {}, false, false, QString()), "");
    EXPECT_EQ(dialogs.LastAsked().prompt, "StatusFrom can not be less than Status to");
}

TEST_F(OrderLines, LinesAreWrittenDeletedAndRepriced)
{
    MakeOrders();
    // The standard orders 8 and 9 below are dated 2 January 1961, the day after this.
    xavora::g->g_dtmPOTranDate = D(1961, 1, 1);
    jet::RecordsetPtr rs;
    // Status 2 clears the stock flag; status 7 leaves it.
    ASSERT_TRUE(DataBase_Update_Functions::UpdateOrderLine(Line(2, D(2021, 6, 2)), 5, rs, true));
    EXPECT_EQ(Text("SELECT OrdStkControl & '|' & OrdRef & '|' & OrdQty FROM Orders WHERE OrdID = 5"), "0|R1|2");
    // The status 2 write cleared the flag, so it is set again; otherwise the next check could not
    // show that status 7 leaves it alone.
    Run("UPDATE Orders SET OrdStkControl = True WHERE OrdID = 5");
    ASSERT_TRUE(DataBase_Update_Functions::UpdateOrderLine(Line(7, D(2021, 6, 2)), 5, rs, true));
    // -1 is how Jet returns True.
    EXPECT_EQ(Long("SELECT OrdStkControl FROM Orders WHERE OrdID = 5"), -1);
    {
        // A stocked job moved into the closed year is refused and nothing changes.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // 2 June 2020 lies before the last year end. The refusal concerns stocked jobs, so it also
        // needs the flag still set from the step before.
        EXPECT_FALSE(DataBase_Update_Functions::UpdateOrderLine(Line(4, D(2020, 6, 2)), 5, rs, true));
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  "Error Commiting to Database\r\nYou cannot move a stocked Diary Job into an old accounting year.");
        // 7 is the status of the previous write; the refused 4 was not stored.
        EXPECT_EQ(Long("SELECT OrdStatus FROM Orders WHERE OrdID = 5"), 7);
    }
    // The standard orders of the item at the old price take the new one.
    Run("INSERT INTO Orders (OrdID, OrdDate, OrdDSID, OrdPrice) VALUES (8, #01/02/1961#, 7001, 3)");
    Run("INSERT INTO Orders (OrdID, OrdDate, OrdDSID, OrdPrice) VALUES (9, #01/02/1961#, 7001, 4)");
    DataBase_Update_Functions::UpdateSOStandardOrders(7001, vb::Currency::FromDouble(3), vb::Currency::FromDouble(3.5));
    // Sorted by OrdID, so the value read is that of order 8, raised from 3 to 3.5. Order 9 cost 4,
    // not the old price, and is left as it was.
    EXPECT_EQ(Text("SELECT OrdPrice FROM Orders WHERE OrdID IN (8, 9) ORDER BY OrdID"), "3.5");
    EXPECT_EQ(Text("SELECT OrdPrice FROM Orders WHERE OrdID = 9"), "4");
    // Line 6 was made into invoice line 5: deleting order 5 deletes that one only.
    EXPECT_TRUE(DataBase_Update_Functions::DeleteOrderLine(5, 5));
    EXPECT_EQ(Long("SELECT Count(*) FROM Orders WHERE OrdID IN (5, 6)"), 1);
    EXPECT_EQ(Long("SELECT Count(*) FROM Orders WHERE OrdID = 6"), 1);
    // With order number 0 the deletion goes by the invoice line instead, and that finds order 6.
    EXPECT_TRUE(DataBase_Update_Functions::DeleteOrderLine(0, 5));
    EXPECT_EQ(Long("SELECT Count(*) FROM Orders WHERE OrdID = 6"), 0);
}

TEST_F(OrderLines, GoodsNotesAndStockedJobsUpToADate)
{
    // There is no Orders table yet, and the check must cope with that and find nothing.
    EXPECT_TRUE(Data_Handling::NoStockGoodsNotesToDate(D(2021, 6, 1)));
    MakeOrders();
    // The date itself counts: the stocked job of 1 June is found on 1 June but not on 31 May.
    EXPECT_FALSE(Data_Handling::NoStockGoodsNotesToDate(D(2021, 6, 1)));
    EXPECT_TRUE(Data_Handling::NoStockGoodsNotesToDate(D(2021, 5, 31)));
    // A goods note of 1 May is enough to turn the 31 May answer round.
    Run("INSERT INTO Invoice (InvID, InvType, InvStkID, InvOFDate) VALUES (8101, 'R', 7001, #05/01/2021#)");
    EXPECT_FALSE(Data_Handling::NoStockGoodsNotesToDate(D(2021, 5, 31)));
    QString sql;
    // sql is filled by the call with the statement it ran, and DSDesc shows that the item's own
    // row is joined to the order.
    jet::RecordsetPtr rs = Data_Handling::LoadOrderLinesRS(0, 1, 1, {}, {}, false, QString(), sql);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr(rs->Fields(QStringLiteral("DSDesc")).Value()), "Wormer");
    EXPECT_TRUE(sql.contains(QStringLiteral("ORDER BY")));
}

} // namespace OrderLines_tests
