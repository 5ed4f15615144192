// The dairy performance report data: the dairy cost records of a selection
// (the calvings and dryings-off of each cow's current lactation), the latest
// milk-recording date and the milk performance records with the bulk tanks.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace CAniReports_DairyPerformance_tests {

namespace {

using namespace fertility_test;

class DairyData : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        g->g_strPCID = QStringLiteral("PC01");
        g->g_dtmToday = day(2023, 3, 15);
    }
    void TearDown() override
    {
        ulvanimals::DAO_ADO.reset();
        FertilityHerd::TearDown();
    }
    std::shared_ptr<clsAniSelectSQL> cows()
    {
        selectiontest::AddBaseQuerySources(*db);
        auto s = std::make_shared<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_SEL_SUBPC01");
        s->Selection->LSIDType = QStringLiteral("B1");
        return s;
    }
    static QStringList rows(jet::Recordset& rs, std::initializer_list<const char*> fields)
    {
        QStringList out;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (const char* f : fields) {
                const vb::Variant v = rs.Fields(QString::fromLatin1(f)).Value();
                cells << (v.IsDateType() ? vb::Format(v, QStringLiteral("dd/mm/yy")) : vb::NzStr(v));
            }
            out << cells.join(u'|');
        }
        return out;
    }
    bool queryExists(const QString& name) const
    {
        for (long i = 0; i < db->QueryDefs().Count(); ++i)
            if (db->QueryDefs().Item(i)->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    CAniReports reports;
};

TEST_F(DairyData, CostRecordsHoldTheEventsOfTheCurrentLactation)
{
    animal(1, "C", day(2018, 1, 1));
    animal(2, "C", day(2019, 1, 1));
    animal(3, "H", day(2021, 1, 1));
    run("UPDATE Livestock SET LSName = 'Daisy' WHERE LSIDNo = 2");
    // Cow 1: a calving, a drying off and the next calving; only the last counts.
    use(1, kCalving, day(2021, 10, 1));
    use(1, kDryOff, day(2022, 8, 1));
    use(1, kCalving, day(2022, 10, 1));
    use(1, kService, day(2022, 12, 1));
    // Cow 2: calved and dried off.
    use(2, kCalving, day(2022, 9, 1));
    use(2, kDryOff, day(2023, 2, 1));
    auto selection = cows();
    jet::RecordsetPtr rs = reports.GetDairyCostPeformanceData(selection);
    EXPECT_FALSE(selection);   // the selection is released
    ASSERT_TRUE(rs);
    const QStringList got = rows(*rs, {"LSIDNo", "LSMgtCode", "NameTag", "DSFixed", "UseDate"});
    EXPECT_EQ(got, (QStringList{"1|1|UK100001|B|01/10/22", "2|2|Daisy|B|01/09/22", "2|2|Daisy|D|01/02/23", "3|3|UK100003||"}))
        << got.join(u'\n').toStdString();
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_ANI_SELECT_BASEPC01")));
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_SEL_SUBPC01")));
}

TEST_F(DairyData, AnErrorNamesTheClassAndMember)
{
    auto selection = cows();
    run("DROP TABLE Deadstock");
    try {
        reports.GetDairyCostPeformanceData(selection);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.Source().startsWith(QStringLiteral("<3> CAniReports (UlvAnimals): GetDairyCostPeformanceData|")))
            << e.Source().toStdString();
    }
}

TEST_F(DairyData, MilkPerformanceListsTheLastThreeRecordingsAndTheTanksLast)
{
    animal(1, "C", day(2018, 1, 1));
    animal(2, "C", day(2018, 1, 1));
    animal(3, "C", day(2018, 1, 1));
    run("UPDATE Livestock SET LSName = 'Daisy' WHERE LSIDNo = 1");
    animal(90, "C", day(2018, 1, 1), "M1");
    for (int id : {1, 2, 3}) move(id, 'P', day(2020, 1, 1), true);
    run("UPDATE Movements SET MoveSubType = 'A'");
    use(1, kCalving, day(2022, 10, 1));
    auto selection = cows();
    run("ALTER TABLE MilkAn ADD COLUMN MALactose SINGLE");
    auto recording = [&](int id, vb::Date d, double yield, double fat, long cells) {
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MALactose, "
                           "MACellCount) VALUES (%1, %2, %3, 0, 0, %4, 3.2, 4.5, %5)")
                .arg(id).arg(ulvshared::SqlDate(d)).arg(yield).arg(fat).arg(cells));
    };
    for (vb::Date d : {day(2022, 12, 1), day(2023, 1, 1), day(2023, 2, 1), day(2023, 3, 1)}) recording(2, d, 20, 4, 100);
    recording(1, day(2023, 2, 1), 31.5, 4.25, 150);
    recording(90, day(2023, 2, 1), 900, 4, 0);

    EXPECT_EQ(reports.GetCurMRecDate(QStringLiteral("B1"), true), day(2023, 3, 1));
    EXPECT_EQ(reports.GetCurMRecDate(QStringLiteral("B2"), true), vb::Date());

    vb::Variant dates;
    auto rs = reports.MilkPerformanceRS(day(2023, 2, 10), QStringLiteral("B1"), selection, dates);
    ASSERT_TRUE(dates.IsArray());
    ASSERT_EQ(dates.ArrayRef().size(), 4u);
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[1]), "01/02/23");
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[3]), "01/12/22");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields().Count(), 34);
    EXPECT_EQ(rs->Fields(4).Name(), "LSName");
    QStringList got;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (const char* f : {"LSIDNo", "LSIDType", "LSName", "CRYield", "CRFat", "CRCellCount", "LRYield", "LCDate"})
            cells << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value());
        got << cells.join(u'|');
    }
    // Cow 3 has no recording on the three days; the tank comes last.
    EXPECT_EQ(got, (QStringList{"1|B1|Daisy|31.5|4.25|150||01/10/22", "2|B1||20.0|4.00|100|20.0|", "90|M1||900.0|4.00|||"}))
        << got.join(u'\n').toStdString();
}

// The yield performance records: seven recordings newest first, each cow's
// change from the recording before it and the days between, gaps, a dry
// recording, the ear-tag layout and the bulk tank last.
TEST_F(DairyData, YieldPerformanceListsSevenRecordingsWithTheirChanges)
{
    for (int id : {1, 2, 3}) animal(id, "C", day(2018, 1, 1));
    run("UPDATE Livestock SET LSName = 'Daisy' WHERE LSIDNo = 1");
    animal(90, "C", day(2018, 1, 1), "M1");
    use(1, kCalving, day(2022, 10, 1));
    auto selection = cows();
    auto recording = [&](int id, vb::Date d, double yield) {
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (%1, %2, %3, 0, 0)")
                .arg(id).arg(ulvshared::SqlDate(d)).arg(yield));
    };
    // Eight recording days, a week apart, newest first; the eighth is not read.
    std::vector<vb::Date> days;
    for (int k = 0; k < 8; ++k) days.push_back(day(2023, 3, 1) - 7.0 * k);
    // Cow 1: 20 on the oldest of the seven, rising to 25 a week later, then
    // missing a week, then 30 and 27.
    recording(1, days[6], 20);
    recording(1, days[5], 25);
    recording(1, days[3], 30);
    recording(1, days[2], 27);
    recording(1, days[7], 99);   // outside the seven days
    // Cow 2: a recording without milk, then 18 (no change from nothing).
    recording(2, days[1], 0);
    recording(2, days[0], 18);
    // Cow 3 is recorded on none of the days; the tank on the newest.
    recording(3, day(2022, 1, 5), 12);
    recording(90, days[0], 950);

    vb::Variant dates;
    auto rs = reports.MilkYieldPerformanceRS(days, selection, dates);
    ASSERT_TRUE(dates.IsArray());
    ASSERT_EQ(dates.ArrayRef().size(), 8u);
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[1]), "01/03/23");
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[7]), "18/01/23");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->Fields().Count(), 49);
    EXPECT_EQ(rs->Fields(10).Name(), "R1DateLong");
    EXPECT_EQ(rs->Fields(15).Name(), "R1DaysFromLast");
    EXPECT_EQ(rs->Fields(46).Name(), "R7DateLong");
    EXPECT_EQ(rs->Fields(48).Name(), "R7YieldSort");
    QStringList got;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (const char* f : {"LSIDNo", "LSName", "LCDate", "R1Yield", "R1PctDiffSort", "R2Yield", "R3Yield", "R3PctDiff",
                              "R3PctDiffSort", "R3DaysFromLast", "R4Yield", "R4PctDiff", "R4DaysFromLast", "R6Yield",
                              "R6PctDiff", "R6PctDiffSort", "R6DaysFromLast", "R7Yield", "R7YieldSort"})
            cells << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value());
        got << cells.join(u'|');
    }
    // Cow 1 has no change on the fourth (the fifth is missing); cow 2's
    // recording without milk shows no yield and gives the next no change.
    EXPECT_EQ(got, (QStringList{"1|Daisy|01/10/22||0||27.0|-10%|-10|7|30.0|||25.0|25%|25|7|20.0|00020.0",
                                "2|||18.0|0||||0|||||||0|||", "90|||950.0|0||||0|||||||0|||"}))
        << got.join(u'\n').toStdString();
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_ANI_SELECT_BASEPC01")));

    // The ear-tag layout adds the tag after the management code's key.
    auto again = cows();
    auto tagged = reports.MilkYieldPerformanceRS(days, again, dates, true);
    ASSERT_EQ(tagged->Fields().Count(), 50);
    EXPECT_EQ(tagged->Fields(4).Name(), "LSEarTag");
    tagged->MoveFirst();
    EXPECT_EQ(vb::NzStr(tagged->Fields(QStringLiteral("LSEarTag")).Value()), "UK100001");

    // No days: empty headings and no rows.
    auto none = cows();
    auto empty = reports.MilkYieldPerformanceRS({}, none, dates);
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[1]), "");
}

// The yield by month calved: four recordings newest first, a line per
// calving month of the cows (second lactation on) and of the heifers, a cow
// never calved on a line without a month, the cows', heifers' and herd's
// lines last; an animal without milk on the days, the bulk tank and the
// fifth day are not counted.
TEST_F(DairyData, YieldByMonthCalvedGroupsFourRecordings)
{
    for (int id : {1, 2, 3, 4, 5}) animal(id, "C", day(2018, 1, 1));
    animal(90, "C", day(2018, 1, 1), "M1");
    use(1, kCalving, day(2021, 9, 1));
    use(1, kCalving, day(2022, 10, 1));
    use(2, kCalving, day(2022, 10, 15));
    use(3, kCalving, day(2022, 11, 5));
    use(5, kCalving, day(2022, 11, 6));
    auto selection = cows();
    auto recording = [&](int id, vb::Date d, double yield) {
        run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (%1, %2, %3, 0, 0)")
                .arg(id).arg(ulvshared::SqlDate(d)).arg(yield));
    };
    std::vector<vb::Date> days;
    for (int k = 0; k < 5; ++k) days.push_back(day(2023, 3, 1) - 7.0 * k);
    recording(1, days[0], 30);
    recording(1, days[1], 28);
    recording(1, days[2], 26);
    recording(1, days[4], 99);   // the fifth day is not read
    recording(2, days[0], 20);
    recording(2, days[1], 0);    // no milk: not counted on that day
    recording(3, days[0], 10);
    recording(3, days[1], 12);
    recording(4, days[0], 8);
    recording(5, days[0], 0);    // no milk on any day: not listed
    recording(90, days[0], 900);

    vb::Variant dates;
    auto rs = reports.MilkYieldBrinkmanshipRS(days, selection, dates);
    ASSERT_TRUE(dates.IsArray());
    ASSERT_EQ(dates.ArrayRef().size(), 8u);
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[4]), "08/02/23");
    EXPECT_EQ(vb::NzStr(dates.ArrayRef()[5]), "");
    ASSERT_EQ(rs->Fields().Count(), 22);
    EXPECT_EQ(rs->Fields(6).Name(), "R1Number");
    EXPECT_EQ(rs->Fields(21).Name(), "R4TotalPct");
    QStringList got;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (const char* f : {"AniTypeSort", "LineDesc", "AniType", "MonthCalved", "MonthCalvedSort", "Number",
                                       "R1Number", "R1Average", "R1Total", "R1TotalPct", "R2Number", "R2Average",
                                       "R2Total", "R2TotalPct", "R3Total", "R4Number", "R4Average"})
            cells << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value());
        got << cells.join(u'|');
    }
    EXPECT_EQ(got, (QStringList{
                       "C||Cows|Oct 22|202210|1|1|30.0|30|44.1|1|28.0|28|70.0|26|0|",
                       "D|All Cows|Cows|All|999999|1|1|30.0|30|44.1|1|28.0|28|70.0|26|0|",
                       "H||Heifers||000000|1|1|8.0|8|11.8|0|||||0|",
                       "H||Heifers|Oct 22|202210|1|1|20.0|20|29.4|0|||||0|",
                       "H||Heifers|Nov 22|202211|1|1|10.0|10|14.7|1|12.0|12|30.0||0|",
                       "I|All Heifers|Heifers|All|999999|3|3|12.7|38|55.9|1|12.0|12|30.0||0|",
                       "Z|Cows + Heifers|Both|All|999999|4|4|17.0|68|100.0|2|20.0|40|100.0|26|0|"}))
        << got.join(u'\n').toStdString();
    EXPECT_FALSE(queryExists(QStringLiteral("TEMP_ANI_SELECT_BASEPC01")));

    // No days, or none with milk: no lines.
    auto none = cows();
    EXPECT_EQ(reports.MilkYieldBrinkmanshipRS({}, none, dates)->RecordCount(), 0);
    auto dry = cows();
    EXPECT_EQ(reports.MilkYieldBrinkmanshipRS({day(2023, 3, 2)}, dry, dates)->RecordCount(), 0);
}

} // namespace

} // namespace CAniReports_DairyPerformance_tests
