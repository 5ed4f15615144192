/*
 * Runs real programs through os::runProgram and os::startDetached and checks what comes back. A
 * result tells apart a program that never started, one stopped by its time limit and one that
 * ended with an exit code. A non-zero code or a time-out makes succeeded() false although started
 * stays true.
 */
#include "platform/os/Process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString sh = QStringLiteral("/bin/sh");

TEST(Process, CapturesOutputErrorAndExitCode)
{
    const os::ProcessResult r =
        os::runProgram(sh, {QStringLiteral("-c"), QStringLiteral("echo one; echo two; echo oops >&2; exit 3")});
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(os::outputLines(r.standardOutput), (QStringList{"one", "two"}));
    EXPECT_EQ(r.standardError, QByteArray("oops\n"));
}

TEST(Process, ArgumentsAreNeverReadByAShell)
{
    QTemporaryDir tmp;
    // A shell would split this text, create the file pwned and expand $HOME and the backquotes;
    // printf has to give it back unchanged.
    const QString tricky = QStringLiteral("a b; touch %1/pwned \"$HOME\" `id`").arg(tmp.path());
    const os::ProcessResult r = os::runProgram(QStringLiteral("printf"), {QStringLiteral("%s\\n"), tricky});
    ASSERT_TRUE(r.succeeded()) << r.error.toStdString();
    EXPECT_EQ(r.standardOutput, tricky.toUtf8() + "\n");
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/pwned")));
}

TEST(Process, TimeOutKillsTheProgram)
{
    QElapsedTimer t;
    t.start();
    // exec puts sleep in the shell's own process, so killing that process ends it; as a child,
    // sleep could outlive the shell and hold the output pipe open. Text written before the kill is
    // kept.
    const os::ProcessResult r =
        os::runProgram(sh, {QStringLiteral("-c"), QStringLiteral("echo started; exec sleep 20")}, {}, 300);
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.succeeded());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.standardOutput, QByteArray("started\n"));
}

TEST(Process, WorkingFolderAndStartFailures)
{
    QTemporaryDir tmp;
    const os::ProcessResult r = os::runProgram(sh, {QStringLiteral("-c"), QStringLiteral("pwd")}, tmp.path());
    ASSERT_TRUE(r.succeeded());
    // The temporary path may run through a symbolic link that pwd shows resolved, hence the
    // canonical form.
    EXPECT_EQ(os::outputLines(r.standardOutput).value(0), QFileInfo(tmp.path()).canonicalFilePath());

    const os::ProcessResult missing = os::runProgram(tmp.path() + QStringLiteral("/PKZIP25"), {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.isEmpty());
    const os::ProcessResult badFolder = os::runProgram(sh, {}, tmp.path() + QStringLiteral("/none"));
    EXPECT_FALSE(badFolder.started);
    EXPECT_TRUE(badFolder.error.startsWith(QStringLiteral("Working folder not found")));
}

TEST(Process, DetachedProgramRunsOnItsOwn)
{
    QTemporaryDir tmp;
    const QString out = tmp.path() + QStringLiteral("/done.txt");
    qint64 pid = 0;
    ASSERT_TRUE(os::startDetached(sh, {QStringLiteral("-c"), QStringLiteral("echo x > done.txt")}, tmp.path(), &pid));
    EXPECT_GT(pid, 0);
    QElapsedTimer t;
    t.start();
    // Nothing waits for a detached program, so the test polls for up to ten seconds. The relative
    // done.txt lands here only if the working folder was applied.
    while (!QFile::exists(out) && t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(out));
    QString why;
    EXPECT_FALSE(os::startDetached(tmp.path() + QStringLiteral("/none"), {}, {}, nullptr, &why));
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
