#pragma once
// The scratch data set the library's tests build their cases on: a temporary
// folder holding a new, empty data set, opened as g.DBDll and bound as the
// library's global state (ulvshared::g) and as pf's; closed and unbound after
// each test.  A fixture derived from it adds its own tables and rows in its
// SetUp, after calling this one's.
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace ulvtest {

class ScratchDataSet : public ::testing::Test {
protected:
    // The data set has no key (deriving one takes long on every open) unless
    // a fixture about the key gives one, such as ulvshared::DataSetPassword().
    explicit ScratchDataSet(QString key = {}) : m_key(std::move(key)) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g->DBDll = jet::Database::Create(path(), m_key);
        db = g->DBDll.get();
        ulvshared::g = g;
        pf->Setg(g);
    }

    void TearDown() override
    {
        if (g->g_rsControl) g->g_rsControl->Close();
        g->g_rsControl = nullptr;
        if (g->DBDll) g->DBDll->Close();
        db = nullptr;
        ulvshared::g.reset();
    }

    // The data set's file, and the key it was made with (to open it again).
    QString path() const { return dir.filePath(QStringLiteral("Farm.VDF")); }
    QString key() const { return m_key; }

    // Runs a statement on g.DBDll; a failure fails the test.
    void run(const QString& sql) { g->DBDll->Execute(sql, jet::dbFailOnError); }
    void run(const char* sql) { run(QString::fromUtf8(sql)); }

    QTemporaryDir dir;
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    // The data set made by SetUp (g.DBDll until a test opens another).
    jet::Database* db = nullptr;

private:
    QString m_key;
};

} // namespace ulvtest
