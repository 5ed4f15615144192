// The description and year-end writes the set-up wizard and the description
// editor need, until the record layer's own versions take their place.
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

namespace DataBase_Update_Functions {

// Needs an open rsDescription and takes the number from the shared Control recordset. The use and
// sequence texts are stored as given.
bool AddDescription(const jet::RecordsetPtr& rsDescription, const QString& strText, const QString& strUse,
                    const QString& strSeq)
{
    try {
        auto& g = *xavora::g;
        const std::int32_t id = vb::CLng(g.g_rsControl->Fields(QStringLiteral("CFNextDes")).Value());
        rsDescription->AddNew();
        rsDescription->Fields(QStringLiteral("DesID")).SetValue(vb::Variant(id));
        rsDescription->Fields(QStringLiteral("DesDesc")).SetValue(vb::Variant(strText));
        rsDescription->Fields(QStringLiteral("DesUse")).SetValue(vb::Variant(strUse));
        rsDescription->Fields(QStringLiteral("DesSeq")).SetValue(vb::Variant(strSeq));
        // The row is saved before the counter is raised, so a failed insert leaves CFNextDes as it
        // was. With the counter at 57 the row gets 57 and the counter becomes 58.
        rsDescription->Update();
        g.g_rsControl->Edit();
        g.g_rsControl->Fields(QStringLiteral("CFNextDes")).SetValue(vb::Variant(id + 1));
        g.g_rsControl->Update();
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// Errors are not caught here; they reach the caller as exceptions.
bool SaveYearEnd(vb::Date dtmYearEnd, std::int32_t, std::int32_t lngLastInv, std::int32_t lngLastPay, bool blnNewest)
{
    if (!blnNewest) return true;
    // Descending order puts the latest year end first, so the Edit below falls on the newest row
    // and overwrites its date.
    jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT * FROM YearEnds ORDER BY YEDate DESC"), jet::dbOpenDynaset);
    if (rs->EOF_()) rs->AddNew();
    else rs->Edit();
    rs->Fields(QStringLiteral("YEDate")).SetValue(vb::Variant(dtmYearEnd));
    rs->Fields(QStringLiteral("YEStampBy")).SetValue(vb::Variant(std::int32_t(2)));
    // Zero means not given and leaves the stored value alone: 1500 and 0 change YELastInv but not
    // YELastPay.
    if (lngLastInv != 0) rs->Fields(QStringLiteral("YELastInv")).SetValue(vb::Variant(lngLastInv));
    if (lngLastPay != 0) rs->Fields(QStringLiteral("YELastPay")).SetValue(vb::Variant(lngLastPay));
    rs->Update();
    rs->Close();
    return true;
}

} // namespace DataBase_Update_Functions
