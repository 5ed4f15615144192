#include "platform/os/Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <map>

namespace os {
namespace {

QMutex g_mapMutex;

// Key of a root: "C:" for a drive, "\\server\share" for a share, upper case.
QString rootKey(const QString& root)
{
    QString r = root;
    r.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (r.endsWith(QLatin1Char('\\')) && !(r.size() == 2 && r == QLatin1String("\\\\")))
        r.chop(1);
    if (r.size() == 1 && r.at(0).isLetter())
        r += QLatin1Char(':');
    return r.toUpper();
}

std::map<QString, QString>& mappings()
{
    static std::map<QString, QString> m{{QStringLiteral("C:"), QStringLiteral("/")}};
    return m;
}

bool isSep(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

bool hasDrive(const QString& p)
{
    return p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter() && p.at(0).unicode() < 128;
}

bool isShare(const QString& p)
{
    return p.size() > 2 && isSep(p.at(0)) && isSep(p.at(1)) && !isSep(p.at(2));
}

// Collapses runs of "/" into one, keeping everything else.
QString collapseSlashes(const QString& p)
{
    QString out;
    out.reserve(p.size());
    for (QChar c : p) {
        if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/')))
            continue;
        out += c;
    }
    return out;
}

// Joins a mapped folder and the rest of a path with a single slash.
QString joinMapped(const QString& folder, const QString& rest)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    QString r = rest;
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    if (r.isEmpty())
        return f;
    return f.endsWith(QLatin1Char('/')) ? f + r : f + QLatin1Char('/') + r;
}

int lastSep(const QString& p)
{
    for (int i = p.size() - 1; i >= 0; --i)
        if (isSep(p.at(i)))
            return i;
    return -1;
}

} // namespace

void setRootMapping(const QString& root, const QString& nativeFolder)
{
    QMutexLocker lock(&g_mapMutex);
    mappings()[rootKey(root)] = nativeFolder;
}

void removeRootMapping(const QString& root)
{
    QMutexLocker lock(&g_mapMutex);
    mappings().erase(rootKey(root));
}

void resetRootMappings()
{
    QMutexLocker lock(&g_mapMutex);
    mappings() = {{QStringLiteral("C:"), QStringLiteral("/")}};
}

QString rootMapping(const QString& root)
{
    QMutexLocker lock(&g_mapMutex);
    auto it = mappings().find(rootKey(root));
    return it == mappings().end() ? QString() : it->second;
}

bool driveExists(const QString& root)
{
    const QString folder = rootMapping(root);
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString mapToNative(const QString& path)
{
    if (hasDrive(path)) {
        const QString mapped = rootMapping(path.left(2));
        QString rest = path.mid(2);
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return collapseSlashes(joinMapped(mapped.isEmpty() ? QStringLiteral("/") : mapped, rest));
    }
    if (isShare(path)) {
        // "\\server\share\rest": the root is the first two names.
        QString p = path;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int serverEnd = p.indexOf(QLatin1Char('/'), 2);
        const int shareEnd = serverEnd < 0 ? -1 : p.indexOf(QLatin1Char('/'), serverEnd + 1);
        const QString root = shareEnd < 0 ? p : p.left(shareEnd);
        const QString rest = shareEnd < 0 ? QString() : p.mid(shareEnd);
        const QString mapped = rootMapping(root);
        if (!mapped.isEmpty())
            return collapseSlashes(joinMapped(mapped, rest));
        return collapseSlashes(p.mid(1));
    }
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return collapseSlashes(p);
}

QString resolveCase(const QString& nativePath)
{
    if (nativePath.isEmpty())
        return nativePath;
    const bool absolute = nativePath.startsWith(QLatin1Char('/'));
    const bool trailing = nativePath.size() > 1 && nativePath.endsWith(QLatin1Char('/'));
    const QStringList parts = nativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString done = absolute ? QStringLiteral("/") : QString();
    bool resolving = true;
    for (const QString& part : parts) {
        QString name = part;
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString folder = done.isEmpty() ? QStringLiteral(".") : done;
            if (!QFileInfo::exists(joinMapped(folder, part))) {
                const QStringList entries =
                    QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                resolving = false;
                for (const QString& e : entries) {
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        name = e;
                        resolving = true;
                        break;
                    }
                }
            }
        }
        if (done.isEmpty())
            done = name;
        else if (done.endsWith(QLatin1Char('/')))
            done += name;
        else
            done += QLatin1Char('/') + name;
    }
    if (trailing && !done.endsWith(QLatin1Char('/')))
        done += QLatin1Char('/');
    return done;
}

QString nativePath(const QString& path)
{
    return resolveCase(mapToNative(path));
}

QString toOriginal(const QString& nativePath)
{
    if (nativePath.contains(QLatin1Char('\\')) || hasDrive(nativePath))
        return nativePath;  // already in the original's form
    QString bestRoot;
    QString bestFolder;
    {
        QMutexLocker lock(&g_mapMutex);
        for (const auto& [root, folder] : mappings()) {
            QString f = folder;
            while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
                f.chop(1);
            const bool inside = f == QLatin1String("/")
                ? nativePath.startsWith(QLatin1Char('/'))
                : (nativePath == f || nativePath.startsWith(f + QLatin1Char('/')));
            if (inside && f.size() > bestFolder.size()) {
                bestFolder = f;
                bestRoot = root;
            }
        }
    }
    QString out;
    if (bestFolder.isEmpty()) {
        out = nativePath;
    } else {
        QString rest = bestFolder == QLatin1String("/") ? nativePath.mid(1) : nativePath.mid(bestFolder.size() + 1);
        out = bestRoot + QLatin1Char('\\') + rest;
    }
    out.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return out;
}

QString appPath()
{
    const QString home = qEnvironmentVariable("XAVORA_HOME");
    if (!home.isEmpty()) {
        QString h = mapToNative(home);
        while (h.size() > 1 && h.endsWith(QLatin1Char('/')))
            h.chop(1);
        return h;
    }
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

static QString joinWith(const QString& folder, const QString& name, QChar sep)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    QString f = folder;
    QString n = name;
    while (!f.isEmpty() && isSep(f.back()))
        f.chop(1);
    while (!n.isEmpty() && isSep(n.front()))
        n.remove(0, 1);
    return f + sep + n;
}

QString joinPath(const QString& folder, const QString& name)
{
    return joinWith(folder, name, QLatin1Char('/'));
}

QString joinOriginalPath(const QString& folder, const QString& name)
{
    return joinWith(folder, name, QLatin1Char('\\'));
}

QString fileName(const QString& path)
{
    const int i = lastSep(path);
    if (i < 0)
        return hasDrive(path) ? path.mid(2) : path;
    return path.mid(i + 1);
}

QString folderPart(const QString& path)
{
    const int i = lastSep(path);
    if (i < 0)
        return hasDrive(path) ? path.left(2) : QString();
    // Keep the separator of a bare root: "/x", "C:\x".
    if (i == 0 || (i == 2 && hasDrive(path)))
        return path.left(i + 1);
    return path.left(i);
}

QString extension(const QString& path)
{
    const QString name = fileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString baseName(const QString& path)
{
    const QString name = fileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString withTrailingBackslash(const QString& path)
{
    return path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\');
}

QString withTrailingSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

bool isAbsolutePath(const QString& path)
{
    return hasDrive(path) ? (path.size() > 2 && isSep(path.at(2))) : (!path.isEmpty() && isSep(path.at(0)));
}

} // namespace os
