// The herd-health database's copy made from the reader's output: its time,
// and the memory it takes (counters: the process's resident size before,
// and its peak once the copy is made; run one case at a time, with
// --benchmark_filter, for a peak of that case alone).
//  - BM_HerdHealthCopyOfEmptyColumns/N: a reader's output of N thousand rows
//    of 255 empty columns (20 and 80: about 5 and 20 MB), written by a
//    stand-in of the reader; the time grows with the rows (0.41 and 1.48 s
//    here), the peak far slower than the output (51 and 83 MiB, of which
//    37 MiB is the process's own).
//  - BM_HerdHealthCopyOfHerdFile: the file XAVORA_BENCH_HERDHEALTH names,
//    read by the reader beside the program; a 3,000-cow herd is made by
//    app/fuzz/seeds/interherd_import.py --cows 3000 <file>.
#include "app/imports/readers/InterherdSource.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

namespace InterherdCopy_bench {

namespace {

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> f = statm.readAll().split(' ');
    return f.size() > 1 ? f[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

double peakMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;
}

void copyOf(benchmark::State& state, const QString& path)
{
    const double before = residentMiB();
    for (auto _ : state) {
        const auto copy = interherd::OpenDatabase(path);
        benchmark::DoNotOptimize(copy.get());
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["peak_MiB"] = peakMiB();
}

void BM_HerdHealthCopyOfEmptyColumns(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("output.txt"));
    {
        QFile f(output);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the reader's output");
            return;
        }
        // The columns the import reads, the animals' made up to 255 with more.
        QByteArray head = "XAVORA HERD TABLES 1\nN\tHerds\nN\tAnimals\nT\tHerds\n";
        const QStringList herdColumns = interherd::ImportColumns(QStringLiteral("Herds"));
        for (const QString& c : herdColumns) head += "C\tT\t" + c.toUtf8() + '\n';
        head += 'R' + QByteArray(herdColumns.size(), '\t') + "\nE\nT\tAnimals\n";
        const QStringList animalColumns = interherd::ImportColumns(QStringLiteral("Animals"));
        for (const QString& c : animalColumns) head += "C\tT\t" + c.toUtf8() + '\n';
        for (qsizetype c = animalColumns.size(); c < 255; ++c) head += "C\tT\tColumn" + QByteArray::number(c) + '\n';
        f.write(head);
        const QByteArray row = 'R' + QByteArray(255, '\t') + '\n';
        QByteArray rows;
        for (int r = 0; r < 1000; ++r) rows += row;
        for (int r = 0; r < state.range(0); ++r) f.write(rows);
        f.write("E\nZ\n");
    }
    const QString program = dir.filePath(QStringLiteral("reader.sh"));
    {
        QFile f(program);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write("#!/bin/sh\nexec cat '" + output.toLocal8Bit() + "'\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString file = dir.filePath(QStringLiteral("HERD.EDB"));
    QFile(file).open(QIODevice::WriteOnly);
    interherd::SetReaderProgram(program, 600 * 1000);
    copyOf(state, file);
    interherd::SetReaderProgram(QString());
    state.counters["output_MB"] = double(QFileInfo(output).size()) / 1e6;
}
BENCHMARK(BM_HerdHealthCopyOfEmptyColumns)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HerdHealthCopyOfHerdFile(benchmark::State& state)
{
    const QString file = qEnvironmentVariable("XAVORA_BENCH_HERDHEALTH");
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        state.SkipWithError("XAVORA_BENCH_HERDHEALTH names no herd-health file");
        return;
    }
    copyOf(state, file);
}
BENCHMARK(BM_HerdHealthCopyOfHerdFile)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace InterherdCopy_bench
