// Invoice references split into text and number, and the next free one.
#include "libs/accounts/ledgers/tests/LedgerDataSet.h"

#include <gtest/gtest.h>

namespace clsReports_InvoiceRefs_tests {

// Leading zeros are lost in the number, so "INV00123" gives 123. A reference without digits gets
// the number 1, and a hyphen before the digits is read as a minus sign.
TEST(clsReports_InvoiceRefs, SplitsTextAndNumber)
{
    clsReports reports;
    struct Case {
        const char* ref;
        const char* left;
        double right;
    } cases[] = {{"INV00123", "INV", 123}, {"12345", "", 12345}, {"ABC", "ABC", 1}, {"", "", 1}, {"AB-12", "AB", -12},
                 {"INV007", "INV", 7}};
    for (const Case& c : cases) {
        // Both start with values that differ from the expected ones, so an empty text or a default
        // of 1 must have been written by the call.
        QString left = QStringLiteral("x");
        double right = 0;
        reports.SplitInvoiceRef(QString::fromLatin1(c.ref), left, right);
        EXPECT_EQ(left, QLatin1String(c.left)) << c.ref;
        EXPECT_DOUBLE_EQ(right, c.right) << c.ref;
    }
}

// Customer 1 and 10 April 2024 are fixed here, so references used by others or on other days do
// not count as taken. Text, number and suffix go in, may be changed by the call, and come back
// joined by bars.
class clsReports_NextInvoiceRef : public ledgertest::LedgerDataSet {
protected:
    QString next(const char* left, double right, bool alpha = false, const char* type = "P", QString suffix = {})
    {
        QString l = QString::fromLatin1(left);
        reports.CheckNextInvoiceRef(l, right, 1, vb::DateSerial(2024, 4, 10), alpha, &suffix, QString::fromLatin1(type));
        return l + QLatin1Char('|') + vb::CStr(vb::Variant(right)) + QLatin1Char('|') + suffix;
    }
};

TEST_F(clsReports_NextInvoiceRef, CountsUpOrAddsLetters)
{
    EXPECT_EQ(next("INV", 123), QStringLiteral("INV|123|"));
    line(1, 1, "04/10/2024", "INV123", "S", 1, 0);
    line(2, 1, "04/10/2024", "INV124", "P", 1, 0);
    line(3, 1, "04/10/2024", "INV123A", "S", 1, 0);
    line(4, 1, "04/10/2024", "INV123B", "S", 1, 0);
    line(5, 2, "04/10/2024", "INV125", "S", 1, 0);    // another customer
    line(6, 1, "04/11/2024", "INV125", "S", 1, 0);    // another date
    // 123 and 124 are taken, one by a sale and one by a purchase, so both sides count.
    EXPECT_EQ(next("INV", 123), QStringLiteral("INV|125|"));
    // With letters allowed the number stays and the first free suffix after A and B is used.
    EXPECT_EQ(next("INV", 123, true), QStringLiteral("INV|123|C"));
    // Only quotations count for a quotation.
    EXPECT_EQ(next("INV", 123, false, "Q"), QStringLiteral("INV|123|"));
    // Too long: the last ten characters are split again.
    EXPECT_EQ(next("INVOICE", 12345), QStringLiteral("VOICE|12345|"));
    // In number mode a suffix passed in joins every later candidate.
    EXPECT_EQ(next("INV", 123, false, "P", QStringLiteral("A")), QStringLiteral("INV|124|A"));
}

TEST_F(clsReports_NextInvoiceRef, LettersRunToAZThenTheNumberCounts)
{
    QStringList taken{"R1"};
    for (char c = 'A'; c <= 'Z'; ++c) taken << QStringLiteral("R1%1").arg(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c) taken << QStringLiteral("R1A%1").arg(QLatin1Char(c));
    int id = 1;
    for (const QString& ref : taken) line(id++, 1, "04/10/2024", ref.toLatin1().constData(), "S", 1, 0);
    // R1, R1A to R1Z and R1AA to R1AZ are all taken. The search then moves to number 2 and drops
    // the suffix.
    EXPECT_EQ(next("R", 1, true), QStringLiteral("R|2|"));
}

} // namespace clsReports_InvoiceRefs_tests
