// A milk-recording herd file imported whole into a fresh data set writes
// exactly the rows kept in data/cdl_herd_rows.txt: animals bought, born,
// sold and dead, reference animals, groups, events and recordings, with the
// document and movement numbers the data set hands out.  Any change in what
// the merge writes shows here row by row.
#include "app/imports/readers/tests/CdlFile.h"
#include "app/imports/readers/tests/ImportRunDataSet.h"

#include "app/Globals.h"
#include "platform/jet/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using xavtest::cdl::Animal;
using xavtest::cdl::kHerd;
using xavtest::cdl::Rec;

QString Recording(const QString& line, const char* day, const char* am, const char* pm)
{
    return Rec("990005", 20, {{1, line}, {5, QStringLiteral("3.3")}, {6, QStringLiteral("120")},
                              {8, QStringLiteral("4.0")}, {10, QString::fromLatin1(day)}, {11, kHerd},
                              {14, QStringLiteral("1")}, {15, line}, {17, QString::fromLatin1(am)},
                              {18, QString::fromLatin1(pm)}});
}

// A small herd with every kind of animal the merge writes.
QStringList HerdLines()
{
    auto ev = [](const char* line, const char* code, const char* date) {
        return Rec("091005", 8, {{1, QString::fromLatin1(line)}, {2, QString::fromLatin1(code)},
                                 {3, QString::fromLatin1(date)}, {4, kHerd}, {6, QStringLiteral("1")},
                                 {7, QStringLiteral("1")}});
    };
    QStringList lines = {Rec("990001", 13, {{1, QStringLiteral("DD002")}}),
                         Rec("091006", 20, {{1, kHerd}, {4, QStringLiteral("123456")}, {17, QStringLiteral("1")}})};
    // Bought, with a group number, sire and dam.
    lines << Animal(QStringLiteral("7"), QStringLiteral("UK123456100007"), QStringLiteral("20160301"),
                    {{2, QStringLiteral("3")}, {3, QStringLiteral("20190510")}, {4, QStringLiteral("2")},
                     {12, QStringLiteral("HOLUSA123")}, {13, QStringLiteral("UK123456100099")},
                     {17, QStringLiteral("Daisy")}, {18, QStringLiteral("HO")}, {19, QStringLiteral("01")},
                     {29, QStringLiteral("55")}});
    // Born on the farm, in no group.
    lines << Animal(QStringLiteral("8"), QStringLiteral("UK123456100008"), QStringLiteral("20190101"),
                    {{2, QStringLiteral("0")}, {3, QStringLiteral("20190101")}, {26, QStringLiteral("1")},
                     {27, QStringLiteral("77")}});
    // A bull in a named group, dead.
    lines << Animal(QStringLiteral("9"), QStringLiteral("UK123456100009"), QStringLiteral("20170101"),
                    {{2, QStringLiteral("Dry Cows")}, {7, QStringLiteral("M")}, {11, QStringLiteral("79")}});
    // A reference animal.
    lines << Animal(QStringLiteral("10"), QStringLiteral("UK123456100010"), QStringLiteral("20160101"),
                    {{6, QStringLiteral("1234")}, {28, QStringLiteral("0")}});
    // Sold, with genetic and surrogate dams.
    lines << Animal(QStringLiteral("12"), QStringLiteral("UK123456100012"), QStringLiteral("20180101"),
                    {{5, QStringLiteral("20200202")}, {11, QStringLiteral("82")}, {13, QStringLiteral("UK123456100098")},
                     {22, QStringLiteral("UK123456100097")}, {23, QStringLiteral("uk123456100097")}});
    // Three cows with calvings, services, diagnoses and recordings.
    for (int cow = 1; cow <= 3; ++cow) {
        const QString n = QString::number(cow);
        lines << Animal(n, QStringLiteral("UK12345610000") + n, QStringLiteral("20170301"),
                        {{3, QStringLiteral("20180101")}, {4, QStringLiteral("1")}, {19, QStringLiteral("HO")}});
        lines << Rec("990011", 15, {{1, n}, {2, QStringLiteral("20200301")}, {13, QStringLiteral("1")}, {14, n}});
        for (const char* day : {"20200410", "20200510", "20200610"}) lines << Recording(n, day, "14", "16");
    }
    lines << ev("1", "66", "20200105") << ev("1", "67", "20200106") << ev("2", "11", "20190601");
    return lines;
}

class CdlHerdRows : public xavtest::ImportRunTest {
protected:
    QString WriteFile(const QStringList& lines)
    {
        const QString path = xavtest::cdl::WriteFile(QDir(home.path()), lines);
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    // The rows as kept in the file of rows this herd file writes.
    QString Dump() { return xavtest::DataSetRows(*db, xavtest::RowsLaidOut::SortedNonEmpty); }
};

QString ReadText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TEST_F(CdlHerdRows, AHerdFileWritesTheRowsKeptForIt)
{
    Import(CImportFile::kCDLMilkRecording, WriteFile(HerdLines()), false);
    EXPECT_TRUE(db->IndexesOf(QStringLiteral("GroupMove")).empty()) << "the merge's own index is dropped";
    const QString rows = Dump();
    // The kept rows sit in this folder's data folder, beside the test data of the app.
    const QString golden = QDir(QStringLiteral(XAVORA_APP_TEST_DATA))
                               .filePath(QStringLiteral("../../../../imports/driver/tests/data/cdl_herd_rows.txt"));
    const QString expected = ReadText(golden);
    if (expected.isEmpty()) {
        QFile out(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cdl_herd_rows.txt")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(rows.toUtf8());
        FAIL() << "no rows kept in " << golden.toStdString() << ": start it from build/test/bin/cdl_herd_rows.txt";
    }
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = rows.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QString();
        const QString g = i < got.size() ? got[i] : QString();
        if (w != g) {
            ADD_FAILURE() << "line " << i + 1 << "\n kept: " << w.toStdString() << "\n made: " << g.toStdString();
            break;
        }
    }
}

// A merge that fails half way leaves no trace of its own index either.
TEST_F(CdlHerdRows, AFailedMergeLeavesTheDataSetAsItWas)
{
    Run("DROP TABLE MilkAn");   // the last step, the recordings, fails
    const QString before = Dump();
    CImportFile imp;
    imp.Init(CImportFile::kCDLMilkRecording);
    imp.Enterprise(QStringLiteral("B1"));
    imp.ImportFile(WriteFile(HerdLines()));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    imp.ImportFileData();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error - "))) << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_TRUE(db->IndexesOf(QStringLiteral("GroupMove")).empty());
    EXPECT_EQ(Dump(), before);
}

// A service by a bull the data set does not know, on a fresh data set: the
// bull's semen item is made with the semen stock type's nominal and the
// service recorded, nothing asked.
TEST_F(CdlHerdRows, AServiceByAnUnknownBullImportsIntoAFreshDataSet)
{
    QStringList lines = HerdLines();
    lines << Rec("990009", 12, {{1, QStringLiteral("2")}, {2, QStringLiteral("20200520")},
                                {4, QStringLiteral("Big Ben")}, {7, kHerd}, {9, QStringLiteral("1")},
                                {10, QStringLiteral("1")}, {11, QStringLiteral("HOLGBR777")}});
    Import(CImportFile::kCDLMilkRecording, WriteFile(lines), false);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Deadstock WHERE DSIDType = 'ZI' AND DSDesc = 'BIG BEN'")), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo "
                                  "WHERE Usage.UseDSIDType = 'ZI' AND Deadstock.DSDesc = 'BIG BEN'")),
              1);
}

// The events of a herd's cows as the file gives them: a heat, a diagnosis,
// a service by a named bull, one whose bull the file does not name, and
// calvings, with a cow whose lactation number is beyond her calvings.
QStringList EventLines()
{
    QStringList lines = HerdLines();
    const QString one = QStringLiteral("1"), two = QStringLiteral("2"), three = QStringLiteral("3");
    lines << Rec("990008", 8, {{1, one}, {2, QStringLiteral("20200420")}, {4, kHerd}, {6, one}, {7, one}});
    lines << Rec("990010", 10, {{1, one}, {2, QStringLiteral("20200620")}, {3, two}, {7, QStringLiteral("20200520")},
                                {8, one}, {9, one}});
    lines << Rec("990009", 12, {{1, two}, {2, QStringLiteral("20200520")}, {4, QStringLiteral("Big Ben")}, {7, kHerd},
                                {9, one}, {10, two}, {11, QStringLiteral("HOLGBR777")}});
    lines << Rec("990009", 12, {{1, three}, {2, QStringLiteral("20200521")}, {7, kHerd}, {9, one}, {10, three},
                                {11, QStringLiteral("404")}});
    // Lactation 3 with one calving: two more calvings are made before it.
    lines << Animal(QStringLiteral("4"), QStringLiteral("UK123456100004"), QStringLiteral("20150301"),
                    {{3, QStringLiteral("20160101")}, {4, QStringLiteral("3")}, {19, QStringLiteral("HO")}});
    lines << Rec("990011", 15, {{1, QStringLiteral("4")}, {2, QStringLiteral("20200310")}, {13, one},
                                {14, QStringLiteral("4")}});
    return lines;
}

// The herd's own file imported again into the herd: every event, service,
// calving and made calving is there already and nothing is written twice.
TEST_F(CdlHerdRows, ReimportingTheSameFileWritesNoEventAgain)
{
    const QString file = WriteFile(EventLines());
    Import(CImportFile::kCDLMilkRecording, file, false);
    // The events and items, and how many animals there are.
    const auto events = [this] {
        QStringList kept;
        for (const QString& row : Dump().split(QLatin1Char('\n')))
            if (row.startsWith(QLatin1String("UseDSIDType=")) || row.startsWith(QLatin1String("DSIDType=")))
                kept << row;
        return kept.join(QLatin1Char('\n')) + QStringLiteral("\nanimals ") +
               QString::number(Count(QStringLiteral("Livestock")));
    };
    const QString once = events();
    const long usages = Count(QStringLiteral("Usage"));
    ASSERT_GE(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseDesc = 'Extra Lactation Calving'")), 2);
    ASSERT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseDSIDType = 'ZI'")), 2);
    Import(CImportFile::kCDLMilkRecording, file, false);
    EXPECT_EQ(Count(QStringLiteral("Usage")), usages);
    EXPECT_EQ(events(), once) << "a second import of the same file writes no event, item or animal";
}

// What the file adds to the herd is still written: an event, a calving and
// a service on days the animals have none of them; a service whose bull the
// file does not name, on a day the cow has a stored service, is that one.
TEST_F(CdlHerdRows, ANewDaysEventsAreWrittenBesideTheStoredOnes)
{
    Import(CImportFile::kCDLMilkRecording, WriteFile(EventLines()), false);
    const long usages = Count(QStringLiteral("Usage"));
    const QString one = QStringLiteral("1"), two = QStringLiteral("2"), three = QStringLiteral("3");
    QStringList lines;
    for (const QString& line : EventLines())
        if (!line.contains(QStringLiteral("Big Ben"))) lines << line;
    lines << Rec("990008", 8, {{1, one}, {2, QStringLiteral("20200701")}, {4, kHerd}, {6, one}, {7, one}});
    lines << Rec("990011", 15, {{1, one}, {2, QStringLiteral("20210301")}, {13, one}, {14, one}});
    lines << Rec("990009", 12, {{1, two}, {2, QStringLiteral("20200520")}, {7, kHerd}, {9, one}, {10, two},
                                {11, QStringLiteral("404")}});
    lines << Rec("990009", 12, {{1, three}, {2, QStringLiteral("20200801")}, {7, kHerd}, {9, one}, {10, three},
                                {11, QStringLiteral("404")}});
    Import(CImportFile::kCDLMilkRecording, WriteFile(lines), false);
    EXPECT_EQ(Count(QStringLiteral("Usage")), usages + 3);
    const auto on = [this](const char* tag, const char* day, const char* type) {
        return Long(QStringLiteral("SELECT COUNT(*) FROM Usage INNER JOIN Livestock ON Usage.UseLSID = "
                                   "Livestock.LSIDNo WHERE Livestock.LSEarTag = '%1' AND Usage.UseDate = %2 "
                                   "AND Usage.UseDSIDType = '%3'")
                        .arg(QString::fromLatin1(tag), QString::fromLatin1(day), QString::fromLatin1(type)));
    };
    EXPECT_EQ(on("UK123456100001", "#07/01/2020#", "ZZ"), 1) << "the heat of a new day";
    EXPECT_EQ(on("UK123456100001", "#03/01/2021#", "ZZ"), 1) << "the calving of a new day";
    EXPECT_EQ(on("UK123456100002", "#05/20/2020#", "ZI"), 1) << "the stored service stands for the unnamed one";
    EXPECT_EQ(on("UK123456100003", "#08/01/2020#", "ZI"), 1) << "an unnamed bull's service of a new day";
}

// Runs only as a helper program started by the test below: takes the import
// lock on the data set named and waits to be killed.
TEST(ImportLockHolder, Run)
{
    const QString path = qEnvironmentVariable("XAVORA_IMPORT_LOCK_HOLDER");
    if (path.isEmpty()) GTEST_SKIP() << "helper program of the import lock test";
    xavora::CreateGlobalObjects();
    xavora::OpenDataSet(path);
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Livestock File Import"), QString(), true));
    QFile(path + QStringLiteral(".locked")).open(QIODevice::WriteOnly);
    QThread::sleep(60);
}

// A program killed while it holds the import lock takes its lock with it:
// the next import runs, with nothing asked.
TEST_F(CdlHerdRows, AnImportAfterALockHolderWasKilledProceeds)
{
    const QString path = db->Name();
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_IMPORT_LOCK_HOLDER"), path);
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    holder.setProcessEnvironment(env);
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ImportLockHolder.Run")});
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path + QStringLiteral(".locked")) && holder.state() != QProcess::NotRunning &&
           t.elapsed() < 30000)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".locked"))) << holder.readAll().toStdString();
    ASSERT_TRUE(db->LockedBy(QStringLiteral("Control")).has_value());
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));

    Import(CImportFile::kCDLMilkRecording, WriteFile(HerdLines()), false);
    EXPECT_GT(Count(QStringLiteral("MilkAn")), 0);
    EXPECT_FALSE(db->LockedBy(QStringLiteral("Control")).has_value());
}

} // namespace
