// Calvings, fertility dates, condition scores, season years and passports.
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/animals/rules/CalvingOperations.h"

#include <gtest/gtest.h>

namespace CalvingOperations_tests {

namespace {

using namespace Animal_Functions;

// Checks the calving and related functions on a data set that holds one cow, animal 1, born on 1
// January 2018. Each test writes the usage events or milk recordings it needs and then compares
// what the functions return or write back. Item numbers carry the meaning of an event: 1 is a
// calving, 3 a condition score and 4 a medicine. Tables and columns that only one test needs are
// created inside that test.
class CalvingOperations : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::MovementDataSetTest::SetUp();
        Animal(1, "BD", D(2018, 1, 1));
    }
};

TEST_F(CalvingOperations, LastCalvingAndFertilityEvent)
{
    Use(1, "U", "", D(2020, 1, 10), 1);
    Use(1, "U", "", D(2021, 2, 1), 1);
    Use(1, "U", "", D(2021, 5, 1), 4);   // a medicine is no fertility event
    vb::Date d;
    EXPECT_EQ(GetLastCalvingDate(1, d), D(2021, 2, 1));
    // The limit is a day-first text. It leaves out the calving of February 2021, so the one of
    // January 2020 is the last.
    EXPECT_EQ(GetLastCalvingDate(1, d, "31/12/2020"), D(2020, 1, 10));
    EXPECT_EQ(d, D(2020, 1, 10));
    // A limit that cannot be read as a date counts as no limit.
    EXPECT_EQ(GetLastCalvingDate(1, d, "not a date"), D(2021, 2, 1));
    // Without a calving the result is the empty date, not an error.
    EXPECT_EQ(GetLastCalvingDate(2, d), vb::Date());
    // No animal is given here, so the search covers the herd. The medicine of 1 May is later but
    // does not count.
    EXPECT_EQ(GetLastFertilityEventDate(), D(2021, 2, 1));
    EXPECT_EQ(GetLastFertilityEventDate("S"), vb::Date());
}

TEST_F(CalvingOperations, SeasonYears)
{
    struct Case {
        vb::Date last;
        const char* first;
        const char* lastYear;
        int rows;
    };
    // A season starts on 1 August. A last calving on 15 September 2005 falls in 05/06, which makes
    // 12 seasons from 94/95, while 15 March 2005 still falls in 04/05 and makes 11.
    const Case cases[] = {{D(2005, 9, 15), "94/95", "05/06", 12}, {D(2005, 3, 15), "94/95", "04/05", 11}};
    for (const Case& c : cases) {
        // Without this the September calving of the first case would still be the last one in the
        // second case, and 12 rows would come back again.
        Run("DELETE FROM Usage");
        Use(1, "U", "", c.last, 1);
        auto rs = LoadSeasonYearsRS();
        ASSERT_EQ(rs->RecordCount(), c.rows);
        rs->MoveFirst();
        EXPECT_EQ(vb::NzStr(rs->Fields("FullDescription").Value()), QString::fromLatin1(c.first));
        EXPECT_EQ(vb::CDate(rs->Fields("PeriodStart").Value()), D(1994, 8, 1));
        EXPECT_EQ(vb::CDate(rs->Fields("CalvingStart").Value()), D(1994, 1, 1));
        rs->MoveLast();
        EXPECT_EQ(vb::NzStr(rs->Fields("FullDescription").Value()), QString::fromLatin1(c.lastYear));
    }
    Run("DELETE FROM Usage");
    // With no calvings there is still a recordset to ask, only an empty one.
    EXPECT_EQ(LoadSeasonYearsRS()->RecordCount(), 0);
}

TEST_F(CalvingOperations, ConditionScoresAndPassports)
{
    Animal(2, "SE", D(2018, 1, 1), QStringLiteral("UK0123450002"), {}, "E");
    // The default of 3 is for cattle; the ewe without a score gives 0.
    EXPECT_FLOAT_EQ(GetLastConditionScore(1), 3.0f);   // a cow without a score
    EXPECT_FLOAT_EQ(GetLastConditionScore(2), 0.0f);
    Use(1, "U", "", D(2021, 3, 1), 3, 2.75);
    Use(1, "U", "", D(2021, 9, 1), 3, 3.5);
    EXPECT_FLOAT_EQ(GetLastConditionScore(1), 3.5f);
    // The score of September lies after the working date, so 2.75 is the last one that counts, and
    // it is rounded to 2.8.
    EXPECT_FLOAT_EQ(GetLastConditionScore(1, true), 2.8f);   // up to the working date, one decimal

    Use(1, "S", "C", D(2021, 3, 10));
    // Received before the event's own date of 10 March: the subtype turns to P but the date stays.
    MarkPassportReceived(1, "01/03/2021");
    EXPECT_EQ(Text("SELECT UseSubType FROM Usage WHERE UseType = 'S'"), QStringLiteral("P"));
    EXPECT_EQ(vb::CDate(Value("SELECT UseDate FROM Usage WHERE UseType = 'S'")), D(2021, 3, 10));
    // Back to C, so that the next call finds an event to mark.
    Run("UPDATE Usage SET UseSubType = 'C' WHERE UseType = 'S'");
    // Received after the event's date, so this time the date moves forward to 20 March.
    MarkPassportReceived(1, "20/03/2021");
    EXPECT_EQ(vb::CDate(Value("SELECT UseDate FROM Usage WHERE UseType = 'S'")), D(2021, 3, 20));
    MarkPassportReceived(9, "20/03/2021");   // no such event: nothing happens
}

} // namespace

namespace {

TEST_F(CalvingOperations, CalvingsBeforeADateNeverBeforeBirth)
{
    const vb::Date given = D(2021, 6, 1);
    Run("ALTER TABLE Deadstock ADD COLUMN DSStkFlag YESNO");
    // The birth is set 900 days before the given date, which leaves room for two calvings 410 days
    // apart but not for a third.
    Run("UPDATE Livestock SET LSDOB = " + Lit(given - 900) + " WHERE LSIDNo = 1");
    EXPECT_TRUE(AddCalvingsBeforeDate(1, "BD", 3, given, "Calved", 1, false));
    QStringList back;
    for (const QString& v : Column("SELECT UseDate FROM Usage WHERE UseLSID = 1 ORDER BY UseDate DESC"))
        back << QString::number(static_cast<long>(given - vb::DateValue(v)));
    // The third calving would fall 1230 days back, before the birth at 900, so it is put one day
    // before the second instead, at 821.
    EXPECT_EQ(back, (QStringList{"410", "820", "821"}));
    EXPECT_TRUE(AddCalvingsBeforeDate(1, "BD", 1, given, "Calved", 1, false, 2));   // nothing to write
}

} // namespace

namespace {

TEST_F(CalvingOperations, MilkSummaryOfALactation)
{
    Run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, MAQty3 SINGLE, "
        "MAFat SINGLE, MAProtein SINGLE, MACellCount SINGLE, MALactose SINGLE)");
    // Jet date literals are month first: this is 10 March, and the next recording is 10 April.
    Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount, MALactose) "
        "VALUES (1, #03/10/2021#, 10, 10, 0, 4, 3, 100, 0)");
    Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount, MALactose) "
        "VALUES (1, #04/10/2021#, 15, 15, 0, 4, 3, 300, 0)");
    // The price table stays empty, which is why the value further down is 0.00.
    Run("CREATE TABLE MilkPrice (MPDate DATETIME, MPPrice SINGLE, MPFat SINGLE, MPProt SINGLE, MPTP SINGLE, "
        "MPSA SINGLE, MPTBC SINGLE)");
    // The brackets are needed because PARAMETERS is a reserved word in Jet SQL.
    Run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
    xavora::g->strCurFormat = "#,##0.00";
    // For the cell count, 180 kg at 100 and 930 kg at 300 make 297000, and over 1710 kg that is
    // 173.7, given as 174. The 600 kg after the last recording count in the kilograms only.
    auto s = GetLactationMilkSummary(1, "BD", "01/03/2021", "30/04/2021");
    // 20 kg for the 9 days to 10 March, 30 kg for the 31 days to 10 April and the 20 days after.
    EXPECT_DOUBLE_EQ(s[2].ToDouble(), 174.0);        // cell count by kilograms, over the window's kilograms
    EXPECT_DOUBLE_EQ(s[4].ToDouble(), 60.0);         // days
    EXPECT_EQ(s[5].ToString(), QStringLiteral("4.00"));
    EXPECT_DOUBLE_EQ(s[8].ToDouble(), 28.5);         // kg per day
    EXPECT_EQ(s[9].ToString(), QStringLiteral("0.00"));   // no value
    // 20 x 9 + 30 x 31 + 30 x 20 = 180 + 930 + 600. Over the 60 days this gives the 28.5 above.
    EXPECT_DOUBLE_EQ(s[14].ToDouble(), 1710.0);      // kg over the window
    // Not dairy, or a date missing: the figures count as 0.
    auto none = GetLactationMilkSummary(1, "BD", "", "30/04/2021");
    EXPECT_DOUBLE_EQ(none[14].ToDouble(), 0.0);
    EXPECT_EQ(none[9].ToString(), QStringLiteral("0.00"));
}

} // namespace

} // namespace CalvingOperations_tests
