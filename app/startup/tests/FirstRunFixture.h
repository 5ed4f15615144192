#pragma once
// The start of the program as a newcomer meets it, shared by the first-run
// tests: the start form's global state reset after each test, and a fresh
// program folder holding only the blank data set of the build, on which
// restarts are recorded instead of happening and the screen has a fixed size.
#include "app/Globals.h"
#include "app/backup/frmMaintenance.h"
#include "app/config/frmSetUp.h"
#include "app/main/frmIntro.h"
#include "app/main/frmIntroEntry.h"
#include "app/main/frmSchedule.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmDummyMain.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/frmLogin.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/ui/API_Calls.h"
#include "app/ui/frmMenus.h"
#include "app/ui/modResize.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"

#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <QList>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace xavtest {

// The start form's global state, put back after each test.
// Every box shown while it lives is noted by its text (by its title where it
// has none) and answered OK; a modal form shown is closed.  Once `fileGiven`
// is set, a file dialog is given that file, a save dialog the entry of its
// list of kinds that starts with `kind`; the print dialog keeps the printer.
class NotedBoxes {
public:
    NotedBoxes()
    {
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            if (r.kind == forms::DialogKind::Printer) {
                ++printDialogs;
                return a;
            }
            if ((r.kind == forms::DialogKind::OpenFile || r.kind == forms::DialogKind::SaveFile) && !fileGiven.isEmpty()) {
                a.text = fileGiven;
                if (r.kind == forms::DialogKind::SaveFile) {
                    ++saveDialogs;
                    const QStringList parts = r.filter.split(QLatin1Char('|'));
                    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
                        if (parts[i].startsWith(kind)) a.filterIndex = int(i / 2) + 1;
                    EXPECT_GT(a.filterIndex, 0) << r.filter.toStdString();
                }
                return a;
            }
            said << (r.prompt.isEmpty() ? r.title : r.prompt);
            if (r.kind == forms::DialogKind::ModalForm && r.form) forms::Unload(*r.form);
            return a;
        });
    }
    ~NotedBoxes() { forms::Dialogs::SetAnswerer({}); }
    NotedBoxes(const NotedBoxes&) = delete;
    NotedBoxes& operator=(const NotedBoxes&) = delete;
    QStringList said;
    QString fileGiven;
    QString kind = QStringLiteral("PDF");
    int saveDialogs = 0, printDialogs = 0;
};

class StartUpTest : public ::testing::Test {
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
        // The start makes the report mail ask through the details form;
        // later tests choose their own.
        Report_Functions::SetEmailDetailsAsker(nullptr);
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


// A fresh program folder holding only the blank data set of the build, as a
// newcomer's first run finds it: restarts are recorded instead of happening,
// the program does not quit, and the screen has a fixed size.
class FirstRunTest : public StartUpTest {
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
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
        forgetAHiddenFocusWindow();
        StartUpTest::TearDown();
    }
    // A desktop takes the focus from a window when it is hidden; the offscreen
    // window system keeps it there, so that the same form shown by the next
    // test would never be activated.  A passing window takes it instead.
    static void forgetAHiddenFocusWindow()
    {
        QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || focus->isVisible()) return;
        {
            QWindow passing;
            passing.resize(1, 1);
            passing.show();
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    // The first start on the empty folder: the maintenance form comes first
    // (where a newcomer may restore a backup or take a transfer in) and is
    // left with Exit; then the offer of a data set made from the blank data
    // is accepted and named FARM (`offered` sees the offer).
    void StartAndMakeFarm(const std::function<void(const forms::DialogRequest&)>& offered = {},
                          const QString& maintenancePicture = QString())
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([maintenancePicture](forms::Form& f) { LeaveTheMaintenanceFormByHand(f, maintenancePicture); });
        dialogs.AnswerWith([offered](const forms::DialogRequest& r) {
            EXPECT_TRUE(r.prompt.startsWith(QStringLiteral("There are no Data Sets to open."))) << r.prompt.toStdString();
            if (offered) offered(r);
            forms::DialogAnswer a;
            a.button = forms::vbYes;
            return a;
        });
        dialogs.AnswerText(QStringLiteral("FARM"));
        // The new data set is set up first, by hand.
        dialogs.WhileModal([](forms::Form& f) { SetUpTheFarmByHand(f, FarmDetails()); });
        frmDummyMain start;
        ASSERT_TRUE(start.Form_Load(QStringList()));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    // The farm FARM made from `options` and the program started on it as a
    // desktop shortcut starts it (archive mode), its working date the herd's
    // last day; what the start asked is kept in `asked`.
    // The farm of a scenario: its lines written into the program folder as
    // herd.txt, the farm named Moor Farm.
    HerdFixture::Options ScenarioFarm(const char* lines)
    {
        const QString scenario = home.filePath(QStringLiteral("herd.txt"));
        QFile f(scenario);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
        HerdFixture::Options options;
        options.scenarioFile = scenario;
        options.farmName = QStringLiteral("Moor Farm");
        return options;
    }
    // The main screen the start left, once the window system shows it.
    static frmIntro* ShownMainScreen()
    {
        frmIntro* intro = xavora::MainScreen();
        if (intro && intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
        return intro;
    }
    void MakeTheFarmAndStartOnIt(const HerdFixture::Options& options, std::vector<forms::DialogRequest>* asked = nullptr)
    {
        ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                     home.filePath(QStringLiteral("FARM.VDF")), options));
        const vb::Date d = options.endDate;
        const QString today = QString::asprintf("%02d/%02d/%04d", vb::Day(d), vb::Month(d), vb::Year(d));
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), QStringLiteral("FARM,,,,,") + today}));
        if (asked) *asked = dialogs.Asked();
    }
    // The maintenance form the login opens by itself on an empty folder: on
    // its start page, left with Exit.
    static void LeaveTheMaintenanceFormByHand(forms::Form& f, const QString& picture = QString())
    {
        auto* maintenance = dynamic_cast<frmMaintenance*>(&f);
        ASSERT_NE(maintenance, nullptr) << f.Name().toStdString();
        xavtest::WaitUntilActive(*maintenance);
        EXPECT_TRUE(maintenance->fraInitialOptions->Visible()) << "its start page";
        if (!picture.isEmpty()) xavtest::KeepScreenPicture(*maintenance, picture);
        ASSERT_TRUE(xavtest::Click(maintenance->cmdAbandon));
        EXPECT_FALSE(maintenance->Loaded());
    }
    // What a newcomer types into the set-up wizard.
    struct FarmDetails {
        QString business = QStringLiteral("Hill Farm");
        QString country = QStringLiteral("England");
        QString holding = QStringLiteral("123456789");   // typed into "##/###/####-##"
        QString herdPrefix;
        QString operatorName = QStringLiteral("Jo Farmer");
        QString lastYearEnd;                              // typed over the date, "" keeps it
        bool lastYearEndByTab = false;                    // the box reached by Tab, not by a click
        std::function<void(frmSetUp&)> beforeCommit;      // further steps by hand, last before Commit
        QString picture;                                  // kept before Commit when given
    };
    // The set-up wizard as a newcomer goes through it, mouse and keys: Continue,
    // the business name, the country, the holding number, the herd prefix, the
    // main operator and the last year end, then Commit (the help page it then
    // opens is not there: its notice is answered).
    static void SetUpTheFarmByHand(forms::Form& f, const FarmDetails& d)
    {
        auto* wizard = dynamic_cast<frmSetUp*>(&f);
        ASSERT_NE(wizard, nullptr) << f.Name().toStdString();
        xavtest::WaitUntilActive(*wizard);
        ASSERT_TRUE(xavtest::Click(wizard->cmdContinue));
        xavtest::Type(wizard->txtNABusName, d.business);
        ASSERT_TRUE(xavtest::Click(wizard->datacboNACountryCode));
        xavtest::Type(wizard->datacboNACountryCode, d.country);
        ASSERT_TRUE(xavtest::Click(wizard->mebNAMAFFHold));
        xavtest::Press(wizard->mebNAMAFFHold->widget(), Qt::Key_Home);
        xavtest::Type(wizard->mebNAMAFFHold, d.holding);
        if (!d.herdPrefix.isEmpty()) {
            ASSERT_TRUE(xavtest::Click(wizard->txtNAComment));
            xavtest::Type(wizard->txtNAComment, d.herdPrefix);
        }
        ASSERT_TRUE(xavtest::Click(wizard->txtOperator));
        xavtest::Type(wizard->txtOperator, d.operatorName);
        if (!d.lastYearEnd.isEmpty()) {
            QWidget* picker = wizard->dtpCFLastYE->widget();
            if (d.lastYearEndByTab)
                xavtest::Press(wizard->txtOperator->widget(), Qt::Key_Tab);
            else
                ASSERT_TRUE(xavtest::Click(picker, QPoint(12, picker->height() / 2)));
            xavtest::Type(wizard->dtpCFLastYE, d.lastYearEnd);
        }
        if (d.beforeCommit) {
            d.beforeCommit(*wizard);
            if (!wizard->Loaded()) return;
        }
        if (!d.picture.isEmpty()) xavtest::KeepScreenPicture(*wizard, d.picture);
        forms::ScriptedDialogs help;
        help.Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(wizard->cmdCommit));
        EXPECT_FALSE(wizard->Loaded()) << "the wizard closes once committed";
        if (!help.Asked().empty()) {
            EXPECT_TRUE(help.LastAsked().prompt.contains(QStringLiteral("Help Page"))) << help.LastAsked().prompt.toStdString();
        }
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


} // namespace xavtest
