// Day-count dates: building, taking apart, interval arithmetic and reading texts.
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "tests/TestSupport.h"


#include <gtest/gtest.h>
#include <functional>
#include <time.h>

namespace dates_tests {

using namespace vb;

namespace {

Date D(int y, int m, int d) { return DateSerial(y, m, d); }

} // namespace

TEST(Dates, SerialEpochAndParts)
{
    EXPECT_EQ(D(1899, 12, 30).serial, 0.0);
    EXPECT_EQ(D(1900, 1, 1).serial, 2.0);
    EXPECT_EQ(D(2024, 3, 5).serial, 45356.0);
    const Date t = D(2024, 3, 5) + TimeSerial(13, 45, 10).serial;
    EXPECT_EQ(Year(t), 2024);
    EXPECT_EQ(Month(t), 3);
    EXPECT_EQ(Day(t), 5);
    EXPECT_EQ(Hour(t), 13);
    EXPECT_EQ(Minute(t), 45);
    EXPECT_EQ(Second(t), 10);
    EXPECT_EQ(Weekday(t), 3);     // a Tuesday, Sunday = 1
    EXPECT_EQ(Weekday(t, 2), 2);  // counted from Monday
}

TEST(Dates, AfternoonKeepsTheDayNumber)
{
    const Date onePm = D(2024, 3, 5) + 13.0 / 24;
    EXPECT_EQ(Int(onePm.serial), D(2024, 3, 5).serial);
    EXPECT_EQ(DateOnly(onePm), D(2024, 3, 5));
    EXPECT_EQ(Day(onePm), 5);
    const Date lastSecond = D(2024, 3, 5) + (86399.0 / 86400);
    EXPECT_EQ(Day(lastSecond), 5);
    EXPECT_EQ(Hour(lastSecond), 23);
    // A time this close to midnight rounds to the next day, consistently.
    const Date nearlyMidnight = D(2024, 3, 5) + 0.9999999;
    EXPECT_EQ(Day(nearlyMidnight), 6);
    EXPECT_EQ(Hour(nearlyMidnight), 0);
}

TEST(Dates, NegativeSerialsKeepThePositiveTime)
{
    // -1.25 is 29 Dec 1899 at 06:00, not 28 Dec at 18:00.
    const Date d(-1.25);
    EXPECT_EQ(Day(d), 29);
    EXPECT_EQ(Month(d), 12);
    EXPECT_EQ(Year(d), 1899);
    EXPECT_EQ(Hour(d), 6);
    EXPECT_EQ(DateOnly(d).serial, -1.0);
    EXPECT_EQ(D(1800, 1, 1).serial, -36522.0);
    EXPECT_EQ(DateAdd("h", 1, d), Date(-1.0 - 7.0 / 24));
    EXPECT_EQ(DateAdd("h", 18, d), Date(0.0));
}

TEST(Dates, DateSerialCarries)
{
    struct Case { int y, m, d; int ey, em, ed; };
    const Case cases[] = {
        {2023, 13, 1, 2024, 1, 1},   // month 13 -> next January
        {2024, 3, 0, 2024, 2, 29},   // day 0 -> last day of the previous month
        {2023, 3, 0, 2023, 2, 28},
        {2024, 0, 15, 2023, 12, 15}, // month 0 -> December before
        {2024, 1, -1, 2023, 12, 30}, // negative days count back
        {2024, -13, 1, 2022, 11, 1},
        {2024, 2, 30, 2024, 3, 1},
        {24, 3, 5, 2024, 3, 5},      // two-digit years
        {29, 1, 1, 2029, 1, 1},
        {30, 1, 1, 1930, 1, 1},
        {99, 12, 31, 1999, 12, 31},
        {0, 1, 1, 2000, 1, 1},
        {99, 13, 1, 2000, 1, 1},
    };
    for (const auto& c : cases) {
        const Date d = DateSerial(c.y, c.m, c.d);
        EXPECT_EQ(Year(d), c.ey) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(Month(d), c.em) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(Day(d), c.ed) << c.y << "/" << c.m << "/" << c.d;
    }
    EXPECT_EQ(xavtest::ErrorOf([] { DateSerial(10000, 1, 1); }), 5);
    EXPECT_NEAR(TimeSerial(25, -30, 0).serial, 1.0 + 0.5 / 24, 1e-12);  // carries into the next day
    EXPECT_EQ(Hour(TimeSerial(12 - 6, -15, 0)), 5);
    EXPECT_EQ(Minute(TimeSerial(12 - 6, -15, 0)), 45);
}

TEST(Dates, DateAdd)
{
    struct Case { const char* iv; double n; Date from; Date expected; };
    const Date base = D(2024, 1, 31) + 0.5;
    const Case cases[] = {
        {"m", 1, D(2024, 1, 31), D(2024, 2, 29)},  // clamps to the month's last day
        {"m", 1, D(2023, 1, 31), D(2023, 2, 28)},
        {"m", -1, D(2024, 3, 31), D(2024, 2, 29)},
        {"M", 13, D(2024, 1, 15), D(2025, 2, 15)},
        {"yyyy", 1, D(2024, 2, 29), D(2025, 2, 28)},
        {"q", 1, D(2024, 11, 30), D(2025, 2, 28)},
        {"d", 1, base, D(2024, 2, 1) + 0.5},
        {"y", -31, base, D(2023, 12, 31) + 0.5},
        {"w", 2, D(2024, 1, 1), D(2024, 1, 3)},
        {"ww", 2, D(2024, 1, 1), D(2024, 1, 15)},
        {"h", 12, base, D(2024, 2, 1)},
        {"n", -1, D(2024, 1, 1), D(2023, 12, 31) + 86340.0 / 86400},
        {"s", 30, D(2024, 1, 1), D(2024, 1, 1) + 30.0 / 86400},
        {"d", 1.9, D(2024, 1, 1), D(2024, 1, 2)},  // the number is truncated
        {"m", 1, base, D(2024, 2, 29) + 0.5},       // the time is kept
        {" D ", 1, D(2024, 1, 1), D(2024, 1, 2)},    // blanks and capitals as written
        {"YYYY", 1, D(2024, 2, 29), D(2025, 2, 28)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DateAdd(c.iv, c.n, c.from).serial, c.expected.serial, 1e-9) << c.iv << " " << c.n;
    EXPECT_EQ(xavtest::ErrorOf([] { DateAdd("x", 1, Date(1)); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { DateAdd("dd", 1, Date(1)); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { DateAdd("yyyy", 9000, Date(45000)); }), 5);
}

TEST(Dates, DateDiffCountsBoundaries)
{
    struct Case { const char* iv; Date a; Date b; long expected; };
    const Case cases[] = {
        {"yyyy", D(2023, 12, 31), D(2024, 1, 1), 1},
        {"yyyy", D(2024, 1, 1), D(2024, 12, 31), 0},
        {"m", D(2024, 1, 31), D(2024, 2, 1), 1},
        {"m", D(2024, 3, 1), D(2024, 1, 31), -2},
        {"q", D(2024, 3, 31), D(2024, 4, 1), 1},
        {"d", D(2024, 3, 5) + 0.9, D(2024, 3, 6) + 0.1, 1},  // time part ignored
        {"y", D(2024, 3, 6), D(2024, 3, 5) + 0.9, -1},
        {"w", D(2024, 3, 5), D(2024, 3, 18), 1},             // whole weeks
        {"w", D(2024, 3, 18), D(2024, 3, 5), -1},
        // "ww" counts the Sundays after the first date up to the second.
        {"ww", D(2024, 3, 3), D(2024, 3, 9), 0},   // Sunday .. Saturday
        {"ww", D(2024, 3, 2), D(2024, 3, 3), 1},   // Saturday .. Sunday
        {"ww", D(2024, 3, 3), D(2024, 3, 17), 2},  // Sunday .. Sunday two weeks on
        {"ww", D(2024, 3, 17), D(2024, 3, 3), -2},
        {"h", D(2024, 3, 5) + 0.99, D(2024, 3, 6) + 0.01, 1},
        {"n", D(2024, 3, 5), D(2024, 3, 5) + 1.5 / 1440, 1},
        {"s", D(2024, 3, 5), D(2024, 3, 6), 86400},
        {"h", Date(-1.25), Date(0.25), 24},  // across the epoch with a positive-time serial
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateDiff(c.iv, c.a, c.b), c.expected) << c.iv << " " << c.a.serial << " " << c.b.serial;
    // Mondays between a Sunday and the Sunday a week on: one.
    EXPECT_EQ(DateDiff("ww", D(2024, 3, 3), D(2024, 3, 10), 2), 1);
    EXPECT_EQ(xavtest::ErrorOf([] { DateDiff("mm", Date(1), Date(2)); }), 5);
}

TEST(Dates, DatePart)
{
    struct Case { const char* iv; Date d; int expected; };
    const Case cases[] = {
        {"yyyy", D(2024, 3, 5), 2024}, {"q", D(2024, 3, 31), 1}, {"q", D(2024, 4, 1), 2},
        {"m", D(2024, 3, 5), 3},       {"y", D(2024, 3, 1), 61}, {"d", D(2024, 3, 5), 5},
        {"w", D(2024, 3, 5), 3},       {"h", D(2024, 3, 5) + 0.75, 18},
        {"ww", D(2024, 1, 1), 1},      // 1 Jan 2024 was a Monday
        {"ww", D(2024, 1, 6), 1},      // Saturday of the same week
        {"ww", D(2024, 1, 7), 2},      // the next Sunday starts week 2
        {"ww", D(2023, 12, 31), 53},
        {"ww", D(2022, 1, 1), 1},      // a Saturday: week 1 holds only that day
        {"ww", D(2022, 1, 2), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatePart(c.iv, c.d), c.expected) << c.iv << " " << c.d.serial;
    EXPECT_EQ(DatePart("ww", D(2024, 1, 7), 2), 1);  // weeks from Monday
}

TEST(Dates, ReadingTexts)
{
    struct Case { const char* text; int y, m, d, h, n, s; };
    const Case cases[] = {
        {"05/03/2024", 2024, 3, 5, 0, 0, 0},
        {"5/3/24", 2024, 3, 5, 0, 0, 0},
        {"05-03-2024", 2024, 3, 5, 0, 0, 0},
        {"05.03.2024", 2024, 3, 5, 0, 0, 0},
        {"5 March 2024", 2024, 3, 5, 0, 0, 0},
        {"5-Mar-24", 2024, 3, 5, 0, 0, 0},
        {"05-mar-2024", 2024, 3, 5, 0, 0, 0},
        {"March 5, 2024", 2024, 3, 5, 0, 0, 0},
        {"Tuesday, 5 March 2024", 2024, 3, 5, 0, 0, 0},
        {"Mar 2024", 2024, 3, 1, 0, 0, 0},
        {"2024-03-05", 2024, 3, 5, 0, 0, 0},
        {"01/01/61", 1961, 1, 1, 0, 0, 0},
        {"01/01/29", 2029, 1, 1, 0, 0, 0},
        {"01/01/30", 1930, 1, 1, 0, 0, 0},
        {"12/25/2024", 2024, 12, 25, 0, 0, 0},  // day first impossible: month first
        {"  05/03/2024 13:45 ", 2024, 3, 5, 13, 45, 0},
        {"05/03/2024 13:45:10", 2024, 3, 5, 13, 45, 10},
        {"05/03/2024 1:45 PM", 2024, 3, 5, 13, 45, 0},
        {"05/03/2024 12:05 am", 2024, 3, 5, 0, 5, 0},
        {"2024-03-05 08:00:00", 2024, 3, 5, 8, 0, 0},
        {"13:45", 1899, 12, 30, 13, 45, 0},
        {"1:45 PM", 1899, 12, 30, 13, 45, 0},
        {"3pm", 1899, 12, 30, 15, 0, 0},
    };
    for (const auto& c : cases) {
        Date d;
        ASSERT_TRUE(TryParseDate(QString::fromLatin1(c.text), d)) << c.text;
        EXPECT_EQ(Year(d), c.y) << c.text;
        EXPECT_EQ(Month(d), c.m) << c.text;
        EXPECT_EQ(Day(d), c.d) << c.text;
        EXPECT_EQ(Hour(d), c.h) << c.text;
        EXPECT_EQ(Minute(d), c.n) << c.text;
        EXPECT_EQ(Second(d), c.s) << c.text;
    }
    Date timeOnly;
    ASSERT_TRUE(TryParseDate("13:45", timeOnly));
    EXPECT_EQ(Int(timeOnly.serial), 0.0);

    // "5 Mar" is a day of the current year.
    Date noYear;
    ASSERT_TRUE(TryParseDate("5 Mar", noYear));
    EXPECT_EQ(Year(noYear), Year(Today()));
}

TEST(Dates, TextsThatAreNotDates)
{
    const char* bad[] = {"", "   ", "31/02/2024", "30/02/2024", "13/13/2024", "2024", "5", "hello",
                         "05/03/2024 25:00", "05/03/2024 13:60", "1:45 XM", "05//03/2024", "-5/3/2024",
                         "5 Foo 2024", "13 PM", "05/03/2024/1", "1.5", "00/01/2024", "05/03/10000", "1,234", "1,5", "5 3"};
    for (const char* text : bad) {
        Date d;
        EXPECT_FALSE(TryParseDate(QString::fromLatin1(text), d)) << text;
    }
    EXPECT_EQ(xavtest::ErrorOf([] { DateValue("31/02/2024"); }), 13);
    EXPECT_EQ(xavtest::ErrorOf([] { TimeValue(""); }), 13);
    EXPECT_EQ(DateValue("05/03/2024 13:45"), D(2024, 3, 5));
    EXPECT_NEAR(TimeValue("05/03/2024 13:45").serial, (13 * 60 + 45) / 1440.0, 1e-12);
}

TEST(Dates, QtEdgesRoundTrip)
{
    const QDateTime qdt(QDate(2024, 3, 5), QTime(13, 45, 10));
    const Date d = FromQDateTime(qdt);
    EXPECT_EQ(ToQDateTime(d).date(), qdt.date());
    EXPECT_EQ(ToQDateTime(d).time(), qdt.time());
    EXPECT_EQ(ToQDate(d), QDate(2024, 3, 5));
    EXPECT_EQ(FromQDate(QDate(1899, 12, 30)).serial, 0.0);
    EXPECT_EQ(ToQDate(Date(-1.25)), QDate(1899, 12, 29));
    EXPECT_EQ(xavtest::ErrorOf([] { FromQDate(QDate()); }), 13);
    // Now in the afternoon or not, its Int is today (unless midnight passed in between).
    const Date before = Today();
    const Date now = Now();
    if (Today() == before) {
        EXPECT_EQ(Int(now.serial), before.serial);
    }
    EXPECT_LT(TimeNow().serial, 1.0);
}

// On a machine set to UK time a wall-clock date goes to Qt and back whole,
// the hour the clocks skip and the hour they repeat as any other; a text is
// read as the date and time it shows.  A file's time stays a local instant.
TEST(Dates, QtEdgesKeepTheWallClockWhateverTheTimeZone)
{
    xavtest::UkClock uk;
    ASSERT_FALSE(QDateTime(QDate(2026, 3, 29), QTime(1, 30)).isValid()) << "the local clock skips that hour";
    const struct {
        int month, day, hour, minute;
    } cases[] = {{3, 29, 1, 30}, {3, 29, 0, 30}, {3, 29, 2, 30}, {10, 25, 1, 30}, {10, 25, 0, 0}, {6, 1, 0, 0}};
    for (const auto& c : cases) {
        const Date d(DateSerial(2026, c.month, c.day).serial + (c.hour * 60 + c.minute) / 1440.0);
        const QString text = QStringLiteral("2026-%1-%2 %3:%4:00")
                                 .arg(c.month, 2, 10, QLatin1Char('0'))
                                 .arg(c.day, 2, 10, QLatin1Char('0'))
                                 .arg(c.hour, 2, 10, QLatin1Char('0'))
                                 .arg(c.minute, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(text.toStdString());
        const QDateTime q = ToQDateTime(d);
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(q.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), text);
        EXPECT_NEAR(FromQDateTime(q).serial, d.serial, 1e-9);
        Date read;
        ASSERT_TRUE(FromQDateTimeText(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"), read));
        EXPECT_NEAR(read.serial, d.serial, 1e-9);
    }
    Date read;
    EXPECT_FALSE(FromQDateTimeText(QStringLiteral("2026-02-31 01:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"), read));
    EXPECT_FALSE(FromQDateTimeText(QStringLiteral("garbage"), QStringLiteral("yyyy-MM-dd HH:mm:ss"), read));
    // Noon on a summer day as a local instant is 11:00 UTC.
    const QDateTime local = LocalQDateTime(DateSerial(2026, 7, 1) + 0.5);
    EXPECT_EQ(local.toUTC().time(), QTime(11, 0));
}

TEST(Dates, NamesOfMonthsAndDays)
{
    EXPECT_EQ(MonthName(3), "March");
    EXPECT_EQ(MonthName(9, true), "Sep");
    EXPECT_EQ(WeekdayName(1), "Sunday");
    EXPECT_EQ(WeekdayName(1, true, 2), "Mon");
    EXPECT_EQ(xavtest::ErrorOf([] { MonthName(13); }), 5);
    EXPECT_EQ(xavtest::ErrorOf([] { WeekdayName(0); }), 5);
}

TEST(Numbers, RoundHalfToEvenIntFixSgn)
{
    struct Case { double x; int digits; double expected; };
    const Case cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.5, 0, 0}, {1.5, 0, 2},
        // Halves are judged on the 15-digit decimal text, not the binary value.
        {2.345, 2, 2.34},   // stored a shade above 2.345
        {2.355, 2, 2.36},
        {0.285, 2, 0.28},   // stored a shade below 0.285
        {1.115, 2, 1.12},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {-1.005, 2, -1.0},
        {-2.5, 0, -2},
        {2.5000000001, 0, 3},
        {0.004, 2, 0},
        {1e-20, 2, 0},
        {9.995, 2, 10.0},
        {123456789.5, 0, 123456790},
        {123456.789, 1, 123456.8},
        // Whole numbers stay as they are, however large.
        {45000, 2, 45000}, {-7, 0, -7}, {1e17, 0, 1e17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.x, c.digits), c.expected) << c.x << " " << c.digits;
    EXPECT_EQ(xavtest::ErrorOf([] { Round(1.0, -1); }), 5);

    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Int(2.5), 2.0);
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(3.0), 1);
}

} // namespace dates_tests
