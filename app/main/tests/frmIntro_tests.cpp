// The least main screen: its "&Closedown" closes the data set down and
// starts the program again at the login screen.
#include "app/main/frmIntro.h"
#include "app/tests/Screenshots.h"
#include "app/backup/tests/BackupFixture.h"
#include "platform/forms/CommandButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

class frmIntroTest : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        xavora::g_blnSplitInProgress = false;
        xavora::g_blnHandedOver = false;
        xavora::SetRestartProgramHandler([this](const QString& program, const QStringList& arguments) {
            m_restarts << (QStringList{program} + arguments);
            return true;
        });
        xavora::SetQuitProgramHandler([this] { ++m_quits; });
    }
    void TearDown() override
    {
        xavora::SetRestartProgramHandler({});
        xavora::SetQuitProgramHandler({});
        if (frmIntro* f = xavora::MainScreen()) forms::Unload(*f);
        xavora::g_blnSplitInProgress = false;
        xavora::g_blnHandedOver = false;
        BackupFixture::TearDown();
    }
    frmIntro* show()
    {
        xavora::ShowMainScreen();
        frmIntro* f = xavora::MainScreen();
        EXPECT_NE(f, nullptr);
        return f;
    }

    QList<QStringList> m_restarts;
    int m_quits = 0;
};

TEST_F(frmIntroTest, ClosedownBacksUpAndStartsTheProgramAgain)
{
    frmIntro* f = show();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name(), QStringLiteral("frmIntro"));
    EXPECT_TRUE(f->Caption().contains(QStringLiteral("FARM")));
    EXPECT_EQ(f->cmdCloseDown->Caption(), QStringLiteral("&Closedown"));
    // The screen as the user sees it, kept with the test output.
    xavtest::KeepScreenshot(*f, QStringLiteral("main_screen_closedown.png"));
    xavora::g_blnSplitInProgress = true;  // the button clears it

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
        if (!xavora::g_dbDataSet) xavora::OpenDataSet(m_farm);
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
