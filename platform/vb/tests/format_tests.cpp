// Format pictures for dates, numbers and texts, and the default text of numbers.
#include "platform/vb/Format.h"
#include "platform/vb/Error.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace format_tests {

using namespace vb;

namespace {

// Day, month, hour, minute and second all differ (5, 3, 13, 7, 9), so a picture that takes the
// wrong part shows the wrong number. All but the hour are single digits, which lets "d" and "dd"
// give different texts, and an hour past noon separates 13 from 01 PM. The lambdas below can use
// it without a capture because it has namespace scope.
const Date kTue = DateSerial(2024, 3, 5) + TimeSerial(13, 7, 9).serial;  // Tuesday 5 March 2024 13:07:09

} // namespace

TEST(FormatDates, PicturesTheSystemUses)
{
    struct Case { const char* pattern; const char* expected; };
    // Picture letters match in either case, but the AM/PM marker comes out in the case it is
    // written in. In "\\d\\a\\y d" the C++ literal leaves one backslash before each letter, which
    // makes it plain text; only the last d is the day. The "y" row is the day of the year, 31 + 29
    // + 5 = 65. For "ww", week 1 ends on Saturday 6 January and week 2 starts on the 7th, so
    // Sunday 3 March, eight weeks later, opens week 10.
    const Case cases[] = {
        {"dd/mm/yy", "05/03/24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"mmm-yy", "Mar-24"},
        {"dddd", "Tuesday"},
        {"ddd", "Tue"},
        {"yyyymmdd", "20240305"},
        {"hh:nn:ss", "13:07:09"},
        {"hh:mm", "13:07"},           // m after an hour token is minutes
        {"h:m", "13:7"},
        {"HH:MM:SS", "13:07:09"},
        {"dd mmm yyyy", "05 Mar 2024"},
        {"mmmm yyyy", "March 2024"},
        {"ddmmyy", "050324"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"d/m/yyyy", "5/3/2024"},
        {"Short Date", "05/03/2024"},
        {"Long Date", "Tuesday, 5 March 2024"},
        {"Medium Date", "05-Mar-24"},
        {"Short Time", "13:07"},
        {"Long Time", "13:07:09"},
        {"General Date", "05/03/2024 13:07:09"},
        {"hh:nn AM/PM", "01:07 PM"},
        {"h:nn am/pm", "1:07 pm"},
        {"h A/P", "1 P"},
        {"ttttt", "13:07:09"},
        {"c", "05/03/2024 13:07:09"},
        {"\"Week \"ww", "Week 10"},
        {"\\d\\a\\y d", "day 5"},
        {"q", "1"},
        {"y", "65"},
        {"w", "3"},
        {"dd/mm/yyyy hh:mm", "05/03/2024 13:07"},
        {"mm/yyyy", "03/2024"},   // no hour before it: months
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(Variant(kTue), QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected)) << c.pattern;
}

TEST(FormatDates, ValuesReadAsDates)
{
    // Texts that read as dates, numbers as serials, other texts unchanged.
    EXPECT_EQ(Format(Variant("05/03/2024"), "dd mmm yyyy"), "05 Mar 2024");
    EXPECT_EQ(Format(Variant("2024-03-05 08:30"), "dd/mm/yyyy hh:nn"), "05/03/2024 08:30");
    // The whole part 45356 picks the day and the fraction .5 is half of 24 hours, hence 12:00.
    EXPECT_EQ(Format(Variant(45356.5), "dd/mm/yyyy hh:nn"), "05/03/2024 12:00");
    EXPECT_EQ(Format(Variant(45356), "yyyymmdd"), "20240305");
    EXPECT_EQ(Format(Variant("not a date"), "dd/mm/yyyy"), "not a date");
    EXPECT_EQ(Format(Variant::Null(), "dd/mm/yyyy"), "");
    // "c" leaves out the part that is nought: day number 0 shows the time alone, and a whole
    // serial, as in the "General Date" line below, shows the date alone. When both are nought the
    // time still appears, so the result is never blank for serial 0.
    EXPECT_EQ(Format(Variant(Date(0.5)), "c"), "12:00:00");
    EXPECT_EQ(Format(Variant(Date(0.0)), "c"), "00:00:00");
    EXPECT_EQ(Format(Variant(DateSerial(2024, 3, 5)), "General Date"), "05/03/2024");
    EXPECT_EQ(Format(Variant(Date(0.0)), "hh AM/PM"), "12 AM");
    // The fraction counts forward from midnight even on a negative serial: day -1 is 29 December
    // 1899 and .25 is 06:00.
    EXPECT_EQ(Format(Variant(Date(-1.25)), "dd/mm/yyyy hh:nn"), "29/12/1899 06:00");
    EXPECT_EQ(Format(Variant(DateSerial(2024, 3, 5)), "yyyy") , "2024");
    // A number too large to be a date raises error 5, whereas a text that does not read as a date
    // comes back unchanged.
    EXPECT_EQ(xavtest::ErrorOf([] { Format(Variant(1e12), "dd/mm/yyyy"); }), 5);
}

TEST(FormatNumbers, Pictures)
{
    struct Case { double v; const char* pattern; const char* expected; };
    // Two scalings happen before rounding: "%" multiplies by 100, so 0.256 becomes 25.6 and then
    // 26%, and the trailing comma divides, so 1234567 becomes 1234.567 and then 1,235. Rounding
    // can also add a digit: 9.99 to one decimal is 10.0, so the exponent moves up and the text is
    // 1.0E+01. A negative section gets the value without its sign, which is why -5 gives (5) and
    // not (-5). The pound sign is written as its UTF-8 bytes, and the literal is split before a
    // digit because a \x escape would otherwise swallow it.
    const Case cases[] = {
        {1234.5, "###0.00", "1234.50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0, "#,##0.00", "0.00"},
        {1.5, "#,##0.00##", "1.50"},
        {1.23456, "#,##0.00##", "1.2346"},
        {12.345, "0000000000.000", "0000000012.345"},
        {0.25, "0.0", "0.3"},
        {-0.25, "0.0", "-0.3"},
        {7.6, "#", "8"},
        {0.256, "0%", "26%"},
        {0.5, "0.00%", "50.00%"},
        {1234.5, "\xC2\xA3#,##0.00", "\xC2\xA3" "1,234.50"},
        {-5, "\xC2\xA3#,##0.00", "-\xC2\xA3" "5.00"},
        {2.5, "###0", "3"},       // half away from zero, unlike Round
        {-2.5, "###0", "-3"},
        {3.5, "###0", "4"},
        {1.005, "0.00", "1.01"},  // rounds the decimal text
        {2.675, "0.00", "2.68"},
        {0.0, "0", "0"},
        {-0.001, "0.00", "0.00"}, // rounds to nought: no minus sign
        {999.996, "0.00", "1000.00"},
        {5, "#.##", "5."},
        {0.5, "#.##", ".5"},
        {1234567, "#,##0", "1,234,567"},
        {123, "#,##0", "123"},
        {1234567, "#,##0,", "1,235"},       // a comma before the end scales by a thousand
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {0.000123, "0.0e-0", "1.2e-4"},
        {1234.5, "0.0E-00", "1.2E03"},
        {9.99, "0.0E+00", "1.0E+01"},
        {0, "0.00E+00", "0.00E+00"},
        {42, "\"No. \"0", "No. 42"},
        {42, "\\#0", "#42"},
        {42, "0 kg", "42 kg"},
        {5, "0;(0)", "5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"nil\"", "nil"},
        {-5, "0;;\"nil\"", "-5"},       // an empty negative section uses the first
        {1e20, "0", "100000000000000000000"},
        {123456789012345678.0, "#,##0", "123,456,789,012,346,000"},
    };
    // Both texts are decoded as UTF-8 here, since Latin-1 would turn the two bytes of the pound
    // sign into two characters.
    for (const auto& c : cases)
        EXPECT_EQ(Format(Variant(c.v), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.v << " " << c.pattern;
}

// Patterns are worked out once a thread and kept: after many other patterns
// a pattern gives the same texts as the first time.
TEST(FormatNumbers, APatternGivesTheSameTextsAfterManyOthers)
{
    // Three sections, so that the negative, zero and positive choices are all checked again after
    // the loop.
    const QString money = QStringLiteral("#,##0.00;(#,##0.00);\"nil\"");
    const QStringList first{Format(Variant(-1234.565), money), Format(Variant(0), money), Format(Variant(7.005), money)};
    EXPECT_EQ(first, (QStringList{"(1,234.57)", "nil", "7.01"}));
    // The number is part of the quoted text, so each of the 600 passes uses a new pattern. For i =
    // 7 the pattern is 0" head 7" and the result "7 head 7"; a result taken from another pattern
    // would show a different number at the end.
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(Format(Variant(i), QStringLiteral("0\" head %1\"").arg(i)), QStringLiteral("%1 head %1").arg(i));
    EXPECT_EQ((QStringList{Format(Variant(-1234.565), money), Format(Variant(0), money), Format(Variant(7.005), money)}), first);
    // A date picture and a named format must work after the number patterns too.
    EXPECT_EQ(Format(Variant(DateSerial(2024, 3, 5)), "dd/mm/yyyy"), "05/03/2024");
    EXPECT_EQ(Format(Variant(0), "Yes/No"), "No");
}

TEST(FormatNumbers, RoundingDiffersFromRound)
{
    // Format rounds half away from zero on the decimal text; Round half to even on the binary value.
    EXPECT_EQ(Format(Variant(2.5), "###0"), "3");
    EXPECT_EQ(Round(2.5), 2.0);
    // 0.125 is held exactly in binary, so this is a true tie: Format moves away from zero to 0.13,
    // while Round keeps the even digit in 0.12.
    EXPECT_EQ(Format(Variant(0.125), "0.00"), "0.13");
    EXPECT_EQ(Round(0.125, 2), 0.12);
    EXPECT_EQ(Format(Variant(2.345), "0.00"), "2.35");
    EXPECT_EQ(Round(2.345, 2), 2.34);
}

TEST(FormatNumbers, NamedFormats)
{
    // The value is a Variant so that one table can mix doubles, ints, a bool, Singles, dates,
    // Currency and Null, since the type held affects the result.
    struct Case { Variant v; const char* pattern; const char* expected; };
    // FromRaw counts ten-thousandths, so 123456 is 12.3456 and shows as 12.35, and -5 is -0.0005,
    // which rounds to nought and loses its minus. The INT64_MAX and INT64_MIN rows have 19 digits,
    // more than a double can carry, so money has to be formatted without passing through one. Null
    // takes the fourth section when there is one and otherwise gives an empty text.
    const Case cases[] = {
        {1234.5, "General Number", "1234.5"},
        {Variant(0.1f), "General Number", "0.1"},
        {1234.567, "Currency", "\xC2\xA3" "1,234.57"},
        {-1, "Currency", "-\xC2\xA3" "1.00"},
        {1234.567, "Fixed", "1234.57"},
        {1234.567, "Standard", "1,234.57"},
        {0.123, "Percent", "12.30%"},
        {1234.5, "Scientific", "1.23E+03"},
        {5, "Yes/No", "Yes"},
        {0, "Yes/No", "No"},
        {true, "True/False", "True"},
        {0, "On/Off", "Off"},
        {Variant("1,234.5"), "Standard", "1,234.50"},     // numeric text is a number
        {Variant("abc"), "Standard", "abc"},              // other text unchanged
        {Variant("abc"), "Yes/No", "abc"},
        {Variant(DateSerial(2024, 3, 5)), "0", "45356"},  // a date as its serial
        {Variant::Null(), "#,##0.00", ""},
        {Variant::Null(), "0;-0;\"zero\";\"none\"", "none"},
        {Currency::FromRaw(123456), "0.00", "12.35"},
        // Money shows every digit it holds, the largest and smallest too.
        {Currency::FromRaw(INT64_MAX), "#,##0.0000", "922,337,203,685,477.5807"},
        {Currency::FromRaw(INT64_MIN), "#,##0.0000", "-922,337,203,685,477.5808"},
        {Currency::FromRaw(INT64_MAX), "#,##0.00", "922,337,203,685,477.58"},
        {Currency::FromRaw(4611686018427385000), "#,##0.00", "461,168,601,842,738.50"},
        {Currency::FromRaw(-5), "0.00", "0.00"},
        {Currency::FromRaw(12345), "0.0%", "123.5%"},
        {Currency::FromRaw(-123456), "0.00;(0.00)", "(12.35)"},
        {Variant(2.675f), "0.00", "2.68"},  // a Single rounds on its own 7 digits
        {Variant(30.4f), "0.000000", "30.400000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(FormatTexts, Pictures)
{
    struct Case { const char* text; const char* pattern; const char* expected; };
    // Placeholders fill from the right, and a spare "@" becomes a blank while a spare "&" gives
    // nothing; "!" fills from the left, which moves the blanks to the end. A text longer than its
    // placeholders is not cut, as "abcdef" under "@@" shows.
    const Case cases[] = {
        {"abc", ">", "ABC"},
        {"AbC", "<", "abc"},
        {"abc", "@@@@@", "  abc"},
        {"abc", "!@@@@@", "abc  "},
        {"abc", "&&&&&", "abc"},
        {"abcdef", "@@", "abcdef"},
        {"0123456789", "@@@@@ @@@@@", "01234 56789"},
        {"ab", "(@@@)", "( ab)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(Variant(c.text), QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected)) << c.pattern;
    EXPECT_EQ(Format(Variant(42), "@@@@"), "  42");
    EXPECT_EQ(Format(Variant::Null(), ">"), "");
}

TEST(FormatDefaults, NumberText)
{
    struct Case { double v; const char* expected; };
    // Fifteen significant digits are kept, so 0.1 + 0.2, held as 0.30000000000000004, reads 0.3.
    // The neighbouring rows fix where the E form starts: 999999999999999 is still written out but
    // 1e15 is not, and 0.00001 is but 0.000001 is not. The exponent has at least two digits.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-0.0, "0"},
        {100, "100"},
        {-1234.5, "-1234.5"},
        {1e15, "1E+15"},
        {999999999999999, "999999999999999"},
        {1e16, "1E+16"},
        {1.5e16, "1.5E+16"},
        {0.00001, "0.00001"},
        {0.000001, "1E-06"},
        {-1.25e-7, "-1.25E-07"},
        {1e100, "1E+100"},
        {123456789012345678.0, "1.23456789012346E+17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoubleToString(c.v), QString::fromLatin1(c.expected)) << c.expected;

    EXPECT_EQ(SingleToString(30.4f), "30.4");
    EXPECT_EQ(SingleToString(0.1f + 0.2f), "0.3");
    EXPECT_EQ(SingleToString(1.0f / 3), "0.3333333");
    // A Single keeps seven digits, so this eight-digit whole number is rounded to 1.234568 and
    // takes the E form.
    EXPECT_EQ(SingleToString(12345678.0f), "1.234568E+07");
    EXPECT_EQ(SingleToString(-0.0f), "0");
}

TEST(FormatDefaults, StrHexOct)
{
    // Str puts a blank where the minus sign would stand; a numeric text is read as a number first
    // and gets the same blank.
    EXPECT_EQ(Str(Variant(5)), " 5");
    EXPECT_EQ(Str(Variant(-5)), "-5");
    EXPECT_EQ(Str(Variant(0.5)), " 0.5");
    EXPECT_EQ(Str(Variant("12.5")), " 12.5");
    EXPECT_EQ(xavtest::ErrorOf([] { Str(Variant("x")); }), 13);
    EXPECT_EQ(Hex(255), "FF");
    // A negative number shows its 32-bit two's complement pattern, eight digits for -1.
    EXPECT_EQ(Hex(-1), "FFFFFFFF");
    EXPECT_EQ(Oct(8), "10");
}

TEST(FormatDefaults, FormatNumberCurrencyPercentDateTime)
{
    EXPECT_EQ(FormatNumber(Variant(1234.567)), "1,234.57");
    // After the number of decimals come three switches: the nought before the point, brackets for
    // negatives, and thousands commas. Here the last is off, so 1234.6 has no comma.
    EXPECT_EQ(FormatNumber(Variant(1234.567), 1, true, false, false), "1234.6");
    EXPECT_EQ(FormatNumber(Variant(0.5), 2, false), ".50");
    EXPECT_EQ(FormatNumber(Variant(-3), 0, true, true), "(3)");
    // Turning off the leading nought drops it from .50 above, but a plain zero without decimals
    // keeps its only digit.
    EXPECT_EQ(FormatNumber(Variant(0), 0, false), "0");
    EXPECT_EQ(FormatCurrency(Variant(-1)), "-\u00A3" "1.00");
    EXPECT_EQ(FormatCurrency(Variant(1234.5), 0), "\u00A3" "1,235");
    EXPECT_EQ(FormatPercent(Variant(0.1234)), "12.34%");
    EXPECT_EQ(FormatNumber(Variant::Null()), "");
    // Unlike Format, which hands back a text it cannot read as a number, FormatNumber raises error
    // 13.
    EXPECT_EQ(xavtest::ErrorOf([] { FormatNumber(Variant("abc")); }), 13);

    // Without a second argument the result has both date and time; 1 to 4 pick long date, short
    // date, long time and short time, and a number outside the known choices raises error 5.
    EXPECT_EQ(FormatDateTime(Variant(kTue)), "05/03/2024 13:07:09");
    EXPECT_EQ(FormatDateTime(Variant(kTue), 1), "Tuesday, 5 March 2024");
    EXPECT_EQ(FormatDateTime(Variant(kTue), 2), "05/03/2024");
    EXPECT_EQ(FormatDateTime(Variant(kTue), 3), "13:07:09");
    EXPECT_EQ(FormatDateTime(Variant(kTue), 4), "13:07");
    EXPECT_EQ(xavtest::ErrorOf([] { FormatDateTime(Variant(kTue), 9); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { FormatDateTime(Variant("xyz")); }), 13);
}

} // namespace format_tests
