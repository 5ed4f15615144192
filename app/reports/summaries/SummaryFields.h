#pragma once
// Small conversions shared by the summary data builders: a date field's day
// number, a day as the short date their record sets carry, and the check of
// a caller's saved query name.
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QLatin1Char>
#include <QLatin1String>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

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

// A movement as the summaries walk them: the animal, its day and the first
// letter of its kind.
struct AnimalMove {
    std::int32_t id = 0;
    std::int32_t date = 0;
    QChar kind;
};

// Whether a movement's kind is an arrival or a departure the summaries walk,
// as a query's Left(MoveIDType, 1) IN ('B', 'P', 'Y', 'Z') finds it: the
// first letter one of those in either case (the engine's text comparison
// folds the case of those letters alone; a blank, no letter or Null is none).
inline bool IsStayKind(const vb::Variant& kind)
{
    if (kind.IsNull() || kind.IsEmpty()) return false;
    const QString text = vb::CStr(kind);
    if (text.isEmpty()) return false;
    switch (text.at(0).unicode()) {
    case 'B': case 'b': case 'P': case 'p': case 'Y': case 'y': case 'Z': case 'z': return true;
    default: return false;
    }
}

// The movements of an open record set, whose date, animal and kind fields
// are given, put in order by animal, moment and kind as the query would have
// sorted them (movements alike in all three are alike in all that is kept of
// them); the record set is closed.  With onlyStayKinds, the movements of
// other kinds are passed over here (IsStayKind), in place of the query's
// test of every row.
inline std::vector<AnimalMove> ReadMovesInOrder(jet::Recordset& rs, jet::Field& date, jet::Field& id, jet::Field& kind,
                                                bool onlyStayKinds = false)
{
    std::vector<std::pair<double, AnimalMove>> read;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant k = kind.Value();
        if (onlyStayKinds && !IsStayKind(k)) continue;
        AnimalMove m{0, 0, vb::NzStr(k).left(1).toUpper().at(0)};
        // The day and animal read without a Variant where the engine gives
        // them as numbers (as MomentOf, DayOf and NzLng of the values give them).
        double moment = 0, no = 0;
        if (date.NumberValue(moment)) {
            m.date = static_cast<std::int32_t>(std::floor(moment));
        } else {
            const vb::Variant d = date.Value();
            moment = MomentOf(d);
            m.date = DayOf(d);
        }
        m.id = id.NumberValue(no) && no == std::floor(no) && std::fabs(no) < 2147483647.0
                   ? static_cast<std::int32_t>(no)
                   : static_cast<std::int32_t>(vb::NzLng(id.Value()));
        read.emplace_back(moment, m);
    }
    rs.Close();
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
        if (a.second.id != b.second.id) return a.second.id < b.second.id;
        if (a.first != b.first) return a.first < b.first;
        return a.second.kind < b.second.kind;
    });
    std::vector<AnimalMove> moves;
    moves.reserve(read.size());
    for (const auto& r : read) moves.push_back(r.second);
    return moves;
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
