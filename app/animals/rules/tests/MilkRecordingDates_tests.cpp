// Milk-recording dates: valid dates of the enterprise, yield days, the
// interval for thinning, thinning, the latest analysis and the head count.
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/animals/rules/MilkRecordingDates.h"
#include "libs/animals/Identify.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace MilkRecordingDates_tests {

namespace {

using namespace Animal_Functions;

// The valid dates of the enterprise, newest first.
QStringList Dates(const DateListPtr& rs)
{
    // Rows come back in the recordset's own order, so the expectations check sorting as well as
    // content.
    QStringList out;
    if (rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        out << vb::Format(rs->Fields("MADate").Value(), QStringLiteral("dd/mm/yy"));
    return out;
}

// Walks the caller's own recordset and leaves it past the last row, so a test that cares about the
// current row must position it again afterwards.
QStringList Texts(const DateListPtr& rs)
{
    QStringList out;
    // An empty list returns here, before MoveFirst, which needs a row to stand on.
    if (rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields("FullDescription").Value());
    return out;
}

// Each test starts with one animal, number 1 of type BD, and an empty MilkAn table that it fills
// through Rec.
class MilkRecordingDates : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the statements below need its database, and Animal and
        // Move write to tables that are not created here.
        xavtest::MovementDataSetTest::SetUp();
        // The animal selection reads the breed and colour, and the tables
        // added below.
        Run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdEngEqu TEXT(4))");
        Run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1))");
        Run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, MAQty3 SINGLE, "
            "MAFat SINGLE, MAProtein SINGLE, MACellCount SINGLE, MALactose SINGLE)");
        // The brackets are needed because PARAMETERS is a keyword in Jet SQL.
        Run("CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
        selectiontest::AddBaseQuerySources(*db);
        Animal(1, "BD", D(2018, 1, 1));
        // This arrival date matters to the interval test, where a yield from 2019 must not count.
        Move(1, "M", "A", D(2020, 1, 1), 1, 0, "PE");
    }
    // Puts the whole yield into MAQty1. Values left out are stored as 0, not Null, so a row with a
    // yield alone has zero fat, protein and cells.
    void Rec(long lsid, vb::Date d, double yield, double fat = 0, double protein = 0, double cells = 0)
    {
        // QString::arg writes a double with a decimal point whatever the locale, so 4.1 stays one
        // value in the list and does not split at a comma.
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3, MAFat, MAProtein, MACellCount, MALactose) "
                           "VALUES (%1, %2, %3, 0, 0, %4, %5, %6, 0)")
                .arg(lsid).arg(Lit(d)).arg(yield).arg(fat).arg(protein).arg(cells));
    }
};

TEST_F(MilkRecordingDates, ValidDatesNeedAnIndividualRecording)
{
    Rec(1, D(2021, 3, 20), 25, 4.1, 3.2);
    Rec(1, D(2021, 3, 5), 24);                 // a yield alone: not a recording
    Rec(1, D(2021, 2, 10), 26, 4.0, 3.3);
    Rec(1, D(2021, 1, 12), 27, 4.0, 3.1);
    Rec(1, D(2021, 1, 2), 0, 0, 0, 150);       // cell count only
    DateListPtr herd, all;
    GetRecordingDatesRS("BD", herd, all);
    EXPECT_EQ(Texts(herd), (QStringList{"To 20/03/21", "To 10/02/21", "To 12/01/21"}));
    EXPECT_EQ(Dates(all), (QStringList{"20/03/21", "10/02/21", "12/01/21"}));
    // The 1 together with the closing true gives two dates, and their texts lose the "To " prefix.
    GetRecordingDatesRS("BD", herd, all, false, false, 1, "", "", true);   // the newest two
    EXPECT_EQ(Texts(herd), (QStringList{"20/03/21", "10/02/21"}));
    // The bounds are text with the day first: 1 to 28 February leaves only the recording of 10
    // February.
    GetRecordingDatesRS("BD", herd, all, false, false, 0, "01/02/2021", "28/02/2021");
    EXPECT_EQ(Texts(herd), QStringList{"To 10/02/21"});
    // By month, February and January show their last day, while the newest date stays at 20 March
    // and does not move on to the 31st.
    GetRecordingDatesRS("BD", herd, all, true);
    EXPECT_EQ(Texts(herd), (QStringList{"To 20/03/21", "To 28/02/21", "To 31/01/21"}));
    // The last flag also admits the row with only a cell count, so 2 January becomes the oldest
    // entry.
    GetRecordingDatesRS("BD", herd, all, false, false, 0, "", "", false, true);
    EXPECT_EQ(Texts(herd).last(), QStringLiteral("To 02/01/21"));
    // A type without recordings must still give a recordset, because Texts dereferences it.
    GetRecordingDatesRS("SE", herd, all);
    EXPECT_TRUE(Texts(herd).isEmpty());

    EXPECT_EQ(GetLastRecordingDate("BD"), D(2021, 3, 20));
    EXPECT_EQ(GetLastRecordingDate("SE"), vb::Date());
    EXPECT_TRUE(MilkRecordingsExist("BD", true));
    // An empty type matches recordings of whatever type, while SE on the next line finds none.
    EXPECT_TRUE(MilkRecordingsExist("", false));
    EXPECT_FALSE(MilkRecordingsExist("SE", false));
    EXPECT_EQ(GetLastMilkAnalysisDate(), D(2021, 3, 20));
    // The date given is one day after the newest analysis, so the result is the empty date.
    EXPECT_EQ(GetLastMilkAnalysisDate(QString(), D(2021, 3, 21)), vb::Date());
    EXPECT_THROW(GetLastMilkAnalysisDate("X] WHERE 1=1 --"), vb::Error);
}

TEST_F(MilkRecordingDates, IntervalsAndThinning)
{
    // Yield days before the animal came are left out.
    Rec(1, D(2019, 6, 1), 20);
    struct Case {
        std::vector<vb::Date> days;
        const char* interval;
    };
    // The gaps are 1 day for WW, 14 days for M and 28 days for A. A single day has no gap to
    // measure and also gives A.
    const Case cases[] = {
        {{D(2021, 3, 20), D(2021, 3, 19), D(2021, 3, 18)}, "WW"},
        {{D(2021, 3, 20), D(2021, 3, 6)}, "M"},
        {{D(2021, 3, 20), D(2021, 2, 20)}, "A"},
        {{D(2021, 3, 20)}, "A"},
    };
    for (const Case& c : cases) {
        // The row from June 2019 survives this delete, so every case also proves that a day before
        // the arrival is ignored.
        Run("DELETE FROM MilkAn WHERE MADate > #01/01/2020#");
        for (const vb::Date d : c.days) Rec(1, d, 20);
        EXPECT_EQ(GetRecordingDateInterval(nullptr), QString::fromLatin1(c.interval));
    }

    // Daily from 1 to 20 March: weekly thinning keeps 20, 13 and 6 March.
    Run("DELETE FROM MilkAn");
    for (int day = 1; day <= 20; ++day) Rec(1, D(2021, 3, day), 20);
    DateListPtr days = LoadMilkYieldDatesRS();
    EXPECT_EQ(days->RecordCount(), 20);
    // Steps of seven days back from the newest: 20, 13, 6. The next step would fall in February,
    // where there is no row.
    EXPECT_EQ(Texts(ThinRecordingDates(days, "", "WW")), (QStringList{"20/03/21", "13/03/21", "06/03/21"}));
    // Without a list the days come from the table. Counting starts at the chosen 15 March, and the
    // interval code works in lower case too.
    EXPECT_EQ(Texts(ThinRecordingDates(nullptr, "15/03/2021", "ww")), (QStringList{"15/03/21", "08/03/21", "01/03/21"}));
    EXPECT_EQ(Texts(ThinRecordingDates(days, "", "A")).size(), 20);
    // A chosen date not in the list: "A", and the list stays where it was.
    days->MoveFirst();
    // From 20 March, two steps down the list reach 18 March, the row that must still be current
    // after the failed search.
    days->MoveNext();
    days->MoveNext();
    EXPECT_EQ(GetRecordingDateInterval(days, "25/03/2021"), QStringLiteral("A"));
    EXPECT_EQ(vb::NzStr(days->Fields("FullDescription").Value()), QStringLiteral("18/03/21"));
    EXPECT_EQ(GetRecordingDateInterval(days, "10/03/2021"), QStringLiteral("WW"));
}

TEST_F(MilkRecordingDates, HeadCountForAValidRecording)
{
    auto& g = *xavora::g;
    // A fixed today keeps the head count independent of the day the test runs.
    g.g_dtmToday = D(2021, 6, 1);
    Run("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseDate, UseDSID) VALUES ('BD', 1, 'U', #01/01/2021#, 1)");
    struct Case {
        int cows;
        bool demo;
        int expected;
    };
    // The results follow no single ratio: 10 of 40, 30 of 200 and 10 of 30, while 8 cows in demo
    // mode give 2.
    const Case cases[] = {{40, false, 10}, {200, false, 30}, {8, true, 2}, {30, false, 10}};
    for (const Case& c : cases) {
        // The function stores its answer in this table and reuses a stored one, so without this
        // delete each case would get the result of the case before.
        Run("DELETE FROM [Parameters]");
        Run("DELETE FROM Livestock WHERE LSIDNo >= 1000");
        Run("DELETE FROM Usage WHERE UseLSID >= 1000");
        Run("DELETE FROM Movements WHERE MoveLSID >= 1000");
        // Animal 1 counts as well, so 39 more are added for a herd of 40.
        for (int i = 0; i < c.cows - 1; ++i) {
            Animal(1000 + i, "BD", D(2018, 1, 1));
            Move(1000 + i, "M", "A", D(2020, 1, 1), 1, 0, "PE");
            Run(QStringLiteral("INSERT INTO Usage (UseLSIDType, UseLSID, UseType, UseDate, UseDSID) "
                               "VALUES ('BD', %1, 'U', #01/01/2021#, 1)").arg(1000 + i));
        }
        g.g_blnDemo = c.demo;
        EXPECT_EQ(GetNoCowsForValidRecording(""), c.expected) << c.cows;
        EXPECT_EQ(Text("SELECT PRMValue FROM [Parameters] WHERE PRMName = 'BMHdForValidRec'"), QString::number(c.expected));
    }
    // The 30 cows of the last case would give 10; the answer 7 shows that the stored value wins
    // over a new count.
    Run("UPDATE [Parameters] SET PRMValue = '7'");
    EXPECT_EQ(GetNoCowsForValidRecording("B"), 7);
    g.g_blnDemo = false;
}

TEST_F(MilkRecordingDates, DatesOfAnEnterpriseByTheStockTypeAtRecording)
{
    Rec(1, D(2021, 3, 20), 25, 4.1, 3.2);
    Rec(1, D(2021, 3, 5), 24);   // a yield alone: flag "Y"
    // Animal 2 is now of this type, but was recorded while of another one.
    Animal(2, "BD", D(2018, 1, 1));
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, MoveIDType) "
        "VALUES ('B2', 2, 'M', 'A', #01/01/2020#, 1, 'PE')");
    // Jet reads the date with the month first, so this is 1 February 2021. The recording of 15
    // January therefore falls before it, while the animal was still B2.
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, MoveIDType) "
        "VALUES ('B2', 2, 'M', 'A', #02/01/2021#, 2, 'I')");
    Rec(2, D(2021, 1, 15), 30, 4.0, 3.0);
    QStringList got;
    // The generated SQL has no order of its own, and the clause added here relies on its table
    // alias A.
    auto rs = db->OpenRecordset(RecordingDatesByEnterpriseSQL("BD", false, false) + " ORDER BY A.MADate DESC",
                                jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        got << vb::Format(rs->Fields(0L).Value(), "dd/mm/yy") + " " + vb::NzStr(rs->Fields(1L).Value());
    rs->Close();
    // The 15 January recording of animal 2 is missing although the animal is BD now. The type on
    // the recording day decides.
    EXPECT_EQ(got, (QStringList{"20/03/21 O", "05/03/21 Y"}));

    DateListPtr dates;
    QString sql;
    LoadRecordingDatesByEnterprise("BD", dates, false, false, "", 0, "", "", false, sql);
    // Unlike GetRecordingDatesRS, this list keeps 5 March, a day with a yield alone.
    EXPECT_EQ(Texts(dates), (QStringList{"To 20/03/21", "To 05/03/21"}));
    LoadRecordingDatesByEnterprise("B2", dates, false, false, "", 0, "", "", false, sql, "", true);
    EXPECT_EQ(Texts(dates), QStringList{"15/01/21"});
    DateListPtr untouched;
    // With the flag before sql set, only the SQL text is produced and the list pointer stays null.
    // The count 1 becomes TOP 1, and RecDate names the column.
    LoadRecordingDatesByEnterprise("BD", untouched, false, false, "", 1, "", "", true, sql, "RecDate");
    EXPECT_FALSE(untouched);
    EXPECT_TRUE(sql.startsWith("SELECT DISTINCT TOP 1 MilkAn.MADate AS RecDate"));
    EXPECT_THROW(LoadRecordingDatesByEnterprise("BD", dates, false, false, "Q]; x", 0, "", "", true, sql), vb::Error);
}

} // namespace

} // namespace MilkRecordingDates_tests
