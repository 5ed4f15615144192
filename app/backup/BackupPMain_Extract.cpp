// The extract area: every restore unpacks into it, and what came out is put
// in place from there by kind of file.
#include "app/backup/BackupPMain.h"

#include "app/Globals.h"
#include "app/backup/BackupPBackupDisk.h"
#include "app/backup/Xav_Functions.h"
#include "app/links/clients/Xav_Functions.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetFileName.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/FileCheck.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <unistd.h>

namespace BackupPMain {

namespace {

QString programFolder() { return os::appPath(); }

// A folder below the program folder reached without a link on the way
// (native path), or empty when it is not there or a link leads to it: the
// clean-up never reaches outside the program folder.
QString realFolderBelow(const QString& relative)
{
    QString at = os::nativePath(programFolder());
    if (QFileInfo(at).isSymLink()) at = QFileInfo(at).canonicalFilePath();
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QDir here(at);
        QString found;
        // The program's folders are known in any letter case.
        for (const QString& name : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            if (name.compare(part, Qt::CaseInsensitive) == 0 && (found.isEmpty() || name == part)) found = name;
        if (found.isEmpty()) return {};
        const QFileInfo info(here.filePath(found));
        if (info.isSymLink() || !info.isDir()) return {};
        at = info.absoluteFilePath();
    }
    return at;
}

void writeLog(const QString& text)
{
    if (xavora::pf) xavora::pf->WriteLogFile(OVL_ALWAYS_LOG, text);
}

// How an error leaves the extract area's members: listing errors say the
// disk cannot be reached; a path or file access error is a refused permission.
[[noreturn]] void passOn(const vb::Error& e, const QString& proc, bool listing)
{
    vb::Error out = e;
    if (listing) {
        out.description = QStringLiteral("Disk is Inaccessible|") + e.Description();
    } else if (e.Number() == 75) {
        out.number = 70;
    }
    out.AddSource(proc);
    throw out;
}

// The kinds of file the extract area may hold, and where the placed ones go.
enum class Kind { ReportDefinition, Picture, DataSet, PlainText, Stays };

// Files that tell the program to do something (transfer commands, update
// messages, timer markers) are never put in place from an archive.
bool isMessageOrMarker(const QString& upper)
{
    static const QStringList names{QStringLiteral("DOTHING.TXT"), QStringLiteral("AUTOUPDATE.TXT"),
                                   QStringLiteral("ORVEX.TRANIN.MESSAGE"), QStringLiteral("ORVEX.TARN.MESSAGE"),
                                   QStringLiteral("NOAUTOUPDATE.ULV"), QStringLiteral("AUTOUPDATE.ACCELERATE"),
                                   QStringLiteral("QUICKSHUTDOWN.ULV"), QStringLiteral("COPYLIVEDATA.ULV")};
    return names.contains(upper) || upper.endsWith(QStringLiteral(".MESSAGE"));
}

// The makers' message and command that a transfer in may bring without a
// data set (TranInMessage takes them from the extract area).
bool isTransferMessage(const QString& name)
{
    return name.compare(QLatin1String("Orvex.TranIn.message"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("dothing.txt"), Qt::CaseInsensitive) == 0;
}

Kind kindOf(const QString& name)
{
    const QString upper = name.toUpper();
    if (isMessageOrMarker(upper)) return Kind::Stays;
    if ((upper.startsWith(QStringLiteral("BMAR")) || upper.startsWith(QStringLiteral("SMAR"))) &&
        upper.endsWith(QStringLiteral(".ULV")))
        return Kind::ReportDefinition;
    for (const char* ext : {".BMP", ".JPG", ".JPEG"})
        if (upper.endsWith(QLatin1String(ext))) return Kind::Picture;
    if (upper.endsWith(QStringLiteral(".VDF"))) return Kind::DataSet;
    if (upper.endsWith(QStringLiteral(".TXT"))) return Kind::PlainText;
    return Kind::Stays;
}

// A name that would reach outside the folder it is written into.
bool holdsAFolder(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
           name.contains(QStringLiteral(".."));
}

QString canonicalFolder(const QString& folder)
{
    const QFileInfo info(os::nativePath(folder));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Whether a folder is the one that holds the program's own binaries.
bool isBinariesFolder(const QString& folder)
{
    return canonicalFolder(folder) == canonicalFolder(QCoreApplication::applicationDirPath());
}

QString subFolder(Kind kind)
{
    switch (kind) {
    case Kind::ReportDefinition: return QStringLiteral("Advanced Reports");
    case Kind::Picture: return QStringLiteral("Graphics");
    default: return {};
    }
}

QString extractProgName() { return xavora::g ? xavora::g->g_strProgName : QString(); }

// The hidden working name beside a target, for the copy that takes its place.
QString workingNameBeside(const QString& target)
{
    return os::joinPath(os::folderPart(target), QLatin1Char('.') + os::fileName(target) + QStringLiteral(".arriving"));
}

// The hidden note beside a data set that an arrival is putting in place in
// the program folder, kept from before its rename until it is registered:
// the rename and the registration are one step, and a start after a stop
// between them finishes it.
QString placingNoteBeside(const QString& target)
{
    return os::joinPath(os::folderPart(target), QLatin1Char('.') + os::fileName(target) + QStringLiteral(".placing"));
}

// Whether two files hold the same bytes.
bool sameContent(const QString& a, const QString& b)
{
    QFile fa(os::nativePath(a)), fb(os::nativePath(b));
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(1 << 20);
        if (x.isEmpty() || x != fb.read(x.size())) return false;
    }
    return true;
}

// Deletes a file of the extract area by the name the folder lists; a name
// that holds a separator of the original's paths is the file's own name here.
void removeFromExtractArea(const QString& name)
{
    if (!holdsAFolder(name)) {
        os::deleteFile(os::joinPath(ExtractFolder(), name), true);
        return;
    }
    const QString native = QDir(os::nativePath(ExtractFolder())).filePath(name);
    if (!QFile::remove(native) && QFile::exists(native))
        vb::Raise(70, QStringLiteral("PrepareExtractArea"), QStringLiteral("Permission denied: ") + name);
}

// Writes the identity into an arriving data set that has none (its Control
// row holds an empty one).
void carryIdentity(const QString& path, const QString& uid)
{
    jet::DatabasePtr db = jet::Database::Open(os::nativePath(path), ulvshared::DataSetPassword());
    try {
        db->Execute(QStringLiteral("UPDATE Control SET CFXavUID = ") + ulvshared::SqlQuote(uid) +
                        QStringLiteral(" WHERE CFXavUID IS NULL OR CFXavUID = ''"),
                    jet::dbFailOnError);
    } catch (const vb::Error&) {
        // A data set without the field has no identity to take.
    }
    db->Close();
}

// Empties the extract area after a refusal; an error there is only logged,
// the refusal is what the caller hears of.
void emptyExtractArea()
{
    try {
        for (const QString& name : os::listFolder(ExtractFolder(), QStringLiteral("*"), os::Files | os::Hidden))
            removeFromExtractArea(name);
    } catch (const vb::Error& e) {
        writeLog(QStringLiteral("The Extract area could not be emptied: ") + e.Description());
    }
}

// A name for an arriving data set that nothing else has: the name given, or
// "NAME(1)", "NAME(2)" ... its start cut so that it stays a name a data set
// may have; taken(candidate file name) says whether a name is had.
QString freeDataSetFileName(const QString& fileName, const std::function<bool(const QString&)>& taken)
{
    if (!taken(fileName)) return fileName;
    const QString extension = fileName.right(int(qstrlen(".VDF")));
    const QString base = fileName.left(fileName.size() - extension.size());
    for (long i = 1;; ++i) {
        const QString mark = QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
        const QString candidate =
            base.left(Temp_Shared_Stuff::kDataSetNameMaxLength - mark.size()).trimmed() + mark + extension;
        if (!taken(candidate)) return candidate;
    }
}

// What the last arrival put in place, by name (from the moment it took the
// extract area): a disk that fills after them is told with them.
QStringList g_placedInThisArrival;

// The restores' words for a disk without the room a restore needs: the
// folder, what is known of the room (empty or its own lines), and what has
// been restored of it (nothing, or the files put in place before the disk
// filled).
QString noRoomForRestoreText(const QString& strRoom, const QStringList& placed)
{
    const QString nothing = placed.isEmpty() ? QStringLiteral("Nothing has been restored.")
                                             : QStringLiteral("Only these have been restored:\r\n\r\n") +
                                                   placed.join(QStringLiteral("\r\n"));
    return QStringLiteral("There is not enough room on ") + os::nativePath(programFolder()) +
           QStringLiteral(" for this restore.") + strRoom + QStringLiteral("\r\n\r\n") + nothing;
}

} // namespace

QString ExtractFolder() { return os::joinPath(programFolder(), QStringLiteral("Extract")); }

QString NoRoomForRestore(qint64 dataBytes, int timesOver)
{
    const std::int64_t free = BackupPBackupDisk::FreeBytes(programFolder());
    const std::int64_t needed = std::int64_t(dataBytes) * timesOver;
    if (free < 0 || free >= needed) return {};
    writeLog(QStringLiteral("Restore refused: it needs ") + QString::number(needed) + QStringLiteral(" bytes and ") +
             QString::number(free) + QStringLiteral(" are free"));
    return noRoomForRestoreText(QStringLiteral("\r\nIt needs ") + BackupPBackupDisk::BytesText(needed) +
                                QStringLiteral(" and ") + BackupPBackupDisk::BytesText(free) +
                                QStringLiteral(" is free there."),
                                {});
}

QString ProgramFolderUnwritable(const QString& strNothing)
{
    // Asked of the system for this user: the folder's mode, and a folder
    // mounted read-only, which holds for every user.
    QStringList folders{programFolder()};
    for (const char* sub : {"backup", "Extract"}) {
        const QString folder = os::joinPath(programFolder(), QString::fromLatin1(sub));
        if (os::folderExists(folder)) folders << folder;
    }
    for (const QString& folder : folders) {
        if (::access(QFile::encodeName(os::nativePath(folder)).constData(), W_OK | X_OK) == 0) continue;
        try {
            writeLog(QStringLiteral("Nothing taken in: the folder cannot be written: ") + os::nativePath(folder));
        } catch (const vb::Error&) {
            // The log is kept in the program folder: it may be what cannot be written.
        }
        return QStringLiteral("The program's folder cannot be written:") + QStringLiteral("\r\n\r\n") +
               os::nativePath(folder) + QStringLiteral("\r\n\r\n") + strNothing;
    }
    return {};
}

bool IsDiskFilled(const vb::Error& e)
{
    // The archives' refusal of an entry too large for its limits or for the
    // room there before it is written shares the number, and names its cause.
    const QString why = e.Description();
    return e.Number() == 3026 || (e.Number() == 61 && !why.contains(QStringLiteral("Entry too large in zip file")) &&
                                  !why.contains(QStringLiteral("Zip file too large")));
}

void TellDiskFilled(const vb::Error& e, const QString& strProcName)
{
    writeLog(QStringLiteral("Restore stopped, the disk is full: ") + strProcName + QStringLiteral(", ") + e.Source() +
             QStringLiteral(" (") + e.Description() + QLatin1Char(')'));
    // A file that cannot grow past this process's size limit is no room to
    // the user as a disk filled to the byte is: no figures, then, as the
    // free space may not be what stopped it.
    modResize::MsgBoxCenterOnForm(noRoomForRestoreText(QString(), g_placedInThisArrival), forms::vbExclamation,
                                  xavora::g ? xavora::g->g_strProgName : QString());
}

namespace {

// The extract area and everything in it, sub-folders too; a failure is only
// logged.
void removeExtractArea()
{
    const QString area = os::nativePath(ExtractFolder());
    if (!QFileInfo::exists(area) && !QFileInfo(area).isSymLink()) return;
    // A link in the extract area's place is none of the program's: what it
    // leads to is never emptied.
    if (QFileInfo(area).isSymLink() || realFolderBelow(QStringLiteral("Extract")).isEmpty()) {
        writeLog(QStringLiteral("The Extract area is a link and is left alone: ") + area);
        return;
    }
    if (!QDir(area).removeRecursively())
        writeLog(QStringLiteral("The Extract area could not be removed: ") + area);
}

// A working folder that its work left empty.
void removeWhenEmpty(const QString& folder)
{
    const QString native = os::nativePath(folder);
    if (QFileInfo(native).isDir() && QDir(native).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(native);
}

int g_extractAreaUsers = 0;

} // namespace

void FinishStoppedArrivals()
{
    const QString folder = programFolder();
    QStringList notes;
    try {
        notes = os::listFolder(folder, QStringLiteral(".*.placing"), os::Files | os::Hidden);
    } catch (const vb::Error& e) {
        writeLog(QStringLiteral("The program folder could not be read: ") + e.Description());
        return;
    }
    for (const QString& note : notes) {
        const QString file = note.mid(1, note.size() - 1 - int(qstrlen(".placing")));
        const QString placed = os::joinPath(folder, file);
        try {
            if (!holdsAFolder(file) && os::fileExists(placed)) {
                const QString uid = Xav_Functions::EnsureDataSetIdentity(os::baseName(file));
                writeLog(QStringLiteral("Data set put in place by an unfinished restore or transfer registered: ") + file +
                         (uid.isEmpty() ? QStringLiteral(" (it has no identity)") : QString()));
            }
            os::deleteFile(os::joinPath(folder, note), true);
        } catch (const vb::Error& e) {
            writeLog(QStringLiteral("Data set put in place by an unfinished restore or transfer not registered: ") + file +
                     QStringLiteral(": ") + e.Description());
        }
    }
}

namespace {

// The program's own working files and folders in the program folder and in
// the folders below it, two levels down (the extract area apart, which goes
// whole), reached without links: every name a writer of the program gives
// its working files and folders (vb::WorkingFile and the zip library's
// temporary beside it, the conversion's copy, the update's unpacking, the
// packing of a mailed data set, the export's pack), and a download's or a
// stored mail attachment's ".part" in the program's spool folders.  No other
// name is taken, however like a working file's it looks.
void listWritersWorkingFiles(QStringList& strayFiles, QStringList& strayFolders)
{
    const QString top = realFolderBelow(QString());
    if (top.isEmpty()) return;
    const QString extract = realFolderBelow(QStringLiteral("Extract"));
    const auto listed = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks;
    QStringList folders{top};
    for (int depth = 0, from = 0; depth < 2; ++depth) {
        const int to = folders.size();
        for (int i = from; i < to; ++i)
            for (const QFileInfo& sub : QDir(folders[i]).entryInfoList(QDir::Dirs | listed)) {
                if (sub.isSymLink()) continue;
                if (vb::IsWorkingName(sub.fileName()))
                    strayFolders << sub.absoluteFilePath();
                else if (sub.absoluteFilePath() != extract)
                    folders << sub.absoluteFilePath();
            }
        from = to;
    }
    for (const QString& folder : folders)
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | listed))
            if (!file.isSymLink() && vb::IsWorkingName(file.fileName())) strayFiles << file.absoluteFilePath();
    for (const char* spool : {"SPOOL", "ReRunSPOOL"}) {
        const QString folder = realFolderBelow(QString::fromLatin1(spool));
        if (folder.isEmpty()) continue;
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.part")}, QDir::Files | listed))
            if (!file.isSymLink()) strayFiles << file.absoluteFilePath();
    }
}

// A data set that the restore of a conversion's backup set aside
// (vb::SetAsideNameOf, or "NAME.VDF.failed" as earlier versions named it)
// before it put the backup in place: a stop before the backup took its place
// leaves the data set under that name alone, and it takes its own name back
// (the next opening then restores it again); once the backup is in place the
// set-aside copy is a working file.  Only a file that is surely the data
// set's set-aside copy is renamed or removed (ulvshared::IsSetAsideDataSet);
// anything else under such a name is left where it is, and so is a set-aside
// copy that does not open as a data set (the working files' sweep passes it
// by: the paths given back).
QStringList finishStoppedConversionRestores()
{
    QStringList keep;
    const QString folder = os::nativePath(programFolder());
    const QString prefix = QFileInfo(vb::SetAsideNameOf(QDir(folder).filePath(QStringLiteral("X")))).fileName().chopped(1);
    const auto listed = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
    struct Aside {
        QString path, own;
        bool workingName;
    };
    std::vector<Aside> asides;
    for (const QFileInfo& f : QDir(folder).entryInfoList({prefix + QStringLiteral("*.VDF")}, listed))
        if (!f.isSymLink()) asides.push_back({f.absoluteFilePath(), QDir(folder).filePath(f.fileName().mid(prefix.size())), true});
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.VDF.failed")}, listed))
        if (!f.isSymLink()) asides.push_back({f.absoluteFilePath(), f.absoluteFilePath().chopped(int(qstrlen(".failed"))), false});
    for (const Aside& a : asides) {
        const bool ownThere = QFileInfo::exists(a.own) || QFileInfo(a.own).isSymLink();
        // Beside the backup in place, a copy under the program's working
        // name is a working file, which the sweep takes.
        if (ownThere && a.workingName) continue;
        if (!ulvshared::IsSetAsideDataSet(a.path, a.own)) {
            writeLog(QStringLiteral("Not a data set set aside by an unfinished restore, left as it is: ") + a.path);
            if (a.workingName) keep << QFileInfo(a.path).canonicalFilePath();
            continue;
        }
        if (ownThere) {
            if (QFile::remove(a.path))
                writeLog(QStringLiteral("Working file left by an unfinished restore removed: ") + a.path);
        } else if (QFile::rename(a.path, a.own)) {
            writeLog(QStringLiteral("Data set set aside by an unfinished restore given its name back: ") + a.own);
        } else {
            writeLog(QStringLiteral("Data set set aside by an unfinished restore not given its name back: ") + a.path);
            if (a.workingName) keep << QFileInfo(a.path).canonicalFilePath();
        }
    }
    return keep;
}

} // namespace

void RemoveStrayWorkingFiles()
{
    const QStringList setAsideKept = finishStoppedConversionRestores();
    // The data-set list is known sound once the start (or the login) has
    // checked its seal; before that, or with a list whose seal failed, the
    // registration waits for a start that finds it sound.
    if (xavora::g && xavora::g->g_bIsFileDataValid) FinishStoppedArrivals();
    QStringList stray;
    const auto listed = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
    // The working archives of "backup", by their exact names.
    const QString backup = realFolderBelow(QStringLiteral("backup"));
    if (!backup.isEmpty())
        for (const QFileInfo& file : QDir(backup).entryInfoList(
                 {QStringLiteral("tmp.zip"), QStringLiteral("tmpo.zip"), QStringLiteral("tmpi.zip"), QStringLiteral("tmpti.zip")},
                 listed))
            if (!file.isSymLink()) stray << file.absoluteFilePath();
    QStringList strayFolders;
    listWritersWorkingFiles(stray, strayFolders);
    stray.erase(std::remove_if(stray.begin(), stray.end(),
                               [&](const QString& path) { return setAsideKept.contains(QFileInfo(path).canonicalFilePath()); }),
                stray.end());
    // The hidden working copies of the data sets arriving in the program
    // folder, and the compacted copies of a close-down stopped before they
    // took their data sets' places: each data set kept its own file
    // throughout.
    const QString top = realFolderBelow(QString());
    if (!top.isEmpty())
        for (const QFileInfo& file : QDir(top).entryInfoList({QStringLiteral(".*.arriving")}, listed))
            if (!file.isSymLink()) stray << file.absoluteFilePath();
    const QString compacting = realFolderBelow(QStringLiteral("Backup/Compacting"));
    if (!compacting.isEmpty())
        for (const QFileInfo& file : QDir(compacting).entryInfoList(listed))
            if (!file.isSymLink()) stray << file.absoluteFilePath();
    for (const QString& path : stray) {
        if (QFile::remove(path))
            writeLog(QStringLiteral("Working file left by an unfinished backup or restore removed: ") + path);
        else if (QFileInfo::exists(path))
            writeLog(QStringLiteral("Working file left by an unfinished backup or restore not removed: ") + path);
    }
    for (const QString& folder : strayFolders) {
        // Whatever the folder holds goes with it; a link in it goes, never
        // what it leads to.
        if (QDir(folder).removeRecursively())
            writeLog(QStringLiteral("Working folder left by an unfinished piece of work removed: ") + folder);
        else
            writeLog(QStringLiteral("Working folder left by an unfinished piece of work not removed: ") + folder);
    }
    removeExtractArea();
    if (!compacting.isEmpty()) removeWhenEmpty(compacting);
    const QString adding = realFolderBelow(QStringLiteral("Adding"));
    if (!adding.isEmpty()) removeWhenEmpty(adding);
}

// Files are taken out of the folders only once no two of them share a name.
QString TakeFilesOutOfFolders()
{
    const QString area = os::nativePath(ExtractFolder());
    const QDir top(area);
    // A Mac's archiver keeps each file's resource fork ("._NAME") in a folder
    // of its own beside the files: nothing of the arrival, it goes first.
    for (const QString& folder : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (folder.compare(QLatin1String("__MACOSX"), Qt::CaseInsensitive) == 0) QDir(top.filePath(folder)).removeRecursively();
    QStringList nested;
    QDirIterator it(area, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absolutePath() != top.absolutePath()) nested << path;
    }
    if (nested.isEmpty()) return {};
    QStringList taken = top.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& path : nested) {
        const QString name = QFileInfo(path).fileName();
        if (taken.contains(name, Qt::CaseInsensitive)) return name;
        taken << name;
    }
    for (const QString& path : nested) os::moveFile(path, top.filePath(QFileInfo(path).fileName()), true);
    for (const QString& folder : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir(top.filePath(folder)).removeRecursively();
    return {};
}

ExtractAreaInUse::ExtractAreaInUse()
{
    if (g_extractAreaUsers++ == 0) g_placedInThisArrival.clear();
}

ExtractAreaInUse::~ExtractAreaInUse()
{
    if (--g_extractAreaUsers == 0) removeExtractArea();
}

void RemoveEmptyWorkingFolder(const QString& strFolder) { removeWhenEmpty(strFolder); }

RemovedAtEnd::~RemovedAtEnd()
{
    const QString native = os::nativePath(m_path);
    if (!QFile::remove(native) && QFile::exists(native))
        writeLog(QStringLiteral("Working file not removed: ") + native);
}

void PrepareExtractArea()
{
    QStringList names;
    try {
        xavora::fp->checkBackupDir(QStringLiteral("Extract"));
        if (QFileInfo(os::nativePath(ExtractFolder())).isSymLink())
            vb::Raise(75, QStringLiteral("PrepareExtractArea"), QStringLiteral("Path/File access error: ") + ExtractFolder());
        if (!os::folderExists(ExtractFolder()))
            vb::Raise(76, QStringLiteral("PrepareExtractArea"), QStringLiteral("Path not found: ") + ExtractFolder());
        // What passes through it is the farm's data: its owner's alone.
        QFile::setPermissions(os::nativePath(ExtractFolder()),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        names = os::listFolder(ExtractFolder(), QStringLiteral("*"), os::Files | os::Hidden);
    } catch (const vb::Error& e) {
        passOn(e, QStringLiteral("PrepareExtractArea"), true);
    }
    try {
        for (const QString& name : names) removeFromExtractArea(name);
    } catch (const vb::Error& e) {
        passOn(e, QStringLiteral("PrepareExtractArea"), false);
    }
}

bool MoveFromExtractArea(const QString& strDestinationFolder, bool blnOwnBackup, bool blnReplaceSameName,
                         ArrivalOutcome* outcome)
{
    const QString proc = QStringLiteral("MoveFromExtractArea");
    // Names are told apart as the program folder's files are.
    using Temp_Shared_Stuff::DataSetNameKey;
    // An arrival that a stop cut off after its data set took its place is
    // finished first: that data set is then known by its identity.
    FinishStoppedArrivals();
    // Nothing received is ever written where the program's binaries are.  A
    // backup the program took itself (before a conversion) goes back where it
    // came from, wherever that is.
    const QString landing = strDestinationFolder.isEmpty() ? programFolder() : strDestinationFolder;
    if (!blnOwnBackup && isBinariesFolder(landing)) {
        writeLog(QStringLiteral("Extracted files not put in place: ") + landing +
                 QStringLiteral(" holds the program itself"));
        modResize::MsgBoxCenterOnForm(
            QStringLiteral("The files received cannot be put in place: the folder") + QStringLiteral("\r\n\r\n") +
                canonicalFolder(landing) + QStringLiteral("\r\n\r\n") +
                QStringLiteral("holds the program itself. Please keep your data in a folder of its own."),
            forms::vbExclamation);
        emptyExtractArea();
        return false;
    }

    QStringList names;
    try {
        names = os::listFolder(ExtractFolder(), QStringLiteral("*"), os::Files | os::Hidden);
    } catch (const vb::Error& e) {
        passOn(e, proc, true);
    }
    for (const QString& name : names)
        QFile::setPermissions(os::nativePath(os::joinPath(ExtractFolder(), name)),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A data set received under a name longer than a data set's takes the
    // name cut to that length at once: the database engine's side files
    // beside a file of the longer name could not be made.  The name it was
    // received under is kept for what the user is told below.
    QHash<QString, QString> receivedAs;   // by the name it has now, in capitals
    for (QString& name : names) {
        if (holdsAFolder(name) || kindOf(name) != Kind::DataSet) continue;
        const QString base = name.left(name.size() - int(qstrlen(".VDF")));
        if (base.size() <= Temp_Shared_Stuff::kDataSetNameMaxLength) continue;
        QString setRight;
        Temp_Shared_Stuff::ListableDataSetName(base, &setRight);
        const QString shorter = setRight + name.mid(base.size());
        if (setRight.isEmpty() || os::fileExists(os::joinPath(ExtractFolder(), shorter))) continue;
        os::moveFile(os::joinPath(ExtractFolder(), name), os::joinPath(ExtractFolder(), shorter), true);
        receivedAs.insert(DataSetNameKey(shorter), base);
        name = shorter;
    }

    // Every data set received is read whole before anything is put in
    // place: one that cannot be used refuses the whole arrival, the user is
    // told why, and nothing of it stays in the extract area.
    for (const QString& name : names) {
        if (holdsAFolder(name) || kindOf(name) != Kind::DataSet) continue;
        const QString why = RefusalOfDataSet(os::joinPath(ExtractFolder(), name));
        if (why.isEmpty()) continue;
        writeLog(QStringLiteral("Extracted data set refused (") + why + QStringLiteral("): ") + name);
        if (outcome) outcome->refusal = why;
        modResize::MsgBoxCenterOnForm(QStringLiteral("The data set received") + QStringLiteral("\r\n\r\n") + name +
                                          QStringLiteral("\r\n\r\n") + RefusalText(why),
                                      forms::vbExclamation, extractProgName());
        emptyExtractArea();
        return false;
    }

    // An arrival taken in for its data set that brings none (nor the makers'
    // message that a transfer may bring alone) is no arrival: nothing of it,
    // its text files neither, is put in place.
    if (outcome && outcome->dataSetWanted) {
        bool brings = false;
        for (const QString& name : names)
            if (!holdsAFolder(name) && (kindOf(name) == Kind::DataSet || isTransferMessage(name))) brings = true;
        if (!brings) {
            writeLog(QStringLiteral("Extracted files not put in place: the arrival holds no data set"));
            outcome->noDataSet = true;
            emptyExtractArea();
            return false;
        }
    }

    // A data set that arrives under another name than the one its identity
    // is listed under, and would replace that data set of the program
    // folder, replaces it only when the user says so; it then takes the
    // listed name, so that the data-set list and the backup levels stay its
    // own.  So does a second copy of one identity in one arrival (not the
    // data set's own level or backup coming back): the first is the data set,
    // the second is asked about as its copy, and taken in it replaces the
    // first.  Declined, nothing of the arrival is put in place.
    if (canonicalFolder(landing) == canonicalFolder(programFolder())) {
        QHash<QString, QString> uidOf, registeredOf;   // by the arriving name in capitals
        for (const QString& name : names) {
            if (holdsAFolder(name) || kindOf(name) != Kind::DataSet) continue;
            QString uid;
            registeredOf[DataSetNameKey(name)] =
                Xav_Functions::GetRegisteredDatasetFile(os::joinPath(ExtractFolder(), name), &uid);
            uidOf[DataSetNameKey(name)] = uid;
        }
        auto arrivingAt = [&names](const QString& other) {
            for (int j = 0; j < names.size(); ++j)
                if (names[j].compare(other, Qt::CaseInsensitive) == 0) return j;
            return -1;
        };
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names[i];
            if (holdsAFolder(name) || kindOf(name) != Kind::DataSet) continue;
            const QString uid = uidOf.value(DataSetNameKey(name));
            const QString registered = registeredOf.value(DataSetNameKey(name));
            if (uid.isEmpty() || registered.compare(name, Qt::CaseInsensitive) == 0) continue;
            // The data set of which this one is a copy, if any.
            QString copyOf;
            if (!registered.isEmpty()) {
                if (arrivingAt(registered) >= 0)
                    copyOf = blnReplaceSameName ? QString() : registered;
                else if (os::fileExists(os::joinPath(programFolder(), registered)))
                    copyOf = registered;
            } else if (!blnReplaceSameName) {
                for (int j = 0; j < i && copyOf.isEmpty(); ++j)
                    if (!holdsAFolder(names[j]) && kindOf(names[j]) == Kind::DataSet &&
                        uidOf.value(DataSetNameKey(names[j])).compare(uid, Qt::CaseInsensitive) == 0)
                        copyOf = names[j];
            }
            if (copyOf.isEmpty()) continue;
            const QString listed = os::baseName(copyOf);
            const int answer = modResize::MsgBoxCenterOnForm(
                QStringLiteral("The data set received") + QStringLiteral("\r\n\r\n") + name + QStringLiteral("\r\n\r\n") +
                    QStringLiteral("is a copy of the data set ") + listed +
                    QStringLiteral(" under another name. Taken in, it replaces ") + listed +
                    QStringLiteral(" and keeps the name ") + listed + QStringLiteral(", with its backups.") +
                    QStringLiteral("\r\n\r\n") + QStringLiteral("Do you wish to replace ") + listed +
                    QStringLiteral(" with it?"),
                forms::vbQuestion | forms::vbYesNo, extractProgName());
            if (answer != forms::vbYes) {
                writeLog(QStringLiteral("Extracted data set not taken in (the user kept ") + copyOf +
                         QStringLiteral("): ") + name);
                if (outcome) {
                    outcome->declined = true;
                    outcome->kept = listed;
                }
                emptyExtractArea();
                return false;
            }
            writeLog(QStringLiteral("Extracted data set taken in as ") + copyOf + QStringLiteral(": ") + name);
            try {
                // The first copy of the arrival gives way to the one chosen.
                const int first = arrivingAt(copyOf);
                if (first >= 0) {
                    writeLog(QStringLiteral("Extracted data set not taken in (") + name +
                             QStringLiteral(" takes its place): ") + names[first]);
                    removeFromExtractArea(names[first]);
                    names.removeAt(first);
                    if (first < i) --i;
                }
                os::moveFile(os::joinPath(ExtractFolder(), name), os::joinPath(ExtractFolder(), copyOf), true);
            } catch (const vb::Error& e) {
                emptyExtractArea();
                passOn(e, proc, false);
            }
            names[i] = copyOf;
            uidOf[DataSetNameKey(copyOf)] = uid;
            registeredOf[DataSetNameKey(copyOf)] = registered;
        }
    }

    // The names this arrival's data sets take in the program folder: a data
    // set that arrives under a name of its own keeps it (so do those of the
    // same restore or message arriving beside this one); a name set right,
    // or a free one found for a data set whose name another has, is never
    // one of them, nor one another data set of the arrival stands under in
    // the extract area.
    QSet<QString> claimed;   // in capitals
    if (outcome)
        for (const QString& other : outcome->alsoArriving) claimed.insert(DataSetNameKey(other));
    for (const QString& name : names) {
        if (holdsAFolder(name) || kindOf(name) != Kind::DataSet || receivedAs.contains(DataSetNameKey(name))) continue;
        if (Temp_Shared_Stuff::ListableDataSetName(name.left(name.size() - int(qstrlen(".VDF")))))
            claimed.insert(DataSetNameKey(name));
    }
    // Whether a name is had by another data set: one of another identity in
    // the folder (a data set of the arriving one's identity is replaced), a
    // name claimed, or another file of the extract area.
    auto hadByAnother = [&](const QString& candidate, const QString& current, const QString& folder) {
        if (candidate.compare(current, Qt::CaseInsensitive) != 0 &&
            (claimed.contains(DataSetNameKey(candidate)) || os::fileExists(os::joinPath(ExtractFolder(), candidate))))
            return true;
        const QString there = os::joinPath(os::nativePath(folder), candidate);
        if (!os::fileExists(there)) return false;
        QString registeredThere, arrivingUid;
        Xav_Functions::GetRegisteredDatasetFile(there, &registeredThere);
        Xav_Functions::GetRegisteredDatasetFile(os::joinPath(ExtractFolder(), current), &arrivingUid);
        return arrivingUid.isEmpty() || registeredThere.compare(arrivingUid, Qt::CaseInsensitive) != 0;
    };

    // Data sets first: one that cannot be put in place leaves nothing else
    // of its arrival behind.
    std::stable_partition(names.begin(), names.end(),
                          [](const QString& name) { return !holdsAFolder(name) && kindOf(name) == Kind::DataSet; });
    try {
        bool madeFolder[2] = {false, false};
        for (QString name : names) {
            if (holdsAFolder(name)) {
                writeLog(QStringLiteral("Extracted file refused (its name holds a folder): ") + name);
                continue;
            }
            const Kind kind = kindOf(name);
            if (kind == Kind::Stays) {
                writeLog(QStringLiteral("Extracted file left in the Extract area: ") + name);
                continue;
            }

            QString folder = strDestinationFolder;
            if (folder.isEmpty()) {
                const QString sub = subFolder(kind);
                folder = sub.isEmpty() ? programFolder() : os::joinPath(programFolder(), sub);
                const int which = kind == Kind::ReportDefinition ? 0 : 1;
                if (!sub.isEmpty() && !madeFolder[which]) {
                    xavora::fp->checkBackupDir(sub);
                    madeFolder[which] = true;
                }
            }

            if (kind != Kind::DataSet) {
                // Written beside its target and renamed over it (os::copyFile).
                const QString target = os::joinPath(os::nativePath(folder), name);
                if (os::fileExists(target) && os::isReadOnly(target)) os::setReadOnly(target, false);
                os::copyFile(os::joinPath(ExtractFolder(), name), target, true);
                os::deleteFile(os::joinPath(ExtractFolder(), name), true);
                g_placedInThisArrival << name;
                continue;
            }

            // A data set listed in the program folder keeps its name when the
            // data-set list can hold it (spaces and all); a name it cannot
            // hold is set right first, whatever is in place under it, and the
            // user is told the name it now has.
            if (canonicalFolder(folder) == canonicalFolder(programFolder())) {
                const QString base =
                    receivedAs.value(DataSetNameKey(name), name.left(name.size() - int(qstrlen(".VDF"))));
                QString setRight;
                if (!Temp_Shared_Stuff::ListableDataSetName(base, &setRight)) {
                    if (setRight.isEmpty())
                        vb::Raise(52, proc, QStringLiteral("Bad file name: ") + name + QStringLiteral("\r\n") +
                                                Temp_Shared_Stuff::DataSetNameRule());
                    // Never over another file nor another arrival's name: a
                    // free name when the one set right is had (the same data
                    // set's own file decides below, under its own name).
                    const QString renamed = freeDataSetFileName(
                        setRight + name.right(int(qstrlen(".VDF"))),
                        [&](const QString& candidate) { return hadByAnother(candidate, name, folder); });
                    claimed.insert(DataSetNameKey(renamed));
                    writeLog(QStringLiteral("Extracted data set named ") + renamed + QStringLiteral(": ") + base +
                             name.right(int(qstrlen(".VDF"))));
                    if (renamed != name)
                        os::moveFile(os::joinPath(ExtractFolder(), name), os::joinPath(ExtractFolder(), renamed), true);
                    modResize::MsgBoxCenterOnForm(
                        QStringLiteral("The data set received as '") + base + QStringLiteral("' has been named '") +
                            os::baseName(renamed) + QStringLiteral("': ") + Temp_Shared_Stuff::DataSetNameRule(),
                        forms::vbInformation);
                    name = renamed;
                }
            }
            const QString arriving = os::joinPath(ExtractFolder(), name);
            QString uid;
            bool isDataSet = false;
            const QString registered = Xav_Functions::GetRegisteredDatasetFile(arriving, &uid, &isDataSet);
            const bool ownName = !registered.isEmpty() && DataSetNameKey(registered) == DataSetNameKey(name);
            if (!ownName) {
                const QString inPlace = os::joinPath(os::nativePath(folder), name);
                // The same data set when the file of its name carries its
                // identity, or when the caller brings back the data set of
                // that name (its own level or backup) and the arriving copy
                // is registered under no other name.
                bool same = false;
                if (registered.isEmpty() && os::fileExists(inPlace)) {
                    QString placedUid;
                    Xav_Functions::GetRegisteredDatasetFile(inPlace, &placedUid);
                    if (!uid.isEmpty()) same = placedUid.compare(uid, Qt::CaseInsensitive) == 0;
                    if (!same && blnReplaceSameName) {
                        same = true;
                        // A level taken before the data set had its identity
                        // takes it back, so that it stays the data set the
                        // list knows.
                        if (uid.isEmpty() && !placedUid.isEmpty()) carryIdentity(arriving, placedUid);
                    }
                }
                if (!same) {
                    // Never over a different data set nor another arrival's
                    // name: a free name, told to the user.
                    const QString free = freeDataSetFileName(name, [&](const QString& candidate) {
                        return os::fileExists(os::joinPath(os::nativePath(folder), candidate)) ||
                               (candidate.compare(name, Qt::CaseInsensitive) != 0 &&
                                (claimed.contains(DataSetNameKey(candidate)) ||
                                 os::fileExists(os::joinPath(ExtractFolder(), candidate))));
                    });
                    if (free != name) {
                        os::moveFile(arriving, os::joinPath(ExtractFolder(), free), true);
                        writeLog(QStringLiteral("Extracted data set named ") + free + QStringLiteral(" (a different data "
                                                                                       "set has its name): ") + name);
                        modResize::MsgBoxCenterOnForm(
                            QStringLiteral("The data set received as '") + os::baseName(name) +
                                QStringLiteral("' has been named '") + os::baseName(free) +
                                QStringLiteral("': a different data set already has the name ") + os::baseName(name) +
                                QLatin1Char('.'),
                            forms::vbInformation);
                        claimed.insert(DataSetNameKey(free));
                        name = free;
                    }
                }
            }
            const QString target = os::joinPath(os::nativePath(folder), name);
            // In the program folder it is a listed data set of its own.
            const bool listed = canonicalFolder(folder) == canonicalFolder(programFolder());
            if (listed) os::replaceFile(placingNoteBeside(target), QByteArray());
            try {
                PutDataSetInPlace(os::joinPath(ExtractFolder(), name), target);
            } catch (const vb::Error&) {
                if (listed) QFile::remove(placingNoteBeside(target));
                throw;
            }
            if (listed) {
                Xav_Functions::EnsureDataSetIdentity(os::baseName(name));
                CloseDownMoment(QStringLiteral("Registered"));
                os::deleteFile(placingNoteBeside(target), true);
            }
            os::deleteFile(os::joinPath(ExtractFolder(), name), true);
            g_placedInThisArrival << name;
            if (outcome) outcome->placedDataSets << os::baseName(name);
        }
        CloseDownMoment(QStringLiteral("Put in place"));
    } catch (const vb::Error& e) {
        // What was not put in place (a data set refused because its target
        // is in use, say) does not stay behind in the extract area.
        emptyExtractArea();
        passOn(e, proc, false);
    }
    return true;
}

bool TakeThroughExtractArea(const QString& strFile, const QString& strName)
{
    const ExtractAreaInUse inUse;
    try {
        PrepareExtractArea();
        if (holdsAFolder(strName)) vb::Raise(52, QStringLiteral("TakeThroughExtractArea"), QStringLiteral("Bad file name: ") + strName);
        os::moveFile(strFile, os::joinPath(ExtractFolder(), strName), true);
    } catch (vb::Error& e) {
        if (os::fileExists(strFile)) os::deleteFile(strFile, true);
        e.AddSource(QStringLiteral("TakeThroughExtractArea"));
        throw;
    }
    return MoveFromExtractArea();
}

QString RefusalOfDataSet(const QString& strPath)
{
    try {
        jet::CheckFileFromOutside(os::nativePath(strPath), ulvshared::DataSetPassword());
    } catch (const vb::Error& e) {
        // The engine cannot tell a file made with another password from one
        // that is no data set at all: both read as noise with this key.
        if (e.Number() == 3031) return QStringLiteral("wrong password");
        return jet::RefusedForItsSchema(e) ? QStringLiteral("foreign code") : QStringLiteral("damaged");
    }
    return {};
}

QString RefusalText(const QString& strCause)
{
    if (strCause == QLatin1String("wrong password"))
        return QStringLiteral("cannot be opened with this installation's password (it was made with another "
                              "password, or it is not a data set). Nothing has been changed.");
    if (strCause == QLatin1String("too large"))
        return QStringLiteral("is too large to be unpacked. Nothing has been changed.");
    if (strCause == QLatin1String("foreign code"))
        return QStringLiteral("carries code that this program does not write, and cannot be used. "
                              "Nothing has been changed.");
    return QStringLiteral("is damaged and cannot be used. Nothing has been changed.");
}

void RemoveStoppedPutInPlace(const QString& strTarget)
{
    const QString working = workingNameBeside(os::nativePath(strTarget));
    if (os::fileExists(working)) os::deleteFile(working, true);
}

void PutDataSetInPlace(const QString& strArriving, const QString& strTarget)
{
    const QString proc = QStringLiteral("PutDataSetInPlace");
    const QString target = os::nativePath(strTarget);
    // A data set that a program has open is in use: replacing it under that
    // program would spoil what it sees.
    if (os::fileExists(target) && os::LockFile::isLocked(target))
        vb::Raise(70, proc, QStringLiteral("Permission denied: ") + target + QStringLiteral(" is in use"));

    // The copy is written beside the target under a working name, read back
    // and written to the disk before it takes the target's place by one
    // rename: the data set keeps its name, old or new, at every moment.
    // A copy that fails on the way (a full disk, say) leaves no working file.
    const QString working = workingNameBeside(target);
    try {
        if (os::fileExists(working)) os::deleteFile(working, true);
        os::copyFile(strArriving, working, true);
        QFile::setPermissions(working, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        CloseDownMoment(QStringLiteral("Copied beside"));
        if (!sameContent(strArriving, working))
            vb::Raise(3049, proc, QStringLiteral("The copy of ") + os::fileName(target) + QStringLiteral(" is not whole"));
        os::flushToDisk(working);
    } catch (const vb::Error&) {
        QFile::remove(working);
        throw;
    }
    CloseDownMoment(QStringLiteral("Checked"));

    // A log or journal left beside the file being replaced belongs to it: the
    // engine first takes it into that file (or rolls it back), so that the
    // old data set stays whole until the rename, and what is left is removed.
    if (os::fileExists(target)) {
        bool sideFiles = false;
        for (const char* side : {"-wal", "-shm", "-journal"})
            sideFiles = sideFiles || os::fileExists(target + QLatin1String(side));
        if (sideFiles) {
            try {
                jet::DatabasePtr old = jet::Database::Open(target, ulvshared::DataSetPassword());
                old->Close();
            } catch (const vb::Error&) {
                // A file that does not open is replaced as it is.
            }
            CloseDownMoment(QStringLiteral("Old log taken in"));
            for (const char* side : {"-wal", "-shm", "-journal"})
                if (os::fileExists(target + QLatin1String(side))) os::deleteFile(target + QLatin1String(side), true);
        }
    }
    try {
        if (os::fileExists(target) && os::isReadOnly(target)) os::setReadOnly(target, false);
        os::moveFile(working, target, true);
    } catch (const vb::Error&) {
        QFile::remove(working);
        throw;
    }
    CloseDownMoment(QStringLiteral("Renamed"));
}

} // namespace BackupPMain
