// Settling accounts documents: paid states, merged payments and due dates.
#include "libs/shared/db/Shared_Orvex_Data_Functions.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <functional>

#include "platform/loader/Loader.h"

namespace {

// Builds small invoice documents, runs the checker on them and reads back what it stored. A
// document here is the set of lines of one customer number.
class Shared_Orvex_Data_FunctionsTest : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        // The checker's two dates: tests expect 1961-01-01 on settled documents, and today's date
        // on open ones that have no due date of their own.
        g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        g->g_dtmToday = vb::DateSerial(2024, 5, 1);
        run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), InvType TEXT(1), "
            "InvNet CURRENCY, InvVAT CURRENCY, InvDueDate DATETIME, InvPaidInd TEXT(1))");
        run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayNom TEXT(4), PayDate DATETIME, PayRef TEXT(20), "
            "PayBRec LONG, PayAmnt CURRENCY, PayPRCreated TEXT(1))");
    }
    // Every line starts with the paid state X, which is not among the states the checker is
    // expected to write, so an X found later means the line was left alone. The due date is
    // inserted as SQL and needs its # signs.
    void line(int id, int naid, const char* ref, const char* type, const char* net, const char* vat = "0",
              const char* due = "#01/01/1961#")
    {
        run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2, #03/04/2024#, '%3', '%4', %5, %6, %7, 'X')")
                .arg(id).arg(naid).arg(ref, type, net, vat, due));
    }
    // Nominal code, date, reference and banking number are the same unless given, so two payments
    // made with the defaults count as one banking and can be merged.
    void payment(int id, int invId, const char* amount, const char* nom = "B1", const char* ref = "CHQ", int brec = 0)
    {
        run(QStringLiteral("INSERT INTO Payments VALUES (%1, %2, '%3', #03/20/2024#, '%4', %5, %6, '')")
                .arg(id).arg(invId).arg(nom, ref).arg(brec).arg(amount));
    }
    // Checks the document of the customer with its lines and their payments.
    void check(int naid, vb::Date due = vb::Date(0), const QString& marker = {})
    {
        const QString where = QStringLiteral("InvNAID = %1").arg(naid);
        // The checker writes to the rows, hence dynasets and not snapshots. Ordering by InvID
        // fixes which line is the first, the one that merged payments end up on.
        jet::RecordsetPtr lines = db->OpenRecordset("SELECT * FROM Invoice WHERE " + where + " ORDER BY InvID", jet::dbOpenDynaset);
        // Payments are chosen through the customer's lines, so one that belongs to no such line
        // cannot reach the checker from here.
        jet::RecordsetPtr pays = db->OpenRecordset(
            "SELECT * FROM Payments WHERE PayInvID IN (SELECT InvID FROM Invoice WHERE " + where + ")", jet::dbOpenDynaset);
        Shared_Orvex_Data_Functions().InvoiceChecker(lines, pays, due, marker);
        lines->Close();
        pays->Close();
    }
    // Joins the first column of all rows with commas, so one string shows the values, their order
    // and the number of rows.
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
    // The lines owe 100 + 20 VAT + 30 = 150, and the payments of 100 and 50 cover that exactly.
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
    // The sale of 30 less the purchase of 10 leaves 20 on the sale side, which the payment of 20
    // settles.
    line(7, 6, "F", "P", "10");   // the credit outweighs the purchase: paid on the sale side
    line(8, 6, "F", "S", "30");
    payment(5, 8, "20");
    // 10 + 15 leaves 75 of the 100 open. The two references differ, so the payments must not be
    // merged.
    line(9, 7, "G", "S", "100", "0", "#06/30/2024#");   // part paid, due date kept
    payment(6, 9, "10", "B1", "X1");
    payment(7, 9, "15", "B1", "X2");
    line(10, 8, "H", "R", "100", "0", "#01/01/1961#");  // not a purchase or sale: no due date
    for (int naid = 1; naid <= 8; ++naid) check(naid);

    // F is paid in full, N not paid, P paid in part and O paid too much. Documents 2 and 3 had no
    // due date and get today's; document 7 keeps its own, although it is open as well.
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
    // A single row is left: the 10 paid on the purchase line was taken off the 70, and the payment
    // that remains carries the marker.
    EXPECT_EQ(text("SELECT PayInvID & ':' & PayAmnt & ':' & PayPRCreated FROM Payments"), "1:60:Y");

    // A given due date goes on the lines of a document not fully paid.
    line(3, 2, "B", "P", "50");
    // The date handed in takes precedence over today's, which the same unpaid document would get
    // without it.
    check(2, vb::DateSerial(2024, 7, 1));
    EXPECT_EQ(dues(2), "2024-07-01");
    EXPECT_EQ(state(2), "N");
}

TEST_F(Shared_Orvex_Data_FunctionsTest, MismatchedLinesOrPaymentsAreReportedAndChangeNothing)
{
    line(1, 1, "A", "S", "100");
    // Same customer but another reference, so the two lines do not form one document.
    line(2, 1, "B", "S", "100");
    line(3, 2, "C", "S", "50");
    payment(1, 3, "50");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    // The checker tells of the mismatch in a box and returns; no error reaches the caller.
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
    // Neither amount changed, not even that of payment 1, which does match the line supplied.
    EXPECT_EQ(text("SELECT PayAmnt FROM Payments ORDER BY PayID"), "50,5");
}

TEST_F(Shared_Orvex_Data_FunctionsTest, TheClassIsMadeByTheLoader)
{
    // The cast gives null when the loader returns nothing or another class, so this holds only
    // while the class is registered under exactly these two names.
    EXPECT_NE(std::dynamic_pointer_cast<Shared_Orvex_Data_Functions>(
                  loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Shared_Orvex_Data_Functions"))),
              nullptr);
}

} // namespace

namespace {

// One animal or movement read or marked by the record helpers.
class Shared_Orvex_Data_FunctionsRecordTest : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        // Animal 1 is sold, 2 has a Null indicator, 3 has another one and 4 stands twice. Movement
        // 10 is unique and 11 is doubled, to test the refusal of ambiguous keys.
        run("CREATE TABLE Livestock (LSIDNo LONG, LSDeleteInd TEXT(3))");
        run("INSERT INTO Livestock VALUES (1, 'S')");
        run("INSERT INTO Livestock VALUES (2, NULL)");
        run("INSERT INTO Livestock VALUES (3, 'R')");
        run("INSERT INTO Livestock VALUES (4, 'A')");
        run("INSERT INTO Livestock VALUES (4, 'A')");
        run("CREATE TABLE Movements (MoveID LONG, MoveInvID LONG, MoveType TEXT(1))");
        run("INSERT INTO Movements VALUES (10, 77, 'P')");
        run("INSERT INTO Movements VALUES (11, 0, 'S')");
        run("INSERT INTO Movements VALUES (11, 0, 'S')");
    }
    // Reads the first matching row, so the animal must exist; for the doubled one the other row is
    // not looked at.
    QString indicator(int id)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(id),
                                                 jet::dbOpenSnapshot);
        const QString out = vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return out;
    }
    // Turns a thrown vb::Error into its number and gives 0 when nothing was thrown. Exceptions of
    // other types pass through and fail the test.
    static int errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    }
};

TEST_F(Shared_Orvex_Data_FunctionsRecordTest, ChangeLSDeleteIndKeepsASoldAnimalOnlyWhenAsked)
{
    struct Case { int id; const char* ind; bool keepSold; const char* after; };
    // The cases run in order on the same rows. The first leaves animal 1 at S, so the second
    // starts from a sold animal again and shows that without the flag it is overwritten.
    const Case cases[] = {
        {1, "R", true, "S"},   // sold stays sold
        {1, "R", false, "R"},
        {2, "S", true, "S"},   // a Null indicator is not sold
        {3, "O'B", false, "O'B"},  // quoted, not spliced
    };
    for (const Case& c : cases) {
        // The result is true even when a sold animal is kept and nothing changes.
        EXPECT_TRUE(Shared_Orvex_Data_Functions().ChangeLSDeleteInd(c.id, QString::fromUtf8(c.ind), c.keepSold)) << c.id;
        EXPECT_EQ(indicator(c.id), QString::fromUtf8(c.after)) << c.id << c.ind;
    }
}

TEST_F(Shared_Orvex_Data_FunctionsRecordTest, ChangeLSDeleteIndRefusesAMissingOrDoubledAnimal)
{
    // Animal 9 does not exist and 4 is there twice; both give the same error, with the number in
    // its text.
    for (int id : {9, 4}) {
        try {
            Shared_Orvex_Data_Functions().ChangeLSDeleteInd(id, QStringLiteral("S"));
            ADD_FAILURE() << id;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 99191);
            EXPECT_EQ(e.Description(), QStringLiteral("LSID %1 NOT Found or Multiple records returned").arg(id));
        }
    }
    EXPECT_EQ(indicator(4), QStringLiteral("A"));
}

TEST_F(Shared_Orvex_Data_FunctionsRecordTest, GetMoveFieldReadsOneOrSeveralFields)
{
    Shared_Orvex_Data_Functions f;
    EXPECT_EQ(vb::CLng(f.GetMoveField(10, QStringLiteral("MoveInvID"))), 77);
    // A list of names gives an array in the order asked for, not in the order of the table's
    // columns. A single name gives the bare value.
    const vb::Variant both = f.GetMoveField(10, QStringLiteral("MoveType, MoveInvID"));
    ASSERT_TRUE(both.IsArray());
    ASSERT_EQ(both.ArrayRef().size(), 2u);
    EXPECT_EQ(both.ArrayRef()[0].ToString(), QStringLiteral("P"));
    EXPECT_EQ(vb::CLng(both.ArrayRef()[1]), 77);
}

TEST_F(Shared_Orvex_Data_FunctionsRecordTest, GetMoveFieldRefusesBadRowsAndNames)
{
    Shared_Orvex_Data_Functions f;
    try {
        f.GetMoveField(12, QStringLiteral("MoveType"));
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 35425);
        EXPECT_EQ(e.Description(), QStringLiteral("Multiple or No Records returned for MoveID 12"));
    }
    EXPECT_EQ(errorOf([&] { f.GetMoveField(11, QStringLiteral("MoveType")); }), 35425);
    // Movement 10 is a valid, unique row, so error 5 comes from the names: an SQL tail, an unknown
    // field, an empty last name and a second statement.
    for (const char* bad : {"MoveType FROM Livestock --", "Nope", "MoveType,", "MoveID; DROP TABLE Movements"})
        EXPECT_EQ(errorOf([&] { f.GetMoveField(10, QString::fromUtf8(bad)); }), 5) << bad;
}

TEST_F(Shared_Orvex_Data_FunctionsRecordTest, SetDefaultAreaChoosesByModeThenLicence)
{
    struct Case { const char* mode; int acc, bm, fm, sm, db, lm, mm; const char* area; };
    // EXPR, XavSL and QM lead to OT whatever the licences. LM and MM do so only when their own
    // level is set; otherwise the first level set decides, in the order ACC, BM, FM, SM and DB,
    // and DS is left when none is. LM with just the ACC level therefore gives ACC.
    const Case cases[] = {
        {"", 0, 0, 0, 0, 0, 0, 0, "DS"},
        {"", 1, 1, 1, 1, 1, 0, 0, "ACC"},
        {"", 0, 1, 1, 1, 1, 0, 0, "BM"},
        {"", 0, 0, 1, 1, 1, 0, 0, "FM"},
        {"", 0, 0, 0, 1, 1, 0, 0, "SM"},
        {"", 0, 0, 0, 0, 1, 0, 0, "OT"},
        {"EXPR", 1, 0, 0, 0, 0, 0, 0, "OT"},
        {"XavSL", 1, 0, 0, 0, 0, 0, 0, "OT"},
        {"QM", 0, 0, 0, 0, 0, 0, 0, "OT"},
        {"LM", 1, 0, 0, 0, 0, 0, 0, "ACC"},   // the member ledger only when licensed
        {"LM", 1, 0, 0, 0, 0, 1, 0, "OT"},
        {"MM", 0, 1, 0, 0, 0, 0, 1, "OT"},
        {"MM", 0, 1, 0, 0, 0, 0, 0, "BM"},
    };
    for (const Case& c : cases) {
        // The levels are global, so all seven are set each time; one left out would carry over
        // from the case before.
        g->g_intACCLevel = c.acc; g->g_intBMLevel = c.bm; g->g_intFMLevel = c.fm; g->g_intSMLevel = c.sm;
        g->g_intDBLevel = c.db; g->g_intLMLevel = c.lm; g->g_intMMLevel = c.mm;
        // XX is not among the expected areas, so a call that leaves the argument untouched fails.
        QString area = QStringLiteral("XX");
        Shared_Orvex_Data_Functions().SetDefaultArea(area, QString::fromUtf8(c.mode));
        EXPECT_EQ(area, QString::fromUtf8(c.area)) << c.mode << c.acc << c.bm << c.fm << c.sm << c.db;
        // The choice is also kept in the global state, which has to agree with the text returned.
        EXPECT_EQ(g->g_strLastArea, area);
    }
}

} // namespace
