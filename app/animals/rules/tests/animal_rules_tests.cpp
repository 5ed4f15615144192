// The movement chain and group-move rebuild, the foster-dam chain and the
// recount of group feed records, each on a small data set holding the tables
// they read.
#include "app/tests/ScratchDataSet.h"
#include "app/Globals.h"
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace animal_rules_tests {

namespace {

double Day(int y, int m, int d) { return vb::DateSerial(y, m, d).serial; }

class AnimalRules : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        Temp_Shared_Stuff::ResetAmendSimpleUsageRecord();
        Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSDOB DATETIME, LSSex TEXT(1), LSGroup LONG, "
            "LSDamID LONG, LSGenDamID LONG)");
        Run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        Run("CREATE TABLE Movements (MoveID LONG, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveDestination LONG, MoveDocNo TEXT(18), MoveInvID LONG, "
            "MovePrevID LONG, MoveIDType TEXT(2), MoveLastType TEXT(2))");
        Run("CREATE TABLE Invoice (InvID LONG, InvType TEXT(1), InvNom TEXT(4), InvSorDestID LONG)");
        Run("CREATE TABLE Customers (NAID LONG, NARecType TEXT(10))");
        Run("CREATE TABLE NominalCodes (NomType TEXT(1), NomNo LONG, NomDesc TEXT(30), NomStkType TEXT(2), "
            "NomDFVAT TEXT(1), NomDFCostC TEXT(4), NomDFDescNo LONG, NomSeq LONG)");
        Run("CREATE TABLE Description (DesID LONG, DesDesc TEXT(30))");
        Run("CREATE TABLE Deadstock (DSIDNo LONG, DSFixed TEXT(2), DSLTypeUse TEXT(10))");
        Run("CREATE TABLE Usage (UseID LONG, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), UseLSID LONG, "
            "UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, UseDesc TEXT(30), "
            "UseValue CURRENCY, UseNAID LONG, UseBatchNo TEXT(15), UseCCNo TEXT(4), UseAssetNom TEXT(4), "
            "UseTradNom TEXT(4), UseNegAsset TEXT(4), UseNegTrad TEXT(4), UseNegCC TEXT(4), UseDSLoc LONG, "
            "UseLSSize SINGLE, UseTrans TEXT(60), UseIDMark TEXT(30), UseSeasonNo LONG, UseAddInfo1 LONG, "
            "UseAvValue CURRENCY, UseDateEst DATETIME, UseQtyPerDayEst SINGLE, UseDaysEst LONG, UseSizeEst SINGLE, "
            "UseStatus INTEGER, UseQuarterFL LONG, UseQuarterFR LONG, UseQuarterBL LONG, UseQuarterBR LONG, "
            "UseChecked YESNO)");
        Update_DataSet::CreateTableGroupMove(*db);
        // The farm's main address, an associated holding and two outside businesses.
        Run("INSERT INTO Customers VALUES (1, '^B')");
        Run("INSERT INTO Customers VALUES (2, '@')");
        Run("INSERT INTO Customers VALUES (3, 'B')");
        Run("INSERT INTO Customers VALUES (4, 'S')");
        Run("INSERT INTO NominalCodes VALUES ('S', 1, 'Dairy cows', 'BD', '', '', 0, 0)");
        Run("INSERT INTO NominalCodes VALUES ('S', 2, 'Beef', 'BB', '', '', 0, 0)");
        Run("INSERT INTO StockTypes VALUES ('SE', True)");
        Run("INSERT INTO StockTypes VALUES ('SG', False)");
    }
    void TearDown() override
    {
        Temp_Shared_Stuff::ResetAmendSimpleUsageRecord();
        xavtest::ScratchDataSetTest::TearDown();
    }


    void Animal(long id, const char* type, const char* dob, long group = 0, const char* sex = "F")
    {
        Run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', %3, '%4', %5, 0, 0)")
                .arg(id).arg(type, dob, sex).arg(group));
    }
    // A movement; date is a month-first literal.
    void Move(long id, long lsid, const char* type, const char* sub, const char* date, long dest, long inv = 0,
              const char* docNo = "")
    {
        Run(QStringLiteral("INSERT INTO Movements VALUES (%1, 'ZZ', %2, '%3', '%4', %5, %6, '%7', %8, -1, '--', '--')")
                .arg(id).arg(lsid).arg(type, sub, date).arg(dest).arg(docNo).arg(inv));
    }
    void Invoice(long id, const char* type, const char* nom, long business)
    {
        Run(QStringLiteral("INSERT INTO Invoice VALUES (%1, '%2', '%3', %4)").arg(id).arg(type, nom).arg(business));
    }
    void GroupMove(long id, long lsid, const char* date, long group, long sysDel = 0, const char* leave = "#01/01/1961#")
    {
        Run(QStringLiteral("INSERT INTO GroupMove (GPMID, GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, "
                           "GPMOperator, GPMDesc) VALUES (%1, %2, %3, %4, False, %5, %6, 0, '')")
                .arg(id).arg(lsid).arg(date, leave).arg(sysDel).arg(group));
    }
    QString Moves(const char* field, long lsid)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT %1 FROM Movements WHERE MoveLSID = %2 ORDER BY MoveID").arg(field).arg(lsid),
            jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(0L).Value());
        return out.join(QLatin1Char(','));
    }
    double Leave(long gpmID) { return Num(QStringLiteral("SELECT GPMLDate FROM GroupMove WHERE GPMID = %1").arg(gpmID)); }
    long Flag(const char* field, long gpmID)
    {
        return static_cast<long>(Num(QStringLiteral("SELECT %1 FROM GroupMove WHERE GPMID = %2").arg(field).arg(gpmID)));
    }

};

TEST_F(AnimalRules, MovementKindsFollowWhereTheAnimalWas)
{
    // Cow 1 is born on the farm (bought on its birth date from the main
    // address), moves between own holdings, changes enterprise and is sold
    // while on the associated holding.
    Animal(1, "BD", "#03/01/2020#");
    Invoice(10, "P", "S1", 1);
    Invoice(11, "S", "S2", 3);
    Move(101, 1, "M", "A", "#03/01/2020#", 1, 10);
    Move(102, 1, "M", "A", "#05/01/2020#", 2, 0, "**B1 To B2**");
    Move(103, 1, "M", "Y", "#06/01/2020#", 3, 11);
    // Cow 2 is bought from outside after its birth, goes away, between two
    // outside businesses, comes back, goes away again and is sold from there.
    Animal(2, "BD", "#01/01/2020#");
    Invoice(20, "R", "S1", 3);
    Move(201, 2, "M", "A", "#03/01/2020#", 1, 20);
    Move(202, 2, "M", "A", "#04/01/2020#", 3);
    Move(203, 2, "M", "A", "#05/01/2020#", 4);
    Move(204, 2, "M", "A", "#06/01/2020#", 1);
    Move(205, 2, "M", "A", "#07/01/2020#", 3);
    Move(206, 2, "M", "Y", "#08/01/2020#", 4, 11);
    // A recorded sheep is born when the supplier is the destination; a cow
    // bought on its birth date from an outside business is bought.
    Animal(3, "SE", "#02/01/2020#");
    Invoice(30, "P", "S9", 1);
    Move(301, 3, "M", "A", "#02/01/2020#", 1, 30);
    Animal(4, "BD", "#02/01/2020#");
    Invoice(40, "P", "S1", 3);
    Move(401, 4, "M", "A", "#02/01/2020#", 1, 40);

    ToolKit::RebuildGroupMovesFromMovements(0);

    EXPECT_EQ(Moves("MoveIDType", 1), "B,I,YI");
    EXPECT_EQ(Moves("MovePrevID", 1), "0,101,102");
    EXPECT_EQ(Moves("MoveLSIDType", 1), "BD,B2,BB");
    EXPECT_EQ(Moves("MoveLastType", 1), "P,,SM");
    EXPECT_EQ(Moves("MoveIDType", 2), "PE,TE,EE,RE,TE,YE");
    EXPECT_EQ(Moves("MovePrevID", 2), "0,201,202,203,204,205");
    EXPECT_EQ(Moves("MoveLastType", 2), "P,,,,,SM");
    EXPECT_EQ(Moves("MoveIDType", 3), "B");
    EXPECT_EQ(Moves("MoveLSIDType", 3), "ZZ");   // unknown nominal: the type is kept
    EXPECT_EQ(Moves("MoveLastType", 3), "PM");
    EXPECT_EQ(Moves("MoveIDType", 4), "PE");
}

TEST_F(AnimalRules, RepurchaseAfterSaleStartsANewStay)
{
    Animal(1, "BD", "#01/01/2019#", 3);
    Invoice(10, "P", "S1", 3);
    Invoice(11, "S", "S1", 3);
    Invoice(12, "P", "S1", 4);
    Move(101, 1, "M", "A", "#01/01/2020#", 1, 10);
    Move(102, 1, "M", "Y", "#02/01/2020#", 3, 11);
    Move(103, 1, "M", "A", "#03/01/2020#", 1, 12);
    GroupMove(1, 1, "#01/01/2020#", 5);
    GroupMove(2, 1, "#03/01/2020#", 6);

    ToolKit::RebuildGroupMovesFromMovements(1);

    EXPECT_EQ(Moves("MoveIDType", 1), "PE,YI,PE");
    EXPECT_EQ(Moves("MoveLastType", 1), ",,PM");
    // The first stay ends on the sale date, not the day before the return.
    EXPECT_EQ(Leave(1), Day(2020, 2, 1));
    EXPECT_EQ(Leave(2), Day(1961, 1, 1));
    // Each stay starts on an arrival.
    EXPECT_NE(Flag("GPMPrimary", 1), 0);
    EXPECT_NE(Flag("GPMPrimary", 2), 0);
    EXPECT_EQ(Num("SELECT LSGroup FROM Livestock WHERE LSIDNo = 1"), 6);
}

TEST_F(AnimalRules, GroupStaysEndTheDayBeforeTheNextAndOnTheSaleDate)
{
    Invoice(10, "P", "S1", 3);
    Invoice(11, "S", "S1", 3);
    // Animal 1 is sold; animal 2 stays on the farm with a stale leave date.
    Animal(1, "BD", "#01/01/2019#");
    Move(101, 1, "M", "A", "#01/01/2020#", 1, 10);
    Move(102, 1, "M", "Y", "#01/25/2020#", 3, 11);
    GroupMove(1, 1, "#12/31/2019#", 4, -1);         // set aside, alone on its date: cleared
    GroupMove(2, 1, "#01/01/2020#", 5);
    GroupMove(3, 1, "#01/10/2020#", 6, 0, "#03/03/2020#");
    GroupMove(4, 1, "#01/20/2020#", 7);
    Animal(2, "BD", "#01/01/2019#");
    Move(201, 2, "M", "A", "#01/01/2020#", 1, 10);
    GroupMove(5, 2, "#01/01/2020#", 5);
    GroupMove(6, 2, "#01/10/2020#", 6, 0, "#01/15/2020#");

    ToolKit::RebuildGroupMovesFromMovements(0);

    EXPECT_EQ(Flag("GPMSysDel", 1), 0);
    EXPECT_EQ(Leave(1), Day(2019, 12, 31));
    EXPECT_EQ(Leave(2), Day(2020, 1, 9));
    EXPECT_EQ(Leave(3), Day(2020, 1, 19));
    EXPECT_EQ(Leave(4), Day(2020, 1, 25));
    EXPECT_NE(Flag("GPMPrimary", 2), 0);
    EXPECT_EQ(Flag("GPMPrimary", 3), 0);
    EXPECT_EQ(Flag("GPMSysDel", 2), 0);
    EXPECT_EQ(Num("SELECT LSGroup FROM Livestock WHERE LSIDNo = 1"), 7);
    EXPECT_EQ(Leave(5), Day(2020, 1, 9));
    EXPECT_EQ(Leave(6), Day(1961, 1, 1));
}

TEST_F(AnimalRules, SameDateGroupMoveKeepsItsSystemMarkUntilAlone)
{
    Animal(1, "BD", "#01/01/2019#");
    Invoice(10, "P", "S1", 3);
    Move(101, 1, "M", "A", "#01/01/2020#", 1, 10);
    GroupMove(1, 1, "#02/01/2020#", 5);
    GroupMove(2, 1, "#02/01/2020#", 6, -1);

    ToolKit::RebuildGroupMovesFromMovements(1);
    EXPECT_NE(Flag("GPMSysDel", 2), 0);
    EXPECT_EQ(Flag("GPMSysDel", 1), 0);

    Run("DELETE FROM GroupMove WHERE GPMID = 1");
    ToolKit::RebuildGroupMovesFromMovements(1);
    EXPECT_EQ(Flag("GPMSysDel", 2), 0);
    EXPECT_EQ(Num("SELECT LSGroup FROM Livestock WHERE LSIDNo = 1"), 6);
}

TEST_F(AnimalRules, AnimalsOutsideTheRebuildOrWithoutEventsAreLeftAlone)
{
    Animal(1, "BD", "#01/01/2019#", 9);                 // no movements, no group moves
    Animal(2, "SG", "#01/01/2019#", 4);                 // recorded as a group
    Animal(3, "BD", "#01/01/2019#", 2);                 // another animal than the one asked for
    Invoice(10, "P", "S1", 3);
    Move(201, 2, "M", "A", "#01/01/2020#", 1, 10);
    GroupMove(1, 2, "#01/01/2020#", 8);
    Move(301, 3, "M", "A", "#01/01/2020#", 1, 10);
    GroupMove(2, 3, "#01/01/2020#", 8);

    ToolKit::RebuildGroupMovesFromMovements(1);
    EXPECT_EQ(Moves("MoveIDType", 3), "--");
    ToolKit::RebuildGroupMovesFromMovements(0);

    EXPECT_EQ(Num("SELECT LSGroup FROM Livestock WHERE LSIDNo = 1"), 9);
    EXPECT_EQ(Num("SELECT LSGroup FROM Livestock WHERE LSIDNo = 2"), 4);
    EXPECT_EQ(Moves("MoveIDType", 2), "--");
    EXPECT_EQ(Flag("GPMPrimary", 1), 0);
    EXPECT_EQ(Moves("MoveIDType", 3), "PE");
    EXPECT_EQ(Num("SELECT LSGroup FROM Livestock WHERE LSIDNo = 3"), 8);
}

TEST_F(AnimalRules, ArrivalsWithoutPurchaseAndUnknownSubtypes)
{
    Animal(1, "BD", "#01/01/2019#");
    Move(101, 1, "N", "A", "#01/01/2020#", 1);
    Move(102, 1, "M", "A", "#02/01/2020#", 3);
    ToolKit::RebuildGroupMovesFromMovements(1);
    EXPECT_EQ(Moves("MoveIDType", 1), "A,TE");
    EXPECT_EQ(Moves("MovePrevID", 1), "0,101");
    EXPECT_EQ(Moves("MoveLastType", 1), "P,M");

    Animal(2, "BD", "#01/01/2019#");
    Move(201, 2, "M", "A", "#01/01/2020#", 3);
    Move(202, 2, "N", "B", "#02/01/2020#", 1);
    try {
        ToolKit::RebuildGroupMovesFromMovements(0);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 2134223);
        EXPECT_EQ(e.source, "Update Movements");
        EXPECT_EQ(e.description, "Unknown SubType of No EarTag Movement");
    }
    // What was saved before the error stays saved.
    EXPECT_EQ(Moves("MoveIDType", 2), "EE,--");
}

TEST_F(AnimalRules, AgeClassChangesChainTheirClasses)
{
    Animal(1, "SE", "#01/01/2019#", 0, "E");
    Move(101, 1, "Y", "H", "#01/01/2020#", 0, 0, "L");
    Move(102, 1, "Y", "Q", "#06/01/2020#", 0, 0, "X");
    ToolKit::RebuildGroupMovesFromMovements(0);
    EXPECT_EQ(Moves("MoveDocNo", 1), "L,H");
    EXPECT_EQ(Moves("MoveSubType", 1), "H,E");
    EXPECT_EQ(Moves("MoveIDType", 1), "LH,HE");
}

TEST_F(AnimalRules, FosterDamsFollowTheFosteringEvents)
{
    Run("INSERT INTO Deadstock VALUES (7, 'F', '')");
    Run("INSERT INTO Deadstock VALUES (8, 'W', '')");
    // Animal 1: genetic dam 12; animal 2: no genetic dam; animal 3: no events.
    Run("INSERT INTO Livestock VALUES (1, 'BD', #01/01/2020#, 'F', 0, 30, 12)");
    Run("INSERT INTO Livestock VALUES (2, 'BD', #01/01/2020#, 'F', 0, 30, 0)");
    Run("INSERT INTO Livestock VALUES (3, 'BD', #01/01/2020#, 'F', 0, 30, 12)");
    const auto event = [&](long id, long ds, long lsid, const char* date, long dam) {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseLSID, UseType, UseDate, UseDSLoc, UseLSSize) "
                           "VALUES (%1, %2, %3, 'U', %4, 99, %5)")
                .arg(id).arg(ds).arg(lsid).arg(date).arg(dam));
    };
    event(1, 7, 1, "#06/01/2020#", 78);   // recorded second, dated later
    event(2, 7, 1, "#05/01/2020#", 45);
    event(3, 8, 1, "#05/15/2020#", 50);   // not a fostering event
    event(4, 7, 2, "#05/01/2020#", 45);

    Temp_Shared_Stuff::RebuildFosterDams(2);
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 2"), 99);   // other animal untouched
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 4"), 30);
    EXPECT_EQ(Num("SELECT LSDamID FROM Livestock WHERE LSIDNo = 2"), 45);

    Temp_Shared_Stuff::RebuildFosterDams(0);
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 2"), 12);
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 1"), 45);
    EXPECT_EQ(Num("SELECT LSDamID FROM Livestock WHERE LSIDNo = 1"), 78);
    EXPECT_EQ(Num("SELECT UseDSLoc FROM Usage WHERE UseID = 3"), 99);
    EXPECT_EQ(Num("SELECT LSDamID FROM Livestock WHERE LSIDNo = 3"), 30);
}

class GroupFeeds : public AnimalRules {
protected:
    // A group feed record of group 5 from 01/03/2020.
    void Feed(long id, long feedType, long days, double qty, double est, long season = 0, long group = 5)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                           "UseQtyPerDay, UseDays, UseNAID, UseLSSize, UseSeasonNo, UseAddInfo1, UseQtyPerDayEst) "
                           "VALUES (%1, 'ZG', 3, '', 0, 'U', #03/01/2020#, %2, %3, %4, 0, %5, %6, %7)")
                .arg(id).arg(qty).arg(days).arg(feedType).arg(season).arg(group).arg(est));
    }
    double Field(const char* field, long id)
    {
        return Num(QStringLiteral("SELECT %1 FROM Usage WHERE UseID = %2").arg(field).arg(id));
    }
};

TEST_F(GroupFeeds, DailyFeedCountsAnimalDaysOfItsGroup)
{
    // X in the group all the time, Y from 06/03 without leaving; Z left
    // before the record started, W in another group.
    GroupMove(1, 1, "#02/01/2020#", 5);
    GroupMove(2, 2, "#03/06/2020#", 5);
    GroupMove(3, 3, "#01/01/2020#", 5, 0, "#02/20/2020#");
    GroupMove(4, 4, "#03/01/2020#", 6);
    struct Case { long days; double storedQty; double est; double animalDays; double qty; };
    const Case cases[] = {
        {10, 3, 2, 15, 3},     // 10 + 5 animal-days, 2 each a day
        {0, 0, 2, 0, 0},       // no days: no quantity
    };
    long id = 0;
    for (const Case& c : cases) Feed(++id, 4, c.days, c.storedQty, c.est);
    Feed(3, 5, 10, 1, 2, 0, 9);   // a group nobody was in
    for (long i = 1; i <= id; ++i) Temp_Shared_Stuff::RecalcGroupFeedUsage(i, 0);
    for (long i = 1; i <= id; ++i) {
        EXPECT_EQ(Field("UseLSSize", i), cases[i - 1].animalDays) << i;
        EXPECT_EQ(Field("UseQtyPerDay", i), cases[i - 1].qty) << i;
    }
    // A changed quantity goes through the record layer, which revalues.
    std::vector<vb::Variant> seen;
    Temp_Shared_Stuff::AmendSimpleUsageRecord() = [&](std::vector<vb::Variant>& usage, const jet::RecordsetPtr&) {
        seen = usage;
    };
    Temp_Shared_Stuff::RecalcGroupFeedUsage(3, 0);
    ASSERT_EQ(seen.size(), 38u);
    EXPECT_EQ(seen[9].ToDouble(), 0);
    EXPECT_EQ(seen[22].ToDouble(), 0);

    // By default the record layer writes the new quantity (an unstocked item:
    // nothing to revalue).
    Temp_Shared_Stuff::ResetAmendSimpleUsageRecord();
    Run("ALTER TABLE Deadstock ADD COLUMN DSStkFlag YESNO");
    Run("INSERT INTO Deadstock (DSIDNo, DSFixed, DSStkFlag) VALUES (3, '', False)");
    Run("UPDATE Usage SET UseQtyPerDay = 7 WHERE UseID = 3");
    Temp_Shared_Stuff::RecalcGroupFeedUsage(3, 0);
    EXPECT_EQ(Field("UseQtyPerDay", 3), 0);
}

TEST_F(GroupFeeds, DropFeedsOfOneSeasonShareTheFirstRecordsAnimalDays)
{
    GroupMove(1, 1, "#02/01/2020#", 5);
    Feed(1, 6, 10, 2, 0, 3);   // first in order: the higher quantity
    Feed(2, 6, 4, 1, 0, 3);
    Feed(3, 6, 4, 1, 0, 4);    // another season
    Temp_Shared_Stuff::RecalcGroupFeedUsage(3, -1);
    EXPECT_EQ(Field("UseLSSize", 1), 10);
    EXPECT_EQ(Field("UseLSSize", 2), 10);
    EXPECT_EQ(Field("UseLSSize", 3), 0);
    EXPECT_EQ(Field("UseQtyPerDay", 1), 2);   // quantities left alone
}

TEST_F(GroupFeeds, MarkersUnderABatchAreThoseFoundWithout)
{
    // Animal 1 stays in group 5 (daily and drop feeds), 2 in group 7 (a
    // record of a feed type not recounted), 3 in group 8 then 5, 4 in group
    // 8 only, 5 has a set-aside move to group 5 only.
    GroupMove(1, 1, "#02/01/2020#", 5);
    GroupMove(2, 2, "#02/01/2020#", 7);
    GroupMove(3, 3, "#01/01/2020#", 8, 0, "#02/20/2020#");
    GroupMove(4, 3, "#02/21/2020#", 5);
    GroupMove(5, 4, "#02/01/2020#", 8);
    GroupMove(6, 5, "#02/01/2020#", 5, -1);
    auto markers = [](long lsid) {
        vb::Dictionary found;
        Temp_Shared_Stuff::CollectGroupFeedMarkers(lsid, found);
        QStringList keys;
        for (const vb::Variant& k : found.Keys()) keys << k.ToString();
        return keys.join(QLatin1Char(','));
    };
    auto everyAnimal = [&] {
        QStringList all;
        for (long lsid = 1; lsid <= 5; ++lsid) all << markers(lsid);
        return all.join(QLatin1Char('|'));
    };
    // Without any group feed record, and then with them.
    for (bool feeds : {false, true}) {
        if (feeds) {
            Feed(1, 4, 10, 1, 2);
            Feed(2, 6, 10, 1, 0, 3);
            Feed(3, 1, 10, 1, 0, 0, 7);
        }
        const QString without = everyAnimal();
        EXPECT_EQ(without, feeds ? QStringLiteral("DA1,DR3||DA1,DR3||") : QStringLiteral("||||")) << feeds;
        const Temp_Shared_Stuff::GroupFeedBatch batch;
        EXPECT_EQ(everyAnimal(), without) << feeds;
    }
}

TEST_F(GroupFeeds, RebuildRecountsTheFeedsOfChangedStays)
{
    // The stay in group 5 was recorded open; a later move to group 6 ends it
    // on 05/03, so the drop feed of group 5 counts 5 animal-days, not 10.
    Animal(1, "BD", "#01/01/2019#");
    Invoice(10, "P", "S1", 3);
    Move(101, 1, "M", "A", "#03/01/2020#", 1, 10);
    GroupMove(1, 1, "#03/01/2020#", 5);
    GroupMove(2, 1, "#03/06/2020#", 6);
    Feed(1, 6, 10, 1, 0, 3);
    Feed(2, 4, 10, 1, 0, 0, 7);   // another group's record is not recounted
    ToolKit::RebuildGroupMovesFromMovements(0);
    EXPECT_EQ(Leave(1), Day(2020, 3, 5));
    EXPECT_EQ(Field("UseLSSize", 1), 5);
    EXPECT_EQ(Field("UseLSSize", 2), 0);
}

} // namespace

} // namespace animal_rules_tests
