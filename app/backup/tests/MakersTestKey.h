#pragma once
// A key pair of the test's own, made afresh, standing for the makers' key:
// signs files as the makers do (their name + ".sig" beside them).
#include "app/comms/MakersSignature.h"
#include "platform/os/Files.h"

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>

namespace xavtest {

class MakersTestKey {
public:
    MakersTestKey()
    {
        m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        unsigned char raw[32];
        size_t len = sizeof raw;
        EVP_PKEY_get_raw_public_key(m_key, raw, &len);
        m_public = QByteArray(reinterpret_cast<const char*>(raw), static_cast<int>(len)).toBase64();
    }
    ~MakersTestKey() { EVP_PKEY_free(m_key); }
    MakersTestKey(const MakersTestKey&) = delete;
    MakersTestKey& operator=(const MakersTestKey&) = delete;

    QByteArray publicKey() const { return m_public; }
    QByteArray sign(const QByteArray& data) const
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
    // Writes the file's signature beside it.
    void signFile(const QString& path) const
    {
        os::replaceFile(MakersSignature::SignatureFileOf(path), sign(os::readFile(path)));
    }

private:
    EVP_PKEY* m_key = nullptr;
    QByteArray m_public;
};

} // namespace xavtest
