// The whole conversion chain: the reference data set built from the 0.3.2
// tables up to the current data version (goal: under 10 s).
#include "app/Globals.h"
#include "app/startup/ReferenceData.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_BuildReferenceDataSet(benchmark::State& state)
{
    for (auto _ : state) {
        // Folder and global objects are set up with the clock stopped, so that only the build of
        // the data set is meant to count.
        state.PauseTiming();
        QTemporaryDir home;
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        state.ResumeTiming();
        try {
            ReferenceData::BuildReferenceDataSet(home.filePath(QStringLiteral("Blank.VDF")));
        } catch (const vb::Error& e) {
            // SkipWithError marks the run as failed but doesn't leave the loop, so the break must
            // follow it.
            state.SkipWithError(qPrintable(e.Description()));
            break;
        }
    }
}
// The count is fixed at three passes, so the library doesn't search for one.
BENCHMARK(BM_BuildReferenceDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Qt reads this when the application object is made, so it must be set first; no display is
    // then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchdataset::EndOfRun();
    benchmark::Shutdown();
    return 0;
}
