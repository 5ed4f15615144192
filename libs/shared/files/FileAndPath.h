#pragma once
// Files and paths of the installation: the settings files (".ULV") of the
// program folder, read and rewritten by section; paths, backup folders, lock
// files and data-set files; zip archives and running programs; the offline
// update pack; the save-file dialog; linked tables; the data-set password.
#include "libs/shared/state/Identify.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Object.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace forms {
class CommonDialog;
class Form;
class Label;
} // namespace forms
namespace os {
class LockFile;
}

namespace ulvshared {
// The data-set password: the key of every data set (opening, creating,
// compacting, linking).  An installation setting ("Xavora", "DataSets",
// "Password") whose default is the same on every installation, so data sets
// travel between installations.
QString DataSetPassword();
void SetDataSetPassword(const QString& password);

// Whether the file opens as a data set (with the data-set password, a
// Control table in it); *identity (if given) gets its identity
// (Control.CFXavUID, empty for a data set without one).
bool OpensAsDataSet(const QString& path, QString* identity = nullptr);
// Whether a file set aside under a working name (an interrupted close-down's
// or conversion's) is surely the set-aside copy of the data set ownPath: it
// is no link, it opens as a data set and, when ownPath is there (a link
// there counts), ownPath opens as one of the same identity; an empty
// identity matches nothing.  Anything else is a file of the user's, left
// where it is.
bool IsSetAsideDataSet(const QString& asidePath, const QString& ownPath);
// Removes the lock files ("FARM.lck") that a close-down or backup stopped
// outright left beside the data sets of folder: only a lock file as the
// program makes it (an empty file readable by its owner alone, no link,
// beside its data set or its set-aside copy) that no process holds; each is
// logged.  Anything else of that name is the user's and stays.
void ClearLeftDataSetLocks(const QString& folder);
// Writes a line to the program's log; a log that cannot be written (or none
// bound yet) never stops the work that logs.
void LogLine(const QString& text);
} // namespace ulvshared

// One entry of the list of files that belong to a data file.
struct SupportingFile {
    QString folder;  // ends in a separator
    QString name;
};

class FileAndPath : public vb::Object, public HasIdentify {
public:
    FileAndPath();
    ~FileAndPath() override;

    // ---- Paths and file names.
    void splitpath(const QString& inpathname, QString& outname, QString* outpath = nullptr,
                   QString* outext = nullptr);
    static QString AddDirSeperator(const QString& strDirIn);
    static QString ShortName(const vb::Variant& strFullPathIn);
    static QString CleanStringForFileName(const QString& sIn);
    QString GetCopyNameNoOverwrite(const QString& sFileIn, const QString& sDest);
    static QString GetShortPathName(const QString& sLongPath);
    vb::Variant FileExists(const QString& strFilePathName);
    bool moveFile(const QString& strFileName, const QString& strPathFrom, const QString& strPathTo);
    std::int32_t GetFilesInDirCount(const QString& strFolderIn,
                                    const QString& strFileNameIn = QStringLiteral("*.*"));

    // ---- Backup folders (relative to the program folder when blnUseAppPath).
    void checkBackupDir(const QString& strDirIn = QStringLiteral("backup"), bool blnUseAppPath = true);
    void removeBackupDir(const QString& strDirIn = QStringLiteral("backup"), bool blnUseAppPath = true,
                         bool blnSilentMode = false);

    // ---- Data-set files.
    bool CreateNewDatabase(const QString& strDBNameIn);
    // A compacted, zipped copy of the data file in the backup folder, named
    // <data set>.<data version as 000007.000004.000051>; its path goes to
    // strFileNameOut.  False when the zipping failed.
    bool BackupData_With_VersionNo(QString& strFileNameOut, const QString& strFilePathandName,
                                   bool bAddPwd = true);
    void GetSupportingFilesList(const QString& spath, const QString& sNameIn,
                                QList<SupportingFile>& vListInOut);

    // ---- Locks and interrupted backups.
    // The lock handle, or 0 when another holder has the lock.  spath empty:
    // the program folder; written back.
    std::int32_t LockFileOpen(const QString& sName, QString* spath = nullptr);
    // 0 when released (the lock file is deleted), else lHandle unchanged.
    std::int32_t LockFileClose(std::int32_t lHandle);
    bool CheckDataFileName(const QString& spath, QString& sNameInOut, bool& bRestart,
                           forms::Label* lblProgress = nullptr);

    // ---- Zip archives and running programs (file lists: names joined by "|").
    bool ShellProg(const QString& incommand, bool blnWaitIn = true, QString* sOutput = nullptr);
    static QString PKZipPath();
    bool zipfile(const QString& filepathname, const vb::Variant& zippathname = vb::Variant(),
                 const QString& strExtraZipParamsIn = {}, bool blnAddToExisting = false);
    bool UnZipFile(const QString& strFileToUnzipIn, const QString& strUnzipLocationIn,
                   bool blnSilent = false);
    bool UnPackFromZip(const QString& sZipFilename, const QString& sFileNameToUnpack,
                       const QString& sDestination);
    bool CompareFileWithZip(const QString& sFilename, const QString& sZipFilename,
                            const QString& sFilenameInZip = {});
    bool CompareFilesCRC32(const QString& sFilename1, const QString& sFilename2);
    // Brings the program's help file (App.HelpFile of the caller's application
    // object) up to date from the packed help archive "SHFS.shf" of the
    // program folder: its entry "OZR.shf" for BP_OZRI, "NVL.shf" for
    // BP_NORVELL; other brands do nothing.  A failure is told in a message
    // (Retry and Cancel when the help file is open and cannot be replaced).
    void UnPackHelpFile(std::int16_t iBP_Mode);

    // ---- Offline update pack.
    // The pack carries "OrvexUI.sha256", the SHA-256 digest of each file in
    // it.  The unpacker checks every file against that list before anything
    // is written to sDestination and refuses (False, after a message) a pack
    // whose files are missing, extra or changed.
    vb::Variant CreateOfflineUpdate(const QString& strDriveletter, bool* blnSilent = nullptr);
    bool UnPackOfflineUpdate(const QString& sPackFilename, const QString& sDestination);

    // ---- Save-file dialog: the full path chosen, or empty.
    QString SaveFileAndPathLocation(forms::CommonDialog& CD, const QString& strFileNameIn = {},
                                    const QString& strDefaultExtIn = QStringLiteral("txt"),
                                    const QString& strDialogTitleIn = {},
                                    const QString& strFilterIn = QStringLiteral("All Files|*.*"),
                                    const QString& lngFilterIndexIn = QStringLiteral("1"),
                                    const QString& strInitDirIn = {}, std::int32_t cdlFlagsIn = 2,
                                    bool blnSilent = true);
    QString SaveFileAndPathLocationX(forms::Form* frm, const QString& strFileNameIn = {},
                                     const QString& strDefaultExtIn = QStringLiteral("txt"),
                                     const QString& strDialogTitleIn = {},
                                     const QString& strFilterIn = QStringLiteral("All Files|*.*"),
                                     const QString& lngFilterIndexIn = QStringLiteral("1"),
                                     const QString& strInitDirIn = {}, std::int32_t cdlFlagsIn = 2,
                                     bool blnSilent = true);

    // ---- Settings files.  spath: the folder (the program folder when empty);
    // written back with a trailing backslash.
    bool checkIniExists(std::int32_t IniFile, QString* spath = nullptr);
    QString addLineToIni(const QString& section, const QString& code, std::int32_t IniFile,
                         const QString& sAdditionalParams = {}, QString* spath = nullptr);
    QString removeLineFromIni(const QString& section, const QString& code, std::int32_t IniFile,
                              QString* spath = nullptr);
    void updateini(const QString& strsection, const QString& strdata, std::int32_t IniFile,
                   QString* spath = nullptr);
    // Null when the file cannot be read (after a message unless bsilent).
    vb::DictionaryPtr GetIniSectionDictionary(const QString& section, std::int32_t IniFile,
                                              QString* spath = nullptr, bool bUniformData = false,
                                              bool bsilent = false, const QString& sFilename = {});
    vb::DictionaryPtr GetDicInfDiseasesFromXavSettings();
    vb::DictionaryPtr GetDicFertexFromXavSettings();
    vb::Variant UpdateIniVersionNumber(std::int32_t IniFile, QString* spath = nullptr);

    // The file name of a settings-file kind; error 5 for a kind that names none.
    static QString IniFileName(std::int32_t IniFile, bool fileDataValid);

private:
    std::map<std::int32_t, std::unique_ptr<os::LockFile>> m_locks;
    std::int32_t m_nextLock = 0;
    QString m_saveInitDir;  // the save dialog's folder, kept between calls
    struct Checked {
        bool done = false;
        QString folder;
    };
    std::array<Checked, 5> m_checked{};
};
