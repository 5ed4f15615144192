// The close-down of the open data set.
#include "libs/shared/files/FileAndPath.h"
#include "app/backup/BackupPMain.h"
#include "app/backup/tests/BackupFixture.h"
#include "app/tests/StoppedProgram.h"
#include "app/startup/VarSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/tests/CipherPagesHelpers.h"
#include "platform/os/LockFile.h"
#include "platform/os/Zip.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class BackupPMain_CloseDown : public xavtest::BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        xavora::g_blnSplitInProgress = false;
        xavora::g->g_strPCID = QStringLiteral("ABCDEF012345");
    }
    void TearDown() override
    {
        xavora::g_blnSplitInProgress = false;
        BackupFixture::TearDown();
    }
    QStringList tables(const QString& path) const
    {
        auto d = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        const QStringList names = d->TableNames();
        d->Close();
        return names;
    }
};

TEST_F(BackupPMain_CloseDown, AnUnchangedDataSetClosesWithoutABackup)
{
    // The time recorded at opening is the file's time now.
    xavora::ClearOpenDataSet();
    xavora::g->g_strLastModifiedTime = xavora::pf->GetFileWrittenTime(m_farm);
    xavora::OpenDataSet(m_farm);

    BackupPMain::CloseDownDataSet();

    EXPECT_TRUE(log().contains(QStringLiteral("Closing FARM.VDF (No Backup Required)")));
    EXPECT_TRUE(log().contains(QStringLiteral("Shutting Down FARM")));
    EXPECT_TRUE(log().contains(QStringLiteral("Ended: Data=FARM")));
    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_FALSE(exists(QStringLiteral("FARM.lck")));
}

TEST_F(BackupPMain_CloseDown, AChangedDataSetIsCompactedAndBackedUp)
{
    // This computer's and another computer's temporary tables.
    Run(QStringLiteral("CREATE TABLE TEMP_MINEABCDEF012345 (X LONG)"));
    Run(QStringLiteral("CREATE TABLE TEMP_THEIRS999999999999 (X LONG)"));
    for (const char* recorded : {"", "01/01/2001 10:00:00"}) {
        SCOPED_TRACE(recorded);
        if (!xavora::g_dbDataSet) xavora::OpenDataSet(m_farm);
        xavora::g->g_strLastModifiedTime = QString::fromLatin1(recorded);

        BackupPMain::CloseDownDataSet();

        EXPECT_TRUE(exists(QStringLiteral("FARM.b00")));
        // The archive is moved in as level 00, not copied: no second copy stays behind.
        EXPECT_FALSE(exists(QStringLiteral("backup/tmpi.zip")));
        EXPECT_FALSE(exists(QStringLiteral("Backup/Compacting"))) << "the working folder goes with the work";
        EXPECT_TRUE(log().contains(QStringLiteral("Ended: Data=FARM")));
        EXPECT_FALSE(exists(QStringLiteral("A_BAK_FARM.VDF")));
        EXPECT_FALSE(exists(QStringLiteral("FARM.lck")));
        EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
        // Every computer's temporary tables are cleaned out of the kept copy.
        const QStringList names = tables(m_farm);
        EXPECT_FALSE(names.contains(QStringLiteral("TEMP_MINEABCDEF012345")));
        EXPECT_FALSE(names.contains(QStringLiteral("TEMP_THEIRS999999999999")));
        const auto entries = os::zipList(home(QStringLiteral("FARM.b00")));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.front().name, QStringLiteral("FARM.VDF"));
    }
    // The second close-down moved the first backup up a level.
    EXPECT_TRUE(exists(QStringLiteral("FARM.b01")));
}

TEST_F(BackupPMain_CloseDown, ADataSetWithOldCipherPagesIsCompactedToTheNewSize)
{
    // Written before cipher pages were 4 KB: 1 KB pages, readable by anyone.
    xavora::ClearOpenDataSet();
    db.reset();
    ASSERT_NO_FATAL_FAILURE(jettest::RewriteWithOldPages(m_farm, ulvshared::DataSetPassword()));
    QFile(m_farm).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    db = xavora::OpenDataSet(m_farm);
    xavora::g->g_strLastModifiedTime.clear();

    BackupPMain::CloseDownDataSet();

    EXPECT_TRUE(exists(QStringLiteral("FARM.b00")));
    EXPECT_EQ(jettest::CipherPageSizeOf(m_farm, ulvshared::DataSetPassword()), 4096);
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(m_farm).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(BackupPMain_CloseDown, AReportingOnlyUserNeverTriggersABackup)
{
    xavora::g->g_blnRPT = true;
    xavora::g->g_strLastModifiedTime.clear();
    BackupPMain::CloseDownDataSet();
    xavora::g->g_blnRPT = false;
    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_TRUE(log().contains(QStringLiteral("Closing FARM.VDF (No Backup Required)")));
}

TEST_F(BackupPMain_CloseDown, AnotherProgramWithTheDataSetOpenMeansNoBackup)
{
    xavora::g->g_strLastModifiedTime.clear();
    auto other = jet::Database::Open(m_farm, ulvshared::DataSetPassword());
    ASSERT_EQ(cows(m_farm).size(), 1);

    BackupPMain::CloseDownDataSet();

    other->Close();
    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_FALSE(exists(QStringLiteral("A_BAK_FARM.VDF")));
    EXPECT_TRUE(exists(QStringLiteral("FARM.VDF")));
    EXPECT_FALSE(exists(QStringLiteral("FARM.lck")));
    EXPECT_FALSE(log().contains(QStringLiteral("Ended")));
}

TEST_F(BackupPMain_CloseDown, AnotherComputerClosingDownHoldsTheLock)
{
    xavora::g->g_strLastModifiedTime.clear();
    os::LockFile held;
    ASSERT_TRUE(held.tryAcquire(home(QStringLiteral("FARM.lck"))));

    BackupPMain::CloseDownDataSet();

    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_FALSE(log().contains(QStringLiteral("Ended")));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
}

TEST_F(BackupPMain_CloseDown, AFailedBackupIsReportedAndTheCompactedCopyStillGoesBack)
{
    xavora::g->g_strLastModifiedTime.clear();
    // The working archive cannot be written: a folder stands in its place.
    QDir().mkpath(home(QStringLiteral("backup/tmpi.zip")));

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    BackupPMain::CloseDownDataSet();

    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("WARNING: An Error occurred during the shutdown process.\r\n\r\n"
                             "No Internal Backup has been saved!"));
    EXPECT_EQ(dialogs.LastAsked().buttons, forms::vbCritical);
    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_FALSE(exists(QStringLiteral("A_BAK_FARM.VDF")));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_TRUE(log().contains(QStringLiteral("Ended")));
    EXPECT_FALSE(exists(QStringLiteral("Backup/Compacting"))) << "the working folder goes with the work";
}

TEST_F(BackupPMain_CloseDown, AnErrorWhileCompactingPutsTheFileBackUnderItsOwnName)
{
    xavora::g->g_strLastModifiedTime.clear();
    // The compacted copy cannot be made: a folder stands in its place.
    QDir().mkpath(home(QStringLiteral("Backup/Compacting/FARM.VDF/x")));

    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    BackupPMain::CloseDownDataSet();

    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
        QStringLiteral("WARNING: An Error occurred during the shutdown process.\r\n\r\n"
                       "No Internal Backup has been saved!\r\n\r\n(Err No:")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("FARM.VDF")));
    EXPECT_FALSE(exists(QStringLiteral("A_BAK_FARM.VDF")));
    EXPECT_FALSE(exists(QStringLiteral("FARM.lck")));
    EXPECT_EQ(cows(m_farm), QStringList{QStringLiteral("UK1")});
    EXPECT_FALSE(log().contains(QStringLiteral("Ended")));
}

// A disk with no room at all (no file can grow by a byte): the close-down
// ends with the warning that no backup was saved, as when its compaction
// fails, and the data set keeps its name and its rows.
TEST_F(BackupPMain_CloseDown, ADiskWithNoRoomAtAllIsToldAndTheDataSetStays)
{
    Run(QStringLiteral("INSERT INTO Cows VALUES ('UK2')"));
    xavora::g->g_strLastModifiedTime.clear();
    xavora::pf->WriteLogFile(1, QStringLiteral("Before"));
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = 0;
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    bool escaped = false;
    try {
        BackupPMain::CloseDownDataSet();
    } catch (...) {
        escaped = true;
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(escaped) << "nothing escapes the close-down";
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
        QStringLiteral("WARNING: An Error occurred during the shutdown process.\r\n\r\n"
                       "No Internal Backup has been saved!\r\n\r\n(Err No:")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_FALSE(exists(QStringLiteral("FARM.lck")));
    EXPECT_FALSE(exists(QStringLiteral("Backup/Compacting")));
    EXPECT_EQ(cows(m_farm), (QStringList{QStringLiteral("UK1"), QStringLiteral("UK2")}));
}

TEST_F(BackupPMain_CloseDown, AHandOverLeavesTheDataSetAlone)
{
    xavora::g->g_strLastModifiedTime.clear();
    xavora::g_blnSplitInProgress = true;
    BackupPMain::CloseDownDataSet();
    EXPECT_FALSE(exists(QStringLiteral("FARM.b00")));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_NE(xavora::g_dbDataSet, nullptr);
}

// A whole data set of a program folder, opened and closed down as the
// program does it, with rows added to a table of its own at each opening.
class CloseDownStopped : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.CopyReferenceDataSet()) << "Blank.000 was not generated by this build";
        VarSet::NewDataSet(QStringLiteral("Brook Farm"));
        xavora::g->g_strCurrentDataSet = QStringLiteral("Brook Farm");
        xavora::g_blnSplitInProgress = false;
    }
    void TearDown() override { VarSet::CloseDataSet(); }

    QString file(const QString& name) const { return m_home.filePath(name); }
    // The rows the data set holds, opened as the program opens it.
    QStringList openedRows()
    {
        forms::ScriptedDialogs none;
        if (!VarSet::LoadDataSet(QString())) return {QStringLiteral("(not opened)")};
        QStringList tags;
        auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT Tag FROM Tags ORDER BY Tag"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) tags << vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return tags;
    }

    xavtest::ProgramFolder m_home;
};

// Adds rows tagged with the name given to the open data set.
QStringList addRows(const QString& tag)
{
    QStringList tags;
    if (!xavora::g_dbDataSet->TableExists(QStringLiteral("Tags")))
        xavora::g_dbDataSet->Execute(QStringLiteral("CREATE TABLE Tags (Tag TEXT(40))"), jet::dbFailOnError);
    for (int i = 0; i < 50; ++i) {
        const QString t = tag + QStringLiteral(" %1").arg(i, 2, 10, QLatin1Char('0'));
        xavora::g_dbDataSet->Execute(QStringLiteral("INSERT INTO Tags VALUES (") + ulvshared::SqlQuote(t) + QLatin1Char(')'),
                                     jet::dbFailOnError);
        tags << t;
    }
    return tags;
}

// Runs only as the program stopped by the test below: opens the data set of
// the program folder it is given, adds rows, and closes down with a backup,
// killed outright at the moment named.
TEST(CloseDownStoppedProgram, DISABLED_KilledAtTheMomentNamed)
{
    const QString moment = qEnvironmentVariable("XAVORA_CLOSEDOWN_STOP_AT");
    ASSERT_FALSE(moment.isEmpty());
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_strCurrentDataSet = QStringLiteral("Brook Farm");
    xavora::g_blnSplitInProgress = false;
    forms::ScriptedDialogs none;
    ASSERT_TRUE(VarSet::LoadDataSet(QString()));
    addRows(moment);
    xavora::g->g_strLastModifiedTime.clear();
    BackupPMain::SetCloseDownMomentHook([&](const QString& reached) {
        if (reached == moment) ::raise(SIGKILL);
    });
    BackupPMain::CloseDownDataSet();
    FAIL() << "the close-down never reached " << moment.toStdString();
}

// A close-down with a backup killed at any of its moments leaves the data set
// under its own name, listed, opening with every row written before it, and
// the internal backup whole: level 00 the new backup or the previous one, or,
// while the levels were being moved up, the previous one at level 01.  The
// next close-down then goes through.
TEST_F(CloseDownStopped, TheDataSetKeepsItsNameAndRowsWhereverTheCloseDownIsKilled)
{
    const QString own = file(QStringLiteral("Brook Farm.VDF"));
    const QString b00 = file(QStringLiteral("Brook Farm.b00"));
    const QString b01 = file(QStringLiteral("Brook Farm.b01"));
    QStringList rows;
    for (const char* stop : {"Cleaned", "Squeezed", "Archived", "Rotated", "Backed up", "Returned"}) {
        const QString moment = QString::fromLatin1(stop);
        SCOPED_TRACE(stop);
        // A finished close-down first: the previous backup level.
        ASSERT_TRUE(VarSet::LoadDataSet(QString()));
        rows += addRows(moment + QStringLiteral(" before"));
        xavora::g->g_strLastModifiedTime.clear();
        {
            forms::ScriptedDialogs none;
            BackupPMain::CloseDownDataSet();
            EXPECT_TRUE(none.Asked().empty());
        }
        ASSERT_TRUE(os::zipTest(b00));
        const QByteArray previous = os::readFile(b00);

        const xavtest::StoppedProgram program = xavtest::RunStoppedProgram(
            QStringLiteral("CloseDownStoppedProgram.DISABLED_KilledAtTheMomentNamed"),
            {{QStringLiteral("XAVORA_CLOSEDOWN_STOP_AT"), moment}});
        ASSERT_TRUE(program.finished);
        ASSERT_TRUE(program.killed) << program.output.toStdString();
        // The next start removes the compacted copy the stop left, and its
        // folder, and the lock the close-down held.
        BackupPMain::RemoveStrayWorkingFiles();
        ulvshared::ClearLeftDataSetLocks(m_home.path());
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Backup/Compacting"))));
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Brook Farm.lck"))));
        for (int i = 0; i < 50; ++i) rows << moment + QStringLiteral(" %1").arg(i, 2, 10, QLatin1Char('0'));
        rows.sort(Qt::CaseInsensitive);

        EXPECT_TRUE(QFile::exists(own));
        EXPECT_TRUE(os::listFolder(m_home.path(), QStringLiteral("A_BAK_*")).isEmpty());
        const auto list = VarSet::GetDataSetList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].name, QStringLiteral("Brook Farm"));
        EXPECT_TRUE(list[0].readable);
        EXPECT_EQ(openedRows(), rows);
        if (QFile::exists(b00)) {
            EXPECT_TRUE(os::zipTest(b00));
            const auto entries = os::zipList(b00);
            ASSERT_EQ(entries.size(), 1);
            EXPECT_EQ(entries.front().name, QStringLiteral("Brook Farm.VDF"));
        } else {
            EXPECT_EQ(os::readFile(b01), previous);
        }
        VarSet::CloseDataSet();
    }
    // After the last stop, one more finished close-down.
    ASSERT_TRUE(VarSet::LoadDataSet(QString()));
    rows += addRows(QStringLiteral("After"));
    rows.sort(Qt::CaseInsensitive);
    xavora::g->g_strLastModifiedTime.clear();
    BackupPMain::CloseDownDataSet();
    EXPECT_TRUE(os::zipTest(b00));
    EXPECT_EQ(openedRows(), rows);
}

} // namespace
