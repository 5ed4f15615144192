// Transfers between nominals on a copy of the reference data set: the two
// lines and their bank or cash payments, opening balances, amending within
// a nominal group, reconciled payments and deleting.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/InvoiceLedger.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace Transfers_tests {

class Transfers : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        xavora::g->strCurFormat = QStringLiteral("#,##0.00");
        DataSetSettings::LoadYearEnds(*db);
    }
    void TearDown() override
    {
        ErrorHandling::SetProgramEndHandler({});
        xavtest::TradeDataSetTest::TearDown();
    }
    static vb::VariantArray Transfer(const char* from, const char* to, double amount)
    {
        vb::VariantArray t(11);
        t[2] = 0;
        t[3] = D(2021, 3, 11);
        t[4] = QStringLiteral("T1");
        t[5] = QString::fromLatin1(from);
        t[6] = QStringLiteral("101");
        t[7] = QString::fromLatin1(to);
        t[8] = QStringLiteral("P0");
        t[9] = QStringLiteral("Moving money");
        t[10] = amount;
        return t;
    }
    std::int32_t Add(vb::VariantArray t, bool opening = false)
    {
        bool silent = true;
        std::int32_t id = 0, fromPay = 0, toPay = 0;
        EXPECT_TRUE(DataBase_Update_Functions::AddNewTransfer(t, opening, silent, id, fromPay, toPay));
        return id;
    }
    QString Payments(std::int32_t id)
    {
        return Column(QStringLiteral("SELECT PayInvID - %1 & '|' & PayNom & '|' & PayAmnt & '|' & PayRef & '|' & PayBRec "
                                     "FROM Payments WHERE PayInvID IN (%1, %2) ORDER BY PayInvID")
                          .arg(id)
                          .arg(id + 1))
            .join(QLatin1Char(';'));
    }
    int ends = 0;
};

TEST_F(Transfers, PaymentsForTheBankAndCashSides)
{
    const struct { const char* from; const char* to; bool opening; const char* payments; } cases[] = {
        {"B1", "E12", false, "0|B1|50|101|0"},
        {"B1", "C1", false, "0|B1|50|101|0;1|C1|50|CASH|0"},
        {"P0", "C1", true, "1|C1|50|P0|1"},
        {"P0", "B1", true, "1|B1|50|P0|1"},
    };
    for (const auto& c : cases) {
        const long next = Long("SELECT CFNextInv FROM Control");
        const std::int32_t id = Add(Transfer(c.from, c.to, 50), c.opening);
        EXPECT_EQ(id, next);
        EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 2);
        EXPECT_EQ(Payments(id), QString::fromLatin1(c.payments)) << c.from << c.to;
        EXPECT_EQ(Column(QStringLiteral("SELECT InvType & InvVatClaim & InvPaidInd FROM Invoice WHERE InvID IN (%1, %2) "
                                        "ORDER BY InvID")
                             .arg(id)
                             .arg(id + 1))
                      .join(QLatin1Char(',')),
                  c.opening ? "F-2F,T-2F" : "F0F,T0F");
    }
}

TEST_F(Transfers, AutomaticDepreciationEntriesAreMarked)
{
    vb::VariantArray t = Transfer("A1", "E12", 200);
    bool opening = false, silent = true;
    std::int32_t id = 0, fromPay = 0, toPay = 0;
    ASSERT_TRUE(DataBase_Update_Functions::AddNewTransfer(t, opening, silent, id, fromPay, toPay, QStringLiteral("L"), true));
    EXPECT_EQ(Text(QStringLiteral("SELECT InvVatClaim & InvPRCreated FROM Invoice WHERE InvID = %1").arg(id)), "-5L");
    EXPECT_EQ(fromPay, 0);
}

TEST_F(Transfers, AmendingKeepsEachSideInItsGroup)
{
    const std::int32_t id = Add(Transfer("E12", "B1", 50));
    const struct { const char* to; bool ok; const char* error; } cases[] = {
        {"B2", true, ""}, {"C1", false, "Cannot Amend To Nominal to Different Group!"}};
    for (const auto& c : cases) {
        jet::RecordsetPtr rs;
        ASSERT_TRUE(DataBase_Update_Functions::GetTransferLines(rs, id));
        vb::VariantArray t = Transfer("E12", c.to, 75);
        t[1] = id;
        std::int32_t fromPay = 0, toPay = 0;
        forms::ScriptedDialogs dialogs;
        if (!c.ok) dialogs.Answer(forms::vbOK);
        EXPECT_EQ(DataBase_Update_Functions::AmendTransfer(rs, t, false, fromPay, toPay), c.ok) << c.to;
        if (!c.ok) {
            EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QString::fromLatin1(c.error)));
        }
    }
    EXPECT_EQ(Payments(id), "1|B2|75|P0|0");   // the failed amend changed nothing
}

TEST_F(Transfers, ReconciledPaymentsRefuseSomeChanges)
{
    const std::int32_t id = Add(Transfer("B1", "E12", 50));
    Run(QStringLiteral("UPDATE Payments SET PayBRec = 3 WHERE PayInvID = %1").arg(id));
    const struct { const char* from; double amount; bool ok; } cases[] = {{"B1", 80, true}, {"B2", 80, false}};
    for (const auto& c : cases) {
        jet::RecordsetPtr rs;
        ASSERT_TRUE(DataBase_Update_Functions::GetTransferLines(rs, id));
        vb::VariantArray t = Transfer(c.from, "E12", c.amount);
        t[1] = id;
        std::int32_t fromPay = 0, toPay = 0;
        EXPECT_EQ(DataBase_Update_Functions::AmendTransfer(rs, t, true, fromPay, toPay), c.ok) << c.from;
    }
    EXPECT_EQ(Payments(id), "0|B1|80|101|3");
}

TEST_F(Transfers, DeletingNeedsTheWholeTransferAndNoCommittedReconciliation)
{
    const std::int32_t ticked = Add(Transfer("B1", "C1", 10));
    Run(QStringLiteral("UPDATE Payments SET PayBRec = -1 WHERE PayInvID = %1").arg(ticked));
    std::int32_t id = ticked;
    EXPECT_TRUE(DataBase_Update_Functions::DeleteTransfer(id));
    EXPECT_EQ(Count(QStringLiteral("Invoice WHERE InvID IN (%1, %2)").arg(ticked).arg(ticked + 1)), 0);
    EXPECT_EQ(Count(QStringLiteral("Payments WHERE PayInvID IN (%1, %2)").arg(ticked).arg(ticked + 1)), 0);

    const struct { const char* setup; const char* message; } cases[] = {
        {"UPDATE Payments SET PayBRec = 4 WHERE PayInvID = %1",
         "One or more payments for this transfer have been reconciled - Cannot Delete!"},
        {"DELETE FROM Payments WHERE PayInvID = %1", "Delete Failed - Cannot Locate Complete Transfer"},
        {"DELETE FROM Invoice WHERE InvID = %1", "Delete Failed - Cannot Locate Complete Transfer"},
    };
    for (const auto& c : cases) {
        id = Add(Transfer("B1", "C1", 10));
        Run(QString::fromLatin1(c.setup).arg(id + 1));
        const long lines = Count(QStringLiteral("Invoice")), payments = Count(QStringLiteral("Payments"));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(DataBase_Update_Functions::DeleteTransfer(id));
        EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(Count(QStringLiteral("Invoice")), lines);
        EXPECT_EQ(Count(QStringLiteral("Payments")), payments);
    }
}

TEST_F(Transfers, LockedLinesOpenReadOnlyOrAsk)
{
    const std::int32_t id = Add(Transfer("B1", "C1", 10));
    const QString name = invoiceledger::RecordLockName(QStringLiteral("Invoice"), id + 1);
    ASSERT_TRUE(db->TryLock(name, QStringLiteral("PC2"), QStringLiteral("VAT Period End")));
    jet::RecordsetPtr rs;
    EXPECT_FALSE(DataBase_Update_Functions::GetTransferLines(rs, id, true));
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->Updatable());
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbCancel).Answer(forms::vbOK);
    EXPECT_FALSE(DataBase_Update_Functions::GetTransferLines(rs, id));
    EXPECT_EQ(dialogs.LastAsked().prompt, "Errors found in Returned Recordset for GTL");
    EXPECT_EQ(ends, 0);
}

} // namespace Transfers_tests
