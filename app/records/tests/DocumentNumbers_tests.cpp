// The ledger's counters in the Control row, the table of counters, the bank
// reconciliation marks and the small ledger services.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/InvoiceLedger.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace DocumentNumbers_tests {

using DocumentNumbers = xavtest::TradeDataSetTest;

// The rows run in order against one Control row, so each starts from what the earlier ones left.
// 105 moves the quote counter to 106, and the next two rows expect that 106 again: 95 is lower and
// A12 is not a number. The last two rows expect the 141 that the row with 140 wrote, so reordering
// the table breaks them.
TEST_F(DocumentNumbers, CountersMovePastTheNumberUsed)
{
    Run("UPDATE Control SET CFNextQuoteNo = 100, CFB2NextChqNo = 100, CFB2NextPayRef = 100");
    // The side and the flag together choose the bank counter: P without the flag moves the cheque
    // number and P with it the payment reference, while for S the two are swapped. The kind stays
    // blank in the bank rows.
    const struct { const char* number; const char* kind; const char* bank; const char* side; bool ref;
                   const char* field; long expected; } cases[] = {
        {" 105 ", "quote", "", "", false, "CFNextQuoteNo", 106},
        {"95", "QUOTE", "", "", false, "CFNextQuoteNo", 106},
        {"A12", "QUOTE", "", "", false, "CFNextQuoteNo", 106},
        {"120", "", "B2", "P", false, "CFB2NextChqNo", 121},
        {"130", "", "B2", "P", true, "CFB2NextPayRef", 131},
        {"140", "", "B2", "S", true, "CFB2NextChqNo", 141},
        {"150", "", "B2", "S", false, "CFB2NextPayRef", 151},
        {"999", "", "S1", "P", false, "CFB2NextChqNo", 141},   // not a bank account
        {"999", "", "B2", "", false, "CFB2NextChqNo", 141},    // no side
    };
    for (const auto& c : cases) {
        // The number is passed in a variable because the call also trims it in place: " 105 "
        // comes back as "105".
        QString number = QString::fromLatin1(c.number);
        Data_Handling::GetNextDocumentNo(number, QString::fromLatin1(c.kind), QString::fromLatin1(c.bank),
                                         QString::fromLatin1(c.side), c.ref);
        EXPECT_EQ(number, QString::fromLatin1(c.number).trimmed());
        EXPECT_EQ(Long(QStringLiteral("SELECT %1 FROM Control").arg(QLatin1String(c.field))), c.expected) << c.number;
    }
}

TEST_F(DocumentNumbers, TableOfCountersListsEachBankAccount)
{
    Run("UPDATE Control SET CFNextQuoteNo = 7, CFCreditPrefix = 'CR', CFNextCreditNo = 12, CFB1NextChqNo = 300");
    // The bank accounts already on file are removed so that the size checked below depends on the
    // two inserted here alone.
    Run("DELETE FROM NominalCodes WHERE NomType = 'B'");
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('B', 'A', 1, 'Current')");
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('B', 'A', 2, '@Empty')");
    Data_Handling::LoadDocumentNumberFields();
    const auto& fields = Data_Handling::DocumentNumberFields();
    // Five entries come before the banks, QUOTE first and CREDIT fifth, and account 1 adds two,
    // which makes seven. Account 2, whose description starts with "@", adds none.
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0][0] + fields[0][1], "QUOTE7");
    EXPECT_EQ(fields[4][0] + fields[4][1], "CREDITCR12");
    EXPECT_EQ(fields[5][0] + fields[5][1], "B1ChqNo300");
    EXPECT_EQ(fields[6][0], "B1PayRef");
}

TEST_F(DocumentNumbers, ReconciliationStampsTickedPaymentsOnly)
{
    // The counter starts at 0, yet the stamp expected is 2, because payment 3 already carries 1.
    // The counter must end at the number stamped.
    Run("UPDATE Control SET CFLastBR = 0");
    Run("INSERT INTO Payments (PayInvID, PayNom, PayAmnt, PayBRec) VALUES (1, 'B1', 5, -1)");
    Run("INSERT INTO Payments (PayInvID, PayNom, PayAmnt, PayBRec) VALUES (2, 'B1', 6, -1)");
    Run("INSERT INTO Payments (PayInvID, PayNom, PayAmnt, PayBRec) VALUES (3, 'B1', 7, 1)");
    Run("INSERT INTO Payments (PayInvID, PayNom, PayAmnt, PayBRec) VALUES (4, 'B1', 8, 0)");
    // The recordset holds all the payments, so it is the commit that has to pick out those marked
    // -1 and leave the 1 and the 0 as they are.
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Payments"), jet::dbOpenDynaset);
    EXPECT_TRUE(DataBase_Update_Functions::CommitBankReconciliation(rs));
    EXPECT_EQ(Column(QStringLiteral("SELECT PayBRec FROM Payments ORDER BY PayInvID")).join(','), "2,2,1,0");
    EXPECT_EQ(Long("SELECT CFLastBR FROM Control"), 2);
    EXPECT_EQ(Data_Handling::GetMaxPayID(), Long("SELECT MAX(PayID) FROM Payments"));
    // With no payments MAX gives Null, which must come back as 0 and not as an error.
    Run("DELETE FROM Payments");
    EXPECT_EQ(Data_Handling::GetMaxPayID(), 0);
}

TEST_F(DocumentNumbers, PayrollAdjustmentSign)
{
    // E keeps the sign of the amount and R turns it round. The third nominal, A, must raise an
    // error, so the line after that call is reached only if nothing was raised.
    const vb::Currency ten = vb::Currency::FromDouble(10);
    EXPECT_EQ(Data_Handling::PRADVFUV(QStringLiteral("E"), ten), ten);
    EXPECT_EQ(Data_Handling::PRADVFUV(QStringLiteral("R"), ten), -ten);
    try {
        Data_Handling::PRADVFUV(QStringLiteral("A"), ten);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22522);
        EXPECT_EQ(e.Description(), "Invalid Nominal for PR Adjustment");
    }
}

} // namespace DocumentNumbers_tests
