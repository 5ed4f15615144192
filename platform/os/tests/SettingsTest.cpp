/*
 * Checks the settings store by writing, reading and deleting values in a file of the test's own,
 * and the machine facts by their form. Values are addressed by application, section and key, and
 * each part left out of a delete widens it. The path given to os::setSettingsFile is shared state
 * that the later calls work on, so the fixture sets it before a test body runs.
 */
#include "platform/os/Machine.h"
#include "platform/os/Settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a new temporary folder, so no settings carry over from one to the next. TearDown
// replaces the path while tmp still exists; otherwise it would go on naming a file in a folder
// that is removed with the fixture.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    void SetUp() override { os::setSettingsFile(tmp.path() + QStringLiteral("/Xavora.ini")); }
    void TearDown() override { os::setSettingsFile(QString()); }
};

TEST_F(SettingsTest, SaveGetDeleteRoundTrip)
{
    const QString app = QStringLiteral("Xavora");
    EXPECT_EQ(os::getSetting(app, QStringLiteral("Settings"), QStringLiteral("LastDataSet"), QStringLiteral("none")),
              QStringLiteral("none"));
    os::saveSetting(app, QStringLiteral("Settings"), QStringLiteral("LastDataSet"), QStringLiteral("Farm"));
    os::saveSetting(app, QStringLiteral("Settings"), QStringLiteral("WindowState"), QStringLiteral("2"));
    // Comma, semicolon, quotes and equals sign can all have a meaning in INI syntax, so this value
    // shows that they are read back unchanged. The section is found below with a slash in place of
    // the backslash.
    os::saveSetting(app, QStringLiteral("Mail\\Hosts"), QStringLiteral("Smtp"), QStringLiteral("mail.example, backup; \"x\" = y"));
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/Xavora.ini")));

    // Names are found without regard to case; the first spelling stays.
    EXPECT_EQ(os::getSetting(QStringLiteral("XAVORA"), QStringLiteral("settings"), QStringLiteral("lastdataset")),
              QStringLiteral("Farm"));
    os::saveSetting(app, QStringLiteral("SETTINGS"), QStringLiteral("LASTDATASET"), QStringLiteral("Hill Farm"));
    EXPECT_EQ(os::getSetting(app, QStringLiteral("Settings"), QStringLiteral("LastDataSet")), QStringLiteral("Hill Farm"));
    EXPECT_EQ(os::getSetting(app, QStringLiteral("mail/hosts"), QStringLiteral("SMTP")),
              QStringLiteral("mail.example, backup; \"x\" = y"));

    using Pairs = QList<QPair<QString, QString>>;
    // Three saves went to this section but only two pairs come back: the one in capitals replaced
    // the value of LastDataSet and added no second key.
    EXPECT_EQ(os::getAllSettings(app, QStringLiteral("Settings")),
              (Pairs{{"LastDataSet", "Hill Farm"}, {"WindowState", "2"}}));
    EXPECT_TRUE(os::getAllSettings(app, QStringLiteral("Nothing")).isEmpty());

    os::deleteSetting(app, QStringLiteral("Settings"), QStringLiteral("windowstate"));
    // Deleting a key that does not exist raises no error and leaves the other keys alone.
    os::deleteSetting(app, QStringLiteral("Settings"), QStringLiteral("NotThere"));
    EXPECT_EQ(os::getAllSettings(app, QStringLiteral("Settings")), (Pairs{{"LastDataSet", "Hill Farm"}}));
    // Without a key the whole section goes, while Mail\Hosts stays until the delete that names the
    // application alone.
    os::deleteSetting(app, QStringLiteral("Settings"));
    EXPECT_TRUE(os::getAllSettings(app, QStringLiteral("Settings")).isEmpty());
    EXPECT_FALSE(os::getSetting(app, QStringLiteral("Mail\\Hosts"), QStringLiteral("Smtp")).isEmpty());
    os::deleteSetting(app);
    EXPECT_TRUE(os::getSetting(app, QStringLiteral("Mail\\Hosts"), QStringLiteral("Smtp")).isEmpty());
}

// The file holds the data-set key and the mail password: made readable by
// its owner alone, and an older one open to others is tightened when written.
TEST_F(SettingsTest, TheFileIsReadableByItsOwnerAlone)
{
    const QString file = tmp.path() + QStringLiteral("/Xavora.ini");
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Mail"), QStringLiteral("Password"), QStringLiteral("s3cret"));
    // QFile::permissions also reports flags for the current user, so the mask keeps just the bits
    // under test. Equality then means that owner read and write are both set and no group or other
    // bit is.
    EXPECT_EQ(QFile::permissions(file) & (owner | others), owner);

    ASSERT_TRUE(QFile::setPermissions(file, owner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Settings"), QStringLiteral("LastDataSet"), QStringLiteral("Farm"));
    EXPECT_EQ(QFile::permissions(file) & (owner | others), owner);

    // Deleting rewrites the file too, so it has to tighten the permissions just as saving does,
    // and keep the remaining values.
    ASSERT_TRUE(QFile::setPermissions(file, owner | QFileDevice::ReadOther));
    os::deleteSetting(QStringLiteral("Xavora"), QStringLiteral("Settings"), QStringLiteral("LastDataSet"));
    EXPECT_EQ(QFile::permissions(file) & (owner | others), owner);
    EXPECT_EQ(os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Mail"), QStringLiteral("Password")),
              QStringLiteral("s3cret"));
}

TEST(Machine, FactsAndIdentifiers)
{
    EXPECT_FALSE(os::computerName().isEmpty());
    EXPECT_FALSE(os::userName().isEmpty());
    const QString a = os::newGuidText();
    const QString b = os::newGuidText();
    // Braces around 32 upper-case hex digits in groups of 8-4-4-4-12, 38 characters in all;
    // lower-case digits would fail.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

} // namespace
