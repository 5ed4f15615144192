// Livestock units and stocking rates counted from the movements of small
// scenario herds.
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ExtensificationReportTest_StockingRate_tests {

namespace {

using namespace ExtensificationReportTest;

class StockingRate : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override { xavtest::ScratchDataSetTest::SetUp(); }
    // A fresh blank data set holding the scenario's herd; forage area in hectares.
    void Herd(const QByteArray& scenario, double area = 0)
    {
        if (db) {
            // Each herd on a fresh copy of the blank data set.
            xavora::ClearOpenDataSet();
            db.reset();
            QFile::remove(dir.filePath(QStringLiteral("Blank.000")));
        }
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 6, 30));
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd%1.txt").arg(++m_herds)),
            scenario,
            xavora::g->g_dtmToday));
        Run(QStringLiteral("UPDATE Control SET CFForageArea = %1").arg(area));
    }
    // Each row as "date|rate|total" (rate to two places).
    static std::vector<std::string> Rows(jet::ado::Recordset& rs)
    {
        std::vector<std::string> out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            out.push_back(QStringLiteral("%1|%2|%3")
                              .arg(vb::NzStr(rs.Fields("Date").Value()).trimmed())
                              .arg(vb::NzDbl(rs.Fields("StockRate").Value()), 0, 'f', 2)
                              .arg(vb::NzLng(rs.Fields("Total").Value()))
                              .toStdString());
        return out;
    }
    int m_herds = 0;
};

TEST_F(StockingRate, LivestockUnitsByAge)
{
    // On 01/02/2024, with no forage area (taken as one hectare).
    const struct {
        const char* animal;
        const char* line;
        const char* band;   // the count field holding the animal
        double units;
    } cases[] = {
        {"heifer of 18 months", "2024-01-10 purchase UK123456100011 sex=H dob=2022-08-01\n", "Over12F", 0.6},
        {"cow of 30 months", "2024-01-10 purchase UK123456100022 sex=C dob=2021-08-01\n", "Over24F", 1.0},
        {"calf of 4 months", "2024-01-10 purchase UK123456100033 sex=B dob=2023-10-01\n", "Under6M", 0.0},
        {"bull of 9 months", "2024-01-10 purchase UK123456100044 sex=B dob=2023-05-01\n", "Over6M", 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animal);
        ASSERT_NO_FATAL_FAILURE(Herd(c.line));
        auto rs = StockingRateByDay(vb::DateSerial(2024, 2, 1), vb::DateSerial(2024, 2, 1), {}, QString());
        rs->MoveFirst();
        EXPECT_NEAR(vb::NzDbl(rs->Fields("StockRate").Value()), c.units, 1e-6);
        EXPECT_EQ(vb::NzLng(rs->Fields(c.band).Value()), 1);
        EXPECT_EQ(vb::NzLng(rs->Fields("Total").Value()), 1);
    }
}

TEST_F(StockingRate, RowsOnChangesAndTheSummary)
{
    // A calf born 15/10/2023 turns six months after 14/04/2024; a cow joins
    // on 01/05/2024 and is counted from the next day; two hectares.
    ASSERT_NO_FATAL_FAILURE(Herd("2024-01-10 purchase UK123456100011 sex=H dob=2023-10-15\n"
                                 "2024-05-01 purchase UK123456100022 sex=C dob=2020-01-01\n",
                                 2));
    auto rs = StockingRateByDay(vb::DateSerial(2024, 3, 1), vb::DateSerial(2024, 5, 31), {}, QString());
    EXPECT_EQ(Rows(*rs), (std::vector<std::string>{"01/03/2024|0.00|1", "15/04/2024|0.30|1", "02/05/2024|0.80|2",
                                                   "31/05/2024|0.80|2", "02/05/2024|0.80|0"}));
    // Census dates (the first element unused; one outside the period) give
    // their mean instead of the highest rate.
    rs = StockingRateByDay(vb::DateSerial(2024, 3, 1), vb::DateSerial(2024, 5, 31),
                           {vb::Variant(), vb::Variant(vb::DateSerial(2024, 3, 10)), vb::Variant(vb::DateSerial(2024, 4, 20)),
                            vb::Variant(vb::DateSerial(2020, 1, 1))},
                           QString());
    EXPECT_EQ(Rows(*rs), (std::vector<std::string>{"01/03/2024|0.00|1", "10/03/2024|0.00|1", "15/04/2024|0.30|1",
                                                   "20/04/2024|0.30|1", "02/05/2024|0.80|2", "31/05/2024|0.80|2",
                                                   "|0.15|2"}));
    // A period without a change: its first and last day and the summary.
    rs = StockingRateByDay(vb::DateSerial(2024, 6, 1), vb::DateSerial(2024, 6, 20), {}, QString());
    EXPECT_EQ(Rows(*rs), (std::vector<std::string>{"01/06/2024|0.80|2", "20/06/2024|0.80|2", "01/06/2024|0.80|0"}));
}

TEST_F(StockingRate, CattleOnTheFarmTodayByAgeBand)
{
    ASSERT_NO_FATAL_FAILURE(Herd("2024-01-10 purchase UK123456100022 sex=C dob=2020-01-01\n"
                                 "2024-01-10 purchase UK123456100033 sex=B dob=2020-01-01\n"
                                 "2024-01-10 purchase UK123456100044 sex=B dob=2023-01-01\n"
                                 "2024-03-01 purchase UK123456100011 sex=H dob=2024-02-01\n"
                                 "2024-06-30 purchase UK123456100055 sex=B dob=2023-01-01\n"));
    // Today's purchase only with today's movements.
    const std::vector<std::int32_t> without{CattleNumbersByAgeBand(0), CattleNumbersByAgeBand(1), CattleNumbersByAgeBand(2),
                                            CattleNumbersByAgeBand(3), CattleNumbersByAgeBand(4), CattleNumbersByAgeBand(5),
                                            CattleNumbersByAgeBand(6), CattleNumbersByAgeBand(7)};
    EXPECT_EQ(without, (std::vector<std::int32_t>{0, 1, 0, 1, 1, 1, 4, 0}));
    EXPECT_EQ(CattleNumbersByAgeBand(0, true), 0);
    EXPECT_EQ(CattleNumbersByAgeBand(3), 2);
    EXPECT_EQ(CattleNumbersByAgeBand(6), 5);
}

} // namespace

} // namespace ExtensificationReportTest_StockingRate_tests
