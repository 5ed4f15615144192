#include "app/animals/rules/Vorlen.h"

#include <cstddef>

namespace Vorlen {

double CalcWarrenIndex(const std::vector<std::vector<std::int32_t>>* arrCounts, std::int32_t lngFirst,
                       std::int32_t lngLast, float sngFactor, std::int32_t lngA, std::int32_t lngB,
                       std::int32_t lngC)
{
    double a = lngA, b = lngB, c = lngC;
    if (lngA < 0) {
        a = b = c = 0;
        if (arrCounts) {
            for (std::int32_t r = lngFirst; r <= lngLast; ++r) {
                if (r < 0 || r >= static_cast<std::int32_t>(arrCounts->size())) continue;
                const std::vector<std::int32_t>& row = (*arrCounts)[static_cast<std::size_t>(r)];
                if (row.size() > 1) a += row[1];
                if (row.size() > 2) b += row[2];
                if (row.size() > 3) c += row[3];
            }
        }
    }
    if (b + c == 0) return 0;
    const double divisor = b + static_cast<double>(sngFactor) * c;
    if (divisor == 0) return 0;
    return a / divisor;
}

} // namespace Vorlen
