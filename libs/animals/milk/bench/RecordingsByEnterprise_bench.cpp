// Building the herd's recordings-by-enterprise table (every recording day with
// the enterprise each cow was in and its counts of complete and cell-count-only
// recordings), as the first milk report after an import does.
// XAVORA_BENCH_HERD names the fixture data set (copied first).  When
// XAVORA_BENCH_DUMP names a file, every row of the table is written to it, so
// that two builds can be compared byte for byte.
#include "libs/animals/Identify.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace RecordingsByEnterprise_bench {

namespace {

QString text(const vb::Variant& v)
{
    if (v.IsNull()) return QStringLiteral("<null>");
    if (v.IsEmpty()) return QStringLiteral("<empty>");
    return v.TypeName() + QLatin1Char(':') + v.ToString();
}

void dump(jet::Recordset& rs, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&file);
    for (long i = 0; i < rs.Fields().Count(); ++i) out << rs.Fields(i).Name() << (i + 1 < rs.Fields().Count() ? "|" : "\n");
    if (rs.RecordCount() == 0) return;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        out << QString::number(vb::CDate(rs.Fields(0L).Value()).serial, 'g', 17);
        for (long i = 1; i < rs.Fields().Count(); ++i) out << '|' << text(rs.Fields(i).Value());
        out << '\n';
    }
}

void BM_RecordingsByEnterprise(benchmark::State& state)
{
    const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
    if (fixture.isEmpty()) {
        state.SkipWithError("XAVORA_BENCH_HERD names no data set");
        return;
    }
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("herd.VDF"));
    if (!QFile::copy(fixture, copy)) {
        state.SkipWithError("the fixture data set cannot be copied");
        return;
    }
    auto g = std::make_shared<Declarations>();
    auto pf = std::make_shared<PublicFunctions>();
    g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
    pf->Setg(g);
    ulvanimals::g = g;
    ulvanimals::pf = pf;
    g->g_strPCID = QStringLiteral("BENCH0000001");
    CAniHandling handling;
    // One build first, untimed, so that every timed one finds the pages read.
    handling.GetMilkRecordingDatesRS(QStringLiteral("B1"), false);
    for (auto _ : state) {
        g->g_rsRecordingsByEnterprise = nullptr;
        handling.GetMilkRecordingDatesRS(QString(), false, true);
        handling.GetMilkRecordingDatesRS(QStringLiteral("B1"), false);
    }
    if (!g->g_rsRecordingsByEnterprise) {
        state.SkipWithError("no table was built");
    } else {
        state.counters["rows"] = static_cast<double>(g->g_rsRecordingsByEnterprise->RecordCount());
        const QString out = qEnvironmentVariable("XAVORA_BENCH_DUMP");
        if (!out.isEmpty()) dump(*g->g_rsRecordingsByEnterprise, out);
    }
    g->g_rsRecordingsByEnterprise = nullptr;
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
    g->DBDll->Close();
}
BENCHMARK(BM_RecordingsByEnterprise)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace RecordingsByEnterprise_bench
