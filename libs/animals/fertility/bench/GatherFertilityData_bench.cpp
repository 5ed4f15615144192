// The fertility data run over a 3,000-cow herd with ten years of calvings,
// services, diagnoses and dryings-off (goal: under 0.5 s for the whole herd).
// The herd's events are written set-wise from small tables of lactations
// and event offsets.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/bench/FixtureHerd.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCows = 3000;

void run(jet::Database& db, const QString& sql) { db.Execute(sql, jet::dbFailOnError); }

void makeHerd(jet::Database& db, vb::Date today)
{
    run(db, "CREATE TABLE Livestock (LSIDType TEXT(2), LSIDNo LONG PRIMARY KEY, LSEarTag TEXT(20), LSMgtCode TEXT(6), "
            "LSName TEXT(40), LSPedNo TEXT(20), LSDeleteInd TEXT(1), LSGroup LONG, LSDOB DATETIME, LSSex TEXT(1), "
            "LSBreed TEXT(5))");
    run(db, "CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveDate DATETIME, MoveIDType TEXT(2), MoveLastType TEXT(2))");
    run(db, "CREATE INDEX MoveLSID ON Movements (MoveLSID)");
    run(db, "CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseDSIDType TEXT(2), UseDSID LONG, UseLSIDType TEXT(2), "
            "UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), UseDate DATETIME, UseQtyPerDay SINGLE, UseDays LONG, "
            "UseDesc TEXT(30), UseDSLoc LONG, UseAddInfo1 LONG, UseChecked YESNO)");
    run(db, "CREATE INDEX UseLSID ON Usage (UseLSID)");
    run(db, "CREATE TABLE Deadstock (DSIDType TEXT(2), DSIDNo LONG PRIMARY KEY, DSDesc TEXT(50), DSFixed TEXT(1), "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSChkInterval LONG)");
    run(db, "CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(15), SexReal TEXT(1))");
    run(db, "CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
    run(db, "CREATE TABLE [Parameters] (PRMName TEXT(15), PRMValue MEMO)");
    run(db, "INSERT INTO StockTypes VALUES ('B1', False)");
    run(db, "INSERT INTO Sex VALUES ('B', 'C', 'Cow', 'F')");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 1, 'Calving', 'B', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZI', 2, 'AI Holstein', '', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 3, 'PD', 'P', 0, 0, 0)");
    run(db, "INSERT INTO Deadstock VALUES ('ZZ', 5, 'Dry off', 'D', 0, 0, 0)");
    // Each lactation: calving, two services, a positive diagnosis, drying off.
    run(db, "CREATE TABLE Lact (N LONG)");
    for (int n = 0; n < 10; ++n) run(db, QStringLiteral("INSERT INTO Lact VALUES (%1)").arg(n));
    run(db, "CREATE TABLE Step (Days LONG, Item LONG, ItemType TEXT(2), Result TEXT(1))");
    run(db, "INSERT INTO Step VALUES (0, 1, 'ZZ', '')");
    run(db, "INSERT INTO Step VALUES (60, 2, 'ZI', '')");
    run(db, "INSERT INTO Step VALUES (81, 2, 'ZI', '')");
    run(db, "INSERT INTO Step VALUES (125, 3, 'ZZ', '+')");
    run(db, "INSERT INTO Step VALUES (300, 5, 'ZZ', '')");

    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Livestock"), jet::dbOpenDynaset);
    const vb::Date firstBirth = vb::DateSerial(2014, 1, 1);
    for (int id = 1; id <= kCows; ++id) {
        rs->AddNew();
        rs->Fields(QStringLiteral("LSIDType")) = vb::Variant(QStringLiteral("B1"));
        rs->Fields(QStringLiteral("LSIDNo")) = vb::Variant(id);
        rs->Fields(QStringLiteral("LSEarTag")) = vb::Variant(QStringLiteral("UK%1").arg(id, 8, 10, QLatin1Char('0')));
        rs->Fields(QStringLiteral("LSMgtCode")) = vb::Variant(QString::number(id));
        rs->Fields(QStringLiteral("LSDeleteInd")) = vb::Variant(QString());
        rs->Fields(QStringLiteral("LSGroup")) = vb::Variant(1);
        rs->Fields(QStringLiteral("LSDOB")) = vb::Variant(firstBirth + double(id % 1000));
        rs->Fields(QStringLiteral("LSSex")) = vb::Variant(QStringLiteral("C"));
        rs->Fields(QStringLiteral("LSBreed")) = vb::Variant(QStringLiteral("HO"));
        rs->Update();
    }
    rs->Close();
    run(db, "INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveDate, MoveIDType, MoveLastType) "
            "SELECT 'B1', LSIDNo, 'M', LSDOB, 'BE', 'M' FROM Livestock");
    run(db, QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, UseDate, "
                           "UseQtyPerDay, UseDays, UseDesc, UseDSLoc, UseAddInfo1, UseChecked) "
                           "SELECT Step.ItemType, Step.Item, 'B1', Livestock.LSIDNo, 'U', Step.Result, "
                           "Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days, 0, 0, '', 0, 0, False "
                           "FROM Livestock, Lact, Step WHERE Livestock.LSDOB + 730 + 365 * Lact.N + Step.Days <= ") +
                ulvshared::SqlDate(today));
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
