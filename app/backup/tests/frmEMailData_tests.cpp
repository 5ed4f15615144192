// The e-mail details form as a user fills it: the recipient chosen from the
// customers or typed, the sender and the text typed, the checks that keep an
// unusable address from being sent, and leaving without sending.
#include "app/backup/frmEMailData.h"
#include "app/backup/frmEMailDataEntry.h"

#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/EmailPMessage.h"
#include "app/comms/EmailPUserInterfaceEntry.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/LoopbackOutgoingMail.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Fixture for the details form. SetUp leaves a blank data set with four known customers. A test
// hands a script to ScriptedDialogs, then calls the asking function, which returns only when the
// form has closed. The script works the form meanwhile, and what was typed is read back afterwards
// from the details or the mail passed in.
class EmailDetailsForm : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal failure inside a helper leaves only that helper. The macro makes SetUp stop too,
        // so that the statements below do not run without a data set.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The tests compare the recipient list entry by entry, so the rows added below must be the
        // only customers.
        Run(QStringLiteral("DELETE FROM Customers"));
        customer(21, "Hill Top Farm", "office@hilltop.example");
        customer(22, "Low Carr Vets", "desk@lowcarr.example");
        // Customers 23 and 24 are here to be left out of the list: 23 has no address, 24 is the
        // makers' own record.
        customer(23, "No Mail Ltd", "");
        customer(24, "Ulvor Computer Services", "help@ulvor.example");
        xavora::g->MY_USER_NO = QStringLiteral("55");
        xavora::g->ULVHQ_EADDRESS = vb::Variant(QStringLiteral("office.example"));
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it has to be taken away before the
        // fixture is destroyed. A beep in a later test would otherwise count into an object that
        // is gone.
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    // The values go between single quotes in the SQL as they are, so names and addresses given
    // here must hold no apostrophe. The id fills %1 first, then the two texts fill %2 and %3 in
    // one pass.
    void customer(long id, const char* name, const char* mail)
    {
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAEMailAdd) VALUES (%1, '%2', '%3')")
                .arg(id)
                .arg(QLatin1String(name), QLatin1String(mail)));
    }
    // Starts at 0 for each test, because gtest builds a new fixture object for each one.
    int beeps = 0;
};

TEST_F(EmailDetailsForm, AReportGoesToTheCustomerChosenWithTheTextTyped)
{
    Report_Functions::EmailDetails d;
    d.Mode = QStringLiteral("PDF");
    d.RecipientNAID = 22;
    d.Subject = QStringLiteral("Cows Not Served");
    QStringList listed;
    QString caption;
    forms::ScriptedDialogs dialogs;
    // The script is only stored here and runs while frmEMailDataAsk shows the form. It captures
    // local variables by reference, so they must live until that call returns. An ASSERT in it
    // leaves the script alone, not the test.
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        caption = f.Caption();
        // Copied while the form is up, because the form is out of reach once the call has
        // returned.
        for (int i = 0; i < f.cboTo->ListCount(); ++i) listed << f.cboTo->List(i);
        EXPECT_FALSE(f.txtTo->Visible());
        EXPECT_EQ(f.cboTo->Text(), QStringLiteral("Low Carr Vets"));
        // The sender is empty: the first field to fill.
        ASSERT_TRUE(xavtest::Click(f.txtFrom));
        xavtest::Type(f.txtFrom, QStringLiteral("farm@hilltop.example"));
        ASSERT_TRUE(xavtest::Click(f.rtbBodyText));
        xavtest::Type(f.rtbBodyText, QStringLiteral("The list for Tuesday"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmEMailData_report.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_TRUE(frmEMailDataAsk(d, nullptr));
    // Shows that the script really ran. If the form had never come up, the expectations inside the
    // script would have been passed over in silence.
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(caption.contains(QStringLiteral("Email PDF File"))) << caption.toStdString();
    // The makers' own record and customers without an address are not offered.
    EXPECT_EQ(listed, QStringList({"Xavora (Technical Vet Support)", "Hill Top Farm", "Low Carr Vets"}));
    EXPECT_FALSE(d.Abandoned);
    EXPECT_EQ(d.To, QStringLiteral("desk@lowcarr.example"));
    EXPECT_EQ(d.From, QStringLiteral("farm@hilltop.example"));
    EXPECT_EQ(d.Subject, QStringLiteral("Cows Not Served"));
    EXPECT_EQ(d.Body, QStringLiteral("The list for Tuesday"));
}

// A farm whose customers have no mail addresses yet: the address typed in
// the recipient's list is the address the report goes to.
TEST_F(EmailDetailsForm, AReportGoesToAnAddressTypedWhenNoCustomerHasOne)
{
    // With the addresses blanked no customer qualifies for the list, which leaves the single
    // support entry counted below.
    Run(QStringLiteral("UPDATE Customers SET NAEMailAdd = ''"));
    Report_Functions::EmailDetails d;
    d.Mode = QStringLiteral("PDF");
    // Set because the recipient will be a typed address that matches no entry of the list. The
    // test expects it in d.To exactly as typed.
    d.AnyAddress = true;
    d.From = QStringLiteral("farm@hilltop.example");
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        EXPECT_EQ(f.cboTo->ListCount(), 1) << "the support entry alone";
        ASSERT_TRUE(xavtest::Click(f.cboTo));
        xavtest::Type(f.cboTo, QStringLiteral("vet@lowcarr.example"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        // If Send refused the address, the form would still be up and the asking call could not
        // return. Leaving by Exit lets it return, and the expectations after it then report the
        // failure.
        if (f.Visible()) xavtest::Click(f.cmdAbandon);
    });
    EXPECT_TRUE(frmEMailDataAsk(d, nullptr));
    EXPECT_EQ(d.To, QStringLiteral("vet@lowcarr.example"));
}

// The details come up with the focus on the first box to fill; the window
// being activated again later (another window closing, the window manager
// handing the activation back) leaves the focus where the user has put it.
TEST_F(EmailDetailsForm, TheFirstEmptyBoxTakesTheFocusOnceAndALaterActivationLeavesItAlone)
{
    Report_Functions::EmailDetails d;
    d.Mode = QStringLiteral("PDF");
    d.AnyAddress = true;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        (void)xavtest::WaitUntilActive(f);
        // Raised by hand so that the form's handler runs whether or not the window manager has
        // activated the window.
        forms::Control::Raise(f.Activate);
        EXPECT_EQ(f.ActiveControl(), f.cboTo) << "nobody is named: the recipient first";
        xavtest::Type(f.cboTo, QStringLiteral("vet@lowcarr.example"));
        ASSERT_TRUE(xavtest::Click(f.txtFrom));
        // The second activation of the same form. The focus was moved by a click in between, and
        // it must still be there afterwards.
        forms::Control::Raise(f.Activate);
        EXPECT_EQ(f.ActiveControl(), f.txtFrom);
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    EXPECT_FALSE(frmEMailDataAsk(d, nullptr));
    EXPECT_TRUE(d.Abandoned);
}

TEST_F(EmailDetailsForm, AnUnusableAddressKeepsTheFormOpenWithTheFocusOnIt)
{
    // In DS mode the recipient is the plain text box txtTo, where the PDF tests above use the list
    // cboTo. The caption differs as well.
    Report_Functions::EmailDetails d;
    d.Mode = QStringLiteral("DS");
    d.To = QStringLiteral("not an address");
    d.From = QStringLiteral("farm@hilltop.example");
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("Email Data Details")));
        EXPECT_TRUE(f.txtTo->Visible());
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_TRUE(f.Visible()) << "not sent";
        // One refused Send gives one beep. The count is exact, so a check that ran twice over the
        // same field would show here.
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(f.ActiveControl(), f.txtTo);
        // Emptied first, so that the keys typed next do not join the text "not an address" that
        // was refused.
        f.txtTo->Text(QString());
        xavtest::Type(f.txtTo, QStringLiteral("vet@lowcarr.example"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_TRUE(frmEMailDataAsk(d, nullptr));
    EXPECT_EQ(d.To, QStringLiteral("vet@lowcarr.example"));
}

TEST_F(EmailDetailsForm, ExitEscapeOrClosingLeaveWithoutSending)
{
    // Three ways out of the form, run through the same expectations. The name of the case goes
    // into the trace, so a failure tells which way it was.
    const struct {
        const char* how;
        std::function<void(frmEMailData&)> leave;
    } cases[] = {
        {"Exit", [](frmEMailData& f) { ASSERT_TRUE(xavtest::Click(f.cmdAbandon)); }},
        {"Escape",
         [](frmEMailData& f) {
             // Escape is pressed inside a field, as a user would do while typing. The click
             // reaches Subject because To and From already hold usable addresses; with an empty
             // sender the focus would be sent back to it.
             ASSERT_TRUE(xavtest::Click(f.txtSubject));
             xavtest::Press(f.txtSubject->widget(), Qt::Key_Escape);
         }},
        {"close box", [](frmEMailData& f) { f.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Fresh details for each way out. Abandoned left true by one case would otherwise satisfy
        // the check of the next.
        Report_Functions::EmailDetails d;
        d.Mode = QStringLiteral("DS");
        d.To = QStringLiteral("vet@lowcarr.example");
        d.From = QStringLiteral("farm@hilltop.example");
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) { c.leave(static_cast<frmEMailData&>(shown)); });
        EXPECT_FALSE(frmEMailDataAsk(d, nullptr));
        EXPECT_TRUE(d.Abandoned);
        // Leaving must not disturb what the caller passed in.
        EXPECT_EQ(d.To, QStringLiteral("vet@lowcarr.example"));
    }
}

TEST_F(EmailDetailsForm, TheSupportEntrySignsWithThisInstallationsOfficeAddress)
{
    // The form is used here without being shown modally, so the test does by hand what the asking
    // call otherwise covers: load, set the parameters, and unload at the end.
    frmEMailData f;
    forms::Load(f);
    f.frmEMailDataSetUpParams(QString(), 0, QString(), QStringLiteral("Help"), QStringLiteral("PDF"));
    f.cboTo->Text(frmEMailData::SupportEntry());
    EXPECT_EQ(f.txtFrom->Text(), QStringLiteral("55@office.example"));
    f.cboTo->Text(QStringLiteral("Hill Top Farm"));
    EXPECT_EQ(f.txtFrom->Text(), QString());
    forms::Unload(f);
}

} // namespace

namespace frmEMailData_tests {

// The dialog's window and the installation's support address.
TEST_F(EmailDetailsForm, ADialogWithoutMinimiseAndTheSupportAddressFromTheInstallation)
{
    // The installation's settings store of this test alone.
    os::setSettingsFile(dir.filePath(QStringLiteral("Xavora.ini")));
    // Puts the settings file back from a destructor, so it happens however the test is left. It is
    // declared before the form and is therefore destroyed after it; the form has this test's store
    // for its whole life.
    struct Back {
        ~Back() { os::setSettingsFile(QString()); }
    } back;
    frmEMailData f;
    forms::Load(f);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The store is still empty at this point, so this is the address used when the installation
    // has set none.
    EXPECT_EQ(frmEMailData::SupportAddress(), QStringLiteral("vetsupport@xavora.co.uk"));
    // Saved after the form was loaded. The address expected in txtTo below is this one, so it has
    // to be looked up when the entry is used and not remembered from loading.
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Settings"), QStringLiteral("TechnicalVetSupportEmail"),
                    QStringLiteral("help@practice.example"));
    f.frmEMailDataSetUpParams(QString(), 0, QStringLiteral("farm@hilltop.example"), QStringLiteral("Help"),
                              QStringLiteral("PDF"));
    f.cboTo->Text(frmEMailData::SupportEntry());
    // Checks the fields that come before Send, without pressing Send. The sender was passed in as
    // a parameter so that this check can pass.
    EXPECT_TRUE(f.ValidateUpTo(f.cmdCommit));
    EXPECT_EQ(f.txtTo->Text(), QStringLiteral("help@practice.example"));
    forms::Unload(f);
    // The list of fields to check lives in the shared globals, not in the form, so unloading has
    // to clear it.
    EXPECT_EQ(xavora::g->strCurValidationList, QString()) << "the field list is the form's no more";
}

// Going on to a later field by a click checks the ones before it: the
// first that fails takes the focus back, with a beep.
TEST_F(EmailDetailsForm, EnteringAFieldChecksTheOnesBeforeIt)
{
    // The sender is left empty on purpose: it lies between the recipient, which is filled, and
    // Subject, which is clicked first.
    Report_Functions::EmailDetails d;
    d.Mode = QStringLiteral("DS");
    d.To = QStringLiteral("vet@lowcarr.example");
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        (void)xavtest::WaitUntilActive(f);
        ASSERT_TRUE(xavtest::Click(f.txtSubject));
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(f.ActiveControl(), f.txtFrom) << "the empty sender is asked for first";
        xavtest::Type(f.txtFrom, QStringLiteral("farm@hilltop.example"));
        ASSERT_TRUE(xavtest::Click(f.txtSubject));
        // Still 1 from the refused click before: with the sender filled, the same click goes
        // through without a beep.
        EXPECT_EQ(beeps, 1);
        xavtest::Type(f.txtSubject, QStringLiteral("FARM data"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmEMailData_dataset.png"));
        xavtest::Press(f.txtSubject->widget(), Qt::Key_Tab);
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    EXPECT_TRUE(frmEMailDataAsk(d, nullptr));
    EXPECT_EQ(d.From, QStringLiteral("farm@hilltop.example"));
    EXPECT_EQ(d.Subject, QStringLiteral("FARM data"));
}

// A data set's transfer mail sent from the form: a send that fails keeps the
// form up with what was typed, and the next Send that goes closes it; an
// error the send raises closes the form and is raised again.
TEST_F(EmailDetailsForm, ATransferMailThatFailsToGoKeepsTheFormWithWhatWasTyped)
{
    // The body starts empty, so text found there at the end can only have come from the form.
    EMailDataTransferMail mail{QStringLiteral("desk@lowcarr.example"), QStringLiteral("farm@hilltop.example"),
                               QStringLiteral("FARM data"), QString()};
    std::vector<EMailDataTransferMail> tries;
    forms::Form* over = nullptr;
    {
        // The block ends this script's life before the next ScriptedDialogs is set up for the
        // raised error.
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = static_cast<frmEMailData&>(shown);
            ASSERT_TRUE(xavtest::Click(f.rtbBodyText));
            xavtest::Type(f.rtbBodyText, QStringLiteral("Our data"));
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_TRUE(f.Visible()) << "not sent: the form stays";
            EXPECT_EQ(f.txtTo->Text(), QStringLiteral("desk@lowcarr.example"));
            EXPECT_EQ(f.rtbBodyText->Text().trimmed(), QStringLiteral("Our data"));
            // The button has to be usable again after a failed send, or the second click could not
            // try once more.
            EXPECT_TRUE(f.cmdCommit->Enabled());
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_FALSE(f.Visible()) << "sent: the form closes";
        });
        EXPECT_TRUE(frmEMailDataAskTransfer(mail, nullptr, [&](const EMailDataTransferMail& typed, forms::Form* form) {
            tries.push_back(typed);
            over = form;
            // The first try makes the size 1 and returns false, so the form stays. The second
            // makes it 2 and returns true, and the form closes.
            return tries.size() == 2;
        }));
        EXPECT_EQ(dialogs.Pending(), 0);
    }
    ASSERT_EQ(tries.size(), 2u);
    for (const EMailDataTransferMail& t : tries) {
        EXPECT_EQ(t.to, QStringLiteral("desk@lowcarr.example"));
        EXPECT_EQ(t.bodyText.trimmed(), QStringLiteral("Our data"));
    }
    EXPECT_NE(over, nullptr) << "the send's messages show over the form";
    EXPECT_EQ(mail.bodyText.trimmed(), QStringLiteral("Our data"));

    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        // Send can be pressed at once because mail still holds the addresses and the body from the
        // first part.
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Visible());
    });
    long raised = 0;
    try {
        // The return type is spelled out because the body only raises and returns nothing;
        // deduced, it would be void and not fit a send that answers true or false.
        frmEMailDataAskTransfer(mail, nullptr, [](const EMailDataTransferMail&, forms::Form*) -> bool {
            vb::Raise(75, QStringLiteral("spool"), QStringLiteral("Path/File access error"));
        });
    } catch (const vb::Error& e) {
        // The error starts inside the click on Send, yet the click comes back to the script with
        // the form closed. It reaches the caller here, from frmEMailDataAskTransfer. Without an
        // error raised stays 0.
        raised = e.Number();
    }
    EXPECT_EQ(raised, 75);
}

} // namespace frmEMailData_tests

// A report sent by e-mail on an installation whose outgoing mail server is
// not set up: the user fills in the details and presses Send, and is told
// that the e-mail was not sent before the status window closes.  What was
// told stays true: the mail does not go with a later send.
namespace frmEMailData_tests {

// Runs the whole way of a mailed report: EmailFileTransfer asks for the details through the
// registered form, then the mail goes through the spool folder to the outgoing server.
class EmailSend : public EmailDetailsForm {
protected:
    void SetUp() override
    {
        EmailDetailsForm::SetUp();
        frmEMailDataRegister();
        EmailPUserInterfaceRegister();
    }
    void TearDown() override
    {
        // The registrations made in SetUp are held outside the fixture and would carry over into
        // other tests, so they are taken back before the base fixture closes down.
        EmailPMain::SetStatusWindowFactory({});
        Report_Functions::SetEmailDetailsAsker(nullptr);
        EmailDetailsForm::TearDown();
    }
    // A member, so it is in place before SetUp runs and goes only after TearDown. The reports and
    // the SPOOL folder of these tests are found under os::appPath().
    xavtest::ProgramFolder m_home;   // the spool folder of its own
};

TEST_F(EmailSend, SendWithoutAnOutgoingServerSaysTheEmailWasNotSent)
{
    const QString pdf = os::joinPath(os::appPath(), QStringLiteral("Cows Not Served.PDF"));
    os::replaceFile(pdf, "%PDF-1.4 report");
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([&](forms::Form& shown) {
        auto& f = static_cast<frmEMailData&>(shown);
        ASSERT_TRUE(xavtest::Click(f.txtFrom));
        xavtest::Type(f.txtFrom, QStringLiteral("farm@hilltop.example"));
        ASSERT_TRUE(xavtest::Click(f.rtbBodyText));
        xavtest::Type(f.rtbBodyText, QStringLiteral("The list for Tuesday"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    });
    bool statusShown = false;
    // Runs at the moment the message is asked. The status window has to be looked for here, since
    // after the send it would be too late to tell whether it was up.
    dialogs.AnswerWith([&](const forms::DialogRequest&) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Ulvor Email")) statusShown = true;
        return forms::DialogAnswer();
    });
    // Customer 22 is given but no addresses, and the argument after the subject is 0, so the
    // details form comes up. The later call passes vbTrue there with the addresses and the text,
    // and nothing is asked.
    EXPECT_FALSE(Report_Functions::EmailFileTransfer(pdf, 22, nullptr, QString(), QStringLiteral("Cows Not Served"), 0,
                                                     QStringLiteral("PDF"), false, QString(), QString(), QString(),
                                                     QString(), QString()));
    ASSERT_EQ(dialogs.Asked().size(), 2u) << "the details, then the message";
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("The e-mail could not be sent:\r\n\r\nNo outgoing mail server is set up.\r\n\r\nYour message is "
                             "kept in the folder SPOOL\\Unsent as TRANSFER.OUT. It is not sent later by itself."));
    EXPECT_TRUE(statusShown) << "told while the status window is up";
    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    EXPECT_FALSE(QFile::exists(os::joinPath(spool, QStringLiteral("TRANSFER.OUT")))) << "a mail told as not sent does not wait";
    EXPECT_TRUE(EmailPMain::ReadSpoolMessage(os::readFile(os::joinPath(spool, QStringLiteral("Unsent/TRANSFER.OUT"))))
                    .body.startsWith(QStringLiteral("The list for Tuesday")))
        << "but what was typed is kept";

    // The server set up, the user sends the report again: the vets get it once.
    xavtest::LoopbackOutgoingMail outgoing;
    ASSERT_TRUE(outgoing.Start());
    xavtest::LoopbackMailbox& box = outgoing.box;
    forms::ScriptedDialogs again;
    EXPECT_TRUE(Report_Functions::EmailFileTransfer(pdf, 0, nullptr, QString(), QStringLiteral("Cows Not Served"), Report_Functions::vbTrue,
                                                    QStringLiteral("PDF"), false, QString(),
                                                    QStringLiteral("desk@lowcarr.example"),
                                                    QStringLiteral("farm@hilltop.example"), QString(),
                                                    QStringLiteral("The list for Tuesday")));
    EXPECT_TRUE(again.Asked().empty());
    // Had the failed mail been left waiting in SPOOL, this send would have taken it along and the
    // count would be 2.
    ASSERT_EQ(box.Count(), 1u) << "sent once, not twice";
    EXPECT_EQ(box.Messages()[0].recipients, QStringList{QStringLiteral("desk@lowcarr.example")});
}

// A report mailed with a note typed on the details form, against a server
// that fails in each way a send fails: the failure is told over the form,
// which stays with what was typed; left by Exit, the message is kept whole
// in SPOOL\Unsent and goes no more by itself, and the mail waiting from
// before goes once with the next send.
TEST_F(EmailSend, AReportWhoseMailFailsKeepsTheNoteTypedAndTheWaitingMailGoesOnce)
{
    const QString spool = os::joinPath(os::appPath(), QStringLiteral("SPOOL"));
    const QString pdf = os::joinPath(os::appPath(), QStringLiteral("Cows Not Served.PDF"));
    // Big enough for the link to drop in the middle of its data.
    os::replaceFile(pdf, "%PDF-1.4 " + QByteArray(20000, 'r'));
    xavtest::LoopbackOutgoingMail outgoing;
    ASSERT_TRUE(outgoing.Start());
    int n = 0;
    for (const xavtest::SmtpFailure& failure : xavtest::SmtpFailures()) {
        SCOPED_TRACE(failure.name);
        // Starts each round with an empty spool. The name TRANSFER1.OUT expected below depends on
        // TRANSFER.OUT being the only mail there.
        QDir(spool).removeRecursively();
        QDir().mkpath(spool);
        const QString waiting = QStringLiteral("Waiting %1").arg(n);
        // The number makes subject and note differ by round, such as Waiting 0 with The list for
        // Tuesday 0. The mailbox is not emptied between rounds, so the waiting mails can only be
        // told apart by it. It is raised here, after both texts have used it.
        const QString note = QStringLiteral("The list for Tuesday %1").arg(n++);
        // A mail from before already holds the name TRANSFER.OUT, so the report becomes
        // TRANSFER1.OUT. In the test above the spool was empty and the report itself was
        // TRANSFER.OUT.
        os::replaceFile(os::joinPath(spool, QStringLiteral("TRANSFER.OUT")),
                        "To: office@lowcarr.example\r\nFrom: farm@hilltop.example\r\nCc:\r\nSubject:" + waiting.toLatin1() +
                            "\r\n\r\nThe list\r\n");
        // The server is shared by the rounds, so the failure of the last one is removed before the
        // next is set.
        outgoing.smtp.ClearFailures();
        failure.setUp(outgoing.smtp, QStringLiteral("farm@hilltop.example"));
        QStringList told;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = static_cast<frmEMailData&>(shown);
            ASSERT_TRUE(xavtest::Click(f.txtFrom));
            xavtest::Type(f.txtFrom, QStringLiteral("farm@hilltop.example"));
            ASSERT_TRUE(xavtest::Click(f.rtbBodyText));
            xavtest::Type(f.rtbBodyText, note);
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            EXPECT_TRUE(f.Visible()) << "not sent: the form stays";
            EXPECT_EQ(f.rtbBodyText->Text().trimmed(), note);
            // After the failed send only Exit ends the form here, and that is why
            // EmailFileTransfer answers false.
            ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        });
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            told << r.prompt;
            return forms::DialogAnswer();
        });
        EXPECT_FALSE(Report_Functions::EmailFileTransfer(pdf, 22, nullptr, QString(), QStringLiteral("Cows Not Served"), 0,
                                                         QStringLiteral("PDF"), false, QString(), QString(), QString(),
                                                         QString(), QString()));
        // Exactly one message for one failed send. It is asserted, because told[0] is read next.
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("The e-mail could not be sent:\r\n\r\n"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromLatin1(failure.told))) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(QStringLiteral("Your message is kept in the folder SPOOL\\Unsent as TRANSFER1.OUT. It is "
                                                    "not sent later by itself.")))
            << told[0].toStdString();
        const EmailPMain::SpoolMessage kept =
            EmailPMain::ReadSpoolMessage(os::readFile(os::joinPath(spool, QStringLiteral("Unsent/TRANSFER1.OUT"))));
        EXPECT_EQ(kept.to, QStringLiteral("desk@lowcarr.example"));
        EXPECT_TRUE(kept.body.startsWith(note)) << kept.body.toStdString();
        // With its own copy of the report, which stays where it was.
        const QString copy = os::joinPath(spool, QStringLiteral("Unsent/TRANSFER1.OUT.files/Cows Not Served.PDF"));
        // The message names its attachments in the form os::toOriginal gives, so the expected path
        // is converted the same way before comparing.
        EXPECT_EQ(kept.attachments, QStringList{os::toOriginal(copy)});
        EXPECT_EQ(os::readFile(copy), os::readFile(pdf));
        // Looks at SPOOL itself and not into Unsent. Only the mail from before may be left to
        // send, and no lock file may stay behind to hold up the next send.
        EXPECT_EQ(QDir(spool).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files),
                  QStringList{QStringLiteral("TRANSFER.OUT")});

        // Mended, the next sends take the waiting mail once and the kept one never.
        outgoing.smtp.ClearFailures();
        // Sent twice, because one send could not show that the waiting mail leaves the spool: if
        // it stayed there, the second would deliver it again and the count would be 2.
        for (int send = 0; send < 2; ++send) {
            std::vector<EmailPMain::TransferRequest> requests(1);
            requests[0].kind = EmailPMain::SendSpool;
            EXPECT_TRUE(EmailPMain::EmailPTransmit(requests, nullptr)) << EmailPMain::EmailPResultText().toStdString();
        }
        QStringList subjects;
        for (const auto& m : outgoing.box.Messages())
            subjects << EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject"));
        EXPECT_EQ(subjects.count(waiting), 1) << subjects.join(u'|').toStdString();
        // The mailbox still holds the mails of earlier rounds, so this also shows that none of the
        // reports kept in those rounds has gone out since.
        EXPECT_EQ(subjects.count(QStringLiteral("Cows Not Served")), 0) << subjects.join(u'|').toStdString();
    }
}

} // namespace frmEMailData_tests
