#include "platform/os/LockFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(LockFile, SecondHolderInThisProcessIsExcluded)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/Farm.lck");
    os::LockFile first;
    ASSERT_TRUE(first.tryAcquire(path)) << first.lastError().toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(os::LockFile::isLocked(path));

    os::LockFile second;
    EXPECT_FALSE(second.tryAcquire(tmp.path() + QStringLiteral("/FARM.LCK")));  // same file, other spelling
    EXPECT_FALSE(second.isHeld());
    EXPECT_FALSE(second.lastError().isEmpty());
    EXPECT_FALSE(second.acquire(path, 100));  // waits, then gives up

    // Releasing with removal deletes the file; the next holder makes it again.
    first.release(true);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(os::LockFile::isLocked(path));
    EXPECT_TRUE(second.tryAcquire(path));

    // The destructor releases; a lock file left on disk blocks nobody.
    {
        os::LockFile moved(std::move(second));
        EXPECT_TRUE(moved.isHeld());
    }
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(os::LockFile::waitUntilFree(path, 0));
    os::LockFile third;
    EXPECT_TRUE(third.tryAcquire(path));
}

// Runs only as the child started by the test below: holds the lock named by
// XAVORA_LOCK_CHILD until the file "<lock>.go" appears (at most 10 s).
TEST(LockFileChild, HoldLock)
{
    const QString path = qEnvironmentVariable("XAVORA_LOCK_CHILD");
    if (path.isEmpty())
        GTEST_SKIP() << "helper for LockFile.ExcludesAndWaitsForAnotherProcess";
    os::LockFile lock;
    ASSERT_TRUE(lock.tryAcquire(path));
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path + QStringLiteral(".go")) && t.elapsed() < 10000)
        QThread::msleep(10);
    QThread::msleep(150);
    lock.release(true);
}

TEST(LockFile, ExcludesAndWaitsForAnotherProcess)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/Farm.lck");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_LOCK_CHILD"), path);
    // The child runs the one test it is named, whichever shard of the run this is.
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LockFileChild.HoldLock")});
    ASSERT_TRUE(child.waitForStarted());

    QElapsedTimer t;
    t.start();
    while (!os::LockFile::isLocked(path) && t.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(os::LockFile::isLocked(path));

    os::LockFile mine;
    EXPECT_FALSE(mine.tryAcquire(path));
    EXPECT_FALSE(os::LockFile::waitUntilFree(path, 50));

    QFile go(path + QStringLiteral(".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    // The child lets go (and deletes the file) about 150 ms later.
    EXPECT_TRUE(mine.acquire(path, 10000)) << mine.lastError().toStdString();
    EXPECT_TRUE(mine.isHeld());
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

// The lock file a holder makes is readable by its owner alone.
TEST(LockFile, MadeReadableByItsOwnerAlone)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/Farm.lck");
    os::LockFile lock;
    ASSERT_TRUE(lock.tryAcquire(path));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
