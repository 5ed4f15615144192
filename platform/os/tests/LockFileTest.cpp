#include "platform/os/LockFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Runs only as the child started by the test below: tries for a write lock
// on the whole file named by XAVORA_LOCK_TRY and prints whether it got one.
TEST(LockFileChild, TryWriteLock)
{
    const QString path = qEnvironmentVariable("XAVORA_LOCK_TRY");
    if (path.isEmpty())
        GTEST_SKIP() << "helper for LockFile.CheckKeepsTheLocksOfThisProcess";
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool got = ::fcntl(fd, F_SETLK, &fl) == 0;
    printf("write lock %s\n", got ? "taken" : "refused");
    fflush(stdout);
    ::close(fd);
}

// The engine keeps a data set it has open locked with traditional locks,
// which belong to the process and go when it closes any descriptor of the
// file.  Asking whether such a file is locked keeps them: another program
// still cannot write it afterwards.
TEST(LockFile, CheckKeepsTheLocksOfThisProcess)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/Farm.000");
    QFile data(path);
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    data.write("data set");
    data.flush();
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(data.handle(), F_SETLK, &fl), 0);

    EXPECT_TRUE(os::LockFile::isLocked(path));
    EXPECT_TRUE(os::LockFile::isLocked(tmp.path() + QStringLiteral("/FARM.000")));  // other spelling
    EXPECT_FALSE(os::LockFile::waitUntilFree(path, 0));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XAVORA_LOCK_TRY"), path);
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LockFileChild.TryWriteLock")});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("write lock refused"))) << out.toStdString();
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
