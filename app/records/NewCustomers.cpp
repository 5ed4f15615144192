// Adding a customer row from a recordset, and the sort code of a business name.
#include "app/records/ChoiceLists.h"
#include "app/records/DataBase_Update_Functions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "libs/shared/customers/clsCustomerFunctions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace DataBase_Update_Functions {

// Adds a customer row from a filled recordset and makes sort codes from business names. A
// vb::Error while adding doesn't reach the caller: a pending edit is cancelled, a message is shown
// unless silence was asked for, and 0 comes back in place of the new number.
std::int32_t AddCustomerRecord(const jet::RecordsetPtr& rsNew, bool blnSilent)
{
    try {
        if (!rsNew) vb::Raise(91, QStringLiteral("AddCustomerRecord"));
        return xavora::pf->AddNewCustomer(rsNew);
    } catch (const vb::Error&) {
        try {
            // A null recordset lands here too, through the error raised above, hence the test
            // before EditMode.
            if (rsNew && rsNew->EditMode() != 0) rsNew->CancelUpdate();
        } catch (const vb::Error&) {
        }
        if (!blnSilent)
            modResize::MsgBoxCenterOnForm(QStringLiteral("An error occurred whilst adding the customer.\r\n\r\n"
                                                         "New Customer NOT Added!"),
                                          forms::vbExclamation, xavora::g->g_strProgName);
        return 0;
    }
}

} // namespace DataBase_Update_Functions

namespace Customer_Functions {

QString MakeSortCode(const QString& strBusName)
{
    // A temporary object does the work when the shared one isn't set up, so this can be called
    // before the globals exist.
    if (xavora::g && xavora::g->C_customerFunctions) return xavora::g->C_customerFunctions->CreateSortCode(strBusName);
    return clsCustomerFunctions().CreateSortCode(strBusName);
}

} // namespace Customer_Functions
