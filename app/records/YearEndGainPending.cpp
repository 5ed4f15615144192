// Stand-in for the year-end stock-take gain until the year-end accruals are
// built beside it: nothing is moved.
#include "app/records/DataBase_Update_Functions.h"

namespace DataBase_Update_Functions {
void Amend_YE_Quantity_Gain(std::int32_t, std::int32_t, std::int32_t, float, const vb::Currency&, bool) {}
} // namespace DataBase_Update_Functions
