#pragma once
// The program's own working files: a file is written under a working name
// beside its target and takes the target's name once it is whole.  Every
// writer of the program names its working files and folders so, and the
// start's clean-up takes only what is named so: no name a user gives a file
// or folder of their own ("FARM.VDF.backup", "Notes.txt.v2copy") is taken.
#include <QString>

namespace vb {

// How the name of every working file and folder of the program begins.
inline constexpr char kWorkingNamePrefix[] = ".xavora-working.";

// A fresh working name beside target ("<folder>/.xavora-working.<six
// letters or digits>.<target's name>"); no file of that name exists yet.
QString WorkingNameBeside(const QString& target);

// A working folder's path in folder for a piece of work ("<folder>/
// .xavora-working.<what>"), always the same for the same work.
QString WorkingFolderIn(const QString& folder, const QString& what);

// The name a file is set aside under while a copy of it from before takes
// its place ("<folder>/.xavora-working.set-aside.<target's name>"), always
// the same for the same file and never one WorkingNameBeside gives.
QString SetAsideNameOf(const QString& target);

// Whether a file or folder name (no folder part) is one of the program's
// working names; a writer's own temporaries beside a working file (the zip
// library's "<working name>.XXXXXX") are, as they begin the same way.
bool IsWorkingName(const QString& name);

// A file written under a working name beside its target and renamed over it
// by Commit: a failed or abandoned write leaves the target as it was, and
// its working file goes.  The target's permissions are kept.
class WorkingFile {
public:
    explicit WorkingFile(const QString& target);
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    // Makes the working file; false when the folder takes no new file.
    bool Open();
    qint64 Write(const char* data, qint64 size);
    qint64 Write(const QByteArray& data) { return Write(data.constData(), data.size()); }
    // Flushes the whole file to the disk and puts it in the target's place;
    // false (the target as it was, the working file gone) when any of it
    // failed, a write before included.
    bool Commit();
    // The working file goes; the target stays as it was.
    void Discard();

    const QString& WorkingPath() const { return m_working; }
    // The system's error number of the first failure (0: none).
    int Errno() const { return m_errno; }
    // Whether what failed was a disk without room (or a file that may grow
    // no more).
    bool NoRoom() const;

private:
    QString m_target;
    QString m_working;
    int m_fd = -1;
    int m_errno = 0;
};

} // namespace vb
