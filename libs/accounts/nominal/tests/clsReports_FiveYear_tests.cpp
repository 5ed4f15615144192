// The five-year summary data over accounting years ending 31 March, the
// current one 31/03/2024.
#include "libs/accounts/nominal/tests/NominalDataSet.h"

#include "platform/jet/TableDefObjects.h"

#include <gtest/gtest.h>

namespace clsReports_FiveYear_tests {

// Runs the summary in two stages. The summary method fills a recordset and the list of year ends
// from the ledger; the grid tests then hand both to the reports object and format them. Both must
// be set before FormatFiveYearSummaryGrid, which takes its lines from the one and its column
// headings from the other.
class FiveYearSummary : public nominaltest::NominalDataSet {
protected:
    void SetUp() override
    {
        NominalDataSet::SetUp();
        g->g_dtmThisYE = vb::DateSerial(2024, 3, 31);
        g->g_dtmLastYE = vb::DateSerial(2023, 3, 31);
        // The earlier year ends run from newest to oldest. They have to reach well past five
        // years, because a test that starts two years back shows columns down to 31/03/2018.
        pf->SetPreviousYEDates(g->g_dtmThisYE, g->g_dtmLastYE,
                               QStringLiteral("31/03/2022,31/03/2021,31/03/2020,31/03/2019,31/03/2018,31/03/2017"));
        run("CREATE TABLE [Usage] (UseDate DATETIME, UseTradNom TEXT(4), UseNegTrad TEXT(4), UseValue CURRENCY)");
        run("CREATE TABLE StockTake (STKDate DATETIME, STKTradNom TEXT(4), STKValueGain CURRENCY, "
            "STKDSIDType TEXT(2))");
        nominal("E", 1, "Feed");
        nominal("E", 2, "Vet");
        nominal("E", 3, "Rent");
        nominal("E", 4, "Sundries");
        nominal("R", 1, "Milk");
        nominal("B", 1, "Bank");
    }

    // Each row: type, number, then each year's text and entry flag.
    QStringList summary(std::int32_t currentYear, vb::Variant* yearEnds = nullptr)
    {
        // The query sorts E before R, yet the summary comes back with revenues first, so that
        // order is made by GetFiveYearSummaryData.
        jet::RecordsetPtr noms = g->DBDll->CreateQueryDef(
            QString(), QStringLiteral("SELECT NomType & NomNo AS Code, NomType & NomNo & ' - ' & NomDesc AS FullNomCode "
                                      "FROM NominalCodes WHERE NomType IN ('R', 'E') ORDER BY NomType, NomNo"))
                                         ->OpenRecordset(jet::dbOpenSnapshot);
        std::shared_ptr<jet::ado::Recordset> rs;
        reports.GetFiveYearSummaryData(currentYear, noms, yearEnds, &rs);
        // Kept in the fixture so that a test can pass the same recordset on to the formatter after
        // this call.
        summaryData = rs;
        QStringList out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells{vb::NzStr(rs->Fields("NominalType").Value()) + vb::NzStr(rs->Fields("NominalNo").Value())};
            for (int k = 1; k <= 5; ++k) {
                const QString year = QStringLiteral("Year%1").arg(k);
                // The star shows the entry flag. It tells an account whose entries add up to
                // nothing, "0.00*", from one without entries, "0.00".
                cells << vb::NzStr(rs->Fields(year + QStringLiteral("Value")).Value())
                             + (vb::CBool(rs->Fields(year + QStringLiteral("ActualValues")).Value()) ? "*" : "");
            }
            out << cells.join('|');
        }
        return out;
    }

    // Dates are written month first, so 06/01/2023 is 1 June 2023 and falls in the year to
    // 31/03/2024.
    void ledger()
    {
        line(1, 1, "06/01/2023", "A", "S", 100, 0, 0, "N", "01/01/1961", "R1");
        line(2, 1, "03/31/2023", "B", "S", 50, 0, 0, "N", "01/01/1961", "R1");    // on a year end: that year
        line(3, 2, "05/01/2019", "C", "P", 30, 0, 0, "N", "01/01/1961", "E1");    // the oldest year of five
        line(4, 2, "05/01/2018", "D", "P", 999, 0, 0, "N", "01/01/1961", "E1");   // before it: left out
        line(5, 2, "06/01/2023", "E", "F", 20, 0, 0, "N", "01/01/1961", "E1");    // a transfer out turns
        line(6, 2, "06/01/2023", "F", "P", 10, 0, 0, "N", "01/01/1961", "E4");
        line(7, 2, "06/02/2023", "G", "F", 10, 0, 0, "N", "01/01/1961", "E4");    // adds up to 0
        // Before, an entry on an account that was not asked for failed the call.
        line(8, 2, "06/02/2023", "H", "P", 70, 0, 0, "N", "01/01/1961", "R9");
        line(9, 2, "06/02/2023", "I", "P", 70, 0, 0, "N", "01/01/1961", "B1");    // not revenue or expense
        // UseTradNom books the value as it stands and UseNegTrad books it turned: E2 gets 40 in
        // the year to 31/03/2023, R1 gets -10 in the year to 31/03/2022.
        run("INSERT INTO [Usage] VALUES (#07/01/2022#, 'E2', '', 40)");
        run("INSERT INTO [Usage] VALUES (#07/01/2021#, '', 'R1', 10)");           // booked turned
        // The two stock takes on E2 make 15 - 5 = 10 in the year to 31/03/2021.
        run("INSERT INTO StockTake VALUES (#08/01/2020#, 'E2', 15, 'ZR')");
        run("INSERT INTO StockTake VALUES (#08/01/2020#, 'E2', 5, 'AA')");        // turned for stocked items
    }

    std::shared_ptr<jet::ado::Recordset> summaryData;
};

TEST_F(FiveYearSummary, EntriesFallIntoTheYearThatEndsOnOrAfterThem)
{
    ledger();
    vb::Variant yearEnds;
    // Columns run from the newest year to the oldest. The 999 of 1 May 2018 belongs to the year to
    // 31/03/2019, one before the last column, so E1 shows 30.00 there. R9 and B1 get no row.
    EXPECT_EQ(summary(0, &yearEnds),
              QStringList({"R1|100.00*|50.00*|-10.00*|0.00|0.00", "E1|-20.00*|0.00|0.00|0.00|30.00*",
                           "E2|0.00|40.00*|0.00|10.00*|0.00", "E3|0.00|0.00|0.00|0.00|0.00",
                           "E4|0.00*|0.00|0.00|0.00|0.00"}));
    QStringList ends;
    for (const vb::Variant& v : yearEnds.ArrayRef()) ends << vb::Format(v, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ends, QStringList({"31/03/2024", "31/03/2023", "31/03/2022", "31/03/2021", "31/03/2020"}));

    // A year back: this year's entries stay out.
    EXPECT_EQ(summary(-1).value(0).toStdString(), "R1|50.00*|-10.00*|0.00|0.00|0.00");
}

TEST_F(FiveYearSummary, GridHasRevenuesThenExpensesWithTotalsAndDifferences)
{
    ledger();
    vb::Variant yearEnds;
    summary(0, &yearEnds);
    reports.m_rsRptData = summaryData;
    reports.m_vntRptData = yearEnds;
    grid().Rows(2);
    grid().FixedRows(1);
    reports.FormatFiveYearSummaryGrid();
    const QStringList all = {"0:Nominal|To 31/03/24|To 31/03/23|To 31/03/22|To 31/03/21|To 31/03/20",
                             "5:Revenues|Revenues|Revenues|Revenues|Revenues|Revenues",
                             "0:R1 - Milk|100.00|50.00|-10.00|0.00|0.00",
                             "2:Total for Revenues:|100.00|50.00|-10.00|0.00|0.00",
                             "4:|||||",
                             "5:Expenses|Expenses|Expenses|Expenses|Expenses|Expenses",
                             "0:E1 - Feed|-20.00|0.00|0.00|0.00|30.00",
                             "0:E2 - Vet|0.00|40.00|0.00|10.00|0.00",
                             "0:E3 - Rent|0.00|0.00|0.00|0.00|0.00",
                             "0:E4 - Sundries|0.00|0.00|0.00|0.00|0.00",
                             "2:Total for Expenses:|-20.00|40.00|0.00|10.00|30.00",
                             "4:|||||"};
    EXPECT_EQ(ledgertest::gridLines(grid()).join('\n').toStdString(), all.join('\n').toStdString());
    // The difference columns are found by name through the dictionary. Five years give four
    // differences, each year against the one before it, and the oldest has none.
    auto diffs = [this](long row) {
        QStringList d;
        for (int k = 1; k <= 4; ++k)
            d << grid().TextMatrix(row, vb::CLng(reports.dicDef().Item(vb::Variant(QStringLiteral("Year%1Diff").arg(k)))));
        return d.join('|').toStdString();
    };
    // R1 goes from 50 to 100, which is 100%. From -10 to 50 gives Pos, from 0 to -10 gives Neg,
    // and 0 against 0 stays blank.
    EXPECT_EQ(diffs(2), "100%|Pos|Neg|");
    // Row 7 is E2 with 0, 40, 0, 10, 0: where one of the two years is 0, the word for the
    // direction stands instead of a percentage.
    EXPECT_EQ(diffs(7), "Neg|Pos|Neg|Pos");
    EXPECT_TRUE(grid().Enabled());

    // Ticked, the accounts without an entry in any year go.
    form.chkHideZeros->Value(1);
    // The data is gathered again after the tick, so the setting is in force for both the summary
    // and the layout.
    summary(0, &yearEnds);
    reports.m_rsRptData = summaryData;
    grid().Rows(2);
    reports.FormatFiveYearSummaryGrid();
    QStringList hidden = all;
    hidden.removeAt(8);
    EXPECT_EQ(ledgertest::gridLines(grid()).join('\n').toStdString(), hidden.join('\n').toStdString());
}

TEST_F(FiveYearSummary, NoAccountsLeaveTheHeadingsAndADisabledGrid)
{
    run("DELETE FROM NominalCodes");
    vb::Variant yearEnds;
    // Starting two years back also proves that the headings come from the year ends, since there
    // is no account row to take them from.
    EXPECT_TRUE(summary(-2, &yearEnds).isEmpty());
    reports.m_rsRptData = summaryData;
    reports.m_vntRptData = yearEnds;
    grid().Rows(2);
    grid().FixedRows(1);
    reports.FormatFiveYearSummaryGrid();
    EXPECT_EQ(ledgertest::gridLines(grid()).value(0).toStdString(),
              "0:Nominal|To 31/03/22|To 31/03/21|To 31/03/20|To 31/03/19|To 31/03/18");
    // With no account to pick, the grid is left disabled, where the filled grid of the test before
    // is enabled.
    EXPECT_FALSE(grid().Enabled());
}

} // namespace clsReports_FiveYear_tests
