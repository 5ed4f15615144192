// The livestock reconciliation as a newcomer starts it: "Merge Additional
// Data" on the main screen, the entry clicked in the launcher's list, its
// type chosen and its date set, "Go ---->": the reconciliation report opens,
// on a new data set and on a herd.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/animals/frmNewSelect.h"
#include "app/main/frmIntro.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace FirstRun_Launcher_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

frmGenericAniReport* launcherReportScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
    return nullptr;
}

// A type chosen from the drop-down list of the type box: its arrow clicked,
// the type's name typed into the list that opens, Return.
bool launcherChooseType(forms::ComboBox& combo, const QString& type)
{
    QWidget* box = combo.widget();
    if (!xavtest::Click(box, QPoint(box->width() - 6, box->height() / 2))) return false;
    QWidget* list = QApplication::activePopupWidget();
    if (!list) {
        ADD_FAILURE() << "the list does not open";
        return false;
    }
    QWidget* keys = list->focusWidget() ? list->focusWidget() : list;
    QTest::keyClicks(keys, type);
    QTest::keyClick(keys, Qt::Key_Return);
    QCoreApplication::processEvents();
    return combo.Text() == type && !QApplication::activePopupWidget();
}

// From the main screen: the launcher of "Merge Additional Data", the
// reconciliation's row clicked, "Farm Audit" chosen as its type, Go.  The
// report screen it opens, or null.
frmGenericAniReport* reconcileFromTheMainScreen(frmIntro& intro, const QString& picture)
{
    using namespace xavtest;
    bool launched = false;
    QStringList told;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& f = dynamic_cast<frmNewSelect&>(form);
            launched = true;
            (void)WaitUntilActive(f);
            long row = -1;
            for (long r = 0; r < f.msgStats->Rows(); ++r)
                if (f.msgStats->TextMatrix(r, 1) == QLatin1String("Livestock Reconciliation")) row = r;
            ASSERT_GE(row, 0) << "the launcher lists the reconciliation";
            ASSERT_TRUE(ClickCell(*f.msgStats, row, 1));
            EXPECT_TRUE(f.lblParamOne->Visible());
            EXPECT_EQ(f.lblParamOne->Caption(), QStringLiteral("Rec. Type"));
            ASSERT_TRUE(f.cboParamOne->Visible()) << "the reconciliation's type is asked for";
            ASSERT_TRUE(launcherChooseType(*f.cboParamOne, QStringLiteral("Farm Audit"))) << f.cboParamOne->Text().toStdString();
            EXPECT_TRUE(f.lblParamTwo->Visible());
            EXPECT_EQ(f.lblParamTwo->Caption(), QStringLiteral("Date"));
            EXPECT_TRUE(f.dtpFrom->Visible()) << "a date for the audit";
            EXPECT_FALSE(f.cboParamTwo->Visible());
            const QStringList faults = LayoutFaults(f);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            KeepScreenPicture(f, picture);
            ASSERT_TRUE(Click(f.cmdCommit));
        });
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            told << r.prompt;
            return forms::DialogAnswer{};
        });
        EXPECT_TRUE(Click(intro.cmdExternalLinks));
        EXPECT_TRUE(launched);
    }
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
    QCoreApplication::processEvents();
    return launcherReportScreen();
}

void expectTheReconciliation(frmGenericAniReport* report, const QString& picture)
{
    ASSERT_NE(report, nullptr) << "Go opens the reconciliation report";
    EXPECT_TRUE(report->Caption().contains(QStringLiteral("Livestock Reconciliation Report")))
        << report->Caption().toStdString();
    xavtest::KeepScreenPicture(*report, picture);
    // Closing the report goes back to the launcher it came from; Exit
    // closes that.
    forms::ScriptedDialogs dialogs;
    bool back = false;
    dialogs.WhileModal([&](forms::Form& form) {
        auto& f = dynamic_cast<frmNewSelect&>(form);
        back = true;
        (void)xavtest::WaitUntilActive(f);
        EXPECT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    forms::Unload(*report);
    EXPECT_TRUE(back) << "the launcher again";
    EXPECT_NE(xavora::MainScreen(), nullptr);
}

} // namespace

TEST_F(FirstRun, TheLivestockReconciliationStartsFromTheLauncherOnANewDataSet)
{
    ASSERT_NO_FATAL_FAILURE(StartAndMakeFarm());
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    (void)xavtest::WaitUntilActive(*intro);
    expectTheReconciliation(reconcileFromTheMainScreen(*intro, QStringLiteral("launcher_reconciliation_new.png")),
                            QStringLiteral("launcher_reconciliation_new_report.png"));
}

TEST_F(FirstRun, TheLivestockReconciliationStartsFromTheLauncherOnAHerd)
{
    HerdFixture::Options options;
    options.cows = 20;
    options.years = 1;
    options.farmName = QStringLiteral("Vale Farm");
    options.endDate = vb::DateSerial(2024, 12, 31);
    std::vector<forms::DialogRequest> startAsked;
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options, &startAsked));
    EXPECT_TRUE(startAsked.empty());
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (!intro->Visible()) intro->Show();
    (void)xavtest::WaitUntilActive(*intro);
    expectTheReconciliation(reconcileFromTheMainScreen(*intro, QStringLiteral("launcher_reconciliation_herd.png")),
                            QStringLiteral("launcher_reconciliation_herd_report.png"));
}

} // namespace FirstRun_Launcher_tests
