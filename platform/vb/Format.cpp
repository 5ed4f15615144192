// The original's Format function and the default text of numbers.
#include "platform/vb/Format.h"
#include "platform/vb/Error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace vb {

namespace {

// Shortest text of a number to `precision` significant digits, in the
// original's style: plain between 1e-5 and 10^precision, else "1.5E+16".
QString numberText(double d, int precision)
{
    // The comparison also holds for negative zero, so "-0" is not written.
    if (d == 0.0 || std::isnan(d))
        return d == 0.0 ? QStringLiteral("0") : QStringLiteral("NaN");
    // An infinity prints without digits or an exponent, so it must leave before the parsing below.
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    char buf[64];
    // The C library does the rounding here, so a carry is already in the exponent when the layout
    // is chosen. With 7 digits, 9999999.9 becomes 1.000000e+07 and ends as "1E+07".
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, d);
    // buf: [-]d.ddddde[+-]xx
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int nd = 0;
    // Picks out digits alone, so it does not matter which decimal point the C locale prints. The
    // loop stops on the "e", where the exponent is read.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[nd++] = *p;
    const int exp10 = std::atoi(p + 1);
    // Drops trailing zeros but keeps at least one digit, which the layouts below rely on.
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    QString out;
    out.reserve(24);
    if (negative)
        out += u'-';
    // 0.00001 has exponent -5 and stays plain, while 0.0000015 has -6 and becomes "1.5E-06". The
    // exponent is padded to two digits but may grow to three.
    if (exp10 < -5 || exp10 >= precision) {
        out += QLatin1Char(digits[0]);
        if (nd > 1) {
            out += u'.';
            out += QLatin1String(digits + 1, nd - 1);
        }
        out += exp10 < 0 ? QLatin1String("E-") : QLatin1String("E+");
        const int a = std::abs(exp10);
        if (a < 10)
            out += u'0';
        out += QString::number(a);
        return out;
    }
    if (exp10 < 0) {
        out += QLatin1String("0.");
        // One zero fewer than the exponent says, as "0." already covers one place: 0.0015 has
        // exponent -3 and gets two.
        for (int i = 0; i < -exp10 - 1; ++i)
            out += u'0';
        out += QLatin1String(digits, nd);
        return out;
    }
    // Places past the last kept digit are filled with zeros: 1500 is held as "15" with exponent 3.
    for (int i = 0; i <= exp10; ++i)
        out += i < nd ? QLatin1Char(digits[i]) : QLatin1Char('0');
    if (nd > exp10 + 1) {
        out += u'.';
        out += QLatin1String(digits + exp10 + 1, nd - exp10 - 1);
    }
    return out;
}

} // namespace

QString DoubleToString(double d) { return numberText(d, 15); }
// Seven digits hide what widening to double brings out: a Single 0.1 is 0.100000001490116 at
// fifteen digits, but "0.1" here.
QString SingleToString(float f) { return numberText(static_cast<double>(f), 7); }

namespace {

// Pictures ---------------------------------------------------------------------

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

// Splits a picture at the ";" outside quotes and escapes.
QStringList splitSections(const QString& pattern)
{
    // Quotes and backslashes stay in the sections because the parsers that follow need them. The
    // result has at least one section, even for an empty pattern, so callers may take front().
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            // The escaped pair is copied whole, so "\;" does not split and an escaped quote does
            // not open a quoted stretch.
            cur += c;
            cur += pattern[++i];
            continue;
        } else if (!quoted && c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

enum class PictureKind { Number, Date, Text };

bool startsWithCi(const QString& s, qsizetype at, QLatin1String what)
{
    return s.size() - at >= what.size() && QStringView(s).mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The AM/PM marker at `at`, if any: its length (5 for "AM/PM", 3 for "A/P").
int ampmAt(const QString& s, qsizetype at)
{
    if (startsWithCi(s, at, QLatin1String("am/pm")))
        return 5;
    if (startsWithCi(s, at, QLatin1String("a/p")))
        return 3;
    return 0;
}

// Judges the whole pattern, all sections together. Digit places outrank date letters, and these
// outrank text marks: "0 days" is a number picture whose letters print as they stand.
PictureKind classify(const QString& pattern)
{
    bool digits = false, dateTokens = false, textTokens = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            if (close < 0)
                break;
            i = close;
            continue;
        }
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (isDigitPlaceholder(c)) {
            digits = true;
            continue;
        }
        // "A/P" holds none of the date letters below, so a picture made of that marker alone is
        // known as a date only by this test.
        if (ampmAt(pattern, i)) {
            dateTokens = true;
            continue;
        }
        switch (c.toLower().unicode()) {
        case u'd': case u'm': case u'y': case u'h': case u'n': case u's':
        case u'w': case u'q': case u'c': case u't':
            dateTokens = true;
            break;
        case u'@': case u'&': case u'<': case u'>': case u'!':
            textTokens = true;
            break;
        default:
            break;
        }
    }
    if (digits)
        return PictureKind::Number;
    if (dateTokens)
        return PictureKind::Date;
    if (textTokens)
        return PictureKind::Text;
    return PictureKind::Number;
}

// Dates --------------------------------------------------------------------------

void append2(QString& out, int v)
{
    // Writes the last two digits only and expects a value that is not negative.
    out += QLatin1Char(static_cast<char>('0' + v / 10 % 10));
    out += QLatin1Char(static_cast<char>('0' + v % 10));
}

// One letter of a time part ("h", "n", "s") gives the plain number, two give
// two digits.
void appendTimePart(QString& out, int v, qsizetype run)
{
    // Runs of three or more letters also give two digits.
    if (run == 1)
        out += QString::number(v);
    else
        append2(out, v);
}

void appendYear4(QString& out, int y)
{
    if (y < 1000) {
        out += QString::number(y).rightJustified(4, u'0');
        return;
    }
    out += QString::number(y);
}

struct DateFields {
    int year, month, day, hour, minute, second;
    Date date;
};

void appendShortDate(QString& out, const DateFields& f)
{
    append2(out, f.day);
    out += u'/';
    append2(out, f.month);
    out += u'/';
    appendYear4(out, f.year);
}

void appendLongTime(QString& out, const DateFields& f)
{
    append2(out, f.hour);
    out += u':';
    append2(out, f.minute);
    out += u':';
    append2(out, f.second);
}

QString formatDatePicture(Date d, const QString& pic)
{
    DateFields f{Year(d), Month(d), Day(d), Hour(d), Minute(d), Second(d), d};

    // A 12-hour clock when the picture holds an AM/PM marker.
    bool twelve = false;
    // The marker usually stands after the hour, as in "h:nn AM/PM", so it must be found before any
    // output is written. Quoted and escaped text is skipped, so a literal "am/pm" does not change
    // the clock.
    for (qsizetype i = 0; i < pic.size() && !twelve; ++i) {
        if (pic[i] == u'"') {
            const qsizetype close = pic.indexOf(u'"', i + 1);
            if (close < 0)
                break;
            i = close;
        } else if (pic[i] == u'\\') {
            ++i;
        } else if (ampmAt(pic, i)) {
            twelve = true;
        }
    }

    QString out;
    out.reserve(pic.size() + 16);
    bool afterHour = false;  // "m" right after an hour token means minutes
    const qsizetype n = pic.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pic[i];
        if (c == u'"') {
            const qsizetype close = pic.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the picture as text.
            const qsizetype end = close < 0 ? n : close;
            out += QStringView(pic).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n)
                out += pic[i + 1];
            i += 2;
            continue;
        }
        // Hour 12 counts as PM and hour 0 as AM. The case of the marker's first letter sets the
        // case of the whole mark.
        if (const int len = ampmAt(pic, i)) {
            const bool pm = f.hour >= 12;
            const bool upper = pic[i].isUpper();
            QString mark = len == 5 ? (pm ? QStringLiteral("PM") : QStringLiteral("AM")) : (pm ? QStringLiteral("P") : QStringLiteral("A"));
            out += upper ? mark : mark.toLower();
            i += len;
            continue;
        }
        const char16_t lc = c.toLower().unicode();
        qsizetype run = 1;
        // Counts the run without regard to case, so "Dd" means the same as "dd".
        while (i + run < n && pic[i + run].toLower().unicode() == lc)
            ++run;
        switch (lc) {
        case u'd':
            if (run == 1) {
                out += QString::number(f.day);
            } else if (run == 2) {
                append2(out, f.day);
            } else if (run == 3) {
                out += WeekdayName(Weekday(d), true);
            } else if (run == 4) {
                out += WeekdayName(Weekday(d), false);
            } else if (run == 5) {
                appendShortDate(out, f);
            } else {
                // Six or more letters give the long form, for example "Tuesday, 5 March 2024".
                out += WeekdayName(Weekday(d), false) + QStringLiteral(", ") + QString::number(f.day) + u' '
                    + MonthName(f.month) + u' ' + QString::number(f.year);
            }
            afterHour = false;
            break;
        case u'm':
            // Only one or two letters can mean minutes; "mmm" after an hour is still the month's
            // name. With 14:05, "hh:mm" gives "14:05".
            if (afterHour && run <= 2) {
                appendTimePart(out, f.minute, run);
            } else if (run == 1) {
                out += QString::number(f.month);
            } else if (run == 2) {
                append2(out, f.month);
            } else if (run == 3) {
                out += MonthName(f.month, true);
            } else {
                out += MonthName(f.month, false);
            }
            afterHour = false;
            break;
        case u'y':
            // A lone "y" asks DatePart for its "y" interval, and three letters give the full year
            // just as four do.
            if (run == 1)
                out += QString::number(DatePart(QStringLiteral("y"), d));
            else if (run == 2)
                append2(out, f.year % 100);
            else
                appendYear4(out, f.year);
            afterHour = false;
            break;
        case u'h': {
            int h = f.hour;
            if (twelve) {
                // Turns 0 into 12 and 13 into 1, and leaves noon at 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            appendTimePart(out, h, run);
            afterHour = true;
            break;
        }
        case u'n':
            appendTimePart(out, f.minute, run);
            afterHour = false;
            break;
        case u's':
            appendTimePart(out, f.second, run);
            afterHour = false;
            break;
        case u'w':
            out += QString::number(run == 1 ? Weekday(d) : DatePart(QStringLiteral("ww"), d));
            afterHour = false;
            break;
        case u'q':
            out += QString::number((f.month - 1) / 3 + 1);
            afterHour = false;
            break;
        case u'c':
            for (qsizetype k = 0; k < run; ++k) {
                // With "c", a date at midnight shows no time and a bare time shows no date. Serial
                // 0 has neither part, so it shows "00:00:00" rather than nothing.
                const bool hasDate = std::trunc(d.serial) != 0.0;
                const bool hasTime = f.hour != 0 || f.minute != 0 || f.second != 0;
                if (hasDate)
                    appendShortDate(out, f);
                if (hasTime || !hasDate) {
                    if (hasDate)
                        out += u' ';
                    appendLongTime(out, f);
                }
            }
            afterHour = false;
            break;
        case u't':
            // Fewer than five letters have no meaning here and are copied as text.
            if (run >= 5) {
                appendLongTime(out, f);
                afterHour = false;
            } else {
                out += QStringView(pic).mid(i, run);
            }
            break;
        default:
            // Separators leave afterHour alone. That is what lets the "m" in "hh:mm" see the hour
            // on the other side of the colon.
            out += QStringView(pic).mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

// Numbers -------------------------------------------------------------------------

// One section of a number picture, taken apart.
struct NumberPicture {
    enum Kind { Literal, Digit0, DigitHash, Point, Exponent };
    struct Item {
        Kind kind;
        QString text;  // Literal: the text; Exponent: "E" or "e"
        bool isFraction = false;
    };
    // Kept in the order of the picture, so literal text may stand between digit places.
    std::vector<Item> items;
    int intPlaces = 0;     // digit placeholders before the point
    int intMin = 0;        // integer digits always shown
    int fracMax = 0;
    int fracMin = 0;
    bool group = false;
    int thousands = 0;     // "," before the point with no digits after: divide by 1000
    int percents = 0;
    bool hasPoint = false;
    bool scientific = false;
    bool expPlus = false;
    int expMin = 0;
};

NumberPicture parseNumberPicture(const QString& s)
{
    NumberPicture p;
    auto literal = [&p](const QString& t) {
        if (!p.items.empty() && p.items.back().kind == NumberPicture::Literal)
            p.items.back().text += t;
        else
            p.items.push_back({NumberPicture::Literal, t});
    };
    bool inFraction = false, inExponent = false;
    // What a comma means depends on what follows it: another digit place makes it group thousands,
    // while a point, an exponent or the end makes it divide by 1000. In "#,##0," the first groups
    // and the last divides, so 1234567 shows as "1,235".
    int pendingCommas = 0;
    int firstZero = -1;  // index among integer placeholders of the first "0"
    int lastFracZero = 0;
    const qsizetype n = s.size();
    auto settleCommas = [&]() {
        // Commas that come before any digit place have no effect.
        if (pendingCommas > 0 && p.intPlaces > 0)
            p.thousands += pendingCommas;
        pendingCommas = 0;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'"') {
            const qsizetype close = s.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            literal(s.mid(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n)
                literal(QString(s[++i]));
            continue;
        }
        if (isDigitPlaceholder(c) && !inExponent) {
            if (!inFraction) {
                if (pendingCommas > 0 && p.intPlaces > 0)
                    p.group = true;
                pendingCommas = 0;
                if (c == u'0' && firstZero < 0)
                    firstZero = p.intPlaces;
                ++p.intPlaces;
            } else {
                ++p.fracMax;
                if (c == u'0')
                    lastFracZero = p.fracMax;
            }
            p.items.push_back({c == u'0' ? NumberPicture::Digit0 : NumberPicture::DigitHash, {}, inFraction});
            continue;
        }
        // Only the first point is the decimal point; a later one prints as text.
        if (c == u'.' && !inFraction && !inExponent) {
            settleCommas();
            inFraction = true;
            p.hasPoint = true;
            p.items.push_back({NumberPicture::Point, {}});
            continue;
        }
        if (c == u',' && !inFraction && !inExponent) {
            ++pendingCommas;
            continue;
        }
        // "E" starts an exponent only with a sign and a digit place after it; otherwise it is an
        // ordinary letter.
        if ((c == u'E' || c == u'e') && !inExponent && i + 2 < n && (s[i + 1] == u'+' || s[i + 1] == u'-')
            && isDigitPlaceholder(s[i + 2])) {
            settleCommas();
            inExponent = true;
            p.scientific = true;
            p.expPlus = s[i + 1] == u'+';
            i += 2;
            while (i < n && isDigitPlaceholder(s[i])) {
                if (s[i] == u'0')
                    ++p.expMin;
                ++i;
            }
            // The loop above stops one past the exponent's last place, and the for loop will step
            // on again, so one step is taken back.
            --i;
            p.items.push_back({NumberPicture::Exponent, QString(c)});
            continue;
        }
        // Counted for scaling and also printed, since control runs on to the literal below. A
        // quoted or escaped "%" is handled earlier and does not scale.
        if (c == u'%')
            ++p.percents;
        literal(QString(c));
    }
    settleCommas();
    // Every place from the first "0" up to the point must show: "#,##0" gives 4 - 3 = 1, and "0##"
    // gives 3.
    p.intMin = firstZero < 0 ? 0 : p.intPlaces - firstZero;
    // Likewise, every decimal up to the last "0" must show: "0.0#0" needs three.
    p.fracMin = lastFracZero;
    return p;
}

// The decimal digits of |v| to `precision` significant digits: v = 0.D x 10^E.
void decimalDigits(double v, int precision, std::string& digits, int& exp10)
{
    // 12.5 gives "125" with exponent 2. An empty string stands for nought, and the rounding and
    // layout code relies on that.
    digits.clear();
    exp10 = 0;
    if (v == 0.0 || !std::isfinite(v))
        return;
    // (The C library's "%.*e" text, written without its format parsing.)
    char buf[48];
    // to_chars writes no terminator, so one byte is held back for it; the loop and atoi below need
    // it.
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, precision - 1);
    *written.ptr = '\0';
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    // The text has one digit before its point and the form 0.D has none, hence the extra one.
    exp10 = std::atoi(p + 1) + 1;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Keeps `keep` leading digits, rounding the rest half away from zero.
void roundDigits(std::string& digits, int& exp10, int keep)
{
    if (keep >= static_cast<int>(digits.size()))
        return;
    // Every kept place lies above the first digit by more than one position, so nothing can round
    // up into view: 0.04 to no decimals is nought.
    if (keep < 0) {
        digits.clear();
        return;
    }
    // The first dropped digit decides alone. 1.005 comes in as "1005", cut to 15 digits
    // beforehand, so two decimals give 1.01 although the stored binary value is slightly lower.
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int k = keep - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') {
            digits[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k >= 0) {
            ++digits[static_cast<std::size_t>(k)];
        } else {
            // All kept digits were nines, or none were kept, so the carry makes a new leading
            // digit: 9.99 to one decimal becomes 10, and 0.5 to none becomes 1.
            digits.insert(digits.begin(), '1');
            ++exp10;
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// The decimal digits of an amount of money, every one of them: |c| = 0.D x 10^E.
void currencyDigits(Currency c, std::string& digits, int& exp10)
{
    // Negating as an unsigned number also works for the lowest 64-bit value, whose magnitude a
    // signed integer can't hold.
    const std::uint64_t a = c.raw < 0 ? std::uint64_t(0) - std::uint64_t(c.raw) : std::uint64_t(c.raw);
    digits.clear();
    exp10 = 0;
    if (a == 0)
        return;
    digits = std::to_string(a);
    // Must be taken before the trailing zeros go. 12.5 is held as 125000, six digits, so the
    // exponent is 2.
    exp10 = static_cast<int>(digits.size()) - 4;   // ten-thousandths
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// The digits D (|v| = 0.D x 10^E) laid out in one section's picture; `zero`
// tells whether it showed as nought.
QString layoutDigits(std::string digits, int exp10, const NumberPicture& p, bool& zero)
{
    std::string intDigits, frac;
    int exponent = 0;
    if (p.scientific) {
        const int k = std::max(1, p.intPlaces);
        // Rounds before the exponent is worked out, as a carry can raise it. With "0.00E+00",
        // 9.999 becomes 1.00E+01. Nought keeps the exponent 0.
        roundDigits(digits, exp10, k + p.fracMax);
        if (!digits.empty())
            exponent = exp10 - k;
        for (int i = 0; i < k; ++i)
            intDigits += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
        for (int i = 0; i < p.fracMax; ++i)
            frac += k + i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k + i)] : '0';
        if (p.intPlaces == 0 && digits.empty())
            intDigits.clear();
    } else {
        // Counts the kept digits from the first significant one, so small values give zero or
        // less. 0.05 with one decimal keeps none, rounds up and shows 0.1.
        roundDigits(digits, exp10, exp10 + p.fracMax);
        for (int i = 0; i < exp10; ++i)
            intDigits += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
        for (int i = 0; i < p.fracMax; ++i) {
            // A negative index stands for a zero between the point and the first digit: 0.05 has
            // exponent -1, so its first decimal is 0 and its second 5.
            const int idx = exp10 + i;
            frac += idx >= 0 && idx < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(idx)] : '0';
        }
    }
    // Judged after rounding, so that the callers can leave out the minus sign of a value like
    // -0.004 shown with two decimals.
    zero = digits.empty();
    // Makes 0.5 show as "0.50" with "0.00"; with "#.00" it is ".50".
    if (static_cast<int>(intDigits.size()) < p.intMin)
        intDigits.insert(0, static_cast<std::size_t>(p.intMin) - intDigits.size(), '0');
    while (static_cast<int>(frac.size()) > p.fracMin && frac.back() == '0')
        frac.pop_back();

    QString out;
    out.reserve(32);
    const int nInt = static_cast<int>(intDigits.size());
    auto emitInt = [&](int from, int to) {
        for (int idx = from; idx < to; ++idx) {
            out += QLatin1Char(intDigits[static_cast<std::size_t>(idx)]);
            // Groups by the digits still to come, not by the places in the picture, so "#,##0"
            // groups numbers of any length.
            const int left = nInt - 1 - idx;
            if (p.group && left > 0 && left % 3 == 0)
                out += u',';
        }
    };
    int intSeen = 0, fracSeen = 0;
    bool intEmitted = false;
    for (const auto& item : p.items) {
        switch (item.kind) {
        case NumberPicture::Literal:
            out += item.text;
            break;
        case NumberPicture::Digit0:
        case NumberPicture::DigitHash:
            if (!item.isFraction) {
                // The leftmost placeholder takes every digit that has no place of its own.
                const int j = intSeen++;
                // 1234 in "0-00" gives "12-34": the first place takes 4 - 3 + 1 = 2 digits, each
                // later one a single digit. With fewer digits than places the index turns negative
                // and the place prints nothing.
                if (j == 0)
                    emitInt(0, std::max(0, nInt - p.intPlaces + 1));
                else if (nInt - p.intPlaces + j >= 0)
                    emitInt(nInt - p.intPlaces + j, nInt - p.intPlaces + j + 1);
                intEmitted = true;
            } else {
                if (fracSeen < static_cast<int>(frac.size()))
                    out += QLatin1Char(frac[static_cast<std::size_t>(fracSeen)]);
                // Counts places even where an optional trailing zero was dropped.
                ++fracSeen;
            }
            break;
        case NumberPicture::Point:
            // A picture such as ".00" has no place for integer digits, so they are written just
            // before the point and 12.5 shows as "12.50".
            if (!intEmitted && p.intPlaces == 0) {
                emitInt(0, nInt);
                intEmitted = true;
            }
            // The point shows even when no decimals follow: 5 in "0.##" gives "5.".
            out += u'.';
            break;
        case NumberPicture::Exponent: {
            out += item.text;
            if (exponent < 0)
                out += u'-';
            else if (p.expPlus)
                out += u'+';
            QString e = QString::number(std::abs(exponent));
            if (e.size() < p.expMin)
                e = e.rightJustified(p.expMin, u'0');
            out += e;
            break;
        }
        }
    }
    return out;
}

// |v| laid out in one section's picture.
QString layoutNumber(double v, int precision, const NumberPicture& p, bool& zero)
{
    // Scaling comes before the digits are taken, so rounding applies to the shown value: 0.125 in
    // "0%" becomes 12.5 and then "13%".
    for (int i = 0; i < p.percents; ++i)
        v *= 100.0;
    for (int i = 0; i < p.thousands; ++i)
        v /= 1000.0;
    std::string digits;
    int exp10 = 0;
    decimalDigits(v, precision, digits, exp10);
    return layoutDigits(std::move(digits), exp10, p, zero);
}

// |c| laid out in one section's picture, from its exact digits.
QString layoutCurrency(Currency c, const NumberPicture& p, bool& zero)
{
    std::string digits;
    int exp10 = 0;
    currencyDigits(c, digits, exp10);
    // Moves the decimal point instead of multiplying, two places for each percent sign and three
    // for each scaling comma, so no digit is lost.
    if (!digits.empty())
        exp10 += 2 * p.percents - 3 * p.thousands;
    return layoutDigits(std::move(digits), exp10, p, zero);
}

// The literal text of a section (used for the Null section).
QString sectionLiteral(const QString& s)
{
    const NumberPicture p = parseNumberPicture(s);
    QString out;
    for (const auto& item : p.items)
        if (item.kind == NumberPicture::Literal)
            out += item.text;
    return out;
}

// The pictures of a number picture's sections, parsed: the positive (and
// general) one, the negative and the nought one; an empty section is none.
struct NumberSections {
    NumberPicture positive, negative, nought;
    bool hasNegative = false, hasNought = false;
};

NumberSections parseNumberSections(const QStringList& sections)
{
    NumberSections out;
    out.positive = parseNumberPicture(sections.isEmpty() ? QString() : sections[0]);
    // An empty second section, as in "0;;nil", leaves negatives to the first section with a minus
    // sign in front.
    out.hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    if (out.hasNegative)
        out.negative = parseNumberPicture(sections[1]);
    out.hasNought = sections.size() > 2 && !sections[2].isEmpty();
    if (out.hasNought)
        out.nought = parseNumberPicture(sections[2]);
    return out;
}

// `precision`: the significant digits the value holds (7 for a Single, else 15).
QString formatNumberSections(double v, const NumberSections& p, int precision = 15)
{
    bool zero = false;
    if (v < 0) {
        // The negative section gets the magnitude and no sign is added, so the picture must show
        // it: -5 in "0;(0)" gives "(5)".
        if (p.hasNegative)
            return layoutNumber(-v, precision, p.negative, zero);
        const QString text = layoutNumber(-v, precision, p.positive, zero);
        // A negative that rounds to nought shows no minus sign.
        return zero ? text : u'-' + text;
    }
    // Only a value that is exactly zero uses this section; 0.001 goes to the positive one even if
    // it rounds to nought.
    if (v == 0.0 && p.hasNought)
        return layoutNumber(0.0, precision, p.nought, zero);
    return layoutNumber(v, precision, p.positive, zero);
}

// An amount of money shows every digit it holds, as far as the picture
// shows them: a double would keep only 15 of its 19.
QString formatCurrencySections(Currency c, const NumberSections& p)
{
    bool zero = false;
    if (c.raw < 0) {
        if (p.hasNegative)
            return layoutCurrency(c, p.negative, zero);
        const QString text = layoutCurrency(c, p.positive, zero);
        return zero ? text : u'-' + text;
    }
    if (c.raw == 0 && p.hasNought)
        return layoutCurrency(c, p.nought, zero);
    return layoutCurrency(c, p.positive, zero);
}

QString formatNumberPicture(double v, const QStringList& sections, int precision = 15)
{
    return formatNumberSections(v, parseNumberSections(sections), precision);
}

// Texts ---------------------------------------------------------------------------

QString formatTextPicture(const QString& text, const QString& pic)
{
    bool leftToRight = false;
    int caseMode = 0;  // 1 lower, 2 upper
    // `space` tells "@" from "&" when the text runs out: "@" leaves a space, "&" nothing.
    struct Piece { bool placeholder; bool space; QString literal; };
    std::vector<Piece> pieces;
    int placeholders = 0;
    for (qsizetype i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'"') {
            const qsizetype close = pic.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pic.size() : close;
            pieces.push_back({false, false, pic.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'\\') {
            if (i + 1 < pic.size())
                pieces.push_back({false, false, QString(pic[++i])});
        } else if (c == u'@' || c == u'&') {
            pieces.push_back({true, c == u'@', {}});
            ++placeholders;
        } else if (c == u'<') {
            caseMode = 1;
        } else if (c == u'>') {
            caseMode = 2;
        } else if (c == u'!') {
            leftToRight = true;
        } else {
            pieces.push_back({false, false, QString(c)});
        }
    }
    const QString src = caseMode == 1 ? text.toLower() : caseMode == 2 ? text.toUpper() : text;
    if (placeholders == 0) {
        QString out;
        for (const auto& p : pieces)
            out += p.literal;
        // Without placeholders, a case mark gives the converted text followed by any literals.
        // With no case mark the literals replace the text, and if there are none either the text
        // comes back as it is.
        return caseMode ? src + out : (out.isEmpty() ? src : out);
    }
    const int len = static_cast<int>(src.size());
    QString out;
    int seen = 0;
    for (const auto& p : pieces) {
        if (!p.placeholder) {
            out += p.literal;
            continue;
        }
        const int j = seen++;
        if (leftToRight) {
            if (j < len)
                out += src[j];
            else if (p.space)
                out += u' ';
            // The last placeholder takes along whatever text is left, so nothing is cut off.
            if (j == placeholders - 1 && len > placeholders)
                out += src.mid(placeholders);
        } else {
            // Filled from the right: the extra characters go before the first placeholder.
            const int idx = len - placeholders + j;
            if (j == 0 && idx > 0)
                out += src.left(idx);
            if (idx >= 0)
                out += src[idx];
            else if (p.space)
                out += u' ';
        }
    }
    return out;
}

// Values ------------------------------------------------------------------------

// The value as a date for a date picture; false with `text` set when a text
// that is neither a date nor a number is to be returned unchanged.
bool valueAsDate(const Variant& value, Date& d, QString& text)
{
    if (value.IsDateType()) {
        d = std::get<Date>(value.storage());
        return true;
    }
    if (value.IsString()) {
        const QString& s = value.StringRef();
        // Reading as a date comes first; a numeric text that is refused as a date is then taken as
        // a day count.
        if (TryParseDate(s, d))
            return true;
        if (IsNumeric(value)) {
            d = Date(CDbl(value));
            return true;
        }
        text = s;
        return false;
    }
    // A number is used as the serial itself: 45356.5 is noon on 5 March 2024.
    d = Date(CDbl(value));
    return true;
}

bool valueAsNumber(const Variant& value, double& v, QString& text)
{
    // The text is handed back for the caller to return unchanged, since CDbl is meant for numeric
    // texts only.
    if (value.IsString() && !IsNumeric(value)) {
        text = value.StringRef();
        return false;
    }
    v = CDbl(value);
    return true;
}

QString namedPicture(const QString& pattern)
{
    struct Named { const char* name; const char* picture; };
    // The pictures are UTF-8, the pound sign taking two bytes, so they must be read with fromUtf8.
    static const Named kNamed[] = {
        {"currency", "\xC2\xA3#,##0.00;-\xC2\xA3#,##0.00"},
        {"fixed", "0.00"},
        {"standard", "#,##0.00"},
        {"percent", "0.00%"},
        {"scientific", "0.00E+00"},
        {"general date", "c"},
        {"long date", "dddd, d mmmm yyyy"},
        {"medium date", "dd-mmm-yy"},
        {"short date", "dd/mm/yyyy"},
        {"long time", "hh:nn:ss"},
        {"short time", "hh:nn"},
    };
    for (const auto& n : kNamed)
        if (pattern.size() == qsizetype(std::strlen(n.name)) && pattern.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(n.picture);
    return {};
}

} // namespace

namespace {

struct TwoWay { const char* name; const char* yes; const char* no; };
const TwoWay kTwoWay[] = {{"yes/no", "Yes", "No"}, {"true/false", "True", "False"}, {"on/off", "On", "Off"}};

// What Format makes of a pattern, worked out once for each pattern a thread
// formats with (reports format many values with few patterns): the named
// formats resolved, the picture's kind, its sections and, for a number
// picture, the sections parsed.
struct PatternInfo {
    int twoWay = -1;   // a Yes/No, True/False or On/Off format: its place in kTwoWay
    bool generalNumber = false;
    QString picture;
    PictureKind kind = PictureKind::Number;
    QStringList sections;
    NumberSections numbers;
};

std::shared_ptr<const PatternInfo> patternInfo(const QString& pattern)
{
    // One cache per thread, so no lock is needed. The key keeps its case, so "Fixed" and "fixed"
    // have separate entries with equal content.
    thread_local std::unordered_map<QString, std::shared_ptr<const PatternInfo>> known;
    const auto found = known.find(pattern);
    if (found != known.end())
        return found->second;
    auto info = std::make_shared<PatternInfo>();
    const auto isNamed = [&pattern](const char* name) {
        const QLatin1String n(name);
        return pattern.size() == n.size() && pattern.compare(n, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < int(std::size(kTwoWay)) && info->twoWay < 0; ++i)
        if (isNamed(kTwoWay[i].name))
            info->twoWay = i;
    info->generalNumber = info->twoWay < 0 && isNamed("general number");
    // For the two-way formats and "general number" the picture, kind and sections keep their
    // defaults; Format returns before it reads them.
    if (info->twoWay < 0 && !info->generalNumber) {
        const QString named = namedPicture(pattern);
        info->picture = named.isEmpty() ? pattern : named;
        info->kind = classify(info->picture);
        info->sections = splitSections(info->picture);
        if (info->kind == PictureKind::Number)
            info->numbers = parseNumberSections(info->sections);
    }
    // Keeps patterns built at run time from growing the cache without end. Clearing does not harm
    // a caller in mid-use, as it holds its own shared pointer.
    if (known.size() >= 256)
        known.clear();
    known.emplace(pattern, info);
    return info;
}

} // namespace

QString Format(const Variant& value, const QString& pattern)
{
    if (pattern.isEmpty())
        return value.IsNull() ? QString() : CStr(value);

    const std::shared_ptr<const PatternInfo> info = patternInfo(pattern);
    // Named number formats with their own rules.
    if (info->twoWay >= 0) {
        const TwoWay& t = kTwoWay[info->twoWay];
        if (value.IsNull())
            return {};
        double v = 0;
        QString text;
        // A text that is not numeric comes back unchanged instead of raising an error.
        if (!valueAsNumber(value, v, text))
            return text;
        return QString::fromLatin1(v != 0.0 ? t.yes : t.no);
    }
    if (info->generalNumber) {
        if (value.IsNull())
            return {};
        double v = 0;
        QString text;
        if (!valueAsNumber(value, v, text))
            return text;
        if (value.Type() == VarType::Single)
            return SingleToString(static_cast<float>(v));
        return DoubleToString(v);
    }

    const QString& picture = info->picture;
    switch (info->kind) {
    case PictureKind::Date: {
        if (value.IsNull())
            return {};
        Date d;
        QString text;
        if (!valueAsDate(value, d, text))
            return text;
        // Written as a negated range so that a NaN serial, for which both comparisons are false,
        // is refused too. The upper bound itself is outside the range.
        if (!(d.serial >= -657434.0 && d.serial < 2958466.0))
            Raise(5, QStringLiteral("Format"));
        return formatDatePicture(d, picture);
    }
    case PictureKind::Text:
        if (value.IsNull())
            return {};
        // Only the first section of a text picture is used.
        return formatTextPicture(CStr(value), info->sections.front());
    case PictureKind::Number:
        break;
    }
    const QStringList& sections = info->sections;
    // Null shows only the literal text of a fourth section; with fewer sections the result is
    // empty.
    if (value.IsNull())
        return sections.size() >= 4 ? sectionLiteral(sections[3]) : QString();
    // Must come before the conversion to double below, which would lose the last digits of large
    // amounts.
    if (value.Type() == VarType::Currency)
        return formatCurrencySections(CCur(value), info->numbers);
    double v = 0;
    QString text;
    if (!valueAsNumber(value, v, text))
        return text;
    return formatNumberSections(v, info->numbers, value.Type() == VarType::Single ? 7 : 15);
}

QString Str(const Variant& v)
{
    if (v.IsNull())
        return {};
    if (v.IsString()) {
        if (!IsNumeric(v))
            Raise(13, QStringLiteral("Str"));
        const double d = CDbl(v);
        const QString s = DoubleToString(d);
        // The space holds the place of the sign, so 5 gives " 5" and -5 gives "-5". Zero gets the
        // space as well.
        return d < 0 ? s : u' ' + s;
    }
    const QString s = CStr(v);
    const VarType t = v.Type();
    if (t == VarType::Boolean || t == VarType::Date || !v.IsNumericType())
        return s;
    return s.startsWith(u'-') ? s : u' ' + s;
}

QString Hex(std::int64_t n)
{
    // A negative that fits 32 bits shows as a 32-bit pattern, so -1 gives "FFFFFFFF" and not
    // sixteen digits. Lower values keep all 64 bits.
    if (n < 0 && n >= INT32_MIN)
        n &= 0xFFFFFFFFLL;
    return QString::number(static_cast<qulonglong>(n), 16).toUpper();
}

QString Oct(std::int64_t n)
{
    if (n < 0 && n >= INT32_MIN)
        n &= 0xFFFFFFFFLL;
    return QString::number(static_cast<qulonglong>(n), 8);
}

namespace {

// Nothing at all for 0, so that the picture gets no point: 2 gives ".00".
QString zeros(int n) { return n > 0 ? u'.' + QString(n, u'0') : QString(); }

double numberArgument(const Variant& v, const char* proc)
{
    // Stricter than Format, which returns such a text unchanged.
    if (v.IsString() && !IsNumeric(v))
        Raise(13, QString::fromLatin1(proc));
    return CDbl(v);
}

} // namespace

QString FormatNumber(const Variant& v, int decimals, bool leadingDigit, bool parensForNegative, bool groupDigits)
{
    if (v.IsNull())
        return {};
    if (decimals < 0)
        decimals = 2;
    const double d = numberArgument(v, "FormatNumber");
    QString pic = (groupDigits ? QStringLiteral("#,##") : QStringLiteral("#")) + (leadingDigit ? u'0' : u'#') + zeros(decimals);
    // The second section carries the brackets, so -5 with two decimals uses "#,##0.00;(#,##0.00)"
    // and shows "(5.00)".
    if (parensForNegative)
        pic += QStringLiteral(";(") + pic + u')';
    const QString out = formatNumberPicture(d, splitSections(pic));
    // With no leading digit and no decimals the picture has only "#" places, which print nothing
    // for zero.
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString FormatCurrency(const Variant& v, int decimals)
{
    if (v.IsNull())
        return {};
    if (decimals < 0)
        decimals = 2;
    const double d = numberArgument(v, "FormatCurrency");
    const QString pic = QStringLiteral("\u00A3#,##0") + zeros(decimals);
    // The sections are passed as a list directly, so splitSections is not needed.
    return formatNumberPicture(d, {pic, u'-' + pic});
}

QString FormatPercent(const Variant& v, int decimals)
{
    if (v.IsNull())
        return {};
    if (decimals < 0)
        decimals = 2;
    const double d = numberArgument(v, "FormatPercent");
    // The "%" in the picture does the multiplying by 100: 0.256 gives "25.60%".
    return formatNumberPicture(d, {QStringLiteral("#,##0") + zeros(decimals) + u'%'});
}

QString FormatDateTime(const Variant& v, int namedFormat)
{
    static const char* const kPictures[] = {"c", "dddd, d mmmm yyyy", "dd/mm/yyyy", "hh:nn:ss", "hh:nn"};
    // The number is the index into kPictures, so it is checked first; a bad one raises 5 even when
    // the value is Null.
    if (namedFormat < 0 || namedFormat > 4)
        Raise(5, QStringLiteral("FormatDateTime"));
    if (v.IsNull())
        return {};
    Date d;
    QString text;
    // A text that is no date raises an error here, where Format would hand it back.
    if (!valueAsDate(v, d, text))
        Raise(13, QStringLiteral("FormatDateTime"));
    return formatDatePicture(d, QString::fromLatin1(kPictures[namedFormat]));
}

} // namespace vb
