#pragma once
// The herd-summary figures that are built per animal and per month while a
// data set opens, and that the main screen's dashboard and the printed herd
// summary read; BuildDaysOnFarmData builds them.
#include "app/main/UnattendedRuns.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace xavora {

// Per animal (LSIDNo): by month index 0..9 (0..12 with the diagnostic dump),
// the three fixed-width records 1, 2 and 3 (here at [month][0..2]).  A month
// the animal was not processed in holds empty texts.
using MonthlyAnimalRecords = std::vector<std::array<QString, 3>>;
extern std::map<std::int32_t, MonthlyAnimalRecords> g_dicMonthlyAnimalRecords;

// One service of an animal: its date, the date of its previous service or
// calving (its birth before the first) and its month index.  A service
// whose date is not a date ends the animal's list.
struct AnimalService {
    vb::Variant dtmService;
    vb::Variant dtmPrevious;
    std::int32_t intMonth = 0;
};
extern std::map<std::int32_t, std::vector<AnimalService>> g_dicAnimalServices;

// Bulk-tank milk of months m to m+3 at element m (only for data sets without
// individual milk recordings; else all 0).
extern std::array<float, 10> g_sngBulkTankMilk4Month;

// The latest milk-recording date of the main enterprise (date 0 when none)
// and whether a benchmarking run is going on (the dashboard then draws
// nothing) are the unattended runs' globals (app/main/UnattendedRuns.h).

// The dashboard's graphs as the last full build left them: key "n|title|SG"
// (a stacked graph's sections) or "n|title|AG" (a gauge's report values).
extern vb::DictionaryPtr g_dicDashboardGraphs;

} // namespace xavora

namespace Xav_Functions_Vorlen {

// The open data set's name for captions: g_strCurrentDataSet without a
// leading installation user number and "-", every "&" doubled.
QString GetDataSetCaption();

// Builds afresh, for the herd of a stock type (empty: the first cattle
// type): the herd list, the fertility action lists of g (g_dicNotSeenBulling
// ...) through the whole-herd fertility run as at the working date, and the
// herd-month data (the month records, service lists, due dates, bulk-tank
// figures and last recording dates; HerdMonthData.h).  Without an open data
// set everything is emptied.  In an unattended run an error ends the build
// with the data set's run message "Error Loading Data (...)".
void BuildDaysOnFarmData(const QString& strLSType = QString());

} // namespace Xav_Functions_Vorlen
