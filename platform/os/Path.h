#pragma once
// Paths as the system keeps them and as this machine needs them.
//
// The system's code and its settings hold paths in the original's form:
// "C:\Xavora\Data\Farm.VDF", "\\server\share\x", relative "Backup\".  Every
// function of platform/os accepts that form as well as native paths and maps it
// with nativePath() before touching the disk.
//
// Mapping rule (mapToNative):
//   1. Backslashes become slashes.
//   2. A root with a configured mapping (a drive "D:" or a share "\\server\share",
//      compared without regard to case) is replaced by the mapped native folder.
//      By default only "C:" is mapped, to "/".
//   3. An unmapped drive letter is dropped and the rest is taken from the
//      filesystem root: "E:\Data\x" -> "/Data/x"; a drive-relative "E:x" -> "/x".
//   4. An unmapped share "\\server\share\rest" becomes "/server/share/rest".
//   5. Anything else (a relative path, a native absolute path) keeps its form.
// nativePath() then resolves the names case-insensitively, segment by segment,
// against what exists, so "Farm.vdf" finds "FARM.VDF".  An exact match wins;
// the first segment that matches nothing ends the resolution and the rest is
// kept as written (a file about to be created).
//
// The helpers for name parts (fileName, folderPart, extension, ...) accept
// either separator and never touch the disk.
#include <QString>

namespace os {

// Root mappings ---------------------------------------------------------------
// root: "D:" (or "d", "D:\") or "\\server\share"; nativeFolder: where it lives here.
void setRootMapping(const QString& root, const QString& nativeFolder);
void removeRootMapping(const QString& root);
// Back to the default: only "C:" -> "/".
void resetRootMappings();
// The native folder of a mapped root, or an empty text when it has none.
QString rootMapping(const QString& root);
// Whether a drive ("A", "D:", "D:\") or share is there: it has a mapping and
// its folder exists.  Unmapped drives are not there, although paths on them
// still map to the filesystem root (rule 3).
bool driveExists(const QString& root);

// Conversions -----------------------------------------------------------------
// The original's form mapped to a native path by the rule above, without
// looking at the disk.  Repeated separators inside the path are kept as one.
QString mapToNative(const QString& path);
// Case-insensitive resolution of a native path against the disk (see above).
QString resolveCase(const QString& nativePath);
// mapToNative, then resolveCase: the path to hand to the operating system.
QString nativePath(const QString& path);
// A native path written in the original's form: a path inside a mapped folder
// gets its root back ("/" is "C:" by default, so "/Data/x" -> "C:\Data\x");
// otherwise slashes become backslashes.
QString toOriginal(const QString& nativePath);

// The program folder (the original's App.Path), native, without trailing
// separator: $XAVORA_HOME when set and not empty, else the executable's folder.
QString appPath();

// Name parts (either separator) -------------------------------------------------
// Joins with exactly one separator between the parts: "/" for joinPath, "\" for
// joinOriginalPath.  An empty part gives the other part unchanged.
QString joinPath(const QString& folder, const QString& name);
QString joinOriginalPath(const QString& folder, const QString& name);
// "C:\Data\Farm.VDF" -> "Farm.VDF"; a path ending in a separator gives "".
QString fileName(const QString& path);
// "C:\Data\Farm.VDF" -> "C:\Data" (no trailing separator, except a bare root:
// "C:\x" -> "C:\", "/x" -> "/"); a bare name gives "".
QString folderPart(const QString& path);
// "Farm.VDF" -> "VDF" (no dot); "" when the name has no dot.  A dot in a
// folder name does not count: "C:\Data.old\Farm" -> "".
QString extension(const QString& path);
// The file name without its last extension: "C:\Data\Farm.VDF" -> "Farm".
QString baseName(const QString& path);
// "C:\Data" -> "C:\Data\"; "C:\Data\" unchanged; "" -> "\".
QString withTrailingBackslash(const QString& path);
// The same for native paths with "/": "" -> "/".
QString withTrailingSlash(const QString& path);
// True for "C:\x", "\\server\x", "\x" and "/x".
bool isAbsolutePath(const QString& path);

} // namespace os
