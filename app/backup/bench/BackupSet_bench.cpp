// An external backup set of the fixture herd (a copy of the data set that
// XAVORA_BENCH_HERD names) to a folder: the data set zipped and written as
// its slice and control file (goal for a 200 MB data set: under 15 s).  Run
// at two sizes: the herd as it is, and the herd's copy grown to about 200 MB
// by copying its milk recordings into a table of the bench's own.  Beside it,
// the restore of that set's data set from the folder, as the maintenance
// screen restores one data set: the slice read, the archive extracted, the
// data set checked and put back over the one of its name.
#include "app/Globals.h"
#include "app/backup/BackupPBackupSet.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include <benchmark/benchmark.h>

namespace BackupSet_bench {

// Grows the open data set's file to at least megabytes.
void growTo(const QString& path, double megabytes)
{
    auto& db = *xavora::g_dbDataSet;
    db.Execute(QStringLiteral("SELECT * INTO BenchMilkCopy FROM MilkAn"), jet::dbFailOnError);
    while (double(QFileInfo(path).size()) / (1024.0 * 1024.0) < megabytes)
        db.Execute(QStringLiteral("INSERT INTO BenchMilkCopy SELECT * FROM MilkAn"), jet::dbFailOnError);
}

// The backup's folder beside the herd's copy, made; while it lives every
// prompt the backup or restore shows takes its default answer and is kept,
// for a failure's message.
struct BackupMedia {
    QString folder;
    QStringList shown;
    explicit BackupMedia(const QTemporaryDir& home) : folder(home.filePath(QStringLiteral("media")) + QLatin1Char('/'))
    {
        QDir().mkpath(folder);
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            return forms::DialogAnswer{};
        });
    }
    ~BackupMedia() { forms::Dialogs::SetAnswerer({}); }
    BackupMedia(const BackupMedia&) = delete;
    BackupMedia& operator=(const BackupMedia&) = delete;

    // The backup set of the data sets of the folder of documents.
    bool backUp()
    {
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        bool nothing = false;
        return set.Backup(QStringLiteral("*.VDF"), folder, QString(), nothing);
    }
    std::string failure(const char* what) const { return (what + shown.join(QLatin1Char('|'))).toStdString(); }
};

void BM_BackupSetToAFolder(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    const QString file = herd.home.filePath(QStringLiteral("HERD.VDF"));
    try {
        if (state.range(0) == 2) growTo(file, 200);
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    xavora::ClearOpenDataSet();
    const double megabytes = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    BackupMedia media(herd.home);
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!media.backUp()) {
            state.SkipWithError(media.failure("backup failed: ").c_str());
            break;
        }
        seconds = clock.elapsed() / 1000.0;
    }
    state.counters["MB"] = megabytes;
    state.counters["slice_MB"] =
        double(QFileInfo(media.folder + QStringLiteral("XavSBACK000.001")).size()) / (1024.0 * 1024.0);
    state.SetLabel(QStringLiteral("%1 MB data set: %2 s (goal for 200 MB < 15 s)")
                       .arg(megabytes, 0, 'f', 0)
                       .arg(seconds, 0, 'f', 2)
                       .toStdString());
}
BENCHMARK(BM_BackupSetToAFolder)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RestoreOfTheBackupSet(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    xavora::ClearOpenDataSet();
    const QString file = herd.home.filePath(QStringLiteral("HERD.VDF"));
    const double megabytes = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    BackupMedia media(herd.home);
    if (!media.backUp()) {
        state.SkipWithError(media.failure("backup failed: ").c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        media.shown.clear();
        BackupPBackupSet set;
        set.MyDocumentsSet(true);
        QElapsedTimer clock;
        clock.start();
        const bool restored = set.Restore(QStringLiteral("HERD.VDF"), QStringLiteral("000"), media.folder);
        seconds = clock.elapsed() / 1000.0;
        if (!restored || !media.shown.contains(QStringLiteral("File Restored Successfully"))) {
            state.SkipWithError(media.failure("restore failed: ").c_str());
            break;
        }
    }
    state.counters["MB"] = megabytes;
    state.SetLabel(QStringLiteral("%1 MB data set: %2 s").arg(megabytes, 0, 'f', 0).arg(seconds, 0, 'f', 2).toStdString());
}
BENCHMARK(BM_RestoreOfTheBackupSet)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace BackupSet_bench
