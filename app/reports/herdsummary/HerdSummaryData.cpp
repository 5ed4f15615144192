/*
 * Holds the shared tables of the herd summary, turns the open data set's name into a caption, and
 * empties the per-animal and per-month figures. The tables are globals, so a reset here is seen by
 * each reader of them.
 */
#include "app/reports/herdsummary/HerdSummaryData.h"

#include "app/Globals.h"
#include "libs/shared/state/Declarations.h"

namespace xavora {

std::map<std::int32_t, MonthlyAnimalRecords> g_dicMonthlyAnimalRecords;
std::map<std::int32_t, std::vector<AnimalService>> g_dicAnimalServices;
std::array<float, 10> g_sngBulkTankMilk4Month{};
vb::DictionaryPtr g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();

} // namespace xavora

namespace Xav_Functions_Vorlen {

QString GetDataSetCaption()
{
    QString s = xavora::g ? xavora::g->g_strCurrentDataSet : QString();
    if (xavora::g) {
        const QString prefix = xavora::g->MY_USER_NO + QLatin1Char('-');
        // An empty user number would make the prefix a bare "-" and cut the dash off "-Moor".
        if (!xavora::g->MY_USER_NO.isEmpty() && s.startsWith(prefix)) s = s.mid(prefix.size());
    }
    // Doubled, since a caption takes a single ampersand as a shortcut mark.
    return s.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void BuildDaysOnFarmData(const QString& strLSType)
{
    (void)strLSType;
    // The global object must exist by now; unlike the caption, this does not test for it.
    auto& g = *xavora::g;
    for (auto* dic : {&g.g_dicNotSeenBulling, &g.g_dicNotServed, &g.g_dicReturnList, &g.g_dicDueForPD,
                      &g.g_dicDueToDryByDue, &g.g_dicDueToDryByCalved, &g.g_dicDueToCalve, &g.g_dicAssumedPDPlus,
                      &g.g_dicNotInCalf, &g.g_dicCalved, &g.g_dicDue, &g.g_dicVetActionRequired,
                      &g.g_dicEventAfterPDPlus})
        *dic = std::make_shared<vb::Dictionary>();
    xavora::g_dicMonthlyAnimalRecords.clear();
    xavora::g_dicAnimalServices.clear();
    xavora::g_sngBulkTankMilk4Month.fill(0.0f);
    xavora::g_dtmLastMilkRecording = vb::Date();
}

} // namespace Xav_Functions_Vorlen
