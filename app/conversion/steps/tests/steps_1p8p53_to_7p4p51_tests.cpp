// Conversion steps of data versions 1.8.53 to 7.4.51 and the support
// routines: each case builds a small data set holding just the tables the
// step touches at that step's version, runs the step and reads the result.
#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/conversion/steps/Steps_1p8p53_to_7p4p51.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Fixture for the cases that need tables. Every such test starts with the service hooks reset and
// builds its own tables through exec(), then runs one or more steps by version and reads the
// outcome back with value(), text(), count() or column(). Hooks set in Services() outlive the
// statement that sets them, so they are reset on both sides of a test.
class StepsTo7p4p51 : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown(), so the hooks are reset while
        // the base set-up is still in place.
        xavtest::ScratchDataSetTest::SetUp();
        Update_DataSet::ResetServices();
    }
    void TearDown() override
    {
        // Several tests install lambdas that capture their locals by reference. Those locals are
        // gone once the test body returns, so the hooks must be dropped here before anything can
        // call them.
        Update_DataSet::ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }
    void exec(const QString& sql) { Run(sql); }
    // Reads the first field of the first row. A query without rows gives Null, the same as a row
    // whose field is Null, so a test that must tell the two apart has to count rows as well.
    vb::Variant value(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        vb::Variant v = rs->EOF_() ? vb::Variant::Null() : rs->Fields(0L).Value();
        rs->Close();
        return v;
    }
    QString text(const QString& sql) { return vb::NzStr(value(sql)); }
    // The argument is pasted straight after FROM, so it may carry a WHERE clause too, as in "Usage
    // WHERE UseType LIKE '[MR]'".
    long count(const QString& from) { return value("SELECT Count(*) FROM " + from).ToLong(); }
    QStringList column(const QString& sql) { return Column(sql); }
    void run(const char* version) { RunStep(version); }
    // Builds the Control table with one row. The same column text serves the CREATE and the
    // INSERT, and CFID is left out of the INSERT because the counter fills it.
    void control(const QString& columns, const QString& values)
    {
        exec("CREATE TABLE Control (CFID COUNTER PRIMARY KEY, " + columns + ")");
        QStringList names;
        // Takes the first word of each comma-separated part, so "CFMM_Params MEMO, CFMMParams
        // MEMO" gives the two names. A type that itself holds a comma, such as DECIMAL(10,2),
        // would be split in the wrong place.
        for (const QString& c : columns.split(',')) names << c.trimmed().section(' ', 0, 0);
        exec("INSERT INTO Control (" + names.join(", ") + ") VALUES (" + values + ")");
    }
};

TEST(StepsTo7p4p51Values, FieldAreaDecodingReadsFourCharactersAsSingle)
{
    using Update_DataSet::ConvertTo0p4p3;
    const QString one = QString(QChar(0)) + QChar(0) + QChar(0x80) + QChar(63);
    // Code 128 is the euro sign in the ANSI code page.
    const QString oneAnsi = QString(QChar(0)) + QChar(0) + QChar(0x20AC) + QChar(63);
    // The euro sign goes back to byte 80 hex, which makes the bytes 00 00 80 3F. Read low byte
    // first they are 3F800000 hex, the Single 1.0.
    EXPECT_FLOAT_EQ(ConvertTo0p4p3(oneAnsi), 1.0f);
    // Characters after the fourth must not change the result.
    EXPECT_FLOAT_EQ(ConvertTo0p4p3(oneAnsi + "XYZ"), 1.0f);
    // The expected value is the Single whose four bytes are all 20 hex, the same as four spaces
    // would give. The tolerance has to be far below 1e-19, or zero would pass as well.
    EXPECT_NEAR(ConvertTo0p4p3(QString()), 1.3563156e-19f, 1e-25f);
    try {
        // This character has no single-byte code in a Western ANSI page. Error 6 is Visual Basic's
        // Overflow.
        ConvertTo0p4p3(QString(QChar(0x4E00)));
        FAIL() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 6);
    }
    (void)one;
}

TEST(StepsTo7p4p51Values, IsYesAndCommaLists)
{
    using Update_DataSet::IsYes;
    // Case and a leading space are ignored, and an empty string counts as no.
    for (const char* yes : {"y", " Yes", "YES"}) EXPECT_TRUE(IsYes(yes)) << yes;
    for (const char* no : {"N", "no", ""}) EXPECT_FALSE(IsYes(no)) << no;

    using Update_DataSet::ResizeCommaList;
    // Each case gives the list, the wanted number of items and the items to set by zero-based
    // position. Short lists are padded with empty items and long ones cut: "5,9" resized to 8 with
    // items 2 to 4 set becomes "5,9,1,0,1,,,", whose last three items are empty. A set value also
    // replaces an item already there, as "30" replaces "c" in the last case.
    const struct { const char* in; int n; std::map<int, QString> set; const char* out; } cases[] = {
        {"0,0,30,OTM,01/08/1996", 7, {{5, "24"}, {6, "3"}}, "0,0,30,OTM,01/08/1996,24,3"},
        {"5,9", 8, {{2, "1"}, {3, "0"}, {4, "1"}}, "5,9,1,0,1,,,"},
        {"a,b,c", 8, {{6, "0.000"}, {7, "c"}}, "a,b,c,,,,0.000,c"},
        {"0,1,2,3,4,5,6,7,8,9", 8, {}, "0,1,2,3,4,5,6,7"},
        {"a,b,c", 10, {{2, "30"}, {3, "OTM"}, {5, "999"}, {8, "72"}, {9, "8"}}, "a,b,30,OTM,,999,,,72,8"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResizeCommaList(c.in, c.n, c.set), QString(c.out)) << c.in;
}

TEST_F(StepsTo7p4p51, GroupMoveAndAdditionalInfoTablesFillTheirDefaults)
{
    Update_DataSet::CreateTableGroupMove(*db);
    // Names just two columns, so the values read below for the others come from the defaults that
    // the table was created with.
    exec("INSERT INTO GroupMove (GPMLSID, GPMGroup) VALUES (7, 3)");
    jet::RecordsetPtr rs = db->OpenRecordset("SELECT * FROM GroupMove", jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CDate(rs->Fields("GPMDate").Value()), vb::DateSerial(1961, 1, 1));
    EXPECT_EQ(vb::CDate(rs->Fields("GPMLDate").Value()), vb::DateSerial(1961, 1, 1));
    EXPECT_EQ(rs->Fields("GPMSysDel").Value().ToLong(), 0);
    EXPECT_FALSE(vb::CBool(rs->Fields("GPMPrimary").Value()));
    EXPECT_EQ(rs->Fields("GPMOperator").Value().ToLong(), 0);
    EXPECT_EQ(vb::NzStr(rs->Fields("GPMDesc").Value()), "");
    rs->Close();
    // The table exists by now, so creating it again must raise an error rather than pass silently
    // or replace the row.
    EXPECT_THROW(Update_DataSet::CreateTableGroupMove(*db), vb::Error);

    Update_DataSet::CreateTableLSAddInfo(*db);
    exec("INSERT INTO LSAddInfo (LSALSID) VALUES (7)");
    EXPECT_EQ(text("SELECT LSAHealthInd FROM LSAddInfo"), "0");
    EXPECT_EQ(db->TableDefs("LSAddInfo")->Fields().Count(), 13);
}

TEST_F(StepsTo7p4p51, SampledDateComesFromTheRecordingElseTheJob)
{
    exec("CREATE TABLE LabJobs (LJID LONG, LJDate DATETIME)");
    exec("CREATE TABLE Recording (RDID LONG, RDLJID LONG, RDDate DATETIME)");
    // Date literals between # signs are read month first, so this is 1 March 2020, as the
    // DateSerial(2020, 3, 1) below confirms.
    exec("INSERT INTO LabJobs VALUES (1, #03/01/2020#)");
    exec("INSERT INTO LabJobs VALUES (2, #04/01/2020#)");
    // RDLJID links this recording to job 2. Job 1 has none and must fall back to its own LJDate.
    exec("INSERT INTO Recording VALUES (1, 2, #04/15/2020#)");
    Update_DataSet::AddLabJobsSampledDate(*db);
    EXPECT_EQ(vb::CDate(value("SELECT LJSampledDate FROM LabJobs WHERE LJID = 1")), vb::DateSerial(2020, 3, 1));
    EXPECT_EQ(vb::CDate(value("SELECT LJSampledDate FROM LabJobs WHERE LJID = 2")), vb::DateSerial(2020, 4, 15));
}

TEST_F(StepsTo7p4p51, ValuationFailsWhenTheAccountsLibraryIsMissingAndCallsItOtherwise)
{
    // SetUp() has cleared the hooks, so no valuation routine is installed at this point and the
    // call must fail.
    EXPECT_THROW(Update_DataSet::DoOldFIFOValuation(5), vb::Error);
    std::vector<std::int32_t> seen;
    Update_DataSet::Services().OldDoFIFOValWithThisYEBlockNonZR = [&](std::int32_t id) { seen.push_back(id); };
    Update_DataSet::DoOldFIFOValuation(5);
    EXPECT_EQ(seen, std::vector<std::int32_t>{5});
}

TEST_F(StepsTo7p4p51, MovementsTakeTheManagementAndReceiptRowsOfUsage)
{
    exec("CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseLSIDType TEXT(2), UseLSID LONG, UseType TEXT(1), "
         "UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, UseDesc TEXT(30), UseDSID LONG, "
         "UseNAID LONG, UseBatchNo TEXT(15), UseDSLoc LONG, UseLSSize SINGLE, UseTrans TEXT(30), UseIDMark TEXT(30))");
    // The numbers differ from each other so that a swapped column shows up. UseDSID 44 becomes
    // MoveSource, UseQtyPerDay 3 MoveOperator, UseDays 1 MoveEMailFlag, UseNAID 9 MoveDestination
    // and UseDSLoc 12 MoveInvID.
    exec("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseDesc, UseDSID, "
         "UseNAID, UseBatchNo, UseDSLoc, UseLSSize, UseTrans, UseIDMark) VALUES ('B1', 10, 'M', 'A', #05/02/2001#, 3, 1, "
         "'moved', 44, 9, 'DOC1', 12, 2, 'OTM', 'UK1')");
    exec("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseDesc, UseDSID, "
         "UseNAID, UseBatchNo, UseDSLoc, UseLSSize, UseTrans, UseIDMark) VALUES ('B1', 11, 'R', 'A', #05/03/2001#, 0, 0, "
         "'bought', 45, 8, '', 0, 1, '', '')");
    // Type U is neither M nor R, so this row must stay behind in Usage and accounts for the
    // remaining count of 1.
    exec("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseDSID) VALUES ('B1', 12, 'U', 46)");
    // Starts at -1 because the step is expected to pass 0. Starting at 0 would hide a hook that
    // was never called.
    int rebuilt = -1;
    Update_DataSet::Services().RebuildGroupMovesFromMovements = [&](std::int32_t id) { rebuilt = id; };
    run("2.4.2");
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(count("Usage WHERE UseType LIKE '[MR]'"), 0);
    EXPECT_EQ(count("Usage"), 1);
    // Ordering by MoveLSID puts animal 10, the M row, before animal 11, the R row. The MoveNext()
    // below depends on that order.
    jet::RecordsetPtr rs = db->OpenRecordset("SELECT * FROM Movements ORDER BY MoveLSID", jet::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields("MoveSource").Value().ToLong(), 44);
    EXPECT_EQ(rs->Fields("MoveOperator").Value().ToLong(), 3);
    EXPECT_EQ(rs->Fields("MoveEMailFlag").Value().ToLong(), 1);
    EXPECT_EQ(rs->Fields("MoveDestination").Value().ToLong(), 9);
    EXPECT_EQ(vb::NzStr(rs->Fields("MoveDocNo").Value()), "DOC1");
    EXPECT_EQ(rs->Fields("MoveInvID").Value().ToLong(), 12);
    EXPECT_EQ(vb::NzStr(rs->Fields("MoveIDMark").Value()), "UK1");
    EXPECT_EQ(rs->Fields("MovePrevID").Value().ToLong(), 0);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("MoveSource").Value().ToLong(), 0);   // a receipt has no source item
    EXPECT_EQ(rs->Fields("MoveDestination").Value().ToLong(), 8);
    rs->Close();
}

TEST_F(StepsTo7p4p51, EarTagWideningKeepsTagsPositionAndUniqueness)
{
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSDeleteInd TEXT(1), LSEarTag TEXT(14), LSBreed TEXT(5))");
    exec("CREATE UNIQUE INDEX LSEarTag ON Livestock (LSEarTag)");
    exec("INSERT INTO Livestock VALUES (1, 'B1', 'N', 'UK1234', 'FR')");
    exec("INSERT INTO Livestock VALUES (2, 'B1', 'N', 'UK5678', 'HF')");
    run("2.5.3");
    EXPECT_EQ(column("SELECT LSEarTag FROM Livestock ORDER BY LSIDNo"), QStringList({"UK1234", "UK5678"}));
    // Ordinal positions count from zero, so 3 is the fourth column, where LSEarTag stood in the
    // CREATE TABLE.
    EXPECT_EQ(db->TableDefs("Livestock")->Fields("LSEarTag").OrdinalPosition(), 3);
    EXPECT_EQ(db->TableDefs("Livestock")->Fields("LSEarTag").Size(), 18);
    // This tag is exactly 18 characters long and fills the widened column.
    exec("UPDATE Livestock SET LSEarTag = 'UK123456789012345X' WHERE LSIDNo = 1");
    // Animal 2 already holds UK5678, so the update must fail. That proves the unique index still
    // works on the widened column.
    EXPECT_THROW(exec("UPDATE Livestock SET LSEarTag = 'UK5678' WHERE LSIDNo = 1"), vb::Error);
    EXPECT_FALSE(db->TableDefs("Livestock")->Fields().Contains("LSEarTagOld"));
}

TEST_F(StepsTo7p4p51, FriesiansBecomeHolsteinsOutsideNorthernIreland)
{
    // Both countries run in the same data set, which is why the tables are dropped at the end of
    // each round.
    for (const char* country : {"E", "I"}) {
        SCOPED_TRACE(country);
        exec("CREATE TABLE Livestock (LSIDNo LONG, LSDeleteInd TEXT(1), LSBreed TEXT(5))");
        exec("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1))");
        // LSDeleteInd is R here and N on the next animal, and the breed is expected to change on
        // both when the country is E.
        exec("INSERT INTO Livestock VALUES (1, 'R', 'FR')");
        exec("INSERT INTO Livestock VALUES (2, 'N', 'FRX')");
        exec("INSERT INTO Breed VALUES ('FR', 'B')");
        exec("INSERT INTO Breed VALUES ('FRX', 'B')");
        exec("INSERT INTO Breed VALUES ('HF', 'B')");
        xavora::g->g_strHomeCountry = country;
        forms::ScriptedDialogs dialogs;
        // An answer is scripted for country E alone, because the step asks one question there and
        // none for I.
        if (QString(country) == "E") dialogs.Answer(forms::vbOK);
        run("2.9.58");
        const bool ni = QString(country) == "I";
        EXPECT_EQ(dialogs.Asked().size(), ni ? 0u : 1u);
        // Just the leading FR is replaced and the rest of the code stays, so FRX becomes HFX.
        EXPECT_EQ(column("SELECT LSBreed FROM Livestock ORDER BY LSIDNo"),
                  ni ? QStringList({"FR", "FRX"}) : QStringList({"HF", "HFX"}));
        // FR and FRX leave the Breed table for both countries, even for I, where the animals keep
        // those codes.
        EXPECT_EQ(column("SELECT BrdCode FROM Breed"), QStringList({"HF"}));
        exec("DROP TABLE Livestock");
        exec("DROP TABLE Breed");
    }
}

TEST_F(StepsTo7p4p51, PermissionStringsAreCutWidenedAndCapped)
{
    control("CFDataParameters TEXT(10)", "'1234567'");
    exec("CREATE TABLE Logins (LOID LONG, LOPermissions TEXT(30))");
    // 3.8.50 keeps the first six and the 23rd character; digits above 1 become 1.
    exec("INSERT INTO Logins VALUES (1, '0123450000000000000000900')");
    exec("INSERT INTO Logins VALUES (2, '1010100000000000000000100')");
    // The row must stay while the column goes. The UPDATE after the step writes to
    // CFDataParameters, so the step has to add the column itself.
    exec("ALTER TABLE Control DROP COLUMN CFDataParameters");
    run("3.8.50");
    EXPECT_EQ(column("SELECT LOPermissions FROM Logins ORDER BY LOID"), QStringList({"0111111", "1010101"}));

    // 4.3.74: the module digits follow the switches when the accounts digit is set.
    exec("UPDATE Control SET CFDataParameters = '1111111'");
    // An empty permission string checks that the step appends its digits without needing any
    // digits before them.
    exec("UPDATE Logins SET LOPermissions = '' WHERE LOID = 2");
    xavora::g->g_intLMLevel = 0;
    xavora::g->g_blnCD = true;
    run("4.3.74");
    // Three digits are appended: 1111111 gains 100 here, while both logins gain 000, which leaves
    // the emptied one with "000" alone.
    EXPECT_EQ(text("SELECT CFDataParameters FROM Control"), "1111111100");
    EXPECT_EQ(column("SELECT LOPermissions FROM Logins ORDER BY LOID"), QStringList({"0111111000", "000"}));

    // 4.9.2: a ten-character CFDataParameters gets the customer-database digit.
    xavora::g->g_intDBLevel = 0;
    // Relies on the ten-character value left by the step before, so these runs cannot be
    // reordered. The login's string stays as it was, and its column must end at 15 characters.
    run("4.9.2");
    EXPECT_EQ(text("SELECT CFDataParameters FROM Control"), "11111111000");
    EXPECT_EQ(text("SELECT LOPermissions FROM Logins WHERE LOID = 1"), "0111111000");
    EXPECT_EQ(db->TableDefs("Logins")->Fields("LOPermissions").Size(), 15);
}

TEST_F(StepsTo7p4p51, ControlSettingsListsFollowTheWorkedExamples)
{
    control("CFScheduleParams TEXT(50), CFMM_Params MEMO, CFFertReportDefaultDays MEMO",
            "'1,1,1,1,1', 'M,T', '1:2,3:4,5:6,7:8,9:10,11:12'");
    exec("CREATE TABLE NominalCodes (NomID LONG, NomDepType TEXT(2))");
    // With "2" the inserted item is a 1, which cannot be told from its neighbours. The second run
    // with "1" inserts a 0 and so shows that the new item goes in third place.
    xavora::g->g_strOptionsDataMax = "2";
    run("4.0.52");
    EXPECT_EQ(text("SELECT CFScheduleParams FROM Control"), "1,1,1,1,1,1");
    exec("UPDATE Control SET CFScheduleParams = '1,1,1,1,1'");
    xavora::g->g_strOptionsDataMax = "1";
    // NominalCodes is rebuilt in its starting shape so that the step can be run on it a second
    // time.
    exec("DROP TABLE NominalCodes");
    exec("CREATE TABLE NominalCodes (NomID LONG, NomDepType TEXT(2))");
    run("4.0.52");
    EXPECT_EQ(text("SELECT CFScheduleParams FROM Control"), "1,1,0,1,1,1");

    // Six pairs become eleven. The fifth is turned round from 9:10 to 10:9, 305:600 is inserted as
    // the sixth, the old sixth moves to seventh place, and four 0:0 pairs fill the end.
    run("4.4.52");
    EXPECT_EQ(text("SELECT CFFertReportDefaultDays FROM Control"),
              "1:2,3:4,5:6,7:8,10:9,305:600,11:12,0:0,0:0,0:0,0:0");
    EXPECT_EQ(xavora::g->g_dicFertDefDays->Count(), 11);
    // The pair number and the side both count from 1, so (5, 1) is the first half of 10:9 and (6,
    // 2) the second half of 305:600. The lookup must agree with the text just stored.
    EXPECT_EQ(xavora::pf->GetFertDefDays(5, 1), 10);
    EXPECT_EQ(xavora::pf->GetFertDefDays(6, 2), 600);

    run("4.5.53");
    EXPECT_EQ(text("SELECT CFMMParams FROM Control"), "0,0,30,OTM,01/08/1996");
    exec("UPDATE Control SET CFMM_Params = 'T'");
    // The step creates CFMMParams, so the column has to go before a second run. With 'T' in place
    // of 'M,T' the first two items change from 0 to -1.
    exec("ALTER TABLE Control DROP COLUMN CFMMParams");
    run("4.5.53");
    EXPECT_EQ(text("SELECT CFMMParams FROM Control"), "-1,-1,30,OTM,01/08/1996");
}

TEST_F(StepsTo7p4p51, TransportCodesAreKeptOnlyInTheMovementMode)
{
    control("CFMM_Params MEMO, CFMMParams MEMO", "'T,M', '0,0,30,OTM,01/08/1996'");
    exec("CREATE TABLE Movements (MoveID LONG, MoveTrans TEXT(30))");
    exec("INSERT INTO Movements VALUES (1, 'OTM')");
    exec("INSERT INTO Movements VALUES (2, 'xyz')");
    // The lower-case code must survive as typed: the comparison ignores case and the stored text
    // is not rewritten.
    exec("INSERT INTO Movements VALUES (3, 'otm')");
    run("4.6.2");
    // The same resize as the first ResizeCommaList case: 24 and 3 go in as items 5 and 6, counted
    // from zero.
    EXPECT_EQ(text("SELECT CFMMParams FROM Control"), "0,0,30,OTM,01/08/1996,24,3");
    EXPECT_EQ(column("SELECT MoveTrans FROM Movements ORDER BY MoveID"), QStringList({"OTM", "", "otm"}));
}

TEST_F(StepsTo7p4p51, OnlyPureDeliveryAddressesAreDeleted)
{
    exec("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10))");
    exec("INSERT INTO Customers VALUES (1, 'D')");
    // Codes that hold D along with other letters must stay. Just the row whose whole NARecType is
    // D goes.
    exec("INSERT INTO Customers VALUES (2, 'CD')");
    exec("INSERT INTO Customers VALUES (3, 'QSD')");
    exec("INSERT INTO Customers VALUES (4, 'Q')");
    run("4.9.50");
    EXPECT_EQ(column("SELECT NAID FROM Customers ORDER BY NAID"), QStringList({"2", "3", "4"}));
    // NAParent is not in the table as built above, so this query fails unless the step has added
    // the column.
    EXPECT_EQ(value("SELECT Sum(NAParent) FROM Customers").ToLong(), 0);
}

TEST_F(StepsTo7p4p51, QuotaMonthsAreAddedPerYear)
{
    exec("CREATE TABLE Quota (QMYearID LONG NOT NULL, QMMonthID LONG NOT NULL, QMBlockCow LONG, QMBlock2ndLact LONG, "
         "QMActualLitres SINGLE DEFAULT 0)");
    // Without this unique index the second run at the end would add the months again instead of
    // failing.
    exec("CREATE UNIQUE INDEX YM ON Quota (QMYearID, QMMonthID)");
    exec("INSERT INTO Quota (QMYearID, QMMonthID) VALUES (2001, 1)");
    exec("INSERT INTO Quota (QMYearID, QMMonthID) VALUES (2002, 1)");
    run("5.0.51");
    EXPECT_EQ(count("Quota"), 24);
    // Months 16 to 26 are eleven per year, so two years gain 22 rows, which with the two original
    // rows make 24.
    EXPECT_EQ(count("Quota WHERE QMMonthID BETWEEN 16 AND 26 AND QMActualLitres = 0"), 22);
    EXPECT_THROW(run("5.0.51"), vb::Error);   // months already there break the key
}

TEST_F(StepsTo7p4p51, ManagementCodeSortKeys)
{
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSMgtCode TEXT(20))");
    // Up to two letters after a number are filled with @ to two places and the digits with zeros
    // to six, so 12A becomes 000012A@. Letters in front share the six places: AB12 gives AB0012@@.
    // Longer numbers keep their last six digits, spaces are dropped, and a code such as 12ABC is
    // just given @@ at the end. An empty code stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"123", "000123@@"}, {"12A", "000012A@"}, {"12AB", "000012AB"}, {"1A", "000001A@"}, {"A", "A@@"},
        {"A12", "A00012@@"}, {"AB1", "AB0001@@"}, {"AB12", "AB0012@@"}, {"ABC", "ABC@@"}, {"12ABC", "12ABC@@"},
        {"1234567", "234567@@"}, {"12 34", "001234@@"}, {"", ""},
    };
    int id = 0;
    for (const auto& c : cases) exec(QString("INSERT INTO Livestock VALUES (%1, '%2')").arg(++id).arg(c.first));
    run("5.2.54");
    const QStringList keys = column("SELECT MgtCodeSort FROM MgtCodeSort ORDER BY LSIDNo");
    // Must stop the test on a mismatch, because the loop below reads keys by case number and would
    // run past a shorter list.
    ASSERT_EQ(keys.size(), id);
    for (int i = 0; i < id; ++i) EXPECT_EQ(keys.at(i), QString(cases[i].second)) << cases[i].first;

    run("5.2.59");
    // These rows are added after the step has run and still show up in MgtCodeSort, so it must
    // read MROLineNos at query time and not hold a copy.
    exec("INSERT INTO MROLineNos VALUES (1, 45)");
    exec("INSERT INTO MROLineNos VALUES (2, 0)");
    EXPECT_EQ(text("SELECT MROCodeSort FROM MgtCodeSort WHERE LSIDNo = 1"), "000045@@");
    // Line number 0 gives an empty key, the same as animal 3, which has no row in MROLineNos at
    // all.
    EXPECT_EQ(text("SELECT MROCodeSort FROM MgtCodeSort WHERE LSIDNo = 2"), "");
    EXPECT_EQ(text("SELECT MROCodeSort FROM MgtCodeSort WHERE LSIDNo = 3"), "");
}

TEST_F(StepsTo7p4p51, InternalMovesAreResetWhenMostWereSent)
{
    exec("CREATE TABLE Movements (MoveID LONG, MoveDate DATETIME, MoveDocNo TEXT(18), MoveRegStatus LONG, "
         "MoveRegStatus2 LONG, MoveLSID LONG, MoveIDType TEXT(2))");
    exec("CREATE TABLE Usage (UseID LONG, UseDSID LONG, UseDesc TEXT(30), UseLSID LONG, UseQtyPerDay SINGLE, UseDate DATETIME)");
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSDeleteInd TEXT(1))");
    exec("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSLTypeUse TEXT(10))");
    exec("INSERT INTO Deadstock VALUES (70, 'Q', 'B')");
    // Six of ten sent is more than half, so the four unsent moves are reset to 0. Five of ten is
    // exactly half and must change nothing.
    for (const int sent : {6, 5}) {
        SCOPED_TRACE(sent);
        exec("DELETE FROM Movements");
        for (int i = 1; i <= 10; ++i) {
            const int status = i <= sent ? 5 : 2;
            // Both status columns take the same value, since arg() replaces every occurrence of %2
            // at once.
            exec(QString("INSERT INTO Movements VALUES (%1, #03/05/2007#, '**B1 To B2**', %2, %2, 1, 'B1')")
                     .arg(i)
                     .arg(status));
        }
        // Has single asterisks and an earlier date, and must keep status 2 in both rounds. That is
        // why the first round counts 4 reset rows and not 5.
        exec("INSERT INTO Movements VALUES (11, #03/01/2007#, '*B1 To B2*', 2, 2, 1, 'B1')");
        run("5.7.63");
        EXPECT_EQ(count("Movements WHERE MoveRegStatus = 0 AND MoveRegStatus2 = 0"), sent == 6 ? 4 : 0);
        EXPECT_EQ(count("Movements WHERE MoveID = 11 AND MoveRegStatus = 2"), 1);
    }
}

TEST_F(StepsTo7p4p51, GroupMovesFromMovementsUseTheHomeCustomerWithoutOperators)
{
    exec("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NABusName TEXT(30))");
    exec("INSERT INTO Customers VALUES (1, '^Q', 'Home')");
    exec("CREATE TABLE Movements (MoveID LONG, MoveLSID LONG, MoveDate DATETIME, MoveIDType TEXT(2))");
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSGroup LONG)");
    exec("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSDesc TEXT(30))");
    exec("INSERT INTO Livestock VALUES (5, 101)");
    exec("INSERT INTO Movements VALUES (1, 5, #02/03/2010#, 'B1')");
    // A second movement of the same animal with another type and date. Just one GroupMove row may
    // result from the two.
    exec("INSERT INTO Movements VALUES (2, 5, #02/04/2010#, 'Y1')");
    exec("INSERT INTO Deadstock VALUES (9, 'Q', '')");
    xavora::g->g_lngHomeNAID = 1;
    run("5.9.61");
    EXPECT_EQ(count("GroupMove"), 1);
    // No customer of type O exists yet, so the operator falls back to the home customer, 1.
    EXPECT_EQ(value("SELECT GPMOperator FROM GroupMove").ToLong(), 1);
    EXPECT_EQ(value("SELECT GPMGroup FROM GroupMove").ToLong(), 101);
    EXPECT_EQ(text("SELECT GPMDesc FROM GroupMove"), "Conversion");
    EXPECT_EQ(text("SELECT DSDesc FROM Deadstock"), "Condition Score");

    exec("INSERT INTO Customers VALUES (4, 'O', 'Op Four')");
    // Has a lower NAID than customer 4, so the expected 4 shows that a name starting with # is
    // passed over.
    exec("INSERT INTO Customers VALUES (3, 'O', '#Hidden')");
    EXPECT_EQ(Update_DataSet::FirstOperatorOrHome(*db), 4);
}

TEST_F(StepsTo7p4p51, PedigreeNumbersLoseBreedPrefixesAndLeadingZeros)
{
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSName TEXT(30), LSPedNo TEXT(20), "
         "LSSex TEXT(1), LSBreed TEXT(5), LSComment TEXT(40))");
    exec("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSAddInfo1 LONG, DSUserRef TEXT(15))");
    exec("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdNMREqu LONG)");
    exec("INSERT INTO Breed VALUES ('HF', 'B', 1)");
    exec("INSERT INTO Breed VALUES ('AA', 'B', 2)");
    // A leading 01 is cut off, then leading zeros, so 010012345678 becomes 12345678. HF has
    // BrdNMREqu 1 and needs no note, whereas AA has 2 and gets HFSBreed=1. The note is not added
    // twice, nor when it does not fit: the long comment has 35 characters and ten more would
    // exceed the 40 of LSComment.
    const struct { const char* ped; const char* breed; const char* comment; const char* newPed; const char* newComment; } cases[] = {
        {"01/123456", "AA", "", "/123456", "HFSBreed=1"},
        {"01 123456", "HF", "", "123456", ""},
        {"010012345678", "AA", "", "12345678", "HFSBreed=1"},
        {"0012345", "AA", "", "12345", ""},
        {"123", "AA", "", "123", ""},
        {"01 555", "AA", "HFSBreed=1", "555", "HFSBreed=1"},
        {"01 556", "AA", "a comment that is already rather lo", "556", "a comment that is already rather lo"},
    };
    int id = 0;
    for (const auto& c : cases)
        exec(QString("INSERT INTO Livestock VALUES (%1, 'B1', 'T%1', '', '%2', 'F', '%3', '%4')")
                 .arg(++id)
                 .arg(c.ped, c.breed, c.comment));
    // Returning false tells the step that no list could be loaded. The pedigree clean-up must work
    // without one.
    Update_DataSet::Services().LoadSemenList = [](std::vector<Update_DataSet::SemenListRow>&) { return false; };
    xavora::g->g_blnHUKIListLoaded = false;
    run("7.1.58");
    for (int i = 0; i < id; ++i) {
        SCOPED_TRACE(cases[i].ped);
        EXPECT_EQ(text(QString("SELECT LSPedNo FROM Livestock WHERE LSIDNo = %1").arg(i + 1)), cases[i].newPed);
        EXPECT_EQ(text(QString("SELECT LSComment FROM Livestock WHERE LSIDNo = %1").arg(i + 1)), cases[i].newComment);
    }
}

TEST_F(StepsTo7p4p51, BullNamesAreMatchedWithTheirEmbryoForm)
{
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSName TEXT(30), LSPedNo TEXT(20), "
         "LSSex TEXT(1), LSBreed TEXT(5), LSComment TEXT(40))");
    // This index is what stops two animals from sharing the tag FH99.
    exec("CREATE UNIQUE INDEX LSEarTag ON Livestock (LSEarTag)");
    exec("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSAddInfo1 LONG, DSUserRef TEXT(15))");
    exec("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdNMREqu LONG)");
    exec("INSERT INTO Livestock VALUES (1, 'B1', 'HO1234', 'VEDUZ', '', 'B', 'HF', '')");
    exec("INSERT INTO Livestock VALUES (2, 'B1', 'FH99', 'OTHER', '', 'B', 'HF', '')");
    exec("INSERT INTO Deadstock VALUES (50, 'ZI', 1, '')");
    Update_DataSet::Services().LoadSemenList = [](std::vector<Update_DataSet::SemenListRow>& rows) {
        // The name carries ET while the animal is plain VEDUZ, and the two codes have spaces
        // around them. The step must match the name anyway, take over the longer form and store
        // the codes trimmed.
        rows = {{"VEDUZ ET", 1, " FH99 ", " 7777 "}};
        return true;
    };
    xavora::g->g_blnHUKIListLoaded = false;
    run("7.1.58");
    EXPECT_TRUE(xavora::g->g_blnHUKIListLoaded);
    EXPECT_EQ(text("SELECT LSName FROM Livestock WHERE LSIDNo = 1"), "VEDUZ ET");
    EXPECT_EQ(text("SELECT LSPedNo FROM Livestock WHERE LSIDNo = 1"), "7777");
    // Another animal already carries FH99: the tag stays.
    EXPECT_EQ(text("SELECT LSEarTag FROM Livestock WHERE LSIDNo = 1"), "HO1234");
    // Deadstock takes FH99 even though the animal could not, so the clash over the tag must not
    // stop the rest of the update.
    EXPECT_EQ(text("SELECT DSUserRef FROM Deadstock"), "FH99");
}

TEST_F(StepsTo7p4p51, EweLambsThatLambedBecomeEwes)
{
    control("CFMMParams MEMO", "'a,b,c'");
    exec("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NABusName TEXT(30))");
    exec("INSERT INTO Customers VALUES (3, 'O', 'Op')");
    exec("CREATE TABLE Usage (UseID LONG, UseLSID LONG, UseDSID LONG, UseLSIDType TEXT(2), UseDate DATETIME)");
    exec("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2))");
    exec("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
    exec("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSSex TEXT(1))");
    exec("CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
         "MoveSubType TEXT(1), MoveDate DATETIME, MoveOperator SINGLE, MoveRegStatus LONG, MoveRegStatus2 LONG, "
         "MoveDesc TEXT(30), MoveDocNo TEXT(18))");
    exec("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20))");
    exec("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdNMREqu LONG)");
    exec("INSERT INTO Sex VALUES ('S', 'U', 'Unknown')");
    exec("INSERT INTO Breed VALUES ('FR', 'B', 1)");
    // The Usage rows below point to this item through UseDSID.
    exec("INSERT INTO Deadstock VALUES (8, 'B')");
    exec("INSERT INTO StockTypes VALUES ('S1', True)");
    exec("INSERT INTO Livestock VALUES (1, 'S1', 'L')");
    exec("INSERT INTO Livestock VALUES (2, 'S1', 'L')");
    exec("INSERT INTO Usage VALUES (1, 1, 8, 'S1', #03/10/2015#)");
    exec("INSERT INTO Usage VALUES (2, 1, 8, 'S1', #04/20/2015#)");
    exec("INSERT INTO Usage VALUES (3, 2, 8, 'S1', #03/10/2015#)");
    // The first record of an animal counts as its first lambing, even when a
    // later record carries an earlier date.
    exec("INSERT INTO Livestock VALUES (3, 'S1', 'L')");
    exec("INSERT INTO Usage VALUES (4, 3, 8, 'S1', #05/01/2015#)");
    exec("INSERT INTO Usage VALUES (5, 3, 8, 'S1', #02/01/2015#)");
    // Animal 2 already has a G move, so the step must add just the E move, dated one day after
    // this one. The empty MoveDesc keeps this row out of the moves() list.
    exec("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveOperator, MoveRegStatus, "
         "MoveRegStatus2, MoveDesc, MoveDocNo) VALUES ('S1', 2, 'Y', 'G', #03/20/2015#, 0, 0, 0, '', '')");
    std::vector<std::int32_t> rebuilt;
    Update_DataSet::Services().RebuildGroupMovesFromMovements = [&](std::int32_t id) { rebuilt.push_back(id); };
    run("7.4.51");

    // Lists the moves written by the step for one animal, which are recognised by a filled
    // MoveDesc. Each entry holds the subtype, date, MoveDocNo and operator.
    auto moves = [&](int lsid) {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(
            QString("SELECT * FROM Movements WHERE MoveLSID = %1 AND MoveDesc <> '' ORDER BY MoveDate").arg(lsid),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("MoveSubType").Value()) + " " +
                       vb::CStr(rs->Fields("MoveDate").Value()) + " " + vb::NzStr(rs->Fields("MoveDocNo").Value()) +
                       " " + QString::number(rs->Fields("MoveOperator").Value().ToLong());
        rs->Close();
        return out;
    };
    // Formats through the same CStr as moves(), so the comparison does not depend on the date
    // format in use.
    auto d = [](int m, int day) { return vb::CStr(vb::Variant(vb::DateSerial(2015, m, day))); };
    // The G move falls on the day before the first lambing and the E move a month after it: 10
    // March gives 9 March and 10 April. The lambing of 20 April plays no part. Operator 3 is the
    // one O customer.
    EXPECT_EQ(moves(1), QStringList({"G " + d(3, 9) + " L 3", "E " + d(4, 10) + " G 3"}));
    EXPECT_EQ(moves(2), QStringList({"E " + d(3, 21) + " L 3"}));
    // Counts from 1 May, the first record, and not from the earlier date of 1 February in the
    // later one.
    EXPECT_EQ(moves(3), QStringList({"G " + d(4, 30) + " L 3", "E " + d(6, 1) + " G 3"}));
    EXPECT_EQ(column("SELECT LSSex FROM Livestock"), QStringList({"E", "E", "E"}));
    // One call per animal, although five movements were written in all.
    EXPECT_EQ(rebuilt.size(), 3u);
    EXPECT_EQ(text("SELECT SexDesc FROM Sex"), "U/c Lamb");
    EXPECT_EQ(value("SELECT BrdNMREqu FROM Breed").ToLong(), 20);
    // The same resize as the last ResizeCommaList case, in which 30 replaces the old third item.
    EXPECT_EQ(text("SELECT CFMMParams FROM Control"), "a,b,30,OTM,,999,,,72,8");
}

} // namespace
