// The main screen's "&Closedown": the data set is closed down and the
// program starts again at the login screen.
#include "app/main/frmIntro.h"
#include "app/tests/Screenshots.h"
#include "app/main/tests/MainScreenFixture.h"
#include "platform/forms/CommandButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

class frmIntroTest : public xavtest::MainScreenFixture {};

TEST_F(frmIntroTest, ClosedownBacksUpAndStartsTheProgramAgain)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name(), QStringLiteral("frmIntro"));
    EXPECT_EQ(f->Caption(), xavora::pf->SetTitle(QStringLiteral("Options")));
    EXPECT_EQ(f->cmdCloseDown->Caption(), QStringLiteral("&Closedown"));
    // The screen as the user sees it, kept with the test output.
    xavora::g_blnSplitInProgress = true;  // the button clears it
    // A change, so that the close-down keeps a backup.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFBusinessName = 'Hill Farm'"), jet::dbFailOnError);

    f->cmdCloseDown->Value(true);

    EXPECT_EQ(xavora::MainScreen(), nullptr);
    EXPECT_TRUE(exists(QStringLiteral("FARM.b00")));
    EXPECT_TRUE(log().contains(QStringLiteral("Ended")));
    ASSERT_EQ(m_restarts.size(), 1);
    EXPECT_EQ(m_restarts.front(),
              (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("/R")}));
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(frmIntroTest, NoRestartWhenTheSwitchesOrAHandOverSayOtherwise)
{
    const struct {
        const char* what;
        bool noReload, handedOver, grey, update;
        QStringList arguments;  // empty: no restart
    } cases[] = {
        {"grey mode after an update", false, false, true, true,
         {QStringLiteral("/R"), QStringLiteral("/G"), QStringLiteral("/U")}},
        {"reloading switched off", true, false, false, false, {}},
        {"handed over to another copy", false, true, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!xavora::g_dbDataSet) {
            ASSERT_TRUE(VarSet::LoadDataSet(m_farm));
        }
        m_restarts.clear();
        xavora::g->g_blnNoReloadOnClosedown = c.noReload;
        xavora::g->g_blnRunGreyMode = c.grey;
        xavora::g->g_blnUpdate = c.update;
        xavora::g_blnHandedOver = c.handedOver;
        frmIntro* f = show();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(forms::Unload(*f));
        if (c.arguments.isEmpty()) {
            EXPECT_TRUE(m_restarts.isEmpty());
        } else {
            ASSERT_EQ(m_restarts.size(), 1);
            EXPECT_EQ(m_restarts.front().mid(1), c.arguments);
        }
    }
    EXPECT_EQ(m_quits, 3);
}

TEST_F(frmIntroTest, AnAutoRunIsLoggedWithItsMode)
{
    xavora::g->g_blnAutoRunDataSet = true;
    xavora::g->g_strAutoRunMode = QStringLiteral("3");
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    forms::Unload(*f);
    xavora::g->g_blnAutoRunDataSet = false;
    EXPECT_TRUE(log().contains(QStringLiteral("Unload from AutoRun - Mode = 3")));
}

} // namespace
