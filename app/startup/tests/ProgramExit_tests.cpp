// The program's end with a data set still open that it wrote to, the start
// refused, an error that ends the program or main left with the data set
// still held: the data set is closed while the program still runs, the
// process ends with its code and the data set is whole.  The program is this
// test program run again with the helper test selected by XAVORA_EXIT_WRITER
// ("<way out>|<data set>").
#include "app/startup/frmDummyMainEntry.h"

#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/tests/ProgramFolder.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Files.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

constexpr long kRows = 32768;   // enough rows that closing the data set brings its planner's figures up to date

} // namespace

// Runs only as a helper program started by the test below: writes to the data
// set named, then starts the program with a command line it refuses and ends
// as the program does, the data set still open.
TEST(ProgramExitHelper, Run)
{
    const QStringList args = qEnvironmentVariable("XAVORA_EXIT_WRITER").split(u'|');
    if (args.size() != 2) GTEST_SKIP() << "helper program of ProgramExit";
    const QString path = args[1];
    xavora::CreateGlobalObjects();
    jet::DatabasePtr db = xavora::OpenDataSet(path);
    db->Execute(QStringLiteral("CREATE TABLE ExitRows (N LONG)"), jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO ExitRows (N) VALUES (1)"), jet::dbFailOnError);
    db->BeginTrans();
    for (long n = 1; n < kRows; n *= 2)
        db->Execute(QStringLiteral("INSERT INTO ExitRows (N) SELECT N + %1 FROM ExitRows").arg(n), jet::dbFailOnError);
    db->CommitTrans();
    db.reset();
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) {
        forms::DialogAnswer a;
        a.button = forms::vbOK;
        return a;
    });
    if (args[0] == QLatin1String("error"))
        ErrorHandling::ShowErrorAndEnd(vb::Error(5, QStringLiteral("ProgramExitHelper"), QStringLiteral("Stop")));
    if (args[0] == QLatin1String("held")) {
        // Out of main with the data set still held by the globals.
        forms::Dialogs::SetAnswerer({});
        return;
    }
    EXPECT_EQ(xavora::RunStartForm({QStringLiteral("/VER"), QStringLiteral("0.0.1")}, [] { return 0; }), 0);
    forms::Dialogs::SetAnswerer({});
}

TEST(ProgramExit, ADataSetWrittenToIsClosedBeforeTheProgramEnds)
{
    struct Case {
        const char* way;
        int code;
    };
    // The start refused (the end of main), an error that ends the program,
    // the end of main with the data set still open.
    for (const Case& c : {Case{"refused", 0}, Case{"error", 1}, Case{"held", 0}}) {
        SCOPED_TRACE(c.way);
        xavtest::ProgramFolder home;
        ASSERT_TRUE(home.CopyReferenceDataSet());
        const QString path = home.filePath(QStringLiteral("Blank.000"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XAVORA_EXIT_WRITER"), QString::fromLatin1(c.way) + u'|' + path);
        for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(shard));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ProgramExitHelper.Run")});
        ASSERT_TRUE(program.waitForFinished(120000));
        const std::string out = program.readAll().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << out;
        EXPECT_EQ(program.exitCode(), c.code) << out;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << "the data set was not closed";

        auto db = jet::Database::Open(path, ulvshared::DataSetPassword(), true);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*), Max(N) FROM ExitRows"), jet::dbOpenSnapshot);
        EXPECT_EQ(vb::CLng(rs->Fields(0L).Value()), kRows);
        EXPECT_EQ(vb::CLng(rs->Fields(1L).Value()), kRows);
        rs->Close();
        db->Close();
    }
}

// Runs only as a helper program started by the test below: the program's
// start (refused at once), then a data set written to and closed down with
// no file able to grow, as under a file-size limit.  Prints what the user
// was told and what a plain write raised.
TEST(FileSizeLimitHelper, Run)
{
    const QString path = qEnvironmentVariable("XAVORA_SIZE_LIMITED");
    if (path.isEmpty()) GTEST_SKIP() << "helper program of FileSizeLimit";
    xavora::CreateGlobalObjects();
    QStringList told;
    forms::Dialogs::SetAnswerer([&told](const forms::DialogRequest& r) {
        told << r.prompt;
        forms::DialogAnswer a;
        a.button = forms::vbOK;
        return a;
    });
    EXPECT_EQ(xavora::RunStartForm({QStringLiteral("/VER"), QStringLiteral("0.0.1")}, [] { return 0; }), 0);
    told.clear();
    xavora::CreateGlobalObjects();
    xavora::g->g_strCurrentDataSet = QStringLiteral("FARM");
    jet::DatabasePtr db = xavora::OpenDataSet(path);
    db->Execute(QStringLiteral("CREATE TABLE LimitRows (N LONG)"), jet::dbFailOnError);
    db.reset();
    xavora::g->g_strLastModifiedTime.clear();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    QString raised = QStringLiteral("nothing");
    try {
        os::replaceFile(path + QStringLiteral(".note"), QByteArray(64, 'x'));
    } catch (const vb::Error& e) {
        raised = QStringLiteral("%1 %2").arg(e.Number()).arg(e.Description());
    }
    BackupPMain::CloseDownDataSet();
    forms::Dialogs::SetAnswerer({});
    std::printf("RAISED<%s>\nTOLD<%s>\n", raised.toUtf8().constData(), told.join(u'|').toUtf8().constData());
}

// Under a file-size limit the program is not ended by the system's signal: a
// write past it fails, a plain one as a full disk, and the close-down tells
// that no backup was saved, and the program ends as it would.
TEST(FileSizeLimit, AWritePastTheLimitFailsAndIsToldTheProgramGoesOn)
{
    xavtest::ProgramFolder home;
    ASSERT_TRUE(home.CopyReferenceDataSet());
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("Blank.000")), home.filePath(QStringLiteral("FARM.VDF"))));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_SIZE_LIMITED"), home.filePath(QStringLiteral("FARM.VDF")));
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FileSizeLimitHelper.Run")});
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString out = QString::fromUtf8(program.readAll());
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("RAISED<61 Disk full: "))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("TOLD<WARNING: An Error occurred during the shutdown process.")))
        << out.toStdString();
}
