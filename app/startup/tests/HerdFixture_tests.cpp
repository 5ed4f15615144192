// The herd fixture: a small random herd made twice from one seed, a
// scenario's purchase and sale written as the trade routines write them, and
// bad scenario lines refused by number with nothing written.
#include "app/startup/HerdFixture.h"
#include "app/Globals.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/tests/ProgramFolder.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/detail/Storage.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Each test makes data sets in its own folder through Make, or builds straight into a copied
// blank, then opens one with Open and reads it back with Text, Long or Dump. Most checks compare
// the Summary counts the builder returned with what queries find in the tables, so both the
// writing and the counting are held to account. The current data set and the animal library's
// state belong to the whole process, not to the fixture object, so Open has to come before a query
// and TearDown clears both for the next test.
class HerdFixtureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    // gtest runs this before the fixture object is destroyed, so the data set is let go while its
    // folder still exists. It also runs after a failed ASSERT, which leaves the test body early.
    void TearDown() override
    {
        xavora::ClearOpenDataSet();
        ulvanimals::g.reset();   // the fixture binds the animal library
    }

    // The blank data set is looked for beside the test program, not in the working directory, so
    // the tests can be started from anywhere as long as Blank.000 lies next to the executable.
    QString Blank() const { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")); }
    // Writes a scenario under a fresh number and returns its path. The file is opened without text
    // mode, so line ends reach the reader just as the test wrote them, a "\r\n" included. The
    // local QFile closes on return, so the text is on disk before Make hands the path on.
    QString Scenario(const QString& text)
    {
        const QString path = home.filePath(QStringLiteral("scenario%1.txt").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    // Makes a data set from the blank under the given name in the test's folder. A refused
    // scenario leaves here as a vb::Error, so tests of bad lines call it inside a try. The tests
    // read the result only after an Open of the same name.
    HerdFixture::Summary Make(const QString& name, const HerdFixture::Options& o)
    {
        return HerdFixture::MakeHerdDataSet(Blank(), home.filePath(name), o);
    }
    // Makes the named data set the current one, in place of the one before, and sets the fixture's
    // globals with 31 December 2025 as the date. Queries made after this see the new data set, so
    // anything wanted from the earlier one has to be read first.
    void Open(const QString& name)
    {
        xavora::OpenDataSet(home.filePath(name));
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2025, 12, 31));
    }
    // Gives the first column of the first row and ignores the rest, so a query should pick out one
    // row. No row gives an empty string; a test that expects QString() is therefore saying that
    // nothing was found.
    QString Text(const QString& sql)
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        const QString v = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    // Text that is not a whole number, such as "2.75", and a query without rows both come back as
    // 0. Lookups of an ID are therefore checked with ASSERT_GT before the ID is used in further
    // queries, since 0 there means not found.
    long Long(const QString& sql) { return Text(sql).toLong(); }
    // Every row of the tables the herd is made of, as text; usages only those
    // that pass the condition.
    QString Dump(const QString& usageCondition = QStringLiteral("True"))
    {
        QString out;
        QTextStream s(&out);
        // The condition goes in as it stands, before ORDER BY, so it must be a complete Jet
        // expression. The default True keeps the statement valid when all usages are wanted. Each
        // table is sorted by its own number, which gives two data sets the same row order to
        // compare.
        const QString usage = QStringLiteral("SELECT * FROM Usage WHERE ") + usageCondition + QStringLiteral(" ORDER BY UseID");
        for (const QString& sql : {QStringLiteral("SELECT * FROM Livestock ORDER BY LSIDNo"), usage,
                                   QStringLiteral("SELECT * FROM Movements ORDER BY MoveID"),
                                   QStringLiteral("SELECT * FROM GroupMove ORDER BY GPMID"),
                                   QStringLiteral("SELECT * FROM Invoice ORDER BY InvID"),
                                   QStringLiteral("SELECT * FROM MilkAn ORDER BY MAID"),
                                   QStringLiteral("SELECT * FROM Customers ORDER BY NAID")}) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                // SELECT * takes in the record numbers too, so two dumps are equal only if the
                // rows were also numbered alike. An extra row written in the middle of a table
                // shows up as a difference in the rows after it, even if it is itself filtered
                // out.
                for (long f = 0; f < rs->Fields().Count(); ++f) s << vb::NzStr(rs->Fields(f).Value()) << '|';
                s << '\n';
            }
            rs->Close();
        }
        return out;
    }

    // gtest builds a new fixture object for each test, so the folder object and the file counter
    // start afresh and different tests can use the same data set names.
    xavtest::ProgramFolder home;
    // Counts the scenario files written so far. The loops over bad lines also put it in the data
    // set's name, so Scenario has to be called before the name is formed: the first case gives
    // scenario1.txt and then R1.VDF or X1.VDF.
    int files = 0;
};

// Three herds are made with the same options but for the seed: 7 for A and B, 8 for C. A must
// equal B row by row, which rules out any source of chance other than the seed, and must differ
// from C, which shows that the seed is used at all.
TEST_F(HerdFixtureTest, OneSeedGivesTheSameHerdAnotherSeedAnother)
{
    HerdFixture::Options o;
    o.cows = 20;
    o.years = 2;
    o.seed = 7;
    const HerdFixture::Summary s = Make(QStringLiteral("A.VDF"), o);
    Make(QStringLiteral("B.VDF"), o);
    o.seed = 8;
    Make(QStringLiteral("C.VDF"), o);
    // The number of cows bought is set by the options and can be checked exactly. The events below
    // depend on chance, so they have only a lower bound, while a refusal would mean the random
    // herd made an event its own recorders turn down.
    EXPECT_EQ(s.purchases, 20);
    EXPECT_GT(s.calvings, 20);
    EXPECT_GT(s.services, 20);
    EXPECT_GT(s.diagnoses, 0);
    EXPECT_GT(s.dryOffs, 0);
    EXPECT_GT(s.groupMoves, 20);
    EXPECT_GT(s.milkRecordings, 100);
    EXPECT_GT(s.sales, 0);
    EXPECT_EQ(s.refused, 0);

    Open(QStringLiteral("A.VDF"));
    const QString a = Dump();
    // The herd leaves the planner's figures behind: a search of one animal's
    // feed records goes by the animal's index, not by the broad kind of use.
    {
        // The statement runs on the connection of the open data set, and the inner block ends its
        // life before B.VDF is opened in place of A.VDF.
        jet::Statement plan(xavora::g_dbDataSet->handle(),
                            QStringLiteral("EXPLAIN QUERY PLAN SELECT UseID FROM Usage WHERE UseType = 'U' AND "
                                           "UseDSIDType = 'ZG' AND UseLSID = 5"));
        // Column 3 of EXPLAIN QUERY PLAN is SQLite's description of the step, which names the
        // columns an index is searched by. The query text is not part of it, so finding UseLSID
        // there means the animal's index was chosen.
        QString how;
        while (plan.Step()) how += plan.ColumnText(3);
        EXPECT_TRUE(how.contains(QLatin1String("UseLSID"))) << how.toStdString();
    }
    // Every calving recorded made its calf with the cow as dam.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseDSID = 1 AND UseType = 'U'"), s.calvings);
    EXPECT_GT(Long("SELECT COUNT(*) FROM Livestock WHERE LSDamID > 0"), 0);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM MilkAn"), s.milkRecordings);
    // The cows are bought as cows, their calves born heifers or bulls: every
    // animal of the herd has a sex cattle have.
    EXPECT_GE(Long("SELECT COUNT(*) FROM Livestock WHERE LSSex = 'C' AND LSDeleteInd <> 'R'"), 20);
    EXPECT_GT(Long("SELECT COUNT(*) FROM Livestock WHERE LSSex = 'H'"), 0);
    EXPECT_GT(Long("SELECT COUNT(*) FROM Livestock WHERE LSSex = 'B'"), 0);
    // A heifer that calves becomes a cow, as a farm's do.
    EXPECT_GT(Long("SELECT COUNT(*) FROM Livestock WHERE LSSex = 'C' AND LSDamID > 0 AND LSIDNo IN "
                   "(SELECT UseLSID FROM Usage WHERE UseDSID = 1)"), 0);
    // The counterpart of the check above: no cattle with a birth recorded against them may be left
    // with another sex. LSIDType LIKE 'B*' keeps to cattle, with Jet's star as the wildcard.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSSex <> 'C' AND LSIDType LIKE 'B*' AND LSIDNo IN "
                   "(SELECT UseLSID FROM Usage WHERE UseDSID = 1)"), 0);
    // The left join looks up each animal's sex under the first letter of its type, so B1 is looked
    // up under B. A row without a match has a sex that cattle do not have. Tag, type and sex are
    // returned in place of a count, so a failure names the first such animal.
    EXPECT_EQ(Text("SELECT LSEarTag & '|' & LSIDType & '|' & LSSex FROM Livestock LEFT JOIN Sex ON "
                   "Livestock.LSSex = Sex.Sex AND Left(Livestock.LSIDType, 1) = Sex.SexAT "
                   "WHERE Livestock.LSIDType LIKE 'B*' AND Sex.Sex IS NULL"),
              QString());
    Open(QStringLiteral("B.VDF"));
    const QString b = Dump();
    Open(QStringLiteral("C.VDF"));
    const QString c = Dump();
    // Two empty dumps would also be equal, so this makes sure there is something to compare before
    // the equality below counts for anything.
    EXPECT_GT(a.size(), 1000);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Each animal stands in the group its last move put it in, as the group-move
// screen leaves it: a heifer reared in "Calves" and moved to "Heifers" is in
// the milking group once she calves and in the dry group once dried off, so
// that a report by group sees the herd as the farm keeps it.
TEST_F(HerdFixtureTest, EveryAnimalStandsInTheGroupItsLastMoveTookItTo)
{
    HerdFixture::Options o;
    o.cows = 30;
    o.years = 3;
    o.seed = 3;
    o.healthEvents = o.johnesTests = o.mobilityScores = false;
    Make(QStringLiteral("G.VDF"), o);
    Open(QStringLiteral("G.VDF"));
    // Joins each animal to its moves of the latest date and counts those into a group other than
    // the one on the animal's record. Where an animal has two moves on that date, both are
    // compared, so both must agree with the record. An animal without a move drops out of the
    // join.
    EXPECT_EQ(Long("SELECT Count(*) FROM Livestock INNER JOIN GroupMove ON GroupMove.GPMLSID = Livestock.LSIDNo "
                   "WHERE GroupMove.GPMDate = (SELECT Max(G.GPMDate) FROM GroupMove AS G WHERE G.GPMLSID = "
                   "Livestock.LSIDNo) AND GroupMove.GPMGroup <> Livestock.LSGroup"),
              0);
    // LSDamID > 0 keeps to cows with a dam on record, the ones that could have started out as
    // calves here, and LSDeleteInd <> 'R' leaves out animals that are only referred to, such as a
    // dam named on a purchase.
    const QString cowsInGroup = QStringLiteral(
        "SELECT Count(*) FROM Livestock INNER JOIN StockLocGroup ON StockLocGroup.SLGNo = Livestock.LSGroup "
        "WHERE Livestock.LSSex = 'C' AND Livestock.LSDeleteInd <> 'R' AND Livestock.LSDamID > 0 AND "
        "StockLocGroup.SLGDesc = '%1'");
    // Without such cows the two zero counts below would hold for any herd, so their existence is
    // checked first.
    EXPECT_GT(Long(QStringLiteral("SELECT Count(*) FROM Livestock WHERE LSSex = 'C' AND LSDamID > 0")), 0);
    EXPECT_EQ(Long(cowsInGroup.arg(QStringLiteral("Calves"))), 0);
    EXPECT_EQ(Long(cowsInGroup.arg(QStringLiteral("Heifers"))), 0);
    // Which of the two groups a cow is in depends on where she stands in her cycle when the herd
    // ends, so only the sum is checked.
    EXPECT_GT(Long(cowsInGroup.arg(QStringLiteral("Milking"))) + Long(cowsInGroup.arg(QStringLiteral("Dry Cows"))), 0);
}

// The same seed is run with and without health events. If these drew from the herd's own random
// numbers, each one would shift the later draws and the two herds would drift apart. A separate
// stream leaves the rest identical, which the dumps at the end compare.
TEST_F(HerdFixtureTest, HealthEventsComeFromTheirOwnStreamAndLeaveTheOtherRowsAsTheyWere)
{
    HerdFixture::Options o;
    o.cows = 20;
    o.years = 2;
    o.seed = 7;
    o.mobilityScores = false;   // written after the cases: their numbers would follow them
    const HerdFixture::Summary with = Make(QStringLiteral("H.VDF"), o);
    o.healthEvents = false;
    const HerdFixture::Summary without = Make(QStringLiteral("N.VDF"), o);
    EXPECT_GT(with.mastitis, 0);
    EXPECT_GT(with.lameness, 0);
    EXPECT_GT(with.scores, 0);
    EXPECT_EQ(with.refused, 0);
    // Counts cannot be negative, so a sum of zero means that all three are zero.
    EXPECT_EQ(without.mastitis + without.lameness + without.scores, 0);
    EXPECT_EQ(with.calvings, without.calvings);

    // The item numbers are found through their fixed codes, not written into the test, since they
    // belong to the data set. The brackets are part of the text so that it can follow both IN and
    // NOT IN.
    const QString health = QStringLiteral("(SELECT DSIDNo FROM Deadstock WHERE DSFixed IN ('Z', 'L', 'Q'))");
    Open(QStringLiteral("H.VDF"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseDSID IN ") + health),
              with.mastitis + with.lameness + with.scores);
    // The cases were written through the recorders: quarters and severity on
    // mastitis, a lesion on lameness, the score as the daily quantity.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON UseDSID = DSIDNo WHERE DSFixed = 'Z' AND "
                   "UseAddInfo1 = 0 AND (UseQuarterFL OR UseQuarterFR OR UseQuarterBL OR UseQuarterBR)"),
              with.mastitis);
    // The range is a check on the random scores of this herd. A scenario may give its own value,
    // as the test with the 2.75 score does.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON UseDSID = DSIDNo WHERE DSFixed = 'Q' AND "
                   "UseQtyPerDay >= 2 AND UseQtyPerDay <= 4"),
              with.scores);
    // The remaining usages must match the other herd down to their UseID. That holds only if the
    // health rows took their numbers after all the others had been written.
    const QString a = Dump(QStringLiteral("UseDSID NOT IN ") + health);
    Open(QStringLiteral("N.VDF"));
    const QString b = Dump();
    EXPECT_GT(a.size(), 1000);
    EXPECT_EQ(a, b);
}

// Health events and mobility scores stay switched on in both herds, so this also shows that the
// test stream disturbs neither of them. The second part writes tests from scenario lines, one with
// the default threshold and one with its own.
TEST_F(HerdFixtureTest, JohnesTestsComeFromTheirOwnStreamAndLeaveTheOtherRowsAsTheyWere)
{
    HerdFixture::Options o;
    o.cows = 20;
    o.years = 2;
    o.seed = 7;
    const HerdFixture::Summary with = Make(QStringLiteral("J.VDF"), o);
    o.johnesTests = false;
    const HerdFixture::Summary without = Make(QStringLiteral("K.VDF"), o);
    EXPECT_GT(with.johnes, 0);
    EXPECT_EQ(without.johnes, 0);
    EXPECT_EQ(with.mastitis, without.mastitis);
    Open(QStringLiteral("J.VDF"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM JohnesAn")), with.johnes);
    // At most five a cow, at the herd's quarterly test dates; cows on the farm the whole time have five.
    EXPECT_EQ(Long(QStringLiteral("SELECT Max(N) FROM (SELECT COUNT(*) AS N FROM JohnesAn GROUP BY JALSID)")), 5);
    // Counts tests off the first day of a quarter: (Month - 1) Mod 3 is 0 for January, April, July
    // and October. A test on 1 February gives 1 and would be counted.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM JohnesAn WHERE Day(JADate) <> 1 OR (Month(JADate) - 1) Mod 3 <> 0")), 0);
    // Works the result out again from the stored value: 0.25 and over is 2, from 0.20 up to 0.25
    // is 1, below that 0. A value of 0.22 must therefore have been stored with result 1.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM JohnesAn WHERE JAThresholdP <> 0.25 OR "
                                  "JAResult <> IIf(JAValue >= 0.25, 2, IIf(JAValue >= 0.2, 1, 0))")),
              0);
    // Dump does not read JohnesAn, so here the whole text can be compared without a condition, and
    // the tests themselves need no filtering out.
    const QString a = Dump();
    Open(QStringLiteral("K.VDF"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM JohnesAn")), 0);
    EXPECT_EQ(a, Dump());

    // johnesTests is still false from above, yet the two scenario lines are expected to be
    // written. The switch concerns the random herd's tests only, not those a scenario asks for.
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral("2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
                                             "2024-02-01 johnes UK600001 value=0.31 result=2\n"
                                             "2024-05-01 johnes UK600001 value=0.05 result=0 threshold=0.2\n"));
    EXPECT_EQ(Make(QStringLiteral("L.VDF"), o).johnes, 2);
    Open(QStringLiteral("L.VDF"));
    // Picks the line with result 2, which gave no threshold, so the last cell shows the default of
    // 0.25. Dates are formatted day first, while date literals in Jet SQL are month first.
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(JADate, 'dd/mm/yyyy') & '|' & Format(JAValue, '0.00') & '|' & JAResult & '|' & "
                                  "Format(JAThresholdP, '0.00') FROM JohnesAn INNER JOIN Livestock ON JALSID = LSIDNo "
                                  "WHERE LSEarTag = 'UK600001' AND JAResult = 2")),
              QStringLiteral("01/02/2024|0.31|2|0.25"));
    // The stored threshold is a floating-point number, so 0.2 is looked for between 0.19 and 0.21
    // and not by equality.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM JohnesAn WHERE JAThresholdP < 0.21 AND JAThresholdP > 0.19")), 1);
}

// The milking herd is mobility scored quarterly through the score recorder,
// on the mobility item, most cows sound; the scores come last from their own
// stream, and the sessions are what the lameness reports find.  A scenario
// line scores one cow, and a score outside 0 to 3 is refused by its line.
TEST_F(HerdFixtureTest, MobilitySessionsComeFromTheirOwnStreamAndLeaveTheOtherRowsAsTheyWere)
{
    HerdFixture::Options o;
    o.cows = 40;
    o.years = 2;
    o.seed = 7;
    const HerdFixture::Summary with = Make(QStringLiteral("S.VDF"), o);
    o.mobilityScores = false;
    const HerdFixture::Summary without = Make(QStringLiteral("T.VDF"), o);
    EXPECT_EQ(with.refused, 0);
    EXPECT_EQ(without.mobilityScores, 0);
    EXPECT_EQ(with.johnes, without.johnes);
    Open(QStringLiteral("S.VDF"));
    // Only the tail of a statement, from FROM to the end of a WHERE. Each use puts its own SELECT
    // in front and may add a further AND after it.
    const QString scores = QStringLiteral("FROM Usage INNER JOIN Deadstock ON UseDSID = DSIDNo WHERE DSFixed = '1'");
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) ") + scores), with.mobilityScores);
    // Counts scores that break a rule. A session is on the 15th of February, May, August or
    // November, the months that leave 2 when divided by 3, and a mobility score is a whole number
    // from 0 to 3. Int() catches a score such as 1.5, which lies inside the range.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) ") + scores +
                   QStringLiteral(" AND (Day(UseDate) <> 15 OR Month(UseDate) Mod 3 <> 2 OR UseQtyPerDay < 0 OR "
                                  "UseQtyPerDay > 3 OR UseQtyPerDay <> Int(UseQtyPerDay))")),
              0);
    // Most of the herd sound or nearly so, some lame.
    const long sound = Long(QStringLiteral("SELECT COUNT(*) ") + scores + QStringLiteral(" AND UseQtyPerDay <= 1"));
    // Scores 0 and 1 count as sound here. They must make up more than half of all scores but not
    // the whole, so that the herd has some lame cows for the reports to find.
    EXPECT_GT(sound, with.mobilityScores / 2);
    EXPECT_LT(sound, with.mobilityScores);
    // Eight sessions over two years, each of most of the cows in milk.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT UseDate ") + scores + QStringLiteral(")")), 8);
    // With 40 cows this is 8 * 40 / 2 = 160, so a session has to score more than half the herd on
    // average. Dry cows and heifers not yet calved are why it is not simply 8 * 40.
    EXPECT_GT(with.mobilityScores, 8 * o.cows / 2);
    // Starts out null and is filled by the report function, so the ASSERT below guards the call to
    // Count. The sessions looked for are those of S.VDF, so these calls come before T.VDF is
    // opened.
    vb::DictionaryPtr sessions;
    std::int32_t latest = 0, coverage = 0;
    Xav_Functions_Vorlen::GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
    Xav_Functions_Vorlen::GetMobilityScoreSessions(sessions, QStringLiteral("B1"), false, latest, coverage);
    ASSERT_TRUE(sessions);
    EXPECT_GT(sessions->Count(), 0);
    Xav_Functions_Vorlen::GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
    const QString a = Dump(QStringLiteral("UseDSID NOT IN (SELECT DSIDNo FROM Deadstock WHERE DSFixed = '1')"));
    Open(QStringLiteral("T.VDF"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) ") + scores), 0);
    EXPECT_GT(a.size(), 1000);
    EXPECT_EQ(a, Dump());

    // Like the Johne's switch, mobilityScores is still false here and does not hold back a score
    // given by a scenario line.
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral("2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
                                             "2024-02-01 mobility UK600001 value=2\n"));
    EXPECT_EQ(Make(QStringLiteral("U.VDF"), o).mobilityScores, 1);
    Open(QStringLiteral("U.VDF"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(UseDate, 'dd/mm/yyyy') & '|' & UseQtyPerDay ") + scores),
              QStringLiteral("01/02/2024|2"));
    // One value above the range, one inside it but not whole, and one that is no number at all.
    // All three must be refused with the same error number and the line's own number.
    for (const char* bad : {"value=4", "value=1.5", "value=x"}) {
        o.scenarioFile = Scenario(QStringLiteral("2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
                                                 "2024-02-01 mobility UK600001 %1\n").arg(QLatin1String(bad)));
        try {
            Make(QStringLiteral("V.VDF"), o);
            ADD_FAILURE() << bad << " was taken";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), HerdFixture::kScenarioError) << bad;
            EXPECT_TRUE(e.Description().startsWith(QLatin1String("Scenario line 2: "))) << bad;
        }
        // A refused scenario leaves no data set behind. The loop relies on this too, as it uses
        // the name V.VDF again for each value.
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("V.VDF")))) << bad;
    }
}

// While the herd is written, no search of one animal's group moves reads
// the whole table (which grows with the herd); the data set is left with
// the table as it has it, without an index.
TEST_F(HerdFixtureTest, SearchesOfAnAnimalsGroupMovesKeepToItsRowsWhileTheHerdIsWritten)
{
    // The blank is copied by hand and filled through BuildHerd, not Make, because the trace has to
    // be attached to the open connection before the first row is written.
    const QString path = home.filePath(QStringLiteral("G.VDF"));
    ASSERT_TRUE(QFile::copy(Blank(), path));
    // QFile::copy carries the source's permissions over, so a read-only blank would give a copy
    // that could not be written to.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Open(QStringLiteral("G.VDF"));
    // What the trace collects: how many searches by animal it saw, and the text of those that
    // scanned the table, each text once.
    struct Seen {
        long searches = 0;
        QStringList whole;
    } seen;
    // SQLite takes a plain C function here, so the lambda captures nothing and gets Seen through
    // the context pointer. For a profile event p is the statement that has just finished, which is
    // when its scan counter can be read.
    auto trace = [](unsigned type, void* ctx, void* p, void*) -> int {
        if (type != SQLITE_TRACE_PROFILE) return 0;
        auto* st = static_cast<sqlite3_stmt*>(p);
        const QString sql = QString::fromUtf8(sqlite3_sql(st));
        // Keeps to statements that read GroupMove and compare GPMLSID with a value. The quoted
        // names follow the SQL text as it reaches SQLite, so a change in how the engine writes
        // names would make this match nothing; the count of searches checked below would then show
        // it.
        if (!sql.contains(QLatin1String("FROM \"GroupMove\"")) || !sql.contains(QLatin1String("\"GPMLSID\" ="))) return 0;
        auto* s = static_cast<Seen*>(ctx);
        ++s->searches;
        // FULLSCAN_STEP counts the rows stepped over in a full table scan, so a search through an
        // index leaves it at 0. The last argument of 0 reads the counter without resetting it.
        if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) > 0 && !s->whole.contains(sql)) s->whole << sql;
        return 0;
    };
    // The table's definition in the core, with the engine's own index of its counter.
    auto GroupMoveSchema = [] {
        // Index entries that SQLite makes itself have a null sql, and joining null to text gives
        // null for the whole row. IFNULL keeps their type and name in the list, so they are
        // compared as well.
        QStringList out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(xavora::g_dbDataSet->handle(),
                           "SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM sqlite_master WHERE tbl_name = "
                           "'GroupMove' ORDER BY type, name",
                           -1, &st, nullptr);
        // A failed prepare leaves st null, which skips the loop, and sqlite3_finalize does nothing
        // with a null statement.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out.join(QLatin1Char('\n')).toStdString();
    };
    // Taken before the herd is built, so that whatever index is used during the writing can be
    // shown to be gone afterwards.
    const std::string before = GroupMoveSchema();
    sqlite3_trace_v2(xavora::g_dbDataSet->handle(), SQLITE_TRACE_PROFILE, trace, &seen);
    HerdFixture::Options o;
    o.cows = 20;
    o.years = 1;
    o.healthEvents = false;
    o.johnesTests = false;
    o.mobilityScores = false;
    const HerdFixture::Summary s = HerdFixture::BuildHerd(o);
    // The trace holds a pointer to the local seen, while the data set stays open until TearDown,
    // after seen is gone. Taking the trace off here also keeps the checks below from being
    // counted.
    sqlite3_trace_v2(xavora::g_dbDataSet->handle(), 0, nullptr, nullptr);
    EXPECT_GT(s.groupMoves, 20);
    // An empty list of scans proves nothing if the trace never matched a statement. More searches
    // than group moves shows that it did see the ones made while the herd was written.
    EXPECT_GT(seen.searches, s.groupMoves);
    EXPECT_EQ(seen.whole.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(GroupMoveSchema(), before);
    // Asks the Jet layer as well, since the list above may hold the engine's own index of the
    // counter, which is not one the data set defines.
    EXPECT_TRUE(xavora::g_dbDataSet->IndexesOf(QStringLiteral("GroupMove")).empty());
}

// Leaves out optional keys on some lines, so that the defaults are checked beside the values
// given: a mastitis without quarters or severity, and a score without a kind.
TEST_F(HerdFixtureTest, ScenarioHealthEventsCarryQuartersSeverityLesionAndScore)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral(
        "2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
        "2024-02-01 mastitis UK600001 quarters=FL,BR severity=moderate\n"
        "2024-02-05 mastitis UK600001\n"
        "2024-02-06 lameness UK600001 lesion=SU\n"
        "2024-02-07 lameness UK600001 lesion=1\n"
        "2024-02-08 score UK600001 value=2.75\n"
        "2024-02-09 score UK600001 kind=\"Locomotion Score\" value=3\n"));
    const HerdFixture::Summary s = Make(QStringLiteral("M.VDF"), o);
    EXPECT_EQ(s.mastitis, 2);
    EXPECT_EQ(s.lameness, 2);
    EXPECT_EQ(s.scores, 2);
    Open(QStringLiteral("M.VDF"));
    // Quarters read front left, front right, back left, back right (True -1);
    // the lameness item is the data set's own.
    const QString row = QStringLiteral(
        "SELECT IIf(DSFixed = 'L', '', DSDesc) & '|' & DSFixed & '|' & UseDSLoc & '|' & UseAddInfo1 & '|' & UseQuarterFL & UseQuarterFR & "
        "UseQuarterBL & UseQuarterBR & '|' & UseQtyPerDay FROM Usage INNER JOIN Deadstock ON UseDSID = DSIDNo "
        "WHERE UseDate = %1");
    // True is -1 and False 0, joined without a separator, so quarters=FL,BR reads -1, 0, 0, -1, or
    // "-100-1". Severity moderate is stored as 2 and a missing one as 0. The lesion SU is stored
    // as 3, while a lesion given as a number goes in as it is. The condition score is a fixed item
    // with code Q, the locomotion score an item without a code.
    const struct { const char* date; const char* row; } cases[] = {
        {"#02/01/2024#", "Mastitis|Z|2|0|-100-1|0"},
        {"#02/05/2024#", "Mastitis|Z|0|0|0000|0"},
        {"#02/06/2024#", "|L|3|0|0000|0"},
        {"#02/07/2024#", "|L|1|0|0000|0"},
        {"#02/08/2024#", "Condition Score|Q|0|0|0000|2.75"},
        {"#02/09/2024#", "Locomotion Score||0|0|0000|3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(row.arg(QLatin1String(c.date))), QString::fromLatin1(c.row)) << c.date;
}

// Vet actions stay open (not done) under the fixed code "2", with the text
// given or the item's name; the farm's name goes on the data set and its
// own holding, and a name with a quote goes in whole.
TEST_F(HerdFixtureTest, ScenarioVetActionsStayOpenAndTheFarmIsNamed)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    o.farmName = QStringLiteral("O'Neill's Hill Top Farm");
    o.scenarioFile = Scenario(QStringLiteral("2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
                                             "2024-03-01 vetaction UK600001 action=\"Check uterus\"\n"
                                             "2024-03-02 vetaction UK600001\n"));
    EXPECT_EQ(Make(QStringLiteral("V.VDF"), o).vetActions, 2);
    Open(QStringLiteral("V.VDF"));
    // UseDesc holds the action's text and DSFixed comes from the item, so the row shows that both
    // lines use the same kind of item whatever text they carry. A usage that is not checked reads
    // as open.
    const QString row = QStringLiteral(
        "SELECT UseDesc & '|' & DSFixed & '|' & IIf(UseChecked, 'done', 'open') FROM Usage INNER JOIN Deadstock "
        "ON UseDSID = DSIDNo WHERE UseDate = %1");
    EXPECT_EQ(Text(row.arg(QStringLiteral("#03/01/2024#"))), QStringLiteral("Check uterus|2|open"));
    EXPECT_EQ(Text(row.arg(QStringLiteral("#03/02/2024#"))), QStringLiteral("Vet Action Required|2|open"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CFBusinessName FROM Control")), o.farmName);
    // The farm's own holding is the customer whose record type contains a ^, wherever it stands
    // among the other letters.
    EXPECT_EQ(Text(QStringLiteral("SELECT NABusName FROM Customers WHERE NARecType LIKE '*^*'")), o.farmName);
}

// The scenario also tries the reader: a comment, an empty line, a quoted value with a doubled
// quote inside it, and a last line ending in "\r\n". The sale names the animal by the tag that the
// purchase just before it created.
TEST_F(HerdFixtureTest, ScenarioPurchaseAndSaleLandAsTheTradeRoutinesWriteThem)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral(
        "# a heifer bought from a neighbour and sold the day after\n"
        "2021-03-10 purchase UK123456100099 sex=H dob=2019-04-02 dam=UK123456300011 sire=BULL1 "
        "seller=\"O'Neill \"\"Hill\"\" Farm\" group=Heifers price=950\n"
        "\n"
        "2021-03-11 sale UK123456100099 buyer=\"County Market\" price=1200 weight=520\r\n"));
    const HerdFixture::Summary s = Make(QStringLiteral("S.VDF"), o);
    EXPECT_EQ(s.purchases, 1);
    EXPECT_EQ(s.sales, 1);
    Open(QStringLiteral("S.VDF"));
    const long lsid = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK123456100099'");
    ASSERT_GT(lsid, 0);
    // Two kinds of quoting meet here. The scenario doubles the double quotes around Hill, and the
    // SQL doubles the apostrophe in O'Neill; the name stored is O'Neill "Hill" Farm. A wrong
    // reading of either finds no customer and fails at the next line.
    const long seller = Long("SELECT NAID FROM Customers WHERE NABusName = 'O''Neill \"Hill\" Farm'");
    ASSERT_GT(seller, 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1 AND InvType = 'R'").arg(lsid)),
              "Purchase of UK123456100099");
    EXPECT_EQ(Long(QStringLiteral("SELECT InvSorDestID FROM Invoice WHERE InvStkID = %1 AND InvType = 'R'").arg(lsid)), seller);
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1 AND InvType = 'D'").arg(lsid)),
              "Sale of UK123456100099");
    EXPECT_EQ(Long(QStringLiteral("SELECT MoveDestination FROM Movements WHERE MoveLSID = %1 AND MoveSubType = 'Y'").arg(lsid)),
              Long("SELECT NAID FROM Customers WHERE NABusName = 'County Market'"));
    // One movement on to the farm and one off it. The group move is kept in GroupMove and does not
    // count here.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1").arg(lsid)), 2);
    EXPECT_EQ(Text(QStringLiteral("SELECT SLGDesc FROM StockLocGroup INNER JOIN GroupMove ON SLGNo = GPMGroup "
                                  "WHERE SLGType = 'B1' AND GPMLSID = %1").arg(lsid)),
              "Heifers");
    // The dam was only named on the purchase line and never brought to the farm, so she gets a
    // record of her own marked R. This is why counts of the herd elsewhere leave out LSDeleteInd
    // 'R'.
    const long dam = Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(lsid));
    EXPECT_EQ(Text(QStringLiteral("SELECT LSEarTag & '|' & LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(dam)),
              "UK123456300011|R");
    // The weight on the sale line is written as a usage of the animal, beside the invoice and the
    // movement.
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseLSID = %1").arg(lsid)), "Sale LWt");
    // The customers it made moved the next customer number on.
    EXPECT_GT(Long("SELECT CFNextNA FROM Control"), Long("SELECT Max(NAID) FROM Customers"));
}

// A re-tag gives the animal its new tag, later lines name it by that tag,
// and the holding register lists the re-tag between the purchase and the
// sale, in the order the record shows them.
TEST_F(HerdFixtureTest, ScenarioRetagShowsInTheMovementList)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral(
        "2021-02-01 birth UK700001 sex=H\n"
        "2021-03-10 purchase UK700002 sex=C dob=2018-04-02\n"
        "2021-06-01 retag UK700002 new=UK700009\n"
        "2021-09-01 sale UK700009\n"));
    const HerdFixture::Summary s = Make(QStringLiteral("R.VDF"), o);
    EXPECT_EQ(s.retags, 1);
    Open(QStringLiteral("R.VDF"));
    const long lsid = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK700009'");
    ASSERT_GT(lsid, 0);
    // The re-tag changes the record in place. A second animal under the new tag would leave the
    // old tag still to be found here.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UK700002'"), 0);
    CAniReports reports;
    jet::RecordsetPtr rs;
    // The query is held to this one animal, so the birth of UK700001, the first line of the
    // scenario, must not appear among the rows.
    reports.MovementQuery8(rs, false, true, lsid);
    QStringList rows;
    // Puts each row into one string of type, document number and ear tag. On a re-tag the document
    // number holds the old tag and the mark the new one, which gives "Re-Tag UK700002->UK700009".
    for (; !rs->EOF_(); rs->MoveNext())
        rows << vb::NzStr(rs->Fields(QStringLiteral("MovementType")).Value()) + QLatin1Char(' ') +
                    vb::NzStr(rs->Fields(QStringLiteral("MoveDocNo")).Value()).trimmed() + QStringLiteral("->") +
                    vb::NzStr(rs->Fields(QStringLiteral("MoveIDMark")).Value()).trimmed();
    rs->Close();
    // An ASSERT, because the lines below index the list and would go past its end if a row were
    // missing.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Purchase"))) << qPrintable(rows[0]);
    EXPECT_EQ(rows[1], QStringLiteral("Re-Tag UK700002->UK700009"));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("Sold"))) << qPrintable(rows[2]);
}

// Takes a cow through a full cycle, one event of a kind to a date, so that the date alone finds
// the usage an event wrote. Her first calf comes by a birth line that names its dam, her second by
// a calving line; both have to end up with her as dam.
TEST_F(HerdFixtureTest, ScenarioEventsOfACowAreWrittenByTheirRecorders)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral(
        "2020-01-10 purchase UK500001 sex=C dob=2017-03-01 group=Milking\n"
        "2020-01-10 birth UK500002 sex=B dam=UK500001\n"
        "2020-02-20 heat UK500001\n"
        "2020-03-01 service UK500001 sire=\"Bull Bravo\"\n"
        "2020-04-10 pd UK500001 result=+\n"
        "2020-05-01 treatment UK500001 medicine=Penicillin qty=2 days=3\n"
        "2020-10-10 dryoff UK500001\n"
        "2020-12-08 calving UK500001 calf=UK500003 sex=H\n"
        "2021-01-10 milk UK500001 yield=31.5 fat=4.1 protein=3.3 cells=120\n"
        "2021-02-01 death UK500002\n"));
    const HerdFixture::Summary s = Make(QStringLiteral("E.VDF"), o);
    EXPECT_EQ(s.purchases, 1);
    // The calving brings a calf as well, but births counts only the birth line.
    EXPECT_EQ(s.births, 1);
    EXPECT_EQ(s.deaths, 1);
    Open(QStringLiteral("E.VDF"));
    const long cow = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK500001'");
    // An item is matched by both its number and its type, as the usage stores the two together.
    const QString items = QStringLiteral("SELECT Deadstock.DSDesc FROM Usage INNER JOIN Deadstock ON "
                                         "Usage.UseDSID = Deadstock.DSIDNo AND Usage.UseDSIDType = Deadstock.DSIDType "
                                         "WHERE UseLSID = %1 AND UseType = 'U' AND UseDate = %2");
    // A service is recorded against the sire's semen, so the item has the bull's name, and a
    // calving appears as Birth. The dates are written month first, as Jet reads them: #03/01/2020#
    // is 1 March.
    const struct { const char* date; const char* item; } events[] = {
        {"#02/20/2020#", "Heat"}, {"#03/01/2020#", "Bull Bravo"}, {"#04/10/2020#", "Pregnancy Diagnosis"},
        {"#05/01/2020#", "Penicillin"}, {"#10/10/2020#", "Drying Off"}, {"#12/08/2020#", "Birth"}};
    for (const auto& e : events)
        EXPECT_EQ(Text(items.arg(cow).arg(QString::fromLatin1(e.date))), QString::fromLatin1(e.item)) << e.item;
    EXPECT_EQ(Text(QStringLiteral("SELECT UseSubType FROM Usage WHERE UseLSID = %1 AND UseDate = #04/10/2020#").arg(cow)), "+");
    // The dry-off takes her to the dry group, the calving back to the milking
    // group, as the record layer moves a cow; she stands in the last.
    const QString groupOn = QStringLiteral("SELECT SLGDesc FROM StockLocGroup INNER JOIN GroupMove ON SLGNo = GPMGroup "
                                           "WHERE SLGType = 'B1' AND GPMLSID = %1 AND GPMDate = %2");
    EXPECT_EQ(Text(groupOn.arg(cow).arg("#10/10/2020#")), "Dry Cows");
    EXPECT_EQ(Text(groupOn.arg(cow).arg("#12/08/2020#")), "Milking");
    EXPECT_EQ(Text(QStringLiteral("SELECT SLGDesc FROM Livestock INNER JOIN StockLocGroup ON SLGNo = LSGroup "
                                  "WHERE LSIDNo = %1").arg(cow)),
              "Milking");
    // The medicine and the sire are in groups of their types, as the stock
    // item screen keeps every item in one.
    const QString itemGroup = QStringLiteral("SELECT SLGDesc FROM Deadstock INNER JOIN StockLocGroup ON SLGNo = DSGroup "
                                             "AND SLGType = DSIDType WHERE DSDesc = '%1'");
    EXPECT_EQ(Text(itemGroup.arg("Penicillin")), "Medicines");
    EXPECT_EQ(Text(itemGroup.arg("Bull Bravo")), "Semen");
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSEarTag = 'UK500003'")), cow);
    EXPECT_EQ(Text(QStringLiteral("SELECT MAQty1 FROM MilkAn WHERE MALSID = %1").arg(cow)), "31.5");
    const long bull = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK500002'");
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(bull)), cow);
    // The death of the bull calf is a movement of subtype Z, just as a sale is one of subtype Y.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1 AND MoveSubType = 'Z'").arg(bull)), 1);
}

// An event of an animal that is not on the farm on its day (after its sale
// or death, before it came) is refused as a recorder refuses one, naming the
// line; on the day it leaves it is still there, and its carcass is weighed
// after it.
TEST_F(HerdFixtureTest, ScenarioEventsOfAnAnimalOffTheFarmAreRefused)
{
    const QString cow = QStringLiteral("2021-03-10 purchase UK1 sex=C dob=2019-04-02\n"
                                       "2021-05-10 sale UK1\n");
    // Nearly all cases fall on or after the day following the sale; the last falls the day before
    // the purchase. The first two texts also fix the date in the message, which is day first.
    const struct { const char* line; const char* says; } cases[] = {
        {"2021-05-11 service UK1", "refused: Animal - UK1 Not on the farm on 11/05/2021."},
        {"2021-06-01 pd UK1 result=+", "Not on the farm on 01/06/2021."},
        {"2021-05-11 heat UK1", "Not on the farm"},
        {"2021-05-11 dryoff UK1", "Not on the farm"},
        {"2021-05-11 calving UK1 calf=UK2 sex=H", "Not on the farm"},
        {"2021-05-11 treatment UK1", "Not on the farm"},
        {"2021-05-11 mastitis UK1", "Not on the farm"},
        {"2021-05-11 lameness UK1", "Not on the farm"},
        {"2021-05-11 score UK1 value=3", "Not on the farm"},
        {"2021-05-11 mobility UK1 value=1", "Not on the farm"},
        {"2021-05-11 vetaction UK1", "Not on the farm"},
        {"2021-05-11 weight UK1 value=600", "Not on the farm"},
        {"2021-03-09 heat UK1", "Not on the farm on 09/03/2021."},
    };
    for (const auto& c : cases) {
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = Scenario(cow + QString::fromLatin1(c.line) + QLatin1Char('\n'));
        try {
            Make(QStringLiteral("R%1.VDF").arg(files), o);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), HerdFixture::kScenarioError) << c.line;
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Scenario line 3: "))) << qPrintable(e.Description());
            EXPECT_TRUE(e.Description().contains(QString::fromLatin1(c.says))) << qPrintable(e.Description());
        }
    }
    // The day of the sale, a carcass weight after it, and an animal back on
    // the farm.
    HerdFixture::Options o;
    // The service shares its date with the sale and must still be taken. The second purchase of
    // the same tag brings her back, so the heat on that same day is allowed again. The carcass
    // weight falls between the two, when she is off the farm, and passes only because it is marked
    // dead=Y.
    o.randomHerd = false;
    o.scenarioFile = Scenario(QStringLiteral("2021-03-10 purchase UK1 sex=C dob=2019-04-02\n"
                                             "2021-05-10 service UK1\n"
                                             "2021-05-10 sale UK1\n"
                                             "2021-05-11 weight UK1 value=300 dead=Y\n"
                                             "2021-07-01 purchase UK1 sex=C dob=2019-04-02\n"
                                             "2021-07-01 heat UK1\n"));
    const HerdFixture::Summary s = Make(QStringLiteral("Back.VDF"), o);
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(s.services, 1);
    EXPECT_EQ(s.weighings, 1);
    EXPECT_EQ(s.heats, 1);
}

// A heifer bought in that calves becomes a cow, a ewe lamb that lambs a
// ewe, through the birth's own sex change; a cow and a ewe stay as they are,
// and a heifer that has not calved stays a heifer.
TEST_F(HerdFixtureTest, ADamThatGivesBirthTakesTheSexOfADam)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    // UK510003 is a heifer with no calving line, the control that shows the change comes from
    // giving birth and not from age or from being bought in. The cow and the ewe give birth as
    // well, to show that a dam already of the right sex is left alone.
    o.scenarioFile = Scenario(QStringLiteral(
        "2020-01-10 purchase UK510001 sex=H dob=2018-03-01\n"
        "2020-01-10 purchase UK510002 sex=C dob=2016-03-01\n"
        "2020-01-10 purchase UK510003 sex=H dob=2018-04-01\n"
        "2020-01-10 sheep UK0510000001 sex=E dob=2017-03-01\n"
        "2020-01-10 sheep UK0510000002 sex=L dob=2019-03-01\n"
        "2020-03-08 calving UK510001 calf=UK510101 sex=B\n"
        "2020-03-09 calving UK510002 calf=UK510102 sex=H\n"
        "2020-03-10 lambing UK0510000001 lambs=UK0510000101 sexes=M\n"
        "2020-03-11 lambing UK0510000002 lambs=UK0510000102 sexes=L\n"));
    Make(QStringLiteral("D.VDF"), o);
    Open(QStringLiteral("D.VDF"));
    const auto sex = [&](const char* tag) {
        return Text(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)));
    };
    EXPECT_EQ(sex("UK510001"), "C");
    EXPECT_EQ(sex("UK510002"), "C");
    EXPECT_EQ(sex("UK510003"), "H");
    EXPECT_EQ(sex("UK0510000001"), "E");
    EXPECT_EQ(sex("UK0510000002"), "E");
    // The calf keeps the sex on its line: the change is made to the dam only.
    EXPECT_EQ(sex("UK510102"), "H");
}

// The example scenario of docs/fixtures.md is one the reader takes and the
// routines apply whole: the document names the codes the parser knows.
TEST_F(HerdFixtureTest, TheDocumentedExampleScenarioRuns)
{
    // XAVORA_SOURCE_DIR is a string literal set by the build and joined to the path at compile
    // time, so the document is read from the source tree, not from beside the program.
    QFile doc(QStringLiteral(XAVORA_SOURCE_DIR "/docs/fixtures.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(doc.readAll()).split(QLatin1Char('\n'));
    // Only a line that is exactly "Example:" is taken, and a missing one gives -1, which the
    // ASSERT below turns into a failure.
    const qsizetype from = lines.indexOf(QStringLiteral("Example:"));
    ASSERT_GE(from, 0);
    QString example;
    // Empty lines between the heading and the example are passed over. After the first line of the
    // example, an empty line or one not indented by four spaces ends it, so an example must not
    // have an empty line within it.
    for (qsizetype i = from + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) {
            if (example.isEmpty()) continue;
            break;
        }
        if (!lines[i].startsWith(QStringLiteral("    "))) break;
        example += lines[i].trimmed() + QLatin1Char('\n');
    }
    ASSERT_FALSE(example.isEmpty());
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = Scenario(example);
    // Declared outside the try, as the counts are checked after it. FAIL in the catch leaves the
    // test, so the checks are not made on an empty Summary.
    HerdFixture::Summary s;
    try {
        s = Make(QStringLiteral("E.VDF"), o);
    } catch (const vb::Error& e) {
        FAIL() << qPrintable(e.Description());
    }
    // These counts follow the example in the document, so a change to the example needs a change
    // here.
    EXPECT_EQ(s.purchases, 1);
    EXPECT_EQ(s.calvings, 1);
    EXPECT_EQ(s.sales, 1);
    EXPECT_EQ(s.mastitis, 1);
    EXPECT_EQ(s.lameness, 1);
    EXPECT_EQ(s.scores, 1);
    EXPECT_EQ(s.johnes, 1);
    EXPECT_EQ(s.invoiceLines, 1);
    EXPECT_EQ(s.payments, 1);
}

// Invoice lines land as the ledger entry writes them (numbered from the next
// invoice number, with their cost centre); a payment is shared by the lines
// of its invoice by their gross amounts, and a line paid in full is marked.
TEST_F(HerdFixtureTest, ScenarioInvoiceLinesAndPaymentsLandAsTheLedgerWritesThem)
{
    HerdFixture::Options o;
    o.randomHerd = false;
    // Some codes are in small letters, r106 and m2, and are stored as capitals. A line without
    // type= becomes a purchase, one without vat= has a VAT of 0, and amounts may be negative, as
    // on P8.
    o.scenarioFile = Scenario(QStringLiteral(
        "2024-04-10 invoice S100 party=\"Hill Farm\" type=S nominal=R105 net=1000 vat=200 cc=M1 desc=\"Milk April\"\n"
        "2024-04-10 invoice S100 party=\"Hill Farm\" type=S nominal=r106 net=500\n"
        "2024-04-11 invoice P7 party=\"Feed Supplies\" nominal=E201 net=100 vat=20 cc=m2\n"
        "2024-04-12 invoice P8 party=\"Feed Supplies\" nominal=E201 net=-40 vat=-8\n"
        "2024-04-20 payment S100 party=\"Hill Farm\" amount=1500 ref=BACS1\n"
        "2024-04-21 payment P7 party=\"Feed Supplies\" amount=120 account=C1\n"));
    const HerdFixture::Summary s = Make(QStringLiteral("L.VDF"), o);
    EXPECT_EQ(s.invoiceLines, 4);
    EXPECT_EQ(s.payments, 2);
    Open(QStringLiteral("L.VDF"));
    auto rows = [&](const QString& sql) {
        QStringList out;
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (long f = 0; f < rs->Fields().Count(); ++f) cells << vb::NzStr(rs->Fields(f).Value());
            out << cells.join(QLatin1Char('|'));
        }
        rs->Close();
        return out;
    };
    const long hill = Long("SELECT NAID FROM Customers WHERE NABusName = 'Hill Farm'");
    const long feed = Long("SELECT NAID FROM Customers WHERE NABusName = 'Feed Supplies'");
    // Both customers are made by the scenario, Hill Farm first, so its number is the lower. This
    // also fails if Feed Supplies was not found, as its number would then be 0.
    ASSERT_GT(feed, hill);
    const QStringList lines = rows(QStringLiteral(
        "SELECT InvNAID, format(InvDate,'yyyy-mm-dd'), InvRef, InvType, InvNom, InvCC, InvDesc, InvNet, InvVAT, InvPaidInd "
        "FROM Invoice WHERE InvRef IN ('S100','P7','P8') ORDER BY InvID"));
    // S100 stays unpaid on both lines, as the 1,500 covers neither its 1,200 nor its 500 in full.
    // P7 is settled by 120 against 100 + 20 and reads Y. P8 has no payment.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("%1|2024-04-10|S100|S|R105|M1|Milk April|1000|200|N").arg(hill),
                                  QStringLiteral("%1|2024-04-10|S100|S|R106|||500|0|N").arg(hill),
                                  QStringLiteral("%1|2024-04-11|P7|P|E201|M2||100|20|Y").arg(feed),
                                  QStringLiteral("%1|2024-04-12|P8|P|E201|||-40|-8|N").arg(feed)}))
        << lines.join('\n').toStdString();
    // 1,500 of a 1,700 invoice: 1,200 / 1,700 of it on the first line.
    const QStringList pays = rows(QStringLiteral(
        "SELECT Invoice.InvRef, Payments.PayNom, format(Payments.PayDate,'yyyy-mm-dd'), Payments.PayAmnt, Payments.PayRef "
        "FROM Payments INNER JOIN Invoice ON Invoice.InvID = Payments.PayInvID ORDER BY Payments.PayInvID"));
    // The second line's share is 1,500 * 500 / 1,700 = 441.18, and with 1,058.82 the two make up
    // the 1,500 again. A payment without account= is posted to B1, and one without ref= has an
    // empty reference.
    EXPECT_EQ(pays, (QStringList{"S100|B1|2024-04-20|1058.82|BACS1", "S100|B1|2024-04-20|441.18|BACS1",
                                 "P7|C1|2024-04-21|120|"}))
        << pays.join('\n').toStdString();
    EXPECT_GT(Long("SELECT CFNextInv FROM Control"), Long("SELECT Max(InvID) FROM Invoice"));
}

// Covers lines that cannot be read and lines that read well but fail when applied. Make must leave
// no data set in either case. The last part goes through BuildHerd on a data set already open,
// where rows written before the failure have to be taken back.
TEST_F(HerdFixtureTest, ABadLineIsRefusedByNumberAndNothingIsWritten)
{
    const QString good = QStringLiteral("# a cow and a bull\n2021-03-10 purchase UK1 sex=C dob=2019-04-02\n"
                                        "2021-03-10 purchase UK3 sex=B dob=2019-04-02\n");
    const struct { const char* line; const char* says; } cases[] = {
        {"2021-13-10 heat UK1", "is not a date"},
        {"2021-03-10 calf UK1", "unknown kind of event"},
        {"2021-03-10 heat", "a date, a kind of event and an ear tag are needed"},
        {"2021-03-10 pd UK1", "pd needs result="},
        {"2021-03-10 pd UK1 result=maybe", "result must be + or -"},
        {"2021-03-10 heat UK1 colour=red", "\"colour\" is not known for heat"},
        {"2021-03-10 milk UK1 yield=lots", "yield \"lots\" is not a number"},
        {"2021-03-10 sale UK1 buyer=\"Hill Farm", "a quote is not closed"},
        {"2021-03-10 purchase UK2 sex=X dob=2019-04-02", "sex \"X\" is not one of C/H/B/S"},
        {"2021-03-10 purchase UK2 sex=F dob=2019-04-02", "sex \"F\" is not one of C/H/B/S"},
        {"2021-03-10 birth UK2 sex=C dam=UK1", "sex \"C\" is not one of H/B"},
        {"2021-03-10 purchase UK2 sex=C dob=2022-04-02", "born after the date"},
        {"2021-03-10 mastitis UK1 quarters=FL,XX", "quarters \"FL,XX\" are not among FL, FR, BL and BR"},
        {"2021-03-10 mastitis UK1 severity=awful", "severity \"awful\" is not one of"},
        {"2021-03-10 lameness UK1 lesion=99", "lesion \"99\" is not a lesion"},
        {"2021-03-10 score UK1 kind=Locomotion", "score needs value="},
        {"2021-03-10 score UK1 value=high", "value \"high\" is not a number"},
        {"2021-03-10 johnes UK1 value=0.3", "johnes needs result="},
        {"2021-03-10 johnes UK1 value=0.3 result=pos", "result must be a whole number from 0 to 9"},
        {"2021-03-10 johnes UK1 value=0.3 result=2 threshold=x", "threshold \"x\" is not a number"},
        {"2021-03-10 retag UK1", "retag needs new="},
        {"2021-03-10 retag UK1 new=UK1", "the new ear tag is the animal's own"},
        // Lines that read well but cannot be applied: nothing of the file stays.
        {"2021-03-11 sale UK9", "no animal with ear tag \"UK9\""},
        {"2021-03-11 retag UK1 new=UK3", "another animal carries ear tag \"UK3\""},
        {"2021-03-11 heat UK3", "refused: Animal - UK3 Cannot record 'On Heat' against a Male."},
        {"2021-03-11 mastitis UK3", "refused: Animal - UK3 Cannot Record Mastitis against a Male."},
        {"2021-03-11 invoice S1 party=X nominal=R105", "invoice needs net="},
        {"2021-03-11 invoice S1 party=X nominal=R105 net=ten", "net \"ten\" is not an amount"},
        {"2021-03-11 invoice S1 party=X nominal=R105 net=10 type=Q", "type \"Q\" is not S (sale) or P (purchase)"},
        {"2021-03-11 invoice S1 party=X nominal=105 net=10", "nominal \"105\" is not a nominal code"},
        {"2021-03-11 invoice S1 party=X nominal=R105 net=10 cc=G1", "cc \"G1\" is not a cost-centre code"},
        {"2021-03-11 invoice S12345678901 party=X nominal=R105 net=10", "the invoice reference is longer than 10"},
        {"2021-03-11 payment S1 amount=5", "payment needs party="},
        {"2021-03-11 payment S1 party=\"Hill Farm\" amount=5", "no invoice \"S1\" of \"Hill Farm\""},
    };
    for (const auto& c : cases) {
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = Scenario(good + QString::fromLatin1(c.line) + QLatin1Char('\n'));
        // Formed after Scenario has raised the counter, so each case has a file name of its own
        // and the check that no file exists cannot be upset by an earlier case.
        const QString name = QStringLiteral("X%1.VDF").arg(files);
        try {
            Make(name, o);
            ADD_FAILURE() << "accepted: " << c.line;
            // An accepted line does leave a data set, so the check after the catch is skipped and
            // the case fails once, with its line.
            continue;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), HerdFixture::kScenarioError) << c.line;
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Scenario line 4: "))) << qPrintable(e.Description());
            EXPECT_TRUE(e.Description().contains(QString::fromLatin1(c.says))) << qPrintable(e.Description());
        }
        EXPECT_FALSE(QFile::exists(home.filePath(name))) << c.line;
    }
    // Applied in one transaction: a purchase before a failing line is rolled back.
    const QString copy = home.filePath(QStringLiteral("Y.VDF"));
    ASSERT_TRUE(QFile::copy(Blank(), copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    xavora::OpenDataSet(copy);
    HerdFixture::SetFixtureGlobals(vb::DateSerial(2025, 12, 31));
    // Counted before the build, as the blank may have rows of its own. The purchases of UK1 and
    // UK3 come before the failing sale, so equal counts afterwards mean that both animals and
    // their invoices were taken back.
    const long animals = Long("SELECT COUNT(*) FROM Livestock");
    const long lines = Long("SELECT COUNT(*) FROM Invoice");
    HerdFixture::Options o;
    o.randomHerd = false;
    o.scenarioFile = Scenario(good + QStringLiteral("2021-03-11 sale UK9\n"));
    EXPECT_THROW(HerdFixture::BuildHerd(o), vb::Error);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock"), animals);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Invoice"), lines);
}

} // namespace
