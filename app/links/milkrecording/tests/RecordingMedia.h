#pragma once
// Recording media for the tests: a temporary folder standing as a removable
// drive, zip archives written byte by byte (so that entry names the program
// would never write can be given), and self-extracting programs made of a
// program stub with an archive after it.
#include "app/tests/ProgramFolder.h"
#include "platform/os/Drives.h"
#include "platform/os/Path.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>
#include <zlib.h>

namespace xavtest {

// A zip archive of stored entries (name, content), offsets counted from the
// archive's own start plus base (the length of a stub it will follow, for a
// program whose offsets count from the start of the file).
inline QByteArray MakeZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries, quint32 base = 0)
{
    auto le16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto le32 = [&](QByteArray& b, quint32 v) {
        le16(b, quint16(v & 0xFFFF));
        le16(b, quint16(v >> 16));
    };
    QByteArray out, central;
    for (const auto& [name, data] : entries) {
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
        const quint32 offset = base + quint32(out.size());
        out.append("PK\x03\x04", 4);
        le16(out, 20); le16(out, 0); le16(out, 0); le16(out, 0); le16(out, 0x21);
        le32(out, crc); le32(out, quint32(data.size())); le32(out, quint32(data.size()));
        le16(out, quint16(name.size())); le16(out, 0);
        out.append(name).append(data);
        central.append("PK\x01\x02", 4);
        le16(central, 20); le16(central, 20); le16(central, 0); le16(central, 0); le16(central, 0); le16(central, 0x21);
        le32(central, crc); le32(central, quint32(data.size())); le32(central, quint32(data.size()));
        le16(central, quint16(name.size())); le16(central, 0); le16(central, 0); le16(central, 0); le16(central, 0);
        le32(central, 0); le32(central, offset);
        central.append(name);
    }
    const quint32 cdOffset = base + quint32(out.size());
    out.append(central);
    out.append("PK\x05\x06", 4);
    le16(out, 0); le16(out, 0);
    le16(out, quint16(entries.size())); le16(out, quint16(entries.size()));
    le32(out, quint32(central.size())); le32(out, cdOffset);
    le16(out, 0);
    return out;
}

// A program stub as self-extracting programs begin: a header and code that
// itself holds a local-header mark.
inline QByteArray ProgramStub()
{
    QByteArray stub("MZ");
    stub.append(QByteArray(400, '\x90'));
    stub.append("PK\x03\x04 not an entry", 18);
    stub.append(QByteArray(300, '\0'));
    return stub;
}

// A self-extracting program: the stub, then the archive.
inline QByteArray MakeSelfExtractingProgram(const QByteArray& zip) { return ProgramStub() + zip; }

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(os::nativePath(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary folder standing as a drive of the drive list (removable unless
// told otherwise), forgotten when the test ends.
class MediumDrive {
public:
    explicit MediumDrive(const QString& letter, os::DriveKind kind = os::DriveKind::Removable) : m_letter(letter)
    {
        os::setRootMapping(letter + QLatin1Char(':'), m_dir.path());
        os::setDriveKind(letter, kind);
    }
    ~MediumDrive()
    {
        os::removeRootMapping(m_letter + QLatin1Char(':'));
        os::setDriveKind(m_letter, os::DriveKind::Unknown);
    }
    MediumDrive(const MediumDrive&) = delete;
    MediumDrive& operator=(const MediumDrive&) = delete;
    QString root() const { return m_letter + QStringLiteral(":\\"); }
    QString folder() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    bool Put(const QString& name, const QByteArray& bytes) const { return WriteBytes(filePath(name), bytes); }

private:
    QString m_letter;
    QTemporaryDir m_dir;
};

} // namespace xavtest
