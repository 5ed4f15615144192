// The report queries of individually recorded sheep read back from scenario
// lines: the movement book (births, purchases, sales, re-tags and sex
// changes) and the sales, chosen by report code.
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace HerdFixture_RecordedSheep_tests {

const char* const kRecordedSheepScenario =
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2024-08-01 sale UK0123450101 buyer=\"County Market\" price=95 weight=41\n"
    "2024-09-01 retag UK0123450102 new=UK0123459999\n";

class RecordedSheep : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const QString path = home.filePath(QStringLiteral("sheep.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kRecordedSheepScenario);
        f.close();
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = path;
        summary = HerdFixture::MakeHerdDataSet(Blank(), home.filePath(QStringLiteral("S.VDF")), o);
        xavora::OpenDataSet(home.filePath(QStringLiteral("S.VDF")));
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2025, 12, 31));
        db = xavora::g_dbDataSet.get();
        animals = QStringLiteral("TEMP_SIANIMALS") + Pc();
        db->CreateQueryDef(animals, QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag LIKE 'UK01234*'"));
        // The ram lamb is castrated: a sex change from M to W.
        db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDocNo, MoveIDType, MoveDate) "
                                   "SELECT LSIDNo, 'Y', 'W', 'M', 'X', #10/01/2024# FROM Livestock WHERE LSEarTag = 'UK0123459999'"));
        db->Execute(QStringLiteral("UPDATE Livestock SET LSSex = 'W' WHERE LSEarTag = 'UK0123459999'"));
    }
    void TearDown() override
    {
        xavora::ClearOpenDataSet();
        ulvanimals::g.reset();
    }
    static QString Blank() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")); }
    QString Pc() const { return xavora::g->g_strPCID; }
    long Long(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long v = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    // The named fields of every row, "a/b/c" joined by blanks.
    std::string Lines(const QString& sql, const QStringList& fields)
    {
        jet::RecordsetPtr rs = db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (const QString& f : fields) row << vb::NzStr(rs->Fields(f).Value());
            out << row.join(QLatin1Char('|'));
        }
        rs->Close();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // The farm's own holding, where the lambs are born.
    std::int32_t Home() { return Long(QStringLiteral("SELECT MoveDestination FROM Movements WHERE MoveIDType = 'B'")); }
    QString Movements(const QString& direction = {}, const QString& idType = {}, std::int32_t lngSource = 0,
                      std::int32_t lngDest = 0, std::int32_t lngLocation = 0)
    {
        return reports.SIReportQueryString(animals, QStringLiteral("SMVT"), {}, {}, {}, {}, lngLocation, {}, {}, {}, {},
                                           direction, idType, lngDest, lngSource, {}, {}, 0, 0, {}, {}, 0, {}, true);
    }

    xavtest::ProgramFolder home;
    HerdFixture::Summary summary;
    jet::Database* db = nullptr;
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
