// Nominal codes, invoices and transfers on a small fixture data set.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/DaoConstants.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests empty ledger tables and short helpers that fill them, so each test writes just
// the rows it is about. Invoices and payments belong together through the invoice number, and two
// invoices with consecutive numbers form a transfer. Errors that the functions show instead of
// throwing are read back through script.
struct Ledger : ulvtest::ScratchDataSet {
    forms::ScriptedDialogs script;

    void SetUp() override
    {
        ScratchDataSet::SetUp();
        for (const char* t : {"Invoice", "Payments", "NominalCodes", "Description", "StockTypes"})
            xavdefs::ApplyTable(*db, *p_DataDefinition::Definition(QString::fromLatin1(t)));
        // Holds just the one column that the VAT test looks at. The Orders table is left out on
        // purpose here; that test creates it later.
        run("CREATE TABLE PrintedInvoiceLines (PILVATRate TEXT(2))");
    }

    // The date stands between # signs, which Jet reads month first: 03/04/2020 is the 4th of
    // March. The reference goes in as given, so a caller writes a quote in it twice.
    void invoice(int id, const char* type, int naid, const char* date, const char* ref, const char* nom, double net)
    {
        run(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvNAID, InvDate, InvRef, InvNom, InvNet) VALUES (%1, '%2', %3, #%4#, '%5', '%6', %7)")
                .arg(id).arg(QLatin1String(type)).arg(naid).arg(QLatin1String(date)).arg(QLatin1String(ref))
                .arg(QLatin1String(nom)).arg(net));
    }
    // Date and reference are fixed; what the transfer checks need is the invoice, the nominal code
    // and the amount.
    void payment(int id, const char* nom, double amount)
    {
        run(QStringLiteral("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef) VALUES (%1, '%2', #01/01/2020#, %3, 'X')")
                .arg(id).arg(QLatin1String(nom)).arg(amount));
    }
    // Opens invoices n and n + 1 in that order. The left join keeps an invoice that has no
    // payment, and gives one row per payment where there are several, so a plain pair has two rows
    // and a pair with a split payment three.
    jet::RecordsetPtr transfer(int n)
    {
        return g->DBDll->OpenRecordset(
            QStringLiteral("SELECT Invoice.*, Payments.* FROM Invoice LEFT JOIN Payments ON Invoice.InvId = "
                           "Payments.PayInvID WHERE InvID = %1 OR InvID = %2 ORDER by InvID ASC")
                .arg(n).arg(n + 1),
            jet::dbOpenDynaset);
    }
    // A null stk is stored as Null and not as an empty text.
    void nominal(const char* type, int no, const char* desc, const char* seq = "1", const char* stk = nullptr,
                 const char* vat = "S1")
    {
        const QString stkValue = stk ? QStringLiteral("'%1'").arg(QLatin1String(stk)) : QStringLiteral("Null");
        run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomSeq, NomStkType, NomDFVAT, NomPLGroup) "
                           "VALUES ('%1', %2, '%3', '%4', %5, '%6', 0)")
                .arg(QLatin1String(type)).arg(no).arg(QLatin1String(desc)).arg(QLatin1String(seq))
                .arg(stkValue).arg(QLatin1String(vat)));
    }
    // Lists the codes in the order of the recordset and leaves it at its end; an empty one gives
    // an empty list.
    QStringList codes(jet::Recordset& rs)
    {
        QStringList out;
        if (rs.BOF_() && rs.EOF_()) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << rs.Fields(QStringLiteral("Code")).Value().ToString();
        return out;
    }
};

TEST_F(Ledger, TransferSignByTheLettersOfBothSides)
{
    struct Case { const char* t; const char* o; int sign; };
    // Where a pair is listed both ways round, swapping the sides turns the sign, as with B1 and
    // R2. Blanks in front and small letters make no difference. An empty side is allowed and shows
    // no message.
    const Case cases[] = {
        {"B1", "R2", 1}, {"R2", "B1", -1}, {"P1", "V1", -1}, {"V1", "P1", 1}, {"L1", "R1", 1},
        {"R1", "M1", -1}, {"M1", "R1", 1}, {"S1", "R1", -1}, {"A1", "R1", -1}, {"V1", "L1", -1},
        {"L1", "A1", -1}, {"P1", "B1", -1}, {"B1", "P1", 1}, {" b3", "R1", 1}, {"r1", " b3", -1},
        {"", "R1", 1}, {"R1", "", 1}, {"C1", "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf->TransferSign(QString::fromLatin1(c.t), QString::fromLatin1(c.o)), c.sign) << c.t << " " << c.o;
    EXPECT_TRUE(script.Asked().empty());

    // Two answers, one for each of the two calls below.
    script.Answer(forms::vbOK).Answer(forms::vbOK);
    // An unknown letter is reported, but a sign still comes back: 1 here and -1 for the unknown
    // other side.
    EXPECT_EQ(pf->TransferSign(QStringLiteral("X1"), QStringLiteral("B1")), 1);
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("TransferSign: - Invalid 'This' account: X1"));
    EXPECT_EQ(pf->TransferSign(QStringLiteral("R1"), QStringLiteral("Z9")), -1);
    EXPECT_EQ(script.LastAsked().prompt, QStringLiteral("TransferSign: - Invalid 'Other' account: Z9"));
}

TEST_F(Ledger, ValidTransferChecksTheWholePair)
{
    struct Case {
        const char* name;
        std::function<void(Ledger&)> rows;
        bool valid;
    };
    // The cases vary one pattern: number 10 is the F side with -100 and number 11 the T side with
    // 100, with the same date and reference and no customer.
    const std::vector<Case> cases = {
        {"expense to expense", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100);
             // Blanks round the reference are ignored; a blank inside it, as in "TR 1" below,
             // makes it a different one.
             t.invoice(11, "T", 0, "03/04/2020", " TR1 ", "E2", 100);
         }, true},
        {"bank side with its payment", [](Ledger& t) {
             // A bank account needs a payment with the same nominal code and the same amount as
             // its invoice row.
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "B1", -100); t.payment(10, "B1", -100);
             t.invoice(11, "T", 0, "03/04/2020", "TR1", "E2", 100);
         }, true},
        {"bank payment on another nominal", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100);
             // The row is on C1 but its payment is on B1.
             t.invoice(11, "T", 0, "03/04/2020", "TR1", "C1", 100); t.payment(11, "B1", 100);
         }, false},
        {"bank payment of another amount", [](Ledger& t) {
             // The payment is 10 short of the invoice row, although the two invoices agree.
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "B1", -100); t.payment(10, "B1", -90);
             t.invoice(11, "T", 0, "03/04/2020", "TR1", "E2", 100);
         }, false},
        {"a customer on the second row", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100);
             // Customer 7 on either side would make it an ordinary invoice; a transfer has none.
             t.invoice(11, "T", 7, "03/04/2020", "TR1", "E2", 100);
         }, false},
        {"T before F", [](Ledger& t) {
             // The rows come ordered by number, so the F side has to have the lower one.
             t.invoice(10, "T", 0, "03/04/2020", "TR1", "E1", -100);
             t.invoice(11, "F", 0, "03/04/2020", "TR1", "E2", 100);
         }, false},
        {"different dates", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100);
             t.invoice(11, "T", 0, "03/05/2020", "TR1", "E2", 100);
         }, false},
        {"different references", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100);
             t.invoice(11, "T", 0, "03/04/2020", "TR 1", "E2", 100);
         }, false},
        {"different amounts", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100);
             // The amounts are compared by size: 90 against 100 fails.
             t.invoice(11, "T", 0, "03/04/2020", "TR1", "E2", 90);
         }, false},
        // The signs come from the two accounts' kinds (bank to cash: both
        // positive) and are not compared.
        {"amounts of the same sign", [](Ledger& t) {
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", 100);
             t.invoice(11, "T", 0, "03/04/2020", "TR1", "E2", 100);
         }, true},
        {"one row only", [](Ledger& t) { t.invoice(10, "F", 0, "03/04/2020", "TR1", "E1", -100); }, false},
        {"three rows (two payments on one side)", [](Ledger& t) {
             // The two payments add up to the right amount, but the join gives three rows where
             // two are expected.
             t.invoice(10, "F", 0, "03/04/2020", "TR1", "B1", -100); t.payment(10, "B1", -50); t.payment(10, "B1", -50);
             t.invoice(11, "T", 0, "03/04/2020", "TR1", "E2", 100);
         }, false},
    };
    for (const Case& c : cases) {
        // The cases share one data set and use the numbers 10 and 11 again, so both tables are
        // emptied first.
        run("DELETE FROM Invoice");
        run("DELETE FROM Payments");
        c.rows(*this);
        EXPECT_EQ(pf->ValidTransfer(transfer(10)), c.valid) << c.name;
    }
}

TEST_F(Ledger, FieldLookupsShowTheirErrorsAndReturnEmpty)
{
    nominal("E", 12, "Feed");
    nominal("E", 13, "Vet");
    // Makes sure the field is Null for the case that expects error 94, Visual Basic's invalid use
    // of Null.
    run("UPDATE NominalCodes SET NomDFCostC = NULL");
    invoice(5, "P", 3, "01/02/2020", "R''1", "E12", 12.5);

    EXPECT_EQ(pf->GetNominalField(QStringLiteral("E12"), QStringLiteral("NomDesc")), QStringLiteral("Feed"));
    // The last argument keeps a missing code quiet: an empty text and no message.
    EXPECT_EQ(pf->GetNominalField(QStringLiteral("E99"), QStringLiteral("NomDesc"), true), QString());
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_EQ(pf->GetInvField(5, QStringLiteral("InvRef")).ToString(), QStringLiteral("R'1"));

    // The call is stored as a function so that it runs in the loop, after its answer has been
    // queued.
    struct Case { std::function<vb::Variant()> call; const char* shown; };
    // 34410 means that no such nominal code exists and 34510 that no such invoice exists. The code
    // with quotes in it is searched for as plain text, so it is just not found. A field name that
    // is more than a name is refused with error 5.
    const Case cases[] = {
        {[&] { return vb::Variant(pf->GetNominalField(QStringLiteral("E99"), QStringLiteral("NomDesc"))); },
         "Error - 34410\r\rError Source - GetNominalField (No Record returned for Nominal -  E99)"},
        {[&] { return vb::Variant(pf->GetNominalField(QStringLiteral("E12"), QStringLiteral("NomDFCostC"))); },
         "Error - 94"},
        {[&] { return vb::Variant(pf->GetNominalField(QStringLiteral("x' OR 'a'='a"), QStringLiteral("NomDesc"))); },
         "Error - 34410"},
        {[&] { return vb::Variant(pf->GetNominalField(QStringLiteral("E12"), QStringLiteral("NomDesc FROM Invoice;--"))); },
         "Error - 5"},
        {[&] { return pf->GetInvField(6, QStringLiteral("InvRef")); },
         "Error - 34510\r\rError Source - GetInvField (No Record returned for InvID 6)"},
    };
    for (const Case& c : cases) {
        script.Answer(forms::vbOK);
        const vb::Variant v = c.call();
        // Both forms of nothing are accepted, because GetNominalField returns a text and
        // GetInvField a variant.
        EXPECT_TRUE(v.IsEmpty() || v.ToString().isEmpty());
        // Just the beginning is compared, since some of the expected texts are shorter than the
        // message.
        EXPECT_TRUE(script.LastAsked().prompt.startsWith(QString::fromLatin1(c.shown))) << script.LastAsked().prompt.toStdString();
    }
    // With a second E12 the code is no longer unique. That is error 34411, and neither description
    // is returned.
    run("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomPLGroup) VALUES ('E', 12, 'Twice', 0)");
    script.Answer(forms::vbOK);
    EXPECT_EQ(pf->GetNominalField(QStringLiteral("E12"), QStringLiteral("NomDesc")), QString());
    EXPECT_TRUE(script.LastAsked().prompt.startsWith(QStringLiteral("Error - 34411")));
}

TEST_F(Ledger, LoadNominalCodesChoosesByTypeAndOrder)
{
    // The sequence puts the B codes first, then S, then E. The "@" in front of a description marks
    // a code that is left out unless asked for, and the last argument is the stock type.
    nominal("S", 1, "Calves", "2");
    nominal("B", 1, "Bank", "1");
    nominal("B", 2, "@Empty", "1");
    nominal("E", 5, "Feed", "3", "BD");
    nominal("E", 6, "Seed", "3", "F1");
    run("INSERT INTO Description (DesID, DesSeq, DesDesc) VALUES (4, '1', 'Sales of calves')");
    run("UPDATE NominalCodes SET NomDFDescNo = 4 WHERE NomType = 'S'");

    jet::RecordsetPtr rs;
    // Small letters work too, and the sequence decides the order, not the order of the letters
    // given.
    pf->LoadNominalCodes(rs, QStringLiteral("sb"));
    EXPECT_EQ(codes(*rs), (QStringList{"B1", "S1"}));
    // codes() has left the recordset at its end, so it is moved to S1 for the field checks.
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(QStringLiteral("FullNomCode")).Value().ToString(), QStringLiteral("S1 - Calves"));
    EXPECT_EQ(rs->Fields(QStringLiteral("DesDesc")).Value().ToString(), QStringLiteral("Sales of calves"));

    // The flag adds the "@" codes to the others; the one in the next call gives them alone.
    pf->LoadNominalCodes(rs, QStringLiteral("SB"), true);
    EXPECT_EQ(codes(*rs), (QStringList{"B1", "B2", "S1"}));
    pf->LoadNominalCodes(rs, QStringLiteral("B"), false, false, true);
    EXPECT_EQ(codes(*rs), (QStringList{"B2"}));
    // An order clause of the caller's own replaces the sequence. E5 comes before E6 through the
    // number, the second part of the clause.
    pf->LoadNominalCodes(rs, QStringLiteral("SBE"), false, false, false, vb::Variant(), false, {}, -2,
                         QStringLiteral("NomType DESC, NomNo ASC"));
    EXPECT_EQ(codes(*rs), (QStringList{"S1", "E5", "E6", "B1"}));
    // The B is looked for in the stock type: E5 has BD, E6 has F1.
    pf->LoadNominalCodes(rs, QStringLiteral("E"), false, false, false, vb::Variant(), false, QStringLiteral("B"));
    EXPECT_EQ(codes(*rs), (QStringList{"E5"}));
    pf->LoadNominalCodes(rs, QStringLiteral("E"), false, true);
    EXPECT_TRUE(codes(*rs).isEmpty());
    // With this one level at 0 and the check switched on below, E6 with stock type F1 drops out,
    // while E5 with BD stays.
    g->g_intFMLevel = 0;
    g->g_intBMLevel = 1;
    g->g_intACCLevel = 1;
    g->g_intSMLevel = 1;
    pf->LoadNominalCodes(rs, QStringLiteral("E"), false, false, false, vb::Variant(), true);
    EXPECT_EQ(codes(*rs), (QStringList{"E5"}));

    // Bad type letters and texts that are not an order clause build nothing.
    for (const char* bad : {"", "BZ"}) {
        jet::RecordsetPtr none;
        // Unlike the field lookups, this function throws, so no answer is queued.
        try { pf->LoadNominalCodes(none, QString::fromLatin1(bad)); FAIL() << bad; }
        catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), -2147218504);
            EXPECT_EQ(e.Source(), QStringLiteral("LoadNominalCodes"));
            EXPECT_EQ(e.Description(), QStringLiteral("Invalid Call on Loading Nominal Codes"));
        }
        EXPECT_FALSE(none);
    }
    // The clause becomes part of the SQL, so a second statement, two directions for one column or
    // a subquery is refused.
    for (const char* order : {"NomNo; DROP TABLE Invoice", "NomNo ASC DESC", "(SELECT 1)"})
        EXPECT_THROW(pf->LoadNominalCodes(rs, QStringLiteral("B"), false, false, false, vb::Variant(), false, {}, -2,
                                          QString::fromLatin1(order)),
                     vb::Error) << order;
}

TEST_F(Ledger, VatCodeInUseAnywhere)
{
    // The first letter of a VAT code is not compared, so this S1 also makes X1 count as used.
    run("INSERT INTO Invoice (InvID, InvVATRate) VALUES (1, 'S1')");
    run("INSERT INTO PrintedInvoiceLines VALUES ('Z2')");
    // Here E3 is used just as the default VAT code of a nominal code, which is enough.
    nominal("E", 1, "Feed", "1", nullptr, "E3");
    EXPECT_TRUE(pf->IsVatRateUsed(QStringLiteral("X1")).ToBool());   // any first letter
    EXPECT_TRUE(pf->IsVatRateUsed(QStringLiteral("Z2")).ToBool());
    EXPECT_TRUE(pf->IsVatRateUsed(QStringLiteral("E3")).ToBool());
    EXPECT_FALSE(pf->IsVatRateUsed(QStringLiteral("S4")).ToBool());
    // A quote in the code finds nothing and causes no error.
    EXPECT_FALSE(pf->IsVatRateUsed(QStringLiteral("S'")).ToBool());

    // Up to here the function has worked without an Orders table, so a data set that lacks one is
    // allowed.
    run("CREATE TABLE Orders (OrdStatus LONG, OrdVATRate TEXT(2))");
    run("INSERT INTO Orders VALUES (5, 'S4')");
    // An order with status 4 does not count as use of its code, while one with status 5 does.
    run("INSERT INTO Orders VALUES (4, 'S5')");
    EXPECT_TRUE(pf->IsVatRateUsed(QStringLiteral("S4")).ToBool());
    EXPECT_FALSE(pf->IsVatRateUsed(QStringLiteral("S5")).ToBool());
}

TEST_F(Ledger, OriginCodeTexts)
{
    // The code has to be exactly one known character in the right case: "L" is a ledger statement,
    // but "l", "LL" and an empty code fall through to the general text.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Accrual"}, {"2", "Accrual"}, {"3", "PrePayment"}, {"4", "PrePayment"},
        {"L", "Ledger Statemented"}, {"S", "Ledger Generated"}, {"P", "Payroll Generated"},
        {"Y", "Payroll Generated"}, {"M", "Month End Stock Transfer"}, {"Q", "QL Import/Export"},
        {"A", "Auto YE Accrual"}, {"l", "System Generated"}, {"", "System Generated"}, {"LL", "System Generated"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(pf->TranslatePRCreated(QString::fromLatin1(code)), QString::fromLatin1(text)) << code;
}

} // namespace
