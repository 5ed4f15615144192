// Fuzz entry for the control file of an external backup ("XavSCONT" + set +
// "." + disk, beside each data slice): the bytes are the control file of the
// first disk of a backup in a folder, read as the restore reads it: the list
// of the backups found there, the list of the data sets of the one chosen,
// and the restore of all it holds (a slice of the run's own, with one text
// file), the further disks it may ask for answered Cancel.
#include "app/backup/BackupPBackupSet.h"
#include "app/fuzz/ProgramHome.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/os/Files.h"
#include "platform/os/Zip.h"
#include "platform/vb/Error.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzhome::ProgramHome home;
    static const QString place = [] {
        const QString folder = home.Path(QStringLiteral("Backups"));
        QDir().mkpath(folder);
        const QString note = home.Path(QStringLiteral("note.txt"));
        os::replaceFile(note, "restored\r\n");
        os::zipAdd(QDir(folder).filePath(QStringLiteral("XavSBACK000.001")), {note});
        QFile::remove(note);
        return folder + QLatin1Char('/');
    }();
    // Each input meets the same installation.
    QFile::remove(home.Path(QStringLiteral("note.txt")));
    os::replaceFile(place + QStringLiteral("XavSCONT000.001"),
                    QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    try {
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        std::shared_ptr<jet::ado::Recordset> found;
        set.RestoreGetRestores(found, place);
        std::shared_ptr<jet::ado::Recordset> files;
        set.RestoreGetFileList(files, QStringLiteral("XavSCONT000.001"), place);
        BackupPBackupSet restore;
        restore.MyDocumentsSet(true);
        (void)restore.Restore(QStringLiteral("*.*"), QStringLiteral("000"), place);
    } catch (const vb::Error&) {
        // The program's own refusal, told to the user.
    }
    return 0;
}
