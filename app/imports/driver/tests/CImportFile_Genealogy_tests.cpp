// Linking imported animals to their parents after they were written.
#include "app/imports/driver/tests/ImportAnimalsDataSet.h"

#include <gtest/gtest.h>

namespace {

// Stores animals directly in the Livestock table, names parents on the matching objects, runs the
// genealogy step once and reads the links back from the rows. Written makes a row and an object
// under one number, Parent names a parent on that object, and Update hands over the animals with
// dictionaries that start empty. Rows and parents must be in place before Update, and a row count
// is taken just before it where a test checks how many reference animals were made.
class UpdateGenealogy : public xavtest::ImportAnimalsDataSetTest {
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so without this wrapper a
        // failed base set-up would run on into the lines below.
        ASSERT_NO_FATAL_FAILURE(ImportAnimalsDataSetTest::SetUp());
        // The reference data set's placeholder parents.
        ASSERT_EQ(Text(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = 14")).toUpper(), "UNKNOWN DAM");
        // Written puts the same 14 and 15 into its rows as literals, so these numbers and that
        // statement must change together.
        imp->m_lngUnknownDamID = 14;
        imp->m_lngUnknownSireID = 15;
    }
    // A herd animal already written, with the placeholder parents or the given dam.
    std::shared_ptr<CLivestock> Written(const QString& tag, std::int32_t lsid, std::int32_t dam = 14)
    {
        // The third marker stands twice, so one number fills both the genetic dam and the dam; the
        // sire starts as 15.
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDamID, LSGenDamID, LSSireID, LSSex, "
                           "LSBreed) VALUES (%1, 'B1', '%2', %3, %3, 15, 'F', 'HO')")
                .arg(lsid)
                .arg(tag)
                .arg(dam));
        auto a = FileAnimal(tag);
        a->LSIDNo = lsid;
        return a;
    }
    static void Parent(const std::shared_ptr<CLivestock>& p, const QString& tag, const QString& sex)
    {
        // The tag serves as identifier too. A parent with a tag but no identifier is not linked,
        // as the last test shows.
        p->Identifier = tag;
        p->EarTag = tag;
        p->Sex = sex;
    }
    void Update()
    {
        imp->UpdateGenealogy(QStringLiteral("B1"), sires, tags, 0, 0, Animals(), breeds, sireKeys);
    }
    // Text that is no number reads as 0, so an empty link looks the same as a stored 0.
    long Parents(const QString& field, std::int32_t lsid) { return Field(field, lsid).toLong(); }

    // The test framework builds a new fixture for each test, so nothing collected here carries
    // over. Tests look into sires and tags after Update to see what it entered.
    vb::DictionaryPtr sires = std::make_shared<vb::Dictionary>();
    vb::DictionaryPtr tags = std::make_shared<vb::Dictionary>();
    vb::DictionaryPtr breeds = std::make_shared<vb::Dictionary>();
    vb::DictionaryPtr sireKeys = std::make_shared<vb::Dictionary>();
};

TEST_F(UpdateGenealogy, ASireOfTheFileIsLinkedAndAnUnknownSireIsMadeOnce)
{
    auto fileBull = Written(QStringLiteral("UK100002100001"), 2001);
    auto calf1 = Written(QStringLiteral("UK100002100002"), 2002);
    auto calf2 = Written(QStringLiteral("UK100002100003"), 2003);
    Parent(calf1->Sire(), QStringLiteral("UK100002100001"), QStringLiteral("B"));   // the file's own bull
    for (const auto& c : {calf2, fileBull}) {
        Parent(c->Sire(), QStringLiteral("UK999999900001"), QStringLiteral("B"));
        c->Sire()->PedNo = QStringLiteral("P1");
        c->Sire()->DOB = D(2012, 5, 6);
        c->Sire()->DOBDefault = true;   // a parent keeps the date the file gave
    }
    // Counted after the three rows are written, so the one extra row expected below can only come
    // from Update.
    const long rows = Count(QStringLiteral("Livestock"));
    Update();

    EXPECT_EQ(Parents(QStringLiteral("LSSireID"), 2002), 2001);
    EXPECT_EQ(Count(QStringLiteral("Livestock")), rows + 1);   // one reference sire for both
    const long made = Parents(QStringLiteral("LSSireID"), 2003);
    EXPECT_EQ(Parents(QStringLiteral("LSSireID"), 2001), made);
    EXPECT_EQ(Field(QStringLiteral("LSDeleteInd"), made), "R");
    EXPECT_EQ(Long(QStringLiteral("SELECT Year(LSDOB) FROM Livestock WHERE LSIDNo = %1").arg(made)), 2012);
    EXPECT_EQ(Field(QStringLiteral("LSComment"), made), "CDL Load Ref Animal");
    // The new sire can be found by pedigree number alone, so Update has also entered it in the
    // sires dictionary.
    EXPECT_EQ(imp->FindSireNumber(sires, QString(), QStringLiteral("P1"), QString(), QString()), made);
    EXPECT_EQ(calf2->Sire()->LSIDNo, made);
    // The dams were not named: the placeholder stays.
    EXPECT_EQ(Parents(QStringLiteral("LSDamID"), 2002), 14);
}

TEST_F(UpdateGenealogy, AnInvalidTaggedSireOfTheSemenListIsMadeUnderItsAICode)
{
    SemenListBull(QStringLiteral("LIST BULL"), QStringLiteral("1"), QStringLiteral("P55"), QStringLiteral("HO5555"));
    auto calf = Written(QStringLiteral("UK100002200001"), 2101);
    Parent(calf->Sire(), QStringLiteral("INVALID7"), QStringLiteral("B"));
    // The code matches the semen list entry above, which supplies the name; the tag of the new row
    // becomes HO5555 instead of INVALID7.
    calf->Sire()->FHNo = QStringLiteral("HO5555");
    Update();
    const long sire = Parents(QStringLiteral("LSSireID"), 2101);
    EXPECT_EQ(Field(QStringLiteral("LSEarTag"), sire), "HO5555");
    EXPECT_EQ(Field(QStringLiteral("LSName"), sire), "LIST BULL");
    // Both the code and the invalid tag lead to the one new row.
    EXPECT_EQ(vb::CLng(tags->Item(vb::Variant(QStringLiteral("HO5555")))), sire);
    EXPECT_EQ(vb::CLng(tags->Item(vb::Variant(QStringLiteral("INVALID7")))), sire);
}

TEST_F(UpdateGenealogy, AGeneticDamAloneReplacesOnlyAMissingOrPlaceholderDam)
{
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSBreed) VALUES (2200, 'B1', 'UK100002300000', "
        "'C', 'HO')");
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSSex, LSBreed) VALUES (2209, 'B1', 'UK100002300009', "
        "'C', 'HO')");
    QString damTag = QStringLiteral("UK100002300000"), damKey = damTag;
    // Cow 2200 is entered among the existing animals because the calves name her tag. Cow 2209
    // needs only her row, since no calf names her.
    imp->m_ExistingAnimals->Animals()->Create(damTag, QString(), damKey, 2200);
    const struct {
        std::int32_t lsid, storedDam;
        long expectedDam;
    } cases[] = {
        {2201, 14, 2200},    // the placeholder: the genetic dam carried the calf
        {2202, 0, 2200},      // no dam at all
        {2203, 2209, 2209},   // a recorded surrogate stays
        {2204, 2200, 2200},   // linked so already: the row stays as it is
    };
    for (const auto& c : cases) {
        // The last digit comes from the number: 2203 gives UK100002300003. The digits 0 and 9 are
        // taken by the two cows.
        auto calf = Written(QStringLiteral("UK10000230000%1").arg(c.lsid - 2200), c.lsid, c.storedDam);
        Parent(calf->GeneticDam(), QStringLiteral("UK100002300000"), QStringLiteral("C"));
    }
    Update();
    for (const auto& c : cases) {
        // Written stored 2209 in both dam fields of calf 2203. Her genetic dam changes to 2200
        // while her dam stays 2209, so the two fields are decided separately.
        EXPECT_EQ(Parents(QStringLiteral("LSGenDamID"), c.lsid), 2200) << c.lsid;
        EXPECT_EQ(Parents(QStringLiteral("LSDamID"), c.lsid), c.expectedDam) << c.lsid;
    }
}

TEST_F(UpdateGenealogy, LinksThatDidNotChangeOrNameNobodyAreNotRewritten)
{
    auto unchanged = Written(QStringLiteral("UK100002400001"), 2301);
    // The row still holds 15 while the object says 2300, so a rewrite of this unchanged link would
    // show up as 2300 below.
    unchanged->Sire()->Identifier = QStringLiteral("X");
    unchanged->Sire()->LSIDNo = 2300;
    unchanged->Sire()->OldLSIDNo = 2300;   // the link the data set already has
    auto anonymous = Written(QStringLiteral("UK100002400002"), 2302);
    anonymous->Sire()->EarTag = QStringLiteral("UK999");   // a tag but no identifier
    const long rows = Count(QStringLiteral("Livestock"));
    Update();
    EXPECT_EQ(Parents(QStringLiteral("LSSireID"), 2301), 15);
    EXPECT_EQ(Parents(QStringLiteral("LSSireID"), 2302), 15);
    EXPECT_EQ(Count(QStringLiteral("Livestock")), rows);
}

} // namespace
