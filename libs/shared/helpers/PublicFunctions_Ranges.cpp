// Single numbers tested against the range texts that users type ("3", "1:5",
// "3+", ">=24", "ANY"), read the same way as the query conditions built from them.
#include "libs/shared/helpers/PublicFunctions.h"

#include "libs/shared/state/ErrorBox.h"
#include "libs/shared/helpers/RangeText.h"
#include "platform/vb/Error.h"

namespace {

double number(const QString& text)
{
    return vb::CDbl(vb::Variant(text.trimmed()));
}

// Whether value meets the range (kinds Match, Comparison and Range); T is the
// precision in which the numbers are compared.
template <class T>
bool meets(const ulvshared::RangeText& r, T value)
{
    using ulvshared::RangeKind;
    switch (r.kind) {
    case RangeKind::Match: return value == static_cast<T>(number(r.value));
    case RangeKind::Comparison: {
        const QString& c = r.comparison;
        const int signLen = c.mid(1, 1) == QStringLiteral("=") ? 2 : 1;
        const T limit = static_cast<T>(number(c.mid(signLen)));
        if (c.startsWith(QStringLiteral(">="))) return value >= limit;
        if (c.startsWith(QStringLiteral("<="))) return value <= limit;
        if (c.startsWith(QLatin1Char('>'))) return value > limit;
        return value < limit;
    }
    case RangeKind::Range: {
        const T first = static_cast<T>(number(r.first));
        const T second = static_cast<T>(number(r.second));
        if (r.wraps()) return value >= first || value <= second;
        return value >= first && value <= second;
    }
    default: return false;
    }
}

} // namespace

bool PublicFunctions::IsValueInRange(const QString& strRangeIn, const vb::Variant& vntValueIn)
{
    try {
        const ulvshared::RangeText r = ulvshared::ClassifyRange(strRangeIn);
        switch (r.kind) {
        case ulvshared::RangeKind::Empty:
        case ulvshared::RangeKind::Any: return true;
        case ulvshared::RangeKind::Invalid:
            vb::Raise(10000, QStringLiteral("IsValueInRange - Case Type"), QStringLiteral("Unknown Range Selector Type"));
        default: return meets<double>(r, vb::CDbl(vntValueIn));
        }
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}

bool PublicFunctions::DoesRangeInclude(const QString& strRangeIn, float sngValue)
{
    try {
        // "3+" and "3-" are at least and at most 3 here too, as in every other
        // reading of a range text.
        const ulvshared::RangeText r = ulvshared::ClassifyRange(strRangeIn);
        switch (r.kind) {
        case ulvshared::RangeKind::Empty:
        case ulvshared::RangeKind::Invalid: return false;
        case ulvshared::RangeKind::Any: return true;
        default: return meets<float>(r, sngValue);
        }
    } catch (const vb::Error& e) {
        ErrorHandling::ShowErrorBox(e.Number(), e);
        return false;
    }
}
