// Paths and file names, backup folders, data-set files and the data-set
// password.
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "platform/vb/Error.h"

namespace ulvshared {

namespace {
// These three names locate the stored setting. If one of them changes, a password chosen by an
// installation is no longer found, the default takes its place and the data sets made with the
// chosen one stop opening.
const char* const kApp = "Xavora";
const char* const kSection = "DataSets";
const char* const kKey = "Password";
// The same on every installation unless an installation chooses its own, so
// that data sets travel between installations.
const char* const kDefaultPassword = "Xav0ra-DS1";
} // namespace

// Read from the settings at every call and not kept, so a password stored by SetDataSetPassword
// holds from the next call on.
QString DataSetPassword()
{
    return os::getSetting(QString::fromLatin1(kApp), QString::fromLatin1(kSection),
                          QString::fromLatin1(kKey), QString::fromLatin1(kDefaultPassword));
}

// Only the setting is written. Data sets already on disk keep the password they were made with.
void SetDataSetPassword(const QString& password)
{
    os::saveSetting(QString::fromLatin1(kApp), QString::fromLatin1(kSection), QString::fromLatin1(kKey),
                    password);
}

} // namespace ulvshared

// Constructor and destructor are defined here because the header only forward-declares
// os::LockFile. Destroying the map of unique_ptr needs the complete type, which this file
// includes; defaulted in the header, they would fail to compile wherever that type is incomplete.
FileAndPath::FileAndPath() = default;
FileAndPath::~FileAndPath() = default;

namespace {

bool isSep(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// A negative start means the end of the string. The result -1 for "no separator" suits the
// callers: mid(-1 + 1) then takes the whole string as the name.
int lastSep(const QString& s, int from = -1)
{
    if (from < 0) from = s.size() - 1;
    for (int i = from; i >= 0; --i)
        if (isSep(s.at(i))) return i;
    return -1;
}

// The program folder in the system's own form, without trailing separator.
QString pathsProgramFolder() { return os::toOriginal(ulvshared::AppPath()); }

// With blnUseAppPath, "backup" becomes the folder "backup" below the program folder; without it
// the text is used as a complete path.
QString folderFor(const QString& strDirIn, bool blnUseAppPath)
{
    return blnUseAppPath ? pathsProgramFolder() + QLatin1Char('\\') + strDirIn : strDirIn;
}

// Unlike AddDirSeperator this also accepts a forward slash as the ending. An empty string gives a
// single backslash.
QString pathWithSeparator(const QString& s)
{
    if (!s.isEmpty() && isSep(s.back())) return s;
    return s + QLatin1Char('\\');
}

} // namespace

// ---- Paths and file names -------------------------------------------------------

void FileAndPath::splitpath(const QString& inpathname, QString& outname, QString* outpath, QString* outext)
{
    QString path = inpathname;
    int n = path.size();  // characters before the extension's dot
    if (outext) {
        QString ext;
        for (int i = path.size() - 1; i >= 0; --i) {
            const QChar c = path.at(i);
            // Stops at the first separator from the right, so the dot in "C:\v1.2\FARM" is not
            // taken for the start of an extension.
            if (isSep(c)) break;
            if (c == QLatin1Char('.')) {
                ext = path.mid(i + 1);
                path = path.left(i);
                n = i;
                break;
            }
        }
        // Wildcards are not part of a real name: "C:\Data\*.*" yields an empty extension here and,
        // after the cuts below, an empty name with the folder "C:\Data\".
        if (ext.contains(QLatin1Char('?')) || ext.contains(QLatin1Char('*'))) ext.clear();
        *outext = ext;
    }
    const int sep = lastSep(path, n - 1);
    QString name = sep < 0 ? path : path.mid(sep + 1);
    const QString folder = sep < 0 ? QString() : path.left(sep + 1);
    int cut = name.indexOf(QLatin1Char('*'));
    if (cut >= 0) name.truncate(cut);
    cut = name.indexOf(QLatin1Char('?'));
    if (cut >= 0) name.truncate(cut);
    outname = name;
    if (outpath) *outpath = folder;
}

// Only a backslash counts as an ending here; a path ending in a forward slash gets a backslash
// added.
QString FileAndPath::AddDirSeperator(const QString& strDirIn)
{
    if (strDirIn.endsWith(QLatin1Char('\\'))) return strDirIn;
    return strDirIn + QLatin1Char('\\');
}

// Cuts the last four characters without looking at them, so it expects a dot and a three-letter
// extension: "C:\Data\FARM.VDF" gives "FARM". Empty input gives an empty result, and one to three
// characters raise error 5.
QString FileAndPath::ShortName(const vb::Variant& strFullPathIn)
{
    const QString s = vb::CStr(strFullPathIn);
    if (s.isEmpty()) return {};
    if (s.size() < 4) vb::Raise(5, QStringLiteral("ShortName"));
    const QString stem = s.left(s.size() - 4);
    return stem.mid(lastSep(stem) + 1);
}

QString FileAndPath::CleanStringForFileName(const QString& sIn)
{
    // The replacements run in this order, and the spaced forms must come before the bare ones: "A
    // / B" becomes "A_B", where the bare slash first would leave "A _ B".
    static const char* const pairs[][2] = {
        {" / ", "_"}, {"/", "_"}, {" \\ ", "_"}, {"\\", "_"}, {" : ", "_"}, {":", "_"},
        {" ? ", "_"}, {"?", "_"}, {" * ", "_"}, {"*", "_"}, {"[", "("}, {"]", ")"}};
    QString s = sIn;
    for (const auto& p : pairs) s.replace(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
    return s;
}

// If "FARM.VDF" is taken in the destination, "FARM(1).VDF" is tried, then "FARM(2).VDF", until a
// name is free. Only the name is returned, without the folder. No file is created, so the name is
// not reserved.
QString FileAndPath::GetCopyNameNoOverwrite(const QString& sFileIn, const QString& sDest)
{
    QString stem, ext;
    splitpath(sFileIn, stem, nullptr, &ext);
    const QString folder = pathWithSeparator(sDest);
    QString candidate = stem + QLatin1Char('.') + ext;
    for (long i = 1; os::fileExists(folder + candidate); ++i)
        candidate = stem + QLatin1Char('(') + QString::number(i) + QStringLiteral(").") + ext;
    if (candidate.endsWith(QLatin1Char('.'))) candidate.chop(1);  // a name without extension
    return candidate;
}

QString FileAndPath::GetShortPathName(const QString& sLongPath)
{
    // This platform has no short form of a path: the long path serves.
    return sLongPath;
}

vb::Variant FileAndPath::FileExists(const QString& strFilePathName)
{
    return vb::Variant(!strFilePathName.isEmpty() && os::fileExists(strFilePathName));
}

// One backslash is put between folder and name, so both folders are expected without a trailing
// one. The source is deleted only after the copy succeeded; if that deletion fails, the file
// exists in both places and the result is False.
bool FileAndPath::moveFile(const QString& strFileName, const QString& strPathFrom, const QString& strPathTo)
{
    const QString from = strPathFrom + QLatin1Char('\\') + strFileName;
    const QString to = strPathTo + QLatin1Char('\\') + strFileName;
    try {
        os::copyFile(from, to, true);
        os::deleteFile(from);
        return true;
    } catch (const vb::Error&) {
        forms::MsgBox(QStringLiteral("There was an error moving file") + from + QStringLiteral(" to ") + to,
                      forms::vbCritical | forms::vbOKOnly, QStringLiteral("Move File"));
        return false;
    }
}

std::int32_t FileAndPath::GetFilesInDirCount(const QString& strFolderIn, const QString& strFileNameIn)
{
    return static_cast<std::int32_t>(os::listFolder(strFolderIn, strFileNameIn, os::Files).size());
}

// ---- Backup folders ---------------------------------------------------------------

void FileAndPath::checkBackupDir(const QString& strDirIn, bool blnUseAppPath)
{
    try {
        const QString folder = folderFor(strDirIn, blnUseAppPath);
        // Missing parents too; the folders hold the farm's data, their owner's alone.
        if (!os::folderExists(folder)) os::makeFolders(folder, true);
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
    }
}

void FileAndPath::removeBackupDir(const QString& strDirIn, bool blnUseAppPath, bool blnSilentMode)
{
    const QString folder = folderFor(strDirIn, blnUseAppPath);
    if (!os::folderExists(folder)) return;
    // Runs one step and keeps its error to itself, so a file that cannot be deleted stops neither
    // the remaining files nor the attempt on the folder. Unless blnSilentMode is set, each failing
    // step shows its own error box.
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const vb::Error& e) {
            if (!blnSilentMode) ErrorHandling::ShowErrorBox(e.Number(), e);
            return false;
        }
        return true;
    };
    for (const QString& name : os::listFolder(folder, QStringLiteral("*.*"), os::Files))
        attempt([&] { os::deleteFile(os::joinPath(os::nativePath(folder), name)); });
    attempt([&] { os::removeFolder(folder); });
}

// ---- Data-set files ------------------------------------------------------------------

bool FileAndPath::CreateNewDatabase(const QString& strDBNameIn)
{
    // An outside database file for exports: made without the data-set key, as
    // the programs that read it expect.
    try {
        jet::Database::Create(os::nativePath(strDBNameIn), QString());
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

bool FileAndPath::BackupData_With_VersionNo(QString& strFileNameOut, const QString& strFilePathandName,
                                            bool bAddPwd)
{
    QString f;
    splitpath(strFilePathandName, f);
    checkBackupDir(QStringLiteral("backup"));
    const QString backup = pathsProgramFolder() + QStringLiteral("\\backup\\");
    const QString copy = backup + f;
    const QString compact = copy + QStringLiteral(".Compact");
    // Only the archive may remain, whatever happens on the way.
    struct Cleanup {
        // The destructor runs on the early return and after a raised error as well. It catches
        // errors itself because an exception leaving a destructor would end the program.
        QString a, b;
        ~Cleanup()
        {
            for (const QString& p : {a, b})
                if (os::fileExists(p)) {
                    try {
                        os::deleteFile(p, true);
                    } catch (const vb::Error&) {
                    }
                }
        }
    } cleanup{copy, compact};

    // The compacted copy is read through the engine, not copied as a file, so
    // it holds what a program with the data set open has written so far.
    if (!os::fileExists(strFilePathandName)) vb::Raise(53, QStringLiteral("BackupData_With_VersionNo"), QStringLiteral("File not found"));
    if (os::fileExists(compact)) os::deleteFile(compact, true);
    jet::Database::CompactDatabase(os::nativePath(strFilePathandName), os::nativePath(compact),
                                   bAddPwd ? ulvshared::DataSetPassword() : QString());
    if (os::fileExists(copy)) os::deleteFile(copy, true);
    // The compacted file takes the data file's own name before zipping, so the archive is made
    // from "FARM.VDF" and not from "FARM.VDF.Compact".
    os::moveFile(compact, copy, true);

    // Zipped under a working name first: if the zipping fails, an earlier backup of this data
    // version is still there and strFileNameOut is left untouched.
    const QString tmp = backup + QStringLiteral("tmpi.zip");
    if (!zipfile(copy, vb::Variant(tmp))) return false;
    // The bare name only: nothing in it may lead out of the backup folder.
    const QString target = backup + os::fileName(ulvshared::G().g_strCurrentDataSet) + QLatin1Char('.') +
                           ulvshared::PF().DataVersionAsString(ulvshared::G().g_strDataVerNo);
    // The name depends only on data set and data version, so a newer backup of the same version
    // replaces the older one.
    if (os::fileExists(target)) os::deleteFile(target, true);
    os::moveFile(tmp, target, true);
    strFileNameOut = target;
    return true;
}

void FileAndPath::GetSupportingFilesList(const QString& spath, const QString& sNameIn,
                                         QList<SupportingFile>& vListInOut)
{
    const QString app = pathWithSeparator(pathsProgramFolder());
    const QString folder = pathWithSeparator(spath);
    // The caller's list is replaced, not added to, and the data file itself is the first entry.
    // Whether the files exist is not checked; CheckDataFileName tests each one before touching it.
    vListInOut = {SupportingFile{folder, sNameIn}};
    // The second file is listed only for data in the program folder. The folders are compared as
    // text, so a different spelling or case of the same folder does not match. The name test keeps
    // JohnesCDB.mdb from being listed twice when it is itself the file asked for.
    if (ulvshared::G().conOZRIM && folder == app &&
        sNameIn.toUpper() != QStringLiteral("JOHNESCDB.MDB"))
        vListInOut.append(SupportingFile{folder, QStringLiteral("JohnesCDB.mdb")});
}
