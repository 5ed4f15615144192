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
#include <optional>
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

// A usage of a calving or drying-off item as the yield chart reads it: the
// animal, the day and the item, as read.
struct ItemUse {
    vb::Variant id, date, item;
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
// With type and cattle given, cattle is set besides to those of them whose
// stock type is like 'B*' (its first letter B in either case, as the
// engine's Like compares a text of ASCII characters; Null is not), in the
// order a read of those alone puts them in; it is left as it is when a
// type holds any other character.
inline std::vector<AnimalMove> ReadMovesInOrder(jet::Recordset& rs, jet::Field& date, jet::Field& id, jet::Field& kind,
                                                bool onlyStayKinds = false, jet::Field* type = nullptr,
                                                std::optional<std::vector<AnimalMove>>* cattle = nullptr)
{
    struct Read {
        double moment;
        AnimalMove move;
        bool ofCattle;
    };
    std::vector<Read> read;
    bool plainTypes = type && cattle;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant k = kind.Value();
        if (onlyStayKinds && !IsStayKind(k)) continue;
        bool ofCattle = false;
        if (plainTypes) {
            const vb::Variant t = type->Value();
            if (!t.IsNull()) {
                const QString text = vb::CStr(t);
                for (const QChar c : text) plainTypes = plainTypes && c.unicode() < 0x80;
                ofCattle = !text.isEmpty() && (text.at(0) == QLatin1Char('B') || text.at(0) == QLatin1Char('b'));
            }
        }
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
        read.push_back({moment, m, ofCattle});
    }
    rs.Close();
    // Movements alike in animal, moment and kind are alike in all that is
    // kept of them: either list is the same in whatever order those come.
    std::sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        if (a.move.id != b.move.id) return a.move.id < b.move.id;
        if (a.moment != b.moment) return a.moment < b.moment;
        return a.move.kind < b.move.kind;
    });
    std::vector<AnimalMove> moves;
    moves.reserve(read.size());
    for (const Read& r : read) moves.push_back(r.move);
    if (plainTypes) {
        std::vector<AnimalMove> picked;
        for (const Read& r : read)
            if (r.ofCattle) picked.push_back(r.move);
        *cattle = std::move(picked);
    }
    return moves;
}

// A day number as "dd/mm/yy".
inline QString ShortDate(std::int32_t day)
{
    const QDate q = vb::ToQDate(vb::Date(day));
    if (q.year() > 0) {
        // Written digit by digit: a report writes one for each of its rows.
        const int d = q.day(), m = q.month(), y = q.year() % 100;
        const char16_t text[8] = {char16_t(u'0' + d / 10), char16_t(u'0' + d % 10), u'/',
                                  char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'/',
                                  char16_t(u'0' + y / 10), char16_t(u'0' + y % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 8);
    }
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
