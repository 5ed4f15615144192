// The parlour's day of yields read into imported animals with one recording
// each.
#include "app/imports/driver/CImportFile.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CRecording.h"
#include "libs/animals/model/CRecordings.h"
#include "libs/animals/model/CRecordingsMain.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using vb::DateSerial;

namespace {

// Runs the kATL import of CImportFile over small files written by the tests and checks the animals
// it leaves in memory. A test builds its rows with line(), and read() writes them to one temporary
// file and imports that. cows() then boils the imported animals down to keys and quantities that
// can be compared with a table. Cases that share a test call fresh() first, so that each starts
// with its own importer and settings. The last test checks the refusal instead, through scripted
// dialogs and the importer's flag.
class AtlImport : public CImportFile {
public:
    using CImportFile::m_ExistingAnimals;
    using CImportFile::m_ImportedAnimals;
    using CImportFile::m_blnReaderRefusedFile;
};

// A line of 30 fields: cow number, EID (quoted), field 10 and the yields of
// fields 28, 29 and 30.
QString line(const char* cow, const char* eid, double y28, double y29, double y30, const char* f10 = "0", double avg = 0)
{
    // Field n of the file is index n - 1 here, so the yields of fields 28 to 30 go to indexes 27
    // to 29. All 30 must be present, since a line with fewer fields is refused.
    QStringList f;
    for (int i = 0; i < 30; ++i) f << QString();
    f[0] = QString::fromLatin1(cow);
    f[2] = QString::number(avg);
    f[9] = QString::fromLatin1(f10);
    // The quotes and the blanks around them are part of the field; the reader has to strip both
    // before the EID can match one held without them.
    f[14] = QStringLiteral(" \"%1\" ").arg(QString::fromLatin1(eid));
    f[27] = QString::number(y28);
    f[28] = QString::number(y29);
    f[29] = QString::number(y30);
    return f.join(QLatin1Char(','));
}

class AtlReaderTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // The data set must be open before an importer is made; a failure to open it leaves SetUp
        // at once, with imp still null.
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        fresh();
    }
    void TearDown() override
    {
        // Fixture members outlive TearDown, so the importer is released by hand while the data set
        // it works on is still there.
        imp.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Replaces the importer and all it has gathered. It also sets three recordings a day, so a
    // test wanting another number sets it after this call.
    void fresh()
    {
        imp = std::make_unique<AtlImport>();
        imp->Init(CImportFile::kATL);
        imp->Enterprise(QStringLiteral("B1"));
        imp->MilkRecordingDate(day);
        imp->RecordingsPerDay(3);
    }
    // Opening with WriteOnly empties the file, so the shared path holds just the latest lines. The
    // text ends in an extra empty line, which the reader has to pass over.
    void read(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("atl.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")).toLatin1());
        f.close();
        imp->ImportFile(path);
        imp->ImportATLData(1);
    }
    // Each imported animal's (key, recording quantities of the day).
    struct Cow {
        QString key;
        std::array<float, 3> qty;
        // Compares the quantities exactly, which holds because the expected yields are small whole
        // numbers that a float keeps without rounding.
        bool operator==(const Cow&) const = default;
    };
    // Keeps the order of the collection, which the expected lists rely on. An animal without
    // exactly one recording fails the test, and one with none is skipped so that front() is not
    // called on an empty list.
    std::vector<Cow> cows()
    {
        std::vector<Cow> out;
        for (const auto& a : imp->m_ImportedAnimals->Animals()->NewEnum()) {
            const auto recs = a->MilkRecordings()->Recordings()->NewEnum();
            EXPECT_EQ(recs.size(), 1u) << a->Identifier.toStdString();
            if (recs.empty()) continue;
            EXPECT_EQ(recs.front()->RecordingDate, day);
            out.push_back({a->Identifier, {recs.front()->Qty1, recs.front()->Qty2, recs.front()->Qty3}});
        }
        return out;
    }

    const vb::Date day = DateSerial(2021, 5, 4);
    QTemporaryDir dir;
    std::unique_ptr<AtlImport> imp;
};

TEST_F(AtlReaderTest, LinesOfOneEIDMakeOneCowKeepingTheFirstYields)
{
    const char* eid = "8260000000000001";
    const char* none = "0000000000000000";
    // The quantities run backwards through the fields: yields 3, 2, 1 become 1, 2, 3, field 30
    // first. With fewer milkings a day the earlier fields drop out, so 10, 11, 12 gives 12 for one
    // and 12, 11 for two. A line of zero yields does not count as the first.
    struct Case {
        const char* name;
        QStringList lines;
        long perDay;
        std::vector<Cow> expected;
    } cases[] = {
        {"empty line then yields", {line("1", eid, 0, 0, 0), line("1", eid, 0, 0, 10)}, 3, {{"COW1", {10, 0, 0}}}},
        {"two lines with yields", {line("1", eid, 3, 2, 1), line("1", eid, 6, 5, 4)}, 3, {{"COW1", {1, 2, 3}}}},
        {"one milking a day", {line("1", eid, 10, 11, 12)}, 1, {{"COW1", {12, 0, 0}}}},
        {"two milkings a day", {line("1", eid, 10, 11, 12)}, 2, {{"COW1", {12, 11, 0}}}},
        {"no EID is never one cow",
         {line("1", none, 0, 0, 5), line("2", none, 0, 0, 6)},
         3,
         {{"COW1", {5, 0, 0}}, {"COW2", {6, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        imp->RecordingsPerDay(c.perDay);
        read(c.lines);
        EXPECT_EQ(cows(), c.expected);
    }
}

TEST_F(AtlReaderTest, OptionsAverageLinksAndMatchingFields)
{
    fresh();
    imp->UseAverageRecording(true);
    imp->ParlourLinksLoad(true);
    imp->AdvancedAnimalMatching(true);
    // The average 17.5 takes the place of the yields 1, 2, 3. The other two lines have no yields
    // and differ in field 10; one is left out, and the one kept still carries a recording of the
    // day.
    read({line("0042", "8260000000000001", 1, 2, 3, "0", 17.5), line("7", "8260000000000002", 0, 0, 0, "1", 0),
          line("8", "8260000000000003", 0, 0, 0, "0", 0)});
    const auto got = cows();
    ASSERT_EQ(got.size(), 2u) << "the linked line without yields is left out";
    EXPECT_EQ(got[0].qty, (std::array<float, 3>{17.5f, 0, 0}));
    const auto a = imp->m_ImportedAnimals->Animals()->Item(QStringLiteral("COW1"));
    // The cow number is kept as written in one field and without its leading zeros in the other.
    EXPECT_EQ(a->MgtCode, QStringLiteral("0042"));
    EXPECT_EQ(a->MROID, QStringLiteral("42"));
    EXPECT_TRUE(a->EarTag.startsWith(QLatin1String("INVALID")));
    EXPECT_EQ(got[1].key, QStringLiteral("COW2"));
}

TEST_F(AtlReaderTest, ACowOnFileIsTakenByItsEID)
{
    QString tag = QStringLiteral("UK123456700012"), id = tag;
    auto known = imp->m_ExistingAnimals->Animals()->Create(tag, QStringLiteral("8260000000000009"), id, 55);
    known->LSIDNo = 55;
    read({line("9", "8260000000000009", 0, 0, 20)});
    const auto a = imp->m_ImportedAnimals->Animals()->Item(QStringLiteral("COW1"));
    ASSERT_TRUE(a);
    // Compares addresses: the imported entry is the very object on file and no copy, so the
    // recording is added to the known animal.
    EXPECT_EQ(a.get(), known.get());
    EXPECT_EQ(a->MilkRecordings()->Recordings()->count(), 1);
}

// A file that is not the parlour's is refused in the import's own words,
// its line named, and nothing is read from it.
TEST_F(AtlReaderTest, AShortLineOrAYieldThatIsNoNumberRefusesTheFile)
{
    const QString good = line("1", "8260000000000001", 0, 0, 12);
    // The replacement turns each field that is a bare 0 into x, fields 28 and 29 included, yet
    // field 30 is the one told. A short only line is told by its field count, while a short last
    // line after a good one is told as a cut file.
    const struct {
        QStringList lines;
        const char* told;
    } cases[] = {
        {{QStringLiteral("1,2,3")}, "Line 1 of the file has 3 fields, 30 are needed."},
        {{line("1", "8260000000000001", 0, 0, 0).replace(QLatin1String(",0"), QLatin1String(",x"))},
         "Field 30 of line 1 is not a yield."},
        {{good, line("2", "8260000000000002", 0, 0, 9).left(40)},
         "Line 2, the last line of the import file, is cut short: the file is incomplete."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        fresh();
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // The refusal has to reach the user as one message box, not leave the import as an
        // exception.
        EXPECT_NO_THROW(read(c.lines));
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("The selected ATL file is invalid for this import.\r\n") +
                                                  QString::fromLatin1(c.told) +
                                                  QStringLiteral("\r\nPlease select another file and try again."));
        EXPECT_TRUE(imp->m_blnReaderRefusedFile);
    }
}

} // namespace
