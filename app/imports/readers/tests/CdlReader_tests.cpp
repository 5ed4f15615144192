// The milk-recording service's herd file read into the import object's
// holders: herd, animals, parents, movements, events and milk recordings.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/driver/ImportTextFile.h"
#include "app/animals/frmNewSelect.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/grid/FlexGrid.h"

#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/Globals.h"
#include "app/imports/readers/tests/CdlFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CHerdDetails.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace CdlReader_tests {

namespace {

using xavtest::TradeDataSetTest;

// Opens the base class's reading step and progress total to the fixture, so that a test can run
// the reader step by step and look into the holders it fills, without a save to the data set.
class CdlImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    // The holder of the animals read so far. It belongs to the import object, so a test that makes
    // a new one in imp has to ask again.
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
    CDeadstockList& Items() { return *m_Deadstock->DeadstockList(); }
};

using xavtest::cdl::Animal;
using xavtest::cdl::Rec;

// Fixture for the reader alone. SetUp makes an import object set for this kind of file, Read takes
// lines through it, and ByTag, Moves and Uses turn what landed in its holders into values a test
// can compare. The tests look at the objects in memory, not at saved rows.
class CdlReaderTest : public TradeDataSetTest {
protected:
    // The base set-up comes first, as the import object works on the data set it prepares.
    // ASSERT_NO_FATAL_FAILURE ends this function when that set-up fails, so no import object is
    // made on top of a broken one.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        imp = std::make_unique<CdlImport>();
        imp->Init(CImportFile::kCDLMilkRecording);
        imp->Enterprise(QStringLiteral("B1"));
        // Read calls the reader directly, so the progress total is put in by hand. Tests that make
        // another import object have to repeat these four lines.
        imp->m_lngProgressTotal = 11;
    }
    void TearDown() override
    {
        // The import object goes before the data set is taken down, the reverse of SetUp, so its
        // destructor still runs with the data set in place.
        imp.reset();
        TradeDataSetTest::TearDown();
    }
    // Writes the lines in the Windows code page, each ended by CR LF, and runs the reader on them.
    // A vb::Error of the reader passes through to the caller, and the tests of refused figures
    // rely on that. A failed ASSERT in here ends Read but not the test that called it.
    void Read(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("herd.dat"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vb::ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // QFile buffers what is written. Without the close the reader could open a file whose last
        // part has not reached the disk.
        f.close();
        imp->ImportFile(path);
        // The animals on file are loaded before the lines are read, so that a line can be matched
        // to one of them, as the test of an animal already on file needs.
        imp->LoadExistingAnimals();
        // A new dictionary for each reading, so no sire key of an earlier file is left in it. It
        // is a member because a test looks into it after Read has returned.
        sireKeys = std::make_shared<vb::Dictionary>();
        imp->ImportCDLData(sireKeys, 3);
    }
    // Goes through the animals in the holder's order and gives the first with exactly this tag,
    // letter case included, or null when there is none. Tests therefore assert the result before
    // they use it.
    std::shared_ptr<CLivestock> ByTag(const QString& tag)
    {
        for (const auto& a : imp->Imported()->NewEnum())
            if (a->EarTag == tag) return a;
        return nullptr;
    }
    // The animal's movements as "date type" in the holder's order, such as "2019-05-10 P". Nothing
    // is sorted here, so a comparison checks the order too.
    static QStringList Moves(const CLivestock& a)
    {
        QStringList out;
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(Qt::ISODate) + QLatin1Char(' ') + m->MoveType;
        return out;
    }
    // The animal's usages as "date item|sub type|description" in the holder's order. Empty parts
    // keep their bars: a heat reads "2020-04-01 H||" and a positive diagnosis "2020-06-10 P|+|".
    // Calvings are held apart and do not show here.
    static QStringList Uses(const CLivestock& a)
    {
        QStringList out;
        for (const auto& u : a.Usages()->Usages()->NewEnum())
            out << vb::ToQDate(u->UseDate).toString(Qt::ISODate) + QLatin1Char(' ') + u->DSIdentifier +
                       QLatin1Char('|') + u->UseSubType + QLatin1Char('|') + u->UseDesc;
        return out;
    }

    // Held by pointer so that a test can replace it and read a second file into empty holders.
    std::unique_ptr<CdlImport> imp;
    // Filled by the reader: from the key of a bull's linkage number to the key of the imported
    // male it stands for.
    vb::DictionaryPtr sireKeys;
};

using xavtest::cdl::kHerd;

// Covers two choices: which of several herd records fills the herd details, and how an animal's
// herd decides whether it is one of the herd or a mere reference.
TEST_F(CdlReaderTest, HerdDetailsAreThoseOfTheLastHerdAndAnimalsOfAnotherHerdAreReferences)
{
    // The two record kinds are put in opposite orders on purpose. The wanted herd is the second
    // 091006 record, but its address is the first 091007 record. An address taken by position
    // would give the name "Other" instead of "Hill Farm Ltd".
    Read({Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
          Rec("091006", 20, {{1, QStringLiteral("999999999")}, {4, QStringLiteral("111111")}, {17, QStringLiteral("2")}}),
          Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {5, QStringLiteral("1")},
                             {12, QStringLiteral("Ann Smith")}, {13, QStringLiteral("01234")}, {17, QStringLiteral("1")}}),
          Rec("091007", 12, {{1, kHerd}, {2, QStringLiteral("CC")}, {3, QStringLiteral("Hill Farm Ltd")},
                             {7, QStringLiteral("Ludlow")}, {9, QStringLiteral("SY8 1AA")}, {11, QStringLiteral("1")}}),
          Rec("091007", 12, {{1, QStringLiteral("999999999")}, {3, QStringLiteral("Other")}, {11, QStringLiteral("2")}}),
          Animal(QStringLiteral("1"), QStringLiteral("UK123456100001"), QStringLiteral("20180301")),
          Animal(QStringLiteral("2"), QStringLiteral("UK999999100002"), QStringLiteral("20180301"),
                 {{16, QStringLiteral("999999999")}, {24, QStringLiteral("2")}})});

    const CHerdDetails& h = *imp->HerdDetails();
    EXPECT_EQ(h.HerdNumber(), kHerd);
    EXPECT_EQ(h.HerdIdentifier(), QStringLiteral("1"));
    EXPECT_EQ(h.MRONumber(), kHerd);
    // The prefix is "UK" followed by field 4 of the herd record: "123456" gives "UK123456".
    EXPECT_EQ(h.HerdPrefix(), QStringLiteral("UK123456"));
    EXPECT_EQ(h.DefaultBreed(), QStringLiteral("1"));
    EXPECT_EQ(h.ContactName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(h.HerdName1(), QStringLiteral("Hill Farm Ltd"));
    EXPECT_EQ(h.HerdAddressTown(), QStringLiteral("Ludlow"));
    EXPECT_EQ(h.HerdAddressPostCode(), QStringLiteral("SY8 1AA"));

    ASSERT_TRUE(ByTag(QStringLiteral("UK123456100001")));
    ASSERT_TRUE(ByTag(QStringLiteral("UK999999100002")));
    EXPECT_EQ(ByTag(QStringLiteral("UK123456100001"))->LSDeleteInd, QString());
    // Herd 999999999 in field 16 is not the herd of the file, so the animal is kept but marked
    // "R". The animal of the herd itself has an empty indicator.
    EXPECT_EQ(ByTag(QStringLiteral("UK999999100002"))->LSDeleteInd, QStringLiteral("R"));
    EXPECT_EQ(ByTag(QStringLiteral("UK123456100001"))->LSIDType, QStringLiteral("B1"));
}

// Six animal lines, each with another mix of filled and empty fields, show what the reader puts in
// where a field is missing and which of two possible sources it takes.
TEST_F(CdlReaderTest, AnimalDetailsGroupsParentsAndMovements)
{
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          // No birth date; group number 3; sire by linkage number, dam by ear tag; entry on another day.
          Animal(QStringLiteral("7"), QStringLiteral("UK123456100007"), QString(),
                 {{2, QStringLiteral("3")}, {3, QStringLiteral("20190510")}, {4, QStringLiteral("2")},
                  {12, QStringLiteral("HOLUSA123")}, {13, QStringLiteral("UK123456100099")}, {17, QStringLiteral("Daisy")},
                  {18, QStringLiteral("HO")}, {19, QStringLiteral("01")}, {29, QStringLiteral("55")}}),
          // Group 0; sire 9001000 is none; dam only by dam herd identifier and animal id; entry on birth day.
          Animal(QStringLiteral("8"), QStringLiteral("UK123456100008"), QStringLiteral("20190101"),
                 {{2, QStringLiteral("0")}, {3, QStringLiteral("20190101")}, {12, QStringLiteral("9001000")},
                  {26, QStringLiteral("1")}, {27, QStringLiteral("77")}}),
          // A group name; died without a leaving date; a bull.
          Animal(QStringLiteral("9"), QStringLiteral("UK123456100009"), QStringLiteral("20170101"),
                 {{2, QStringLiteral("Dry Cows")}, {7, QStringLiteral("M")}, {11, QStringLiteral("79")}}),
          // A reference animal (live indicator 0, no leaving) with a numeric short name, and one without ear tag.
          Animal(QStringLiteral("10"), QStringLiteral("UK123456100010"), QStringLiteral("20160101"),
                 {{6, QStringLiteral("1234")}, {28, QStringLiteral("0")}}),
          Animal(QStringLiteral("11"), QString(), QStringLiteral("20160101"), {{28, QStringLiteral("0")}}),
          // Surrogate dam by its own identification; sold.
          Animal(QStringLiteral("12"), QStringLiteral("UK123456100012"), QStringLiteral("20180101"),
                 {{5, QStringLiteral("20200202")}, {11, QStringLiteral("82")}, {13, QStringLiteral("UK123456100098")},
                  {22, QStringLiteral("UK123456100097")}, {23, QStringLiteral("uk123456100097")}})});

    const auto a7 = ByTag(QStringLiteral("UK123456100007"));
    ASSERT_TRUE(a7);
    // An empty birth date becomes 1 June 1996, and DOBDefault tells this made-up date from one
    // that was in the file.
    EXPECT_EQ(a7->DOB, D(1996, 6, 1));
    EXPECT_TRUE(a7->DOBDefault);
    // A group number gets the word "Group" before it, so "3" gives "Group 3". The two animals
    // below show the other cases: "0" means no group, and a text such as "Dry Cows" is taken as it
    // is.
    EXPECT_EQ(a7->LSGroupDesc, QStringLiteral("Group 3"));
    EXPECT_EQ(a7->MgtCode, QStringLiteral("7"));
    EXPECT_EQ(a7->MROID, QStringLiteral("7"));
    EXPECT_EQ(a7->LactNo, 2);
    EXPECT_EQ(a7->Sex, QStringLiteral("C"));
    EXPECT_EQ(a7->PedName, QStringLiteral("Daisy"));
    // The animal's breed "01" in field 19 is read as a number, so its leading zero is gone. The
    // sire's breed "HO" in field 18 stays text.
    EXPECT_EQ(a7->Breed(), QStringLiteral("1"));
    EXPECT_EQ(a7->Sire()->EarTag, QStringLiteral("HOLUSA123"));
    // Keys are two parts of ten characters each, filled with zeros on the left. Linkage number 55
    // gives "0000000055", and the word SIRE in the second part, "000000SIRE", keeps a bull's key
    // apart from that of an animal with id 55.
    EXPECT_EQ(a7->Sire()->Identifier, QStringLiteral("0000000055000000SIRE"));
    EXPECT_EQ(a7->Sire()->Breed(), QStringLiteral("HO"));
    EXPECT_EQ(a7->GeneticDam()->EarTag, QStringLiteral("UK123456100099"));
    // A dam known by her ear tag gets the key "ID" and the tag, a form that cannot be taken for
    // the two-part key of digits.
    EXPECT_EQ(a7->GeneticDam()->Identifier, QStringLiteral("IDUK123456100099"));
    // Fields 22 and 23 are empty, so the genetic dam counts as the surrogate dam as well. Animal
    // 12 below fills them and gets a surrogate of her own.
    EXPECT_EQ(a7->SurrogateDam()->EarTag, QStringLiteral("UK123456100099"));
    EXPECT_EQ(Moves(*a7), QStringList{QStringLiteral("2019-05-10 P")});

    const auto a8 = ByTag(QStringLiteral("UK123456100008"));
    ASSERT_TRUE(a8);
    EXPECT_EQ(a8->LSGroupDesc, QString());
    // Neither animal 7 nor animal 8 has a sex in field 7. Animal 7 has lactation number 2 and is
    // read as "C", animal 8 has none and is read as "H", and the "M" of animal 9 gives "B".
    EXPECT_EQ(a8->Sex, QStringLiteral("H"));
    EXPECT_EQ(a8->Sire()->Identifier, QString()) << "9001000 is no sire";
    EXPECT_EQ(a8->GeneticDam()->EarTag, QString());
    // Without an ear tag the dam is known by her key alone: animal id 77 and herd identifier 1,
    // each filled to ten digits.
    EXPECT_EQ(a8->GeneticDam()->Identifier, QStringLiteral("00000000770000000001"));
    // The entry date equals the birth date, so the birth is the one movement. Animal 7 entered on
    // a day other than her birth date and has a "P" instead.
    EXPECT_EQ(Moves(*a8), QStringList{QStringLiteral("2019-01-01 B")});

    const auto a9 = ByTag(QStringLiteral("UK123456100009"));
    ASSERT_TRUE(a9);
    EXPECT_EQ(a9->LSGroupDesc, QStringLiteral("Dry Cows"));
    EXPECT_EQ(a9->Sex, QStringLiteral("B"));
    // Code 79 in field 11 says the animal died, but field 5 gives no date. The movement is still
    // made, on 31 December 9999, so the animal does not count as present for want of a date.
    EXPECT_EQ(Moves(*a9), (QStringList{QStringLiteral("2017-01-01 B"), QStringLiteral("9999-12-31 Z")}));

    const auto a10 = ByTag(QStringLiteral("UK123456100010"));
    ASSERT_TRUE(a10);
    EXPECT_EQ(a10->LSDeleteInd, QStringLiteral("R"));
    EXPECT_EQ(a10->PedName, QString()) << "a numeric name of a reference animal is dropped";
    // Six lines give five animals. Animal 11 has the live indicator 0 and no ear tag, so nothing
    // could identify it as a reference.
    EXPECT_EQ(imp->Imported()->count(), 5) << "the reference animal without ear tag is skipped";

    const auto a12 = ByTag(QStringLiteral("UK123456100012"));
    ASSERT_TRUE(a12);
    EXPECT_EQ(a12->GeneticDam()->EarTag, QStringLiteral("UK123456100098"));
    EXPECT_EQ(a12->SurrogateDam()->EarTag, QStringLiteral("UK123456100097"));
    EXPECT_EQ(a12->SurrogateDam()->Identifier, QStringLiteral("IDUK123456100097"));
    // Code 82 with a leaving date gives a "Y" movement on that date, 2 February 2020, after the
    // birth.
    EXPECT_EQ(Moves(*a12), (QStringList{QStringLiteral("2018-01-01 B"), QStringLiteral("2020-02-02 Y")}));
}

// A name written in the Windows code page, as the file's makers write it:
// its quotes, dashes and signs read as written, not as control characters.
TEST_F(CdlReaderTest, ANameIsReadInTheWindowsCodePage)
{
    // The curly quotes, the dash and the euro sign lie between 0x80 and 0x9F in the Windows code
    // page, where Latin-1 has control characters. Read as Latin-1, the apostrophe, byte 0x92,
    // would come out as U+0092 and the comparison would fail.
    const QString name = QStringLiteral("O’Brien’s “Top” – €");
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("7"), QStringLiteral("UK123456100007"), QStringLiteral("20190101"), {{17, name}})});
    const auto a = ByTag(QStringLiteral("UK123456100007"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->PedName, name);
}

// One file with an event of each kind, good and bad, for two animals. Animal 1 is found by id and
// herd identifier, animal 2 by ear tag because her line carries neither.
TEST_F(CdlReaderTest, EventsServicesDiagnosesAndMilkRecordings)
{
    const QString tag = QStringLiteral("UK123456100001");
    // An event line for animal 1: fields 6 and 7 hold her herd identifier and id, and the code in
    // field 2 says what happened.
    auto ev = [&](const char* code, const char* date) {
        return Rec("091005", 8, {{1, QStringLiteral("1")}, {2, QString::fromLatin1(code)}, {3, QString::fromLatin1(date)},
                                 {4, kHerd}, {6, QStringLiteral("1")}, {7, QStringLiteral("1")}});
    };
    // Set before the reading, as the reader uses it for a diagnosis that names no service date.
    // The 0 is there to show that 35 days are taken instead of none.
    xavora::pf->Add_Amend_Parameter_Field(QStringLiteral("BMSrv2PD"), QStringLiteral("0"));
    // Of the seven events, code 64 leaves no usage, the second code 11 repeats the first and adds
    // no second movement, and "2020XX01" is no date, so its event is dropped.
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("1"), tag, QStringLiteral("20180301")),
          ev("66", "20200105"), ev("67", "20200106"), ev("64", "20200107"), ev("11", "20190601"),
          ev("11", "20190601"), ev("10", "20180302"), ev("66", "2020XX01"),
          Rec("990011", 15, {{1, QStringLiteral("1")}, {2, QStringLiteral("20200301")}, {13, QStringLiteral("1")},
                             {14, QStringLiteral("1")}}),
          // Heat and weighing in their short forms, found by ear tag and by herd and line number, of
          // animals filed without animal id and herd identifier.
          Rec("990002", 33, {{1, QStringLiteral("2")}, {8, QStringLiteral("20180301")}, {10, QStringLiteral("UK123456100002")},
                             {16, kHerd}, {28, QStringLiteral("1")}}),
          Rec("990008", 6, {{1, QStringLiteral("2")}, {2, QStringLiteral("20200401")}, {4, kHerd},
                            {5, QStringLiteral("UK123456100002")}}),
          Rec("990007", 7, {{1, QStringLiteral("2")}, {2, QStringLiteral("20200402")}, {4, QStringLiteral("412.5")},
                            {5, kHerd}, {6, QStringLiteral("UK123456100002")}}),
          Rec("990008", 6, {{1, QStringLiteral("2")}, {2, QStringLiteral("20200403")}, {4, kHerd}}),
          // A service whose bull is neither imported nor named.
          Rec("990009", 12, {{1, QStringLiteral("1")}, {2, QStringLiteral("20200501")}, {9, QStringLiteral("1")},
                             {10, QStringLiteral("1")}, {11, QStringLiteral("404")}}),
          // Diagnoses: 40 days after the service, and one without service date.
          Rec("990010", 10, {{1, QStringLiteral("1")}, {2, QStringLiteral("20200610")}, {3, QStringLiteral("2")},
                             {7, QStringLiteral("20200501")}, {8, QStringLiteral("1")}, {9, QStringLiteral("1")}}),
          Rec("990010", 10, {{1, QStringLiteral("1")}, {2, QStringLiteral("20200710")}, {3, QStringLiteral("1")},
                             {8, QStringLiteral("1")}, {9, QStringLiteral("1")}}),
          // A recording with empty yields and its analysis, and one of an unknown animal.
          Rec("990005", 20, {{1, QStringLiteral("1")}, {5, QStringLiteral("3.2")}, {6, QStringLiteral("150")},
                             {7, QStringLiteral("4.6")}, {8, QStringLiteral("4.1")}, {10, QStringLiteral("20200805")},
                             {14, QStringLiteral("1")}, {15, QStringLiteral("1")}}),
          Rec("990005", 20, {{1, QStringLiteral("1")}, {10, QStringLiteral("20200905")}, {14, QStringLiteral("1")},
                             {15, QStringLiteral("1")}, {17, QStringLiteral("10.5")}, {18, QStringLiteral("x")},
                             {19, QStringLiteral("9")}}),
          Rec("990005", 20, {{1, QStringLiteral("5")}, {10, QStringLiteral("20200905")}, {14, QStringLiteral("1")},
                             {15, QStringLiteral("5")}, {17, QStringLiteral("10")}})});

    const auto a = ByTag(tag);
    ASSERT_TRUE(a);
    // The animal line says 1 March 2018, and the event with code 10 says 2 March. The event comes
    // later and wins.
    EXPECT_EQ(a->DOB, D(2018, 3, 2)) << "the birth record";
    // The birth movement keeps the date of the animal line, 1 March, although the birth date
    // itself moved on a day.
    EXPECT_EQ(Moves(*a).join(QLatin1Char(';')).toStdString(), "2018-03-01 B;2019-06-01 P");
    // The calving of 1 March 2020 is missing from this list because it is filed among the
    // calvings, checked further down.
    EXPECT_EQ(Uses(*a).join(QLatin1Char(';')).toStdString(),
              "2020-01-05 P|+|;2020-01-06 D||BARREN;2020-05-01 Unspecified Sire||;2020-06-10 P|+|;2020-07-10 P|-|");
    const auto second = ByTag(QStringLiteral("UK123456100002"));
    ASSERT_TRUE(second);
    EXPECT_EQ(Uses(*second).join(QLatin1Char(';')).toStdString(), "2020-04-01 H||;2020-04-02 V|L|")
        << "a short heat line without ear tag is keyed by herd and line number and finds no animal filed by tag";
    // The weighing is her last usage, so it is the last in the list. Its weight is kept in the
    // quantity per day.
    EXPECT_DOUBLE_EQ(second->Usages()->Usages()->NewEnum().back()->UseQtyPerDay, 412.5);
    // Each of her usages has its own date, as the list above shows, so the date can serve as the
    // key here. Two usages of one day would leave just the later one in the map.
    std::map<QString, std::shared_ptr<CUsage>> byDate;
    for (const auto& u : a->Usages()->Usages()->NewEnum()) byDate[vb::ToQDate(u->UseDate).toString(Qt::ISODate)] = u;
    EXPECT_EQ(byDate["2020-05-01"]->UseDSIDType, QStringLiteral("ZI"));
    EXPECT_DOUBLE_EQ(byDate["2020-05-01"]->UseQtyPerDay, 1);
    // From the service on 1 May to the diagnosis on 10 June are 40 days. The service date comes
    // from the diagnosis line's own field 7.
    EXPECT_EQ(byDate["2020-06-10"]->UseDays, 40);
    EXPECT_EQ(byDate["2020-07-10"]->UseDays, 35) << "a parameter of 0 gives 35 days";
    ASSERT_EQ(a->Calvings()->Usages()->count(), 1);

    // Bull 404 appears nowhere else in the file, so the service falls on a stand-by item made for
    // such cases, counted in straws.
    const auto semen = imp->Items().Item(vb::Variant(QStringLiteral("Unspecified Sire")));
    ASSERT_TRUE(semen);
    EXPECT_EQ(semen->DSIDType(), QStringLiteral("ZI"));
    EXPECT_EQ(semen->DSUseUoMDesc(), QStringLiteral("Straws"));
    // Items are made when an event needs them: "P" and "D" have been used and exist, "Suckling"
    // has not and must be absent. The comparison with the name gives the expected answer for each
    // of the three.
    for (const char* made : {"P", "D", "Suckling"})
        EXPECT_EQ(imp->Items().Exists(vb::Variant(QString::fromLatin1(made))), std::string(made) != "Suckling") << made;

    const auto recs = a->MilkRecordings()->Recordings()->NewEnum();
    // Three recording lines give two recordings. The third names animal 5, which is not in the
    // file, and must not land on another animal.
    ASSERT_EQ(recs.size(), 2u);
    // Field 17 to 19 are empty in the first recording, so its yields are 0, but the line is kept
    // for its analysis. The yields are added up to check all three at once.
    EXPECT_FLOAT_EQ(recs[0]->Qty1 + recs[0]->Qty2 + recs[0]->Qty3, 0.0f);
    EXPECT_FLOAT_EQ(recs[0]->Fat, 4.1f);
    EXPECT_FLOAT_EQ(recs[0]->Lactose, 4.6f);
    EXPECT_FLOAT_EQ(recs[0]->Protein, 3.2f);
    EXPECT_EQ(recs[0]->CellCount, 150);
    EXPECT_FLOAT_EQ(recs[1]->Qty1, 10.5f);
    EXPECT_FLOAT_EQ(recs[1]->Qty2, 0.0f) << "a yield that is no number reads 0";
    EXPECT_FLOAT_EQ(recs[1]->Qty3, 9.0f);
}

// Records of two animals in alternating runs each land on their own animal,
// and parts that run together alike ("1" "21" and "12" "1") name different
// animals.
TEST_F(CdlReaderTest, RecordsInAlternatingRunsFindTheirAnimals)
{
    // A recording whose animal id goes into fields 1 and 15 and whose herd identifier goes into
    // field 14, so a test can set the two parts of the key apart.
    auto rec = [](const char* part1, const char* part2, const char* date, const char* yield) {
        return Rec("990005", 20, {{1, QString::fromLatin1(part1)}, {10, QString::fromLatin1(date)},
                                  {14, QString::fromLatin1(part2)}, {15, QString::fromLatin1(part1)},
                                  {17, QString::fromLatin1(yield)}});
    };
    // The animal changes from line to line, so an animal remembered from the line before has to be
    // checked against the new key. Id 1 with herd 21 and id 12 with herd 1 both join to "121". No
    // animal has the first of these keys, so yields 99 and 98 must turn up nowhere.
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("1"), QStringLiteral("UK123456100001"), QStringLiteral("20180301")),
          Animal(QStringLiteral("12"), QStringLiteral("UK123456100012"), QStringLiteral("20180301")),
          rec("1", "1", "20200105", "11"), rec("12", "1", "20200105", "21"), rec("1", "1", "20200205", "12"),
          rec("1", "21", "20200210", "99"), rec("12", "1", "20200205", "22"), rec("1", "1", "20200305", "13"),
          rec("12", "1", "20200305", "23"), rec("1", "21", "20200310", "98")});
    // An animal that is missing gives an empty list, so the comparison fails with a readable text
    // instead of the test ending on a null pointer.
    const auto yields = [&](const char* tag) {
        QStringList out;
        const auto a = ByTag(QString::fromLatin1(tag));
        if (!a) return out;
        for (const auto& r : a->MilkRecordings()->Recordings()->NewEnum()) out << QString::number(r->Qty1);
        return out;
    };
    EXPECT_EQ(yields("UK123456100001").join(QLatin1Char(' ')).toStdString(), "11 12 13");
    EXPECT_EQ(yields("UK123456100012").join(QLatin1Char(' ')).toStdString(), "21 22 23");
}

// The milk recordings read on a thread of their own, beside the events,
// land as those read on the calling thread do: every animal's recordings,
// events, calvings and movements alike and in the same order, and a refused
// figure refuses the file with the same error.
TEST_F(CdlReaderTest, RecordingsReadBesideTheEventsAreThoseReadInOneThread)
{
    QStringList lines = {Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}})};
    // Thirty animals with tags filled to five digits, from UK123456100001 to UK123456100030,
    // enough for recordings and events to be spread over a long file.
    for (int n = 1; n <= 30; ++n)
        lines << Animal(QString::number(n), QStringLiteral("UK1234561%1").arg(n, 5, 10, QLatin1Char('0')),
                        QStringLiteral("20170301"));
    const auto ymd = [](int month, int day) {
        return QStringLiteral("2020") + QString::number(month).rightJustified(2, QLatin1Char('0')) +
               QString::number(day).rightJustified(2, QLatin1Char('0'));
    };
    // The cell count is 100 plus the animal's number and the yield differs by month, so a
    // recording that lands on the wrong animal or in the wrong place changes the compared text.
    auto recording = [&ymd](int n, int month, int day, const QString& yield) {
        const QString line = QString::number(n);
        return Rec("990005", 20, {{1, line}, {5, QStringLiteral("3.2")}, {6, QString::number(100 + n)},
                                  {8, QStringLiteral("4.1")}, {10, ymd(month, day)}, {14, QStringLiteral("1")},
                                  {15, line}, {17, yield}});
    };
    for (int month = 1; month <= 12; ++month)
        for (int n = 1; n <= 32; ++n) {   // animals 31 and 32 are not in the file
            const QString line = QString::number(n);
            lines << recording(n, month, 10, QString::number(n + month));
            // A second line for the same animal and day with another yield, for example "3.5"
            // after "4". Whatever the reader makes of such a pair depends on their order, which
            // both ways of reading must keep.
            if (n % 3 == 0) lines << recording(n, month, 10, QStringLiteral("%1.5").arg(n));   // the same day again
            if (n % 4 == 0)
                lines << Rec("990008", 8, {{1, line}, {2, ymd(month, 11)}, {4, kHerd}, {6, QStringLiteral("1")}, {7, line}});
            if (n % 5 == 0 && month % 6 == 0)
                lines << Rec("990011", 15, {{1, line}, {2, ymd(month, 12)}, {13, QStringLiteral("1")}, {14, line}});
            if (n == 7) lines << QStringLiteral("990005,7,,,,3.1");   // too few fields: passed over
        }
    // The whole result as one list of lines, in the order of the holders. Nothing is sorted, so a
    // change of order between the two ways of reading fails as surely as a changed figure.
    const auto everything = [&] {
        QStringList out;
        for (const auto& a : imp->Imported()->NewEnum()) {
            out << a->EarTag + QLatin1Char(':') + Moves(*a).join(QLatin1Char(';')) + QLatin1Char('|') +
                       Uses(*a).join(QLatin1Char(';'));
            for (const auto& c : a->Calvings()->Usages()->NewEnum())
                out << QStringLiteral("calving ") + vb::ToQDate(c->UseDate).toString(Qt::ISODate);
            for (const auto& r : a->MilkRecordings()->Recordings()->NewEnum())
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                           .arg(vb::ToQDate(r->RecordingDate).toString(Qt::ISODate))
                           .arg(r->Qty1).arg(r->Qty2).arg(r->Qty3).arg(r->Fat).arg(r->Lactose).arg(r->Protein)
                           .arg(r->CellCount);
        }
        return out;
    };
    // Reads the lines with a new import object, since the old one still holds the last reading.
    // With 0 the recordings are read in the calling thread, with 1 on a thread of their own. The
    // result is the text of the error that refused the file, or empty when it was read whole.
    const auto readWith = [&](int beside, const QStringList& file) {
        imp = std::make_unique<CdlImport>();
        imp->Init(CImportFile::kCDLMilkRecording);
        imp->Enterprise(QStringLiteral("B1"));
        imp->m_lngProgressTotal = 11;
        ImportText::SetReadBeside(beside);
        QString refused;
        try {
            Read(file);
        } catch (const vb::Error& e) {
            refused = e.Description();
        }
        // Stands after the catch, so the setting goes back to -1 for a refused file as well and
        // does not reach the tests that follow.
        ImportText::SetReadBeside(-1);
        return refused;
    };
    EXPECT_EQ(readWith(0, lines), QString());
    const QStringList inOneThread = everything();
    // Two empty results would be equal too. Thirty animals with twelve monthly recordings make at
    // least 390 lines, so more than 300 shows that the file was really read.
    ASSERT_GT(inOneThread.size(), 300);
    EXPECT_EQ(readWith(1, lines), QString());
    EXPECT_EQ(everything(), inOneThread);

    // A figure beyond its range half-way through, and another after it.
    QStringList bad = lines;
    // Yields are kept as single-precision numbers, whose largest value is about 3.4e38, so 1e39
    // does not fit. The second bad figure stands at the end: both ways of reading must name the
    // earlier one, whichever thread comes upon its figure first.
    bad.insert(bad.size() / 2, recording(3, 6, 20, QStringLiteral("1e39")));
    bad << recording(4, 6, 20, QStringLiteral("2e39"));
    const QString refused = readWith(0, bad);
    EXPECT_EQ(refused, QStringLiteral("Invalid CDL import file: the milk yield '1e39' is out of range."));
    EXPECT_EQ(readWith(1, bad), refused);
}

// A record that names its animal by ear tag alone finds her whatever the
// letter case of the tag, an accented one too.
TEST_F(CdlReaderTest, ARecordNamingItsAnimalByEarTagFindsHerInAnyLetterCase)
{
    // An animal without id and herd identifier in fields 24 and 25, so that her ear tag is what
    // the short heat lines can find her by.
    auto filed = [](const char* line, const QString& tag) {
        return Rec("990002", 33, {{1, QString::fromLatin1(line)}, {8, QStringLiteral("20180301")}, {10, tag},
                                  {16, kHerd}, {28, QStringLiteral("1")}});
    };
    // The line number 9 belongs to no animal here, so a heat that lands has been found by its tag.
    auto heat = [](const char* date, const QString& tag) {
        return Rec("990008", 6, {{1, QStringLiteral("9")}, {2, QString::fromLatin1(date)}, {4, kHerd}, {5, tag}});
    };
    // The tag ends in an E with an acute accent. Lowering the letters A to Z alone would leave it
    // as it is and miss the animal. The letter is part of the Windows code page, so it outlives
    // the writing of the file.
    const QString accented = QString::fromUtf8("UK12345610000\u00C9");
    // The last heat names a tag that is not in the file. It must be dropped, and so 4 April
    // appears for neither animal.
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}), filed("2", QStringLiteral("UK123456100002")),
          filed("3", accented), heat("20200401", QStringLiteral("uk123456100002")),
          heat("20200402", QStringLiteral("UK123456100002")), heat("20200403", accented.toLower()),
          heat("20200404", QStringLiteral("uk123456100099"))});
    const auto second = ByTag(QStringLiteral("UK123456100002"));
    ASSERT_TRUE(second);
    EXPECT_EQ(Uses(*second).join(QLatin1Char(';')).toStdString(), "2020-04-01 H||;2020-04-02 H||");
    const auto third = ByTag(accented);
    ASSERT_TRUE(third);
    EXPECT_EQ(Uses(*third).join(QLatin1Char(';')).toStdString(), "2020-04-03 H||");
}

// A recording's figures read the same whatever the form they are written in:
// plain decimals, signs, leading zeros, a point at either end, spaces and
// exponents each give the value the general number reading gives.
TEST_F(CdlReaderTest, RecordingFiguresReadAsNumbersWhateverTheirForm)
{
    const QString tag = QStringLiteral("UK123456100001");
    // The list mixes plain decimals with forms a quick reading of digits could get wrong: more
    // digits than a float holds, a point without digits on one side, a leading space, an exponent.
    // The last two are no numbers and count as 0.
    const QStringList yields = {"3.3", "0.1", "-0.25", "007", "123456789012345", "12345.678901234", "1.", ".5",
                                " 4", "1e1", "+2.5", "0.30000000000000004", "x", ""};
    QStringList lines = {Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
                         Animal(QStringLiteral("1"), tag, QStringLiteral("20180301"))};
    // Each yield gets its own day, from 1 January 2020 on, so no two lines meet on one date and
    // the recordings stay in step with the list.
    for (int i = 0; i < yields.size(); ++i)
        lines << Rec("990005", 20, {{1, QStringLiteral("1")}, {6, QStringLiteral("150.5")},
                                    {10, QStringLiteral("202001%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                    {14, QStringLiteral("1")}, {15, QStringLiteral("1")}, {17, yields[i]}});
    Read(lines);
    const auto a = ByTag(tag);
    ASSERT_TRUE(a);
    const auto recs = a->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), static_cast<std::size_t>(yields.size()));
    for (int i = 0; i < yields.size(); ++i) {
        bool ok = false;
        const double general = yields[i].toDouble(&ok);
        // Compared exactly, not within a tolerance: the value must be what reading as a double and
        // then narrowing to a float gives, down to the last bit.
        EXPECT_EQ(recs[static_cast<std::size_t>(i)]->Qty1, float(ok ? general : 0.0)) << yields[i].toStdString();
        // Rounding half to even would give 150 here, so 151 tells the two rules apart.
        EXPECT_EQ(recs[static_cast<std::size_t>(i)]->CellCount, 151) << "150.5 rounds half away from zero";
    }
}

// Two bulls of the bull records: one is a male already in the file, the other is known from these
// records alone. A service then has to reach the second through his linkage number.
TEST_F(CdlReaderTest, BullRecordsNameTheImportedMaleAndCarryTheirAiCode)
{
    // The home bull's tag is in small letters, so he is matched without regard to case. Bull 62
    // gets his code from a separate 091015 record, joined by the linkage number in its field 5.
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("30"), QStringLiteral("UK123456100030"), QStringLiteral("20150101"),
                 {{7, QStringLiteral("M")}}),
          Rec("091010", 11, {{2, QStringLiteral("HB777")}, {3, QStringLiteral("HO")}, {4, QStringLiteral("uk123456100030")},
                             {7, QStringLiteral("Home Bull")}, {9, QStringLiteral("61")}}),
          Rec("091010", 11, {{2, QStringLiteral("HB888")}, {3, QStringLiteral("AA")}, {4, QStringLiteral("AI BULL")},
                             {7, QStringLiteral("Outside Bull")}, {9, QStringLiteral("62")}}),
          Rec("091015", 7, {{5, QStringLiteral("62")}, {6, QStringLiteral("AA1234")}}),
          Animal(QStringLiteral("31"), QStringLiteral("UK123456100031"), QStringLiteral("20200101")),
          Rec("990009", 12, {{1, QStringLiteral("31")}, {2, QStringLiteral("20210301")}, {4, QStringLiteral("x")},
                             {9, QStringLiteral("1")}, {10, QStringLiteral("31")}, {11, QStringLiteral("62")}})});

    const auto home = ByTag(QStringLiteral("UK123456100030"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->PedName, QStringLiteral("Home Bull"));
    EXPECT_EQ(home->PedNo, QStringLiteral("HB777"));
    // Linkage number 61 leads to the animal with id 30 in herd 1, so a cow that names sire 61 can
    // be given the imported male.
    const vb::Variant* mapped = sireKeys->Find(vb::Variant(QStringLiteral("0000000061000000SIRE")));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->ToString(), QStringLiteral("00000000300000000001"));

    const auto outside = ByTag(QStringLiteral("AI BULL"));
    // No animal has the tag "AI BULL", so a reference animal is made to hold the name and breed of
    // the bull record.
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->LSDeleteInd, QStringLiteral("R"));
    EXPECT_EQ(outside->PedName, QStringLiteral("Outside Bull"));
    EXPECT_EQ(outside->Breed(), QStringLiteral("AA"));

    // The service names the outside bull through its linkage number.
    const auto semen = imp->Items().Item(vb::Variant(QStringLiteral("AI BULL")));
    ASSERT_TRUE(semen);
    // The item's description is in capitals, while the animal made from the same record keeps the
    // name as written.
    EXPECT_EQ(semen->DSDesc(), QStringLiteral("OUTSIDE BULL"));
    EXPECT_EQ(semen->SireEarTag(), QStringLiteral("AI BULL"));
    EXPECT_EQ(semen->SireAINumber(), QStringLiteral("AA1234"));
}

TEST_F(CdlReaderTest, RecordingsOnlyReadsAnimalsAndTheirRecordings)
{
    // Has to be set before Read, as it decides which records and which fields are taken.
    imp->RecordingsLoad(true);
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("1"), QStringLiteral("UK123456100001"), QStringLiteral("20180301"),
                 {{2, QStringLiteral("3")}, {12, QStringLiteral("BULL")}}),
          Rec("091005", 8, {{1, QStringLiteral("1")}, {2, QStringLiteral("66")}, {3, QStringLiteral("20200105")},
                            {6, QStringLiteral("1")}, {7, QStringLiteral("1")}}),
          Rec("990005", 20, {{10, QStringLiteral("20200905")}, {14, QStringLiteral("1")}, {15, QStringLiteral("1")},
                             {17, QStringLiteral("12")}})});
    // The herd record is in the file but leaves the details empty. The same goes below for the
    // group, the sire and the event, while the one recording is read.
    EXPECT_EQ(imp->HerdDetails()->HerdNumber(), QString());
    const auto a = ByTag(QStringLiteral("UK123456100001"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->LSGroupDesc, QString());
    EXPECT_EQ(a->Sire()->EarTag, QString());
    EXPECT_EQ(a->Usages()->Usages()->count(), 0);
    EXPECT_EQ(a->MilkRecordings()->Recordings()->count(), 1);
}

// Two exclusions at work on three animals: the first goes because it died, the second because of
// its birth date, and the third stays.
TEST_F(CdlReaderTest, ExclusionsLeaveOutAnimalsAndTheirEvents)
{
    imp->ExcludeDeadSold(true);
    imp->ExcludeDOBFrom(D(2019, 1, 1));
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("1"), QStringLiteral("UK123456100001"), QStringLiteral("20180301"),
                 {{11, QStringLiteral("79")}, {5, QStringLiteral("20200101")}}),
          Animal(QStringLiteral("2"), QStringLiteral("UK123456100002"), QStringLiteral("20190102")),
          Animal(QStringLiteral("3"), QStringLiteral("UK123456100003"), QString()),
          Rec("990008", 9, {{1, QStringLiteral("1")}, {2, QStringLiteral("20200401")}, {6, QStringLiteral("1")},
                            {7, QStringLiteral("1")}})});
    EXPECT_FALSE(ByTag(QStringLiteral("UK123456100001"))) << "died";
    EXPECT_FALSE(ByTag(QStringLiteral("UK123456100002"))) << "born after the date";
    // An animal without birth date is kept, because the date limit has nothing to compare.
    EXPECT_TRUE(ByTag(QStringLiteral("UK123456100003"))) << "no birth date is never excluded";
    EXPECT_EQ(imp->Imported()->count(), 1);
}

// The line's ear tag is not the one on file. The two share the electronic number in field 9 and
// the number 40, and the reading must take the animal on file instead of a new one.
TEST_F(CdlReaderTest, AnAnimalAlreadyOnFileIsACopyUnderTheFilesKey)
{
    // Inserted before Read, because the animals on file are loaded in it ahead of the lines.
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd, LSSireID, LSDamID, LSGenDamID, LSSex, "
        "LSMgtCode, LSEID) VALUES ('B1', 40, 'UK123456100040', '', 0, 0, 0, 'C', '40', '982000111')");
    Read({Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}}),
          Animal(QStringLiteral("40"), QStringLiteral("OTHER TAG"), QStringLiteral("20150101"),
                 {{9, QStringLiteral("982000111")}})});
    ASSERT_EQ(imp->Imported()->count(), 1);
    const auto a = imp->Imported()->NewEnum().front();
    EXPECT_EQ(a->LSIDNo, 40);
    // The animal keeps its number from the data set but is filed under the key of the line, id 40
    // and herd identifier 1, so that later records of the file find it.
    EXPECT_TRUE(imp->Imported()->Exists(QStringLiteral("00000000400000000001")));
}

// A number a record cannot hold (a lactation, a breed code, a management
// number, a recording's value) ends the reading with the reader's own error
// naming the field and its value; the largest that fits is read.
TEST_F(CdlReaderTest, ANumberBeyondItsFieldsRangeIsRefused)
{
    const QString tag = QStringLiteral("UK123456100001");
    const QString herd = Rec("091006", 20, {{1, kHerd}, {17, QStringLiteral("1")}});
    // A valid recording of animal 1 with one field put in or replaced, so that this field is the
    // sole reason for a refusal.
    auto recording = [](int field, const char* value) {
        std::map<int, QString> f = {{1, QStringLiteral("1")}, {10, QStringLiteral("20200805")}, {14, QStringLiteral("1")},
                                    {15, QStringLiteral("1")}};
        f[field] = QString::fromLatin1(value);
        return Rec("990005", 20, f);
    };
    // The field's name as the error gives it, the lines of the file, and the value as the error
    // quotes it.
    struct Case { const char* what; QStringList lines; const char* value; };
    // Whole numbers have to fit in 32 bits, from -2147483648 to 2147483647: 5e9 and 99999999999
    // are too large, -3000000000 too small. The error quotes the text of the file, so "1E+20" must
    // come back in just this form.
    const Case cases[] = {
        {"lactation number", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301"), {{4, QStringLiteral("1E+20")}})}, "1E+20"},
        {"breed", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301"), {{19, QStringLiteral("99999999999")}})}, "99999999999"},
        {"sire's breed", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301"),
                                       {{12, QStringLiteral("UK123456100900")}, {18, QStringLiteral("-3000000000")}})}, "-3000000000"},
        {"management number", {herd, Animal(QStringLiteral("99999999999999999999"), tag, QStringLiteral("20180301"))},
         "99999999999999999999"},
        {"cell count", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301")), recording(6, "5e9")}, "5e9"},
        {"milk yield", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301")), recording(17, "1e39")}, "1e39"},
        // Of two figures beyond their range the one read first is named.
        {"cell count", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301")),
                        Rec("990005", 20, {{1, QStringLiteral("1")}, {6, QStringLiteral("5e9")}, {10, QStringLiteral("20200805")},
                                           {14, QStringLiteral("1")}, {15, QStringLiteral("1")}, {17, QStringLiteral("1e39")}})},
         "5e9"},
        // (the first in the line, protein before the cell count)
        {"protein", {herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301")),
                     Rec("990005", 20, {{1, QStringLiteral("1")}, {5, QStringLiteral("1e39")}, {6, QStringLiteral("5e9")},
                                        {10, QStringLiteral("20200805")}, {14, QStringLiteral("1")}, {15, QStringLiteral("1")}})},
         "1e39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new import object for each case, since the last one was stopped in the middle of a
        // file and still holds what it had read.
        imp = std::make_unique<CdlImport>();
        imp->Init(CImportFile::kCDLMilkRecording);
        imp->Enterprise(QStringLiteral("B1"));
        imp->m_lngProgressTotal = 11;
        try {
            Read(c.lines);
            // Reached when Read throws nothing, which would mean that the figure was taken.
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            // 6 is Visual Basic's number for an overflow.
            EXPECT_EQ(e.Number(), 6);
            EXPECT_EQ(e.Source(), QStringLiteral("ImportCDLData"));
            EXPECT_EQ(e.Description(), QStringLiteral("Invalid CDL import file: the %1 '%2' is out of range.")
                                           .arg(QLatin1String(c.what), QLatin1String(c.value)));
        }
    }
    // The other side of the limit: a lactation number of 2147483647 and a breed of -2147483647
    // still fit and must come through unchanged.
    imp = std::make_unique<CdlImport>();
    imp->Init(CImportFile::kCDLMilkRecording);
    imp->Enterprise(QStringLiteral("B1"));
    imp->m_lngProgressTotal = 11;
    Read({herd, Animal(QStringLiteral("1"), tag, QStringLiteral("20180301"),
                       {{4, QStringLiteral("2147483647")}, {19, QStringLiteral("-2147483647")}})});
    ASSERT_TRUE(ByTag(tag));
    EXPECT_EQ(ByTag(tag)->LactNo, 2147483647);
    EXPECT_EQ(ByTag(tag)->BreedNMR, -2147483647);
}

} // namespace

namespace {

// The whole import of a herd file into a fresh data set: the animals and
// their recordings land, and a second run changes nothing.
class CdlImportRunTest : public xavtest::ImportRunTest {
protected:
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. On failure
    // the test goes on with an empty path.
    QString WriteFile(const QStringList& lines)
    {
        const QString path = xavtest::cdl::WriteFile(QDir(home.path()), lines);
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    void Import(const QString& path, bool recordingsOnly)
    {
        ImportRunTest::Import(CImportFile::kCDLMilkRecording, path, recordingsOnly);
    }
    // A herd of three cows, UK123456100001 to 3, each with three monthly
    // recordings of 14 and 16 kg when asked.
    static QStringList HerdLines(bool withRecordings, bool withCalvings = false)
    {
        QStringList lines = {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                             Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}})};
        // Every cow has lactation number 1. The calving asked for with withCalvings gives her the
        // one calving this number stands for.
        for (int cow = 1; cow <= 3; ++cow) {
            const QString n = QString::number(cow);
            lines << Animal(n, QStringLiteral("UK12345610000") + n, QStringLiteral("20170301"),
                            {{3, QStringLiteral("20180101")}, {4, QStringLiteral("1")}, {19, QStringLiteral("HO")}});
            if (withCalvings)
                lines << Rec("990011", 15, {{1, n}, {2, QStringLiteral("20200301")}, {13, QStringLiteral("1")}, {14, n}});
            // Comes after the calving, so a herd without recordings can still have its calvings.
            if (!withRecordings) continue;
            // Three cows with three days each make nine recordings. Field 16 holds 30, the sum of
            // the two milkings of 14 and 16.
            for (const char* day : {"20200410", "20200510", "20200610"})
                lines << Rec("990005", 20, {{1, n}, {5, QStringLiteral("3.3")}, {6, QStringLiteral("120")},
                                            {8, QStringLiteral("4.0")}, {10, QString::fromLatin1(day)}, {11, kHerd},
                                            {14, QStringLiteral("1")}, {15, n}, {16, QStringLiteral("30")},
                                            {17, QStringLiteral("14")}, {18, QStringLiteral("16")}});
        }
        return lines;
    }
};

// Runs the import through to the tables, unlike the tests above, and then twice more, whole and
// for the recordings alone, to show that the same file can be read again without doubling
// anything.
TEST_F(CdlImportRunTest, AHerdFileLandsWholeAndASecondRunAddsNothing)
{
    const QStringList lines = HerdLines(true, true);
    const QString path = WriteFile(lines);

    Import(path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*'")), 3);
    const long recordings = Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn"));
    EXPECT_EQ(recordings, 9);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn WHERE MAQty1 = 14 AND MAQty2 = 16")), 9);

    // Counts the whole table, not just the three cows, so that an extra animal of any kind made by
    // a later run would show.
    const long animals = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    Import(path, false);
    Import(path, true);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), recordings);
    // Each import must have ended the transactions it began. One left open would hold back or undo
    // the rows of whatever runs next.
    EXPECT_EQ(db->TransactionLevel(), 0);
}

// A lactation number beyond what the cow's age can hold: the missing
// calvings are made only between her second birthday and the working date,
// the rest of her line lands as it stands, and the program log says what was
// left out.  A number in her age's reach is filled as before.
TEST_F(CdlImportRunTest, ALactationNumberHerAgeCannotHoldMakesNoCalvingOutsideHerLife)
{
    // The working date is fixed before the import, since the number of calvings that fit into a
    // cow's life depends on it. With the real date the expected lists would grow from year to
    // year.
    xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 15);
    // One cow of the file and what is expected of her. Her place in the table gives her line
    // number and tag, so the tags written in the log lines depend on the order of the rows.
    struct Cow {
        const char* lact;
        const char* calved;   // a calving of the file, or none
        std::vector<vb::Date> calvings;
        const char* logged;   // the log's line, or none
    };
    const auto march = [](int y) { return vb::DateSerial(y, 3, 1); };
    // Born on 1 March 2018, a cow turns two on 1 March 2020. One calving a year from then to 15
    // June 2024 makes five, listed latest first as the query below returns them.
    const std::vector<vb::Date> fiveYears = {march(2024), march(2023), march(2022), march(2021), march(2020)};
    // The log's numbers add up to the lactation number: 20 is 5 added and 15 not, 200 is 5 and
    // 195. For the last cow one calving is in the file, one is added a year before it, and 198
    // remain. A further year back, June 2019, lies before her second birthday.
    const Cow cows[] = {
        {"2", nullptr, {march(2021), march(2020)}, nullptr},
        {"20", nullptr, fiveYears,
         "CDL import: UK123456100002, born 01/03/2018, has lactation number 20, more than her age allows: "
         "5 calvings were added for it, 15 were not."},
        {"200", nullptr, fiveYears,
         "CDL import: UK123456100003, born 01/03/2018, has lactation number 200, more than her age allows: "
         "5 calvings were added for it, 195 were not."},
        {"2147483647", nullptr, fiveYears,
         "CDL import: UK123456100004, born 01/03/2018, has lactation number 2147483647, more than her age allows: "
         "5 calvings were added for it, 2147483642 were not."},
        {"200", "20210601", {vb::DateSerial(2021, 6, 1), vb::DateSerial(2020, 6, 1)},
         "CDL import: UK123456100005, born 01/03/2018, has lactation number 200, more than her age allows: "
         "1 calving was added for it, 198 were not."},
    };
    QStringList lines = {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                         Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}})};
    for (int i = 0; i < int(std::size(cows)); ++i) {
        const QString n = QString::number(i + 1);
        lines << Animal(n, QStringLiteral("UK12345610000") + n, QStringLiteral("20180301"),
                        {{4, QString::fromLatin1(cows[i].lact)}, {19, QStringLiteral("HO")}});
        if (cows[i].calved)
            lines << Rec("990011", 15, {{1, n}, {2, QString::fromLatin1(cows[i].calved)}, {13, QStringLiteral("1")}, {14, n}});
    }
    Import(WriteFile(lines), false);

    // Read after the import has ended. A log that cannot be opened gives an empty text, and the
    // cows with an expected line then fail.
    QFile log(home.filePath(QStringLiteral("Orvex.Log")));
    const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    for (int i = 0; i < int(std::size(cows)); ++i) {
        const QString tag = QStringLiteral("UK12345610000") + QString::number(i + 1);
        SCOPED_TRACE(tag.toStdString());
        const long lsid = Long(QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(tag));
        ASSERT_GT(lsid, 0);
        EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT LSDOB FROM Livestock WHERE LSIDNo = %1").arg(lsid))), march(2018));
        std::vector<vb::Date> got;
        // Takes the calvings from the saved usages, the made ones and the one of the file alike,
        // so the list shows what her record holds in the end.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT UseDate FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = "
                                                   "Deadstock.DSIDNo WHERE DSFixed = 'B' AND UseLSID = %1 ORDER BY UseDate DESC")
                                        .arg(lsid),
                                    jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) got.push_back(vb::CDate(rs->Fields(QStringLiteral("UseDate")).Value()));
        EXPECT_EQ(got, cows[i].calvings);
        // The whole line is looked for, from its "<0>" to the line end, so extra words would fail.
        // A cow whose number fits her age must not be named in the log at all.
        if (cows[i].logged)
            EXPECT_TRUE(logged.contains(QStringLiteral("<0>") + QString::fromLatin1(cows[i].logged) + QStringLiteral("\r\n")))
                << logged.toStdString();
        else
            EXPECT_FALSE(logged.contains(tag)) << logged.toStdString();
    }
}

// The user's milk-recording merge from the action launcher: the warning is
// answered, the file picked in the import dialog, and the file's recordings
// replace the data set's; a second run leaves them as they are.
TEST_F(CdlImportRunTest, TheLaunchersRecordingMergeLoadsTheFilesRecordings)
{
    const QStringList lines = HerdLines(true);
    const QString path = WriteFile(lines);
    Import(path, false);   // the herd of the file
    // Leaves the animals and takes away their recordings, so the nine rows found later must come
    // from the merge.
    Run("DELETE FROM MilkAn");

    frmNewSelect launcher;
    forms::Load(launcher);
    launcher.frmNewSelectSetUpParams(QStringLiteral("ACT"), true, QStringLiteral("XavSL"), false, false);
    launcher.Show();
    QApplication::processEvents();
    // With pictures, the import dialog as the user sees it and the launcher's
    // progress while the import runs (taken when the import lets window
    // events through) are kept.
    auto merge = [&](bool pictures) {
        // The row is looked up by its text, as its place in the list is not fixed, then chosen and
        // set up as a click would do.
        for (long r = 0; r < launcher.msgStats->Rows(); ++r)
            if (launcher.msgStats->TextMatrix(r, 1) == QStringLiteral("Merge CDL Milk Recording Data")) {
                launcher.msgStats->Row(r);
                launcher.SetUpForCode(true);
            }
        // The answers are given in the order of the questions: first OK to the warning, then the
        // path to the file dialog.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK).AnswerWith([&](const forms::DialogRequest& r) {
            EXPECT_EQ(r.kind, forms::DialogKind::OpenFile);
            if (pictures) {
                const auto shown = xavtest::KeepOpenFileDialogScreenshot(r, path, QStringLiteral("recording_merge_2_file_dialog.png"));
                EXPECT_EQ(shown.title, QStringLiteral("Find CDL File"));
                EXPECT_EQ(shown.nameFilters, (QStringList{QStringLiteral("CDL Extract File (CDL.EXE) (CDL.EXE)"),
                                                          QStringLiteral("CDL Data File (.DAT) (*.DAT)")}));
                EXPECT_EQ(shown.selectedFilter, QStringLiteral("CDL Data File (.DAT) (*.DAT)"));
            }
            forms::DialogAnswer a;
            a.text = path;
            return a;
        });
        long progressShown = -1;
        // An interval of 0 fires whenever events are handled, so the progress is looked at each
        // time the import lets events through. Before the bar is visible there is nothing to read.
        QTimer whileRunning;
        whileRunning.setInterval(0);
        QObject::connect(&whileRunning, &QTimer::timeout, [&] {
            if (!launcher.fraProcessing->Visible() || !launcher.prgProgress->Visible()) return;
            const long value = long(launcher.prgProgress->Value());
            EXPECT_EQ(launcher.lblAction->Caption(), QStringLiteral("Import Recording Data"));
            // The picture shows the bar about half way.
            if (pictures && progressShown * 2 < launcher.prgProgress->Max() &&
                value * 2 >= launcher.prgProgress->Max())
                xavtest::KeepScreenshot(launcher, QStringLiteral("recording_merge_3_progress.png"));
            // Updated after the test above, which needs the value of the step before.
            progressShown = std::max(progressShown, value);
        });
        whileRunning.start();
        launcher.cmdCommit_Click();
        whileRunning.stop();
        EXPECT_GT(progressShown, 0) << "the progress never moved while the import ran";
        EXPECT_EQ(dialogs.Pending(), 0);
        ASSERT_GE(dialogs.Asked().size(), 2U);
        EXPECT_EQ(dialogs.Asked()[0].prompt,
                  QStringLiteral("ALL existing recording will be deleted as part of this process.\r\n\r\nAre you sure "
                                 "you wish to continue?"));
        // Two questions are expected. Any further one, such as an error message, is reported with
        // its text.
        for (std::size_t i = 2; i < dialogs.Asked().size(); ++i)
            ADD_FAILURE() << dialogs.Asked()[i].prompt.toStdString();
    };
    xavtest::KeepScreenshot(launcher, QStringLiteral("recording_merge_1_launcher.png"));
    merge(true);
    QApplication::processEvents();
    xavtest::KeepScreenshot(launcher, QStringLiteral("recording_merge_4_done.png"));
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 9);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn WHERE MAQty1 = 14 AND MAQty2 = 16")), 9);
    EXPECT_TRUE(launcher.DataChanged());
    merge(false);
    // The second merge deletes the nine recordings and loads them again. Without the deletion, or
    // a match with what is there, there could be 18.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 9);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn WHERE MAQty1 = 14 AND MAQty2 = 16")), 9);
    EXPECT_EQ(db->TransactionLevel(), 0);
    forms::Unload(launcher);
}

// A parlour export of a herd on file, imported whole after the herd file:
// each day's last positive milking of a cow becomes her recording, matched
// by her management code; a second run adds nothing.
TEST_F(CdlImportRunTest, AParlourFileOfTheHerdAddsItsRecordings)
{
    // The herd is imported without recordings, so the rows the parlour file adds are easy to
    // count.
    Import(WriteFile(HerdLines(false)), false);
    const long animals = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    const long before = Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn"));

    const QString parlour = home.filePath(QStringLiteral("parlour.csv"));
    {
        // The inner block closes the file at its end, so its text is on the disk before the first
        // import opens it.
        QFile f(parlour);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Cow 1 gave 12.5 in the morning, 11 in the afternoon and 0 at night. The 0 is passed
        // over, and the 11 is her last positive milking of the day.
        f.write("COWID,RECDATE,YIELDAM,YIELDPM,YIELDNIGHT\r\n"
                "1,01/03/2021,12.5,11,0\r\n"
                "2,01/03/2021,10,9.5,0\r\n"
                "3,01/03/2021,14,13,0\r\n");
    }
    // A new import object for each run, so the second run knows of the first through the data set
    // alone. No answers are scripted, and any question asked counts as a failure.
    auto run = [&] {
        CImportFile imp;
        imp.Init(CImportFile::kDairymaster);
        imp.Enterprise(QStringLiteral("B1"));
        imp.AdvancedAnimalMatching(true);
        imp.ImportFile(parlour);
        forms::ScriptedDialogs dialogs;
        imp.ImportFileData();
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    };
    run();
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    const long after = Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn"));
    // One recording for each of the three cows, not one for each milking.
    EXPECT_EQ(after, before + 3);
    run();
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), after);
    EXPECT_EQ(db->TransactionLevel(), 0);
}

// The herd file as the code page, UTF-8 with the byte-order mark and UTF-8
// without it.
struct CdlForm {
    // The form's name in the test list and the function that turns the text of the file into its
    // bytes.
    const char* name;
    QByteArray (*bytes)(const QString& text);
};
// The lambdas capture nothing, so they convert to the plain function pointer of the struct.
const CdlForm kCdlForms[] = {
    {"CodePage", [](const QString& t) { return vb::ToCp1252(t); }},
    {"Utf8WithMark", [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
    {"Utf8", [](const QString& t) { return t.toUtf8(); }},
};

class CdlFileForms : public CdlImportRunTest, public ::testing::WithParamInterface<CdlForm> {};

// The same herd in each form gives the same animals, names, dates and
// recordings: the first record is found before the mark, and a line whose
// letters are past ASCII finds its animal as any other.
TEST_P(CdlFileForms, TheSameHerdInEachFormGivesTheSameRows)
{
    // Each letter and sign here exists in the Windows code page, as all three forms have to be
    // able to carry the same names.
    const QString names[] = {QStringLiteral("O\u2019Brien\u2019s Zo\u00eb"), QStringLiteral("Si\u00e2n \u00a3 \u20ac"),
                             QStringLiteral("D\u00e1ith\u00ed")};
    QStringList lines = {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                         Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}})};
    for (int cow = 1; cow <= 3; ++cow) {
        const QString n = QString::number(cow);
        // The birth date ends in the cow's number, from 1 to 3 March 2017, so rows that were
        // swapped between cows would show.
        lines << Animal(n, QStringLiteral("UK12345610000") + n, QStringLiteral("2017030") + n,
                        {{3, QStringLiteral("20180101")}, {4, QStringLiteral("1")}, {17, names[cow - 1]},
                         {19, QStringLiteral("HO")}});
        for (const char* day : {"20200410", "20200510"})
            lines << Rec("990005", 20, {{1, n}, {5, QStringLiteral("3.3")}, {6, QStringLiteral("120")},
                                        {8, QStringLiteral("4.0")}, {10, QString::fromLatin1(day)}, {11, kHerd},
                                        {12, names[cow - 1]}, {14, QStringLiteral("1")}, {15, n},
                                        {17, QStringLiteral("14")}, {18, QStringLiteral("16")}});
    }
    // Written as bytes, because the other helper would turn the text into the code page whatever
    // the form.
    const QString path = WriteBytes(QStringLiteral("CDL.DAT"),
                                    GetParam().bytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    Import(path, false);
    for (int cow = 1; cow <= 3; ++cow) {
        SCOPED_TRACE(cow);
        const QString where = QStringLiteral(" FROM Livestock WHERE LSEarTag = 'UK12345610000%1'").arg(cow);
        EXPECT_EQ(Text(QStringLiteral("SELECT LSName") + where), names[cow - 1]);
        EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT LSDOB") + where)), vb::DateSerial(2017, 3, cow));
        // Joined to the cow by her tag, so two recordings for each show that they landed on the
        // right animal and not merely that six exist.
        EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn INNER JOIN Livestock ON MALSID = LSIDNo WHERE "
                                      "LSEarTag = 'UK12345610000%1' AND MAQty1 = 14 AND MAQty2 = 16")
                           .arg(cow)),
                  2);
    }
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610000*'")), 3);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 6);
}

// The form's name becomes the end of the test's name, which may hold letters, digits and
// underscores but no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Forms, CdlFileForms, ::testing::ValuesIn(kCdlForms),
                         [](const ::testing::TestParamInfo<CdlForm>& i) { return std::string(i.param.name); });

} // namespace

} // namespace CdlReader_tests
