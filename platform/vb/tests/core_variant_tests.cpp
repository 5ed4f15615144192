// Conversions, operators and comparison of Variants.
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

namespace core_variant_tests {

using namespace vb;

// Puts Variants of many kinds through conversion, arithmetic, logic, comparison, key matching,
// copying and moving, and compares the results with fixed answers. Where the kind of the result
// depends on the operands, the kind is checked as well as the value. Calls expected to fail go
// through xavtest::ErrorOf, which gives the number of the error raised, or 0 if there was none: 6
// is overflow, 11 division by zero, 13 type mismatch and 94 a Null where a value is needed. Each
// test builds its own values, so none depends on another having run.
TEST(CoreVariant, IntegerConversionsRoundHalfToEven)
{
    // An exact half goes to the even neighbour, so 12.5 falls to 12 and 13.5 rises to 14. 2.4999
    // and 2.5001 are not halves and go to the nearest number.
    struct Case { double in; int expected; } cases[] = {
        {12.5, 12}, {13.5, 14}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(Variant(c.in)), c.expected) << c.in;
        EXPECT_EQ(CLng(Variant(c.in)), c.expected) << c.in;
    }
    EXPECT_EQ(CLng(Variant(Currency::FromDouble(2.5))), 2);
    EXPECT_EQ(CLng(Variant(Currency::FromDouble(-3.5))), -4);
    // Money keeps four decimals, the fifth rounded half to even, below and
    // above the range where a double holds every ten-thousandth exactly.
    const struct { double in; long long raw; } money[] = {
        {0.00005, 0}, {0.00015, 2}, {0.00025, 2}, {-0.00015, -2}, {1234.56785, 12345678},
        {922337203685.47, 9223372036854700}, {-900000000000.00005, -9000000000000000},
        // The largest amounts a double holds: every figure kept.
        {922337203685477.0, 9223372036854770000LL}, {922337203685477.5, 9223372036854775000LL},
        {-922337203685477.5, -9223372036854775000LL}, {461168601842738.5, 4611686018427385000LL},
    };
    // raw counts ten-thousandths: 1234.56785 is 12345678.5 of them, and the half goes to the even
    // 12345678.
    for (const auto& c : money) EXPECT_EQ(Currency::FromDouble(c.in).raw, c.raw) << c.in;
    // The largest and smallest amounts read back from the doubles they are kept as.
    for (const Currency edge : {Currency::FromRaw(INT64_MAX), Currency::FromRaw(INT64_MIN)})
        EXPECT_EQ(Currency::FromDouble(edge.ToDouble()).raw, edge.raw);
    // The text is read as a number first and then rounded by the same rule.
    EXPECT_EQ(CInt(Variant("12.5")), 12);
    EXPECT_EQ(CByte(Variant(254.5)), 254);
}

TEST(CoreVariant, ConversionErrors)
{
    EXPECT_EQ(xavtest::ErrorOf([] { CLng(Variant("12abc")); }), 13);
    EXPECT_EQ(xavtest::ErrorOf([] { CDbl(Variant("")); }), 13);
    EXPECT_EQ(xavtest::ErrorOf([] { CLng(Variant::Null()); }), 94);
    EXPECT_EQ(xavtest::ErrorOf([] { CStr(Variant::Null()); }), 94);
    EXPECT_EQ(xavtest::ErrorOf([] { CInt(Variant(32767.5)); }), 6);   // rounds to 32768
    // The range is checked after rounding. -32768.5 goes to the even -32768, which fits, so no
    // error is raised; 32767.5 above goes to 32768, one too many.
    EXPECT_EQ(xavtest::ErrorOf([] { CInt(Variant(-32768.5)); }), 0);  // rounds to -32768
    EXPECT_EQ(xavtest::ErrorOf([] { CLng(Variant(2147483647.5)); }), 6);
    EXPECT_EQ(xavtest::ErrorOf([] { CByte(Variant(-1)); }), 6);
    // The constructor itself raises: a whole number given to a Variant must fit in a 32-bit Long,
    // and 2 to the power 40 does not.
    EXPECT_EQ(xavtest::ErrorOf([] { Variant(static_cast<long long>(1) << 40); }), 6);
    EXPECT_EQ(xavtest::ErrorOf([] { CBool(Variant("yes")); }), 13);
    EXPECT_EQ(xavtest::ErrorOf([] { Currency::FromDouble(1e20); }), 6);
    EXPECT_EQ(xavtest::ErrorOf([] { CDate(Variant("not a date")); }), 13);
}

TEST(CoreVariant, TextReadAsNumber)
{
    // Hexadecimal text of up to four digits is read as a signed 16-bit number, so &HFFFF is -1; a
    // closing "&" makes it a Long, 65535. &H100000000 and &O40000000000 both need 33 bits and are
    // refused.
    struct Case { const char* text; bool numeric; double value; } cases[] = {
        {"  42  ", true, 42}, {"1,234.56", true, 1234.56}, {"&H1F", true, 31}, {"&HFFFF", true, -1},
        {"&HFFFF&", true, 65535}, {"&O17", true, 15}, {"1e3", true, 1000}, {"-1.5E-2", true, -0.015},
        {"5-", true, -5}, {"+5", true, 5}, {"- 5", true, -5}, {".5", true, 0.5}, {"5.", true, 5},
        {"\xC2\xA3" "5", true, 5}, {"-\xC2\xA3" "1,000.50", true, -1000.5}, {"5\xC2\xA3", true, 5},
        {"", false, 0}, {"   ", false, 0}, {"12abc", false, 0}, {"(5)", false, 0}, {"1 2", false, 0},
        {"-5-", false, 0}, {"1e", false, 0}, {".", false, 0}, {"&H", false, 0}, {"&HG1", false, 0},
        {"True", false, 0}, {",5", false, 0}, {"&H100000000", false, 0}, {"&O40000000000", false, 0},
        {"&HFFFFFFFFFFFFFFFFFFFF", false, 0},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        // IsNumeric and CDbl must agree on every text: what the first refuses, the second answers
        // with error 13. Code may therefore test with one before calling the other.
        EXPECT_EQ(IsNumeric(Variant(t)), c.numeric) << c.text;
        if (c.numeric)
            EXPECT_DOUBLE_EQ(CDbl(Variant(t)), c.value) << c.text;
        else
            EXPECT_EQ(xavtest::ErrorOf([&] { CDbl(Variant(t)); }), 13) << c.text;
    }
    EXPECT_TRUE(IsNumeric(Variant()));          // Empty
    EXPECT_FALSE(IsNumeric(Variant::Null()));
    EXPECT_TRUE(IsNumeric(Variant(true)));
    // A date is not numeric here, although Add and Sub accept one as an operand.
    EXPECT_FALSE(IsNumeric(Variant(Date(45000))));
}

TEST(CoreVariant, ValReadsTheLeadingNumber)
{
    // Val stops at the first character that cannot continue the number and skips blanks on the
    // way, so " 1 2" is 12. It is looser than CDbl but reads less: "1,234" gives 1 and "5-" gives
    // 5, where CDbl gives 1234 and -5.
    struct Case { const char* text; double value; } cases[] = {
        {"12abc", 12}, {" 1 2", 12}, {"", 0}, {"abc", 0}, {"  -3.5kg", -3.5}, {"1,234", 1},
        {"&H1F", 31}, {"&HFFFF", -1}, {"&HFFFF&", 65535}, {"1e3x", 1000}, {"1e", 1}, {"5-", 5},
        {".5", 0.5}, {"1.2.3", 1.2}, {"- 7", -7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(CoreVariant, BooleansAndText)
{
    // True is -1, which has every bit set; this is what lets And, Or and Not work on bits and on
    // truth values alike.
    EXPECT_EQ(CLng(Variant(true)), -1);
    EXPECT_EQ(CStr(Variant(true)), "True");
    EXPECT_EQ(CStr(Variant(false)), "False");
    EXPECT_TRUE(CBool(Variant("true")));
    EXPECT_FALSE(CBool(Variant(" FALSE ")));
    // Text that is neither True nor False is read as a number, and anything but zero is true.
    EXPECT_TRUE(CBool(Variant("-2")));
    EXPECT_FALSE(CBool(Variant(0.0)));
    // Empty converts quietly to False and to "", unlike Null, which raises error 94 in CStr and
    // CLng.
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_EQ(CStr(Variant()), "");
    EXPECT_EQ(CStr(Variant(static_cast<std::int16_t>(-7))), "-7");
    EXPECT_EQ(CStr(Variant(Currency::FromDouble(1234.5))), "1234.5");
    // Currency text shows up to four decimals and drops closing zeros, so 3 prints without a
    // point.
    EXPECT_EQ(CStr(Variant(Currency::FromDouble(-0.0001))), "-0.0001");
    EXPECT_EQ(CStr(Variant(Currency::FromDouble(3))), "3");
    EXPECT_EQ(NzStr(Variant::Null()), "");
    // The second argument is what a Null turns into.
    EXPECT_EQ(NzLng(Variant::Null(), 7), 7);
    EXPECT_EQ(Nz(Variant::Null(), Variant("x")).StringRef(), "x");
}

TEST(CoreVariant, KindsAndNames)
{
    EXPECT_EQ(Variant().Type(), VarType::Empty);
    // A plain C++ int becomes a Long; an Integer needs a 16-bit value, as in the next line.
    EXPECT_EQ(Variant(5).Type(), VarType::Long);
    EXPECT_EQ(Variant(static_cast<std::int16_t>(5)).TypeName(), "Integer");
    EXPECT_EQ(Variant("a").TypeName(), "String");
    EXPECT_EQ(Variant::Nothing().TypeName(), "Nothing");
    EXPECT_TRUE(IsNothing(Variant::Nothing()));
    EXPECT_FALSE(IsNothing(Variant()));
    // StringRef gives access to text already held and converts nothing, so a number raises error
    // 13; CStr is the call that converts.
    EXPECT_EQ(xavtest::ErrorOf([] { Variant(5).StringRef(); }), 13);
}

TEST(CoreVariant, CurrencyRoundsHalfToEven)
{
    // Half a ten-thousandth goes to 0 and one and a half go to 2, the even neighbour in both
    // cases.
    EXPECT_EQ(Currency::FromDouble(0.00005).raw, 0);
    EXPECT_EQ(Currency::FromDouble(0.00015).raw, 2);
    EXPECT_EQ((Currency::FromDouble(1.5) * 3.0).raw, 45000);
    // The sum is checked before it can wrap round to a large negative amount.
    EXPECT_EQ(xavtest::ErrorOf([] { Currency::FromRaw(INT64_MAX) + Currency::FromRaw(1); }), 6);
}

TEST(CoreVariant, ConcatenationAndNull)
{
    // Concat takes a single Null as empty text and gives Null only when both sides are Null. Add,
    // further down, gives Null as soon as one side is.
    EXPECT_EQ(Concat(Variant("a"), Variant::Null()).StringRef(), "a");
    EXPECT_EQ(Concat(Variant::Null(), Variant(5)).StringRef(), "5");
    EXPECT_TRUE(Concat(Variant::Null(), Variant::Null()).IsNull());
    EXPECT_EQ(Concat(Variant(), Variant(true)).StringRef(), "True");
    EXPECT_TRUE(Add(Variant("a"), Variant::Null()).IsNull());
    EXPECT_TRUE(Add(Variant::Null(), Variant(1)).IsNull());
    EXPECT_TRUE(Mul(Variant::Null(), Variant(1)).IsNull());
}

TEST(CoreVariant, PlusJoinsTextsAndAddsNumbers)
{
    // Add joins when both sides are texts. With a number on one side the text is read as a number,
    // giving the Double 3, and text that cannot be read raises error 13.
    EXPECT_EQ(Add(Variant("1"), Variant("2")).StringRef(), "12");
    Variant n = Add(Variant("1"), Variant(2));
    EXPECT_EQ(n.Type(), VarType::Double);
    EXPECT_EQ(CDbl(n), 3.0);
    EXPECT_EQ(xavtest::ErrorOf([] { Add(Variant("x"), Variant(2)); }), 13);
    // Empty beside a text counts as empty text, while two Empties add up to an Integer.
    EXPECT_EQ(Add(Variant("a"), Variant()).StringRef(), "a");
    EXPECT_EQ(Add(Variant(), Variant()).Type(), VarType::Integer);
    // Subtraction has no meaning for texts, so both are read as numbers.
    EXPECT_EQ(Sub(Variant("5"), Variant("2")).Type(), VarType::Double);
}

TEST(CoreVariant, ArithmeticResultTypes)
{
    // 30000 fits in an Integer, whose limit is 32767, but twice or ten times that does not.
    const Variant i1(static_cast<std::int16_t>(30000)), i2(static_cast<std::int16_t>(10));
    // A sum that does not fit moves to the next wider kind instead of raising: Byte 200 + 100
    // becomes an Integer, Integer a Long, Long a Double. Single with Long gives Double, but Single
    // with Integer stays Single. Two Booleans add as -1 + -1.
    struct Case { Variant a, b; VarType type; double value; } cases[] = {
        {i2, i2, VarType::Integer, 20},
        {i1, i1, VarType::Long, 60000},                                   // Integer overflows into Long
        {Variant(2000000000), Variant(2000000000), VarType::Double, 4e9},   // Long into Double
        {Variant(static_cast<std::uint8_t>(200)), Variant(static_cast<std::uint8_t>(100)), VarType::Integer, 300},
        {Variant(1.5f), Variant(1), VarType::Double, 2.5},                 // Single with Long
        {Variant(1.5f), i2, VarType::Single, 11.5},
        {Variant(Currency::FromDouble(1.25)), Variant(2), VarType::Currency, 3.25},
        {Variant(Currency::FromDouble(1.25)), Variant(0.5), VarType::Double, 1.75},
        {Variant(true), Variant(true), VarType::Integer, -2},
        {Variant(Date(45000)), Variant(1), VarType::Date, 45001},
    };
    for (const auto& c : cases) {
        const Variant r = Add(c.a, c.b);
        EXPECT_EQ(r.Type(), c.type) << c.a.TypeName().toStdString() << "+" << c.b.TypeName().toStdString();
        EXPECT_DOUBLE_EQ(CDbl(r), c.value);
    }
    // Two dates subtract to a number of days, here 10.5; a date less a number is still a date.
    const Variant diff = Sub(Variant(Date(45010.5)), Variant(Date(45000)));
    EXPECT_EQ(diff.Type(), VarType::Double);
    EXPECT_DOUBLE_EQ(CDbl(diff), 10.5);
    EXPECT_EQ(Sub(Variant(Date(45010)), Variant(3)).Type(), VarType::Date);
    EXPECT_EQ(Mul(i1, i2).Type(), VarType::Long);
    // The lowest Integer has no positive partner: 32768 needs a Long.
    EXPECT_EQ(Neg(Variant(static_cast<std::int16_t>(-32768))).Type(), VarType::Long);
}

TEST(CoreVariant, DivisionAndIntegerOperators)
{
    EXPECT_DOUBLE_EQ(CDbl(Div(Variant(7), Variant(2))), 3.5);
    EXPECT_EQ(xavtest::ErrorOf([] { Div(Variant(1), Variant(0)); }), 11);
    // Zero by zero is an overflow, error 6, not the division by zero raised for 1 / 0.
    EXPECT_EQ(xavtest::ErrorOf([] { Div(Variant(0), Variant(0)); }), 6);
    EXPECT_EQ(xavtest::ErrorOf([] { IntDiv(Variant(1), Variant(0.4)); }), 11);   // 0.4 rounds to 0
    // Both operands are rounded to whole numbers before dividing, 7.5 to the even 8.
    EXPECT_EQ(CLng(IntDiv(Variant(7.5), Variant(2))), 4);               // 8 \ 2
    // The quotient is cut towards zero, so -3.5 becomes -3 and not -4.
    EXPECT_EQ(CLng(IntDiv(Variant(-7), Variant(2))), -3);
    // The remainder takes the sign of the left side: -7 is 3 times -2, less 1.
    EXPECT_EQ(CLng(Mod(Variant(-7), Variant(3))), -1);
    EXPECT_EQ(CLng(Mod(Variant(5.5), Variant(4))), 2);                  // 6 Mod 4
    EXPECT_EQ(CLng(Not(Variant(0))), -1);
    EXPECT_EQ(CLng(Not(Variant(-1))), 0);
    EXPECT_EQ(Not(Variant(true)).Type(), VarType::Boolean);
    EXPECT_TRUE(Not(Variant::Null()).IsNull());
}

TEST(CoreVariant, LogicalOperatorsWithNull)
{
    // False settles And and True settles Or whatever the unknown side might be, so a Null does not
    // spread there. When the known side settles nothing, the result is Null.
    EXPECT_FALSE(CBool(And(Variant::Null(), Variant(false))));
    EXPECT_TRUE(And(Variant::Null(), Variant(true)).IsNull());
    EXPECT_TRUE(CBool(Or(Variant::Null(), Variant(true))));
    EXPECT_TRUE(Or(Variant(false), Variant::Null()).IsNull());
    EXPECT_TRUE(And(Variant::Null(), Variant::Null()).IsNull());
    // Numbers combine bit by bit: 1100 and 1010 share only 1000, which is 8.
    EXPECT_EQ(CLng(And(Variant(12), Variant(10))), 8);
    EXPECT_EQ(CLng(Or(Variant(12), Variant(3))), 15);
}

TEST(CoreVariant, ComparisonRules)
{
    // expected is the sign of the comparison and text asks for case to be ignored. The kinds
    // decide how the two sides are read: "10" sorts before "9" as text, but the number 10 is
    // greater than "9" because the text is then read as a number.
    struct Case { Variant a, b; int expected; bool text; } cases[] = {
        {Variant(5), Variant(5.0), 0, false},
        {Variant(static_cast<std::int16_t>(2)), Variant(10), -1, false},
        {Variant("10"), Variant("9"), -1, false},           // two texts compare as text
        {Variant(10), Variant("9"), 1, false},              // number against numeric text: numbers
        {Variant(10), Variant("abc"), -1, false},           // number against other text: number smaller
        {Variant("abc"), Variant(10), 1, false},
        {Variant(), Variant(0), 0, false},                  // Empty is 0 against numbers
        {Variant(), Variant(""), 0, false},                 // and "" against texts
        {Variant(), Variant("a"), -1, false},
        {Variant(), Variant(-1), 1, false},
        {Variant(), Variant(), 0, false},
        {Variant("a"), Variant("B"), 1, false},             // binary: "a" after "B"
        {Variant("a"), Variant("B"), -1, true},
        {Variant("abc"), Variant("ABC"), 0, true},
        {Variant(true), Variant(-1), 0, false},
        {Variant(Currency::FromDouble(1.5)), Variant(1.5), 0, false},
        {Variant(Date(45000)), Variant(45000), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compare(c.a, c.b, c.text), c.expected)
            << CStr(c.a).toStdString() << " vs " << CStr(c.b).toStdString();

    // Compare returns a plain number and has no way to say Null, so it raises; CompareOp returns a
    // Variant and passes the Null on.
    EXPECT_EQ(xavtest::ErrorOf([] { Compare(Variant::Null(), Variant(1)); }), 94);
    EXPECT_TRUE(CompareOp(Variant::Null(), Variant(1), 0).IsNull());
    EXPECT_TRUE(CompareOp(Variant::Null(), Variant::Null(), 1).IsNull());
    EXPECT_TRUE(CBool(CompareOp(Variant(1), Variant(2), 2)));
    // C++ operators: a Null is never equal, unequal, smaller or greater.
    EXPECT_FALSE(Variant::Null() == Variant::Null());
    // Both == and != are false for a Null, so one cannot stand for the opposite of the other. Test
    // IsNull first where a Null may occur.
    EXPECT_FALSE(Variant::Null() != Variant(1));
    EXPECT_FALSE(Variant::Null() < Variant(1));
    // The C++ operators compare texts by case; ignoring case needs Compare with its third
    // argument.
    EXPECT_TRUE(Variant("a") != Variant("A"));
    EXPECT_TRUE(Variant(3) >= Variant(static_cast<std::int16_t>(3)));
}

TEST(CoreVariant, KeyIdentity)
{
    EXPECT_TRUE(SameKey(Variant(static_cast<std::int16_t>(5)), Variant(5)));
    EXPECT_TRUE(SameKey(Variant(5), Variant(5.0)));
    // Keys are stricter than Compare: numbers match by value whatever their kind, but a number
    // does not match a text that spells it.
    EXPECT_FALSE(SameKey(Variant(5), Variant("5")));
    EXPECT_FALSE(SameKey(Variant("a"), Variant("A")));
    EXPECT_TRUE(SameKey(Variant("a"), Variant("A"), true));
    // Keys that SameKey takes as equal must hash alike, or a hashed lookup would miss them. The
    // case flag has to be the same in both calls.
    EXPECT_EQ(KeyHash(Variant(static_cast<std::int16_t>(5))), KeyHash(Variant(5.0)));
    EXPECT_EQ(KeyHash(Variant("Cow"), true), KeyHash(Variant("COW"), true));
}

TEST(CoreVariant, DateText)
{
    // The whole part of a date counts days and the fraction is the time of day: .5 is noon, and
    // 0.25 is a quarter of 24 hours, 06:00.
    EXPECT_EQ(CStr(Variant(Date(45000))), "15/03/2023");
    EXPECT_EQ(CStr(Variant(Date(45000.5))), "15/03/2023 12:00:00");
    EXPECT_EQ(CStr(Variant(Date(0.25))), "06:00:00");   // a time alone prints the time only
    EXPECT_EQ(CDate(Variant("15/03/2023")).serial, 45000);
    EXPECT_TRUE(IsDate(Variant("15/03/2023")));
    EXPECT_FALSE(IsDate(Variant(45000)));
}

// Decimal texts of up to 15 digits give, bit for bit, the double the full
// conversion gives: whole numbers, fractions of every length, leading zeros,
// signs and the largest whole number of 15 digits.
TEST(CoreVariant, ShortDecimalTextsReadAsTheFullConversionReadsThem)
{
    QStringList texts = {QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("0.1"), QStringLiteral("0.3"),
                         QStringLiteral("007.250"), QStringLiteral("999999999999999"), QStringLiteral("0.000000000000001"),
                         QStringLiteral("123456789.012345"), QStringLiteral("1.7976931348623"), QStringLiteral("5.")};
    // The starting value is fixed, so every run tests the same texts and a failure can be
    // repeated.
    std::uint64_t x = 88172645463325252ull;
    for (int k = 0; k < 20000; ++k) {
        // An xorshift step: each shift mixes the bits further, and the unsigned type lets those
        // pushed out drop away. The value must not be zero, since zero would stay zero.
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        const int digits = 1 + int(x % 15);
        // The remainder has at most 15 digits, and taking its right end can leave zeros in front,
        // so texts such as "007" turn up.
        QString t = QString::number((x >> 8) % 1000000000000000ull).right(digits);
        // places runs from 0 to the full length, so the point can stand last or first. With "1234"
        // and 2 places the text becomes "12.34".
        const int places = int((x >> 40) % (t.size() + 1));
        t.insert(t.size() - places, QLatin1Char('.'));
        // About half of the texts that start with a point get a zero before it, so both ".5" and
        // "0.5" forms are read.
        if (t.startsWith(QLatin1Char('.')) && (x & 1)) t.prepend(QLatin1Char('0'));
        if (x & 2) t.prepend(QLatin1Char('-'));
        texts << t;
    }
    for (const QString& t : texts) {
        double fast = 0;
        ASSERT_TRUE(TryParseNumber(t, fast)) << t.toStdString();
        bool ok = false;
        // Qt's own conversion is the yardstick.
        const double full = t.toDouble(&ok);
        ASSERT_TRUE(ok) << t.toStdString();
        // The bytes are compared because == would accept 0.0 for -0.0, and "-0" must keep its
        // sign.
        ASSERT_EQ(std::memcmp(&fast, &full, sizeof fast), 0) << t.toStdString() << " " << fast << " " << full;
    }
}

} // namespace core_variant_tests

namespace core_variant_tests {

// Copies, moves and assignments between every pair of kinds (those copied in
// place and those owning a text, object or array) keep the value, leave a
// copied source as it was, and survive assignment to itself.
TEST(CoreVariant, CopiesAndMovesBetweenEveryKind)
{
    // One shared object goes into the list, so its use count at the end shows whether each copy
    // was released exactly once.
    const vb::ObjectPtr object = std::make_shared<vb::Object>();
    const std::vector<vb::Variant> values = {
        vb::Variant(), vb::Variant::Null(), vb::Variant(true), vb::Variant(std::uint8_t(7)), vb::Variant(std::int16_t(-3)),
        vb::Variant(123456), vb::Variant(1.5f), vb::Variant(2.25), vb::Variant(vb::Currency::FromDouble(9.99)),
        vb::Variant(vb::Date(45000.5)), vb::Variant(QStringLiteral("Daisy")), vb::Variant(object), vb::Variant::Nothing(),
        vb::Variant(vb::VariantArray{vb::Variant(1), vb::Variant(QStringLiteral("x"))})};
    // The kind is compared first, because SameKey alone would let a Long pass for a Double of the
    // same value. Null is settled by its kind, and NaN apart, because it does not equal itself.
    const auto same = [](const vb::Variant& a, const vb::Variant& b) {
        return a.Type() == b.Type() && (a.IsNull() || (a.IsNumericType() && std::isnan(vb::CDbl(a))) ||
                                        vb::SameKey(a, b));
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            // The target starts with another kind of value, so the assignment has to let go of
            // what it held before taking the new one: a text over an array, a number over an
            // object.
            vb::Variant to = values[j];
            to = values[i];
            EXPECT_TRUE(same(to, values[i])) << i << " over " << j;
            // The move takes from a copy, which keeps the list whole for the pairs that follow.
            vb::Variant from = values[i];
            vb::Variant moved = values[j];
            moved = std::move(from);
            EXPECT_TRUE(same(moved, values[i])) << i << " moved over " << j;
            // The value just moved in is moved on by construction, which shows that it arrived as
            // a complete value.
            vb::Variant made(std::move(moved));
            EXPECT_TRUE(same(made, values[i])) << i;
        }
        vb::Variant self = values[i];
        // alias is the same Variant under another name, so source and target are one. An
        // assignment that released its target first would lose the text or array it was about to
        // copy.
        const vb::Variant& alias = self;
        self = alias;
        EXPECT_TRUE(same(self, values[i])) << i;
        // Moving a value onto itself must keep it, which is more than standard library types
        // generally promise.
        self = std::move(self);
        EXPECT_TRUE(same(self, values[i])) << i;
    }
    // The loop's Variants are gone by this point, leaving the local pointer and the list's element
    // as owners. A higher count means a copy was not released, a lower one that a release ran
    // twice.
    EXPECT_EQ(object.use_count(), 2);   // the list's copy only: nothing leaked or freed twice
}

} // namespace core_variant_tests
