// Conversion steps of the payroll, ledger, planner, field, usage-event and
// control tables, each run on a small data set holding the tables it touches.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_Accounts.h"
#include "app/conversion/schema/ConversionSchema.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace steps_accounts_tests {

namespace {

using namespace Update_DataSet;

// Fixture for steps that need no documents. A test builds its tables with Run, calls the step on
// db, and reads the result back through Text, Long or Value, so each expectation is on stored data
// and not on what the step returns.
class AccountsSteps : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base class has to finish first, because the tests and the derived fixture below use
        // db as soon as their own set-up starts.
        xavtest::ScratchDataSetTest::SetUp();
    }

    // The table's field names in their ordinal order.
    QStringList Columns(const QString& table)
    {
        // The position is put first in each pair because it is the sort key. An index into the
        // finished list is therefore the field's place counted from zero, whatever numbers the
        // ordinals themselves start from.
        std::vector<std::pair<int, QString>> ord;
        for (const auto& [column, ordinal] : db->FieldsOf(table)) ord.push_back({ordinal, column.name});
        // The comparison looks at the ordinal alone. A stable sort leaves fields that share an
        // ordinal in the order FieldsOf gave them, so the list is the same on each run.
        std::stable_sort(ord.begin(), ord.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList out;
        for (auto& o : ord) out << o.second;
        return out;
    }

};

// The tables step 1.9.56 writes its seed rows to, as they stand before it.
void MakeAccountsTables(AccountsSteps& t, jet::Database& db)
{
    (void)t;
    // The three counters hold the next number to give out: 500 for invoices, 40 for customers, 12
    // for location groups. Numbers far apart show in the results which counter a new row was
    // numbered from. CFDefPay 'B1' comes back later as the pay account in PRControl.
    db.Execute("CREATE TABLE Control (CFNextInv LONG, CFNextNA LONG, CFNextSLGNo LONG, CFDefPay TEXT(4))", jet::dbFailOnError);
    db.Execute("INSERT INTO Control VALUES (500, 40, 12, 'B1')", jet::dbFailOnError);
    db.Execute("CREATE TABLE NominalCodes (NomType TEXT(1), NomSeq TEXT(1), NomNo LONG, NomPLGroup LONG, NomStkType TEXT(2), "
               "NomDesc TEXT(30), NomDFDescNo LONG, NomDFVAT TEXT(2), NomDFCostC TEXT(4), NomScaleVAT YESNO, NomTaxRef LONG, "
               "NomNAID LONG)", jet::dbFailOnError);
    // Each string fills the first three columns. The highest L number, 4, is inserted before 2, so
    // the expected new code L5 has to follow the largest number and not the last row. In the same
    // way E9 leads to E10.
    for (const char* v : {"'L','W',4", "'L','W',2", "'E','E',9", "'R','I',7"})
        db.Execute(QStringLiteral("INSERT INTO NominalCodes VALUES (%1, 0, '', 'x', 0, 'VO', '', False, 0, 0)").arg(v), jet::dbFailOnError);
    db.Execute("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvNom TEXT(4), InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), "
               "InvCC TEXT(4), InvDesc TEXT(50), InvNet CURRENCY, InvVAT CURRENCY, InvVATRate TEXT(3), InvStkID LONG, InvLoc LONG, "
               "InvBatchNo TEXT(15), InvOFDate DATETIME, InvDuzDate DATETIME, InvVATClaim LONG, InvQty SINGLE, InvDueDate DATETIME, "
               "InvPaidInd TEXT(1), InvSorDestID LONG)", jet::dbFailOnError);
    // An invoice from before the step. The columns not named here stay Null, and the row is used
    // later to see what the step puts in the field it adds.
    db.Execute("INSERT INTO Invoice (InvID, InvType, InvNom, InvNAID) VALUES (7, 'S', 'R1', 3)", jet::dbFailOnError);
    db.Execute("CREATE TABLE Payments (PayID LONG, PayInvID LONG)", jet::dbFailOnError);
    db.Execute("INSERT INTO Payments VALUES (1, 7)", jet::dbFailOnError);
    db.Execute("CREATE TABLE CostCentre (CCNo LONG, CCDesc TEXT(30), CCType TEXT(1))", jet::dbFailOnError);
    // Type M with number 3 makes the next cost centre M4, which is expected both on the default
    // location group and in PRControl.
    db.Execute("INSERT INTO CostCentre VALUES (3, 'Dairy', 'M')", jet::dbFailOnError);
    db.Execute("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NASeq TEXT(10), NAName TEXT(40), NABusName TEXT(40))", jet::dbFailOnError);
    db.Execute("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(30), SLGNAID LONG, SLGDFalt YESNO, "
               "SLGCC TEXT(4))", jet::dbFailOnError);
    // This table and StockTypes stay empty: they have to exist for the step but need no earlier
    // rows.
    db.Execute("CREATE TABLE LDTypes (LDSType TEXT(1), LDSCode TEXT(1), LDSDesc TEXT(20), LDSAssetYN YESNO, LDSNoUsed LONG, "
               "LDSMaxNo LONG, LDSStockYN YESNO, LDSUseType TEXT(5), LDSBCode TEXT(5), LDSX1 TEXT(5), LDSX2 TEXT(5))", jet::dbFailOnError);
    db.Execute("CREATE TABLE StockTypes (STType TEXT(2), STNoLocs LONG, STNAID LONG, STCC TEXT(4), STUseType TEXT(5), "
               "STStkFlag YESNO, STBNoFlag YESNO, STDFBreed TEXT(5), STName TEXT(20))", jet::dbFailOnError);
}

TEST_F(AccountsSteps, PayrollTablesAreCreatedWithTheirSeedRowsNumberedFromControl)
{
    MakeAccountsTables(*this, *db);
    // The home account is a program-wide value and not part of the data set, so it is set before
    // the step is called.
    xavora::g->g_lngHomeNAID = 1;
    ConvertTo1p9p56(*db);

    EXPECT_EQ(Text("SELECT NomDesc FROM NominalCodes WHERE NomType = 'L' AND NomNo = 5"), "PAYE Pending");
    EXPECT_EQ(Text("SELECT NomDesc FROM NominalCodes WHERE NomType = 'E' AND NomNo = 10"), "PAYE Adjust");
    // The opening balance is a pair of lines numbered from CFNextInv: 500 is the F side on nominal
    // P0, 501 the T side on the new code L5. Type and nominal are joined without a separator, so
    // 'FP0' is F followed by P0.
    EXPECT_EQ(Text("SELECT InvType & InvNom & '|' & InvDesc FROM Invoice WHERE InvID = 500"), "FP0|L5 Opening Balance");
    EXPECT_EQ(Text("SELECT InvType & InvNom & '|' & InvVATClaim FROM Invoice WHERE InvID = 501"), "TL5|-2");
    EXPECT_EQ(Text("SELECT NARecType & '|' & NABusName FROM Customers WHERE NAID = 40"), "T|Tax Office (PAYE)");
    EXPECT_EQ(Text("SELECT NARecType & '|' & NABusName FROM Customers WHERE NAID = 41"), "TB|Inland Revenue (PAYE)");
    EXPECT_EQ(Text("SELECT SLGDesc & '|' & SLGCC FROM StockLocGroup WHERE SLGType = 'X1' AND SLGNo = 12"), "Default|M4");
    EXPECT_EQ(Text("SELECT SLGDesc FROM StockLocGroup WHERE SLGType = 'NR' AND SLGNo = 13"), "Payroll");
    // Each counter has moved by two, matching the two invoices, two customers and two location
    // groups checked above. A counter left behind would give the same number out again.
    EXPECT_EQ(Text("SELECT CFNextInv & ',' & CFNextNA & ',' & CFNextSLGNo FROM Control"), "502,42,14");
    // Five fields run together: L5, E10, M4, B1 and the year 3. The ending 'B13' is therefore
    // account B1 followed by year 3, not an account 13.
    EXPECT_EQ(Text("SELECT PRCFLiability & PRCFExpense & PRCFCost & PRCFPayAcc & PRCFCurrentYear FROM PRControl"), "L5E10M4B13");
    EXPECT_EQ(Long("SELECT PRCFTaxOfficeNAID FROM PRControl"), 40);
    EXPECT_EQ(Long("SELECT PRCFPAYECreditorNAID FROM PRControl"), 41);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM PRControl"), 1);
    // Existing lines get an empty origin code, never Null.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Invoice WHERE InvID = 7 AND InvPRCreated = ''"), 1);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Payments WHERE PayPRCreated = ''"), 1);

    // Defaults of new rows: the odd 2 January tax-credit default, five qualifying days.
    Run("INSERT INTO PRPay (PRPNAID) VALUES (9)");
    EXPECT_EQ(Text("SELECT Format(PRPTaxCreditFirstDay, 'yyyy-mm-dd') FROM PRPay"), "1961-01-02");
    Run("INSERT INTO PREmployeeDetails (PRENAID) VALUES (9)");
    // A Jet Yes/No field joins into text as -1 for yes and 0 for no. Day 5 is a qualifying day
    // with 8 hours, day 6 is not and has 0, which marks where the default working week ends.
    EXPECT_EQ(Text("SELECT PREQualSickDay5 & '|' & PREQualSickDay6 & '|' & PRENormHours5 & '|' & PRENormHours6 FROM "
                   "PREmployeeDetails"), "-1|0|8|0");
}

// Step 3.9.52 works on the rows step 1.9.56 creates, so the two are run in that order on the same
// data set. Customers 40 and 41 and nominal L5 all come from the first step.
TEST_F(AccountsSteps, PayrollTaxOfficesAreRenamedAndCreditorsMoved)
{
    MakeAccountsTables(*this, *db);
    ConvertTo1p9p56(*db);
    // Gives another liability code a description of the user's own. The step renames L5, and this
    // row shows that it does not overwrite the neighbouring L2.
    Run("UPDATE NominalCodes SET NomDesc = 'Wages owed' WHERE NomType = 'L' AND NomNo = 2");
    ConvertTo3p9p52(*db);
    // The empty part between the bars is NAName, which has to be blank. Customer 41 was the PAYE
    // creditor and becomes the NICs one, while 40, until now the tax office of type T, takes over
    // as PAYE creditor with type TB.
    EXPECT_EQ(Text("SELECT NABusName & '|' & NAName & '|' & NARecType FROM Customers WHERE NAID = 41"), "Inland Revenue (NICs)||TB");
    EXPECT_EQ(Text("SELECT NABusName & '|' & NAName & '|' & NARecType FROM Customers WHERE NAID = 40"), "Inland Revenue (PAYE)||TB");
    EXPECT_EQ(Long("SELECT PRCFNICsCreditorNAID FROM PRControl"), 41);
    EXPECT_EQ(Long("SELECT PRCFPAYECreditorNAID FROM PRControl"), 40);
    // Customer 40 is now held in PRCFPAYECreditorNAID, so the old tax office field has to be gone
    // and not left pointing at the same account.
    EXPECT_FALSE(schema::FieldExists(*db, "PRControl", "PRCFTaxOfficeNAID"));
    EXPECT_EQ(Text("SELECT NomDesc FROM NominalCodes WHERE NomType = 'L' AND NomNo = 5"), "PAYE/NICs Pending");
    EXPECT_EQ(Text("SELECT NomDesc FROM NominalCodes WHERE NomType = 'L' AND NomNo = 2"), "Wages owed");
}

TEST_F(AccountsSteps, RecreatedFieldKeepsValuesAndPosition)
{
    // PREHDays stands between two other fields on purpose. A field that is dropped and added again
    // would normally end up last, so the middle position shows whether the step puts it back.
    Run("CREATE TABLE PREmployeeDetails (PRENAID LONG, PREHDays LONG, PREGhost YESNO)");
    Run("INSERT INTO PREmployeeDetails VALUES (1, 12, False)");
    ConvertTo4p4p50(*db);
    EXPECT_EQ(Columns("PREmployeeDetails"), (QStringList{"PRENAID", "PREHDays", "PREGhost"}));
    EXPECT_EQ(Long("SELECT PREHDays FROM PREmployeeDetails"), 12);
    // A LONG field would round 12.5 to a whole number, so reading the half back proves that the
    // field type has changed and not merely that the value 12 survived.
    Run("UPDATE PREmployeeDetails SET PREHDays = 12.5");
    EXPECT_DOUBLE_EQ(Value("SELECT PREHDays FROM PREmployeeDetails").ToDouble(), 12.5);
}

TEST_F(AccountsSteps, TaxCodesAreNormalised)
{
    Run("CREATE TABLE PRControl (PRCFCurrentYear LONG)");
    Run("INSERT INTO PRControl VALUES (5)");
    Run("CREATE TABLE PREmployeeDetails (PRENAID LONG, PRETaxCode TEXT(6))");
    Run("CREATE TABLE PRPay (PRPID LONG, PRPPayrollYear LONG, PRPTaxCode TEXT(6))");
    // Spaces go, letters become capitals, and a K or D behind the figures moves to the front: '474
    // K' becomes K474 and ' 0d' becomes D0. 'bR' has no figures and just gets its capital. A
    // trailing L stays where it is, so 1250L is unchanged.
    const struct { const char* in; const char* employee; } cases[] = {{"474  K", "K474"}, {" 0d", "D0"}, {"bR", "BR"}, {"1250L", "1250L"}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        Run(QStringLiteral("INSERT INTO PREmployeeDetails VALUES (%1, '%2')").arg(id).arg(c.in));
        // The second case, ' 0d', is put in payroll year 6 and the others in year 5, the current
        // year in PRControl. This gives one code two outcomes: D0 on the employee, but 0D on the
        // pay record.
        Run(QStringLiteral("INSERT INTO PRPay VALUES (%1, %2, '%3')").arg(id).arg(id == 2 ? 6 : 5).arg(c.in));
    }
    ConvertTo4p8p52(*db);
    id = 0;
    for (const auto& c : cases) {
        ++id;
        EXPECT_EQ(Text(QStringLiteral("SELECT PRETaxCode FROM PREmployeeDetails WHERE PRENAID = %1").arg(id)), c.employee) << c.in;
    }
    // A pay record of year 6 keeps 0D.
    EXPECT_EQ(Text("SELECT PRPTaxCode FROM PRPay WHERE PRPID = 2"), "0D");
    EXPECT_EQ(Text("SELECT PRPTaxCode FROM PRPay WHERE PRPID = 1"), "K474");
}

TEST_F(AccountsSteps, PlannerBudgetsBecomeDetailRowsByMonth)
{
    // The planner step depends on this global date, so it has to be set before CreateTablePlanner
    // and the conversion run.
    xavora::g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
    CreateTablePlanner(*db);
    // CreateTablePlanner does not make PLNIndex, which the rows below need, so it is added here at
    // position 3.
    schema::AddField(*db, "Planner", schema::At(schema::LongField("PLNIndex"), 3));
    Run("CREATE TABLE Budgets (BUID LONG, BUName TEXT(15), BUStart DATETIME, BUEnd DATETIME)");
    Run("CREATE TABLE BudgetDetails (BUDBUID LONG, BUDMonth LONG, BUDNom TEXT(4), BUDRecType TEXT(1), BUDValue LONG, "
        "BUDComment TEXT(60))");
    // The budget runs from April 2004 to March 2005. A planner row names months without a year, so
    // PLNApr belongs to 2004 and PLNJan to 2005.
    Run("INSERT INTO Budgets VALUES (1, 'Plan', #04/01/2004#, #03/31/2005#)");
    auto line = [&](const char* key, int index, const char* apr, const char* janComment, const char* jan) {
        // The amounts and the comment go in through one arg call with three values, which replaces
        // all three places in a single pass. Note the order: the lambda takes the comment before
        // the January amount, but the column list has the amount first.
        Run(QStringLiteral("INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNIndex, PLNApr, PLNJan, PLNJanComment) VALUES "
                           "('B', 'Plan', '%1', %2, %3, %4, %5)").arg(key).arg(index).arg(apr, jan, janComment));
    };
    // The comment holds a quote, brackets and a star, characters with a meaning of their own in
    // SQL text and patterns. The doubled quotes store a single one.
    line("S1", 1, "-250", "'it''s [a] *'", "0");
    line("C2", 1, "-250", "''", "0");
    line("A3", 2, "0", "''", "100.4");
    // Index 3 has amounts in both months and still leaves no budget row: the total checked below
    // is 3, and those are the rows of S1, C2 and A3.
    line("E4", 3, "99", "''", "99");
    ConvertTo2p3p2(*db);
    // Months are numbered from January 1961 as 0: April 2004 is 43 * 12 + 3 = 519 and January 2005
    // is 44 * 12 = 528. The sign is turned for S1, so -250 becomes 250, but kept for C2. The
    // amount 100.4 is stored as the whole number 100.
    const struct { const char* nom; long month; const char* type; long value; const char* comment; } want[] = {
        {"S1", 519, "D", 250, ""}, {"C2", 519, "C", -250, ""}, {"A3", 528, "A", 100, ""}};
    for (const auto& w : want) {
        EXPECT_EQ(Text(QStringLiteral("SELECT BUDRecType & '|' & BUDValue & '|' & BUDComment FROM BudgetDetails WHERE BUDNom = '%1' "
                                      "AND BUDMonth = %2").arg(w.nom).arg(w.month)),
                  QStringLiteral("%1|%2|%3").arg(w.type).arg(w.value).arg(w.comment)) << w.nom;
    }
    // The January comment of index 1 lies outside April..December and is not copied.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM BudgetDetails"), 3);
    // The converted lines are removed from the planner, and so is E4, although it produced no
    // budget row.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Planner"), 0);
}

TEST_F(AccountsSteps, ClaimLinesAndStoreChecksAreReshaped)
{
    ConvertTo1p0p7(*db);
    schema::RecreateField(*db, "IACS", schema::TextField("IALFA", 3, "\"N\""), false);  // as the driver's step 1.1.4 leaves it
    // Three claim codes with different environment codes. Step 2.0.65 has to clear SA5 on the DM
    // line and keep SA4 on the SDM line; the third line has nothing to clear.
    Run("INSERT INTO IACS (IALSID, IALFA, IAAgEnvCode) VALUES (1, 'DM', 'SA5')");
    Run("INSERT INTO IACS (IALSID, IALFA, IAAgEnvCode) VALUES (2, 'SDM', 'SA4')");
    Run("INSERT INTO IACS (IALSID, IALFA, IAAgEnvCode) VALUES (3, 'S', '')");
    ConvertTo2p0p65(*db);
    EXPECT_FALSE(schema::FieldExists(*db, "IACS", "IASAPS"));
    EXPECT_EQ(Text("SELECT IAAgEnvCode FROM IACS WHERE IALSID = 1"), "");
    EXPECT_EQ(Text("SELECT IAAgEnvCode FROM IACS WHERE IALSID = 2"), "SA4");
    // These tables are made between the two steps because 3.6.61 needs them. They stay empty, as
    // only the claim lines are checked afterwards.
    Run("CREATE TABLE PREEOY (PRYPayrollYear LONG)");
    Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2))");
    Run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
    Run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSAddInfo1 LONG)");
    ConvertTo3p6p61(*db);
    EXPECT_EQ(Text("SELECT IALFA FROM IACS WHERE IALSID = 1") + Text("SELECT IALFA FROM IACS WHERE IALSID = 2") +
                  Text("SELECT IALFA FROM IACS WHERE IALSID = 3"), "MDMSS");

    ConvertTo1p6p52(*db);
    // Step 1.6.52 creates the checks table without PSWCDesc. The field is added with a value so
    // that the later steps have something behind the readings to move and preserve.
    schema::AddField(*db, "ProduceStoreWeeklyChecks", schema::TextField("PSWCDesc", 60));
    Run("INSERT INTO ProduceStoreWeeklyChecks (PSWCTempA, PSWCDesc) VALUES (12.5, 'Barn')");
    Run("CREATE TABLE Control (CFNextStockID LONG)");
    Run("INSERT INTO Control VALUES (1)");
    ConvertTo3p3p52(*db);
    ConvertTo3p4p50(*db);
    const QStringList cols = Columns("ProduceStoreWeeklyChecks");
    // Positions count from zero. PSWCCheckA at 6 and PSWCDesc at 14 leave 6 to 13 for eight fields
    // beginning with PSWCCheckA, so the description has to stay behind the whole block.
    EXPECT_EQ(cols.indexOf("PSWCCheckA"), 6);
    EXPECT_EQ(cols.indexOf("PSWCDesc"), 14);
    // The old PSWCTempA reading of 12.5 arrives in PSWCCheckA. PSWCCheckG had no source value and
    // joins in as an empty part.
    EXPECT_EQ(Text("SELECT PSWCCheckA & '|' & PSWCCheckG & '|' & PSWCDesc FROM ProduceStoreWeeklyChecks"), "12.5||Barn");
    // Report group 1 has been given out, with three contents, so the next free number is 2.
    EXPECT_EQ(Long("SELECT CFNextRGNo FROM Control"), 2);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM ReportGroupContents WHERE RGCRGID = 1"), 3);
}

TEST_F(AccountsSteps, TaxCreditsBecomeDatedEntries)
{
    Run("CREATE TABLE Control (CFVerNo TEXT(14))");
    Run("INSERT INTO Control VALUES ('2.8.1')");
    Run("CREATE TABLE PREmployeeDetails (PRENAID LONG, PRETaxCredit YESNO, PRETaxCreditFirstDay DATETIME, PRETaxCreditLastDay "
        "DATETIME, PRETaxCreditDailyAmount CURRENCY)");
    Run("INSERT INTO PREmployeeDetails VALUES (1, True, #04/06/2002#, #04/05/2003#, 3.5)");
    Run("CREATE TABLE PRPay (PRPID LONG, PRPPayDate DATETIME, PRPTaxCreditFirstDay DATETIME, PRPTaxCreditLastDay DATETIME, "
        "PRPTaxCreditDailyAmount CURRENCY)");
    // The four pay records share a credit that ends on 5 April 2003 and differ in one point each:
    // paid after the end, paid before it, paid on the last day itself, and a first day of 2
    // January 1961, the default meaning that no credit was entered. Jet date literals are month
    // first.
    Run("INSERT INTO PRPay VALUES (1, #04/30/2003#, #04/06/2002#, #04/05/2003#, 3.5)");
    Run("INSERT INTO PRPay VALUES (2, #03/31/2003#, #04/06/2002#, #04/05/2003#, 3.5)");
    Run("INSERT INTO PRPay VALUES (3, #04/05/2003#, #04/06/2002#, #04/05/2003#, 3.5)");
    Run("INSERT INTO PRPay VALUES (4, #04/30/2003#, #01/02/1961#, #04/05/2003#, 3.5)");
    Run("CREATE TABLE PRCalendar (PRCNAID LONG, PRCType TEXT(1))");
    // The calendar uses the letters A and N, which the step changes to B and C. Each change brings
    // its own message, hence the two answers queued below.
    Run("INSERT INTO PRCalendar VALUES (1, 'A')");
    Run("INSERT INTO PRCalendar VALUES (1, 'N')");
    forms::ScriptedDialogs dialogs;
    // The answers must be queued before the step runs, since it asks while converting.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    ConvertTo2p8p1(*db);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_TRUE(dialogs.Asked()[0].prompt.contains("'Other(A)' has been changed to 'Other(B)'"));
    EXPECT_TRUE(dialogs.Asked()[1].prompt.contains("'Other(N)' has been changed to 'Other(C)'"));
    const QString entries = "Format(PRPTC3StartDate,'yyyy-mm-dd') & ' ' & PRPTC3DailyAmount & ' ' & "
                            "Format(PRPTC4StartDate,'yyyy-mm-dd') & ' ' & PRPTC4DailyAmount";
    // Entry 4 is the latest one. Pay 1 falls after the credit's end, so the credit moves to entry
    // 3 and entry 4 starts on the following day, 6 April 2003, with 0. Pays 2 and 3 are still
    // inside, the last day included, so the credit itself is entry 4. Unused entries hold 1
    // January 1961 and 0.
    const struct { int id; const char* want; } pays[] = {{1, "2002-04-06 3.5 2003-04-06 0"},
                                                         {2, "1961-01-01 0 2002-04-06 3.5"},
                                                         {3, "1961-01-01 0 2002-04-06 3.5"},
                                                         {4, "1961-01-01 0 1961-01-01 0"}};
    for (const auto& p : pays)
        EXPECT_EQ(Text(QStringLiteral("SELECT %1 FROM PRPay WHERE PRPID = %2").arg(entries).arg(p.id)), p.want) << p.id;
    // An employee row has no pay date to compare with, so its credit is stored as ended: 3.5 in
    // entry 3, and entry 4 starting the day after the last day.
    EXPECT_EQ(Text("SELECT Format(PRETC4StartDate,'yyyy-mm-dd') & ' ' & PRETC3DailyAmount FROM PREmployeeDetails"),
              "2003-04-06 3.5");
    // Two rows match, and Text gives the value of the first, so the sort decides that B is seen
    // here. C is checked by the count that follows.
    EXPECT_EQ(Text("SELECT PRCType FROM PRCalendar WHERE PRCNAID = 1 ORDER BY PRCType"), "B");
    EXPECT_EQ(Long("SELECT COUNT(*) FROM PRCalendar WHERE PRCType = 'C'"), 1);

    ConvertTo1p0p7(*db);
    // Step 2.0.65 removes this field in the normal chain. It is not run here, so the field is
    // dropped by hand to give 2.8.52 the table layout it expects.
    schema::DropField(*db, "IACS", "IASAPS");
    Run("CREATE TABLE Livestock (LSIDNo LONG, LSIACSArea SINGLE)");
    Run("INSERT INTO IACS (IALSID, IAPartFieldSuffix) VALUES (5, 'a')");
    Run("INSERT INTO IACS (IALSID, IAPartFieldSuffix) VALUES (6, 'b')");
    Run("INSERT INTO Livestock VALUES (5, 2.5)");
    ConvertTo2p8p52(*db);
    // The version text written to CFVerNo at the start is now found under CFDataVerNo.
    EXPECT_EQ(Text("SELECT CFDataVerNo FROM Control"), "2.8.1");
    EXPECT_EQ(Columns("Control").first(), "CFTrascoLastRunVer");
    EXPECT_EQ(Columns("IACS").indexOf("IAPartFieldSuffix"), 3);
    EXPECT_EQ(Text("SELECT IAPartFieldSuffix & '|' & IAAreaClaimed FROM IACS WHERE IALSID = 5"), "a|2.5");
    EXPECT_EQ(Columns("IACS").last(), "IAAreaClaimed");
}

TEST_F(AccountsSteps, StepsAreRegisteredWithTheChain)
{
    // The other tests call most steps directly and would pass even if the chain did not know them.
    // This looks a selection up by version text, as a missing entry gives a null pointer.
    for (const char* v : {"1.9.56", "2.2.9", "2.3.4", "3.5.55", "5.5.56", "2.8.52"})
        EXPECT_NE(FindStepWork(QString::fromLatin1(v)), nullptr) << v;
}

} // namespace

namespace {

TEST_F(AccountsSteps, UserReferencesBecomeTextAndMemberInvoicesAreKept)
{
    Run("CREATE TABLE Customers (NAID LONG, NAUserRef LONG, NAName TEXT(40))");
    // The index covers the very field whose type changes. Jet does not let an indexed field be
    // dropped, so the index has to be removed for the change and built again, which is checked
    // below.
    Run("CREATE INDEX Code ON Customers (NAUserRef)");
    // A reference of 0 meant none and has to become empty text, not '0'. The second customer shows
    // that a real number keeps its digits.
    Run("INSERT INTO Customers VALUES (1, 0, 'a')");
    Run("INSERT INTO Customers VALUES (2, 1234, 'b')");
    Run("CREATE TABLE Deadstock (DSIDNo LONG, DSUserRef LONG)");
    Run("INSERT INTO Deadstock VALUES (1, 77)");
    Run("CREATE TABLE Payments (PayID LONG)");
    Run("CREATE TABLE LMInvoices (LMID LONG, LMStatus LONG, LMSPaid LONG)");
    Run("INSERT INTO LMInvoices VALUES (1, -2, 0)");
    Run("INSERT INTO LMInvoices VALUES (2, 15, 0)");
    ConvertTo4p3p71(*db);
    EXPECT_EQ(Columns("Customers").indexOf("NAUserRef"), 1);
    EXPECT_EQ(Text("SELECT NAUserRef FROM Customers WHERE NAID = 1"), "");
    EXPECT_EQ(Text("SELECT NAUserRef FROM Customers WHERE NAID = 2"), "1234");
    EXPECT_EQ(Text("SELECT DSUserRef FROM Deadstock"), "77");
    EXPECT_TRUE(schema::IndexExists(*db, "Customers", "Code"));
    // The member invoices of the earlier table are kept under another name.
    EXPECT_EQ(Text("SELECT LMStatus & '|' & LMSPaid FROM LMInvoices_Old WHERE LMID = 2"), "15|0");
    // The name LMInvoices now belongs to a new, empty table; the two rows went with the old one.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM LMInvoices"), 0);
}

// A data set whose member-invoice table holds rows of the earlier layout
// converts through the later ledger steps and keeps every row.
TEST_F(AccountsSteps, MemberInvoicesOfTheEarlierLayoutAreKeptAndTheLedgerConverts)
{
    // With rows, the old table is kept under another name and a new one takes its place. Without
    // rows, neither table is left after the three steps.
    for (bool withRows : {true, false}) {
        SCOPED_TRACE(withRows);
        // Each pass needs a new data set, because the tables created below would already exist
        // from the pass before.
        OpenScratchDataSet();
        Run("CREATE TABLE Customers (NAID LONG, NAUserRef LONG)");
        Run("CREATE INDEX Code ON Customers (NAUserRef)");
        Run("CREATE TABLE Deadstock (DSIDNo LONG, DSUserRef LONG)");
        Run("CREATE INDEX DSUserRef ON Deadstock (DSUserRef)");
        Run("CREATE TABLE Payments (PayID LONG)");
        Run("CREATE TABLE LMInvoices (LMID LONG, LMNAID LONG, LMAmount CURRENCY)");
        // The old table has an index with the same name as one the new table needs, so the check
        // below also covers the two living side by side in the data set.
        Run("CREATE INDEX LMID ON LMInvoices (LMID)");
        if (withRows) {
            Run("INSERT INTO LMInvoices VALUES (1, 7, 12.5)");
            Run("INSERT INTO LMInvoices VALUES (2, 8, 3)");
        }
        // The steps run in chain order by version text, not by direct call, so the later ledger
        // steps meet the table exactly as 4.3.71 left it.
        for (const char* step : {"4.3.71", "4.4.8", "7.2.1"}) RunStep(step);
        if (!withRows) {
            EXPECT_FALSE(schema::TableExists(*db, "LMInvoices"));
            EXPECT_FALSE(schema::TableExists(*db, "LMInvoices_Old"));
            continue;
        }
        EXPECT_EQ(Text("SELECT LMNAID & '|' & LMAmount FROM LMInvoices_Old WHERE LMID = 1"), "7|12.5");
        EXPECT_EQ(Long("SELECT COUNT(*) FROM LMInvoices_Old"), 2);
        for (const char* index : {"LMID", "LMSNAID", "LMMNAID", "LMInvDate", "LMRef", "LMDSID", "LMRunNo"})
            EXPECT_TRUE(schema::IndexExists(*db, "LMInvoices", index)) << index;
        // A new member invoice starts unchecked and unpaid.
        Run("INSERT INTO LMInvoices (LMID) VALUES (1)");
        // Nothing but the number was inserted, so -3 and -2 are the defaults of the new table.
        EXPECT_EQ(Text("SELECT LMStatus & '|' & LMSPaid FROM LMInvoices"), "-3|-2");
    }
}

TEST_F(AccountsSteps, TransfersBetweenCostCentresExchangeNominals)
{
    Run("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvNom TEXT(4), InvCC TEXT(4))");
    // The lines form two transfers, each an F line followed by a T line with the next number. M1
    // and M2 are both cost centre nominals and change places; A1 and B1 are not and have to stay.
    Run("INSERT INTO Invoice VALUES (10, 'F', 'M1', '')");
    Run("INSERT INTO Invoice VALUES (11, 'T', 'M2', '')");
    Run("INSERT INTO Invoice VALUES (20, 'F', 'A1', '')");
    Run("INSERT INTO Invoice VALUES (21, 'T', 'B1', '')");
    ConvertTo5p6p4(*db);
    EXPECT_EQ(Text("SELECT InvNom & InvCC FROM Invoice WHERE InvID = 10"), "M2");
    EXPECT_EQ(Text("SELECT InvNom & InvCC FROM Invoice WHERE InvID = 11"), "M1");
    // The bar makes the empty InvCC visible, so the test would also notice a cost centre filled in
    // on a line that should be left alone.
    EXPECT_EQ(Text("SELECT InvNom & '|' & InvCC FROM Invoice WHERE InvID = 21"), "B1|");
}

} // namespace

namespace {

// VAT and payment amounts are rounded as the money format shows them: half
// away from zero, never to the even neighbour.
TEST_F(AccountsSteps, AmountsAreRoundedAsTheMoneyFormatShowsThem)
{
    // Rounding to the even neighbour would turn 0.125 into 0.12 and 1234.565 into 1234.56, so
    // these rows tell the two methods apart. 0.1249 lies below the half and goes down. CURRENCY
    // keeps four decimals exactly, so the halves are true halves.
    const struct { const char* in; const char* out; } cases[] = {
        {"0.125", "0.13"}, {"-0.125", "-0.13"}, {"0.135", "0.14"}, {"0.1249", "0.12"}, {"1234.565", "1234.57"},
        {"2.5", "2.5"}, {"0", "0"}};
    Run("CREATE TABLE Invoice (InvID LONG, InvVAT CURRENCY)");
    Run("CREATE TABLE Payments (PayID LONG, PayAmnt CURRENCY)");
    Run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSUoMConv SINGLE)");
    Run("INSERT INTO Deadstock VALUES (1, 'ZI', 5)");
    // The first pass runs 3.3.54, the second 4.4.6. The rows are deleted and inserted again in
    // between, since the second step would otherwise start from amounts that are already rounded.
    for (int step = 0; step < 2; ++step) {
        Run("DELETE FROM Invoice");
        Run("DELETE FROM Payments");
        int id = 0;
        for (const auto& c : cases) {
            ++id;
            Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2)").arg(id).arg(c.in));
            Run(QStringLiteral("INSERT INTO Payments VALUES (%1, %2)").arg(id).arg(c.in));
        }
        if (step == 0) ConvertTo3p3p54(*db);
        else ConvertTo4p4p6(*db);
        id = 0;
        for (const auto& c : cases) {
            ++id;
            // CStr gives the stored value without padding, so 2.5 stays '2.5' and a leftover third
            // decimal would show.
            EXPECT_EQ(Text(QStringLiteral("SELECT CStr(InvVAT) FROM Invoice WHERE InvID = %1").arg(id)), c.out)
                << c.in << " step " << step;
            // Payments are compared after the second step alone; the first is tested for VAT
            // amounts.
            if (step == 1) {
                EXPECT_EQ(Text(QStringLiteral("SELECT CStr(PayAmnt) FROM Payments WHERE PayID = %1").arg(id)), c.out) << c.in;
            }
        }
    }
    // The ZI row started with a factor of 5 and has to hold 1 once both steps have run.
    EXPECT_EQ(Long("SELECT DSUoMConv FROM Deadstock"), 1);
}

} // namespace

namespace {

// Report headings move with the groups that point to them; a heading without
// a group keeps its number.
TEST_F(AccountsSteps, ReportHeadingsMoveOnlyWithTheirGroups)
{
    // 29 moves with its group; 28 has no group and stays; 27 moves to 28
    // with its group only when 28 is free.
    for (bool twentyEightUsed : {false, true}) {
        SCOPED_TRACE(twentyEightUsed);
        OpenScratchDataSet();
        Run("CREATE TABLE NomTotsMonthly (NomTotNom TEXT(4))");
        // RHNo is the primary key, so two headings can never share a number. A heading can move to
        // 28 only if no other heading is there, which is what the two passes compare.
        Run("CREATE TABLE PLBSRptHeadings (RHNo LONG PRIMARY KEY, RHRptType TEXT(1), RHDesc TEXT(20), RHSeq LONG, "
            "RHType TEXT(1), RHPrint YESNO)");
        Run("CREATE TABLE PLGroups (PLGroupNo LONG, PLDesc TEXT(30), PLNomTypes TEXT(10), PLSeq TEXT(1), PLRptHeadNo LONG)");
        Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomSeq TEXT(1), NomNo LONG, NomPLGroup LONG, NomStkType TEXT(2), "
            "NomDesc TEXT(30), NomDFDescNo LONG, NomDFVAT TEXT(2), NomDFCostC TEXT(4), NomScaleVAT YESNO, NomTaxRef LONG, "
            "NomNAID LONG)");
        Run("INSERT INTO PLBSRptHeadings VALUES (27, 'B', 'Fixed Assets', 3, 'H', True)");
        if (twentyEightUsed) Run("INSERT INTO PLBSRptHeadings VALUES (28, 'B', 'Current Assets', 5, 'H', True)");
        Run("INSERT INTO PLBSRptHeadings VALUES (29, 'B', 'Current Liabilities', 7, 'H', True)");
        // Groups 5 and 6 point to headings 27 and 29. No group points to 28, even in the pass
        // where that heading exists.
        Run("INSERT INTO PLGroups VALUES (5, 'Machinery', 'A', 'A', 27)");
        Run("INSERT INTO PLGroups VALUES (6, 'Creditors', 'L', 'B', 29)");
        ConvertTo2p2p9(*db);
        // Heading 29 becomes 32 and its sequence goes from 7 to 8 in both passes. The group has to
        // follow to 32, or it would point to a number that no longer has its heading.
        EXPECT_EQ(Text("SELECT RHNo & '|' & RHSeq FROM PLBSRptHeadings WHERE RHDesc = 'Current Liabilities'"), "32|8");
        EXPECT_EQ(Long("SELECT PLRptHeadNo FROM PLGroups WHERE PLGroupNo = 6"), 32);
        EXPECT_EQ(Long("SELECT COUNT(*) FROM PLBSRptHeadings WHERE RHNo = 30"), 0);
        EXPECT_EQ(Text("SELECT RHDesc FROM PLBSRptHeadings WHERE RHNo = 31"), "Total Net Assets");
        if (twentyEightUsed) {
            EXPECT_EQ(Text("SELECT RHNo & '|' & RHSeq FROM PLBSRptHeadings WHERE RHDesc = 'Current Assets'"), "28|5");
            EXPECT_EQ(Text("SELECT RHNo & '|' & RHSeq FROM PLBSRptHeadings WHERE RHDesc = 'Fixed Assets'"), "27|3");
            EXPECT_EQ(Long("SELECT PLRptHeadNo FROM PLGroups WHERE PLGroupNo = 5"), 27);
        } else {
            // With 28 free, Fixed Assets moves there and its sequence goes from 3 to 4. Its old
            // number 27 is then taken by the new Total Assets heading, so a group still holding 27
            // would print under the wrong one.
            EXPECT_EQ(Text("SELECT RHNo & '|' & RHSeq FROM PLBSRptHeadings WHERE RHDesc = 'Fixed Assets'"), "28|4");
            EXPECT_EQ(Long("SELECT PLRptHeadNo FROM PLGroups WHERE PLGroupNo = 5"), 28);
            EXPECT_EQ(Text("SELECT RHDesc FROM PLBSRptHeadings WHERE RHNo = 27"), "Total Assets");
        }
    }
}

// Payroll data that cannot be converted stops the step with the number its message shows.
TEST_F(AccountsSteps, PayrollStopsRaiseTheNumberTheirMessageShows)
{
    // An employee without an employment record gives 88001. Without that employee, the type P
    // customer who has no employee record gives 88002.
    const struct { bool employeeWithoutEmployment; long number; } cases[] = {{true, 88001}, {false, 88002}};
    for (const auto& c : cases) {
        OpenScratchDataSet();
        Run("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NABusName TEXT(40))");
        Run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), InvType TEXT(1))");
        Run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayNom TEXT(4))");
        Run("CREATE TABLE PRControl (PRCFCurrentYear LONG)");
        Run("INSERT INTO PRControl VALUES (3)");
        Run("CREATE TABLE PREmployeeDetails (PRENAID LONG, PREPYEmployCount LONG)");
        Run("CREATE TABLE PREmployments (PRTID LONG, PRTNAID LONG, PRTPYEmployCount LONG, PRTPayrollYear LONG)");
        Run("CREATE TABLE PRPay (PRPID LONG, PRPNAID LONG, PRPPYEmployCount LONG, PRPPayrollYear LONG)");
        if (c.employeeWithoutEmployment) Run("INSERT INTO PREmployeeDetails VALUES (4, 1)");
        // This customer is present in both passes, so the first also shows that 88001 is raised
        // before 88002 when both conditions hold.
        Run("INSERT INTO Customers VALUES (5, 'P', 'Worker')");
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        try {
            ConvertTo2p1p53(*db);
            // Reached only when the step returns normally, which would mean that the bad payroll
            // data went through unnoticed.
            ADD_FAILURE() << c.number;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            // The message and the raised error have to carry the same number, so that what the
            // user reads matches what the caller receives.
            EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error %1:").arg(c.number)));
        }
    }
}

} // namespace

namespace {

// The documents the ledger and payroll steps touch are settled again, so no
// document stays marked paid without a payment.
class DocumentSteps : public AccountsSteps {
protected:
    void SetUp() override
    {
        AccountsSteps::SetUp();
        // Today is a global value. Fixing it makes the due date that a settled document receives
        // predictable.
        xavora::g->g_dtmToday = vb::DateSerial(2024, 5, 1);
        Run("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NABusName TEXT(40))");
        Run("INSERT INTO Customers VALUES (12, 'S', 'Dairy Co')");
        Run("CREATE TABLE Invoice (InvID LONG, InvNAID LONG, InvDate DATETIME, InvRef TEXT(20), InvType TEXT(1), "
            "InvNet CURRENCY, InvVAT CURRENCY, InvDueDate DATETIME, InvPaidInd TEXT(1), InvSorDestID LONG, "
            "InvPRCreated TEXT(1))");
        Run("CREATE TABLE Payments (PayID LONG, PayInvID LONG, PayNom TEXT(4), PayDate DATETIME, PayRef TEXT(20), "
            "PayBRec LONG, PayAmnt CURRENCY, PayPRCreated TEXT(1))");
        Run("CREATE TABLE PRControl (PRCFCurrentYear LONG)");
        Run("INSERT INTO PRControl VALUES (2)");
        Run("CREATE TABLE PREmployeeDetails (PRENAID LONG)");
    }
    // Adds a document with no VAT, dated 5 April 2003 and due on 1 January 1961, so a changed due
    // date is easy to see. The arguments made and sorDest come in the opposite order to their
    // columns, which the numbered places in the text put right.
    void Line(int id, int naid, const char* ref, const char* type, int net, const char* paid, const char* made = "",
              int sorDest = 0)
    {
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, %2, #04/05/2003#, '%3', '%4', %5, 0, #01/01/1961#, '%6', %7, '%8')")
                .arg(id).arg(naid).arg(ref, type).arg(net).arg(paid).arg(sorDest).arg(made));
    }
    void Payment(int id, int invId, const char* nom, int amount)
    {
        Run(QStringLiteral("INSERT INTO Payments VALUES (%1, %2, '%3', #04/30/2003#, 'CHQ', 0, %4, '')")
                .arg(id).arg(invId).arg(nom).arg(amount));
    }
    // The indicator is F for paid in full, P for part paid and N for not paid.
    QString Paid(int id) { return Text(QStringLiteral("SELECT InvPaidInd FROM Invoice WHERE InvID = %1").arg(id)); }
};

TEST_F(DocumentSteps, PayrollDocumentsAreSettledAgain)
{
    // The step turns the origin code Y into P and exchanges the two accounts: InvNAID goes from 12
    // to 40 and InvSorDestID from 40 to 12. With no payment found, the mark F has to fall back to
    // N.
    Line(1, 12, "W1", "P", 200, "F", "Y", 40);   // marked paid, no payment
    Line(2, 12, "W2", "P", 100, "N", "P");       // paid in full
    Payment(1, 2, "B1", 100);
    // This line has no payment either, yet keeps its F because its origin code is empty. It guards
    // against settling documents the payroll did not create.
    Line(3, 12, "X", "P", 50, "F");              // not made by the payroll: left as it is
    ConvertTo2p0p53(*db);
    EXPECT_EQ(Text("SELECT InvPRCreated & '|' & InvNAID & '|' & InvSorDestID FROM Invoice WHERE InvID = 1"), "P|40|12");
    EXPECT_EQ(Paid(1), "N");
    EXPECT_EQ(Text("SELECT Format(InvDueDate, 'yyyy-mm-dd') FROM Invoice WHERE InvID = 1"), "2024-05-01");
    EXPECT_EQ(Paid(2), "F");
    EXPECT_EQ(Paid(3), "F");
}

TEST_F(DocumentSteps, DocumentsLosingInvalidPaymentsAreSettledAgain)
{
    Line(1, 12, "S1", "S", 100, "F");   // its only payment is invalid
    // An empty nominal makes this payment invalid, and so does 'NP' on the third one. Both are
    // removed, leaving two of the four.
    Payment(1, 1, "", 100);
    Line(2, 12, "S2", "S", 100, "F");   // one valid and one invalid payment
    Payment(2, 2, "B1", 60);
    Payment(3, 2, "NP", 40);
    Line(3, 12, "S3", "S", 100, "F");   // untouched
    Payment(4, 3, "B1", 100);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    // This is the step that stops on payroll data in the test above. Here the one customer is of
    // type S and there are no employees, so neither stop applies and it reaches the payments.
    ConvertTo2p1p53(*db);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith("Invalid Payments have been detected against the following Invoices:"));
    EXPECT_EQ(Paid(1), "N");
    // Of 100, the valid 60 remains once the invalid 40 is gone, so the document is part paid
    // instead of paid in full.
    EXPECT_EQ(Paid(2), "P");
    EXPECT_EQ(Paid(3), "F");
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Payments"), 2);
}

} // namespace

} // namespace steps_accounts_tests
