// The record layer's invoice lines, transfers and stock
// items, and reading one document's lines, on a copy of the reference data
// set.
#include "app/Globals.h"
#include "app/animals/rules/KeptNewRows.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/Accounts_Functions.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/ControlNumberBatch.h"
#include "app/tests/StatementPlans.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Writes invoice lines, stock items and units of measure through the record layer, then reads the
// tables back to check the fields stored and the counters in the Control row. SaleLine builds the
// value array that the invoice tests pass to AddNewInvoiceLine, which reports its number both
// through the last argument and in slot 1. Other tests read a document back through
// GetInvoiceLines and inspect the statements it runs, or count numbers in a ControlNumberBatch,
// whose result depends on the Control lock being held. Expected numbers are worked out from the
// counter read at the start of a test, or from one set there.
class DataBaseUpdateFunctions : public xavtest::TradeDataSetTest {
protected:
    // Slots 2, 3, 4 and 7 hold the customer, date, reference and type by which the document is
    // found again, and slot 17 the VAT claim flag. Slot 1 stays empty because the number is
    // written into it. Slots 20 to 24 are for a payment and are left empty, so a plain line brings
    // none.
    vb::VariantArray SaleLine(const char* type, const vb::Variant& claim)
    {
        vb::VariantArray line(27);
        line[2] = 5;
        line[3] = D(2021, 3, 11);
        line[4] = QStringLiteral("S1");
        line[5] = QStringLiteral("S2");
        line[7] = QString::fromLatin1(type);
        line[8] = QStringLiteral("Sale of a very long description of the line");
        line[9] = 1200.0;
        line[11] = QStringLiteral("VO");
        line[12] = 42;
        line[17] = claim;
        line[18] = 1;
        return line;
    }
};

TEST_F(DataBaseUpdateFunctions, InvoiceLineTakesTheNextNumberAndItsPayment)
{
    const long next = Long("SELECT CFNextInv FROM Control");
    vb::VariantArray line = SaleLine("S", -2);
    // With "Y" here the line brings its own payment: nominal code, date, amount and reference
    // follow in slots 21 to 24.
    line[20] = QStringLiteral("Y");
    line[21] = QStringLiteral("B74");
    line[22] = D(2021, 3, 11);
    line[23] = 1200.0;
    line[24] = QStringLiteral("CHQ1");
    std::int32_t no = 0;
    EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, 0, no));
    EXPECT_EQ(no, next);
    // The caller's array is changed as well: slot 1 now holds the number given.
    EXPECT_EQ(vb::NzLng(line[1]), next);
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 1);
    // The description is cut to its first 30 characters, which ends it in the middle of
    // "description".
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvID = %1").arg(next)),
              "Sale of a very long descriptio");
    // The payment is tied to its line by PayInvID, so looking it up by the new number also proves
    // that link.
    EXPECT_EQ(Text(QStringLiteral("SELECT PayNom & '|' & PayRef FROM Payments WHERE PayInvID = %1").arg(next)),
              "B74|CHQ1");

    jet::RecordsetPtr doc, lines, payments;
    EXPECT_TRUE(Accounts_Functions::GetInvoiceLines(doc, lines, payments, 5, QStringLiteral("2021-03-11"),
                                                    QStringLiteral("S1"), QStringLiteral("S")));
    EXPECT_EQ(lines->RecordCount(), 1);
    EXPECT_FALSE(payments->EOF_());
    // The summary: one row per line, the largest payment shown on its line.
    ASSERT_FALSE(doc->EOF_());
    // The summary shows the VAT code and the claim flag as one text, "VO" and -2 with a space
    // between.
    EXPECT_EQ(vb::NzStr(doc->Fields(QStringLiteral("InvVatRate")).Value()), "VO -2");
    EXPECT_EQ(vb::NzLng(doc->Fields(QStringLiteral("NoPayments")).Value()), 1);
    EXPECT_EQ(vb::NzStr(doc->Fields(QStringLiteral("Main PayNom")).Value()), "B74");
    EXPECT_EQ(vb::NzStr(doc->Fields(QStringLiteral("Main PayRef")).Value()), "CHQ1");
    // No such document: empty recordsets to build one in.
    EXPECT_TRUE(Accounts_Functions::GetInvoiceLines(doc, lines, payments, 0, QStringLiteral("02/01/61"),
                                                    QStringLiteral("XXX"), QStringLiteral("P")));
    EXPECT_TRUE(lines->EOF_() && payments->EOF_() && doc->EOF_());
    // The recordset must take new rows even though it was opened with none.
    EXPECT_TRUE(payments->Updatable());
    // A type with a quote in it has to be refused with an error; reaching FAIL means the call
    // returned normally.
    try {
        Accounts_Functions::GetInvoiceLines(doc, lines, payments, 5, QStringLiteral("2021-03-11"), QStringLiteral("S1"),
                                            QStringLiteral("S'"));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 234233);
        EXPECT_EQ(e.Description(), "Invalid Type");
    }
}

// A document's lines are sought through the day's index: not by the
// customer, whose documents grow with the years, nor by the reference, which
// many documents may share ("1Progeny" on every calf's line), nor by the
// kind of line, which most of the table holds.  The same lines as before:
// the customer's lines of those kinds whatever the reference's case, and in
// the summary the payroll lines reached through InvSOrDestID.
TEST_F(DataBaseUpdateFunctions, ADocumentsLinesAreSoughtByTheDayNotTheCustomerTheReferenceOrTheKind)
{
    // Inserts a row directly, past AddNewInvoiceLine, so the test can choose its number. The last
    // two arguments are needed only for lines reached through InvSOrDestID.
    auto line = [this](int id, int naid, const char* day, const char* ref, const char* type, int dest = 0,
                       const char* created = "") {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvNet, InvSOrDestID, "
                           "InvPRCreated) VALUES (%1, %2, #%3#, '%4', 'S2', '%5', 10, %6, '%7')")
                .arg(id)
                .arg(naid)
                .arg(QString::fromLatin1(day), QString::fromLatin1(ref), QString::fromLatin1(type))
                .arg(dest)
                .arg(QString::fromLatin1(created)));
    };
    // The customer's earlier documents of the same reference and kind.
    for (int i = 0; i < 4; ++i) line(9100 + i, 5, i % 2 ? "3/10/2021" : "2/1/2021", "1Progeny", "R");
    line(9201, 5, "3/11/2021", "1Progeny", "R");
    // Differs from 9201 only in the case of its reference and must be found with it. The next two
    // differ in type and in reference and must not.
    line(9202, 5, "3/11/2021", "1PROGENY", "R");
    line(9203, 5, "3/11/2021", "1Progeny", "D");
    line(9204, 5, "3/11/2021", "2Progeny", "R");
    // Belongs to customer 7 but points to 5 and is marked "P", so it joins the summary and not the
    // lines. The row after it lacks the mark and appears in neither.
    line(9205, 7, "3/11/2021", "1Progeny", "R", 5, "P");
    line(9206, 7, "3/11/2021", "1Progeny", "R", 5);
    Run("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef) VALUES (9202, 'B74', #3/11/2021#, 10, 'CHQ9')");

    jet::RecordsetPtr doc, lines, payments;
    // Collects the statements run while the lambda executes, each with its query plan, so the
    // plans looked at below are those of this one call.
    const auto ran = xavtest::StatementsRunBy(*db, [&] {
        EXPECT_TRUE(Accounts_Functions::GetInvoiceLines(doc, lines, payments, 5, QStringLiteral("2021-03-11"),
                                                        QStringLiteral("1Progeny"), QStringLiteral("R")));
    });
    QStringList found;
    for (lines->MoveFirst(); !lines->EOF_(); lines->MoveNext()) found << vb::CStr(lines->Fields(QStringLiteral("InvID")).Value());
    EXPECT_EQ(found.join(QLatin1Char(' ')), "9201 9202");
    EXPECT_EQ(vb::NzStr(payments->Fields(QStringLiteral("PayRef")).Value()), "CHQ9");
    // The list is used again for the summary, each entry being the line's number, a colon and its
    // main payment's nominal code; a line without a payment ends at the colon.
    found.clear();
    for (; !doc->EOF_(); doc->MoveNext())
        found << vb::CStr(doc->Fields(QStringLiteral("InvID")).Value()) + QLatin1Char(':')
                     + vb::NzStr(doc->Fields(QStringLiteral("Main PayNom")).Value());
    EXPECT_EQ(found.join(QLatin1Char(' ')), "9201: 9202:B74 9205:");

    int searches = 0;
    for (const xavtest::PlannedStatement& st : ran) {
        // Only statements naming InvRef look for the document's lines; the others may use any
        // plan.
        if (!st.sql.contains(QLatin1String("\"InvRef\""))) continue;
        ++searches;
        EXPECT_TRUE(st.plan.contains(QLatin1String("ix:Invoice:InvDate"))) << st.plan.toStdString();
        // The first three are indexes that would also find the lines but read far more rows; the
        // last is a walk through the whole table.
        for (const char* poor : {"ix:Invoice:InvoiceRef", "ix:Invoice:CustomerSupplier", "ix:Invoice:InvType", "SCAN Invoice"})
            EXPECT_FALSE(st.plan.contains(QLatin1String(poor))) << st.sql.toStdString() << "\n" << st.plan.toStdString();
    }
    // The exact count matters: if no statement matched the filter, the loop would check nothing
    // and still pass.
    EXPECT_EQ(searches, 3);
}

// Under the Control lock a batch hands out the same numbers, tells them to
// the next-document reading and writes the counter once when it ends; ended
// by an error it writes nothing; without the lock it counts nothing.
TEST_F(DataBaseUpdateFunctions, InvoiceNumbersCountedForARunAreWrittenOnceAtItsEnd)
{
    using DataBase_Update_Functions::ControlNumberBatch;
    const long next = Long("SELECT CFNextInv FROM Control");
    std::int32_t no = 0;
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Test"), QString()));
    {
        // Declared before the batch, so it is still alive when the batch ends: objects in a block
        // are destroyed in reverse order.
        const animalrules::KeptNewRows kept;
        ControlNumberBatch batch;
        for (int i = 0; i < 3; ++i) {
            vb::VariantArray line = SaleLine("S", -2);
            EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, 0, no));
            // With the counter at 500 the three lines would get 500, 501 and 502, while the
            // Control row goes on showing 500 until the block closes.
            EXPECT_EQ(no, next + i);
        }
        EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next);
        Data_Handling::RefreshNextACCHash();
        // The next document number comes from the batch's count, three ahead of what the table
        // shows at this moment.
        EXPECT_EQ(xavora::g->g_lngNextACCHash, next + 3);
        EXPECT_EQ(Count(QStringLiteral("Invoice WHERE InvID >= %1").arg(next)), 3);
    }
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 3);
    // The transaction begins outside the try block so that the handler can still roll it back. By
    // then the batch has been destroyed, during the unwinding.
    xavora::g_dbDataSet->BeginTrans();
    try {
        ControlNumberBatch batch;
        vb::VariantArray line = SaleLine("S", -2);
        DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, 0, no);
        EXPECT_EQ(no, next + 3);
        vb::Raise(5, QStringLiteral("Test"));
    } catch (const vb::Error&) {
        xavora::g_dbDataSet->Rollback();
    }
    // The number used in the failed run was never written to the counter, so it is free again, and
    // the line added below takes it.
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 3);
    xavora::pf->UnlockControl();

    // Made after the lock was freed, so it holds nothing back: the counter has already moved by
    // the last line of the test, while this batch still exists.
    ControlNumberBatch unlocked;
    vb::VariantArray line = SaleLine("S", -2);
    EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, 0, no));
    EXPECT_EQ(no, next + 3);
    EXPECT_EQ(Long("SELECT CFNextInv FROM Control"), next + 4);
}

TEST_F(DataBaseUpdateFunctions, VatClaimFlagOnlyOnPurchasesAndSales)
{
    const long lines = Count(QStringLiteral("Invoice"));
    // Type "D" is neither a purchase nor a sale, so a claim flag of 0 is refused. The same line
    // with -2 is accepted at the end.
    vb::VariantArray line = SaleLine("D", 0);
    std::int32_t no = 0;
    // The refusal is shown in the error box and nothing is written.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, 0, no));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Error - 10021")));
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Invalid Vat Claim flag for Type 'D' Invoice")));
    // The refusal must come before anything is stored, so the number of lines is unchanged.
    EXPECT_EQ(Count(QStringLiteral("Invoice")), lines);
    line = SaleLine("D", -2);
    EXPECT_TRUE(DataBase_Update_Functions::AddNewInvoiceLine(line, nullptr, nullptr, 0, no));
}

TEST_F(DataBaseUpdateFunctions, StockItemIsNumberedFromTheControlRow)
{
    const long next = Long("SELECT CFNextStockID FROM Control");
    // Slot 1 is the type and slot 6 the description. This array ends at slot 32, so it also shows
    // that the later slots, used in the next test, may be missing altogether.
    vb::VariantArray f(33);
    f[1] = QStringLiteral("ZM");
    f[6] = QStringLiteral("Wormer");
    EXPECT_EQ(DataBase_Update_Functions::AddNewDSItem(f), next);
    EXPECT_EQ(Text(QStringLiteral("SELECT DSIDType & DSDesc FROM Deadstock WHERE DSIDNo = %1").arg(next)), "ZMWormer");
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), next + 1);
}

TEST_F(DataBaseUpdateFunctions, StockItemTakesItsTypesAveragePriceDateAndCheckIntervals)
{
    // The literal is month first, 1 April 2020. It becomes the date of an item that brings none of
    // its own.
    Run("UPDATE StockTypes SET STDFAvPDate = #04/01/2020# WHERE STType = 'ZM'");
    vb::VariantArray f(36);
    f[1] = QStringLiteral("ZM");
    f[6] = QStringLiteral("Drench");
    f[34] = 30;
    f[35] = 90;
    // Each add announces both reminders switched on.
    forms::ScriptedDialogs dialogs;
    // Two items with two reminders each make four boxes, and each needs an answer.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    const std::int32_t own = DataBase_Update_Functions::AddNewDSItem(f);
    // Slot 33 was empty for the first item, which therefore took its type's date; filled in, it
    // takes precedence over that date.
    f[33] = D(2021, 5, 6);
    const std::int32_t given = DataBase_Update_Functions::AddNewDSItem(f);
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(DSAvPDate, 'yyyy-mm-dd') FROM Deadstock WHERE DSIDNo = %1").arg(own)),
              "2020-04-01");
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(DSAvPDate, 'yyyy-mm-dd') FROM Deadstock WHERE DSIDNo = %1").arg(given)),
              "2021-05-06");
    // Adding the two intervals checks both fields in one query: 30 and 90 make 120.
    EXPECT_EQ(Long(QStringLiteral("SELECT DSChkInterval + DSVetChkInterval FROM Deadstock WHERE DSIDNo = %1").arg(own)),
              120);
}


TEST_F(DataBaseUpdateFunctions, UnitsOfMeasureAreNumberedAndRefusedTwice)
{
    Run("UPDATE Control SET CFNextUoMNo = 40");
    jet::RecordsetPtr units = db->OpenRecordset(QStringLiteral("SELECT * FROM UoM"), jet::dbOpenDynaset);
    std::int32_t no = 0;
    // The spaces in front are dropped before the text is cut, or they would take up part of the
    // short code. The apostrophe must come through unchanged.
    EXPECT_TRUE(DataBase_Update_Functions::AddUnitOfMeasure(units, QStringLiteral("  Dose's pack  "), no, true));
    EXPECT_EQ(no, 40);
    EXPECT_EQ(Text("SELECT UoMCode FROM UoM WHERE UoMNo = 40"), "Dose's");   // cut to the field's width
    EXPECT_EQ(Long("SELECT CFNextUoMNo FROM Control"), 41);

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    std::int32_t again = 0;
    // The code is compared as it was stored, after trimming and cutting, so "Dose's" now counts as
    // a duplicate. The number stays 0 and the counter does not move.
    EXPECT_FALSE(DataBase_Update_Functions::AddUnitOfMeasure(units, QStringLiteral("Dose's"), again));
    EXPECT_EQ(dialogs.LastAsked().prompt, "Unit of Measure already exists!");
    EXPECT_EQ(again, 0);
    EXPECT_EQ(Long("SELECT CFNextUoMNo FROM Control"), 41);
    // Silently, nothing is asked.
    EXPECT_FALSE(DataBase_Update_Functions::AddUnitOfMeasure(units, QStringLiteral("Dose's"), again, true));
    // Still the one box from the refusal before, so the silent call added none.
    EXPECT_EQ(dialogs.Asked().size(), 1u);
}

TEST_F(DataBaseUpdateFunctions, NominalCodesOpenByTypeLetterAndNumber)
{
    jet::RecordsetPtr rs;
    EXPECT_TRUE(Data_Handling::OpenNominalCode(rs, QStringLiteral("S2")));
    EXPECT_EQ(vb::CStr(rs->Fields(QStringLiteral("NomDesc")).Value()), "Dairy Cows");
    EXPECT_EQ(Data_Handling::CurrentNominalCode(), "S2");
    // An unknown number, a letter alone, an empty text, a text with quotes in it and a letter
    // where the number belongs must all fail in the same way.
    for (const char* code : {"S3", "S", "", "S2' OR 'x'='x", "SX"}) {
        EXPECT_FALSE(Data_Handling::OpenNominalCode(rs, QString::fromLatin1(code))) << code;
        // A failed lookup also clears the current code, so the "S2" opened before does not linger.
        EXPECT_EQ(Data_Handling::CurrentNominalCode(), "") << code;
    }
}

} // namespace
