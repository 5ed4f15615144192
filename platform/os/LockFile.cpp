#include "platform/os/LockFile.h"

#include "platform/os/Path.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

struct flock wholeFile(short type)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

// Whether some lock stops a write lock on the whole file open on fd.  The
// open-file-description probe sees every lock but those of fd's own
// description (a LockFile's own descriptor); the traditional one sees those,
// and every lock but this process's traditional ones.
bool probeLocked(int fd)
{
    for (const int probe : {F_OFD_GETLK, F_GETLK}) {
        struct flock fl = wholeFile(F_WRLCK);
        if (::fcntl(fd, probe, &fl) == 0 && fl.l_type != F_UNLCK)
            return true;
    }
    return false;
}

// A descriptor this process already has open on the file (device and inode
// of `file`), or -1.  Closing any descriptor of a file drops every
// traditional lock the process holds on it (the engine's locks on a data set
// it has open among them), so a file open here is probed through a
// descriptor of its own and never opened and closed again.
int descriptorOpenHere(const struct stat& file)
{
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int found = -1;
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(dir))
            continue;
        struct stat st;
        if (::fstat(static_cast<int>(fd), &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

LockFile::~LockFile()
{
    release(false);
}

LockFile::LockFile(LockFile&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_error(std::move(other.m_error)),
      m_heldElsewhere(other.m_heldElsewhere)
{
    other.m_fd = -1;
}

LockFile& LockFile::operator=(LockFile&& other) noexcept
{
    if (this != &other) {
        release(false);
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
        m_heldElsewhere = other.m_heldElsewhere;
        other.m_fd = -1;
    }
    return *this;
}

bool LockFile::tryAcquire(const QString& path)
{
    release(false);
    m_path = nativePath(path);
    m_error.clear();
    m_heldElsewhere = false;
    const QByteArray name = QFile::encodeName(m_path);
    // A holder that releases with removeFile unlinks the file before closing it;
    // a lock taken on such an unlinked file is worthless, so check that the name
    // still leads to the locked file and start again when it does not.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_error = QStringLiteral("Cannot open lock file %1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        struct flock fl = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            const int err = errno;
            ::close(fd);
            m_heldElsewhere = err == EAGAIN || err == EACCES;
            m_error = (err == EAGAIN || err == EACCES)
                ? QStringLiteral("Lock file is held by another user: %1").arg(m_path)
                : QStringLiteral("Cannot lock %1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(err)));
            return false;
        }
        struct stat byFd, byName;
        if (::fstat(fd, &byFd) == 0 && ::stat(name.constData(), &byName) == 0 && byFd.st_dev == byName.st_dev
            && byFd.st_ino == byName.st_ino) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    m_error = QStringLiteral("Lock file keeps changing: %1").arg(m_path);
    m_heldElsewhere = true;
    return false;
}

bool LockFile::acquire(const QString& path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (tryAcquire(path))
            return true;
        if (!m_heldElsewhere || timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(20, timeoutMs - timer.elapsed() + 1)));
    }
}

void LockFile::release(bool removeFile)
{
    if (m_fd < 0)
        return;
    if (removeFile)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);  // closing the last descriptor of the description drops the lock
    m_fd = -1;
}

bool LockFile::isLocked(const QString& path)
{
    const QByteArray name = QFile::encodeName(nativePath(path));
    struct stat byName;
    if (::stat(name.constData(), &byName) != 0)
        return false;
    const int own = descriptorOpenHere(byName);
    if (own >= 0)
        return probeLocked(own);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = probeLocked(fd);
    ::close(fd);
    return locked;
}

bool LockFile::waitUntilFree(const QString& path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (!isLocked(path))
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(20);
    }
}

} // namespace os
