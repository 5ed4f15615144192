/*
 * Keeps one process-wide map from library and class name to factory, and makes objects from it.
 * GetInstance looks first for a registered class of the library; if there is none it loads a file
 * from LibraryCandidates, whose static initialisers fill the map through RegisterClass, and then
 * it looks the class up and runs its factory. A single mutex guards the map and the last error
 * text. It is released before a library is loaded or a factory is run, since either may call back
 * into these functions.
 */
#include "platform/loader/Loader.h"

#include "platform/os/Path.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <exception>
#include <map>

namespace loader {
namespace {

struct Registration {
    QString libraryName;  // spelling as registered
    QString className;
    Factory factory;
};

struct State {
    QMutex mutex;
    // Key: upper-case "LIBRARY.CLASS".
    std::map<QString, Registration> classes;
    // Shared by the whole process, so a later GetInstance on another thread replaces it.
    QString lastError;
};

// Function-local so registrations made by static initialisers of other
// libraries always find it constructed.
State& state()
{
    static State s;
    return s;
}

QString key(const QString& library, const QString& className)
{
    return (LibraryBaseName(library) + QLatin1Char('.') + className).toUpper();
}

// The caller holds the mutex. Keys are sorted, so the first key not below the prefix shows whether
// the library has a class. The dot in the prefix keeps "ULV" from matching
// "ULVSHARED.DECLARATIONS".
bool hasLibrary(State& s, const QString& base)
{
    const QString prefix = base.toUpper() + QLatin1Char('.');
    auto it = s.classes.lower_bound(prefix);
    return it != s.classes.end() && it->first.startsWith(prefix);
}

// Takes the mutex itself. QMutex is not recursive here, so calling this with the lock held would
// deadlock.
void setError(const QString& text)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.lastError = text;
}

} // namespace

QString LibraryBaseName(const QString& libraryPath)
{
    QString name = libraryPath;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    // A drive letter with no slash after it is still on the name: "C:UlvShared.DLL" becomes
    // "UlvShared.DLL".
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        name = name.mid(2);
    // One extension at most is cut, so "A.so.dll" gives "A.so".
    for (const QLatin1String ext : {QLatin1String(".dll"), QLatin1String(".so"), QLatin1String(".ocx")})
        if (name.endsWith(ext, Qt::CaseInsensitive)) {
            name.chop(ext.size());
            break;
        }
    // Looks at the path as given because the extension has already gone from name. A "lib" prefix
    // is dropped for .so files alone: "libX.dll" stays "libX".
    if (libraryPath.endsWith(QLatin1String(".so"), Qt::CaseInsensitive) && name.startsWith(QLatin1String("lib")))
        name = name.mid(3);
    return name;
}

void RegisterClass(const QString& libraryName, const QString& className, Factory factory)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.classes[key(libraryName, className)] = Registration{LibraryBaseName(libraryName), className, std::move(factory)};
}

void UnregisterClass(const QString& libraryName, const QString& className)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.classes.erase(key(libraryName, className));
}

QStringList RegisteredClasses(const QString& libraryName)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const QString prefix = LibraryBaseName(libraryName).toUpper() + QLatin1Char('.');
    QStringList out;
    for (auto it = s.classes.lower_bound(prefix); it != s.classes.end() && it->first.startsWith(prefix); ++it)
        out << it->second.className;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QStringList LibraryCandidates(const QString& libraryPath)
{
    const QString base = LibraryBaseName(libraryPath);
    QStringList folders;
    QString given = libraryPath;
    given.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (given.contains(QLatin1Char('/')))
        folders << os::folderPart(os::mapToNative(libraryPath));
    folders << os::appPath();
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    // The first of two equal folders stays, so the search order holds.
    folders.removeDuplicates();
    QStringList out;
    for (const QString& folder : folders)
        for (const QString& file : {QStringLiteral("lib%1.so").arg(base), QStringLiteral("%1.so").arg(base)})
            out << os::resolveCase(os::joinPath(folder, file));
    out.removeDuplicates();
    return out;
}

vb::ObjectPtr GetInstance(const QString& libraryPath, const QString& className)
{
    const QString base = LibraryBaseName(libraryPath);
    // A path that ends in a slash, such as "C:\Prog\", has no base name.
    if (base.isEmpty()) {
        setError(QStringLiteral("Library not found: %1").arg(libraryPath));
        return nullptr;
    }
    bool loaded;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        loaded = hasLibrary(s, base);
    }
    if (!loaded) {
        QString found;
        for (const QString& candidate : LibraryCandidates(libraryPath))
            if (QFileInfo(candidate).isFile()) {
                found = candidate;
                break;
            }
        if (found.isEmpty()) {
            setError(QStringLiteral("Library not found: %1").arg(libraryPath));
            return nullptr;
        }
        // Loading runs the library's registrations; it stays loaded for the run.
        QLibrary lib(found);
        if (!lib.load()) {
            setError(QStringLiteral("Could not load library %1: %2").arg(found, lib.errorString()));
            return nullptr;
        }
    }
    Factory factory;
    QString fullName = base + QLatin1Char('.') + className;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        auto it = s.classes.find(key(base, className));
        // The factory is copied out under the lock, so it can run after the release even if the
        // class is unregistered meanwhile. The message takes the registered spelling in place of
        // the caller's.
        if (it != s.classes.end()) {
            factory = it->second.factory;
            fullName = it->second.libraryName + QLatin1Char('.') + it->second.className;
        }
    }
    if (!factory) {
        setError(QStringLiteral("Class not found: %1").arg(fullName));
        return nullptr;
    }
    vb::ObjectPtr object;
    // Exceptions derived from std::exception become a null result with their text; other types
    // pass through to the caller.
    try {
        object = factory();
    } catch (const std::exception& e) {
        setError(QStringLiteral("Could not create %1: %2").arg(fullName, QString::fromLocal8Bit(e.what())));
        return nullptr;
    }
    if (!object) {
        setError(QStringLiteral("Could not create %1").arg(fullName));
        return nullptr;
    }
    setError(QString());
    return object;
}

QString GetInstanceLastError()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    return s.lastError;
}

bool LoaderAvailable()
{
    return true;
}

} // namespace loader
