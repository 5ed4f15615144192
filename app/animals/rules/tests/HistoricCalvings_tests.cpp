// Historic calvings: the age rule, the reference dates and the placing of
// the missing calvings, the placeholder sire, the removal of extra calvings,
// the bounded search for a free date, and the one transaction of a run.
#include "app/animals/rules/HistoricCalvings.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace HistoricCalvings_tests {

namespace {

using Animal_Functions::CreateExtraLactationCalvings;
using Animal_Functions::LactationFromAgeMonths;

vb::Date Day(int y, int m, int d) { return vb::DateSerial(y, m, d); }

TEST(HistoricCalvingsAge, ExpectedLactationFromAge)
{
    struct Case { int months; int lact; };
    const Case cases[] = {{0, 0},   {24, 0},  {25, 1},  {38, 1},  {39, 2},   {52, 2},   {53, 3},  {65, 3},
                          {66, 4},  {79, 4},  {80, 5},  {93, 5},  {107, 6},  {108, 7},  {135, 8}, {148, 9},
                          {162, 10}, {176, 11}, {190, 12}, {204, 13}, {205, 14}, {400, 14}};
    for (const Case& c : cases) EXPECT_EQ(LactationFromAgeMonths(c.months), c.lact) << c.months;
}

class HistoricCalvings : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_dtmToday = Day(2024, 6, 15);
        g.g_lngHomeNAID = 1;
        g.g_lngEffectiveUserNAID = 7;
        g.g_dicFemaleBovines = std::make_shared<vb::Dictionary>();
        g.g_dicGest = std::make_shared<vb::Dictionary>();
        g.g_dicGest->Add(QStringLiteral("B"), 283);
        // The semen item is stocked; its revaluation is the accounts library's.
        Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {};
        // The semen stock type (a new data set has it), with the trading
        // nominal the sire's semen item takes.
        if (Long("SELECT COUNT(*) FROM StockTypes WHERE STType = 'ZI'") == 0)
            Run("INSERT INTO StockTypes (STType, STName, STTradNom) VALUES ('ZI', 'Semen', 'E300')");
        else
            Run("UPDATE StockTypes SET STTradNom = 'E300' WHERE STType = 'ZI'");
        calvingItem = Long("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'B' AND DSLTypeUse LIKE '*B*'");
    }
    void TearDown() override
    {
        xavora::g->g_dicFemaleBovines = nullptr;
        Update_DataSet::ResetServices();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // A cow of the fertility engine's list; calvings are (date, lactation) pairs.
    void Cow(long id, int ageMonths, std::vector<std::pair<vb::Date, int>> calvings = {}, vb::Date dry = {},
             vb::Date pdPlus = {}, vb::Date firstService = {}, vb::Date dob = {})
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('B1', %1, 'UK%1', "
                           "'C', #01/01/2000#)")
                .arg(id));
        vb::VariantArray table(1);
        for (const auto& [date, lact] : calvings) {
            table.push_back(vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(date), vb::Variant(lact)}));
            AddCalving(id, date, QStringLiteral("Calved"));
        }
        vb::VariantArray entry{vb::Variant(),          vb::Variant(table),        vb::Variant(dry),
                               vb::Variant(pdPlus),    vb::Variant(firstService), vb::Variant(ageMonths),
                               vb::Variant(dob),       vb::Variant(QStringLiteral("B1"))};
        xavora::g->g_dicFemaleBovines->Add(vb::Variant(static_cast<std::int32_t>(id)), vb::Variant(entry));
    }
    void AddCalving(long id, vb::Date date, const QString& desc)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDesc) "
                           "VALUES ('ZZ', %1, 'B1', %2, 'U', %3, '%4')")
                .arg(calvingItem)
                .arg(id)
                .arg(vb::Format(vb::Variant(date), QStringLiteral("\\#mm\\/dd\\/yyyy\\#")), desc));
    }
    QStringList Calvings(long id)
    {
        return Column(QStringLiteral("SELECT Format(UseDate, 'dd/mm/yyyy') & ' ' & UseDesc FROM Usage WHERE UseLSID = %1 "
                                     "AND UseDSID = %2 ORDER BY UseDate")
                          .arg(id)
                          .arg(calvingItem));
    }
    static QString On(vb::Date d, const char* desc)
    {
        return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yyyy")) + QLatin1Char(' ') + QLatin1String(desc);
    }
    long calvingItem = 0;
};

TEST_F(HistoricCalvings, MissingCalvingsArePlacedFromTheReferenceDate)
{
    const vb::Date today = Day(2024, 6, 15);
    // 30 months, nothing known: one calving on the first day of the month ten months back.
    Cow(1, 30);
    // 50 months, one calving 500 days ago, first service 60 days ago.
    Cow(2, 50, {{today - 500, 1}}, {}, {}, today - 60);
    // 70 months, dried off with a first service: no assumed service.
    Cow(3, 70, {}, Day(2024, 5, 1), {}, Day(2024, 2, 1));
    // 40 months, positive diagnosis and no service: one assumed 40 days before it.
    Cow(4, 40, {}, {}, Day(2024, 4, 1));
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, false));

    EXPECT_EQ(Calvings(1), QStringList{On(Day(2023, 8, 1), "QK Setup Calving")});
    EXPECT_EQ(Calvings(2), (QStringList{On(today - 920, "QK Setup Calving"), On(today - 500, "Calved")}));
    const vb::Date r3 = Day(2024, 5, 1) - 305;
    EXPECT_EQ(Calvings(3), (QStringList{On(r3 - 1260, "QK Setup Calving"), On(r3 - 840, "QK Setup Calving"),
                                        On(r3 - 420, "QK Setup Calving"), On(r3, "QK Setup Calving")}));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseLSID = 3 AND UseDSIDType = 'ZI'"), 0);
    EXPECT_EQ(Calvings(4), (QStringList{On(Day(2024, 4, 1) - 540, "QK Setup Calving"),
                                        On(Day(2024, 4, 1) - 120, "QK Setup Calving")}));
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(UseDate, 'dd/mm/yyyy') & ' ' & UseDesc FROM Usage WHERE UseLSID = 4 "
                                  "AND UseDSIDType = 'ZI'")),
              On(Day(2024, 4, 1) - 40, "QK Setup Service"));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseNAID <> 7 AND UseDesc LIKE 'QK*'"), 0);
    // The lock is given back.
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QString());
}

TEST_F(HistoricCalvings, AnAssumedServiceIsByThePlaceholderSireMadeOnce)
{
    const vb::Date dry = Day(2024, 5, 1);
    Cow(1, 30, {}, dry);
    Cow(2, 30, {}, dry + 10);
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, false));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UNKNOWN BULL' AND LSDeleteInd = 'R'"), 1);
    const long sire = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UNKNOWN BULL'");
    EXPECT_EQ(Text("SELECT LSComment FROM Livestock WHERE LSEarTag = 'UNKNOWN BULL'"), QStringLiteral("QK Setup Sire"));
    ASSERT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSDesc = 'UNKNOWN BULL' AND DSIDType = 'ZI'"), 1);
    const long semen = Long("SELECT DSIDNo FROM Deadstock WHERE DSDesc = 'UNKNOWN BULL'");
    EXPECT_EQ(Long("SELECT DSAddInfo1 FROM Deadstock WHERE DSDesc = 'UNKNOWN BULL'"), sire);
    EXPECT_EQ(Text("SELECT DSTradNom FROM Deadstock WHERE DSDesc = 'UNKNOWN BULL'"), QStringLiteral("E300"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseDSID = %1 AND UseDesc = 'QK Setup Service'").arg(semen)), 2);
    EXPECT_EQ(Text("SELECT Format(UseDate, 'dd/mm/yyyy') FROM Usage WHERE UseLSID = 1 AND UseDSIDType = 'ZI'"),
              vb::Format(vb::Variant(dry - 223), QStringLiteral("dd/mm/yyyy")));

    // A second run finds the bull by his tag and adds a new semen item for him.
    xavora::g->g_dicFemaleBovines = std::make_shared<vb::Dictionary>();
    Cow(3, 30, {}, dry);
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, false));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UNKNOWN BULL'"), 1);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Deadstock WHERE DSDesc = 'UNKNOWN BULL'"), 2);
}

TEST_F(HistoricCalvings, ExtraCalvingsLoseTheGeneratedOnesAndOnRequestTheOldest)
{
    // 30 months (expected 1) with three calvings, one made by an earlier run.
    Cow(1, 30, {{Day(2021, 1, 1), 1}, {Day(2022, 3, 1), 2}, {Day(2023, 5, 1), 3}});
    Run("UPDATE Usage SET UseDesc = 'QK Setup Calving' WHERE UseLSID = 1 AND UseDate = #01/01/2021#");
    Cow(2, 30, {{Day(2021, 1, 1), 1}, {Day(2022, 3, 1), 2}, {Day(2023, 5, 1), 3}});
    Run("UPDATE Usage SET UseDesc = 'qk setup calving' WHERE UseLSID = 2 AND UseDate = #01/01/2021#");
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, false));
    EXPECT_EQ(Calvings(1), (QStringList{On(Day(2022, 3, 1), "Calved"), On(Day(2023, 5, 1), "Calved")}));

    Cow(3, 30, {{Day(2021, 1, 1), 1}, {Day(2022, 3, 1), 2}, {Day(2023, 5, 1), 3}});
    Run("UPDATE Usage SET UseDesc = 'QK Setup Calving' WHERE UseLSID = 3 AND UseDate = #01/01/2021#");
    xavora::g->g_dicFemaleBovines->Remove(vb::Variant(static_cast<std::int32_t>(1)));
    xavora::g->g_dicFemaleBovines->Remove(vb::Variant(static_cast<std::int32_t>(2)));
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, true));
    EXPECT_EQ(Calvings(3), QStringList{On(Day(2023, 5, 1), "Calved")});
}

TEST_F(HistoricCalvings, TheSearchForAFreeDateEndsNearTheBirth)
{
    // Born 200 days before her only calving: no date 420 days before that
    // calving is left after her birth, so the search must give up.
    const vb::Date calved = Day(2023, 1, 1);
    Cow(1, 60, {{calved, 1}}, {}, {}, {}, calved - 200);
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, false));
    EXPECT_EQ(Calvings(1), QStringList{On(calved, "Calved")});
    // Room for one more calving before the first on record.
    Cow(2, 45, {{calved, 1}}, {}, {}, {}, calved - 600);
    ASSERT_TRUE(CreateExtraLactationCalvings(nullptr, false));
    EXPECT_EQ(Calvings(2), (QStringList{On(calved - 420, "QK Setup Calving"), On(calved, "Calved")}));
}

TEST_F(HistoricCalvings, AFailingRunLeavesNothingAndSaysSo)
{
    Cow(1, 30);
    // The second cow needs the placeholder sire, whose semen item cannot be written.
    Cow(2, 30, {}, Day(2024, 5, 1));
    Run("ALTER TABLE Deadstock DROP COLUMN DSLerapsRating");
    const long nextStock = Long("SELECT CFNextStockID FROM Control");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(CreateExtraLactationCalvings(nullptr, false));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("An error has occurred trying to calculate historic calving data!"));
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora"));
    EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbExclamation, forms::vbExclamation);
    // The first cow's calving and the sire's record went back with the rest.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage"), 0);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = 'UNKNOWN BULL'"), 0);
    EXPECT_EQ(Long("SELECT CFNextStockID FROM Control"), nextStock);
    EXPECT_EQ(Text("SELECT CFProcessLock FROM Control"), QString());

    // The Control lock refused (a reporting-only user): no run.
    xavora::g->g_blnRPT = true;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(CreateExtraLactationCalvings(nullptr, false));
    xavora::g->g_blnRPT = false;
    EXPECT_EQ(dialogs.Asked().size(), 2u);   // the lock's own notice only
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage"), 0);
}

} // namespace

} // namespace HistoricCalvings_tests
