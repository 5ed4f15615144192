// The herd data built when a data set opens, on the fixture herd (about
// 3,000 cows, ten years), measured apart: the herd-month build (month
// records, services, due dates, recording flags, days on farm; goal under
// 0.5 s), the whole-herd fertility run that fills the action lists, and the
// whole of BuildDaysOnFarmData (the two and the herd list).  The herd list
// alone is BM_HerdListOfTheFixtureHerd.  XAVORA_BENCH_HERD names the fixture
// data set; it is copied first and never written.  XAVORA_BENCH_DUMP names a
// folder: the herd-month build writes what it made there (HerdMonthData.txt),
// so that two builds' results can be compared with cmp; the whole-herd
// fertility run writes its fertility picture (WholeHerdFertilityRun.txt), and
// the fertility event table its period and event rows.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/reports/summaries/FertilityEventTable.h"
#include "app/reports/summaries/HerdMonthData.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/startup/VarSet.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/fertility/bench/FertilityPictureDump.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace HerdMonthData_bench {

namespace {

struct Herd : benchdataset::OpenedHerd {
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        VarSet::LoadFertilityDefaultDays();
        VarSet::LoadGestationDays();
        if (xavora::g->g_sngMonthsFactor == 0) xavora::g->g_sngMonthsFactor = 30.4f;
    }
};

bool ready(benchmark::State& state, const Herd& herd)
{
    if (herd.ok) return true;
    state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
    return false;
}

QString Shown(const vb::Variant& v) { return v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : vb::CStr(v)); }

// The month records, services, due dates, bulk-tank figures and recording
// dates of the last build, one line each.
void DumpHerdMonthData()
{
    const QString dir = qEnvironmentVariable("XAVORA_BENCH_DUMP");
    if (dir.isEmpty()) return;
    QFile f(QDir(dir).filePath(QStringLiteral("HerdMonthData.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    for (const auto& [id, recs] : xavora::g_dicMonthlyAnimalRecords)
        for (size_t m = 0; m < recs.size(); ++m)
            out << "M|" << id << '|' << m << '|' << recs[m][0] << '|' << recs[m][1] << '|' << recs[m][2] << '\n';
    for (const auto& [id, list] : xavora::g_dicAnimalServices)
        for (const auto& s : list)
            out << "S|" << id << '|' << Shown(s.dtmService) << '|' << Shown(s.dtmPrevious) << '|' << s.intMonth << '\n';
    for (const auto& [id, due] : xavora::g_dicDueDates) out << "D|" << id << '|' << Shown(vb::Variant(due)) << '\n';
    for (size_t m = 0; m < xavora::g_sngBulkTankMilk4Month.size(); ++m)
        out << "B|" << m << '|' << QString::number(double(xavora::g_sngBulkTankMilk4Month[m]), 'g', 9) << '\n';
    out << "R|" << Shown(vb::Variant(xavora::g_dtmLastMilkRecording)) << '|'
        << Shown(vb::Variant(xavora::g_dtmBlockRunMilkRecording)) << '\n';
    out << "F|" << xavora::g->g_dicDaysOnFarm->Count() << '\n';
}

void BM_HerdMonthDataAtOpening(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    // Every timed build is the one a data set's opening runs: the opening
    // drops the recording days kept for the data set before (which a build
    // after the first would otherwise take as they are), and the engine's
    // pages are those an untimed first build read, not the fresh file's.
    // A loop of builds over the kept days mixed one opening's build with
    // rebuilds that no opening runs, in a share that changed with the herd.
    Xav_Functions_Vorlen::BuildHerdMonthData(xavora::g_strFirstBovineType);
    for (auto _ : state) {
        state.PauseTiming();
        xavora::g->g_rsRecordingsByEnterprise = nullptr;
        state.ResumeTiming();
        Xav_Functions_Vorlen::BuildHerdMonthData(xavora::g_strFirstBovineType);
    }
    state.counters["animals"] = static_cast<double>(xavora::g_dicMonthlyAnimalRecords.size());
    state.counters["served"] = static_cast<double>(xavora::g_dicAnimalServices.size());
    state.counters["due"] = static_cast<double>(xavora::g_dicDueDates.size());
    state.SetLabel("goal < 0.5 s");
    DumpHerdMonthData();
}
BENCHMARK(BM_HerdMonthDataAtOpening)->Unit(benchmark::kMillisecond);

void BM_WholeHerdFertilityRun(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    for (auto _ : state) {
        xavora::g->g_rsFertilityData = nullptr;
        CAniHandling handling;
        handling.GatherFertilityData(vb::Variant(), 0, xavora::g_strFirstBovineType);
    }
    state.counters["due"] = static_cast<double>(xavora::g->g_dicDue->Count());
    fertilitybench::DumpFertilityPicture(*xavora::g, QStringLiteral("WholeHerdFertilityRun.txt"));
}
BENCHMARK(BM_WholeHerdFertilityRun)->Unit(benchmark::kMillisecond);

void BM_DaysOnFarmDataWhole(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    for (auto _ : state) Xav_Functions_Vorlen::BuildDaysOnFarmData(xavora::g_strFirstBovineType);
    state.SetLabel("fertility run + herd-month data + herd list");
}
BENCHMARK(BM_DaysOnFarmDataWhole)->Unit(benchmark::kMillisecond);

// The fertility period records of the herd's females over the 19 three-week
// periods to the working date, with and without the event rows.
void BM_FertilityEventTable(benchmark::State& state)
{
    Herd herd;
    if (!ready(state, herd)) return;
    const QString name = QStringLiteral("TEMP_FERT_SUM_QBENCHPC");
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_FERT_SUM_SUBQBENCHPC");
    sel.Selection->LSIDType = xavora::g_strFirstBovineType;
    sel.Selection->RealSex = QStringLiteral("F");
    for (bool* flag : {&sel.Returns->DOBDetail, &sel.Returns->EarTag, &sel.Returns->LSType, &sel.Returns->MgtCode,
                       &sel.Returns->PedDetail})
        *flag = true;
    xavora::g->DBDll->CreateQueryDef(name, sel.sql());
    const bool events = state.range(0) != 0;
    long periods = 0, rows = 0;
    for (auto _ : state) {
        std::shared_ptr<jet::ado::Recordset> rsPeriods, rsEvents;
        vb::DictionaryPtr dic;
        jet::RecordsetPtr animals;
        Xav_Functions_Vorlen::BuildFertilityEventTable(name, rsPeriods, dic, QString(), QString(), true, animals, rsEvents,
                                                       events, xavora::g->g_dtmToday, nullptr, vb::Date(),
                                                       QStringLiteral("LZ"), false);
        periods = rsPeriods->RecordCount();
        rows = rsEvents ? rsEvents->RecordCount() : 0;
        if (!udderbench::DumpFile(QStringLiteral("fertility_event_table_events")).isEmpty()) {
            state.PauseTiming();
            const QString tag = events ? QStringLiteral("_events") : QStringLiteral("_periods");
            udderbench::Dump(QStringLiteral("fertility_event_table_periods") + tag).rows(*rsPeriods);
            if (rsEvents) udderbench::Dump(QStringLiteral("fertility_event_table_events")).rows(*rsEvents);
            state.ResumeTiming();
        }
    }
    state.counters["periods"] = static_cast<double>(periods);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FertilityEventTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace HerdMonthData_bench
