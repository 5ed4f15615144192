// Stand-in for the delivery-address query of the customer queries, until they are built.
#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "platform/jet/Database.h"

namespace Data_Handling {

jet::RecordsetPtr LoadDeliveryAddressesRS(long lngParentNAID)
{
    return xavora::g_dbDataSet->OpenRecordset(
        QStringLiteral("SELECT NAID, NAAdd1, NAAdd2, NAVillage, NATown, NACounty, NAPostcode FROM Customers WHERE NAParent = %1 AND NAParent <> -1 ORDER BY NAID")
            .arg(lngParentNAID),
        jet::dbOpenSnapshot);
}

} // namespace Data_Handling
