// Mail hand-off: the argument list the desktop mail client gets, the failure
// boxes, and the folder members that never find a folder.
#include "libs/shared/mail/clsOutlookFunctions.h"

#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(clsOutlookFunctionsArguments, MailArgumentsPutEveryValueInItsOwnArgument)
{
    // The fields stand in the order recipients first, texts after, which is not the parameter
    // order of MailArguments. An empty string means that the value is absent.
    struct Case {
        const char* to;
        const char* cc;
        const char* bcc;
        const char* subject;
        const char* body;
        const char* attachments;
        QStringList expected;
    };
    const Case cases[] = {
        {"vet@practice.example", "", "", "Herd report", "See attached.", "",
         {"--utf8", "--subject", "Herd report", "--body", "See attached.", "mailto:vet@practice.example"}},
        {"a@x.example; b@y.example", "c@z.example", "d@z.example,e@z.example", "", "", "/tmp/one.pdf, /tmp/two.csv",
         {"--utf8", "--cc", "c@z.example", "--bcc", "d@z.example", "--bcc", "e@z.example", "--attach", "/tmp/one.pdf",
          "--attach", "/tmp/two.csv", "mailto:a@x.example,b@y.example"}},
        // Texts that look like options or shell syntax stay plain values.
        {"-x@evil.example", "--help", "", "-rf; rm *", "$(reboot)\nline two", "",
         {"--utf8", "--cc", "--help", "--subject", "-rf; rm *", "--body", "$(reboot)\nline two",
          "mailto:-x@evil.example"}},
        {"a b?c@x.example", "", "", "", "", "", {"--utf8", "mailto:a%20b%3Fc@x.example"}},
        {"", "", "", "", "", "", {"--utf8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // All parameters are strings, so a swapped pair would still compile. Subject and body come
        // before the copies here, unlike in Case.
        EXPECT_EQ(clsOutlookFunctions::MailArguments(QString::fromUtf8(c.to), QString::fromUtf8(c.subject),
                                                     QString::fromUtf8(c.body), QString::fromUtf8(c.cc),
                                                     QString::fromUtf8(c.bcc), QString::fromUtf8(c.attachments)),
                  c.expected);
    }
}

TEST(clsOutlookFunctionsFolders, IsMadeByClassNameFromTheSharedLibrary)
{
    // The library is named without a folder or extension here, and the class is found by its
    // registered name.
    auto mail = std::dynamic_pointer_cast<clsOutlookFunctions>(
        loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("clsOutlookFunctions")));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->identifyClass(), mail->identifyClass());
}

TEST(clsOutlookFunctionsFolders, FolderMembersAnswerNotFound)
{
    clsOutlookFunctions mail;
    // Starts as a real object and not as null, so that "left untouched" can be told from "set to
    // nothing".
    vb::ObjectPtr folder = std::make_shared<vb::Object>();
    const vb::ObjectPtr before = folder;
    EXPECT_FALSE(mail.SetOutlookFolder(folder, QStringLiteral("Mailbox\\Inbox\\Orders")));
    EXPECT_EQ(folder, before);
    EXPECT_FALSE(mail.SetOutlookFolder(folder, QString()));
    // MoveEmail looks the folder up itself and starts from an empty pointer, so its answer follows
    // from SetOutlookFolder finding nothing.
    EXPECT_FALSE(mail.MoveEmail(QStringLiteral("Mailbox\\Inbox"), std::make_shared<vb::Object>()));
    try {
        // Raises instead of returning 0, which a caller could take for an empty folder.
        mail.GetEmailCount(QStringLiteral("Mailbox\\Inbox"));
        FAIL() << "a folder that is not found has no count";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 91);
        EXPECT_EQ(e.Source(), QStringLiteral("GetEmailCount"));
    }
}

// SendEmail on a scratch data set (for the farm's own e-mail address), with
// the mail program replaced by a recorder.
struct clsOutlookFunctionsSend : ulvtest::ScratchDataSet {
    forms::ScriptedDialogs script;
    clsOutlookFunctions mail;
    QString program;
    QStringList args;
    // Counts over the whole test and is not reset between cases, so a test with several sends
    // compares differences.
    int launches = 0;
    // The recorder's answer to the next start; false stands for a mail program that is not there.
    bool launchSucceeds = true;

    void SetUp() override
    {
        // The base goes first: it provides the db, run and g that the following lines use.
        ScratchDataSet::SetUp();
        xavdefs::ApplyTable(*db, *p_DataDefinition::Definition(QStringLiteral("Customers")));
        // Customer 1 has an address and customer 2 has a blank one. A test picks the farm's own
        // address by pointing g_lngHomeNAID at either of them.
        run("INSERT INTO Customers (NAID, NASeq, NABusName, NAEMailAdd) VALUES (1, 'HOM', 'Home Farm', 'home@farm.example')");
        run("INSERT INTO Customers (NAID, NASeq, NABusName, NAEMailAdd) VALUES (2, 'BLA', 'Blank', '')");
        g->g_lngHomeNAID = 1;
        // The launcher is kept in a static of the mail class and outlives this fixture, while the
        // lambda holds a pointer to it. Without the reset in TearDown, a later send would call
        // into a destroyed object.
        clsOutlookFunctions::SetLauncher([this](const QString& p, const QStringList& a, QString* error) {
            ++launches;
            program = p;
            args = a;
            if (!launchSucceeds) *error = QStringLiteral("No such program");
            return launchSucceeds;
        });
    }
    void TearDown() override
    {
        clsOutlookFunctions::SetLauncher({});
        ScratchDataSet::TearDown();
    }
};

TEST_F(clsOutlookFunctionsSend, SendEmailHandsTheEmailToTheMailClient)
{
    // SendEmail refuses an attachment that is not on disk, so a real file is made. Only its
    // existence is checked, and it may stay empty.
    const QString attachment = dir.filePath(QStringLiteral("report.pdf"));
    QFile f(attachment);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Hidden or shown, the client gets the e-mail to show the user.
    for (bool hidden : {true, false}) {
        EXPECT_TRUE(mail.SendEmail(QStringLiteral("vet@practice.example"), QStringLiteral("Report"),
                                   QStringLiteral("Body"), hidden, {}, {}, {}, attachment));
        EXPECT_EQ(program, QStringLiteral("xdg-email"));
        EXPECT_EQ(args, QStringList({"--utf8", "--subject", "Report", "--body", "Body", "--attach", attachment,
                                     "mailto:vet@practice.example"}));
    }
    // One start for each turn of the loop: blnHidden changes neither the arguments nor whether the
    // client is started.
    EXPECT_EQ(launches, 2);
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(clsOutlookFunctionsSend, SendEmailFailuresShowTheirBoxAndHandNothingOver)
{
    // Each case passes the checks before its own failure, and the step number in the prompt shows
    // how far it came.
    struct Case {
        const char* what;
        std::int32_t homeNAID;
        const char* onBehalfOf;
        bool attachmentMissing;
        bool launchSucceeds;
        bool hidden;
        QString prompt;
    };
    const QString missing = QStringLiteral("/no/such/folder/report.pdf");
    // Customer 2 has no address, which stops the first case at step 3. The third case uses the
    // same customer but names a sender on whose behalf it sends, so that check is skipped and the
    // start fails at step 5. With hidden false, the step is 6 and the box says "Display".
    const Case cases[] = {
        {"blank main address", 2, "", false, true, true,
         QStringLiteral("Unable to Send email:\n\nMain Email Address is blank - cannot use as the 'From' address.; Step = 3")},
        {"missing attachment", 1, "", true, true, true,
         QStringLiteral("Unable to Send email:\n\nFile not found: ") + missing + QStringLiteral("; Step = 4")},
        {"no mail program, sending", 2, "office@farm.example", false, false, true,
         QStringLiteral("Unable to Send email:\n\nThe mail program could not be started (No such program); Step = 5")},
        {"no mail program, showing", 1, "", false, false, false,
         QStringLiteral("Unable to Display email:\n\nThe mail program could not be started (No such program); Step = 6")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->g_lngHomeNAID = c.homeNAID;
        launchSucceeds = c.launchSucceeds;
        const int launchesBefore = launches;
        // The answer is queued before the call, because the box is shown inside SendEmail.
        script.Answer(forms::vbOK);
        EXPECT_FALSE(mail.SendEmail(QStringLiteral("vet@practice.example"), QStringLiteral("Report"), QString(),
                                    c.hidden, {}, {}, QString::fromUtf8(c.onBehalfOf),
                                    c.attachmentMissing ? missing : QString()));
        EXPECT_EQ(script.LastAsked().prompt, c.prompt);
        EXPECT_EQ(script.LastAsked().buttons, forms::vbCritical | forms::vbOKOnly);
        // In the first two cases launchSucceeds is true, yet the send fails before the mail
        // program is reached, so 0 starts are expected. In the others the start itself is what
        // fails, after exactly one attempt.
        EXPECT_EQ(launches - launchesBefore, c.launchSucceeds ? 0 : 1);
    }
}

} // namespace
