#pragma once
// A data set made by the fixture maker from scenario lines alone (no random
// herd) on a copy of Blank.000, opened as the program opens it, with the
// working date at the end of 2025; closed again when the test ends.
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace xavtest {

class ScenarioDataSet : public ::testing::Test {
protected:
    void TearDown() override
    {
        db = nullptr;
        xavora::ClearOpenDataSet();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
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
};

} // namespace xavtest
