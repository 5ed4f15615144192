// Events made from recorded treatments, the usage keyword table they take
// their quarters, severity and lesion from, the import file dialog's kinds,
// and the usage, treatment and results imports failing in their merge: the
// data set as it was and the lock free.
#include "app/imports/driver/HerdFileChoice.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
#include "app/animals/frmDoAction.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/CRCStuff.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CUsage.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace CImportFile_TreatmentEvents_tests {

namespace {

// Runs imports that turn recorded treatments into mastitis events, directly and through the action
// dialog, and compares the Usage rows they leave. The fixture writes treatments with AddUsage and
// reads the events back with Mastitis as one line of text each. A subclass whose merge fails at
// the end shows that the data set, the transaction and the lock return to their earlier state.
// Further tests call the keyword reader on single descriptions and drive the import file dialog
// with scripted answers.
class TreatmentEventsTest : public xavtest::ImportRunTest {
protected:
    // The row is stored with item type ZZ whatever type the Deadstock row has, so the tests tie a
    // treatment to its item by number. The description is quoted as an SQL literal.
    void AddUsage(long lsid, long item, vb::Date when, const char* desc)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDays, UseDesc)"
                           " VALUES ('ZZ', %1, 'B1', %2, 'U', %3, 1, %4)")
                .arg(item)
                .arg(lsid)
                .arg(ulvshared::SqlDate(when), ulvshared::SqlQuote(QString::fromLatin1(desc))));
    }
    // The mastitis events of an animal: "date FL FR BL BR severity desc".
    QStringList Mastitis(long lsid)
    {
        // Two events on one day would give two lines, so a duplicate shows up in the comparison.
        // The date order keeps the result stable.
        QStringList out;
        for (const auto& row :
             db->Query(QStringLiteral("SELECT UseDate, UseQuarterFL, UseQuarterFR, UseQuarterBL, UseQuarterBR, UseDSLoc, "
                                      "UseDesc FROM Usage WHERE UseDSID = 29 AND UseLSID = %1 ORDER BY UseDate")
                           .arg(lsid))
                 .rows) {
            // The date is formatted here, so the loop over the other columns starts at 1.
            QStringList cells{vb::Format(row[0], QStringLiteral("dd/mm/yyyy"))};
            for (std::size_t c = 1; c < row.size(); ++c) cells << vb::NzStr(row[c]);
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
};

// The action dialog's run: each day a cow was tubed gets one mastitis
// event, with its quarter and severity read from the treatment's words; a
// day that has its event already gets none.
TEST_F(TreatmentEventsTest, EachTreatedDayGetsOneEventWithItsDetails)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('DR', 960, 'Mastitis Tube', 'B')");
    AddCow(501, "12");
    AddCow(502, "13");
    AddCow(503, "14");
    // The same treatment is entered twice on one day to show that the day, not the row, decides
    // how many events are made.
    AddUsage(501, 960, D(2020, 6, 1), "FL MILD");
    AddUsage(501, 960, D(2020, 6, 1), "FL MILD");
    AddUsage(501, 960, D(2020, 6, 5), "all sev");
    AddUsage(502, 960, D(2020, 6, 2), "BR TX");
    // This cow already has event 29 on the day she was treated. The import must neither add a
    // second one nor copy the BR of the treatment into it, so her line keeps four zeros.
    AddUsage(502, 29, D(2020, 6, 2), "seen");

    CImportFile imp;
    imp.Init(CImportFile::kEventsFromTreatment);
    imp.EventToCreateDSID(29);
    imp.TreatmentDSID(960);
    forms::ScriptedDialogs dialogs;
    imp.ImportFileData(false);
    EXPECT_TRUE(dialogs.Asked().empty()) << dialogs.LastAsked().prompt.toStdString();
    // Two events are made: cow 501 on 1 June and on 5 June. Cow 502's day is already covered and
    // cow 503 has no treatment.
    EXPECT_EQ(imp.UsageFileProcessedLines(), 2);
    EXPECT_EQ(Mastitis(501), (QStringList{QStringLiteral("01/06/2020 1 0 0 0 1 FL MILD"),
                                          QStringLiteral("05/06/2020 1 1 1 1 3 all sev")}));
    EXPECT_EQ(Mastitis(502), QStringList{QStringLiteral("02/06/2020 0 0 0 0 0 seen")});
    EXPECT_EQ(Mastitis(503), QStringList{});
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());

    // Run again: every treated day has its event now.
    CImportFile again;
    // A new import object is used, so what stops the second run is the events in the data set and
    // not something remembered from the first.
    again.Init(CImportFile::kEventsFromTreatment);
    again.EventToCreateDSID(29);
    again.TreatmentDSID(960);
    again.ImportFileData(false);
    EXPECT_EQ(again.UsageFileProcessedLines(), 0);
    // The two events made by the first run and the "seen" entered by hand.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Usage WHERE UseDSID = 29"), 3);
}

// The "Do Action" dialog's run, as the action launcher's "Create Event from
// Treatment/Observation" opens it: the items chosen, the question
// confirmed, the events written and their number handed back.
TEST_F(TreatmentEventsTest, TheDoActionDialogCreatesTheEvents)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('ZM', 960, 'Mastitis Tube', 'B')");
    AddCow(501, "12");
    AddUsage(501, 960, D(2020, 6, 1), "Q2 tox");
    // Emptied first, so that the text checked below must come from this commit.
    xavora::g->g_strLastAmendedItem.clear();
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("ETO"), false, 0, QString(), 0));
    dlg.cboCreateFromCreate->Text(QStringLiteral("Mastitis"));
    dlg.cboCreateFromFrom->Text(QStringLiteral("Mastitis Tube"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    dlg.cmdCommit_Click();
    ASSERT_EQ(dialogs.Asked().size(), 1u) << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(dialogs.Asked()[0].prompt, QStringLiteral("Are you sure you want to create Mastitis from Mastitis Tube?"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Add Event From Treatment"));
    // The dialog hands the number of events back through this global: one treated day, one event.
    EXPECT_EQ(xavora::g_vntDialogResult.ToLong(), 1);
    // "Q2" stands for the front right quarter and "tox" for severity 4, so the line reads 0 1 0 0
    // 4.
    EXPECT_EQ(Mastitis(501), QStringList{QStringLiteral("01/06/2020 0 1 0 0 4 Q2 tox")});
    // The commit may already have unloaded the form, so it is unloaded only if still loaded. The
    // global result is then cleared, as it would outlive this test.
    if (dlg.Loaded()) forms::Unload(dlg);
    xavora::g_vntDialogResult = vb::Variant();
}

// An import whose merge fails after every step wrote its rows.
class FailingMerge : public CImportFile {
protected:
    // The real steps run first and the error is raised after them, so there are written rows to
    // undo. Raising it before the base call would leave the rollback untested.
    void RunMergeSteps(MergeState& st) override
    {
        CImportFile::RunMergeSteps(st);
        vb::Raise(5, QStringLiteral("RunMergeSteps"), QStringLiteral("the disk is full"));
    }
};

TEST_F(TreatmentEventsTest, AFailedMergeOfTheseImportsLeavesTheDataSetAsItWas)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('DR', 960, 'Mastitis Tube', 'B')");
    AddCow(501, "12");
    AddUsage(501, 960, D(2020, 6, 1), "FL MILD");
    const QString usage = Write(QStringLiteral("mastitis.csv"),
                                {QStringLiteral("LINENO,DATE,FRLEFT,SEVERITY"), QStringLiteral("12,02/06/2020,1,2")});
    const QString calving = Write(QStringLiteral("usage.csv"),
                                  {QStringLiteral("LINENO,DATE,EVENT,CALFEARTAG,CALFSEX"),
                                   QStringLiteral("12,02/06/2020,Mastitis,,"),
                                   QStringLiteral("12,03/06/2020,Calved,UK123456700001,1")});
    // The calving file names its event "Calved", so a stock item with that description is put on
    // file before the import runs.
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('ZZ', 951, 'Calved', 'B')");
    const QString results = Write(QStringLiteral("RESULTS.CSV"),
                                  {QStringLiteral("HDR,1,15/06/2020"), QStringLiteral("LRA,,12,D,4.1,3.3,4.6,120,25"),
                                   QStringLiteral("HRJ,L,1,20/06/2020,S/P,0.3"), QStringLiteral("ARJ,,UK123456100501,0.4,+"),
                                   QStringLiteral("TARGET=150"), QStringLiteral("# IMPORTANT OZRI NOTE:"),
                                   QStringLiteral("seal")});
    // The checksum belongs to the finished file, so it is written after the last row. Changing the
    // rows later means writing it again.
    CRCStuff::WriteUlvFileChecksum(QString(), results);
    struct Case {
        const char* name;
        int type;
        QString file;
    } cases[] = {
        {"a mastitis file", CImportFile::kUsageCsv, usage},
        {"a usage file with a calving", CImportFile::kUsageCsv, calving},
        {"events from treatments", CImportFile::kEventsFromTreatment, QString()},
        {"a results file", CImportFile::kResults, results},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case. All cases share one data set, so a case that left rows behind
        // would also change the start of the next.
        const QString before = Dump();
        FailingMerge imp;
        imp.Init(c.type);
        imp.AdvancedAnimalMatching(true);
        imp.ImportFile(c.file);
        imp.EventToCreateDSID(29);
        imp.TreatmentDSID(960);
        forms::ScriptedDialogs dialogs;
        // One answer for the one message expected, which is the error report. A further question
        // would make the count below fail.
        dialogs.Answer(forms::vbOK);
        imp.ImportFileData();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("the disk is full")))
            << dialogs.LastAsked().prompt.toStdString();
        // Level 0 means that the failed merge left no transaction open. The lock is checked
        // separately, since a rollback alone does not prove that it was released.
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
        EXPECT_EQ(Dump(), before);
    }
}

// Makes two inherited members public, so that the test can fill the stock list and read the
// treatment dictionary directly.
class KeywordImport : public CImportFile {
public:
    using CImportFile::m_Deadstock;
    using CImportFile::m_dicEventFromTreatment;
};

class UsageKeywordTable : public xavtest::ScratchDataSetTest {};

// The whole keyword table on mastitis and lameness descriptions.
TEST_F(UsageKeywordTable, DescriptionsGiveQuartersSeverityAndLesion)
{
    // A fatal failure inside the helper ends just the helper. This wrapper stops the test as well,
    // so it does not go on without a data set.
    ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
    KeywordImport imp;
    const auto list = imp.m_Deadstock->DeadstockList();
    // The stock list tells the keyword reader that item 28 is lameness and 29 mastitis. Item 30 is
    // left out, and so "ALL MILD" gives it neither quarters nor severity.
    list->Create(QStringLiteral("Lame"), QStringLiteral("L"), 28);
    list->Create(QStringLiteral("Mastitis"), QStringLiteral("Z"), 29);
    struct Case {
        const char* enterprise;
        int item;
        // Goes into UseAddInfo1. When it is 1 the severity words are passed over but the quarters
        // are still read: "TOX FL" gives 1000 and 0 instead of 4.
        int subClinical;
        const char* desc;
        // Keywords count as whole words in either case: "FR" sets the second digit, "FRONT" sets
        // none, and "q1 and hr/ mod" gives 1001 with severity 2.
        const char* quarters;  // FL FR BL BR
        // Holds the severity for mastitis and the lesion for lameness, as both are stored in
        // UseDSLoc.
        int loc;
    } cases[] = {
        {"B1", 29, 0, "MASTITIS FR", "0100", 0},
        {"B1", 29, 0, "MASTITIS FRONT", "0000", 0},
        {"B1", 29, 0, "ALL QUARTERS MILD", "1111", 1},
        {"B1", 29, 0, "q1 and hr/ mod", "1001", 2},
        {"B1", 29, 1, "TOX FL", "1000", 0},
        {"B1", 28, 0, "LAME CLAW", "0000", 0},
        {"S1", 28, 0, "LAME CLAW", "0000", 5},
        {"B1", 28, 0, "LAME SOL DD", "0000", 3},
        {"S1", 28, 0, "SCORE 2", "0000", 7},
        {"B1", 30, 0, "ALL MILD", "0000", 0},
    };
    for (const Case& c : cases) {
        // Set before the text is read, because the same words can differ by enterprise: "LAME
        // CLAW" gives 0 for B1 and 5 for S1.
        imp.Enterprise(QString::fromLatin1(c.enterprise));
        // A new usage for each case, so that no quarter or severity set by the case before
        // remains.
        auto u = std::make_shared<CUsage>();
        u->UseDSID = c.item;
        u->UseAddInfo1 = c.subClinical;
        u->UseDesc = QString::fromLatin1(c.desc);
        imp.SetUsageDetailsFromText(u, u->UseDesc);
        const QString quarters = QStringLiteral("%1%2%3%4").arg(u->UseQuarterFL).arg(u->UseQuarterFR).arg(u->UseQuarterBL).arg(u->UseQuarterBR);
        EXPECT_EQ(quarters, QString::fromLatin1(c.quarters)) << c.desc << " " << c.enterprise;
        EXPECT_EQ(u->UseDSLoc, c.loc) << c.desc << " " << c.enterprise;
    }

    // Treatment names: only the kinds Z, L and ZL are kept, under the name in capitals.
    imp.SetEventFromTreatment(QStringLiteral("tube a"), QStringLiteral("LZ"));
    // The kind has to match exactly, including the order of its letters: "LZ" above is dropped
    // while "ZL" below is kept.
    imp.SetEventFromTreatment(QStringLiteral("tube b"), QStringLiteral("X"));
    imp.SetEventFromTreatment(QStringLiteral("tube c"), QString());
    imp.SetEventFromTreatment(QStringLiteral("tube d"), QStringLiteral("Z"));
    imp.SetEventFromTreatment(QStringLiteral("tube e"), QStringLiteral("ZL"));
    QStringList kept;
    for (const vb::Variant& k : imp.m_dicEventFromTreatment->Keys())
        kept << k.ToString() + QLatin1Char('=') + imp.m_dicEventFromTreatment->Find(k)->ToString();
    // The comparison covers the order of the keys too, which is the order they were added in.
    EXPECT_EQ(kept, (QStringList{QStringLiteral("TUBE D=Z"), QStringLiteral("TUBE E=ZL")}));
}

// The dialog: the first kind asked for wins, none gives the cattle-on-holding
// file, it opens in the program folder and a cancel gives no file.
TEST(ImportFileDialog, TheFirstKindWinsAndTheDialogOpensInTheProgramFolder)
{
    using Animal_Functions::FindImportFile;
    std::array<bool, 10> kinds{};
    // Both are asked for at once; the lower index wins, so the Westfalia title and filter are
    // expected.
    kinds[1] = kinds[6] = true;   // Westfalia and usage
    forms::CommonDialog cd;
    forms::ScriptedDialogs dialogs;
    // Two answers are queued, one for each call below: a path for the first dialog and a cancel
    // for the second.
    dialogs.AnswerText(QStringLiteral("/tmp/x.ADS")).Cancel();
    EXPECT_EQ(FindImportFile(cd, kinds), QStringLiteral("/tmp/x.ADS"));
    EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("Find Westfalia Import File"));
    EXPECT_EQ(dialogs.Asked()[0].filter, QStringLiteral("Westfalia File (.ADS)|*.ADS"));
    EXPECT_EQ(dialogs.Asked()[0].initDir, os::appPath());
    EXPECT_EQ(dialogs.Asked()[0].flags, long(forms::cdlOFNFileMustExist));
    // The same dialog object is used again with no kind set, so its title must be replaced and the
    // first path must not be returned after the cancel.
    EXPECT_EQ(FindImportFile(cd, std::array<bool, 10>{}), QString());
    EXPECT_EQ(dialogs.Asked()[1].title, QStringLiteral("Find BCMS Cattle On Holding File"));
    // Only the last of the ten flags is set, which shows that the search for the first kind
    // reaches the end of the array.
    EXPECT_EQ(Animal_Functions::ImportFileKindOf(std::array<bool, 10>{false, false, false, false, false, false, false,
                                                                     false, false, true}),
              Animal_Functions::ImportFileKind::GenericAnimal);
}

} // namespace

} // namespace CImportFile_TreatmentEvents_tests
