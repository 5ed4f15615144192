// The herd-summary case data on small scenario herds: a cow's lameness status
// from her scores, the infection step of a cow's counts, the scoring occasions
// and the lameness list of a herd, and the mastitis cases and high counts of
// the contribution analysis with their months, levels and filters.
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

#include <map>

#include <gtest/gtest.h>

namespace HerdSummaryCases_tests {

namespace {

using namespace Xav_Functions_Vorlen;

// The same number stands for a miss in the records themselves: BuildMobilityData hands it back as
// its missing score, and the expected lines further down show it as 99999. It is a whole number,
// which a double holds exactly, so comparing it with == is sound.
constexpr double M = 99999;   // a missed occasion

TEST(LamenessStatus, FollowsTheScoreSequence)
{
    // Both members of a row run in step, one letter for each score. A new row needs as many
    // letters as scores, or the whole-string comparison fails.
    struct Case {
        std::vector<double> scores;
        const char* statuses;   // one letter per occasion
    } cases[] = {
        {{2, 2, 0}, "LCS"},          // lame at the first, chronic at the second, sound again
        {{0, 2, 2, 3}, "SNCC"},      // sound then newly lame, then chronic
        {{0, M, 1}, "SUS"},          // a 1 after a miss: sound when sound before it
        {{2, M, 1}, "LUU"},          // ... uncertain when lame before it
        {{0, M, 2}, "SUL"},          // lame after a miss from sound
        {{2, M, 2}, "LUC"},          // chronic after a miss from lame
        {{0, 1}, "SS"},              // a 1 after a sound score
        {{2, 1}, "LU"},              // a 1 after a lame score
        {{1.5, 0.5}, "LS"},          // scores between the steps
        {{M, 2}, "UL"},              // the first score decides "lame" even after a miss
    };
    for (const Case& c : cases) {
        // A new state for each row, so no cow's past reaches the next row. Within a row the state
        // has to hold more than its letter: after {0, M} and {2, M} the status is U both times,
        // yet a following 1 gives S in the first and U in the second.
        MobilityState s;
        QString seen;
        for (double x : c.scores) {
            // A miss has a call of its own. Passed to Scored(), 99999 would be taken as a real
            // score.
            if (x == M) s.Missed();
            else s.Scored(x);
            // Read after each occasion and not just at the end, so a wrong letter in the middle
            // shows even when the last one comes out right.
            seen += s.status;
        }
        // The row's expected letters are printed with a failure, which tells which row of the
        // table went wrong.
        EXPECT_EQ(seen, QString::fromLatin1(c.statuses)) << c.statuses;
    }
    // The letter N is the one the sequences above reach in {0, 2, 2, 3}, where a sound cow scores
    // 2.
    EXPECT_EQ(LameStatusText(QLatin1Char('N')), QStringLiteral("New Lame"));
    // Chronic sorts lowest and sound at 4. The lameness list test further down relies on the same
    // numbers: 0 for the chronic cow, 1 for the newly lame one and 4 for the sound one.
    EXPECT_EQ(LameStatusSort(QLatin1Char('C')), 0);
    EXPECT_EQ(LameStatusSort(QLatin1Char('S')), 4);
}

// Each row feeds its counts one at a time into the same status and history. With the limit at 200,
// 250 then 300 goes from COINF to COCHRON. Falling under the limit gives COUNCERT first, and
// recovery comes later: at the second low count for 60 and 40, but at the third for 150, 90 and
// 80.
TEST(InfectionStep, MovesOnWithEachCount)
{
    // The start matters as well as the counts, so a row names the status the cow has before her
    // first count. The counts and statuses must be equally long, as one status is noted after each
    // count.
    struct Case {
        const char* start;
        std::vector<double> counts;
        std::vector<const char*> statuses;
    } cases[] = {
        {"COUNINF", {150, 250, 300, 150, 90, 80}, {"COUNINF", "COINF", "COCHRON", "COUNCERT", "COUNCERT", "CORECV"}},
        {"COUNINF", {250, 150, 250}, {"COINF", "COUNCERT", "COCHRON"}},
        {"COUNINF", {250, 60, 40}, {"COINF", "COUNCERT", "CORECV"}},
        {"CORECV", {199.6}, {"COINF"}},   // taken to the nearest whole number
    };
    for (const Case& c : cases) {
        QString status = QString::fromLatin1(c.start);
        // No count can be -1, so the three slots begin as empty. Status and history stand outside
        // the inner loop because each step works on what the one before it left; set up afresh
        // inside it, 250 followed by 300 could not become chronic.
        std::array<std::int32_t, 3> history{-1, -1, -1};
        std::vector<std::string> seen;
        for (double x : c.counts) {
            // The 200 is the limit the count is held against. It counts as reached at 200 itself:
            // 199.6 is taken to 200 and moves CORECV to COINF.
            UpdateSCCInfectionStatus(status, history, 200, x);
            seen.push_back(status.toStdString());
        }
        // The expected texts are made into std::string first, so that the contents are compared
        // and not the addresses of the literals.
        EXPECT_EQ(seen, std::vector<std::string>(c.statuses.begin(), c.statuses.end()));
    }
}

// Gives each test a blank data set, a way to fill it from a written scenario, and helpers that
// turn results into text. The order in a test is herd() first, then any direct changes to the
// tables, then the functions under test. The helpers swap animal numbers for ear tags, so expected
// lines don't depend on the numbers the database gave out.
class HerdCases : public xavtest::UdderReportTables {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the data set is opened on what it prepares.
        UdderReportTables::SetUp();
        // A fatal assertion leaves just the function it stands in. The wrapper makes a failure
        // inside the call end this set-up too, instead of going on without a data set.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // Lies after the last event of the scenarios, 1 July 2024, so nothing recorded in them is
        // in the future.
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2024, 7, 31));
        // The names of the stored queries made in herd() end in this same PC1; change one and the
        // others must follow.
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
    // Takes one event a line: date, event, ear tag, then name=value details. The lines need not be
    // in date order, as the sale of 15 May stands below scores of June in two tests. The queries
    // are created under fixed names, so a test calls this once.
    void herd(const char* scenario)
    {
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            scenario,
            xavora::g->g_dtmToday));
        // The cows of the report screen's selection.
        clsAniSelectSQL sel;
        // Set before sql() is asked for the text, as are the flags and the selection below.
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEPC1");
        // The list holds the addresses of the flags and not copies, so the loop switches on the
        // members of sel.Returns themselves.
        for (bool* flag : {&sel.Returns->DestinationData, &sel.Returns->SaleData, &sel.Returns->SourceData,
                           &sel.Returns->DueDate, &sel.Returns->LactNo, &sel.Returns->EarTag, &sel.Returns->MgtCode,
                           &sel.Returns->PedDetail})
            *flag = true;
        // B1 is also the type the tests pass to the session, lameness and mastitis functions. The
        // two must agree, or the functions would look for other animals than the selection holds.
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        // SELQ, made next, reads from this query by name. Calves born in the scenarios have tags
        // beginning UK8, so its UK7* pattern leaves the purchased cows; * is the Jet wildcard.
        db->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEPC1"), sel.sql());
        // The cows alone (the screen asks for lactation 1 and over).
        db->CreateQueryDef(QStringLiteral("SELQ"), QStringLiteral("SELECT * FROM TEMP_ANI_SELECT_BASEPC1 WHERE "
                                                                  "XLSEarTag LIKE 'UK7*'"));
    }
    // Gives 0 for a tag that is not on file and does not fail by itself, so a mistyped tag shows
    // up later as a missing dictionary entry or an update that touches no row.
    std::int32_t animal(const char* tag)
    {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)),
            jet::dbOpenSnapshot);
        return rs->EOF_() ? 0 : (*rs)(QStringLiteral("LSIDNo")).ToLong();
    }
    // The way back from number to tag, empty when the number is unknown. An unknown animal
    // therefore shows as a line that starts with the bar.
    QString tagOf(std::int32_t lsid)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid),
                                    jet::dbOpenSnapshot);
        return rs->EOF_() ? QString() : vb::NzStr((*rs)(QStringLiteral("LSEarTag")));
    }
    // Each record as the named fields joined by "|", the animal as its tag.
    // The mobility records: tag, then type, occasion, score, flag, status,
    // cure, last score, lesion and lactation.
    std::vector<std::string> lines_of(jet::ado::Recordset& rs)
    {
        // The tag has to stay first: the mobility test cuts each line after its eight characters
        // to sort the records by cow.
        return lines(rs, {"LSIDNo", "RecordType", "ScorePeriod", "Score", "ScoreFlag", "MobilityStatus", "CureStatus",
                          "LastScore", "LameType", "LactNo"});
    }
    std::vector<std::string> lines(jet::ado::Recordset& rs, const QStringList& fields)
    {
        std::vector<std::string> out;
        // Both ends at once means no records. MoveFirst on an empty ADO recordset raises an error,
        // so this case returns before the loop.
        if (rs.BOF_() && rs.EOF_()) return out;
        // Starts from the first record wherever the caller left off, and leaves the recordset past
        // its last one. A caller who wants to read a record afterwards must move back first.
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            // A field without a value leaves nothing between its bars, as in UK700003|1|153|0||No,
            // so the cells keep their places.
            for (const QString& f : fields)
                cells << (f == QLatin1String("LSIDNo") ? tagOf(vb::CLng(rs.Fields(f).Value()))
                                                       : vb::NzStr(rs.Fields(f).Value()));
            out.push_back(cells.join(u'|').toStdString());
        }
        return out;
    }
};

// Follows one herd from the scores to the finished list. The calvings on 1 January 2024 split cow
// 1's history: her score of 3 and her lesion of February 2023 fall in the last lactation, while
// the lesion of 15 March 2024 is her one case in this one.
TEST_F(HerdCases, LamenessListOverTheScoringOccasions)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-02 mgt=2\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-03-03 mgt=3\n"
                                 "2023-01-10 purchase UK700004 sex=C dob=2020-03-04 mgt=4\n"
                                 "2023-02-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2023-02-01 lameness UK700001 lesion=DD\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-01-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-01-01 calving UK700003 calf=UK800003 sex=H\n"
                                 "2024-01-01 calving UK700004 calf=UK800004 sex=H\n"
                                 "2024-02-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2024-02-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-02-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-03-15 lameness UK700001 lesion=DD\n"
                                 "2024-03-20 mastitis UK700002 quarters=FL severity=mild\n"
                                 "2024-04-01 score UK700001 value=0 kind=\"Mobility Score\"\n"
                                 "2024-04-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-05-01 score UK700001 value=1 kind=\"Mobility Score\"\n"
                                 "2024-05-01 score UK700002 value=1 kind=\"Mobility Score\"\n"
                                 "2024-05-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-05-20 milk UK700001 yield=30.5 fat=4 protein=3.2 cells=150\n"
                                 "2024-06-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2024-06-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-06-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-05-15 sale UK700004\n"
                                 "2024-07-01 score UK700002 value=0 kind=\"Mobility Score\"\n"));
    // Comes after herd(), which records the scores of this kind, and before the occasions are
    // read. dbFailOnError turns a failing update into an error, but an update that finds no row
    // passes silently.
    db->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = '1' WHERE DSDesc = 'Mobility Score'"), jet::dbFailOnError);

    // Occasions: 1 February 2023 had no cow in milk, on 1 July 2024 one of
    // the three cows left was scored (the fourth left in May).
    vb::DictionaryPtr sessions;
    std::int32_t latest = 0, coverage = 0;
    // The two calls share the dictionary and both numbers, so the checks below see what the pair
    // leaves together.
    GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
    GetMobilityScoreSessions(sessions, QStringLiteral("B1"), false, latest, coverage);
    ASSERT_TRUE(sessions);
    QStringList seen;
    // The key is the occasion's date as a number; the array under it has the cows scored first and
    // the cows that could have been scored second.
    for (const vb::Variant& k : sessions->Keys()) {
        const auto& a = sessions->Item(k).ArrayRef();
        seen << vb::Format(vb::Variant(vb::Date(vb::CDbl(k))), QStringLiteral("dd/mm/yy")) + QLatin1Char(' ') +
                    a[0].ToString() + QLatin1Char('/') + a[1].ToString();
    }
    // April stays with 2 of 4, which is 50 percent, while 1 July with 1 of 3, about 33 percent, is
    // left out. June is 3/3 and not 3/4 because the fourth cow was sold on 15 May.
    EXPECT_EQ(seen, QStringList({"01/02/24 3/4", "01/03/24 3/4", "01/04/24 2/4", "01/05/24 3/4", "01/06/24 3/3"}));
    // The latest occasion comes back as a date serial. It is the latest one kept, 1 June, and not
    // the latest date with a score.
    EXPECT_EQ(latest, std::int32_t(vb::DateSerial(2024, 6, 1).serial));
    EXPECT_EQ(coverage, 50);

    std::shared_ptr<jet::ado::Recordset> rs;
    vb::DictionaryPtr unused;
    vb::Variant dates;
    jet::RecordsetPtr animals;
    // Needs the occasions from above. ScoreOver2Count takes in occasions older than the four score
    // columns: cow 1 has a 3 in February, March and June, which makes 3, though February has no
    // column. Her 3 of 2023 is not in it. Cow 3 has five scores of 2 and gets 0, so 2 itself is
    // not over 2.
    BuildLamenessStatusList(QStringLiteral("SELQ"), sessions, rs, unused, dates, QStringLiteral("B1"),
                            vb::Date(), QString(), animals);
    ASSERT_TRUE(rs);
    // The names are compared in order, so a column that is moved, renamed or added fails here
    // before any value is looked at.
    QStringList fields;
    for (long i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields(int(i)).Name();
    EXPECT_EQ(fields, QStringList({"LSIDNo", "Code", "CodeSort", "Name", "NameSort", "LactNo", "DaysInMilk",
                                   "DaysInMilkSort", "LameCases", "LameQuarters", "LameLastLactation",
                                   "LastScoreLastLact", "LastScoreLastLactSort", "ScoreOver2Count", "ScoreMinus3",
                                   "ScoreMinus3Sort", "ScoreMinus2", "ScoreMinus2Sort", "ScoreMinus1",
                                   "ScoreMinus1Sort", "ScoreCurrent", "ScoreCurrentSort", "CurrentYield",
                                   "CurrentYieldSort", "CurrentLameStatus", "CurrentLameSort",
                                   "CurrentUdderHealthStatus", "LastMastitisDate", "LastMastitisDateSort", "Sort",
                                   "SubSort1", "SubSort2"}));
    QStringList heads;
    for (const vb::Variant& d : dates.ArrayRef()) heads << vb::Format(d, QStringLiteral("dd/mm/yy"));
    // The first entry is passed over. The other four run from newest to oldest and head the
    // columns ScoreCurrent, ScoreMinus1, ScoreMinus2 and ScoreMinus3, the reverse of the column
    // order in the recordset.
    EXPECT_EQ(heads.mid(1), QStringList({"01/06/24", "01/05/24", "01/04/24", "01/03/24"}));

    // The chronic cow first, then the newly lame one, then the sound one;
    // the cow sold before the newest occasion is not listed.
    EXPECT_EQ(lines(*rs, {"LSIDNo", "LactNo", "DaysInMilk", "LameCases", "LameQuarters", "LameLastLactation",
                          "LastScoreLastLact", "ScoreOver2Count", "ScoreMinus3", "ScoreMinus2", "ScoreMinus1",
                          "ScoreCurrent", "CurrentYield", "CurrentLameStatus", "CurrentLameSort", "LastMastitisDate"}),
              (std::vector<std::string>{
                  "UK700003|1|153|0||No|0|0|2|2|2|2||Chronic|0|",
                  "UK700001|1|153|1|UK|Yes|0|3|3|0|1|3|30.5|New Lame|1|",
                  "UK700002|1|153|0||No|0|0|0|Missing|1|0||Sound|4|20/03/24",
              }));
    // The udder-health run gives the recorded cow her status.
    rs->MoveFirst();
    // One step on from the first record is cow 1, the second line above and the one cow with a
    // milk recording. Her single count of 150 leaves her at COUNINF, as the same count does in the
    // first row of the infection step test.
    rs->Move(1);
    EXPECT_EQ(vb::NzStr(rs->Fields("CurrentUdderHealthStatus").Value()), QStringLiteral("COUNINF"));
}

// Uses nearly the same herd as the lameness list, but looks at the single records behind a cow's
// status: one for each occasion she was there for and one for each lesion.
TEST_F(HerdCases, MobilityRecordsOverTheScoringOccasions)
{
    // The lesion of February 2023 comes before cow 1's first calving here, so its record must
    // carry lactation 0, and the one of March 2024 lactation 1.
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-02 mgt=2\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-03-03 mgt=3\n"
                                 "2023-01-10 purchase UK700004 sex=C dob=2020-03-04 mgt=4\n"
                                 "2023-02-01 lameness UK700001 lesion=SU\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-01-01 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-01-01 calving UK700003 calf=UK800003 sex=H\n"
                                 "2024-01-01 calving UK700004 calf=UK800004 sex=H\n"
                                 "2024-02-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2024-02-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-02-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-03-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-03-15 lameness UK700001 lesion=DD\n"
                                 "2024-04-01 score UK700001 value=0 kind=\"Mobility Score\"\n"
                                 "2024-04-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-05-01 score UK700001 value=1 kind=\"Mobility Score\"\n"
                                 "2024-05-01 score UK700002 value=1 kind=\"Mobility Score\"\n"
                                 "2024-05-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-06-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                                 "2024-06-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                                 "2024-06-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                                 "2024-05-15 sale UK700004\n"));
    // Has to be done before the occasions are gathered, as in the lameness list test.
    db->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = '1' WHERE DSDesc = 'Mobility Score'"), jet::dbFailOnError);
    vb::DictionaryPtr sessions;
    std::int32_t latest = 0, coverage = 0;
    GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
    GetMobilityScoreSessions(sessions, QStringLiteral("B1"), false, latest, coverage);

    std::shared_ptr<jet::ado::Recordset> rs;
    // This local hides the fixture's lines() for the rest of the test, which is why the records
    // are read through lines_of().
    vb::DictionaryPtr lines, dates;
    double missing = 0;
    BuildMobilityData(QStringLiteral("SELQ"), sessions, rs, lines, missing, dates);
    // Ties the missing score used by the function to the one the expected records are written
    // with.
    EXPECT_EQ(missing, M);
    QStringList seen;
    for (const vb::Variant& k : dates->Keys())
        seen << k.ToString() + QLatin1Char(' ') + vb::Format(dates->Item(k), QStringLiteral("dd/mm/yy"));
    // Occasion 1 is the newest and 5 the oldest, so a cow's records run from 5 down to 1 as time
    // goes on.
    EXPECT_EQ(seen, QStringList({"1 01/06/24", "2 01/05/24", "3 01/04/24", "4 01/03/24", "5 01/02/24"}));
    ASSERT_TRUE(lines->Exists(vb::Variant(animal("UK700001"))));
    EXPECT_EQ(lines->Item(vb::Variant(animal("UK700001"))).ArrayRef()[3].ToString(), QStringLiteral("1"));

    QStringList fields;
    for (long i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields(int(i)).Name();
    EXPECT_EQ(fields, QStringList({"LSIDNo", "MgtCodeSort", "ScorePeriod", "ScoreDate", "ScoreDateSort", "Score",
                                   "LastScoreDate", "LastScoreDateSort", "LastScore", "ScoreFlag", "MobilityStatus",
                                   "CureStatus", "LameType", "LactNo", "LastCalvedLong", "RecordType"}));
    // Each cow's records in the order made: type, occasion, score, flag,
    // status, cure, last score, lesion, lactation.
    std::map<std::string, std::vector<std::string>> cows;
    // The tag takes characters 0 to 7 and the bar is character 8, so the rest begins at 9. Records
    // stay in the order they were made, and a cow with none gives an empty list, which fails her
    // comparison.
    for (const std::string& line : lines_of(*rs)) cows[line.substr(0, 8)].push_back(line.substr(9));
    // Lesions have type L and occasion -1, and stand among the scores by date: DD of 15 March
    // comes between occasion 4 (1 March) and occasion 3 (1 April). The 0 in April ends a chronic
    // spell, and that record alone has a cure letter. The 3 in June after two sound occasions is
    // N, newly lame.
    EXPECT_EQ(cows["UK700001"], (std::vector<std::string>{
                                    "L|-1|0||||0|SU|0", "S|5|3||L||0||1", "S|4|3||C||3||1", "L|-1|0||||0|DD|1",
                                    "S|3|0||S|C|3||1", "S|2|1||S||0||1", "S|1|3||N||1||1"}));
    // A missed occasion, then a 1: sound again, as she was sound before it.
    EXPECT_EQ(cows["UK700002"], (std::vector<std::string>{"S|5|0||S||0||1", "S|4|0||S||0||1",
                                                          "S|3|99999|M|U||0||1", "S|2|1||S||99999||1",
                                                          "S|1|0||S||1||1"}));
    // The first 2 gives L and the later ones C. The last score of the first record is 0 although
    // nothing was scored before it.
    EXPECT_EQ(cows["UK700003"], (std::vector<std::string>{"S|5|2||L||0||1", "S|4|2||C||2||1", "S|3|2||C||2||1",
                                                          "S|2|2||C||2||1", "S|1|2||C||2||1"}));
    // Never scored, and sold before the latest occasion.
    EXPECT_EQ(cows["UK700004"], (std::vector<std::string>{"S|5|99999|M|U||0||1", "S|4|99999|M|U||99999||1",
                                                          "S|3|99999|M|U||99999||1", "S|2|99999|M|U||99999||1"}));
}

TEST_F(HerdCases, MastitisCasesByMonthLevelAndOrigin)
{
    ASSERT_NO_FATAL_FAILURE(herd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01\n"
                                 "2023-01-10 purchase UK700002 sex=C dob=2020-03-02\n"
                                 "2023-01-10 purchase UK700003 sex=C dob=2020-03-03\n"
                                 "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-01-03 calving UK700003 calf=UK800003 sex=H\n"
                                 "2024-01-05 calving UK700002 calf=UK800002 sex=H\n"
                                 "2024-01-20 mastitis UK700001 quarters=FL severity=mild\n"
                                 "2024-01-24 mastitis UK700001 quarters=FL severity=mild\n"
                                 "2024-01-25 mastitis UK700003 quarters=FL severity=mild\n"
                                 "2024-02-05 mastitis UK700002 quarters=FR severity=mild\n"
                                 "2024-02-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=300\n"
                                 "2024-02-15 mastitis UK700001 quarters=FR severity=mild\n"
                                 "2024-03-01 sale UK700002\n"
                                 "2024-03-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=120\n"
                                 "2024-03-20 mastitis UK700001 quarters=BL severity=mild\n"
                                 "2024-04-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=90\n"
                                 "2024-04-10 milk UK700002 yield=30 fat=4 protein=3.2 cells=500\n"
                                 "2024-05-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=50\n"
                                 "2024-06-10 milk UK700001 yield=30 fat=4 protein=3.2 cells=400\n"));
    // The third cow's purchase moved after her case: the case is not counted.
    db->Execute(QStringLiteral("UPDATE Movements SET MoveDate = #02/01/2024# WHERE MoveLSID = %1 AND MoveIDType LIKE 'P*'")
                    .arg(animal("UK700003")),
                jet::dbFailOnError);

    // Builds a recordset in memory, with no table behind it; its field must be appended before it
    // is opened. The dates are those of the milk recordings in the scenario, newest first, and
    // January has none.
    auto recordingDates = [] {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        rs->Open();
        for (int m : {6, 5, 4, 3, 2}) {
            rs->AddNew();
            rs->Fields(QStringLiteral("MADate")) = vb::Variant(vb::DateSerial(2024, m, 10));
            rs->Update();
        }
        return rs;
    };
    // Runs the function with the given ranges for lactation and days in milk, where an empty text
    // sets no limit. The recording dates are made anew for each run, so no run begins at the
    // position an earlier one left them in.
    auto build = [&](const QString& lact, const QString& dim, vb::Variant& months,
                     std::shared_ptr<jet::ado::Recordset>& cases, vb::DictionaryPtr& dic) {
        auto dates = recordingDates();
        jet::RecordsetPtr animals;
        BuildMastitisCaseData(months, cases, dic, dates, QStringLiteral("B1"), vb::DateSerial(2024, 6, 30),
                              QStringLiteral("SELQ"), lact, dim, animals);
    };
    // CaseMonth counts back from the end month: June 2024 is 1, February 5 and January 6.
    const QStringList cols{"LSIDNo", "CaseType", "CaseMonth", "CaseDate", "LactationNumber", "DaysCalved",
                           "CaseLevel", "SCC"};

    vb::Variant months;
    std::shared_ptr<jet::ado::Recordset> cases;
    vb::DictionaryPtr dic;
    build(QString(), QString(), months, cases, dic);
    QStringList fields;
    for (long i = 0; i < cases->Fields().Count(); ++i) fields << cases->Fields(int(i)).Name();
    EXPECT_EQ(fields, QStringList({"LSIDNo", "CaseType", "CaseMonth", "CaseDate", "CaseDateSort", "LactationNumber",
                                   "DaysCalved", "DaysCalvedSort", "AgeDays", "AgeMonths", "Comment", "SCC",
                                   "CaseLevel"}));
    // Cases four days apart are one; 31 days after calving is lactation
    // origin; a count over 200 gives a sub-clinical and a legacy line, dry
    // origin until the cow has recovered; a cow missing five days after a
    // case counts as 99999; a count after the cow was sold gives nothing.
    EXPECT_EQ(lines(*cases, cols),
              (std::vector<std::string>{
                  "UK700001|C|6|20/01/24|1|19|D1|0",    "UK700001|C|5|15/02/24|1|45|L1|0",
                  "UK700001|C|4|20/03/24|1|79|LR|0",    "UK700001|S|5|10/02/24|1|40|DO|300",
                  "UK700001|L|5|10/02/24|1|40|CL|300",  "UK700001|S|1|10/06/24|1|161|LO|400",
                  "UK700001|L|1|10/06/24|1|161|CL|400", "UK700002|C|5|05/02/24|1|31|L1|0",
                  "UK700002|S|5|10/02/24|1|36|DO|99999", "UK700002|L|5|10/02/24|1|36|CL|99999",
              }));
    // Month table: row 13 is January (slot 6), row 14 February (slot 5).
    const auto& rows = months.ArrayRef();
    // Rows 1 to 18 are the months from January 2023 to June 2024, so a month's row and its slot
    // add up to 19: February is row 14 and slot 5.
    ASSERT_EQ(rows.size(), 19u);
    auto cell = [&](int r, int c) { return rows[std::size_t(r)].ArrayRef()[std::size_t(c)].ToString(); };
    EXPECT_EQ(cell(13, 1), QStringLiteral("Jan-24"));
    // Column 6 has the recording date of the month, empty here because no recording was made in
    // January.
    EXPECT_EQ(cell(13, 6), QString());
    // The cases of 20 and 24 January count as one, and the case of cow 3 on the 25th is left out,
    // so the month has 1.
    EXPECT_EQ(cell(13, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(14, 1), QStringLiteral("Feb-24"));
    EXPECT_EQ(cell(14, 6), QStringLiteral("10-Feb-24"));
    // The three February figures agree with the lines above: two L1 cases in column 4, two DO
    // counts in column 7 and two CL lines in column 10.
    EXPECT_EQ(cell(14, 4), QStringLiteral("2"));
    EXPECT_EQ(cell(14, 7), QStringLiteral("2"));
    EXPECT_EQ(cell(14, 10), QStringLiteral("2"));
    // June's one LO line, the count of 400 after cow 1 had recovered.
    EXPECT_EQ(cell(18, 8), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Jan-23"));
    // Every selected animal is in the dictionary, with her calvings seen.
    const vb::Variant* first = dic->Find(vb::Variant(animal("UK700001")));
    ASSERT_TRUE(first);
    // Element 7 holds the calvings seen; the dry-period test expects 2 there for a cow that calved
    // twice.
    EXPECT_EQ(first->ArrayRef()[7].ToString(), QStringLiteral("1"));
    // Cow 3 is listed although her case was dropped, so being in the dictionary does not mean
    // having a case.
    EXPECT_TRUE(dic->Exists(vb::Variant(animal("UK700003"))));

    // The ranges: lactation 2 has none; days in milk over 40 keep the later lines.
    build(QStringLiteral("2"), QString(), months, cases, dic);
    EXPECT_EQ(cases->RecordCount(), 0);
    // The same variables go into each run. January falls from 1 to 0, which shows that the range
    // reaches the month table too and that nothing is added to the figures of the run before.
    EXPECT_EQ(months.ArrayRef()[13].ArrayRef()[2].ToString(), QStringLiteral("0"));
    // The lines at days 19, 31 and 36 go, and those at 45, 79 and 161 stay. The two at day 40 stay
    // as well.
    build(QString(), QStringLiteral(">40"), months, cases, dic);
    EXPECT_EQ(lines(*cases, {"LSIDNo", "CaseLevel", "DaysCalved"}),
              (std::vector<std::string>{"UK700001|L1|45", "UK700001|LR|79", "UK700001|DO|40", "UK700001|CL|40",
                                        "UK700001|LO|161", "UK700001|CL|161"}));
    // A range that is no range is refused.
    EXPECT_THROW(build(QStringLiteral("1) OR (1=1"), QString(), months, cases, dic), vb::Error);
}

TEST_F(HerdCases, MastitisCasesOfTheDryPeriodBelongToTheNextLactation)
{
    // Cow 4 served on 30 Mar 2023 is expected to be dried off 60 days before
    // her calving at 283 days: 8 Nov 2023.  Cow 5 has no purchase on file.
    xavora::g->g_dicGest->SetItem(vb::Variant(QStringLiteral("B")), vb::Variant(283));
    // Cow 4's case of 10 July 2023 lies before the expected drying-off and stays with lactation 1,
    // 186 days after calving. The one of 20 December lies after it and before the calving of 5
    // January 2024.
    ASSERT_NO_FATAL_FAILURE(herd("2022-01-10 purchase UK700004 sex=C dob=2020-03-01\n"
                                 "2022-01-10 purchase UK700005 sex=C dob=2020-03-01\n"
                                 "2023-01-05 calving UK700004 calf=UK800004 sex=H\n"
                                 "2023-01-05 calving UK700005 calf=UK800005 sex=H\n"
                                 "2023-03-30 service UK700004\n"
                                 "2023-07-10 mastitis UK700004 quarters=FL severity=mild\n"
                                 "2023-12-20 mastitis UK700004 quarters=FR severity=mild\n"
                                 "2024-01-05 calving UK700004 calf=UK810004 sex=H\n"
                                 "2024-02-10 mastitis UK700005 quarters=FR severity=mild\n"));
    // Done after herd(), which writes the purchase. The animal itself stays on file, so she is
    // still selected and her tag can still be looked up.
    db->Execute(QStringLiteral("DELETE FROM Movements WHERE MoveLSID = %1").arg(animal("UK700005")), jet::dbFailOnError);
    vb::Variant months;
    std::shared_ptr<jet::ado::Recordset> cases;
    vb::DictionaryPtr dic;
    // Left null: this run has no recording dates, and the scenario no milk recordings, so clinical
    // lines are all that is expected.
    std::shared_ptr<jet::ado::Recordset> dates;
    jet::RecordsetPtr animals;
    // With June 2024 as month 1, December 2023 is 7 and July 2023 is 12, as the expected lines
    // have them.
    BuildMastitisCaseData(months, cases, dic, dates, QStringLiteral("B1"), vb::DateSerial(2024, 6, 30),
                          QStringLiteral("SELQ"), QString(), QString(), animals);
    // The December case, after the expected drying-off, is the second
    // lactation's dry-period case, sixteen days before its calving.
    EXPECT_EQ(lines(*cases, {"LSIDNo", "CaseType", "CaseMonth", "CaseDate", "LactationNumber", "DaysCalved",
                             "CaseLevel"}),
              (std::vector<std::string>{"UK700004|C|12|10/07/23|1|186|L1", "UK700004|C|7|20/12/23|2|-16|D1"}));
    const vb::Variant* cow = dic->Find(vb::Variant(animal("UK700004")));
    ASSERT_TRUE(cow);
    EXPECT_EQ(cow->ArrayRef()[7].ToString(), QStringLiteral("2"));
    // Cow 5 has a case in February 2024 but no movement on file. No line is made for her, yet she
    // keeps her place in the dictionary.
    EXPECT_TRUE(dic->Exists(vb::Variant(animal("UK700005"))));
}

} // namespace

} // namespace HerdSummaryCases_tests
