/*
 * Checks the translation of paths between the drive-letter form with backslashes and the native
 * form, the search for names without regard to case, and the splitting and joining of paths. The
 * mapping tests work on text alone except where they ask whether a drive exists, while the
 * resolution test needs real folders on disk. Root mappings and the XAVORA_HOME variable are
 * shared by the whole process, so the tests that change them put them back.
 */
#include "platform/os/Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct MapCase {
    const char* given;
    const char* expected;
};

class PathMapping : public ::testing::Test {
protected:
    // Mappings set in one test would otherwise change the results of the next, where D: or E: is
    // expected to be unmapped.
    void TearDown() override { os::resetRootMappings(); }
};

TEST_F(PathMapping, OriginalFormsMapToThisMachine)
{
    // The target ends in a slash here, yet the results hold a single one: D:\Backup\Farm.001
    // becomes /srv/ddrive/Backup/Farm.001.
    os::setRootMapping(QStringLiteral("D:"), QStringLiteral("/srv/ddrive/"));
    os::setRootMapping(QStringLiteral("\\\\Server\\Share"), QStringLiteral("/mnt/share"));
    // An unmapped drive loses its letter and starts at the root, while an unmapped share keeps
    // server and share as its first two folders. A drive-relative name such as d:Farm.VDF is taken
    // from the top of the drive, since no current folder is kept per drive.
    const MapCase cases[] = {
        {"C:\\Xavora\\Data\\Farm.VDF", "/Xavora/Data/Farm.VDF"},  // C: is the root by default
        {"c:\\Xavora\\", "/Xavora/"},
        {"D:\\Backup\\Farm.001", "/srv/ddrive/Backup/Farm.001"},  // mapped drive
        {"d:Farm.VDF", "/srv/ddrive/Farm.VDF"},                   // drive-relative, mapped
        {"E:\\Data\\x.txt", "/Data/x.txt"},                       // unmapped drive dropped
        {"E:x.txt", "/x.txt"},
        {"\\\\SERVER\\share\\Farms\\a.VDF", "/mnt/share/Farms/a.VDF"},  // mapped share, any case
        {"\\\\other\\pub\\a.VDF", "/other/pub/a.VDF"},                // unmapped share
        {"Backup\\", "Backup/"},                                      // relative stays relative
        {"Backup\\\\sub\\x", "Backup/sub/x"},                         // doubled separator
        {"/usr/share/x", "/usr/share/x"},                             // native unchanged
        {"", ""},
    };
    for (const MapCase& c : cases)
        EXPECT_EQ(os::mapToNative(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected)) << c.given;
}

TEST_F(PathMapping, NativeBackToOriginalForm)
{
    // A drive may be named as "D", "D:" or "d:\"; all three forms used in this test mean the same
    // mapping.
    os::setRootMapping(QStringLiteral("D"), QStringLiteral("/srv/ddrive"));
    // A native path under no mapped folder is given drive C:, whose default root is "/".
    EXPECT_EQ(os::toOriginal(QStringLiteral("/Data/Farm.VDF")), QStringLiteral("C:\\Data\\Farm.VDF"));
    EXPECT_EQ(os::toOriginal(QStringLiteral("/srv/ddrive/Backup/x")), QStringLiteral("D:\\Backup\\x"));
    // The mapped folder itself becomes the drive's root, with its backslash, because "D:" alone
    // would be drive-relative.
    EXPECT_EQ(os::toOriginal(QStringLiteral("/srv/ddrive")), QStringLiteral("D:\\"));
    EXPECT_EQ(os::toOriginal(QStringLiteral("Backup/x")), QStringLiteral("Backup\\x"));
    EXPECT_EQ(os::toOriginal(QStringLiteral("C:\\Already")), QStringLiteral("C:\\Already"));
    // Round trip through the mapping.
    EXPECT_EQ(os::toOriginal(os::mapToNative(QStringLiteral("D:\\a\\b.txt"))), QStringLiteral("D:\\a\\b.txt"));
    EXPECT_FALSE(os::driveExists(QStringLiteral("D:")));  // mapped to a folder that is not there
    // C: exists without any mapping having been set for it.
    EXPECT_TRUE(os::driveExists(QStringLiteral("c")));
    os::removeRootMapping(QStringLiteral("d:\\"));
    EXPECT_TRUE(os::rootMapping(QStringLiteral("D:")).isEmpty());
    // An unmapped letter does not exist as a drive, even though mapToNative still accepts paths on
    // it.
    EXPECT_FALSE(os::driveExists(QStringLiteral("E:\\")));
    os::setRootMapping(QStringLiteral("E:"), QDir::tempPath());
    EXPECT_TRUE(os::driveExists(QStringLiteral("e:\\")));
}

TEST(PathResolution, NamesFoundWithoutRegardToCase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir(tmp.path()).mkpath(QStringLiteral("DATA/Sub"));
    QFile f(tmp.path() + QStringLiteral("/DATA/Sub/FARM.VDF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString base = tmp.path();
    EXPECT_EQ(os::resolveCase(base + QStringLiteral("/data/sub/Farm.vdf")), base + QStringLiteral("/DATA/Sub/FARM.VDF"));
    // A name that does not exist yet keeps its spelling after the resolved folders.
    EXPECT_EQ(os::resolveCase(base + QStringLiteral("/data/SUB/new/x.txt")), base + QStringLiteral("/DATA/Sub/new/x.txt"));
    // The trailing separator survives the lookup.
    EXPECT_EQ(os::resolveCase(base + QStringLiteral("/data/")), base + QStringLiteral("/DATA/"));
    // The original's form is mapped and resolved in one go.
    EXPECT_EQ(os::nativePath(base + QStringLiteral("\\Data\\SUB\\farm.VDF")), base + QStringLiteral("/DATA/Sub/FARM.VDF"));

    // An exact match wins over another spelling.
    QFile g(tmp.path() + QStringLiteral("/DATA/Sub/farm.vdf"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    EXPECT_EQ(os::resolveCase(base + QStringLiteral("/DATA/Sub/farm.vdf")), base + QStringLiteral("/DATA/Sub/farm.vdf"));
}

TEST(PathParts, NamePartsInEitherForm)
{
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
        const char* base;
    };
    // The extension is what follows the last dot of the name alone, so the dot in Data.old does
    // not count and Farm.000007.000004.000051 yields 000051. The folder part drops its trailing
    // separator except at a root, where "C:\" and "/" keep it.
    const Case cases[] = {
        {"C:\\Data\\Farm.VDF", "Farm.VDF", "C:\\Data", "VDF", "Farm"},
        {"C:\\Farm.VDF", "Farm.VDF", "C:\\", "VDF", "Farm"},
        {"/home/x/Farm.000007.000004.000051", "Farm.000007.000004.000051", "/home/x", "000051", "Farm.000007.000004"},
        {"C:\\Data.old\\Farm", "Farm", "C:\\Data.old", "", "Farm"},
        {"Farm.VDF", "Farm.VDF", "", "VDF", "Farm"},
        {"Backup\\", "", "Backup", "", ""},
        {"/x", "x", "/", "", "x"},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromUtf8(c.path);
        EXPECT_EQ(os::fileName(p), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(os::folderPart(p), QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(os::extension(p), QString::fromUtf8(c.ext)) << c.path;
        EXPECT_EQ(os::baseName(p), QString::fromUtf8(c.base)) << c.path;
    }
    EXPECT_EQ(os::withTrailingBackslash(QStringLiteral("C:\\Data")), QStringLiteral("C:\\Data\\"));
    EXPECT_EQ(os::withTrailingBackslash(QStringLiteral("C:\\Data\\")), QStringLiteral("C:\\Data\\"));
    // Even an empty path gets the backslash, which turns it into a path from the root.
    EXPECT_EQ(os::withTrailingBackslash(QString()), QStringLiteral("\\"));
    // Separators on both sides of the joint collapse into one, and a missing one is added.
    EXPECT_EQ(os::joinPath(QStringLiteral("/a/"), QStringLiteral("/b")), QStringLiteral("/a/b"));
    EXPECT_EQ(os::joinPath(QStringLiteral("/a"), QStringLiteral("b")), QStringLiteral("/a/b"));
    EXPECT_EQ(os::joinOriginalPath(QStringLiteral("C:\\a\\"), QStringLiteral("\\b")), QStringLiteral("C:\\a\\b"));
    // An empty first part adds no separator; otherwise the relative "b" would become the absolute
    // "/b".
    EXPECT_EQ(os::joinPath(QString(), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_TRUE(os::isAbsolutePath(QStringLiteral("C:\\x")));
    EXPECT_TRUE(os::isAbsolutePath(QStringLiteral("\\\\srv\\x")));
    EXPECT_FALSE(os::isAbsolutePath(QStringLiteral("Backup\\x")));
    // A drive letter without a separator after it is not absolute.
    EXPECT_FALSE(os::isAbsolutePath(QStringLiteral("C:x")));
}

TEST(PathProgramFolder, HomeVariableWinsOverExecutableFolder)
{
    // The caller's value is saved first because the test overwrites and then removes the variable.
    const QByteArray old = qgetenv("XAVORA_HOME");
    qputenv("XAVORA_HOME", "/opt/xavora/");
    // The trailing slash of the variable is dropped.
    EXPECT_EQ(os::appPath(), QStringLiteral("/opt/xavora"));
    qunsetenv("XAVORA_HOME");
    EXPECT_EQ(os::appPath(), QCoreApplication::applicationDirPath());
    // Puts the earlier value back; if there was none, the variable stays unset as the step above
    // left it.
    if (!old.isEmpty())
        qputenv("XAVORA_HOME", old);
}

} // namespace
