// Reports of the chooser opened on a newcomer's farm, made from the blank
// data set and holding no animals, and on a herd with nothing sold, recorded
// or calved: each report screen opens on an empty report without an error
// box, its print preview (where it can be printed) opens too, and its close
// box brings the main screen back.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/PaintedTexts.h"
#include "app/tests/RealInput.h"
#include "app/tests/ShownReports.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace FirstRun_EmptyFarmReports_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// A chooser group of each report code.
struct Code {
    const char* group;
    const char* code;
};

// Each report of `codes` opened from the main screen's chooser by the mouse
// ("Show Report" pressed when it waits on its criteria), looked at and
// closed by its close box: no box is shown on the way, the program goes on,
// and the main screen comes back.
void OpenEachReportAndCloseIt(const std::vector<Code>& codes, int& ends)
{
    using namespace xavtest;
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    ASSERT_TRUE(WaitUntilActive(*intro));
    // Every box on the way is noted (modal forms closed).
    NotedBoxes boxes;
    QStringList& said = boxes.said;
    for (const Code& c : codes) {
        SCOPED_TRACE(c.code);
        said.clear();
        ends = 0;
        {
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& form) {
                auto& chooser = dynamic_cast<frmReportTest&>(form);
                EXPECT_TRUE(ClickNode(*chooser.tvTreeView, QString::fromLatin1(c.group)));
                EXPECT_TRUE(ClickListItem(*chooser.lvListView, QString::fromLatin1(c.code)));
                EXPECT_TRUE(Click(chooser.cmdGoReport));
            });
            ASSERT_TRUE(Click(intro->cmdAdvancedReports));
            // (The boxes of the chooser's own run are answered by the script:
            // they are noted too.)
            for (const forms::DialogRequest& asked : dialogs.Asked())
                if (asked.kind != forms::DialogKind::ModalForm)
                    said << (asked.prompt.isEmpty() ? asked.title : asked.prompt);
        }
        frmGenericAniReport* r = ShownReportScreen();
        if (r) {
            forms::Control::Raise(r->Activate);
            EXPECT_TRUE(WaitUntilActive(*r));
            const bool onCriteria = r->tabRptView && r->tabRptView->SelectedItem() &&
                                    r->tabRptView->SelectedItem()->Key() == QLatin1String("CRITERIA");
            if (onCriteria && r->cmdCommit->Visible() && r->cmdCommit->Enabled()) Click(r->cmdCommit);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(said.isEmpty()) << "opened without a word: " << said.join('|').toStdString();
        EXPECT_EQ(ends, 0) << "the program goes on";
        EXPECT_NE(r, nullptr) << "the chooser opens the report screen";
        if (!r) continue;
        // Where the empty report can be printed, its print preview shows.
        if (r->cmdPrint->Visible() && r->cmdPrint->Enabled()) {
            EXPECT_TRUE(Click(r->cmdPrint));
            QCoreApplication::processEvents();
            EXPECT_TRUE(said.isEmpty()) << "previewed without a word: " << said.join('|').toStdString();
            EXPECT_EQ(ends, 0) << "the program goes on";
            ReportDesigner* preview = ShownPreview();
            EXPECT_NE(preview, nullptr) << "a print preview shows";
            // Every text of the print whole inside its box.
            if (preview)
                for (const QString& f : TextsCutOff(preview->Report().Pages())) ADD_FAILURE() << f.toStdString();
            if (preview) forms::Unload(*preview);
            QCoreApplication::processEvents();
        }
        CloseReportScreen(*r);
        intro->Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownReportScreen(), nullptr);
    }
}

// The animal reports of the chooser.  (The Johne's test reports other than
// the current status wait in the chooser, showing "No Available Test Dates",
// while the herd has no test: they are not opened.)
const std::vector<Code> kCodes = {
    {"FER", "FTSH"}, {"FER", "FTCO"},  {"FER", "FTPR"},  {"FER", "FTVA"},  {"FER", "CALM"},  {"NAP", "MMP"},
    {"NAP", "MCPS"}, {"NAP", "MBCS"},  {"LMN", "HLMOB"}, {"LMN", "MOLA"},  {"LMN", "HLAL"},  {"MAS", "MACON"},
    {"MAS", "HPMA"}, {"MAS", "HPSCC"}, {"MAS", "ISCC"},  {"MAS", "SCCAL"}, {"OTH", "HHA"},   {"JOH", "JCSR"},
    {"GAS", "COST"}, {"GAS", "SALE"},  {"GAS", "MARG"},  {"GAS", "WEIG"},  {"GAS", "PPR"},   {"GAS", "CAF"},
    {"GAS", "FEED"}, {"GAS", "MED"},   {"GAS", "NOAHH"}, {"DPF", "DCPR"},  {"DPF", "DMPR"},  {"DPF", "DYPR"},
    {"DPF", "DLLS"}, {"DPF", "DLHS"},  {"DPF", "FIND"},  {"DPF", "FTAT"}, {"SHP", "SMVT"}, {"SHP", "SLAM"},
    {"SHP", "SLDN"}, {"SHP", "SLDT"},  {"SHP", "SLSW"},  {"SHP", "SFIN"},  {"SHP", "SSAL"},  {"SHP", "SEHS"},
    {"SHP", "SSVP"}, {"SHP", "SFGN"},  {"SHP", "SMED"},  {"SHP", "STM"},
};

} // namespace

TEST_F(FirstRun, ReportsOfAFarmWithoutAnimalsOpenEmptyWithoutAnError)
{
    ASSERT_NO_FATAL_FAILURE(StartAndMakeFarm());
    OpenEachReportAndCloseIt(kCodes, ends);
}

// Two cows bought and one store, nothing sold, recorded or calved.
TEST_F(FirstRun, ReportsOfAHerdWithNothingSoldOrRecordedOpenEmptyWithoutAnError)
{
    using namespace xavtest;
    HerdFixture::Options options = ScenarioFarm(
        "2025-01-05 purchase UK300001 sex=C dob=2020-03-01 seller=\"Hill Farm\"\n"
        "2025-01-05 purchase UK300002 sex=C dob=2021-03-01 seller=\"Hill Farm\"\n"
        "2025-01-10 purchase UK700001 sex=S dob=2024-01-01 type=B2 group=Stores price=600 seller=\"Hill Farm\"\n");
    options.randomHerd = false;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options));
    OpenEachReportAndCloseIt(kCodes, ends);
}

} // namespace FirstRun_EmptyFarmReports_tests
