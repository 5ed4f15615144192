// The livestock reconciliation of the whole herd on the fixture (the herd on
// a date through the report screen's selection, compared without a herd
// file) and a year of daily stocking rates from the same movements.  With
// XAVORA_BENCH_DUMP naming a folder, the last run's rows are written there, so
// that two builds' results can be compared with cmp.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <benchmark/benchmark.h>

namespace reconciliation_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);

void BM_LivestockReconciliationOfTheHerd(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(kToday);
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture");
        return;
    }
    ulvanimals::g = xavora::g;
    const QString base = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
    for (bool* flag : {&sel.Returns->DamDetail, &sel.Returns->GenDamDetail, &sel.Returns->SireDetail,
                       &sel.Returns->BSPSStatus})
        *flag = true;
    sel.Selection->LSIDType = QStringLiteral("B1");
    xavora::g_dbDataSet->CreateQueryDef(base, sel.sql());
    long rows = 0;
    const bool queryOnly = state.range(0) == 1;
    try {
        for (auto _ : state) {
            if (queryOnly) {
                // The movements read alone, for the share of the query.
                jet::RecordsetPtr mv = xavora::g_dbDataSet->OpenRecordset(
                    ExtensificationReportTest::HerdMovementQuery(QString(), QStringLiteral("31/12/2025"), base, true),
                    jet::dbOpenSnapshot);
                rows = 0;
                for (; !mv->EOF_(); mv->MoveNext()) ++rows;
                state.PauseTiming();
                udderbench::Dump(QStringLiteral("reconciliation_movements")).rows(*mv);
                state.ResumeTiming();
                continue;
            }
            auto rs = Animal_Reports::GetReconciliationRS(base, kToday, QString(), ERT_USER_CONTROLLED, nullptr);
            rows = rs->RecordCount();
            state.PauseTiming();
            udderbench::Dump(QStringLiteral("reconciliation_rows")).rows(*rs);
            state.ResumeTiming();
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    state.SetLabel((queryOnly ? QStringLiteral("the movement query alone: %1 movements")
                              : QStringLiteral("%1 animals on the holding"))
                       .arg(rows)
                       .toStdString());
}
BENCHMARK(BM_LivestockReconciliationOfTheHerd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StockingRateByDayForAYear(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(kToday);
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture");
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        auto rs = ExtensificationReportTest::StockingRateByDay(vb::DateSerial(2025, 1, 1), kToday, {}, QString());
        rows = rs->RecordCount();
    }
    state.SetLabel(QStringLiteral("%1 rows").arg(rows).toStdString());
}
BENCHMARK(BM_StockingRateByDayForAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace reconciliation_bench
