// A typed number against the field that will hold it.
#include "libs/shared/helpers/FieldNumber.h"

#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

namespace {

using jet::JetType;

// Runs one table of typed texts through ReadFieldNumber for each field type. A row pins either the
// value kept or the exact refusal, so a change to the wording of a rule fails here too.
TEST(FieldNumber, EachFieldTypeTakesWhatItHoldsAsTypedAndNamesItsRuleOtherwise)
{
    struct Case {
        JetType type;
        const char* typed;
        const char* refusal;   // empty: fits
        double value = 0;
    };
    const char* const wholeLong = "N must be a whole number from -2147483648 to 2147483647.";
    const char* const single = "N must be a number from -3.402823E+38 to 3.402823E+38.";
    const char* const money = "N must be a number from -922337203685477.5808 to 922337203685477.5807.";
    // Far outside a Long, yet still within the range of a double. The array has to outlive the
    // table, which keeps only a pointer into it.
    const QByteArray threeHundredNines(300, '9');
    // Rows pair the last text that fits with the first that does not: 255 and 256 for a Byte.
    // Commas pass only as thousands separators, so " 1,500 " is 1500 but "1,50" is refused. A
    // Single has 24 bits of precision, so 16777216 is kept and 16777217 is not. "0.1" is accepted
    // although binary cannot hold it exactly, and its expected value is the float widened to
    // double. Doubles near the top of the money range are 0.125 apart, which is why .5 is kept and
    // .37 would come back as .375.
    const Case cases[] = {
        {JetType::Byte, "255", "", 255},
        {JetType::Byte, "256", "N must be a whole number from 0 to 255."},
        {JetType::Byte, "-1", "N must be a whole number from 0 to 255."},
        {JetType::Integer, "-32768", "", -32768},
        {JetType::Integer, "32768", "N must be a whole number from -32768 to 32767."},
        {JetType::Long, "2147483647", "", 2147483647.0},
        {JetType::Long, "-2147483648", "", -2147483648.0},
        {JetType::Long, "2147483648", wholeLong},
        {JetType::Long, "5000000000", wholeLong},
        {JetType::Long, "1.5", wholeLong},
        {JetType::Long, "1.50000000000000000001", wholeLong},
        {JetType::Long, " 1,500 ", "", 1500},
        {JetType::Long, "1,50", wholeLong},
        {JetType::Long, "2.0", "", 2},
        {JetType::Long, "1e3", "", 1000},
        {JetType::Long, "1e99999999999", wholeLong},
        {JetType::Long, "abc", wholeLong},
        {JetType::Long, "", wholeLong},
        {JetType::Long, "-", wholeLong},
        {JetType::Long, "1-", wholeLong},
        {JetType::Long, threeHundredNines.constData(), wholeLong},
        {JetType::Single, "16777216", "", 16777216},
        {JetType::Single, "16777217", "N cannot keep 16777217 as typed: it would be 16777216."},
        {JetType::Single, "1e-50", "N cannot keep 1e-50 as typed: it would be 0."},
        // Below its smallest full-precision value a Single keeps a figure or two.
        {JetType::Single, "1e-45", "N cannot keep 1e-45 as typed: it would be 1.40129846e-45."},
        {JetType::Single, "1.17549435e-38", "", double(1.17549435e-38f)},
        {JetType::Double, "5e-324", "N cannot keep 5e-324 as typed: it would be 4.9406564584124654e-324."},
        {JetType::Single, "0.1", "", double(0.1f)},
        {JetType::Single, "1.5", "", 1.5},
        {JetType::Single, "-0", "", 0},
        {JetType::Single, "1e38", "", double(1e38f)},
        {JetType::Single, "3.5e38", single},
        {JetType::Single, "x", "N must be a number, such as 12.5."},
        {JetType::Double, "16777217", "", 16777217},
        {JetType::Double, "12345678901234567890", "N cannot keep 12345678901234567890 as typed: it would be 12345678901234567168."},
        {JetType::Double, "1e400", "N must be a number from -1.79769313486232E+308 to 1.79769313486232E+308."},
        {JetType::Currency, "922337203685477.5807", "", 922337203685477.5807},
        {JetType::Currency, "-922337203685477.5808", "", -922337203685477.5808},
        // Money is kept as a double: near the top of the range an amount
        // would be read back as another.
        {JetType::Currency, "922337203685477.58", "N cannot keep 922337203685477.58 as typed: it would be 922337203685477.5807."},
        {JetType::Currency, "922337203685477.37", "N cannot keep 922337203685477.37 as typed: it would be 922337203685477.375."},
        {JetType::Currency, "922337203685477.5", "", 922337203685477.5},
        {JetType::Currency, "99999999999.9999", "", 99999999999.9999},
        {JetType::Currency, "922337203685477.5808", money},
        {JetType::Currency, "-922337203685477.5809", money},
        {JetType::Currency, "1e16", money},
        {JetType::Currency, "12.34567", "N takes at most 4 decimal places."},
        {JetType::Currency, "1.5", "", 1.5},
        {JetType::Currency, "12.50p", "N must be an amount, such as 12.50."},
    };
    for (const Case& c : cases) {
        // Names the typed text in a failure, since every row shares the same checks.
        SCOPED_TRACE(c.typed);
        const ulvshared::FieldNumber n = ulvshared::ReadFieldNumber(c.type, QString::fromLatin1(c.typed), QStringLiteral("N"));
        EXPECT_EQ(n.refusal.toStdString(), std::string(c.refusal));
        EXPECT_EQ(n.fits, !*c.refusal);
        // Refused rows leave their expected value at the default 0, so it is compared only for
        // those that fit.
        if (n.fits) EXPECT_EQ(n.value, c.value);
    }
    // The amount is read in exact decimal, not through a double.
    const auto most = ulvshared::ReadFieldNumber(JetType::Currency, QStringLiteral("922337203685477.5807"), QStringLiteral("N"));
    // Raw money counts ten-thousandths, so the largest amount is the largest 64-bit integer. A
    // double would have rounded it to a multiple of 0.125.
    EXPECT_EQ(most.money.raw, INT64_MAX);
    // The largest amount kept, by the decimals it shows.
    EXPECT_EQ(ulvshared::LargestMoneyKept(4).raw, INT64_MAX);
    // With two decimals the answer is 922337203685477.50, because .51 to .58 do not survive the
    // trip through a double.
    EXPECT_EQ(ulvshared::LargestMoneyKept(2).raw, 9223372036854775000LL);
    // With no decimals it is the whole amount, 922337203685477.
    EXPECT_EQ(ulvshared::LargestMoneyKept(0).raw, 9223372036854770000LL);
    // .5806 is nearest to the double .625, which lies past the top of the range, so it cannot come
    // back as itself.
    EXPECT_FALSE(ulvshared::MoneyKept(vb::Currency::FromRaw(INT64_MAX - 1)));
    // This is .51, whose nearest double is .5.
    EXPECT_FALSE(ulvshared::MoneyKept(vb::Currency::FromRaw(9223372036854775100LL)));
    EXPECT_EQ(ulvshared::ReadFieldNumber(JetType::Currency, QStringLiteral("0.0001"), QStringLiteral("N")).money.raw, 1);
}

// A NumberRule tightens what the field type allows, and the refusal quotes the narrower limits in
// place of the type's own.
TEST(FieldNumber, ARuleNarrowsTheRangeAndTheDecimals)
{
    ulvshared::NumberRule days;
    days.least = 0;
    days.most = 9999;
    // Too large, too small and not whole all give the same sentence, which states the full rule.
    for (const char* t : {"10000", "-5", "1.5"})
        EXPECT_EQ(ulvshared::ReadFieldNumber(JetType::Long, QString::fromLatin1(t), QStringLiteral("VWP"), days).refusal,
                  QStringLiteral("VWP must be a whole number from 0 to 9999."))
            << t;
    EXPECT_TRUE(ulvshared::ReadFieldNumber(JetType::Long, QStringLiteral("9999"), QStringLiteral("VWP"), days).fits);
    ulvshared::NumberRule tenths;
    tenths.places = 1;
    // 1.25 is exact in a Single, so only the limit on places can refuse it. The wording is
    // singular for one place.
    EXPECT_EQ(ulvshared::ReadFieldNumber(JetType::Single, QStringLiteral("1.25"), QStringLiteral("Q"), tenths).refusal,
              QStringLiteral("Q takes at most 1 decimal place."));
    ulvshared::NumberRule pounds;
    pounds.places = 2;
    // Three decimals would fit a Currency field, which takes four; the rule's two are what count.
    EXPECT_EQ(ulvshared::ReadFieldNumber(JetType::Currency, QStringLiteral("1.255"), QStringLiteral("P"), pounds).refusal,
              QStringLiteral("P takes at most 2 decimal places."));
    // What is stored is the field's own type.
    const auto n = ulvshared::ReadFieldNumber(JetType::Integer, QStringLiteral("-7"), QStringLiteral("I"));
    EXPECT_EQ(n.Stored(JetType::Integer).Type(), vb::VarType::Integer);
}

} // namespace
