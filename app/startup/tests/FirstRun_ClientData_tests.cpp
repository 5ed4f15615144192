// A practice's first client from a farm's file: from the first start on the
// practice's own herd, the close-down back to the login, where "Add New
// Data" makes a client data set from the herd file a farm sent (the screen
// showing the import's stages and the data's quality until closed), and the new
// client's tile shows on the login, selected; opening it shows the farm's
// cows in the main screen's client panel.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/imports/readers/tests/CdlFile.h"
#include "app/links/clients/tests/FarmFile.h"
#include "app/main/frmIntro.h"
#include "app/main/frmVetNewRefresh.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/frmLogin.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Strings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace FirstRun_ClientData_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// The practice's own few cows.
const char kFirstRunClientDataHerd[] =
    "2023-05-10 purchase UK800001 sex=C dob=2019-03-01 mgt=31\n"
    "2023-05-10 purchase UK800002 sex=C dob=2019-04-01 mgt=32\n"
    "2024-03-01 calving UK800001 calf=UK800011 sex=H\n";

} // namespace

TEST_F(FirstRun, AddNewDataMakesAClientDataSetFromAFarmsFileAndItsTileShowsOnTheLogin)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFirstRunClientDataHerd);
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.farmName = QStringLiteral("Vale Practice");
    options.endDate = vb::DateSerial(2024, 12, 31);
    std::vector<forms::DialogRequest> startAsked;
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options, &startAsked));
    EXPECT_TRUE(startAsked.empty());
    ASSERT_NE(xavora::MainScreen(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CloseDown());
    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    if (login->windowHandle()) (void)QTest::qWaitForWindowExposed(login->windowHandle(), 2000);

    // The farm's herd file, as it arrived.
    const QString farmFile = home.filePath(QStringLiteral("walsh_herd.txt"));
    ASSERT_TRUE(WriteFarmFile(farmFile, FarmFileLines(5)));

    // "Add New Data": the source chosen from its list, the name typed, the
    // file found with "..." and "&Proceed" pressed.
    QString shownCaption;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& screen = dynamic_cast<frmVetNewRefresh&>(form);
            WaitUntilActive(screen);
            shownCaption = screen.Caption();
            ASSERT_TRUE(ChooseFromList(screen.cboSource, QStringLiteral("ICBF")));
            ASSERT_TRUE(Click(screen.txtDataSetName));
            Type(screen.txtDataSetName, QStringLiteral("WALSH"));
            {
                forms::ScriptedDialogs fileDialog;
                fileDialog.AnswerText(farmFile);
                ASSERT_TRUE(Click(screen.cmdBrowse));
                EXPECT_EQ(fileDialog.Pending(), 0);
            }
            EXPECT_EQ(screen.txtFileLocation->Text(), farmFile);
            KeepScreenPicture(screen, QStringLiteral("first_run_add_new_data.png"));
            ASSERT_TRUE(Click(screen.cmdSave));
            // The data set is made: every stage done and the farm's data
            // rated, shown until the screen is closed.
            EXPECT_TRUE(screen.Imported());
            for (int stage = 1; stage <= 6; ++stage) EXPECT_EQ(screen.StagePercent(stage), 100) << stage;
            EXPECT_TRUE(screen.QualityShown().IsArray()) << "the import's rating on the gauges";
            EXPECT_EQ(screen.lblProgressMinor->Caption(), QStringLiteral("The new Data Set is ready."));
            KeepScreenPicture(screen, QStringLiteral("first_run_add_new_data_imported.png"));
            ASSERT_TRUE(Click(screen.cmdCancel));
            EXPECT_FALSE(screen.Visible()) << "Close closes the screen";
        });
        ASSERT_TRUE(Click(login->cmdAddNewData));
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << asked.prompt.toStdString();
    }
    EXPECT_EQ(shownCaption, QStringLiteral("Add New Data"));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("WALSH.VDF"))));

    // The login lists the new client beside the practice's herd, selected,
    // its tile naming the farm.
    ASSERT_EQ(login->lstDataSets->ListCount(), 2);
    const int at = login->lstDataSets->ListIndex();
    ASSERT_GE(at, 0);
    EXPECT_EQ(login->lstDataSets->List(at), QStringLiteral("WALSH - Lough Farm"));
    EXPECT_EQ(login->lblDataSetNameID->Caption(), QStringLiteral("WALSH"));
    EXPECT_EQ(login->lblBusinessNameID->Caption(), QStringLiteral("Lough Farm"));
    ASSERT_NE(login->DataSetTiles(), nullptr);
    const QString added = QStringLiteral("Added: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    bool tileShown = false;
    for (int i = 1; i <= 2; ++i) {
        auto* name = login->Find<forms::Label>(QStringLiteral("lblDataLine2"), i);
        if (!name || name->Caption() != QStringLiteral("WALSH")) continue;
        tileShown = true;
        EXPECT_EQ(login->Find<forms::Label>(QStringLiteral("lblDataLine1"), i)->Caption(), QStringLiteral("Lough Farm"));
        // A line too long for the tile is cut, whole in its tool tip.
        auto whole = [&](const char* line) {
            auto* l = login->Find<forms::Label>(QString::fromLatin1(line), i);
            return l->ToolTipText().isEmpty() ? l->Caption() : l->ToolTipText();
        };
        EXPECT_EQ(whole("lblDataLine3"), added);
        EXPECT_EQ(whole("lblDataLine4"), QStringLiteral("Source: ICBF"));
    }
    EXPECT_TRUE(tileShown) << "the new client's tile";
    // Each line of the tiles is read whole, none cut short with "...".
    const QStringList faults = LayoutFaults(*login);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    KeepScreenPicture(*login, QStringLiteral("first_run_add_new_data_login.png"));

    // Continue opens the client's data set, set up first as every new data
    // set is (the farm's name is there already): its cows and its client panel.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            FarmDetails d;
            d.business.clear();
            SetUpTheFarmByHand(f, d);
        });
        ASSERT_TRUE(Click(login->cmdContinue));
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm && !asked.prompt.contains(QStringLiteral("Help Page")))
                ADD_FAILURE() << asked.prompt.toStdString();
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("WALSH"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'IE1234567000*'"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 5);
    rs->Close();
    EXPECT_EQ(intro->lblClient_name->Tag(), QStringLiteral("Sean Walsh"));
    EXPECT_EQ(intro->lblClient_Datasource->Caption(), QStringLiteral("ICBF"));
    KeepScreenPicture(*intro, QStringLiteral("first_run_add_new_data_main_screen.png"));
}

// A client's milk-recording herd file: "Add New Data" makes the data set
// from it, and its tile opens on the set-up wizard, where the herd's
// identifier the file gave (no holding number the box can take whole) is
// shown as far as it fits; the farmer's details are committed and the main
// screen shows the client's herd.
TEST_F(FirstRun, AClientDataSetMadeFromACDLFileOpensOnTheSetUpWizardAndShowsItsHerd)
{
    using namespace xavtest;
    ASSERT_NO_FATAL_FAILURE(StartAndMakeFarm());
    ASSERT_NO_FATAL_FAILURE(CloseDown());
    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    (void)WaitUntilActive(*login);

    // The herd file as the recording organisation sends it: its header, the
    // herd (herd identifier "1") and its address, and 30 cows.
    using cdl::Rec;
    QStringList lines{Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                      Rec("091006", 20, {{1, cdl::kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}}),
                      Rec("091007", 12, {{1, cdl::kHerd}, {2, QStringLiteral("CC")}, {3, QStringLiteral("Brook Farm")},
                                         {7, QStringLiteral("Leek")}, {11, QStringLiteral("1")}})};
    for (int n = 1; n <= 30; ++n)
        lines << cdl::Animal(QString::number(n), QStringLiteral("UK1234561%1").arg(n, 5, 10, QLatin1Char('0')),
                             QStringLiteral("20180301"), {{4, QStringLiteral("2")}, {19, QStringLiteral("HO")}});
    const QString farmFile = cdl::WriteFile(QDir(home.path()), lines);
    ASSERT_FALSE(farmFile.isEmpty());

    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& screen = dynamic_cast<frmVetNewRefresh&>(form);
            WaitUntilActive(screen);
            ASSERT_TRUE(ChooseFromList(screen.cboSource, QStringLiteral("CDL Import")));
            ASSERT_TRUE(Click(screen.txtDataSetName));
            Type(screen.txtDataSetName, QStringLiteral("BROOK"));
            {
                forms::ScriptedDialogs fileDialog;
                fileDialog.AnswerText(farmFile);
                ASSERT_TRUE(Click(screen.cmdBrowse));
            }
            ASSERT_TRUE(Click(screen.cmdSave));
            EXPECT_TRUE(screen.Imported());
            ASSERT_TRUE(Click(screen.cmdCancel));
            EXPECT_FALSE(screen.Visible()) << "Close closes the screen once the client's data set is made";
        });
        ASSERT_TRUE(Click(login->cmdAddNewData));
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << asked.prompt.toStdString();
    }
    ASSERT_TRUE(QFile::exists(home.filePath(QStringLiteral("BROOK.VDF"))));
    EXPECT_EQ(login->lblDataSetNameID->Caption(), QStringLiteral("BROOK")) << "the new client is selected";

    // Continue: the wizard shows, the holding is typed over what it shows.
    bool wizardShown = false;
    QString holdingShown;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& f) {
            auto* wizard = dynamic_cast<frmSetUp*>(&f);
            ASSERT_NE(wizard, nullptr) << f.Name().toStdString();
            wizardShown = true;
            holdingShown = wizard->mebNAMAFFHold->Text();
            FarmDetails d;
            d.business.clear();   // the farm's name came with the file
            d.picture = QStringLiteral("first_run_cdl_client_set_up.png");
            SetUpTheFarmByHand(f, d);
        });
        ASSERT_TRUE(Click(login->cmdContinue));
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& asked : dialogs.Asked())
            if (asked.kind != forms::DialogKind::ModalForm && !asked.prompt.contains(QStringLiteral("Help Page")))
                ADD_FAILURE() << asked.prompt.toStdString();
    }
    EXPECT_EQ(ends, 0) << "the program never ends in the set-up of a new data set";
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(holdingShown, QStringLiteral("1_/___/____-__"));
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr) << "the main screen shows the client's data set";
    EXPECT_TRUE(intro->Visible());
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("BROOK"));
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK1234561*'"), jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), 30);
    rs->Close();
    rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NABusName, NAMAFFHold FROM Customers WHERE NARecType LIKE '*^*'"), jet::dbOpenSnapshot);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr(rs->Fields(0L).Value()), QStringLiteral("Brook Farm"));
    EXPECT_EQ(vb::NzStr(rs->Fields(1L).Value()), QStringLiteral("12/345/6789")) << "as the user typed it";
    rs->Close();
    EXPECT_EQ(intro->lblClient_Datasource->Caption(), QStringLiteral("CDL Import"));
    KeepScreenPicture(*intro, QStringLiteral("first_run_cdl_client_main_screen.png"));
}

} // namespace FirstRun_ClientData_tests
