// EDI-DAP codes: treatment codes to stock-group names, diagnosis codes to
// descriptions with the mastitis item and its sub-clinical flag.
#include "libs/animals/imports/cImport_Functions.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

// Checks the two EDI-DAP translators by running tables of codes through them and comparing names,
// flags and errors. Treatment codes are read as numbers, diagnosis codes as two parts around a
// dot. Unknown but well-formed codes give an empty text, while malformed ones raise an error.
TEST(cImport_Functions_EdiDap, TreatmentCodesGiveStockGroupNames)
{
    cImport_Functions f;
    // 05 gives the same as 5 would, as the code is read as a number. 0 and 15 lie just outside the
    // known range and give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Vaccine"}, {"05", "Wormer"}, {"6", "Miscellaneous"}, {"14", "Miscellaneous"},
        {"4", "Vitamins & Minerals"}, {"13", "Dry Off"}, {"0", ""}, {"15", ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(f.TransEDIDAPTreatmentCodeToSLGDesc(QString::fromLatin1(code)), QString::fromUtf8(name)) << code;
    try {
        f.TransEDIDAPTreatmentCodeToSLGDesc(QStringLiteral("x"));
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 13);
    }
}

TEST(cImport_Functions_EdiDap, DiagnosisCodesGiveDescriptionsAndTheSubClinicalFlag)
{
    cImport_Functions f;
    // Main codes 6 and 7 give Z whatever follows the dot; 06.x passes although x is no number.
    // Only 7 sets the flag.
    const struct {
        const char* code;
        const char* description;
        std::int16_t extra;
    } cases[] = {
        {"6.3", "Z", 0},   {"06.x", "Z", 0}, {"7.0", "Z", 1},
        {"1.2", "IBR (virus) (ziek)", 0}, {"3.2", "IBR (virus) (ziek)", 0},
        {"0.141", "Abces (etterbult)", 0}, {"0.97", "Indigestie / \u201cVan streek zijn\u201d", 0},
        {"0.142", "", 0},  {"0.1", "", 0}, {"0.5", "", 0}, {"", "", 0},
    };
    for (const auto& c : cases) {
        // Starting from 9 shows that the translator writes the flag itself, also when it is 0.
        std::int16_t extra = 9;
        EXPECT_EQ(f.TransEDIDAPDiagnosisCodeToDSDesc(QString::fromLatin1(c.code), extra), QString::fromUtf8(c.description))
            << c.code;
        EXPECT_EQ(extra, c.extra) << c.code;
    }
    // The flag argument may be left out.
    EXPECT_EQ(f.TransEDIDAPDiagnosisCodeToDSDesc(QStringLiteral("7.1")), "Z");
}

TEST(cImport_Functions_EdiDap, CodesThatAreNotMainDotSubRaiseTheTranslatorError)
{
    cImport_Functions f;
    // The number of parts is checked first and gives 78881; a part that is empty or not a number
    // gives 13.
    const struct {
        const char* code;
        long number;
    } cases[] = {{"6", 78881}, {"1.2.3", 78881}, {"x.2", 13}, {"1.", 13}, {"1.y", 13}};
    for (const auto& c : cases) {
        std::int16_t extra = 9;
        try {
            f.TransEDIDAPDiagnosisCodeToDSDesc(QString::fromLatin1(c.code), extra);
            ADD_FAILURE() << c.code << ": no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number) << c.code;
            if (c.number == 78881) {
                EXPECT_EQ(e.Source(), "EDIDAPDiagnosisCode Translator");
                EXPECT_EQ(e.Description(), QStringLiteral("'%1' - is not a valid EDIDAP Code!").arg(c.code));
            }
            // The flag is cleared before the code is examined, so it is 0 even when the call
            // fails.
            EXPECT_EQ(extra, 0) << c.code;
        }
    }
}
