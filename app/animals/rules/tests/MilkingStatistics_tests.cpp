// Monthly milking statistics over the bulk-tank months, and the breed field
// look-up, on a small data set.
#include "app/animals/rules/MilkingStatistics.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace MilkingStatistics_tests {

namespace {

using Animal_Functions::MonthlyMilkingStats;

vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// The statistics draw on two sources: database tables for breeds, bulk-tank records and movements,
// and the in-memory recordset cows, which holds one row per cow with her previous and current
// lactation.
class MilkingStatistics : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // With today at 30 June 2024, the twelve months covered run from June 2023 to May 2024;
        // the current month is left out.
        xavora::g->g_dtmToday = Day(2024, 6, 30);
        Run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSBreed TEXT(5))");
        Run("CREATE TABLE MilkAn (MAID COUNTER, MALSID LONG, MADate DATETIME, MAQty1 SINGLE, MAQty2 SINGLE, "
            "MAQty3 SINGLE)");
        Run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveLSIDType TEXT(2), MoveDate DATETIME, "
            "MoveIDType TEXT(2))");
        // Animal 5 is no cow: the bulk-tank rows in MilkAn are booked on its number, so it needs a
        // type of its own and has no breed.
        Run("INSERT INTO Livestock VALUES (5, 'M1', '')");
        for (long id : {1, 2, 4}) Run(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'BD', 'HO')").arg(id));
        Run("INSERT INTO Livestock VALUES (3, 'BD', 'JE')");
        // This recordset has no table behind it. ADO accepts new fields only while it is closed,
        // so all of them are appended before Open.
        cows = std::make_shared<jet::ado::Recordset>();
        for (const char* f : {"LSIDNo", "LastLactNo", "LactNo"}) cows->Fields().Append(QString::fromLatin1(f), jet::ado::adInteger);
        cows->Fields().Append(QStringLiteral("Breed"), jet::ado::adVarChar, 5);
        for (const char* f : {"PCDate", "LastDryDate", "LCDate", "DryDate"})
            cows->Fields().Append(QString::fromLatin1(f), jet::ado::adDate);
        // A recordset built from appended fields lives in the client cursor, so this is set before
        // Open.
        cows->setCursorLocation(jet::ado::adUseClient);
        cows->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    }
    // The first group of dates (pc, lastDry, lastLact) describes the previous lactation, the
    // second (lc, dry, lact) the current one. An empty dry date means that the lactation is still
    // running.
    void Cow(long id, const char* breed, vb::Date pc, vb::Date lastDry, long lastLact, vb::Date lc, vb::Date dry, long lact)
    {
        cows->AddNew();
        // The cast gives the 32 bits of an adInteger field, since long is wider on some platforms.
        cows->Fields("LSIDNo") = vb::Variant(static_cast<std::int32_t>(id));
        cows->Fields("Breed") = vb::Variant(QString::fromLatin1(breed));
        cows->Fields("PCDate") = vb::Variant(pc);
        cows->Fields("LastDryDate") = vb::Variant(lastDry);
        cows->Fields("LastLactNo") = vb::Variant(static_cast<std::int32_t>(lastLact));
        cows->Fields("LCDate") = vb::Variant(lc);
        cows->Fields("DryDate") = vb::Variant(dry);
        cows->Fields("LactNo") = vb::Variant(static_cast<std::int32_t>(lact));
        cows->Update();
    }
    // The date text goes between # marks unchanged, so it must be written with the month first.
    void Move(long id, const char* date, const char* kind)
    {
        Run(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveLSIDType, MoveDate, MoveIDType) VALUES (%1, 'BD', #%2#, '%3')")
                .arg(id)
                .arg(QLatin1String(date), QLatin1String(kind)));
    }
    // Ten litres a day from June 2023 to May 2024.
    void BulkTank()
    {
        // This row marks the day before the period begins. Its 50 litres do not show in the
        // results: June comes to 300, which is 30 days of ten litres.
        Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (5, #05/31/2023#, 50, 0, 0)");
        // The three quantities add up to 3660 litres over the 366 days since the first row, as
        // February 2024 has 29 days. That makes ten a day.
        Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAQty2, MAQty3) VALUES (5, #05/31/2024#, 3000, 600, 60)");
    }
    std::shared_ptr<jet::ado::Recordset> cows;
};

TEST_F(MilkingStatistics, CowDaysFollowLactationsAndStaysOnTheFarm)
{
    BulkTank();
    const vb::Date none;
    // In milk all through, second lactation.
    Cow(1, "HO", none, none, 0, Day(2023, 1, 1), none, 2);
    // First lactation, sold on 15/09/2023 and bought back on 10/11/2023.
    Cow(2, "HO", none, none, 0, Day(2023, 3, 1), none, 1);
    Move(2, "03/01/2021", "BX");
    // 15 September ends her stay and 10 November starts the next. Both days count as days on the
    // farm.
    Move(2, "09/15/2023", "YS");
    Move(2, "11/10/2023", "PP");
    // Another breed, in milk all through.
    Cow(3, "JE", none, none, 0, Day(2022, 12, 1), none, 3);
    // First lactation ending 10/06/2023, the second from 01/08/2023.
    Cow(4, "HO", Day(2022, 5, 1), Day(2023, 6, 10), 1, Day(2023, 8, 1), none, 2);

    MonthlyMilkingStats s;
    Animal_Functions::GetMonthlyMilkingStats(*cows, s, QStringLiteral("HO"));
    // Row 0 is extra, so that the months can be indexed from 1 to 12.
    ASSERT_EQ(s.size(), 13u);
    // June 2023.
    EXPECT_EQ(s[1][1], 300.0);
    // Column 2 holds the days of cows past their first lactation. Only cow 1 adds to it in June,
    // because the breed filter drops cow 3.
    EXPECT_EQ(s[1][2], 30.0);
    // Column 3 holds first-lactation days: 30 from cow 2 and 10 from cow 4, whose drying-off day
    // of 10 June is included.
    EXPECT_EQ(s[1][3], 30.0 + 10.0);
    EXPECT_EQ(s[1][4], 30.0);
    // Column 5 holds the first day of the month as a date serial.
    EXPECT_EQ(s[1][5], Day(2023, 6, 1).serial);
    EXPECT_EQ(s[1][6], 1.0);   // cow 4 counts as a heifer this month only
    // Columns 6 and 7 count animals where 2 and 3 count days. Cows 2 and 4 make up this 2.
    EXPECT_EQ(s[1][7], 2.0);
    // July: cow 4 dry.
    EXPECT_EQ(s[2][2], 31.0);
    // August: cow 4 back in milk in her second lactation.
    EXPECT_EQ(s[3][2], 62.0);
    // Cows 1 and 4 give 31 days each, hence the 62 above.
    EXPECT_EQ(s[3][6], 2.0);
    // September: cow 2 leaves after the 15th; October: away; November: back from the 10th.
    EXPECT_EQ(s[4][3], 15.0);
    EXPECT_EQ(s[5][3], 0.0);
    // A cow without a single day on the farm in the month is not counted as a head either.
    EXPECT_EQ(s[5][7], 0.0);
    // 10 to 30 November is 21 days with both ends included.
    EXPECT_EQ(s[6][3], 21.0);
    EXPECT_EQ(s[6][7], 1.0);
    // May 2024, the last month.
    EXPECT_EQ(s[12][4], 31.0);
    EXPECT_EQ(s[12][1], 310.0);

    // Every breed: cow 3 counts too.
    Animal_Functions::GetMonthlyMilkingStats(*cows, s, QString());
    // The same cows and the same result object are used a second time, so the function must start
    // again from the first cow and clear the old figures. The 60 days below are 30 each from cows
    // 1 and 3; adding to the old 30 would give 90.
    EXPECT_EQ(s[1][6], 2.0);
    EXPECT_EQ(s[1][2], 60.0);
}

// Cow 1 is in milk for the whole period, yet her days stay at zero as well: without bulk-tank rows
// neither litres nor cow days are filled in.
TEST_F(MilkingStatistics, WithoutBulkTankRecordsEveryMonthKeepsZero)
{
    Cow(1, "HO", vb::Date(), vb::Date(), 0, Day(2023, 1, 1), vb::Date(), 2);
    MonthlyMilkingStats s;
    Animal_Functions::GetMonthlyMilkingStats(*cows, s, QString());
    ASSERT_EQ(s.size(), 13u);
    // Columns 4 and 5, the length and first day of the month, are left out of this check.
    for (int m = 1; m <= 12; ++m)
        for (int v : {1, 2, 3, 6, 7}) EXPECT_EQ(s[static_cast<size_t>(m)][static_cast<size_t>(v)], 0.0) << m << v;
}

TEST_F(MilkingStatistics, BreedFieldByOwnOrNationalCode)
{
    Run("CREATE TABLE Breed (BrdCode TEXT(5), BrdDesc TEXT(30), BrdLiveType TEXT(1), BrdIreEqu TEXT(5), "
        "BrdWelEqu TEXT(5), BrdScoEqu TEXT(5), BrdEngEqu TEXT(5))");
    // HO and FR share the Irish code FR, which sets up the double match tested below, while their
    // other national codes differ.
    Run("INSERT INTO Breed VALUES ('HO', 'Holstein', 'B', 'FR', 'W1', 'S1', 'HOL')");
    Run("INSERT INTO Breed VALUES ('FR', 'Friesian', 'B', 'FR', 'W2', 'S2', 'BF')");
    Run("INSERT INTO Breed VALUES ('HO', 'Hoggett', 'S', '', '', '', '')");
    using Animal_Functions::GetBreedField;
    // HO exists for live types B and S, so the B has to pick Holstein and not Hoggett.
    EXPECT_EQ(GetBreedField(QString(), QStringLiteral("HO"), QStringLiteral("BrdDesc"), QStringLiteral("B"), false),
              QStringLiteral("Holstein"));
    // The first argument selects the national column to search: E finds BF in BrdEngEqu and
    // returns the breed's own code, FR.
    EXPECT_EQ(GetBreedField(QStringLiteral("E"), QStringLiteral("BF"), QStringLiteral("BrdCode"), QStringLiteral("B"), false),
              QStringLiteral("FR"));
    EXPECT_EQ(GetBreedField(QStringLiteral("W"), QStringLiteral("W1"), QStringLiteral("BrdCode"), QStringLiteral("B"), false),
              QStringLiteral("HO"));
    // Two Irish matches, quiet.
    EXPECT_EQ(GetBreedField(QStringLiteral("I"), QStringLiteral("FR"), QStringLiteral("BrdCode"), QStringLiteral("B"), true),
              QStringLiteral("????"));
    // In quiet mode a double match gives a marker and no error: question marks for the code,
    // "!Error" for the description.
    EXPECT_EQ(GetBreedField(QStringLiteral("I"), QStringLiteral("FR"), QStringLiteral("BrdDesc"), QStringLiteral("B"), true),
              QStringLiteral("!Error"));
    struct Case { const char* kind; const char* code; long number; const char* text; };
    // Number 34412 stands for no match and 34413 for several. The apostrophe in O'X must reach the
    // query as part of the code, so that the outcome is a missing breed and not an SQL syntax
    // error.
    const Case cases[] = {{"S", "NONE", 34412, "No Record returned for Breed -  NONE"},
                          {"I", "FR", 34413, "Multiple Records returned for Breed - FR"},
                          {"", "O'X", 34412, "No Record returned for Breed -  O'X"}};
    for (const Case& c : cases) {
        try {
            GetBreedField(QString::fromLatin1(c.kind), QString::fromLatin1(c.code), QStringLiteral("BrdDesc"),
                          QStringLiteral("B"), false);
            // Without this line a call that raised no error would let the case pass unnoticed.
            ADD_FAILURE() << c.code;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Source(), QStringLiteral("GetBreedField"));
            EXPECT_EQ(e.Description(), QString::fromLatin1(c.text));
        }
    }
    // Only a field of the breed table may be asked for.
    EXPECT_THROW(GetBreedField(QString(), QStringLiteral("HO"), QStringLiteral("BrdDesc] FROM Breed; --"),
                               QStringLiteral("B"), true),
                 vb::Error);
}

} // namespace

} // namespace MilkingStatistics_tests
