#include "libs/shared/db/SqlLiterals.h"

#include "platform/vb/Date.h"

namespace ulvshared {

namespace {

// n written with at least the given number of digits, zeros in front.
QString padded(int n, int digits)
{
    if (n < 0 || n > 9999) return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
    QString out(digits > 4 ? digits : 4, QLatin1Char('0'));
    for (int i = out.size() - 1; i >= 0 && n > 0; --i, n /= 10) out[i] = QLatin1Char(char('0' + n % 10));
    // Past the digits asked for only what the number needs.
    qsizetype lead = 0;
    while (lead < out.size() - digits && out[lead] == QLatin1Char('0')) ++lead;
    return out.mid(lead);
}

QString twoDigits(int n) { return padded(n, 2); }

QString monthFirst(vb::Date d)
{
    return twoDigits(vb::Month(d)) + QLatin1Char('/') + twoDigits(vb::Day(d)) + QLatin1Char('/') + padded(vb::Year(d), 4);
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

bool IsNumberList(QStringView text, bool allowEmpty)
{
    if (text.isEmpty()) return allowEmpty;
    bool digitBefore = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitBefore = true;
        else if (c == QLatin1Char(',') && digitBefore) digitBefore = false;
        else return false;
    }
    return digitBefore;
}

} // namespace ulvshared
