// The animal lists: the animal-selection grid on a small herd; the live
// lists of stock recorded as groups (head counts per breed and sex from the
// flock movements, the modes, filters and lists) and the refused requests.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds a flock kept as group records, where one Livestock row stands for many head and the count
// comes from the quantities in Movements. SetUp builds the tables and the movements, and the tests
// compare the lists as short texts. A changed quantity or an added movement alters the totals
// expected in several tests.
class LiveLists : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        // The base class has to run first, since g, pf and the database used below come from it.
        ulvtest::ScratchDataSet::SetUp();
        // The animals module works through its own shared pointers, so they are set to the objects
        // of this fixture before a report method is called.
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        // This text ends the names of the temporary queries, as in TEMP_SDMOVEMENTDATAPC7, which
        // the tests look up by name.
        g->g_strPCID = "PC7";
        g->g_cnstValidAniLSTypes = vb::Variant("B,S");
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), LSName TEXT(40), "
            "LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), LSBreed TEXT(5), "
            "LSColour TEXT(10), LSGroup LONG, LSDamID LONG, LSGenDamID LONG, LSSireID LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STNoLocs INTEGER)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        // MoveID is a counter, so its order is the order in which the movements are entered; the
        // movement test sorts by it.
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2), MoveQty SINGLE, MoveLastType TEXT(4), MoveDestination LONG, "
            "MoveSource LONG, MoveInvID LONG, MoveIDMark TEXT(30), MoveDesc TEXT(30), MoveDocNo TEXT(15), MoveTrans TEXT(30))");
        // The farm (1), its second holding (2), a seller (3) and a buyer (4);
        // invoice line 5 a purchase from the seller, 6 a birth on the farm.
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(40), NAMAFFHold TEXT(20), NARecType TEXT(10))");
        run("CREATE TABLE Invoice (InvID LONG, InvSOrDestID LONG)");
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdDesc TEXT(30))");
        run("INSERT INTO Customers VALUES (1, 'Home Farm', '', '^B')");
        run("INSERT INTO Customers VALUES (2, 'Out Farm', '', '@')");
        run("INSERT INTO Customers VALUES (3, 'Hill Farm', '', 'B')");
        run("INSERT INTO Customers VALUES (4, 'County Market', '', 'S')");
        run("INSERT INTO Invoice VALUES (5, 3)");
        run("INSERT INTO Invoice VALUES (6, 1)");
        for (const char* s : {"('B','C','F','Cow')", "('S','E','F','Ewe')", "('S','L','M','Lamb')", "('S','R','M','Ram')"})
            run(QStringLiteral("INSERT INTO Sex VALUES ") + s);
        run("INSERT INTO StockTypes VALUES ('B1', False, 2)");
        // S1 and S2 differ in STBNoFlag: ewe 30 under S1 is recorded singly, while the S2 rows are
        // groups. B1 also has the flag off but has 2 in STNoLocs, and its animals are single ones.
        run("INSERT INTO StockTypes VALUES ('S1', True, 0)");
        run("INSERT INTO StockTypes VALUES ('S2', False, 0)");
        run("INSERT INTO StockLocGroup VALUES ('S', 1, 'Flock Hill')");
        run("INSERT INTO StockLocGroup VALUES ('S', 2, 'Low Field')");
        // Group records of the flock: 20 Texel ewes, 21 Texel lambs, 22
        // Suffolk ewes, 23 Texel rams (all sold again); 30 a ewe recorded on
        // her own, 1 a cow.
        animal(20, "S2", "E", "TX", 1);
        animal(21, "S2", "L", "TX", 1);
        animal(22, "S2", "E", "SU", 2);
        animal(23, "S2", "R", "TX", 1);
        animal(30, "S1", "E", "TX", 1);
        animal(1, "B1", "C", "HO", 0);
        // Purchases and births add, sales and deaths subtract. Group 20 comes to 50 - 5 = 45 with
        // the 7 left out, 21 to 30 - 2 = 28, 22 stays at 10 and 23 ends at 2 - 2 = 0.
        move(20, "PE", 50);
        move(20, "YE", 5);
        move(20, "FE", 7);   // a movement of a kind the flock count leaves out
        move(21, "BE", 30);
        move(21, "ZE", 2);
        move(22, "PE", 10);
        move(22, "TE", 3);   // moved within the farm: on and off
        move(23, "PE", 2);
        move(23, "YE", 2);
    }
    void TearDown() override
    {
        // The module's pointers are let go before the base class clears up, so they do not keep
        // this test's objects alive into the next one.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    void animal(int id, const char* type, const char* sex, const char* breed, int group)
    {
        // The values have no column names and must follow the order of CREATE TABLE Livestock
        // above. %1 occurs twice, so group 20 also gets the tag T20.
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', 'T%1', '', '', '', '', '', #01/01/2020#, '%3', '%4', '', "
                           "%5, 0, 0, 0)")
                .arg(id)
                .arg(type, sex, breed)
                .arg(group));
    }
    // A flock line as the flock entry stores it: a purchase (P) or birth (B)
    // with its invoice line, a sale (Y) or death (Z) by its sub-type, a move
    // within the farm (T) or between two outside holdings (F).
    void move(int id, const char* idType, double qty)
    {
        const QChar k = QLatin1Char(idType[0]);
        const int inv = k == QLatin1Char('P') ? 5 : k == QLatin1Char('B') ? 6 : 0;
        const QString sub = k == QLatin1Char('Y') || k == QLatin1Char('Z') ? QString(k) : QString();
        // Births and deaths run from holding 1 to holding 1, so the two places do not tell them
        // apart; the invoice line or the sub-type does.
        const int from = k == QLatin1Char('T') ? 1 : k == QLatin1Char('F') ? 3 : k == QLatin1Char('P') ? 3 : 1;
        const int to = k == QLatin1Char('T') ? 2 : k == QLatin1Char('F') ? 4 : k == QLatin1Char('Y') ? 4 : 1;
        run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveQty, "
                           "MoveLastType, MoveDestination, MoveSource, MoveInvID) VALUES (%1, 'M', '%2', #03/01/2021#, '%3', "
                           "%4, '', %5, %6, %7)")
                .arg(id)
                .arg(sub, QString::fromLatin1(idType))
                .arg(qty)
                .arg(to)
                .arg(from)
                .arg(inv));
    }
    // "LSIDNo:Type" of every row, by animal number.
    static std::string rows(const jet::RecordsetPtr& rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("LSIDNo").Value()) + ":" + vb::NzStr(rs->Fields("Type").Value());
        // The sort is by text, which agrees with the order of the numbers as long as they have the
        // same count of digits.
        out.sort();
        return out.join(", ").toStdString();
    }
    // Returns the error number with "Source: Description", or 0 and an empty text when nothing is
    // thrown, so a request wrongly accepted shows up as a wrong number.
    static std::pair<long, QString> errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const vb::Error& e) {
            return {e.Number(), e.Source() + ": " + e.Description()};
        }
        return {0, {}};
    }
    CAniReports reports;
};

TEST_F(LiveLists, HeadCountsPerBreedAndSex)
{
    // The stock type S2 keeps out ewe 30 and cow 1, and without a mode the empty group 23 is left
    // out too.
    auto rs = reports.LoadLiveAniRecords("S2");
    EXPECT_EQ(rows(rs), "20:45 TX Ewes, 21:28 TX Lambs, 22:10 SU Ewes");
    // Ordered by sex: lambs before ewes.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("LSIDNo").Value(), vb::Variant(21));
    // The breed is padded to five characters, the width of LSBreed, and a sort digit for the sex
    // follows: TX, three blanks, then 1.
    EXPECT_EQ(rs->Fields("TypeSort").Value(), vb::Variant("TX   1"));
    EXPECT_EQ(vb::NzLng(rs->Fields("ActiveTot").Value()), 28);
    EXPECT_EQ(rs->Fields("TypeDesc").Value(), vb::Variant("TX Lambs"));
    EXPECT_EQ(rs->Fields("SexReal").Value(), vb::Variant("M"));

    // Everything but the expected rows is an argument of LoadLiveAniRecords; an empty text or a 0
    // leaves that filter off.
    struct Case {
        std::int32_t mode;
        const char* breed;
        std::int32_t group;
        const char* groupName;
        const char* sex;
        const char* sexReal;
        const char* rows;
    };
    // Mode 3 keeps groups with no head left, hence 23:0, while modes 0 and 1 drop them. A breed
    // may be a comma list, in which the unknown XX does no harm, and the group name may be a
    // pattern: Low* finds Low Field. O'Brien must give an empty list and not a syntax error, which
    // shows that the apostrophe is doubled.
    const Case cases[] = {
        {3, "", 0, "", "", "", "20:45 TX Ewes, 21:28 TX Lambs, 22:10 SU Ewes, 23:0 TX Rams"},
        {1, "", 0, "", "", "", "20:45 TX Ewes, 21:28 TX Lambs, 22:10 SU Ewes"},
        {0, "TX", 0, "", "", "", "20:45 TX Ewes, 21:28 TX Lambs"},
        {0, "SU,XX", 0, "", "", "", "22:10 SU Ewes"},
        {3, "", 1, "", "", "", "20:45 TX Ewes, 21:28 TX Lambs, 23:0 TX Rams"},
        {0, "", 0, "Low*", "", "", "22:10 SU Ewes"},
        {0, "", 0, "", "E", "", "20:45 TX Ewes, 22:10 SU Ewes"},
        {3, "", 0, "", "", "M", "21:28 TX Lambs, 23:0 TX Rams"},
        {0, "O'Brien", 0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.breed << c.group << c.groupName << c.sex << c.sexReal);
        EXPECT_EQ(rows(reports.LoadLiveAniRecords("S2", c.breed, {}, {}, c.group, c.groupName, {}, c.sex, c.sexReal, c.mode)),
                  c.rows);
    }
    // A list of group records: every group of the list, whatever the mode.
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("", {}, {}, {}, 0, {}, {}, {}, {}, 0, vb::Variant("23, 22"))),
              "22:10 SU Ewes, 23:0 TX Rams");
    // The temporary queries are gone after the call.
    for (long i = 0; i < db->QueryDefs().Count(); ++i)
        EXPECT_FALSE(db->QueryDefs().Item(i)->Name().startsWith("TEMP_DIARY")) << db->QueryDefs().Item(i)->Name().toStdString();
}

TEST_F(LiveLists, RefusedRequests)
{
    struct Case {
        const char* type;
        const char* list;
        long error;
        const char* text;
    };
    // A type must be complete, so a lone S is refused even next to a valid S2, and B1 cannot be
    // combined with S2 because one is kept singly and the other in groups. A list has to be
    // numbers parted by single commas. "20) OR (1=1" would otherwise close the bracket of the
    // condition, and "20,,21" has an empty entry.
    const Case cases[] = {
        {"S", "", 94993, "LoadLiveAniRecords: Partial LSIDType Supplied - Cannot Handle!"},
        {"S2,B", "", 94993, "LoadLiveAniRecords: Partial LSIDType Supplied - Cannot Handle!"},
        {"B1,S2", "", 94994, "LoadLiveAniRecords: Request for Mixed Individual & Diary Type Records - Cannot Handle!"},
        {"S2", "20) OR (1=1", 5, "LoadLiveAniRecords: Invalid Animal List: 20) OR (1=1"},
        {"S2", "20,,21", 5, "LoadLiveAniRecords: Invalid Animal List: 20,,21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // An empty text is passed as an empty Variant, so the first three cases reach the type
        // checks without any list.
        const vb::Variant list = *c.list ? vb::Variant(c.list) : vb::Variant();
        // The source of the error is the method name, which is why each expected text starts with
        // LoadLiveAniRecords.
        const auto [number, text] = errorOf([&] { reports.LoadLiveAniRecords(c.type, {}, {}, {}, 0, {}, {}, {}, {}, 0, list); });
        EXPECT_EQ(number, c.error);
        EXPECT_EQ(text.toStdString(), c.text);
    }
}

TEST_F(LiveLists, FlockMovementsOfTheAnimalsOfAQuery)
{
    // The method takes its animals from a stored query, so one is created with the two groups
    // wanted.
    db->CreateQueryDef("TEMP_ANIMALSQPC7", "SELECT LSIDNo FROM Livestock WHERE LSIDNo IN (20, 21)");
    const QString sql = reports.SDMovementDataQuery("TEMP_ANIMALSQPC7", vb::Date(), vb::Date(), QString(), QString(), 0, 0, QString(),
                                                    false, true, false, QString(), false, QString());
    // An ORDER BY is added to the returned text, so that text must not end in a sort clause or a
    // semicolon of its own.
    auto rs = db->OpenRecordset(sql + " ORDER BY MoveID", jet::dbOpenSnapshot);
    QStringList got;
    for (; !rs->EOF_(); rs->MoveNext())
        got << vb::NzStr(rs->Fields("LSIDNo").Value()) + rs->Fields("LSSex").Value().ToString() + ":"
                   + vb::NzStr(rs->Fields("NetOn").Value());
    // NetOn is signed, plus for head coming on and minus for head going off. The figures add up to
    // the 45 and 28 of the head counts, and the movement of 7 is missing here as well.
    EXPECT_EQ(got.join(' ').toStdString(), "20E:50 20E:-5 21L:30 21L:-2");
    // Unlike the queries behind the live lists, this one has to remain after the call. Looking up
    // an unknown name throws, so no exception means that it is there.
    EXPECT_NO_THROW(db->QueryDefs()("TEMP_SDMOVEMENTDATAPC7"));
    // A query name with a closing bracket is refused with error 5, as it would break out of a
    // bracketed name.
    EXPECT_EQ(errorOf([&] {
                  reports.SDMovementDataQuery("Q]; DROP", vb::Date(), vb::Date(), QString(), QString(), 0, 0, QString(), false,
                                              true, false, QString(), false, QString());
              }).first,
              5);
}

// Holds five single cattle with parents, holdings and movements, for the selection grid and the
// live list of animals recorded one by one. The two helpers fill Livestock and Movements, and
// rows() turns a recordset into text for comparison. SetUp creates more tables than it fills,
// because the queries name them even when they have no rows.
class SelectionLists : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        // The module also needs the DAO_ADO object. The fixture owns one for each test and shares
        // it here, and TearDown releases it with the other two.
        ulvanimals::DAO_ADO = dao;
        g->g_strPCID = "PC7";
        g->g_cnstValidAniLSTypes = vb::Variant("B,S");
        // A fixed day keeps results that depend on today, such as ages, the same whenever the
        // tests run.
        g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        g->g_sngMonthsFactor = 30.4f;
        g->g_strHomeCountry = "E";
        // Both dictionaries get a key for each stock letter listed in g_cnstValidAniLSTypes.
        g->g_dicGest->Add("B", 283);
        g->g_dicGest->Add("S", 147);
        g->g_dicPredictDue->Add("B", 0);
        g->g_dicPredictDue->Add("S", 0);
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), LSName TEXT(40), "
            "LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), LSBreed TEXT(4), "
            "LSColour TEXT(4), LSGroup LONG, LSDamID LONG, LSGenDamID LONG, LSSireID LONG, LSComment TEXT(100), "
            "LSHealthInd TEXT(7))");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdDesc TEXT(30), BrdNMREqu TEXT(4), "
            "BrdEngEqu TEXT(4), BrdIreEqu TEXT(4), BrdWelEqu TEXT(4), BrdScoEqu TEXT(4))");
        // This table stays empty although each animal has the colour BW, so the lists must keep an
        // animal whose colour has no row to join to.
        run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1), ClrDesc TEXT(20))");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STNoLocs INTEGER)");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveLastType TEXT(4), MoveInvID LONG, "
            "MoveDestination LONG, MoveSubType TEXT(1), MoveDate DATETIME, MoveType TEXT(1), MoveIDType TEXT(2), "
            "MoveDesc TEXT(30), MoveIDMark TEXT(20), MoveDocNo TEXT(20), MoveTrans TEXT(10), MoveQty SINGLE, "
            "MoveSource LONG)");
        run("CREATE TABLE Invoice (InvID LONG, InvSorDestID LONG, InvNet CURRENCY, InvVAT CURRENCY, InvNAID LONG)");
        run("CREATE TABLE Customers (NAID LONG, NARecType TEXT(4), NABusName TEXT(40), NAMAFFHold TEXT(14))");
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseDSID LONG, UseDSLoc LONG, UseType TEXT(1), "
            "UseSubType TEXT(1), UseDate DATETIME, UseDSIDType TEXT(2), UseNAID LONG, UseDesc TEXT(50), "
            "UseQtyPerDay DOUBLE, UseDays LONG, UseBatchNo TEXT(20), UseAddInfo1 DOUBLE)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSIDType TEXT(2), DSDesc TEXT(30), DSMeatQDays LONG, "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG, DSLTypeUse TEXT(10))");
        run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 DOUBLE, MAQty2 DOUBLE, MAQty3 DOUBLE, "
            "MAFat DOUBLE, MAProtein DOUBLE, MACellCount LONG)");
        run("CREATE TABLE LSAddInfo (LSALSID LONG, LSABWEBV TEXT(10), LSAGLEBV TEXT(10), LSACEEBV TEXT(10), LSACV TEXT(10), "
            "LSA2DMEBV TEXT(10), LSA2DGEBV TEXT(10), LSA4DGEBV TEXT(10), LSAMSEBV TEXT(10), LSAMDEBV TEXT(10), "
            "LSABFEBV TEXT(10), LSABV TEXT(10), LSAPV TEXT(10))");
        run("CREATE TABLE MROLineNos (MROLSID LONG, MROLNo LONG)");
        run("CREATE TABLE GroupMove (GPMLSID LONG, GPMGroup LONG, GPMDate DATETIME, GPMLDate DATETIME)");
        // Both sort texts are padded on the left so that text order follows number order: code 2
        // becomes nine blanks and a 2 and comes before 10. A line number 45 would give 000045@@.
        // MROLineNos is empty here, so the left join keeps each animal and MROCodeSort is an empty
        // text.
        db->CreateQueryDef("MgtCodeSort", "SELECT Livestock.LSIDNo, Right('          ' & Livestock.LSMgtCode, 10) AS "
                                          "MgtCodeSort, iif(MROLNo > 0, right$('000000' & MROLNo, 6) & '@@', '') AS "
                                          "MROCodeSort FROM Livestock LEFT JOIN MROLineNos ON MROLineNos.MROLSID = "
                                          "Livestock.LSIDNo");
        run("INSERT INTO Sex VALUES ('B', 'C', 'F', 'Cow')");
        run("INSERT INTO Sex VALUES ('B', 'H', 'F', 'Heifer')");
        run("INSERT INTO Sex VALUES ('B', 'B', 'M', 'Bull')");
        run("INSERT INTO Breed VALUES ('HO', 'B', 'Holstein', '01', 'HOL', 'HOI', 'HOW', 'HOS')");
        run("INSERT INTO StockLocGroup VALUES ('B', 1, 'Milkers')");
        run("INSERT INTO StockTypes VALUES ('B1', False, 2)");
        run("INSERT INTO Customers VALUES (1, '^', 'Home Farm', '12/345/6789')");
        run("INSERT INTO Customers VALUES (2, '', 'Mart', '')");
        run("INSERT INTO Customers VALUES (3, '', 'Grazing', '98/765/4321')");
        // 1 a cow on the farm; 2 her heifer calf by bull 3; 3 a bull, sold;
        // 4 a cow away at grazing; 9 a reference dam.
        animal(1, "UK100001", "1", "C", "2015-01-01", 0, 0, 0);
        // The three numbers are the dam, the genetic dam and the sire, so this calf shows the tag
        // of cow 1 in both dam columns and that of bull 3 as sire.
        animal(2, "UK100002", "2", "H", "2020-03-01", 1, 1, 3);
        animal(3, "UK100003", "3", "B", "2014-01-01", 0, 0, 0);
        animal(4, "UK100004", "4", "C", "2016-01-01", 9, 9, 0);
        // The R goes into LSDeleteInd. It keeps this row out of the lists, yet its tag must still
        // appear as the dam of cow 4.
        animal(9, "Unknown Dam", "", "C", "2000-01-01", 0, 0, 0, "R");
        // MoveLastType has an M on the latest movement of an animal and not on an earlier one:
        // bull 3 has P, then SM, and cow 4 has P, then M. A movement added later must take the M
        // over from the one before it.
        move(1, "PM", "2019-01-01", "PE", "", 1);
        move(2, "PM", "2020-03-01", "BE", "", 1);
        move(3, "P", "2019-01-01", "PE", "", 1);
        move(3, "SM", "2021-03-01", "YE", "Y", 2);
        move(4, "P", "2019-01-01", "PE", "", 1);
        move(4, "M", "2021-04-01", "TE", "", 3);
    }
    void TearDown() override
    {
        // All three module pointers are released before the base class clears up.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    static QString d(const char* iso)
    {
        const QString t = QString::fromLatin1(iso);
        // Jet reads date literals month first, so 2020-03-01 becomes #03/01/2020#. The text is cut
        // at fixed places and needs two-digit months and days.
        return QStringLiteral("#%1/%2/%3#").arg(t.mid(5, 2), t.mid(8, 2), t.left(4));
    }
    void animal(int id, const char* tag, const char* mgt, const char* sex, const char* dob, int dam, int genDam, int sire,
                const char* ind = "")
    {
        // The values follow the column order of CREATE TABLE Livestock. The markers are filled in
        // rising order, so the arguments run tag, code, indicator, date, sex, which is not the
        // order of the parameters.
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'B1', '%2', '%3', 'Name%1', '', 'EID%1', '%4', %5, '%6', 'HO', "
                           "'BW', 1, %7, %8, %9, '', '')")
                .arg(id)
                .arg(tag, mgt, ind, d(dob), sex)
                .arg(dam)
                .arg(genDam)
                .arg(sire));
    }
    void move(int id, const char* lastType, const char* date, const char* idType, const char* sub, int dest)
    {
        // The columns are named here, so their order is free, but the markers must still agree
        // with the chain of arguments: %3 is the destination, then come sub-type, date and
        // identity type.
        run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveLastType, MoveInvID, MoveDestination, MoveSubType, MoveDate, "
                           "MoveType, MoveIDType, MoveDesc, MoveIDMark, MoveDocNo, MoveTrans, MoveQty, MoveSource) "
                           "VALUES (%1, '%2', 0, %3, '%4', %5, 'M', '%6', '', '', '', '', 1, 0)")
                .arg(id)
                .arg(lastType)
                .arg(dest)
                .arg(sub, d(date), idType));
    }
    // The named fields of every row, rows sorted.
    static std::string rows(const jet::RecordsetPtr& rs, const QStringList& fields, bool sort = true)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // NzStr turns a Null into an empty text, so an animal without a dam gives an empty
            // cell and the number of bars stays the same.
            for (const QString& f : fields) cells << vb::NzStr(rs->Fields(f).Value());
            out << cells.join('|');
        }
        // Sorting is switched off where the order of the query itself is under test.
        if (sort) out.sort();
        return out.join(", ").toStdString();
    }
    std::shared_ptr<DAO_ADO_Functions> dao = std::make_shared<DAO_ADO_Functions>();
    CAniReports reports;
};

TEST_F(SelectionLists, GridOfTheAnimalsOfAStockType)
{
    // Every animal of the type but the reference dam, with its parents.
    auto rs = reports.LoadAniSelectGridRecords2("B");
    // The sold bull 3 is listed too, since the grid does not go by status. Cow 4 shows her dam's
    // tag although animal 9 has no row of its own. The sort column is not the plain tag: UK100001
    // becomes UK10000100001.
    EXPECT_EQ(rows(rs, {"LSIDNo", "Tag", "LSEarTag", "LSName", "DamLSEarTag", "DamLSEarTagSort", "GenDamLSEarTag",
                        "SireLSEarTag", "TagText"}),
              "1||UK100001|Name1|||||, 2||UK100002|Name2|UK100001|UK10000100001|UK100001|UK100003|, 3||UK100003|Name3|||||, "
              "4||UK100004|Name4|Unknown Dam|Unknown n Dam|Unknown Dam||");
    const QStringList names{"LSIDNo", "Tag", "LSEarTag", "XLSEarTagSort", "LSMgtCode", "XLSMgtCodeSort", "LSDoB", "LSDoBSort",
                            "AgeInDays", "AgeInMonths", "SexDesc", "BrdOfficial", "BrdDesc", "LSColour", "LSName", "SLGDesc",
                            "DateOnFarm", "DateOnFarmSort", "SourceName", "DamLSEarTag", "DamLSEarTagSort", "GenDamLSEarTag",
                            "GenDamLSEarTagSort", "SireLSEarTag", "SireLSEarTagSort", "DateOffFarm", "DateOffFarmSort",
                            "DestName", "BSPSStatus", "BSPSRetained", "MeatQuarantine", "MilkQuarantine", "TreatmentNeeded",
                            "TagText"};
    // The count is asserted first, so the loop below cannot ask for a field beyond the last one.
    // Names are compared in upper case because only the order and the spelling matter.
    ASSERT_EQ(rs->Fields().Count(), names.size());
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(rs->Fields(i).Name().toUpper().toStdString(), names[i].toUpper().toStdString());
    // The tag column after the codes, and the electronic identifier for output.
    auto after = reports.LoadAniSelectGridRecords2("B", {}, {}, 0, 0, {}, {}, {}, {}, {}, 0, "ALL", "ALL", true, "ALL", {}, {},
                                                   false, true);
    // Tag moves from position 1 to 5, the four columns it passes each move up one place, and LSEID
    // is added at the end, at 34, so the others keep their positions.
    ASSERT_EQ(after->Fields().Count(), names.size() + 1);
    EXPECT_EQ(after->Fields(1).Name(), "LSEarTag");
    EXPECT_EQ(after->Fields(5).Name(), "Tag");
    EXPECT_EQ(after->Fields(names.size()).Name(), "LSEID");
    EXPECT_EQ(rows(after, {"LSIDNo", "LSEID"}), "1|EID1, 2|EID2, 3|EID3, 4|EID4");
    // The temporary queries are gone after the call.
    EXPECT_THROW(db->QueryDefs()("TEMP_ANI_SELECT_BASE2PC7"), vb::Error);
    // Looking up a stored query that does not exist throws, which is the proof that it was
    // removed.
    EXPECT_THROW(db->QueryDefs()("TEMP_ANI_SELECT_SUBBASE2PC7"), vb::Error);
}

TEST_F(SelectionLists, LiveAnimalsByTheirLatestMainMovement)
{
    const QStringList f{"RLSIDNo", "RLSEarTag", "RSexDesc", "RUseType", "RUseDateSort", "RNAMAFFHold"};
    // Bull 3 is missing because his latest movement is a sale. The date is a day number: 44287 is
    // 1 April 2021, the move to grazing and not the purchase of 2019. The holding number belongs
    // to the destination of that same movement.
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("B1"), f, false),
              "1|UK100001|Cow|M|43466|12/345/6789, 2|UK100002|Heifer|M|43891|12/345/6789, "
              "4|UK100004|Cow|M|44287|98/765/4321");
    // Mode 1 returns the animals on the home farm and mode 2 those away from it; without a mode
    // both come.
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("B1", {}, {}, {}, 0, {}, {}, {}, {}, 1), {"RLSIDNo"}), "1, 2");
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("B1", {}, {}, {}, 0, {}, {}, {}, {}, 2), {"RLSIDNo"}), "4");
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("B1", {}, {}, {}, 0, {}, {}, "H"), {"RLSIDNo"}), "2");
    // The only male is the sold bull, so the filter on the real sex leaves nothing.
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("B1", {}, {}, {}, 0, {}, {}, {}, "M"), {"RLSIDNo"}), "");
    // The group name is matched as a pattern against Milkers, the group to which the helper
    // assigns each animal.
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("B1", {}, {}, {}, 0, "Milk*"), {"RLSIDNo"}), "1, 2, 4");
    // A list: its animals whatever their status, the sold bull too.
    EXPECT_EQ(rows(reports.LoadLiveAniRecords("", {}, {}, {}, 0, {}, {}, {}, {}, 0, vb::Variant("3,1")), {"RLSIDNo", "RUseSubType"}),
              "1|, 3|Y");
    EXPECT_THROW(db->QueryDefs()("TEMP_LIVE_ANI_QPC7"), vb::Error);
}

} // namespace
