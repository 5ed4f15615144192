// Stand-in of the list of management units in use, until the accounts
// look-ups give it.
#include "app/Globals.h"
#include "app/records/Accounts_Functions.h"
#include "platform/jet/Database.h"

namespace Accounts_Functions {
void LoadCostUnitsRS(jet::RecordsetPtr& rsOut)
{
    rsOut = xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT DISTINCT CCCostUnit AS CostUnit FROM CostCentre WHERE CCCostUnit <> '' UNION SELECT "
                       "CCGCostUnit FROM CostCentreGroup WHERE CCGCostUnit <> ''"),
        jet::dbOpenSnapshot);
}
} // namespace Accounts_Functions
