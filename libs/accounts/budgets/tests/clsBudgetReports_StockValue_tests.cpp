// The stock value flow: income and expenditure of the stock nominals month
// by month, and the saved query it keeps for the length of a call.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_StockValue_tests {

// Runs the stock value report over a small data set and compares it cell by cell with expected
// text. SetUp fixes the year ends and today's date and writes the nominals and one stock item, so
// the month columns and the year-to-date place do not depend on the day the tests run. The tests
// add invoice lines and payments, take the report as a recordset, flatten it with rows() and ask
// savedFlows() whether the working query is still stored, both after a normal call and after one
// that fails.
class clsBudgetReportsStockValue : public budgettest::BudgetDataSet {
protected:
    void SetUp() override
    {
        BudgetDataSet::SetUp();
        g->g_dtmLastYE = vb::DateSerial(2024, 3, 31);
        g->g_dtmThisYE = vb::DateSerial(2025, 3, 31);
        g->g_dtmToday = vb::DateSerial(2024, 7, 15);   // year to date: June
        nominal("S", 3, "Ewes");
        nominal("S", 4, "Feed stock");
        // This nominal, described as @Empty, has no place in the expected rows, while S4, which
        // has no lines either, is listed with zeros.
        nominal("S", 9, "@Empty");
        stockItem(7, "EW", "R5", "Mule ewes");
    }
    bool savedFlows()
    {
        jet::QueryDefs& defs = g->DBDll->QueryDefs();
        // The name looked for is the fixed stem plus g_strPCID, so a query of the same stem with
        // another computer's suffix would not count.
        for (long i = 0; i < defs.Count(); ++i)
            if (defs.Item(i)->Name() == QStringLiteral("TEMP_STOCK_VALUE_CASHFLOW") + g->g_strPCID) return true;
        return false;
    }
    QStringList rows(const std::shared_ptr<jet::ado::Recordset>& rs, const QList<int>& months)
    {
        QStringList out;
        // Null and empty read alike, here as an empty text and in the figure cells as a dash,
        // which keeps a missing figure apart from a real 0.
        const auto text = [](const vb::Variant& v) { return v.IsNull() || v.IsEmpty() ? QString() : v.ToString().trimmed(); };
        // The report arrives standing on its last line, so reading starts with a rewind.
        // Afterwards the recordset is at its end, which is why the test checks the opening
        // position before calling this.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (int m : months) {
                const vb::Variant v = rs->Fields(QString::number(m)).Value();
                cells << (v.IsNull() || v.IsEmpty() ? QStringLiteral("-") : v.ToString());
            }
            const vb::Variant ytd = rs->Fields("YTD").Value(), total = rs->Fields("Total").Value();
            out << QStringLiteral("%1|%2|%3: %4 | %5 | %6")
                       .arg(text(rs->Fields("Code").Value()), text(rs->Fields("FullNomCode").Value()),
                            text(rs->Fields("Extra").Value()), cells.join(' '),
                            ytd.IsNull() || ytd.IsEmpty() ? QStringLiteral("-") : ytd.ToString(),
                            total.IsNull() || total.IsEmpty() ? QStringLiteral("-") : total.ToString());
        }
        return out;
    }
};

TEST_F(clsBudgetReportsStockValue, IncomeAndExpenditurePerNominalAndItem)
{
    line(1, 1, "05/01/2024", "S1", "S", "S3", 400.5, 0, 7);   // a sale of ewes
    payment(1, 1, "05/02/2024", 400.5);
    // Net 150 and VAT 30 are paid as 180. The first report therefore shows 180 and a flow of 400 -
    // 180 = 220, and the report net of VAT shows 150 on the same line.
    line(2, 2, "06/01/2024", "P1", "P", "S3", 150, 30, 7);    // ewes bought
    payment(2, 2, "06/03/2024", 180);
    QString headings;
    std::int32_t ytdCol = -1;
    auto rs = reports().BudgetActualStockValue({}, {}, {}, {}, false, &headings, &ytdCol);
    EXPECT_FALSE(savedFlows());
    EXPECT_EQ(rs->Fields("Code").Value().ToString().trimmed(), QStringLiteral("TOT"));   // on the flow line
    EXPECT_EQ(ytdCol, 4 + 3);   // after April, May and June
    EXPECT_TRUE(headings.startsWith(QStringLiteral("Apr '24\tMay '24\tJun '24\tY-t-Date\tJul '24")));
    // 400.5 is made whole as 400, halves to even.
    EXPECT_EQ(rows(rs, {760, 761}),
              (QStringList{"|INCOME :|: - - | - | -", "S3|0|S3 - Ewes|: - - | - | -", "S3|7|Mule ewes|: 400 0 | 400 | 400",
                           "S4|||: 0 0 | 0 | 0", "S4|0|S4 - Feed stock|: 0 0 | 0 | 0", "TOT1||Actual: 400 0 | 400 | 400",
                           "||: - - | - | -", "|EXPENDITURE :|: - - | - | -", "P3|0|S3 - Ewes|: - - | - | -",
                           "P3|7|Mule ewes|: 0 180 | 180 | 180", "P4|||: 0 0 | 0 | 0",
                           "P4|0|S4 - Feed stock|: 0 0 | 0 | 0", "TOT2||Actual: 0 180 | 180 | 180", "||: - - | - | -",
                           "TOT|FLOW|: 400 -180 | 220 | 220"}));
    // Net of VAT.
    rs = reports().BudgetActualStockValue({}, {}, {}, {}, true);
    EXPECT_EQ(rows(rs, {761}).at(9), QStringLiteral("P3|7|Mule ewes|: 150 | 150 | 150"));
}

TEST_F(clsBudgetReportsStockValue, OnlyThisComputersQueriesAndNothingLeftOnFailure)
{
    // Each name breaks the expected shape in its own way: no TEMP_ start, no computer suffix, a
    // bracket and further SQL before the suffix, and nothing at all between start and suffix.
    for (const char* name : {"Invoice", "TEMP_STOCK_VALUE_CASHFLOW", "TEMP_X] UNION SELECT * FROM Control A1B2C3D4E5F6",
                             "TEMP_A1B2C3D4E5F6"}) {
        SCOPED_TRACE(name);
        try {
            reports().StockValueGroupQuery(QString::fromLatin1(name), true);
            // Reached only when the call returns normally; without it an accepted name would pass
            // unnoticed, since the check of the error number sits in the handler.
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 5);
        }
    }
    EXPECT_FALSE(reports().StockValueGroupQuery(QStringLiteral("TEMP_STOCK_VALUE_CASHFLOWA1B2C3D4E5F6"), false).isEmpty());

    // The engine refuses the flows (their stock items' table is gone): the
    // saved query goes and the data set's rows stay as they were.
    line(1, 1, "05/01/2024", "S1", "S", "S3", 10, 0, 7);
    run("DROP TABLE Deadstock");
    const QStringList before = budgettest::budgetRows(*open("SELECT InvID, InvNet FROM Invoice"), {"InvID", "InvNet"});
    EXPECT_THROW(reports().BudgetActualStockValue(), vb::Error);
    // The error has already left the call here, so the query must have been removed on the failing
    // path too, not just at the normal end.
    EXPECT_FALSE(savedFlows());
    EXPECT_EQ(budgettest::budgetRows(*open("SELECT InvID, InvNet FROM Invoice"), {"InvID", "InvNet"}), before);
}

} // namespace clsBudgetReports_StockValue_tests
