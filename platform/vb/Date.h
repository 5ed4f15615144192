#pragma once
// Dates as the original kept them: a double count of days from 30 Dec 1899,
// the fraction being the time of day.  Arithmetic happens on the count; Qt's
// date classes appear only at the edges.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>

namespace vb {

struct Date {
    double serial = 0.0;

    constexpr Date() = default;
    constexpr explicit Date(double s) : serial(s) {}

    constexpr Date operator+(double days) const { return Date(serial + days); }
    constexpr Date operator-(double days) const { return Date(serial - days); }
    constexpr double operator-(Date o) const { return serial - o.serial; }
    Date& operator+=(double days) { serial += days; return *this; }
    Date& operator-=(double days) { serial -= days; return *this; }
    auto operator<=>(const Date&) const = default;
};

// Building and taking apart -------------------------------------------------
Date DateSerial(int year, int month, int day);      // carries: month 13, day 0, negative days
Date TimeSerial(int hour, int minute, int second);  // carries likewise
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
// vbSunday = 1 ... vbSaturday = 7; the result counts from firstDayOfWeek.
int Weekday(Date d, int firstDayOfWeek = 1);
QString MonthName(int month, bool abbreviate = false);
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = 1);

Date Now();
Date Today();        // the original's Date function: today at midnight
Date TimeNow();      // the original's Time function: time of day only
Date DateOnly(Date d);  // Int of the serial for dates on or after 1899; the day part otherwise

// Interval arithmetic; intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"
// (case-insensitive).  Errors: 5 for an unknown interval.
Date DateAdd(const QString& interval, double number, Date d);
long DateDiff(const QString& interval, Date d1, Date d2, int firstDayOfWeek = 1);
int DatePart(const QString& interval, Date d, int firstDayOfWeek = 1);

// Text to date: British day-first texts ("05/03/2024" is 5 March), ISO
// "yyyy-mm-dd", month names ("5 Mar 2024", "Mar-24"), optional time
// ("hh:nn[:ss]" with optional AM/PM); two-digit years 0-29 -> 2000s, 30-99 -> 1900s.
bool TryParseDate(const QString& text, Date& out);
Date DateValue(const QString& text);  // date part only; raises 13 when not a date
Date TimeValue(const QString& text);  // time part only; raises 13

// Qt edges.  A Date is a wall-clock value without a zone: ToQDateTime gives
// it as a UTC date-time (every hour exists, whatever the machine's zone) and
// FromQDateTime takes the date and time a date-time shows, in its own zone.
// An instant (a file's time) is local time: LocalQDateTime.
QDate ToQDate(Date d);
QDateTime ToQDateTime(Date d);
QDateTime LocalQDateTime(Date d);
Date FromQDate(const QDate& d);
Date FromQDateTime(const QDateTime& dt);
// A date and time written as text in a Qt format ("yyyy-MM-dd HH:mm:ss"), read
// as the wall-clock value it shows; false when it is none.
bool FromQDateTimeText(const QString& text, const QString& format, Date& out);

// Numbers --------------------------------------------------------------------
double Int(double x);                 // toward minus infinity
double Fix(double x);                 // toward zero
double Round(double x, int digits = 0); // half to even, as the original's Round
int Sgn(double x);

} // namespace vb
