// The pedigree file read into imported animals with their herd-book
// numbers, names, sexes and parents.
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/shared/helpers/PublicFunctions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs the kBreedPlan import over fixed-width lines written by the tests and checks the animals
// and parent links it leaves in memory. line() places values at the positions named in Pos, read()
// writes the lines to a temporary file and imports them, and animal() looks a result up by its
// herd-book number through key(). SetUp makes one importer for each test, and each test calls
// read() once. An animal meant to be on file already must be created before that call.
class BreedPlanImport : public CImportFile {
public:
    using CImportFile::m_ExistingAnimals;
    using CImportFile::m_ImportedAnimals;
};

// A fixed-width line with each value at its position (counted from 1).
QString line(const std::map<int, QString>& at)
{
    // Wide enough for a tag starting at position 259.
    QString s(290, QLatin1Char(' '));
    // Each value replaces as many blanks as it has characters, so later positions do not shift. A
    // value longer than its column would be partly overwritten by the next one, as the map runs in
    // ascending order.
    for (const auto& [pos, v] : at) s.replace(pos - 1, v.size(), v);
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    // The line now ends at its last value, so it may stop well before the later columns: one whose
    // last value is the sex is 102 characters long, and the reader must take what lies beyond as
    // blank.
    return s;
}

// Positions count from 1, and the number in a name is the order of choice, not of place: Tag1 is
// tried first though it stands last, and Surr1 goes before Surr2.
enum Pos { Tag2 = 16, HerdBook = 35, Tag3 = 51, Name1 = 62, Name2 = 82, SexAt = 102, Reg = 103, SireAt = 150, GenDam = 159,
           Surr2 = 168, Surr1 = 177, Tag1 = 259 };

// Pads the number to ten digits and adds a fixed ten-digit ending, so "1001" becomes
// "00000010010000000001".
QString key(const QString& hb) { return hb.rightJustified(10, QLatin1Char('0')) + QStringLiteral("0000000001"); }

class BreedPlanReaderTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        imp = std::make_unique<BreedPlanImport>();
        imp->Init(CImportFile::kBreedPlan);
        imp->Enterprise(QStringLiteral("B1"));
    }
    void TearDown() override
    {
        // Released before the base class takes down the data set the importer works on.
        imp.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    void read(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("bp.dat"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        imp->ImportFile(path);
        imp->ImportBreedPlanData(1);
    }
    // Finds an animal whatever the order of the lines; the tests assert the result before using
    // it.
    std::shared_ptr<CLivestock> animal(const QString& hb) { return imp->m_ImportedAnimals->Animals()->Item(key(hb)); }

    QTemporaryDir dir;
    std::unique_ptr<BreedPlanImport> imp;
};

TEST_F(BreedPlanReaderTest, AnimalsGetPedigreeDetailsAndTheirParentsInTheFile)
{
    // The parents 2002 and 3003 stand after their offspring 1001, so the links can be filled only
    // once later lines have been read. The lower-case "f" and "r" must count like capitals.
    read({
        line({{Tag1, "UK123456100001"}, {HerdBook, "1001"}, {Name1, "HILLTOP"}, {Name2, "ROSE"}, {SexAt, "f"}, {Reg, "r"},
              {SireAt, "2002"}, {GenDam, "3003"}, {Surr2, "4004"}, {Surr1, "0"}}),
        line({{Tag3, "DE0123"}, {HerdBook, "2002"}, {Name1, "BIG"}, {Name2, "BULL"}, {SexAt, "M"}, {Reg, "Y"}}),
        line({{Tag2, "UK999999200002"}, {Tag3, "THIRD"}, {HerdBook, "3003"}, {SexAt, "F"}, {Reg, "N"},
              {Name1, "NOT"}, {Name2, "KEPT"}, {SireAt, "9999"}, {GenDam, "5005"}}),
        line({{Tag2, "2NDTAG"}, {HerdBook, "12"}, {SexAt, "S"}}),
    });
    // The sex codes are asked of the shared helper for this letter, so the test need not spell
    // them out.
    const QString letter = QStringLiteral("B");

    const auto rose = animal(QStringLiteral("1001"));
    ASSERT_TRUE(rose);
    EXPECT_EQ(rose->EarTag, QStringLiteral("UK123456100001"));
    EXPECT_EQ(rose->LSIDType, QStringLiteral("B1"));
    EXPECT_EQ(rose->PedNo, QStringLiteral("1001"));
    // The two name columns are joined by one blank, without the padding of the first.
    EXPECT_EQ(rose->PedName, QStringLiteral("HILLTOP ROSE"));
    EXPECT_EQ(rose->Sex, xavora::pf->GetDamSex(letter));
    // The sire is a line of the file: its tag and name come onto the link.
    EXPECT_EQ(rose->Sire()->Identifier, key(QStringLiteral("2002")));
    EXPECT_EQ(rose->Sire()->EarTag, QStringLiteral("DE0123"));
    EXPECT_EQ(rose->Sire()->PedName, QStringLiteral("BIG BULL"));
    EXPECT_EQ(rose->GeneticDam()->Identifier, key(QStringLiteral("3003")));
    // The first-choice surrogate is 0: the second choice, not in the file, is dropped.
    EXPECT_TRUE(rose->SurrogateDam()->Identifier.isEmpty());

    const auto bull = animal(QStringLiteral("2002"));
    ASSERT_TRUE(bull);
    EXPECT_EQ(bull->Sex, xavora::pf->GetSireSex(letter));
    EXPECT_EQ(bull->LSDeleteInd, QStringLiteral("R")) << "a new ancestor stays as a reference animal";

    // The second choice beginning "UK" is taken before the third.
    const auto dam = animal(QStringLiteral("3003"));
    ASSERT_TRUE(dam);
    EXPECT_EQ(dam->EarTag, QStringLiteral("UK999999200002"));
    // With "N" in the registration column the names in the line are not taken, whereas "r" and "Y"
    // above let them through.
    EXPECT_FALSE(dam->PedigreeRegistered);
    EXPECT_TRUE(dam->PedName.isEmpty());
    EXPECT_EQ(dam->LSDeleteInd, QStringLiteral("R"));
    EXPECT_TRUE(dam->Sire()->Identifier.isEmpty()) << "a sire not in the file is dropped";
    EXPECT_TRUE(dam->GeneticDam()->Identifier.isEmpty());
    EXPECT_TRUE(dam->SurrogateDam()->Identifier.isEmpty()) << "the surrogate taken from the genetic dam goes with it";

    // The short number still makes the animal's key, though it is not kept as its pedigree number.
    const auto steer = animal(QStringLiteral("12"));
    ASSERT_TRUE(steer);
    EXPECT_TRUE(steer->PedNo.isEmpty()) << "a herd-book number of two characters is kept as none";
    EXPECT_EQ(steer->EarTag, QStringLiteral("2NDTAG"));
    EXPECT_EQ(steer->Sex, xavora::pf->GetSteerSex(letter, true));
    EXPECT_TRUE(rose->LSDeleteInd.isEmpty()) << "nobody's parent";
}

TEST_F(BreedPlanReaderTest, ParentsFollowTheirChoices)
{
    // Animal 1001 names two surrogates, and 5005 wins as the first choice; its sire "0" means
    // none. Animal 1002 names no surrogate at all.
    read({
        line({{Tag1, "UK1"}, {HerdBook, "1001"}, {SireAt, "0"}, {GenDam, "3003"}, {Surr2, "4004"}, {Surr1, "5005"}}),
        line({{Tag1, "UK2"}, {HerdBook, "1002"}, {GenDam, "3003"}}),
        line({{Tag1, "UK3"}, {HerdBook, "3003"}}),
        line({{Tag1, "UK5"}, {HerdBook, "5005"}}),
    });
    const auto first = animal(QStringLiteral("1001"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Sire()->Identifier.isEmpty());
    EXPECT_EQ(first->SurrogateDam()->Identifier, key(QStringLiteral("5005")));
    EXPECT_EQ(first->SurrogateDam()->EarTag, QStringLiteral("UK5"));
    EXPECT_EQ(first->GeneticDam()->EarTag, QStringLiteral("UK3"));
    const auto second = animal(QStringLiteral("1002"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->SurrogateDam()->Identifier, key(QStringLiteral("3003")))
        << "no surrogate: the genetic dam is the surrogate too";
    // No line here writes a birth date, so the one on the link is supplied by the import.
    EXPECT_EQ(second->GeneticDam()->DOB, vb::DateSerial(1996, 6, 1));
}

TEST_F(BreedPlanReaderTest, AnAnimalOnFileIsFoundByItsTagsInTurn)
{
    // The known animal has the tag that the line gives as its second choice; the first choice
    // matches nothing on file.
    QString tag = QStringLiteral("UK777777100003"), id = tag;
    auto known = imp->m_ExistingAnimals->Animals()->Create(tag, QString(), id, 77);
    known->LSIDNo = 77;
    read({line({{Tag1, "UK000000000000"}, {Tag2, "UK777777100003"}, {HerdBook, "1001"}, {Reg, "R"}, {Name1, "A"}})});
    const auto a = animal(QStringLiteral("1001"));
    ASSERT_TRUE(a);
    // The same object, not a copy: the pedigree details of the line land on the animal already on
    // file.
    EXPECT_EQ(a.get(), known.get());
    EXPECT_EQ(known->PedNo, QStringLiteral("1001"));
    EXPECT_EQ(known->PedName, QStringLiteral("A"));
}

} // namespace
