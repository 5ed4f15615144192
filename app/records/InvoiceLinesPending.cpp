// Stand-in for the linked-records check of invoice lines until its own
// implementation is in: it allows.
#include "app/records/InvoiceLedger.h"

namespace Data_Handling {

bool DSIL(jet::RecordsetPtr&, jet::RecordsetPtr&, std::int32_t, QString&, QString&, forms::Form*, bool, bool)
{
    return true;
}

} // namespace Data_Handling
