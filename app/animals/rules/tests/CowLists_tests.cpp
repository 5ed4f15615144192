// Cow lists and animal queries through the animal selection.
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/animals/rules/CowLists.h"
#include "libs/animals/Identify.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace CowLists_tests {

namespace {

using namespace Animal_Functions;

// Checks the cow lists, status queries and treatment checks against small herds written straight
// into the tables. SetUp widens the movement fixture's data set with the tables and columns that
// the animal selection reads, so it must run before any list is opened. Tests then add animals,
// movements and usage events, and turn the recordsets they get into plain lists, so both the
// choice of animals and their order are compared. Movements matter as much as the animals
// themselves, since they decide who is on the farm.
class CowLists : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::MovementDataSetTest::SetUp();
        Run("ALTER TABLE Livestock ADD COLUMN LSPedNo TEXT(20)");
        // The animal selection reads the breed and colour, and the tables
        // added below.
        Run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdEngEqu TEXT(4))");
        Run("CREATE TABLE Colour (ClrCode TEXT(4), ClrLiveType TEXT(1))");
        // Deleted first so that the heifer code has one row only, with F as its real sex.
        Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'H'");
        Run("INSERT INTO Sex VALUES ('B', 'H', 'Heifer', 'F')");
        Run("INSERT INTO Sex VALUES ('S', 'E', 'Ewe', 'F')");
        Run("CREATE TABLE Control (CFSetup YESNO)");
        // One row that says the program is set up. ExportSetupState later switches it off.
        Run("INSERT INTO Control VALUES (True)");
        Run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME)");
        selectiontest::AddBaseQuerySources(*db);
    }
    // Cattle get ids from 1 and an arrival movement; sheep get ids from 101, ear tags of their own
    // and no movement. The ids stay apart as long as there are at most 100 cattle. Calling it
    // twice on one data set would use the same ids again.
    void Herd(int cattle, int sheep)
    {
        for (int i = 1; i <= cattle; ++i) {
            Animal(i, "BD", D(2018, 1, 1));
            Move(i, "M", "A", D(2019, 1, 1), 1, 0, "PE");
        }
        for (int i = 1; i <= sheep; ++i) Animal(100 + i, "SE", D(2018, 1, 1), QStringLiteral("UK0123450%1").arg(100 + i), {}, "E");
    }
    // Reads from the current row to the end and then closes the recordset, so a recordset can be
    // passed here only once.
    static QStringList Ids(const jet::RecordsetPtr& rs)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields("XLSIDNo").Value());
        rs->Close();
        return out;
    }
};

TEST_F(CowLists, CowListStatusAndMilk)
{
    Animal(1, "BD", D(2018, 1, 1));
    Animal(2, "BD", D(2018, 1, 1));
    Animal(3, "BD", D(2018, 1, 1), {}, {}, "B");
    Animal(4, "BD", D(2018, 1, 1));
    // The codes are chosen to tell number order from text order: as numbers they run 1, 2, 3, 20,
    // which is animals 3, 4, 2, 1, while as text 20 would come before 3.
    Run("UPDATE Livestock SET LSMgtCode = '20' WHERE LSIDNo = 1");
    Run("UPDATE Livestock SET LSMgtCode = '3' WHERE LSIDNo = 2");
    Run("UPDATE Livestock SET LSMgtCode = '1' WHERE LSIDNo = 3");
    Run("UPDATE Livestock SET LSMgtCode = '2' WHERE LSIDNo = 4");
    for (int i = 1; i <= 4; ++i) Move(i, "M", "A", D(2019, 1, 1), 1, 0, "PE");
    Move(4, "M", "Y", D(2021, 3, 11), 4, 0, "YE");
    // The arrivals and the final departure marked as the movement recorder
    // marks them (the selection finds them so).
    Run("UPDATE Movements SET MoveLastType = 'PM' WHERE MoveLSID <> 4");
    // Animal 4 has two movements, so the M goes on its departure and not on its arrival.
    Run("UPDATE Movements SET MoveLastType = 'P' WHERE MoveLSID = 4 AND MoveSubType = 'A'");
    Run("UPDATE Movements SET MoveLastType = 'SM' WHERE MoveLSID = 4 AND MoveSubType = 'Y'");
    Use(1, "U", "", D(2021, 1, 10), 1);   // calved: in milk
    // The bull, animal 3, is left out by the sex, and animal 4 because it is sold.
    EXPECT_EQ(Ids(OpenCowListRS("B", "F", 1)), (QStringList{"2", "1"}));
    // No sex and a selection of 0 leave nobody out, not even the sold animal.
    EXPECT_EQ(Ids(OpenCowListRS("B", "", 0)), (QStringList{"3", "4", "2", "1"}));
    // The 16 asks for cows in milk, and only animal 1 has calved.
    EXPECT_EQ(Ids(OpenCowListRS("B", "F", 16)), QStringList{"1"});
    EXPECT_TRUE(Ids(OpenCowListRS("B", "F", 16, "01/01/2021")).isEmpty());   // not yet calved then
    // An animal that must be listed, with no condition on the selection's
    // columns: the selection keeps the listed animal alone.
    EXPECT_EQ(Ids(OpenCowListRS("B", "F", 1, "", 4)), QStringList{"4"});

    EXPECT_TRUE(IsCowInMilk(1));
    EXPECT_FALSE(IsCowInMilk(2));
    // An id that does not exist gives a plain false, and below an empty status, rather than an
    // error.
    EXPECT_FALSE(IsCowInMilk(99));
    EXPECT_EQ(GetAnimalCurrentStatus(1), QStringLiteral("Alive"));
    EXPECT_EQ(GetAnimalCurrentStatus(4), QStringLiteral("Sold"));
    EXPECT_EQ(GetAnimalCurrentStatus(99), QString());
}

TEST_F(CowLists, ClaimStateCAndEarTags)
{
    Herd(3, 0);
    Animal(5, "BD", D(2018, 1, 1), QStringLiteral("UK123456001"));
    Move(5, "M", "A", D(2019, 1, 1), 1, 0, "PE");
    // Animals 3 and 5 now share an ear tag, for the dictionary check further down.
    Run("UPDATE Livestock SET LSEarTag = 'UK123456001' WHERE LSIDNo = 3");
    Use(2, "S", "C", D(2019, 2, 1));
    Use(3, "S", "P", D(2019, 2, 1));
    jet::RecordsetPtr rs;
    OpenCPP12AnimalsRS(rs);
    // Animal 3 has an S event too, but in state P, and only state C is listed.
    EXPECT_EQ(Ids(rs), QStringList{"2"});
    // Looking up a query that does not exist throws, so this shows that the temporary queries were
    // removed again.
    EXPECT_THROW(db->QueryDefs("TEMP_CPP12_QPC1"), vb::Error);
    EXPECT_THROW(db->QueryDefs("TEMP_CPP12_SUBQPC1"), vb::Error);

    vb::Dictionary tags;
    FillEarTagDictionary(tags, "B1", 1, 0);
    EXPECT_FALSE(tags.Exists(vb::Variant(QStringLiteral("UK1234560011"))));
    EXPECT_EQ(tags.Item(vb::Variant(QStringLiteral("UK123456001"))).ToLong(), 3);   // the first met keeps it
    // Animals 3 and 5 make one entry between them, as a dictionary holds a key once.
    EXPECT_EQ(tags.Count(), 2);
}

TEST_F(CowLists, MainAnimalKind)
{
    // With no animals at all the answer is cattle.
    EXPECT_EQ(GetMainAnimalKind(), QStringLiteral("B"));
    Herd(8, 3);
    // The larger number does not simply win: 8 cattle against 3 sheep still give S, and 11 against
    // 3 give B.
    EXPECT_EQ(GetMainAnimalKind(), QStringLiteral("S"));
    // The second herd reuses the ids from 1, so it needs a new data set, and SetUp must run again
    // to add the extra tables to it.
    OpenScratchDataSet();
    SetUp();
    Herd(11, 3);
    EXPECT_EQ(GetMainAnimalKind(), QStringLiteral("B"));
}

TEST_F(CowLists, ExportSetupState)
{
    // Set up: live cattle without a management code old enough give "M".
    Animal(1, "BD", D(2018, 1, 1));
    Move(1, "M", "A", D(2019, 1, 1), 1, 0, "PE");
    EXPECT_EQ(GetExportSetupState(), QStringLiteral("M"));
    Run("UPDATE Livestock SET LSMgtCode = '5'");
    EXPECT_EQ(GetExportSetupState(), QString());
    // Not set up: recordings decide.
    Run("UPDATE Control SET CFSetup = False");
    // Cattle without any milk recording give B; the single recording added next turns the answer
    // to H.
    EXPECT_EQ(GetExportSetupState(), QStringLiteral("B"));
    Run("INSERT INTO MilkAn (MALSID, MADate) VALUES (1, #01/05/2021#)");
    EXPECT_EQ(GetExportSetupState(), QStringLiteral("H"));
    // The recording is still in MilkAn, so N shows that having no animals is decided before the
    // recordings.
    Run("DELETE FROM Livestock");
    EXPECT_EQ(GetExportSetupState(), QStringLiteral("N"));
}

} // namespace

namespace {

TEST_F(CowLists, TreatmentChecksDue)
{
    // Deadstock.DSDesc and MgtCodeSort come with the fixture.
    Run("ALTER TABLE Deadstock ADD COLUMN DSChkInterval LONG");
    Run("ALTER TABLE Usage ADD COLUMN UseChecked YESNO");
    // The check falls due the interval after the treatment: 1 March plus 7 days is 8 March.
    Run("UPDATE Deadstock SET DSDesc = 'Penicillin', DSChkInterval = 7 WHERE DSIDNo = 4");
    Run("UPDATE Deadstock SET DSDesc = 'Wormer', DSChkInterval = 0 WHERE DSIDNo = 3");
    Animal(1, "BD", D(2018, 1, 1));
    Use(1, "U", "", D(2021, 3, 1), 4);   // checked by 08/03
    Use(1, "U", "", D(2021, 3, 1), 3);   // no check interval: never listed
    // Comes after the Use calls, because an update reaches only rows that already exist.
    Run("UPDATE Usage SET UseChecked = False");
    auto checks = [&](const QString& by) {
        QStringList out;
        auto rs = OpenTreatmentChecksDueRS("B", "", by, 0, false);
        // MoveFirst fails on an empty recordset, so the count is asked first.
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
                out << vb::NzStr(rs->Fields("DSDesc").Value()) + " " + vb::NzStr(rs->Fields("CheckDate").Value());
        return out;
    };
    // One day before the check is due it is not listed; on the day itself it is.
    EXPECT_TRUE(checks("07/03/2021").isEmpty());
    EXPECT_EQ(checks("08/03/2021"), QStringList{"Penicillin 08/03/21"});
    EXPECT_EQ(checks(""), QStringList{"Penicillin 08/03/21"});
    Run("UPDATE Usage SET UseChecked = True");
    // A treatment marked as checked drops out, even with no date given.
    EXPECT_TRUE(checks("").isEmpty());
}

} // namespace

} // namespace CowLists_tests
