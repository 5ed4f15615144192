// Writing an import's animals: matched animals brought up to date, reference
// animals, herd animals with their arrivals and departures.
#include "app/imports/driver/tests/ImportAnimalsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

class CreateLivestockRecords : public xavtest::ImportAnimalsDataSetTest {
protected:
    void Create()
    {
        imp->CreateLivestockRecords(QStringLiteral("B1"), sires, tags, Animals(), breeds, rejected);
    }
    vb::DictionaryPtr sires, tags, rejected;
    vb::DictionaryPtr breeds = [] {
        auto d = std::make_shared<vb::Dictionary>();
        d->Add(vb::Variant(QStringLiteral("HO")), vb::Variant(QStringLiteral("HO")));
        d->Add(vb::Variant(QStringLiteral("DEFAULT")), vb::Variant(QStringLiteral("FR")));
        return d;
    }();
};

TEST_F(CreateLivestockRecords, AHerdAnimalIsBoughtSoldAndBoughtAgainOnOneRecord)
{
    auto cow = FileAnimal(QStringLiteral("UK100001200001"));
    cow->LSComment = QStringLiteral("a comment far too long to be kept whole");
    Move(cow, D(2020, 1, 10), QStringLiteral("P"), 5);
    Move(cow, D(2020, 6, 1), QStringLiteral("Y"), 5);
    Move(cow, D(2021, 2, 1), QStringLiteral("P"));
    auto calf = FileAnimal(QStringLiteral("UK100001200002"));
    Move(calf, D(2020, 3, 1), QStringLiteral("Z"));   // a death alone gives no record
    // Of the cow's sex, without a comment of her own.
    auto plain = FileAnimal(QStringLiteral("UK100001200003"));
    Move(plain, D(2020, 1, 11), QStringLiteral("P"));
    long started = -1, lastUpdate = 0;
    imp->AnimalsStarted = [&](long total) { started = total; };
    imp->AnimalsUpdated = [&](long n, float) { lastUpdate = n; };
    Create();

    ASSERT_GT(cow->LSIDNo, 0);
    EXPECT_EQ(calf->LSIDNo, 0);
    EXPECT_EQ(Count(QStringLiteral("Livestock"), QStringLiteral("LSEarTag LIKE 'UK100001*'")), 2);
    const QString mine = QStringLiteral("InvStkID = %1").arg(cow->LSIDNo);
    EXPECT_EQ(Count(QStringLiteral("Invoice"), mine + QStringLiteral(" AND InvType = 'R'")), 2);
    EXPECT_EQ(Count(QStringLiteral("Invoice"), mine + QStringLiteral(" AND InvType = 'D'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Movements"), QStringLiteral("MoveLSID = %1").arg(cow->LSIDNo)), 3);
    // Unknown source of the second purchase: the "Not Recorded" business.
    EXPECT_EQ(Long(QStringLiteral("SELECT InvNAID FROM Invoice WHERE %1 AND InvDate = #02/01/2021#").arg(mine)),
              Long(QStringLiteral("SELECT NAID FROM Customers WHERE NABusName = 'Not Recorded'")));
    const QString comment = Field(QStringLiteral("LSComment"), cow->LSIDNo);
    EXPECT_TRUE(comment.startsWith(QStringLiteral("CDL Load "))) << comment.toStdString();
    EXPECT_EQ(comment.size(), 35);
    const QString bare = Field(QStringLiteral("LSComment"), plain->LSIDNo);
    EXPECT_TRUE(bare.startsWith(QStringLiteral("CDL Load "))) << bare.toStdString();
    EXPECT_EQ(comment, (bare + QStringLiteral(" a comment far too long to be kept whole")).left(35));
    EXPECT_EQ(Field(QStringLiteral("LSGroup"), cow->LSIDNo), "201");   // the only group is the default
    EXPECT_EQ(vb::CLng(tags->Item(vb::Variant(QStringLiteral("UK100001200001")))), cow->LSIDNo);
    EXPECT_EQ(started, 3);
    EXPECT_EQ(lastUpdate, 3);
}

TEST_F(CreateLivestockRecords, AnAnimalsMovementsGoInTheOrderOfTheirKeysTexts)
{
    // The key of a movement is its day number in digits, then its type: a
    // purchase goes before a sale of its own day, and a day of four digits
    // (before 18 May 1927) after any of five.
    const struct {
        const char* tag;
        std::vector<std::pair<vb::Date, const char*>> moves;   // as the file gives them
        long purchases, sales;
    } cases[] = {
        {"UK100001300001", {{D(2020, 6, 1), "Y"}, {D(2020, 1, 10), "P"}}, 1, 1},
        {"UK100001300002", {{D(2020, 3, 1), "Y"}, {D(2020, 3, 1), "P"}}, 1, 1},
        {"UK100001300003", {{D(2021, 2, 1), "P"}, {D(2020, 6, 1), "Y"}, {D(2020, 1, 10), "P"}}, 2, 1},
        {"UK100001300004", {{D(1920, 1, 1), "P"}, {D(2020, 6, 1), "Y"}}, 1, 0},
    };
    std::vector<std::shared_ptr<CLivestock>> animals;
    for (const auto& c : cases) {
        animals.push_back(FileAnimal(QString::fromLatin1(c.tag)));
        for (const auto& [date, type] : c.moves) Move(animals.back(), date, QString::fromLatin1(type));
    }
    Create();
    for (std::size_t i = 0; i < animals.size(); ++i) {
        SCOPED_TRACE(cases[i].tag);
        ASSERT_GT(animals[i]->LSIDNo, 0);
        const QString mine = QStringLiteral("InvStkID = %1").arg(animals[i]->LSIDNo);
        EXPECT_EQ(Count(QStringLiteral("Invoice"), mine + QStringLiteral(" AND InvType = 'R'")), cases[i].purchases);
        EXPECT_EQ(Count(QStringLiteral("Invoice"), mine + QStringLiteral(" AND InvType = 'D'")), cases[i].sales);
    }
}

TEST_F(CreateLivestockRecords, ADamNamedBeforeAndAfterHerOwnRowIsLinkedOnceSheIsWritten)
{
    imp->m_lngUnknownDamID = 14;
    imp->m_lngUnknownSireID = 15;
    const auto animal = [&](int n) { return FileAnimal(QStringLiteral("UK10000140000%1").arg(n)); };
    // One dam named by her own key, the other as a dam line names her, by
    // a key of her tag alone (found through the tags written).
    auto firstOfOwn = animal(1), firstOfOther = animal(2), own = animal(3), other = animal(4),
         secondOfOwn = animal(5), secondOfOther = animal(6), thirdOfOther = animal(7);
    const auto name = [](const std::shared_ptr<CLivestock>& calf, const QString& key, const QString& tag) {
        for (const auto& parent : {calf->GeneticDam(), calf->SurrogateDam()}) {
            parent->Identifier = key;
            parent->EarTag = tag;
            parent->Sex = QStringLiteral("C");
        }
    };
    for (const auto& calf : {firstOfOwn, secondOfOwn}) name(calf, own->Identifier, own->EarTag);
    for (const auto& calf : {firstOfOther, secondOfOther, thirdOfOther})
        name(calf, QStringLiteral("DAM ") + other->EarTag, other->EarTag);
    for (const auto& a : {firstOfOwn, firstOfOther, own, other, secondOfOwn, secondOfOther, thirdOfOther})
        Move(a, D(2020, 1, 10), QStringLiteral("B"));
    Create();
    const auto parents = [&](const std::shared_ptr<CLivestock>& a) {
        return Text(QStringLiteral("SELECT LSGenDamID & '|' & LSDamID FROM Livestock WHERE LSIDNo = %1").arg(a->LSIDNo));
    };
    ASSERT_GT(own->LSIDNo, 0);
    ASSERT_GT(other->LSIDNo, 0);
    EXPECT_EQ(parents(firstOfOwn), QStringLiteral("14|14"));
    EXPECT_EQ(parents(firstOfOther), QStringLiteral("14|14"));
    EXPECT_EQ(parents(secondOfOwn), QStringLiteral("%1|%1").arg(own->LSIDNo));
    EXPECT_EQ(parents(secondOfOther), QStringLiteral("%1|%1").arg(other->LSIDNo));
    EXPECT_EQ(parents(thirdOfOther), QStringLiteral("%1|%1").arg(other->LSIDNo));
}

TEST_F(CreateLivestockRecords, ATagAlreadyOnFileGivesAnInvalidTagAndTheDictionaryKeepsTheLastNumber)
{
    auto first = FileAnimal(QStringLiteral("UK100001300001"));
    auto second = FileAnimal(QStringLiteral("UK100001300002"));
    second->EarTag = first->EarTag;   // two animals of the file under one tag
    for (const auto& a : {first, second}) Move(a, D(2020, 1, 10), QStringLiteral("B"));
    const long animals = Count(QStringLiteral("Livestock"));
    const long lines = Count(QStringLiteral("Invoice"));
    // As in an import: inside its one transaction, the refused tag leaves nothing behind.
    db->BeginTrans();
    Create();
    db->CommitTrans();

    ASSERT_GT(first->LSIDNo, 0);
    ASSERT_GT(second->LSIDNo, 0);
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals + 2);
    EXPECT_EQ(Count(QStringLiteral("Invoice")), lines + 2);
    EXPECT_EQ(Field(QStringLiteral("LSEarTag"), first->LSIDNo), "UK100001300001");
    EXPECT_TRUE(Field(QStringLiteral("LSEarTag"), second->LSIDNo).startsWith(QStringLiteral("INVALID")));
    EXPECT_EQ(vb::CLng(tags->Item(vb::Variant(QStringLiteral("UK100001300001")))), second->LSIDNo);
    EXPECT_EQ(rejected->Count(), 0);
    // A birth on the farm: the source is the herd's own business.
    EXPECT_EQ(Long(QStringLiteral("SELECT InvNAID FROM Invoice WHERE InvStkID = %1").arg(first->LSIDNo)), 1);
}

TEST_F(CreateLivestockRecords, GroupsByNameAreMadeOnceAndFoundByLaterAnimals)
{
    for (const char* tag : {"UK100001400001", "UK100001400002"}) {
        auto a = FileAnimal(QString::fromLatin1(tag));
        a->LSGroupDesc = QStringLiteral("Dry*");   // a file's name; its star matches only itself
        Move(a, D(2020, 1, 10), QStringLiteral("P"), 5);
    }
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 202, 'Dry Cows')");
    const long groupsBefore = Count(QStringLiteral("StockLocGroup"));
    Create();
    EXPECT_EQ(Count(QStringLiteral("StockLocGroup")), groupsBefore + 1);
    const long group = Long(QStringLiteral("SELECT SLGNo FROM StockLocGroup WHERE SLGDesc = 'Dry*'"));
    EXPECT_NE(group, 202);
    for (const auto& a : imp->m_ImportedAnimals->Animals()->NewEnum()) EXPECT_EQ(a->LSGroup, group);
}

TEST_F(CreateLivestockRecords, AMatchedAnimalTakesOnlyItsCodesAndRegisteredNames)
{
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSName, LSSex, LSBreed) VALUES "
        "(901, 'B1', 'UK100001500001', '12', 'OLD NAME', 'F', 'HO')");
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSName, LSSex, LSBreed) VALUES "
        "(902, 'B1', 'UK100001500002', '13', 'KEPT NAME', 'F', 'HO')");
    auto registered = FileAnimal(QStringLiteral("UK100001500001"));
    registered->LSIDNo = 901;
    registered->MgtCode = QString();        // an empty code keeps the stored one
    registered->PedName = QStringLiteral("NEW NAME");
    auto unregistered = FileAnimal(QStringLiteral("UK100001500002"));
    unregistered->LSIDNo = 902;
    unregistered->MgtCode = QStringLiteral("99");
    unregistered->PedName = QStringLiteral("OTHER NAME");
    unregistered->PedigreeRegistered = false;
    const long invoices = Count(QStringLiteral("Invoice"));
    Create();
    EXPECT_EQ(Field(QStringLiteral("LSMgtCode"), 901), "12");
    EXPECT_EQ(Field(QStringLiteral("LSName"), 901), "NEW NAME");
    EXPECT_EQ(Field(QStringLiteral("LSMgtCode"), 902), "99");
    EXPECT_EQ(Field(QStringLiteral("LSName"), 902), "KEPT NAME");
    EXPECT_EQ(Count(QStringLiteral("Invoice")), invoices);
}

// The animals found on file are amended from rows read ahead, and whether
// each has a row of further details is known from one read: one that has
// keeps it as it was, one that has none gets one, a new animal's purchase
// between them changes neither.
TEST_F(CreateLivestockRecords, MatchedAnimalsBesideANewOneKeepOrGetOneRowOfFurtherDetails)
{
    db->BeginTrans();
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSSex, LSBreed) VALUES "
        "(901, 'B1', 'UK100001700001', '12', 'F', 'HO')");
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSSex, LSBreed) VALUES "
        "(902, 'B1', 'UK100001700002', '13', 'F', 'HO')");
    Run("INSERT INTO LSAddInfo (LSALSID, LSABWEBV, LSAPV) VALUES (902, 1.5, 7)");
    auto without = FileAnimal(QStringLiteral("UK100001700001"));
    without->LSIDNo = 901;
    without->MgtCode = QStringLiteral("20");
    auto bought = FileAnimal(QStringLiteral("UK100001700003"));
    Move(bought, D(2020, 1, 10), QStringLiteral("P"), 5);
    auto with = FileAnimal(QStringLiteral("UK100001700002"));
    with->LSIDNo = 902;
    with->MgtCode = QStringLiteral("21");
    Create();
    db->CommitTrans();

    EXPECT_EQ(Field(QStringLiteral("LSMgtCode"), 901), "20");
    EXPECT_EQ(Field(QStringLiteral("LSMgtCode"), 902), "21");
    ASSERT_GT(bought->LSIDNo, 0);
    EXPECT_EQ(Count(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID = 901")), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSAPV FROM LSAddInfo WHERE LSALSID = 901")), 0);
    EXPECT_EQ(Count(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID = 902")), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSAPV FROM LSAddInfo WHERE LSALSID = 902")), 7);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSABWEBV * 10 FROM LSAddInfo WHERE LSALSID = 902")), 15);
    EXPECT_EQ(Count(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID = %1").arg(bought->LSIDNo)), 0);
}

TEST_F(CreateLivestockRecords, AUsageFileMakesOnlyAnimalsMarkedNewAndLeavesMatchedOnes)
{
    imp->Init(CImportFile::kUsageCsv);
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSMgtCode, LSSex, LSBreed) VALUES "
        "(901, 'B1', 'UK100001600001', '12', 'F', 'HO')");
    auto matched = FileAnimal(QStringLiteral("UK100001600001"));
    matched->LSIDNo = 901;
    matched->MgtCode = QStringLiteral("77");
    auto marked = FileAnimal(QStringLiteral("UK100001600002"));
    marked->LSIDNo = -1;
    auto unmarked = FileAnimal(QStringLiteral("UK100001600003"));
    for (const auto& a : {marked, unmarked}) Move(a, D(2020, 1, 10), QStringLiteral("P"), 5);
    Create();
    EXPECT_EQ(Field(QStringLiteral("LSMgtCode"), 901), "12");
    EXPECT_GT(marked->LSIDNo, 0);
    EXPECT_EQ(unmarked->LSIDNo, 0);
    EXPECT_EQ(Field(QStringLiteral("LSComment"), marked->LSIDNo), "");
}

TEST_F(CreateLivestockRecords, ABullOfTheSemenListIsRegisteredUnderItsListNames)
{
    SemenListBull(QStringLiteral("LIST BULL"), QStringLiteral("1"), QStringLiteral("P123"), QStringLiteral("HO4321"));
    auto bull = FileAnimal(QStringLiteral("UK100001700001"), QStringLiteral("B"));
    bull->FHNo = QStringLiteral("HO4321");
    bull->PedigreeRegistered = false;
    Move(bull, D(2020, 1, 10), QStringLiteral("P"), 5);
    auto refBull = FileAnimal(QStringLiteral("UK100001700002"), QStringLiteral("B"));
    refBull->LSDeleteInd = QStringLiteral("R");
    refBull->PedNo = QStringLiteral("P999");
    refBull->DOBDefault = true;
    Create();
    ASSERT_GT(bull->LSIDNo, 0);
    EXPECT_TRUE(bull->PedigreeRegistered);
    EXPECT_EQ(Field(QStringLiteral("LSName"), bull->LSIDNo), "LIST BULL");
    EXPECT_EQ(Field(QStringLiteral("LSPedNo"), bull->LSIDNo), "P123");
    EXPECT_EQ(imp->FindSireNumber(sires, QStringLiteral("HO4321"), QString(), QString(), QString()), bull->LSIDNo);
    // The reference bull: a bare row with the default birth date, found by its pedigree number.
    ASSERT_GT(refBull->LSIDNo, 0);
    EXPECT_EQ(Field(QStringLiteral("LSDeleteInd"), refBull->LSIDNo), "R");
    EXPECT_EQ(Field(QStringLiteral("LSComment"), refBull->LSIDNo), "CDL Load Ref Animal");
    EXPECT_EQ(Long(QStringLiteral("SELECT Year(LSDOB) FROM Livestock WHERE LSIDNo = %1").arg(refBull->LSIDNo)), 1985);
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QStringLiteral("P999"), QString(), QString()), refBull->LSIDNo);
    EXPECT_EQ(Count(QStringLiteral("Invoice"), QStringLiteral("InvStkID = %1").arg(refBull->LSIDNo)), 0);
}

// On a data set whose sex table has no heifer, a heifer of the file is
// rejected, in the herd or as a reference animal, and nothing of her is
// written; the cow beside her is imported.
TEST_F(CreateLivestockRecords, AnAnimalOfASexTheDataSetLacksIsRejected)
{
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'H'");
    auto heifer = FileAnimal(QStringLiteral("UK100001900001"), QStringLiteral("H"));
    Move(heifer, D(2020, 1, 10), QStringLiteral("P"), 5);
    auto refHeifer = FileAnimal(QStringLiteral("UK100001900002"), QStringLiteral("H"));
    refHeifer->LSDeleteInd = QStringLiteral("R");
    auto cow = FileAnimal(QStringLiteral("UK100001900003"));
    Move(cow, D(2020, 1, 10), QStringLiteral("P"), 5);
    const long invoices = Count(QStringLiteral("Invoice"));
    db->BeginTrans();
    Create();
    db->CommitTrans();

    EXPECT_EQ(Count(QStringLiteral("Livestock"), QStringLiteral("LSEarTag LIKE 'UK1000019*'")), 1);
    EXPECT_EQ(Count(QStringLiteral("Livestock"), QStringLiteral("LSSex = 'H'")), 0);
    EXPECT_EQ(Count(QStringLiteral("Livestock"), QStringLiteral("LSEarTag LIKE 'INVALID*'")), 0);
    ASSERT_GT(cow->LSIDNo, 0);
    EXPECT_EQ(Count(QStringLiteral("Invoice")), invoices + 1);
    ASSERT_TRUE(rejected);
    EXPECT_TRUE(rejected->Exists(vb::Variant(QStringLiteral("UK100001900001"))));
    EXPECT_TRUE(rejected->Exists(vb::Variant(QStringLiteral("UK100001900002"))));
    EXPECT_EQ(rejected->Count(), 2);
}

// A calf written after her dams holds them in her row from the start, her
// surrogate as her dam where the file names another; a calf written before
// her dam, or whose dam the file lacks, holds "UNKNOWN DAM" until the
// genealogy links her.  Either way the rows end as the genealogy links them,
// each linked calf with its row of further details.
TEST_F(CreateLivestockRecords, ACalfWrittenAfterHerDamsHoldsThemFromTheStart)
{
    imp->m_lngUnknownDamID = 14;
    imp->m_lngUnknownSireID = 15;
    const auto animal = [&](int n) { return FileAnimal(QStringLiteral("UK10000190000%1").arg(n)); };
    auto dam = animal(1), foster = animal(2), calf = animal(3), fostered = animal(4), early = animal(5),
         stranger = animal(6), late = animal(7), unlinked = animal(8), placeholder = animal(9);
    const auto name = [](const std::shared_ptr<CLivestock>& parent, const QString& tag) {
        parent->Identifier = tag;
        parent->EarTag = tag;
        parent->Sex = QStringLiteral("C");
    };
    for (const auto& [c, genetic, surrogate] :
         {std::tuple{calf, dam->EarTag, dam->EarTag}, std::tuple{fostered, dam->EarTag, foster->EarTag},
          std::tuple{early, late->EarTag, late->EarTag},
          std::tuple{stranger, QStringLiteral("UK100001999999"), QStringLiteral("UK100001999999")},
          std::tuple{unlinked, dam->EarTag, dam->EarTag}, std::tuple{placeholder, dam->EarTag, dam->EarTag}}) {
        name(c->GeneticDam(), genetic);
        name(c->SurrogateDam(), surrogate);
    }
    for (const auto& a : {dam, foster, calf, fostered, early, stranger, late, unlinked, placeholder})
        Move(a, D(2020, 1, 10), QStringLiteral("B"));
    Create();
    const auto parents = [&](const std::shared_ptr<CLivestock>& a) {
        return Text(QStringLiteral("SELECT LSGenDamID & '|' & LSDamID & '|' & LSSireID FROM Livestock WHERE LSIDNo = %1")
                        .arg(a->LSIDNo));
    };
    const auto of = [](const std::shared_ptr<CLivestock>& genetic, const std::shared_ptr<CLivestock>& carrier) {
        return QStringLiteral("%1|%2|15").arg(genetic->LSIDNo).arg(carrier->LSIDNo);
    };
    EXPECT_EQ(parents(calf), of(dam, dam));
    EXPECT_EQ(parents(fostered), of(dam, foster));
    EXPECT_EQ(parents(early), QStringLiteral("14|14|15"));
    EXPECT_EQ(parents(stranger), QStringLiteral("14|14|15"));
    // Written with her dam, the genealogy then finding none for her, or
    // only the placeholder: her row holds "UNKNOWN DAM" again, as if never
    // linked.
    EXPECT_EQ(parents(unlinked), of(dam, dam));
    EXPECT_EQ(parents(placeholder), of(dam, dam));
    for (const auto& parent : {unlinked->GeneticDam(), unlinked->SurrogateDam()}) {
        parent->Identifier.clear();
        parent->EarTag.clear();
    }
    placeholder->GeneticDam()->LSIDNo = 14;
    placeholder->SurrogateDam()->LSIDNo = 14;

    vb::DictionaryPtr sireKeys = std::make_shared<vb::Dictionary>();
    imp->UpdateGenealogy(QStringLiteral("B1"), sires, tags, 0, 0, Animals(), breeds, sireKeys);
    EXPECT_EQ(parents(calf), of(dam, dam));
    EXPECT_EQ(parents(fostered), of(dam, foster));
    EXPECT_EQ(parents(early), of(late, late));
    const long made = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK100001999999'"));
    EXPECT_EQ(parents(stranger), QStringLiteral("%1|%1|15").arg(made));
    EXPECT_EQ(parents(unlinked), QStringLiteral("14|14|15"));
    EXPECT_EQ(parents(placeholder), QStringLiteral("14|14|15"));
    for (const auto& c : {calf, fostered, early, stranger, unlinked, placeholder})
        EXPECT_EQ(Count(QStringLiteral("LSAddInfo"), QStringLiteral("LSALSID = %1").arg(c->LSIDNo)),
                  c == unlinked || c == placeholder ? 0 : 1)
            << c->EarTag.toStdString();
    EXPECT_EQ(calf->GeneticDam()->LSIDNo, dam->LSIDNo);
    EXPECT_EQ(fostered->SurrogateDam()->LSIDNo, foster->LSIDNo);
}

TEST_F(CreateLivestockRecords, AFailingStepIsRaisedNotPassedOver)
{
    // A stock type without groups cannot place its animals.
    Run("DELETE FROM StockLocGroup WHERE SLGType = 'B1'");
    auto cow = FileAnimal(QStringLiteral("UK100001800001"));
    Move(cow, D(2020, 1, 10), QStringLiteral("P"), 5);
    EXPECT_THROW(Create(), vb::Error);
    EXPECT_EQ(Count(QStringLiteral("Livestock"), QStringLiteral("LSEarTag = 'UK100001800001'")), 0);
}

} // namespace
