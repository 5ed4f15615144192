#pragma once
// The calendar day of a date at once, for code that writes many dates (the
// engine's SQL functions): the year, month and day that Year, Month and Day
// give, without a QDate made and taken apart for them.
#include "platform/vb/Date.h"

namespace vb {

void YearMonthDay(Date d, int& year, int& month, int& day);

} // namespace vb
