#include "app/utilities/Passwords.h"

#include "app/utilities/CRCStuff.h"
#include "platform/vb/Text.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace xavora::Passwords {

namespace {

const QString kTag = QStringLiteral("PBKDF2-SHA256");
constexpr int kIterations = 600000;       // the work factor of new hashes
constexpr int kMaxIterations = 10000000;  // a stored value asking more is refused
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// The password's bytes: UTF-8, so that every character counts.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int length)
{
    const QByteArray pw = password.toUtf8();
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), static_cast<int>(pw.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& stored, Parsed& p)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kTag)
        return false;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    if (!ok || p.iterations < 1 || p.iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() < 16 || hash.decoded.size() > 64)
        return false;
    p.salt = salt.decoded;
    p.hash = hash.decoded;
    return true;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

} // namespace

QString HashPassword(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return {};
    const QByteArray hash = derive(password, salt, kIterations, kHashBytes);
    if (hash.isEmpty())
        return {};
    return kTag + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool IsHashedForm(const QString& stored)
{
    Parsed p;
    return parse(stored, p);
}

bool VerifyPassword(const QString& typed, const QString& stored, bool* needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (stored.isEmpty())
        return false;
    Parsed p;
    if (parse(stored, p)) {
        const QByteArray hash = derive(typed, p.salt, p.iterations, static_cast<int>(p.hash.size()));
        if (hash.isEmpty() || !sameBytes(hash, p.hash))
            return false;
        if (needsRehash)
            *needsRehash = p.iterations < kIterations;
        return true;
    }
    if (stored.startsWith(kTag + QLatin1Char('$')))
        return false;  // a damaged hash is not an old encoded value
    // A value in the old encoding: accepted so that it can be replaced.
    const QString old = Shared_Functions::EncodePassword(typed);
    if (old.isEmpty() || !sameBytes(old.toUtf8(), stored.toUtf8()))
        return false;
    if (needsRehash)
        *needsRehash = true;
    return true;
}

} // namespace xavora::Passwords
