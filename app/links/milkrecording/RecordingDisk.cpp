// Recording disks: the file table, the search of the removable drives, the
// open-file dialog and the placing of one file in the spool folder.
#include "app/links/milkrecording/RecordingDisk.h"

#include "app/Globals.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace xavora {
// Finds one milk recording file on a removable drive or through the open-file dialog and places it
// in the SPOOL folder, copied or unpacked. UnpackNMRDisk drives the work: BuildRecordingFileTable
// gives names to the rows in use, FindRecordingFiles matches files against those names, and
// ExtractArchive or a plain copy fills the spool. The row number travels with each found path and
// decides both the treatment and the file code handed back, so the order of the rows matters. The
// search may also rewrite row 5 of the table, which later attempts then use.
QString g_strLoadSourceName;
}

namespace NMR_Handling {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kNul = QChar(0);

QString programFolder() { return os::toOriginal(ulvshared::AppPath()); }
QString spoolFolder() { return programFolder() + QStringLiteral("\\SPOOL"); }

bool hasWildcard(const QString& name) { return name.contains(QLatin1Char('*')); }

// The name fits the medium name: equal, or within its wildcard pattern, case ignored.
bool fits(const QString& name, const QString& medium)
{
    // An empty medium name marks a row that is not in use, so it must match nothing.
    if (medium.isEmpty()) return false;
    if (hasWildcard(medium)) return os::matchesWildcard(name, medium);
    return name.compare(medium, Qt::CaseInsensitive) == 0;
}

void addFound(FoundFiles& found, const QString& path, int row)
{
    // UnpackNMRDisk places a file only when exactly one entry is found, so a path that fits two
    // rows must not count twice.
    for (const auto& f : found)
        if (f.first == path) return;   // a path keeps its first row
    found.emplace_back(path, row);
}

// The drives a search looks at: removable or CD-ROM, and ready.
QList<os::Drive> mediaDrives()
{
    QList<os::Drive> out;
    // The ready test keeps drives without a medium out of the later folder listings.
    for (const os::Drive& d : os::drives())
        if ((d.kind == os::DriveKind::Removable || d.kind == os::DriveKind::CdRom) && d.ready) out << d;
    return out;
}

// The part of a file name before its first "." ("EXL" taken off the front of
// an "EXL" name) is a number: the name of a UDF disk's file.
bool udfStyleName(const QString& name)
{
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    // "EXL123456.TXT" is tested as "123456" and passes; "EXL.TXT" leaves nothing to test and is
    // refused below.
    if (stem.startsWith(QStringLiteral("EXL"), Qt::CaseInsensitive)) stem = stem.mid(3);
    if (stem.isEmpty()) return false;
    bool ok = false;
    stem.toDouble(&ok);
    return ok;
}

// What the medium holds when unpacking failed: a UDF disk asks for the herd
// number of the enterprise's address.
void diagnoseDisk(int intLoadKind, const QString& root, QString& strMessage)
{
    // Text is added to strMessage, never put in its place, so what the caller passed in stays in
    // front.
    QStringList names;
    if (intLoadKind == kLoadRecordings || intLoadKind == kLoadResults) {
        names = os::listFolder(root, QStringLiteral("*.DAT"));
    } else if (intLoadKind == kLoadPreviousLactations) {
        names = os::listFolder(root, QStringLiteral("EXL*.TXT"));
        if (names.isEmpty())
            strMessage += kCrLf + QStringLiteral("UDF Load:") + kCrLf +
                          QStringLiteral("No UDF style previous lactation files (EXL*.TXT) have been found on the disk.") +
                          kCrLf + QStringLiteral("If loading from a UDF disk please ensure that this file is present.");
    }
    bool udf = false;
    for (const QString& n : names)
        if ((udf = udfStyleName(n))) break;
    // For recordings the table can also offer the EXL row, so those names are a second sign of a
    // UDF disk. Results have no such row.
    if (!udf && intLoadKind == kLoadRecordings)
        for (const QString& n : os::listFolder(root, QStringLiteral("EXL*.TXT")))
            if ((udf = udfStyleName(n))) break;
    if (!udf) return;
    strMessage += kCrLf + kCrLf + QStringLiteral("UDF style files have been found on the disk.") + kCrLf +
                  QStringLiteral("Please ensure you have set the Herd Number of the") + kCrLf +
                  QStringLiteral("associated address of the selected enterprise.");
    strMessage += kCrLf + kCrLf + QStringLiteral("This can be found through the Customers / Suppliers area of configuration.");
    strMessage += kCrLf + kCrLf + QStringLiteral("To load a different MRO disk please insert it in the drive and press OK, ") +
                  kCrLf + QStringLiteral("otherwise press Cancel.");
}

// Where the zip archive of a file starts: 0 for a plain zip, the length of
// the program stub for a self-extracting program whose archive was appended
// to it, -1 when the file holds no zip archive at all.  The end record of
// the central directory tells: its size and offset against where it really
// lies.
qint64 archiveStart(const QString& path)
{
    QFile f(os::nativePath(path));
    if (!f.open(QIODevice::ReadOnly)) vb::Raise(53, QStringLiteral("ExtractArchive"), QStringLiteral("File not found: ") + path);
    const qint64 size = f.size();
    // The end record takes 22 bytes plus a comment of at most 65535, so this much of the tail
    // holds it wherever it starts. A shorter file cannot hold one and gives -1.
    const qint64 tail = std::min<qint64>(size, 22 + 65535);
    if (tail < 22 || !f.seek(size - tail)) return -1;
    const QByteArray end = f.read(tail);
    // The scan runs backwards from the last place where a full record fits, so the record nearest
    // the end of the file wins and the fixed fields read below stay inside the buffer.
    for (qsizetype i = end.size() - 22; i >= 0; --i) {
        if (end[i] != 'P' || end[i + 1] != 'K' || end[i + 2] != 5 || end[i + 3] != 6) continue;
        // Zip numbers are stored low byte first. Each byte goes through quint8 because a signed
        // char of 0x80 or more would otherwise spread its sign over the higher bits.
        auto le32 = [&](qsizetype at) {
            return quint32(quint8(end[at])) | quint32(quint8(end[at + 1])) << 8 | quint32(quint8(end[at + 2])) << 16 |
                   quint32(quint8(end[at + 3])) << 24;
        };
        const quint32 cdSize = le32(i + 12);
        const quint32 cdOffset = le32(i + 16);
        if (cdOffset == 0xFFFFFFFFu || cdSize == 0xFFFFFFFFu) return 0;   // a large archive: its own offsets hold
        const qint64 endAt = size - tail + i;
        // The directory ends where the end record begins. With the record at 9978, a directory of
        // 478 bytes and a stored offset of 7500, the archive starts at 2000; a plain zip would
        // store 9500 and give 0. A negative result means the figures do not fit the file.
        const qint64 start = endAt - qint64(cdSize) - qint64(cdOffset);
        return start >= 0 ? start : -1;
    }
    return -1;
}

} // namespace

void BuildRecordingFileTable(RecordingFileTable& table, int intLoadKind, bool blnRestrict, const QString& strHerdNo,
                             bool blnMilkLink, const QString& strKinds, bool blnExcludeNMR, bool blnExcludeUDF)
{
    // Starting from a fresh table drops names and filter text left by an earlier call.
    table = RecordingFileTable{};
    table.flock = intLoadKind == kLoadFlock;
    bool nmr = false, results = false, udf = false, cdl = false, milkLink = false;
    // A list of kinds replaces the defaults: what it does not name stays off, and Milk Link cannot
    // be switched on this way. blnExcludeNMR then has no effect, whereas blnExcludeUDF is tested
    // again below.
    if (!strKinds.trimmed().isEmpty()) {
        for (const QString& word : strKinds.split(QLatin1Char(','))) {
            const QString w = word.trimmed().toUpper();
            if (table.flock) continue;
            if (w == QLatin1String("NMR")) nmr = true;
            else if (w == QLatin1String("RESULTS")) results = true;
            else if (w == QLatin1String("UDF")) udf = true;
            else if (w == QLatin1String("CDL")) cdl = true;
            // "MILKLINK" and "TEXEL" are known words that switch nothing.
        }
    } else if (!table.flock) {
        nmr = !blnExcludeNMR;
        udf = !blnExcludeUDF;
        results = true;
        cdl = true;
        milkLink = blnMilkLink;
    }
    const QString herd = strHerdNo.trimmed();
    const int k = intLoadKind;
    const bool kinds12 = k == kLoadRecordings || k == kLoadResults;
    const bool kinds13 = k == kLoadRecordings || k == kLoadPreviousLactations;
    const bool resultsRow = k == kLoadResults && results && !blnRestrict;
    // The UDF names are built from the herd number: 123456 gives "123456.DAT" and "EXL123456.TXT".
    // Without a number there would be no name to look for, so the rows stay off.
    const bool udfRows = !herd.isEmpty() && udf && !blnExcludeUDF && !blnRestrict;
    struct Def {
        const char* label;
        QString medium, spool;
        bool extract;
        bool inUse;
    };
    // The position here is the row number. Rows 1, 5 and 7 are treated specially by number
    // elsewhere and the others hand their number back as file code, so a new entry must not shift
    // the existing ones.
    const Def defs[9] = {
        {"NMR/CIS", QStringLiteral("DSMEMBER.EXE"), QStringLiteral("DSMEMBER.DAT"), true, nmr && k != kLoadFlock},
        {"Results", QStringLiteral("RESULTS.CSV"), QStringLiteral("RESULTS.CSV"), false, resultsRow},
        {"UDF", herd + QStringLiteral(".DAT"), herd + QStringLiteral(".DAT"), false, udfRows && kinds12},
        {"UDF - Previous Lactation", QStringLiteral("EXL") + herd + QStringLiteral(".TXT"),
         QStringLiteral("EXL") + herd + QStringLiteral(".TXT"), false, udfRows && kinds13},
        {"Texel Flock", QStringLiteral("FLOCK*.TXT"), QStringLiteral("FLOCK*.TXT"), false, k == kLoadFlock},
        {"Milk Link", QStringLiteral("MILKLINKCOWS.CSV"), QStringLiteral("MILKLINKCOWS.CSV"), false,
         k == kLoadRecordings && milkLink},
        {"OZRI Results", QStringLiteral("RESULTSOZRI.CSV"), QStringLiteral("RESULTSOZRI.CSV"), false, resultsRow},
        {"CDL", QStringLiteral("CDL*.EXE"), QStringLiteral("CDL.DAT"), true, cdl && !blnRestrict && k != kLoadFlock},
        {"Johne's Results", QStringLiteral("*JOHNESRESULTS*.CSV"), QStringLiteral("JOHNESRESULTS.CSV"), false, resultsRow},
    };
    for (int n = 1; n <= 9; ++n) {
        const Def& d = defs[n - 1];
        RecordingFileRow& r = table.row(n);
        r.label = QString::fromLatin1(d.label);
        r.extract = d.extract;
        // A row not in use keeps its label and extract flag, but its names stay empty, which is
        // how the search knows to pass it over.
        if (!d.inUse) continue;
        r.mediumName = d.medium;
        r.spoolName = d.spool;
        // Row 7 shows the Johne's files in the dialog as well. This widens the filter only: a
        // chosen file is matched against mediumName, so a Johne's file still lands on row 9.
        const QString pattern = n == 7 ? QStringLiteral("RESULTSOZRI.CSV;*JOHNESRESULTS*.CSV") : d.medium;
        table.filter += r.label + kNul + pattern + kNul;
    }
}

QString FindRecordingFiles(RecordingFileTable& table, FoundFiles& found, const QString& strChosenPath,
                           const QString& strChosenName)
{
    found.clear();
    QString root;
    if (!strChosenPath.isEmpty()) {
        // A chosen path that does not exist gives an empty root and no found entry, which the
        // caller treats like a file that fits no row.
        if (!os::fileExists(strChosenPath)) return root;
        const QString original = os::toOriginal(os::nativePath(strChosenPath));
        // "E:\DATA\RESULTS.CSV" gives "E:\"; a path without a drive letter, such as a network
        // share, gives "C:\".
        root = original.size() > 1 && original.at(1) == QLatin1Char(':') ? original.left(1) + QStringLiteral(":\\")
                                                                        : QStringLiteral("C:\\");
        const QString name = strChosenName.isEmpty() ? os::fileName(strChosenPath) : strChosenName;
        for (int n = 1; n <= 9; ++n) {
            RecordingFileRow& r = table.row(n);
            if (!fits(name, r.mediumName)) continue;
            addFound(found, strChosenPath, n);
            // The real name replaces the FLOCK*.TXT pattern, because the spool name must be one
            // actual file name to copy to.
            if (n == 5) r.mediumName = r.spoolName = name;
            break;
        }
        return root;
    }
    for (const os::Drive& d : mediaDrives()) {
        // Findings are not gathered across drives: the list restarts for each one, and the first
        // drive with a hit ends the search, so root belongs to the files found.
        found.clear();
        root = d.root;
        for (int n = 1; n <= 9; ++n) {
            RecordingFileRow& r = table.row(n);
            if (r.mediumName.isEmpty()) continue;
            const QStringList names = os::listFolder(root, r.mediumName);
            if (names.isEmpty()) continue;
            // Of several flock files only the first is taken, so they still count as one find.
            // Other rows add every match, and two CDL files therefore make the result ambiguous.
            if (n == 5) {
                r.mediumName = r.spoolName = names.first();
                addFound(found, root + names.first(), n);
                continue;
            }
            for (const QString& name : names) addFound(found, root + name, n);
        }
        if (!found.empty()) break;
    }
    return root;
}

QString ShowOpenFileDialog(const QString& strFilter, const QString& strTitle, forms::Form* owner,
                           int intFilterIndex, const QString& strInitDir, QString& strFileName)
{
    strFileName.clear();
    forms::DialogRequest r;
    r.kind = forms::DialogKind::OpenFile;
    // The label and pattern pairs, NUL-separated, as the dialog takes them.
    QString filter = strFilter.isEmpty() ? QStringLiteral("All Files (*.*)") + kNul + QStringLiteral("*.*") + kNul : strFilter;
    // The last NUL would become a stray "|" at the end: label NUL pattern NUL has to turn into
    // "label|pattern".
    if (filter.endsWith(kNul)) filter.chop(1);
    r.filter = filter.replace(kNul, QLatin1Char('|'));
    r.filterIndex = intFilterIndex > 0 ? intFilterIndex : 1;
    r.initDir = !strInitDir.isEmpty() && os::folderExists(strInitDir) ? os::nativePath(strInitDir)
                                                                      : os::nativePath(programFolder());
    r.title = strTitle.isEmpty() ? QStringLiteral("Open File") : strTitle;
    r.form = owner;
    const forms::DialogAnswer a = forms::Dialogs::Ask(r);
    // After a cancel both the path and strFileName are empty, the name having been cleared at the
    // top.
    if (a.cancelled) return {};
    auto cut = [](QString s) {
        const qsizetype nul = s.indexOf(QChar(0));
        if (nul >= 0) s.truncate(nul);
        return s.trimmed();
    };
    const QString path = cut(a.text);
    strFileName = cut(os::fileName(path));
    return path;
}

bool ExtractArchive(const QString& strArchive, const QString& strFolder)
{
    QString temporary;
    try {
        // This runs inside the try so that a missing file or one without an archive ends in the
        // same message and a false return as a failed unpacking.
        const qint64 start = archiveStart(strArchive);
        if (start < 0) vb::Raise(75, QStringLiteral("ExtractArchive"), QStringLiteral("Not a valid zip file: ") + strArchive);
        QString archive = strArchive;
        if (start > 0) {
            // The archive appended to a program stub: its offsets count from
            // its own start, so it is read from a copy without the stub.
            temporary = os::joinOriginalPath(strFolder, QStringLiteral("TEMP_SFX") + xavora::g->g_strPCID + QStringLiteral(".zip"));
            QFile in(os::nativePath(strArchive));
            QFile out(os::nativePath(temporary));
            if (!in.open(QIODevice::ReadOnly) || !in.seek(start) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                vb::Raise(75, QStringLiteral("ExtractArchive"), QStringLiteral("Path/File access error: ") + temporary);
            while (!in.atEnd()) {
                const QByteArray chunk = in.read(1 << 20);
                // An empty read before the end of the file counts as an error too; otherwise the
                // loop would never finish.
                if (chunk.isEmpty() || out.write(chunk) != chunk.size())
                    vb::Raise(75, QStringLiteral("ExtractArchive"), QStringLiteral("Path/File access error: ") + temporary);
            }
            // Closing writes out what is still buffered; without it the unpacking below could read
            // a copy with its end missing.
            out.close();
            archive = temporary;
        }
        os::zipExtract(archive, strFolder, true);
        if (!temporary.isEmpty()) os::deleteFile(temporary, true);
        return true;
    } catch (const vb::Error& e) {
        if (!temporary.isEmpty() && os::fileExists(temporary)) {
            // A failure to delete the copy is swallowed so that the message below still tells the
            // first cause.
            try {
                os::deleteFile(temporary, true);
            } catch (const vb::Error&) {
            }
        }
        // As every failed zip operation is told: the archive as this computer
        // names it and the cause, under the program's own title.
        forms::MsgBox(QStringLiteral("The zip file ") + QFileInfo(os::nativePath(strArchive)).absoluteFilePath() +
                          QStringLiteral(" could not be unpacked.") + kCrLf + kCrLf + e.Description(),
                      forms::vbOKOnly, xavora::g ? xavora::g->g_strProgName : QString());
        return false;
    }
}

bool UnpackNMRDisk(int intLoadKind, int& intFileCode, QString& strPlaced, const QString& strHerdNo, bool blnRestrict,
                   bool blnMilkLink, bool& blnError, QString& strMessage, forms::Form* owner, int intSearchMode,
                   bool blnReportNothingFound, int intFilterIndex, const QString& strKinds, bool blnExcludeNMR,
                   bool blnExcludeUDF)
{
    blnError = false;
    RecordingFileTable table;
    BuildRecordingFileTable(table, intLoadKind, blnRestrict, strHerdNo, blnMilkLink, strKinds, blnExcludeNMR,
                            blnExcludeUDF);
    FileAndPath().checkBackupDir(QStringLiteral("SPOOL"));
    const QString startFolder = QDir::currentPath();
    const QString spool = spoolFolder();
    const QString nothingFound = QStringLiteral("No ") + xavora::g_strLoadSourceName +
                                 QStringLiteral(" files have been found.") + kCrLf +
                                 QStringLiteral("Please insert/attach the recording data media and try again.");
    bool result = false;
    int errors = 0;
    // Each pass is one attempt with fresh paths and findings, but the same table. Only a vb::Error
    // leads to another pass; every ordinary outcome leaves through the break after the inner loop.
    for (;;) {
        bool fromDialog = false;
        result = false;
        QString root, chosenPath;
        FoundFiles found;
        try {
            bool toDialog = intSearchMode == kSearchDialogOnly;
            if (!toDialog) root = FindRecordingFiles(table, found);
            for (;;) {
                if (toDialog) {
                    fromDialog = true;
                    QString name;
                    // After a drive search, root opens the dialog on the last drive looked at. It
                    // is empty when no drive was searched, and the dialog then starts in the
                    // program folder.
                    chosenPath = ShowOpenFileDialog(table.filter, QStringLiteral("Open Recording Disk File"), owner,
                                                    intFilterIndex, root, name);
                    if (chosenPath.isEmpty()) break;   // nothing chosen: message unchanged
                    root = FindRecordingFiles(table, found, chosenPath, name);
                    toDialog = false;
                }
                // No match and several matches are handled alike: neither tells which file to
                // take, so the dialog is asked if the search mode allows it.
                if (found.size() == 1) {
                    intFileCode = 0;
                    strPlaced.clear();
                    const int n = found.front().second;
                    RecordingFileRow& r = table.row(n);
                    QString source;
                    if (fromDialog) {
                        source = chosenPath;
                    } else if (hasWildcard(r.mediumName)) {
                        const QStringList names = os::listFolder(root, r.mediumName);
                        // The folder is listed afresh here, so a medium taken out since the search
                        // shows as an empty list; the error raised leads to another attempt.
                        if (names.isEmpty())
                            vb::Raise(53, QStringLiteral("UnpackNMRDisk"), QStringLiteral("File not found: ") + root + r.mediumName);
                        source = root + names.first();
                    } else {
                        source = root + r.mediumName;
                    }
                    const QString placed = os::joinOriginalPath(spool, r.spoolName);
                    // The old file goes first, so a failed unpacking or copy cannot leave the
                    // previous recording behind to be taken for the new one.
                    if (os::fileExists(placed)) os::deleteFile(placed, true);
                    if (r.extract) {
                        if (ExtractArchive(source, spool)) {
                            result = true;
                            intFileCode = n;
                            // Row 1 hands back a bare name like the copied files do, but CDL a
                            // full path, so callers must cope with both forms.
                            strPlaced = n == 1 ? QStringLiteral("DSMEMBER.DAT") : spool + QStringLiteral("\\CDL.DAT");
                        } else {
                            // ExtractArchive has already shown its own message and returned false
                            // instead of raising, so this ends the call without another attempt.
                            blnError = true;
                            if (!root.isEmpty()) diagnoseDisk(intLoadKind, root, strMessage);
                        }
                    } else {
                        os::copyFile(source, placed, true);
                        result = true;
                        // Codes 5 and 6 fall together here: the flock row reports 6, as the Milk
                        // Link row does. The two are never in use at once, since flock loading
                        // switches the other rows off.
                        intFileCode = n == 5 ? 6 : n;
                        strPlaced = r.spoolName;
                    }
                    break;
                }
                // This leaves with false, blnError unset and strMessage as it was, so the caller
                // sees the same outcome as after a cancelled dialog.
                if (fromDialog) break;   // a chosen file that fits no row in use
                if (intSearchMode != kSearchDrivesOnly) {
                    toDialog = true;
                    continue;
                }
                // Only a search limited to the drives gets this far. The text replaces whatever
                // strMessage held.
                if (blnReportNothingFound) strMessage = nothingFound;
                break;
            }
            break;
        } catch (const vb::Error&) {
            QDir::setCurrent(startFolder);
            // Four errors are followed by another attempt, the fifth gives up. The count covers
            // the whole call, and in dialog mode each new attempt asks for the file again.
            if (++errors >= 5) {
                strMessage = QStringLiteral("UnpackNMRDisk has created errors after 5 attempts.") + kCrLf +
                             QStringLiteral("Please check the file exists on the disk and try again.");
                blnError = true;
                result = false;
                break;
            }
        }
    }
    QDir::setCurrent(startFolder);
    return result;
}

bool IsNMRDiskPresent(bool blnMilkLink)
{
    for (const os::Drive& d : mediaDrives()) {
        // Only these fixed names in the root of a drive are looked for; UDF, CDL, results and
        // flock files do not count as a disk being present.
        if (os::fileExists(d.root + QStringLiteral("DSMEMBER.EXE"))) return true;
        if (blnMilkLink && os::fileExists(d.root + QStringLiteral("MILKLINKCOWS.CSV"))) return true;
    }
    return false;
}

} // namespace NMR_Handling
