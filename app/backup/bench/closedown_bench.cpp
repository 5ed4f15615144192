// The close-down of a changed data set of about 200 MB: its temporary objects
// cleaned out, the file compacted and kept as internal backup level 00
// (goal: under 10 s).
#include "app/Globals.h"
#include "app/backup/BackupPMain.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A data set of about 200 MB: rows of text that does not repeat.
void makeLargeDataSet(const QString& path)
{
    auto db = jet::Database::Create(path, ulvshared::DataSetPassword());
    db->Execute(QStringLiteral("CREATE TABLE Notes (ID LONG, Body MEMO)"), jet::dbFailOnError);
    db->Execute(QStringLiteral("CREATE TABLE TEMP_WORKABCDEF012345 (X LONG)"), jet::dbFailOnError);
    db->BeginTrans();
    QRandomGenerator random(42);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
    for (int i = 0; i < 64; ++i) {
        QString body;
        body.reserve(6000);
        for (int c = 0; c < 6000; ++c) body += QLatin1Char(letters[random.bounded(int(sizeof letters) - 1)]);
        db->Execute(QStringLiteral("INSERT INTO Notes VALUES (%1, %2)").arg(i).arg(ulvshared::SqlQuote(body)),
                    jet::dbFailOnError);
    }
    // Doubled until the file is about 200 MB.
    for (int i = 0; i < 9; ++i)
        db->Execute(QStringLiteral("INSERT INTO Notes SELECT * FROM Notes"), jet::dbFailOnError);
    db->CommitTrans();
    db->Close();
}

void BM_CloseDownChangedDataSet(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    xavora::CreateGlobalObjects();
    xavora::g->g_strProgName = QStringLiteral("Xavora");
    xavora::g->g_strCurrentDataSet = QStringLiteral("FARM");
    const QString farm = home.filePath(QStringLiteral("FARM.VDF"));
    try {
        makeLargeDataSet(farm);
    } catch (const vb::Error& e) {
        state.SkipWithError(qPrintable(e.Description()));
        return;
    }
    const double megabytes = double(QFileInfo(farm).size()) / (1024.0 * 1024.0);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        xavora::OpenDataSet(farm);
        xavora::g->g_strLastModifiedTime.clear();  // counts as changed
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        BackupPMain::CloseDownDataSet();
        seconds = clock.elapsed() / 1000.0;
    }
    state.SetLabel(QStringLiteral("%1 MB data set: %2 s (goal < 10 s)")
                       .arg(megabytes, 0, 'f', 0)
                       .arg(seconds, 0, 'f', 2)
                       .toStdString());
}

} // namespace

BENCHMARK(BM_CloseDownChangedDataSet)->Unit(benchmark::kMillisecond)->Iterations(2);
