/*
 * Turns a shell folder number into a path by way of Qt's standard locations, and gives a path back
 * only when that folder exists on disk.
 */
#include "app/ui/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace modAPIShell {

QString GetSpecialFolderPath(int csidl)
{
    QStandardPaths::StandardLocation location;
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
    case CSIDL_COMMON_DESKTOPDIRECTORY:
        location = QStandardPaths::DesktopLocation;
        break;
    case CSIDL_PERSONAL:
        location = QStandardPaths::DocumentsLocation;
        break;
    case CSIDL_MYMUSIC:
        location = QStandardPaths::MusicLocation;
        break;
    case CSIDL_MYVIDEO:
        location = QStandardPaths::MoviesLocation;
        break;
    case CSIDL_MYPICTURES:
        location = QStandardPaths::PicturesLocation;
        break;
    // Both application-data numbers lead to the same folder, so files kept under one are found
    // under the other.
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
        location = QStandardPaths::GenericDataLocation;
        break;
    // Leaves at once, so location is set whenever the code below the switch runs.
    default:
        return {};
    }
    // Qt may name a folder that has not been created, hence the test on disk as well as for an
    // empty path.
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || !QDir(path).exists())
        return {};
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace modAPIShell
