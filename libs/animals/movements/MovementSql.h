#pragma once
// Small helpers the movement, passport and notification queries share: the
// open data set, the dates a caller may leave out, and the literals.
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace movementsql {

// The open data set's database; 91 when none is open.
inline jet::Database& DataSet(const QString& source)
{
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    return *g->DBDll;
}

inline Declarations& Globals(const QString& source)
{
    DataSet(source);
    return *ulvanimals::g;
}

inline PublicFunctions& Helpers(const QString& source)
{
    if (!ulvanimals::pf) vb::Raise(91, source, QStringLiteral("Object variable or With block variable not set"));
    return *ulvanimals::pf;
}

inline DAO_ADO_Functions& DaoAdo(const QString& source)
{
    if (!ulvanimals::DAO_ADO) vb::Raise(91, source, QStringLiteral("Object variable or With block variable not set"));
    return *ulvanimals::DAO_ADO;
}

// A date argument the caller may leave out: missing, Empty, Null or blank
// text sets no limit.
inline bool DateGiven(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return false;
    if (v.IsString() && v.ToString().trimmed().isEmpty()) return false;
    return true;
}

// A date argument where 0 (or nothing) means none.
inline bool NonZeroDate(const vb::Variant& v)
{
    if (!DateGiven(v)) return false;
    return vb::CDate(v).serial != 0.0;
}

// The date (with its time) as a literal between "#" signs.
inline QString DateLiteral(const vb::Variant& v) { return ulvshared::SqlDateTime(vb::CDate(v)); }

inline QString Quoted(const QString& text) { return ulvshared::SqlQuote(text); }

// A saved query's or table's name written by the program: a plain name, or a
// sub-query in parentheses.
inline QString SelectionSource(const QString& text, const QString& source)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) return t;
    ulvshared::RequireSafeFieldName(t, source);
    return t;
}

// The day number of the submission date a transaction id begins with
// (yyyymmdd...): the year is 2000 + its characters 3-4, the month 5-6, the
// day 7-8; 0 when the id is shorter or those characters are no date.
inline QString SubmissionDaySql(const QString& id)
{
    const QString y = QStringLiteral("(2000 + Val(Mid(%1, 3, 2)))").arg(id);
    const QString m = QStringLiteral("Val(Mid(%1, 5, 2))").arg(id);
    const QString d = QStringLiteral("Val(Mid(%1, 7, 2))").arg(id);
    const QString serial = QStringLiteral("DateSerial(%1, %2, %3)").arg(y, m, d);
    return QStringLiteral("iif(Len(Nz(%1, '')) >= 8, iif(IsNumeric(Mid(%1, 3, 6)) AND InStr(Mid(%1, 3, 6), '.') = 0 "
                          "AND InStr(Mid(%1, 3, 6), '-') = 0, iif(Month(%2) = %3 AND Day(%2) = %4, CLng(%2), 0), 0), 0)")
        .arg(id, serial, m, d);
}

} // namespace movementsql
