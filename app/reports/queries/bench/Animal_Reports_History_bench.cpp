// An animal record's histories of the fixture herd's busiest cow (health
// and feed lines with the due date, claims and movements, the milk summary),
// and the fertility action chart's data of the whole herd over four weeks.
// XAVORA_BENCH_HERD names the fixture data set; it is copied first and never
// written.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/reports/queries/Animal_Reports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

namespace Animal_Reports_History_bench {

namespace {

// The busiest cow and her date of birth are looked up once, when a benchmark builds this ahead of
// its timing loop, so opening the data and both queries stay out of the measured time. Where ok is
// false the constructor stops early, leaving cow at 0 and dob unset, so callers test ok before
// using either.
struct Herd : benchdataset::OpenedHerd {
    std::int32_t cow = 0;
    vb::Variant dob;
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        // Only the first record of this is read. The order is by the count alone, so nothing here
        // settles which of two cows with equal counts is taken.
        auto rs = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT TOP 1 Usage.UseLSID, Count(*) AS N FROM Usage INNER JOIN Livestock ON "
                           "Livestock.LSIDNo = Usage.UseLSID WHERE Livestock.LSIDType LIKE 'B*' "
                           "GROUP BY Usage.UseLSID ORDER BY Count(*) DESC"),
            jet::dbOpenSnapshot);
        cow = vb::NzLng((*rs)(QStringLiteral("UseLSID")));
        auto ls = xavora::g->DBDll->OpenRecordset(
            QStringLiteral("SELECT LSDOB FROM Livestock WHERE LSIDNo = %1").arg(cow), jet::dbOpenSnapshot);
        dob = (*ls)(QStringLiteral("LSDOB"));
    }
};

// Which history: 0 health and feeds, 1 movements, 2 milk.
void BM_AnimalRecordHistory(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long lines = 0;
    for (auto _ : state) {
        // Declared inside the loop, so each pass starts from null recordsets and releasing the
        // last results is part of the time measured.
        std::shared_ptr<jet::ado::Recordset> health, feed;
        QString kind;
        int width = 0;
        switch (state.range(0)) {
        case 0:
            Animal_Reports::GetAniHealth(health, herd.cow, QStringLiteral("C"), QStringLiteral("B1"), herd.dob, kind,
                                         width, true, feed);
            // Feed lines come back in a recordset of their own, so the label shows the sum: 40
            // health and 25 feed lines read as 65.
            lines = health->RecordCount() + feed->RecordCount();
            break;
        case 1:
            Animal_Reports::GetAniMovements(health, herd.cow, herd.dob, true);
            lines = health->RecordCount();
            break;
        default:
            Animal_Reports::GetMilkSummary(health, herd.cow, QStringLiteral("B1"), herd.dob, vb::Variant());
            lines = health->RecordCount();
        }
    }
    // Indexed by the same argument as the switch, whose default takes every other value: a further
    // Arg needs a name here as well as a case.
    static const char* const kNames[] = {"health and feeds", "movements", "milk"};
    state.SetLabel(QStringLiteral("%1: %2 lines").arg(QLatin1String(kNames[state.range(0)])).arg(lines).toStdString());
}
BENCHMARK(BM_AnimalRecordHistory)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FertilityActionData(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        std::shared_ptr<jet::ado::Recordset> rs;
        vb::Date start;
        Animal_Reports::GetPlannedFertilityActions(rs, vb::DateSerial(2025, 12, 31), start, QString(), 4);
        // Overwritten on each pass, so the label gives the last pass's count, not a total.
        rows = rs->RecordCount();
    }
    state.SetLabel(QStringLiteral("%1 rows").arg(rows).toStdString());
}
BENCHMARK(BM_FertilityActionData)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Animal_Reports_History_bench
