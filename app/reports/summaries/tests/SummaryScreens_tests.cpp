// The herd summaries reached as a user reaches them: the dashboard's herd
// summary by a double click, the fertility action chart, the dashboard's
// print and the block summary from the report chooser, each shown in the
// report screen in the main screen's place.
#include "app/Globals.h"
#include "app/main/DashboardData.h"
#include "app/main/frmIntro.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/summaries/SummaryDesignerMakers.h"
#include "app/tests/RealInput.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SummaryScreens : public xavtest::MainScreenFixture {
protected:
    void TearDown() override
    {
        closeReportScreens();
        MainScreenFixture::TearDown();
    }
    static frmGenericAniReport* reportScreen()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) {
                // Activated as the window system does when it is shown.
                forms::Control::Raise(r->Activate);
                return r;
            }
        return nullptr;
    }
    static void closeReportScreens()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) forms::Unload(*r);
        QCoreApplication::processEvents();
    }
    // Opens the chooser from the main screen's button, picks the report of
    // the group by clicks and presses its run button.
    void runFromChooser(frmIntro& intro, const char* group, const char* code)
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            EXPECT_TRUE(xavtest::ClickNode(*c.tvTreeView, QString::fromLatin1(group)));
            EXPECT_TRUE(xavtest::ClickListItem(*c.lvListView, QString::fromLatin1(code)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(xavtest::Click(c.cmdGoReport));
        });
        // The main screen's reports button, pressed as the main screen's own tests press it.
        intro.cmdAdvancedReports->Value(true);
    }
};

TEST_F(SummaryScreens, TheDashboardsHerdSummaryOpensItsPrint)
{
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    forms::Control* title = intro->Find<forms::Control>(xavora::dashboard::TitleLabelOfSlot(1));
    ASSERT_NE(title, nullptr);
    QTest::qWait(300);   // a second activation soon after the first would end the program
    // A double click on the graph's title opens what it shows.
    ASSERT_TRUE(xavtest::Click(title, true));
    QCoreApplication::processEvents();
    frmGenericAniReport* screen = reportScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->m_Reports->m_strRpt, QStringLiteral("HOV"));
    EXPECT_FALSE(intro->Visible());
    xavtest::KeepScreenPicture(*screen, QStringLiteral("herd_summary_dashboard_print.png"));
    // Closing it: the report screen offers the chooser, which is left.
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& form) { EXPECT_TRUE(xavtest::Click(dynamic_cast<frmReportTest&>(form).cmdExit)); });
    screen->cmdAbandon_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(intro->Visible());
}

TEST_F(SummaryScreens, TheChooserRunsTheActionChartThePrintAndTheBlockSummary)
{
    // A one-page stand-in for the fertility summary (which has tests of its
    // own) in the block summary.
    const auto real = Xav_Functions_Vorlen::FertilitySummaryMaker();
    Xav_Functions_Vorlen::FertilitySummaryMaker() = [](vb::Date, const QString&, CShowProgress*, bool) {
        auto page = std::make_shared<DesignerWindow>(QStringLiteral("rptFertilitySummary"));
        designer::PrintDetailOnce(page->Rpt());
        return page;
    };
    struct Restore {
        Xav_Functions_Vorlen::SummaryMaker maker;
        ~Restore() { Xav_Functions_Vorlen::FertilitySummaryMaker() = maker; }
    } restore{real};
    frmIntro* intro = show();
    ASSERT_NE(intro, nullptr);
    QTest::qWait(300);   // a second activation soon after the first would end the program
    struct Case {
        const char* group;
        const char* code;
        const char* shownAs;
        const char* picture;
    };
    const std::vector<Case> cases = {{"FER", "FTAC", "FTAC", "herd_summary_fertility_action_chart.png"},
                                     {"SUM", "HERDS", "HOV", "herd_summary_print_from_chooser.png"},
                                     {"SUM", "BLOCK", "ALLSUM", "herd_summary_block_summary.png"}};
    // In the chooser: the report picked by clicks and run; the last time
    // round the chooser is left.
    auto pick = [](const Case* c) {
        return [c](forms::Form& form) {
            auto& chooser = dynamic_cast<frmReportTest&>(form);
            if (!c) {
                EXPECT_TRUE(xavtest::Click(chooser.cmdExit));
                return;
            }
            EXPECT_TRUE(xavtest::ClickNode(*chooser.tvTreeView, QString::fromLatin1(c->group)));
            EXPECT_TRUE(xavtest::ClickListItem(*chooser.lvListView, QString::fromLatin1(c->code)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(xavtest::Click(chooser.cmdGoReport));
        };
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal(pick(&cases[0]));
        // The main screen's reports button, pressed as the main screen's own tests press it.
        intro->cmdAdvancedReports->Value(true);
        for (const auto& r : dialogs.Asked())
            EXPECT_EQ(r.kind, forms::DialogKind::ModalForm) << r.prompt.toStdString();
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.code);
        QCoreApplication::processEvents();
        frmGenericAniReport* screen = reportScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_Reports->m_strRpt, QString::fromLatin1(c.shownAs));
        EXPECT_FALSE(intro->Visible());
        xavtest::KeepScreenPicture(*screen, QString::fromLatin1(c.picture));
        // Closing the report screen brings the chooser back.
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal(pick(i + 1 < cases.size() ? &cases[i + 1] : nullptr));
        screen->cmdAbandon_Click();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(intro->Visible());
}

} // namespace
