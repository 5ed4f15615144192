#pragma once
// The machine's drive list in the original's form: drive letters with a kind
// and a ready state.  "C:" is the file system root.  Each mounted removable
// medium (a memory stick, a card, a disc) gets a letter of its own, the first
// free one from "D:", kept for as long as the program runs, and that letter
// is mapped (Path.h) to the medium's mount folder, so "E:\NAME.EXT" reaches
// the file on it.  Every other mapped drive is listed too, as a fixed drive
// unless it has been marked otherwise.
#include <QList>
#include <QString>

namespace os {

// The kinds of drive the original's drive list tells apart.
enum class DriveKind { Unknown = 0, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct Drive {
    QString letter;   // "E"
    QString root;     // "E:\"
    QString folder;   // the native folder it stands for
    DriveKind kind = DriveKind::Unknown;
    bool ready = false;   // its folder is there to be read
};

// The drives in letter order, the mounted removable media looked for afresh.
QList<Drive> drives();

// Marks a drive's kind ("E", "E:" or "E:\"); DriveKind::Unknown forgets the
// mark.  A mapped folder marked Removable or CdRom counts as removable media.
void setDriveKind(const QString& root, DriveKind kind);

// Forgets the letters given to media and the marks (tests).
void resetDrives();

} // namespace os
