// The password and access form: the administrator's password created
// (system password first), amended and deleted, operators' passwords and
// access areas with their tick rules, and the data set's active modules.
#include "app/main/frmPasswordControl.h"

#include "app/main/tests/LoginsDataSet.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/startup/Logins.h"
#include "app/startup/Security.h"
#include "app/startup/frmPassword.h"
#include "app/tests/ParamPrompt.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/Passwords.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Error.h"

#include <QApplication>

namespace {

class frmPasswordControlTest : public xavtest::LoginsDataSet {
protected:
    // Shows the form for a user in "PWD" mode; `act` fills it in and presses a button.
    void Edit(long user, const std::function<void(frmPasswordControl&)>& act, bool callerHoldsLock = false)
    {
        frmPasswordControl frm;
        frm.frmPasswordControlSetUpParams(user, callerHoldsLock, QStringLiteral("PWD"), true);
        dialogs.WhileModal([&act](forms::Form& f) { act(dynamic_cast<frmPasswordControl&>(f)); });
        frm.Show(forms::vbModal);
        stillOpen = frm.Loaded();
        if (frm.Loaded()) forms::Unload(frm);
    }
    static void Type(frmPasswordControl& f, const QString& pwd, const QString& conf)
    {
        f.txtPwd->Text(pwd);
        f.txtPwdConf->Text(conf);
    }
    void SystemPassword(const char* typed)
    {
        xavtest::TypeInParamPrompt(dialogs, QString::fromLatin1(typed));
    }
    QString Stored(long naid) { return Text(QStringLiteral("SELECT LOPassword FROM Logins WHERE LONAID = %1").arg(naid)); }
    QString Areas(long naid) { return Text(QStringLiteral("SELECT LOPermissions FROM Logins WHERE LONAID = %1").arg(naid)); }
    QString Method() { return Text(QStringLiteral("SELECT CFLoginMethod FROM Control")).trimmed(); }

    bool stillOpen = false;
};

TEST_F(frmPasswordControlTest, CreatingTheAdministratorAsksTheSystemPasswordFirstAndProtectsTheDataSet)
{
    xavora::g->g_strLastAmendedItem.clear();
    // A wrong system password: nothing stored, the form stays open.
    Edit(0, [&](frmPasswordControl& f) {
        EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QStringLiteral("Create Administrator")));
        EXPECT_EQ(f.lblWhosePWD->Caption(), QStringLiteral("Administrator Password"));
        EXPECT_FALSE(f.fraOptions->Visible());
        xavtest::KeepScreenshot(f, QStringLiteral("password_form_create_administrator.png"));
        Type(f, "orchard", "ORCHARD");
        SystemPassword("WRONG");
        dialogs.Answer(forms::vbOK);
        f.cmdCommit->Value(true);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Password"));
        EXPECT_TRUE(f.Loaded());
        f.cmdAbandon->Value(true);
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Logins"), 0);
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());

    Edit(0, [&](frmPasswordControl& f) {
        Type(f, "orchard", "ORCHARD");
        SystemPassword("SUPER");
        f.cmdCommit->Value(true);
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Password"));
    EXPECT_EQ(Method(), QStringLiteral("P"));
    EXPECT_TRUE(xavora::Passwords::IsHashedForm(Stored(kHome)));
    EXPECT_TRUE(Logins::CheckUserPassword(kHome, QStringLiteral("Orchard"), Stored(kHome)));

    // Reopening asks for it: a wrong one does not open the data set.
    dialogs.WhileModal([](forms::Form& f) {
        auto& d = dynamic_cast<frmPassword&>(f);
        d.txtPassword->Text(QStringLiteral("APPLE"));
        d.cmdCommit->Value(true);
    });
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(Reopen());
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Password"));
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    dialogs.WhileModal([](forms::Form& f) {
        auto& d = dynamic_cast<frmPassword&>(f);
        d.txtPassword->Text(QStringLiteral("orchard"));
        d.cmdCommit->Value(true);
    });
    EXPECT_TRUE(Reopen());
    EXPECT_EQ(xavora::g->g_lngEffectiveUserNAID, kHome);
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(frmPasswordControlTest, RefusedPasswordsKeepTheFormOpenAndStoreNothing)
{
    const struct {
        const char* what;
        long user;
        const char* pwd;
        const char* conf;
        const char* message;   // nullptr: refused with a beep
    } cases[] = {
        {"empty", kHome, "", "", nullptr},
        {"three characters", kHome, "abc", "abc", nullptr},
        {"different", kHome, "orchard", "orchid", "Passwords do not match!"},
        {"no password for the administrator", kHome, "qazke", "QAZKE",
         "Invalid Password\r\rChoose a Different Password!"},
        {"deleting while creating", 0, "mell", "MELL", "Invalid Password\r\rChoose a Different Password!"},
    };
    for (const auto& c : cases) {
        beeps = 0;
        Edit(c.user, [&](frmPasswordControl& f) {
            Type(f, QString::fromLatin1(c.pwd), QString::fromLatin1(c.conf));
            if (c.message) dialogs.Answer(forms::vbOK);
            f.cmdCommit->Value(true);
            EXPECT_TRUE(f.Loaded()) << c.what;
            if (c.message) EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.message)) << c.what;
            else EXPECT_EQ(beeps, 1) << c.what;
            f.cmdAbandon->Value(true);
        });
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Logins"), 0) << c.what;
    }
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(frmPasswordControlTest, AFailedSaveSetsNothingTheOptionsScreenWouldStore)
{
    // The options screen's way: the caller holds the lock and reads
    // g_strLastAmendedItem to decide whether to store the password login.
    Run("DROP TABLE Logins");
    xavora::g->g_strLastAmendedItem.clear();
    Edit(kHome, [&](frmPasswordControl& f) {
        Type(f, "orchard", "orchard");
        dialogs.Answer(forms::vbOK);
        f.cmdCommit->Value(true);
    }, true);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("An Error occurred setting the Password\r\rPassword NOT Set!"));
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    EXPECT_NE(Method(), QStringLiteral("P"));
}

TEST_F(frmPasswordControlTest, OperatorsAreasFollowTheTickRulesAndAreStored)
{
    auto& g = *xavora::g;
    // Every area in the data set, the ledger and the customer database at level 2.
    g.g_strOptionsDataMax = QString(52, QLatin1Char('1'));
    g.g_strOptionsDataMax[41 - 1] = QLatin1Char('2');
    g.g_strOptionsDataMax[44 - 1] = QLatin1Char('2');
    Edit(kJo, [&](frmPasswordControl& f) {
        EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QStringLiteral("Amend Operator Options")));
        EXPECT_EQ(f.lblWhosePWD->Caption(), QStringLiteral("Operators Password"));
        QStringList keys;
        for (int i = 1; i <= f.lvOptions->ListItems().Count(); ++i) keys << f.lvOptions->ListItems().Item(i)->Key();
        // The ledger is offered, so the contractors' diary, retail sales and order processing are not.
        EXPECT_EQ(keys, (QStringList{"RPT", "ACC", "LMI", "LMA", "DBU", "DBA", "FM", "BM", "SM", "PR"}));
        EXPECT_TRUE(f.rtbInstruct->Text().startsWith(QStringLiteral("Tick off the Areas you want to allow Jo to have")));

        f.SetTick("RPT", true);
        EXPECT_TRUE(f.IsGreyed("PR"));
        f.SetTick("PR", true);   // greyed: stays unticked, beeps
        EXPECT_FALSE(f.IsTicked("PR"));
        EXPECT_EQ(beeps, 1);
        f.SetTick("RPT", false);
        EXPECT_FALSE(f.IsGreyed("PR"));
        f.SetTick("PR", true);
        EXPECT_TRUE(f.IsGreyed("RPT"));
        f.SetTick("PR", false);

        f.SetTick("LMA", true);
        EXPECT_TRUE(f.IsTicked("LMI"));
        EXPECT_TRUE(f.IsGreyed("LMI"));
        EXPECT_TRUE(f.IsTicked("DBU"));
        f.SetTick("DBA", true);
        EXPECT_TRUE(f.IsGreyed("DBU"));
        f.SetTick("DBA", false);
        EXPECT_FALSE(f.IsGreyed("DBU"));
        EXPECT_TRUE(f.IsTicked("DBU"));   // keeps its tick
        f.SetTick("DBA", true);
        f.SetTick("ACC", true);
        f.SetTick("BM", true);
        xavtest::KeepScreenshot(f, QStringLiteral("password_form_operator_areas.png"));
        Type(f, "jopass", "JOPASS");
        f.cmdCommit->Value(true);
    });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(Areas(kJo), QStringLiteral("110000000220000"));
    const QString stored = Stored(kJo);
    EXPECT_TRUE(Logins::CheckUserPassword(kJo, QStringLiteral("JOPASS"), stored));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Password"));

    // Opened again: the stored areas ticked, the password left as it is is kept byte for byte.
    Edit(kJo, [&](frmPasswordControl& f) {
        for (const char* key : {"ACC", "BM", "LMA", "LMI", "DBA", "DBU"}) EXPECT_TRUE(f.IsTicked(key)) << key;
        EXPECT_FALSE(f.IsTicked("SM"));
        EXPECT_NE(f.txtPwd->Text(), stored);   // the stored form never goes into a box
        // Y ticks and N unticks the selected item, the letters never reaching the list.
        f.lvOptions->SelectedItem(f.lvOptions->ListItems().Item(QStringLiteral("SM")));
        int key = 'Y';
        f.lvOptions->KeyDown(key, 0);
        EXPECT_EQ(key, 0);
        EXPECT_TRUE(f.IsTicked("SM"));
        f.lvOptions->SelectedItem(f.lvOptions->ListItems().Item(QStringLiteral("BM")));
        key = 'N';
        f.lvOptions->KeyDown(key, 0);
        EXPECT_FALSE(f.IsTicked("BM"));
        int ascii = 'y';
        f.lvOptions->KeyPress(ascii);
        EXPECT_EQ(ascii, 0);
        f.cmdCommit->Value(true);
    });
    EXPECT_EQ(Stored(kJo), stored);
    EXPECT_EQ(Areas(kJo), QStringLiteral("100010000220000"));
}

TEST_F(frmPasswordControlTest, ChangingTheLoggedInUsersAreasAppliesThemAtOnce)
{
    auto& g = *xavora::g;
    RunSql(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (2, %1, '110000000000000')")
               .arg(ulvshared::SqlQuote(Logins::StoredFormOf("JOPASS"))));
    g.g_lngEffectiveUserNAID = kJo;
    ASSERT_TRUE(Security::ApplyLoginPermissions());
    EXPECT_GT(g.g_intBMLevel, 0);
    Edit(kJo, [&](frmPasswordControl& f) {
        EXPECT_TRUE(f.IsTicked("BM"));
        f.SetTick("BM", false);
        f.SetTick("SM", true);
        f.cmdCommit->Value(true);
    });
    EXPECT_EQ(g.g_intBMLevel, 0);
    EXPECT_GT(g.g_intSMLevel, 0);
    EXPECT_GT(g.g_intACCLevel, 0);
    EXPECT_TRUE(Log().contains(QStringLiteral("Parameter Reset for changed PWD Options")));
}

TEST_F(frmPasswordControlTest, NoPasswordOperatorsAfterTheWarningAndDeletes)
{
    Edit(kAnn, [&](frmPasswordControl& f) {
        Type(f, "qazke", "QAZKE");
        dialogs.Answer(forms::vbCancel);
        f.cmdCommit->Value(true);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("Warning - This setting will allow anyone to Login as Ann without a password.")));
        EXPECT_TRUE(f.txtPwd->Text().isEmpty());
        EXPECT_TRUE(f.Loaded());
        Type(f, "qazke", "QAZKE");
        dialogs.Answer(forms::vbOK);
        f.cmdCommit->Value(true);
    });
    EXPECT_TRUE(Logins::IsNoPasswordValue(Stored(kAnn)));
    EXPECT_TRUE(Logins::CheckUserPassword(kAnn, QString(), Stored(kAnn)));

    RunSql(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (1, %1, '')")
               .arg(ulvshared::SqlQuote(Logins::StoredFormOf("ORCHARD"))));
    RunSql(QStringLiteral("INSERT INTO Logins (LONAID, LOPassword, LOPermissions) VALUES (2, %1, '')")
               .arg(ulvshared::SqlQuote(Logins::StoredFormOf("JOPASS"))));
    // An operator's delete removes only that operator.
    Edit(kAnn, [&](frmPasswordControl& f) {
        Type(f, "mell", "mell");
        dialogs.Answer(forms::vbOK);
        f.cmdCommit->Value(true);
        EXPECT_EQ(dialogs.LastAsked().prompt,
                  QStringLiteral("Confirm delete of Password\r\rThis User will be removed from the Login List!"));
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Logins"), 2);
    // The administrator's removes every login and leaves the operator login.
    Edit(kHome, [&](frmPasswordControl& f) {
        Type(f, "MELL", "MELL");
        dialogs.Answer(forms::vbOK);
        f.cmdCommit->Value(true);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Confirm delete of Administrator Password!")));
        EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbDefaultButton2, forms::vbDefaultButton2);
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Logins"), 0);
    EXPECT_EQ(Method(), QStringLiteral("O"));
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(frmPasswordControlTest, ActiveModulesTickRulesAndTheStoredString)
{
    auto& g = *xavora::g;
    const auto modules = [&](const std::function<void(frmPasswordControl&)>& act, const QString& proposed = {}) {
        frmPasswordControl frm;
        long none = 0;
        frm.frmPasswordControlSetUpParams(none, false, QStringLiteral("DSP"), true, 0, proposed);
        dialogs.WhileModal([&act](forms::Form& f) { act(dynamic_cast<frmPasswordControl&>(f)); });
        frm.Show(forms::vbModal);
        if (frm.Loaded()) forms::Unload(frm);
    };
    // The program offers everything but payroll, order processing, the
    // contractors' diary and retail sales.
    const auto offer = [&] {
        g.g_strOptionsProgramMax = QString(52, QLatin1Char('1'));
        for (int option : {6, 25, 32, 52}) g.g_strOptionsProgramMax[option - 1] = QLatin1Char('0');
    };
    offer();
    RunSql(QStringLiteral("UPDATE Control SET CFDataParameters = ''"));
    g.g_rsControl->Requery();
    modules([&](frmPasswordControl& f) {
        EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QStringLiteral("Select Active Modules")));
        EXPECT_TRUE(f.IsTicked("APM"));
        for (const char* key : {"ACC", "LMA", "DBA", "FM", "BM", "SM", "PR"}) EXPECT_FALSE(f.IsTicked(key)) << key;
        EXPECT_FALSE(f.IsListed("SOP"));
        EXPECT_TRUE(f.IsGreyed("PR"));
        EXPECT_EQ(f.ItemTag("PR"), QStringLiteral("N"));
        f.SetTick("APM", false);   // cannot be unticked directly
        EXPECT_TRUE(f.IsTicked("APM"));
        f.SetTick("BM", true);
        EXPECT_FALSE(f.IsTicked("APM"));
        beeps = 0;
        f.SetTick("BM", false);   // the last main module stays
        EXPECT_TRUE(f.IsTicked("BM"));
        EXPECT_EQ(beeps, 1);
        f.SetTick("ACC", true);
        xavtest::KeepScreenshot(f, QStringLiteral("password_form_active_modules.png"));
        f.cmdCommit->Value(true);
    });
    EXPECT_EQ(Text(QStringLiteral("SELECT CFDataParameters FROM Control")), QStringLiteral("111990000990"));
    EXPECT_EQ(g.g_strLastAmendedItem, QStringLiteral("Data Params"));

    // Switching the accounts off asks twice; Cancel stores nothing.
    offer();
    modules([&](frmPasswordControl& f) {
        EXPECT_TRUE(f.IsTicked("ACC"));
        EXPECT_TRUE(f.IsTicked("BM"));
        EXPECT_EQ(f.ItemTag("FM"), QStringLiteral("NA"));
        f.SetTick("ACC", false);
        dialogs.Answer(forms::vbOK).Answer(forms::vbCancel);
        f.cmdCommit->Value(true);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Are you really sure")));
        EXPECT_TRUE(f.Loaded());
        f.cmdAbandon->Value(true);
    });
    EXPECT_EQ(Text(QStringLiteral("SELECT CFDataParameters FROM Control")), QStringLiteral("111990000990"));
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(frmPasswordControlTest, ALayoutCodeItDoesNotKnowIsRefused)
{
    frmPasswordControl f;
    try {
        f.SetLayout(QStringLiteral("X"));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 43255);
        EXPECT_EQ(e.Source(), QStringLiteral("Password Control Setup"));
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid Call to Form Sizer"));
    }
}

} // namespace
