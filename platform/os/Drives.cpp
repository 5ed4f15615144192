/*
 * Builds the drive list from the mounted volumes and the root mappings kept by Path. Each call of
 * drives() first runs findMedia, which gives new removable media a letter, maps it to the mount
 * folder and notes its kind; it then walks the letters and lists the mapped ones. Letters and
 * kinds live in one shared state under g_drivesMutex, and the helpers that take a DriveState
 * expect the caller to hold it.
 */
#include "platform/os/Drives.h"

#include "platform/os/Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStorageInfo>

#include <map>

namespace os {
namespace {

QMutex g_drivesMutex;

struct DriveState {
    // Keyed by mount folder, so a medium that comes back at the same folder gets its earlier
    // letter.
    std::map<QString, QString> mediaLetters;   // mount folder -> letter
    // A mapped letter with no entry here is listed as Fixed.
    std::map<QString, DriveKind> kinds;        // letter -> kind
};

DriveState& state()
{
    static DriveState s;
    return s;
}

// "e:\" -> "E"; empty when it names no drive letter.
QString letterOf(const QString& root)
{
    const QString t = root.trimmed();
    // Accented and other non-ASCII letters are refused. "e:\x" gives "E", while "EX" gives
    // nothing.
    if (t.isEmpty() || !t.at(0).isLetter() || t.at(0).unicode() > 127) return {};
    if (t.size() > 1 && t.at(1) != QLatin1Char(':')) return {};
    return t.left(1).toUpper();
}

QString readLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readLine()).trimmed();
}

// The kind of a mounted volume when it is removable media; Unknown otherwise.
DriveKind mediaKind(const QStorageInfo& v)
{
    const QString type = QString::fromLatin1(v.fileSystemType()).toLower();
    const QString device = QString::fromLatin1(v.device());
    // Discs are tested first, so one mounted below /media is still a CdRom and not merely
    // Removable.
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf") || device.startsWith(QLatin1String("/dev/sr")))
        return DriveKind::CdRom;
    if (device.startsWith(QLatin1String("/dev/"))) {
        // The block device, or the disk a partition belongs to, tells whether
        // its medium can be taken out.
        const QString block = QFileInfo(QStringLiteral("/sys/class/block/") + device.mid(5)).canonicalFilePath();
        if (!block.isEmpty()) {
            // A partition's directory holds a file named "partition"; the "removable" flag is in
            // its parent, the disk's directory.
            const QString disk = QFileInfo::exists(block + QStringLiteral("/partition")) ? QFileInfo(block).path() : block;
            if (readLine(disk + QStringLiteral("/removable")) == QLatin1String("1")) return DriveKind::Removable;
        }
    }
    // Desktop systems mount plugged-in volumes below these folders, which catches disks whose own
    // flag says 0.
    const QString root = v.rootPath();
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")))
        return DriveKind::Removable;
    return DriveKind::Unknown;
}

bool letterTaken(const DriveState& s, const QString& letter)
{
    // C stands for the file system root and is not given to media.
    if (letter == QLatin1String("C") || !rootMapping(letter + QLatin1Char(':')).isEmpty()) return true;
    for (const auto& [folder, l] : s.mediaLetters)
        if (l == letter) return true;
    return false;
}

// Gives each mounted removable medium seen for the first time its letter.
void findMedia(DriveState& s)
{
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid()) continue;
        const DriveKind kind = mediaKind(v);
        if (kind == DriveKind::Unknown) continue;
        const QString folder = v.rootPath();
        auto it = s.mediaLetters.find(folder);
        if (it == s.mediaLetters.end()) {
            QString letter;
            for (char c = 'D'; c <= 'Z' && letter.isEmpty(); ++c)
                if (!letterTaken(s, QString(QLatin1Char(c)))) letter = QString(QLatin1Char(c));
            // The medium stays unlisted for now; the next scan tries again.
            if (letter.isEmpty()) continue;   // no letter left
            it = s.mediaLetters.emplace(folder, letter).first;
        }
        // Also done for folders already known, so a different kind of medium at the same folder is
        // reported correctly.
        setRootMapping(it->second + QLatin1Char(':'), folder);
        s.kinds[it->second] = kind;
    }
}

} // namespace

QList<Drive> drives()
{
    QMutexLocker lock(&g_drivesMutex);
    DriveState& s = state();
    findMedia(s);
    QList<Drive> out;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letter = QString(QLatin1Char(c));
        const QString folder = rootMapping(letter + QLatin1Char(':'));
        if (folder.isEmpty()) continue;
        Drive d;
        d.letter = letter;
        d.root = letter + QStringLiteral(":\\");
        d.folder = folder;
        const auto k = s.kinds.find(letter);
        d.kind = k != s.kinds.end() ? k->second : DriveKind::Fixed;
        // A letter stays mapped after its medium is gone, and this flag then tells that the folder
        // cannot be read.
        d.ready = QFileInfo(folder).isDir() && QDir(folder).isReadable();
        out << d;
    }
    return out;
}

void setDriveKind(const QString& root, DriveKind kind)
{
    const QString letter = letterOf(root);
    if (letter.isEmpty()) return;
    QMutexLocker lock(&g_drivesMutex);
    if (kind == DriveKind::Unknown)
        state().kinds.erase(letter);
    else
        state().kinds[letter] = kind;
}

void resetDrives()
{
    QMutexLocker lock(&g_drivesMutex);
    // Empties just the state held here; root mappings already made through Path stay.
    state() = DriveState{};
}

} // namespace os
