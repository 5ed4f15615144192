#pragma once
// The original's Format function and the default number-to-text rules.
#include "Variant.h"

namespace vb {

// Named formats ("General Number", "Currency", "Fixed", "Standard", "Percent",
// "Short Date", "Long Date", "Medium Date", "Short Time", "Long Time",
// "Yes/No", "True/False", "On/Off") and pictures.  Date tokens are
// case-insensitive (d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn,
// s, ss, AM/PM, am/pm, "/" and ":"), "m" after an hour token is minutes;
// English names.  Number pictures ("0", "#", ",", ".", "%", "E+", literal
// text, "\" escapes, quoted text, up to four ";"-separated sections) round
// half away from zero.  A Null value gives "" (or the fourth section).  An
// empty pattern gives CStr's text.
QString Format(const Variant& value, const QString& pattern = {});

// The default text of numbers: Double to 15 significant digits, Single to 7,
// with no exponent between 1e-5 and 1e15 (0.1+0.2 -> "0.3", the Single 30.4 -> "30.4").
QString DoubleToString(double d);
QString SingleToString(float f);

// The original's Str: a leading blank for non-negative numbers.
QString Str(const Variant& v);
QString Hex(std::int64_t n);
QString Oct(std::int64_t n);

// FormatNumber/FormatCurrency/FormatPercent with British defaults (£, grouping).
QString FormatNumber(const Variant& v, int decimals = 2, bool leadingDigit = true,
                     bool parensForNegative = false, bool groupDigits = true);
QString FormatCurrency(const Variant& v, int decimals = 2);
QString FormatPercent(const Variant& v, int decimals = 2);
QString FormatDateTime(const Variant& v, int namedFormat = 0); // vbGeneralDate .. vbShortTime

} // namespace vb
