// Whole-number rounding of the runtime's integer conversions and operators.
#pragma once

#include <cmath>

namespace vb {

// Whole number nearest to x, halves going to the even neighbour.
inline double RoundEven(double x)
{
    double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        r = 2.0 * std::round(x / 2.0);
    return r;
}

} // namespace vb
