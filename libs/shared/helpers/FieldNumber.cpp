/*
 * Typed text is first broken into decimal figures and a power of ten, so that the field's rules
 * can be tested on what was typed and not only on a rounded double. Whole-number and Currency
 * fields then go on in 128-bit integers, while a Single or a Double takes the nearest floating
 * value and has its figures compared with the typed ones. Currency amounts must also survive a
 * trip through a double, the same test that LargestMoneyKept searches with. The outcome travels in
 * a FieldNumber, and Stored is meant to be called on one whose fits is true.
 */
#include "libs/shared/helpers/FieldNumber.h"

#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ulvshared {

namespace {

// Raw amounts count ten-thousandths, which is why the limits are those of a 64-bit integer with
// the point four places from the right.
constexpr std::int64_t kCurrencyRawMost = INT64_MAX;   // 922337203685477.5807
constexpr std::int64_t kCurrencyRawLeast = INT64_MIN;  // -922337203685477.5808

// A typed number as its figures: negative, digits (no leading or trailing
// zeros, empty for zero) times ten to the exponent.
struct Figures {
    // "-0" leaves this true with no digits, so zero is told by the empty digits and not by the
    // sign.
    bool negative = false;
    QString digits;
    long exponent = 0;
    // The nearest double, used for range checks; infinite when the number typed is past the
    // largest double.
    double value = 0;
    bool zero() const { return digits.isEmpty(); }
    // The decimals that count.
    int places() const { return exponent < 0 ? int(std::min(-exponent, 100000L)) : 0; }
    // The count of figures before the point (how large the number is).
    long magnitude() const { return long(digits.size()) + exponent; }
};

// Fills f from the text and returns false, leaving f as it was, when the text is no number. Blanks
// are not accepted here, so the caller trims first.
bool readFigures(const QString& text, Figures& f)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    QString whole = m.captured(2);
    whole.remove(QLatin1Char(','));
    const QString fraction = m.captured(3);
    // The pattern makes the digits on both sides of the point optional, so "", "." and "e5" match
    // it and have to be turned away here.
    if (whole.isEmpty() && fraction.isEmpty()) return false;
    f.negative = m.captured(1) == QLatin1String("-");
    long exponent = 0;
    if (m.capturedLength(4) > 0) {
        // Leading zeros go before the length is looked at, so "e0000000005" is still 5. More than
        // seven figures become 10000000, which keeps the conversion and the sums on the exponent
        // from overflowing.
        QString e = m.captured(4);
        const bool minus = e.startsWith(QLatin1Char('-'));
        if (e.startsWith(QLatin1Char('+')) || minus) e.remove(0, 1);
        while (e.size() > 1 && e.startsWith(QLatin1Char('0'))) e.remove(0, 1);
        // Far past any field either way.
        exponent = e.size() > 7 ? 10000000L : e.toLong();
        if (minus) exponent = -exponent;
    }
    QString digits = whole + fraction;
    // "12.50" becomes digits 1250 with exponent -2, and dropping the trailing zero below makes it
    // 125 with exponent -1. "1500" likewise ends as 15 with exponent 2, so equal numbers have
    // equal figures however they were typed.
    exponent -= long(fraction.size());
    int lead = 0;
    while (lead < digits.size() && digits.at(lead) == QLatin1Char('0')) ++lead;
    digits.remove(0, lead);
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        ++exponent;
    }
    f.digits = digits;
    f.exponent = digits.isEmpty() ? 0 : exponent;
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    // The C locale keeps the point as the decimal sign whatever the user's settings. A failed
    // conversion is sorted out by magnitude: "1e400" has magnitude 401 and becomes infinite,
    // "1e-400" has -399 and becomes 0.
    f.value = digits.isEmpty() ? 0.0 : QLocale::c().toDouble(plain, &ok);
    // Past the largest double, or below the smallest: not read.
    if (!digits.isEmpty() && !ok) f.value = f.magnitude() > 0 ? HUGE_VAL : 0.0;
    // Taking the absolute value first makes this right both for a value parsed with its sign and
    // for the unsigned infinity put in after a failed conversion.
    if (f.negative) f.value = -std::fabs(f.value);
    return true;
}

// The figures as a whole number (one of at most 38 figures, no decimals).
__int128 wholeOf(const Figures& f)
{
    // Nothing here guards against overflow or a negative exponent: callers must limit magnitude()
    // and rule out decimals first.
    __int128 n = 0;
    for (const QChar c : f.digits) n = n * 10 + (c.unicode() - '0');
    for (long i = 0; i < f.exponent; ++i) n *= 10;
    return f.negative ? -n : n;
}

// Whether x (a float or a double widened) has the figures typed.
bool keepsFigures(double x, const Figures& f)
{
    // A typed zero has no digits to format, so it is settled before the count of figures is used
    // as a precision.
    if (f.zero()) return x == 0;
    if (x == 0 || !std::isfinite(x)) return false;
    const int figures = int(f.digits.size());
    // Rounding x to as many figures as were typed lets 0.1 pass although no binary value equals
    // it. 12.5 has three figures, formats as 1.25e+01, and gives back digits 125 with exponent 1 -
    // 2 = -1, just as readFigures does.
    const QString e = QString::number(std::fabs(x), 'e', figures - 1);
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(at);
    digits.remove(QLatin1Char('.'));
    long exponent = e.mid(at + 1).toLong() - long(digits.size() - 1);
    // Rounding can end in zeros, which are dropped as in readFigures so that the two forms
    // compare.
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        ++exponent;
    }
    return digits == f.digits && exponent == f.exponent;
}

QString boundText(double v)
{
    // Whole bounds below 1e15 are written out in full; others get 15 figures, where the format may
    // turn to an exponent.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return QString::number(v, 'f', 0);
    return QString::number(v, 'g', 15);
}

QString placesRefusal(const QString& name, int most)
{
    if (most == 0) return name + QStringLiteral(" must be a whole number.");
    return name + QStringLiteral(" takes at most ") + QString::number(most) +
           (most == 1 ? QStringLiteral(" decimal place.") : QStringLiteral(" decimal places."));
}

// What a field would keep, in full.
QString heldText(double x, bool single)
{
    if (x == std::trunc(x) && std::fabs(x) < 1e21) return QString::number(x, 'f', 0);
    return QString::number(x, 'g', single ? 9 : 17);
}

bool isWholeType(jet::JetType t)
{
    return t == jet::JetType::Byte || t == jet::JetType::Integer || t == jet::JetType::Long;
}

} // namespace

std::optional<vb::Currency> MoneyReadBack(vb::Currency amount)
{
    // The conversion throws when rounding to a double has carried the amount past the largest one,
    // and that becomes an empty result.
    try {
        return vb::Currency::FromDouble(amount.ToDouble());
    } catch (const vb::Error&) {
        return std::nullopt;   // read back past the largest amount
    }
}

bool MoneyKept(vb::Currency amount) { return MoneyReadBack(amount) == amount; }

vb::Currency LargestMoneyKept(int places)
{
    // The step is the raw worth of one unit in the last decimal allowed: 100 for two places, 1 for
    // four. Dividing and multiplying by it cuts the largest raw amount to 9223372036854775800 for
    // two places, and the loop then goes down a step at a time until an amount reads back
    // unchanged.
    std::int64_t step = 1;
    for (int i = std::clamp(places, 0, 4); i < 4; ++i) step *= 10;
    vb::Currency c = vb::Currency::FromRaw(kCurrencyRawMost / step * step);
    while (!MoneyKept(c)) c = vb::Currency::FromRaw(c.raw - step);
    return c;
}

double FieldLeast(jet::JetType type)
{
    switch (type) {
    case jet::JetType::Byte: return 0;
    case jet::JetType::Integer: return -32768;
    case jet::JetType::Long: return -2147483648.0;
    case jet::JetType::Currency: return double(kCurrencyRawLeast) / 10000.0;
    case jet::JetType::Single: return -double(FLT_MAX);
    // The lowest double is -DBL_MAX; DBL_MIN is the smallest normal positive one.
    default: return -DBL_MAX;
    }
}

double FieldMost(jet::JetType type)
{
    switch (type) {
    case jet::JetType::Byte: return 255;
    case jet::JetType::Integer: return 32767;
    case jet::JetType::Long: return 2147483647.0;
    case jet::JetType::Currency: return double(kCurrencyRawMost) / 10000.0;
    case jet::JetType::Single: return double(FLT_MAX);
    default: return DBL_MAX;
    }
}

// The casts do no range check of their own and rely on ReadFieldNumber having accepted the value.
// Currency takes money, since value is only its nearest double.
vb::Variant FieldNumber::Stored(jet::JetType type) const
{
    switch (type) {
    case jet::JetType::Byte: return vb::Variant(static_cast<std::uint8_t>(value));
    case jet::JetType::Integer: return vb::Variant(static_cast<std::int16_t>(value));
    case jet::JetType::Long: return vb::Variant(static_cast<int>(value));
    case jet::JetType::Single: return vb::Variant(static_cast<float>(value));
    case jet::JetType::Currency: return vb::Variant(money);
    default: return vb::Variant(value);
    }
}

// Each path returns with fits false and a refusal, or with fits true at its very end. Callers must
// look at fits first, because a refused Currency amount may already have filled money and value.
FieldNumber ReadFieldNumber(jet::JetType type, const QString& text, const QString& name, const NumberRule& rule)
{
    FieldNumber out;
    Figures f;
    const bool read = readFigures(text.trimmed(), f);
    out.places = read ? f.places() : 0;

    if (isWholeType(type)) {
        const double least = rule.least.value_or(FieldLeast(type));
        const double most = rule.most.value_or(FieldMost(type));
        const auto refuse = [&] {
            out.refusal = name + QStringLiteral(" must be a whole number from ") + boundText(least) +
                          QStringLiteral(" to ") + boundText(most) + QStringLiteral(".");
            return out;
        };
        // "12.0" and "1e3" pass, having no decimals that count. The limit of 30 figures keeps
        // wholeOf inside 128 bits.
        if (!read || f.places() > 0 || f.magnitude() > 30) return refuse();
        const __int128 n = wholeOf(f);
        if (n < __int128(least) || n > __int128(most)) return refuse();
        out.value = double(n);
        out.fits = true;
        return out;
    }

    if (type == jet::JetType::Currency) {
        // A rule may narrow the four decimals of a Currency but not widen them.
        const int mostPlaces = rule.places >= 0 ? std::min(rule.places, 4) : 4;
        const auto outOfRange = [&] {
            out.refusal = name + QStringLiteral(" must be a number from ") +
                          (rule.least ? boundText(*rule.least) : QStringLiteral("-922337203685477.5808")) +
                          QStringLiteral(" to ") +
                          (rule.most ? boundText(*rule.most) : QStringLiteral("922337203685477.5807")) +
                          QStringLiteral(".");
            return out;
        };
        if (!read) {
            out.refusal = name + QStringLiteral(" must be an amount, such as 12.50.");
            return out;
        }
        if (f.magnitude() > 20) return outOfRange();
        // This must come before the scaling by 10000, which would leave a negative exponent that
        // wholeOf ignores. An amount out of range is told so rather than being faulted for its
        // decimals.
        if (f.places() > 4) {
            if (std::fabs(f.value) > FieldMost(type)) return outOfRange();
            out.refusal = placesRefusal(name, mostPlaces);
            return out;
        }
        Figures raw = f;
        // Adding 4 to the exponent turns the amount into ten-thousandths: 12.5 is 125 with
        // exponent -1, then 3, giving raw 125000 with no rounding.
        raw.exponent += 4;
        const __int128 n = wholeOf(raw);
        if (n < kCurrencyRawLeast || n > kCurrencyRawMost) return outOfRange();
        out.money = vb::Currency::FromRaw(std::int64_t(n));
        out.value = out.money.ToDouble();
        if ((rule.least && out.value < *rule.least) || (rule.most && out.value > *rule.most)) return outOfRange();
        if (f.places() > mostPlaces) {
            out.refusal = placesRefusal(name, mostPlaces);
            return out;
        }
        // The data set keeps an amount as a double: one it would read back
        // as another amount (or not at all) is not kept as typed.
        if (const std::optional<vb::Currency> back = MoneyReadBack(out.money); back != out.money) {
            // An amount that cannot be read back has no Currency text to show, so its double is
            // printed instead.
            const QString held = back ? vb::CStr(vb::Variant(*back)) : QString::number(out.money.ToDouble(), 'f', 0);
            out.refusal = name + QStringLiteral(" cannot keep ") + text.trimmed() +
                          QStringLiteral(" as typed: it would be ") + held + QStringLiteral(".");
            return out;
        }
        out.fits = true;
        return out;
    }

    // A Single or a Double.
    const bool single = type == jet::JetType::Single;
    const auto outOfRange = [&] {
        out.refusal = name + QStringLiteral(" must be a number from ") +
                      (rule.least ? boundText(*rule.least)
                                  : single ? QStringLiteral("-3.402823E+38") : QStringLiteral("-1.79769313486232E+308")) +
                      QStringLiteral(" to ") +
                      (rule.most ? boundText(*rule.most)
                                 : single ? QStringLiteral("3.402823E+38") : QStringLiteral("1.79769313486232E+308")) +
                      QStringLiteral(".");
        return out;
    };
    if (!read) {
        out.refusal = name + QStringLiteral(" must be a number, such as 12.5.");
        return out;
    }
    // The range is tested before the narrowing to float below, which is undefined for a value
    // beyond what a float can represent.
    if (!std::isfinite(f.value) || std::fabs(f.value) > FieldMost(type)) return outOfRange();
    if ((rule.least && f.value < *rule.least) || (rule.most && f.value > *rule.most)) return outOfRange();
    if (rule.places >= 0 && f.places() > rule.places) {
        out.refusal = placesRefusal(name, rule.places);
        return out;
    }
    // A number too small for the field becomes 0 here, and keepsFigures then refuses it because
    // the typed figures are not zero.
    const double held = single ? double(float(f.value)) : f.value;
    // Below its smallest full-precision value the field keeps only a figure
    // or two of what is typed, whatever they round to.
    const bool faint = held != 0 && std::fabs(held) < (single ? double(FLT_MIN) : DBL_MIN);
    if (faint || !keepsFigures(held, f)) {
        out.refusal = name + QStringLiteral(" cannot keep ") + text.trimmed() + QStringLiteral(" as typed: it would be ") +
                      heldText(held, single) +
                      QStringLiteral(".");
        return out;
    }
    // The rounded value is handed back, not the double first read, so a Single's caller sees what
    // the field will hold.
    out.value = held;
    out.fits = true;
    return out;
}

} // namespace ulvshared
