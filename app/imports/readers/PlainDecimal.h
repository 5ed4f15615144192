#pragma once
// The import readers' quick number reading.
#include <QString>
#include <QStringView>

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

} // namespace importtext
