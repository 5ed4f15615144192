// Accounting years, report month ends and depreciation instalment dates.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace years_tests {

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The tests share one Declarations object with the PublicFunctions object, so they can set year
// ends in it and read back what was stored there.
struct AccountingYears : ::testing::Test {
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    void SetUp() override
    {
        pf->Setg(g);
        // Year ends run from newest to oldest: the current one, the last one, then the list. The
        // closing 31/12/1899 acts as a floor and does not appear as a year in the lists tested
        // below.
        pf->SetPreviousYEDates(D(2011, 3, 31), D(2010, 3, 31), QStringLiteral("31/03/2009,31/12/1899"));
    }
};

// An empty recordset returns early, because MoveFirst raises an error when there are no records.
// The walk leaves the recordset at its end, so a caller must move back before reading a field.
std::vector<std::pair<QString, QString>> rows(jet::ado::Recordset& rs)
{
    std::vector<std::pair<QString, QString>> out;
    if (rs.RecordCount() == 0) return out;
    rs.MoveFirst();
    while (!rs.EOF_()) {
        out.emplace_back(vb::Trim(rs.Fields(QStringLiteral("Code")).Value().ToString()),
                         vb::Trim(rs.Fields(QStringLiteral("FullDescription")).Value().ToString()));
        rs.MoveNext();
    }
    return out;
}

using Rows = std::vector<std::pair<QString, QString>>;

TEST_F(AccountingYears, YearOfADate)
{
    struct Case { vb::Date date; int ordinal; const char* word; vb::Date yearEnd; };
    // A date that none of the year ends equals, so a year end left unwritten can be told from one
    // that was set.
    const vb::Date passed = D(2000, 1, 1);
    // A year end belongs to the year it closes: 31/03/2010 gives -1, while 15/05/2010 lies after
    // it and gives 0. A date after the current year end gives 1 and leaves the year end argument
    // alone. 10/10/2008 falls before 31/03/2009 and gives -2.
    const Case cases[] = {
        {D(2010, 5, 15), 0, "Current", D(2011, 3, 31)},  {D(2010, 3, 31), -1, "Last", D(2010, 3, 31)},
        {D(2011, 4, 1), 1, "Next", passed},              {D(2008, 10, 10), -2, "Previous", D(2009, 3, 31)},
        {D(1899, 1, 1), -3, "Previous", D(1899, 12, 31)},
    };
    for (const Case& c : cases) {
        QString word;
        vb::Date ye = passed;
        EXPECT_EQ(pf->YearDateOrdinal(c.date, &word, &ye), c.ordinal) << c.date.serial;
        EXPECT_EQ(word, QString::fromLatin1(c.word));
        EXPECT_EQ(ye, c.yearEnd);
    }
}

TEST_F(AccountingYears, YearEndsByOrdinal)
{
    vb::Date a, b, c;
    // Ordinal 0 gives that year's end and the two before it. Ordinal 1 has no year end of its own,
    // so the current one appears twice. Ordinals older than the list, such as -5, stop at
    // 31/12/1899.
    pf->GetYEDates(1, a, b, c);
    EXPECT_EQ(a, D(2011, 3, 31));
    EXPECT_EQ(b, D(2011, 3, 31));
    EXPECT_EQ(c, D(2010, 3, 31));
    pf->GetYEDates(0, a, b, c);
    EXPECT_EQ(a, D(2011, 3, 31));
    EXPECT_EQ(b, D(2010, 3, 31));
    EXPECT_EQ(c, D(2009, 3, 31));
    pf->GetYEDates(-5, a, b, c);
    EXPECT_EQ(a, D(1899, 12, 31));
    EXPECT_EQ(c, D(1899, 12, 31));
    EXPECT_EQ(pf->GetOpeningYearLYE(), D(2009, 3, 31));
}

TEST_F(AccountingYears, YearLists)
{
    EXPECT_EQ(rows(*pf->MakePreviousYearEndDatesList()),
              (Rows{{"-1", "31/03/2010"}, {"-2", "31/03/2009"}}));
    // A start is the day after the previous year end, so 31/03/2010 gives 01/04/2010 for year 0.
    // Year -2 has only the floor before it and gets no row.
    EXPECT_EQ(rows(*pf->MakeYearStartDatesList(true, true)),
              (Rows{{"ALL", "ALL"}, {"NONE", "NONE"}, {"0", "01/04/2010"}, {"-1", "01/04/2009"}}));
    std::vector<vb::Date> list;
    auto years = pf->LoadACCYearsList(&list, true);
    EXPECT_EQ(rows(*years), (Rows{{"0", "Current (Ends 31/03/2011)"}, {"-1", "Ending 31/03/2010"},
                                  {"-2", "Ending 31/03/2009"}}));
    years->MoveFirst();
    EXPECT_EQ(vb::CDate(years->Fields(QStringLiteral("YEDate")).Value()), D(2011, 3, 31));
    // The vector holds 5 entries against 3 rows in the recordset, so its size must not be taken
    // for the number of years listed.
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(rows(*pf->LoadACCYearsList(nullptr, false, true, true)), (Rows{{"-1", "Ending 31/03/2010"}}));

    // With an empty list the year end of 2010 is still passed in, yet it makes no row in these
    // lists; only the current year remains.
    pf->SetPreviousYEDates(D(2011, 3, 31), D(2010, 3, 31), QString());
    EXPECT_TRUE(rows(*pf->MakePreviousYearEndDatesList()).empty());
    EXPECT_TRUE(rows(*pf->MakeYearStartDatesList()).empty());
    EXPECT_EQ(rows(*pf->LoadACCYearsList()), (Rows{{"0", "Current (Ends 31/03/2011)"}}));
    EXPECT_EQ(pf->GetOpeningYearLYE(), D(2011, 3, 31));
}

TEST_F(AccountingYears, ErrorsBeforeAListAndOnBadDates)
{
    PublicFunctions fresh;
    // Before the year ends are set, the lookup raises 9, subscript out of range. Text that is no
    // date raises 13, type mismatch.
    try { fresh.YearDateOrdinal(D(2010, 1, 1)); FAIL(); } catch (const vb::Error& e) { EXPECT_EQ(e.Number(), 9); }
    try { pf->SetPreviousYEDates(D(2011, 3, 31), D(2010, 3, 31), QStringLiteral("31/03/2009,junk")); FAIL(); }
    catch (const vb::Error& e) { EXPECT_EQ(e.Number(), 13); }
}

TEST_F(AccountingYears, ReportMonthEnds)
{
    // The second argument is the last slot filled and the fourth the first one, so slots 1 to 4
    // are written and slot 0 keeps its default. The first date is the given day itself, not its
    // month end.
    std::vector<vb::Date> months(5);
    pf->CreateReportMonthEnds(D(2010, 6, 15), 4, &months, 1);
    EXPECT_EQ(months, (std::vector<vb::Date>{vb::Date(), D(2010, 6, 15), D(2010, 5, 31), D(2010, 4, 30), D(2010, 3, 31)}));
    // Early in a month the month end just gone is passed over: from 5 or 10 June the next date is
    // 30 April, whereas from 15 June it was 31 May.
    for (int day : {5, 10}) {
        pf->CreateReportMonthEnds(D(2010, 6, day), 3, &months, 1);
        EXPECT_EQ(months[1], D(2010, 6, day));
        EXPECT_EQ(months[2], D(2010, 4, 30));
        EXPECT_EQ(months[3], D(2010, 3, 31));
    }
    // Without a vector the dates go into the shared Declarations object from slot 0. Slot 1 is May
    // 2010, and slot 73 lies 72 months earlier, in May 2004.
    pf->CreateReportMonthEnds(D(2010, 6, 15), 73);
    EXPECT_EQ(g->GetReportMonthEnd(0), D(2010, 6, 15));
    EXPECT_EQ(g->GetReportMonthEnd(73), D(2004, 5, 31));
    // The last slot, 0, lies before the first, 1, so nothing is written or cleared.
    std::vector<vb::Date> untouched(3, D(2000, 1, 1));
    pf->CreateReportMonthEnds(D(2010, 6, 15), 0, &untouched, 1);
    EXPECT_EQ(untouched, std::vector<vb::Date>(3, D(2000, 1, 1)));
}

TEST_F(AccountingYears, DepreciationDates)
{
    // The dates run back by month ends from this year end to the month after the last one. Slot 0
    // is unused, so 12 instalments need 13 elements.
    g->g_dtmThisYE = D(2011, 3, 31);
    g->g_dtmLastYE = D(2010, 3, 31);
    std::vector<vb::Date> dates;
    pf->CalcDepDates(dates);
    ASSERT_EQ(dates.size(), 13u);
    EXPECT_EQ(dates[1], D(2011, 3, 31));
    EXPECT_EQ(dates[2], D(2011, 2, 28));
    EXPECT_EQ(dates[12], D(2010, 4, 30));

    // Starting at -1 shows that both counts are written. April to September 2010 makes 6 simulated
    // instalments, the month of the given date included; a date past the year end is held at 12.
    std::int32_t payments = -1, simulated = -1;
    pf->CalcDepDates(dates, payments, true, D(2010, 9, 15), simulated);
    EXPECT_EQ(payments, 12);
    EXPECT_EQ(simulated, 6);
    EXPECT_EQ(dates, (std::vector<vb::Date>{vb::Date(), D(2011, 3, 31)}));
    pf->CalcDepDates(dates, payments, true, D(2011, 4, 2), simulated);
    EXPECT_EQ(simulated, 12);

    // The month of the last year end is left out even when days remain in it: after 20/10/2010 the
    // earliest instalment is 30 November.
    g->g_dtmLastYE = D(2010, 10, 20);
    pf->CalcDepDates(dates);
    ASSERT_EQ(dates.size(), 6u);
    EXPECT_EQ(dates[5], D(2010, 11, 30));
    // Both year ends fall in March 2011, and one instalment is still given.
    g->g_dtmLastYE = D(2011, 3, 1);
    pf->CalcDepDates(dates);
    EXPECT_EQ(dates.size(), 2u);
}

} // namespace

} // namespace years_tests
