// The flock numbers on the farm at a date and the flock movement lines of a
// year, on a copy of the fixture herd that XAVORA_BENCH_HERD names with a
// flock added through the herd fixture's flock lines (the argument: how many
// lines; each size is written once per run, not timed).  Goal (measured,
// never asserted): each < 1 s with 20,000 lines.
#include "app/Globals.h"
#include "app/startup/HerdFixture.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"

#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace FlockNumbers_bench {

namespace {

const vb::Date kFlockToday = vb::DateSerial(2025, 12, 31);

// A flock over ten years: each round buys ewes, has lambs born, sells and
// loses some and ages ewe lambs into ewes, five breeds in turn; the counts
// never take a category below nought.
QString FlockScenario(int lines)
{
    static const char* const breeds[] = {"TEX", "SUF", "CHAR", "BFL", "CHEV"};
    QString out;
    QTextStream s(&out);
    const vb::Date start = vb::DateSerial(2016, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const int round = i / 5;
        const vb::Date d = start + double((round * 3652) / (lines / 5 + 1));
        const QString date = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd"));
        const char* breed = breeds[round % 5];
        switch (i % 5) {
        case 0: s << date << " flock S1 move=bought sex=E breed=" << breed << " count=20 seller=\"Hill Farm\"\n"; break;
        case 1: s << date << " flock S1 move=born sex=L breed=" << breed << " count=30\n"; break;
        case 2: s << date << " flock S1 move=sold sex=L breed=" << breed << " count=12 buyer=\"County Market\"\n"; break;
        case 3: s << date << " flock S1 move=died sex=E breed=" << breed << " count=1\n"; break;
        default: s << date << " flock S1 move=aged sex=L breed=" << breed << " count=10 to=E\n"; break;
        }
    }
    return out;
}

// The herd copy with the flock, made once per size and kept for the run.
struct FlockHerd {
    benchdataset::OpenedHerd herd{kFlockToday};
    bool ok = false;
    explicit FlockHerd(int lines)
    {
        if (!herd.ok) return;
        const QString path = herd.home.filePath(QStringLiteral("flock.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(FlockScenario(lines).toUtf8());
        f.close();
        HerdFixture::Options o;
        o.randomHerd = false;
        o.scenarioFile = path;
        const HerdFixture::Summary sum = HerdFixture::BuildHerd(o);
        std::fprintf(stderr, "%ld flock lines written in %.1f s\n", sum.flockMoves, sum.seconds);
        ulvanimals::g = xavora::g;
        ok = true;
    }
};

std::unique_ptr<FlockHerd>& Current(int lines)
{
    static std::unique_ptr<FlockHerd> kept;
    static int keptLines = -1;
    if (keptLines != lines) {
        kept.reset();
        kept = std::make_unique<FlockHerd>(lines);
        keptLines = lines;
    }
    return kept;
}

void BM_FlockNumbersAtADate(benchmark::State& state)
{
    auto& herd = Current(static_cast<int>(state.range(0)));
    if (!herd->ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture herd");
        return;
    }
    CAniReports reports;
    std::int32_t n = 0;
    for (auto _ : state) {
        jet::RecordsetPtr rs = reports.SDNumbersAt(vb::Variant(vb::DateSerial(2024, 6, 30)), QStringLiteral("LSSex"));
        for (; !rs->EOF_(); rs->MoveNext()) n += vb::NzLng(rs->Fields("TotNo").Value());
        rs->Close();
    }
    benchmark::DoNotOptimize(n);
}

void BM_FlockMovementLinesOfAYear(benchmark::State& state)
{
    auto& herd = Current(static_cast<int>(state.range(0)));
    if (!herd->ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture herd");
        return;
    }
    CAniReports reports;
    long rows = 0;
    for (auto _ : state) {
        const QString sql = reports.SDMovementDataQuery(QString(), vb::Variant(vb::DateSerial(2024, 1, 1)),
                                                        vb::Variant(vb::DateSerial(2024, 12, 31)), QStringLiteral("ALL"));
        jet::RecordsetPtr rs = xavora::g_dbDataSet->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) ++rows;
        rs->Close();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// Both lines of one size run before the next size is written: each flock is
// written once a run.
BENCHMARK(BM_FlockNumbersAtADate)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlockMovementLinesOfAYear)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlockNumbersAtADate)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlockMovementLinesOfAYear)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace FlockNumbers_bench
