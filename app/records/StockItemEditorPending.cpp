// Stand-ins of the rescaling of an item's quantities and of the rewrite of an
// item's trading account and a group's profit account, until the stock and bulk account change records give them.
#include "app/records/StockItemRecords.h"

namespace DeadStockTest {
void RescaleDSQuantities(std::int32_t, double, double, std::int32_t) {}
} // namespace DeadStockTest

namespace Block_Update_Delete {
bool ChangeDSTradingAc(std::int32_t, const QString&, forms::Form*) { return true; }
bool ChangeLSGroupProfitAc(const QString&, std::int32_t, const QString&, forms::Form*) { return true; }
} // namespace Block_Update_Delete
