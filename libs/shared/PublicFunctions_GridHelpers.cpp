// Grid, label and sort helpers.
#include "libs/shared/PublicFunctions.h"

#include <utility>

void PublicFunctions::BubbleSortLongArray(std::vector<std::int32_t>& lngArray, std::int32_t lbound,
                                          std::int32_t ubound)
{
    if (ubound < 0) ubound = static_cast<std::int32_t>(lngArray.size()) - 1;
    for (std::int32_t last = ubound; last > lbound; --last) {
        bool swapped = false;
        for (std::int32_t i = lbound; i < last; ++i) {
            if (lngArray[size_t(i)] > lngArray[size_t(i) + 1]) {
                std::swap(lngArray[size_t(i)], lngArray[size_t(i) + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}
