// The small animal rules: group records of batch types, new group stays,
// the cattle types of the daily statistics and crop seasons of fields.
#include "app/animals/rules/FosterDamsAndGroupFeeds.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace FosterDamsAndGroupFeeds_tests {

namespace {

using namespace Temp_Shared_Stuff;

// Each test starts from a scratch data set with freshly created animal tables and adds just the
// rows its rule needs.
class SmallAnimalRules : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
    }
    BatchTable Row(const char* type, const char* sex, const char* breed)
    {
        // Rows and columns count from 1, so the second index needs size 2 for a single row.
        BatchTable rows(26, std::vector<vb::Variant>(2));
        rows[1][1] = QString::fromLatin1(type);
        rows[14][1] = QString::fromLatin1(sex);
        rows[15][1] = QString::fromLatin1(breed);
        return rows;
    }
};

TEST_F(SmallAnimalRules, GroupRecordIsFoundMadeOrAmbiguous)
{
    std::int32_t id = -1;
    const BatchTable ewes = Row("SG", "E", "TX");
    // With the last argument false the function only looks: it returns false and adds no record.
    EXPECT_FALSE(CheckDiaryAniExists(ewes, 1, id, false));
    EXPECT_EQ(Long("SELECT Count(*) FROM Livestock"), 0);
    ASSERT_TRUE(CheckDiaryAniExists(ewes, 1, id, true));
    // In an empty table the first number given out is 100, and the tag is made from it as "#100".
    EXPECT_EQ(id, 100);
    EXPECT_EQ(Text("SELECT LSEarTag FROM Livestock WHERE LSIDNo = 100"), QStringLiteral("#100"));
    // A separate variable starting at -1 proves that the second call finds record 100 rather than
    // leaving an old value behind.
    std::int32_t again = -1;
    ASSERT_TRUE(CheckDiaryAniExists(ewes, 1, again, true));
    EXPECT_EQ(again, 100);

    // Together with record 100 three rows now match the same type, sex and breed, and the call
    // must raise an error instead of picking one.
    for (int i = 0; i < 2; ++i)
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSSex, LSBreed) VALUES ('SG', 200, 'E', 'TX')");
    try {
        CheckDiaryAniExists(ewes, 1, id, true);
        FAIL() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 33221);
        EXPECT_EQ(e.Description(), QStringLiteral("Multiple LS Records found for same Diary Type"));
    }
}

TEST_F(SmallAnimalRules, NewGroupStays)
{
    // This date stands for a stay that has not ended: in the third case the same group with this
    // leaving date is no new stay.
    const vb::Date open = vb::DateSerial(1961, 1, 1);
    const vb::Date left = vb::DateSerial(2021, 3, 10);
    struct Case { long current; long next; vb::Date leave; vb::Date moved; bool flag; bool fresh; };
    // A change of group starts a new stay. Within the same group, the 10 March leaving date
    // decides: 12 March is new even with the flag set, 11 March only without it, and 9 March in
    // neither case.
    const Case cases[] = {
        {0, 5, open, vb::DateSerial(2021, 3, 1), false, true},
        {4, 5, open, vb::DateSerial(2021, 3, 1), false, true},
        {5, 5, open, vb::DateSerial(2021, 3, 1), false, false},
        {5, 5, left, vb::DateSerial(2021, 3, 11), true, false},   // the next day continues the stay
        {5, 5, left, vb::DateSerial(2021, 3, 11), false, true},
        {5, 5, left, vb::DateSerial(2021, 3, 12), true, true},
        {5, 5, left, vb::DateSerial(2021, 3, 9), false, false},
        {5, 5, left, vb::DateSerial(2021, 3, 9), true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewGroupStay(c.current, c.next, c.leave, c.moved, c.flag), c.fresh)
            << c.current << " " << c.next << " " << vb::CStr(c.moved).toStdString() << " " << c.flag;
}

TEST_F(SmallAnimalRules, SmallTests)
{
    EXPECT_TRUE(IsSheepOrGoatType(QStringLiteral("SB")));
    EXPECT_TRUE(IsSheepOrGoatType(QStringLiteral("GX")));
    EXPECT_FALSE(IsSheepOrGoatType(QStringLiteral("BD")));
    // From 1 to 29 January is exactly 28 days, which still counts; one day more does not.
    EXPECT_TRUE(IsWithin28Days(vb::DateSerial(2021, 1, 1), vb::DateSerial(2021, 1, 29)));
    EXPECT_FALSE(IsWithin28Days(vb::DateSerial(2021, 1, 1), vb::DateSerial(2021, 1, 30)));
    EXPECT_EQ(GetXMLNodeText(QStringLiteral("a.xml"), QStringLiteral("/"), QStringLiteral("n"), QString()), QString());

    QString types;
    EXPECT_TRUE(GetBovineTypesForDailyStats(types));
    EXPECT_EQ(types, QStringLiteral("BD"));   // BB has four locations
    Run("DELETE FROM StockTypes WHERE STType = 'BD'");
    EXPECT_FALSE(GetBovineTypesForDailyStats(types));
    // The text still held BD from the call before, so the function has to clear it when no type
    // qualifies.
    EXPECT_EQ(types, QString());
}

TEST_F(SmallAnimalRules, CropSeasonOfAField)
{
    Run("INSERT INTO Deadstock VALUES ('ZZ', 16, False, 'Crop Season Start Marker', '@', 'F')");
    auto marker = [&](const char* date, long naid) {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseNAID, "
                           "UseQuarterFL) VALUES ('ZZ', 16, 'F1', 9, 'U', %1, %2, 3)")
                .arg(QLatin1String(date)).arg(naid));
    };
    // Date literals in the statements are month first, so these markers stand at 1 September of
    // 2020 and 2021.
    marker("#09/01/2020#", 11);
    marker("#09/01/2021#", 12);
    CropSeason s;
    // The season begins at the last marker not after the date, here 1 September 2020, and ends the
    // day before the next one, 31 August 2021. The number 11 comes from the starting marker.
    GetCropSeasonAtDate(9, vb::DateSerial(2021, 5, 1), s);
    EXPECT_EQ(s.dtmStart, vb::DateSerial(2020, 9, 1));
    EXPECT_EQ(s.dtmEnd, vb::DateSerial(2021, 8, 31));
    EXPECT_EQ(s.lngNAID, 11);
    EXPECT_EQ(s.lngQuarterFL, 3);
    // Before the first marker there is no start, given as a zero date. The same struct is reused,
    // so the old start must be overwritten.
    GetCropSeasonAtDate(9, vb::DateSerial(2019, 5, 1), s);
    EXPECT_EQ(s.dtmStart.serial, 0);
    EXPECT_EQ(s.dtmEnd, vb::DateSerial(2020, 8, 31));
    GetCropSeasonAtDate(9, vb::DateSerial(2022, 5, 1), s);
    EXPECT_EQ(s.dtmStart, vb::DateSerial(2021, 9, 1));
    // No marker follows the one of 2021, so the end is a zero date.
    EXPECT_EQ(s.dtmEnd.serial, 0);
}

} // namespace

} // namespace FosterDamsAndGroupFeeds_tests
