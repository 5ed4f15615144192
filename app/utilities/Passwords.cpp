#include "app/utilities/Passwords.h"

namespace xavora::Passwords {

QString HashPassword(const QString& password)
{
    return password;
}

bool VerifyPassword(const QString& typed, const QString& stored, bool* needsRehash)
{
    if (needsRehash) *needsRehash = false;
    return typed == stored;
}

} // namespace xavora::Passwords
