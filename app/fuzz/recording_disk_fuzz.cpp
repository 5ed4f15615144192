// Fuzz entry for a milk-recording disk's member program: the bytes are
// DSMEMBER.EXE on a memory stick (a zip archive, plain or behind a program
// stub), which the search of the drives finds, copies into the spool folder
// and unpacks there.  Nothing may land outside the spool folder, and the
// stub-less working copy never stays behind.
#include "app/fuzz/ProgramHome.h"
#include "app/links/milkrecording/RecordingDisk.h"
#include "platform/os/Drives.h"
#include "platform/os/Files.h"
#include "platform/os/Path.h"

#include <QByteArray>
#include <QDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzhome::ProgramHome home;
    // The stick: a folder of the run's own mapped as removable drive E:.
    static const bool stick = [] {
        xavora::g->g_strPCID = QStringLiteral("PC1");
        QDir().mkpath(home.Path(QStringLiteral("stick")));
        os::setRootMapping(QStringLiteral("E:"), home.Path(QStringLiteral("stick")));
        os::setDriveKind(QStringLiteral("E:"), os::DriveKind::Removable);
        return true;
    }();
    (void)stick;
    os::replaceFile(home.Path(QStringLiteral("stick/DSMEMBER.EXE")),
                    QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    int code = 0;
    QString placed, message;
    bool error = false;
    (void)NMR_Handling::UnpackNMRDisk(NMR_Handling::kLoadRecordings, code, placed, QString(), false, false, error,
                                      message, nullptr, NMR_Handling::kSearchDrivesOnly, true, 1,
                                      QStringLiteral("NMR"), false, false);
    for (const QString& file : home.Files()) {
        if (file == QLatin1String("stick/DSMEMBER.EXE") || file == QLatin1String("Orvex.Log") ||
            file == QLatin1String("Orvex.Log.created") || file == QLatin1String("Xavora.ini"))
            continue;
        if (file.startsWith(QStringLiteral("SPOOL/"))) {
            if (file.contains(QStringLiteral("TEMP_SFX"), Qt::CaseInsensitive))
                fuzzhome::ProgramHome::Fail("the working copy stayed behind:", file);
            continue;
        }
        fuzzhome::ProgramHome::Fail("the disk wrote outside the spool folder:", file);
    }
    home.Clear(QStringLiteral("SPOOL"));
    return 0;
}
