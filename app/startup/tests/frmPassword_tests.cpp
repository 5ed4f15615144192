// The login dialog and the login made while a data set opens: passwords
// right and wrong, the no-password marker, operators, the system password
// standing in while no administrator row exists, the command line's
// no-password flag, and the widening of old data sets' password field.
#include "app/startup/frmPassword.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/startup/Logins.h"
#include "app/records/Data_Handling.h"
#include "app/startup/VarSet.h"
#include "app/startup/frmDummyMain.h"
#include "app/tests/ParamPrompt.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ReferenceDataSet.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/Passwords.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each number serves as NAID in Customers and as LONAID in Logins. SetUp gives 9 to a fifth row,
// so a new constant must avoid that value too.
constexpr long kHome = 1, kJo = 2, kAnn = 3, kBob = 4;

// A data set made from the reference data set with the home address and
// three operators (Jo and Ann with logins, Bob without), closed again.
class LoginFixture : public ::testing::Test {
protected:
    // The rows go in while the data set is open. It is then closed, so that each test goes through
    // LoadDataSet, and with it the login, by itself.
    void SetUp() override
    {
        forms::SetBeepHandler([this] { ++beeps; });
        ASSERT_TRUE(xavtest::OpenDataSetWithoutLogins(home, QStringLiteral("Brook Farm")));
        // The home address has the type "^Q", the operators "O" or "OE". The tests expect the
        // lists in the order Jo, Ann, Bob, which follows the ids and the NASeq letters and not the
        // alphabet.
        addCustomer(kHome, "Brook Farm Ltd", "^Q", "A");
        addCustomer(kJo, "Jo", "O", "B");
        addCustomer(kAnn, "Ann", "OE", "C");
        addCustomer(kBob, "Bob", "O", "D");
        // This row has an operator's type but a name beginning with "#". The operator test expects
        // it to stay off the list.
        addCustomer(9, "#Hidden", "O", "E");
        VarSet::CloseDataSet();
        // Zero means nobody is logged in, so an id found here later must have come from the login
        // under test.
        xavora::g->g_lngEffectiveUserNAID = 0;
    }
    void TearDown() override
    {
        // The beep handler holds this fixture's address, so it must be taken out before the
        // fixture goes. The command line's user is a global that SetUp does not touch, so it is
        // put back here.
        VarSet::CloseDataSet();
        forms::SetBeepHandler({});
        xavora::g_lngCommandLineUser = -1;
    }
    // Needs an open data set. dbFailOnError makes a failing statement raise an error instead of
    // leaving the test to run on wrong rows.
    void Run(const char* sql) { xavora::g_dbDataSet->Execute(QString::fromLatin1(sql), jet::dbFailOnError); }
    void addCustomer(long naid, const char* name, const char* type, const char* seq)
    {
        // The id fills %1 first. The three texts then go in together in one pass, so a percent
        // sign inside a name is not taken for another marker.
        xavora::g_dbDataSet->Execute(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType, NASeq) "
                                                    "VALUES (%1, %2, %3, %4)")
                                         .arg(naid)
                                         .arg(ulvshared::SqlQuote(QString::fromLatin1(name)),
                                              ulvshared::SqlQuote(QString::fromLatin1(type)),
                                              ulvshared::SqlQuote(QString::fromLatin1(seq))),
                                     jet::dbFailOnError);
    }
    // Opens the data set to change it (logging in as the default would), then closes it.
    void Prepare(const std::function<void()>& work)
    {
        // This hook stands in for the login dialog: it makes the home address the user and
        // accepts. Prepare can thus open a data set that already asks for passwords without any
        // dialog being scripted.
        VarSet::SetLoginHook([] {
            xavora::g->g_lngEffectiveUserNAID = xavora::g->g_lngHomeNAID;
            return true;
        });
        ASSERT_TRUE(VarSet::LoadDataSet(QString()));
        work();
        VarSet::CloseDataSet();
        // The hook must go before the test calls Open, or the real login would never run.
        VarSet::SetLoginHook({});
        xavora::g->g_lngEffectiveUserNAID = 0;
    }
    // Takes the password in its stored form, so callers pass Logins::StoredFormOf of the word or,
    // for an old data set, the old encoding. It inserts a row and replaces none, so call it once
    // for each id.
    void SetLogin(long naid, const QString& stored, const char* permissions = "110110000000000")
    {
        xavora::g_dbDataSet->Execute(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) "
                                                    "VALUES (%1, %2, %3)")
                                         .arg(naid)
                                         .arg(ulvshared::SqlQuote(stored),
                                              ulvshared::SqlQuote(QString::fromLatin1(permissions))),
                                     jet::dbFailOnError);
    }
    // There is no WHERE clause, so every row of Control is changed. The tests use "P" for the
    // login by password and "O" for the login by operator.
    void SetMethod(const char* method)
    {
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Control SET CFLoginMethod = ") +
                                         ulvshared::SqlQuote(QString::fromLatin1(method)),
                                     jet::dbFailOnError);
    }
    // The dialog, answered: the user chosen (empty: as preselected), the
    // password typed, Proceed or Exit.
    void Answer(const QString& user, const QString& typed, bool proceed = true)
    {
        // The dialog appears later, inside Open, when Answer has already returned. The user and
        // the password are therefore captured by value, and Answer must be called before Open.
        dialogs.WhileModal([=, this](forms::Form& f) {
            // The cast to a reference throws if some other form comes up, so a wrong dialog cannot
            // pass unnoticed.
            auto& dlg = dynamic_cast<frmPassword&>(f);
            // What the dialog shows is noted before anything is changed in it. The preselected
            // user in particular must be read before another is chosen.
            shownMode = dlg.Mode();
            listed.clear();
            for (int i = 0; i < dlg.cboLogin->ListCount(); ++i) listed << dlg.cboLogin->List(i);
            preselected = dlg.cboLogin->Text();
            if (!user.isEmpty()) dlg.cboLogin->Text(user);
            dlg.txtPassword->Text(typed);
            (proceed ? dlg.cmdCommit : dlg.cmdAbandon)->Value(true);
        });
    }
    // True when the login was accepted and the data set is open. The modal dialogs run inside this
    // call, so their answers must be queued beforehand.
    bool Open() { return VarSet::LoadDataSet(QString()); }
    QString StoredPassword(long naid)
    {
        // Gives a null string when the user has no login row. EOF is tested before the field is
        // read, because an empty recordset has no current row.
        auto rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT LOPassword FROM Logins WHERE LONAID = %1").arg(naid), jet::dbOpenSnapshot);
        const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the scripted
    // dialogs.
    xavtest::ProgramFolder home;
    forms::ScriptedDialogs dialogs;
    int beeps = 0;
    QString shownMode, preselected;
    QStringList listed;
};

TEST_F(LoginFixture, PasswordLoginAdmitsRightPasswordsAndRefusesTheRest)
{
    // Jo's password is stored from "JoPass" and typed below as "jopass" and "JOPASS", so capitals
    // must not count on either side. Bob gets no login row.
    Prepare([&] {
        SetMethod("P");
        SetLogin(kHome, Logins::StoredFormOf("FARMER"));
        SetLogin(kJo, Logins::StoredFormOf("JoPass"), "100000000000000");
        SetLogin(kAnn, Logins::StoredFormOf(Logins::NoPasswordWord()));
    });
    // userAfter is compared just for the cases that open; in the others its 0 is a filler.
    const struct {
        const char* what;
        const char* user;
        const char* typed;
        bool proceed;
        bool opens;
        long userAfter;
    } cases[] = {
        {"administrator, capitals and blanks ignored", "", "  farmer ", true, true, kHome},
        {"wrong password", "", "FARMERS", true, false, 0},
        {"operator", "Jo", "jopass", true, true, kJo},
        {"another user's password", "Jo", "FARMER", true, false, 0},
        {"no-password marker, nothing typed", "Ann", "", true, true, kAnn},
        {"no-password marker, anything typed", "Ann", "xyz", true, true, kAnn},
        {"exit", "", "FARMER", false, false, 0},
    };
    for (const auto& c : cases) {
        xavora::g->g_lngEffectiveUserNAID = 0;
        Answer(QString::fromLatin1(c.user), QString::fromLatin1(c.typed), c.proceed);
        // A refusal, and Exit as well, is followed by a message box. Its OK is queued after the
        // dialog's answer because the script is used up in order.
        if (!c.opens) dialogs.Answer(forms::vbOK);
        EXPECT_EQ(Open(), c.opens) << c.what;
        EXPECT_EQ(shownMode, QStringLiteral("PWD")) << c.what;
        EXPECT_EQ(preselected, QStringLiteral("Administrator")) << c.what;
        EXPECT_EQ(listed, (QStringList{"Administrator", "Jo", "Ann"})) << c.what;   // Bob has no login
        if (c.opens) {
            EXPECT_NE(xavora::g_dbDataSet, nullptr) << c.what;
            EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, c.userAfter) << c.what;
        } else {
            // A refused login must leave no data set open behind it.
            EXPECT_EQ(xavora::g_dbDataSet, nullptr) << c.what;
            EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Password")) << c.what;
            EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora")) << c.what;
        }
        VarSet::CloseDataSet();
    }
    // Jo's access areas restrict the options: accounts only.
    Answer("Jo", "JOPASS");
    // Jo's permissions are "100000000000000", with just the first place set. That gives an
    // accounts level above 0 and leaves the other two levels at 0.
    ASSERT_TRUE(Open());
    EXPECT_GT(xavora::g->g_intACCLevel, 0);
    EXPECT_EQ(xavora::g->g_intBMLevel, 0);
    EXPECT_EQ(xavora::g->g_intSMLevel, 0);
    // Nothing left in the queue shows that every scripted dialog really appeared.
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(LoginFixture, AUserNotInTheListBeepsAndKeepsTheDialogOpen)
{
    Prepare([&] {
        SetMethod("P");
        SetLogin(kHome, Logins::StoredFormOf("FARMER"));
    });
    dialogs.WhileModal([&](forms::Form& f) {
        auto& dlg = dynamic_cast<frmPassword&>(f);
        EXPECT_EQ(dlg.txtPassword->MaxLength(), 8);
        dlg.cboLogin->Text(QStringLiteral("Nobody"));
        dlg.txtPassword->Text(QStringLiteral("FARMER"));
        dlg.cmdCommit->Value(true);
        // The press has returned with the dialog still up, so the same callback can go on to
        // choose another user.
        EXPECT_EQ(beeps, 1);
        EXPECT_TRUE(dlg.Visible() || !dlg.blnFlag());   // still waiting: nothing accepted
        // The password is not typed again. Open succeeds below only if the refusal left "FARMER"
        // in its box.
        dlg.cboLogin->Text(QStringLiteral("Administrator"));
        dlg.cmdCommit->Value(true);
    });
    EXPECT_TRUE(Open());
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, kHome);
}

TEST_F(LoginFixture, OperatorLoginListsOperatorsWithoutAskingAPassword)
{
    // No login rows are made here, since this method works from the Customers rows alone.
    Prepare([&] { SetMethod("O"); });
    dialogs.WhileModal([&](forms::Form& f) {
        auto& dlg = dynamic_cast<frmPassword&>(f);
        EXPECT_FALSE(dlg.txtPassword->Visible());
        EXPECT_FALSE(dlg.lblPassword->Visible());
        // With the password line hidden, the user line is expected at these heights. The label
        // stands 60 below the top of its box, as 420 and 360 do in the program password mode.
        EXPECT_EQ(dlg.lblLogin->Top(), 400);
        EXPECT_EQ(dlg.cboLogin->Top(), 340);
        listed.clear();
        for (int i = 0; i < dlg.cboLogin->ListCount(); ++i) listed << dlg.cboLogin->List(i);
        dlg.cboLogin->Text(QStringLiteral("Bob"));
        dlg.cmdCommit->Value(true);
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(listed, (QStringList{"Jo", "Ann", "Bob"}));   // "#Hidden" left out, no login needed
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, kBob);
    VarSet::CloseDataSet();

    // Leaving this dialog is refused with its own message, not with the one about an invalid
    // password.
    Answer("", "", false);
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("No Operator Chosen."));

    // With no operator at all there is nobody to choose: the administrator.
    Prepare([&] { Run("DELETE FROM Customers WHERE NARecType NOT LIKE '*[^]*'"); });
    // The delete keeps the types that contain "^", so "^Q" stays while "O" and "OE" go. No dialog
    // is scripted, so the opening must succeed without one.
    ASSERT_TRUE(Open());
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, kHome);
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(LoginFixture, WithoutAnAdministratorRowTheSystemPasswordIsAsked)
{
    Prepare([&] {
        SetMethod("P");
        SetLogin(kJo, Logins::StoredFormOf("JOPASS"));
    });
    // Filled when the prompt appears, which happens during Open, so it is read after that call.
    QString prompt;
    const auto type = [&](const char* typed) { xavtest::TypeInParamPrompt(dialogs, QString::fromLatin1(typed), &prompt); };
    type("WRONG");
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Open());
    EXPECT_EQ(prompt, QStringLiteral("Enter SYSTEM Password"));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Password"));
    type("SUPER");   // the installation's default system password
    // The right system password logs in as the administrator, although that user has no login row.
    ASSERT_TRUE(Open());
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, kHome);
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(LoginFixture, TheCommandLinesNoPasswordFlagNeverSkipsTheAdministrator)
{
    Prepare([&] {
        SetMethod("P");
        SetLogin(kHome, Logins::StoredFormOf("FARMER"));
        SetLogin(kJo, Logins::StoredFormOf("JOPASS"));
    });
    xavora::g_lngCommandLineUser = kJo;
    xavora::g->g_blnNoPwdRqd = true;
    // Jo has a password, but nothing is scripted, so a dialog here would find no answer.
    ASSERT_TRUE(Open());   // no dialog
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, kJo);
    // The flag is good for one login. It must be false after this one, which is why the second
    // half sets it again.
    EXPECT_FALSE(xavora::g->g_blnNoPwdRqd);
    VarSet::CloseDataSet();

    xavora::g_lngCommandLineUser = kHome;
    xavora::g->g_blnNoPwdRqd = true;
    // A wrong password is typed on purpose. The refusal shows that the administrator's password
    // was really checked and the flag passed over.
    Answer("", "NOTIT");
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Open());
    EXPECT_EQ(shownMode, QStringLiteral("PWD"));
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(LoginFixture, AnOldDataSetsPasswordFieldIsWidenedAndItsOldValueReplacedOnce)
{
    const QString legacy = Shared_Functions::EncodePassword(QStringLiteral("FARMER"));
    Prepare([&] {
        // A data set made new already has a field wide enough for the hashed form. The table is
        // rebuilt below to get the old width.
        EXPECT_GE(xavora::g_dbDataSet->TableDefs("Logins")->Fields("LOPassword").Size(), Logins::kPasswordFieldSize);
        // As a data set made before passwords were hashed.
        Run("DROP TABLE Logins");
        // Eight characters hold the old encoding but not the hashed form, so the login must widen
        // the field before it can store the replacement.
        Run("CREATE TABLE Logins (LONAID LONG, LOPassword TEXT(8), LOPermissions TEXT(15))");
        SetMethod("P");
        SetLogin(kHome, legacy);
    });
    Answer("", "farmer");
    ASSERT_TRUE(Open());
    EXPECT_EQ(xavora::g_dbDataSet->TableDefs("Logins")->Fields("LOPassword").Size(), Logins::kPasswordFieldSize);
    // Kept to compare after the second login: the value must be changed by the first login and
    // left alone by the second.
    const QString replaced = StoredPassword(kHome);
    EXPECT_TRUE(xavora::Passwords::IsHashedForm(replaced));
    EXPECT_NE(replaced, legacy);
    VarSet::CloseDataSet();

    Answer("", "FARMER");
    ASSERT_TRUE(Open());
    EXPECT_EQ(StoredPassword(kHome), replaced);   // replaced once only
    VarSet::CloseDataSet();
    // The old value no longer admits anybody: only the password does.
    Answer("", legacy);
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dialogs.Pending(), 0);
}

// Needs no data set and no LoginFixture. In this mode the dialog takes the text and leaves the
// checking to its caller.
TEST(frmPassword, ProgramPasswordModeOnlyCollectsTheText)
{
    xavtest::ProgramFolder home;
    forms::ScriptedDialogs dialogs;
    frmPassword dlg;
    // The mode must be set before the dialog is shown, as it decides which controls appear and
    // where they stand.
    dlg.frmPasswordSetUpParams(QStringLiteral("RTN"));
    EXPECT_FALSE(dlg.cboLogin->Visible());
    EXPECT_FALSE(dlg.lblLogin->Visible());
    EXPECT_EQ(dlg.lblPassword->Top(), 420);
    EXPECT_EQ(dlg.txtPassword->Top(), 360);
    EXPECT_EQ(dlg.cmdCommit->Caption(), QStringLiteral("&Proceed"));
    EXPECT_EQ(dlg.cmdAbandon->Caption(), QStringLiteral("&Exit"));
    dialogs.WhileModal([](forms::Form& f) {
        auto& d = dynamic_cast<frmPassword&>(f);
        d.txtPassword->Text(QStringLiteral("Orchard"));
        d.cmdCommit->Value(true);
    });
    dlg.Show(forms::vbModal);
    // The form stays loaded after a button closes it, so the caller can still read the flag and
    // the text.
    EXPECT_TRUE(dlg.blnFlag());
    EXPECT_EQ(dlg.txtPassword->Text(), QStringLiteral("Orchard"));   // exactly as typed
    xavtest::KeepScreenshot(dlg, QStringLiteral("login_dialog_program_password.png"));
    // The same form is shown a second time. Its flag is still true from the first round, so Exit
    // must set it back to false.
    dialogs.WhileModal([](forms::Form& f) { dynamic_cast<frmPassword&>(f).cmdAbandon->Value(true); });
    dlg.Show(forms::vbModal);
    EXPECT_FALSE(dlg.blnFlag());
    forms::Unload(dlg);
}

} // namespace
