// The helpers the animal rules share: checked record-number lists.
#include "app/animals/rules/AnimalRulesSupport.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimalRulesSupport, CheckedIDListKeepsWholeNumbersAndDropsBlanks)
{
    struct Case {
        const char* in;
        const char* whenEmpty;
        const char* out;
    };
    // Each item goes through a number and back, so "007" comes out as "7", and blank items vanish:
    // "4,,5," gives "4,5". The third text replaces an empty list and is ignored when a number is
    // there.
    const Case cases[] = {
        {"12", "", "12"},
        {" 1, 2 ,3", "", "1,2,3"},
        {"4,,5,", "", "4,5"},
        {"007", "", "7"},
        {"", "", ""},
        {"", "-1", "-1"},
        {"8", "-1", "8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animalrules::CheckedIDList(QString::fromLatin1(c.in), QStringLiteral("Test"),
                                             QString::fromLatin1(c.whenEmpty)),
                  QString::fromLatin1(c.out))
            << c.in;
}

TEST(AnimalRulesSupport, CheckedIDListRefusesAnythingButNumbers)
{
    // One bad item refuses the whole list, even after good ones: in the first text the 1 is valid,
    // yet nothing is returned. "1.5" is refused too and not rounded.
    for (const char* bad : {"1,2 OR 1=1", "3;DELETE FROM Livestock", "1.5", "x"}) {
        try {
            animalrules::CheckedIDList(QString::fromLatin1(bad), QStringLiteral("Test"));
            ADD_FAILURE() << bad;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5) << bad;
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Invalid record number in list: "))) << bad;
        }
    }
}

} // namespace
