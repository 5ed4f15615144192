#include "platform/os/Machine.h"
#include "platform/os/Settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(os::getAllSettings(app, QStringLiteral("Settings")),
              (Pairs{{"LastDataSet", "Hill Farm"}, {"WindowState", "2"}}));
    EXPECT_TRUE(os::getAllSettings(app, QStringLiteral("Nothing")).isEmpty());

    os::deleteSetting(app, QStringLiteral("Settings"), QStringLiteral("windowstate"));
    os::deleteSetting(app, QStringLiteral("Settings"), QStringLiteral("NotThere"));
    EXPECT_EQ(os::getAllSettings(app, QStringLiteral("Settings")), (Pairs{{"LastDataSet", "Hill Farm"}}));
    os::deleteSetting(app, QStringLiteral("Settings"));
    EXPECT_TRUE(os::getAllSettings(app, QStringLiteral("Settings")).isEmpty());
    EXPECT_FALSE(os::getSetting(app, QStringLiteral("Mail\\Hosts"), QStringLiteral("Smtp")).isEmpty());
    os::deleteSetting(app);
    EXPECT_TRUE(os::getSetting(app, QStringLiteral("Mail\\Hosts"), QStringLiteral("Smtp")).isEmpty());
}

TEST(Machine, FactsAndIdentifiers)
{
    EXPECT_FALSE(os::computerName().isEmpty());
    EXPECT_FALSE(os::userName().isEmpty());
    const QString a = os::newGuidText();
    const QString b = os::newGuidText();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

} // namespace
