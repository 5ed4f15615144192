// The Jet functions run through SQL.  Every call the shortcuts may answer is
// compared with the general road through vb::Variant (a second connection
// registered without shortcuts) on awkward inputs, and the main answers are
// checked against the vb functions themselves.
#include "platform/jet/detail/sql/SqlFunctions.h"
#include "platform/vb/Date.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace sql_functions_tests {

using namespace jet;

namespace {

struct Value {
    enum Kind { Null, Int, Real, Text, Blob } kind = Null;
    sqlite3_int64 i = 0;
    double d = 0;
    std::string s;

    std::string Describe() const
    {
        char buf[64];
        switch (kind) {
        case Null: return "Null";
        case Int: std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(i)); return buf;
        case Real: std::snprintf(buf, sizeof buf, "%.17g", d); return buf;
        case Text: return "'" + s + "'";
        case Blob: return "blob";
        }
        return {};
    }
};

Value N() { return {}; }
Value I(sqlite3_int64 i) { Value v; v.kind = Value::Int; v.i = i; return v; }
Value R(double d) { Value v; v.kind = Value::Real; v.d = d; return v; }
Value T(std::string s) { Value v; v.kind = Value::Text; v.s = std::move(s); return v; }
Value B() { Value v; v.kind = Value::Blob; v.s = std::string("\0x", 2); return v; }

using Pool = std::vector<Value>;

const double kInf = std::numeric_limits<double>::infinity();

// Texts: ASCII and not ("Ærø", the long s and the Kelvin sign fold to ASCII
// letters), blanks, numbers and dates as texts, an embedded zero byte and a
// byte that is not UTF-8.
Pool Texts()
{
    return {T(""), T("abc"), T("ABC"), T(" a b "), T("  "), T("B1"), T("FX"), T("mx"), T("a*b"), T("12"),
            T("-3.5"), T("1,234.5"), T("05/03/2024"), T("2024-03-05 12:30"), T("\xC3\x86r\xC3\xB8"), T("\xC5\xBF"),
            T("\xE2\x84\xAA"), T("s"), T("k"), T(std::string("x\0y", 3)), T("\xFF"), T("abcabcABC"), T("9"), T("."), T("-"), T("007"), T(" 5"), T("123456789012345"),
            T("1234567890123456"), T("&H1F"), T("&hffffffffff"), T("1e3"), T("5-"), T("\xC2\xA3" "5"), T("\xC2\xA0" "5"),
            T("5 Mar"), T("March"), T("12:30"), T("Tuesday"), T("\t7\t")};
}

// Numbers: .5 cases, the edges of 32 bits, of the calendar and of doubles;
// negative day counts (dates before 1900) with a time of day.
Pool Numbers()
{
    return {I(0), I(1), I(-1), I(2), I(3), I(7), I(100), I(2147483647), I(2147483648LL), I(-2147483648LL),
            I(-2147483649LL), R(0.5), R(1.5), R(2.5), R(-0.5), R(-2.5), R(3.5), R(2.4999999), R(-1.25), R(-1.75),
            R(367.5), R(45000.75), R(45000.9999999), R(1e-9), I(-657434), I(-657435), R(2958465.5), I(2958466), R(1e300), R(kInf), R(-kInf)};
}

Pool Join(Pool a, const Pool& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Whether a text is whole UTF-8 (one that is not cannot be held in UTF-16).
bool IsUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

Pool Everything() { return Join(Join(Texts(), Numbers()), {N(), B()}); }

class SqlFunctionsTest : public ::testing::Test {
protected:
    sqlite3* fast = nullptr;
    sqlite3* general = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &fast), SQLITE_OK);
        ASSERT_EQ(sqlite3_open(":memory:", &general), SQLITE_OK);
        ASSERT_EQ(RegisterSqlFunctions(fast), SQLITE_OK);
        ASSERT_EQ(RegisterSqlFunctions(general, false), SQLITE_OK);
    }
    void TearDown() override
    {
        sqlite3_close(fast);
        sqlite3_close(general);
    }

    static void Bind(sqlite3_stmt* st, int index, const Value& v)
    {
        switch (v.kind) {
        case Value::Null: sqlite3_bind_null(st, index); break;
        case Value::Int: sqlite3_bind_int64(st, index, v.i); break;
        case Value::Real: sqlite3_bind_double(st, index, v.d); break;
        case Value::Text: sqlite3_bind_text(st, index, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
        case Value::Blob: sqlite3_bind_blob(st, index, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
        }
    }

    static std::string Cell(sqlite3_stmt* st, int c)
    {
        char buf[64];
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            std::snprintf(buf, sizeof buf, "I:%lld", static_cast<long long>(sqlite3_column_int64(st, c)));
            return buf;
        case SQLITE_FLOAT: std::snprintf(buf, sizeof buf, "R:%a", sqlite3_column_double(st, c)); return buf;
        case SQLITE_TEXT:
            return "T:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                      std::size_t(sqlite3_column_bytes(st, c)));
        case SQLITE_BLOB: return "B:" + std::to_string(sqlite3_column_bytes(st, c));
        default: return "Null";
        }
    }

    // Every row's first cell, or the error that stopped the statement.
    static std::string Run(sqlite3* db, const std::string& sql, const std::vector<Value>& args = {})
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return "prepare failed: " + std::string(sqlite3_errmsg(db));
        for (std::size_t i = 0; i < args.size(); ++i) Bind(st, int(i) + 1, args[i]);
        std::string out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) out += Cell(st, 0) + "|";
        if (rc != SQLITE_DONE) out += "E:" + std::string(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return out;
    }

    // Both roads on every combination of the pools' values for ?1, ?2, ...
    void Compare(const std::string& sql, const std::vector<Pool>& pools)
    {
        std::vector<std::size_t> at(pools.size(), 0);
        for (;;) {
            std::vector<Value> args;
            for (std::size_t k = 0; k < pools.size(); ++k) args.push_back(pools[k][at[k]]);
            const std::string a = Run(fast, sql, args), b = Run(general, sql, args);
            if (a != b) {
                std::string described;
                for (const auto& v : args) described += v.Describe() + " ";
                ADD_FAILURE() << sql << " with " << described << ": shortcut " << a << ", general " << b;
            }
            std::size_t k = 0;
            while (k < pools.size() && ++at[k] == pools[k].size()) at[k++] = 0;
            if (k == pools.size()) break;
        }
    }

    std::string One(const std::string& sql) { return Run(fast, sql); }

    long ErrorNumber(const std::string& sql)
    {
        const std::string r = One(sql);
        long number = 0;
        const auto at = r.find("E:");
        if (at == std::string::npos || !ParseSqlFunctionError(QString::fromStdString(r.substr(at + 2)), &number, nullptr))
            return 0;
        return number;
    }
};

TEST_F(SqlFunctionsTest, NumbersAndDatesOfOneArgumentMatchTheGeneralRoad)
{
    for (const char* f : {"jet_num", "jet_abs", "jet_int", "jet_fix", "jet_clng", "jet_cdate", "jet_datevalue",
                          "jet_isdate", "jet_isnumeric", "jet_cstr", "jet_trim", "jet_ucase", "jet_lcase"})
        Compare(std::string("SELECT ") + f + "(?1)", {Everything()});
    // Texts longer than the shortcuts' room on the stack, with letters on
    // both sides of the alphabet's edges ("@[`{").
    const Pool longTexts = {T(std::string(300, 'a') + "@Z[`z{"), T(std::string(256, 'Q')), T(std::string(257, 'q'))};
    for (const char* f : {"jet_ucase", "jet_lcase", "jet_trim"}) Compare(std::string("SELECT ") + f + "(?1)", {longTexts});
    Compare("SELECT jet_cstr(?1, ?2)", {Everything(), {I(0), I(1), I(2), I(3), R(1.5), T("2"), T("x"), N()}});
    // Reals rounded to whole numbers at the edges of 32 bits, halves either
    // side of nought, the double just below a half, no number at all.
    const Pool edges = {R(2147483647.4), R(2147483647.5), R(2147483646.5), R(-2147483648.5), R(-2147483648.6),
                        R(-2147483647.5), R(-2147483649.0), R(2147483648.0), R(-0.0), R(0.49999999999999994),
                        R(-0.49999999999999994), R(-3.5), R(4.5), R(1e19), R(-1e19), R(std::nan("")), R(kInf)};
    Compare("SELECT jet_clng(?1)", {edges});
    Compare("SELECT jet_left('abc', ?1)", {edges});
    // Day-first date texts: either way round, neither, leap days, years at
    // and past the calendar's ends, digits that are no date.
    Compare("SELECT jet_isdate(?1)", {{T("05/03/2024"), T("13/02/2024"), T("02/13/2024"), T("13/13/2024"),
                                       T("29/02/2024"), T("29/02/2023"), T("29/02/1900"), T("29/02/2000"),
                                       T("31/04/2024"), T("00/01/2024"), T("01/00/2024"), T("01/01/0099"),
                                       T("01/01/0100"), T("31/12/9999"), T("01/01/0000"), T("1/03/2024"),
                                       T("05-03-2024"), T("05/03/20245"), T("05/03/2024 "), T("05/03/202x")}});
    const Pool pictures = {T("dd/mm/yy"), T("dd/mm/yyyy"), T("DD/MM/YY"), T("dd/mm/yy hh:nn"), T("###0.00"),
                           T("ddd"), T("dddd"), T("DDDD"), T("dddd "), T(""), N()};
    Compare("SELECT jet_format(?1, ?2)", {Everything(), pictures});
    Compare("SELECT jet_format(?1, ?2, ?3)", {Everything(), pictures, {I(0), I(1), I(2), R(0.6), T("x"), N()}});
    // Plain number pictures: halves at the last place shown (also where the
    // double lies just below them), carries into a new digit, what rounds to
    // nought with and without its sign, the 15 significant digits.
    const Pool reals = Join(Numbers(), {R(2.675), R(0.005), R(-0.004), R(-0.005), R(999.995), R(9.5), R(-9.5),
                                        R(0.049999999999999), R(21.2999992370605), R(123456789.125), R(1e15),
                                        R(1234567890123456789.0), R(-0.0), R(4.9e-324), R(0.45), R(99999.999)});
    const Pool numberPictures = {T("###0"), T("###0.00"), T("0"), T("#0.0"), T("0.000"), T("##0."), T("#,##0.00"),
                                 T("#,##0"), T("#,##0.0"), T("#,###0.00"), T("#,##"), T("0.0#"), T("#"),
                                 T("###0.00;(0.00)")};
    Compare("SELECT jet_format(?1, ?2)", {reals, numberPictures});
    Compare("SELECT jet_format(?1, ?2, ?3)", {reals, numberPictures, {I(0), I(1), N()}});
    // Many reals: of a few decimals as yields and weights are, near halves
    // at the places shown, and of any bits at all.
    Pool many;
    std::mt19937_64 bits(7);
    for (int k = 0; k < 3000; ++k) {
        const std::uint64_t b = bits();
        double d = 0;
        switch (k % 3) {
        case 0: d = double(b % 10000000) / 100.0; break;
        case 1: d = double(b % 1000000) / 1000.0 + 0.005; break;
        default: std::memcpy(&d, &b, sizeof d); break;
        }
        many.push_back(R(k % 2 ? -d : d));
    }
    Compare("SELECT jet_format(?1, ?2)", {many, {T("###0"), T("###0.00"), T("0.000"), T("#,##0.00")}});
    // Day numbers of every weekday, either side of the calendar's start and
    // at its ends, with parts of a day.
    Pool days;
    for (double d : {-657434.0, -657434.5, -1.5, -1.0, -0.25, 0.0, 0.75, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 46022.0, 46022.9,
                     2958465.0, 2958465.99, 2958466.0})
        days.push_back(R(d));
    Compare("SELECT jet_format(?1, ?2, ?3)", {days, {T("ddd"), T("dddd")}, {I(0), I(1), N()}});
}

TEST_F(SqlFunctionsTest, WritingIntoATypedColumnMatchesTheGeneralRoad)
{
    const Pool types = {I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8), I(9), I(10), I(11), I(12), R(3.5), T("x"),
                        I(4294967300LL)};
    Compare("SELECT jet_coerce(?1, ?2)", {Everything(), types});
    Compare("SELECT jet_coerce(?1)", {Everything()});
    Compare("SELECT jet_coerce(?1, ?2, 1, 0, ?3)", {Everything(), {I(4), I(10), R(4.0)}, {I(1), N()}});
    // Money: halves at the fourth place (also a hair off them), the edges
    // of its range; Yes/No values of every kind of number.
    Compare("SELECT jet_coerce(?1, ?2, ?3, ?4)", {Join(Everything(), {R(255.5), R(256.5), R(-32768.5), R(-32768.6), R(32767.5), R(3.5e38),
                                                                      R(0.00015), R(-0.00025), R(2.67505), R(1.00005), R(12.34565),
                                                                      R(922337203685477.0), R(-922337203685477.5), R(922337203685478.0),
                                                                      R(9.3e14), R(-0.0), R(std::nan(""))}),
                                                  types, {I(0), I(1)}, {I(0), I(1), I(2), I(3), T("x"), N()}});
}

TEST_F(SqlFunctionsTest, TextSlicesMatchTheGeneralRoad)
{
    const Pool lengths = {I(0), I(1), I(2), I(3), I(4), I(100), I(-1), I(-2), R(0.5), R(1.5), R(2.5), R(-0.5),
                          I(2147483648LL), T("2"), T("x"), N(), B()};
    const Pool texts = Join(Texts(), {I(-12345), I(2147483648LL), R(2.5), N(), B()});
    Compare("SELECT jet_left(?1, ?2)", {texts, lengths});
    Compare("SELECT jet_right(?1, ?2)", {texts, lengths});
    Compare("SELECT jet_mid(?1, ?2)", {texts, lengths});
    Compare("SELECT jet_mid(?1, ?2, ?3)", {{T(""), T("abc"), T(" a b "), T("\xC3\x86r\xC3\xB8"), I(-123), N()},
                                           lengths, lengths});
}

// A letter that is not ASCII at every place of texts of every length up to
// and past two words (the ASCII test reads words and their ends): each
// function answers as the general road, which upper-cases it too.
TEST_F(SqlFunctionsTest, TextsWithOneNonAsciiLetterAnywhereMatchTheGeneralRoad)
{
    Pool texts;
    for (std::size_t n = 1; n <= 18; ++n)
        for (std::size_t at = 0; at < n; ++at) {
            std::string t(n, 'a');
            t.replace(at, 1, "\xC3\xA9");
            texts.push_back(T(t));
        }
    for (const char* sql : {"SELECT jet_ucase(?1)", "SELECT jet_left(?1, 40)", "SELECT jet_concat(?1, 'b')",
                            "SELECT jet_like(?1, 'A*')", "SELECT jet_instr(?1, 'A\xC3\x89')"})
        Compare(sql, {texts});
}

// Texts as the functions meet them in a query: read from a table's rows
// (held without a terminating zero), in a data set of UTF-8 and in one of
// UTF-16, each function's answer the general road's, the text itself
// unchanged for what reads it after them in the row.
TEST_F(SqlFunctionsTest, TextsReadFromRowsMatchTheGeneralRoadInUtf8AndUtf16)
{
    const Pool texts = Join(Texts(), {N()});
    for (sqlite3* db : {fast, general}) {
        ASSERT_EQ(Run(db, "CREATE TABLE r (n INTEGER PRIMARY KEY, t TEXT)"), "");
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(Run(db, "INSERT INTO r VALUES (" + std::to_string(i) + ", ?1)", {texts[i]}), "");
    }
    const char* const calls[] = {"jet_left(t, 2)", "jet_right(t, 3)", "jet_mid(t, 2)", "jet_mid(t, 2, 1)",
                                 "jet_concat(t, t)", "jet_concat(jet_right(t, 2), t)", "jet_instr(t, 'b')",
                                 "jet_like(t, '*b*')", "jet_trim(t)", "jet_ucase(t)", "jet_num(t)", "jet_isdate(t)",
                                 "jet_cstr(t)", "jet_concat(jet_left(t, 1), typeof(t) || quote(t) || (t = 'abc'))"};
    for (const char* call : calls) {
        const std::string sql = std::string("SELECT ") + call + " FROM r ORDER BY n";
        EXPECT_EQ(Run(fast, sql), Run(general, sql)) << sql;
    }
    // A data set that holds its texts in UTF-16.
    sqlite3* wide[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(sqlite3_open(":memory:", &wide[k]), SQLITE_OK);
        ASSERT_EQ(Run(wide[k], "PRAGMA encoding = 'UTF-16le'"), "");
        ASSERT_EQ(RegisterSqlFunctions(wide[k], k == 0), SQLITE_OK);
        ASSERT_EQ(Run(wide[k], "CREATE TABLE r (n INTEGER PRIMARY KEY, t TEXT)"), "");
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].kind == Value::Null || IsUtf8(texts[i].s))
                ASSERT_EQ(Run(wide[k], "INSERT INTO r VALUES (" + std::to_string(i) + ", ?1)", {texts[i]}), "");
    }
    for (const char* call : calls) {
        const std::string sql = std::string("SELECT ") + call + " FROM r ORDER BY n";
        EXPECT_EQ(Run(wide[0], sql), Run(wide[1], sql)) << "UTF-16: " << sql;
    }
    EXPECT_EQ(Run(wide[0], "SELECT jet_left(t, 2) FROM r WHERE t = 'abc'"), "T:ab|");
    for (sqlite3* db : wide) sqlite3_close(db);
}

TEST_F(SqlFunctionsTest, ConcatAndInStrMatchTheGeneralRoad)
{
    const Pool texts = Join(Texts(), {I(0), I(-7), I(2147483648LL), R(2.5), N(), B()});
    Compare("SELECT jet_concat(?1, ?2)", {texts, texts});
    Compare("SELECT jet_instr(?1, ?2)", {texts, texts});
    const Pool starts = {I(1), I(2), I(3), I(4), I(10), I(0), I(-1), R(1.5), R(2.5), T("2"), N()};
    const Pool hay = {T(""), T("abcabcABC"), T("aXbxc"), T("\xC3\x86r\xC3\xB8"), I(12312)};
    const Pool needles = {T(""), T("b"), T("B"), T("bc"), T("x"), T("\xC5\xBF"), T("\xC3\xB8"), I(12), I(3)};
    Compare("SELECT jet_instr(?1, ?2, ?3)", {starts, hay, needles});
    Compare("SELECT jet_instr(?1, ?2, ?3, ?4)", {starts, hay, needles, {I(0), I(1), I(2), R(0.4), T("0"), T("x"), N()}});
}

// Patterns with every wildcard, lists, ranges, negation, "[]", the escapes
// "[*]" and "[[]", literal "-" and "^" in lists, non-ASCII letters that fold
// onto ASCII ones, and patterns that raise only once the text reaches them.
Pool Patterns()
{
    return {T(""), T("*"), T("?"), T("#"), T("a*"), T("A*"), T("*b*"), T("B?"), T("##"), T("*1"), T("?*?"),
            T("[!FM]"), T("[!FM]*"), T("[a-c]*"), T("[!a-c]"), T("[A-Z]?"), T("[]"), T("a[]b[]c"), T("[*]"),
            T("*[*]*"), T("[[]"), T("[-a]*"), T("[a-]*"), T("[--/]"), T("[!-]*"), T("[^a]*"), T("[a-cx]*"), T("*[0-9]"),
            T("[!0-9]*"), T("*.*"), T("[a"), T("[z-a]"), T("ab[!"), T("x[z-a]"), T("*[a"), T("\xC5\xBF"),
            T("[\xC5\xBF]"), T("[\xE2\x84\xAA]*"), T("\xC3\x86R\xC3\x98"), T("[!\xC3\x86]*"), T("[\xC3\x80-\xC3\x9E]*"),
            T(std::string("x\0y", 3)), I(12), I(-1), R(0.5), N(), B()};
}

TEST_F(SqlFunctionsTest, LikeMatchesTheGeneralRoad)
{
    const Pool texts = Join(Texts(), {I(12), I(-1), I(2147483648LL), R(0.5), N(), B()});
    Compare("SELECT jet_like(?1, ?2)", {texts, Patterns()});
    // SQLite's own operator answers with the same rules
    Compare("SELECT ?1 LIKE ?2", {texts, Patterns()});
}

TEST_F(SqlFunctionsTest, LikeWithAPatternChangingBetweenRowsAndAConstantOne)
{
    for (sqlite3* db : {fast, general}) {
        ASSERT_EQ(Run(db, "CREATE TABLE p (t TEXT, pat TEXT)"), "");
        for (const Value& t : Texts())
            for (const Value& p : Patterns()) {
                if (p.kind != Value::Text || p.s == "[a" || p.s == "[z-a]" || p.s == "ab[!" || p.s == "x[z-a]"
                    || p.s == "*[a")
                    continue;   // these raise: one row would stop the statement
                ASSERT_EQ(Run(db, "INSERT INTO p VALUES (?1, ?2)", {t, p}), "");
            }
    }
    for (const char* sql : {"SELECT jet_like(t, pat) FROM p ORDER BY rowid",
                            "SELECT jet_like(t, '[!a-c]*') FROM p ORDER BY rowid",
                            "SELECT jet_like(t, '*B*') FROM p ORDER BY rowid",
                            "SELECT pat LIKE t FROM p ORDER BY rowid"}) {
        const std::string a = Run(fast, sql), b = Run(general, sql);
        EXPECT_EQ(a, b) << sql;
        EXPECT_EQ(a.find("E:"), std::string::npos) << sql;
    }
    // a text reaching a broken list raises 93 on both roads, one that fails before it does not
    EXPECT_EQ(ErrorNumber("SELECT jet_like('abc', 'a[z-a]')"), 93);
    EXPECT_EQ(One("SELECT jet_like('xbc', 'a[z-a]')"), "I:0|");
}

TEST_F(SqlFunctionsTest, DateDiffAndDateAddMatchTheGeneralRoad)
{
    const Pool intervals = {T("d"), T("D"), T(" d "), T("y"), T("yyyy"), T("q"), T("m"), T("w"), T("ww"), T("h"),
                            T("n"), T("s"), T("x"), T(""), T("\xC5\xBF"), I(5), N()};
    const Pool dates = {I(0), I(1), I(-1), R(-1.25), R(-1.75), R(0.75), R(45000.75), R(45000.999999), I(2958465),
                        R(2958465.9), I(-657434), I(2958466), I(-657435), I(3000000000LL), T("05/03/2024"), T("x"),
                        N()};
    Compare("SELECT jet_datediff(?1, ?2, ?3)", {intervals, dates, dates});
    Compare("SELECT jet_datediff(?1, ?2, ?3, ?4)", {{T("ww"), T("d"), T("x")}, dates, {R(45000.75), R(-3.5)},
                                                    {I(0), I(1), I(2), I(7), I(8), R(1.5), T("x")}});
    const Pool numbers = {I(0), I(1), I(-1), R(1.5), R(-1.5), R(1e10), I(5000000000LL), R(kInf), T("2"), T("x"), N()};
    Compare("SELECT jet_dateadd(?1, ?2, ?3)", {intervals, numbers, dates});
}

TEST_F(SqlFunctionsTest, AnswersAreTheVbFunctions)
{
    // CLng rounds halves to even and raises 6 past 32 bits
    EXPECT_EQ(One("SELECT jet_clng(2.5)"), "I:2|");
    EXPECT_EQ(One("SELECT jet_clng(3.5)"), "I:4|");
    EXPECT_EQ(One("SELECT jet_clng(-2.5)"), "I:-2|");
    EXPECT_EQ(ErrorNumber("SELECT jet_clng(2147483647.5)"), 6);
    EXPECT_EQ(ErrorNumber("SELECT jet_clng(2147483648)"), 6);
    // Int toward minus infinity, Fix toward zero; whole numbers stay whole
    EXPECT_EQ(One("SELECT jet_int(-1.5)"), "R:-0x1p+1|");
    EXPECT_EQ(One("SELECT jet_fix(-1.5)"), "R:-0x1p+0|");
    EXPECT_EQ(One("SELECT jet_abs(-7)"), "I:7|");
    EXPECT_EQ(One("SELECT jet_abs(-2147483648)"), "R:0x1p+31|");
    // texts by characters, not bytes; Like is case-insensitive
    EXPECT_EQ(One("SELECT jet_left('\xC3\x86r\xC3\xB8', 2)"), "T:\xC3\x86r|");
    EXPECT_EQ(One("SELECT jet_like('\xC3\xA6R\xC3\x98', '\xC3\x86r\xC3\xB8')"), "I:1|");
    EXPECT_EQ(One("SELECT jet_like('BX', '[!FM]*')"), "I:1|");
    EXPECT_EQ(One("SELECT jet_like('fx', '[!FM]*')"), "I:0|");
    EXPECT_EQ(One("SELECT jet_like(Null, '*')"), "Null|");
    EXPECT_EQ(One("SELECT jet_instr('aXbxc', 'x')"), "I:2|");
    EXPECT_EQ(One("SELECT jet_concat(Null, 5)"), "T:5|");
    // dates before 1900 with a time of day: -1.25 is 29 Dec 1899 06:00
    const long days = vb::DateDiff(QStringLiteral("d"), vb::Date(-1.25), vb::Date(45000.75));
    EXPECT_EQ(One("SELECT jet_datediff('d', -1.25, 45000.75)"), "I:" + std::to_string(days) + "|");
    char added[64];
    std::snprintf(added, sizeof added, "R:%a|", vb::DateAdd(QStringLiteral("h"), 20, vb::Date(-1.25)).serial);
    EXPECT_EQ(One("SELECT jet_dateadd('h', 20, -1.25)"), added);
    EXPECT_EQ(ErrorNumber("SELECT jet_datediff('x', 1, 2)"), 5);
}

TEST_F(SqlFunctionsTest, FirstAndLastKeepEveryKindOfValue)
{
    ASSERT_EQ(One("CREATE TABLE g (k INTEGER, v)"), "");
    ASSERT_EQ(One("CREATE INDEX gk ON g (k)"), "");   // each group's rows in the order written
    const std::string shortText(48, 's'), longText = "long " + std::string(60, 'x');
    ASSERT_EQ(Run(fast, "INSERT INTO g VALUES (1, 5), (1, 'x'), (1, 2.5), (2, Null), (2, 9223372036854775807), "
                  "(3, 'first'), (3, X'0001'), (4, 2.5), (4, Null), (5, X'00'), (5, 'last'), "
                  "(6, ''), (6, X''), (7, X''), (7, ''), (8, ?1), (8, ?2), (9, ?2), (9, ?1)",
                  {T(shortText), T(longText)}),
              "");
    EXPECT_EQ(One("SELECT jet_first(v) FROM g GROUP BY k ORDER BY k"), "I:5|Null|T:first|R:0x1.4p+1|B:1|T:|B:0|T:" + shortText + "|T:" + longText + "|");
    EXPECT_EQ(One("SELECT jet_last(v) FROM g GROUP BY k ORDER BY k"), "R:0x1.4p+1|I:9223372036854775807|B:2|Null|T:last|B:0|T:|T:" + longText + "|T:" + shortText + "|");
    EXPECT_EQ(One("SELECT jet_first(v) FROM g WHERE k > 9"), "Null|");
    EXPECT_EQ(One("SELECT jet_last(v) FROM g WHERE k > 9"), "Null|");
}

// With an order key the value of the row with the smallest key (Last: the
// greatest) is kept, whatever order the rows come in: parts compared left to
// right, 'd' parts downwards, Null below numbers below texts (in Jet's text
// order), and between equal keys the row met first (Last: last).
TEST_F(SqlFunctionsTest, FirstAndLastWithAKeyKeepTheRowOfTheSmallestOrGreatestKey)
{
    ASSERT_EQ(One("CREATE TABLE o (g INTEGER, v, k1, k2)"), "");
    ASSERT_EQ(One("INSERT INTO o VALUES "
                  "(1, 'b', 2, 1), (1, 'a', 1, 9), (1, 'c', 1, 3), (1, 'd', 2, 0), "         // two whole-number parts
                  "(2, 'b', 'Beta', 0), (2, 'a', 'alpha ', 0), (2, 'c', 'ALPHA', 0), (2, 'd', 7.5, 0), "   // texts, ties
                  "(3, 'b', Null, 1), (3, 'a', 2.5, 1), (3, 'c', Null, 0), "
                  "(4, 'x', X'01', 1), (4, 'y', 'zz', 1), (4, 'z', 3, 1)"),
              "");
    // Inserted in an order that is none of the keys' orders; read back in rowid order.
    EXPECT_EQ(One("SELECT jet_first(v, 'aa', k1, k2) FROM o GROUP BY g ORDER BY g"), "T:c|T:d|T:c|T:z|");
    EXPECT_EQ(One("SELECT jet_last(v, 'aa', k1, k2) FROM o GROUP BY g ORDER BY g"), "T:b|T:b|T:a|T:x|");
    // downwards on the first part, upwards on the second
    EXPECT_EQ(One("SELECT jet_first(v, 'da', k1, k2) FROM o GROUP BY g ORDER BY g"), "T:d|T:b|T:a|T:x|");
    EXPECT_EQ(One("SELECT jet_last(v, 'da', k1, k2) FROM o GROUP BY g ORDER BY g"), "T:a|T:d|T:b|T:z|");
    // equal texts in Jet's order ('alpha ' and 'ALPHA'): the one met first, or last
    EXPECT_EQ(One("SELECT jet_first(v, 'a', k1) FROM o WHERE g = 2 AND v <> 'd'"), "T:a|");
    EXPECT_EQ(One("SELECT jet_last(v, 'd', k1) FROM o WHERE g = 2 AND v <> 'd'"), "T:c|");
    // a long text kept through a key, and no rows at all
    EXPECT_EQ(One("SELECT jet_first(v || printf('%060d', 1), 'a', k2) FROM o WHERE g = 1"),
              "T:d" + std::string(59, '0') + "1|");
    EXPECT_EQ(One("SELECT jet_last(v, 'a', k1) FROM o WHERE g > 9"), "Null|");
}

// Jet's text order, byte by byte as it is defined: trailing blanks ignored,
// ASCII letters in either case the same, any other byte through the whole
// texts' case-blind comparison.
int TextOrderByBytes(const std::string& a, const std::string& b)
{
    int n1 = int(a.size()), n2 = int(b.size());
    while (n1 > 0 && a[std::size_t(n1 - 1)] == ' ') --n1;
    while (n2 > 0 && b[std::size_t(n2 - 1)] == ' ') --n2;
    for (int i = 0; i < std::min(n1, n2); ++i) {
        unsigned char x = static_cast<unsigned char>(a[std::size_t(i)]), y = static_cast<unsigned char>(b[std::size_t(i)]);
        if (x >= 0x80 || y >= 0x80) {
            const int c = QString::fromUtf8(a.data(), n1).compare(QString::fromUtf8(b.data(), n2), Qt::CaseInsensitive);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return x < y ? -1 : 1;
    }
    return n1 < n2 ? -1 : n1 > n2 ? 1 : 0;
}

// The engine's text order (the collation of every text comparison and sort)
// against that definition: texts sharing starts of every length up to and
// past eight bytes, then differing in case, in a letter, in a non-ASCII
// letter, in trailing blanks or in length, or in a blank met where the other
// holds a byte below it (a tab, a control byte) or a non-ASCII letter.
TEST(JetTextOrder, TextsSharingLongStartsCompareAsByteByByte)
{
    const std::vector<std::string> ends = {"", "a", "A", "b", "B", "_", "[", " ", "  ", "a ", "\xc3\xa9", "\xc3\x89",
                                           "z\xc3\xa9", "1", "0", "~", "\t", "\x01", " \x01", "  \t", " a", "a b",
                                           " \xc3\xa9", "\xc3\xa9 "};
    std::vector<std::string> texts;
    for (int start = 0; start <= 19; ++start)
        for (const std::string& end : ends) {
            texts.push_back(std::string(std::size_t(start), '0') + end);
            texts.push_back(std::string("0000000000000000000").substr(0, std::size_t(start)) + "Ab" + end);
            texts.push_back(std::string("0000000000000000000").substr(0, std::size_t(start)) + "aB" + end);
        }
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            ASSERT_EQ(CompareJetText(a.data(), int(a.size()), b.data(), int(b.size())), TextOrderByBytes(a, b))
                << '"' << a << "\" \"" << b << '"';
}

} // namespace

} // namespace sql_functions_tests
