// The report queries of individually recorded sheep read back from scenario
// lines: the movement book (births, purchases, sales, re-tags and sex
// changes) and the sales, chosen by report code.
#include "app/startup/tests/ScenarioDataSet.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace HerdFixture_RecordedSheep_tests {

const char* const kRecordedSheepScenario =
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2024-08-01 sale UK0123450101 buyer=\"County Market\" price=95 weight=41\n"
    "2024-09-01 retag UK0123450102 new=UK0123459999\n";

class RecordedSheep : public xavtest::ScenarioDataSet {
protected:
    void SetUp() override
    {
        MakeFromScenario(kRecordedSheepScenario, QStringLiteral("S.VDF"));
        animals = QStringLiteral("TEMP_SIANIMALS") + Pc();
        db->CreateQueryDef(animals, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag LIKE 'UK01234*'"));
        // The ram lamb is castrated: a sex change from M to W.
        db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDocNo, MoveIDType, MoveDate) "
                                   "SELECT LSIDNo, 'Y', 'W', 'M', 'X', #10/01/2024# FROM Livestock WHERE LSEarTag = 'UK0123459999'"));
        db->Execute(QStringLiteral("UPDATE Livestock SET LSSex = 'W' WHERE LSEarTag = 'UK0123459999'"));
    }
    // The named fields of every row, "a/b/c" joined by blanks.
    std::string Lines(const QString& sql, const QStringList& fields) { return Rows(sql, fields); }
    // The farm's own holding, where the lambs are born.
    std::int32_t Home() { return Long(QStringLiteral("SELECT MoveDestination FROM Movements WHERE MoveIDType = 'B'")); }
    QString Movements(const QString& direction = {}, const QString& idType = {}, std::int32_t lngSource = 0,
                      std::int32_t lngDest = 0, std::int32_t lngLocation = 0)
    {
        return reports.SIReportQueryString(animals, QStringLiteral("SMVT"), {}, {}, {}, {}, lngLocation, {}, {}, {}, {},
                                           direction, idType, lngDest, lngSource, {}, {}, 0, 0, {}, {}, 0, {}, true);
    }

    CAniReports reports;
    QString animals;
};

TEST_F(RecordedSheep, TheMovementBookCountsEachSheepOnceAndSplitsASexChange)
{
    const std::string farm = vb::NzStr(db->OpenRecordset(QStringLiteral("SELECT NABusName FROM Customers WHERE NAID = %1").arg(Home()),
                                                         jet::dbOpenSnapshot)->Fields(0L).Value()).toStdString();
    const QStringList f = {"LSEarTag", "MovementType", "NoOn", "NoOff", "SexDesc", "SexCode", "MoveIDType", "SourceDisplay", "DocNo"};
    EXPECT_EQ(Lines(Movements(QStringLiteral("ALL")), f),
              "UK0123450001|Purchase|1|0|Ewe|EFF|PE|Hill Farm| "
              "UK0123450101|Birth|1|0|Ewe Lamb|LFF|B|| "
              "UK0123459999|Birth|1|0|Ram Lamb|MMM|B|| "
              "UK0123450101|Sold|0|1|Ewe Lamb|LFF|YI|" + farm + "| "
              "UK0123459999|Re-Tag|1|1|Ram Lamb|MMM|R|Old Tag: | "
              "UK0123459999|Off|0|1|Ram Lamb|MMM|X|Ram Lamb -> | "
              "UK0123459999|On|1|0|Wether|WMM|X|Ram Lamb -> |");
    // Born and sold: the lamb's lines net to nothing.
    EXPECT_EQ(Long(QStringLiteral("SELECT Sum(NetOn) FROM TEMP_SIMOVEMENTDATA%1 WHERE LSEarTag = 'UK0123450101'").arg(Pc())), 0);
}

TEST_F(RecordedSheep, TheMovementFiltersPickTheirLines)
{
    struct Case {
        const char* direction;
        const char* idType;
        bool atHome;
        const char* kinds;
    };
    const Case cases[] = {
        {"ON", "", false, "Purchase Birth Birth"},
        {"OFF", "", false, "Sold"},
        {"ALL", "P", false, "Purchase"},
        {"ALL", "y", false, "Sold"},
        // A holding leaves the sex-change lines out, and the re-tag, which
        // names no holding.
        {"ALL", "", true, "Purchase Birth Birth Sold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction + std::string(" ") + c.idType);
        EXPECT_EQ(Lines(Movements(QString::fromLatin1(c.direction), QString::fromLatin1(c.idType), 0, 0, c.atHome ? Home() : 0),
                        {"MovementType"}),
                  c.kinds);
    }
    // A quote in the ID type stays inside its literal.
    EXPECT_EQ(Lines(Movements(QStringLiteral("ALL"), QStringLiteral("P' OR 'a'='a")), {"MovementType"}), "");
}

TEST_F(RecordedSheep, TheEntryPointStoresTheQueryAndFiltersOnTheSexCode)
{
    const QString report = QStringLiteral("TEMP_SIREPORT") + Pc();
    const QString sql = reports.SIReportQueryString(animals, QStringLiteral("SMVT"), report, {}, {}, {}, 0, {},
                                                    QStringLiteral("[WE]"), {}, QStringLiteral("M"), QStringLiteral("ALL"));
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM ") + report
                       + QStringLiteral("    WHERE  (Mid(SexCode,1,1) like '[WE]')  AND  (Mid(SexCode,3,1) = 'M') "));
    EXPECT_EQ(Lines(sql, {"MovementType"}), "On");
    // Sales: the sale invoice only, not the ewe's purchase.
    EXPECT_EQ(Lines(reports.SIReportQueryString(animals, QStringLiteral("SSAL")), {"LSIDNo", "InvQty", "SexCode", "NABusName"}),
              "40|1|LFF|County Market");
    // Codes without a query: empty text.
    EXPECT_TRUE(reports.SIReportQueryString(animals, QStringLiteral("smvt")).isEmpty());
    EXPECT_TRUE(reports.SIReportQueryString(animals, QStringLiteral("SFFL")).isEmpty());
    // Names that are not this computer's work queries: error 5.
    const auto errorOf = [&](const QString& a, const QString& code, const QString& r) {
        try {
            reports.SIReportQueryString(a, code, r);
        } catch (const vb::Error& e) {
            return static_cast<long>(e.Number());
        }
        return 0L;
    };
    EXPECT_EQ(errorOf(QStringLiteral("Livestock"), QStringLiteral("SMVT"), {}), 5);
    EXPECT_EQ(errorOf(animals, QStringLiteral("SMVT"), QStringLiteral("TEMP_X; DROP TABLE Sex")), 5);
}

} // namespace HerdFixture_RecordedSheep_tests

namespace HerdFixture_RecordedSheep_tests {

// A flock recorded as groups beside the individually recorded ewe and her
// lambs: the flock report data with the individual sheep included.
const char* const kFlockAndSheepScenario =
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller=\"Hill Farm\"\n"
    "2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2024-04-01 flock S1 move=born sex=L breed=TEX count=30\n"
    "2024-06-01 flock S1 move=sold sex=L breed=TEX count=10 buyer=\"County Market\" price=900\n"
    "2024-08-01 sale UK0123450101 buyer=\"County Market\" price=95 weight=41\n";

class FlockAndSheep : public xavtest::ScenarioDataSet {
protected:
    void SetUp() override
    {
        MakeFromScenario(kFlockAndSheepScenario, QStringLiteral("FS.VDF"));
        flock = QStringLiteral("TEMP_FLOCKQ") + Pc();
        sheep = QStringLiteral("TEMP_SHEEPQ") + Pc();
        report = QStringLiteral("TEMP_SIREPORTQ") + Pc();
        db->CreateQueryDef(flock, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
        db->CreateQueryDef(sheep, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag LIKE 'UK01234*'"));
    }
    static std::string Numbers(jet::RecordsetPtr rs) { return Rows(rs, {QStringLiteral("LSSex"), QStringLiteral("TotNo")}); }
    CAniReports reports;
    QString flock, sheep, report;
};

TEST_F(FlockAndSheep, TheMovementBookListsFlockAndIndividualLinesInOneOrder)
{
    const QStringList f = {"MovementDate", "MovementType", "NetOn", "SexCode"};
    const vb::Variant from(vb::DateSerial(2024, 1, 1)), to(vb::DateSerial(2024, 12, 31));
    EXPECT_EQ(Rows(reports.SDMovementData(flock, from, to), f),
              "01/03/24|Purchase|50| 01/04/24|Birth|30| 01/06/24|Sold|-10|");
    EXPECT_EQ(Rows(reports.SDMovementData(flock, from, to, {}, {}, 0, 0, {}, 0, true, sheep, report), f),
              "01/03/24|Purchase|50| 01/04/24|Birth|1|LFF 01/04/24|Birth|1|MMM 01/04/24|Birth|30| "
              "01/06/24|Sold|-10| 01/08/24|Sold|-1|LFF");
    // The individual half keeps its own filters: the sex code and the direction.
    EXPECT_EQ(Rows(reports.SDMovementData(flock, from, to, QStringLiteral("OFF"), {}, 0, 0, {}, 0, true, sheep, report,
                                          QStringLiteral("L")),
                   f),
              "01/06/24|Sold|-10| 01/08/24|Sold|-1|LFF");
    EXPECT_NO_THROW(db->QueryDefs()(report)) << "the individual query stays stored";
}

TEST_F(FlockAndSheep, NumbersOnTheFarmCountTheIndividualSheepWhenAsked)
{
    struct Case {
        vb::Date date;
        bool individual;
        const char* bySex;
        std::int32_t total;
    };
    const Case cases[] = {
        {vb::DateSerial(2023, 12, 31), false, "", 0},
        {vb::DateSerial(2023, 12, 31), true, "E|1", 1},            // only the recorded ewe
        {vb::DateSerial(2024, 4, 1), true, "E|51 L|31 M|1", 83},
        {vb::DateSerial(2024, 4, 1), false, "E|50 L|30", 80},
        {vb::DateSerial(2024, 8, 1), true, "E|51 L|20 M|1", 72},   // sold on the date: gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.serial);
        EXPECT_EQ(Numbers(reports.SDNumbersAt(c.date, QStringLiteral("LSSex"), {}, {}, {}, c.individual)), c.bySex);
        EXPECT_EQ(reports.SDGetNumbersAt(c.date, {}, {}, {}, c.individual), c.total);
    }
    // The sex pattern picks the flock records; the individual sheep by their
    // sex code, which acts through the stored individual query.
    const vb::Date d = vb::DateSerial(2024, 4, 1);
    EXPECT_EQ(reports.SDGetNumbersAt(d, QStringLiteral("[LM]"), {}, {}, true, {}, report, QStringLiteral("[LM]")), 32);
    // A caller's animal queries, with and without the individual sheep.
    EXPECT_EQ(reports.SDGetNumbersAtUsingTempQuery(flock, d), 80);
    EXPECT_EQ(reports.SDGetNumbersAtUsingTempQuery(flock, d, true, sheep, report), 83);
    for (const char* q : {"TEMP_SD_NOS_QUERY", "TEMP_SD_NOS_LIVESTOCK", "TEMP_SI_NOS_LIVESTOCK", "TEMP_SI_NOS_BASE"})
        EXPECT_THROW(db->QueryDefs()(QString::fromLatin1(q) + Pc()), vb::Error) << q;
}

TEST_F(FlockAndSheep, SaleLinesOfFlockAndIndividualSheepInDateOrder)
{
    const QStringList f = {"InvDate", "InvQty", "NABusName", "Price", "SexCode"};
    EXPECT_EQ(Rows(reports.SDSalesReportData(flock), f), "01/06/24|10|County Market|900.00|");
    EXPECT_EQ(Rows(reports.SDSalesReportData(flock, {}, {}, 0, {}, true, sheep, report), f),
              "01/06/24|10|County Market|900.00| 01/08/24|1|County Market|95.00|LFF");
    EXPECT_EQ(Rows(reports.SDSalesReportData(flock, vb::Variant(vb::DateSerial(2024, 7, 1)), {}, 0, {}, true, sheep, report), f),
              "01/08/24|1|County Market|95.00|LFF");
}

} // namespace HerdFixture_RecordedSheep_tests
