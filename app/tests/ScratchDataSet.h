#pragma once
// A fixture holding an empty data set of its own, opened as the program's
// data set, for tests that build just the tables a routine reads.
#include "app/Globals.h"
#include "platform/jet/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xavtest {

class ScratchDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        xavora::CreateGlobalObjects();
        db = jet::Database::Create(dir.filePath(QStringLiteral("scratch.000")), QString());
        xavora::SetOpenDataSet(db);
    }
    void TearDown() override { xavora::ClearOpenDataSet(); }

    QTemporaryDir dir;
    jet::DatabasePtr db;
};

} // namespace xavtest
