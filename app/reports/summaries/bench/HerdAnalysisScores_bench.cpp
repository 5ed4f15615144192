// The condition-score data of the fixture herd (about 3,000 cows, ten years)
// over the 72 report months to the working date, as the report screen's
// condition-score analysis asks for it.  XAVORA_BENCH_HERD names the fixture
// data set; it is copied first and never written.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <benchmark/benchmark.h>

namespace {

// Selection and set-up run once, outside the timed loop. Each pass then rebuilds all the results
// from nothing, and what the last pass leaves is written out after timing ends.
void BM_ConditionScoreData(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    clsAniSelectSQL sel;
    sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASESCOREPC");
    // The list holds the addresses of the flags, so the loop sets the members of Returns
    // themselves and not copies.
    for (bool* flag : {&sel.Returns->LactNo, &sel.Returns->EarTag, &sel.Returns->MgtCode})
        *flag = true;
    sel.Selection->LSIDType = QStringLiteral("B1");
    sel.Selection->RealSex = QStringLiteral("F");
    // The builder is handed the selection by this name alone, so the query has to be saved before
    // the first pass.
    xavora::g->DBDll->CreateQueryDef(QStringLiteral("TEMP_ANI_SELECT_BASESCOREPC"), sel.sql());
    long records = 0;
    std::vector<std::vector<double>> table;
    std::shared_ptr<jet::ado::Recordset> rs;
    vb::DictionaryPtr lines;
    long min = 0, max = 0;
    Xav_Functions_Vorlen::StageScoreTable stages;
    try {
        for (auto _ : state) {
            // Emptied within the timed region, so no pass adds to the rows of the one before;
            // releasing the earlier results therefore counts towards the measured time.
            table.clear();
            rs = nullptr;
            lines = nullptr;
            min = max = 0;
            stages.clear();
            Xav_Functions_Vorlen::BuildConditionScoreData(table, rs, lines, QStringLiteral("B1"), xavora::g->g_dtmToday,
                                                          QStringLiteral("TEMP_ANI_SELECT_BASESCOREPC"),
                                                          QStringLiteral("Q"), min, max, stages);
            records = rs->RecordCount();
        }
    } catch (const vb::Error& e) {
        // Returning here keeps a half-built result from being dumped or counted.
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    // The last run's results, when asked for.
    udderbench::Dump tables(QStringLiteral("csd_tables"));
    for (const auto& row : table) {
        QStringList cells;
        // Seventeen significant digits tell any two different doubles apart: 0.1 is written as
        // 0.10000000000000001, so even a last-bit change shows when two dumps are compared.
        for (double v : row) cells << QString::number(v, 'g', 17);
        tables.line(cells.join(QLatin1Char(';')));
    }
    tables.line(QString::number(min) + QLatin1Char(' ') + QString::number(max));
    // One line for each animal and stage, with the fields parted by blanks: animal, stage, score,
    // date, lactation, days calved.
    for (const auto& [lsid, scores] : stages)
        for (const auto& [stage, score] : scores)
            tables.line(QString::number(lsid) + QLatin1Char(' ') + QString::number(stage) + QLatin1Char(' ') +
                        QString::number(score.score, 'g', 17) + QLatin1Char(' ') + score.date + QLatin1Char(' ') +
                        QString::number(score.lactNo) + QLatin1Char(' ') + score.daysCalved);
    if (rs) udderbench::Dump(QStringLiteral("csd_rows")).rows(*rs);
    if (lines) udderbench::Dump(QStringLiteral("csd_lines")).dictionary(*lines);
    state.counters["records"] = static_cast<double>(records);
}
// The fixed count replaces the library's own choice of how many passes to run; the reported time
// is the mean of the three.
BENCHMARK(BM_ConditionScoreData)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
