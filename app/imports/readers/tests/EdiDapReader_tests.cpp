// The EDI-DAP herd file read into the import object's holders.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/tests/AdisFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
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

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using xavtest::AdisFile;

// Opens the protected parts of CImportFile that the tests need: the step that loads existing
// animals, the progress total, and the staged animals and stock items. The reader under test is
// still the one of the base class.
class EdiDapImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
    // The reference points into the importer's own holder, so it must not be kept past TearDown,
    // which destroys the importer.
    CDeadstockList& Items() { return *m_Deadstock->DeadstockList(); }
};

// Builds a new importer on the trade data set for each test. A test composes a file with AdisFile,
// passes it to Read() and compares the staged animals, mostly through the text forms made by
// Uses() and Moves().
class EdiDapReaderTest : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        imp = std::make_unique<EdiDapImport>();
        imp->Init(CImportFile::kEDIDAP);
        imp->Enterprise(QStringLiteral("B1"));
        imp->m_lngProgressTotal = 8;
    }
    void TearDown() override
    {
        // The importer goes first, while the data set of the base fixture is still there.
        imp.reset();
        TradeDataSetTest::TearDown();
    }
    // Writes the file, loads the animals already in the data set and then runs the reader on the
    // path. An error thrown by the reader passes through to the caller, which the test of the
    // malformed diagnosis code relies on.
    void Read(const AdisFile& file)
    {
        imp->ImportFile(file.Write(dir.filePath(QStringLiteral("edidap.txt"))));
        imp->LoadExistingAnimals();
        imp->ImportEDIDAPData(1);
    }
    // Keys are ear tags in upper case: the animal written as nl001 is found as NL001.
    std::shared_ptr<CLivestock> Animal(const char* key) { return imp->Imported()->Item(QString::fromLatin1(key)); }
    // Puts the usages into one string in the order the holder gives them: month and day,
    // identifier, sub type, description and quantity. "0225 P|+||8" is 25 February, P, sub type +,
    // no description, quantity 8. The year is left out, and an identifier may itself contain a
    // bar, as in "Unknown: Code = 5|300".
    static QString Uses(const CLivestock& a)
    {
        QStringList out;
        for (const auto& u : a.Usages()->Usages()->NewEnum())
            out << vb::ToQDate(u->UseDate).toString(QStringLiteral("MMdd")) + QLatin1Char(' ') + u->DSIdentifier +
                       QLatin1Char('|') + u->UseSubType + QLatin1Char('|') + u->UseDesc + QLatin1Char('|') +
                       QString::number(u->UseQtyPerDay);
        return out.join(QLatin1Char(';'));
    }
    // Gives each movement as ISO date and type, joined by semicolons, so one comparison covers
    // number, order, dates and types.
    static QString Moves(const CLivestock& a)
    {
        QStringList out;
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(Qt::ISODate) + QLatin1Char(' ') + m->MoveType;
        return out.join(QLatin1Char(';'));
    }

    // The animal entity with the given animals: (id, eid, sex, birth date).
    static void Animals(AdisFile& f, std::initializer_list<std::array<const char*, 4>> animals)
    {
        // Values are matched to columns by position, so the order here must stay that of the Value
        // call below. Each animal gets the same sire and dam.
        f.Define("202689", {{"00204100", 15}, {"00204091", 15}, {"00202491", 1}, {"00201695", 8}, {"00204097", 15},
                            {"00204096", 15}});
        for (const auto& a : animals)
            f.Value({QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[3]),
                     QStringLiteral("NLSIRE1"), QStringLiteral("NLDAM1")});
    }

    std::unique_ptr<EdiDapImport> imp;
};

// Four animals are defined first, then later entities add breed, arrival, departure, group and
// number to two of them by ear tag. NL001 is written in lower case in its first line and in upper
// case afterwards, so the details land only if the tags are matched regardless of case.
TEST_F(EdiDapReaderTest, AnimalsAndTheirDetails)
{
    AdisFile f;
    Animals(f, {{{"nl001", "528000001", "M", "20180301"}},
                {{"NL002", "", "m", "20180301"}},
                {{"NL003", "", "F", "20180301"}},
                {{"NL004", "", "F", "20180230"}}});
    f.Line("TN");
    // The number after the breed decides its form: HO with 4 is expected as HOX, HO with 8 as
    // plain HO.
    f.Define("202690", {{"00204100", 15}, {"00280221", 2}, {"00280222", 2}});
    f.Value({"NL001", "HO", "4"});
    f.Value({"NL002", "HO", "8"});
    // One entity yields two movement types. The date of NL001 equals its birth date and gives B;
    // that of NL002 is a year later and gives P.
    f.Define("204018", {{"00204100", 15}, {"00200111", 8}});
    f.Value({"NL001", "20180301"});
    f.Value({"NL002", "20190401"});
    // Question marks stand for a missing date, for which the working date, 1 June 2021 here, is
    // expected. Code 3 gives movement Z and code 1 gives Y.
    f.Define("204007", {{"00204100", 15}, {"00200134", 8}, {"00201960", 2}});
    f.Value({"NL001", "????????", "3"});
    f.Value({"NL002", "20200501", "1"});
    // The number is kept as written in MgtCode, while MROID takes its numeric value: "0042" gives
    // 42, and "B12", not being a number, leaves it empty.
    f.Define("204010", {{"00204100", 15}, {"00200064", 3}, {"00200400", 6}});
    f.Value({"NL001", "0", "0042"});
    f.Value({"NL002", "7", "B12"});
    Read(f);

    const auto a1 = Animal("NL001");
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->EarTag, QStringLiteral("NL001"));
    EXPECT_EQ(a1->EID, QStringLiteral("528000001"));
    EXPECT_EQ(a1->Sex, QStringLiteral("B"));
    EXPECT_EQ(a1->DOB, D(2018, 3, 1));
    EXPECT_EQ(a1->LSIDType, QStringLiteral("B1"));
    EXPECT_EQ(a1->Breed(), QStringLiteral("HOX"));
    EXPECT_EQ(a1->Sire()->EarTag, QStringLiteral("NLSIRE1"));
    EXPECT_EQ(a1->GeneticDam()->EarTag, QStringLiteral("NLDAM1"));
    EXPECT_EQ(a1->SurrogateDam()->EarTag, QStringLiteral("NLDAM1")) << "the surrogate dam is the genetic dam";
    EXPECT_EQ(Moves(*a1).toStdString(), "2018-03-01 B;2021-06-01 Z") << "a death without date on the working date";
    EXPECT_EQ(a1->LSGroupDesc, QString()) << "group 0 leaves the group";
    EXPECT_EQ(a1->MgtCode, QStringLiteral("0042"));
    EXPECT_EQ(a1->MROID, QStringLiteral("42"));

    const auto a2 = Animal("NL002");
    ASSERT_TRUE(a2);
    EXPECT_EQ(a2->Sex, QStringLiteral("C")) << "only an upper-case M is male";
    EXPECT_EQ(a2->Breed(), QStringLiteral("HO"));
    EXPECT_EQ(Moves(*a2).toStdString(), "2019-04-01 P;2020-05-01 Y");
    EXPECT_EQ(a2->LSGroupDesc, QStringLiteral("Group 7"));
    EXPECT_EQ(a2->MROID, QString());

    const auto a4 = Animal("NL004");
    ASSERT_TRUE(a4);
    // Rolled forward, 30 February 2018 would become 2 March; the check rules out exactly that
    // date.
    EXPECT_NE(a4->DOB, D(2018, 3, 2)) << "30 February is no date";
}

// Takes one cow through many kinds of event, each on a day of its own, so that an entry in the
// expected string can be traced back to its line by date.
TEST_F(EdiDapReaderTest, EventsItemsAndMilkRecordings)
{
    AdisFile f;
    Animals(f, {{{"NL001", "", "F", "20180301"}}});
    f.Line("TN");
    // Codes 7.1 and 6.1 become usages of Z, with F setting the front quarters and X none. Code
    // 5.300 is not recognised and becomes a stock item whose name holds both parts of the code.
    f.Define("203846", {{"00204100", 15}, {"00201736", 8}, {"00203181", 2}, {"00202755", 7}});
    f.Value({"NL001", "20200101", "F", "7.1"});
    f.Value({"NL001", "20200102", "X", "6.1"});
    f.Value({"NL001", "20200103", "", "5.300"});
    // The first treatment names no drug and falls back to "Unknown Drug (Units)", keeping batch
    // B77 and quantity 3. The second names Penicillin, and its unit "number" is expected as Units
    // on the stock item.
    f.Define("203848", {{"00204100", 15}, {"00201692", 8}, {"00204524", 20}, {"00401015", 20}, {"00203439", 2},
                        {"00200975", 10}, {"00203652", 8}, {"00200235", 4}});
    f.Value({"NL001", "20200104", "", "", "2", "", "B77", "3"});
    f.Value({"NL001", "20200105", "", "Penicillin", "2", "number", "", "2"});
    f.Define("203844", {{"00204099", 15}, {"00202056", 8}, {"00202494", 2}});
    // Each code doubles as the day in February, so the day in the result tells which code made it.
    // 2020 is a leap year, so 29 is still a date while 30 is not. Neither 24 nor 30 shows up among
    // the usages.
    for (const char* code : {"24", "25", "26", "28", "29", "30"}) f.Value({QStringLiteral("NL001"), QStringLiteral("202002") + QLatin1String(code), QLatin1String(code)});
    f.Define("202680", {{"00204099", 15}, {"00200050", 8}, {"00204098", 15}, {"00200408", 1}});
    f.Value({"NL001", "20200301", "bull one", "I"});
    f.Value({"NL001", "20200302", "BULL TWO", "S"});
    // A line of the same entity in comma-separated form, with its date as day/month/year. It is
    // expected as a service by EDI UNKNOWN, with the last field as the description.
    f.Line("VN202680,CSV,03/03/2020,x,y,NL001,a,b,,,Sexed");
    f.Define("203437", {{"00204100", 15}, {"00201750", 8}, {"00200278", 4}});
    f.Value({"NL001", "20200401", "0"});
    // The calving goes to the Calvings holder and so is absent from the usage string; its last
    // value, 3, becomes the lactation number.
    f.Define("202672", {{"00204099", 15}, {"00200042", 8}, {"00200112", 2}});
    f.Value({"NL001", "20200501", "3"});
    f.Define("204550", {{"00204099", 15}, {"00200061", 8}, {"00200514", 5}, {"00202361", 4}, {"00200054", 4},
                        {"00200981", 5}});
    f.Value({"NL001", "20200601", "25.5", "4.2", "3.4", "120"});
    f.Value({"NL009", "20200601", "25.5", "4.2", "3.4", "120"});
    Read(f);

    const auto a = Animal("NL001");
    ASSERT_TRUE(a);
    EXPECT_EQ(Uses(*a).toStdString(),
              "0101 Z|||0;0102 Z|||0;0103 Unknown: Code = 5|300|||0;0104 Unknown Drug (Units)|||3;"
              "0105 Penicillin|||2;0225 P|+||8;0226 P|-||0;0228 A|||0;0229 P|-|BARREN|0;"
              "0301 BULL ONE|||1;0303 EDI UNKNOWN||Sexed|1;0401 V|L||0");
    // The indexes follow the expected string above: 0 and 1 are the two coded diagnoses, 3 is the
    // treatment without a drug name. Inserting an event before them in the file shifts these
    // numbers.
    const auto uses = a->Usages()->Usages()->NewEnum();
    EXPECT_EQ(uses[0]->UseAddInfo1, 1);
    // The quarters are summed in pairs: 2 means both front quarters are set, and 0 below means
    // neither rear one is.
    EXPECT_EQ(uses[0]->UseQuarterFL + uses[0]->UseQuarterFR, 2);
    EXPECT_EQ(uses[0]->UseQuarterBL + uses[0]->UseQuarterBR, 0);
    EXPECT_EQ(uses[1]->UseQuarterFL + uses[1]->UseQuarterFR + uses[1]->UseQuarterBL + uses[1]->UseQuarterBR, 0);
    EXPECT_EQ(uses[3]->UseDSIDType, QStringLiteral("ZM"));
    EXPECT_EQ(uses[3]->UseBatchNo, QStringLiteral("B77"));
    EXPECT_EQ(a->Calvings()->Usages()->count(), 1);
    EXPECT_EQ(a->LactNo, 3);

    for (const char* item : {"Unknown: Code = 5|300", "Unknown Drug (Units)", "Penicillin", "BULL ONE", "BULL TWO",
                             "EDI UNKNOWN"})
        EXPECT_TRUE(imp->Items().Exists(vb::Variant(QString::fromLatin1(item)))) << item;
    EXPECT_EQ(imp->Items().Item(vb::Variant(QStringLiteral("Penicillin")))->DSUseUoMDesc(), QStringLiteral("Units"));
    EXPECT_EQ(imp->Items().Item(vb::Variant(QStringLiteral("BULL TWO")))->DSIDType(), QStringLiteral("ZI"));

    const auto recs = a->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_FLOAT_EQ(recs[0]->Qty1, 25.5f);
    EXPECT_FLOAT_EQ(recs[0]->Fat, 4.2f);
    EXPECT_FLOAT_EQ(recs[0]->Protein, 3.4f);
    EXPECT_EQ(recs[0]->CellCount, 120);
    EXPECT_EQ(imp->Imported()->count(), 1) << "a recording of an animal not in the file makes none";
}

// The file holds a sire, an event and a recording, but with RecordingsLoad set only the animal and
// its recording may be staged. The flag has to be set before Read(), which runs the reader.
TEST_F(EdiDapReaderTest, RecordingsOnlyReadsAnimalsAndRecordings)
{
    imp->RecordingsLoad(true);
    AdisFile f;
    Animals(f, {{{"NL001", "", "F", "20180301"}}});
    f.Line("TN");
    f.Define("203436", {{"00204099", 15}, {"00201743", 8}});
    f.Value({"NL001", "20200101"});
    f.Define("204550", {{"00204099", 15}, {"00200061", 8}, {"00200514", 5}});
    f.Value({"NL001", "20200601", "25"});
    Read(f);
    const auto a = Animal("NL001");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Usages()->Usages()->count(), 0);
    EXPECT_EQ(a->Sire()->EarTag, QString());
    EXPECT_EQ(a->MilkRecordings()->Recordings()->count(), 1);
}

// The reader needs the point to split the code in two: "7.1" is read in the test above, while "71"
// must raise an error and not be skipped.
TEST_F(EdiDapReaderTest, ADiagnosisCodeWithoutItsPointEndsTheReader)
{
    AdisFile f;
    Animals(f, {{{"NL001", "", "F", "20180301"}}});
    f.Line("TN");
    f.Define("203846", {{"00204100", 15}, {"00201736", 8}, {"00203181", 2}, {"00202755", 7}});
    f.Value({"NL001", "20200101", "F", "71"});
    EXPECT_THROW(Read(f), vb::Error);
}

class EdiDapImportRunTest : public xavtest::ImportRunTest {};

// Two cows with recordings on two days make four rows in MilkAn. Importing the same file again
// must find both the animals and their recordings already there, so no count may change.
TEST_F(EdiDapImportRunTest, AHerdFileLandsWholeAndASecondRunAddsNothing)
{
    AdisFile f;
    f.Define("202689", {{"00204100", 15}, {"00204091", 15}, {"00202491", 1}, {"00201695", 8}});
    f.Value({QStringLiteral("NL001"), QString(), QStringLiteral("F"), QStringLiteral("20180301")});
    f.Value({QStringLiteral("NL002"), QString(), QStringLiteral("F"), QStringLiteral("20180401")});
    f.Line(QStringLiteral("TN"));
    f.Define("204018", {{"00204100", 15}, {"00200111", 8}});
    f.Value({QStringLiteral("NL001"), QStringLiteral("20190101")});
    f.Value({QStringLiteral("NL002"), QStringLiteral("20190101")});
    f.Define("204550", {{"00204099", 15}, {"00200061", 8}, {"00200514", 5}, {"00202361", 4}});
    for (const char* day : {"20200610", "20200710"}) {
        f.Value({QStringLiteral("NL001"), QLatin1String(day), QStringLiteral("25"), QStringLiteral("4.1")});
        f.Value({QStringLiteral("NL002"), QLatin1String(day), QStringLiteral("22"), QStringLiteral("3.9")});
    }
    const QString path = f.Write(home.filePath(QStringLiteral("edidap.txt")));

    Import(CImportFile::kEDIDAP, path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag IN ('NL001', 'NL002')")), 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
    // Counts all animals, not just the two tags, so a duplicate stored under some other tag would
    // show after the second run.
    const long animals = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    Import(CImportFile::kEDIDAP, path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
}

} // namespace
