/*
 * Maps drive letters onto temporary folders, marks some of them with a kind, and checks what
 * os::drives() reports for each letter. Mappings and kinds are state shared by the whole process,
 * so the fixture clears both after the test. The same mapping also serves file lookups, which the
 * last steps use to reach a file through its letter.
 */
#include "platform/os/Drives.h"

#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DriveList : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without these resets the letters R, S and T would still be mapped for whichever test
        // runs next in this process.
        os::resetRootMappings();
        os::resetDrives();
    }
    // The result points into the list passed in, so it is valid only while that list lives; null
    // means the letter is not listed.
    static const os::Drive* find(const QList<os::Drive>& all, const char* letter)
    {
        for (const os::Drive& d : all)
            if (d.letter == QLatin1String(letter)) return &d;
        return nullptr;
    }
};

TEST_F(DriveList, MappedDrivesAreListedInLetterOrderWithTheirKindAndReadiness)
{
    QTemporaryDir stick, share;
    // S is mapped before R, so the order checks below cannot pass by insertion order alone.
    os::setRootMapping(QStringLiteral("S:"), share.path());
    os::setRootMapping(QStringLiteral("R:"), stick.path());
    os::setDriveKind(QStringLiteral("r:\\"), os::DriveKind::Removable);
    // The folder "gone" is never made: the drive must still be listed, but as not ready.
    os::setRootMapping(QStringLiteral("T:"), stick.path() + QStringLiteral("/gone"));
    os::setDriveKind(QStringLiteral("T"), os::DriveKind::CdRom);

    const QList<os::Drive> all = os::drives();
    QStringList letters;
    for (const os::Drive& d : all) letters << d.letter;
    EXPECT_TRUE(letters.indexOf(QStringLiteral("C")) < letters.indexOf(QStringLiteral("R")));
    EXPECT_TRUE(letters.indexOf(QStringLiteral("R")) < letters.indexOf(QStringLiteral("S")));

    const os::Drive* c = find(all, "C");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, os::DriveKind::Fixed);
    EXPECT_TRUE(c->ready);
    const os::Drive* r = find(all, "R");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->root, "R:\\");
    EXPECT_EQ(r->kind, os::DriveKind::Removable);
    EXPECT_TRUE(r->ready);
    EXPECT_EQ(find(all, "S")->kind, os::DriveKind::Fixed) << "unmarked mappings are fixed drives";
    const os::Drive* t = find(all, "T");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind, os::DriveKind::CdRom);
    EXPECT_FALSE(t->ready) << "a disc drive with nothing in it";

    // A file on the medium is reached by its drive letter.
    ASSERT_TRUE(os::listFolder(QStringLiteral("R:\\")).isEmpty());
    QFile f(stick.filePath(QStringLiteral("CDL1.EXE")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(os::fileExists(QStringLiteral("R:\\cdl1.exe")));

    // Setting Unknown takes the earlier Removable mark away, and the mapping counts as a fixed
    // drive again.
    os::setDriveKind(QStringLiteral("R"), os::DriveKind::Unknown);
    EXPECT_EQ(find(os::drives(), "R")->kind, os::DriveKind::Fixed);
}

} // namespace
