// The fertility action table of the fixture herd XAVORA_BENCH_HERD names
// (copied first): the herd's planned actions gathered from the selection of
// its living cattle, and apart from that the table filled from them; goal
// for the filling: under 0.3 s.
#include "app/Globals.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

namespace fertility_action_table_bench {

namespace {

// Times two stages of one report on a copy of the fixture herd: gathering the planned actions,
// then writing them to a grid. Both benchmarks save the same base query of living cattle and pass
// its name to the gathering call. The first repeats all of that in its timed loop; the second does
// it once beforehand and times the grid alone. One fixed date serves the opening, the gathering
// and the filling, so results do not depend on the day of the run.
const vb::Date kBenchToday = vb::DateSerial(2025, 12, 31);

// The living cattle saved as the report's base query; its name.
QString SaveLivingCattle()
{
    clsAniSelectSQL sel;
    sel.Selection->LSIDType = QStringLiteral("B");
    sel.Selection->Status = ASL_ALIVE;
    sel.Returns->MgtCode = true;
    sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASE") + xavora::g->g_strPCID;
    const QString name = QStringLiteral("TEMP_ANI_SELECT_BASE") + xavora::g->g_strPCID;
    const QString sql = sel.sql();
    // The name is the same on every pass, so the query left by the pass before is dropped before
    // it is created again.
    xavora::DAO_ADO->DBDeleteTempQuery(name);
    xavora::g_dbDataSet->CreateQueryDef(name, sql);
    return name;
}

void BM_FertilityActionTableData(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(kBenchToday);
    if (!herd.ok) {
        // SkipWithError only marks the run; the return keeps the code below from using a herd that
        // did not open.
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    ulvanimals::g = xavora::g;
    // Every dialog request gets a default answer, so a message cannot hold up the timing; the
    // empty answerer at the end takes this off again.
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    long actions = 0;
    for (auto _ : state) {
        const QString base = SaveLivingCattle();
        // New objects on each pass, so nothing gathered earlier is reused.
        CAniHandling handling;
        std::shared_ptr<jet::ado::Recordset> rs;
        vb::DictionaryPtr days;
        handling.GetFertilityActionTableData(rs, kBenchToday, days, base, QStringLiteral("B1"));
        actions = rs ? rs->RecordCount() : 0;
    }
    state.counters["actions"] = double(actions);
    forms::Dialogs::SetAnswerer({});
}

void BM_FertilityActionTableFilled(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(kBenchToday);
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    ulvanimals::g = xavora::g;
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    CAniHandling handling;
    std::shared_ptr<jet::ado::Recordset> rs;
    vb::DictionaryPtr days;
    // Gathered once, outside the timing; rs and days then serve every pass.
    handling.GetFertilityActionTableData(rs, kBenchToday, days, SaveLivingCattle(), QStringLiteral("B1"));
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    for (auto _ : state) {
        // Set again so that each pass starts from the gathered records, whatever the formatting
        // leaves in this member.
        r.m_rsADORptData = rs;
        r.FormatFertilityActionTableData(kBenchToday, days, state.range(0) != 0);
    }
    state.counters["actions"] = double(rs ? rs->RecordCount() : 0);
    state.counters["rows"] = double(grid.Rows());
    forms::Dialogs::SetAnswerer({});
}

} // namespace

} // namespace fertility_action_table_bench

BENCHMARK(fertility_action_table_bench::BM_FertilityActionTableData)->Unit(benchmark::kMillisecond)->Iterations(3);
// The argument becomes the flag of the formatting call: 0 gives false, 1 gives true.
BENCHMARK(fertility_action_table_bench::BM_FertilityActionTableFilled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
