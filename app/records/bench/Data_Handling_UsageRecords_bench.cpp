// Treatments written through the usage writer on a copy of the fixture herd
// (XAVORA_BENCH_HERD), a stocked medicine given to the herd's cattle in turn
// (goal: 10,000 treatments under 5 s).  The item's revaluation is the stock
// valuation's own cost, measured by its benchmark, and is left out here.
#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/Data_Handling.h"
#include "app/records/UsageBatch.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Data_Handling_UsageRecords_bench {

namespace {

// The herd's cattle and a stocked medicine added to the copy; false when the
// herd holds no cattle.
bool PrepareTreatments(std::vector<std::int32_t>& cows, std::int32_t& item)
{
    jet::Database& db = *xavora::g_dbDataSet;
    jet::RecordsetPtr rs = db.OpenRecordset(
        QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSIDType LIKE 'B*' ORDER BY LSIDNo"), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) cows.push_back(vb::NzLng(rs->Fields(0L).Value()));
    rs->Close();
    rs = db.OpenRecordset(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock"), jet::dbOpenSnapshot);
    item = vb::NzLng(rs->Fields(0L).Value()) + 1;
    rs->Close();
    db.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc, DSTradNom, DSCost) "
                              "VALUES ('ZM', %1, True, 'Bench penicillin', 'E1', 2.5)")
                   .arg(item),
               jet::dbFailOnError);
    return !cows.empty();
}

void BM_TreatmentsThroughTheUsageWriter(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    std::vector<std::int32_t> cows;
    std::int32_t item = 0;
    if (!PrepareTreatments(cows, item)) {
        state.SkipWithError("the fixture herd holds no cattle");
        return;
    }
    Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {};
    const long treatments = state.range(0);
    jet::Database& db = *xavora::g_dbDataSet;
    for (auto _ : state) {
        Data_Handling::UsageBatch batch;
        db.BeginTrans();
        jet::RecordsetPtr rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UseID = -1"), jet::dbOpenDynaset);
        for (long n = 0; n < treatments; ++n) {
            Data_Handling::UsageArray a = Data_Handling::NewUsageArray();
            a[1] = QStringLiteral("ZM");
            a[2] = item;
            a[3] = QStringLiteral("BD");
            a[4] = cows[static_cast<std::size_t>(n) % cows.size()];
            a[5] = QStringLiteral("U");
            a[7] = vb::DateSerial(2025, 1, 1) + static_cast<double>(n % 300);
            a[9] = 1;
            a[10] = 1;
            a[11] = QStringLiteral("Bench treatment");
            Data_Handling::CreateSimpleUsageRecord(a, rs, false, false, false, nullptr, true, nullptr, true, true);
        }
        rs->Close();
        state.PauseTiming();
        db.Rollback();
        state.ResumeTiming();
    }
    Update_DataSet::ResetServices();
    state.counters["treatments"] = double(treatments);
}
BENCHMARK(BM_TreatmentsThroughTheUsageWriter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace Data_Handling_UsageRecords_bench
