#pragma once
// The import readers' quick number reading.
#include <QString>
#include <QStringView>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace importtext {

// The value of a plain decimal: an optional minus, then at most 15 digits
// with at most one point between them ("-12.5", "0.25", "7").  Such a text
// is numeric and its value is the one the general number reading gives (up
// to 15 digits the whole number is exact, and so is the power of ten it is
// divided by: the one rounding of the division gives the nearest double);
// false, and nothing read, for any other text.
inline bool PlainDecimalValue(QStringView s, double& value)
{
    static const double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const int n = int(s.size());
    int i = 0;
    const bool negative = n > 0 && s[0] == QLatin1Char('-');
    if (negative) i = 1;
    std::int64_t whole = 0;
    int digits = 0, decimals = -1;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15) return false;
            whole = whole * 10 + (c - u'0');
            if (decimals >= 0) ++decimals;
        } else if (c == u'.' && decimals < 0 && digits > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || decimals == 0) return false;
    const double v = decimals > 0 ? double(whole) / kTens[decimals] : double(whole);
    value = negative ? -v : v;
    return true;
}

// The value a single-precision number's text reads back as, where the text
// is the program's own (seven significant digits, the last rounded, trailing
// zeros dropped) and a plain decimal (no power of ten written out): the same
// digits read as PlainDecimalValue reads them, without the text being made.
// False, and nothing read, for a number whose text is not a plain decimal
// (beyond 10^7 or below 10^-5), for 0, infinity and NaN.
inline bool SingleTextValue(float f, double& value)
{
    static const double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double d = static_cast<double>(f);
    if (!std::isfinite(d) || d == 0) return false;
    // The seven digits as printf's "%.6e" rounds them: d.dddddde[+-]xx.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific, 6);
    if (written.ec != std::errc() || written.ptr - buf < 12 || buf[1] != '.' || buf[8] != 'e') return false;
    std::int64_t whole = buf[0] - '0';
    int nd = 7;
    for (int i = 2; i < 8; ++i) whole = whole * 10 + (buf[i] - '0');
    int exp10 = 0;
    for (const char* p = buf + 10; p < written.ptr; ++p) exp10 = exp10 * 10 + (*p - '0');
    if (buf[9] == '-') exp10 = -exp10;
    if (exp10 < -5 || exp10 >= 7) return false;
    while (nd > 1 && whole % 10 == 0) {
        whole /= 10;
        --nd;
    }
    // The text's decimals: the digits after the point (none for a whole
    // number, whose zeros before the point make it up to its size).
    int decimals = nd - exp10 - 1;
    double v = 0;
    if (decimals > 0) {
        v = double(whole) / kTens[decimals];
    } else {
        for (; decimals < 0; ++decimals) whole *= 10;
        v = double(whole);
    }
    value = d < 0 ? -v : v;
    return true;
}

} // namespace importtext
