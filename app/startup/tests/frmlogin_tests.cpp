// The login screen offscreen: the data sets listed, Continue opening one, a
// new user offered a data set made from the reference data, the start-up
// refusals, the program password with its old stored form replaced, the
// list's seal, the processing panel and its bars, and Exit.
#include "app/Globals.h"
#include "app/conversion/driver/Chain.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/main/frmIntro.h"
#include "app/utilities/DataSetFileName.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmLogin.h"
#include "app/utilities/DataSetFileName.h"
#include "app/startup/frmLoginEntry.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/Passwords.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Screenshots kept for a look by eye, never compared.
void keepScreenshot(QWidget& w, const QString& name)
{
    xavtest::KeepScreenshot(w, name);
}

// Types a password into the login's prompt and presses OK (or Cancel).
std::function<void(forms::Form&)> typePassword(const QString& pw, bool ok = true)
{
    // The returned function runs when the prompt comes up, long after this call, so it keeps
    // copies of the password and the choice of button. The controls are found by name, so the
    // caller needs no knowledge of the form's type.
    return [pw, ok](forms::Form& f) {
        f.Find<forms::TextBox>(QStringLiteral("txtPassword"))->Text(pw);
        f.Find<forms::CommandButton>(ok ? QStringLiteral("cmdCommit") : QStringLiteral("cmdAbandon"))->Value(true);
    };
}

// Gives each test its own program folder and replaces the ways out of the program: the end is
// counted in ended, while a restart or a quit does nothing. Tests queue their answers first, then
// show the login, because its dialogs run inside ShowLoginForm.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        xavora::g->g_ProgConFlag(2);
        // Above the least size of 1024 by 768, so the login is not refused whatever screen the
        // tests run on.
        frmLogin::SetScreenSizeSource([] { return QSize(1280, 1024); });
        // The handler changes a member of this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        frmLogin::SetProgramEndHandler([this] { ++ended; });
        xavora::SetRestartProgramHandler([](const QString&, const QStringList&) { return true; });
        xavora::SetQuitProgramHandler([] {});
    }
    // The forms go first, while the handlers are still in place, so that a restart or quit asked
    // for on the way out does not reach the test process. The data set and the global settings
    // follow.
    void TearDown() override
    {
        // The login is already gone in tests that opened a data set or ended the program, so a
        // null pointer is normal here.
        if (frmLogin* f = xavora::LoginForm())
            forms::Unload(*f);
        // The main screen a Continue opened closes the data set down as it
        // goes; whatever it says is the main screen's tests' business.
        if (frmIntro* intro = xavora::MainScreen()) {
            // This local script answers up to five messages with OK. Answers not needed go away
            // with it and cannot reach another test.
            forms::ScriptedDialogs dialogs;
            for (int i = 0; i < 5; ++i) dialogs.Answer(forms::vbOK);
            forms::Unload(*intro);
        }
        xavora::SetRestartProgramHandler({});
        xavora::SetQuitProgramHandler({});
        VarSet::CloseDataSet();
        xavora::ClearOpenDataSet();
        frmLogin::SetScreenSizeSource({});
        frmLogin::SetProgramEndHandler({});
        // A static flag that the FEPA test switches on. It would otherwise stay on for the tests
        // that follow.
        Update_DataSet::m_blnShowConvertProgress = false;
    }
    // The maintenance form the login opens by itself, closed again.
    static void closeMaintenance(forms::ScriptedDialogs& dialogs)
    {
        dialogs.WhileModal([](forms::Form& form) {
            EXPECT_EQ(form.Name(), QStringLiteral("frmMaintenance"));
            forms::Unload(form);
        });
    }
    // The login shown with no data set: the maintenance form it opens
    // first closed, the offer to make one declined.
    frmLogin* showWithoutDataSet(forms::ScriptedDialogs& dialogs)
    {
        // The queue must follow the order on the screen: the maintenance form first, then the
        // question whether to make a data set. The returned pointer is null if the login did not
        // stay up, so callers check it.
        closeMaintenance(dialogs);
        dialogs.Answer(forms::vbNo);
        xavora::ShowLoginForm();
        return xavora::LoginForm();
    }
    void copyBlank()
    {
        ASSERT_TRUE(home.CopyReferenceDataSet()) << "Blank.000 is generated with the build";
    }
    // Data sets made from the reference data set, the last one used named
    // when last is given.
    void makeDataSets(const QStringList& names, const QString& last = {})
    {
        // The reference data set must be in the folder before NewDataSet is called, since the new
        // ones are made from it.
        copyBlank();
        for (const QString& name : names) {
            VarSet::NewDataSet(name);
            // A new data set opens on the set-up wizard. Marking it as set up lets a test open it
            // without scripting that form.
            home.MarkSetUp(name);
        }
        // With no name given, the last data set used stays as it was, and the login selects the
        // first one listed.
        if (!last.isEmpty())
            xavora::g->strLastDataSet = last;
    }
    QString log()
    {
        // The log is closed first so that everything written so far is in the file when it is
        // read.
        xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
        QFile f(home.filePath(QStringLiteral("Orvex.Log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    QString listFile() const { return home.filePath(QStringLiteral("filedata.ulv")); }
    // Writes one line of the data-set list through the settings writers (sealed).
    void writeListLine(const QString& section, const QString& code, const QString& values)
    {
        // The flag picks the file: when it is false, the list's name becomes filedata.tmp and the
        // line would go into the temporary list. It therefore has to be set before either call
        // below.
        xavora::g->g_bIsFileDataValid = true;
        // The first call only builds the section's text with the new line in it; the second writes
        // that text to the file.
        const QString text = xavora::fp->addLineToIni(section, code, INI_FILEDATA, values);
        xavora::fp->updateini(section, text, INI_FILEDATA);
    }
    QString storedPassword()
    {
        // Reads the list file itself, not a setting in memory. A missing section or line gives a
        // null string; otherwise the second value on the Password line is returned.
        auto d = xavora::fp->GetIniSectionDictionary(QStringLiteral("Settings"), INI_FILEDATA, nullptr, false, true);
        const vb::Variant* line = d ? d->Find(vb::Variant(QStringLiteral("Password"))) : nullptr;
        return line ? vb::NzStr(line->ArrayRef()[1]) : QString();
    }

    xavtest::ProgramFolder home;
    int ended = 0;
};

} // namespace

TEST_F(LoginTest, ListsTheDataSetsAndContinueOpensTheChosenOne)
{
    // The second data set is named as the last one used, so a selection on the first row would
    // show that the name was not followed.
    makeDataSets({QStringLiteral("FARM"), QStringLiteral("Hill & Dale")}, QStringLiteral("Hill & Dale"));
    forms::ScriptedDialogs dialogs;
    xavora::ShowLoginForm();
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(dialogs.Asked().empty()) << "nothing asked with data sets listed and no password";
    ASSERT_EQ(login->lstDataSets->ListCount(), 2);
    // The row carries more than the name, so just its beginning is compared.
    EXPECT_TRUE(login->lstDataSets->List(0).startsWith(QStringLiteral("FARM")));
    EXPECT_EQ(login->lstDataSets->ListIndex(), 1) << "the last data set used is selected";
    // In a caption a single "&" marks the access key, so the name's own "&" must be doubled to be
    // seen.
    EXPECT_EQ(login->lblDataSetNameID->Caption(), QStringLiteral("Hill && Dale"));
    // The time depends on when the file was made, so just its form is checked: two digits, two
    // digits, four digits, then hours and minutes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                    .match(login->lblLastUpdatedID->Caption())
                    .hasMatch())
        << login->lblLastUpdatedID->Caption().toStdString();
    EXPECT_TRUE(xavora::g->g_bIsFileDataValid) << "no list file yet: nothing to distrust";
    keepScreenshot(*login, QStringLiteral("login_list.png"));

    // The row that was not preselected is chosen, which proves that Continue follows the list and
    // not the last name used.
    login->lstDataSets->ListIndex(0);
    login->cmdContinue->Value(true);
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("FARM"));
    EXPECT_EQ(xavora::g->strLastDataSet, QStringLiteral("FARM"));
    EXPECT_EQ(xavora::LoginForm(), nullptr) << "the login is unloaded once the data set is open";
    EXPECT_FALSE(xavora::LoginFormLoaded());
    EXPECT_EQ(ended, 0);
}

// A data set opened from the login and closed without a change keeps its
// backup levels as they were; a change made while it was open is backed up.
TEST_F(LoginTest, ClosingADataSetOpenedUnchangedTakesNoBackup)
{
    makeDataSets({QStringLiteral("FARM")}, QStringLiteral("FARM"));
    // The newest backup level. A known text stands in for a real backup, so any backup taken would
    // show by replacing it.
    const QString level0 = home.filePath(QStringLiteral("FARM.b00"));
    {
        QFile f(level0);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the last backup");
    }
    // One whole visit: log in, run the given work, then unload the main screen, which closes the
    // data set. The script is empty, so no question is expected on the way. An ASSERT in here
    // leaves this function, not the test.
    auto openAndClose = [&](const std::function<void()>& whileOpen) {
        forms::ScriptedDialogs dialogs;
        xavora::ShowLoginForm();
        frmLogin* login = xavora::LoginForm();
        ASSERT_NE(login, nullptr);
        login->lstDataSets->ListIndex(0);
        login->cmdContinue->Value(true);
        ASSERT_NE(xavora::g_dbDataSet, nullptr);
        frmIntro* intro = xavora::MainScreen();
        ASSERT_NE(intro, nullptr);
        whileOpen();
        forms::Unload(*intro);
        EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    };
    // Each round adds one line to the log, so the count must be 1 and then 2. The second round
    // also shows that the first left nothing behind that counts as a change.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        openAndClose([] {});
        EXPECT_EQ(log().count(QStringLiteral("Closing FARM.VDF (No Backup Required)")), run);
        QFile f(level0);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("the last backup"));
        // A second level would mean that the old backup had been moved along.
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("FARM.b01"))));
    }

    // A change, even in the second the data set was opened, is backed up.
    openAndClose([] {
        // The change goes straight into the open data set, with no form involved.
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFBusinessName = 'Changed'"), jet::dbFailOnError);
    });
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("FARM.b01"))));
    QFile f(level0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), QByteArray("the last backup"));
}

// The farm's files are readable by their owner alone, whatever the file mask:
// a new data set, and the data set and backup level a close-down leaves.
TEST_F(LoginTest, DataSetsAndBackupsAreReadableByTheirOwnerAlone)
{
    // Files made as under the usual mask, which lets everyone read them.
    struct Mask {
        // umask sets the new mask and returns the old one, which the destructor puts back even if
        // an ASSERT ends the test early. Under 022 a plain new file gets 0644, so 0600 can come
        // only from the program setting it.
        mode_t old = ::umask(022);
        ~Mask() { ::umask(old); }
    } mask;
    // Gives the nine permission bits without the file's type. A missing file gives -1, which
    // equals no mode, so it fails the comparison too.
    auto mode = [&](const char* name) {
        struct stat st {};
        return ::stat(QFile::encodeName(home.filePath(QString::fromLatin1(name))).constData(), &st) == 0
                   ? int(st.st_mode & 0777) : -1;
    };
    makeDataSets({QStringLiteral("FARM")}, QStringLiteral("FARM"));
    EXPECT_EQ(mode("FARM.VDF"), 0600);
    {
        forms::ScriptedDialogs dialogs;
        xavora::ShowLoginForm();
        // FARM is already selected as the last data set used, so Continue needs no choice before
        // it.
        xavora::LoginForm()->cmdContinue->Value(true);
        ASSERT_NE(xavora::g_dbDataSet, nullptr);
        // Without this the close-down would find nothing changed and take no backup, and there
        // would be no FARM.b00 to look at.
        xavora::g->g_strLastModifiedTime.clear();   // counts as changed
        forms::Unload(*xavora::MainScreen());
    }
    // Checked a second time because closing the data set may write the file anew.
    EXPECT_EQ(mode("FARM.VDF"), 0600);
    EXPECT_EQ(mode("FARM.b00"), 0600);
}

TEST_F(LoginTest, ADataSetThatCannotBeOpenedLeavesTheLoginAsItWas)
{
    // Any file with this ending is listed, whatever is in it. The list is therefore not empty, and
    // neither the maintenance form nor the offer of a data set comes up.
    QFile junk(home.filePath(QStringLiteral("Broken.VDF")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a data set");
    // Closed before the login is shown, so that the text is on disk and the file is free to be
    // opened.
    junk.close();
    forms::ScriptedDialogs dialogs;
    xavora::ShowLoginForm();
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->lstDataSets->ListCount(), 1);
    dialogs.Answer(forms::vbOK);  // the opening's error message
    // Called directly and not through the button, because the return value tells whether a data
    // set was opened.
    EXPECT_FALSE(login->cmdContinue_Click());
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.Asked()[0].prompt.startsWith(QStringLiteral("An error occured trying to load Data Set 'Broken'")))
        << dialogs.Asked()[0].prompt.toStdString();
    // The same form must still be there, with the list back in place of the processing panel, so
    // the user can choose again.
    EXPECT_EQ(xavora::LoginForm(), login);
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_TRUE(login->picVetDataSetHolder->Visible());
    EXPECT_FALSE(login->picProcessing->Visible());
    EXPECT_TRUE(login->cmdContinue->Enabled());
    EXPECT_EQ(login->lstDataSets->ListIndex(), 0);
    EXPECT_EQ(ended, 0);
}

TEST_F(LoginTest, ANewUserIsOfferedADataSetFromTheBlankData)
{
    copyBlank();
    forms::ScriptedDialogs dialogs;
    // The maintenance form comes first; closed with nothing brought in, the
    // offer follows.  A bad name is refused in the system's words and asked again.
    closeMaintenance(dialogs);
    // The answers are Yes to the offer, a name with a slash, OK to its refusal, and then a good
    // name.
    dialogs.Answer(forms::vbYes).AnswerText(QStringLiteral("FA/RM")).Answer(forms::vbOK).AnswerText(QStringLiteral("FARM"));
    // The new data set opens on the set-up wizard, abandoned here: it comes again next time.
    dialogs.WhileModal([](forms::Form& f) {
        // 27 is the code of the Escape key.
        int key = 27;
        if (f.KeyDown) f.KeyDown(key, 0);
    });
    xavora::ShowLoginForm();
    // The six are, from 0: the maintenance form, the offer, the bad name, its refusal, the good
    // name and the set-up wizard. The indexes below rest on this order.
    ASSERT_EQ(dialogs.Asked().size(), 6u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("frmMaintenance"));
    EXPECT_EQ(dialogs.Asked()[5].prompt, QStringLiteral("frmSetUp"));
    // The lowest three bits of a message box's style tell its buttons; the icon and the default
    // button are held in higher bits and are masked off.
    EXPECT_EQ(dialogs.Asked()[1].buttons & 7, forms::vbYesNo);
    EXPECT_TRUE(dialogs.Asked()[3].prompt.contains(QStringLiteral("Invalid Data Set Name")))
        << dialogs.Asked()[3].prompt.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("FARM.VDF"))));
    // Nobody pressed Continue: making the first data set opens it as well.
    ASSERT_NE(xavora::g_dbDataSet, nullptr) << "the new data set is opened";
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("FARM"));
    EXPECT_EQ(xavora::LoginForm(), nullptr);
    EXPECT_TRUE(log().contains(QStringLiteral("Data Set Loaded: FARM")));
}

TEST_F(LoginTest, DecliningTheNewDataSetLeavesTheLoginShown)
{
    forms::ScriptedDialogs dialogs;
    frmLogin* login = showWithoutDataSet(dialogs);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->lstDataSets->ListCount(), 0);
    // With an empty list there is nothing to open.
    EXPECT_FALSE(login->cmdContinue->Enabled());
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
}

TEST_F(LoginTest, RefusesSmallScreens)
{
    struct Case {
        QSize size;
        bool refused;
    };
    // Each side is tried one pixel short by itself, 1024 by 767 and 1023 by 768. The size of 1024
    // by 768 must be enough.
    for (const Case& c : {Case{{800, 600}, true}, Case{{1024, 767}, true}, Case{{1023, 768}, true},
                          Case{{1024, 768}, false}}) {
        // The fixture counts over the whole test, so the count starts again for each size.
        ended = 0;
        // The size is captured by value, because the function is kept and may be asked again after
        // this round.
        frmLogin::SetScreenSizeSource([c] { return c.size; });
        forms::ScriptedDialogs dialogs;
        if (c.refused) {
            // A refusal shows one message and ends the program before the maintenance form or the
            // offer can come up, hence one dialog against two below.
            dialogs.Answer(forms::vbOK);
        } else {
            closeMaintenance(dialogs);
            dialogs.Answer(forms::vbNo);
        }
        xavora::ShowLoginForm();
        ASSERT_EQ(dialogs.Asked().size(), c.refused ? 1u : 2u);
        if (c.refused) {
            EXPECT_EQ(dialogs.Asked()[0].prompt, frmLogin::cnstScreenTooSmall);
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(xavora::LoginForm(), nullptr);
        } else {
            EXPECT_EQ(ended, 0);
            ASSERT_NE(xavora::LoginForm(), nullptr);
            // Unloaded so that another case would start with a fresh login.
            forms::Unload(*xavora::LoginForm());
        }
    }
    EXPECT_TRUE(DateSettingTranslatesDates());
}

TEST_F(LoginTest, ProgramPasswordAskedUntilRightAndOldFormReplaced)
{
    // An installation of an older version: the password in the old encoding,
    // its comma written "[comma]".
    const QString old = Shared_Functions::EncodePassword(QStringLiteral("Moo,cow1"));
    writeListLine(QStringLiteral("Settings"), QStringLiteral("Password"),
                  QString(old).replace(QLatin1Char(','), QStringLiteral("[comma]")));
    // writeListLine leaves the flag true. Clearing it makes the login find out for itself that the
    // list's seal is good.
    xavora::g->g_bIsFileDataValid = false;

    {
        forms::ScriptedDialogs dialogs;
        // The first attempt differs in one capital letter and must be refused: unlike the user
        // passwords, the program password is compared exactly.
        dialogs.WhileModal(typePassword(QStringLiteral("moo,cow1")))
            .Answer(forms::vbOK)
            .WhileModal(typePassword(QStringLiteral("Moo,cow1")));
        closeMaintenance(dialogs);   // no data sets: the maintenance form,
        dialogs.Answer(forms::vbNo); // then no new one now
        xavora::ShowLoginForm();
        ASSERT_NE(xavora::LoginForm(), nullptr);
        ASSERT_GE(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Pending(), 0);
        // Entry 0 is the password prompt itself, so the message about the first attempt is entry
        // 1.
        EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("Invalid Password Please Try Again"));
        EXPECT_EQ(ended, 0);
    }
    const QString stored = storedPassword();
    EXPECT_TRUE(xavora::Passwords::IsHashedForm(stored)) << stored.toStdString();
    // Storing the new form changes the list file, which breaks its old seal. Without a new one the
    // next run would turn to the temporary list and not find the password.
    EXPECT_TRUE(CRCStuff::IsSealValid(listFile())) << "the list is sealed again after the change";
    EXPECT_FALSE(log().contains(QStringLiteral("Moo"))) << "no password in the log";
    forms::Unload(*xavora::LoginForm());

    // The next run takes the new form at once; leaving the prompt ends the program.
    {
        forms::ScriptedDialogs dialogs;
        // A single prompt is queued, so the hashed form must accept the password at the first
        // attempt.
        dialogs.WhileModal(typePassword(QStringLiteral("Moo,cow1")));
        closeMaintenance(dialogs);
        dialogs.Answer(forms::vbNo);
        xavora::ShowLoginForm();
        EXPECT_NE(xavora::LoginForm(), nullptr);
        // The password prompt, the maintenance form and the offer; there is no message about a
        // wrong password.
        EXPECT_EQ(dialogs.Asked().size(), 3u);
        forms::Unload(*xavora::LoginForm());
    }
    {
        forms::ScriptedDialogs dialogs;
        // The button decides and not the text: a password is typed, but the prompt is left by its
        // other button. Nothing more is queued, as the program must end there.
        dialogs.WhileModal(typePassword(QStringLiteral("anything"), false));
        xavora::ShowLoginForm();
        EXPECT_EQ(xavora::LoginForm(), nullptr);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(LoginTest, TheListSealDecidesWhichListFileIsUsed)
{
    // The form is made but not shown, so none of its dialogs run and the seal check can be called
    // alone.
    frmLogin login;
    // Missing: a new installation, trusted.
    xavora::g->g_bIsFileDataValid = false;
    // The flag was set false first, so a true after the call must come from the check.
    login.CheckFileDataSeal();
    EXPECT_TRUE(xavora::g->g_bIsFileDataValid);

    // Sealed by the settings writers: trusted.
    writeListLine(QStringLiteral("Security"), QStringLiteral("FARM.VDF"), QStringLiteral("01/02/2024"));
    // The writer itself sets the flag true, so it is cleared again for the check to decide.
    xavora::g->g_bIsFileDataValid = false;
    login.CheckFileDataSeal();
    EXPECT_TRUE(xavora::g->g_bIsFileDataValid);

    // Edited outside the program: the seal fails and the temporary list is used.
    QFile f(listFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const QByteArray sealed = bytes;
    // One digit changes and the length stays the same, so the seal has to depend on the content
    // and not on the size.
    bytes.replace("01/02/2024", "01/02/2025");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    login.CheckFileDataSeal();
    EXPECT_FALSE(xavora::g->g_bIsFileDataValid);
    // The flag leads to another file name, so reading and writing go to the temporary list and the
    // altered file is left alone.
    EXPECT_EQ(FileAndPath::IniFileName(INI_FILEDATA, xavora::g->g_bIsFileDataValid), QStringLiteral("filedata.tmp"));
    EXPECT_TRUE(log().contains(QStringLiteral("Data Set List failed its checksum")));
    // A program flavour whose writers never seal the list does not check it.
    xavora::g->conXavora = 0;
    // The altered file is still in place, so a true here shows that no check was made.
    login.CheckFileDataSeal();
    EXPECT_TRUE(xavora::g->g_bIsFileDataValid);
    // This is a global setting, so it has to be put back before the checks below and before other
    // tests.
    xavora::g->conXavora = 1;

    // Just made and never written: sealed now and trusted; with data lines under
    // the provisional mark it is not.
    const QByteArray provisional = "\r\n#Saved From Xavora SV\r\n#FileData Data Version :0.0.004\r\n"
                                   "#File Data Follows\r\n[checksum]\r\nPROVISONAL FILEDATA\r\n";
    struct Case {
        QByteArray content;
        bool valid;
    };
    // The second content puts a section with one data line in front of the mark. Such a list is
    // neither trusted nor sealed.
    for (const Case& c : {Case{provisional, true},
                          Case{QByteArray(provisional).replace("[checksum]", "[Security]\r\nFARM.VDF,x\r\n[checksum]"),
                               false}}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        login.CheckFileDataSeal();
        EXPECT_EQ(xavora::g->g_bIsFileDataValid, c.valid);
        // The good file has been sealed by the check itself, while the other is left without a
        // valid seal.
        EXPECT_EQ(CRCStuff::IsSealValid(listFile()), c.valid);
    }
}

TEST_F(LoginTest, ProcessingPanelAndBarsNeverBeyondTheirMaxima)
{
    forms::ScriptedDialogs dialogs;
    frmLogin* login = showWithoutDataSet(dialogs);
    ASSERT_NE(login, nullptr);
    // The panel's text takes the name from here and doubles its "&" for the caption.
    xavora::g->g_strCurrentDataSet = QStringLiteral("Hill & Dale");

    // While a conversion is shown, the panel takes the place of the list, the bars are visible and
    // Exit is disabled.
    login->SetProcessingFrame(true, false, QStringLiteral("Converting FEPA Records"), true);
    EXPECT_EQ(login->lblAction->Caption(), QStringLiteral("Converting FEPA Records Converting Hill && Dale data.\n"));
    EXPECT_TRUE(login->picProcessing->Visible());
    EXPECT_FALSE(login->picVetDataSetHolder->Visible());
    EXPECT_TRUE(login->fraProgress->Visible());
    EXPECT_FALSE(login->cmdExit->Enabled());

    // A greatest value of 0 must be accepted. The item bar then simply stays at 0 through the
    // steps below.
    login->InitialiseItemProgress(0);
    login->InitialiseOverallProgress(4);
    // The switches choose which of the two bars is seen. Each text is the caption beside its bar,
    // and an empty one gives the standard caption, as checked further on.
    login->SetUpProgress(false, QString(), true, QStringLiteral("Usage Records"));
    EXPECT_FALSE(login->prgItem->Visible());
    EXPECT_TRUE(login->prgOverall->Visible());
    EXPECT_EQ(login->lblOverallProgress->Caption(), QStringLiteral("Usage Records"));
    struct Step {
        long item, overall;
        double itemAfter, overallAfter;
    };
    // The steps are added to the bars and held within their limits. With a greatest value of 4 the
    // overall bar goes 0 + 1 = 1, 1 + 2 = 3, 3 + 5 held at 4, 4 - 1 = 3, and 3 + 9 held at 4.
    for (const Step& s : {Step{1, 1, 0, 1}, Step{0, 2, 0, 3}, Step{0, 5, 0, 4}, Step{-3, -1, 0, 3}, Step{0, 9, 0, 4}}) {
        login->UpdateProgress(s.item, s.overall);
        EXPECT_EQ(login->prgItem->Value(), s.itemAfter);
        EXPECT_EQ(login->prgOverall->Value(), s.overallAfter);
    }
    // A new greatest value also starts the bar again from 0.
    login->InitialiseItemProgress(10);
    EXPECT_EQ(login->prgItem->Value(), 0);
    login->UpdateProgress(4, 0);
    login->SetUpProgress(true, QString(), true, QString());
    EXPECT_EQ(login->lblItemProgress->Caption(), QStringLiteral("Current File"));
    EXPECT_EQ(login->lblOverallProgress->Caption(), QStringLiteral("Overall Progress"));
    keepScreenshot(*login, QStringLiteral("login_processing.png"));

    // The same panel without the conversion: the bars go and the text speaks of loading the data
    // set.
    login->SetProcessingFrame(false, false, QString(), true);
    EXPECT_FALSE(login->fraProgress->Visible()) << "loading shows no bars";
    EXPECT_TRUE(login->lblAction->Caption().contains(QStringLiteral("Hill && Dale")));
    // This call ends the processing: the list comes back and Exit can be used again.
    login->SetProcessingFrame(false, true, QString(), false);
    EXPECT_TRUE(login->picVetDataSetHolder->Visible());
    EXPECT_FALSE(login->picProcessing->Visible());
    EXPECT_TRUE(login->cmdExit->Enabled());
}

// The conversion's FEPA step moves the login's overall bar once per row.
TEST_F(LoginTest, FepaConversionStepShowsItsRowsOnTheLogin)
{
    forms::ScriptedDialogs dialogs;
    frmLogin* login = showWithoutDataSet(dialogs);
    ASSERT_NE(login, nullptr);

    // A database with just the two tables the step works on, so no full data set has to be
    // converted.
    auto db = jet::Database::Create(home.filePath(QStringLiteral("scratch.000")), QString());
    xavora::SetOpenDataSet(db);
    // There are three FEPA rows but two Usage rows, numbered 1 and 3. The bar's expected 3
    // therefore shows that it counts FEPA rows and not Usage rows.
    for (const char* sql :
         {"CREATE TABLE FEPA (FEID LONG, FETimeIn DATETIME, FETimeOut DATETIME, FEAppRate DOUBLE, FELeraps TEXT(10))",
          "CREATE TABLE Usage (UseDSIDType TEXT(2), UseDSLoc LONG, UseLSIDType TEXT(2), UseLSID LONG, "
          "UseDate DATETIME, UseNAID LONG)",
          "INSERT INTO FEPA VALUES (1, #01/01/2004 08:00:00#, #01/01/2004 09:00:00#, 1, '')",
          "INSERT INTO FEPA VALUES (2, #01/01/2004 08:00:00#, #01/01/2004 09:00:00#, 1, '')",
          "INSERT INTO FEPA VALUES (3, #01/01/2004 08:00:00#, #01/01/2004 09:00:00#, 1, '')",
          "INSERT INTO Usage VALUES ('ZZ', 1, 'F1', 7, #03/05/2004#, 1)",
          "INSERT INTO Usage VALUES ('ZZ', 3, 'F1', 8, #03/05/2004#, 1)"})
        db->Execute(QString::fromLatin1(sql), jet::dbFailOnError);
    xavora::g->g_strCurrentDataSet = QStringLiteral("FARM");
    // Must be set before the step runs for it to show its progress on the login. TearDown clears
    // it.
    Update_DataSet::m_blnShowConvertProgress = true;
    // The step is looked up by its version and called by itself, without the chain of conversions
    // around it.
    const auto* work = Update_DataSet::FindStepWork(QStringLiteral("3.5.51"));
    ASSERT_NE(work, nullptr);
    (*work)(*db, false);

    EXPECT_TRUE(login->lblAction->Caption().startsWith(QStringLiteral("Converting FEPA Records Converting FARM data.")));
    EXPECT_FALSE(login->prgItem->Visible());
    EXPECT_EQ(login->lblOverallProgress->Caption(), QStringLiteral("Usage Records"));
    // Both the limit and the final value are 3, so the bar moved for every row, including the one
    // without a Usage row.
    EXPECT_EQ(login->prgOverall->Max(), 3);
    EXPECT_EQ(login->prgOverall->Value(), 3);
}

// After a successful conversion the driver puts the panel back to its loading text.
TEST_F(LoginTest, SuccessfulConversionPutsTheLoadingTextBack)
{
    forms::ScriptedDialogs dialogs;
    frmLogin* login = showWithoutDataSet(dialogs);
    ASSERT_NE(login, nullptr);

    const QString path = home.filePath(QStringLiteral("Farm.VDF"));
    auto db = jet::Database::Create(path, ulvshared::DataSetPassword());
    xavora::SetOpenDataSet(db);
    // Just the tables and fields needed here, with one row each. The version in Control must agree
    // with g_strDataVerNo, set below.
    for (const char* sql : {"CREATE TABLE Control (CFDataVerNo TEXT(14), CFDemoDataNoIs012IsYes LONG, "
                            "CFXavLastRunVer TEXT(20), CFXavCreatedDate DATETIME, CFXavLastRefreshDate DATETIME)",
                            "INSERT INTO Control VALUES ('7.3.52', 0, '', #1/1/1961#, #1/1/1961#)",
                            "CREATE TABLE Customers (NAID LONG, NARecType TEXT(10), NACountryCode TEXT(2), "
                            "NAOrganic TEXT(10))",
                            "INSERT INTO Customers VALUES (3, '^', 'E', '')"})
        db->Execute(QString::fromLatin1(sql), jet::dbFailOnError);
    xavora::g->g_strCurrentDataSet = QStringLiteral("Farm");
    xavora::g->g_strDataVerNo = QStringLiteral("7.3.52");
    // The lookup hands out a pointer to this, so it is static and outlives each call.
    static const Update_DataSet::StepWork nothing = [](jet::Database&, bool) {};
    // Every step now does nothing. The driver can run from 7.3.52 to the current version on these
    // two small tables.
    Update_DataSet::SetStandInWorks([](const QString&) -> const Update_DataSet::StepWork* { return &nothing; });
    login->SetProcessingFrame(true, false, QStringLiteral("Converting Something"), true);  // as a step leaves it

    const bool converted = Update_DataSet::ConvertDataSet(nullptr, false, path, xavora::g_dbDataSet, false);
    // Taken out before the checks, so that a failing one cannot leave the empty steps in place for
    // other tests.
    Update_DataSet::SetStandInWorks({});
    EXPECT_TRUE(converted);
    // The version has moved to the current one although the steps were empty, so it is the driver
    // that advances it.
    EXPECT_EQ(xavora::g->g_strDataVerNo, Update_DataSet::cnstCurrentDataVersion);
    EXPECT_FALSE(login->fraProgress->Visible());
    EXPECT_EQ(login->lblAction->Caption(), QStringLiteral("Loading Farm data - Please Wait..."));
}

TEST_F(LoginTest, ExitLogsEndAndTheFormsNotClosedDownProperly)
{
    forms::ScriptedDialogs dialogs;
    frmLogin* login = showWithoutDataSet(dialogs);
    ASSERT_NE(login, nullptr);

    // Stands for a form somebody forgot to close. Its running timer would keep firing if Exit did
    // not stop it.
    forms::Form stray(QStringLiteral("frmStray"));
    auto* timer = stray.Add<forms::Timer>(QStringLiteral("tmrWatch"));
    timer->Interval(600);
    timer->Enabled(true);
    forms::Load(stray);

    login->cmdExit->Value(true);
    EXPECT_EQ(ended, 1);
    // Exit must stop the timer and unload the form, and not merely report it.
    EXPECT_FALSE(timer->Enabled());
    EXPECT_FALSE(stray.Loaded());
    EXPECT_EQ(xavora::LoginForm(), nullptr);
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("<2>End: Data="))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("frmStray not closed down properly"))) << text.toStdString();
    // The login is still loaded while it looks for forms left open, so it must leave itself out of
    // the report.
    EXPECT_FALSE(text.contains(QStringLiteral("frmLogin not closed down properly")));
}

// The login opens the maintenance form by itself when it comes up: with no
// data set to list (unless the installation takes its data sets from a
// server), after a program update (on the form's Updates page) and in its
// maintenance mode.  With still no data set when the form closes, the offer
// of a new one follows; one a transfer in brought is listed and selected, and
// nothing is offered.
TEST_F(LoginTest, TheMaintenanceFormComesFirstWhenItIsDue)
{
    // After the name come the conditions of the case, and then what is expected: whether the
    // maintenance form opens and whether a new data set is offered.
    struct Case {
        const char* name;
        bool dataSet, update, maintenanceMode, server, transferIn;
        bool opened, offered;
    };
    const Case cases[] = {
        {"no data set", false, false, false, false, false, true, true},
        {"no data set, one transferred in", false, false, false, false, true, true, false},
        {"after a program update", true, true, false, false, false, true, false},
        {"in the maintenance mode", true, false, true, false, false, true, false},
        {"a data set listed", true, false, false, false, false, false, false},
        {"no data set, the data sets on a server", false, false, false, true, false, false, true},
    };
    copyBlank();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one folder, so data sets made in an earlier round are removed first.
        for (const QString& f : QDir(home.path()).entryList({QStringLiteral("*.VDF")})) QFile::remove(home.filePath(f));
        if (c.dataSet) VarSet::NewDataSet(QStringLiteral("FARM"));
        if (c.server) {
            // This setting is not taken out again, so the server case has to stay last in the
            // table.
            const QString t = xavora::fp->addLineToIni(QStringLiteral("onfarm"), QStringLiteral("Server Location"),
                                                       INI_XavSETTINGS, home.filePath(QStringLiteral("server")));
            xavora::fp->updateini(QStringLiteral("onfarm"), t, INI_XavSETTINGS);
        }
        xavora::g->g_blnUpdate = c.update;
        forms::ScriptedDialogs dialogs;
        bool opened = false;
        QString page;
        if (c.opened)
            dialogs.WhileModal([&](forms::Form& form) {
                opened = form.Name() == QLatin1String("frmMaintenance");
                // The page is noted only if the tabs exist, are visible and have one selected;
                // otherwise it stays empty.
                if (auto* tabs = form.Find<forms::TabStrip>(QStringLiteral("tabMaintainOption"));
                    tabs && tabs->Visible() && tabs->SelectedItem())
                    page = tabs->SelectedItem()->Key();
                // Done while the form is still open, because the login looks for new data sets and
                // for this name as soon as the form closes.
                if (c.transferIn) {
                    // What a transfer in leaves: the data set, and its name for the login.
                    VarSet::NewDataSet(QStringLiteral("MOOR"));
                    xavora::LoginForm()->pm_strDataToShow = QStringLiteral("MOOR");
                }
                forms::Unload(form);
            });
        // Queued after the maintenance form, since the offer comes when that form has closed and
        // there is still no data set.
        if (c.offered) dialogs.Answer(forms::vbNo);
        xavora::ShowLoginForm(c.maintenanceMode);
        frmLogin* login = xavora::LoginForm();
        ASSERT_NE(login, nullptr);
        // Catches the case where something expected did not come up, as its answer would still be
        // waiting.
        EXPECT_EQ(dialogs.Pending(), 0);
        EXPECT_EQ(opened, c.opened);
        bool offered = false;
        // The dialogs are searched by their text, because the offer's place among them depends on
        // whether the maintenance form came first.
        for (const auto& asked : dialogs.Asked())
            offered = offered || asked.prompt.startsWith(QStringLiteral("There are no Data Sets to open."));
        EXPECT_EQ(offered, c.offered);
        if (c.opened && !dialogs.Asked().empty())
            EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("frmMaintenance")) << "the maintenance form first";
        if (c.update) EXPECT_EQ(page, QStringLiteral("PU")) << "on the Updates page";
        if (c.transferIn) {
            ASSERT_EQ(login->lstDataSets->ListCount(), 1);
            EXPECT_EQ(login->lstDataSets->ListIndex(), 0);
            EXPECT_EQ(login->lblDataSetNameID->Caption(), QStringLiteral("MOOR"));
            EXPECT_TRUE(login->cmdContinue->Enabled());
        }
        EXPECT_FALSE(login->pm_blnMaintenanceMode) << "the mode opens the form once";
        forms::Unload(*login);
        // A global that the next login would read as another update just made.
        xavora::g->g_blnUpdate = false;
    }
}

// The first data set given a name the data-set list cannot hold: what it
// was set right to and why told, the name asked for again set right, and
// nothing made meanwhile.  One of which nothing is left is asked for again
// as it was typed, with the rule.
TEST_F(LoginTest, TheFirstDataSetsNameTheListCannotHoldIsAskedForAgainSetRight)
{
    copyBlank();
    // Longer than the list allows, so the expected offer is its first kDataSetNameMaxLength
    // characters.
    const QString longName(250, QLatin1Char('L'));
    const struct {
        QString typed, offered;
    } cases[] = {
        {QStringLiteral("SMITH, SONS"), QStringLiteral("SMITH SONS")},
        {QStringLiteral("[FIELD"), QStringLiteral("FIELD")},
        {QStringLiteral("#X"), QStringLiteral("X")},
        {QStringLiteral("LLŶN"), QStringLiteral("LLN")},
        {longName, longName.left(Temp_Shared_Stuff::kDataSetNameMaxLength)},
        {QStringLiteral("[#"), QStringLiteral("[#")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { forms::Unload(form); });
        // Yes to the offer, the name, OK to the message, and then Cancel at the second question.
        // Cancelling keeps any data set from being made.
        dialogs.Answer(forms::vbYes).AnswerText(c.typed).Answer(forms::vbOK).Cancel();
        xavora::ShowLoginForm();
        frmLogin* login = xavora::LoginForm();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(dialogs.Pending(), 0);
        std::vector<forms::DialogRequest> names;
        bool told = false;
        // For "[#" both characters would have to go and nothing would remain. The name is then
        // offered as typed, and the message gives the rule instead of a corrected name.
        const QString why = c.offered == c.typed ? Temp_Shared_Stuff::DataSetNameRule()
                                                 : Temp_Shared_Stuff::DataSetNameSetRight(c.typed, c.offered);
        for (const auto& asked : dialogs.Asked()) {
            if (asked.prompt == QStringLiteral("Please enter a name for the new Data Set:")) names.push_back(asked);
            // The message is compared from its end, so any text in front of it does not matter.
            told = told || asked.prompt.endsWith(QStringLiteral("Invalid Data Set Name - ") + c.typed +
                                                 QStringLiteral("\r\n") + why);
        }
        EXPECT_TRUE(told);
        ASSERT_EQ(names.size(), 2u);
        // The first question suggests FARM; the second suggests the name set right.
        EXPECT_EQ(names[0].defaultText, QStringLiteral("FARM"));
        EXPECT_EQ(names[1].defaultText, c.offered);
        // Neither the refused name nor the cancelled question may leave a file behind.
        EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.VDF")}), QStringList());
        forms::Unload(*login);
    }
}

TEST_F(LoginTest, MaintenanceSelectsTheDataSetItWasGiven)
{
    // No last data set is named, so the login starts on the first row and the move to the second
    // can be seen.
    makeDataSets({QStringLiteral("FARM"), QStringLiteral("Moor")});
    forms::ScriptedDialogs dialogs;
    xavora::ShowLoginForm();
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->lstDataSets->ListIndex(), 0);
    // Set by hand in place of the maintenance form, which would leave the name of the data set to
    // show here.
    login->pm_strDataToShow = QStringLiteral("Moor");
    // The maintenance form, closed with Exit.
    QString shown;
    dialogs.WhileModal([&](forms::Form& form) {
        shown = form.Name();
        forms::Unload(form);
    });
    login->cmdMaintenance->Value(true);
    EXPECT_EQ(shown, QStringLiteral("frmMaintenance"));
    EXPECT_EQ(login->lstDataSets->ListIndex(), 1);
    EXPECT_EQ(login->lblDataSetNameID->Caption(), QStringLiteral("Moor"));
    EXPECT_EQ(xavora::g->strLastDataSet, QStringLiteral("Moor"));
    // The name is used once. Left in place, it would take the selection back the next time the
    // form was closed.
    EXPECT_TRUE(login->pm_strDataToShow.isEmpty());
}

TEST_F(LoginTest, EachDataSetIsATileAndADoubleClickOpensIt)
{
    makeDataSets({QStringLiteral("FARM"), QStringLiteral("Hill & Dale")}, QStringLiteral("Hill & Dale"));
    forms::ScriptedDialogs dialogs;
    xavora::ShowLoginForm();
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    clsBlockDisplay* tiles = login->DataSetTiles();
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->dicNotes().size(), 2u);
    // Tiles are numbered from 1 and looked up by that number as text, while the rows of the list
    // start at 0. Tile 2 is therefore row 1.
    auto hill = tiles->Block(QStringLiteral("2"));
    // A tile holds the name twice: plain for the file, and with "&" doubled for its caption.
    EXPECT_EQ(hill->DataSetFileName(), QStringLiteral("Hill & Dale"));
    EXPECT_EQ(hill->DataSetName(), QStringLiteral("Hill && Dale"));
    EXPECT_TRUE(hill->IsTagged()) << "the last data set used is the chosen tile";
    EXPECT_EQ(hill->BlockPicture()->BackColor(), forms::RGB(128, 255, 128));
    EXPECT_FALSE(tiles->Block(QStringLiteral("1"))->IsTagged());
    auto* tile1 = login->Find(QStringLiteral("PicDataHolder"), 1);
    auto* tile2 = login->Find(QStringLiteral("PicDataHolder"), 2);
    ASSERT_TRUE(tile1 && tile2);
    // The second tile stands to the right of the first, one tile's width and a gap of 50 further
    // on.
    EXPECT_EQ(tile2->Left(), 50 + login->PicDataHolder->Width() + login->PicDataHolder->Left());
    // Two tiles fit without scrolling, so the bar has nothing to do.
    EXPECT_FALSE(login->scrVetDatasetScroller->Enabled());
    QCoreApplication::processEvents();
    keepScreenshot(*login, QStringLiteral("login_tiles.png"));

    // A click chooses the tile and shows its details.
    tile1->Click();
    EXPECT_EQ(login->lstDataSets->ListIndex(), 0);
    EXPECT_EQ(login->lblDataSetNameID->Caption(), QStringLiteral("FARM"));
    EXPECT_TRUE(tiles->Block(QStringLiteral("1"))->IsTagged());
    // Choosing one tile must release the other, so that just one is marked.
    EXPECT_FALSE(hill->IsTagged());

    // A double-click on the other tile's line opens its data set.
    login->Find(QStringLiteral("lblDataLine2"), 2)->DblClick();
    QCoreApplication::processEvents();
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("Hill & Dale"));
    EXPECT_EQ(xavora::g->strLastDataSet, QStringLiteral("Hill & Dale"));
    EXPECT_EQ(xavora::LoginForm(), nullptr);
}

TEST_F(LoginTest, ManyDataSetsScrollToTheLastRow)
{
    QStringList names;
    // The number is padded to two digits so that sorting by name gives the same order as counting;
    // otherwise FARM10 would come before FARM2.
    for (int i = 1; i <= 21; ++i)
        names << QStringLiteral("FARM%1").arg(i, 2, 10, QLatin1Char('0'));
    makeDataSets(names, QStringLiteral("FARM21"));
    forms::ScriptedDialogs dialogs;
    xavora::ShowLoginForm();
    frmLogin* login = xavora::LoginForm();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->scrVetDatasetScroller->Enabled());
    // Six rows of four, four visible: the last row is two steps down, and the
    // last data set used is scrolled into view.
    EXPECT_EQ(login->scrVetDatasetScroller->Max(), 2);
    // The bar counts rows: six rows less the four visible ones leave two steps.
    EXPECT_EQ(login->scrVetDatasetScroller->Value(), 2);
    auto* last = login->Find(QStringLiteral("PicDataHolder"), 21);
    EXPECT_GE(last->Top(), 0);
    // The whole tile has to lie within its holder, not just its upper edge.
    EXPECT_LE(last->Top() + last->Height(), login->picVetDataSetHolder->Height());
    QCoreApplication::processEvents();
    keepScreenshot(*login, QStringLiteral("login_tiles_scrolled.png"));

    // Down to three data sets, which all fit: the first stands in view again
    // and the bar, disabled, shows its top.
    for (int i = 4; i <= 21; ++i)
        ASSERT_TRUE(QFile::remove(home.filePath(QStringLiteral("FARM%1.VDF").arg(i, 2, 10, QLatin1Char('0')))));
    // The files were removed without the login knowing, so it must read the folder again. The bar
    // stood at 2 and has to come back to 0, or the three remaining tiles would stay out of view.
    login->RefreshDataSets();
    QCoreApplication::processEvents();
    EXPECT_FALSE(login->scrVetDatasetScroller->Enabled());
    EXPECT_EQ(login->scrVetDatasetScroller->Value(), 0);
    auto* first = login->Find(QStringLiteral("PicDataHolder"), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->Top(), 0);
}

TEST_F(LoginTest, ChoosingWhatToSynchroniseStepsEachTilesChoice)
{
    forms::ScriptedDialogs dialogs;
    frmLogin* login = showWithoutDataSet(dialogs);
    ASSERT_NE(login, nullptr);
    std::vector<VarSet::DataSetListEntry> server(3);
    server[0].name = QStringLiteral("Alpha");
    server[1].name = QStringLiteral("Beta");
    server[2].name = QStringLiteral("Gamma");
    // The last argument names the data sets already on this machine's list of choices. Alpha and
    // Beta start at 2, and Gamma, which is not named, starts at 1.
    login->EnterSyncChoice(server, home.path(), QStringLiteral("Alpha,Beta"));
    EXPECT_TRUE(login->InSyncChoice());
    EXPECT_TRUE(login->picSyncKey->Visible());
    clsBlockDisplay* tiles = login->DataSetTiles();
    EXPECT_EQ(tiles->Block(QStringLiteral("1"))->SyncTag(), 2);
    EXPECT_EQ(tiles->Block(QStringLiteral("3"))->SyncTag(), 1);
    auto* symbol = login->Find(QStringLiteral("PicDataSyncSymbol"), 1);
    EXPECT_TRUE(symbol->Visible());
    EXPECT_EQ(symbol->ToolTipText(), QStringLiteral("Synchronise and make available on this machine"));

    // A click moves a tile between 2 and 4, or from 1 to 3, so the starting value decides which
    // pair it keeps to. A double-click steps the choice too and opens nothing.
    login->Find(QStringLiteral("PicDataHolder"), 2)->Click();    // 2 -> 4
    login->Find(QStringLiteral("PicDataHolder"), 3)->Click();    // 1 -> 3
    login->PicDataHolder_DblClick(1);                            // 2 -> 4
    login->PicDataHolder_DblClick(1);                            // 4 -> 2
    EXPECT_EQ(login->lstDataSets->ListIndex(), -1) << "no data set is opened while choosing";
    // An offscreen grab draws tiles made after the window was shown only
    // once the window has been shown again.
    login->hide();
    login->show();
    QCoreApplication::processEvents();
    keepScreenshot(*login, QStringLiteral("login_sync_choice.png"));

    // Leaving hands over the choices and clears the tiles, so the result must be taken from this
    // call.
    const auto chosen = login->LeaveSyncChoice();
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].SyncTag, 2);
    EXPECT_EQ(chosen[1].SyncTag, 4);
    EXPECT_EQ(chosen[2].SyncTag, 3);
    EXPECT_EQ(chosen[2].DataSetFileName, QStringLiteral("Gamma"));
    // Entries come back in the order given, and each carries the number of its tile, counted from
    // 1.
    EXPECT_EQ(chosen[2].NoteVisID, 3);
    EXPECT_FALSE(login->InSyncChoice());
    EXPECT_FALSE(login->picSyncKey->Visible());
    EXPECT_TRUE(login->DataSetTiles()->dicNotes().empty());
}
