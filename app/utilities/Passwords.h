#pragma once
// Passwords the program keeps (the program password of the data-set list,
// the system password of the installation, users' passwords): stored as
// salted slow hashes, never as the text or a reversible encoding.  A value
// stored by an older version in the old one-way encoding is still accepted
// once; the caller then stores the new hash in its place.
#include <QString>

namespace xavora::Passwords {

// A new stored form of the password: salt and slow hash, printable text.
// The form is "PBKDF2-SHA256$<iterations>$<salt>$<hash>" (salt and hash in
// base 64): it holds no comma, blank or line break.
QString HashPassword(const QString& password);

// Whether the typed password matches the stored value.  needsRehash (when
// given) is set True when the stored value is in an older form that the
// caller should replace with HashPassword(typed).  An empty stored value
// matches nothing.
bool VerifyPassword(const QString& typed, const QString& stored, bool* needsRehash = nullptr);

// True when the stored value is in the current hashed form (whatever its
// work factor); False for an old encoded value or an empty one.
bool IsHashedForm(const QString& stored);

} // namespace xavora::Passwords

namespace Shared_Functions {

// The old one-way encoding of a password (HASH of the text, each pair of hex
// digits made a character, kept to 7 bits and lifted above the control
// characters).  Kept only to recognise values stored by older versions.
QString EncodePassword(const QString& strPasswordIn);

} // namespace Shared_Functions
