// Opening a data set whose conversion a program stopped outright had begun:
// the next opening puts it back from the conversion's backup, converts it
// and opens the converted data set, at once.
#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/conversion/driver/Chain.h"
#include "app/conversion/driver/ConversionSteps.h"
#include "app/conversion/driver/Update_DataSet.h"
#include "app/startup/ReferenceData.h"
#include "app/startup/VarSet.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/StoppedProgram.h"
#include "app/utilities/DataSetSettings.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Strings.h"
#include "platform/vb/WorkingFile.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <sys/mount.h>
#include <unistd.h>

namespace varset_open_tests {

namespace {

const QString kFarm = QStringLiteral("Farm");

QString farmPath() { return os::joinPath(os::appPath(), kFarm + QStringLiteral(".VDF")); }

// A data set of the oldest version the chain converts, with its seed rows.
void makeOldDataSet()
{
    jet::DatabasePtr db = jet::Database::Create(farmPath(), ulvshared::DataSetPassword());
    db->BeginTrans();
    ReferenceData::CreateStartingTables(*db);
    db->CommitTrans();
    db->Close();
}

QString storedVersion()
{
    jet::DatabasePtr db = jet::Database::Open(farmPath(), ulvshared::DataSetPassword(), true);
    const QString v = DataSetSettings::ReadDataVersion(*db);
    db->Close();
    return v;
}

// Every question is answered with its default, and its text kept.
class AnswerEverything {
public:
    AnswerEverything()
    {
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            asked << r.prompt.simplified();
            return forms::DialogAnswer{};
        });
    }
    ~AnswerEverything() { forms::Dialogs::SetAnswerer({}); }
    QStringList asked;
};

QString programLog()
{
    xavora::pf->WriteLogFile(OVL_CLOSE_LOG_FILE, QString());
    QFile log(os::joinPath(os::appPath(), QStringLiteral("Orvex.Log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
}

} // namespace

// Runs only as the program stopped by the tests below: opens the old data
// set, whose conversion is killed when the step named starts, or that many
// microseconds after; or whose restore of the backup of a conversion cut
// short is killed at the moment named.
TEST(VarSetOpenStoppedProgram, DISABLED_ConversionKilledAtTheStepNamed)
{
    const QString step = qEnvironmentVariable("XAVORA_CONVERSION_STOP_AT");
    const long delay = qEnvironmentVariable("XAVORA_CONVERSION_STOP_AFTER_US").toLong();
    const QString moment = qEnvironmentVariable("XAVORA_RESTORE_STOP_AT");
    ASSERT_FALSE(step.isEmpty() && moment.isEmpty());
    BackupPMain::SetCloseDownMomentHook([moment](const QString& reached) {
        if (reached == moment) ::kill(::getpid(), SIGKILL);
    });
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_strCurrentDataSet = kFarm;
    Update_DataSet::StepWork stopping;
    Update_DataSet::SetStandInWorks([&](const QString& version) -> const Update_DataSet::StepWork* {
        const Update_DataSet::StepWork* work = Update_DataSet::FindStepWork(version);
        if (version != step || !work) return work;
        stopping = [work, delay](jet::Database& db, bool passOn) {
            if (delay <= 0) ::kill(::getpid(), SIGKILL);
            std::thread([delay] {
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
                ::kill(::getpid(), SIGKILL);
            }).detach();
            (*work)(db, passOn);
        };
        return &stopping;
    });
    AnswerEverything answers;
    VarSet::LoadDataSetOptions options;
    options.blnUnattended = true;
    options.blnBatchMode = true;
    QString error;
    VarSet::LoadDataSet(farmPath(), options, &error);
    if (delay > 0) QThread::sleep(30);
    FAIL() << "the opening never reached " << (step + moment).toStdString() << " (" << error.toStdString() << ")";
}

namespace {

// The child above, killed where the variables say, and whether it was.
bool killedAt(const std::vector<std::pair<QString, QString>>& vars)
{
    const xavtest::StoppedProgram program =
        xavtest::RunStoppedProgram(QStringLiteral("VarSetOpenStoppedProgram.DISABLED_ConversionKilledAtTheStepNamed"), vars);
    EXPECT_TRUE(program.finished && program.killed) << program.output.toStdString();
    return program.finished && program.killed;
}

// One opening, as a program just started makes it.
bool openOnce(QString& error)
{
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_strCurrentDataSet = kFarm;
    AnswerEverything answers;
    VarSet::LoadDataSetOptions options;
    options.blnUnattended = true;
    options.blnBatchMode = true;
    return VarSet::LoadDataSet(farmPath(), options, &error);
}

} // namespace

TEST(VarSetOpen, AConversionKilledMidwayIsConvertedAndOpenedByTheNextOpening)
{
    xavtest::ProgramFolder home;
    ASSERT_TRUE(home.isValid());
    struct Stop {
        const char* step;
        long afterUs;
    };
    // At a step's start (the one before it written), and inside steps early
    // and late in the chain.
    for (const Stop& stop : {Stop{"2.2.9", 0}, Stop{"4.6.4", 3000}, Stop{"6.8.52", 5000}}) {
        SCOPED_TRACE(std::string(stop.step) + " +" + std::to_string(stop.afterUs) + "us");
        for (const QString& name : QDir(home.path()).entryList(QDir::Files | QDir::Hidden))
            if (name.startsWith(kFarm)) QFile::remove(home.filePath(name));
        QDir(home.filePath(QStringLiteral("backup"))).removeRecursively();
        makeOldDataSet();

        ASSERT_TRUE(killedAt({{QStringLiteral("XAVORA_CONVERSION_STOP_AT"), QString::fromLatin1(stop.step)},
                              {QStringLiteral("XAVORA_CONVERSION_STOP_AFTER_US"), QString::number(stop.afterUs)}}));
        ASSERT_EQ(storedVersion(), Update_DataSet::cnstInProgressMark) << "the kill came after the conversion";

        // One opening puts it back, converts it and opens it.
        QString error;
        EXPECT_TRUE(openOnce(error)) << error.toStdString();
        ASSERT_NE(xavora::g_dbDataSet, nullptr);
        EXPECT_TRUE(xavora::g_dbDataSet->IsOpen());
        EXPECT_EQ(xavora::g->g_strDataVerNo, Update_DataSet::cnstCurrentDataVersion);
        VarSet::CloseDataSet();
        EXPECT_EQ(storedVersion(), Update_DataSet::cnstCurrentDataVersion);
        const QString log = programLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Interrupted conversion of Farm - data restored from "))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Data Set Loaded: Farm"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Data Set not loaded"))) << log.toStdString();
        QFile::remove(os::joinPath(os::appPath(), QStringLiteral("Orvex.Log")));
    }
}

// The opening after a conversion cut short is itself killed while it puts
// the conversion's backup in place, the half-converted file set aside: the
// next start gives the data set its name back, and the opening after it puts
// the backup in place, converts it and opens it.
TEST(VarSetOpen, AnOpeningKilledWhileItPutsTheBackupBackOpensTheDataSetAfterTheNextStart)
{
    xavtest::ProgramFolder home;
    ASSERT_TRUE(home.isValid());
    makeOldDataSet();
    ASSERT_TRUE(killedAt({{QStringLiteral("XAVORA_CONVERSION_STOP_AT"), QStringLiteral("3.3.24")}}));
    ASSERT_EQ(storedVersion(), Update_DataSet::cnstInProgressMark);
    for (const char* moment : {"Extracted", "Checked"}) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(killedAt({{QStringLiteral("XAVORA_RESTORE_STOP_AT"), QString::fromLatin1(moment)}}));
        xavora::CreateGlobalObjects();
        xavora::g->g_bIsFileDataValid = true;
        BackupPMain::RemoveStrayWorkingFiles();
        ASSERT_TRUE(QFile::exists(farmPath())) << "the data set is not there after the start";
        EXPECT_FALSE(QFile::exists(vb::SetAsideNameOf(farmPath())));
        EXPECT_EQ(storedVersion(), Update_DataSet::cnstInProgressMark);
    }
    QString error;
    EXPECT_TRUE(openOnce(error)) << error.toStdString();
    VarSet::CloseDataSet();
    EXPECT_EQ(storedVersion(), Update_DataSet::cnstCurrentDataVersion);
    EXPECT_FALSE(QFile::exists(vb::SetAsideNameOf(farmPath())));
}

// A data set in a folder that cannot be written (read-only media: a folder
// mounted read-only, which holds for every user) is told as that, shown and
// for the batch modes, and is not taken for one a backup holds.
TEST(VarSetOpen, ADataSetInAFolderThatCannotBeWrittenIsToldSo)
{
    xavtest::ProgramFolder home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("media"))));
    const QString farm = home.filePath(QStringLiteral("media/FARM.VDF"));
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), farm));
    const QByteArray media = QFile::encodeName(home.filePath(QStringLiteral("media")));
    if (mount(media.constData(), media.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no folder can be mounted here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { umount2(at.constData(), MNT_DETACH); }
    } unmount{media};
    ASSERT_EQ(mount(nullptr, media.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    const QStringList before = QDir(home.filePath(QStringLiteral("media"))).entryList(QDir::Files | QDir::Hidden);

    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    const QString told = QStringLiteral("Data Set 'FARM' cannot be opened: its folder cannot be written.\r\n\r\n") +
                         QFileInfo(farm).absolutePath();
    {
        AnswerEverything answers;
        EXPECT_FALSE(VarSet::LoadDataSet(farm));
        EXPECT_EQ(answers.asked, QStringList{told.simplified()});
    }
    {
        AnswerEverything answers;
        VarSet::LoadDataSetOptions options;
        options.blnUnattended = true;
        options.blnBatchMode = true;
        QString error;
        EXPECT_FALSE(VarSet::LoadDataSet(farm, options, &error));
        EXPECT_EQ(error, QStringLiteral("Unable to Load Data (") + told + QLatin1Char(')'));
        EXPECT_TRUE(answers.asked.isEmpty());
    }
    EXPECT_EQ(xavora::g_dbDataSet, nullptr);
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("media"))).entryList(QDir::Files | QDir::Hidden), before);
}

} // namespace varset_open_tests
