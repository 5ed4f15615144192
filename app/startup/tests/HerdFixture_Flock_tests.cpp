// The flock scenario lines written as the flock entry writes them, and the
// flock report data read back from them: the numbers on the farm at a date
// by sex, breed and type, and the movement lines of a period by direction,
// type, holding and identification mark.
#include "app/startup/tests/ScenarioDataSet.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace HerdFixture_Flock_tests {

// A Texel flock through 2024: ewes and lambs bought, lambs born, lambs sold
// on 1 June, two ewes dead, fifteen lambs aged into ewes, two Suffolk rams
// bought.
const char* const kFlockScenario =
    "2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller=\"Hill Farm\" doc=D100 mark=UK0123\n"
    "2024-03-05 flock S1 move=bought sex=L breed=TEX count=20 seller=\"Hill Farm\"\n"
    "2024-04-01 flock S1 move=born sex=L breed=TEX count=30\n"
    "2024-06-01 flock S1 move=sold sex=L breed=TEX count=10 buyer=\"County Market\" price=900\n"
    "2024-06-15 flock S1 move=died sex=E breed=TEX count=2\n"
    "2024-09-01 flock S1 move=aged sex=L breed=TEX count=15 to=E\n"
    "2024-10-01 flock S1 move=bought sex=R breed=SUF count=2 seller=\"Ram Breeders\"\n";

class FlockFixture : public xavtest::ScenarioDataSet {
protected:
    void SetUp() override { MakeFromScenario(kFlockScenario, QStringLiteral("F.VDF")); }
    // "sex:count" per row of a numbers recordset.
    static std::string Numbers(jet::RecordsetPtr rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields("LSSex").Value()) + QLatin1Char(':') + vb::NzStr(rs->Fields("TotNo").Value());
        rs->Close();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // One field of every row of a movement lines SELECT, in its order.
    std::string Lines(const QString& sql, const char* field) { return Rows(sql, {QString::fromLatin1(field)}); }

    CAniReports reports;
};

TEST_F(FlockFixture, TheLinesLandAsTheFlockEntryWritesThem)
{
    EXPECT_EQ(summary.flockMoves, 7);
    EXPECT_EQ(summary.refused, 0);
    // One group record per sex and breed.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSIDType = 'S1'"), 3);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Movements WHERE MoveType = 'M' AND MoveLSIDType = 'S1'"), 8);
    EXPECT_EQ(Long("SELECT Sum(MoveQty) FROM Movements WHERE MoveSubType = 'Y'"), 10);
    // The ageing pair: the decrease on the lambs, the increase on the ewes numbered next.
    const long minus = Long("SELECT MoveID FROM Movements WHERE MoveSubType = '-'");
    EXPECT_EQ(Long("SELECT MoveID FROM Movements WHERE MoveSubType = '+'"), minus + 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Movements INNER JOIN Livestock ON MoveLSID = LSIDNo "
                                  "WHERE MoveID = %1 AND LSSex = 'L'").arg(minus)), 1);
}

TEST_F(FlockFixture, NumbersOnTheFarmAtADateAgreeWithTheMovementsWritten)
{
    struct Case {
        vb::Date date;
        const char* bySex;
        std::int32_t total;
    };
    const Case cases[] = {
        {vb::DateSerial(2024, 2, 28), "", 0},                      // before the first movement
        {vb::DateSerial(2024, 3, 1), "E:50", 50},                  // a purchase on the date counts
        {vb::DateSerial(2024, 5, 31), "E:50 L:50", 100},
        {vb::DateSerial(2024, 6, 1), "E:50 L:40", 90},             // sold on the date: gone
        {vb::DateSerial(2024, 9, 1), "E:63 L:25", 88},             // the ageing pair moves head from L to E
        {vb::DateSerial(2025, 12, 31), "E:63 L:25 R:2", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.serial);
        EXPECT_EQ(Numbers(reports.SDNumbersAt(c.date, QStringLiteral("LSSex"))), c.bySex);
        EXPECT_EQ(reports.SDGetNumbersAt(c.date), c.total);
    }
    const vb::Date end = vb::DateSerial(2025, 12, 31);
    EXPECT_EQ(reports.SDGetNumbersAt(end, QStringLiteral("[LMU]")), 25);
    EXPECT_EQ(reports.SDGetNumbersAt(end, QString(), QStringLiteral("SUF")), 2);
    EXPECT_EQ(reports.SDGetNumbersAt(end, QString(), QString(), QStringLiteral("S1")), 90);
    EXPECT_EQ(reports.SDGetNumbersAt(end, QString(), QString(), QStringLiteral("S")), 0) << "the type is compared exactly";
    // Ungrouped: one row; before any movement its TotNo is Null.
    jet::RecordsetPtr rs = reports.SDNumbersAt(vb::DateSerial(2020, 1, 1));
    ASSERT_FALSE(rs->EOF_());
    EXPECT_TRUE(rs->Fields("TotNo").Value().IsNull());
    rs->Close();
    // The work queries are gone again; the lines query stays.
    for (const char* q : {"TEMP_SD_NOS_QUERY", "TEMP_SD_NOS_LIVESTOCK", "TEMP_SI_NOS_LIVESTOCK", "TEMP_SI_NOS_BASE"})
        EXPECT_THROW(db->QueryDefs()(QString::fromLatin1(q) + Pc()), vb::Error) << q;
    EXPECT_NO_THROW(db->QueryDefs()(QStringLiteral("TEMP_SDMOVEMENTDATA") + Pc()));
}

TEST_F(FlockFixture, MovementLinesOfAPeriodByDirectionTypeHoldingAndMark)
{
    const vb::Variant from(vb::DateSerial(2024, 1, 1)), to(vb::DateSerial(2024, 12, 31));
    const std::int32_t hill = NAID("Hill Farm");
    struct Case {
        const char* what;
        QString direction, idType;
        std::int32_t source;
        QString mark;
        const char* types;
    };
    const Case cases[] = {
        {"default: external lines out, ageing in", {}, {}, 0, {}, "P P B Y Z LE LE P"},
        {"on", QStringLiteral("ON"), {}, 0, {}, "P P B P"},
        {"off", QStringLiteral(" OFF "), {}, 0, {}, "Y Z"},
        {"internal and ageing", QStringLiteral("INT"), {}, 0, {}, "LE LE"},
        {"between outside holdings", QStringLiteral("IEXT"), {}, 0, {}, ""},
        {"one type", QStringLiteral("ALL"), QStringLiteral("b"), 0, {}, "B"},
        {"from a holding: no ageing", {}, {}, hill, {}, "P P"},
        {"by mark", QStringLiteral("ALL"), {}, 0, QStringLiteral("UK01*"), "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sql = reports.SDMovementDataQuery(QString(), from, to, c.direction, c.idType, c.source, 0, c.mark);
        EXPECT_EQ(Lines(sql, "MoveIDType"), c.types);
    }
    // The columns of the lines: births show no source, ageing halves show
    // the categories, a purchase its seller and holding.
    const QString all = reports.SDMovementDataQuery(QString(), from, to, QStringLiteral("ALL"));
    EXPECT_EQ(Lines(all, "MovementType"), "Purchase Purchase Birth Sold Died Off On Purchase");
    EXPECT_EQ(Lines(all, "NetOn"), "50 20 30 -10 -2 -15 15 2");
    EXPECT_EQ(Lines(all + QStringLiteral(" AND MoveIDType = 'B'"), "SourceDisplay"), "");
    EXPECT_EQ(Lines(all + QStringLiteral(" AND MoveIDType = 'LE'"), "SourceDisplay"), "Ewe Lamb ->  Ewe Lamb -> ");
    EXPECT_EQ(Lines(all + QStringLiteral(" AND MoveID > 0"), "MovementDate").substr(0, 8), "01/03/24");
    EXPECT_EQ(Lines(all + QStringLiteral(" AND MoveIDType = 'Y'"), "DestDisplay"), "County Market");
    // A later period and the animal query of one group record.
    EXPECT_EQ(Lines(reports.SDMovementDataQuery(QString(), vb::Variant(vb::DateSerial(2024, 6, 1)), vb::Variant(vb::DateSerial(2024, 6, 1))),
                    "MoveIDType"),
              "Y");
    const QString q = QStringLiteral("TEMP_RAMS") + Pc();
    db->CreateQueryDef(q, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSSex = 'R'"));
    EXPECT_EQ(Lines(reports.SDMovementDataQuery(q), "NetOn"), "2");
}

TEST_F(FlockFixture, SaleLinesOfTheFlockRecordsWithTheirBuyerAndPricePerHead)
{
    const QString q = QStringLiteral("TEMP_FLOCKSALE") + Pc();
    db->CreateQueryDef(q, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'"));
    const auto read = [](jet::RecordsetPtr rs) {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext())
            for (const char* f : {"InvDate", "SexDesc", "InvQty", "NABusName", "Price", "AvPrice", "Weight", "AvNetPrice"})
                out << vb::NzStr(rs->Fields(f).Value());
        rs->Close();
        return out.join(QLatin1Char('|')).toStdString();
    };
    const std::string sale = "01/06/24|Ewe Lamb|10|County Market|900.00|90.00|0.00|90.00";
    EXPECT_EQ(read(reports.SDSalesReportData(q)), sale);   // the death is no sale
    EXPECT_EQ(read(reports.SDSalesReportData(q, vb::Variant(vb::DateSerial(2024, 6, 1)), vb::Variant(vb::DateSerial(2024, 6, 1)))), sale);
    EXPECT_EQ(read(reports.SDSalesReportData(q, vb::Variant(vb::DateSerial(2024, 6, 2)))), "");
    EXPECT_EQ(read(reports.SDSalesReportData(q, {}, {}, NAID("County Market"))), sale);
    EXPECT_EQ(read(reports.SDSalesReportData(q, {}, {}, NAID("Hill Farm"))), "");
    EXPECT_EQ(read(reports.SDSalesReportData(q, {}, {}, 0, QStringLiteral("O'Neill*"))), "");
}

} // namespace HerdFixture_Flock_tests

namespace HerdFixture_Flock_tests {

// Individually recorded ewes and their lambings: the season number of each
// lamb's dam at its birth.
class LambingFixture : public xavtest::ScenarioDataSet {
protected:
    HerdFixture::Summary Make(const char* scenario)
    {
        MakeFromScenario(scenario, QStringLiteral("L.VDF"));
        return summary;
    }
    long Lsid(const char* tag) { return Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(tag)); }
    CAniReports reports;
};

TEST_F(LambingFixture, LambsGetTheirDamAndTheEweHerSeasonNumbers)
{
    const HerdFixture::Summary s = Make(
        "2021-09-01 sheep UK0123450001 sex=E dob=2020-03-01 breed=TEX\n"
        "2021-09-01 sheep UK0123450002 sex=E dob=2020-03-01\n"
        "2022-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
        "2023-04-03 lambing UK0123450001 lambs=UK0123450103 sexes=M\n"
        "2024-04-02 lambing UK0123450001 lambs=UK0123450104,UK0123450105,UK0123450106 sexes=L,L,M\n");
    EXPECT_EQ(s.sheep, 2);
    EXPECT_EQ(s.lambings, 3);
    EXPECT_EQ(s.refused, 0);
    const long ewe = Lsid("UK0123450001");
    ASSERT_GT(ewe, 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSDamID = %1").arg(ewe)), 6);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSDamID = %1 AND LSSex = 'M'").arg(ewe)), 3);
    EXPECT_EQ(Long("SELECT STBNoFlag FROM StockTypes WHERE STType = 'S2'"), -1);
    struct Case {
        long ewe;
        vb::Date lambDob;
        std::int32_t season;
    };
    const auto day = [](int y, int m, int d) { return static_cast<std::int32_t>(vb::DateSerial(y, m, d).serial); };
    const Case cases[] = {
        {ewe, vb::DateSerial(2022, 4, 1), 0},   // the first lambing, on its own day
        {ewe, vb::DateSerial(2023, 4, 3), 1},
        {ewe, vb::DateSerial(2023, 4, 2), 0},   // the day before the second
        {ewe, vb::Date(), 2},                    // no date: every lambing
        {Lsid("UK0123450002"), vb::DateSerial(2024, 4, 2), 0},   // no lambing
        {999999, vb::Date(), 0},                 // no such animal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lambDob.serial);
        const std::int32_t dob = c.lambDob == vb::Date() ? 0 : day(vb::Year(c.lambDob), vb::Month(c.lambDob), vb::Day(c.lambDob));
        EXPECT_EQ(reports.GetSeasonNo(static_cast<std::int32_t>(c.ewe), dob), c.season);
    }
}

TEST_F(LambingFixture, BadSheepLinesAreRefusedByNumber)
{
    const char* const bad[] = {
        "2021-09-01 sheep UK1 sex=C dob=2020-03-01\n",
        "2021-09-01 sheep UK1 sex=E dob=2022-03-01\n",
        "2022-04-01 lambing UK1 lambs=UK2,UK3 sexes=L\n",
        "2024-03-01 flock S1 move=swapped sex=E breed=TEX count=5\n",
        "2024-03-01 flock S1 move=aged sex=L breed=TEX count=5\n",
        "2024-03-01 flock S1 move=bought sex=E breed=TEX count=-5\n",
        "2024-03-01 flock B1 move=bought sex=E breed=TEX count=5\n",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        try {
            HerdFixture::ParseScenario(QString::fromLatin1(line));
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), HerdFixture::kScenarioError);
            EXPECT_TRUE(e.Description().startsWith(QLatin1String("Scenario line 1: ")));
        }
    }
}

} // namespace HerdFixture_Flock_tests
