// The direct-write form of creating imported animals: rows written here,
// numbered from counters written back at the end.
#include "app/imports/driver/tests/ImportAnimalsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Runs the direct-write step on a data set and checks the rows and counters it leaves behind. A
// test prepares file animals and their moves, reads the counters in Control, then calls Create.
// After that LSIDNo on an animal holds the number it was given, so its rows are found by that
// number, and documents by their offset from the counter read beforehand.
class CreateLivestockRecordsDirect : public xavtest::ImportAnimalsDataSetTest {
protected:
    void Create()
    {
        imp->CreateLivestockRecordsDirect(imp->Enterprise(), pedNos, tags, Animals(), breeds, rejected);
    }
    long Counter(const char* field) { return Long(QStringLiteral("SELECT %1 FROM Control").arg(QString::fromLatin1(field))); }
    // These start as null pointers and the tests read pedNos and tags after Create, so the step
    // itself has to make them; only breeds is handed over ready made.
    vb::DictionaryPtr pedNos, tags, rejected;
    vb::DictionaryPtr breeds = std::make_shared<vb::Dictionary>();
};

TEST_F(CreateLivestockRecordsDirect, TwoBirthsAndASaleTakeThreeDocumentsAndTwoAnimalNumbers)
{
    auto cow = FileAnimal(QStringLiteral("UK100003100001"));
    auto bull = FileAnimal(QStringLiteral("UK100003100002"), QStringLiteral("B"));
    bull->PedNo = QStringLiteral("p42");
    Move(cow, D(2020, 1, 10), QStringLiteral("B"));
    Move(bull, D(2020, 2, 10), QStringLiteral("B"));
    Move(bull, D(2020, 9, 10), QStringLiteral("Y"), 5);
    // Must be read before Create, as the numbers expected below are offsets from these: inv is the
    // cow's birth, inv + 2 the bull's sale.
    const long inv = Counter("CFNextInv"), stock = Counter("CFNextStockID");
    Create();

    EXPECT_EQ(Counter("CFNextInv"), inv + 3);
    EXPECT_EQ(Counter("CFNextStockID"), stock + 2);
    EXPECT_EQ(cow->LSIDNo, stock);
    EXPECT_EQ(bull->LSIDNo, stock + 1);
    // The counter moved by two for the two animals alone, so the unknown dam and sire linked here
    // took no number from it.
    ASSERT_GT(imp->m_lngUnknownDamID, 0);
    EXPECT_EQ(Field(QStringLiteral("LSDamID"), cow->LSIDNo), QString::number(imp->m_lngUnknownDamID));
    EXPECT_EQ(Field(QStringLiteral("LSSireID"), cow->LSIDNo), QString::number(imp->m_lngUnknownSireID));
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvID = %1").arg(inv + 2)), "Sale of UK100003100002");
    EXPECT_EQ(Long(QStringLiteral("SELECT InvNAID FROM Invoice WHERE InvID = %1").arg(inv)), 1);   // born at home
    EXPECT_EQ(Long(QStringLiteral("SELECT MoveQty FROM Movements WHERE MoveInvID = %1").arg(inv + 2)), 2);
    EXPECT_EQ(Text(QStringLiteral("SELECT MoveSubType FROM Movements WHERE MoveInvID = %1").arg(inv + 2)), "Y");
    // The animal was given p42 in small letters; the lookup by P42 has to find it all the same.
    EXPECT_EQ(vb::CLng(pedNos->Item(vb::Variant(QStringLiteral("P42")))), bull->LSIDNo);
    EXPECT_EQ(vb::CLng(tags->Item(vb::Variant(QStringLiteral("UK100003100001")))), cow->LSIDNo);
}

TEST_F(CreateLivestockRecordsDirect, AnAnimalKeptWithoutIndividualRecordsIsTaggedByItsNumber)
{
    ASSERT_TRUE(xavora::pf->IsAniTypeDiary(QStringLiteral("S1")));
    imp->Enterprise(QStringLiteral("S1"));
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('S1', 250, 'Flock')");
    auto ewes = FileAnimal(QStringLiteral("EWES1"));
    ewes->LSIDType = QStringLiteral("S1");
    ewes->Sex = QStringLiteral("E");
    Move(ewes, D(2020, 1, 10), QStringLiteral("P"), 5);
    Create();
    ASSERT_GT(ewes->LSIDNo, 0);
    // The file's own tag EWES1 is not kept: an animal numbered 12 would be tagged #12.
    EXPECT_EQ(Field(QStringLiteral("LSEarTag"), ewes->LSIDNo), QStringLiteral("#%1").arg(ewes->LSIDNo));
}

TEST_F(CreateLivestockRecordsDirect, AReturnAfterASaleIsRecordedOnTheRowWrittenFirst)
{
    auto cow = FileAnimal(QStringLiteral("UK100003300001"));
    Move(cow, D(2020, 1, 10), QStringLiteral("P"), 5);
    Move(cow, D(2020, 5, 10), QStringLiteral("Y"), 5);
    Move(cow, D(2020, 9, 10), QStringLiteral("P"), 5);
    const long rows = Count(QStringLiteral("Livestock"));
    Create();
    // Three moves of one animal add one Livestock row, and all three movements hang on its number.
    EXPECT_EQ(Count(QStringLiteral("Livestock")), rows + 1);
    EXPECT_EQ(Count(QStringLiteral("Movements"), QStringLiteral("MoveLSID = %1").arg(cow->LSIDNo)), 3);
}

} // namespace

namespace {

TEST_F(CreateLivestockRecordsDirect, ARowThatCannotBeSavedEndsTheStepWithTheCountersUntouched)
{
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSBreed) VALUES (950, 'B1', 'UK100003400001', 'F', "
        "'HO')");
    auto first = FileAnimal(QStringLiteral("UK100003400002"));
    auto clash = FileAnimal(QStringLiteral("UK100003400001"));   // a tag already on file, not matched
    for (const auto& a : {first, clash}) Move(a, D(2020, 1, 10), QStringLiteral("B"));
    const long inv = Counter("CFNextInv"), stock = Counter("CFNextStockID");
    EXPECT_THROW(Create(), vb::Error);
    // The failing row must not leave the counters part way, even with an acceptable animal in the
    // same run.
    EXPECT_EQ(Counter("CFNextInv"), inv);
    EXPECT_EQ(Counter("CFNextStockID"), stock);
}

} // namespace
