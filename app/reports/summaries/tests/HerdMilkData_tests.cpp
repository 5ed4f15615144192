// The milk recording rows of selected cows and the herd's monthly yield
// table on small scenario herds.
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/reports/summaries/HerdMonthData.h"
#include "app/reports/summaries/RecordingData.h"
#include "app/reports/summaries/SummaryEvents.h"
#include "app/reports/summaries/SummaryFields.h"
#include "libs/shared/db/SqlLiterals.h"

#include "app/tests/ScratchDataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace HerdMilkData_tests {

namespace {

using namespace Xav_Functions_Vorlen;
using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

class HerdMilk : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 7, 31));
        xavora::g->g_strPCID = QStringLiteral("PC1");
        // Due dates are worked out when a data set is opened: none are left
        // from the data set of an earlier test.
        xavora::g_dicDueDates.clear();
    }
    void herd(const QString& scenario)
    {
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            scenario.toUtf8(),
            xavora::g->g_dtmToday));
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        for (bool* flag : {&sel.Returns->DOBDetail, &sel.Returns->EarTag, &sel.Returns->LSType, &sel.Returns->MgtCode,
                           &sel.Returns->PedDetail, &sel.Returns->EID})
            *flag = true;
        db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), sel.sql());
    }
    // The herd's recording dates, newest first: the first of each month.
    static AdoPtr monthlyDates(vb::Date from, int months)
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        rs->Open();
        for (int m = months - 1; m >= 0; --m) {
            rs->AddNew();
            rs->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::DateAdd(QStringLiteral("m"), m, from)));
            rs->Update();
        }
        return rs;
    }
    QStringList lines(const AdoPtr& rs)
    {
        QStringList out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const char* f : {"LSMgtCode", "RecordingPeriod", "RecordingDate", "DiM", "LactNoAtDate", "Yield", "RecordType"})
                cells << vb::NzStr(rs->Fields(QString::fromLatin1(f)).Value());
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
};

const char* kRecorded = "2023-01-10 purchase UK700001 sex=H dob=2021-06-01 mgt=1\n"
                        "2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                        "2023-02-01 milk UK700001 yield=10 fat=4 protein=3 cells=50\n"
                        "2023-02-01 milk UK700002 yield=0 fat=4 protein=3\n"
                        "2023-03-01 milk UK700002 yield=20 fat=0 protein=3\n"
                        "2023-03-15 milk UK700002 yield=20 fat=4 protein=3\n"
                        "2023-04-01 calving UK700002 calf=UK800002 sex=B\n"
                        "2023-04-01 milk UK700002 yield=25 fat=4 protein=3 cells=100\n"
                        "2023-06-01 calving UK700001 calf=UK800001 sex=H\n"
                        "2023-07-01 milk UK700001 yield=15 fat=4 protein=3\n"
                        "2024-02-01 milk UK700001 yield=14 fat=4 protein=3\n";

TEST_F(HerdMilk, RecordingRowsOnTheHerdsRecordingDates)
{
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kRecorded)));
    // Chosen recording 01/02/2022: 01/02/2024 is the 25th date from it.
    const AdoPtr dates = monthlyDates(vb::DateSerial(2021, 1, 1), 44);
    AdoPtr rows;
    vb::DictionaryPtr animals;
    jet::RecordsetPtr rsAnimals;
    BuildRecordingData(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), rows, animals, vb::DateSerial(2022, 2, 1), dates,
                       QString(), &rsAnimals);
    // The heifer before her calving: lactation 0 and her age in days plus 1.
    // A 0 kg recording, one without fat and one off the herd's dates give no row.
    // A recording on the day of a calving counts the new lactation.
    EXPECT_EQ(lines(rows), (QStringList{QStringLiteral("1 13 01/02/23 611 0 10 RQ"),
                                        QStringLiteral("1 18 01/07/23 31 1 15 RQ"),
                                        QStringLiteral("1 0 01/02/24 246 1 14 R"),
                                        QStringLiteral("2 15 01/04/23 1 1 25 RQ")}));
    EXPECT_EQ(animals->Count(), 3);   // her heifer calf too
    ASSERT_TRUE(rsAnimals);
    EXPECT_EQ(vb::CDate(dates->Fields(QStringLiteral("MADate")).Value()), vb::DateSerial(2022, 2, 1));

    // A lactation range keeps the rows of those lactations.
    BuildRecordingData(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), rows, animals, vb::DateSerial(2022, 2, 1), dates,
                       QStringLiteral("0"));
    EXPECT_EQ(lines(rows), (QStringList{QStringLiteral("1 13 01/02/23 611 0 10 RQ")}));
    // A chosen date that is not a recording date gives nothing.
    BuildRecordingData(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), rows, animals, vb::DateSerial(2022, 2, 2), dates,
                       QString());
    EXPECT_EQ(rows->RecordCount(), 0);
}

// One cow: calved 01/04/2023 and again 01/05/2024 with no dry-off, recorded
// at 20 litres on the first of each month.  Her first lactation ends the
// dry period ("BMDryPLen", 60 days here) before the second calving.
TEST_F(HerdMilk, MonthlyYieldTableWithAnAssumedDryOff)
{
    QString scenario = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2023-04-01 calving UK700002 calf=UK800002 sex=B\n");
    for (vb::Date d = vb::DateSerial(2023, 4, 1); d <= vb::DateSerial(2024, 7, 1); d = vb::DateAdd(QStringLiteral("m"), 1, d)) {
        if (d == vb::DateSerial(2024, 5, 1))
            scenario += QStringLiteral("2024-05-01 calving UK700002 calf=UK800003 sex=B\n");
        scenario += vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")) +
                    QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3\n");
    }
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMDryPLen"), QStringLiteral("60"));
    std::vector<std::vector<double>> t;
    const vb::Date start = vb::DateSerial(2023, 5, 1);
    BuildLactationYieldData(t, start, vb::DateAdd(QStringLiteral("m"), 26, start) - 1, QStringLiteral("B"), 3);
    ASSERT_EQ(t.size(), 27u);
    // May 2023: in milk all month, 20 litres a day; interval 397 days,
    // lactation 337 days (to 02/03/2024), dry period 60 days.
    EXPECT_EQ(t[1][1], 620.0);
    EXPECT_EQ(t[1][2], 31.0);
    EXPECT_GT(t[1][3], 0.0);
    EXPECT_EQ(t[1][4], 397.0);
    EXPECT_EQ(t[1][5], 337.0);
    EXPECT_EQ(t[1][6], 60.0);
    // April 2024 (month 12): dry all month, her calving interval and the
    // lactation before still counted for each day.
    EXPECT_EQ(t[12][2], 0.0);
    EXPECT_EQ(t[12][1], 0.0);
    EXPECT_EQ(t[12][3], 0.0);
    EXPECT_EQ(t[12][4], 397.0);
    EXPECT_EQ(t[12][5], 337.0);
    EXPECT_EQ(t[12][6], 60.0);
    // March 2024: in milk to the dry-off on the 2nd.
    EXPECT_EQ(t[11][2], 2.0);
    EXPECT_EQ(t[11][1], 40.0);
    // Past the last recording (01/07/2024) nothing is counted.
    EXPECT_EQ(t[16][2], 0.0);
}

// Two cows recorded on the 5th of each month from February to October 2023:
// one sold on 15/06, the other bought on 20/04, calved on 25/04 and dried
// off on 31/10.
QString CowSoldAndCowBoughtInTheYear()
{
    QString scenario = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2023-02-01 calving UK700002 calf=UK800002 sex=B\n"
                                      "2023-04-20 purchase UK700003 sex=C dob=2019-03-01 mgt=3\n"
                                      "2023-04-25 calving UK700003 calf=UK800003 sex=B\n"
                                      "2023-06-15 sale UK700002\n"
                                      "2023-10-31 dryoff UK700003\n");
    for (vb::Date d = vb::DateSerial(2023, 2, 5); d <= vb::DateSerial(2023, 10, 5); d = vb::DateAdd(QStringLiteral("m"), 1, d)) {
        const QString day = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"));
        if (d < vb::DateSerial(2023, 6, 15)) scenario += day + QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3\n");
        if (d > vb::DateSerial(2023, 4, 25)) scenario += day + QStringLiteral(" milk UK700003 yield=30 fat=4 protein=3\n");
    }
    return scenario;
}

// A cow sold within the period counts her days to the day of her sale, one
// bought within it from her calving on, and nothing counts past the last
// recording of the herd.
TEST_F(HerdMilk, MonthlyYieldTableCountsEachCowsDaysOnTheFarm)
{
    ASSERT_NO_FATAL_FAILURE(herd(CowSoldAndCowBoughtInTheYear()));
    std::vector<std::vector<double>> t;
    const vb::Date start = vb::DateSerial(2023, 3, 1);
    BuildLactationYieldData(t, start, vb::DateAdd(QStringLiteral("m"), 12, start) - 1, QStringLiteral("B"), 3);
    ASSERT_EQ(t.size(), 13u);
    // Days in milk and litres, March to November 2023 (the last recording
    // is on 05/10/2023).
    const double days[] = {31, 30 + 6, 31 + 31, 15 + 30, 31, 31, 30, 5, 0};
    const double litres[] = {620, 600 + 180, 620 + 930, 300 + 900, 930, 930, 900, 150, 0};
    for (std::size_t m = 0; m < std::size(days); ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_EQ(t[m + 1][2], days[m]);
        EXPECT_EQ(t[m + 1][1], litres[m]);
    }
}

// Two cows recorded alike, one's recordings entered newest first and a
// bull's recordings between them: each cow's litres follow her own
// recordings in day order, and the bull's count for nothing.
TEST_F(HerdMilk, MonthlyYieldTableReadsEachCowsRecordingsInDayOrder)
{
    QString scenario = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2023-01-10 purchase UK700003 sex=C dob=2019-03-01 mgt=3\n"
                                      "2023-01-10 purchase UK700004 sex=B dob=2019-03-01 mgt=4\n"
                                      "2023-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                      "2023-04-01 calving UK700003 calf=UK800003 sex=B\n");
    QStringList newestFirst;
    for (vb::Date d = vb::DateSerial(2023, 4, 1); d <= vb::DateSerial(2023, 9, 1); d = vb::DateAdd(QStringLiteral("m"), 1, d)) {
        const QString day = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"));
        const int litres = 20 + vb::Month(d);
        scenario += day + QStringLiteral(" milk UK700002 yield=%1 fat=4 protein=3\n").arg(litres);
        scenario += day + QStringLiteral(" milk UK700004 yield=50 fat=4 protein=3\n");
        newestFirst.prepend(day + QStringLiteral(" milk UK700003 yield=%1 fat=4 protein=3\n").arg(litres));
    }
    ASSERT_NO_FATAL_FAILURE(herd(scenario + newestFirst.join(QString())));
    std::vector<std::vector<double>> t;
    const vb::Date start = vb::DateSerial(2023, 5, 1);
    BuildLactationYieldData(t, start, vb::DateAdd(QStringLiteral("m"), 26, start) - 1, QStringLiteral("B"), 3);
    ASSERT_EQ(t.size(), 27u);
    // May 2023: each cow 25 litres a day (her recording of 01/05); June: 26.
    EXPECT_EQ(t[1][1], 2 * 31 * 25.0);
    EXPECT_EQ(t[1][2], 62.0);
    EXPECT_EQ(t[2][1], 2 * 30 * 26.0);
}

// A drying-off entered on the day of a calving is read after the calving:
// it ends the new lactation, and the one before ends the dry period before
// the calving as when no drying-off is entered.
TEST_F(HerdMilk, DryingOffOnTheDayOfACalvingEndsTheNewLactation)
{
    QString scenario = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2023-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                      "2024-05-01 dryoff UK700002\n"
                                      "2024-05-01 calving UK700002 calf=UK800003 sex=B\n");
    for (vb::Date d = vb::DateSerial(2023, 4, 1); d <= vb::DateSerial(2024, 7, 1); d = vb::DateAdd(QStringLiteral("m"), 1, d))
        scenario += vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")) +
                    QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3\n");
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMDryPLen"), QStringLiteral("60"));
    std::vector<std::vector<double>> t;
    const vb::Date start = vb::DateSerial(2023, 5, 1);
    BuildLactationYieldData(t, start, vb::DateAdd(QStringLiteral("m"), 26, start) - 1, QStringLiteral("B"), 3);
    ASSERT_EQ(t.size(), 27u);
    EXPECT_EQ(t[1][4], 397.0);
    EXPECT_EQ(t[1][5], 337.0);
    EXPECT_EQ(t[1][6], 60.0);
    // May 2024 (month 13): in milk on the day of the calving only.
    EXPECT_EQ(t[13][2], 1.0);
}

// Each day in milk takes the cow's latest recording of that lactation on or
// before it, before her first recording of the lactation that first one,
// never one of the lactation before; past the herd's last recording
// nothing is counted.
TEST_F(HerdMilk, MonthlyYieldTableTakesEachDaysRecordingOfItsLactation)
{
    ASSERT_NO_FATAL_FAILURE(herd(QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                                "2023-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                                "2023-04-20 milk UK700002 yield=10 fat=4 protein=3\n"
                                                "2023-05-10 milk UK700002 yield=20 fat=4 protein=3\n"
                                                "2023-06-10 milk UK700002 yield=30 fat=4 protein=3\n"
                                                "2023-12-01 dryoff UK700002\n"
                                                "2024-02-01 calving UK700002 calf=UK800003 sex=B\n"
                                                "2024-02-15 milk UK700002 yield=40 fat=4 protein=3\n"
                                                "2024-03-15 milk UK700002 yield=50 fat=4 protein=3\n")));
    std::vector<std::vector<double>> t;
    const vb::Date start = vb::DateSerial(2023, 4, 1);
    BuildLactationYieldData(t, start, vb::DateAdd(QStringLiteral("m"), 26, start) - 1, QStringLiteral("B"), 3);
    ASSERT_EQ(t.size(), 27u);
    EXPECT_EQ(t[1][1], 30 * 10.0);              // April: the first recording from the calving on
    EXPECT_EQ(t[2][1], 9 * 10.0 + 22 * 20.0);   // May
    EXPECT_EQ(t[3][1], 9 * 20.0 + 21 * 30.0);   // June
    EXPECT_EQ(t[9][1], 30.0);                   // 1 December, the day of the drying-off
    EXPECT_EQ(t[10][1], 0.0);                   // dry in January
    EXPECT_EQ(t[11][1], 29 * 40.0);             // February 2024: the new lactation's first
    EXPECT_EQ(t[11][2], 29.0);
    EXPECT_EQ(t[12][1], 14 * 40.0 + 50.0);      // March to the last recording, on the 15th
}

// The recording cover starts on the first recording of any animal of the
// type, a bull's too: before it her days are not counted, though her first
// recording of the lactation comes later; the calves never recorded change
// nothing.
TEST_F(HerdMilk, MonthlyYieldTableFromTheFirstRecordingOfTheType)
{
    const QString cow = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                       "2023-01-10 purchase UK700004 sex=B dob=2019-03-01 mgt=4\n"
                                       "2023-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                       "2023-04-20 milk UK700002 yield=20 fat=4 protein=3\n"
                                       "2023-05-20 milk UK700002 yield=20 fat=4 protein=3\n");
    const vb::Date start = vb::DateSerial(2023, 4, 1);
    std::vector<std::vector<double>> t;
    ASSERT_NO_FATAL_FAILURE(herd(cow + QStringLiteral("2023-04-05 milk UK700004 yield=50 fat=4 protein=3\n")));
    BuildLactationYieldData(t, start, vb::DateAdd(QStringLiteral("m"), 26, start) - 1, QStringLiteral("B"), 3);
    ASSERT_EQ(t.size(), 27u);
    EXPECT_EQ(t[1][2], 26.0);   // 5 to 30 April
    EXPECT_EQ(t[1][1], 26 * 20.0);
    EXPECT_EQ(t[2][2], 20.0);   // to her last recording, 20 May
}

// The movements of arrival and departure picked as they are read are the
// ones the query's Left(MoveIDType, 1) IN ('B', 'P', 'Y', 'Z') picks, in
// the same order and with the same kinds: either case, a trailing blank, a
// leading one, letters outside ASCII whose capital is one of those.
TEST_F(HerdMilk, StayKindsPickedAsTheQueryPicksThem)
{
    const QStringList kinds = {QStringLiteral("B"),  QStringLiteral("b"),  QStringLiteral("P "), QStringLiteral("p1"),
                               QStringLiteral("Y"),  QStringLiteral("y"),  QStringLiteral("Z"),  QStringLiteral("zz"),
                               QStringLiteral(" B"), QStringLiteral("S"),  QString(),            QStringLiteral("D"),
                               QString::fromUtf8("\xc3\xbf"), QString::fromUtf8("\xc5\xb8"),
                               QString::fromUtf8("\xe1\xba\x99"), QStringLiteral("BI")};
    for (int i = 0; i < kinds.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveDate, MoveIDType) VALUES (%1, 'M', "
                                   "#01/0%2/2024#, %3)")
                        .arg(kinds.size() - i)
                        .arg(1 + i % 9)
                        .arg(ulvshared::SqlQuote(kinds[i])),
                    jet::dbFailOnError);
    auto read = [&](const QString& where, bool picked) {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT MoveDate, MoveLSID, MoveIDType FROM Movements WHERE ") + where, jet::dbOpenSnapshot);
        QStringList out;
        for (const auto& m : summarydata::ReadMovesInOrder(*rs, rs->Fields(0L), rs->Fields(1L), rs->Fields(2L), picked))
            out << QStringLiteral("%1 %2 %3").arg(m.id).arg(m.date).arg(QString(m.kind));
        return out;
    };
    const QStringList byQuery = read(QStringLiteral("MoveType = 'M' AND Left(MoveIDType, 1) IN ('B', 'P', 'Y', 'Z')"), false);
    EXPECT_EQ(byQuery.size(), 9);
    EXPECT_EQ(read(QStringLiteral("MoveType = 'M'"), true), byQuery);
}

// The cattle's movements picked as the rows are read are the ones a query
// of MoveLSIDType LIKE 'B*' reads, in the same order: stock types in either
// case, a blank, none and another type among them; a type with a letter
// outside ASCII leaves them unpicked.
TEST_F(HerdMilk, CattleMovesPickedAsTheQueryPicksThem)
{
    const QStringList types = {QStringLiteral("B1"), QStringLiteral("b2"), QStringLiteral("C1"), QStringLiteral(" B"),
                               QString(),            QStringLiteral("B"),  QStringLiteral("M1"), QStringLiteral("bb")};
    for (int i = 0; i < types.size(); ++i)
        for (const char* kind : {"B", "Y", "S"})
            db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveDate, MoveIDType, MoveLSIDType) "
                                       "VALUES (%1, 'M', #01/0%2/2024#, '%3', %4)")
                            .arg(types.size() - i)
                            .arg(1 + i % 9)
                            .arg(QLatin1String(kind))
                            .arg(ulvshared::SqlQuote(types[i])),
                        jet::dbFailOnError);
    auto text = [](const std::vector<summarydata::AnimalMove>& moves) {
        QStringList out;
        for (const auto& m : moves) out << QStringLiteral("%1 %2 %3").arg(m.id).arg(m.date).arg(QString(m.kind));
        return out;
    };
    auto picked = [&]() {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT MoveDate, MoveLSID, MoveIDType, MoveLSIDType FROM Movements WHERE MoveType = 'M'"),
            jet::dbOpenSnapshot);
        std::optional<std::vector<summarydata::AnimalMove>> cattle;
        const auto all = summarydata::ReadMovesInOrder(*rs, rs->Fields(0L), rs->Fields(1L), rs->Fields(2L), true,
                                                       &rs->Fields(3L), &cattle);
        EXPECT_EQ(all.size(), 16u);
        return cattle;
    };
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT MoveDate, MoveLSID, MoveIDType FROM Movements WHERE "
                                                            "MoveType = 'M' AND MoveLSIDType LIKE 'B*'"),
                                             jet::dbOpenSnapshot);
    const QStringList byQuery =
        text(summarydata::ReadMovesInOrder(*rs, rs->Fields(0L), rs->Fields(1L), rs->Fields(2L), true));
    EXPECT_EQ(byQuery.size(), 8);
    const auto cattle = picked();
    ASSERT_TRUE(cattle.has_value());
    EXPECT_EQ(text(*cattle), byQuery);
    db->Execute(QString::fromUtf8("UPDATE Movements SET MoveLSIDType = '\xc3\x89" "1' WHERE MoveLSIDType = 'C1'"),
                jet::dbFailOnError);
    EXPECT_FALSE(picked().has_value());
}

// The cattle's usages of the calving and drying-off items kept as the
// cows' loading reads every such usage are the ones the yield chart's query
// of UseLSIDType LIKE 'B*' reads (stock types in either case, a blank, none
// and others among them), and the chart from them is the chart from its
// query; a type with a letter outside ASCII leaves them unkept.
TEST_F(HerdMilk, CattleUsagesKeptAsTheChartsQueryReadsThem)
{
    QString scenario = QStringLiteral("2022-01-10 purchase UK700002 sex=C dob=2019-03-01\n"
                                      "2022-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                      "2023-02-01 dryoff UK700002\n"
                                      "2023-04-01 calving UK700002 calf=UK800003 sex=B\n");
    for (vb::Date d = vb::DateSerial(2022, 4, 10); d <= vb::DateSerial(2024, 2, 10); d = vb::DateAdd(QStringLiteral("m"), 1, d))
        scenario += vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")) +
                    QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3 cells=90\n");
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    std::vector<std::int32_t> items;
    {
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed IN ('B', 'D') ORDER BY DSFixed"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) items.push_back(static_cast<std::int32_t>(vb::NzLng(rs->Fields(0L).Value())));
    }
    ASSERT_FALSE(items.empty());
    const QStringList types = {QStringLiteral("b2"), QStringLiteral("C1"), QStringLiteral(" B"), QString(),
                               QStringLiteral("B"),  QStringLiteral("M1"), QStringLiteral("bb")};
    for (int i = 0; i < types.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDate, UseDSID, UseLSIDType) VALUES (%1, #03/0%2/2023#, "
                                   "%3, %4)")
                        .arg(9000 + i)
                        .arg(1 + i % 9)
                        .arg(items[std::size_t(i) % items.size()])
                        .arg(ulvshared::SqlQuote(types[i])),
                    jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDate, UseDSID) VALUES (9100, #03/05/2023#, %1)").arg(items[0]),
                jet::dbFailOnError);
    auto text = [](const vb::Variant& id, const vb::Variant& date, const vb::Variant& item) {
        return QStringLiteral("%1 %2 %3").arg(vb::NzLng(id)).arg(summarydata::MomentOf(date)).arg(vb::NzLng(item));
    };
    auto kept = [&] {
        CAnimalsMain holder;
        std::optional<std::vector<summarydata::ItemUse>> usages;
        LoadCowLactationDetails(holder, QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), xavora::g->g_dtmToday, true, false,
                                false, 0, 0, &usages);
        EXPECT_EQ(holder.Animals()->count(), 1);
        return usages;
    };
    const auto usages = kept();
    ASSERT_TRUE(usages.has_value());
    QStringList got, want;
    for (const auto& u : *usages) got << text(u.id, u.date, u.item);
    QStringList numbers;
    for (std::int32_t i : items) numbers << QString::number(i);
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT UseLSID, UseDate, UseDSID FROM Usage WHERE UseDSID IN (")
                                                 + numbers.join(QStringLiteral(", "))
                                                 + QStringLiteral(") AND UseLSIDType LIKE 'B*'"),
                                             jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) want << text(rs->Fields(0L).Value(), rs->Fields(1L).Value(), rs->Fields(2L).Value());
    got.sort();
    want.sort();
    EXPECT_EQ(want.size(), 6);   // her calvings and drying-off, and the 'b2', 'B' and 'bb' rows
    EXPECT_EQ(got, want);
    std::vector<std::vector<double>> byQuery, fromUsages;
    BuildLactationYieldData(byQuery, vb::DateSerial(2022, 1, 1), vb::DateSerial(2024, 2, 29), QStringLiteral("B"), 3);
    BuildLactationYieldData(fromUsages, vb::DateSerial(2022, 1, 1), vb::DateSerial(2024, 2, 29), QStringLiteral("B"), 3,
                            nullptr, &*usages);
    EXPECT_EQ(fromUsages, byQuery);
    db->Execute(QString::fromUtf8("UPDATE Usage SET UseLSIDType = '\xc3\x89" "1' WHERE UseLSIDType = 'C1'"), jet::dbFailOnError);
    EXPECT_FALSE(kept().has_value());
}

// The recording cover is the type's animals': recordings of an animal of
// another type or of no animal, before the herd's first and after its last,
// leave the table as it is (for periods starting before and after the first
// recording), as do a recording of no yield and one later in its day.
TEST_F(HerdMilk, MonthlyYieldTableCoverIsThatOfTheTypesAnimals)
{
    ASSERT_NO_FATAL_FAILURE(herd(CowSoldAndCowBoughtInTheYear()));
    db->Execute(QStringLiteral("UPDATE MilkAn SET MAQty1 = 0, MAQty2 = 0, MAQty3 = 0 WHERE MADate = #07/05/2023#"),
                jet::dbFailOnError);
    db->Execute(QStringLiteral("UPDATE MilkAn SET MADate = MADate + 0.5 WHERE MADate = #10/05/2023#"), jet::dbFailOnError);
    const struct {
        vb::Date start, end;
    } periods[] = {{vb::DateSerial(2022, 12, 1), vb::DateSerial(2023, 10, 5)},
                   {vb::DateSerial(2023, 3, 1), vb::DateSerial(2024, 2, 29)},
                   {vb::DateSerial(2023, 5, 10), vb::DateSerial(2023, 9, 4)}};
    auto tables = [&] {
        std::vector<std::vector<std::vector<double>>> out;
        for (const auto& p : periods) {
            out.emplace_back();
            BuildLactationYieldData(out.back(), p.start, p.end, QStringLiteral("B"), 3);
        }
        return out;
    };
    const auto without = tables();
    double litres = 0;
    for (const auto& t : without)
        for (const auto& month : t) litres += month[1];
    EXPECT_GT(litres, 0.0);
    db->Execute(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex) VALUES (8800, 'S1', 'UK880000', 'C')"),
                jet::dbFailOnError);
    for (const char* row : {"8800, #01/02/2023#", "8801, #01/03/2023#", "8800, #12/20/2023#", "8801, #12/21/2023#"})
        db->Execute(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein) VALUES (")
                        + QString::fromLatin1(row) + QStringLiteral(", 25, 0, 0, 4, 3)"),
                    jet::dbFailOnError);
    EXPECT_EQ(tables(), without);
}

// Every cow of the selection into the collection, with her calvings and
// movements and the milk of her lactations.
TEST_F(HerdMilk, CowsLoadedWithTheirLactationMilk)
{
    QString scenario = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2023-04-01 calving UK700002 calf=UK800002 sex=B\n");
    for (vb::Date d = vb::DateSerial(2023, 4, 10); d <= vb::DateSerial(2024, 2, 10); d = vb::DateAdd(QStringLiteral("m"), 1, d))
        scenario += vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")) +
                    QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3 cells=90\n");
    scenario += QStringLiteral("2024-02-20 dryoff UK700002\n");
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    CAnimalsMain holder;
    LoadCowLactationDetails(holder, QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), xavora::g->g_dtmToday, true, false, true);
    ASSERT_EQ(holder.Animals()->count(), 1);
    const auto cow = holder.Animals()->NewEnum().front();
    EXPECT_EQ(cow->Calvings()->Usages()->count(), 1);
    EXPECT_EQ(cow->Movements()->Movements()->count(), 1);
    // Her recordings of the lactation (her own eleven and the closing one).
    EXPECT_GE(cow->MilkRecordings()->Recordings()->count(), 11);
    double lactKg = 0, kg305 = 0;
    cow->GetLactationAmounts(lactKg, kg305, vb::DateSerial(2023, 6, 1));
    // About 20 litres a day from 01/04/2023 to the dry-off on 20/02/2024.
    EXPECT_NEAR(lactKg, 20.0 * 326, 20.0 * 30);
}

// Cows loaded for figures asked from a day on: the recordings of their
// lactations that no such figure reads are left unread, and every lactation
// and 365-day figure from that day on is the one worked out from all of
// them.  Among them a cow of six lactations, a heifer whose first lactation
// starts before the day, a cow whose lactation before the day's is long
// past, and one whose lactation before the last two ends within the year
// before the day.
TEST_F(HerdMilk, CowsLoadedForFiguresFromADayKeepThoseFigures)
{
    struct Cow {
        const char* tag;
        const char* purchased;
        std::vector<const char*> calvings, dryoffs;
    };
    const std::vector<Cow> cows = {
        {"UK700002", "2018-01-10",
         {"2018-04-01", "2019-05-01", "2020-06-01", "2021-07-01", "2022-09-15", "2023-10-20"},
         {"2019-03-01", "2020-04-01", "2021-05-01", "2022-07-15", "2023-08-20"}},
        {"UK700003", "2022-01-10", {"2023-03-01"}, {}},
        // At the day her lactation of 2023 is young: the lactation before
        // it is her last full one and the one of its 305-day figure.
        {"UK700004", "2017-06-10", {"2018-03-01", "2019-03-01", "2023-06-01"}, {"2019-01-01", "2020-01-01"}},
        // Her lactation ending in September 2022 is not that one, but its
        // last days are in the 365 days to the day.
        {"UK700005", "2018-06-10",
         {"2019-03-01", "2020-03-01", "2022-11-01", "2023-04-01"},
         {"2020-01-01", "2022-09-10", "2023-02-01"}},
    };
    auto day = [](const char* text) {
        vb::Date d;
        EXPECT_TRUE(vb::TryParseDate(QString::fromLatin1(text), d));
        return d;
    };
    QString scenario;
    int calf = 800002;
    for (const Cow& c : cows) {
        scenario += QString::fromLatin1(c.purchased) + QStringLiteral(" purchase ") + QString::fromLatin1(c.tag)
                    + QStringLiteral(" sex=C dob=2016-03-01\n");
        for (const char* d : c.calvings)
            scenario += QString::fromLatin1(d) + QStringLiteral(" calving ") + QString::fromLatin1(c.tag)
                        + QStringLiteral(" calf=UK") + QString::number(calf++) + QStringLiteral(" sex=B\n");
        for (const char* d : c.dryoffs)
            scenario += QString::fromLatin1(d) + QStringLiteral(" dryoff ") + QString::fromLatin1(c.tag) + QLatin1Char('\n');
        // Monthly recordings while she is in milk, each month's yield its own.
        int k = 0;
        for (vb::Date d = vb::DateAdd(QStringLiteral("d"), 9, day(c.calvings.front()));
             d <= vb::DateSerial(2024, 7, 10); d = vb::DateAdd(QStringLiteral("m"), 1, d), ++k) {
            bool dry = false;
            for (std::size_t i = 0; i < c.dryoffs.size(); ++i)
                dry = dry || (d >= day(c.dryoffs[i]) && (i + 1 >= c.calvings.size() || d < day(c.calvings[i + 1])));
            if (dry) continue;
            scenario += vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")) + QStringLiteral(" milk ")
                        + QString::fromLatin1(c.tag) + QStringLiteral(" yield=") + QString::number(18 + k % 7)
                        + QStringLiteral(" fat=4 protein=3 cells=90\n");
        }
    }
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    const std::int32_t from = summarydata::DayOf(vb::DateSerial(2023, 9, 1));
    // Each cow alone, so that no other cow's lactations make her read more.
    for (const Cow& cow : cows) {
        SCOPED_TRACE(cow.tag);
        const QString query = QStringLiteral("TEMP_COW_") + QString::fromLatin1(cow.tag) + QStringLiteral("_QPC1");
        db->CreateQueryDef(query, QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEID AS XLSEID, "
                                                 "LSIDType AS XLSIDType FROM Livestock WHERE LSEarTag = ")
                                      + ulvshared::SqlQuote(QString::fromLatin1(cow.tag)));
        CAnimalsMain all, cut;
        LoadCowLactationDetails(all, query, xavora::g->g_dtmToday, true, false, false);
        LoadCowLactationDetails(cut, query, xavora::g->g_dtmToday, true, false, false, from, from);
        ASSERT_EQ(all.Animals()->count(), 1);
        ASSERT_EQ(cut.Animals()->count(), 1);
        const auto a = all.Animals()->NewEnum().front();
        const auto c = cut.Animals()->NewEnum().front();
        for (std::int32_t d = from; d <= summarydata::DayOf(xavora::g->g_dtmToday) + 30; ++d) {
            const vb::Date at = summarydata::DateOfDay(d);
            double kgA = 0, kg305A = 0, kg365A = 0, kgC = 0, kg305C = 0, kg365C = 0;
            std::int32_t lactA = 0, lact305A = 0, daysA = 0, lact365A = 0, lactC = 0, lact305C = 0, daysC = 0, lact365C = 0;
            a->GetLactationAmounts(kgA, kg305A, at, &lactA, &lact305A, true);
            c->GetLactationAmounts(kgC, kg305C, at, &lactC, &lact305C, true);
            a->Get365Yield(at, kg365A, &daysA, vb::Date(), true, &lact365A);
            c->Get365Yield(at, kg365C, &daysC, vb::Date(), true, &lact365C);
            ASSERT_EQ(kgA, kgC) << d;
            ASSERT_EQ(kg305A, kg305C) << d;
            ASSERT_EQ(kg365A, kg365C) << d;
            ASSERT_EQ(lactA, lactC) << d;
            ASSERT_EQ(lact305A, lact305C) << d;
            ASSERT_EQ(daysA, daysC) << d;
            ASSERT_EQ(lact365A, lact365C) << d;
        }
        // The six-lactation cow's first lactation is worked out without its
        // recordings, which are not read.
        if (QLatin1String(cow.tag) == QLatin1String("UK700002")) {
            double kgA = 0, kg305A = 0, kgC = 0, kg305C = 0;
            a->GetLactationAmounts(kgA, kg305A, vb::DateSerial(2018, 6, 1));
            c->GetLactationAmounts(kgC, kg305C, vb::DateSerial(2018, 6, 1));
            EXPECT_GT(kgA, 0);
            EXPECT_NE(kgC, kgA);
            // She holds no recording of the lactations before the one
            // before the day's (calved 2021-07-01), and those from it on
            // as all her recordings give them.
            const double firstRead = vb::DateSerial(2021, 7, 1).serial;
            std::vector<std::tuple<double, std::int32_t, float>> want, got;
            for (const auto& r : a->MilkRecordings()->Recordings()->NewEnum())
                if (r->RecordingDate.serial >= firstRead) want.emplace_back(r->RecordingDate.serial, r->RecordedDays, r->Qty1);
            for (const auto& r : c->MilkRecordings()->Recordings()->NewEnum())
                got.emplace_back(r->RecordingDate.serial, r->RecordedDays, r->Qty1);
            EXPECT_FALSE(want.empty());
            EXPECT_EQ(got, want);
        }
    }
}

// A selection of one of two cows, and the same cow listed twice: she gets
// her own calvings and drying-off only (none of the other cow's), and the
// milk of her own lactations.
TEST_F(HerdMilk, SelectedCowGetsOnlyHerOwnCalvingsAndDryingOff)
{
    QString scenario = QStringLiteral("2022-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2022-01-10 purchase UK700003 sex=C dob=2019-03-01 mgt=3\n"
                                      "2022-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                      "2022-05-01 calving UK700003 calf=UK800003 sex=B\n"
                                      "2023-02-01 dryoff UK700002\n"
                                      "2023-02-15 dryoff UK700003\n"
                                      "2023-04-05 calving UK700002 calf=UK800004 sex=B\n"
                                      "2023-04-20 calving UK700003 calf=UK800005 sex=B\n");
    for (vb::Date d = vb::DateSerial(2022, 4, 10); d <= vb::DateSerial(2024, 2, 10); d = vb::DateAdd(QStringLiteral("m"), 1, d)) {
        const QString day = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"));
        scenario += day + QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3 cells=90\n");
        scenario += day + QStringLiteral(" milk UK700003 yield=30 fat=4 protein=3 cells=90\n");
    }
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    const struct {
        const char* name;
        const char* sql;
        bool once;
    } selections[] = {
        {"TEMP_ONE_COW_QPC1",
         "SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEID AS XLSEID, LSIDType AS XLSIDType FROM Livestock WHERE "
         "LSEarTag = 'UK700002'",
         true},
        {"TEMP_COW_TWICE_QPC1",
         "SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEID AS XLSEID, LSIDType AS XLSIDType FROM Livestock WHERE "
         "LSEarTag = 'UK700002' UNION ALL SELECT LSIDNo, LSEarTag, LSEID, LSIDType FROM Livestock WHERE LSEarTag = "
         "'UK700002'",
         false},
    };
    for (const auto& sel : selections) {
        SCOPED_TRACE(sel.name);
        db->CreateQueryDef(QString::fromLatin1(sel.name), QString::fromLatin1(sel.sql));
        CAnimalsMain holder;
        LoadCowLactationDetails(holder, QString::fromLatin1(sel.name), xavora::g->g_dtmToday, true, false, true);
        ASSERT_EQ(holder.Animals()->count(), 1);
        const auto cow = holder.Animals()->NewEnum().front();
        EXPECT_EQ(cow->EarTag, QStringLiteral("UK700002"));
        EXPECT_EQ(cow->Calvings()->Usages()->count(), 2);
        EXPECT_EQ(cow->Usages()->Usages()->count(), 1);
        if (!sel.once) continue;
        double lactKg = 0, kg305 = 0;
        // The first lactation: 20 litres a day from 01/04/2022 to the dry-off on 01/02/2023.
        cow->GetLactationAmounts(lactKg, kg305, vb::DateSerial(2022, 6, 1));
        EXPECT_NEAR(lactKg, 20.0 * 306, 20.0 * 30);
        // The second, from 05/04/2023 to the working date.
        cow->GetLactationAmounts(lactKg, kg305, vb::DateSerial(2023, 6, 1));
        EXPECT_NEAR(lactKg, 20.0 * 483, 20.0 * 30);
    }
}

} // namespace

namespace {

// A selection of two stock types, the cow of the later type numbered first:
// each cow still gets her own recordings, whichever order they are read in.
TEST_F(HerdMilk, CowsOfTwoStockTypesEachGetTheirOwnMilk)
{
    QString scenario = QStringLiteral("2023-01-10 purchase UK700002 sex=C dob=2019-03-01 mgt=2\n"
                                      "2023-01-10 purchase UK700003 sex=C dob=2019-03-01 mgt=3\n"
                                      "2023-04-01 calving UK700002 calf=UK800002 sex=B\n"
                                      "2023-04-01 calving UK700003 calf=UK800003 sex=B\n");
    for (vb::Date d = vb::DateSerial(2023, 4, 10); d <= vb::DateSerial(2024, 2, 10); d = vb::DateAdd(QStringLiteral("m"), 1, d)) {
        const QString day = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"));
        scenario += day + QStringLiteral(" milk UK700002 yield=20 fat=4 protein=3 cells=90\n");
        scenario += day + QStringLiteral(" milk UK700003 yield=30 fat=4 protein=3 cells=90\n");
    }
    ASSERT_NO_FATAL_FAILURE(herd(scenario));
    Run(QStringLiteral("UPDATE Livestock SET LSIDType = 'B2' WHERE LSEarTag = 'UK700002'"));
    Run(QStringLiteral("UPDATE Movements SET MoveLSIDType = 'B2' WHERE MoveLSID IN (SELECT LSIDNo FROM Livestock WHERE "
                       "LSEarTag = 'UK700002')"));
    xavora::g->g_rsRecordingsByEnterprise = nullptr;
    db->CreateQueryDef(QStringLiteral("TEMP_TWO_TYPES_QPC1"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSEarTag AS XLSEarTag, LSEID AS XLSEID, LSIDType AS "
                                      "XLSIDType FROM Livestock WHERE LSEarTag IN ('UK700002', 'UK700003')"));
    CAnimalsMain holder;
    LoadCowLactationDetails(holder, QStringLiteral("TEMP_TWO_TYPES_QPC1"), xavora::g->g_dtmToday, true, false, true);
    ASSERT_EQ(holder.Animals()->count(), 2);
    for (const auto& cow : holder.Animals()->NewEnum()) {
        SCOPED_TRACE(cow->LSIDType.toStdString());
        EXPECT_GE(cow->MilkRecordings()->Recordings()->count(), 11);
        double lactKg = 0, kg305 = 0;
        cow->GetLactationAmounts(lactKg, kg305, vb::DateSerial(2023, 12, 1));
        // Her daily yield from the calving to the working date.
        const double daily = cow->LSIDType == QLatin1String("B2") ? 20.0 : 30.0;
        EXPECT_NEAR(lactKg, daily * 487, daily * 30);
    }
}

} // namespace

// The short date of a summary's rows reads as the date format "dd/mm/yy"
// writes it, at the ends of the calendar and about a century's turn.
TEST(SummaryShortDate, WritesTheDayAsTheDateFormatDoes)
{
    for (const int day : {-657434, -1, 0, 2, 36525, 36526, 45291, 46022, 2958465})
        EXPECT_EQ(summarydata::ShortDate(day), vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy"))) << day;
}

} // namespace HerdMilkData_tests
