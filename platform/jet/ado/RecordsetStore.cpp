/*
 * Looks up fields by name, keeps rows in order of id, converts values to a field's type and orders
 * them. A value to be stored goes through ConvertForField, which settles Null and then leaves the
 * type to convert. Ordering takes two steps, a SortKey per value and a comparison of keys, so a
 * long sort can make each key once. fieldIndex may rewrite the name slots although it is const, so
 * lookups on one store from several threads need a lock outside it.
 */
#include "platform/jet/ado/RecordsetStore.h"

#include "platform/jet/detail/DatabaseShared.h"

#include "platform/jet/detail/ado/AdoErrors.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace jet::ado {

void Store::buildNameSlots() const
{
    // A power of two lets the mask stand in for a remainder, and twice the field count keeps half
    // the slots empty, so probing always meets a 0 and ends. For 100 fields the size doubles from
    // 8 to 256.
    std::size_t size = 8;
    while (size < fields.size() * 2) size <<= 1;
    m_nameSlots.assign(size, 0);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Fields go in by index, so of two with the same name the first lies earlier on the probe
        // path and is the one found, as in a plain scan.
        std::size_t s = detail::NameHash(fields[i].name) & (size - 1);
        while (m_nameSlots[s] != 0) s = (s + 1) & (size - 1);
        m_nameSlots[s] = static_cast<int>(i) + 1;
    }
    m_slotsFor = fields.size();
}

int Store::fieldIndex(const QString& name) const
{
    // Recordsets written field by field by name (report tables of a hundred
    // columns) look names up far more often than their fields change.
    if (fields.size() >= 8) {
        // Only a changed count is noticed here. Fields replaced by as many others leave old slots
        // behind, which is why a hit is checked by name and a miss is not final.
        if (m_slotsFor != fields.size()) buildNameSlots();
        const std::size_t mask = m_nameSlots.size() - 1;
        for (std::size_t s = detail::NameHash(name) & mask; m_nameSlots[s] != 0; s = (s + 1) & mask) {
            const auto i = static_cast<std::size_t>(m_nameSlots[s] - 1);
            if (i < fields.size() && detail::SameName(fields[i].name, name)) return static_cast<int>(i);
        }
    }
    // Not found by hash (or few fields): the fields may have been replaced
    // with as many others since the slots were built, so look through them.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (detail::SameName(fields[i].name, name)) {
            // The scan found what the slots missed, so they are out of date; rebuilding makes the
            // next lookup a hit. A name that no field has costs a full scan each time.
            if (fields.size() >= 8) buildNameSlots();
            return static_cast<int>(i);
        }
    return -1;
}

// Appending with a growing id keeps the list sorted for find. The returned pointer stays good
// while the list grows, since each Row has its own heap block, and ends when dropRemoved frees the
// row. Values are neither converted nor counted here.
Row* Store::addRow(std::vector<vb::Variant> values, RowStatus status)
{
    auto row = std::make_unique<Row>();
    row->id = nextId++;
    row->values = std::move(values);
    row->status = status;
    Row* raw = row.get();
    rows.push_back(std::move(row));
    return raw;
}

void Store::dropRemoved()
{
    // remove_if keeps the remaining rows in order, which find's binary search needs. Rows that are
    // Deleted but not yet marked removed stay.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const std::unique_ptr<Row>& r) { return r->removed; }),
               rows.end());
    removedRows = 0;
}

// Gaps are harmless: with ids 1, 2 and 5, a search for 3 stops at 5 and gives nullptr. A row
// marked removed but still listed is found too, so callers check visible().
Row* Store::find(std::uint64_t id) const
{
    // Rows are added with ids that only grow (a removed row may have left
    // the list).
    const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                     [](const std::unique_ptr<Row>& r, std::uint64_t want) { return r->id < want; });
    return it != rows.end() && (*it)->id == id ? it->get() : nullptr;
}

namespace {

QStringView rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return QStringView(s).left(n);
}

vb::Variant convert(const FieldDef& field, const vb::Variant& value)
{
    switch (field.type) {
    case adVariant:
        return value;
    case adSmallInt:
        return vb::Variant(vb::CInt(value));
    case adTinyInt: {
        // CInt gives 16 bits, so the narrower range is tested separately: 127 passes, 128 raises.
        const std::int16_t i = vb::CInt(value);
        if (i < -128 || i > 127)
            vb::Raise(6);
        return vb::Variant(i);
    }
    case adUnsignedTinyInt:
        return vb::Variant(vb::CByte(value));
    case adInteger:
        return vb::Variant(vb::CLng(value));
    case adBigInt: {
        // The runtime has no 64-bit whole number: values that fit 32 bits
        // are Longs, larger ones whole Doubles.
        const double d = vb::Round(vb::CDbl(value));
        // Written as a negated "less than" so that NaN, which fails every comparison, raises as
        // well.
        if (!(std::fabs(d) < 9.2233720368547758e18))
            vb::Raise(6);
        if (d >= -2147483648.0 && d <= 2147483647.0)
            return vb::Variant(static_cast<int>(d));
        // 2147483648 is the first value to come here. Beyond 2^53 a Double no longer holds every
        // whole number exactly.
        return vb::Variant(d);
    }
    case adSingle:
        return vb::Variant(vb::CSng(value));
    case adDouble:
    case adNumeric:
        return vb::Variant(vb::CDbl(value));
    case adCurrency:
        return vb::Variant(vb::CCur(value));
    case adDate:
    case adDBTimeStamp:
        return vb::Variant(vb::CDate(value));
    case adDBDate:
        return vb::Variant(vb::DateOnly(vb::CDate(value)));
    case adBoolean:
        return vb::Variant(vb::CBool(value));
    case adChar:
    case adWChar: {
        QString s = vb::CStr(value);
        if (field.definedSize > 0) {
            // The length is tested before padding, and trailing blanks count: with size 5, "AB"
            // gains three blanks, while six characters raise even if the last is a blank. Size 0
            // means neither limit nor padding.
            if (s.size() > field.definedSize)
                RaiseAdo(adErrMultipleStep, QStringLiteral("ADODB.Field"));
            s = s.leftJustified(field.definedSize, QLatin1Char(' '));
        }
        return vb::Variant(std::move(s));
    }
    case adVarChar:
    case adVarWChar: {
        QString s = vb::CStr(value);
        if (field.definedSize > 0 && s.size() > field.definedSize)
            RaiseAdo(adErrMultipleStep, QStringLiteral("ADODB.Field"));
        return vb::Variant(std::move(s));
    }
    case adLongVarChar:
    case adLongVarWChar:
    case adBSTR:
        return vb::Variant(vb::CStr(value));
    default:
        // Binary and other kinds are kept as given.
        return value;
    }
}

// Rank and number of a value for ordering: 0 Null/Empty, 1 number, 2 text, 3 other.
int rankOf(const vb::Variant& v, double& number)
{
    return std::visit([&number](const auto& x) -> int {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, vb::EmptyTag> || std::is_same_v<T, vb::NullTag>) {
            return 0;
        } else if constexpr (std::is_same_v<T, bool>) {
            // bool must be tested before the arithmetic types, being one of them; otherwise True
            // would count as 1 and sort after False instead of before it.
            number = x ? -1.0 : 0.0;
            return 1;
        } else if constexpr (std::is_arithmetic_v<T>) {
            number = static_cast<double>(x);
            return 1;
        } else if constexpr (std::is_same_v<T, vb::Currency>) {
            number = x.ToDouble();
            return 1;
        } else if constexpr (std::is_same_v<T, vb::Date>) {
            number = x.serial;
            return 1;
        } else if constexpr (std::is_same_v<T, QString>) {
            return 2;
        } else {
            // Only rank 1 sets number; for other ranks it keeps what the caller put there.
            return 3;
        }
    }, v.storage());
}

} // namespace

vb::Variant ConvertForField(const FieldDef& field, const vb::Variant& value)
{
    if (value.IsNull()) {
        // Either flag is enough to accept Null. Empty is not Null and goes on to convert.
        if (field.type == adVariant || (field.attributes & (adFldIsNullable | adFldMayBeNull)))
            return value;
        RaiseAdo(adErrMultipleStep, QStringLiteral("ADODB.Field"));
    }
    try {
        return convert(field, value);
    } catch (const vb::Error& e) {
        // An error that already has the ADO number is passed on as it is; other runtime errors are
        // replaced, so callers meet one number for every value that does not convert.
        if (e.Number() == adErrMultipleStep)
            throw;
        RaiseAdo(adErrMultipleStep, QStringLiteral("ADODB.Field"));
    }
}

SortKey SortKeyOf(const vb::Variant& v)
{
    SortKey key;
    key.rank = rankOf(v, key.number);
    if (key.rank == 2) {
        key.text = rightTrimmed(v.StringRef());
        key.ascii = true;
        for (const QChar c : key.text)
            if (c.unicode() > 127) {
                key.ascii = false;
                break;
            }
    }
    return key;
}

int CompareSortKeys(const SortKey& a, const SortKey& b)
{
    // Rank decides before content, so the number 10 comes before the text "9". Two values of rank
    // 0, or two of rank 3, tie.
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.rank != 2)
        return 0;
    if (a.ascii && b.ascii) {
        // Plain letters fold to their lower case, as the general comparison
        // folds them; nothing else changes.
        const qsizetype n = std::min(a.text.size(), b.text.size());
        const QChar* x = a.text.data();
        const QChar* y = b.text.data();
        for (qsizetype i = 0; i < n; ++i) {
            char16_t cx = x[i].unicode(), cy = y[i].unicode();
            if (cx != cy) {
                // The direction of folding shows in the order: "_" is 95 and "A" folds to 97, so
                // "_" comes first, which folding to upper case would reverse.
                if (cx >= u'A' && cx <= u'Z') cx = char16_t(cx + 32);
                if (cy >= u'A' && cy <= u'Z') cy = char16_t(cy + 32);
                if (cx != cy)
                    return cx < cy ? -1 : 1;
            }
        }
        return a.text.size() < b.text.size() ? -1 : (a.text.size() > b.text.size() ? 1 : 0);
    }
    const int c = a.text.compare(b.text, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareValues(const vb::Variant& a, const vb::Variant& b)
{
    return CompareSortKeys(SortKeyOf(a), SortKeyOf(b));
}

} // namespace jet::ado
