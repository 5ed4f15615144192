// Event words, herd-health event categories and event descriptions
// translated into the system's codes.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CUsage.h"

#include <gtest/gtest.h>

namespace CImportFile_Keywords_tests {

namespace {

// Checks how an import's words become the system's codes: event words give an identifier and item
// type, category lists give quarter and severity flags, and free descriptions fill the quarter and
// location fields of a usage. KeywordImport opens two members so that a test can enter its own
// items and keywords before translating. Tests that build an import object open a blank data set
// first, while the category tests call ImportFile directly.
class KeywordImport : public CImportFile {
public:
    using CImportFile::m_Deadstock;
    using CImportFile::m_dicUsageKeywords;
};

class ImportKeywordData : public xavtest::ScratchDataSetTest {};

// The import object needs an open data set from its start.
TEST_F(ImportKeywordData, EventWordsGiveIdentifierAndItemType)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    struct Case {
        // The type can change the result: MOB without a description gives 1 under type 4 but stays
        // MOB under type 3, where the description "Mobility score 2" is what makes it 1.
        int type;
        const char* word;
        // A description takes the place of an unknown word. For XYZ it is trimmed before it is cut
        // to 50 characters; cutting first would leave 48 digits after the two leading spaces.
        const char* desc;
        const char* identifier;
        const char* itemType;
    } cases[] = {
        {3, "calved", "", "B", "ZZ"},
        {3, "Calving", "", "Calving", "ZZ"},
        {3, "Serve", "", "", "ZI"},
        {3, "Dead", "", "Dead", "ZZ"},
        {3, "pd2", "", "P", "ZZ"},
        {3, "Dehrn", "", "De-Horn", "ZZ"},
        {3, "MOB", "Mobility score 2", "1", "ZZ"},
        {4, "MOB", "", "1", "ZZ"},
        {3, "MOB", "", "MOB", "ZZ"},
        {3, "BCS", "Condition 3", "Q", "ZZ"},
        {4, "COND", "", "Q", "ZZ"},
        {3, "SCORE", "Body score", "Q", "ZZ"},
        {3, "SCORE", "Mobility score", "Mobility score", "ZZ"},
        {3, "Locomotion check", "", "1", "ZZ"},
        {3, "", "", "", "ZZ"},
        {3, "XYZ", "  " "12345678901234567890123456789012345678901234567890123456789012345678901234567890", "12345678901234567890123456789012345678901234567890", "ZZ"},
    };
    for (const auto& c : cases) {
        CImportFile imp;
        imp.Init(c.type);
        // The starting text proves that the identifier is overwritten even when the result is
        // empty, as for Serve.
        QString identifier = QStringLiteral("junk"), itemType;
        imp.TransEventWordToDSIdentifier(QString::fromLatin1(c.word), identifier, itemType, QString::fromLatin1(c.desc));
        EXPECT_EQ(identifier, QString::fromLatin1(c.identifier)) << c.word << " / " << c.desc;
        EXPECT_EQ(itemType, QString::fromLatin1(c.itemType)) << c.word;
    }
}

TEST(ImportKeywords, CategoryFlagsTickQuartersAndSeveritiesAndListTheRest)
{
    const ImportFile::EventCategories cats = {{QStringLiteral("FR"), 1}, {QStringLiteral("Clots"), 2},
                                              {QStringLiteral("MILD"), 3}};
    // Both arrays go through all three calls without being reset here, so the later expectations
    // also prove that old flags are cleared.
    std::array<bool, 4> quarters{}, severities{};
    EXPECT_EQ(ImportFile::TransEventCategoryFlags(5, cats, quarters, severities), QString());
    EXPECT_EQ(quarters, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(severities, (std::array<bool, 4>{true, false, false, false}));

    // Under 3 the same list returns Clots as text and ticks no severity, whereas under 5 MILD
    // ticked the first one and nothing was returned.
    EXPECT_EQ(ImportFile::TransEventCategoryFlags(3, cats, quarters, severities), QStringLiteral("Clots"));
    EXPECT_EQ(quarters, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(severities, (std::array<bool, 4>{}));

    const ImportFile::EventCategories feet = {{QStringLiteral(" all feet "), 1}, {QStringLiteral("Toxic"), 2},
                                              {QStringLiteral("Swelling"), 3}, {QStringLiteral("Heel"), 4}};
    // Case and outer spaces do not matter: " all feet " ticks all four flags. Toxic becomes the
    // fourth severity, and the two names left over are joined in list order.
    EXPECT_EQ(ImportFile::TransEventCategoryFlags(15, feet, quarters, severities), QStringLiteral("Swelling,Heel"));
    EXPECT_EQ(quarters, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(severities[3]);
}

TEST_F(ImportKeywordData, CategoryNamesOfOneEventDefinition)
{
    db->Execute(QStringLiteral("CREATE TABLE EvCatNames (EventDef LONG, Name TEXT(50), Sequence LONG)"));
    db->Execute(QStringLiteral("INSERT INTO EvCatNames VALUES (4, 'FR', 1)"));
    db->Execute(QStringLiteral("INSERT INTO EvCatNames VALUES (4, 'Clots', 2)"));
    db->Execute(QStringLiteral("INSERT INTO EvCatNames VALUES (5, 'Other', 1)"));
    ImportFile::EventCategories cats;
    ImportFile::GetEventCategoryNames(4, *db, cats);
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[1], std::make_pair(QStringLiteral("Clots"), 2L));
    // The list still holds two names from the call before. One entry with an empty name is
    // expected, so the old names are dropped and a definition without categories does not give an
    // empty list.
    ImportFile::GetEventCategoryNames(9, *db, cats);
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_TRUE(cats[0].first.isEmpty());
}

TEST_F(ImportKeywordData, DescriptionsSetQuartersSeverityAndLesion)
{
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    KeywordImport imp;
    const auto list = imp.m_Deadstock->DeadstockList();
    // The codes L and Z are what the first part of a keyword entry refers to: ZL covers both
    // items, Z only item 12.
    list->Create(QStringLiteral("Lameness"), QStringLiteral("L"), 11);
    list->Create(QStringLiteral("Mastitis"), QStringLiteral("Z"), 12);
    auto& k = *imp.m_dicUsageKeywords;
    // Whatever the import object loaded for itself must go, or other keywords could match the
    // descriptions below.
    k.RemoveAll();
    // An entry holds item codes, the field to set, its value and an optional enterprise letter.
    // The key's closing space keeps it from matching inside a longer word, yet "mild case FR"
    // still matches at the end of the text.
    k.Add(vb::Variant(QStringLiteral("FR ")), vb::Variant(QStringLiteral("ZL|UseQuarterFR|1|")));
    k.Add(vb::Variant(QStringLiteral("Q2")), vb::Variant(QStringLiteral("ZL|UseQuarterFR|1|")));
    k.Add(vb::Variant(QStringLiteral("BL ")), vb::Variant(QStringLiteral("ZL|UseQuarterBL|1|")));
    k.Add(vb::Variant(QStringLiteral("MILD")), vb::Variant(QStringLiteral("Z|UseDSLoc|1|")));
    k.Add(vb::Variant(QStringLiteral("TOX")), vb::Variant(QStringLiteral("Z|UseDSLoc|4|")));
    // The final B limits this entry to enterprise B1: "DD BL" gives location 1 there and 0 under
    // S1, while the quarter is set in both.
    k.Add(vb::Variant(QStringLiteral("DD ")), vb::Variant(QStringLiteral("L|UseDSLoc|1|B")));
    // This entry has no value, and "mild case FR" is expected to leave the BL quarter at 0.
    k.Add(vb::Variant(QStringLiteral("CASE")), vb::Variant(QStringLiteral("ZL|UseQuarterBL")));
    // Read after the last Add, since the list is a copy that later entries would not reach.
    const std::vector<CImportFile::UsageKeyword> keywords = imp.UsageKeywordsNow();

    struct Case {
        const char* enterprise;
        int item;
        // A 3 here keeps the location from being set but not the quarter: "TOX Q2" then gives 1,
        // 0, 0 instead of 1, 0, 4.
        int addInfo1;
        const char* desc;
        int fr, bl, loc;
    } cases[] = {
        {"B1", 12, 0, "mild case FR", 1, 0, 1},
        {"B1", 12, 0, "TOX Q2", 1, 0, 4},
        {"B1", 12, 3, "TOX Q2", 1, 0, 0},
        {"B1", 11, 0, "DD BL", 0, 1, 1},
        {"S1", 11, 0, "DD BL", 0, 1, 0},
        {"B1", 99, 0, "mild case FR", 0, 0, 0},
        // Every letter of a keyword, not the keyword; a letter beyond plain ASCII.
        {"B1", 12, 0, "dim l", 0, 0, 0},
        {"B1", 12, 0, "bl\xe9 tox fr ", 1, 0, 4},
    };
    for (const auto& c : cases) {
        imp.Enterprise(QString::fromLatin1(c.enterprise));
        auto u = std::make_shared<CUsage>();
        u->UseDSID = c.item;
        u->UseAddInfo1 = c.addInfo1;
        // Latin-1 turns the byte E9 into one accented letter, so "BL " must not match that word.
        u->UseDesc = QString::fromLatin1(c.desc);
        // The same through the table read once, as the tidy-up reads it.
        auto v = std::make_shared<CUsage>(*u);
        // The copy was taken before this call; taken after it, v would already hold the results
        // and the second way would prove nothing.
        imp.SetUsageDetailsFromText(u, u->UseDesc);
        imp.SetUsageDetailsFromKeywords(v, keywords);
        for (const auto& w : {u, v}) {
            EXPECT_EQ(w->UseQuarterFR, c.fr) << c.desc;
            EXPECT_EQ(w->UseQuarterBL, c.bl) << c.desc;
            EXPECT_EQ(w->UseDSLoc, c.loc) << c.desc << " " << c.enterprise;
        }
    }
}

} // namespace

} // namespace CImportFile_Keywords_tests
