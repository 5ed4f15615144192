// Conversion steps 0.3.23 to 6.8.66 of the driver's own module and the early
// core tables: each case runs one step on a small data set holding just the
// tables it touches, at that step's version.
#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/Steps_0p3p23_to_2p6p52.h"
#include "libs/shared/tabledefs/CoreTables_0_3.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"


#include <gtest/gtest.h>

namespace {

// Each case builds a small data set, runs one or more conversion steps and compares the resulting
// rows with literal expected text. The fixture starts the scratch data set, sets the global data
// set name and offers short helpers that run SQL, read one value or column, and run a step by its
// version. Cases that call a conversion function directly bypass the version lookup. Several cases
// loop over variants and call SetUp and TearDown themselves, because a step changes the schema and
// would meet its own results the next time round. Global state such as today's date or the last
// year end must be set before the step that reads it.
class StepsTo2p6p52 : public xavtest::ScratchDataSetTest {
protected:
    // Run again inside a case, SetUp gives the case a new data set.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A neutral name without 'demo' in it, set for every case because another case changes it.
        xavora::g->g_strCurrentDataSet = "Farm";
    }
    void TearDown() override
    {
        // Removes the dialog answerer before the case is torn down. The one set in the breed case
        // holds references to local variables, which must not be called once they are gone.
        forms::Dialogs::SetAnswerer({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    void exec(const QString& sql) { Run(sql); }
    // Gives the first field of the first row, or Null when the query finds nothing, so a missing
    // row can be told from a zero.
    vb::Variant value(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        vb::Variant v = rs->EOF_() ? vb::Variant::Null() : rs->Fields(0L).Value();
        rs->Close();
        return v;
    }
    // The argument is everything after FROM, so callers can pass a table, a table with a WHERE
    // clause or a bracketed subquery.
    long count(const QString& sqlFrom) { return value("SELECT Count(*) FROM " + sqlFrom).ToLong(); }
    QString text(const QString& sql) { return value(sql).ToString(); }
    QStringList column(const QString& sql) { return Column(sql); }
    // The 0.3.2 core tables (0.3.3 Deadstock) with one Control row.
    void coreTables()
    {
        CreateCoreTables0p3(*db, true);
        CreateMainTables0p3p2(*db);
        // CFDefPay has to be given, because an insert that relies on its default is refused.
        exec("INSERT INTO Control (CFDefPay) VALUES ('B1')");
    }
    void run(const char* version) { RunStep(version); }
};

// ---- Early core tables ---------------------------------------------------

TEST_F(StepsTo2p6p52, EarlyCoreTablesGiveTheirDefaultsAndRefuseWhatTheyMust)
{
    CreateMainTables0p3p2(*db);
    TableDefs0p3p16::C0p3p16_Create_TblDef_Planner(*db);

    exec("INSERT INTO Livestock (LSEarTag) VALUES ('UK1')");
    EXPECT_EQ(text("SELECT LSIDType & '|' & LSSex & '|' & LSBreed & '|' & LSDepType FROM Livestock"), "ZZ|Z|ZZZZZ|SL");
    // An animal without a birth date gets 1 January 1961 as a real date, compared here by its
    // serial number.
    EXPECT_EQ(value("SELECT LSDOB FROM Livestock").ToDouble(), vb::DateSerial(1961, 1, 1).serial);

    // CFDefPay refuses its own default; with it set every other default applies.
    EXPECT_THROW(exec("INSERT INTO Control (CFNextInv) VALUES (1)"), vb::Error);
    exec("INSERT INTO Control (CFDefPay) VALUES ('B1')");
    EXPECT_EQ(value("SELECT CFNextUoMNo FROM Control").ToLong(), 12);
    EXPECT_EQ(value("SELECT CFForageArea FROM Control").ToDouble(), 1.0);
    EXPECT_EQ(text("SELECT CFVerNo & CFVatBasis FROM Control"), "0I");
    EXPECT_TRUE(value("SELECT CFClockChq FROM Control").ToBool());
    EXPECT_EQ(value("SELECT CFThisYE FROM Control").ToDouble(), vb::DateSerial(2000, 3, 31).serial);
    // Either Null or empty text is accepted for the lock field.
    EXPECT_TRUE(value("SELECT CFUserLock FROM Control").IsNull() || text("SELECT CFUserLock FROM Control").isEmpty());

    // Unique keys: ear tag, animal number, business name, invoice number.
    EXPECT_THROW(exec("INSERT INTO Livestock (LSEarTag, LSIDNo) VALUES ('UK1', 5)"), vb::Error);
    // Neither row names an animal number, so both take the same default and the second insert
    // breaks the unique number although its ear tag is new. The line above gives number 5 so that
    // only the tag can clash.
    EXPECT_THROW(exec("INSERT INTO Livestock (LSEarTag) VALUES ('UK2')"), vb::Error);
    exec("INSERT INTO Customers (NAID, NABusName) VALUES (2, 'A')");
    EXPECT_THROW(exec("INSERT INTO Customers (NAID, NABusName) VALUES (3, 'A')"), vb::Error);
    exec("INSERT INTO Invoice (InvID) VALUES (1)");
    EXPECT_THROW(exec("INSERT INTO Invoice (InvID) VALUES (1)"), vb::Error);
    // Planner has no rows yet, so this refusal cannot be a duplicate key; the insert tries an
    // empty PLNType.
    EXPECT_THROW(exec("INSERT INTO Planner (PLNType, PLNName, PLNKey) VALUES ('', 'X', 'K')"), vb::Error);

    // A second creation fails and leaves the table with its rows.
    EXPECT_THROW(TableDefs0p3p2::C0p3p2_Create_TblDef_Invoice(*db), vb::Error);
    // The row inserted above must survive the failed creation, which shows that the table was not
    // replaced.
    EXPECT_EQ(count("Invoice"), 1);
}

// ---- 0.3.23 to 0.3.35 ------------------------------------------------------

TEST_F(StepsTo2p6p52, DemonstrationMarkerFollowsTheDataSetName)
{
    // The word is found at the start or the end of the name and in either case: DemoFarm and
    // mydemo both give 2, Farm gives 0.
    const std::pair<const char*, int> cases[] = {{"DemoFarm", 2}, {"Farm", 0}, {"mydemo", 2}};
    for (const auto& [name, marker] : cases) {
        exec("CREATE TABLE Control (CFNextInv LONG)");
        exec("INSERT INTO Control VALUES (1)");
        xavora::g->g_strCurrentDataSet = name;
        run("0.3.23");
        EXPECT_EQ(value("SELECT CFDemoDataNoIs012IsYes FROM Control").ToLong(), marker) << name;
        // The next round creates Control again, and the step has to add its marker field to a
        // table that lacks it.
        exec("DROP TABLE Control");
    }
}

TEST_F(StepsTo2p6p52, BankCountersAndDefaultSexCodes)
{
    coreTables();
    exec("ALTER TABLE Control ADD COLUMN CFDemoDataNoIs012IsYes LONG");
    // This counter exists before the steps run, with the value 7, so the case can show that a
    // field already present keeps its content while the missing ones are added and start at 1.
    exec("ALTER TABLE Control ADD COLUMN CFB3NextChqNo LONG");
    exec("UPDATE Control SET CFB3NextChqNo = 7");
    for (const char* t : {"B1", "S1", "F1"}) exec(QString("INSERT INTO StockTypes (STType) VALUES ('%1')").arg(t));
    exec("INSERT INTO LDTypes (LDSType, LDSCode) VALUES ('L', 'B')");
    exec("INSERT INTO LDTypes (LDSType, LDSCode) VALUES ('Z', 'B')");
    run("0.3.25");
    run("0.3.30");

    EXPECT_EQ(value("SELECT CFB3NextChqNo FROM Control").ToLong(), 7);
    EXPECT_EQ(value("SELECT CFB9NextPayRef FROM Control").ToLong(), 1);
    // Forty fields come from the core table, two were added by this case and thirteen must come
    // from the steps.
    EXPECT_EQ(db->TableDefs("Control")->Fields().Count(), 40 + 2 + 13);
    // B1 gets S and H, S1 gets R and E, and F1, which is no animal type here, stays without codes.
    EXPECT_EQ(column("SELECT STType & STDFBarM & STDFBarF FROM StockTypes ORDER BY STType"),
              QStringList({"B1SH", "F1", "S1RE"}));
    // Both rows have the code B, yet only the one of type L gets the default letters.
    EXPECT_EQ(column("SELECT LDSType & LDSDFBarM & LDSDFBarF FROM LDTypes ORDER BY LDSType"), QStringList({"LSH", "Z"}));
    EXPECT_EQ(text("SELECT PLDesc FROM PLGroups WHERE PLGroupNo = 0"), "Unallocated");
    EXPECT_EQ(db->TableDefs("NominalCodes")->Fields("NomPLGroup").DefaultValue(), "0");
}

TEST_F(StepsTo2p6p52, LoginsTableAndAveragePriceStartEighteenMonthsBack)
{
    coreTables();
    // Eighteen months before 31 August 2004 would be 31 February 2003, so the expected start falls
    // back to the last day of that month, the 28th.
    xavora::g->g_dtmToday = vb::DateSerial(2004, 8, 31);
    run("0.3.35");
    EXPECT_EQ(value("SELECT CFFieldAvPriceStartDate FROM Control").ToDouble(), vb::DateSerial(2003, 2, 28).serial);
    EXPECT_EQ(text("SELECT CFMasterPassword FROM Control"), "");
    // Besides the new Control fields the step creates Logins with exactly three fields.
    EXPECT_EQ(db->TableDefs("Logins")->Fields().Count(), 3);
}

TEST_F(StepsTo2p6p52, BalanceSheetHeadingsReplaceThoseFromFifteen)
{
    coreTables();
    // Heading 3 lies below the limit and must stay. 15, 20 and 24 must go, and the step puts 25 to
    // 29 in their place.
    for (int h : {3, 15, 20, 24}) exec(QString("INSERT INTO PLBSRptHeadings (RHNo) VALUES (%1)").arg(h));
    exec("INSERT INTO NominalCodes (NomType, NomNo) VALUES ('V', 0)");
    run("0.3.34");
    EXPECT_EQ(column("SELECT RHNo FROM PLBSRptHeadings ORDER BY RHNo"), QStringList({"3", "25", "26", "27", "28", "29"}));
    // The nominal V 0 began without a group of its own and must be placed in group 101.
    EXPECT_EQ(value("SELECT NomPLGroup FROM NominalCodes").ToLong(), 101);
}

// ---- 0.4.3 to 1.1.201 ------------------------------------------------------

TEST_F(StepsTo2p6p52, PlannerRowsSplitAtTheYearEnd)
{
    struct Case { int month, year; QStringList rows; };
    // Each row reads key, index, January comment, February comment, January and December. A year
    // ending in March 2003 makes a plan from 04/2003 to 03/2004, so December (7) stays in row 1
    // and January (5, with its comment) moves to row 2. A December year end needs no split. The
    // BASE row keeps the first and last month in the two comment fields.
    const Case cases[] = {
        {3, 2003, {"BASE|0|04/2003|03/2004|0|0", "K|1|||0|7", "K|2|a||5|0"}},
        {12, 2003, {"BASE|0|01/2004|12/2004|0|0", "K|1|a||5|7"}},
    };
    for (const Case& c : cases) {
        TableDefs0p3p16::C0p3p16_Create_TblDef_Planner(*db);
        exec("INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNJan, PLNDec, PLNJanComment) VALUES ('E', 'Plan', 'K', 5, 7, 'a')");
        // Day 31 exists in both March and December, so each date is the true month end and does
        // not roll over.
        xavora::g->g_dtmLastYE = vb::DateSerial(c.year, c.month, 31);
        run("0.4.6");
        EXPECT_EQ(column("SELECT PLNKey & '|' & PLNIndex & '|' & PLNJanComment & '|' & PLNFebComment & '|' & PLNJan & '|' & "
                         "PLNDec FROM Planner ORDER BY PLNKey, PLNIndex"),
                  c.rows)
            << c.month;
        // Dropped so that the next year end starts from the undivided row again.
        exec("DROP TABLE Planner");
    }
}

TEST_F(StepsTo2p6p52, DiaryGroupsRenumberedOnlyWhenTheOldNumbersArePresent)
{
    coreTables();
    // Two user entries and one system entry: the user's R and A must move to the new groups, while
    // the system's R keeps group 0.
    exec("INSERT INTO Schedule (SchType, SchSys) VALUES ('R', False)");
    exec("INSERT INTO Schedule (SchType, SchSys) VALUES ('A', False)");
    exec("INSERT INTO Schedule (SchType, SchSys) VALUES ('R', True)");
    // With the next number at 40, the two groups become 40 and 41 and the counter ends at 42.
    exec("UPDATE Control SET CFNextSLGNo = 40");
    run("0.4.9");
    // Added between the two steps, this NR group has no place in the new numbering, and the
    // expected list shows that 0.4.18 removes it.
    exec("INSERT INTO StockLocGroup VALUES ('NR', 5, 'Old', 0, False)");
    run("0.4.18");
    EXPECT_EQ(column("SELECT SLGNo & SLGDesc FROM StockLocGroup WHERE SLGType = 'NR' ORDER BY SLGNo"),
              QStringList({"40Reminders", "41Actions"}));
    EXPECT_EQ(value("SELECT CFNextSLGNo FROM Control").ToLong(), 42);
    EXPECT_EQ(column("SELECT SchGroup FROM Schedule ORDER BY SchGroup"), QStringList({"0", "40", "41"}));

    run("0.4.18");  // the groups are no longer numbered 1 or 2: nothing changes
    EXPECT_EQ(value("SELECT CFNextSLGNo FROM Control").ToLong(), 42);
}

TEST_F(StepsTo2p6p52, PlaceholderParentsAddedOnlyWhenMissing)
{
    coreTables();
    exec("UPDATE Control SET CFNextStockID = 50");
    // The dam is present under type B2 and number 7, so it must be recognised by its ear tag and
    // left as it is. Only the sire is added, and it takes number 50.
    exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B2', 7, 'Unknown DAM')");
    run("0.4.20");
    EXPECT_EQ(column("SELECT LSEarTag & '|' & LSIDNo & '|' & LSSex FROM Livestock ORDER BY LSIDNo"),
              QStringList({"Unknown DAM|7|Z", "Unknown SIRE|50|B"}));
    EXPECT_EQ(value("SELECT CFNextStockID FROM Control").ToLong(), 51);
    // A repeated run finds both tags and adds nothing.
    run("0.4.20");
    EXPECT_EQ(count("Livestock"), 2);
}

TEST_F(StepsTo2p6p52, SystemItemCodesAndHomeCustomerLetter)
{
    coreTables();
    // Four item codes cover the changes: the old 'Move' under M disappears, 'New Location' takes
    // over the capital M, the group item keeps its small m with a new description, and w becomes
    // V.
    exec("INSERT INTO Deadstock (DSIDNo, DSFixed, DSDesc) VALUES (1, 'M', 'Move')");
    exec("INSERT INTO Deadstock (DSIDNo, DSFixed, DSDesc) VALUES (2, 'm', 'New Location')");
    // The spaces around the description check that the item is matched after trimming.
    exec("INSERT INTO Deadstock (DSIDNo, DSFixed, DSDesc) VALUES (3, 'm', ' Change Group ')");
    exec("INSERT INTO Deadstock (DSIDNo, DSFixed, DSDesc) VALUES (4, 'w', 'Weigh')");
    // The caret stands first with a space after it, which becomes '^B'. The second customer
    // already has both letters and must keep their order.
    exec("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (1, '^ ', 'Home')");
    exec("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (2, 'B^', 'Home2')");
    run("0.4.11");
    run("1.0.3");
    run("1.0.12");
    EXPECT_EQ(column("SELECT DSIDNo & DSFixed & DSDesc FROM Deadstock ORDER BY DSIDNo"),
              QStringList({"2MChange Location", "3mChange Group/Herd", "4VWeigh"}));
    EXPECT_EQ(column("SELECT NARecType FROM Customers ORDER BY NAID"), QStringList({"^B", "B^"}));
}

TEST_F(StepsTo2p6p52, ManagementDaysBecomeQuantities)
{
    coreTables();
    // The three values lie on both sides of the step's limit. Seven days become a quantity of 7
    // with 0 days, while 2 days stay as days and 0 changes nothing.
    for (int days : {0, 2, 7}) exec(QString("INSERT INTO Usage (UseType, UseDays) VALUES ('M', %1)").arg(days));
    run("1.1.201");
    EXPECT_EQ(column("SELECT UseQtyPerDay & '|' & UseDays FROM Usage ORDER BY UseDays, UseQtyPerDay"),
              QStringList({"0|0", "7|0", "0|2"}));
}

TEST_F(StepsTo2p6p52, FieldAreasUsageSizesAndTheDebugQuery)
{
    coreTables();
    exec("ALTER TABLE Usage ADD COLUMN UseLSSize SINGLE");
    // 1.0 as a single: bytes 0, 0, 128 (the euro sign in the ANSI code page), 63
    const QString area = QString(QChar(0)) + QChar(0) + QChar(0x20AC) + QChar(63);
    // The rate of 6.5 is the figure that the system generated usage row must receive, as opposed
    // to the area of 1 that the other rows of this field get.
    exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDepRate) VALUES ('F1', 1, 'Field', 6.5)");
    {
        // The area text holds zero characters, which do not suit an SQL string, so it is set
        // through a recordset. The field is the only animal at this point, so the first row is the
        // right one.
        jet::RecordsetPtr rs = db->OpenRecordset("SELECT * FROM Livestock", jet::dbOpenDynaset);
        rs->Edit();
        rs->Fields("LSBreed").SetValue(area);
        rs->Update();
        rs->Close();
    }
    exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSBreed) VALUES ('B1', 2, 'Cow', 'HO')");
    // Four usages, four outcomes: the system record takes the rate 6.5, 'Spray' takes the field's
    // area 1, 'Feed' keeps its own 3.5, and 'Lost', whose animal 99 does not exist, ends with 1.
    exec("INSERT INTO Usage (UseLSID, UseDesc, UseLSSize) VALUES (1, 'System Generated Record   ', 0)");
    exec("INSERT INTO Usage (UseLSID, UseDesc, UseLSSize) VALUES (1, 'Spray', 0)");
    exec("INSERT INTO Usage (UseLSID, UseDesc, UseLSSize) VALUES (2, 'Feed', 3.5)");
    exec("INSERT INTO Usage (UseLSID, UseDesc, UseLSSize) VALUES (99, 'Lost', 0)");
    run("0.4.3");
    run("0.4.4");
    // The area has been decoded from the breed text and the breed emptied for the field, while the
    // cow keeps her breed and has area 0.
    EXPECT_EQ(column("SELECT LSIDNo & '|' & LSIACSArea & '|' & LSBreed FROM Livestock ORDER BY LSIDNo"),
              QStringList({"1|1|", "2|0|HO"}));
    EXPECT_EQ(column("SELECT RTrim(UseDesc) & '|' & UseLSSize FROM Usage ORDER BY UseDesc"),
              QStringList({"Feed|3.5", "Lost|1", "Spray|1", "System Generated Record|6.5"}));

    run("1.0.6");
    EXPECT_EQ(db->QueryDefs("DEBUG")->SQL(), "SELECT * FROM Livestock");
    EXPECT_THROW(run("1.0.6"), vb::Error);  // a second DEBUG query is refused
}

TEST_F(StepsTo2p6p52, UsageTimesCutToWholeSecondsKeepTheirDay)
{
    coreTables();
    exec("CREATE TABLE FEPA (FEID LONG, FETimeIn DATETIME, FETimeOut DATETIME)");
    // 10:05:07.6 on 3 April 2001. Day and month are both below 13, so a conversion through text
    // that swapped them would give another valid date and show up here.
    const double april3 = vb::DateSerial(2001, 4, 3).serial + (10 * 3600 + 5 * 60 + 7.6) / 86400.0;
    exec(QString("INSERT INTO Usage (UseDate) VALUES (%1)").arg(april3, 0, 'f', 10));
    exec(QString("INSERT INTO FEPA VALUES (1, %1, %1)").arg(april3, 0, 'f', 10));
    run("1.2.63");
    // The expected time is 10:05:08, so the fraction .6 is rounded to the nearest second and not
    // simply cut off.
    const double expected = vb::DateSerial(2001, 4, 3).serial + (10 * 3600 + 5 * 60 + 8) / 86400.0;
    // The tolerance of 1e-9 of a day is under a tenth of a millisecond, far too small for an
    // unrounded time to pass.
    EXPECT_NEAR(value("SELECT UseDate FROM Usage").ToDouble(), expected, 1e-9);
    EXPECT_NEAR(value("SELECT FETimeOut FROM FEPA").ToDouble(), expected, 1e-9);
}

// ---- 1.1.351 to 1.5.53 ------------------------------------------------------

TEST_F(StepsTo2p6p52, CropItemsNumberedFromTheNextStockIdAndOneSeasonRowPerField)
{
    coreTables();
    exec("ALTER TABLE Control ADD COLUMN CFDemoDataNoIs012IsYes LONG");
    // The next number 120 fixes those of the four new items, 120 to 123, and the counter must then
    // be 124.
    exec("UPDATE Control SET CFNextStockID = 120, CFDemoDataNoIs012IsYes = 1");
    exec("ALTER TABLE Usage ADD COLUMN UseLSSize SINGLE");
    exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSize) VALUES ('F1', 1, 'Field1', 4.5)");
    exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('F1', 2, 'Field2')");
    exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('B1', 3, 'Cow')");
    // Both items are used on field 1 below, in groups 5 and 9. The season row must carry 9, so one
    // of the two groups is chosen and no second row is made.
    exec("INSERT INTO Deadstock (DSIDType, DSIDNo, DSGroup) VALUES ('ZS', 10, 5)");
    exec("INSERT INTO Deadstock (DSIDType, DSIDNo, DSGroup) VALUES ('ZS', 11, 9)");
    exec("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSID, UseLSSize) VALUES ('ZS', 10, 1, 0)");
    exec("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSID, UseLSSize) VALUES ('ZS', 11, 1, 0)");
    run("1.1.351");

    EXPECT_EQ(column("SELECT DSIDNo & DSFixed FROM Deadstock WHERE DSIDType = 'ZZ' ORDER BY DSIDNo"),
              QStringList({"120@", "121E", "122I", "123S"}));
    EXPECT_EQ(value("SELECT CFNextStockID FROM Control").ToLong(), 124);
    // The first three headings are N, P and K. The fourth is blank, which the joined text shows by
    // having only three letters.
    EXPECT_EQ(text("SELECT CFFertHead01 & CFFertHead02 & CFFertHead03 & CFFertHead04 FROM Control"), "NPK");
    // Field 1 gets its size 4.5 and group 9. Field 2, with no usage and no size, still gets a row
    // with zeros, and the cow gets none.
    EXPECT_EQ(column("SELECT UseLSID & '|' & UseNAID & '|' & UseLSSize & '|' & UseDSID FROM Usage WHERE UseDesc = "
                     "'System Generated CSSM' ORDER BY UseLSID"),
              QStringList({"1|9|4.5|120", "2|0|0|120"}));
    EXPECT_EQ(value("SELECT Max(UseDate) FROM Usage").ToDouble(), vb::DateSerial(2000, 9, 1).serial);

    run("1.1.354");
    // The numbers are unique when the count of distinct UseID values equals the count of rows.
    EXPECT_EQ(count("(SELECT DISTINCT UseID FROM Usage)"), count("Usage"));
    run("1.1.362");
    EXPECT_TRUE(db->TableDefs("Control")->Fields().Contains("CFSpare"));
}

TEST_F(StepsTo2p6p52, RevenueNominalTakesAFreeSlotOrTheNextNumber)
{
    struct Case { int emptySlot; long k; QStringList invoices; };
    // Three situations: slot 5 is free and reused without invoices, slots 0 to 10 are all taken so
    // 11 is added, or there is no sales nominal at all and numbering starts at 1. A newly added
    // nominal brings a pair of opening balance invoices.
    const Case cases[] = {
        {5, 5, {}},
        {-1, 11, {"30|P0|F|S11 Opening Balance", "31|S11|T|S11 Opening Balance"}},
        {-2, 1, {"30|P0|F|S1 Opening Balance", "31|S1|T|S1 Opening Balance"}},  // no sales nominal at all
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once, but the steps alter the schema, so every
        // variant needs a data set of its own.
        SetUp();
        coreTables();
        exec("ALTER TABLE Usage ADD COLUMN UseLSSize SINGLE");
        // These steps supply what the later ones build on, among them the item coded I, which
        // 1.1.351 creates and the checks below follow.
        for (const char* v : {"0.3.23", "0.3.30", "1.0.2", "1.1.351"}) run(v);
        exec("UPDATE Control SET CFNextInv = 30, CFNextSLGNo = 8");
        // Writes 11 sales nominals, 0 to 10, with one marked '@Empty' when the variant has a free
        // slot. The variant -2 skips the loop.
        for (int n = 0; n <= 10 && c.emptySlot != -2; ++n)
            exec(QString("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('S', %1, '%2')")
                     .arg(n)
                     .arg(n == c.emptySlot ? "@Empty" : "Sales"));
        // The harvest item must be counted in this unit, hence the 4 expected in DSUseUoM below.
        exec("INSERT INTO UoM (UoMNo, UoMCode) VALUES (4, 'Tonne')");
        run("1.1.452");
        run("1.1.454");

        EXPECT_EQ(text("SELECT NomNo FROM NominalCodes WHERE NomDesc = 'Revenues'"), QString::number(c.k));
        // A reused slot leaves 11 nominals, an added one makes 12, and the variant that began with
        // none ends with 1.
        EXPECT_EQ(count("NominalCodes WHERE NomType = 'S'"), c.emptySlot == -2 ? 1 : 11 + (c.emptySlot < 0 ? 1 : 0));
        EXPECT_EQ(column("SELECT InvID & '|' & InvNom & '|' & InvType & '|' & InvDesc FROM Invoice ORDER BY InvID"),
                  c.invoices);
        // The invoice counter may move only by the invoices really written, so it stays at 30 or
        // becomes 32.
        EXPECT_EQ(value("SELECT CFNextInv FROM Control").ToLong(), 30 + c.invoices.size());
        // The new stock group takes number 8, which the harvest item's DSGroup repeats, and leaves
        // 9 as the next one.
        EXPECT_EQ(value("SELECT CFNextSLGNo FROM Control").ToLong(), 9);
        // The Historical Harvest item becomes revenue stock counted in tons.
        EXPECT_EQ(text("SELECT DSIDType & '|' & DSUseUoM & '|' & DSGroup FROM Deadstock WHERE DSFixed = 'I'"), "ZR|4|8");
        EXPECT_EQ(text("SELECT STAssetNom FROM StockTypes WHERE STType = 'ZR'"), QString("S%1").arg(c.k));
        TearDown();
    }
}

TEST_F(StepsTo2p6p52, OpeningBalancePairsPutInOneOrder)
{
    coreTables();
    exec("INSERT INTO NominalCodes (NomType, NomNo, NomStkType) VALUES ('S', 11, 'ZR')");
    // Invoices 1 and 2 are a pair in the wrong form, both on S11 with T before F. Invoices 5 and 6
    // already have P0 F first and S11 T second. The gap between them shows that pairs need not
    // follow each other.
    const char* rows[] = {
        "(1, 'S11', 'T', 'S11 Opening Balance')", "(2, 'S11', 'F', 'S11 Opening Balance')",
        "(5, 'P0', 'F', 'S11 Opening Balance')", "(6, 'S11', 'T', 'S11 Opening Balance')",
    };
    // The closing bracket is replaced so that each row gets 'Profit' as its fifth value, InvRef.
    for (const char* r : rows) exec(QString("INSERT INTO Invoice (InvID, InvNom, InvType, InvDesc, InvRef) VALUES %1")
                                        .arg(QString(r).replace(")", ", 'Profit')")));
    run("1.2.3");
    // Both pairs must end alike and keep their invoice numbers; the second is unchanged.
    EXPECT_EQ(column("SELECT InvID & InvNom & InvType FROM Invoice ORDER BY InvID"),
              QStringList({"1P0F", "2S11T", "5P0F", "6S11T"}));
}

TEST_F(StepsTo2p6p52, SemenItemFlagsFollowTheSourceAnimalsLatestMove)
{
    coreTables();
    exec("ALTER TABLE Usage ADD COLUMN UseID COUNTER");
    // item -> source animal: 11 no usage, 12 latest move Y, 13 latest move A, 14 only a use row
    for (int i = 1; i <= 4; ++i)
        exec(QString("INSERT INTO Deadstock (DSIDType, DSIDNo, DSAddInfo1, DSStkFlag, DSQtyFlag) VALUES ('ZI', %1, %2, %3, %3)")
                 .arg(i)
                 .arg(10 + i)
                 .arg(i == 4 ? "True" : "False"));
    exec("INSERT INTO Usage (UseLSID, UseType, UseSubType, UseDate) VALUES (12, 'M', 'A', #1/1/2001#)");
    // The later of the two moves of animal 12 decides, so Y from 2002 outweighs A from 2001 and
    // the item is flagged.
    exec("INSERT INTO Usage (UseLSID, UseType, UseSubType, UseDate) VALUES (12, 'M', 'Y', #1/1/2002#)");
    exec("INSERT INTO Usage (UseLSID, UseType, UseSubType, UseDate) VALUES (13, 'M', 'A', #1/1/2002#)");
    // A usage of type U is no move, so item 4 ends with its flags on, like the item whose animal
    // has no usage.
    exec("INSERT INTO Usage (UseLSID, UseType, UseDate) VALUES (14, 'U', #1/1/2002#)");
    // uses of item 3 (now unstocked): under 0.005 loses its codes
    exec("INSERT INTO Usage (UseDSIDType, UseDSID, UseValue, UseTradNom, UseCCNo) VALUES ('ZI', 3, 0.004, 'T1', 'C1')");
    // Exactly 0.005 lies on the limit and keeps its codes, while 0.004 just below it loses them.
    exec("INSERT INTO Usage (UseDSIDType, UseDSID, UseValue, UseTradNom, UseCCNo) VALUES ('ZI', 3, 0.005, 'T1', 'C1')");
    Update_DataSet::UpdateSemenItemFlags(*db);
    EXPECT_EQ(column("SELECT DSIDNo & '|' & DSQtyFlag & '|' & DSStkFlag FROM Deadstock ORDER BY DSIDNo"),
              QStringList({"1|-1|-1", "2|-1|-1", "3|0|0", "4|-1|-1"}));
    EXPECT_EQ(column("SELECT UseValue & '|' & UseTradNom & UseCCNo FROM Usage WHERE UseDSID = 3 ORDER BY UseValue"),
              QStringList({"0.004|", "0.005|T1C1"}));
}

TEST_F(StepsTo2p6p52, AcreUnitsFreedAndQuantitiesTurnedIntoHectares)
{
    coreTables();
    exec("ALTER TABLE Usage ADD COLUMN UseLSSize SINGLE");
    // With this factor 24.711 acres are 10.000 hectares, close to the usage's own size of 10.001.
    xavora::g->g_sngAcresFactor = 2.4711f;
    exec("INSERT INTO UoM (UoMNo, UoMCode) VALUES (7, 'Acres')");
    // The second unit has its code in capitals and a number of two digits, so both the match
    // without regard to case and the short replacement code are tried.
    exec("INSERT INTO UoM (UoMNo, UoMCode) VALUES (12, 'ACRE')");
    exec("INSERT INTO UoM (UoMNo, UoMCode) VALUES (3, 'Kg')");
    exec("INSERT INTO Deadstock (DSIDNo, DSUseUoM) VALUES (1, 7)");
    // 10.004 nearly equals the size 10.001, so it must count as hectares already and stay. The
    // next row's 24.711 is divided by the factor.
    exec("INSERT INTO Usage (UseType, UseDSID, UseQtyPerDay, UseLSSize) VALUES ('U', 1, 10.004, 10.001)");
    exec("INSERT INTO Usage (UseType, UseDSID, UseQtyPerDay, UseLSSize) VALUES ('U', 1, 24.711, 10.001)");
    run("1.5.52");
    // The freed codes end in the last digit of the unit number, so 7 gives '@Empt7' and 12 gives
    // '@Empt2'.
    EXPECT_EQ(column("SELECT UoMCode FROM UoM ORDER BY UoMNo"), QStringList({"Kg", "@Empt7", "@Empt2"}));
    EXPECT_EQ(value("SELECT DSUseUoM FROM Deadstock").ToLong(), 1);
    EXPECT_EQ(column("SELECT Format(UseQtyPerDay, '0.000') FROM Usage ORDER BY UseQtyPerDay"),
              QStringList({"10.000", "10.004"}));
}

TEST_F(StepsTo2p6p52, SystemItemCopiesTakeTheNextStockNumbers)
{
    coreTables();
    exec("ALTER TABLE Deadstock ADD COLUMN DSBNoFlag YESNO");
    exec("UPDATE Control SET CFNextStockID = 20");
    // The cost of 2.5 and the cleared flag differ from what the copy must have: the Implant item
    // ends with -1 in both fields but keeps the uses and the group of its source.
    exec("INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSDesc, DSLTypeUse, DSGroup, DSCost, DSBNoFlag) "
         "VALUES ('ZZ', 1, 'B', 'Birth', 'BS', 7, 2.5, False)");
    exec("INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSDesc, DSLTypeUse, DSGroup) VALUES ('ZZ', 2, 'H', 'Heat', 'B', 8)");
    // Coded with a small m, this item must not be taken for M when 1.7.51 looks for its source.
    exec("INSERT INTO Deadstock (DSIDType, DSIDNo, DSFixed, DSDesc, DSLTypeUse, DSGroup) VALUES ('ZZ', 3, 'm', 'Move', 'B', 9)");
    exec("UPDATE Deadstock SET DSBNoFlag = False");
    run("1.3.52");  // B copied as the Implant U
    run("1.4.61");  // cattle H copied as Run with Bull and Run with Ram
    run("1.7.51");  // no item coded upper-case M: nothing copied, the number still used
    EXPECT_EQ(column("SELECT DSIDNo & '|' & DSFixed & '|' & DSDesc & '|' & DSLTypeUse & '|' & DSGroup & '|' & DSCost & '|' & "
                     "DSBNoFlag FROM Deadstock WHERE DSIDNo >= 20 ORDER BY DSIDNo"),
              QStringList({"20|U|Implant|BS|7|-1|-1", "21|R|Run with Bull|B|8|0|0", "22|R|Run with Ram|S|8|0|0"}));
    // Numbers 20 to 22 went to the copies, and 23 was used up although no item was written, so the
    // next is 24.
    EXPECT_EQ(value("SELECT CFNextStockID FROM Control").ToLong(), 24);
    EXPECT_EQ(text("SELECT CFGest & '|' & CFScheduleParams FROM Control"), "283|1,1,1,1,1");
    EXPECT_EQ(column("SELECT SexDesc FROM Sex WHERE SexAT = 'S' ORDER BY Sex"), QStringList({"Ewe Lamb", "Ram Lamb"}));
}

// ---- 1.6.53 to 2.6.52 --------------------------------------------------------

TEST_F(StepsTo2p6p52, CustomerLetterPRemovedAndBulkTankAdded)
{
    coreTables();
    // The added columns are ones the two steps expect to find, since the core tables do not have
    // them.
    exec("ALTER TABLE Livestock ADD COLUMN LSColour TEXT(10)");
    exec("ALTER TABLE LDTypes ADD COLUMN LDSDFBarM TEXT(1)");
    exec("ALTER TABLE LDTypes ADD COLUMN LDSDFBarF TEXT(1)");
    exec("ALTER TABLE StockTypes ADD COLUMN STDFBarM TEXT(1)");
    exec("ALTER TABLE StockTypes ADD COLUMN STDFBarF TEXT(1)");
    // The letter P must go and the others stay in order: 'CP^' becomes 'C^' and a lone 'P' becomes
    // empty.
    exec("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (4, 'CP^', 'Home')");
    exec("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (5, 'P', 'Other')");
    exec("UPDATE Control SET CFNextStockID = 1234");
    run("1.9.52");
    EXPECT_EQ(column("SELECT NARecType FROM Customers ORDER BY NAID"), QStringList({"C^", ""}));
    run("1.8.57");
    // Customer 4 is recognised as home by the caret in 'C^', and the milk stock type must point to
    // the same customer.
    EXPECT_EQ(xavora::g->g_lngHomeNAID, 4);
    // The stock number 1234 is also used to build the ear tag '#1234', and the counter then moves
    // to 1235.
    EXPECT_EQ(text("SELECT LSEarTag & '|' & LSName FROM Livestock WHERE LSIDNo = 1234"), "#1234|Bulk Tank 1");
    EXPECT_EQ(value("SELECT STNAID FROM StockTypes WHERE STType = 'M1'").ToLong(), 4);
    EXPECT_EQ(value("SELECT CFNextStockID FROM Control").ToLong(), 1235);
}

TEST_F(StepsTo2p6p52, PayrollDiaryGroupAddedOnce)
{
    struct Case { const char* existing; const char* group; const char* counters; };
    // Without the group, Payroll takes number 9 and the counter becomes 10. With 'PAYroll' as
    // group 4 the name matches despite its case, so neither the group nor the counter changes.
    const Case cases[] = {{nullptr, "9Payroll", "10|1|1"}, {"PAYroll", "4PAYroll", "9|1|1"}};
    for (const Case& c : cases) {
        SetUp();
        coreTables();
        exec("ALTER TABLE StockLocGroup ADD COLUMN SLGCC TEXT(4)");
        exec("CREATE TABLE PREmployeeDetails (PREID LONG)");
        exec("INSERT INTO PREmployeeDetails VALUES (1)");
        exec("UPDATE Control SET CFNextSLGNo = 9");
        // The sixth value fills SLGCC, the column added to the table just above.
        if (c.existing) exec(QString("INSERT INTO StockLocGroup VALUES ('NR', 4, '%1', 0, False, '')").arg(c.existing));
        run("2.0.6");
        EXPECT_EQ(column("SELECT SLGNo & SLGDesc FROM StockLocGroup WHERE SLGType = 'NR'"), QStringList({c.group}));
        EXPECT_EQ(text("SELECT CFNextSLGNo & '|' & CFNextQuoteNo & '|' & CFNextGoodsNo FROM Control"), c.counters);
        EXPECT_EQ(text("SELECT PREPensionPolicyNo FROM PREmployeeDetails"), "");
        TearDown();
    }
}

// ---- 2.2.2 ------------------------------------------------------------------

TEST_F(StepsTo2p6p52, BreedsByAnimalTypeWithNationalCodesAndNorthernIrishCattle)
{
    struct Case { const char* country; int answer; QStringList animals; bool asked; };
    const Case cases[] = {
        {"E", forms::vbYes, {"HOX|Red Roan", "ROTX|Blk & Wht"}, false},
        {"I", forms::vbNo, {"HOX|Red Roan", "ROTX|Blk & Wht"}, true},
        {"I", forms::vbYes, {"HO|RN", "ROT|BW"}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        coreTables();
        exec("ALTER TABLE Livestock ADD COLUMN LSColour TEXT(10)");
        exec("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveTypes, BrdNMREqu) VALUES ('HO', 'Holstein', 'B', 1)");
        // The type list BS must give two rows, one for B and one for S. The doubled apostrophe
        // stores O'Brien's, which the step must be able to write back.
        exec("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveTypes, BrdNMREqu) VALUES ('XX', 'O''Brien''s', 'BS', 2)");
        // No row for type Q is expected afterwards, so this breed disappears.
        exec("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveTypes, BrdNMREqu) VALUES ('QQ', 'None', 'Q', 3)");
        exec(QString("INSERT INTO Customers (NAID, NARecType, NABusName, NACountryCode) VALUES (1, 'B^', 'Home', '%1')")
                 .arg(c.country));
        exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSBreed, LSColour) VALUES ('B1', 1, 'A', 'HOX', 'Red Roan')");
        exec("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSBreed, LSColour) VALUES ('B1', 2, 'B', 'ROTX', 'Blk & Wht')");
        bool asked = false;
        // Stands in for the user: it records that the question was asked, checks how the prompt
        // begins and gives the answer of the variant.
        forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
            asked = true;
            EXPECT_TRUE(r.prompt.startsWith("WARNING - Your Home Country is set to Northern Ireland.\r\r"));
            forms::DialogAnswer a;
            a.button = c.answer;
            return a;
        });
        Update_DataSet::ConvertTo2p2p2(*db);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(column("SELECT LSBreed & '|' & LSColour FROM Livestock ORDER BY LSIDNo"), c.animals);
        // HO gets national codes that differ, HOL and HO, and ROTNI is a breed the step adds
        // itself. The code QQ is in the query so that a leftover row would spoil the comparison.
        EXPECT_EQ(column("SELECT BrdCode & BrdLiveType & '|' & BrdDesc & '|' & BrdIreEqu & BrdEngEqu FROM Breed WHERE "
                         "BrdCode IN ('HO', 'XX', 'QQ', 'ROTNI') ORDER BY BrdCode, BrdLiveType"),
                  QStringList({"HOB|Holstein|HOLHO", "ROTNIB|Rotbunt|ROT", "XXB|O'Brien's|XX", "XXS|O'Brien's|XXXX"}));
        EXPECT_EQ(count("Colour"), 11);
        EXPECT_EQ(text("SELECT SexDesc FROM Sex WHERE SexAT = 'S' AND Sex = 'S'"), "Store");
        // The working copy of the old breed table must be gone when the step ends.
        EXPECT_FALSE(xavora::DAO_ADO->DBTempTableExists(db, "Breed_OLD"));
        TearDown();
    }
}

// ---- 5.2.51, quota fields and 6.8.66 ------------------------------------------

TEST_F(StepsTo2p6p52, TestScoresIntoTheirQuarterAndParametersFromTheControlLists)
{
    exec("CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG, DSFixed TEXT(1), DSLTypeUse TEXT(10), DSDesc TEXT(30))");
    // The letters X and B are what the step uses to look up its test item, so the usages below
    // must carry number 9.
    exec("INSERT INTO Deadstock VALUES ('ZZ', 9, 'X', 'B', 'CMT')");
    exec("CREATE TABLE Usage (UseID COUNTER, UseDSID LONG, UseIDMark TEXT(30), UseQuarterFL LONG, UseQuarterFR LONG, "
         "UseQuarterBL LONG, UseQuarterBR LONG)");
    // Each row gives the mark and then the quarters FL, FR, BL and BR. They cover a T, a normal
    // score, two quarters set at once, no quarter set and a score above 3.
    const char* marks[][5] = {
        {"T", "0", "1", "0", "0"}, {"3", "0", "1", "0", "0"}, {"2", "1", "0", "1", "0"}, {"3", "0", "0", "0", "0"},
        {"7", "0", "0", "0", "1"},
    };
    for (auto& m : marks)
        exec(QString("INSERT INTO Usage (UseDSID, UseIDMark, UseQuarterFL, UseQuarterFR, UseQuarterBL, UseQuarterBR) "
                     "VALUES (9, '%1', %2, %3, %4, %5)")
                 .arg(m[0], m[1], m[2], m[3], m[4]));
    exec("CREATE TABLE Control (CFNextInv LONG, CFFertIndParams TEXT(50), CFFertReportDefaultDays TEXT(80), "
         "CFPredictDue TEXT(50))");
    // The outer spaces must be trimmed, the negative numbers stored as positive, and the second
    // list has only three of its eleven pairs.
    exec("INSERT INTO Control VALUES (1, ' 1,2001,3,-45,70 ', '100:35,-90:50,24:17', '283,150,0,0,147,0,0')");
    Update_DataSet::ConvertTo5p2p51(*db);

    // The third row shows that only the first set quarter takes the score (2010), and the last
    // that a score of 7 is stored as 0. The marks are empty throughout.
    EXPECT_EQ(column("SELECT UseQuarterFL & UseQuarterFR & UseQuarterBL & UseQuarterBR & '|' & UseIDMark FROM Usage "
                     "ORDER BY UseID"),
              QStringList({"0100|", "0300|", "2010|", "0000|", "0000|"}));
    auto param = [&](const char* name) { return text(QString("SELECT PRMValue FROM Parameters WHERE PRMName = '%1'").arg(name)); };
    EXPECT_EQ(param("BMFIServiceHold"), "45");
    EXPECT_EQ(param("BMFISeasonStart"), "2001");
    EXPECT_EQ(param("BMFRNSrvLimit"), "90");  // negative stored positive
    EXPECT_EQ(param("BMSrv2PD"), "0");        // pairs beyond the list are 0, not the defaults
    EXPECT_EQ(param("SMPredictDue"), "147");
    EXPECT_EQ(param("DCTPrevent"), "Select for Prevention");
    // 3 rows come from the first list, 22 from the pairs, 2 from the due days and 12 are fixed,
    // which makes 39.
    EXPECT_EQ(count("Parameters"), 39);
    // Three of the four Control fields have been dropped and CFNextInv is left.
    EXPECT_EQ(db->TableDefs("Control")->Fields().Count(), 1);
}

TEST_F(StepsTo2p6p52, QuotaFeedFieldsAddedAndZeroed)
{
    exec("CREATE TABLE QUOTA (QMonth LONG)");
    // The row is there before the fields are added, so the zeros checked below come from the
    // UPDATE and not from the field default.
    exec("INSERT INTO QUOTA VALUES (1)");
    Update_DataSet::AddQuotaFeedFields(*db);
    EXPECT_EQ(db->TableDefs("Quota")->Fields().Count(), 27);
    // The name needs brackets because of its plus sign, as in the statement that sets it.
    EXPECT_EQ(value("SELECT [QMM+] FROM Quota").ToDouble(), 0.0);
    EXPECT_EQ(value("SELECT QMF3Cost FROM Quota").ToDouble(), 0.0);
}

TEST_F(StepsTo2p6p52, NitrateTablesMadeAfreshWithTheStandardValues)
{
    exec("CREATE TABLE FertAn (FAID LONG, FAOrganicManure LONG, FAClass TEXT(10))");
    // Values other than the expected 0 and empty text, so the reset can be seen.
    exec("INSERT INTO FertAn VALUES (1, 3, 'X')");
    exec("CREATE TABLE NVZData (NVZDYear LONG)");
    exec("INSERT INTO NVZData VALUES (2009)");
    // A table with the right name but a foreign layout and one row; the count of 0 afterwards
    // shows that it was replaced and not kept.
    exec("CREATE TABLE NVZAnimals (Junk LONG)");
    exec("INSERT INTO NVZAnimals VALUES (1)");
    Update_DataSet::ConvertTo6p8p66(*db);
    EXPECT_EQ(text("SELECT FAOrganicManure & '|' & FAClass FROM FertAn"), "0|");
    EXPECT_EQ(count("NVZStandardValues"), 43);
    EXPECT_EQ(count("NVZAnimals"), 0);
    // Finds the row by its full description, which proves that the comma inside the text did not
    // split the value.
    EXPECT_EQ(count("NVZStandardValues WHERE NVZSVDesc = '1 deer, other'"), 1);
    // True reads as -1 in text. The year was stored before the switches existed, so this checks
    // the filling of old rows.
    EXPECT_EQ(text("SELECT NVZDPigByOcc & '|' & NVZDPoultryByOcc FROM NVZData"), "-1|-1");
}

} // namespace
