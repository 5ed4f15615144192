#pragma once
// Passwords the program keeps (the program password of the data-set list,
// the system password of the installation, users' passwords): stored as
// salted slow hashes, never as the text or a reversible encoding.  A value
// stored by an older version in the old one-way encoding is still accepted
// once; the caller then stores the new hash in its place.
#include <QString>

namespace xavora::Passwords {

// A new stored form of the password: salt and slow hash, printable text.
QString HashPassword(const QString& password);

// Whether the typed password matches the stored value.  needsRehash (when
// given) is set True when the stored value is in an older form that the
// caller should replace with HashPassword(typed).
bool VerifyPassword(const QString& typed, const QString& stored, bool* needsRehash = nullptr);

} // namespace xavora::Passwords
