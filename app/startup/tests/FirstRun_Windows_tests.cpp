// The windows a newcomer goes through from the main screen and back: each
// screen closed brings back the one below it, whatever was opened and closed
// before, so that the program never stands with no window shown.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/config/frmConfiguration.h"
#include "app/config/frmConfigurationEntry.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/designer/frmReportingModule.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace FirstRun_Windows_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// The top-level windows of the program shown on the screen, by name.
std::string firstRunWindowsShown()
{
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty()) shown << w->objectName();
    shown.sort();
    return shown.join(QStringLiteral(", ")).toStdString();
}

frmReportingModule* firstRunWindowsDesigner()
{
    for (forms::Form* f : forms::Form::Forms())
        if (auto* d = dynamic_cast<frmReportingModule*>(f); d && d->Loaded()) return d;
    return nullptr;
}

frmGenericAniReport* firstRunWindowsReportScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
    return nullptr;
}

} // namespace

// "User Designed Reports", "Design A New Report" opened and left with Exit;
// the chooser that comes back left with its Exit; then "Configuration",
// left with Escape: the main screen is back each time.
TEST_F(FirstRun, EveryCloseBringsBackTheWindowBelow)
{
    using namespace xavtest;
    ASSERT_NO_FATAL_FAILURE(StartAndMakeFarm());
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    ASSERT_TRUE(WaitUntilActive(*intro));

    // 1. The chooser of the user's own reports: "Design A New Report" opens
    // the designer in place of the chooser and the main screen.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(WaitUntilActive(c));
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("BARN"), true));
        });
        ASSERT_TRUE(Click(intro->cmdUserDefinedReports));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    frmReportingModule* designer = firstRunWindowsDesigner();
    ASSERT_NE(designer, nullptr);
    ASSERT_TRUE(WaitUntilActive(*designer));
    EXPECT_FALSE(intro->isVisible());

    // 2. The designer's Exit: the chooser comes back over the main screen,
    // and its Exit leaves the main screen.
    {
        forms::ScriptedDialogs dialogs;
        std::string shownWithTheChooser;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(WaitUntilActive(c));
            shownWithTheChooser = firstRunWindowsShown();
            ASSERT_TRUE(Click(c.cmdExit));
            // The window system hands the activation to the main screen as
            // the chooser goes, and the user waits for it to come up (the
            // offscreen platform hands it on to no window).
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                EXPECT_TRUE(WaitUntilActive(*intro));
            }
        });
        ASSERT_TRUE(Click(designer->cmdAbandon));
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(shownWithTheChooser, "frmIntro, frmReportTest")
            << "the designer is gone from the screen";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(firstRunWindowsDesigner(), nullptr);
    EXPECT_EQ(firstRunWindowsShown(), "frmIntro");
    ASSERT_TRUE(WaitUntilActive(*intro));

    // 3. "Configura&tion" by its underlined letter, Alt+T, then Escape: the
    // main screen again.
    ASSERT_EQ(intro->cmdConfiguration->Caption(), QStringLiteral("Configura&tion"));
    if (QWidget* f = FocusIn(intro)) QTest::keyClick(f, Qt::Key_T, Qt::AltModifier);
    // The button shows itself pressed a moment before it acts.
    ASSERT_TRUE(QTest::qWaitFor([] { return xavora::ConfigurationExplorer() != nullptr; }, 2000));
    auto* explorer = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(WaitUntilActive(*explorer));
    EXPECT_FALSE(intro->isVisible());
    Press(explorer, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr) << "the explorer closed";
    EXPECT_EQ(firstRunWindowsShown(), "frmIntro") << "the main screen is back";
    EXPECT_EQ(ends, 0);
}

// Escape closes the explorer wherever the keys go.  An area clicked, the
// View menu opened and left with Escape: the menu bar then keeps the keys,
// and a second Escape closes the explorer.  Again with View -> Full List
// chosen with the mouse after the first Escape: Escape closes it.
TEST_F(FirstRun, EscapeClosesTheExplorerAfterItsMenusHaveBeenUsed)
{
    using namespace xavtest;
    ASSERT_NO_FATAL_FAILURE(StartAndMakeFarm());
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    for (const bool fullList : {false, true}) {
        SCOPED_TRACE(fullList ? "View -> Full List" : "Escape twice");
        ASSERT_TRUE(WaitUntilActive(*intro));
        ASSERT_TRUE(Click(intro->cmdConfiguration));
        auto* explorer = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
        ASSERT_NE(explorer, nullptr);
        ASSERT_TRUE(WaitUntilActive(*explorer));
        ASSERT_TRUE(ClickNode(*explorer->tvTreeView, QStringLiteral("ST")));
        // A key as the window system hands it on: to the open menu, else to
        // the widget with the focus in the explorer's window, else to the
        // window itself.
        const auto press = [explorer](Qt::Key key) {
            QWidget* to = QApplication::activePopupWidget();
            if (!to) to = explorer->focusWidget() ? explorer->focusWidget() : explorer;
            QTest::keyClick(to, key);
            QCoreApplication::processEvents();
        };
        QMenuBar* bar = explorer->menuBar();
        ASSERT_NE(bar, nullptr);
        const auto openView = [&] {
            ASSERT_TRUE(Click(bar, bar->actionGeometry(explorer->mnuView->action()).center()));
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000))
                << "the View menu opens";
        };
        ASSERT_NO_FATAL_FAILURE(openView());
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Escape closes the menu";
        ASSERT_NE(xavora::ConfigurationExplorer(), nullptr) << "and only the menu";
        if (fullList) {
            ASSERT_NO_FATAL_FAILURE(openView());
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            const QPoint item = menu->actionGeometry(explorer->mnuViewFull->action()).center();
            QTest::mouseMove(menu, item);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, item);
            QCoreApplication::processEvents();
            EXPECT_TRUE(explorer->mnuViewFull->Checked()) << "the full list is shown";
            KeepScreenPicture(*explorer, QStringLiteral("configuration_full_list_from_the_menu.png"));
        }
        const std::string keysTo = WidgetName(explorer->focusWidget());
        press(Qt::Key_Escape);
        EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr) << "Escape closes the explorer, the keys going to " << keysTo;
        QCoreApplication::processEvents();
        EXPECT_EQ(firstRunWindowsShown(), "frmIntro") << "the main screen is back";
        if (forms::Form* left = xavora::ConfigurationExplorer()) forms::Unload(*left);
    }
    EXPECT_EQ(ends, 0);
}

// The buttons a newcomer cannot press are seen to be disabled, and a click
// on one does nothing: "Show Report" for "Design A New Report" in the
// chooser, Print and Delete on the designer's criteria, and Print Preview on
// the criteria of the feed reports of a herd that has no feed.
TEST_F(FirstRun, AButtonThatCannotBePressedIsSeenToBeDisabled)
{
    using namespace xavtest;
    HerdFixture::Options options;
    options.randomHerd = false;
    options.endDate = vb::DateSerial(2024, 6, 15);
    std::vector<forms::DialogRequest> startAsked;
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options, &startAsked));
    for (const auto& r : startAsked) ADD_FAILURE() << r.prompt.toStdString();
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    ASSERT_TRUE(WaitUntilActive(*intro));

    // 1. The chooser: "Design A New Report" has no report to show.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(WaitUntilActive(c));
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("BARN")));
            ASSERT_EQ(c.cmdReportCriteria->Caption(), QStringLiteral("Show &Report"));
            EXPECT_TRUE(DrawnDisabled(c.cmdReportCriteria));
            KeepScreenPicture(c, QStringLiteral("disabled_1_chooser_new_design.png"));
            ASSERT_TRUE(Click(c.cmdReportCriteria));
            EXPECT_EQ(firstRunWindowsDesigner(), nullptr) << "the disabled button opens nothing";
            EXPECT_TRUE(c.isVisible());
            ASSERT_TRUE(Click(c.cmdGoReport));
        });
        ASSERT_TRUE(Click(intro->cmdUserDefinedReports));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    frmReportingModule* designer = firstRunWindowsDesigner();
    ASSERT_NE(designer, nullptr);
    ASSERT_TRUE(WaitUntilActive(*designer));
    // 2. The designer on its criteria: nothing to print or delete yet.
    EXPECT_EQ(designer->CurrentTab(), QStringLiteral("BASIC"));
    EXPECT_TRUE(DrawnDisabled(designer->cmdPrint));
    EXPECT_TRUE(DrawnDisabled(designer->cmdDelete));
    EXPECT_FALSE(DrawnDisabled(designer->cmdAbandon));
    KeepScreenPicture(*designer, QStringLiteral("disabled_2_designer_criteria.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(designer->cmdAbandon));
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(intro->isVisible());

    // 3. The feed reports on their criteria, the herd having no feed.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(WaitUntilActive(c));
            ASSERT_TRUE(ClickNode(*c.tvTreeView, QStringLiteral("GAS")));
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("FEED")));
            ASSERT_TRUE(Click(c.cmdReportCriteria));
        });
        ASSERT_TRUE(WaitUntilActive(*intro));
        ASSERT_TRUE(Click(intro->cmdAdvancedReports));
    }
    frmGenericAniReport* report = firstRunWindowsReportScreen();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(WaitUntilActive(*report));
    ASSERT_EQ(report->tabRptView->SelectedItem()->Key(), QStringLiteral("CRITERIA"));
    EXPECT_TRUE(DrawnDisabled(report->cmdPrint)) << "Print Preview on the criteria";
    EXPECT_FALSE(DrawnDisabled(report->cmdCommit));
    KeepScreenPicture(*report, QStringLiteral("disabled_3_feed_criteria.png"));
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(report->cmdPrint));
        EXPECT_TRUE(dialogs.Asked().empty()) << "the disabled button does nothing";
    }
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(report->cmdCommit));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(DrawnDisabled(report->cmdPrint)) << "no feed to print";
    KeepScreenPicture(*report, QStringLiteral("disabled_4_feed_no_data.png"));
    // Exit, and the chooser's Exit: the main screen.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(report->cmdAbandon));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(firstRunWindowsReportScreen(), nullptr);
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(ends, 0);
}

// The explorer's File -> Print at a real display: the print dialog stands
// over the explorer with nothing else of the program shown beside them, sized
// by what it shows (the window manager gives it no resize handle, the stray
// frame edge under a dialog).
TEST_F(FirstRun, ThePrintDialogStandsOverTheExplorerAlone)
{
    using namespace xavtest;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "the print dialog needs a display";
    HerdFixture::Options options;
    options.randomHerd = false;
    options.endDate = vb::DateSerial(2024, 6, 15);
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options));
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(WaitUntilActive(*intro));
    ASSERT_TRUE(Click(intro->cmdConfiguration));
    auto* explorer = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(explorer, nullptr);
    ASSERT_TRUE(WaitUntilActive(*explorer));
    ASSERT_GT(explorer->lvListView->ListItems().Count(), 0);

    // While the dialog is up: the windows shown, a picture, then Cancel.
    std::string shown;
    bool dialogSeen = false;
    bool sizedByItself = false;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        watch.stop();
        dialogSeen = true;
        QTest::qWait(500);   // the window manager's frame and the last paint
        QStringList windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) windows << (w == dialog ? QStringLiteral("the print dialog") : QString::fromStdString(WidgetName(w)));
        windows.sort();
        shown = windows.join(QStringLiteral(", ")).toStdString();
        sizedByItself = dialog->minimumSize() == dialog->maximumSize();
        KeepScreenPicture(*dialog, QStringLiteral("print_dialog_over_explorer.png"));
        dialog->reject();
    });
    watch.start();
    QMenuBar* bar = explorer->menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Click(bar, bar->actionGeometry(explorer->mnuFile->action()).center()));
    QMenu* menu = explorer->mnuFile->subMenu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "the File menu opens";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(explorer->mnuFilePrint->action()).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogSeen; }, 5000));
    EXPECT_EQ(shown, "frmConfiguration, the print dialog");
    EXPECT_TRUE(sizedByItself) << "the user cannot resize the print dialog";
    forms::Unload(*explorer);
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_Windows_tests
