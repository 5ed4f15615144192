// Whether document lines may be amended, and the arithmetic of a line.
#include "app/records/Accounts_Functions.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Collections.h"

#include <gtest/gtest.h>

namespace DocumentChecks_tests {

// Tests the rules for changing documents and the sums behind their lines, all through
// Accounts_Functions. Lines and payments are written by the base class helpers, then opened as
// recordsets by Lines and Payments and passed to the checks, which judge a document by both
// together. Results depend on shared state as well: the VAT rates set up here, the accounts level
// in xavora::g, and row locks held in the database. The arithmetic tests need no stored lines,
// except the one for the VAT still due.
class DocumentChecks : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        // The rates are replaced so that the expected sums rest on two known codes: '1' at 20% and
        // 'VO' at 0%.
        Run("DELETE FROM VatCodes");
        Run("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('1', 20, 'Standard')");
        Run("INSERT INTO VatCodes (VatCode, VatPerCent, VatDesc) VALUES ('VO', 0, 'Outside')");
    }
    // BETWEEN includes both ends, so the same number given twice selects one line.
    jet::RecordsetPtr Lines(long first, long last)
    {
        return db->OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE InvID BETWEEN %1 AND %2 ORDER BY InvID")
                                     .arg(first)
                                     .arg(last),
                                 jet::dbOpenDynaset);
    }
    // Ordered by payment number and not by line. Numbers that match no payment, such as 0 and 0,
    // give an empty recordset, which stands for an unpaid document.
    jet::RecordsetPtr Payments(long first, long last)
    {
        return db->OpenRecordset(
            QStringLiteral("SELECT * FROM Payments WHERE PayInvID BETWEEN %1 AND %2 ORDER BY PayID").arg(first).arg(last),
            jet::dbOpenDynaset);
    }
};

TEST_F(DocumentChecks, LineValuesFromAnAmountOrAUnitPrice)
{
    struct Case {
        // The first letter tells how the amount is meant and the rest is the VAT code. G1 takes
        // 120 as gross: 120 / 1.2 = 100 net and 20 VAT. N1 takes it as net: 24 VAT on top gives
        // 144 gross.
        const char* code;
        double amount;
        // False turns the sign of the VAT alone; net and gross stay positive.
        bool vatSign;
        // When false, gross and VAT come back as 0 and gross is not set equal to the net.
        bool withVAT;
        double net, gross, vat;
    } cases[] = {
        {"G1", 120, true, true, 100, 120, 20},
        {"G1", 120, false, true, 100, 120, -20},
        {"N1", 120, true, true, 120, 144, 24},
        {"N1", 120, true, false, 120, 0, 0},
        {"X9", 50, true, true, 50, 50, 0},   // a code not in the list: rate 0
    };
    for (const Case& c : cases) {
        vb::Currency net, gross, vat;
        double multiplier = 1;
        Accounts_Functions::CalcLineValues(QString::fromLatin1(c.code), vb::Currency::FromDouble(c.amount), net, gross,
                                           vat, multiplier, false, 0, QStringLiteral("P"), false, false,
                                           vb::Currency(), 0, 0, c.withVAT, c.vatSign, true);
        EXPECT_DOUBLE_EQ(net.ToDouble(), c.net) << c.code << " " << c.amount;
        EXPECT_DOUBLE_EQ(gross.ToDouble(), c.gross) << c.code;
        EXPECT_DOUBLE_EQ(vat.ToDouble(), c.vat) << c.code;
    }

    // From a unit price: 2.50 x 10 less 10 % is 22.50, and the multiplier 1.
    vb::Currency net, gross, vat;
    // Starts at 3 to show that it is reset: were it applied, 22.50 would become 67.50.
    double multiplier = 3;
    Accounts_Functions::CalcLineValues(QStringLiteral("N1"), vb::Currency(), net, gross, vat, multiplier, false, 0,
                                       QStringLiteral("P"), false, true, vb::Currency::FromDouble(2.5), 10, 10, false,
                                       true, false);
    EXPECT_DOUBLE_EQ(net.ToDouble(), 22.5);
    EXPECT_EQ(multiplier, 1);

    // An order or quotation takes the net branch whatever the code, and keeps
    // its multiplier only when asked.
    multiplier = 2;
    Accounts_Functions::CalcLineValues(QStringLiteral("G1"), vb::Currency::FromDouble(100), net, gross, vat, multiplier,
                                       true, 1, QStringLiteral("O"), true, false, vb::Currency(), 0, 0, true, true,
                                       false);
    // Had G1 been read as gross, the 100 would have been split. As an order it is net: 100 x 2 =
    // 200, with 20% of that, 40, as VAT.
    EXPECT_DOUBLE_EQ(net.ToDouble(), 200);
    EXPECT_DOUBLE_EQ(vat.ToDouble(), 40);
    multiplier = 2;
    Accounts_Functions::CalcLineValues(QStringLiteral("G1"), vb::Currency::FromDouble(120), net, gross, vat, multiplier,
                                       false, 1, QStringLiteral("S"), true, false, vb::Currency(), 0, 0, true, true,
                                       false);
    // A sale goes back to the gross reading, and the multiplier of 2 is dropped before it is used:
    // 120 gross gives 100 net, not 200.
    EXPECT_EQ(multiplier, 1);
    EXPECT_DOUBLE_EQ(net.ToDouble(), 100);
}

TEST_F(DocumentChecks, ALineIsAmendableUnlessClaimedGeneratedOrReconciled)
{
    Line(10, 5, D(2021, 5, 1), QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("E1"), 10, 0,
         QStringLiteral("Y"), 5, QStringLiteral("M"));
    Line(11, 5, D(2021, 5, 1), QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("E1"), 10, 0,
         QStringLiteral("Y"), 0, QStringLiteral("Q"));
    // The mark of -1 counts as reconciled or under reconciliation.
    Payment(1, 11, QStringLiteral("B1"), D(2021, 5, 1), 10, -1);

    // The later test's reason replaces the earlier one.
    QString reason;
    auto lines = Lines(10, 10);
    auto payments = Payments(10, 10);
    EXPECT_FALSE(Accounts_Functions::CAIA(lines, payments, reason));
    EXPECT_EQ(reason, "No Amend: Month End Stock Transfer");

    // Origin "Q" passes; a reconciled payment stops it only at accounts level 1.
    lines = Lines(11, 11);
    payments = Payments(11, 11);
    xavora::g->g_intACCLevel = 2;
    reason.clear();
    EXPECT_TRUE(Accounts_Functions::CAIA(lines, payments, reason));
    xavora::g->g_intACCLevel = 1;
    EXPECT_FALSE(Accounts_Functions::CAIA(lines, payments, reason));
    EXPECT_EQ(reason, "No Amend: Payment Reconciled / Under Reconciliation");

    // The whole document: origin "Q" too blocks it, and reconciled payments
    // always do.
    EXPECT_FALSE(Accounts_Functions::CAIL(Lines(11, 11), Payments(0, 0)));
    // A line with no claim and no special origin, to show that CAIL passes a document while
    // nothing stands in its way.
    Line(12, 5, D(2021, 5, 2), QStringLiteral("B"), QStringLiteral("P"), QStringLiteral("E1"), 10);
    EXPECT_TRUE(Accounts_Functions::CAIL(Lines(12, 12), Payments(12, 12)));
    Payment(2, 12, QStringLiteral("B1"), D(2021, 5, 2), 10, 3);
    xavora::g->g_intACCLevel = 2;
    EXPECT_FALSE(Accounts_Functions::CAIL(Lines(12, 12), Payments(12, 12)));
    EXPECT_EQ(ends, 0);
}

TEST_F(DocumentChecks, OrderLineColumnMapReplacesWhatTheDictionaryHeld)
{
    auto map = std::make_shared<vb::Dictionary>();
    // An entry that is not part of the map, to tell refilling the dictionary from adding to it.
    map->Add(vb::Variant(QStringLiteral("Old")), vb::Variant(99));
    Accounts_Functions::LoadOrderLineColumnMap(map);
    EXPECT_FALSE(map->Exists(vb::Variant(QStringLiteral("Old"))));
    // Columns count from 0, so the thirteen entries run from Array at 0 to Colour at 12.
    EXPECT_EQ(map->Count(), 13);
    EXPECT_EQ(map->Item(vb::Variant(QStringLiteral("Array"))).ToLong(), 0);
    EXPECT_EQ(map->Item(vb::Variant(QStringLiteral("VATVal"))).ToLong(), 11);
    EXPECT_EQ(map->Item(vb::Variant(QStringLiteral("Colour"))).ToLong(), 12);
}

TEST_F(DocumentChecks, ATransfersStatusByItsLinesAndPayments)
{
    // A transfer is two lines with consecutive numbers, 80 taking 50 out of B1 and 81 putting it
    // into E2. GTP is asked for it by the first number.
    Line(80, 0, D(2021, 5, 1), QStringLiteral("TR"), QStringLiteral("F"), QStringLiteral("B1"), -50);
    Line(81, 0, D(2021, 5, 1), QStringLiteral("TR"), QStringLiteral("T"), QStringLiteral("E2"), 50);
    Payment(1, 80, QStringLiteral("B1"), D(2021, 5, 1), -50, -1);
    Accounts_Functions::TransferStatus status;
    jet::RecordsetPtr rs;
    // Number 0 names no transfer and gives false.
    EXPECT_FALSE(Accounts_Functions::GTP(0, status, false, rs));
    // Reconciliation mark -1: reconciled when editing, not when reading.
    ASSERT_TRUE(Accounts_Functions::GTP(80, status, false, rs));
    EXPECT_FALSE(status.blnFirstReconciled);
    EXPECT_TRUE(status.blnAmendable);
    ASSERT_TRUE(Accounts_Functions::GTP(80, status, true, rs));
    EXPECT_TRUE(status.blnFirstReconciled);
    EXPECT_FALSE(status.blnAmendable);
    ASSERT_TRUE(rs);
    // When opened for editing, the recordset comes back positioned on the first line of the pair.
    EXPECT_EQ(vb::NzLng((*rs)(QStringLiteral("InvID"))), 80);
    rs->Close();

    Run("UPDATE Invoice SET InvPRCreated = 'M', InvVatClaim = 3 WHERE InvID = 81");
    ASSERT_TRUE(Accounts_Functions::GTP(80, status, false, rs));
    EXPECT_TRUE(status.blnVATMarked);
    EXPECT_TRUE(status.blnSystemCreated);
    EXPECT_EQ(status.strOrigin, "M");

    // Held by another computer: the question; Cancel gives up, Retry tries again.
    db->Lock(QStringLiteral("Row Invoice 81"), QStringLiteral("PC9"), QStringLiteral("Bank Reconciliation"));
    // The lock taken above is on the second line, 81, which is enough to keep the whole transfer
    // from being edited.
    int asked = 0;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        boxes << r.prompt;
        forms::DialogAnswer a;
        a.button = ++asked == 1 ? forms::vbCancel : forms::vbRetry;
        // The other computer lets go before Retry is returned, so the repeated attempt finds the
        // row free. Otherwise the question would come up again.
        if (asked == 2) db->Unlock(QStringLiteral("Row Invoice 81"), QStringLiteral("PC9"));
        return a;
    });
    EXPECT_FALSE(Accounts_Functions::GTP(80, status, true, rs));
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("The requested Transfer is not available for editing.")));
    EXPECT_TRUE(Accounts_Functions::GTP(80, status, true, rs));
    // One question for each call: the first ended in Cancel, and the second went through after its
    // single Retry.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ends, 0);
}

TEST_F(DocumentChecks, TheVATPartOfWhatIsStillDue)
{
    Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (5, 'S', 'Supplier')");
    // 100 net and 20 VAT make a document of 120, of which the payment below covers 60.
    Line(90, 5, D(2021, 5, 1), QStringLiteral("VP1"), QStringLiteral("P"), QStringLiteral("E1"), 100, 20,
         QStringLiteral("P"));
    Payment(1, 90, QStringLiteral("B1"), D(2021, 5, 1), 60);
    bool hasVAT = false;
    vb::Currency vat, due;
    QString code, finalType;
    Accounts_Functions::CalcVATPayOff(Lines(90, 90), hasVAT, vat, code, due, finalType);
    EXPECT_TRUE(hasVAT);
    EXPECT_EQ(code, "V1");
    EXPECT_DOUBLE_EQ(due.ToDouble(), 60);
    // The VAT due is in proportion to what is open: 60 of 120 is half, so half of the 20 VAT,
    // which is 10.
    EXPECT_DOUBLE_EQ(vat.ToDouble(), 10);
    EXPECT_EQ(finalType, "P");
}

} // namespace DocumentChecks_tests
