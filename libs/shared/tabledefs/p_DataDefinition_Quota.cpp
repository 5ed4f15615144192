// Milk quota records: quota settings per enterprise, monthly quota and
// production per enterprise, and the monthly herd, income and feed figures.
#include "libs/shared/tabledefs/p_DataDefinition.h"
#include "libs/shared/tabledefs/p_DataDefinition_Tables.h"

namespace xavdefs {
namespace {

// QMCFEnterprise is required without a default, so an insert must name it, though '' is accepted.
// With no index, nothing prevents two rows for one enterprise. New rows start with 60 dry days and
// a calving index of 400; the four quota pairs hold whole litres and a Single for fat, and start
// at 0.
const TableSpec kQMControl{"QMControl", {
    {"QMCFEnterprise", Text, 2, true, true, nullptr},
    {"QMCFLastRecordingDate", DateTime, 0, true, false, "#1/1/1961#"},
    {"QMCFDefaultDryDays", Long, 0, true, false, "60"},
    {"QMCFDefaultCalvingIndex", Long, 0, true, false, "400"},
    {"QMCFQuotaType", Long, 0, true, false, "0"},
    {"QMCFQuotaLitres1", Long, 0, true, false, "0"},
    {"QMCFQuotaFat1", Single, 0, true, false, "0"},
    {"QMCFQuotaLitres2", Long, 0, true, false, "0"},
    {"QMCFQuotaFat2", Single, 0, true, false, "0"},
    {"QMCFQuotaLitres3", Long, 0, true, false, "0"},
    {"QMCFQuotaFat3", Single, 0, true, false, "0"},
    {"QMCFQuotaLitres4", Long, 0, true, false, "0"},
    {"QMCFQuotaFat4", Single, 0, true, false, "0"},
}, {}};

// QMPrimary is unique but lacks the Primary flag, so the table has no primary key in spite of the
// index name. It refuses a second row for 2020, 1, 'B1' but accepts 2020, 1, 'B2'. Nulls cannot
// slip past it, since its three fields are themselves required. The single-field indexes allow
// duplicates.
const TableSpec kQMEnterprise{"QMEnterprise", {
    {"QMEYearID", Long, 0, true, false, "0"},
    {"QMEMonthID", Long, 0, true, false, "0"},
    {"QMEEnterprise", Text, 2, true, true, nullptr},
    {"QMEPlusCow", Single, 0, true, false, "0"},
    {"QMEPlusHeif", Single, 0, true, false, "0"},
    {"QMEActualLitres", Long, 0, true, false, "0"},
    {"QMEActualFat", Single, 0, true, false, "0"},
    {"QMEActualProtein", Single, 0, true, false, "0"},
    {"QMECowKg", Double, 0, true, false, "0"},
    {"QMEHeiferKg", Double, 0, true, false, "0"},
    {"QMEQuotaFat", Single, 0, true, false, "0"},
    {"QMEQuotaProtein", Single, 0, true, false, "0"},
    {"QMELtrAdj", Single, 0, true, false, "0"},
    {"QMEFatAdj", Single, 0, true, false, "0"},
    {"QMEStdAdj", Single, 0, true, false, "0"},
}, {
    {"QMEPrimary", {"QMEYearID", "QMEMonthID", "QMEEnterprise"}, Unique},
    {"QMEYearID", {"QMEYearID"}},
    {"QMEMonthID", {"QMEMonthID"}},
    {"QMEEnterprise", {"QMEEnterprise"}},
}};

// Explicit positions: 1 to 6, then 17 to 42.
const TableSpec kQuota{"Quota", {
    {"QMYearID", Long, 0, true, false, "0", 1},
    {"QMMonthID", Long, 0, true, false, "0", 2},
    {"QMBlockHeif", Long, 0, true, false, "0", 3},
    {"QMBlockCow", Long, 0, true, false, "0", 4},
    {"QMBlock2ndLact", Long, 0, true, false, "0", 5},
    {"QMBlockCull", Long, 0, true, false, "0", 6},
    {"QMMilkIncome", Currency, 0, true, false, "0", 17},
    {"QMPencePerLitre", Single, 0, true, false, "0", 18},
    {"QMC1TConsumed", Single, 0, true, false, "0", 19},
    {"QMC2TConsumed", Single, 0, true, false, "0", 20},
    {"QMC3TConsumed", Single, 0, true, false, "0", 21},
    {"QMC4TConsumed", Single, 0, true, false, "0", 22},
    {"QMF1TConsumed", Single, 0, true, false, "0", 23},
    {"QMF2TConsumed", Single, 0, true, false, "0", 24},
    {"OZR+", Single, 0, true, false, "0", 25},
    {"QMC1KgConsumed", Single, 0, true, false, "0", 26},
    {"QMC2KgMConsumed", Single, 0, true, false, "0", 27},
    {"QMC2KgDConsumed", Single, 0, true, false, "0", 28},
    {"QMC3KgMConsumed", Single, 0, true, false, "0", 29},
    {"QMC3KgDConsumed", Single, 0, true, false, "0", 30},
    {"QMC4KgMConsumed", Single, 0, true, false, "0", 31},
    {"QMC4KgDConsumed", Single, 0, true, false, "0", 32},
    {"QMF1KgMConsumed", Single, 0, true, false, "0", 33},
    {"QMF1KgDConsumed", Single, 0, true, false, "0", 34},
    {"QMF2KgMConsumed", Single, 0, true, false, "0", 35},
    {"QMF2KgDConsumed", Single, 0, true, false, "0", 36},
    {"QMC1Cost", Currency, 0, true, false, "0", 37},
    {"QMC2Cost", Currency, 0, true, false, "0", 38},
    {"QMC3Cost", Currency, 0, true, false, "0", 39},
    {"QMC4Cost", Currency, 0, true, false, "0", 40},
    {"QMF1Cost", Currency, 0, true, false, "0", 41},
    {"QMF2Cost", Currency, 0, true, false, "0", 42},
}, {
    {"QMPrimary", {"QMYearID", "QMMonthID"}, Unique},
    {"QMYearID", {"QMYearID"}},
    {"QMMonthID", {"QMMonthID"}},
}};

} // namespace

// Listed in the order in which Create_TblDef_Quota creates them.
std::vector<const TableSpec*> QuotaTables() { return {&kQMControl, &kQMEnterprise, &kQuota}; }

} // namespace xavdefs

using namespace xavdefs;

// Creates three tables, not just the one it is named after. There is no transaction here, so a
// failure part way leaves the earlier tables in the data set.
void p_DataDefinition::Create_TblDef_Quota(jet::Database& db)
{
    // If QMControl already exists the method ends here with nothing added, so repeating the call
    // after a partial run does not complete the set.
    ApplyTable(db, kQMControl);
    ApplyTable(db, kQMEnterprise);
    // The table has 32 fields though the last position is 42: six at 1 to 6 and 26 at 17 to 42.
    // SQL must write the field "OZR+" in square brackets, or the plus sign is read as an operator.
    // QMPrimary allows one row for a year and month.
    ApplyTable(db, kQuota);
}
