// The maintenance screen's transfers as a user runs them: a data set sent
// out to a drive, and taken in from it by a second installation; a damaged
// data set received is refused and the one in place stays as it was.
#include "app/backup/frmMaintenance.h"

#include "app/backup/tests/BackupFixture.h"
#include "app/comms/CEmailPUlv.h"
#include "app/comms/EmailPMessage.h"
#include "app/tests/LoopbackMailServers.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace frmMaintenance_Transfer_tests {

class MaintenanceTransfers : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stick.isValid());
        xavtest::BackupFixture::SetUp();
        xavora::ClearOpenDataSet();
        xavora::g->g_intXavLevel = 2;
        xavora::g->g_bIsFileDataValid = true;
        // A memory stick as drive E:.
        os::setRootMapping(QStringLiteral("E:"), m_stick.path());
        os::setDriveKind(QStringLiteral("E:"), os::DriveKind::Removable);
    }
    void TearDown() override
    {
        os::resetDrives();
        os::removeRootMapping(QStringLiteral("E:"));
        xavtest::BackupFixture::TearDown();
    }
    // The maintenance screen on its transfer page, the way a user gets there.
    void openTransferPage(frmMaintenance& form)
    {
        forms::Load(form);
        form.Show();
        ASSERT_TRUE(xavtest::WaitUntilActive(form));
        ASSERT_TRUE(xavtest::Click(form.picInit[1]));
        ASSERT_TRUE(xavtest::ClickTab(*form.tabMaintainOption, QStringLiteral("TOTI")));
    }
    QString stickDescription() const
    {
        return QStringLiteral("E: - ") + QDir(m_stick.path()).dirName();
    }
    QTemporaryDir m_stick;
};

TEST_F(MaintenanceTransfers, ADataSetGoesOutToADriveAndInOnASecondInstallation)
{
    {
        frmMaintenance form;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        EXPECT_EQ(form.cboTranOutDatasets->Text(), QStringLiteral("FARM"));
        EXPECT_EQ(form.cboTranOutDrives->Text(), stickDescription());
        EXPECT_FALSE(form.chkAddOtherFiles->Visible()) << "no other files go to a drive";
        xavtest::KeepScreenshot(form, QStringLiteral("frmMaintenance_TransferOut.png"));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("Place a fresh disk in drive E\r\rPress OK to continue"));
        EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("File Transferred Successfully"));
        if (form.Loaded()) forms::Unload(form);
    }
    const QString sent = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    ASSERT_TRUE(QFile::exists(sent));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(sent) & others, QFileDevice::Permissions()) << "the transfer file is its owner's alone";
    EXPECT_EQ(os::zipList(sent).size(), 1);

    // A second, fresh installation takes it in.
    xavtest::ProgramFolder second;
    xavora::g->g_intXavLevel = 2;
    xavora::g->g_bIsFileDataValid = true;
    QString shown;
    {
        frmMaintenance form;
        form.m_login.pm_strDataToShow = &shown;
        openTransferPage(form);
        ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
        ASSERT_TRUE(xavtest::Click(form.cboTranInDrives));
        form.cboTranInDrives->Text(QString());
        xavtest::Type(form.cboTranInDrives, stickDescription());
        EXPECT_EQ(form.cboTranInDatasets->Text().section(QLatin1Char(' '), 0, 0), QStringLiteral("FARM"));
        EXPECT_TRUE(form.cmdCommit->Enabled());
        xavtest::KeepScreenshot(form, QStringLiteral("frmMaintenance_TransferIn.png"));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
        ASSERT_TRUE(xavtest::Click(form.cmdCommit));
        ASSERT_EQ(dialogs.Asked().size(), 2u);
        EXPECT_EQ(dialogs.Asked()[0].prompt,
                  QStringLiteral("About to transfer FARM DataSet from Drive E:\r\rDo you wish to proceed?"));
        EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("File Transferred Successfully"));
        if (form.Loaded()) forms::Unload(form);
    }
    EXPECT_EQ(shown, QStringLiteral("FARM"));
    EXPECT_EQ(cows(second.filePath(QStringLiteral("FARM.VDF"))), QStringList{QStringLiteral("UK1")});
}

TEST_F(MaintenanceTransfers, ADamagedDataSetReceivedIsRefusedAndTheOneInPlaceStays)
{
    const QString bad = QDir(m_stick.path()).filePath(QStringLiteral("FARM.VDZ"));
    QTemporaryDir work;
    // A data set with a page torn, under the password it was made with.
    const QString damaged = work.filePath(QStringLiteral("FARM.VDF"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(XAVORA_SOURCE_DIR "/platform/jet/tests/data/compat/page4k.vdf"), damaged));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(6 * 4096 + 100);
        f.write(QByteArray(32, '\x11'));
    }
    os::zipAdd(bad, {damaged});
    const QString password = ulvshared::DataSetPassword();
    ulvshared::SetDataSetPassword(QStringLiteral("herd-pass"));
    struct Restore {
        QString password;
        ~Restore() { ulvshared::SetDataSetPassword(password); }
    } restore{password};
    const QByteArray before = read(m_farm);

    frmMaintenance form;
    openTransferPage(form);
    ASSERT_TRUE(xavtest::Click(form.optTransfer[0]));
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(os::toOriginal(bad)).Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_TRUE(xavtest::Click(form.cmdFind));
    ASSERT_GE(dialogs.Asked().size(), 4u);
    EXPECT_TRUE(dialogs.Asked()[2].prompt.contains(QStringLiteral("is damaged and cannot be used. Nothing has been changed.")))
        << dialogs.Asked()[2].prompt.toStdString();
    EXPECT_EQ(dialogs.Asked()[3].prompt, QStringLiteral("Transfer Failed"));
    ulvshared::SetDataSetPassword(password);
    EXPECT_EQ(read(m_farm), before);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    forms::Unload(form);
}

} // namespace frmMaintenance_Transfer_tests

namespace frmMaintenance_Transfer_tests {

TEST_F(MaintenanceTransfers, ATransferMailIsSpooledWithItsCompanionsAndRefusedWithoutAUserNumber)
{
    xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));
    xavora::g->ULVHQ_EADDRESS = vb::Variant(QStringLiteral("hq.example"));
    write(home(QStringLiteral("Orvex.Log")), "a log line\r\n");
    // The installation's settings go to the support office without their
    // passwords.
    write(home(QStringLiteral("xavsettings.ulv")), "[onfarm]\r\nServer Location=/srv\r\nOBSSMTPPWD=secret\r\n");
    QDir().mkpath(home(QStringLiteral("backup")));
    write(home(QStringLiteral("backup/FARM.VDZ")), "zipped");
    frmMaintenance form;
    openTransferPage(form);

    // No valid user number: nothing goes to the support office.
    xavora::g->MY_USER_NO = QStringLiteral("1");
    {
        const int level = xavora::g->g_intXavLevel;
        xavora::g->g_intXavLevel = 1;
        ASSERT_TRUE(xavtest::Click(form.optTransfer[1]));
        xavora::g->g_intXavLevel = level;
        EXPECT_EQ(form.cboTranOutDrives->Text(), QStringLiteral("Email Ulvor"));
        EXPECT_TRUE(form.chkAddOtherFiles->Visible());
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        form.AttemptTransferOut();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
            QStringLiteral("You cannot send Data to Ulvor without a valid User Number!")));
        EXPECT_FALSE(QFile::exists(home(QStringLiteral("SPOOL/TRANSFER.OUT"))));
    }

    xavora::g->MY_USER_NO = QStringLiteral("123");
    EXPECT_FALSE(form.EmailTransfer(QStringLiteral("FARM"), 0, QString(), QString())) << "no mail service here";
    const QString app = os::toOriginal(os::appPath());
    EXPECT_EQ(QString::fromLatin1(read(home(QStringLiteral("SPOOL/TRANSFER.OUT")))).split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("To: 123.7@hq.example"), QStringLiteral("From: 123@hq.example"),
                           QStringLiteral("Cc:"), QStringLiteral("X-ulvor-attachment: ") + app + QStringLiteral("\\BACKUP\\FARM.VDZ"),
                           QStringLiteral("X-ulvor-attachment: ") + app + QStringLiteral("\\BACKUP\\Orvex.loz"),
                           QStringLiteral("X-ulvor-attachment: ") + app + QStringLiteral("\\BACKUP\\xavsettings.ulz"),
                           QString(), QStringLiteral("Attachments"), QString()}));
    {
        const QString sent = home(QStringLiteral("sent"));
        os::zipExtractEntry(home(QStringLiteral("backup/xavsettings.ulz")), QStringLiteral("xavsettings.ulv"), sent);
        EXPECT_EQ(read(sent), QByteArray("[onfarm]\r\nServer Location=/srv\r\n"));
        EXPECT_FALSE(QFile::exists(home(QStringLiteral("backup/xavsettings.ulv")))) << "the working copy goes";
    }
    EXPECT_TRUE(log().contains(QStringLiteral("Email Transfer FARM to 123.7@hq.example")));
    forms::Unload(form);
}

} // namespace frmMaintenance_Transfer_tests

// Transfer mail collected from the makers' office: a data set that arrives
// by mail as a plain file is read whole first; a damaged one is refused and
// the data set in place stays as it was.
namespace frmMaintenance_Transfer_tests {

TEST_F(MaintenanceTransfers, ADamagedDataSetArrivingByMailIsRefusedAndTheOneInPlaceStays)
{
    xavtest::LoopbackMailbox box;
    xavtest::LoopbackPop3Server pop3(box);
    ASSERT_TRUE(pop3.Start());
    CEmailPUlv e;
    e.SetEmailPValue(CEmailPUlv::POP3HOST, pop3.Address());
    e.SetEmailPValue(CEmailPUlv::SMTPLOGIN, QStringLiteral("123@hq.example"));
    e.SetEmailPValue(CEmailPUlv::OBSSMTPPWD, QStringLiteral("pw"));
    e.WriteEmailP();
    xavora::g->MY_USER_NO = QStringLiteral("123");
    xavora::g->ULVHQ_USER_NO = vb::Variant(QStringLiteral("7"));
    const QString damaged = home(QStringLiteral("arriving/FARM.VDF"));
    QDir().mkpath(home(QStringLiteral("arriving")));
    write(damaged, QByteArray(8192, 'x'));
    EmailPMain::SpoolMessage m;
    m.to = QStringLiteral("7.000123@hq.example");
    m.from = QStringLiteral("office@hq.example");
    m.attachments << damaged;
    QByteArray raw;
    ASSERT_TRUE(EmailPMain::ComposeMessage(m, &raw, nullptr));
    box.Add({m.from, {m.to}, raw});
    const QByteArray before = read(m_farm);

    frmMaintenance form;
    openTransferPage(form);
    EXPECT_FALSE(form.EmailTransferIn());
    EXPECT_EQ(read(m_farm), before);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(exists(QStringLiteral("SPOOL/FARM.VDF.at")));
    EXPECT_TRUE(log().contains(QStringLiteral("Transfer refused (damaged data set FARM.VDF)"))) << log().toStdString();
    forms::Unload(form);
}

} // namespace frmMaintenance_Transfer_tests
