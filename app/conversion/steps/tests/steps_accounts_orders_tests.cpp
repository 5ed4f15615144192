// Conversion steps of order processing and printed invoices, each run on a
// small data set holding the tables it touches.
#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/jet/Recordset.h"

#include <gtest/gtest.h>

namespace steps_accounts_orders_tests {

namespace {

using namespace Update_DataSet;

// Checks conversion steps for orders, customers' groups, invoices and online submissions by
// building small tables in a scratch data set, running the steps on them and reading the outcome
// back with SQL. The rows are picked so that neighbouring ones differ in the one property a step
// decides on, and the literals in the expectations are worked out from those rows. Tests that
// repeat their whole setup begin a round with Fresh, because the same CREATE TABLE would fail on a
// data set that already holds the table. Settings in xavora::g lie outside the data set, so a test
// that depends on one has to assign it before calling the step.
class OrderSteps : public xavtest::ScratchDataSetTest {
protected:
    // A new empty data set (one per case of a table).
    void Fresh() { OpenScratchDataSet(); }

    // Text and Long turn a one-value query into a value that can be compared directly. They suit
    // queries that yield a single row and column, which is why the checks below use a key in the
    // WHERE clause, an aggregate, or a table holding one row.
    QString Text(const QString& sql) { return schema::Lookup(*db, sql).ToString(); }
    long Long(const QString& sql) { return schema::LookupLong(*db, sql); }

    // The tables step 3.2.50 writes to, as they stand before it.
    void MakeGroupTables(bool withOrders)
    {
        // The two counters give the numbers that new rows must take. Step 3.2.50 uses group number
        // 12 and stock numbers 900 and 901, so the counters must end at 13 and 902. The
        // expectations name these numbers literally, so changing a start value here means changing
        // them too.
        Run("CREATE TABLE Control (CFNextSLGNo LONG, CFNextStockID LONG, CFGest TEXT(50))");
        // Of the list in CFGest only the first entry survives the step: 283,5,7 becomes
        // 283,0,0,0,145. The 5 and 7 differ from the new entries so that a value left behind would
        // show.
        Run("INSERT INTO Control VALUES (12, 900, '283,5,7')");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STNoLocs LONG, STNAID LONG, STCC TEXT(4), STUseType TEXT(5), "
            "STStkFlag YESNO, STBNoFlag YESNO, STDFBreed TEXT(5), STName TEXT(20))");
        Run("CREATE TABLE LDTypes (LDSType TEXT(1), LDSCode TEXT(1), LDSNoUsed LONG)");
        Run("INSERT INTO LDTypes VALUES ('L', 'X', 1)");
        Run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30), SLGNAID LONG, SLGDFalt YESNO, "
            "SLGCC TEXT(4), SLGRevNom TEXT(4))");
        Run("CREATE TABLE Customers (NAID LONG, NAName TEXT(40))");
        Run("INSERT INTO Customers VALUES (1, 'Hill Farm')");
        Run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20), SexReal TEXT(1), SexOff TEXT(1))");
        Run("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSStkFlag YESNO, DSQtyFlag YESNO, DSUserRef LONG, "
            "DSDesc TEXT(40), DSGroup LONG, DSFixed TEXT(1), DSLTypeUse TEXT(10), DSUseUoM LONG, DSPurchUoM LONG, "
            "DSUoMConv DOUBLE, DSActionDays LONG, DSMilkQDays LONG, DSMeatQDays LONG, DSCost CURRENCY, DSUseQty DOUBLE, "
            "DSYSDate DATETIME, DSYSStkQty DOUBLE, DSYSStkValue CURRENCY, DSAddInfo1 LONG, DSAddInfo2 LONG, DSAddInfo3 LONG, "
            "DSFepaFlag LONG, DSASV LONG, DSLerapsMaxDose LONG, DSLerapsRating LONG, DSBNoFlag LONG, DSTradNom TEXT(4))");
        // Items 5 and 6 carry the same letter in DSFixed in different case. Jet compares text
        // without regard to case, so a plain equality test in SQL would pick both, while the
        // expected result is that only item 5 changes.
        Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSFixed, DSLTypeUse, DSTradNom) VALUES ('ZR', 5, False, 'm', 'X', '')");
        Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSFixed, DSLTypeUse, DSTradNom) VALUES ('ZR', 6, True, 'M', 'X', '')");
        // The Orders table is optional here, so the same steps can be run on a data set that has
        // never had one.
        if (withOrders) {
            Run("CREATE TABLE Orders (OrdID LONG, OrdDate DATETIME, OrdDSID LONG, OrdComment TEXT(50))");
            Run("INSERT INTO Orders VALUES (1, #03/04/2001#, 5, 'first')");
            // The doubled quote stores an apostrophe in the comment. It is read back after step
            // 3.3.30, which shows that the text survives that step unchanged, quote included.
            Run("INSERT INTO Orders VALUES (2, #03/05/2001#, 0, 'it''s second')");
        }
    }
};

TEST_F(OrderSteps, CustomerGroupsSexCodeAndSystemItemsAreAddedWithOrWithoutOrders)
{
    // Both rounds share the checks on groups, items and the sex code, so these results must not
    // depend on Orders being there. Only the checks on order lines are limited to the second
    // round.
    for (bool withOrders : {false, true}) {
        SCOPED_TRACE(withOrders);
        Fresh();
        MakeGroupTables(withOrders);
        ConvertTo3p2p50(*db);
        EXPECT_EQ(Text("SELECT CFGest FROM Control"), "283,0,0,0,145");
        EXPECT_EQ(Long("SELECT CFNextSLGNo FROM Control"), 13);
        EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), 902);
        // The group gets the number the counter held before the step, 12, and the existing
        // customer is put into that same group. A counter raised before the number is taken would
        // give 13 in both places.
        EXPECT_EQ(Long("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'X2' AND SLGDesc = 'Default'"), 12);
        EXPECT_EQ(Long("SELECT NAGroup FROM Customers WHERE NAID = 1"), 12);
        EXPECT_EQ(Text("SELECT STName FROM StockTypes WHERE STType = 'X2'"), "Customers");
        EXPECT_EQ(Long("SELECT LDSNoUsed FROM LDTypes"), 2);
        EXPECT_EQ(Text("SELECT SexDesc FROM Sex WHERE SexAT = 'S' AND Sex = 'U'"), "Unclassified");
        EXPECT_EQ(Text("SELECT DSDesc FROM Deadstock WHERE DSIDNo = 900"), "Foster");
        EXPECT_EQ(Text("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 900"), "BDGPSV");
        // Item 901 is added with the same lower-case marker that causes item 5 to be retyped. That
        // its use stays SO and does not become BDGPV is what shows that the retyping leaves out
        // the items the step itself adds.
        EXPECT_EQ(Text("SELECT DSFixed FROM Deadstock WHERE DSIDNo = 901"), "m");
        EXPECT_EQ(Text("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 901"), "SO");
        // Only the lower-case marker is retyped, and only items present before.
        EXPECT_EQ(Text("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 5"), "BDGPV");
        EXPECT_EQ(Text("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 6"), "X");
        // No group is added again when one exists.
        ConvertTo3p3p63(*db);
        // Step 3.3.63 also creates a customer group, but only where none is found. After step
        // 3.2.50 there is one already, so neither a second row nor another use of the counter is
        // allowed: one group, and the counter still at 13.
        EXPECT_EQ(Long("SELECT COUNT(*) FROM StockLocGroup"), 1);
        EXPECT_EQ(Long("SELECT CFNextSLGNo FROM Control"), 13);
        if (withOrders) {
            // Both old orders must meet all three conditions at once. A comparison with Null is
            // not true in SQL, so the count of 2 also proves that the new columns were filled in
            // the existing rows and not left Null.
            EXPECT_EQ(Long("SELECT COUNT(*) FROM Orders WHERE OrdCustomDate = OrdDate AND OrdRef = '' AND OrdStkControl = False"), 2);
            ConvertTo3p2p51(*db);
            // OrdLoc is left out of the column list on purpose, so that its value can come only
            // from the default that step 3.2.51 gives the column.
            Run("INSERT INTO Orders (OrdID, OrdDate, OrdDSID, OrdComment, OrdCustomDate) VALUES (3, #03/06/2001#, 5, '', #03/06/2001#)");
            EXPECT_EQ(Long("SELECT SUM(OrdLoc) FROM Orders"), 1);   // old lines 0, a new line 1
            ConvertTo3p3p30(*db);
            EXPECT_EQ(Text("SELECT OrdComment FROM Orders WHERE OrdID = 2"), "it's second");
            ConvertTo3p3p31(*db);
            // The 3 includes the order inserted between the steps, so OrdCopyID has to be set to 0
            // for that row as well as for the two original ones.
            EXPECT_EQ(Long("SELECT COUNT(*) FROM Orders WHERE OrdCopyID = 0"), 3);
        } else {
            // Without Orders there is no result to read. The point is that the three steps return
            // normally, since an exception leaving any of them would fail the test.
            ConvertTo3p2p51(*db);
            ConvertTo3p3p30(*db);
            ConvertTo3p3p31(*db);
        }
        // Item 5, not stocked and marked with the lower-case letter, ends with nominal R1. Item 6
        // started with the same empty nominal and must keep it.
        EXPECT_EQ(Text("SELECT DSTradNom FROM Deadstock WHERE DSIDNo = 5"), "R1");
        EXPECT_EQ(Text("SELECT DSTradNom FROM Deadstock WHERE DSIDNo = 6"), "");
    }
}

// Covers the other branch of step 3.3.63. The customers already have their group column but no X2
// group exists, so the step has to create the group, give it number 12 from the counter, write 12
// to the customer and move the counter to 13. NAGroup is added by hand because step 3.2.50, which
// would add both column and group, is not run here.
TEST_F(OrderSteps, MissingCustomerGroupIsMadeByTheLaterStep)
{
    MakeGroupTables(false);
    Run("ALTER TABLE Customers ADD COLUMN NAGroup LONG");
    ConvertTo3p3p63(*db);
    EXPECT_EQ(Long("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'X2'"), 12);
    EXPECT_EQ(Long("SELECT NAGroup FROM Customers"), 12);
    EXPECT_EQ(Long("SELECT CFNextSLGNo FROM Control"), 13);
}

// Follows the order settings through several steps for three installations. The user number alone
// decides the differences: 705 gets another name for order processing, and 1247 gets another
// parameter list, while 12 stands for the ordinary case. The tables are the same in all rounds.
TEST_F(OrderSteps, OrderSettingsAreWrittenAndExtendedPerInstallation)
{
    struct Case { const char* user; const char* name; const char* params; };
    const Case cases[] = {{"12", "Sales &Order Processing", "6,0,0,1,"},
                          {"705", "Dairy &Order Processing", "6,0,0,1,"},
                          {"1247", "Sales &Order Processing", "6,0,0,0,Temperature (\u00B0C)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        Fresh();
        // The number is a global and not part of the data set, so Fresh does not touch it. It has
        // to be set before the first step of the round, because the steps choose their texts by
        // it.
        xavora::g->MY_USER_NO = QString::fromUtf8(c.user);
        Run("CREATE TABLE Control (CFNextSLGNo LONG, CFOrderStatusText TEXT(255), CFOrderStatusDefaultRange TEXT(255), "
            "CFOrderStatusOther TEXT(255))");
        Run("INSERT INTO Control (CFNextSLGNo) VALUES (1)");
        // The primary key is there to be removed by step 3.2.62. The proof is the pair of inserts
        // further down, which use CIID 1 twice and would be refused if the key were still in
        // place.
        Run("CREATE TABLE CustomerInvoiceIDs (CIID LONG CONSTRAINT PrimaryKey PRIMARY KEY, CINAID LONG)");
        Run("CREATE TABLE Orders (OrdID LONG, OrdDSID LONG)");
        // One line has item number 0 and the other a real one. After the last step a single line
        // is left of the two.
        Run("INSERT INTO Orders VALUES (1, 0)");
        Run("INSERT INTO Orders VALUES (2, 7)");
        // One column is enough, since step 4.0.63 is only expected to drop the table whole.
        Run("CREATE TABLE Order_Payments (OPayID LONG)");
        ConvertTo3p2p62(*db);
        EXPECT_EQ(Text("SELECT CFOrderStatusOther FROM Control"), "-1|1|1|-1|2|2|0|2|2|0|3|3|-1|4|4");
        Run("INSERT INTO CustomerInvoiceIDs VALUES (1, 1)");
        Run("INSERT INTO CustomerInvoiceIDs VALUES (1, 2)");   // the key is gone
        ConvertTo3p3p29(*db);                                       // and its absence is no error
        EXPECT_EQ(Text("SELECT CFViewModes FROM Control"), "0,0,0");
        ConvertTo4p0p63(*db);
        EXPECT_FALSE(schema::TableExists(*db, "Order_Payments"));
        ConvertTo4p3p43(*db);
        EXPECT_EQ(Text("SELECT CFSOPName FROM Control"), c.name);
        ConvertTo5p0p4(*db);
        // The parameter text of the third case contains a degree sign, which takes two bytes in
        // UTF-8. Read as Latin-1 it would turn into two characters and never equal the stored
        // text.
        EXPECT_EQ(Text("SELECT CFSOPParams FROM Control"), QString::fromUtf8(c.params));
        EXPECT_EQ(Long("SELECT COUNT(*) FROM Orders"), 1);
    }
}

// Traces the comma-separated layout list through two steps. Step 3.8.53 divides the seventh entry
// by 5.5, so 25 becomes 4.545, 11 becomes 2 and 5.5 becomes 1. It then brings the list up to at
// least thirteen entries and sets the twelfth and thirteenth to 0. Step 4.4.56 removes a comma at
// the end of a list; the invoice list no longer has one by then, so its two expected values are
// equal.
TEST_F(OrderSteps, InvoiceLayoutListsAreRescaledExtendedAndTrimmed)
{
    struct Case { const char* before; const char* after38; const char* after44; };
    // The first list ends in a comma and so has an empty eleventh entry, which is kept before the
    // two zeros. The second has seven entries, so entries eight to eleven are added empty. The
    // third has fourteen: its twelfth and thirteenth, both 1, are overwritten with 0 and the x
    // behind them stays.
    const Case cases[] = {
        {"2,.5,3.7,2.2,.5,4.2,25,10,0.500,10.75,", "2,.5,3.7,2.2,.5,4.2,4.545,10,0.500,10.75,,0,0",
         "2,.5,3.7,2.2,.5,4.2,4.545,10,0.500,10.75,,0,0"},
        {"1,2,3,4,5,6,11", "1,2,3,4,5,6,2,,,,,0,0", "1,2,3,4,5,6,2,,,,,0,0"},
        {"1,2,3,4,5,6,5.5,8,9,10,11,1,1,x", "1,2,3,4,5,6,1,8,9,10,11,0,0,x", "1,2,3,4,5,6,1,8,9,10,11,0,0,x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Fresh();
        Run("CREATE TABLE Control (CFInvoiceParams TEXT(255), CFRemittanceParams TEXT(255), CFStatementParams TEXT(255))");
        // The remittance list ends in a comma and the statement list does not. After step 4.4.56
        // the first has lost only that comma and the second is unchanged.
        Run(QStringLiteral("INSERT INTO Control VALUES ('%1', '1,2,', '3,4')").arg(QString::fromLatin1(c.before)));
        ConvertTo3p8p53(*db);
        EXPECT_EQ(Text("SELECT CFInvoiceParams FROM Control"), c.after38);
        ConvertTo4p4p56(*db);
        EXPECT_EQ(Text("SELECT CFInvoiceParams FROM Control"), c.after44);
        EXPECT_EQ(Text("SELECT CFRemittanceParams FROM Control"), "1,2");
        EXPECT_EQ(Text("SELECT CFStatementParams FROM Control"), "3,4");
    }
}

// Covers data sets that lack what the steps look for. With an empty Control table there is no list
// to rewrite, and the steps must neither fail nor add a row. The second half adds the customer
// extension table and runs step 4.4.56 again, now with work to do.
TEST_F(OrderSteps, ControlWithoutRowAndCustomerExtensionTable)
{
    Run("CREATE TABLE Control (CFInvoiceParams TEXT(255), CFRemittanceParams TEXT(255), CFStatementParams TEXT(255))");
    ConvertTo3p8p53(*db);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Control"), 0);
    ConvertTo4p4p56(*db);   // no customer-database table: nothing to do
    Run("CREATE TABLE UlvorDBAddInfo (ZDBAID LONG, ZDBADetails TEXT(50), ZDBAOther LONG)");
    // The row is there before the step so that a change to the column which loses its contents
    // would be noticed.
    Run("INSERT INTO UlvorDBAddInfo VALUES (1, 'kept', 3)");
    ConvertTo4p4p56(*db);
    EXPECT_EQ(Text("SELECT ZDBADetails FROM UlvorDBAddInfo"), "kept");
    Run("INSERT INTO UlvorDBAddInfo (ZDBAID, ZDBAOther) VALUES (2, 4)");   // no longer required
    // The column has to keep its place directly after ZDBAID. A column that is dropped and simply
    // added again ends up last, behind ZDBAOther.
    EXPECT_EQ(schema::OrdinalOf(*db, "UlvorDBAddInfo", "ZDBADetails"), schema::OrdinalOf(*db, "UlvorDBAddInfo", "ZDBAID") + 1);
}

TEST_F(OrderSteps, GrossPrintedLinesGetGrossAmounts)
{
    Run("CREATE TABLE VatCodes (VatCode TEXT(2), VatPerCent SINGLE)");
    Run("INSERT INTO VatCodes VALUES ('V1', 17.5)");
    // The rate of 99 is a decoy. The expected factor of 1.175 comes from the V1 row, so a step
    // that used the rate stored under the line's own code would give 199 instead of 117.5.
    Run("INSERT INTO VatCodes VALUES ('G1', 99)");
    Run("CREATE TABLE PrintedInvoice (PIID LONG, PIStyle LONG)");
    Run("INSERT INTO PrintedInvoice VALUES (1, 1)");
    Run("INSERT INTO PrintedInvoice VALUES (2, 2)");
    Run("CREATE TABLE PrintedInvoiceLines (PILID LONG, PILPIID LONG, PILVATRate TEXT(3), PILAmount DOUBLE, PILUnitVal DOUBLE, "
        "PILAQty DOUBLE)");
    struct Case { long id; long pi; const char* code; double amount, unit, qty; double wantAmount, wantUnit; };
    const Case cases[] = {
        {1, 1, "G1", 100, 10, 10, 117.5, 10},        // style 1: unit value stays
        {2, 2, "G1", 100, 10, 10, 117.5, 11.75},      // style 2, no longer matching: unit value grossed
        {3, 2, "G1", 0, 10, 10, 0, 11.75},            // amount 0 stays, unit still off by more than 0.02
        {4, 2, "G1", 10, 11.75, 1, 11.75, 11.75},     // matches within 0.02 after grossing
        {5, 2, "V1", 100, 10, 10, 100, 10},           // not a gross code
    };
    // QString::arg writes a double with a decimal point whatever the locale, as an SQL literal
    // needs. A decimal comma in 11.75 would split it into two values.
    for (const Case& c : cases)
        Run(QStringLiteral("INSERT INTO PrintedInvoiceLines VALUES (%1, %2, '%3', %4, %5, %6)")
                .arg(c.id).arg(c.pi).arg(QString::fromLatin1(c.code)).arg(c.amount).arg(c.unit).arg(c.qty));
    ConvertTo3p9p58(*db);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM PrintedInvoiceLines WHERE PILShade = False AND PILBold = False AND PILUnderline = False"), 5);
    ConvertTo4p4p51(*db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The rate 17.5 can be held exactly in a SINGLE column, so the narrow tolerance has to
        // cover only the rounding of double arithmetic.
        EXPECT_NEAR(schema::Lookup(*db, QStringLiteral("SELECT PILAmount FROM PrintedInvoiceLines WHERE PILID = %1").arg(c.id)).ToDouble(),
                    c.wantAmount, 1e-9);
        EXPECT_NEAR(schema::Lookup(*db, QStringLiteral("SELECT PILUnitVal FROM PrintedInvoiceLines WHERE PILID = %1").arg(c.id)).ToDouble(),
                    c.wantUnit, 1e-9);
    }
}

// Step 6.9.2 moves login data out of fixed columns into rows of Parameters, stored in changed
// form, and drops the old columns. The same step creates VATReturns and replaces the two mark
// columns of HMRCComms by columns for the XML texts.
TEST_F(OrderSteps, OnlineCredentialsBecomeScrambledParameters)
{
    Run("CREATE TABLE Parameters (PRMName TEXT(50), PRMValue MEMO)");
    // This row exists beforehand while its source column holds only spaces. Skipping a blank
    // source would leave the old value standing, so the test demands that the row is gone.
    Run("INSERT INTO Parameters VALUES ('GGPwdPAYE', 'stale')");
    Run("CREATE TABLE PRControl (PRCFCurrentYear LONG, PRCFFBISenderID TEXT(50), PRCFFBIAuthenticationValue TEXT(50))");
    Run("INSERT INTO PRControl VALUES (3, 'farm01', '  ')");
    Run("CREATE TABLE Control (CFNextInv LONG, CFCTSUser TEXT(50), CFCTSPWD TEXT(50))");
    Run("INSERT INTO Control VALUES (1, 'cts user', 'se''cret')");
    Run("CREATE TABLE HMRCComms (HCID LONG, HCIRMarkOut TEXT(50), HCIRMarkConfirm TEXT(50))");
    Run("INSERT INTO HMRCComms VALUES (1, 'a', 'b')");
    ConvertTo6p9p2(*db);
    EXPECT_TRUE(schema::TableExists(*db, "VATReturns"));
    EXPECT_FALSE(schema::FieldExists(*db, "HMRCComms", "HCIRMarkOut"));
    // The existing row must hold empty strings in the new columns. Null would not match the
    // comparison and the count would be 0.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM HMRCComms WHERE HCXMLOut = '' AND HCXMLResponse = ''"), 1);
    for (const char* f : {"PRCFFBISenderID", "PRCFFBIAuthenticationValue"}) EXPECT_FALSE(schema::FieldExists(*db, "PRControl", f));
    for (const char* f : {"CFCTSUser", "CFCTSPWD"}) EXPECT_FALSE(schema::FieldExists(*db, "Control", f));
    // A blank credential leaves no parameter; the others are kept scrambled.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Parameters WHERE PRMName = 'GGPwdPAYE'"), 0);
    const struct { const char* name; const char* clear; } kept[] = {
        {"GGSenderIDPAYE", "farm01"}, {"CTSSenderID", "cts user"}, {"CTSPwd", "se'cret"}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.name);
        const QString stored = Text(QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = '%1'").arg(QLatin1String(k.name)));
        // Two checks belong together: the stored text must differ from the clear one, and UnHash
        // must give the clear one back. The value with an apostrophe also shows that quotes pass
        // through the step's writing unharmed.
        EXPECT_NE(stored, QString::fromLatin1(k.clear));
        EXPECT_EQ(xavora::pf->UnHash(stored), QString::fromLatin1(k.clear));
    }
}

// Order lines with status 5 carry an old invoice number and must end up with the number of the
// invoice line that fits by customer, quantity and item. A stocked item is matched by its stock
// number. For an item that is not stocked the invoice has stock number 0, so the item's
// description is looked for inside the invoice text, in full or by its first ten characters.
TEST_F(OrderSteps, InvoicedOrderLinesAreRelinkedToTheirInvoiceLines)
{
    Run("CREATE TABLE Deadstock (DSIDNo LONG, DSStkFlag YESNO, DSDesc TEXT(40))");
    Run("INSERT INTO Deadstock VALUES (1, True, 'Stocked item')");
    Run("INSERT INTO Deadstock VALUES (2, False, 'Hoof trimming visit')");
    Run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvQty SINGLE, InvStkID LONG, InvDesc TEXT(50))");
    Run("CREATE TABLE Orders (OrdID LONG, OrdStatus LONG, OrdInvID LONG, OrdNAID LONG, OrdQty DOUBLE, OrdDSID LONG)");
    struct Inv { long id, naid; double qty; long stk; const char* desc; };
    const Inv invoices[] = {
        {100, 7, 2, 1, "Stocked item"},
        {101, 7, 1, 0, "Visit Hoof trimming visit"},
        {102, 7, 3, 0, "Call Hoof trimm on Monday"},   // only the first ten characters match
        {150, 8, 5, 1, "x"},                          // outside every run: found 300 either side
        {200, 9, 4, 1, "y"},
    };
    for (const Inv& i : invoices)
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2, %3, %4, '%5')")
                .arg(i.id).arg(i.naid).arg(i.qty).arg(i.stk).arg(QString::fromLatin1(i.desc)));
    struct Ord { long id, status, invId, naid; double qty; long item; long want; };
    // The last field is the expected link. Order 5 names invoice 201, which does not exist, and
    // finds 200 by customer 9 and quantity 4. Order 4 names 200 but belongs to customer 8, so it
    // is linked to 150. Order 6 has no counterpart and gets -10, which keeps it apart from the 0
    // of order 7, whose status is 3.
    const Ord orders[] = {
        {1, 5, 100, 7, 2, 1, 100}, {2, 5, 101, 7, 1, 2, 101}, {3, 5, 102, 7, 3, 2, 102},
        {4, 5, 200, 8, 5, 1, 150}, {5, 5, 201, 9, 4, 1, 200},  // runs 100-102 and 200-201
        {6, 5, 103, 9, 9, 1, -10},                             // nothing matches anywhere
        {7, 3, 55, 7, 2, 1, 0},                                // not invoiced
    };
    for (const Ord& o : orders)
        Run(QStringLiteral("INSERT INTO Orders VALUES (%1, %2, %3, %4, %5, %6)")
                .arg(o.id).arg(o.status).arg(o.invId).arg(o.naid).arg(o.qty).arg(o.item));
    // OPayOrdDate stands last here. Its value must move to OPayOrdActionDate in third place, which
    // pushes OPayRef from sixth to seventh.
    Run("CREATE TABLE Order_Payments (OPayID LONG, OPayOrdID LONG, OPayNom TEXT(4), OPayDate DATETIME, OPayAmnt CURRENCY, "
        "OPayRef TEXT(10), OPayOrdDate DATETIME)");
    Run("INSERT INTO Order_Payments VALUES (1, 1, 'B1', #02/02/2002#, 5, 'r', #01/02/2002#)");
    ConvertTo4p0p62(*db);
    for (const Ord& o : orders) {
        SCOPED_TRACE(o.id);
        EXPECT_EQ(Long(QStringLiteral("SELECT OrdInvID FROM Orders WHERE OrdID = %1").arg(o.id)), o.want);
    }
    EXPECT_FALSE(schema::FieldExists(*db, "Orders", "OrdInvIDNew"));
    EXPECT_FALSE(schema::FieldExists(*db, "Order_Payments", "OPayOrdDate"));
    EXPECT_EQ(schema::OrdinalOf(*db, "Order_Payments", "OPayOrdActionDate"), 3);
    EXPECT_EQ(schema::OrdinalOf(*db, "Order_Payments", "OPayRef"), 7);
    // Jet reads date literals month first, so #01/02/2002# is the second of January. The other
    // date in the row differs, which shows that the value came from OPayOrdDate.
    EXPECT_EQ(Text("SELECT Format(OPayOrdActionDate, 'yyyy-mm-dd') FROM Order_Payments"), "2002-01-02");
}

TEST_F(OrderSteps, BreedsUnitsAndEndOfYearSubmissionsAreAdded)
{
    for (bool unitPresent : {false, true}) {
        SCOPED_TRACE(unitPresent);
        Fresh();
        Run("CREATE TABLE Control (CFNextUoMNo LONG, CFUserLock TEXT(50), CFProcessLock TEXT(50))");
        Run("INSERT INTO Control VALUES (9, '', '')");
        Run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))");
        // The code differs from the step's own cu M only in case and must count as the same unit.
        // Then no row is added and the counter stays at 9; without it, unit 9 is added and the
        // counter goes to 10.
        if (unitPresent) Run("INSERT INTO UoM VALUES (3, 'Cu m')");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STDFAvPDate DATETIME)");
        Run("INSERT INTO StockTypes VALUES ('ZF', #04/01/2005#)");
        Run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSAvPDate DATETIME)");
        // The thirtieth of December 1899 is day zero of the Jet date type and stands here for an
        // item without a start date.
        Run("INSERT INTO Deadstock VALUES (1, 'ZF', #12/30/1899#)");
        Run("INSERT INTO Deadstock VALUES (2, 'ZF', #05/06/2007#)");
        // A type with a default and no dated item, a type without a date and
        // a type that is not on file.
        Run("INSERT INTO StockTypes VALUES ('ZM', #01/01/2004#)");
        Run("INSERT INTO StockTypes (STType) VALUES ('ZG')");
        Run("INSERT INTO Deadstock VALUES (3, 'ZM', #12/30/1899#)");
        Run("INSERT INTO Deadstock VALUES (4, 'ZG', #12/30/1899#)");
        Run("INSERT INTO Deadstock VALUES (5, 'ZC', #12/30/1899#)");
        Run("CREATE TABLE PREEOY (PRYPayrollYear LONG, PRYSubmitStart YESNO, PRYAccepted YESNO, PRYTidyEnd YESNO, "
            "PRYCorrelationID TEXT(32))");
        // The three flags become one status in HMRCComms: all set gives 3, none gives 0, and only
        // the first gives 1. PREEOY itself is dropped afterwards.
        Run("INSERT INTO PREEOY VALUES (7, True, True, True, 'C7')");
        Run("INSERT INTO PREEOY VALUES (8, False, False, False, 'C8')");
        Run("INSERT INTO PREEOY VALUES (9, True, False, False, 'C9')");
        // The key covers code and animal type together, so the sheep breed EA does not prevent a
        // cattle breed EA from being added.
        Run("CREATE TABLE Breed (BrdCode TEXT(5), BrdDesc TEXT(30), BrdLiveType TEXT(1), BrdNMREqu TEXT(5), "
            "BrdEngEqu TEXT(5), BrdScoEqu TEXT(5), BrdWelEqu TEXT(5), BrdIreEqu TEXT(5), "
            "CONSTRAINT BrdIndex PRIMARY KEY (BrdCode, BrdLiveType))");
        Run("INSERT INTO Breed VALUES ('SHB', 'Own shorthorn', 'B', '1', '', '', '', '')");   // already on file
        Run("INSERT INTO Breed VALUES ('EA', 'A sheep breed', 'S', '1', '', '', '', '')");    // another animal type
        Run("INSERT INTO Breed VALUES ('WA', 'Wagyu', 'B', '1', '', '', '', '')");
        Run("CREATE TABLE Parameters (PRMName TEXT(50), PRMValue MEMO)");
        Run("CREATE TABLE FertAn (FAID LONG)");
        Run("INSERT INTO FertAn VALUES (1)");
        ConvertTo6p8p52(*db);
        EXPECT_EQ(Long("SELECT COUNT(*) FROM UoM"), 1);
        EXPECT_EQ(Long("SELECT CFNextUoMNo FROM Control"), unitPresent ? 9 : 10);
        if (!unitPresent) {
            EXPECT_EQ(Text("SELECT UoMCode FROM UoM WHERE UoMNo = 9"), "cu M");
        }
        // The latest start date among the type's items comes before the type's own default.
        const struct { int id; const char* date; } starts[] = {
            {1, "2007-05-06"}, {2, "2007-05-06"}, {3, "2004-01-01"}, {4, "1961-01-01"}, {5, "1961-01-01"}};
        for (const auto& s : starts)
            EXPECT_EQ(Text(QStringLiteral("SELECT Format(DSAvPDate, 'yyyy-mm-dd') FROM Deadstock WHERE DSIDNo = %1").arg(s.id)),
                      s.date) << s.id;
        EXPECT_FALSE(schema::TableExists(*db, "PREEOY"));
        for (const auto& [year, status] : {std::pair{7, 3}, std::pair{8, 0}, std::pair{9, 1}})
            EXPECT_EQ(Long(QStringLiteral("SELECT HCStatus FROM HMRCComms WHERE HCType = 2 AND HCPayrollYear = %1").arg(year)), status);
        // Three breeds were on file and five are added. A breed already there keeps its own
        // description, as SHB shows, but an empty equivalent may still be filled in, as for WA.
        EXPECT_EQ(Long("SELECT COUNT(*) FROM Breed"), 8);
        EXPECT_EQ(Text("SELECT BrdDesc FROM Breed WHERE BrdCode = 'EA' AND BrdLiveType = 'B'"), "European Angus");
        EXPECT_EQ(Text("SELECT BrdDesc FROM Breed WHERE BrdCode = 'SHB'"), "Own shorthorn");
        EXPECT_EQ(Text("SELECT BrdIreEqu FROM Breed WHERE BrdCode = 'WA'"), "WAG");
        EXPECT_EQ(Text("SELECT PRMValue FROM Parameters WHERE PRMName = 'BMFRDue1'"), "999");
        EXPECT_TRUE(schema::TableExists(*db, "NVZMMoves"));
        EXPECT_EQ(Long("SELECT COUNT(*) FROM FertAn WHERE FAOrganicManure = 0 AND FAClass = ''"), 1);
    }
}

} // namespace

} // namespace steps_accounts_orders_tests
