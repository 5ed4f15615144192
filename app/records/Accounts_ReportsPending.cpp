// Stand-ins until the record layer's own definitions arrive: the capital-flow
// figures hold no rows, the fertility headings are not saved, the reminder
// days are written as they are, and the check and reset shows the notice.
#include "app/records/Accounts_Reports.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"

#include "app/utilities/Public_Functions.h"
#include "platform/jet/Recordset.h"

namespace Accounts_Reports {

std::shared_ptr<jet::ado::Recordset> LoadCapitalFlowRS(const vb::Variant&, const vb::Variant&, bool, QString& strSQL,
                                                       bool)
{
    strSQL.clear();
    return nullptr;
}

} // namespace Accounts_Reports

namespace DataBase_Update_Functions {

std::int32_t SaveFertHeading(std::int32_t, const QString&) { return 0; }

void ChangeDSReminderDays(const jet::RecordsetPtr& rsDeadstock, std::int32_t lngDays, std::int32_t intWhich)
{
    if (!rsDeadstock) return;
    rsDeadstock->Fields(intWhich == 2 ? QStringLiteral("DSVetChkInterval") : QStringLiteral("DSChkInterval"))
        .SetValue(vb::Variant(static_cast<std::int32_t>(lngDays)));
}

} // namespace DataBase_Update_Functions

namespace Data_Handling {

void CheckAndResetData(forms::Form* frmOwner, const QString&) { Public_Functions::ShowNotYetAvailable(frmOwner); }

} // namespace Data_Handling
