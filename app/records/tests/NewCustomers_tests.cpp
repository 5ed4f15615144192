// Adding a customer from a recordset's new row: numbered from the Control
// row the caller holds locked; without the lock nothing is stored and the
// user is told, unless silent.
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace {

// Puts a new row through AddCustomerRecord with and without the Control row locked, then reads
// Customers and Control back to see what was stored. SetUp fixes the number counter, so each test
// knows which number must be given out and whether the counter moved. The row is built the same
// way in both tests, so the lock and the silent flag are what differ.
class AddCustomerRecord : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        // With the counter at 100, the new customer must get 100 and the counter must then read
        // 101.
        Run("UPDATE Control SET CFNextNA = 100");
    }
    // A new customer row named name, stored; the number given.
    std::int32_t Add(const QString& name, bool silent)
    {
        // WHERE False gives a recordset with the table's columns and no rows, enough for AddNew.
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Customers WHERE False"), jet::dbOpenDynaset);
        rs->AddNew();
        rs->Fields(QStringLiteral("NARecType")).SetValue(QStringLiteral("B"));
        rs->Fields(QStringLiteral("NABusName")).SetValue(name);
        // The helper never calls Update, so storing the pending row is left to the function.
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
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 101);
}

TEST_F(AddCustomerRecord, WithoutTheLockNothingIsStored)
{
    const long before = Count(QStringLiteral("Customers"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_EQ(Add(QStringLiteral("Buyer Ltd"), false), 0);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("An error occurred whilst adding the customer.\r\n\r\nNew Customer NOT Added!"));
    }
    {
        // A fresh script with no answer queued: the silent call must not ask.
        forms::ScriptedDialogs dialogs;
        EXPECT_EQ(Add(QStringLiteral("Buyer Ltd"), true), 0);
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    EXPECT_EQ(Count(QStringLiteral("Customers")), before);
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 100);
}

} // namespace
