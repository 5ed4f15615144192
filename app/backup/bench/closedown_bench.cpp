// The close-down of a changed data set (goal for about 200 MB: under 10 s):
// a copy of the fixture herd that XAVORA_BENCH_HERD names, opened, given a
// temporary table of work and a change, then closed down as the program
// closes a changed data set: its temporary objects cleaned out, the file
// compacted and kept as internal backup level 00.  The named file is never
// written to.
#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// What a session leaves behind it: a temporary table of work and a changed row.
void changeDataSet()
{
    auto& db = *xavora::g_dbDataSet;
    if (!db.TableExists(QStringLiteral("TEMP_WORKBENCHPC")))
        db.Execute(QStringLiteral("CREATE TABLE TEMP_WORKBENCHPC (X LONG)"), jet::dbFailOnError);
    db.Execute(QStringLiteral("INSERT INTO TEMP_WORKBENCHPC (X) VALUES (1)"), jet::dbFailOnError);
    db.Execute(QStringLiteral("UPDATE Control SET CFBusinessName = CFBusinessName"), jet::dbFailOnError);
    xavora::g->g_strLastModifiedTime.clear();  // counts as changed
}

void BM_CloseDownChangedDataSet(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    const QString file = herd.home.filePath(QStringLiteral("HERD.VDF"));
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_strCurrentDataSet = QStringLiteral("HERD");
    bool open = true;
    double seconds = 0;
    double megabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        try {
            if (!open) xavora::OpenDataSet(file);
            changeDataSet();
        } catch (const vb::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            break;
        }
        megabytes = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        BackupPMain::CloseDownDataSet();
        seconds = clock.elapsed() / 1000.0;
        open = false;
    }
    state.counters["MB"] = megabytes;
    state.SetLabel(QStringLiteral("%1 MB data set: %2 s (goal for 200 MB < 10 s)")
                       .arg(megabytes, 0, 'f', 0)
                       .arg(seconds, 0, 'f', 2)
                       .toStdString());
}

} // namespace

BENCHMARK(BM_CloseDownChangedDataSet)->Unit(benchmark::kMillisecond)->Iterations(2);
