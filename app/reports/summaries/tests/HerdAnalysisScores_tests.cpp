// The score data of the condition-score and mobility analyses: scales, score
// classes and lactation stages, then a small herd laid out by report months,
// lactation stages and stays on the farm; and the mobility records' cure rule
// and lesion short forms.
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/reports/udder/tests/UdderReportTables.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <map>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace HerdAnalysisScores_tests {

namespace {

using namespace Xav_Functions_Vorlen;

TEST(ScoreClasses, ScalesBucketsAndStages)
{
    struct ScaleCase {
        const char* item;
        double recordedMin, recordedMax;
        long min, max;
    } scales[] = {
        {"Q", 2, 4.5, 1, 5},   // condition scores up to 4.5
        {"Q", 2, 7, 1, 9},     // up to 7: the nine-point scale
        {"1", 0, 3, 0, 3},     // mobility scores with some 0
        {"1", 1, 5, 1, 5},     // mobility scores from 1
        {"1", 0, 0, 0, 3},     // no score recorded yet
    };
    for (const ScaleCase& c : scales) {
        long min = -1, max = -1;
        ScoreScale(QString::fromLatin1(c.item), c.recordedMin, c.recordedMax, min, max);
        EXPECT_EQ(min, c.min) << c.item << ' ' << c.recordedMax;
        EXPECT_EQ(max, c.max) << c.item << ' ' << c.recordedMax;
    }

    struct BucketCase {
        double score;
        bool condition;
        long min, max;
        int column;   // counted from base 2
    } buckets[] = {
        {3.3, true, 1, 5, 7},    // 3.5: 2 + 2 x 2.5
        {3.25, true, 1, 5, 6},   // exactly between halves: the even half, 3.0
        {3.75, true, 1, 5, 8},   // ... 4.0
        {1, true, 1, 5, 2},
        {5, true, 1, 5, 10},
        {0.5, true, 1, 5, 2},    // below the minimum
        {7, true, 1, 9, 8},      // nine-point scale, whole points
        {3, false, 0, 3, 5},     // mobility 0 to 3
        {0, false, 0, 3, 2},
        {2.5, false, 0, 3, 4},   // half to the even whole: 2
        {4, false, 0, 3, 5},     // above the maximum: base + 3 - 0
        {5, false, 1, 5, 6},     // mobility 1 to 5
        {0, false, 1, 5, 2},
    };
    for (const BucketCase& c : buckets)
        EXPECT_EQ(ScoreBucket(c.score, 2, c.condition, c.min, c.max), c.column) << c.score << " on " << c.min << '-' << c.max;
    EXPECT_EQ(ScoreClass(4.5, true, 1, 5), 7);

    constexpr std::int32_t none = std::numeric_limits<std::int32_t>::min();
    struct StageCase {
        std::int32_t days, fromPrevDryOff, toDryOff;
        int stage;
    } stages[] = {
        {-20, 30, none, 1},   // dry, a fortnight and more after the last drying off
        {-20, 10, none, 0},   // too soon after the drying off
        {-20, none, none, 0}, // no drying off before
        {-7, none, none, 2},  {7, none, none, 2},    {8, none, none, 0}, {39, none, none, 0},
        {40, none, none, 3},  {100, none, none, 3},  {101, none, none, 4}, {200, none, none, 4},
        {201, none, none, 5}, {250, none, 14, 5},    {250, none, 13, 0},
    };
    for (const StageCase& c : stages)
        EXPECT_EQ(ScoreStage(c.days, c.fromPrevDryOff, c.toDryOff), c.stage) << c.days;
}

TEST(MobilityCure, CountsACureWhenSoundFollowsLameness)
{
    constexpr double M = 99999;
    struct Case {
        char cur, prev;
        double last;
        bool cured;
    } cases[] = {
        {'L', 'S', 2, true},   {'N', 'S', 2, true}, {'C', 'L', 3, true},
        {'S', 'S', 0, false},
        {'U', 'L', 2, true},    // uncertain after a 1 that followed a lame score
        {'U', 'S', 1, false},   // ... that followed a sound one
        {'U', 'N', M, true},    // missed while lame
        {'U', 'S', M, false},   // missed while sound
    };
    for (const Case& c : cases)
        EXPECT_EQ(CuredOnSound(QLatin1Char(c.cur), QLatin1Char(c.prev), c.last), c.cured) << c.cur << c.prev << c.last;
    EXPECT_EQ(LesionAbbreviation(QStringLiteral("Digital Dermatitis")), QStringLiteral("DD"));
    EXPECT_EQ(LesionAbbreviation(QStringLiteral("White Line Lesion")), QStringLiteral("WLL"));
    EXPECT_EQ(LesionAbbreviation(QStringLiteral("foul")), QStringLiteral("F"));
}

class ScoreHerd : public xavtest::UdderReportTables {
protected:
    void SetUp() override
    {
        UdderReportTables::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
    void herd(const char* scenario, vb::Date today)
    {
        HerdFixture::SetFixtureGlobals(today);
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(dir.filePath(QStringLiteral("herd.txt")), scenario, today));
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
        for (bool* flag : {&sel.Returns->LactNo, &sel.Returns->EarTag, &sel.Returns->MgtCode})
            *flag = true;
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), sel.sql());
        db->CreateQueryDef(QStringLiteral("SELQ"), QStringLiteral("SELECT * FROM TEMP_ANI_SELECT_BASEPC1 WHERE "
                                                                  "XLSEarTag LIKE 'UK7*'"));
    }
    std::int32_t animal(const char* tag)
    {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)),
            jet::dbOpenSnapshot);
        return rs->EOF_() ? 0 : (*rs)(QStringLiteral("LSIDNo")).ToLong();
    }
    static QString day(double serial) { return vb::Format(vb::Variant(vb::Date(serial)), QStringLiteral("dd/mm/yy")); }

    std::vector<std::vector<double>> table;
    std::shared_ptr<jet::ado::Recordset> records;
    vb::DictionaryPtr lines;
    long min = 0, max = 0;
    StageScoreTable stages;
    void build(vb::Date reportDate)
    {
        BuildConditionScoreData(table, records, lines, QStringLiteral("B1"), reportDate, QStringLiteral("SELQ"),
                                QStringLiteral("Q"), min, max, stages);
    }
};

TEST_F(ScoreHerd, ReportMonthsEndAtTheReportDate)
{
    ASSERT_NO_FATAL_FAILURE(herd("2012-01-10 purchase UK700001 sex=C dob=2009-03-01 mgt=1\n", vb::DateSerial(2013, 3, 15)));
    build(vb::DateSerial(2013, 3, 5));
    EXPECT_EQ(day(table[1][1]), QStringLiteral("05/03/13"));
    EXPECT_EQ(day(table[2][1]), QStringLiteral("31/01/13"));   // day 5 is 10 or less
    build(vb::DateSerial(2013, 3, 15));
    EXPECT_EQ(day(table[2][1]), QStringLiteral("28/02/13"));
    EXPECT_EQ(day(table[3][1]), QStringLiteral("31/01/13"));
}

// The worked cow: calved on 1 January, scored 3 (day 2), 2.5 (day 19) and
// 2.5 (day 59); a second cow sold on 20 May.
TEST_F(ScoreHerd, StagesAveragesAndStaysOfTheWorkedCow)
{
    ASSERT_NO_FATAL_FAILURE(herd("2012-01-10 purchase UK700001 sex=C dob=2009-03-01 mgt=1\n"
                                 "2012-01-10 purchase UK700002 sex=C dob=2009-03-02 mgt=2\n"
                                 "2013-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2013-01-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2013-01-03 score UK700001 value=3\n"
                                 "2013-01-20 score UK700001 value=2.5\n"
                                 "2013-03-01 score UK700001 value=2.5\n"
                                 "2013-05-20 sale UK700002\n",
                                 vb::DateSerial(2013, 6, 15)));
    build(vb::DateSerial(2013, 6, 15));
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 5);
    const std::int32_t cow = animal("UK700001");
    // Report months: 1 to 15 June, 2 May, 3 April, 4 March, 5 February, 6 January.
    const int calvedMonth = 6;
    EXPECT_EQ(day(table[calvedMonth][1]), QStringLiteral("31/01/13"));
    EXPECT_EQ(table[6][2 + 4], 1);   // the 3 of January
    EXPECT_EQ(table[6][2 + 3], 1);   // the 2.5 of January
    EXPECT_EQ(table[4][2 + 3], 1);   // the 2.5 of March

    // Stages 2 and 3 have averages; stage 4 would need scores in stages 3
    // and 5, so stages 1, 4 and 5 stay empty and nothing is estimated.
    const auto mine = std::find_if(stages.begin(), stages.end(), [cow](const auto& p) { return p.first == cow; });
    ASSERT_NE(mine, stages.end());
    std::map<int, double> averages;
    for (const auto& [key, s] : mine->second) averages[key % 5 + 1] = s.score;
    EXPECT_EQ(averages, (std::map<int, double>{{2, 3.0}, {3, 2.5}}));
    EXPECT_EQ(mine->second.at((calvedMonth - 1) * 5 + 2 - 1).date, QStringLiteral("01/01/13"));
    EXPECT_EQ(mine->second.at((calvedMonth - 1) * 5 + 3 - 1).date, QStringLiteral("12/03/13"));   // calving + 70
    EXPECT_EQ(table[calvedMonth][20 + 4], 1);   // stage 2 average 3
    EXPECT_EQ(table[calvedMonth][29 + 3], 1);   // stage 3 average 2.5

    // The observed records with their stages; the filled months after them
    // and no estimated stage.
    QStringList observed, filled, estimated;
    for (records->MoveFirst(); !records->EOF_(); records->MoveNext()) {
        const QString kind = vb::NzStr(records->Fields("Calculated").Value());
        const QString line = vb::NzStr(records->Fields("ScoreDate").Value()) + QLatin1Char('|') +
                             vb::NzStr(records->Fields("Score").Value()) + QLatin1Char('|') +
                             vb::NzStr(records->Fields("LactationPeriod").Value()) + QLatin1Char('|') +
                             vb::NzStr(records->Fields("LactationMonth").Value()) + QLatin1Char('|') +
                             vb::NzStr(records->Fields("DaysCalved").Value());
        (kind.isEmpty() ? observed : kind == QLatin1String("L") ? filled : estimated) << line;
    }
    EXPECT_EQ(observed, QStringList({"03/01/13|3|2|1|2", "20/01/13|2.5|0|1|19", "01/03/13|2.5|3|3|59"}));
    // February, between the scored months, carries January's 2.75 (2.8 to
    // the nearest half: 3); the walk stops after March, her latest score.
    EXPECT_EQ(filled, QStringList({"01/02/13|3|0|2|31"}));
    EXPECT_TRUE(estimated.isEmpty());
    // The lactation-month slots 12 (January), 11 and 10.
    EXPECT_EQ(table[12][11 + 4], 1);
    EXPECT_EQ(table[11][11 + 4], 1);
    EXPECT_EQ(table[10][11 + 3], 1);
    for (int slot : {12, 11, 10}) EXPECT_EQ(table[size_t(slot)][66], 1) << slot;
    EXPECT_EQ(table[9][66], 0);

    // On the farm: both cows up to May, the sold cow not in June; her
    // lactation months after the sale do not count her.
    EXPECT_EQ(table[1][65], 1);
    EXPECT_EQ(table[2][65], 2);
    EXPECT_EQ(table[12 - 4][68], 2);   // lactation month from 1 May: both
    EXPECT_EQ(table[12 - 5][68], 1);   // from 1 June: the cow still here
    // Her details carry her lactations.
    EXPECT_EQ(vb::NzStr(lines->Item(vb::Variant(cow)).ArrayRef()[7]), QStringLiteral("1"));
}

// The events are read apart from their products and put in order here; a
// row whose implant is not a plain number sends the read back to the joined
// query, with the same figures.
TEST_F(ScoreHerd, EventsReadJoinedGiveTheSameFigures)
{
    ASSERT_NO_FATAL_FAILURE(herd("2012-01-10 purchase UK700001 sex=C dob=2009-03-01 mgt=1\n"
                                 "2012-01-10 purchase UK700002 sex=C dob=2009-03-02 mgt=2\n"
                                 "2013-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2013-01-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2013-01-03 score UK700001 value=3\n"
                                 "2013-01-20 score UK700001 value=2.5\n"
                                 "2013-03-01 score UK700002 value=2\n"
                                 "2013-05-20 sale UK700002\n",
                                 vb::DateSerial(2013, 6, 15)));
    build(vb::DateSerial(2013, 6, 15));
    const auto apart = table;
    std::map<std::pair<int, int>, double> apartStages;
    for (const auto& [cow, byStage] : stages)
        for (const auto& [key, s] : byStage) apartStages[{cow, key}] = s.score;
    ASSERT_FALSE(apartStages.empty());

    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db->handle(),
                           "UPDATE Usage SET UseDSLoc = 'none' WHERE UseDSLoc IS NULL OR UseDSLoc NOT IN "
                           "(SELECT DSIDNo FROM Deadstock)",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << (error ? error : "");
    build(vb::DateSerial(2013, 6, 15));
    EXPECT_EQ(table, apart);
    std::map<std::pair<int, int>, double> joinedStages;
    for (const auto& [cow, byStage] : stages)
        for (const auto& [key, s] : byStage) joinedStages[{cow, key}] = s.score;
    EXPECT_EQ(joinedStages, apartStages);
}

TEST_F(ScoreHerd, ARangeThatIsNoRangeIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(herd("2012-01-10 purchase UK700001 sex=C dob=2009-03-01 mgt=1\n", vb::DateSerial(2013, 3, 15)));
    EXPECT_THROW(BuildConditionScoreData(table, records, lines, QStringLiteral("B1"), vb::DateSerial(2013, 3, 15),
                                         QStringLiteral("SELQ"), QStringLiteral("Q"), min, max, stages, nullptr,
                                         QStringLiteral("1) OR (1=1")),
                 vb::Error);
    EXPECT_THROW(BuildConditionScoreData(table, records, lines, QStringLiteral("B1"), vb::DateSerial(2013, 3, 15),
                                         QStringLiteral("SELQ] UNION SELECT * FROM [Livestock"), QStringLiteral("Q"),
                                         min, max, stages),
                 vb::Error);
}

// A heifer that calves later and a dry cow that calves again are not
// eligible on an occasion; with the check flag their own scores leave its
// count too.  A cow whose last lactation has ended is finished: hers stays.
TEST_F(ScoreHerd, OccasionsCountOnlyCowsInMilkOnTheFarm)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-01-10 purchase UK700002 sex=H dob=2022-03-02 mgt=2\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-03-03 mgt=3\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2023-02-01 calving UK700003 calf=UK800003 sex=H\n"
                                 "2023-12-01 dryoff UK700003\n"
                                 "2024-04-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-05-01 calving UK700003 calf=UK800004 sex=H\n"
                                 "2023-01-10 purchase UK700004 sex=C dob=2020-03-04 mgt=4\n"
                                 "2023-02-01 calving UK700004 calf=UK800005 sex=H\n"
                                 "2023-11-01 dryoff UK700004\n"
                                 "2024-03-01 score UK700004 value=0 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700001 value=2 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700003 value=1 kind=\"Mobility Score\"\n",
                                 vb::DateSerial(2024, 6, 30)));
    db->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = '1' WHERE DSDesc = 'Mobility Score'"), jet::dbFailOnError);
    auto occasions = [](bool check) {
        vb::DictionaryPtr sessions;
        std::int32_t latest = 0, coverage = 0;
        GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
        GetMobilityScoreSessions(sessions, QStringLiteral("B1"), false, latest, coverage, vb::Date(), check);
        QStringList seen;
        for (const vb::Variant& k : sessions->Keys()) {
            const auto& a = sessions->Item(k).ArrayRef();
            seen << a[0].ToString() + QLatin1Char('/') + a[1].ToString();
        }
        return seen;
    };
    EXPECT_EQ(occasions(false), QStringList{QStringLiteral("4/1")});
    EXPECT_EQ(occasions(true), QStringList{QStringLiteral("2/1")});
}

TEST_F(ScoreHerd, CurrentLactationOnlyLeavesEarlierScoresOut)
{
    ASSERT_NO_FATAL_FAILURE(herd("2012-01-10 purchase UK700001 sex=C dob=2009-03-01 mgt=1\n"
                                 "2013-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2013-03-01 score UK700001 value=3\n"
                                 "2013-11-01 calving UK700001 calf=UK800002 sex=H\n"
                                 "2013-12-01 score UK700001 value=2.5\n",
                                 vb::DateSerial(2014, 1, 15)));
    auto scoreDates = [this](bool currentOnly) {
        BuildConditionScoreData(table, records, lines, QStringLiteral("B1"), vb::DateSerial(2014, 1, 15),
                                QStringLiteral("SELQ"), QStringLiteral("Q"), min, max, stages, nullptr, QString(),
                                currentOnly);
        QStringList seen;
        for (records->MoveFirst(); !records->EOF_(); records->MoveNext())
            if (vb::NzStr(records->Fields("Calculated").Value()).isEmpty())
                seen << vb::NzStr(records->Fields("ScoreDate").Value()) + QLatin1Char('/') +
                            vb::NzStr(records->Fields("LactationNumber").Value());
        return seen;
    };
    EXPECT_EQ(scoreDates(false), QStringList({"01/03/13/1", "01/12/13/2"}));
    EXPECT_EQ(scoreDates(true), QStringList({"01/12/13/2"}));
}

TEST_F(ScoreHerd, MobilityOccasionsKeepTheirNumbersUnderALimit)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-02 mgt=2\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-01-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-02-01 score UK700001 value=0 kind=\"Mobility Score\"\n"
                                 "2024-02-01 score UK700002 value=2 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700001 value=0 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700002 value=1 kind=\"Mobility Score\"\n"
                                 "2024-04-01 score UK700001 value=2 kind=\"Mobility Score\"\n"
                                 "2024-04-01 score UK700002 value=0 kind=\"Mobility Score\"\n",
                                 vb::DateSerial(2024, 6, 30)));
    db->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = '1' WHERE DSDesc = 'Mobility Score'"), jet::dbFailOnError);
    vb::DictionaryPtr sessions, mobilityLines, dates;
    std::int32_t latest = 0, coverage = 0;
    GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
    GetMobilityScoreSessions(sessions, QStringLiteral("B1"), false, latest, coverage);
    std::shared_ptr<jet::ado::Recordset> rs;
    double missing = 0;
    jet::RecordsetPtr animals;
    BuildMobilityData(QStringLiteral("SELQ"), sessions, rs, mobilityLines, missing, dates, vb::DateSerial(2024, 3, 15),
                      QString(), &animals);
    QStringList numbered;
    for (const vb::Variant& k : dates->Keys())
        numbered << k.ToString() + QLatin1Char(' ') + vb::Format(dates->Item(k), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(numbered, QStringList({"2 01/03/24", "3 01/02/24"}));
    ASSERT_TRUE(animals);
    QStringList cow2;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        if (vb::CLng(rs->Fields("LSIDNo").Value()) == animal("UK700002"))
            cow2 << vb::NzStr(rs->Fields("ScorePeriod").Value()) + QLatin1Char('|') +
                        vb::NzStr(rs->Fields("MobilityStatus").Value()) + QLatin1Char('|') +
                        vb::NzStr(rs->Fields("CureStatus").Value());
    // Lame at her first occasion, then uncertain after a 1.
    EXPECT_EQ(cow2, QStringList({"3|L|", "2|U|"}));
}

} // namespace

} // namespace HerdAnalysisScores_tests
