// String functions and the Like operator.
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace core_strings_tests {

using namespace vb;

namespace {

// Compares the results of the string functions and of Like with literal answers, most of them
// through tables of cases that one loop runs. A call expected to fail goes through
// xavtest::ErrorOf, which hands back the number of the error raised. The pattern tests build on
// one another: text from LikeLiteral or LikeTyped is put between two stars, must be accepted by
// IsLikePattern, and is then given to Like. U turns UTF-8 bytes into a QString, so characters
// beyond ASCII can be written as escapes. The tests share no state and can run in any order.
QString U(const char* s) { return QString::fromUtf8(s); }

} // namespace

// Positions count from 1. Asking for more than the text holds gives a shorter or empty result,
// while a start below 1 or a negative length raises error 5.
TEST(CoreStrings, OneBasedPiecesAndErrors)
{
    EXPECT_EQ(Mid("Holstein", 3), "lstein");
    EXPECT_EQ(Mid("Holstein", 3, 2), "ls");
    EXPECT_EQ(Mid("Holstein", 20), "");
    EXPECT_EQ(Mid("Hol", 2, 99), "ol");
    EXPECT_EQ(xavtest::ErrorOf([] { Mid("abc", 0); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { Left("abc", -1); }), 5);
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(xavtest::ErrorOf([] { Space(-1); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { String(3, QString()); }), 5);
    // Only the first character is repeated, which is why the empty text above has nothing to give
    // and raises error 5.
    EXPECT_EQ(String(3, "xy"), "xxx");
}

TEST(CoreStrings, Searching)
{
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    // The result counts from the beginning of the text, not from the start given: the search
    // begins at the second "a" and still answers 6.
    EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
    EXPECT_EQ(InStr("abc", ""), 1);
    // An empty text is found where the search starts, so the answer is the start itself.
    EXPECT_EQ(InStr(3, "abc", ""), 3);
    EXPECT_EQ(InStr(9, "abc", "a"), 0);
    EXPECT_EQ(InStr("abc", "B"), 0);
    EXPECT_EQ(InStr("abc", "B", vbTextCompare), 2);
    EXPECT_EQ(xavtest::ErrorOf([] { InStr(0, "abc", "a"); }), 5);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4);
    // The backslashes stand at 2 and 4. Searching back from 3 passes over the one at 4.
    EXPECT_EQ(InStrRev("a\\b\\c", "\\", 3), 2);
    EXPECT_EQ(InStrRev("abcabc", "bc", 5), 2);   // a match must end by start
    EXPECT_EQ(InStrRev("abc", "x"), 0);
    EXPECT_EQ(xavtest::ErrorOf([] { InStrRev("abc", "a", 0); }), 5);
}

TEST(CoreStrings, ReplaceReturnsTextFromStart)
{
    EXPECT_EQ(Replace("a-b-c-d", "-", "+"), "a+b+c+d");
    EXPECT_EQ(Replace("a-b-c-d", "-", "+", 1, 2), "a+b+c-d");
    // Text before the start is dropped from the result as well as left unsearched: "b-c-d" is what
    // remains to be changed.
    EXPECT_EQ(Replace("a-b-c-d", "-", "+", 3), "b+c+d");
    // A count of -1 sets no limit, so all three letters change.
    EXPECT_EQ(Replace("aAa", "a", "x", 1, -1, vbTextCompare), "xxx");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("abc", "b", "x", 9), "");
    EXPECT_EQ(xavtest::ErrorOf([] { Replace("abc", "b", "x", 0); }), 5);
}

TEST(CoreStrings, SplitAndJoin)
{
    // Empty text splits into no pieces at all, not into one empty piece, so a caller must not take
    // a first element for granted.
    EXPECT_TRUE(Split("").isEmpty());
    EXPECT_EQ(Split("a,,b", ","), (QStringList{"a", "", "b"}));
    EXPECT_EQ(Split("a,b,", ","), (QStringList{"a", "b", ""}));
    EXPECT_EQ(Split("a b c"), (QStringList{"a", "b", "c"}));
    // The limit counts pieces, not cuts; the last piece keeps the remaining delimiters.
    EXPECT_EQ(Split("a,b,c", ",", 2), (QStringList{"a", "b,c"}));
    EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Split("abc", ""), (QStringList{"abc"}));
    EXPECT_EQ(Join(Split("a,,b", ","), ";"), "a;;b");
}

TEST(CoreStrings, TrimCaseAndPadding)
{
    EXPECT_EQ(Trim("  a b \t "), "a b \t");   // blanks only
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    // A blank or a tab starts a new word, an apostrophe or hyphen does not. Letters inside a word
    // are lowered, so NEILL becomes neill.
    EXPECT_EQ(PCase("o'NEILL smith-JONES\tfarm"), "O'neill Smith-jones\tFarm");
    EXPECT_EQ(LSet("ab", 4), "ab  ");
    EXPECT_EQ(LSet("abcdef", 4), "abcd");
    EXPECT_EQ(RSet("ab", 4), "  ab");
    // Text that is too long loses its right end here too, so RSet and LSet differ only in where
    // they pad.
    EXPECT_EQ(RSet("abcdef", 4), "abcd");
    // The binary order goes by character code, 97 for "a" against 66 for "B"; ignoring case turns
    // the result round.
    EXPECT_EQ(StrComp("a", "B"), 1);
    EXPECT_EQ(StrComp("a", "B", vbTextCompare), -1);
    EXPECT_EQ(StrComp("x", "X", vbTextCompare), 0);
    EXPECT_EQ(StrReverse("abc"), "cba");
}

TEST(CoreStrings, CodePage1252Characters)
{
    EXPECT_EQ(Chr(163), U("\xC2\xA3"));          // pound
    EXPECT_EQ(Chr(128), U("\xE2\x82\xAC"));      // euro
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Asc(U("\xC2\xA3")), 163);
    EXPECT_EQ(Asc(U("\xE2\x82\xAC")), 128);
    EXPECT_EQ(Asc("Abc"), 65);
    EXPECT_EQ(Asc(U("\xE4\xB8\xAD")), '?');     // not in the code page
    // The round trip covers the bytes Windows-1252 leaves undefined too, so no byte may turn into
    // "?" on the way.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(Asc(Chr(c)), c) << c;
    EXPECT_EQ(xavtest::ErrorOf([] { Asc(""); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { Chr(256); }), 5);
    // AscW gives the UTF-16 code, 0x20AC or 8364, where Asc gives the code page's byte, 128.
    EXPECT_EQ(AscW(U("\xE2\x82\xAC")), 8364);
    EXPECT_EQ(ChrW(8364), U("\xE2\x82\xAC"));
}

TEST(CoreStrings, LikePatterns)
{
    // Each pair carries two answers, one for the binary comparison and one ignoring case. An empty
    // list "[]" takes up no character, so "ab[]" still matches "ab".
    struct Case { const char* text; const char* pattern; bool binary; bool textMode; } cases[] = {
        {"Daisy", "D*", true, true},
        {"Daisy", "d*", false, true},
        {"Daisy", "*sy", true, true},
        {"Daisy", "*", true, true},
        {"", "*", true, true},
        {"", "", true, true},
        {"a", "", false, false},
        {"Daisy", "D?isy", true, true},
        {"Daisy", "D?sy", false, false},
        {"UK123", "UK###", true, true},
        {"UK12A", "UK###", false, false},
        {"B", "[A-C]", true, true},
        {"b", "[A-C]", false, true},
        {"D", "[A-C]", false, false},
        {"x", "[!x]", false, false},
        {"y", "[!x]", true, true},
        {"B", "[ABD]", true, true},
        {"C", "[ABD]", false, false},
        {"a*b", "a[*]b", true, true},
        {"axb", "a[*]b", false, false},
        {"[", "[[]", true, true},
        {"a?", "a[?]", true, true},
        {"ab", "a[?]", false, false},
        {"a#", "a[#]", true, true},
        {"-", "[-a]", true, true},
        {"abcabd", "*ab?", true, true},
        {"abcabc", "*abd", false, false},
        {"mississippi", "*sip*", true, true},
        {"mississippi", "m*i*i*i", true, true},
        {"ab  ", "ab", false, false},       // trailing blanks count
        {"ab", "ab[]", true, true},
        {"x]", "x]", true, true},
        {"AB12", "[A-Z][A-Z]##", true, true},
        {"ab12", "[A-Z][A-Z]##", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Like(U(c.text), U(c.pattern)), c.binary) << c.text << " Like " << c.pattern;
        // The third argument makes Like ignore case, for lists as well: "b" is then within [A-C].
        EXPECT_EQ(Like(U(c.text), U(c.pattern), true), c.textMode) << c.text << " Like " << c.pattern << " (text)";
    }
}

TEST(CoreStrings, LikeLiteralFindsOnlyTheTextItself)
{
    // Each pattern letter typed stands for itself: found where the text holds
    // it, not where a wildcard or a list would have matched.
    const struct {
        const char* typed;
        const char* holds;
        // Several of these would match if the typed text were read as a pattern: "1*2" left as it
        // is would find "1002".
        const char* lacks;
    } cases[] = {
        {"UK[", "XUK[1", "UK1"},  {"[A-C]", "a[A-C]b", "B"}, {"1*2", "01*23", "1002"},
        {"A?B", "xA?B", "AXB"},    {"3#1", "3#1", "301"},     {"O'N]", "O'N]x", "O'N"},
    };
    for (const auto& c : cases) {
        // The stars let the text stand anywhere. They are added after LikeLiteral has run, or they
        // would be made literal too.
        const QString pattern = QStringLiteral("*") + LikeLiteral(QString::fromLatin1(c.typed)) + QStringLiteral("*");
        EXPECT_TRUE(IsLikePattern(pattern)) << c.typed;
        EXPECT_TRUE(Like(QString::fromLatin1(c.holds), pattern)) << c.typed;
        EXPECT_FALSE(Like(QString::fromLatin1(c.lacks), pattern)) << c.typed;
    }
}

// A typed text keeps its wildcards when Like can take it as a pattern, and
// is otherwise matched as written.
TEST(CoreStrings, LikeTypedKeepsWildcardsAndReadsAnythingElseAsWritten)
{
    // "[A-C]9" stays a list and finds "B9". "[Z-A]" runs backwards and "A[B" never closes its
    // list, so both are looked for letter by letter.
    const struct {
        const char* typed;
        const char* holds;
        const char* lacks;
    } cases[] = {
        {"1*2", "1002", "21"},   {"A?B", "xAXB", "AB"},    {"3#1", "301", "3x1"}, {"[A-C]9", "B9", "D9"},
        {"UK[", "XUK[1", "UK1"}, {"[Z-A]", "[Z-A]", "M"}, {"A[B", "xA[B", "AB"},  {"[[]x", "[x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString pattern = QStringLiteral("*") + LikeTyped(QString::fromLatin1(c.typed)) + QStringLiteral("*");
        EXPECT_TRUE(IsLikePattern(pattern));
        EXPECT_TRUE(Like(QString::fromLatin1(c.holds), pattern));
        EXPECT_FALSE(Like(QString::fromLatin1(c.lacks), pattern));
    }
}

TEST(CoreStrings, LikeBadPatterns)
{
    // Error 93 covers a list left open and a range whose ends are in falling order.
    EXPECT_EQ(xavtest::ErrorOf([] { Like("a", "[a"); }), 93);
    EXPECT_EQ(xavtest::ErrorOf([] { Like("a", "[z-a]"); }), 93);
    // Whether Like can take a pattern, whatever text it meets.
    const std::pair<const char*, bool> patterns[] = {
        {"", true},       {"*[[]*", true}, {"[A-C]?#", true}, {"[]x", true},   {"[!a]", true}, {"[-a]", true},
        {"[a-]", true},   {"*[*", false},  {"[a", false},     {"[z-a]", false}, {"x[1-", false}, {"[!", false},
    };
    for (const auto& entry : patterns) {
        const char* pattern = entry.first;
        // The text used for the faulty patterns begins with "x", so the plain letter in "x[1-"
        // matches and the list after it is reached.
        const bool ok = entry.second;
        EXPECT_EQ(IsLikePattern(QString::fromLatin1(pattern)), ok) << pattern;
        // Where it says so, Like raises at the pattern's faulty list.
        if (!ok) EXPECT_EQ(xavtest::ErrorOf([&] { Like(QStringLiteral("xx1zzz"), QString::fromLatin1(pattern)); }), 93) << pattern;
    }
}

} // namespace core_strings_tests
