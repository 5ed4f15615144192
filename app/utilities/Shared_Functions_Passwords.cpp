/*
 * Turns the hash's hex digits into one character per pair, keeping seven bits and raising values
 * below 32 by 32, 64 or 96 according to the pair's position.
 */
#include "app/utilities/CRCStuff.h"
#include "app/utilities/Passwords.h"

namespace Shared_Functions {

QString EncodePassword(const QString& strPasswordIn)
{
    const QString hashed = CRCStuff::HASH(strPasswordIn);
    QString out;
    for (int i = 0; i + 1 < hashed.size(); i += 2) {
        bool ok = false;
        int c = hashed.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            break;
        c &= 0x7F;
        const int position = i / 2 + 1;
        if (c < 32)
            c += 32 + 32 * (position % 3);
        out += QChar(static_cast<char16_t>(c));
    }
    return out;
}

} // namespace Shared_Functions
