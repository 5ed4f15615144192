// The national benchmarking run over client data sets of 300 cows (the herd
// the fixture maker writes for "MakeHerd --cows 300", made once and not
// timed; XAVORA_BENCH_CLIENT_HERD may name one made before), copied under 1,
// 3 and 10 names: each data set opened, its herd summaries run unseen, closed
// through the close-down, then the benchmark file written.  Goal (measured,
// never asserted): 10 data sets < 30 s.  The counter "per_data_set" gives the
// cost of one data set, so that the growth with the number of data sets shows.
#include "app/Globals.h"
#include "app/main/UnattendedRuns.h"
#include "app/main/Xav_Functions_Runs.h"
#include "app/reports/summaries/HerdSummaryRun.h"
#include "app/startup/HerdFixture.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace UnattendedRuns_bench {

namespace {

const vb::Date kRunsBenchDate = vb::DateSerial(2025, 12, 31);

// The 300-cow herd, made once for the whole run of the benchmarks.
QString RunsBenchHerd(const QTemporaryDir& keep)
{
    const QString named = qEnvironmentVariable("XAVORA_BENCH_CLIENT_HERD");
    if (!named.isEmpty()) return named;
    static QString made;
    if (!made.isEmpty()) return made;
    qputenv("XAVORA_HOME", keep.path().toLocal8Bit());
    xavora::CreateGlobalObjects();
    HerdFixture::Options o;
    o.cows = 300;
    o.endDate = kRunsBenchDate;
    const QString target = QDir(keep.path()).filePath(QStringLiteral("HERD300.VDF"));
    const HerdFixture::Summary s = HerdFixture::MakeHerdDataSet(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), target, o);
    std::fprintf(stderr, "300-cow herd made in %.1f s (%ld milk recordings)\n", s.seconds, s.milkRecordings);
    made = target;
    return made;
}

void BM_NationalBenchmarkingRun(benchmark::State& state)
{
    static QTemporaryDir herdHome;
    QString herd;
    try {
        herd = RunsBenchHerd(herdHome);
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    const int count = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        qputenv("XAVORA_HOME", home.path().toLocal8Bit());
        xavora::CreateGlobalObjects();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g->MY_USER_NO = QStringLiteral("77");
        Xav_Functions_Vorlen::InstallUnattendedRunHandlers();
        std::vector<Xav_Functions::RunDataSet> dataSets;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("CLIENT%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            const QString file = home.filePath(name + QStringLiteral(".VDF"));
            QFile::copy(herd, file);
            QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            jet::DatabasePtr db = jet::Database::Open(file, ulvshared::DataSetPassword());
            db->Execute(QStringLiteral("UPDATE Control SET CFSetup = True, CFXavUID = ") + ulvshared::SqlQuote(name),
                        jet::dbFailOnError);
            db->Close();
            dataSets.push_back({name, file});
        }
        forms::ScriptedDialogs dialogs;
        dialogs.AnswerText(home.filePath(QStringLiteral("Benchmark.csv")));
        dialogs.Answer(forms::vbNo);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const Xav_Functions::RunOutcome out =
            Xav_Functions::RunNationalBenchmarking(kRunsBenchDate, dataSets, {}, nullptr);
        seconds += t.elapsed() / 1000.0;
        state.PauseTiming();
        if (!out.failed.isEmpty() || !out.blnFileWritten) {
            state.SkipWithError(qPrintable(QStringLiteral("run failed: ") + out.failed.join(QStringLiteral("; "))));
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
    }
    state.counters["per_data_set"] =
        benchmark::Counter(seconds / double(count), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_NationalBenchmarkingRun)->Arg(1)->Arg(3)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

} // namespace UnattendedRuns_bench
