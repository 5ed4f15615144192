#pragma once
// Files from the makers (program updates, the commands a transfer brings) are
// taken only with the makers' signature beside them: the file's name + ".sig",
// an Ed25519 signature over the file's bytes.  The makers' public key is an
// installation setting ("Xavora", "Updates", "MakersPublicKey": the 32 bytes of
// the key in base64, or a PEM public key).
#include <QByteArray>
#include <QString>

namespace MakersSignature {

// The signature file of a file: its path + ".sig".
QString SignatureFileOf(const QString& path);

// True when the file's signature file holds a valid signature of the file's
// bytes by the makers' key.  False, with the reason in *why, when the file or
// its signature is missing, no key is set up, the key cannot be read or the
// signature does not match.  Never raises.
bool IsSignedByMakers(const QString& path, QString* why = nullptr);

// The same with a key given (raw 32 bytes, base64 of them, or PEM).
bool IsSignedBy(const QString& path, const QByteArray& publicKey, QString* why = nullptr);

// The installation's setting.
QString MakersPublicKey();
void SetMakersPublicKey(const QString& key);

} // namespace MakersSignature
