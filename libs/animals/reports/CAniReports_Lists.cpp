#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAnimals, CAniReports, CAniReports)

jet::RecordsetPtr CAniReports::LoadAniSelectGridRecords2(const QString& strLSType)
{
    auto g = ulvanimals::g;
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("CAniReports: LoadAniSelectGridRecords2"));
    clsAniSelectSQL selection;
    selection.SubQueryName = g->g_strPCID + QStringLiteral("TEMP_ANI_GRID_SUBQ");
    selection.Selection->LSIDType = strLSType;
    auto& r = *selection.Returns;
    r.EarTag = r.MgtCode = r.LSType = r.DOBDetail = r.PedDetail = r.EID = r.CurrentStatus = true;
    const QString sql = selection.sql();
    // The herd list's own column names over the selection.
    jet::Database& db = *g->DBDll;
    const QString name = g->g_strPCID + QStringLiteral("TEMP_ANI_GRID_Q");
    try {
        db.QueryDefs().Delete(name);
    } catch (const vb::Error&) {
        // there was none of that name
    }
    db.CreateQueryDef(name, sql);
    return db.OpenRecordset(QStringLiteral("SELECT XLSIDNo AS LSIDNo, XLSEarTag AS LSEarTag, XLSMgtCode AS LSMgtCode, "
                                           "XLSIDType AS LSIDType, XLSSex AS LSSex, XLSDOB AS LSDOB, "
                                           "XLSPedName AS LSPedName, XLSEID AS LSEID, CurrentStatus FROM [") +
                                name + QStringLiteral("] ORDER BY XLSMgtCodeSort, XLSIDNo"),
                            jet::dbOpenSnapshot);
}
