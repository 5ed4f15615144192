#pragma once
// A folder made read-only for every user, root too (whom the mode bits do
// not stop), as on read-only media: mounted read-only on itself for as long
// as the object lives.  Mounted() is False where no folder can be mounted.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>

namespace xavtest {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_at(QFile::encodeName(folder))
    {
        if (::mount(m_at.constData(), m_at.constData(), nullptr, MS_BIND, nullptr) != 0) return;
        m_bound = true;
        m_readOnly = ::mount(nullptr, m_at.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_bound) ::umount2(m_at.constData(), MNT_DETACH);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Mounted() const { return m_readOnly; }

private:
    QByteArray m_at;
    bool m_bound = false;
    bool m_readOnly = false;
};

} // namespace xavtest
