// Stand-in until the usage record services land (see Data_Handling.h).
#include "app/records/Data_Handling.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/jet/Database.h"

namespace Data_Handling {

// Gives the unchecked Usage rows linked to lngUseID, where the item's DSFixed is '2', one common
// date counted from the event: 1 March with lngDays 10 puts them all on 11 March.
void RedateVetActionRecords(std::int32_t lngUseID, std::int32_t lngDays, const QString& /*strDesc*/,
                            const vb::Variant& dtmEventDate, bool /*blnNoFertility*/)
{
    // Zero days leaves the dates standing.
    if (lngDays == 0) return;
    xavora::g_dbDataSet->Execute(
        QStringLiteral("UPDATE Usage SET UseDate = #%1# WHERE UseLink = %2 AND Not UseChecked AND UseDSID IN "
                       "(SELECT DSIDNo FROM Deadstock WHERE DSFixed = '2')")
            .arg(xavora::pf->DateToUSstr(vb::Date(vb::CDate(dtmEventDate).serial + lngDays)))
            .arg(lngUseID),
        jet::dbFailOnError);
}

} // namespace Data_Handling
