// The library builds as its own shared object and the class loader finds it
// by the name the program binds it with.
#include "libs/accounts/Library.h"
#include "platform/loader/Loader.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(UlvAccountsLibrary, LoaderFindsTheLibraryByItsName)
{
    EXPECT_EQ(ulvaccounts::LibraryName(), QStringLiteral("UlvAccounts"));
    EXPECT_EQ(loader::LibraryBaseName(QStringLiteral("C:\\Prog\\UlvAccounts.dll")), ulvaccounts::LibraryName());
    bool found = false;
    for (const QString& candidate : loader::LibraryCandidates(ulvaccounts::LibraryName()))
        found = found || QFileInfo::exists(candidate);
    EXPECT_TRUE(found);
}
