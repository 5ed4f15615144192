// The start form: the command line read into switches, one running copy, and
// the start sequence's effect on the global state, the log and the next step.
#include "app/tests/ChartPoints.h"
#include "app/startup/frmDummyMain.h"
#include "app/startup/tests/FirstRunFixture.h"
#include "app/animals/frmAniRecord.h"
#include "app/animals/frmAniSelect.h"
#include "app/animals/frmDoAction.h"
#include "app/animals/frmDoActionEntry.h"
#include "app/animals/frmNewSelect.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/EarTags.h"
#include "app/animals/dataentry/frmDataEntry.h"
#include "app/ui/API_Calls.h"
#include "app/utilities/SpoolMessages.h"
#include "app/ui/modResize.h"
#include "app/config/frmSetUp.h"
#include "app/config/frmConfiguration.h"
#include "app/config/frmConfigurationEntry.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/forms/MaskEdBox.h"

#include "app/Globals.h"
#include "libs/animals/Identify.h"
#include "app/main/Dashboard.h"
#include "app/main/frmIntro.h"
#include "app/main/frmPasswordControl.h"
#include "app/main/frmReminderDetail.h"
#include "app/main/frmSchedule.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/output/designers/ReportDesigner.h"
#include "app/backup/frmEMailData.h"
#include "app/backup/Xav_Functions.h"
#include "app/backup/BackupPInternal.h"
#include "app/backup/frmMaintenance.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/os/Drives.h"
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include "platform/forms/DialogViews.h"
#include "app/tests/RealInput.h"
#include "app/ui/ControlWrapper.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "app/main/frmNotepad.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/designer/frmReportingModule.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "platform/chart/MSChart.h"
#include "app/startup/HerdFixture.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Text.h"
#include "platform/vb/WorkingFile.h"
#include <QFont>
#include <QHash>
#include <QFontMetrics>
#include <QSet>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <QAction>
#include <QProcess>
#include <sys/mount.h>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include "app/startup/Logins.h"
#include "app/startup/frmPassword.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/blocks/clsBlockDisplay_Block.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/os/LockFile.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmLogin.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/reports/output/designers/rptGenericReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "app/tests/Screenshots.h"
#include "app/ui/frmMenus.h"
#include "app/utilities/ErrorHandling.h"
#include "app/utilities/RegistryAccess.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using xavora::ParseCommandLine;
using xavora::StartUpSwitches;

namespace {

QStringList args(const char* line)
{
    return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A data set of the smallest kind the start's roads open: a Control table
// holding the identity given (none when empty).
void makeDataSet(const QString& path, const QString& uid)
{
    jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
    db->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Control VALUES (") + ulvshared::SqlQuote(uid) + QLatin1Char(')'), jet::dbFailOnError);
    db->Close();
}

} // namespace

TEST(frmDummyMain, CommandLineSwitches)
{
    struct Case {
        QStringList arguments;
        std::function<void(const StartUpSwitches&)> check;
    };
    const Case cases[] = {
        {{}, [](const StartUpSwitches& s) {
             EXPECT_FALSE(s.grey || s.restarted || s.afterUpdate || s.help || s.prc || s.autoRun || s.userGiven
                          || s.noHooks || s.versionGiven);
         }},
        {args("/G /r /U /SUP"), [](const StartUpSwitches& s) {
             EXPECT_TRUE(s.grey && s.restarted && s.afterUpdate && s.noHooks);
         }},
        {args("/H"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.help); EXPECT_EQ(s.helpPage, -1); }},
        {args("/H 1204"), [](const StartUpSwitches& s) { EXPECT_EQ(s.helpPage, 1204); }},
        {args("/PRC 22"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.prc); EXPECT_EQ(s.prcPage, 22); }},
        {args("/VER 2.3.014"), [](const StartUpSwitches& s) { EXPECT_EQ(s.version, QStringLiteral("2.3.014")); }},
        {args("/UID 12"), [](const StartUpSwitches& s) { EXPECT_EQ(s.user, 12); EXPECT_FALSE(s.noPassword); }},
        {args("/UID 12,TRUE"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.noPassword); }},
        {args("/UID 12,1 /R"), [](const StartUpSwitches& s) { EXPECT_TRUE(s.noPassword && s.restarted); }},
        // The administrator always gives the password.
        {args("/UID 0,TRUE"), [](const StartUpSwitches& s) { EXPECT_EQ(s.user, 0); EXPECT_FALSE(s.noPassword); }},
        {args("/UID 12,false"), [](const StartUpSwitches& s) { EXPECT_FALSE(s.noPassword); }},
        // Unknown switches and stray words are kept aside, not refused.
        {args("stray /X 1 /G"), [](const StartUpSwitches& s) {
             EXPECT_EQ(s.unknown, (QStringList{QStringLiteral("stray"), QStringLiteral("/X"), QStringLiteral("1")}));
             EXPECT_TRUE(s.grey);
             EXPECT_TRUE(s.error.isEmpty());
         }},
        // The ten auto-run parts; a display name may hold blanks.
        {QStringList{QStringLiteral("/AR"), QStringLiteral("FARM.VDF,Home Farm,7,OZRI01,17/12/2026@10:15,05/04/2026,1,TRUE,"
                                                          "J Smith,frmIntro"),
                     QStringLiteral("/G")},
         [](const StartUpSwitches& s) {
             ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
             EXPECT_TRUE(s.autoRun && s.grey);
             EXPECT_EQ(s.ar.dataSet, QStringLiteral("FARM"));
             EXPECT_EQ(s.ar.dataSetName, QStringLiteral("Home Farm"));
             EXPECT_EQ(s.ar.user, 7);
             EXPECT_EQ(s.ar.mode, QStringLiteral("OZRI01"));
             EXPECT_EQ(s.ar.lastModified, QStringLiteral("17/12/2026 at 10:15"));
             EXPECT_EQ(s.ar.workingDate, vb::DateSerial(2026, 4, 5));
             EXPECT_TRUE(s.ar.splitLoad);
             EXPECT_TRUE(s.ar.noReloadOnClosedown);
             EXPECT_EQ(s.ar.contractor, QStringLiteral("J Smith"));
             EXPECT_EQ(s.ar.returnForm, QStringLiteral("frmIntro"));
         }},
        {args("/AR FARM"), [](const StartUpSwitches& s) {
             EXPECT_TRUE(s.error.isEmpty());
             EXPECT_EQ(s.ar.dataSet, QStringLiteral("FARM"));
             EXPECT_EQ(s.ar.user, -1);
             EXPECT_EQ(s.ar.workingDate, vb::Date());
             EXPECT_FALSE(s.ar.splitLoad || s.ar.noReloadOnClosedown);
         }},
        {args("/AR FARM,,,,,,0,no"), [](const StartUpSwitches& s) {
             EXPECT_FALSE(s.ar.splitLoad || s.ar.noReloadOnClosedown);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        c.check(ParseCommandLine(c.arguments));
    }
}

TEST(frmDummyMain, CommandLineRefusals)
{
    const QStringList refused[] = {
        args("/H page"), args("/PRC"), args("/PRC x"), args("/VER"), args("/UID"), args("/UID x,TRUE"),
        args("/UID 1,TRUE,3"), args("/AR"), args("/AR ,Name"), args("/AR ..\\FARM"), args("/AR /tmp/FARM"),
        args("/AR sub\\FARM"), args("/AR C:FARM"), args("/AR FARM,,x"), args("/AR FARM,,,,,31/02/2026"),
        args("/AR FARM,,,,,2026-01-01"), args("/AR 1,2,3,4,5,6,7,8,9,10,11"),
    };
    for (const QStringList& a : refused)
        EXPECT_FALSE(ParseCommandLine(a).error.isEmpty()) << a.join(QLatin1Char(' ')).toStdString();
}

namespace {

using StartUp = xavtest::StartUpTest;

} // namespace

TEST_F(StartUp, BindsSetsTheGlobalStateAndLogsStart)
{
    RegistryAccess::RegSetData(xavora::cnstRegLastDataSet, QStringLiteral("FARM"));
    RegistryAccess::RegSetData(xavora::cnstRegWindowWidth, QStringLiteral("12000"));
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("/U /H 5 /UID 12,TRUE /SUP /Q")), frmDummyMain::NextStep::ShowLogin);
    ASSERT_NE(xavora::g, nullptr);
    const Declarations& g = *xavora::g;
    EXPECT_EQ(g.g_strProgVerNo, QStringLiteral("2.3.014"));
    EXPECT_EQ(g.g_strProgName, QStringLiteral("Xavora"));
    EXPECT_EQ(g.g_strPCID.size(), 12);
    EXPECT_EQ(g.conXavora, 1);
    EXPECT_TRUE(g.g_blnUpdate);
    EXPECT_FALSE(g.g_blnReLoad);
    EXPECT_EQ(g.g_lngBackFromUpdate, 5);
    EXPECT_TRUE(g.g_blnNoPwdRqd);
    EXPECT_EQ(xavora::g_lngCommandLineUser, 12);
    EXPECT_TRUE(xavora::g_blnSuppressHooks);
    EXPECT_FALSE(modResize::KeyboardHookInstalled()) << "no window hooks with /SUP";
    EXPECT_TRUE(API_Calls::InputWatchRunning());
    EXPECT_EQ(g.strLastDataSet, QStringLiteral("FARM"));
    EXPECT_EQ(xavora::g_MainWindowPlacement.width, 12000);
    EXPECT_FALSE(g.g_blnAutoRunDataSet);
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("<1>Start On "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Command line not understood: /Q"))) << text.toStdString();
    EXPECT_EQ(ends, 0);
}

TEST_F(StartUp, TheHelpKeyHookIsInstalledUnlessSwitchedOff)
{
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    EXPECT_TRUE(modResize::KeyboardHookInstalled());
}

TEST_F(StartUp, AutoRunGoesStraightToTheDataSetUnlessSplitLoading)
{
    {
        frmDummyMain start;
        EXPECT_EQ(start.StartUp({QStringLiteral("/AR"), QStringLiteral("FARM,Home Farm,,TASK,1/2/2026@09:00,,,1")}),
                  frmDummyMain::NextStep::OpenAutoRunDataSet);
        const Declarations& g = *xavora::g;
        EXPECT_TRUE(g.g_blnAutoRunDataSet);
        EXPECT_EQ(g.g_strCurrentDataSet, QStringLiteral("FARM"));
        EXPECT_EQ(g.strLastDataSet, QStringLiteral("FARM"));
        EXPECT_EQ(g.g_strCurrentDataSetName, QStringLiteral("Home Farm"));
        EXPECT_EQ(g.g_strAutoRunMode, QStringLiteral("TASK"));
        EXPECT_EQ(g.g_strLastModifiedTimeTemp, QStringLiteral("1/2/2026 at 09:00"));
        EXPECT_TRUE(g.g_blnNoReloadOnClosedown);
        EXPECT_FALSE(g.g_blnSplitLoad);
    }
    frmDummyMain split;
    EXPECT_EQ(split.StartUp(args("/AR FARM,,,,,,TRUE /G")), frmDummyMain::NextStep::ShowLogin);
    EXPECT_TRUE(xavora::g->g_blnSplitLoad);
    // The grey backdrop: the menu form shown, disabled.
    EXPECT_TRUE(xavora::g->g_blnRunGreyMode);
    EXPECT_TRUE(frmMenus::Instance()->Loaded());
    EXPECT_FALSE(frmMenus::Instance()->Enabled());
}

TEST_F(StartUp, OneRunningCopyUnlessRestarted)
{
    os::LockFile other;
    ASSERT_TRUE(other.tryAcquire(frmDummyMain::RunLockPath()));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        frmDummyMain second;
        EXPECT_EQ(second.StartUp({}), frmDummyMain::NextStep::End);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Xavora is already running"));
    }
    // Restarted by the program itself: it goes on.
    frmDummyMain restarted;
    EXPECT_EQ(restarted.StartUp(args("/R")), frmDummyMain::NextStep::ShowLogin);
    EXPECT_TRUE(xavora::g->g_blnReLoad);
}

// A program folder that cannot be written (mounted read-only, which holds
// for every user) is told as that, not as another running copy.
TEST_F(StartUp, AProgramFolderThatCannotBeWrittenIsToldSo)
{
    const QByteArray folder = QFile::encodeName(home.path());
    if (mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no folder can be mounted here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{folder};
    ASSERT_EQ(mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    frmDummyMain start;
    EXPECT_EQ(start.StartUp({}), frmDummyMain::NextStep::End);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Xavora cannot start: its folder cannot be written.\r\n\r\n") +
                                              os::nativePath(os::appPath()));
}

// A restore or transfer in stopped outright (the computer switched off)
// left its working files: the next start removes them, and a copy that
// starts while another still holds the program folder leaves them alone.
TEST_F(StartUp, TheStartRemovesWhatAStoppedRestoreLeft)
{
    const QStringList stray{QStringLiteral("Extract/FARM.VDF"), QStringLiteral("backup/tmpo.zip"),
                            QStringLiteral("backup/tmp.zip"), QStringLiteral(".FARM.VDF.arriving")};
    for (const QString& name : stray) {
        QDir().mkpath(QFileInfo(home.filePath(name)).absolutePath());
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    {
        os::LockFile other;
        ASSERT_TRUE(other.tryAcquire(frmDummyMain::RunLockPath()));
        frmDummyMain restarted;
        EXPECT_EQ(restarted.StartUp(args("/R")), frmDummyMain::NextStep::ShowLogin);
        for (const QString& name : stray) EXPECT_TRUE(QFile::exists(home.filePath(name))) << name.toStdString();
    }
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    for (const QString& name : stray) EXPECT_FALSE(QFile::exists(home.filePath(name))) << name.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Working file left by an unfinished backup or restore removed: ") +
                               home.filePath(QStringLiteral("backup/tmpo.zip"))));
}

// The start's clean-up takes the program's own working files and nothing of
// the user's: copies a user made by hand, names that look like a writer's
// temporaries, a ".part" or folders named like the program's in folders of
// the user's, at every depth; and it follows no link out of the program
// folder.
TEST_F(StartUp, TheStartTakesOnlyTheProgramsOwnWorkingFiles)
{
    auto put = [](const QString& path, const QByteArray& content = "user's") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(content);
    };
    const QStringList depths{QString(), QStringLiteral("backup/"), QStringLiteral("Exports/"), QStringLiteral("Letters/"),
                             QStringLiteral("Letters/2024/"), QStringLiteral("Graphics/"), QStringLiteral("SPOOL/")};
    const QStringList looksLike{
        QStringLiteral("FARM.VDF.backup"), QStringLiteral("Brook Farm.VDF.backup"), QStringLiteral("FARM.VDF.July24"),
        QStringLiteral("FARM.VDF.old001"), QStringLiteral("Xavora.ini.backup"), QStringLiteral("Herd.csv.backup"),
        QStringLiteral("Report.pdf.Final1"), QStringLiteral("photo.jpg.edited"), QStringLiteral("NOTES.TXT.ABC123"),
        QStringLiteral("Accounts.xls.before"), QStringLiteral("Notes.txt.v2copy"), QStringLiteral("TEMP_CDLZIP_my notes.txt"),
        QStringLiteral("FARM.VDF.Qx0rTb"), QStringLiteral("FARM.VDF.Compact"), QStringLiteral("xavora-working.FARM.VDF")};
    QStringList kept;
    for (const QString& depth : depths)
        for (const QString& name : looksLike) kept << depth + name;
    // Folders and a ".part" of the user's named as the program names its
    // own in the program's folders.
    kept << QStringLiteral("Exports/SPOOL/herd.csv.part") << QStringLiteral("Letters/SPOOL/Packing/FARM.VDF")
         << QStringLiteral("Letters/backup/Converting/FARM.VDF") << QStringLiteral("Exports/backup/update-ab12cd/Notes.txt")
         << QStringLiteral("backup/Converting/FARM.VDF") << QStringLiteral("backup/update-kQz8Tw/Xavora")
         << QStringLiteral("SPOOL/Packing/FARM.VDF") << QStringLiteral("Letters/backup/tmp.zip")
         << QStringLiteral("Letters/.FARM.VDF.arriving");
    for (const QString& name : kept) put(home.filePath(name));

    // What the program's writers leave when stopped outright, by the names
    // the writers give them.
    QStringList stray{QStringLiteral("Extract/FARM.VDF"), QStringLiteral("backup/tmp.zip"), QStringLiteral("backup/tmpo.zip"),
                      QStringLiteral("backup/tmpi.zip"), QStringLiteral("backup/tmpti.zip"), QStringLiteral(".FARM.VDF.arriving"),
                      QStringLiteral("SPOOL/FARM.VDF.at.part"), QStringLiteral("ReRunSPOOL/Orvex.zip.at.part"),
                      QStringLiteral("Backup/Compacting/FARM.VDF")};
    for (const QString& depth : {QString(), QStringLiteral("backup/"), QStringLiteral("Graphics/"), QStringLiteral("Letters/2024/")}) {
        const QString working = vb::WorkingNameBeside(home.filePath(depth + QStringLiteral("FARM.VDF")));
        stray << depth + QFileInfo(working).fileName() << depth + QFileInfo(working).fileName() + QStringLiteral(".a81kz0");
    }
    const QStringList strayFolders{
        QDir(home.path()).relativeFilePath(vb::WorkingFolderIn(home.filePath(QStringLiteral("backup")), QStringLiteral("Converting"))),
        QDir(home.path()).relativeFilePath(vb::WorkingFolderIn(home.filePath(QStringLiteral("backup")), QStringLiteral("update-kQz8Tw"))),
        QDir(home.path()).relativeFilePath(vb::WorkingFolderIn(home.filePath(QStringLiteral("SPOOL")), QStringLiteral("Packing")))};
    for (const QString& folder : strayFolders) stray << folder + QStringLiteral("/FARM.VDF");
    for (const QString& name : stray) put(home.filePath(name), "working");

    {
        frmDummyMain start;
        EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    }
    for (const QString& name : kept) {
        EXPECT_TRUE(QFile::exists(home.filePath(name))) << name.toStdString();
        EXPECT_FALSE(log().contains(home.filePath(name))) << name.toStdString();
    }
    for (const QString& name : stray) EXPECT_FALSE(QFile::exists(home.filePath(name))) << name.toStdString();
    for (const QString& folder : strayFolders) EXPECT_FALSE(QFile::exists(home.filePath(folder))) << folder.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Extract"))));

    // The program's folders made links to folders of the user's elsewhere:
    // nothing there is touched, whatever its name.
    QTemporaryDir elsewhere;
    QStringList outside;
    for (const QString& folder : {QStringLiteral("Extract"), QStringLiteral("backup"), QStringLiteral("SPOOL"),
                                  QStringLiteral("Adding"), QStringLiteral("Letters")}) {
        const QString target = elsewhere.filePath(folder);
        for (const QString& name : {QStringLiteral("important.txt"), QStringLiteral("tmp.zip"), QStringLiteral("tmpo.zip"),
                                    QStringLiteral("herd.csv.part"), QStringLiteral("Compacting/FARM.VDF")}) {
            put(target + QLatin1Char('/') + name);
            outside << target + QLatin1Char('/') + name;
        }
        const QString working = vb::WorkingNameBeside(target + QStringLiteral("/FARM.VDF"));
        put(working);
        outside << working;
        put(vb::WorkingFolderIn(target, QStringLiteral("Packing")) + QStringLiteral("/FARM.VDF"));
        outside << vb::WorkingFolderIn(target, QStringLiteral("Packing")) + QStringLiteral("/FARM.VDF");
        QDir(home.filePath(folder)).removeRecursively();
        ASSERT_TRUE(QFile::link(target, home.filePath(folder))) << folder.toStdString();
    }
    QDir(home.filePath(QStringLiteral("Exports/backup"))).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("Extract")), home.filePath(QStringLiteral("Exports/backup"))));
    const QString linkedFile = vb::WorkingNameBeside(home.filePath(QStringLiteral("FARM.VDF")));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("Extract/important.txt")), linkedFile));
    frmDummyMain again;
    EXPECT_EQ(again.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    for (const QString& path : outside) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(linkedFile).isSymLink());
}

// A data set set aside under a working name (by a close-down's compaction,
// "A_BAK_", or by a conversion's restore) is taken back by the start and the
// data-set list: given its name back where its own file has gone, removed
// beside its own file of its identity.  A file of the user's under such a
// name, a text or a data set of another identity, beside a data set or not,
// stays where it is, as it was, and is logged.
TEST_F(StartUp, TheStartTakesBackOnlyTheDataSetsItSetAside)
{
    auto dataSet = [](const QString& path, const char* uid) {
        jet::DatabasePtr db = jet::Database::Create(path, ulvshared::DataSetPassword());
        db->Execute(QStringLiteral("CREATE TABLE Control (CFXavUID TEXT(45))"), jet::dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Control VALUES ('") + QString::fromLatin1(uid) + QStringLiteral("')"),
                    jet::dbFailOnError);
        db->Close();
    };
    auto text = [](const QString& path) { os::replaceFile(path, QByteArray("the user's notes\r\n")); };
    auto at = [this](const char* name) { return home.filePath(QString::fromLatin1(name)); };
    dataSet(at("FARM.VDF"), "{FARM}");
    dataSet(at("HILL.VDF"), "{HILL}");
    // The user's files under the names the program sets data sets aside by.
    const char* userText[] = {"A_BAK_FARM.VDF", "FARM.VDF.failed", "A_BAK_NOTES.VDF", "NOTES.VDF.failed"};
    const char* otherIdentity[] = {"A_BAK_HILL.VDF", "HILL.VDF.failed"};
    for (const char* name : userText) text(at(name));
    for (const char* name : otherIdentity) dataSet(at(name), "{OTHER}");
    QHash<QString, QByteArray> before;
    for (const char* name : userText) before[QString::fromLatin1(name)] = os::readFile(at(name));
    for (const char* name : otherIdentity) before[QString::fromLatin1(name)] = os::readFile(at(name));
    // What the program set aside itself.
    dataSet(at("A_BAK_MEAD.VDF"), "{MEAD}");                          // its own file gone
    dataSet(at("BROOK.VDF"), "{BROOK}");
    dataSet(at("A_BAK_BROOK.VDF"), "{BROOK}");                        // beside its own file
    dataSet(vb::SetAsideNameOf(at("DALE.VDF")), "{DALE}");           // a conversion's, its own file gone
    dataSet(at("WOLD.VDF.failed"), "{WOLD}");                         // as earlier versions named it
    dataSet(at("HOLM.VDF"), "{HOLM}");
    dataSet(vb::SetAsideNameOf(at("HOLM.VDF")), "{HOLM}");           // beside the backup put in place

    {
        frmDummyMain start;
        EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    }
    QStringList listed;
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) listed << e.name;
    EXPECT_EQ(listed.join(u','), QStringLiteral("BROOK,DALE,FARM,HILL,HOLM,MEAD,WOLD"));

    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_EQ(os::readFile(home.filePath(it.key())), it.value()) << it.key().toStdString();
        EXPECT_TRUE(log().contains(home.filePath(it.key()))) << it.key().toStdString() << " is not logged";
    }
    for (const char* gone : {"NOTES.VDF", "A_BAK_MEAD.VDF", "A_BAK_BROOK.VDF", "WOLD.VDF.failed"})
        EXPECT_FALSE(QFile::exists(at(gone))) << gone;
    for (const char* name : {"DALE.VDF", "HOLM.VDF"}) EXPECT_FALSE(QFile::exists(vb::SetAsideNameOf(at(name)))) << name;
    QString uid;
    for (const char* name : {"FARM", "HILL", "MEAD", "BROOK", "DALE", "WOLD", "HOLM"}) {
        EXPECT_TRUE(ulvshared::OpensAsDataSet(at(name) + QStringLiteral(".VDF"), &uid)) << name;
        EXPECT_EQ(uid, QLatin1Char('{') + QString::fromLatin1(name) + QLatin1Char('}'));
    }
}

// The set-aside roads take nothing they cannot be sure of: a data set of
// another farm without an identity beside a data set without one, under
// every set-aside name, and links under those names, wherever they lead,
// stay as they were and are logged.  What the roads do take is logged; the
// lock a close-down stopped outright left is cleared, a lock held or a
// user's file of that name kept.
TEST_F(StartUp, TheStartsSetAsideRoadsKeepWhatTheyCannotBeSureOf)
{
    auto at = [this](const QString& name) { return home.filePath(name); };
    QTemporaryDir elsewhere;
    auto outside = [&](const QString& name, const QString& uid) {
        makeDataSet(elsewhere.filePath(name), uid);
        return elsewhere.filePath(name);
    };
    makeDataSet(at("FARM.VDF"), QString());
    makeDataSet(at("HILL.VDF"), QStringLiteral("{HILL}"));
    QStringList kept;
    // Another farm's data set, also without an identity.
    for (const QString& name : {QStringLiteral("A_BAK_FARM.VDF"), QStringLiteral("FARM.VDF.failed")}) {
        makeDataSet(at(name), QString());
        kept << name;
    }
    // Links to data sets elsewhere, of the identity of the data set beside
    // them or with none of their own to match (passed by unlogged where the
    // road does not list links).
    struct Link {
        QString name, target;
    };
    const Link links[] = {{"A_BAK_HILL.VDF", outside("hill.VDF", "{HILL}")},
                          {"A_BAK_MEAD.VDF", outside("mead.VDF", "{MEAD}")},
                          {"HILL.VDF.failed", outside("hill2.VDF", "{HILL}")},
                          {"DALE.VDF.failed", outside("dale.VDF", "{DALE}")},
                          {QFileInfo(vb::SetAsideNameOf(at("WOLD.VDF"))).fileName(), outside("wold.VDF", "{WOLD}")}};
    QStringList unlisted;
    for (const Link& l : links) {
        ASSERT_TRUE(QFile::link(l.target, at(l.name))) << l.name.toStdString();
        (l.name.startsWith(QLatin1String("A_BAK_")) ? kept : unlisted) << l.name;
    }
    QHash<QString, QByteArray> before;
    for (const QString& name : kept + unlisted) before[name] = os::readFile(at(name));
    for (const Link& l : links) before[l.target] = os::readFile(l.target);
    // What the close-down's road surely set aside, and must log.
    makeDataSet(at("A_BAK_BROOK.VDF"), QStringLiteral("{BROOK}"));
    makeDataSet(at("HOLM.VDF"), QStringLiteral("{HOLM}"));
    makeDataSet(at("A_BAK_HOLM.VDF"), QStringLiteral("{HOLM}"));

    // Locks: one a close-down stopped outright left, one held, and the
    // user's files of such names.
    auto put = [&](const QString& name, const QByteArray& content, QFileDevice::Permissions mode) {
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        f.setPermissions(mode);
    };
    const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const char* name : {"MOOR", "TOR", "WELL", "LEA", "PARK"})
        makeDataSet(at(QString::fromLatin1(name) + QStringLiteral(".VDF")), QStringLiteral("{%1}").arg(QString::fromLatin1(name)));
    put("TOR.lck", QByteArray(), own);
    os::LockFile held;
    ASSERT_TRUE(held.tryAcquire(at("MOOR.lck")));
    put("WELL.lck", "the user's notes", own);
    put("LEA.lck", QByteArray(), own | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    put("NOTES.lck", QByteArray(), own);
    ASSERT_TRUE(QFile::link(elsewhere.filePath("hill.VDF"), at("PARK.lck")));
    const QStringList keptLocks{"MOOR.lck", "WELL.lck", "LEA.lck", "NOTES.lck", "PARK.lck"};

    {
        frmDummyMain start;
        EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
    }
    QStringList listed;
    for (const VarSet::DataSetListEntry& e : VarSet::GetDataSetList()) listed << e.name;
    EXPECT_EQ(listed.join(u','), QStringLiteral("BROOK,FARM,HILL,HOLM,LEA,MOOR,PARK,TOR,WELL"));

    const QString text = log();
    for (const QString& name : kept + unlisted) {
        EXPECT_EQ(os::readFile(at(name)), before[name]) << name.toStdString();
        if (kept.contains(name)) EXPECT_TRUE(text.contains(at(name))) << name.toStdString() << " is not logged";
    }
    for (const Link& l : links) {
        EXPECT_TRUE(QFileInfo(at(l.name)).isSymLink()) << l.name.toStdString();
        EXPECT_EQ(os::readFile(l.target), before[l.target]) << l.target.toStdString();
    }
    for (const char* name : {"MEAD.VDF", "DALE.VDF", "WOLD.VDF"}) EXPECT_FALSE(QFileInfo::exists(at(name))) << name;
    QString uid;
    EXPECT_TRUE(ulvshared::OpensAsDataSet(at("FARM.VDF"), &uid));
    EXPECT_TRUE(uid.isEmpty());

    EXPECT_FALSE(QFileInfo::exists(at("A_BAK_BROOK.VDF")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data set set aside by an interrupted close-down given its name back: ") +
                              at("BROOK.VDF"))) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at("A_BAK_HOLM.VDF")));
    EXPECT_TRUE(text.contains(QStringLiteral("Copy set aside by an interrupted close-down removed beside its data set: ") +
                              at("A_BAK_HOLM.VDF"))) << text.toStdString();

    EXPECT_FALSE(QFileInfo::exists(at("TOR.lck")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lock left by an unfinished close-down removed: ") + at("TOR.lck")));
    for (const QString& name : keptLocks) EXPECT_TRUE(QFileInfo(at(name)).isSymLink() || QFileInfo::exists(at(name))) << name.toStdString();
    EXPECT_EQ(os::readFile(at("WELL.lck")), QByteArray("the user's notes"));
    EXPECT_TRUE(held.isHeld());
}

// The data-set list names farms whose letters, in the code page the list is
// written in, could pass for UTF-8 ("\u00c9\u2019" is C9 92): the next start
// trusts the list it wrote itself and works on it.
TEST_F(StartUp, TheNextStartTrustsTheListItWroteWhateverTheNames)
{
    for (const QString& name : {QStringLiteral("JOS\u00c9\u2019S FARM"), QStringLiteral("\u00e9FARM")}) {
        makeDataSet(home.filePath(name + QStringLiteral(".VDF")), QLatin1Char('{') + name + QLatin1Char('}'));
        {
            frmDummyMain start;
            EXPECT_EQ(start.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
            ASSERT_TRUE(xavora::g->g_bIsFileDataValid);
            EXPECT_EQ(Xav_Functions::EnsureDataSetIdentity(name), QLatin1Char('{') + name + QLatin1Char('}'));
        }
        ASSERT_TRUE(os::readFile(home.filePath(QStringLiteral("filedata.ulv"))).contains(vb::ToCp1252(name)))
            << name.toStdString();

        xavora::g->g_bIsFileDataValid = false;
        frmDummyMain again;
        EXPECT_EQ(again.StartUp(args("")), frmDummyMain::NextStep::ShowLogin);
        EXPECT_TRUE(xavora::g->g_bIsFileDataValid) << name.toStdString();
        EXPECT_EQ(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid), QStringLiteral("filedata.ulv"));
    }
    EXPECT_FALSE(log().contains(QStringLiteral("Data Set List failed its checksum"))) << log().toStdString();
}

TEST_F(StartUp, RefusedCommandLinesEndTheStart)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {args("/VER 2.3.015"), QStringLiteral("Xavora is version 2.3.014, not version 2.3.015 as was asked for.")},
        {args("/AR ..\\FARM"), QStringLiteral("The auto-run switch must name a data set of the program folder.")},
    };
    for (const Case& c : cases) {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        frmDummyMain start;
        EXPECT_EQ(start.StartUp(c.arguments), frmDummyMain::NextStep::End);
        EXPECT_EQ(dialogs.LastAsked().prompt, c.message);
    }
    // A matching version goes on.
    frmDummyMain start;
    EXPECT_EQ(start.StartUp(args("/VER 2.3.14")), frmDummyMain::NextStep::ShowLogin);
}

namespace {

using FirstRun = xavtest::FirstRunTest;

} // namespace

// A newcomer's first run on a fresh program folder, as the user sees it: the
// login opens the maintenance form first (left with Exit, nothing brought in),
// then offers a data set made from the blank data, "FARM" is made and opened
// through the processing panel, "&Closedown" compacts it, keeps FARM.b00,
// logs "Ended" and starts the program again with /R, which comes back to the
// login listing FARM.  A picture of each step is kept with the test output.
TEST_F(FirstRun, ANewcomerMakesAFarmOpensItAndClosesItDown)
{
    bool panelShown = false;
    VarSet::SetLoginHook([&] {
        // The data set is being opened: the login shows its processing panel.
        if (frmLogin* login = xavora::LoginForm()) {
            panelShown = login->picProcessing->Visible();
            xavtest::KeepScreenshot(*login, QStringLiteral("first_run_2_opening.png"));
        }
        xavora::g->g_lngEffectiveUserNAID = xavora::g->g_lngHomeNAID;
        return true;
    });

    StartAndMakeFarm(
        [](const forms::DialogRequest& r) {
            if (r.form) xavtest::KeepScreenshot(*r.form, QStringLiteral("first_run_1_offer.png"));
        },
        QStringLiteral("first_run_0_maintenance.png"));
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(xavora::LoginForm(), nullptr) << "the login has made way for the main screen";
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("FARM"));
    xavtest::KeepScreenshot(*intro, QStringLiteral("first_run_3_main_screen.png"));

    // A change, so that the close-down keeps a backup.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFBusinessName = 'Hill Farm'"), jet::dbFailOnError);
    CloseDown();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("FARM.b00"))));
    EXPECT_TRUE(log().contains(QStringLiteral("Ended"))) << log().toStdString();

    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    xavtest::KeepScreenshot(*login, QStringLiteral("first_run_4_login_again.png"));
    xavtest::KeepScreenPicture(*login, QStringLiteral("1_login.png"));
    forms::Unload(*login);
    EXPECT_EQ(ends, 0);
}

// The name of the first data set is typed into the program's own input box,
// which is as big as what it holds: a box the user could size would carry
// the window manager's grip strip under its buttons.
TEST_F(FirstRun, TheFirstDataSetsNameIsTypedIntoABoxOfFixedSize)
{
    QSize least, most, needed;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& f) { LeaveTheMaintenanceFormByHand(f); });
    dialogs.Answer(forms::vbYes);
    dialogs.AnswerWith([&](const forms::DialogRequest& r) {
        EXPECT_EQ(r.prompt, QStringLiteral("Please enter a name for the new Data Set:"));
        const std::unique_ptr<QInputDialog> box = forms::MakeInputBox(r);
        QTimer::singleShot(0, box.get(), [&] {
            ASSERT_TRUE(xavtest::WaitUntilActive(*box));
            least = box->minimumSize();
            most = box->maximumSize();
            needed = box->sizeHint();
            xavtest::KeepScreenPicture(*box, QStringLiteral("first_run_new_data_set_name.png"));
            QWidget* edit = box->focusWidget();
            ASSERT_NE(edit, nullptr);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("HILL"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        forms::DialogAnswer a;
        a.cancelled = box->exec() != QDialog::Accepted;
        a.text = a.cancelled ? QString() : box->textValue();
        return a;
    });
    dialogs.WhileModal([](forms::Form& f) { SetUpTheFarmByHand(f, FarmDetails()); });
    frmDummyMain start;
    ASSERT_TRUE(start.Form_Load(QStringList()));
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("HILL"));
    EXPECT_TRUE(needed.isValid());
    EXPECT_EQ(least, most) << "the box can be sized";
    EXPECT_EQ(least, needed);
}

namespace {

// The reminders grid's row showing that description, -1 when none.
long reminderRow(frmIntro& intro, const QString& text)
{
    const long col = intro.ReminderColumn(QStringLiteral("SchDesc"));
    for (long r = 1; r < intro.msgSchedule->Rows(); ++r)
        if (intro.msgSchedule->TextMatrix(r, col) == text) return r;
    return -1;
}

QString firstValue(const QString& sql)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    return v;
}

} // namespace

// A newcomer's farm from its first start: FARM is made from the blank data
// and the program started on it with its working date; the set-up wizard
// comes first and takes her business, holding number and year end by mouse
// and keys; the main screen follows on the farm as she set it up.
TEST_F(FirstRun, ANewcomerSetsUpHerFarmAndReconcilesHerHerd)
{
    // 1. FARM is made and opened; the wizard takes the farm's details.
    ASSERT_EQ(VarSet::NewDataSet(QStringLiteral("FARM")), home.filePath(QStringLiteral("FARM.VDF")));
    FarmDetails farm;
    farm.business = QStringLiteral("Brookside Dairy Partnership");
    farm.holding = QStringLiteral("123456789");
    farm.herdPrefix = QStringLiteral("ukbr");
    farm.lastYearEnd = QStringLiteral("30/09/2023");
    farm.picture = QStringLiteral("first_run_setup_wizard.png");
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& f) { SetUpTheFarmByHand(f, farm); });
        frmDummyMain start;
        ASSERT_TRUE(start.Form_Load({QStringLiteral("/R"), QStringLiteral("/AR"), QStringLiteral("FARM,,,,,15/06/2024")}));
        EXPECT_EQ(dialogs.Pending(), 0) << "the wizard came before the main screen";
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    const auto& g = *xavora::g;
    EXPECT_EQ(g.g_strCurrentDataSet, QStringLiteral("FARM"));
    EXPECT_EQ(g.g_dtmToday, vb::DateSerial(2024, 6, 15));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT CFSetup FROM Control")), QStringLiteral("True"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT CFBusinessName FROM Control")), farm.business);
    EXPECT_EQ(firstValue(QStringLiteral("SELECT CFFullName FROM Control")), QStringLiteral("Brookside Dairy Partnership Data"));
    EXPECT_EQ(g.g_strCurrentDataSetName, QStringLiteral("Brookside Dairy Partnership Data"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT NAMAFFHold FROM Customers WHERE NAID = %1").arg(g.g_lngHomeNAID)),
              QStringLiteral("12/345/6789"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT NAComment FROM Customers WHERE NAID = %1").arg(g.g_lngHomeNAID)),
              QStringLiteral("UKBR"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT NACountryCode FROM Customers WHERE NAID = %1").arg(g.g_lngHomeNAID)),
              QStringLiteral("E"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT Count(*) FROM Customers WHERE NABusName = 'Jo Farmer' AND NARecType LIKE '*O*'")),
              QStringLiteral("1"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT Format(Max(YEDate), 'dd/mm/yyyy') FROM YearEnds")), QStringLiteral("30/09/2023"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT Format(CFThisYE, 'dd/mm/yyyy') FROM Control")), QStringLiteral("30/09/2024"));
    xavtest::KeepScreenPicture(*intro, QStringLiteral("first_run_setup_main_screen.png"));

    // 2. Configuration opens the explorer on "Parameters".
    xavora::g->g_blnCDLExport = true;
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    ASSERT_TRUE(xavtest::Click(intro->cmdConfiguration));
    auto* explorer = dynamic_cast<frmConfiguration*>(xavora::ConfigurationExplorer());
    ASSERT_NE(explorer, nullptr) << "the explorer is open";
    ASSERT_NE(explorer->tvTreeView->SelectedItem(), nullptr);
    EXPECT_EQ(explorer->tvTreeView->SelectedItem()->Text(), QStringLiteral("Parameters"));
    ASSERT_TRUE(xavtest::WaitUntilActive(*explorer));
    xavtest::KeepScreenPicture(*explorer, QStringLiteral("first_run_setup_explorer.png"));

    // 3. The voluntary waiting period: the dialog shows the three fertility
    // days, 42 typed over the first; the list shows it and keeps the row.
    {
        forms::ScriptedDialogs dialogs;
        QString shown[3];
        dialogs.WhileModal([&](forms::Form& form) {
            auto& dlg = dynamic_cast<frmGetParams&>(form);
            shown[0] = dlg.txtParamOne->Text();
            shown[1] = dlg.txtParamTwo->Text();
            shown[2] = dlg.txtParamThree->Text();
            xavtest::WaitUntilActive(dlg);
            ASSERT_TRUE(xavtest::Click(dlg.txtParamOne));
            QTest::keyClick(dlg.txtParamOne->widget(), Qt::Key_End);
            QTest::keyClick(dlg.txtParamOne->widget(), Qt::Key_Home, Qt::ShiftModifier);
            xavtest::Type(dlg.txtParamOne, QStringLiteral("42"));
            xavtest::KeepScreenPicture(dlg, QStringLiteral("first_run_setup_waiting_period.png"));
            ASSERT_TRUE(xavtest::Click(dlg.cmdCommit));
        });
        ASSERT_TRUE(xavtest::ClickListItem(*explorer->lvListView, QStringLiteral("BMPVWP"), true));
        EXPECT_EQ(dialogs.Pending(), 0);
        // A new data set holds the fertility days its making stored.
        EXPECT_EQ(shown[0], QStringLiteral("50"));
        EXPECT_EQ(shown[1], QStringLiteral("42"));
        EXPECT_EQ(shown[2], QStringLiteral("50"));
    }
    EXPECT_EQ(firstValue(QStringLiteral("SELECT PRMValue FROM Parameters WHERE PRMName = 'BMVWP'")), QStringLiteral("42"));
    EXPECT_EQ(explorer->lvListView->ListItems().Item(QStringLiteral("BMPVWP"))->SubItems(1), QStringLiteral("42 days"));
    ASSERT_NE(explorer->lvListView->SelectedItem(), nullptr);
    EXPECT_EQ(explorer->lvListView->SelectedItem()->Key(), QStringLiteral("BMPVWP")) << "reselected";

    // 4. System Tools: the CDL export (the herd's stock type given a default
    // breed), then Escape back to the main screen.
    {
        const QString breed = firstValue(QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = 1"));
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE StockTypes SET STDFBreed = '%1' WHERE STType = 'B1'").arg(breed),
                                     jet::dbFailOnError);
        QFile semen(home.filePath(QStringLiteral("SemenList.ulv")));
        ASSERT_TRUE(semen.open(QIODevice::WriteOnly | QIODevice::Truncate));
        semen.write("# bulls\r\n");
    }
    ASSERT_TRUE(xavtest::ClickNode(*explorer->tvTreeView, QStringLiteral("ST")));
    ASSERT_NE(explorer->lvListView->ListItems().Count(), 0);
    QStringList toolKeys;
    for (int i = 1; i <= explorer->lvListView->ListItems().Count(); ++i)
        toolKeys << explorer->lvListView->ListItems().Item(i)->Key();
    ASSERT_TRUE(toolKeys.contains(QStringLiteral("SYTCDLB1"))) << toolKeys.join(u',').toStdString();
    xavtest::KeepScreenPicture(*explorer, QStringLiteral("first_run_setup_system_tools.png"));
    {
        forms::ScriptedDialogs dialogs;
        QStringList asked;
        for (int i = 0; i < 8; ++i)
            dialogs.AnswerWith([&](const forms::DialogRequest& r) {
                asked << r.prompt;
                forms::DialogAnswer a;
                if (r.kind == forms::DialogKind::SaveFile) a.text = home.filePath(QStringLiteral("cdl.zip"));
                return a;
            });
        ASSERT_TRUE(xavtest::ClickListItem(*explorer->lvListView, QStringLiteral("SYTCDLB1"), true));
        // A herd with no animals yet has nothing to export, and says so.
        EXPECT_TRUE(asked.contains(QStringLiteral("There are no animals to export"))) << asked.join(u'|').toStdString();
    }
    explorer->lvListView->SetFocus();
    xavtest::Press(explorer->lvListView->widget(), Qt::Key_Escape);
    EXPECT_EQ(xavora::ConfigurationExplorer(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 5. A heifer born on the farm, a cow bought, calved and re-tagged, then
    // sold: her record lists her movements in order, and the movement list
    // laid out on a report grid shows the re-tag with both tags.
    {
        QFile scenario(home.filePath(QStringLiteral("farm_scenario.txt")));
        ASSERT_TRUE(scenario.open(QIODevice::WriteOnly | QIODevice::Truncate));
        scenario.write("2023-04-02 birth UK123456200017 sex=H\n"
                       "2023-05-10 purchase UK123456100099 sex=C dob=2019-04-02 seller=\"Hill Farm\"\n"
                       "2023-11-20 retag UK123456100099 new=UK123456100199\n"
                       "2024-03-11 sale UK123456100199 buyer=\"County Market\" price=1200\n");
    }
    HerdFixture::Options herd;
    herd.randomHerd = false;
    herd.healthEvents = false;
    herd.johnesTests = false;
    herd.scenarioFile = home.filePath(QStringLiteral("farm_scenario.txt"));
    herd.endDate = xavora::g->g_dtmToday;
    ASSERT_NO_THROW(HerdFixture::BuildHerd(herd));
    const long cow = vb::NzLng(vb::Variant(firstValue(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK123456100199'"))));
    ASSERT_GT(cow, 0);
    {
        frmAniRecord rec;
        rec.frmAniRecordSetUpParams(cow, intro, QStringLiteral("HOME"), QString(), vb::Variant(0));
        rec.SelectTab(QStringLiteral("MAFF"));
        QStringList moves;
        for (long r = 1; r < rec.flexHealth->Rows(); ++r)
            if (rec.flexHealth->TextMatrix(r, 4) != QLatin1String("Join Group") &&
                rec.flexHealth->TextMatrix(r, 4) != QLatin1String("Type"))
                moves << rec.flexHealth->TextMatrix(r, 4) + u'|' + rec.flexHealth->TextMatrix(r, 5);
        EXPECT_EQ(moves, QStringList({QStringLiteral("Movement|Purchase"),
                                      QStringLiteral("Re-Tag|UK123456100099->UK123456100199"),
                                      QStringLiteral("Movement|Sold")}));
        QCoreApplication::processEvents();
        xavtest::KeepScreenPicture(rec, QStringLiteral("first_run_setup_cow_movements.png"));
        rec.cmdAbandon_Click();
        if (rec.Loaded()) forms::Unload(rec);
    }
    {
        xavora::g_dbDataSet->CreateQueryDef(
            QStringLiteral("TEMP_ANI_SELECT_FIRSTRUN") + xavora::g->g_strPCID,
            QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTagSort, LSBreed AS BrdOfficial, "
                           "LSColour AS ClrCode FROM Livestock"));
        CAniReports reports;
        jet::RecordsetPtr none;
        std::shared_ptr<jet::ado::Recordset> rs;
        reports.MovementQuery8(none, false, true, 0, QStringLiteral("TEMP_ANI_SELECT_FIRSTRUN") + xavora::g->g_strPCID,
                               {}, {}, {}, {}, 0, 0, {}, true, &rs, true, {}, QStringLiteral("B"));
        ASSERT_TRUE(rs);
        frmGenericAniReport report;
        forms::Load(report);
        const vb::Variant day(xavora::g->g_dtmToday);
        report.frmGenericAniReportSetUpParams(QStringLiteral("LREC"), QStringLiteral("B"), day, day, QString(),
                                              vb::Variant(false), 0, 0, QString(), ERT_FARM_AUDIT, QString(), false,
                                              false, QString(), QString(), QString(), QString(), QString(), QString(),
                                              QString());
        forms::FlexGrid& grid = *report.flexReport;
        grid.Clear();
        grid.FixedRows(1);
        grid.Rows(1);
        grid.Cols(rs->Fields().Count());
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long c = 0; c < rs->Fields().Count(); ++c) cells << vb::NzStr(rs->Fields(static_cast<int>(c)).Value());
            grid.AddItem(cells.join(u'\t'));
        }
        rs->MoveFirst();
        CReports& r = *report.m_Reports;
        r.m_rsADORptData = rs;
        r.m_strLSType = QStringLiteral("B");
        r.FormatMovements();
        auto cell = [&](long row, const char* key) {
            return grid.TextMatrix(row, vb::CLng(*r.m_dicDef->Find(QString::fromLatin1(key))));
        };
        QStringList rows;
        for (long i = 1; i < grid.Rows(); ++i)
            rows << cell(i, "MovementType") + u'|' + cell(i, "NABusNameSource") + u'|' + cell(i, "NABusNameDest");
        const qsizetype retag = rows.indexOf(QStringLiteral("Re-Tag|OldTag:|UK123456100099"));
        ASSERT_GE(retag, 0) << rows.join(u',').toStdString();
        EXPECT_EQ(rows.value(retag + 1), QStringLiteral("|NewTag:|UK123456100199"));
        bool birth = false, purchase = false, sold = false;
        for (const QString& row : rows) {
            birth = birth || row.startsWith(QStringLiteral("Birth|"));
            purchase = purchase || row.startsWith(QStringLiteral("Purchase|Hill Farm|"));
            sold = sold || row.startsWith(QStringLiteral("Sold|"));
        }
        EXPECT_TRUE(birth && purchase && sold) << rows.join(u',').toStdString();
        // Closing a report screen brings back the chooser it came from.
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& chooser) { forms::Unload(chooser); });
        forms::Unload(report);
    }

    // 6. "Livestock Reconciliation" from the action launcher, as the
    // statement: the herd on the holding closes with three blue total lines.
    QStringList totals;
    bool blue = true, reportShown = false;
    auto checkReport = [&](frmGenericAniReport& report) {
        reportShown = true;
        if (report.windowHandle()) (void)QTest::qWaitForWindowExposed(report.windowHandle(), 2000);
        forms::FlexGrid& grid = *report.flexReport;
        const long col = report.ColOf(QStringLiteral("LSEarTag"));
        QStringList lines;
        for (long rr = grid.FixedRows(); rr < grid.Rows(); ++rr) lines << grid.TextMatrix(rr, col).trimmed();
        totals = lines.mid(std::max<qsizetype>(0, lines.size() - 3));
        for (long rr = std::max<long>(grid.FixedRows(), grid.Rows() - 3); rr < grid.Rows(); ++rr)
            blue = blue && grid.cellFormat(rr, col).foreColor == forms::vbBlue;
        QCoreApplication::processEvents();
        xavtest::KeepScreenPicture(report, QStringLiteral("first_run_setup_reconciliation.png"));
    };
    {
        forms::ScriptedDialogs dialogs;
        int launcherShown = 0;
        for (int i = 0; i < 4; ++i)
            dialogs.WhileModal([&](forms::Form& form) {
                if (auto* report = dynamic_cast<frmGenericAniReport*>(&form)) {
                    checkReport(*report);
                    forms::Unload(*report);
                    return;
                }
                auto& launcher = dynamic_cast<frmNewSelect&>(form);
                if (launcher.windowHandle()) (void)QTest::qWaitForWindowExposed(launcher.windowHandle(), 2000);
                if (launcherShown++ > 0) {
                    if (launcher.Loaded()) forms::Unload(launcher);
                    return;
                }
                xavtest::WaitUntilActive(launcher);
                long row = -1;
                for (long rr = 0; rr < launcher.msgStats->Rows() && row < 0; ++rr)
                    if (launcher.msgStats->TextMatrix(rr, 1) == QLatin1String("Livestock Reconciliation")) row = rr;
                ASSERT_GE(row, 0);
                ASSERT_TRUE(xavtest::ClickCell(*launcher.msgStats, row, 1));
                // Offscreen the list is not yet the launcher's active control
                // when the click lands, so the entry's parameters are laid out
                // as its activation would lay them.
                if (launcher.ParamOneMode().isEmpty()) launcher.SetUpForCode(true);
                ASSERT_EQ(launcher.ParamOneMode(), QStringLiteral("LR"));
                launcher.cboParamOne->Text(QStringLiteral("BCMS Statement"));
                ASSERT_TRUE(xavtest::Click(launcher.cmdCommit));
                // A report shown without a modal loop is looked at here.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* report = dynamic_cast<frmGenericAniReport*>(w); report && report->Loaded() && !reportShown) {
                        checkReport(*report);
                        forms::Unload(*report);
                    }
                if (launcher.Loaded()) forms::Unload(launcher);
            });
        ASSERT_TRUE(xavtest::Click(intro->cmdExternalLinks));
    }
    ASSERT_TRUE(reportShown) << "the reconciliation is shown";
    ASSERT_EQ(totals.size(), 3);
    EXPECT_TRUE(totals[0].startsWith(QStringLiteral("Total Cattle On Holding: "))) << totals.join(u'|').toStdString();
    EXPECT_TRUE(totals[1].startsWith(QStringLiteral("Total Male Cattle On Holding: ")));
    EXPECT_TRUE(totals[2].startsWith(QStringLiteral("Total Female Cattle On Holding: ")));
    EXPECT_TRUE(blue) << "the total lines are blue";
    EXPECT_EQ(ends, 0);
}

// The newcomer's run through the main screen: FARM made on a fresh folder
// opens on the main screen with its client panel, reminders and dashboard
// (every gauge grey with "No Data"); a reminder for tomorrow added in the
// diary shows on the main screen and is ticked done there; the administrator's
// password is set through the password form (as the configuration screen
// opens it, the system password asked first); "&Closedown" returns to the
// login's tiles; reopening FARM asks for the password, refusing a wrong one.
TEST_F(FirstRun, ANewcomersFarmWithAReminderAndAPasswordFromStartToLoginAgain)
{
    // 1. The first start makes FARM and opens it (no password asked yet).
    StartAndMakeFarm();
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, xavora::g->g_lngHomeNAID);

    // 2. The main screen.
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->Visible());
    EXPECT_TRUE(intro->fraClientInfo->Visible());
    EXPECT_EQ(intro->lblClient_ref->Caption(), QStringLiteral("FARM"));
    EXPECT_TRUE(intro->fraReminders->Visible());
    EXPECT_EQ(intro->msgSchedule->TextMatrix(0, intro->ReminderColumn(QStringLiteral("SchDesc"))),
              QStringLiteral("Description"));
    for (int slot = 1; slot <= 10; ++slot) EXPECT_NE(xavora::DashboardGraph(slot), nullptr) << "graph " << slot;
    for (int slot = 3; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(xavora::DashboardGaugeHasNoData(slot));
        ASSERT_NE(xavora::DashboardCurrentAnswerLabel(slot), nullptr);
        EXPECT_EQ(xavora::DashboardCurrentAnswerLabel(slot)->Caption(), QStringLiteral("No Data"));
    }
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*intro, QStringLiteral("newcomer_1_main_screen.png"));

    // 3. A reminder for tomorrow added in the diary.
    const QString reminder = QStringLiteral("Move the heifers to Top Field");
    const vb::Date tomorrow = xavora::g->g_dtmToday + 1;
    intro->cmdKeyHerdNotes->Value(true);
    frmSchedule* diary = xavora::ScheduleForm();
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->Visible());
    EXPECT_FALSE(intro->Visible());
    const long addRow = diary->msgSchedule->Rows() - 1;
    ASSERT_EQ(diary->msgSchedule->RowData(addRow), frmSchedule::kAddRowData);
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*diary, QStringLiteral("newcomer_2_diary.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& detail = dynamic_cast<frmReminderDetail&>(form);
            EXPECT_TRUE(detail.Caption().endsWith(QStringLiteral("Add New Reminder")));
            detail.dtpScheduleDate->Value(vb::Variant(tomorrow));
            detail.txtScheduleDescription->Text(reminder);
            // A new data set's default diary group is offered first.
            EXPECT_EQ(detail.cboSchGroup->Text(), QStringLiteral("Reminders"));
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(detail, QStringLiteral("newcomer_3_reminder_detail.png"));
            detail.cmdCommit_Click();
            EXPECT_FALSE(detail.Loaded()) << "saved and closed";
        });
        diary->msgSchedule->Row(addRow);
        diary->msgSchedule_DblClick();
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.Asked().size(), 1u) << "only the detail form was shown";
    }
    const QString id = firstValue(QStringLiteral("SELECT SchID FROM XavSchedule WHERE SchDesc = ") +
                                  ulvshared::SqlQuote(reminder));
    ASSERT_FALSE(id.isEmpty()) << "the reminder is written";
    diary->cmdAbandon->Value(true);
    EXPECT_EQ(xavora::ScheduleForm(), nullptr);
    ASSERT_EQ(xavora::MainScreen(), intro);
    EXPECT_TRUE(intro->Visible()) << "the diary returns to the main screen";

    // The main screen lists it for tomorrow; '+' ticks it done.
    long row = reminderRow(*intro, reminder);
    ASSERT_GE(row, 1) << "the new reminder is on the main screen";
    EXPECT_EQ(intro->msgSchedule->TextMatrix(row, intro->ReminderColumn(QStringLiteral("SchDate"))),
              vb::ToQDate(tomorrow).toString(QStringLiteral("dd/MM/yy")));
    const long colDone = intro->ReminderColumn(QStringLiteral("Complete"));
    EXPECT_TRUE(intro->msgSchedule->cellFormat(row, colDone).picture.isNull());
    intro->msgSchedule->Row(row);
    int key = '+';
    intro->msgSchedule->KeyPress(key);
    EXPECT_TRUE(vb::Variant(firstValue(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchID = ") + id)).ToBool());
    row = reminderRow(*intro, reminder);
    ASSERT_GE(row, 1) << "a done reminder of tomorrow stays listed";
    EXPECT_FALSE(intro->msgSchedule->cellFormat(row, colDone).picture.isNull()) << "with its tick";
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*intro, QStringLiteral("newcomer_4_reminder_done.png"));

    // 4. The administrator's password, set through the password form as the
    // configuration screen opens it: the system password is asked first.
    {
        forms::ScriptedDialogs dialogs;
        frmPasswordControl form;
        long user = 0;   // no administrator yet: create one
        form.frmPasswordControlSetUpParams(user, false, QStringLiteral("PWD"), true);
        dialogs.WhileModal([&](forms::Form& f) {
            auto& pwd = dynamic_cast<frmPasswordControl&>(f);
            EXPECT_EQ(pwd.lblWhosePWD->Caption(), QStringLiteral("Administrator Password"));
            pwd.txtPwd->Text(QStringLiteral("orchard"));
            pwd.txtPwdConf->Text(QStringLiteral("ORCHARD"));
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(pwd, QStringLiteral("newcomer_5_password_form.png"));
            dialogs.WhileModal([](forms::Form& s) {
                auto& sys = dynamic_cast<frmGetParams&>(s);
                sys.txtParamOne->Text(QStringLiteral("SUPER"));
                sys.cmdCommit->Value(true);
            });
            pwd.cmdCommit->Value(true);
        });
        form.Show(forms::vbModal, intro);
        EXPECT_FALSE(form.Loaded()) << "saved and closed";
        if (form.Loaded()) forms::Unload(form);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.Asked().size(), 2u) << "the password form and the system password, nothing more";
    }
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Password"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT CFLoginMethod FROM Control")).trimmed(), QStringLiteral("P"));
    EXPECT_TRUE(Logins::AdministratorHasLogin());

    // 5. "&Closedown" returns to the login, which shows FARM as a tile.
    CloseDown();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->DataSetTiles(), nullptr);
    ASSERT_EQ(login->DataSetTiles()->dicNotes().size(), 1u);
    EXPECT_EQ(login->DataSetTiles()->dicNotes().front().second->DataSetFileName(), QStringLiteral("FARM"));
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*login, QStringLiteral("newcomer_6_login_tiles.png"));

    // 6. Reopening FARM asks for the password: a wrong one gives "Invalid
    // Password" and the data set stays closed.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            auto& d = dynamic_cast<frmPassword&>(f);
            d.txtPassword->Text(QStringLiteral("APPLE"));
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(d, QStringLiteral("newcomer_7_login_dialog.png"));
            d.cmdCommit->Value(true);
        });
        dialogs.Answer(forms::vbOK);
        login->PicDataHolder_DblClick(1);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Password"));
    }
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::MainScreen(), nullptr);
    login = xavora::LoginForm();
    ASSERT_NE(login, nullptr) << "back on the login";
    EXPECT_TRUE(login->Visible());

    // The right one (any case) opens it on the main screen.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& f) {
            auto& d = dynamic_cast<frmPassword&>(f);
            d.txtPassword->Text(QStringLiteral("Orchard"));
            d.cmdCommit->Value(true);
        });
        login->PicDataHolder_DblClick(1);
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(dialogs.Asked().size(), 1u);
    }
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, xavora::g->g_lngHomeNAID);
    EXPECT_EQ(xavora::LoginForm(), nullptr);
    intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_GE(reminderRow(*intro, reminder), 1) << "the reminder is kept";

    CloseDown();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    login = StartAgain();
    ASSERT_NE(login, nullptr);
    forms::Unload(*login);
    EXPECT_EQ(ends, 0);
}

namespace {

// Stands in for the bulk entry grid: buys or sells one dairy animal through
// the purchase and sale routine as the grid's callers do, with the stock
// type's own business as the farm's holding and its asset nominal.
class TradeHarness {
public:
    explicit TradeHarness(const QString& stockType) : type(stockType)
    {
        holding = vb::NzLng(field(QStringLiteral("SELECT STNAID FROM StockTypes WHERE STType = ") + ulvshared::SqlQuote(type)));
        assetNom = vb::NzStr(field(QStringLiteral("SELECT STAssetNom FROM StockTypes WHERE STType = ") +
                                   ulvshared::SqlQuote(type)));
        group = vb::NzLng(field(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGType = ") +
                                ulvshared::SqlQuote(type) + QStringLiteral(" ORDER BY SLGNo")));
    }
    // A customer of the farm's address book, numbered as the program numbers them.
    static std::int32_t AddCustomer(const QString& name, const QString& holdingNo)
    {
        const std::int32_t id = nextNumber(QStringLiteral("CFNextNA"));
        run(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAMAFFHold) VALUES (%1, 'B', %2, %3)")
                .arg(id)
                .arg(ulvshared::SqlQuote(name), ulvshared::SqlQuote(holdingNo)));
        return id;
    }
    // A group of the herd, made ready before the first purchase as the farmer would.
    void AddGroup(const QString& name)
    {
        group = nextNumber(QStringLiteral("CFNextSLGNo"));
        run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDfalt) VALUES (%1, %2, %3, True)")
                .arg(ulvshared::SqlQuote(type))
                .arg(group)
                .arg(ulvshared::SqlQuote(name)));
    }
    // A heifer born 2 April 2019, Holstein, bought from `seller` on `day`.
    std::int32_t BuyHeifer(const QString& tag, const QString& damTag, const QString& sireTag, std::int32_t seller,
                           vb::Date day, double price)
    {
        Temp_Shared_Stuff::BatchTable t = table(43);
        t[1][1] = type;
        t[3][1] = tag;
        t[12][1] = group;
        t[13][1] = vb::DateSerial(2019, 4, 2);
        t[14][1] = QStringLiteral("H");
        t[15][1] = QStringLiteral("HO");
        t[23][1] = damTag;
        t[25][1] = sireTag;
        t[29][1] = price;
        t[31][1] = 0.0;
        t[37][1] = 0;
        jet::RecordsetPtr lines, payments;
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("P"), seller, seller, holding, day, day,
                                                    QStringLiteral("P") + tag.right(6), QStringLiteral("VO"), -2,
                                                    QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr,
                                                    assetNom);
    }
    void Sell(std::int32_t lsid, std::int32_t buyer, vb::Date day, double price)
    {
        Temp_Shared_Stuff::BatchTable t = table(26);
        t[1][1] = lsid;
        t[2][1] = QStringLiteral("Y");
        t[5][1] = price;
        t[11][1] = vb::NzStr(field(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid)));
        t[24][1] = 0;
        jet::RecordsetPtr lines, payments;
        Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), buyer, buyer, holding, day, day,
                                             QStringLiteral("S%1").arg(lsid), QStringLiteral("VO"), -2,
                                             QStringLiteral("D"), lines, payments, nullptr, vb::Date(), nullptr,
                                             assetNom);
    }

    QString type, assetNom;
    std::int32_t holding = 0;
    long group = 0;

private:
    static Temp_Shared_Stuff::BatchTable table(int elements)
    {
        return Temp_Shared_Stuff::BatchTable(static_cast<std::size_t>(elements + 1), std::vector<vb::Variant>(2));
    }
    static void run(const QString& sql) { xavora::g_dbDataSet->Execute(sql, jet::dbFailOnError); }
    static std::int32_t nextNumber(const QString& counter)
    {
        const std::int32_t n = vb::NzLng(field(QStringLiteral("SELECT ") + counter + QStringLiteral(" FROM Control")));
        run(QStringLiteral("UPDATE Control SET ") + counter + QStringLiteral(" = ") + counter + QStringLiteral(" + 1"));
        return n;
    }
    static vb::Variant field(const QString& sql)
    {
        auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
        rs->Close();
        return v;
    }
};

} // namespace

// The newcomer's dairy heifer from purchase to sale, as the user sees it: on
// FARM made on a fresh folder, the harness standing in for the entry grid
// buys heifer UK123456100099 (dam UK123456300011, sire BULL1) from a
// neighbour on 10/03/2021; FARM opened again at working date 17/03/2021
// shows the standstill reminder; "View &Individual Cow" opens the herd list,
// typing 100099 opens her record: alive, bought from the neighbour, her dam a
// reference animal on the genealogy page, "R&eturn" back; she goes into
// report group A; sold on 11/03/2021, her record shows SOLD.
TEST_F(FirstRun, ANewcomerBuysAHeiferSeesHerInTheHerdListAndRecordAndSellsHer)
{
    StartAndMakeFarm();
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    ASSERT_NE(xavora::MainScreen(), nullptr);

    // 1. The purchase.
    const std::int32_t neighbour = TradeHarness::AddCustomer(QStringLiteral("Brook Farm"), QStringLiteral("44/444/4444"));
    std::int32_t heifer = 0;
    {
        TradeHarness harness(QStringLiteral("B1"));
        EXPECT_EQ(harness.holding, xavora::g->g_lngHomeNAID) << "the dairy herd belongs to the farm";
        if (harness.group == 0) harness.AddGroup(QStringLiteral("Heifers"));
        forms::ScriptedDialogs dialogs;
        try {
            heifer = harness.BuyHeifer(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011"),
                                       QStringLiteral("BULL1"), neighbour, vb::DateSerial(2021, 3, 10), 950.0);
        } catch (const vb::Error& e) {
            FAIL() << e.Number() << " " << e.Description().toStdString();
        }
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    ASSERT_GT(heifer, 0);
    // The dam's tag fails the UK check digit: the entry screens' parent check
    // would refuse it, but the purchase takes the parent tags it is handed.
    QString typedDamTag = QStringLiteral("UK123456300011");
    EXPECT_FALSE(IndividualAnimalStatusModule::ValidateEarTag(typedDamTag, vb::Date(), true, QStringLiteral("B1")));
    CloseDown();

    // 2. FARM opened again straight from the command line, at working date 17/03/2021.
    {
        frmDummyMain again;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(again.Form_Load(args("/R /AR FARM,,,,,17/03/2021")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2021, 3, 17));
    EXPECT_GE(reminderRow(*intro, QStringLiteral("Last On Movement : 10/03/21 (Standstill upto, and including 16/03/2021)")),
              1);
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*intro, QStringLiteral("newcomer_heifer_1_main_screen.png"));

    // 3. The herd list, her record and its genealogy page; report group A.
    QString status, where, damTag, damStatus, returnCaption, listed, groupShown;
    long shown = 0, shownAfterReturn = 0;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& chooser = dynamic_cast<frmAniSelect&>(form);
            chooser.txtEarTag->Text(QStringLiteral("100099"));
            chooser.DoSearch(false, false);   // one found: her record opens (below)
            // Back on the herd list, which shows her.
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(chooser, QStringLiteral("newcomer_heifer_2_herd_list.png"));
            listed = chooser.msgAniSelect->Rows() > 1 ? chooser.msgAniSelect->TextMatrix(1, chooser.ColumnOf(QStringLiteral("LSEarTag"))) : QString();
            forms::Menu* menu = chooser.PrepareGroupMenu(1);
            ASSERT_NE(menu, nullptr);
            dynamic_cast<forms::Menu*>(chooser.Controls().Item(QStringLiteral("MnuXavGpAdd")))->Click();
            forms::Unload(chooser);
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            shown = rec.AnimalNumber();
            status = rec.lblStatus->Caption();
            groupShown = rec.txtGroup->Text();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_3_record.png"));
            // Where she came from, on the movements page.
            rec.SelectTab(QStringLiteral("MAFF"));
            where = rec.rtbAddress->Text();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_3_record_movements.png"));
            rec.SelectTab(QStringLiteral("GENE"));
            damTag = rec.lblDPedEarTag->Caption();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_4_genealogy.png"));
            rec.DblClickPedigreePane(rec.picDamPed);
            damStatus = rec.lblStatus->Caption();
            returnCaption = rec.cmdAbandon->Caption();
            rec.cmdAbandon_Click();
            shownAfterReturn = rec.AnimalNumber();
            rec.cmdAbandon_Click();
        });
        intro->cmdHerdList->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(listed, QStringLiteral("UK123456100099"));
    EXPECT_EQ(shown, heifer);
    EXPECT_EQ(status, QStringLiteral("ALIVE"));
    EXPECT_EQ(groupShown, QStringLiteral("Heifers"));
    EXPECT_TRUE(where.contains(QStringLiteral("Purchased From:"))) << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("Brook Farm"))) << where.toStdString();
    EXPECT_EQ(damTag, QStringLiteral("UK123456300011"));
    EXPECT_EQ(damStatus, QStringLiteral("REFERENCE"));
    EXPECT_EQ(returnCaption, QStringLiteral("R&eturn"));
    EXPECT_EQ(shownAfterReturn, heifer);
    EXPECT_EQ(xavora::g->g_iAnisInGroupA, 1);

    // 4. The sale, and her record again.
    const std::int32_t market = TradeHarness::AddCustomer(QStringLiteral("County Market"), QStringLiteral("55/555/5555"));
    {
        forms::ScriptedDialogs dialogs;
        try {
            TradeHarness(QStringLiteral("B1")).Sell(heifer, market, vb::DateSerial(2021, 3, 11), 1100.0);
        } catch (const vb::Error& e) {
            ADD_FAILURE() << e.Number() << " " << e.Description().toStdString();
        }
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    {
        frmAniRecord rec;
        rec.frmAniRecordSetUpParams(heifer, intro, QStringLiteral("HOME"), QString(), vb::Variant(0));
        EXPECT_EQ(rec.lblStatus->Caption(), QStringLiteral("SOLD"));
        rec.SelectTab(QStringLiteral("MAFF"));
        EXPECT_TRUE(rec.rtbAddress->Text().contains(QStringLiteral("County Market")));
        QCoreApplication::processEvents();
        xavtest::KeepScreenshot(rec, QStringLiteral("newcomer_heifer_5_sold.png"));
        rec.cmdAbandon_Click();
        if (rec.Loaded()) forms::Unload(rec);
    }

    CloseDown();
    EXPECT_EQ(ends, 0);
}

// A newcomer's first look at the fertility reports of a herd made by the
// fixture maker: "View Advanced &Reports" opens the chooser, which makes the
// favourites file and shows all reports; the fertility group lists its seven
// reports; the vets' action list asks for the visit date, goes into the
// favourites and opens the report screen; closing it brings the chooser back
// where it was left; "Cows Not Served" lists the cows with a total line that
// stays last when sorted; "Fertility Performance" shows its four views and a
// bar of the in-calf rates lists the cows behind it, each opening her record.
TEST_F(FirstRun, ANewcomerFindsTheFertilityReportsInTheChooser)
{
    HerdFixture::Options options;
    options.cows = 40;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    const QString favourites = QDir(home.path()).filePath(QStringLiteral("favreports.ulv"));
    ASSERT_FALSE(QFile::exists(favourites));

    // The report screen the chooser opened, activated as the window system
    // does when it is shown.
    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded()) {
                forms::Control::Raise(r->Activate);
                return r;
            }
        return nullptr;
    };
    auto chooseGroup = [](frmReportTest& c, const char* key) {
        forms::Node* node = c.tvTreeView->Nodes().Item(QString::fromLatin1(key));
        c.tvTreeView->SelectedItem(node);
        c.tvTreeView_NodeClick(node);
    };
    auto chooseReport = [](frmReportTest& c, const char* key) {
        c.lvListView->SelectedItem(c.lvListView->ListItems().Item(QString::fromLatin1(key)));
        c.lvListView_Click();
    };
    auto selectedKey = [](forms::TreeView* t) { return t->SelectedItem() ? t->SelectedItem()->Key() : QString(); };

    // 1. The chooser from the main screen: the vets' action list.
    QStringList favLines, fertility;
    QString firstArea, firstGroup, visitLabel, preparing;
    vb::Variant visitDate;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            favLines = vb::SplitLines(vb::FromCp1252(os::readFile(favourites)));
            firstArea = c.tabArea->SelectedItem() ? c.tabArea->SelectedItem()->Caption() : QString();
            firstGroup = c.tvTreeView->SelectedItem() ? c.tvTreeView->SelectedItem()->Text() : QString();
            chooseGroup(c, "FER");
            for (int i = 1; i <= c.lvListView->ListItems().Count(); ++i)
                fertility << c.lvListView->ListItems().Item(i)->Text();
            chooseReport(c, "FTVA");
            visitLabel = c.lbldtpEvent[1] ? c.lbldtpEvent[1]->Caption() : QString();
            visitDate = c.dtpEvent1->Value();
            QCoreApplication::processEvents();
            xavtest::KeepScreenshot(c, QStringLiteral("newcomer_reports_1_chooser.png"));
            c.lblAddToFav_Click();
            forms::Control::Raise(c.cmdGoReport->Click);
            preparing = c.lblAction->Caption();
        });
        intro->cmdAdvancedReports->Value(true);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    ASSERT_EQ(favLines.size(), 4);
    for (const QString& line : favLines) EXPECT_TRUE(line.startsWith(QLatin1Char('#'))) << line.toStdString();
    EXPECT_EQ(firstArea, QStringLiteral("&Reports"));
    EXPECT_EQ(firstGroup, QStringLiteral("All Reports"));
    EXPECT_EQ(fertility.size(), 7) << fertility.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(visitLabel, QStringLiteral("Date of Visit"));
    EXPECT_EQ(visitDate, vb::Variant(vb::DateSerial(2025, 12, 31)));
    EXPECT_TRUE(vb::FromCp1252(os::readFile(favourites)).endsWith(QStringLiteral("[VET]\r\n\r\nFTVA")) ||
                vb::FromCp1252(os::readFile(favourites)).endsWith(QStringLiteral("[VET]\r\n\r\nFTVA\r\n")))
        << vb::FromCp1252(os::readFile(favourites)).toStdString();
    EXPECT_EQ(preparing, QStringLiteral("Preparing the Vets Action List Report"));
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTVA"));
    EXPECT_FALSE(intro->Visible());

    // 2. Closing the report brings the chooser back on the vets' action
    // list.
    QString backGroup, backReport;
    bool reportShownBehind = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            reportShownBehind = report->isVisible();
            backGroup = selectedKey(c.tvTreeView);
            backReport = c.lvListView->SelectedItem() ? c.lvListView->SelectedItem()->Key() : QString();
            forms::Control::Raise(c.cmdExit->Click);
        });
        report->cmdAbandon_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_FALSE(reportShownBehind) << "the closed report leaves the screen before the chooser comes back";
    EXPECT_EQ(backGroup, QStringLiteral("FER"));
    EXPECT_EQ(backReport, QStringLiteral("FTVA"));
    EXPECT_TRUE(intro->Visible());

    // 3. "Cows Not Served", as the fertility lists open on the report screen.
    auto* notServed = new frmGenericAniReport;
    forms::Load(*notServed);
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        forms::ScriptedDialogs dialogs;
        notServed->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString(),
                                                  vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                                  QString(), QString(), QString(), QString(), QString(),
                                                  QStringLiteral("Cows Not Served"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
    }
    ASSERT_TRUE(notServed->Loaded());
    report = notServed;
    ASSERT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTNS"));
    forms::FlexGrid& grid = *report->msgReport;
    ASSERT_GE(grid.Rows(), 3) << "headings, at least one cow and the total line";
    const long tagCol = vb::CLng(report->m_Reports->m_dicDef->Item(QStringLiteral("EarTag")));
    QStringList headings;
    for (long c = 0; c < grid.Cols(); ++c) headings << grid.TextMatrix(0, c);
    EXPECT_TRUE(headings.contains(QStringLiteral("Calved"))) << headings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("Cow Name")));
    // The total lines close the list: the cows first, then the lines marked
    // 1, the first of them "ALL".
    auto lastRowIsTheTotal = [&] {
        const long lsid = vb::CLng(report->m_Reports->m_dicDef->Item(QStringLiteral("LSID")));
        long first = grid.Rows();
        while (first > 1 && grid.RowData(first - 1) == 1) --first;
        for (long r = 1; r < first; ++r)
            if (grid.TextMatrix(r, lsid) == QStringLiteral("ALL")) return false;
        return first > 1 && first < grid.Rows() && grid.TextMatrix(first, lsid) == QStringLiteral("ALL");
    };
    EXPECT_TRUE(lastRowIsTheTotal());
    for (const char* order : {",DESC", ",ASC"}) {
        report->ulvmsgReport->SortColumn(QString::number(tagCol) + QLatin1String(order));
        EXPECT_TRUE(lastRowIsTheTotal()) << order;
    }
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*report, QStringLiteral("newcomer_reports_2_cows_not_served.png"));

    // 4. Closing it brings the chooser back: "Fertility Performance" with
    // its four views and their charts; a bar of the 100-day in-calf rates
    // opens the "&Details" tab, and a double-click there opens the cow.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            chooseGroup(c, "FER");
            chooseReport(c, "FTCO");
            forms::Control::Raise(c.cmdGoReport->Click);
        });
        forms::Control::Raise(report->Activate);
        report->cmdAbandon_Click();
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    }
    delete report;
    frmGenericAniReport* performance = topReportScreen();
    ASSERT_NE(performance, nullptr);
    ASSERT_EQ(performance->m_Reports->m_strRpt, QStringLiteral("FTCO"));
    QStringList views;
    for (int i = 1; i <= performance->tabRptView->Count(); ++i)
        if (performance->tabRptView->Item(i)->Key() != QLatin1String("CRITERIA"))
            views << performance->tabRptView->Item(i)->Caption();
    ASSERT_EQ(views.size(), 4) << views.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(views.first(), QStringLiteral("Fertility &Efficiency"));
    EXPECT_EQ(views.last(), QStringLiteral("Repr&o. Efficiency"));
    for (const char* view : {"EFFICIENCY", "PERFORM", "REPRO", "100D"}) {
        performance->tabRptView->SelectedItem(performance->tabRptView->Item(QString::fromLatin1(view)));
        performance->tabRptView_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(performance->m_ReportsHelper->m_blnConceptionData) << view;
        EXPECT_TRUE(performance->graReport->Visible()) << view;
    }
    xavtest::KeepScreenshot(*performance, QStringLiteral("newcomer_reports_3_in_calf_rates.png"));
    // The first bar with cows behind it.
    performance->activateWindow();
    QTest::qWait(200);   // the window manager's activation comes before the bar is picked
    bool details = false;
    for (long series = 1; series <= 2 && !details; ++series)
        for (long point = 1; point <= 40 && !details; ++point) {
            performance->tabRptView->SelectedItem(performance->tabRptView->Item(QStringLiteral("100D")));
            performance->m_ReportsHelper->ChartPointClicked(series, point);
            forms::Tab* tab = performance->tabRptView->SelectedItem();
            details = tab && tab->Key() == QStringLiteral("FTCODRILLDOWN") && performance->msgReport->Rows() > 2;
        }
    ASSERT_TRUE(details) << "no bar of the in-calf rates has cows behind it";
    forms::FlexGrid& list = *performance->msgReport;
    EXPECT_EQ(performance->tabRptView->SelectedItem()->Caption(), QStringLiteral("&Details"));
    // The list's total line.
    EXPECT_TRUE(performance->m_Reports->m_strTotalLine.contains(QRegularExpression(QStringLiteral("Total of \\d+ Animals?"))))
        << performance->m_Reports->m_strTotalLine.toStdString();
    QCoreApplication::processEvents();
    xavtest::KeepScreenshot(*performance, QStringLiteral("newcomer_reports_4_details.png"));
    QString opened;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            opened = form.Name();
            forms::Unload(form);
        });
        list.Row(1);
        performance->msgReport_DblClick();
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(opened, QStringLiteral("frmAniRecord"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) { forms::Unload(form); });
        // Closing the screen brings the chooser back, closed in turn.
        forms::Control::Raise(performance->Activate);
        forms::Unload(*performance);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

// The vets' action list of a herd, its print preview mailed (the e-mail
// details form, left without sending), and the events diary from the main
// screen: the lists as a newcomer meets them.
TEST_F(FirstRun, ANewcomerLooksThroughTheVetsListMailsItsPreviewAndOpensTheEventsDiary)
{
    using xavtest::Click;
    using xavtest::KeepScreenPicture;
    using xavtest::Type;
    HerdFixture::Options options;
    options.cows = 40;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    auto openForm = [](const char* name) -> forms::Form* {
        for (forms::Form* f : forms::Form::Forms())
            if (f->Name() == QLatin1String(name) && f->Loaded()) return f;
        return nullptr;
    };

    // 1. The vets' action list for the visit: band and heading rows, the
    // animals grouped by sex, the total line below.
    auto* vets = new frmGenericAniReport;
    forms::Load(*vets);
    {
        const vb::Variant visit(vb::DateSerial(2025, 12, 31));
        forms::ScriptedDialogs dialogs;
        vets->frmGenericAniReportSetUpParams(QStringLiteral("FTVA"), QStringLiteral("B"), visit, visit, QString(),
                                             vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                             QString(), QString(), QString(), QString(), QString(),
                                             QStringLiteral("Vets Action List"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
    }
    ASSERT_TRUE(vets->Loaded());
    vets->Show();
    QCoreApplication::processEvents();
    forms::FlexGrid& grid = *vets->flexReport;
    CReports& lists = *vets->m_Reports;
    auto col = [&lists](const char* key) { return vb::CLng(lists.m_dicDef->Item(QString::fromLatin1(key))); };
    ASSERT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, col("Status")), QStringLiteral("Fertility"));
    EXPECT_EQ(grid.TextMatrix(0, col("ActionDate")), QStringLiteral("Detail"));
    EXPECT_EQ(grid.TextMatrix(1, col("LSMgtCode")), QStringLiteral("Code"));
    ASSERT_GE(grid.Rows(), 4) << "a header, an animal and the total line";
    if (grid.TextMatrix(2, col("LSMgtCode")) != QLatin1String("No Vet Actions Required")) {
        EXPECT_EQ(grid.RowData(2), 5) << "the list opens on its first group's header";
        EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1) << "and closes on the total line";
        EXPECT_TRUE(grid.TextMatrix(grid.Rows() - 1, col("LSMgtCode")).contains(QStringLiteral(" ")));
    }
    KeepScreenPicture(*vets, QStringLiteral("newcomer_lists_1_vets_action_list.png"));

    // 2. Its print preview shows the short group code; "Email" asks for the
    // mail's details in report mode, and Exit leaves without sending.
    vets->cmdPrint->Enabled(true);
    ASSERT_TRUE(Click(vets->cmdPrint));
    QCoreApplication::processEvents();
    auto* preview = dynamic_cast<ReportDesigner*>(openForm("rptGenericFlexReport"));
    ASSERT_NE(preview, nullptr) << "the vets' action list prints through the hierarchical grid designer";
    EXPECT_EQ(grid.ColWidth(col("GroupFull")), 2300) << "the screen shows the full group name again";
    EXPECT_EQ(grid.ColWidth(col("Group")), 0);
    KeepScreenPicture(*preview, QStringLiteral("newcomer_lists_2_vets_preview.png"));
    QString caption, typedTo;
    bool toOfferedAsList = false;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            caption = shown.Caption();
            auto* details = dynamic_cast<frmEMailData*>(&shown);
            ASSERT_NE(details, nullptr);
            toOfferedAsList = details->cboTo->Visible() && !details->txtTo->Visible();
            (void)xavtest::WaitUntilActive(shown);
            ASSERT_TRUE(Click(details->cboTo));
            Type(details->cboTo, QStringLiteral("vet@lowcarr.example"));
            // The herd has no mail address of its own: the sender is typed
            // before the text (the form checks the fields before the one entered).
            ASSERT_TRUE(Click(details->txtFrom));
            Type(details->txtFrom, QStringLiteral("farm@hilltop.example"));
            ASSERT_TRUE(Click(details->rtbBodyText));
            Type(details->rtbBodyText, QStringLiteral("The list for the visit"));
            KeepScreenPicture(shown, QStringLiteral("newcomer_lists_3_email_details.png"));
            ASSERT_TRUE(Click(details->cmdAbandon));
        });
        ASSERT_TRUE(preview->ToolEnabled(ReportDesigner::ToolEmail));
        preview->ClickTool(ReportDesigner::ToolEmail);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_TRUE(caption.contains(QStringLiteral("Email PDF File"))) << caption.toStdString();
    EXPECT_TRUE(toOfferedAsList) << "the recipient is chosen from the customers";
    const QString spool = QDir(home.path()).filePath(QStringLiteral("SPOOL"));
    EXPECT_TRUE(QDir(spool).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty()) << "nothing was sent";
    forms::Unload(*preview);
    {
        // Closing the report brings the chooser it stands for; its Exit goes.
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) {
            auto& chooser = dynamic_cast<frmReportTest&>(form);
            forms::Control::Raise(chooser.cmdExit->Click);
        });
        ASSERT_TRUE(Click(vets->cmdAbandon));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(openForm("frmGenericAniReport"), nullptr);

    // 3. "View  Events &Diary" on the main screen: the list of the herd's
    // events, newest last.
    intro->Show();
    QCoreApplication::processEvents();
    // The main screen names itself the last form when it is activated, which
    // under a window manager on a busy machine comes a moment after it shows:
    // the diary opened before that would lose its name to it.
    ASSERT_TRUE(xavtest::WaitUntilActive(*intro));
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(intro->cmdEvents));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString() << r.title.toStdString();
    }
    auto* diary = dynamic_cast<frmGenericAniReport*>(openForm("frmGenericAniReport"));
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->m_Reports->m_strRpt, QStringLiteral("EMED"));
    EXPECT_EQ(xavora::g->strLastForm, QStringLiteral("frmGenericAniReport-EMED"));
    forms::FlexGrid& events = *diary->flexReport;
    CReports& eventList = *diary->m_Reports;
    QStringList shown;
    for (long c = 0; c < events.Cols(); ++c)
        if (events.ColWidth(c) > 0) shown << events.TextMatrix(0, c);
    EXPECT_EQ(shown.mid(0, 6), QStringList({"Date", "Code", "Event", "Qty", "U-o-M", "Comment"}));
    EXPECT_TRUE(eventList.m_strTotalLine.endsWith(QStringLiteral(" Events Listed")))
        << eventList.m_strTotalLine.toStdString();
    // It opens on its last row; the user scrolls back to the first events.
    EXPECT_EQ(events.Row(), events.Rows() - 1);
    KeepScreenPicture(*diary, QStringLiteral("newcomer_lists_4_events_diary.png"));
    QWidget* scroll = events.verticalScrollBar();
    for (int i = 0; i < 40 && events.TopRow() > events.FixedRows(); ++i) ASSERT_TRUE(Click(scroll, QPoint(5, 20)));
    EXPECT_EQ(events.TopRow(), events.FixedRows());
    EXPECT_FALSE(events.TextMatrix(events.FixedRows(), eventList.ListCol(QStringLiteral("Event"))).isEmpty());
    KeepScreenPicture(*diary, QStringLiteral("newcomer_lists_5_events_diary_first_events.png"));
    forms::Unload(*diary);
}

// A newcomer finds her way round a herd of 120 cows made by the herd maker,
// with the mouse and the keys only: every step is a click where the screen
// shows the control, a double-click or a key press into the focused box.
// She ticks a reminder with one click, searches the herd list with Enter and
// with "Check All >>", opens a cow's record and her Recordings page, chooses
// a report in the chooser, sorts its list by clicking a heading, opens a cow
// from the list with a double-click, and looks at each view of "Fertility
// Performance".  Pictures of each screen are kept (the whole screen when the
// run is on an X display with a window manager).
TEST_F(FirstRun, ANewcomerFindsHerWayRoundAHerdWithMouseAndKeys)
{
    using namespace xavtest;
    HerdFixture::Options options;
    options.cows = 120;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    // Under a window manager the window is mapped and placed first, so that
    // its answer to the mapping does not come after the new size.
    if (intro->windowHandle())
        (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();

    // 1. A reminder for tomorrow, shown by "Refresh" and ticked with one click
    // on its "Done" cell while another row is the current one.
    const QString reminder = QStringLiteral("Book the foot trimmer");
    xavora::g_dbDataSet->Execute(QStringLiteral("INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone, SchSys) "
                                                "VALUES (%1, 100, %2, False, False)")
                                     .arg(ulvshared::SqlDate(xavora::g->g_dtmToday + 1), ulvshared::SqlQuote(reminder)),
                                 jet::dbFailOnError);
    Click(intro->cmdUpdateSchedule);
    const long row = reminderRow(*intro, reminder);
    ASSERT_GE(row, 1) << "Refresh lists the new reminder";
    intro->msgSchedule->Row(row == 1 && intro->msgSchedule->Rows() > 2 ? 2 : 1);
    KeepScreenPicture(*intro, QStringLiteral("2_main_screen.png"));
    ClickCell(*intro->msgSchedule, row, intro->ReminderColumn(QStringLiteral("Complete")));
    EXPECT_TRUE(vb::Variant(firstValue(QStringLiteral("SELECT SchDone FROM XavSchedule WHERE SchDesc = ") +
                                       ulvshared::SqlQuote(reminder))).ToBool())
        << "one click ticks it";

    // The diary from "Key Herd Reminders", with a disease tile on its right;
    // made larger by the user, its buttons stay on their row and the panel
    // on the right edge; "Exit" goes back to the main screen.
    xavora::g_dbDataSet->Execute(QStringLiteral("INSERT INTO XavInfDiseases (XavInfCode, XavInfDesc, XavInfProcess, "
                                                "XavInfStatus, XavInfLastVax, XavInfNextVax, XavInfSortOrder) VALUES "
                                                "('BVD', 'BVD', 'Vaccination', 'I', #1/10/2025#, #6/1/2026#, 1)"),
                                 jet::dbFailOnError);
    Click(intro->cmdKeyHerdNotes);
    {
        frmSchedule* diary = xavora::ScheduleForm();
        ASSERT_NE(diary, nullptr);
        EXPECT_TRUE(diary->Visible());
        KeepScreenPicture(*diary, QStringLiteral("2_diary.png"));
        diary->Move(diary->Left(), diary->Top(), diary->Width() + 2400, diary->Height() + 3000);
        QCoreApplication::processEvents();
        EXPECT_LE(diary->fraSchedule->Left() + diary->fraSchedule->Width(), diary->picNotesHolder->Left());
        EXPECT_GE(diary->cmdAbandon->Top(), diary->fraSchedule->Top() + diary->fraSchedule->Height());
        KeepScreenPicture(*diary, QStringLiteral("2_diary_grown.png"));
        // "&Print Preview": the grid designer's preview takes the diary's place
        // with every page made; Escape brings the diary back.
        Click(diary->cmdPrint);
        auto* preview = dynamic_cast<rptGenericReport*>(
            [] {
                for (forms::Form* f : forms::Form::Forms())
                    if (f->Name() == QLatin1String("rptGenericReport") && f->Visible()) return f;
                return static_cast<forms::Form*>(nullptr);
            }());
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(diary->Visible());
        EXPECT_TRUE(preview->Caption().endsWith(QStringLiteral("Print Preview: Notes / Reminders")));
        EXPECT_GE(preview->Report().Pages().size(), 1u);
        EXPECT_TRUE(preview->ToolEnabled(ReportDesigner::ToolExport));
        KeepScreenPicture(*preview, QStringLiteral("2_diary_print_preview.png"));
        Press(preview, Qt::Key_Escape);
        EXPECT_FALSE(preview->Loaded()) << "Escape closes the preview";
        EXPECT_TRUE(diary->Visible()) << "and the diary comes back";
        Click(diary->cmdAbandon);
    }
    EXPECT_EQ(xavora::ScheduleForm(), nullptr);
    EXPECT_TRUE(intro->Visible()) << "Exit brings the main screen back";

    // A cow of the milking herd with milk recordings.
    const QString cowTag = firstValue(QStringLiteral(
        "SELECT TOP 1 Livestock.LSEarTag FROM Livestock INNER JOIN MilkAn ON MilkAn.MALSID = Livestock.LSIDNo "
        "WHERE Livestock.LSSex = 'C' AND Livestock.LSIDNo NOT IN (SELECT MoveLSID FROM Movements WHERE "
        "MoveSubType IN ('Y', 'Z')) ORDER BY Livestock.LSIDNo"));
    ASSERT_FALSE(cowTag.isEmpty()) << "the herd has milking cows";

    // 2. The herd list: Enter in "Search For" finds her and opens her record;
    // "Check All >>" lists the herd; a double-click on her row opens her
    // record, whose "Recordings" page she opens.
    QString enterOpened, dblOpened, pageShown;
    long listedRows = 0;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& list = dynamic_cast<frmAniSelect&>(form);
            Click(list.txtEarTag);
            Type(list.txtEarTag, cowTag);
            Press(list.txtEarTag->widget(), Qt::Key_Return);   // one found: her record (below)
            Click(list.txtEarTag);
            if (QWidget* box = FocusIn(list.txtEarTag->widget())) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            Type(list.txtEarTag, QStringLiteral("UK"));
            Click(list.cmdGoUser);
            listedRows = list.msgAniSelect->Rows();
            const long tagCol = list.ColumnOf(QStringLiteral("LSEarTag"));
            long cowRow = -1;
            for (long r = 1; r < list.msgAniSelect->Rows() && cowRow < 0; ++r)
                if (list.msgAniSelect->TextMatrix(r, tagCol) == cowTag) cowRow = r;
            ASSERT_GE(cowRow, 1) << "she is listed";
            KeepScreenPicture(list, QStringLiteral("3_herd_list.png"));
            ClickCell(*list.msgAniSelect, cowRow, tagCol, true);
            Click(list.cmdAbandon);
            EXPECT_FALSE(list.Loaded()) << "Exit closes the herd list";
            if (list.Loaded()) forms::Unload(list);
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            enterOpened = QString::number(rec.AnimalNumber());
            Click(rec.cmdAbandon);
            if (rec.Loaded()) forms::Unload(rec);
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            dblOpened = QString::number(rec.AnimalNumber());
            ClickTab(*rec.tabRecords, QStringLiteral("RECORD"));
            forms::Tab* tab = rec.tabRecords->SelectedItem();
            pageShown = tab ? tab->Caption() : QString();
            KeepScreenPicture(rec, QStringLiteral("4_animal_record.png"));
            Click(rec.cmdAbandon);
            if (rec.Loaded()) forms::Unload(rec);
        });
        Click(intro->cmdHerdList);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    const QString cowId = firstValue(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = ") + ulvshared::SqlQuote(cowTag));
    EXPECT_EQ(enterOpened, cowId) << "Enter found her";
    EXPECT_GT(listedRows, 40) << "Check All lists the herd";
    EXPECT_EQ(dblOpened, cowId) << "the double-click opened her";
    EXPECT_EQ(pageShown, QStringLiteral("Recordings"));

    // 3. The chooser: the fertility group's vets' action list, run with
    // "Show Report".
    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
        return nullptr;
    };
    bool designShowEnabled = true;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("FER"));
            ClickListItem(*c.lvListView, QStringLiteral("FTVA"));
            KeepScreenPicture(c, QStringLiteral("5_report_chooser.png"));
            Click(c.cmdGoReport);
        });
        Click(intro->cmdAdvancedReports);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTVA"));
    forms::Control::Raise(report->Activate);

    // 4. The list sorted by a click on a heading.
    forms::FlexGrid* shownGrid = nullptr;
    for (forms::FlexGrid* g : {report->msgReport, report->flexReport, report->flexReport1})
        if (g && g->widget()->isVisible() && (!shownGrid || g->Rows() > shownGrid->Rows())) shownGrid = g;
    ASSERT_NE(shownGrid, nullptr);
    forms::FlexGrid& grid = *shownGrid;
    ASSERT_GE(grid.Rows(), 4) << "the vets' action list has cows";
    // The cows' code heading, as shown in the heading row under the band.
    const long headingRow = grid.FixedRows() - 1;
    long tagCol = -1;
    for (long c = 0; c < grid.Cols() && tagCol < 0; ++c)
        if (grid.TextMatrix(headingRow, c) == QLatin1String("Code") && !grid.cellRect(headingRow, c).isEmpty())
            tagCol = c;
    ASSERT_GE(tagCol, 0) << "the code column is shown";
    // The cows' rows (not the group, count and total rows the list inserts).
    auto tags = [&] {
        QStringList t;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.RowData(r) == 0) t << grid.TextMatrix(r, tagCol);
        return t;
    };
    KeepScreenPicture(*report, QStringLiteral("6_report_list.png"));
    const QStringList before = tags();
    EXPECT_EQ(before.size(), QSet<QString>(before.begin(), before.end()).size()) << "each cow is listed once";
    ClickCell(grid, headingRow, tagCol);
    const QStringList once = tags();
    ClickCell(grid, headingRow, tagCol);
    const QStringList twice = tags();
    EXPECT_TRUE(once != before || twice != before) << "a click on the heading sorts the list";
    EXPECT_NE(once, twice) << "a second click turns the order round";
    QStringList reversed(twice.rbegin(), twice.rend());
    EXPECT_EQ(once, reversed);
    KeepScreenPicture(*report, QStringLiteral("6_report_list_sorted.png"));

    // 5. Back in the chooser: "Fertility Performance" and each of its views.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("FER"));
            ClickListItem(*c.lvListView, QStringLiteral("FTCO"));
            Click(c.cmdGoReport);
        });
        forms::Control::Raise(report->Activate);
        Click(report->cmdAbandon);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    frmGenericAniReport* performance = topReportScreen();
    ASSERT_NE(performance, nullptr);
    ASSERT_EQ(performance->m_Reports->m_strRpt, QStringLiteral("FTCO"));
    forms::Control::Raise(performance->Activate);
    for (const char* view : {"CRITERIA", "EFFICIENCY", "PERFORM", "REPRO", "100D"}) {
        SCOPED_TRACE(view);
        ClickTab(*performance->tabRptView, QString::fromLatin1(view));
        forms::Tab* tab = performance->tabRptView->SelectedItem();
        EXPECT_EQ(tab ? tab->Key() : QString(), QString::fromLatin1(view));
        KeepScreenPicture(*performance, QStringLiteral("7_fertility_performance_%1.png").arg(QString::fromLatin1(view).toLower()));
    }
    // A bar of the in-calf rates lists the cows behind it on the "Details"
    // page (the chart's bars are picked by number: where a bar is drawn is
    // the chart's own business); a double-click on a row opens the cow.
    auto pickBar = [&] {
        for (long series = 1; series <= 2; ++series)
            for (long point = 1; point <= 40; ++point) {
                // An empty list goes back to the rates through "&Return".
                if (performance->cmdAbandon->Caption() == QLatin1String("&Return")) Click(performance->cmdAbandon);
                performance->tabRptView->SelectedItem(performance->tabRptView->Item(QStringLiteral("100D")));
                performance->m_ReportsHelper->ChartPointClicked(series, point);
                forms::Tab* tab = performance->tabRptView->SelectedItem();
                if (tab && tab->Key() == QStringLiteral("FTCODRILLDOWN") && performance->msgReport->Rows() > 2) return true;
            }
        return false;
    };
    ASSERT_TRUE(pickBar()) << "no bar of the in-calf rates has cows behind it";
    forms::FlexGrid& list = *performance->msgReport;
    long shownCol = -1;
    for (long c = list.FixedCols(); c < list.Cols() && shownCol < 0; ++c)
        if (!list.cellRect(list.FixedRows(), c).isEmpty()) shownCol = c;
    shownCol = std::max(0L, shownCol);
    // The first click on the list takes the focus from the criteria panel,
    // whose check may run the report again (the cows behind the bar are then
    // picked again); the double-click comes once the list stands.
    ClickCell(list, list.FixedRows(), shownCol);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    if (performance->tabRptView->SelectedItem()->Key() != QLatin1String("FTCODRILLDOWN") || list.Rows() <= 2)
        ASSERT_TRUE(pickBar());
    QCoreApplication::processEvents();
    KeepScreenPicture(*performance, QStringLiteral("7_fertility_performance_details.png"));
    // The list stands sorted by the cows' codes; the run names the cow of
    // the row it double-clicks, the last one listed (the filter panel stands
    // above the list, not over its rows).
    long cowRow = -1;
    const long idCol = performance->ColOf(QStringLiteral("LSID"));
    for (long r = list.FixedRows(); r < list.Rows(); ++r)
        if (list.RowData(r) == 0 && list.TextMatrix(r, idCol).toLong() > 0) cowRow = r;
    ASSERT_GE(cowRow, list.FixedRows()) << "the details page lists a cow";
    const QString cowListed = list.TextMatrix(cowRow, idCol);
    QString opened, openedCow;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            opened = form.Name();
            if (auto* rec = dynamic_cast<frmAniRecord*>(&form)) openedCow = QString::number(rec->AnimalNumber());
            forms::Unload(form);
        });
        ClickCell(list, cowRow, shownCol, true);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(opened, QStringLiteral("frmAniRecord")) << "a double-click on a row opens the cow";
    EXPECT_EQ(openedCow, cowListed) << "the cow of the row double-clicked";
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            Click(c.cmdExit);
        });
        forms::Control::Raise(performance->Activate);
        // "&Return" leads from the list back to the rates, "&Exit" closes.
        EXPECT_EQ(performance->cmdAbandon->Caption(), QStringLiteral("&Return"));
        Click(performance->cmdAbandon);
        EXPECT_EQ(performance->tabRptView->SelectedItem()->Key(), QStringLiteral("100D"));
        Click(performance->cmdAbandon);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    // 6. "User Defined Reports": "Design A New Report" has nothing to show.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickListItem(*c.lvListView, QStringLiteral("BARN"));
            for (forms::CommandButton* b : {c.cmdGoReport, c.cmdReportCriteria})
                if (b->Caption() == QLatin1String("Show &Report")) designShowEnabled = b->Enabled();
            KeepScreenPicture(c, QStringLiteral("5_report_chooser_design.png"));
            Click(c.cmdExit);
        });
        Click(intro->cmdUserDefinedReports);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_FALSE(designShowEnabled) << "Design A New Report has no report to show";
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

namespace {

using xavtest::PointOnChart;

} // namespace

// A newcomer follows the mastitis cases of a herd of three cows made from a
// scenario alone, on the working date given by the auto-run switch: the
// chooser's "Event Incidence Reporter" opens on mastitis with its monthly
// chart; she looks at the quarterly view, clicks the bar of February for the
// cases behind it with their total line, and ticks "Report Treatments" to see
// the treatment under its case.  Back on the main screen the calving graph
// opens the calving pattern, and the milk recording screen takes the yields
// of two cows typed on its grid and commits them.
TEST_F(FirstRun, ANewcomerFollowsTheMastitisCasesAndRecordsTheYields)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2020-01-10 purchase UK600001 sex=C dob=2017-03-01 mgt=11\n"
                "2020-01-10 purchase UK600002 sex=C dob=2017-04-01 mgt=12\n"
                "2020-01-10 purchase UK600003 sex=C dob=2017-05-01 mgt=13\n"
                "2023-10-01 calving UK600001 calf=UK600011 sex=H\n"
                "2023-10-05 calving UK600002 calf=UK600012 sex=B\n"
                "2023-10-09 calving UK600003 calf=UK600013 sex=H\n"
                "2024-02-01 mastitis UK600001 quarters=FL severity=mild\n"
                "2024-02-01 treatment UK600001 medicine=\"Tube A\" qty=1 days=3\n"
                "2024-02-05 mastitis UK600001\n"
                "2024-02-20 mastitis UK600001 quarters=BR\n"
                "2024-03-10 mastitis UK600002\n");
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 3, 15);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,15/03/2024")));
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2024, 3, 15));
    if (intro->windowHandle())
        (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();
    KeepScreenPicture(*intro, QStringLiteral("8_herd_health_main_screen.png"));

    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
        return nullptr;
    };

    // 1. The chooser: the event incidence reporter, on mastitis.
    QString event;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("OTH"));
            ClickListItem(*c.lvListView, QStringLiteral("HHA"));
            event = c.cboEvent1->Text();
            KeepScreenPicture(c, QStringLiteral("8_herd_health_chooser.png"));
            Click(c.cmdGoReport);
        });
        Click(intro->cmdAdvancedReports);
        EXPECT_EQ(dialogs.Pending(), 0);
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    }
    EXPECT_EQ(event, vb::NzStr(xavora::pf->GetDSField(xavora::pf->GetDSFixedNo(QStringLiteral("Z")), QStringLiteral("DSDesc"))));
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->m_Reports->m_strRpt, QStringLiteral("HHA"));
    forms::Control::Raise(report->Activate);
    auto selectedView = [&] {
        forms::Tab* t = report->tabRptView->SelectedItem();
        return t ? t->Key() : QString();
    };
    EXPECT_EQ(selectedView(), QStringLiteral("24MONTH"));
    EXPECT_TRUE(report->graReport->Visible());
    KeepScreenPicture(*report, QStringLiteral("8_herd_health_monthly.png"));

    // 2. The quarterly view.
    ASSERT_TRUE(ClickTab(*report->tabRptView, QStringLiteral("QUARTERLY")));
    EXPECT_EQ(selectedView(), QStringLiteral("QUARTERLY"));
    EXPECT_TRUE(report->graReport->Visible());
    KeepScreenPicture(*report, QStringLiteral("8_herd_health_quarterly.png"));

    // 3. The bar of February on the monthly chart: the cases behind it and
    // their total line.  The row labelled "Feb 24" is found on the chart
    // (the current year is its first series).
    auto clickFebruary = [&] {
        ASSERT_TRUE(ClickTab(*report->tabRptView, QStringLiteral("24MONTH")));
        chart::MSChart& c = *report->graReport;
        int feb = -1;
        QStringList labels;
        for (int r = 1; r <= c.RowCount(); ++r) {
            c.Row(r);
            labels << c.RowLabel();
            if (c.RowLabel() == QLatin1String("Feb 24") || c.RowLabel() == QLatin1String("Feb")) feb = r;
        }
        ASSERT_GE(feb, 1) << labels.join(QLatin1Char('|')).toStdString();
        const QPoint at = PointOnChart(c, 1, feb);
        ASSERT_NE(at, QPoint(-1, -1)) << "no bar for February";
        ASSERT_TRUE(Click(c.widget(), at, true));   // a double-click opens the cases
        QCoreApplication::processEvents();
    };
    auto listed = [&] {
        QStringList rows;
        forms::FlexGrid& grid = *report->msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (grid.RowData(r) == 1) continue;   // the total line
            const QString name = grid.TextMatrix(r, report->ColOf(QStringLiteral("XLSName")));
            rows << (name.isEmpty() ? QStringLiteral("+ ") + grid.TextMatrix(r, report->ColOf(QStringLiteral("Breed")))
                                    : name);
        }
        return rows;
    };
    ASSERT_NO_FATAL_FAILURE(clickFebruary());
    EXPECT_EQ(selectedView(), QStringLiteral("DETAILS"));
    EXPECT_EQ(report->tabRptView->SelectedItem()->Caption(), QStringLiteral("&Details"));
    EXPECT_TRUE(report->msgReport->Visible());
    EXPECT_EQ(listed(), (QStringList{"UK600001", "UK600001", "UK600001"}));
    EXPECT_EQ(report->m_Reports->m_strTotalLine, QStringLiteral("Total of 1 animal with 2 incidences (3 occurances)"));
    KeepScreenPicture(*report, QStringLiteral("8_herd_health_details.png"));
    // The cases stand alone on their tab; "&Return" brings the chart back.
    EXPECT_EQ(report->tabRptView->Count(), 1);
    EXPECT_EQ(report->cmdAbandon->Caption(), QStringLiteral("&Return"));
    ASSERT_TRUE(Click(report->cmdAbandon));
    EXPECT_EQ(selectedView(), QStringLiteral("24MONTH"));
    EXPECT_EQ(report->cmdAbandon->Caption(), QStringLiteral("&Exit"));

    // 4. "Report Treatments" ticked on the criteria page: the treatment under
    // its case.
    ASSERT_TRUE(ClickTab(*report->tabRptView, QStringLiteral("CRITERIA")));
    EXPECT_EQ(report->chkEvent1->Caption(), QStringLiteral("Report Treatments"));
    QWidget* box = report->chkEvent1->widget();
    ASSERT_TRUE(Click(box, QPoint(8, box->height() / 2)));   // on its tick box
    EXPECT_EQ(report->chkEvent1->Value(), 1);
    KeepScreenPicture(*report, QStringLiteral("8_herd_health_criteria.png"));
    ASSERT_NO_FATAL_FAILURE(clickFebruary());
    EXPECT_EQ(selectedView(), QStringLiteral("DETAILS"));
    EXPECT_EQ(listed(), (QStringList{"UK600001", "+ Tube A", "UK600001", "UK600001"}));
    KeepScreenPicture(*report, QStringLiteral("8_herd_health_treatments.png"));
    ASSERT_TRUE(Click(report->cmdAbandon));   // "&Return"
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            Click(c.cmdExit);
        });
        forms::Control::Raise(report->Activate);
        Click(report->cmdAbandon);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 5. The dashboard's calving graph opens the calving pattern.
    QCoreApplication::processEvents();
    // With no recordings the graph has no bars: the double-click goes on its
    // title (a single click there switches mean and median first).
    forms::Label* title = intro->Find<forms::Label>(QStringLiteral("lblsgMlk2"));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(Click(title->widget(), QPoint(-1, -1), true));
    QCoreApplication::processEvents();
    report = topReportScreen();
    ASSERT_NE(report, nullptr) << "the calving graph opens its report";
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("CALM"));
    EXPECT_FALSE(intro->Visible()) << "the report takes the main screen's place";
    forms::Control::Raise(report->Activate);
    KeepScreenPicture(*report, QStringLiteral("8_calving_pattern.png"));
    {
        forms::ScriptedDialogs dialogs;
        // As from the chooser, closing the report brings the chooser back
        // on it; "Exit" leaves it.
        QString back;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            back = c.lvListView->SelectedItem() ? c.lvListView->SelectedItem()->Key() : QString();
            Click(c.cmdExit);
        });
        Click(report->cmdAbandon);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(back, QStringLiteral("CALM"));
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 6. The milk recording: "Proceed" from the criteria to the grid, a
    // yield typed for each of two cows, stored by Enter and committed.
    auto* entry = new frmDataEntry;
    forms::Load(*entry);
    frmDataEntryArgs a;
    a.strModeIn = QStringLiteral("MREC");
    a.strFilterIn = QStringLiteral("Alive");
    a.strEnterpriseTypeIn = QStringLiteral("B1");
    a.dtmDateIn = vb::Variant(vb::DateSerial(2024, 3, 14));
    ASSERT_TRUE(entry->frmDataEntrySetUpParams(a));
    QPointer<frmDataEntry> alive(entry);
    entry->Show();
    entry->activateWindow();
    QCoreApplication::processEvents();
    KeepScreenPicture(*entry, QStringLiteral("8_milk_criteria.png"));
    ASSERT_TRUE(Click(entry->cmdCommit));
    QCoreApplication::processEvents();
    EXPECT_EQ(entry->tabDataEntry->SelectedItem()->Key(), QStringLiteral("DETAIL"));
    auto rowOf = [&](const QString& code) {
        const long col = entry->ColOf("LSMgtCode");
        for (long r = entry->msgStock->FixedRows(); r < entry->msgStock->Rows(); ++r)
            if (entry->msgStock->TextMatrix(r, col) == code) return r;
        return -1L;
    };
    const long cow1 = rowOf(QStringLiteral("11")), cow2 = rowOf(QStringLiteral("12"));
    ASSERT_GT(cow1, 0);
    ASSERT_GT(cow2, 0);
    const long qty1 = entry->ColOf("MAQty1");
    auto typeYield = [&](long row, const char* keys) {
        ASSERT_TRUE(ClickCell(*entry->msgStock, row, qty1));
        for (const char* k = keys; *k; ++k) {
            QTest::keyClick(QApplication::focusWidget(), *k);
            QCoreApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(typeYield(cow1, "25.5"));
    ASSERT_NO_FATAL_FAILURE(typeYield(cow2, "31"));
    EXPECT_EQ(entry->msgStock->TextMatrix(cow1, qty1), QStringLiteral("25.5"));
    EXPECT_EQ(entry->msgStock->TextMatrix(cow2, qty1), QStringLiteral("31.0"));
    KeepScreenPicture(*entry, QStringLiteral("8_milk_recording.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbNo);   // no in-parlour feed recalculation
        ASSERT_TRUE(Click(entry->cmdCommit));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Do you wish to re-calculate In-Parlour Feed?"));
    }
    EXPECT_FALSE(alive && alive->Loaded() && alive->Visible()) << "the commit closes the screen";
    EXPECT_EQ(firstValue(QStringLiteral("SELECT Count(*) FROM MilkAn WHERE MADate = #03/14/2024#")), QStringLiteral("2"));
    EXPECT_EQ(firstValue(QStringLiteral("SELECT Sum(MAQty1) FROM MilkAn WHERE MADate = #03/14/2024#")), QStringLiteral("56.5"));
    if (alive) delete alive.data();
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

// A newcomer looks at the cell counts and mastitis of five cows calved on 1
// January 2024, on the working date given by the auto-run switch: from the
// chooser she runs "Individual Somatic Cell Counts" for the recording of
// 10/04/2024 and finds the count bands with "No Test", "Mastitis" and
// "Absent" and the blue cow count under them; she sorts by the count and by
// code with header clicks; then the herd mastitis analysis, whose views she
// walks by their tabs, and the cases behind its latest month's bar. Then
// she opens the other udder-health screens from the chooser: the cell-count
// analysis and the cows behind one of its points, the udder-health action
// list, the monthly cow performance, the lameness action list on two
// mobility scoring sessions and the mastitis contribution.
TEST_F(FirstRun, ANewcomerChecksTheCellCountsAndTheMastitisOfHerHerd)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text;
        for (int cow = 1; cow <= 5; ++cow)
            text += QStringLiteral("2022-01-10 purchase UK70000%1 sex=C dob=2019-03-01 mgt=%1\n").arg(cow).toLatin1();
        for (int cow = 1; cow <= 5; ++cow)
            text += QStringLiteral("2024-01-01 calving UK70000%1 calf=UK70001%1 sex=B\n").arg(cow).toLatin1();
        for (const char* date : {"2024-02-10", "2024-03-10"})
            for (int cow = 1; cow <= 5; ++cow)
                text += QStringLiteral("%1 milk UK70000%2 yield=30 fat=4.0 protein=3.2 cells=%3\n")
                            .arg(QLatin1String(date))
                            .arg(cow)
                            .arg(90 + cow)
                            .toLatin1();
        // On 10/04: one over 200, one under, one absent, two counts of 0,
        // the second five days after a mastitis case.
        // Cow 2 tested positive for Johne's twice.
        text += "2024-02-15 johnes UK700002 value=0.45 result=2 threshold=0.25\n"
                "2024-03-15 johnes UK700002 value=0.60 result=2 threshold=0.25\n";
        // Two mobility scoring sessions: cow 3 lame at both, cow 4 at the second.
        auto scores = [&](const char* date, std::initializer_list<int> values) {
            int cow = 0;
            for (int value : values)
                text += QStringLiteral("%1 score UK70000%2 kind=\"Mobility Score\" value=%3\n")
                            .arg(QLatin1String(date))
                            .arg(++cow)
                            .arg(value)
                            .toLatin1();
        };
        scores("2024-03-20", {1, 0, 2, 0, 0});
        text += "2024-04-05 mastitis UK700005 quarters=FL severity=mild\n";
        scores("2024-04-08", {1, 0, 2, 3, 0});
        text += "2024-04-10 milk UK700001 yield=28 fat=4.1 protein=3.3 cells=450\n"
                "2024-04-10 milk UK700002 yield=31 fat=3.9 protein=3.1 cells=150\n"
                "2024-04-10 milk UK700003 yield=27 fat=4.0 protein=3.2 cells=99999\n"
                "2024-04-10 milk UK700004 yield=29 fat=4.2 protein=3.3 cells=0\n"
                "2024-04-10 milk UK700005 yield=22 fat=4.4 protein=3.4 cells=0\n";
        f.write(text);
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 4, 10);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        const bool loaded = start.Form_Load(args("/R /AR FARM,,,,,10/04/2024"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();   // nothing asked
        ASSERT_TRUE(loaded);
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2024, 4, 10));
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();

    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
        return nullptr;
    };
    auto noMessages = [](forms::ScriptedDialogs& dialogs) {
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    };

    // 1. The chooser: the cell counts of the mastitis group.
    QString recording;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("MAS"));
            ClickListItem(*c.lvListView, QStringLiteral("ISCC"));
            KeepScreenPicture(c, QStringLiteral("8_cell_counts_chooser.png"));
            Click(c.cmdGoReport);
        });
        Click(intro->cmdAdvancedReports);
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->m_Reports->m_strRpt, QStringLiteral("ISCC"));
    forms::Control::Raise(report->Activate);
    QCoreApplication::processEvents();
    forms::FlexGrid& grid = *report->msgReport;
    if (!report->m_Reports->m_rsRptData || grid.Rows() <= grid.FixedRows() + 1) {
        // Shown on its criteria: "Show Report".
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(report->cmdCommit));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(report->cboADOEvent1->Text().right(8), QStringLiteral("10/04/24"));
    auto cells = [&](const char* key) {
        QStringList out;
        const long c = report->ColOf(QString::fromLatin1(key));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) out << grid.TextMatrix(r, c);
        return out;
    };
    auto bandRows = [&] {
        QStringList out;
        const long c = report->ColOf(QStringLiteral("LSMgtCode"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.RowData(r) == 5) out << grid.TextMatrix(r, c);
        return out;
    };
    EXPECT_EQ(bandRows(), (QStringList{"1 Cow Greater than 200,000 cells/ml", "1 Cow Less than 200,000 cells/ml",
                                       "2 Untestable Samples", "1 Cow Not Present"}));
    const QStringList counts = cells("ISCC");
    for (const char* word : {"No Test", "Mastitis", "Absent"})
        EXPECT_TRUE(counts.contains(QLatin1String(word))) << word << ": " << counts.join(u'|').toStdString();
    // The total: the last row, blue, marked for the whole list.
    const long last = grid.Rows() - 1;
    EXPECT_EQ(grid.RowData(last), 1);
    EXPECT_TRUE(grid.TextMatrix(last, report->ColOf(QStringLiteral("LSMgtCode"))).startsWith(QStringLiteral("5 Cows Listed")));
    grid.Row(last);
    grid.Col(report->ColOf(QStringLiteral("LSMgtCode")));
    EXPECT_EQ(grid.CellForeColor(), 0xFF0000);
    KeepScreenPicture(*report, QStringLiteral("8_cell_counts.png"));

    // 2. Header clicks: by code the bands go and the total stays last; by
    // the count again they come back.
    ASSERT_TRUE(ClickCell(grid, 1, report->ColOf(QStringLiteral("LSMgtCode"))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(bandRows().isEmpty());
    EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1);
    KeepScreenPicture(*report, QStringLiteral("8_cell_counts_by_code.png"));
    ASSERT_TRUE(ClickCell(grid, 1, report->ColOf(QStringLiteral("ISCC"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(bandRows().size(), 4);
    EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1);
    KeepScreenPicture(*report, QStringLiteral("8_cell_counts_by_count.png"));

    // 3. A double-click on cow 2's row opens her record: Johne's positive.
    {
        long row = -1;
        const long codeCol = report->ColOf(QStringLiteral("LSMgtCode"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.RowData(r) == 0 && grid.TextMatrix(r, codeCol) == QLatin1String("2")) row = r;
        ASSERT_GE(row, 0) << "cow 2 is listed";
        QString status, figures;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            status = rec.lblCIDStatus->Caption();
            KeepScreenPicture(rec, QStringLiteral("8_johnes_positive_cow.png"));
            // Her Johne's figures: both tests and their count.
            if (ClickTab(*rec.tabRecords, QStringLiteral("GRAPH")) && Click(rec.optGraphView[1])) {
                QCoreApplication::processEvents();
                figures = rec.flexGraphData->Rows() > 0 ? rec.flexGraphData->TextMatrix(rec.flexGraphData->Rows() - 1, 5)
                                                        : QString();
                KeepScreenPicture(rec, QStringLiteral("8_johnes_cow_figures.png"));
            }
            Click(rec.cmdAbandon);
            if (rec.Loaded()) forms::Unload(rec);
        });
        ASSERT_TRUE(ClickCell(grid, row, codeCol, true));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
        EXPECT_EQ(status, QStringLiteral("Positive"));
        EXPECT_EQ(figures, QStringLiteral("2 Test Samples"));
    }

    // 4. Back to the chooser, which opens the herd mastitis analysis.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("MAS"));
            ClickListItem(*c.lvListView, QStringLiteral("HPMA"));
            Click(c.cmdGoReport);
        });
        forms::Control::Raise(report->Activate);
        EXPECT_TRUE(Click(report->cmdAbandon));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    report = topReportScreen();
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->m_Reports->m_strRpt, QStringLiteral("HPMA"));
    forms::Control::Raise(report->Activate);
    QCoreApplication::processEvents();
    auto selectedView = [&] {
        forms::Tab* t = report->tabRptView->SelectedItem();
        return t ? t->Key() : QString();
    };
    if (!report->m_ReportsHelper->m_blnMastitisData) {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(report->cmdCommit));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    ASSERT_TRUE(report->m_ReportsHelper->m_blnMastitisData);
    EXPECT_EQ(selectedView(), QStringLiteral("CMAC"));
    KeepScreenPicture(*report, QStringLiteral("8_mastitis_cow_cases.png"));
    for (const char* view : {"MAS", "LOCM", "DOCM", "OOCM", "MADETAIL"}) {
        ASSERT_TRUE(ClickTab(*report->tabRptView, QLatin1String(view)));
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedView(), QLatin1String(view));
        KeepScreenPicture(*report, QStringLiteral("8_mastitis_%1.png").arg(QString::fromLatin1(view).toLower()));
    }
    EXPECT_TRUE(report->msgReport->Visible()) << "the detail is a table";

    // 5. The latest month's bar of lactation-origin first cases: the case of 5 April.
    ASSERT_TRUE(ClickTab(*report->tabRptView, QStringLiteral("CMAC")));
    QCoreApplication::processEvents();
    chart::MSChart& chart = *report->graReport;
    ASSERT_GT(chart.RowCount(), 0);
    const QPoint at = PointOnChart(chart, 3, chart.RowCount());
    ASSERT_NE(at, QPoint(-1, -1)) << "no bar for April";
    ASSERT_TRUE(Click(chart.widget(), at, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedView(), QStringLiteral("MADRILLDOWN"));
    EXPECT_TRUE(report->msgReport->Visible());
    bool found = false;
    for (long r = report->msgReport->FixedRows(); r < report->msgReport->Rows(); ++r)
        for (long c = 0; c < report->msgReport->Cols(); ++c)
            if (report->msgReport->TextMatrix(r, c) == QLatin1String("5")) found = true;
    EXPECT_TRUE(found) << "cow 5's case is listed";
    KeepScreenPicture(*report, QStringLiteral("8_mastitis_drilldown.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            Click(c.cmdExit);
        });
        // "&Return" goes back to the cow cases, "&Exit" then closes.
        Click(report->cmdAbandon);
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedView(), QStringLiteral("CMAC"));
        Click(report->cmdAbandon);
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 6. The other udder-health screens, each picked in the chooser and shown
    // on "Show Report" when it opens on its criteria.
    auto openReport = [&](const char* group, const char* code) -> frmGenericAniReport* {
        {
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& form) {
                auto& c = dynamic_cast<frmReportTest&>(form);
                ClickNode(*c.tvTreeView, QLatin1String(group));
                ClickListItem(*c.lvListView, QLatin1String(code));
                Click(c.cmdGoReport);
            });
            Click(intro->cmdAdvancedReports);
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs.Pending(), 0) << code;
            noMessages(dialogs);
        }
        frmGenericAniReport* r = topReportScreen();
        if (!r) return nullptr;
        EXPECT_EQ(r->m_Reports->m_strRpt, QLatin1String(code));
        forms::Control::Raise(r->Activate);
        QCoreApplication::processEvents();
        const bool shown = r->m_ReportsHelper->m_blnSCCData || r->m_ReportsHelper->m_blnMastitisData ||
                           r->m_Reports->m_rsADORptData ||
                           (r->m_Reports->m_rsRptData && r->m_Reports->m_rsRptData->RecordCount() > 0);
        if (!shown) {
            forms::ScriptedDialogs dialogs;
            EXPECT_TRUE(Click(r->cmdCommit)) << code;
            QCoreApplication::processEvents();
            noMessages(dialogs);
        }
        return r;
    };
    auto closeReport = [&](frmGenericAniReport* r) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        Click(r->cmdAbandon);
        QCoreApplication::processEvents();
        noMessages(dialogs);
        EXPECT_EQ(topReportScreen(), nullptr);
    };

    // The cell-count analysis: its high-count view and the cows of the
    // latest month's "% > 200K" point.
    report = openReport("MAS", "HPSCC");
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->m_ReportsHelper->m_blnSCCData);
    ASSERT_TRUE(ClickTab(*report->tabRptView, QStringLiteral("HSCC")));
    QCoreApplication::processEvents();
    KeepScreenPicture(*report, QStringLiteral("8_scc_high_counts.png"));
    {
        chart::MSChart& c = *report->graReport;
        ASSERT_GT(c.RowCount(), 0);
        const QPoint at = PointOnChart(c, 2, c.RowCount());
        ASSERT_NE(at, QPoint(-1, -1)) << "no point for April";
        ASSERT_TRUE(Click(c.widget(), at, true));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(selectedView(), QStringLiteral("SCCDRILLDOWN"));
    EXPECT_TRUE(report->msgReport->Visible());
    KeepScreenPicture(*report, QStringLiteral("8_scc_drilldown.png"));
    Click(report->cmdAbandon);   // back to the chart
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedView(), QStringLiteral("HSCC"));
    closeReport(report);

    struct Screen {
        const char* group;
        const char* code;
        const char* picture;
    } screens[] = {{"MAS", "SCCAL", "8_scc_action_list.png"},
                   {"NAP", "MCPS", "8_cow_performance.png"},
                   {"LMN", "HLAL", "8_lameness_action_list.png"},
                   {"MAS", "MACON", "8_mastitis_contribution.png"}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.code);
        report = openReport(s.group, s.code);
        ASSERT_NE(report, nullptr);
        if (QLatin1String(s.code) == QLatin1String("MACON")) {
            EXPECT_TRUE(report->m_ReportsHelper->m_blnMastitisData);
        } else {
            // The cows are in the grid, each on a row of her own (with the
            // bands and the total, four rows at least).
            forms::FlexGrid& list =
                QLatin1String(s.code) == QLatin1String("HLAL") ? *report->flexReport : *report->msgReport;
            long cows = 0;
            for (long r = list.FixedRows(); r < list.Rows(); ++r) {
                bool filled = false;
                for (long c = 0; c < list.Cols(); ++c) filled = filled || !list.TextMatrix(r, c).isEmpty();
                cows += filled;
            }
            EXPECT_GE(cows, 4);
        }
        if (QLatin1String(s.code) == QLatin1String("HLAL")) {
            // "New Lame" stands on one line in its cell, painted as the grid paints it.
            forms::FlexGrid& list = *report->flexReport;
            const long c = report->ColOf(QStringLiteral("CurrentLameStatus"));
            long row = -1;
            for (long r = list.FixedRows(); r < list.Rows(); ++r)
                if (list.TextMatrix(r, c) == QLatin1String("New Lame")) row = r;
            ASSERT_GE(row, 0) << "cow 4 is newly lame";
            list.Row(row);
            list.Col(c);
            QFont font(list.CellFontName().isEmpty() ? list.FontName() : list.CellFontName());
            font.setPointSizeF(list.CellFontSize() > 0 ? list.CellFontSize() : list.FontSize() > 0 ? list.FontSize() : 8.25);
            font.setBold(list.CellFontBold());
            const QFontMetrics metrics(font);
            const QRect room(0, 0, forms::TwipsToPixels(list.ColWidth(c)) - 4, 1000);
            EXPECT_EQ(metrics.boundingRect(room, Qt::TextWordWrap, QStringLiteral("New Lame")).height(), metrics.height());
        }
        KeepScreenPicture(*report, QLatin1String(s.picture));
        closeReport(report);
    }
    EXPECT_TRUE(intro->Visible());
}

// A newcomer's bought heifer printed from her record: "&Print Preview" on the
// events page, pressed with the mouse, opens the record print with her
// identity block, the events, movements and feed sections and her location;
// Escape closes it and her record is there again.
TEST_F(FirstRun, ANewcomerPrintsHerHeifersRecord)
{
    StartAndMakeFarm();
    ASSERT_NE(xavora::MainScreen(), nullptr);
    const std::int32_t neighbour = TradeHarness::AddCustomer(QStringLiteral("Brook Farm"), QStringLiteral("44/444/4444"));
    std::int32_t heifer = 0;
    {
        TradeHarness harness(QStringLiteral("B1"));
        if (harness.group == 0) harness.AddGroup(QStringLiteral("Heifers"));
        forms::ScriptedDialogs dialogs;
        heifer = harness.BuyHeifer(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011"),
                                   QStringLiteral("BULL1"), neighbour, vb::DateSerial(2021, 3, 10), 950.0);
    }
    ASSERT_GT(heifer, 0);
    frmAniRecord rec;
    rec.frmAniRecordSetUpParams(heifer, xavora::MainScreen(), QStringLiteral("HOME"), QString(), vb::Variant(0));
    rec.Show();
    QCoreApplication::processEvents();
    QString text;
    bool closed = false;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& preview = dynamic_cast<rptGenericFlexSubReportMain&>(form);
            QCoreApplication::processEvents();
            text = preview.Rpt().dump();
            EXPECT_TRUE(preview.ToolEnabled(QStringLiteral("Export")));
            xavtest::KeepScreenPicture(preview, QStringLiteral("record_print_preview.png"));
            xavtest::Press(preview.Preview(), Qt::Key_Escape);
            closed = !preview.Loaded();
            if (preview.Loaded()) forms::Unload(preview);
        });
        ASSERT_TRUE(xavtest::Click(rec.cmdPrint->widget()));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    EXPECT_TRUE(closed) << "Escape closes the preview";
    for (const char* shown : {"UK123456100099", "Animal Events", "Events", "EarTag", "On Farm"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
    EXPECT_TRUE(rec.Loaded());
    rec.cmdAbandon_Click();
    if (rec.Loaded()) forms::Unload(rec);
    CloseDown();
}


// A list printed with the vet's note on it: "Cows Not Served" of a small herd
// gets a note through the notes panel beside the report, "&Print Preview"
// previews the list with the note in its heading, paged to its last page.
TEST_F(FirstRun, ANewcomerPrintsAListWithAVetNoteOnIt)
{
    HerdFixture::Options options;
    options.cows = 40;
    options.years = 3;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(start.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
    }
    ASSERT_NE(xavora::MainScreen(), nullptr);
    auto* report = new frmGenericAniReport;
    forms::Load(*report);
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        forms::ScriptedDialogs dialogs;
        report->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString(),
                                               vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                               QString(), QString(), QString(), QString(), QString(),
                                               QStringLiteral("Cows Not Served"));
    }
    ASSERT_TRUE(report->Loaded());
    report->Show();
    QCoreApplication::processEvents();
    xavtest::KeepScreenPicture(*report, QStringLiteral("report_print_1_notes_panel.png"));

    // A note, written in the note editor that "Add &New Note" opens.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) {
            auto& pad = dynamic_cast<frmNotepad&>(form);
            pad.cboOperatorName->Text(QStringLiteral("Jo Vet"));
            pad.cboOperatorPosition->Text(QStringLiteral("Vet"));
            pad.rtbNoteContents->Text(QStringLiteral("Cows 12 and 31 to see at the next visit"));
            pad.cmdSave->Value(true);
        });
        ASSERT_TRUE(xavtest::Click(report->cmdNewNote));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    QCoreApplication::processEvents();
    auto* name = report->Find<forms::Label>(QStringLiteral("lblNoteName"), 1);
    ASSERT_NE(name, nullptr) << "the note is drawn in the panel";
    EXPECT_EQ(name->Caption(), QStringLiteral("Jo Vet"));
    xavtest::KeepScreenPicture(*report, QStringLiteral("report_print_2_note_added.png"));

    // The preview: the list with the note in its heading, paged to the end.
    ASSERT_TRUE(xavtest::Click(report->cmdPrint));
    QCoreApplication::processEvents();
    rptGenericGridDesigner* preview = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericReport") && f->Loaded()) preview = dynamic_cast<rptGenericGridDesigner*>(f);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(xavora::g->g_vntVetNoteToPrint.IsEmpty() || !xavora::g->g_vntVetNoteToPrint.IsArray())
        << "the heading took the note";
    const QString text = preview->Report().dump();
    EXPECT_TRUE(text.contains(QStringLiteral("Cows Not Served")));
    EXPECT_TRUE(text.contains(QStringLiteral("Jo Vet"))) << "the note is printed beside the criteria";
    xavtest::KeepScreenPicture(*preview, QStringLiteral("report_print_3_preview.png"));
    preview->ClickTool(report::ptLastPage);
    QCoreApplication::processEvents();
    EXPECT_EQ(preview->Preview()->CurrentPage(), preview->Preview()->PageCount());
    xavtest::KeepScreenPicture(*preview, QStringLiteral("report_print_4_last_page.png"));
    forms::Unload(*preview);
    EXPECT_TRUE(report->Visible());
    // The screen is let go without going back through the chooser (whose
    // return is another run's walk).
    report->hide();
    delete report;
    xavora::g->strLastForm = QStringLiteral("frmIntro");
    CloseDown();
}

namespace {

// The cells of an exported workbook's first sheet, row by row (the shared
// strings looked up, numbers as written), read from the archive's XML.
QList<QStringList> WorkbookCells(const QString& xlsx, const QString& scratch)
{
    QDir().mkpath(scratch);
    os::zipExtract(xlsx, scratch, true, {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")});
    auto readAll = [&](const char* member) {
        QFile f(QDir(scratch).filePath(QString::fromLatin1(member)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList shared;
    {
        QXmlStreamReader xml(readAll("xl/sharedStrings.xml"));
        QString text;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) text.clear();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t")) text += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == QLatin1String("si")) shared << text;
        }
    }
    QList<QStringList> rows;
    QXmlStreamReader xml(readAll("xl/worksheets/sheet1.xml"));
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) rows << QStringList();
        else if (xml.isStartElement() && xml.name() == QLatin1String("c")) type = xml.attributes().value(QLatin1String("t")).toString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("v") && !rows.isEmpty()) {
            const QString v = xml.readElementText();
            rows.last() << (type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && !rows.isEmpty()) {
            rows.last() << xml.readElementText();   // an inline string
        }
    }
    return rows;
}

// The text of a PDF file as pdftotext gives it ("" when it cannot be run).
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Clicks the preview's toolbar button of that caption where the window shows it.
bool ClickPreviewTool(ReportDesigner& preview, const QString& caption)
{
    auto* bar = preview.Preview() ? preview.Preview()->findChild<QToolBar*>() : nullptr;
    if (!bar) {
        ADD_FAILURE() << "the preview has no toolbar";
        return false;
    }
    for (QAction* a : bar->actions())
        if (a->text() == caption) {
            const bool clicked = xavtest::Click(bar->widgetForAction(a));
            QCoreApplication::processEvents();
            return clicked;
        }
    ADD_FAILURE() << "no tool " << caption.toStdString();
    return false;
}

} // namespace

// A newcomer at Hill Top Farm prints, exports and mails her reports, with the
// mouse and the keys: "Cows Not Served" gets a vet's note through the notes
// panel, its print preview is paged through, exported as CSV, PDF and Excel
// files and mailed (the message waits in the spool folder); then the Johne's
// current status list and the vets' action list from the chooser, the events
// diary from the main screen, and the cell-count analysis with the cows behind
// one month's point and "&Return".  Pictures of each step are kept ("9_").
TEST_F(FirstRun, ANewcomerPrintsExportsAndMailsHerReports)
{
    using namespace xavtest;
    // Eighty cows calved in the winter: 1 to 60 not served (21 to 30 seen
    // bulling), 61 to 70 served, 71 to 80 served and scanned in calf.
    // Johne's tests each quarter (cow 2 positive twice, cow 5 once), three
    // vet actions waiting for the visit, and three milk recordings with
    // cows 1 and 2 over 200,000 cells in March.
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    auto tag = [](int cow) { return QStringLiteral("UK8%1").arg(cow, 5, 10, QLatin1Char('0')); };
    {
        QByteArray text;
        auto line = [&](const QString& s) { text += s.toLatin1() + '\n'; };
        for (int cow = 1; cow <= 80; ++cow)
            line(QStringLiteral("2023-06-01 purchase %1 sex=C dob=2020-02-01 mgt=%2").arg(tag(cow)).arg(cow));
        for (int cow = 1; cow <= 80; ++cow)
            line(QStringLiteral("2024-12-%1 calving %2 calf=UK9%3 sex=H")
                     .arg(1 + cow % 20, 2, 10, QLatin1Char('0'))
                     .arg(tag(cow))
                     .arg(cow, 5, 10, QLatin1Char('0')));
        for (int cow = 21; cow <= 30; ++cow) line(QStringLiteral("2025-01-28 heat %1").arg(tag(cow)));
        for (int cow = 61; cow <= 80; ++cow) line(QStringLiteral("2025-02-03 service %1").arg(tag(cow)));
        for (int cow = 71; cow <= 80; ++cow) line(QStringLiteral("2025-03-10 pd %1 result=+").arg(tag(cow)));
        for (const char* date : {"2024-10-01", "2025-01-06"})
            for (int cow = 1; cow <= 80; ++cow) {
                const bool positive = cow == 2 || (cow == 5 && QLatin1String(date) == QLatin1String("2025-01-06"));
                line(QStringLiteral("%1 johnes %2 value=%3 result=%4 threshold=0.25")
                         .arg(QLatin1String(date), tag(cow), positive ? QStringLiteral("0.55") : QStringLiteral("0.05"))
                         .arg(positive ? 2 : 0));
            }
        line(QStringLiteral("2025-03-20 vetaction %1 action=\"Check uterus\"").arg(tag(3)));
        line(QStringLiteral("2025-03-24 vetaction %1 action=\"Lame hind left\"").arg(tag(8)));
        line(QStringLiteral("2025-03-26 vetaction %1").arg(tag(65)));
        for (const char* date : {"2025-01-15", "2025-02-15", "2025-03-15"})
            for (int cow = 1; cow <= 80; ++cow) {
                const bool high = cow <= 2 && QLatin1String(date) == QLatin1String("2025-03-15");
                line(QStringLiteral("%1 milk %2 yield=30 fat=4.0 protein=3.2 cells=%3")
                         .arg(QLatin1String(date), tag(cow))
                         .arg(high ? 450 : 80 + cow));
            }
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.farmName = QStringLiteral("Hill Top Farm");
    options.endDate = vb::DateSerial(2025, 3, 31);
    HerdFixture::Summary made;
    ASSERT_NO_THROW(made = HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                        home.filePath(QStringLiteral("FARM.VDF")), options));
    EXPECT_EQ(made.vetActions, 3);
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        const bool loaded = start.Form_Load(args("/R /AR FARM,,,,,31/03/2025"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
        ASSERT_TRUE(loaded);
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(intro->lblClient_FarmName->Caption(), QStringLiteral("Hill Top Farm"));
    KeepScreenPicture(*intro, QStringLiteral("9_0_main_screen.png"));

    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
        return nullptr;
    };
    auto openForm = [](const char* name) -> forms::Form* {
        for (forms::Form* f : forms::Form::Forms())
            if (f->Name() == QLatin1String(name) && f->Loaded()) return f;
        return nullptr;
    };
    auto noMessages = [](forms::ScriptedDialogs& dialogs) {
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    };
    // Every cell of a grid, row by row.
    auto gridText = [](forms::FlexGrid& grid) {
        QStringList out;
        for (long r = 0; r < grid.Rows(); ++r) {
            QStringList cells;
            for (long c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(r, c);
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    };

    // 1. "Cows Not Served" on the report screen (the fertility lists open
    // there with the working date).
    auto* report = new frmGenericAniReport;
    forms::Load(*report);
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        forms::ScriptedDialogs dialogs;
        report->frmGenericAniReportSetUpParams(QStringLiteral("FTNS"), QStringLiteral("B"), today, today, QString(),
                                               vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                               QString(), QString(), QString(), QString(), QString(),
                                               QStringLiteral("Cows Not Served"));
        noMessages(dialogs);
    }
    ASSERT_TRUE(report->Loaded());
    report->Show();
    QCoreApplication::processEvents();
    forms::FlexGrid& list = *report->msgReport;
    const long tagCol = report->ColOf(QStringLiteral("EarTag"));
    ASSERT_GE(tagCol, 0);
    QStringList listed;
    for (long r = list.FixedRows(); r < list.Rows(); ++r)
        if (list.RowData(r) == 0) listed << list.TextMatrix(r, tagCol).trimmed();
    EXPECT_EQ(listed.size(), 60) << listed.join(u' ').toStdString();
    for (int cow : {1, 25, 60}) EXPECT_TRUE(listed.join(u' ').contains(tag(cow))) << cow;
    for (int cow : {61, 75, 80}) EXPECT_FALSE(listed.join(u' ').contains(tag(cow))) << cow << " was served";
    KeepScreenPicture(*report, QStringLiteral("9_1_cows_not_served.png"));

    // 2. A vet's note, written in the note editor that "Add &New Note" opens.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& pad = dynamic_cast<frmNotepad&>(form);
            QCoreApplication::processEvents();
            ASSERT_TRUE(Click(pad.cboOperatorName));
            Type(pad.cboOperatorName, QStringLiteral("Jo Vet"));
            ASSERT_TRUE(Click(pad.cboOperatorPosition));
            Type(pad.cboOperatorPosition, QStringLiteral("Vet"));
            ASSERT_TRUE(Click(pad.rtbNoteContents));
            Type(pad.rtbNoteContents, QStringLiteral("Cows 3 and 8 to see at the next visit"));
            KeepScreenPicture(pad, QStringLiteral("9_2_vet_note.png"));
            ASSERT_TRUE(Click(pad.cmdSave));
        });
        ASSERT_TRUE(Click(report->cmdNewNote));
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    QCoreApplication::processEvents();
    auto* noteName = report->Find<forms::Label>(QStringLiteral("lblNoteName"), 1);
    ASSERT_NE(noteName, nullptr) << "the note is drawn in the panel";
    EXPECT_EQ(noteName->Caption(), QStringLiteral("Jo Vet"));
    KeepScreenPicture(*report, QStringLiteral("9_3_note_in_panel.png"));

    // 3. "&Print Preview": the list with the note in its heading, paged
    // through with the toolbar.
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(report->cmdPrint));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    auto* preview = dynamic_cast<ReportDesigner*>(openForm("rptGenericReport"));
    ASSERT_NE(preview, nullptr) << "the list prints through the grid designer";
    if (preview->windowHandle()) (void)QTest::qWaitForWindowExposed(preview->windowHandle(), 2000);
    const QString dump = preview->Report().dump();
    EXPECT_TRUE(dump.contains(QStringLiteral("Cows Not Served")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Jo Vet"))) << "the note is printed beside the criteria";
    report::ReportPreview& pages = *preview->Preview();
    ASSERT_GE(pages.PageCount(), 2) << "sixty cows fill more than a page";
    EXPECT_EQ(pages.CurrentPage(), 1);
    KeepScreenPicture(*preview, QStringLiteral("9_4_preview_first_page.png"));
    ASSERT_TRUE(ClickPreviewTool(*preview, QStringLiteral("Next Page")));
    EXPECT_EQ(pages.CurrentPage(), 2);
    ASSERT_TRUE(ClickPreviewTool(*preview, QStringLiteral("Last Page")));
    EXPECT_EQ(pages.CurrentPage(), pages.PageCount());
    KeepScreenPicture(*preview, QStringLiteral("9_5_preview_last_page.png"));
    ASSERT_TRUE(ClickPreviewTool(*preview, QStringLiteral("Previous Page")));
    EXPECT_EQ(pages.CurrentPage(), pages.PageCount() - 1);
    ASSERT_TRUE(ClickPreviewTool(*preview, QStringLiteral("First Page")));
    EXPECT_EQ(pages.CurrentPage(), 1);

    // 4. "Export" three times: the save dialog proposes the title as the
    // name, with CSV chosen for a list; CSV, Excel and PDF are taken.
    const QString out = home.filePath(QStringLiteral("Exported"));
    QDir().mkpath(out);
    auto exportAs = [&](const QString& name, int filterIndex) {
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            EXPECT_EQ(r.kind, forms::DialogKind::SaveFile);
            EXPECT_EQ(r.fileName, QStringLiteral("Cows Not Served"));
            EXPECT_EQ(r.filterIndex, 3) << "a list proposes CSV";
            EXPECT_TRUE(r.filter.contains(QStringLiteral("Excel (*.xlsx)|*.xlsx"))) << r.filter.toStdString();
            forms::DialogAnswer a;
            a.text = QDir(out).filePath(name);
            a.filterIndex = filterIndex;
            return a;
        });
        ASSERT_TRUE(ClickPreviewTool(*preview, QStringLiteral("Export")));
        ASSERT_EQ(dialogs.Asked().size(), 1u) << "no error after the save dialog: "
                                              << dialogs.Asked().back().prompt.toStdString();
    };
    exportAs(QStringLiteral("not served.csv"), 3);
    exportAs(QStringLiteral("not served.xlsx"), 4);
    exportAs(QStringLiteral("not served.pdf"), 5);

    // The CSV: every cell quoted, the screen's shown columns only (the
    // hidden identity column with the total's "ALL" stays out), no comma
    // closing a line, a line for each row of the list.
    {
        QFile f(QDir(out).filePath(QStringLiteral("not served.csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();   // after the last line's end
        QStringList shownHeadings;
        for (long c = 0; c < list.Cols(); ++c)
            if (list.ColWidth(c) > 0) shownHeadings << QLatin1Char('"') + list.TextMatrix(0, c) + QLatin1Char('"');
        EXPECT_EQ(lines.size(), list.Rows());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(QString::fromUtf8(lines.first()).chopped(1), shownHeadings.join(u','));
        bool servedCow = false, total = false;
        for (QByteArray l : lines) {
            ASSERT_TRUE(l.endsWith('\r')) << "lines end CR LF";
            l.chop(1);
            EXPECT_FALSE(l.endsWith(',')) << l.constData();
            const QStringList cells = QString::fromUtf8(l).split(QStringLiteral("\",\""));
            EXPECT_EQ(cells.size(), shownHeadings.size()) << l.constData();
            EXPECT_TRUE(l.startsWith('"') && l.endsWith('"')) << l.constData();
            servedCow = servedCow || l.contains(tag(70).toLatin1());
            total = total || l.contains("\"ALL\"");
        }
        EXPECT_FALSE(servedCow);
        EXPECT_FALSE(total) << "the hidden identity column is left out";
        EXPECT_TRUE(bytes.contains(('"' + tag(1) + '"').toLatin1()) || bytes.contains(tag(1).toLatin1()));
    }
    // The workbook: the title and the cows in its cells.
    {
        const QList<QStringList> cells =
            WorkbookCells(QDir(out).filePath(QStringLiteral("not served.xlsx")), home.filePath(QStringLiteral("xlsx")));
        QStringList flat;
        for (const QStringList& row : cells) flat << row;
        ASSERT_FALSE(flat.isEmpty()) << "the first sheet has cells";
        EXPECT_TRUE(flat.contains(QStringLiteral("Cows Not Served"))) << flat.mid(0, 20).join(u'|').toStdString();
        EXPECT_TRUE(std::any_of(flat.begin(), flat.end(), [&](const QString& c) { return c.contains(tag(1)); }))
            << flat.join(u'|').toStdString();
        EXPECT_FALSE(std::any_of(flat.begin(), flat.end(), [&](const QString& c) { return c.contains(tag(75)); }));
    }
    // The PDF's text.
    {
        const QString pdf = QDir(out).filePath(QStringLiteral("not served.pdf"));
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = PdfText(pdf);
        ASSERT_FALSE(text.isEmpty()) << "pdftotext read nothing";
        for (const QString& shown : {QStringLiteral("Cows Not Served"), QStringLiteral("Jo Vet"), tag(1), tag(60)})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
        EXPECT_FALSE(text.contains(tag(75)));
    }

    // 5. "Email": the mail's details, to a vet's address with a line of
    // text.  No mail server is set up yet: she is told the e-mail was not
    // sent, over the details, which stay as she typed them until she leaves
    // them; it is not sent later either; the PDF stays in the export folder.
    {
        QString subject;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto* details = dynamic_cast<frmEMailData*>(&shown);
            ASSERT_NE(details, nullptr);
            (void)xavtest::WaitUntilActive(shown);
            subject = details->txtSubject->Text();
            ASSERT_TRUE(Click(details->cboTo));
            Type(details->cboTo, QStringLiteral("vet@lowcarr.example"));
            // The farm has no address of its own on file yet: she types it.
            ASSERT_TRUE(Click(details->txtFrom));
            Type(details->txtFrom, QStringLiteral("office@hilltop.example"));
            ASSERT_TRUE(Click(details->rtbBodyText));
            Type(details->rtbBodyText, QStringLiteral("The cows not served, for the visit"));
            KeepScreenPicture(shown, QStringLiteral("9_6_email_details.png"));
            ASSERT_TRUE(Click(details->cmdCommit));
            EXPECT_TRUE(details->Visible()) << "the details stay after the failure";
            EXPECT_EQ(details->cboTo->Text(), QStringLiteral("vet@lowcarr.example"));
            EXPECT_EQ(details->rtbBodyText->Text().trimmed(), QStringLiteral("The cows not served, for the visit"));
            EXPECT_EQ(dialogs.LastAsked().prompt,
                      QStringLiteral("The e-mail could not be sent:\r\n\r\nNo outgoing mail server is set up.\r\n\r\nYour "
                                     "message is kept in the folder SPOOL\\Unsent as TRANSFER.OUT. It is not sent later "
                                     "by itself."));
            ASSERT_TRUE(Click(details->cmdAbandon));
            EXPECT_FALSE(details->Visible());
        });
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(ClickPreviewTool(*preview, QStringLiteral("Email")));
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(subject, QStringLiteral("Hill Top Farm - Cows Not Served (produced by Xavora)"));
    }
    {
        const QDir spool(home.filePath(QStringLiteral("SPOOL")));
        const QStringList waiting = spool.entryList({QStringLiteral("*.OUT")}, QDir::Files);
        EXPECT_TRUE(waiting.isEmpty()) << "a mail told as not sent does not wait: " << waiting.join(u' ').toStdString();
        EXPECT_TRUE(EmailPMain::ReadSpoolMessage(os::readFile(spool.filePath(QStringLiteral("Unsent/TRANSFER.OUT"))))
                        .body.startsWith(QStringLiteral("The cows not served, for the visit")))
            << "but what she typed is kept";
        const QString attached = os::nativePath(home.filePath(QStringLiteral("Export/Cows Not Served.PDF")));
        EXPECT_TRUE(QFile::exists(attached));
        EXPECT_TRUE(PdfText(attached).contains(QStringLiteral("Jo Vet")));
    }
    Press(preview, Qt::Key_Escape);
    EXPECT_EQ(openForm("rptGenericReport"), nullptr) << "Escape closes the preview";
    if (forms::Form* left = openForm("rptGenericReport")) forms::Unload(*left);
    EXPECT_TRUE(report->Visible());

    // 6. Closing the list brings the chooser: the Johne's current status.
    auto choose = [&](const char* group, const char* code, const std::function<void()>& leave) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QLatin1String(group));
            ClickListItem(*c.lvListView, QLatin1String(code));
            KeepScreenPicture(c, QStringLiteral("9_chooser_%1.png").arg(QString::fromLatin1(code).toLower()));
            Click(c.cmdGoReport);
        });
        leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0) << code;
        noMessages(dialogs);
        frmGenericAniReport* r = topReportScreen();
        if (!r) return r;
        EXPECT_EQ(r->m_Reports->m_strRpt, QLatin1String(code));
        forms::Control::Raise(r->Activate);
        QCoreApplication::processEvents();
        return r;
    };
    auto showReport = [&](frmGenericAniReport* r) {
        SCOPED_TRACE(r->m_Reports->m_strRpt.toStdString());
        // A screen opened on its criteria: "Show Report".
        if (r->tabRptView->SelectedItem() && r->tabRptView->SelectedItem()->Key() == QLatin1String("CRITERIA")) {
            forms::ScriptedDialogs dialogs;
            EXPECT_TRUE(Click(r->cmdCommit));
            QCoreApplication::processEvents();
            noMessages(dialogs);
        }
    };
    frmGenericAniReport* johnes = choose("JOH", "JCSR", [&] { ASSERT_TRUE(Click(report->cmdAbandon)); });
    EXPECT_EQ(topReportScreen(), johnes);
    delete report;
    ASSERT_NE(johnes, nullptr);
    showReport(johnes);
    {
        const QString text = gridText(*johnes->flexReport) + gridText(*johnes->msgReport);
        EXPECT_TRUE(text.contains(tag(2))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Positive"))) << text.toStdString();
    }
    KeepScreenPicture(*johnes, QStringLiteral("9_7_johnes_current_status.png"));

    // 7. The vets' action list for the visit: the two open actions.
    frmGenericAniReport* vets = choose("FER", "FTVA", [&] { ASSERT_TRUE(Click(johnes->cmdAbandon)); });
    ASSERT_NE(vets, nullptr);
    showReport(vets);
    {
        const QString text = gridText(*vets->flexReport);
        for (const char* action : {"Check uterus", "Lame hind left"})
            EXPECT_TRUE(text.contains(QLatin1String(action))) << action << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("No Vet Actions Required")));
    }
    KeepScreenPicture(*vets, QStringLiteral("9_8_vets_action_list.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(vets->cmdAbandon));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 8. "View  Events &Diary" on the main screen: the events list.
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(intro->cmdEvents));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    frmGenericAniReport* diary = topReportScreen();
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->m_Reports->m_strRpt, QStringLiteral("EMED"));
    forms::Control::Raise(diary->Activate);
    QCoreApplication::processEvents();
    {
        // The events of the last six weeks, the latest at the foot and in
        // view with those before it.
        forms::FlexGrid& events = *diary->flexReport;
        const QString text = gridText(events);
        for (const char* shown : {"Pregnancy Diagnosis (Positive)", "Check uterus", "Lame hind left", "13 Events Listed"})
            EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
        EXPECT_EQ(events.Row(), events.Rows() - 1);
        EXPECT_TRUE(events.RowIsVisible(events.Rows() - 1));
        EXPECT_TRUE(events.RowIsVisible(events.FixedRows())) << "thirteen events fit the screen: none is scrolled away";
    }
    KeepScreenPicture(*diary, QStringLiteral("9_9_events_diary.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(diary->cmdAbandon));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 9. The cell-count analysis: its high-count view, the cows behind
    // March's "% > 200K" point, and "&Return" to the chart.
    frmGenericAniReport* scc = choose("MAS", "HPSCC", [&] { ASSERT_TRUE(Click(intro->cmdAdvancedReports)); });
    ASSERT_NE(scc, nullptr);
    if (!scc->m_ReportsHelper->m_blnSCCData) showReport(scc);
    ASSERT_TRUE(scc->m_ReportsHelper->m_blnSCCData);
    ASSERT_TRUE(ClickTab(*scc->tabRptView, QStringLiteral("HSCC")));
    QCoreApplication::processEvents();
    KeepScreenPicture(*scc, QStringLiteral("9_10_scc_high_counts.png"));
    auto selectedView = [&] {
        forms::Tab* t = scc->tabRptView->SelectedItem();
        return t ? t->Key() : QString();
    };
    {
        chart::MSChart& c = *scc->graReport;
        ASSERT_GT(c.RowCount(), 0);
        const QPoint at = PointOnChart(c, 2, c.RowCount());
        ASSERT_NE(at, QPoint(-1, -1)) << "no point for March";
        ASSERT_TRUE(Click(c.widget(), at, true));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(selectedView(), QStringLiteral("SCCDRILLDOWN"));
    {
        // Cows 1 and 2, over 200,000 cells in March, and no other.
        const QString text = gridText(*scc->msgReport);
        EXPECT_TRUE(text.contains(tag(1)) && text.contains(tag(2))) << text.toStdString();
        EXPECT_FALSE(text.contains(tag(3))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Total of 2 Animals"))) << text.toStdString();
    }
    EXPECT_EQ(scc->cmdAbandon->Caption(), QStringLiteral("&Return"));
    KeepScreenPicture(*scc, QStringLiteral("9_11_scc_drilldown.png"));
    ASSERT_TRUE(Click(scc->cmdAbandon));
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedView(), QStringLiteral("HSCC"));
    KeepScreenPicture(*scc, QStringLiteral("9_12_scc_returned.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(scc->cmdAbandon));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

TEST_F(FirstRun, ANewcomerPreviewsHerHerdFertilityAndProductionSummaries)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text;
        for (int cow = 1; cow <= 6; ++cow)
            text += QStringLiteral("2022-01-10 purchase UK80000%1 sex=C dob=2019-03-01 mgt=%1\n").arg(cow).toLatin1();
        for (int cow = 1; cow <= 6; ++cow)
            text += QStringLiteral("2022-0%1-05 calving UK80000%2 calf=UK81000%2 sex=B\n").arg(cow + 2).arg(cow).toLatin1();
        for (int cow = 1; cow <= 6; ++cow)
            text += QStringLiteral("2023-0%1-05 calving UK80000%2 calf=UK82000%2 sex=B\n").arg(cow + 2).arg(cow).toLatin1();
        for (int cow = 1; cow <= 6; ++cow) {
            text += QStringLiteral("2023-%1-20 service UK80000%2\n").arg(cow + 4, 2, 10, QLatin1Char('0')).arg(cow).toLatin1();
            if (cow % 2 == 0)
                text += QStringLiteral("2023-%1-20 pd UK80000%2 result=+\n").arg(cow + 6, 2, 10, QLatin1Char('0')).arg(cow).toLatin1();
        }
        text += "2023-09-01 lameness UK800002 lesion=DD\n"
                "2024-02-10 mastitis UK800003 quarters=FL severity=mild\n";
        for (const char* date : {"2024-03-10", "2024-04-10", "2024-05-10", "2024-06-10"})
            for (int cow = 1; cow <= 6; ++cow)
                text += QStringLiteral("%1 milk UK80000%2 yield=%3 fat=4.1 protein=3.3 cells=%4\n")
                            .arg(QLatin1String(date))
                            .arg(cow)
                            .arg(20 + cow)
                            .arg(cow == 3 ? 350 : 90 + cow)
                            .toLatin1();
        f.write(text);
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 6, 15);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        const bool loaded = start.Form_Load(args("/R /AR FARM,,,,,15/06/2024"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
        ASSERT_TRUE(loaded);
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();
    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
        return nullptr;
    };
    auto noMessages = [](forms::ScriptedDialogs& dialogs) {
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    };

    // 1. The chooser's summaries: the herd fertility summary.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("SUM"));
            ClickListItem(*c.lvListView, QStringLiteral("FTSUM"));
            KeepScreenPicture(c, QStringLiteral("10_summaries_chooser.png"));
            Click(c.cmdGoReport);
        });
        Click(intro->cmdAdvancedReports);
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTSUM"));
    EXPECT_TRUE(report->ARViewer->Visible());
    forms::Control::Raise(report->Activate);
    QCoreApplication::processEvents();
    KeepScreenPicture(*report, QStringLiteral("10_fertility_summary.png"));

    // 2. Back to the chooser, which opens the herd production summary on
    // the newest recording.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ClickNode(*c.tvTreeView, QStringLiteral("SUM"));
            ClickListItem(*c.lvListView, QStringLiteral("PRSUM"));
            EXPECT_TRUE(c.cboEvent2->Text().endsWith(QStringLiteral("10/06/24"))) << c.cboEvent2->Text().toStdString();
            Click(c.cmdGoReport);
        });
        EXPECT_TRUE(Click(report->cmdAbandon));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    report = topReportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("PRSUM"));
    forms::Control::Raise(report->Activate);
    QCoreApplication::processEvents();
    KeepScreenPicture(*report, QStringLiteral("10_production_summary.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(report->cmdAbandon));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    CloseDown();
    EXPECT_EQ(ends, 0);
}

// A newcomer's own report, her herd's summaries and a cow's history, all
// through the mouse and the keys, on a herd of three live cows born 2019 to
// 2021 (their ear tags not in birth order), a bull and a dead cow: "User
// Defined Reports" opens the chooser, "Design A New Report" the report
// designer; she picks the females, adds the ear tag and the date of birth,
// runs it (the three cows and "Total Animals: 3"), sorts it by date of birth,
// saves it as "Heifers" and, back in the chooser, opens it again, the same
// grid in the same order.  Closing the designer leaves none of its queries
// behind.  From the report chooser she previews the herd fertility and
// mastitis summaries, and from the herd list she opens a cow and looks
// through her health, milk and movement history.
TEST_F(FirstRun, ANewcomerDesignsHerOwnReportPreviewsHerSummariesAndReadsACowsHistory)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray text("2022-01-10 purchase UK100001 sex=C dob=2021-02-01 mgt=1\n"
                        "2022-01-10 purchase UK100002 sex=C dob=2019-04-01 mgt=2\n"
                        "2022-01-10 purchase UK100003 sex=C dob=2020-03-01 mgt=3\n"
                        "2022-01-10 purchase UK100004 sex=B dob=2020-05-01\n"
                        "2022-01-10 purchase UK100005 sex=C dob=2019-06-01 mgt=5\n"
                        "2023-05-01 death UK100005\n"
                        "2023-09-20 calving UK100002 calf=UK200002 sex=D\n"
                        "2023-10-15 calving UK100003 calf=UK200003 sex=D\n"
                        "2023-11-10 calving UK100001 calf=UK200001 sex=D\n"
                        "2023-11-05 heat UK100002\n"
                        "2023-12-01 service UK100002\n"
                        "2023-12-20 service UK100003\n"
                        "2024-01-25 service UK100001\n"
                        "2024-02-10 pd UK100002 result=+\n"
                        "2024-03-01 pd UK100003 result=-\n"
                        "2024-03-22 service UK100003\n"
                        "2024-04-03 mastitis UK100003 quarters=FL severity=mild\n"
                        "2024-04-03 treatment UK100003 medicine=\"Tube A\" qty=1 days=3\n");
        for (const char* date : {"2024-01-15", "2024-02-15", "2024-03-15", "2024-04-15", "2024-05-15"})
            for (int cow = 1; cow <= 3; ++cow)
                text += QStringLiteral("%1 milk UK10000%2 yield=%3 fat=4.0 protein=3.3 cells=%4\n")
                            .arg(QLatin1String(date))
                            .arg(cow)
                            .arg(24 + cow)
                            .arg(cow == 3 && QLatin1String(date) == QLatin1String("2024-04-15") ? 420 : 80 + cow)
                            .toLatin1();
        f.write(text);
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 6, 15);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        const bool loaded = start.Form_Load(args("/R /AR FARM,,,,,15/06/2024"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
        ASSERT_TRUE(loaded);
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2024, 6, 15));
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();

    auto noMessages = [](forms::ScriptedDialogs& dialogs) {
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) ADD_FAILURE() << r.prompt.toStdString();
    };
    auto designer = []() -> frmReportingModule* {
        for (forms::Form* f : forms::Form::Forms())
            if (auto* d = dynamic_cast<frmReportingModule*>(f); d && d->Loaded()) return d;
        return nullptr;
    };
    auto topReportScreen = []() -> frmGenericAniReport* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
        return nullptr;
    };
    // The designer's queries, named for this computer.
    auto queryLeft = [] {
        QStringList left;
        auto& defs = xavora::g->DBDll->QueryDefs();
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name().startsWith(QStringLiteral("TEMP_REPORTING_ANI_"))) left << defs.Item(i)->Name();
        return left;
    };
    const QString reportQuery = QStringLiteral("TEMP_REPORTING_ANI_Q") + xavora::g->g_strPCID;
    // A column of the result grid by its heading: the animals' rows only.
    auto column = [](forms::FlexGrid& grid, const QString& heading) {
        QStringList out;
        for (long c = 0; c < grid.Cols(); ++c)
            if (grid.TextMatrix(0, c) == heading)
                for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
                    if (grid.RowData(r) == 0) out << grid.TextMatrix(r, c);
        return out;
    };
    auto gridText = [](forms::FlexGrid& grid) {
        QStringList out;
        for (long r = 0; r < grid.Rows(); ++r) {
            QStringList cells;
            for (long c = 0; c < grid.Cols(); ++c)
                cells << (grid.ColWidth(c) > 0 ? grid.TextMatrix(r, c) : QString());
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    };
    auto keys = [](forms::ListView& lv) {
        QStringList k;
        for (int i = 1; i <= lv.ListItems().Count(); ++i) k << lv.ListItems().Item(i)->Key();
        return k;
    };
    const QStringList byTag{QStringLiteral("UK100001"), QStringLiteral("UK100002"), QStringLiteral("UK100003")};
    const QStringList byBirth{QStringLiteral("UK100002"), QStringLiteral("UK100003"), QStringLiteral("UK100001")};

    // 1. "User Defined Reports": "Design A New Report" opens the designer on
    // its criteria, in place of the chooser and the main screen.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("BARN")));
            KeepScreenPicture(c, QStringLiteral("11_1_chooser_new_design.png"));
            // A new design has no report to show: the first button offers
            // its criteria.
            EXPECT_EQ(c.cmdGoReport->Caption(), QStringLiteral("Show A&ll Criteria"));
            ASSERT_TRUE(Click(c.cmdGoReport));
        });
        ASSERT_TRUE(Click(intro->cmdUserDefinedReports));
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    frmReportingModule* d = designer();
    ASSERT_NE(d, nullptr);
    if (d->windowHandle()) (void)QTest::qWaitForWindowExposed(d->windowHandle(), 2000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(intro->Visible());
    EXPECT_EQ(d->SubjectType(), QStringLiteral("B"));
    EXPECT_EQ(d->CurrentTab(), QStringLiteral("BASIC"));
    EXPECT_EQ(d->cboBasicSel1->Text(), QStringLiteral("Dairy Herd"));

    // 2. Sex "Female", typed; EarTag and Date of Birth to print; "Report"
    // runs it: the three live cows and their total.
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(d->cboBasicSel4));
        if (QWidget* f = FocusIn(d->cboBasicSel4->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        Type(d->cboBasicSel4, QStringLiteral("Female"));
        Press(d->cboBasicSel4->widget(), Qt::Key_Tab);
        EXPECT_EQ(d->cboBasicSel4->Text(), QStringLiteral("Female"));
        KeepScreenPicture(*d, QStringLiteral("11_2_designer_criteria.png"));
        ASSERT_TRUE(ClickTab(*d->tabReport, QStringLiteral("FIELDS")));
        ASSERT_EQ(d->CurrentTab(), QStringLiteral("FIELDS"));
        ASSERT_TRUE(ClickListItem(*d->lvFrom, QStringLiteral("A38"), true));
        ASSERT_TRUE(ClickListItem(*d->lvFrom, QStringLiteral("A28")));
        ASSERT_TRUE(Click(d->cmdAdd));
        EXPECT_EQ(keys(*d->lvTo), (QStringList{QStringLiteral("A38"), QStringLiteral("A28")}));
        KeepScreenPicture(*d, QStringLiteral("11_3_designer_fields.png"));
        ASSERT_TRUE(Click(d->cmdCommit));
        noMessages(dialogs);
    }
    ASSERT_EQ(d->CurrentTab(), QStringLiteral("REPORT"));
    forms::FlexGrid& result = *d->flexReport;
    {
        QStringList tags = column(result, QStringLiteral("EarTag"));
        tags.sort();
        EXPECT_EQ(tags, byTag) << gridText(result).toStdString();
        const long last = result.Rows() - 1;
        ASSERT_GT(last, 0);
        EXPECT_EQ(result.RowData(last), 1) << "the summary row closes the grid";
        EXPECT_TRUE(gridText(result).section(u'\n', -1).contains(QStringLiteral("Total Animals: 3")))
            << gridText(result).toStdString();
    }
    KeepScreenPicture(*d, QStringLiteral("11_4_designer_report.png"));

    // 3. Sorted by date of birth: D-o-B into the sequence, run again.
    {
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(ClickTab(*d->tabReport, QStringLiteral("FIELDS")));
        ASSERT_TRUE(ClickListItem(*d->lvTo, QStringLiteral("A28")));
        ASSERT_TRUE(Click(d->cmdSortAdd));
        EXPECT_EQ(keys(*d->lvSort), QStringList{QStringLiteral("A28")});
        ASSERT_TRUE(Click(d->cmdCommit));
        noMessages(dialogs);
    }
    ASSERT_EQ(d->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_EQ(column(result, QStringLiteral("EarTag")), byBirth) << gridText(result).toStdString();
    EXPECT_EQ(column(result, QStringLiteral("D-o-B")),
              (QStringList{QStringLiteral("01/04/19"), QStringLiteral("01/03/20"), QStringLiteral("01/02/21")}));
    EXPECT_TRUE(gridText(result).section(u'\n', -1).contains(QStringLiteral("Total Animals: 3")));
    KeepScreenPicture(*d, QStringLiteral("11_5_designer_sorted.png"));
    const QString sortedGrid = gridText(result);

    // 4. "&Save" asks for the name: "Heifers", typed.
    {
        QString asked;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& prompt = dynamic_cast<frmGetParams&>(form);
            if (prompt.windowHandle()) (void)QTest::qWaitForWindowExposed(prompt.windowHandle(), 2000);
            asked = prompt.lblParamOne->Caption();
            ASSERT_TRUE(Click(prompt.txtParamOne));
            if (QWidget* f = FocusIn(prompt.txtParamOne->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            Type(prompt.txtParamOne, QStringLiteral("Heifers"));
            KeepScreenPicture(prompt, QStringLiteral("11_6_designer_save_as.png"));
            ASSERT_TRUE(Click(prompt.cmdCommit));
        });
        dialogs.Answer(forms::vbOK);
        EXPECT_EQ(d->cmdCommit->Caption(), QStringLiteral("&Save"));
        ASSERT_TRUE(Click(d->cmdCommit));
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_FALSE(asked.isEmpty());
        QStringList told;
        for (const auto& r : dialogs.Asked())
            if (r.kind != forms::DialogKind::ModalForm) told << r.prompt;
        EXPECT_EQ(told, QStringList{QStringLiteral("Advanced Report 'Heifers' has been saved.")});
    }
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Advanced Reports/BMARHeifers.ULV"))));
    EXPECT_EQ(d->DefinitionFile(), QStringLiteral("BMARHeifers"));
    EXPECT_TRUE(queryLeft().contains(reportQuery)) << queryLeft().join(u' ').toStdString();

    // 5. "E&xit": the designer goes, and its queries with it; the main
    // screen brings the chooser back, where "Heifers" is listed and "Show
    // &Report" runs it at once.
    QStringList leftAtClosing;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            leftAtClosing = queryLeft();
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("BMAR|Heifers")));
            KeepScreenPicture(c, QStringLiteral("11_7_chooser_heifers.png"));
            ASSERT_TRUE(c.cmdGoReport->Enabled());
            ASSERT_TRUE(Click(c.cmdGoReport));
        });
        ASSERT_TRUE(Click(d->cmdAbandon));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    EXPECT_TRUE(leftAtClosing.isEmpty()) << leftAtClosing.join(u' ').toStdString();
    d = designer();
    ASSERT_NE(d, nullptr);
    if (d->windowHandle()) (void)QTest::qWaitForWindowExposed(d->windowHandle(), 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->CurrentTab(), QStringLiteral("REPORT"));
    EXPECT_EQ(d->cboBasicSel4->Text(), QStringLiteral("Female"));
    EXPECT_EQ(keys(*d->lvTo), (QStringList{QStringLiteral("A38"), QStringLiteral("A28")}));
    EXPECT_EQ(keys(*d->lvSort), QStringList{QStringLiteral("A28")});
    EXPECT_EQ(column(*d->flexReport, QStringLiteral("EarTag")), byBirth);
    EXPECT_EQ(gridText(*d->flexReport), sortedGrid) << "the same grid as saved";
    KeepScreenPicture(*d, QStringLiteral("11_8_designer_reopened.png"));

    // 6. Escape closes it; the chooser comes back and "E&xit" leaves it.
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            leftAtClosing = queryLeft();
            ASSERT_TRUE(Click(dynamic_cast<frmReportTest&>(form).cmdExit));
        });
        ASSERT_TRUE(Click(d->flexReport->viewport()));
        Press(d->flexReport->widget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    EXPECT_EQ(designer(), nullptr);
    EXPECT_TRUE(leftAtClosing.isEmpty()) << leftAtClosing.join(u' ').toStdString();
    EXPECT_FALSE(queryLeft().contains(reportQuery));
    EXPECT_TRUE(intro->Visible());

    // 7. The chooser's summaries: the herd fertility summary of the
    // fertility reports, then the herd mastitis summary of the mastitis
    // reports, each previewed in the report screen.
    auto summaryText = [](frmGenericAniReport& r) {
        auto* viewer = r.ARViewer->widget()->findChild<report::ReportPreview*>();
        return viewer && viewer->report() ? viewer->report()->dump() : QString();
    };
    // The text a named label of the summary shows.
    auto shownBy = [](const QString& dump, const char* label) {
        const QRegularExpression line(QStringLiteral("Text %1 \\[[^\\]]*\\] \"([^\"]*)\"").arg(QLatin1String(label)));
        const QRegularExpressionMatch m = line.match(dump);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(no label)");
    };
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(ClickNode(*c.tvTreeView, QStringLiteral("FER")));
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("FTSUM")));
            KeepScreenPicture(c, QStringLiteral("11_9_chooser_fertility_summary.png"));
            ASSERT_TRUE(Click(c.cmdGoReport));
        });
        ASSERT_TRUE(Click(intro->cmdAdvancedReports));
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    frmGenericAniReport* report = topReportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("FTSUM"));
    forms::Control::Raise(report->Activate);
    QCoreApplication::processEvents();
    EXPECT_TRUE(report->ARViewer->Visible());
    {
        // The viewer has the summary's own export and e-mail, ready.
        auto* viewer = report->ARViewer->widget()->findChild<report::ReportPreview*>();
        ASSERT_NE(viewer, nullptr);
        for (const char* tool : {"Export", "Email"}) {
            const int at = viewer->ToolIndex(QString::fromLatin1(tool));
            ASSERT_GE(at, report::ReportPreview::OwnToolCount) << tool;
            EXPECT_TRUE(viewer->ToolItem(at).Enabled) << tool;
        }
    }
    {
        // Three cows in their first lactation giving 25, 26 and 27 kg; the
        // last recording's counts 81 to 83, yield-weighted.
        const QString text = summaryText(*report);
        EXPECT_EQ(shownBy(text, "lblTitle2"), QStringLiteral("Herd Fertility Summary"));
        EXPECT_EQ(shownBy(text, "lblThisHiM"), QStringLiteral("3"));
        EXPECT_EQ(shownBy(text, "lblThisTotalHerd"), QStringLiteral("3"));
        EXPECT_EQ(shownBy(text, "lblThisYCD"), QStringLiteral("26.0"));
        EXPECT_EQ(shownBy(text, "lblThisSCC"), QStringLiteral("82"));
    }
    KeepScreenPicture(*report, QStringLiteral("11_10_fertility_summary.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& c = dynamic_cast<frmReportTest&>(form);
            ASSERT_TRUE(ClickNode(*c.tvTreeView, QStringLiteral("MAS")));
            ASSERT_TRUE(ClickListItem(*c.lvListView, QStringLiteral("HDSUM")));
            KeepScreenPicture(c, QStringLiteral("11_11_chooser_mastitis_summary.png"));
            ASSERT_TRUE(Click(c.cmdGoReport));
        });
        ASSERT_TRUE(Click(report->cmdAbandon));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    report = topReportScreen();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_Reports->m_strRpt, QStringLiteral("HDSUM"));
    forms::Control::Raise(report->Activate);
    QCoreApplication::processEvents();
    EXPECT_TRUE(report->ARViewer->Visible());
    {
        // On the newest recording; April's 420,000 of UK100003 is one of the
        // nine counts of the last three recordings and of the fifteen of the
        // year, and lifts April's yield-weighted count to 199.
        const QString text = summaryText(*report);
        EXPECT_EQ(shownBy(text, "lblTitle2"), QStringLiteral("Herd Mastitis Summary"));
        EXPECT_EQ(shownBy(text, "lblThisRecDate"), QStringLiteral("15 May '24"));
        EXPECT_EQ(shownBy(text, "lblThisHiM"), QStringLiteral("3"));
        EXPECT_EQ(shownBy(text, "lblPrevSCC"), QStringLiteral("199"));
        EXPECT_EQ(shownBy(text, "lblThis200Plus"), QStringLiteral("0.0"));
        EXPECT_EQ(shownBy(text, "lbl3Mth200Plus"), QStringLiteral("11.1"));
        EXPECT_EQ(shownBy(text, "lbl12Mth200Plus"), QStringLiteral("6.7"));
    }
    KeepScreenPicture(*report, QStringLiteral("11_12_mastitis_summary.png"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(report->cmdAbandon));
        QCoreApplication::processEvents();
        noMessages(dialogs);
    }
    EXPECT_EQ(topReportScreen(), nullptr);
    EXPECT_TRUE(intro->Visible());

    // 8. The herd list: Enter in "Search For" opens UK100003's record; her
    // health and fertility page, her milk recordings and her movements.
    QString health, milk, moves, movedFrom;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& list = dynamic_cast<frmAniSelect&>(form);
            ASSERT_TRUE(Click(list.txtEarTag));
            Type(list.txtEarTag, QStringLiteral("UK100003"));
            Press(list.txtEarTag->widget(), Qt::Key_Return);   // one found: her record (below)
            ASSERT_TRUE(Click(list.cmdAbandon));
            if (list.Loaded()) forms::Unload(list);
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            if (rec.windowHandle()) (void)QTest::qWaitForWindowExposed(rec.windowHandle(), 2000);
            QCoreApplication::processEvents();
            ASSERT_TRUE(ClickTab(*rec.tabRecords, QStringLiteral("HOME")));
            health = gridText(*rec.flexHealth);
            KeepScreenPicture(rec, QStringLiteral("11_13_cow_health.png"));
            ASSERT_TRUE(ClickTab(*rec.tabRecords, QStringLiteral("RECORD")));
            milk = gridText(*rec.flexHealth);
            KeepScreenPicture(rec, QStringLiteral("11_14_cow_milk.png"));
            ASSERT_TRUE(ClickTab(*rec.tabRecords, QStringLiteral("MAFF")));
            moves = gridText(*rec.flexHealth);
            movedFrom = rec.rtbAddress->Text();
            KeepScreenPicture(rec, QStringLiteral("11_15_cow_movements.png"));
            ASSERT_TRUE(Click(rec.cmdAbandon));
            if (rec.Loaded()) forms::Unload(rec);
        });
        ASSERT_TRUE(Click(intro->cmdHerdList));
        EXPECT_EQ(dialogs.Pending(), 0);
        noMessages(dialogs);
    }
    // Her calving, services, diagnosis, mastitis case and its treatment
    // course, each on its day.
    for (const char* shown : {"15/10/23|Birth", "20/12/23|Inseminate|1 Each Bull Alpha", "Pregnancy Diagnosis (Negative)",
                              "03/04/24|Mastitis|FL", "03..05/04/24|Medicines|3 Each Tube A"})
        EXPECT_TRUE(health.contains(QLatin1String(shown))) << shown << "\n" << health.toStdString();
    // Five recordings (April's with the high count), then the lactation
    // since her calving: 244 days of 27 kg.
    for (const char* shown : {"|15/01/24||||27.00||4.00|3.30|", "|15/04/24||||27.00||4.00|3.30|0.00|420|",
                              "|15/05/24||||27.00|", "|1|15/06/24||6588|244|27.00|"})
        EXPECT_TRUE(milk.contains(QLatin1String(shown))) << shown << "\n" << milk.toStdString();
    EXPECT_TRUE(moves.contains(QStringLiteral("10/01/22|Movement|Purchase"))) << moves.toStdString();
    EXPECT_TRUE(movedFrom.contains(QStringLiteral("Purchased From:"))) << movedFrom.toStdString();
    EXPECT_TRUE(movedFrom.contains(QStringLiteral("Hill Farm"))) << movedFrom.toStdString();
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

// The newcomer brings outside data in and sends her events out: the merge
// launcher's "Merge Event Data (CSV Format)" reads a mastitis file of her
// parlour's cases, which show on the cow's record; "Create Event from
// Treatment/Observation" turns her dry-cow tube treatments into mastitis
// events; the recorder export writes the file for her milk recorder and a
// rejection log for the cow it cannot send.
TEST_F(FirstRun, ANewcomerMergesHerMastitisCasesMakesEventsFromTreatmentsAndExportsToHerRecorder)
{
    using namespace xavtest;
    const QString scenario = home.filePath(QStringLiteral("herd.txt"));
    {
        QFile f(scenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2022-01-10 purchase UK100001 sex=C dob=2020-02-01 mgt=1\n"
                "2022-01-10 purchase UK100002 sex=C dob=2019-04-01 mgt=2\n"
                "2022-01-10 purchase UK100003 sex=C dob=2020-03-01 mgt=3\n"
                "2022-01-10 purchase UK100004 sex=C dob=2020-01-01 mgt=AB1\n"
                "2023-09-20 calving UK100002 calf=UK200002 sex=D\n"
                "2023-10-01 calving UK100004 calf=UK200004 sex=D\n"
                "2023-10-15 calving UK100003 calf=UK200003 sex=D\n"
                "2023-11-10 calving UK100001 calf=UK200001 sex=D\n"
                "2024-03-10 treatment UK100002 medicine=\"Dry Tube\" qty=4 days=1\n"
                "2024-05-02 treatment UK100003 medicine=\"Dry Tube\" qty=4 days=1\n");
        // The milk recordings: last month's and yesterday's.
        for (const char* date : {"2024-05-10", "2024-06-14"})
            for (int cow = 1; cow <= 4; ++cow)
                f.write(QStringLiteral("%1 milk UK10000%2 yield=%3 fat=4.0 protein=3.3 cells=90\n")
                            .arg(QLatin1String(date))
                            .arg(cow)
                            .arg(24 + cow)
                            .toLatin1());
    }
    HerdFixture::Options options;
    options.randomHerd = false;
    options.scenarioFile = scenario;
    options.endDate = vb::DateSerial(2024, 6, 15);
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")),
                                                 home.filePath(QStringLiteral("FARM.VDF")), options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        const bool loaded = start.Form_Load(args("/R /AR FARM,,,,,15/06/2024"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
        ASSERT_TRUE(loaded);
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);
    intro->resize(1280, 1000);
    QCoreApplication::processEvents();
    auto count = [](const QString& sql) { return vb::NzLng(vb::Variant(firstValue(sql))); };
    const QString mastitisOf =
        QStringLiteral("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                       "WHERE Deadstock.DSFixed = 'Z' AND Usage.UseLSID = (SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1')");

    // The merge launcher, from the main screen: the entry of that title is
    // clicked and run (its picture kept under the name given).
    auto runFromLauncher = [](forms::ScriptedDialogs& dialogs, const QString& title, const QString& picture) {
        dialogs.WhileModal([title, picture](forms::Form& form) {
            auto& launcher = dynamic_cast<frmNewSelect&>(form);
            if (launcher.windowHandle()) (void)QTest::qWaitForWindowExposed(launcher.windowHandle(), 2000);
            long row = -1;
            for (long r = 0; r < launcher.msgStats->Rows() && row < 0; ++r)
                if (launcher.msgStats->TextMatrix(r, 1) == title) row = r;
            ASSERT_GE(row, 0) << title.toStdString();
            ASSERT_TRUE(ClickCell(*launcher.msgStats, row, 1));
            if (!picture.isEmpty()) KeepScreenPicture(launcher, picture);
            ASSERT_TRUE(Click(launcher.cmdCommit));
            if (launcher.Loaded()) ASSERT_TRUE(Click(launcher.cmdAbandon));
            if (launcher.Loaded()) forms::Unload(launcher);
        });
    };
    // A choice typed into a list: its whole text replaced, then Tab.
    auto chooseIn = [](forms::ComboBox* list, const QString& text) {
        ASSERT_TRUE(Click(list));
        if (QWidget* f = FocusIn(list->widget())) QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        Type(list, text);
        Press(list->widget(), Qt::Key_Tab);
    };
    // Every message and file dialog of a step answered by `answer`, each
    // kept in `asked` to show when the step goes wrong.
    QStringList asked;
    auto answerAll = [&asked](forms::ScriptedDialogs& dialogs,
                              std::function<void(const forms::DialogRequest&, forms::DialogAnswer&)> answer) {
        for (int i = 0; i < 8; ++i)
            dialogs.AnswerWith([&asked, answer](const forms::DialogRequest& r) {
                asked << forms::DialogKindName(r.kind) + QStringLiteral(": ") + r.prompt;
                forms::DialogAnswer a;
                answer(r, a);
                return a;
            });
    };

    // 1. "Merge Event Data (CSV Format)" on the parlour's mastitis file: two
    // cases of cow 1 and one of cow 3, by line number.
    const QString mastitisFile = home.filePath(QStringLiteral("MASTITIS_MAY.CSV"));
    {
        QFile f(mastitisFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LINENO,DATE,SEVERITY,FRLEFT,FRRIGHT,BKLEFT,BKRIGHT,COMMENT\r\n"
                "1,02/05/2024,MILD,1,0,0,0,clots\r\n"
                "1,20/05/2024,SEVERE,0,0,1,0,\r\n"
                "3,03/05/2024,MODERATE,0,1,0,0,\r\n");
    }
    {
        forms::ScriptedDialogs dialogs;
        runFromLauncher(dialogs, QStringLiteral("Merge Event Data (CSV Format)"),
                        QStringLiteral("12_1_launcher_merge_events.png"));
        // The file dialog gets the file; the summary is read, the rejected
        // lines are not asked for.
        answerAll(dialogs, [&](const forms::DialogRequest& r, forms::DialogAnswer& a) {
            if (r.kind == forms::DialogKind::OpenFile) a.text = mastitisFile;
            else a.button = r.prompt.contains(QStringLiteral("Do you wish to see")) ? forms::vbNo : forms::vbOK;
        });
        ASSERT_TRUE(Click(intro->cmdExternalLinks));
    }
    EXPECT_EQ(count(mastitisOf.arg(QStringLiteral("UK100001"))), 2) << asked.join(u'\n').toStdString();
    EXPECT_EQ(count(mastitisOf.arg(QStringLiteral("UK100003"))), 1) << asked.join(u'\n').toStdString();

    // The cases on cow 1's record, from the herd list's "Search For".
    auto gridText = [](forms::FlexGrid& grid) {
        QStringList out;
        for (long r = 0; r < grid.Rows(); ++r) {
            QStringList cells;
            for (long c = 0; c < grid.Cols(); ++c) cells << (grid.ColWidth(c) > 0 ? grid.TextMatrix(r, c) : QString());
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    };
    auto openRecord = [&](const QString& tag, const QString& picture) {
        QString health;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& list = dynamic_cast<frmAniSelect&>(form);
            ASSERT_TRUE(Click(list.txtEarTag));
            Type(list.txtEarTag, tag);
            Press(list.txtEarTag->widget(), Qt::Key_Return);   // one found: her record (below)
            ASSERT_TRUE(Click(list.cmdAbandon));
            if (list.Loaded()) forms::Unload(list);
        });
        dialogs.WhileModal([&](forms::Form& form) {
            auto& rec = dynamic_cast<frmAniRecord&>(form);
            if (rec.windowHandle()) (void)QTest::qWaitForWindowExposed(rec.windowHandle(), 2000);
            QCoreApplication::processEvents();
            EXPECT_TRUE(ClickTab(*rec.tabRecords, QStringLiteral("HOME")));
            health = gridText(*rec.flexHealth);
            KeepScreenPicture(rec, picture);
            EXPECT_TRUE(Click(rec.cmdAbandon));
            if (rec.Loaded()) forms::Unload(rec);
        });
        EXPECT_TRUE(Click(intro->cmdHerdList));
        EXPECT_EQ(dialogs.Pending(), 0);
        return health;
    };
    const QString cow1 = openRecord(QStringLiteral("UK100001"), QStringLiteral("12_2_cow_merged_mastitis.png"));
    for (const char* shown : {"02/05/24|Mastitis|FL", "20/05/24|Mastitis|BL"})
        EXPECT_TRUE(cow1.contains(QLatin1String(shown))) << shown << "\n" << cow1.toStdString();

    // 2. "Create Event from Treatment/Observation": each "Dry Tube" use
    // becomes a mastitis event of its cow on its day.
    const long before2 = count(mastitisOf.arg(QStringLiteral("UK100002")));
    asked.clear();
    {
        forms::ScriptedDialogs dialogs;
        runFromLauncher(dialogs, QStringLiteral("Create Event from Treatment/Observation"), QString());
        dialogs.WhileModal([&](forms::Form& form) {
            auto& dlg = dynamic_cast<frmDoAction&>(form);
            if (dlg.windowHandle()) (void)QTest::qWaitForWindowExposed(dlg.windowHandle(), 2000);
            QCoreApplication::processEvents();
            chooseIn(dlg.cboCreateFromCreate, QStringLiteral("Mastitis"));
            chooseIn(dlg.cboCreateFromFrom, QStringLiteral("Dry Tube"));
            KeepScreenPicture(dlg, QStringLiteral("12_3_event_from_treatment.png"));
            ASSERT_TRUE(Click(dlg.cmdCommit));
            if (dlg.Loaded()) ASSERT_TRUE(Click(dlg.cmdAbandon));
        });
        answerAll(dialogs, [](const forms::DialogRequest&, forms::DialogAnswer& a) { a.button = forms::vbOK; });
        ASSERT_TRUE(Click(intro->cmdExternalLinks));
    }
    EXPECT_EQ(count(mastitisOf.arg(QStringLiteral("UK100002"))), before2 + 1) << asked.join(u'\n').toStdString();
    EXPECT_EQ(count(mastitisOf.arg(QStringLiteral("UK100003"))), 2) << asked.join(u'\n').toStdString();
    const QString cow2 = openRecord(QStringLiteral("UK100002"), QStringLiteral("12_4_cow_event_from_treatment.png"));
    EXPECT_TRUE(cow2.contains(QStringLiteral("10/03/24|Mastitis"))) << cow2.toStdString();

    // 3. The recorder export (Do Action "SAB") for the dairy herd 123456
    // since last month's recording: cow 4, whose line "AB1" is no number,
    // cannot be sent, so the file is written with the rejection log beside it.
    xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Customers SET NAComment = 'UK123456|123456' WHERE NAID = ") +
                                     QString::number(xavora::g->g_lngHomeNAID),
                                 jet::dbFailOnError);
    asked.clear();
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& dlg = dynamic_cast<frmDoAction&>(form);
            if (dlg.windowHandle()) (void)QTest::qWaitForWindowExposed(dlg.windowHandle(), 2000);
            QCoreApplication::processEvents();
            chooseIn(dlg.cboSABOrganisation, QStringLiteral("CIS"));
            KeepScreenPicture(dlg, QStringLiteral("12_5_recorder_export.png"));
            ASSERT_TRUE(Click(dlg.cmdCommit));
            if (dlg.Loaded()) ASSERT_TRUE(Click(dlg.cmdAbandon));
        });
        answerAll(dialogs, [](const forms::DialogRequest& r, forms::DialogAnswer& a) {
            if (r.kind == forms::DialogKind::SaveFile) a.cancelled = true;
            else a.button = r.prompt.contains(QStringLiteral("Do you want to view")) ? forms::vbNo : forms::vbOK;
        });
        EXPECT_TRUE(frmDoActionShow({QStringLiteral("SAB"), false, 0, QString(), 0, intro, {}}));
    }
    auto fileText = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
    };
    EXPECT_TRUE(asked.join(u'\n').contains(QStringLiteral("CIS Export has Failed."))) << asked.join(u'\n').toStdString();
    const QString exported = fileText(home.filePath(QStringLiteral("Export/DodidIZAOut.txt")));
    const QString rejected = fileText(home.filePath(QStringLiteral("Rejected/RejectedAnimals.LOG")));
    // The cows' mastitis cases and yesterday's recordings are in the file;
    // cow 4 is in the log with the reason.
    EXPECT_TRUE(exported.contains(QStringLiteral("123456"))) << exported.toStdString();
    EXPECT_GE(exported.count(u'\n'), 4) << exported.toStdString();
    EXPECT_TRUE(rejected.contains(QStringLiteral("|AB1|||N"))) << rejected.toStdString();
    EXPECT_EQ(rejected.count(QStringLiteral("|N")), 1) << rejected.toStdString();
    EXPECT_TRUE(intro->Visible());
    CloseDown();
    EXPECT_EQ(ends, 0);
}

namespace {

// Every message a step of the maintenance screen shows, each answered with
// OK (Yes where it asks Yes or No).
struct MaintenanceMessages {
    forms::ScriptedDialogs dialogs;
    QStringList prompts;
    explicit MaintenanceMessages(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            dialogs.AnswerWith([this](const forms::DialogRequest& r) {
                prompts << r.prompt;
                forms::DialogAnswer a;
                a.button = (r.buttons & 7) == forms::vbYesNo ? forms::vbYes : forms::vbOK;
                return a;
            });
    }
};

// The rows of XavSchedule in a data-set file, opened afresh.
QStringList maintenanceDiaryRows(const QString& path)
{
    auto d = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
    QStringList rows;
    auto rs = d->OpenRecordset(QStringLiteral("SELECT SchDesc FROM XavSchedule ORDER BY SchID"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) rows << vb::NzStr(rs->Fields(0L).Value());
    rs->Close();
    d->Close();
    return rows;
}

// Chooses an entry of a combo box by typing it over what it shows.
void maintenanceChoose(forms::ComboBox* combo, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(combo));
    if (QWidget* box = xavtest::FocusIn(combo->widget())) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(combo, text);
}

// Types into a box over what it holds.
void maintenanceRetype(forms::TextBox* box, const QString& text)
{
    ASSERT_TRUE(xavtest::Click(box));
    if (QWidget* w = xavtest::FocusIn(box->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(box, text);
}

} // namespace

// An installation's maintenance by a newcomer, with the mouse and the keys:
// FARM (a small herd) opened from the command line gets a diary note and is
// closed down to the login; its Maintenance opens the start page, whose
// "Data Tools" back FARM up as set A to a memory stick; FARM changed is
// restored from set A; internal level 01 is restored over FARM.VDF (no
// FARM(1).VDF); the report parameters, the communications settings (kept
// owner-only, the password never logged) and the infectious diseases are
// edited, and the diary's disease panel shows the new disease.
TEST_F(FirstRun, ANewcomerBacksUpRestoresAndSetsUpTheInstallationFromMaintenance)
{
    using xavtest::Click;
    using xavtest::ClickTab;
    using xavtest::KeepScreenshot;
    using xavtest::Press;
    using xavtest::Type;
    HerdFixture::Options options;
    options.cows = 10;
    options.years = 1;
    options.endDate = vb::DateSerial(2025, 12, 31);
    const QString farm = home.filePath(QStringLiteral("FARM.VDF"));
    ASSERT_NO_THROW(HerdFixture::MakeHerdDataSet(home.filePath(QStringLiteral("Blank.000")), farm, options));
    {
        frmDummyMain start;
        forms::ScriptedDialogs dialogs;
        const bool started = start.Form_Load(args("/R /AR FARM,,,,,31/12/2025"));
        for (const auto& r : dialogs.Asked()) ADD_FAILURE() << r.prompt.toStdString();
        ASSERT_TRUE(started);
    }
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);

    // A note in the diary, by a double-click on its add row.
    const QString note = QStringLiteral("Check the water troughs");
    ASSERT_TRUE(Click(intro->cmdKeyHerdNotes));
    frmSchedule* diary = xavora::ScheduleForm();
    ASSERT_NE(diary, nullptr);
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& detail = dynamic_cast<frmReminderDetail&>(form);
            (void)xavtest::WaitUntilActive(detail);
            ASSERT_TRUE(Click(detail.txtScheduleDescription));
            Type(detail.txtScheduleDescription, note);
            ASSERT_TRUE(Click(detail.cmdCommit));
            if (detail.Loaded()) forms::Unload(detail);
        });
        const long addRow = diary->msgSchedule->Rows() - 1;
        long shownCol = 0;
        while (shownCol < diary->msgSchedule->Cols() - 1 && diary->msgSchedule->ColWidth(shownCol) <= 0) ++shownCol;
        diary->msgSchedule->TopRow(std::max(diary->msgSchedule->FixedRows(), addRow - 1));
        QCoreApplication::processEvents();
        ASSERT_TRUE(xavtest::ClickCell(*diary->msgSchedule, addRow, shownCol, true));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    ASSERT_TRUE(Click(diary->cmdAbandon));
    {
        const qsizetype before = restarts.size();
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(Click(intro->cmdCloseDown));
        ASSERT_EQ(restarts.size(), before + 1);
    }
    ASSERT_TRUE(maintenanceDiaryRows(farm).contains(note)) << "the note is kept";
    frmLogin* login = StartAgain();
    ASSERT_NE(login, nullptr);
    login->Show();
    QCoreApplication::processEvents();

    // A memory stick for the backup sets.
    QTemporaryDir stickParent;
    const QString stick = QDir(stickParent.path()).filePath(QStringLiteral("STICK"));
    ASSERT_TRUE(QDir().mkpath(stick));
    os::setRootMapping(QStringLiteral("E:"), stick);
    os::setDriveKind(QStringLiteral("E"), os::DriveKind::Removable);
    const QString stickRow = QStringLiteral("E: - STICK");

    // Opens Maintenance from the login and runs `act` on the form.
    auto maintenance = [&](const std::function<void(frmMaintenance&)>& act) {
        forms::ScriptedDialogs dialogs;
        bool shown = false;
        dialogs.WhileModal([&](forms::Form& form) {
            auto& m = dynamic_cast<frmMaintenance&>(form);
            shown = true;
            (void)xavtest::WaitUntilActive(m);
            act(m);
            if (m.Loaded()) forms::Unload(m);
        });
        ASSERT_TRUE(Click(login->cmdMaintenance));
        EXPECT_TRUE(shown);
    };

    // 1. The start page; "Data Tools" opens the Backup page.
    maintenance([&](frmMaintenance& m) {
        EXPECT_TRUE(m.Caption().endsWith(QStringLiteral("Maintenance")));
        EXPECT_EQ(m.lblinit[1]->Caption(), QStringLiteral("Data Tools (Backup/Restore/Transfer)"));
        KeepScreenshot(m, QStringLiteral("maintenance_1_start_page.png"));
        ASSERT_TRUE(Click(m.lblinit[1]));
        EXPECT_TRUE(m.Caption().endsWith(QStringLiteral("Data Tools (Backup/Restore/Transfer)")));
        EXPECT_EQ(m.m_strCurTabKey, QStringLiteral("BACKUP"));
        EXPECT_EQ(m.cmdAbandon->Caption(), QStringLiteral("&Back"));
        KeepScreenshot(m, QStringLiteral("maintenance_2_backup.png"));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("RESTORE")));
        KeepScreenshot(m, QStringLiteral("maintenance_3_restore.png"));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("TOTI")));
        KeepScreenshot(m, QStringLiteral("maintenance_4_transfer.png"));
        ASSERT_TRUE(Click(m.cmdAbandon));
        EXPECT_TRUE(m.fraInitialOptions->Visible()) << "Back: the start page";
        ASSERT_TRUE(Click(m.lblinit[2]));
        KeepScreenshot(m, QStringLiteral("maintenance_5_updates.png"));
        ASSERT_TRUE(Click(m.cmdAbandon));
        ASSERT_TRUE(Click(m.cmdAbandon));
        EXPECT_FALSE(m.Loaded()) << "Exit on the start page closes it";
    });

    // 2. FARM backed up as set A to the stick, changed, and restored from set A.
    const QStringList backedUp = maintenanceDiaryRows(farm);
    maintenance([&](frmMaintenance& m) {
        ASSERT_TRUE(Click(m.lblinit[1]));
        maintenanceChoose(m.cboBackUpDrives, stickRow);
        EXPECT_EQ(m.cboBackUpDrives->Text(), stickRow);
        ASSERT_TRUE(Click(m.chkBackupCycle));
        EXPECT_EQ(m.chkBackupCycle->Value(), forms::vbChecked);
        MaintenanceMessages messages(4);
        ASSERT_TRUE(Click(m.cmdCommit));
        EXPECT_TRUE(messages.prompts.contains(QStringLiteral("Data Files Backed Up Successfully")))
            << messages.prompts.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(m.Loaded()) << "the data tools close the form";
    });
    {
        auto d = jet::Database::Open(farm, ulvshared::DataSetPassword());
        d->Execute(QStringLiteral("DELETE FROM XavSchedule"), jet::dbFailOnError);
        d->Close();
    }
    ASSERT_NE(maintenanceDiaryRows(farm), backedUp);
    maintenance([&](frmMaintenance& m) {
        ASSERT_TRUE(Click(m.lblinit[1]));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("RESTORE")));
        ASSERT_TRUE(Click(m.optRestoreExternal));
        maintenanceChoose(m.cboExtResDrives, stickRow);
        Press(m.cboExtResDrives->widget(), Qt::Key_Tab);
        EXPECT_FALSE(m.cboExtResLevel->Text().isEmpty());
        // One backup set on the stick: its level box has nothing to choose,
        // and is drawn disabled, not in the focus colour.
        EXPECT_FALSE(m.cboExtResLevel->Enabled());
        EXPECT_NE(m.cboExtResLevel->BackColor(), ControlWrapper::FocusColour());
        EXPECT_TRUE(xavtest::DrawnDisabled(m.cboExtResLevel));
        EXPECT_EQ(m.cboExtResDataSets->Text(), QStringLiteral("FARM.VDF")) << "the last data set is chosen";
        KeepScreenshot(m, QStringLiteral("maintenance_6_restore_external.png"));
        EXPECT_TRUE(m.cmdCommit->Enabled());
        MaintenanceMessages messages(4);
        ASSERT_TRUE(Click(m.cmdCommit));
        EXPECT_FALSE(m.Loaded());
    });
    EXPECT_EQ(maintenanceDiaryRows(farm), backedUp) << "set A brought the rows back";

    // 3. Internal level 01 restored over FARM.VDF.  Two more close-downs keep
    // levels of FARM as it now is.
    ASSERT_TRUE(BackupPInternal::BackupInternal(farm));
    ASSERT_TRUE(BackupPInternal::BackupInternal(farm));
    maintenance([&](frmMaintenance& m) {
        ASSERT_TRUE(Click(m.lblinit[1]));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("RESTORE")));
        EXPECT_TRUE(m.optRestoreInternal->Value());
        EXPECT_EQ(m.cboIntResDataSets->Text(), QStringLiteral("FARM"));
        EXPECT_TRUE(m.cboIntResLevel->Text().startsWith(QStringLiteral("Level 00 - Saved - ")))
            << m.cboIntResLevel->Text().toStdString();
        ASSERT_TRUE(Click(m.cboIntResLevel));
        Press(m.cboIntResLevel->widget(), Qt::Key_Down);
        EXPECT_TRUE(m.cboIntResLevel->Text().startsWith(QStringLiteral("Level 01 - Saved - ")));
        MaintenanceMessages messages(2);
        ASSERT_TRUE(Click(m.cmdCommit));
        ASSERT_EQ(messages.prompts.size(), 2) << messages.prompts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages.prompts[0].startsWith(QStringLiteral("About to restore FARM DataSet to - \r\rLevel 01")));
        EXPECT_EQ(messages.prompts[1], QStringLiteral("FARM DataSet Successfully Restored"));
    });
    EXPECT_TRUE(QFile::exists(farm));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("FARM(1).VDF")))) << "FARM.VDF is replaced";
    EXPECT_EQ(maintenanceDiaryRows(farm), backedUp);

    // 4. FARM transferred out to the stick (a second installation takes it in
    // at the end).
    maintenance([&](frmMaintenance& m) {
        ASSERT_TRUE(Click(m.lblinit[1]));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("TOTI")));
        ASSERT_TRUE(Click(m.optTransfer[1]));
        EXPECT_EQ(m.cboTranOutDatasets->Text(), QStringLiteral("FARM"));
        maintenanceChoose(m.cboTranOutDrives, stickRow);
        EXPECT_EQ(m.cboTranOutDrives->Text(), stickRow);
        KeepScreenshot(m, QStringLiteral("maintenance_4_transfer_out.png"));
        MaintenanceMessages messages(2);
        ASSERT_TRUE(Click(m.cmdCommit));
        EXPECT_EQ(messages.prompts, (QStringList{QStringLiteral("Place a fresh disk in drive E\r\rPress OK to continue"),
                                                 QStringLiteral("File Transferred Successfully")}));
    });
    EXPECT_TRUE(QFile::exists(QDir(stick).filePath(QStringLiteral("FARM.VDZ"))));

    // 5. Report parameters, communications settings and infectious diseases.
    maintenance([&](frmMaintenance& m) {
        ASSERT_TRUE(Click(m.lblinit[3]));
        EXPECT_EQ(m.m_strCurTabKey, QStringLiteral("COMMS"));
        if (m.chkNoDial->Value() == forms::vbChecked) ASSERT_TRUE(Click(m.chkNoDial));
        ASSERT_TRUE(Click(m.chkOwnDialing));
        ASSERT_TRUE(Click(m.txtUserName));
        Type(m.txtUserName, QStringLiteral("farmdial"));
        ASSERT_TRUE(Click(m.txtPwd));
        Type(m.txtPwd, QStringLiteral("Tr0ughs!"));
        ASSERT_TRUE(Click(m.txtPwdC));
        Type(m.txtPwdC, QStringLiteral("Tr0ughs!"));
        KeepScreenshot(m, QStringLiteral("maintenance_7_comms.png"));
        ASSERT_TRUE(Click(m.cmdCommit));
        EXPECT_TRUE(m.fraInitialOptions->Visible()) << "saving Comms returns to the start page";

        ASSERT_TRUE(Click(m.lblinit[3]));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("BMPARAMS")));
        EXPECT_EQ(m.txtVWP->Text(), QStringLiteral("42"));
        maintenanceRetype(m.txtVWP, QStringLiteral("50"));
        EXPECT_EQ(m.txtRFrom[2]->Text(), QStringLiteral("50"));
        KeepScreenshot(m, QStringLiteral("maintenance_8_report_parameters.png"));
        ASSERT_TRUE(Click(m.cmdCommit));
        EXPECT_FALSE(m.cmdCommit->Enabled());

        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("SYSGEN")));
        KeepScreenshot(m, QStringLiteral("maintenance_9_general.png"));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("FERTEX")));
        KeepScreenshot(m, QStringLiteral("maintenance_10_fertex.png"));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("INFDIE")));
        const long diseases = m.msgInfDie->Rows();
        EXPECT_EQ(diseases, 8) << "the six defaults, the heading and the add row";
        // F2 on the grid: a new disease.
        ASSERT_TRUE(xavtest::ClickCell(*m.msgInfDie, 1, 1));
        Press(m.msgInfDie->widget(), Qt::Key_F2);
        ASSERT_TRUE(m.PicInfDieEditFrame->Visible());
        Type(m.cboInfDieOrder, QStringLiteral("2"));
        ASSERT_TRUE(Click(m.txtInfDieCode));
        Type(m.txtInfDieCode, QStringLiteral("SCAB"));
        ASSERT_TRUE(Click(m.txtinfDieProcess));
        Type(m.txtinfDieProcess, QStringLiteral("t"));
        ASSERT_TRUE(Click(m.txtInfDieDescription));
        Type(m.txtInfDieDescription, QStringLiteral("Sheep Scab"));
        KeepScreenshot(m, QStringLiteral("maintenance_11_infectious_diseases.png"));
        ASSERT_TRUE(Click(m.cmdInfDieSave));
        EXPECT_FALSE(m.PicInfDieEditFrame->Visible());
        EXPECT_EQ(m.msgInfDie->Rows(), diseases + 1);
        ASSERT_TRUE(Click(m.cmdAbandon));
        ASSERT_TRUE(Click(m.cmdAbandon));
    });
    const QString settings = QString::fromLatin1(
        os::readFile(home.filePath(FileAndPath::IniFileName(INI_XavSETTINGS, xavora::g->g_bIsFileDataValid))));
    EXPECT_TRUE(settings.contains(QStringLiteral("BMVWP,50")));
    EXPECT_TRUE(settings.contains(QStringLiteral("SCAB,Sheep Scab|2|Treatment")));
    EXPECT_FALSE(log().contains(QStringLiteral("Tr0ughs!"))) << "the password is never logged";
    for (const QFileInfo& f : QDir(home.path()).entryInfoList({QStringLiteral("*.ulv"), QStringLiteral("*.ULV")}, QDir::Files)) {
        const QByteArray text = os::readFile(f.filePath());
        if (!text.contains("OBSPWD") && !text.contains("farmdial")) continue;
        EXPECT_FALSE(text.contains("Tr0ughs!")) << f.fileName().toStdString() << " holds the password in the clear";
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                     QFileDevice::WriteOther),
                  QFileDevice::Permissions()) << f.fileName().toStdString() << " is owner-only";
    }
    forms::Unload(*login);

    // The diary's disease panel of FARM shows the new disease.
    {
        frmDummyMain again;
        forms::ScriptedDialogs dialogs;
        ASSERT_TRUE(again.Form_Load(args("/R /AR FARM,,,,,31/12/2025")));
    }
    intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(Click(intro->cmdKeyHerdNotes));
    diary = xavora::ScheduleForm();
    ASSERT_NE(diary, nullptr);
    QStringList tiles;
    for (forms::Control* c : diary->ControlArray(QStringLiteral("lblInfName")))
        if (c->Index() > 0) tiles << static_cast<forms::Label*>(c)->Caption();
    EXPECT_TRUE(tiles.contains(QStringLiteral("Sheep Scab"))) << tiles.join(QLatin1Char('|')).toStdString();
    KeepScreenshot(*diary, QStringLiteral("maintenance_12_diary_diseases.png"));
    ASSERT_TRUE(Click(diary->cmdAbandon));
    CloseDown();

    // 4, continued: a second, fresh installation takes FARM in from the stick.
    {
        xavtest::ProgramFolder second;
        frmMaintenance m;
        forms::Load(m);
        m.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(m));
        ASSERT_TRUE(Click(m.lblinit[1]));
        ASSERT_TRUE(ClickTab(*m.tabMaintainOption, QStringLiteral("TOTI")));
        ASSERT_TRUE(Click(m.optTransfer[0]));
        maintenanceChoose(m.cboTranInDrives, stickRow);
        EXPECT_TRUE(m.cboTranInDatasets->Text().startsWith(QStringLiteral("FARM (Transfer - ")))
            << m.cboTranInDatasets->Text().toStdString();
        KeepScreenshot(m, QStringLiteral("maintenance_4_transfer_in.png"));
        MaintenanceMessages messages(2);
        ASSERT_TRUE(Click(m.cmdCommit));
        EXPECT_EQ(messages.prompts,
                  (QStringList{QStringLiteral("About to transfer FARM DataSet from Drive E:\r\rDo you wish to proceed?"),
                               QStringLiteral("File Transferred Successfully")}));
        if (m.Loaded()) forms::Unload(m);
        EXPECT_EQ(maintenanceDiaryRows(second.filePath(QStringLiteral("FARM.VDF"))), backedUp)
            << "the second installation holds FARM as it was sent";
    }
    os::removeRootMapping(QStringLiteral("E:"));
    os::resetDrives();
    EXPECT_EQ(ends, 0);
}
