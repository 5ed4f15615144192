#include "app/reports/summaries/HerdSummaryData.h"

#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/reports/summaries/HerdMonthData.h"
#include "app/startup/Xav_Functions_Vorlen.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "platform/vb/Error.h"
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
        if (!xavora::g->MY_USER_NO.isEmpty() && s.startsWith(prefix)) s = s.mid(prefix.size());
    }
    return s.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void BuildDaysOnFarmData(const QString& strLSType)
{
    auto& g = *xavora::g;
    // Fresh fertility lists: the whole-herd run fills them again.
    for (auto* dic : {&g.g_dicNotSeenBulling, &g.g_dicNotServed, &g.g_dicReturnList, &g.g_dicDueForPD,
                      &g.g_dicDueToDryByDue, &g.g_dicDueToDryByCalved, &g.g_dicDueToCalve, &g.g_dicAssumedPDPlus,
                      &g.g_dicNotInCalf, &g.g_dicCalved, &g.g_dicDue, &g.g_dicVetActionRequired,
                      &g.g_dicEventAfterPDPlus})
        *dic = std::make_shared<vb::Dictionary>();
    auto clearMonthData = [] {
        xavora::g_dicMonthlyAnimalRecords.clear();
        xavora::g_dicAnimalServices.clear();
        xavora::g_dicDueDates.clear();
        xavora::g_sngBulkTankMilk4Month.fill(0.0f);
        xavora::g_dtmLastMilkRecording = vb::Date();
    };
    if (!xavora::g_dbDataSet) {
        clearMonthData();
        return;
    }
    const QString type = strLSType.isEmpty() ? GetFirstBovineStockType() : strLSType;
    try {
        // The herd list (the animal finder) is built afresh with the herd's data.
        BuildHerdListRS();
        // The whole-herd fertility run: the action lists as at the working date.
        CAniHandling handling;
        handling.GatherFertilityData(vb::Variant(), 0, type.isEmpty() ? QStringLiteral("B") : type);
        // While the fertility run is held back (an import writing a herd), the
        // month data wait with it.
        if (!type.isEmpty() && !g.g_NoFertility) BuildHerdMonthData(type);
        else clearMonthData();
    } catch (const vb::Error& e) {
        // An unattended run goes on with the next data set.
        if (!xavora::g_blnBenchmarkRun && !xavora::g_blnBlockReportRun) throw;
        xavora::g_strRunMessage = QStringLiteral("Error Loading Data (") + e.Description() + QLatin1Char(')');
    }
}

} // namespace Xav_Functions_Vorlen
