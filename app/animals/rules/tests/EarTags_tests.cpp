// Ear-tag checks, normalising, stored forms, next tags and parent tags.
#include "app/animals/rules/EarTags.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Label.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace EarTags_tests {

namespace {

using namespace IndividualAnimalStatusModule;

// Checks the ear-tag rules by calling them directly and comparing both the verdict and the text
// they hand back through reference arguments. Two program-wide settings steer the results, the
// switch that turns tag validation off and the home country, so a test sets what it needs before
// its calls. The scratch data set of the base class matters only where a herd's next tag is read
// from stored animals; the other checks run without animal tables. Parent-tag checks also write
// their finding into a label's caption.
class EarTags : public xavtest::ScratchDataSetTest {
protected:
    void TearDown() override
    {
        // Two tests switch validation off; clearing it here keeps that from reaching the next
        // test, even when a test stops early.
        xavora::g->g_blnNoETagValidation = false;
        xavtest::ScratchDataSetTest::TearDown();
    }
};

TEST_F(EarTags, TypedTagsAreNormalisedOrRefused)
{
    // The stored text is what the tag variable must hold after the call, for refused tags as well
    // as accepted ones.
    struct Case { const char* typed; const char* type; int bornYear; bool unknownOk; bool valid; const char* stored; };
    const Case cases[] = {
        {"A1234 12345", "BD", 2000, false, true, "UK A1234 12345"},
        {"A1234 12345", "BD", 2002, false, false, "A1234 12345"},     // from 2001: "UK" and twelve digits
        {"a1234/12345", "BD", 2000, false, true, "UK A1234 12345"},   // "/" becomes a space
        {"123456100099", "BD", 2002, false, true, "UK123456100099"},
        {"UK123456200099", "BD", 2002, false, false, "UK123456200099"}, // wrong check digit
        {" uk-123ab ", "SE", 2002, false, true, "UK-123AB"},            // other kinds: upper-cased only
        {"unknown", "BD", 2000, true, true, "unknown"},
        {"unknown", "BD", 2000, false, false, "UKUNKNOWN"}, // prefixed, then refused
        {"   ", "SE", 0, false, false, "   "},
    };
    for (const Case& c : cases) {
        QString tag = QString::fromLatin1(c.typed);
        // Year 0 stands for an empty date. The years 2000 and 2002 fall on either side of the
        // change of layout in 2001.
        const vb::Date dob = c.bornYear ? vb::DateSerial(c.bornYear, 6, 1) : vb::Date();
        EXPECT_EQ(ValidateEarTag(tag, dob, c.unknownOk, QString::fromLatin1(c.type)), c.valid) << c.typed << c.bornYear;
        // The tag is an in-and-out argument and can change even on refusal: "unknown" comes back
        // as "UKUNKNOWN".
        EXPECT_EQ(tag, QString::fromLatin1(c.stored)) << c.typed << c.bornYear;
    }
    // Unchecked, any cattle tag is taken as typed, upper-cased.
    xavora::g->g_blnNoETagValidation = true;
    // The slash survives here, while the checked path above turns it into a space.
    QString tag = QStringLiteral("abc/1");
    EXPECT_TRUE(ValidateEarTag(tag, vb::DateSerial(2002, 1, 1), false, QStringLiteral("BD")));
    EXPECT_EQ(tag, QStringLiteral("ABC/1"));
}

TEST_F(EarTags, TagLayoutsAndFormattedForm)
{
    // Several tags appear with both values of shortForm, because a layout such as "IE1234567"
    // passes only when it is false.
    struct Case { const char* tag; bool shortForm; bool valid; };
    const Case cases[] = {
        {"UK123456100099", false, true},  {"UK123456100099", true, true},  {"UK123456200099", false, false},
        {"UK A1234 12345", true, true},   {"UK   123 4567A", false, true}, {"UK   123 4567A", true, false},
        {"UK123456789", false, true},     {"UK12345678X", false, false},   {"IE1234567", false, true},
        {"IE1234567", true, false},       {"123456 12345", false, true},   {"1234567890123", false, false},
    };
    for (const Case& c : cases) {
        QString formatted;
        EXPECT_EQ(CheckEarTag(QString::fromLatin1(c.tag), c.shortForm, formatted), c.valid) << c.tag << c.shortForm;
    }
    QString formatted;
    // The twelve characters come back as fourteen, with two spaces standing where other tags have
    // their country letters.
    CheckEarTag(QStringLiteral("123456 12345"), false, formatted);
    EXPECT_EQ(formatted, QStringLiteral("  123456 12345"));
    // The second argument says what is expected and the third is the position, counted from 1. An
    // expectation of 0 raises an error instead of returning false.
    EXPECT_THROW(CheckTagChars(QStringLiteral("1"), 0, 1), vb::Error);
    // A negative expectation asks for one exact character: 35 is the character code of "#", found
    // at position 1.
    EXPECT_TRUE(CheckTagChars(QStringLiteral("#1"), -35, 1));
    EXPECT_FALSE(CheckTagChars(QStringLiteral("1"), 1, 2));   // past the end never passes
}

TEST_F(EarTags, StoredFormsOfImportedTags)
{
    xavora::g->g_blnNoETagValidation = true;   // cleared for the check, then put back
    EXPECT_EQ(FormatCheckedEarTag(QStringLiteral("UK123456100099")), QStringLiteral("UK123456100099"));
    // Spaces between the parts are dropped, but a hyphen or a wrong check digit gives an empty
    // string, although validation was switched off beforehand.
    EXPECT_EQ(FormatCheckedEarTag(QStringLiteral("UK 123456 1 00099")), QStringLiteral("UK123456100099"));
    EXPECT_EQ(FormatCheckedEarTag(QStringLiteral("UK123456-100099")), QString());
    EXPECT_EQ(FormatCheckedEarTag(QStringLiteral("UK 123456 2 00099")), QString());
    EXPECT_TRUE(xavora::g->g_blnNoETagValidation);
}

TEST_F(EarTags, MovementAndPassportItems)
{
    QString out;
    // Item 101 refuses fourteen digits and accepts fifteen.
    EXPECT_FALSE(ValidateMovementItem(QStringLiteral("12345678901234"), 101, out));
    EXPECT_TRUE(ValidateMovementItem(QStringLiteral("123456789012345"), 101, out));
    // Outer spaces are trimmed from the text handed back, while the slashes stay.
    EXPECT_TRUE(ValidateMovementItem(QStringLiteral(" 12/345/6789 "), 103, out));
    EXPECT_EQ(out, QStringLiteral("12/345/6789"));
    EXPECT_FALSE(ValidateMovementItem(QStringLiteral("4"), 105, out));
    EXPECT_TRUE(ValidatePassportItem(QStringLiteral("f"), 2, out));
    EXPECT_FALSE(ValidatePassportItem(QStringLiteral("UK123456789"), 0, out));   // short form only
    // The unknown item number is appended to the error's source, so the test checks the source as
    // well as the number.
    try {
        ValidateMovementItem(QStringLiteral("x"), 99, out);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 2057);
        EXPECT_EQ(e.Source(), QStringLiteral("ValidateMovementItem - Invalid Case: 99"));
    }
}

TEST_F(EarTags, NextTags)
{
    xavora::g->g_strHomeCountry = QStringLiteral("E");
    // The serial goes from 00099 to 00100, and the check digit in front of it changes from 1 to 2
    // with it.
    EXPECT_EQ(NextEarTag(QStringLiteral("UK123456100099"), QStringLiteral("BD")), QStringLiteral("UK123456200100"));
    // The trailing digits are counted up as a number, so the leading zeros of 009 are lost.
    EXPECT_EQ(NextEarTag(QStringLiteral("A009"), QStringLiteral("SE")), QStringLiteral("A10"));
    // With no digits at the end there is nothing to count up, and the tag returns unchanged.
    EXPECT_EQ(NextEarTag(QStringLiteral("EWE"), QStringLiteral("SE")), QStringLiteral("EWE"));
    EXPECT_EQ(NextEarTag(QStringLiteral("UK123456ABCDE"), QStringLiteral("BD")), QStringLiteral("UK123456ABCDE"));

    xavtest::CreateAnimalRecordTables(*db);
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('BD', 1, 'UK123456100099')");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('BD', 2, 'UK123456700007')");
    // The highest serial decides: 00099 beats 00007, although the second tag was added later and
    // sorts higher as text because of its check digit 7.
    EXPECT_EQ(NextEarTagForHerd(QStringLiteral("UK123456")), QStringLiteral("UK123456200100"));
    // A herd without stored tags gets its own prefix back.
    EXPECT_EQ(NextEarTagForHerd(QStringLiteral("UK654321")), QStringLiteral("UK654321"));
}

TEST_F(EarTags, BlankParentTagLooksNothingUpAndBadTagsAreShown)
{
    // No animal tables: a lookup would fail.
    forms::Label dam;
    bool error = false;
    QString tag = QStringLiteral("  ");
    EXPECT_EQ(Temp_Shared_Stuff::ValidateParentEarTag(error, tag, QStringLiteral("D"), QStringLiteral("BD"), nullptr,
                                                      &dam, nullptr),
              0);
    EXPECT_FALSE(error);

    tag = QStringLiteral("UK123456100099");
    // The last argument is the progeny's own tag. It matches in spite of its lower case, so an
    // animal cannot be its own parent.
    EXPECT_EQ(Temp_Shared_Stuff::ValidateParentEarTag(error, tag, QStringLiteral("D"), QStringLiteral("BD"), nullptr,
                                                      &dam, nullptr, QStringLiteral("uk123456100099")),
              0);
    EXPECT_TRUE(error);
    EXPECT_EQ(dam.Caption(), QStringLiteral("*PROGENY*"));

    // The call before left the flag set; clearing it proves that the next call sets it again.
    error = false;
    tag = QStringLiteral("UK123456200099");
    Temp_Shared_Stuff::ValidateParentEarTag(error, tag, QStringLiteral("D"), QStringLiteral("BD"), nullptr, &dam, nullptr);
    EXPECT_TRUE(error);
    EXPECT_EQ(dam.Caption(), QStringLiteral("*INVALID*"));
    EXPECT_THROW(Temp_Shared_Stuff::ValidateParentEarTag(error, tag, QStringLiteral("X"), QStringLiteral("BD"), nullptr,
                                                         &dam, nullptr),
                 vb::Error);
}

} // namespace

} // namespace EarTags_tests
