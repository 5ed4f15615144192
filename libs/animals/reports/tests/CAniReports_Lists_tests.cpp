// The live animal lists of stock recorded as groups: head counts per breed
// and sex from the flock movements, the modes, filters and lists, and the
// refused requests.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class LiveLists : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = "PC7";
        g->g_cnstValidAniLSTypes = vb::Variant("B,S");
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), LSName TEXT(40), "
            "LSPedNo TEXT(20), LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1), LSBreed TEXT(5), "
            "LSColour TEXT(10), LSGroup LONG, LSDamID LONG, LSGenDamID LONG, LSSireID LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO, STNoLocs INTEGER)");
        run("CREATE TABLE StockLocGroup (SLGType TEXT(2), SLGNo LONG, SLGDesc TEXT(25))");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2), MoveQty SINGLE, MoveLastType TEXT(4), MoveDestination LONG)");
        for (const char* s : {"('B','C','F','Cow')", "('S','E','F','Ewe')", "('S','L','M','Lamb')", "('S','R','M','Ram')"})
            run(QStringLiteral("INSERT INTO Sex VALUES ") + s);
        run("INSERT INTO StockTypes VALUES ('B1', False, 2)");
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
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    void animal(int id, const char* type, const char* sex, const char* breed, int group)
    {
        run(QStringLiteral("INSERT INTO Livestock VALUES (%1, '%2', 'T%1', '', '', '', '', '', #01/01/2020#, '%3', '%4', '', "
                           "%5, 0, 0, 0)")
                .arg(id)
                .arg(type, sex, breed)
                .arg(group));
    }
    void move(int id, const char* idType, double qty)
    {
        run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveQty, "
                           "MoveLastType, MoveDestination) VALUES (%1, 'M', '', #03/01/2021#, '%2', %3, '', 0)")
                .arg(id)
                .arg(idType)
                .arg(qty));
    }
    // "LSIDNo:Type" of every row, by animal number.
    static std::string rows(const jet::RecordsetPtr& rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("LSIDNo").Value()) + ":" + vb::NzStr(rs->Fields("Type").Value());
        out.sort();
        return out.join(", ").toStdString();
    }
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
    auto rs = reports.LoadLiveAniRecords("S2");
    EXPECT_EQ(rows(rs), "20:45 TX Ewes, 21:28 TX Lambs, 22:10 SU Ewes");
    // Ordered by sex: lambs before ewes.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("LSIDNo").Value(), vb::Variant(21));
    EXPECT_EQ(rs->Fields("TypeSort").Value(), vb::Variant("TX   1"));
    EXPECT_EQ(vb::NzLng(rs->Fields("ActiveTot").Value()), 28);
    EXPECT_EQ(rs->Fields("TypeDesc").Value(), vb::Variant("TX Lambs"));
    EXPECT_EQ(rs->Fields("SexReal").Value(), vb::Variant("M"));

    struct Case {
        std::int32_t mode;
        const char* breed;
        std::int32_t group;
        const char* groupName;
        const char* sex;
        const char* sexReal;
        const char* rows;
    };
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
    const Case cases[] = {
        {"S", "", 94993, "LoadLiveAniRecords: Partial LSIDType Supplied - Cannot Handle!"},
        {"S2,B", "", 94993, "LoadLiveAniRecords: Partial LSIDType Supplied - Cannot Handle!"},
        {"B1,S2", "", 94994, "LoadLiveAniRecords: Request for Mixed Individual & Diary Type Records - Cannot Handle!"},
        {"S2", "20) OR (1=1", 5, "LoadLiveAniRecords: Invalid Animal List: 20) OR (1=1"},
        {"S2", "20,,21", 5, "LoadLiveAniRecords: Invalid Animal List: 20,,21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const vb::Variant list = *c.list ? vb::Variant(c.list) : vb::Variant();
        const auto [number, text] = errorOf([&] { reports.LoadLiveAniRecords(c.type, {}, {}, {}, 0, {}, {}, {}, {}, 0, list); });
        EXPECT_EQ(number, c.error);
        EXPECT_EQ(text.toStdString(), c.text);
    }
}

TEST_F(LiveLists, FlockMovementsOfTheAnimalsOfAQuery)
{
    db->CreateQueryDef("AnimalsQ", "SELECT LSIDNo FROM Livestock WHERE LSIDNo IN (20, 21)");
    const QString sql = reports.SDMovementDataQuery("AnimalsQ", vb::Date(), vb::Date(), QString(), QString(), 0, 0, QString(),
                                                    false, true, false, QString(), false, QString());
    auto rs = db->OpenRecordset(sql + " ORDER BY MoveID", jet::dbOpenSnapshot);
    QStringList got;
    for (; !rs->EOF_(); rs->MoveNext())
        got << vb::NzStr(rs->Fields("LSIDNo").Value()) + rs->Fields("LSSex").Value().ToString() + ":"
                   + vb::NzStr(rs->Fields("NetOn").Value());
    EXPECT_EQ(got.join(' ').toStdString(), "20E:50 20E:-5 21L:30 21L:-2");
    EXPECT_NO_THROW(db->QueryDefs()("TEMP_SDMOVEMENTDATAPC7"));
    EXPECT_EQ(errorOf([&] {
                  reports.SDMovementDataQuery("Q]; DROP", vb::Date(), vb::Date(), QString(), QString(), 0, 0, QString(), false,
                                              true, false, QString(), false, QString());
              }).first,
              5);
}

} // namespace
