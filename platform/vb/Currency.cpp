// Fixed-point money: ten-thousandths in a 64-bit integer.
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// Rounds a scaled value half to even and checks it fits the 64-bit range.
std::int64_t ToRaw(long double scaled)
{
    if (!std::isfinite(scaled))
        Raise(6);
    long double r = std::nearbyint(scaled);  // default rounding: half to even
    if (std::fabs(scaled - std::trunc(scaled)) == 0.5L) {
        // Guard against a non-default rounding mode.
        long double fl = std::floor(scaled);
        r = (std::fmod(fl, 2.0L) == 0.0L) ? fl : fl + 1.0L;
    }
    if (r >= 9223372036854775807.0L || r < -9223372036854775808.0L)
        Raise(6);
    return static_cast<std::int64_t>(r);
}

} // namespace

Currency Currency::FromDouble(double d)
{
    double scaled = d * 10000.0;
    // A value that sits a hair off a half (0.00015 is stored as 0.000149999...)
    // is rounded as its 15-digit decimal text reads.
    const double frac = std::fabs(scaled - std::trunc(scaled));
    if (std::isfinite(scaled) && std::fabs(frac - 0.5) < 1e-6 && std::fabs(scaled) < 1e15) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14e", scaled);
        scaled = std::strtod(buf, nullptr);
    }
    // Below 2^52 a double holds the rounded value exactly: no wider type needed.
    if (std::fabs(scaled) < 4503599627370496.0) {
        double r = std::nearbyint(scaled);   // default rounding: half to even
        if (std::fabs(scaled - std::trunc(scaled)) == 0.5) {
            const double fl = std::floor(scaled);
            r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
        }
        return FromRaw(static_cast<std::int64_t>(r));
    }
    // Above it the double product has lost figures: the wider one has them
    // all (53 bits times 10000's 14 fit the 64 of a long double).
    const long double exact = static_cast<long double>(d) * 10000.0L;
    // The largest and smallest amounts have no double of their own: each is
    // kept as the double nearest to it, which reads back as that amount.
    if (d == static_cast<double>(static_cast<long double>(INT64_MAX) / 10000.0L) && exact > 0)
        return FromRaw(INT64_MAX);
    if (d == static_cast<double>(static_cast<long double>(INT64_MIN) / 10000.0L) && exact < 0)
        return FromRaw(INT64_MIN);
    return FromRaw(ToRaw(exact));
}

Currency Currency::operator+(Currency o) const
{
    std::int64_t r;
    if (__builtin_add_overflow(raw, o.raw, &r))
        Raise(6);
    return FromRaw(r);
}

Currency Currency::operator-(Currency o) const
{
    std::int64_t r;
    if (__builtin_sub_overflow(raw, o.raw, &r))
        Raise(6);
    return FromRaw(r);
}

Currency Currency::operator*(double f) const
{
    return FromRaw(ToRaw(static_cast<long double>(raw) * static_cast<long double>(f)));
}

} // namespace vb
