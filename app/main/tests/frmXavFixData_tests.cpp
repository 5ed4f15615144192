// The data-set tick screen's runs by mouse: a run needs a ticked data set, a
// data set whose work fails is logged and the run goes on with the next, and
// "&Abandon" stops the run after the step in hand.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/main/UnattendedRuns.h"
#include "app/main/Xav_Functions_Runs.h"
#include "app/main/frmXavFixData.h"
#include "app/main/frmXavFixDataEntry.h"
#include "app/main/tests/ClientDataSets.h"
#include "app/reports/summaries/HerdSummaryRun.h"
#include "app/tests/RealInput.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace frmXavFixData_tests {

namespace {

class XavFixDataTest : public xavtest::FirstRunTest {
protected:
    void SetUp() override
    {
        FirstRunTest::SetUp();
        ASSERT_NO_THROW(xavtest::MakeClientDataSets(home, m_clients));
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(QStringList()));
        ASSERT_NE(xavora::LoginForm(), nullptr);
    }
    void TearDown() override
    {
        // The program's own handlers again.
        Xav_Functions_Vorlen::InstallUnattendedRunHandlers();
        xavora::g_blnAbandonRun = false;
        xavora::g_strRunMessage.clear();
        FirstRunTest::TearDown();
    }
    // The screen in the mode, worked by `act` while it is shown; `answers`
    // queues the answers to what the screen then asks.
    void withScreen(int mode, const std::function<void(frmXavFixData&)>& act, forms::ScriptedDialogs& dialogs,
                    const std::function<void()>& answers = {})
    {
        bool shown = false;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& f = dynamic_cast<frmXavFixData&>(form);
            shown = true;
            (void)xavtest::WaitUntilActive(f);
            act(f);
            if (f.Loaded()) ASSERT_TRUE(xavtest::Click(f.cmdExit));
        });
        if (answers) answers();
        frmXavFixDataArgs args;
        args.intMode = mode;
        args.placeOver = xavora::LoginForm();
        frmXavFixDataShow(args);
        EXPECT_TRUE(shown);
    }
    static void tick(frmXavFixData& f, long row)
    {
        ASSERT_TRUE(xavtest::ClickCell(*f.msgData, row, frmXavFixData::kColTick));
    }
    static QStringList progress(const frmXavFixData& f)
    {
        QStringList texts;
        for (long row = f.msgData->FixedRows(); row < f.msgData->Rows(); ++row)
            texts << f.msgData->TextMatrix(row, frmXavFixData::kColProgress);
        return texts;
    }
    const QStringList m_clients{QStringLiteral("DALE"), QStringLiteral("HILL"), QStringLiteral("MOOR")};
};

} // namespace

TEST_F(XavFixDataTest, RunWithNothingTickedAsksForADataSet)
{
    forms::ScriptedDialogs dialogs;
    withScreen(5, [&](frmXavFixData& f) {
        ASSERT_TRUE(xavtest::Click(f.cmdRun));
        EXPECT_EQ(progress(f), QStringList(3, QString()));
    }, dialogs, [&] { dialogs.Answer(forms::vbOK); });
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("Please tick the Data Sets to include."));
}

// HILL's block summary fails: it is logged as an error, its row says so,
// and DALE and MOOR are done; nothing of HILL is exported.
TEST_F(XavFixDataTest, ADataSetThatFailsIsLoggedAndTheRunGoesOn)
{
    QStringList worked;
    xavora::SetBlockSummaryHandler([&](forms::Form*, vb::Date, const QString&, const QString&) {
        worked << xavora::g->g_strCurrentDataSet;
        if (xavora::g->g_strCurrentDataSet == QStringLiteral("HILL"))
            vb::Raise(3021, QStringLiteral("PrintBlockSummary"), QStringLiteral("No current record."));
    });
    forms::ScriptedDialogs dialogs;
    withScreen(6, [&](frmXavFixData& f) {
        for (long row = 1; row <= 3; ++row) tick(f, row);
        ASSERT_TRUE(xavtest::Click(f.cmdRun));
        EXPECT_EQ(progress(f), (QStringList{QStringLiteral("Completed"), QStringLiteral("Error on running Processes"),
                                            QStringLiteral("Completed")}));
        EXPECT_TRUE(f.cmdRun->Enabled());
        EXPECT_FALSE(f.cmdAbandon->Enabled());
    }, dialogs, [&] { dialogs.Answer(forms::vbOK); });   // "Reports saved to ..."
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(worked, m_clients);
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("Errors: HILL - 3021 No current record."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Errors: HILL - Error on running Processes")));
    EXPECT_FALSE(text.contains(QStringLiteral("Errors: DALE")));
    EXPECT_FALSE(xavora::g_blnBlockReportRun);
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
}

// Abandon pressed while DALE's herd summaries run: DALE and the data sets
// after it are "Process Interupted by user.", no benchmark file is asked for
// or written, and the screen can be used again.
TEST_F(XavFixDataTest, AbandonStopsTheRunAndNothingIsWritten)
{
    frmXavFixData* screen = nullptr;
    QStringList worked;
    xavora::SetHerdSummariesHandler([&](vb::Date, vb::Date) {
        worked << xavora::g->g_strCurrentDataSet;
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->cmdAbandon->Enabled());
        EXPECT_FALSE(screen->cmdRun->Enabled());
        ASSERT_TRUE(xavtest::Click(screen->cmdAbandon));
        EXPECT_EQ(screen->lblStatus->Caption(), QStringLiteral("Abandoning Process...."));
    });
    forms::ScriptedDialogs dialogs;
    withScreen(5, [&](frmXavFixData& f) {
        screen = &f;
        for (long row = 1; row <= 3; ++row) tick(f, row);
        QWidget* picker = f.dtpDate->widget();
        ASSERT_TRUE(xavtest::Click(picker, QPoint(10, picker->height() / 2)));
        // The herds end with 2025: the benchmark date's year is stepped back
        // to it, however far today is past it.
        const auto year = [&f] { return vb::ToQDate(vb::CDate(f.dtpDate->Value())).year(); };
        xavtest::Press(picker, Qt::Key_Tab);
        xavtest::Press(picker, Qt::Key_Tab);
        for (int step = 0; step < 100 && year() > 2025; ++step) xavtest::Press(picker, Qt::Key_Down);
        ASSERT_EQ(year(), 2025);
        ASSERT_TRUE(xavtest::Click(f.cmdRun));
        EXPECT_EQ(progress(f), QStringList(3, Xav_Functions::kRunInterrupted));
        EXPECT_EQ(f.lblStatus->Caption(), Xav_Functions::kRunInterrupted);
        EXPECT_TRUE(f.cmdRun->Enabled());
        EXPECT_TRUE(f.cmdExit->Enabled());
    }, dialogs);
    EXPECT_EQ(worked, QStringList{QStringLiteral("DALE")}) << "nothing runs after the stop";
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(dialogs.Asked().size(), 1u) << "no file asked for";
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("SPOOL"))).entryList({QStringLiteral("*.csv"), QStringLiteral("*.zip")}).isEmpty());
    EXPECT_FALSE(xavora::g_blnBenchmarkRun);
    EXPECT_EQ(xavora::g_dbDataSet, nullptr) << "DALE was closed again";
    EXPECT_TRUE(log().contains(QStringLiteral("Shutting Down DALE")));
    EXPECT_FALSE(log().contains(QStringLiteral("Shutting Down HILL"))) << "HILL is not opened after the stop";
}

// Block reporting to the printer: the print dialog cancelled on the first
// data set stops the run as Abandon does; nothing is printed.
TEST_F(XavFixDataTest, APrintDialogCancelledStopsTheBlockReportingRun)
{
    forms::ScriptedDialogs dialogs;
    withScreen(6, [&](frmXavFixData& f) {
        ASSERT_TRUE(xavtest::Click(f.optReportOut[0]));
        for (long row = 1; row <= 2; ++row) tick(f, row);
        ASSERT_TRUE(xavtest::Click(f.cmdRun));
        EXPECT_EQ(xavora::g_strBlockReportOutput, QStringLiteral("P"));
        EXPECT_EQ(progress(f), (QStringList{Xav_Functions::kRunInterrupted, Xav_Functions::kRunInterrupted, QString()}));
    }, dialogs, [&] { dialogs.Cancel(); });
    EXPECT_EQ(dialogs.Pending(), 0);
    ASSERT_EQ(dialogs.Asked().size(), 2u) << "the print dialog once, no message at the end";
    EXPECT_EQ(dialogs.Asked()[1].kind, forms::DialogKind::Printer);
    EXPECT_TRUE(xavora::g_strBlockPrinter.isEmpty());
    EXPECT_FALSE(log().contains(QStringLiteral("Shutting Down HILL"))) << "HILL is not opened after the stop";
}

} // namespace frmXavFixData_tests
