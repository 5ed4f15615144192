// The vet synchronisation of a farm's data set with its server copy, both
// made from the reference data set, the notes written as the notes panel
// writes them at the synchronising levels (goal: 10,000 notes under 2 s).
// Two cases at two sizes: a first synchronisation that carries every note
// (all new here) to an empty server copy, and a later one where the copies
// hold the same notes and one in ten was amended here and one in a hundred
// added on the server by another computer.
#include "app/Globals.h"
#include "app/links/clients/Xav_Functions_Sync.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableInserter.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace VetSynchronise_bench {

QString copyOfBlank(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name + QStringLiteral(".VDF"));
    QFile::remove(path);
    if (!QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Blank.000")), path)) return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Both copies are one farm's data set.
    auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
    db->Execute(QStringLiteral("UPDATE Control SET CFXavUID = '{BENCH-FARM}'"), jet::dbFailOnError);
    db->Close();
    return path;
}

// n notes numbered from first, of the given status, a few lines of text each.
void addNotes(const QString& path, long first, long n, int status)
{
    auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
    jet::TableInserter ins(db, QStringLiteral("XavNotes"),
                           {QStringLiteral("XavNID"), QStringLiteral("XavNOrigDate"), QStringLiteral("XavNAmendDate"),
                            QStringLiteral("XavNReport"), QStringLiteral("XavNName"), QStringLiteral("XavNPosition"),
                            QStringLiteral("XavNText"), QStringLiteral("XavNSStatus"), QStringLiteral("XavNAddInfo1")});
    for (long i = 0; i < n; ++i) {
        ins.Set(0, vb::Variant(static_cast<std::int32_t>(first + i)));
        ins.Set(1, vb::Variant(vb::DateSerial(2025, 1, 1) + double(i % 300)));
        ins.Set(2, vb::Variant(vb::DateSerial(2025, 1, 1) + double(i % 300)));
        ins.Set(3, vb::Variant(QStringLiteral("DIARY")));
        ins.Set(4, vb::Variant(QStringLiteral("Vet %1").arg(i % 7)));
        ins.Set(5, vb::Variant(QStringLiteral("Vet")));
        ins.Set(6, vb::Variant(QStringLiteral("{\\rtf1 Visit %1: herd seen, mobility scored, two cows lame, "
                                              "treatment started and a check booked for next week.}")
                                   .arg(first + i)));
        ins.Set(7, vb::Variant(static_cast<std::int16_t>(status)));
        ins.Set(8, vb::Variant(static_cast<std::int32_t>(0)));
        ins.Insert();
    }
    ins.Commit();
    db->Close();
}

void markAmended(const QString& path, long every)
{
    auto db = jet::Database::Open(path, ulvshared::DataSetPassword());
    db->Execute(QStringLiteral("UPDATE XavNotes SET XavNSStatus = 1, XavNText = XavNText & ' Amended.' "
                               "WHERE XavNID Mod %1 = 0").arg(every),
                jet::dbFailOnError);
    db->Close();
}

void BM_VetSynchronise(benchmark::State& state)
{
    const long notes = static_cast<long>(state.range(0));
    const bool first = state.range(1) == 0;
    QTemporaryDir home;
    qputenv("XAVORA_HOME", home.path().toLocal8Bit());
    xavora::CreateGlobalObjects();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString local = copyOfBlank(home, QStringLiteral("FARM"));
        const QString server = copyOfBlank(home, QStringLiteral("SERVER"));
        if (local.isEmpty() || server.isEmpty()) {
            state.SkipWithError("Blank.000 is generated with the build");
            return;
        }
        try {
            if (first) {
                addNotes(local, 1, notes, 2);
            } else {
                addNotes(local, 1, notes, 0);
                addNotes(server, 1, notes, 0);
                markAmended(local, 10);
                addNotes(server, notes + 1, notes / 100, 0);
            }
        } catch (const vb::Error& e) {
            state.SkipWithError(qPrintable(e.Description()));
            return;
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        Xav_Functions::VetSynchronise(local, server);
        seconds = clock.elapsed() / 1000.0;
    }
    state.SetLabel(QStringLiteral("%1 notes, %2: %3 s (goal < 2 s for 10,000)")
                       .arg(notes)
                       .arg(first ? QStringLiteral("all new here") : QStringLiteral("1 in 10 amended here"))
                       .arg(seconds, 0, 'f', 2)
                       .toStdString());
}

BENCHMARK(BM_VetSynchronise)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace VetSynchronise_bench
