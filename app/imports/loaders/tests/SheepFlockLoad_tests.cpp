// The sheep flock load: a small flock file written into a fresh data set
// (births and purchases, departures, weighings, scans, breeds, groups, tags
// already taken), sheep the data set refuses listed in the rejection log,
// and loads that stop leaving every table as it was and the lock free.
#include "app/imports/loaders/SheepFlockLoad.h"
#include "app/imports/loaders/tests/LoaderDataSet.h"

#include "platform/forms/Dialogs.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Animal_Functions::LoadSheepFlockFile;

const QString kHeadings = QStringLiteral(
    "FlockBookNo,RightEarTag,LeftEarTag,DoB,Sex,Breed,Group,BreederFlockCode,FileFlockCode,Sold,Dead,WeightDate,Weight,PDDate,"
    "PDResult,PDWeeks\r\n");

class SheepFlockLoad : public xavtest::LoaderDataSetTest {
protected:
    // Loads the text as a flock file of that type; the messages shown.
    QStringList Load(const QString& text, int type = Animal_Functions::kSheepFlockFileType)
    {
        const QString path = WriteFile(QStringLiteral("FLOCK1.TXT"), text);
        forms::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbOK);
        LoadSheepFlockFile(type, path, QStringLiteral("S1"), false, nullptr);
        QStringList shown;
        for (const auto& asked : dialogs.Asked()) shown << asked.prompt;
        return shown;
    }
    QString Moves(std::int32_t lsid)
    {
        return Column(QStringLiteral("SELECT Format(MoveDate, 'dd/mm/yyyy') FROM Movements WHERE MoveLSID = %1 "
                                     "ORDER BY MoveDate")
                          .arg(lsid))
            .join(u'|');
    }
};

TEST_F(SheepFlockLoad, AFlockIsLoadedAsIndividualSheep)
{
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSBreed, LSSize, LSDeleteInd) "
        "VALUES ('B1', 950, 'UK099901', 'C', 'HO', 1, 'R')");
    const QString file = kHeadings + QStringLiteral(
                                         "F1,UK0123,45,20200310,F,T,Ewes,123,123,,,01/09/2020,65.5,15/10/2020,2,8\r\n"
                                         "F2,UK0124,46,20190305,M,Z,Rams,999,123,Y,,,,,,\r\n"
                                         "F3,UK0999,01,20200101,F,QQ,EWES,123,123,,,,,,,\r\n"
                                         "F4,UK0125,47,20210102,F,T,,123,123,,Y,,,,,\r\n");
    EXPECT_EQ(Load(file).join(u'|').toStdString(), "");
    EXPECT_TRUE(LockFree());
    // The flock is kept one by one from now on.
    EXPECT_TRUE(Value("SELECT STBNoFlag FROM StockTypes WHERE STType = 'S1'").ToBool());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Sheep Flock Style"));

    const std::int32_t f1 = AnimalByTag(QStringLiteral("UK012345"));
    const std::int32_t f2 = AnimalByTag(QStringLiteral("UK012446"));
    const std::int32_t f3 = AnimalByTag(QStringLiteral("AUK099901"));   // its tag is a cow's
    const std::int32_t f4 = AnimalByTag(QStringLiteral("UK012547"));
    ASSERT_GT(f1, 0);
    ASSERT_GT(f2, 0);
    ASSERT_GT(f3, 0);
    ASSERT_GT(f4, 0);
    auto row = [&](std::int32_t lsid) {
        return Text(QStringLiteral("SELECT LSSex & '|' & LSBreed & '|' & LSPedNo & '|' & LSGroup & '|' & Format(LSDOB, "
                                   "'dd/mm/yyyy') FROM Livestock WHERE LSIDNo = %1")
                        .arg(lsid));
    };
    // Breeds: "T" is the data set's Texel, "Z" the Beltex made for it, an
    // unknown code the default; a new group made once for all its sheep.
    EXPECT_EQ(row(f1), QStringLiteral("E|TEX|F1|300|10/03/2020"));
    EXPECT_EQ(row(f2), QStringLiteral("R|Z|F2|301|05/03/2019"));
    EXPECT_EQ(row(f3), QStringLiteral("E|BFS|F3|300|01/01/2020"));
    EXPECT_EQ(Text("SELECT BrdDesc FROM Breed WHERE BrdCode = 'Z' AND BrdLiveType = 'S'"), QStringLiteral("Beltex"));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM StockLocGroup WHERE SLGType = 'S1' AND SLGDesc = 'Ewes'"), 1);
    EXPECT_EQ(Long("SELECT CFNextSLGNo FROM Control"), 302);

    // Bred in the flock: arrives on its birth date; bought: the day after.
    // Sold or dead: on 31 December of last year, or the day after birth
    // when born since.
    EXPECT_EQ(Moves(f1), QStringLiteral("10/03/2020"));
    EXPECT_EQ(Moves(f2), QStringLiteral("06/03/2019|31/12/2020"));
    EXPECT_EQ(Moves(f4), QStringLiteral("02/01/2021|03/01/2021"));

    // The last weighing and the scan.
    EXPECT_EQ(Text(QStringLiteral("SELECT Format(UseDate, 'dd/mm/yyyy') & '|' & UseQtyPerDay FROM Usage WHERE UseLSID = %1 "
                                  "AND UseDSID = 6")
                       .arg(f1)),
              QStringLiteral("01/09/2020|65.5"));
    EXPECT_EQ(Text(QStringLiteral("SELECT UseSubType & '|' & UseDays & '|' & UseDesc FROM Usage WHERE UseLSID = %1 AND UseDSID = 3")
                       .arg(f1)),
              QStringLiteral("+|56|No Lambs:2"));
    EXPECT_FALSE(QFile::exists(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ERROR")), QStringLiteral("RejectedSheep.LOG"))));
}

// The rejection log is written in the code page the flock file was read in.
TEST_F(SheepFlockLoad, TheRejectionLogKeepsTheFlockBookNumberAsWritten)
{
    Run("DELETE FROM Sex WHERE SexAT = 'S' AND Sex = 'L'");
    Load(kHeadings + QStringLiteral("O\u2019B9\u20AC,UK0129,49,20210102,F,T,Ewes,123,123,,,,,,,\r\n"));
    QFile f(os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ERROR")), QStringLiteral("RejectedSheep.LOG")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(vb::FromCp1252(f.readAll()).endsWith(QStringLiteral("\r\nO\u2019B9\u20AC, UK012949, T, L, 02/01/21\r\n")));
}

// A sheep the data set refuses (here: a sex class it does not know) is
// listed in the log and counted in the message; the others are loaded.
TEST_F(SheepFlockLoad, ARefusedSheepIsListedInTheRejectionLog)
{
    Run("DELETE FROM Sex WHERE SexAT = 'S' AND Sex = 'L'");
    const QString file = kHeadings + QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,,,,,\r\n"
                                                    "F9,UK0129,49,20210102,F,T,Ewes,123,123,,,,,,,\r\n");
    const QStringList shown = Load(file);
    ASSERT_EQ(shown.size(), 1);
    const QString log = os::joinPath(os::joinPath(os::appPath(), QStringLiteral("ERROR")), QStringLiteral("RejectedSheep.LOG"));
    EXPECT_EQ(shown.front(), QStringLiteral("There was 1 sheep rejected from the load.\rThe file ") + os::appPath() +
                                 QStringLiteral("\\ERROR\\RejectedSheep.LOG gives details of these sheep."));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()),
              QStringLiteral("1 Sheep Rejected!\r\nRecords printed showing: \r\nFlock Book Number, Eartag, Breed, Sex, Date of "
                             "Birth (dd/mm/yy)\r\nF9, UK012949, T, L, 02/01/21\r\n"));
    EXPECT_GT(AnimalByTag(QStringLiteral("UK012345")), 0);
    EXPECT_EQ(AnimalByTag(QStringLiteral("UK012949")), 0);
    EXPECT_TRUE(LockFree());
}

// Loads that stop: every table as it was, the lock free.
TEST_F(SheepFlockLoad, ALoadThatStopsLeavesNothing)
{
    Run("INSERT INTO Breed (BrdCode, BrdDesc, BrdLiveType) VALUES ('LONGB', 'Long Breed', 'S')");
    const QString good = QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,,,,,\r\n");
    // A breed whose code, cut to the breed code's width, is another breed's
    // is told to the user.
    {
        const QString before = Dump();
        const QString file = QStringLiteral("FlockBookNo,RightEarTag,LeftEarTag,DoB,Sex,Breed,BreedDesc\r\n"
                                            "F1,UK0123,45,10/03/2020,F,TEX,Texel\r\n"
                                            "F2,UK0124,46,10/03/2020,F,LONGBX,Other Long Breed\r\n");
        const QStringList shown = Load(file, 5);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front(), QStringLiteral("The sheep breed Other Long Breed is not present in the Breed table,\rhowever its "
                                                "associated breed code of LONGB already exists.\r\rPlease amend the existing "
                                                "sheep breed code of LONGB before trying the data load again."));
        EXPECT_EQ(Dump(), before);
        EXPECT_TRUE(LockFree());
    }
    // Files that cannot be read are refused naming the line and the reason.
    struct Case {
        const char* name;
        QString file;
        QString said;
    } const cases[] = {
        {"a line cut short", kHeadings + good + QStringLiteral("F2,UK0124,46,20190305,M\r\n"),
         QStringLiteral("Line 3 of the flock file has 5 fields, but its heading line names 16.")},
        {"a flock book number twice", kHeadings + good + good,
         QStringLiteral("Line 3 of the flock file repeats the flock book number F1.")},
        {"a weighing date that is not a date", kHeadings + QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,31/31/2020,60,,,\r\n"),
         QStringLiteral("Line 2 of the flock file: WeightDate is not a date: 31/31/2020")},
        {"no flock book number column", QStringLiteral("RightEarTag,LeftEarTag\r\nUK0123,45\r\n"),
         QStringLiteral("The heading line of the flock file names no FlockBookNo column.")},
        // Numbers past what they are kept in.
        {"a scan result past a whole number",
         kHeadings + QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,,,15/10/2020,1e10,8\r\n"),
         QStringLiteral("Line 2 of the flock file: PDResult is out of range: 1e10")},
        {"scan weeks whose days pass a whole number",
         kHeadings + QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,,,15/10/2020,2,400000000\r\n"),
         QStringLiteral("Line 2 of the flock file: PDWeeks is out of range: 400000000")},
        {"a weight past a single",
         kHeadings + QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,01/09/2020,1e300,,,\r\n"),
         QStringLiteral("Line 2 of the flock file: Weight is out of range: 1e300")},
        {"a scan result that is not a finite number",
         kHeadings + QStringLiteral("F1,UK0123,45,20200310,F,T,Ewes,123,123,,,,,15/10/2020,inf,8\r\n"),
         QStringLiteral("Line 2 of the flock file: PDResult is out of range: inf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Dump();
        try {
            Load(c.file);
            ADD_FAILURE() << "the load went on";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Description().toStdString(), c.said.toStdString());
        }
        EXPECT_EQ(Dump(), before);
        EXPECT_TRUE(LockFree());
    }
}

} // namespace
