// The start form: the command line read into switches, one running copy, and
// the start sequence's effect on the global state, the log and the next step.
#include "app/startup/frmDummyMain.h"
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniSelect.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/EarTags.h"
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/ui/API_Calls.h"
#include "app/ui/modResize.h"

#include "app/Globals.h"
#include "libs/animals/Identify.h"
#include "app/main/Dashboard.h"
#include "app/main/frmIntro.h"
#include "app/main/frmPasswordControl.h"
#include "app/main/frmReminderDetail.h"
#include "app/main/frmSchedule.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/backup/frmEMailData.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "platform/chart/MSChart.h"
#include "app/startup/HerdFixture.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/vb/Text.h"
#include <QFont>
#include <QFontMetrics>
#include <QSet>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include "app/startup/Logins.h"
#include "app/startup/frmPassword.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "libs/shared/db/SqlLiterals.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmLogin.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/frmMenus.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/RegistryAccess.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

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
        // The start binds the animal library to this test's global state;
        // later tests make their own, so the binding goes with the test.
        ulvanimals::g.reset();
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

namespace {

// A fresh program folder holding only the blank data set of the build, as a
// newcomer's first run finds it: restarts are recorded instead of happening,
// the program does not quit, and the screen has a fixed size.
class FirstRun : public StartUp {
protected:
    void SetUp() override
    {
        StartUp::SetUp();
        ASSERT_TRUE(home.CopyReferenceDataSet()) << "Blank.000 is generated with the build";
        xavora::SetRestartProgramHandler([this](const QString&, const QStringList& arguments) {
            restarts << arguments;
            return true;
        });
        xavora::SetQuitProgramHandler([] {});
        frmLogin::SetScreenSizeSource([] { return QSize(1280, 1024); });
        frmLogin::SetProgramEndHandler([this] { ++ends; });
        // A second passes between the main screen's activations, as it does
        // for a user, so that the guard against multiple activations stays quiet.
        frmIntro::SetTickCountSource([this] { return ticks += 1000; });
    }
    void TearDown() override
    {
        // Whatever a failed step left open.
        if (frmSchedule* diary = xavora::ScheduleForm()) forms::Unload(*diary);
        if (frmIntro* intro = xavora::MainScreen()) {
            xavora::g->g_blnNoReloadOnClosedown = true;
            forms::Unload(*intro);
        }
        if (frmLogin* login = xavora::LoginForm()) forms::Unload(*login);
        VarSet::SetLoginHook({});
        frmLogin::SetScreenSizeSource({});
        frmLogin::SetProgramEndHandler({});
        xavora::SetRestartProgramHandler({});
        xavora::SetQuitProgramHandler({});
        frmIntro::SetTickCountSource({});
        StartUp::TearDown();
    }
    // The first start on the empty folder: the offer of a data set made from
    // the blank data is accepted and named FARM (`offered` sees the offer).
    void StartAndMakeFarm(const std::function<void(const forms::DialogRequest&)>& offered = {})
    {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([offered](const forms::DialogRequest& r) {
            EXPECT_TRUE(r.prompt.startsWith(QStringLiteral("There are no Data Sets to open."))) << r.prompt.toStdString();
            if (offered) offered(r);
            forms::DialogAnswer a;
            a.button = forms::vbYes;
            return a;
        });
        dialogs.AnswerText(QStringLiteral("FARM"));
        frmDummyMain start;
        ASSERT_TRUE(start.Form_Load(args("")));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    // Presses "&Closedown" on the main screen: the program is started again with /R.
    void CloseDown()
    {
        frmIntro* intro = xavora::MainScreen();
        ASSERT_NE(intro, nullptr);
        const qsizetype before = restarts.size();
        {
            forms::ScriptedDialogs dialogs;
            intro->cmdCloseDown->Value(true);
            EXPECT_TRUE(dialogs.Asked().empty());
        }
        EXPECT_EQ(xavora::MainScreen(), nullptr);
        ASSERT_EQ(restarts.size(), before + 1);
        EXPECT_EQ(restarts.last(), QStringList{QStringLiteral("/R")});
    }
    // The program as started again by the last restart: the login, listing FARM.
    frmLogin* StartAgain()
    {
        frmDummyMain again;
        forms::ScriptedDialogs dialogs;
        EXPECT_TRUE(again.Form_Load(restarts.last()));
        EXPECT_TRUE(dialogs.Asked().empty()) << "a data set is listed: nothing to offer";
        frmLogin* login = xavora::LoginForm();
        EXPECT_NE(login, nullptr);
        if (login) {
            EXPECT_EQ(login->lstDataSets->ListCount(), 1);
            EXPECT_TRUE(login->lstDataSets->List(0).startsWith(QStringLiteral("FARM")));
        }
        return login;
    }

    QList<QStringList> restarts;
    qint64 ticks = 0;
};

} // namespace

// A newcomer's first run on a fresh program folder, as the user sees it: the
// login offers a data set made from the blank data, "FARM" is made and opened
// through the processing panel, "&Closedown" compacts it, keeps FARM.b00,
// logs "Ended" and starts the program again with /R, which comes back to the
// login listing FARM.  A picture of each step is kept with the test output.
TEST_F(FirstRun, ANewcomerMakesAFarmOpensItAndClosesItDown)
{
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

    StartAndMakeFarm([](const forms::DialogRequest& r) {
        if (r.form) xavtest::KeepScreenshot(*r.form, QStringLiteral("first_run_1_offer.png"));
    });
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(xavora::LoginForm(), nullptr) << "the login has made way for the main screen";
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("FARM"));
    xavtest::KeepScreenshot(*intro, QStringLiteral("first_run_3_main_screen.png"));

    // A change, so that the close-down keeps a backup.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFBusinessName = 'Hill Farm'"), jet::dbFailOnError);
    CloseDown();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("FARM.b00"))));
    EXPECT_TRUE(log().contains(QStringLiteral("Ended"))) << log().toStdString();

    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    xavtest::KeepScreenshot(*login, QStringLiteral("first_run_4_login_again.png"));
    xavtest::KeepScreenPicture(*login, QStringLiteral("1_login.png"));
    forms::Unload(*login);
    EXPECT_EQ(ends, 0);
}

namespace {

// The reminders grid's row showing that description, -1 when none.
long reminderRow(frmIntro& intro, const QString& text)
{
    const long col = intro.ReminderColumn(QStringLiteral("SchDesc"));
    for (long r = 1; r < intro.msgSchedule->Rows(); ++r)
        if (intro.msgSchedule->TextMatrix(r, col) == text) return r;
    return -1;
}

QString firstValue(const QString& sql)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    return v;
}

} // namespace

// The newcomer's run through the main screen: FARM made on a fresh folder
// opens on the main screen with its client panel, reminders and dashboard
// (every gauge grey with "No Data"); a reminder for tomorrow added in the
// diary shows on the main screen and is ticked done there; the administrator's
// password is set through the password form (as the configuration screen
// opens it, the system password asked first); "&Closedown" returns to the
// login's tiles; reopening FARM asks for the password, refusing a wrong one.
TEST_F(FirstRun, ANewcomersFarmWithAReminderAndAPasswordFromStartToLoginAgain)
{
    // 1. The first start makes FARM and opens it (no password asked yet).
    StartAndMakeFarm();
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, xavora::g->g_lngHomeNAID);

    // 2. The main screen.
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->Visible());
    EXPECT_TRUE(intro->fraClientInfo->Visible());
    EXPECT_EQ(intro->lblClient_ref->Caption(), QStringLiteral("FARM"));
    EXPECT_TRUE(intro->fraReminders->Visible());
    EXPECT_EQ(intro->msgSchedule->TextMatrix(0, intro->ReminderColumn(QStringLiteral("SchDesc"))),
              QStringLiteral("Description"));
    for (int slot = 1; slot <= 10; ++slot) EXPECT_NE(xavora::DashboardGraph(slot), nullptr) << "graph " << slot;
    for (int slot = 3; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(xavora::DashboardGaugeHasNoData(slot));
        ASSERT_NE(xavora::DashboardCurrentAnswerLabel(slot), nullptr);
        EXPECT_EQ(xavora::DashboardCurrentAnswerLabel(slot)->Caption(), QStringLiteral("No Data"));
    }
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*intro, QStringLiteral("newcomer_1_main_screen.png"));

    // 3. A reminder for tomorrow added in the diary.
    const QString reminder = QStringLiteral("Move the heifers to Top Field");
    const vb::Date tomorrow = xavora::g->g_dtmToday + 1;
    intro->cmdKeyHerdNotes->Value(true);
    frmSchedule* diary = xavora::ScheduleForm();
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->Visible());
    EXPECT_FALSE(intro->Visible());
    const long addRow = diary->msgSchedule->Rows() - 1;
    ASSERT_EQ(diary->msgSchedule->RowData(addRow), frmSchedule::kAddRowData);
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*diary, QStringLiteral("newcomer_2_diary.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& detail = dynamic_cast<frmReminderDetail&>(form);
            EXPECT_TRUE(detail.Caption().endsWith(QStringLiteral("Add New Reminder")));
            detail.dtpScheduleDate->Value(vb::Variant(tomorrow));
            detail.txtScheduleDescription->Text(reminder);
            // A new data set's default diary group is offered first.
            EXPECT_EQ(detail.cboSchGroup->Text(), QStringLiteral("Reminders"));
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(detail, QStringLiteral("newcomer_3_reminder_detail.png"));
            detail.cmdCommit_Click();
            EXPECT_FALSE(detail.Loaded()) << "saved and closed";
        });
        diary->msgSchedule->Row(addRow);
        diary->msgSchedule_DblClick();
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.Asked().size(), 1u) << "only the detail form was shown";
    }
    const QString id = firstValue(QStringLiteral("SELECT SchID FROM XavSchedule WHERE SchDesc = ") +
                                  ulvshared::SqlQuote(reminder));
    ASSERT_FALSE(id.isEmpty()) << "the reminder is written";
    diary->cmdAbandon->Value(true);
    EXPECT_EQ(xavora::ScheduleForm(), nullptr);
    ASSERT_EQ(xavora::MainScreen(), intro);
    EXPECT_TRUE(intro->Visible()) << "the diary returns to the main screen";

    // The main screen lists it for tomorrow; '+' ticks it done.
    long row = reminderRow(*intro, reminder);
    ASSERT_GE(row, 1) << "the new reminder is on the main screen";
    EXPECT_EQ(intro->msgSchedule->TextMatrix(row, intro->ReminderColumn(QStringLiteral("SchDate"))),
              vb::ToQDate(tomorrow).toString(QStringLiteral("dd/MM/yy")));
    const long colDone = intro->ReminderColumn(QStringLiteral("Complete"));
    EXPECT_TRUE(intro->msgSchedule->cellFormat(row, colDone).picture.isNull());
    intro->msgSchedule->Row(row);
    int key = '+';
    intro->msgSchedule->KeyPress(key);
    EXPECT_TRUE(vb::Variant(firstValue(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = ") + id)).ToBool());
    row = reminderRow(*intro, reminder);
    ASSERT_GE(row, 1) << "a done reminder of tomorrow stays listed";
    EXPECT_FALSE(intro->msgSchedule->cellFormat(row, colDone).picture.isNull()) << "with its tick";
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*intro, QStringLiteral("newcomer_4_reminder_done.png"));

    // 4. The administrator's password, set through the password form as the
    // configuration screen opens it: the system password is asked first.
    {
        forms::ScriptedDialogs dialogs;
        frmPasswordControl form;
        long user = 0;   // no administrator yet: create one
        form.frmPasswordControlSetUpParams(user, false, QStringLiteral("PWD"), true);
        dialogs.WhileModal([&](forms::Form& f) {
            auto& pwd = dynamic_cast<frmPasswordControl&>(f);
            EXPECT_EQ(pwd.lblWhosePWD->Caption(), QStringLiteral("Administrator Password"));
            pwd.txtPwd->Text(QStringLiteral("orchard"));
            pwd.txtPwdConf->Text(QStringLiteral("ORCHARD"));
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(pwd, QStringLiteral("newcomer_5_password_form.png"));
            dialogs.WhileModal([](forms::Form& s) {
                auto& sys = dynamic_cast<frmGetParams&>(s);
                sys.txtParamOne->Text(QStringLiteral("SUPER"));
                sys.cmdCommit->Value(true);
            });
            pwd.cmdCommit->Value(true);
        });
        form.Show(forms::vbModal, intro);
        EXPECT_FALSE(form.Loaded()) << "saved and closed";
        if (form.Loaded()) forms::Unload(form);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.Asked().size(), 2u) << "the password form and the system password, nothing more";
    }
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Password"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT CFLoginMethod FROM Control")).trimmed(), QStringLiteral("P"));
    EXPECT_TRUE(Logins::AdministratorHasLogin());

    // 5. "&Closedown" returns to the login, which shows FARM as a tile.
    CloseDown();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->DataSetTiles(), nullptr);
    ASSERT_EQ(login->DataSetTiles()->dicNotes().size(), 1u);
    EXPECT_EQ(login->DataSetTiles()->dicNotes().front().second->DataSetFileName(), QStringLiteral("FARM"));
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*login, QStringLiteral("newcomer_6_login_tiles.png"));

    // 6. Reopening FARM asks for the password: a wrong one gives "Invalid
    // Password" and the data set stays closed.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            auto& d = dynamic_cast<frmPassword&>(f);
            d.txtPassword->Text(QStringLiteral("APPLE"));
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(d, QStringLiteral("newcomer_7_login_dialog.png"));
            d.cmdCommit->Value(true);
        });
        dialogs.Answer(forms::vbOK);
        login->PicDataHolder_DblClick(1);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Password"));
    }
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::MainScreen(), nullptr);
    login = xavora::LoginForm();
    ASSERT_NE(login, nullptr) << "back on the login";
    EXPECT_TRUE(login->Visible());

    // The right one (any case) opens it on the main screen.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            auto& d = dynamic_cast<frmPassword&>(f);
            d.txtPassword->Text(QStringLiteral("Orchard"));
            d.cmdCommit->Value(true);
        });
        login->PicDataHolder_DblClick(1);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.Asked().size(), 1u);
    }
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, xavora::g->g_lngHomeNAID);
    EXPECT_EQ(xavora::LoginForm(), nullptr);
    intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_GE(reminderRow(*intro, reminder), 1) << "the reminder is kept";

    CloseDown();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    login = StartAgain();
    ASSERT_NE(login, nullptr);
    forms::Unload(*login);
    EXPECT_EQ(ends, 0);
}

namespace {

// Stands in for the bulk entry grid: buys or sells one dairy animal through
// the purchase and sale routine as the grid's callers do, with the stock
// type's own business as the farm's holding and its asset nominal.
class TradeHarness {
public:
    explicit TradeHarness(const QString& stockType) : type(stockType)
    {
        holding = vb::NzLng(field(QStringLiteral("SELECT STNAID FROM StockTypes WHERE STType = ") + ulvshared::SqlQuote(type)));
        assetNom = vb::NzStr(field(QStringLiteral("SELECT STAssetNom FROM StockTypes WHERE STType = ") +
                                   ulvshared::SqlQuote(type)));
        group = vb::NzLng(field(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = ") +
                                ulvshared::SqlQuote(type) + QStringLiteral(" ORDER BY SLGNo")));
    }
    // A customer of the farm's address book, numbered as the program numbers them.
    static std::int32_t AddCustomer(const QString& name, const QString& holdingNo)
    {
        const std::int32_t id = nextNumber(QStringLiteral("CFNextNA"));
        run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAMAFFHold) VALUES (%1, 'B', %2, %3)")
                .arg(id)
                .arg(ulvshared::SqlQuote(name), ulvshared::SqlQuote(holdingNo)));
        return id;
    }
    // A group of the herd, made ready before the first purchase as the farmer would.
    void AddGroup(const QString& name)
    {
        group = nextNumber(QStringLiteral("CFNextSLGNo"));
        run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDfalt) VALUES (%1, %2, %3, True)")
                .arg(ulvshared::SqlQuote(type))
                .arg(group)
                .arg(ulvshared::SqlQuote(name)));
    }
    // A heifer born 2 April 2019, Holstein, bought from `seller` on `day`.
    std::int32_t BuyHeifer(const QString& tag, const QString& damTag, const QString& sireTag, std::int32_t seller,
                           vb::Date day, double price)
    {
        Temp_Shared_Stuff::BatchTable t = table(43);
        t[1][1] = type;
        t[3][1] = tag;
        t[12][1] = group;
        t[13][1] = vb::DateSerial(2019, 4, 2);
        t[14][1] = QStringLiteral("H");
        t[15][1] = QStringLiteral("HO");
        t[23][1] = damTag;
        t[25][1] = sireTag;
        t[29][1] = price;
        t[31][1] = 0.0;
        t[37][1] = 0;
        jet::RecordsetPtr lines, payments;
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("P"), seller, seller, holding, day, day,
                                                    QStringLiteral("P") + tag.right(6), QStringLiteral("VO"), -2,
                                                    QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr,
                                                    assetNom);
    }
    void Sell(std::int32_t lsid, std::int32_t buyer, vb::Date day, double price)
    {
        Temp_Shared_Stuff::BatchTable t = table(26);
        t[1][1] = lsid;
        t[2][1] = QStringLiteral("Y");
        t[5][1] = price;
        t[11][1] = vb::NzStr(field(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid)));
        t[24][1] = 0;
        jet::RecordsetPtr lines, payments;
        Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), buyer, buyer, holding, day, day,
                                             QStringLiteral("S%1").arg(lsid), QStringLiteral("VO"), -2,
                                             QStringLiteral("D"), lines, payments, nullptr, vb::Date(), nullptr,
                                             assetNom);
    }

    QString type, assetNom;
    std::int32_t holding = 0;
    long group = 0;

private:
    static Temp_Shared_Stuff::BatchTable table(int elements)
    {
        return Temp_Shared_Stuff::BatchTable(static_cast<std::size_t>(elements + 1), std::vector<vb::Variant>(2));
    }
    static void run(const QString& sql) { xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError); }
    static std::int32_t nextNumber(const QString& counter)
    {
        const std::int32_t n = vb::NzLng(field(QStringLiteral("SELECT ") + counter + QStringLiteral(" FROM Control")));
        run(QStringLiteral("UPDATE Control SET ") + counter + QStringLiteral(" = ") + counter + QStringLiteral(" + 1"));
        return n;
    }
    static vb::Variant field(const QString& sql)
    {
        auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
        rs->Close();
        return v;
    }
};

} // namespace

// The newcomer's dairy heifer from purchase to sale, as the user sees it: on
// FARM made on a fresh folder, the harness standing in for the entry grid
// buys heifer UK123456100099 (dam UK123456300011, sire BULL1) from a
// neighbour on 10/03/2021; FARM opened again at working date 17/03/2021
// shows the standstill reminder; "View &Individual Cow" opens the herd list,
// typing 100099 opens her record: alive, bought from the neighbour, her dam a
// reference animal on the genealogy page, "R&eturn" back; she goes into
// report group A; sold on 11/03/2021, her record shows SOLD.
TEST_F(FirstRun, ANewcomerBuysAHeiferSeesHerInTheHerdListAndRecordAndSellsHer)
{
    StartAndMakeFarm();
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    ASSERT_NE(xavora::MainScreen(), nullptr);

    // 1. The purchase.
    const std::int32_t neighbour = TradeHarness::AddCustomer(QStringLiteral("Brook Farm"), QStringLiteral("44/444/4444"));
    std::int32_t heifer = 0;
    {
        TradeHarness harness(QStringLiteral("B1"));
        EXPECT_EQ(harness.holding, xavora::g->g_lngHomeNAID) << "the dairy herd belongs to the farm";
        if (harness.group == 0) harness.AddGroup(QStringLiteral("Heifers"));
        forms::ScriptedDialogs dialogs;
        try {
            heifer = harness.BuyHeifer(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011"),
                                       QStringLiteral("BULL1"), neighbour, vb::DateSerial(2021, 3, 10), 950.0);
        } catch (const vb::Error& e) {
            FAIL() << e.Number() << " " << e.Description().toStdString();
        }
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    ASSERT_GT(heifer, 0);
    // The dam's tag fails the UK check digit: the entry screens' parent check
    // would refuse it, but the purchase takes the parent tags it is handed.
    QString typedDamTag = QStringLiteral("UK123456300011");
    EXPECT_FALSE(IndividualAnimalStatusModule::ValidateEarTag(typedDamTag, vb::Date(), true, QStringLiteral("B1")));
    CloseDown();

    // 2. FARM opened again straight from the command line, at working date 17/03/2021.
    {
        frmDummyMain again;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(again.Form_Load(args("/R /AR FARM,,,,,17/03/2021")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2021, 3, 17));
    EXPECT_GE(reminderRow(*intro, QStringLiteral("Last On Movement : 10/03/21 (Standstill upto, and including 16/03/2021)")),
              1);
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*intro, QStringLiteral("newcomer_heifer_1_main_screen.png"));

    // 3. The herd list, her record and its genealogy page; report group A.
    QString status, where, damTag, damStatus, returnCaption, listed, groupShown;
    long shown = 0, shownAfterReturn = 0;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& chooser = dynamic_cast<frmAniSelect&>(form);
            chooser.txtEarTag->Text(QStringLiteral("100099"));
            chooser.DoSearch(false, false);   // one found: her record opens (below)
            // Back on the herd list, which shows her.
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(chooser, QStringLiteral("newcomer_heifer_2_herd_list.png"));
            listed = chooser.msgAniSelect->Rows() > 1 ? chooser.msgAniSelect->TextMatrix(1, chooser.ColumnOf(QStringLiteral("LSEarTag"))) : QString();
            forms::Menu* menu = chooser.PrepareGroupMenu(1);
            ASSERT_NE(menu, nullptr);
            dynamic_cast<forms::Menu*>(chooser.Controls().Item(QStringLiteral("MnuXavGpAdd")))->Click();
            forms::Unload(chooser);
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            shown = rec.AnimalNumber();
            status = rec.lblStatus->Caption();
            groupShown = rec.txtGroup->Text();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_3_record.png"));
            // Where she came from, on the movements page.
            rec.SelectTab(QStringLiteral("MAFF"));
            where = rec.rtbAddress->Text();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_3_record_movements.png"));
            rec.SelectTab(QStringLiteral("GENE"));
            damTag = rec.lblDPedEarTag->Caption();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_4_genealogy.png"));
            rec.DblClickPedigreePane(rec.picDamPed);
            damStatus = rec.lblStatus->Caption();
            returnCaption = rec.cmdAbandon->Caption();
            rec.cmdAbandon_Click();
            shownAfterReturn = rec.AnimalNumber();
            rec.cmdAbandon_Click();
        });
        intro->cmdHerdList->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(listed, QStringLiteral("UK123456100099"));
    EXPECT_EQ(shown, heifer);
    EXPECT_EQ(status, QStringLiteral("ALIVE"));
    EXPECT_EQ(groupShown, QStringLiteral("Heifers"));
    EXPECT_TRUE(where.contains(QStringLiteral("Purchased From:"))) << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("Brook Farm"))) << where.toStdString();
    EXPECT_EQ(damTag, QStringLiteral("UK123456300011"));
    EXPECT_EQ(damStatus, QStringLiteral("REFERENCE"));
    EXPECT_EQ(returnCaption, QStringLiteral("R&eturn"));
    EXPECT_EQ(shownAfterReturn, heifer);
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 1);

    // 4. The sale, and her record again.
    const std::int32_t market = TradeHarness::AddCustomer(QStringLiteral("County Market"), QStringLiteral("55/555/5555"));
    {
        forms::ScriptedDialogs dialogs;
        try {
            TradeHarness(QStringLiteral("B1")).Sell(heifer, market, vb::DateSerial(2021, 3, 11), 1100.0);
        } catch (const vb::Error& e) {
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
        }
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    {
        frmAniRecord rec;
        rec.frmAniRecordSetUpParams(heifer, intro, QStringLiteral("HOME"), QString(), vb::Variant(0));
        EXPECT_EQ(rec.lblStatus->Caption(), QStringLiteral("SOLD"));
        rec.SelectTab(QStringLiteral("MAFF"));
        EXPECT_TRUE(rec.rtbAddress->Text().contains(QStringLiteral("County Market")));
        QCoreApplication::processEvents();
        xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_5_sold.png"));
        rec.cmdAbandon_Click();
        if (rec.Loaded()) forms::Unload(rec);
    }

    CloseDown();
    EXPECT_EQ(ends, 0);
}

// A newcomer's first look at the fertility reports of a herd made by the
// fixture maker: "View Advanced &Reports" opens the chooser, which makes the
// favourites file and shows all reports; the fertility group lists its seven
// reports; the vets' action list asks for the visit date, goes into the
// favourites and opens the report screen; closing it brings the chooser back
// where it was left; "Cows Not Served" lists the cows with a total line that
// stays last when sorted; "Fertility Performance" shows its four views and a
// bar of the in-calf rates lists the cows behind it, each opening her record.
TEST_F(FirstRun, ANewcomerFindsTheFertilityReportsInTheChooser)
{
    HerdFixture::Options options;
    options.cows = 40;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    const QString favourites = QDir(home.path()).filePath(QStringLiteral("favreports.ulv"));
    ASSERT_FALSE(QFile::exists(favourites));

    // The report screen the chooser opened, activated as the window system
    // does when it is shown.
    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) {
                forms::Control::Raise(r->Activate);
                return r;
            }
        return nullptr;
    };
    auto chooseGroup = [](frmReportTest& c, const char* key) {
        forms::Node* node = c.tvTreeView->Nodes().Item(QString::fromLatin1(key));
        c.tvTreeView->SelectedItem(node);
        c.tvTreeView_NodeClick(node);
    };
    auto chooseReport = [](frmReportTest& c, const char* key) {
        c.lvListView->SelectedItem(c.lvListView->ListItems().Item(QString::fromLatin1(key)));
        c.lvListView_Click();
    };
    auto selectedKey = [](forms::TreeView* t) { return t->SelectedItem() ? t->SelectedItem()->Key() : QString(); };

    // 1. The chooser from the main screen: the vets' action list.
    QStringList favLines, fertility;
    QString firstArea, firstGroup, visitLabel, preparing;
    vb::Variant visitDate;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            favLines = vb::SplitLines(vb::FromCp1252(os::readFile(favourites)));
            firstArea = c.tabArea->SelectedItem() ? c.tabArea->SelectedItem()->Caption() : QString();
            firstGroup = c.tvTreeView->SelectedItem() ? c.tvTreeView->SelectedItem()->Text() : QString();
            chooseGroup(c, "FER");
            for (int i = 1; i <= c.lvListView->ListItems().Count(); ++i)
                fertility << c.lvListView->ListItems().Item(i)->Text();
            chooseReport(c, "FTVA");
            visitLabel = c.lbldtpEvent[1] ? c.lbldtpEvent[1]->Caption() : QString();
            visitDate = c.dtpEvent1->Value();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(c, QStringLiteral("newcomer_reports_1_chooser.png"));
            c.lblAddToFav_Click();
            forms::Control::Raise(c.cmdGoReport->Click);
            preparing = c.lblAction->Caption();
        });
        intro->cmdAdvancedReports->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    ASSERT_EQ(favLines.size(), 4);
    for (const QString& line : favLines) EXPECT_TRUE(line.startsWith(QLatin1Char('#'))) << line.toStdString();
    EXPECT_EQ(firstArea, QStringLiteral("&Reports"));
    EXPECT_EQ(firstGroup, QStringLiteral("All Reports"));
    EXPECT_EQ(fertility.size(), 7) << fertility.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(visitLabel, QStringLiteral("Date of Visit"));
    EXPECT_EQ(visitDate, vb::Variant(vb::DateSerial(2025, 12, 31)));
    EXPECT_TRUE(vb::FromCp1252(os::readFile(favourites)).endsWith(QStringLiteral("[VET]\r\n\r\nFTVA")) ||
                vb::FromCp1252(os::readFile(favourites)).endsWith(QStringLiteral("[VET]\r\n\r\nFTVA\r\n")))
        << vb::FromCp1252(os::readFile(favourites)).toStdString();
    EXPECT_EQ(preparing, QStringLiteral("Preparing the Vets Action List Report"));
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTVA"));
    EXPECT_FALSE(intro->Visible());

    // 2. Closing the report brings the chooser back on the vets' action
    // list.
    QString backGroup, backReport;
    bool reportShownBehind = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            reportShownBehind = report->isVisible();
            backGroup = selectedKey(c.tvTreeView);
            backReport = c.lvListView->SelectedItem() ? c.lvListView->SelectedItem()->Key() : QString();
            forms::Control::Raise(c.cmdExit->Click);
        });
        report->cmdAbandon_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_FALSE(reportShownBehind) << "the closed report leaves the screen before the chooser comes back";
    EXPECT_EQ(backGroup, QStringLiteral("FER"));
    EXPECT_EQ(backReport, QStringLiteral("FTVA"));
    EXPECT_TRUE(intro->Visible());

    // 3. "Cows Not Served", as the fertility lists open on the report screen.
    auto* notServed = new frmGenericAniReport;
    forms::Load(*notServed);
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        forms::ScriptedDialogs dialogs;
        notServed->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString(),
                                                  vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                                  QString(), QString(), QString(), QString(), QString(),
                                                  QStringLiteral("Cows Not Served"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
    }
    ASSERT_TRUE(notServed->Loaded());
    report = notServed;
    ASSERT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTNS"));
    forms::FlexGrid& grid = *report->msgReport;
    ASSERT_GE(grid.Rows(), 3) << "headings, at least one cow and the total line";
    const long tagCol = vb::CLng(report->m_Reports->m_dicDef->Item(QStringLiteral("EarTag")));
    QStringList headings;
    for (long c = 0; c < grid.Cols(); ++c) headings << grid.TextMatrix(0, c);
    EXPECT_TRUE(headings.contains(QStringLiteral("Calved"))) << headings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("Cow Name")));
    // The total lines close the list: the cows first, then the lines marked
    // 1, the first of them "ALL".
    auto lastRowIsTheTotal = [&] {
        const long lsid = vb::CLng(report->m_Reports->m_dicDef->Item(QStringLiteral("LSID")));
        long first = grid.Rows();
        while (first > 1 && grid.RowData(first - 1) == 1) --first;
        for (long r = 1; r < first; ++r)
            if (grid.TextMatrix(r, lsid) == QStringLiteral("ALL")) return false;
        return first > 1 && first < grid.Rows() && grid.TextMatrix(first, lsid) == QStringLiteral("ALL");
    };
    EXPECT_TRUE(lastRowIsTheTotal());
    for (const char* order : {",DESC", ",ASC"}) {
        report->ulvmsgReport->SortColumn(QString::number(tagCol) + QLatin1String(order));
        EXPECT_TRUE(lastRowIsTheTotal()) << order;
    }
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*report, QStringLiteral("newcomer_reports_2_cows_not_served.png"));

    // 4. Closing it brings the chooser back: "Fertility Performance" with
    // its four views and their charts; a bar of the 100-day in-calf rates
    // opens the "&Details" tab, and a double-click there opens the cow.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            chooseGroup(c, "FER");
            chooseReport(c, "FTCO");
            forms::Control::Raise(c.cmdGoReport->Click);
        });
        forms::Control::Raise(report->Activate);
        report->cmdAbandon_Click();
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    }
    delete report;
    frmGenericAniReport* performance = topReportScreen();
    ASSERT_NE(performance, nullptr);
    ASSERT_EQ(performance->m_Reports->m_strRpt, QStringLiteral("FTCO"));
    QStringList views;
    for (int i = 1; i <= performance->tabRptView->Count(); ++i)
        if (performance->tabRptView->Item(i)->Key() != QLatin1String("CRITERIA"))
            views << performance->tabRptView->Item(i)->Caption();
    ASSERT_EQ(views.size(), 4) << views.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(views.first(), QStringLiteral("Fertility &Efficiency"));
    EXPECT_EQ(views.last(), QStringLiteral("Repr&o. Efficiency"));
    for (const char* view : {"EFFICIENCY", "PERFORM", "REPRO", "100D"}) {
        performance->tabRptView->SelectedItem(performance->tabRptView->Item(QString::fromLatin1(view)));
        performance->tabRptView_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(performance->m_ReportsHelper->m_blnConceptionData) << view;
        EXPECT_TRUE(performance->graReport->Visible()) << view;
    }
    xavtest::KeepScreenshot(*performance, QStringLiteral("newcomer_reports_3_in_calf_rates.png"));
    // The first bar with cows behind it.
    performance->activateWindow();
    QTest::qWait(200);   // the window manager's activation comes before the bar is picked
    bool details = false;
    for (long series = 1; series <= 2 && !details; ++series)
        for (long point = 1; point <= 40 && !details; ++point) {
            performance->tabRptView->SelectedItem(performance->tabRptView->Item(QStringLiteral("100D")));
            performance->m_ReportsHelper->ChartPointClicked(series, point);
            forms::Tab* tab = performance->tabRptView->SelectedItem();
            details = tab && tab->Key() == QStringLiteral("FTCODRILLDOWN") && performance->msgReport->Rows() > 2;
        }
    ASSERT_TRUE(details) << "no bar of the in-calf rates has cows behind it";
    forms::FlexGrid& list = *performance->msgReport;
    EXPECT_EQ(performance->tabRptView->SelectedItem()->Caption(), QStringLiteral("&Details"));
    // The list's total line.
    EXPECT_TRUE(performance->m_Reports->m_strTotalLine.contains(QRegularExpression(QStringLiteral("Total of \\d+ Animals?"))))
        << performance->m_Reports->m_strTotalLine.toStdString();
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*performance, QStringLiteral("newcomer_reports_4_details.png"));
    QString opened;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            opened = form.Name();
            forms::Unload(form);
        });
        list.Row(1);
        performance->msgReport_DblClick();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(opened, QStringLiteral("frmAniRecord"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) { forms::Unload(form); });
        // Closing the screen brings the chooser back, closed in turn.
        forms::Control::Raise(performance->Activate);
        forms::Unload(*performance);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

// The vets' action list of a herd and its print preview mailed (the e-mail
// details form, left without sending): the list as a newcomer meets it.
TEST_F(FirstRun, ANewcomerLooksThroughTheVetsListAndMailsItsPreview)
{
    using xavtest::Click;
    using xavtest::KeepScreenPicture;
    using xavtest::Type;
    HerdFixture::Options options;
    options.cows = 40;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    auto openForm = [](const char* name) -> forms::Form* {
        for (forms::Form* f : forms::Form::Forms())
            if (f->Name() == QLatin1String(name) && f->Loaded()) return f;
        return nullptr;
    };

    // 1. The vets' action list for the visit: band and heading rows, the
    // animals grouped by sex, the total line below.
    auto* vets = new frmGenericAniReport;
    forms::Load(*vets);
    {
        const vb::Variant visit(vb::DateSerial(2025, 12, 31));
        forms::ScriptedDialogs dialogs;
        vets->frmGenericAniReportSetUpParams(QStringLiteral("FTVA"), QStringLiteral("B"), visit, visit, QString(),
                                             vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                             QString(), QString(), QString(), QString(), QString(),
                                             QStringLiteral("Vets Action List"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
    }
    ASSERT_TRUE(vets->Loaded());
    vets->Show();
    QCoreApplication::processEvents();
    forms::FlexGrid& grid = *vets->flexReport;
    CReports& lists = *vets->m_Reports;
    auto col = [&lists](const char* key) { return vb::CLng(lists.m_dicDef->Item(QString::fromLatin1(key))); };
    ASSERT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, col("Status")), QStringLiteral("Fertility"));
    EXPECT_EQ(grid.TextMatrix(0, col("ActionDate")), QStringLiteral("Detail"));
    EXPECT_EQ(grid.TextMatrix(1, col("LSMgtCode")), QStringLiteral("Code"));
    ASSERT_GE(grid.Rows(), 4) << "a header, an animal and the total line";
    if (grid.TextMatrix(2, col("LSMgtCode")) != QLatin1String("No Vet Actions Required")) {
        EXPECT_EQ(grid.RowData(2), 5) << "the list opens on its first group's header";
        EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1) << "and closes on the total line";
        EXPECT_TRUE(grid.TextMatrix(grid.Rows() - 1, col("LSMgtCode")).contains(QStringLiteral(" ")));
    }
    KeepScreenPicture(*vets, QStringLiteral("newcomer_lists_1_vets_action_list.png"));

    // 2. Its print preview shows the short group code; "Email" asks for the
    // mail's details in report mode, and Exit leaves without sending.
    vets->cmdPrint->Enabled(true);
    ASSERT_TRUE(Click(vets->cmdPrint));
    QCoreApplication::processEvents();
    auto* preview = dynamic_cast<ReportDesigner*>(openForm("rptGenericFlexReport"));
    ASSERT_NE(preview, nullptr) << "the vets' action list prints through the hierarchical grid designer";
    EXPECT_EQ(grid.ColWidth(col("GroupFull")), 2300) << "the screen shows the full group name again";
    EXPECT_EQ(grid.ColWidth(col("Group")), 0);
    KeepScreenPicture(*preview, QStringLiteral("newcomer_lists_2_vets_preview.png"));
    QString caption, typedTo;
    bool toOfferedAsList = false;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            caption = shown.Caption();
            auto* details = dynamic_cast<frmEMailData*>(&shown);
            ASSERT_NE(details, nullptr);
            toOfferedAsList = details->cboTo->Visible() && !details->txtTo->Visible();
            QCoreApplication::processEvents();
            EXPECT_EQ(details->ActiveControl(), details->cboTo) << "no recipient yet: the list has the focus";
            Type(details->cboTo, QStringLiteral("vet@lowcarr.example"));
            ASSERT_TRUE(Click(details->rtbBodyText));
            Type(details->rtbBodyText, QStringLiteral("The list for the visit"));
            KeepScreenPicture(shown, QStringLiteral("newcomer_lists_3_email_details.png"));
            ASSERT_TRUE(Click(details->cmdAbandon));
        });
        ASSERT_TRUE(preview->ToolEnabled(ReportDesigner::ToolEmail));
        preview->ClickTool(ReportDesigner::ToolEmail);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_TRUE(caption.contains(QStringLiteral("Email PDF File"))) << caption.toStdString();
    EXPECT_TRUE(toOfferedAsList) << "the recipient is chosen from the customers";
    const QString spool = QDir(home.path()).filePath(QStringLiteral("SPOOL"));
    EXPECT_TRUE(QDir(spool).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty()) << "nothing was sent";
    forms::Unload(*preview);
    {
        // Closing the report brings the chooser it stands for; its Exit goes.
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) {
            auto& chooser = dynamic_cast<frmReportTest&>(form);
            forms::Control::Raise(chooser.cmdExit->Click);
        });
        ASSERT_TRUE(Click(vets->cmdAbandon));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(openForm("frmGenericAniReport"), nullptr);
}

// A newcomer finds her way round a herd of 120 cows made by the herd maker,
// with the mouse and the keys only: every step is a click where the screen
// shows the control, a double-click or a key press into the focused box.
// She ticks a reminder with one click, searches the herd list with Enter and
// with "Check All >>", opens a cow's record and her Recordings page, chooses
// a report in the chooser, sorts its list by clicking a heading, opens a cow
// from the list with a double-click, and looks at each view of "Fertility
// Performance".  Pictures of each screen are kept (the whole screen when the
// run is on an X display with a window manager).
