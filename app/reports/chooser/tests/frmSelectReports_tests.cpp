// The report selection dialog: the areas by the modules in use, the lists
// hanging off one another, the date row by report and detail, the checks of
// the boxes, "&Proceed" by area, and the choice remembered for the next time.
#include "app/reports/chooser/frmSelectReports.h"

#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/TextBox.h"
#include "app/ui/frmNotYet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Sets up the report selection dialog, puts texts into its combo boxes and checks the lists,
// captions, dates and shared state that follow. An area fills the reports, and a report decides
// the details and the date row, so the tests choose in that order. The dialog takes its areas from
// module levels in the globals and leaves its last choice there, so both fixtures set the levels
// and clear the choice before each test. The first fixture makes no tables; the second builds a
// scratch data set for the reports that read one.
class frmSelectReportsTest : public ::testing::Test {
protected:
    // These levels give Accounts, Bovine, Sheep and Deadstock. The working date is fixed, so the
    // expected dates do not move with the clock.
    void SetUp() override
    {
        auto& g = *xavora::g;
        g.g_intACCLevel = 1;
        g.g_intBMLevel = 1;
        g.g_intSMLevel = 1;
        g.g_intFMLevel = 0;
        g.g_blnNoLStock = false;
        g.g_dtmToday = vb::DateSerial(2026, 11, 15);
        g.g_LastReportArea.clear();
        g.g_LastReport.clear();
        g.g_LastRptDetail.clear();
        g.g_LastRptDetail2.clear();
        forms::SetBeepHandler([this] { ++beeps; });
    }
    // The handler holds a pointer to this fixture, so it must be taken out before the fixture is
    // destroyed, or a later beep would write to freed memory.
    void TearDown() override { forms::SetBeepHandler({}); }

    // The combo box counts from 0 and the entries keep their order, so comparing the result checks
    // the order as well.
    static QStringList items(forms::ComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }
    // Gives the date as text with the day first, for example 31/12/2026.
    static QString date(forms::DTPicker* d) { return vb::CStr(d->Value()); }

    xavtest::ProgramFolder home;
    int beeps = 0;
};

} // namespace

TEST_F(frmSelectReportsTest, ListsHangOffOneAnotherAndTheChoiceIsRemembered)
{
    {
        // This dialog lives in a block of its own and is gone before the second one is made, so
        // what the second one shows can only come from the globals.
        frmSelectReports dlg;
        ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
        EXPECT_EQ(dlg.Caption(), "Xavora - View Report");
        EXPECT_EQ(items(dlg.cboReportArea), QStringList({"Accounts", "Bovine", "Sheep", "Deadstock"}));
        EXPECT_EQ(dlg.cboReport->Text(), "Profit/Loss");
        EXPECT_EQ(dlg.cboParamOne->Left(), 1380);

        // Another area shows its first report: Bovine's movements with their details and a year's dates.
        dlg.cboReportArea->Text("Bovine");
        EXPECT_EQ(dlg.cboReport->Text(), "Movements/Extensification");
        EXPECT_EQ(dlg.lblParamOne->Caption(), "Detail");
        EXPECT_EQ(dlg.cboParamOne->Text(), "Movements");
        EXPECT_TRUE(dlg.dtpRptFrom->Visible());
        EXPECT_EQ(dlg.chkUseDate->Caption(), "Date");
        EXPECT_EQ(dlg.chkUseDate->Top(), 1380) << "the date row on the second row";
        // The range is the whole calendar year of the working date, 15 November 2026, and so runs
        // past that date.
        EXPECT_EQ(date(dlg.dtpRptFrom), "01/01/2026");
        EXPECT_EQ(date(dlg.dtpRptTo), "31/12/2026");

        // Another report with a detail list shows its first entry.
        dlg.cboReport->Text("Dairy Performance");
        // Leaves a detail that is not the first, so that the next report has to replace it with
        // its own first entry, "Weight".
        dlg.cboParamOne->Text("Cost Performance");
        dlg.cboReport->Text("Growth & Sales");
        EXPECT_EQ(dlg.cboParamOne->Text(), "Weight");
        EXPECT_FALSE(dlg.dtpRptFrom->Visible());

        // Fertility: the service performance asks for a lactation range.
        dlg.cboReport->Text("Fertility");
        EXPECT_EQ(items(dlg.cboParamOne).size(), 8);
        dlg.cboParamOne->Text("Cows Not Served");
        // The caption of the date row follows the detail as well as the report: "Date" for
        // movements becomes "Calved" here.
        EXPECT_EQ(dlg.chkUseDate->Caption(), "Calved");
        dlg.cboParamOne->Text("Service Performance");
        EXPECT_EQ(dlg.lblParamTwo->Caption(), "Lactation No.");
        EXPECT_EQ(dlg.cboParamTwo->Text(), ">=1");
        // A range may be a comparison, two numbers parted by a colon, or a bare number, zero
        // included. Text without a number is refused with exactly one beep.
        for (const auto& [range, valid] : std::vector<std::pair<QString, bool>>{
                 {"abc", false}, {"2:15", true}, {"<10", true}, {"0", true}}) {
            // Reset before the text is set, so a beep from the change itself would be counted too.
            beeps = 0;
            dlg.cboParamTwo->Text(range);
            EXPECT_EQ(dlg.ValidateControl("cboParamTwo"), valid) << range.toStdString();
            EXPECT_EQ(beeps, valid ? 0 : 1);
        }
        dlg.cboParamTwo->Text(">=1");
        // The check box is not in the list: focus there checks every entry ahead of it.
        dlg.cboReport->Text("Fertilityy");
        EXPECT_FALSE(dlg.ValidatePriorControls(dlg.chkUseDate));
        // The detail outlasts the misspelt report and its correction: "Service Performance" is
        // still the one remembered after closing.
        dlg.cboReport->Text("Fertility");
        EXPECT_TRUE(dlg.ValidatePriorControls(dlg.chkUseDate));
        dlg.cmdAbandon->Value(true);
        EXPECT_FALSE(dlg.Loaded());
    }
    auto& g = *xavora::g;
    // The dialog was left by cmdAbandon and not by "&Proceed", and the choice is remembered all
    // the same.
    EXPECT_EQ(g.g_LastReportArea, "Bovine");
    EXPECT_EQ(g.g_LastReport, "Fertility");
    EXPECT_EQ(g.g_LastRptDetail, "Service Performance");

    frmSelectReports again;
    ASSERT_TRUE(again.frmSelectReportsSetUpParams("STD", false));
    EXPECT_EQ(again.cboReportArea->Text(), "Bovine");
    EXPECT_EQ(again.cboReport->Text(), "Fertility");
    EXPECT_EQ(again.cboParamOne->Text(), "Service Performance");
    // The second label depends on the detail, so this shows that restoring the choice also runs
    // the steps that hang off it.
    EXPECT_EQ(again.lblParamTwo->Caption(), "Lactation No.");
    forms::Unload(again);
}

TEST_F(frmSelectReportsTest, AreasAndDatesBySetting)
{
    auto& g = *xavora::g;
    {
        // A remembered area no longer listed gives the first; one area disables the box.
        g.g_intACCLevel = 0;
        g.g_intSMLevel = 0;
        // Together the three settings take away Accounts, Sheep and Deadstock, which leaves Bovine
        // as the one area.
        g.g_blnNoLStock = true;
        g.g_LastReportArea = QStringLiteral("Arable");
        frmSelectReports dlg;
        ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
        EXPECT_EQ(items(dlg.cboReportArea), QStringList({"Bovine"}));
        EXPECT_EQ(dlg.cboReportArea->Text(), "Bovine");
        EXPECT_FALSE(dlg.cboReportArea->Enabled());
        // Health: a year up to the working date; no milk recordings move its start.
        dlg.cboReport->Text("Dairy Contractor's Report");
        EXPECT_EQ(dlg.chkUseDate->Top(), 990);
        // One year back to the same day, 15/11/2025 to 15/11/2026, unlike the movements report
        // with its calendar year. With a recording in the data set the start would be later.
        EXPECT_EQ(date(dlg.dtpRptFrom), "15/11/2025");
        EXPECT_EQ(date(dlg.dtpRptTo), "15/11/2026");
        forms::Unload(dlg);
    }
    // Puts back the fixture's settings for the blocks below, and clears the area so that the next
    // dialog does not start from a remembered one.
    g.g_intACCLevel = 1;
    g.g_intSMLevel = 1;
    g.g_blnNoLStock = false;
    g.g_LastReportArea.clear();
    {
        // A sheep report in November covers that whole year.
        frmSelectReports dlg;
        ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
        dlg.cboReportArea->Text("Sheep");
        dlg.cboReport->Text("Lambing Summary");
        EXPECT_EQ(date(dlg.dtpRptFrom), "01/01/2026");
        EXPECT_EQ(date(dlg.dtpRptTo), "31/12/2026");
        EXPECT_TRUE(dlg.chkUseDate->Visible());
        // The budget spread-sheets: four types, the balance sheet without a second parameter.
        dlg.cboReportArea->Text("Accounts");
        dlg.cboReport->Text("Actual/Budget Spread-Sheets");
        EXPECT_EQ(dlg.lblParamOne->Caption(), "Type");
        EXPECT_EQ(items(dlg.cboParamOne), QStringList({"Cashflow Reports", "Invoice-Flow Reports",
                                                        "Profit & Loss Reports", "Balance Sheet Reports"}));
        // The second list belongs to the type chosen in the first, and the cashflow type starts
        // with this entry.
        EXPECT_EQ(dlg.cboParamTwo->Text(), "Actual Cashflow");
        EXPECT_TRUE(dlg.cboParamTwo->Visible());
        dlg.cboParamOne->Text("Balance Sheet Reports");
        EXPECT_FALSE(dlg.cboParamTwo->Visible());
        EXPECT_FALSE(dlg.chkUseDate->Visible());
        forms::Unload(dlg);
    }
    {
        // Only the quota area: no reports, and "&Proceed" beeps.
        frmSelectReports dlg;
        // The second argument, true, narrows the dialog to the quota area whatever the module
        // levels are.
        ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", true));
        EXPECT_EQ(items(dlg.cboReportArea), QStringList({"Quota"}));
        EXPECT_EQ(dlg.cboReport->ListCount(), 0);
        beeps = 0;
        dlg.CommitReport();
        EXPECT_EQ(beeps, 1);
        forms::Unload(dlg);
    }
    frmSelectReports bad;
    // Caught by hand because both the number and the description are checked. Without ADD_FAILURE
    // the test would pass if nothing were thrown.
    try {
        bad.frmSelectReportsSetUpParams("ALL", false);
        ADD_FAILURE() << "an unknown mode is refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 234244);
        EXPECT_EQ(e.description, "Unknown Mode");
    }
}

TEST_F(frmSelectReportsTest, ProceedAnswersByArea)
{
    frmSelectReports dlg;
    ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
    {
        // Each block has its own script, so the questions asked in one area are not counted in the
        // next.
        forms::ScriptedDialogs dialogs;
        dlg.cmdCommit->Value(true);   // Accounts: nothing to see
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    {
        forms::ScriptedDialogs dialogs;
        // The answer is queued before the button is pressed, because the message box is answered
        // while the press is still being handled.
        dialogs.Answer(forms::vbOK);
        dlg.cboReportArea->Text("Bovine");
        dlg.cmdCommit->Value(true);
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, "Unexpected call to ShowReport for BM types");
        // Masking with vbCritical checks the icon alone and leaves the other button flags open.
        EXPECT_EQ(dialogs.Asked()[0].buttons & forms::vbCritical, forms::vbCritical);
    }
    {
        forms::ScriptedDialogs dialogs;
        QString extra;
        // Runs while the form is modal. It must press OK, or the modal call would not end. The
        // cast to a reference throws if another form is shown, and extra stays empty if none is.
        dialogs.WhileModal([&extra](forms::Form& f) {
            extra = dynamic_cast<frmNotYet&>(f).lblExtraLine->Caption();
            dynamic_cast<frmNotYet&>(f).cmdOK->Value(true);
        });
        dlg.cboReportArea->Text("Sheep");
        dlg.cmdCommit->Value(true);
        EXPECT_EQ(extra, "No Longer Available");
    }
    EXPECT_TRUE(dlg.Loaded()) << "the dialog stays open";
    forms::Unload(dlg);
}

namespace {

class frmSelectReportsData : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // Makes the data set first, since the tables below are created in it.
        ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_intACCLevel = 0;
        g.g_intBMLevel = 1;
        g.g_intSMLevel = 1;
        g.g_intFMLevel = 1;
        g.g_blnNoLStock = false;
        g.g_dtmToday = vb::DateSerial(2026, 11, 15);
        // With this format the quota limit of 1250 in Control is shown as 1,250.
        g.strCurFormat = QStringLiteral("#,##0");
        g.g_LastReportArea.clear();
        g.g_LastReport.clear();
        g.g_LastRptDetail.clear();
        g.g_LastRptDetail2.clear();
        // The tables have just the columns these reports need, so a report that reads another
        // column needs it added here.
        Run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STUseType TEXT(10), STBNoFlag YESNO)");
        Run("CREATE TABLE MilkAn (MAID COUNTER, MADate DATETIME)");
        Run("CREATE TABLE Control (CFSDQuotaLimit LONG)");
        Run("INSERT INTO Control VALUES (1250)");
    }
};

} // namespace

TEST_F(frmSelectReportsData, ReportsReadingTheDataSet)
{
    Run("INSERT INTO StockTypes VALUES ('F1', 'Wheat', '', False)");
    // The later recording goes in first, so taking the last row instead of the latest date would
    // give 20 September. Dates between # signs have the month first: 10/20/2026 is 20 October.
    Run("INSERT INTO MilkAn (MADate) VALUES (#10/20/2026#)");
    Run("INSERT INTO MilkAn (MADate) VALUES (#09/20/2026#)");
    frmSelectReports dlg;
    ASSERT_TRUE(dlg.frmSelectReportsSetUpParams("STD", false));
    // One field stock type: shown and not to be changed.
    dlg.cboReportArea->Text("Arable");
    dlg.cboReport->Text("View IACS Data Sheets");
    EXPECT_EQ(dlg.lblParamOne->Caption(), "Enterprise");
    EXPECT_EQ(dlg.cboParamOne->Text(), "Wheat");
    EXPECT_FALSE(dlg.cboParamOne->Enabled());
    // The dairy contractor's report starts the day after the latest recording.
    dlg.cboReportArea->Text("Bovine");
    dlg.cboReport->Text("Dairy Contractor's Report");
    // The latest recording, 20 October, plus one day. Without recordings the start would be a year
    // before the working date.
    EXPECT_EQ(vb::CStr(dlg.dtpRptFrom->Value()), "21/10/2026");
    EXPECT_EQ(vb::CStr(dlg.dtpRptTo->Value()), "15/11/2026");
    // The sheep premium shows the quota level in place of a second list.
    dlg.cboReportArea->Text("Sheep");
    EXPECT_EQ(dlg.cboReport->Text(), "Premium Report");
    EXPECT_EQ(dlg.lblParamTwo->Caption(), "Quota Level");
    EXPECT_EQ(dlg.txtActionAmount->Text(), "1,250");
    // The date row is hidden although the first list is labelled "Date": this report takes its
    // date from that list.
    EXPECT_FALSE(dlg.chkUseDate->Visible());
    EXPECT_EQ(dlg.lblParamOne->Caption(), "Date");
    forms::Unload(dlg);

    // Several field stock types: "ALL", which is always valid.
    Run("INSERT INTO StockTypes VALUES ('F2', 'Barley', '', False)");
    // Set after the first dialog is unloaded, so that nothing it remembers on closing can replace
    // these values.
    xavora::g->g_LastReportArea = QStringLiteral("Arable");
    xavora::g->g_LastReport = QStringLiteral("View IACS Data Sheets");
    frmSelectReports again;
    ASSERT_TRUE(again.frmSelectReportsSetUpParams("STD", false));
    // With a second stock type there is something to choose, so the box is enabled and starts at
    // "ALL" instead of at a single enterprise.
    EXPECT_EQ(again.cboParamOne->Text(), "ALL");
    EXPECT_TRUE(again.cboParamOne->Enabled());
    EXPECT_TRUE(again.ValidateControl("cboParamOne"));
    again.cboParamOne->Text("Barley");
    EXPECT_TRUE(again.ValidateControl("cboParamOne"));
    // Oats is not among the stock types put in above, so it is refused, while Barley was accepted.
    again.cboParamOne->Text("Oats");
    EXPECT_FALSE(again.ValidateControl("cboParamOne"));
    forms::Unload(again);
}
