#pragma once
// A fixture holding an empty data set of its own, opened as the program's
// data set, for tests that build just the tables a routine reads.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xavtest {

class ScratchDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        xavora::CreateGlobalObjects();
        // A scratch data set holds only the tables its routine reads: the
        // fertility run that recording routines start is off unless a test
        // builds the fertility tables and switches it on.
        xavora::g->g_NoFertility = true;
        OpenScratchDataSet();
    }
    // An empty data set made at path and opened as the program's data set (db).
    void MakeDataSet(const QString& path, const QString& password)
    {
        if (db) xavora::ClearOpenDataSet();
        db = jet::Database::Create(path, password);
        xavora::SetOpenDataSet(db);
    }
    void TearDown() override { xavora::ClearOpenDataSet(); }

    // Replaces the data set with a new empty one, opened as the program's
    // (for tests that run several cases, each on a data set of its own).
    void OpenScratchDataSet()
    {
        ++sets;
        MakeDataSet(dir.filePath(sets == 1 ? QStringLiteral("scratch.000") : QStringLiteral("scratch%1.000").arg(sets)),
                    QString());
    }

    // Replaces the data set with a writable copy of the blank data set the
    // build generates, opened as the program's (for tests that need its
    // tables and reference rows).  Call through ASSERT_NO_FATAL_FAILURE.
    void OpenBlankDataSet()
    {
        const QString copy = dir.filePath(QStringLiteral("Blank.000"));
        ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), copy))
            << "Blank.000 is generated with the build";
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = xavora::OpenDataSet(copy);
    }

    // SQL with the fail-on-error option.
    void Run(const QString& sql) { db->Execute(sql, jet::dbFailOnError); }
    // The first field of the first row; Empty when there is no row.
    vb::Variant Value(const QString& sql)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
        rs->Close();
        return v;
    }
    QString Text(const QString& sql) { return vb::NzStr(Value(sql)); }
    long Long(const QString& sql) { return Value(sql).ToLong(); }
    double Num(const QString& sql) { return vb::NzDbl(Value(sql)); }
    // The first field of every row, as text (Null as "").
    QStringList Column(const QString& sql)
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return out;
    }
    // Runs the conversion work registered for a data version on this data set.
    void RunStep(const char* version, bool blnPassOn = false)
    {
        const auto* work = Update_DataSet::FindStepWork(QString::fromLatin1(version));
        ASSERT_NE(work, nullptr) << version;
        (*work)(*db, blnPassOn);
    }

    QTemporaryDir dir;
    jet::DatabasePtr db;
    int sets = 0;
};

} // namespace xavtest
