// The sheep and goat movement book over the data set that XAVORA_BENCH_HERD
// names (copied first), with individually recorded sheep added to the copy:
// each bought in a batch of 25 on one day, a fifth of them moved to a keep
// and back, and sold in batches later; the argument is the number of sheep
// movements added (goal: 20,000 movements under 2 s).
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/sheep/bench/MovementBookBenchHerd.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SheepMovementBook(benchmark::State& state)
{
    movebookbench::MoveBookBenchHerd herd;
    if (!herd.Open(state, static_cast<long>(state.range(0)))) return;
    long lines = 0, registerRows = 0;
    for (auto _ : state) {
        CAniReports reports;
        std::shared_ptr<jet::ado::Recordset> regSheep, regGoats, linesSheep, linesGoats;
        CAniReports::MovementBookNumbers numSheep, numGoats;
        vb::Dictionary animalMoves;
        reports.GetMerivoMovementData(regSheep, regGoats, linesSheep, linesGoats, numSheep, numGoats, {}, {}, {}, {}, 0,
                                      {}, &animalMoves);
        lines = linesSheep->RecordCount();
        registerRows = regSheep->RecordCount();
    }
    state.counters["movements"] = static_cast<double>(herd.Movements());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["register"] = static_cast<double>(registerRows);
}
BENCHMARK(BM_SheepMovementBook)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
