#pragma once
// Herd-measure arithmetic of the animal rules.
#include <cstdint>
#include <vector>

namespace Vorlen {

// The Warren index: A divided by (B + sngFactor x C); 0 when B + C is 0 (or
// the divisor works out as 0).  When A is negative, A, B and C are first taken
// from columns 1, 2 and 3 of arrCounts, each added up over the rows lngFirst to
// lngLast (rows outside the array are passed over).
double CalcWarrenIndex(const std::vector<std::vector<std::int32_t>>* arrCounts, std::int32_t lngFirst,
                       std::int32_t lngLast, float sngFactor, std::int32_t lngA, std::int32_t lngB,
                       std::int32_t lngC);

} // namespace Vorlen
