#include "libs/shared/db/SqlLiterals.h"

#include "platform/vb/Date.h"

namespace ulvshared {

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString monthFirst(vb::Date d)
{
    return twoDigits(vb::Month(d)) + QLatin1Char('/') + twoDigits(vb::Day(d)) + QLatin1Char('/')
        + QStringLiteral("%1").arg(vb::Year(d), 4, 10, QLatin1Char('0'));
}

} // namespace

QString SqlEscape(const QString& text)
{
    QString t = text;
    // The engine reads a statement only up to a NUL: one inside a text would
    // cut the statement short, so it is left out.
    t.remove(QChar(0));
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

QString SqlQuote(const QString& text) { return QLatin1Char('\'') + SqlEscape(text) + QLatin1Char('\''); }

QString SqlDate(vb::Date d) { return QLatin1Char('#') + monthFirst(d) + QLatin1Char('#'); }

QString SqlDateTime(vb::Date d)
{
    return QLatin1Char('#') + monthFirst(d) + QLatin1Char(' ') + twoDigits(vb::Hour(d)) + QLatin1Char(':')
        + twoDigits(vb::Minute(d)) + QLatin1Char(':') + twoDigits(vb::Second(d)) + QLatin1Char('#');
}

} // namespace ulvshared
