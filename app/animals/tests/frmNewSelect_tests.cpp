// The action and report launcher on a scratch data set: the merge list and
// its captions, "No Actions Found" doing nothing, the reconciliation's
// parameters and their validation, the memory of the last use, the refusals
// of a "Reporting Only" user, the milk-recording archive unpacked in-process,
// and a saved report deleted by its own file.
#include "app/animals/frmNewSelect.h"

#include "app/animals/LauncherLists.h"

#include "app/Globals.h"
#include "app/comms/CTSServiceClient.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/comms/EmailPBCMSWeb.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/os/Files.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Zip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the launcher form against a scratch data set and a temporary home folder, with dialogs
// answered by script. A test sets the globals it needs, calls open to load and show a form, picks
// an entry by its title with choose, then presses Go and checks the dialogs asked, the files under
// SPOOL and the globals left behind. The fixture owns the current form, so a reference returned by
// open holds good until the next open or the tear-down. Beeps are counted over the whole of a
// test.
class LauncherTest : public xavtest::ScratchDataSetTest {
protected:
    // The home folder is switched before the base class sets up, so that whatever reads
    // XAVORA_HOME from then on finds the temporary folder. The globals are filled after it, since
    // these lines go straight through xavora::g. The last area and last action are cleared so that
    // no test starts from the entry another one left.
    void SetUp() override
    {
        oldHome = qgetenv("XAVORA_HOME");
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavtest::ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_strHomeCountry = QStringLiteral("E");
        g.g_intXavLevel = 1;
        g.g_intBMLevel = 1;
        g.g_dtmToday = vb::DateSerial(2021, 3, 10);
        g.g_strLastArea.clear();
        g.g_LastActionArea.clear();
        g.g_blnRPT = false;
        // Holds just the columns these tests fill. The holdings offered in the second parameter
        // box come from NAMAFFHold, so a test decides how many there are by the rows it inserts.
        Run(QStringLiteral("CREATE TABLE Customers (NAID LONG, NABusName TEXT(50), NAMAFFHold TEXT(20))"));
        forms::SetBeepHandler([this] { ++beeps; });
    }
    // Undoes the set-up in reverse: the form goes while the data set is still there, and the beep
    // handler, which captures this fixture, is dropped before the fixture is destroyed.
    void TearDown() override
    {
        if (frm && frm->Loaded()) forms::Unload(*frm);
        frm.reset();
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
        // An unset variable and an empty one both read back as an empty array, so either way the
        // variable is removed rather than set to nothing.
        if (oldHome.isEmpty()) qunsetenv("XAVORA_HOME");
        else qputenv("XAVORA_HOME", oldHome);
    }
    // A fresh launcher prepared and shown (not modal), the list focused.
    frmNewSelect& open(const QString& mode, const QString& other, bool allOptions = false)
    {
        // Unloading the earlier form first lets it store its last entry, which the new form may
        // then select again.
        if (frm && frm->Loaded()) forms::Unload(*frm);
        frm = std::make_unique<frmNewSelect>();
        forms::Load(*frm);
        // The second argument is derived from the third: a named list, such as "XavSL", also
        // switches the flag on, and an empty name leaves it off.
        frm->frmNewSelectSetUpParams(mode, !other.isEmpty(), other, allOptions, false);
        frm->Show();
        // Lets the pending show and paint events run, so that tests read the form's final layout
        // and visibility.
        QApplication::processEvents();
        return *frm;
    }
    // Finds the entry by the title in column 1 and selects it as a user would: focus, row, then
    // SetUpForCode to fill the parameter boxes. A missing title is recorded as a failure without
    // stopping the test, and the selection stays where it was.
    void choose(const QString& title)
    {
        for (long r = 0; r < frm->msgStats->Rows(); ++r)
            if (frm->msgStats->TextMatrix(r, 1) == title) {
                frm->msgStats->SetFocus();
                frm->msgStats->Row(r);
                frm->SetUpForCode(true);
                return;
            }
        ADD_FAILURE() << "no entry " << title.toStdString();
    }
    // Gives the full path of a file in the SPOOL folder below the temporary home. It builds the
    // path without creating anything.
    QString spool(const QString& name) const { return QDir(home.path()).filePath(QStringLiteral("SPOOL/") + name); }

    QTemporaryDir home;
    QByteArray oldHome;
    std::unique_ptr<frmNewSelect> frm;
    int beeps = 0;
};

TEST_F(LauncherTest, MergeModeShowsOnlyTheMergeListUnderOthers)
{
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    EXPECT_TRUE(f.Caption().contains(QStringLiteral("Create / Merge Additional Data")));
    EXPECT_EQ(f.HelpContextID(), 2060);
    EXPECT_EQ(f.CurrentArea(), QStringLiteral("OT"));
    for (auto* b : {f.cmdAccounts, f.cmdCattle, f.cmdField, f.cmdSheep, f.cmdDeadstock}) EXPECT_FALSE(b->Visible());
    // With the area buttons hidden, the abandon button moves up to where the first of them stood.
    EXPECT_EQ(f.cmdAbandon->Top(), f.cmdAccounts->Top());
    ASSERT_EQ(f.msgStats->Rows(), 4);
    EXPECT_EQ(f.msgStats->TextMatrix(0, 1), QStringLiteral("Create Event from Treatment/Observation"));
    // Column 0 holds the entry's code and column 1 its title, so this checks the order of the list
    // as well as its length.
    EXPECT_EQ(f.msgStats->TextMatrix(3, 0), QStringLiteral("XavLREC"));
}

TEST_F(LauncherTest, GoOnNoActionsFoundDoesNothing)
{
    // The launcher opens on the remembered area. With "BM" on this scratch data it has nothing to
    // list and shows its one placeholder row.
    xavora::g->g_strLastArea = QStringLiteral("BM");
    frmNewSelect& f = open(QStringLiteral("ACT"), QString());
    ASSERT_EQ(f.msgStats->Rows(), 1);
    EXPECT_EQ(f.msgStats->TextMatrix(0, 1), QStringLiteral("No Actions Found"));
    forms::ScriptedDialogs dialogs;   // any dialog would fail the test
    EXPECT_NO_THROW(f.cmdCommit_Click());
    EXPECT_TRUE(dialogs.Asked().empty());
    // The form must still be loaded: Go on the placeholder neither runs anything nor closes the
    // launcher.
    EXPECT_TRUE(f.Loaded());
}

TEST_F(LauncherTest, CancelDuringAServiceRequestHurriesItsTimeOut)
{
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    // No request is really started. The service state and the button's caption are set by hand to
    // look like one under way, and the click must then take the cancel path and leave the time-out
    // counter at 25.
    EmailPBCMSWeb::BCMS_WEB_State(4);
    f.cmdCommit->Caption(QStringLiteral("&Cancel"));
    forms::ScriptedDialogs dialogs;   // nothing is run or asked
    f.cmdCommit_Click();
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(EmailPBCMSWeb::CommsTimeOutCountdown(), 25);
}

TEST_F(LauncherTest, ReconciliationSourcesSwitchBetweenHoldingAndDate)
{
    // Two holdings are needed here: with one, the holding box is shown but disabled, as the
    // Northern Ireland test checks.
    Run(QStringLiteral("INSERT INTO Customers VALUES (1, 'Home', '12/345/0001')"));
    Run(QStringLiteral("INSERT INTO Customers VALUES (2, 'Away', '12/345/0002')"));
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    choose(QStringLiteral("Livestock Reconciliation"));
    EXPECT_EQ(f.ParamOneMode(), QStringLiteral("LR"));
    EXPECT_EQ(f.lblParamOne->Caption(), QStringLiteral("Rec. Type"));
    EXPECT_EQ(f.cboParamOne->Text(), QStringLiteral("CTS Direct"));
    EXPECT_TRUE(f.cboParamTwo->Visible());
    EXPECT_TRUE(f.cboParamTwo->Enabled()) << "two holdings to choose from";
    EXPECT_FALSE(f.dtpFrom->Visible());
    EXPECT_EQ(f.lblParamTwo->Caption(), QStringLiteral("Holding No."));

    // Changing the source swaps the second parameter: a statement needs a date, while the direct
    // and file sources need a holding. The two controls share one label, so its caption has to
    // change with them.
    f.cboParamOne->Text(QStringLiteral("BCMS Statement"));
    EXPECT_TRUE(f.dtpFrom->Visible());
    EXPECT_FALSE(f.cboParamTwo->Visible());
    EXPECT_EQ(f.lblParamTwo->Caption(), QStringLiteral("Date"));

    f.cboParamOne->Text(QStringLiteral("BCMS File"));
    EXPECT_TRUE(f.cboParamTwo->Visible());
    const struct {
        const char* holding;
        bool valid;
    } holdings[] = {{"12/345/0002", true}, {"", true}, {"99/999/9999", false}};
    // The unlisted holding comes last on purpose, because its text stays in the box and is what
    // the Go below has to refuse. An empty holding counts as valid.
    for (const auto& h : holdings) {
        f.cboParamTwo->Text(QString::fromLatin1(h.holding));
        EXPECT_EQ(f.ValidateControl(f.cboParamTwo), h.valid) << h.holding;
    }
    // Go with an unlisted holding beeps and runs nothing.
    forms::ScriptedDialogs dialogs;
    f.cmdCommit_Click();
    // The count runs from the start of the test, so a beep from any earlier step would show up
    // here too.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dialogs.Asked().empty());
    f.cboParamOne->Text(QStringLiteral("Not a source"));
    EXPECT_FALSE(f.ValidateControl(f.cboParamOne));
}

TEST_F(LauncherTest, NorthernIrelandPreselectsTheHerdListAndOneHoldingIsShownDisabled)
{
    // The home country alone changes the preselected source: "E" from the set-up gives "CTS
    // Direct", "I" gives the herd list file.
    xavora::g->g_strHomeCountry = QStringLiteral("I");
    Run(QStringLiteral("INSERT INTO Customers VALUES (1, 'Home', '12/345/0001')"));
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    choose(QStringLiteral("Livestock Reconciliation"));
    EXPECT_EQ(f.cboParamOne->Text(), QStringLiteral("NI Herd List File"));
    EXPECT_TRUE(f.cboParamTwo->Visible());
    // With a single holding there is nothing to choose, so the box is filled in and disabled but
    // stays visible for the user to read.
    EXPECT_FALSE(f.cboParamTwo->Enabled());
    EXPECT_EQ(f.cboParamTwo->Text(), QStringLiteral("12/345/0001"));
}

// A cattle-movement service that answers with one animal, or refuses.
class LauncherFakeCattleService : public cts::ServiceClient {
public:
    QString ServiceName() const override { return QStringLiteral("Fake CTS"); }
    cts::CattleOnHoldingReply CattleOnHolding(const cts::CattleOnHoldingRequest& request,
                                              const cts::RequestProgress& progress) override
    {
        asked.push_back(request);
        progress.Status(QStringLiteral("Contacting Fake CTS"));
        cts::CattleOnHoldingReply reply;
        if (refuse) {
            // The reply goes back with an error text and without received being set, which is how
            // the launcher is told of a refusal.
            reply.error = QStringLiteral("Invalid login");
            return reply;
        }
        reply.received = true;
        cts::HoldingAnimal a;
        a.earTag = QStringLiteral("UK123456700001");
        a.dateOfBirth = vb::DateSerial(2019, 4, 2);
        a.breed = QStringLiteral("HO");
        a.sex = QStringLiteral("F");
        a.geneticDam = QStringLiteral("UK123456600002");
        // Both dams are the same animal, so the same tag has to appear twice running in the spool
        // line.
        a.surrogateDam = a.geneticDam;
        a.dateOnHolding = vb::DateSerial(2019, 4, 2);
        reply.animals.push_back(a);
        return reply;
    }
    bool refuse = false;
    std::vector<cts::CattleOnHoldingRequest> asked;
};

TEST_F(LauncherTest, CtsDirectFetchesTheHoldingIntoTheSpoolFileAndOpensItsReconciliation)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    auto service = std::make_shared<LauncherFakeCattleService>();
    cts::SetServiceClient(service);
    // A guard object rather than a last statement: a failed ASSERT returns from the test at once,
    // and the fake must not stay installed for the tests that follow.
    struct ServiceGone {
        ~ServiceGone() { cts::SetServiceClient(nullptr); }
    } gone;
    // The login is stored in its HASH form, while the request checked further down must hold the
    // plain text. The test therefore also covers the launcher turning the stored values back.
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("CTSSenderID"), CRCStuff::HASH(QStringLiteral("123-456-789")));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("CTSPwd"), CRCStuff::HASH(QStringLiteral("farm pass")));

    // Refused: the user is told and the launcher stays, nothing written.
    service->refuse = true;
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    choose(QStringLiteral("Livestock Reconciliation"));
    ASSERT_EQ(f.cboParamOne->Text(), QStringLiteral("CTS Direct"));
    // The part after the dash is a sub-location: "12/345/6789-01" must reach the service as
    // location "12/345/6789" and sub-location "01".
    f.cboParamTwo->Text(QStringLiteral("12/345/6789-01"));
    {
        // The block ends this script of dialogs before the second click, which gets a script of
        // its own.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);   // the service's warning
        dialogs.Answer(forms::vbOK);   // "Unable to get information from CTS"
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("CTS Direct Error"));
        EXPECT_TRUE(dialogs.LastAsked().prompt.endsWith(QStringLiteral("Unable to get information from CTS")));
    }
    ASSERT_EQ(service->asked.size(), 1u);
    EXPECT_EQ(service->asked[0].username, QStringLiteral("123-456-789"));
    EXPECT_EQ(service->asked[0].password, QStringLiteral("farm pass"));
    EXPECT_EQ(service->asked[0].location, QStringLiteral("12/345/6789"));
    EXPECT_EQ(service->asked[0].subLocation, QStringLiteral("01"));
    // The caption must be back to Go after the refusal, because the same button acts as Cancel
    // while a request is running.
    EXPECT_EQ(f.cmdCommit->Caption(), QStringLiteral("Go ->"));
    EXPECT_FALSE(QFile::exists(spool(QStringLiteral("CTS.txt"))));

    // Answered: the holding goes into the spool file the file reconciliation reads.
    service->refuse = false;
    // No answer is queued, as a successful fetch should ask nothing.
    forms::ScriptedDialogs dialogs;
    ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    EXPECT_TRUE(dialogs.Asked().empty());
    const QString file = QDir(home.path()).filePath(QStringLiteral("Spool/CTS.txt"));
    // One animal gives one line. After the fixed start come the tag, breed, sex, birth date and
    // the two dams, then an empty field, the date on the holding and twenty closing commas. The
    // date 2 April 2019 is written day first, as 02/04/2019.
    EXPECT_EQ(QString::fromLatin1(os::readFile(file)),
              QStringLiteral("CHD               ,A,1,UK123456700001,HO,F,02/04/2019,UK123456600002,UK123456600002,,"
                             "02/04/2019") + QString(20, QLatin1Char(',')) + QStringLiteral("\r\n"));
    // The launcher opens the report itself and hands nothing back, so the test looks for it by
    // form name among the application's top-level windows.
    forms::Form* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<forms::Form*>(w); form && form->Loaded() && form->Name() == QLatin1String("frmGenericAniReport"))
            report = form;
    ASSERT_NE(report, nullptr) << "the file reconciliation is shown";
    EXPECT_EQ(report->Caption().contains(QStringLiteral("BCMS File Reconciliation Report")), true)
        << report->Caption().toStdString();
    QApplication::processEvents();
    xavtest::KeepScreenshot(*report, QStringLiteral("launcher_cts_direct_reconciliation.png"));
    // The fixture unloads just the launcher, so a report opened by a test must be unloaded by that
    // test.
    forms::Unload(*report);
}

TEST_F(LauncherTest, AReconciliationReportOpensTheReportScreen)
{
    // The report screen lays its criteria out from the data set's lists.
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    choose(QStringLiteral("Livestock Reconciliation"));
    f.cboParamOne->Text(QStringLiteral("Farm Audit"));
    forms::ScriptedDialogs dialogs;
    QStringList notices;
    // A modal notice would block the click for good. The callback notes its name and unloads it,
    // so an unexpected notice ends as a readable failure instead of a hang.
    dialogs.WhileModal([&](forms::Form& notice) {
        notices << notice.Name();
        forms::Unload(notice);
    });
    f.cmdCommit_Click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u',').toStdString();
    forms::Form* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<forms::Form*>(w); form && form->Loaded() && form->Name() == QLatin1String("frmGenericAniReport"))
            report = form;
    ASSERT_NE(report, nullptr) << "the reconciliation is shown";
    forms::Unload(*report);
}

TEST_F(LauncherTest, TheLastEntryIsRememberedAndReselectedByTitle)
{
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    choose(QStringLiteral("Merge CDL Milk Recording Data"));
    // The entry is stored when the form unloads, so the globals can be read only after this. The
    // reference f must not be used once open has made the next form.
    forms::Unload(f);
    auto& g = *xavora::g;
    EXPECT_EQ(g.g_LastActionArea, QStringLiteral("Merge CDL Milk Recording Data"));
    EXPECT_EQ(g.g_strLastArea, QStringLiteral("OT"));
    frmNewSelect& again = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    EXPECT_EQ(again.msgStats->TextMatrix(again.msgStats->Row(), 1), QStringLiteral("Merge CDL Milk Recording Data"));
    forms::Unload(again);
    // A remembered title that is no longer in the list must fall back to the first row.
    g.g_LastActionArea = QStringLiteral("An entry no longer listed");
    frmNewSelect& third = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    EXPECT_EQ(third.msgStats->Row(), 0);
}

TEST_F(LauncherTest, AReportingOnlyUserCannotStartTheWritingActions)
{
    xavora::g->g_blnRPT = true;
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    // Covers three entries that write to the data set. Each pass has its own script with a single
    // answer, so a second dialog, such as a file choice after the refusal, would be noticed.
    for (const char* title : {"Create Event from Treatment/Observation", "Merge Event Data (CSV Format)",
                              "Merge CDL Milk Recording Data"}) {
        SCOPED_TRACE(title);
        choose(QString::fromLatin1(title));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        f.cmdCommit_Click();
        ASSERT_EQ(dialogs.Asked().size(), 1u) << "only the refusal, no file dialog or question";
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Unable to perform this task as you are set to 'Reporting Only'.")));
    }
    EXPECT_FALSE(f.DataChanged());
}

TEST_F(LauncherTest, TheRecordingArchiveIsUnpackedInProcessUnderCleanNames)
{
    // The archive's entries carry folders, a climb out of the folder and a
    // character a file name may not hold.
    QTemporaryDir src;
    QDir(src.path()).mkpath(QStringLiteral("sub"));
    // The ASSERT inside leaves only this helper, not the test, so after a failure to open the file
    // the test carries on without it.
    auto write = [&](const QString& rel, const QByteArray& bytes) {
        QFile f(QDir(src.path()).filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("sub/CDL.DAT"), "recordings");
    write(QStringLiteral("sub/run me.bat"), "echo no");
    // The archive is an ordinary zip under an .EXE name, so the launcher has to unpack it by its
    // content and not run it.
    const QString archive = QDir(src.path()).filePath(QStringLiteral("NMR123.EXE"));
    os::ZipAddOptions opts;
    // Names the entries relative to the source folder, which puts "sub/" in front of them. Without
    // it there might be no folder in the archive for the extraction to drop.
    opts.baseFolder = src.path();
    os::zipAdd(archive, {QDir(src.path()).filePath(QStringLiteral("sub/CDL.DAT")),
                         QDir(src.path()).filePath(QStringLiteral("sub/run me.bat"))},
               opts);

    // Left empty, so the import finds no recordings to delete and the data must be reported as
    // unchanged at the end.
    Run(QStringLiteral("CREATE TABLE MilkAn (MAID LONG)"));
    // What the import object reads when it is made.
    Run(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSDeleteInd TEXT(1), "
                       "LSSex TEXT(2))"));
    Run(QStringLiteral("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(2), SexReal TEXT(1))"));
    Run(QStringLiteral("CREATE TABLE Control (CFMRecDefault TEXT(20))"));
    Run(QStringLiteral("INSERT INTO Control VALUES ('2')"));
    frmNewSelect& f = open(QStringLiteral("ACT"), QStringLiteral("XavSL"));
    choose(QStringLiteral("Merge CDL Milk Recording Data"));
    forms::ScriptedDialogs dialogs;
    // The answers are used in order: OK to the deletion question, the archive's path to the file
    // choice, and OK to the message that the file is invalid.
    dialogs.Answer(forms::vbOK).AnswerText(archive).Answer(forms::vbOK);
    f.cmdCommit_Click();
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(dialogs.Asked()[0].prompt,
              QStringLiteral("ALL existing recording will be deleted as part of this process.\r\n\r\nAre you sure you wish to continue?"));
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("The selected CDL file is invalid for this import.\r\nPlease select another file and try again."))
        << "the unpacked file is no recording file";
    // The import is refused, but the unpacked file stays in the spool folder, which is what lets
    // the test check its name and bytes.
    QFile dat(spool(QStringLiteral("CDL.DAT")));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    EXPECT_EQ(dat.readAll(), QByteArray("recordings"));
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("run me.bat"))));
    EXPECT_FALSE(QDir(spool(QStringLiteral("sub"))).exists()) << "folders of the archive are dropped";
    EXPECT_FALSE(f.DataChanged()) << "no recordings held, none imported";

    // A file that is no archive: the extraction fails and says so.
    write(QStringLiteral("BAD.EXE"), "MZ not a zip");
    forms::ScriptedDialogs bad;
    bad.Answer(forms::vbOK).AnswerText(QDir(src.path()).filePath(QStringLiteral("BAD.EXE"))).Answer(forms::vbOK);
    f.cmdCommit_Click();
    EXPECT_EQ(bad.LastAsked().prompt, QStringLiteral("Unable to Extract the CDL Data file."));
}

// Calls the static extraction directly, without a form or a selected entry. It reports a missing
// archive by returning false and must not throw.
TEST_F(LauncherTest, AnArchiveIsUnpackedIntoTheFolderAndAMissingOneFails)
{
    QTemporaryDir src;
    QFile f(QDir(src.path()).filePath(QStringLiteral("x.DAT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Closed before zipping, so that the buffered byte is on the disk when the archive reads the
    // file.
    f.close();
    const QString archive = QDir(src.path()).filePath(QStringLiteral("A.EXE"));
    os::zipAdd(archive, {f.fileName()});
    const QString folder = QDir(home.path()).filePath(QStringLiteral("SPOOL"));
    ASSERT_TRUE(frmNewSelect::ExtractRecordingArchive(archive, folder));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("x.DAT"))));
    EXPECT_FALSE(frmNewSelect::ExtractRecordingArchive(QDir(src.path()).filePath(QStringLiteral("missing.EXE")), folder));
}

TEST_F(LauncherTest, ASavedReportIsDeletedByItsOwnFileNotByItsCutTitle)
{
    auto& g = *xavora::g;
    // Builds a string of 44 characters, all zeros but the last, so that one option is on.
    g.g_strOptionsDataMax = QString(43, QLatin1Char('0')) + QStringLiteral("1");
    g.g_intDBLevel = 1;
    g.g_strLastArea = QStringLiteral("OT");
    QDir(home.path()).mkpath(QStringLiteral("Advanced Reports"));
    // At 44 characters the name is longer than the 32 a title may have. It is listed as "Cows due
    // to calve this coming mo", which is exactly the name of the second file, so the two reports
    // look alike in the list.
    const QString longName = QStringLiteral("Cows due to calve this coming month by group");
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Advanced Reports"));
    for (const QString& n : {QStringLiteral("UDDR") + longName + QStringLiteral(".ULV"),
                             QStringLiteral("UDDR") + longName.left(32) + QStringLiteral(".ULV")}) {
        QFile file(QDir(folder).filePath(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    frmNewSelect& f = open(QStringLiteral("RPT"), QString());
    choose(QStringLiteral("User Designed Database Reporting"));
    ASSERT_EQ(f.CurrentCode(), QStringLiteral("UDDR"));
    // The entry for designing a new report comes first, at row 0, followed by the two saved
    // reports.
    ASSERT_EQ(f.cboParamOne->ListCount(), 3);
    // The long report is listed under its cut title.
    int longRow = -1;
    for (int i = 0; i < 3; ++i)
        if (f.cboParamOne->List(i) == longName.left(32)) longRow = i;
    ASSERT_GT(longRow, 0);

    // "Design a New Report" is never offered for deletion.
    f.cboParamOne->ListIndex(0);
    // Held in a variable and loaded again before each call, so that a handler that changes the key
    // code cannot affect the next step.
    int key = forms::vbKeyDelete;
    forms::ScriptedDialogs none;
    f.cboParamOne_KeyDown(key, forms::vbCtrlMask);
    EXPECT_TRUE(none.Asked().empty());

    f.cboParamOne->ListIndex(1);
    const QString shown = f.cboParamOne->Text();
    forms::ScriptedDialogs dialogs;
    // Both answers are queued at once: the first Ctrl+Delete takes the No and the second takes the
    // Yes.
    dialogs.Answer(forms::vbNo).Answer(forms::vbYes);
    key = forms::vbKeyDelete;
    f.cboParamOne_KeyDown(key, forms::vbCtrlMask);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Are you sure that you want to delete the report ") + shown + QStringLiteral("?"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2) << "No keeps the file";
    f.cboParamOne->ListIndex(1);
    // Rows of the box match positions in this list, so row 1 names the one file that may go. It is
    // read before the deletion, while the row still exists; the shared title could not tell the
    // files apart.
    const QString fileOfRow = LauncherLists::UserReportFileNames()[1];
    key = forms::vbKeyDelete;
    f.cboParamOne_KeyDown(key, forms::vbCtrlMask);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(fileOfRow)));
    const QStringList left = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(left.size(), 1) << "exactly one file deleted";
    // The list is rebuilt without the deleted report: the design entry and the other report
    // remain.
    EXPECT_EQ(f.cboParamOne->ListCount(), 2);
}

} // namespace
