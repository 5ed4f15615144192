// The communications settings file: what is set comes back after writing,
// the passwords are kept obscured in a file only its owner may read, and an
// empty server setting gives the installation's built-in value.
#include "app/comms/CEmailPUlv.h"

#include "app/tests/ProgramFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace CEmailPUlv_tests {

// One object writes the settings and a second one, built afterwards, reads them, so a value comes
// back only if it went through the file. The values are picked to strain a format of one line per
// setting: commas, a line break and passwords.
TEST(CEmailPUlv, SettingsWrittenComeBackAndThePasswordsStayPrivate)
{
    xavtest::ProgramFolder home;
    {
        // In a fresh program folder nothing has been written yet, so each value from 1 to 12 must
        // be empty rather than fail.
        CEmailPUlv none;
        for (int n = 1; n <= 12; ++n) EXPECT_TRUE(none.GetEmailPValue(n).isEmpty()) << n;
        EXPECT_FALSE(none.IsBroadband());
    }
    CEmailPUlv settings;
    settings.SetEmailPValue(CEmailPUlv::NODIAL, QStringLiteral("true"));
    settings.SetEmailPValue(CEmailPUlv::DIALPREFIX, QStringLiteral("ask 9,"));
    settings.SetEmailPValue(CEmailPUlv::SMTPHOST, QStringLiteral("smtp.farm.example"));
    settings.SetEmailPValue(CEmailPUlv::OBSPWD, QStringLiteral("Dial,Secret"));
    settings.SetEmailPValue(CEmailPUlv::OBSSMTPPWD, QStringLiteral("SmtpSecret"));
    // Written as it stands, this login would add a second SMTPHOST line. The checks below want the
    // line break dropped, giving "farmSMTPHOST,evil", and the real host unchanged.
    settings.SetEmailPValue(CEmailPUlv::LOGIN, QStringLiteral("farm\r\nSMTPHOST,evil"));
    settings.WriteEmailP();

    const QString file = CEmailPUlv::SettingsFile();
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else; the owner's bits lie
    // outside the mask.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, 0) << "owner-only";
    const QByteArray text = os::readFile(file);
    EXPECT_FALSE(text.contains("Secret")) << "passwords are not stored as typed";
    EXPECT_FALSE(text.contains("\r\nSMTPHOST,evil")) << "a setting is one line";

    CEmailPUlv back;
    EXPECT_EQ(back.GetEmailPValue(CEmailPUlv::NODIAL), QStringLiteral("TRUE"));
    EXPECT_TRUE(back.IsBroadband());
    EXPECT_EQ(back.GetEmailPValue(CEmailPUlv::OBSPWD), QStringLiteral("Dial,Secret"));
    EXPECT_EQ(back.GetEmailPValue(CEmailPUlv::OBSSMTPPWD), QStringLiteral("SmtpSecret"));
    EXPECT_EQ(back.GetEmailPValue(CEmailPUlv::SMTPHOST), QStringLiteral("smtp.farm.example"));
    EXPECT_EQ(back.GetEmailPValue(CEmailPUlv::LOGIN), QStringLiteral("farmSMTPHOST,evil"));
    QString offered;
    // The stored "ask 9," means that the prefix is to be asked for, and "9," is what is offered.
    EXPECT_TRUE(back.DialPrefixAsked(&offered));
    EXPECT_EQ(offered, QStringLiteral("9,"));

    // An empty server setting: the installation's built-in one, none until configured.
    EXPECT_EQ(back.SessionValue(CEmailPUlv::SMTPHOST), QStringLiteral("smtp.farm.example"));
    EXPECT_TRUE(back.SessionValue(CEmailPUlv::POP3HOST).isEmpty());
    // Saved after back was built, so the next check also shows that SessionValue sees a built-in
    // value set later.
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Comms"), QStringLiteral("BuiltInPOP3Host"),
                    QStringLiteral("pop.support.example"));
    EXPECT_EQ(back.SessionValue(CEmailPUlv::POP3HOST), QStringLiteral("pop.support.example"));
    EXPECT_TRUE(back.SessionValue(CEmailPUlv::TELNO).isEmpty()) << "no built-in value but for servers and login";
}

} // namespace CEmailPUlv_tests
