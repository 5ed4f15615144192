// The profit and loss statement and the balance sheet on a small chart of
// accounts: this year's closing month 758 (opening 747), last year's 746
// (opening 735).
#include "libs/accounts/nominal/tests/NominalDataSet.h"

#include "libs/shared/files/FileAndPath.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace clsReports_Statements_tests {

// Month numbers run on without a break: a year covers twelve of them, 747 to 758, and last year's
// 735 to 746 ends just before. The tests store this year's totals under year ID 2 and last year's
// under 1.
constexpr int kFirstCY = 747, kLastCY = 758, kFirstLY = 735, kLastLY = 746;

// Expected lines with "~" standing for the non-breaking space of the totals column.
std::string statementLines(QStringList lines)
{
    // Expected and laid-out lines both pass through here. The laid-out ones already hold the real
    // character U+00A0, so the swap matters for the expected ones, where "~" makes it visible.
    return lines.join('\n').replace(QLatin1Char('~'), QChar(0xA0)).toStdString();
}

// Builds a chart in three levels: nominals belong to groups and groups stand under headings. A
// heading of type S opens a section and one of type T shows the running total so far. Each test
// calls laidOut, which loads, fills the grid and formats, and compares the resulting lines.
class ProfitAndLoss : public nominaltest::NominalDataSet {
protected:
    void SetUp() override
    {
        NominalDataSet::SetUp();
        heading(1, "P", "Trading", "1", "S");
        heading(2, "P", "Gross Margin", "2", "T");
        heading(3, "P", "Overheads", "3", "S");
        heading(4, "P", "Net Profit", "4", "T");
        // Non Trading comes after Net Profit, so its 50.00 of other income is shown but is not
        // part of the 500.00.
        heading(5, "P", "Non Trading", "5", "N");
        group(1, "Sales", "R", "A", 1);
        group(2, "Feed costs", "E", "B", 1);
        group(3, "Labour", "E", "A", 3);
        group(5, "Rent", "E", "B", 3);
        group(4, "Other income", "R", "A", 5);
        nominal("R", 1, "Milk", 1);
        nominal("R", 2, "Calves", 1);
        nominal("E", 1, "Feed", 2);
        nominal("E", 6, "Wages", 3);
        // Neither layout shows Rent: without totals its group and its account are both left out.
        nominal("E", 8, "Rent", 5);      // no totals: a zero line
        nominal("R", 4, "Grants", 4);
        // S1 points at the Sales group, but that group takes type R. Its 70 must not reach the
        // Sales line, which stays at 1000 + 200 = 1,200.00.
        nominal("S", 1, "Fertiliser", 1); // not a profit and loss account
        for (auto [nom, cy, ly] : {std::tuple{"R1", 1000.0, 900.0}, {"R2", 200.0, 0.0}, {"E1", 300.0, 250.0},
                                   {"E6", 400.0, 350.0}, {"R4", 50.0, 0.0}, {"S1", 70.0, 70.0}}) {
            tot(nom, "C", kLastCY, 2, cy);
            tot(nom, "C", kLastLY, 1, ly);
        }
    }

    QStringList laidOut(bool detailed)
    {
        // The order matters: the format method reworks the rows that loadGrid has put in the grid.
        // Both report calls need the same detailed flag, because the two forms have different
        // columns.
        reports.LoadPLReportData(reports.m_rsRptData, kLastCY, kLastLY, detailed);
        nominaltest::loadGrid(grid(), *reports.m_rsRptData);
        reports.FormatPLReport(detailed);
        return ledgertest::gridLines(grid());
    }
};

TEST_F(ProfitAndLoss, SummaryHasSectionSubtotalsRunningTotalsAndNoZeroLines)
{
    // This year's gross margin is 1200 - 300 = 900 and net profit 900 - 400 = 500. Last year gives
    // 900 - 250 = 650 and 650 - 350 = 300.
    EXPECT_EQ(statementLines(laidOut(false)),
              statementLines({"0:Heading|Heading|Revenue|Expenditure|Year To Date||Last Year",
                              "5:Trading|Trading|||||",
                              "0:|Sales|1,200.00|0.00|1,200.00|~|900.00",
                              "0:|Feed costs|0.00|300.00|300.00|~|250.00",
                              "0:||1,200.00|300.00||900.00|650.00",
                              "5:Gross Margin|Gross Margin||||900.00|650.00",
                              "5:Overheads|Overheads|||||",
                              "0:|Labour|||400.00|~|350.00",
                              "0:|||||400.00|350.00",
                              "5:Net Profit|Net Profit||||500.00|300.00",
                              "0:|Other income|||50.00|~|0.00"}));
}

TEST_F(ProfitAndLoss, DetailedFormShowsEachGroupOnceAndNoTradingOrOverheadsSubtotal)
{
    // The group name stands on its first account only, so R2 has a blank in that column. The
    // totals equal those of the summary form, although the Trading and Overheads subtotals are not
    // shown.
    EXPECT_EQ(statementLines(laidOut(true)),
              statementLines({"0:Heading|Heading|Nominal Description|Year To Date||Last Year",
                              "5:Trading|Trading||||",
                              "0:|Sales|R1 - Milk|1,000.00|~|900.00",
                              "0:||R2 - Calves|200.00|~|0.00",
                              "0:|Feed costs|E1 - Feed|300.00|~|250.00",
                              "5:Gross Margin|Gross Margin|||900.00|650.00",
                              "5:Overheads|Overheads||||",
                              "0:|Labour|E6 - Wages|400.00|~|350.00",
                              "5:Net Profit|Net Profit|||500.00|300.00",
                              "0:|Other income|R4 - Grants|50.00|~|0.00"}));
}

TEST_F(ProfitAndLoss, HeadingsNotPrintedKeepTheirSubtotalAndLoadedAmounts)
{
    // Turns off the Overheads section and the Net Profit total. The Overheads title goes while its
    // 400.00 and 350.00 subtotal stays, and the Net Profit line shows the 0.00 it was loaded with
    // instead of 500.00 and 300.00.
    run("UPDATE PLBSRptHeadings SET RHPrint = False WHERE RHNo IN (3, 4)");
    EXPECT_EQ(statementLines(laidOut(false)),
              statementLines({"0:Heading|Heading|Revenue|Expenditure|Year To Date||Last Year",
                              "5:Trading|Trading|||||",
                              "0:|Sales|1,200.00|0.00|1,200.00|~|900.00",
                              "0:|Feed costs|0.00|300.00|300.00|~|250.00",
                              "0:||1,200.00|300.00||900.00|650.00",
                              "5:Gross Margin|Gross Margin||||900.00|650.00",
                              "0:|Labour|||400.00|~|350.00",
                              "0:|||||400.00|350.00",
                              "5:Net Profit||||0.00|~|0.00",
                              "0:|Other income|||50.00|~|0.00"}));
}

// Sets up figures in which both halves of the sheet meet in both years, so the test of the layout
// expects no message. A test that wants an imbalance changes one stored total before it calls
// laidOut.
class BalanceSheet : public nominaltest::NominalDataSet {
protected:
    void SetUp() override
    {
        NominalDataSet::SetUp();
        const struct {
            int no;
            const char* desc;
            const char* type;
        } headings[] = {{25, "Fixed Assets", "S"},
                        {26, "Current Assets", "S"},
                        {27, "Total Assets", "T"},
                        {28, "Current Liabilities", "S"},
                        {29, "Assets Less Current Liabilities", "T"},
                        {30, "Long Term Loans", "S"},
                        {31, "Total Net Assets", "T"},
                        {32, "Capital Employed", "S"}};
        // RHSeq holds one character, so the numbers 25 to 32 become "1" to "8"; a tenth heading
        // would not fit this scheme. The byte array is a temporary that lives until the heading
        // call returns, which is long enough for its pointer.
        for (const auto& h : headings)
            heading(h.no, "B", h.desc, QByteArray::number(h.no - 24).constData(), h.type);
        group(10, "Fixed Assets", "AS", "A", 25);
        group(100, "Debtors", "X", "A", 26);
        group(102, "Creditors", "Y", "A", 28);
        group(12, "Loans", "L", "A", 30);
        group(97, "Capital", "L", "A", 32);
        // Sequence letters K and L place the two profit groups behind Capital, which has A, under
        // the same heading.
        group(80, "Profit B/F", "P", "K", 32);
        group(81, "Trading Profit", "P", "L", 32);
        nominal("A", 1, "Machinery", 10);
        nominal("X", 1, "Debtors", 100);
        nominal("Y", 1, "Creditors", 102);
        nominal("L", 1, "Loans", 12);
        nominal("L", 2, "Capital Account", 97);
        nominal("P", 0, "Profit Brought Forward", 80);
        nominal("P", 1, "Trading Profit", 81);
        // This year the net assets are 5000 + 1000 - 700 - 2000 = 3300 and the capital side is
        // 1500 + 1000 + 800 = 3300, with the 1000 coming from the P0 opening below. Last year both
        // come to 1800.
        for (auto [nom, cy, ly] : {std::tuple{"A1", 5000.0, 4000.0}, {"X1", 1000.0, 800.0}, {"Y1", 700.0, 500.0},
                                   {"L1", 2000.0, 2500.0}, {"L2", 1500.0, 1000.0}, {"P1", 800.0, 300.0}}) {
            tot(nom, "C", kLastCY, 2, cy);
            tot(nom, "C", kLastLY, 1, ly);
        }
        tot("P0", "O", kFirstCY, 2, 1000);
        tot("P0", "O", kFirstLY, 1, 500);
        // A decoy: if the closing month were read for P0, the Profit B/F line would show this
        // amount instead of 1,000.00 and the sheet would no longer balance.
        tot("P0", "C", kLastCY, 2, 123456);   // profit brought forward is read at the opening
    }

    QStringList laidOut(bool detailed, QString& message)
    {
        // Unlike the profit and loss load, this one also takes the first month of both years,
        // because the profit brought forward is an opening value.
        reports.LoadBSReportData(reports.m_rsRptData, kFirstCY, kLastCY, kFirstLY, kLastLY, detailed);
        nominaltest::loadGrid(grid(), *reports.m_rsRptData);
        reports.FormatBSReport(detailed, message);
        return ledgertest::gridLines(grid());
    }
};

TEST_F(BalanceSheet, SectionsRunningTotalsAndClosingLineBalance)
{
    QString message;
    // The right-hand figures carry on from heading to heading: 5000 + 1000 = 6000, less 700 is
    // 5300, less 2000 is 3300. Capital Employed starts afresh and must end on the same 3,300.00,
    // as it does with 1,800.00 for last year.
    EXPECT_EQ(statementLines(laidOut(false, message)),
              statementLines({"0:Heading|Heading|Year To Date||Last Year",
                              "4:Fixed Assets|Fixed Assets|||",
                              "0:|Fixed Assets|5,000.00| |4,000.00",
                              "0:||5,000.00||4,000.00",
                              "4:Current Assets|Current Assets|||",
                              "0:|Debtors|1,000.00| |800.00",
                              "0:||1,000.00||800.00",
                              "4:Total Assets|Total Assets||6,000.00|4,800.00",
                              "0:||||",
                              "4:Current Liabilities|Current Liabilities|||",
                              "0:|Creditors|700.00| |500.00",
                              "0:||700.00||500.00",
                              "4:Assets Less Current Liabilities|Assets Less Current Liabilities||5,300.00|4,300.00",
                              "0:||||",
                              "4:Long Term Loans|Long Term Loans|||",
                              "0:|Loans|2,000.00| |2,500.00",
                              "0:||2,000.00||2,500.00",
                              "4:Total Net Assets|Total Net Assets||3,300.00|1,800.00",
                              "0:||||",
                              "4:Capital Employed|Capital Employed|||",
                              "0:|Capital|1,500.00| |1,000.00",
                              "0:|Profit B/F|1,000.00| |500.00",
                              "0:|Trading Profit|800.00| |300.00",
                              "0:|||3,300.00|1,800.00"}));
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(BalanceSheet, ImbalanceIsExplainedByTheYearEndReasons)
{
    // The checks behind the message work on the current year, so the year ends must be set before
    // the report is formatted.
    g->g_dtmThisYE = vb::DateSerial(2024, 3, 31);
    g->g_dtmLastYE = vb::DateSerial(2023, 3, 31);
    pf->SetPreviousYEDates(g->g_dtmThisYE, g->g_dtmLastYE, QStringLiteral("31/03/2022,31/03/2021"));
    reports.m_dtmThisYE = g->g_dtmThisYE;
    run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSASV CURRENCY, DSStkFlag BIT, DSDesc TEXT(30))");
    run("CREATE TABLE StockTake (STKNo LONG, STKDSID LONG, STKDSIDType TEXT(2), STKDate DATETIME, STKDSLoc LONG, "
        "STKQtySeen SINGLE, STKValueSeen CURRENCY, STKFIFOValueSeen CURRENCY, STKRevalue CURRENCY, "
        "STKQtyGain SINGLE, STKValueGain CURRENCY, STKYERec BIT, STKAssetNom TEXT(4), STKTradNom TEXT(4), "
        "STKNegCC TEXT(4))");
    // Raises this year's machinery by 100, so net assets come to 3400 against 3300 of capital.
    // Last year still balances.
    run("UPDATE NomTotsMonthly SET NomTotVal = 5100 WHERE NomTotNom = 'A1' AND NomTotYearID = 2");
    const QChar cr = QLatin1Char('\r');
    // The lines of the message are parted by a carriage return alone, without a line feed, and the
    // text is compared character by character.
    const QString both =
        QStringLiteral("Please Note: Your Balance sheet is showing an imbalance for the following reasons:") + cr + cr
        + "You have Goods Received/Despatched Notes for Revenue Items within the current year." + cr
        + "You must convert these items to Invoices (even if the Invoice is dated next year) before" + cr
        + "you complete Year End." + cr + cr
        + "You have some Deadstock Items that you have not yet entered a closing stocktake for." + cr
        + "You must enter a closing stocktake for all items before you complete Year End.";
    // No closing stock take: nothing to say.
    QString message;
    // The sheet is already out by 100 at this point, which shows that an imbalance by itself does
    // not produce a message.
    laidOut(false, message);
    EXPECT_TRUE(message.isEmpty());
    // A closing stock take of a revenue item on a goods note, and a stocked item without one.
    run("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKYERec) "
        "VALUES (1, 7, 'ZR', #03/31/2024#, 1, True)");
    // The note is dated 1 March 2024, inside the year, and the update below ties it to item 7, the
    // ZR item of the stock take. That gives the first reason. Item 8 is flagged as stock and has
    // no stock take, which gives the second.
    line(50, 1, "03/01/2024", "GRN1", "R", 10, 0);
    run("UPDATE Invoice SET InvStkID = 7 WHERE InvID = 50");
    run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSStkFlag) VALUES (8, 'AA', True)");
    laidOut(false, message);
    EXPECT_EQ(message.toStdString(), both.toStdString());
}

// Before, a query the engine refused left an unopened recordset and no error.
TEST_F(BalanceSheet, StatementsRaiseWhenTheEngineRefusesTheirQuery)
{
    // Both statements read the monthly totals, so without this table neither query can open. The
    // error has to reach the caller from the load itself, before a grid is filled from the
    // recordset.
    run("DROP TABLE NomTotsMonthly");
    std::shared_ptr<jet::ado::Recordset> rs;
    EXPECT_THROW(reports.LoadBSReportData(rs, kFirstCY, kLastCY, kFirstLY, kLastLY), vb::Error);
    EXPECT_THROW(reports.LoadPLReportData(rs, kLastCY, kLastLY, true), vb::Error);
}

// The reference data set puts the stock nominal S1 "Revenues" in group 72,
// which it does not hold: the trial balance counts S1, the profit and loss
// statement never reaches it.
class BlankDataSet : public nominaltest::NominalDataSet {
protected:
    void SetUp() override
    {
        NominalDataSet::SetUp();
        const QString blank = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000"));
        const QString copy = dir.filePath(QStringLiteral("Blank copy.VDF"));
        // The test inserts totals, so it works on a copy and leaves the reference file as it is.
        // If the copy fails, the assertion ends SetUp and the test body does not run.
        ASSERT_TRUE(QFile::copy(blank, copy)) << blank.toStdString();
        // QFile::copy carries the permissions over, so a read-only reference file would give a
        // copy that cannot be written.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g->DBDll->Close();
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        // The ADO connection has to be rebuilt on the new database. Otherwise statements sent
        // through it would still go to the scratch data set, while DBDll already reads the copy.
        g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
    }
};

TEST_F(BlankDataSet, RevenuesStockCountsInTheTrialBalanceButNotInProfitAndLoss)
{
    // The first two checks pin down what the rest relies on: S1 names group 72 and no such group
    // exists. If the reference data changes, the test fails here and not in the statements below.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT NomDesc, NomPLGroup FROM NominalCodes WHERE NomType = 'S' AND NomNo = 1")),
              QStringList({"Revenues|72"}));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT * FROM PLGroups WHERE PLGroupNo = 72")).isEmpty());
    // S1 gets different opening and closing values, so the result shows which one was read: the
    // trial balance lists the opening 500 as a debit, not the closing 650. The closing 100 of R1
    // comes out as a credit.
    tot("S1", "O", kFirstCY, 2, 500);
    tot("S1", "C", kLastCY, 2, 650);
    tot("R1", "C", kLastCY, 2, 100);

    QString sql;
    vb::Currency debit, credit;
    reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, &debit, &credit, false, false, &sql, false);
    EXPECT_EQ(rowsOf(sql), QStringList({" |R1|Livestock Sales|C|0|100", " |S1|Revenues|O|500|0"}));
    EXPECT_EQ(debit, vb::Currency::FromDouble(500));

    std::shared_ptr<jet::ado::Recordset> rs;
    reports.LoadPLReportData(rs, kLastCY, kLastLY, true);
    // Position of the field with code and description in the detailed recordset, counted from 0.
    // It depends on the column order of that query.
    const long fullDesc = 5;
    QStringList nominals;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) nominals << vb::NzStr(rs->Fields(int(fullDesc)).Value());
    // Also proves that the list has rows; on an empty list the loop below would pass without
    // testing anything.
    EXPECT_TRUE(nominals.contains(QStringLiteral("R1 - Livestock Sales")));
    for (const QString& n : nominals) EXPECT_FALSE(n.startsWith(QLatin1String("S1"))) << n.toStdString();
}

} // namespace clsReports_Statements_tests
