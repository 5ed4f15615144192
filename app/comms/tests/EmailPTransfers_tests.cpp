// The communications run against small servers on the loopback address: the
// spool folder's mail sent with its headers and attachments and each file
// removed only once sent, a connection lost mid-run leaving every unsent
// file, mail collected for its recipient only and deleted on the server only
// once stored and when asked, unsafe attachment names refused, the update
// downloaded with its signature, the user's abort, and passwords never in
// the communications log.
#include "app/Globals.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/EmailPMessage.h"
#include "app/comms/EmailPTransfers.h"
#include "app/reports/queries/Report_Functions.h"

#include "app/tests/LoopbackMailServers.h"
#include "app/tests/ProgramFolder.h"
#include "app/ui/modAPITimers.h"
#include "app/utilities/DataSetFileName.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace EmailPTransfers_tests {

const QString kTransfersPassword = QStringLiteral("S3cret-Pw!");

class MailRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No status window but a test's own (the start-up's may be left
        // registered by an earlier test).
        EmailPMain::SetStatusWindowFactory({});
        ASSERT_TRUE(smtp.Start());
        ASSERT_TRUE(pop3.Start());
        smtp.RequireLogin(QStringLiteral("farm@hq.example"), kTransfersPassword);
        pop3.RequireLogin(QStringLiteral("farm@hq.example"), kTransfersPassword);
        CEmailPUlv e;
        e.SetEmailPValue(CEmailPUlv::NODIAL, QStringLiteral("TRUE"));
        e.SetEmailPValue(CEmailPUlv::SMTPHOST, smtp.Address());
        e.SetEmailPValue(CEmailPUlv::POP3HOST, pop3.Address());
        e.SetEmailPValue(CEmailPUlv::SMTPLOGIN, QStringLiteral("farm@hq.example"));
        e.SetEmailPValue(CEmailPUlv::OBSSMTPPWD, kTransfersPassword);
        e.WriteEmailP();
        QDir().mkpath(spool());
        // The whole protocol goes into the log.
        EmailPMain::SetEmailPLogLevel(6);
    }
    void TearDown() override
    {
        EmailPMain::SetStatusWindowFactory({});
        EmailPMain::SetEmailPLogLevel(4);
    }
    QString spool(const QString& name = {}) const
    {
        return name.isEmpty() ? home.filePath(QStringLiteral("SPOOL")) : home.filePath(QStringLiteral("SPOOL/") + name);
    }
    void write(const QString& path, const QByteArray& bytes) const { os::replaceFile(path, bytes); }
    QByteArray log() const
    {
        QFile f(home.filePath(QStringLiteral("emailp.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A spool message file as the program writes them.
    QByteArray spoolFile(const QString& to, const QStringList& attachments, const QString& subject = {},
                         const QString& cc = {}) const
    {
        QByteArray t = "To: " + to.toLatin1() + "\r\nFrom: 123@hq.example\r\nCc:" + cc.toLatin1() + "\r\n";
        if (!subject.isEmpty()) t += "Subject:" + subject.toLatin1() + "\r\n";
        for (const QString& a : attachments) t += "X-ulvor-attachment: " + os::toOriginal(a).toLatin1() + "\r\n";
        return t + "\r\nFirst line\r\n.a line with a dot\r\n";
    }
    bool run(int kind, const QString& recipient = {}, bool deleteOnServer = false)
    {
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = kind;
        requests[0].recipient = recipient;
        requests[0].deleteOnServer = deleteOnServer;
        return EmailPMain::EmailPTransmit(requests, nullptr);
    }
    // A message in the mailbox as another installation's run sent it.
    void deliver(const QString& to, const std::vector<std::pair<QString, QByteArray>>& files)
    {
        EmailPMain::SpoolMessage m;
        m.to = to;
        m.from = QStringLiteral("hq@hq.example");
        m.subject = QStringLiteral("Transfer");
        m.body = QStringLiteral("Attachments");
        QTemporaryDir dir;
        for (const auto& f : files) {
            const QString path = dir.filePath(QStringLiteral("f") + QString::number(m.attachments.size()));
            write(path, f.second);
            m.attachments << path;
        }
        QByteArray raw;
        QString why;
        ASSERT_TRUE(EmailPMain::ComposeMessage(m, &raw, &why)) << why.toStdString();
        // The stored names are those the test asks for.
        for (size_t i = 0; i < files.size(); ++i)
            raw.replace("\"f" + QByteArray::number(qulonglong(i)) + "\"", "\"" + files[i].first.toUtf8() + "\"");
        box.Add({QStringLiteral("hq@hq.example"), {to}, raw});
    }

    xavtest::ProgramFolder home;
    xavtest::LoopbackMailbox box;
    xavtest::LoopbackSmtpServer smtp{box};
    xavtest::LoopbackPop3Server pop3{box};
};

TEST_F(MailRun, EverySpoolFileIsSentWithItsHeadersAndAttachmentsAndThenRemoved)
{
    QByteArray data(300000, '\0');
    for (int i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    const QString pdf = home.filePath(QStringLiteral("Export/Cows Not Served.PDF"));
    QDir().mkpath(home.filePath(QStringLiteral("Export")));
    write(pdf, data);
    write(spool(QStringLiteral("TRANSFER.OUT")),
          spoolFile(QStringLiteral("vet@practice.example"), {pdf}, QStringLiteral("Hill Farm - Cows Not Served"),
                    QStringLiteral("office@practice.example")));
    write(spool(QStringLiteral("TRANSFER1.OUT")), spoolFile(QStringLiteral("Jo <jo@farm.example>; al@farm.example"), {}));
    write(spool(QStringLiteral("NOTES.TXT")), "not a message");

    ASSERT_TRUE(run(EmailPMain::SendSpool));
    EXPECT_FALSE(QFile::exists(spool(QStringLiteral("TRANSFER.OUT"))));
    EXPECT_FALSE(QFile::exists(spool(QStringLiteral("TRANSFER1.OUT"))));
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("NOTES.TXT"))));

    const auto sent = box.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mailFrom, QStringLiteral("123@hq.example"));
    EXPECT_EQ(sent[0].recipients, (QStringList{QStringLiteral("vet@practice.example"), QStringLiteral("office@practice.example")}));
    const EmailPMain::ReceivedMessage first = EmailPMain::ParseMessage(sent[0].raw);
    EXPECT_EQ(first.Header(QStringLiteral("subject")), QStringLiteral("Hill Farm - Cows Not Served"));
    EXPECT_EQ(first.Header(QStringLiteral("to")), QStringLiteral("vet@practice.example"));
    EXPECT_EQ(first.Header(QStringLiteral("cc")), QStringLiteral("office@practice.example"));
    ASSERT_EQ(first.attachments.size(), 1u);
    EXPECT_EQ(first.attachments[0].fileName, QStringLiteral("Cows Not Served.PDF"));
    EXPECT_TRUE(first.attachments[0].data == data);
    EXPECT_TRUE(sent[0].raw.contains(".a line with a dot")) << "a leading dot survives the dot-stuffing";
    EXPECT_EQ(sent[1].recipients, (QStringList{QStringLiteral("jo@farm.example"), QStringLiteral("al@farm.example")}));

    const QByteArray text = log();
    EXPECT_TRUE(text.contains("AUTH")) << "the login is traced";
    for (const QByteArray& secret : {kTransfersPassword.toUtf8(), kTransfersPassword.toUtf8().toBase64(),
                                     QByteArray("\0farm@hq.example\0", 17).append(kTransfersPassword.toUtf8()).toBase64()})
        EXPECT_FALSE(text.contains(secret)) << "never a password in the log: " << secret.constData();
}

TEST_F(MailRun, AConnectionLostMidRunLeavesEveryUnsentFileAndTheRunFails)
{
    const QString big = home.filePath(QStringLiteral("big.bin"));
    write(big, QByteArray(200000, 'x'));
    const char* names[] = {"TRANSFER.OUT", "TRANSFER1.OUT", "TRANSFER2.OUT"};
    for (const char* n : names) write(spool(QString::fromLatin1(n)), spoolFile(QStringLiteral("vet@practice.example"), {big}));
    const QByteArray second = os::readFile(spool(QStringLiteral("TRANSFER1.OUT")));
    smtp.DropDuringMessage(2);

    EXPECT_FALSE(run(EmailPMain::SendSpool));
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_FALSE(QFile::exists(spool(QStringLiteral("TRANSFER.OUT")))) << "the one sent goes";
    EXPECT_EQ(os::readFile(spool(QStringLiteral("TRANSFER1.OUT"))), second);
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("TRANSFER2.OUT"))));
    EXPECT_TRUE(log().contains("Send: failed")) << log().constData();
    EXPECT_TRUE(EmailPMain::EmailPResultText().startsWith(QStringLiteral("Sending failed: ")))
        << EmailPMain::EmailPResultText().toStdString();
}

// Mail waiting from before that can never be sent (no recipient, an
// attachment gone) is put aside at the next send and named to the user once;
// each send answers for its own message, which goes once, and the waiting
// mail that can go goes with it.
TEST_F(MailRun, WaitingMailThatCanNeverBeSentIsPutAsideAndToldOnceAndEachSendAnswersForItsOwn)
{
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QString(), {}, QStringLiteral("Old report")));
    write(spool(QStringLiteral("TRANSFER1.OUT")),
          spoolFile(QStringLiteral("vet@practice.example"), {home.filePath(QStringLiteral("gone.VDZ"))}));
    write(spool(QStringLiteral("TRANSFER2.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}));
    for (int send = 0; send < 2; ++send) {
        SCOPED_TRACE(send);
        forms::ScriptedDialogs dialogs;
        if (send == 0) dialogs.Answer(forms::vbOK);
        EmailPMain::SpoolMessageFile own = EmailPMain::NewSpoolMessage(
            spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("Send %1").arg(send)));
        EXPECT_TRUE(EmailPMain::SendSpooledMessage(own, nullptr)) << EmailPMain::EmailPResultText().toStdString();
        EXPECT_FALSE(own.lock.isHeld());
        if (send == 0) {
            ASSERT_EQ(dialogs.Asked().size(), 1u) << "told once, as they are put aside";
            const QString told = dialogs.LastAsked().prompt;
            EXPECT_TRUE(told.contains(QStringLiteral("TRANSFER.OUT (\"Old report\", to no one): no recipient")))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("TRANSFER1.OUT (to vet@practice.example, with gone.VDZ): "
                                                     "the attachment is missing")))
                << told.toStdString();
        } else {
            EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
        }
    }
    QStringList subjects;
    for (const auto& m : box.Messages()) subjects << EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject"));
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("Send 0"), QString(), QStringLiteral("Send 1")}))
        << "each send's own first, the waiting one that can go with the first";
    EXPECT_TRUE(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files).isEmpty());
    EXPECT_EQ(QDir(spool(QStringLiteral("Unsent"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("TRANSFER.OUT"), QStringLiteral("TRANSFER1.OUT")}));
}

// A send's own message that cannot go fails that send, named, and is kept
// in SPOOL\Unsent, where no send takes it, told so.
TEST_F(MailRun, AnOwnMessageThatCannotGoFailsItsSendAndTheWaitingMailStillGoes)
{
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}));
    const QByteArray written = spoolFile(QStringLiteral("vet@practice.example"), {home.filePath(QStringLiteral("gone.PDF"))});
    EmailPMain::SpoolMessageFile own = EmailPMain::NewSpoolMessage(written);
    forms::ScriptedDialogs dialogs;
    EXPECT_FALSE(EmailPMain::SendSpooledMessage(own, nullptr));
    EXPECT_TRUE(EmailPMain::EmailPResultText().startsWith(QStringLiteral("Not sent (the attachment is missing: ")))
        << EmailPMain::EmailPResultText().toStdString();
    EXPECT_TRUE(EmailPMain::EmailPResultText().endsWith(
        QStringLiteral("\r\n\r\nYour message is kept in the folder SPOOL\\Unsent as TRANSFER1.OUT. It is not sent later by itself.")))
        << EmailPMain::EmailPResultText().toStdString();
    EXPECT_EQ(box.Count(), 1u);
    EXPECT_FALSE(QFile::exists(own.path));
    EXPECT_EQ(os::readFile(spool(QStringLiteral("Unsent/TRANSFER1.OUT"))), written);
    EXPECT_TRUE(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files).isEmpty());
}

// However the send of the user's own message fails (the server asks to try
// later, closes after its greeting, fails the TLS start, refuses the sender,
// drops the link in the data, has no room for it), the message is not lost:
// it is kept whole in SPOOL\Unsent with its own copy of its attachment, told
// with the failure, and goes no more by itself; the mail waiting from before
// stays and goes once with the next send.
TEST_F(MailRun, AnOwnMessageThatFailsInAnyWayIsKeptAndTheWaitingMailGoesOnce)
{
    // Big enough for the link to drop in the middle of its data.
    const QString report = home.filePath(QStringLiteral("Herd Report.PDF"));
    write(report, "%PDF-1.4 " + QByteArray(20000, 'r'));
    int n = 0;
    for (const xavtest::SmtpFailure& f : xavtest::SmtpFailures()) {
        SCOPED_TRACE(f.name);
        const QString waitingSubject = QStringLiteral("Waiting %1").arg(n), ownSubject = QStringLiteral("Own %1").arg(n++);
        QDir(spool()).removeRecursively();
        QDir().mkpath(spool());
        write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}, waitingSubject));
        const QByteArray written = spoolFile(QStringLiteral("vet@practice.example"), {report}, ownSubject) +
                                   "The note the user typed\r\n";
        EmailPMain::SpoolMessageFile own = EmailPMain::NewSpoolMessage(written);
        smtp.ClearFailures();
        f.setUp(smtp, QStringLiteral("123@hq.example"));
        forms::ScriptedDialogs dialogs;
        EXPECT_FALSE(EmailPMain::SendSpooledMessage(own, nullptr));
        const QString told = EmailPMain::EmailPResultText();
        EXPECT_TRUE(told.contains(QString::fromLatin1(f.told))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("Your message is kept in the folder SPOOL\\Unsent as TRANSFER1.OUT. It is "
                                                 "not sent later by itself.")))
            << told.toStdString();
        EXPECT_FALSE(told.startsWith(QStringLiteral("Your message"))) << "the failure comes first";
        // Kept whole, with its own copy of the report.
        const EmailPMain::SpoolMessage kept = EmailPMain::ReadSpoolMessage(os::readFile(spool(QStringLiteral("Unsent/TRANSFER1.OUT"))));
        const EmailPMain::SpoolMessage sent = EmailPMain::ReadSpoolMessage(written);
        EXPECT_EQ(kept.to, sent.to);
        EXPECT_EQ(kept.subject, sent.subject);
        EXPECT_EQ(kept.body, sent.body);
        const QString copy = spool(QStringLiteral("Unsent/TRANSFER1.OUT.files/Herd Report.PDF"));
        EXPECT_EQ(kept.attachments, QStringList{os::toOriginal(os::nativePath(copy))});
        EXPECT_EQ(os::readFile(copy), os::readFile(report));
        EXPECT_EQ(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files),
                  QStringList{QStringLiteral("TRANSFER.OUT")});
        EXPECT_FALSE(own.lock.isHeld());

        // Mended, the next sends take the waiting mail once and the kept message never.
        smtp.ClearFailures();
        ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
        ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
        QStringList subjects;
        for (const auto& m : box.Messages()) subjects << EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject"));
        EXPECT_EQ(subjects.count(waitingSubject), 1) << subjects.join(u'|').toStdString();
        EXPECT_EQ(subjects.count(ownSubject), 0) << subjects.join(u'|').toStdString();
        EXPECT_TRUE(QFile::exists(spool(QStringLiteral("Unsent/TRANSFER1.OUT"))));
    }
}

// A kept message stays as it was kept: its own copy of each attachment goes
// with it, whatever becomes of the files it named (a later transfer writes
// the data set's zip again, the user changes the report).  Sent, it takes
// the copies with it, its own alone: the files it named where they were and
// a file of the user's beside the copies stay.  So too the message kept for
// a recipient refused for now.
TEST_F(MailRun, AKeptMessageSendsWhatItHeldWhenKeptAndItsCopiesGoWithIt)
{
    QDir().mkpath(home.filePath(QStringLiteral("backup")));
    QDir().mkpath(home.filePath(QStringLiteral("Export")));
    const QString zip = home.filePath(QStringLiteral("backup/FARM.VDZ"));
    const QString pdf = home.filePath(QStringLiteral("Export/Herd Report.PDF"));
    const QString other = home.filePath(QStringLiteral("Export/more/Herd Report.PDF"));
    QDir().mkpath(home.filePath(QStringLiteral("Export/more")));
    write(zip, QByteArray(30000, 'a'));
    write(pdf, "%PDF-1.4 first");
    write(other, "%PDF-1.4 the other one");
    auto changeTheFiles = [&] {
        write(zip, QByteArray(50000, 'b'));
        write(pdf, "%PDF-1.4 changed");
        write(other, "%PDF-1.4 changed too");
    };
    auto attachments = [](const xavtest::LoopbackMailbox::Message& m) {
        QStringList out;
        for (const auto& a : EmailPMain::ParseMessage(m.raw).attachments)
            out << a.fileName + QLatin1Char('=') + QString::number(a.data.size()) + QLatin1Char(':') + QString::fromLatin1(a.data.left(16));
        return out;
    };
    const QStringList asKept{QStringLiteral("FARM.VDZ=30000:aaaaaaaaaaaaaaaa"), QStringLiteral("Herd Report.PDF=14:%PDF-1.4 first"),
                             QStringLiteral("Herd Report.PDF=22:%PDF-1.4 the oth")};

    // The user's own message, refused by a server with no room, is kept in
    // SPOOL\Unsent; the files change; she moves it back by hand.
    {
        smtp.RefuseDataForRoom(true);
        EmailPMain::SpoolMessageFile own =
            EmailPMain::NewSpoolMessage(spoolFile(QStringLiteral("vet@practice.example"), {zip, pdf, other}, QStringLiteral("Data")));
        forms::ScriptedDialogs dialogs;
        EXPECT_FALSE(EmailPMain::SendSpooledMessage(own, nullptr));
        smtp.ClearFailures();
        ASSERT_TRUE(QFile::exists(spool(QStringLiteral("Unsent/TRANSFER.OUT"))));
        changeTheFiles();
        write(spool(QStringLiteral("Unsent/TRANSFER.OUT.files/notes.txt")), "the user's own");
        ASSERT_TRUE(QFile::rename(spool(QStringLiteral("Unsent/TRANSFER.OUT")), spool(QStringLiteral("TRANSFER.OUT"))));
        ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(attachments(box.Messages()[0]), asKept);
        EXPECT_EQ(QDir(spool(QStringLiteral("Unsent/TRANSFER.OUT.files"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("notes.txt")})
            << "the copies go with the message sent, the user's file stays";
        EXPECT_EQ(os::readFile(zip), QByteArray(50000, 'b'));
        EXPECT_EQ(os::readFile(pdf), QByteArray("%PDF-1.4 changed"));
        EXPECT_EQ(os::readFile(other), QByteArray("%PDF-1.4 changed too"));
    }

    // A waiting message refused for now for one recipient is kept for him,
    // with its copies; the files change before the next send.
    {
        write(zip, QByteArray(30000, 'a'));
        write(pdf, "%PDF-1.4 first");
        write(other, "%PDF-1.4 the other one");
        smtp.RefuseRecipientForNow(QStringLiteral("busy@practice.example"));
        write(spool(QStringLiteral("TRANSFER1.OUT")),
              spoolFile(QStringLiteral("vet@practice.example; busy@practice.example"), {zip, pdf, other}, QStringLiteral("Later")));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
        smtp.ClearFailures();
        changeTheFiles();
        ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
        ASSERT_EQ(box.Count(), 3u);
        EXPECT_EQ(box.Messages()[2].recipients, QStringList{QStringLiteral("busy@practice.example")});
        EXPECT_EQ(attachments(box.Messages()[2]), asKept);
        EXPECT_TRUE(QDir(spool()).entryList({QStringLiteral("*.files")}, QDir::Dirs).isEmpty())
            << QDir(spool()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
    }
}

// A kept message refused for now again for one of its recipients: the
// message kept for him names its copies where they are when copies of its
// own cannot be made (here a file of the user's stands where their folder
// would be), and those copies stay with it when the message they came with
// goes; the next send takes them to him, as they were kept.
TEST_F(MailRun, AMessageKeptWithoutCopiesOfItsOwnKeepsTheCopiesItNames)
{
    QDir().mkpath(home.filePath(QStringLiteral("backup")));
    const QString zip = home.filePath(QStringLiteral("backup/FARM.VDZ"));
    write(zip, QByteArray(3000, 'a'));
    write(spool(QStringLiteral("TRANSFER1.OUT")),
          spoolFile(QStringLiteral("vet@practice.example; busy@practice.example; later@practice.example"), {zip},
                    QStringLiteral("Data")));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    smtp.RefuseRecipientForNow(QStringLiteral("busy@practice.example"));
    smtp.RefuseRecipientForNow(QStringLiteral("later@practice.example"));
    ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
    ASSERT_TRUE(QFile::exists(spool(QStringLiteral("TRANSFER.OUT.files/FARM.VDZ"))));
    write(zip, QByteArray(5000, 'b'));
    write(spool(QStringLiteral("TRANSFER1.OUT.files")), "the user's own");

    smtp.ClearFailures();
    smtp.RefuseRecipientForNow(QStringLiteral("busy@practice.example"));
    ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
    smtp.ClearFailures();
    ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();

    ASSERT_EQ(box.Count(), 3u) << log().constData();
    const xavtest::LoopbackMailbox::Message last = box.Messages()[2];
    EXPECT_EQ(last.recipients, QStringList{QStringLiteral("busy@practice.example")});
    const auto sent = EmailPMain::ParseMessage(last.raw).attachments;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, QByteArray(3000, 'a'));
    EXPECT_FALSE(QFileInfo::exists(spool(QStringLiteral("TRANSFER.OUT.files")))) << "the copies went with it";
    EXPECT_EQ(os::readFile(spool(QStringLiteral("TRANSFER1.OUT.files"))), QByteArray("the user's own"));
}

// A recipient the server refuses: the send is told the server's own words
// (not the transfer library's), the log keeps them, a waiting message to the
// same address is put aside with them, and the waiting mail after it still
// goes in the same session.
TEST_F(MailRun, AMessageTheServerRefusesIsToldInItsWordsAndTheWaitingMailStillGoes)
{
    EmailPMain::SetEmailPLogLevel(4);
    smtp.RefuseRecipient(QStringLiteral("gone@practice.example"));
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("gone@practice.example"), {}, QStringLiteral("Old")));
    write(spool(QStringLiteral("TRANSFER1.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}, QStringLiteral("Waiting")));
    EmailPMain::SpoolMessageFile own =
        EmailPMain::NewSpoolMessage(spoolFile(QStringLiteral("gone@practice.example"), {}, QStringLiteral("Herd Report")));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(EmailPMain::SendSpooledMessage(own, nullptr));
    const QString refused =
        QStringLiteral("The mail server refused the recipient gone@practice.example: 550 mailbox unavailable no such user here");
    EXPECT_EQ(EmailPMain::EmailPResultText(), refused + QStringLiteral("\r\n\r\nYour message is kept in the folder "
                                                                       "SPOOL\\Unsent as TRANSFER2.OUT. It is not sent later "
                                                                       "by itself."));
    EXPECT_TRUE(QString::fromLatin1(log()).contains(refused)) << log().constData();
    ASSERT_EQ(box.Count(), 1u) << "the waiting mail to another address goes in the same session";
    EXPECT_EQ(EmailPMain::ParseMessage(box.Messages()[0].raw).Header(QStringLiteral("subject")), QStringLiteral("Waiting"));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("TRANSFER.OUT (\"Old\", to gone@practice.example): ") + refused))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_FALSE(QFile::exists(own.path));
    EXPECT_TRUE(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files).isEmpty());
    EXPECT_EQ(QDir(spool(QStringLiteral("Unsent"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("TRANSFER.OUT"), QStringLiteral("TRANSFER2.OUT")}));
}

// A message refused for some of its recipients goes to the others; the
// user is told which were refused, in the server's words, and the message
// is kept for them: for those refused for good in SPOOL\Unsent, for those
// refused for now in the spool folder, to go with the next send to them
// alone.  The waiting mail and the user's own message alike.
TEST_F(MailRun, AMessageRefusedForSomeRecipientsGoesToTheOthersAndIsKeptForTheRefused)
{
    smtp.RefuseRecipient(QStringLiteral("gone@practice.example"));
    smtp.RefuseRecipientForNow(QStringLiteral("busy@practice.example"));
    write(spool(QStringLiteral("TRANSFER.OUT")),
          spoolFile(QStringLiteral("gone@practice.example; Al <al@farm.example>"), {}, QStringLiteral("Old")));
    EmailPMain::SpoolMessageFile own = EmailPMain::NewSpoolMessage(
        spoolFile(QStringLiteral("vet@practice.example, \"Gone, Jo\" <gone@practice.example>"), {}, QStringLiteral("Herd Report"),
                  QStringLiteral("office@practice.example; busy@practice.example")));
    EXPECT_EQ(os::fileName(own.path), QStringLiteral("TRANSFER1.OUT"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_TRUE(EmailPMain::SendSpooledMessage(own, nullptr)) << EmailPMain::EmailPResultText().toStdString();

    std::map<QString, QStringList> went;
    for (const auto& m : box.Messages()) went[EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject"))] = m.recipients;
    EXPECT_EQ(went[QStringLiteral("Herd Report")],
              (QStringList{QStringLiteral("vet@practice.example"), QStringLiteral("office@practice.example")}));
    EXPECT_EQ(went[QStringLiteral("Old")], QStringList{QStringLiteral("al@farm.example")});
    EXPECT_EQ(box.Count(), 2u);

    ASSERT_EQ(dialogs.Asked().size(), 1u) << "told once, after the session";
    const QString told = dialogs.LastAsked().prompt;
    for (const QString& line :
         {QStringLiteral("The mail server refused the recipient gone@practice.example: 550 mailbox unavailable no such user here"),
          QStringLiteral("The mail server refused the recipient busy@practice.example: 450 mailbox busy, try again later"),
          QStringLiteral("TRANSFER1.OUT (\"Herd Report\", to vet@practice.example"), QStringLiteral("TRANSFER.OUT (\"Old\"")})
        EXPECT_TRUE(told.contains(line)) << line.toStdString() << "\n" << told.toStdString();

    // Kept for the refused ones, with every other line of the message.
    const QStringList unsent = QDir(spool(QStringLiteral("Unsent"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(unsent.size(), 2) << unsent.join(u' ').toStdString();
    std::map<QString, EmailPMain::SpoolMessage> kept;
    for (const QString& name : unsent) {
        const EmailPMain::SpoolMessage m = EmailPMain::ReadSpoolMessage(os::readFile(spool(QStringLiteral("Unsent/") + name)));
        kept[m.subject] = m;
    }
    EXPECT_EQ(kept[QStringLiteral("Old")].to, QStringLiteral("gone@practice.example"));
    EXPECT_EQ(kept[QStringLiteral("Herd Report")].to, QStringLiteral("\"Gone, Jo\" <gone@practice.example>"));
    EXPECT_EQ(kept[QStringLiteral("Herd Report")].cc, QString());
    EXPECT_EQ(kept[QStringLiteral("Herd Report")].from, QStringLiteral("123@hq.example"));
    EXPECT_EQ(kept[QStringLiteral("Herd Report")].body, QStringLiteral("First line\r\n.a line with a dot"));
    const QStringList waiting = QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files);
    ASSERT_EQ(waiting.size(), 1) << waiting.join(u' ').toStdString();
    const EmailPMain::SpoolMessage later = EmailPMain::ReadSpoolMessage(os::readFile(spool(waiting[0])));
    EXPECT_EQ(later.to, QString());
    EXPECT_EQ(later.cc, QStringLiteral("busy@practice.example"));
    EXPECT_EQ(later.subject, QStringLiteral("Herd Report"));

    // The next send takes it to that recipient alone.
    smtp.ClearRefusals();
    ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
    ASSERT_EQ(box.Count(), 3u);
    EXPECT_EQ(box.Messages()[2].recipients, QStringList{QStringLiteral("busy@practice.example")});
    EXPECT_TRUE(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files).isEmpty());
}

// A server without room for a message's data (552): that message alone is
// set aside, told, and the run ends there; the mail after it is not tried
// and goes once the server has room.
TEST_F(MailRun, AServerWithoutRoomSetsAsideTheMessageItRefusedAndTheRestWait)
{
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("One")));
    write(spool(QStringLiteral("TRANSFER1.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}, QStringLiteral("Two")));
    const QByteArray second = os::readFile(spool(QStringLiteral("TRANSFER1.OUT")));
    smtp.RefuseDataForRoom(true);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(run(EmailPMain::SendSpool));
    EXPECT_TRUE(EmailPMain::EmailPResultText().contains(QStringLiteral("552 5.3.1 mail system full")))
        << EmailPMain::EmailPResultText().toStdString();
    EXPECT_EQ(smtp.Commands().filter(QStringLiteral("DATA")).size(), 1) << "the run ends at the refusal";
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("TRANSFER.OUT (\"One\", to vet@practice.example): ")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(QDir(spool(QStringLiteral("Unsent"))).entryList(QDir::Files), QStringList{QStringLiteral("TRANSFER.OUT")});
    EXPECT_EQ(os::readFile(spool(QStringLiteral("TRANSFER1.OUT"))), second);

    smtp.ClearFailures();
    ASSERT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(EmailPMain::ParseMessage(box.Messages()[0].raw).Header(QStringLiteral("subject")), QStringLiteral("Two"));
}

// A sender the server refuses for good is a setting to mend, not a fault of
// the messages: the run fails, told in the server's words, and every
// waiting message stays where it is for the next run, its lock file gone.
TEST_F(MailRun, ARefusedSenderFailsTheRunAndLeavesEveryWaitingMessage)
{
    smtp.RefuseSender(QStringLiteral("123@hq.example"));
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("One")));
    write(spool(QStringLiteral("TRANSFER1.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}, QStringLiteral("Two")));
    const QByteArray first = os::readFile(spool(QStringLiteral("TRANSFER.OUT")));
    const QString refused = QStringLiteral("The mail server refused the sender 123@hq.example: 553 5.7.1 sender address not "
                                           "allowed for this login");
    forms::ScriptedDialogs dialogs;
    EXPECT_FALSE(run(EmailPMain::SendSpool));
    EXPECT_TRUE(EmailPMain::EmailPResultText().contains(refused)) << EmailPMain::EmailPResultText().toStdString();
    EXPECT_EQ(smtp.Commands().filter(QStringLiteral("MAIL FROM")).size(), 1) << "the run ends at the refusal";

    // The user's own send: it fails, told why, and the waiting mail stays.
    dialogs.Answer(forms::vbOK);
    EmailPMain::SpoolMessageFile own =
        EmailPMain::NewSpoolMessage(spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("Three")));
    EXPECT_FALSE(EmailPMain::SendSpooledMessage(own, nullptr));
    EXPECT_EQ(EmailPMain::EmailPResultText(), refused + QStringLiteral("\r\n\r\nYour message is kept in the folder "
                                                                       "SPOOL\\Unsent as TRANSFER2.OUT. It is not sent later "
                                                                       "by itself."));
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_EQ(os::readFile(spool(QStringLiteral("TRANSFER.OUT"))), first);
    EXPECT_EQ(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files),
              (QStringList{QStringLiteral("TRANSFER.OUT"), QStringLiteral("TRANSFER1.OUT")}));
    EXPECT_EQ(QDir(spool(QStringLiteral("Unsent"))).entryList(QDir::Files), QStringList{QStringLiteral("TRANSFER2.OUT")});
    EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();

    // A send that ends in an error on the way leaves no lock file either.
    EmailPMain::SetTransport([](std::vector<EmailPMain::TransferRequest>&, const EmailPMain::TransmitSession&) -> bool {
        vb::Raise(75, QStringLiteral("transport"), QStringLiteral("Path/File access error"));
    });
    {
        EmailPMain::SpoolMessageFile failing =
            EmailPMain::NewSpoolMessage(spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("Four")));
        EXPECT_THROW(EmailPMain::SendSpooledMessage(failing, nullptr), vb::Error);
    }
    EmailPMain::SetTransport({});
    EXPECT_EQ(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files),
              (QStringList{QStringLiteral("TRANSFER.OUT"), QStringLiteral("TRANSFER1.OUT")}));
    EXPECT_EQ(QDir(spool(QStringLiteral("Unsent"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("1.TRANSFER2.OUT"), QStringLiteral("TRANSFER2.OUT")}))
        << "the message of a send that ended in an error is kept too, beside the one kept before";

    // Mended, the next run sends them.
    smtp.ClearRefusals();
    EXPECT_TRUE(run(EmailPMain::SendSpool)) << EmailPMain::EmailPResultText().toStdString();
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_TRUE(QDir(spool()).entryList(QDir::Files).isEmpty()) << QDir(spool()).entryList(QDir::Files).join(u' ').toStdString();
}

// The server has taken a message (its "250" after the data) and the link
// drops: that message was sent, and goes once; the rest still go.
TEST_F(MailRun, AMessageTheServerTookCountsAsSentThoughTheLinkDropsAfter)
{
    smtp.DropAfterTaking(1);
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("office@practice.example"), {}, QStringLiteral("Waiting")));
    EmailPMain::SpoolMessageFile own =
        EmailPMain::NewSpoolMessage(spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("Herd Report")));
    forms::ScriptedDialogs dialogs;
    EXPECT_TRUE(EmailPMain::SendSpooledMessage(own, nullptr)) << EmailPMain::EmailPResultText().toStdString();
    QStringList subjects;
    for (const auto& m : box.Messages()) subjects << EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject"));
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("Herd Report"), QStringLiteral("Waiting")}));
    EXPECT_TRUE(QDir(spool()).entryList(QDir::Files).isEmpty()) << QDir(spool()).entryList(QDir::Files).join(u' ').toStdString();
    EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
}

// A report mailed with a subject and a file name that Latin-1 cannot hold
// goes whole: the subject as typed and the file under its own name.
TEST_F(MailRun, AReportWhoseNameLatin1CannotHoldGoesWhole)
{
    QDir().mkpath(home.filePath(QStringLiteral("Export")));
    const QString pdf = home.filePath(QString::fromUtf8("Export/O’Brien.PDF"));
    write(pdf, "%PDF-1.4 herd report");
    Report_Functions::TransferMessage msg;
    msg.To = QStringLiteral("vet@practice.example");
    msg.From = QStringLiteral("farm@moor.example");
    msg.Subject = QString::fromUtf8("O’Brien - Herd Report");
    msg.Attachment = os::toOriginal(pdf);
    msg.Body = QString::fromUtf8("For Siân ’s visit");
    EmailPMain::SpoolMessageFile own = Report_Functions::WriteTransferFile(msg);
    EXPECT_TRUE(EmailPMain::SendSpooledMessage(own, nullptr)) << EmailPMain::EmailPResultText().toStdString();
    ASSERT_EQ(box.Count(), 1u);
    const EmailPMain::ReceivedMessage sent = EmailPMain::ParseMessage(box.Messages()[0].raw);
    EXPECT_EQ(sent.Header(QStringLiteral("subject")), msg.Subject);
    ASSERT_EQ(sent.attachments.size(), 1u);
    EXPECT_EQ(sent.attachments[0].fileName, QString::fromUtf8("O’Brien.PDF"));
    EXPECT_EQ(sent.attachments[0].data, QByteArray("%PDF-1.4 herd report"));
}

// Runs only as the other session of the test below: once told, sends one
// message of its own and says how it went.
TEST(MailRunOtherSession, DISABLED_SendsAMessageOfItsOwn)
{
    const QDir told(qEnvironmentVariable("XAVORA_SEND_SIGNALS"));
    ASSERT_TRUE(told.exists());
    xavora::CreateGlobalObjects();
    EmailPMain::SetStatusWindowFactory({});
    os::replaceFile(told.filePath(QStringLiteral("ready")), "");
    QDeadlineTimer deadline(60000);
    while (!told.exists(QStringLiteral("go")) && !deadline.hasExpired()) QThread::usleep(200);
    EmailPMain::SpoolMessageFile own = EmailPMain::NewSpoolMessage(
        "To: other@practice.example\r\nFrom: 123@hq.example\r\nCc:\r\nSubject:The other session\r\n\r\nHello\r\n");
    const bool sent = EmailPMain::SendSpooledMessage(own, nullptr);
    os::replaceFile(told.filePath(QStringLiteral("result")),
                    (sent ? QStringLiteral("sent") : QStringLiteral("failed: ") + EmailPMain::EmailPResultText()).toUtf8());
}

// Two sessions sending by mail at the same moment, each a program of its
// own: each message goes once, each session says its own went, and nothing
// is left in the spool folder.
TEST_F(MailRun, TwoSessionsSendingAtOnceEachSendTheirOwnMessageOnce)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        while (box.Count() > 0) box.Remove({0});
        QTemporaryDir told;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XAVORA_SEND_SIGNALS"), told.path());
        for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(shard));
        QProcess other;
        other.setProcessEnvironment(env);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=MailRunOtherSession.DISABLED_SendsAMessageOfItsOwn")});
        QDeadlineTimer deadline(60000);
        while (!QFile::exists(QDir(told.path()).filePath(QStringLiteral("ready"))) && !deadline.hasExpired() &&
               other.state() != QProcess::NotRunning)
            QThread::msleep(5);
        ASSERT_TRUE(QFile::exists(QDir(told.path()).filePath(QStringLiteral("ready")))) << other.readAll().constData();
        os::replaceFile(QDir(told.path()).filePath(QStringLiteral("go")), "");
        EmailPMain::SpoolMessageFile own = EmailPMain::NewSpoolMessage(
            spoolFile(QStringLiteral("vet@practice.example"), {}, QStringLiteral("This session")));
        EXPECT_TRUE(EmailPMain::SendSpooledMessage(own, nullptr)) << EmailPMain::EmailPResultText().toStdString();
        ASSERT_TRUE(other.waitForFinished(60000));
        EXPECT_EQ(other.exitCode(), 0) << other.readAll().constData();
        EXPECT_EQ(os::readFile(QDir(told.path()).filePath(QStringLiteral("result"))), QByteArray("sent"));
        QStringList subjects;
        for (const auto& m : box.Messages()) subjects << EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject"));
        subjects.sort();
        EXPECT_EQ(subjects, (QStringList{QStringLiteral("The other session"), QStringLiteral("This session")}));
        EXPECT_TRUE(QDir(spool()).entryList({QStringLiteral("*.OUT")}, QDir::Files).isEmpty());
    }
}

TEST_F(MailRun, MailIsCollectedForItsRecipientAndDeletedOnlyWhenAskedOnceStored)
{
    deliver(QStringLiteral("7.000123@hq.example"), {{QStringLiteral("FARM.VDZ"), "zip bytes"}, {QStringLiteral("Orvex.loz"), "log"}});
    deliver(QStringLiteral("7.000999@hq.example"), {{QStringLiteral("OTHER.VDZ"), "not ours"}});

    // Not asked to delete: collected, left on the server.
    ASSERT_TRUE(run(EmailPMain::CheckMail, QStringLiteral("7.000123")));
    EXPECT_EQ(os::readFile(spool(QStringLiteral("FARM.VDZ.at"))), QByteArray("zip bytes"));
    EXPECT_EQ(os::readFile(spool(QStringLiteral("Orvex.loz.at"))), QByteArray("log"));
    EXPECT_FALSE(QFile::exists(spool(QStringLiteral("OTHER.VDZ.at")))) << "another recipient's mail stays on the server";
    EXPECT_EQ(box.Count(), 2u);

    QFile::remove(spool(QStringLiteral("FARM.VDZ.at")));
    ASSERT_TRUE(run(EmailPMain::CheckMail, QStringLiteral("7.000123"), true));
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("FARM.VDZ.at"))));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Messages()[0].recipients, QStringList{QStringLiteral("7.000999@hq.example")});
    for (const QString& c : pop3.Commands()) EXPECT_FALSE(c.contains(kTransfersPassword)) << c.toStdString();
}

TEST_F(MailRun, AttachmentNamesThatLeaveTheSpoolFolderAreRefused)
{
    deliver(QStringLiteral("7.000123@hq.example"), {{QStringLiteral("../FARM.VDF"), "evil"},
                                                    {QStringLiteral("..\\\\x.VDF"), "evil"},
                                                    {QStringLiteral("sub/y.VDF"), "evil"},
                                                    {QStringLiteral("good.txt"), "fine"}});
    ASSERT_TRUE(run(EmailPMain::CheckMail, QStringLiteral("7.000123"), true));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("FARM.VDF.at"))));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("sub/y.VDF.at"))));
    EXPECT_EQ(QDir(spool()).entryList(QDir::Files), QStringList{QStringLiteral("good.txt.at")});
    EXPECT_TRUE(log().contains("attachment refused")) << log().constData();
}

// A name longer than a file name can be: the attachment is kept under a
// short name and the mail after it is collected as well.  A data set's
// archive is kept under its name set right to the rule of data sets' names;
// a second that the rule would give the same name, under one of its own.
TEST_F(MailRun, AnAttachmentWithAVeryLongNameIsStoredUnderAShortNameAndTheRestGo)
{
    const QString longName = QString(300, QLatin1Char('n')) + QStringLiteral(".VDZ");
    const QString otherLong = QString(299, QLatin1Char('n')) + QStringLiteral("m.VDZ");
    deliver(QStringLiteral("7.000123@hq.example"),
            {{longName, "first"}, {otherLong, "second"}, {QStringLiteral("notes.txt"), "notes"}});
    deliver(QStringLiteral("7.000123@hq.example"), {{QStringLiteral("FARM.VDZ"), "zip bytes"}});
    ASSERT_TRUE(run(EmailPMain::CheckMail, QStringLiteral("7.000123"), true)) << EmailPMain::EmailPResultText().toStdString();
    EXPECT_EQ(box.Count(), 0u) << "both messages are taken and deleted on the server";
    QStringList stored = QDir(spool()).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(stored.removeOne(QStringLiteral("FARM.VDZ.at")));
    EXPECT_TRUE(stored.removeOne(QStringLiteral("notes.txt.at")));
    ASSERT_EQ(stored.size(), 2) << stored.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(stored.contains(QString(Temp_Shared_Stuff::kDataSetNameMaxLength, QLatin1Char('n')) +
                                QStringLiteral(".VDZ.at")))
        << stored.join(QLatin1Char(' ')).toStdString();
    QList<QByteArray> contents;
    for (const QString& name : stored) {
        EXPECT_LE(name.size(), Temp_Shared_Stuff::kDataSetFileNameMaxLength + 3) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".VDZ.at"))) << name.toStdString();
        contents << os::readFile(spool(name));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (QList<QByteArray>{"first", "second"})) << "two long names stay two files";
    EXPECT_TRUE(log().contains("stored under a shorter name")) << log().constData();
}

TEST_F(MailRun, AConnectionLostWhileCollectingStoresAndDeletesNothing)
{
    deliver(QStringLiteral("7.000123@hq.example"), {{QStringLiteral("FARM.VDZ"), QByteArray(100000, 'z')}});
    pop3.DropFromRetrieve(1);
    EXPECT_FALSE(run(EmailPMain::CheckMail, QStringLiteral("7.000123"), true));
    EXPECT_TRUE(QDir(spool()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(box.Count(), 1u);
}

// The status window's Cancel pressed while a message goes out.
class CancellingStatus : public EmailPMain::StatusWindow {
public:
    void ShowStatus() override {}
    void HideStatus() override {}
    void AddProgress(const QString& line) override
    {
        if (line.startsWith(QStringLiteral("Sending message"))) EmailPMain::EmailPAbort();
    }
};

TEST_F(MailRun, TheUsersAbortLeavesTheSpoolFileAndEndsTheRun)
{
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("vet@practice.example"), {}));
    EmailPMain::SetStatusWindowFactory([] { return std::make_unique<CancellingStatus>(); });
    EXPECT_FALSE(run(EmailPMain::SendSpool));
    EXPECT_EQ(EmailPMain::EmailPResultText(), QStringLiteral("You cancelled the transmission."));
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("TRANSFER.OUT"))));
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_TRUE(log().contains("EmailPAbort: User terminates connection"));
}

TEST_F(MailRun, WithoutAServerNothingIsTriedAndTheRunFails)
{
    CEmailPUlv e;
    e.SetEmailPValue(CEmailPUlv::SMTPHOST, QString());
    e.SetEmailPValue(CEmailPUlv::POP3HOST, QString());
    e.WriteEmailP();
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("vet@practice.example"), {}));
    EXPECT_FALSE(run(EmailPMain::SendSpool));
    EXPECT_FALSE(run(EmailPMain::CheckMail, QStringLiteral("7.000123")));
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("TRANSFER.OUT"))));
    EXPECT_TRUE(smtp.Commands().isEmpty());
}

// A login goes only over TLS to a server elsewhere: these servers offer
// none, so the run stops before the login is sent and says why.  The
// servers stand for a computer elsewhere by listening on this computer's
// own outside address (the loopback address alone may have a login in
// clear, and the settings above use it).
TEST_F(MailRun, ALoginIsNeverSentInClearToAServerElsewhere)
{
    const QString outside = xavtest::LoopbackServer::OutsideAddress();
    if (outside.isEmpty()) GTEST_SKIP() << "this computer has no address besides the loopback address";
    xavtest::LoopbackMailbox farBox;
    xavtest::LoopbackSmtpServer farSmtp(farBox);
    xavtest::LoopbackPop3Server farPop3(farBox);
    farSmtp.RequireLogin(QStringLiteral("farm@hq.example"), kTransfersPassword);
    farPop3.RequireLogin(QStringLiteral("farm@hq.example"), kTransfersPassword);
    ASSERT_TRUE(farSmtp.Start(outside));
    ASSERT_TRUE(farPop3.Start(outside));
    CEmailPUlv e;
    e.SetEmailPValue(CEmailPUlv::SMTPHOST, farSmtp.Address());
    e.SetEmailPValue(CEmailPUlv::POP3HOST, farPop3.Address());
    e.WriteEmailP();
    write(spool(QStringLiteral("TRANSFER.OUT")), spoolFile(QStringLiteral("vet@practice.example"), {}));
    EmailPMain::SpoolMessage waiting;
    waiting.to = QStringLiteral("7.000123@hq.example");
    QByteArray raw;
    ASSERT_TRUE(EmailPMain::ComposeMessage(waiting, &raw, nullptr));
    farBox.Add({QStringLiteral("hq@hq.example"), {waiting.to}, raw});
    const QString refused = QStringLiteral("the mail server offers no secure connection (TLS), and the login is not "
                                           "sent without one");

    EXPECT_FALSE(run(EmailPMain::SendSpool));
    EXPECT_TRUE(EmailPMain::EmailPResultText().contains(refused)) << EmailPMain::EmailPResultText().toStdString();
    const QStringList smtpSaw = farSmtp.Commands();
    EXPECT_FALSE(smtpSaw.filter(QStringLiteral("EHLO")).isEmpty()) << "the server was reached";
    EXPECT_TRUE(smtpSaw.filter(QStringLiteral("AUTH")).isEmpty()) << smtpSaw.join(u'|').toStdString();
    EXPECT_TRUE(smtpSaw.filter(QStringLiteral("MAIL FROM")).isEmpty());
    EXPECT_TRUE(QFile::exists(spool(QStringLiteral("TRANSFER.OUT"))));

    EXPECT_FALSE(run(EmailPMain::CheckMail, QStringLiteral("7.000123"), true));
    EXPECT_TRUE(EmailPMain::EmailPResultText().contains(refused)) << EmailPMain::EmailPResultText().toStdString();
    const QStringList pop3Saw = farPop3.Commands();
    EXPECT_FALSE(pop3Saw.filter(QStringLiteral("CAPA")).isEmpty()) << "the server was reached";
    EXPECT_TRUE(pop3Saw.filter(QStringLiteral("USER")).isEmpty()) << pop3Saw.join(u'|').toStdString();
    EXPECT_TRUE(pop3Saw.filter(QStringLiteral("PASS")).isEmpty());
    EXPECT_EQ(farBox.Count(), 1u);
    EXPECT_FALSE(log().contains(kTransfersPassword.toLatin1()));
}

class UpdateDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        EmailPMain::SetStatusWindowFactory({});
        ASSERT_TRUE(http.Start());
    }
    void TearDown() override { xavora::g_blnAutoUpdateShowing = false; }
    bool download()
    {
        std::vector<EmailPMain::TransferRequest> requests(1);
        requests[0].kind = EmailPMain::DownloadUpdate;
        return EmailPMain::EmailPTransmit(requests, nullptr);
    }
    QString archive() const { return home.filePath(QStringLiteral("SPOOL/Orvex.zip.at")); }
    xavtest::ProgramFolder home;
    xavtest::LoopbackHttpServer http;
};

TEST_F(UpdateDownload, TheArchiveAndItsSignatureReplaceTheOlderPair)
{
    http.Put(QStringLiteral("/upd/Orvex.zip"), "new archive");
    http.Put(QStringLiteral("/upd/Orvex.zip.sig"), "signature");
    EmailPMain::SetUpdateAddress(http.Url(QStringLiteral("/upd/Orvex.zip")));
    QDir().mkpath(home.filePath(QStringLiteral("SPOOL")));
    os::replaceFile(archive(), "old archive");

    ASSERT_TRUE(download());
    EXPECT_EQ(os::readFile(archive()), QByteArray("new archive"));
    EXPECT_EQ(os::readFile(archive() + QStringLiteral(".sig")), QByteArray("signature"));
    EXPECT_EQ(http.Requests(), (QStringList{QStringLiteral("/upd/Orvex.zip"), QStringLiteral("/upd/Orvex.zip.sig")}));

    // The automatic window's download says so.
    xavora::g_blnAutoUpdateShowing = true;
    ASSERT_TRUE(download());
    EXPECT_EQ(http.Requests().mid(2),
              (QStringList{QStringLiteral("/upd/Orvex.zip?AUTO=1"), QStringLiteral("/upd/Orvex.zip.sig?AUTO=1")}));
}

TEST_F(UpdateDownload, WithoutItsSignatureTheDownloadFailsAndTheOlderArchiveStays)
{
    http.Put(QStringLiteral("/upd/Orvex.zip"), "new archive");
    EmailPMain::SetUpdateAddress(http.Url(QStringLiteral("/upd/Orvex.zip")));
    QDir().mkpath(home.filePath(QStringLiteral("SPOOL")));
    os::replaceFile(archive(), "old archive");
    EXPECT_FALSE(download());
    EXPECT_EQ(os::readFile(archive()), QByteArray("old archive"));
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("SPOOL"))).entryList(QDir::Files) == QStringList{QStringLiteral("Orvex.zip.at")});
}

TEST_F(UpdateDownload, OnlyHttpsAddressesAreTakenBeyondThisComputer)
{
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"http://updates.example/Orvex.zip", false},
        {"ftp://127.0.0.1/Orvex.zip", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EmailPMain::SetUpdateAddress(QString::fromLatin1(c.address));
        EXPECT_EQ(download(), c.allowed) << c.address;
    }
    EXPECT_TRUE(http.Requests().isEmpty());
    EXPECT_FALSE(QFile::exists(archive()));
}

} // namespace EmailPTransfers_tests
