// The Jet functions inside SQLite: each calls the platform/vb function of the
// same name, converting SQLite values to and from vb::Variant.  The functions
// a large selection calls millions of times have shortcuts that answer plain
// numbers and ASCII texts straight from the SQLite values.
#include "platform/jet/detail/sql/SqlFunctions.h"

#include "platform/jet/detail/CoreValue.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"
#include "platform/vb/DateParts.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace jet {

using vb::Variant;

namespace {

// The arguments of one call, converted to Variants.
class Args {
public:
    Args(const Variant* values, std::size_t count) : m_values(values), m_count(count) {}
    std::size_t size() const { return m_count; }
    const Variant& operator[](std::size_t i) const { return m_values[i]; }

private:
    const Variant* m_values;
    std::size_t m_count;
};

using Fn = Variant (*)(const Args&);
// The most arguments a shortcut takes (a call of more goes the general road).
constexpr int kReadArgs = 8;
// A shortcut answers the call straight from the SQLite values (read once,
// as the core holds them) when they are simple enough to give exactly what
// fn gives; false leaves the call to fn.
using Shortcut = bool (*)(sqlite3_context*, int, const xav_value*);

struct Entry {
    Fn fn;
    Shortcut shortcut;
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

// Null and blobs both arrive as Null.
bool IsNullType(int t) { return t == SQLITE_NULL || t == SQLITE_BLOB; }
bool IsNullArg(sqlite3_value* v) { return IsNullType(sqlite3_value_type(v)); }
bool IsNullArg(const xav_value& v) { return IsNullType(v.type); }

// An integer or real argument as sqlite3_value_double gives it.
double RealOf(const xav_value& v) { return v.type == SQLITE_INTEGER ? double(v.integer) : v.real; }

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

// The general road: every argument as a Variant, the platform/vb function,
// the result back.  Up to eight arguments are held on the stack.
void CallGeneral(sqlite3_context* ctx, const Entry& e, int argc, sqlite3_value** argv)
{
    constexpr int kOnStack = 8;
    std::array<Variant, kOnStack> onStack;
    std::vector<Variant> onHeap;
    Variant* values = onStack.data();
    if (argc > kOnStack) {
        onHeap.resize(std::size_t(argc));
        values = onHeap.data();
    }
    for (int i = 0; i < argc; ++i) values[i] = FromSqlite(argv[i]);
    try {
        ToSqlite(ctx, e.fn(Args(values, std::size_t(argc))));
    } catch (const vb::Error& err) {
        ResultError(ctx, err.Number(), err.Description());
    } catch (const std::exception& ex) {
        ResultError(ctx, 51, QString::fromUtf8(ex.what()));
    }
}

void Call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* e = static_cast<const Entry*>(sqlite3_user_data(ctx));
    if (e->nullOut) {
        for (int i = 0; i < argc; ++i)
            if (IsNullArg(argv[i])) { sqlite3_result_null(ctx); return; }
    }
    if (e->shortcut && argc <= kReadArgs) {
        xav_value args[kReadArgs];
        xav_values_read(argc, argv, args);
        try {
            if (e->shortcut(ctx, argc, args)) return;
        } catch (const std::exception&) {
            // out of memory in a shortcut: the general road answers
        }
    }
    CallGeneral(ctx, *e, argc, argv);
}

using CallFn = void (*)(sqlite3_context*, int, sqlite3_value**);

int Add(sqlite3* db, const char* name, Fn fn, Shortcut shortcut, bool nullOut, bool deterministic, CallFn call = Call)
{
    auto* e = new Entry{fn, shortcut, nullOut};
    // Every function is a calculation on its arguments, with no effect
    // outside it: harmless in the views and triggers of any file.
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministic ? SQLITE_DETERMINISTIC : 0);
    return sqlite3_create_function_v2(db, name, -1, flags, e, call, nullptr, nullptr,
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

// Shortcuts -----------------------------------------------------------------
// Each answers only inputs it gives exactly the general road's result for
// (value, type and Null-ness) and returns false for anything else, errors
// included, so the general road raises them as before.  Texts are taken as
// bytes only when they are plain ASCII, where bytes and characters agree.

// Whether n bytes are all ASCII: read eight (or four) at a time, the last
// read ending at the last byte and overlapping the one before it.
bool IsAscii(const char* p, int n)
{
    if (n >= 8) {
        std::uint64_t w;
        for (int i = 0; i + 8 < n; i += 8) {
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) return false;
        }
        std::memcpy(&w, p + n - 8, 8);
        return (w & 0x8080808080808080ull) == 0;
    }
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return ((a | b) & 0x80808080u) == 0;
    }
    if (n <= 0) return true;
    return ((static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) | static_cast<unsigned char>(p[n - 1])) & 0x80) == 0;
}

// The UTF-8 bytes of a text argument (not necessarily followed by a zero
// byte); false for any other value or when they cannot be had.
bool TextBytes(const xav_value& a, const char*& p, int& n)
{
    if (a.type != SQLITE_TEXT || !a.text) return false;
    p = a.text;
    n = a.bytes;
    return true;
}

// The text an argument reads as (CStr), when that is plain ASCII: a text as
// stored, a whole number within 32 bits in its digits.
class AsciiArg {
public:
    AsciiArg() = default;
    AsciiArg(const AsciiArg&) = delete;
    AsciiArg& operator=(const AsciiArg&) = delete;

    bool Read(const xav_value& a)
    {
        switch (a.type) {
        case SQLITE_TEXT:
            if (!a.text) return false;
            p = a.text;
            n = a.bytes;
            return IsAscii(p, n);
        case SQLITE_INTEGER: {
            const sqlite3_int64 i = a.integer;
            if (i < INT32_MIN || i > INT32_MAX) return false;
            const auto r = std::to_chars(m_digits, m_digits + sizeof m_digits, int(i));
            p = m_digits;
            n = int(r.ptr - m_digits);
            return true;
        }
        default: return false;
        }
    }

    const char* p = nullptr;
    int n = 0;

private:
    char m_digits[16];
};

void ResultText(sqlite3_context* ctx, const char* p, int n)
{
    sqlite3_result_text(ctx, n > 0 ? p : "", n, SQLITE_TRANSIENT);
}

// Whole number nearest to x, halves going to the even neighbour (as CLng).
double RoundEven(double x)
{
    double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        r = 2.0 * std::round(x / 2.0);
    return r;
}

// CLng of an integer or real argument that converts without an error.  A
// real is rounded as RoundEven rounds it, in whole numbers: what it holds
// past its whole part (exactly d - trunc(d)) decides, a half going to the
// even neighbour; anything that is no number or lies past 32 bits fails.
bool LngArg(const xav_value& a, std::int32_t& out)
{
    switch (a.type) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = a.integer;
        if (i < INT32_MIN || i > INT32_MAX) return false;
        out = std::int32_t(i);
        return true;
    }
    case SQLITE_FLOAT: {
        const double d = a.real;
        if (!(d > -2147483649.0 && d < 2147483648.0)) return false;
        const auto whole = std::int64_t(d);
        const double part = d - double(whole);
        std::int64_t r = whole;
        if (part > 0.5 || (part == 0.5 && (whole & 1))) ++r;
        else if (part < -0.5 || (part == -0.5 && (whole & 1))) --r;
        if (r < INT32_MIN || r > INT32_MAX) return false;
        out = std::int32_t(r);
        return true;
    }
    default: return false;
    }
}

// CDbl of an integer or real argument.
bool NumberArg(const xav_value& a, double& out)
{
    switch (a.type) {
    case SQLITE_INTEGER: out = double(a.integer); return true;
    case SQLITE_FLOAT: out = a.real; return true;
    default: return false;
    }
}

// CDate of an integer or real argument within the calendar.
bool DateArg(const xav_value& v, double& out)
{
    return NumberArg(v, out) && out >= -657434.0 && out < 2958466.0;
}

// An interval argument as a QString, kept with the statement while the
// argument stays the same; `days` when it counts whole days ("d" or "y").
struct KeptText {
    QByteArray bytes;
    QString text;
    bool days = false;
};

bool KeptTextArg(sqlite3_context* ctx, int index, const xav_value& v, QString& out, bool* days = nullptr)
{
    const char* p = nullptr;
    int n = 0;
    if (!TextBytes(v, p, n)) return false;
    if (const auto* kept = static_cast<const KeptText*>(sqlite3_get_auxdata(ctx, index));
        kept && kept->bytes.size() == n && std::memcmp(kept->bytes.constData(), p, std::size_t(n)) == 0) {
        out = kept->text;
        if (days) *days = kept->days;
        return true;
    }
    out = QString::fromUtf8(p, n);
    const QString name = out.trimmed().toLower();
    const bool wholeDays = name == u"d" || name == u"y";
    if (days) *days = wholeDays;
    sqlite3_set_auxdata(ctx, index, new KeptText{QByteArray(p, n), out, wholeDays},
                        [](void* k) { delete static_cast<KeptText*>(k); });
    return true;
}

// The day number of a day count, its time rounded to the second carrying
// into the next day, as vb::DateDiff counts days.
std::int64_t DayOf(double serial)
{
    const double whole = std::trunc(serial);
    std::int64_t day = std::int64_t(whole);
    if (serial != whole && std::llround(std::fabs(serial - whole) * 86400) >= 86400) day += 1;
    return day;
}

// Like patterns compiled once per statement --------------------------------
// A pattern becomes a list of steps; a step that takes one character holds
// the set of ASCII characters it accepts under Like's text comparison.  The
// matcher walks the steps exactly as vb::Like walks the pattern.

struct LikeStep {
    enum Kind : std::uint8_t { One, Star, Nothing } kind = One;
    std::uint64_t set[2] = {0, 0};
    void Add(unsigned c) { set[c >> 6] |= std::uint64_t(1) << (c & 63); }
    bool Has(unsigned char c) const { return (set[c >> 6] >> (c & 63)) & 1; }
};

struct LikePattern {
    QByteArray source;            // the pattern's bytes
    bool usable = false;          // false: the pattern may raise, vb::Like answers
    std::vector<LikeStep> steps;
    std::size_t ones = 0;         // steps up to the last that takes a character
};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Like's text comparison of one character with a pattern character or range.
bool SameCharText(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }
bool InRangeText(QChar c, QChar lo, QChar hi)
{
    if (c >= lo && c <= hi) return true;
    const QChar u = c.toUpper(), l = c.toLower();
    return (u >= lo && u <= hi) || (l >= lo && l <= hi);
}

void AddSameChars(LikeStep& step, QChar pc)
{
    if (pc.unicode() < 128) {
        const char lower = AsciiLower(char(pc.unicode()));
        for (unsigned c = 0; c < 128; ++c)
            if (AsciiLower(char(c)) == lower) step.Add(c);
        return;
    }
    for (unsigned c = 0; c < 128; ++c)
        if (SameCharText(QChar(char16_t(c)), pc)) step.Add(c);
}

// False when matching could raise (an open "[" or a range running backwards).
bool CompileLike(const QString& p, LikePattern& out)
{
    const qsizetype m = p.size();
    qsizetype j = 0;
    while (j < m) {
        LikeStep step;
        const QChar pc = p[j];
        if (pc == QLatin1Char('*')) {
            step.kind = LikeStep::Star;
            ++j;
        } else if (pc == QLatin1Char('?')) {
            step.set[0] = step.set[1] = ~std::uint64_t(0);
            ++j;
        } else if (pc == QLatin1Char('#')) {
            for (unsigned c = '0'; c <= '9'; ++c) step.Add(c);
            ++j;
        } else if (pc == QLatin1Char('[')) {
            if (j + 1 < m && p[j + 1] == QLatin1Char(']')) {
                step.kind = LikeStep::Nothing;   // "[]" matches the empty text
                j += 2;
            } else {
                ++j;
                bool negate = false;
                if (j < m && p[j] == QLatin1Char('!')) {
                    negate = true;
                    ++j;
                }
                bool first = true;
                while (j < m && p[j] != QLatin1Char(']')) {
                    const QChar lo = p[j];
                    if (j + 2 < m && p[j + 1] == QLatin1Char('-') && p[j + 2] != QLatin1Char(']')
                        && !(first && lo == QLatin1Char('-'))) {
                        const QChar hi = p[j + 2];
                        if (hi < lo) return false;
                        for (unsigned c = 0; c < 128; ++c)
                            if (InRangeText(QChar(char16_t(c)), lo, hi)) step.Add(c);
                        j += 3;
                    } else {
                        AddSameChars(step, lo);
                        ++j;
                    }
                    first = false;
                }
                if (j >= m) return false;
                ++j;
                if (negate) {
                    step.set[0] = ~step.set[0];
                    step.set[1] = ~step.set[1];
                }
            }
        } else {
            AddSameChars(step, pc);
            ++j;
        }
        out.steps.push_back(step);
        if (step.kind == LikeStep::One) out.ones = out.steps.size();
    }
    return true;
}

// A "*" with no step after it that takes a character matches whatever is
// left, so the walk ends there.
bool MatchLike(const LikePattern& pattern, const char* text, int n)
{
    const std::vector<LikeStep>& steps = pattern.steps;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const std::size_t m = steps.size();
    std::size_t j = 0;
    int i = 0;
    std::size_t starP = 0;
    bool star = false;
    int starS = 0;
    while (i < n) {
        if (j < m) {
            const LikeStep& step = steps[j];
            if (step.kind == LikeStep::Star) {
                if (j >= pattern.ones) return true;
                starP = ++j;
                starS = i;
                star = true;
                continue;
            }
            if (step.kind == LikeStep::Nothing) {
                ++j;
                continue;
            }
            if (step.Has(s[i])) {
                ++i;
                ++j;
                continue;
            }
        }
        if (!star) return false;
        j = starP;
        i = ++starS;
    }
    return j >= pattern.ones;
}

using LikePatternPtr = std::shared_ptr<const LikePattern>;

bool SameSource(const LikePattern& pattern, const char* p, int n)
{
    if (pattern.source.size() != n) return false;
    const char* q = pattern.source.constData();
    for (int i = 0; i < n; ++i)
        if (q[i] != p[i]) return false;
    return true;
}

// The compiled pattern of a call.  Each place in a statement that calls Like
// keeps the pattern it last compiled (a constant pattern is compiled once);
// one that changes between rows (built from a column) comes from the few
// last compiled on this thread.  The pattern lives at least until the next
// call on this thread.
const LikePattern* CompiledLike(sqlite3_context* ctx, const char* p, int n)
{
    // The place is known by its call's context, which stays the same from
    // row to row of a statement; the pattern's own bytes confirm it.
    struct Site {
        const sqlite3_context* ctx = nullptr;
        LikePatternPtr pattern;
    };
    constexpr std::size_t kSites = 256;
    thread_local std::array<Site, kSites> sites;
    const auto at = std::uint64_t(reinterpret_cast<std::uintptr_t>(ctx));
    Site& site = sites[(at * 0x9E3779B97F4A7C15ull) >> 56];
    if (site.ctx == ctx && SameSource(*site.pattern, p, n)) return site.pattern.get();
    constexpr std::size_t kRecent = 16;
    thread_local std::array<LikePatternPtr, kRecent> recent;
    thread_local std::size_t next = 0;
    const LikePatternPtr* found = nullptr;
    for (const auto& r : recent)
        if (r && SameSource(*r, p, n)) { found = &r; break; }
    if (!found) {
        auto fresh = std::make_shared<LikePattern>();
        fresh->source = QByteArray(p, n);
        fresh->usable = CompileLike(QString::fromUtf8(p, n), *fresh);
        LikePatternPtr& slot = recent[next++ % kRecent];
        slot = std::move(fresh);
        found = &slot;
    }
    site.ctx = ctx;
    site.pattern = *found;
    return site.pattern.get();
}

// Like(text, pattern) with Jet's text comparison.
template <int TextArg, int PatternArg>
bool ShortLike(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 2) return false;
    const char* p = nullptr;
    int n = 0;
    if (!TextBytes(argv[PatternArg], p, n)) return false;
    AsciiArg text;
    if (!text.Read(argv[TextArg])) return false;
    const LikePattern* pattern = CompiledLike(ctx, p, n);
    if (!pattern->usable) return false;
    sqlite3_result_int64(ctx, MatchLike(*pattern, text.p, text.n) ? 1 : 0);
    return true;
}

// Texts -------------------------------------------------------------------------

bool ShortConcat(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 2) return false;
    const bool nullA = IsNullArg(argv[0]), nullB = IsNullArg(argv[1]);
    if (nullA && nullB) { sqlite3_result_null(ctx); return true; }
    AsciiArg a, b;
    if (!nullA && !a.Read(argv[0])) return false;
    if (!nullB && !b.Read(argv[1])) return false;
    const int n = a.n + b.n;
    char onStack[256];
    std::string onHeap;
    char* out = onStack;
    if (n > int(sizeof onStack)) {
        onHeap.resize(std::size_t(n));
        out = onHeap.data();
    }
    if (a.n) std::memcpy(out, a.p, std::size_t(a.n));
    if (b.n) std::memcpy(out + a.n, b.p, std::size_t(b.n));
    ResultText(ctx, out, n);
    return true;
}

bool ShortLeft(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    AsciiArg s;
    std::int32_t k = 0;
    if (argc < 2 || !s.Read(argv[0]) || !LngArg(argv[1], k) || k < 0) return false;
    ResultText(ctx, s.p, std::min(k, s.n));
    return true;
}

bool ShortRight(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    AsciiArg s;
    std::int32_t k = 0;
    if (argc < 2 || !s.Read(argv[0]) || !LngArg(argv[1], k) || k < 0) return false;
    const int m = std::min(k, s.n);
    ResultText(ctx, s.p + (s.n - m), m);
    return true;
}

bool ShortMid(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    AsciiArg s;
    std::int32_t start = 0, length = -1;
    if (argc < 2 || !s.Read(argv[0]) || !LngArg(argv[1], start)) return false;
    if (argc > 2 && !LngArg(argv[2], length)) return false;
    if (start < 1 || length < -1) return false;
    if (start > s.n) { ResultText(ctx, "", 0); return true; }
    const int from = start - 1;
    const int rest = s.n - from;
    ResultText(ctx, s.p + from, length < 0 ? rest : std::min(length, rest));
    return true;
}

bool ShortTrim(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    AsciiArg s;
    if (argc < 1 || !s.Read(argv[0])) return false;
    int b = 0, e = s.n;
    while (e > 0 && s.p[e - 1] == ' ') --e;
    while (b < e && s.p[b] == ' ') ++b;
    ResultText(ctx, s.p + b, e - b);
    return true;
}

// UCase and LCase of a plain ASCII text (or a whole number's digits): only
// its letters a-z or A-Z change, as toUpper and toLower change them.
template <bool Upper>
bool ShortCase(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    AsciiArg s;
    if (argc < 1 || !s.Read(argv[0])) return false;
    char onStack[256];
    std::string onHeap;
    char* out = onStack;
    if (s.n > int(sizeof onStack)) {
        onHeap.resize(std::size_t(s.n));
        out = onHeap.data();
    }
    for (int i = 0; i < s.n; ++i) {
        const char c = s.p[i];
        if (Upper) out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        else out[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    ResultText(ctx, out, s.n);
    return true;
}

// 0-based place of needle in hay from `from` on, or -1.
int FindAscii(const AsciiArg& hay, const AsciiArg& needle, int from, bool textCompare)
{
    for (int i = from; i + needle.n <= hay.n; ++i) {
        int k = 0;
        if (textCompare) {
            while (k < needle.n && AsciiLower(hay.p[i + k]) == AsciiLower(needle.p[k])) ++k;
        } else {
            while (k < needle.n && hay.p[i + k] == needle.p[k]) ++k;
        }
        if (k == needle.n) return i;
    }
    return -1;
}

bool ShortInStr(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    AsciiArg s1, s2;
    std::int32_t start = 1;
    bool textCompare = true;
    if (argc == 2) {
        if (!s1.Read(argv[0]) || !s2.Read(argv[1])) return false;
    } else if (argc >= 3) {
        if (!LngArg(argv[0], start) || !s1.Read(argv[1]) || !s2.Read(argv[2])) return false;
        if (argc > 3) {
            std::int32_t compare = 1;
            if (!LngArg(argv[3], compare)) return false;
            textCompare = compare != 0;
        }
    } else {
        return false;
    }
    if (start < 1) return false;
    int r;
    if (start > s1.n) r = 0;
    else if (s2.n == 0) r = start;
    else r = FindAscii(s1, s2, start - 1, textCompare) + 1;
    sqlite3_result_int64(ctx, r);
    return true;
}

// A day count as CStr writes a date: "dd/mm/yyyy", with " hh:nn:ss" when it
// has a time of day, the time alone on day 0; false outside the calendar.
bool DateText(double serial, char (&out)[32], int& n)
{
    if (!(serial >= -657434.0 && serial < 2958466.0)) return false;
    const vb::Date d(serial);
    if (serial == 0.0 || std::trunc(serial) == 0.0) {
        n = std::snprintf(out, sizeof out, "%02d:%02d:%02d", vb::Hour(d), vb::Minute(d), vb::Second(d));
        return n > 0 && n < int(sizeof out);
    }
    // The day, month and year worked out once.
    int year = 0, month = 0, day = 0;
    vb::YearMonthDay(d, year, month, day);
    if (serial != std::trunc(serial)) {
        n = std::snprintf(out, sizeof out, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year, vb::Hour(d), vb::Minute(d),
                          vb::Second(d));
        return n > 0 && n < int(sizeof out);
    }
    if (year < 0 || year > 9999) return false;
    out[0] = char('0' + day / 10);
    out[1] = char('0' + day % 10);
    out[2] = '/';
    out[3] = char('0' + month / 10);
    out[4] = char('0' + month % 10);
    out[5] = '/';
    out[6] = char('0' + year / 1000);
    out[7] = char('0' + year / 100 % 10);
    out[8] = char('0' + year / 10 % 10);
    out[9] = char('0' + year % 10);
    out[10] = 0;
    n = 10;
    return true;
}

bool ShortCStr(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 1) return false;
    std::int32_t kind = 0;
    if (argc > 1 && !LngArg(argv[1], kind)) return false;
    const int type = argv[0].type;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        if (kind == 1) {                             // a date
            char text[32];
            int n = 0;
            if (!DateText(RealOf(argv[0]), text, n)) return false;
            ResultText(ctx, text, n);
            return true;
        }
        if (kind == 2) {                             // a Yes/No
            const bool yes = type == SQLITE_INTEGER ? argv[0].integer != 0 : argv[0].real != 0;
            ResultText(ctx, yes ? "True" : "False", yes ? 4 : 5);
            return true;
        }
    }
    AsciiArg s;
    if (!s.Read(argv[0])) return false;
    ResultText(ctx, s.p, s.n);
    return true;
}

// Format of a real with a plain number picture: "#" placeholders, one "0"
// and an optional point with "0"s ("###0", "###0.00"), laid out as Format
// lays it out: 15 significant digits, rounded half away from zero at the
// last place shown, a minus sign unless it rounds to nought; with grouped,
// also "#,##0" and its decimals ("#,##0.00"), the whole part in thousands.
// False for any other picture.
bool PlainNumberPicture(const char* pic, int n, int& decimals, bool* grouped = nullptr)
{
    int i = 0;
    // "#,##0..." groups the whole part in thousands.
    if (grouped) {
        *grouped = n >= 5 && std::memcmp(pic, "#,##0", 5) == 0;
        if (*grouped) i = 4;
    }
    while (i < n && pic[i] == '#') ++i;
    if (i >= n || pic[i] != '0') return false;
    ++i;
    decimals = 0;
    if (i == n) return true;
    if (pic[i] != '.' || i + 1 == n) return false;
    for (++i; i < n; ++i, ++decimals)
        if (pic[i] != '0') return false;
    return true;
}

bool FormatPlainNumber(sqlite3_context* ctx, double v, int decimals, bool grouped = false)
{
    if (!std::isfinite(v)) return false;
    // The 15 significant digits as "%.14e" writes them (std::to_chars rounds
    // as printf does), without their trailing noughts.
    char digits[24];
    int count = 0;
    int exp10 = 0;
    if (v != 0.0) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
        if (r.ec != std::errc()) return false;
        const char* p = buf;
        for (; p < r.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits[count++] = *p;
        if (p == r.ptr) return false;
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        int e = 0;
        for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
        exp10 = (negative ? -e : e) + 1;
        while (count > 0 && digits[count - 1] == '0') --count;
        const int keep = exp10 + decimals;
        if (keep < 0) {
            count = 0;
        } else if (keep < count) {
            const bool up = digits[keep] >= '5';
            count = keep;
            if (up) {
                int k = keep - 1;
                while (k >= 0 && digits[k] == '9') digits[k--] = '0';
                if (k >= 0) {
                    ++digits[k];
                } else {
                    std::memmove(digits + 1, digits, std::size_t(count));
                    digits[0] = '1';
                    ++count;
                    ++exp10;
                }
            }
            while (count > 0 && digits[count - 1] == '0') --count;
        }
    }
    // Laid out on the stack unless it is longer than a number here ever is.
    char onStack[96];
    std::string onHeap;
    char* out = onStack;
    const std::size_t longest = std::size_t(exp10 > 0 ? exp10 : 1) * (grouped ? 2 : 1) + std::size_t(decimals) + 2;
    if (longest > sizeof onStack) {
        onHeap.resize(longest);
        out = onHeap.data();
    }
    int n = 0;
    if (v < 0 && count > 0) out[n++] = '-';
    if (exp10 <= 0) out[n++] = '0';
    for (int i = 0; i < exp10; ++i) {
        if (grouped && i > 0 && (exp10 - i) % 3 == 0) out[n++] = ',';
        out[n++] = i < count ? digits[i] : '0';
    }
    if (decimals > 0) {
        out[n++] = '.';
        for (int i = 0; i < decimals; ++i) {
            const int at = exp10 + i;
            out[n++] = at >= 0 && at < count ? digits[at] : '0';
        }
    }
    ResultText(ctx, out, n);
    return true;
}

// Format of a number or date with the short date pictures, and of a real
// with a plain number picture.
bool ShortFormat(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 2) return false;
    const int type = argv[0].type;
    if ((type != SQLITE_INTEGER && type != SQLITE_FLOAT) || argv[1].type != SQLITE_TEXT) return false;
    std::int32_t kind = 0;
    if (argc > 2 && !IsNullArg(argv[2]) && !LngArg(argv[2], kind)) return false;
    if (kind == 2) return false;                     // a Yes/No as a date is its own story
    const char* pic = argv[1].text;
    const int picSize = argv[1].bytes;
    if (!pic) return false;
    const bool twoDigitYear = picSize == 8 && std::memcmp(pic, "dd/mm/yy", 8) == 0;
    // The day's name, whole or short.
    const bool dayName = (picSize == 3 && std::memcmp(pic, "ddd", 3) == 0) ||
                         (picSize == 4 && std::memcmp(pic, "dddd", 4) == 0);
    if (!twoDigitYear && !dayName && !(picSize == 10 && std::memcmp(pic, "dd/mm/yyyy", 10) == 0)) {
        int decimals = 0;
        bool grouped = false;
        if (kind != 0 || type != SQLITE_FLOAT || !PlainNumberPicture(pic, picSize, decimals, &grouped)) return false;
        return FormatPlainNumber(ctx, argv[0].real, decimals, grouped);
    }
    const double serial = RealOf(argv[0]);
    if (!(serial >= -657434.0 && serial < 2958466.0)) return false;
    if (dayName) {
        const QByteArray name = vb::WeekdayName(vb::Weekday(vb::Date(serial)), picSize == 3).toUtf8();
        ResultText(ctx, name.constData(), int(name.size()));
        return true;
    }
    // The day, month and year worked out once, written digit by digit.
    int year = 0, month = 0, day = 0;
    vb::YearMonthDay(vb::Date(serial), year, month, day);
    if (year < 0 || year > 9999) return false;
    char text[10];
    text[0] = char('0' + day / 10);
    text[1] = char('0' + day % 10);
    text[2] = '/';
    text[3] = char('0' + month / 10);
    text[4] = char('0' + month % 10);
    text[5] = '/';
    int n = 6;
    if (!twoDigitYear) {
        text[n++] = char('0' + year / 1000);
        text[n++] = char('0' + year / 100 % 10);
    }
    text[n++] = char('0' + year / 10 % 10);
    text[n++] = char('0' + year % 10);
    ResultText(ctx, text, n);
    return true;
}

// Numbers and dates ---------------------------------------------------------------

bool ShortNum(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 1) return false;
    switch (argv[0].type) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = argv[0].integer;
        if (i >= INT32_MIN && i <= INT32_MAX) sqlite3_result_int64(ctx, i);
        else sqlite3_result_double(ctx, double(i));
        return true;
    }
    case SQLITE_FLOAT: sqlite3_result_double(ctx, argv[0].real); return true;
    case SQLITE_TEXT: {
        // a text of a few plain digits reads as that number
        const auto* p = reinterpret_cast<const unsigned char*>(argv[0].text);
        const int n = argv[0].bytes;
        if (!p || n < 1 || n > 15) return false;
        std::int64_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            v = v * 10 + (p[i] - '0');
        }
        sqlite3_result_double(ctx, double(v));
        return true;
    }
    default: return false;
    }
}

double AbsOf(double x) { return std::fabs(x); }

// Abs, Int and Fix: a whole number within 32 bits stays whole.
template <double (*Op)(double)>
bool ShortWhole(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 1) return false;
    switch (argv[0].type) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = argv[0].integer;
        const double r = Op(double(i));
        if (i >= INT32_MIN && i <= INT32_MAX && std::fabs(r) < 2147483648.0) sqlite3_result_int64(ctx, std::int32_t(r));
        else sqlite3_result_double(ctx, r);
        return true;
    }
    case SQLITE_FLOAT: sqlite3_result_double(ctx, Op(argv[0].real)); return true;
    default: return false;
    }
}

bool ShortCLng(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    std::int32_t r = 0;
    if (argc < 1 || !LngArg(argv[0], r)) return false;
    sqlite3_result_int64(ctx, r);
    return true;
}

bool ShortCDate(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    double d = 0;
    if (argc < 1 || !DateArg(argv[0], d)) return false;
    sqlite3_result_double(ctx, d);
    return true;
}

bool ShortDateValue(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    double d = 0;
    if (argc < 1 || !DateArg(argv[0], d)) return false;
    sqlite3_result_double(ctx, vb::DateOnly(vb::Date(d)).serial);
    return true;
}

// Whether a day, month and year are a day of the calendar IsDate knows.
bool CalendarDay(int y, int m, int d)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= (m == 2 && leap ? 29 : kDays[m - 1]);
}

bool ShortIsDate(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 1) return false;
    if (argv[0].type == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const unsigned char*>(argv[0].text);
        const int n = argv[0].bytes;
        if (!p) return false;
        // "dd/mm/yyyy", as CStr writes a date: a date when the day and month
        // make one either way round (IsDate tries the day first).
        const auto digit = [p](int i) { return p[i] >= '0' && p[i] <= '9'; };
        if (n == 10 && p[2] == '/' && p[5] == '/' && digit(0) && digit(1) && digit(3) && digit(4) && digit(6)
            && digit(7) && digit(8) && digit(9)) {
            const auto number = [p](int i, int k) {
                int v = 0;
                for (int j = i; j < i + k; ++j) v = v * 10 + (p[j] - '0');
                return v;
            };
            const int a = number(0, 2), b = number(3, 2), y = number(6, 4);
            sqlite3_result_int(ctx, CalendarDay(y, b, a) || CalendarDay(y, a, b) ? -1 : 0);
            return true;
        }
        // every date text holds a digit (a day, a year or an hour)
        for (int i = 0; i < n; ++i)
            if (p[i] >= '0' && p[i] <= '9') return false;
    }
    sqlite3_result_int(ctx, 0);   // only a text can be a date
    return true;
}

bool ShortIsNumeric(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    if (argc < 1) return false;
    switch (argv[0].type) {
    case SQLITE_INTEGER: case SQLITE_FLOAT: sqlite3_result_int(ctx, -1); return true;
    case SQLITE_TEXT: {
        // A few plain digits are a number.  A number text holds only digits,
        // blanks, signs, separators, "&H"/"&O" with hex digits, an exponent
        // and a pound sign: any other ASCII character rules it out.
        const auto* p = reinterpret_cast<const unsigned char*>(argv[0].text);
        const int n = argv[0].bytes;
        if (!p) return false;
        bool digitsOnly = n >= 1 && n <= 15;
        for (int i = 0; i < n; ++i) {
            const unsigned char c = p[i];
            if (c >= '0' && c <= '9') continue;
            digitsOnly = false;
            if (c >= 0x80) return false;
            const bool mayBelong = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'h' || c == 'H'
                                   || c == 'o' || c == 'O' || c == '&' || c == ',' || c == '.' || c == '+' || c == '-'
                                   || c == ' ' || c == '\t';
            if (!mayBelong) { sqlite3_result_int(ctx, 0); return true; }
        }
        if (!digitsOnly) return false;
        sqlite3_result_int(ctx, -1);
        return true;
    }
    default: sqlite3_result_int(ctx, 0); return true;
    }
}

bool ShortDateDiff(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    double d1 = 0, d2 = 0;
    std::int32_t firstDay = 1;
    if (argc < 3 || !DateArg(argv[1], d1) || !DateArg(argv[2], d2)) return false;
    if (argc > 3 && !LngArg(argv[3], firstDay)) return false;
    // "d" and "y" as written count whole days with no text made of them.
    const xav_value& iv = argv[0];
    bool days = iv.type == SQLITE_TEXT && iv.bytes == 1 && iv.text
                && (iv.text[0] == 'd' || iv.text[0] == 'D' || iv.text[0] == 'y' || iv.text[0] == 'Y');
    QString interval;
    if (!days && !KeptTextArg(ctx, 0, iv, interval, &days)) return false;
    if (days) {
        sqlite3_result_int64(ctx, int(DayOf(d2) - DayOf(d1)));
        return true;
    }
    try {
        sqlite3_result_int64(ctx, int(vb::DateDiff(interval, vb::Date(d1), vb::Date(d2), firstDay)));
    } catch (const vb::Error&) {
        return false;
    }
    return true;
}

bool ShortDateAdd(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    double number = 0, d = 0;
    if (argc < 3 || !NumberArg(argv[1], number) || !DateArg(argv[2], d)) return false;
    QString interval;
    if (!KeptTextArg(ctx, 0, argv[0], interval)) return false;
    try {
        sqlite3_result_double(ctx, vb::DateAdd(interval, number, vb::Date(d)).serial);
    } catch (const vb::Error&) {
        return false;
    }
    return true;
}

// A number rounded half to even, when it lies within lo..hi (CByte, CInt, CLng).
bool RoundedWithin(double d, double lo, double hi, std::int64_t& out)
{
    if (std::isnan(d)) return false;
    const double r = RoundEven(d);
    if (r < lo || r > hi) return false;
    out = std::int64_t(r);
    return true;
}

// Writing a value (of SQLite type vt) into a column of a given type: numbers
// and ASCII texts that convert without an error.
bool CoerceValue(sqlite3_context* ctx, const xav_value& v, std::int32_t type, std::int32_t kind)
{
    const int vt = v.type;
    const bool converts = (type >= 1 && type <= 8) || type == 10 || type == 12;
    if (vt == SQLITE_TEXT) {
        if (type >= 1 && type <= 8) return false;    // a text read as a number or date
        const char* p = v.text;
        const int n = v.bytes;
        if (!p || !IsAscii(p, n)) return false;
        ResultText(ctx, p, n);
        return true;
    }
    if (vt != SQLITE_INTEGER && vt != SQLITE_FLOAT) return false;
    if (!converts) return ShortNum(ctx, 1, &v);       // kept as it came
    const double d = RealOf(v);
    std::int64_t n = 0;
    if (kind == 1) {                                 // a date held as its day count
        switch (type) {
        case 7: case 8: sqlite3_result_double(ctx, d); return true;
        case 10: case 12: {
            char text[32];
            int size = 0;
            if (!DateText(d, text, size)) return false;
            ResultText(ctx, text, size);
            return true;
        }
        default: return false;
        }
    }
    if (kind == 2) {                                 // a Yes/No
        if (type != 1) return false;
        sqlite3_result_int(ctx, d != 0 ? -1 : 0);
        return true;
    }
    switch (type) {
    case 1: sqlite3_result_int(ctx, d != 0 ? -1 : 0); return true;
    case 2:
        if (!RoundedWithin(d, 0.0, 255.0, n)) return false;
        sqlite3_result_int64(ctx, n);
        return true;
    case 3:
        if (!RoundedWithin(d, -32768.0, 32767.0, n)) return false;
        sqlite3_result_int64(ctx, n);
        return true;
    case 4:
        if (!RoundedWithin(d, -2147483648.0, 2147483647.0, n)) return false;
        sqlite3_result_int64(ctx, n);
        return true;
    case 6:
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
        sqlite3_result_double(ctx, double(float(d)));
        return true;
    case 7: sqlite3_result_double(ctx, d); return true;
    case 8:
        if (!(d >= -657434.0 && d < 2958466.0)) return false;
        sqlite3_result_double(ctx, d);
        return true;
    case 10: case 12: {                              // whole numbers within 32 bits
        AsciiArg s;
        if (!s.Read(v)) return false;
        ResultText(ctx, s.p, s.n);
        return true;
    }
    case 5: {                                        // to four places, half to even
        vb::Currency c;
        try {
            c = vb::Currency::FromDouble(d);
        } catch (const vb::Error&) {
            return false;                            // out of range: the general road raises it
        }
        sqlite3_result_double(ctx, c.ToDouble());
        return true;
    }
    default: return false;
    }
}

bool ShortCoerce(sqlite3_context* ctx, int argc, const xav_value* argv)
{
    std::int32_t type = 0, fail = 0, kind = 0;
    if (argc < 2 || !LngArg(argv[1], type)) return false;
    if (argc > 2 && !LngArg(argv[2], fail)) return false;
    if (argc > 3 && !LngArg(argv[3], kind)) return false;
    return CoerceValue(ctx, argv[0], type, kind);
}

// jet_coerce runs for every value an insert or update writes: each argument's
// type is read once, for the Null test and the shortcut alike, and the
// column's type, failure flag and kind (whole numbers as the translator
// writes them) are taken as they are.  Anything else goes as any function.
void CallCoerce(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    xav_value args[kReadArgs];
    const int read = std::min(argc, kReadArgs);
    xav_values_read(read, argv, args);
    bool wholeFlags = argc >= 2 && argc <= 4;
    for (int i = 0; i < argc; ++i) {
        const int t = i < read ? args[i].type : sqlite3_value_type(argv[i]);
        if (IsNullType(t)) {
            sqlite3_result_null(ctx);
            return;
        }
        if (i > 0 && t != SQLITE_INTEGER) wholeFlags = false;
    }
    try {
        if (wholeFlags) {
            std::int32_t flags[3] = {0, 0, 0};   // type, fail, kind
            for (int i = 1; i < argc && wholeFlags; ++i) {
                const sqlite3_int64 f = args[i].integer;
                if (f < INT32_MIN || f > INT32_MAX) wholeFlags = false;
                flags[i - 1] = std::int32_t(f);
            }
            if (wholeFlags && CoerceValue(ctx, args[0], flags[0], flags[2])) return;
        } else if (argc <= kReadArgs && ShortCoerce(ctx, argc, args)) {
            return;
        }
    } catch (const std::exception&) {
        // out of memory in the shortcut: the general road answers
    }
    CallGeneral(ctx, *static_cast<const Entry*>(sqlite3_user_data(ctx)), argc, argv);
}

// A function with a shortcut calls it directly: no look-up of it, nor of the
// function's entry unless the general road answers.  The arguments are read
// once, for the Null test and the shortcut alike; a call of more than the
// shortcuts ever take goes the general road.
template <Shortcut S, bool NullOut>
void CallShortcut(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc > kReadArgs) {
        if (NullOut) {
            for (int i = 0; i < argc; ++i)
                if (IsNullArg(argv[i])) { sqlite3_result_null(ctx); return; }
        }
        CallGeneral(ctx, *static_cast<const Entry*>(sqlite3_user_data(ctx)), argc, argv);
        return;
    }
    xav_value args[kReadArgs];
    xav_values_read(argc, argv, args);
    if (NullOut) {
        for (int i = 0; i < argc; ++i)
            if (IsNullArg(args[i])) { sqlite3_result_null(ctx); return; }
    }
    try {
        if (S(ctx, argc, args)) return;
    } catch (const std::exception&) {
        // out of memory in a shortcut: the general road answers
    }
    CallGeneral(ctx, *static_cast<const Entry*>(sqlite3_user_data(ctx)), argc, argv);
}

struct ShortcutEntry {
    const char* name;
    Shortcut shortcut;
    CallFn nullOutCall;   // any Null argument gives Null
    CallFn call;
};

template <Shortcut S>
constexpr ShortcutEntry WithShortcut(const char* name)
{
    return {name, S, CallShortcut<S, true>, CallShortcut<S, false>};
}

const ShortcutEntry* ShortcutFor(const char* name)
{
    static const ShortcutEntry kShortcuts[] = {
        WithShortcut<ShortNum>("jet_num"),
        WithShortcut<ShortConcat>("jet_concat"),
        WithShortcut<ShortLike<0, 1>>("jet_like"),
        WithShortcut<ShortLike<1, 0>>("like"),
        WithShortcut<ShortCStr>("jet_cstr"),
        WithShortcut<ShortFormat>("jet_format"),
        {"jet_coerce", ShortCoerce, CallCoerce, CallCoerce},   // an entry of its own
        WithShortcut<ShortLeft>("jet_left"),
        WithShortcut<ShortRight>("jet_right"),
        WithShortcut<ShortMid>("jet_mid"),
        WithShortcut<ShortInStr>("jet_instr"),
        WithShortcut<ShortTrim>("jet_trim"),
        WithShortcut<ShortCase<true>>("jet_ucase"),
        WithShortcut<ShortCase<false>>("jet_lcase"),
        WithShortcut<ShortWhole<AbsOf>>("jet_abs"),
        WithShortcut<ShortWhole<vb::Int>>("jet_int"),
        WithShortcut<ShortWhole<vb::Fix>>("jet_fix"),
        WithShortcut<ShortCLng>("jet_clng"),
        WithShortcut<ShortCDate>("jet_cdate"),
        WithShortcut<ShortDateValue>("jet_datevalue"),
        WithShortcut<ShortIsDate>("jet_isdate"),
        WithShortcut<ShortIsNumeric>("jet_isnumeric"),
        WithShortcut<ShortDateDiff>("jet_datediff"),
        WithShortcut<ShortDateAdd>("jet_dateadd"),
    };
    for (const auto& s : kShortcuts)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

// First / Last ------------------------------------------------------------------
// jet_first(x) keeps the value of the first row the aggregate meets, jet_last(x)
// that of the last.  jet_first(x, directions, k1, ..., kn) keeps the value of the row
// whose key (k1, ..., kn) is the smallest (jet_last: the greatest), compared
// part by part, so that the answer follows the order of the rows that the
// query states (the rowids of its tables in FROM order, the ORDER BY of a
// derived table) whatever order SQLite's plan visits them in.  directions holds one
// letter a part: 'a' ascending, 'd' descending.  Between equal keys the row met
// first (jet_last: last) wins, as without a key.
//
// Numbers, Null and short texts and blobs are kept in the aggregate's own
// memory; only a longer text or blob needs a copy of its own.  Whole-number
// keys (the rowids) are kept inline too.

int CompareText(void*, int n1, const void* p1, int n2, const void* p2);

constexpr int kMaxOrderKeys = 64;

struct OrderKey {
    sqlite3_value* copy = nullptr;   // a text or blob key
    sqlite3_int64 integer = 0;
    double real = 0;
    int type = 0;
};

struct FirstLast {
    sqlite3_value* copy = nullptr;   // a kept long text or blob
    sqlite3_int64 integer = 0;
    double real = 0;
    int type = 0;                    // SQLite's type of the kept value; 0 before the first row
    int size = 0;                    // bytes of a short text or blob
    char bytes[48];
    int keys = 0;                    // parts of the order key
    std::uint64_t descending = 0;    // bit i: part i runs downwards
    OrderKey key[1];                 // `keys` parts follow
};

std::size_t FirstLastSize(int keys)
{
    return sizeof(FirstLast) + std::size_t(keys > 1 ? keys - 1 : 0) * sizeof(OrderKey);
}

int TypeRank(int type)
{
    switch (type) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER: case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
    }
}

// A row's key part against the kept one, in SQLite's order of types with Jet's
// order of texts.
int CompareKey(sqlite3_value* v, int type, const OrderKey& k)
{
    if (type == SQLITE_INTEGER && k.type == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(v);
        return a < k.integer ? -1 : a > k.integer ? 1 : 0;
    }
    const int ra = TypeRank(type), rb = TypeRank(k.type);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        const double a = sqlite3_value_double(v);
        const double b = k.type == SQLITE_INTEGER ? double(k.integer) : k.real;
        return a < b ? -1 : a > b ? 1 : 0;
    }
    case 2:
        return CompareText(nullptr, sqlite3_value_bytes(v), sqlite3_value_text(v), sqlite3_value_bytes(k.copy),
                           sqlite3_value_text(k.copy));
    default: {
        const int n1 = sqlite3_value_bytes(v), n2 = sqlite3_value_bytes(k.copy);
        const int c = std::memcmp(sqlite3_value_blob(v), sqlite3_value_blob(k.copy), std::size_t(std::min(n1, n2)));
        return c != 0 ? c : n1 < n2 ? -1 : n1 > n2 ? 1 : 0;
    }
    }
}

bool KeepKey(OrderKey& k, sqlite3_value* v, int type)
{
    if (k.copy) {
        sqlite3_value_free(k.copy);
        k.copy = nullptr;
    }
    k.type = type;
    switch (type) {
    case SQLITE_INTEGER: k.integer = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: k.real = sqlite3_value_double(v); break;
    case SQLITE_TEXT: case SQLITE_BLOB:
        k.copy = sqlite3_value_dup(v);
        if (!k.copy) { k.type = SQLITE_NULL; return false; }
        break;
    default: break;
    }
    return true;
}

template <bool Last>
void FirstLastStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1) return;
    const int keys = argc > 2 ? std::min(argc - 2, kMaxOrderKeys) : 0;
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, int(FirstLastSize(keys))));
    if (!s) { sqlite3_result_error_nomem(ctx); return; }
    if (keys == 0) {
        if (s->type != 0 && !Last) return;
    } else if (s->type == 0) {
        s->keys = keys;
        const unsigned char* directions = sqlite3_value_text(argv[1]);
        for (int i = 0; i < keys && directions && directions[i]; ++i)
            if (directions[i] == 'd') s->descending |= std::uint64_t(1) << i;
        for (int i = 0; i < keys; ++i)
            if (!KeepKey(s->key[i], argv[2 + i], sqlite3_value_type(argv[2 + i]))) {
                sqlite3_result_error_nomem(ctx);
                return;
            }
    } else {
        int c = 0;
        int i = 0;
        for (; i < keys; ++i) {
            c = CompareKey(argv[2 + i], sqlite3_value_type(argv[2 + i]), s->key[i]);
            if (c != 0) {
                if ((s->descending >> i) & 1) c = -c;
                break;
            }
        }
        if (Last ? c < 0 : c >= 0) return;
        for (; i < keys; ++i)   // the parts before the first that differs are equal already
            if (!KeepKey(s->key[i], argv[2 + i], sqlite3_value_type(argv[2 + i]))) {
                sqlite3_result_error_nomem(ctx);
                return;
            }
    }
    if (s->copy) {
        sqlite3_value_free(s->copy);
        s->copy = nullptr;
    }
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    switch (type) {
    case SQLITE_INTEGER: s->integer = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: s->real = sqlite3_value_double(v); break;
    case SQLITE_TEXT: case SQLITE_BLOB: {
        const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        if ((p || n == 0) && n <= int(sizeof s->bytes)) {
            if (n) std::memcpy(s->bytes, p, std::size_t(n));
            s->size = n;
        } else {
            s->copy = sqlite3_value_dup(v);
            if (!s->copy) { s->type = 0; sqlite3_result_error_nomem(ctx); return; }
        }
        break;
    }
    default: break;
    }
    s->type = type;
}

void FirstLastFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, 0));
    if (!s) { sqlite3_result_null(ctx); return; }
    for (int i = 0; i < s->keys; ++i)
        if (s->key[i].copy) {
            sqlite3_value_free(s->key[i].copy);
            s->key[i].copy = nullptr;
        }
    switch (s->type) {
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, s->integer); break;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, s->real); break;
    case SQLITE_TEXT: case SQLITE_BLOB:
        if (s->copy) {
            sqlite3_result_value(ctx, s->copy);
            sqlite3_value_free(s->copy);
            s->copy = nullptr;
        } else if (s->type == SQLITE_TEXT) {
            sqlite3_result_text(ctx, s->bytes, s->size, SQLITE_TRANSIENT);
        } else {
            sqlite3_result_blob(ctx, s->bytes, s->size, SQLITE_TRANSIENT);
        }
        break;
    default: sqlite3_result_null(ctx); break;
    }
}

// How many bytes at the start of two texts are the same ASCII bytes, counted
// eight at a time (keys of a sort often share a long start: padded numbers,
// dates, codes); the bytes after it may still be the same.
int SameAsciiStart(const unsigned char* a, const unsigned char* b, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y || (x & 0x8080808080808080ull) != 0) break;
    }
    return i;
}

// Jet's text order: case-insensitive, trailing blanks ignored.  The whole
// texts are trimmed and compared letter by letter, through QString's
// case-blind comparison as soon as either holds a byte that is not ASCII.
int CompareTextTrimmed(int n1, const unsigned char* a, int n2, const unsigned char* b)
{
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    const int n = std::min(n1, n2);
    int i = SameAsciiStart(a, b, n);
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x == y && x < 0x80) continue;   // (the same ASCII byte: the same letter in any case)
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

// The same order, read in one pass for the common texts: ASCII that differs
// in a letter other than a blank, or only in its length.  A blank matches
// nothing but a blank, so up to the first difference both texts hold their
// blanks in the same places and trimming either changes nothing there; past
// the shorter text, the longer one ties if the rest is blanks and is greater
// otherwise.  A blank or a byte that is not ASCII where the texts first
// differ (or a non-ASCII byte before) leaves the answer to the trimmed
// comparison.
int CompareText(void*, int n1, const void* p1, int n2, const void* p2)
{
    auto a = static_cast<const unsigned char*>(p1);
    auto b = static_cast<const unsigned char*>(p2);
    const int n = std::min(n1, n2);
    int i = SameAsciiStart(a, b, n);
    for (; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x == y) {
            if (x < 0x80) continue;
            return CompareTextTrimmed(n1, a, n2, b);
        }
        if (((x | y) & 0x80) || x == ' ' || y == ' ') return CompareTextTrimmed(n1, a, n2, b);
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return x < y ? -1 : 1;
    }
    if (n1 == n2) return 0;
    const unsigned char* longer = n1 > n2 ? a : b;
    for (int k = n, m = std::max(n1, n2); k < m; ++k)
        if (longer[k] != ' ') return n1 > n2 ? 1 : -1;
    return 0;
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

int RegisterSqlFunctions(sqlite3* db, bool shortcuts)
{
    int rc = sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, CompareText, nullptr);
    auto add = [&](const char* name, Fn fn, bool nullOut = true, bool det = true) {
        const ShortcutEntry* s = shortcuts ? ShortcutFor(name) : nullptr;
        const CallFn call = s ? (nullOut ? s->nullOutCall : s->call) : Call;
        if (rc == SQLITE_OK) rc = Add(db, name, fn, s ? s->shortcut : nullptr, nullOut, det, call);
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
    // aggregates keeping the value of the first / last row in the stated order
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_first", -1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, FirstLastStep<false>,
                                        FirstLastFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_last", -1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, FirstLastStep<true>,
                                        FirstLastFinal, nullptr);
    return rc;
}

} // namespace jet
