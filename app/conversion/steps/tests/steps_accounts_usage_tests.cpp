// Conversion steps of use and profit records, each run on a small data set
// holding the tables it touches.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "app/conversion/steps/Steps_Accounts_Usage.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "app/reports/chooser/frmGetParams.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <gtest/gtest.h>

namespace steps_accounts_usage_tests {

namespace {

using namespace Update_DataSet;

// Each test starts from four empty tables, adds the further tables its conversion step needs,
// fills in a few rows, runs one step and reads the outcome back with queries. The tables and rows
// must be in place before the step is called, since the step works on whatever the data set holds
// at that moment. Row numbers are chosen by the tests themselves, so a later query can pick out
// the exact row it set up. Two derived fixtures extend this one with the data for profit records
// and for VAT rates.
class UsageSteps : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the tables below are created in the data set that
        // the base class provides.
        xavtest::ScratchDataSetTest::SetUp();
        // UseID is a counter, yet the tests write explicit numbers into it, so that expectations
        // can name a row.
        Run("CREATE TABLE Usage (UseID COUNTER, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseAccDate DATETIME, UseQtyPerDay DOUBLE, UseDays LONG, "
            "UseValue CURRENCY, UseNAID LONG, UseBatchNo TEXT(15), UseCCNo TEXT(4), UseAssetNom TEXT(4), UseTradNom TEXT(4), "
            "UseNegAsset TEXT(4), UseNegTrad TEXT(4), UseNegCC TEXT(4), UseDSLoc LONG, UseLSSize DOUBLE, UseTrans TEXT(10), "
            "UseIDMark TEXT(10))");
        // The tests fill Deadstock, StockTypes and LDTypes by position, with no column list.
        // Adding or reordering a column here means changing those INSERT statements too.
        Run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSStkFlag YESNO, DSQtyFlag YESNO, DSCost CURRENCY, "
            "DSUseUoM LONG, DSTradNom TEXT(4))");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STCC TEXT(4), STAssetNom TEXT(4))");
        Run("CREATE TABLE LDTypes (LDSType TEXT(1), LDSCode TEXT(1))");
    }

    // A use row with the given fields (values without commas of their own);
    // the rest empty or 0.
    void Use(long id, const QString& dsType, long ds, const QString& type, const QString& extraCols = {},
             const QString& extraVals = {})
    {
        // UseDate and UseDays are the exceptions to empty or 0: they start at 1 January 2020 and
        // 1. UseAccDate, UseBatchNo, UseTrans and UseIDMark are not named here and so stay Null
        // until a test sets them.
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseValue, UseNAID, UseCCNo, UseAssetNom, UseTradNom, UseNegAsset, "
                           "UseNegTrad, UseNegCC, UseDSLoc, UseLSSize) VALUES (%1, '%2', %3, '', 0, '%4', '', #01/01/2020#, 0, "
                           "1, 0, 0, '', '', '', '', '', '', 0, 0)")
                .arg(id).arg(dsType).arg(ds).arg(type));
        if (extraCols.isEmpty()) return;
        // Columns and values are paired by position, so there must be at least as many values as
        // columns, and text values bring their own quotes. "UseAssetNom, UseTrans" with "'A1',
        // NULL" becomes SET UseAssetNom = 'A1', UseTrans = NULL.
        const QStringList cols = extraCols.split(QLatin1Char(','));
        const QStringList vals = extraVals.split(QLatin1Char(','));
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i) sets << cols[i].trimmed() + " = " + vals[i].trimmed();
        Run(QStringLiteral("UPDATE Usage SET %1 WHERE UseID = %2").arg(sets.join(", ")).arg(id));
    }

};

TEST_F(UsageSteps, TradingNominalsOfRevenueItemUsesFollowTheAssetSide)
{
    // A trading nominal of two blanks counts as missing: the step gives this item R1, while item 2
    // keeps its own R5 and passes that on to its uses.
    Run("INSERT INTO Deadstock VALUES (1, 'ZR', True, False, 0, 1, '  ')");
    Run("INSERT INTO Deadstock VALUES (2, 'ZR', True, False, 0, 1, 'R5')");
    Run("INSERT INTO Deadstock VALUES (3, 'ZZ', True, False, 0, 1, 'R7')");
    // The asset side that is filled decides which trading field is set. Use 1 has UseAssetNom, so
    // R1 goes to UseTradNom and UseNegTrad stays empty; use 2 has UseNegAsset, so R5 goes to
    // UseNegTrad.
    Use(1, "ZR", 1, "U", "UseAssetNom, UseTrans", "'A1', NULL");
    Use(2, "ZR", 2, "U", "UseNegAsset, UseIDMark", "'A2', NULL");
    Use(3, "ZR", 2, "U", "UseAssetNom, UseTradNom", "'A1', 'R9'");   // already has a trading nominal
    Use(4, "ZZ", 3, "U", "UseAssetNom", "'A1'");                     // not a revenue item
    ConvertTo1p8p61(*db);
    EXPECT_EQ(Text("SELECT DSTradNom FROM Deadstock WHERE DSIDNo = 1"), "R1");
    EXPECT_EQ(Text("SELECT UseTradNom FROM Usage WHERE UseID = 1"), "R1");
    EXPECT_EQ(Text("SELECT UseNegTrad FROM Usage WHERE UseID = 1"), "");
    EXPECT_EQ(Text("SELECT UseTradNom FROM Usage WHERE UseID = 2"), "");
    EXPECT_EQ(Text("SELECT UseNegTrad FROM Usage WHERE UseID = 2"), "R5");
    EXPECT_EQ(Text("SELECT UseTradNom FROM Usage WHERE UseID = 3"), "R9");
    EXPECT_EQ(Text("SELECT UseTradNom FROM Usage WHERE UseID = 4"), "");
    // Both columns are Null in all four rows beforehand, with or without an explicit NULL above,
    // so a count of 0 shows that the step has filled them throughout.
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage WHERE UseTrans IS NULL OR UseIDMark IS NULL"), 0);
}

TEST_F(UsageSteps, UsesOfUnstockedItemsAreValuedAndLoseTheirNominals)
{
    struct Case {
        // Goes in as DSIDType, DSStkFlag, DSQtyFlag, DSCost, DSUseUoM, DSTradNom, in that order.
        const char* item;     // Deadstock values after DSIDNo
        const char* dsType;   // the use row's item type
        const char* lsType;
        double qty, size, value, expected;
    };
    // Quantity items are worth quantity times cost: 3 x 2.5 = 7.5. With DSQtyFlag off and unit 1
    // the field size counts instead of the quantity: 2.25 x 4 = 9. With unit 2 the cost of 4 is
    // charged once. A cost of -1 means no value, and a value already there, 6, is not replaced by
    // 7.5.
    const Case cases[] = {
        {"'ZZ', False, True, 2.5, 1, ''", "ZZ", "B", 3, 0, 0, 7.5},     // quantity per day
        {"'ZZ', False, True, -1, 1, ''", "ZZ", "B", 3, 0, 0, 0},        // no cost
        {"'ZR', False, False, 4, 1, ''", "ZR", "F", 3, 2.25, 0, 9},     // field area
        {"'ZR', False, False, 4, 2, ''", "ZR", "F", 3, 2.25, 0, 4},     // other unit: once
        {"'ZZ', False, True, 2.5, 1, ''", "ZZ", "B", 3, 0, 6, 6},       // already valued
        {"'ZG', False, True, 2.5, 1, ''", "ZG", "B", 3, 0, 0, 0},       // feed is not valued
        {"'ZZ', True, True, 2.5, 1, 'R4'", "ZZ", "B", 3, 0, 0, 0},      // stocked
    };
    // The same number serves as item and use number, so case 1 is item 1 used by row 1, and
    // cases[i - 1] finds the expectation for row i again.
    long id = 0;
    for (const Case& c : cases) {
        ++id;
        Run(QStringLiteral("INSERT INTO Deadstock VALUES (%1, %2)").arg(id).arg(c.item));
        // Both sides of asset, cost centre and trading nominal are filled in beforehand, so that a
        // field the step fails to clear shows up.
        Use(id, c.dsType, id, "U", "UseLSIDType, UseQtyPerDay, UseLSSize, UseValue, UseAssetNom, UseNegAsset, UseCCNo, "
                                   "UseNegCC, UseTradNom, UseNegTrad",
            QStringLiteral("'%1', %2, %3, %4, 'A1', 'A2', 'M1', 'M2', 'R9', 'R8'").arg(c.lsType).arg(c.qty).arg(c.size).arg(c.value));
    }
    ConvertTo2p2p5(*db);
    for (long i = 1; i <= id; ++i) {
        const Case& c = cases[i - 1];
        const QString w = QStringLiteral(" FROM Usage WHERE UseID = %1").arg(i);
        EXPECT_NEAR(Num("SELECT UseValue" + w), c.expected, 1e-9) << "case " << i;
        // Relies on the stocked item being the last case; further unstocked cases have to go in
        // before it.
        const bool stocked = i == id;
        EXPECT_EQ(Text("SELECT UseAssetNom" + w), stocked ? "A1" : "") << i;
        EXPECT_EQ(Text("SELECT UseNegCC" + w), stocked ? "M2" : "") << i;
        // The stocked use swaps its R9 for R4, the trading nominal of its item, and loses the R8
        // on the negative side. The unstocked uses lose both.
        EXPECT_EQ(Text("SELECT UseTradNom" + w), stocked ? "R4" : "") << i;
        EXPECT_EQ(Text("SELECT UseNegTrad" + w), "") << i;
    }
}

TEST_F(UsageSteps, ServiceItemUsesTakeTheirTypeAndStockAssetNominal)
{
    Run("INSERT INTO StockTypes VALUES ('ZI', False, '', 'A7')");
    Run("INSERT INTO Deadstock VALUES (1, 'ZI', True, False, 0, 1, '')");
    Run("INSERT INTO Deadstock VALUES (2, 'ZI', False, False, 0, 1, '')");
    // The uses are entered as ZZ although their items are ZI. The step has to find the item by
    // number and correct the type in all three rows.
    Use(1, "ZZ", 1, "U");
    Use(2, "ZZ", 2, "U");
    Use(3, "ZZ", 1, "U", "UseNegAsset", "'A3'");
    ConvertTo5p5p55(*db);
    EXPECT_EQ(Num("SELECT Count(*) FROM Usage WHERE UseDSIDType = 'ZI'"), 3);
    // A7 is the asset nominal of stock type ZI. It reaches use 1 because item 1 is stocked; use 2
    // belongs to an unstocked item and stays empty, and use 3 keeps the A3 it already had.
    EXPECT_EQ(Text("SELECT UseNegAsset FROM Usage WHERE UseID = 1"), "A7");
    EXPECT_EQ(Text("SELECT UseNegAsset FROM Usage WHERE UseID = 2"), "");
    EXPECT_EQ(Text("SELECT UseNegAsset FROM Usage WHERE UseID = 3"), "A3");
}

TEST_F(UsageSteps, AnimalSaleProfitRowsTakeTheStockTypeOfTheirNominal)
{
    Run("CREATE TABLE Invoice (InvID LONG, InvNom TEXT(4))");
    Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomStkType TEXT(2))");
    Run("INSERT INTO NominalCodes VALUES ('R', 3, 'BD')");
    // A profit row holds its invoice number in UseLSSize. The path to the type is therefore 40 to
    // invoice 40, its nominal R3 to type R and number 3, and that code to BD.
    Run("INSERT INTO Invoice VALUES (40, 'R3')");
    Use(1, "", 0, "P", "UseSubType, UseLSID, UseLSSize", "'S', 12, 40");
    // Differs from row 1 in its subtype alone, which shows that purchase rows are passed over.
    Use(2, "", 0, "P", "UseSubType, UseLSID, UseLSSize", "'P', 12, 40");
    ConvertTo5p6p3(*db);
    EXPECT_EQ(Text("SELECT UseLSIDType FROM Usage WHERE UseID = 1"), "BD");
    EXPECT_EQ(Text("SELECT UseLSIDType FROM Usage WHERE UseID = 2"), "");
}

TEST_F(UsageSteps, GroupFeedRowsOfIndividuallyRecordedTypesAreTidied)
{
    Run("INSERT INTO LDTypes VALUES ('L', 'B')");
    Run("INSERT INTO LDTypes VALUES ('L', 'S')");
    // BD has its flag off like SG, yet its rows are tidied like those of SE, so the flag alone
    // does not decide which types are handled.
    Run("INSERT INTO StockTypes VALUES ('BD', False, '', '')");
    Run("INSERT INTO StockTypes VALUES ('SE', True, '', '')");
    Run("INSERT INTO StockTypes VALUES ('SG', False, '', '')");   // group-recorded: left alone
    // The feed number is kept in UseNAID. A feedAfter of -1 stands for a row the step must delete.
    struct Case { const char* ls; long feed; double qty; long days; long feedAfter; double sizeAfter; };
    // For BD and SE, feed 0 becomes 1 and feed 2 becomes 3; those ending at 3 also take their days
    // as size, so 2 with 5 days gives 3 and 5. Rows with no quantity or no days are deleted. SG
    // rows keep their values, even with a quantity of 0.
    const Case cases[] = {
        {"BD", 0, 2, 5, 1, 0}, {"SE", 2, 2, 5, 3, 5}, {"BD", 3, 2, 4, 3, 4}, {"BD", 1, 2, 5, 1, 0},
        {"SG", 0, 2, 5, 0, 0}, {"SG", 2, 0, 5, 2, 0}, {"BD", 2, 0, 5, -1, 0}, {"SE", 1, 2, 0, -1, 0},
    };
    long id = 0;
    for (const Case& c : cases)
        Use(++id, "ZG", 1, "U", "UseLSIDType, UseNAID, UseQtyPerDay, UseDays",
            QStringLiteral("'%1', %2, %3, %4").arg(c.ls).arg(c.feed).arg(c.qty).arg(c.days));
    ConvertTo5p9p63(*db);
    for (long i = 1; i <= id; ++i) {
        const Case& c = cases[i - 1];
        const QString w = QStringLiteral(" FROM Usage WHERE UseID = %1").arg(i);
        // A deleted row has no fields left to compare, so its absence is checked and the rest
        // skipped.
        if (c.feedAfter < 0) {
            EXPECT_EQ(Num("SELECT Count(*)" + w), 0) << i;
            continue;
        }
        EXPECT_EQ(Num("SELECT UseNAID" + w), c.feedAfter) << i;
        EXPECT_EQ(Num("SELECT UseLSSize" + w), c.sizeAfter) << i;
    }
}

TEST_F(UsageSteps, HandheldTablesGainTheirFieldsAndOrderDatesLoseTheirTime)
{
    QStringList cols;
    // Seventeen plain columns stand in front, so the positions checked below show that the new
    // fields are added behind the existing ones.
    for (int i = 1; i <= 17; ++i) cols << QStringLiteral("F%1 LONG").arg(i);
    Run("CREATE TABLE POCKET_BOV_IN_MAIN (" + cols.join(", ") + ")");
    Run("INSERT INTO POCKET_BOV_IN_MAIN (F1) VALUES (5)");
    Run("CREATE TABLE Orders (OrdDate DATETIME, OrdActionDate DATETIME)");
    // Date literals between # signs are read as month/day/year: this is 4 March 2019 at 14:30, and
    // 5 March at 08:00.
    Run("INSERT INTO Orders VALUES (#03/04/2019 14:30#, #03/05/2019 08:00#)");
    ConvertTo3p5p58(*db);
    // The fixture creates this column, so its absence now is the work of the step.
    EXPECT_FALSE(schema::FieldExists(*db, "Usage", "UseAccDate"));
    // This handheld table was not in the data set; the step must cope with that and not create it.
    EXPECT_FALSE(schema::TableExists(*db, "POCKET_FM_IN_MAIN"));
    EXPECT_EQ(schema::OrdinalOf(*db, "POCKET_BOV_IN_MAIN", "PALMID"), 18);
    EXPECT_EQ(schema::OrdinalOf(*db, "POCKET_BOV_IN_MAIN", "ProcessOrder"), 19);
    EXPECT_EQ(schema::OrdinalOf(*db, "POCKET_BOV_IN_MAIN", "UseAddInfo1"), 20);
    EXPECT_EQ(Num("SELECT ProcessOrder + UseAddInfo1 FROM POCKET_BOV_IN_MAIN"), 0);
    // The comparison includes the time of day, so it holds only when the 14:30 has been cut back
    // to midnight.
    EXPECT_EQ(vb::CDate(Value("SELECT OrdDate FROM Orders")), vb::DateSerial(2019, 3, 4));
    EXPECT_EQ(vb::CDate(Value("SELECT OrdActionDate FROM Orders")), vb::DateSerial(2019, 3, 5));
}

// Sales of a bought cow, a home-bred cow, a field split from a bought field,
// a group of sheep, an animal sold before the year end and a stock item.
class ProfitRecords : public UsageSteps {
protected:
    void SetUp() override
    {
        UsageSteps::SetUp();
        // Divides the sales: those of 2020 belong to the current year, while invoice 107 of 1 June
        // 2019 lies before it. This is global state, so it has to be set before a step or
        // ULSProfit reads it.
        xavora::g->g_dtmLastYE = vb::DateSerial(2019, 12, 31);
        Run("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvStkID LONG, InvQty SINGLE, InvNet CURRENCY, InvNom TEXT(4), "
            "InvDate DATETIME, InvBatchNo TEXT(15), InvLoc LONG)");
        Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomStkType TEXT(2))");
        // LSDamID links a split field to the one it came from: field 21, with an area of 4, points
        // to field 20, with an area of 10. The purchase is on file for field 20 alone.
        Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSGroup LONG, LSIACSArea DOUBLE, LSDamID LONG)");
        Run("CREATE TABLE StockLocGroup (SLGNo LONG, SLGType TEXT(2), SLGCC TEXT(4))");
        for (const char* v : {"'L', 'B'", "'L', 'F'", "'L', 'S'"}) Run(QStringLiteral("INSERT INTO LDTypes VALUES (%1)").arg(v));
        for (const char* v : {"'BD', True, 'M1', ''", "'FA', True, '', ''", "'SG', False, 'M9', ''", "'ZR', False, '', ''"})
            Run(QStringLiteral("INSERT INTO StockTypes VALUES (%1)").arg(v));
        for (const char* v : {"'R', 1, 'BD'", "'R', 2, 'FA'", "'R', 3, 'SG'", "'R', 4, ''", "'E', 1, 'BD'", "'E', 2, 'FA'"})
            Run(QStringLiteral("INSERT INTO NominalCodes VALUES (%1)").arg(v));
        for (const char* v : {"10, 'BD', 5, 0, 0", "11, 'BD', 5, 0, 0", "12, 'BD', 7, 0, 0", "20, 'FA', 0, 10, 0",
                              "21, 'FA', 0, 4, 20", "30, 'SG', 0, 0, 0"})
            Run(QStringLiteral("INSERT INTO Livestock VALUES (%1)").arg(v));
        // Animals 10 and 11 are in group 5, whose cost centre M5 takes precedence over the M1 of
        // their type BD.
        Run("INSERT INTO StockLocGroup VALUES (5, 'BD', 'M5')");
        Run("INSERT INTO Deadstock VALUES (1, 'ZR', True, False, 0, 1, 'R6')");
        // The strings give the first seven columns, up to the date; the loop adds batch B1 and
        // location 2. Invoices 100 and 101 have a quantity of 0, which the step is expected to
        // turn into 1.
        for (const char* v : {"100, 'P', 10, 0, 1000, 'E1', #02/01/2020#", "101, 'S', 10, 0, 1100, 'R1', #06/01/2020#",
                              "102, 'S', 11, 1, 800, 'R1', #06/02/2020#", "103, 'P', 20, 1, 5000, 'E2', #05/01/2019#",
                              "104, 'S', 21, 1, 3000, 'R2', #07/01/2020#", "105, 'S', 30, 5, 90, 'R3', #07/02/2020#",
                              "107, 'S', 12, 1, 500, 'R1', #06/01/2019#", "108, 'S', 1, 2, 50, 'R4', #03/01/2020#",
                              "109, 'P', 1, 3, 20, 'E9', #01/15/2020#"})
            Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, 'B1', 2)").arg(v));
        // Management records of the purchases and sales of the animals.
        long id = 0;
        // UseDSLoc holds the invoice number here, which ties an animal to its purchase or sale.
        // The order of the list matters, as the rows are numbered from 1 and the tests look up
        // rows 7 and 9. The field sale, invoice 104, has no such record.
        for (const char* v : {"10, #02/01/2020#, 100, 'P'", "10, #06/01/2020#, 101, 'S'", "11, #06/02/2020#, 102, 'S'",
                              "30, #07/02/2020#, 105, 'S'", "12, #06/01/2019#, 107, 'S'",
                              "40, #01/01/2020#, 0, 'A'", "40, #01/01/2020#, 0, 'Z'",
                              "41, #01/01/2020#, 0, 'Y'", "41, #01/01/2020#, 0, 'Z'"})
            Run(QStringLiteral("INSERT INTO Usage (UseID, UseType, UseLSID, UseDate, UseDSLoc, UseSubType) VALUES (%1, 'M', %2)")
                    .arg(++id).arg(v));
    }
    // Finds the profit row through UseLSSize, which holds the invoice number in rows of type P.
    // The field comes back as text, so amounts are compared as strings such as "-100".
    QString Profit(long line, const QString& field)
    {
        return Text(QStringLiteral("SELECT %1 FROM Usage WHERE UseType = 'P' AND UseLSSize = %2").arg(field).arg(line));
    }
};

TEST_F(ProfitRecords, SalesOfTheCurrentYearGetTheirProfit)
{
    ConvertTo2p3p5(*db);
    struct Case { long line; const char* value; const char* negCC; const char* qty; };
    // The value is cost minus proceeds, so a gain is negative. Invoice 101 gives 1000 - 1100 =
    // -100 and invoice 102 gives 0 - 800 = -800. For invoice 104 the cost is 5000 x 4 / 10 = 2000,
    // and 2000 - 3000 = -1000.
    const Case cases[] = {
        {101, "-100", "M5", "1"},     // bought for 1000.00, sold for 1100.00
        {102, "-800", "M5", "1"},     // bred at home: no purchase, cost nothing
        {104, "-1000", "", "1"},      // 4 of the 10 ha bought for 5000.00
        {105, "", "M9", "5"},         // a group: no profit worked out
        {107, "", "", "1"},           // sold before the year end: left
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Profit(c.line, "UseValue"), c.value) << c.line;
        EXPECT_EQ(Profit(c.line, "UseNegCC"), c.negCC) << c.line;
        EXPECT_EQ(Profit(c.line, "UseQtyPerDay"), c.qty) << c.line;
        EXPECT_EQ(Profit(c.line, "UseSubType"), "S") << c.line;
    }
    EXPECT_EQ(vb::CDate(Value("SELECT UseDate FROM Usage WHERE UseType = 'P' AND UseLSSize = 101")), vb::DateSerial(2020, 6, 1));
    // Both negative fields of an animal sale take the nominal of the sale invoice.
    EXPECT_EQ(Profit(101, "UseNegTrad"), "R1");
    EXPECT_EQ(Profit(101, "UseNegAsset"), "R1");
    EXPECT_EQ(Profit(101, "UseLSIDType"), "BD");
    // STRevNom is not among the columns of the fixture, so the step adds it. The animal type SG
    // gets R1, although its own sale was booked to R3, and the stock item type ZR reads as empty.
    EXPECT_EQ(Text("SELECT STRevNom FROM StockTypes WHERE STType = 'ZR'"), "");
    EXPECT_EQ(Text("SELECT STRevNom FROM StockTypes WHERE STType = 'SG'"), "R1");
    EXPECT_EQ(Num("SELECT InvQty FROM Invoice WHERE InvID = 100"), 1);

    // The stock item's sale and purchase.
    EXPECT_EQ(Profit(108, "UseDSIDType"), "ZR");
    // A stock sale fills the negative side: R6 from the item as trading nominal and R4 from the
    // invoice as asset nominal. The purchase, invoice 109, fills the positive side in the same way
    // with R6 and E9.
    EXPECT_EQ(Profit(108, "UseTradNom"), "");
    EXPECT_EQ(Profit(108, "UseNegTrad"), "R6");
    EXPECT_EQ(Profit(108, "UseNegAsset"), "R4");
    EXPECT_EQ(Profit(108, "UseBatchNo"), "B1");
    EXPECT_EQ(Profit(109, "UseSubType"), "P");
    EXPECT_EQ(Profit(109, "UseAssetNom"), "E9");
    EXPECT_EQ(Profit(109, "UseTradNom"), "R6");
    EXPECT_EQ(Profit(109, "UseNegTrad"), "");

    // A 'Z' record sharing a date and place with another record moves on,
    // unless that other record is a 'Y'.
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 7"), 1);
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 9"), 0);
}

TEST_F(ProfitRecords, ProfitNeedsALineAndTheSaleRecord)
{
    try {
        // With both numbers 0 there is no invoice to work from. The number and the exact wording
        // of the error are checked, so the message and this test have to change together.
        ULSProfit(*db, 0, 0);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22423);
        EXPECT_EQ(e.Description(), "Neither Sale of Purchase ID's Suplied");
    }
    // Removes the management record of the sale of animal 10 but leaves invoices 100 and 101 in
    // place, so the missing record alone causes the error.
    Run("DELETE FROM Usage WHERE UseDSLoc = 101");
    EXPECT_THROW(ULSProfit(*db, 101, 0), vb::Error);
    // A field sold with no purchase on file cannot be costed.
    Run("DELETE FROM Invoice WHERE InvID = 103");
    try {
        ULSProfit(*db, 104, 0);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22424);
        EXPECT_EQ(e.Description(), "Cannot Locate Purchase Record of Ani/Field");
    }
}

TEST_F(UsageSteps, YearEndsAreListedFromTheControlDates)
{
    xavora::g->g_dtmLastYE = vb::DateSerial(2019, 12, 31);
    Run("CREATE TABLE Control (CFPreviousYEDates TEXT(200), CFLastYE DATETIME)");
    Run("CREATE TABLE Customers (NAID LONG, NAVATNo TEXT(10), NAName TEXT(20))");
    Run("INSERT INTO Customers VALUES (1, 'GB123', 'Hill')");
    Run("CREATE TABLE Invoice (InvID LONG, InvDate DATETIME)");
    Run("CREATE TABLE Payments (PayID LONG, PayDate DATETIME)");
    // Invoice 9 has the highest number but is dated 1961. Taking the highest number up to the year
    // end would give 9, whereas 3 is expected for 2018. Invoice 4 falls after that year end.
    for (const char* v : {"1, #01/01/1961#", "9, #01/01/1961#", "2, #06/01/2017#", "3, #06/01/2018#", "4, #06/01/2020#"})
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1)").arg(v));
    Run("INSERT INTO Payments VALUES (5, #07/01/2018#)");
    struct Case { const char* previous; int rows; };
    // The list is text with the day first. An empty list still gives one row, from CFLastYE. The
    // second list names 2017 twice and repeats the 2018 of CFLastYE, which must come down to two
    // rows.
    const Case cases[] = {{"", 1}, {"31/12/2017,31/12/2018,31/12/2017", 2}};
    for (const Case& c : cases) {
        Run("DELETE FROM Control");
        // The columns are named because the first pass adds fields to Control, after which an
        // INSERT by position would no longer match.
        Run(QStringLiteral("INSERT INTO Control (CFPreviousYEDates, CFLastYE) VALUES ('%1', #12/31/2018#)").arg(c.previous));
        // Removes the table left by the previous pass, so that the row count belongs to this case
        // alone. In the first pass there is nothing to drop.
        schema::DropTable(*db, "YearEnds");
        ConvertTo3p7p54(*db);
        EXPECT_EQ(Num("SELECT Count(*) FROM YearEnds"), c.rows) << c.previous;
        EXPECT_EQ(Num("SELECT YELastInv FROM YearEnds WHERE YEDate = #12/31/2018#"), 3) << c.previous;
        EXPECT_EQ(Num("SELECT YELastPay FROM YearEnds WHERE YEDate = #12/31/2018#"), 5) << c.previous;
        EXPECT_EQ(Num("SELECT YEStampBy FROM YearEnds WHERE YEDate = #12/31/2018#"), 1) << c.previous;
    }
    // Holds for the second case, the one that lists 2017. The single payment is dated July 2018,
    // after that year end, so there is no last payment and 0 is stored.
    EXPECT_EQ(Num("SELECT YELastPay FROM YearEnds WHERE YEDate = #12/31/2017#"), 0);
    EXPECT_EQ(Text("SELECT CFMapParams FROM Control"), "0,1,0");
    EXPECT_EQ(Text("SELECT CFParlourParams FROM Control"), "0,");
    EXPECT_EQ(Text("SELECT NAVATNo FROM Customers"), "GB123");
    // Positions count from 0, so 1 is the place right behind NAID.
    EXPECT_EQ(schema::OrdinalOf(*db, "Customers", "NAVATNo"), 1);   // where it stood
}

TEST_F(UsageSteps, DepreciationSettingsAndStatementLayoutsAreAdded)
{
    Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2))");
    // LSAddInfo is tied to Livestock by the animal number, and Jet accepts such a relation only if
    // the column referred to has a unique index.
    Run("CREATE UNIQUE INDEX PrimaryKey ON Livestock (LSIDNo) WITH PRIMARY");
    Run("CREATE TABLE Control (CFStatementParams TEXT(200), CFRemittanceParams TEXT(200))");
    // The seventh number of the statement settings is 11 and must become 2 while the others stay.
    // The remittance settings have just two numbers and must come through unchanged.
    Run("INSERT INTO Control VALUES ('1,2,3,4,5,6,11,8', '1,2')");
    Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomDesc TEXT(30))");
    // The depreciation nominal is searched for by description among the expense codes. A1 has the
    // word but the wrong type, E2 and E4 have the type but not the word, which leaves E3.
    for (const char* v : {"'A', 1, 'Depreciation fund'", "'E', 2, 'Wages'", "'E', 3, 'Machinery depreciation'",
                          "'E', 4, 'Asset losses'"})
        Run(QStringLiteral("INSERT INTO NominalCodes VALUES (%1)").arg(v));
    ConvertTo4p0p51(*db);
    EXPECT_TRUE(schema::TableExists(*db, "LSAddInfo"));
    EXPECT_EQ(Text("SELECT CFStatementParams FROM Control"), "1,2,3,4,5,6,2,8");
    EXPECT_EQ(Text("SELECT CFRemittanceParams FROM Control"), "1,2");
    EXPECT_EQ(Text("SELECT Trim(CFDepNom) FROM Control"), "E3");
    EXPECT_EQ(Num("SELECT Count(*) FROM NominalCodes WHERE NomDepType = 'No' AND NomDepRate = 0"), 4);
    // Deleting the animal must take its additional record with it, which shows that the relation
    // made by the step cascades deletions.
    Run("INSERT INTO Livestock VALUES (7, 'BD')");
    Run("INSERT INTO LSAddInfo (LSALSID) VALUES (7)");
    Run("DELETE FROM Livestock WHERE LSIDNo = 7");
    EXPECT_EQ(Num("SELECT Count(*) FROM LSAddInfo"), 0);
}

TEST_F(UsageSteps, MarkedDocumentsTurnRoundTheirLastRevenueLine)
{
    Run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), InvType TEXT(1), InvNom TEXT(4), "
        "InvNet CURRENCY, InvVATClaim LONG)");
    for (const char* v : {"1, 5, #01/02/2020#, 'A1', 'S', 'R1', 10, -9", "2, 5, #01/02/2020#, 'A1', 'S', 'R2', 20, 0",
                          "3, 5, #01/02/2020#, 'A1', 'V', 'R2', 30, 0", "4, 6, #01/03/2020#, 'B', 'P', 'E1', 40, -9",
                          "5, 5, #01/02/2020#, 'A2', 'S', 'R1', 50, 0"})
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1)").arg(v));
    ConvertTo3p7p2(*db);
    const double expected[] = {10, -20, 30, 40, 50};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Num(QStringLiteral("SELECT InvNet FROM Invoice WHERE InvID = %1").arg(i + 1)), expected[i]);
}

// Sets up two pairs of codes with equal rates, V2 and V10 at 17.5 and V1 and V3 at 5, next to V0
// and V4, whose rates are unique. The invoices use V2, V10 and V3, and also S2, which follows the
// rate of V2.
class VatTidy : public UsageSteps {
protected:
    void SetUp() override
    {
        UsageSteps::SetUp();
        Run("CREATE TABLE VatCodes (VATCode TEXT(3), VatPerCent DOUBLE, VatIncFlag YESNO, VatDesc TEXT(30))");
        Run("CREATE TABLE Invoice (InvID LONG, InvVatRate TEXT(3))");
        Run("CREATE TABLE NominalCodes (NomNo LONG, NomDFVAT TEXT(3))");
        Run("CREATE TABLE Parameters (PRMName TEXT(50), PRMValue TEXT(255))");
        for (const char* v : {"'V0', 0", "'V2', 17.5", "'V10', 17.5", "'V1', 5", "'V3', 5", "'V4', 8"})
            Run(QStringLiteral("INSERT INTO VatCodes VALUES (%1, False, 'Rate')").arg(v));
        for (const char* v : {"1, 'V2'", "2, 'S2'", "3, 'V3'", "4, 'V10'", "5, 'V4'"})
            Run(QStringLiteral("INSERT INTO Invoice VALUES (%1)").arg(v));
        Run("INSERT INTO NominalCodes VALUES (1, 'V3')");
    }
};

TEST_F(VatTidy, DuplicateRatesMoveToTheLastCodeByTextWithoutQuestions)
{
    // Passing true skips the question even though the duplicates are in use, and no answer is
    // stored in Parameters.
    ConvertTo6p2p55(*db, true);
    // The code kept is the one that sorts lowest as text: "V10" comes before "V2" because 1 sorts
    // before 2, though as a number 10 is higher. S2 moves to S10 in step with it.
    const char* const rates[] = {"V10", "S10", "V1", "V10", "V4"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(QStringLiteral("SELECT InvVatRate FROM Invoice WHERE InvID = %1").arg(i + 1)), rates[i]);
    EXPECT_EQ(Text("SELECT NomDFVAT FROM NominalCodes"), "V1");
    struct Row { const char* code; double rate; const char* desc; };
    // The codes given up are not deleted. V2 and V3 stay as rows with rate 0 and the description
    // @Empty.
    const Row rows[] = {{"V2", 0, "@Empty"}, {"V10", 17.5, "Rate"}, {"V1", 5, "Rate"}, {"V3", 0, "@Empty"}, {"V4", 8, "Rate"}};
    for (const Row& r : rows) {
        const QString w = QStringLiteral(" FROM VatCodes WHERE VATCode = '%1'").arg(r.code);
        EXPECT_EQ(Num("SELECT VatPerCent" + w), r.rate) << r.code;
        EXPECT_EQ(Text("SELECT VatDesc" + w), r.desc) << r.code;
    }
    EXPECT_EQ(Num("SELECT Count(*) FROM Parameters"), 0);
}

TEST_F(VatTidy, DuplicateRatesInUseAreKeptWhenNobodyCanBeAsked)
{
    // No log-in form is loaded here, so there is nobody to ask. The step leaves the rates alone
    // and records -1 under ACCDupVATOK.
    ConvertTo6p2p55(*db, false);
    EXPECT_EQ(Text("SELECT PRMValue FROM Parameters WHERE PRMName = 'ACCDupVATOK'"), "-1");
    EXPECT_EQ(Text("SELECT InvVatRate FROM Invoice WHERE InvID = 1"), "V2");
    EXPECT_EQ(Num("SELECT Count(*) FROM VatCodes WHERE VatDesc = '@Empty'"), 0);

    // Rates that are duplicated but not in use are tidied without a question.
    Run("DELETE FROM Parameters");
    // Puts the invoices on V0, a rate that no other code shares. The nominal code still has V3 as
    // its default, which evidently does not count as being in use.
    Run("UPDATE Invoice SET InvVatRate = 'V0'");
    ConvertTo6p2p55(*db, false);
    EXPECT_EQ(Num("SELECT Count(*) FROM Parameters"), 0);
    EXPECT_EQ(Num("SELECT Count(*) FROM VatCodes WHERE VatDesc = '@Empty'"), 2);
}

// With the log-in form loaded the user is asked in the "VAT Tidy Up" dialog:
// two check boxes below a red, bold, centred explanation; one and only one
// must be ticked.
TEST_F(VatTidy, DuplicateRatesInUseAreAskedAboutWithTwoCheckBoxes)
{
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    forms::Form login(QStringLiteral("frmLogin"));
    forms::Load(login);
    // Builds a script for one showing of the dialog. The two flags are captured by value because
    // the inner function runs after this one has returned. Setting Value on the command button
    // presses it, as in Visual Basic. If another form is shown, the cast throws.
    const auto tick = [](bool one, bool two) {
        return [one, two](forms::Form& shown) {
            auto& dlg = dynamic_cast<frmGetParams&>(shown);
            dlg.chkParamOne->Value(one ? forms::vbChecked : forms::vbUnchecked);
            dlg.chkParamTwo->Value(two ? forms::vbChecked : forms::vbUnchecked);
            dlg.cmdCommit->Value(true);
        };
    };
    // Keeps copies of what the dialog showed, since the checks are made after it has closed.
    struct Shown { QString caption, one, two, text; bool bold = false; long colour = 0; bool centred = false;
                   double oneTop = 0, twoTop = 0, commitTop = 0, height = 0; };
    std::vector<Shown> shown;
    const auto look = [&shown](forms::Form& f) {
        auto& dlg = dynamic_cast<frmGetParams&>(f);
        // Selects the whole text first, because SelBold and SelColor report on the selection.
        dlg.rtfReason->SelStart(0);
        dlg.rtfReason->SelLength(static_cast<long>(dlg.rtfReason->Text().size()));
        shown.push_back({dlg.Caption(), dlg.chkParamOne->Caption(), dlg.chkParamTwo->Caption(), dlg.rtfReason->Text(),
                         dlg.rtfReason->SelBold().ToBool(), dlg.rtfReason->SelColor().ToLong(),
                         dlg.rtfReason->edit()->alignment() == Qt::AlignHCenter, dlg.chkParamOne->Top(),
                         dlg.chkParamTwo->Top(), dlg.cmdCommit->Top(), dlg.Height()});
    };
    {
        // Both ticked, then abandoned and not given up, then "Used for Partial Exemption".
        forms::ScriptedDialogs dialogs;
        // The steps are used up in this order, dialogs and message boxes in turn. The refusal of
        // two ticks and the "no" to abandoning both lead back to the dialog, so it is handled
        // three times before the conversion goes on.
        dialogs.WhileModal([&](forms::Form& f) { look(f); tick(true, true)(f); })
            .Answer(forms::vbOK)
            .WhileModal([&](forms::Form& f) { dynamic_cast<frmGetParams&>(f).cmdAbandon->Value(true); })
            .Answer(forms::vbNo)
            .WhileModal(tick(true, false))
            .Answer(forms::vbOK);
        ConvertTo6p2p55(*db, false);
        // Dialogs and message boxes share one list: entries 0, 2 and 4 are the dialog, and 1, 3
        // and 5 the messages. The check on the size comes first so that the indexes below exist.
        ASSERT_EQ(dialogs.Asked().size(), 6u);
        EXPECT_EQ(dialogs.Asked()[1].prompt, "You must tick one, and only one of the boxes!");
        EXPECT_EQ(dialogs.Asked()[3].prompt, "Do you wish to abandon loading this data?");
        EXPECT_EQ(dialogs.Asked()[5].prompt, "Xavora will not change your VAT rates. You will need to manually create a 15% "
                                             "rate if you havn't already done so.");
        // This answer stores the same -1 as a run in which nobody could be asked, and the rates
        // stay as they were.
        EXPECT_EQ(Text("SELECT PRMValue FROM Parameters WHERE PRMName = 'ACCDupVATOK'"), "-1");
        EXPECT_EQ(Num("SELECT Count(*) FROM VatCodes WHERE VatDesc = '@Empty'"), 0);
    }
    ASSERT_EQ(shown.size(), 1u);
    const Shown& s = shown[0];
    EXPECT_EQ(s.caption, "Xavora - VAT Tidy Up");
    EXPECT_EQ(s.one, "Used for Partial Exemption");
    EXPECT_EQ(s.two, "Not Required");
    EXPECT_EQ(s.text, "\r\nThis current version of Xavora is about to tidy up your VAT rates.\r\n\r\nWe note you currently "
                      "have duplicate VAT rates in use\r\n\r\nPlease indicate below how you use these duplicate rates....");
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.colour, forms::vbRed);
    EXPECT_TRUE(s.centred);
    // The first box comes out at 2385 and the second, placed relative to it, at 2780.
    EXPECT_EQ(s.oneTop, 100 + 1185 + 900 + 200);
    EXPECT_EQ(s.twoTop, s.oneTop + 195 + 200);
    // The dialog's own bottom line and height (its buttons 85 above its bottom edge), 1500 lower.
    EXPECT_EQ(s.commitTop, 1445 + 1500);
    EXPECT_EQ(s.height, 2280 + 1500);

    // "Not Required" tidies the rates.
    Run("DELETE FROM Parameters");
    {
        forms::ScriptedDialogs dialogs;
        // One step is enough: with "Not Required" no message box follows the dialog.
        dialogs.WhileModal(tick(false, true));
        ConvertTo6p2p55(*db, false);
    }
    EXPECT_EQ(Num("SELECT Count(*) FROM Parameters"), 0);
    EXPECT_EQ(Num("SELECT Count(*) FROM VatCodes WHERE VatDesc = '@Empty'"), 2);

    // Giving up on the question abandons the conversion.
    forms::ScriptedDialogs dialogs;
    // Unloading the form stands for closing its window, which brings up the same question as the
    // Abandon button; this time the answer is yes.
    dialogs.WhileModal([](forms::Form& f) { forms::Unload(f); }).Answer(forms::vbYes);
    // The run before emptied V2 and moved invoice 1 to V10. Both are put back, so that V2 and V10
    // are again duplicates in use and the question comes up.
    Run("UPDATE VatCodes SET VatDesc = 'Rate', VatPerCent = 17.5 WHERE VATCode = 'V2'");
    Run("UPDATE Invoice SET InvVatRate = 'V2' WHERE InvID = 1");
    try {
        // Giving up reaches the caller as an error, not as a normal return, so getting past this
        // call counts as a failure.
        ConvertTo6p2p55(*db, false);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5567);
        EXPECT_EQ(e.Description(), "User Abandoned Process");
    }
}

} // namespace

} // namespace steps_accounts_usage_tests
