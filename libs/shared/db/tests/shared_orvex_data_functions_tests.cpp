// Settling accounts documents: paid states, merged payments and due dates.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include "platform/loader/Loader.h"

namespace {

class Shared_Orvex_Data_FunctionsTest : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        g->g_dtmToday = vb::DateSerial(2024, 5, 1);
        run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), InvType TEXT(1), "
            "InvNet CURRENCY, InvVAT CURRENCY, InvDueDate DATETIME, InvPaidInd TEXT(1))");
        run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayNom TEXT(4), PayDate DATETIME, PayRef TEXT(20), "
            "PayBRec LONG, PayAmnt CURRENCY, PayPRCreated TEXT(1))");
    }
    void line(int id, int naid, const char* ref, const char* type, const char* net, const char* vat = "0",
              const char* due = "#01/01/1961#")
    {
        run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2, #03/04/2024#, '%3', '%4', %5, %6, %7, 'X')")
                .arg(id).arg(naid).arg(ref, type, net, vat, due));
    }
    void payment(int id, int invId, const char* amount, const char* nom = "B1", const char* ref = "CHQ", int brec = 0)
    {
        run(QStringLiteral("INSERT INTO Payments VALUES (%1, %2, '%3', #03/20/2024#, '%4', %5, %6, '')")
                .arg(id).arg(invId).arg(nom, ref).arg(brec).arg(amount));
    }
    // Checks the document of the customer with its lines and their payments.
    void check(int naid, vb::Date due = vb::Date(0), const QString& marker = {})
    {
        const QString where = QStringLiteral("InvNAID = %1").arg(naid);
        jet::RecordsetPtr lines = db->OpenRecordset("SELECT * FROM Invoice WHERE " + where + " ORDER BY InvID", jet::dbOpenDynaset);
        jet::RecordsetPtr pays = db->OpenRecordset(
            "SELECT * FROM Payments WHERE PayInvID IN (SELECT InvID FROM Invoice WHERE " + where + ")", jet::dbOpenDynaset);
        Shared_Orvex_Data_Functions().InvoiceChecker(lines, pays, due, marker);
        lines->Close();
        pays->Close();
    }
    QString text(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return out.join(',');
    }
    QString state(int naid) { return text(QStringLiteral("SELECT InvPaidInd FROM Invoice WHERE InvNAID = %1 ORDER BY InvID").arg(naid)); }
    QString dues(int naid)
    {
        return text(QStringLiteral("SELECT Format(InvDueDate, 'yyyy-mm-dd') FROM Invoice WHERE InvNAID = %1 ORDER BY InvID").arg(naid));
    }
};

TEST_F(Shared_Orvex_Data_FunctionsTest, PaidStatesFollowThePaymentsOfTheDocument)
{
    line(1, 1, "A", "S", "100", "20");   // paid in full by two payments of one banking
    line(2, 1, "A", "S", "30");
    payment(1, 1, "100");
    payment(2, 2, "50");
    line(3, 2, "B", "P", "80");   // unpaid
    line(4, 3, "C", "S", "100");  // part paid
    payment(3, 4, "40");
    line(5, 4, "D", "S", "100");  // overpaid
    payment(4, 5, "120");
    line(6, 5, "E", "S", "0");    // nothing to pay
    line(7, 6, "F", "P", "10");   // the credit outweighs the purchase: paid on the sale side
    line(8, 6, "F", "S", "30");
    payment(5, 8, "20");
    line(9, 7, "G", "S", "100", "0", "#06/30/2024#");   // part paid, due date kept
    payment(6, 9, "10", "B1", "X1");
    payment(7, 9, "15", "B1", "X2");
    line(10, 8, "H", "R", "100", "0", "#01/01/1961#");  // not a purchase or sale: no due date
    for (int naid = 1; naid <= 8; ++naid) check(naid);

    const struct { int naid; const char* state; const char* dues; } want[] = {
        {1, "F,F", "1961-01-01,1961-01-01"}, {2, "N", "2024-05-01"}, {3, "P", "2024-05-01"}, {4, "O", "1961-01-01"},
        {5, "F", "1961-01-01"}, {6, "F,F", "1961-01-01,1961-01-01"}, {7, "P", "2024-06-30"}, {8, "N", "1961-01-01"}};
    for (const auto& w : want) {
        EXPECT_EQ(state(w.naid), w.state) << w.naid;
        EXPECT_EQ(dues(w.naid), w.dues) << w.naid;
    }
    // The two payments of one banking became one on the first line; payments
    // of different references stay apart.
    EXPECT_EQ(text("SELECT PayID & ':' & PayInvID & ':' & PayAmnt FROM Payments WHERE PayID <= 2"), "1:1:150");
    EXPECT_EQ(text("SELECT PayID & ':' & PayInvID & ':' & PayAmnt FROM Payments WHERE PayID = 5"), "5:8:20");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Payments WHERE PayInvID = 9"), "2");
}

TEST_F(Shared_Orvex_Data_FunctionsTest, PaymentsOfTheOtherSideCountAgainstTheDocumentAndTakeTheMarker)
{
    line(1, 1, "A", "S", "100");
    line(2, 1, "A", "P", "40");
    payment(1, 1, "70");
    payment(2, 2, "10");
    check(1, vb::DateSerial(2024, 7, 1), QStringLiteral("Y"));
    // 100 - 40 owed; 70 - 10 paid, on the sale line.
    EXPECT_EQ(state(1), "F,F");
    EXPECT_EQ(text("SELECT PayInvID & ':' & PayAmnt & ':' & PayPRCreated FROM Payments"), "1:60:Y");

    // A given due date goes on the lines of a document not fully paid.
    line(3, 2, "B", "P", "50");
    check(2, vb::DateSerial(2024, 7, 1));
    EXPECT_EQ(dues(2), "2024-07-01");
    EXPECT_EQ(state(2), "N");
}

TEST_F(Shared_Orvex_Data_FunctionsTest, MismatchedLinesOrPaymentsAreReportedAndChangeNothing)
{
    line(1, 1, "A", "S", "100");
    line(2, 1, "B", "S", "100");
    line(3, 2, "C", "S", "50");
    payment(1, 3, "50");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    check(1);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains("4351")) << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains("Supplied Invoice Lines do not match"));
    EXPECT_EQ(state(1), "X,X");

    // A payment of a line that is not among the document's lines.
    payment(2, 99, "5");
    jet::RecordsetPtr lines = db->OpenRecordset("SELECT * FROM Invoice WHERE InvNAID = 2", jet::dbOpenDynaset);
    jet::RecordsetPtr pays = db->OpenRecordset("SELECT * FROM Payments ORDER BY PayID", jet::dbOpenDynaset);
    Shared_Orvex_Data_Functions().InvoiceChecker(lines, pays);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains("One or more Payments don't match Invoices Supplied"))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(state(2), "X");
    EXPECT_EQ(text("SELECT PayAmnt FROM Payments ORDER BY PayID"), "50,5");
}

TEST_F(Shared_Orvex_Data_FunctionsTest, TheClassIsMadeByTheLoader)
{
    EXPECT_NE(std::dynamic_pointer_cast<Shared_Orvex_Data_Functions>(
                  loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Shared_Orvex_Data_Functions"))),
              nullptr);
}

} // namespace
