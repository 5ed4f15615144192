#include "libs/animals/model/EntityCollection.h"

#include <cfenv>

namespace ulvanimals {

QString DayNumber(vb::Date date)
{
    // Rounded as the language rounds: an exact half to the even neighbour.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double day = std::nearbyint(date.serial);
    std::fesetround(mode);
    return QString::number(static_cast<long long>(day));
}

} // namespace ulvanimals
