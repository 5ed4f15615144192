// The herd's header details: empty when new, stored exactly, Init.
#include "libs/animals/model/CHerdDetails.h"

#include <gtest/gtest.h>

// Checks that a new herd header reads as empty, that an address keeps its surrounding blanks, and
// that Init sets number and identifier together.
TEST(CHerdDetails, StoresWhatIsGivenAndInitSetsNumberAndIdentifier)
{
    CHerdDetails h;
    EXPECT_TRUE(h.HerdNumber().isEmpty());
    EXPECT_TRUE(h.HerdCountry().isEmpty());
    EXPECT_TRUE(h.ContactName().isEmpty());
    h.SetHerdAddress1(QStringLiteral(" 1 High St "));
    EXPECT_EQ(h.HerdAddress1(), QStringLiteral(" 1 High St "));

    h.Init(QStringLiteral("123456"), QStringLiteral("H1"));
    EXPECT_EQ(h.HerdNumber(), QStringLiteral("123456"));
    EXPECT_EQ(h.HerdIdentifier(), QStringLiteral("H1"));
    // With the second argument left out, Init empties the identifier instead of keeping H1.
    h.Init(QStringLiteral("654321"));
    EXPECT_EQ(h.HerdNumber(), QStringLiteral("654321"));
    EXPECT_TRUE(h.HerdIdentifier().isEmpty());
    EXPECT_NE(h.identifyClass(), nullptr);
}
