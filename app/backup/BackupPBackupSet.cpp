// External backup sets: see BackupPBackupSet.h.
#include "app/backup/BackupPBackupSet.h"

#include "app/Globals.h"
#include "app/backup/BackupPBackupDisk.h"
#include "app/backup/BackupPMain.h"
#include "app/startup/InMemoryLists.h"
#include "app/ui/modResize.h"
#include "app/utilities/DataSetFileName.h"
#include "app/utilities/RegistryAccess.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/FileCheck.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QUuid>

bool g_blnLegacyBackupNames = false;

namespace {

const QString kBackupSetSource = QStringLiteral("<3>BackupPBackupSet");
const QString kBackupSetCrLf = QStringLiteral("\r\n");

QString backupSetProgName() { return xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora"); }

int backupSetMsg(const QString& text, int buttons)
{
    return modResize::MsgBoxCenterOnForm(text, buttons, backupSetProgName());
}

void backupSetLog(const QString& text)
{
    if (xavora::pf) xavora::pf->WriteLogFile(OVL_ALWAYS_LOG, text);
}

QString backupSetProgramFolder() { return os::appPath(); }

QString backupSetWorkingArchive()
{
    return os::joinPath(os::joinPath(backupSetProgramFolder(), QStringLiteral("backup")), QStringLiteral("tmp.zip"));
}

// Today as the log writes it: mm-dd-yyyy.
QString backupSetLogDate() { return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")); }

// The prefixes of the data slices and control files by the legacy flag.
QString backupSetDataPrefix() { return g_blnLegacyBackupNames ? QStringLiteral("SBACK") : QStringLiteral("XavSBACK"); }
QString backupSetControlPrefix() { return g_blnLegacyBackupNames ? QStringLiteral("SCONT") : QStringLiteral("XavSCONT"); }

// A folder given for folder mode, ending in a backslash or slash.
QString backupSetFolderPlace(const QString& folder)
{
    const QString f = folder.trimmed();
    if (f.endsWith(QLatin1Char('\\')) || f.endsWith(QLatin1Char('/'))) return f;
    return f + (f.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
}

// The kind of drive that holds a root: a drive letter's own kind, or for a
// folder the kind of the drive whose folder holds it (fixed when none does).
os::DriveKind backupSetDriveKind(const QString& root, bool folderMode)
{
    const QList<os::Drive> drives = os::drives();
    if (!folderMode) {
        const QString letter = root.left(1).toUpper();
        for (const os::Drive& d : drives)
            if (d.letter.toUpper() == letter) return d.kind;
        return os::DriveKind(1);   // no root directory
    }
    const QString native = QFileInfo(os::nativePath(root)).absoluteFilePath();
    os::DriveKind kind = os::DriveKind::Fixed;
    qsizetype best = -1;
    for (const os::Drive& d : drives) {
        const QString folder = QFileInfo(d.folder).absoluteFilePath();
        if (folder.isEmpty() || folder == QLatin1String("/")) continue;
        if ((native == folder || native.startsWith(folder + QLatin1Char('/'))) && folder.size() > best) {
            best = folder.size();
            kind = d.kind;
        }
    }
    return kind;
}

// Reads the lines of a text file (CR LF or LF).
QStringList backupSetReadLines(const QString& path)
{
    const QByteArray bytes = os::readFile(path);
    QString text = vb::FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The form a list written before every letter was kept gives a file's name:
// "?" for each letter outside Latin-1 ("O?BRIEN.VDF" for O\u2019BRIEN.VDF),
// the only letters that writer could not write.
QString backupSetEarlierListForm(const QString& bare)
{
    QString out = bare;
    for (QChar& c : out)
        if (c.unicode() > 0xFF) c = QLatin1Char('?');
    return out;
}

// A line's text in capitals, as the names of files are told apart.
QString backupSetLineKey(const QString& text) { return Temp_Shared_Stuff::DataSetNameKey(text); }

// The lines of a set's file list by their text in capitals, and how many
// lines of each text it holds.
QHash<QString, int> backupSetLines(const QStringList& list)
{
    QHash<QString, int> lines;
    for (const QString& line : list) ++lines[backupSetLineKey(line)];
    return lines;
}

// The line of a set's file list (its text in capitals) that names a file of
// the archive: the file's own name, or, where the list has no line of that
// name, the form an earlier list gave it; empty when no line names it.
QString backupSetLineOf(const QHash<QString, int>& lines, const QString& bare)
{
    const QString own = backupSetLineKey(bare);
    if (lines.contains(own)) return own;
    const QString earlier = backupSetLineKey(backupSetEarlierListForm(bare));
    if (earlier != own && lines.contains(earlier)) return earlier;
    return {};
}

// Whether a data set of the list is password protected (they all are when
// the installation has a data-set password).
bool backupSetHoldsProtectedData(const QStringList& files)
{
    if (ulvshared::DataSetPassword().isEmpty()) return false;
    for (const QString& f : files)
        if (f.toUpper().endsWith(QStringLiteral(".VDF"))) return true;
    return false;
}

// The drive noted on entry, made current again on the way out.
class BackupSetKeepFolder {
public:
    BackupSetKeepFolder() : m_folder(QDir::currentPath()) {}
    ~BackupSetKeepFolder() { QDir::setCurrent(m_folder); }
    BackupSetKeepFolder(const BackupSetKeepFolder&) = delete;
    BackupSetKeepFolder& operator=(const BackupSetKeepFolder&) = delete;

private:
    QString m_folder;
};

} // namespace

BackupPBackupSet::BackupPBackupSet() = default;
BackupPBackupSet::~BackupPBackupSet() = default;

QString BackupPBackupSet::BackupSetLetter() const { return m_strSetLetter.trimmed().toUpper(); }

QString BackupPBackupSet::RootPath() const
{
    QString root = m_strRoot.trimmed();
    if (root.isEmpty()) root = QStringLiteral("A:\\");
    if (!root.endsWith(QLatin1Char('\\')) && !root.endsWith(QLatin1Char('/'))) root += QLatin1Char('\\');
    return root;
}

QString BackupPBackupSet::BackupSetNo() const
{
    return m_strSetNo.isEmpty() ? QStringLiteral("000") : m_strSetNo;
}

void BackupPBackupSet::NextDiskPlease(const QString& inmess)
{
    QString prompt = inmess;
    if (prompt.isEmpty()) {
        prompt = QStringLiteral("Insert Disk ") + QString::number(m_lngDiskNo);
        if (!BackupSetLetter().isEmpty()) prompt += QStringLiteral(" of Set ") + BackupSetLetter();
        prompt += QStringLiteral(" Into Drive ") + RootPath() + m_strPromptSuffix;
    }
    if (backupSetMsg(prompt, forms::vbOKCancel | forms::vbInformation) == forms::vbCancel)
        vb::Raise(18, kBackupSetSource + QStringLiteral(": NextDiskPlease: User cancelled"), QString());
}

QString BackupPBackupSet::ControlFile(bool islastdisk) const
{
    QString text;
    auto line = [&text](const QString& s) { text += s + kBackupSetCrLf; };
    line(m_strGUID);
    line(m_strBackupDate);
    line(m_strBackupTime);
    line(QStringLiteral("DISK: ") + QString::number(m_lngDiskNo));
    line(islastdisk ? QStringLiteral("END OF BACKUP SET") : QStringLiteral("NEXT DISK: ") + QString::number(m_lngDiskNo + 1));
    line(QStringLiteral("<FILELIST>"));
    for (const QString& name : m_colFileList) line(name);
    line(QStringLiteral("</FILELIST>"));
    return text;
}

QStringList BackupPBackupSet::FileListOf(const QStringList& controlLines)
{
    QStringList names;
    bool inList = false;
    for (const QString& line : controlLines) {
        if (!inList) {
            inList = line == QLatin1String("<FILELIST>");
            continue;
        }
        if (line == QLatin1String("</FILELIST>")) break;
        if (!line.isEmpty()) names << line;
    }
    return names;
}

long BackupPBackupSet::ControlFileLen() const { return long(ControlFile(true).size()); }

void BackupPBackupSet::StartNewSet()
{
    m_colFileList.clear();
    m_strGUID = NewGUID();
    const QDateTime now = QDateTime::currentDateTime();
    m_strBackupDate = now.toString(QStringLiteral("MM-dd-yyyy"));
    m_strBackupTime = now.toString(QStringLiteral("HH:mm:ss"));
    m_lngDiskNo = 0;
    m_strSetNo.clear();
    m_strRoot.clear();
    m_strSetLetter.clear();
}

QString BackupPBackupSet::NewGUID()
{
    const QUuid u = QUuid::createUuid();
    if (u.isNull()) {
        backupSetMsg(kBackupSetSource + QStringLiteral("CoCreateGuid error: ") + QString::number(-1), forms::vbOKOnly);
        return {};
    }
    auto hex = [](quint64 v) { return QString::number(v, 16).toUpper(); };
    QString bytes3to8;
    for (int i = 2; i < 8; ++i) bytes3to8 += hex(u.data4[i]);
    return QLatin1Char('{') + hex(u.data1) + QLatin1Char('-') + hex(u.data2) + QLatin1Char('-') + hex(u.data3) +
           QLatin1Char('-') + hex(u.data4[0]) + hex(u.data4[1]) + QLatin1Char('-') + bytes3to8 + QLatin1Char('}');
}

QString BackupPBackupSet::NextSetNumber(const QString& root) const
{
    long highest = -1;
    for (const QString& prefix : {backupSetDataPrefix(), backupSetControlPrefix()}) {
        for (const QString& name : os::listMatching(root + prefix + QStringLiteral("???.*"))) {
            const QString digits = name.mid(prefix.size(), 3);
            long n = 0;
            for (const QChar c : digits) {
                if (!c.isDigit()) break;
                n = n * 10 + c.digitValue();
            }
            highest = std::max(highest, n);
        }
    }
    const QString text = QStringLiteral("00") + QString::number(highest + 1);
    return text.right(3);
}

bool BackupPBackupSet::BackupDriveCheck()
{
    m_strPromptSuffix.clear();
    const QString root = RootPath();
    const os::DriveKind kind = backupSetDriveKind(root, m_blnMyDocumentsSet);
    switch (int(kind)) {
    case int(os::DriveKind::Removable):
        m_strPromptSuffix = kBackupSetCrLf + QStringLiteral("WARNING: All old Ulvor backup files on disk will be deleted.");
        return true;
    case int(os::DriveKind::Fixed):
    case int(os::DriveKind::Remote):
    case int(os::DriveKind::CdRom):
        if (m_strSetNo.isEmpty()) m_strSetNo = NextSetNumber(root);
        return true;
    case int(os::DriveKind::RamDisk):
        backupSetMsg(QStringLiteral("You cannot backup to ") + root + QStringLiteral(" because it") + kBackupSetCrLf +
                         QStringLiteral("is a RAM drive and all information will be lost") + kBackupSetCrLf +
                         QStringLiteral("when you turn the computer off."),
                     forms::vbCritical);
        return false;
    case int(os::DriveKind::Unknown):
        vb::Raise(68, kBackupSetSource + QStringLiteral(":BackupDriveCheck: ") + root + QStringLiteral(" is unknown"), QString());
    case 1:
        vb::Raise(68, kBackupSetSource + QStringLiteral(": BackupDriveCheck: ") + root + QStringLiteral(" no root directory"),
                  QString());
    default:
        vb::Raise(68,
                  kBackupSetSource + QStringLiteral(": BackupDriveCheck: Don't understand reponse from GetDriveType - ") +
                      QString::number(int(kind)),
                  QString());
    }
}

bool BackupPBackupSet::Backup(const QString& inFileSpec, const QString& inBackupDriveRoot, const QString& varstrBackupSetIn,
                              bool& blnNowtToDoOut, const QString& strExtraZipParamsIn)
{
    BackupSetKeepFolder keep;
    bool result = false;
    blnNowtToDoOut = false;
    try {
        const QString folder = backupSetProgramFolder();
        QDir::setCurrent(folder);
        const QStringList patterns = inFileSpec.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList zipList;
        for (const QString& p : patterns) zipList << os::joinPath(folder, p.trimmed());

        StartNewSet();
        if (m_blnMyDocumentsSet) {
            m_strRoot = inBackupDriveRoot;
            m_strSetNo = QStringLiteral("000");
        } else {
            m_strRoot = inBackupDriveRoot.left(1).toUpper() + QLatin1Char(':');
        }
        m_strSetLetter = varstrBackupSetIn;
        if (!BackupDriveCheck()) return false;

        for (const QString& p : patterns)
            for (const QString& name : os::listMatching(os::joinPath(folder, p.trimmed()), os::Files))
                if (!os::matchesWildcard(name.toUpper(), QStringLiteral("DEMO*.") + QStringLiteral("VDF")) &&
                    !m_colFileList.contains(name))
                    m_colFileList << name;
        if (m_colFileList.isEmpty()) {
            blnNowtToDoOut = true;
            return false;
        }

        // The archive is a working copy of this backup only: it goes when the
        // backup ends, however it ends.
        const QString archive = backupSetWorkingArchive();
        const BackupPMain::RemovedAtEnd removeArchive(archive);
        QString switches = QStringLiteral("-exclude=demo*.") + QStringLiteral("VDF");
        if (!strExtraZipParamsIn.isEmpty()) switches += QLatin1Char(' ') + strExtraZipParamsIn;
        if (!xavora::fp->zipfile(zipList.join(QLatin1Char('|')), vb::Variant(os::toOriginal(archive)), switches))
            return false;
        const bool ownerOnly = backupSetHoldsProtectedData(m_colFileList);
        if (ownerOnly) QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        BackupPBackupDisk disk;
        disk.OwnerOnly(ownerOnly);
        disk.go(*this, vb::Variant(os::toOriginal(archive)));
        result = true;

        const QString letter = BackupSetLetter();
        if (!letter.isEmpty()) {
            const long hive = RegistryAccess::HKEY_LOCAL_MACHINE;
            RegistryAccess::RegSetData(QStringLiteral("BackupDrive"), inBackupDriveRoot, hive);
            RegistryAccess::RegSetData(QStringLiteral("BackupNextSet"),
                                       letter == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A"), hive);
            RegistryAccess::RegSetData(letter == QLatin1String("A") ? QStringLiteral("BackupLastIDA")
                                                                    : QStringLiteral("BackupLastIDB"),
                                       m_strGUID, hive);
            RegistryAccess::RegSetData(QStringLiteral("BackupLastID"), m_strGUID, hive);
            const QDate today = QDate::currentDate();
            RegistryAccess::RegSetData(QStringLiteral("BackupLastDate"),
                                       QString::number(today.day()) + QLatin1Char('/') + QString::number(today.month()) +
                                           QLatin1Char('/') + QString::number(today.year()),
                                       hive);
        }
    } catch (const vb::Error& e) {
        if (e.Number() != 18)
            backupSetMsg(kBackupSetSource + QStringLiteral(": Backup: VB Error caught from: ") + e.Source() +
                             QStringLiteral(": ") + QString::number(e.Number()) + kBackupSetCrLf + e.Description(),
                         forms::vbOKOnly);
    }
    return result;
}

bool BackupPBackupSet::Restore(const QString& inFileNameIn, const QString& inBackupSetNoIn,
                               const QString& inBackupDriveRootIn)
{
    BackupSetKeepFolder keep;
    struct ClearLegacy {
        ~ClearLegacy() { g_blnLegacyBackupNames = false; }
    } clearLegacy;
    try {
        const QString fileName = inFileNameIn.trimmed();
        const QString setNo = inBackupSetNoIn.trimmed();
        QString root = inBackupDriveRootIn.trimmed();
        if (!m_blnMyDocumentsSet) root = root.toUpper() + QLatin1Char(':');
        m_lngDiskNo = 0;
        m_strSetNo = setNo;
        m_strRoot = root;
        m_strGUID.clear();
        m_colFileList.clear();

        const QString unwritable = BackupPMain::ProgramFolderUnwritable(QStringLiteral("Nothing has been restored."));
        if (!unwritable.isEmpty()) {
            backupSetMsg(unwritable, forms::vbExclamation);
            return false;
        }

        // The room a restore needs is there before anything is written: a
        // backup on one disk is read as it is; the joined archive of one on
        // several is read below.
        const bool full = fileName == QLatin1String("*.*");
        const QString chosenLine = backupSetLineKey(fileName);
        // Each line of the file list restores one file of the archive, the
        // one it names.  Where more files fit a line's text than the list
        // has lines of it (two names an earlier list wrote alike), it cannot
        // be told which is which: none of them comes back.
        QHash<QString, int> lines;
        QHash<QString, QStringList> filesOfLine;   // the archive's files (bare) by the line naming them
        auto lineOf = [&](const QString& bare) { return backupSetLineOf(lines, bare); };
        auto wanted = [&](const QString& bare) {
            const QString line = lineOf(bare);
            if (line.isEmpty() || (!full && line != chosenLine)) return false;
            return filesOfLine.value(line).size() <= (full ? lines.value(line) : 1);
        };
        // Before the list is read: what the chosen line may bring.
        auto mayBeWanted = [&](const QString& bare) {
            return full || backupSetLineKey(bare) == chosenLine ||
                   backupSetLineKey(backupSetEarlierListForm(bare)) == chosenLine;
        };
        auto unpackedSize = [&](const QString& archive, bool listedOnly) {
            qint64 bytes = 0;
            for (const os::ZipEntry& entry : os::zipList(archive)) {
                if (entry.isFolder) continue;
                const QString bare = os::fileName(entry.name);
                if (!(listedOnly ? wanted(bare) : mayBeWanted(bare))) continue;
                bytes += entry.size;
            }
            return bytes;
        };
        auto refuseForRoom = [&](qint64 bytes, int timesOver) {
            const QString noRoom = BackupPMain::NoRoomForRestore(bytes, timesOver);
            if (noRoom.isEmpty()) return false;
            backupSetMsg(noRoom, forms::vbExclamation);
            return true;
        };
        {
            const QString slice = RootPath() + backupSetDataPrefix() + BackupSetNo() + QStringLiteral(".001");
            if (os::fileExists(slice)) {
                qint64 bytes = -1;
                try {
                    bytes = unpackedSize(slice, false);
                } catch (const vb::Error&) {
                    bytes = -1;   // the first of several disks
                }
                if (bytes >= 0 && refuseForRoom(bytes, 4)) return false;
            }
        }

        // The joined archive and the extract area are this restore's only.
        const BackupPMain::ExtractAreaInUse inUse;
        const BackupPMain::RemovedAtEnd removeArchive(backupSetWorkingArchive());
        {
            BackupPBackupDisk disk;
            disk.goRestore(*this, vb::Variant(0L));
        }

        BackupPMain::PrepareExtractArea();
        const QString extract = BackupPMain::ExtractFolder();
        QDir::setCurrent(extract);
        QString notExtracted;
        // The archive's files this restore brings, by the line naming them.
        QHash<QString, QStringList> found;
        try {
            // Only what the control file lists comes back, however the
            // archive was made: every entry's name is checked before anything
            // is written.  The list names the files bare; the archive keeps
            // the report definitions and pictures in their folders.
            lines = backupSetLines(m_colFileList);
            const QList<os::ZipEntry> entries = os::zipList(backupSetWorkingArchive());
            for (const os::ZipEntry& entry : entries) {
                if (entry.isFolder) continue;
                const QString bare = os::fileName(entry.name);
                const QString line = lineOf(bare);
                if (!line.isEmpty()) filesOfLine[line] << bare;
            }
            QStringList names;
            for (const os::ZipEntry& entry : entries) {
                if (entry.isFolder) continue;
                const QString bare = os::fileName(entry.name);
                const QString line = lineOf(bare);
                if (line.isEmpty()) {
                    if (full || mayBeWanted(bare))
                        backupSetLog(QStringLiteral("External restore: ") + entry.name +
                                     QStringLiteral(" not restored (the backup's file list does not name it)"));
                    continue;
                }
                if (!full && line != chosenLine) continue;
                if (!wanted(bare)) {
                    backupSetLog(QStringLiteral("External restore: ") + entry.name +
                                 QStringLiteral(" not restored (the line of the backup's file list that names it, ") +
                                 line + QStringLiteral(", fits more of its files than it has lines of that name)"));
                    continue;
                }
                names << entry.name;
                found[line] << bare;
            }
            // One line that fits several files restores none of them, and the
            // user is told which.
            if (!full && filesOfLine.value(chosenLine).size() > 1) {
                backupSetMsg(QStringLiteral("The line ") + fileName +
                                 QStringLiteral(" of the backup's list fits more than one of its data sets:") +
                                 kBackupSetCrLf + kBackupSetCrLf + filesOfLine.value(chosenLine).join(kBackupSetCrLf) +
                                 kBackupSetCrLf + kBackupSetCrLf +
                                 QStringLiteral("It cannot be told which one it names: none of them has been restored."),
                             forms::vbExclamation);
                BackupPMain::PrepareExtractArea();
                return false;
            }
            if (names.isEmpty())
                vb::Raise(53, QStringLiteral("Restore"),
                          full ? QStringLiteral("the backup's file list names none of its files")
                               : QStringLiteral("File not found: ") + fileName);
            // The joined archive is written: the files and their copies
            // beside the data sets they replace are what is left to find room for.
            if (refuseForRoom(unpackedSize(backupSetWorkingArchive(), true), 3)) return false;
            os::zipExtract(backupSetWorkingArchive(), extract, true, names);
            const QString twice = BackupPMain::TakeFilesOutOfFolders();
            if (!twice.isEmpty())
                vb::Raise(58, QStringLiteral("Restore"), QStringLiteral("it holds two files named ") + twice);
        } catch (const vb::Error& e) {
            if (BackupPMain::IsDiskFilled(e)) throw;
            // A failed extraction is told to the user with its cause.
            notExtracted = e.Description();
        }
        if (!notExtracted.isNull()) {
            BackupPMain::PrepareExtractArea();
            backupSetMsg(QStringLiteral("The backup cannot be unpacked: ") + notExtracted + kBackupSetCrLf + kBackupSetCrLf +
                             QStringLiteral("File Was Not Restored"),
                         forms::vbCritical);
            return false;
        }

        // A data set that came from the backup media is read whole before it
        // replaces anything: one that fails refuses the whole restore, and
        // the data sets in place stay as they were.
        for (const QString& name : os::listFolder(extract, QStringLiteral("*.VDF"), os::Files)) {
            const QString why = BackupPMain::RefusalOfDataSet(os::joinPath(extract, name));
            if (why.isEmpty()) continue;
            backupSetLog(QStringLiteral("External restore refused: ") + name + QStringLiteral(" failed its check (") + why +
                         QLatin1Char(')'));
            backupSetMsg(QStringLiteral("The data set ") + name + QStringLiteral(" in this backup") + kBackupSetCrLf +
                             BackupPMain::RefusalText(why) + kBackupSetCrLf + kBackupSetCrLf +
                             QStringLiteral("File Was Not Restored"),
                         forms::vbCritical);
            BackupPMain::PrepareExtractArea();
            return false;
        }

        // A backup set holds this installation's own data sets: each comes
        // back over the data set of its name.
        if (!BackupPMain::MoveFromExtractArea(QString(), false, true)) {
            backupSetMsg(QStringLiteral("File Was Not Restored"), forms::vbCritical);
            return false;
        }
        // What came back, counted against what the list names: a line whose
        // file the archive does not hold (or could not be told), or a data
        // set left unplaced, did not.
        QStringList missing;
        QHash<QString, int> counted;
        for (const QString& line : m_colFileList) {
            const QString text = backupSetLineKey(line);
            if (!full && text != chosenLine) continue;
            const QStringList& got = found[text];
            const int at = counted[text]++;
            if (!full && at > 0) continue;   // one line restores one file
            if (at >= got.size())
                missing << line;
            else if (got[at].toUpper().endsWith(QStringLiteral(".VDF")) && os::fileExists(os::joinPath(extract, got[at])))
                missing << got[at];
        }
        if (!missing.isEmpty()) {
            backupSetLog((full ? QStringLiteral("Full restore") : QStringLiteral("Restore of ") + fileName) +
                         QStringLiteral(" from External Backup On ") + backupSetLogDate() +
                         QStringLiteral(" incomplete, not restored: ") + missing.join(QStringLiteral(", ")));
            backupSetMsg(QStringLiteral("The restore is not complete. These files of the backup have not been restored:") +
                             kBackupSetCrLf + kBackupSetCrLf + missing.join(kBackupSetCrLf),
                         forms::vbExclamation);
            return false;
        }
        if (full) {
            backupSetLog(QStringLiteral("Full restore from External Backup On ") + backupSetLogDate());
            backupSetMsg(QStringLiteral("Full Restore Successful"), forms::vbInformation);
        } else {
            backupSetLog(QStringLiteral("DataSet ") + fileName + QStringLiteral(" restored from External Backup On ") +
                         backupSetLogDate());
            backupSetMsg(QStringLiteral("File Restored Successfully"), forms::vbInformation);
        }
        return true;
    } catch (const vb::Error& e) {
        // A disk that filled while the restore worked: what is in place stays.
        if (BackupPMain::IsDiskFilled(e)) {
            BackupPMain::TellDiskFilled(e, kBackupSetSource + QStringLiteral(": Restore"));
            return false;
        }
        if (e.Number() != 1001)
            backupSetMsg(kBackupSetSource + QStringLiteral(": Restore: VB Error caught from: ") + e.Source() +
                             QStringLiteral(": ") + QString::number(e.Number()),
                         forms::vbOKOnly);
        return false;
    }
}

void BackupPBackupSet::RestoreGetRestores(std::shared_ptr<jet::ado::Recordset>& rsOut, const QString& strDriveLetterIn)
{
    const QString place = m_blnMyDocumentsSet ? backupSetFolderPlace(strDriveLetterIn)
                                              : strDriveLetterIn.trimmed() + QStringLiteral(":\\");
    rsOut = VarSet::NewInMemoryList({{"FileName", jet::ado::adVarChar, 50},
                                     {"SetNo", jet::ado::adVarChar, 3},
                                     {"FullDescription", jet::ado::adVarChar, 38}});
    const long hive = RegistryAccess::HKEY_LOCAL_MACHINE;
    for (;;) {
        try {
            g_blnLegacyBackupNames = false;
            QStringList found = os::listMatching(place + QStringLiteral("XavSCONT*.001"));
            if (found.isEmpty()) {
                found = os::listMatching(place + QStringLiteral("SCONT*.001"));
                g_blnLegacyBackupNames = true;
            }
            const QString idA = RegistryAccess::RegGetData(QStringLiteral("BackupLastIDA"), hive);
            const QString idB = RegistryAccess::RegGetData(QStringLiteral("BackupLastIDB"), hive);
            const QString idLast = RegistryAccess::RegGetData(QStringLiteral("BackupLastID"), hive);
            for (const QString& name : found) {
                const QStringList lines = backupSetReadLines(place + name);
                const QString id = lines.value(0);
                QString label = QStringLiteral("Backed Up");
                if (id == idA) label = QStringLiteral("Set A -  ");
                else if (id == idB) label = QStringLiteral("Set B -  ");
                else if (id == idLast) label = QStringLiteral("Latest - ");
                const QString date = lines.value(1);
                const QString shown = date.mid(3, 2) + QLatin1Char('/') + date.left(2) + QLatin1Char('/') + date.mid(6);
                const QString description = label + QStringLiteral(" On ") + shown.rightJustified(10, QLatin1Char(' ')) +
                                            QStringLiteral(" at ") + lines.value(2);
                VarSet::AddListRow(*rsOut, {vb::Variant(name), vb::Variant(name.left(name.size() - 4).right(3)),
                                            vb::Variant(description)});
            }
            break;
        } catch (const vb::Error& e) {
            if (e.Number() != 52 && e.Number() != 68 && e.Number() != 71) throw;
            if (backupSetMsg(QStringLiteral("Please Place the Backup Disk in Drive ") + strDriveLetterIn,
                             forms::vbRetryCancel | forms::vbInformation) != forms::vbRetry)
                break;
        }
    }
    VarSet::ToFirstRow(*rsOut);
}

void BackupPBackupSet::RestoreGetFileList(std::shared_ptr<jet::ado::Recordset>& rsadoOut, const QString& strFileNameIn,
                                          const QString& strDriveLetterIn)
{
    // Each line holds the longest name of a data set's file.
    const int width = Temp_Shared_Stuff::kDataSetFileNameMaxLength;
    rsadoOut = VarSet::NewInMemoryList({{"Code", jet::ado::adVarChar, width}, {"FullDescription", jet::ado::adVarChar, width}});
    try {
        if (!strFileNameIn.trimmed().isEmpty()) {
            VarSet::AddListRow(*rsadoOut, {vb::Variant(QStringLiteral("*.*")), vb::Variant(QStringLiteral("All Data"))});
            const QString path = (m_blnMyDocumentsSet ? backupSetFolderPlace(strDriveLetterIn)
                                                      : strDriveLetterIn.trimmed() + QStringLiteral(":\\")) +
                                 strFileNameIn.trimmed();
            if (!os::fileExists(path)) vb::Raise(52, QStringLiteral("RestoreGetFileList"), QStringLiteral("Bad file name or number"));
            for (const QString& line : FileListOf(backupSetReadLines(path))) {
                if (!os::matchesWildcard(line.toUpper(), QStringLiteral("*.VDF"))) continue;
                // A name longer than a data set's may be comes back only with
                // the whole set (set right as it arrives); the list stays open
                // to the rest.
                if (line.size() > width) {
                    backupSetLog(QStringLiteral("External restore list: ") + line +
                                 QStringLiteral(" not listed (its name is longer than a data set's may be)"));
                    continue;
                }
                VarSet::AddListRow(*rsadoOut, {vb::Variant(line), vb::Variant(line)});
            }
        }
    } catch (const vb::Error& e) {
        if (e.Number() != 52 && e.Number() != 68 && e.Number() != 71) throw;
    }
    rsadoOut->setSort(QStringLiteral("Code"));
    VarSet::ToFirstRow(*rsadoOut);
}
