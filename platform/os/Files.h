#pragma once
// Files and folders.  Every path may be given in the original's form or as a
// native path; it is mapped with os::nativePath (Path.h), so names are found
// without regard to case.  Failures raise vb::Error with the original's numbers:
//   53 File not found, 58 File already exists, 70 Permission denied,
//   75 Path/File access error, 76 Path not found;
// the source is the function's name and the description names the path.
#include "platform/vb/Date.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace os {

// Existence: a file (not a folder), a folder, or either.  Never raise.
bool fileExists(const QString& path);
bool folderExists(const QString& path);
bool pathExists(const QString& path);

// Size in bytes of a file.  53 when it does not exist.
qint64 fileSize(const QString& path);

// File times as local vb::Date values.  53 when the file or folder is missing.
vb::Date fileModified(const QString& path);
vb::Date fileAccessed(const QString& path);
// The creation time where the file system keeps one, else the modified time.
vb::Date fileCreated(const QString& path);
// Sets the modified time (local).  53 when missing, 70 when not allowed.
void setFileModified(const QString& path, vb::Date when);

// Copies a file, keeping its modified time.  Errors: 53 source missing, 76
// target folder missing, 58 target exists and overwrite is false, 70 target
// read-only or not writable.  The target is written to a temporary file and
// renamed, so an interrupted copy never leaves half a file under its name.
void copyFile(const QString& source, const QString& target, bool overwrite = true);

// Moves or renames a file or folder (across file systems a file is copied and
// the source deleted).  Errors as copyFile; a folder cannot be moved over an
// existing target (58).
void moveFile(const QString& source, const QString& target, bool overwrite = false);

// Deletes a file.  53 when missing, 75 when it is a folder or when it is
// read-only and force is false (as the original's Kill), 70 when the folder
// does not allow it.
void deleteFile(const QString& path, bool force = false);

// Deletes every file matching a wildcard path ("C:\Data\*.tarn"); returns how
// many.  A missing folder or no match deletes nothing and returns 0.
int deleteMatching(const QString& pathPattern, bool force = false);

// Makes a folder and its missing parents; an existing folder is fine.
// 75 when a file stands in the way, 70 when not allowed.  With ownerOnly
// (folders for the farm's data) the folders it makes are its owner's alone;
// folders that were there already are left as they are.
void makeFolders(const QString& path, bool ownerOnly = false);

// Removes an empty folder.  76 when missing, 75 when not empty.
void removeFolder(const QString& path);

// What listFolder returns.
enum EntryKind { Files = 1, Folders = 2, Hidden = 4 };

// Names (not paths) in a folder matching a wildcard pattern in the original's
// form ("*.VDF", "Orvex*.Log", "?"): "*" any run, "?" one character, compared
// without regard to case; "*.*" matches every name, also one without a dot.
// Names beginning with "." count as hidden and are left out unless Hidden is
// asked for.  Sorted without regard to case.  A missing folder gives an empty
// list.
QStringList listFolder(const QString& folder, const QString& pattern = QStringLiteral("*"),
                        int kinds = Files);
// The same with folder and pattern in one path: "C:\Data\*.VDF".
QStringList listMatching(const QString& pathPattern, int kinds = Files);
// True when a name matches a wildcard pattern as listFolder matches it.
bool matchesWildcard(const QString& name, const QString& pattern);

// Free bytes available to this user on the volume holding path.  76 when the
// path does not exist.
qint64 freeDiskSpace(const QString& path);

// The read-only attribute: no write permission for anyone.  53 when missing.
bool isReadOnly(const QString& path);
// Clearing it gives the owner write permission back.
void setReadOnly(const QString& path, bool readOnly);

// Replaces a file's whole content atomically: written to a temporary file in the
// same folder, then renamed over the target, so readers see the old or the new
// content, never a part.  76 when the folder is missing, 70 when not writable.
void replaceFile(const QString& path, const QByteArray& content);

// Writes what the system still holds of a file's content to the disk, so
// that a rename that puts the file in another's place finds it whole after a
// power cut.  53 when missing, 75 when the disk refuses.
void flushToDisk(const QString& path);

// Reads a whole file.  53 when missing, 70 when not readable.
QByteArray readFile(const QString& path);

} // namespace os
