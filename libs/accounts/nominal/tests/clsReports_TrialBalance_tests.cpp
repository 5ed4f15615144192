// The trial balance on a small set of monthly totals: this year runs from
// month 747 to 758, last year from 735 to 746.
#include "libs/accounts/nominal/tests/NominalDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace clsReports_TrialBalance_tests {

// Twelve months each with no gap between them (735 + 12 = 747). Opening balances in these tests
// are put in the first month of this year.
constexpr int kFirstCY = 747, kLastCY = 758, kFirstLY = 735, kLastLY = 746;

// Each test fills the totals itself, then either reads the query's SQL directly or goes through
// laidOut to check the finished grid.
class TrialBalance : public nominaltest::NominalDataSet {
protected:
    // Runs the trial balance and lays it out as the accounts form does.
    QStringList laidOut(vb::Currency* debit = nullptr, vb::Currency* credit = nullptr, bool opening = false)
    {
        vb::Currency d, c;
        QString sql;
        // The totals come back through d and c, and the SQL that rereads the filled lines through
        // sql. The recordset is only checked for being there and then closed, because
        // FormatTBReport works from m_rsRptData, which is opened from that SQL.
        jet::RecordsetPtr lines =
            reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, &d, &c, false, opening, &sql, true);
        EXPECT_TRUE(lines);
        if (lines) lines->Close();
        reports.m_rsRptData = adoOpen(sql);
        nominaltest::loadGrid(grid(), *reports.m_rsRptData);
        reports.FormatTBReport(d, c);
        if (debit) *debit = d;
        if (credit) *credit = c;
        return ledgertest::gridLines(grid());
    }

    // The working table's name ends in g_strPCID, so the test has to build it the same way to read
    // the rows a fill left behind.
    QString work() const { return QStringLiteral("[TEMP_TB_DATA") + g->g_strPCID + QLatin1Char(']'); }
};

TEST_F(TrialBalance, LinesGroupUnderHeadingsByTypeAndSide)
{
    nominal("E", 1, "Feed");
    nominal("E", 2, "Vet");
    nominal("R", 1, "Milk");
    nominal("A", 1, "Tractor");
    nominal("A", 2, "Trailer");
    nominal("L", 1, "Loan");
    nominal("S", 1, "Fertiliser");
    tot("E1", "C", kLastCY, 2, 500);
    tot("E2", "C", kLastCY, 2, -40);      // a negative expense: a credit
    tot("R1", "C", kLastCY, 2, 800);
    tot("A1", "O", kFirstCY, 2, 1000);
    tot("A1", "A", 750, 2, 200);
    tot("A1", "L", 751, 2, 100);
    tot("A2", "G", 752, 2, 30);           // written back: depreciation of -30
    tot("L1", "O", kFirstCY, 2, -60);     // a negative liability: a debit
    tot("S1", "O", kFirstCY, 2, 300);
    tot("S1", "C", kLastCY, 2, 999);      // stocks show by opening and movements
    tot("B1", "C", kLastCY, 2, 0);        // a zero line goes
    tot("P0", "O", kFirstCY, 2, 250);
    tot("P10", "O", kFirstCY, 2, 5);      // a longer profit code: a group of its own
    tot("P1", "C", kLastCY, 2, 777);      // the year's profit never shows
    tot("Y1", "C", kLastCY, 2, 70);
    tot("X1", "C", kLastCY, 2, 90);
    tot("M3", "C", kLastCY, 2, 55);       // listed, not totalled
    tot("E1", "C", kLastLY, 1, 123);      // last year stays out of the grid

    vb::Currency debit, credit;
    const QStringList lines = laidOut(&debit, &credit);
    const QStringList expected = {
        "0:Account Type|Code|Description|Debit £|Credit £",
        "0:EXPENSES|E1|Feed|500.00|",
        "0: |E2|Vet||40.00",
        "0:||||",
        "0:REVENUES|R1|Milk||800.00",
        "0:||||",
        "0:STOCKS (Opening)|S1|Fertiliser|300.00|",
        "0:||||",
        "0:ASSETS (Opening)|A1|Tractor|1,000.00|",
        "0:||||",
        "0:ASSETS (Addition)|A1|Tractor|200.00|",
        "0:||||",
        "0:ASSETS (Depreciation)|A1|Tractor||100.00",
        "0: |A2|Trailer|30.00|",
        "0:||||",
        "0:LIABILITIES (Opening)|L1|Loan|60.00|",
        "0:||||",
        "0:DEBTORS|X1||90.00|",
        "0:||||",
        "0:CREDITORS|Y1|||70.00",
        "0:||||",
        "0:PROFIT B/F|P0|||250.00",
        "0:||||",
        "0:PROFIT B/F|P10|||5.00",
        "0:||||",
        "0:|M3||55.00|",
        "0:|||2,180.00|1,265.00",
    };
    // Compared as one text, so that a failure shows the differing grid lines side by side.
    EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());
    // Debits are 500 + 300 + 1000 + 200 + 30 + 60 + 90 = 2180; M3's 55 would make it 2235. Credits
    // are 40 + 800 + 100 + 70 + 250 + 5 = 1265.
    EXPECT_EQ(debit, vb::Currency::FromDouble(2180));
    EXPECT_EQ(credit, vb::Currency::FromDouble(1265));
}

TEST_F(TrialBalance, TotalsWithinAnEighthOfAPennyBalance)
{
    // The limit is a difference of 0.0125 either way, itself included. At 1000.0125 and 999.9875
    // the credit total is set to the debit total of 1000; at 1000.0126 and 999.9874 it stays as it
    // was.
    const struct {
        double revenue;
        double credit;
    } cases[] = {{1000.0125, 1000.0}, {1000.0126, 1000.0126}, {999.9875, 1000.0}, {999.9874, 999.9874}};
    nominal("E", 1, "Feed");
    nominal("R", 1, "Milk");
    tot("E1", "C", kLastCY, 2, 1000);
    for (const auto& c : cases) {
        // The last case's revenue has to go first, or the second case would total 2000.0251
        // instead of 1000.0126.
        run(QStringLiteral("DELETE FROM NomTotsMonthly WHERE NomTotNom = 'R1'"));
        tot("R1", "C", kLastCY, 2, c.revenue);
        vb::Currency debit, credit;
        reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, &debit, &credit, false, false, nullptr, false);
        EXPECT_EQ(debit, vb::Currency::FromDouble(1000)) << c.revenue;
        EXPECT_EQ(credit, vb::Currency::FromDouble(c.credit)) << c.revenue;
    }
}

TEST_F(TrialBalance, OpeningBalanceListsOnlyOpeningsOfBalanceAccounts)
{
    nominal("A", 1, "Tractor");
    // Openings on E, R and W codes must not be listed. If they were counted, the debit total would
    // be 1,015.00 instead of 1,000.00.
    tot("E1", "O", kFirstCY, 2, 5);
    tot("R1", "O", kFirstCY, 2, 5);
    tot("W1", "O", kFirstCY, 2, 5);
    tot("A1", "O", kFirstCY, 2, 1000);
    // A movement during the year, left out although its account is listed for its opening.
    tot("A1", "A", 750, 2, 200);
    tot("B1", "C", kLastCY, 2, 20);
    const QStringList lines = laidOut(nullptr, nullptr, true);
    // The heading row is skipped. The total row shows 0.00 for the empty credit side, not a blank
    // as the lines do.
    EXPECT_EQ(lines.mid(1).join('\n').toStdString(),
              QStringList({"0:ASSETS (Opening)|A1|Tractor|1,000.00|", "0:|||1,000.00|0.00"}).join('\n').toStdString());
}

TEST_F(TrialBalance, NoTotalsGiveTheNoRecordsLine)
{
    vb::Currency debit = vb::Currency::FromDouble(9), credit = vb::Currency::FromDouble(9);
    const QStringList lines = laidOut(&debit, &credit);
    EXPECT_EQ(debit, vb::Currency());
    EXPECT_EQ(credit, vb::Currency());
    // Stops the test here if the row is missing, since lines[1] is read next. The 8 before the
    // colon marks the no-records row; ordinary lines carry 0.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("8:No Records Found..."))) << lines[1].toStdString();
}

TEST_F(TrialBalance, LastYearColumnsComeOnRequestOnly)
{
    nominal("R", 1, "Milk");
    tot("R1", "C", kLastCY, 2, 800);
    tot("R1", "C", kLastLY, 1, 700);
    QString sql;
    reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, nullptr, nullptr, true, false, &sql, false);
    // The last four cells are this year's debit and credit, then last year's: 0 and 800, 0 and
    // 700.
    EXPECT_EQ(rowsOf(sql), QStringList({" |R1|Milk|C|0|800|0|700"}));
}

TEST_F(TrialBalance, RefusedFillLeavesTheWorkingTableAsItWas)
{
    nominal("R", 1, "Milk");
    tot("R1", "C", kLastCY, 2, 800);
    reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, nullptr, nullptr, false, false, nullptr, false);
    const QStringList before = rowsOf(QStringLiteral("SELECT * FROM ") + work());
    // Without this row the comparison at the end could pass on two empty lists.
    ASSERT_EQ(before.size(), 1);
    // With the source table gone the second fill must fail. The row from the first fill has to
    // survive, so clearing and refilling must take effect together or not at all.
    run("DROP TABLE NomTotsMonthly");
    EXPECT_THROW(reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, nullptr, nullptr, false, false, nullptr,
                                       false),
                 vb::Error);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM ") + work()), before);
}

} // namespace clsReports_TrialBalance_tests
