// The loosely typed value of the original runtime: kinds and conversions.
#include "platform/vb/Variant.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace vb {

namespace {

// Tells the kind of a Variant's value and converts it to the other kinds. Conversions to numbers
// go through NumberOf, which reads text with TryParseNumber; the integer ones add rounding to even
// and a range check in RoundToInteger. Throughout, 94 is raised for Null, 13 for a value of the
// wrong kind or text that cannot be read, and 6 for a number out of range. The Nz functions test
// for Null first, so that 94 does not arise. Val is a separate, lenient reader that stops at the
// first character it cannot use and shares just ParseRadix with TryParseNumber.
bool IsBlank(QChar c)
{
    // U+00A0 is the no-break space. Line ends are not blanks here, so TryParseNumber refuses a
    // number followed by one.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x00A0);
}

// "&H1F" / "&O17" digits: up to 16 bits read as an Integer (so "&HFFFF" is -1),
// up to 32 bits as a Long; a trailing "&" asks for a Long.
bool ParseRadix(const QString& digits, int base, bool forceLong, double& out)
{
    if (digits.isEmpty())
        return false;
    quint64 v = 0;
    for (QChar c : digits) {
        int d = -1;
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') d = u - '0';
        else if (u >= 'a' && u <= 'f') d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F') d = u - 'A' + 10;
        // The letters up to F are read for both bases, so this test is what refuses "8" or "A" in
        // octal text.
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        // Checked after each digit, which keeps v far below the limit of 64 bits, so the
        // multiplication cannot overflow however long the text is.
        if (v > 0xFFFFFFFFull)
            return false;   // more than 32 bits: not a number
    }
    // "FFFF" is -1 as an Integer but 65535 with forceLong; "10000" needs 17 bits and is 65536
    // either way; "FFFFFFFF" is -1 as a Long.
    if (!forceLong && v <= 0xFFFF)
        out = static_cast<std::int16_t>(static_cast<quint16>(v));
    else
        out = static_cast<std::int32_t>(static_cast<quint32>(v));
    return true;
}

QString CurrencyText(Currency c)
{
    const bool neg = c.raw < 0;
    // Negated as an unsigned number, because the lowest raw value has no positive counterpart in
    // 64 signed bits.
    const quint64 a = neg ? quint64(0) - quint64(c.raw) : quint64(c.raw);
    QString s = QString::number(a / 10000);
    quint64 frac = a % 10000;
    if (frac) {
        // Padded to four digits before the zeros at the end are cut: raw 10050 has the fraction
        // 50, which becomes "0050", then "005", and the text is "1.005".
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

QString DateText(Date d)
{
    const double s = d.serial;
    const bool hasTime = s != std::trunc(s);
    // A serial with no whole days carries no date, so 0.5 is shown as a time alone, and so is 0.
    if (s == 0.0 || std::trunc(s) == 0.0)   // time of day only
        return Format(Variant(d), QStringLiteral("hh:nn:ss"));
    if (hasTime)
        return Format(Variant(d), QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    return Format(Variant(d), QStringLiteral("dd/mm/yyyy"));
}

// The number a value stands for in arithmetic; raises 94 for Null, 13 for
// text that is not a number, objects and arrays.
double NumberOf(const Variant& v)
{
    // Each stored type picks its branch at compile time. A type that is not listed ends in the
    // last branch and raises 13, so a new numeric alternative has to be added here.
    return std::visit([](const auto& x) -> double {
        using T = std::decay_t<decltype(x)>;
        // Empty counts as 0, whereas an empty text is not a number and raises 13 below.
        if constexpr (std::is_same_v<T, EmptyTag>) return 0.0;
        else if constexpr (std::is_same_v<T, NullTag>) Raise(94);
        else if constexpr (std::is_same_v<T, bool>) return x ? -1.0 : 0.0;
        else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t>
                           || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>
                           || std::is_same_v<T, double>) return static_cast<double>(x);
        else if constexpr (std::is_same_v<T, Currency>) return x.ToDouble();
        else if constexpr (std::is_same_v<T, Date>) return x.serial;
        else if constexpr (std::is_same_v<T, QString>) {
            double d;
            if (!TryParseNumber(x, d))
                Raise(13);
            // TryParseNumber passes a number too large for a double on as infinity; here it
            // becomes an overflow.
            if (!std::isfinite(d))
                Raise(6);
            return d;
        } else Raise(13);
    }, v.storage());
}

template <class I>
I RoundToInteger(const Variant& v)
{
    // Both limits are exact as doubles for the 8, 16 and 32-bit types used here. The highest
    // 64-bit value would be rounded up, and the range check would let too much through.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<I>::max());
    if (const auto* c = std::get_if<Currency>(&v.storage())) {
        // Exact half-to-even on the ten-thousandths.
        std::int64_t q = c->raw / 10000, r = c->raw % 10000;
        // The remainder has the sign of the value, hence the two branches. Raw 25000 (2.5) gives q
        // 2 and r 5000, and stays 2 because q is even; raw 35000 (3.5) goes to 4, and raw -35000
        // to -4.
        if (r > 5000 || (r == 5000 && (q & 1))) ++q;
        else if (r < -5000 || (r == -5000 && (q & 1))) --q;
        if (q < std::numeric_limits<I>::min() || q > std::numeric_limits<I>::max())
            Raise(6);
        return static_cast<I>(q);
    }
    const double d = NumberOf(v);
    // NaN would pass both comparisons below, as each of them is false for it.
    if (std::isnan(d))
        Raise(6);
    const double r = RoundEven(d);
    // The range is tested after rounding: as an Integer, 32767.4 is accepted as 32767, while
    // 32767.5 rounds to 32768 and raises 6.
    if (r < lo || r > hi)
        Raise(6);
    return static_cast<I>(r);
}

} // namespace

// Variant --------------------------------------------------------------------

Variant::Variant(long i) : m_v()
{
    // Where long has 64 bits a value may not fit the 32-bit Long that is stored; it raises 6
    // instead of being cut.
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        Raise(6);
    m_v = static_cast<std::int32_t>(i);
}

Variant::Variant(long long i) : m_v()
{
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        Raise(6);
    m_v = static_cast<std::int32_t>(i);
}

VarType Variant::Type() const
{
    // The numbers are the positions of the alternatives in the storage type. Here and in TypeName
    // they must follow any change in that order, which the compiler would not point out.
    switch (m_v.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Boolean;
    case 3: return VarType::Byte;
    case 4: return VarType::Integer;
    case 5: return VarType::Long;
    case 6: return VarType::Single;
    case 7: return VarType::Double;
    case 8: return VarType::Currency;
    case 9: return VarType::Date;
    case 10: return VarType::String;
    case 11: return VarType::Object;
    default: return static_cast<VarType>(static_cast<int>(VarType::Array) | static_cast<int>(VarType::Variant));
    }
}

QString Variant::TypeName() const
{
    switch (m_v.index()) {
    case 0: return QStringLiteral("Empty");
    case 1: return QStringLiteral("Null");
    case 2: return QStringLiteral("Boolean");
    case 3: return QStringLiteral("Byte");
    case 4: return QStringLiteral("Integer");
    case 5: return QStringLiteral("Long");
    case 6: return QStringLiteral("Single");
    case 7: return QStringLiteral("Double");
    case 8: return QStringLiteral("Currency");
    case 9: return QStringLiteral("Date");
    case 10: return QStringLiteral("String");
    // A null pointer is still of the object kind; just its name tells it apart, as IsNothing does.
    case 11: return std::get<ObjectPtr>(m_v) ? QStringLiteral("Object") : QStringLiteral("Nothing");
    default: return QStringLiteral("Variant()");
    }
}

bool Variant::IsNumericType() const
{
    switch (Type()) {
    case VarType::Byte: case VarType::Integer: case VarType::Long: case VarType::Single:
    // Boolean counts as numeric. Date does not, although NumberOf turns it into its serial.
    case VarType::Double: case VarType::Currency: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

// The reference points into this Variant, so it must not be used after the Variant is assigned to
// or destroyed. Other kinds are not converted but raise 13; ToString converts.
const QString& Variant::StringRef() const
{
    if (!IsString())
        Raise(13);
    return std::get<QString>(m_v);
}

ObjectPtr Variant::ObjectValue() const
{
    if (!IsObject())
        Raise(13);
    return std::get<ObjectPtr>(m_v);
}

const VariantArray& Variant::ArrayRef() const
{
    if (!IsArray())
        Raise(13);
    // The array is shared and const: the reference lasts as long as some Variant still holds the
    // array, and nothing can be changed through it.
    return *std::get<std::shared_ptr<const VariantArray>>(m_v);
}

QString Variant::ToString() const { return CStr(*this); }
double Variant::ToDouble() const { return CDbl(*this); }
std::int32_t Variant::ToLong() const { return CLng(*this); }
bool Variant::ToBool() const { return CBool(*this); }

// Reading text as a number ---------------------------------------------------

bool TryParseNumber(const QString& text, double& out)
{
    int i = 0, n = int(text.size());
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    // Empty or blank text is not a number, so CDbl raises 13 for it, where Val returns 0.
    if (i >= n)
        return false;

    // Text starting with "&" is read as hex or octal or refused; it does not go on to the decimal
    // reading.
    if (text[i] == QLatin1Char('&') && i + 1 < n) {
        const QChar k = text[i + 1].toUpper();
        if (k == QLatin1Char('H') || k == QLatin1Char('O')) {
            QString digits = text.mid(i + 2, n - i - 2);
            bool forceLong = digits.endsWith(QLatin1Char('&'));
            if (forceLong) digits.chop(1);
            return ParseRadix(digits, k == QLatin1Char('H') ? 16 : 8, forceLong, out);
        }
        return false;
    }

    const QChar pound(0x00A3);
    QString num;
    num.reserve(n - i + 2);
    bool neg = false, haveSign = false, havePound = false;
    auto skipBlanks = [&] { while (i < n && IsBlank(text[i])) ++i; };

    // Leading sign and currency symbol, in either order.
    for (int k = 0; k < 2 && i < n; ++k) {
        // The two flags allow one sign and one pound symbol in the whole text. "-£5" and "£-5" are
        // both read, but "-5-" is left with a character over and refused.
        if (!haveSign && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            haveSign = true;
            neg = text[i] == QLatin1Char('-');
            ++i;
            skipBlanks();
        } else if (!havePound && text[i] == pound) {
            havePound = true;
            ++i;
            skipBlanks();
        }
    }

    int digits = 0;
    while (i < n) {
        const QChar c = text[i];
        // isDigit also accepts the digits of other scripts, which the arithmetic on '0' further
        // down could not read; hence the limit of 128.
        if (c.isDigit() && c.unicode() < 128) { num += c; ++digits; ++i; }
        else if (c == QLatin1Char(',') && digits > 0) ++i;   // thousands separator
        else break;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        num += QLatin1Char('.');
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { num += text[i]; ++digits; ++i; }
    }
    // Digits on either side of the point will do, so "5." and ".5" are numbers and "." is not.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        num += QLatin1Char('e');
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) { num += text[i]; ++i; }
        int expDigits = 0;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { num += text[i]; ++expDigits; ++i; }
        if (expDigits == 0)
            return false;
    }
    // Trailing currency symbol and sign.
    skipBlanks();
    // The pound symbol is looked for before and after the sign, so "5£-" and "5-£" both give -5.
    if (i < n && !havePound && text[i] == pound) { havePound = true; ++i; skipBlanks(); }
    if (i < n && !haveSign && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        haveSign = true;
        neg = text[i] == QLatin1Char('-');
        ++i;
        skipBlanks();
    }
    if (i < n && !havePound && text[i] == pound) { havePound = true; ++i; skipBlanks(); }
    // Unlike Val, this reader wants the whole text used up: "12abc" is refused.
    if (i != n)
        return false;

    // Up to 15 digits and no exponent: the digits as a whole number, exact in
    // a double, divided by an exact power of ten give the nearest double, as
    // the full conversion does.
    if (digits <= 15 && !num.contains(QLatin1Char('e'))) {
        // places cannot exceed digits, which is at most 15 here, so the last entry is 1e15. The
        // limit on digits must not be raised without a look at this table.
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        std::uint64_t whole = 0;
        // -1 until the point is met, then the count of digits behind it. "1,234.5" has arrived
        // here as "1234.5": whole is 12345, places is 1, and the result is 1234.5.
        int places = -1;
        for (const QChar c : std::as_const(num)) {
            if (c == QLatin1Char('.')) {
                places = 0;
                continue;
            }
            whole = whole * 10 + std::uint64_t(c.unicode() - '0');
            if (places >= 0) ++places;
        }
        const double d = places > 0 ? double(whole) / kTens[places] : double(whole);
        out = neg ? -d : d;
        return true;
    }
    bool ok = false;
    double d = num.toDouble(&ok);
    // An infinite result is let through as a success, so that callers can tell a number that is
    // too large from text that is none: NumberOf raises 6 for it and IsNumeric answers False.
    if (!ok && !std::isinf(d))
        return false;
    // num holds no sign, so the sign found before or after the digits is applied here.
    out = neg ? -d : d;
    return true;
}

double Val(const QString& text)
{
    // Blanks, tabs and line feeds are ignored wherever they stand.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    const int n = int(s.size());
    if (n >= 2 && s[0] == QLatin1Char('&')) {
        const QChar k = s[1].toUpper();
        if (k == QLatin1Char('H') || k == QLatin1Char('O')) {
            const int base = k == QLatin1Char('H') ? 16 : 8;
            int j = 2;
            QString digits;
            while (j < n) {
                const ushort u = s[j].unicode();
                // Octal stops at 8 and 9, so "&O178" is read as "&O17", which is 15.
                const bool ok = (u >= '0' && u <= '7') || (base == 16 && ((u >= '8' && u <= '9') ||
                                (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')));
                if (!ok) break;
                digits += s[j++];
            }
            double out = 0;
            // The "&" that asks for a Long is looked for right behind the digits: "&HFFFF&" gives
            // 65535 and "&HFFFF" gives -1. No digits, or more than 32 bits, give 0.
            if (!ParseRadix(digits, base, j < n && s[j] == QLatin1Char('&'), out))
                return 0.0;
            return out;
        }
        return 0.0;
    }
    int i = 0;
    QString num;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) num += s[i++];
    int digits = 0;
    // With the blanks already gone, "12 34 abc" reads as 1234. A comma ends the number, so "1,234"
    // gives 1.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { num += s[i++]; ++digits; }
    if (i < n && s[i] == QLatin1Char('.')) {
        num += s[i++];
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) { num += s[i++]; ++digits; }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d') || s[i] == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) exp += s[j++];
        int expDigits = 0;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) { exp += s[j++]; ++expDigits; }
        // An exponent without digits is dropped and the number before it stands: "12e" gives 12,
        // where TryParseNumber refuses the text.
        if (expDigits)
            num += exp;
    }
    const double d = num.toDouble();
    if (!std::isfinite(d))
        Raise(6);
    return d;
}

// Conversions ------------------------------------------------------------------

QString CStr(const Variant& v)
{
    return std::visit([](const auto& x) -> QString {
        using T = std::decay_t<decltype(x)>;
        // Empty becomes an empty text, but Null raises 94; NzStr is the form that accepts both.
        if constexpr (std::is_same_v<T, EmptyTag>) return QString();
        else if constexpr (std::is_same_v<T, NullTag>) Raise(94);
        else if constexpr (std::is_same_v<T, bool>) return x ? QStringLiteral("True") : QStringLiteral("False");
        else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t>
                           || std::is_same_v<T, std::int32_t>) return QString::number(x);
        else if constexpr (std::is_same_v<T, float>) return SingleToString(x);
        else if constexpr (std::is_same_v<T, double>) return DoubleToString(x);
        else if constexpr (std::is_same_v<T, Currency>) return CurrencyText(x);
        else if constexpr (std::is_same_v<T, Date>) return DateText(x);
        else if constexpr (std::is_same_v<T, QString>) return x;
        else Raise(13);
    }, v.storage());
}

std::int32_t CLng(const Variant& v)
{
    // A stored Long needs no rounding or range check, so it skips the way through a double.
    if (const auto* l = std::get_if<std::int32_t>(&v.storage()))
        return *l;
    return RoundToInteger<std::int32_t>(v);
}

std::int16_t CInt(const Variant& v)
{
    if (const auto* i = std::get_if<std::int16_t>(&v.storage()))
        return *i;
    return RoundToInteger<std::int16_t>(v);
}

std::uint8_t CByte(const Variant& v)
{
    // Negative numbers raise 6, and so does True, which NumberOf reads as -1.
    return RoundToInteger<std::uint8_t>(v);
}

double CDbl(const Variant& v)
{
    return NumberOf(v);
}

float CSng(const Variant& v)
{
    const double d = NumberOf(v);
    // A finite number beyond the range of a Single raises 6 instead of turning into infinity. An
    // infinity that is already stored passes through.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Raise(6);
    return static_cast<float>(d);
}

Currency CCur(const Variant& v)
{
    if (const auto* c = std::get_if<Currency>(&v.storage()))
        return *c;
    // A stored Currency was returned above, so its ten-thousandths are not put through a double.
    return Currency::FromDouble(NumberOf(v));
}

bool CBool(const Variant& v)
{
    if (const auto* b = std::get_if<bool>(&v.storage()))
        return *b;
    if (const auto* s = std::get_if<QString>(&v.storage())) {
        // The words are tried before the number, since NumberOf would raise 13 for them. Other
        // text must be a number: "0" is False, "-2" is True and "abc" raises 13.
        const QString t = s->trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    if (v.IsObject() || v.IsArray())
        Raise(13);
    return NumberOf(v) != 0.0;
}

Date CDate(const Variant& v)
{
    if (const auto* d = std::get_if<Date>(&v.storage()))
        return *d;
    if (const auto* s = std::get_if<QString>(&v.storage())) {
        Date out;
        if (TryParseDate(*s, out))
            return out;
        // Text has to read as a date; a number written as text is not tried as a serial here.
        Raise(13);
    }
    const double d = NumberOf(v);
    // The calendar runs from 1 Jan 100 to 31 Dec 9999.
    if (!(d >= -657434.0 && d < 2958466.0))
        Raise(6);
    return Date(d);
}

Variant CVar(const Variant& v) { return v; }

bool IsNumeric(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Empty:
        // Empty is numeric because NumberOf reads it as 0. Null and Date answer False through the
        // default branch.
        return true;
    case VarType::String: {
        double d;
        try {
            return TryParseNumber(std::get<QString>(v.storage()), d) && std::isfinite(d);
        } catch (const Error&) {
            return false;   // hex text past 32 bits
        }
    }
    default:
        return v.IsNumericType();
    }
}

bool IsDate(const Variant& v)
{
    // Numbers answer False even where CDate would accept them as serials; just stored dates and
    // text that reads as a date count.
    if (v.IsDateType())
        return true;
    if (const auto* s = std::get_if<QString>(&v.storage())) {
        Date out;
        return TryParseDate(*s, out);
    }
    return false;
}

bool IsObject(const Variant& v) { return v.IsObject(); }
bool IsArray(const Variant& v) { return v.IsArray(); }
bool IsNothing(const Variant& v) { return v.IsObject() && !std::get<ObjectPtr>(v.storage()); }
VarType VarTypeOf(const Variant& v) { return v.Type(); }
QString TypeName(const Variant& v) { return v.TypeName(); }

// Just Null is replaced. Empty passes through, so NzDbl and NzLng give 0 for it and not
// valueIfNull.
Variant Nz(const Variant& v, const Variant& valueIfNull) { return v.IsNull() ? valueIfNull : v; }
QString NzStr(const Variant& v) { return v.IsNull() ? QString() : CStr(v); }
double NzDbl(const Variant& v, double valueIfNull) { return v.IsNull() ? valueIfNull : CDbl(v); }
std::int32_t NzLng(const Variant& v, std::int32_t valueIfNull) { return v.IsNull() ? valueIfNull : CLng(v); }

} // namespace vb
