// Recognising AI bull codes, finding bulls in the semen list and keeping the
// import's sire dictionary.
#include "app/imports/driver/BullCodes.h"
#include "app/imports/driver/tests/ImportAnimalsDataSet.h"

#include <gtest/gtest.h>

namespace {

// Spacing and digits are part of the pattern: FO needs a space and three digits, HO four digits
// without a space. The letters matter too, as A1234 is a code and X1234 is not. S00012 shows that
// a code followed by more text does not count.
TEST(IsAIBullCode, PatternsMatchTheWholeUpperCasedTrimmedText)
{
    const struct {
        const char* text;
        bool code;
    } cases[] = {
        {"  fo 123  ", true}, {"FO123", false},  {"FO 1234", false}, {"X1234", false}, {"S0001", true},
        {"A1234", true},      {"S00012", false}, {"HO1234", true},   {"ho1234", true}, {"XX1234", false},
        {"WB0001", true},     {"HO123", false},  {"", false},        {"UK123456", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Animal_Functions::IsAIBullCode(QString::fromLatin1(c.text)), c.code) << c.text;
}

// Keys go in exactly as written, with no trimming or change of case, so a test controls the
// precise form that the search has to meet.
vb::DictionaryPtr SemenList(std::initializer_list<std::pair<const char*, vb::VariantArray>> entries)
{
    auto dic = std::make_shared<vb::Dictionary>();
    for (const auto& [key, entry] : entries) dic->Add(vb::Variant(QString::fromLatin1(key)), vb::Variant(entry));
    return dic;
}

// Slot 0 stays empty; name, breed, pedigree number and AI code follow in slots 1 to 4, the order
// in which FindBullInList also hands back its details.
vb::VariantArray Bull(const char* name, const char* breed, const char* pedNo, const char* ai)
{
    return {vb::Variant(), vb::Variant(QString::fromLatin1(name)), vb::Variant(QString::fromLatin1(breed)),
            vb::Variant(QString::fromLatin1(pedNo)), vb::Variant(QString::fromLatin1(ai))};
}

// Starts at 1 to skip the empty slot 0.
QStringList Texts(const vb::VariantArray& a)
{
    QStringList out;
    for (std::size_t i = 1; i < a.size(); ++i) out << vb::CStr(a[i]);
    return out;
}

// A pedigree number is looked up together with the breed, so P200 with breed 1 meets the key
// P200|1, yet the key handed back is P200 alone. A name loses what follows the asterisk and then
// its ending: CHARLIE ET*GB finds CHARLIE. DELTA PI is also found as DELTA ET.
TEST(FindBullInList, KeysAreTriedAsTheCallerGivesThemAndNamesLoseTheirMarks)
{
    const auto list = SemenList({{"HO1234", Bull("ALPHA", "1", "P100", "HO1234")},
                                 {"P200|1", Bull("BRAVO", "1", "P200", "")},
                                 {"CHARLIE", Bull("CHARLIE", "1", "", "")},
                                 {"DELTA ET", Bull("DELTA ET", "1", "", "")},
                                 {"ECHO*GB", Bull("ECHO*GB", "1", "", "")}});
    const struct {
        const char *ai, *pedNo, *tag, *name, *breed;
        bool found;
        const char* key;
        const char* listName;
    } cases[] = {
        {"HO1234", "", "", "", "1", true, "HO1234", "ALPHA"},
        {"ho1234", "", "", "", "1", false, "", ""},             // not upper-cased
        {"", "P200", "", "", "1", true, "P200", "BRAVO"},
        {"", " P200", "", "", "1", false, "", ""},              // not trimmed
        {"", "", "", "CHARLIE ET*GB", "", true, "CHARLIE", "CHARLIE"},
        {"", "", "", "  DELTA PI ", "", true, "DELTA ET", "DELTA ET"},
        {"", "", "", "ECHO*GB", "", false, "", ""},             // stored with its suffix
        {"", "", "", "charlie", "", false, "", ""},             // names are not upper-cased
    };
    for (const auto& c : cases) {
        vb::VariantArray details;
        // Starts with a leftover value, so the cases that find nothing also prove that the key is
        // cleared.
        QString key = QStringLiteral("stale");
        const bool found = Animal_Functions::FindBullInList(
            list, details, QString::fromLatin1(c.ai), QString::fromLatin1(c.pedNo), QString::fromLatin1(c.tag),
            QString::fromLatin1(c.name), QString::fromLatin1(c.breed), key, 0, QStringLiteral("B"));
        EXPECT_EQ(found, c.found) << c.ai << c.pedNo << c.name;
        EXPECT_EQ(key, QString::fromLatin1(c.key)) << c.name;
        // Checked only on success, because after a failed search the details hold the caller's own
        // values instead of a bull from the list.
        if (found) EXPECT_EQ(vb::CStr(details[1]), QString::fromLatin1(c.listName));
    }
}

// The details are filled even when nothing is found. The empty breed is replaced by the breed
// number 7 as text, and the ear tag UK1 appears in none of the slots.
TEST(FindBullInList, NotFoundLeavesTheCallersValuesWithTheBreedNumberForAnEmptyBreed)
{
    vb::VariantArray details;
    QString key;
    EXPECT_FALSE(Animal_Functions::FindBullInList(SemenList({}), details, QStringLiteral("HO9999"),
                                                  QStringLiteral("P9"), QStringLiteral("UK1"),
                                                  QStringLiteral("NOBODY"), QString(), key, 7, QStringLiteral("B")));
    EXPECT_EQ(Texts(details), (QStringList{"NOBODY", "7", "P9", "HO9999"}));
    EXPECT_TRUE(key.isEmpty());
}

class FindBullByBreedCode : public xavtest::TradeDataSetTest {};

// The list key is built from the number the Breed table holds for AA, not from the code itself.
// The breed number passed is 0, so the code is the only way to the key.
TEST_F(FindBullByBreedCode, ABreedCodeFindsThePedigreeNumberThroughItsMilkRecordingNumber)
{
    const QString nmr = Text(QStringLiteral("SELECT BrdNMREqu FROM Breed WHERE BrdCode = 'AA' AND BrdLiveType = 'B'"));
    // Stops here if the table has no number for AA, since the key would then be P5 with an empty
    // breed and the search would prove nothing.
    ASSERT_FALSE(nmr.isEmpty());
    const auto list = std::make_shared<vb::Dictionary>();
    list->Add(vb::Variant(QStringLiteral("P5|") + nmr), vb::Variant(Bull("ANGUS", "29", "P5", "")));
    vb::VariantArray details;
    QString key;
    EXPECT_TRUE(Animal_Functions::FindBullInList(list, details, QString(), QStringLiteral("P5"), QString(), QString(),
                                                 QStringLiteral("AA"), key, 0, QStringLiteral("B")));
    EXPECT_EQ(key, "P5");
    EXPECT_EQ(vb::CStr(details[1]), "ANGUS");
}

// The dictionary belongs to the fixture object, which is built anew for each test, so no bull
// carries over from one test to the next.
class SireDictionary : public xavtest::ImportAnimalsDataSetTest {
protected:
    vb::DictionaryPtr sires = std::make_shared<vb::Dictionary>();
};

// The name alone leads to 10, the bull registered first; the second registration does not take the
// name over. Codes and names are matched without regard to outer spaces or case.
TEST_F(SireDictionary, TwoBullsOfOneNameStayApartByTheirAICodes)
{
    imp->RegisterSireNumber(sires, 10, QStringLiteral("HO1111"), QString(), QStringLiteral("Twin Name"));
    imp->RegisterSireNumber(sires, 20, QStringLiteral(" ho2222 "), QString(), QStringLiteral("TWIN NAME"));
    EXPECT_EQ(imp->FindSireNumber(sires, QStringLiteral("HO2222"), QString(), QStringLiteral("TWIN NAME"), QString()), 20);
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QString(), QStringLiteral(" twin name"), QString()), 10);
    // An AI code given as the ear tag finds the bull; another code of the same name does not.
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QString(), QString(), QStringLiteral("ho2222")), 20);
    // A code that is not registered ends the search with 0. It must not fall back to the name, or
    // the bull would be given the number of a different one.
    EXPECT_EQ(imp->FindSireNumber(sires, QStringLiteral("HO3333"), QString(), QStringLiteral("TWIN NAME"), QString()), 0);
}

// Bull 30 has no AI code, so a search that brings a code does not accept him, even though the
// pedigree number agrees.
TEST_F(SireDictionary, ABullWithoutAICodeIsFoundByPedigreeNumberOnlyWithoutAICode)
{
    imp->RegisterSireNumber(sires, 30, QString(), QStringLiteral("p77"), QString());
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QStringLiteral("P77"), QString(), QString()), 30);
    EXPECT_EQ(imp->FindSireNumber(sires, QStringLiteral("HO1234"), QStringLiteral("P77"), QString(), QString()), 0);
    // A later registration with the same (empty) AI code moves the number; one with a code does not.
    imp->RegisterSireNumber(sires, 31, QString(), QStringLiteral("P77"), QString());
    imp->RegisterSireNumber(sires, 32, QStringLiteral("HO1234"), QStringLiteral("P77"), QString());
    // Gives 31: the second registration replaced 30, and the third, which brought a code, left the
    // entry without a code as it was.
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QStringLiteral("P77"), QString(), QString()), 31);
    // A text that is not an AI code is not kept under itself.
    imp->RegisterSireNumber(sires, 40, QStringLiteral("NOTACODE"), QString(), QString());
    EXPECT_FALSE(sires->Exists(vb::Variant(QStringLiteral("NOTACODE"))));
}

} // namespace
