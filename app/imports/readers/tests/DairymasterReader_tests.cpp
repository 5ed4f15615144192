// The parlour export read into imported animals: a milk file's milkings
// staged into recordings, an event file's events with their stock items.
#include "app/imports/driver/CImportFile.h"

#include "app/Globals.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstock.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "platform/forms/Dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vb::DateSerial;

namespace {

// Makes two protected holders of CImportFile public, so the tests can look at the staged animals
// and stock items in memory before anything is saved. It adds no state or behaviour: what runs is
// the reader of CImportFile itself.
class DairymasterImport : public CImportFile {
public:
    using CImportFile::m_Deadstock;
    using CImportFile::m_ImportedAnimals;
};

// Gives each test a blank data set and a fresh import object set up for this format. The tests
// call the reader through read() and then check the staged holders, not the database tables.
class DairymasterReaderTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal failure inside a helper returns from that helper alone. The wrapper makes SetUp
        // stop as well, so no importer is built without its data set.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        imp = std::make_unique<DairymasterImport>();
        imp->Init(CImportFile::kDairymaster);
        imp->Enterprise(QStringLiteral("B1"));
        imp->AdvancedAnimalMatching(true);
        imp->RecordingsPerDay(3);
    }
    void TearDown() override
    {
        // The importer is released before the base fixture takes the data set down. Left to the
        // destructor, it would outlive that step.
        imp.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Writes the text byte for byte, points the importer at the file and runs the reader directly.
    // WriteOnly truncates, so a test may call this repeatedly and each call sees its own text.
    void read(const char* text)
    {
        const QString path = dir.filePath(QStringLiteral("dm.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closed before the import so that buffered bytes are on disk when the reader opens the
        // path.
        f.close();
        imp->ImportFile(path);
        imp->ImportDairymasterData(1);
    }
    // The key is a running number over the data lines, not the cow number in the file: two lines
    // for cow 12 become COW1 and COW2.
    std::shared_ptr<CLivestock> cow(int n) { return imp->m_ImportedAnimals->Animals()->Item(QStringLiteral("COW%1").arg(n)); }
    static std::vector<std::shared_ptr<CUsage>> uses(const std::shared_ptr<CUsagesMain>& m) { return m->Usages()->NewEnum(); }

    QTemporaryDir dir;
    std::unique_ptr<DairymasterImport> imp;
};

TEST_F(DairymasterReaderTest, AHeaderWithoutItsColumnsImportsNothing)
{
    // The first header has cow and date but neither a yield nor an event column, the second lacks
    // COWID and the third lacks RECDATE.
    for (const char* file : {"COWID,RECDATE,COMMENT\r\n12,01/03/2020,x\r\n", "RECDATE,YIELDAM\r\n01/03/2020,5\r\n",
                             "COWID,YIELDAM\r\n12,5\r\n"}) {
        SCOPED_TRACE(file);
        forms::ScriptedDialogs dialogs;
        // The answer is queued before read(), because the reader raises its message during that
        // call.
        dialogs.Answer(forms::vbOK);
        read(file);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Invalid Norvell import file."));
        EXPECT_EQ(imp->m_ImportedAnimals->Animals()->count(), 0);
    }
}

// A later zero does not displace an earlier yield: 12.5, 0, 9.1 gives 9.1, while 11, 0, 0 gives
// 11.
TEST_F(DairymasterReaderTest, MilkLinesGiveOneAnimalEachWithTheirLastPositiveMilking)
{
    // Header names trimmed and upper-cased; each line its own animal.
    read(" cowid, recdate ,YieldAM,YIELDPM,YieldNight\r\n"
         "12,01/03/2020 00:00,12.5,0,9.1\r\n"
         "12,02/03/2020,11,0,0\r\n");
    ASSERT_EQ(imp->m_ImportedAnimals->Animals()->count(), 2);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const auto a = cow(n);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->MgtCode, QStringLiteral("12"));
        EXPECT_EQ(a->MROID, QStringLiteral("12"));
        EXPECT_FALSE(a->Sex.isEmpty());
    }
    const auto first = cow(1)->MilkRecordings()->Recordings()->NewEnum();
    // Three yield columns still make one recording a line. The fatal check also keeps front() from
    // being called on an empty vector.
    ASSERT_EQ(first.size(), 1u);
    // Dates in the file are day first, so 01/03/2020 is 1 March. DateOnly leaves any time of day
    // out of the comparison.
    EXPECT_EQ(vb::DateOnly(first.front()->RecordingDate), DateSerial(2020, 3, 1));
    EXPECT_FLOAT_EQ(first.front()->Qty1, 9.1f) << "the night milking, the day's last";
    const auto second = cow(2)->MilkRecordings()->Recordings()->NewEnum();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second.front()->Qty1, 11.0f);
}

TEST_F(DairymasterReaderTest, EventLinesBecomeUsagesOfTheirOwnAnimals)
{
    // Items up to DAIRYMASTERSIRE2 are on file: the placeholder sire is the third.
    db->Execute(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSDesc, DSIDType) VALUES (9801, 'DAIRYMASTERSIRE2', 'ZI')"),
                jet::dbFailOnError);
    // The blank line takes no number, so cows 5, 6, 7 and 8 are COW1 to COW4 and the two lines of
    // cow 9 are COW5 and COW6. 31 February is no date: that line uses up number 3 but stages no
    // animal.
    read("COWID,RECDATE,EVENT,COMMENT\r\n"
         "5,01/03/2020,PD,Positive\r\n"
         "6,02/03/2020,PD,not in calf\r\n"
         "\r\n"
         "7,31/02/2020,HEAT,\r\n"
         "8,03/03/2020,CALVED,bull calf\r\n"
         "9,04/03/2020,SERVE,\r\n"
         "9,05/03/2020,HEAT,\r\n");
    EXPECT_FALSE(imp->m_ImportedAnimals->Animals()->Exists(QStringLiteral("COW3"))) << "the undated line is counted only";
    // One expected event for each staged animal except COW5, whose service is checked separately
    // below. PD gives P, with + for "Positive" and no sub type for "not in calf"; CALVED gives B
    // and HEAT gives H.
    struct Case {
        int n;
        bool calving;
        const char* id;
        const char* subType;
        double qty;
        vb::Date date;
    } cases[] = {
        {1, false, "P", "+", 0, DateSerial(2020, 3, 1)},
        {2, false, "P", "", 0, DateSerial(2020, 3, 2)},
        {4, true, "B", "", 0, DateSerial(2020, 3, 3)},
        {6, false, "H", "", 0, DateSerial(2020, 3, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const auto a = cow(c.n);
        ASSERT_TRUE(a);
        const auto list = uses(c.calving ? a->Calvings() : a->Usages());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front()->DSIdentifier, QString::fromLatin1(c.id));
        EXPECT_EQ(list.front()->UseSubType, QString::fromLatin1(c.subType));
        EXPECT_EQ(list.front()->UseQtyPerDay, c.qty);
        EXPECT_EQ(list.front()->UseDate, c.date);
        // A calving belongs in the Calvings holder alone; a second copy among the usages would
        // count the event twice.
        if (c.calving) EXPECT_TRUE(uses(a->Usages()).empty());
    }
    // The service of an empty comment: the next placeholder sire, one straw.
    const auto served = uses(cow(5)->Usages());
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served.front()->DSIdentifier, QStringLiteral("DAIRYMASTERSIRE3"));
    EXPECT_EQ(served.front()->UseQtyPerDay, 1);
    EXPECT_EQ(served.front()->UseDSIDType, QStringLiteral("ZI"));
    // The usage refers to its sire by identifier, so the reader must also have staged a stock item
    // under that same key and type.
    const auto item = imp->m_Deadstock->DeadstockList()->Item(vb::Variant(QStringLiteral("DAIRYMASTERSIRE3")));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->DSIDType(), QStringLiteral("ZI"));
}

// A parlour milk file imported whole into a fresh data set: each cow of the
// file comes in as a new animal under a placeholder tag and her cow number,
// with her day's recording, and the herd list screen shows her.
class DairymasterImportRunTest : public xavtest::ImportRunTest {};

// Runs the complete import through ImportFileData and checks the tables afterwards. Cow 21 with
// 12.5, 11, 0 must be stored with 11, and cow 23 with 14, 13, 8 with 8.
TEST_F(DairymasterImportRunTest, AMilkFileLandsWholeAndTheHerdListShowsItsCows)
{
    const QString path = home.filePath(QStringLiteral("parlour.csv"));
    {
        // The inner block destroys the QFile, which closes and flushes it before the import reads
        // the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("COWID,RECDATE,YIELDAM,YIELDPM,YIELDNIGHT\r\n"
                "21,01/03/2021,12.5,11,0\r\n"
                "22,01/03/2021,10,9.5,0\r\n"
                "23,01/03/2021,14,13,8\r\n");
    }
    const long before = Long(QStringLiteral("SELECT COUNT(*) FROM Livestock"));
    CImportFile imp;
    imp.Init(CImportFile::kDairymaster);
    imp.Enterprise(QStringLiteral("B1"));
    imp.AdvancedAnimalMatching(true);
    imp.ImportFile(path);
    {
        // No answer is scripted, since this run should ask nothing; any prompt that does come up
        // is reported as a failure with its text.
        forms::ScriptedDialogs dialogs;
        imp.ImportFileData();
        for (const auto& asked : dialogs.Asked()) ADD_FAILURE() << asked.prompt.toStdString();
    }
    // Level 0 shows that the run ended each transaction it opened, so the counts below do not rest
    // on pending changes.
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock")), before + 3);
    // Each cow's day: her last positive milking of the day.
    EXPECT_EQ(Column(QStringLiteral("SELECT L.LSMgtCode & ':' & M.MAQty1 FROM MilkAn AS M INNER JOIN Livestock AS L "
                                    "ON M.MALSID = L.LSIDNo ORDER BY L.LSMgtCode")),
              (QStringList{"21:11", "22:9.5", "23:8"}));
    // Sorted by cow number, so the placeholder tags can be matched to cows 21, 22 and 23 in turn.
    const QStringList tags =
        Column(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSMgtCode IN ('21', '22', '23') ORDER BY LSMgtCode"));
    EXPECT_EQ(tags, (QStringList{"INVALID1", "INVALID2", "INVALID3"}));
    // Cows in milk are stored as cows of the enterprise, not as sires.
    const QString cow = xavora::pf->GetDamSex(QStringLiteral("B"));
    // Without this check, an empty code would let the comparison below pass for three cows stored
    // with no sex.
    ASSERT_FALSE(cow.isEmpty());
    EXPECT_EQ(Column(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSMgtCode IN ('21', '22', '23')")),
              (QStringList{cow, cow, cow}));
    const QStringList listed = HerdListTags();
    for (const QString& t : tags) EXPECT_TRUE(listed.contains(t)) << t.toStdString();
}

} // namespace
