// The herd mastitis performance tables and drill-down lines, built from a
// working table filled as an engine run leaves it.
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/tests/OZRIWorkingTableFixture.h"

#include <gtest/gtest.h>

namespace modOZRI_HerdMastitis_tests {

namespace {

using namespace modOZRI_Indices;

class modOZRI_HerdMastitis : public xavtest::OZRIWorkingTableTest {
protected:
    void SetUp() override
    {
        OZRIWorkingTableTest::SetUp();
        CreateWorkingTable(QStringLiteral("HPMA"));
    }
    // Calendar months back from December 2024 (month 0).
    static long MonthDate(long m) { return long(vb::DateSerial(2024, int(12 - m), 15).serial); }
    void Build(const QString& lact = QString(), const QString& dim = QString(), const QString& inf = QString())
    {
        BuildHPMATables(cowCases, quarterCases, severity12, herd, lactRates, dryRates, overallRates, origin12, lact, dim, inf);
    }
    struct Expect {
        const OZRIReportTable* table;
        int row, col;
        const char* text;
    };
    void Check(std::initializer_list<Expect> cells)
    {
        for (const Expect& e : cells)
            EXPECT_EQ(Cell(*e.table, e.row, e.col), QLatin1String(e.text)) << "row " << e.row << " column " << e.col;
    }
    OZRIReportTable cowCases, quarterCases, severity12, herd, lactRates, dryRates, overallRates, origin12;
};

TEST_F(modOZRI_HerdMastitis, CasesByOriginAndFirstCaseRates)
{
    // Month 1: cow 1 in milk with a first and a recurrent lactation case over
    // three quarters, cow 2 dry with a first dry-period case.
    Row({{"LSIDNo", 1}, {"Month", 1}, {"DateLong", MonthDate(1)}, {"LactationNo", 2}, {"CI", 400}, {"DryDays", 60},
         {"DaysAtRiskLactation", 300}, {"DaysInPeriod", 30}, {"DaysInMilk", 30}, {"DaysInHerd", 30}, {"CM", 3},
         {"CMLR", 1}, {"CMCowCase", 2}, {"CMCowCaseLR", 1}, {"CMCowAffected", 1}, {"CMMild", 2}, {"CMSevere", 1}});
    Row({{"LSIDNo", 2}, {"Month", 1}, {"DateLong", MonthDate(1)}, {"LactationNo", 1}, {"DaysAtRiskDry", 30},
         {"DaysInPeriod", 30}, {"DaysInHerd", 30}, {"CM", 1}, {"CMD", 1}, {"CMCowCase", 1}, {"CMCowCaseD", 1},
         {"CMCowAffected", 1}, {"CMUnknown", 1}});
    // Month 2: only cow 2 has a calving interval.  Month 3: nobody has one.
    // Months 4 and 5: calving interval less dry period is 30 days, then less.
    Row({{"LSIDNo", 1}, {"Month", 2}, {"DateLong", MonthDate(2)}, {"LactationNo", 2}, {"DaysAtRiskLactation", 310},
         {"DaysInPeriod", 31}, {"CMCowCase", 1}});
    Row({{"LSIDNo", 2}, {"Month", 2}, {"DateLong", MonthDate(2)}, {"LactationNo", 1}, {"CI", 380}, {"DryDays", 50},
         {"DaysInPeriod", 31}});
    Row({{"LSIDNo", 1}, {"Month", 3}, {"DateLong", MonthDate(3)}, {"LactationNo", 2}, {"DaysAtRiskLactation", 365},
         {"DaysInPeriod", 30}, {"CMCowCase", 1}});
    Row({{"LSIDNo", 1}, {"Month", 4}, {"DateLong", MonthDate(4)}, {"LactationNo", 2}, {"CI", 90}, {"DryDays", 60},
         {"DaysAtRiskLactation", 300}, {"DaysInPeriod", 31}, {"CMCowCase", 1}});
    Row({{"LSIDNo", 1}, {"Month", 5}, {"DateLong", MonthDate(5)}, {"LactationNo", 2}, {"CI", 80}, {"DryDays", 60},
         {"DaysAtRiskLactation", 300}, {"DaysInPeriod", 31}, {"CMCowCase", 1}});
    Build();
    ASSERT_EQ(cowCases.size(), 19u);
    ASSERT_EQ(herd[1].size(), 28u);
    Check({
        // Month 1 is row 18: cow cases and quarter cases by origin.
        {&cowCases, 18, 1, "Nov-24"}, {&cowCases, 18, 2, "1"}, {&cowCases, 18, 3, "0"}, {&cowCases, 18, 4, "1"},
        {&cowCases, 18, 5, "1"},
        {&quarterCases, 18, 2, "1"}, {&quarterCases, 18, 4, "2"}, {&quarterCases, 18, 5, "1"},
        // Rates per cow-year or cow-lactation at risk, and the cows at risk.
        {&overallRates, 18, 2, "2.21"}, {&overallRates, 18, 3, "11.00"}, {&overallRates, 18, 4, "0.25"},
        {&dryRates, 18, 2, "12.17"}, {&dryRates, 18, 3, "1.00"}, {&dryRates, 18, 4, "1.00"},
        {&lactRates, 18, 2, "1.03"}, {&lactRates, 18, 3, "10.00"}, {&lactRates, 18, 4, "0.167"},
        // Month 2 averages cow 2's calving interval and dry period.
        {&lactRates, 17, 2, "0.97"},
        // Month 3: no calving interval at all gives 420 days.
        {&lactRates, 16, 2, "1.07"},
        // Months 4 and 5: no lactation between calving interval and dry period, no rate.
        {&lactRates, 15, 2, "0.00"}, {&lactRates, 15, 3, "9.68"}, {&lactRates, 14, 2, "0.00"},
        // The herd in month 1; month 6 has no rows and keeps its initial row.
        {&herd, 18, 1, "Nov-24"}, {&herd, 18, 2, "2"}, {&herd, 18, 3, "0"}, {&herd, 18, 4, "1"}, {&herd, 18, 5, "2"},
        {&herd, 18, 6, "0.00"}, {&herd, 18, 19, "2"}, {&herd, 18, 20, "0"}, {&herd, 18, 21, "1"}, {&herd, 18, 23, "1"},
        {&herd, 18, 24, "1"}, {&herd, 18, 26, "1"}, {&herd, 18, 27, "1"},
        {&herd, 13, 1, ""}, {&cowCases, 13, 1, ""}, {&lactRates, 13, 2, "0.00"},
    });
    for (int col = 19; col <= 27; ++col) EXPECT_TRUE(herd[13][std::size_t(col)].IsEmpty()) << col;
    EXPECT_TRUE(herd[18][2].IsNumericType());

    // A lactation range narrows the bases (cow 1 alone: month 2 takes the
    // herd's calving interval and no dry period) but not the cases.
    Build(QStringLiteral("2"));
    Check({
        {&lactRates, 17, 2, "1.13"},
        {&cowCases, 18, 2, "1"}, {&dryRates, 18, 2, "0.00"}, {&overallRates, 18, 2, "2.43"}, {&herd, 18, 2, "2"},
        {&herd, 18, 5, "1"},
    });
}

TEST_F(modOZRI_HerdMastitis, RollingRatesCuresAndTwelveMonthTables)
{
    // Eleven cows in milk every month, one clinical case (mild) and one quarter
    // a month, cured in the even months; month 2 has only 14 days in milk and
    // an extra case of unknown severity; month 18 a sub-clinical case, cured.
    for (long m = 1; m <= 30; ++m) {
        const long inMilk = m == 1 ? 315 : m == 2 ? 14 : 330;
        Row({{"LSIDNo", 1}, {"Month", m}, {"DateLong", MonthDate(m)}, {"LactationNo", 2}, {"DaysInPeriod", 30},
             {"DaysInMilk", inMilk}, {"DaysInHerd", m == 1 ? 375 : 330}, {"CM", 1}, {"CMCowCase", 1}, {"CMMild", 1},
             {"CMUnknown", m == 2 ? 1 : 0}, {"CMCure", m % 2 == 0 ? 1 : 0}, {"SMCowCase", m == 18 ? 1 : 0},
             {"SMCure", m == 18 ? 1 : 0}});
    }
    Build();
    Check({
        // Cows in milk and in the herd round halves upwards.
        {&herd, 18, 4, "11"}, {&herd, 18, 5, "13"},
        // Twelve monthly rates per 100 cows added up; month 2's cows in milk
        // round to 0, so its days in milk divide instead.
        {&herd, 16, 6, "109"}, {&herd, 17, 6, "107"}, {&herd, 17, 7, "107"}, {&herd, 17, 8, "107"},
        {&herd, 17, 9, "107"}, {&herd, 18, 6, "0.00"}, {&herd, 18, 9, "0.00"},
        // Cures of the month and twelve-month cure rates, rows 1 to 16.
        {&herd, 1, 11, "2"}, {&herd, 1, 12, "54"}, {&herd, 1, 13, "2"}, {&herd, 1, 14, "54"}, {&herd, 1, 15, "1"},
        {&herd, 1, 16, "100"}, {&herd, 1, 18, "0"}, {&herd, 2, 11, "0"}, {&herd, 2, 12, "54"},
        {&herd, 13, 16, "0"}, {&herd, 16, 12, "50"}, {&herd, 17, 11, "0"}, {&herd, 17, 12, "0"}, {&herd, 18, 12, "0"},
        // Twelve-month windows: row 6 covers months 2 to 13, row 1 months 7 to 18.
        {&severity12, 6, 1, "Oct-24"}, {&severity12, 6, 2, "12"}, {&severity12, 6, 6, "1"},
        {&severity12, 1, 1, "May-24"}, {&severity12, 1, 2, "12"}, {&severity12, 1, 6, "0"},
        {&origin12, 6, 4, "12"}, {&origin12, 6, 2, "0"},
        // The expected row of a herd of 10.12 cows in milk.
        {&severity12, 7, 1, "MAR"}, {&severity12, 7, 2, "3.0"}, {&severity12, 7, 3, "0.5"}, {&severity12, 7, 4, "0.1"},
        {&severity12, 7, 5, "0.1"}, {&severity12, 7, 6, "0.3"},
        {&origin12, 7, 1, "MAR"}, {&origin12, 7, 2, "0.9"}, {&origin12, 7, 3, "0.3"}, {&origin12, 7, 4, "1.8"},
        {&origin12, 7, 5, "0.6"},
    });
}

TEST_F(modOZRI_HerdMastitis, DrillDownLines)
{
    Row({{"LSIDNo", 5}, {"Month", 3}, {"DateLong", MonthDate(3)}, {"LactationNo", 3}, {"CalvedDate", Day(2024, 6, 1)},
         {"CMCowCase", 2}, {"CMCowCaseD", 2}, {"CMMild", 1}, {"CurrentINF", "COINF"}});
    Row({{"LSIDNo", 5}, {"Month", 4}, {"DateLong", MonthDate(4)}, {"LactationNo", 3}, {"CMCowCase", 3},
         {"CMCowCaseD", 1}, {"CMCowCaseDR", 1}, {"CMCowCaseLR", 1}, {"CMUnknown", 1}, {"CMModerate", 1}, {"CMSevere", 1},
         {"CMToxic", 1}});
    // Months 0 and 19 are not shown.
    Row({{"LSIDNo", 6}, {"Month", 0}, {"DateLong", MonthDate(0)}, {"CMCowCase", 1}, {"CMMild", 1}});
    Row({{"LSIDNo", 6}, {"Month", 19}, {"DateLong", MonthDate(19)}, {"CMCowCase", 1}, {"CMMild", 1}});

    auto lines = [](const std::shared_ptr<jet::ado::Recordset>& rs) {
        QStringList out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1/%2/%3%4x%5")
                       .arg(vb::CLng(rs->Fields("LSIDNo").Value()))
                       .arg(vb::CLng(rs->Fields("Month").Value()))
                       .arg(rs->Fields("Type").Value().ToString(), rs->Fields("Level").Value().ToString())
                       .arg(vb::CLng(rs->Fields("Cases").Value()));
        return out;
    };
    const auto rs = BuildHPMALines(QString());
    ASSERT_EQ(rs->Fields().Count(), 9);
    EXPECT_EQ(lines(rs), (QStringList{"5/3/CD1x2", "5/3/SMIx1", "5/4/CDRx1", "5/4/CL1x1", "5/4/CLRx1", "5/4/SUNx1", "5/4/SMOx1",
                                      "5/4/SSEx1", "5/4/STOx1"}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("RecordingDate").Value().ToString(), "Sep-24");
    EXPECT_EQ(vb::CLng(rs->Fields("RecordingDateSort").Value()), MonthDate(3));
    EXPECT_EQ(vb::CLng(rs->Fields("LactationNumber").Value()), 3);
    EXPECT_EQ(vb::CLng(rs->Fields("CalvedDateLong").Value()), Day(2024, 6, 1));
    // The infection code limits the lines; no lactation range applies.
    EXPECT_EQ(lines(BuildHPMALines(QStringLiteral("COINF"))), (QStringList{"5/3/CD1x2", "5/3/SMIx1"}));
}

TEST_F(modOZRI_HerdMastitis, MonthsTakeTheirFirstRowsAndNullTotals)
{
    // Month 1: the first row in stored order gives the month's days in the
    // period and its label; a narrowed month takes its first row left in.
    Row({{"LSIDNo", 1}, {"Month", 1}, {"DateLong", MonthDate(1)}, {"LactationNo", 1}, {"DaysInPeriod", 30},
         {"DaysInMilk", 60}, {"DaysInHerd", 60}, {"CurrentINF", "COINF"}});
    Row({{"LSIDNo", 2}, {"Month", 1}, {"DateLong", MonthDate(2)}, {"LactationNo", 2}, {"DaysInPeriod", 20},
         {"DaysInMilk", 60}, {"DaysInHerd", 60}, {"CurrentINF", "COUNINF"}});
    // Month 2: every row's recurrent dry cases are Null, so the first cases
    // worked out from them are none; month 3 has one 0 among the Nulls.
    Row({{"LSIDNo", 1}, {"Month", 2}, {"DateLong", MonthDate(2)}, {"LactationNo", 1}, {"DaysInPeriod", 31},
         {"CMD", 1}, {"CMDR", vb::Variant::Null()}, {"CMCowCaseD", 1}, {"CMCowCaseDR", vb::Variant::Null()}});
    Row({{"LSIDNo", 1}, {"Month", 3}, {"DateLong", MonthDate(3)}, {"LactationNo", 1}, {"DaysInPeriod", 30},
         {"CMD", 1}, {"CMDR", vb::Variant::Null()}, {"CMCowCaseD", 1}, {"CMCowCaseDR", vb::Variant::Null()}});
    Row({{"LSIDNo", 2}, {"Month", 3}, {"DateLong", MonthDate(3)}, {"LactationNo", 2}, {"DaysInPeriod", 30},
         {"CMDR", 0}, {"CMCowCaseDR", 0}});
    Build();
    Check({{&herd, 18, 1, "Nov-24"}, {&herd, 18, 4, "4"}, {&herd, 18, 5, "4"},
           {&quarterCases, 17, 2, "0"}, {&cowCases, 17, 2, "0"}, {&cowCases, 17, 3, "0"},
           {&quarterCases, 16, 2, "1"}, {&cowCases, 16, 2, "1"}});
    Build(QStringLiteral("2"));
    Check({{&herd, 18, 1, "Nov-24"}, {&herd, 18, 4, "3"}, {&herd, 18, 5, "3"}});
    // The code narrows the label's row too.
    Build(QString(), QString(), QStringLiteral("COUNINF"));
    Check({{&herd, 18, 1, "Oct-24"}, {&herd, 18, 4, "3"}, {&cowCases, 17, 1, ""}});
}

} // namespace

} // namespace modOZRI_HerdMastitis_tests
