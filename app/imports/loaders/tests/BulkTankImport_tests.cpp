// The bulk-tank collection file loaded into the tanks' milk analyses: a
// sealed file meant for this installation lands whole and is archived with
// its log; a refused or faulty file changes nothing and is archived as a
// failure with the reasons; a file for another data set waits untouched.
#include "app/imports/loaders/BulkTankImport.h"

#include "app/Globals.h"
#include "app/imports/readers/tests/DataSetRows.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"
#include "app/utilities/CRCStuff.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/RangeControls.h"
#include "platform/jet/Database.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// As a data line this is counted in the line numbers the load reports, and data lines give their
// fields in this order. TankID is matched to an animal's LSIDType, so one line can reach several
// animals.
const QString kColumns = QStringLiteral("TankID, Date, Qty, Fat, Prot, Lact, TBC, SampleID");

// Each test writes a sealed file into home, runs the load on it, then compares the recordings, the
// messages shown and the archive folder. home, db and the query helpers come from the base
// fixture.
class BulkTankImport : public xavtest::ImportRunTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only returns from that function. The macro ends
        // this one too, so nothing below runs on a half-built data set.
        ASSERT_NO_FATAL_FAILURE(ImportRunTest::SetUp());
        // Has to agree with the UserNo in Mine(). The refusal tests use 13 and 99, which must stay
        // different from it.
        xavora::g->MY_USER_NO = QStringLiteral("12");
        xavora::g->g_strCurrentDataSet = QStringLiteral("Farm");
        // Two tanks of the first milk type (the data set's own and one more)
        // and one of the second.
        Run("UPDATE Livestock SET LSEarTag = 'TANK A' WHERE LSIDType = 'M1'");
        // The UPDATE above may touch any number of rows. Exactly one M1 animal has to exist here,
        // or the expected lists, which hold one TANK A row per day, would not match.
        ASSERT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Livestock WHERE LSIDType = 'M1'")), 1);
        // A second animal of type M1 makes one M1 line in a file produce two recordings, one for
        // TANK A and one for TANK B.
        Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag) VALUES (802, 'M1', 'TANK B')");
        Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag) VALUES (803, 'M2', 'TANK C')");
    }
    // A sealed file of the header lines and the data lines.
    QString Write(const QStringList& header, const QStringList& data, const QString& name = QStringLiteral("bulk.txt"))
    {
        QStringList lines = {QStringLiteral("Collections"), QStringLiteral("#Header Start")};
        lines << header << QStringLiteral("#Header End") << QStringLiteral(" #Data Start ") << data
              << QStringLiteral("#Data End") << QStringLiteral("seal");
        const QString path = home.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because the fatal macros need a function returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vb::ToCp1252(lines.join(QStringLiteral("\r\n"))));
        f.close();
        // Must come last, after the close has put the bytes on disk: the checksum covers the
        // written content, so any later change to the file breaks the seal.
        CRCStuff::WriteUlvFileChecksum(QString(), path);
        return path;
    }
    // The spaces around the first equals sign are deliberate: other tests write UserNo=12 without
    // them, and both forms must be read.
    static QStringList Mine(const QStringList& more = {})
    {
        return QStringList{QStringLiteral("UserNo = 12"), QStringLiteral("DatasetName=")} + more;
    }
    // Runs the load: the messages shown.
    QStringList Load(const QString& path, bool quiet = false, forms::ProgressBar* bar = nullptr)
    {
        forms::ScriptedDialogs dialogs;
        // More answers than any test expects messages, so a surplus message is still answered and
        // then shows up in the returned list.
        for (int i = 0; i < 3; ++i) dialogs.Answer(forms::vbOK);
        Prenkel::ImportBulkTankFile(path, quiet, bar);
        QStringList shown;
        for (const auto& asked : dialogs.Asked()) shown << asked.prompt;
        return shown;
    }
    QStringList Recordings()
    {
        // One text per recording, ordered by tank and then date. The & operator turns a Null into
        // nothing, so a recording without TBC and SampleID ends in two blanks. The 0.0# format
        // gives one or two decimals: 800 reads 800.0.
        return Column(QStringLiteral("SELECT L.LSEarTag & ' ' & Format(M.MADate, 'yyyy-mm-dd') & ' ' & Format(M.MAQty1, '0.0#') "
                                     "& ' ' & Format(M.MAFat, '0.0#') & ' ' & Format(M.MAProtein, '0.0#') & ' ' & "
                                     "Format(M.MALactose, '0.0#') & ' ' & M.MATBC & ' ' & M.MASampleID FROM MilkAn AS M "
                                     "INNER JOIN Livestock AS L ON M.MALSID = L.LSIDNo ORDER BY L.LSEarTag, M.MADate"));
    }
    QString Archived(const QString& name) { return home.filePath(QStringLiteral("Processed_BulkTankImport/") + name); }
    // A file that cannot be opened gives an empty text, so a missing log fails the caller's check
    // of its content.
    QString ReadText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? vb::FromCp1252(f.readAll()) : QString();
    }
};

TEST_F(BulkTankImport, ASealedFileLandsOnEveryTankAnimalAndIsArchivedWithItsLog)
{
    // Covers the tolerated forms: a column header after the first collection, blanks around
    // fields, empty measures, an empty line and an unknown tank.
    const QStringList data = {
        QStringLiteral("M1,01/05/2021,1500.5,4.1,3.3,4.6,25,S1"),
        kColumns,   // the column header may stand below a collection
        QStringLiteral(" M2 , 02/05/2021 , 800 ,,,,, "),
        QString(),
        QStringLiteral("M9,02/05/2021,100,,,,,"),   // no such tank: nothing, no error
    };
    forms::ProgressBar bar;
    const QString path = Write(Mine(), data);
    EXPECT_EQ(Load(path, false, &bar), QStringList());
    // Dates are read day first, so 02/05/2021 is 2 May. The two M1 rows come from one line, and
    // the empty fat, protein and lactose of TANK C read as zero.
    EXPECT_EQ(Recordings(), (QStringList{"TANK A 2021-05-01 1500.5 4.1 3.3 4.6 25 S1", "TANK B 2021-05-01 1500.5 4.1 3.3 4.6 25 S1",
                                         "TANK C 2021-05-02 800.0 0.0 0.0 0.0  "}));
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT CFUserLock FROM Control")), QString());
    EXPECT_FALSE(bar.Visible());

    EXPECT_FALSE(QFile::exists(path));
    // The run's date is 1 June 2021, written yyyymmdd in the archive name and dd-mm-yyyy in the
    // log's first line.
    ASSERT_TRUE(QFile::exists(Archived(QStringLiteral("20210601-SUCCESS-bulk.txt"))));
    const QString log = ReadText(Archived(QStringLiteral("20210601-SUCCESS-bulk.txt.LOG")));
    EXPECT_TRUE(log.startsWith(QStringLiteral("bulk.txt Processed 01-06-2021 "))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\n\r\n--- Begin Log ---\r\n\r\nImport Succeeded\r\n\r\n--- End Log ---\r\n")))
        << log.toStdString();

    // The same file again replaces the day's recordings and takes the next archive name.
    const QStringList before = Recordings();
    // The first load moved the file away, so it is written afresh. Equal recordings afterwards
    // show that the rows were replaced, not doubled.
    EXPECT_EQ(Load(Write(Mine(), data)), QStringList());
    EXPECT_EQ(Recordings(), before);
    EXPECT_TRUE(QFile::exists(Archived(QStringLiteral("20210601(1)-SUCCESS-bulk.txt"))));
    EXPECT_TRUE(QFile::exists(Archived(QStringLiteral("20210601(1)-SUCCESS-bulk.txt.LOG"))));
}

TEST_F(BulkTankImport, APeriodReplacesTheTanksRecordingsOfThePeriod)
{
    // Jet reads a # date month first, so this is 3 May, while the file's 01/05/2021 is 1 May.
    Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (802, #05/03/2021#, 11)");   // inside, no line that day
    Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (802, #06/02/2021#, 12)");   // after the period
    Run("INSERT INTO MilkAn (MALSID, MADate, MAQty1) VALUES (803, #05/03/2021#, 13)");   // a tank not in the file
    EXPECT_EQ(Load(Write(Mine({QStringLiteral("PeriodStart=01/05/2021"), QStringLiteral("PeriodEnd=31/05/2021")}),
                         {kColumns, QStringLiteral("M1,10/05/2021,900,4,3.2,4.5,30,S2")})),
              QStringList());
    // TANK B loses its 3 May row although the file's only line is for 10 May: the whole period is
    // cleared for the tanks named, and only for those.
    EXPECT_EQ(Recordings(), (QStringList{"TANK A 2021-05-10 900.0 4.0 3.2 4.5 30 S2", "TANK B 2021-05-10 900.0 4.0 3.2 4.5 30 S2",
                                         "TANK B 2021-06-02 12.0 0.0 0.0 0.0  ", "TANK C 2021-05-03 13.0 0.0 0.0 0.0  "}));
}

TEST_F(BulkTankImport, ARefusedOrFaultyFileChangesNothingAndIsArchivedAsAFailure)
{
    const QString good = QStringLiteral("M1,01/05/2021,1500,4.1,3.3,4.6,25,S1");
    struct Case {
        const char* name;
        QStringList header;
        QStringList data;
        QStringList reasons;   // as shown, without the heading
        bool sealBroken = false;
    };
    const Case cases[] = {
        {"a broken seal", Mine(), {kColumns, good}, {"File failed security checks"}, true},
        {"another installation's file", {QStringLiteral("UserNo=13")}, {kColumns, good}, {"File failed user no. check"}},
        {"a data set not on this computer", {QStringLiteral("UserNo=12"), QStringLiteral("DatasetName=Nowhere")},
         {kColumns, good}, {"Target dataset not found on system"}},
        {"half a period", Mine({QStringLiteral("PeriodStart=01/05/2021")}), {kColumns, good},
         {"Incomplete period in file header"}},
        {"a period of no dates", Mine({QStringLiteral("PeriodStart=soon"), QStringLiteral("PeriodEnd=later")}),
         {kColumns, good}, {"Period error in file header"}},
        {"a period with one date", Mine({QStringLiteral("PeriodStart=01/05/2021"), QStringLiteral("PeriodEnd=later")}),
         {kColumns, good}, {"13 - Type mismatch"}},
        {"no collections", Mine(), {kColumns}, {"No data to import"}},
        {"no column header", Mine(), {good}, {"Data not in correct format"}},
        {"a column named twice", Mine(), {kColumns + QStringLiteral(",qty"), good},
         {"457 - This key is already associated with an element of this collection"}},
        {"one bad line among good ones", Mine(), {kColumns, good, QStringLiteral("M1,31/02/2021,10,,,,,"), good},
         {"Data error on line 8 (M1,31/02/2021,10,,,,,)"}},
        {"four bad lines", Mine(),
         {kColumns, QStringLiteral(",01/05/2021,1,,,,,"), QStringLiteral("M1,01/05/2021,lots,,,,,"),
          QStringLiteral("M1,01/05/2021,1,rich,,,,"), QStringLiteral("M1,01/05/2021,1,,3a,,,")},
         {"Data error on line 7 (,01/05/2021,1,,,,,)", "Data error on line 8 (M1,01/05/2021,lots,,,,,)",
          "Data error on line 9 (M1,01/05/2021,1,rich,,,,)", "...More errors are listed in the error log"}},
        {"a protein with two points", Mine(), {kColumns, good, QStringLiteral("M1,02/05/2021,10,,3.2.1,,,")},
         {"13 - Type mismatch"}},
    };
    // Gives each case its own file name. With a shared name the second archive would get a (1)
    // after its date and the checks below would miss it.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("bulk%1.txt").arg(++n);
        const QString path = Write(c.header, c.data, name);
        // One byte added after sealing is enough to make the checksum disagree.
        if (c.sealBroken) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("x");
        }
        // Taken after the file is written and just before the load, so a single row left behind by
        // a failed load shows as a difference.
        const QString before = xavtest::DataSetRows(*db);
        const QStringList shown = Load(path);
        // Guards the front() below. Being fatal, it ends the whole test, so the cases after a
        // failing one are not run.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front().toStdString(),
                  (QStringLiteral("BulkTank Import Failed for the following reason(s):\r\n\r\n") +
                   c.reasons.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nPlease report this error to Ulvor"))
                      .toStdString());
        EXPECT_EQ(db->TransactionLevel(), 0);
        EXPECT_EQ(xavtest::DataSetRows(*db), before);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(QFile::exists(Archived(QStringLiteral("20210601-FAILURE-") + name)));
        const QString log = ReadText(Archived(QStringLiteral("20210601-FAILURE-") + name + QStringLiteral(".LOG")));
        EXPECT_TRUE(log.contains(QStringLiteral("--- Begin Log ---\r\n\r\nBulkTank Import Failed for the following reason(s):")))
            << log.toStdString();
    }
}

// The log is written in the code page the file was read in: a refused
// line reads back as the tank software wrote it.
TEST_F(BulkTankImport, TheLogKeepsARefusedLineAsWritten)
{
    // The curly apostrophe and the euro sign exist in code page 1252 but not in Latin-1, so a log
    // written in the wrong code page would lose them. The line is refused because its quantity is
    // not a number.
    const QString bad = QStringLiteral("M1,01/05/2021,O\u2019Brien \u20AC,,,,,");
    Load(Write(Mine(), {kColumns, bad}));
    const QString log = ReadText(Archived(QStringLiteral("20210601-FAILURE-bulk.txt.LOG")));
    EXPECT_TRUE(log.contains(QStringLiteral("Data error on line 7 (") + bad + QLatin1Char(')'))) << log.toStdString();
}

TEST_F(BulkTankImport, QuietlyAFailureIsOnlyLoggedAndAMissingFileDoesNothing)
{
    const QString path = Write({QStringLiteral("UserNo=99")}, {kColumns});
    EXPECT_EQ(Load(path, true), QStringList());
    const QString log = ReadText(Archived(QStringLiteral("20210601-FAILURE-bulk.txt.LOG")));
    EXPECT_TRUE(log.contains(QStringLiteral("File failed user no. check"))) << log.toStdString();

    forms::ProgressBar bar;
    // Shown beforehand, so the check below proves that the load hides the bar even when there is
    // no file to read.
    bar.Visible(true);
    EXPECT_EQ(Load(home.filePath(QStringLiteral("none.txt")), false, &bar), QStringList());
    EXPECT_FALSE(bar.Visible());
    // Without a path the program folder's file is taken; there is none.
    EXPECT_EQ(Load(QString()), QStringList());
    // The two files are the refused file and its log from the first load; neither of the later
    // loads added anything.
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("Processed_BulkTankImport"))).entryList(QDir::Files).size(), 2);
}

TEST_F(BulkTankImport, AFileForAnotherDataSetWaitsUntilThatOneIsOpen)
{
    // An empty file of this name in the folder is enough for the data set to count as present.
    // Without it the file would be refused, as for Nowhere in the failure cases.
    QFile other(home.filePath(QStringLiteral("Hill.VDF")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const QString path = Write({QStringLiteral("UserNo=12"), QStringLiteral("DatasetName=Hill")},
                               {kColumns, QStringLiteral("M1,01/05/2021,1500,,,,,")});
    const QString before = xavtest::DataSetRows(*db);
    EXPECT_EQ(Load(path), QStringList());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(xavtest::DataSetRows(*db), before);
    // Not even the archive folder is made for a waiting file, so it can be offered again
    // unchanged.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Processed_BulkTankImport"))).exists());

    // Differs in case from the file's Hill, so the names must be compared without regard to case.
    // Only the name changes; db stays the same data set.
    xavora::g->g_strCurrentDataSet = QStringLiteral("HILL");
    EXPECT_EQ(Load(path), QStringList());
    // Two recordings from one line, since M1 stands on two animals.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM MilkAn")), 2);
}

} // namespace
