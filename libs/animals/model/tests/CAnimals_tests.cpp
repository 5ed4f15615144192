// The animal collection: finding an animal by key, alias identification,
// formatted ear tag and electronic identification, and the made-up identities.
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include <gtest/gtest.h>

namespace CAnimals_tests {

namespace {

class CAnimalsTest : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        run("CREATE TABLE Livestock (LSID LONG, LSEarTag TEXT(30))");
        ulvanimals::g = g;
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ScratchDataSet::TearDown();
    }
    CAnimals animals;  // made before the data set: no made-up tags stored
};

QString S(const char* s) { return QString::fromLatin1(s); }

} // namespace

TEST_F(CAnimalsTest, MadeUpTagsFollowTheHighestStored)
{
    for (const char* tag : {"INVALID7", "INVALID12", "INVALID", "INVALIDX", "UK123"})
        run(QStringLiteral("INSERT INTO Livestock (LSEarTag) VALUES ('%1')").arg(S(tag)));
    CAnimals fresh;
    EXPECT_EQ(fresh.InvalidNo(), 13);
    QString tag, id;
    auto a = fresh.Create(tag, QString(), id);
    EXPECT_EQ(tag, S("INVALID13"));
    EXPECT_EQ(id, S("LS_MAIN_ID_1"));
    EXPECT_EQ(fresh.Item(S("LS_MAIN_ID_1")), a);
    EXPECT_EQ(fresh.InvalidNo(), 14);

    // Clear keeps the counters.
    fresh.Clear();
    EXPECT_EQ(fresh.count(), 0);
    EXPECT_EQ(fresh.GetNextInvalidNumber(), S("INVALID14"));

    // Unusable identities are replaced.
    QString zeros = S("000000000000"), marks = S("??????????");
    fresh.Create(zeros, QString(), marks);
    EXPECT_EQ(zeros, S("INVALID15"));
    EXPECT_EQ(marks, S("LS_MAIN_ID_2"));

    EXPECT_EQ(animals.InvalidNo(), 1);
}

TEST_F(CAnimalsTest, FindsByFormattedTagKeyAndElectronicId)
{
    QString tag = S("UK 123456 100099"), id = tag;
    auto a = animals.Create(tag, S(" 982000123 "), id);
    EXPECT_EQ(id, S("123456100099"));
    EXPECT_EQ(a->Identifier, S("123456100099"));
    EXPECT_EQ(a->EID, S("982000123"));
    for (const char* index : {"123456100099", "UK-123456-100099", "UK123456/100099", "123456 100099"})
        EXPECT_EQ(animals.Item(S(index)), a) << index;
    EXPECT_FALSE(animals.Item(S("123456100098")));
    EXPECT_FALSE(animals.Exists(S("UK999")));

    struct Case { const char* tag; const char* eid; const char* exclude; const char* key; };
    QString tag2 = S("GB12345"), id2 = S("B1");
    animals.Create(tag2, S("E2"), id2);
    const std::vector<Case> cases = {
        {"", " ", "", ""},
        {"UK999", "982000123", "", "123456100099"},      // tag unknown, EID known
        {"GB12345", "982000123", "", "B1"},               // both known: the tag wins
        {"UK 123456-100099", "", "", "123456100099"},
        {"XX12345", "", "XX", ""},                        // the excluded prefix
        {"XX12345", "E2", "", "B1"},                      // no prefix to exclude: by EID
        {"INVALID3", "", "IE", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animals.GetMainID(S(c.tag), S(c.eid), S(c.exclude)), S(c.key)) << c.tag;

    // A numeric tag matches one stored with "UK" in front of it; another
    // prefix is dropped to match on the number.
    auto ukOnly = std::make_shared<CLivestock>();
    ukOnly->Init(S("UK"), QString(), S("K9"));
    QString key = S("K9");
    animals.Add(ukOnly, key, vb::Variant(), vb::Variant(), S("UKUK777"));
    EXPECT_EQ(animals.GetMainID(S("777"), QString()), S("K9"));
    QString key10 = S("K10");
    auto n = std::make_shared<CLivestock>();
    animals.Add(n, key10, vb::Variant(), vb::Variant(), S("4242"));
    EXPECT_EQ(animals.GetMainID(S("IE4242"), QString(), S("UK")), S("K10"));
}

// The collection formats a tag as the program's ear tag formatting does
// (the main identification of an animal made with its tag as its key is the
// formatted tag), and finds the animal by the tag as given.
TEST_F(CAnimalsTest, TagsAreFormattedAsTheProgramFormatsEarTags)
{
    PublicFunctions functions;
    for (const QString& given :
         {S("UK123456100099"), S("123456100099"), S("UK 123456-100099"), S("uk123"), S("UKUK777"), S("UK"),
          S("UK-"), S(" 12/34\\56 "), S("--"), S("GB 12 345"), QStringLiteral("IE\u00c412-3"), S("AB")}) {
        CAnimals fresh;
        QString tag = given, id = given;
        const auto a = fresh.Create(tag, QString(), id);
        QString prefix;
        const QString formatted = functions.FormatEartag(given, false, false, prefix);
        if (formatted.isEmpty()) continue;   // no key to find it by
        EXPECT_EQ(id, formatted) << given.toStdString();
        EXPECT_EQ(fresh.Item(given), a) << given.toStdString();
        EXPECT_EQ(fresh.Item(formatted), a) << given.toStdString();
        EXPECT_TRUE(fresh.Exists(given)) << given.toStdString();
        EXPECT_FALSE(fresh.Item(given + S("9"))) << given.toStdString();
    }
}

TEST_F(CAnimalsTest, SecondRecordOfAnAnimal)
{
    QString tag = S("UK123"), a1 = S("A1");
    auto first = animals.Create(tag, QString(), a1);
    QString tag2 = S("UK 123"), b7 = S("B7");
    EXPECT_EQ(animals.Create(tag2, QString(), b7), first);
    EXPECT_EQ(animals.Item(S("B7")), first);
    EXPECT_EQ(animals.count(), 1);

    // Not set to the current one: a new animal with a made-up tag.
    QString tag3 = S("UK123"), b7again = S("B7");
    auto second = animals.Create(tag3, QString(), b7again, 0, false);
    EXPECT_NE(second, first);
    EXPECT_EQ(tag3, S("INVALID1"));
    EXPECT_EQ(b7again, S("LS_MAIN_ID_1"));  // B7 is taken as an alias
    EXPECT_EQ(animals.count(), 2);

    // An electronic identification of an animal with another tag is not taken over.
    QString t1 = S("UK500"), k1 = S("K1"), t2 = S("UK600"), k2 = S("K2");
    animals.Create(t1, S("E5"), k1);
    auto other = animals.Create(t2, S("E5"), k2);
    EXPECT_EQ(other->EID, QString());
    EXPECT_EQ(animals.GetMainID(QString(), S("E5")), S("K1"));
}

TEST_F(CAnimalsTest, AddReplacesTheAnimalWithTheSameTag)
{
    auto old = std::make_shared<CLivestock>();
    old->Init(S("UK777"), S("E7"), S("OLD"));
    QString key = S("OLD");
    animals.Add(old, key, vb::Variant(), vb::Variant(), S("UK777"));
    auto fresh = std::make_shared<CLivestock>();
    fresh->Init(S("UK 777"), QString(), S("NEW"));
    QString newKey = S("NEW");
    animals.Add(fresh, newKey, vb::Variant(), vb::Variant(), S("UK 777"));
    EXPECT_EQ(newKey, S("OLD"));
    EXPECT_EQ(animals.count(), 1);
    EXPECT_EQ(animals.Item(S("777")), fresh);
    EXPECT_EQ(animals.GetMainID(QString(), S("E7")), S("OLD"));
    const auto all = animals.NewEnum();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], fresh);
}

// The animals listed in order follow every change: a new one, one put in
// before another, one removed by key and by tag, and none after a clear.
TEST_F(CAnimalsTest, TheListInOrderFollowsEachChange)
{
    EXPECT_TRUE(animals.NewEnum().empty());
    QString t1 = S("UK100"), k1 = S("K1"), t2 = S("UK200"), k2 = S("K2"), t3 = S("UK300"), k3 = S("K3");
    auto first = animals.Create(t1, QString(), k1);
    EXPECT_EQ(animals.NewEnum(), (std::vector<std::shared_ptr<CLivestock>>{first}));
    auto second = animals.Create(t2, QString(), k2);
    EXPECT_EQ(animals.NewEnum(), (std::vector<std::shared_ptr<CLivestock>>{first, second}));
    auto lead = std::make_shared<CLivestock>();
    lead->Init(t3, QString(), k3);
    animals.Add(lead, k3, vb::Variant(S("K1")), vb::Variant(), t3);
    EXPECT_EQ(animals.NewEnum(), (std::vector<std::shared_ptr<CLivestock>>{lead, first, second}));
    animals.Remove(S("K1"));
    EXPECT_EQ(animals.NewEnum(), (std::vector<std::shared_ptr<CLivestock>>{lead, second}));
    animals.Remove(S("UK 200"));
    EXPECT_EQ(animals.NewEnum(), (std::vector<std::shared_ptr<CLivestock>>{lead}));
    animals.Clear();
    EXPECT_TRUE(animals.NewEnum().empty());
}

TEST_F(CAnimalsTest, RemoveDropsTheAliasesToo)
{
    QString tag = S("UK123"), a1 = S("A1"), tag2 = S("UK123"), b7 = S("B7");
    animals.Create(tag, QString(), a1);
    animals.Create(tag2, QString(), b7);
    QString tagOther = S("UK456"), c1 = S("C1");
    auto kept = animals.Create(tagOther, QString(), c1);
    animals.Remove(S("A1"));
    EXPECT_FALSE(animals.Exists(S("B7")));
    EXPECT_FALSE(animals.Exists(S("UK123")));
    EXPECT_EQ(animals.count(), 1);
    animals.Remove(S("UK 456"));  // by ear tag
    EXPECT_EQ(animals.count(), 0);
    animals.Remove(S("nothing"));  // finds nothing: nothing happens
    EXPECT_FALSE(animals.Item(S("C1")));
    (void)kept;
}

TEST(CAnimalsMain, HoldsOneCollection)
{
    CAnimalsMain holder;
    EXPECT_EQ(holder.Animals(), holder.Animals());
    EXPECT_TRUE(holder.identifyClass());
}

} // namespace CAnimals_tests
