// The udder-health action list of a recording, read from a working table
// filled as a "UHAL" run leaves it and joined to the animal selection.
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/tests/OZRIWorkingTableFixture.h"

#include <gtest/gtest.h>

namespace modOZRI_ActionList_tests {

namespace {

using namespace modOZRI_Indices;

class modOZRI_ActionList : public xavtest::OZRIWorkingTableTest {
protected:
    void SetUp() override
    {
        OZRIWorkingTableTest::SetUp();
        CreateWorkingTable(QStringLiteral("UHAL"));
        const long now = Day(2024, 4, 10);
        // Cow, status, cell count, recording flag, yield, mastitis within seven days, days in milk.
        struct Cow {
            long id;
            const char* status;
            long cells;
            long recording;
            double yield;
            bool mastitis;
        } cows[] = {
            {1, "COCHRON", 300, 1, 20, false}, {2, "COINF", 250, 1, 10, false},  {3, "COINF", 200, 1, 10, false},
            {4, "COUNINF", 99999, 1, 0, false}, {5, "COLIMI", 0, 1, 15, true},   {6, "COUNCERT", 0, 1, 0, false},
            {7, "CODPNEW", 500, 0, 5, false},   {8, "CORECV", 150, 1, 10, false}, {9, "CODPNOCU", 180, 1, 30, false},
        };
        for (const Cow& c : cows) {
            xavtest::OZRIWorkingTableTest::Cow(c.id, c.id == 2 ? QString() : QStringLiteral("Cow%1").arg(c.id),
                                               QString::number(100 + c.id), QStringLiteral("UK%1").arg(c.id));
            Row({{"LSIDNo", c.id}, {"Month", 0}, {"DateLong", now}, {"CurrentStatus", c.status}, {"CurrentINF", c.status},
                 {"CurrentCellCount", c.cells}, {"CurrentRecording", c.recording}, {"CurrentYield", c.yield},
                 {"MastitisInSevenDays", c.mastitis}, {"DiM", c.id == 4 || c.id == 6 ? 300 : 100}, {"LactationNo", 2}});
        }
        // Cow 1 in detail, with her three recordings before this one (the
        // earliest missing); cow 4's earlier recordings.
        Run(QStringLiteral("UPDATE %1 SET PreviousINF = 'COINF', CalvingINF = 'COUNINF   ', SCCOver200CountLact = 3, "
                           "AbsentCountLact = 1, CMCasesToDate = 2, CMQuartersAffected = 'LF RF', LameDate = %2, "
                           "PDResult = 1, EstDryDate = %3 WHERE LSIDNo = 1")
                .arg(Table())
                .arg(Day(2024, 3, 1))
                .arg(Day(2024, 9, 1)));
        Run(QStringLiteral("UPDATE %1 SET SCCOver200CountLact = 3 WHERE LSIDNo = 2").arg(Table()));
        Row({{"LSIDNo", 1}, {"Month", 1}, {"DateLong", Day(2024, 3, 10)}, {"CurrentCellCount", 350}, {"CurrentRecording", 1}});
        Row({{"LSIDNo", 1}, {"Month", 2}, {"DateLong", Day(2024, 2, 10)}, {"CurrentCellCount", 0}, {"CurrentRecording", 0}});
        Row({{"LSIDNo", 4}, {"Month", 1}, {"DateLong", Day(2024, 3, 10)}, {"CurrentCellCount", 99999},
             {"CurrentRecording", 1}, {"MastitisInSevenDays", true}});
        Row({{"LSIDNo", 4}, {"Month", 2}, {"DateLong", Day(2024, 2, 10)}, {"CurrentCellCount", 99999}, {"CurrentRecording", 1}});
        Row({{"LSIDNo", 4}, {"Month", 3}, {"DateLong", Day(2024, 1, 10)}, {"CurrentCellCount", 0}, {"CurrentRecording", 1}});
    }
    // The rows of the list: LSIDNo followed by the texts of the named fields.
    static QStringList Rows(const jet::RecordsetPtr& rs, const QStringList& fields)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row{QString::number(vb::CLng(rs->Fields(QStringLiteral("LSIDNo")).Value()))};
            for (const QString& f : fields) row << vb::NzStr(rs->Fields(f).Value());
            out << row.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    }
};

TEST_F(modOZRI_ActionList, CowsNeedingAttentionInStatusOrder)
{
    jet::RecordsetPtr rs = OpenUHALList(SelectionQuery(), QString(), QString(), QString());
    ASSERT_EQ(rs->Fields().Count(), 41);
    EXPECT_EQ(rs->Fields(12L).Name(), "PreviousStatus");
    EXPECT_EQ(rs->Fields(30L).Name(), "ContribnToHerdSort");
    EXPECT_EQ(rs->Fields(40L).Name(), "SubSort1");
    // The herd load is 19900 (yield times cell count of every cow this month,
    // listed or not).  Cows 3 (200) and 8 (recovered, 150) are not listed; the
    // absent cow 4 heads the cows listed only for their count.
    EXPECT_EQ(Rows(rs, {"SCCCurrent", "SCCCurrentSort", "ContribnToHerd", "ContribnToHerdSort", "CurrentStatus",
                        "CurrentStatusSort"}),
              (QStringList{"1|300|300|30.2|30.151|Chronic|1", "5|Mastitis|0|0.0|0|New (Milk)|2",
                           "7||500||0|New (Dry)|3", "9|180|180|27.1|27.136|Fail (Dry)|3", "6|No Test|0|0.0|0|Uncertain|4",
                           "4|Absent|99999||0|Uninfected|5", "2|250|250|12.6|12.563|Infected|5"}));

    // Cow 1 field by field; cow 4's earlier months.
    rs = OpenUHALList(SelectionQuery(), QString(), QString(), QString());
    const QStringList fields{"LSMgtCode", "AnimalID", "AnimalIDSort", "LactationNo", "DiM", "CMCases", "CMQuarters",
                             "CMTLF", "PreviousStatus", "CalvingStatus", "Over200Count", "Over200CountSort",
                             "SCCMinus3", "SCCMinus3Sort", "SCCMinus3Date", "SCCMinus2", "SCCMinus2Sort", "SCCMinus2Date",
                             "SCCMinus1", "SCCMinus1Sort", "SCCMinus1Date", "CurrentYield", "CurrentYieldSort",
                             "Bacteriology", "LastLame", "PDStatus", "DryDate", "Sort", "SubSort1"};
    const QStringList rows = Rows(rs, fields);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], "1|101|Cow1|Cow1|2|100|2|LF RF|0|Infected|Uninfected|3 (+1)|3||0|||0|10/02/24|350|350|10/03/24|"
                       "20.0|20||01/03/24|+|01/09/24||300");
    EXPECT_EQ(rows[5], "4|104|Cow4|Cow4|2|300|0||0|||0|0|No Test|0|10/01/24|Absent|99999|10/02/24|Mastitis|99999|"
                       "10/03/24|0.0|0||||||99999");
    // A cow without a name shows her ear tag.
    EXPECT_TRUE(rows[6].startsWith("2|102|UK2|00000UK2|")) << rows[6].toStdString();

    // The criteria limit the load as well as the list: with only cows 4 and 6
    // left the load is 0 and no cow has a share.
    EXPECT_EQ(Rows(OpenUHALList(SelectionQuery(), QString(), QStringLiteral(">=300"), QString()),
                   {"SCCCurrent", "ContribnToHerd", "ContribnToHerdSort"}),
              (QStringList{"6|No Test||0", "4|Absent||0"}));
    EXPECT_EQ(Rows(OpenUHALList(SelectionQuery(), QStringLiteral("2"), QString(), QStringLiteral("COCHRON")), {"DiM"}),
              QStringList{"1|100"});
}

} // namespace

} // namespace modOZRI_ActionList_tests
