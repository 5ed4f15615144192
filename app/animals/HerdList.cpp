#include "app/animals/HerdList.h"

#include "app/Globals.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"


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

    // The cattle of the data set through the animal selection, with the
    // columns the list shows.
    clsAniSelectSQL sel;
    sel.SubQueryName = HerdListSubQueryName();
    sel.Selection->LSIDType = QStringLiteral("B");
    for (bool* flag : {&sel.Returns->EarTag, &sel.Returns->MgtCode, &sel.Returns->EID, &sel.Returns->PedDetail,
                       &sel.Returns->CurrentStatus, &sel.Returns->DestinationData, &sel.Returns->LactNo,
                       &sel.Returns->LSType})
        *flag = true;
    const QString selection = sel.sql();
    if (queryExists(db, HerdListQueryName())) db.QueryDefs().Delete(HerdListQueryName());
    db.CreateQueryDef(HerdListQueryName(), selection);

    const QString female = QStringLiteral("TQ.SexReal = 'F'");
    const QString sql =
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSEarTag AS LSEarTag, TQ.XLSEarTagSort AS LSEarTagSort, "
                       "TQ.XLSMgtCode AS LSMgtCode, TQ.XLSMgtCodeSort AS LSMgtCodeSort, TQ.AgeInDays, TQ.AgeInMonths, "
                       "TQ.Sex, TQ.XLSPedName AS LSPedName, TQ.XLSPedNo AS LSPedNo, Nz(TQ.XLSEID, '') AS LSEID, "
                       "UCase(TQ.CurrentStatus) AS CurrentStatus, (UCase(TQ.CurrentStatus) = 'ALIVE') AS LiveFlag, IIf(")
        + female + QStringLiteral(", CStr(TQ.LactNo), '') AS LactNo, IIf(") + female
        + QStringLiteral(", TQ.LactNo, 0) AS LactNoSort, IIf(TQ.DateOffFarmSort > 0, Format(CDate(TQ.DateOffFarmSort), "
                         "'dd/mm/yy'), '') AS DateOffFarm, TQ.DateOffFarmSort, TQ.XLSIDType AS LSIDType FROM [")
        + HerdListQueryName() + QStringLiteral("] AS TQ ORDER BY TQ.XLSMgtCodeSort, TQ.XLSMgtCode, TQ.XLSEarTag");
    jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    if (!rs->EOF_()) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    herdList() = rs;
    builtFrom() = xavora::g_dbDataSet;
}

} // namespace Xav_Functions_Vorlen
