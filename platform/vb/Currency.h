#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths.
#include <QString>
#include <cstdint>
#include <compare>

namespace vb {

struct Currency {
    std::int64_t raw = 0; // value * 10000

    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t r) { Currency c; c.raw = r; return c; }
    // Rounds to four places, half to even; raises 6 (Overflow) out of range.
    static Currency FromDouble(double d);
    double ToDouble() const { return static_cast<double>(raw) / 10000.0; }

    Currency operator+(Currency o) const;   // raise 6 on overflow
    Currency operator-(Currency o) const;
    Currency operator-() const { return FromRaw(-raw); }
    Currency operator*(double f) const;     // rounded half to even
    double operator/(Currency o) const { return static_cast<double>(raw) / static_cast<double>(o.raw); }
    Currency& operator+=(Currency o) { *this = *this + o; return *this; }
    Currency& operator-=(Currency o) { *this = *this - o; return *this; }
    auto operator<=>(const Currency&) const = default;
};

} // namespace vb
