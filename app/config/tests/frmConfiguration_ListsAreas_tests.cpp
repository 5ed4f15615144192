// The explorer's lists of the further areas beside the accounts: data-set
// switches and printers, the business, users and customers with the message
// panel, field and sheep parameters, groups, breeds and sexes, stock types
// and items, descriptions, analysis headings and locations.
#include "app/config/tests/ConfigurationListsFixture.h"

#include "app/config/InstalledPrinters.h"
#include "app/records/Data_Handling.h"
#include "app/startup/DataSetGlobals.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

namespace frmConfiguration_ListsAreas_tests {

using Lists = xavtest::ConfigurationListsFixture;

// Fills the "DAP" list twice. With system events off, the six switches looped over below are
// expected grey. With them on, the rows show values again, and DAPADep and DAPEB stay grey under
// the levels and flags set here.
TEST_F(Lists, DataSetSwitchesAreNotInUseWithoutSystemEventsAndShowTheCurrencyAndModules)
{
    auto& g = *xavora::g;
    g.g_blnGenerateSysRecs = false;
    // Two of these values can be followed straight into the list: '$' is expected in the Symbol
    // row and 'O' as "Operator" in the Method row.
    Run(QStringLiteral("UPDATE Control SET CFCurrency = '$', CFDataParameters = '11', CFLoginMethod = 'O'"));
    fill(QStringLiteral("DAP"));
    // A row is compared as its key, text and sub-items joined by bars. A heading has no key, so it
    // starts with a bar, and a switch without a value stops after its caption, as DAPStats does
    // here.
    EXPECT_EQ(rows().mid(0, 3), (QStringList{"|System Events", "DAPMaster|Allow System Generated Events|No", "DAPStats|Update Stats on Entry"}));
    for (const char* key : {"DAPStats", "DAPVAT", "DAPDC", "DAPAniMaff", "DAPADep", "DAPEB"}) EXPECT_TRUE(grey(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(item("DAPMaster")->Bold());
    const QStringList r = rows();
    EXPECT_TRUE(r.contains("DAPLOG|Method|Operator"));
    EXPECT_TRUE(r.contains("DAPCURSY|Symbol|$"));
    EXPECT_TRUE(r.contains("DAPCURDP|Decimal Places|2"));
    EXPECT_TRUE(r.contains("DAPDAM|Modules|Accounts, Cattle"));
    // The blank before the second bar belongs to the caption, so the expected text has to keep it.
    EXPECT_EQ(r.last(), "DAPASDN|Show Dataset Name on all screens |No");

    // The globals are changed before the second fill because a list already built does not follow
    // them. The expectations after it hold for this whole set of values together.
    g.g_blnGenerateSysRecs = true;
    g.g_intACCLevel = 1;
    g.g_blnPR = false;
    xavora::g_blnScheduleSwitches[1] = true;
    g.g_strHomeCountry = QStringLiteral("I");
    Run(QStringLiteral("UPDATE Control SET CFCurrency = ''"));
    fill(QStringLiteral("DAP"));
    EXPECT_TRUE(rows().contains("DAPVAT|Check for VAT Update|Yes"));
    EXPECT_TRUE(rows().contains("DAPCURSY|Symbol|\u00a3"));
    EXPECT_EQ(item("DAPAniMaff")->Text(), "Check for Birth / Death Notifications Rqd.");
    EXPECT_TRUE(grey("DAPADep"));
    EXPECT_TRUE(grey("DAPEB"));
    EXPECT_FALSE(grey("DAPStats"));
}

// Feeds the list from a made-up set of printers, so the result does not depend on the machine the
// test runs on. The list is filled without and then with the settings section that
// g_blnAR2Installed brings in.
TEST_F(Lists, PrintersComeFromTheSourceWithoutFaxesAndTheDefaultMarked)
{
    InstalledPrinters::SetSource([] {
        InstalledPrinters::PrinterList l;
        // Each pair is a device name and its port. Three go in and two rows come out: the fax is
        // dropped, and "Barn Label" gets an extra "Default" column because its name equals
        // DefaultDeviceName.
        l.Printers = {{"Office Laser", "USB001"}, {"Fax", "pub:fax:1"}, {"Barn Label", "LPT1"}};
        l.DefaultDeviceName = QStringLiteral("Barn Label");
        return l;
    });
    xavora::g->g_blnAR2Installed = false;
    fill(QStringLiteral("PRN"));
    EXPECT_EQ(rows(), (QStringList{"|Printers", "PRNOffice Laser|Office Laser|USB001", "PRNBarn Label|Barn Label|LPT1|Default"}));
    EXPECT_EQ(icon("PRNBarn Label"), "Printer");
    xavora::g->g_blnAR2Installed = true;
    // With the settings section on, the list opens with "Settings" in place of "Printers", and the
    // stored '1|0' is expected to read as Yes in the dot matrix row.
    Run(QStringLiteral("UPDATE Control SET CFPrintParams = '1|0'"));
    fill(QStringLiteral("PRN"));
    EXPECT_EQ(rows().mid(0, 2), (QStringList{"|Settings", "PRNOPT|Optimise for Dot Matrix|Yes"}));
    // An empty source takes the made-up printers away again. The source outlives this test, so
    // later fills in the same process would otherwise still list them.
    InstalledPrinters::SetSource({});
}

// Shows that the address list is built from the fields that hold something. The record has no
// second address line or postcode, and no blank rows are expected for them.
TEST_F(Lists, MainBusinessShowsTheAddressLinesItHas)
{
    Run(QStringLiteral("DELETE FROM Customers"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAAdd1, NATown, NACountryCode, NARecType) "
                       "VALUES (7, 'Hill Farm', 'Top Lane', 'Hexham', 'E', '^')"));
    // The list shows the record whose NAID equals the home id, so this has to point at record 7
    // before the fill. Its country code 'E' is expected as "England", set off by the two rows that
    // have neither key nor text.
    xavora::g->g_lngHomeNAID = 7;
    fill(QStringLiteral("MB"));
    EXPECT_EQ(rows(), (QStringList{"|Main Address", "MBANABusName|Farm/Business|Hill Farm", "MBANAAdd1|Address 1|Top Lane",
                                   "MBANATown|Town|Hexham", "|", "MBANACountry|Country|England", "|"}));
}

// Walks the users list through three states: no administrator password, a password that is asked
// for and not given, and a refresh that skips the question.
TEST_F(Lists, UsersListAsksTheAdministratorsPasswordOnlyWhenOneIsSet)
{
    Run(QStringLiteral("DELETE FROM Customers"));
    Run(QStringLiteral("DELETE FROM Logins"));
    // Record 1 is made the home business below and stands for the administrator. Record 2, of type
    // 'O', appears under the Operators heading.
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) VALUES (1, 'Hill Farm', '^', 'A')"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) VALUES (2, 'Tom', 'O', 'B')"));
    xavora::g->g_lngHomeNAID = 1;
    fill(QStringLiteral("PWD"));
    // With no Logins row at all, the list holds a single red row that offers to set the password.
    // Tom is not listed yet.
    EXPECT_EQ(rows(), QStringList{"PWD0|***Set Up Administrator Password***"});
    EXPECT_TRUE(red("PWD0"));
    EXPECT_TRUE(modal.isEmpty()) << "no password asked";

    // This row for the home record is what turns the question on. The next fill asks, gets no
    // valid password and must leave neither columns nor rows, so that nothing of the users shows
    // behind the message.
    Run(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (1, 'x', '')"));
    fill(QStringLiteral("PWD"));
    EXPECT_FALSE(modal.isEmpty()) << "the administrator's password is asked";
    EXPECT_EQ(list().ColumnHeaders().Count(), 0);
    EXPECT_EQ(list().ListItems().Count(), 0);
    EXPECT_TRUE(explorer().picMessage->Visible());
    EXPECT_EQ(explorer().lblMessage[0]->Caption(), "Sorry but you do not have permission to enter this area");

    // The refresh after an amendment does not ask.
    modal.clear();
    list().ColumnHeaders().Clear();
    // Called directly, not through fill(), with false to leave out the password question. The
    // refusal just before does not block it, so the list appears without a further prompt.
    explorer().FillUsersList(false);
    EXPECT_TRUE(modal.isEmpty());
    // Tom reads "Not Set" because he has no Logins row, while the administrator's row, which has
    // one, ends after its text.
    EXPECT_EQ(rows(), (QStringList{"|System", "PWD1|Administrator", "|Operators", "PWD2|Tom|Not Set"}));
    EXPECT_EQ(item("PWD1")->ForeColor(), forms::vbBlue);
    explorer().ShowAreaMessage(false);
    EXPECT_FALSE(explorer().picMessage->Visible());
}

// Three records differ in their type: 'S' is listed in both fills, 'J' in the full list alone, and
// 'SD' in neither.
TEST_F(Lists, CustomersOfOtherTypesShowOnlyInTheFullListAndNeverDeleted)
{
    Run(QStringLiteral("DELETE FROM Customers"));
    fill(QStringLiteral("C"));
    EXPECT_EQ(rows(), QStringList{"CUS0|***Add New Customer***"});
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAName, NARecType, NASeq) VALUES (3, 'Agri Supplies', 'Ann', 'S', 'A')"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAName, NARecType, NASeq) VALUES (4, 'Odd Ltd', 'Bob', 'J', 'B')"));
    // The D behind the S marks the record as deleted. It must stay out even when the full list is
    // asked for, which is what separates it from the merely unusual type 'J'.
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAName, NARecType, NASeq) VALUES (5, 'Gone Ltd', 'Cy', 'SD', 'C')"));
    fill(QStringLiteral("C"));
    EXPECT_EQ(columns().size(), 5);
    // Five columns make up the row: business name, contact, sequence, an empty one and the type,
    // so the two bars in a row are a blank column.
    EXPECT_EQ(rows(), (QStringList{"CUS0|***Add New Customer***", "CUS3|Agri Supplies|Ann|A||S"}));
    fill(QStringLiteral("C"), true);
    // The row of the unusual type leaves the contact blank although 'Bob' is stored, and it is
    // shown grey.
    EXPECT_EQ(rows(), (QStringList{"CUS0|***Add New Customer***", "CUS3|Agri Supplies|Ann|A||S", "CUS4|Odd Ltd||B||J"}));
    EXPECT_TRUE(grey("CUS4"));
}

// Reads the weekly checks out of one packed Control column and tests the Leraps row at both field
// levels: grey without a value at level 1, with its Yes at level 2.
TEST_F(Lists, FieldParametersListTheWeeklyChecks)
{
    auto& g = *xavora::g;
    g.g_intFMLevel = 1;
    // The definition is one comma list taken in threes: name, N or T, decimal places. "Dry,N,2"
    // becomes 'Dry' with "Numeric - 2DPs", "Moisture,T,0" becomes Text, and "Bags,N,1" gets the
    // singular "1DP". Empty threes read "Not Set", down to Check 8.
    Run(QStringLiteral("UPDATE Control SET CFPSWCDef = 'Dry,N,2,Moisture,T,0,Bags,N,1,,,,,,,,,,,,,,,'"));
    fill(QStringLiteral("FMP"));
    const QStringList r = rows();
    EXPECT_EQ(r.mid(0, 2), (QStringList{"|General", "FMPLeraps|Record Leraps"}));
    EXPECT_TRUE(grey("FMPLeraps"));
    EXPECT_TRUE(r.contains("PSC1|Check 1|'Dry'|Numeric - 2DPs"));
    EXPECT_TRUE(r.contains("PSC2|Check 2|'Moisture'|Text"));
    EXPECT_TRUE(r.contains("PSC3|Check 3|'Bags'|Numeric - 1DP"));
    EXPECT_EQ(r.last(), "PSC8|Check 8|Not Set");
    g.g_intFMLevel = 2;
    // A wholly empty definition is a second edge case: the checks must still be listed as "Not
    // Set", not fail for want of fields to split.
    Run(QStringLiteral("UPDATE Control SET CFLerapsFlag = True, CFPSWCDef = ''"));
    fill(QStringLiteral("FMP"));
    EXPECT_TRUE(rows().contains("FMPLeraps|Record Leraps|Yes"));
    EXPECT_TRUE(rows().contains("PSC1|Check 1|Not Set"));
}

// Fills the soil types with the recording switched off and on. The heading of the first column
// changes with it, and a soil type whose GTRBGTID is 0 then shows "*** Not Set ***" behind its
// name.
TEST_F(Lists, SoilTypesShowTheirRB209TypeWhenItIsRecorded)
{
    Run(QStringLiteral("INSERT INTO GroundTypes (GTID, GTDesc, GTRBGTID) VALUES (5, 'Clay', 0)"));
    xavora::g_intFMRecordRB209 = 0;
    fill(QStringLiteral("FGT"));
    EXPECT_EQ(list().ColumnHeaders().Count(), 1);
    EXPECT_EQ(list().ColumnHeaders().Item(1)->Text(), "Soil Type");
    // Two rows are the add row and the 'Clay' inserted above, so the data set must hold no other
    // ground type.
    EXPECT_EQ(rows().size(), 2);
    xavora::g_intFMRecordRB209 = 1;
    fill(QStringLiteral("FGT"));
    EXPECT_EQ(list().ColumnHeaders().Item(1)->Text(), "Orvex Soil Type");
    EXPECT_EQ(rows().at(0), "FGT0|***Add New ***");
    // Just the end of the row is compared, which leaves its key open.
    EXPECT_TRUE(rows().at(1).endsWith("|Clay|*** Not Set ***"));
    // Put back because this switch is a global that the fills of later tests read as well.
    xavora::g_intFMRecordRB209 = 0;
}

// Two of the values come from dictionaries in memory and the others from the Parameters table, so
// both have to be prepared before the fill.
TEST_F(Lists, SheepParameters)
{
    // Clearing all three names lets two of them show what the list says when nothing is stored:
    // service to scan reads "0 days" and auto age reads "Yes".
    Run(QStringLiteral("DELETE FROM Parameters WHERE PRMName IN ('SMVWP', 'SMSrv2Scan', 'SMAutoAge')"));
    Run(QStringLiteral("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('SMVWP', '1')"));
    // Both dictionaries are keyed by the livestock letter, here "S". 147 gives "147 days" and the
    // 1 below gives "1 day after Service", which together with the waiting period of 1 covers
    // plural and singular.
    xavora::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("S")), vb::Variant(147));
    xavora::g->g_dicPredictDue->SetItem(vb::Variant(QStringLiteral("S")), vb::Variant(1));
    fill(QStringLiteral("SMP"));
    EXPECT_EQ(rows(), (QStringList{"SMPGest|Standard Gestation |147 days", "SMPFRD|Fertility Report Defaults",
                                   "SMPVWP|Voluntary Waiting Period |1 day", "SMPDue|Predict Due Date |1 day after Service",
                                   "SMPS2S|Service to Scan |0 days", "SMPAAge|Auto Age |Yes"}));
    EXPECT_EQ(icon("SMPDue"), "FileAmendable");
}

// Uses three sheep types, of which 'S9' has STBNoFlag set and is left out of the group list. The
// number of types in use then decides whether headings stand above the groups.
TEST_F(Lists, GroupListsHeadEachTypeOnlyWhenSeveralAreInUse)
{
    Run(QStringLiteral("DELETE FROM StockLocGroup"));
    Run(QStringLiteral("DELETE FROM CostCentre"));
    Run(QStringLiteral("INSERT INTO CostCentre (CCType, CCNo, CCDesc) VALUES ('M', 3, 'Flock')"));
    Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('S7', 'Hill Ewes', False)"));
    Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('S8', 'Lowland Ewes', False)"));
    Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('S9', 'Pedigree', True)"));
    // The cost centre 'M3' is made of the type 'M' and number 3 of the CostCentre row above, hence
    // "M3 - Flock". The empty codes in these three rows have nothing to match and are expected as
    // "Error!".
    Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt, SLGCC, SLGRevNom) VALUES ('S7', 101, 'Top', True, 'M3', '')"));
    Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt, SLGCC, SLGRevNom) VALUES ('S8', 102, 'Low', False, '', '')"));
    Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt, SLGCC, SLGRevNom) VALUES ('S9', 103, 'Rams', False, '', '')"));
    Run(QStringLiteral("DELETE FROM LDTypes WHERE LDSType = 'L' AND LDSCode = 'S'"));
    Run(QStringLiteral("INSERT INTO LDTypes (LDSType, LDSCode, LDSDesc, LDSNoUsed) VALUES ('L', 'S', 'Sheep', 1)"));
    // Called after each direct write to LDSNoUsed and before the fill, so that the count the list
    // goes by agrees with the table.
    Data_Handling::GetNoLSTypes(QStringLiteral("S"), true);
    fill(QStringLiteral("SG"));
    EXPECT_EQ(columns().size(), 4);
    EXPECT_EQ(rows(), (QStringList{"SGR0|***Add New Group***", "SGR101|Top|Default|M3 - Flock|Error!", "SGR102|Low||Error!|Error!"}));

    // With two types counted as used, each group type gets its own heading. With one, as before,
    // the groups stand without any.
    Run(QStringLiteral("UPDATE LDTypes SET LDSNoUsed = 2 WHERE LDSType = 'L' AND LDSCode = 'S'"));
    Data_Handling::GetNoLSTypes(QStringLiteral("S"), true);
    fill(QStringLiteral("SG"));
    EXPECT_EQ(headings(), (QStringList{"Hill Ewes", "Lowland Ewes"}));
    EXPECT_FALSE(keys().contains("SGR103")) << "a type recorded one by one";
}

// Contrasts sheep breeds, which can be added to, with cattle breeds, which have no add row and
// carry the "NoAmend" icon. The sexes of goats follow.
TEST_F(Lists, BreedAndSexLists)
{
    Run(QStringLiteral("DELETE FROM Breed WHERE BrdLiveType = 'S'"));
    Run(QStringLiteral("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType, BrdEngEqu) VALUES ('TEX', 'Texel', 'S', 'TX')"));
    xavora::g->g_strHomeCountry = QStringLiteral("E");
    fill(QStringLiteral("SB"));
    EXPECT_EQ(rows(), (QStringList{"SBR0|***Add New Breed***", "SBRTEX|Texel|TX"}));
    fill(QStringLiteral("BB"));
    // Fatal on failure, because the first item is read just below and an empty list has none.
    ASSERT_GT(list().ListItems().Count(), 0);
    EXPECT_FALSE(keys().contains("BBR0"));
    EXPECT_EQ(list().ListItems().Item(1)->SmallIcon(), "NoAmend");

    Run(QStringLiteral("DELETE FROM Sex WHERE SexAT = 'G'"));
    Run(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('G', 'M', 'Billy', 'M', 'M')"));
    // "Female" comes out although SexOff is empty here, so the list must not depend on that
    // column.
    Run(QStringLiteral("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal, SexOff) VALUES ('G', 'F', 'Nanny', 'F', '')"));
    fill(QStringLiteral("GS"));
    EXPECT_EQ(rows(), (QStringList{"GSXM|Billy|Male", "GSXF|Nanny|Female"}));
    EXPECT_EQ(icon("GSXF"), "FileAmendable");
}

// Six types go in and the modules in use decide which come out. 'ZC', with use type 'F', appears
// once stock control is on; 'ZZ' is missing both times.
TEST_F(Lists, StockTypesLeaveOutWhatTheModulesDoNotUse)
{
    auto& g = *xavora::g;
    Run(QStringLiteral("DELETE FROM StockTypes WHERE STType LIKE 'Z*'"));
    // Each string packs code, name and use type between bars. "ZA|Sundry|" splits into three parts
    // with the last one empty, so p[2] exists for each of the six.
    for (const char* t : {"ZA|Sundry|", "ZC|Chemicals|F", "ZM|Medicines|", "ZR|Produce|", "ZZ|Actions|", "ZW|Wages|"}) {
        const QStringList p = QString::fromLatin1(t).split(QLatin1Char('|'));
        Run(QStringLiteral("INSERT INTO StockTypes (STType, STName, STUseType) VALUES ('%1', '%2', '%3')").arg(p[0], p[1], p[2]));
    }
    g.g_blnStockControl = false;
    g.g_intFMLevel = 0;
    g.g_blnNoAnis = false;
    fill(QStringLiteral("DS"));
    EXPECT_EQ(keys(), (QStringList{"STKZA", "STKZM", "STKZR", "STKZW"}));
    EXPECT_EQ(icon("STKZR"), "NoAmend");
    EXPECT_EQ(rows().at(0), "STKZA|Sundry") << "no lone ' - ' without accounts";
    g.g_blnStockControl = true;
    fill(QStringLiteral("DS"));
    EXPECT_EQ(keys(), (QStringList{"STKZA", "STKZC", "STKZM", "STKZR", "STKZW"}));
}

// Covers the item list of a whole type, of one group, of the two kinds of task and of semen
// sources, whose columns differ.
TEST_F(Lists, StockItemsOfAGroupOrAType)
{
    auto& g = *xavora::g;
    Run(QStringLiteral("DELETE FROM Deadstock WHERE DSIDType IN ('ZR', 'ZZ')"));
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag, DSLTypeUse, DSCost, DSTradNom) "
                       "VALUES ('ZR', 9001, 'Barley', 105, False, 'R', 12.5, '')"));
    // Wheat has no livestock use, unlike Barley, and so shows in the full list but not in the
    // ordinary one.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag, DSLTypeUse, DSCost) "
                       "VALUES ('ZR', 9002, 'Wheat', 106, False, '', 3)"));
    fill(QStringLiteral("DSZR"));
    // An entry of columns() carries more behind an @, so the heading is cut off in front of it.
    EXPECT_EQ(columns().at(1).section('@', 0, 0), "Sale UoM");
    EXPECT_EQ(columns().at(4).section('@', 0, 0), "Retail Price \u00a3");
    EXPECT_EQ(keys(), (QStringList{"DSIZR0", "DSIZR9001"}));
    EXPECT_TRUE(red("DSIZR0"));
    // Barley's trading nominal is empty and shows as question marks, while its cost of 12.5 is
    // written out with two decimals as "12.50".
    EXPECT_EQ(item("DSIZR9001")->SubItems(5), "?????");
    EXPECT_EQ(item("DSIZR9001")->SubItems(4), "12.50");
    fill(QStringLiteral("DSZR"), true);
    EXPECT_EQ(keys(), (QStringList{"DSIZR0", "DSIZR9001", "DSIZR9002"}));
    // Type and group are packed into the key: ZR and group 106 leave Wheat, while Barley of group
    // 105 drops out.
    fill(QStringLiteral("DSGZR|106"), true);
    EXPECT_EQ(keys(), (QStringList{"DSIZR0", "DSIZR9002"}));

    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSCost, DSFixed, DSChkInterval, DSLTypeUse, DSQtyFlag) "
                       "VALUES ('ZZ', 9101, 'Lameness', 90, -1, '', 1, 'B', True)"));
    // The caption of the area is passed along with the key. The livestock tasks get seven columns
    // and the field tasks below four, although both name type ZZ and number 90. The interval of 1
    // is written in the singular, "1 Day".
    fill(QStringLiteral("DSGZZ90"), false, QStringLiteral("Livestock Tasks"));
    EXPECT_EQ(columns().size(), 7);
    EXPECT_TRUE(rows().contains("DSIZZ9101|Lameness|None|Each|Yes||1 Day")) << rows().join(QLatin1Char('\n')).toStdString();
    fill(QStringLiteral("DSGZZ90|"), false, QStringLiteral("Field Tasks"));
    EXPECT_EQ(columns().size(), 4);
    // Semen sources show their livestock types in place of the unit.
    Run(QStringLiteral("DELETE FROM Deadstock WHERE DSIDType = 'ZI'"));
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSStkFlag, DSLTypeUse) VALUES ('ZI', 9201, 'Bull A', False, 'B')"));
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSStkFlag, DSLTypeUse) VALUES ('ZI', 9202, 'Bull B', False, '')"));
    fill(QStringLiteral("DSZI"), true);
    EXPECT_EQ(columns().at(1).section('@', 0, 0), "Type");
    EXPECT_EQ(columns().at(3).section('@', 0, 0), "UoM");
    EXPECT_EQ(item("DSIZI9201")->SubItems(1), "B");
    // Bull B has no livestock type and is ghosted; Bull A, with 'B', is not. The full list is
    // asked for, so both are there to compare.
    EXPECT_TRUE(item("DSIZI9202")->Ghosted());
    EXPECT_FALSE(item("DSIZI9201")->Ghosted());
    // Tasks are listed by group. The bare type ZZ must give an empty list without columns.
    fill(QStringLiteral("DSZZ"));
    EXPECT_EQ(list().ColumnHeaders().Count(), 0);
    EXPECT_EQ(list().ListItems().Count(), 0);
    (void)g;
}

// Checks where each list keeps its add row and how its keys are formed, including the locations,
// whose add row disappears at a certain number.
TEST_F(Lists, DescriptionsHeadingsAndLocations)
{
    Run(QStringLiteral("DELETE FROM Description"));
    Run(QStringLiteral("INSERT INTO Description (DesID, DesSeq, DesUse, DesDesc) VALUES (4, 'A', 'A', 'Cash')"));
    fill(QStringLiteral("STD"));
    // In the list of all uses the add row has a * where the list of one use has its letter, and
    // description 4 is STD4 here but STDA4 there.
    EXPECT_EQ(rows(), (QStringList{"STD*0|***Add New Description***", "STD4|Cash|A"}));
    fill(QStringLiteral("STDA"));
    EXPECT_EQ(rows(), (QStringList{"STDA0|***Add New Description***", "STDA4|Cash|A"}));
    // With archive data open this area is refused: the message panel stands in for the columns.
    // The switch is a global and is put back right after.
    xavora::g_blnArchiveData = true;
    fill(QStringLiteral("STDT"));
    EXPECT_EQ(list().ColumnHeaders().Count(), 0);
    EXPECT_TRUE(explorer().picMessage->Visible());
    xavora::g_blnArchiveData = false;

    // All ten headings are written so that nothing left over can show. The two that are filled
    // become rows keyed by their column name, the gap at 02 is skipped, and the key ending in 00
    // is the add row.
    Run(QStringLiteral("UPDATE Control SET CFFertHead01 = 'N', CFFertHead02 = '', CFFertHead03 = 'P', CFFertHead04 = '', "
                       "CFFertHead05 = '', CFFertHead06 = '', CFFertHead07 = '', CFFertHead08 = '', CFFertHead09 = '', CFFertHead10 = ''"));
    fill(QStringLiteral("DSAZF"));
    EXPECT_EQ(rows(), (QStringList{"DSAZFCFFertHead00|***Add New Constituent***", "DSAZFCFFertHead01|N", "DSAZFCFFertHead03|P"}));

    Run(QStringLiteral("DELETE FROM StockLocGroup"));
    // %1 stands twice in the statement and the first arg() fills both places, so shelf 3 gets
    // number 3 and the name 'Shelf 3'. The second arg() makes shelf 1 the default.
    for (int n = 1; n <= 8; ++n)
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('ZM', %1, 'Shelf %1', %2)")
                .arg(n).arg(n == 1 ? QStringLiteral("True") : QStringLiteral("False")));
    fill(QStringLiteral("DSLZM"));
    EXPECT_EQ(columns().size(), 2);
    EXPECT_EQ(rows().at(0), "DSLZM0|***Add New Location***");
    EXPECT_TRUE(rows().contains("DSLZM1|Shelf 1|Default"));
    // Eight locations still leave the add row in place and the ninth takes it away, so this pair
    // of fills marks the limit from both sides.
    Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 9, 'Shelf 9')"));
    fill(QStringLiteral("DSLZM"));
    EXPECT_FALSE(keys().contains("DSLZM0"));
    fill(QStringLiteral("DSL"));
    EXPECT_EQ(list().ListItems().Count(), 9) << "the list of every type has no add row";
}

// Pictures of a list with headings, grey and red rows, and of the message
// panel over the emptied list, as the window shows them.
TEST_F(Lists, PicturesOfAListAndOfTheMessagePanel)
{
    Run(QStringLiteral("DELETE FROM Customers"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAName, NARecType, NASeq) VALUES (3, 'Agri Supplies', 'Ann', 'S', 'A')"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAName, NARecType, NASeq) VALUES (4, 'Odd Ltd', 'Bob', 'J', 'B')"));
    explorer().Show();
    // The full list is needed for the picture: it brings in the grey row of type 'J' beside the
    // red add row.
    fill(QStringLiteral("C"), true);
    EXPECT_TRUE(red("CUS0"));
    xavtest::KeepScreenshot(explorer(), QStringLiteral("explorer_list_customers.png"));
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) VALUES (1, 'Hill Farm', '^', 'A')"));
    Run(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (1, 'x', '')"));
    // The home id has to match the Logins row just inserted, otherwise no password is asked and
    // the message panel does not come up.
    xavora::g->g_lngHomeNAID = 1;
    fill(QStringLiteral("PWD"), true);
    frmConfiguration& f = explorer();
    // The refusal shows the panel; its centre may then differ from the list's by one unit, which
    // allows for rounding when widths are halved.
    EXPECT_TRUE(f.picMessage->Visible());
    // The panel is centred over the list.
    EXPECT_NEAR(f.picMessage->Left() + f.picMessage->Width() / 2, f.lvListView->Left() + f.lvListView->Width() / 2, 1);
    xavtest::KeepScreenshot(f, QStringLiteral("explorer_list_message.png"));
}

} // namespace frmConfiguration_ListsAreas_tests
