// The mastitis contribution data of the fixture herd (about 3,000 cows, ten
// years) over the eighteen months to its latest milk recording, and the
// herd's mobility scoring occasions.  XAVORA_BENCH_HERD names the fixture
// data set; it is copied first and never written.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/reports/summaries/HerdSummaryCases.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "app/startup/HerdFixture.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace HerdSummaryCases_bench {

namespace {

// Opens the fixture and, when that worked, reads the latest recording date and stores the query
// the mastitis benchmark selects from. With ok false neither exists, so a benchmark must test ok
// before it uses latest.
struct Herd : benchdataset::OpenedHerd {
    vb::Date latest;
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        // An aggregate without GROUP BY gives exactly one row, so the value is read without an EOF
        // test.
        auto rs = xavora::g->DBDll->OpenRecordset(QStringLiteral("SELECT Max(MADate) AS D FROM MilkAn"),
                                                  jet::dbOpenSnapshot);
        latest = vb::CDate((*rs)(QStringLiteral("D")));
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASEBENCHPC");
        for (bool* flag : {&sel.Returns->LactNo, &sel.Returns->EarTag, &sel.Returns->MgtCode, &sel.Returns->PedDetail})
            *flag = true;
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        // BM_MastitisCaseData passes this query name as text to BuildMastitisCaseData, so the two
        // literals must change together. The subquery above has a name of its own.
        xavora::g->DBDll->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"), sel.sql());
    }
};

// Copies the herd's main recording days, newest first, into a recordset held in memory. HAVING
// drops the small ones: a day with 100 MilkAn rows is left out, one with 101 is kept.
std::shared_ptr<jet::ado::Recordset> recordingDates()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    // A recordset without a source takes its columns from Fields, so the field has to be appended
    // before Open.
    rs->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    rs->Open();
    auto days = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT MADate FROM MilkAn GROUP BY MADate HAVING Count(*) > 100 ORDER BY MADate DESC"),
        jet::dbOpenSnapshot);
    for (; !days->EOF_(); days->MoveNext()) {
        rs->AddNew();
        rs->Fields(QStringLiteral("MADate")) = (*days)(QStringLiteral("MADate"));
        rs->Update();
    }
    return rs;
}

void BM_MastitisCaseData(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    // Built once, ahead of the loop, so that its cost stays out of the timing; the passes share
    // it.
    auto dates = recordingDates();
    long cases = 0;
    vb::Variant months;
    std::shared_ptr<jet::ado::Recordset> rs;
    vb::DictionaryPtr animals;
    jet::RecordsetPtr list;
    try {
        for (auto _ : state) {
            // The outputs are cleared so that a pass starts from nothing and is not handed the
            // results of the pass before.
            months = vb::Variant();
            rs = nullptr;
            animals = nullptr;
            list = nullptr;
            Xav_Functions_Vorlen::BuildMastitisCaseData(months, rs, animals, dates, QStringLiteral("B1"), herd.latest,
                                                        QStringLiteral("TEMP_ANI_SELECT_BASEBENCHPC"), QString(),
                                                        QString(), list);
            cases = rs->RecordCount();
        }
    } catch (const vb::Error& e) {
        // A program error ends the benchmark as skipped, with its text as the reason, and the
        // return leaves out the counter and the dumps.
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    // The counter and the dumps come after the loop, so they describe the last pass and are not
    // timed.
    state.counters["lines"] = static_cast<double>(cases);
    udderbench::Dump(QStringLiteral("mcd_months")).line(udderbench::Shown(months));
    if (rs) udderbench::Dump(QStringLiteral("mcd_rows")).rows(*rs);
    if (animals) udderbench::Dump(QStringLiteral("mcd_animals")).dictionary(*animals);
    if (list) udderbench::Dump(QStringLiteral("mcd_list")).rows(*list);
}
BENCHMARK(BM_MastitisCaseData)->Unit(benchmark::kMillisecond);

void BM_MobilityScoreSessions(benchmark::State& state)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long found = 0;
    for (auto _ : state) {
        // Both calls of a pass work on this one dictionary, so found is what it holds after the
        // second call. A new one per pass keeps sessions of an earlier pass out of the count.
        vb::DictionaryPtr sessions;
        std::int32_t latest = 0, coverage = 0;
        Xav_Functions_Vorlen::GetMobilityScoreSessions(sessions, QStringLiteral("B1"), true, latest, coverage);
        Xav_Functions_Vorlen::GetMobilityScoreSessions(sessions, QStringLiteral("B1"), false, latest, coverage);
        found = sessions ? sessions->Count() : 0;
    }
    // The herd maker scores the milking herd quarterly: a herd made before
    // it did has none, and the figure then measures an empty read.
    state.counters["sessions"] = static_cast<double>(found);
    if (found == 0) state.SetLabel("the fixture herd has no mobility scores: remake it");
}
BENCHMARK(BM_MobilityScoreSessions)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace HerdSummaryCases_bench
