// Operators, comparison and dictionary-key identity of Variants, with the
// original runtime's rules.
#include "platform/vb/Variant.h"
#include "platform/vb/Error.h"
#include "platform/vb/Rounding.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <limits>

namespace vb {

namespace {

// Numeric ranks in order of widening, as the original's arithmetic widens.
enum Rank { RByte, RInteger, RLong, RSingle, RCurrency, RDouble, RDate };

// The number of a value in arithmetic together with its rank.  Empty is an
// Integer 0, Boolean an Integer, text a Double (13 when not numeric).
struct Num {
    Rank rank;
    // ToNum fills this for a Currency too, so code that mixes kinds, such as Add with a Date or
    // the zero test in Div, can read d whatever the rank.
    double d = 0;          // all ranks but Currency
    // Holds the exact amount, so that sums of two Currency values need not pass through a double.
    // It means something only when rank is RCurrency.
    Currency c;            // Currency
};

// Visits the held alternative and picks the rank from its static type. Callers deal with Null
// first when they want Null as the result, because here it raises 13's neighbour case, 94. Text
// goes back through CDbl, so "5" becomes 5.0 with rank RDouble.
Num ToNum(const Variant& v)
{
    return std::visit([&](const auto& x) -> Num {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, EmptyTag>) return {RInteger, 0.0, {}};
        else if constexpr (std::is_same_v<T, bool>) return {RInteger, x ? -1.0 : 0.0, {}};
        else if constexpr (std::is_same_v<T, std::uint8_t>) return {RByte, double(x), {}};
        else if constexpr (std::is_same_v<T, std::int16_t>) return {RInteger, double(x), {}};
        else if constexpr (std::is_same_v<T, std::int32_t>) return {RLong, double(x), {}};
        else if constexpr (std::is_same_v<T, float>) return {RSingle, double(x), {}};
        else if constexpr (std::is_same_v<T, double>) return {RDouble, x, {}};
        else if constexpr (std::is_same_v<T, Currency>) return {RCurrency, x.ToDouble(), x};
        else if constexpr (std::is_same_v<T, Date>) return {RDate, x.serial, {}};
        else if constexpr (std::is_same_v<T, QString>) return {RDouble, CDbl(v), {}};
        else if constexpr (std::is_same_v<T, NullTag>) Raise(94);
        else Raise(13);
    }, v.storage());
}

// Keeps the exact amount of a Currency and converts other ranks from their double. Callers use it
// once ResultRank has given RCurrency, so the other operand is a Currency or of a narrower rank.
Currency AsCurrency(const Num& n)
{
    return n.rank == RCurrency ? n.c : Currency::FromDouble(n.d);
}

// Relies on the order of the Rank enumerators: the wider operand wins, so Byte with Long gives
// Long. Long with Single is the exception and goes to Double, since a float has 24 significant
// bits and cannot hold every Long.
Rank ResultRank(Rank a, Rank b)
{
    if ((a == RSingle && b == RLong) || (a == RLong && b == RSingle))
        return RDouble;
    return std::max(a, b);
}

// Turns an infinite or NaN result into error 6, so arithmetic that ends here does not store a
// non-finite Double.
Variant FromDouble(double d)
{
    if (!std::isfinite(d))
        Raise(6);
    return Variant(d);
}

// A whole-number result in the smallest of the widening chain that holds it,
// starting at rank r: Byte -> Integer -> Long -> Double.
Variant WholeResult(double d, Rank r)
{
    // Each test that fails falls to the next wider kind, and r only sets where the chain starts.
    // Byte 200 + Byte 100 is 300, which misses the Byte test and becomes Integer; Byte 3 - Byte 5
    // is -2, also Integer. Integer 32767 + 1 becomes Long.
    if (r == RByte && d >= 0 && d <= 255) return Variant(static_cast<std::uint8_t>(d));
    if (r <= RInteger && d >= -32768 && d <= 32767) return Variant(static_cast<std::int16_t>(d));
    if (r <= RLong && d >= -2147483648.0 && d <= 2147483647.0) return Variant(static_cast<std::int32_t>(d));
    return FromDouble(d);
}

// Builds the result for a rank other than RCurrency. Add, Sub, Mul and Neg handle Currency before
// calling this, because the default branch would return a Double.
Variant RankedResult(double d, Rank r)
{
    switch (r) {
    case RByte: case RInteger: case RLong:
        return WholeResult(d, r);
    case RSingle:
        // The range is tested before the cast, since a finite double beyond float's range must not
        // be narrowed. Such a result stays a Double: 3e38 + 3e38 in Single gives about 6e38.
        if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
            return Variant(static_cast<float>(d));
        return FromDouble(d);
    case RDate:
        return Variant(Date(d));
    default:
        return FromDouble(d);
    }
}

// Objects and arrays are tested first, so Null with an array raises 13 instead of giving Null. A
// true result means that the caller must return Null; after false, ToNum can no longer meet a
// Null.
bool IsNullOrBad(const Variant& a, const Variant& b)
{
    if (a.IsObject() || a.IsArray() || b.IsObject() || b.IsArray())
        Raise(13);
    return a.IsNull() || b.IsNull();
}

// Operands of "\", Mod, Not, And, Or: whole numbers of the Byte/Integer/Long
// chain (wider kinds become Long, 6 past its range).
struct Whole {
    Rank rank;
    std::int64_t v;
};

Whole ToWhole(const Variant& v)
{
    Num n = ToNum(v);
    Rank r = n.rank <= RLong ? n.rank : RLong;
    // Currency takes CLng's own rounding and range check. Other kinds are rounded half to even
    // here, so 2.5 becomes 2 and 3.5 becomes 4.
    double d = n.rank == RCurrency ? static_cast<double>(CLng(v)) : RoundEven(n.d);
    // Written as a negated range test so that NaN fails it as well. It must come before the cast,
    // because casting an out-of-range double to an integer is undefined.
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        Raise(6);
    return {r, static_cast<std::int64_t>(d)};
}

// Unlike WholeResult, this keeps the given rank and never widens, as bitwise results need. The
// mask folds a negative pattern back into a Byte: Not on Byte 5 gives ~5 = -6, and -6 & 0xFF is
// 250.
Variant WholeOfRank(std::int64_t v, Rank r)
{
    if (r == RByte) return Variant(static_cast<std::uint8_t>(v & 0xFF));
    if (r == RInteger) return Variant(static_cast<std::int16_t>(v));
    return Variant(static_cast<std::int32_t>(v));
}

// Text comparison of two strings: binary (UTF-16 code units) or case-insensitive.
int CompareText(const QString& a, const QString& b, bool textCompare)
{
    const int c = a.compare(b, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // QString::compare promises only the sign of its result, so it is reduced to -1, 0 or 1, the
    // values Compare returns.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareDoubles(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// & ----------------------------------------------------------------------------

Variant Concat(const Variant& a, const Variant& b)
{
    if (a.IsNull() && b.IsNull())
        return Variant::Null();
    return Variant(NzStr(a) + NzStr(b));
}

// Arithmetic --------------------------------------------------------------------

Variant Add(const Variant& a, const Variant& b)
{
    if (IsNullOrBad(a, b))
        return Variant::Null();
    // Texts are joined before any numeric reading, so "1" + "2" is "12". Empty beside a text
    // counts as empty text, not as 0. With a number, "5" + 1 falls through to ToNum and gives the
    // Double 6.
    if (a.IsString() && (b.IsString() || b.IsEmpty()))
        return Variant(a.StringRef() + (b.IsString() ? b.StringRef() : QString()));
    if (b.IsString() && a.IsEmpty())
        return b;
    const Num x = ToNum(a), y = ToNum(b);
    // Dates are settled before ResultRank, so a Date with any other accepted operand stays a Date,
    // and d supplies the number even for a Currency.
    if (x.rank == RDate || y.rank == RDate)
        return Variant(Date(x.d + y.d));
    const Rank r = ResultRank(x.rank, y.rank);
    if (r == RCurrency)
        return Variant(AsCurrency(x) + AsCurrency(y));
    return RankedResult(x.d + y.d, r);
}

Variant Sub(const Variant& a, const Variant& b)
{
    if (IsNullOrBad(a, b))
        return Variant::Null();
    // There is no joining branch as in Add, so two texts are subtracted as numbers: "5" - "3" is
    // the Double 2.
    const Num x = ToNum(a), y = ToNum(b);
    // The difference of two dates is a plain number of days. This must precede the next test,
    // which would otherwise make it a Date.
    if (x.rank == RDate && y.rank == RDate)
        return FromDouble(x.d - y.d);
    if (x.rank == RDate || y.rank == RDate)
        return Variant(Date(x.d - y.d));
    const Rank r = ResultRank(x.rank, y.rank);
    if (r == RCurrency)
        return Variant(AsCurrency(x) - AsCurrency(y));
    return RankedResult(x.d - y.d, r);
}

Variant Mul(const Variant& a, const Variant& b)
{
    if (IsNullOrBad(a, b))
        return Variant::Null();
    Num x = ToNum(a), y = ToNum(b);
    // A product with a date is no longer a date, so the operand is demoted to Double before the
    // result rank is chosen.
    if (x.rank == RDate) x.rank = RDouble;
    if (y.rank == RDate) y.rank = RDouble;
    const Rank r = ResultRank(x.rank, y.rank);
    if (r == RCurrency) {
        // Raw amounts count ten-thousandths, so one factor is scaled back before multiplying: a
        // raw 15000 becomes the factor 1.5. Without the division the product would be 10000 times
        // too large.
        if (x.rank == RCurrency && y.rank == RCurrency)
            return Variant(Currency::FromRaw(x.c.raw) * (static_cast<double>(y.c.raw) / 10000.0));
        return Variant(x.rank == RCurrency ? x.c * y.d : y.c * x.d);
    }
    return RankedResult(x.d * y.d, r);
}

Variant Div(const Variant& a, const Variant& b)
{
    if (IsNullOrBad(a, b))
        return Variant::Null();
    const Num x = ToNum(a), y = ToNum(b);
    // Zero by zero raises 6, and any other dividend over zero raises 11.
    if (y.d == 0.0)
        Raise(x.d == 0.0 ? 6 : 11);
    // For two Currency values the common scale cancels, so the raw integers give the quotient
    // directly: 25000 / 10000 is 2.5.
    const double q = (x.rank == RCurrency && y.rank == RCurrency)
                         ? static_cast<double>(x.c.raw) / static_cast<double>(y.c.raw)
                         : x.d / y.d;
    if (x.rank == RSingle && y.rank == RSingle)
        return RankedResult(q, RSingle);
    return FromDouble(q);
}

Variant IntDiv(const Variant& a, const Variant& b)
{
    if (IsNullOrBad(a, b))
        return Variant::Null();
    const Whole x = ToWhole(a), y = ToWhole(b);
    if (y.v == 0)
        Raise(11);
    return WholeResult(static_cast<double>(x.v / y.v), std::max(x.rank, y.rank));
}

Variant Mod(const Variant& a, const Variant& b)
{
    if (IsNullOrBad(a, b))
        return Variant::Null();
    const Whole x = ToWhole(a), y = ToWhole(b);
    if (y.v == 0)
        Raise(11);
    // The remainder takes the sign of the left operand, as C++ % does: -7 Mod 3 is -1.
    return WholeResult(static_cast<double>(x.v % y.v), std::max(x.rank, y.rank));
}

Variant Neg(const Variant& a)
{
    if (a.IsNull())
        return Variant::Null();
    if (a.IsObject() || a.IsArray())
        Raise(13);
    const Num x = ToNum(a);
    if (x.rank == RCurrency)
        return Variant(-x.c);
    // Starting the chain at Integer matters for zero: a negated Byte 0 becomes Integer 0, where
    // RByte would have kept it a Byte.
    if (x.rank == RByte)
        return WholeResult(-x.d, RInteger);
    return RankedResult(-x.d, x.rank);
}

// Logical / bitwise -----------------------------------------------------------------

Variant Not(const Variant& a)
{
    if (a.IsNull())
        return Variant::Null();
    // A Boolean is negated logically and stays a Boolean. Other kinds flip their bits, so Empty,
    // read as Integer 0, gives -1.
    if (const auto* bl = std::get_if<bool>(&a.storage()))
        return Variant(!*bl);
    const Whole x = ToWhole(a);
    return WholeOfRank(~x.v, x.rank);
}

namespace {

Variant Bitwise(const Variant& a, const Variant& b, bool isAnd)
{
    if (a.IsObject() || a.IsArray() || b.IsObject() || b.IsArray())
        Raise(13);
    if (a.IsNull() || b.IsNull()) {
        if (a.IsNull() && b.IsNull())
            return Variant::Null();
        // One side is known to be non-Null here. Its value decides the result alone, or the result
        // is Null.
        const Variant& other = a.IsNull() ? b : a;
        // False And Null is False; True Or Null is True; likewise bitwise for
        // numbers whose bits decide the result alone.
        if (const auto* bl = std::get_if<bool>(&other.storage())) {
            if (isAnd && !*bl) return Variant(false);
            if (!isAnd && *bl) return Variant(true);
            return Variant::Null();
        }
        const Whole w = ToWhole(other);
        // Zero clears every bit whatever the other side holds, and -1 sets every bit, so these two
        // survive a Null. 5 And Null stays Null. The result keeps the known operand's rank.
        if (isAnd && w.v == 0) return WholeOfRank(0, w.rank);
        if (!isAnd && w.v == -1) return WholeOfRank(-1, w.rank);
        return Variant::Null();
    }
    const bool* ba = std::get_if<bool>(&a.storage());
    const bool* bb = std::get_if<bool>(&b.storage());
    // Only two Booleans give a Boolean. If one side is a number, True takes part as -1, so True
    // And 6 is 6.
    if (ba && bb)
        return Variant(isAnd ? (*ba && *bb) : (*ba || *bb));
    const Whole x = ToWhole(a), y = ToWhole(b);
    return WholeOfRank(isAnd ? (x.v & y.v) : (x.v | y.v), std::max(x.rank, y.rank));
}

} // namespace

Variant And(const Variant& a, const Variant& b) { return Bitwise(a, b, true); }
Variant Or(const Variant& a, const Variant& b) { return Bitwise(a, b, false); }

// Comparison ------------------------------------------------------------------------

int Compare(const Variant& a, const Variant& b, bool textCompare)
{
    if (a.IsNull() || b.IsNull())
        Raise(94);
    if (a.IsObject() || a.IsArray() || b.IsObject() || b.IsArray())
        Raise(13);
    if (a.IsString() && b.IsString())
        return CompareText(a.StringRef(), b.StringRef(), textCompare);
    if (a.IsEmpty() && b.IsEmpty())
        return 0;
    if (a.IsString() || b.IsString()) {
        const bool textFirst = a.IsString();
        const QString& s = textFirst ? a.StringRef() : b.StringRef();
        const Variant& other = textFirst ? b : a;
        if (other.IsEmpty())
            return textFirst ? CompareText(s, QString(), textCompare) : CompareText(QString(), s, textCompare);
        double n;
        bool numeric = false;
        // Against a Date the text is tried as a date first and as a number only if that fails. n
        // is read later only when one of the two succeeded.
        if (other.IsDateType()) {
            Date d;
            if (TryParseDate(s, d)) { n = d.serial; numeric = true; }
        }
        if (!numeric) {
            try {
                numeric = TryParseNumber(s, n);
            } catch (const Error&) {
                // An error raised while parsing means that the text is not a number, so the
                // comparison still yields an order instead of failing.
                numeric = false;
            }
        }
        const double o = CDbl(other);
        // The operands keep their original sides, so the sign holds either way round: "10" against
        // 9 gives 1, and 9 against "10" gives -1.
        if (numeric)
            return textFirst ? CompareDoubles(n, o) : CompareDoubles(o, n);
        return textFirst ? 1 : -1;   // a number is smaller than other text
    }
    const auto* ca = std::get_if<Currency>(&a.storage());
    const auto* cb = std::get_if<Currency>(&b.storage());
    // Two Currency values are compared exactly. A Currency beside another kind is compared as a
    // double.
    if (ca && cb)
        return *ca < *cb ? -1 : (*cb < *ca ? 1 : 0);
    return CompareDoubles(CDbl(a), CDbl(b));
}

Variant CompareOp(const Variant& a, const Variant& b, int op, bool textCompare)
{
    // Must come before Compare, which would raise 94. It also means that a Null operand gives Null
    // even when op is not a known code.
    if (a.IsNull() || b.IsNull())
        return Variant::Null();
    const int c = Compare(a, b, textCompare);
    switch (op) {
    case 0: return Variant(c == 0);
    case 1: return Variant(c != 0);
    case 2: return Variant(c < 0);
    case 3: return Variant(c <= 0);
    case 4: return Variant(c > 0);
    case 5: return Variant(c >= 0);
    default: Raise(5);
    }
}

// In this group != is not the negation of ==, since both are false when a side is Null. Objects
// and arrays raise 13 through Compare, and texts compare case-sensitively. For key identity, use
// SameKey: here 5 equals "5".
bool operator==(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && Compare(a, b) == 0; }
bool operator!=(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && Compare(a, b) != 0; }
bool operator<(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && Compare(a, b) < 0; }
bool operator<=(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && Compare(a, b) <= 0; }
bool operator>(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && Compare(a, b) > 0; }
bool operator>=(const Variant& a, const Variant& b) { return !a.IsNull() && !b.IsNull() && Compare(a, b) >= 0; }

// Dictionary keys -------------------------------------------------------------------

namespace {

// Kind groups of keys: numbers of every width are one group.
enum KeyGroup { KEmpty, KNull, KBool, KNumber, KDate, KText, KObject, KArray };

// Booleans and dates have groups of their own, so True and -1 are different keys although Compare
// finds them equal.
KeyGroup GroupOf(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Empty: return KEmpty;
    case VarType::Null: return KNull;
    case VarType::Boolean: return KBool;
    case VarType::Date: return KDate;
    case VarType::String: return KText;
    case VarType::Object: return KObject;
    case VarType::Byte: case VarType::Integer: case VarType::Long: case VarType::Single:
    case VarType::Double: case VarType::Currency: return KNumber;
    default: return KArray;
    }
}

// The number a key of the number group stands for (a Currency as CDbl reads it).
double KeyNumber(const Variant& v)
{
    const Variant::Storage& s = v.storage();
    // These indexes are positions in Variant::Storage and must follow any reordering there, as
    // must the 10 and 5 in SameKey. Widening a Single is exact, so Single 0.5 and Double 0.5 are
    // one key, while Single 0.1 and Double 0.1 are two.
    switch (s.index()) {
    case 3: return std::get<std::uint8_t>(s);
    case 4: return std::get<std::int16_t>(s);
    case 5: return std::get<std::int32_t>(s);
    case 6: return std::get<float>(s);
    case 7: return std::get<double>(s);
    default: return CDbl(v);
    }
}

// Objects are keys by address, not by content, and two Nothing values share the null pointer.
const void* KeyObject(const Variant& v) { return std::get<ObjectPtr>(v.storage()).get(); }

// The hash of a text under vbTextCompare: that of its case-folded form.  A
// short text of plain ASCII is folded A-Z to a-z on the stack.
std::size_t FoldedTextHash(const QString& text)
{
    constexpr qsizetype kShort = 64;
    const qsizetype n = text.size();
    if (n <= kShort) {
        char16_t folded[kShort];
        const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
        bool ascii = true;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = in[i];
            // One character outside ASCII abandons the buffer for Qt's full folding. Both paths
            // must hash equal folded texts alike, since a non-ASCII text can fold to ASCII: the
            // Kelvin sign U+212A folds to "k".
            if (c >= 0x80) { ascii = false; break; }
            folded[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        }
        if (ascii) return qHash(QStringView(folded, n));
    }
    return qHash(text.toCaseFolded());
}

} // namespace

bool SameKey(const Variant& a, const Variant& b, bool textCompare)
{
    const Variant::Storage& sa = a.storage();
    const Variant::Storage& sb = b.storage();
    // The kinds a dictionary sees most: two texts, two Longs.
    if (sa.index() == 10 && sb.index() == 10) {
        const QString& x = std::get<QString>(sa);
        const QString& y = std::get<QString>(sb);
        return textCompare ? x.compare(y, Qt::CaseInsensitive) == 0 : x == y;
    }
    if (sa.index() == 5 && sb.index() == 5) return std::get<std::int32_t>(sa) == std::get<std::int32_t>(sb);
    const KeyGroup g = GroupOf(a);
    if (g != GroupOf(b))
        return false;
    switch (g) {
    // Unlike ==, a Null key matches another Null, so an entry stored under Null can be found
    // again.
    case KEmpty: case KNull: return true;
    case KBool: return std::get<bool>(sa) == std::get<bool>(sb);
    case KDate: return std::get<Date>(sa).serial == std::get<Date>(sb).serial;
    case KText: return CompareText(a.StringRef(), b.StringRef(), textCompare) == 0;
    case KObject: return KeyObject(a) == KeyObject(b);
    // Arrays match when they share the same stored vector, as a Variant and its copy do. Two
    // arrays built separately with equal elements are different keys.
    case KArray: return &a.ArrayRef() == &b.ArrayRef();
    case KNumber: {
        const auto* ca = std::get_if<Currency>(&sa);
        const auto* cb = std::get_if<Currency>(&sb);
        if (ca && cb) return *ca == *cb;
        return KeyNumber(a) == KeyNumber(b);
    }
    }
    return false;
}

// Keys that SameKey calls equal must hash alike, so both functions need the same textCompare and
// any change to one must be matched in the other.
std::size_t KeyHash(const Variant& v, bool textCompare)
{
    const KeyGroup g = GroupOf(v);
    // The group seeds the hash, so that equal numbers in different groups, such as a Date with
    // serial 5 and the number 5, tend to land apart.
    std::size_t h = static_cast<std::size_t>(g) * 0x9E3779B97F4A7C15ull;
    switch (g) {
    case KEmpty: case KNull: break;
    case KBool: h ^= std::get<bool>(v.storage()) ? 1 : 0; break;
    case KDate: {
        double d = std::get<Date>(v.storage()).serial;
        h ^= std::hash<double>()(d == 0.0 ? 0.0 : d);
        break;
    }
    case KText: {
        const QString& text = std::get<QString>(v.storage());
        h ^= textCompare ? FoldedTextHash(text) : qHash(text);
        break;
    }
    case KObject: h ^= std::hash<const void*>()(KeyObject(v)); break;
    case KArray: h ^= std::hash<const void*>()(&v.ArrayRef()); break;
    case KNumber: {
        const double d = KeyNumber(v);
        // -0.0 and 0.0 are equal in SameKey, so both are hashed as 0.0.
        h ^= std::hash<double>()(d == 0.0 ? 0.0 : d);
        break;
    }
    }
    return h;
}

} // namespace vb
