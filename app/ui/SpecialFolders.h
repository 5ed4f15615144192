#pragma once
// The shell's special folders, by their number.
#include <QString>

namespace modAPIShell {

// Special-folder numbers the program asks for.
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_MYMUSIC = 0x000D;
constexpr int CSIDL_MYVIDEO = 0x000E;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
constexpr int CSIDL_COMMON_DESKTOPDIRECTORY = 0x0019;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_MYPICTURES = 0x0027;

// The folder's path; "" for a number this platform has no folder for or a
// folder that does not exist.  The desktop shared by all users is the
// user's own desktop here.
QString GetSpecialFolderPath(int csidl);

} // namespace modAPIShell
