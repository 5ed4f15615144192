// The herd health analysis data with the month table over the whole fixture
// herd that XAVORA_BENCH_HERD names (on a copy; goal: under 1 s): its female
// cattle from the program's own animal selection, the mastitis cases (case
// 0; none match when the data set has no mastitis item) or every event of the
// herd (case 1).  The days on farm are built once before, as the report
// screen has them built; their time, the selection's and the event query's
// own time (query_s, opened and read to its end) are counted apart.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/animals/selection/bench/FixtureHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

void BM_GetHerdHealthAnalysisData(benchmark::State& state)
{
    if (benchherd::NamedFixture().isEmpty()) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture herd");
        return;
    }
    benchherd::FixtureHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok()) {
        state.SkipWithError(herd.error.c_str());
        return;
    }
    auto& g = *herd.g;
    g.g_rsControl = g.DBDll->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    g.strCurFormat = QStringLiteral("#,##0.00");

    QElapsedTimer timer;
    timer.start();
    const QString query = QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC");
    {
        clsAniSelectSQL selection;
        selection.SubQueryName = QStringLiteral("TEMP_HHA_SUBBENCHPC");
        selection.Selection->LSIDType = QStringLiteral("B");
        selection.Selection->RealSex = QStringLiteral("F");
        selection.Returns->LastCalved = true;
        selection.Returns->PrevCalved = true;
        g.DBDll->CreateQueryDef(query, selection.sql());
    }
    long selected = 0;
    for (auto rs = g.DBDll->OpenRecordset(QStringLiteral("SELECT XLSIDNo FROM ") + query, jet::dbOpenSnapshot);
         !rs->EOF_(); rs->MoveNext())
        ++selected;
    state.counters["selection_s"] = timer.elapsed() / 1000.0;

    timer.restart();
    CAniHandling handling;
    handling.SetLivestockDaysAtRisk(QStringLiteral("B"));
    state.counters["days_on_farm_s"] = timer.elapsed() / 1000.0;

    const std::int32_t mastitis = herd.pf->GetDSFixedNo(QStringLiteral("Z"), {}, true);
    const std::int32_t item = state.range(0) == 1 ? 0 : (mastitis > 0 ? mastitis : -1);
    std::shared_ptr<jet::ado::Recordset> events;
    vb::DictionaryPtr animals;
    HerdHealthTable months;
    QString line, title;
    for (auto _ : state) {
        CReports r;
        r.GetHerdHealthAnalysisData(query, g.g_dtmToday, events, animals, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    &title, &line, {}, {}, -1, item, {}, {}, {}, QStringLiteral("HHA"), nullptr,
                                    nullptr, nullptr, nullptr, nullptr, -1, 0, &months, nullptr, {});
        benchmark::DoNotOptimize(events);
    }
    // The event query alone (its statement from a run that fills no table).
    {
        QString base, order;
        CReports r;
        r.GetHerdHealthAnalysisData(query, g.g_dtmToday, events, animals, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, {}, {}, -1, item, {}, {}, {}, QStringLiteral("XX"), nullptr,
                                    nullptr, nullptr, &base, &order);
        timer.restart();
        long rows = 0;
        for (auto rs = g.DBDll->OpenRecordset(base + order, jet::dbOpenSnapshot); !rs->EOF_(); rs->MoveNext()) ++rows;
        state.counters["query_s"] = timer.elapsed() / 1000.0;
    }
    state.counters["selected"] = double(selected);
    state.counters["events"] = double(events ? events->RecordCount() : 0);
    state.counters["animals"] = double(animals ? animals->Count() : 0);
    state.SetLabel(item > 0 ? "mastitis" : item < 0 ? "mastitis (no such item)" : "every event");
    g.g_rsControl->Close();
    g.g_rsControl = nullptr;
}
BENCHMARK(BM_GetHerdHealthAnalysisData)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
