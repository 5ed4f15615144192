// A data set sent by mail as a user sends it from the maintenance screen's
// transfer page: to a recipient of the data set, with a note typed on the
// e-mail details form, against a mail server that fails in each way a send
// fails.
#include "app/backup/frmEMailData.h"
#include "app/backup/frmMaintenance.h"

#include "app/backup/tests/BackupFixture.h"
#include "app/comms/EmailPMain.h"
#include "app/comms/EmailPMessage.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/LoopbackOutgoingMail.h"
#include "app/tests/RealInput.h"
#include "app/utilities/CRCStuff.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/os/Path.h"

#include <QDir>

#include <gtest/gtest.h>

namespace frmMaintenance_TransferMail_tests {

class TransferMail : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        xavtest::BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
        xavora::g->MY_USER_NO = QStringLiteral("123");
        xavora::g->strLastDataSet = QStringLiteral("FARM");
        // The data set's mail recipient, its address scrambled as the list keeps it.
        write(home(FileAndPath::IniFileName(INI_FILEDATA, true)),
              ("[Settings]\r\nPassword,\r\n[EmailData]\r\nFARM,Low Carr Vets," +
               CRCStuff::HASH(QStringLiteral("desk@lowcarr.example")) + "\r\n")
                  .toLatin1());
    }
    QString spool(const QString& name = {}) const
    {
        return name.isEmpty() ? home(QStringLiteral("SPOOL")) : home(QStringLiteral("SPOOL/") + name);
    }
};

// Sent with a note, the mail fails: the failure is told, the form stays with
// what was typed; left by Exit, the message is kept whole in SPOOL\Unsent
// and goes no more by itself, and the mail waiting from before goes once
// with the next send.
TEST_F(TransferMail, ADataSetWhoseMailFailsKeepsTheNoteTypedAndTheWaitingMailGoesOnce)
{
    xavtest::LoopbackOutgoingMail outgoing;
    ASSERT_TRUE(outgoing.Start());
    int n = 0;
    for (const xavtest::SmtpFailure& failure : xavtest::SmtpFailures()) {
        SCOPED_TRACE(failure.name);
        QDir(spool()).removeRecursively();
        QDir().mkpath(spool());
        const QString waiting = QStringLiteral("Waiting %1").arg(n);
        const QString note = QStringLiteral("Our herd for March %1").arg(n++);
        write(spool(QStringLiteral("TRANSFER.OUT")), "To: office@lowcarr.example\r\nFrom: farm@hilltop.example\r\nCc:\r\n"
                                                     "Subject:" + waiting.toLatin1() + "\r\n\r\nThe list\r\n");
        outgoing.smtp.ClearFailures();
        failure.setUp(outgoing.smtp, QStringLiteral("farm@hilltop.example"));

        frmMaintenance form;
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[1]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, QStringLiteral("TOTI")));
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        ASSERT_TRUE(xavtest::Click(form.cboTranOutDrives));
        form.cboTranOutDrives->Text(QString());
        xavtest::Type(form.cboTranOutDrives, QStringLiteral("Email Low Carr Vets"));
        ASSERT_EQ(form.cboTranOutDrives->Text(), QStringLiteral("Email Low Carr Vets"));

        QStringList told;
        bool stayed = false;
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& f = dynamic_cast<frmEMailData&>(shown);
            ASSERT_TRUE(xavtest::Click(f.txtFrom));
            f.txtFrom->Text(QString());
            xavtest::Type(f.txtFrom, QStringLiteral("farm@hilltop.example"));
            ASSERT_TRUE(xavtest::Click(f.rtbBodyText));
            xavtest::Type(f.rtbBodyText, note);
            ASSERT_TRUE(xavtest::Click(f.cmdCommit));
            stayed = f.Visible();
            EXPECT_EQ(f.rtbBodyText->Text().trimmed(), note);
            ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
        });
        dialogs.AnswerWith([&](const forms::DialogRequest& r) {
            told << r.prompt;
            forms::DialogAnswer a;
            a.button = forms::vbOK;
            return a;
        });
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        EXPECT_TRUE(stayed) << "not sent: the form stays";
        const QString failed = told.filter(QStringLiteral("Transfer Failed")).value(0);
        EXPECT_TRUE(failed.contains(QString::fromLatin1(failure.told))) << told.join(u'|').toStdString();
        EXPECT_TRUE(failed.endsWith(QStringLiteral("Your message is kept in the folder SPOOL\\Unsent as TRANSFER1.OUT. It is "
                                                   "not sent later by itself.")))
            << told.join(u'|').toStdString();
        const EmailPMain::SpoolMessage kept = EmailPMain::ReadSpoolMessage(read(spool(QStringLiteral("Unsent/TRANSFER1.OUT"))));
        EXPECT_EQ(kept.to, QStringLiteral("desk@lowcarr.example"));
        EXPECT_TRUE(kept.body.startsWith(note)) << kept.body.toStdString();
        ASSERT_FALSE(kept.attachments.isEmpty());
        EXPECT_TRUE(kept.attachments[0].endsWith(QStringLiteral("FARM.VDZ"))) << kept.attachments[0].toStdString();
        // Its own copy of the data set sent, which the next transfer does
        // not write again.
        const QString copy = spool(QStringLiteral("Unsent/TRANSFER1.OUT.files/FARM.VDZ"));
        EXPECT_EQ(os::nativePath(kept.attachments[0]), os::nativePath(copy));
        EXPECT_EQ(read(copy), read(home(QStringLiteral("backup/FARM.VDZ"))));
        EXPECT_EQ(QDir(spool()).entryList({QStringLiteral("*.OUT"), QStringLiteral("*.lck")}, QDir::Files),
                  QStringList{QStringLiteral("TRANSFER.OUT")});
        if (form.Loaded()) forms::Unload(form);

        // Mended, the next sends take the waiting mail once and the kept one never.
        outgoing.smtp.ClearFailures();
        for (int send = 0; send < 2; ++send) {
            std::vector<EmailPMain::TransferRequest> requests(1);
            requests[0].kind = EmailPMain::SendSpool;
            EXPECT_TRUE(EmailPMain::EmailPTransmit(requests, nullptr)) << EmailPMain::EmailPResultText().toStdString();
        }
        int waitingSent = 0, keptSent = 0;
        for (const auto& m : outgoing.box.Messages()) {
            waitingSent += EmailPMain::ParseMessage(m.raw).Header(QStringLiteral("subject")) == waiting;
            keptSent += m.raw.contains(note.toLatin1());
        }
        EXPECT_EQ(waitingSent, 1);
        EXPECT_EQ(keptSent, 0);
    }
}

} // namespace frmMaintenance_TransferMail_tests
