// The breeding company's GMS and RMS files of the fixture herd (a copy of the
// data set that XAVORA_BENCH_HERD names), both files in one call (goal:
// under 2 s).
#include "app/Globals.h"
#include "app/links/farmexport/GenusExport.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/state/Declarations.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void BM_GenusGmsAndRmsFiles(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    const QString folder = Xav_Functions_Vorlen::GenusExportFolder();
    QDir().mkpath(os::nativePath(folder));
    for (auto _ : state) {
        CAniHandling handling;
        handling.ExportGenusDataFile(QStringLiteral("B"), folder, xavora::g->g_dtmToday, xavora::g_strFirstBovineType,
                                     QStringLiteral("HERD"));
    }
    const QDir out(os::nativePath(folder));
    state.counters["gmsBytes"] = double(QFile(out.filePath(QStringLiteral("HERD_GMS.CSV"))).size());
    state.counters["rmsBytes"] = double(QFile(out.filePath(QStringLiteral("HERD_RMS.CSV"))).size());
}
BENCHMARK(BM_GenusGmsAndRmsFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
