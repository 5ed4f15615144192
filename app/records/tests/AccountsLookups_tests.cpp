// Look-ups of accounting settings and balances, the order-processing week and
// the text utilities.
#include "app/records/AccountsLookups.h"
#include "app/records/Data_Handling.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace AccountsLookups_tests {

// Checks the accounting look-ups and text helpers against worked values in a scratch data set.
// Tests that depend on stored data first write their rows or Control settings with SQL, then call
// the function and compare what it returns or fills in. The fixture's recorded boxes and counted
// program ends stand in for the screen and the exit, so a failed look-up can be observed. The
// order-week tests go through shared state that LoadSOPWeek fills and SOPWeekState and
// GetSOPWeekRange then reflect.
class AccountsLookups : public xavtest::AccountsRecordsTest {};

TEST_F(AccountsLookups, NominalBalances)
{
    bool unsupported = false;
    // With no B7 payments left, zero here means an empty but supported code, unlike the zero for
    // X1 below, which comes with the flag set.
    Run("DELETE FROM Payments WHERE PayNom = 'B7'");
    EXPECT_EQ(Data_Handling::GetNominalBalance(QStringLiteral("B7"), true, unsupported), vb::Currency());
    EXPECT_FALSE(unsupported);

    // A receipt counts up, a purchase payment down; reconciled ones only
    // unless all are asked for; up to a date when given.
    Line(10, 5, D(2021, 5, 1), QStringLiteral("S1"), QStringLiteral("S"), QStringLiteral("R1"), 100);
    Line(11, 5, D(2021, 5, 2), QStringLiteral("P1"), QStringLiteral("P"), QStringLiteral("E1"), 30);
    // The last argument goes to PayBRec: payment 9001 is reconciled, 9002 is not. So false gives
    // 100 and true gives 100 - 30 = 70.
    Payment(9001, 10, QStringLiteral("B7"), D(2021, 5, 1), 100, 1);
    Payment(9002, 11, QStringLiteral("B7"), D(2021, 5, 20), 30, 0);
    EXPECT_DOUBLE_EQ(Data_Handling::GetNominalBalance(QStringLiteral("B7"), false, unsupported).ToDouble(), 100);
    EXPECT_DOUBLE_EQ(Data_Handling::GetNominalBalance(QStringLiteral("B7"), true, unsupported).ToDouble(), 70);
    // The date is read day first: 10 May lies between the two payments, so the 30 of 20 May drops
    // out and 100 remains.
    EXPECT_DOUBLE_EQ(
        Data_Handling::GetNominalBalance(QStringLiteral("B7"), true, unsupported, QStringLiteral("10/05/2021")).ToDouble(),
        100);

    EXPECT_EQ(Data_Handling::GetNominalBalance(QStringLiteral("X1"), true, unsupported), vb::Currency());
    EXPECT_TRUE(unsupported);
    // With a date, E1 ends in an exception instead of a zero with the flag set, so a caller
    // passing a date has to be ready for both.
    try {
        Data_Handling::GetNominalBalance(QStringLiteral("E1"), true, unsupported, QStringLiteral("10/05/2021"));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), -2147221404);
        EXPECT_EQ(e.Source(), "strDateToIn");
    }
}

TEST_F(AccountsLookups, VATRatesAndSettings)
{
    // V1 becomes the only rate, so the 20 for " N1 " can come from no other row; the spaces around
    // the code do not matter.
    Run("DELETE FROM VATCodes");
    Run("INSERT INTO VATCodes (VatCode, VatPerCent, VatDesc) VALUES ('V1', 20, 'Standard')");
    EXPECT_FLOAT_EQ(Data_Handling::GetVATRate(QStringLiteral(" N1 ")), 20);
    EXPECT_EQ(ends, 0);
    // N2 has no rate to find: the look-up shows a box and ends the program. The handler only
    // counts the end, so the test carries on after the call.
    Data_Handling::GetVATRate(QStringLiteral("N2"));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("VAT Code Not Found")));

    Run("UPDATE Control SET CFVatBasis = 'C', CFDefPay = 'Q', CFDefPayPeriod = 30, CFClockChq = True, CFClockInv = False");
    EXPECT_TRUE(Data_Handling::GetVATBasis().startsWith(QLatin1Char('C')));
    QString pay;
    std::int32_t period = 0;
    // Both flags start as the opposite of the stored values, so an output left unset would fail
    // the checks.
    bool chq = false, inv = true;
    Data_Handling::GetPaymentDefaults(pay, period, chq, inv);
    EXPECT_EQ(pay, "Q");
    EXPECT_EQ(period, 30);
    EXPECT_TRUE(chq);
    EXPECT_FALSE(inv);
}

TEST_F(AccountsLookups, TheOrderWeekStartsOnTheDayOfTheSetting)
{
    // A first number n gives weekday n + 1, counted from Sunday = 1: 6 gives 7 (Saturday) and 7
    // wraps to 1. With a first number of 0, the 1 in second place gives Sunday.
    const struct { const char* params; int firstDay; } cases[] = {{"6,0,0,0,x", 7}, {"7,0,0,0,x", 1}, {"0,1,0,0,x", 1},
                                                                 {"1,0,0,0,x", 2}};
    for (const auto& c : cases) {
        Run(QStringLiteral("UPDATE Control SET CFSOPParams = '%1'").arg(QLatin1String(c.params)));
        // The week state is filled by this call, so it has to be repeated after each change of the
        // setting.
        DataBase_Update_Functions::LoadSOPWeek();
        const auto& w = DataBase_Update_Functions::SOPWeekState();
        EXPECT_EQ(w.intFirstDay, c.firstDay) << c.params;
        EXPECT_EQ(vb::Weekday(w.dtmDays[1]), c.firstDay) << c.params;
        EXPECT_EQ(w.dtmWeekEnd, w.dtmDays[1] + 6.0);
        EXPECT_EQ(w.strDayNames[8], "Sun");
    }
    // Weeks from Monday: Sunday 13 June 2021 is a last day.
    Run("UPDATE Control SET CFSOPParams = '1,0,0,0,'");
    DataBase_Update_Functions::LoadSOPWeek();
    vb::Date start, end;
    bool last = false;
    DataBase_Update_Functions::GetSOPWeekRange(D(2021, 6, 13), start, end, last);
    EXPECT_TRUE(last);
    // The end is the last second of the Sunday, not its midnight, so entries timed during that day
    // still fall inside the range.
    EXPECT_EQ(vb::Format(vb::Variant(end), QStringLiteral("dd/mm/yyyy hh:nn:ss")), "13/06/2021 23:59:59");
    EXPECT_EQ(start, D(2021, 6, 7));
    DataBase_Update_Functions::GetSOPWeekRange(D(2021, 6, 9), start, end, last);
    EXPECT_FALSE(last);
    EXPECT_EQ(start, D(2021, 6, 7));
}

TEST_F(AccountsLookups, TextUtilities)
{
    EXPECT_EQ(Data_Handling::StripEnclosingQuotes(QStringLiteral("#12/03/2009#")), "12/03/2009");
    EXPECT_EQ(Data_Handling::StripEnclosingQuotes(QStringLiteral("\"Farm\"")), "Farm");
    EXPECT_EQ(Data_Handling::StripEnclosingQuotes(QStringLiteral("\"Farm")), "\"Farm");
    // A lone quote is both first and last character, yet it must stay, as there is no pair to
    // strip.
    EXPECT_EQ(Data_Handling::StripEnclosingQuotes(QStringLiteral("\"")), "\"");
    EXPECT_EQ(Data_Handling::CountDecimalPlaces(QStringLiteral("12.345")), 3);
    EXPECT_EQ(Data_Handling::CountDecimalPlaces(QStringLiteral("12")), 0);
    // The last argument is the highest index taken, not a count: 1 joins elements 0 and 1.
    EXPECT_EQ(Data_Handling::JoinArrayUpTo({"a", "b", "c"}, QStringLiteral(","), 1), "a,b");
    // Three double quotes: those commas stay; an even number of single quotes: go.
    EXPECT_EQ(Data_Handling::RemoveQuotedCommas(QStringLiteral("1,\"a,b\",\"c,'x,y',z|")), "1,\"a,b\",\"c,'xy',z");
}

} // namespace AccountsLookups_tests
