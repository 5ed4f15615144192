#include "platform/vb/WorkingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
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
    for (;;) {
        const QString name = QLatin1String(kWorkingNamePrefix) + randomPart() + QLatin1Char('.') + info.fileName();
        const QString path = folder.filePath(name);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
    }
}

QString WorkingFolderIn(const QString& folder, const QString& what)
{
    return QDir(folder).filePath(QLatin1String(kWorkingNamePrefix) + what);
}

bool IsWorkingName(const QString& name)
{
    return name.startsWith(QLatin1String(kWorkingNamePrefix)) && name.size() > int(sizeof kWorkingNamePrefix - 1);
}

WorkingFile::WorkingFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}

WorkingFile::~WorkingFile() { Discard(); }

bool WorkingFile::Open()
{
    Discard();
    m_failed = false;
    m_error = QFileDevice::NoError;
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_working = WorkingNameBeside(m_target);
        // Made afresh, never through a file or link already there.
        const int fd = ::open(QFile::encodeName(m_working).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            m_error = QFileDevice::OpenError;
            m_working.clear();
            return false;
        }
        if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            QFile::remove(m_working);
            m_error = QFileDevice::OpenError;
            m_working.clear();
            return false;
        }
        const QFileInfo existing(m_target);
        if (existing.exists()) m_file.setPermissions(existing.permissions());
        return true;
    }
    m_working.clear();
    m_error = QFileDevice::OpenError;
    return false;
}

qint64 WorkingFile::Write(const char* data, qint64 size)
{
    if (!m_file.isOpen()) return -1;
    const qint64 n = m_file.write(data, size);
    if (n != size) {
        m_failed = true;
        m_error = m_file.error() == QFileDevice::NoError ? QFileDevice::WriteError : m_file.error();
    }
    return n;
}

bool WorkingFile::Commit()
{
    if (!m_file.isOpen()) return false;
    bool whole = !m_failed && m_file.flush() && ::fsync(m_file.handle()) == 0;
    if (!whole && m_error == QFileDevice::NoError) m_error = QFileDevice::WriteError;
    m_file.close();
    if (whole && ::rename(QFile::encodeName(m_working).constData(), QFile::encodeName(m_target).constData()) != 0) {
        whole = false;
        m_error = QFileDevice::RenameError;
    }
    if (!whole) {
        QFile::remove(m_working);
    }
    m_working.clear();
    return whole;
}

void WorkingFile::Discard()
{
    if (m_file.isOpen()) m_file.close();
    if (!m_working.isEmpty()) {
        QFile::remove(m_working);
        m_working.clear();
    }
}

} // namespace vb
