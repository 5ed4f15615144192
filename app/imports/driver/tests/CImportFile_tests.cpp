// The import object: its option couplings, the animal key, the file checks,
// the file dialog, and the driver's promise that an import either merges
// whole or leaves every table as it was, with the lock free.
#include "app/ui/FileViewer.h"
#include "app/imports/driver/CImportFile.h"
#include "app/imports/readers/tests/DataSetRows.h"

#include "app/tests/ProgramFolder.h"
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CLivestock.h"
#include "platform/forms/Form.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace {

using xavtest::ScratchDataSetTest;

// An import whose reader and merge steps a test supplies.
class ScriptedImport : public CImportFile {
public:
    // Either hook may be left empty, in which case that stage of the import does nothing of its
    // own. A test sets them before ImportFileData is called.
    std::function<void()> reader;
    std::function<void()> merge;
    using CImportFile::LoadExistingAnimals;
    using CImportFile::ShowUsageImportSummary;
    // Stands in for the count a usage reader would have kept, so the summary can be tested without
    // reading a file.
    void ProcessedLines(long n) { m_lngUsageFileProcessedLines = n; }
    std::shared_ptr<CAnimals> Existing() { return m_ExistingAnimals->Animals(); }
    std::shared_ptr<CAnimalsMain> Imported() { return m_ImportedAnimals; }
    // Builds the key with the import's own function, so that a test looks an animal up by the form
    // LoadExistingAnimals stored it under.
    QString KeyOf(const QString& tag) { return m_ImportFunctions->CreateExistingAnimalKey(tag); }
    // The reference points into a dictionary the import holds, so it must not be used after the
    // import is gone.
    vb::Dictionary& Keywords() { return *m_dicUsageKeywords; }
    vb::Dictionary& TreatmentEvents() { return *m_dicEventFromTreatment; }
    // Enters an item as one the import made. The value says whether it is in use, which is what
    // TidySemenItems goes by.
    void MarkSemenItem(long id, bool inUse) { m_dicSemenItems->SetItem(vb::Variant(std::int32_t(id)), vb::Variant(inUse)); }

protected:
    // The scripted file holds one animal, so that the merge runs.
    bool ReadImportData(long&, MergeState&, bool) override
    {
        // The hook runs before the animal is created, so a reader that raises leaves the imported
        // holder without it and the override does not return true.
        if (reader) reader();
        QString tag = QStringLiteral("UK123456700001"), key = QStringLiteral("ID1");
        m_ImportedAnimals->Animals()->Create(tag, QString(), key);
        return true;
    }
    void RunMergeSteps(MergeState&) override
    {
        // Whatever the hook raises passes straight out to the driver, as an error from a real
        // merge step would.
        if (merge) merge();
    }
};

// Gives each test a program folder of its own and an open blank data set. The helpers write import
// files there, take a picture of all rows for before and after comparisons, and read the state of
// the lock.
class ImportFileTest : public ScratchDataSetTest {
protected:
    void SetUp() override
    {
        // Checked first, because the import files and the error log are written under this folder.
        ASSERT_TRUE(home.isValid());
        ScratchDataSetTest::SetUp();
        // The helper's own assertions only leave the helper, so the wrapper is needed to stop the
        // set-up here when the data set did not open.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The program name is the title of the message boxes; the refused CDL file test compares
        // against it.
        xavora::g->g_strProgName = QStringLiteral("Xavora");
    }
    void TearDown() override
    {
        // The viewer is shared by the whole program and the tests' viewers capture a local string
        // by reference. Left in place, it would point at a variable that is gone once the test
        // body ends.
        ui::SetFileViewer({});
        ScratchDataSetTest::TearDown();
    }
    // Writes the bytes as they are and returns the full path. An earlier file of the same name is
    // emptied first, so the table tests can use one name for every case.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // The file object closes as the function returns, which puts the bytes on disk before an
        // import opens the path.
        return path;
    }
    QString Snapshot() { return xavtest::DataSetRows(*db); }
    // A fresh copy of the blank data set, opened as the program's.
    void FreshBlankDataSet()
    {
        // The order matters: the program lets go of the data set, then the connection is closed,
        // and only then is the file removed. Windows does not delete a file that is still open,
        // and a file left behind would carry the last case's rows into the next one.
        xavora::ClearOpenDataSet();
        db.reset();
        QFile::remove(dir.filePath(QStringLiteral("Blank.000")));
        OpenBlankDataSet();
    }
    // Counts the entries for locks now held, so 0 means that the lock is free.
    long LockLevels() { return xavora::g->g_dicControlLocked->Count(); }

    xavtest::ProgramFolder home;
};

TEST_F(ImportFileTest, ANewObjectHasItsDefaultsAndTheMilkingsPerDaySetting)
{
    // Two numbers are stored in the setting, and the 2 expected from RecordingsPerDay below is the
    // first of them. The row is written before the import object is built.
    Run(QStringLiteral("UPDATE Control SET CFMRecDefault = '2,1'"));
    CImportFile imp;
    EXPECT_EQ(imp.ImportType(), 3);
    EXPECT_EQ(imp.Enterprise(), QStringLiteral("B1"));
    EXPECT_EQ(imp.LastJohnesDate().serial, 0.0);
    EXPECT_EQ(imp.RecordingsPerDay(), 2);
    EXPECT_FALSE(imp.AdvancedAnimalMatching());
}

TEST_F(ImportFileTest, OptionCouplings)
{
    // Each case runs a few setters in order on a new object and then gives the state expected of
    // all five options. The order within a case matters, because a setter can change options set
    // before it.
    struct Case {
        const char* name;
        std::function<void(CImportFile&)> set;
        // These are the expected values, in the order the cases list them. The special load case,
        // for example, reads: matching on, recordings on, Johne's off, bulk tank off, previous
        // lactations on.
        bool advanced, recordings, johnes, bulkTank, previous;
    };
    const Case cases[] = {
        {"recordings on turns matching on", [](CImportFile& i) { i.RecordingsLoad(true); }, true, true, false, false, false},
        {"Johne's off leaves it while recordings are on",
         [](CImportFile& i) { i.RecordingsLoad(true); i.JohnesLoad(false); }, true, true, false, false, false},
        {"recordings off leaves it while Johne's is on",
         [](CImportFile& i) { i.AdvancedAnimalMatching(true); i.JohnesLoad(true); i.AdvancedAnimalMatching(false);
                              // Matching was switched off by hand after Johne's was switched on,
                              // so the false expected for it is that explicit choice, which
                              // turning recordings off must leave alone.
                              i.RecordingsLoad(false); }, false, false, true, false, false},
        {"recordings off alone turns matching off",
         [](CImportFile& i) { i.RecordingsLoad(true); i.RecordingsLoad(false); }, false, false, false, false, false},
        {"special load after bulk tank turns bulk tank off",
         [](CImportFile& i) { i.LoadBulkTank(true); i.SpecialRecordingsLoad(true); }, true, true, false, false, true},
        {"the laboratory's Johne's load is a Johne's load",
         [](CImportFile& i) { i.OZRImJohnesLoad(true); }, true, false, true, false, false},
        {"treatments follow both ways",
         [](CImportFile& i) { i.TreatmentsLoad(true); i.TreatmentsLoad(false); }, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A new object per case keeps the couplings set off by one case out of the next.
        CImportFile imp;
        c.set(imp);
        // All five options are compared every time, so a setter that also changes an option it has
        // no business with fails here.
        EXPECT_EQ(imp.AdvancedAnimalMatching(), c.advanced) << c.name;
        EXPECT_EQ(imp.RecordingsLoad(), c.recordings) << c.name;
        EXPECT_EQ(imp.JohnesLoad(), c.johnes) << c.name;
        EXPECT_EQ(imp.LoadBulkTank(), c.bulkTank) << c.name;
        EXPECT_EQ(imp.LoadPreviousLactations(), c.previous) << c.name;
    }
}

TEST(ImportAnimalKey, FormsInOrder)
{
    // The cases show which form wins. Both parts present give two ten-character halves,
    // zero-filled on the left: "123" and "1" become 0000000123 and 0000000001. Failing that, an
    // identifier gives "ID" and its text, then herd and line give "LN", and with nothing at all
    // the key is ten question marks.
    struct Case {
        const char *p1, *p2, *id, *herd, *line, *key;
    };
    // In the "LN" form the herd is right-aligned in nine places and the line in six. "A1" and "12"
    // therefore become seven spaces and A1, then four spaces and 12. Longer values keep their last
    // characters: 1234567890 becomes 234567890 and 1234567 becomes 234567.
    const Case cases[] = {
        {"123", "1", "", "", "", "00000001230000000001"},
        {"123", "", "X9", "", "", "IDX9"},             // part one alone is not the two-part form
        {"", "SIRE", "", "A1", "12", "LN       A1    12"},
        {"", "", "", "A1", "12", "LN       A1    12"},
        {"123456789012", "1", "", "", "", "34567890120000000001"},  // each part cut to its last ten
        {"", "", "", "", "", "??????????"},
        {"1234567890", "0987654321", "", "", "", "12345678900987654321"},   // exactly ten each
        {"", "", "", "1234567890", "1234567", "LN234567890234567"},         // herd and line cut too
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImportFile::CreateImportAnimalKey(QString::fromLatin1(c.p1), QString::fromLatin1(c.p2),
                                                     QString::fromLatin1(c.id), QString::fromLatin1(c.herd),
                                                     QString::fromLatin1(c.line)),
                  QString::fromLatin1(c.key));
}

TEST(ImportProgress, PercentToOneDecimalAndNoDivisionByZero)
{
    EXPECT_FLOAT_EQ(CImportFile::ProgressPercent(1, 3), 33.3f);
    // Two thirds is 66.67 per cent, so 66.7 shows that the value is rounded and not cut off at one
    // decimal.
    EXPECT_FLOAT_EQ(CImportFile::ProgressPercent(2, 3), 66.7f);
    // A total of zero gives 0 instead of a division by zero; import types without sections depend
    // on it.
    EXPECT_FLOAT_EQ(CImportFile::ProgressPercent(4, 0), 0.0f);
}

TEST_F(ImportFileTest, CdlFileCheck)
{
    // A first line that starts with 990001 is enough by itself. Otherwise a later line must have
    // 091006 as its first field, where spaces around it and blank lines before it do not matter.
    // An empty file is invalid.
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"990001,HEADER\r\n", true},
        {"091006,1,2\r\n000001,x\r\n", false},         // the first line is never the record looked for
        {"\r\n000001,x\r\n 091006,abc\r\n", true},
        {"A12,091006\r\n091006\r\n", false},           // a letter first: invalid without reading further
        {"123,4\r\n\r\n091006 ,z\r\n", true},
        {"", false},
    };
    for (const Case& c : cases) {
        CImportFile imp;
        imp.ImportFile(WriteFile(QStringLiteral("CDL.DAT"), c.text));
        // The text of the file is the failure message, since the cases have no names.
        EXPECT_EQ(imp.ValidCDLFile(), c.valid) << c.text;
    }
    // A file that does not exist raises an error and does not count as merely invalid, so a caller
    // has to be ready for both outcomes.
    CImportFile missing;
    missing.ImportFile(home.filePath(QStringLiteral("none.DAT")));
    EXPECT_THROW(missing.ValidCDLFile(), vb::Error);
}

TEST_F(ImportFileTest, ParlourFileChecks)
{
    // Makes one line of 30 comma-separated fields, all "0" except the first, which holds the
    // line's number, and the fifteenth, which holds the EID in quotes.
    auto atlLine = [](const char* first, const char* eid) {
        QStringList f;
        for (int i = 0; i < 30; ++i) f << QStringLiteral("0");
        f[0] = QString::fromLatin1(first);
        f[14] = QStringLiteral("\"%1\"").arg(QString::fromLatin1(eid));
        return f.join(QLatin1Char(',')).toLatin1() + "\r\n";
    };
    {
        // No EIDs: nothing asked.
        CImportFile imp;
        imp.Init(CImportFile::kATL);
        imp.RecordingsLoad(true);
        imp.ImportFile(WriteFile(QStringLiteral("atl.csv"), atlLine("1", "0000000000000000") + atlLine("2", "0000000000000000")));
        // No answer is queued, as no question is expected; the empty list of asked dialogs
        // confirms it below.
        forms::ScriptedDialogs none;
        bool quit = false;
        EXPECT_TRUE(imp.CheckParlourFile(quit));
        EXPECT_TRUE(none.Asked().empty());
    }
    {
        CImportFile imp;
        imp.Init(CImportFile::kATL);
        imp.RecordingsLoad(true);
        imp.ImportFile(WriteFile(QStringLiteral("atl.csv"), atlLine("4", "123") + atlLine("5", "9") + atlLine("7", "123")));
        forms::ScriptedDialogs cancel;
        cancel.Answer(forms::vbCancel);
        bool quit = false;
        EXPECT_FALSE(imp.CheckParlourFile(quit));
        // Cancelling shows in two ways: the check returns false and the quit argument is set.
        EXPECT_TRUE(quit);
        EXPECT_EQ(cancel.LastAsked().prompt,
                  QStringLiteral("The following EIDs are duplicated in the file: \r\n\r\nEID: 123; Line Numbers: 4, 7\r\n\r\n"
                                 "This file will still import. However, for animals in the file where the EID matches an animal\r\n"
                                 "in Orvex the first recording with a yield set will be imported.\r\n\r\n"
                                 "Do you wish to continue with the import?"));
        // Only the two wanted settings are masked out and compared, so other button flags, such as
        // a default button, may be added without failing this.
        EXPECT_EQ(cancel.LastAsked().buttons & (forms::vbOKCancel | forms::vbQuestion), forms::vbOKCancel | forms::vbQuestion);
    }
    // Validity depends on the type, the line codes and which loads are asked for. With treatments
    // asked, a Westfalia file passes on a VN786484 line but not on a VN786486 line; with
    // recordings asked, VN786487 passes. Dairymaster needs a filled line after its heading, and
    // Breed Plan, which is no parlour type, fails whatever the file holds.
    struct Case {
        int type;
        const char* text;
        bool recordings, treatments, valid;
    };
    const Case cases[] = {
        {CImportFile::kWestfalia, "VN786483??????rest\r\n", false, true, false},  // only "??????" herd fields
        {CImportFile::kWestfalia, "VN786483??????rest\r\nVN786484123456rest\r\n", false, true, true},
        {CImportFile::kWestfalia, "VN786486123456rest\r\n", false, true, false},  // a recording line, treatments asked
        {CImportFile::kWestfalia, "VN786487123456rest\r\n", true, false, true},
        {CImportFile::kLely, "VN201866000001rest\r\n", true, false, true},
        {CImportFile::kDairymaster, "Heading\r\n\r\n", true, false, false},
        {CImportFile::kDairymaster, "Heading\r\n1,2\r\n", false, true, true},
        {CImportFile::kBreedPlan, "anything\r\n", true, false, false},
    };
    for (const Case& c : cases) {
        // The loads are set after Init and before the check, because the same kind of line can be
        // right for one load and wrong for another.
        CImportFile imp;
        imp.Init(c.type);
        imp.RecordingsLoad(c.recordings);
        imp.TreatmentsLoad(c.treatments);
        imp.ImportFile(WriteFile(QStringLiteral("parlour.txt"), c.text));
        bool quit = false;
        EXPECT_EQ(imp.CheckParlourFile(quit), c.valid) << c.type << " " << c.text;
    }
}

TEST_F(ImportFileTest, TheFileDialogKindFollowsTheImportType)
{
    // A filter is made of pairs, a description and then its pattern, all separated by bars. The
    // CDL type has two pairs, the others one.
    struct Case {
        int type;
        const char *title, *filter;
    };
    const Case cases[] = {
        {CImportFile::kCDLMilkRecording, "Find CDL File", "CDL Extract File (CDL.EXE)|CDL.EXE|CDL Data File (.DAT)|*.DAT"},
        {CImportFile::kATL, "Find BCMS Cattle On Holding File", "Cattle On Holding (.CSV;.txt)|*.CSV;*.txt"},
        {CImportFile::kBreedPlan, "Find Breed Plan Data File", "Usage (.DAT)|*.DAT"},
        {CImportFile::kBrisant, "Find Generic Import (Brisant) File", "Generic Import File (.txt;.csv)|*.txt;*.csv"},
    };
    for (const Case& c : cases) {
        CImportFile imp;
        imp.Init(c.type);
        forms::CommonDialog CD;
        forms::ScriptedDialogs dialogs;
        // Plays the user picking this file, which the import must then hold as its own file name.
        dialogs.AnswerText(QStringLiteral("/tmp/chosen.file"));
        imp.GetImportFile(CD);
        EXPECT_EQ(dialogs.LastAsked().title, QString::fromLatin1(c.title));
        EXPECT_EQ(dialogs.LastAsked().filter, QString::fromLatin1(c.filter));
        // The flag makes the dialog itself refuse a name that does not exist. It is masked out so
        // that other flags do not matter.
        EXPECT_EQ(dialogs.LastAsked().flags & forms::cdlOFNFileMustExist, forms::cdlOFNFileMustExist);
        EXPECT_EQ(imp.ImportFile(), QStringLiteral("/tmp/chosen.file"));
    }
    CImportFile imp;
    // An earlier choice is set first to show that cancelling clears it. A caller can therefore
    // take an empty name as "nothing chosen" and cannot go on with the old file by mistake.
    imp.ImportFile(QStringLiteral("earlier"));
    forms::CommonDialog CD;
    forms::ScriptedDialogs cancel;
    cancel.Cancel();
    imp.GetImportFile(CD);
    EXPECT_TRUE(imp.ImportFile().isEmpty());
}

TEST_F(ImportFileTest, AnInvalidCdlFileIsRefusedWithTheSystemsWords)
{
    // A special recordings load replaces all recordings, so this row would be missing from the
    // second snapshot if anything were cleared before the file was checked.
    Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (1, #01/02/2024#, 12)"));
    const QString before = Snapshot();
    ScriptedImport imp;
    bool read = false;
    imp.reader = [&] { read = true; };
    imp.Init(CImportFile::kCDLMilkRecording);
    imp.SpecialRecordingsLoad(true);
    // The only line starts with 091006, which does not count on the first line, so the check
    // fails.
    imp.ImportFile(WriteFile(QStringLiteral("CDL.DAT"), "091006,1\r\n"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    imp.ImportFileData();
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("The selected CDL file is invalid for this import.\r\nPlease select another file and try again."));
    EXPECT_EQ(dialogs.LastAsked().title, QStringLiteral("Xavora"));
    // The refusal has to come before the reader starts, not only before the merge.
    EXPECT_FALSE(read);
    EXPECT_EQ(Snapshot(), before);
}

// Every way an import can stop leaves every table as it was and the lock free;
// only a merge that runs to its end writes.
TEST_F(ImportFileTest, AnImportMergesWholeOrNotAtAll)
{
    // Each case stops the import at a different point, or lets it finish, and says which message
    // box to expect and whether the rows may have changed.
    struct Case {
        const char* name;
        bool special;        // a special recordings load: all recordings are replaced
        bool refuseLock;
        bool readerFails;
        bool stepFails;
        // True when the failure is shown in a box that starts with "Error - ". A refused lock has
        // a message of its own and is not counted here.
        bool errorBox;
        bool written;
    };
    const Case cases[] = {
        {"a reader failing mid-file", false, false, true, false, true, false},
        {"a step raising in the transaction", true, false, false, true, true, false},
        {"a refused lock", true, true, false, false, false, false},
        {"a special recordings load whose reader fails", true, false, true, false, true, false},
        {"a merge that runs to its end", true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The last case writes to the data set and the others must not, so each starts from a new
        // one and cannot pass or fail on another's rows.
        ASSERT_NO_FATAL_FAILURE(FreshBlankDataSet());
        // Marks the program as reporting only, which is how this test gets the lock refused.
        xavora::g->g_blnRPT = c.refuseLock;
        // The old recording. It must survive every failure, and must be gone after a special load
        // that succeeds.
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (1, #01/02/2024#, 12)"));
        const QString before = Snapshot();

        ScriptedImport imp;
        imp.Init(CImportFile::kCDLMilkRecording);
        imp.Enterprise(QStringLiteral("B"));
        imp.SpecialRecordingsLoad(c.special);
        // A header the CDL check accepts, so that any stop comes from the case's own cause.
        imp.ImportFile(WriteFile(QStringLiteral("CDL.DAT"), "990001,HEADER\r\n"));
        imp.reader = [&] {
            if (c.readerFails) vb::Raise(62, QStringLiteral("ImportCDLData"));
        };
        imp.merge = [&] {
            // The row is written before the step raises, so that there is a change to roll back.
            // Raising first would prove nothing about the transaction.
            Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (2, #01/03/2024#, 20)"));
            if (c.stepFails) vb::Raise(5, QStringLiteral("CreateImportRecordings"));
        };
        forms::ScriptedDialogs dialogs;
        // An answer is queued only where a box is expected. The check for none pending below then
        // shows that the box really came up.
        if (c.errorBox || c.refuseLock) dialogs.Answer(forms::vbOK);
        imp.ImportFileData();

        EXPECT_EQ(dialogs.Pending(), 0) << c.name;
        if (c.errorBox) {
            EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error - "))) << c.name;
        }
        if (c.refuseLock) {
            EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Reporting Only"))) << c.name;
        }
        // The lock, the transaction and the fertility flag are checked after every case, since
        // each outlasts the import and one left set would affect whatever the program does next.
        EXPECT_EQ(LockLevels(), 0) << c.name;
        EXPECT_EQ(db->TransactionLevel(), 0) << c.name;
        EXPECT_FALSE(xavora::g->g_NoFertility) << c.name;
        if (c.written) {
            // Only animal 2 is left: the special load removed the recording of animal 1 and the
            // merge step added its own.
            EXPECT_EQ(Column(QStringLiteral("SELECT MALSID FROM MilkAn")), QStringList{QStringLiteral("2")}) << c.name;
        } else {
            EXPECT_EQ(Snapshot(), before) << c.name;
        }
        // The flag belongs to the whole program and would refuse the lock to later cases and
        // tests.
        xavora::g->g_blnRPT = false;
    }
}

// The holders an import filled are freed once it ends, whether it merged or
// failed: those it alone holds away from the importing thread, and one that
// someone else still holds is left whole to its other owner.
TEST_F(ImportFileTest, TheHoldersAreFreedWhenTheImportEndsAndAnotherOwnersAreLeftWhole)
{
    struct Case {
        const char* name;
        bool stepFails;
        bool heldElsewhere;
    };
    const Case cases[] = {
        {"a merge that runs to its end", false, false},
        {"a step raising in the transaction", true, false},
        {"a holder a caller still holds", false, true},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(FreshBlankDataSet());
        ScriptedImport imp;
        imp.Init(CImportFile::kCDLMilkRecording);
        imp.Enterprise(QStringLiteral("B"));
        imp.ImportFile(WriteFile(QStringLiteral("CDL.DAT"), "990001,HEADER\r\n"));
        // Weak pointers watch the holder and its animal without keeping them alive, so they can
        // tell whether the import let go of them. Only otherOwner is a real second owner.
        std::weak_ptr<CAnimalsMain> holder;
        std::weak_ptr<CLivestock> animal;
        std::shared_ptr<CAnimalsMain> otherOwner;
        imp.merge = [&] {
            // The holder is noted during the merge, because by the time ImportFileData returns the
            // import has a different one.
            holder = imp.Imported();
            // The scripted reader makes a single animal, so the one the loop ends on is the only
            // one.
            for (const auto& a : imp.Imported()->Animals()->NewEnum()) animal = a;
            if (c.heldElsewhere) otherOwner = imp.Imported();
            if (c.stepFails) vb::Raise(5, QStringLiteral("CreateImportRecordings"));
        };
        forms::ScriptedDialogs dialogs;
        if (c.stepFails) dialogs.Answer(forms::vbOK);
        imp.ImportFileData();
        // The holders are freed on another thread. Without this wait, the checks for expired
        // pointers would depend on which thread was faster.
        CImportFile::WaitForReleasedHolders();

        EXPECT_EQ(dialogs.Pending(), 0) << c.name;
        ASSERT_FALSE(holder.expired() && c.heldElsewhere) << c.name;
        // Where a caller kept the old holder, the import must have moved on to another. In the
        // other cases otherOwner is null, and this shows that the import still has a holder for
        // the next line to use.
        EXPECT_NE(imp.Imported(), otherOwner) << c.name;
        // The import ends with an empty holder, so a second run on the same object would not meet
        // the first run's animals.
        EXPECT_EQ(imp.Imported()->Animals()->count(), 0) << c.name;
        if (c.heldElsewhere) {
            // Clearing the shared holder in place would show here as a count of 0, because the
            // other owner would lose its animal too.
            EXPECT_EQ(otherOwner->Animals()->count(), 1) << c.name;
            EXPECT_FALSE(animal.expired()) << c.name;
            EXPECT_EQ(animal.lock()->EarTag, QStringLiteral("UK123456700001")) << c.name;
        } else {
            EXPECT_TRUE(holder.expired()) << c.name;
            EXPECT_TRUE(animal.expired()) << c.name;
        }
    }
}

// A herd's file merged into a data set of fewer usage and movement rows than
// its animals writes those tables with the indexes the merge does not read
// left for the commit to build; refused half-way, it leaves every table and
// index as it was.
TEST_F(ImportFileTest, UsageIndexesLeftForTheCommitAreRightAfterItOrAsTheyWere)
{
    // Runs once with a merge that raises at its end and once with one that completes, each on a
    // new data set.
    for (const bool fails : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(FreshBlankDataSet());
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (1, #01/02/2024#, 12)"));
        const QString before = Snapshot();
        // The core's check of every index entry against the rows.
        const auto integrity = [&] {
            sqlite3_stmt* st = nullptr;
            QStringList out;
            // A sound database answers with the single row "ok". If the statement cannot be
            // prepared the list stays empty, which does not match that either, so the test still
            // fails.
            if (sqlite3_prepare_v2(db->handle(), "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // Finalizing a null statement does nothing in SQLite, so this also holds when
            // preparing failed.
            sqlite3_finalize(st);
            return out;
        };
        ScriptedImport imp;
        imp.Init(CImportFile::kCDLMilkRecording);
        imp.Enterprise(QStringLiteral("B"));
        imp.ImportFile(WriteFile(QStringLiteral("CDL.DAT"), "990001,HEADER\r\n"));
        QStringList leftOut;
        imp.merge = [&] {
            // Read inside the merge, as this is when indexes are left out; after the commit or
            // rollback the list is empty.
            leftOut = db->DeferredIndexes();
            // The 50 rows run through four animals, 2 to 5, paired with the types U, M, S and W,
            // and through three items, 1 to 3. The counts checked at the end follow from these
            // remainders.
            for (int i = 0; i < 50; ++i)
                Run(QStringLiteral("INSERT INTO Usage (UseLSID, UseType, UseDSID, UseDate) VALUES (%1, '%2', %3, #01/03/2024#)")
                        .arg(i % 4 + 2)
                        .arg(QLatin1Char("UMSW"[i % 4]))
                        .arg(i % 3 + 1));
            // Changes a column whose index is left out at this point, so the index built by the
            // commit must hold the new values, not those first inserted.
            Run(QStringLiteral("UPDATE Usage SET UseType = 'X' WHERE UseLSID = 2 AND UseDSID = 1"));
            if (fails) vb::Raise(5, QStringLiteral("CreateImportEvents"));
        };
        forms::ScriptedDialogs dialogs;
        if (fails) dialogs.Answer(forms::vbOK);
        imp.ImportFileData();
        // The type index is left for the commit while the animal index stays, because the merge
        // looks rows up by animal. Movements is split in the same way below.
        EXPECT_TRUE(leftOut.contains(QStringLiteral("ix:Usage:UseType"))) << fails;
        EXPECT_FALSE(leftOut.contains(QStringLiteral("ix:Usage:UseLSID"))) << fails;
        EXPECT_TRUE(leftOut.contains(QStringLiteral("ix:Movements:MoveRegTID"))) << fails;
        EXPECT_FALSE(leftOut.contains(QStringLiteral("ix:Movements:MoveLSID"))) << fails;
        // No index may stay deferred whichever way the import ended, or later work would run on
        // tables that lack it.
        EXPECT_TRUE(db->DeferredIndexes().isEmpty()) << fails;
        EXPECT_EQ(integrity(), QStringList{QStringLiteral("ok")}) << fails;
        if (fails) {
            EXPECT_EQ(Snapshot(), before);
        } else {
            // Type W falls on 3, 7 and so on up to 47, which is 12 rows. The update hit rows that
            // are multiples of both 4 and 3, namely 0, 12, 24, 36 and 48, which is 5.
            EXPECT_EQ(Column(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseType = 'W'")), QStringList{QStringLiteral("12")});
            EXPECT_EQ(Column(QStringLiteral("SELECT Count(*) FROM Usage WHERE UseType = 'X'")), QStringList{QStringLiteral("5")});
        }
    }
}

TEST_F(ImportFileTest, UsageKeywordsAndTreatmentEvents)
{
    ScriptedImport imp;
    vb::Dictionary& keywords = imp.Keywords();
    // The total guards the whole table, as only six of its entries are compared below.
    EXPECT_EQ(keywords.Count(), 64);
    // The spaces in keys such as " ALL " and "D D " are part of the key, so the lookup must be
    // given the fragment exactly as it stands.
    const std::pair<const char*, const char*> samples[] = {
        {" ALL ", "ZL|AllQuarters|1|"}, {"Q2", "ZL|UseQuarterFR|1|"}, {"H/L ", "ZL|UseQuarterBL|1|"},
        {"TX", "Z|UseDSLoc|4|"},        {"D D ", "L|UseDSLoc|1|B"},  {"STRAWBERRY", "L|UseDSLoc|8|S"},
    };
    for (const auto& [fragment, setting] : samples)
        EXPECT_EQ(vb::NzStr(keywords.Item(vb::Variant(QString::fromLatin1(fragment)))), QString::fromLatin1(setting)) << fragment;

    // The kinds "Z", "L" or "ZL" alone are kept.
    imp.SetEventFromTreatment(QStringLiteral("Penicillin"), QStringLiteral("Z"));
    // This kind has a setting after it and is therefore not kept. The same name with a plain "ZL"
    // is kept, so the count below is 2: Penicillin and the hoof spray.
    imp.SetEventFromTreatment(QStringLiteral("Hoof Spray"), QStringLiteral("ZL|UseQuarterFR"));
    imp.SetEventFromTreatment(QStringLiteral("hoof spray"), QStringLiteral("ZL"));
    EXPECT_EQ(imp.TreatmentEvents().Count(), 2);
    // The entry was added in small letters and is found in capitals, so the case of a treatment's
    // name does not matter.
    EXPECT_EQ(vb::NzStr(imp.TreatmentEvents().Item(vb::Variant(QStringLiteral("HOOF SPRAY")))), QStringLiteral("ZL"));
}

TEST_F(ImportFileTest, TheScreenIsDisabledWhileTheImportRuns)
{
    // Declared before the import, so it is destroyed after it and the import's pointer to it stays
    // good throughout.
    forms::Form owner(QStringLiteral("frmOwner"));
    ScriptedImport imp;
    imp.Owner(&owner);
    imp.ImportFile(WriteFile(QStringLiteral("CDL.DAT"), "990001\r\n"));
    // Both start as false, so a hook that did not run fails the test just as an enabled form
    // would.
    bool disabledWhileReading = false, disabledWhileMerging = false;
    imp.reader = [&] { disabledWhileReading = !owner.Enabled(); };
    imp.merge = [&] { disabledWhileMerging = !owner.Enabled(); };
    imp.ImportFileData();
    EXPECT_TRUE(disabledWhileReading);
    EXPECT_TRUE(disabledWhileMerging);
    EXPECT_TRUE(owner.Enabled());
}

TEST_F(ImportFileTest, TheDataSetsAnimalsAreLoadedCurrentFirstAndATagHeldTwiceGoesInvalid)
{
    // Adds one animal. The id is used twice, as the number and in the management code, which is
    // why animal 50 is expected to have the code M50.
    auto animal = [&](const char* type, long id, const char* tag, const char* del, long sire, long dam, long genDam) {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd, LSSireID, LSDamID, LSGenDamID, "
                           "LSSex, LSMgtCode) VALUES ('%1', %2, '%3', '%4', %5, %6, %7, 'C', 'M%2')")
                .arg(QString::fromLatin1(type)).arg(id).arg(QString::fromLatin1(tag), QString::fromLatin1(del))
                .arg(sire).arg(dam).arg(genDam));
    };
    // The deleted animal is inserted first and has the lower number. Neither the order of entry
    // nor the order of numbers would put the current animal ahead of it, so the load itself has
    // to.
    animal("B1", 20, "UK 100000 200001", "D", 0, 0, 0);   // the same tag written otherwise
    animal("B1", 50, "UK100000200001", "", 7, 9, 9);
    // Here the dam, 8, differs from the genetic dam, 9, so she is the surrogate. Animal 50 has 9
    // for both and gets none.
    animal("B1", 60, "UK100000200002", "", 7, 8, 9);
    animal("S1", 70, "UK100000200003", "", 0, 0, 0);
    Run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (50, 12)"));

    ScriptedImport imp;
    imp.Enterprise(QStringLiteral("B1"));
    imp.LoadExistingAnimals();
    std::shared_ptr<CAnimals> animals = imp.Existing();
    std::shared_ptr<CLivestock> current = animals->Item(imp.KeyOf(QStringLiteral("UK100000200001")));
    // Stops the test when the tag is not found, since the lines below use the pointer.
    ASSERT_TRUE(current);
    EXPECT_EQ(current->LSIDNo, 50) << "the current animal keeps the tag, the deleted one loads after it";
    EXPECT_EQ(current->MROID, QStringLiteral("12"));
    EXPECT_EQ(current->MgtCode, QStringLiteral("M50"));
    EXPECT_EQ(current->Sire()->LSIDNo, 7);
    EXPECT_EQ(current->GeneticDam()->LSIDNo, 9);
    EXPECT_EQ(current->SurrogateDam()->LSIDNo, 0) << "the dam that is also the genetic dam is no surrogate";
    EXPECT_EQ(current->SurrogateDam()->OldLSIDNo, 0);
    EXPECT_EQ(animals->Item(imp.KeyOf(QStringLiteral("UK100000200002")))->SurrogateDam()->LSIDNo, 8);
    bool deletedInvalid = false, sheep = false;
    // The deleted animal's tag was changed on loading, so it cannot be looked up by key and the
    // list is searched by number.
    for (const auto& a : animals->NewEnum()) {
        if (a->LSIDNo == 20) deletedInvalid = a->EarTag.startsWith(QStringLiteral("INVALID"));
        if (a->LSIDNo == 70) sheep = true;
    }
    EXPECT_TRUE(deletedInvalid);
    EXPECT_FALSE(sheep) << "only the enterprise's livestock kind";
}

TEST_F(ImportFileTest, TheEnterpriseIsTextNotSql)
{
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', 91, 'UK100000400001', '')"));
    // The first text would make a condition true for every row if it were pasted into a query, and
    // the other two hold characters that act as wildcards in a pattern.
    for (const char* enterprise : {"B' OR 'x' = 'x", "B*", "?"}) {
        // With recordings on, the whole text is compared and none of the three equals B1. With
        // recordings off, only the first letter counts, so the two that start with B find animal
        // 91 and "?" does not.
        for (bool recordings : {false, true}) {
            ScriptedImport imp;
            imp.Enterprise(QString::fromLatin1(enterprise));
            imp.RecordingsLoad(recordings);
            EXPECT_NO_THROW(imp.LoadExistingAnimals()) << enterprise;
            bool found = false;
            for (const auto& a : imp.Existing()->NewEnum()) found = found || a->LSIDNo == 91;
            // Only the first letter counts for a whole-herd load: "B" finds the animal.
            EXPECT_EQ(found, !recordings && enterprise[0] == 'B') << enterprise << " " << recordings;
        }
    }
}

TEST_F(ImportFileTest, AParlourLoadLeavesOutAnimalsThatLeftBeforeToday)
{
    // Fixes today at 1 June 2024, so that the result does not depend on the day the test is run.
    xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 1);
    auto animal = [&](long id, const char* tag) {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', %1, '%2', '')")
                .arg(id).arg(QString::fromLatin1(tag)));
    };
    // Dates between hash signs are month first: 05/01/2024 is 1 May, before today, and 06/08/2024
    // is 8 June, after it.
    auto move = [&](long id, const char* sub, const char* date) {
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate) "
                           "VALUES ('B1', %1, 'M', '%2', #%3#)").arg(id).arg(QString::fromLatin1(sub), QString::fromLatin1(date)));
    };
    animal(81, "UK100000300001");   // sold last month
    move(81, "Y", "05/01/2024");
    animal(82, "UK100000300002");   // dies next week
    move(82, "Z", "06/08/2024");
    animal(83, "UK100000300003");   // bought in only
    move(83, "P", "01/01/2024");
    // The first pass, without the parlour load, shows that all three animals can be loaded, so the
    // one missing in the second pass was left out by that load.
    for (bool parlour : {false, true}) {
        ScriptedImport imp;
        imp.Init(CImportFile::kATL);
        imp.ParlourLinksLoad(parlour);
        imp.LoadExistingAnimals();
        std::set<long> loaded;
        for (const auto& a : imp.Existing()->NewEnum()) loaded.insert(a->LSIDNo);
        EXPECT_EQ(loaded.count(81), parlour ? 0u : 1u);
        // A leaving date still to come does not count yet, so animal 82 stays in both passes.
        EXPECT_EQ(loaded.count(82), 1u);
        EXPECT_EQ(loaded.count(83), 1u);
    }
}

TEST_F(ImportFileTest, DriverProgressBySectionsNeverDividingByZero)
{
    struct Case {
        int type;
        // The expected calls in order: section number, text and percentage. CDL has 11 sections,
        // so the first two give 1/11 = 9.1 and 2/11 = 18.2. The ATL figures fit five sections, and
        // its first section is reported twice.
        std::vector<std::tuple<long, QString, float>> updates;
        // The total given when reading starts; -1 means that no such call was made, as with ATL.
        long started;
    };
    const QString init = QStringLiteral("Initialising Data");
    const Case cases[] = {
        {CImportFile::kCDLMilkRecording, {{1, init, 9.1f}, {2, init, 18.2f}}, 11},
        {CImportFile::kGenericNoReader, {{1, init, 0.0f}, {2, init, 0.0f}}, 0},   // a type with no sections
        {CImportFile::kATL, {{1, init, 20.0f}, {1, init, 20.0f}, {2, init, 40.0f}}, -1},
    };
    for (const Case& c : cases) {
        ScriptedImport imp;
        imp.Init(c.type);
        imp.ImportFile(WriteFile(QStringLiteral("file.txt"), "990001\r\n"));
        // Starting at -1 keeps "not called" apart from a call with a total of 0, which the type
        // without sections makes.
        long started = -1;
        std::vector<std::tuple<long, QString, float>> updates;
        imp.ReadingFile = [&](long total, const QString& text) {
            started = total;
            EXPECT_EQ(text, init);
        };
        imp.ReadingFileUpdated = [&](long n, const QString& text, float pct) { updates.emplace_back(n, text, pct); };
        imp.ImportFileData();
        EXPECT_EQ(started, c.started) << c.type;
        // The percentages are compared exactly, so the driver must pass values already rounded to
        // one decimal; 9.0909 would not equal 9.1.
        EXPECT_EQ(updates, c.updates) << c.type;
    }
}

TEST_F(ImportFileTest, SemenItemsBroughtInAndUnusedLeaveTheEnterprise)
{
    // Makes sure there is a row for the type, because the update that follows changes nothing if
    // there is none.
    if (Long(QStringLiteral("SELECT Count(*) FROM StockTypes WHERE STType = 'ZI'")) == 0)
        Run(QStringLiteral("INSERT INTO StockTypes (STType) VALUES ('ZI')"));
    Run(QStringLiteral("UPDATE StockTypes SET STTradNom = 'SEMN' WHERE STType = 'ZI'"));
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', 30, 'BULL30', 'R')"));
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDeleteInd) VALUES ('B1', 31, 'BULL31', '')"));
    Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveLastType) VALUES ('B1', 31, 'M', 'PM')"));
    // Each straw starts with the stock flag opposite to the one expected at the end and with the
    // name 'OLD', so the checks pass only if the tidy-up really writes both columns.
    auto semen = [&](long id, long bull, const char* uses) {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSAddInfo1, DSLTypeUse, DSStkFlag, DSTradNom) "
                           "VALUES ('ZI', %1, 'Straw %1', %2, '%3', %4, 'OLD')")
                .arg(id).arg(bull).arg(QString::fromLatin1(uses)).arg(bull == 30 ? "False" : "True"));
    };
    semen(9001, 30, "BS");   // in the data set before the import
    ScriptedImport imp;
    imp.Enterprise(QStringLiteral("B1"));
    // Must run between the two inserts: it records 9001 as already there, while 9002 comes later
    // and so counts as brought in by the import.
    imp.LoadExistingSemenItems();
    semen(9002, 31, "BS");   // made by the import, not used lately
    imp.MarkSemenItem(9002, false);
    imp.TidySemenItems();
    EXPECT_EQ(Text(QStringLiteral("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 9001")), QStringLiteral("BS"));
    // Only the enterprise's own letter is taken out: "BS" loses its B and keeps the S.
    EXPECT_EQ(Text(QStringLiteral("SELECT DSLTypeUse FROM Deadstock WHERE DSIDNo = 9002")), QStringLiteral("S"));
    // The name comes from the stock type's row set above and replaces 'OLD'; the unused item's
    // name is emptied instead.
    EXPECT_EQ(Text(QStringLiteral("SELECT DSTradNom FROM Deadstock WHERE DSIDNo = 9001")), QStringLiteral("SEMN"));
    EXPECT_TRUE(Value(QStringLiteral("SELECT DSStkFlag FROM Deadstock WHERE DSIDNo = 9001")).ToBool());
    EXPECT_FALSE(Value(QStringLiteral("SELECT DSStkFlag FROM Deadstock WHERE DSIDNo = 9002")).ToBool());
    EXPECT_EQ(Text(QStringLiteral("SELECT DSTradNom FROM Deadstock WHERE DSIDNo = 9002")), QString());
}

// The list is written in the code page the import file was read in.
TEST_F(ImportFileTest, TheUsageErrorListKeepsARejectedLineAsWritten)
{
    ScriptedImport imp;
    imp.ProcessedLines(1);
    // The curly quotes, the dash and the euro sign exist in code page 1252 but not in Latin-1, so
    // a list written in the wrong code page would not read back as this line.
    const QString line = QStringLiteral("line 2,O\u2019Brien \u201CTop\u201D \u2013 \u20AC5");
    auto rejected = std::make_shared<vb::Dictionary>();
    rejected->Add(vb::Variant(1), vb::Variant(line));
    QString shown;
    // Takes the place of opening the log on screen: it notes the path and reports success.
    ui::SetFileViewer([&](const QString& path) { shown = path; return true; });
    forms::ScriptedDialogs dialogs;
    // The first answer closes the summary and the second agrees to see the list.
    dialogs.Answer(forms::vbOK).Answer(forms::vbYes);
    imp.ShowUsageImportSummary(2, rejected, std::make_shared<vb::Dictionary>(), std::make_shared<vb::Dictionary>());
    QFile log(shown);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The two empty lists add nothing, not even a heading.
    EXPECT_EQ(vb::FromCp1252(log.readAll()), QStringLiteral("Rejected Lines:\r\n") + line + QStringLiteral("\r\n\r\n"));
}

TEST_F(ImportFileTest, TheUsageSummaryAndItsErrorListInTheProgramFolder)
{
    ScriptedImport imp;
    imp.ProcessedLines(10);
    // Numbers the items from 1 as it adds them, so the list comes out in the order given.
    auto dic = [](std::initializer_list<const char*> items) {
        auto d = std::make_shared<vb::Dictionary>();
        int k = 0;
        for (const char* item : items) d->Add(vb::Variant(++k), vb::Variant(QString::fromLatin1(item)));
        return d;
    };
    QString shown;
    ui::SetFileViewer([&](const QString& path) { shown = path; return true; });
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbYes);
    // The 2 rejected lines in the message are 12 less the 10 processed, not the size of the
    // rejected list, which has one entry. The 1 amalgamated is the size of the second list.
    imp.ShowUsageImportSummary(12, dic({"line 7,bad date"}), dic({"UK123 12/01/2024 Heat"}), dic({"UK9|no such animal"}));
    // Stops the test if there were not two dialogs, as the lines below index both.
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("12 lines processed, 10 imported (1 amalgamated) and 2 rejected."));
    EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("Import Event Data"));
    EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("Do you wish to see the rejected/amalgamated items?"));
    // Both paths are cleaned first, so a difference in separators alone does not fail the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(shown), QDir::cleanPath(home.filePath(QStringLiteral("ERROR/UsageImportError.LOG"))));
    QFile log(shown);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is compared byte for byte, so headings, spelling and line ends must all stay as they
    // are. The bar in the unmatched animal's entry becomes a line break, and the last section has
    // no blank line after it.
    EXPECT_EQ(log.readAll(), QByteArray("Rejected Lines:\r\nline 7,bad date\r\n\r\n"
                                        "Amalgameted Events (Duplicated WITHIN the Import File):\r\nUK123 12/01/2024 Heat\r\n\r\n"
                                        "Unmatched Animals or Duplicate Events (Duplicated between current data and Import File):\r\n"
                                        "UK9\r\nno such animal\r\n"));
}

} // namespace
