// Accruals and prepayments, VAT returns and their submission records, and
// the posting of a VAT period, on a small ledger.
#include "libs/accounts/valuation/CAccFunctions.h"
#include "libs/accounts/valuation/tests/ValuationDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

namespace CAccFunctions_tests {

using valuationtest::dmy;
using valuationtest::money;

// Holds one accrual as two opposite invoice lines, 50 and 51, on either side of the year end, with
// a payment of the same amount behind each. Tests change it through acc and then read the tables
// back with line(), pay() and rows().
class AccountsLedger : public valuationtest::ValuationDataSet {
protected:
    void SetUp() override
    {
        ValuationDataSet::SetUp();
        // An accrual of 100.00 across 31/03/2024 on E1, its second half's
        // reference padded with blanks.
        accrualHalf(50, dmy(31, 3, 2024), "ACC", 100, "1", dmy(1, 4, 2024));
        accrualHalf(51, dmy(1, 4, 2024), " ACC ", -100, "2", dmy(1, 4, 2024));
    }

    // The line and its payment share one id, which is how pay() finds the payment of a line. The
    // code is '1' or '2' for the halves of an accrual; a prepayment carries '3' and '4'.
    void accrualHalf(int id, vb::Date d, const char* ref, double net, const char* code, vb::Date payDate)
    {
        run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, "
                           "InvPRCreated, InvVatClaim) VALUES (%1, 1, %2, '%3', 'E1', 'P', 'Rent', %4, '%5', 0)")
                .arg(id).arg(us(d), QLatin1String(ref)).arg(net).arg(QLatin1String(code)));
        run(QStringLiteral("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) "
                           "VALUES (%1, 'C1', %2, %3, '%4', 0)")
                .arg(id).arg(us(payDate)).arg(net).arg(QLatin1String(ref)));
    }

    vb::Variant line(int id, const char* field) { return value("Invoice", field, QStringLiteral("InvID = %1").arg(id)); }
    vb::Variant pay(int id, const char* field) { return value("Payments", field, QStringLiteral("PayInvID = %1").arg(id)); }
    // Count(*) is passed as if it were a field name, and the default condition holds for every
    // row, so without one the whole table is counted.
    long rows(const char* table, const QString& where = QStringLiteral("1 = 1"))
    {
        return vb::NzLng(value(table, "Count(*)", where));
    }

    CAccFunctions acc;
};

// With "P" the codes go from 1 and 2 to 3 and 4 and the signs turn round: an amount of 40 gives
// -40 on the first line and 40 on the second. The date passed in becomes that of the first line
// and of both payments, while the second line falls a day later. The payments' nominal C1 is not
// among the arguments and has to survive.
TEST_F(AccountsLedger, AnAccrualIsReadAndRewrittenAsAPrepayment)
{
    jet::RecordsetPtr rs;
    ASSERT_TRUE(acc.GetAccrualRS(50, rs));
    ASSERT_TRUE(acc.AmendAccrual(rs, QStringLiteral("P"), QStringLiteral("PRE"), dmy(31, 3, 2024), 2,
                                 QStringLiteral("R5"), money(40), QStringLiteral("Fees")));
    rs->Close();
    const struct {
        int id;
        double net;
        const char* code;
        vb::Date date, payDate;
    } want[] = {{50, -40, "3", dmy(31, 3, 2024), dmy(31, 3, 2024)}, {51, 40, "4", dmy(1, 4, 2024), dmy(31, 3, 2024)}};
    for (const auto& w : want) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(vb::CCur(line(w.id, "InvNet")), money(w.net));
        EXPECT_EQ(vb::NzStr(line(w.id, "InvPRCreated")), QLatin1String(w.code));
        EXPECT_EQ(vb::NzStr(line(w.id, "InvType")), QStringLiteral("S"));   // a revenue nominal
        EXPECT_EQ(vb::NzStr(line(w.id, "InvRef")), QStringLiteral("PRE"));
        EXPECT_EQ(vb::NzLng(line(w.id, "InvNAID")), 2);
        EXPECT_EQ(vb::CDate(line(w.id, "InvDate")), w.date);
        EXPECT_EQ(vb::CCur(pay(w.id, "PayAmnt")), money(w.net));
        EXPECT_EQ(vb::CDate(pay(w.id, "PayDate")), w.payDate);
        EXPECT_EQ(vb::NzStr(pay(w.id, "PayNom")), QStringLiteral("C1"));
    }
}

TEST_F(AccountsLedger, ALineThatIsNoSystemAccrualIsRefused)
{
    run("UPDATE Invoice SET InvPRCreated = 'A' WHERE InvID = 50");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    jet::RecordsetPtr rs;
    EXPECT_FALSE(acc.GetAccrualRS(50, rs));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Errors found in Returned Recordset for GAR"));
    // The recordset is handed back open even when the accrual is refused, and closing it falls to
    // the caller.
    rs->Close();
}

TEST_F(AccountsLedger, AnAmendmentFailingAtTheSecondHalfSavesNeither)
{
    // Another line already holds the reference on the second half's date: a
    // unique index refuses the second half once the first is saved.
    run("INSERT INTO Invoice (InvID, InvDate, InvRef, InvNom, InvType, InvNet) VALUES (60, #04/01/2024#, 'NEW', 'E1', 'P', 1)");
    run("CREATE UNIQUE INDEX DateRef ON Invoice (InvDate, InvRef)");
    jet::RecordsetPtr rs;
    ASSERT_TRUE(acc.GetAccrualRS(50, rs));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(acc.AmendAccrual(rs, QStringLiteral("A"), QStringLiteral("NEW"), dmy(31, 3, 2024), 1,
                                  QStringLiteral("E1"), money(70), QStringLiteral("Rent")));
    rs->Close();
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
        QStringLiteral("An Error Occured whilst Saving your amendments - Amendments NOT Saved\r\rError - ")));
    // The first half had already been saved when the second failed, so the old 100 and 'ACC' show
    // that its save was undone, payment included.
    EXPECT_EQ(vb::CCur(line(50, "InvNet")), money(100));
    EXPECT_EQ(vb::NzStr(line(50, "InvRef")), QStringLiteral("ACC"));
    EXPECT_EQ(vb::CCur(pay(50, "PayAmnt")), money(100));
}

TEST_F(AccountsLedger, DeletionIsRefusedUnlessThePairIsCompleteAndUntouched)
{
    const struct {
        const char* name;
        const char* change;
        const char* message;
    } refusals[] = {
        {"second half missing", "UPDATE Invoice SET InvID = 58 WHERE InvID = 51",
         "Delete Failed - Cannot Locate Complete Accrual/Pre-Payment"},
        {"not system generated", "UPDATE Invoice SET InvPRCreated = '2' WHERE InvID = 50",
         "This is not a system generated Accrual/PrePayment - Cannot Delete!"},
        {"claimed for VAT", "UPDATE Invoice SET InvVatClaim = 3 WHERE InvID = 51",
         "This Accrual/PrePayment has been updated for VAT - Cannot Delete!"},
        {"wrong second half", "UPDATE Invoice SET InvPRCreated = '4' WHERE InvID = 51",
         "The 2nd part of the Accrual/PrePayment is incorrect - Cannot Delete!"},
        {"a payment missing", "DELETE FROM Payments WHERE PayInvID = 51",
         "Delete Failed - Cannot Locate Complete Accrual/Pre-Payment"},
        {"reconciled", "UPDATE Payments SET PayBRec = 1 WHERE PayInvID = 51",
         "One or more payments for this transfer have been reconciled - Cannot Delete!"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // The spoiled data lives inside a transaction that is rolled back, so the next row and the
        // final deletion start from the intact pair.
        db->BeginTrans();
        run(r.change);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(acc.DeleteAccrual(50));
        EXPECT_EQ(dialogs.LastAsked().prompt, QLatin1String(r.message));
        // Two lines and two payments make 4 rows. Only the change starting with DELETE removes one
        // itself, leaving 3; a lower count would mean the refused call had deleted something.
        EXPECT_EQ(rows("Invoice") + rows("Payments"), r.change[0] == 'D' ? 3 : 4);
        db->Rollback();
    }
    EXPECT_TRUE(acc.DeleteAccrual(50));
    EXPECT_EQ(rows("Invoice"), 0);
    EXPECT_EQ(rows("Payments"), 0);
}

// Adds the VAT tables, the shared Control recordset and two May lines, a purchase of 100 and a
// sale of 300. The base fixture has to be set up first, as it provides the database used here; its
// accrual falls before 1 May and stays out of the period.
class VATPosting : public AccountsLedger {
protected:
    void SetUp() override
    {
        AccountsLedger::SetUp();
        run("CREATE TABLE VATReturns (VRID COUNTER, VRClaimID LONG, VRPeriodDate DATETIME, VRStatus LONG, VRHCID LONG, "
            "VRVATOnSales CURRENCY, VRVATOnECAcq CURRENCY, VRVATOnPurchases CURRENCY, VRNetSales CURRENCY, "
            "VRNetPurchases CURRENCY, VRNetECSupplies CURRENCY, VRNetECAcq CURRENCY, VRAASRqd BIT, "
            "VRAASBalance CURRENCY, VRAmendedValues BIT)");
        run("CREATE TABLE HMRCComms (HCID COUNTER, HCType INTEGER, HCPayrollYear INTEGER, HCStatus INTEGER, "
            "HCSubmittedDate DATETIME, HCCorrelationID TEXT(32), HCXMLOut MEMO, HCXMLResponse MEMO)");
        g->g_rsControl = g->DBDll->OpenRecordset(QStringLiteral("Control"), jet::dbOpenDynaset);
        g->g_lngVATNAID = 9;
        invoiceLine(1, 0, "P", dmy(1, 5, 2024), 1, 100, "E1");
        invoiceLine(2, 0, "S", dmy(2, 5, 2024), 1, 300, "R1");
    }

    // Slots count from 1 and follow the column order of VATReturns, from VRID to VRAmendedValues.
    // Slots 6 to 12 each hold their own number as money, so two swapped columns would show: slot
    // 9, VRNetSales, must read back as 9.
    CAccFunctions::VATReturnArray returnOf(int claim, int status)
    {
        CAccFunctions::VATReturnArray a;
        a[1] = vb::Variant(std::int32_t(12345));
        a[2] = vb::Variant(std::int32_t(claim));
        a[3] = vb::Variant(dmy(30, 6, 2024));
        a[4] = vb::Variant(std::int32_t(status));
        a[5] = vb::Variant(std::int32_t(0));
        for (int i = 6; i <= 12; ++i) a[i] = vb::Variant(money(i));
        a[13] = vb::Variant(false);
        a[14] = vb::Variant(money(0));
        a[15] = vb::Variant(false);
        return a;
    }

    jet::RecordsetPtr periodLines()
    {
        return g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE InvDate >= #05/01/2024#"),
                                       jet::dbOpenDynaset);
    }
};

TEST_F(VATPosting, ReturnsAreAddedReadAmendedAndLinkedToASubmission)
{
    // The 12345 in slot 1 must be ignored, since VRID is a counter and the table gives out the
    // number.
    const std::int32_t id = acc.VATReturns_Add(returnOf(7, 0));
    EXPECT_NE(id, 12345);
    auto got = acc.VATReturns_Get(id);
    EXPECT_EQ(vb::NzLng(got[1]), id);
    EXPECT_EQ(vb::NzLng(got[2]), 7);
    EXPECT_EQ(vb::CCur(got[9]), money(9));
    try {
        acc.VATReturns_Get(id + 100);
        FAIL() << "a missing return was read";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.Source().startsWith(QStringLiteral("VATReturns_Get|")));
    }

    auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM VATReturns WHERE VRID = %1").arg(id), jet::dbOpenDynaset);
    EXPECT_TRUE(acc.VATReturns_Amend(returnOf(8, 0), rs));
    rs->Close();
    EXPECT_EQ(vb::NzLng(acc.VATReturns_Get(id)[2]), 8);

    // A second return with status 3 must be left out of the list of outstanding ones, so the list
    // ends after the first.
    const std::int32_t other = acc.VATReturns_Add(returnOf(9, 3));
    auto outstanding = acc.VATReturns_Get_HMRCComms();
    ASSERT_FALSE(outstanding->EOF_());
    EXPECT_EQ(vb::NzLng(outstanding->Fields(QStringLiteral("VRID")).Value()), id);
    outstanding->MoveNext();
    EXPECT_TRUE(outstanding->EOF_());
    outstanding->Close();
    (void)other;

    const std::int32_t hcid = acc.VATReturns_Create_HMRCComms_Rec(id);
    EXPECT_EQ(vb::NzLng(value("VATReturns", "VRHCID", QStringLiteral("VRID = %1").arg(id))), hcid);
    EXPECT_EQ(vb::NzLng(value("HMRCComms", "HCType", QStringLiteral("HCID = %1").arg(hcid))), 3);
    auto linked = acc.VATReturns_Get_HMRCComms(0, 0, 0, hcid);
    EXPECT_FALSE(linked->EOF_());
    linked->Close();

    // The link fails: the new submission record goes as well.
    run("DROP TABLE VATReturns");
    EXPECT_THROW(acc.VATReturns_Create_HMRCComms_Rec(id), vb::Error);
    // The row left is the one from the earlier call that succeeded; a second would mean the new
    // record outlived the failed link.
    EXPECT_EQ(rows("HMRCComms"), 1);
}

TEST_F(VATPosting, APaymentIsPostedAndThePeriodsLinesMarked)
{
    auto rs = periodLines();
    ASSERT_TRUE(acc.UpdateVAT(rs, false, money(40), dmy(31, 5, 2024), true, dmy(30, 6, 2024), vb::Variant(QStringLiteral("CHQ1")),
                              vb::Variant(QStringLiteral("B1"))));
    rs->Close();
    EXPECT_EQ(vb::NzStr(line(100, "InvType")), QStringLiteral("P"));
    EXPECT_EQ(vb::NzStr(line(100, "InvDesc")), QStringLiteral("Created VAT PAYMENT"));
    EXPECT_EQ(vb::NzStr(line(100, "InvPaidInd")), QStringLiteral("F"));
    EXPECT_EQ(vb::NzLng(line(100, "InvNAID")), 9);
    EXPECT_EQ(vb::CCur(pay(100, "PayAmnt")), money(40));
    EXPECT_EQ(vb::NzStr(pay(100, "PayNom")), QStringLiteral("B1"));
    for (int id : {1, 2, 100}) EXPECT_EQ(vb::NzLng(line(id, "InvVatClaim")), 8) << id;
    EXPECT_EQ(vb::NzLng(value("Control", "CFNextInv", QStringLiteral("1 = 1"))), 101);
    EXPECT_EQ(vb::NzLng(value("Control", "CFLastVatUD", QStringLiteral("1 = 1"))), 8);

    // A refund of nothing, unpaid, keeping line 2 out: settled by a zero payment on C1.
    auto exceptions = g->DBDll->OpenRecordset(QStringLiteral("SELECT InvID FROM Invoice WHERE InvID = 2"), jet::dbOpenSnapshot);
    // Clears the marks of the first posting so that the same lines can be claimed again, this time
    // under number 9.
    run("UPDATE Invoice SET InvVatClaim = 0");
    rs = periodLines();
    ASSERT_TRUE(acc.UpdateVAT(rs, true, money(0), dmy(30, 6, 2024), false, vb::Date(), vb::Variant(), vb::Variant(),
                              false, exceptions));
    rs->Close();
    exceptions->Close();
    EXPECT_EQ(vb::NzStr(line(101, "InvDesc")), QStringLiteral("Created VAT REFUND"));
    EXPECT_EQ(vb::CCur(pay(101, "PayAmnt")), money(0));
    EXPECT_EQ(vb::NzStr(pay(101, "PayNom")), QStringLiteral("C1"));
    EXPECT_EQ(vb::NzLng(line(1, "InvVatClaim")), 9);
    EXPECT_EQ(vb::NzLng(line(2, "InvVatClaim")), 0);
    EXPECT_EQ(vb::NzLng(line(101, "InvVatClaim")), 9);
}

TEST_F(VATPosting, AFailureWhileMarkingLeavesEverythingAsItWas)
{
    auto exceptions = g->DBDll->OpenRecordset(QStringLiteral("SELECT InvID FROM Invoice"), jet::dbOpenSnapshot);
    exceptions->Close();   // a closed list fails when the marking asks it
    auto rs = periodLines();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(acc.UpdateVAT(rs, false, money(40), dmy(31, 5, 2024), true, dmy(30, 6, 2024),
                               vb::Variant(QStringLiteral("CHQ1")), vb::Variant(QStringLiteral("B1")), false, exceptions));
    rs->Close();
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    // Line, payment, marks and both control numbers are one unit: a failure in the marking must
    // leave none of them behind.
    EXPECT_EQ(rows("Invoice", QStringLiteral("InvID = 100")), 0);
    EXPECT_EQ(rows("Payments", QStringLiteral("PayInvID = 100")), 0);
    EXPECT_EQ(rows("Invoice", QStringLiteral("InvVatClaim > 0")), 0);
    EXPECT_EQ(vb::NzLng(value("Control", "CFNextInv", QStringLiteral("1 = 1"))), 100);
    EXPECT_EQ(vb::NzLng(value("Control", "CFLastVatUD", QStringLiteral("1 = 1"))), 7);
    // The shared recordset is checked apart from the table, since a row it still held with 101
    // would give the next posting a wrong number.
    EXPECT_EQ(vb::NzLng(g->g_rsControl->Fields(QStringLiteral("CFNextInv")).Value()), 100);
}

} // namespace CAccFunctions_tests
