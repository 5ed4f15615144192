// Usage files imported into a fresh data set: the mastitis file the action
// launcher merges, with quarters, severity and the sub-clinical flag; the
// file checks and their messages; the cleaning's dates, codes and folding
// of repeated reports; placeholders and calves.
#include "app/ui/FileViewer.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
#include "app/animals/frmNewSelect.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/grid/FlexGrid.h"
#include "libs/animals/model/CAnimals.h"
#include "libs/animals/model/CAnimalsMain.h"
#include "libs/animals/model/CDeadstockList.h"
#include "libs/animals/model/CDeadstockMain.h"
#include "libs/animals/model/CLivestock.h"
#include "libs/animals/model/CUsages.h"
#include "libs/animals/model/CUsagesMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class UsageReaderImport : public CImportFile {
public:
    using CImportFile::m_Deadstock;
    using CImportFile::m_ImportedAnimals;
};

class UsageFileTest : public xavtest::ImportRunTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ImportRunTest::SetUp());
        ui::SetFileViewer([this](const QString& path) {
            m_shownLog = path;
            return m_viewerOpens;
        });
    }
    void TearDown() override
    {
        ui::SetFileViewer({});
        ImportRunTest::TearDown();
    }
    // Runs the usage import as the action launcher does; the messages shown.
    QStringList Merge(const QString& path, std::initializer_list<int> answers, long* imported = nullptr)
    {
        CImportFile imp;
        imp.Init(CImportFile::kUsageCsv);
        imp.AdvancedAnimalMatching(true);
        imp.Enterprise(QStringLiteral("B"));
        imp.ImportFile(path);
        forms::ScriptedDialogs dialogs;
        for (const int a : answers) dialogs.Answer(a);
        imp.ImportFileData();
        if (imported) *imported = imp.UsageFileProcessedLines();
        QStringList shown;
        for (const auto& asked : dialogs.Asked()) shown << asked.prompt;
        return shown;
    }
    // The mastitis events of an animal: "date FL FR BL BR severity subclinical desc".
    QStringList Mastitis(long lsid)
    {
        const jet::ResultSet rs = db->Query(
            QStringLiteral("SELECT UseDate, UseQuarterFL, UseQuarterFR, UseQuarterBL, UseQuarterBR, UseDSLoc, UseAddInfo1, "
                           "UseDesc FROM Usage WHERE UseDSID = 29 AND UseLSID = %1 ORDER BY UseDate")
                .arg(lsid));
        QStringList out;
        for (const auto& row : rs.rows) {
            QStringList cells;
            cells << vb::Format(row[0], QStringLiteral("dd/mm/yyyy"));
            for (std::size_t c = 1; c < row.size(); ++c) cells << vb::NzStr(row[c]);
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    QString m_shownLog;
    bool m_viewerOpens = true;
};

// What the action launcher's event merge does with a mastitis file: lines
// of one cow and day folded into one event, the quarters added up, the
// severity taken from a number or a word or a short code, a sub-clinical
// case without severity; a bad date and an unknown line number rejected
// and listed.
TEST_F(UsageFileTest, AMastitisFileGivesEventsWithQuartersAndSeverity)
{
    AddCow(501, "12");
    AddCow(502, "13");
    AddCow(503, "14");
    const QString path = Write(QStringLiteral("mastitis.csv"),
                               {QStringLiteral("LINENO,DATE,FRLEFT,FRRIGHT,BKLEFT,BKRIGHT,SEVERITY,SUB-CLINICAL,COMMENT"),
                                QStringLiteral("12,01/06/2020,1,0,0,0,2,0,tubed"),
                                QStringLiteral("12,01/06/2020,Y,0,0,0,,0,"),
                                QStringLiteral("12,01/06/2020,0,0,0,1,MO,N,second look"),
                                QStringLiteral("13,02062020,0,1,0,0,Severe,0,"),
                                QStringLiteral("14,3/6/2020,0,0,0,0,,YES,"),
                                QStringLiteral(""),
                                QStringLiteral("15,31/02/2020,1,0,0,0,1,0,"),
                                QStringLiteral("99,04/06/2020,1,0,0,0,1,0,")});
    long imported = 0;
    const QStringList shown = Merge(path, {forms::vbOK, forms::vbYes}, &imported);
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("7 lines processed, 3 imported (2 amalgamated) and 2 rejected."));
    EXPECT_EQ(imported, 3);

    EXPECT_EQ(Mastitis(501), QStringList{QStringLiteral("01/06/2020 1 0 0 1 2 0 tubed second look")});
    EXPECT_EQ(Mastitis(502), QStringList{QStringLiteral("02/06/2020 0 1 0 0 3 0 ")});
    EXPECT_EQ(Mastitis(503), QStringList{QStringLiteral("03/06/2020 0 0 0 0 0 1 ")});
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Livestock WHERE LSEarTag LIKE 'USAGEIMPORT*'"), 0) << "no placeholder is stored";
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());

    QFile log(m_shownLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << m_shownLog.toStdString();
    const QString text = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Rejected Lines:\r\n15,31/02/2020,1,0,0,0,1,0,\r\n"))) << text.toStdString();
    // Each folded line described in columns: line number, date, quarters,
    // severity, kind, then the comment.
    EXPECT_TRUE(text.contains(QStringLiteral("      12,01/06/2020,FL,  ,  ,  ,Unknown,CLINICAL,,") +
                              QString(20, QLatin1Char(' ')) + QStringLiteral(" amalgamated into ") +
                              QStringLiteral("      12,01/06/2020,FL,  ,  ,  ,Moderate,CLINICAL,,tubed ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("000099,04/06/2020,Mastitis,UNMATCHED"))) << text.toStdString();
}

// The file checks: each refusal says why in the one box, and nothing is
// written; a file named after an event with a suffix is that event's file.
TEST_F(UsageFileTest, TheFileChecksRefuseWithTheirMessages)
{
    AddCow(501, "12");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('DR', 950, 'Drugs', 'B')");
    const QString start = QStringLiteral("The selected usage file is invalid for this import.\r\n");
    const QString again = QStringLiteral("Please select another file and try again.");
    const QStringList mastitisLines = {QStringLiteral("LINENO,DATE,FRLEFT"), QStringLiteral("12,01/06/2020,1")};
    struct Case {
        const char* name;
        QStringList lines;
        QString said;
    } cases[] = {
        {"usage.csv", {}, start + QStringLiteral("The Selected Import File is Empty!\r\n\r\n") + again},
        {"usage.csv", {QStringLiteral("LINENO,DATE"), QStringLiteral("12,01/06/2020")},
         start + QStringLiteral("The Selected Import File is missing required fields.\r\n\r\n") + again},
        {"DRUGS.CSV", mastitisLines,
         start + QStringLiteral("The Selected Import File type DRUGS is unable to be imported.\r\n\r\n") + again},
        {"notes.csv", mastitisLines, start + QStringLiteral("\r\n") + again},
        {"mastitis.csv", {QStringLiteral("LINE,DATE"), QStringLiteral("12,01/06/2020")},
         start + QStringLiteral("The Selected Import File is missing required fields.\r\n\r\n") + again},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long usages = Count(QStringLiteral("Usage"));
        QString path = home.filePath(QString::fromLatin1(c.name));
        if (c.lines.isEmpty()) QFile(path).open(QIODevice::WriteOnly | QIODevice::Truncate);
        else path = Write(QString::fromLatin1(c.name), c.lines);
        EXPECT_EQ(Merge(path, {forms::vbOK}), QStringList{c.said});
        EXPECT_EQ(Count(QStringLiteral("Usage")), usages);
        QFile::remove(path);
    }
    // MASTITIS_JAN.CSV is a mastitis file: no EVENT column needed.
    const QStringList shown = Merge(Write(QStringLiteral("MASTITIS_JAN.CSV"), mastitisLines), {forms::vbOK});
    EXPECT_EQ(shown, QStringList{QStringLiteral("1 line processed, 1 imported.")});
    EXPECT_EQ(Mastitis(501), QStringList{QStringLiteral("01/06/2020 1 0 0 0 0 0 ")});
}

// A file every line of which is rejected writes nothing, and its summary
// and rejected lines are offered still.
TEST_F(UsageFileTest, AFileOfRejectedLinesOnlyWritesNothingAndListsThem)
{
    AddCow(501, "12");
    const QString before = Dump();
    const QStringList shown = Merge(Write(QStringLiteral("mastitis.csv"),
                                          {QStringLiteral("LINENO,DATE,FRLEFT"), QStringLiteral("12,31/02/2020,1"),
                                           QStringLiteral("12,not a date,1")}),
                                    {forms::vbOK, forms::vbYes});
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("2 lines processed, 0 imported and 2 rejected."));
    EXPECT_EQ(Dump(), before);
    QFile log(m_shownLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << m_shownLog.toStdString();
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("Rejected Lines:\r\n12,31/02/2020,1\r\n")));
}

// Yes to seeing the rejected items on a computer where no program opens
// the list: the user is told the file that holds it.
TEST_F(UsageFileTest, TheRejectedItemsNoProgramOpensAreToldByTheirFile)
{
    AddCow(501, "12");
    m_viewerOpens = false;
    const QStringList shown = Merge(Write(QStringLiteral("mastitis.csv"),
                                          {QStringLiteral("LINENO,DATE,FRLEFT"), QStringLiteral("12,01/06/2020,1"),
                                           QStringLiteral("12,31/02/2020,1")}),
                                    {forms::vbOK, forms::vbYes, forms::vbOK});
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("Do you wish to see the rejected/amalgamated items?"));
    EXPECT_EQ(shown[2], QStringLiteral("No program could be started to show the rejected/amalgamated items.\n\n"
                                       "They are in the file ") +
                            m_shownLog + QLatin1Char('.'));
    QFile log(m_shownLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << m_shownLog.toStdString();
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("Rejected Lines:\r\n12,31/02/2020,1\r\n")));
    EXPECT_EQ(Mastitis(501).size(), 1);
}

// The action launcher's "Merge Event Data (CSV Format)": the file dialog
// for a usage file, then the import and its summary; the cow's record has
// the event with its quarters and severity.
TEST_F(UsageFileTest, TheLaunchersEventMergeImportsAMastitisFile)
{
    AddCow(501, "12");
    const QString path = Write(QStringLiteral("Mastitis.csv"),
                               {QStringLiteral("LineNo,Date,FrLeft,FrRight,BkLeft,BkRight,Severity,Sub-Clinical,Comment"),
                                QStringLiteral("12,01/06/2020,0,1,1,0,Moderate,0,hard quarter")});
    auto& g = *xavora::g;
    g.g_intXavLevel = 1;
    g.g_intBMLevel = 1;
    g.g_strHomeCountry = QStringLiteral("E");
    g.g_strLastArea.clear();
    g.g_LastActionArea.clear();
    g.g_blnRPT = false;
    frmNewSelect f;
    forms::Load(f);
    f.frmNewSelectSetUpParams(QStringLiteral("ACT"), true, QStringLiteral("XavSL"), false, false);
    f.Show();
    bool found = false;
    for (long r = 0; r < f.msgStats->Rows() && !found; ++r)
        if (f.msgStats->TextMatrix(r, 1) == QLatin1String("Merge Event Data (CSV Format)")) {
            f.msgStats->SetFocus();
            f.msgStats->Row(r);
            f.SetUpForCode(true);
            found = true;
        }
    ASSERT_TRUE(found);
    forms::ScriptedDialogs dialogs;
    dialogs.AnswerText(path).Answer(forms::vbOK);
    f.cmdCommit_Click();
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[0].title, QStringLiteral("Find Usage Data File"));
    EXPECT_EQ(dialogs.Asked()[1].prompt, QStringLiteral("1 line processed, 1 imported."));
    EXPECT_TRUE(f.DataChanged());
    EXPECT_EQ(Mastitis(501), QStringList{QStringLiteral("01/06/2020 0 1 1 0 2 0 hard quarter")});
    if (f.Loaded()) forms::Unload(f);
}

// A calf whose dam is not on file: the office user is asked whether such
// offspring are left out of the birth records and is obeyed either way;
// every other user is not asked, and they are left out.
TEST_F(UsageFileTest, OffspringWithNoDamAreLeftOutAsTheOfficeUserChooses)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('ZZ', 951, 'Calved', 'B')");
    AddCow(501, "12");
    const QString question = QStringLiteral("Do you wish to exclude any offspring with no Dam from birth records?");
    struct Case {
        const char* name;
        bool office;
        int answer;        // to the question, when asked
        bool calfWritten;
    };
    const Case cases[] = {
        {"office user, Yes", true, forms::vbYes, false},
        {"any other user", false, 0, false},
        // Last: the calf's dam made in its place carries the line number.
        {"office user, No", true, forms::vbNo, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString calf = QStringLiteral("UK12345670000%1").arg(++n);
        const QString path = Write(QStringLiteral("usage.csv"),
                                   {QStringLiteral("LINENO,DATE,EVENT,CALFEARTAG,CALFSEX"),
                                    QStringLiteral("99,01/06/2020,Calved,%1,1").arg(calf)});
        xavora::g->g_blnUlvorOfficeUser = c.office;
        CImportFile imp;
        imp.Init(CImportFile::kUsageCsv);
        imp.AdvancedAnimalMatching(true);
        imp.Enterprise(QStringLiteral("B1"));
        imp.ImportFile(path);
        forms::ScriptedDialogs dialogs;
        if (c.office) dialogs.Answer(c.answer);
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbNo);
        imp.ImportFileData();
        xavora::g->g_blnUlvorOfficeUser = false;
        ASSERT_FALSE(dialogs.Asked().empty());
        const auto& first = dialogs.Asked().front();
        if (c.office) {
            EXPECT_EQ(first.prompt, question);
            EXPECT_EQ(first.buttons, forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion);
            EXPECT_EQ(first.title, xavora::g->g_strProgName);
        }
        for (std::size_t i = c.office ? 1 : 0; i < dialogs.Asked().size(); ++i)
            EXPECT_NE(dialogs.Asked()[i].prompt, question);
        QStringList told;
        for (const auto& a : dialogs.Asked()) told << a.prompt;
        EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSEarTag = '%1'").arg(calf)),
                  c.calfWritten ? 1 : 0)
            << told.join(u'|').toStdString();
    }
}

TEST(UsageFileRules, DatesAndSexCodes)
{
    struct DateCase {
        const char* in;
        const char* out;
    } dates[] = {{"01/06/2020", "01/06/2020"}, {"1/6/2020", "1/6/2020"}, {"01062020", "01/06/2020"},
                 {"1062020", "1/06/2020"},     {"31022020", "31/02/2020"}, {"2020", ""},
                 {"", ""},                     {"yesterday", ""}};
    for (const auto& d : dates)
        EXPECT_EQ(CImportFile::NormaliseImportDate(QString::fromLatin1(d.in)), QString::fromLatin1(d.out)) << d.in;

    struct SexCase {
        const char* in;
        const char* type;
        const char* out;
    } sexes[] = {{"0", "B1", "B"}, {"3", "B1", "B"}, {"2", "B1", "X"}, {"1", "B1", "H"}, {"m", "B1", "B"},
                 {"F", "B1", "H"}, {"M", "S1", "M"}, {"f", "S1", "L"}, {"x", "B1", "x"}, {"?", "B1", "H"},
                 {"M", "P1", ""}};
    for (const auto& s : sexes)
        EXPECT_EQ(CImportFile::ImportSexCode(QString::fromLatin1(s.in), QString::fromLatin1(s.type)),
                  QString::fromLatin1(s.out))
            << s.in << " " << s.type;
}

// The reader alone on a general file: what the cleaning folds, keeps apart
// and rewrites, the placeholders it makes and a calf of a calving.
TEST_F(UsageFileTest, TheCleaningFoldsRepeatsAndKeepsOtherCasesApart)
{
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('ZZ', 951, 'Calved', 'B')");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('ZZ', 952, 'Weighed', 'B')");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSLTypeUse) VALUES ('ZZ', 953, 'PD', 'B')");
    const QString path = Write(
        QStringLiteral("usage.csv"),
        {QStringLiteral("LINENO,DATE,EVENT,FRLEFT,BKRIGHT,SEVERITY,SUB-CLINICAL,LESION,RESULT,COMMENT,CALFEARTAG,CALFSEX,CALFWEIGHT"),
         // severity 0 after severity 3 on the same quarters: folded
         QStringLiteral("7,01/06/2020,Mastitis,1,0,3,0,,,,,,"),
         QStringLiteral("7,01/06/2020,MASTITIS,1,0,0,0,,,,,,"),
         // severity 0 on more quarters than the severity 3 line: its own
         QStringLiteral("8,01/06/2020,Mastitis,1,0,3,0,,,,,,"),
         QStringLiteral("8,01/06/2020,Mastitis,1,1,,0,,,,,,"),
         // sub-clinical and clinical never folded
         QStringLiteral("9,01/06/2020,Mastitis,1,0,TX,1,,,,,,"),
         QStringLiteral("9,01/06/2020,Mastitis,1,0,TX,0,,,,,,"),
         // lesions: a word and a text the list does not know
         QStringLiteral("10,01/06/2020,Lame,0,1,,,Foul,,,,,"),
         QStringLiteral("11,01/06/2020,Lame,0,1,,,toe,,sore,,,"),
         // a diagnosis result and an event no item has
         QStringLiteral("12,01/06/2020,PD,,,,,,Y,,,,"),
         QStringLiteral("12,01/06/2020,Dance,,,,,,,,,,"),
         // two calvings of one cow and day are both kept
         QStringLiteral("13,01/06/2020,Calved,,,,,,,,UK123456700001,1,"),
         QStringLiteral("13,01/06/2020,Calved,,,,,,,,UK123456700002,0,41")});

    UsageReaderImport imp;
    imp.Init(CImportFile::kUsageCsv);
    imp.Enterprise(QStringLiteral("B1"));
    imp.ImportFile(path);
    imp.m_Deadstock->DeadstockList()->LoadExistingDeadstock(QStringLiteral("B1"), true);
    QString message, items;
    long eventItem = -1;
    vb::DictionaryPtr columns;
    ASSERT_TRUE(imp.ValidUsageFile(message, eventItem, columns, items)) << message.toStdString();
    EXPECT_EQ(eventItem, 0);
    EXPECT_EQ(items, QStringLiteral("29,28,953,951"));

    long processed = 0;
    vb::DictionaryPtr rejected, amalgamated;
    bool offspring = false;
    imp.ImportUsageData(columns, eventItem, processed, rejected, amalgamated, offspring, 1);
    EXPECT_EQ(processed, 12);
    EXPECT_EQ(amalgamated->Count(), 1);
    ASSERT_EQ(rejected->Count(), 1);
    EXPECT_TRUE(rejected->Items().front().ToString().startsWith(QStringLiteral("12,01/06/2020,Dance")));
    EXPECT_TRUE(offspring);

    // animal key -> "item FL BR severity subclinical desc" of its one usage
    QStringList got;
    CAnimals& animals = *imp.m_ImportedAnimals->Animals();
    for (const auto& a : animals.NewEnum()) {
        if (a->LSIDNo == -1) {
            got << a->EarTag + QStringLiteral(" calf ") + a->Sex + QLatin1Char(' ') + a->GeneticDam()->Identifier;
            continue;
        }
        for (const auto& u : a->Usages()->Usages()->NewEnum())
            got << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 [%8]")
                       .arg(a->Identifier)
                       .arg(u->UseDSID)
                       .arg(u->UseQuarterFL)
                       .arg(u->UseQuarterBR)
                       .arg(u->UseDSLoc)
                       .arg(u->UseAddInfo1)
                       .arg(u->UseSubType, u->UseDesc);
    }
    const QStringList want = {
        QStringLiteral("000007ID1 29 1 0 3 0  []"),      QStringLiteral("000008ID1 29 1 0 3 0  []"),
        QStringLiteral("000008ID2 29 1 1 0 0  []"),      QStringLiteral("000009ID1 29 1 0 0 1  []"),
        QStringLiteral("000009ID2 29 1 0 4 0  []"),      QStringLiteral("000010ID1 28 0 1 2 0  []"),
        QStringLiteral("000011ID1 28 0 1 0 0  [toe: sore]"), QStringLiteral("000012ID1 953 0 0 0 0 + []"),
        QStringLiteral("000013ID1 951 0 0 0 0  []"),     QStringLiteral("UK123456700001 calf H 000013"),
        QStringLiteral("000013ID2 951 0 0 0 0  []"),     QStringLiteral("UK123456700002 calf B 000013"),
    };
    EXPECT_EQ(got.join(u'\n').toStdString(), want.join(u'\n').toStdString());
    const auto calf = animals.Item(QStringLiteral("UK123456700002"));
    ASSERT_TRUE(calf);
    EXPECT_EQ(calf->DOB, D(2020, 6, 1));
    bool weighed = false;
    for (const auto& u : calf->Usages()->Usages()->NewEnum()) weighed = weighed || (u->UseDSID == 952 && u->UseQtyPerDay == 41);
    EXPECT_TRUE(weighed);
}

} // namespace
