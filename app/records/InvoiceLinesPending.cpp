// Stand-ins for the stock-date year check and the linked-records check of
// invoice lines until their own implementations are in: both allow.
#include "app/records/InvoiceLedger.h"

namespace Data_Handling {

bool CheckOnOffDateYears(std::int32_t, const QString&, const vb::Variant&, const vb::Variant&, QString&, bool,
                         const vb::Variant&, const vb::Variant&)
{
    return true;
}

bool DSIL(jet::RecordsetPtr&, jet::RecordsetPtr&, std::int32_t, QString&, QString&, forms::Form*, bool, bool)
{
    return true;
}

} // namespace Data_Handling
