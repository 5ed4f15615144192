#pragma once
// What the animal selection's source files share: the open data set and the
// shared helper objects the program handed over (own copies when a caller
// made the builder without the loader).
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace aniselect {

inline Declarations& state()
{
    if (!ulvanimals::g) vb::Raise(91, QStringLiteral("clsAniSelectSQL"), QStringLiteral("Object variable not set"));
    return *ulvanimals::g;
}

inline jet::Database& db()
{
    Declarations& g = state();
    if (!g.DBDll) vb::Raise(91, QStringLiteral("clsAniSelectSQL"), QStringLiteral("Object variable not set"));
    return *g.DBDll;
}

inline PublicFunctions& pf()
{
    if (ulvanimals::pf) return *ulvanimals::pf;
    static const auto own = std::make_shared<PublicFunctions>();
    own->Setg(ulvanimals::g);
    return *own;
}

inline DAO_ADO_Functions& dao()
{
    if (ulvanimals::DAO_ADO) return *ulvanimals::DAO_ADO;
    static const auto own = std::make_shared<DAO_ADO_Functions>();
    return *own;
}

// The numbers of the items that meet `condition` (on Deadstock as DS), in
// the form " AND {column} IN (...)".  Written beside the condition itself, it
// changes no result: it lets the engine start from the few items of a kind
// and read only their usage rows through the usage's item index, rather than
// every usage row in animal order.
// The item numbers a query on Deadstock gives in its first column, in order.
inline QStringList ItemNumbers(const QString& sql)
{
    jet::RecordsetPtr rs = db().OpenRecordset(sql, jet::dbOpenSnapshot);
    QStringList ids;
    while (!rs->EOF_()) {
        const vb::Variant id = rs->Fields(0L).Value();
        if (!id.IsNull()) ids << QString::number(vb::CLng(id));
        rs->MoveNext();
    }
    rs->Close();
    return ids;
}

inline QString ItemNumbersIn(const QString& condition)
{
    const QStringList ids = ItemNumbers(QStringLiteral("SELECT DS.DSIDNo FROM Deadstock AS DS WHERE ") + condition
                                        + QStringLiteral(" ORDER BY DS.DSIDNo"));
    if (ids.isEmpty()) return QStringLiteral(" AND 1 = 0");
    return QStringLiteral(" AND {column} IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The helper queries' texts: each animal's latest and first calving and its
// count of calvings (of the stock types given, as the criterion writes
// them; with `candidates`, of the animals of that candidates' table only),
// and each cow's latest recording with a cell count from her latest calving
// on (over the calvings' query or text `lastCalved`).
QString LastCalvedSQL(const QString& types, const QString& candidates = {});
QString LastSCCRecSQL(const QString& lastCalved);

// The look-ups of the individual base query that may join more than one row
// to an animal: its sex (by the pattern of its type), its location group (by
// number), and its arrival, final departure and last move (by the kind of
// move).  Each closes one parenthesis of the joins before it.
QStringList LookupsOfSeveralRows();

// An individual base query that reads its usage table first (joined to its
// animal) written with the table joined after the animals, as every other
// base query is: the same rows in the same order.  Any other text is given
// back as it stands.
QString UsageTableJoinedAfterTheAnimals(const QString& base);

} // namespace aniselect
