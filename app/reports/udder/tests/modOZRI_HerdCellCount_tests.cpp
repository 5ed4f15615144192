// The herd cell-count performance tables and drill-down lines, built from a
// working table filled as an engine run leaves it.
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/tests/OZRIWorkingTableFixture.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace modOZRI_HerdCellCount_tests {

namespace {

using namespace modOZRI_Indices;

class modOZRI_HerdCellCount : public xavtest::OZRIWorkingTableTest {
protected:
    // Recordings every 30 days back from 15/12/2024 (month 0), months 0 to 21
    // without month 5.  Cow 1 stays uninfected; cow 2 is chronic and over 200;
    // cow 3 is newly infected (and over 200) in the even months and recovered
    // in the odd ones; cow 4 calves infected across the dry period before
    // month 3 and is a cured fresh calver in month 4.
    void FillHerd()
    {
        CreateWorkingTable(QStringLiteral("HPSCC"));
        for (long m = 0; m <= 21; ++m) {
            if (m == 5) continue;
            const long date = Day(2024, 12, 15) - 30 * m;
            const bool even = m % 2 == 0;
            Row({{"LSIDNo", 1}, {"Month", m}, {"DateLong", date}, {"CurrentINF", "COUNINF"}, {"InMilk", 1}, {"LactationNo", 2}});
            Row({{"LSIDNo", 2}, {"Month", m}, {"DateLong", date}, {"CurrentINF", "COCHRON"}, {"InMilk", 1},
                 {"SCCOver200", 1}, {"LactationNo", 3}, {"CalvedDate", Day(2022, 1, 1)}});
            Row({{"LSIDNo", 3}, {"Month", m}, {"DateLong", date}, {"CurrentINF", even ? "COINF" : "CORECV"},
                 {"CurrentLIMI", even ? "COLIMI" : ""}, {"InMilk", 1}, {"SCCOver200", even ? 1 : 0}, {"LactationNo", 1}});
            if (m == 3)
                Row({{"LSIDNo", 4}, {"Month", m}, {"DateLong", date}, {"ThirtyDay", "COINF"}, {"CurrentDP", "CODPNEW"},
                     {"InMilk", 1}, {"LactationNo", 2}, {"CalvedDate", date - 10}});
            else if (m == 4)
                Row({{"LSIDNo", 4}, {"Month", m}, {"DateLong", date}, {"ThirtyDay", "COUNINF"}, {"CurrentDP", "CODPCUR"},
                     {"InMilk", 1}, {"LactationNo", 2}, {"CalvedDate", date - 5}});
            else
                Row({{"LSIDNo", 4}, {"Month", m}, {"DateLong", date}, {"CurrentStatus", "DRY"}, {"LactationNo", 2}});
        }
    }
    void Build(const QString& lact = QString(), const QString& dim = QString(), const QString& inf = QString())
    {
        BuildHPSCCTables(lnir, hscc, dpir, dpnir, dpcr, lact, dim, inf);
    }
    OZRIReportTable lnir, hscc, dpir, dpnir, dpcr;
};

TEST_F(modOZRI_HerdCellCount, MonthTablesWithRollingWindows)
{
    FillHerd();
    Build();
    ASSERT_EQ(lnir.size(), 19u);
    ASSERT_EQ(lnir[1].size(), 6u);
    ASSERT_EQ(hscc[1].size(), 7u);

    // Row 18 is month 1, row 1 month 18; the 3-month figures add bases and counts.
    struct Case {
        const OZRIReportTable* table;
        int row;
        QStringList cells;   // columns 1 on
    };
    const Case cases[] = {
        // New infection: month 1 has none; months 1 to 3 give 1 of 6.
        {&lnir, 18, {"15-Nov-24", "0.00", "16.67", "0", "5"}},
        {&lnir, 17, {"16-Oct-24", "50.00", "33.33", "1", "5"}},
        // Month 5 is missing: its row keeps the initial values, and month 4's
        // window covers the months read, 4, 6 and 7.
        {&lnir, 14, {"", "0.00", "0.00", "0", "5"}},
        {&lnir, 15, {"17-Aug-24", "50.00", "33.33", "1", "5"}},
        // The oldest row takes months 19 and 20 into its window.
        {&lnir, 1, {"24-Jun-23", "50.00", "33.33", "1", "5"}},
        // High cell count: chronic and over 200, monthly and over months 1 to 3.
        {&hscc, 18, {"15-Nov-24", "33.33", "33.33", "1", "30.00", "40.00"}},
        // Fresh calvers: the base is a whole number, the target stays.
        {&dpir, 16, {"16-Sep-24", "1", "100.00", "1", "50.00", "10"}},
        {&dpir, 15, {"17-Aug-24", "1", "0.00", "0", "0.00", "10"}},
        {&dpnir, 16, {"16-Sep-24", "1", "100.00", "1", "100.00", "10"}},
        {&dpnir, 15, {"17-Aug-24", "0", "0.00", "0", "0.00", "10"}},
        {&dpcr, 16, {"16-Sep-24", "0", "0.00", "0", "100.00", "85"}},
        {&dpcr, 15, {"17-Aug-24", "1", "100.00", "1", "100.00", "85"}},
        {&dpcr, 18, {"15-Nov-24", "0", "0.00", "0", "0.00", "85"}},
    };
    for (const Case& c : cases)
        for (int col = 1; col <= c.cells.size(); ++col)
            EXPECT_EQ(Cell(*c.table, c.row, col), c.cells[col - 1]) << "row " << c.row << " column " << col;
    EXPECT_TRUE(lnir[18][4].IsNumericType());
    EXPECT_TRUE(dpir[16][2].IsNumericType());

    // A range that leaves no cow still labels every month, with nothing counted.
    Build(QStringLiteral(">=4"));
    const QStringList none{"15-Nov-24", "0.00", "0.00", "0", "5"};
    for (int col = 1; col <= none.size(); ++col) EXPECT_EQ(Cell(lnir, 18, col), none[col - 1]) << col;
    // A lactation range and an infection code narrow the counts.
    Build(QStringLiteral("1:2"), QString(), QStringLiteral(" COINF "));
    EXPECT_EQ(Cell(lnir, 17, 2), "100.00");   // cow 3 alone, newly infected
    EXPECT_EQ(Cell(hscc, 17, 3), "100.00");
    EXPECT_EQ(Cell(hscc, 18, 3), "0.00");      // cow 3 is recovered in month 1
    EXPECT_EQ(Cell(hscc, 18, 1), "15-Nov-24");
    EXPECT_EQ(Cell(dpir, 16, 2), "0");         // cow 4 has no infection status of her own then
}

TEST_F(modOZRI_HerdCellCount, CriteriaAreCheckedBeforeTheyReachAStatement)
{
    FillHerd();
    struct Case {
        const char* lact;
        const char* dim;
        const char* inf;
    } cases[] = {
        {"abc", "", ""},
        {"", "1;2;3x", ""},
        {"", "", "COINF' OR 'A' = 'A"},
        {"", "", "INFECTED"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Build(QLatin1String(c.lact), QLatin1String(c.dim), QLatin1String(c.inf)), vb::Error)
            << c.lact << c.dim << c.inf;
        // The report routine refuses them before its engine run.
        vb::Variant t1, t2, t3, t4, t5;
        EXPECT_THROW(RunHPSCCReport(D(2024, 12, 15), QStringLiteral("BD"), SelectionQuery(), t1, t2, t3, t4, t5,
                                    QLatin1String(c.lact), QLatin1String(c.dim), QLatin1String(c.inf), true),
                     vb::Error);
        EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM ") + Table()), 84);   // the working table as it was
    }
    // Nothing was saved on the way.
    for (long i = 0; i < db->QueryDefs().Count(); ++i)
        EXPECT_NE(db->QueryDefs().Item(i)->Name(), QStringLiteral("TEMP_SCC_Q0A1B2C3D4E5F"));
}

TEST_F(modOZRI_HerdCellCount, DrillDownLines)
{
    FillHerd();
    const auto rs = BuildHPSCCLines(QString(), QString(), QString());
    ASSERT_EQ(rs->Fields().Count(), 8);
    QStringList cow2, cow4, months;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const long id = vb::CLng(rs->Fields("LSIDNo").Value());
        const long month = vb::CLng(rs->Fields("Month").Value());
        const QString line = rs->Fields("Type").Value().ToString() + rs->Fields("Level").Value().ToString().right(1);
        if (id == 2 && month == 1) cow2 << line;
        if (id == 4 && month == 3) {
            cow4 << rs->Fields("Level").Value().ToString();
            EXPECT_EQ(rs->Fields("RecordingDate").Value().ToString(), "Sep-24");
            EXPECT_EQ(vb::CLng(rs->Fields("RecordingDateSort").Value()), Day(2024, 12, 15) - 90);
            EXPECT_EQ(vb::CLng(rs->Fields("LactationNumber").Value()), 2);
            EXPECT_EQ(vb::CLng(rs->Fields("CalvedDateLong").Value()), Day(2024, 12, 15) - 100);
        }
        if (id == 2 && rs->Fields("Level").Value().ToString() == QLatin1String("H1")) months << QString::number(month);
    }
    EXPECT_EQ(cow2, (QStringList{"H1", "H2"}));
    EXPECT_EQ(cow4, (QStringList{"F1", "F2", "N1", "N2"}));
    // Every month with a recording date but month 0, the history months included.
    EXPECT_EQ(months.size(), 20);
    EXPECT_EQ(months.front(), "1");
    EXPECT_EQ(months.back(), "21");

    // The same conditions as the tables: an infection code keeps its cows only.
    const auto chronic = BuildHPSCCLines(QString(), QString(), QStringLiteral("COCHRON"));
    for (chronic->MoveFirst(); !chronic->EOF_(); chronic->MoveNext())
        EXPECT_EQ(vb::CLng(chronic->Fields("LSIDNo").Value()), 2);
}

} // namespace

} // namespace modOZRI_HerdCellCount_tests
