// The holding register of the whole fixture herd (a copy of the data set that
// XAVORA_BENCH_HERD names), every row read (goal: under 1 s): the plain list
// and the herd-book order.
#include "app/Globals.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

namespace {

void MovementListRun(benchmark::State& state, bool herdBook)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    CAniReports reports;
    long rows = 0;
    for (auto _ : state) {
        jet::RecordsetPtr rs;
        reports.MovementQuery8(rs, herdBook);
        rows = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            benchmark::DoNotOptimize(rs->Fields(0L).Value());
            ++rows;
        }
        rs->Close();
    }
    state.counters["rows"] = double(rows);
}

void BM_MovementListWholeHerd(benchmark::State& state) { MovementListRun(state, false); }
void BM_MovementListHerdBook(benchmark::State& state) { MovementListRun(state, true); }
BENCHMARK(BM_MovementListWholeHerd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MovementListHerdBook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
