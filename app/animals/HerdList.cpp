#include "app/animals/HerdList.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/EarTagSortSql.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace Xav_Functions_Vorlen {

namespace {

jet::RecordsetPtr& herdList()
{
    static jet::RecordsetPtr rs;
    return rs;
}

// The data set the list was built from: a list of another data set is never handed out.
std::weak_ptr<jet::Database>& builtFrom()
{
    static std::weak_ptr<jet::Database> db;
    return db;
}

bool queryExists(jet::Database& db, const QString& name)
{
    try {
        return db.QueryDefs(name) != nullptr;
    } catch (const vb::Error&) {
        return false;
    }
}

void replaceQuery(jet::Database& db, const QString& name, const QString& sql)
{
    if (queryExists(db, name)) db.QueryDefs().Delete(name);
    db.CreateQueryDef(name, sql);
}

// Each animal's last movement or arrival (the latest date, then the highest
// sub-type on that date) and the status it gives: a sale, a death, at one of
// the farm's own holdings or away.  Found by plain maxima, which the engine
// works out without formatting every movement; the status is worked out once
// for each animal here, where the rows are gathered, and not again for each
// column of the list that reads it.
QString lastMovementSql()
{
    const QString moves = QStringLiteral("MoveType IN ('M', 'N')");
    const QString lastDate = QStringLiteral("SELECT MoveLSID AS DateLSID, Max(MoveDate) AS LastDate FROM Movements WHERE ")
                             + moves + QStringLiteral(" GROUP BY MoveLSID");
    const QString lastSub = QStringLiteral("SELECT D.DateLSID AS LastLSID, D.LastDate, Max(N.MoveSubType) AS LastSub "
                                           "FROM Movements AS N INNER JOIN (")
                            + lastDate
                            + QStringLiteral(") AS D ON (N.MoveLSID = D.DateLSID AND N.MoveDate = D.LastDate) WHERE N.")
                            + moves + QStringLiteral(" GROUP BY D.DateLSID, D.LastDate");
    return QStringLiteral("SELECT M.MoveLSID, M.MoveDate, "
                          "IIf(M.MoveSubType = 'Y', 'SOLD', IIf(M.MoveSubType = 'Z', 'DEAD', "
                          "IIf(C.NARecType LIKE '*^*' OR C.NARecType LIKE '*@*', 'ALIVE', 'OFF FARM'))) AS MoveSt "
                          "FROM (Movements AS M INNER JOIN (")
           + lastSub
           + QStringLiteral(") AS X ON (M.MoveLSID = X.LastLSID AND M.MoveDate = X.LastDate AND M.MoveSubType = X.LastSub)) "
                            "LEFT JOIN Customers AS C ON M.MoveDestination = C.NAID WHERE M.")
           + moves;
}

} // namespace

QString HerdListQueryName() { return QStringLiteral("TEMP_Xav_ANIMALS_Q") + xavora::g->g_strPCID; }
QString HerdListSubQueryName() { return QStringLiteral("TEMP_Xav_ANIMALS_SUBQ") + xavora::g->g_strPCID; }

jet::RecordsetPtr HerdListRS()
{
    if (herdList() && (!xavora::g_dbDataSet || builtFrom().lock() != xavora::g_dbDataSet)) ClearHerdListRS();
    return herdList();
}

void ClearHerdListRS()
{
    if (herdList()) {
        try {
            herdList()->Close();
        } catch (const vb::Error&) {
        }
    }
    herdList().reset();
    builtFrom().reset();
}

void BuildHerdListRS()
{
    ClearHerdListRS();
    jet::Database& db = *xavora::g_dbDataSet;
    const bool mgtSort = queryExists(db, QStringLiteral("MgtCodeSort"));

    // The status shown: from the animal's indicator, else from its last
    // movement.
    const QString status = QStringLiteral(
        "IIf(L.LSDeleteInd = 'D', 'DELETED', IIf(L.LSDeleteInd = 'N', 'NO EARTAG', IIf(S.MoveLSID Is Null, '', S.MoveSt)))");
    // Calvings are uses of the calving items: named by number, so that the
    // search goes by the item's index and not over every use on file.
    QStringList calvingItems;
    {
        jet::RecordsetPtr items =
            db.OpenRecordset(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'B'"), jet::dbOpenSnapshot);
        for (; !items->EOF_(); items->MoveNext()) calvingItems << QString::number(vb::NzLng(items->Fields(0L).Value()));
        items->Close();
    }
    if (calvingItems.isEmpty()) calvingItems << QStringLiteral("-1");
    const QString calvings = QStringLiteral("SELECT U.UseLSID, Count(*) AS Calvings FROM Usage AS U WHERE U.UseDSID IN (")
                             + calvingItems.join(QStringLiteral(", "))
                             + QStringLiteral(") AND U.UseType = 'U' GROUP BY U.UseLSID");
    // The ear-tag key is worked out on the animal's own row; the
    // management-code key is read from the data set's own query on its own,
    // so that only that key, and not every other column of that query, is
    // worked out for each animal.
    const bool keyByTagParts = xavora::g && xavora::pf && xavora::g->g_strHomeCountry == QStringLiteral("I");
    const QString earTagSort =
        keyByTagParts ? QStringLiteral("ET.EarTagSort") : ulvshared::EarTagSortKeySql(QStringLiteral("L.LSEarTag"));
    QString from = QStringLiteral("(Livestock AS L LEFT JOIN (") + lastMovementSql()
                   + QStringLiteral(") AS S ON L.LSIDNo = S.MoveLSID) LEFT JOIN (") + calvings
                   + QStringLiteral(") AS LC ON L.LSIDNo = LC.UseLSID");
    if (mgtSort)
        from = QStringLiteral("(") + from
               + QStringLiteral(") LEFT JOIN (SELECT LSIDNo AS MSLSIDNo, MgtCodeSort AS XMgtCodeSort FROM MgtCodeSort) AS MS "
                                "ON L.LSIDNo = MS.MSLSIDNo");
    // A Northern Ireland herd's key reads the tags' herd and animal numbers,
    // worked out in steps by the ear-tag join.
    if (keyByTagParts)
        from = QStringLiteral("(") + from + QStringLiteral(") ")
               + xavora::pf->EarTagSortJoin(QStringLiteral("L"), QString(), false, QStringLiteral("ET"));
    const QString subSql =
        QStringLiteral("SELECT L.LSIDNo, L.LSIDType, L.LSEarTag, L.LSMgtCode, L.LSName, L.LSPedNo, L.LSEID, L.LSSex, "
                       "L.LSDOB, ")
        + status + QStringLiteral(" AS St, S.MoveDate AS LastMoveDate, Nz(LC.Calvings, 0) AS Calvings, ") + earTagSort
        + QStringLiteral(" AS EarTagSort, ")
        + (mgtSort ? QStringLiteral("MS.XMgtCodeSort") : QStringLiteral("L.LSMgtCode")) + QStringLiteral(" AS MgtSort FROM ")
        + from + QStringLiteral(" WHERE L.LSIDType LIKE 'B*' AND L.LSDeleteInd <> 'R'");
    replaceQuery(db, HerdListSubQueryName(), subSql);

    const QString today = ulvshared::SqlDate(xavora::g->g_dtmToday.serial != 0 ? xavora::g->g_dtmToday : vb::Date(std::floor(vb::Now().serial)));
    const QString female = QStringLiteral("LSSex IN ('F', 'C', 'H')");
    const QString away = QStringLiteral("St IN ('SOLD', 'DEAD', 'OFF FARM')");
    const QString sql =
        QStringLiteral("SELECT LSIDNo, LSEarTag, EarTagSort AS LSEarTagSort, LSMgtCode, Nz(MgtSort, '') AS LSMgtCodeSort, "
                       "DateDiff('d', LSDOB, ")
        + today + QStringLiteral(") AS AgeInDays, Int(DateDiff('d', LSDOB, ") + today
        + QStringLiteral(") / 30.4375) AS AgeInMonths, LSSex AS Sex, LSName AS LSPedName, LSPedNo, Nz(LSEID, '') AS LSEID, "
                         "St AS CurrentStatus, (St = 'ALIVE') AS LiveFlag, IIf(")
        + female + QStringLiteral(", CStr(Calvings), '') AS LactNo, IIf(") + female
        + QStringLiteral(", Calvings, 0) AS LactNoSort, IIf(") + away
        + QStringLiteral(", Format(LastMoveDate, 'dd/mm/yy'), '') AS DateOffFarm, IIf(") + away
        + QStringLiteral(", CLng(Int(LastMoveDate)), 0) AS DateOffFarmSort, LSIDType FROM [") + HerdListSubQueryName()
        + QStringLiteral("] ORDER BY Nz(MgtSort, ''), LSMgtCode, LSEarTag");
    replaceQuery(db, HerdListQueryName(), sql);

    jet::RecordsetPtr rs = db.OpenRecordset(HerdListQueryName(), jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    herdList() = rs;
    builtFrom() = xavora::g_dbDataSet;
}

} // namespace Xav_Functions_Vorlen
