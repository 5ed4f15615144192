// The movement history and the herd reconciliation laid out on the report
// screen's grid for the whole fixture herd (goal for each: under 1 s).
// XAVORA_BENCH_HERD names the fixture data set (copied first, never
// written); run it with each of the fixture sizes to see how the cost grows.
//
// - MovementHistory: the movement list query of every cattle movement in
//   movement-report form over the selection of the herd's cattle, bound to the grid
//   and laid out (re-tag and holding rows); the query is timed apart.
// - Reconciliation: the herd on the fixture's working date (the farm audit,
//   type 3, and the statement, type 2), built, bound and laid out; the
//   layout of rows already built is timed apart.
#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace movement_grids_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);
const QString kSelection = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");

// The fixture opened for one benchmark, with the screen's selection of the
// herd's cattle saved as its base query (the dam, sire and scheme columns
// the reconciliation compares, the breed and colour the movement list shows).
struct Herd {
    benchdataset::OpenedHerd data{kToday};
    bool ok = false;
    Herd()
    {
        if (!data.ok) return;
        ulvanimals::g = xavora::g;
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
        for (bool* flag : {&sel.Returns->DamDetail, &sel.Returns->GenDamDetail, &sel.Returns->SireDetail,
                           &sel.Returns->BSPSStatus})
            *flag = true;
        sel.Selection->LSIDType = QStringLiteral("B1");
        xavora::g_dbDataSet->CreateQueryDef(kSelection, sel.sql());
        ok = true;
    }
};

bool ready(benchmark::State& state, const Herd& herd)
{
    if (!herd.ok) state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    return herd.ok;
}

// The screen's binding: one row per record under the heading row.
void bindAll(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    xavora::pf->ResetFlexGridForData(grid, true, true, true);
    const long fields = rs->Fields().Count();
    grid.Redraw(false);
    grid.Cols(fields);
    grid.Rows(grid.FixedRows());
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        QStringList cells;
        for (long f = 0; f < fields; ++f) cells << vb::NzStr(rs->Fields(static_cast<int>(f)).Value());
        grid.AddItem(cells.join(QLatin1Char('\t')));
    }
    rs->MoveFirst();
    grid.Redraw(true);
}

std::shared_ptr<jet::ado::Recordset> movements()
{
    CAniReports reports;
    jet::RecordsetPtr none;
    std::shared_ptr<jet::ado::Recordset> rs;
    reports.MovementQuery8(none, false, true, 0, kSelection, {}, {}, {}, {}, 0, 0, {}, true, &rs, true, {},
                           QStringLiteral("B"));
    return rs;
}

void BM_MovementHistoryQuery(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    long rows = 0;
    for (auto _ : state) rows = movements()->RecordCount();
    state.counters["movements"] = double(rows);
}

void BM_MovementHistoryLayout(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    auto rs = movements();
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_rsADORptData = rs;
    r.m_strLSType = QStringLiteral("B");
    // Arg 0: the binding alone, 1: bound and laid out.
    const bool layOut = state.range(0) == 1;
    for (auto _ : state) {
        bindAll(grid, rs);
        if (layOut) r.FormatMovements();
    }
    state.counters["movements"] = double(rs->RecordCount());
    state.counters["rows"] = double(grid.Rows());
}

std::shared_ptr<jet::ado::Recordset> reconciliation(long type)
{
    return Animal_Reports::GetReconciliationRS(kSelection, kToday, QString(), type, nullptr);
}

// The whole road of the screen: built, bound, laid out.
void BM_ReconciliationRun(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    const long type = state.range(0);
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_strRpt = QStringLiteral("LREC");
    for (auto _ : state) {
        r.m_rsADORptData = reconciliation(type);
        bindAll(grid, r.m_rsADORptData);
        r.FormatExtDetail(type);
    }
    state.counters["animals"] = double(r.m_rsADORptData->RecordCount());
    state.counters["rows"] = double(grid.Rows());
}

void BM_ReconciliationLayout(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    const long type = state.range(0);
    forms::FlexGrid grid;
    grid.FillStyle(forms::flexFillRepeat);
    CReports r;
    r.m_flexReport = &grid;
    r.m_strRpt = QStringLiteral("LREC");
    r.m_rsADORptData = reconciliation(type);
    for (auto _ : state) {
        bindAll(grid, r.m_rsADORptData);
        r.FormatExtDetail(type);
    }
    state.counters["animals"] = double(r.m_rsADORptData->RecordCount());
}

} // namespace

BENCHMARK(BM_MovementHistoryQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MovementHistoryLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReconciliationRun)->Arg(ERT_FARM_AUDIT)->Arg(ERT_BCMS_STATEMENT)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReconciliationLayout)->Arg(ERT_FARM_AUDIT)->Arg(ERT_BCMS_STATEMENT)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace movement_grids_bench
