#pragma once
// What the herd-month build (Xav_Functions_Vorlen::BuildDaysOnFarmData) leaves
// beside the month records, service lists and bulk-tank figures of
// HerdSummaryData.h: each animal's expected calving date as the fertility
// engine held it after her last event.
#include "platform/vb/Date.h"

#include <cstdint>
#include <map>

namespace xavora {

// Animal number to expected calving date; only animals that have one.
// Replaced whole by each build (empty before the first).
extern std::map<std::int32_t, vb::Date> g_dicDueDates;

} // namespace xavora

namespace Xav_Functions_Vorlen {

// The herd-month data alone (month records, services, due dates, bulk-tank
// figures, the last recording dates) of the animals of the stock type whose
// stays reach into the ten month slots, without the whole-herd fertility run
// and the herd list that BuildDaysOnFarmData runs with it.  The days-on-farm
// records are emptied: the herd health analysis builds them when it first
// needs them.
void BuildHerdMonthData(const QString& strLSIDType);

} // namespace Xav_Functions_Vorlen
