// Budget against actual: the forecast of a budget beside the money actually
// paid and received, as the accounts form reads it.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_BudgetActual_tests {

// Months of the report year April 2024 to March 2025.
constexpr int apr24 = 759, may24 = 760, oct24 = 765, nov24 = 766, mar25 = 770;

// Fixture for the budget-against-actual report. SetUp fills one report year, budget() adds
// forecast rows, and report() turns the returned set into strings, so that a test can compare an
// entire report in one expectation.
class clsBudgetReportsBudgetActual : public budgettest::BudgetDataSet {
protected:
    // The base set-up has to come first, because the lines after it use g and add rows through
    // nominal and run.
    void SetUp() override
    {
        BudgetDataSet::SetUp();
        // Most calls below leave the report's start and end empty. The columns then run from the
        // month after g_dtmLastYE to the month of g_dtmThisYE, which gives April 2024 to March
        // 2025, so changing these two dates moves every expected heading.
        g->g_dtmLastYE = vb::DateSerial(2024, 3, 31);
        g->g_dtmThisYE = vb::DateSerial(2025, 3, 31);
        g->g_dtmToday = vb::DateSerial(2024, 11, 15);
        nominal("R", 1, "Milk");
        nominal("V", 0, "VAT");
        nominal("E", 12, "Feed");
        nominal("S", 3, "Feed stock", "FD");
        nominal("B", 1, "Bank");
        // The header row of budget 1. A positive budget number without such a row raises an error,
        // as the check with number 9 shows, so tests on budget 1 depend on it.
        run("INSERT INTO Budgets VALUES (1, 'Main')");
    }
    // Adds one forecast row. The type must fit the nominal's section: "C" for revenue and expense
    // lines, "A" for additions and "D" for disposals of stocks and transfers. The default number
    // matches the header written in SetUp.
    void budget(int month, const char* nom, const char* recType, double value, int buid = 1)
    {
        // Both texts go into one arg call, which replaces %3 and %4 in a single pass, so a percent
        // sign in the first text could not be taken for a placeholder of the second.
        run(QStringLiteral("INSERT INTO BudgetDetails VALUES (%1, %2, '%3', '%4', %5)")
                .arg(buid).arg(month).arg(QLatin1String(nom), QLatin1String(recType)).arg(value));
    }
    // "Code Type Extra label: months... | YTD | Total" per row; empty months as "-".
    QStringList report(const std::shared_ptr<jet::ado::Recordset>& rs, const QList<int>& months)
    {
        QStringList out;
        // An empty set gives an empty list, with no attempt to move to a first row.
        if (rs->RecordCount() == 0) return out;
        // Null, Empty and blank text all become "-", while a zero stays "0". The expected strings
        // can therefore tell a cell with no figure from a figure of nothing, and padded codes
        // compare without their spaces.
        const auto text = [](const vb::Variant& v) {
            const QString t = v.IsNull() || v.IsEmpty() ? QString() : v.ToString().trimmed();
            return t.isEmpty() ? QStringLiteral("-") : t;
        };
        bool hasYtd = false;
        // The YTD field exists only in some reports, so the names are searched before it is read.
        // Its absence prints as "no", which differs from "-" for a field that is there but blank.
        for (long i = 0; i < rs->Fields().Count(); ++i) hasYtd = hasYtd || rs->Fields(static_cast<int>(i)).Name() == "YTD";
        // Starts from the first row whatever the current position, and leaves the set at its end.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            // Month fields are named by their month number, so May 2024 is the field "760". Only
            // the months asked for are printed, while Total still covers the others.
            for (int m : months) cells << text(rs->Fields(QString::number(m)).Value());
            out << QStringLiteral("%1 %2 %3 %4: %5 | %6 | %7")
                       .arg(text(rs->Fields("Code").Value()), text(rs->Fields("Type").Value()),
                            text(rs->Fields("Extra").Value()), text(rs->Fields("FullNomCode").Value()),
                            cells.join(' '), hasYtd ? text(rs->Fields("YTD").Value()) : QStringLiteral("no"),
                            text(rs->Fields("Total").Value()));
        }
        return out;
    }
};

TEST_F(clsBudgetReportsBudgetActual, ActualsUpToTheCashDateThenTheBudget)
{
    // Dates are written month first, so this is 10 May 2024. The invoice and its payment of 20 May
    // fall in the same month and give R1 its actual 1000.
    line(1, 1, "05/10/2024", "S1", "S", "R1", 1000, 0);
    payment(1, 1, "05/20/2024", 1000);
    line(2, 2, "10/01/2024", "P1", "P", "E12", 300.5, 0);
    payment(2, 2, "10/03/2024", 300.5);
    line(3, 2, "12/01/2024", "P2", "P", "E12", 999, 0);   // paid after the cash date: not shown
    payment(3, 3, "12/02/2024", 999);
    budget(may24, "R1", "C", 5000);   // not after the cash month: ignored
    // November lies after the cash month, so its figure comes from the budget. R1 totals 1000 paid
    // plus 800 forecast, which is 1800.
    budget(nov24, "R1", "C", 800);
    budget(mar25, "E12", "C", 50);
    budget(nov24, "Q9", "C", 7);      // no such line
    QString headings;
    // Budget 1 with default start and end, actuals up to 31 October, gross figures, zero lines
    // suppressed, an opening balance of 250 and the headings returned through the pointer. The
    // year-to-date date is left empty and follows the cash date.
    auto rs = reports().BudgetActual(1, {}, {}, vb::DateSerial(2024, 10, 31), {}, {}, {}, false, true, 250.0,
                                     false, false, &headings);
    // The margin is revenue less expenses, so October gives 0 - 300 = -300. Cumulative adds the
    // flow month by month: 1000 in May, 700 in October, 1500 in November, 1450 in March. The
    // balance line adds the opening 250 to each, giving 1250, 950, 1750 and 1700. Neither running
    // line has a year to date or a total.
    const QStringList expected{
        "R1 C Actual R1 - Milk: 0 1000 0 800 0 | 1000 | 1800",
        "TOT1 - Actual -: 0 1000 0 800 0 | 1000 | 1800",
        "- - - -: - - - - - | - | -",
        "E12 C Actual E12 - Feed: 0 0 300 0 50 | 300 | 350",
        "TOT2 - Actual -: 0 0 300 0 50 | 300 | 350",
        "- - - -: - - - - - | - | -",
        "- - - REVENUES: 0 1000 0 800 0 | 1000 | 1800",
        "- - - less EXPENSES: 0 0 300 0 50 | 300 | 350",
        "TOT - - 'MARGIN': 0 1000 -300 800 -50 | 700 | 1450",
        "- - - -: - - - - - | - | -",
        "- - - LIABILITIES: 0 0 0 0 0 | 0 | 0",
        "- - - less STOCKS: 0 0 0 0 0 | 0 | 0",
        "- - - less ASSETS: 0 0 0 0 0 | 0 | 0",
        "TOT - - TOTAL 'FLOW': 0 1000 -300 800 -50 | 700 | 1450",
        "- - - -: - - - - - | - | -",
        "TOT - - CUMULATIVE: 0 1000 700 1500 1450 | - | -",
        "- - - -: - - - - - | - | -",
        "TOT - - BALANCE (£250.00): 250 1250 950 1750 1700 | - | -",
    };
    // Zeros suppressed: the V and S lines and the sections left empty go.
    EXPECT_EQ(report(rs, {apr24, may24, oct24, nov24, mar25}), expected);
    // 300.5 is written as 300 (halves to even); the year to date takes April to October.
    EXPECT_TRUE(headings.startsWith(QStringLiteral("Apr '24\tMay '24")));
    // Headings are separated by tabs, and the year to date stands directly behind the last month
    // of actuals.
    EXPECT_TRUE(headings.contains(QStringLiteral("Oct '24\tY-t-Date\tNov '24")));
    EXPECT_TRUE(headings.endsWith(QStringLiteral("Mar '25\tTotal")));
    // Four descriptive fields take positions 0 to 3 and the months start at 4. Seven months of
    // actuals, April to October, put YTD at position 11.
    EXPECT_EQ(rs->Fields(4 + 7).Name(), QStringLiteral("YTD"));
}

// Runs the report with different cash dates, year-to-date dates and budget numbers, and compares
// the first line and the S3 section. Zero suppression is left off, so lines of zeros remain to be
// compared.
TEST_F(clsBudgetReportsBudgetActual, DatesBudgetsAndSections)
{
    budget(apr24, "R1", "C", 10);
    // Additions of 40 less disposals of 15 give the section total of 25. Both lie in March,
    // outside a year to date ending in October, so YTD stays 0 and only Total shows them.
    budget(mar25, "S3", "A", 40);
    budget(mar25, "S3", "D", 15);
    budget(apr24, "R1", "C", 99, 5);   // another budget
    // One call and its expected lines. A null s3 leaves the section check out for that case.
    struct Case {
        const char* what;
        std::int32_t buid;
        vb::Date cash, ytd;
        const char* r1;   // the R1 line
        const char* s3;   // the S3 lines, joined
    } cases[] = {
        // A cash date before the start: every month from the budget.
        {"cash before start", 1, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 10, 31),
         "R1 C Actual R1 - Milk: 10 0 0 0 0 | 10 | 10",
         "S3 H - S3 - Feed stock: - - - - - | - | -;S3 A Actual S3 Additions: 0 0 0 0 40 | 0 | 40;"
         "S3 D Actual S3 Disposals: 0 0 0 0 15 | 0 | 15;TOT3 - Actual -: 0 0 0 0 25 | 0 | 25"},
        // No budget: months after the cash month stay zero; year to date at the end: no field.
        {"no budget", 0, vb::DateSerial(2024, 1, 1), vb::DateSerial(2025, 3, 31),
         "R1 C Actual R1 - Milk: 0 0 0 0 0 | no | 0",
         "S3 H - S3 - Feed stock: - - - - - | no | -;S3 A Actual S3 Additions: 0 0 0 0 0 | no | 0;"
         "S3 D Actual S3 Disposals: 0 0 0 0 0 | no | 0;TOT3 - Actual -: 0 0 0 0 0 | no | 0"},
        // A negative number skips the header check and still reads its lines.
        {"negative", -5, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 3, 1),
         "R1 C Actual R1 - Milk: 0 0 0 0 0 | no | 3", nullptr},
    };
    // Puts 3 into June 2024 under budget -5, which has no header row. June is not among the months
    // printed in the loop, so the R1 line there shows zeros beside a total of 3.
    run("INSERT INTO BudgetDetails VALUES (-5, 761, 'R1', 'C', 3)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case ends its year to date on 1 March 2024, before the report starts, and gets
        // no YTD field, just as the case ending on the report's last day does.
        auto rs = reports().BudgetActual(c.buid, {}, {}, c.cash, c.ytd);
        const QStringList rows = report(rs, {apr24, may24, oct24, nov24, mar25});
        EXPECT_EQ(rows.at(0), QLatin1String(c.r1));
        if (c.s3) {
            // Finds the heading line that opens the S3 section. If there is none, the index
            // becomes -1 and the assertion stops the test with the whole report in its message.
            int at = 0;
            while (at < rows.size() && !rows.at(at).startsWith(QLatin1String("S3 H"))) ++at;
            if (at == rows.size()) at = -1;
            ASSERT_GE(at, 0) << rows.join('\n').toStdString();
            // The section is four lines in fixed order: heading, additions, disposals and total.
            EXPECT_EQ(rows.mid(at, 4).join(';'), QLatin1String(c.s3));
        }
    }
    auto rs = reports().BudgetActual(-5, {}, {}, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 3, 1));
    // The same call read for June shows where the total of 3 comes from.
    EXPECT_EQ(report(rs, {761}).at(0), QStringLiteral("R1 C Actual R1 - Milk: 3 | no | 3"));

    // A budget number without its header.
    try {
        // The call has to throw. If it returns, the next line records a failure, since the checks
        // in the catch block would otherwise be skipped unnoticed.
        reports().BudgetActual(9);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 54320);
        EXPECT_EQ(e.Source(), QStringLiteral("Budget Actual Query"));
        EXPECT_EQ(e.Description(), QStringLiteral("Unable to Locate Header for Budget IDNo 9"));
    }
}

// With net figures, a payment is divided between the nominal of its invoice and a VAT line. Only
// nominal V0 is set up for VAT, yet the report has both a V0 refunds line and a W0 payments line.
TEST_F(clsBudgetReportsBudgetActual, NetFiguresPutTheirVatOnTheVatLines)
{
    // A stock nominal whose stock type was never written: listed, and its
    // purchase's VAT reaches the VAT payments line.
    nominal("S", 5, "Seed", "NULL");
    // The payment of 120 covers 100 net and 20 VAT. The 100 appears as an addition to S5 and the
    // 20 on W0 among the expenses.
    line(1, 2, "05/01/2024", "P1", "P", "S5", 100, 20);
    payment(1, 1, "05/02/2024", 120);
    // The receipt of 210 is divided the same way: 200 on R1 and 10 on V0, both within revenues.
    line(2, 1, "05/01/2024", "S1", "S", "R1", 200, 10);
    payment(2, 2, "05/03/2024", 210);
    // Budget 0 asks for no forecast. The first true selects net figures and the second suppresses
    // zero lines, which is why S3 and E12 are missing from the result.
    auto rs = reports().BudgetActual(0, {}, {}, vb::DateSerial(2024, 10, 31), {}, {}, {}, true, true);
    // The margin is 210 - 20 = 190. The stock purchase of 100 is taken off below it, which leaves
    // a flow of 90, the sum of money in less money out: 210 - 120.
    EXPECT_EQ(report(rs, {may24}),
              (QStringList{"R1 C Actual R1 - Milk: 200 | 200 | 200", "V0 C Actual V0 - VAT Refunds: 10 | 10 | 10",
                           "TOT1 - Actual -: 210 | 210 | 210", "- - - -: - | - | -",
                           "W0 C Actual W0 - VAT Payments: 20 | 20 | 20", "TOT2 - Actual -: 20 | 20 | 20",
                           "- - - -: - | - | -", "S5 H - S5 - Seed: - | - | -",
                           "S5 A Actual S5 Additions: 100 | 100 | 100", "TOT3 - Actual -: 100 | 100 | 100",
                           "- - - -: - | - | -", "- - - REVENUES: 210 | 210 | 210",
                           "- - - less EXPENSES: 20 | 20 | 20", "TOT - - 'MARGIN': 190 | 190 | 190",
                           "- - - -: - | - | -", "- - - LIABILITIES: 0 | 0 | 0", "- - - less STOCKS: 100 | 100 | 100",
                           "- - - less ASSETS: 0 | 0 | 0", "TOT - - TOTAL 'FLOW': 90 | 90 | 90",
                           "- - - -: - | - | -", "TOT - - CUMULATIVE: 90 | - | -", "- - - -: - | - | -",
                           "TOT - - BALANCE (£0.00): 90 | - | -"}));
}

// Naming an account adds a section for its transfers to and from other accounts. Seen from B1,
// money leaving is a disposal and money arriving is an addition.
TEST_F(clsBudgetReportsBudgetActual, TransfersOfTheChosenAccount)
{
    transfer(10, "05/01/2024", "B1", "C1", 70);    // to cash: a disposal
    transfer(20, "05/02/2024", "C1", "B1", 20);    // from cash: an addition
    nominal("C", 1, "Cash");
    // T0 is the code under which transfers are budgeted. November is after the cash date, so these
    // 5 appear as an addition there.
    budget(nov24, "T0", "A", 5);
    auto rs = reports().BudgetActual(1, {}, {}, vb::DateSerial(2024, 10, 31), {}, {}, QStringLiteral("B1"), false,
                                     true, 1000.0);
    QStringList rows = report(rs, {may24, nov24});
    const int at = static_cast<int>(rows.indexOf(QStringLiteral("T0 H - T0 - Inter Pay A/c Transfers: - - | - | -")));
    // Stops here when the heading is missing, because an index of -1 would make the slice below
    // start at the top of the report.
    ASSERT_GE(at, 0) << rows.join('\n').toStdString();
    // May gives 20 - 70 = -50 and November the budgeted 5. The opening 1000 therefore becomes 950
    // and then 955, and the total is 25 - 70 = -45.
    EXPECT_EQ(rows.mid(at + 1),
              (QStringList{"T0 A - Additions: 20 5 | 20 | 25", "T0 D - Disposals: 70 0 | 70 | 70",
                           "TOT - - -: -50 5 | -50 | -45", "- - - -: - - | - | -",
                           "TOT - - BALANCE (£1,000.00): 950 955 | - | -"}));
    // As invoiced: no balance line.
    rs = reports().BudgetActual(1, {}, {}, vb::DateSerial(2024, 10, 31), {}, {}, QStringLiteral("B1"), false, true,
                                0, false, false, nullptr, nullptr, true);
    rows = report(rs, {may24});
    EXPECT_FALSE(rows.last().contains(QStringLiteral("BALANCE")));
}

// In a comparison each line becomes three rows: actual, budget and variance. A variance is
// positive when it favours cash, so the same shortfall of 100 against budget counts as -100 on
// revenue and 100 on an expense.
TEST_F(clsBudgetReportsBudgetActual, ComparisonRowsAndVariances)
{
    line(1, 2, "05/01/2024", "P1", "P", "E12", 900, 0);
    payment(1, 1, "05/02/2024", 900);
    line(2, 1, "05/01/2024", "S1", "S", "R1", 900, 0);
    payment(2, 2, "05/03/2024", 900);
    budget(may24, "E12", "C", 1000);
    budget(may24, "R1", "C", 1000);
    // Later than the year to date, so it shows in the budget rows only: their total is 1000 + 400
    // = 1400, while the actual and variance rows leave November and Total blank.
    budget(nov24, "R1", "C", 400);
    // The year to date ends in October: actuals and variances stop there.
    auto rs = reports().BudgetActual(1, {}, {}, vb::DateSerial(2024, 10, 31), vb::DateSerial(2024, 10, 31), {}, {},
                                     false, true, 0, true);
    const QStringList rows = report(rs, {may24, nov24});
    EXPECT_EQ(rows.mid(0, 8),
              (QStringList{"R1 C Actual R1 - Milk: 900 - | 900 | -", "R1 C Budget -: 1000 400 | 1000 | 1400",
                           "R1 C Variance -: -100 - | -100 | -", "TOT1 - Actual -: 900 - | 900 | -",
                           "TOT1 - Budget -: 1000 400 | 1000 | 1400", "TOT1 - Variance -: -100 - | -100 | -",
                           "- - - -: - - | - | -", "E12 C Actual E12 - Feed: 900 - | 900 | -"}));
    // Each line takes three rows and a blank row closes the revenue section, so E12 holds rows 7
    // to 9 and TOT2 rows 10 to 12, with the variance last in each group.
    EXPECT_EQ(rows.at(9), QStringLiteral("E12 C Variance -: 100 - | 100 | -"));
    EXPECT_EQ(rows.at(12), QStringLiteral("TOT2 - Variance -: 100 - | 100 | -"));
    // No cumulative and no balance line.
    EXPECT_FALSE(rows.join('\n').contains(QStringLiteral("CUMULATIVE")));
    EXPECT_FALSE(rows.join('\n').contains(QStringLiteral("BALANCE")));
    EXPECT_TRUE(rows.contains(QStringLiteral("TOT - Variance -: 0 - | 0 | -")));   // the margin's variance
}

// Covers a set of budget lines handed in by the caller, then a comparison whose year to date
// reaches the end of the report.
TEST_F(clsBudgetReportsBudgetActual, CallersBudgetLinesAndYearToDateAtTheEnd)
{
    budget(nov24, "R1", "C", 800);
    budget(nov24, "R1", "C", 7, 2);   // another budget's line
    // The caller's own lines are read whole, and its position stays.
    jet::RecordsetPtr mine = open("SELECT * FROM BudgetDetails ORDER BY BUDValue");
    // Sorted by value, the last row is the one with 800. The report must read both rows and still
    // leave the caller on this one.
    mine->MoveLast();
    auto rs = reports().BudgetActual(1, {}, {}, vb::DateSerial(2024, 10, 31), {}, {}, {}, false, false, 0, false,
                                     false, nullptr, &mine);
    // 800 and 7 are added although the second belongs to budget 2: lines handed in are not
    // filtered by budget number. November is past the cash date, so the year to date is 0.
    EXPECT_EQ(report(rs, {nov24}).at(0), QStringLiteral("R1 C Actual R1 - Milk: 807 | 0 | 807"));
    EXPECT_EQ(mine->Fields("BUDValue").Value().ToDouble(), 800.0);

    // Comparison with the year to date at the end: every row every month and Total, no YTD field.
    line(1, 1, "05/10/2024", "S1", "S", "R1", 300, 0);
    payment(1, 1, "05/20/2024", 300);
    // No set is handed in this time, so the lines of budget 1 alone are read and the budget row
    // shows 800, not 807.
    rs = reports().BudgetActual(1, {}, {}, vb::DateSerial(2024, 10, 31), vb::DateSerial(2025, 3, 31), {}, {}, false,
                                false, 0, true);
    // November's actual is 0 and not blank, because the year to date now covers every month. The
    // variances 300 and -800 add up to -500.
    EXPECT_EQ(report(rs, {may24, nov24}).mid(0, 3),
              (QStringList{"R1 C Actual R1 - Milk: 300 0 | no | 300", "R1 C Budget -: 0 800 | no | 800",
                           "R1 C Variance -: 300 -800 | no | -500"}));
}

} // namespace clsBudgetReports_BudgetActual_tests
