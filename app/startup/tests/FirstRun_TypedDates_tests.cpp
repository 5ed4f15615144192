// Dates typed by a newcomer into the date boxes, each of the ways people
// write dates, over the date the box holds: the set-up wizard's last year
// end, the date of one of an animal's events and a report's date in the
// report chooser.  A date that cannot be is refused and the box shows what
// was typed.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace firstrun_typed_dates_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// One way of typing a date, how the box is reached and the date meant.
struct Typing {
    const char* typed;
    bool byTab;
    const char* meant;   // dd/mm/yyyy
};

// The five ways, each reaching the box by Tab or by a click in turn.
const Typing kFiveWays[] = {
    {"30/09/2025", false, "30/09/2025"}, {"30/9/2025", true, "30/09/2025"}, {"1/9/25", false, "01/09/2025"},
    {"30-09-2025", true, "30/09/2025"},  {"30092025", false, "30/09/2025"},
};

std::string Describe(const Typing& t) { return std::string(t.typed) + (t.byTab ? " after Tab" : " after a click"); }

QString firstValue(const QString& sql)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    return v;
}

QString shortDate(const vb::Variant& v) { return vb::Format(v, QStringLiteral("dd/mm/yyyy")); }

// The box reached as the user reaches it: Tab from the control before it
// (Shift+Tab from its day first), or a click on its day.
void Reach(forms::DTPicker& box, bool byTab)
{
    QWidget* w = box.widget();
    ASSERT_TRUE(xavtest::Click(w, QPoint(12, w->height() / 2)));
    if (byTab) {
        xavtest::Press(w, Qt::Key_Backtab);
        QWidget* before = QApplication::focusWidget();
        ASSERT_TRUE(before && before != w && !w->isAncestorOf(before)) << "Shift+Tab leaves the box";
        QTest::keyClick(before, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    ASSERT_NE(xavtest::FocusIn(w), nullptr);
}

} // namespace

// The wizard's last year end typed each way over the date it shows is the
// year end stored, and the next year end follows it by a year.
TEST_F(FirstRun, TheLastYearEndTypedInTheSetUpWizardIsTheOneStored)
{
    for (const Typing& t : kFiveWays) {
        SCOPED_TRACE(Describe(t));
        const QString name = QStringLiteral("FARM%1").arg(&t - kFiveWays + 1);
        ASSERT_EQ(VarSet::NewDataSet(name), home.filePath(name + QStringLiteral(".VDF")));
        FarmDetails farm;
        farm.lastYearEnd = QString::fromLatin1(t.typed);
        farm.lastYearEndByTab = t.byTab;
        QString shownTyped;
        farm.beforeCommit = [&](frmSetUp& wizard) { shownTyped = wizard.dtpCFLastYE->Text(); };
        {
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& f) { SetUpTheFarmByHand(f, farm); });
            frmDummyMain start;
            ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), name + QStringLiteral(",,,,,15/10/2025")}));
            EXPECT_EQ(dialogs.Pending(), 0) << "the wizard came before the main screen";
        }
        EXPECT_EQ(shownTyped, QString::fromLatin1(t.meant)) << "the box shows the date typed";
        EXPECT_EQ(firstValue(QStringLiteral("SELECT Format(Max(YEDate), 'dd/mm/yyyy') FROM YearEnds")),
                  QString::fromLatin1(t.meant));
        const vb::Date meant = vb::DateValue(QString::fromLatin1(t.meant));
        EXPECT_EQ(firstValue(QStringLiteral("SELECT Format(CFThisYE, 'dd/mm/yyyy') FROM Control")),
                  shortDate(vb::Variant(vb::DateAdd(QStringLiteral("yyyy"), 1, meant))));
        CloseDown();
    }
}

// A last year end that cannot be is refused: a beep, the box still shows it
// and Commit is not pressed; the date typed again goes in.
TEST_F(FirstRun, ALastYearEndThatCannotBeIsRefusedByTheSetUpWizard)
{
    int beeps = 0;
    forms::SetBeepHandler([&] { ++beeps; });
    ASSERT_EQ(VarSet::NewDataSet(QStringLiteral("FARM")), home.filePath(QStringLiteral("FARM.VDF")));
    FarmDetails farm;
    farm.lastYearEnd = QStringLiteral("31/02/2025");
    bool stillOpen = false, focusKept = false;
    QString shown;
    int beepsHeard = 0;
    farm.beforeCommit = [&](frmSetUp& wizard) {
        ASSERT_TRUE(xavtest::Click(wizard.cmdCommit));
        stillOpen = wizard.Loaded();
        if (!stillOpen) return;
        beepsHeard = beeps;
        shown = wizard.dtpCFLastYE->Text();
        focusKept = QApplication::focusWidget() && wizard.dtpCFLastYE->widget()->isAncestorOf(QApplication::focusWidget());
        xavtest::KeepScreenPicture(wizard, QStringLiteral("typed_dates_wizard_refused.png"));
        xavtest::Type(wizard.dtpCFLastYE, QStringLiteral("28/2/25"));
        xavtest::KeepScreenPicture(wizard, QStringLiteral("typed_dates_wizard_typed.png"));
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& f) { SetUpTheFarmByHand(f, farm); });
        frmDummyMain start;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), QStringLiteral("FARM,,,,,15/10/2025")}));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    forms::SetBeepHandler({});
    EXPECT_TRUE(stillOpen) << "Commit is not pressed on a date that cannot be";
    EXPECT_EQ(beepsHeard, 1);
    EXPECT_EQ(shown, QStringLiteral("31/02/2025")) << "the box shows what was typed";
    EXPECT_TRUE(focusKept);
    EXPECT_EQ(firstValue(QStringLiteral("SELECT Format(Max(YEDate), 'dd/mm/yyyy') FROM YearEnds")), QStringLiteral("28/02/2025"));
    CloseDown();
}

// The report chooser's date typed each way over the date it holds, after Tab
// or a click, is the report's date; one that cannot be is refused and shown
// as typed.
TEST_F(FirstRun, TheReportDateTypedInTheChooserIsTheReportsDate)
{
    HerdFixture::Options options;
    options.cows = 20;
    options.years = 1;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options));
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    struct Case {
        const char* held;
        Typing typing;
    };
    const Case cases[] = {
        {"30/09/2025", {"31/12/2025", false, "31/12/2025"}}, {"30/09/2025", {"15/10/2025", true, "15/10/2025"}},
        {"30/12/2025", {"1/9/2025", false, "01/09/2025"}},   {"30/12/2025", {"1/9/25", true, "01/09/2025"}},
        {"30/12/2025", {"30092025", false, "30/09/2025"}},   {"15/06/2025", {"30/9/2025", true, "30/09/2025"}},
        {"15/06/2025", {"30-09-2025", false, "30/09/2025"}}, {"31/12/2025", {"30/09/2025", true, "30/09/2025"}},
    };
    int beeps = 0;
    forms::SetBeepHandler([&] { ++beeps; });
    QString visitLabel;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            xavtest::WaitUntilActive(c);
            forms::Node* fertility = c.tvTreeView->Nodes().Item(QStringLiteral("FER"));
            c.tvTreeView->SelectedItem(fertility);
            c.tvTreeView_NodeClick(fertility);
            ASSERT_TRUE(xavtest::ClickListItem(*c.lvListView, QStringLiteral("FTVA")));
            visitLabel = c.lbldtpEvent[1] ? c.lbldtpEvent[1]->Caption() : QString();
            forms::DTPicker& box = *c.dtpEvent1;
            ASSERT_TRUE(box.Visible());
            for (const Case& k : cases) {
                SCOPED_TRACE(Describe(k.typing) + " over " + k.held);
                box.Value(vb::Variant(QString::fromLatin1(k.held)));
                ASSERT_NO_FATAL_FAILURE(Reach(box, k.typing.byTab));
                if (!k.typing.byTab) {
                    const QLineEdit* line = box.edit()->findChild<QLineEdit*>();
                    EXPECT_EQ(line->selectedText(), QString::fromLatin1(k.held).left(2)) << "a click on the day selects it";
                }
                xavtest::Type(&box, QString::fromLatin1(k.typing.typed));
                xavtest::Press(box.widget(), Qt::Key_Tab);
                EXPECT_EQ(shortDate(box.Value()), QString::fromLatin1(k.typing.meant));
                EXPECT_EQ(box.Text(), QString::fromLatin1(k.typing.meant));
            }
            EXPECT_EQ(beeps, 0);
            // A date that cannot be: refused, shown as typed, the report not run.
            ASSERT_NO_FATAL_FAILURE(Reach(box, false));
            xavtest::Type(&box, QStringLiteral("45/13/2025"));
            ASSERT_TRUE(xavtest::Click(c.cmdGoReport));
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(box.Text(), QStringLiteral("45/13/2025"));
            EXPECT_NE(xavtest::FocusIn(box.widget()), nullptr);
            EXPECT_EQ(shortDate(box.Value()), QStringLiteral("30/09/2025"));
            xavtest::KeepScreenPicture(c, QStringLiteral("typed_dates_chooser_refused.png"));
            xavtest::Type(&box, QStringLiteral("1/9/25"));
            xavtest::KeepScreenPicture(c, QStringLiteral("typed_dates_chooser_typed.png"));
            xavtest::Press(box.widget(), Qt::Key_Tab);
            EXPECT_EQ(shortDate(box.Value()), QStringLiteral("01/09/2025"));
            ASSERT_TRUE(xavtest::Click(c.cmdExit));
        });
        intro->cmdAdvancedReports->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    forms::SetBeepHandler({});
    EXPECT_EQ(visitLabel, QStringLiteral("Date of Visit"));
}

} // namespace firstrun_typed_dates_tests
