// A sheep line: dates of birth from dates or ear tags, the sex class on the
// working date, ear tags, pedigree name, comment and flags.
#include "libs/animals/model/CSheepDetails.h"
#include "libs/shared/state/Declarations.h"
#include "platform/vb/Format.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace CSheepDetails_tests {

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }
QString S(const char* s) { return QString::fromLatin1(s); }

struct CSheepDetailsTest : ::testing::Test {
    void SetUp() override
    {
        ulvanimals::g = std::make_shared<Declarations>();
        // Ages are reckoned to this working date and not to the real one, which keeps the sex
        // classes below stable.
        ulvanimals::g->g_dtmToday = D(2011, 3, 15);
    }
    void TearDown() override { ulvanimals::g.reset(); }
};

TEST_F(CSheepDetailsTest, ANewLine)
{
    CSheepDetails s;
    // A line without a birth date reads as 1 January 1985, so this value also stands for "not set"
    // in the tests that follow.
    EXPECT_EQ(s.DOB(), D(1985, 1, 1));
    EXPECT_EQ(s.PDWeeks(), 8);
    EXPECT_EQ(s.Sex(), S("E"));
    EXPECT_TRUE(s.EarTag().isEmpty());
}

TEST_F(CSheepDetailsTest, DateOfBirthFromTheRightEarTag)
{
    struct Case { const char* tag; vb::Date dob; };
    // The last two characters of the trimmed tag are the year: "UK0123405" ends in 05 and gives
    // 2005. Of the two-digit years, 29 falls in 2029 but 31 in 1931. A tag ending in "5A", or one
    // of a single digit, gives no date.
    const Case cases[] = {
        {"UK0123405", D(2005, 1, 1)}, {"UK12345A", D(1985, 1, 1)}, {" 31 ", D(1931, 1, 1)},
        {"29", D(2029, 1, 1)},       {"5", D(1985, 1, 1)},
    };
    for (const Case& c : cases) {
        CSheepDetails s;
        s.SetRightEarTag(S(c.tag));
        EXPECT_EQ(s.DOB(), c.dob) << c.tag;
    }
    CSheepDetails s;
    s.SetRightEarTag(S("05"));
    s.SetRightEarTag(S("99"));                  // only a missing date is filled
    EXPECT_EQ(s.DOB(), D(2005, 1, 1));
    EXPECT_EQ(s.RightEarTag(), S("99"));
}

TEST_F(CSheepDetailsTest, SetDoBByFileType)
{
    struct Case { int type; const char* tag; const char* text; vb::Date dob; };
    // Type 6 reads the text as yyyymmdd, so 31 April runs on to 1 May; type 0 reads an ordinary
    // date, day first. Blank text, or for type 0 text that is no date, leaves the date taken from
    // the tag.
    const Case cases[] = {
        {6, "X05", "20030405", D(2003, 4, 5)},   // a given date overwrites the tag's
        {6, "", "20030431", D(2003, 5, 1)},      // carried into the next month
        {6, "UKABC", "", D(1985, 1, 1)},
        {6, "UK09", "  ", D(2009, 1, 1)},
        {6, "", "", vb::Date()},                  // nothing changes (reads as 1985)
        {0, "X05", "05/03/2004", D(2004, 3, 5)},
        {0, "X05", "not a date", D(2005, 1, 1)},
        {0, "", "20030405", vb::Date()},
    };
    for (const Case& c : cases) {
        CSheepDetails s;
        s.SetFileType(c.type);
        // The tag goes in before the text, so a case shows whether the given date overrides the
        // tag's or leaves it.
        if (*c.tag) s.SetRightEarTag(S(c.tag));
        s.SetDoB(S(c.text));
        // A zero date in the table means nothing was set, which DOB reports as 1985.
        EXPECT_EQ(s.DOB(), c.dob.serial == 0 ? D(1985, 1, 1) : c.dob) << c.type << " " << c.text;
    }
    CSheepDetails s;
    s.SetFileType(6);
    s.SetDoB(S("20100101"));
    // Text of the right length that is not a number raises 13, and the date already held survives.
    EXPECT_EQ(xavtest::ErrorOf([&] { s.SetDoB(S("2010AB01")); }), 13);
    EXPECT_EQ(s.DOB(), D(2010, 1, 1));
    s.SetDateRegistered(S("20110228"));
    s.SetDateRegistered(S("   "));
    EXPECT_EQ(s.DateRegistered(), D(2011, 2, 28));
}

TEST_F(CSheepDetailsTest, SexClassByAgeOnTheWorkingDate)
{
    struct Case { vb::Date born; const char* sex; const char* expected; };
    // On 15 March 2011 an animal born on 1 February 2010 is 407 days old and one born on 31 March
    // 2010 is 349, which puts them on either side of the age limit. Sex is trimmed but must be a
    // capital: "m" is classed as a female.
    const Case cases[] = {
        {D(2010, 2, 1), "M", "R"}, {D(2010, 3, 31), "M", "M"}, {D(2010, 2, 1), "F", "E"},
        {D(2010, 3, 31), "F", "L"}, {D(2010, 2, 1), "m", "E"}, {D(2012, 1, 1), " M ", "M"},
    };
    for (const Case& c : cases) {
        CSheepDetails s;
        // The birth date is set ahead of the sex because the class depends on the age.
        s.SetDoB(vb::FormatDateTime(vb::Variant(c.born), 2));
        s.SetSex(S(c.sex));
        EXPECT_EQ(s.Sex(), S(c.expected)) << c.sex;
    }
}

TEST_F(CSheepDetailsTest, DerivedTextsAndFlags)
{
    CSheepDetails s;
    s.SetLeftEarTag(S(" UK0123 "));
    s.SetRightEarTag(S("45678"));
    // The right tag comes first, then the left, which has been trimmed.
    EXPECT_EQ(s.EarTag(), S("45678UK0123"));
    s.SetPrefix(S("Glen"));
    // A prefix alone gives no pedigree name; the animal's name is needed too.
    EXPECT_TRUE(s.PedigreeName().isEmpty());
    s.SetAnimalName(S("Bess"));
    EXPECT_EQ(s.PedigreeName(), S("GlenBess"));

    s.SetComment(S(" lame "));
    EXPECT_EQ(s.LSComment(), S("lame"));
    s.SetPIStatus(S("P"));
    // Once a code is set, the three codes joined by commas replace the free comment. Empty ones
    // keep their place: ",P," has only the middle one, "A,,F1" lacks it.
    EXPECT_EQ(s.LSComment(), S(",P,"));
    s.SetPIStatus(S(""));
    s.SetSRCode(S("A"));
    s.SetBreederFlockCode(S("F1"));
    EXPECT_EQ(s.LSComment(), S("A,,F1"));

    s.SetDead(S("y"));
    // Only a capital Y sets the flag.
    EXPECT_FALSE(s.Dead());
    s.SetDead(S("Y"));
    EXPECT_TRUE(s.Dead());
    s.SetDead(S("N"));
    EXPECT_FALSE(s.Dead());
    s.SetSold(S("Y"));
    EXPECT_TRUE(s.Sold());
    s.SetGroup(S(" Ewes "));
    EXPECT_EQ(s.Group(), S(" Ewes "));          // kept untrimmed
}

} // namespace

} // namespace CSheepDetails_tests
