#pragma once
// Small conversions shared by the summary data builders: a date field's day
// number, a day as the short date their record sets carry, and the check of
// a caller's saved query name.
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QLatin1Char>
#include <QLatin1String>
#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdint>

namespace summarydata {

// A date field's whole day number; 0 for Null or Empty.
inline std::int32_t DayOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return 0;
    return static_cast<std::int32_t>(std::floor(vb::CDate(v).serial));
}

// A date field's moment, for putting rows in the order of the field as a
// query sorts it: Null before every date.
inline double MomentOf(const vb::Variant& v)
{
    if (v.IsNull() || v.IsEmpty()) return -1e300;
    return vb::CDate(v).serial;
}

// A day number as "dd/mm/yy".
inline QString ShortDate(std::int32_t day)
{
    const QDate q = vb::ToQDate(vb::Date(day));
    return QStringLiteral("%1/%2/%3")
        .arg(q.day(), 2, 10, QLatin1Char('0'))
        .arg(q.month(), 2, 10, QLatin1Char('0'))
        .arg(q.year() % 100, 2, 10, QLatin1Char('0'));
}

// A caller's animal query is the name of a saved query: a plain name only;
// anything else raises error 5, "Invalid animal query: <name>", from the
// named routine of Xav_Functions_Vorlen.
inline void CheckQueryName(const QString& name, const char* routine)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(name).hasMatch())
        throw vb::Error(5, QStringLiteral("<3> Xav_Functions_Vorlen: ") + QLatin1String(routine) + QLatin1Char('|'),
                        QStringLiteral("Invalid animal query: ") + name);
}

} // namespace summarydata
