// Dates as a double day count from 30 Dec 1899.  For serials before that day
// the time is kept as a positive fraction of the (negative) day part, so
// -1.25 is 29 Dec 1899 06:00.  All calendar work goes through the day number
// and the seconds of the day; Qt's classes appear only at the edges.
#include "platform/vb/Date.h"
#include "platform/vb/DateParts.h"
#include "platform/vb/Error.h"

#include <QTime>
#include <array>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vb {

namespace {

// Converts between texts, calendar parts, Qt dates and a Date, whose serial holds the day in its
// whole part and the time in its fraction. Reading goes through split, which gives a day number
// and whole seconds, and then civilFromDays; building goes through serialDayOf and join. Month
// steps work on a year-times-twelve count, while day, week and clock steps work on seconds.
// TryParseDate cuts a text into tokens, takes the time out first and hands the rest to
// parseDatePart. Nothing keeps state between calls apart from constant tables, and bad input ends
// in Raise or in false.
constexpr std::int64_t kSecondsPerDay = 86400;
// checkYear and validDate both hold years to this range, ends included, so arithmetic and text
// parsing accept the same span.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Days from 1 Jan 1970 of a proleptic Gregorian date (any month/day carry is
// the caller's business).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // The year is counted from March, so a leap day falls at its very end and the month lengths
    // follow one formula. January and February therefore belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so a negative year is shifted first to land in the 400-year
    // block below it; yoe then stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // March counts as month 0 and February as 11. For 1 January m gives 10, and (153 * 10 + 2) / 5
    // is 306 days after 1 March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A block of 400 years has 146097 days. For 1 Jan 1970, era 4 and doe 135080 make 719468,
    // which the last term brings to 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, using the same March-based year. Day 0 gives era 4, yoe 369, doy
// 306 and mp 10, which read back as 1 January 1970.
void civilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days already passed, so that the division by 365 does not
    // tip over into the next year near a year's end.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the calendar year they belong to, undoing the shift made
    // at the start of daysFromCivil.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Serial day 0 (30 Dec 1899) counted from 1 Jan 1970.
constexpr std::int64_t kEpochShift = 25569;

// Callers subtract kEpochShift again before civilFromDays, since that function counts from 1970
// and not from serial day 0.
std::int64_t serialDayOf(std::int64_t y, int m, int d) { return daysFromCivil(y, m, d) + kEpochShift; }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly. validDate tests the month before it
// calls this.
int daysInMonth(int y, int m)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

// A serial taken apart into its day number and whole seconds of the day (the
// time rounded to the nearest second; 23:59:59.6 carries into the next day).
struct Parts {
    std::int64_t day = 0;
    std::int64_t secs = 0;
};

// Truncation, not floor, separates the day, because the fraction is a positive time even on a
// negative serial: -1.25 gives day -1 and 21600 seconds.
Parts split(Date d)
{
    Parts p;
    const double whole = std::trunc(d.serial);
    p.day = static_cast<std::int64_t>(whole);
    p.secs = std::llround(std::fabs(d.serial - whole) * kSecondsPerDay);
    // Rounding can reach a full 86400 seconds. The carry keeps secs below a day and moves to the
    // later day on both sides of day 0, so -1.999999 becomes day 0 at midnight.
    if (p.secs >= kSecondsPerDay) {
        p.secs -= kSecondsPerDay;
        p.day += 1;
    }
    return p;
}

// The inverse of split: below day 0 the time is subtracted, so day -1 with 21600 seconds gives
// -1.25. A plain addition would give -0.75, which reads as 18:00 on day 0.
Date join(std::int64_t day, double secs)
{
    const double t = secs / kSecondsPerDay;
    return Date(day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t);
}

// A point on a plain timeline in seconds, for hour/minute/second arithmetic.
std::int64_t linear(const Parts& p) { return p.day * kSecondsPerDay + p.secs; }

Date fromLinear(std::int64_t s)
{
    std::int64_t day = s / kSecondsPerDay;
    std::int64_t rem = s % kSecondsPerDay;
    // The remainder takes the sign of s, yet join needs a time from 0 up to a day. One second
    // before day 0 becomes day -1 with 86399 seconds.
    if (rem < 0) {
        rem += kSecondsPerDay;
        --day;
    }
    return join(day, static_cast<double>(rem));
}

// Division rounding down, for month, week and hour counts that may be negative: floorDiv(-1, 12)
// is -1, where plain division gives 0. The divisors used here are positive constants.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Takes the year as 64 bits so that callers can test it before narrowing it to int; proc names the
// function reported with error 5.
void checkYear(std::int64_t y, const char* proc)
{
    if (y < kMinYear || y > kMaxYear)
        Raise(5, QString::fromLatin1(proc));
}

// Gives a first day of 1 (Sunday) to 7 (Saturday) that the modulo steps of the callers can use;
// other values raise 5.
int checkFirstDay(int firstDayOfWeek)
{
    // 0 asks for the system's setting: Monday on British machines.
    if (firstDayOfWeek == 0)
        return 2;
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        Raise(5);
    return firstDayOfWeek;
}

// Sunday = 1 ... Saturday = 7 of a serial day number (day 0 was a Saturday).
int sundayWeekday(std::int64_t day)
{
    // Day 0 gives 6 and so Saturday, day 1 gives 0 and so Sunday. A negative day can leave a
    // negative remainder, which is lifted by 7 before use.
    std::int64_t w = (day + 6) % 7;
    if (w < 0)
        w += 7;
    return static_cast<int>(w) + 1;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Other spellings, such as " D " or "YYYY", are trimmed and lowered before the comparison. An
// empty text counts as plain, matches no interval and raises 5.
Interval parseInterval(const QString& text)
{
    // The interval is usually written as it is compared ("d", "m", "yyyy"),
    // as a query's DateAdd gives it on every row: that text is taken without
    // a copy.
    const bool plain = text.size() <= 4 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= u'a' && c <= u'z';
    });
    const QString s = plain ? text : text.trimmed().toLower();
    if (s == u"yyyy") return Interval::Year;
    if (s == u"q") return Interval::Quarter;
    if (s == u"m") return Interval::Month;
    if (s == u"y") return Interval::DayOfYear;
    if (s == u"d") return Interval::Day;
    if (s == u"w") return Interval::Weekday;
    if (s == u"ww") return Interval::Week;
    if (s == u"h") return Interval::Hour;
    if (s == u"n") return Interval::Minute;
    if (s == u"s") return Interval::Second;
    Raise(5);
}

Date addMonths(Date d, std::int64_t months)
{
    const Parts p = split(d);
    int y = 0, m = 0, day = 0;
    civilFromDays(p.day - kEpochShift, y, m, day);
    // Months are counted from year 0 with January as 0, so a step over a year's end needs no
    // special case. 31 Jan 2024 plus one month gives 24289, that is year 2024 and month 2.
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    const std::int64_t ny = floorDiv(total, 12);
    const int nm = static_cast<int>(total - ny * 12) + 1;
    // The year must pass before it is narrowed to int for daysInMonth.
    checkYear(ny, "DateAdd");
    // A day the target month lacks becomes its last day, so 31 January 2024 plus one month is 29
    // February. The time of day is kept to the second.
    const int nd = std::min(day, daysInMonth(static_cast<int>(ny), nm));
    return join(serialDayOf(ny, nm, nd), static_cast<double>(p.secs));
}

} // namespace

// Building and taking apart ---------------------------------------------------

Date DateSerial(int year, int month, int day)
{
    // Years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999. The window applies to the
    // argument, before any month carry changes the year.
    std::int64_t y = year;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    // Months outside 1 to 12 carry into the year: month 0 of 2024 gives December 2023, and month
    // 13 gives January 2025.
    const std::int64_t total = y * 12 + (static_cast<std::int64_t>(month) - 1);
    const std::int64_t ny = floorDiv(total, 12);
    const int nm = static_cast<int>(total - ny * 12) + 1;
    // A wide limit that only keeps the day arithmetic in bounds. The real year limit waits until
    // the day has been added, since DateSerial(10000, 1, 0) is still 31 Dec 9999.
    if (ny < -100000 || ny > 100000)
        Raise(5, QStringLiteral("DateSerial"));
    // The day is an offset from the first of the month, so it may be zero, negative or past the
    // month's end: day 0 of March 2024 is 29 February.
    const std::int64_t serialDay = serialDayOf(ny, nm, 1) + day - 1;
    int ry = 0, rm = 0, rd = 0;
    civilFromDays(serialDay - kEpochShift, ry, rm, rd);
    checkYear(ry, "DateSerial");
    return Date(static_cast<double>(serialDay));
}

// Parts outside their usual range carry over: 25 hours give day 1 at 01:00, and -1 minute gives
// 23:59 on day -1. The sum is made in 64 bits so that large hours do not overflow.
Date TimeSerial(int hour, int minute, int second)
{
    const std::int64_t total = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    return fromLinear(total);
}

// Goes through split, so a time within half a second of midnight already counts as the next day,
// and on 31 December as the next year.
int Year(Date d)
{
    int y = 0, m = 0, day = 0;
    civilFromDays(split(d).day - kEpochShift, y, m, day);
    return y;
}

int Month(Date d)
{
    int y = 0, m = 0, day = 0;
    civilFromDays(split(d).day - kEpochShift, y, m, day);
    return m;
}

int Day(Date d)
{
    int y = 0, m = 0, day = 0;
    civilFromDays(split(d).day - kEpochShift, y, m, day);
    return day;
}

int Hour(Date d) { return static_cast<int>(split(d).secs / 3600); }
int Minute(Date d) { return static_cast<int>(split(d).secs / 60 % 60); }
int Second(Date d) { return static_cast<int>(split(d).secs % 60); }

int Weekday(Date d, int firstDayOfWeek)
{
    const int first = checkFirstDay(firstDayOfWeek);
    const int w = sundayWeekday(split(d).day);
    // Adding 7 keeps the remainder from going negative. With Monday first, Sunday gives (1 - 2 +
    // 7) % 7 + 1, which is 7.
    return (w - first + 7) % 7 + 1;
}

QString MonthName(int month, bool abbreviate)
{
    static const std::array<const char*, 12> kNames{"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        Raise(5, QStringLiteral("MonthName"));
    const QString name = QString::fromLatin1(kNames[static_cast<std::size_t>(month - 1)]);
    return abbreviate ? name.left(3) : name;
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek)
{
    static const std::array<const char*, 7> kNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (weekday < 1 || weekday > 7)
        Raise(5, QStringLiteral("WeekdayName"));
    const int first = checkFirstDay(firstDayOfWeek);
    // The weekday number is relative to the first day, the table starts at Sunday. Weekday 1 with
    // Monday first gives index 1, Monday.
    const int sunday = (weekday - 1 + first - 1) % 7;
    const QString name = QString::fromLatin1(kNames[static_cast<std::size_t>(sunday)]);
    return abbreviate ? name.left(3) : name;
}

Date Now()
{
    // The clock is read once, so date and time belong to the same instant even around midnight.
    // Milliseconds are dropped.
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return join(serialDayOf(now.date().year(), now.date().month(), now.date().day()),
                t.hour() * 3600.0 + t.minute() * 60.0 + t.second());
}

Date Today()
{
    const QDate d = QDate::currentDate();
    return Date(static_cast<double>(serialDayOf(d.year(), d.month(), d.day())));
}

// The time alone, on serial day 0, in the same form TryParseDate gives a text that has no date.
Date TimeNow()
{
    const QTime t = QTime::currentTime();
    return Date((t.hour() * 3600.0 + t.minute() * 60.0 + t.second()) / kSecondsPerDay);
}

// Truncates towards zero because the time lies on the far side of a negative day: -1.25 gives -1,
// the same day, where a floor would give -2.
Date DateOnly(Date d) { return Date(std::trunc(d.serial)); }

// Interval arithmetic -----------------------------------------------------------

Date DateAdd(const QString& interval, double number, Date d)
{
    const Interval iv = parseInterval(interval);
    // The fraction of number is dropped towards zero, so 1.9 adds 1 and -1.9 adds -1.
    const double whole = std::trunc(number);
    // The limit lets the value fit the cast and keeps n * 7 * 86400 well inside 64 bits; NaN and
    // infinity fail here too.
    if (!std::isfinite(whole) || std::fabs(whole) > 4.0e9)
        Raise(5, QStringLiteral("DateAdd"));
    const auto n = static_cast<std::int64_t>(whole);
    Date r;
    switch (iv) {
    case Interval::Year: r = addMonths(d, n * 12); break;
    case Interval::Quarter: r = addMonths(d, n * 3); break;
    case Interval::Month: r = addMonths(d, n); break;
    case Interval::DayOfYear:
    case Interval::Day:
    // All three add calendar days. The sum runs on the linear timeline because a serial is not
    // linear below day 0: -1.25 plus 18 hours must give 0, while adding 0.75 to the serial would
    // give -0.5, noon of day 0.
    case Interval::Weekday: r = fromLinear(linear(split(d)) + n * kSecondsPerDay); break;
    case Interval::Week: r = fromLinear(linear(split(d)) + n * 7 * kSecondsPerDay); break;
    case Interval::Hour: r = fromLinear(linear(split(d)) + n * 3600); break;
    case Interval::Minute: r = fromLinear(linear(split(d)) + n * 60); break;
    case Interval::Second: r = fromLinear(linear(split(d)) + n); break;
    }
    // The month-based cases checked their year already; the day and clock cases are checked only
    // here.
    checkYear(Year(r), "DateAdd");
    return r;
}

// Mostly counts the boundaries crossed rather than elapsed time, and is negative when d2 is
// earlier. From 31 Dec 2023 to 1 Jan 2024 is one year, one quarter, one month and one day.
long DateDiff(const QString& interval, Date d1, Date d2, int firstDayOfWeek)
{
    const Interval iv = parseInterval(interval);
    const Parts a = split(d1);
    const Parts b = split(d2);
    int y1 = 0, m1 = 0, dd1 = 0, y2 = 0, m2 = 0, dd2 = 0;
    civilFromDays(a.day - kEpochShift, y1, m1, dd1);
    civilFromDays(b.day - kEpochShift, y2, m2, dd2);
    switch (iv) {
    case Interval::Year: return y2 - y1;
    case Interval::Quarter: return (y2 * 4L + (m2 - 1) / 3) - (y1 * 4L + (m1 - 1) / 3);
    case Interval::Month: return (y2 * 12L + m2) - (y1 * 12L + m1);
    case Interval::DayOfYear:
    case Interval::Day: return static_cast<long>(b.day - a.day);
    // Unlike the week case this counts full spans of seven days, cut towards zero: 13 days give 1
    // and -6 days give 0.
    case Interval::Weekday: return static_cast<long>((b.day - a.day) / 7);
    // With Monday first, day 1 (Sunday) to day 2 (Monday) gives 0 - (-1), so one week although
    // only a day has passed.
    case Interval::Week: {
        // The number of firstDayOfWeek days after d1 up to and including d2.
        const int first = checkFirstDay(firstDayOfWeek);
        // Serial day 1 (31 Dec 1899) was a Sunday, so day `first` is a first day of a week.
        return static_cast<long>(floorDiv(b.day - first, 7) - floorDiv(a.day - first, 7));
    }
    // Each side is floored to its own hour before subtracting, so 10:59 to 11:00 counts as one
    // hour. Plain division would merge the hours on either side of day 0 into one.
    case Interval::Hour: return static_cast<long>(floorDiv(linear(b), 3600) - floorDiv(linear(a), 3600));
    case Interval::Minute: return static_cast<long>(floorDiv(linear(b), 60) - floorDiv(linear(a), 60));
    case Interval::Second: return static_cast<long>(linear(b) - linear(a));
    }
    return 0;
}

int DatePart(const QString& interval, Date d, int firstDayOfWeek)
{
    const Interval iv = parseInterval(interval);
    const Parts p = split(d);
    int y = 0, m = 0, day = 0;
    civilFromDays(p.day - kEpochShift, y, m, day);
    switch (iv) {
    case Interval::Year: return y;
    case Interval::Quarter: return (m - 1) / 3 + 1;
    case Interval::Month: return m;
    // Subtracting 1 January of the same year gives 0 for that day, hence the added 1.
    case Interval::DayOfYear: return static_cast<int>(p.day - serialDayOf(y, 1, 1)) + 1;
    case Interval::Day: return day;
    case Interval::Weekday: return Weekday(d, firstDayOfWeek);
    case Interval::Week: {
        // The first week is the one holding 1 January.
        const int first = checkFirstDay(firstDayOfWeek);
        const std::int64_t jan1 = serialDayOf(y, 1, 1);
        // The number of days by which the first week began before 1 January. In 2024, a Monday, it
        // is 1 with Sunday first, so 6 January gives 6 / 7 + 1 = week 1 and 7 January gives 7 / 7
        // + 1 = week 2.
        const int offset = (sundayWeekday(jan1) - first + 7) % 7;
        return static_cast<int>((p.day - jan1 + offset) / 7) + 1;
    }
    case Interval::Hour: return static_cast<int>(p.secs / 3600);
    case Interval::Minute: return static_cast<int>(p.secs / 60 % 60);
    case Interval::Second: return static_cast<int>(p.secs % 60);
    }
    return 0;
}

// Text to date ------------------------------------------------------------------

namespace {

// One number or word of a date text. The count of digits is kept because "0024" and "24" share a
// value but not a meaning: only the short form gets a century from windowYear.
struct Token {
    enum Kind { Number, Word } kind = Number;
    int value = 0;       // Number: its value
    int digits = 0;      // Number: how many digits were written
    QString word;        // Word: lower case
    QChar sepAfter;      // the separator that followed ('\0' at the end)
};

// 1..12 for an English month name or its abbreviation of three or more letters.
int monthOfWord(const QString& w)
{
    static const std::array<const char*, 12> kNames{"january", "february", "march",     "april",   "may",      "june",
                                                    "july",    "august",   "september", "october", "november", "december"};
    if (w.size() < 3)
        return 0;
    // Three letters are enough to tell the months apart, so the first name that starts with the
    // word is the right one.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const QLatin1String name(kNames[i]);
        if (w.size() <= name.size() && name.startsWith(w))
            return static_cast<int>(i) + 1;
    }
    if (w == u"sept")
        return 9;
    return 0;
}

bool isWeekdayWord(const QString& w)
{
    static const std::array<const char*, 7> kNames{"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    if (w.size() < 3)
        return false;
    for (const char* n : kNames) {
        const QLatin1String name(n);
        if (w.size() <= name.size() && name.startsWith(w))
            return true;
    }
    return false;
}

// "24" becomes 2024 and "30" becomes 1930. Three or more digits stand as written, so "0024" is the
// year 24, which validDate then refuses.
int windowYear(const Token& t)
{
    if (t.digits <= 2 && t.value < 100)
        return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

// The order of the tests matters: daysInMonth is reached only with a month that fits its table.
bool validDate(int y, int m, int d)
{
    return y >= kMinYear && y <= kMaxYear && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

// A value over 31 cannot be a day, so "45" is taken as a year even with two digits.
bool looksLikeYear(const Token& t) { return t.digits >= 3 || t.value > 31; }

// Day, month and year from the date tokens (numbers and at most one month name).
bool parseDatePart(const std::vector<const Token*>& toks, int& y, int& m, int& d)
{
    // Only texts without a year need today's date (which costs a clock read).
    const auto currentYear = [] { return QDate::currentDate().year(); };
    int monthWordAt = -1;
    std::vector<const Token*> nums;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (toks[i]->kind == Token::Word) {
            // A second month name makes the text no date.
            if (monthWordAt >= 0)
                return false;
            monthWordAt = static_cast<int>(i);
            m = monthOfWord(toks[i]->word);
        } else {
            nums.push_back(toks[i]);
        }
    }

    if (monthWordAt >= 0) {
        if (nums.size() == 2) {
            // "5 March 2024", "March 5 2024", "March 5, 2024", "2024 Mar 5"
            const Token* first = nums[0];
            const Token* second = nums[1];
            // The year comes first only when the first number alone looks like one. In "5 Mar 24"
            // neither does, so 5 is the day and 24 the year 2024.
            if (looksLikeYear(*first) && !looksLikeYear(*second)) {
                y = windowYear(*first);
                d = second->value;
            } else {
                d = first->value;
                y = windowYear(*second);
            }
        } else if (nums.size() == 1) {
            // "Mar 2024" is 1 March 2024; "5 Mar" and "Mar-24" a day of this year.
            if (looksLikeYear(*nums[0])) {
                y = windowYear(*nums[0]);
                d = 1;
            } else {
                y = currentYear();
                d = nums[0]->value;
            }
        } else {
            return false;
        }
        return validDate(y, m, d);
    }

    // Between bare numbers only date separators count; "1.5" and "1,234" are numbers.
    for (std::size_t i = 0; i + 1 < nums.size(); ++i) {
        const QChar sep = nums[i]->sepAfter;
        // Slash and dash are accepted between two or three numbers; dot and blank only among
        // three, as in "5.3.2024". A comma or colon between bare numbers fails.
        const bool dateSep = sep == u'/' || sep == u'-';
        if (!dateSep && (nums.size() == 2 || (sep != u'.' && sep != u' ')))
            return false;
    }
    if (nums.size() == 3) {
        // With the year in front the order is fixed as year, month, day, and no exchange of day
        // and month is tried.
        if (nums[0]->digits >= 3) {  // ISO yyyy-mm-dd
            y = nums[0]->value;
            m = nums[1]->value;
            d = nums[2]->value;
            return validDate(y, m, d);
        }
        // The last number is the year even when the first could be one: "24/03/05" is 24 March
        // 2005.
        y = windowYear(*nums[2]);
        d = nums[0]->value;
        m = nums[1]->value;
        if (validDate(y, m, d))
            return true;
        std::swap(d, m);  // "12/25/2024": day first is impossible, month first works
        return validDate(y, m, d);
    }
    // The second number is tried as the year before the first. If neither looks like one, the pair
    // is a day of the current year, so "29/2" is a date only in a leap year.
    if (nums.size() == 2) {
        if (looksLikeYear(*nums[1])) {  // "03/2024": the first of the month
            y = windowYear(*nums[1]);
            m = nums[0]->value;
            d = 1;
            return validDate(y, m, d);
        }
        if (looksLikeYear(*nums[0])) {  // "2024/03"
            y = windowYear(*nums[0]);
            m = nums[1]->value;
            d = 1;
            return validDate(y, m, d);
        }
        y = currentYear();
        d = nums[0]->value;
        m = nums[1]->value;
        if (validDate(y, m, d))
            return true;
        // "3/25" has no month 25, so it is read again as 25 March.
        std::swap(d, m);
        return validDate(y, m, d);
    }
    // A lone number, or more than three of them, is no date.
    return false;
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u' ' || c == u':' || c == u'\t';
}

// Cuts the text into numbers and words and notes on each token the separator behind it. The
// meaning of the tokens is left to TryParseDate; false means the text cannot be a date or time at
// all.
bool tokenize(const QString& text, std::vector<Token>& out)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // Blanks around a stronger separator do no harm: in "5 - 3" the dash replaces the first
        // blank and the second blank is ignored.
        if (isSeparator(c)) {
            if (out.empty())
                return false;  // a leading separator ("-5") is no date
            // Keep the most telling separator: anything beats a blank.
            if (out.back().sepAfter.isNull() || out.back().sepAfter == u' ')
                out.back().sepAfter = c;
            else if (c != u' ')
                return false;  // two separators in a row ("5//3")
            ++i;
            continue;
        }
        if (!out.empty() && out.back().sepAfter.isNull()) {
            // A new token must follow a separator, except a word after a number ("1pm", "5th" is not taken).
            if (!(out.back().kind == Token::Number && c.isLetter()))
                return false;
        }
        Token t;
        if (c >= u'0' && c <= u'9') {
            int v = 0;
            int digits = 0;
            while (i < n && text[i] >= u'0' && text[i] <= u'9') {
                // Digits past the ninth are counted but not added, so v cannot overflow before the
                // length test refuses the run.
                if (digits < 9)
                    v = v * 10 + (text[i].unicode() - u'0');
                ++digits;
                ++i;
            }
            // Four digits are the most a year needs, so a run such as "20240305" is not split into
            // parts but refused.
            if (digits > 4)
                return false;
            t.kind = Token::Number;
            t.value = v;
            t.digits = digits;
        } else if (c.isLetter()) {
            const qsizetype start = i;
            while (i < n && text[i].isLetter())
                ++i;
            t.kind = Token::Word;
            t.word = text.mid(start, i - start).toLower();
        } else {
            return false;
        }
        out.push_back(std::move(t));
    }
    return !out.empty();
}

} // namespace

// Sets out only when it returns true, and raises nothing itself. A text with only a time gives
// that time on day 0, one with only a date gives midnight.
bool TryParseDate(const QString& text, Date& out)
{
    std::vector<Token> toks;
    toks.reserve(8);
    if (!tokenize(text.trimmed(), toks))
        return false;

    // The time: h:nn[:ss] or a number before AM/PM, with an optional AM/PM word.
    int timeStart = -1, timeEnd = -1;  // token range [start, end)
    int hour = 0, minute = 0, second = 0;
    const int count = static_cast<int>(toks.size());
    // The first number that starts a time ends the search. Its token range is left out of the date
    // below.
    for (int i = 0; i < count; ++i) {
        if (toks[static_cast<std::size_t>(i)].kind != Token::Number)
            continue;
        const Token& t0 = toks[static_cast<std::size_t>(i)];
        if (t0.sepAfter == u':' && i + 1 < count && toks[static_cast<std::size_t>(i + 1)].kind == Token::Number) {
            hour = t0.value;
            minute = toks[static_cast<std::size_t>(i + 1)].value;
            timeStart = i;
            timeEnd = i + 2;
            if (toks[static_cast<std::size_t>(i + 1)].sepAfter == u':') {
                // A second colon promises seconds, so "10:30:" without a number fails.
                if (i + 2 >= count || toks[static_cast<std::size_t>(i + 2)].kind != Token::Number)
                    return false;
                second = toks[static_cast<std::size_t>(i + 2)].value;
                timeEnd = i + 3;
            }
            break;
        }
        if (i + 1 < count && toks[static_cast<std::size_t>(i + 1)].kind == Token::Word) {
            const QString& w = toks[static_cast<std::size_t>(i + 1)].word;
            if (w == u"am" || w == u"pm" || w == u"a" || w == u"p") {
                hour = t0.value;
                timeStart = i;
                // The range stops before the AM/PM word, so that the block below handles it for "3
                // pm" and "3:00 pm" alike.
                timeEnd = i + 1;
                break;
            }
        }
    }
    bool hasTime = timeStart >= 0;
    if (hasTime) {
        if (timeEnd < count && toks[static_cast<std::size_t>(timeEnd)].kind == Token::Word) {
            const QString& w = toks[static_cast<std::size_t>(timeEnd)].word;
            const bool am = w == u"am" || w == u"a";
            const bool pm = w == u"pm" || w == u"p";
            if (am || pm) {
                // AM and PM belong to a 12-hour clock, so "13:00 pm" fails. 12 am becomes 0, 12 pm
                // stays 12 and 3 pm becomes 15.
                if (hour < 1 || hour > 12)
                    return false;
                if (am && hour == 12)
                    hour = 0;
                else if (pm && hour != 12)
                    hour += 12;
                ++timeEnd;
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        // The time may stand before or after the date, not inside it.
        if (timeStart > 0 && timeEnd < count)
            return false;
    }

    // Holds pointers into toks, so toks must not grow or move from here until parseDatePart
    // returns.
    std::vector<const Token*> dateToks;
    for (int i = 0; i < count; ++i) {
        if (hasTime && i >= timeStart && i < timeEnd)
            continue;
        const Token& t = toks[static_cast<std::size_t>(i)];
        if (t.kind == Token::Word) {
            if (monthOfWord(t.word) == 0) {
                // A weekday name is skipped only before the first date token, and it is not
                // compared with the date that follows.
                if (isWeekdayWord(t.word) && dateToks.empty())
                    continue;  // "Tuesday, 5 March 2024"
                return false;
            }
        }
        dateToks.push_back(&t);
    }

    const double secs = hour * 3600.0 + minute * 60.0 + second;
    if (dateToks.empty()) {
        if (!hasTime)
            return false;
        out = Date(secs / kSecondsPerDay);
        return true;
    }
    int y = 0, m = 0, d = 0;
    if (!parseDatePart(dateToks, y, m, d))
        return false;
    // join puts the time on the right side of the day for dates before day 0.
    out = join(serialDayOf(y, m, d), secs);
    return true;
}

// A text holding only a time is accepted and gives day 0.
Date DateValue(const QString& text)
{
    Date d;
    if (!TryParseDate(text, d))
        Raise(13, QStringLiteral("DateValue"));
    return DateOnly(d);
}

Date TimeValue(const QString& text)
{
    Date d;
    if (!TryParseDate(text, d))
        Raise(13, QStringLiteral("TimeValue"));
    // Taken from split, so the time is a positive fraction even when the text names a date before
    // day 0.
    return Date(static_cast<double>(split(d).secs) / kSecondsPerDay);
}

// Qt edges ---------------------------------------------------------------------

void YearMonthDay(Date d, int& year, int& month, int& day) { civilFromDays(split(d).day - kEpochShift, year, month, day); }

QDate ToQDate(Date d)
{
    int y = 0, m = 0, day = 0;
    YearMonthDay(d, y, m, day);
    return QDate(y, m, day);
}

// Built as UTC so that every wall-clock reading exists and none is shifted by a change of the
// clocks. The time is rounded to whole seconds by split.
QDateTime ToQDateTime(Date d)
{
    const Parts p = split(d);
    int y = 0, m = 0, day = 0;
    civilFromDays(p.day - kEpochShift, y, m, day);
    return QDateTime(QDate(y, m, day),
                     QTime(static_cast<int>(p.secs / 3600), static_cast<int>(p.secs / 60 % 60), static_cast<int>(p.secs % 60)),
                     Qt::UTC);
}

// Labels the same wall-clock reading as local time; the hour is not converted from UTC.
QDateTime LocalQDateTime(Date d)
{
    const QDateTime wall = ToQDateTime(d);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

bool FromQDateTimeText(const QString& text, const QString& format, Date& out)
{
    // Read as UTC, where no hour is missing: read as local time, a text in
    // the hour the clocks skip would be no date.
    const QDateTime dt = QDateTime::fromString(text + QStringLiteral(" UTC"), format + QStringLiteral(" t"));
    if (!dt.isValid())
        return false;
    // FromQDateTime reads date and time as they stand in dt, without changing the zone, so the
    // text's own reading is what ends up in out.
    out = FromQDateTime(dt);
    return true;
}

Date FromQDate(const QDate& d)
{
    if (!d.isValid())
        Raise(13, QStringLiteral("FromQDate"));
    return Date(static_cast<double>(serialDayOf(d.year(), d.month(), d.day())));
}

// Keeps the milliseconds in the fraction, unlike Now. split rounds them to the nearest second when
// the parts are read.
Date FromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        Raise(13, QStringLiteral("FromQDateTime"));
    const QTime t = dt.time();
    return join(serialDayOf(dt.date().year(), dt.date().month(), dt.date().day()),
                t.hour() * 3600.0 + t.minute() * 60.0 + t.second() + t.msec() / 1000.0);
}

// Numbers ------------------------------------------------------------------------

double Int(double x) { return std::floor(x); }
// Int rounds down and Fix towards zero, so they differ below zero: -2.5 gives -3 and -2.
double Fix(double x) { return std::trunc(x); }

// For 2.345 to two places the digits are 2345 followed by zeros, keep is 3 and the dropped digit
// is an exact 5. The 4 before it is even, so 234 stays and is read back from "234e-2".
double Round(double x, int digits)
{
    if (digits < 0)
        Raise(5, QStringLiteral("Round"));
    if (!std::isfinite(x) || x == 0.0)
        return x == 0.0 ? 0.0 : x;
    // A whole number stays as it is (and needs no decimal text).
    if (x == std::trunc(x))
        return x;
    // Half to even on the value's 15-digit decimal text: 2.345 (stored a shade
    // above) and 2.5 both count as exact halves, giving 2.34 and 2; 0.285
    // (stored a shade below, but "0.285" to 15 digits) gives 0.28.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    // The format gives one digit before the point and 14 after it, so 15 entries are filled.
    char dig[16];
    int nd = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            dig[nd++] = *p;
    const int exp10 = std::atoi(p + 1);  // x = d.dddd * 10^exp10
    const int keep = exp10 + 1 + digits; // significant digits that stay
    // The places asked for reach past the 15 digits, so there is nothing to round off.
    if (keep >= nd)
        return x;
    // Even the first digit lies more than one place below the last kept one: 0.001 to one place
    // gives keep -1. With keep 0 the first digit can still round up, as 0.06 to one place gives
    // 0.1.
    if (keep < 0)
        return 0.0;
    bool up = false;
    if (dig[keep] > '5') {
        up = true;
    } else if (dig[keep] == '5') {
        bool beyond = false;
        for (int i = keep + 1; i < nd; ++i)
            beyond = beyond || dig[i] != '0';
        // An exact half goes up only after an odd digit. With no kept digit the value before it is
        // 0, which is even, so 0.05 to one place gives 0.
        up = beyond || (keep > 0 && (dig[keep - 1] - '0') % 2 == 1);
    }
    // The kept digits as a whole number, then scaled back.
    double kept = 0.0;
    for (int i = 0; i < keep; ++i)
        kept = kept * 10.0 + (dig[i] - '0');
    // Adding to the whole number handles the carry: 9.996 to two places goes from 999 to 1000 and
    // reads back as 10.
    if (up)
        kept += 1.0;
    // Returns before the sign is written, so a small negative value such as -0.004 to two places
    // gives plain zero and not minus zero.
    if (kept == 0.0)
        return 0.0;
    const int scale = keep - (exp10 + 1);  // = digits
    char out[48];
    std::snprintf(out, sizeof out, "%s%.0fe%d", x < 0 ? "-" : "", kept, -scale);
    // Reading decimal text gives the double nearest to the rounded figure, the same one that
    // figure written as a literal has.
    return std::strtod(out, nullptr);
}

// NaN fails both comparisons and gives 0.
int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

} // namespace vb
