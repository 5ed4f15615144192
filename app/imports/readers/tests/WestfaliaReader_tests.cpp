// The parlour software's herd export read into the import object's holders.
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/tests/AdisFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/Globals.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CMovement.h"
#include "libs/animals/model/CMovements.h"
#include "libs/animals/model/CMovementsMain.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"

#include <gtest/gtest.h>

namespace {

using xavtest::AdisFile;

class WestfaliaImport : public CImportFile {
public:
    using CImportFile::LoadExistingAnimals;
    using CImportFile::m_lngProgressTotal;
    std::shared_ptr<CAnimals> Imported() { return m_ImportedAnimals->Animals(); }
};

class WestfaliaReaderTest : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeDataSetTest::SetUp());
        imp = std::make_unique<WestfaliaImport>();
        imp->Init(CImportFile::kWestfalia);
        imp->Enterprise(QStringLiteral("B1"));
        imp->m_lngProgressTotal = 17;
        imp->RecordingsPerDay(2);
    }
    void TearDown() override
    {
        imp.reset();
        TradeDataSetTest::TearDown();
    }
    void Read(const AdisFile& file)
    {
        imp->ImportFile(file.Write(dir.filePath(QStringLiteral("parlour.txt"))));
        imp->LoadExistingAnimals();
        imp->ImportWestfaliaData(groups, 1);
    }
    static void Animals(AdisFile& f, std::initializer_list<QStringList> rows)
    {
        f.Define("786480", {{"00900080", 14}, {"00900070", 6}, {"00201812", 15}, {"00900046", 1}, {"00002012", 2},
                            {"00002010", 12}, {"00002011", 14}, {"00900033", 3}, {"00900034", 8}, {"00900038", 8},
                            {"00900092", 3}});
        for (const QStringList& r : rows) f.Value(r);
        f.Line(QStringLiteral("TN"));
    }
    static QString Moves(const CLivestock& a)
    {
        QStringList out;
        for (const auto& m : a.Movements()->Movements()->NewEnum())
            out << vb::ToQDate(m->MoveDate).toString(Qt::ISODate) + QLatin1Char(' ') + m->MoveType;
        return out.join(QLatin1Char(';'));
    }
    std::unique_ptr<WestfaliaImport> imp;
    vb::DictionaryPtr groups;
};

TEST_F(WestfaliaReaderTest, AnimalsGroupsBirthDatesAndLactations)
{
    AdisFile f;
    f.Define("786489", {{"00008001", 3}, {"00008002", 20}});
    f.Value({QStringLiteral("3"), QString()});
    f.Value({QStringLiteral("a"), QStringLiteral("5")});
    f.Value({QStringLiteral("b"), QStringLiteral("Dry cows")});
    f.Line(QStringLiteral("TN"));
    Animals(f, {{"UK123", "12", "0", "C", "HO", "SIRE1", "UK99", "3", "", "", "015"},
                {"UK123", "47", "0", "C", "HO", "", "", "A", "20200101", "20210101", "14"},
                {"UK124", "0013", "", "F", "HO", "", "", "x", "", "", ""}});
    f.Define("786481", {{"00900080", 14}, {"00900070", 6}, {"00900053", 8}});
    f.Value({QStringLiteral("UK123"), QStringLiteral("47"), QStringLiteral("20180505")});
    f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QStringLiteral("20170404")});
    f.Line(QStringLiteral("TN"));
    f.Define("786482", {{"00900080", 14}, {"00900070", 6}, {"00900035", 2}});
    for (const char* lact : {"1", "3", "2"}) f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QLatin1String(lact)});
    f.Line(QStringLiteral("ZN"));
    Read(f);

    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->Item(vb::Variant(QStringLiteral("3"))).ToString(), QStringLiteral("Group 3"));
    EXPECT_EQ(groups->Item(vb::Variant(QStringLiteral("A"))).ToString(), QStringLiteral("Group 5"));

    const auto first = imp->Imported()->Item(QStringLiteral("IDUK123"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MgtCode, QStringLiteral("12"));
    EXPECT_EQ(first->LSGroupDesc, QStringLiteral("Group 3"));
    EXPECT_TRUE(first->SelectToCull);
    EXPECT_EQ(first->DOB, D(2017, 4, 4));
    EXPECT_EQ(Moves(*first).toStdString(), "2017-04-04 B") << "the birth movement follows the birth date";
    EXPECT_EQ(first->LactNo, 3);
    EXPECT_EQ(first->Sire()->EarTag, QStringLiteral("SIRE1"));
    EXPECT_EQ(first->SurrogateDam()->EarTag, QStringLiteral("UK99"));

    // The second animal under the same tag gets a made-up tag, and its birth date finds it.
    std::shared_ptr<CLivestock> second;
    for (const auto& a : imp->Imported()->NewEnum())
        if (a->MgtCode == QLatin1String("47")) second = a;
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->EarTag.startsWith(QStringLiteral("INVALID")));
    EXPECT_FALSE(second->SelectToCull);
    EXPECT_EQ(second->DOB, D(2018, 5, 5));
    EXPECT_EQ(second->LSGroupDesc, QStringLiteral("Group 5"));
    EXPECT_EQ(Moves(*second).toStdString(), "2020-01-01 P;2021-01-01 Y");

    const auto third = imp->Imported()->Item(QStringLiteral("IDUK124"));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->MROID, QStringLiteral("13"));
    EXPECT_EQ(third->LSGroupDesc, QStringLiteral("x")) << "a code without group is taken as it is";
    EXPECT_EQ(imp->Imported()->count(), 3);
}

TEST_F(WestfaliaReaderTest, DailyYieldsEarlyInTheMonthStandForItsFirstDay)
{
    imp->RecordingsLoad(true);
    AdisFile f;
    Animals(f, {{"UK123", "12", "", "C", "", "", "", "", "", "", ""}});
    f.Define("786488", {{"00900080", 14}, {"00900070", 6}, {"00005108", 8}, {"00005107", 5}});
    f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QStringLiteral("20200625"), QStringLiteral("31")});
    f.Value({QStringLiteral("UK123"), QStringLiteral("12"), QStringLiteral("20200603"), QStringLiteral("28")});
    f.Value({QStringLiteral("UK999"), QStringLiteral("50"), QStringLiteral("20200603"), QStringLiteral("20")});
    f.Line(QStringLiteral("ZN"));
    Read(f);

    ASSERT_EQ(imp->Imported()->count(), 1) << "an animal only in the milk entities is passed over";
    const auto recs = imp->Imported()->Item(QStringLiteral("IDUK123"))->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0]->RecordingDate, D(2020, 6, 1));
    EXPECT_FLOAT_EQ(recs[0]->Qty1 + recs[0]->Qty2 + recs[0]->Qty3, 28.0f);
}

class WestfaliaImportRunTest : public xavtest::ImportRunTest {};

TEST_F(WestfaliaImportRunTest, AHerdFileLandsWholeAndASecondRunAddsNothing)
{
    AdisFile f;
    f.Define("786480", {{"00900080", 14}, {"00900070", 6}, {"00900046", 1}, {"00900034", 8}});
    f.Value({QStringLiteral("UK123456100201"), QStringLiteral("201"), QStringLiteral("C"), QStringLiteral("20190101")});
    f.Value({QStringLiteral("UK123456100202"), QStringLiteral("202"), QStringLiteral("C"), QStringLiteral("20190101")});
    f.Line(QStringLiteral("TN"));
    f.Define("786488", {{"00900080", 14}, {"00900070", 6}, {"00005108", 8}, {"00005107", 5}});
    for (const char* tag : {"UK123456100201", "UK123456100202"})
        for (const char* day : {"20200703", "20200603"})
            f.Value({QLatin1String(tag), QLatin1String(tag).right(3), QLatin1String(day), QStringLiteral("27")});
    f.Line(QStringLiteral("ZN"));
    const QString path = f.Write(home.filePath(QStringLiteral("parlour.txt")));

    Import(CImportFile::kWestfalia, path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'UK12345610020*'")), 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
    const long animals = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    Import(CImportFile::kWestfalia, path, false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), animals);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 4);
}

} // namespace
