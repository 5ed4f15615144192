/*
 * Works out the working date when a data set opens and leaves it, with the first cattle type, in
 * the program's globals. SetWorkingDate looks up the type first, because the latest usage date is
 * sought for that type.
 */
#include "app/startup/Xav_Functions_Vorlen.h"

#include "app/Globals.h"
#include "app/startup/VarSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace Xav_Functions_Vorlen {

QString GetFirstBovineStockType()
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT STType FROM StockTypes WHERE STType LIKE 'B*' AND STBNoFlag = False ORDER BY STType"),
        jet::dbOpenSnapshot);
    const QString type = rs->EOF_() ? QString() : vb::NzStr(rs->Fields(0L).Value()).trimmed();
    rs->Close();
    return type;
}

vb::Date GetLastEventDate(const QString& strSTTypeIn)
{
    // A herd without cattle types arrives here with an empty type.
    if (strSTTypeIn.isEmpty()) return vb::Date();
    auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT Max(UseDate) FROM Usage WHERE UseLSIDType = ") +
                                                     ulvshared::SqlQuote(strSTTypeIn),
                                                 jet::dbOpenSnapshot);
    // Max over no records still gives one row, holding Null, so the Null test below is needed
    // besides EOF_.
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::Date(std::floor(vb::CDate(v).serial));
}

void SetWorkingDate(const WorkingDateRun& run, vb::Date* dtmLastActionOut)
{
    auto& g = *xavora::g;
    xavora::g_strFirstBovineType = GetFirstBovineStockType();
    const vb::Date today = vb::Date(std::floor(vb::Now().serial));
    if (g.g_dtmTodayTemp.serial != 0) {
        g.g_dtmToday = g.g_dtmTodayTemp;
        // Cleared once used, so the given date serves a single opening.
        g.g_dtmTodayTemp = vb::Date();
    } else {
        const vb::Date last = GetLastEventDate(xavora::g_strFirstBovineType);
        // With today 45010, a last event on 45000 gives 45000, and one on 45020 gives 45010.
        g.g_dtmToday = last.serial != 0 && last < today ? last : today;
    }
    if (run.blnBenchmarkRun) {
        // Taken before the benchmark date can lower it; other runs leave the caller's variable
        // untouched.
        if (dtmLastActionOut) *dtmLastActionOut = g.g_dtmToday;
        if (run.dtmBenchmarkDate.serial != 0 && vb::DateOnly(run.dtmBenchmarkDate) < g.g_dtmToday)
            g.g_dtmToday = vb::DateOnly(run.dtmBenchmarkDate);
    } else if (run.blnBlockReportRun) {
        if (run.dtmBlockReportDate.serial != 0 && vb::DateOnly(run.dtmBlockReportDate) < g.g_dtmToday)
            g.g_dtmToday = vb::DateOnly(run.dtmBlockReportDate);
    }
    // Comes last because the average price start dates are counted back from the final working
    // date.
    VarSet::SetWorkingDateGlobals(g.g_dtmToday);
}

} // namespace Xav_Functions_Vorlen
