// The program's global objects and the conversion works registry.
#include "app/Globals.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Identify.h"

#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Form.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <gtest/gtest.h>

TEST(AppGlobals, GlobalObjectsAreSharedWithTheSharedLibrary)
{
    // The comparisons check that both libraries hold the same objects, not equal copies. The
    // objects have to be made first, because the checks further down read through g and pf.
    xavora::CreateGlobalObjects();
    EXPECT_EQ(ulvshared::g, xavora::g);
    EXPECT_EQ(ulvshared::fp, xavora::fp);
    EXPECT_EQ(ulvshared::pf, xavora::pf);
    EXPECT_EQ(xavora::pf->g, xavora::g);
    // Start-up values the libraries rely on.
    EXPECT_EQ(xavora::g->strQtyFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(xavora::g->strCurFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(xavora::g->g_strPCID.size(), 12);
    // Blanks after the word do not spoil the match, but a longer word that begins with the same
    // letters must not match.
    EXPECT_TRUE(xavora::g->AnyAll->Test(QStringLiteral("any  ")));
    EXPECT_FALSE(xavora::g->AnyAll->Test(QStringLiteral("ANYWHERE")));
}

TEST(AppGlobals, LoginFormIsFoundAmongTheProgramForms)
{
    EXPECT_FALSE(xavora::LoginFormLoaded());
    {
        forms::Form other(QStringLiteral("frmMain"));
        // A loaded form of another name must not count as the login form.
        forms::Load(other);
        forms::Form login(QStringLiteral("FRMLOGIN"));  // names match without regard to case
        EXPECT_FALSE(xavora::LoginFormLoaded());  // made, not loaded yet
        forms::Load(login);
        EXPECT_TRUE(xavora::LoginFormLoaded());
    }
    EXPECT_FALSE(xavora::LoginFormLoaded());  // unloaded with the form
}

namespace {

class AppGlobalsDataSet : public xavtest::ScratchDataSetTest {};

} // namespace

TEST_F(AppGlobalsDataSet, StepWorksAreFoundByVersion)
{
    // Zero means the work never ran; the work sets 1 for passOn false and 2 for passOn true, so
    // one number shows both that it ran and what it was given.
    int ran = 0;
    const jet::Database* seen = nullptr;
    // The work holds ran and seen by reference, so it may be called only while this test body is
    // running.
    Update_DataSet::RegisterStepWork(QStringLiteral("test.0.1"), [&](jet::Database& d, bool passOn) {
        ran = passOn ? 2 : 1;
        seen = &d;
    });
    const auto* work = Update_DataSet::FindStepWork(QStringLiteral("test.0.1"));
    // Stops the test here on a null result, since the next step calls through the pointer.
    ASSERT_NE(work, nullptr);
    (*work)(*db, true);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(seen, db.get());
    EXPECT_EQ(Update_DataSet::FindStepWork(QStringLiteral("test.0.2")), nullptr);
}

// A data set opened by the program is opened through its workspace: g's
// handles are the program's, and a transaction on the workspace brackets the
// data set's writes.
TEST_F(AppGlobalsDataSet, OpenDataSetGoesThroughTheProgramWorkspace)
{
    const QString path = dir.filePath(QStringLiteral("Farm.VDF"));
    MakeDataSet(path, ulvshared::DataSetPassword());
    Run(QStringLiteral("CREATE TABLE T (N LONG)"));
    xavora::ClearOpenDataSet();
    const jet::DatabasePtr opened = xavora::OpenDataSet(path);
    EXPECT_FALSE(db->IsOpen());
    // A reference to the program's own object, so the checks after ClearOpenDataSet read the
    // handles as they stand then.
    auto& g = *xavora::g;
    EXPECT_EQ(xavora::g_dbDataSet, opened);
    EXPECT_EQ(g.DBDll, opened);
    ASSERT_NE(g.WSDll, nullptr);
    EXPECT_EQ(g.WSDll, xavora::g_wsDataSet);
    EXPECT_EQ(g.ADOcnDll, xavora::g_cnDataSet);
    // The transaction is begun on the workspace but looked for on the database: the level goes
    // from 1 back to 0, and the row inserted in between must be gone from the count.
    g.WSDll->BeginTrans();
    EXPECT_EQ(opened->TransactionLevel(), 1);
    opened->Execute(QStringLiteral("INSERT INTO T VALUES (7)"), jet::dbFailOnError);
    g.WSDll->Rollback();
    EXPECT_EQ(opened->TransactionLevel(), 0);
    jet::RecordsetPtr rs = opened->OpenRecordset(QStringLiteral("SELECT Count(*) FROM T"), jet::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(0L).Value().ToLong(), 0);
    rs->Close();

    xavora::ClearOpenDataSet();
    // The local pointer still refers to the database object, so it can be asked whether clearing
    // the globals closed it.
    EXPECT_FALSE(opened->IsOpen());
    EXPECT_EQ(g.WSDll, nullptr);
    EXPECT_EQ(xavora::g_wsDataSet, nullptr);
}
