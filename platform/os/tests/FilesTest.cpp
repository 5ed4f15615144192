/*
 * Runs the file and folder functions against real files in a temporary folder and checks both the
 * result on disk and the number of the error raised. The write, read and at helpers of
 * TempFolderTest set up and inspect that folder, and xavtest::ErrorOf turns a raised error into
 * its number. Names are often given in another case or with backslashes, so nearly every step also
 * exercises the lookup of names without regard to case. Within a test the steps build on each
 * other's files, so their order matters.
 */
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/tests/TempFolderTest.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

namespace {

class FilesTest : public TempFolderTest {};

TEST_F(FilesTest, ExistenceSizeAndCaseInsensitiveNames)
{
    write(QStringLiteral("Data/FARM.VDF"), "12345");
    EXPECT_TRUE(os::fileExists(at(QStringLiteral("data\\farm.vdf"))));
    // A folder of that name exists, but a folder does not count as a file.
    EXPECT_FALSE(os::fileExists(at(QStringLiteral("data"))));
    EXPECT_TRUE(os::folderExists(at(QStringLiteral("DATA"))));
    EXPECT_FALSE(os::fileExists(QString()));
    EXPECT_EQ(os::fileSize(at(QStringLiteral("Data/farm.VDF"))), 5);
    EXPECT_EQ(xavtest::ErrorOf([&] { os::fileSize(at(QStringLiteral("nothing.VDF"))); }), 53);
}

TEST_F(FilesTest, CopyAndMoveFollowTheOverwriteRules)
{
    write(QStringLiteral("a.txt"), "new");
    write(QStringLiteral("b.txt"), "old");
    const QString a = at(QStringLiteral("a.txt"));
    const QString b = at(QStringLiteral("B.TXT"));  // found as b.txt
    EXPECT_EQ(xavtest::ErrorOf([&] { os::copyFile(a, b, false); }), 58);
    // A refused copy must leave the target's old content in place.
    EXPECT_EQ(read(QStringLiteral("b.txt")), "old");
    EXPECT_EQ(xavtest::ErrorOf([&] { os::copyFile(at(QStringLiteral("none.txt")), b); }), 53);
    // A missing target folder gives 76, told apart from the 53 of a missing source.
    EXPECT_EQ(xavtest::ErrorOf([&] { os::copyFile(a, at(QStringLiteral("nofolder/x.txt"))); }), 76);
    os::setReadOnly(b, true);
    // Permission to overwrite does not extend to a read-only target: the copy fails with 70 and
    // the content stays.
    EXPECT_EQ(xavtest::ErrorOf([&] { os::copyFile(a, b, true); }), 70);
    EXPECT_EQ(read(QStringLiteral("b.txt")), "old");
    os::setReadOnly(b, false);
    // Dates count in days, so adding 0.5 makes this noon.
    const vb::Date stamp = vb::DateSerial(2020, 3, 1) + 0.5;
    os::setFileModified(a, stamp);
    os::copyFile(a, b, true);
    EXPECT_EQ(read(QStringLiteral("b.txt")), "new");
    // The tolerance of 1.0 / 86400 day is one second.
    EXPECT_NEAR(os::fileModified(b).serial, stamp.serial, 1.0 / 86400);  // copy keeps the time
    // Only a.txt and b.txt may remain; hidden files are counted too, so a leftover working file
    // with a leading dot would show.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size() == 2);  // no temporary left

    EXPECT_EQ(xavtest::ErrorOf([&] { os::moveFile(a, b, false); }), 58);
    os::moveFile(a, at(QStringLiteral("c.txt")));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(read(QStringLiteral("c.txt")), "new");
    write(QStringLiteral("b.txt"), "bee");
    // With overwriting allowed, c.txt is replaced and its content "new" gives way to "bee".
    os::moveFile(at(QStringLiteral("b.txt")), at(QStringLiteral("c.txt")), true);
    EXPECT_EQ(read(QStringLiteral("c.txt")), "bee");
    // The target name resolves to the source itself here, so it must not be refused as an existing
    // file, nor keep its old spelling.
    os::moveFile(at(QStringLiteral("c.txt")), at(QStringLiteral("C.TXT")));  // a change of case only
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"C.TXT"});
}

TEST_F(FilesTest, DeleteRefusesReadOnlyUnlessForced)
{
    write(QStringLiteral("x.tarn"), "1");
    os::setReadOnly(at(QStringLiteral("x.tarn")), true);
    EXPECT_TRUE(os::isReadOnly(at(QStringLiteral("x.tarn"))));
    EXPECT_EQ(xavtest::ErrorOf([&] { os::deleteFile(at(QStringLiteral("x.tarn"))); }), 75);
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("x.tarn"))));
    // The forced delete also finds the file under another spelling, despite its read-only mark.
    os::deleteFile(at(QStringLiteral("X.TARN")), true);
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("x.tarn"))));
    EXPECT_EQ(xavtest::ErrorOf([&] { os::deleteFile(at(QStringLiteral("x.tarn"))); }), 53);

    write(QStringLiteral("orvex.tarn"), "1");
    write(QStringLiteral("orvexb.TARN"), "1");
    write(QStringLiteral("keep.exe"), "1");
    // The pattern matches .tarn and .TARN alike and the count returned is the number deleted; a
    // second run finds nothing and returns 0 without raising an error.
    EXPECT_EQ(os::deleteMatching(at(QStringLiteral("*.tarn"))), 2);
    EXPECT_EQ(os::deleteMatching(at(QStringLiteral("*.tarn"))), 0);
    EXPECT_TRUE(QFile::exists(at(QStringLiteral("keep.exe"))));
}

TEST_F(FilesTest, FoldersMadeRecursivelyAndRemoved)
{
    os::makeFolders(at(QStringLiteral("backup\\a\\b")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("backup/a/b"))).isDir());
    os::makeFolders(at(QStringLiteral("BACKUP/A")));  // existing, other spelling
    write(QStringLiteral("file"), "x");
    // "file" is a plain file, so no folder can be made below it.
    EXPECT_EQ(xavtest::ErrorOf([&] { os::makeFolders(at(QStringLiteral("file/sub"))); }), 75);
    EXPECT_EQ(xavtest::ErrorOf([&] { os::removeFolder(at(QStringLiteral("backup/a"))); }), 75);  // not empty
    os::removeFolder(at(QStringLiteral("backup/a/b")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("backup/a/b"))));
    EXPECT_EQ(xavtest::ErrorOf([&] { os::removeFolder(at(QStringLiteral("backup/a/b"))); }), 76);

    // Folders for the farm's data are made for their owner alone; a folder
    // that was there already is left as it was.
    ASSERT_TRUE(QFile::setPermissions(at(QStringLiteral("backup")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                         QFile::ReadOther | QFile::ExeOther));
    // "backup" exists already while "c" and "d" are new, so one call covers both the kept and the
    // private permissions.
    os::makeFolders(at(QStringLiteral("backup/c/d")), true);
    auto mode = [&](const char* folder) {
        struct stat info {};
        // The mask 0777 keeps only the permission bits. A failed stat yields 0, which equals none
        // of the expected modes, so a missing folder fails the check.
        return ::stat(QFile::encodeName(at(QString::fromLatin1(folder))).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    // 0705 is what was set above: 7 for the owner, nothing for the group, 5 (read and enter) for
    // others.
    EXPECT_EQ(mode("backup"), 0705u);
    EXPECT_EQ(mode("backup/c"), 0700u);
    EXPECT_EQ(mode("backup/c/d"), 0700u);
}

TEST_F(FilesTest, ListingWithWildcardPatterns)
{
    for (const char* name : {"Farm.VDF", "demo.vdf", "Orvex.Log", "Orvex2.log", "PRCodes.txt", "PRCodes", "a.VDFX", ".hidden.VDF"})
        write(QString::fromUtf8(name), "x");
    QDir(tmp.path()).mkdir(QStringLiteral("Graphics"));
    struct Case {
        const char* pattern;
        QStringList expected;
    };
    // Expected lists are in order without regard to case, so demo.vdf comes before Farm.VDF.
    // "*.VDF" must not take a.VDFX, "?" stands for exactly one character (Orvex2.log but not
    // Orvex.Log), and "PRCodes.*" and "*.*" also take a name without a dot.
    const Case cases[] = {
        {"*.VDF", {"demo.vdf", "Farm.VDF"}},
        {"Orvex*.Log", {"Orvex.Log", "Orvex2.log"}},
        {"orvex?.LOG", {"Orvex2.log"}},
        {"PRCodes.*", {"PRCodes", "PRCodes.txt"}},
        {"*.*", {"a.VDFX", "demo.vdf", "Farm.VDF", "Orvex.Log", "Orvex2.log", "PRCodes", "PRCodes.txt"}},
        {"nothing*", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::listFolder(tmp.path(), QString::fromUtf8(c.pattern)), c.expected) << c.pattern;
    // The hidden file appears only when os::Hidden is asked for; the "*.VDF" case above leaves it
    // out.
    EXPECT_EQ(os::listMatching(tmp.path() + QStringLiteral("\\*.vdf"), os::Files | os::Hidden),
              (QStringList{".hidden.VDF", "demo.vdf", "Farm.VDF"}));
    EXPECT_EQ(os::listFolder(tmp.path(), QStringLiteral("*"), os::Folders), QStringList{"Graphics"});
    // Listing a missing folder gives an empty list, not an error.
    EXPECT_TRUE(os::listFolder(at(QStringLiteral("missing"))).isEmpty());
}

TEST_F(FilesTest, TimesSpaceAndAtomicReplace)
{
    write(QStringLiteral("s.ulv"), "old content");
    const QString p = at(QStringLiteral("S.ULV"));
    // Whole days plus the time as a fraction of a day, two seconds before midnight, so an error of
    // a few seconds in the conversion could move the date.
    const vb::Date when = vb::DateSerial(2019, 12, 31) + vb::TimeSerial(23, 59, 58).serial;
    os::setFileModified(p, when);
    EXPECT_NEAR(os::fileModified(p).serial, when.serial, 1.0 / 86400);
    EXPECT_GT(os::fileCreated(p).serial, 0.0);
    EXPECT_EQ(xavtest::ErrorOf([&] { os::fileModified(at(QStringLiteral("none"))); }), 53);

    os::replaceFile(p, "new");
    EXPECT_EQ(os::readFile(p), QByteArray("new"));
    // The replacement was asked for as S.ULV but keeps the spelling on disk, and no second file is
    // left beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"s.ulv"});
    EXPECT_EQ(xavtest::ErrorOf([&] { os::replaceFile(at(QStringLiteral("nofolder/x.ulv")), "x"); }), 76);
    EXPECT_GT(os::freeDiskSpace(tmp.path()), 0);
    EXPECT_EQ(xavtest::ErrorOf([&] { os::freeDiskSpace(at(QStringLiteral("none"))); }), 76);
}

} // namespace
