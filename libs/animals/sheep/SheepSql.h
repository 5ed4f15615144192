#pragma once
// Helpers shared by the sheep report queries: the open data set, the names of
// this computer's work queries, and the checks on what callers hand in.
#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>
#include <QString>

namespace ulvanimals::sheep {

inline jet::Database& SheepDataSet(const QString& source)
{
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    return *g->DBDll;
}

inline QString SheepPCID()
{
    return ulvanimals::g ? ulvanimals::g->g_strPCID : QString();
}

// "TEMP_" + purpose + this computer's identifier.
inline QString SheepTempName(const QString& purpose)
{
    return purpose + SheepPCID();
}

// Deletes a stored query of that name; none of that name is no error.
inline void SheepDropQuery(jet::Database& db, const QString& name)
{
    if (db.QueryDefs().Count() == 0) return;
    try {
        db.QueryDefs().Delete(name);
    } catch (const vb::Error& e) {
        if (e.Number() != 3265) throw;
    }
}

inline bool SheepQueryExists(jet::Database& db, const QString& name)
{
    try {
        db.QueryDefs()(name);
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// A work query name handed in by a caller: "TEMP_", letters, digits and "_",
// ending in this computer's identifier; empty is allowed when blnAllowEmpty.
inline QString SheepCheckedQueryName(const QString& name, const QString& source, bool blnAllowEmpty = true)
{
    if (name.isEmpty() && blnAllowEmpty) return name;
    static const QRegularExpression plain(QStringLiteral("^TEMP_[A-Za-z0-9_]*$"));
    const QString pc = SheepPCID();
    if (!plain.match(name).hasMatch() || !name.endsWith(pc) || name.size() <= 5 + pc.size() - 1)
        vb::Raise(5, source, QStringLiteral("Invalid Query Name: ") + name);
    return name;
}

// A comma list of record numbers: digits and commas only.
inline QString SheepCheckedIdList(const QString& list, const QString& source)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    const QString compact = QString(list).remove(QLatin1Char(' '));
    if (!digits.match(compact).hasMatch()) vb::Raise(5, source, QStringLiteral("Invalid ID List: ") + list);
    return compact;
}

// A date parameter that sets a limit: not missing, Empty, Null, blank or the
// zero date the program passes for "none".
inline bool SheepDateGiven(const vb::Variant& v)
{
    if (v.IsEmpty() || v.IsNull()) return false;
    if (v.IsString() && v.ToString().trimmed().isEmpty()) return false;
    if (v.IsDateType() && vb::CDate(v) == vb::Date()) return false;
    return true;
}

// A snapshot of a statement through an unsaved query definition, moved to its
// last and back to its first row so that its count is complete.
inline jet::RecordsetPtr SheepSnapshot(jet::Database& db, const QString& sql)
{
    jet::RecordsetPtr rs = db.CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

} // namespace ulvanimals::sheep
