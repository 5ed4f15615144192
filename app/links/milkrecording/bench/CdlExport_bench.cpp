// The CDL export of the fixture herd's dairy cattle (stock type B1) into a
// data file, as the wrapper runs it: every animal, numbering on, no window
// (goal: under 5 s).  XAVORA_BENCH_HERD names the fixture data set; a copy
// is exported.
#include "app/Globals.h"
#include "app/links/milkrecording/CdlExport.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

void BM_CdlExportOfTheFixtureHerd(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    // An empty semen list, and a default breed for a herd that has none.
    QFile list(herd.home.filePath(QStringLiteral("SemenList.ulv")));
    if (list.open(QIODevice::WriteOnly)) list.write("# none\r\n");
    list.close();
    jet::Database& db = *xavora::g_dbDataSet;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT STDFBreed FROM StockTypes WHERE STType = 'B1'"), jet::dbOpenSnapshot);
        const bool missing = rs->EOF_() || vb::NzStr(rs->Fields(0L).Value()).trimmed().isEmpty();
        rs->Close();
        if (missing) {
            auto breed = db.OpenRecordset(
                QStringLiteral("SELECT BrdCode FROM Breed WHERE BrdLiveType = 'B' AND BrdNMREqu = 1"), jet::dbOpenSnapshot);
            if (!breed->EOF_())
                db.Execute(QStringLiteral("UPDATE StockTypes SET STDFBreed = ") +
                               ulvshared::SqlQuote(vb::NzStr(breed->Fields(0L).Value())) +
                               QStringLiteral(" WHERE STType = 'B1'"),
                           jet::dbFailOnError);
            breed->Close();
        }
    }
    const QString out = herd.home.filePath(QStringLiteral("CDL.DAT"));
    forms::ScriptedDialogs dialogs;
    for (auto _ : state) {
        try {
            NMR_Handling::ProcessCDLExport(out, QStringLiteral("B1"), false, true, false);
        } catch (const vb::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            return;
        }
    }
    state.counters["MB"] = double(QFileInfo(out).size()) / (1024.0 * 1024.0);
    // XAVORA_BENCH_KEEP names where a copy of the written file is kept, to
    // compare the output of two builds.
    const QString keep = qEnvironmentVariable("XAVORA_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(out, keep);
    }
}
BENCHMARK(BM_CdlExportOfTheFixtureHerd)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
