// The individual cell-count report of the fixture herd (about 3,000 cows in
// milk) at its latest milk recording: the whole run - engine over the herd's
// history, working table written, list read (goal: under 1 s) - and, apart,
// the report screen's animal selection it is joined to.  XAVORA_BENCH_HERD
// names the fixture data set; it is copied first and never written.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/reports/udder/modOZRI_HerdEventLoop.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/startup/HerdFixture.h"
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace modOZRI_CellCounts_bench {

namespace {

struct Herd : benchdataset::OpenedHerd {
    vb::Date latest;
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        auto rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT Max(MADate) AS D FROM MilkAn"),
                                                  jet::dbOpenSnapshot);
        latest = vb::CDate((*rs)(QStringLiteral("D")));
    }
};

// The report screen's selection of the herd's cows for the individual
// cell-count list (their tags and management codes).
void SaveSelection()
{
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
    for (bool* flag : {&sel.Returns->EarTag, &sel.Returns->MgtCode})
        *flag = true;
    sel.Selection->LSIDType = QStringLiteral("B1");
    sel.Selection->RealSex = QStringLiteral("F");
    const QString sql = sel.sql();
    xavora::DAO_ADO->DBDeleteTempQuery(QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"));
    xavora::g->DBDll->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"), sql);
}

void BM_CellCountSelection(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    for (auto _ : state) SaveSelection();
    state.SetLabel("the animal selection alone");
}
BENCHMARK(BM_CellCountSelection)->Unit(benchmark::kMillisecond);

// One "ISCC" run timed per iteration; the rows are dumped when asked.
void CellCountRun(benchmark::State& state, bool blnDatesLoaded)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    SaveSelection();
    if (blnDatesLoaded) {
        ulvanimals::g = xavora::g;
        CAniHandling().GetMilkRecordingDatesRS(QStringLiteral("B1"), false);
    }
    long rows = 0;
    try {
        for (auto _ : state) {
            jet::RecordsetPtr rs;
            modOZRI_Indices::RunISCCReport(herd.latest, QStringLiteral("B1"),
                                           QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"), rs, QString(), QString(),
                                           QString());
            rs->MoveLast();
            rows = rs->RecordCount();
            if (!blnDatesLoaded) udderbench::Dump(QStringLiteral("iscc_rows")).rows(*rs);
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    state.counters["cows"] = static_cast<double>(rows);
    state.SetLabel(blnDatesLoaded ? "recording dates loaded" : "goal < 1 s");
}

void BM_CellCountRun(benchmark::State& state)
{
    CellCountRun(state, false);
}
BENCHMARK(BM_CellCountRun)->Unit(benchmark::kMillisecond);

// The same run as the report screen starts it: choosing the report has
// already loaded the herd's recording dates by enterprise (the screen's
// "Loading Recording Dates"), so the run finds them; here they are loaded
// before the timing.
void BM_CellCountRunDatesLoaded(benchmark::State& state)
{
    CellCountRun(state, true);
}
BENCHMARK(BM_CellCountRunDatesLoaded)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The five streams of the herd loop as the cell-count run opens them, each
// sorted and counted (part of the run).
void BM_CellCountHerdStreams(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    SaveSelection();
    namespace d = modOZRI_Indices::detail;
    const QString statements[] = {d::HerdCowsSQL(QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"), false, false),
                                  d::HerdEventsSQL(*xavora::g->DBDll),
                                  d::HerdArrivalsSQL(), d::HerdDeparturesSQL(false), d::HerdRecordingsSQL(false)};
    const QString sorts[] = {QString(), d::HerdEventsSort(), d::HerdMovesSort(), d::HerdMovesSort(),
                             d::HerdRecordingsSort()};
    const int which = static_cast<int>(state.range(0));
    long rows = 0;
    for (auto _ : state) {
        auto rs = d::OpenHerdStream(*xavora::g->DBDll, statements[which], sorts[which]);
        rows = rs->RecordCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CellCountHerdStreams)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace modOZRI_CellCounts_bench
