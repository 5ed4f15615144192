// The original's Format function and the default text of numbers.
#include "platform/vb/Format.h"
#include "platform/vb/Error.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace vb {

namespace {

// Shortest text of a number to `precision` significant digits, in the
// original's style: plain between 1e-5 and 10^precision, else "1.5E+16".
QString numberText(double d, int precision)
{
    if (d == 0.0 || std::isnan(d))
        return d == 0.0 ? QStringLiteral("0") : QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, d);
    // buf: [-]d.ddddde[+-]xx
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int nd = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[nd++] = *p;
    const int exp10 = std::atoi(p + 1);
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    QString out;
    out.reserve(24);
    if (negative)
        out += u'-';
    if (exp10 < -5 || exp10 >= precision) {
        out += QLatin1Char(digits[0]);
        if (nd > 1) {
            out += u'.';
            out += QLatin1String(digits + 1, nd - 1);
        }
        out += exp10 < 0 ? QLatin1String("E-") : QLatin1String("E+");
        const int a = std::abs(exp10);
        if (a < 10)
            out += u'0';
        out += QString::number(a);
        return out;
    }
    if (exp10 < 0) {
        out += QLatin1String("0.");
        for (int i = 0; i < -exp10 - 1; ++i)
            out += u'0';
        out += QLatin1String(digits, nd);
        return out;
    }
    for (int i = 0; i <= exp10; ++i)
        out += i < nd ? QLatin1Char(digits[i]) : QLatin1Char('0');
    if (nd > exp10 + 1) {
        out += u'.';
        out += QLatin1String(digits + exp10 + 1, nd - exp10 - 1);
    }
    return out;
}

} // namespace

QString DoubleToString(double d) { return numberText(d, 15); }
QString SingleToString(float f) { return numberText(static_cast<double>(f), 7); }

QString Format(const Variant& value, const QString& pattern)
{
    if (value.IsNull())
        return {};
    (void)pattern;
    return CStr(value);
}

QString Str(const Variant& v)
{
    if (v.IsNull())
        return {};
    const QString s = CStr(v);
    return v.IsNumericType() && !s.startsWith(u'-') ? u' ' + s : s;
}

QString Hex(std::int64_t n)
{
    if (n < 0 && n >= INT32_MIN)
        n &= 0xFFFFFFFFLL;
    return QString::number(n, 16).toUpper();
}

QString Oct(std::int64_t n)
{
    if (n < 0 && n >= INT32_MIN)
        n &= 0xFFFFFFFFLL;
    return QString::number(n, 8);
}

QString FormatNumber(const Variant& v, int, bool, bool, bool) { return CStr(v); }
QString FormatCurrency(const Variant& v, int) { return CStr(v); }
QString FormatPercent(const Variant& v, int) { return CStr(v); }
QString FormatDateTime(const Variant& v, int) { return CStr(v); }

} // namespace vb
