// ADIS lines: the element map of a definition line and the fields cut out of
// value lines, with missing values, implied decimals and short lines.
#include "libs/animals/imports/cImport_Functions.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Two items: 00202755 three characters with one decimal, 00203439 two characters.
const QString kDefinition = QStringLiteral("DN203846" "00202755031" "00203439020");

QString entryText(const vb::Dictionary& map, const char* code, int index)
{
    const vb::Variant* entry = map.Find(vb::Variant(code));
    return entry ? entry->ArrayRef().at(index).ToString() : QStringLiteral("<none>");
}

long errorNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

} // namespace

TEST(cImport_Functions_Adis, DefinitionLineGivesStartLengthAndDecimalsOfEachElement)
{
    cImport_Functions f;
    const auto map = f.SetADISDictionary(kDefinition, 9);
    ASSERT_EQ(map->Count(), 2);
    EXPECT_EQ(entryText(*map, "00202755", 1), "9");
    EXPECT_EQ(entryText(*map, "00202755", 2), "03");
    EXPECT_EQ(entryText(*map, "00202755", 3), "1");
    EXPECT_EQ(entryText(*map, "00203439", 1), "12");
    EXPECT_EQ(entryText(*map, "00203439", 2), "02");
    EXPECT_EQ(entryText(*map, "00203439", 3), "0");
}

TEST(cImport_Functions_Adis, FieldsAreCutWithMissingValuesAndImpliedDecimals)
{
    cImport_Functions f;
    const auto map = f.SetADISDictionary(kDefinition + QStringLiteral("00000001010"), 9);
    struct Case {
        const char* line;
        const char* code;
        bool numeric;
        const char* expected;
    } cases[] = {
        {"VN203846125 7", "00202755", false, "12.5"},
        {"VN203846125 7", "00202755", true, "12.5"},
        {"VN203846125 7", "00203439", false, "7"},
        {"VN203846050 7", "00202755", false, "5"},
        {"VN203846?????", "00202755", false, "0"},  // missing, but it has decimals
        {"VN203846?????", "00203439", false, ""},
        {"VN203846?????", "00203439", true, "0"},
        {"VN203846ABCXY", "00202755", false, "0"},  // not numeric with decimals
        {"VN203846125XY", "00203439", false, "XY"}, // texts stand as they are
        {"VN203846125XY", "00203439", true, "0"},
        {"VN203846125  ", "00203439", false, ""},   // blanks
        {"VN203846125  ", "00203439", true, "0"},
        {"VN203846125 7", "99999999", false, ""},   // unknown code
        {"VN203846125 7", "99999999", true, "0"},
        {"VN2038461", "00202755", false, "0.1"},     // a short line: what there is
        {"VN2038461", "00203439", false, ""},        // beyond the end: present, empty
        {"VN2038461", "00203439", true, "0"},
        {"VN203846125 7X", "00000001", false, "X"}, // the last field ends with the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " " + c.code);
        EXPECT_EQ(f.GetADIDDataElement(QString::fromLatin1(c.code), QString::fromLatin1(c.line), *map, c.numeric),
                  QString::fromLatin1(c.expected));
    }
}

TEST(cImport_Functions_Adis, ImpliedDecimalsGiveTheNumbersShortestText)
{
    cImport_Functions f;
    const auto map = f.SetADISDictionary(QStringLiteral("DN203846" "00000001062" "00000002066"), 9);
    const std::pair<const char*, const char*> twoDecimals[] = {
        {"   125", "1.25"}, {"000005", "0.05"}, {"-00125", "-1.25"}, {"000000", "0"}, {"1234.5", "12.345"},
    };
    for (const auto& [field, expected] : twoDecimals)
        EXPECT_EQ(f.GetADIDDataElement(QStringLiteral("00000001"), QStringLiteral("VN203846") + QString::fromLatin1(field), *map),
                  QString::fromLatin1(expected)) << field;
    EXPECT_EQ(f.GetADIDDataElement(QStringLiteral("00000002"), QStringLiteral("VN203846000000123456"), *map, true),
              "0.123456");
}

TEST(cImport_Functions_Adis, FaultyDefinitionLinesRaiseTheLanguageErrors)
{
    cImport_Functions f;
    // A partial last item of eight characters has no length: type mismatch.
    EXPECT_EQ(errorNumber([&] { f.SetADISDictionary(kDefinition + QStringLiteral("00000001"), 9); }), 13);
    // A length that is not a number.
    EXPECT_EQ(errorNumber([&] { f.SetADISDictionary(QStringLiteral("DN20384600202755AB1"), 9); }), 13);
    // A code met twice.
    EXPECT_EQ(errorNumber([&] { f.SetADISDictionary(kDefinition + QStringLiteral("00202755031"), 9); }), 457);
    // Fields that end beyond the 16-bit positions.
    QString wide = QStringLiteral("DN203846");
    for (int i = 0; i < 400; ++i) wide += QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + QStringLiteral("990");
    EXPECT_EQ(errorNumber([&] { f.SetADISDictionary(wide, 9); }), 6);
    // A partial item of nine characters makes an entry without decimals, and
    // reading that element fails on them.
    const auto map = f.SetADISDictionary(kDefinition + QStringLiteral("000000010"), 9);
    EXPECT_EQ(errorNumber([&] { f.GetADIDDataElement(QStringLiteral("00000001"), QStringLiteral("VN2038461"), *map); }), 13);
}

TEST(cImport_Functions_Adis, ExistingAnimalKeyIsTheFormattedEarTag)
{
    cImport_Functions f;
    EXPECT_EQ(f.CreateExistingAnimalKey(QStringLiteral("UK 123456/10-0099")), "1234561000" "99");
    EXPECT_EQ(f.CreateExistingAnimalKey(QStringLiteral("uk 12\\34")), "uk1234");
}

TEST(cImport_Functions_Adis, TheImportEngineMakesTheHelperByLibraryAndClassName)
{
    auto made = std::dynamic_pointer_cast<cImport_Functions>(
        loader::GetInstance(QStringLiteral("UlvAnimals.dll"), QStringLiteral("cImport_Functions")));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->identifyClass(), nullptr);
}
