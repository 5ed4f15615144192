#pragma once
// A data set made by the fixture maker from scenario lines alone (no random
// herd) on a copy of Blank.000, opened as the program opens it, with the
// working date at the end of 2025; closed again when the test ends.  The
// herd kinds the opening reads from the data set's stock types (dairy or
// beef, sheep recorded one by one or as flocks) are this data set's, and
// those of the program before the test come back when it ends.
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/startup/DataSetGlobals.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

namespace xavtest {

// The globals that opening a data set sets from its stock types and its
// Control row, as they were before a test.  (Outside the fixture: its
// default member initializers must be complete where the fixture's optional
// asks whether it can be made.)
struct ScenarioHerdKinds {
    int cattleHerdKind = xavora::g_intCattleHerdKind;
    QString cattleCaption = xavora::g_strCattleCaption;
    int sheepRecordMode = xavora::g_intSheepRecordMode;
    QString currentLSType = xavora::g_strCurrentLSType;
    int fmRecordRB209 = xavora::g_intFMRecordRB209;
    bool archiveData = xavora::g_blnArchiveData;
    bool lerapsFlag = xavora::g_blnCFLerapsFlag;
    QString sopName = xavora::g_strCFSOPName;
    bool autoMarkAsReceived = xavora::g_blnAutoMarkAsReceived;
    bool rpt = xavora::g ? xavora::g->g_blnRPT : false;
    void restore() const
    {
        xavora::g_intCattleHerdKind = cattleHerdKind;
        xavora::g_strCattleCaption = cattleCaption;
        xavora::g_intSheepRecordMode = sheepRecordMode;
        xavora::g_strCurrentLSType = currentLSType;
        xavora::g_intFMRecordRB209 = fmRecordRB209;
        xavora::g_blnArchiveData = archiveData;
        xavora::g_blnCFLerapsFlag = lerapsFlag;
        xavora::g_strCFSOPName = sopName;
        xavora::g_blnAutoMarkAsReceived = autoMarkAsReceived;
        if (xavora::g) xavora::g->g_blnRPT = rpt;
    }
};

class ScenarioDataSet : public ::testing::Test {
protected:
    void TearDown() override
    {
        db = nullptr;
        xavora::ClearOpenDataSet();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        if (herdKinds) herdKinds->restore();
        herdKinds.reset();
    }
    // Writes the lines to a scenario file, makes the data set fileName from
    // them and opens it; the maker's summary is kept in summary.
    void MakeFromScenario(const char* scenario, const QString& fileName)
    {
        ASSERT_TRUE(home.isValid());
        const QString path = home.filePath(fileName + QStringLiteral(".txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(scenario);
        f.close();
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = path;
        summary = HerdFixture::MakeHerdDataSet(Blank(), home.filePath(fileName), o);
        xavora::OpenDataSet(home.filePath(fileName));
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2025, 12, 31));
        ulvanimals::pf = xavora::pf;
        db = xavora::g_dbDataSet.get();
        if (!herdKinds) herdKinds.emplace();
        VarSet::SetHerdAndControlGlobals();
    }
    static QString Blank() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")); }
    QString Pc() const { return xavora::g->g_strPCID; }
    // The first field of the first row, 0 when there is none.
    long Long(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        const long v = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    // Every row of a recordset as "a|b|c", rows joined by blanks; the
    // recordset is closed.
    static std::string Rows(jet::RecordsetPtr rs, const QStringList& fields)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (const QString& field : fields) row << vb::NzStr(rs->Fields(field).Value());
            out << row.join(QLatin1Char('|'));
        }
        rs->Close();
        return out.join(QLatin1Char(' ')).toStdString();
    }
    std::string Rows(const QString& sql, const QStringList& fields)
    {
        return Rows(db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot), fields);
    }
    std::int32_t NAID(const char* name) { return Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = '%1'").arg(name)); }

    xavtest::ProgramFolder home;
    HerdFixture::Summary summary;
    jet::Database* db = nullptr;

private:
    std::optional<ScenarioHerdKinds> herdKinds;
};

} // namespace xavtest
