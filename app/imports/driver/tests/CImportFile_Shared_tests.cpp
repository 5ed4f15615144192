// Ear tags, placeholder names, cloning and the on-farm and lactation periods
// of the import object.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportFile.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CUsages.h"
#include "libs/shared/db/SqlLiterals.h"

#include <gtest/gtest.h>

using vb::DateSerial;

namespace {

// Makes the imported animals reachable, so that a test can put them together in code without
// reading an import file.
class OpenImport : public CImportFile {
public:
    using CImportFile::m_ImportedAnimals;
    // The tag serves as both the first and the third argument of Create, so two animals in one
    // test need different tags. EarTag and DOB are then set directly, because the tag rules under
    // test depend on exactly these two values.
    std::shared_ptr<CLivestock> add(const QString& tag, vb::Date dob)
    {
        QString t = tag;
        QString id = tag;
        auto a = m_ImportedAnimals->Animals()->Create(t, QString(), id);
        a->EarTag = tag;
        a->DOB = dob;
        return a;
    }
};

// Each row fixes one side of a rule. Twelve digits take UK directly and eleven take UK with a
// space, while ten stay as they are. The birth date counts from 1 June 1996: a tag dated 31 May
// 1996, or with no date, is left alone. Letters that spell a country block the prefix, so
// ie1234567890 stays but xe1234567890 becomes UKxe1234567890.
TEST(ImportFileEarTags, UKPrefixFollowsLengthBirthDateAndCountry)
{
    const vb::Date after = DateSerial(1999, 3, 2);
    struct Case {
        const char* tag;
        vb::Date dob;
        const char* expected;
    } cases[] = {
        {"123456789012", after, "UK123456789012"},
        {"12345678901", after, "UK 12345678901"},
        {"1234/5678901", after, "UK1234 5678901"},
        {"123456 789012", after, "UK123456789012"},
        {"UK-123456-789012", after, "UK-123456-789012"},
        {"IE 1234567890123", after, "IE 1234567890123"},
        {"123456789012", DateSerial(1996, 5, 31), "123456789012"},
        {"123456789012", DateSerial(1996, 6, 1), "UK123456789012"},
        {"123456789012", vb::Date(), "123456789012"},
        {"INVALID12345", after, "INVALID12345"},
        {"12345 ABCDEFG", after, "12345 ABCDEFG"},
        {"1234567890", after, "1234567890"},
        // A country code in small letters, and one a letter outside ASCII
        // spells once upper-cased (a dotless i): a country either way.
        {"ie1234567890", after, "ie1234567890"},
        {"\xC4\xB1" "e1234567890", after, "\xC4\xB1" "e1234567890"},
        {"xe1234567890", after, "UKxe1234567890"},
    };
    // The texts are read as UTF-8 because the dotless i takes two bytes, which Latin-1 would turn
    // into two characters. Its literal is split after the escape, since the following e is a hex
    // digit and would otherwise be read as part of it.
    for (const auto& c : cases)
        EXPECT_EQ(ImportFile::AddUKPrefixToEarTag(QString::fromUtf8(c.tag), c.dob), QString::fromUtf8(c.expected))
            << c.tag;
}

// Gives each test a blank data set, with a helper for the Deadstock rows that placeholder names
// and usages refer to.
class ImportSharedData : public xavtest::ScratchDataSetTest {
protected:
    // A fatal failure inside OpenBlankDataSet only leaves that function. The macro makes SetUp
    // stop as well, and the test body is then not run against a data set that did not open.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    }
    // Number of the item added last. It is raised before use, so the first item is 901, and a test
    // can read it straight after addItem to refer to that item.
    long nextDS = 900;
    // Both quoted texts go into one arg call, which fills %2 and %3 together. With separate calls,
    // a %3 inside the description would be taken for a placeholder.
    void addItem(const QString& desc, const QString& fixed = QString())
    {
        db->Execute(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSDesc, DSFixed) VALUES (%1, %2, %3)")
                        .arg(++nextDS)
                        .arg(ulvshared::SqlQuote(desc), ulvshared::SqlQuote(fixed)),
                    jet::dbFailOnError);
    }
};

// The first tag has 16 characters and drops to 14 without its hyphens. The second has 20 and loses
// all five spaces, which leaves 15. The short GB/123 keeps a separator, but as a space.
TEST_F(ImportSharedData, NormalisingTagsRemovesSeparatorsDownToFourteenCharacters)
{
    OpenImport imp;
    auto a = imp.add(QStringLiteral("UK-123456-789012"), DateSerial(2005, 1, 1));
    auto b = imp.add(QStringLiteral("UK 123 456 789 012 3"), DateSerial(2005, 1, 1));
    auto c = imp.add(QStringLiteral("GB/123"), DateSerial(1990, 1, 1));
    auto d = imp.add(QStringLiteral("123456789012"), DateSerial(2005, 1, 1));
    auto e = imp.add(QStringLiteral("UK\\123456\\789012"), DateSerial(2005, 1, 1));
    // The dam gets a tag without prefix and a birth date of her own, to show that parents are
    // normalised along with the animal. The sire is left empty and must not gain a bare prefix.
    a->GeneticDam()->EarTag = QStringLiteral("123456789012");
    a->GeneticDam()->DOB = DateSerial(2001, 1, 1);
    imp.NormaliseImportEarTags();
    EXPECT_EQ(a->EarTag, QStringLiteral("UK123456789012"));
    EXPECT_EQ(b->EarTag, QStringLiteral("UK1234567890123"));
    EXPECT_EQ(c->EarTag, QStringLiteral("GB 123"));
    EXPECT_EQ(d->EarTag, QStringLiteral("UK123456789012"));
    EXPECT_EQ(e->EarTag, QStringLiteral("UK123456789012"));
    EXPECT_EQ(a->GeneticDam()->EarTag, QStringLiteral("UK123456789012"));
    EXPECT_TRUE(a->Sire()->EarTag.isEmpty());
}

// The second and third arguments are filled by the call: the number chosen and the name without
// it. The first argument and the final flag choose that name, giving LELYSIRE, SIRE or IMPORTDAM
// here.
TEST_F(ImportSharedData, NextPlaceholderNameFollowsTheHighestNumericRest)
{
    long n = 0;
    QString name;
    EXPECT_EQ(ImportFile::GetNextUnknownParentName(15, n, name, true), QStringLiteral("LELYSIRE1"));
    EXPECT_EQ(n, 1);
    // The call itself stores nothing, so the name it returned is added by hand. Of the four items,
    // 1 and 7 count, the latter despite its small letters, while 7B and the bare name do not. The
    // next number is therefore 7 + 1 = 8, not the first gap at 2.
    addItem(QStringLiteral("LELYSIRE1"));
    addItem(QStringLiteral("lelysire7"));
    addItem(QStringLiteral("LELYSIRE7B"));
    addItem(QStringLiteral("LELYSIRE"));
    EXPECT_EQ(ImportFile::GetNextUnknownParentName(15, n, name, true), QStringLiteral("LELYSIRE8"));
    EXPECT_EQ(n, 8);
    EXPECT_EQ(name, QStringLiteral("LELYSIRE"));
    EXPECT_EQ(ImportFile::GetNextUnknownParentName(1, n, name, true), QStringLiteral("SIRE1"));
    EXPECT_EQ(ImportFile::GetNextUnknownParentName(99, n, name, false), QStringLiteral("IMPORTDAM1"));
}

// The fixed codes B and D mark the calving and dry-off items, and the usages point to them by
// number.
TEST_F(ImportSharedData, LactationPeriodsEndAtDryOffOrTheDayBeforeTheNextCalving)
{
    addItem(QStringLiteral("Calving"), QStringLiteral("B"));
    const long calving = nextDS;
    addItem(QStringLiteral("Dry"), QStringLiteral("D"));
    const long dry = nextDS;
    const auto use = [&](long lsid, long item, vb::Date when) {
        db->Execute(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseDate) VALUES (%1, %2, %3)")
                        .arg(lsid)
                        .arg(item)
                        .arg(ulvshared::SqlDate(when)),
                    jet::dbFailOnError);
    };
    // Cow 1 is entered latest date first, so the periods can only come out in date order if the
    // method sorts them. Cow 2 has no dry-off, so her first period must end on 19 March 2021, the
    // day before her second calving.
    use(1, calving, DateSerial(2021, 3, 20));
    use(1, dry, DateSerial(2021, 1, 1));
    use(1, calving, DateSerial(2020, 3, 10));
    use(2, calving, DateSerial(2021, 3, 20));
    use(2, calving, DateSerial(2020, 3, 10));

    OpenImport imp;
    CImportFile::Periods p;
    imp.GetLactationPeriods(p, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].first, DateSerial(2020, 3, 10));
    EXPECT_EQ(p[0].second, DateSerial(2021, 1, 1));
    EXPECT_EQ(p[1].first, DateSerial(2021, 3, 20));
    // A zero date as the end means that the lactation is still open.
    EXPECT_EQ(p[1].second.serial, 0);
    imp.GetLactationPeriods(p, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].second, DateSerial(2021, 3, 19));
    // With no calvings the vector comes back with ten entries, not empty, so its size is no count
    // of periods in that case.
    imp.GetLactationPeriods(p, 3);
    EXPECT_EQ(p.size(), 10u);
}

// P1 opens a period, and both Y1 and Z1 close one.
TEST_F(ImportSharedData, OnFarmPeriodsOpenAtBirthOrPurchaseAndCloseAtSaleOrDeath)
{
    const auto move = [&](long lsid, const char* kind, vb::Date when) {
        db->Execute(QStringLiteral("INSERT INTO Movements (MoveLSID, MoveType, MoveIDType, MoveDate) VALUES (%1, 'M', %2, %3)")
                        .arg(lsid)
                        .arg(ulvshared::SqlQuote(QString::fromLatin1(kind)), ulvshared::SqlDate(when)),
                    jet::dbFailOnError);
    };
    move(1, "P1", DateSerial(2019, 1, 1));
    move(1, "Y1", DateSerial(2019, 6, 1));
    move(1, "P1", DateSerial(2020, 1, 1));
    move(1, "Z1", DateSerial(2020, 8, 1));
    // Two purchases with nothing between them: the second does not close the first, which keeps a
    // zero end, but opens a period of its own.
    move(2, "P1", DateSerial(2019, 1, 1));
    move(2, "P1", DateSerial(2020, 1, 1));

    OpenImport imp;
    CImportFile::Periods p;
    imp.GetOnFarmPeriods(p, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], std::make_pair(DateSerial(2019, 1, 1), DateSerial(2019, 6, 1)));
    EXPECT_EQ(p[1], std::make_pair(DateSerial(2020, 1, 1), DateSerial(2020, 8, 1)));
    imp.GetOnFarmPeriods(p, 2);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].second.serial, 0);
    EXPECT_EQ(p[1].first, DateSerial(2020, 1, 1));
}

// Fills at least one field or entry in each part of the animal, so that a part left out of the
// clone shows up as a wrong value or count.
TEST_F(ImportSharedData, CloneIsADeepCopyOfFieldsParentsEventsAndRecordings)
{
    OpenImport imp;
    auto a = imp.add(QStringLiteral("UK123456789012"), DateSerial(2015, 4, 2));
    a->LSIDNo = 17;
    a->MgtCode = QStringLiteral("42");
    a->LactNo = 3;
    a->SetBreed(QStringLiteral("01"));
    a->Sire()->Init(QStringLiteral("SIRETAG"), QString(), QStringLiteral("SIRE"), 5, true);
    // Set apart from the 5 given to Init, so a clone that only repeated the Init values would
    // fail.
    a->Sire()->OldLSIDNo = 9;
    auto u = a->Usages()->Usages()->Create(DateSerial(2020, 1, 2), 0, QStringLiteral("H"));
    u->UseDesc = QStringLiteral("heat");
    a->Calvings()->Usages()->Create(DateSerial(2019, 1, 2), 0, QStringLiteral("B"));
    a->Movements()->Movements()->Create(DateSerial(2016, 1, 1), QStringLiteral("P1"), QStringLiteral("Market"));
    a->MilkRecordings()->Recordings()->Create(DateSerial(2020, 2, 2), 10, 11, -1, 4.1f);

    auto c = imp.CloneAnimal(a);
    ASSERT_NE(c, a);
    EXPECT_EQ(c->LSIDNo, 17);
    EXPECT_EQ(c->MgtCode, QStringLiteral("42"));
    EXPECT_EQ(c->LactNo, 3);
    EXPECT_EQ(c->Breed(), a->Breed());
    EXPECT_EQ(c->DOB, a->DOB);
    EXPECT_EQ(c->Sire()->EarTag, QStringLiteral("SIRETAG"));
    EXPECT_EQ(c->Sire()->OldLSIDNo, 9);
    ASSERT_EQ(c->Usages()->Usages()->count(), 1);
    EXPECT_EQ(c->Usages()->Usages()->Item(1)->UseDesc, QStringLiteral("heat"));
    // Equal contents are not enough: the usage must be another object, or a change to the clone
    // would reach the source animal.
    EXPECT_NE(c->Usages()->Usages()->Item(1), u);
    EXPECT_EQ(c->Calvings()->Usages()->count(), 1);
    EXPECT_EQ(c->Movements()->Movements()->count(), 1);
    ASSERT_EQ(c->MilkRecordings()->Recordings()->count(), 1);
    auto r = c->MilkRecordings()->Recordings()->Item(1);
    // The -1 of the third milking must survive as it is and not turn into 0.
    EXPECT_FLOAT_EQ(r->Qty3, -1);
    EXPECT_FLOAT_EQ(r->Fat, 4.1f);
    // The copy stands on its own.
    c->Usages()->Usages()->Item(1)->UseDesc = QStringLiteral("changed");
    EXPECT_EQ(u->UseDesc, QStringLiteral("heat"));
}

} // namespace
