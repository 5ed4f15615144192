#include "libs/animals/model/EntityCollection.h"

#include "platform/vb/Collections.h"

#include <cfenv>

namespace ulvanimals {

QString DayNumber(vb::Date date)
{
    long long day = DayValue(date);
    // Written out here: most keys are built on it.
    char16_t text[24];
    int at = 24;
    const bool negative = day < 0;
    unsigned long long n = negative ? 0ULL - static_cast<unsigned long long>(day) : static_cast<unsigned long long>(day);
    do {
        text[--at] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (negative) text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), 24 - at);
}

long long DayValue(vb::Date date)
{
    // Rounded as the language rounds: an exact half to the even neighbour.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double day = std::nearbyint(date.serial);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return static_cast<long long>(day);
}

QString FoldedKeyOfAny(const QString& key) { return vb::CaseFoldedKey(key); }

} // namespace ulvanimals
