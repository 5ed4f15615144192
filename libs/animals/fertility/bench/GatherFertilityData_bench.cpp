// The fertility data run over a 3,000-cow herd with ten years of calvings,
// services, diagnoses and dryings-off (goal: under 0.5 s for the whole herd).
// The herd's events are written set-wise from small tables of lactations
// and event offsets.  With XAVORA_BENCH_DUMP naming a folder, the fertility
// picture of the last run is written there (FertilityPictureDump.h).
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/bench/FertilityPictureDump.h"
#include "libs/animals/fertility/bench/SyntheticFertilityHerd.h"
#include "libs/animals/selection/bench/FixtureHerd.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace GatherFertilityData_bench {

namespace {

constexpr int kCows = 3000;

void run(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

void makeHerd(jet::Database& db, vb::Date today)
{
    MakeSyntheticFertilityHerd(db, today, kCows);
    run(db, "CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
}

// Run again over the picture the previous run left (as after a change of
// the working date), or, with state.range(0), from an empty picture (as at
// the first run of a session).
void BM_GatherFertilityDataWholeHerd(benchmark::State& state)
{
    QTemporaryDir dir;
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    g->DBDll = jet::Database::Create(dir.filePath(QStringLiteral("herd.VDF")), QString());
    pf->Setg(g);
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    g->g_dtmToday = vb::DateSerial(2024, 6, 1);
    g->g_sngMonthsFactor = 30.4f;
    g->g_dicGest->Add(vb::Variant(QStringLiteral("B")), vb::Variant(283));
    for (int window = 1; window <= 11; ++window)
        g->g_dicFertDefDays->Add(vb::Variant(window),
                                 vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(-60), vb::Variant(60)}));
    makeHerd(*g->DBDll, g->g_dtmToday);
    CAniHandling handling;
    for (auto _ : state) {
        if (state.range(0)) {
            state.PauseTiming();
            g->g_rsFertilityData = nullptr;
            for (auto* list : {&g->g_dicNotSeenBulling, &g->g_dicNotServed, &g->g_dicReturnList, &g->g_dicDueForPD,
                               &g->g_dicDueToDryByDue, &g->g_dicDueToDryByCalved, &g->g_dicDueToCalve,
                               &g->g_dicCalved, &g->g_dicDue, &g->g_dicAssumedPDPlus, &g->g_dicNotInCalf,
                               &g->g_dicFemaleBovines, &g->g_dicVetActionRequired, &g->g_dicEventAfterPDPlus})
                *list = nullptr;
            state.ResumeTiming();
        }
        handling.GatherFertilityData();
    }
    if (!g->g_rsFertilityData || g->g_rsFertilityData->RecordCount() != kCows)
        state.SkipWithError("not every cow has her fertility row");
    fertilitybench::DumpFertilityPicture(*g, QStringLiteral("GatherFertilityData-%1.txt").arg(state.range(0)));
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    g->DBDll->Close();
}
BENCHMARK(BM_GatherFertilityDataWholeHerd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same run on the fixture herd named by XAVORA_BENCH_HERD (its last day
// the working date), the fertility table made afresh each time.
void BM_GatherFertilityDataOnTheFixtureHerd(benchmark::State& state)
{
    benchherd::FixtureHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok()) {
        state.SkipWithError(herd.error.c_str());
        return;
    }
    for (int window = 1; window <= 11; ++window)
        herd.g->g_dicFertDefDays->Add(vb::Variant(window),
                                      vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(-60), vb::Variant(60)}));
    herd.Bind();
    CAniHandling handling;
    long cows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        herd.g->g_rsFertilityData = nullptr;
        state.ResumeTiming();
        handling.GatherFertilityData();
        cows = herd.g->g_rsFertilityData ? herd.g->g_rsFertilityData->RecordCount() : 0;
    }
    state.counters["rows"] = static_cast<double>(cows);
    fertilitybench::DumpFertilityPicture(*herd.g, QStringLiteral("GatherFertilityDataOnTheFixtureHerd.txt"));
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
}

struct OnTheFixtureHerd {
    OnTheFixtureHerd()
    {
        if (benchherd::NamedFixture().isEmpty()) return;
        benchmark::RegisterBenchmark("BM_GatherFertilityDataOnTheFixtureHerd", BM_GatherFertilityDataOnTheFixtureHerd)
            ->Unit(benchmark::kMillisecond);
    }
} onTheFixtureHerd;

} // namespace

} // namespace GatherFertilityData_bench
