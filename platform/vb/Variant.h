#pragma once
// The original runtime's loosely typed value, with its conversion, comparison,
// concatenation and rounding rules.  Database fields, dictionary keys and
// loosely typed members use it; code that knows its types uses plain C++ types.
#include "Currency.h"
#include "Date.h"
#include "Object.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vb {

// Numbers as the original's VarType gives them.
enum class VarType : int {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5,
    Currency = 6, Date = 7, String = 8, Object = 9, Error = 10, Boolean = 11,
    Variant = 12, Byte = 17, Array = 8192
};

class Variant;
using VariantArray = std::vector<Variant>;

struct NullTag { bool operator==(const NullTag&) const = default; };
struct EmptyTag { bool operator==(const EmptyTag&) const = default; };

class Variant {
public:
    Variant() : m_v() {}                               // Empty
    Variant(bool b) : m_v(b) {}                        // Boolean (True = -1 when read as a number)
    Variant(std::uint8_t b) : m_v(b) {}                // Byte
    Variant(std::int16_t i) : m_v(i) {}                // Integer
    Variant(int i) : m_v(static_cast<std::int32_t>(i)) {}      // Long
    Variant(long i);                                   // Long; raises 6 past 32 bits
    Variant(long long i);                              // Long; raises 6 past 32 bits
    Variant(float f) : m_v(f) {}                       // Single
    Variant(double d) : m_v(d) {}                      // Double
    Variant(Currency c) : m_v(c) {}
    Variant(Date d) : m_v(d) {}
    Variant(const QString& s) : m_v(s) {}
    Variant(QString&& s) : m_v(std::move(s)) {}
    Variant(const char* s) : m_v(QString::fromUtf8(s)) {}
    Variant(const QChar* s) = delete;
    Variant(ObjectPtr o) : m_v(std::move(o)) {}        // Object (a null pointer is Nothing)
    Variant(VariantArray a) : m_v(std::make_shared<const VariantArray>(std::move(a))) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> o) : m_v(ObjectPtr(std::move(o))) {}

    // Copies and moves of the kinds that own nothing (every kind before
    // String) copy the value in place, and a text is copied or moved as a
    // text; objects and arrays go through the held value's own copy or move.
    Variant(const Variant& o)
    {
        if (o.Plain()) CopyPlain(o.m_v);
        else if (o.m_v.index() == kText) new (&m_v) Storage(std::in_place_index<kText>, std::get<kText>(o.m_v));
        else new (&m_v) Storage(o.m_v);
    }
    Variant(Variant&& o) noexcept { MoveIn(o); }
    Variant& operator=(const Variant& o)
    {
        if (this == &o) return *this;
        if (Plain() && o.Plain()) CopyPlain(o.m_v);
        else if (m_v.index() == kText && o.m_v.index() == kText) std::get<kText>(m_v) = std::get<kText>(o.m_v);
        else m_v = o.m_v;
        return *this;
    }
    Variant& operator=(Variant&& o) noexcept
    {
        if (this == &o) return *this;
        if (Plain()) MoveIn(o);   // nothing held to let go of
        else if (m_v.index() == kText && o.m_v.index() == kText) std::get<kText>(m_v) = std::move(std::get<kText>(o.m_v));
        else m_v = std::move(o.m_v);
        return *this;
    }
    ~Variant() { if (!Plain()) m_v.~Storage(); }

    static Variant Null() { Variant v; v.m_v = NullTag{}; return v; }
    static Variant Empty() { return Variant(); }
    static Variant Nothing() { return Variant(ObjectPtr()); }

    VarType Type() const;
    QString TypeName() const;   // "Empty", "Null", "Integer", "Long", "String", ...

    bool IsEmpty() const { return std::holds_alternative<EmptyTag>(m_v); }
    bool IsNull() const { return std::holds_alternative<NullTag>(m_v); }
    bool IsString() const { return std::holds_alternative<QString>(m_v); }
    bool IsObject() const { return std::holds_alternative<ObjectPtr>(m_v); }
    bool IsArray() const { return std::holds_alternative<std::shared_ptr<const VariantArray>>(m_v); }
    bool IsNumericType() const;  // Byte, Integer, Long, Single, Double, Currency, Boolean
    bool IsDateType() const { return std::holds_alternative<Date>(m_v); }

    // Direct access to the held value when the kind is known (no conversion).
    const QString& StringRef() const;   // raises 13 when not a String
    ObjectPtr ObjectValue() const;      // raises 13 when not an Object
    template <class T> std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(ObjectValue()); }
    const VariantArray& ArrayRef() const;  // raises 13 when not an array

    // Conversions with the original's rules (see the free functions below).
    QString ToString() const;   // CStr
    double ToDouble() const;    // CDbl
    std::int32_t ToLong() const;// CLng
    bool ToBool() const;        // CBool

    using Storage = std::variant<EmptyTag, NullTag, bool, std::uint8_t, std::int16_t, std::int32_t,
                                 float, double, Currency, Date, QString, ObjectPtr,
                                 std::shared_ptr<const VariantArray>>;
    const Storage& storage() const { return m_v; }

private:
    // The kinds up to Date are trivially copied and destroyed.
    static constexpr std::size_t kText = 10;
    static_assert(std::is_same_v<std::variant_alternative_t<kText, Storage>, QString>);
    static_assert(std::is_trivially_copyable_v<Currency> && std::is_trivially_destructible_v<Currency> &&
                  std::is_trivially_copyable_v<Date> && std::is_trivially_destructible_v<Date>);
    bool Plain() const { return m_v.index() < kText; }
    // Makes m_v (whose kind owns nothing, or which is not yet made) the plain
    // value o holds.
    void CopyPlain(const Storage& o)
    {
        switch (o.index()) {
        case 0: new (&m_v) Storage(std::in_place_index<0>); break;
        case 1: new (&m_v) Storage(std::in_place_index<1>); break;
        case 2: new (&m_v) Storage(std::in_place_index<2>, *std::get_if<2>(&o)); break;
        case 3: new (&m_v) Storage(std::in_place_index<3>, *std::get_if<3>(&o)); break;
        case 4: new (&m_v) Storage(std::in_place_index<4>, *std::get_if<4>(&o)); break;
        case 5: new (&m_v) Storage(std::in_place_index<5>, *std::get_if<5>(&o)); break;
        case 6: new (&m_v) Storage(std::in_place_index<6>, *std::get_if<6>(&o)); break;
        case 7: new (&m_v) Storage(std::in_place_index<7>, *std::get_if<7>(&o)); break;
        case 8: new (&m_v) Storage(std::in_place_index<8>, *std::get_if<8>(&o)); break;
        default: new (&m_v) Storage(std::in_place_index<9>, *std::get_if<9>(&o)); break;
        }
    }
    // Makes m_v (as above) the value o holds, moved out of it.
    void MoveIn(Variant& o) noexcept
    {
        if (o.Plain()) CopyPlain(o.m_v);
        else if (o.m_v.index() == kText) new (&m_v) Storage(std::in_place_index<kText>, std::move(std::get<kText>(o.m_v)));
        else new (&m_v) Storage(std::move(o.m_v));
    }
    union { Storage m_v; };
};

// Conversions ------------------------------------------------------------------
// Null raises 94 (Invalid use of Null); text that is not a number raises 13
// (Type mismatch); values past the type's range raise 6 (Overflow).  Integer
// conversions round half to even (CInt(12.5) = 12, CInt(13.5) = 14).  Text is
// read with the British conventions: "1,234.56" is a number, dates day first.
QString CStr(const Variant& v);     // Double to 15 significant digits, Single to 7; Boolean "True"/"False"; Date as "dd/mm/yyyy[ hh:nn:ss]"
std::int32_t CLng(const Variant& v);
std::int16_t CInt(const Variant& v);
std::uint8_t CByte(const Variant& v);
double CDbl(const Variant& v);
float CSng(const Variant& v);
Currency CCur(const Variant& v);
bool CBool(const Variant& v);       // numbers: nonzero is True; texts "True"/"False" or numeric
Date CDate(const Variant& v);       // numbers as serials, texts as dates (raises 13)
Variant CVar(const Variant& v);

// Text read as a number the original's way (blanks trimmed, "1,234.56", "&H1F",
// "1e3", a leading or trailing sign, a "£"); false when it is not a number.
bool TryParseNumber(const QString& text, double& out);
double Val(const QString& text);    // leading number only: Val("12abc") = 12, blanks ignored, "&H" hex
bool IsNumeric(const Variant& v);   // IsNumeric("5-") is True, as the original answered
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.IsNull(); }
inline bool IsEmpty(const Variant& v) { return v.IsEmpty(); }
bool IsObject(const Variant& v);
bool IsArray(const Variant& v);
bool IsNothing(const Variant& v);   // an Object variant holding no object
VarType VarTypeOf(const Variant& v);
QString TypeName(const Variant& v);

// Nz: the value, or valueIfNull when it is Null (Empty by default).
Variant Nz(const Variant& v, const Variant& valueIfNull = Variant());
// The text of a value that may be Null: "" for Null and Empty.
QString NzStr(const Variant& v);
double NzDbl(const Variant& v, double valueIfNull = 0.0);
std::int32_t NzLng(const Variant& v, std::int32_t valueIfNull = 0);

// Operators with the original's rules ----------------------------------------
// & : Null counts as empty text; Null & Null is Null.
Variant Concat(const Variant& a, const Variant& b);
// + : numbers add (result type widened as the original does), two texts join,
//     text and number add as numbers (raises 13 when the text is not numeric);
//     Null in either gives Null; Date + number is a Date.
Variant Add(const Variant& a, const Variant& b);
Variant Sub(const Variant& a, const Variant& b);
Variant Mul(const Variant& a, const Variant& b);
Variant Div(const Variant& a, const Variant& b);     // always fractional; 11 on division by zero
Variant IntDiv(const Variant& a, const Variant& b);  // "\": operands rounded to whole numbers first
Variant Mod(const Variant& a, const Variant& b);
Variant Neg(const Variant& a);
Variant Not(const Variant& a);                       // bitwise on numbers: Not 0 = -1
Variant And(const Variant& a, const Variant& b);     // bitwise, with the original's Null rules
Variant Or(const Variant& a, const Variant& b);

// Comparison.  Compare gives -1, 0 or 1 and raises 94 when either side is Null;
// text compares binary unless textCompare.  A number against numeric text
// compares as numbers; against other text the number is the smaller.  Empty is
// 0 against numbers and "" against texts.
int Compare(const Variant& a, const Variant& b, bool textCompare = false);
// The comparison as a Variant value: Null when either side is Null, else True/False.
Variant CompareOp(const Variant& a, const Variant& b, int op /* 0 '=', 1 '<>', 2 '<', 3 '<=', 4 '>', 5 '>=' */,
                  bool textCompare = false);
// C++ comparisons follow "If a = b Then": a Null on either side is never true.
bool operator==(const Variant& a, const Variant& b);
bool operator!=(const Variant& a, const Variant& b);
bool operator<(const Variant& a, const Variant& b);
bool operator<=(const Variant& a, const Variant& b);
bool operator>(const Variant& a, const Variant& b);
bool operator>=(const Variant& a, const Variant& b);

// Identity of two values as dictionary keys: the same kind group and the same
// value (5 and "5" differ; Integer 5 and Long 5 are the same key).
bool SameKey(const Variant& a, const Variant& b, bool textCompare = false);
std::size_t KeyHash(const Variant& v, bool textCompare = false);

} // namespace vb
