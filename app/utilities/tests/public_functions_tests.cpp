// Public_Functions: text formats, status texts, the drill-down array,
// diary system entries and the password prompt.
#include "app/utilities/Public_Functions.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/tests/ParamPrompt.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScratchDataSet.h"
#include "app/ui/frmNotYet.h"
#include "app/utilities/Passwords.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"

#include <QApplication>
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace public_functions_tests {

namespace {

using namespace Public_Functions;

TEST(Public_Functions, MaskedNumbersAndDigitsAreNormalised)
{
    struct Case { const char* in; const char* out; };
    for (const Case& c : {Case{"12/345/6789-__", "12/345/6789"}, Case{"1_/34_/678_-__", "01/034/0678"},
                          Case{"__/___/____-__", ""}, Case{"12/345/6789-1_", "12/345/6789-01"},
                          Case{"", ""}})
        EXPECT_EQ(FormatCPHFromMask(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    for (const Case& c : {Case{"12-34-56", "12-34-56"}, Case{"1_-3_-__", "01-03-00"}, Case{"__-__-__", ""}})
        EXPECT_EQ(FormatSortCode(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    struct Four { const char* in; bool digits; const char* out; };
    for (const Four& c : {Four{"AB12345", true, "2345"}, Four{"7", true, "0007"}, Four{"", true, "0000"},
                          Four{"  x1 ", false, "x1"}})
        EXPECT_EQ(FormatFourDigits(QString::fromLatin1(c.in), c.digits), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(GetNumberFormat(0), "###0");
    EXPECT_EQ(GetNumberFormat(-2), "###0");
    EXPECT_EQ(GetNumberFormat(3), "###0.000");
}

// Amounts read back as they are shown: with their thousands and the data
// set's currency symbol; text that is no number as far as it is one.
TEST(Public_Functions, AmountsAreReadTheWayTheyAreShown)
{
    if (!xavora::g) xavora::CreateGlobalObjects();
    auto& g = *xavora::g;
    const QString symbol = g.g_strCurSymbol;
    g.g_strCurSymbol = QStringLiteral("\u20ac ");
    const struct {
        const char* shown;
        double amount;
    } cases[] = {{"1,234.50", 1234.5}, {"  12,345,678.9 ", 12345678.9}, {"\u20ac1,000", 1000}, {"-1,000.25", -1000.25},
                 {"30", 30},           {"", 0},                       {"12abc", 12},        {"abc", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AmountFromText(QString::fromUtf8(c.shown)), c.amount) << c.shown;
    g.g_strCurSymbol = symbol;
}

TEST(Public_Functions, InvalidCharactersAreStrippedAndReported)
{
    struct Case { const char* in; bool valid; const char* out; };
    for (const Case& c : {Case{"Farm_1$+=[]%'-@~!(){}^#&`", true, "Farm_1$+=[]%'-@~!(){}^#&`"},
                          Case{"My Farm/1*?.VDF", false, "MyFarm1VDF"}, Case{"", true, ""}}) {
        QString s = QString::fromLatin1(c.in);
        EXPECT_EQ(StripInvalidChars(s), c.valid) << c.in;
        EXPECT_EQ(s, QString::fromLatin1(c.out));
    }
}

TEST(Public_Functions, StatusTextsAndUnknownLetters)
{
    EXPECT_EQ(GetAnimalStatusText("Y"), "SOLD");
    EXPECT_EQ(GetAnimalStatusText("Z"), "DEAD");
    EXPECT_EQ(GetAnimalStatusText("N"), "NO EARTAG");
    EXPECT_EQ(GetCIDStatusText(""), "Not Registered");
    EXPECT_EQ(GetCIDStatusText("W"), "Awaiting Passport");
    try {
        GetAnimalStatusText("Q");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 10199);
        EXPECT_EQ(e.Description(), "Q is not a valid animal status.");
        EXPECT_EQ(e.Source(), "Animal Status.");
    }
    try {
        GetCIDStatusText("a");
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 10199);
        EXPECT_EQ(e.Source(), "Animal CID Status.");
    }
}

TEST(Public_Functions, DrillDownEntriesStackAndPop)
{
    while (!DrillDownStack().empty()) PopFormHistory();
    DrillDownAdd("frmGenericAmendScreen", {vb::Variant("state"), vb::Variant("APS")});
    DrillDownAdd("frmAniRecord");
    ASSERT_EQ(DrillDownStack().size(), 2u);
    EXPECT_EQ(DrillDownStack().back()[1].ToString(), "frmAniRecord");
    EXPECT_EQ(DrillDownStack().back().size(), size_t(kDrillDownValues + 1));
    PopFormHistory();
    EXPECT_EQ(DrillDownStack().back()[3].ToString(), "APS");
    EXPECT_TRUE(DrillDownStack().back()[33].IsEmpty());
    QList<vb::Variant> tooMany;
    for (int i = 0; i < kDrillDownValues; ++i) tooMany << vb::Variant(i);
    EXPECT_THROW(DrillDownAdd("frmX", tooMany), vb::Error);
    PopFormHistory();
    PopFormHistory();   // an empty array stays empty
    EXPECT_TRUE(DrillDownStack().empty());
}

TEST(Public_Functions, ActivationFollowsTheMainScreenAndKeepsItsHandlers)
{
    xavora::CreateGlobalObjects();
    forms::Form intro(QStringLiteral("frmIntro"));
    int ownActivations = 0;
    intro.Activate = [&] { ++ownActivations; };
    ASSERT_TRUE(HookIntroWindow(&intro));
    EXPECT_NE(xavora::g->g_IntroOldMessageHandler, 0);
    intro.Activate();
    EXPECT_TRUE(xavora::g->g_blnIntroFormIsActive);
    intro.Deactivate();
    EXPECT_FALSE(xavora::g->g_blnIntroFormIsActive);
    EXPECT_EQ(ownActivations, 1);
    EXPECT_FALSE(HookIntroWindow(nullptr));
    EXPECT_EQ(xavora::g->g_IntroOldMessageHandler, 0);
}

TEST(Public_Functions, BackupIsDueWithoutARecentDateUnlessSuppressed)
{
    xavtest::ProgramFolder home;
    os::setSettingsFile(home.filePath("settings.ini"));
    EXPECT_TRUE(IsBackupDue(false));   // none stored
    const auto store = [](int daysAgo) {
        RegistryAccess::RegSetData("BackupLastDate", vb::Format(vb::Variant(vb::DateAdd("d", -daysAgo, vb::Today())), "dd/mm/yyyy"),
                                   RegistryAccess::HKEY_LOCAL_MACHINE);
    };
    store(0);
    EXPECT_FALSE(IsBackupDue(false));
    store(13);
    EXPECT_FALSE(IsBackupDue(false));
    store(14);
    EXPECT_TRUE(IsBackupDue(false));
    store(-1);   // a date ahead of today
    EXPECT_TRUE(IsBackupDue(false));
    EXPECT_FALSE(IsBackupDue(true));
    EXPECT_FALSE(IsBackupDue(false));   // still suppressed; this call lifts it
    EXPECT_TRUE(IsBackupDue(false));
    os::setSettingsFile({});
}

TEST(Public_Functions, QuietTextHoldsTheClickFlagWhileTheTextChanges)
{
    xavora::CreateGlobalObjects();
    forms::Form frm(QStringLiteral("frmTest"));
    auto* txt = frm.Add<forms::TextBox>(QStringLiteral("txtName"));
    QList<bool> flagDuringChange;
    txt->Change = [&] { flagDuringChange << xavora::g->blnIgnoreClick; };
    SetTextQuiet(txt, "  Daisy  ");
    EXPECT_EQ(txt->Text(), "Daisy");
    EXPECT_EQ(flagDuringChange, QList<bool>({true}));
    EXPECT_FALSE(xavora::g->blnIgnoreClick);
    EXPECT_EQ(txt->SelStart(), 0);
    EXPECT_EQ(txt->SelLength(), 0);   // not the active control of a visible form
}

TEST(Public_Functions, KeysGoToTheFocusedWidget)
{
    xavora::CreateGlobalObjects();
    forms::Form frm(QStringLiteral("frmKeys"));
    auto* txt = frm.Add<forms::TextBox>(QStringLiteral("txtKeys"));
    QList<int> downs;
    txt->KeyDown = [&](int& key, int) { downs << key; };
    frm.Show();
    frm.activateWindow();
    txt->SetFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() == nullptr) GTEST_SKIP() << "no focus on this platform";
    DoSendKeys("ab{F1}{Down}", true);
    EXPECT_EQ(txt->Text(), "ab");
    EXPECT_TRUE(downs.contains(forms::vbKeyF1));
    EXPECT_TRUE(downs.contains(forms::vbKeyDown));
    frm.Hide();
}

TEST(Public_Functions, SpoolOutFilesAreCleared)
{
    xavtest::ProgramFolder home;
    ClearSpoolOutFiles();   // makes the folder
    const QString spool = os::joinPath(home.path(), "SPOOL");
    ASSERT_TRUE(os::folderExists(spool));
    os::replaceFile(os::joinPath(spool, "A.OUT"), "x");
    os::replaceFile(os::joinPath(spool, "B.TXT"), "x");
    ClearSpoolOutFiles();
    EXPECT_EQ(os::listFolder(spool), QStringList({"B.TXT"}));
}

// ---- Diary system entries ---------------------------------------------------------

class Public_Functions_Entries : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        Run("CREATE TABLE Parameters (PRMName TEXT(15), PRMValue MEMO)");
        Run("CREATE TABLE XavSchedule (SchID COUNTER, SchSysType TEXT(10), SchDesc TEXT(50))");
        Run("INSERT INTO Parameters (PRMName, PRMValue) VALUES ('BMSrv2PD', '35')");
    }
    jet::RecordsetPtr Entry(const char* code)
    {
        Run(QStringLiteral("INSERT INTO XavSchedule (SchSysType, SchDesc) VALUES ('%1', 'Row')").arg(QLatin1String(code)));
        return db->OpenRecordset(QStringLiteral("SELECT * FROM XavSchedule WHERE SchSysType = '%1'").arg(QLatin1String(code)),
                                 jet::dbOpenDynaset);
    }
};

TEST_F(Public_Functions_Entries, FertilityParametersAreAskedAndChangedNumbersSaved)
{
    forms::Form diary(QStringLiteral("frmSchedule"));
    xavora::g->g_strSysEntryRunFrom = QStringLiteral("frmSchedule");
    QStringList shown;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& f) {
        auto& dlg = dynamic_cast<frmGetParams&>(f);
        shown << dlg.lblParamOne->Caption() << dlg.txtParamOne->Text() << dlg.lblParamTwo->Caption()
              << dlg.txtParamTwo->Text() << dlg.lblParamThree->Caption() << dlg.txtParamThree->Text();
        EXPECT_TRUE(dlg.txtParamThree->Visible());
        dlg.txtParamOne->Text(" 42 ");
        dlg.txtParamThree->Text("abc");   // not a number: refused in words, the dialog stays
        dialogs.Answer(forms::vbOK);
        dlg.cmdCommit->Value(true);
        EXPECT_TRUE(dlg.Visible());
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Assume PD+ after must be a whole number from 0 to 9999."));
        dlg.txtParamThree->Text("60");
        dlg.cmdCommit->Value(true);
    });
    auto rs = Entry("PVWP");
    bool reshow = false;
    EXPECT_FALSE(RunSystemEntry(rs, &diary, false, reshow));
    EXPECT_TRUE(reshow);
    EXPECT_EQ(shown, QStringList({"Voluntary Waiting Period", "45", "Serve to PD Period", "35", "Assume PD+ after", "50"}));
    EXPECT_EQ(Text("SELECT PRMValue FROM Parameters WHERE PRMName = 'BMVWP'"), "42");
    EXPECT_EQ(Text("SELECT PRMValue FROM Parameters WHERE PRMName = 'BMSrv2PD'"), "35");
    EXPECT_EQ(Text("SELECT PRMValue FROM Parameters WHERE PRMName = 'BMAssumePD'"), "60");
    EXPECT_TRUE(xavora::g->g_blnSchUp);
    EXPECT_THROW(rs->MoveFirst(), vb::Error);   // closed
}

TEST_F(Public_Functions_Entries, AbandonedParametersChangeNothing)
{
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& f) {
        auto& dlg = dynamic_cast<frmGetParams&>(f);
        dlg.txtParamOne->Text("10");
        dlg.cmdAbandon->Value(true);
    });
    auto rs = Entry("PVWP");
    bool reshow = true;
    EXPECT_FALSE(RunSystemEntry(rs, nullptr, false, reshow));
    EXPECT_FALSE(reshow);   // not run from the diary
    EXPECT_EQ(Long("SELECT Count(*) FROM Parameters"), 1);
    EXPECT_FALSE(xavora::g->g_blnSchUp);
}

TEST_F(Public_Functions_Entries, UnknownCodesShowTheNotice)
{
    for (const char* code : {"ZZZ", "X1"}) {
        forms::ScriptedDialogs dialogs;
        QStringList lines;
        dialogs.WhileModal([&](forms::Form& f) {
            auto& notice = dynamic_cast<frmNotYet&>(f);
            lines << notice.lblNotYet->Caption() << notice.lblExtraLine->Caption() << notice.cmdOK->Caption();
            notice.cmdOK->Value(true);
        });
        auto rs = Entry(code);
        bool reshow = false;
        EXPECT_FALSE(RunSystemEntry(rs, nullptr, false, reshow)) << code;
        EXPECT_EQ(lines, QStringList({"Sorry but this facility is not yet available.....",
                                      "It should be released in the next Update to the Program", "&OK"}))
            << code;
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}

TEST_F(Public_Functions_Entries, UpdateEntryPressesTheMainScreensClosedown)
{
    forms::Form intro(QStringLiteral("frmIntro"));
    auto* closeDown = intro.Add<forms::CommandButton>(QStringLiteral("cmdCloseDown"));
    int pressed = 0;
    closeDown->Click = [&] { ++pressed; };
    forms::Load(intro);
    auto rs = Entry("1UP");
    bool reshow = false;
    EXPECT_TRUE(RunSystemEntry(rs, &intro, false, reshow));
    EXPECT_TRUE(xavora::g->g_blnUpdate);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(rs->EOF_());   // left open for the close-down
    rs->Close();
    forms::Unload(intro);
}

TEST(Public_Functions, NoticeTakesTheExtraLine)
{
    forms::ScriptedDialogs dialogs;
    QString line;
    dialogs.WhileModal([&](forms::Form& f) {
        line = dynamic_cast<frmNotYet&>(f).lblExtraLine->Caption();
        dynamic_cast<frmNotYet&>(f).cmdOK->Value(true);
    });
    ShowNotYetAvailable(nullptr, "Please contact support");
    EXPECT_EQ(line, "Please contact support");
}

// ---- The password prompt -------------------------------------------------------

class Public_Functions_Passwords : public ::testing::Test {
protected:
    void SetUp() override
    {
        os::setSettingsFile(home.filePath("settings.ini"));
        xavora::g->g_lngHomeNAID = 1;
    }
    void TearDown() override { os::setSettingsFile({}); }
    // Types the password in the dialog and proceeds (nullptr: abandons).
    forms::ScriptedDialogs& Type(const char* typed)
    {
        dialogs.WhileModal([this, typed](forms::Form& f) {
            auto& dlg = dynamic_cast<frmGetParams&>(f);
            prompt = dlg.lblParamOne->Caption();
            mask = dlg.txtParamOne->PasswordChar();
            notice = dlg.fraReason->Visible() ? dlg.rtfReason->Text() : QString();
            if (!typed) {
                dlg.cmdAbandon->Value(true);
                return;
            }
            dlg.txtParamOne->Text(QString::fromLatin1(typed));
            dlg.cmdCommit->Value(true);
        });
        return dialogs;
    }
    xavtest::ProgramFolder home;
    forms::ScriptedDialogs dialogs;
    QString prompt, mask, notice;
};

TEST_F(Public_Functions_Passwords, DefaultAppliesUntilAPasswordIsStored)
{
    Type("SUPER");
    EXPECT_TRUE(GetSysPwd("Set Main Password", nullptr, 0, "You must enter the System Password"));
    EXPECT_EQ(prompt, "Enter SYSTEM Password");
    EXPECT_EQ(mask, "*");
    EXPECT_EQ(notice, "You must enter the System Password");
    Type("super").Answer(forms::vbOK);
    EXPECT_FALSE(GetSysPwd("Set Main Password", nullptr, 0));
    EXPECT_EQ(dialogs.LastAsked().prompt, "Invalid Password");
    EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbCritical, forms::vbCritical);

    os::saveSetting(kSysPwdApp, kSysPwdSection, kSystemPasswordKey, xavora::Passwords::HashPassword("ORCHARD"));
    Type("SUPER").Answer(forms::vbOK);
    EXPECT_FALSE(GetSysPwd("x", nullptr, 0));
    Type("ORCHARD");
    EXPECT_TRUE(GetSysPwd("x", nullptr, 0));
    Type(nullptr);   // abandoned: no message
    EXPECT_FALSE(GetSysPwd("x", nullptr, 0));
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(Public_Functions_Passwords, SuppliedAndSuperPasswordsAndBadLevels)
{
    Type("OPEN");
    EXPECT_TRUE(GetSysPwd("x", nullptr, -1, {}, "OPEN"));
    EXPECT_EQ(prompt, "Enter Password");
    Type("SUPER");
    EXPECT_TRUE(GetSysPwd("x", nullptr, -1));
    EXPECT_EQ(prompt, "Enter SUPER Password");
    try {
        GetSysPwd("x", nullptr, 7);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 1000);
        EXPECT_EQ(e.Description(), "Invalid PWD Level");
        EXPECT_EQ(e.Source(), "GetSysPwd");
    }
    EXPECT_EQ(dialogs.Pending(), 0);
}

} // namespace

namespace {

class Public_Functions_AdminPassword : public xavtest::ScratchDataSetTest {};

TEST_F(Public_Functions_AdminPassword, AdministratorsPasswordIsComparedInCapitals)
{
    xavora::g->g_lngHomeNAID = 1;
    Run("CREATE TABLE Logins (LONAID LONG, LOPassword TEXT(255), LOPermissions TEXT(15))");
    Run(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword) VALUES (1, %1)")
            .arg(ulvshared::SqlQuote(xavora::Passwords::HashPassword("FARMER"))));
    forms::ScriptedDialogs dialogs;
    QString prompt;
    const auto type = [&](const char* typed) { xavtest::TypeInParamPrompt(dialogs, QString::fromLatin1(typed), &prompt); };
    type(" farmer ");
    EXPECT_TRUE(GetSysPwd("Active Modules Set-up", nullptr, 1));
    EXPECT_EQ(prompt, "Enter ADMIN Password");
    type("FARM");
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(GetSysPwd("Active Modules Set-up", nullptr, 1));
    EXPECT_EQ(dialogs.LastAsked().prompt, "Invalid Password");
}

} // namespace

} // namespace public_functions_tests
