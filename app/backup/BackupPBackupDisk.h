#pragma once
// The backup media's files: the archive of an external backup cut into data
// slices ("XavSBACK" + set + "." + disk) that fit one disk each, each with a
// control file beside it ("XavSCONT" + set + "." + disk) naming the backup
// and saying whether more disks follow; and the restore that reads the disks
// in turn and joins the slices into the archive again, byte for byte.  One
// object handles one disk; a further disk is a fresh object called from
// inside the current one.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class BackupPBackupSet;

class BackupPBackupDisk {
public:
    // Writes the next disk of a backup and, through nested calls, all disks
    // after it.  infile: on disk 1 the archive's path (text); on later disks
    // the open archive handle (a whole number).  Failure and Cancel arrive as
    // errors.
    void go(BackupPBackupSet& BackupSet, const vb::Variant& infile);
    // Reads the next disk of a restore and, through nested calls, all disks
    // after it, into "tmp.zip" of the "backup" folder.  infhandle: ignored on
    // disk 1 (pass 0), else the open working archive.
    void goRestore(BackupPBackupSet& BackupSet, const vb::Variant& infhandle);
    // Copies a file, replacing the target; True when the whole file was copied.
    bool WriteWholeFile(const QString& strInFilePathIn, const QString& strOutFilePathIn);

    // The slices and control files written are readable by their owner only
    // (a backup holding a password-protected data set).
    void OwnerOnly(bool value) { m_blnOwnerOnly = value; }

    // The cluster size and free bytes of the volume holding a root, as the
    // disk writer sees them.  Tests replace it to stand for small disks; an
    // empty function gives the system's figures back.
    using DiskSpaceFunction = std::function<void(const QString& root, std::int64_t& clusterSize, std::int64_t& freeBytes)>;
    static void SetDiskSpaceForTests(DiskSpaceFunction fn);
    // The bytes free to the program on the disk of a folder (the tests'
    // figure where they give one).
    static std::int64_t FreeBytes(const QString& folder);
    // A number of bytes as the user reads it ("12.4 MB", "530 KB").
    static QString BytesText(std::int64_t bytes);

private:
    void goProcess(BackupPBackupSet& BackupSet, int archive);
    // One disk of a backup into a folder or onto a fixed or network drive,
    // where no disk is changed: written beside the backup already there when
    // the room for the whole of it is free, and put in its place once whole;
    // where a folder has room for it only once its older backup is gone, the
    // user is asked whether the older one goes first (told that a failure
    // then leaves none), and No keeps it; else the user is told the room it
    // needs and the room free, nothing of the new backup stays and the older
    // one stays as it was.
    void goOneDisk(BackupPBackupSet& BackupSet, int archive);
    void WriteFileChunk(int archive, BackupPBackupSet& BackupSet, std::int64_t budget);
    // Gives a whole backup written under working names its own names, the
    // older backup files among old that it did not replace going after it.
    static void PutInPlace(BackupPBackupSet& BackupSet, const QStringList& old);
    void DeleteOldFiles(BackupPBackupSet& BackupSet);
    // The backup files a disk holds, to go before it is used (with
    // refuseUsedDisk, 1001 and 1002 for a disk of this backup or of the last
    // one: a folder's older backup is replaced whichever it was), and their
    // deletion.
    QStringList OldFiles(BackupPBackupSet& BackupSet, bool refuseUsedDisk = true);
    static void DeleteFiles(const QStringList& doomed);
    static void GetDiskSpace(const QString& root, std::int64_t& clusterSize, std::int64_t& freeBytes);
    void BackupDiskRead(BackupPBackupSet& BackupSet, const QString& controlFile, int archive);
    void goProcessRestore(BackupPBackupSet& BackupSet, int archive);

    bool m_blnOwnerOnly = false;
};
