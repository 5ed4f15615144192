// The customer record form in bank-account mode: a bank nominal's record
// opened on its Account Details page with its title, report group, opening
// balance and next numbers; the title, balance and numbers saved together
// with the record; an empty title refused; the opening balance closed after
// the first year until the system password; and F3 on a bank code in a
// payment-account combo opening it.
#include "app/business/customers/frmCustDetail.h"
#include "app/business/customers/frmCustDetailEntry.h"

#include "app/reports/chooser/frmGetParams.h"
#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Settings.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace frmCustDetail_Bank_tests {

class BankAccountForm : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        auto& g = *xavora::g;
        g.g_cnstValidCustTypes = QStringLiteral("^@K~ABOPVTCMHNRFSDQZEYIX");
        g.g_intACCLevel = 2;
        g.strCurFormat = QStringLiteral("0.00");
        g.g_strCurSymbol = QStringLiteral("£");
        g.g_dtmPOTranDate = vb::DateSerial(1961, 1, 1);
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 12, 31), vb::DateSerial(2023, 12, 31), QStringLiteral("31/12/2022"));
        Run("DELETE FROM Customers WHERE NAID > 1");
        Run("UPDATE Control SET CFNextNA = 20, CFB5NextChqNo = 100101, CFB5NextPayRef = 7");
        g.g_rsControl->Requery();
        Run("DELETE FROM NominalCodes WHERE NomType = 'B' AND NomNo = 5");
        Run("INSERT INTO NominalCodes (NomType, NomNo, NomDesc, NomNAID, NomPLGroup) VALUES ('B', 5, 'Farm Current', 0, 0)");
        // The opening balance of 1,500: from the profit nominal to the bank.
        Run("DELETE FROM Invoice WHERE InvID IN (901, 902)");
        line(901, "F", "P0", -1500);
        line(902, "T", "B5", 1500);
        Run("INSERT INTO Payments (PayID, PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) VALUES (9901, 901, 'P0', #01/01/1961#, -1500, 'R1', 0)");
        Run("INSERT INTO Payments (PayID, PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) VALUES (9902, 902, 'B5', #01/01/1961#, 1500, 'R2', 0)");
    }
    void TearDown() override
    {
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        forms::Dialogs::SetAnswerer({});
        LookupEditorTest::TearDown();
    }
    void line(long id, const char* type, const char* nom, double net)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvCC, InvDesc, InvNet, InvVAT, "
                           "InvVATRate, InvPaidInd, InvVatClaim, InvPRCreated, InvQty, InvStkID) VALUES (%1, 0, #01/01/1961#, "
                           "'Profit', '%2', '%3', '', 'B5 Opening Balance', %4, 0, 'VO', 'Y', -2, '', 0, 0)")
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(nom))
                .arg(net));
    }
    frmCustDetail& Open(bool add, long id)
    {
        form = std::make_unique<frmCustDetail>();
        forms::Load(*form);
        bool isNew = add;
        form->frmCustDetailSetUpParams(isNew, id, QString(), QString(), QString(), false, QStringLiteral("NABusName"), false, false,
                                       -1, nullptr, 0, nullptr, QStringLiteral("B5"));
        form->Show();
        return *form;
    }
    QString first(const char* sql) { const QStringList rows = Rows(QString::fromLatin1(sql)); return rows.isEmpty() ? QString() : rows.front(); }
    std::unique_ptr<frmCustDetail> form;
};

// A new bank record (the nominal names none yet) opens on Account Details
// with the nominal's title and next numbers and the balance open in the
// first year; the record, the nominal's title and customer, the new balance
// (both halves of the transfer) and the next cheque number are saved
// together; the caller reads "B5 - " and the title.
TEST_F(BankAccountForm, ANewBankRecordSavesItsNominalBalanceAndNumbers)
{
    Run("DELETE FROM YearEnds");
    frmCustDetail& f = Open(true, 0);
    EXPECT_EQ(f.Caption(), QStringLiteral("Xavora - Amend Bank Account : B5 - Farm Current"));
    EXPECT_EQ(f.tabCustomer->Count(), 4);
    EXPECT_EQ(f.tabCustomer->Item(1)->Key(), QStringLiteral("ACC"));
    EXPECT_TRUE(f.fraBankNomDetail->Visible());
    EXPECT_EQ(f.cboNARecType->Text(), QStringLiteral("~"));
    EXPECT_FALSE(f.cboNARecType->Enabled());
    EXPECT_EQ(f.txtNomDesc->Text(), QStringLiteral("Farm Current"));
    EXPECT_EQ(f.txtOpenBal->Text(), QStringLiteral("1500.00"));
    EXPECT_EQ(f.txtNextChqNo->Text(), QStringLiteral("100101"));
    EXPECT_EQ(f.txtNextPayRef->Text(), QStringLiteral("7"));
    EXPECT_FALSE(f.txtODLimit->Enabled());
    xavtest::KeepScreenshot(f, QStringLiteral("frmCustDetail-bank-account.png"));

    f.txtNABusName->Text(QStringLiteral("Northern Bank"));
    f.txtNomDesc->Text(QString());
    const int before = beeps;
    f.cmdCommit_Click();
    EXPECT_TRUE(f.Loaded()) << "an empty title is refused";
    EXPECT_GT(beeps, before);
    EXPECT_EQ(f.tabCustomer->SelectedItem()->Key(), QStringLiteral("ACC"));
    EXPECT_TRUE(LockFree());

    QStringList asked;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        forms::DialogAnswer a;
        asked << r.prompt;
        a.button = forms::vbOK;
        return a;
    });
    f.txtNomDesc->Text(QStringLiteral("Main Account"));
    f.txtOpenBal->Text(QStringLiteral("2000"));
    f.txtNextChqNo->Text(QStringLiteral("100150"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded()) << asked.join(u'\n').toStdString();
    EXPECT_EQ(first("SELECT NARecType, NABusName FROM Customers WHERE NAID = 20"), QStringLiteral("~|Northern Bank"));
    EXPECT_EQ(first("SELECT NomDesc, NomNAID FROM NominalCodes WHERE NomType = 'B' AND NomNo = 5"), QStringLiteral("Main Account|20"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT InvNom, InvNet FROM Invoice WHERE InvID IN (901, 902) ORDER BY InvID")),
              (QStringList{QStringLiteral("P0|-2000"), QStringLiteral("B5|2000")}))
        << asked.join(u'\n').toStdString();
    EXPECT_EQ(first("SELECT CFB5NextChqNo, CFB5NextPayRef FROM Control"), QStringLiteral("100150|7"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("B5 - Main Account"));
    EXPECT_TRUE(LockFree());
}

// Each box of Account Details is checked as it is left by Tab: an emptied
// balance becomes 0 and an emptied next number 1; "@Empty" as the title gives
// the not-yet-available notice, and an empty title, a number that is none
// and a report group not listed are refused; each refusal keeps the focus.
TEST_F(BankAccountForm, EachAccountBoxIsCheckedAsItIsLeft)
{
    Run("DELETE FROM YearEnds");
    frmCustDetail& f = Open(true, 0);
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(f.txtOpenBal->Enabled());
    const QString group = f.dbcboPLGroup->Text();
    QStringList asked;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        asked << r.prompt;
        return forms::DialogAnswer{forms::vbOK};
    });
    struct Case {
        forms::Control* box;
        const char* typed;   // typed over the box's text; pasted when it starts with '='
        const char* kept;    // the text after Tab; empty: refused
        bool notice;
    };
    const Case cases[] = {
        {f.txtOpenBal, "", "0.00", false},
        {f.txtNextChqNo, "", "1", false},
        {f.txtNextPayRef, "= ", "1", false},
        {f.txtNextChqNo, "=12a", "", false},
        {f.txtNextPayRef, "=2.5", "", false},
        {f.txtOpenBal, "=1x", "", false},
        {f.txtNomDesc, "@Empty", "", true},
        {f.txtNomDesc, "", "", false},
        {f.dbcboPLGroup, "Nowhere", "", false},
        {f.txtNomDesc, "Main Account", "Main Account", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->Name().toStdString() + " '" + c.typed + "'");
        ASSERT_TRUE(xavtest::Click(c.box));
        QWidget* w = xavtest::FocusIn(c.box->widget());
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        if (*c.typed == '=') {
            auto* box = static_cast<forms::TextBox*>(c.box);
            box->Text(QString::fromLatin1(c.typed + 1));
        } else {
            QTest::keyClicks(w, QString::fromLatin1(c.typed));
        }
        asked.clear();
        const int before = beeps;
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        const bool refused = !*c.kept;
        if (c.notice) {
            // The notice is a modal form of its own: the record form is active again after it.
            w->window()->activateWindow();
            ASSERT_TRUE(xavtest::WaitUntilActive(*w));
        }
        EXPECT_EQ(w->window()->focusWidget() == w, refused) << xavtest::WidgetName(w->window()->focusWidget());
        EXPECT_EQ(!asked.isEmpty(), c.notice) << asked.join(u'|').toStdString();
        EXPECT_EQ(beeps > before, refused && !c.notice);
        if (!refused) {
            auto* box = static_cast<forms::TextBox*>(c.box);
            EXPECT_EQ(box->Text(), QString::fromLatin1(c.kept));
        } else if (c.box == f.dbcboPLGroup) {
            // The group the box stood on is taken again.
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w, group);
        } else {
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w, c.box == f.txtNomDesc ? QStringLiteral("Farm Current") : QStringLiteral("5"));
        }
    }
    f.txtNABusName->Text(QStringLiteral("Northern Bank"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded()) << asked.join(u'\n').toStdString();
    EXPECT_EQ(first("SELECT CFB5NextChqNo, CFB5NextPayRef FROM Control"), QStringLiteral("5|5"));
    EXPECT_EQ(first("SELECT NomDesc FROM NominalCodes WHERE NomType = 'B' AND NomNo = 5"), QStringLiteral("Main Account"));
}

// After the first accounting year the balance opens closed; Ctrl+O asks for
// the system password and a correct one opens it.  Only the next cheque
// number changed leaves the opening balance alone.
TEST_F(BankAccountForm, TheBalanceOfALaterYearOpensWithTheSystemPassword)
{
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq) VALUES (12, '~', 'Northern Bank', 'NOR')");
    Run("UPDATE NominalCodes SET NomNAID = 12 WHERE NomType = 'B' AND NomNo = 5");
    // Two years closed.
    Run("DELETE FROM YearEnds");
    for (const char* d : {"#12/31/2021#", "#12/31/2022#", "#12/31/2023#"})
        Run(QStringLiteral("INSERT INTO YearEnds (YEDate) VALUES (%1)").arg(QLatin1String(d)));
    os::setSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    frmCustDetail& f = Open(false, 12);
    ASSERT_TRUE(f.Loaded());
    EXPECT_EQ(f.txtNABusName->Text(), QStringLiteral("Northern Bank"));
    EXPECT_FALSE(f.txtOpenBal->Enabled());
    QString title;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto* found = dynamic_cast<frmGetParams*>(&shown);
        ASSERT_NE(found, nullptr) << shown.Name().toStdString();
        title = found->Caption();
        found->txtParamOne->Text(QStringLiteral("SUPER"));
        found->cmdCommit->Value(true);
    });
    int key = 79;
    f.KeyDown(key, 2);
    EXPECT_TRUE(title.contains(QStringLiteral("Amend Opening Balance"))) << title.toStdString();
    EXPECT_TRUE(f.txtOpenBal->Enabled());
    os::setSettingsFile({});
    f.txtNextChqNo->Text(QStringLiteral("100200"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(first("SELECT CFB5NextChqNo FROM Control"), QStringLiteral("100200"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT InvNet FROM Invoice WHERE InvID IN (901, 902) ORDER BY InvID")),
              (QStringList{QStringLiteral("-1500"), QStringLiteral("1500")}));
}

// By mouse and keys, as a screen's payment-account combo opens it: the bank
// chosen, F3, the account's record on Account Details; its title typed and
// committed.
// A bank account whose opening-balance entry is missing is not opened: the
// error box says so, the program goes on, and nothing is written.
TEST_F(BankAccountForm, AMissingOpeningBalanceEntryIsToldAndTheProgramGoesOn)
{
    Run("DELETE FROM Payments WHERE PayID IN (9901, 9902)");
    Run("DELETE FROM Invoice WHERE InvID IN (901, 902)");
    const QStringList before = Rows(QStringLiteral("SELECT * FROM NominalCodes WHERE NomType = 'B' AND NomNo = 5"));
    int ends = 0;
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    frmCustDetailArgs args;
    args.blnNew = true;
    args.strBankCode = QStringLiteral("B5");
    EXPECT_FALSE(frmCustDetailShow(args, nullptr));
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("No Opening Balance Entry for B5")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM NominalCodes WHERE NomType = 'B' AND NomNo = 5")), before);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NAID >= 20"), 0);
}

TEST_F(BankAccountForm, AUserOpensTheBankAccountFromAPaymentAccountCombosF3)
{
    Run("DELETE FROM YearEnds");
    forms::Form host(QStringLiteral("frmHost"));
    host.Move(0, 0, 6000, 2000);
    auto* cbo = host.Add<forms::ComboBox>(QStringLiteral("cboPayNom"));
    cbo->Move(120, 120, 3000, 315);
    host.Show();
    ulvCombo combo;
    combo.Client(cbo);
    combo.Data_Group(4);
    combo.ListField(QStringLiteral("FullDescription"));
    combo.DAORecordset(db->OpenRecordset(
        QStringLiteral("SELECT NomType & NomNo AS Code, NomType & NomNo & ' - ' & NomDesc AS FullDescription FROM NominalCodes "
                       "WHERE NomType = 'B' AND NomNo = 5"),
        jet::dbOpenSnapshot));
    ASSERT_TRUE(xavtest::Click(cbo));
    xavtest::Type(cbo, QStringLiteral("B5 - Farm Current"));
    forms::ScriptedDialogs dialogs;
    QString shownCode;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& d = static_cast<frmCustDetail&>(shown);
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        shownCode = d.BankCode();
        EXPECT_TRUE(d.fraBankNomDetail->Visible());
        ASSERT_TRUE(xavtest::Click(d.txtNomDesc));
        if (QWidget* w = xavtest::FocusIn(d.txtNomDesc->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(d.txtNomDesc, QStringLiteral("Main Account"));
        ASSERT_TRUE(xavtest::ClickTab(*d.tabCustomer, QStringLiteral("ADD")));
        ASSERT_TRUE(xavtest::Click(d.txtNABusName));
        xavtest::Type(d.txtNABusName, QStringLiteral("Northern Bank"));
        xavtest::KeepScreenshot(d, QStringLiteral("frmCustDetail-bank-from-combo.png"));
        ASSERT_TRUE(xavtest::Click(d.cmdCommit));
    });
    xavtest::Press(cbo->widget(), Qt::Key_F3);
    EXPECT_EQ(shownCode, QStringLiteral("B5"));
    EXPECT_EQ(first("SELECT NomDesc, NomNAID FROM NominalCodes WHERE NomType = 'B' AND NomNo = 5"), QStringLiteral("Main Account|20"));
    EXPECT_EQ(first("SELECT NARecType, NABusName FROM Customers WHERE NAID = 20"), QStringLiteral("~|Northern Bank"));
}

} // namespace frmCustDetail_Bank_tests
