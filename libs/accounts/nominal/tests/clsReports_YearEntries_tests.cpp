// The entry numbers of a year end, the entries entered in one year but dated
// in another, and the VAT open at a year end.  Last year end 31/03/2023
// (invoice lines up to 20, payments up to 10), this year end 31/03/2024.
#include "libs/accounts/nominal/tests/NominalDataSet.h"

#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

namespace clsReports_YearEntries_tests {

vb::Date yearEntriesDay(int d, int m, int y) { return vb::DateSerial(y, m, d); }

class YearEntries : public nominaltest::NominalDataSet {
protected:
    void SetUp() override
    {
        NominalDataSet::SetUp();
        run("INSERT INTO YearEnds VALUES (#03/31/2022#, 10, 5)");
        run("INSERT INTO YearEnds VALUES (#03/31/2023#, 20, 10)");
        run("UPDATE Control SET CFNextInv = 40");
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            return forms::DialogAnswer{};
        });
    }
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        NominalDataSet::TearDown();
    }

    // RowData and the entry number (or heading) of each grid line.
    QStringList sections()
    {
        QStringList out;
        const long hash = vb::CLng(reports.dicDef().Item(vb::Variant(QStringLiteral("HashNo"))));
        for (long r = 1; r < grid().Rows(); ++r)
            out << QString::number(grid().RowData(r)) + QLatin1Char(':') + grid().TextMatrix(r, hash);
        return out;
    }

    QStringList boxes;
};

TEST_F(YearEntries, YearEndNumbers)
{
    payment(11, 25, "02/01/2023", 10);
    payment(14, 25, "02/01/2023", 10);
    const struct {
        vb::Date yearEnd;
        bool found;
        std::int32_t tyInv, tyPay, lyInv, lyPay;
    } cases[] = {
        {yearEntriesDay(31, 3, 2024), true, 40, 14, 20, 10},   // still open: next number and highest payment
        {yearEntriesDay(31, 3, 2023), true, 20, 10, 10, 5},
        {yearEntriesDay(31, 3, 2022), true, 10, 5, 0, 0},      // the earliest: nothing before it
        {yearEntriesDay(30, 6, 2022), false, -1, -1, -1, -1},  // no such year end: nothing changes
    };
    for (const auto& c : cases) {
        std::int32_t tyInv = -1, tyPay = -1, lyInv = -1, lyPay = -1;
        boxes.clear();
        EXPECT_EQ(reports.GetYearEndsHashs(c.yearEnd, tyInv, tyPay, lyInv, lyPay), c.found);
        EXPECT_EQ(std::tuple(tyInv, tyPay, lyInv, lyPay), std::tuple(c.tyInv, c.tyPay, c.lyInv, c.lyPay));
        EXPECT_EQ(boxes.size(), c.found ? 0 : 1);
    }
    EXPECT_EQ(boxes.value(0).toStdString(),
              "GetYearEndsHashs: Trying to get information for a year end that does not exist");
}

// Before, an open year without payments gave a Null payment number and the
// member answered False although it had found the numbers.
TEST_F(YearEntries, OpenYearWithoutPaymentsReadsPaymentZero)
{
    std::int32_t tyInv = -1, tyPay = -1, lyInv = -1, lyPay = -1;
    EXPECT_TRUE(reports.GetYearEndsHashs(yearEntriesDay(31, 3, 2024), tyInv, tyPay, lyInv, lyPay));
    EXPECT_EQ(std::tuple(tyInv, tyPay, lyInv, lyPay), std::tuple(40, 0, 20, 10));
}

TEST_F(YearEntries, EntriesOutsideTheYearFallIntoSections)
{
    line(21, 1, "03/15/2023", "S21", "S", 100, 20);   // sale of last year entered this year
    line(22, 2, "04/10/2024", "P22", "P", 50, 0);     // purchase of next year
    line(23, 1, "03/31/2023", "S23", "S", 10, 0);     // on last year end: last year's
    line(24, 2, "03/31/2024", "P24", "P", 10, 0);     // on this year end: this year's
    line(25, 1, "06/01/2023", "S25", "S", 10, 0);
    line(20, 1, "06/01/2023", "S20", "S", 10, 0);     // number of last year end: entered last year
    line(40, 2, "01/01/2023", "P40", "P", 1000, 234); // the highest number of this year
    line(26, 1, "01/01/1961", "S26", "S", 10, 0, 3);  // undated, VAT claimed
    payment(11, 25, "02/01/2023", 10, "B1", 0, 0, "PAY11");
    payment(12, 99, "02/01/2023", 10);                // its invoice line is missing
    payment(13, 26, "02/01/2023", 10);                // pays the undated claimed line
    run("UPDATE Invoice SET InvCC = 'M2' WHERE InvID = 40");

    const vb::Date tye = yearEntriesDay(31, 3, 2024), lye = yearEntriesDay(31, 3, 2023);
    QString sql;
    reports.OCYReportData(tye, lye, yearEntriesDay(31, 3, 2022), 20, 10, 40, 12, false, &sql, false);
    reports.m_rsRptData = adoOpen(sql);
    nominaltest::loadGrid(grid(), *reports.m_rsRptData);
    reports.FormatOutsideCurrentYearReport();
    EXPECT_EQ(sections(), QStringList({"5:Previous Year's PURCHASES Input in This Year", "1:40", "4:",
                                       "5:Previous Year's SALES Input in This Year", "1:21", "1:23", "4:",
                                       "5:Future Year's PURCHASES Input in This Year", "1:22", "4:",
                                       "5:Previous Year's PAYMENTS Input in This Year", "1:25", "0:"}));
    EXPECT_EQ(ledgertest::gridLines(grid(), 2).value(0).toStdString(),
              "1:40|P40|01/01/23|S1|M2|Feed Supplies Ltd|£1,234.00");
    EXPECT_EQ(ledgertest::gridLines(grid(), 0).value(0).toStdString(),
              "0:Inv #No|Ref|Date|A/C|Mgt|Customer|£(Gross)");

    reports.OCYReportData(tye, lye, yearEntriesDay(31, 3, 2022), 20, 10, 40, 12, true, &sql, false);
    reports.m_rsRptData = adoOpen(sql);
    nominaltest::loadGrid(grid(), *reports.m_rsRptData);
    reports.FormatOutsideCurrentYearReport();
    const QStringList withExtras = sections();
    EXPECT_TRUE(withExtras.contains(QStringLiteral("5:This Year's SALES Input in Previous Year")));
    EXPECT_TRUE(withExtras.contains(QStringLiteral("1:20")));
}

TEST_F(YearEntries, NoEntriesGiveTheNoRecordsLineAndTheColumnMap)
{
    QString sql;
    reports.OCYReportData(yearEntriesDay(31, 3, 2024), yearEntriesDay(31, 3, 2023), vb::Date(), 20, 10, 40, 12, false,
                          &sql, false);
    reports.m_rsRptData = adoOpen(sql);
    nominaltest::loadGrid(grid(), *reports.m_rsRptData);
    auto map = reports.FormatOutsideCurrentYearReport();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Count(), 11);
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().RowData(1), 8);
}

TEST_F(YearEntries, UnclaimedVATAtTheYearEnd)
{
    nominal("S", 1, "Fertiliser", 0, "A");
    nominal("S", 2, "Seed", 0, "A");
    nominal("E", 1, "Feed", 0, "B");
    nominal("R", 1, "Milk", 0, "C");
    nominal("V", 0, "VAT", 0, "D");
    line(1, 0, "03/31/2024", "R5", "P", 0, 0, 5, "N", "01/01/1961", "V0");   // return dated on the date
    line(2, 0, "04/30/2024", "R6", "P", 0, 0, 6, "N", "01/01/1961", "V0");   // return dated after it
    line(3, 0, "01/31/2024", "R7", "S", 0, 0, 7, "N", "01/01/1961", "V0");   // return before it
    line(101, 2, "03/31/2024", "A", "P", 100, 20, 6, "N", "01/01/1961", "E1"); // claimed after the date
    line(102, 2, "03/31/2024", "B", "P", 50, 10, 5, "N", "01/01/1961", "E1");  // claimed on the date
    line(103, 1, "03/01/2024", "C", "S", 200, 40, 0, "N", "01/01/1961", "S1"); // a sale of stock
    line(104, 1, "03/01/2024", "D", "S", 300, 60, 0, "N", "01/01/1961", "R1"); // a sale of revenue
    line(105, 2, "04/01/2024", "E", "P", 75, 15, 7, "N", "01/01/1961", "E1");  // after the date, claimed early
    line(106, 2, "03/01/2024", "F", "P", 25, 5, 0, "N", "01/01/1961", "E1");   // exempt rate
    line(107, 2, "03/01/2024", "G", "P", 25, 0, 0, "N", "01/01/1961", "E1");   // no VAT
    line(108, 2, "03/01/2024", "H", "P", 25, 5, 9, "N", "01/01/1961", "E1");   // claimed by no return
    line(109, 1, "04/02/2024", "I", "S", 150, 30, 7, "N", "01/01/1961", "S2"); // after the date, claimed early
    run("UPDATE Invoice SET InvVATRate = 'S'");
    run("UPDATE Invoice SET InvVATRate = 'VX' WHERE InvID = 106");

    auto rs = g->DBDll->OpenRecordset(reports.UnclaimedVATQuery(QStringLiteral("31/03/2024")), jet::dbOpenSnapshot);
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (long f : {0L, 3L, 6L, 7L, 8L, 9L}) cells << vb::NzStr(rs->Fields(f).Value());
        rows << cells.join('|');
    }
    EXPECT_EQ(rows, QStringList({"S1|103|-200.00|-40.00|-240.00|Line 103", "E1|101|100.00|20.00|120.00|Line 101",
                                 "R1|104|300.00|60.00|360.00|Line 104", "V0|3||15.00||VAT Under Claim"}));
}

} // namespace clsReports_YearEntries_tests
