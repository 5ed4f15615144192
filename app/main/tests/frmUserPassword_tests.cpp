// The outside services' credentials: stored scrambled, the cattle-movement
// id in three groups, the password never put back into its box nor logged,
// the gateway pair stored as the cattle-movement pair is.
#include "app/main/frmUserPassword.h"

#include "app/main/tests/LoginsDataSet.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

namespace {

// The tests drive the real form through its controls, then check what was written: StoredValue
// reads a parameter back in plain form, while Raw gives it exactly as it lies in the parameter
// store. Comparing the two is how a test tells that a value was scrambled.
class frmUserPasswordTest : public xavtest::LoginsDataSet {
protected:
    // Shows the form; `act` fills it in and presses a button.
    void Show(const char* mode, long focus, const std::function<void(frmUserPassword&)>& act, bool special = false)
    {
        frmUserPassword frm;
        frm.frmUserPasswordSetUpParams(QString::fromLatin1(mode), focus, special);
        // Queued before Show, because a modal Show does not return until the form has closed. The
        // cast is to a reference, so a different form coming up throws instead of being filled in.
        dialogs.WhileModal([&act](forms::Form& f) { act(dynamic_cast<frmUserPassword&>(f)); });
        frm.Show(forms::vbModal);
        // A callback may leave the form loaded, so it is unloaded here and the next Show starts
        // with a new one.
        if (frm.Loaded()) forms::Unload(frm);
    }
    void Store(const QString& name, const QString& value)
    {
        // The value goes through HASH first, so that StoredValue can turn it back into the plain
        // text.
        xavora::pf->Add_Amend_Parameter_Field(name, xavora::pf->HASH(value));
    }
    QString Raw(const QString& name) { return xavora::pf->GetParameterField(name); }
};

TEST_F(frmUserPasswordTest, CattleMovementPairIsStoredScrambledAndNeverShownOrLogged)
{
    // Nine digits in a row are split 3-3-3, so 123456789 becomes 123-456-789. An id that already
    // has its dashes stays as typed, and eight digits only lose the spaces around them.
    const struct {
        const char* typed;
        const char* stored;
    } ids[] = {{"123456789", "123-456-789"}, {"123-456-78", "123-456-78"}, {" 12345678 ", "12345678"}};
    for (const auto& c : ids) {
        Show("CTS", 1, [&](frmUserPassword& f) {
            EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QStringLiteral("CTS Web Service Password")));
            EXPECT_EQ(f.lblID0->Caption(), QStringLiteral("User ID"));
            // Room for nine digits and the two dashes between the groups: 9 + 2 = 11.
            EXPECT_EQ(f.txtSenderID->MaxLength(), 11);
            EXPECT_EQ(f.txtPassWord->MaxLength(), 15);
            f.txtSenderID->Text(QString::fromLatin1(c.typed));
            // The outer spaces are there to be trimmed: 14 characters go into the box, within its
            // limit of 15, and 12 are stored.
            f.txtPassWord->Text(QStringLiteral(" Gate-Secret9 "));
            f.cmdCommit->Value(true);
        });
        // Each pass overwrites the id before it, so the last one, 12345678, is what the reopened
        // form shows below.
        EXPECT_EQ(frmUserPassword::StoredValue(frmUserPassword::kCTSSenderID), QString::fromLatin1(c.stored)) << c.typed;
    }
    EXPECT_EQ(frmUserPassword::StoredValue(frmUserPassword::kCTSPwd), QStringLiteral("Gate-Secret9"));
    EXPECT_NE(Raw(frmUserPassword::kCTSPwd), QStringLiteral("Gate-Secret9"));   // scrambled
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("CTS Login"));

    // Opened again from the "Password" entry: the focus in the password box,
    // which shows that a password is stored without holding it.
    Show("CTS", 2, [&](frmUserPassword& f) {
        EXPECT_EQ(f.FocusBox(), f.txtPassWord);
        EXPECT_EQ(f.txtSenderID->Text(), QStringLiteral("12345678"));
        EXPECT_FALSE(f.txtPassWord->Text().contains(QStringLiteral("Secret")));
        EXPECT_TRUE(f.PasswordKept());
        // Not nine digits, so it is stored without grouping.
        f.txtSenderID->Text(QStringLiteral("ABC"));
        f.cmdCommit->Value(true);   // the password left alone is kept
    });
    EXPECT_EQ(frmUserPassword::StoredValue(frmUserPassword::kCTSPwd), QStringLiteral("Gate-Secret9"));
    EXPECT_EQ(frmUserPassword::StoredValue(frmUserPassword::kCTSSenderID), QStringLiteral("ABC"));

    const QString log = Log();
    EXPECT_FALSE(log.contains(QStringLiteral("Gate-Secret9")));
    EXPECT_FALSE(log.contains(Raw(frmUserPassword::kCTSPwd)));
    EXPECT_TRUE(log.contains(QStringLiteral("frmUserPassword Terminated")));
}

TEST_F(frmUserPasswordTest, FocusAbandonAndARefusedLock)
{
    // Focus 2 asks for the password box, but with no id stored the id box gets the focus instead.
    Show("CTS", 2, [&](frmUserPassword& f) {
        EXPECT_EQ(f.FocusBox(), f.txtSenderID);   // no id stored
        EXPECT_TRUE(f.txtPassWord->Text().isEmpty());
        f.txtSenderID->Text(QStringLiteral("999999999"));
        f.cmdAbandon->Value(true);
    });
    EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    EXPECT_TRUE(frmUserPassword::StoredValue(frmUserPassword::kCTSSenderID).isEmpty());

    // A reporting-only user cannot take the Control lock: nothing is stored.
    xavora::g->g_blnRPT = true;
    // The answer is queued before the form opens, ready for a message raised during the commit.
    dialogs.Answer(forms::vbOK);
    Show("CTS", 1, [&](frmUserPassword& f) {
        f.txtSenderID->Text(QStringLiteral("111222333"));
        f.cmdCommit->Value(true);
    });
    // The flag is a global, so it is put back once the form has closed.
    xavora::g->g_blnRPT = false;
    EXPECT_TRUE(frmUserPassword::StoredValue(frmUserPassword::kCTSSenderID).isEmpty());
}

TEST_F(frmUserPasswordTest, GatewayPairsAreStoredForTheServicesTicked)
{
    // Only the PAYE id is stored beforehand. The form opens on VAT, which has no id yet, so the
    // PAYE box starts unticked.
    Store(frmUserPassword::kGGSenderIDPAYE, QStringLiteral("GW-1"));
    Show("VAT", 1, [&](frmUserPassword& f) {
        EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QStringLiteral("Get Gov. Gateway Password")));
        EXPECT_EQ(f.lblID0->Caption(), QStringLiteral("Sender ID"));
        EXPECT_EQ(f.txtSenderID->MaxLength(), 20);
        EXPECT_EQ(f.txtPassWord->MaxLength(), 20);
        EXPECT_TRUE(f.chkVAT->Visible());
        EXPECT_EQ(f.chkVAT->Value(), 1);
        EXPECT_EQ(f.chkPAYE->Value(), 0);
        f.txtSenderID->Text(QStringLiteral("GW-1"));
        f.txtPassWord->Text(QStringLiteral("VatPass1"));
        // With both services ticked, one commit writes the same id and password under both sets of
        // names.
        f.chkPAYE->Value(1);
        f.cmdCommit->Value(true);
    });
    for (const QString& name : {frmUserPassword::kGGSenderIDVAT, frmUserPassword::kGGSenderIDPAYE})
        EXPECT_EQ(frmUserPassword::StoredValue(name), QStringLiteral("GW-1"));
    for (const QString& name : {frmUserPassword::kGGPwdVAT, frmUserPassword::kGGPwdPAYE})
        EXPECT_EQ(frmUserPassword::StoredValue(name), QStringLiteral("VatPass1"));
    // The other service is ticked when its id is the one shown.
    Show("PAYE", 1, [&](frmUserPassword& f) {
        // Both services now hold GW-1, so opening on PAYE ticks VAT as well.
        EXPECT_EQ(f.chkVAT->Value(), 1);
        EXPECT_EQ(f.chkPAYE->Value(), 1);
        f.cmdAbandon->Value(true);
    });
    // One service alone, without the check boxes.
    Show("PAYE", 1, [&](frmUserPassword& f) {
        EXPECT_FALSE(f.chkVAT->Visible());
        f.txtPassWord->Text(QStringLiteral("Other2"));
        f.cmdCommit->Value(true);
    }, true);
    EXPECT_EQ(frmUserPassword::StoredValue(frmUserPassword::kGGPwdPAYE), QStringLiteral("Other2"));
    // The VAT password still being VatPass1 shows that the commit with the special flag reached
    // PAYE alone.
    EXPECT_EQ(frmUserPassword::StoredValue(frmUserPassword::kGGPwdVAT), QStringLiteral("VatPass1"));
    EXPECT_FALSE(Log().contains(QStringLiteral("VatPass1")));
}

TEST_F(frmUserPasswordTest, ALayoutCodeItDoesNotKnowIsRefused)
{
    frmUserPassword f;
    try {
        // Called directly, without showing the form, so the error reaches this test's own catch
        // block.
        f.SetLayout(QStringLiteral("L"));
        // Reached only when SetLayout returns normally, so a code accepted in silence fails the
        // test.
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 221221);
        EXPECT_EQ(e.Source(), QStringLiteral("User Password Setup"));
    }
}

} // namespace
