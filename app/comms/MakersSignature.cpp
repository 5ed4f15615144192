// Ed25519 checks of the makers' detached signatures (OpenSSL libcrypto).
#include "app/comms/MakersSignature.h"

#include "platform/os/Path.h"
#include "platform/os/Settings.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace MakersSignature {

namespace {

struct SignatureKeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct SignatureCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using SignatureKeyPtr = std::unique_ptr<EVP_PKEY, SignatureKeyFree>;

// An empty file counts as read and gives empty bytes. When a read fails partway, `out` may hold
// part of the file, so callers use it only after true.
bool readWholeSignatureFile(const QString& path, QByteArray& out)
{
    QFile f(os::nativePath(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Takes a PEM public key, the 32 raw bytes or their base64, told apart by the opening text and
// then by length. Gives null for anything else, which IsSignedBy reports as an unreadable key.
SignatureKeyPtr keyFromText(const QByteArray& given)
{
    const QByteArray text = given.trimmed();
    if (text.startsWith("-----BEGIN")) {
        // The BIO reads the bytes of `text` in place without copying them, so `text` has to
        // outlive it.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.constData(), static_cast<int>(text.size())),
                                                      &BIO_free);
        if (!bio) return nullptr;
        SignatureKeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
        // A PEM block can hold another kind of key, such as RSA; only Ed25519 fits the check in
        // IsSignedBy.
        if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
        return key;
    }
    QByteArray raw = text;
    // The base64 of 32 bytes is 44 characters, so it isn't mistaken for a raw key. A stray
    // character makes the decoding give an empty array, which the next length test turns away.
    if (raw.size() != 32) raw = QByteArray::fromBase64(text, QByteArray::AbortOnBase64DecodingErrors);
    if (raw.size() != 32) return nullptr;
    return SignatureKeyPtr(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                       reinterpret_cast<const unsigned char*>(raw.constData()),
                                                       static_cast<size_t>(raw.size())));
}

// Always gives false, so a caller can set the reason and return in one statement; `why` may be
// null.
bool refuseSignature(QString* why, const QString& reason)
{
    if (why) *why = reason;
    return false;
}

} // namespace

QString SignatureFileOf(const QString& path) { return path + QStringLiteral(".sig"); }

QString MakersPublicKey()
{
    return os::getSetting(QStringLiteral("Xavora"), QStringLiteral("Updates"), QStringLiteral("MakersPublicKey"));
}

void SetMakersPublicKey(const QString& key)
{
    os::saveSetting(QStringLiteral("Xavora"), QStringLiteral("Updates"), QStringLiteral("MakersPublicKey"), key);
}

bool IsSignedByMakers(const QString& path, QString* why)
{
    const QString key = MakersPublicKey();
    // Tested before any file is opened, so a missing setting is told apart from a key that cannot
    // be read.
    if (key.trimmed().isEmpty()) return refuseSignature(why, QStringLiteral("no public key of the makers is set up"));
    return IsSignedBy(path, key.toLatin1(), why);
}

bool IsSignedBy(const QString& path, const QByteArray& publicKey, QString* why)
{
    QByteArray content, signature;
    if (!readWholeSignatureFile(path, content)) return refuseSignature(why, QStringLiteral("the file cannot be read"));
    if (!readWholeSignatureFile(SignatureFileOf(path), signature))
        return refuseSignature(why, QStringLiteral("the file is not signed"));
    // A signature kept as text (base64) is read as its bytes.
    if (signature.size() != 64) {
        // The 64 bytes of a signature make 88 characters of base64. If decoding fails, `signature`
        // keeps its old length and the test below refuses it.
        const QByteArray decoded =
            QByteArray::fromBase64(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded.size() == 64) signature = decoded;
    }
    if (signature.size() != 64) return refuseSignature(why, QStringLiteral("the signature is not a signature"));
    SignatureKeyPtr key = keyFromText(publicKey);
    if (!key) return refuseSignature(why, QStringLiteral("the makers' public key cannot be read"));
    std::unique_ptr<EVP_MD_CTX, SignatureCtxFree> ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing. It also takes the message in one
    // call, which is why the whole file is held in memory.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return refuseSignature(why, QStringLiteral("the signature cannot be checked"));
    const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                    static_cast<size_t>(signature.size()),
                                    reinterpret_cast<const unsigned char*>(content.constData()),
                                    static_cast<size_t>(content.size()));
    // A mismatch gives 0 and other errors may give a negative value, so only 1 counts as a match.
    if (ok != 1) return refuseSignature(why, QStringLiteral("the signature does not match the file"));
    // Clears a reason left in the caller's string by an earlier check.
    if (why) why->clear();
    return true;
}

} // namespace MakersSignature
