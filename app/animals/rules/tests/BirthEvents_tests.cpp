// Births applied to a dam on a copy of the blank data set: the birth record
// and its count of progeny only counted, the progeny made as new animals,
// born-dead calves, castration and birth weights of lambs, the birth rule and
// counted batches.
#include "app/animals/rules/BirthEvents.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace BirthEvents_tests {

namespace {

using namespace Animal_Functions;

// Sets up a farm with a cow, a ewe and a ewe lamb, applies births to them and checks the outcome
// with SQL on the written tables. The fixture keeps the dams twice, as Livestock rows and as the
// in-memory table the birth functions take, and the two must agree on ids and ear tags. Progeny
// and Birth build the inputs, and Apply passes them on with a fixed date and sire. The result
// flags land in fixture members, so they carry over from one call to the next within a test. The
// counted batches call their own function directly instead of going through Apply.
vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class BirthEvents : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the data set must be open before Run can change its
        // tables.
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        // Today is later than the 1 March 2024 that Apply gives as the birth date, so a birth
        // dated today by mistake would show in the checks.
        g.g_dtmToday = Day(2024, 6, 15);
        g.g_strHomeCountry = QStringLiteral("E");
        // Starts false so that a true value after a birth can only come from that birth.
        g.g_blnStatsUp = false;
        // The stock value update is replaced by a function that does nothing, which keeps these
        // tests to the birth's own records. TearDown must put the services back.
        Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {};
        // The enterprises belong to the farm.
        Run("UPDATE StockTypes SET STNAID = 1 WHERE STType IN ('B1', 'S1')");
        Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES ('S', 'G', 'Gimmer', 'F')");
        // The bull row is deleted before it is inserted, so exactly one row for that code remains,
        // with M as its real sex, whatever the blank data set held.
        Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'B'");
        Run("INSERT INTO Sex (SexAT, Sex, SexDesc, SexReal) VALUES ('B', 'B', 'Bull', 'M')");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('B1', 100, 'UK100', 'C', #01/01/2019#)");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('S1', 101, 'UK101', 'E', #01/01/2020#)");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('S1', 102, 'UK102', 'L', #01/01/2023#)");
        // The table is indexed by column and then row, both from 1. Column 1 is the id, 2 the sex
        // that the rule against males reads, and 4 the ear tag.
        dams = NewAnimalsTable(6, 3);
        const char* const rows[][4] = {{"100", "F", "F", "UK100"}, {"101", "F", "E", "UK101"}, {"102", "F", "L", "UK102"}};
        for (int r = 1; r <= 3; ++r) {
            dams[1][r] = QString::fromLatin1(rows[r - 1][0]).toInt();
            // The C array counts from 0 and the table from 1, hence the two subtractions: for r =
            // 2 and e = 4 the value is rows[1][3], so dams[4][2] becomes UK101.
            for (int e = 2; e <= 4; ++e) dams[e][r] = QString::fromLatin1(rows[r - 1][e - 1]);
        }
    }
    void TearDown() override
    {
        // The services are reached without an object, so a replaced function would outlast this
        // test if it were not reset here.
        Update_DataSet::ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // A progeny table: (sex, ear tag, flag) per entry.
    static ProgenyTable Progeny(std::initializer_list<std::tuple<const char*, const char*, int>> entries)
    {
        // One row per entry, numbered from 1 like the dams table.
        ProgenyTable t = NewAnimalsTable(10, static_cast<int>(entries.size()));
        int n = 0;
        for (const auto& [sex, tag, flag] : entries) {
            ++n;
            t[1][n] = QString::fromLatin1(sex);
            t[3][n] = QString::fromLatin1(tag);
            // The weight differs by position, 41 for the first entry and 42 for the second, so a
            // weight read back shows which animal it came from.
            t[4][n] = 40 + n;
            t[6][n] = QStringLiteral("HO");
            t[8][n] = flag;
        }
        return t;
    }
    // Builds the usage record of the birth for a row of the dams table, not for an animal id: dam
    // 2 gives id 101. Element 2 is the item number, which the tests look up as UseDSID = 1.
    // Elements 7 and 8 stay as NewUsageArray left them, and a test that needs dates there fills
    // them in.
    UsageArray Birth(int dam, const char* type)
    {
        UsageArray u = Data_Handling::NewUsageArray();
        u[1] = QStringLiteral("ZZ");
        u[2] = 1;
        u[3] = QString::fromLatin1(type);
        u[4] = dams[1][dam];
        u[5] = QStringLiteral("U");
        return u;
    }
    // Runs one birth on a row of the dams table. The sheep flag picks the type and the wording
    // together, S1 with Lambing or B1 with Calving, so they cannot disagree. The 15 among the
    // fixed arguments is the sire's id, and an empty code is the default.
    bool Apply(int dam, bool sheep, const ProgenyTable& progeny, bool weights = false, bool anyFemale = false,
               const QString& code = {})
    {
        const QString type = sheep ? QStringLiteral("S1") : QStringLiteral("B1");
        UsageArray u = Birth(dam, sheep ? "S1" : "B1");
        return ApplyBirthEvent(code, sheep, false, dams, dam, u, progeny, Day(2024, 3, 1), type,
                               sheep ? QStringLiteral("Lambing") : QStringLiteral("Calving"), type, {}, 2, weights,
                               AnimalCount(progeny), 0, 15, false, 0, false, {}, {}, {}, stLoaded, sexChange, nullptr, pe,
                               peRefused, anyFemale);
    }
    AnimalsTable dams;
    // Written by the birth functions through the calls. Nothing in the fixture clears them between
    // two calls of one test.
    bool stLoaded = false, sexChange = false, pe = false, peRefused = false;
};

TEST_F(BirthEvents, CountedProgenyAndANewCalfOnTheBirthRecord)
{
    // An X entry is only counted, while the H entry with an ear tag becomes an animal of its own.
    ASSERT_TRUE(Apply(1, false, Progeny({{"X", "", 0}, {"X", "", 0}, {"H", "UK999000100001", 0}})));
    EXPECT_TRUE(stLoaded);
    EXPECT_FALSE(sexChange);   // not a heifer
    EXPECT_TRUE(xavora::g->g_blnStatsUp);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseLSID = 100 AND UseDSID = 1"), 1);
    // UseDSLoc holds the number of progeny only counted: the two X entries make 2, and the tagged
    // calf is not in it.
    EXPECT_EQ(Long("SELECT UseDSLoc FROM Usage WHERE UseLSID = 100 AND UseDSID = 1"), 2);
    const long calf = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK999000100001'");
    ASSERT_GT(calf, 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(calf)), 100);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSSireID FROM Livestock WHERE LSIDNo = %1").arg(calf)), 15);
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(LSDOB, 'dd/mm/yyyy') FROM Livestock WHERE LSIDNo = %1").arg(calf)),
              QStringLiteral("01/03/2024"));
    // The reference does count the whole birth, two X entries and one calf, hence 3. The asterisk
    // is the Jet wildcard.
    EXPECT_EQ(Text("SELECT InvRef FROM Invoice WHERE InvRef LIKE '*Progeny'"), QStringLiteral("3Progeny"));

    // A second birth of the same day replaces the record and adds to its count.
    const long before = Long("SELECT COUNT(*) FROM Livestock");
    ASSERT_TRUE(Apply(1, false, Progeny({{"X", "", 0}})));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseLSID = 100 AND UseDSID = 1"), 1);
    // The 2 from the first birth plus the one X entry here.
    EXPECT_EQ(Long("SELECT UseDSLoc FROM Usage WHERE UseLSID = 100 AND UseDSID = 1"), 3);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock"), before);
}

TEST_F(BirthEvents, ABornDeadCalfIsABullDeadTheSameDay)
{
    // D is a code of the progeny table only: the animal is stored with sex B and gets a Z movement
    // on its birth date. Jet reads a date literal month first, so #03/01/2024# is 1 March.
    ASSERT_TRUE(Apply(1, false, Progeny({{"D", "UK999000100002", 0}})));
    const long calf = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK999000100002'");
    ASSERT_GT(calf, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSIDNo = %1").arg(calf)), QStringLiteral("B"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1 AND MoveIDType LIKE 'Z*' AND "
                                  "MoveDate = #03/01/2024#")
                       .arg(calf)),
              1);
}

TEST_F(BirthEvents, LambsWithCastrationAndBirthWeights)
{
    // Sheep kept one by one.
    Run("UPDATE StockTypes SET STBNoFlag = True WHERE STType = 'S1'");
    // Both lambs carry the flag 1, which shows below that the flag alone does not castrate: the S
    // lamb gets the record and the L lamb none.
    ASSERT_TRUE(Apply(2, true, Progeny({{"S", "UK999000200001", 1}, {"L", "UK999000200002", 1}}), true));
    const long ram = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK999000200001'");
    const long ewe = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK999000200002'");
    ASSERT_GT(ram, 0);
    ASSERT_GT(ewe, 0);
    // A lamb's genetic dam is the dam.
    EXPECT_EQ(Long(QStringLiteral("SELECT LSGenDamID FROM Livestock WHERE LSIDNo = %1").arg(ram)), 101);
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseLSID = %1 AND UseDSID = 8").arg(ram)),
              QStringLiteral("Castrate at Birth"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseLSID = %1 AND UseDSID = 8").arg(ewe)), 0);
    // Three columns joined into one text: the weight 42 of the second entry (40 + 2), the subtype
    // L and the description.
    EXPECT_EQ(Text(QStringLiteral("SELECT UseQtyPerDay & UseSubType & UseDesc FROM Usage WHERE UseLSID = %1 AND UseDSID = 6")
                       .arg(ewe)),
              QStringLiteral("42LBirth Weight"));
    EXPECT_EQ(Long("SELECT UseNAID FROM Usage WHERE UseDSID = 8"), 2);
}

TEST_F(BirthEvents, TheBirthRule)
{
    forms::ScriptedDialogs dialogs;
    // The answers must be queued before the births run, because a refusal shows a message that
    // needs one.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    // A ewe lamb lambs only with the any-female flag.
    EXPECT_FALSE(Apply(3, true, Progeny({{"X", "", 0}}), false, false, QStringLiteral("PEALC")));
    EXPECT_TRUE(pe);
    EXPECT_TRUE(peRefused);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("Animal - UK102\r\rCan only apply Lambing to a Ewe or a Gimmer"));
    // The same ewe lamb now passes, and the change of sex is reported, unlike for the cow in the
    // first test. The refusal flag left true by the call before must come back false.
    EXPECT_TRUE(Apply(3, true, Progeny({{"X", "", 0}}), false, true));
    EXPECT_TRUE(sexChange);
    EXPECT_FALSE(peRefused);

    // A male.
    dams[2][1] = QStringLiteral("M");
    // Only the in-memory table was changed to M; the Livestock row still says C. The refusal
    // therefore shows that the rule reads the table.
    EXPECT_FALSE(Apply(1, false, Progeny({{"X", "", 0}}), false, false, QStringLiteral("PEPBM")));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Animal - UK100\r\rCannot apply Calving to a Male"));
    EXPECT_TRUE(peRefused);
    // The rule is applied before anything is written, so no birth record is left behind.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseLSID = 100"), 0);
}

TEST_F(BirthEvents, CountedBatchesOfProgeny)
{
    UsageArray u = Birth(2, "S1");
    // Apply is not used here, so the test puts the birth date into the record itself.
    u[7] = Day(2024, 3, 1);
    u[8] = Day(2024, 3, 1);
    ASSERT_TRUE(ApplyBirthEventByCount(QStringLiteral("PEX"), false, dams, 2, u, QStringLiteral("S1"), Day(2024, 3, 1),
                                       1, 1, 2, 0, 1, QStringLiteral("TX"), {}, stLoaded, QStringLiteral("Lambing"),
                                       nullptr, pe, false));
    EXPECT_TRUE(pe);
    EXPECT_TRUE(stLoaded);
    EXPECT_EQ(Long("SELECT UseDSLoc FROM Usage WHERE UseLSID = 101 AND UseDSID = 1"), 1);
    // The breed TX picks out the new animals, as SetUp gives the dams no breed. One counted
    // progeny stays on the birth record, and the M and the U become animals, each with an invoice
    // reference of its own.
    EXPECT_EQ(Column("SELECT LSSex FROM Livestock WHERE LSBreed = 'TX' ORDER BY LSSex"),
              (QStringList{QStringLiteral("M"), QStringLiteral("U")}));
    EXPECT_EQ(Column("SELECT InvRef FROM Invoice WHERE InvRef LIKE '*Progeny' ORDER BY InvRef"),
              (QStringList{QStringLiteral("M. Progeny"), QStringLiteral("U. Progeny")}));
    // Refused: nothing written, no PE-refusal.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    u = Birth(3, "S1");
    EXPECT_FALSE(ApplyBirthEventByCount(QStringLiteral("PEAB1"), false, dams, 3, u, QStringLiteral("S1"),
                                        Day(2024, 3, 1), 0, 1, 1, 0, 0, {}, {}, stLoaded, QStringLiteral("Lambing"),
                                        nullptr, pe, false));
    // The first batch left this flag true, so false here means that the refused call cleared it.
    EXPECT_FALSE(pe);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseLSID = 102"), 0);
}

} // namespace

} // namespace BirthEvents_tests
