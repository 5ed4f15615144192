#pragma once
// Exclusive lock files, as the system holds them on a data set ("Farm.lck")
// while a backup works on its files.  The lock is the open file, not the file's
// existence: a lock file left behind by a crashed holder blocks nobody.
//
// A LockFile object holds at most one lock.  The lock excludes every other
// holder, in this process (another LockFile object) and in other processes on
// this machine, through an open-file-description lock (fcntl F_OFD_SETLK) on the
// file, which is created when missing (readable by its owner alone).  It is
// released by release(), by the destructor, or by the end of the process.
#include <QString>

namespace os {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;

    // Takes the lock on path (either form, Path.h), creating an empty file when
    // there is none.  False when another holder has it or the file cannot be
    // created or opened; lastError() then says why.  A lock already held by this
    // object is released first.
    bool tryAcquire(const QString& path);
    // Tries until the lock is taken or timeoutMs have passed (0: one try);
    // a lock file that cannot be made or opened (a folder that cannot be
    // written) is no holder to wait for: false at once.
    bool acquire(const QString& path, int timeoutMs);

    // Releases the lock; with removeFile the lock file is deleted first (as the
    // system's holder does when it lets go).  Nothing happens when not held.
    void release(bool removeFile = false);

    bool isHeld() const { return m_fd >= 0; }
    // The native path of the lock held, or of the last attempt.
    QString path() const { return m_path; }
    QString lastError() const { return m_error; }
    // Whether the last attempt failed because another holder has the lock
    // (not because the lock file could not be made or opened).
    bool heldElsewhere() const { return m_heldElsewhere; }

    // True when some holder (this process included) has a lock on path.  A
    // missing file is not locked.  A file this process has open (a data set
    // the engine holds) is probed through that descriptor, so the check never
    // drops a lock this process holds on it.
    static bool isLocked(const QString& path);
    // Waits until nobody holds a lock on path, at most timeoutMs; true when free.
    static bool waitUntilFree(const QString& path, int timeoutMs);

private:
    int m_fd = -1;
    QString m_path;
    QString m_error;
    bool m_heldElsewhere = false;
};

} // namespace os
