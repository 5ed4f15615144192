#pragma once
// Numbers read from outside files, converted only where they fit: a value
// past the range of what it becomes, or not a finite number, is refused and
// never converted (such a conversion has no defined result).  The whole
// part is taken as a plain conversion takes it, cut toward zero.
#include "platform/jet/JetTypes.h"
#include "platform/vb/Error.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace importnumber {

// The whole part of v as Int when it lies within [lo, hi] (by default the
// range of Int); nothing when v is not finite or lies outside.
template <class Int>
std::optional<Int> Whole(double v, Int lo = std::numeric_limits<Int>::min(), Int hi = std::numeric_limits<Int>::max())
{
    static_assert(std::is_integral_v<Int>);
    if (!std::isfinite(v)) return std::nullopt;
    const double whole = std::trunc(v);
    // 2 to the power of Int's value bits is exact as a double; the whole
    // numbers Int holds lie below it (and, signed, from its negative on).
    const double top = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    const double bottom = std::is_signed_v<Int> ? -top : 0.0;
    if (!(whole >= bottom && whole < top)) return std::nullopt;
    const Int n = static_cast<Int>(whole);
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

// v as a single-precision number; nothing when it is not finite or lies past
// the single's range.
inline std::optional<float> Single(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(v);
}

// As Whole and Single, raising 6 (Overflow) with the runtime's own text
// where the value does not fit, as the runtime's conversions do.
template <class Int>
Int WholeOrOverflow(double v, const QString& source, Int lo = std::numeric_limits<Int>::min(),
                    Int hi = std::numeric_limits<Int>::max())
{
    const std::optional<Int> n = Whole<Int>(v, lo, hi);
    if (!n) vb::Raise(6, source);
    return *n;
}

inline float SingleOrOverflow(double v, const QString& source)
{
    const std::optional<float> f = Single(v);
    if (!f) vb::Raise(6, source);
    return *f;
}

// Whether v fits a number field of that type as the field takes it: a whole
// number rounded to the nearest, a currency amount to four places, a single
// within its range.  A type that holds no number (text, dates) fits nothing.
inline bool FitsNumberField(jet::JetType type, double v)
{
    switch (type) {
    case jet::JetType::Byte: return Whole<std::uint8_t>(std::round(v)).has_value();
    case jet::JetType::Integer: return Whole<std::int16_t>(std::round(v)).has_value();
    case jet::JetType::Long: return Whole<std::int32_t>(std::round(v)).has_value();
    case jet::JetType::Currency: return Whole<std::int64_t>(std::nearbyint(v * 10000.0)).has_value();
    case jet::JetType::Single: return Single(v).has_value();
    case jet::JetType::Double: return std::isfinite(v);
    default: return false;
    }
}

} // namespace importnumber
