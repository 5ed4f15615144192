// Fertility data and days at risk of the animals.  The fertility engine and
// the days-at-risk figures are not kept yet, so there is nothing to refresh.
#include "libs/animals/fertility/CAniHandling.h"

void CAniHandling::GatherFertilityData(const vb::Variant&, std::int32_t, const QString&, std::int32_t, const QString&,
                                       std::int32_t, bool)
{
}

void CAniHandling::SetLivestockDaysAtRisk(const QString&, std::int32_t) {}
