/*
 * Puts a file's new content together beside it and swaps it in by rename, so the target holds
 * either its old content or the new. Open creates a file under a free name, Write appends to it
 * and records a failure in m_errno, and Commit flushes, closes and renames, or removes the working
 * file once an error is recorded. Discard, which the destructor also runs, drops a file not yet
 * committed. The free functions build and recognise names by one shared prefix.
 */
#include "platform/vb/WorkingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

QString randomPart()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return part;
}

} // namespace

QString WorkingNameBeside(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    // The target's name is cut where the working name would be longer than
    // a file name may be, room kept for a writer's own temporary beside it
    // ("<working name>.XXXXXX").
    constexpr int kNameMax = 255, kTemporary = 7;
    QString targetPart = info.fileName();
    // The limit counts encoded bytes, not characters: the prefix takes 16 and the random part with
    // its dot 7, so 225 of the 248 bytes are left for the target's name.
    while (!targetPart.isEmpty() &&
           QFile::encodeName(QLatin1String(kWorkingNamePrefix) + QStringLiteral("XXXXXX.") + targetPart).size() >
               kNameMax - kTemporary)
        targetPart.chop(1);
    for (;;) {
        const QString name = QLatin1String(kWorkingNamePrefix) + randomPart() + QLatin1Char('.') + targetPart;
        const QString path = folder.filePath(name);
        // exists() follows links and reports a dangling one as missing, so links are asked about
        // separately.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
    }
}

QString WorkingFolderIn(const QString& folder, const QString& what)
{
    return QDir(folder).filePath(QLatin1String(kWorkingNamePrefix) + what);
}

QString SetAsideNameOf(const QString& target)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QLatin1String(kWorkingNamePrefix) + QStringLiteral("set-aside.") + info.fileName());
}

bool IsWorkingName(const QString& name)
{
    return name.startsWith(QLatin1String(kWorkingNamePrefix)) && name.size() > int(sizeof kWorkingNamePrefix - 1);
}

WorkingFile::WorkingFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}

WorkingFile::~WorkingFile() { Discard(); }

bool WorkingFile::NoRoom() const
{
    return m_errno == ENOSPC || m_errno == EFBIG
#ifdef EDQUOT
           || m_errno == EDQUOT
#endif
        ;
}

bool WorkingFile::Open()
{
    Discard();
    m_errno = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_working = WorkingNameBeside(m_target);
        // Made afresh, never through a file or link already there.
        m_fd = ::open(QFile::encodeName(m_working).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) break;
        m_errno = errno;
        m_working.clear();
        // Only a name taken since the check is worth another draw; a full disk or a refused folder
        // would fail again.
        if (m_errno != EEXIST) return false;
    }
    if (m_fd < 0) return false;
    m_errno = 0;
    struct stat existing {};
    // The mode given to open is narrowed by the umask, so an existing target's bits are set
    // explicitly; a new target keeps the default.
    if (::stat(QFile::encodeName(m_target).constData(), &existing) == 0) ::fchmod(m_fd, existing.st_mode & 07777);
    return true;
}

qint64 WorkingFile::Write(const char* data, qint64 size)
{
    // After a failure nothing more is written, so m_errno keeps the first error and Commit refuses
    // the file.
    if (m_fd < 0 || m_errno) return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO stands for it. The caller sees a count
            // short of size.
            m_errno = n < 0 ? errno : EIO;
            return written;
        }
        written += n;
    }
    return written;
}

bool WorkingFile::Commit()
{
    if (m_fd < 0) return false;
    bool whole = m_errno == 0;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (whole && ::fsync(m_fd) != 0) {
        m_errno = errno;
        whole = false;
    }
    if (::close(m_fd) != 0 && whole) {
        m_errno = errno;
        whole = false;
    }
    m_fd = -1;
    if (whole && ::rename(QFile::encodeName(m_working).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_errno = errno;
        whole = false;
    }
    if (!whole) QFile::remove(m_working);
    m_working.clear();
    return whole;
}

void WorkingFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_working.isEmpty()) {
        QFile::remove(m_working);
        m_working.clear();
    }
}

} // namespace vb
