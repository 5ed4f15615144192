// The milk recording comparison: yields side by side with their changes
// and intervals, the bulk line last, and the averages by calving month.
#include "app/reports/queries/Animal_Reports_RecordingComparison.h"
#include "app/reports/queries/tests/AnimalQueryData.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/ado/ReportRecordset.h"
#include "platform/vb/Format.h"

namespace {

// Stores milk yields for two cows and a bulk tank, runs the comparison once and checks both
// recordsets it fills. The recording dates are handed over as a recordset, newest first, and
// column R1 belongs to the newest. Each change and interval looks one column to the right, to the
// next older date. The selection object is given up to the call and cannot be used afterwards.
class RecordingComparison : public xavtest::AnimalQueryData {
protected:
    void recording(long id, long animal, const vb::Date& d, double yield)
    {
        Run(QStringLiteral("INSERT INTO MilkAn (MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (%1, %2, %3, %4, 0, 0)")
                .arg(id)
                .arg(animal)
                .arg(ulvshared::SqlDate(d))
                .arg(yield));
    }
};

TEST_F(RecordingComparison, YieldsChangesIntervalsAndAveragesByCalvingMonth)
{
    item(9001, "ZZ", "Calved", "B");
    animal(1, "B1", "C", day(2021, 1, 1), "11");
    use(1, 1, 9001, day(2024, 1, 5));
    // Two calvings put animal 1 in lactation 2 and among the cows, under its latest calving month;
    // animal 2 has one calving and counts as a heifer.
    use(2, 1, 9001, day(2025, 9, 20));
    animal(2, "B1", "C", day(2023, 1, 1), "22");
    use(3, 2, 9001, day(2025, 10, 1));
    animal(3, "M1", "", day(2020, 1, 1));
    Run(QStringLiteral("UPDATE Livestock SET LSName = 'Tank' WHERE LSIDNo = 3"));

    // Seven recording dates, the 10th of each month from December to June.
    std::vector<vb::Date> dates;
    std::vector<std::vector<vb::Variant>> list;
    for (int i = 0; i < 7; ++i) {
        dates.push_back(vb::DateAdd(QStringLiteral("m"), -i, vb::DateSerial(2026, 6, 10)));
        list.push_back({vb::Variant(std::int32_t(dates.back().serial)),
                        vb::Variant(vb::Format(vb::Variant(dates.back()), QStringLiteral("dd/mm/yy")))});
    }
    // Cow 11: D7 20, D6 25, nothing on D5, D4 30, D3 nothing milked, D2 28, D1 28.
    const double yields[7] = {28, 28, 0, 30, -1, 25, 20};
    long id = 1;
    for (int i = 0; i < 7; ++i)
        if (yields[i] >= 0) recording(id++, 1, dates[i], yields[i]);
    recording(id++, 2, dates[0], 15);
    recording(id++, 3, dates[0], 500);

    auto rsDates = jet::ado::MakeReportRecordset({"Code", "FullDescription"}, {jet::JetType::Long, jet::JetType::Text},
                                                 std::move(list));
    auto selection = std::make_shared<clsAniSelectSQL>();
    selection->SubQueryName = QStringLiteral("TEMP_RECCOMP_SUBQPC1");
    selection->Selection->LSIDType = QStringLiteral("B");
    std::shared_ptr<jet::ado::Recordset> animals, averages;
    QStringList headings;
    Animal_Reports::GetRecordingComparisonRS(animals, averages, vb::DateSerial(2026, 6, 12), selection, headings, rsDates,
                                             false, QString());
    EXPECT_FALSE(selection);
    EXPECT_EQ(headings, QStringList({"10/06/26", "10/05/26", "10/04/26", "10/03/26", "10/02/26", "10/01/26", "10/12/25"}));

    QStringList fields{"LSMgtCode", "LactNo"};
    for (int i = 1; i <= 7; ++i) {
        fields << QStringLiteral("R%1Yield").arg(i);
        // The oldest column has nothing further back to compare with, so no percentage is read for
        // it.
        if (i < 7) fields << QStringLiteral("R%1PctDiff").arg(i);
        fields << QStringLiteral("R%1DaysFromLast").arg(i);
    }
    // The change is measured against the older yield: 25 after 20 gives 25%, and 0 after 30 gives
    // -100%. After a zero the percentage is blank but the interval remains, as in R2 with 30 days.
    // With no recording on the older date both are blank, as in R4.
    EXPECT_EQ(rows(animals, fields), QStringList({
                                         "11|2|28.0|0%|31|28.0||30||-100%|31|30.0||||||25.0|25%|31|20.0|",
                                         "22|1|15.0" + QString(19, u'|'),
                                         "BULK1|0|500.0" + QString(19, u'|'),
                                     }));
    EXPECT_EQ(rows(averages, {"AniType", "MonthCalved", "AniTypeSort", "R1Number", "R1Average", "R1TotalPct", "R3Number",
                              "R3Average"}),
              QStringList({
                  "Cow|Sep 25|C|1|28.0|65%|1|0.0",
                  "Cow||D|1|28.0|65%|1|0.0",
                  "Heifer|Oct 25|H|1|15.0|35%|0|0.0",
                  "Heifer||I|1|15.0|35%|0|0.0",
                  "Cows + Heifers|Cows + Heifers|Z|2|21.5||1|0.0",
              }));
}

} // namespace
