// The program's key of the settings store: values written come back, a
// missing value is empty and said to be missing, and a value asked for in the
// machine-wide hive that is only in the user's is found there.
#include "app/utilities/RegistryAccess.h"

#include "app/tests/ProgramFolder.h"

#include <gtest/gtest.h>

namespace RegistryAccess_tests {

using namespace RegistryAccess;

TEST(RegistryAccess, ValuesComeBackAndMissingOnesAreEmpty)
{
    xavtest::ProgramFolder home;
    ASSERT_TRUE(home.isValid());
    RegSetData(QStringLiteral("BackupLastID"), QStringLiteral("{A1-B2}"), HKEY_LOCAL_MACHINE);
    RegSetData(QStringLiteral("LastDataSet"), QStringLiteral("FARM"));
    bool found = false;
    EXPECT_EQ(RegGetData(QStringLiteral("BackupLastID"), HKEY_LOCAL_MACHINE, &found), QStringLiteral("{A1-B2}"));
    EXPECT_TRUE(found);
    EXPECT_EQ(RegGetData(QStringLiteral("lastdataset")), QStringLiteral("FARM"));  // names without regard to case
    // Rewritten: the last value wins.
    RegSetData(QStringLiteral("LastDataSet"), QStringLiteral("MY FARM"));
    EXPECT_EQ(RegGetData(QStringLiteral("LastDataSet")), QStringLiteral("MY FARM"));

    EXPECT_EQ(RegGetData(QStringLiteral("BackupLastDate"), HKEY_LOCAL_MACHINE, &found), QString());
    EXPECT_FALSE(found);
    // The user's hive does not look in the machine's.
    EXPECT_EQ(RegGetData(QStringLiteral("BackupLastID"), HKEY_CURRENT_USER, &found), QString());
    EXPECT_FALSE(found);
    // An empty value is there, and empty.
    RegSetData(QStringLiteral("BackupDrive"), QString(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RegGetData(QStringLiteral("BackupDrive"), HKEY_LOCAL_MACHINE, &found), QString());
    EXPECT_TRUE(found);
}

TEST(RegistryAccess, MachineHiveFallsBackToTheUsersValue)
{
    xavtest::ProgramFolder home;
    RegSetData(QStringLiteral("BackupNextSet"), QStringLiteral("B"), HKEY_CURRENT_USER);
    bool found = false;
    EXPECT_EQ(RegGetData(QStringLiteral("BackupNextSet"), HKEY_LOCAL_MACHINE, &found), QStringLiteral("B"));
    EXPECT_TRUE(found);
    // The machine's own value comes first when it has one.
    RegSetData(QStringLiteral("BackupNextSet"), QStringLiteral("A"), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RegGetData(QStringLiteral("BackupNextSet"), HKEY_LOCAL_MACHINE), QStringLiteral("A"));
    // Another key path is another key.
    EXPECT_EQ(RegGetData(QStringLiteral("BackupNextSet"), HKEY_LOCAL_MACHINE, &found,
                         QStringLiteral("Software\\Other")),
              QString());
    EXPECT_FALSE(found);
}

} // namespace RegistryAccess_tests
