// The milk-recorder export of the fixture herd (about 3,000 cows in milk) at
// its latest milk recording: the events table gathered and the export file
// written, as the Export Recorder Data dialog runs them (goal: under 2 s).
// A monthly export, its watermark at the events of the month before; and,
// apart, a herd's first export, which reads the whole history.
// XAVORA_BENCH_HERD names the fixture data set; it is copied first and never
// written.  With XAVORA_BENCH_DUMP naming a folder, the last run's events
// table and the export file are written there, so that two builds' results
// can be compared with cmp.
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/links/milkrecording/MilkRecorderExport.h"
#include "app/reports/udder/bench/UdderBenchDump.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/os/Path.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <benchmark/benchmark.h>

namespace RecorderExport_bench {

namespace {

long firstLong(const QString& sql)
{
    auto rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
    const long v = rs->EOF_() ? 0 : vb::NzLng(rs->Fields(0L).Value());
    rs->Close();
    return v;
}

struct Herd : benchdataset::OpenedHerd {
    vb::Date recDate, from;
    long ids[3] = {0, 0, 0};
    Herd() : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        ulvanimals::g = xavora::g;
        auto rs = xavora::g_dbDataSet->OpenRecordset(QStringLiteral("SELECT Max(MADate) AS D FROM MilkAn"), jet::dbOpenSnapshot);
        recDate = vb::DateOnly(vb::CDate(rs->Fields(0L).Value()));
        rs->Close();
        from = recDate - 30;
        const QString f = ulvshared::SqlDate(from);
        ids[0] = firstLong(QStringLiteral("SELECT Max(MoveID) FROM Movements WHERE MoveDate < ") + f);
        ids[1] = firstLong(QStringLiteral("SELECT Max(MAID) FROM MilkAn WHERE MADate < ") + f);
        ids[2] = firstLong(QStringLiteral("SELECT Max(UseID) FROM Usage WHERE UseDate < ") + f);
        const long homeNA = xavora::g->g_lngHomeNAID;
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Customers SET NAComment = 'UK123456|98765' WHERE NAID = %1").arg(homeNA));
    }
};

long runExport(benchmark::State& state, const Herd& herd, bool first)
{
    long ids[3] = {first ? 0 : herd.ids[0], first ? 0 : herd.ids[1], first ? 0 : herd.ids[2]};
    QString q1, q2, q3;
    auto events = Animal_Functions::BuildSABEventsTable(QStringLiteral("CIS"), QStringLiteral("B1"), ids[0], ids[1],
                                                        ids[2], herd.recDate, herd.from, q1, q2, false, false, q3);
    bool rejected = false, warnings = false;
    forms::ScriptedDialogs dialogs;
    Animal_Functions::WriteSABExportFile(events, QStringLiteral("98765"), herd.from, herd.recDate, ids[0], ids[1], ids[2],
                                         first, q1, rejected, warnings, QStringLiteral("B1"), false, false,
                                         QStringLiteral("CIS"));
    if (const QString copy = udderbench::DumpFile(first ? QStringLiteral("recorder_first_file")
                                                        : QStringLiteral("recorder_monthly_file"));
        !copy.isEmpty()) {
        state.PauseTiming();
        udderbench::Dump(first ? QStringLiteral("recorder_first_events") : QStringLiteral("recorder_monthly_events"))
            .rows(*events);
        QFile::remove(copy);
        QFile::copy(os::nativePath(os::appPath() + QStringLiteral("\\Export\\DodidIZAOut.txt")), copy);
        state.ResumeTiming();
    }
    long rows = 0;
    events->MoveLast();
    rows = events->RecordCount();
    events->Close();
    for (const QString* q : {&q1, &q2, &q3}) xavora::DAO_ADO->DBDeleteTempQuery(*q);
    return rows;
}

// Times the export (a first one when first), labelled.
void measure(benchmark::State& state, bool first, const char* label)
{
    Herd herd;
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long rows = 0;
    try {
        for (auto _ : state) rows = runExport(state, herd, first);
    } catch (const vb::Error& e) {
        state.SkipWithError(e.Description().toStdString().c_str());
        return;
    }
    state.counters["events"] = static_cast<double>(rows);
    state.SetLabel(label);
}

void BM_RecorderExportMonthly(benchmark::State& state)
{
    measure(state, false, "a monthly export: events table and file");
}
BENCHMARK(BM_RecorderExportMonthly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecorderExportFirst(benchmark::State& state)
{
    measure(state, true, "a first export: the whole history read, the month written");
}
BENCHMARK(BM_RecorderExportFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace RecorderExport_bench
