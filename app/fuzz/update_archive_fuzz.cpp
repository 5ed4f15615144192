// Fuzz entry for the makers' update archive: the bytes, signed with a key of
// the run's own set up as the makers' key (so that the check lets them
// through to the unpacking), are the archive in the spool folder, unpacked
// into the update folder.  Nothing may land outside the update folder but
// the update message file in the program folder.
#include "app/backup/ProgramUpdate.h"
#include "app/backup/tests/MakersTestKey.h"
#include "app/comms/MakersSignature.h"
#include "app/fuzz/ProgramHome.h"
#include "platform/os/Files.h"

#include <QByteArray>
#include <QDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzhome::ProgramHome home;
    // A key of the run's own stands for the makers'.
    static xavtest::MakersTestKey signer;
    static const bool keySet = (MakersSignature::SetMakersPublicKey(QString::fromLatin1(signer.publicKey())), true);
    (void)keySet;
    const QByteArray archive(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDir().mkpath(home.Path(QStringLiteral("SPOOL")));
    os::replaceFile(ProgramUpdate::SpoolArchive(), archive);
    os::replaceFile(MakersSignature::SignatureFileOf(ProgramUpdate::SpoolArchive()), signer.sign(archive));
    QString why;
    (void)ProgramUpdate::UnpackUpdateArchive(&why);
    for (const QString& file : home.Files()) {
        if (file.startsWith(QStringLiteral("Update/")) || file.startsWith(QStringLiteral("SPOOL/")) ||
            file == QLatin1String("Orvex.tarn.message") || file == QLatin1String("Orvex.Log") ||
            file == QLatin1String("Orvex.Log.created") || file == QLatin1String("Xavora.ini"))
            continue;
        fuzzhome::ProgramHome::Fail("the update wrote outside the update folder:", file);
    }
    home.Clear(QStringLiteral("Update"));
    home.Clear(QStringLiteral("SPOOL"));
    QFile::remove(home.Path(QStringLiteral("Orvex.tarn.message")));
    return 0;
}
