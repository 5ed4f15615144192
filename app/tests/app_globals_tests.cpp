// The program's global objects and the conversion works registry.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "libs/shared/state/Identify.h"

#include "platform/jet/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AppGlobals, GlobalObjectsAreSharedWithTheSharedLibrary)
{
    xavora::CreateGlobalObjects();
    EXPECT_EQ(ulvshared::g, xavora::g);
    EXPECT_EQ(ulvshared::fp, xavora::fp);
    EXPECT_EQ(ulvshared::pf, xavora::pf);
    EXPECT_EQ(xavora::pf->g, xavora::g);
    // Start-up values the libraries rely on.
    EXPECT_EQ(xavora::g->strQtyFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(xavora::g->strCurFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(xavora::g->g_strPCID.size(), 12);
    EXPECT_TRUE(xavora::g->AnyAll->Test(QStringLiteral("any  ")));
    EXPECT_FALSE(xavora::g->AnyAll->Test(QStringLiteral("ANYWHERE")));
}

TEST(AppGlobals, StepWorksAreFoundByVersion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jet::DatabasePtr db = jet::Database::Create(dir.filePath(QStringLiteral("works.000")), QString());
    int ran = 0;
    const jet::Database* seen = nullptr;
    Update_DataSet::RegisterStepWork(QStringLiteral("test.0.1"), [&](jet::Database& d, bool passOn) {
        ran = passOn ? 2 : 1;
        seen = &d;
    });
    const auto* work = Update_DataSet::FindStepWork(QStringLiteral("test.0.1"));
    ASSERT_NE(work, nullptr);
    (*work)(*db, true);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(seen, db.get());
    EXPECT_EQ(Update_DataSet::FindStepWork(QStringLiteral("test.0.2")), nullptr);
}
