// Stand-in for the group feeding's marker list until it is built: no markers.
#include "app/records/DataCheck.h"

#include "app/Globals.h"
#include "platform/jet/Database.h"

namespace Feed_Handling {

void LoadGroupFeedMarkersRS(const QString&, const QString&, jet::RecordsetPtr& rsMarkers, bool, CheckResetProgress*,
                            bool)
{
    if (!rsMarkers)
        rsMarkers = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT DISTINCT 'DA' & UseID AS GroupUsageMarker FROM Usage WHERE UseID = -1"),
            jet::dbOpenSnapshot);
}

} // namespace Feed_Handling
