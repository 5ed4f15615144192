#pragma once
// A small dairy herd made by the herd fixture for the milk-recorder export,
// with the working date 20/03/2021 and milk-recording herd number 98765 on
// the farm's own address.  Line numbers (management codes): 11 a cow in her
// third lactation calving on 05/03/2021, dry-off not recorded, recorded on
// 20/03/2021; AB1 (not numeric), 20 twice (duplicates), 0 (left out
// silently), 30 a cow whose calf is born dead on 01/03/2021.
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Text.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace xavtest {

inline const char* const kRecorderExportScenario =
    "2019-01-10 purchase UK100001 sex=C dob=2016-02-01 mgt=11\n"
    "2019-01-10 purchase UK100002 sex=C dob=2016-02-01 mgt=AB1\n"
    "2019-01-10 purchase UK100003 sex=C dob=2016-02-01 mgt=20\n"
    "2019-01-10 purchase UK100004 sex=C dob=2016-02-01 mgt=20\n"
    "2019-01-10 purchase UK100005 sex=C dob=2016-02-01 mgt=0\n"
    "2019-01-10 purchase UK100006 sex=C dob=2016-02-01 mgt=30\n"
    "2019-03-01 calving UK100001 calf=UK100101 sex=B\n"
    "2019-03-02 calving UK100002 calf=UK100102 sex=B\n"
    "2019-03-02 calving UK100003 calf=UK100103 sex=B\n"
    "2019-03-02 calving UK100004 calf=UK100104 sex=B\n"
    "2019-03-02 calving UK100005 calf=UK100105 sex=B\n"
    "2019-03-02 calving UK100006 calf=UK100106 sex=B\n"
    "2020-03-01 calving UK100001 calf=UK100201 sex=H\n"
    "2020-12-01 milk UK100001 yield=20\n"
    "2021-02-10 calving UK100002 calf=UK100302 sex=H\n"
    "2021-02-10 calving UK100003 calf=UK100303 sex=H\n"
    "2021-02-10 calving UK100004 calf=UK100304 sex=H\n"
    "2021-02-10 calving UK100005 calf=UK100305 sex=H\n"
    "2021-03-01 calving UK100006 calf=UK100306 sex=D\n"
    "2021-03-05 calving UK100001 calf=UK100301 sex=H\n"
    "2021-03-10 pd UK100001 result=-\n"
    "2021-03-20 milk UK100001 yield=30.5\n"
    "2021-03-25 heat UK100001\n";

class RecorderExportHerdTest : public ::testing::Test {
protected:
    // The herd's events, in the fixture's scenario lines.
    virtual QString Scenario() const { return QString::fromLatin1(kRecorderExportScenario); }
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const QString scenario = home.filePath(QStringLiteral("scenario.txt"));
        {
            QFile f(scenario);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(Scenario().toUtf8());
        }
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = scenario;
        const QString blank = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000"));
        const QString herd = home.filePath(QStringLiteral("herd.000"));
        HerdFixture::MakeHerdDataSet(blank, herd, o);
        xavora::OpenDataSet(herd);
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2021, 3, 20));
        // The farm keeps its dairy herd under milk-recording herd number 98765.
        const long homeNA = xavora::g->g_lngHomeNAID;
        Run(QStringLiteral("UPDATE Customers SET NAComment = 'UK123456|98765' WHERE NAID = %1").arg(homeNA));
        Run(QStringLiteral("UPDATE StockTypes SET STNAID = %1, STBNoFlag = False WHERE STType = 'B1'").arg(homeNA));
    }
    void TearDown() override
    {
        xavora::ClearOpenDataSet();
        ulvanimals::g.reset();
    }
    void Run(const QString& sql) { xavora::g_dbDataSet->Execute(sql); }
    long Long(const QString& sql)
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long v = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    long Id(const char* tag) { return Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QString::fromLatin1(tag))); }
    static QString Read(const QString& path)
    {
        QFile f(os::nativePath(path));
        return f.open(QIODevice::ReadOnly) ? vb::FromCp1252(f.readAll()) : QStringLiteral("<missing>");
    }

    xavtest::ProgramFolder home;
};

} // namespace xavtest
