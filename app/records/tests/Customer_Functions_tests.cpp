// Adding a customer from a recordset's new row or from arrays of values:
// numbered from the Control row the caller holds locked; without the lock
// nothing is stored and the user is told, unless silent.
#include "app/records/Customer_Functions.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/tests/LookupEditorDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace Customer_Functions_tests {

// Adds customers in two ways, from a recordset's pending new row and from an array of values, and
// checks the number given, the row stored and the counter CFNextNA in the Control row. Both
// fixtures set the counter to a known value first. The caller takes the Control lock before adding
// and frees it afterwards; the tests also add without the lock, make the second of two rows fail,
// and add inside a transaction the caller rolls back. Scripted dialogs record what the user is
// told.
class AddCustomerRecord : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        Run("UPDATE Control SET CFNextNA = 100");
    }
    // A new customer row named name, stored; the number given.
    std::int32_t Add(const QString& name, bool silent)
    {
        // The condition is never true, so the recordset has the table's fields but no rows, and is
        // opened only to take a new one.
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE False"), jet::dbOpenDynaset);
        rs->AddNew();
        rs->Fields(QStringLiteral("NARecType")).SetValue(QStringLiteral("B"));
        rs->Fields(QStringLiteral("NABusName")).SetValue(name);
        // The new row is handed over still pending: Update is not called here, because numbering
        // and storing it is the work of the function under test.
        const std::int32_t naid = DataBase_Update_Functions::AddCustomerRecord(rs, silent);
        rs->Close();
        return naid;
    }
};

TEST_F(AddCustomerRecord, TakesTheNextNumberUnderTheLock)
{
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Test"), QString(), true));
    EXPECT_EQ(Add(QStringLiteral("Seller Farm"), false), 100);
    xavora::pf->UnlockControl();
    EXPECT_EQ(Long("SELECT NAID FROM Customers WHERE NABusName = 'Seller Farm'"), 100);
    // The customer took 100, so the counter must now show the next free number.
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 101);
}

TEST_F(AddCustomerRecord, WithoutTheLockNothingIsStored)
{
    const long before = Count(QStringLiteral("Customers"));
    {
        // Each attempt has its own dialogs object, so the count of boxes starts afresh for the
        // silent one.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_EQ(Add(QStringLiteral("Buyer Ltd"), false), 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("An error occurred whilst adding the customer.\r\n\r\nNew Customer NOT Added!"));
    }
    {
        forms::ScriptedDialogs dialogs;
        EXPECT_EQ(Add(QStringLiteral("Buyer Ltd"), true), 0);
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    EXPECT_EQ(Count(QStringLiteral("Customers")), before);
    // Neither failed attempt may use up a number.
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 100);
}


// Covers AddCustomerFromArrays, on the lookup editors' data set with the counter at 40.
class CustomerFromArrays : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        Run("UPDATE Control SET CFNextNA = 40");
        // The Control recordset is already open, so it is read again to pick up the 40 just
        // written by a separate statement.
        g().g_rsControl->Requery();
    }
    static Declarations& g() { return *xavora::g; }
    // The values of a supplier "Hill Feeds" of group 2.
    static std::vector<vb::Variant> Supplier()
    {
        // The array is as long as the field list, and a value belongs to the field at the same
        // position: 0 is NAUserRef, 2 NASeq, 4 NABusName, 31 NAGroup and 33 NADiscount. Positions
        // not set here stay as constructed.
        std::vector<vb::Variant> v(Customer_Functions::CustomerArrayFields().size());
        v[0] = QStringLiteral("HF1");
        v[1] = QStringLiteral("S");
        v[2] = QStringLiteral("HIL");
        v[4] = QStringLiteral("Hill Feeds");
        v[5] = QStringLiteral("Top Road");
        v[31] = 2;
        v[33] = 2.5;
        return v;
    }
    // Gives one text per row with the fields joined by bars. The new rows are picked out by
    // number, from the counter's starting value of 40 up.
    QStringList Added() { return Rows(QStringLiteral("SELECT NAID, NAUserRef, NARecType, NASeq, NAName, NABusName, NAAdd1, NAGroup, NADiscount FROM Customers WHERE NAID >= 40")); }
};

TEST_F(CustomerFromArrays, AddsTheRowNumberedFromControlInItsOwnTransaction)
{
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Test"), QString(), true));
    // A Null value (the contact) takes the field's default.
    EXPECT_EQ(Customer_Functions::AddCustomerFromArrays(Supplier()), 40);
    xavora::pf->UnlockControl();
    // The two bars after HIL enclose the empty NAName, the one listed field the supplier leaves
    // unset.
    EXPECT_EQ(Added(), QStringList{QStringLiteral("40|HF1|S|HIL||Hill Feeds|Top Road|2|2.5")});
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 41);
}

TEST_F(CustomerFromArrays, AFailureRollsBackItsOwnTransactionOrLeavesTheCallersOpen)
{
    // The whole table is kept as text, so a change to any field of any row would show in the later
    // comparisons.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM Customers ORDER BY NAID"));
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Test"), QString(), true));
    {
        // The customer-database table is not in this data set: the second
        // row fails after the first was added and the number raised.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_EQ(Customer_Functions::AddCustomerFromArrays(Supplier(), {QStringLiteral("C")}), 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("An error occurred whilst adding the customer.\r\n\r\nNew Customer NOT Added! - (")));
        EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QLatin1Char(')')));
    }
    // The customer row was in and the counter stood at 41 when the second row failed; both must be
    // back as they were.
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Customers ORDER BY NAID")), before);
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 40);

    // Inside the caller's transaction nothing is committed or rolled back here.
    g().WSDll->BeginTrans();
    {
        forms::ScriptedDialogs dialogs;
        // The number is 40 again, since the failed run gave it back. This call succeeds, and only
        // the caller's rollback below removes its row.
        EXPECT_EQ(Customer_Functions::AddCustomerFromArrays(Supplier(), {}, true, true), 40);
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    g().WSDll->Rollback();
    // The rollback puts the stored row back, but the open Control recordset has to be read again
    // to follow it.
    g().g_rsControl->Requery();
    xavora::pf->UnlockControl();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Customers ORDER BY NAID")), before);
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 40);
    EXPECT_TRUE(LockFree());
}

} // namespace Customer_Functions_tests
