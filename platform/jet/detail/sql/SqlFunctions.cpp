// The Jet functions inside SQLite: each calls the platform/vb function of the
// same name, converting SQLite values to and from vb::Variant.
#include "platform/jet/detail/sql/SqlFunctions.h"

#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace jet {

using vb::Variant;

namespace {

using Args = std::vector<Variant>;
using Fn = std::function<Variant(const Args&)>;

struct Entry {
    Fn fn;
    bool nullOut;   // any Null argument gives Null without calling fn
};

Variant FromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 i = sqlite3_value_int64(v);
        if (i >= INT32_MIN && i <= INT32_MAX) return Variant(int(i));
        return Variant(double(i));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    default: return Variant::Null();
    }
}

void ToSqlite(sqlite3_context* ctx, const Variant& v)
{
    std::visit([&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) sqlite3_result_int(ctx, x ? -1 : 0);
        else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>)
            sqlite3_result_int64(ctx, x);
        else if constexpr (std::is_same_v<T, float>) sqlite3_result_double(ctx, double(x));
        else if constexpr (std::is_same_v<T, double>) sqlite3_result_double(ctx, x);
        else if constexpr (std::is_same_v<T, vb::Currency>) sqlite3_result_double(ctx, x.ToDouble());
        else if constexpr (std::is_same_v<T, vb::Date>) sqlite3_result_double(ctx, x.serial);
        else if constexpr (std::is_same_v<T, QString>) {
            QByteArray b = x.toUtf8();
            sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
        } else sqlite3_result_null(ctx);
    }, v.storage());
}

void ResultError(sqlite3_context* ctx, long number, const QString& text)
{
    QByteArray m = QStringLiteral("jet:%1:%2").arg(number).arg(text).toUtf8();
    sqlite3_result_error(ctx, m.constData(), m.size());
}

void Call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* e = static_cast<Entry*>(sqlite3_user_data(ctx));
    Args a;
    a.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i) {
        a.push_back(FromSqlite(argv[i]));
        if (e->nullOut && a.back().IsNull()) { sqlite3_result_null(ctx); return; }
    }
    try {
        ToSqlite(ctx, e->fn(a));
    } catch (const vb::Error& err) {
        ResultError(ctx, err.Number(), err.Description());
    } catch (const std::exception& ex) {
        ResultError(ctx, 51, QString::fromUtf8(ex.what()));
    }
}

int Add(sqlite3* db, const char* name, Fn fn, bool nullOut = true, bool deterministic = true)
{
    auto* e = new Entry{std::move(fn), nullOut};
    int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    return sqlite3_create_function_v2(db, name, -1, flags, e, Call, nullptr, nullptr,
                                      [](void* p) { delete static_cast<Entry*>(p); });
}

// The value as its Jet kind: 1 a date held as its day count, 2 a Yes/No.
Variant WithKind(const Variant& v, int kind)
{
    if (v.IsNull() || v.IsString()) return v;
    if (kind == 1) return Variant(vb::Date(v.ToDouble()));
    if (kind == 2) return Variant(v.ToDouble() != 0);
    return v;
}

int ArgInt(const Args& a, size_t i, int def) { return a.size() > i && !a[i].IsNull() ? vb::CLng(a[i]) : def; }
vb::CompareMethod ArgCompare(const Args& a, size_t i)
{
    return a.size() > i && !a[i].IsNull() && vb::CLng(a[i]) == 0 ? vb::vbBinaryCompare : vb::vbTextCompare;
}

// Text read as a number the way Jet reads it: "1,234.56" is 1234.56, a date
// text its day count; text that is neither gives Null.
Variant ToNumber(const Variant& v)
{
    if (!v.IsString()) return v;
    const QString t = v.StringRef().trimmed();
    if (t.isEmpty()) return Variant::Null();
    if (vb::IsNumeric(Variant(t))) {
        try { return Variant(vb::CDbl(Variant(t))); } catch (const vb::Error&) { return Variant::Null(); }
    }
    vb::Date d;
    if (vb::TryParseDate(t, d)) return Variant(d.serial);
    return Variant::Null();
}

Variant Numeric(const Variant& v, double r)
{
    // keep whole numbers whole where they came in whole
    if (std::holds_alternative<std::int32_t>(v.storage()) && std::fabs(r) < 2147483648.0) return Variant(int(r));
    return Variant(r);
}

struct FirstLast {
    sqlite3_value* value = nullptr;
    bool seen = false;
};

template <bool Last>
void FirstLastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (!s) { sqlite3_result_error_nomem(ctx); return; }
    if (s->seen && !Last) return;
    if (s->value) sqlite3_value_free(s->value);
    s->value = sqlite3_value_dup(argv[0]);
    s->seen = true;
}

void FirstLastFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) { sqlite3_result_null(ctx); return; }
    sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
    s->value = nullptr;
}

// Jet's text order: case-insensitive, trailing blanks ignored.
int CompareText(void*, int n1, const void* p1, int n2, const void* p2)
{
    auto a = static_cast<const unsigned char*>(p1);
    auto b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 0x80 || y >= 0x80) {
            QString s1 = QString::fromUtf8(reinterpret_cast<const char*>(a), n1);
            QString s2 = QString::fromUtf8(reinterpret_cast<const char*>(b), n2);
            int c = s1.compare(s2, Qt::CaseInsensitive);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return x < y ? -1 : 1;
    }
    return n1 < n2 ? -1 : n1 > n2 ? 1 : 0;
}

QString Text(const Variant& v) { return vb::CStr(v); }
vb::Date ToDate(const Variant& v) { return vb::CDate(v); }

} // namespace

bool ParseSqlFunctionError(const QString& message, long* number, QString* description)
{
    if (!message.startsWith(QLatin1String("jet:"))) return false;
    int colon = message.indexOf(u':', 4);
    if (colon < 0) return false;
    bool ok = false;
    long n = message.mid(4, colon - 4).toLong(&ok);
    if (!ok) return false;
    if (number) *number = n;
    if (description) *description = message.mid(colon + 1);
    return true;
}

int CompareJetText(const char* a, int sizeA, const char* b, int sizeB)
{
    return CompareText(nullptr, sizeA, a, sizeB, b);
}

int RegisterSqlFunctions(sqlite3* db)
{
    int rc = sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, CompareText, nullptr);
    auto add = [&](const char* name, Fn fn, bool nullOut = true, bool det = true) {
        if (rc == SQLITE_OK) rc = Add(db, name, std::move(fn), nullOut, det);
    };
    using vb::Date;
    // operators
    add("jet_num", [](const Args& a) { return ToNumber(a[0]); });
    add("jet_concat", [](const Args& a) { return vb::Concat(a[0], a[1]); }, false);
    add("jet_add", [](const Args& a) { return vb::Add(a[0], a[1]); });
    add("jet_intdiv", [](const Args& a) { return vb::IntDiv(a[0], a[1]); });
    add("jet_mod", [](const Args& a) { return vb::Mod(a[0], a[1]); });
    add("jet_pow", [](const Args& a) { return Variant(std::pow(vb::CDbl(a[0]), vb::CDbl(a[1]))); });
    add("jet_like", [](const Args& a) { return Variant(vb::Like(Text(a[0]), Text(a[1]), true) ? 1 : 0); });
    // SQLite's own like(pattern, value) answers with Jet's patterns too
    add("like", [](const Args& a) { return Variant(vb::Like(Text(a[1]), Text(a[0]), true) ? 1 : 0); });
    add("jet_cstr", [](const Args& a) { return Variant(vb::CStr(WithKind(a[0], ArgInt(a, 1, 0)))); });
    add("jet_format", [](const Args& a) {
        return Variant(vb::Format(WithKind(a[0], ArgInt(a, 2, 0)), a.size() > 1 && !a[1].IsNull() ? Text(a[1]) : QString()));
    }, false);
    // writing a value into a column of a given type
    add("jet_coerce", [](const Args& a) -> Variant {
        const Variant v = WithKind(a[0], ArgInt(a, 3, 0));
        const bool fail = ArgInt(a, 2, 0) != 0;
        try {
            switch (ArgInt(a, 1, 0)) {
            case 1: return Variant(vb::CBool(v.IsString() ? ToNumber(v).IsNull() ? v : ToNumber(v) : v));
            case 2: return Variant(vb::CByte(v));
            case 3: return Variant(vb::CInt(v));
            case 4: return Variant(vb::CLng(v));
            case 5: return Variant(vb::CCur(v));
            case 6: return Variant(vb::CSng(v));
            case 7: return Variant(vb::CDbl(v));
            case 8: return Variant(vb::CDate(v));
            case 10: case 12: return Variant(vb::CStr(v));
            default: return a[0];
            }
        } catch (const vb::Error&) {
            if (fail) throw vb::Error(3421, {}, QStringLiteral("Data type conversion error."));
            return Variant::Null();
        }
    });
    // text
    add("jet_left", [](const Args& a) { return Variant(vb::Left(Text(a[0]), vb::CLng(a[1]))); });
    add("jet_right", [](const Args& a) { return Variant(vb::Right(Text(a[0]), vb::CLng(a[1]))); });
    add("jet_mid", [](const Args& a) { return Variant(vb::Mid(Text(a[0]), vb::CLng(a[1]), ArgInt(a, 2, -1))); });
    add("jet_instr", [](const Args& a) -> Variant {
        if (a.size() == 2) return Variant(vb::InStr(Text(a[0]), Text(a[1]), vb::vbTextCompare));
        return Variant(vb::InStr(vb::CLng(a[0]), Text(a[1]), Text(a[2]), ArgCompare(a, 3)));
    });
    add("jet_instrrev", [](const Args& a) {
        return Variant(vb::InStrRev(Text(a[0]), Text(a[1]), ArgInt(a, 2, -1), ArgCompare(a, 3)));
    });
    add("jet_ucase", [](const Args& a) { return Variant(vb::UCase(Text(a[0]))); });
    add("jet_lcase", [](const Args& a) { return Variant(vb::LCase(Text(a[0]))); });
    add("jet_trim", [](const Args& a) { return Variant(vb::Trim(Text(a[0]))); });
    add("jet_ltrim", [](const Args& a) { return Variant(vb::LTrim(Text(a[0]))); });
    add("jet_rtrim", [](const Args& a) { return Variant(vb::RTrim(Text(a[0]))); });
    add("jet_len", [](const Args& a) { return Variant(vb::Len(Text(a[0]))); });
    add("jet_strcomp", [](const Args& a) { return Variant(vb::StrComp(Text(a[0]), Text(a[1]), ArgCompare(a, 2))); });
    add("jet_asc", [](const Args& a) { return Variant(vb::Asc(Text(a[0]))); });
    add("jet_chr", [](const Args& a) { return Variant(vb::Chr(vb::CLng(a[0]))); });
    add("jet_space", [](const Args& a) { return Variant(vb::Space(vb::CLng(a[0]))); });
    add("jet_string", [](const Args& a) {
        QString ch = a[1].IsString() ? a[1].StringRef() : vb::Chr(vb::CLng(a[1]));
        return Variant(vb::String(vb::CLng(a[0]), ch));
    });
    add("jet_replace", [](const Args& a) {
        return Variant(vb::Replace(Text(a[0]), Text(a[1]), Text(a[2]), ArgInt(a, 3, 1), ArgInt(a, 4, -1), ArgCompare(a, 5)));
    });
    add("jet_strreverse", [](const Args& a) { return Variant(vb::StrReverse(Text(a[0]))); });
    // numbers
    add("jet_sgn", [](const Args& a) { return Variant(vb::Sgn(vb::CDbl(a[0]))); });
    add("jet_abs", [](const Args& a) { return Numeric(a[0], std::fabs(vb::CDbl(a[0]))); });
    add("jet_int", [](const Args& a) { return Numeric(a[0], vb::Int(vb::CDbl(a[0]))); });
    add("jet_fix", [](const Args& a) { return Numeric(a[0], vb::Fix(vb::CDbl(a[0]))); });
    add("jet_round", [](const Args& a) { return Numeric(a[0], vb::Round(vb::CDbl(a[0]), ArgInt(a, 1, 0))); });
    add("jet_sqr", [](const Args& a) { return Variant(std::sqrt(vb::CDbl(a[0]))); });
    add("jet_val", [](const Args& a) { return Variant(vb::Val(Text(a[0]))); });
    // conversions
    add("jet_clng", [](const Args& a) { return Variant(vb::CLng(a[0])); });
    add("jet_cint", [](const Args& a) { return Variant(vb::CInt(a[0])); });
    add("jet_cbyte", [](const Args& a) { return Variant(vb::CByte(a[0])); });
    add("jet_cdbl", [](const Args& a) { return Variant(vb::CDbl(a[0])); });
    add("jet_csng", [](const Args& a) { return Variant(vb::CSng(a[0])); });
    add("jet_ccur", [](const Args& a) { return Variant(vb::CCur(a[0])); });
    add("jet_cbool", [](const Args& a) { return Variant(vb::CBool(a[0])); });
    add("jet_cdate", [](const Args& a) { return Variant(ToDate(a[0])); });
    add("jet_cvar", [](const Args& a) { return a[0]; });
    add("jet_datevalue", [](const Args& a) {
        return Variant(a[0].IsString() ? vb::DateValue(a[0].StringRef()) : vb::DateOnly(ToDate(a[0])));
    });
    add("jet_timevalue", [](const Args& a) {
        if (a[0].IsString()) return Variant(vb::TimeValue(a[0].StringRef()));
        double s = vb::CDbl(a[0]);
        return Variant(Date(std::fabs(s - std::trunc(s))));
    });
    add("jet_isdate", [](const Args& a) { return Variant(a[0].IsString() && vb::IsDate(a[0])); }, false);
    add("jet_isnumeric", [](const Args& a) { return Variant(!a[0].IsNull() && vb::IsNumeric(a[0])); }, false);
    // dates
    add("jet_datediff", [](const Args& a) {
        return Variant(int(vb::DateDiff(Text(a[0]), ToDate(a[1]), ToDate(a[2]), ArgInt(a, 3, 1))));
    });
    add("jet_dateadd", [](const Args& a) { return Variant(vb::DateAdd(Text(a[0]), vb::CDbl(a[1]), ToDate(a[2]))); });
    add("jet_datepart", [](const Args& a) { return Variant(vb::DatePart(Text(a[0]), ToDate(a[1]), ArgInt(a, 2, 1))); });
    add("jet_dateserial", [](const Args& a) {
        return Variant(vb::DateSerial(vb::CLng(a[0]), vb::CLng(a[1]), vb::CLng(a[2])));
    });
    add("jet_timeserial", [](const Args& a) {
        return Variant(vb::TimeSerial(vb::CLng(a[0]), vb::CLng(a[1]), vb::CLng(a[2])));
    });
    add("jet_year", [](const Args& a) { return Variant(vb::Year(ToDate(a[0]))); });
    add("jet_month", [](const Args& a) { return Variant(vb::Month(ToDate(a[0]))); });
    add("jet_day", [](const Args& a) { return Variant(vb::Day(ToDate(a[0]))); });
    add("jet_weekday", [](const Args& a) { return Variant(vb::Weekday(ToDate(a[0]), ArgInt(a, 1, 1))); });
    add("jet_hour", [](const Args& a) { return Variant(vb::Hour(ToDate(a[0]))); });
    add("jet_minute", [](const Args& a) { return Variant(vb::Minute(ToDate(a[0]))); });
    add("jet_second", [](const Args& a) { return Variant(vb::Second(ToDate(a[0]))); });
    add("jet_now", [](const Args&) { return Variant(vb::Now()); }, false, false);
    add("jet_today", [](const Args&) { return Variant(vb::Today()); }, false, false);
    add("jet_time", [](const Args&) { return Variant(vb::TimeNow()); }, false, false);
    add("jet_str", [](const Args& a) { return Variant(vb::Str(a[0])); });
    add("jet_monthname", [](const Args& a) { return Variant(vb::MonthName(vb::CLng(a[0]), ArgInt(a, 1, 0) != 0)); });
    add("jet_weekdayname", [](const Args& a) {
        return Variant(vb::WeekdayName(vb::CLng(a[0]), ArgInt(a, 1, 0) != 0, ArgInt(a, 2, 1)));
    });
    // aggregates keeping the first / last value in row order
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, FirstLastStep<false>,
                                        FirstLastFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, FirstLastStep<true>,
                                        FirstLastFinal, nullptr);
    return rc;
}

} // namespace jet
