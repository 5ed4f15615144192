// Zip archives, made and read in-process, and running outside programs.  No
// command line is ever built from file names: the zip members call the
// archive routines directly, and ShellProg starts a program with an argument
// list, never through a shell.
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/CallerApplication.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QFileInfo>
#include <QDir>
#include <QProcess>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDllFilePath = QStringLiteral("<3>DLLFilePath");

QString zipProgramFolder() { return os::toOriginal(ulvshared::AppPath()); }
QString backupFolder() { return zipProgramFolder() + QStringLiteral("\\backup\\"); }

// A file list: names joined by "|".
QStringList fileList(const QString& list)
{
    QStringList out;
    for (const QString& name : list.split(QLatin1Char('|'))) {
        const QString n = name.trimmed();
        if (!n.isEmpty()) out << n;
    }
    return out;
}

// The message of a failed zip operation, under the program's own title: the
// archive as this computer names it, what could not be done with it, and
// why (the cause as the archive routines give it).
bool zipFailed(const QString& archive, const char* notDone, const vb::Error& e)
{
    const QString native = QFileInfo(os::nativePath(archive)).absoluteFilePath();
    QString why = e.Description();
    why.replace(archive, native);
    // "Cannot write zip file <archive>: <cause>": the cause alone.
    const qsizetype named = why.indexOf(native + QStringLiteral(": "));
    if (named >= 0 && !why.left(named).contains(kCrLf)) why = why.mid(named + native.size() + 2);
    forms::MsgBox(QStringLiteral("The zip file ") + native + QStringLiteral(" could not be ") + QString::fromLatin1(notDone) +
                      QLatin1Char('.') + kCrLf + kCrLf + why,
                  forms::vbOKOnly, ulvshared::g ? ulvshared::g->g_strProgName : QString());
    return false;
}

// The switches a caller may add to a zip run: exclusion patterns only
// ("-exclude=demo*.VDF").  Anything else is refused.
void applySwitches(const QString& switches, os::ZipAddOptions& options)
{
    for (const QString& word : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString lower = word.toLower();
        if (lower.startsWith(QStringLiteral("-exclude="))) {
            QString pattern = word.mid(9);
            if (pattern.size() >= 2 && pattern.startsWith(QLatin1Char('"')) && pattern.endsWith(QLatin1Char('"')))
                pattern = pattern.mid(1, pattern.size() - 2);
            if (!pattern.isEmpty()) options.exclude << pattern;
        } else if (lower == QStringLiteral("-path=current")) {
            // Entries keep their paths relative to the current folder.
            options.baseFolder = QDir::currentPath();
        } else {
            vb::Raise(5, QStringLiteral("zipfile"), QStringLiteral("Unknown zip switch: ") + word);
        }
    }
}

} // namespace

bool FileAndPath::ShellProg(const QString& incommand, bool blnWaitIn, QString* sOutput)
{
    checkBackupDir(QStringLiteral("backup"));
    QStringList args = QProcess::splitCommand(incommand);
    auto cannotStart = [&] {
        forms::MsgBox(kDllFilePath + QStringLiteral(": ShellProg: CreateProcess Error - Cannot run the following Command:") +
                          kCrLf + kCrLf + incommand,
                      forms::vbOKOnly);
        return false;
    };
    if (args.isEmpty()) return cannotStart();
    const QString program = args.takeFirst();

    if (!blnWaitIn) {
        if (!os::startDetached(program, args)) return cannotStart();
        return true;
    }

    const os::ProcessResult r = os::runProgram(program, args, {}, 180000);
    if (!r.started) return cannotStart();
    // The capture files of the last waited run.
    try {
        os::replaceFile(backupFolder() + QStringLiteral("std.out"), r.standardOutput);
        os::replaceFile(backupFolder() + QStringLiteral("std.err"), r.standardError);
    } catch (const vb::Error&) {
    }
    if (r.timedOut) {
        forms::MsgBox(kDllFilePath + QStringLiteral(": ShellProg: program has not terminated"), forms::vbOKOnly);
        return false;
    }
    if (r.crashed || r.exitCode != 0) {
        forms::MsgBox(QStringLiteral("There was an error while running program ") + incommand + QStringLiteral(": ") +
                          QString::number(r.exitCode) + kCrLf +
                          os::outputLines(r.standardError).join(QLatin1Char(';')),
                      forms::vbOKOnly);
        return false;
    }
    if (sOutput) *sOutput = os::outputLines(r.standardOutput).join(kCrLf);
    return true;
}

QString FileAndPath::PKZipPath()
{
    QString folder = zipProgramFolder();
    if (folder.startsWith(QStringLiteral("\\\\"))) folder = QStringLiteral("//") + folder.mid(2);
    return folder;
}

bool FileAndPath::zipfile(const QString& filepathname, const vb::Variant& zippathname,
                          const QString& strExtraZipParamsIn, bool blnAddToExisting)
{
    checkBackupDir(QStringLiteral("backup"));
    QString folder, name;
    if (zippathname.IsEmpty() || zippathname.IsNull()) {
        // The folder "backup" under the current folder.
        folder = QStringLiteral("backup\\");
    } else {
        splitpath(vb::CStr(zippathname), name, &folder);
    }
    if (name.isEmpty()) {
        QString stem, ext;
        splitpath(filepathname, stem, nullptr, &ext);
        name = stem + QLatin1Char('.') +
               (ext.toUpper() == QStringLiteral("SDF") ? QStringLiteral("SDZ") : QStringLiteral("zip"));
    }
    const QString archive = folder + name;
    try {
        os::ZipAddOptions options;
        applySwitches(strExtraZipParamsIn, options);
        if (!blnAddToExisting && os::fileExists(archive)) os::deleteFile(archive, true);
        os::zipAdd(archive, fileList(filepathname), options);
        return true;
    } catch (const vb::Error& e) {
        return zipFailed(archive, "written", e);
    }
}

bool FileAndPath::UnZipFile(const QString& strFileToUnzipIn, const QString& strUnzipLocationIn, bool blnSilent)
{
    // A failed extraction (the archive cannot be read, an entry is refused or
    // cannot be written) is reported and gives False, silent or not.  An error
    // of the member's own steps gives False when silent and is raised again
    // otherwise.
    try {
        checkBackupDir(QStringLiteral("backup"));
        if (!os::folderExists(strUnzipLocationIn))
            vb::Raise(76, QStringLiteral("UnZipFile"), QStringLiteral("Path not found: ") + strUnzipLocationIn);
        for (const QString& archive : fileList(strFileToUnzipIn)) {
            try {
                os::zipExtract(archive, strUnzipLocationIn, true);
            } catch (const vb::Error& e) {
                return zipFailed(archive, "unpacked", e);
            }
        }
        return true;
    } catch (const vb::Error& e) {
        if (blnSilent) return false;
        vb::Raise(e.Number(), kDllFilePath + QStringLiteral("UnZipFile|") + e.Description());
    }
}

bool FileAndPath::UnPackFromZip(const QString& sZipFilename, const QString& sFileNameToUnpack,
                                const QString& sDestination)
{
    // A missing archive and an error of the member's own steps (a destination
    // that cannot be written to) give False without a message; a failed
    // extraction is reported.
    try {
        if (!os::fileExists(sZipFilename)) return false;
        const QString dest = os::nativePath(sDestination);
        if (!QFileInfo(QFileInfo(dest).absolutePath()).isDir() || QFileInfo(dest).isDir()) return false;
        try {
            os::zipExtractEntry(sZipFilename, sFileNameToUnpack, sDestination);
            return true;
        } catch (const vb::Error& e) {
            return zipFailed(sZipFilename, "unpacked", e);
        }
    } catch (const vb::Error&) {
        return false;
    }
}

bool FileAndPath::CompareFileWithZip(const QString& sFilename, const QString& sZipFilename,
                                     const QString& sFilenameInZip)
{
    // True: nothing to do (the file matches the archive, or there is no
    // archive to compare with).  An archive that cannot be read answers False,
    // so that a damaged archive is never taken for a match.
    const bool fileThere = os::fileExists(sFilename);
    const bool zipThere = os::fileExists(sZipFilename);
    if (!(fileThere && zipThere) && !(!sFilenameInZip.isEmpty() && zipThere)) return true;

    QList<os::ZipEntry> entries;
    try {
        entries = os::zipList(sZipFilename);
    } catch (const vb::Error& e) {
        return zipFailed(sZipFilename, "read", e);
    }
    try {
        const quint32 crc = fileThere ? os::fileCrc32(sFilename) : 0;
        if (sFilenameInZip.isEmpty()) {
            for (const os::ZipEntry& e : entries)
                if (!e.isFolder && e.crc32 == crc) return true;
            return false;
        }
        const QString wanted = sFilenameInZip.toLower();
        for (const os::ZipEntry& e : entries) {
            if (e.name.toLower() != wanted) continue;
            return fileThere ? e.crc32 == crc : true;
        }
        return fileThere;
    } catch (const vb::Error&) {
        return false;
    }
}

bool FileAndPath::CompareFilesCRC32(const QString& sFilename1, const QString& sFilename2)
{
    try {
        return os::fileCrc32(sFilename1) == os::fileCrc32(sFilename2);
    } catch (const vb::Error&) {
        return false;
    }
}

void FileAndPath::UnPackHelpFile(std::int16_t iBP_Mode)
{
    QString entry;
    if (iBP_Mode == BP_OZRI) entry = QStringLiteral("OZR.shf");
    else if (iBP_Mode == BP_NORVELL) entry = QStringLiteral("NVL.shf");
    else return;

    for (;;) {
        long number = 0;
        QString description;
        try {
            const auto* caller = dynamic_cast<const ulvshared::CallerApplication*>(ulvshared::CallerGlobal.get());
            if (!caller) vb::Raise(91, QStringLiteral("UnPackHelpFile"));
            const QString help = caller->HelpFile();
            const QString pack = zipProgramFolder() + QStringLiteral("\\SHFS.shf");
            if (!os::fileExists(help)) {
                if (UnPackFromZip(pack, entry, help)) return;
            } else {
                if (CompareFileWithZip(help, pack, entry)) return;
                if (os::fileExists(help)) os::deleteFile(help);
                if (UnPackFromZip(pack, entry, help)) return;
            }
        } catch (const vb::Error& e) {
            number = e.Number();
            description = e.Description();
        }
        const QString title = ulvshared::g ? ulvshared::g->g_strProgName : QString();
        if (number == 70) {
            // The help file is open (in the help viewer): it cannot be replaced.
            if (forms::MsgBox(QStringLiteral("There was an error setting up the help file,") + kCrLf +
                                  QStringLiteral("Please check the help is not open and click 'Retry'") + kCrLf +
                                  QStringLiteral("If you click 'Cancel' help may not be available or up to date"),
                              forms::vbRetryCancel | forms::vbInformation, title) == forms::vbRetry)
                continue;
            return;
        }
        forms::MsgBox(QStringLiteral("There was an error setting up the help file,") + kCrLf +
                          QStringLiteral("help may not be available or up to date") + kCrLf + QStringLiteral("(") +
                          description + QStringLiteral(")"),
                      forms::vbOKOnly | forms::vbInformation, title);
        return;
    }
}
