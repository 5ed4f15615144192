// Look-ups of services and fertility events of one animal.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Recordset.h"

namespace Animal_Reports {

bool FindMatchingService(std::int32_t lngLSIDNo, vb::Date dtmDate, vb::Variant& vntItemOut, float& sngGroupSizeOut,
                         int, std::int32_t, bool& blnFoundOut, std::int32_t& lngUseIDOut, vb::Date& dtmServiceOut,
                         std::int32_t& lngWeeksOut)
{
    vntItemOut = vb::Variant(0);
    sngGroupSizeOut = 0;
    blnFoundOut = false;
    lngUseIDOut = 0;
    dtmServiceOut = vb::Date();
    lngWeeksOut = 0;

    jet::Database& db = *xavora::g_dbDataSet;
    const QString day = ulvshared::SqlDate(vb::DateOnly(dtmDate));
    // The latest service before the date ...
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT TOP 1 Usage.UseID, Usage.UseDate, Usage.UseDSID, Usage.UseLSSize FROM Usage "
                       "INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE Usage.UseLSID = %1 AND "
                       "Usage.UseType = 'U' AND Usage.UseDate < %2 AND (Deadstock.DSFixed IN ('U', 'R') OR "
                       "Usage.UseDSIDType = 'ZI') ORDER BY Usage.UseDate DESC, Usage.UseID DESC")
            .arg(lngLSIDNo)
            .arg(day),
        jet::dbOpenSnapshot);
    if (rs->EOF_()) {
        rs->Close();
        return false;
    }
    const std::int32_t useID = vb::NzLng(rs->Fields(QStringLiteral("UseID")).Value());
    const vb::Date serviceDate = vb::DateOnly(vb::CDate(rs->Fields(QStringLiteral("UseDate")).Value()));
    const vb::Variant item = rs->Fields(QStringLiteral("UseDSID")).Value();
    const float size = static_cast<float>(vb::NzDbl(rs->Fields(QStringLiteral("UseLSSize")).Value()));
    rs->Close();

    // ... with no calving between it and the date.
    jet::RecordsetPtr calvings = db.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM Usage INNER JOIN Deadstock ON Usage.UseDSID = Deadstock.DSIDNo WHERE "
                       "Usage.UseLSID = %1 AND Deadstock.DSFixed = 'B' AND Usage.UseDate > %2 AND Usage.UseDate < %3")
            .arg(lngLSIDNo)
            .arg(ulvshared::SqlDate(serviceDate), day),
        jet::dbOpenSnapshot);
    const long between = vb::NzLng(calvings->Fields(0L).Value());
    calvings->Close();
    if (between > 0) return false;

    blnFoundOut = true;
    lngUseIDOut = useID;
    dtmServiceOut = serviceDate;
    vntItemOut = item;
    sngGroupSizeOut = size;
    lngWeeksOut = static_cast<std::int32_t>(vb::DateDiff(QStringLiteral("ww"), serviceDate, vb::DateOnly(dtmDate), 1));
    return true;
}

} // namespace Animal_Reports
