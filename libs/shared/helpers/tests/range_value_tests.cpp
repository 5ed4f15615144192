// One number against a range text: IsValueInRange and DoesRangeInclude.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(RangeValue, BothMembersReadRangeTextsAlike)
{
    PublicFunctions pf;
    struct Case { const char* range; double value; bool inRange; bool includes; };
    // The two members part only on empty text, which IsValueInRange takes as no limit and
    // DoesRangeInclude as no match. 3- means 3 or lower, so -3 passes as well as 2. Bounds in
    // falling order select what lies outside them: 5:1 takes 7 and refuses 3.
    const Case cases[] = {
        {"", 5, true, false},       {"ANY", 5, true, true},     {" all ", -1, true, true},
        {"3", 3, true, true},       {"3", 4, false, false},     {"=3", 3, true, true},
        {"3+", 3, true, true},      {"3+", 4, true, true},      {"3+", 2, false, false},
        {"3-", 3, true, true},      {"3-", 2, true, true},      {"3-", -3, true, true},   {"3-", 4, false, false},
        {">=24", 24, true, true},   {">24", 24, false, false},  {"<2.5", 2.4, true, true}, {"<= 2", 2, true, true},
        {"1:5", 5, true, true},     {"1;5", 0, false, false},   {"5:1", 7, true, true},   {"5:1", 3, false, false},
        {"1:1", 1, true, true},     {"*D 10:20", 15, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf.IsValueInRange(QString::fromLatin1(c.range), vb::Variant(c.value)), c.inRange) << c.range << " " << c.value;
        // The value goes in as a float, so 2.4 arrives as about 2.4000001, still below the 2.5 of
        // its row.
        EXPECT_EQ(pf.DoesRangeInclude(QString::fromLatin1(c.range), static_cast<float>(c.value)), c.includes)
            << c.range << " " << c.value;
    }
}

TEST(RangeValue, InvalidTextsAndValues)
{
    PublicFunctions pf;
    forms::ScriptedDialogs script;
    for (const char* bad : {"1;5;9", "abc", "<>3"}) {
        // Counted before the call, because DoesRangeInclude must refuse a bad text without a box,
        // while IsValueInRange below reports the same text in one.
        const size_t asked = script.Asked().size();
        EXPECT_FALSE(pf.DoesRangeInclude(QString::fromLatin1(bad), 1.0f));
        EXPECT_EQ(script.Asked().size(), asked) << bad;
        script.Answer(forms::vbOK);
        EXPECT_FALSE(pf.IsValueInRange(QString::fromLatin1(bad), vb::Variant(1)));
        EXPECT_EQ(script.LastAsked().prompt,
                  QStringLiteral("Error - 10000\r\rError Source - IsValueInRange - Case Type (Unknown Range Selector Type)"));
    }
    // A value that is no number is shown as its own error.
    script.Answer(forms::vbOK);
    EXPECT_FALSE(pf.IsValueInRange(QStringLiteral("3"), vb::Variant(QStringLiteral("three"))));
    EXPECT_TRUE(script.LastAsked().prompt.startsWith(QStringLiteral("Error - 13")));
    // Zero left over shows that the four queued answers, three from the loop and one after it,
    // were used up by four boxes.
    EXPECT_EQ(script.Pending(), 0);
}

} // namespace
