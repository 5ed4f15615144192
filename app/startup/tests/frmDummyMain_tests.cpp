// The start form: the command line read into switches, one running copy, and
// the start sequence's effect on the global state, the log and the next step.
#include "app/startup/frmDummyMain.h"
#include "app/ui/API_Calls.h"
#include "app/ui/modResize.h"

#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmLogin.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/Screenshots.h"
#include "app/ui/frmMenus.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/RegistryAccess.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using xavora::ParseCommandLine;
using xavora::StartUpSwitches;

namespace {

QStringList args(const char* line)
{
    return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(frmDummyMain, CommandLineSwitches)
{
    struct Case {
        QStringList arguments;
        std::function<void(const StartUpSwitches&)> check;
    };
    const Case cases[] = {
        {{}, [](const StartUpSwitches& s) {
             EXPECT_FALSE(s.grey || s.restarted || s.afterUpdate || s.help || s.prc || s.autoRun || s.userGiven
                          || s.noHooks || s.versionGiven);
         }},
        {args("/G /r /U /SUP"), [](const StartUpSwitches& s) {
             EXPECT_TRUE(s.grey && s.restarted && s.afterUpdate && s.noHooks);
         }},
        {args("/H"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.help); EXPECT_EQ(s.helpPage, -1); }},
        {args("/H 1204"), [](const StartUpSwitches& s) { EXPECT_EQ(s.helpPage, 1204); }},
        {args("/PRC 22"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.prc); EXPECT_EQ(s.prcPage, 22); }},
        {args("/VER 2.3.014"), [](const StartUpSwitches& s) { EXPECT_EQ(s.version, QStringLiteral("2.3.014")); }},
        {args("/UID 12"), [](const StartUpSwitches& s) { EXPECT_EQ(s.user, 12); EXPECT_FALSE(s.noPassword); }},
        {args("/UID 12,TRUE"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.noPassword); }},
        {args("/UID 12,1 /R"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.noPassword && s.restarted); }},
        // The administrator always gives the password.
        {args("/UID 0,TRUE"), [](const StartUpSwitches& s) { EXPECT_EQ(s.user, 0); EXPECT_FALSE(s.noPassword); }},
        {args("/UID 12,false"), [](const StartUpSwitches& s) { EXPECT_FALSE(s.noPassword); }},
        // Unknown switches and stray words are kept aside, not refused.
        {args("stray /X 1 /G"), [](const StartUpSwitches& s) {
             EXPECT_EQ(s.unknown, (QStringList{QStringLiteral("stray"), QStringLiteral("/X"), QStringLiteral("1")}));
             EXPECT_TRUE(s.grey);
             EXPECT_TRUE(s.error.isEmpty());
         }},
        // The ten auto-run parts; a display name may hold blanks.
        {QStringList{QStringLiteral("/AR"), QStringLiteral("FARM.VDF,Home Farm,7,OZRI01,17/12/2026@10:15,05/04/2026,1,TRUE,"
                                                          "J Smith,frmIntro"),
                     QStringLiteral("/G")},
         [](const StartUpSwitches& s) {
             ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
             EXPECT_TRUE(s.autoRun && s.grey);
             EXPECT_EQ(s.ar.dataSet, QStringLiteral("FARM"));
             EXPECT_EQ(s.ar.dataSetName, QStringLiteral("Home Farm"));
             EXPECT_EQ(s.ar.user, 7);
             EXPECT_EQ(s.ar.mode, QStringLiteral("OZRI01"));
             EXPECT_EQ(s.ar.lastModified, QStringLiteral("17/12/2026 at 10:15"));
             EXPECT_EQ(s.ar.workingDate, vb::DateSerial(2026, 4, 5));
             EXPECT_TRUE(s.ar.splitLoad);
             EXPECT_TRUE(s.ar.noReloadOnClosedown);
             EXPECT_EQ(s.ar.contractor, QStringLiteral("J Smith"));
             EXPECT_EQ(s.ar.returnForm, QStringLiteral("frmIntro"));
         }},
        {args("/AR FARM"), [](const StartUpSwitches& s) {
             EXPECT_TRUE(s.error.isEmpty());
             EXPECT_EQ(s.ar.dataSet, QStringLiteral("FARM"));
             EXPECT_EQ(s.ar.user, -1);
             EXPECT_EQ(s.ar.workingDate, vb::Date());
             EXPECT_FALSE(s.ar.splitLoad || s.ar.noReloadOnClosedown);
         }},
        {args("/AR FARM,,,,,,0,no"), [](const StartUpSwitches& s) {
             EXPECT_FALSE(s.ar.splitLoad || s.ar.noReloadOnClosedown);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        c.check(ParseCommandLine(c.arguments));
    }
}

TEST(frmDummyMain, CommandLineRefusals)
{
    const QStringList refused[] = {
        args("/H page"), args("/PRC"), args("/PRC x"), args("/VER"), args("/UID"), args("/UID x,TRUE"),
        args("/UID 1,TRUE,3"), args("/AR"), args("/AR ,Name"), args("/AR ..\\FARM"), args("/AR /tmp/FARM"),
        args("/AR sub\\FARM"), args("/AR C:FARM"), args("/AR FARM,,x"), args("/AR FARM,,,,,31/02/2026"),
        args("/AR FARM,,,,,2026-01-01"), args("/AR 1,2,3,4,5,6,7,8,9,10,11"),
    };
    for (const QStringList& a : refused)
        EXPECT_FALSE(ParseCommandLine(a).error.isEmpty()) << a.join(QLatin1Char(' ')).toStdString();
}

namespace {

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
        frmDummyMain::RestartLockWaitMs = 0;
    }
    void TearDown() override
    {
        ErrorHandling::SetProgramEndHandler({});
        frmDummyMain::RestartLockWaitMs = 10000;
        if (frmMenus::Instance()->Loaded()) forms::Unload(*frmMenus::Instance());
        modResize::RemoveKeyboardHook();
        API_Calls::StopInputWatch();
    }
    QString log() const
    {
        QFile f(home.filePath(QStringLiteral("Orvex.Log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    xavtest::ProgramFolder home;
    int ends = 0;
};

} // namespace

TEST_F(StartUp, BindsSetsTheGlobalStateAndLogsStart)
{
    RegistryAccess::RegSetData(xavora::cnstRegLastDataSet, QStringLiteral("FARM"));
    RegistryAccess::RegSetData(xavora::cnstRegWindowWidth, QStringLiteral("12000"));
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("/U /H 5 /UID 12,TRUE /SUP /Q")), frmDummyMain::NextStep::ShowLogin);
    ASSERT_NE(xavora::g, nullptr);
    const Declarations& g = *xavora::g;
    EXPECT_EQ(g.g_strProgVerNo, QStringLiteral("2.3.014"));
    EXPECT_EQ(g.g_strProgName, QStringLiteral("Xavora"));
    EXPECT_EQ(g.g_strPCID.size(), 12);
    EXPECT_EQ(g.conXavora, 1);
    EXPECT_TRUE(g.g_blnUpdate);
    EXPECT_FALSE(g.g_blnReLoad);
    EXPECT_EQ(g.g_lngBackFromUpdate, 5);
    EXPECT_TRUE(g.g_blnNoPwdRqd);
    EXPECT_EQ(xavora::g_lngCommandLineUser, 12);
    EXPECT_TRUE(xavora::g_blnSuppressHooks);
    EXPECT_FALSE(modResize::KeyboardHookInstalled()) << "no window hooks with /SUP";
    EXPECT_TRUE(API_Calls::InputWatchRunning());
    EXPECT_EQ(g.strLastDataSet, QStringLiteral("FARM"));
    EXPECT_EQ(xavora::g_MainWindowPlacement.width, 12000);
    EXPECT_FALSE(g.g_blnAutoRunDataSet);
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("<1>Start On "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Command line not understood: /Q"))) << text.toStdString();
    EXPECT_EQ(ends, 0);
}

TEST_F(StartUp, TheHelpKeyHookIsInstalledUnlessSwitchedOff)
{
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    EXPECT_TRUE(modResize::KeyboardHookInstalled());
}

TEST_F(StartUp, AutoRunGoesStraightToTheDataSetUnlessSplitLoading)
{
    {
        frmDummyMain start;
        EXPECT_EQ(start.StartUp({QStringLiteral("/AR"), QStringLiteral("FARM,Home Farm,,TASK,1/2/2026@09:00,,,1")}),
                  frmDummyMain::NextStep::OpenAutoRunDataSet);
        const Declarations& g = *xavora::g;
        EXPECT_TRUE(g.g_blnAutoRunDataSet);
        EXPECT_EQ(g.g_strCurrentDataSet, QStringLiteral("FARM"));
        EXPECT_EQ(g.strLastDataSet, QStringLiteral("FARM"));
        EXPECT_EQ(g.g_strCurrentDataSetName, QStringLiteral("Home Farm"));
        EXPECT_EQ(g.g_strAutoRunMode, QStringLiteral("TASK"));
        EXPECT_EQ(g.g_strLastModifiedTimeTemp, QStringLiteral("1/2/2026 at 09:00"));
        EXPECT_TRUE(g.g_blnNoReloadOnClosedown);
        EXPECT_FALSE(g.g_blnSplitLoad);
    }
    frmDummyMain split;
    EXPECT_EQ(split.StartUp(args("/AR FARM,,,,,,TRUE /G")), frmDummyMain::NextStep::ShowLogin);
    EXPECT_TRUE(xavora::g->g_blnSplitLoad);
    // The grey backdrop: the menu form shown, disabled.
    EXPECT_TRUE(xavora::g->g_blnRunGreyMode);
    EXPECT_TRUE(frmMenus::Instance()->Loaded());
    EXPECT_FALSE(frmMenus::Instance()->Enabled());
}

TEST_F(StartUp, OneRunningCopyUnlessRestarted)
{
    os::LockFile other;
    ASSERT_TRUE(other.tryAcquire(frmDummyMain::RunLockPath()));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        frmDummyMain second;
        EXPECT_EQ(second.StartUp({}), frmDummyMain::NextStep::End);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Xavora is already running"));
    }
    // Restarted by the program itself: it goes on.
    frmDummyMain restarted;
    EXPECT_EQ(restarted.StartUp(args("/R")), frmDummyMain::NextStep::ShowLogin);
    EXPECT_TRUE(xavora::g->g_blnReLoad);
}

TEST_F(StartUp, RefusedCommandLinesEndTheStart)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {args("/VER 2.3.015"), QStringLiteral("Xavora is version 2.3.014, not version 2.3.015 as was asked for.")},
        {args("/AR ..\\FARM"), QStringLiteral("The auto-run switch must name a data set of the program folder.")},
    };
    for (const Case& c : cases) {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        frmDummyMain start;
        EXPECT_EQ(start.StartUp(c.arguments), frmDummyMain::NextStep::End);
        EXPECT_EQ(dialogs.LastAsked().prompt, c.message);
    }
    // A matching version goes on.
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("/VER 2.3.14")), frmDummyMain::NextStep::ShowLogin);
}

// A newcomer's first run on a fresh program folder, as the user sees it: the
// login offers a data set made from the blank data, "FARM" is made and opened
// through the processing panel, "&Closedown" compacts it, keeps FARM.b00,
// logs "Ended" and starts the program again with /R, which comes back to the
// login listing FARM.  A picture of each step is kept with the test output.
TEST_F(StartUp, ANewcomerMakesAFarmOpensItAndClosesItDown)
{
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")),
                            home.filePath(QStringLiteral("Blank.000"))))
        << "Blank.000 is generated with the build";
    QList<QStringList> restarts;
    xavora::SetRestartProgramHandler([&](const QString&, const QStringList& arguments) {
        restarts << arguments;
        return true;
    });
    xavora::SetQuitProgramHandler([] {});
    frmLogin::SetScreenSizeSource([] { return QSize(1280, 1024); });
    frmLogin::SetProgramEndHandler([this] { ++ends; });
    bool panelShown = false;
    VarSet::SetLoginHook([&] {
        // The data set is being opened: the login shows its processing panel.
        if (frmLogin* login = xavora::LoginForm()) {
            panelShown = login->picProcessing->Visible();
            xavtest::KeepScreenshot(*login, QStringLiteral("first_run_2_opening.png"));
        }
        xavora::g->g_lngEffectiveUserNAID = xavora::g->g_lngHomeNAID;
        return true;
    });

    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([](const forms::DialogRequest& r) {
            EXPECT_TRUE(r.prompt.startsWith(QStringLiteral("There are no Data Sets to open."))) << r.prompt.toStdString();
            if (r.form) xavtest::KeepScreenshot(*r.form, QStringLiteral("first_run_1_offer.png"));
            forms::DialogAnswer a;
            a.button = forms::vbYes;
            return a;
        });
        dialogs.AnswerText(QStringLiteral("FARM"));
        frmDummyMain start;
        ASSERT_TRUE(start.Form_Load(args("")));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(xavora::LoginForm(), nullptr) << "the login has made way for the main screen";
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("FARM"));
    xavtest::KeepScreenshot(*intro, QStringLiteral("first_run_3_main_screen.png"));

    // A change, so that the close-down keeps a backup.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFBusinessName = 'Hill Farm'"), jet::dbFailOnError);
    {
        forms::ScriptedDialogs dialogs;
        intro->cmdCloseDown->Value(true);
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    EXPECT_EQ(xavora::MainScreen(), nullptr);
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("FARM.b00"))));
    EXPECT_TRUE(log().contains(QStringLiteral("Ended"))) << log().toStdString();
    ASSERT_EQ(restarts.size(), 1);
    EXPECT_EQ(restarts[0], QStringList{QStringLiteral("/R")});

    // The program as started again.
    frmDummyMain again;
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(again.Form_Load(restarts[0]));
        EXPECT_TRUE(dialogs.Asked().empty()) << "a data set is listed: nothing to offer";
    }
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->lstDataSets->ListCount(), 1);
    EXPECT_TRUE(login->lstDataSets->List(0).startsWith(QStringLiteral("FARM")));
    xavtest::KeepScreenshot(*login, QStringLiteral("first_run_4_login_again.png"));
    forms::Unload(*login);

    VarSet::SetLoginHook({});
    frmLogin::SetScreenSizeSource({});
    frmLogin::SetProgramEndHandler({});
    xavora::SetRestartProgramHandler({});
    xavora::SetQuitProgramHandler({});
    EXPECT_EQ(ends, 0);
}
