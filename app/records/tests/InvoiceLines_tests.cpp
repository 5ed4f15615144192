// Invoice lines on a copy of the reference data set: adding with payment,
// EC VAT, stock side and counter lock; deleting with the document's payments
// in step; whether a document may change; the analysis row and
// full-and-final settlement.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/InvoiceLedger.h"
#include "app/tests/StatementPlans.h"
#include "app/utilities/DataSetSettings.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <optional>

namespace InvoiceLines_tests {

class InvoiceLines : public xavtest::TradeDataSetTest {
protected:
    static vb::Currency Money(double d) { return vb::Currency::FromDouble(d); }
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        auto& g = *xavora::g;
        g.strCurFormat = QStringLiteral("#,##0.00");
        DataSetSettings::LoadYearEnds(*db);
        g.g_dtmLastYE = D(2020, 12, 31);
        g.g_dtmThisYE = D(2021, 12, 31);
        Update_DataSet::Services().SV_UpdateStockVal = [this](std::int32_t id, const QString& mode, std::int32_t year) {
            revalued << QStringLiteral("%1 %2 %3").arg(id).arg(mode).arg(year);
        };
        // A revenue item nominal "ZR" and a stocked medicine nominal "ZM".
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 97, 'ZR', 'Retail')");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('E', 'A', 98, 'ZM', 'Medicines')");
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSTradNom) VALUES (900, 'ZM', 'Drug', True, 'S97')");
    }
    void TearDown() override
    {
        Update_DataSet::ResetServices();
        ErrorHandling::SetProgramEndHandler({});
        xavtest::TradeDataSetTest::TearDown();
    }

    vb::VariantArray Line(const char* type, const char* nominal, double net, double vat = 0)
    {
        vb::VariantArray line(27);
        line[2] = 5;
        line[3] = D(2021, 3, 11);
        line[4] = QStringLiteral("INV1");
        line[5] = QString::fromLatin1(nominal);
        line[7] = QString::fromLatin1(type);
        line[8] = QStringLiteral("Line");
        line[9] = net;
        line[10] = vat;
        line[11] = QStringLiteral("VS");
        line[17] = QString::fromLatin1(type) == QLatin1String("P") || QString::fromLatin1(type) == QLatin1String("S")
                       ? 0 : -1;
        line[18] = 1;
        return line;
    }
    void Pay(vb::VariantArray& line, const char* nominal, double amount, int brec = 0)
    {
        line[21] = QString::fromLatin1(nominal);
        line[22] = D(2021, 3, 11);
        line[23] = amount;
        line[24] = QStringLiteral("CHQ1");
        line[25] = brec;
    }
    std::int32_t Add(vb::VariantArray line)
    {
        std::int32_t no = 0;
        EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, lines, payments, true, no));
        return no;
    }
    // The lines and payments of the document INV1 of customer 5.
    void OpenDocument()
    {
        invoiceledger::OpenDocumentRecordsets(5, D(2021, 3, 11), QStringLiteral("INV1"), lines, payments);
    }
    QString Rows(const char* sql)
    {
        return Column(QString::fromLatin1(sql)).join(QLatin1Char(';'));
    }

    jet::RecordsetPtr lines, payments;
    int ends = 0;
    QStringList revalued;
};

TEST_F(InvoiceLines, PaymentOnlyForABankOrCashCode)
{
    const long next = Long("SELECT CFNextInv FROM Control");
    const struct { const char* payNom; bool payment; } cases[] = {{"B1", true}, {"C1", true}, {"NP", false}, {"", false}};
    for (const auto& c : cases) {
        vb::VariantArray line = Line("S", "S2", 100);
        line[4] = QStringLiteral("R") + QString::fromLatin1(c.payNom);
        Pay(line, c.payNom, 100);
        const std::int32_t id = Add(line);
        EXPECT_EQ(Count(QStringLiteral("Payments WHERE PayInvID = %1").arg(id)), c.payment ? 1 : 0) << c.payNom;
        EXPECT_EQ(Text(QStringLiteral("SELECT InvPaidInd FROM Invoice WHERE InvID = %1").arg(id)), c.payment ? "F" : "N")
            << c.payNom;
    }
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 4);
    EXPECT_EQ(xavora::g->g_lngNextACCHash, next + 4);
}

// A line that opens its document is written settled as the document's
// settling would leave it: settling the document again changes nothing.  A
// payment brought by the line, or one already naming the line's number, is
// settled with the document.
TEST_F(InvoiceLines, FirstLineOfADocumentIsWrittenSettled)
{
    const struct {
        const char* type;
        double net;
        vb::Date due;
        const char* pay;      // a payment brought by the line
        bool strayPayment;    // a payment of 100 on file naming the line's number
        const char* settled;  // paid state and due date
    } cases[] = {
        {"S", 100, vb::Date(), "", false, "N|2021-06-01"},  {"S", 0, vb::Date(), "", false, "F|1961-01-01"},
        {"P", -40, vb::Date(), "", false, "N|2021-06-01"},  {"S", 100, D(2021, 4, 30), "", false, "N|2021-04-30"},
        {"R", 25, vb::Date(), "", false, "N|1961-01-01"},   {"S", 100, vb::Date(), "B1", false, "F|1961-01-01"},
        {"S", 100, vb::Date(), "", true, "F|1961-01-01"},   {"S", 150, D(2021, 4, 30), "", true, "P|2021-04-30"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString ref = QStringLiteral("L%1").arg(++n);
        vb::VariantArray line = Line(c.type, "S2", c.net);
        line[4] = ref;
        if (c.due.serial != 0) line[19] = c.due;
        if (*c.pay) Pay(line, c.pay, c.net);
        if (c.strayPayment)
            Run(QStringLiteral("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef) "
                               "VALUES (%1, 'B1', #3/11/2021#, 100, 'X')")
                    .arg(Long("SELECT CFNextInv FROM Control")));
        const std::int32_t id = Add(line);
        const QString sql = QStringLiteral("SELECT InvPaidInd & '|' & Format(InvDueDate, 'yyyy-mm-dd') FROM Invoice "
                                           "WHERE InvID = %1").arg(id);
        EXPECT_EQ(Text(sql), c.settled) << ref.toStdString();
        jet::RecordsetPtr docLines, docPayments;
        invoiceledger::OpenDocumentRecordsets(5, D(2021, 3, 11), ref, docLines, docPayments);
        Shared_Orvex_Data_Functions().InvoiceChecker(docLines, docPayments, c.due);
        EXPECT_EQ(Text(sql), c.settled) << ref.toStdString() << " settled again";
    }
}

// Whether a line opens a document of its own is asked of the lines of the
// customer's day, not of the reference: one reference may be shared by many
// documents (every calf's line on the farm's own account), and a search by it
// grows with them.
TEST_F(InvoiceLines, ADocumentOfItsOwnIsSoughtByTheDayNotTheReference)
{
    for (int i = 0; i < 3; ++i) {
        vb::VariantArray line = Line("S", "S2", 10);
        line[3] = D(2021, 2, 1 + i);
        line[4] = QStringLiteral("1Progeny");
        Add(line);
    }
    vb::VariantArray line = Line("S", "S2", 100);
    line[4] = QStringLiteral("1progeny");
    const auto ran = xavtest::StatementsRunBy(*db, [&] { Add(line); });
    int searches = 0;
    for (const xavtest::PlannedStatement& st : ran) {
        if (!st.sql.contains(QLatin1String("UNION ALL")) || !st.sql.contains(QLatin1String("\"InvRef\""))) continue;
        ++searches;
        EXPECT_FALSE(st.plan.contains(QLatin1String("InvoiceRef"))) << st.plan.toStdString();
        EXPECT_TRUE(st.plan.contains(QLatin1String("ix:Invoice:InvDate"))) << st.plan.toStdString();
    }
    EXPECT_EQ(searches, 1);
}

TEST_F(InvoiceLines, ECVatGoesIntoTheBatchNumberAndRefusalsWriteNothing)
{
    vb::VariantArray line = Line("P", "S2", 100, 17.5);
    line[11] = QStringLiteral("VX ");
    const std::int32_t id = Add(line);
    EXPECT_EQ(Text(QStringLiteral("SELECT InvBatchNo & '|' & InvVAT FROM Invoice WHERE InvID = %1").arg(id)), "17.5|0");

    const long before = Count(QStringLiteral("Invoice"));
    const long next = Long("SELECT CFNextInv FROM Control");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    line = Line("P", "S2", 100, 17.5);
    line[11] = QStringLiteral("VX");
    line[14] = QStringLiteral("B123");
    std::int32_t no = 0;
    EXPECT_FALSE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, true, no));
    EXPECT_EQ(dialogs.LastAsked().prompt, "An Unknown Error Occured.");
    line = Line("R", "S2", 100);
    line[17] = 0;
    EXPECT_FALSE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, true, no));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains("Invalid Vat Claim flag for Type 'R' Invoice"));
    EXPECT_EQ(Count(QStringLiteral("Invoice")), before);
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next);
    EXPECT_EQ(ends, 0);
    line[17] = -1;
    EXPECT_NE(Add(line), 0);
}

TEST_F(InvoiceLines, AnotherComputersNumberIsTakenAndToldUnlessSilent)
{
    const long next = Long("SELECT CFNextInv FROM Control");
    vb::VariantArray line = Line("S", "S2", 10);
    line[1] = next - 3;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    std::int32_t no = 0;
    EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, false, no));
    EXPECT_EQ(no, next);
    EXPECT_EQ(vb::CLng(line[1]), next);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Another user has saved data - Your Invoice has been updated to #No %1").arg(next));
    line[1] = next - 3;
    EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, true, no));
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 2);
}

// The counter row locked by another computer: the writer waits, then fails
// with the data set as it was.
TEST_F(InvoiceLines, CounterLockedElsewhereLeavesTheDataSetAsItWas)
{
    ASSERT_TRUE(db->TryLock(invoiceledger::RecordLockName(QStringLiteral("Control"), 1), QStringLiteral("PC2"),
                            QStringLiteral("Accounts Ledger")));
    const long before = Count(QStringLiteral("Invoice"));
    const long next = Long("SELECT CFNextInv FROM Control");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    vb::VariantArray line = Line("S", "S2", 10);
    std::int32_t no = 0;
    EXPECT_FALSE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, true, no));
    EXPECT_EQ(Count(QStringLiteral("Invoice")), before);
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next);
    db->Unlock(invoiceledger::RecordLockName(QStringLiteral("Control"), 1), QStringLiteral("PC2"));
    EXPECT_NE(Add(line), 0);
}

// A failure after the line and its payment were written (the revaluation):
// the error box, and the data set as it was with the counter's lock free.
TEST_F(InvoiceLines, AWriterFailingPartWayLeavesTheDataSetAsItWas)
{
    Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {
        vb::Raise(429, QStringLiteral("SV_UpdateStockVal"), QStringLiteral("No stock valuation"));
    };
    const auto rows = [this] {
        return Rows("SELECT 'I' & InvID & InvNom FROM Invoice UNION ALL SELECT 'P' & PayID & PayInvID FROM Payments "
                    "UNION ALL SELECT 'U' & UseID FROM Usage UNION ALL SELECT 'C' & CFNextInv FROM Control");
    };
    const QString before = rows();
    // Alone, or inside a caller's transaction that the line does not undo
    // itself (the caller undoes it whole on False); with none open the line
    // keeps a savepoint of its own.
    struct Case {
        const char* name;
        bool direct;   // InCallersTransaction
        bool open;     // the caller's transaction
    };
    const Case cases[] = {{"alone", false, false},
                          {"caller's, none open", true, false},
                          {"caller's, undone by the caller", true, true}};
    int ended = 0;
    for (const Case& c : cases) {
        vb::VariantArray line = Line("S", "S97", 50);
        line[12] = 900;
        Pay(line, "B1", 50);
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        std::int32_t no = 0;
        if (c.open) db->BeginTrans();
        {
            std::optional<invoiceledger::InCallersTransaction> direct;
            if (c.direct) direct.emplace();
            EXPECT_FALSE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, true, no)) << c.name;
        }
        EXPECT_EQ(db->TransactionLevel(), c.open ? 1 : 0) << c.name;
        if (c.open) db->Rollback();
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Error - 429"))) << c.name;
        EXPECT_EQ(ends, ++ended) << c.name;
        EXPECT_EQ(rows(), before) << c.name;
    }
    const QString lock = invoiceledger::RecordLockName(QStringLiteral("Control"), 1);
    EXPECT_TRUE(db->TryLock(lock, QStringLiteral("PC2"), QStringLiteral("Accounts Ledger")));
    db->Unlock(lock, QStringLiteral("PC2"));
}

TEST_F(InvoiceLines, StockSideOnStockItemNominalsOnly)
{
    const struct { const char* type; const char* nominal; double qty; bool profit; bool revalue; } cases[] = {
        {"S", "S97", -1, true, true},   // a revenue item always gets its profit record
        {"P", "E98", 2, false, true},   // a purchase into stock is only revalued
        {"S", "S2", 1, false, false},  // not a stock-item nominal
    };
    forms::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        revalued.clear();
        vb::VariantArray line = Line(c.type, c.nominal, 50);
        line[12] = 900;
        line[15] = D(2021, 3, 11);
        line[18] = c.qty;
        const std::int32_t id = Add(line);
        EXPECT_EQ(Count(QStringLiteral("Usage WHERE UseType = 'P' AND UseLSSize = %1").arg(id)) > 0, c.profit) << c.nominal;
        EXPECT_EQ(revalued.size(), c.revalue ? 1 : 0) << c.nominal;
        if (c.revalue)
            EXPECT_EQ(revalued.value(0),
                      QStringLiteral("900 Invoice %1").arg(xavora::pf->YearDateOrdinal(D(2021, 3, 11))));
    }
    for (const auto& d : dialogs.Asked()) ADD_FAILURE() << d.prompt.toStdString();
}

TEST_F(InvoiceLines, ABatchKeepsEachNominalsStockTypeUntilItEnds)
{
    // Inside a batch a stocked nominal's lines are revalued as read once; a
    // nominal not on file is told every time; after the batch a changed
    // stock type is read afresh.
    forms::ScriptedDialogs dialogs;
    auto stockLine = [this](const char* nominal) {
        vb::VariantArray line = Line("P", nominal, 50);
        line[12] = 900;
        line[15] = D(2021, 3, 11);
        line[18] = 2;
        return line;
    };
    {
        const invoiceledger::StockTypeBatch batch;
        for (int i = 0; i < 2; ++i) Add(stockLine("E98"));
        EXPECT_EQ(revalued.size(), 2);
        for (int i = 0; i < 2; ++i) Add(stockLine("E55"));
        EXPECT_EQ(dialogs.Asked().size(), 2u);
    }
    Run("UPDATE NominalCodes SET NomStkType = 'B1' WHERE NomType = 'E' AND NomNo = 98");
    revalued.clear();
    Add(stockLine("E98"));
    EXPECT_TRUE(revalued.isEmpty());
}

// Inside a batch and its caller's transaction the documents on file and the
// items held in stock are read once for many lines; a document, a payment or
// a stocked item written beside the lines is still found, as without it.
TEST_F(InvoiceLines, ABatchsMemoryOfTheDataSetFollowsWhatElseIsWritten)
{
    // This year 2021, last year 2020 closed.
    xavora::pf->SetPreviousYEDates(D(2021, 12, 31), D(2020, 12, 31), QStringLiteral("31/12/2019"));
    // What the lines come to, their references starting with the letter given.
    auto run = [this](bool batch, const QString& p, std::int32_t besideID, std::int32_t item) {
        forms::ScriptedDialogs dialogs;
        QStringList seen;
        auto state = [&](std::int32_t id) {
            return Text(QStringLiteral("SELECT InvPaidInd & '|' & Format(InvDueDate, 'yyyy-mm-dd') FROM Invoice "
                                       "WHERE InvID = %1").arg(id));
        };
        db->BeginTrans();
        {
            std::optional<invoiceledger::StockTypeBatch> stockTypes;
            if (batch) stockTypes.emplace();
            const invoiceledger::InCallersTransaction direct;
            // Enough lines of documents of their own for the batch to read
            // the documents on file.
            for (int i = 1; i <= 70; ++i) {
                vb::VariantArray line = Line("S", "S2", 10);
                line[4] = p + QString::number(i);
                Add(line);
            }
            seen << QString::number(Count(QStringLiteral("Invoice WHERE InvRef LIKE '%1*' AND InvPaidInd = 'N'").arg(p)));
            // A second line of documents the batch wrote itself, the last
            // and an earlier one: each is settled with the first line.
            for (const int i : {70, 3}) {
                vb::VariantArray line = Line("S", "S2", -10);
                line[4] = p + QString::number(i);
                const std::int32_t id = Add(line);
                seen << state(Long(QStringLiteral("SELECT MIN(InvID) FROM Invoice WHERE InvRef = '%1'")
                                       .arg(p + QString::number(i))))
                     << state(id);
            }

            // Lines of the same customer, day and reference written beside
            // the lines, one marked paid: the new line's document is settled
            // with it, which leaves it unpaid; one in other capitals with a
            // trailing blank, found by the same condition.
            for (const QString& ref : {p + QStringLiteral("DUP"), p.toLower() + QStringLiteral("dup2 ")}) {
                Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, "
                                   "InvPaidInd) VALUES (%1, 5, #3/11/2021#, '%2', 'S2', 'S', 30, 'F')")
                        .arg(besideID)
                        .arg(ref));
                vb::VariantArray line = Line("S", "S2", 20);
                line[4] = ref.trimmed().toUpper();
                const std::int32_t id = Add(line);
                seen << state(besideID++) << state(id);
            }

            // A payment naming the next line's number settles it.
            Run(QStringLiteral("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef) "
                               "VALUES (%1, 'B1', #3/11/2021#, 100, 'X')")
                    .arg(Long("SELECT CFNextInv FROM Control")));
            vb::VariantArray line = Line("S", "S2", 100);
            line[4] = p + QStringLiteral("PAID");
            seen << state(Add(line));

            // An item made and held in stock beside the lines: its goods note
            // into the closed year is refused.
            Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag) "
                               "VALUES (%1, 'ZM', 'Wormer', True)").arg(item));
            line = Line("R", "S2", 5);
            line[3] = D(2020, 5, 1);
            line[4] = p + QStringLiteral("GN");
            line[12] = item;
            dialogs.Answer(forms::vbOK);
            std::int32_t no = 0;
            seen << (DataBase_Update_Functions::AddNewInvoiceLine(line, lines, payments, true, no) ? "written"
                                                                                                 : "refused");
        }
        db->CommitTrans();
        for (const auto& d : dialogs.Asked()) seen << d.prompt;
        return seen;
    };
    const QStringList alone = run(false, QStringLiteral("A"), 9001, 901);
    EXPECT_EQ(alone.value(0), "70");
    EXPECT_EQ(alone.value(1), "F|1961-01-01");   // a document of the batch's own, settled at nothing owed
    EXPECT_EQ(alone.value(5), "N|2021-06-01");   // the paid line beside settled with the new one
    EXPECT_EQ(alone.value(9), "F|1961-01-01");   // the paid-for line
    EXPECT_EQ(alone.value(10), "refused");
    EXPECT_EQ(run(true, QStringLiteral("B"), 9101, 902).join(QStringLiteral(" / ")), alone.join(QStringLiteral(" / ")));
}

TEST_F(InvoiceLines, ABatchsMemoryTellsDocumentsOfNumberedReferencesApart)
{
    // Documents numbered from base on: two on file before the lines (one
    // with a trailing blank, one with a leading zero), the batch's own lines,
    // then lines naming each of them again and a new one.
    auto run = [this](bool batch, int base, std::int32_t besideID) {
        QStringList seen;
        auto state = [&](std::int32_t id) {
            return Text(QStringLiteral("SELECT InvPaidInd & '|' & Format(InvDueDate, 'yyyy-mm-dd') "
                                       "FROM Invoice WHERE InvID = %1").arg(id));
        };
        auto ref = [base](int n) { return QString::number(base + n); };
        const QStringList besideRefs{ref(1) + QStringLiteral(" "), QStringLiteral("0") + ref(2)};
        for (int i = 0; i < besideRefs.size(); ++i)
            Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, "
                               "InvPaidInd) VALUES (%1, 5, #3/11/2021#, '%2', 'S2', 'S', 30, 'F')")
                    .arg(besideID + i)
                    .arg(besideRefs[i]));
        std::vector<std::int32_t> ids;
        db->BeginTrans();
        {
            std::optional<invoiceledger::StockTypeBatch> stockTypes;
            if (batch) stockTypes.emplace();
            const invoiceledger::InCallersTransaction direct;
            for (int i = 1; i <= 70; ++i) {
                vb::VariantArray line = Line("S", "S2", 10);
                line[4] = ref(100 + i);
                ids.push_back(Add(line));
            }
            // The document on file with a trailing blank, the one whose
            // reference has a leading zero (another document), a line of the
            // batch's own document, a number on file for another customer,
            // and a new one.
            for (const int n : {1, 2, 105, 3, 4}) {
                vb::VariantArray line = Line("S", "S2", 20);
                line[4] = ref(n);
                if (n == 3) line[2] = 6;
                ids.push_back(Add(line));
            }
        }
        db->CommitTrans();
        for (int i = 0; i < besideRefs.size(); ++i) seen << state(besideID + i);
        for (const std::int32_t id : ids) seen << state(id);
        return seen;
    };
    Run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvPaidInd) "
        "VALUES (9300, 5, #3/11/2021#, '10003', 'S2', 'S', 30, 'F')");
    Run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvPaidInd) "
        "VALUES (9301, 5, #3/11/2021#, '20003', 'S2', 'S', 30, 'F')");
    const QStringList alone = run(false, 10000, 9201);
    // The document on file with a trailing blank is the line's own, which is
    // then not written as a new one's; the reference with a leading zero and
    // the other customer's are other documents.
    ASSERT_EQ(alone.size(), 77);
    EXPECT_NE(alone[72], alone[76]);
    EXPECT_EQ(alone[73], alone[76]);
    EXPECT_EQ(alone[75], alone[76]);
    EXPECT_EQ(run(true, 20000, 9251).join(QStringLiteral(" / ")), alone.join(QStringLiteral(" / ")));
}

TEST_F(InvoiceLines, ABatchsLinesOfDocumentsOfTheirOwnAreWrittenAsTheRecordsetWritesThem)
{
    // Lines of every shape: settled or not, blank and over-long parts,
    // values given as texts, EC VAT, a line with a payment and a second line
    // of a document (both written through the recordset and its document
    // checked) among lines of documents of their own.
    const std::function<void(vb::VariantArray&)> cases[] = {
        [](vb::VariantArray&) {},
        [](vb::VariantArray& l) { l[9] = 0; },
        [](vb::VariantArray& l) { l[7] = QStringLiteral("P"); l[9] = -40; l[19] = D(2021, 4, 30); },
        [](vb::VariantArray& l) { l[7] = QStringLiteral("R"); l[9] = 25; l[17] = -1; },
        [](vb::VariantArray& l) { l[11] = QStringLiteral("VX"); l[10] = QStringLiteral("EC-000000000012345"); },
        [](vb::VariantArray& l) { l[8] = vb::Variant(); l[9] = QStringLiteral("  "); l[12] = 0; l[18] = vb::Variant::Null(); },
        [](vb::VariantArray& l) {
            l[8] = QStringLiteral("A description much longer than thirty letters");
            l[5] = QStringLiteral("S2XYZ");
            l[6] = QStringLiteral("CCXX9");
        },
        [](vb::VariantArray& l) { l[9] = QStringLiteral("12.5"); l[18] = QStringLiteral("3"); l[13] = 2.0; l[2] = 5.0; },
        [](vb::VariantArray& l) { l[15] = D(2021, 3, 20); l[16] = D(2021, 3, 21); l[20] = QStringLiteral("Paid"); l[26] = 7; },
        [](vb::VariantArray& l) { l[21] = QStringLiteral("B1"); l[22] = D(2021, 3, 11); l[23] = 10; },
        [](vb::VariantArray& l) { l[4] = l[4].ToString().left(1) + QStringLiteral("1"); l[9] = 30; },
        // Values already of their fields' kinds, and texts at their fields' lengths.
        [](vb::VariantArray& l) {
            l[8] = QString(30, QLatin1Char('x'));
            l[6] = QStringLiteral("C1");
            l[9] = vb::CCur(vb::Variant(12.34));
            l[10] = vb::CCur(vb::Variant(2.5));
            l[11] = 20;
            l[18] = 4.0;
            l[19] = D(2021, 5, 1);
        },
        [](vb::VariantArray&) {},
    };
    // Every field of the lines written, but their numbers, with each
    // value's type (their references without the run's letter).
    auto rows = [this](std::int32_t after) {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM Invoice WHERE InvID > %1 ORDER BY InvID").arg(after), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long i = 1; i < rs->Fields().Count(); ++i) {
                vb::Variant v = rs->Fields(i).Value();
                if (rs->Fields(i).Name() == QLatin1String("InvRef")) v = v.ToString().mid(1);
                row << QStringLiteral("%1:%2").arg(static_cast<int>(v.Type())).arg(v.IsNull() ? QStringLiteral("Null") : v.ToString());
            }
            out << row.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    };
    enum class Beside { NoLines, Nothing };
    auto run = [&](bool batch, Beside beside, const char* letter) {
        const std::int32_t after = Long("SELECT MAX(InvID) FROM Invoice");
        jet::RecordsetPtr docLines, docPayments;
        if (beside == Beside::NoLines) {
            docLines = db->OpenRecordset(QStringLiteral("SELECT * FROM Invoice WHERE False"), jet::dbOpenDynaset);
            docPayments = db->OpenRecordset(QStringLiteral("SELECT * FROM Payments WHERE False"), jet::dbOpenDynaset);
        }
        db->BeginTrans();
        {
            std::optional<invoiceledger::StockTypeBatch> stockTypes;
            if (batch) stockTypes.emplace();
            const invoiceledger::InCallersTransaction direct;
            int n = 0;
            for (const auto& change : cases) {
                vb::VariantArray line = Line("S", "S2", 10);
                line[4] = QString::fromLatin1(letter) + QString::number(++n);
                change(line);
                std::int32_t no = 0;
                EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, docLines, docPayments, true, no,
                                                                         nullptr, QStringLiteral("Y")))
                    << n;
            }
        }
        db->CommitTrans();
        // The recordset of no lines takes none written straight into the
        // table (the two written through it stay in it until read again).
        if (docLines) EXPECT_EQ(docLines->RecordCount(), batch ? 2 : static_cast<long>(std::size(cases))) << batch;
        return rows(after);
    };
    const QStringList written = run(false, Beside::NoLines, "A");
    ASSERT_EQ(written.size(), static_cast<qsizetype>(std::size(cases)));
    EXPECT_EQ(run(true, Beside::NoLines, "B"), written);
    EXPECT_EQ(run(true, Beside::Nothing, "C"), written);
    EXPECT_EQ(run(false, Beside::Nothing, "D"), written);
}

TEST_F(InvoiceLines, DeletingTheOnlyLineAsksFirst)
{
    OpenDocument();
    vb::VariantArray line = Line("S", "S2", 100);
    Pay(line, "B1", 100);
    std::int32_t id = Add(line);
    OpenDocument();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbCancel).Answer(forms::vbOK);
    EXPECT_FALSE(Data_Handling::DeleteInvoiceLine(lines, payments, id));
    EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbDefaultButton2, forms::vbDefaultButton2);
    EXPECT_EQ(Count(QStringLiteral("Invoice WHERE InvID = %1").arg(id)), 1);
    EXPECT_EQ(Count(QStringLiteral("Payments WHERE PayInvID = %1").arg(id)), 1);
    EXPECT_TRUE(Data_Handling::DeleteInvoiceLine(lines, payments, id));
    EXPECT_EQ(Count(QStringLiteral("Invoice WHERE InvID = %1").arg(id)), 0);
    EXPECT_EQ(Count(QStringLiteral("Payments WHERE PayInvID = %1").arg(id)), 0);
}

TEST_F(InvoiceLines, DeletingALineMovesItsPaymentToAnotherLine)
{
    OpenDocument();
    vb::VariantArray first = Line("S", "S2", 100);
    Pay(first, "B1", 150);
    const std::int32_t a = Add(first);
    const std::int32_t b = Add(Line("S", "S2", 50));
    OpenDocument();
    std::int32_t id = a;
    EXPECT_TRUE(Data_Handling::DeleteInvoiceLine(lines, payments, id));
    EXPECT_EQ(Rows("SELECT PayInvID & '|' & PayAmnt FROM Payments WHERE PayRef = 'CHQ1'"),
              QStringLiteral("%1|150").arg(b));
    EXPECT_EQ(Text(QStringLiteral("SELECT InvPaidInd FROM Invoice WHERE InvID = %1").arg(b)), "O");
}

// With the full accounts module a paid line is taken off its payment; a
// reconciled payment refuses, and nothing is changed.
TEST_F(InvoiceLines, PaidLineWithReconciledPaymentsIsRefused)
{
    xavora::g->g_intACCLevel = 1;
    OpenDocument();
    vb::VariantArray first = Line("S", "S2", 100);
    Pay(first, "B1", 150, 3);
    const std::int32_t a = Add(first);
    Add(Line("S", "S2", 50));
    OpenDocument();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    std::int32_t id = a;
    const QString before = Rows("SELECT InvID & InvPaidInd FROM Invoice ORDER BY InvID");
    EXPECT_FALSE(Data_Handling::DeleteInvoiceLine(lines, payments, id));
    EXPECT_EQ(dialogs.LastAsked().prompt, "Unable to delete this Invoice Line - Error 10123");
    EXPECT_EQ(Rows("SELECT InvID & InvPaidInd FROM Invoice ORDER BY InvID"), before);
    EXPECT_EQ(Count(QStringLiteral("Payments WHERE PayInvID = %1").arg(a)), 1);
    xavora::g->g_intACCLevel = 0;
}

TEST_F(InvoiceLines, WhetherADocumentMayChange)
{
    OpenDocument();
    vb::VariantArray line = Line("S", "S2", 100);
    Pay(line, "B1", 100);
    const std::int32_t id = Add(line);
    const struct { const char* setup; bool allowed; const char* message; } cases[] = {
        {"UPDATE Invoice SET InvVatClaim = 0, InvPRCreated = ''", true, ""},
        {"UPDATE Invoice SET InvVatClaim = 4", false, "Invoice has been VAT Claimed"},
        {"UPDATE Payments SET PayBRec = 2", false, "Invoice has been Reconciled"},
        {"UPDATE Invoice SET InvVatClaim = 0, InvPRCreated = 'S'", false, "Invoice has been Reconciled"},
    };
    for (const auto& c : cases) {
        Run(QString::fromLatin1(c.setup) + (QString::fromLatin1(c.setup).startsWith("UPDATE Invoice")
                                                ? QStringLiteral(" WHERE InvID = %1").arg(id)
                                                : QStringLiteral(" WHERE PayInvID = %1").arg(id)));
        OpenDocument();
        QString message;
        EXPECT_EQ(Data_Handling::CDIL(lines, payments, false, message), c.allowed) << c.setup;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.setup;
    }
}

TEST_F(InvoiceLines, OpeningALockedLineAsksToRetry)
{
    const std::int32_t id = Add(Line("S", "S2", 100));
    const QString name = invoiceledger::RecordLockName(QStringLiteral("Invoice"), id);
    ASSERT_TRUE(db->TryLock(name, QStringLiteral("PC2"), QStringLiteral("Bank Reconciliation")));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbCancel);
    jet::RecordsetPtr rs;
    EXPECT_FALSE(DataBase_Update_Functions::OpenInvoiceForEdit(rs, id));
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith("The requested Invoice is not available for editing."));
    // Retry after the other computer let go: the second attempt's outcome.
    dialogs.AnswerWith([&](const forms::DialogRequest&) {
        db->Unlock(name, QStringLiteral("PC2"));
        forms::DialogAnswer answer;
        answer.button = forms::vbRetry;
        return answer;
    });
    EXPECT_TRUE(DataBase_Update_Functions::OpenInvoiceForEdit(rs, id));
    EXPECT_EQ(vb::CLng(rs->Fields(QStringLiteral("InvID")).Value()), id);
}

TEST_F(InvoiceLines, AnalysisRowWrittenReplacedAndDeleted)
{
    const std::int32_t id = Add(Line("S", "S2", 100));
    vb::VariantArray values = {vb::Variant(), 1.5, 2.0, 3.0, 4.0, 250.0};
    EXPECT_TRUE(DataBase_Update_Functions::AOAIAL(id, values));
    EXPECT_EQ(Text(QStringLiteral("SELECT IACur1 & '|' & IACur4 & '|' & IASng1 FROM InvoiceAn WHERE IAInvID = %1").arg(id)),
              "1.5|4|250");
    const vb::VariantArray zeros = {vb::Variant(), 0, 0, 0, 0, 0};
    EXPECT_TRUE(DataBase_Update_Functions::AOAIAL(id, zeros));
    EXPECT_EQ(Count(QStringLiteral("InvoiceAn WHERE IAInvID = %1").arg(id)), 0);
    EXPECT_TRUE(DataBase_Update_Functions::AOAIAL(id, zeros));   // none there: a row of zeros
    EXPECT_EQ(Count(QStringLiteral("InvoiceAn WHERE IAInvID = %1").arg(id)), 1);
    EXPECT_TRUE(DataBase_Update_Functions::DIAL(id));
    EXPECT_EQ(Count(QStringLiteral("InvoiceAn WHERE IAInvID = %1").arg(id)), 0);
}

TEST_F(InvoiceLines, SettlementOnTheInvoicesOwnDate)
{
    OpenDocument();
    const std::int32_t id = Add(Line("S", "S2", 100, 20));
    OpenDocument();
    const long documents = Count(QStringLiteral("Invoice WHERE InvRef <> 'INV1'"));
    EXPECT_TRUE(DataBase_Update_Functions::AddFullAndFinalSettlement(lines, payments, QStringLiteral("VS"), Money(2), Money(12),
                                                                     QStringLiteral("S"), D(2021, 3, 11)));
    EXPECT_EQ(Rows("SELECT InvDesc & '|' & InvNet & '|' & InvVAT & '|' & InvPRCreated FROM Invoice WHERE InvRef = 'INV1' "
                   "ORDER BY InvID"),
              QStringLiteral("Line|100|20|S;#%1 - Full & Final Settlement|-10|-2|S").arg(id));
    EXPECT_EQ(Count(QStringLiteral("Invoice WHERE InvRef <> 'INV1'")), documents);
}

TEST_F(InvoiceLines, SettlementOnALaterDateMakesASYSDocument)
{
    OpenDocument();
    Add(Line("S", "S2", 100, 20));
    OpenDocument();
    EXPECT_TRUE(DataBase_Update_Functions::AddFullAndFinalSettlement(lines, payments, QStringLiteral("VS"), Money(2), Money(12),
                                                                     QStringLiteral("S"), D(2021, 4, 1)));
    EXPECT_EQ(Rows("SELECT InvRef & '|' & InvNet & '|' & InvPaidInd FROM Invoice WHERE InvNAID = 5 AND InvRef = 'SYS1'"),
              "SYS1|-10|F");
    EXPECT_EQ(Rows("SELECT Invoice.InvRef & '|' & PayNom & '|' & PayAmnt & '|' & PayRef FROM Payments INNER JOIN Invoice "
                   "ON Payments.PayInvID = Invoice.InvID WHERE PayNom = 'C1' ORDER BY PayID"),
              "INV1|C1|12|SYS1;SYS1|C1|-12|SYS1");
    // A type the invoice does not hold: nothing.
    OpenDocument();
    const long all = Count(QStringLiteral("Invoice"));
    EXPECT_FALSE(DataBase_Update_Functions::AddFullAndFinalSettlement(lines, payments, QStringLiteral("VS"), Money(0), Money(5),
                                                                      QStringLiteral("P"), D(2021, 4, 1)));
    EXPECT_EQ(Count(QStringLiteral("Invoice")), all);
}

TEST_F(InvoiceLines, PaymentFieldsAndAddingAPayment)
{
    OpenDocument();
    Add(Line("S", "S2", 100));
    OpenDocument();
    Shared_Orvex_Data_Functions sodf;
    EXPECT_TRUE(sodf.AddPayment(QStringLiteral("P"), lines, payments, QStringLiteral("B1"), 40, QStringLiteral("X1"),
                                D(2021, 3, 12)));
    const long payID = Long("SELECT MAX(PayID) FROM Payments");
    EXPECT_EQ(vb::CDbl(sodf.GetPayField(payID, QStringLiteral("PayAmnt"))), -40.0);   // hung on the other type
    try {
        sodf.GetPayField(payID + 100, QStringLiteral("PayAmnt"));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 34510);
        EXPECT_EQ(e.Description(), QStringLiteral("No Record returned for PayID %1").arg(payID + 100));
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(sodf.AddPayment(QStringLiteral("X"), lines, payments, QStringLiteral("B1"), 1, QString(), D(2021, 3, 12)));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains("Invalid Side Reference"));
}

} // namespace InvoiceLines_tests
