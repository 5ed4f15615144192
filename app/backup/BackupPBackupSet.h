#pragma once
// An external backup set: the data sets of the program folder, with their
// companion files, zipped into one archive and written across removable
// disks, onto the root of a fixed or network drive, or into a folder; and
// the restore of such a set, whole or one data set at a time.  Cycle backups
// alternate between set A and set B, and the registry remembers which set
// comes next and the identity of the last backup of each.
#include "platform/jet/ado/Recordset.h"

#include <QString>
#include <QStringList>

#include <memory>

// While True every backup file name is built with the older prefixes "SBACK"
// and "SCONT".  RestoreGetRestores sets it when a place holds only such
// backups; Restore clears it when it ends.
extern bool g_blnLegacyBackupNames;

class BackupPBackupSet {
public:
    BackupPBackupSet();
    ~BackupPBackupSet();
    BackupPBackupSet(const BackupPBackupSet&) = delete;
    BackupPBackupSet& operator=(const BackupPBackupSet&) = delete;

    // Folder mode: the root is a folder, not a drive.  Set before any other call.
    bool MyDocumentsSet() const { return m_blnMyDocumentsSet; }
    void MyDocumentsSet(bool value) { m_blnMyDocumentsSet = value; }

    // The set letter, trimmed and upper-cased ("A", "B" or empty).
    QString BackupSetLetter() const;
    // 0 before the first disk, then the disk being written or read.
    long DiskNo() const { return m_lngDiskNo; }
    void DiskNoIncrement() { ++m_lngDiskNo; }
    // The root, "A:\" when empty, trimmed and ending in a backslash.
    QString RootPath() const;
    // The three-digit set number, "000" when empty.
    QString BackupSetNo() const;
    // The backup identity ("{...}"); empty on a restore until disk 1 was read.
    QString GUID() const { return m_strGUID; }
    void GUID(const QString& inGUID) { m_strGUID = inGUID; }
    // The bare names of every file in the backup, in the order found; on a
    // restore, those the control file of the disk read lists.
    const QStringList& FileList() const { return m_colFileList; }
    void FileList(const QStringList& names) { m_colFileList = names; }
    // The names a control file's lines list between "<FILELIST>" and
    // "</FILELIST>".
    static QStringList FileListOf(const QStringList& controlLines);
    // The backup's date (mm-dd-yyyy) and time (hh:mm:ss) when it started.
    QString BackupDate() const { return m_strBackupDate; }
    QString BackupTime() const { return m_strBackupTime; }

    // Asks for the next disk (OK/Cancel), or shows inmess when it is not
    // empty.  Cancel raises error 18.
    void NextDiskPlease(const QString& inmess = QString());

    // The control file's text (lines ending in CR LF): identity, date, time,
    // "DISK: n", "END OF BACKUP SET" or "NEXT DISK: n+1", then the file list
    // between "<FILELIST>" and "</FILELIST>".
    QString ControlFile(bool islastdisk) const;
    // The length of the control file in its last-disk form.
    long ControlFileLen() const;

    // Backs up the files matching inFileSpec (patterns relative to the program
    // folder joined by "|") to the drive letter inBackupDriveRoot, or in
    // folder mode to that folder.  varstrBackupSetIn: "A", "B" or empty (not
    // part of the cycle).  blnNowtToDoOut is True when no file matched.  True
    // when the archive was written to the media.
    bool Backup(const QString& inFileSpec, const QString& inBackupDriveRoot, const QString& varstrBackupSetIn,
                bool& blnNowtToDoOut, const QString& strExtraZipParamsIn = QString());

    // Restores "*.*" (everything) or the one data-set file named from backup
    // set inBackupSetNoIn on the drive letter (or, in folder mode, the folder)
    // inBackupDriveRootIn.  A data set in the backup that fails the check for
    // outside files is refused and nothing is replaced.  True when the
    // extraction succeeded and the files were put in place.
    bool Restore(const QString& inFileNameIn, const QString& inBackupSetNoIn, const QString& inBackupDriveRootIn);

    // The backups found on a drive (a letter) or in a folder (folder mode):
    // "FileName" (50), "SetNo" (3), "FullDescription" (38).
    void RestoreGetRestores(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strDriveLetterIn);
    // The choices for restoring from one backup (its disk-1 control file
    // strFileNameIn): "Code" (50), "FullDescription" (50); "*.*" "All Data"
    // first, then every data set of the backup.
    void RestoreGetFileList(std::shared_ptr<jet::ado::Recordset>& rsadoOut, const QString& strFileNameIn,
                            const QString& strDriveLetterIn);

private:
    void StartNewSet();
    static QString NewGUID();
    QString NextSetNumber(const QString& root) const;
    bool BackupDriveCheck();

    QString m_strGUID;
    QString m_strBackupDate;
    QString m_strBackupTime;
    long m_lngDiskNo = 0;
    QString m_strSetNo;
    QString m_strRoot;
    QString m_strSetLetter;
    QString m_strPromptSuffix;
    QStringList m_colFileList;
    bool m_blnMyDocumentsSet = false;
};
