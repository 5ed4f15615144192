// The loosely typed value of the original runtime.
#include "platform/vb/Variant.h"
#include "platform/vb/Error.h"

namespace vb {

Variant::Variant(long i) : m_v(static_cast<std::int32_t>(i)) {}
Variant::Variant(long long i) : m_v(static_cast<std::int32_t>(i)) {}
VarType Variant::Type() const { return VarType::Empty; }
QString Variant::TypeName() const { return QStringLiteral("Empty"); }
bool Variant::IsNumericType() const { return false; }
const QString& Variant::StringRef() const { if (!IsString()) Raise(13); return std::get<QString>(m_v); }
ObjectPtr Variant::ObjectValue() const { if (!IsObject()) Raise(13); return std::get<ObjectPtr>(m_v); }
const VariantArray& Variant::ArrayRef() const { if (!IsArray()) Raise(13); return *std::get<std::shared_ptr<const VariantArray>>(m_v); }
QString Variant::ToString() const { return CStr(*this); }
double Variant::ToDouble() const { return CDbl(*this); }
std::int32_t Variant::ToLong() const { return CLng(*this); }
bool Variant::ToBool() const { return CBool(*this); }

QString CStr(const Variant&) { return {}; }
std::int32_t CLng(const Variant&) { return 0; }
std::int16_t CInt(const Variant&) { return 0; }
std::uint8_t CByte(const Variant&) { return 0; }
double CDbl(const Variant&) { return 0; }
float CSng(const Variant&) { return 0; }
Currency CCur(const Variant&) { return {}; }
bool CBool(const Variant&) { return false; }
Date CDate(const Variant&) { return {}; }
Variant CVar(const Variant& v) { return v; }
double Val(const QString&) { return 0; }
bool IsNumeric(const Variant&) { return false; }
bool IsDate(const Variant&) { return false; }
bool IsObject(const Variant& v) { return v.IsObject(); }
bool IsArray(const Variant& v) { return v.IsArray(); }
bool IsNothing(const Variant&) { return false; }
VarType VarTypeOf(const Variant& v) { return v.Type(); }
QString TypeName(const Variant& v) { return v.TypeName(); }
Variant Nz(const Variant& v, const Variant& valueIfNull) { return v.IsNull() ? valueIfNull : v; }
QString NzStr(const Variant& v) { return v.IsNull() ? QString() : CStr(v); }
double NzDbl(const Variant& v, double valueIfNull) { return v.IsNull() ? valueIfNull : CDbl(v); }
std::int32_t NzLng(const Variant& v, std::int32_t valueIfNull) { return v.IsNull() ? valueIfNull : CLng(v); }
Variant Concat(const Variant&, const Variant&) { return {}; }
Variant Add(const Variant&, const Variant&) { return {}; }
Variant Sub(const Variant&, const Variant&) { return {}; }
Variant Mul(const Variant&, const Variant&) { return {}; }
Variant Div(const Variant&, const Variant&) { return {}; }
Variant IntDiv(const Variant&, const Variant&) { return {}; }
Variant Mod(const Variant&, const Variant&) { return {}; }
Variant Neg(const Variant&) { return {}; }
Variant Not(const Variant&) { return {}; }
Variant And(const Variant&, const Variant&) { return {}; }
Variant Or(const Variant&, const Variant&) { return {}; }
int Compare(const Variant&, const Variant&, bool) { return 0; }
Variant CompareOp(const Variant&, const Variant&, int, bool) { return {}; }
bool operator==(const Variant& a, const Variant& b) { return Compare(a, b) == 0; }
bool operator!=(const Variant& a, const Variant& b) { return Compare(a, b) != 0; }
bool operator<(const Variant& a, const Variant& b) { return Compare(a, b) < 0; }
bool operator<=(const Variant& a, const Variant& b) { return Compare(a, b) <= 0; }
bool operator>(const Variant& a, const Variant& b) { return Compare(a, b) > 0; }
bool operator>=(const Variant& a, const Variant& b) { return Compare(a, b) >= 0; }
bool SameKey(const Variant&, const Variant&, bool) { return false; }
std::size_t KeyHash(const Variant&, bool) { return 0; }

} // namespace vb
