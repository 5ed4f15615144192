// The monthly cow performance list of a recording, read from a working table
// filled as an "MCPS" run leaves it and joined to the animal selection.
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/tests/OZRIWorkingTableFixture.h"

#include <gtest/gtest.h>

namespace modOZRI_CowPerformance_tests {

namespace {

using namespace modOZRI_Indices;

class modOZRI_CowPerformance : public xavtest::OZRIWorkingTableTest {};

TEST_F(modOZRI_CowPerformance, EveryCowOfTheRecordingInManagementCodeOrder)
{
    // The table has to exist before the first Row call, which fills each column left unnamed with
    // 0 or an empty text from the column list read here.
    CreateWorkingTable(QStringLiteral("MCPS"));
    Cow(1, QStringLiteral("Daisy"), QStringLiteral("30"), QStringLiteral("UK1"), QStringLiteral("10/10/2024"));
    // With no name, the list shows the ear tag UK2 and sorts it as 00000UK2. A due date that is
    // not a date comes out as an empty text with sort value 0.
    Cow(2, QString(), QStringLiteral("4"), QStringLiteral("UK2"), QStringLiteral("none"));
    Cow(3, QStringLiteral("Bella"), QStringLiteral("100"), QStringLiteral("UK3"));
    Cow(4, QStringLiteral("Rosie"), QStringLiteral("7"), QStringLiteral("UK4"));
    // Code 1 would head the list, so a lost month filter shows up at once in the first row.
    Cow(5, QStringLiteral("Gone"), QStringLiteral("1"), QStringLiteral("UK5"));
    const long now = Day(2024, 4, 10);
    Row({{"LSIDNo", 1}, {"Month", 0}, {"DateLong", now}, {"LactationNo", 2}, {"CalvedDate", Day(2024, 1, 1)}, {"DiM", 100},
         {"YieldToDate", 6000.0}, {"FatToDate", 4.0}, {"ProteinToDate", 3.3}, {"CurrentYield", 30.25}, {"CurrentFat", 4.123},
         {"CurrentProtein", 3.2}, {"CurrentCellCount", 150}, {"CurrentStatus", "COUNINF"}, {"CurrentINF", "COUNINF"},
         {"CMCasesToDate", 1}, {"LameDate", Day(2024, 3, 1)}, {"PDDate", Day(2024, 3, 5)}, {"PDResult", 1},
         {"DryDate", Day(2024, 9, 1)}});
    // No analysis at all; a lameness after the diagnosis; a result of 2.
    Row({{"LSIDNo", 2}, {"Month", 0}, {"DateLong", now}, {"LactationNo", 1}, {"CurrentYield", 20.0},
         {"LameDate", Day(2024, 3, 5)}, {"PDDate", Day(2024, 3, 1)}, {"PDResult", 2}, {"CurrentStatus", "COINF"},
         {"CurrentINF", "COINF"}});
    // Absent at the recording: with a case within seven days, and without.
    Row({{"LSIDNo", 3}, {"Month", 0}, {"DateLong", now}, {"LactationNo", 3}, {"CurrentCellCount", 99999},
         {"MastitisInSevenDays", true}, {"PDDate", Day(2024, 2, 1)}, {"PDResult", 0}, {"CurrentStatus", "DRY"}});
    // Fat alone is given: the list then prints the protein as 0.00, whereas cow 2, with neither
    // value, has both texts empty.
    Row({{"LSIDNo", 4}, {"Month", 0}, {"DateLong", now}, {"LactationNo", 3}, {"CurrentCellCount", 99999},
         {"CurrentFat", 3.9}, {"CurrentStatus", "COCHRON"}, {"CurrentINF", "COCHRON"}});
    // Not in the report month.
    Row({{"LSIDNo", 5}, {"Month", 1}, {"DateLong", now - 30}, {"LactationNo", 3}, {"CurrentCellCount", 500}});

    jet::RecordsetPtr rs = OpenMCPSList(SelectionQuery(), QString(), QString(), QString());
    // Stops the test here if the layout differs, since the lookups below go by position, up to the
    // last index 37.
    ASSERT_EQ(rs->Fields().Count(), 38);
    EXPECT_EQ(rs->Fields(14L).Name(), "FatKgToDate");
    EXPECT_EQ(rs->Fields(37L).Name(), "DueDateSort");
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList row;
        // Fields are read by position, so the comparison also pins the column order.
        for (long f = 0; f < rs->Fields().Count(); ++f) row << vb::NzStr(rs->Fields(f).Value());
        rows << row.join(QLatin1Char('|'));
    }
    rs->Close();
    // The sort columns of dates hold the day number, not the printed date.
    const QString due = QString::number(Day(2024, 10, 10)), calved = QString::number(Day(2024, 1, 1)),
                  dry = QString::number(Day(2024, 9, 1));
    // Most values come as a text followed by its unrounded sort value: 30.25 gives 30.3 and 30.25.
    // Fat and protein kilograms are yield times percentage: 6000 at 4.0 gives 240.00, at 3.3 gives
    // 198.00. The remark shows the later of lameness and diagnosis: cow 1 has PD+ of 5 March over
    // lameness of 1 March, cow 2 the reverse. For a count of 99999 the text is Mastitis with a
    // case within seven days, else Absent.
    EXPECT_EQ(rows, (QStringList{
                        // Management code sort order: 4, 7, 30, 100.
                        "2|4|UK2|00000UK2|1||0|0|0|0|0.00|0|0.00|0|0.00|0|0.00|0|20.0|20||0||0||0|Infected|0|0|0|0|0|"
                        "Lame: 05/03/24||0|||0",
                        "4|7|Rosie|Rosie|3||0|0|0|0|0.00|0|0.00|0|0.00|0|0.00|0|0.0|0|3.90|3.9|0.00|0|Absent|99999|"
                        "Chronic|0|0|0|0|0|||0|||0",
                        "1|30|Daisy|Daisy|2|01/01/24|" + calved + "|100|6000|6000|4.00|4|3.30|3.3|240.00|240|198.00|198|"
                        "30.3|30.25|4.12|4.123|3.20|3.2|150|150|Uninfected|1|0|0|0|0|PD+: 05/03/24|01/09/24|" + dry
                            + "|+|10/10/24|" + due,
                        "3|100|Bella|Bella|3||0|0|0|0|0.00|0|0.00|0|0.00|0|0.00|0|0.0|0||0||0|Mastitis|99999|Dry|0|0|0|"
                        "0|0|PD-: 01/02/24||0|||0",
                    }));

    // The criteria limit the rows.
    rs = OpenMCPSList(SelectionQuery(), QStringLiteral("3"), QString(), QStringLiteral("COCHRON"));
    // Lactation 3 leaves cows 3 and 4 of month 0, and the infection code leaves cow 4 alone. An
    // empty list must end the test before the field is read.
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value()), 4);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    rs->Close();
}

} // namespace

} // namespace modOZRI_CowPerformance_tests
