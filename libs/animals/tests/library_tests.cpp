// The library builds as its own shared object and the class loader finds it
// by the name the program binds it with.
#include "libs/animals/Library.h"
#include "platform/loader/Loader.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(UlvAnimalsLibrary, LoaderFindsTheLibraryByItsName)
{
    EXPECT_EQ(ulvanimals::LibraryName(), QStringLiteral("UlvAnimals"));
    EXPECT_EQ(loader::LibraryBaseName(QStringLiteral("C:\\Prog\\UlvAnimals.dll")), ulvanimals::LibraryName());
    bool found = false;
    for (const QString& candidate : loader::LibraryCandidates(ulvanimals::LibraryName()))
        found = found || QFileInfo::exists(candidate);
    EXPECT_TRUE(found);
}
