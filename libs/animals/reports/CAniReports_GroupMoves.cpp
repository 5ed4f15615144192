// The flocks' numbers on a date; the group moves of animals and the APHIS
// notifications are in libs/animals/movements.
#include "libs/animals/reports/CAniReports.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <QStringList>

namespace {

// Raises error 91 under the caller's name when the global state or its data set is missing, so the
// reference returned can be used without a further test.
jet::Database& DataSetOf(const QString& source)
{
    const auto& g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, source, QStringLiteral("No data set is open"));
    return *g->DBDll;
}

} // namespace

// The group field goes into the SQL as a bare column name, so anything but the three names listed,
// in that exact case, raises error 5 before a query is built.
jet::RecordsetPtr CAniReports::SDNumbersAt(vb::Date dtmAt, const QString& strGroupField, const QString& strLSTypes)
{
    const QString source = QStringLiteral("CAniReports: SDNumbersAt");
    jet::Database& db = DataSetOf(source);
    const QString field = strGroupField.trimmed();
    if (field != QLatin1String("LSSex") && field != QLatin1String("LSBreed") && field != QLatin1String("LSIDType"))
        vb::Raise(5, source, QStringLiteral("Invalid Group Field: ") + strGroupField);
    const QString lines = SDMovementDataQuery(QString(), vb::Date(), dtmAt, QString(), QString(), 0, 0, QString(), false,
                                              false, false, QString(), false, strLSTypes);
    // On with a birth, a purchase or an increase; off with a sale, a death or
    // a decrease.
    const QString net = QStringLiteral(
        "IIf(Left(Nz(M.MoveIDType, ''), 1) IN ('B', 'P'), Nz(M.MoveQty, 0), IIf(Left(Nz(M.MoveIDType, ''), 1) IN ('Y', "
        "'Z'), -Nz(M.MoveQty, 0), IIf(M.MoveSubType = '+', Nz(M.MoveQty, 0), IIf(M.MoveSubType = '-', "
        "-Nz(M.MoveQty, 0), 0))))");
    // A group with 50 bought, 12 sold and a decrease of 3 comes out as 50 - 12 - 3 = 35. The inner
    // join drops movements with no Livestock row. The three texts are filled in by one arg call,
    // so a percent sign inside the movement query is left as it is.
    const QString sql = QStringLiteral("SELECT Livestock.%1 AS %1, Sum(%2) AS TotNo FROM (%3) AS M INNER JOIN Livestock "
                                       "ON M.LSIDNo = Livestock.LSIDNo WHERE Livestock.LSIDType LIKE 'S*' GROUP BY "
                                       "Livestock.%1 ORDER BY Livestock.%1")
                            .arg(field, net, lines);
    return db.OpenRecordset(sql, jet::dbOpenSnapshot);
}
