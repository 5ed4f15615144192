#pragma once
// Helpers the fertility engine's source files share.
#include "libs/animals/Identify.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <cstdint>

class Declarations;

namespace cfertility {

// The library's global state object; error 91 when the library is not bound.
Declarations& G(const char* proc);
// A field's date, date zero for Null or Empty.
vb::Date DateOf(const vb::Variant& v);
bool IsSet(vb::Date d);
// Whole calendar days from one date to another.
std::int32_t WholeDays(vb::Date from, vb::Date to);
// Days since 30 December 1899.
std::int32_t DayNumber(vb::Date d);

} // namespace cfertility
