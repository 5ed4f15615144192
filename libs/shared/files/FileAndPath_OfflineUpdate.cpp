// The offline update pack: the program's files in one zip archive on a
// removable drive, with a list of their SHA-256 digests so that the receiving
// computer installs nothing that was changed on the way.
#include "libs/shared/state/Declarations.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"
#include "platform/vb/WorkingFile.h"

#include <QCryptographicHash>
#include <QMap>
#include <QTemporaryDir>

namespace {

// The archive has the same name in the backup folder, where it is built, and on the drive it is
// moved to.
const QString kPackName = QStringLiteral("OrvexUI.zip");
// Written by CreateOfflineUpdate and looked up by UnPackOfflineUpdate, so both must use this one
// name. The list cannot contain its own digest, which is why the unpacker passes over this entry.
const QString kDigestList = QStringLiteral("OrvexUI.sha256");
// Starts with a separator because it is joined straight to the program folder. It must also stay
// equal to the last pattern in CreateOfflineUpdate: that comparison is what gets the file written
// before it is packed.
const QString kMessageFile = QStringLiteral("\\Orvex.tarn.message");

QString programFolder() { return os::toOriginal(ulvshared::AppPath()); }
QString progName() { return ulvshared::g ? ulvshared::g->g_strProgName : QString(); }

// Reads the whole file into memory and gives 64 lower-case hex digits, the form readDigestList
// brings its digests to, so the two can be compared as plain strings.
QString sha256Of(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(os::readFile(path), QCryptographicHash::Sha256).toHex());
}

// Errors are caught for one pattern at a time, so a file that cannot be deleted does not keep the
// other patterns from being cleared. CreateOfflineUpdate calls this after success and after
// failure.
void removeScratchFiles(const QString& app)
{
    for (const QString& p : {app + QStringLiteral("\\*.tarn"), app + kMessageFile, app + QStringLiteral("\\do.it")}) {
        try {
            os::deleteMatching(p, true);
        } catch (const vb::Error&) {
        }
    }
}

// "<digest>  <name>" lines, as the list is written.
QMap<QString, QString> readDigestList(const QByteArray& text)
{
    // Keyed by lower-case name, so that the lookup ignores case. A name listed twice keeps the
    // digest of its later line.
    QMap<QString, QString> list;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) continue;
        const int gap = line.indexOf(QLatin1Char(' '));
        // A SHA-256 digest is 64 hex digits, so in "<64 digits>  orvex.ulv" the first space stands
        // at index 64 and the name is what follows, trimmed. Later spaces belong to the name. A
        // line that breaks this form raises an error and the whole pack is refused.
        if (gap != 64) vb::Raise(75, QStringLiteral("UnPackOfflineUpdate"), QStringLiteral("Bad digest line: ") + line);
        list.insert(line.mid(gap).trimmed().toLower(), line.left(64).toLower());
    }
    return list;
}

} // namespace

vb::Variant FileAndPath::CreateOfflineUpdate(const QString& strDriveletter, bool* blnSilent)
{
    const QString app = programFolder();
    const QString pack = app + QStringLiteral("\\backup\\") + kPackName;
    bool moved = false;
    try {
        checkBackupDir(QStringLiteral("backup"));
        // The files are added to the pack one pattern after another, so a pack left by an earlier
        // run would otherwise be carried on into this one.
        if (os::fileExists(pack)) os::deleteFile(pack, true);

        // The patterns are worked through in order, and two of them prepare their files when their
        // turn comes: "\*.tarn" and the message file. Both are recognised by their exact text, so
        // a changed spelling here must be changed in the tests below as well.
        static const char* const lines[] = {
            "\\orvex.ulv", "\\SemenList.Ulv", "\\APHIS.Ulv", "\\Fixtarn.bat", "\\DDTS.wsdl", "\\PRCodes.*",
            "\\*.hlp", "\\*.cnt", "\\*.chm", "\\*.prc", "\\*.tarn", "\\Tarnbuck.exe", "\\ulv*.dll",
            "\\directcom.dll", "\\arviewer.ocx", "\\Graphics\\*.JPG", "\\Graphics\\*.JPEG", "\\Graphics\\*.BMP",
            "\\Orvex.tarn.message"};
        const bool graphics = os::folderExists(app + QStringLiteral("\\Graphics"));
        QStringList packed;
        bool zipOk = true;
        for (const char* line : lines) {
            const QString pattern = QString::fromLatin1(line);
            if (pattern == QStringLiteral("\\*.tarn")) {
                // Old copies go first, so that the pattern then packs only the copies made here:
                // orvex.exe as orvex.tarn and orvexb.exe as orvexb.tarn, each if its program is
                // present.
                os::deleteMatching(app + pattern, true);
                for (const char* exe : {"orvex", "orvexb"}) {
                    const QString stem = app + QLatin1Char('\\') + QString::fromLatin1(exe);
                    if (os::fileExists(stem + QStringLiteral(".exe")))
                        os::copyFile(stem + QStringLiteral(".exe"), stem + QStringLiteral(".tarn"), true);
                }
            } else if (pattern.startsWith(QStringLiteral("\\Graphics\\")) && !graphics) {
                continue;
            } else if (pattern == kMessageFile) {
                if (os::fileExists(app + kMessageFile)) os::deleteFile(app + kMessageFile, true);
                os::replaceFile(app + kMessageFile, QByteArrayLiteral("NOUPDATE:false\r\n"));
            }
            const QStringList files = os::listMatching(app + pattern);
            // A pattern that matches nothing is no error; the pack simply goes without those
            // files.
            if (files.isEmpty()) continue;
            if (!zipfile(app + pattern, vb::Variant(pack), {}, true)) {
                zipOk = false;
                break;
            }
            // Noted only after the zipping succeeded, so the digest list names only what went into
            // the pack.
            for (const QString& name : files)
                packed << os::joinOriginalPath(os::folderPart(app + pattern), os::fileName(name));
        }

        if (zipOk) {
            // The digest list of everything packed, added last.
            QByteArray list;
            // The digests are taken from the files on disk after packing. A file that changes
            // between the two steps gets a digest its packed copy does not match, and the unpacker
            // then refuses the pack.
            for (const QString& f : packed)
                list += sha256Of(f).toLatin1() + "  " + os::fileName(f).toUtf8() + "\n";
            const QString listFile = app + QStringLiteral("\\backup\\") + kDigestList;
            os::replaceFile(listFile, list);
            zipOk = zipfile(listFile, vb::Variant(pack), {}, true);
            os::deleteFile(listFile, true);
        }

        if (zipOk) {
            // A bare drive letter is expected: "E" gives "E:\OrvexUI.zip".
            const QString target = strDriveletter.trimmed() + QStringLiteral(":\\") + kPackName;
            bool go = true;
            if (os::fileExists(target)) {
                if (forms::MsgBox(QStringLiteral("Replace Existing File?"), forms::vbQuestion | forms::vbYesNo,
                                  progName()) == forms::vbNo) {
                    // Declining leaves the drive's file as it is and the new pack in the backup
                    // folder, where the next run deletes it. The caller can read the refusal from
                    // the flag.
                    if (blnSilent) *blnSilent = true;
                    go = false;
                } else {
                    os::deleteFile(target, true);
                }
            }
            if (go) {
                // The pack reaches the drive only here, when it is complete with its digest list.
                os::moveFile(pack, target, true);
                moved = true;
            }
        }
    } catch (const vb::Error& e) {
        // Error 52 is Visual Basic's "Bad file name or number", so the user is asked to check the
        // drive instead of being shown the number.
        forms::MsgBox(QStringLiteral("Could not create update file\r\n") +
                          (e.Number() == 52 ? QStringLiteral("Please check the disk/pen and try again")
                                            : QString::number(e.Number()) + QStringLiteral(" - ") + e.Description()),
                      forms::vbOKOnly);
        removeScratchFiles(app);
        return {};
    }
    removeScratchFiles(app);
    if (moved && !(blnSilent && *blnSilent))
        forms::MsgBox(QStringLiteral("The update was created successfully."), forms::vbInformation | forms::vbOKOnly,
                      progName());
    return {};
}

bool FileAndPath::UnPackOfflineUpdate(const QString& sPackFilename, const QString& sDestination)
{
    QString problem;
    try {
        // The staging folder is a local object, so it is deleted with its contents on every way
        // out of the block: success, refusal or error.
        QTemporaryDir staging(vb::WorkingFolderIn(os::nativePath(programFolder() + QStringLiteral("\\backup")),
                                                  QStringLiteral("update-XXXXXX")));
        if (!staging.isValid()) vb::Raise(75, QStringLiteral("UnPackOfflineUpdate"), staging.errorString());
        os::zipExtract(sPackFilename, staging.path(), true);
        const QString listPath = os::joinPath(staging.path(), kDigestList);
        if (!os::fileExists(listPath)) {
            problem = QStringLiteral("The update has no list of its files.");
        } else {
            QMap<QString, QString> list = readDigestList(os::readFile(listPath));
            QStringList accepted;
            // Goes through the archive's own entries, so a file that is not on the list is
            // noticed. Nothing is copied to the destination inside this loop.
            for (const os::ZipEntry& e : os::zipList(sPackFilename)) {
                if (e.isFolder || e.name.compare(kDigestList, Qt::CaseInsensitive) == 0) continue;
                const QString key = e.name.toLower();
                const auto it = list.find(key);
                if (it == list.end()) {
                    problem = QStringLiteral("The update holds a file that is not on its list: ") + e.name;
                    break;
                }
                if (sha256Of(os::joinPath(staging.path(), e.name)) != it.value()) {
                    problem = QStringLiteral("A file of the update has been changed: ") + e.name;
                    break;
                }
                // Ticking names off makes what remains in the list the missing files. A second
                // entry of the same name is then refused as not on the list.
                list.erase(it);
                accepted << e.name;
            }
            if (problem.isEmpty() && !list.isEmpty())
                problem = QStringLiteral("A file of the update is missing: ") + list.firstKey();
            if (problem.isEmpty()) {
                // Reached only when all entries matched and no listed name was left over.
                os::makeFolders(sDestination);
                for (const QString& name : accepted)
                    os::copyFile(os::joinPath(staging.path(), name), os::joinOriginalPath(sDestination, name), true);
                return true;
            }
        }
    } catch (const vb::Error& e) {
        problem = QString::number(e.Number()) + QStringLiteral(" - ") + e.Description();
    }
    forms::MsgBox(QStringLiteral("The update file cannot be used:\r\n") + problem,
                  forms::vbCritical | forms::vbOKOnly, progName());
    return false;
}
