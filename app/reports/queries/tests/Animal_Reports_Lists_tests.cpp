// The report module's lists and look-ups on a blank data set with a few
// animals written in: usage listings of animals and fields, animal lists over
// a selection, feed to yield, the small look-ups, surrogate dams and calves
// awaiting registration, and the fertility benchmarking file's cows and text.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Text.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Animal_Reports_Lists_tests {

namespace {

using namespace Animal_Reports;

// Fixture for tests that need the blank data set. Each test writes just the rows it needs through
// the helpers below and then calls a report function. The helpers take ids from the test, so
// expected values can name them. Dates are passed as Jet literals with the month first:
// #03/05/2024# is 5 March.
class ReportLists : public xavtest::ScratchDataSetTest {
protected:
    // The base set-up has to run before the blank data set is opened. A fatal failure while
    // opening returns at once, so the globals below are not written after a failed start.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        Declarations& g = *xavora::g;
        // These globals show up again in the expected texts. PC1 ends the names of the temporary
        // queries, the acres factor turns a size of 10 into 24.71, the quantity format gives two
        // decimals, and the working date of 30 June 2024 is the day from which days since calving
        // are counted.
        g.g_strPCID = QStringLiteral("PC1");
        g.g_sngMonthsFactor = 30.4f;
        g.g_sngAcresFactor = 2.4711f;
        g.strQtyFormat = QStringLiteral("###0.00");
        g.g_strHomeCountry = QStringLiteral("E");
        g.g_dtmToday = vb::DateSerial(2024, 6, 30);
    }
    // Inserts one animal, with its number also used as its management code. The optional texts add
    // columns and their values in step, so each has to start with a comma and list the same number
    // of items. The birth date is placed unquoted and must bring its own # marks, while type, tag
    // and sex are quoted here.
    void animal(long id, const char* type, const char* tag, const char* dob, const char* sex = "C",
                const char* extra = "", const char* extraValues = "")
    {
        // QString fills the lowest-numbered marker left, in each place it occurs, so the single id
        // fills both LSIDNo and LSMgtCode. The last call fills its five markers in one pass.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSDOB, LSSex%1) VALUES "
                           "(%2, '%3', '%4', '%2', %5, '%6'%7)")
                .arg(QLatin1String(extra))
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(tag), QLatin1String(dob), QLatin1String(sex),
                     QLatin1String(extraValues)));
    }
    // Inserts one usage of an item on an animal. In these tests item 1 is a calving and item 6 a
    // weighing, with the weight in UseQtyPerDay. The extra columns and values work as they do for
    // animals.
    void use(long id, long lsid, long item, const char* date, const char* extra = "", const char* extraValues = "")
    {
        // The animal's type is looked up in Livestock, so the animal must be written before its
        // usages, or the type is left Null.
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseLSIDType, UseLSID, UseDSID, UseType, UseDate%1) VALUES "
                           "(%2, (SELECT LSIDType FROM Livestock WHERE LSIDNo = %3), %3, %4, 'U', %5%6)")
                .arg(QLatin1String(extra))
                .arg(id)
                .arg(lsid)
                .arg(item)
                .arg(QLatin1String(date), QLatin1String(extraValues)));
    }
    // Inserts one movement of an animal. The type is fixed as B1, so the sheep tests write their
    // movements with statements of their own. Without a sub-type an empty text is stored, not
    // Null.
    void move(long id, long lsid, const char* date, const char* idType, const char* sub = "")
    {
        Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                           "MoveIDType) VALUES (%1, 'B1', %2, 'M', '%3', %4, '%5')")
                .arg(id)
                .arg(lsid)
                .arg(QLatin1String(sub), QLatin1String(date), QLatin1String(idType)));
    }
    // Reads one column of every record as trimmed text. It starts from the first record each time,
    // so several columns can be read from one recordset in turn, and it leaves the recordset at
    // its end.
    static QStringList column(jet::Recordset& rs, const char* name)
    {
        QStringList out;
        // Both ends true at once means there are no records. MoveFirst on an empty recordset is an
        // error in DAO, so the empty list is returned before it.
        if (rs.BOF_() && rs.EOF_()) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << vb::NzStr(rs(QString::fromLatin1(name))).trimmed();
        return out;
    }
};

// ---- Small look-ups -----------------------------------------------------------------------------------

TEST_F(ReportLists, NoAnimalsOfATypeByItsModule)
{
    // The answer depends on two module levels as well as on the animals present. The only animal
    // at first is a reference one, marked R, which does not count as stock.
    Declarations& g = *xavora::g;
    animal(1, "B1", "UK1", "#01/01/2020#", "C", ", LSDeleteInd", ", 'R'");
    struct Case {
        // The type asked for, the two module levels set before the call, and the answer expected.
        const char* type;
        int hm, sm;
        bool none;
    } cases[] = {
        {"S1", 1, 1, false},   // sheep module below 2: false even with no sheep
        {"S1", 1, 2, true},
        {"B1", 1, 2, true},    // only a reference animal
        {"B1", 0, 2, false},   // dairy module off
        {"B2", 1, 2, true},    // compared as a whole
        {"Z1", 0, 0, true},
        {"P1", 1, 2, false},
    };
    // The levels are set afresh for each case, so the cases do not depend on their order. The cast
    // matches the 16-bit globals and the message names the failing combination.
    for (const Case& c : cases) {
        g.g_intHMLevel = std::int16_t(c.hm);
        g.g_intSMLevel = std::int16_t(c.sm);
        EXPECT_EQ(NoAnimalsOfType(QString::fromLatin1(c.type)), c.none) << c.type << ' ' << c.hm << c.sm;
    }
    // An ordinary cow of the same type is enough to turn the B1 answer from true to false with the
    // module on.
    animal(2, "B1", "UK2", "#01/01/2020#");
    g.g_intHMLevel = 1;
    EXPECT_FALSE(NoAnimalsOfType(QStringLiteral("B1")));
}

TEST_F(ReportLists, DeathDateBirthEventAndCostSummary)
{
    // Two cows that both left the farm, one by a sale (YS) and one by a death (ZD). Only the
    // second has a death date.
    animal(1, "B1", "UK1", "#01/01/2020#");
    animal(2, "B1", "UK2", "#01/01/2020#");
    move(1, 1, "#03/05/2024#", "YS", "Y");
    move(2, 2, "#04/06/2024#", "ZD", "Z");
    EXPECT_EQ(GetDeathDate(1).serial, 0);   // sold, not dead
    // The movement's literal #04/06/2024# is 6 April. Read with the day first it would come out as
    // 4 June and fail here.
    EXPECT_EQ(GetDeathDate(2), vb::DateSerial(2024, 4, 6));

    // The location comes from the usage recorded on exactly the date asked for: 2 March gives
    // location 2 and the day after gives 0. The birth date, 3 January, is different from both, so
    // it cannot be what matched.
    animal(3, "S1", "UK3", "#01/03/2024#", "E");
    use(1, 3, 1, "#03/02/2024#", ", UseDSLoc", ", 2");
    EXPECT_EQ(GetSheepBirthEventLoc(3, vb::DateSerial(2024, 3, 2)), 2);
    EXPECT_EQ(GetSheepBirthEventLoc(3, vb::DateSerial(2024, 3, 3)), 0);

    // The summary reads any table that has these three columns. Its rows are turned into one line
    // per sex with a column for each cost type.
    Run(QStringLiteral("CREATE TABLE CostRows (SexDesc TEXT(20), CostType TEXT(2), Cost DOUBLE)"));
    for (const char* row : {"'Heifer', 'ZG', 10", "'Heifer', 'ZM', 4", "'Heifer', 'P', 100", "'Bull', 'S', 900",
                            "'Bull', 'ZR', 5", "'Bull', 'LS', 7"})
        Run(QStringLiteral("INSERT INTO CostRows VALUES (%1)").arg(QLatin1String(row)));
    // An ORDER BY is added to the returned text, so that text must stay open at its end, with no
    // semicolon and no ordering of its own.
    auto rs = db->OpenRecordset(CostSummaryBySexSQL(QStringLiteral("CostRows")) + QStringLiteral(" ORDER BY SexDesc"),
                                jet::dbOpenSnapshot);
    QStringList lines;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        // Cells are read by position, which fixes the column order as well as the sums.
        for (long i = 0; i < rs->Fields().Count(); ++i) cells << vb::NzStr(rs->Fields(i).Value());
        lines << cells.join(u'|');
    }
    // After the sex the columns are P, ZM, ZG, LS, S and ZR. The heifer rows of 100, 4 and 10 fill
    // the first three, the bull rows 7, 900 and 5 the last three, and a type without rows shows 0
    // rather than a blank.
    EXPECT_EQ(lines, QStringList({"Bull|0|0|0|7|900|5", "Heifer|100|4|10|0|0|0"}));
    // The name goes into the statement as text, so anything beyond a plain table name has to raise
    // an error instead of being run.
    EXPECT_THROW(CostSummaryBySexSQL(QStringLiteral("CostRows; DROP TABLE CostRows")), vb::Error);
}

// Checks the averaging on plain vectors, so no data set is opened. Position 0 is unused and the
// four values passed belong to positions 1 to 4.
TEST(ReportLookups, AverageWithPreviousEvensOutUnflaggedPositions)
{
    // The current values start empty and are sized by the call. Only position 2 is flagged.
    std::vector<double> current, previous{0, 10, 10, 10, 10}, flags{0, 0, 1, 0, 0};
    AverageWithPrevious(20, 20, 20, 0, current, flags, previous, true);
    // Position 1 becomes (20 + 10) / 2 = 15 and so does position 3. Position 2 is flagged and
    // keeps its own 20 without averaging. Position 4 was given 0 and stays 0 instead of becoming
    // 5.
    EXPECT_EQ(current, (std::vector<double>{0, 15, 20, 15, 0}));
    EXPECT_EQ(previous, (std::vector<double>{0, 15, 20, 15, 10}));   // a 0 leaves the previous 10
    // Without the flag positions 2 to 4 take nothing and keep their previous values.
    AverageWithPrevious(15, 99, 99, 99, current, flags, previous, false);
    // Position 1 averages 15 with the 15 kept from the first call. The three values of 99 leave no
    // trace, and the earlier 20 and 15 in the current list are cleared to 0.
    EXPECT_EQ(current, (std::vector<double>{0, 15, 0, 0, 0}));
    EXPECT_EQ(previous, (std::vector<double>{0, 15, 20, 15, 10}));
    EXPECT_TRUE(ReturnEmpty(vb::Variant(3)).IsEmpty());
}

// ---- Feed to yield ------------------------------------------------------------------------------------

TEST(FeedToYieldBands, FeedsEachBandFromThePreviousUsedTop)
{
    // Tops 10 and 20 at 0 and 0.4, bands 3 to 5 unused, 0.45 above.
    FeedForYieldBand(0, 0, 0);
    // Of 25 litres the first 10 are fed at 0, the next 10 at 0.4 for 4, and the last 5 at 0.45 for
    // 2.25, together 6.25. The top of 999999 stands for a last band without a limit.
    float feed = FeedForYieldBand(25, 10, 0) + FeedForYieldBand(25, 20, 0.4f) + FeedForYieldBand(25, 999999, 0.45f);
    EXPECT_FLOAT_EQ(feed, 6.25f);
    // A yield exactly at a band's top is fed in that band only.
    FeedForYieldBand(0, 0, 0);
    // With 20 litres the second band gives 10 x 0.4 = 4. Nothing lies above 20, so the open band
    // adds 0.
    feed = FeedForYieldBand(20, 10, 0) + FeedForYieldBand(20, 20, 0.4f) + FeedForYieldBand(20, 999999, 0.45f);
    EXPECT_FLOAT_EQ(feed, 4.0f);
}

// Runs the same two animals through a flat table, where the days decide the rate, and through a
// banded one, where the yield does. After that come rounding to whole numbers, an unknown table
// and a cow without a calving.
TEST_F(ReportLists, FeedToYieldTablesFlatAndByBands)
{
    // Table 1 is flat: 8 up to day 30, 6 up to day 100, then 4, 3 and 2, with 1 beyond day 400.
    // The yield columns are 0 because they play no part here.
    Run(QStringLiteral("INSERT INTO FeedToYield (FtYTableNo, FtYName, FtYFlatYN, FtYWholeNo, FtYDays1, FtYDays2, "
                       "FtYDays3, FtYDays4, FtYDays5, FtYRate1, FtYRate2, FtYRate3, FtYRate4, FtYRate5, FtYRate6, "
                       "FtYYield1, FtYYield2, FtYYield3, FtYYield4, FtYYield5, FtYYAdj1, FtYYAdj2, FtYYAdj3, FtYYAdj4, "
                       "FtYYAdj5, FtYYAdj6) VALUES (1, 'Flat', True, False, 30, 100, 200, 300, 400, 8, 6, 4, 3, 2, 1, "
                       "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
    // Table 2 has only two used bands, with tops of 10 and 20. The tops of 0 mark bands that are
    // skipped, so the sixth rate, 0.45, applies straight after 20 litres.
    Run(QStringLiteral("INSERT INTO FeedToYield (FtYTableNo, FtYName, FtYFlatYN, FtYWholeNo, FtYDays1, FtYDays2, "
                       "FtYDays3, FtYDays4, FtYDays5, FtYRate1, FtYRate2, FtYRate3, FtYRate4, FtYRate5, FtYRate6, "
                       "FtYYield1, FtYYield2, FtYYield3, FtYYield4, FtYYield5, FtYYAdj1, FtYYAdj2, FtYYAdj3, FtYYAdj4, "
                       "FtYYAdj5, FtYYAdj6) VALUES (2, 'Bands', False, False, 30, 100, 200, 300, 400, 0, 0.4, 0, 0, 0, "
                       "0.45, 10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
    animal(1, "B1", "UK1", "#01/01/2020#");   // calved 10 May, recorded 25 litres
    animal(2, "B1", "UK2", "#06/01/2024#");   // a heifer with no usage: days from birth
    use(1, 1, 1, "#05/10/2024#");
    Run(QStringLiteral("INSERT INTO MilkAn (MAID, MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES "
                       "(1, 1, #06/01/2024#, 10, 15, 0)"));
    // The ids are given under the name XLSIDNo, as in the saved selections further down. The same
    // recordset goes to every call below and the test never rewinds it.
    auto animals = db->OpenRecordset(QStringLiteral("SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDNo IN (1, 2) ORDER BY LSIDNo"),
                                     jet::dbOpenSnapshot);
    std::shared_ptr<vb::Dictionary> allowances;
    // Starting from -1 shows that the 2 and the later 0 are set by the calls.
    std::int32_t count = -1;
    CowFeedToYieldCalc(animals, vb::DateSerial(2024, 6, 20), 0, 1, allowances, count);
    EXPECT_EQ(count, 2);
    // Allowances are keyed by animal number. From the calving on 10 May to 20 June is 41 days,
    // past the 30 of stage 1 and within the 100 of stage 2.
    EXPECT_FLOAT_EQ(vb::CSng(allowances->Item(vb::Variant(1))), 6);   // day 41: stage 2
    EXPECT_FLOAT_EQ(vb::CSng(allowances->Item(vb::Variant(2))), 8);   // day 19 of life: stage 1
    // By bands: 25 litres + 3 - condition score 3 (a cow without one) - 0 = 25 adjusted: 6.25.
    CowFeedToYieldCalc(animals, vb::DateSerial(2024, 6, 20), 0, 2, allowances, count);
    // The 25 litres are split as in the band test above: 10 at 0, 10 at 0.4 and 5 at 0.45.
    EXPECT_FLOAT_EQ(vb::CSng(allowances->Item(vb::Variant(1))), 6.25f);
    // The heifer: no recording, no score: 3 litres left, all in the first band at 0.
    EXPECT_FLOAT_EQ(vb::CSng(allowances->Item(vb::Variant(2))), 0);
    // With whole numbers asked for, 6.25 is given as 6. The table is changed in place, so the
    // calculation has to read it again on each call.
    Run(QStringLiteral("UPDATE FeedToYield SET FtYWholeNo = True WHERE FtYTableNo = 2"));
    CowFeedToYieldCalc(animals, vb::DateSerial(2024, 6, 20), 0, 2, allowances, count);
    EXPECT_FLOAT_EQ(vb::CSng(allowances->Item(vb::Variant(1))), 6);

    // An unknown table raises an error of its own and sets the count back to 0, so a caller that
    // catches the error is not left with the 2 of the earlier run.
    try {
        CowFeedToYieldCalc(animals, vb::DateSerial(2024, 6, 20), 0, 9, allowances, count);
        FAIL() << "an unknown table was taken";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 8456);
        EXPECT_EQ(e.Description(), QStringLiteral("FeedToYield table 9 does not existW"));
        EXPECT_EQ(count, 0);
    }
    // A cow with usages but no calving has no row.
    animal(3, "B1", "UK3", "#01/01/2021#");
    // A weighing is a usage but not a calving. That sets this cow apart from the heifer above, who
    // has no usages at all and is fed by her days from birth.
    use(2, 3, 6, "#05/01/2024#");
    auto table = db->OpenRecordset(QStringLiteral("SELECT * FROM FeedToYield WHERE FtYTableNo = 1"), jet::dbOpenSnapshot);
    // The single-cow calculation takes the open record of the feed table, here the flat one, and
    // raises an error rather than returning an allowance of 0.
    EXPECT_THROW(CowFeedToYieldCalc1(3, vb::DateSerial(2024, 6, 20), 0, *table), vb::Error);
}

// ---- Surrogate dams and calves awaiting registration --------------------------------------------------

TEST_F(ReportLists, SurrogateDamsHaveCalvedAndAreOnTheFarm)
{
    // Each cow differs from the first in one respect, so a wrong list shows which condition
    // failed.
    animal(1, "B1", "UK1", "#01/01/2018#");            // calved, on the farm
    animal(2, "B1", "UK2", "#01/01/2018#");            // sold and bought back later
    animal(3, "B1", "UK3", "#01/01/2018#");            // sold and bought back the same day
    animal(4, "B1", "UK4", "#01/01/2022#", "H");       // calves only after the date
    animal(5, "B1", "UK5", "#01/01/2018#");            // left out by the caller
    // All five come onto the farm by a purchase on 10 January 2020, using their own number as the
    // movement's id. The later movements therefore start at 6.
    for (long a = 1; a <= 5; ++a) move(a, a, "#01/10/2020#", "PE");
    move(6, 2, "#03/01/2024#", "YS", "Y");
    move(7, 2, "#04/01/2024#", "PE");
    move(8, 3, "#03/01/2024#", "YS", "Y");
    move(9, 3, "#03/01/2024#", "PE");
    // Calvings on 1 February 2023, well before the date asked about. Cow 4 gets hers on 1 July
    // 2024, a month after it.
    for (long a : {1, 2, 3, 5}) use(a, a, 1, "#02/01/2023#");
    use(10, 4, 1, "#07/01/2024#");
    jet::RecordsetPtr rs;
    // The 5 is the cow to leave out. She meets the other conditions, so she would be listed
    // without it.
    GetSurrogateDamsRS(rs, vb::DateSerial(2024, 6, 1), QStringLiteral("B1"), 5, 0);
    // Cow 2 left on 1 March and returned on 1 April, so she is back by 1 June. For cow 3 both
    // movements fall on 1 March, and a purchase on the day of the sale does not bring her back.
    EXPECT_EQ(column(*rs, "SDamEarTag"), QStringList({"UK1", "UK2"}));
    // The display text is the ear tag with the management code in brackets.
    EXPECT_EQ(column(*rs, "SDamDisplay"), QStringList({"UK1 (1)", "UK2 (2)"}));
}

// Calves 5 and 6 should be listed and calves 7 to 10 each fail one condition. The same data is
// then read again with usages on the dam, which changes the rule for her calves.
TEST_F(ReportLists, CalvesAwaitingRegistration)
{
    Run(QStringLiteral("UPDATE Breed SET BrdNMREqu = '1' WHERE BrdLiveType = 'B'"));
    animal(1, "B1", "UK1", "#01/01/2018#", "C", ", LSName", ", 'Daisy'");                    // dam
    animal(2, "B1", "UK2", "#01/01/2018#", "C", ", LSName", ", 'Donor'");                    // donor
    animal(3, "B1", "UKAI", "#01/01/2015#", "B", ", LSDeleteInd, LSName", ", 'R', 'AI Sire'");   // reference sire
    animal(4, "B1", "UKNS", "#01/01/2019#", "B", ", LSName", ", 'Home Bull'");
    // Calf 5 has one cow as both dam and genetic dam and a reference bull as sire, which gives the
    // service AI.
    animal(5, "B1", "UK000000100005", "#06/01/2024#", "H", ", LSDamID, LSGenDamID, LSSireID", ", 1, 1, 3");
    // Calf 6 was carried by cow 1 but comes from cow 2, which gives ET whatever the sire. It was
    // born 30 days before 30 June and is still listed, while calf 7 at 31 days is not.
    animal(6, "B1", "UK000000100006", "#05/31/2024#", "H", ", LSDamID, LSGenDamID, LSSireID", ", 1, 2, 4");  // ET
    animal(7, "B1", "UK000000100007", "#05/30/2024#", "H", ", LSDamID, LSGenDamID, LSSireID", ", 1, 1, 4");  // 31 days
    // This calf meets the other conditions but already has a pedigree number, which takes it off
    // the list.
    animal(8, "B1", "UK000000100008", "#06/10/2024#", "H", ", LSDamID, LSGenDamID, LSPedNo", ", 1, 1, 'HB1'");
    animal(9, "B1", "UK000000100009", "#06/10/2024#", "H", ", LSDamID, LSGenDamID", ", 3, 3");   // dam a reference
    animal(10, "B1", "UK000000100010", "#06/10/2024#", "H");                                  // no dam record
    const vb::Date date = vb::DateSerial(2024, 6, 30);
    jet::RecordsetPtr rs = GetUnregisteredCalvesRS(date);
    QStringList seen;
    // Joins the fields that matter into one text per calf. The recordset has just been opened and
    // already stands on its first record, so there is no MoveFirst.
    for (; !rs->EOF_(); rs->MoveNext())
        seen << vb::NzStr((*rs)(QStringLiteral("LSEarTag"))) + QLatin1Char('|') + vb::NzStr((*rs)(QStringLiteral("HService"))) +
                    QLatin1Char('|') + vb::NzStr((*rs)(QStringLiteral("HETEarMark"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("HDamName"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("HDOB"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("HEarTagPrefix"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("HEarTagSuffix"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("HDOBErr")));
    seen.sort();
    // For the ET calf the ear mark is the tag of the cow that carried it, while the dam's name is
    // the donor's. The tag is split before its last six characters, UK000000 and 100005, and the
    // last part is empty because the birth dates raise no error text.
    EXPECT_EQ(seen, QStringList({"UK000000100005|AI||Daisy|20240601|UK000000|100005|",
                                 "UK000000100006|ET|UK1|Donor|20240531|UK000000|100006|"}));
    // The companions follow their fields.
    QStringList names;
    // Checks the order of the columns as well as their presence: the error column comes directly
    // after the date it belongs to.
    for (long i = 0; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
    EXPECT_EQ(names.indexOf(QStringLiteral("HDOBErr")), names.indexOf(QStringLiteral("HDOB")) + 1);
    EXPECT_EQ(names.last(), QStringLiteral("SireComment"));

    // A dam with a calving on the calf's birth date: once; with another
    // usage only: not listed.
    use(1, 1, 1, "#06/01/2024#", ", UseDesc", ", 'Bred well'");
    // The dam now has a calving on 1 June and a weighing on 5 June. Calf 5 matches the calving and
    // must not appear twice because of the second usage. Calf 6, born 31 May, has no calving on
    // its date and drops out, though it was listed while the dam had no usages.
    use(2, 1, 6, "#06/05/2024#");
    rs = GetUnregisteredCalvesRS(date);
    EXPECT_EQ(column(*rs, "LSEarTag"), QStringList({"UK000000100005"}));
    // The calving's note is "Bred well". The letters "red" inside another word must not mark the
    // calf as red, while the note "red calf" below does.
    EXPECT_EQ(column(*rs, "HRed"), QStringList({""}));
    Run(QStringLiteral("UPDATE Usage SET UseDesc = 'red calf' WHERE UseID = 1"));
    rs = GetUnregisteredCalvesRS(date);
    EXPECT_EQ(column(*rs, "HRed"), QStringList({"R"}));
}

// ---- Usage listings -----------------------------------------------------------------------------------

TEST_F(ReportLists, FieldUsagesPlannedAndActual)
{
    // A field is kept in Livestock like an animal, with type F1 and its size in LSSize.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSName, LSSize, LSGroup) VALUES "
                       "(50, 'F1', 'F50', 'Long Acre', 10, 0)"));
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSQtyFlag, DSUseUoM) VALUES "
                       "(900, 'ZE', 'Nitram', True, 2)"));
    // A planned usage has status 1 and keeps its figures in the columns ending in Est. The actual
    // size, quantity and days are 0 here, so a list that read the wrong set would show zeros.
    use(1, 50, 900, "#03/01/2024#", ", UseStatus, UseDateEst, UseSizeEst, UseQtyPerDayEst, UseDaysEst, UseLSSize, "
                                    "UseQtyPerDay, UseDays",
        ", 1, #04/15/2024#, 4, 50, 2, 0, 0, 0");
    // An actual usage has status 0 and its figures in the plain columns. Its date carries a time,
    // which matters for the end date below.
    use(2, 50, 900, "#03/31/2024 15:30:00#", ", UseStatus, UseLSSize, UseQtyPerDay, UseDays", ", 0, 10, 100, 1");
    jet::RecordsetPtr rsUsage;
    // Empty variants, a 0 and an empty text leave dates, item and batch unrestricted. The last
    // argument chooses planned usages, and the call also hands back a second recordset of the
    // Usage rows behind the list.
    jet::RecordsetPtr planned = GetUsageListRS(QStringLiteral("F1"), vb::Variant(), vb::Variant(), 0, QString(), 0,
                                               rsUsage, true);
    ASSERT_FALSE(planned->EOF_());
    EXPECT_EQ(vb::NzStr((*planned)(QStringLiteral("RecordType"))), QStringLiteral("E"));
    EXPECT_EQ(vb::NzStr((*planned)(QStringLiteral("UseSize"))), QStringLiteral("4.00"));
    // 50 a day for 2 days gives 100. The date below is the estimated 15 April, not the 1 March in
    // UseDate.
    EXPECT_EQ(vb::NzStr((*planned)(QStringLiteral("Qty"))), QStringLiteral("100.00"));
    EXPECT_EQ(vb::NzStr((*planned)(QStringLiteral("UseDate"))), QStringLiteral("15/04/24"));
    // The field's whole size, 10 x 2.4711, not the 4 that the plan covers.
    EXPECT_EQ(vb::NzStr((*planned)(QStringLiteral("LSSizeAcres"))), QStringLiteral("24.71"));
    EXPECT_EQ(vb::NzStr((*planned)(QStringLiteral("OpName"))), QStringLiteral("Unknown"));
    EXPECT_EQ(column(*rsUsage, "UseID"), QStringList({"1"}));

    // The actual one, dated in the afternoon of the end day, is listed; it can be amended.
    jet::RecordsetPtr actual = GetUsageListRS(QStringLiteral("F1"), vb::Variant(vb::DateSerial(2024, 3, 1)),
                                              vb::Variant(vb::DateSerial(2024, 3, 31)), 900, QStringLiteral("*"), 0,
                                              rsUsage, false);
    // The end date means midnight at the start of 31 March, so the call has to reach through that
    // day to include 15:30. The batch pattern * also lets through a usage that has no batch
    // number.
    EXPECT_EQ(column(*actual, "RecordType"), QStringList({"A"}));
    EXPECT_EQ(column(*actual, "UseSizeAcres"), QStringList({"24.71"}));
    rsUsage->MoveFirst();
    // The usage recordset must be opened so that it can be changed. In DAO a field can be set only
    // after Edit, and moving to another record before Update loses the change.
    rsUsage->Edit();
    rsUsage->Fields(QStringLiteral("UseDesc")).SetValue(vb::Variant(QStringLiteral("amended")));
    rsUsage->Update();
    // Reads the value back from the table, which shows that the change reached the data and not
    // just the recordset.
    EXPECT_EQ(vb::NzStr(Value(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseID = 2"))), QStringLiteral("amended"));
    // A batch pattern is a value, never SQL.
    actual = GetUsageListRS(QStringLiteral("F1"), vb::Variant(), vb::Variant(), 0, QStringLiteral("x' OR 'a'='a"), 0,
                            rsUsage, false);
    // Put into the statement as it stands, the text would close its quote and add a condition true
    // for every row, and usage 2 would be listed.
    EXPECT_TRUE(actual->EOF_());
}

TEST_F(ReportLists, AnimalUsagesOverTheSelection)
{
    // The two items differ in the quantity flag. Drench has it set and shows an amount and a unit;
    // Spray has it off and shows both as blanks.
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSQtyFlag, DSUseUoM) VALUES "
                       "(901, 'ZM', 'Drench', True, 4)"));
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSQtyFlag, DSUseUoM) VALUES "
                       "(902, 'ZM', 'Spray', False, 4)"));
    animal(1, "B1", "UK1", "#01/01/2024#");
    animal(2, "B1", "UK2", "#01/01/2024#");   // no usage: not listed
    // Each cow gets a birth movement, so that the second is missing from the list for want of a
    // usage and not for want of being on the farm.
    move(1, 1, "#01/01/2024#", "B");
    move(2, 2, "#01/01/2024#", "B");
    use(1, 1, 901, "#03/31/2024 15:00:00#", ", UseQtyPerDay, UseDays, UseBatchNo", ", 5, 2, 'B-17'");
    use(2, 1, 902, "#03/01/2024#", ", UseBatchNo", ", 'C-1'");
    jet::RecordsetPtr rsUsage;
    jet::RecordsetPtr rs = GetUsageListRS(QStringLiteral("B1"), vb::Variant(), vb::Variant(vb::DateSerial(2024, 3, 31)),
                                          0, QString(), 0, rsUsage, false);
    // The order is by date, not by number: Spray was used on 1 March and Drench on 31 March. The
    // Drench usage at 15:00 is inside the end date, as with the fields.
    EXPECT_EQ(column(*rs, "DSDesc"), QStringList({"Spray", "Drench"}));
    EXPECT_EQ(column(*rs, "Qty"), QStringList({"", "10.00"}));
    EXPECT_EQ(column(*rs, "UoM"), QStringList({"", "litre"}));
    // From 1 January to 1 March 2024 is 60 days and to 31 March 90. Divided by the factor of 30.4
    // these are 1.97 and 2.96 months, cut down to 1 and 2. Rounding would give 2 and 3.
    EXPECT_EQ(column(*rs, "AgeAtTreatmentInDays"), QStringList({"60", "90"}));
    EXPECT_EQ(column(*rs, "AgeAtTreatmentInMonths"), QStringList({"1", "2"}));
    // The pattern B* keeps batch B-17 and drops C-1. The list and the recordset of usages have to
    // agree on it.
    rs = GetUsageListRS(QStringLiteral("B1"), vb::Variant(), vb::Variant(), 0, QStringLiteral("B*"), 0, rsUsage, false);
    EXPECT_EQ(column(*rs, "UseID"), QStringList({"1"}));
    EXPECT_EQ(column(*rsUsage, "UseID"), QStringList({"1"}));
    QString useIDs;
    // The query's name becomes part of the SQL. One that closes the bracket and adds a second
    // SELECT must be refused before any statement is returned.
    EXPECT_THROW(AnimalUsageListSQL(QStringLiteral("TQ] UNION SELECT * FROM [Usage"), false, useIDs, QString()),
                 vb::Error);
}

// For stock recorded by the group a line stands for many head, so the list shows a number and a
// description where single animals have an ear tag and ages.
TEST_F(ReportLists, GroupRecordedUsagesShowTheHeadCountAndNoAges)
{
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSQtyFlag, DSUseUoM) VALUES "
                       "(901, 'ZM', 'Drench', True, 4)"));
    animal(1, "S1", "FLOCK", "#01/01/2020#", "E", ", LSBreed", ", 'TX'");
    // 40 head are in UseLSSize, and a quantity of 1 over 40 days gives the amount of 40.00. LSNos
    // is the head count of the usage.
    use(1, 1, 901, "#03/01/2024#", ", UseLSSize, UseQtyPerDay, UseDays", ", 40, 1, 40");
    // The group-recorded selection's shape: the label in XLSEarTag.
    db->CreateQueryDef(QStringLiteral("TEMP_GROUPS_PC1"),
                       QStringLiteral("SELECT LSIDNo AS XLSIDNo, 'TX Ewes' AS XLSEarTag, 'TX   4' AS XLSEarTagSort FROM "
                                      "Livestock WHERE LSIDType = 'S1'"));
    QString useIDs;
    // Passing true asks for the group form. The call returns the list's SQL and also fills useIDs
    // with a second statement that picks the usages behind it. The condition passed in leaves out
    // planned usages.
    const QString sql = AnimalUsageListSQL(QStringLiteral("TEMP_GROUPS_PC1"), true, useIDs, QStringLiteral("Usage.UseStatus <> 1"));
    jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
    QStringList fields;
    for (long i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields(i).Name();
    // LSNos and LSDesc stand where the other form has the ear tag, and LSDesc takes its text from
    // the selection's XLSEarTag.
    EXPECT_EQ(fields.mid(0, 5), QStringList({"XLSIDNo", "LSIDType", "LSNos", "LSDesc", "LSEarTagSort"}));
    EXPECT_FALSE(fields.contains(QStringLiteral("AgeAtTreatmentInDays")));
    EXPECT_FALSE(fields.contains(QStringLiteral("LSEarTag")));
    EXPECT_EQ(column(*rs, "LSNos"), QStringList{QStringLiteral("40")});
    EXPECT_EQ(column(*rs, "LSDesc"), QStringList{QStringLiteral("TX Ewes")});
    EXPECT_EQ(column(*rs, "Qty"), QStringList{QStringLiteral("40.00")});
    // The recordset is a temporary, which lives until the end of the whole expression, so column
    // can read it safely to the end.
    EXPECT_EQ(column(*db->OpenRecordset(useIDs, jet::dbOpenSnapshot), "UseID"), QStringList{QStringLiteral("1")});
}

// ---- Animal lists over a selection --------------------------------------------------------------------

TEST_F(ReportLists, RecordingSheetAndDiaryList)
{
    // The two tags are chosen so that plain text order and the order wanted differ: the digit
    // after the herd number is 2 for the first animal and 1 for the second.
    animal(1, "B1", "UK123456200001", "#01/01/2020#");
    animal(2, "B1", "UK123456100002", "#01/01/2020#");
    animal(3, "B1", "UK3", "#01/01/2020#", "C", ", LSDeleteInd", ", 'N'");
    // Animal 3 has no management code, and the diary list below shows # and its number instead.
    Run(QStringLiteral("UPDATE Livestock SET LSMgtCode = '' WHERE LSIDNo = 3"));
    for (long a = 1; a <= 3; ++a) move(a, a, "#01/01/2020#", "B");
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_SHEET_SUBPC1");
    sel.Selection->LSIDType = QStringLiteral("B1");
    // The selection returns only the columns switched on here, so the sheet and the diary list can
    // use only those.
    sel.Returns->EarTag = true;
    sel.Returns->MgtCode = true;
    sel.Returns->MilkStatus = true;
    sel.Returns->QuaranteenStatus = true;
    sel.Returns->TreatmentRequired = true;
    sel.Returns->MROID = MRO_ID_ONLY;
    sel.Returns->LastCalved = true;
    sel.Returns->TBTesting = true;
    // The first name is that of the saved query. The diary calls below read the selection by this
    // name, so the sheet has to be made first.
    jet::RecordsetPtr sheet = GetRecordingSheetRS(QStringLiteral("TEMP_SHEET_PC1"), sel, QStringLiteral("B"),
                                                  QStringLiteral("M"));
    auto tags = column(*sheet, "LSEarTag");
    EXPECT_EQ(tags.size(), 3);
    QStringList keys = column(*sheet, "LSEarTagSort");
    keys.sort();
    // In the key the digit after the herd number moves behind the animal's number. UK123456 2
    // 00001 becomes UK123456 00001 2 and sorts before UK123456 00002 1, although the tags
    // themselves sort the other way.
    EXPECT_TRUE(keys.contains(QStringLiteral("AUK123456000021B1 Z")));
    EXPECT_TRUE(keys.contains(QStringLiteral("AUK123456000012B1 Z")));
    EXPECT_LT(keys.indexOf(QStringLiteral("AUK123456000012B1 Z")), keys.indexOf(QStringLiteral("AUK123456000021B1 Z")));

    std::shared_ptr<vb::Dictionary> map;
    jet::RecordsetPtr diary = GetDiaryAnimalsRS(QStringLiteral("TEMP_SHEET_PC1"), false, 0, QString(), map, true);
    // The map gives the column number for a field's name, so a new column placed ahead of these
    // two would move the numbers.
    EXPECT_EQ(vb::CLng(map->Item(vb::Variant(QStringLiteral("LSMgtCode")))), 4);
    EXPECT_EQ(vb::CLng(map->Item(vb::Variant(QStringLiteral("TBLastTestResult")))), 19);
    EXPECT_TRUE(column(*diary, "RLSMgtCode").contains(QStringLiteral("#3")));
    // The sort order ends up in the statement, so it is checked first. A text with a second
    // command raises an error, while a field name followed by DESC, as below, is accepted.
    EXPECT_THROW(GetDiaryAnimalsRS(QStringLiteral("TEMP_SHEET_PC1"), false, 0, QStringLiteral("RLSEarTag; DELETE"), map,
                                   true),
                 vb::Error);
    diary = GetDiaryAnimalsRS(QStringLiteral("TEMP_SHEET_PC1"), false, 0, QStringLiteral("RLSEarTag DESC"), map, false);
    // UK3 comes first because the order is that of text, where 3 is above 1.
    EXPECT_EQ(column(*diary, "RLSEarTag").first(), QStringLiteral("UK3"));
}

TEST_F(ReportLists, UnknownAnimalsAndTheirLastUse)
{
    Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSQtyFlag, DSUseUoM) VALUES "
                       "(901, 'ZM', 'Drench', True, 4)"));
    animal(1, "B1", "UK1", "#01/01/2020#");
    animal(2, "B1", "UK2", "#01/01/2020#", "C", ", LSDeleteInd", ", 'N'");
    animal(3, "B1", "UK3", "#01/01/2020#");
    for (long a = 1; a <= 3; ++a) move(a, a, "#01/01/2020#", "B");
    // Cow 1 has two usages, so the list must pick the later one and show her once. Cow 3's only
    // usage lies more than a year earlier.
    use(1, 1, 901, "#02/01/2024#");
    use(2, 1, 901, "#05/01/2024#");
    use(3, 3, 901, "#01/01/2023#");
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_UNK_SUBPC1");
    sel.Selection->LSIDType = QStringLiteral("B1");
    // Switches on the columns that the list reads from the selection, through pointers to the
    // flags.
    for (bool* flag : {&sel.Returns->SourceData, &sel.Returns->DestinationData, &sel.Returns->SaleData,
                       &sel.Returns->LastLWeight, &sel.Returns->QuaranteenStatus, &sel.Returns->TreatmentRequired,
                       &sel.Returns->MilkStatus, &sel.Returns->EarTag})
        *flag = true;
    // Here the test saves the selection itself, because GetUnknownAniRS is given only the query's
    // name.
    db->CreateQueryDef(QStringLiteral("TEMP_UNK_PC1"), sel.sql());

    // The two flags choose the animals: true and false give those marked N, false and true the
    // others. Empty dates and item 0 set no condition on usages.
    jet::RecordsetPtr rs = GetUnknownAniRS(QStringLiteral("TEMP_UNK_PC1"), QStringLiteral("B"), true, false,
                                           vb::Variant(), vb::Variant(), 0);
    EXPECT_EQ(column(*rs, "LSEarTag"), QStringList{QStringLiteral("UK2")});
    EXPECT_EQ(column(*rs, "LastUseDate"), QStringList{QString()});
    rs = GetUnknownAniRS(QStringLiteral("TEMP_UNK_PC1"), QStringLiteral("B"), false, true, vb::Variant(), vb::Variant(), 0);
    EXPECT_EQ(column(*rs, "LSEarTag"), QStringList({"UK1", "UK3"}));
    // The later of cow 1's dates, 1 May, and not 1 February. Dates are shown with the day first.
    EXPECT_EQ(column(*rs, "LastUseDate"), QStringList({"01/05/24", "01/01/23"}));
    // Not given the drench from March: the cow treated in May is left out,
    // the one treated before the start stays.
    rs = GetUnknownAniRS(QStringLiteral("TEMP_UNK_PC1"), QStringLiteral("B"), false, true,
                         vb::Variant(vb::DateSerial(2024, 3, 1)), vb::Variant(vb::DateSerial(2024, 6, 30)), 901);
    EXPECT_EQ(column(*rs, "LSEarTag"), QStringList{QStringLiteral("UK3")});
    try {
        GetUnknownAniRS(QStringLiteral("TEMP_NO_SUCH_QUERY"), QStringLiteral("B"), true, false, vb::Variant(),
                        vb::Variant(), 0);
        FAIL() << "a missing query was read";
    } catch (const vb::Error& e) {
        // The error's source begins with the routine's name, which shows that the failure passed
        // through its handler.
        EXPECT_TRUE(e.Source().startsWith(QStringLiteral("<3> GetUnknownAniRS|"))) << e.Source().toStdString();
    }
}

TEST_F(ReportLists, HerdListByNumbersWithDaysFromCalving)
{
    animal(1, "B1", "UK1", "#01/01/2020#");
    animal(2, "B1", "UK2", "#01/01/2020#");
    animal(3, "B1", "UK3", "#01/01/2023#", "H");
    for (long a = 1; a <= 3; ++a) move(a, a, "#01/01/2023#", "PE");
    // Calved on the working date itself, so the days from calving are 0, which must not look like
    // the blank shown for a cow that never calved.
    use(1, 1, 1, "#06/30/2024#");
    const vb::Variant none;
    // The empty texts, zeros and empty variants leave those conditions unset. Only the type and
    // the list of numbers at the end restrict the animals, and cow 2 is left out by that list.
    jet::RecordsetPtr rs = GetPembleHerdListRS(QStringLiteral("B1"), QString(), QString(), 0, 0, QString(), none, none,
                                               none, none, QString(), QString(), 0, QString(), QString(), none,
                                               QString(), QString(), QString(), true, none, QStringLiteral("1,3"));
    QStringList seen;
    for (; !rs->EOF_(); rs->MoveNext())
        seen << vb::NzStr((*rs)(QStringLiteral("LSEarTag"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("DaysFromCalving"))) + QLatin1Char('|') +
                    vb::NzStr((*rs)(QStringLiteral("DaysFromCalvingSort")));
    seen.sort();
    // The heifer without a calving has a blank to show but 0 in the sort column, so that column
    // holds a number in each line.
    EXPECT_EQ(seen, QStringList({"UK1|0|0", "UK3||0"}));
}

TEST_F(ReportLists, TheDiaryListOfAFlockByBreedAndSex)
{
    // Turning this flag off makes the type one that is recorded by the group; the stock sheet test
    // turns it on for single sheep.
    Run(QStringLiteral("UPDATE StockTypes SET STBNoFlag = False WHERE STType = 'S1'"));
    animal(1, "S1", "EWES", "#01/01/2020#", "E", ", LSBreed", ", 'TX'");
    animal(2, "S1", "RAMS", "#01/01/2020#", "R", ", LSBreed", ", 'TX'");
    // As the flock entry stores them: a purchase with its invoice line from
    // an outside seller, a sale by its sub-type.
    Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (990, 'Hill Farm', 'B')"));
    Run(QStringLiteral("INSERT INTO Invoice (InvID, InvSOrDestID) VALUES (901, 990)"));
    // Writes one flock movement, bought or sold by the first letter of its type. A purchase goes
    // from customer 990 to place 1 and carries the invoice. A sale goes the other way with invoice
    // 0 and sub-type Y. The values are given in the order of the marker numbers, not of their
    // places in the text.
    auto flockMove = [this](long id, long lsid, const char* idType, int qty) {
        const bool bought = idType[0] == 'P';
        Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, "
                           "MoveQty, MoveInvID, MoveSource, MoveDestination) VALUES (%1, 'S1', %2, 'M', '%5', #01/05/2024#, "
                           "'%3', %4, %6, %7, %8)")
                .arg(id).arg(lsid).arg(QLatin1String(idType)).arg(qty)
                .arg(bought ? QString() : QStringLiteral("Y"))
                .arg(bought ? 901 : 0).arg(bought ? 990 : 1).arg(bought ? 1 : 990));
    };
    // The ewes are left with 10 - 3 = 7 and the rams with 2 - 2 = 0.
    flockMove(1, 1, "PE", 10);
    flockMove(2, 1, "YS", 3);
    flockMove(3, 2, "PE", 2);
    flockMove(4, 2, "YS", 2);
    // A selection of the flock records as the group-recorded selection gives it.
    db->CreateQueryDef(QStringLiteral("TEMP_FLOCK_PC1"), QStringLiteral("SELECT LSIDNo AS XLSIDNo, LSIDNo FROM "
                                                                        "Livestock WHERE LSIDType = 'S1'"));
    std::shared_ptr<vb::Dictionary> map;
    jet::RecordsetPtr rs = GetDiaryAnimalsRS(QStringLiteral("TEMP_FLOCK_PC1"), true, 0, QString(), map, false);
    // In mode 0 the rams' line, with nobody left, is not listed.
    EXPECT_EQ(column(*rs, "TotNo"), QStringList{QStringLiteral("7")});
    EXPECT_EQ(column(*rs, "Type").first().left(5), QStringLiteral("7 TX "));
    EXPECT_EQ(vb::CLng(map->Item(vb::Variant(QStringLiteral("TypeDesc")))), 9);
    // Listing mode 3 shows the line whose net number is 0 too.
    rs = GetDiaryAnimalsRS(QStringLiteral("TEMP_FLOCK_PC1"), true, 3, QString(), map, false);
    EXPECT_EQ(column(*rs, "TotNo").size(), 2);
    auto& defs = xavora::g->DBDll->QueryDefs();
    // The diary list works through saved queries of its own, and none may stay behind after the
    // calls.
    for (long i = 0; i < defs.Count(); ++i) EXPECT_FALSE(defs.Item(i)->Name().startsWith(QStringLiteral("TEMP_DIARY_")));
}

TEST_F(ReportLists, StockSheetsShowWeightsByKind)
{
    Run(QStringLiteral("UPDATE StockTypes SET STBNoFlag = True WHERE STType = 'S1'"));
    animal(1, "B1", "UK1", "#01/01/2022#");
    animal(2, "S1", "UK2", "#01/01/2023#", "E");
    move(1, 1, "#01/01/2023#", "PE");
    Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, MoveQty) "
                       "VALUES (2, 'S1', 2, 'M', #01/01/2023#, 'PE', 1)"));
    // The weighings of one cow and one ewe, each with a fraction, so that the rounding of each
    // kind can be seen.
    use(1, 1, 6, "#05/01/2024#", ", UseQtyPerDay", ", 512.4");
    use(2, 2, 6, "#05/01/2024#", ", UseQtyPerDay", ", 61.25");
    // Makes a stock sheet for one type and returns its weights. Each call builds a fresh selection
    // but uses the same query names, so the second call has to replace what the first one saved.
    auto sheet = [this](const char* type, const char* letter) {
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_STOCK_SUBPC1");
        sel.Selection->LSIDType = QString::fromLatin1(type);
        sel.Returns->LastLWeight = true;
        sel.Returns->MROID = MRO_ID_ONLY;
        jet::RecordsetPtr rs = GetRecordingSheetRS(QStringLiteral("TEMP_STOCK_PC1"), sel, QString::fromLatin1(letter),
                                                   QStringLiteral("S"));
        return column(*rs, "LastWeight");
    };
    // Cattle weights are shown as whole numbers, 512.4 as 512, while sheep keep their decimals.
    EXPECT_EQ(sheet("B1", "B"), QStringList{QStringLiteral("512")});
    EXPECT_EQ(sheet("S1", "S"), QStringList{QStringLiteral("61.25")});
    clsAniSelectSQL sel;
    try {
        // M and S are the kinds of sheet asked for in these tests. X is neither, and must raise an
        // error naming the routine rather than return a sheet.
        GetRecordingSheetRS(QStringLiteral("TEMP_STOCK_PC1"), sel, QStringLiteral("B"), QStringLiteral("X"));
        FAIL() << "a sheet of no kind was made";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.Source().startsWith(QStringLiteral("<3>AnimalReports: GetRecordingSheetRS|")));
    }
}

// ---- Fertility benchmarking file ----------------------------------------------------------------------

BenchmarkEvent ev(std::int32_t cow, const char* kind, vb::Date d, const char* sub = "", const char* sire = "")
{
    // Builds one event for the benchmarking rules, with the same sire details each time so that a
    // case gives only what it is about. The numbers 3 and 4 are special cows: 3 has no management
    // code and 4 is in lactation 14, while the others are in 2.
    BenchmarkEvent e;
    e.lsid = cow;
    e.earTag = QStringLiteral("UK%1").arg(cow);
    e.mgtCode = cow == 3 ? QString() : QString::number(cow);
    e.lactNoToDate = vb::Variant(QStringLiteral("%1").arg(cow == 4 ? 14 : 2));
    e.date = d;
    e.kind = QString::fromLatin1(kind);
    e.subType = QString::fromLatin1(sub);
    e.sireName = QString::fromLatin1(sire);
    e.sireEarTag = QStringLiteral("UKSIRE");
    // The spaces are meant: the file must hold the number without them.
    e.sirePedNo = QStringLiteral(" HB9 ");
    e.sireBreed = QStringLiteral("HO");
    return e;
}

TEST(FertilityBenchmarkFile, WhichCowsAndServicesAreWritten)
{
    // C is the earliest calving date taken, and a calving on either side of S is treated
    // differently. The window for services is not simply S to E: a service on 14 October 2024 is
    // expected not to count, although it falls before E.
    const vb::Date S = vb::DateSerial(2023, 11, 1), E = vb::DateSerial(2024, 10, 31), C = vb::DateSerial(2023, 6, 1);
    using vb::DateSerial;
    // The cases lie close to the limits. Services on 1 and 3 March are merged but 1 and 4 March
    // are not; after a calving on 5 January, 18 January is day 13 and ignored while 19 January is
    // day 14 and kept. A diagnosis of " + " with spaces still counts as positive.
    struct Case {
        const char* what;
        std::vector<BenchmarkEvent> events;
        const char* expected;   // "calving|services (dd/mm)|pregnant" or "" when not written
    } cases[] = {
        {"calved before S, served in the window",
         {ev(1, "B", DateSerial(2023, 9, 1)), ev(1, "S", DateSerial(2023, 11, 10), "", "Bob")},
         "01/09/23|10/11|0"},
        {"calved before S, not served", {ev(1, "B", DateSerial(2023, 9, 1))}, ""},
        {"calved after S, no service", {ev(1, "B", DateSerial(2024, 1, 5))}, "05/01/24||0"},
        {"calved before and after S: the later calving with its service",
         {ev(1, "B", DateSerial(2023, 9, 1)), ev(1, "S", DateSerial(2023, 11, 10)), ev(1, "B", DateSerial(2024, 8, 1)),
          ev(1, "S", DateSerial(2024, 9, 1))},
         "01/08/24|01/09|0"},
        {"calved before and after S, not served after", 
         {ev(1, "B", DateSerial(2023, 9, 1)), ev(1, "S", DateSerial(2023, 11, 10)), ev(1, "B", DateSerial(2024, 8, 1))},
         ""},
        {"calved twice after S: the first only",
         {ev(1, "B", DateSerial(2023, 11, 5)), ev(1, "S", DateSerial(2023, 12, 10)), ev(1, "B", DateSerial(2024, 9, 1)),
          ev(1, "S", DateSerial(2024, 10, 1))},
         "05/11/23|10/12|0"},
        {"two days apart: one service, the later",
         {ev(1, "B", DateSerial(2024, 1, 5)), ev(1, "S", DateSerial(2024, 3, 1)), ev(1, "S", DateSerial(2024, 3, 3))},
         "05/01/24|03/03|0"},
        {"three days apart: two",
         {ev(1, "B", DateSerial(2024, 1, 5)), ev(1, "S", DateSerial(2024, 3, 1)), ev(1, "S", DateSerial(2024, 3, 4))},
         "05/01/24|01/03 04/03|0"},
        {"13 days after calving: ignored",
         {ev(1, "B", DateSerial(2024, 1, 5)), ev(1, "S", DateSerial(2024, 1, 18)), ev(1, "S", DateSerial(2024, 1, 19))},
         "05/01/24|19/01|0"},
        {"positive diagnosis after the service",
         {ev(1, "B", DateSerial(2024, 1, 5)), ev(1, "S", DateSerial(2024, 3, 1)), ev(1, "P", DateSerial(2024, 4, 20), " + ")},
         "05/01/24|01/03|1"},
        {"positive diagnosis before the latest service",
         {ev(1, "B", DateSerial(2024, 1, 5)), ev(1, "S", DateSerial(2024, 3, 1)), ev(1, "P", DateSerial(2024, 2, 20), "+")},
         "05/01/24|01/03|0"},
        {"abortion after a positive diagnosis",
         {ev(1, "B", DateSerial(2024, 1, 5)), ev(1, "S", DateSerial(2024, 3, 1)), ev(1, "P", DateSerial(2024, 4, 20), "+"),
          ev(1, "A", DateSerial(2024, 5, 1))},
         "05/01/24|01/03|0"},
        {"served outside the window",
         {ev(1, "B", DateSerial(2023, 7, 1)), ev(1, "S", DateSerial(2023, 10, 14)), ev(1, "S", DateSerial(2024, 10, 14))},
         ""},
        {"calving before the earliest calving date", {ev(1, "B", DateSerial(2023, 5, 1))}, ""},
    };
    for (const Case& c : cases) {
        const auto cows = FertilityBenchmarkCows(c.events, S, E, C);
        QString seen;
        // Every event belongs to cow 1, so at most the first entry matters. Without an entry the
        // text stays empty, which is how the cases say that the cow is not written.
        if (!cows.empty()) {
            QStringList services;
            for (const BenchmarkService& s : cows[0].services) services << vb::Format(vb::Variant(s.date), QStringLiteral("dd/mm"));
            seen = vb::Format(vb::Variant(cows[0].calving), QStringLiteral("dd/mm/yy")) + QLatin1Char('|') +
                   services.join(u' ') + QLatin1Char('|') + (cows[0].pregnant ? QLatin1Char('1') : QLatin1Char('0'));
        }
        EXPECT_EQ(seen, QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST(FertilityBenchmarkFile, TextOfTheFile)
{
    std::vector<BenchmarkEvent> events{ev(3, "B", vb::DateSerial(2024, 1, 5))};
    // Seven services 5 days apart, too far apart to be merged. The last asks for 31 February,
    // which DateSerial carries over to 2 March.
    for (int k = 0; k < 7; ++k) events.push_back(ev(3, "S", vb::DateSerial(2024, 2, 1 + 5 * k), "", "Bob & <Son>"));
    events.push_back(ev(4, "B", vb::DateSerial(2024, 2, 5)));
    const auto cows = FertilityBenchmarkCows(events, vb::DateSerial(2023, 11, 1), vb::DateSerial(2024, 10, 31),
                                             vb::DateSerial(2023, 6, 1));
    ASSERT_EQ(cows.size(), 2u);
    // All seven are kept in the cow's record. The limit of five belongs to the writing of the
    // file.
    EXPECT_EQ(cows[0].services.size(), 7u);
    const QStringList lines = FertilityBenchmarkXML(cows).split(QStringLiteral("\r\n"));
    // Cow 3 has no management code, so her ear tag also serves as CowID.
    EXPECT_EQ(lines.mid(0, 6), QStringList({"<?xml version=\"1.0\" standalone=\"yes\"?>", "<DairyDataset>", "<DairyData>",
                                            "<CowID>UK3</CowID>", "<UK9>UK3</UK9>", "<Calving>2024-01-05</Calving>"}));
    // The sire's name has its & and angle brackets escaped, without which the file would not be
    // well-formed XML.
    EXPECT_EQ(lines.mid(6, 6), QStringList({"<Service1>", "<Date>2024-02-01</Date>",
                                            "<PedName>Bob &amp; &lt;Son&gt;</PedName>", "<PedNo>HB9</PedNo>",
                                            "<BreedCode>HO</BreedCode>", "</Service1>"}));
    // The filter finds opening tags only, since a closing tag has a slash after its bracket. Cow 4
    // has no services and still gets five blocks.
    EXPECT_EQ(lines.filter(QStringLiteral("<Service")).size(), 10);   // five blocks per cow
    EXPECT_TRUE(lines.contains(QStringLiteral("<Service6>")) == false);
    // Lactation 14 is written as 12, the highest number the file gives.
    EXPECT_EQ(lines.filter(QStringLiteral("<LactationNo>")), QStringList({"<LactationNo>2</LactationNo>",
                                                                          "<LactationNo>12</LactationNo>"}));
    // The second cow's empty service blocks.
    EXPECT_TRUE(lines.contains(QStringLiteral("<Date></Date>")));
    // The text ends with a line break, so the split leaves an empty last item and the closing tag
    // is the one before it.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("</DairyDataset>"));
}

// The whole file from a herd: written to the Export folder, copied to the
// desktop's upload folder and told; without events only the warning.
class BenchmarkFileHerd : public xavtest::ScratchDataSetTest {
protected:
    // One temporary folder serves as both the program's folder and the user's home, so the Export
    // file and the desktop copy both land in it and not on the real desktop.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        xavora::g->g_strPCID = QStringLiteral("PC1");
        // The old value has to be read before it is replaced, as TearDown puts it back for the
        // tests that follow in the same process.
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        QDir().mkpath(home.filePath(QStringLiteral("Desktop")));
        // Notes each message and answers OK at once, so that no dialog waits for a user and the
        // tests can check what was said.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            return forms::DialogAnswer{forms::vbOK};
        });
    }
    // The answerer holds a pointer to this fixture, so it is removed before the fixture goes.
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        qputenv("HOME", oldHome);
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Builds the herd from scenario lines of a date, an event, a tag and its details. A fatal
    // check in a helper only returns from the helper, so the tests wrap the call in a check of
    // their own.
    void herd(const char* scenario)
    {
        const vb::Date today = vb::DateSerial(2024, 10, 31);
        HerdFixture::SetFixtureGlobals(today);
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(dir.filePath(QStringLiteral("herd.txt")), scenario, today));
    }
    xavtest::ProgramFolder home;
    QByteArray oldHome;
    QStringList shown;
};

TEST_F(BenchmarkFileHerd, WritesCopiesAndTells)
{
    // One cow with a calving, a service 46 days later and a positive diagnosis after it, which is
    // enough for a complete record.
    ASSERT_NO_FATAL_FAILURE(herd("2022-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                                 "2024-01-05 calving UK700001 calf=UK800001 sex=H\n"
                                 "2024-02-20 service UK700001\n"
                                 "2024-04-10 pd UK700001 result=+\n"));
    Animal_Reports::WriteFertilityBenchmarkXML(vb::DateSerial(2023, 11, 1), vb::DateSerial(2024, 10, 31),
                                               vb::DateSerial(2023, 6, 1), QStringLiteral("B1"));
    // Exactly one message: the success text, with no warning or error beside it.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("A file called '2023_2024.xml' has been created in a folder called \r"
                                                   "'Fertility Benchmarking Upload' on your desktop.")))
        << shown[0].toStdString();
    // The file's name is made from the years of the first two dates, 2023 and 2024.
    const QString written = home.filePath(QStringLiteral("Export/2023_2024.xml"));
    const QStringList lines = vb::ReadTextLines(written);
    EXPECT_TRUE(lines.contains(QStringLiteral("<UK9>UK700001</UK9>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<Calving>2024-01-05</Calving>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<Date>2024-02-20</Date>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<Pregnant>1</Pregnant>")));
    // The purchase gives no earlier calving, so the one in January 2024 makes this her first
    // lactation.
    EXPECT_TRUE(lines.contains(QStringLiteral("<LactationNo>1</LactationNo>")));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("Desktop/Fertility Benchmarking Upload/2023_2024.xml"))));
    // Its two saved queries are gone again (the selection's own sub-query
    // stays until the next selection of that name).
    auto& defs = xavora::g->DBDll->QueryDefs();
    // Goes through all the saved queries because only these two names must be gone; others may
    // remain.
    for (long i = 0; i < defs.Count(); ++i)
        for (const char* gone : {"TEMP_NI_BENCHMARKINGPC1", "TEMP_NI_ANI_SELPC1"})
            EXPECT_NE(defs.Item(i)->Name(), QString::fromLatin1(gone));
}

TEST_F(BenchmarkFileHerd, NoEventsNoFile)
{
    // The cow is on the farm but has neither calved nor been served, so there is nothing to write.
    ASSERT_NO_FATAL_FAILURE(herd("2022-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"));
    Animal_Reports::WriteFertilityBenchmarkXML(vb::DateSerial(2023, 11, 1), vb::DateSerial(2024, 10, 31),
                                               vb::DateSerial(2023, 6, 1), QStringLiteral("B1"));
    // Comparing the whole list also shows that the success message did not follow the warning.
    EXPECT_EQ(shown, QStringList{QStringLiteral("There are no fertility benchmarking records to send to the file.")});
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Export/2023_2024.xml"))));
}

} // namespace

} // namespace Animal_Reports_Lists_tests
