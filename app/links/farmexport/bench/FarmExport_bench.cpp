// The farm database export of the fixture herd (a copy of the data set that
// XAVORA_BENCH_HERD names) into a new file, with the data set's cattle and
// dairy modules (goal: under 5 s).  Each iteration writes a fresh file.
#include "app/Globals.h"
#include "app/links/farmexport/VirtualFarm.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void BM_FarmDataExport(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    xavora::g->g_strOptionsDataMax = QStringLiteral("1110100000000000000000000000000000000000000000000");
    QStringList shown;
    forms::Dialogs::SetAnswerer([&](const forms::DialogRequest& r) {
        shown << r.prompt;
        return forms::DialogAnswer{};
    });
    const QString file = herd.home.filePath(QStringLiteral("FarmData.db"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
        if (!VirtualFarm::ExportVirtualFarm(true, false, file)) {
            state.SkipWithError(("export failed: " + shown.join(QLatin1Char('|'))).toStdString().c_str());
            break;
        }
    }
    state.counters["bytes"] = double(QFile(file).size());
    // XAVORA_BENCH_KEEP names where a copy of the written file is kept, to
    // compare the output of two builds.
    const QString keep = qEnvironmentVariable("XAVORA_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(file, keep);
    }
    forms::Dialogs::SetAnswerer({});
}
BENCHMARK(BM_FarmDataExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
