// Fuzz entry for the makers' update archive: the bytes, signed with a key of
// the run's own set up as the makers' key (so that the check lets them
// through to the unpacking), are the archive in the spool folder, unpacked
// into the update folder.  Nothing may land outside the update folder but
// the update message file in the program folder.
#include "app/backup/ProgramUpdate.h"
#include "app/comms/MakersSignature.h"
#include "app/fuzz/ProgramHome.h"
#include "platform/os/Files.h"

#include <QByteArray>
#include <QDir>

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>

namespace {

class UpdateSigner {
public:
    UpdateSigner()
    {
        m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        if (!m_key) fuzzhome::ProgramHome::Fail("no signing key");
        unsigned char raw[32];
        size_t len = sizeof raw;
        EVP_PKEY_get_raw_public_key(m_key, raw, &len);
        MakersSignature::SetMakersPublicKey(
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), static_cast<int>(len)).toBase64()));
    }
    ~UpdateSigner() { EVP_PKEY_free(m_key); }
    UpdateSigner(const UpdateSigner&) = delete;
    UpdateSigner& operator=(const UpdateSigner&) = delete;

    QByteArray Sign(const QByteArray& data) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        unsigned char sig[64];
        size_t len = sizeof sig;
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(ctx, sig, &len, reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size()));
        EVP_MD_CTX_free(ctx);
        return QByteArray(reinterpret_cast<const char*>(sig), static_cast<int>(len));
    }

private:
    EVP_PKEY* m_key = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzhome::ProgramHome home;
    static UpdateSigner signer;
    const QByteArray archive(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDir().mkpath(home.Path(QStringLiteral("SPOOL")));
    os::replaceFile(ProgramUpdate::SpoolArchive(), archive);
    os::replaceFile(MakersSignature::SignatureFileOf(ProgramUpdate::SpoolArchive()), signer.Sign(archive));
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
