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
            out << row.join(QLatin1Char('/'));
        }
        rs->Close();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    std::int32_t NAID(const char* name) { return Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = '%1'").arg(name)); }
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

TEST_F(RecordedSheep, Probe)
{
    EXPECT_EQ(Lines(QStringLiteral("SELECT * FROM Movements"), {"MoveID", "MoveLSID", "MoveType", "MoveSubType", "MoveIDType", "MoveDate", "MovePrevID", "MoveInvID", "MoveSource", "MoveDestination", "MoveDocNo", "MoveIDMark"}), "");
    EXPECT_EQ(Lines(QStringLiteral("SELECT * FROM Sex WHERE SexAT = 'S'"), {"Sex", "SexReal", "SexOff", "SexDesc"}), "");
    EXPECT_EQ(Lines(Movements(QStringLiteral("ALL")), {"LSEarTag", "MovementDate", "MovementType", "NoOn", "NoOff", "NetOn", "SexDesc", "SexCode", "MoveIDType", "SourceDisplay", "DestDisplay", "DocNo"}), "");
}

} // namespace HerdFixture_RecordedSheep_tests
