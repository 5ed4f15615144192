// Special folders by their shell number.
#include "app/ui/SpecialFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SpecialFolders, KnownFoldersThatExistAndNothingElse)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    const QString missing = modAPIShell::GetSpecialFolderPath(modAPIShell::CSIDL_DESKTOP);
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Desktop")));
    const QString desktop = modAPIShell::GetSpecialFolderPath(modAPIShell::CSIDL_DESKTOP);
    const QString common = modAPIShell::GetSpecialFolderPath(modAPIShell::CSIDL_COMMON_DESKTOPDIRECTORY);
    const QString unknown = modAPIShell::GetSpecialFolderPath(0x7777);
    qputenv("HOME", oldHome);
    if (oldXdg.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldXdg);
    EXPECT_EQ(missing, QString());
    EXPECT_EQ(desktop, QDir::cleanPath(home.filePath(QStringLiteral("Desktop"))));
    EXPECT_EQ(common, desktop);
    EXPECT_EQ(unknown, QString());
}
