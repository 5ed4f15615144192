// The simple budget comparison of a report month and a period.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_ComparisonSimple_tests {

// Fixture for the comparison with six figures a line. It writes nominals and budget 1, and lines()
// turns the result into one string per row. No year-end dates are set, since the tests pass their
// own period.
class clsBudgetReportsComparisonSimple : public budgettest::BudgetDataSet {
protected:
    void SetUp() override
    {
        BudgetDataSet::SetUp();
        nominal("R", 1, "Milk");
        nominal("V", 0, "VAT");
        nominal("E", 12, "Feed");
        nominal("S", 3, "Feed stock");
        nominal("B", 1, "Bank");
        nominal("C", 1, "Cash");
        run("INSERT INTO Budgets VALUES (1, 'Main')");
    }
    void budget(int month, const char* nom, const char* recType, double value)
    {
        run(QStringLiteral("INSERT INTO BudgetDetails VALUES (1, %1, '%2', '%3', %4)")
                .arg(month).arg(QLatin1String(nom), QLatin1String(recType)).arg(value));
    }
    // Fields "1" to "3" are actual, budget and variance of the report month, and "4" to "6" the
    // same for the whole period. The loop leaves the set at its end.
    QStringList lines(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        // Blank cells print as "-" and zeros as "0", so heading and spacer rows differ from lines
        // without movement.
        const auto text = [](const vb::Variant& v) {
            const QString t = v.IsNull() || v.IsEmpty() ? QString() : v.ToString().trimmed();
            return t.isEmpty() ? QStringLiteral("-") : t;
        };
        QStringList out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (int k = 1; k <= 6; ++k) cells << text(rs->Fields(QString::number(k)).Value());
            out << QStringLiteral("%1 %2 %3: %4")
                       .arg(text(rs->Fields("Code").Value()), text(rs->Fields("Type").Value()),
                            text(rs->Fields("FullNomCode").Value()), cells.join(' '));
        }
        return out;
    }
};

TEST_F(clsBudgetReportsComparisonSimple, MonthAndPeriodWithVariancesSignedForCash)
{
    // April to October 2024; October (765) is the report month.
    line(1, 2, "10/01/2024", "P1", "P", "E12", 900, 0);
    payment(1, 1, "10/02/2024", 900);
    line(2, 1, "10/01/2024", "S1", "S", "R1", 900, 0);
    payment(2, 2, "10/03/2024", 900);
    // A May purchase lies in the period but not in the report month, so S3 shows 0 for the month
    // and 100 for the period.
    line(3, 2, "05/01/2024", "P2", "P", "S3", 100, 0);
    payment(3, 3, "05/02/2024", 100);
    // Money leaving B1 for C1, which the report for account B1 shows as a disposal of 70.
    transfer(10, "10/05/2024", "B1", "C1", 70);
    budget(765, "E12", "C", 1000);
    budget(765, "R1", "C", 1000);
    budget(761, "S3", "A", 80);
    budget(765, "T0", "A", 5);
    budget(766, "R1", "C", 999);   // after the period
    // The report month is the month of the end date. Naming B1 adds the transfer section, and the
    // final true suppresses zero lines such as the S3 disposals.
    auto rs = reports().BudgetActualComparisonSimple(1, vb::DateSerial(2024, 4, 1), vb::DateSerial(2024, 10, 31), {},
                                                     QStringLiteral("B1"), false, true);
    // The set comes back standing on its last line. This has to be checked before lines() moves
    // it.
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), QStringLiteral("TOT"));   // on the last line
    // Revenue variances are actual less budget, 900 - 1000 = -100, and those of expenses, stocks
    // and disposals are budget less actual, 80 - 100 = -20 for S3. Totals of flows follow the
    // revenue rule: -100 - (-80) = -20, and for transfers -70 - 5 = -75.
    EXPECT_EQ(lines(rs), (QStringList{
                             "R1 C R1 - Milk: 900 1000 -100 900 1000 -100",
                             "TOT1 - -: 900 1000 -100 900 1000 -100",
                             "- - -: - - - - - -",
                             "E12 C E12 - Feed: 900 1000 100 900 1000 100",
                             "TOT2 - -: 900 1000 100 900 1000 100",
                             "- - -: - - - - - -",
                             "S3 H S3 - Feed stock: - - - - - -",
                             "S3 A S3 Additions: 0 0 0 100 80 -20",
                             "TOT3 - -: 0 0 0 100 80 -20",
                             "- - -: - - - - - -",
                             "- - REVENUES: 900 1000 -100 900 1000 -100",
                             "- - less EXPENSES: 900 1000 100 900 1000 100",
                             "TOT - 'MARGIN': 0 0 0 0 0 0",
                             "- - -: - - - - - -",
                             "- - LIABILITIES: 0 0 0 0 0 0",
                             "- - less STOCKS: 0 0 0 100 80 -20",
                             "- - less ASSETS: 0 0 0 0 0 0",
                             "TOT - TOTAL 'FLOW': 0 0 0 -100 -80 -20",
                             "- - -: - - - - - -",
                             "T0 H T0 - Inter Pay A/c Transfers: - - - - - -",
                             "T0 A Additions: 0 5 -5 0 5 -5",
                             "T0 D Disposals: 70 0 -70 70 0 -70",
                             "TOT - -: -70 5 -75 -70 5 -75",
                         }));

    try {
        // Budget 4 has neither header nor lines, and the call must throw. The number is the one
        // BudgetActual uses, but the text differs.
        reports().BudgetActualComparisonSimple(4);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 54320);
        EXPECT_EQ(e.Description(), QStringLiteral("Unable to Locate Data for Budget IDNo 4"));
    }
}

TEST_F(clsBudgetReportsComparisonSimple, EndBeforeStartAndNetVat)
{
    // Dated on the start day itself, so it still counts when the period shrinks to that day.
    line(1, 2, "04/01/2024", "P1", "P", "E12", 100, 20);
    payment(1, 1, "04/01/2024", 120);
    budget(759, "E12", "C", 50);
    // The end before the start: that one day and its month.
    auto rs = reports().BudgetActualComparisonSimple(1, vb::DateSerial(2024, 4, 1), vb::DateSerial(2024, 3, 1), {}, {},
                                                     true);
    const QStringList out = lines(rs);
    // Month and period hold the same single payment and the same April budget, so both triples are
    // 100, 50 and 50 - 100 = -50.
    EXPECT_TRUE(out.contains(QStringLiteral("E12 C E12 - Feed: 100 50 -50 100 50 -50")));
    // Net figures move the 20 of VAT to its own line. It has no budget, so the variance is the
    // full -20.
    EXPECT_TRUE(out.contains(QStringLiteral("W0 C W0 - VAT Payments: 20 0 -20 20 0 -20")));
    // Without zero suppression lines of zeros stay.
    EXPECT_TRUE(out.contains(QStringLiteral("S3 D S3 Disposals: 0 0 0 0 0 0")));
}

} // namespace clsBudgetReports_ComparisonSimple_tests
