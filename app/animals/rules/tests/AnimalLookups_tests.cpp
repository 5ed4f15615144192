// Finding animals by ear tag, management code and electronic identifier,
// the default management code of young stock and the tag bucket.
#include "app/animals/rules/AnimalLookups.h"
#include "app/animals/rules/EarTags.h"
#include "app/animals/rules/tests/MovementFixture.h"
#include "platform/forms/Label.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using Temp_Shared_Stuff::AnimalMatch;

// Checks the animal look-ups against small herds whose right answers are known. This fixture
// writes seven animals whose delete indicator or type settles the outcome without movements;
// AnimalLookupsWithStatus further down gives two animals a purchase, so that their status has to
// be worked out. GoogleTest runs SetUp before each test, so a test starts from these rows and adds
// only what it needs. The look-ups hand back their findings through reference arguments, and
// several tests fill these with a marker or renew them between calls to show what is written and
// what is left alone.
class AnimalLookups : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as it provides the db that the next line fills with tables.
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        // Reference, deleted and tag-less animals need no movements for a status.
        Animal(1, "BD", "UK123456100099", "R", "F", "D1", "0826000000012345");
        Animal(2, "BD", "UK123456300011", "D", "F", "D2", "ABC1");
        // The field record: it has a tag, a management code and an identifier, so each kind of
        // look-up can be shown to pass it over or find it.
        Animal(3, "F1", "FIELD1", "", "Z", "F1", "77");
        Animal(4, "SG", "#4", "R", "M", "S1", "");     // a ram: the sex code is in the table twice
        Animal(5, "BB", "TWIN", "R", "M", "", "");
        // Animals 5 and 6 share a tag, for the case of several matches.
        Animal(6, "BB", "TWIN", "R", "M", "", "");
        // The blanks inside this tag are needed by the look-up that ignores them.
        Animal(7, "SE", "UK 0123 45678", "N", "E", "", "");
    }
    // The texts go between quotes as they are, so they must not contain an apostrophe. They are
    // filled in by a single arg call, so a percent sign and digit in one of them would not be
    // taken for a later place.
    void Animal(long id, const char* type, const char* tag, const char* ind, const char* sex, const char* mgt,
                const char* eid)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex, LSMgtCode, LSEID) "
                           "VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7')")
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(tag), QLatin1String(ind), QLatin1String(sex),
                     QLatin1String(mgt), QLatin1String(eid)));
    }
};

TEST_F(AnimalLookups, EarTagFindsOneSeveralOrNone)
{
    AnimalMatch m;
    // Blanks around the tag do not matter: two before and one after still find animal 1.
    ASSERT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("  UK123456100099 "), m));
    EXPECT_EQ(m.lngLSIDNo, 1);
    EXPECT_EQ(m.lngMatches, 1);
    EXPECT_EQ(m.strStatus, QStringLiteral("R"));
    EXPECT_EQ(m.strRealSex, QStringLiteral("F"));
    EXPECT_EQ(m.strLSIDType, QStringLiteral("BD"));
    EXPECT_FALSE(m.blnDiary);

    // A fresh result each time, so that a value left by the previous look-up cannot satisfy a
    // check.
    m = AnimalMatch();
    ASSERT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("UK123456300011"), m));
    EXPECT_EQ(m.strStatus, QStringLiteral("E"));   // deleted

    m = AnimalMatch();
    ASSERT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("#4"), m));
    EXPECT_EQ(m.lngMatches, 1);   // not two for the sex code held twice
    EXPECT_TRUE(m.blnDiary);
    EXPECT_EQ(m.strRealSex, QStringLiteral("M"));

    m = AnimalMatch();
    // Several matches still answer true, but the id stays 0. A caller has to look at the id or the
    // count before using the animal.
    ASSERT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("TWIN"), m));
    EXPECT_EQ(m.lngLSIDNo, 0);
    EXPECT_EQ(m.lngMatches, 2);

    // A field record is never found; a contained "#" is literal; a quote is
    // only text.
    m = AnimalMatch();
    EXPECT_FALSE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("FIELD1"), m));
    // With false as third argument a part of the tag is enough. Only "#4" contains the character;
    // taken as a Jet wildcard it would stand for any digit and match most of the herd.
    EXPECT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("#"), m, false));
    EXPECT_EQ(m.lngLSIDNo, 4);
    EXPECT_FALSE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("X' OR 'A'='A"), m));
    // This look-up does return the field record that FindAnimalByEarTag refuses, and it too trims
    // the tag.
    EXPECT_EQ(Animal_Functions::GetLSIDNoByEarTag(QStringLiteral(" FIELD1 ")), 3);
}

// The same tags are looked up with and without a KnownEarTags object alive, each time before and
// after a new animal is added. The two ways must agree on every tag, whatever the answer is.
TEST_F(AnimalLookups, TheTagsKeptOnFileFindWhatTheSearchFinds)
{
    // Mixed case and trailing blanks in the stored tag, where a comparison in memory could easily
    // differ from one made by the database.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex) "
                       "VALUES (8, 'BD', 'Ab12  ', 'R', 'F')"));
    // A letter outside ASCII, looked for below in both cases, tests case folding beyond A to Z.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex) "
                       "VALUES (9, 'BD', '\u00C4B9', 'R', 'F')"));
    const QString tags[] = {QStringLiteral("AB12"),           QStringLiteral("ab12"),
                            QStringLiteral("Ab12 "),          QStringLiteral("aB1"),
                            QStringLiteral("\u00C4B9"),      QStringLiteral("\u00E4b9"),
                            QStringLiteral("\u00C4B9  "),    QStringLiteral("uk123456100099"),
                            QStringLiteral("twin"),           QStringLiteral("NOPE"),
                            QStringLiteral("NEW1"),           QStringLiteral("new1")};
    // Packs found, id and count into one text, so that whole lists can be compared: one match on
    // animal 8 reads 1:8:1, two matches read 1:0:2.
    auto look = [](const QString& tag) {
        AnimalMatch m;
        const bool found = Temp_Shared_Stuff::FindAnimalByEarTag(tag, m, true);
        return QStringLiteral("%1:%2:%3").arg(found).arg(m.lngLSIDNo).arg(m.lngMatches);
    };
    // The row is written by plain SQL, so NoteNewEarTag is called after it to announce the tag.
    auto newAnimal = [&] {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDeleteInd, LSSex) "
                           "VALUES (10, 'BD', 'New1', 'R', 'F')"));
        Temp_Shared_Stuff::NoteNewEarTag(QStringLiteral("New1"));
    };
    // searched and after are filled without kept tags, before and kept with them; searched and
    // before precede the new animal, after and kept follow it.
    QStringList before, after, searched, kept;
    for (const QString& tag : tags) searched << look(tag);
    newAnimal();
    for (const QString& tag : tags) after << look(tag);
    // Takes the new animal out again, so that the second round starts from the same rows and can
    // insert id 10 once more.
    Run(QStringLiteral("DELETE FROM Livestock WHERE LSIDNo = 10"));
    {
        // Lives until the end of the block, so all look-ups of the second round run while it
        // exists.
        const Temp_Shared_Stuff::KnownEarTags known;
        for (const QString& tag : tags) before << look(tag);
        // A tag written while the tags are kept is found by the next look-up.
        newAnimal();
        for (const QString& tag : tags) kept << look(tag);
    }
    EXPECT_EQ(before, searched);
    EXPECT_EQ(kept, after);
    // Without this check the two comparisons above would also hold if neither way ever found the
    // new animal.
    EXPECT_NE(after, searched) << "the new animal is found";
}

TEST_F(AnimalLookups, UnsavedAnimalsAnswerWhenTheDataSetHasNone)
{
    // The first index is the field and the second the animal; column 0 is left empty. Animal 1 has
    // its own tag, a sex and a dam's tag, animal 2 only a type and a sire's tag.
    Temp_Shared_Stuff::UnsavedAnimals rows(26, std::vector<vb::Variant>(3));
    rows[1][1] = QStringLiteral("BD");
    rows[3][1] = QStringLiteral("UK999999100001");
    rows[14][1] = QStringLiteral("M");
    rows[23][1] = QStringLiteral("DAMTAG");
    rows[1][2] = QStringLiteral("BD");
    rows[25][2] = QStringLiteral("SIRETAG");
    struct Case { const char* tag; int skip; bool found; const char* status; const char* sex; };
    // The number after the tag is the column to leave out: with 1, the first animal no longer
    // matches its own tag. For a parent the sex follows from the role, so DAMTAG gives F although
    // the animal naming it is M.
    const Case cases[] = {
        {"UK999999100001", 0, true, "UM", "M"}, {"UK999999100001", 1, false, "", ""},
        {"DAMTAG", 0, true, "UD", "F"},          {"SIRETAG", 0, true, "US", "M"},
    };
    for (const Case& c : cases) {
        AnimalMatch m;
        EXPECT_EQ(Temp_Shared_Stuff::FindAnimalByEarTag(QString::fromLatin1(c.tag), m, true, false,
                                                        QStringLiteral("BD"), c.skip, &rows),
                  c.found)
            << c.tag;
        EXPECT_EQ(m.strStatus, QString::fromLatin1(c.status)) << c.tag;
        EXPECT_EQ(m.strRealSex, QString::fromLatin1(c.sex)) << c.tag;
        // The count stays 0 even when an unsaved animal is found, so 0 matches does not mean that
        // nothing was found.
        EXPECT_EQ(m.lngMatches, 0);
    }
}

TEST_F(AnimalLookups, ManagementCodeAndIdentifier)
{
    AnimalMatch m;
    // A marker: the look-up by management code fills in the id but leaves the status as it was.
    m.strStatus = QStringLiteral("kept");
    ASSERT_TRUE(Animal_Functions::FindAnimalByMgtCode(QStringLiteral("D1"), m));
    EXPECT_EQ(m.lngLSIDNo, 1);
    EXPECT_EQ(m.strStatus, QStringLiteral("kept"));
    EXPECT_FALSE(Animal_Functions::FindAnimalByMgtCode(QStringLiteral("F1"), m));

    // Set to -1 to show that a failed look-up does not touch it.
    std::int32_t id = -1;
    // The identifier is stored with a leading 0 and asked for without it, and still matches.
    EXPECT_TRUE(Animal_Functions::GetLSIDNoByEID(QStringLiteral("826000000012345"), 0, id));
    EXPECT_EQ(id, 1);
    id = -1;
    EXPECT_FALSE(Animal_Functions::GetLSIDNoByEID(QStringLiteral("826000000012345"), 1, id));   // its own
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(Animal_Functions::GetLSIDNoByEID(QStringLiteral("ABC1"), 0, id));
    EXPECT_FALSE(Animal_Functions::GetLSIDNoByEID(QStringLiteral("abc"), 0, id));
    EXPECT_FALSE(Animal_Functions::GetLSIDNoByEID(QStringLiteral("77"), 0, id));   // a field record
    // Animals 4 to 7 are written with an empty identifier, yet an empty one finds none of them.
    EXPECT_FALSE(Animal_Functions::GetLSIDNoByEID(QString(), 0, id));

    // The stored tag is "UK 0123 45678". Compared as it stands it differs by one blank; with true
    // the blanks are ignored and animal 7 is found.
    EXPECT_EQ(Animal_Functions::GetLSIDNoByEarTag(QStringLiteral("UK 012345678")), 0);
    EXPECT_EQ(Animal_Functions::GetLSIDNoByEarTag(QStringLiteral("UK 012345678"), true), 7);
}

TEST_F(AnimalLookups, RowWithStatus)
{
    QString tag, status;
    std::vector<vb::Variant> row;
    ASSERT_TRUE(Temp_Shared_Stuff::GetLSIDNoDetail(7, false, tag, &status, &row));
    EXPECT_EQ(tag, QStringLiteral("UK 0123 45678"));
    EXPECT_EQ(status, QStringLiteral("N"));
    // Pins the length of the row, so a change in the columns returned shows up here.
    EXPECT_EQ(row.size(), 38u);
    ASSERT_TRUE(Temp_Shared_Stuff::GetLSIDNoDetail(2, false, tag, &status));
    EXPECT_EQ(status, QStringLiteral("E"));
    // The second argument decides what a missing animal does: true gives a plain false, false
    // raises an error.
    EXPECT_FALSE(Temp_Shared_Stuff::GetLSIDNoDetail(99, true, tag));
    EXPECT_THROW(Temp_Shared_Stuff::GetLSIDNoDetail(99, false, tag), vb::Error);
}

TEST_F(AnimalLookups, ManagementCodeFromEarTag)
{
    struct Case { const char* country; const char* tag; const char* code; };
    // The code is Y and the last five digits, with a leading 0 replaced by S: 12345 gives Y12345,
    // 01234 gives YS1234. For country I, "00123 7" gives YS0123, the single last digit being left
    // out. Too few digits, letters or country O leave just YS.
    const Case cases[] = {
        {"E", "UK123456701234", "YS1234"}, {"E", "UK123456712345", "Y12345"}, {"E", "UK1234", "YS"},
        {"O", "UK123456712345", "YS"},     {"I", "UK9 123456 00123 7", "YS0123"},
        {"I", "UK9 1234 123456", "Y23456"}, {"I", "UK9 1234 ABCDEF", "YS"},
    };
    for (const Case& c : cases) {
        // The country is read from the globals, not passed, so it has to be set before each call.
        xavora::g->g_strHomeCountry = QString::fromLatin1(c.country);
        EXPECT_EQ(Animal_Functions::MgtCodeFromEarTag(QString::fromLatin1(c.tag)), QString::fromLatin1(c.code)) << c.tag;
    }
}

TEST_F(AnimalLookups, TagBucket)
{
    // Asked before the table exists: the answer is empty, not an error.
    EXPECT_EQ(Animal_Functions::GetTagBucketEID(QStringLiteral("UK123456100099"), true), QString());
    Run("CREATE TABLE TagBucket (TBEarTag TEXT(20), TBEID TEXT(20))");
    Run("INSERT INTO TagBucket VALUES ('UK123456100099', '826000000099')");
    Run("INSERT INTO TagBucket VALUES ('TWICE', '1')");
    Run("INSERT INTO TagBucket VALUES ('TWICE', '2')");
    // Two rows for one tag give no answer, as neither can be preferred.
    EXPECT_EQ(Animal_Functions::GetTagBucketEID(QStringLiteral("TWICE"), true), QString());
    EXPECT_EQ(Animal_Functions::GetTagBucketEID(QStringLiteral("UK123456100099"), false), QStringLiteral("826000000099"));
    EXPECT_EQ(Animal_Functions::GetTagBucketEID(QStringLiteral("UK123456100099"), true), QStringLiteral("826000000099"));
    // Three rows went in and two are left. The call with false leaves its row for the next one to
    // find; the call with true takes it out, and the two TWICE rows stay.
    EXPECT_EQ(Long("SELECT Count(*) FROM TagBucket"), 2);
}

// Animals on the farm get their status from their movements.
class AnimalLookupsWithStatus : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::MovementDataSetTest::SetUp();
        // Both bought from a neighbour.
        Invoice(30, "P", 3, 850.0);
        // Each animal has an invoice of its own, which its movement names in the last argument.
        Invoice(31, "P", 3, 850.0);
        Animal(20, "BD", D(2019, 1, 1), QStringLiteral("UK123456100099"));
        Move(20, "M", "A", D(2021, 3, 10), 1, 30);
        // Differs from animal 20 in its "#" tag and the indicator N.
        Animal(21, "BD", D(2019, 1, 1), QStringLiteral("#21"), QStringLiteral("N"));
        Move(21, "M", "A", D(2021, 3, 10), 1, 31);
    }
};

TEST_F(AnimalLookupsWithStatus, StatusComesFromTheMovementsUnlessTheIndicatorSetsIt)
{
    AnimalMatch m;
    ASSERT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("UK123456100099"), m));
    EXPECT_EQ(m.strStatus, QStringLiteral("A"));
    EXPECT_FALSE(m.blnNoEarTag);
    m = AnimalMatch();
    ASSERT_TRUE(Temp_Shared_Stuff::FindAnimalByEarTag(QStringLiteral("#21"), m));
    // The indicator N shows in blnNoEarTag only; the status still comes from the purchase, as for
    // animal 20.
    EXPECT_EQ(m.strStatus, QStringLiteral("A"));
    EXPECT_TRUE(m.blnNoEarTag);
}

TEST_F(AnimalLookupsWithStatus, ParentTagsOnFile)
{
    struct Case { const char* kind; const char* type; std::int32_t id; bool error; const char* caption; };
    // The cases use a female animal. Named as a sire she raises the error but her id is still
    // returned, whereas the wrong type of stock returns 0, so the id alone does not tell whether
    // the parent is acceptable.
    const Case cases[] = {
        {"D", "BD", 20, false, "On File"},
        {"GD", "BD", 20, false, "On File"},
        {"S", "BD", 20, true, "*FEMALE*"},
        {"D", "SE", 0, true, "*BOVINE*"},
    };
    for (const Case& c : cases) {
        // New labels for each case, so a caption cannot be left over from the one before.
        forms::Label sire, dam, genDam;
        bool error = false;
        // Lower case and a leading blank still find the tag on file. The text is passed as a
        // changeable reference and is therefore made anew each time.
        QString tag = QStringLiteral(" uk123456100099");
        EXPECT_EQ(Temp_Shared_Stuff::ValidateParentEarTag(error, tag, QString::fromLatin1(c.kind),
                                                          QString::fromLatin1(c.type), &sire, &dam, &genDam),
                  c.id)
            << c.kind << c.type;
        EXPECT_EQ(error, c.error) << c.kind << c.type;
        // Each kind writes to its own label; GD is what remains after S and D.
        const forms::Label& shown = QLatin1String(c.kind) == "S" ? sire : QLatin1String(c.kind) == "D" ? dam : genDam;
        EXPECT_EQ(shown.Caption(), QString::fromLatin1(c.caption)) << c.kind << c.type;
    }
    // A tag not on file is no parent and no error.
    forms::Label dam;
    bool error = false;
    QString tag = QStringLiteral("UK123456400011");
    // Labels not concerned may be null. The result 0 without an error means the tag is simply
    // unknown.
    EXPECT_EQ(Temp_Shared_Stuff::ValidateParentEarTag(error, tag, QStringLiteral("D"), QStringLiteral("BD"), nullptr,
                                                      &dam, nullptr),
              0);
    EXPECT_FALSE(error);
}

} // namespace
