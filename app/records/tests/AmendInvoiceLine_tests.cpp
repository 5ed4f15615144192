// Amending a stored invoice line: VAT-claimed lines keep their amounts, EC
// VAT and the batch number, the VAT-claim flag of a type change, payment
// adjustment, revaluation for both years and the refused date change.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/InvoiceLedger.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace AmendInvoiceLine_tests {

// Stores invoice lines through the program's own insert routine, amends them and compares the
// database rows with what is expected. Store and Amend share one document key, so Amend can reopen
// the lines and payments that Store has just written. Message boxes are answered from a script,
// and the stock valuation is replaced by a recorder, which lets a test prove that a refused change
// revalued nothing. Tests build a basic amendment with Change and then set the extra fields they
// need.
class AmendInvoiceLine : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        ErrorHandling::SetProgramEndHandler([] {});
        auto& g = *xavora::g;
        g.strCurFormat = QStringLiteral("#,##0.00");
        // Closed years ending 2019 and 2020: 2021 is the current year.
        Run("DELETE FROM YearEnds");
        Run("INSERT INTO YearEnds (YEDate) VALUES (#12/31/2019#)");
        Run("INSERT INTO YearEnds (YEDate) VALUES (#12/31/2020#)");
        Run("UPDATE Control SET CFThisYE = #12/31/2021#");
        // Loads the year ends from the tables, so it has to follow the inserts and the Control
        // update above.
        DataSetSettings::LoadYearEnds(*db);
        // Notes each revaluation request as "item/year" instead of valuing stock. It captures this
        // fixture, which is why TearDown resets the services.
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString&, std::int32_t year) {
            revalued << QStringLiteral("%1/%2").arg(id).arg(year);
        };
    }
    void TearDown() override
    {
        Update_DataSet::ResetServices();
        ErrorHandling::SetProgramEndHandler({});
        xavtest::TradeDataSetTest::TearDown();
    }
    static vb::Currency Money(double d) { return vb::Currency::FromDouble(d); }

    // One stored line of the document INV1 (with a payment when payNom is given).
    std::int32_t Store(const char* type, const char* rate, int claim, double net, double vat, const char* batch = "",
                       const char* payNom = "", int brec = 0)
    {
        // The insert routine takes its values by position. Positions not set here stay empty; 2, 3
        // and 4 hold the account, date and reference by which Amend finds the document again.
        vb::VariantArray line(27);
        line[2] = 5;
        line[3] = D(2021, 3, 11);
        line[4] = QStringLiteral("INV1");
        line[5] = QStringLiteral("S2");
        line[7] = QString::fromLatin1(type);
        line[8] = QStringLiteral("Line");
        line[9] = net;
        line[10] = vat;
        line[11] = QString::fromLatin1(rate);
        line[14] = QString::fromLatin1(batch);
        line[17] = claim;
        // The payment positions are filled only when a bank code is given, and the amount then
        // settles the line in full: 100 + 20 = 120.
        if (*payNom) {
            line[21] = QString::fromLatin1(payNom);
            line[22] = D(2021, 3, 11);
            line[23] = net + vat;
            line[24] = QStringLiteral("CHQ1");
            line[25] = brec;
        }
        std::int32_t id = 0;
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value; after
        // a failure the test goes on with whatever id holds.
        EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, true, id));
        // A positive claim number is also written straight to the row, so the line counts as
        // claimed whatever the insert stored. A claim of -1 goes through the insert alone.
        if (claim > 0) Run(QStringLiteral("UPDATE Invoice SET InvVatClaim = %1 WHERE InvID = %2").arg(claim).arg(id));
        return id;
    }
    // Leaves the type, the on/off date and the payment adjustment at their defaults; a test sets
    // them on the returned value.
    DataBase_Update_Functions::InvoiceLineAmendment Change(std::int32_t id, const char* rate, double net, double vat)
    {
        DataBase_Update_Functions::InvoiceLineAmendment a;
        a.lngInvID = id;
        a.strNominal = QStringLiteral("S2");
        a.strDesc = QStringLiteral("Amended");
        a.strVatRate = QString::fromLatin1(rate);
        a.curNet = Money(net);
        a.curVAT = Money(vat);
        return a;
    }
    bool Amend(const DataBase_Update_Functions::InvoiceLineAmendment& a, bool force = false)
    {
        // Reopened for every amendment so that the recordsets hold the current rows. The key has
        // to match the one in Store.
        invoiceledger::OpenDocumentRecordsets(5, D(2021, 3, 11), QStringLiteral("INV1"), lines, payments);
        return DataBase_Update_Functions::AmendInvoiceLine(lines, payments, a, force);
    }
    QString Stored(std::int32_t id)
    {
        // The & operator treats Null as empty text, so a cleared batch number shows as nothing
        // between two bars instead of making the whole result Null.
        return Text(QStringLiteral("SELECT InvType & '|' & InvDesc & '|' & InvVATRate & '|' & InvNet & '|' & InvVAT & '|' & "
                                   "InvBatchNo & '|' & InvVatClaim FROM Invoice WHERE InvID = %1")
                        .arg(id));
    }
    jet::RecordsetPtr lines, payments;
    QStringList revalued;
};

TEST_F(AmendInvoiceLine, RatesAndAmounts)
{
    // An empty newType asks for no change of type, and warnings is the exact number of boxes
    // expected. In the first case VZ with 90 and 0 is asked for, but the claimed line keeps VS,
    // 100 and 20 and takes only the new description. In the third, the VAT of 15 moves to the
    // batch number in place of B9 and InvVAT becomes 0.
    const struct {
        const char* name;
        const char* type; const char* rate; int claim; double net, vat; const char* batch;
        const char* newType; const char* newRate; double newNet, newVat; int warnings;
        const char* stored;
    } cases[] = {
        {"claimed line keeps rate and amounts", "S", "VS", 3, 100, 20, "", "", "VZ", 90, 0, 3,
         "S|Amended|VS|100|20||3"},
        {"leaving EC VAT clears the batch number", "P", "VX", 0, 100, 15, "", "", "VS", 100, 20, 0,
         "P|Amended|VS|100|20||0"},
        {"EC VAT keeps its VAT in the batch number", "P", "VS", 0, 100, 20, "B9", "", "VX", 100, 15, 0,
         "P|Amended|VX|100|0|15|0"},
        {"a goods note turned purchase comes into VAT", "R", "VO", -1, 50, 0, "", "P", "VO", 50, 0, 0,
         "P|Amended|VO|50|0||0"},
    };
    for (const auto& c : cases) {
        const std::int32_t id = Store(c.type, c.rate, c.claim, c.net, c.vat, c.batch);
        // A new script for each case, so answers and recorded boxes do not carry over to the next.
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < c.warnings; ++i) dialogs.Answer(forms::vbOK);
        auto a = Change(id, c.newRate, c.newNet, c.newVat);
        a.strType = QString::fromLatin1(c.newType);
        EXPECT_TRUE(Amend(a)) << c.name;
        EXPECT_EQ(static_cast<int>(dialogs.Asked().size()), c.warnings) << c.name;
        EXPECT_EQ(Stored(id), QString::fromLatin1(c.stored)) << c.name;
        // All cases store under the same document key, so a row left behind would be opened
        // together with the next case's line.
        Run("DELETE FROM Payments");
        Run("DELETE FROM Invoice");
    }
}

TEST_F(AmendInvoiceLine, AnAmountChangeAgainstReconciledPaymentsSavesNothing)
{
    // This is global state, so the test sets it back to 0 at its end.
    xavora::g->g_intACCLevel = 1;
    // The 4 marks the payment of 120 as reconciled. The amendment would raise the total to 150 +
    // 30 = 180, so it is refused.
    const std::int32_t id = Store("S", "VS", 0, 100, 20, "", "B1", 4);
    const QString before = Stored(id);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Amend(Change(id, "VS", 150, 30)));
    EXPECT_EQ(dialogs.LastAsked().prompt, "An Error Occured whilst Saving your amendments - Amendments NOT Saved");
    EXPECT_EQ(Stored(id), before);
    xavora::g->g_intACCLevel = 0;
}

TEST_F(AmendInvoiceLine, PaymentFollowsTheNewTotal)
{
    const std::int32_t id = Store("S", "VS", 0, 100, 20, "", "B1");
    auto a = Change(id, "VS", 150, 30);
    // With this set, the payment of 120 is rewritten to 150 + 30 = 180, and the line's paid
    // indicator reads F afterwards.
    a.blnAdjustPayments = true;
    EXPECT_TRUE(Amend(a));
    EXPECT_EQ(Long(QStringLiteral("SELECT PayAmnt FROM Payments WHERE PayInvID = %1").arg(id)), 180);
    EXPECT_EQ(Text(QStringLiteral("SELECT InvPaidInd FROM Invoice WHERE InvID = %1").arg(id)), "F");
}

// The accounting-year check of stock dates refuses moving a stocked line's
// on/off date into another year: nothing is changed or revalued.
TEST_F(AmendInvoiceLine, AStockLineCannotMoveItsOnOffDateIntoAnotherYear)
{
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('E', 'A', 98, 'ZM', 'Medicines')");
    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSTradNom) VALUES (900, 'ZM', 'Drug', True, 'E98')");
    const std::int32_t id = Store("P", "VS", 0, 100, 20);
    // Store gives no stock item, so the line is tied to item 900 here. The item, its nominal E98
    // and the line have to agree for it to count as a stocked line.
    Run(QStringLiteral("UPDATE Invoice SET InvStkID = 900, InvNom = 'E98', InvOFDate = #03/11/2021# WHERE InvID = %1").arg(id));
    auto a = Change(id, "VS", 150, 30);
    a.strNominal = QStringLiteral("E98");
    // An on/off date in another accounting year than the stored one.
    auto& pf = *xavora::pf;
    const std::int32_t oldYear = pf.YearDateOrdinal(D(2021, 3, 11));
    a.dtmOFDate = D(2021, 3, 11);
    // Starting from the stored date makes the condition true at first; the loop then tries 1 June
    // of each year from 2010 and stops at the first one with another ordinal.
    for (int y = 2010; y < 2040 && pf.YearDateOrdinal(a.dtmOFDate) == oldYear; ++y) a.dtmOFDate = D(y, 6, 1);
    // Guards against a search that found no other year, as the refusal would then not be tested at
    // all.
    ASSERT_NE(pf.YearDateOrdinal(a.dtmOFDate), oldYear);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_FALSE(Amend(a));
    // Stops the test here if no box was shown, because the next line reads the first one.
    ASSERT_FALSE(dialogs.Asked().empty());
    EXPECT_TRUE(dialogs.Asked()[0].prompt.startsWith(QStringLiteral("You cannot "))) << dialogs.Asked()[0].prompt.toStdString();
    // The literal #03/11/2021# above is month first, so the unchanged date reads 11/03/2021 when
    // shown day first.
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(InvOFDate, 'dd/mm/yyyy') FROM Invoice WHERE InvID = %1").arg(id)),
              "11/03/2021");
    // The net of 150 was asked for in the same amendment; finding 100 shows that the refusal
    // covers the whole change, not the date alone.
    EXPECT_EQ(Long(QStringLiteral("SELECT InvNet FROM Invoice WHERE InvID = %1").arg(id)), 100);
    EXPECT_TRUE(revalued.isEmpty());
}

} // namespace AmendInvoiceLine_tests
