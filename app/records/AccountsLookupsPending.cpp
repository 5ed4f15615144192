// Stand-ins until the accounts lookups land (see DataBase_Update_Functions.h):
// an order week from Sunday to Saturday.
#include "app/records/DataBase_Update_Functions.h"

namespace DataBase_Update_Functions {

void LoadSOPWeek() {}

void GetSOPWeekRange(vb::Date dtmDate, vb::Date& dtmWeekStart, vb::Date& dtmWeekEnd, bool& blnLastDay)
{
    const int w = vb::Weekday(dtmDate);
    blnLastDay = w == 7;
    dtmWeekEnd = vb::Date(vb::DateOnly(dtmDate).serial + (7 - w) + 86399.0 / 86400.0);
    dtmWeekStart = vb::Date(vb::DateOnly(dtmWeekEnd).serial - 6);
}

} // namespace DataBase_Update_Functions
