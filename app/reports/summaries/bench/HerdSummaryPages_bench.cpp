// The herd fertility and production summaries on the fixture herd (about
// 3,000 cows, ten years): each summary's whole report start (selection,
// fertility event table, walk, figures and page), and the walks alone over
// an event stream read beforehand.  The program's animal collection holds
// no animal here, so each report start loads the cows it asks yields of.
// XAVORA_BENCH_HERD names the fixture data set; it is copied first and never
// written.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/reports/summaries/FertilitySummaryData.h"
#include "app/reports/summaries/ProductionSummaryData.h"
#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptProductionSummary.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <benchmark/benchmark.h>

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

template <class Page> void runPage(benchmark::State& state, bool recordingDate)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    std::size_t events = 0;
    try {
        for (auto _ : state) {
            Page page;
            page.ThisEnterprise(QStringLiteral("B1"));
            page.ReportDate(recordingDate ? herd.latest : xavora::g->g_dtmToday);
            page.RunReport();
            events = page.EventCount();
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    state.counters["events"] = double(events);
}

void BM_FertilitySummaryReportStart(benchmark::State& state) { runPage<rptFertilitySummary>(state, false); }
void BM_ProductionSummaryReportStart(benchmark::State& state) { runPage<rptProductionSummary>(state, true); }

// The walks alone, over the stream the report start reads.
void BM_SummaryWalks(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    std::vector<summarydata::SummaryEvent> events;
    summarydata::FertilityDates fd;
    summarydata::ProductionDates pd;
    try {
        std::shared_ptr<jet::ado::Recordset> rsDates;
        const std::vector<std::int32_t> days = summarydata::RecordingDays(QStringLiteral("B1"), &rsDates);
        fd = summarydata::MakeFertilityDates(xavora::g->g_dtmToday, 50, 50, 45, days);
        pd = summarydata::MakeProductionDates(herd.latest, xavora::g->g_dtmToday, 50, 0, days);
        const QString sql = summarydata::SummarySelectionSQL(QStringLiteral("B1"), true);
        const QString query = QStringLiteral("TEMP_FERT_SUM_QBENCHPC");
        xavora::g->DBDll->CreateQueryDef(query, sql);
        summarydata::EventTableRequest req;
        req.queryName = query;
        req.cutOff = pd.F[1];
        req.reportDay = pd.RD;
        req.earliest = fd.E;
        req.recordingDates = rsDates;
        req.extraUsage = QStringLiteral("LZ");
        req.projectedCalvings = true;
        events = summarydata::ReadSummaryEvents(summarydata::HerdFertilityEventTable(req).events);
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    const summarydata::AnimalYields yields = summarydata::ProgramAnimalYields();
    for (auto _ : state) {
        auto f = summarydata::WalkFertilityEvents(events, fd, yields);
        auto p = summarydata::WalkProductionEvents(events, pd, yields, {});
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(p);
    }
    state.counters["events"] = double(events.size());
}

// The selection and the fertility event table alone (the production
// summary's request), which the report starts spend most of their time in.
void BM_SummaryEventTable(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    std::size_t events = 0;
    try {
        std::shared_ptr<jet::ado::Recordset> rsDates;
        const std::vector<std::int32_t> days = summarydata::RecordingDays(QStringLiteral("B1"), &rsDates);
        const summarydata::ProductionDates pd =
            summarydata::MakeProductionDates(herd.latest, xavora::g->g_dtmToday, 50, 0, days);
        for (auto _ : state) {
            const QString query = QStringLiteral("TEMP_FERT_SUM_QBENCHPC");
            xavora::DAO_ADO->DBDeleteTempQuery(query);
            xavora::g->DBDll->CreateQueryDef(query, summarydata::SummarySelectionSQL(QStringLiteral("B1"), true));
            summarydata::EventTableRequest req;
            req.queryName = query;
            req.cutOff = pd.F[1];
            req.reportDay = pd.RD;
            req.earliest = pd.YearList.empty() ? 0 : pd.YearList.back();
            req.recordingDates = rsDates;
            req.extraUsage = QStringLiteral("LZ");
            req.projectedCalvings = true;
            events = summarydata::HerdFertilityEventTable(req).events->RecordCount();
        }
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    state.counters["events"] = double(events);
}

} // namespace

BENCHMARK(BM_SummaryEventTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FertilitySummaryReportStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProductionSummaryReportStart)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SummaryWalks)->Unit(benchmark::kMillisecond)->Iterations(3);
